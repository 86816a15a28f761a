/*
 * Draws the caption button glyphs of a frame without a skin as a few lines, outlines and fills,
 * each offset from one origin. The glyph coordinates span at most about 11 by 10 pixels.
 */
#include "skin/frame/default_buttons.h"

#include "skin/paint/raster.h"

namespace plumo {

void DrawDefaultGlyph(Bitmap& face, SkinCommand command, bool state_in_force, int32_t x, int32_t y,
                      Color color) {
  const auto line = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    DrawLine(face, x + x0, y + y0, x + x1, y + y1, color);
  };
  const auto outline = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
    DrawOutline(face, {x + l, y + t, x + r, y + b}, color);
  };
  // Two overlapping windows: the restore glyph of maximize and of minimize.
  const auto restore = [&] {
    // Each window is an outline with a two-pixel band along its top; the back window (2..10 by
    // 0..6) sits up and to the right of the front one (0..7 by 4..10).
    outline(2, 0, 10, 6);
    outline(2, 0, 10, 2);
    outline(0, 4, 7, 10);
    outline(0, 4, 7, 6);
  };
  switch (command) {
    case SkinCommand::cmclose:
      // Each diagonal is paired with one shifted a pixel sideways, so both strokes of the cross
      // are two pixels wide.
      line(1, 1, 9, 9);
      line(9, 1, 1, 9);
      line(2, 1, 10, 9);
      line(8, 1, 0, 9);
      return;
    case SkinCommand::cmmaximize:
      if (state_in_force) return restore();
      outline(0, 0, 11, 10);
      outline(0, 0, 11, 2);
      return;
    case SkinCommand::cmminimize:
      if (state_in_force) return restore();
      line(1, 8, 9, 8);
      line(1, 9, 9, 9);
      return;
    case SkinCommand::cmsysmenu:
      outline(1, 3, 9, 6);
      return;
    case SkinCommand::cmrollup:
      // Five rows, from row 6 up to row 2. Not in force, row 6 spans 1..9 and row 2 is the single
      // pixel 5, a triangle pointing up. In force, row 6 is the single pixel 5 and row 2 spans
      // 1..9, pointing down.
      for (int32_t i = 0; i <= 4; ++i) {
        if (state_in_force) {
          line(5 - i, 6 - i, 5 + i, 6 - i);
        } else {
          line(1 + i, 6 - i, 9 - i, 6 - i);
        }
      }
      return;
    case SkinCommand::cmminimizetotray:
      face.Fill({x + 2, y + 2, x + 7, y + 7}, color);
      return;
    case SkinCommand::cmdefault:
      return;
  }
}

}  // namespace plumo
