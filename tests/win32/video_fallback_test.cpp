// Where no Flash runtime is registered (as under Wine), the program plays through the
// browser's video: it tells the control to use a mode that has <video>, and remuxes the
// files it is given into its cache off the window's thread.

#include "app/video_fallback_win32.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/remux_cache.h"
#include "app/video_status.h"
#include "support/temp_dir.h"
#include "win32/player_process.h"
#include "win32/shell_fakes.h"

namespace plumo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Creates the key at `path` under `root` if needed and writes `value` as its unnamed default
// REG_SZ value. The byte count includes the terminating null, so L"ab" stores (2 + 1) * 2 = 6
// bytes.
void SetDefaultValue(HKEY root, const wchar_t* path, const std::wstring& value) {
  ui::RegKey key;
  RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.receive(), nullptr);
  RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// Three states are checked in order. With no class key there is no runtime. A server value naming
// a file that exists (the player program itself) counts as a runtime. The same key naming a path
// in a folder that does not exist does not count, so registration alone is not enough.
TEST(FlashRuntime, IsFoundOnlyWithItsClassRegisteredAndItsServerFilePresent) {
  test::TestRegistryKey classes(L"Software\\PlumoTestFlashClasses");
  EXPECT_FALSE(app::FlashRuntimeRegistered(classes.get()));
  const std::wstring server = L"CLSID\\{D27CDB6E-AE6D-11CF-96B8-444553540000}\\InprocServer32";
  // The path is quoted, and the expected true shows that quotes around the server path are
  // accepted.
  SetDefaultValue(classes.get(), server.c_str(),
                  L"\"" + test::PlayerProcess::Program().wstring() + L"\"");
  EXPECT_TRUE(app::FlashRuntimeRegistered(classes.get()));
  SetDefaultValue(classes.get(), server.c_str(), L"C:\\Windows\\no such folder\\Flash.ocx");
  EXPECT_FALSE(app::FlashRuntimeRegistered(classes.get()));
}

