/*
 * Places a button's glyph and caption inside a rectangle and paints them. LayoutGlyphAndText
 * computes both top-left corners. DrawGlyphAndText measures the glyph strip and the text, and
 * shifts both for a pressed look. It then draws the text before the glyph, so the glyph lies on
 * top where they meet.
 */
#include "skin/controls/glyph_layout.h"

#include "skin/paint/compose.h"

namespace plumo {

GlyphAndTextPlaces LayoutGlyphAndText(const Rect& r, int32_t gw, int32_t gh, TextExtent text,
                                      TskButtonLayout layout, int32_t margin, int32_t spacing) {
  const int32_t tw = text.width;
  const int32_t th = text.height;
  const int32_t cx = r.left + r.width() / 2;
  const int32_t cy = r.top + r.height() / 2;
  GlyphAndTextPlaces p;
  // A margin of -1 centres glyph, spacing and text as one block. For example, r.left 0, width 100,
  // gw 16, tw 40 and spacing 4 give h 30, glyph x 20 and text x 40, ending at 80.
  if (margin == -1) {
    const int32_t h = (tw + gw + spacing) / 2;
    const int32_t v = (th + gh + spacing) / 2;
    switch (layout) {
      case TskButtonLayout::blGlyphLeft:
        return {{cx - h, cy - gh / 2}, {cx + h - tw, cy - th / 2}};
      case TskButtonLayout::blGlyphRight:
        return {{cx + h - gw, cy - gh / 2}, {cx - h, cy - th / 2}};
      case TskButtonLayout::blGlyphTop:
        return {{cx - gw / 2, cy - v}, {cx - tw / 2, cy + v - th}};
      case TskButtonLayout::blGlyphBottom:
        return {{cx - gw / 2, cy + v - gh}, {cx - tw / 2, cy - v}};
    }
    return p;
  }
  // Otherwise the margin is the gap between the glyph and the edge it sits against, and the text
  // sits one spacing beyond the glyph.
  switch (layout) {
    case TskButtonLayout::blGlyphLeft:
      p.glyph = {r.left + margin, cy - gh / 2};
      p.text = {p.glyph.x + gw + spacing, cy - th / 2};
      break;
    case TskButtonLayout::blGlyphRight:
      p.glyph = {r.right - gw - margin, cy - gh / 2};
      p.text = {p.glyph.x - spacing - tw, cy - th / 2};
      break;
    case TskButtonLayout::blGlyphTop:
      p.glyph = {cx - gw / 2, r.top + margin};
      p.text = {cx - tw / 2, p.glyph.y + gh + spacing};
      break;
    case TskButtonLayout::blGlyphBottom:
      p.glyph = {cx - gw / 2, r.bottom - gh - margin};
      p.text = {cx - tw / 2, p.glyph.y - spacing - th};
      break;
  }
  return p;
}

void DrawGlyphAndText(Bitmap& surface, const Rect& area, const GlyphAndText& what,
                      const ControlCanvas& canvas) {
  const bool has_glyph = what.strip != nullptr && !what.strip->is_empty() && what.glyph_count > 0;
  // The strip's width is split evenly across glyph_count. With no glyph both sizes are 0, so the
  // text alone is centred or placed.
  const int32_t gw = has_glyph ? what.strip->width() / what.glyph_count : 0;
  const int32_t gh = has_glyph ? what.strip->height() : 0;
  const TextExtent extent = canvas.Extent(what.font, what.text);
  GlyphAndTextPlaces p =
      LayoutGlyphAndText(area, gw, gh, extent, what.layout, what.margin, what.spacing);
  if (what.pressed) {
    p.glyph = {p.glyph.x + 1, p.glyph.y + 1};
    p.text = {p.text.x + 1, p.text.y + 1};
  }
  if (!what.text.empty()) {
    // The clip box is two pixels wider than the text, and the text starts one pixel in from its
    // left.
    const Rect box{p.text.x, p.text.y, p.text.x + extent.width + 2, p.text.y + extent.height};
    const TextRun run{what.text, what.font, what.color, {p.text.x + 1, p.text.y}, box};
    canvas.DrawTexts(surface, {&run, 1});
  }
  if (has_glyph) {
    DrawStripGlyph(surface, p.glyph.x, p.glyph.y, what.glyph_number, what.glyph_count, *what.strip);
  }
}

}  // namespace plumo
