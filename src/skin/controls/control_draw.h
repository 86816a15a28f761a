#pragma once

#include <cstdint>

#include "base/bitmap.h"
#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"

namespace plumo {

// The small drawings of the default (unskinned) looks, in resolved colours.

// A one-pixel bevel along the inside of `rect`: `top` on the top row and the left column,
// `bottom` on the bottom row and the right column, which takes the bottom-left corner. The
// rectangle shrinks by one pixel on every side, ready for the next frame inside it.
void Frame3D(Bitmap& bitmap, Rect& rect, Color top, Color bottom);

// A small triangle centred in `area`, its point up or down.
void DrawArrow(Bitmap& bitmap, const Rect& area, bool down, Color color);

// Lays whole tiles of `area` of `source` over the bitmap from its top-left corner, columns
// before rows; the last column and row are cut at the bitmap's edge.
void TileOver(Bitmap& bitmap, const Bitmap& source, const Rect& area);

}  // namespace plumo
