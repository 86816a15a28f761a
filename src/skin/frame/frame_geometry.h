#pragma once

#include <cstdint>

#include "base/point.h"
#include "base/rect.h"
#include "skin/paint/anchors.h"

namespace plumo {

class TskSkinData;

// How the form a frame skins is bordered: whether it has a frame at all, whether its borders
// resize it, and whether it is a tool window (a lower caption).
enum class FrameBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

inline bool IsSizeable(FrameBorderStyle style) {
  return style == FrameBorderStyle::bsSizeable || style == FrameBorderStyle::bsSizeToolWin;
}
inline bool IsToolWindow(FrameBorderStyle style) {
  return style == FrameBorderStyle::bsToolWindow || style == FrameBorderStyle::bsSizeToolWin;
}
// The caption bar of the frame drawn without a skin.
inline int32_t DefaultCaptionHeight(FrameBorderStyle style) {
  return IsToolWindow(style) ? 15 : 19;
}

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The skin's frame geometry moved to a window of W × H: whatever lies right of or below the
// picture's fixed corners follows the window's right and bottom edges.
struct FrameGeometry {
  int32_t W = 0;
  int32_t H = 0;
  int32_t picture_width = 0;
  int32_t picture_height = 0;
  SkinAnchors anchors;   // the skin's corner points and client rectangle
  TargetAnchors target;  // the same at W × H; target.NC is the client area
  Rect caption;          // captionrect
  Rect buttons;          // buttonsrect
  Point hit_left_top, hit_right_top, hit_left_bottom, hit_right_bottom;
  Rect mask_area;  // maskrectarea

  int32_t dx() const { return W - picture_width; }
  int32_t dy() const { return H - picture_height; }
};

FrameGeometry MoveFrameGeometry(const TskSkinData& skin, int32_t W, int32_t H);

// The client rectangle of a window rectangle: inset by the skin's borders, or by the unskinned
// frame's 3-pixel border and caption bar without a skin (null). Edges never cross.
Rect SkinnedClientRect(const TskSkinData& skin, const Rect& window);
Rect UnskinnedClientRect(FrameBorderStyle style, const Rect& window);

// The frame's limits on the window size. `skin` is null when no skin is loaded.
struct MinimumSizeRules {
  int32_t min_width = 0;   // MinWidth
  int32_t min_height = 0;  // MinHeight
  bool minimized = false;
  bool rolled_up = false;
  FrameBorderStyle border = FrameBorderStyle::bsSizeable;
};
Size FrameMinimumSize(const TskSkinData* skin, const MinimumSizeRules& rules);

}  // namespace plumo
