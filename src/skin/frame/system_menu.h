#pragma once

#include <functional>
#include <vector>

#include "skin/frame/menu_items.h"

namespace plumo {

class TskResourceStrData;

// The caption buttons and system-menu items a frame offers, as its BorderIcons set.
enum TBorderIcon : unsigned {
  biSystemMenu = 1,
  biMinimize = 2,
  biMaximize = 4,
  biRollUp = 8,
  biMinimizeToTray = 16,
};

enum class FrameWindowState { wsNormal, wsMinimized, wsMaximized };

enum class SystemMenuCommand { Minimize, Maximize, Restore, RollUp, MinimizeToTray, Close };

// What the system menu's items depend on.
struct SystemMenuState {
  unsigned border_icons = 0;
  FrameWindowState window_state = FrameWindowState::wsNormal;
  bool rolled_up = false;
  // A child window of a multiple-document layout: maximized ones offer no roll-up, and their
  // close shortcut is Ctrl+F4.
  bool child = false;
};

// The frame's own system menu, built anew each time it opens: minimize, maximize, restore,
// roll-up and minimize-to-tray as the state allows, a separator when any precedes it, close.
// Captions come from the replacement strings when the skin data has them (null: the built-in
// captions). Choosing an item calls `run` with its command.
std::vector<SkinMenuItem> BuildSystemMenu(const SystemMenuState& state,
                                          const TskResourceStrData* strings,
                                          const std::function<void(SystemMenuCommand)>& run);

// A program's own system menu: the frame's items are taken out (by name) and put back at the
// top for the current state, and close is appended.
void MergeSystemMenu(std::vector<SkinMenuItem>& menu, const SystemMenuState& state,
                     const TskResourceStrData* strings,
                     const std::function<void(SystemMenuCommand)>& run);

// The notification-area menu: restore, a separator, close.
std::vector<SkinMenuItem> BuildTrayMenu(const TskResourceStrData* strings,
                                        std::function<void()> restore, std::function<void()> close);

}  // namespace plumo
