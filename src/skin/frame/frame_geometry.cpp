/*
 * Moves a skin's frame geometry to a window size and derives client rectangles and the smallest
 * window the frame allows. MoveFrameGeometry shifts everything right of or below the picture's
 * fixed corners by the window's growth over the picture. The other functions work straight from
 * the skin data or, without a skin, from the unskinned frame's fixed border and caption bar.
 */
#include "skin/frame/frame_geometry.h"

#include <algorithm>

#include "skin/data/skin_data.h"
#include "skin/paint/geometry.h"

namespace plumo {

FrameGeometry MoveFrameGeometry(const TskSkinData& skin, int32_t W, int32_t H) {
  FrameGeometry g;
  g.W = W;
  g.H = H;
  g.picture_width = skin.SkinPicture.width();
  g.picture_height = skin.SkinPicture.height();
  g.anchors = {skin.FrameLeftTop, skin.FrameRightTop, skin.FrameLeftBottom, skin.FrameRightBottom,
               skin.FrameClientRect};
  g.target = DeriveTargetAnchors(g.anchors, g.picture_width, g.picture_height, W, H);
  // The growth is taken in 64 bits so that no sum overflows before Saturate brings it back into
  // range; e.g. a 200-wide picture on a 300-wide window gives dx 100, so a caption ending at 180
  // ends at 280.
  const int64_t dx = int64_t{W} - g.picture_width;
  const int64_t dy = int64_t{H} - g.picture_height;
  const auto sat = paint::Saturate;

  // The caption and its buttons are laid out by sums of these: none beyond any screen.
  g.caption = paint::InReach(skin.CaptionArea);
  if (!g.caption.is_empty()) g.caption.right = sat(g.caption.right + dx);
  g.buttons = paint::InReach(skin.CaptionButtonsRect);
  // A buttons row in the picture's right half belongs to the right edge.
  if (g.buttons.left > g.picture_width / 2) {
    // A row starting at x 150 in a 200-wide picture moves by dx; one starting at 100 or less stays
    // with the left edge.
    g.buttons = paint::Box{g.buttons.left, g.buttons.top, g.buttons.right, g.buttons.bottom}
                    .offset_by(dx, 0)
                    .rect();
  }
  g.hit_left_top = skin.HitTestLeftTop;
  g.hit_right_top = {sat(skin.HitTestRightTop.x + dx), skin.HitTestRightTop.y};
  g.hit_left_bottom = {skin.HitTestLeftBottom.x, sat(skin.HitTestLeftBottom.y + dy)};
  g.hit_right_bottom = {sat(skin.HitTestRightBottom.x + dx), sat(skin.HitTestRightBottom.y + dy)};
  g.mask_area = skin.FrameMaskArea;
  g.mask_area.right = sat(g.mask_area.right + dx);
  g.mask_area.bottom = sat(g.mask_area.bottom + dy);
  return g;
}

namespace {

// A window smaller than the skin's borders would cross the edges; pulling right and bottom back
// yields an empty rectangle at the inset corner instead.
Rect Uncrossed(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  right = std::max(right, left);
  bottom = std::max(bottom, top);
  return paint::Box{left, top, right, bottom}.rect();
}

}  // namespace

Rect SkinnedClientRect(const TskSkinData& skin, const Rect& window) {
  const Rect& C = skin.FrameClientRect;
  return Uncrossed(int64_t{window.left} + C.left, int64_t{window.top} + C.top,
                   int64_t{window.right} + (int64_t{C.right} - skin.SkinPicture.width()),
                   int64_t{window.bottom} + (int64_t{C.bottom} - skin.SkinPicture.height()));
}

Rect UnskinnedClientRect(FrameBorderStyle style, const Rect& window) {
  return Uncrossed(int64_t{window.left} + 3, int64_t{window.top} + DefaultCaptionHeight(style) + 3,
                   int64_t{window.right} - 3, int64_t{window.bottom} - 3);
}

// With a skin, the height is the picture's rows outside the client rectangle, at least the caption
// band, capped at kMaxPieceSide; e.g. a 60-high picture with client rows 25 to 50 gives max(35,
// 25) = 35. MinHeight wins only when larger and the window is neither rolled up nor minimized, and
// MinWidth is ignored while minimized.
Size FrameMinimumSize(const TskSkinData* skin, const MinimumSizeRules& rules) {
  Size size;
  int32_t frame_height = 0;
  if (skin != nullptr) {
    size.width = skin->SkinPicture.width();
    if (rules.min_width > size.width && !rules.minimized) size.width = rules.min_width;
    // A client rectangle that reaches below the picture still leaves the caption band above
    // it, never a window of negative height.
    const Rect& c = skin->FrameClientRect;
    const int64_t picture_height = skin->SkinPicture.height();
    const int64_t caption_band = std::clamp<int64_t>(c.top, 0, picture_height);
    frame_height = paint::Saturate(
        std::min(std::max(picture_height - (int64_t{c.bottom} - c.top), caption_band),
                 paint::kMaxPieceSide));
  } else {
    size.width = rules.min_width > 0 ? rules.min_width : 120;
    frame_height = DefaultCaptionHeight(rules.border) + 6;
  }
  size.height = (frame_height >= rules.min_height || rules.rolled_up || rules.minimized)
                    ? frame_height
                    : rules.min_height;
  return size;
}

}  // namespace plumo
