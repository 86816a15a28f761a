#pragma once

#include <cstdint>
#include <string>

#include "base/bitmap.h"
#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"
#include "base/text.h"
#include "skin/controls/control_host.h"

namespace plumo {

// Where a button's glyph stands relative to its caption.
enum class TskButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

struct GlyphAndTextPlaces {
  Point glyph;
  Point text;
};

// The top-left corners of a glyph of glyph_width × glyph_height (0 × 0 for none) and of a
// caption of `text` size in `area`. A margin of -1 centres glyph and caption together; a
// margin of 0 or more keeps the glyph that far from the edge it stands at.
GlyphAndTextPlaces LayoutGlyphAndText(const Rect& area, int32_t glyph_width, int32_t glyph_height,
                                      TextExtent text, TskButtonLayout layout, int32_t margin,
                                      int32_t spacing);

// A button's glyph and caption, as its face shows them in one state.
struct GlyphAndText {
  std::string text;
  SkinFont font;
  Color color;
  // Glyph `glyph_number` (from 1) of a strip of `glyph_count`; no glyph for an empty strip.
  const Bitmap* strip = nullptr;
  int32_t glyph_number = 1;
  int32_t glyph_count = 1;
  TskButtonLayout layout = TskButtonLayout::blGlyphLeft;
  int32_t margin = -1;
  int32_t spacing = 1;
  // Pressed faces show their content one pixel right and down.
  bool pressed = false;
};

// Draws the caption and then the glyph of `what` in `area` of the surface. The caption's box
// is two pixels wider than its text and the text is centred in it.
void DrawGlyphAndText(Bitmap& surface, const Rect& area, const GlyphAndText& what,
                      const ControlCanvas& canvas);

}  // namespace plumo
