/*
 * Pen strokes drawn straight into a core bitmap. Lines use integer error stepping; outlines, bevel
 * rings and the check mark are built from rectangle fills.
 */
#include "skin/paint/raster.h"

#include <cstdlib>

namespace plumo {

void DrawLine(Bitmap& bitmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color color) {
  // The differences are taken in 64 bits so extreme int32_t ends cannot overflow, and dy is kept
  // negative so one error term steers both axes.
  const int64_t dx = std::abs(int64_t{x1} - x0);
  const int64_t dy = -std::abs(int64_t{y1} - y0);
  const int64_t sx = x0 < x1 ? 1 : -1;
  const int64_t sy = y0 < y1 ? 1 : -1;
  int64_t x = x0;
  int64_t y = y0;
  int64_t error = dx + dy;
  // The loop stops on reaching the end point before plotting it, so (0,0) to (3,1) sets (0,0),
  // (1,0) and (2,1), and a zero-length line sets nothing.
  while (x != x1 || y != y1) {
    bitmap.set_pixel(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void DrawOutline(Bitmap& bitmap, const Rect& rect, Color color) {
  if (rect.is_empty()) return;
  const int32_t r = rect.right - 1;
  const int32_t b = rect.bottom - 1;
  bitmap.Fill({rect.left, rect.top, rect.right, rect.top + 1}, color);
  bitmap.Fill({rect.left, b, rect.right, rect.bottom}, color);
  bitmap.Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  bitmap.Fill({r, rect.top, rect.right, rect.bottom}, color);
}

void DrawCheckMark(Bitmap& bitmap, Point at, Color color) {
  // kTop[i] is the top row of column i's three-pixel stroke. It falls to row 4 at column 2 and
  // rises to row 0 at column 6, so the mark covers rows 0..6.
  static constexpr int32_t kTop[7] = {2, 3, 4, 3, 2, 1, 0};
  for (int32_t i = 0; i < 7; ++i) {
    bitmap.Fill({at.x + i, at.y + kTop[i], at.x + i + 1, at.y + kTop[i] + 3}, color);
  }
}

void DrawBevelRing(Bitmap& bitmap, const Rect& rect, Color top_left, Color bottom_right) {
  if (rect.is_empty()) return;
  // Top and left stop one short of the far edges, so the bottom and right strokes, painted after,
  // take the bottom-left and top-right corners.
  bitmap.Fill({rect.left, rect.top, rect.right - 1, rect.top + 1}, top_left);
  bitmap.Fill({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, top_left);
  bitmap.Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottom_right);
  bitmap.Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, bottom_right);
}

}  // namespace plumo