// The first call writes the value and gives true, and the second finds it present and gives false,
// so true means a value was written. A value other.exe already holds is neither replaced nor
// reported as written.
TEST(BrowserEmulation, IsSetToIE11OnceAndAUsersOwnValueIsKept) {
  test::TestRegistryKey user(L"Software\\PlumoTestUserSettings");
  EXPECT_TRUE(app::EnsureBrowserEmulation("plumo.exe", user.get()));
  EXPECT_FALSE(app::EnsureBrowserEmulation("plumo.exe", user.get()));
  ui::RegKey key;
  ASSERT_EQ(RegOpenKeyExW(user.get(), app::kBrowserEmulationKey, 0, KEY_ALL_ACCESS, key.receive()),
            ERROR_SUCCESS);
  // `size` carries the buffer size into each RegQueryValueExW call, and both queries here read a
  // DWORD.
  DWORD value = 0, size = sizeof(value), type = 0;
  RegQueryValueExW(key.get(), L"plumo.exe", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, 11000u);

  // A value written by hand stands for a user's own setting.
  value = 10001;
  RegSetValueExW(key.get(), L"other.exe", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                 sizeof(value));
  EXPECT_FALSE(app::EnsureBrowserEmulation("other.exe", user.get()));
  RegQueryValueExW(key.get(), L"other.exe", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  EXPECT_EQ(value, 10001u);
}

// An H.264 FLV of `frames` frames of `frame_bytes` each, 25 a second, a key frame every 50:
// a real sequence header, frames whose pictures are filler (a remux never decodes them).
void WriteH264Flv(const fs::path& path, int frames, size_t frame_bytes) {
  std::ofstream out(path, std::ios::binary);
  std::vector<uint8_t> tag;
  // Appends `value` to `tag` big-endian in `bytes` bytes: be(0x0102, 3) pushes 00 01 02.
  const auto be = [&](uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
      tag.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  // Each tag is written as an 11-byte header, then the body, then 4 bytes holding 11 plus the body
  // size. For a 100,000-byte frame the body is 100,009 bytes and that trailing size is 100,020.
  const auto write_tag = [&](uint32_t time, const std::vector<uint8_t>& body) {
    tag.clear();
    be(9, 1);
    be(body.size(), 3);
    // The time goes in as its low 24 bits and then its top 8 bits. The last frame, at 79,960 ms,
    // fits in the low part, so the top byte stays 0.
    be(time & 0xFFFFFF, 3);
    be(time >> 24, 1);
    be(0, 3);
    out.write(reinterpret_cast<const char*>(tag.data()), static_cast<std::streamsize>(tag.size()));
    out.write(reinterpret_cast<const char*>(body.data()),
              static_cast<std::streamsize>(body.size()));
    tag.clear();
    be(11 + body.size(), 4);
    out.write(reinterpret_cast<const char*>(tag.data()), 4);
  };
  out.write("FLV\x01\x01\0\0\0\x09\0\0\0\0", 13);
  // 320 x 240, constrained baseline, as x264 writes it.
  const std::vector<uint8_t> sps = {0x67, 0x42, 0xc0, 0x0d, 0xd9, 0x01, 0x41, 0xfb,
                                    0x01, 0x10, 0x00, 0x00, 0x03, 0x00, 0x10, 0x00,
                                    0x00, 0x03, 0x03, 0x20, 0xf1, 0x42, 0xa4, 0x80};
  const std::vector<uint8_t> pps = {0x68, 0xcb, 0x83, 0xcb, 0x20};
  // The two bytes just before `sps` hold 24 and the two just before `pps` hold 5, the lengths of
  // those vectors. Changing either vector means changing those bytes.
  std::vector<uint8_t> header = {0x17, 0, 0, 0, 0, 1, 0x42, 0xc0, 0x0d, 0xff, 0xe1, 0, 24};
  header.insert(header.end(), sps.begin(), sps.end());
  header.insert(header.end(), {1, 0, 5});
  header.insert(header.end(), pps.begin(), pps.end());
  write_tag(0, header);
  // One buffer is reused for every frame: 9 leading bytes, then frame_bytes of filler. Only the
  // leading bytes and the first filler byte change per frame.
  std::vector<uint8_t> frame(9 + frame_bytes, 0x5A);
  for (int i = 0; i < frames; ++i) {
    // With 2,000 frames this marks frames 0, 50, ..., 1,950 as key frames, 40 in all.
    const bool key = i % 50 == 0;
    frame[0] = key ? 0x17 : 0x27;
    frame[1] = 1;
    frame[2] = frame[3] = frame[4] = 0;
    // Bytes 5 to 8 hold frame_bytes big-endian. For 100,000 that is 00 01 86 A0.
    frame[5] = static_cast<uint8_t>(frame_bytes >> 24);
    frame[6] = static_cast<uint8_t>(frame_bytes >> 16);
    frame[7] = static_cast<uint8_t>(frame_bytes >> 8);
    frame[8] = static_cast<uint8_t>(frame_bytes);
    // Overwrites the first filler byte with a different value for key frames and other frames.
    frame[9] = key ? 0x65 : 0x41;
    // 40 ms apart gives 25 frames a second, the last of 2,000 at 79,960 ms.
    write_tag(static_cast<uint32_t>(i * 40), frame);
  }
}

fs::path TempFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  // The buffer starts zeroed, so a failed call leaves an empty path.
  GetTempPathW(MAX_PATH + 1, temp);
  return temp;
}

fs::path CacheFolder() {
  wchar_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
  // The cache folder the tests expect the program to use: Plumo\Remux under the user's local
  // application data.
  return fs::path(folder) / L"Plumo" / L"Remux";
}

// The program started on one big FLV, and the files it makes on the way.
class RemuxingPlayer : public testing::Test {
 protected:
  // Runs once for the whole suite, so the 200 MB file is written only once. `videos_` owns its
  // folder until TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    videos_ = new test::TempDir;
    // 200 MB: 2000 frames of 100 kB, 80 seconds.
    WriteH264Flv(Video(), 2000, 100 * 1000);
    // On disk before the program starts, so the test's own writing does not stall its reads.
    ui::KernelHandle file(CreateFileW(Video().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
    // The file is opened again with OPEN_EXISTING and read sharing, then flushed.
    FlushFileBuffers(file.get());
  }
  static void TearDownTestSuite() {
    delete videos_;
    videos_ = nullptr;
  }
  // The space in the name makes the quoting in Start matter.
  static fs::path Video() { return *videos_ / L"big clip.flv"; }

  void SetUp() override {
    ASSERT_TRUE(fs::exists(test::PlayerProcess::Program()));
    // With a runtime registered the program would not take the browser video path this suite
    // measures.
    ASSERT_TRUE(app::FlashRuntimeRegistered() == false) << "a Flash runtime is registered here";
    const std::string path = test::Utf8(Video());
    // Names the cache file from the video's path, size and write time, so a file already there
    // from an earlier test is found and removed first.
    cached =
        CacheFolder() / app::CacheFileName(path, fs::file_size(Video()),
                                           fs::last_write_time(Video()).time_since_epoch().count());
    RemoveCached();
    fs::remove(status);
  }
  void TearDown() override { RemoveCached(); }

  void RemoveCached() {
    std::error_code error;
    // Removes every file whose name starts with the cache file's full name, so names that extend
    // it go too. The error_code overload skips a cache folder that does not exist yet.
    for (const auto& entry : fs::directory_iterator(CacheFolder(), error)) {
      if (entry.path().filename().wstring().starts_with(cached.filename().wstring()))
        fs::remove(entry.path(), error);
    }
  }
  // The command line gives a program name first, then the quoted video path as the one argument.
  bool Start() { return player.Start(L"plumo \"" + Video().wstring() + L"\""); }
  // How long a message takes to reach the window and come back.
  static double RoundTripMs(HWND window) {
    const auto start = Clock::now();
    DWORD_PTR result = 0;
    // WM_NULL does no work, so the time is the wait for the window's thread to take the message. A
    // window that does not answer costs about the 5,000 ms timeout.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  test::KeepBrowserEmulation emulation;
  test::KeepUsersSettings kept{TempFolder() / L"FlvAds.ini"};
  // The program writes its status next to itself as list.js, and the tests search its text for
  // "state" values.
  fs::path status = test::PlayerProcess::Program().parent_path() / "list.js";
  fs::path cached;
  test::PlayerProcess player;
  inline static test::TempDir* videos_ = nullptr;
};

TEST_F(RemuxingPlayer, TheWindowKeepsAnsweringWhileABigFileIsRemuxedIntoTheCache) {
  ASSERT_TRUE(Start()) << "error " << GetLastError();
  const HWND window = player.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(emulation.Current(), 11000) << "the document mode with <video> was not set";

  // The window's own start-up is not the remux's doing: measuring begins once it answers.
  for (const auto settle = Clock::now() + std::chrono::seconds(3);
       Clock::now() < settle && RoundTripMs(window) > 20;) {
    Sleep(5);
  }
  std::vector<double> during;
  std::string text;
  // Polls every 5 ms for up to 180 s. Round trips are kept only while the status says preparing,
  // so time before or after the remux does not count.
  for (const auto deadline = Clock::now() + std::chrono::seconds(180); Clock::now() < deadline;) {
    text = test::FileText(status);
    // Checked before measuring, so the loop stops as soon as ready appears.
    if (text.find("\"state\":\"ready\"") != std::string::npos) break;
    const double ms = RoundTripMs(window);
    if (text.find("\"state\":\"preparing\"") != std::string::npos) during.push_back(ms);

    Sleep(5);
  }
  ASSERT_THAT(text, testing::HasSubstr("\"state\":\"ready\"")) << "never ready: " << text;
  // At least 5 measurements are needed before the worst case means anything.
  ASSERT_GE(during.size(), 5u) << "too few round trips while remuxing";
  std::vector<double> idle;
  for (int i = 0; i < 100; ++i) {
    idle.push_back(RoundTripMs(window));
    Sleep(5);
  }
  // Once sorted, index size / 2 is the median and back() the worst. `idle` holds 100 entries, so
  // idle[50] is its median.
  std::sort(during.begin(), during.end());
  std::sort(idle.begin(), idle.end());
  std::printf(
      "round trips during the remux: %zu, median %.2f ms, worst %.2f ms; "
      "afterwards: median %.2f ms, worst %.2f ms\n",
      during.size(), during[during.size() / 2], during.back(), idle[50], idle.back());
  // The one timing limit: every round trip while remuxing stays under 100 ms.
  EXPECT_LT(during.back(), 100.0);

  ASSERT_TRUE(fs::exists(cached)) << test::Utf8(cached);
  // Bytes 4 to 7 of an MP4 file name its first box, here "ftyp".
  EXPECT_EQ(test::FileText(cached).substr(4, 4), "ftyp");
  // The status must point at the cache file by the address FileAddress makes for it.
  EXPECT_THAT(text, testing::HasSubstr(app::FileAddress(test::Utf8(cached))));

  // A zero exit code after WM_CLOSE shows the program ends normally once the remux is done.
  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exit_code = 1;
  ASSERT_TRUE(player.WaitForEnd(&exit_code));
  EXPECT_EQ(exit_code, 0u);
}

TEST_F(RemuxingPlayer, ClosingTheWindowStopsTheRemuxAndLeavesNoFileBehind) {
  // A user's own value of 10001 is set before start, so the test can check afterwards that the
  // program left it alone.
  emulation.Set(10001);
  ASSERT_TRUE(Start());
  const HWND window = player.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  std::string text;
  for (const auto deadline = Clock::now() + std::chrono::seconds(60);
       Clock::now() < deadline && text.find("\"state\":\"preparing\"") == std::string::npos;) {
    text = test::FileText(status);
    Sleep(2);
  }
  ASSERT_THAT(text, testing::HasSubstr("\"state\":\"preparing\""));
  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exit_code = 1;
  ASSERT_TRUE(player.WaitForEnd(&exit_code)) << "the program did not end";
  EXPECT_EQ(exit_code, 0u);
  // Had ready appeared, the remux would have finished before the close and the test would prove
  // nothing.
  EXPECT_THAT(test::FileText(status), testing::Not(testing::HasSubstr("\"state\":\"ready\"")))
      << "the remux ended before the window closed: nothing was stopped";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(CacheFolder(), error)) {
    // This compares against stem, not filename, so any file starting with the cache name without
    // its extension also fails the test.
    EXPECT_FALSE(entry.path().filename().wstring().starts_with(cached.stem().wstring()))
        << test::Utf8(entry.path());
  }
  EXPECT_EQ(emulation.Current(), 10001) << "the user's own document mode was changed";
}

}  // namespace
}  // namespace plumo
