#pragma once

#include <cstdint>

#include "base/bitmap.h"
#include "base/rect.h"
#include "skin/paint/anchors.h"

namespace plumo {

// The composition routines turn one rectangle S of a skin picture, drawn at its design size
// W0 × H0, into an image of another size W × H. The fixed heads and tails named by the
// anchors are copied as they are; the middles between them are tiled (or stretched), and the
// client rectangle is repeated over the target client rectangle. Every routine is pure: it
// keeps nothing between calls and writes only the bitmaps it is given. Pieces, strips and
// bars that a broken skin would make longer than 32767 pixels a side are left out.

// The whole element as one W × H image. The middles are drawn first, then the eight fixed
// pieces over them, then (with `draw_client`) the client tiles; nothing is drawn past the
// resize when S has no middle (RB.X = LT.X or RB.Y = LT.Y) or the picture is empty.
void ComposeFramedImage(const SkinAnchors& anchors, const TargetAnchors& target_anchors,
                        Bitmap& target, const Bitmap& source, const Rect& S, int32_t W, int32_t H,
                        bool draw_client, StretchFlags stretch);

// As ComposeFramedImage with every band tiled: the faces of the skinned controls.
void ComposeFramedImageTiled(const SkinAnchors& anchors, const TargetAnchors& target_anchors,
                             Bitmap& target, const Bitmap& source, const Rect& S, int32_t W,
                             int32_t H, bool draw_client);

// The window frame as four separate pieces, placed by the caller at: top (0, 0), left
// (0, top height), right (W − right width, top height), bottom (0, H − bottom height).
// A piece whose band has no middle or no room stays 0 × 0.
struct BorderPieces {
  Bitmap left;
  Bitmap top;
  Bitmap right;
  Bitmap bottom;
};
BorderPieces ComposeBorderPieces(const SkinAnchors& anchors, const TargetAnchors& target_anchors,
                                 const Bitmap& source, const Rect& S, int32_t W, int32_t H,
                                 StretchFlags stretch);
// The same into pieces kept from an earlier paint, for a frame that paints again and again:
// their memory is reused, nothing is cleared that the copies write anyway, and the pixels
// come out exactly as in fresh pieces.
void ComposeBorderPieces(const SkinAnchors& anchors, const TargetAnchors& target_anchors,
                         const Bitmap& source, const Rect& S, int32_t W, int32_t H,
                         StretchFlags stretch, BorderPieces& pieces);

// Covers `area` of the target with copies of `tile_rect` of the source laid edge to edge from
// the area's top-left corner, the last column and row cut at the area's far edges: a client
// background. Only the part of the area inside the target is written; tile pixels outside the
// source are black. An empty tile rectangle draws nothing.
void TileImage(Bitmap& target, const Rect& area, const Bitmap& source, const Rect& tile_rect);

// A one-row three-slice: the target becomes W × (source_rect height), with the first `head`
// and last `tail` columns of source_rect at both ends and the rest tiled between them.
void ComposeHorizontalBar(int32_t head, int32_t tail, Bitmap& target, const Bitmap& source,
                          const Rect& source_rect, int32_t W);

// The same turned by a quarter: (source_rect width) × H, head rows on top, tail rows below.
void ComposeVerticalBar(int32_t head, int32_t tail, Bitmap& target, const Bitmap& source,
                        const Rect& source_rect, int32_t H);

// Draws glyph `number` (counting from 1) of a strip of `count` equally wide glyphs at (x, y),
// leaving out the colour of the glyph's bottom-left pixel. An empty strip or a count below 1
// draws nothing.
void DrawStripGlyph(Bitmap& target, int32_t x, int32_t y, int32_t number, int32_t count,
                    const Bitmap& strip);

}  // namespace plumo
