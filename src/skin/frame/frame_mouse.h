#pragma once

#include <cstdint>

#include "base/point.h"
#include "skin/frame/frame_host.h"
#include "skin/frame/frame_layout.h"
#include "skin/frame/frame_settings.h"
#include "skin/frame/frame_state.h"
#include "skin/frame/frame_timers.h"
#include "skin/frame/window_states.h"

namespace plumo {

// The platform's hit-test codes, by number.
inline constexpr int32_t kHitNowhere = 0;
inline constexpr int32_t kHitClient = 1;
inline constexpr int32_t kHitCaption = 2;
inline constexpr int32_t kHitLeft = 10;
inline constexpr int32_t kHitRight = 11;
inline constexpr int32_t kHitTop = 12;
inline constexpr int32_t kHitTopLeft = 13;
inline constexpr int32_t kHitTopRight = 14;
inline constexpr int32_t kHitBottom = 15;
inline constexpr int32_t kHitBottomLeft = 16;
inline constexpr int32_t kHitBottomRight = 17;
inline constexpr int32_t kHitObject = 19;

// The mouse on the frame: what each point of the window answers to the platform's hit test,
// which object is under the mouse (hovered, with its hint), which one a press holds, and the
// move or resize loop that swallows presses. Objects are named by their index in the frame's
// list, -1 for none.
class FrameMouse {
 public:
  FrameMouse(FrameHost& host, const FrameSettings& settings, FrameState& state,
             const FrameLayout& layout, const WindowStates& states, FrameTimers& timers);

  // `screen` is the message's point; the answer is a hit-test code. The hover poll starts
  // when the mouse is over an object.
  int32_t HitTest(Point screen);
  // The hover poll: the object under the cursor now.
  void HoverTick();
  void Move(Point screen);
  // A button pressed over the frame, where the hit test found `hit`: the object under it is
  // pressed and holds the mouse, unless it is the caption.
  void ButtonDown(FrameMouseButton button, int32_t hit, Point screen);
  // The left button's press, unless it started a move or resize that is over by now.
  void LeftButtonDown(int32_t hit, Point screen);
  // A double click also tells the object under it.
  void DoubleClick(FrameMouseButton button, int32_t hit, Point screen);
  void ButtonUp(FrameMouseButton button, Point screen);
  // A button released while the frame holds the mouse, wherever it is.
  void ButtonUpWhileCaptured(FrameMouseButton button);

  void EnterSizeMove(bool full_window_drag);
  void ExitSizeMove();
  // Inside a move or resize loop that redraws the window as it goes.
  bool LiveResize() const { return size_move_loop_ && full_window_drag_; }

  int32_t Hovered() const { return hovered_; }
  int32_t Captured() const { return captured_; }
  // The objects are going: no index is kept.
  void Forget();

 private:
  Point ToWindow(Point screen) const;
  bool InCaptionObject(Point p) const;
  int32_t SkinnedHitTest(Point p) const;
  int32_t UnskinnedHitTest(Point p) const;
  void UpdateHover(Point window_point, bool inside);
  void Press(FrameMouseButton button, Point window_point);
  void Release(FrameMouseButton button, Point window_point);

  FrameHost& host_;
  const FrameSettings& settings_;
  FrameState& state_;
  const FrameLayout& layout_;
  const WindowStates& states_;
  FrameTimers& timers_;
  int32_t hovered_ = -1;
  int32_t captured_ = -1;
  // Set when a move or resize starts and cleared by the next press, which that move swallowed.
  bool in_size_move_ = false;
  bool size_move_loop_ = false;
  bool full_window_drag_ = false;
};

}  // namespace plumo
