/*
 * Builds skinned menu item lists for a frame's system menu, for merging into a program's own menu,
 * and for the notification-area menu. Each item starts from an ItemText: the name identifies it,
 * the key fetches a caption from the string table when one is passed, and the built-in caption is
 * used otherwise. Click handlers are closures that pass a fixed SystemMenuCommand to the caller's
 * `run`. BuildSystemMenu and MergeSystemMenu use the same conditions to decide which items appear,
 * but they order them differently.
 */
#include "skin/frame/system_menu.h"

#include <algorithm>
#include <string_view>

#include "skin/data/resource_strings.h"

namespace plumo {
namespace {

// `name` is what MergeSystemMenu matches to find the frame's items, `key` is looked up in the
// string table, and `builtin` is used only when no table is given.
struct ItemText {
  std::string_view name;
  std::string_view key;
  std::string_view builtin;
};

constexpr ItemText kMinimize{"SKF_MINITEM", "MI_MINCAPTION", "最小化(&N)"};
constexpr ItemText kMaximize{"SKF_MAXITEM", "MI_MAXCAPTION", "最大化(&X)"};
constexpr ItemText kRestore{"SKF_RESTORE", "MI_RESTORECAPTION", "恢复(&R)"};
constexpr ItemText kRollUp{"SKF_ROLLUP", "MI_ROLLUPCAPTION", "卷起(&L)"};
constexpr ItemText kMinimizeToTray{"SKF_MINTOTRAY", "MI_MINTOTRAYCAPTION",
                                   "最小化到系统托盘区(&T)"};
constexpr ItemText kClose{"SKF_CLOSE", "MI_CLOSECAPTION", "关闭(&C)"};

// With a table, the caption is whatever Lookup returns for the key; the built-in text is not used
// as a fallback here.
std::string Caption(const ItemText& text, const TskResourceStrData* strings) {
  return strings ? strings->Lookup(text.key) : std::string(text.builtin);
}

SkinMenuItem Item(const ItemText& text, const TskResourceStrData* strings,
                  std::function<void()> on_click) {
  SkinMenuItem item;
  item.Name = text.name;
  item.Caption = Caption(text, strings);
  item.OnClick = std::move(on_click);
  return item;
}

// A child window shows Ctrl+F4 and any other window shows Alt+F4.
SkinMenuItem CloseItem(const SystemMenuState& state, const TskResourceStrData* strings,
                       std::function<void()> on_click) {
  SkinMenuItem item = Item(kClose, strings, std::move(on_click));
  item.ShortCut = state.child ? "Ctrl+F4" : "Alt+F4";
  return item;
}

bool Minimized(const SystemMenuState& s) {
  return s.window_state == FrameWindowState::wsMinimized;
}
bool Maximized(const SystemMenuState& s) {
  return s.window_state == FrameWindowState::wsMaximized;
}
// For example, a maximized child offers no roll-up, while a maximized top-level frame with
// biRollUp that is not rolled up does; a rolled-up window never offers it, because Restore takes
// its place.
bool OffersRollUp(const SystemMenuState& s) {
  return (s.border_icons & biRollUp) && !s.rolled_up && !Minimized(s) && !(s.child && Maximized(s));
}

// The closure captures a copy of `run`, so it outlives the caller's reference. If `run` is empty,
// the click does nothing.
std::function<void()> Runner(const std::function<void(SystemMenuCommand)>& run,
                             SystemMenuCommand command) {
  return [run, command] {
    if (run) run(command);
  };
}

}  // namespace

std::vector<SkinMenuItem> BuildSystemMenu(const SystemMenuState& state,
                                          const TskResourceStrData* strings,
                                          const std::function<void(SystemMenuCommand)>& run) {
  std::vector<SkinMenuItem> menu;
  if ((state.border_icons & biMinimize) && !Minimized(state))
    menu.push_back(Item(kMinimize, strings, Runner(run, SystemMenuCommand::Minimize)));
  if ((state.border_icons & biMaximize) && !Maximized(state))
    menu.push_back(Item(kMaximize, strings, Runner(run, SystemMenuCommand::Maximize)));
  // Restore appears whenever the window is minimized, maximized or rolled up. A rolled-up normal
  // window therefore gets Restore and not RollUp.
  if (state.window_state != FrameWindowState::wsNormal || state.rolled_up)
    menu.push_back(Item(kRestore, strings, Runner(run, SystemMenuCommand::Restore)));
  if (OffersRollUp(state))
    menu.push_back(Item(kRollUp, strings, Runner(run, SystemMenuCommand::RollUp)));
  if (state.border_icons & biMinimizeToTray)
    menu.push_back(Item(kMinimizeToTray, strings, Runner(run, SystemMenuCommand::MinimizeToTray)));
  // With no border icons and a normal window, the menu is Close alone, with no separator.
  if (!menu.empty()) {
    SkinMenuItem separator;
    separator.Caption = "-";
    menu.push_back(std::move(separator));
  }
  menu.push_back(CloseItem(state, strings, Runner(run, SystemMenuCommand::Close)));
  return menu;
}

void MergeSystemMenu(std::vector<SkinMenuItem>& menu, const SystemMenuState& state,
                     const TskResourceStrData* strings,
                     const std::function<void(SystemMenuCommand)>& run) {
  // Every item named like one of the six frame items is removed; all other items keep their order.
  std::erase_if(menu, [](const SkinMenuItem& item) {
    for (const ItemText* text :
         {&kMinimize, &kMaximize, &kClose, &kMinimizeToTray, &kRollUp, &kRestore}) {
      if (item.Name == text->name) return true;
    }
    return false;
  });
  // Each goes in before the one put in before it, so the last inserted ends up first.
  const auto insert_first = [&menu](SkinMenuItem item) {
    menu.insert(menu.begin(), std::move(item));
  };
  // Each insertion goes to the front, so the top ends up as Minimize, Restore, Maximize, RollUp,
  // MinimizeToTray, then the program's items, with Close last.
  if (state.border_icons & biMinimizeToTray)
    insert_first(Item(kMinimizeToTray, strings, Runner(run, SystemMenuCommand::MinimizeToTray)));
  if (OffersRollUp(state))
    insert_first(Item(kRollUp, strings, Runner(run, SystemMenuCommand::RollUp)));
  if ((state.border_icons & biMaximize) && !Maximized(state))
    insert_first(Item(kMaximize, strings, Runner(run, SystemMenuCommand::Maximize)));
  if (state.window_state != FrameWindowState::wsNormal || state.rolled_up)
    insert_first(Item(kRestore, strings, Runner(run, SystemMenuCommand::Restore)));
  if ((state.border_icons & biMinimize) && !Minimized(state))
    insert_first(Item(kMinimize, strings, Runner(run, SystemMenuCommand::Minimize)));
  menu.push_back(CloseItem(state, strings, Runner(run, SystemMenuCommand::Close)));
}

std::vector<SkinMenuItem> BuildTrayMenu(const TskResourceStrData* strings,
                                        std::function<void()> restore,
                                        std::function<void()> close) {
  std::vector<SkinMenuItem> menu;
  SkinMenuItem restore_item = Item(kRestore, strings, std::move(restore));
  // Under this name the item is not matched by MergeSystemMenu's removal.
  restore_item.Name = "TRAY_SKF_RESTORE";
  menu.push_back(std::move(restore_item));
  SkinMenuItem separator;
  separator.Caption = "-";
  menu.push_back(std::move(separator));
  // A default state has `child` false, so the tray menu's close always shows Alt+F4.
  SkinMenuItem close_item = CloseItem({}, strings, std::move(close));
  close_item.Name = "TRAY_SKF_CLOSE";
  menu.push_back(std::move(close_item));
  return menu;
}

}  // namespace plumo
