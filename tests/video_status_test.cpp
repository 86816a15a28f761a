/*
 * Tests the one-line status of each video item and the script line that reports all items to the
 * page. It also tests how file paths become file addresses and names, and the player page with the
 * browser's video fallback added.
 */
#include "app/video_status.h"

#include <gtest/gtest.h>

#include "app/player_page.h"
#include "support/player_page_text.h"

namespace plumo::app {
namespace {

// Builds an item status; percent defaults to 0 and reason to empty.
ItemStatus Item(std::string name, ItemState state, int percent = 0, std::string reason = "") {
  ItemStatus item;
  item.name = std::move(name);
  item.state = state;
  item.percent = percent;
  item.reason = std::move(reason);
  return item;
}

TEST(VideoStatus, EachItemSaysInOneLineWhatItIsWaitingForOrWhyItCannotPlay) {
  EXPECT_EQ(ItemLine(Item("a.flv", ItemState::kPreparing, 42)), "Preparing a.flv (42 %)");
  // A waiting item reads like a preparing one at 0 percent, and a ready item has no line.
  EXPECT_EQ(ItemLine(Item("a.flv", ItemState::kWaiting)), "Preparing a.flv (0 %)");
  EXPECT_EQ(ItemLine(Item("b.flv", ItemState::kFailed, 0, "VP6 video needs a Flash runtime")),
            "Cannot play b.flv: VP6 video needs a Flash runtime");
  EXPECT_EQ(ItemLine(Item("c.f4v", ItemState::kReady, 100)), "");
}

TEST(VideoStatus, TheScriptCarriesEveryItemInPlainAsciiAndSaysWhenTheListIsSettled) {
  ItemStatus ready = Item("caf\xC3\xA9 \"1\"\\.f4v", ItemState::kReady, 100);
  ready.address = "file:///C:/caf\xC3\xA9.f4v";
  // A line separator and a character beyond the first plane, as names may hold them.
  const ItemStatus waiting = Item("\xE2\x80\xA8\xF0\x9F\x8E\xAC.flv", ItemState::kWaiting);
  EXPECT_EQ(StatusScript({ready, waiting}),
            "plumoStatus({\"done\":false,\"items\":["
            "{\"name\":\"caf\\u00E9 \\\"1\\\"\\\\.f4v\",\"state\":\"ready\",\"line\":\"\","
            "\"src\":\"file:///C:/caf\\u00E9.f4v\"},"
            "{\"name\":\"\\u2028\\uD83C\\uDFAC.flv\",\"state\":\"waiting\","
            "\"line\":\"Preparing \\u2028\\uD83C\\uDFAC.flv (0 %)\",\"src\":\"\"}]});\r\n");
  const ItemStatus broken = Item("\xFF\xC3.flv", ItemState::kFailed, 0, "file not found");
  // With every item ready or failed, done becomes true.
  EXPECT_EQ(StatusScript({ready, broken}).substr(0, 25), "plumoStatus({\"done\":true,");
  // Each byte of an invalid sequence becomes a replacement escape, two here for two bytes.
  EXPECT_NE(StatusScript({broken}).find("\"name\":\"\\uFFFD\\uFFFD.flv\""), std::string::npos);
}

TEST(VideoStatus, FileAddressesEscapeWhatAnAddressReadsAsSyntax) {
  // Backslashes become slashes and a drive path gets three slashes. Space, percent, hash and
  // question mark are percent-encoded.
  EXPECT_EQ(FileAddress("C:\\My Videos\\50% #1?.mp4"),
            "file:///C:/My%20Videos/50%25%20%231%3F.mp4");
  // A UNC path keeps its server as the address host.
  EXPECT_EQ(FileAddress("\\\\server\\share\\a.f4v"), "file://server/share/a.f4v");
  // Non-ASCII bytes pass through unescaped.
  EXPECT_EQ(FileAddress("/home/me/Gr\xC3\xBC\xC3\x9F"
                        "e.f4v"),
            "file:///home/me/Gr\xC3\xBC\xC3\x9F"
            "e.f4v");
  // Both slash kinds separate directories when taking the file name.
  EXPECT_EQ(FileNameOf("C:\\Video/dir\\a b.flv"), "a b.flv");
}

TEST(PlayerPage, TheBrowsersVideoGoesInsideTheObjectAfterThePageAsWritten) {
  const std::vector<std::string> page =
      BuildPlayerPageLines(PageTemplateLines(), ItemTemplateLines(), {"C:\\Video\\a b.flv"});
  // The page shows the path with forward slashes; the expected text comes from a shared helper
  // with its fallback flag set.
  EXPECT_EQ(JoinTextLines(WithVideoFallback(page)),
            test::ExpectedPage(test::PageItem("C:/Video/a b.flv") + "\r\n", true));
}

}  // namespace
}  // namespace plumo::app
