// Starts the real program the way the shell does for a double-clicked video and checks what a
// user would find: the window, the page beside the program, the association. A picture of the
// screen goes to build/screenshots/shell.png.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/video_fallback_win32.h"
#include "support/player_page_text.h"
#include "ui/wide.h"
#include "win32/player_process.h"
#include "win32/screenshot.h"
#include "win32/shell_fakes.h"

namespace plumo {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ShellEndToEnd, OpeningAVideoShowsTheWindowAndWritesItsPage) {
  const fs::path program = test::PlayerProcess::Program();
  ASSERT_TRUE(fs::exists(program)) << test::Utf8(program);
  const fs::path page = program.parent_path() / "list.fls";
  fs::remove(page);
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  const test::KeepUsersSettings kept(fs::path(temp) / L"FlvAds.ini");
  const test::KeepBrowserEmulation kept_mode;
  test::DeleteKeyTree(HKEY_CURRENT_USER, L"Software\\Classes\\.flv");

  // As a shell may start it: element 0 of the command line is no usable path, and the
  // current folder is not the program's.
  test::PlayerProcess player;
  ASSERT_TRUE(player.Start(L"plumo \"C:\\Video\\a b.flv\""));
  const HWND window = player.WaitForMainWindow();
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
  // Where no Flash runtime is registered, the page also carries the browser's video.
  EXPECT_EQ(text, test::ExpectedPageFile({"C:/Video/a b.flv"}, !app::FlashRuntimeRegistered()));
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
  DWORD exit_code = 1;
  ASSERT_TRUE(player.WaitForEnd(&exit_code))
      << "the program did not end when its window was closed";
  EXPECT_EQ(exit_code, 0u);
}

}  // namespace
}  // namespace plumo
