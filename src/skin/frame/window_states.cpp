/*
 * Keeps the frame's own normal, minimized or maximized state and its rolled-up flag, and moves and
 * sizes the window through FrameHost to match. Free helpers compute the minimized slot, the
 * maximized bounds and drag snapping. SetState and SetRollUp change the state fields;
 * RestoreCommand and CaptionDoubleClick choose between them. Normal bounds are saved once before
 * minimizing or maximizing, then put back and cleared on restore. Roll-up remembers the height in
 * `saved_height_`, and `rolled_up_maximized_` marks a roll-up made while maximized.
 */
#include "skin/frame/window_states.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace plumo {

// For a work area of {0,0,300,400} and a 100×30 cell, the first slot is (0,370). If (0,370),
// (100,370) and (200,370) are all taken, x reaches 300, which overflows the row, so the next slot
// tried is (0,340).
Point FindMinimizeSlot(const Rect& work_area, Size cell, const std::vector<Point>& taken) {
  const Point first{work_area.left, work_area.bottom - cell.height};
  // A zero-sized cell would never move `at`, so the first cell is returned straight away.
  if (cell.width < 1 || cell.height < 1) return first;
  Point at = first;
  while (std::find(taken.begin(), taken.end(), at) != taken.end()) {
    at.x += cell.width;
    if (at.x + cell.width > work_area.right) {
      at.x = work_area.left;
      at.y -= cell.height;
      if (at.y < work_area.top) return first;
    }
  }
  return at;
}

// For a work area equal to the monitor, {0,0,1920,1080}, the result is {1,1,1919,1079}.
Rect MaximizedBounds(const Rect& work_area, const Rect& monitor, bool whole_monitor) {
  Rect bounds = whole_monitor ? monitor : work_area;
  if (work_area == monitor)
    bounds = {bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 1};
  return bounds;
}

Rect SnapToWorkArea(const Rect& proposed, const Rect& work_area, int32_t distance) {
  Rect r = proposed;
  // The difference is taken in 64 bits so it cannot overflow. A `distance` of 0 or less snaps
  // nothing.
  const auto near = [distance](int32_t a, int32_t b) {
    return std::abs(int64_t{a} - b) < distance;
  };
  // The left edge wins over the right. With a distance of 10 and a work-area left of 0, a proposed
  // left of 7 moves by −7.
  if (near(r.left, work_area.left)) {
    r = r.offset_by(work_area.left - r.left, 0);
  } else if (near(r.right, work_area.right)) {
    r = r.offset_by(work_area.right - r.right, 0);
  }
  if (near(r.top, work_area.top)) {
    r = r.offset_by(0, work_area.top - r.top);
  } else if (near(r.bottom, work_area.bottom)) {
    r = r.offset_by(0, work_area.bottom - r.bottom);
  }
  return r;
}

WindowStates::WindowStates(FrameHost& host, const FrameSettings& settings, const FrameState& state,
                           FrameTimers& timers)
    : host_(host), settings_(settings), state_(state), timers_(timers) {}

bool WindowStates::CommandStateInForce(SkinCommand command) const {
  switch (command) {
    case SkinCommand::cmmaximize:
      return Maximized();
    case SkinCommand::cmminimize:
      return Minimized();
    case SkinCommand::cmrollup:
      return rolled_up_;
    default:
      return false;
  }
}

// Only the first save counts, so minimizing and then maximizing keeps the bounds from before the
// minimize.
void WindowStates::SaveNormalBounds() {
  if (!saved_bounds_) saved_bounds_ = host_.WindowRect();
}

void WindowStates::SetState(FrameWindowState state) {
  if (state == window_state_) return;
  switch (state) {
    case FrameWindowState::wsMinimized: {
      // The application's main form hands the minimize to the host and leaves `window_state_`
      // unchanged.
      if (host_.IsApplicationMainForm()) {
        host_.MinimizeApplication();
        return;
      }
      SaveNormalBounds();
      window_state_ = state;
      // The state is set before this call because MinimumSize reads Minimized().
      const Size cell = MinimumSize();
      const Point slot = FindMinimizeSlot(host_.WorkArea(), cell, host_.MinimizedFramePositions());
      host_.SetWindowRect({slot.x, slot.y, slot.x + cell.width, slot.y + cell.height});
      return;
    }
    case FrameWindowState::wsMaximized:
      SaveNormalBounds();
      window_state_ = state;
      host_.SetWindowRect(
          MaximizedBounds(host_.WorkArea(), host_.MonitorArea(), settings_.MaximizeOnFullScreen));
      return;
    case FrameWindowState::wsNormal: {
      window_state_ = state;
      // A roll-up made while maximized belongs to that state: the bounds saved before it are
      // those of a window that was not rolled up, and it comes back as it was.
      const bool rolled_down = std::exchange(rolled_up_maximized_, false);
      if (rolled_down) rolled_up_ = false;
      // If restoring leaves the size unchanged, for example because no bounds were saved,
      // NudgeWidth still makes the platform lay the frame out again.
      const Rect before = host_.WindowRect();
      if (saved_bounds_) host_.SetWindowRect(*saved_bounds_);
      timers_.Start(FrameTimer::Hover);
      const Rect after = host_.WindowRect();
      if (after.width() == before.width() && after.height() == before.height()) NudgeWidth();
      host_.RepaintFrame();
      host_.RepaintClient();
      // Clearing the saved bounds lets the next minimize or maximize save fresh ones.
      saved_bounds_.reset();
      if (rolled_down && settings_.OnChangeRollUpState) settings_.OnChangeRollUpState();
      return;
    }
  }
}

