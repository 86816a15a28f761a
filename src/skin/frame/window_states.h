#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/point.h"
#include "base/rect.h"
#include "skin/data/values.h"
#include "skin/frame/frame_geometry.h"
#include "skin/frame/frame_host.h"
#include "skin/frame/frame_settings.h"
#include "skin/frame/frame_state.h"
#include "skin/frame/frame_timers.h"
#include "skin/frame/system_menu.h"

namespace plumo {

// Where a minimized frame goes: cells of the minimum size along the work area's bottom, left
// to right, then the row above; the first cell no other minimized frame has its top-left
// corner on. When every row is taken the bottom-left cell is used again.
Point FindMinimizeSlot(const Rect& work_area, Size cell, const std::vector<Point>& taken);

// The bounds of a maximized frame: the work area, or the whole monitor. A work area that is
// the whole monitor loses a pixel on every side, so an edge of the screen stays free.
Rect MaximizedBounds(const Rect& work_area, const Rect& monitor, bool whole_monitor);

// A window being dragged: edges within `distance` pixels (exclusive) of the work area's edges
// snap onto them; the window keeps its size.
Rect SnapToWorkArea(const Rect& proposed, const Rect& work_area, int32_t distance);

// The window's state as the skinned frame keeps it (normal, minimized or maximized, and rolled
// up or not) and the sizes it allows. The frame moves and sizes the window itself: the platform
// never sees a minimized or maximized window.
class WindowStates {
 public:
  WindowStates(FrameHost& host, const FrameSettings& settings, const FrameState& state,
               FrameTimers& timers);

  FrameWindowState State() const { return window_state_; }
  bool RolledUp() const { return rolled_up_; }
  bool Maximized() const { return window_state_ == FrameWindowState::wsMaximized; }
  bool Minimized() const { return window_state_ == FrameWindowState::wsMinimized; }
  // Maximized for maximize, minimized for minimize, rolled up for roll-up.
  bool CommandStateInForce(SkinCommand command) const;

  void SetState(FrameWindowState state);
  void SetRollUp(bool rolled_up);
  // The system menu's restore: rolls down a rolled-up window, else restores.
  void RestoreCommand();
  // A double click on the caption: restores, maximizes or rolls up or down as the state and
  // the border allow.
  void CaptionDoubleClick();
  void MinimizeToTray();
  void RestoreFromTray();

  Size MinimumSize() const;
  Size MaximumSize() const;
  // After a skin change: the window takes at least the new minimum size.
  void BringUpToMinimumSize();
  // One pixel wider and back, so the platform lays the frame out again.
  void NudgeWidth();
  // A window being dragged: a maximized one stays, a magnetic one snaps to the work area.
  Rect Moving(const Rect& proposed) const;

 private:
  void SaveNormalBounds();

  FrameHost& host_;
  const FrameSettings& settings_;
  const FrameState& state_;
  FrameTimers& timers_;
  FrameWindowState window_state_ = FrameWindowState::wsNormal;
  bool rolled_up_ = false;
  bool rolled_up_maximized_ = false;
  std::optional<Rect> saved_bounds_;
  int32_t saved_height_ = 0;
};

}  // namespace plumo
