/*
 * Runs PreparePlaylist end to end over real files in a temporary folder, with the remux replaced
 * by FakeRemux, so each item's outcome depends only on the bytes the test wrote. The Preparing
 * fixture turns every status callback into one text line, keeps the latest item list in last, and
 * lists what landed in the cache folder. The tests check the order of progress lines, reuse of
 * cached output, stopping in the middle of a remux, and that destroying a BackgroundPreparation
 * stops a running remux and waits for it. A last test checks that WriteStatusFile replaces the
 * whole file each time.
 */
#include "app/playlist_preparation.h"

#include <chrono>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/file_bytes.h"
#include "support/skin_builders.h"
#include "support/temp_dir.h"

namespace plumo::app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Reads the whole file as raw bytes; a missing file gives an empty string, because the stream
// fails and the iterator range is empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The explicit length of 13 keeps the embedded zero bytes, which the const char* constructor would
// stop at; the F4V header below needs its length of 16 for the same reason.
const std::string kFlvHead("FLV\x01\x05\0\0\0\x09\0\0\0\0", 13);
const std::string kF4vHead(
    "\0\0\0\x18"
    "ftypf4v \0\0\0\0",
    16);

// Stands in for the remux: copies the source behind a marker, reporting progress in halves,
// or refuses it when the source says so.
struct FakeRemux {
  // Counts every invocation, so the cache test can tell a reused result from a second remux.
  int calls = 0;
  // Runs before the source is read, which lets a test request a stop at a known point inside the
  // remux.
  std::function<void()> on_start;

  media::RemuxSummary operator()(Stream& source, Stream& sink,
                                 const media::RemuxProgress& progress) {
    ++calls;
    if (on_start) on_start();
    std::vector<uint8_t> bytes(4096);
    const size_t got = source.Read(bytes.data(), bytes.size());
    // Only the bytes returned by this one Read are searched, so the marker must lie within the
    // first 4096 bytes of the source.
    if (std::string(bytes.begin(), bytes.begin() + got).find("VP6") != std::string::npos) {
      throw media::ERemuxRefused("VP6 video needs a Flash runtime");
    }
    // The marker is written before any progress is reported, so a stop always leaves partial
    // output behind; the stop tests check that none of it stays in the cache.
    sink.WriteBuffer("mp4:", 4);
    for (int percent : {0, 50, 100}) {
      // Reports 0, 50 and 100; a false return means preparation wants to stop, and the fake throws
      // as soon as that happens.
      if (!progress(percent)) throw media::ERemuxStopped();
    }
    sink.WriteBuffer(bytes.data(), got);
    return {};
  }
};

class Preparing : public testing::Test {
 protected:
  // Names are resolved inside the temp folder, and the returned lines hold one entry per status
  // callback, in the order the callbacks came.
  std::vector<std::string> Run(const std::vector<std::string>& names, std::stop_token stop = {}) {
    std::vector<std::string> paths;
    for (const std::string& name : names)
      paths.push_back(PathText(dir / name));
    PreparationSettings settings;
    settings.cache_folder = dir / "cache";
    // A zero interval lets each of the fake's three reports produce its own line, which the
    // expected 0 %, 50 % and 100 % lines in the first test depend on.
    settings.progress_interval = std::chrono::milliseconds(0);
    // Forwards to the fixture's FakeRemux rather than copying it, so calls and on_start remain
    // visible to the test after Run returns.
    settings.remux = [this](Stream& in, Stream& out, const media::RemuxProgress& progress) {
      return remux(in, out, progress);
    };
    std::vector<std::string> lines;
    PreparePlaylist(
        paths, settings,
        [&](const std::vector<ItemStatus>& items) {
          std::string line;
          // Items are joined with " | " in list order; a ready item shows its address and every
          // other state shows ItemLine's text.
          for (const ItemStatus& item : items)
            line += (line.empty() ? "" : " | ") +
                    (item.state == ItemState::kReady ? "ready " + item.address : ItemLine(item));
          lines.push_back(line);
          // Keeps only the latest list, so after Run returns it holds the final state of every
          // item.
          last = items;
        },
        stop);
    return lines;
  }
  std::vector<fs::path> CacheFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir / "cache"))
      files.push_back(entry.path());
    return files;
  }

  test::TempDir dir;
  FakeRemux remux;
  std::vector<ItemStatus> last;
};

