/*
 * Draws the default looks' bevels, arrows and tiled backgrounds from solid fills and rectangle
 * copies onto a bitmap.
 */
#include "skin/controls/control_draw.h"

namespace plumo {

void Frame3D(Bitmap& bitmap, Rect& rect, Color top, Color bottom) {
  const int32_t right = rect.right - 1;
  const int32_t last = rect.bottom - 1;
  bitmap.Fill({rect.left, rect.top, right, rect.top + 1}, top);
  bitmap.Fill({rect.left, rect.top, rect.left + 1, last}, top);
  // The right column runs down from the top row, so the top-right pixel takes `bottom`; for rect
  // 0,0,4,4 the right column is x 3, rows 0 to 3.
  bitmap.Fill({right, rect.top, right + 1, last + 1}, bottom);
  bitmap.Fill({rect.left, last, right + 1, last + 1}, bottom);
  rect = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
}

void DrawArrow(Bitmap& bitmap, const Rect& area, bool down, Color color) {
  const int32_t cx = area.left + area.width() / 2;
  const int32_t top = area.top + area.height() / 2 - 1;
  for (int32_t row = 0; row < 3; ++row) {
    // Row widths are 5, 3, 1 pointing down and 1, 3, 5 pointing up.
    const int32_t half = down ? 2 - row : row;
    bitmap.Fill({cx - half, top + row, cx + half + 1, top + row + 1}, color);
  }
}

void TileOver(Bitmap& bitmap, const Bitmap& source, const Rect& area) {
  const int32_t tile_width = area.width();
  const int32_t tile_height = area.height();
  if (tile_width < 1 || tile_height < 1) return;
  for (int32_t x = 0; x < bitmap.width(); x += tile_width) {
    for (int32_t y = 0; y < bitmap.height(); y += tile_height) {
      CopyRect(bitmap, Point{x, y}, source, area);
    }
  }
}

}  // namespace plumo
