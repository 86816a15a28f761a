#pragma once

// The real program started as its own process, the way a shell starts it: element 0 of the
// command line is no usable path, and the current folder is the test program's, not its own.

#include <windows.h>

#include <filesystem>
#include <string>

#include "ui/handles.h"

namespace plumo::test {

class PlayerProcess {
 public:
  // build/src/plumo.exe of the build this test program belongs to.
  static std::filesystem::path Program();

  // Starts the program with `command_line`, element 0 included; false when it cannot start.
  bool Start(std::wstring command_line);
  // Its visible main window, waited for up to 30 s; null when none appeared.
  HWND WaitForMainWindow() const;
  // Waits up to 15 s for the program to end; when it has not, ends it and answers false.
  bool WaitForEnd(DWORD* exit_code = nullptr);

 private:
  ui::KernelHandle process_;
  ui::KernelHandle thread_;
  DWORD id_ = 0;
};

}  // namespace plumo::test
