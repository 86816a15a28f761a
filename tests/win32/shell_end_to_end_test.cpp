// Starts the real program the way the shell does for a double-clicked video and checks what a
// user would find: the window, the page beside the program, the association. A picture of the
// screen goes to build/screenshots/shell.png.

#include <windows.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/player_page_text.h"
#include "ui/handles.h"
#include "ui/wide.h"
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

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  auto be32 = [&png](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
      png += static_cast<char>((value >> shift) & 0xFF);
  };
  be32(static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  be32(static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// The whole screen as a PNG file.
bool SaveScreenshot(const fs::path& file) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  ui::WindowDC screen(nullptr);
  ui::MemoryDC memory(screen.get());
  ui::GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  {
    ui::SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::string pixels(stride * static_cast<size_t>(height), '\0');
  if (!GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(height), pixels.data(), &info,
                 DIB_RGB_COLORS)) {
    return false;
  }
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    const char* row = pixels.data() + stride * static_cast<size_t>(y);
    for (int x = 0; x < width; ++x)
      raw.append({row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
            reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);
  packed.resize(packed_size);

  std::string png = "\x89PNG\r\n\x1A\n";
  std::string header;
  for (const uint32_t value : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) {
    for (int shift = 24; shift >= 0; shift -= 8)
      header += static_cast<char>((value >> shift) & 0xFF);
  }
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << png;
  return true;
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
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, 64);
  EXPECT_STREQ(caption, L"Plumo FLV Player v1.25");

  const std::string text = ReadFile(page);
  EXPECT_EQ(text, test::ExpectedPageFile({"C:/Video/a b.flv"}));
  EXPECT_EQ(test::DefaultValue(HKEY_CURRENT_USER, "Software\\Classes\\.flv\\Shell\\Open\\Command"),
            "\"" + test::Utf8(program) + "\" \"%1\"");

  Sleep(1500);  // let it paint
  EXPECT_TRUE(SaveScreenshot(TestProgramFolder().parent_path().parent_path() / "screenshots" /
                             "shell.png"));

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
