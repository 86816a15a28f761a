// Starts the real program the way the shell does for a double-clicked video and checks what a
// user would find: the window, the page beside the program, the association. A picture of the
// screen goes to build/screenshots/shell.png.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/player_page_text.h"
#include "ui/handles.h"
#include "ui/wide.h"
#include "win32/screenshot.h"
#include "win32/shell_fakes.h"

namespace plumo {
namespace {

namespace fs = std::filesystem;

fs::path TestProgramFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct FoundWindow {
  DWORD process;
  HWND window;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<FoundWindow*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (owner == found->process && std::wstring_view(name) == L"TForm1" && IsWindowVisible(window)) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

HWND MainWindowOf(DWORD process) {
  FoundWindow found{process, nullptr};
  EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

TEST(ShellEndToEnd, OpeningAVideoShowsTheWindowAndWritesItsPage) {
  const fs::path program = TestProgramFolder().parent_path() / "src" / "plumo.exe";
  ASSERT_TRUE(fs::exists(program)) << test::Utf8(program);
  const fs::path page = program.parent_path() / "list.fls";
  fs::remove(page);
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  const test::KeepUsersSettings kept(fs::path(temp) / L"FlvAds.ini");
  test::DeleteKeyTree(HKEY_CURRENT_USER, L"Software\\Classes\\.flv");

  // As a shell may start it: element 0 of the command line is no usable path, and the
  // current folder is not the program's.
  std::wstring command = L"plumo \"C:\\Video\\a b.flv\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(program.wstring().c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, TestProgramFolder().wstring().c_str(), &startup, &started));
  ui::KernelHandle process(started.hProcess);
  ui::KernelHandle thread(started.hThread);

  HWND window = nullptr;
  for (int i = 0; i < 300 && !window; ++i) {
    Sleep(100);
    window = MainWindowOf(started.dwProcessId);
  }
  ASSERT_NE(window, nullptr) << "the main window did not appear";

  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right - client.left, 600);
  EXPECT_EQ(client.bottom - client.top, 397);
  RECT bounds;
  GetWindowRect(window, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 606);
  EXPECT_EQ(bounds.bottom - bounds.top, 430);
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, 64);
  EXPECT_STREQ(caption, L"Plumo FLV Player v1.25");

  const std::string text = ReadFile(page);
  EXPECT_EQ(text, test::ExpectedPageFile({"C:/Video/a b.flv"}));
  EXPECT_EQ(test::DefaultValue(HKEY_CURRENT_USER, "Software\\Classes\\.flv\\Shell\\Open\\Command"),
            "\"" + test::Utf8(program) + "\" \"%1\"");

  Sleep(1500);  // let it paint
  EXPECT_TRUE(test::SaveScreenshot(test::ScreenshotFolder() / "shell.png"));

  // The minimize button of the main window minimizes the program.
  SetForegroundWindow(window);
  Sleep(100);
  SetCursorPos(bounds.left + 544, bounds.top + 15);
  PostMessageW(window, WM_NCLBUTTONDOWN, HTOBJECT, MAKELPARAM(bounds.left + 544, bounds.top + 15));
  Sleep(100);
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(-1, -1));
  for (int i = 0; i < 20 && !IsIconic(window); ++i)
    Sleep(50);
  EXPECT_TRUE(IsIconic(window));
  ShowWindow(window, SW_RESTORE);

  PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.get(), 15000) != WAIT_OBJECT_0) {
    TerminateProcess(process.get(), 1);
    FAIL() << "the program did not end when its window was closed";
  }
  DWORD exit_code = 1;
  GetExitCodeProcess(process.get(), &exit_code);
  EXPECT_EQ(exit_code, 0u);
}

}  // namespace
}  // namespace plumo
