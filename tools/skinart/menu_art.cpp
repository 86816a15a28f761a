/*
 * Draws the menu pictures of the built-in skins: item looks, the popup window and its mask, the
 * hint window, and the main menu bar with its small window buttons. The popup uses CutCorners, as
 * the window frame does, so the picture and its mask agree on which pixels are cut.
 */
#include "skinart/menu_art.h"

#include "skinart/frame_art.h"
#include "skinart/glyphs.h"
#include "skinart/palette.h"

namespace plumo::skinart {
namespace {

using namespace palette;

// Rows 0 and 39 lose 2 pixels at each end, and rows 1 and 38 lose 1.
CutCorners PopupCorners() {
  return {40, 40, {2, 1}};
}

// Rows of a box face running from `top` to `bottom` over `height` rows.
auto VerticalRamp(Rgb top, Rgb bottom, int32_t height) {
  // The lambda captures by value, so the returned function outlives the arguments.
  return [=](int32_t row) { return Ramp(top, bottom, row, height); };
}

enum class BarLook { Normal, Hover, Pressed };

// A 16 x 16 menu bar button: the glyph alone at rest, on a small box when lit.
void DrawBarButton(Canvas& canvas, const Rect& r, const glyphs::Glyph& glyph, BarLook look,
                   bool danger) {
  canvas.Fill(r, kPopupFace);
  const Rect box{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (look != BarLook::Normal) {
    Rgb fill = look == BarLook::Hover ? kFaceTop : kAccent;
    Rgb border = look == BarLook::Hover ? kFaceBorder : kAccent;
    // Close lights red instead: the fill and the border both take the close colours.
    if (danger) fill = border = look == BarLook::Hover ? kCloseHot : kClosePressed;
    DrawRoundedBox(canvas, box, 2, border, [&](int32_t) { return fill; });
  }
  canvas.Stamp(r.left + 4, r.top + 4, glyph, look == BarLook::Normal ? kGlyph : kGlyphHot);
}

}  // namespace

Canvas DrawMenuItems() {
  Canvas canvas(64, 53, kPopupFace);
  // The highlight band runs from y 22 to 44; the box is inset 2 on the sides and 1 above and
  // below.
  DrawRoundedBox(canvas, {2, 23, 62, 43}, 3, kAccentLight,
                 VerticalRamp(Lighter(kAccent, 10), kAccent, 20));
  canvas.HLine(8, 56, 48, kDivider);
  return canvas;
}

Canvas DrawPopup() {
  const CutCorners corners = PopupCorners();
  Canvas canvas(corners.width, corners.height, kPopupFace);
  for (int32_t y = 0; y < corners.height; ++y) {
    for (int32_t x = 0; x < corners.width; ++x) {
      // Cut pixels get the outline colour, which the mask removes anyway. Pixels at depth 3 or
      // more keep the face colour the canvas was filled with.
      if (corners.IsCut(x, y)) {
        canvas.Set(x, y, kOutline);
        continue;
      }
      const int32_t depth = corners.DepthInside(x, y);
      if (depth == 1) canvas.Set(x, y, kOutline);
      if (depth == 2) canvas.Set(x, y, kPopupRing);
    }
  }
  return canvas;
}

Canvas DrawPopupMask() {
  return PopupCorners().Mask();
}

Canvas DrawHint() {
  Canvas canvas(32, 24, kPopupFace);
  canvas.Outline(canvas.bounds(), kPopupRing);
  return canvas;
}

Canvas DrawMenuBar() {
  Canvas canvas(120, 108, kPopupFace);
  // The bar ends in a dark line above whatever the window shows under it.
  canvas.HLine(0, 60, 21, kOutline);
  for (int32_t i = 0; i < 3; ++i) {
    const Rect item{i * 40, 22, i * 40 + 40, 44};
    canvas.HLine(item.left, item.right, 43, kOutline);
    // The box stops 3 rows above the item's bottom, which keeps it clear of the line at y 43. Item
    // 0 stays plain, item 1 is the hover look and item 2 the pressed look.
    const Rect box{item.left + 2, item.top + 2, item.right - 2, item.bottom - 3};
    if (i == 1) {
      DrawRoundedBox(canvas, box, 3, kFaceBorder,
                     VerticalRamp(kFaceTop, kFaceBottom, box.height()));
    } else if (i == 2) {
      DrawRoundedBox(canvas, box, 3, kAccentLight,
                     VerticalRamp(Lighter(kAccent, 10), kAccent, box.height()));
    }
  }
  const auto row = [&](int32_t top, const glyphs::Glyph& glyph, const glyphs::Glyph* restore,
                       bool danger) {
    const BarLook looks[] = {BarLook::Normal, BarLook::Hover, BarLook::Pressed};
    for (int32_t i = 0; i < 3; ++i) {
      DrawBarButton(canvas, {i * 16, top, i * 16 + 16, top + 16}, glyph, looks[i], danger);
      // Restore looks sit at x 48, 64 and 80. The rows at y 44 to 92 are 16 high each, so they end
      // at 108, the canvas height.
      if (restore != nullptr) {
        DrawBarButton(canvas, {48 + i * 16, top, 64 + i * 16, top + 16}, *restore, looks[i],
                      danger);
      }
    }
  };
  row(44, glyphs::kCloseSmall, nullptr, true);
  row(60, glyphs::kMaximizeSmall, &glyphs::kRestoreSmall, false);
  row(76, glyphs::kMinimizeSmall, &glyphs::kRestoreSmall, false);
  row(92, glyphs::kMenuSmall, nullptr, false);
  return canvas;
}

}  // namespace plumo::skinart
