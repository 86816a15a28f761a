/*
 * Tests the ad list's helpers: the order in which ticker captions rotate, how the default list
 * pairs captions with links, splitting a zero-separated name list, and which strings pass as web
 * addresses. The rotation cases fix that the next caption follows the first exact match of the
 * shown one. An empty or unknown shown caption starts at the second key.
 */
#include "app/ad_list.h"

#include <algorithm>
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plumo::app {
namespace {

using testing::ElementsAre;
using testing::Optional;

TEST(TickerRotation, StartsAtTheSecondKeyAndWrapsAfterTheLast) {
  const std::vector<std::string> keys = {"one", "two", "three"};
  EXPECT_THAT(NextTickerCaption(keys, ""), Optional(std::string("two")));
  EXPECT_THAT(NextTickerCaption(keys, "two"), Optional(std::string("three")));
  EXPECT_THAT(NextTickerCaption(keys, "three"), Optional(std::string("one")));
  // A caption that is no longer among the keys counts as none shown, so rotation restarts at the
  // second key.
  EXPECT_THAT(NextTickerCaption(keys, "removed meanwhile"), Optional(std::string("two")));
}

TEST(TickerRotation, MatchesExactlyAndFollowsTheFirstOfRepeatedKeys) {
  const std::vector<std::string> keys = {"Top TV", "x", "top tv", "Top TV", "y"};
  EXPECT_THAT(NextTickerCaption(keys, "Top TV"), Optional(std::string("x")));
  // Matching is case sensitive: "TOP TV" matches nothing and restarts at the second key, while
  // "top tv" is followed by the repeated "Top TV".
  EXPECT_THAT(NextTickerCaption(keys, "TOP TV"), Optional(std::string("x")));
  EXPECT_THAT(NextTickerCaption(keys, "top tv"), Optional(std::string("Top TV")));
}

TEST(TickerRotation, ASingleKeyIsShownOnEveryTick) {
  EXPECT_THAT(NextTickerCaption({"only"}, ""), Optional(std::string("only")));
  EXPECT_THAT(NextTickerCaption({"only"}, "only"), Optional(std::string("only")));
}

TEST(TickerRotation, NoKeysLeavesTheTickerAlone) {
  EXPECT_EQ(NextTickerCaption({}, "shown"), std::nullopt);
  EXPECT_EQ(NextTickerCaption({}, ""), std::nullopt);
}

TEST(TickerRotation, DefaultListWalksFromTheSecondCaptionBackToTheFirst) {
  // The keys a new ad list ends up with: each caption once, at its first writing.
  std::vector<std::string> keys;
  for (const AdWrite& write : DefaultAdWrites({"A", "B", "C", "D", "E"})) {
    if (std::find(keys.begin(), keys.end(), write.caption) == keys.end()) {
      keys.push_back(write.caption);
    }
  }
  // Five links give eleven distinct captions, so twelve ticks show each once and come back to the
  // first.
  ASSERT_EQ(keys.size(), 11u);
  std::string shown;
  std::vector<std::string> seen;
  for (int tick = 0; tick < 12; ++tick)
    seen.push_back(shown = *NextTickerCaption(keys, shown));
  EXPECT_EQ(seen[0], "Real & Legal Unlimited Movie Downloads!");
  EXPECT_EQ(seen[9], "Watch Tv On Your Phone!");
  EXPECT_EQ(seen[10], "Satellite Tv For PC");
  EXPECT_EQ(seen[11], seen[0]);
}

TEST(DefaultAdList, RepeatedCaptionsCarryTheSameLink) {
  std::map<std::string, std::string> links;
  std::set<std::string> distinct;
  for (const AdWrite& write : DefaultAdWrites({"A", "B", "C", "D", "E"})) {
    auto [it, inserted] = links.emplace(write.caption, write.link);
    EXPECT_EQ(it->second, write.link) << write.caption;
    distinct.insert(write.link);
  }
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_EQ(links["Watch Tv On Your Phone!"], "E");
  EXPECT_EQ(links["Stream Online Movies"], "D");
}

TEST(ProfileNames, SplitsAZeroSeparatedList) {
  // A count of 23 ends right after the terminator of "third"; a count of 0 gives no names.
  const std::string buffer("first\0second key\0third\0\0", 25);
  EXPECT_THAT(SplitNameList(buffer, 23, false), ElementsAre("first", "second key", "third"));
  EXPECT_THAT(SplitNameList(buffer, 0, false), testing::IsEmpty());
}

TEST(ProfileNames, ACutShortListDropsItsPartialLastName) {
  const std::string buffer("first\0seco\0", 11);
  // With the cut-short flag set, the count of 10 ends inside "seco" before its terminator, so that
  // name is dropped.
  EXPECT_THAT(SplitNameList(buffer, 10, true), ElementsAre("first"));
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
  for (const char* ok :
       {"http://example.com/a?b=c&d", "https://example.org", "HTTP://EXAMPLE.NET"}) {
    EXPECT_TRUE(IsWebAddress(ok)) << ok;
  }
  // Refused: empty text, addresses without a host, other schemes, local and network paths, a
  // leading blank, spaces or line breaks inside, and a look-alike scheme.
  for (const char* refused :
       {"", "http://", "https:///etc", "C:\\Windows\\system32\\calc.exe", "file:///C:/x.exe",
        "javascript:alert(1)", "ftp://example.com", "\\\\server\\share\\x.exe", " http://a.com",
        "http://a.com/x y", "http://a.com/\r\nx", "httpx://a.com", "mailto:a@b.c"}) {
    EXPECT_FALSE(IsWebAddress(refused)) << refused;
  }
}

}  // namespace
}  // namespace plumo::app