void WindowStates::SetRollUp(bool rolled_up) {
  if (!(state_.border_icons & biRollUp) || Minimized()) return;
  // A window rolled up before being maximized cannot be rolled down while it stays maximized,
  // because only a roll-up made while maximized sets `rolled_up_maximized_`.
  if (rolled_up_ && Maximized() && !rolled_up_maximized_) return;
  if (rolled_up == rolled_up_) return;
  if (Maximized()) rolled_up_maximized_ = rolled_up;
  rolled_up_ = rolled_up;
  Rect r = host_.WindowRect();
  if (rolled_up) {
    // A height of 500 with a minimum height of 30 becomes top+30; rolling down restores top+500.
    saved_height_ = r.height();
    r.bottom = r.top + MinimumSize().height;
  } else {
    r.bottom = r.top + saved_height_;
  }
  host_.SetWindowRect(r);
  if (settings_.OnChangeRollUpState) settings_.OnChangeRollUpState();
}

void WindowStates::RestoreCommand() {
  // Only a bar shown in place rolls down; a minimized window comes back first.
  const bool normal = window_state_ == FrameWindowState::wsNormal;
  if (rolled_up_ && (normal || (Maximized() && rolled_up_maximized_))) {
    SetRollUp(false);
  } else {
    SetState(FrameWindowState::wsNormal);
  }
}

// A sizeable normal window that is not rolled up and has biMaximize gets maximized. A window
// maximized and then rolled up falls through to a roll-down. A frame that is not sizeable only
// toggles roll-up.
void WindowStates::CaptionDoubleClick() {
  const bool sizeable = IsSizeable(settings_.BorderStyle);
  if (sizeable && Minimized()) {
    SetState(FrameWindowState::wsNormal);
  } else if (sizeable && !Maximized() && !rolled_up_ && (state_.border_icons & biMaximize)) {
    SetState(FrameWindowState::wsMaximized);
  } else if (sizeable && Maximized() && !rolled_up_maximized_) {
    SetState(FrameWindowState::wsNormal);
  } else {
    SetRollUp(!rolled_up_);
  }
}

void WindowStates::MinimizeToTray() {
  if (settings_.TrayIcon == nullptr) return;
  settings_.TrayIcon->MinimizedToTray = true;
  settings_.TrayIcon->SetIconVisible(true);
  host_.MinimizeApplication();
  if (settings_.OnMinimizeToTray) settings_.OnMinimizeToTray();
}

void WindowStates::RestoreFromTray() {
  if (settings_.TrayIcon == nullptr) return;
  settings_.TrayIcon->MinimizedToTray = false;
  settings_.TrayIcon->Restore();
  host_.RestoreApplication();
  // The tray icon stays visible after the restore only when AlwaysShowInTray is set.
  if (!settings_.AlwaysShowInTray) settings_.TrayIcon->SetIconVisible(false);
  if (settings_.OnRestoreFromTray) settings_.OnRestoreFromTray();
}

Size WindowStates::MinimumSize() const {
  // Skin data is passed only once it is loaded. The minimized and rolled-up flags change the
  // minimum the geometry returns.
  return FrameMinimumSize(
      state_.Loaded() ? state_.skin_data : nullptr,
      {settings_.MinWidth, settings_.MinHeight, Minimized(), rolled_up_, settings_.BorderStyle});
}

Size WindowStates::MaximumSize() const {
  // This uses the same choice of area as MaximizedBounds, without its one-pixel inset.
  const Rect area = settings_.MaximizeOnFullScreen ? host_.MonitorArea() : host_.WorkArea();
  return {area.width(), area.height()};
}

// A 80×20 window with a 100×30 minimum grows on both sides. After that, a rolled-up or minimized
// window is set to exactly the minimum height, and a minimized one to exactly the minimum width,
// even if it was larger.
void WindowStates::BringUpToMinimumSize() {
  const Size min = MinimumSize();
  Rect r = host_.WindowRect();
  const bool narrow = r.width() < min.width;
  const bool low = r.height() < min.height;
  if (narrow && low) {
    host_.SetWindowRect({r.left, r.top, r.left + min.width, r.top + min.height});
  } else if (low) {
    host_.SetWindowRect({r.left, r.top, r.right, r.top + min.height});
  } else if (narrow) {
    host_.SetWindowRect({r.left, r.top, r.left + min.width, r.bottom});
  } else {
    NudgeWidth();
  }
  r = host_.WindowRect();
  if ((rolled_up_ || Minimized()) && r.height() != min.height) {
    host_.SetWindowRect({r.left, r.top, r.right, r.top + min.height});
  }
  r = host_.WindowRect();
  if (Minimized() && r.width() != min.width) {
    host_.SetWindowRect({r.left, r.top, r.left + min.width, r.bottom});
  }
}

// One pixel wider and back: the platform sizes the window twice, and the frame is laid out
// and its non-client area recalculated on the way.
void WindowStates::NudgeWidth() {
  const Rect r = host_.WindowRect();
  host_.SetWindowRect({r.left, r.top, r.right + 1, r.bottom});
  host_.SetWindowRect(r);
}

Rect WindowStates::Moving(const Rect& proposed) const {
  // Returning the current rectangle keeps a maximized window from being dragged.
  if (Maximized()) return host_.WindowRect();
  if (settings_.Magnetic) return SnapToWorkArea(proposed, host_.WorkArea(), settings_.MagneticSize);
  return proposed;
}

}  // namespace plumo
