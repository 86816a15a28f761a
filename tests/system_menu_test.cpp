/*
 * Checks the frame's system menu builder against combinations of border icons, window state and
 * two flags, comparing each menu as a list of item names. It also checks two more things. Merging
 * into a program's own menu puts the frame's items above the program's, with close last, and
 * clicks reach the command callback. The tray menu offers restore and close, and its restore item
 * runs the given callback.
 */
#include "skin/frame/system_menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plumo {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Flattens a menu to item names so whole menus compare with one matcher; a separator becomes "-"
// whatever its name.
std::vector<std::string> Names(const std::vector<SkinMenuItem>& menu) {
  std::vector<std::string> names;
  for (const SkinMenuItem& item : menu)
    names.push_back(item.IsSeparator() ? "-" : item.Name);
  return names;
}

constexpr unsigned kAll = biSystemMenu | biMinimize | biMaximize | biRollUp | biMinimizeToTray;
constexpr FrameWindowState kNormal = FrameWindowState::wsNormal;
constexpr FrameWindowState kMinimized = FrameWindowState::wsMinimized;
constexpr FrameWindowState kMaximized = FrameWindowState::wsMaximized;

TEST(SystemMenu, OffersWhatTheBorderIconsAndTheStateAllow) {
  struct Case {
    SystemMenuState state;
    std::vector<std::string> names;
  };
  // With no border icons only the close item remains, and no separator goes before it.
  const Case cases[] = {
      {{biMinimize | biRollUp, kNormal, false, false},
       {"SKF_MINITEM", "SKF_ROLLUP", "-", "SKF_CLOSE"}},
      {{biMinimize | biRollUp, kNormal, true, false},
       {"SKF_MINITEM", "SKF_RESTORE", "-", "SKF_CLOSE"}},
      {{kAll, kMaximized, false, false},
       {"SKF_MINITEM", "SKF_RESTORE", "SKF_ROLLUP", "SKF_MINTOTRAY", "-", "SKF_CLOSE"}},
      {{kAll, kMinimized, true, false},
       {"SKF_MAXITEM", "SKF_RESTORE", "SKF_MINTOTRAY", "-", "SKF_CLOSE"}},
      // A maximized child window of a multiple-document layout does not roll up.
      {{kAll, kMaximized, false, true},
       {"SKF_MINITEM", "SKF_RESTORE", "SKF_MINTOTRAY", "-", "SKF_CLOSE"}},
      {{0, kNormal, false, false}, {"SKF_CLOSE"}},
  };
  for (const Case& c : cases) {
    const std::vector<SkinMenuItem> menu = BuildSystemMenu(c.state, nullptr, nullptr);
    EXPECT_THAT(Names(menu), ElementsAreArray(c.names))
        << c.state.border_icons << " " << static_cast<int>(c.state.window_state);
    // Close is the last item in every case; its shortcut depends on the state's child flag.
    EXPECT_EQ(menu.back().ShortCut, c.state.child ? "Ctrl+F4" : "Alt+F4");
  }
}

TEST(SystemMenu, AProgramsOwnMenuGetsTheFramesItemsOnTopAndTheTrayMenuRestores) {
  std::vector<SkinMenuItem> menu(3);
  // The stale frame items already present are not duplicated: the merged menu holds each once, in
  // the frame's own order.
  menu[0].Name = "SKF_CLOSE";  // left from an earlier opening
  menu[1].Name = "Own";
  menu[1].Caption = "&Own";
  menu[2].Name = "SKF_ROLLUP";
  std::vector<SystemMenuCommand> ran;
  MergeSystemMenu(menu, {kAll, kNormal, false, false}, nullptr,
                  [&ran](SystemMenuCommand command) { ran.push_back(command); });
  EXPECT_THAT(Names(menu), ElementsAre("SKF_MINITEM", "SKF_MAXITEM", "SKF_ROLLUP", "SKF_MINTOTRAY",
                                       "Own", "SKF_CLOSE"));
  // After merging, index 2 holds the roll-up item, so these two clicks must record RollUp, then
  // Close.
  menu[2].OnClick();
  menu.back().OnClick();
  EXPECT_THAT(ran, ElementsAre(SystemMenuCommand::RollUp, SystemMenuCommand::Close));

  int restored = 0;
  // Only the restore callback is exercised here.
  const std::vector<SkinMenuItem> tray = BuildTrayMenu(nullptr, [&restored] { ++restored; }, {});
  EXPECT_THAT(Names(tray), ElementsAre("TRAY_SKF_RESTORE", "-", "TRAY_SKF_CLOSE"));
  EXPECT_EQ(tray[0].Caption, "恢复(&R)");
  EXPECT_EQ(tray[2].ShortCut, "Alt+F4");
  tray[0].OnClick();
  EXPECT_EQ(restored, 1);
}

}  // namespace
}  // namespace plumo
