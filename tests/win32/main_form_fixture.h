#pragma once

// The program's main window, made as the program makes it but with fakes for what it takes
// from the system; its ad ticker is stopped so a test drives it. Errors the window reports go
// to `errors` instead of a message box.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_form_win32.h"
#include "support/temp_dir.h"
#include "ui/application.h"
#include "win32/message_pump.h"
#include "win32/shell_fakes.h"

namespace plumo::test {

class MainFormFixture : public testing::Test {
 protected:
  // `registry_key` below HKEY_CURRENT_USER stands in for the file classes.
  explicit MainFormFixture(const wchar_t* registry_key) : registry(registry_key) {}

  void SetUp() override {
    ui::Application().Initialize();
    ui::Application().OnException = [this](const std::string& text) { errors.push_back(text); };
    app::ShellServices services = FakeServices(record, mixer);
    services.program_file = Utf8(dir.path()) + "\\plumo.exe";
    services.classes_root = registry.get();
    form = std::make_unique<app::TForm1>(std::move(services));
    form->Timer1.SetEnabled(false);
  }
  void TearDown() override {
    form.reset();
    Pump();
    ui::Application().OnException = nullptr;
  }

  TempDir dir;
  TestRegistryKey registry;
  ShellRecord record;
  FakeMixer mixer;
  std::vector<std::string> errors;
  std::unique_ptr<app::TForm1> form;
};

}  // namespace plumo::test
