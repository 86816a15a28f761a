/*
 * Checks the remux cache's naming and eviction. CacheFileName builds a name from the source path,
 * size and write time, with case and separator style in the path ignored. EntriesToEvict chooses
 * the oldest entries until the rest fit the limit, and never chooses files of the playing list. On
 * disk, Reuse must refresh a file's age so that Evict removes older files first.
 */
#include "app/remux_cache.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace plumo::app {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(RemuxCache, AFileIsKnownByItsPathSizeAndWriteTime) {
  const std::string name = CacheFileName("C:\\Video\\a.flv", 1000, 77);
  // The size and time appear in hex at the end: 1000 is 3e8 and 77 is 4d.
  EXPECT_THAT(name, testing::EndsWith("-3e8-4d.mp4"));
  // Sixteen lowercase hex digits come before the first dash.
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 16u);
  EXPECT_EQ(CacheFileName("c:/video/A.FLV", 1000, 77), name);
  EXPECT_NE(CacheFileName("C:\\Video\\b.flv", 1000, 77), name);
  EXPECT_NE(CacheFileName("C:\\Video\\a.flv", 1001, 77), name);
  EXPECT_NE(CacheFileName("C:\\Video\\a.flv", 1000, 78), name);
}

TEST(RemuxCache, TheOldestGoFirstUntilTheRestFitAndThePlayingListStays) {
  // The sizes total 140. At a limit of 120, dropping "oldest" (30) leaves 110. At 60, with
  // "playing" kept even though it is the oldest, the removals go oldest, old, new, leaving 140 −
  // 30 − 20 − 40 = 50.
  const std::vector<CacheEntry> entries = {
      {"new", 40, 30}, {"oldest", 30, 10}, {"playing", 50, 5}, {"old", 20, 20}};
  EXPECT_THAT(EntriesToEvict(entries, 120, {"playing"}), ElementsAre("oldest"));
  EXPECT_THAT(EntriesToEvict(entries, 60, {"playing"}), ElementsAre("oldest", "old", "new"));
  EXPECT_THAT(EntriesToEvict(entries, 140, {}), IsEmpty());
  // A list larger than the limit keeps its own files all the same.
  EXPECT_THAT(EntriesToEvict(entries, 10, {"playing", "new", "old", "oldest"}), IsEmpty());
}

TEST(RemuxCache, AFilePlayedAgainOutlivesOlderOnes) {
  test::TempDir dir;
  // Three files of 100 bytes total 300 against a limit of 250, so one must go.
  const RemuxCache cache(dir.path(), 250);
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 3; ++i) {
    const std::string name = "f" + std::to_string(i) + ".mp4";
    std::ofstream(dir / name, std::ios::binary) << std::string(100, 'x');
    fs::last_write_time(dir / name, now - std::chrono::hours(3 - i));
  }
  // f0 starts out three hours old, the oldest of the three; after Reuse, eviction removes f1
  // instead, so Reuse must have made f0 newer than f1.
  EXPECT_TRUE(cache.Reuse("f0.mp4"));
  EXPECT_FALSE(cache.Reuse("missing.mp4"));
  cache.Evict({});
  EXPECT_TRUE(fs::exists(dir / "f0.mp4"));
  EXPECT_FALSE(fs::exists(dir / "f1.mp4"));
  EXPECT_TRUE(fs::exists(dir / "f2.mp4"));
}

}  // namespace
}  // namespace plumo::app
