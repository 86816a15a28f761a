#pragma once

#include <cstdint>

#include "base/bitmap.h"
#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"

namespace plumo {

// The few pen strokes the unskinned looks are made of, drawn as the platform's pen draws
// them, so a frame or control without a skin looks the same whoever paints it.

// A one-pixel line from (x0, y0) towards (x1, y1), ending before the end point. Points
// outside the bitmap are skipped.
void DrawLine(Bitmap& bitmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color color);

// The one-pixel outline of a rectangle, inside its right and bottom edges.
void DrawOutline(Bitmap& bitmap, const Rect& rect, Color color);

// The platform's 7 x 7 check mark with its top-left corner at `at`: a stroke three pixels high,
// down two columns and up four.
void DrawCheckMark(Bitmap& bitmap, Point at, Color color);

// A raised or sunken one-pixel ring: top and left in `top_left`, bottom and right in
// `bottom_right` (the bottom-left and top-right corners belong to the bottom and right).
void DrawBevelRing(Bitmap& bitmap, const Rect& rect, Color top_left, Color bottom_right);

}  // namespace plumo
