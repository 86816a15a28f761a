/*
 * Answers the platform's hit tests for the frame, tracks which object is under the mouse and which
 * one a press holds, and passes button, move and double-click messages to those objects. Screen
 * points become window points by subtracting the window's top-left corner. `hovered_` and
 * `captured_` are indices into `state_.objects`, and `Forget` clears both when the list goes. A
 * hit test that lands on an object starts the hover timer, whose ticks keep `hovered_` current. A
 * move or resize loop stops that timer and clears both indices, and `LeftButtonDown` drops the
 * press the loop swallowed.
 */
#include "skin/frame/frame_mouse.h"

#include <utility>

namespace plumo {

FrameMouse::FrameMouse(FrameHost& host, const FrameSettings& settings, FrameState& state,
                       const FrameLayout& layout, const WindowStates& states, FrameTimers& timers)
    : host_(host),
      settings_(settings),
      state_(state),
      layout_(layout),
      states_(states),
      timers_(timers) {}

// Clearing both indices keeps later calls from reaching into a replaced object list.
void FrameMouse::Forget() {
  hovered_ = captured_ = -1;
}

// --- Hit tests -----------------------------------------------------------------------------------

Point FrameMouse::ToWindow(Point screen) const {
  // With the window's left at 100 and top at 50, the screen point (130, 60) becomes (30, 10).
  const Rect bounds = host_.WindowRect();
  return {screen.x - bounds.left, screen.y - bounds.top};
}

// Visibility and enabling are not checked here: any caption object whose rectangle holds the point
// counts.
bool FrameMouse::InCaptionObject(Point p) const {
  for (const auto& object : state_.objects) {
    if (IsCaption(*object) && object->ObjectRect.contains(p)) return true;
  }
  return false;
}

// The order matters. A hovered button comes first, then corners before edges, then the client
// area, and what is left is caption or object. A rolled-up or minimized frame skips straight to
// the last step.
int32_t FrameMouse::SkinnedHitTest(Point p) const {
  const FrameGeometry& g = state_.geometry;
  const Rect& nc = g.target.NC;
  const int32_t W = state_.W;
  const int32_t H = state_.H;
  if (!states_.RolledUp() && !states_.Minimized()) {
    // A hovered object outside the client area and off the caption wins over the border test, so a
    // button near the edge stays clickable. Inside a size or move loop this does not apply.
    if (hovered_ >= 0 && !InCaptionObject(p) && !nc.contains(p) && !size_move_loop_) {
      return kHitObject;
    }
    if (!states_.Maximized() && IsSizeable(settings_.BorderStyle)) {
      // Away from the shape's edge there is no sizing: the point is client, caption, or else
      // object, which covers the bare frame too.
      if (!layout_.NearEdge(p)) {
        if (nc.contains(p)) return kHitClient;
        return InCaptionObject(p) ? kHitCaption : kHitObject;
      }
      // The four hit points bound the corner zones. Corners are tested before edges, so a point in
      // a corner zone never answers as an edge.
      if (p.x <= g.hit_left_top.x && p.y <= g.hit_left_top.y) return kHitTopLeft;
      if (p.x >= g.hit_right_top.x && p.y <= g.hit_right_top.y) return kHitTopRight;
      if (p.x <= g.hit_left_bottom.x && p.y >= g.hit_left_bottom.y) return kHitBottomLeft;
      if (p.x >= g.hit_right_bottom.x && p.y >= g.hit_right_bottom.y) return kHitBottomRight;
      // The top edge spans between the two top corners' x and runs from 0 down to the client top.
      // With x at 8 and 92 and a client top of 30, that is Rect{8, 0, 92, 30}.
      if (Rect{g.hit_left_top.x, 0, g.hit_right_top.x, nc.top}.contains(p)) return kHitTop;
      if (Rect{g.hit_left_bottom.x, nc.bottom, g.hit_right_bottom.x, H}.contains(p))
        return kHitBottom;
      if (Rect{0, g.hit_left_top.y, nc.left, g.hit_left_bottom.y}.contains(p)) return kHitLeft;
      if (Rect{nc.right, g.hit_right_top.y, W, g.hit_right_bottom.y}.contains(p)) return kHitRight;
    }
    // A maximized or fixed-size frame falls through to here without any border test.
    if (nc.contains(p)) return kHitClient;
  }
  return InCaptionObject(p) ? kHitCaption : kHitObject;
}

// Enabled, visible objects are tested first, so the default buttons answer before the borders and
// the caption bar.
int32_t FrameMouse::UnskinnedHitTest(Point p) const {
  const int32_t W = state_.W;
  const int32_t H = state_.H;
  for (const auto& object : state_.objects) {
    if (object->Visible && object->Enabled && object->ObjectRect.contains(p)) return kHitObject;
  }
  if (IsSizeable(settings_.BorderStyle) && !states_.Maximized() && !states_.RolledUp() &&
      !states_.Minimized()) {
    // The sizing band is 2 pixels wide. With W at 200, `right` holds for x from 198 on.
    const bool left = p.x < 2;
    const bool right = p.x >= W - 2;
    const bool top = p.y < 2;
    const bool bottom = p.y >= H - 2;
    if (top && left) return kHitTopLeft;
    if (top && right) return kHitTopRight;
    if (bottom && left) return kHitBottomLeft;
    if (bottom && right) return kHitBottomRight;
    if (top) return kHitTop;
    if (bottom) return kHitBottom;
    if (left) return kHitLeft;
    if (right) return kHitRight;
  }
  const int32_t bar_height = DefaultCaptionHeight(settings_.BorderStyle);
  // The caption bar starts 3 pixels in from the left, right and top, and is as tall as the border
  // style's default caption.
  if (Rect{3, 3, W - 3, 3 + bar_height}.contains(p)) return kHitCaption;
  if (layout_.ClientArea().contains(p)) return kHitClient;
  return kHitObject;
}

int32_t FrameMouse::HitTest(Point screen) {
  // A frame without a border is client everywhere.
  if (!settings_.HasBorder()) return kHitClient;
  const Point p = ToWindow(screen);
  const int32_t code = state_.Loaded() ? SkinnedHitTest(p) : UnskinnedHitTest(p);
  // The check on the running timer keeps each hit test from restarting it. The immediate
  // `UpdateHover` shows the hover before the first tick.
  if (code == kHitObject && !timers_.Running(FrameTimer::Hover)) {
    UpdateHover(p, true);
    timers_.Start(FrameTimer::Hover);
  }
  return code;
}

// --- Hover ---------------------------------------------------------------------------------------

void FrameMouse::UpdateHover(Point p, bool inside) {
  auto& objects = state_.objects;
  // With the form inactive or no objects, nothing changes, and `hovered_` keeps its old value.
  if (!state_.active || objects.empty()) return;
  int32_t found = -1;
  // The first match wins, so where objects overlap the lowest index is taken.
  for (size_t i = 0; i < objects.size(); ++i) {
    const TskActiveSkinObject& object = *objects[i];
    if (object.Enabled && object.Visible && object.ObjectRect.contains(p)) {
      found = static_cast<int32_t>(i);
      break;
    }
  }
  // While a button holds the mouse, only that button can be under it.
  if (captured_ >= 0 && found != captured_) found = -1;
  // `inside` false forces "none", which makes any hovered object leave.
  const int32_t next = inside ? found : -1;
  // Staying on the same object sends no leave and enter pair.
  if (next == hovered_) return;
  const int32_t previous = std::exchange(hovered_, next);
  // The bound check guards an index left from a list that has since shrunk.
  if (previous >= 0 && static_cast<size_t>(previous) < objects.size()) {
    TskActiveSkinObject& left = *objects[static_cast<size_t>(previous)];
    // Only an enabled, visible object is told it was left, but the hint is hidden either way.
    if (left.Enabled && left.Visible) left.MouseLeave();
    host_.HideObjectHint();
  }
  if (hovered_ >= 0) {
    TskActiveSkinObject& entered = *objects[static_cast<size_t>(hovered_)];
    entered.MouseEnter();
    if (settings_.ShowObjectHint && !entered.Hint.empty()) host_.ShowObjectHint(entered.Hint);
  }
}

void FrameMouse::HoverTick() {
  if (!state_.active) return;
  // Inside a move or resize loop the poll stops itself on its first tick.
  if (size_move_loop_) {
    timers_.Stop(FrameTimer::Hover);
    return;
  }
  const Point p = ToWindow(host_.CursorPos());
  // Outside the client area the hover follows the cursor. Inside it, the hover is cleared once,
  // and later ticks do nothing until the cursor leaves the client area.
  if (!layout_.ClientArea().contains(p)) {
    UpdateHover(p, true);
  } else if (hovered_ >= 0) {
    UpdateHover({-1, -1}, false);
  }
}

// --- Buttons -------------------------------------------------------------------------------------

void FrameMouse::Press(FrameMouseButton button, Point p) {
  // With nothing hovered there is no press, and `captured_` keeps whatever it held.
  if (hovered_ < 0) return;
  captured_ = hovered_;
  TskActiveSkinObject& object = *state_.objects[static_cast<size_t>(captured_)];
  // A caption takes no mouse capture, so the platform can still drag the window.
  if (!IsCaption(object)) host_.CaptureMouse();
  object.MouseDown(button, p.x, p.y);
}

void FrameMouse::Release(FrameMouseButton button, Point p) {
  // A missing or stale index is simply cleared, and no object hears the release.
  if (captured_ < 0 || static_cast<size_t>(captured_) >= state_.objects.size()) {
    captured_ = -1;
    return;
  }
  // `captured_` is cleared before `MouseUp` runs, so anything the handler triggers sees no
  // captured object.
  TskActiveSkinObject& object = *state_.objects[static_cast<size_t>(std::exchange(captured_, -1))];
  if (!IsCaption(object)) host_.ReleaseMouse();
  object.MouseUp(button, p.x, p.y);
}

void FrameMouse::Move(Point screen) {
  const Point p = ToWindow(screen);
  // A captured object gets every move, even far from it. Otherwise the hovered one does.
  const int32_t index = captured_ >= 0 ? captured_ : hovered_;
  if (index >= 0 && static_cast<size_t>(index) < state_.objects.size()) {
    state_.objects[static_cast<size_t>(index)]->MouseMove(p.x, p.y);
  }
}

void FrameMouse::ButtonDown(FrameMouseButton button, int32_t hit, Point screen) {
  const Point p = ToWindow(screen);
  // The hover is refreshed at the press point first, so `Press` picks the object under it now and
  // not a stale one.
  UpdateHover(p, true);
  Press(button, p);
  // The caption holds no capture: the platform moves the window.
  if (hit == kHitCaption) captured_ = -1;
}

void FrameMouse::LeftButtonDown(int32_t hit, Point screen) {
  // The flag is cleared either way. When it was set, this press is the one the move or resize
  // swallowed, and it is dropped.
  if (std::exchange(in_size_move_, false)) return;
  ButtonDown(FrameMouseButton::mbLeft, hit, screen);
}

void FrameMouse::DoubleClick(FrameMouseButton button, int32_t hit, Point screen) {
  const Point p = ToWindow(screen);
  UpdateHover(p, true);
  Press(button, p);
  if (hovered_ >= 0) state_.objects[static_cast<size_t>(hovered_)]->DoubleClick();
  // A button keeps its own capture until the button comes up.
  if (hit == kHitCaption) captured_ = -1;
}

void FrameMouse::ButtonUp(FrameMouseButton button, Point screen) {
  Release(button, ToWindow(screen));
}

void FrameMouse::ButtonUpWhileCaptured(FrameMouseButton button) {
  // (-1, -1) lies outside every window point, so the object's mouse-up handler sees the release as
  // away from it.
  Release(button, {-1, -1});
}

// --- Move and resize loop ------------------------------------------------------------------------

void FrameMouse::EnterSizeMove(bool full_window_drag) {
  // Both indices are cleared and `in_size_move_` is set, so the next left press is dropped.
  timers_.Stop(FrameTimer::Hover);
  hovered_ = captured_ = -1;
  in_size_move_ = true;
  size_move_loop_ = true;
  full_window_drag_ = full_window_drag;
}

void FrameMouse::ExitSizeMove() {
  // `in_size_move_` stays set after the loop, so the next left press is still dropped.
  size_move_loop_ = false;
  timers_.Stop(FrameTimer::Hover);
  hovered_ = captured_ = -1;
}

}  // namespace plumo