// Covers the four outcomes: a.flv is remuxed into the cache, b.f4v is played from its own path,
// c.flv is refused by the fake because it contains VP6, d.txt has no usable header, and e.flv is
// never written.
TEST_F(Preparing, EachItemInTurnIsRemuxedPlayedAsItIsOrRefusedWithItsReason) {
  test::WriteFile(dir / "a.flv", kFlvHead + "frames");
  test::WriteFile(dir / "b.f4v", kF4vHead);
  test::WriteFile(dir / "c.flv", kFlvHead + "VP6");
  test::WriteFile(dir / "d.txt", "hello, world");
  const std::vector<std::string> lines = Run({"a.flv", "b.f4v", "c.flv", "d.txt", "e.flv"});

  // Only one file is expected, so b.f4v is played from its own location rather than copied into
  // the cache.
  ASSERT_EQ(CacheFiles().size(), 1u) << "only the playable FLV is in the cache";
  const fs::path cached = CacheFiles()[0];
  EXPECT_EQ(cached.extension(), ".mp4");
  EXPECT_EQ(ReadFile(cached), "mp4:" + kFlvHead + "frames");
  const std::string a = "ready " + FileAddress(PathText(cached));
  const std::string b = "ready " + FileAddress(PathText(dir / "b.f4v"));
  const std::string rest =
      " | Preparing c.flv (0 %) | Preparing d.txt (0 %) | Preparing e.flv (0 %)";
  // Only the first five lines are compared exactly: three progress lines for a, a ready with b
  // still waiting, then b ready. The number of lines the three refusals produce is not fixed, so
  // only the final line is checked for them.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              ElementsAre("Preparing a.flv (0 %) | Preparing b.f4v (0 %)" + rest,
                          "Preparing a.flv (50 %) | Preparing b.f4v (0 %)" + rest,
                          "Preparing a.flv (100 %) | Preparing b.f4v (0 %)" + rest,
                          a + " | Preparing b.f4v (0 %)" + rest, a + " | " + b + rest));
  EXPECT_EQ(lines.back(), a + " | " + b +
                              " | Cannot play c.flv: VP6 video needs a Flash runtime"
                              " | Cannot play d.txt: not an FLV or F4V file"
                              " | Cannot play e.flv: file not found");
}

// "one" is 3 bytes and "two!" is 4, so the rewrite changes the size even if the write time's
// resolution hides the change.
TEST_F(Preparing, AnUnchangedSourceIsTakenFromTheCacheAndAChangedOneIsRemuxedAgain) {
  test::WriteFile(dir / "a.flv", kFlvHead + "one");
  Run({"a.flv"});
  const std::string first = last[0].address;
  Run({"a.flv"});
  EXPECT_EQ(remux.calls, 1);
  EXPECT_EQ(last[0].address, first);

  test::WriteFile(dir / "a.flv", kFlvHead + "two!");
  Run({"a.flv"});
  EXPECT_EQ(remux.calls, 2);
  EXPECT_NE(last[0].address, first);
}

// The stop is requested as the remux begins, before its first progress report. The test expects no
// cached file, the first item left preparing and the second never started.
TEST_F(Preparing, AStopDuringTheRemuxLeavesNoFileAndTheRestWaiting) {
  test::WriteFile(dir / "a.flv", kFlvHead);
  test::WriteFile(dir / "b.f4v", kF4vHead);
  std::stop_source stop;
  remux.on_start = [&] { stop.request_stop(); };
  Run({"a.flv", "b.f4v"}, stop.get_token());
  EXPECT_THAT(CacheFiles(), IsEmpty());
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0].state, ItemState::kPreparing);
  EXPECT_EQ(last[1].state, ItemState::kWaiting);
}

// The remux writes one byte and then keeps reporting progress until it is told to stop. Reset must
// return within a second, which shows that destruction stopped the remux rather than waiting it
// out, and the cache folder must be left empty.
TEST(BackgroundPreparation, GoingAwayStopsALongRemuxAndWaitsForIt) {
  test::TempDir dir;
  test::WriteFile(dir / "a.flv", kFlvHead);
  std::atomic<bool> started{false};
  PreparationSettings settings;
  settings.cache_folder = dir / "cache";
  settings.remux = [&](Stream&, Stream& out, const media::RemuxProgress& progress) {
    out.WriteBuffer("x", 1);
    started = true;
    // Keeps looping for as long as the progress callback returns true; it is the only way this
    // remux ends.
    while (progress(1))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    throw media::ERemuxStopped();
    return media::RemuxSummary{};
  };
  auto preparation = std::make_unique<BackgroundPreparation>(
      std::vector<std::string>{PathText(dir / "a.flv")}, settings, [](const auto&) {});
  while (!started)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(preparation->finished());
  const auto before = std::chrono::steady_clock::now();
  preparation.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  EXPECT_TRUE(fs::is_empty(dir / "cache"));
}

// Writes two items and then one; the file must hold exactly the one-item script, with no other
// file left beside it.
TEST(StatusFile, IsReplacedWholeEachTime) {
  test::TempDir dir;
  ItemStatus item;
  item.name = "a.flv";
  ASSERT_TRUE(WriteStatusFile(dir / "list.js", {item, item}));
  ASSERT_TRUE(WriteStatusFile(dir / "list.js", {item}));
  EXPECT_EQ(ReadFile(dir / "list.js"), StatusScript({item}));
  EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(dir.path()), {}),
              ElementsAre(dir / "list.js"));
}

}  // namespace
}  // namespace plumo::app
