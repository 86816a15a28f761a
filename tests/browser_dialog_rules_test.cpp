/*
 * Pins the rules a dialog watcher applies: which window classes it watches, how a caption loses
 * the browser's name, and which verdict a rewritten caption and extended style get.
 */
#include "browser/dialog_rules.h"

#include <gtest/gtest.h>

namespace plumo::browser {
namespace {

// Runs a caption through the same path the watcher takes, rewriting it with an empty replacement
// first, so every verdict is for a rewritten caption; the style defaults to 0x10101, which the
// style cases below vary.
TDialogVerdict Judge(std::string_view caption, std::int32_t ex_style = 0x10101) {
  return JudgeDialog(RewriteDialogCaption(caption, ""), ex_style);
}

TEST(DialogWatcherRules, WatchesStandardAndBrowserDialogsOnly) {
  EXPECT_TRUE(IsWatchedDialogClass("#32770"));
  EXPECT_TRUE(IsWatchedDialogClass("Internet Explorer_TridentDlgFrame"));
  EXPECT_FALSE(IsWatchedDialogClass("#32771"));
  EXPECT_FALSE(IsWatchedDialogClass("TForm1"));
  EXPECT_FALSE(IsWatchedDialogClass(""));
}

TEST(DialogWatcherRules, CaptionLosesTheBrowsersNameOnce) {
  EXPECT_EQ(RewriteDialogCaption("Microsoft Internet Explorer", ""), "");
  EXPECT_EQ(RewriteDialogCaption("Message from webpage - Internet Explorer", ""),
            "Message from webpage - ");
  // Only the first match is replaced: the second copy of the name survives after Plumo.
  EXPECT_EQ(RewriteDialogCaption("Internet Explorer Internet Explorer", "Plumo"),
            "Plumo Internet Explorer");
  EXPECT_EQ(RewriteDialogCaption("Microsoft Word - Microsoft Excel", ""), "Word - Microsoft Excel");
}

TEST(DialogWatcherRules, CaptionMatchIsCaseSensitiveAndLeavesOtherTextAlone) {
  EXPECT_EQ(RewriteDialogCaption("microsoft internet explorer", ""), "microsoft internet explorer");
  EXPECT_EQ(RewriteDialogCaption("Open", ""), "Open");
  EXPECT_EQ(RewriteDialogCaption("\xE6\x89\x93\xE5\xBC\x80 Internet Explorer", ""),
            "\xE6\x89\x93\xE5\xBC\x80 ");
}

TEST(DialogWatcherRules, ScriptComplaintsAreClosedBeforeErrorsAreDestroyed) {
  // Rewritten first, this caption reaches JudgeDialog as " Script Error" and is still closed.
  EXPECT_EQ(Judge("Internet Explorer Script Error"), TDialogVerdict::kClose);
  EXPECT_EQ(Judge("javascript: prompt"), TDialogVerdict::kClose);
  EXPECT_EQ(Judge("Error"), TDialogVerdict::kDestroy);
  EXPECT_EQ(Judge("Page error"), TDialogVerdict::kDestroy);
}

TEST(DialogWatcherRules, TheBrowsersModalFrameIsDestroyedByItsStyle) {
  EXPECT_EQ(Judge("Open", 0x410101), TDialogVerdict::kDestroy);
  EXPECT_EQ(Judge("Open", -0x410101), TDialogVerdict::kDestroy);
  EXPECT_EQ(Judge("Open", 0x410100), TDialogVerdict::kKeep);
  EXPECT_EQ(Judge("Open", INT32_MIN), TDialogVerdict::kKeep);
}

TEST(DialogWatcherRules, OrdinaryDialogsAreKept) {
  EXPECT_EQ(Judge("Open"), TDialogVerdict::kKeep);
  // Rewriting empties this caption, and an empty caption is kept.
  EXPECT_EQ(Judge("Microsoft Internet Explorer"), TDialogVerdict::kKeep);
  EXPECT_EQ(Judge("Plumo FLV Player v1.25"), TDialogVerdict::kKeep);
}

}  // namespace
}  // namespace plumo::browser
