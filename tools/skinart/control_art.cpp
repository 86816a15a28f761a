/*
 * Paints the two control sheets on fixed rectangles. Each Face maps through ColorsOf to a set of
 * colours. DrawFace hands DrawRoundedBox a row callback that gives a lit first row and then a
 * vertical ramp, and DrawFaceWithGlyph adds a centred glyph. DrawScrollBars builds each bar at
 * rest by copying buttons it drew earlier on the same canvas, so those copies must come after the
 * buttons.
 */
#include "skinart/control_art.h"

#include "skinart/glyphs.h"
#include "skinart/palette.h"

namespace plumo::skinart {
namespace {

using namespace palette;

// The three faces a button can show. The rest face is dark with a lit top edge; the hot
// and pressed faces are light because captions on them turn black.
enum class Face { Rest, Hot, Pressed, Disabled };

struct FaceColors {
  Rgb border;
  Rgb top;
  Rgb bottom;
  Rgb first_row;  // the row under the border: catches light, or lies in shadow when pressed
  Rgb glyph;
};

FaceColors ColorsOf(Face face) {
  switch (face) {
    case Face::Rest:
      return {kFaceBorder, kFaceTop, kFaceBottom, Lighter(kFaceTop, 16), kGlyph};
    case Face::Hot:
      return {kHotBorder, kHotTop, kHotBottom, kWhite, kBlack};
    case Face::Pressed:
      return {kDownBorder, kDownTop, kDownBottom, Mix(kDownTop, kBlack, 28), kBlack};
    case Face::Disabled:
      return {kDisabledBorder, kDisabledFace, kDisabledFace, kDisabledFace, kMenuTextDisabled};
  }
  // Reached only by a value outside the four faces; the default colours are all zero, which is
  // black.
  return {};
}

void DrawFace(Canvas& canvas, const Rect& box, int32_t radius, Face face) {
  const FaceColors c = ColorsOf(face);
  const int32_t rows = box.height() - 2;
  DrawRoundedBox(canvas, box, radius, c.border, [&](int32_t row) {
    // Rows count from box.top, so row 0 is the border row, which the inner coverage leaves out,
    // and row 1 is the first face row.
    if (row <= 1) return c.first_row;
    // Rows 2 to rows run over rows - 1 ramp steps, so the last face row gets bottom exactly. A
    // 26-high button has 24 rows, and row 24 is step 22 of 23.
    return Ramp(c.top, c.bottom, row - 2, rows - 1);
  });
}

void DrawFaceWithGlyph(Canvas& canvas, const Rect& box, int32_t radius, Face face,
                       const glyphs::Glyph& glyph, int32_t nudge_y = 0) {
  DrawFace(canvas, box, radius, face);
  // The width comes from the first row, so the glyph must have at least one row.
  const auto w = static_cast<int32_t>(glyph.front().size());
  const auto h = static_cast<int32_t>(glyph.size());
  // Integer halving centres the glyph, rounding left and up: a 7-wide glyph in a 16-wide box
  // starts 4 pixels in.
  canvas.Stamp(box.left + (box.width() - w) / 2, box.top + (box.height() - h) / 2 + nudge_y, glyph,
               ColorsOf(face).glyph);
}

constexpr Face kStates[] = {Face::Rest, Face::Hot, Face::Pressed};

void DrawEdit(Canvas& canvas) {
  DrawRoundedBox(canvas, {0, 0, 60, 22}, 2, kFieldBorder, [](int32_t) { return kField; });
  DrawRoundedBox(canvas, {60, 0, 120, 22}, 2, kAccent, [](int32_t) { return kField; });
  // The edit's own button sits inside the field, so the field shows around it.
  canvas.Fill({120, 2, 184, 20}, kField);
  const Face faces[] = {Face::Rest, Face::Hot, Face::Pressed, Face::Disabled};
  for (int32_t i = 0; i < 4; ++i) {
    // Four 16 x 18 buttons from x 120 (rest, hot, pressed, disabled) fill exactly the 64-wide
    // field strip laid above.
    DrawFaceWithGlyph(canvas, {120 + i * 16, 2, 136 + i * 16, 20}, 2, faces[i], glyphs::kArrowDown);
  }
}

void DrawCheckBoxes(Canvas& canvas, int32_t top, bool radio) {
  // A radius of 6 on a 13-pixel box makes the radio box round.
  const int32_t radius = radio ? 6 : 2;
  struct Box {
    bool checked;
    Rgb border;
    Rgb face;
    Rgb mark;
  };
  const Box boxes[] = {
      {true, kAccentLight, kAccent, kWhite},
      {false, kFieldBorder, kField, kWhite},
      {true, kAccentLight, Lighter(kAccent, 22), kWhite},
      {false, kAccentLight, kField, kWhite},
      {true, kDisabledBorder, kDisabledFace, kMenuTextDisabled},
      {false, kDisabledBorder, kDisabledFace, kMenuTextDisabled},
  };
  for (int32_t i = 0; i < 6; ++i) {
    const Box& b = boxes[i];
    const Rect r{i * 13, top, i * 13 + 13, top + 13};
    DrawRoundedBox(canvas, r, radius, b.border, [&](int32_t) { return b.face; });
    if (!b.checked) continue;
    if (radio) {
      // The 5 x 5 dot sits 4 pixels in from each side, centred in the 13-pixel box: 4 + 5 + 4.
      const Rect dot{r.left + 4, r.top + 4, r.left + 9, r.top + 9};
      for (int32_t y = dot.top; y < dot.bottom; ++y) {
        for (int32_t x = dot.left; x < dot.right; ++x)
          canvas.Blend(x, y, b.mark, RoundedCoverage(dot, 2, x, y));
      }
    } else {
      canvas.Stamp(r.left + 2, r.top + 3, glyphs::kCheck, b.mark);
    }
  }
}

// A scroll bar's track: the field colour between two darker edges, the same in every row
// (or column) so it repeats to any length.
Rgb TrackAcross(int32_t i, int32_t size) {
  return i == 0 || i == size - 1 ? kBorderInner : kField;
}

void DrawThumb(Canvas& canvas, const Rect& r, Face face, bool vertical) {
  for (int32_t y = r.top; y < r.bottom; ++y) {
    for (int32_t x = r.left; x < r.right; ++x) {
      // The whole cell first gets the track pattern, across columns for a vertical bar and across
      // rows for a horizontal one, so the thumb sits on the track.
      canvas.Set(
          x, y, vertical ? TrackAcross(x - r.left, r.width()) : TrackAcross(y - r.top, r.height()));
    }
  }
  // The box is inset 2 pixels across the bar's direction only, so the thumb is narrower than the
  // track but runs its full length.
  const Rect box = vertical ? Rect{r.left + 2, r.top, r.right - 2, r.bottom}
                            : Rect{r.left, r.top + 2, r.right, r.bottom - 2};
  // Any face other than Rest and Hot takes the accent colours.
  const Rgb fill = face == Face::Rest ? kFaceTop : face == Face::Hot ? kHotBottom : kAccent;
  const Rgb border = face == Face::Rest  ? kFaceBorder
                     : face == Face::Hot ? kHotBorder
                                         : kAccentLight;
  DrawRoundedBox(canvas, box, 3, border, [&](int32_t) { return fill; });
}

void DrawGrip(Canvas& canvas, int32_t left, int32_t top, Face face, bool vertical) {
  // The grip is copied onto the thumb's middle, so its cell carries the thumb's face colour.
  const Rgb fill = face == Face::Rest ? kFaceTop : face == Face::Hot ? kHotBottom : kAccent;
  const Rgb ink = face == Face::Rest ? kGlyph : face == Face::Hot ? kBlack : kWhite;
  canvas.Fill({left, top, left + 8, top + 8}, fill);
  if (vertical) {
    canvas.Stamp(left + 1, top + 2, glyphs::kGripAcross, ink);
  } else {
    canvas.Stamp(left + 2, top + 1, glyphs::kGripAlong, ink);
  }
}

void DrawScrollBars(Canvas& canvas) {
  // Vertical: buttons, thumbs and grips, then the bar at rest assembled from them.
  for (int32_t i = 0; i < 3; ++i) {
    DrawFaceWithGlyph(canvas, {16 + i * 16, 80, 32 + i * 16, 96}, 2, kStates[i], glyphs::kArrowUp);
    DrawFaceWithGlyph(canvas, {16 + i * 16, 96, 32 + i * 16, 112}, 2, kStates[i],
                      glyphs::kArrowDown);
    DrawThumb(canvas, {16 + i * 16, 114, 32 + i * 16, 144}, kStates[i], true);
    // Grips for vertical thumbs go at y 80 and those for horizontal thumbs at y 88, at x 64, 72
    // and 80.
    DrawGrip(canvas, 64 + i * 8, 80, kStates[i], true);
    DrawGrip(canvas, 64 + i * 8, 88, kStates[i], false);
  }
  // The track runs from y 96 to 164. The rest up button copied to (0, 80) and the rest down button
  // copied to (0, 164) close the bar from 80 to 180.
  for (int32_t y = 96; y < 164; ++y) {
    for (int32_t x = 0; x < 16; ++x)
      canvas.Set(x, y, TrackAcross(x, 16));
  }
  canvas.Copy(canvas, {16, 80, 32, 96}, 0, 80);
  canvas.Copy(canvas, {16, 96, 32, 112}, 0, 164);

  // Horizontal.
  for (int32_t i = 0; i < 3; ++i) {
    DrawFaceWithGlyph(canvas, {96 + i * 16, 98, 112 + i * 16, 114}, 2, kStates[i],
                      glyphs::kArrowLeft);
    DrawFaceWithGlyph(canvas, {144 + i * 16, 98, 160 + i * 16, 114}, 2, kStates[i],
                      glyphs::kArrowRight);
    DrawThumb(canvas, {96 + i * 30, 116, 126 + i * 30, 132}, kStates[i], false);
  }
  // This track's pattern runs down its rows, so its dark edges lie along the top and bottom. The
  // rest left and right buttons copied to x 96 and 180 close the bar from 96 to 196.
  for (int32_t y = 80; y < 96; ++y) {
    for (int32_t x = 112; x < 180; ++x)
      canvas.Set(x, y, TrackAcross(y - 80, 16));
  }
  canvas.Copy(canvas, {96, 98, 112, 114}, 96, 80);
  canvas.Copy(canvas, {144, 98, 160, 114}, 180, 80);
}

void DrawGauge(Canvas& canvas) {
  DrawRoundedBox(canvas, {0, 186, 100, 200}, 3, kWellShadow, [](int32_t) { return kWell; });
  // The progress box lies past the well's right edge at x 100, so its own ground is laid first for
  // its rounded corners to blend into.
  canvas.Fill({100, 188, 120, 198}, kWell);
  DrawRoundedBox(canvas, {100, 188, 120, 198}, 2, kAccent, [](int32_t row) {
    // The box is 10 high, so face rows 2 to 8 cover steps 0 to 6 of 7.
    return row <= 1 ? kAccentLight : Ramp(Lighter(kAccent, 12), kAccent, row - 2, 7);
  });
}

void DrawTrackBar(Canvas& canvas) {
  DrawRoundedBox(canvas, {0, 211, 100, 216}, 2, kWellShadow, [](int32_t) { return kWell; });
  const Face faces[] = {Face::Rest, Face::Hot};
  for (int32_t i = 0; i < 2; ++i)
    DrawFace(canvas, {100 + i * 12, 206, 112 + i * 12, 220}, 5, faces[i]);
}

void DrawPanel(Canvas& canvas) {
  const Rect panel{3, 404, 120, 488};
  canvas.Fill(panel, kWell);
  canvas.HLine(panel.left, panel.right, panel.top, kWellShadow);
  canvas.VLine(panel.left, panel.top, panel.bottom, kWellShadow);
  // Shadow on the top and left with light on the bottom and right makes the frame look sunken. The
  // light lines start one pixel in so the shadow keeps the corner at the far end of each shadow
  // line.
  canvas.HLine(panel.left + 1, panel.right, panel.bottom - 1, kWellLight);
  canvas.VLine(panel.right - 1, panel.top + 1, panel.bottom, kWellLight);
  // The two corners where shadow meets light take the halfway colour.
  const Rgb between = Mix(kWellShadow, kWellLight, 128);
  canvas.Set(panel.right - 1, panel.top, between);
  canvas.Set(panel.left, panel.bottom - 1, between);
}

}  // namespace

Canvas DrawWindowControls() {
  // Everything is drawn over the client colour, which rounded corners blend into wherever no
  // ground is laid first.
  Canvas canvas(200, 492, kClient);
  DrawEdit(canvas);
  canvas.Fill({0, 26, 90, 46}, kClient);
  DrawCheckBoxes(canvas, 48, false);
  DrawCheckBoxes(canvas, 63, true);
  DrawScrollBars(canvas);
  DrawGauge(canvas);
  DrawTrackBar(canvas);
  DrawPanel(canvas);
  return canvas;
}

Canvas DrawButtons() {
  Canvas canvas(136, 60, kClient);
  const Face faces[] = {Face::Rest, Face::Hot, Face::Pressed, Face::Disabled};
  // Four 25 x 26 faces with radius 4, rest, hot, pressed and disabled, from x 0.
  for (int32_t i = 0; i < 4; ++i)
    DrawFace(canvas, {i * 25, 0, i * 25 + 25, 26}, 4, faces[i]);
  for (int32_t i = 0; i < 3; ++i) {
    DrawFaceWithGlyph(canvas, {3 + i * 16, 31, 19 + i * 16, 44}, 2, kStates[i], glyphs::kArrowUp);
    DrawFaceWithGlyph(canvas, {3 + i * 16, 44, 19 + i * 16, 57}, 2, kStates[i], glyphs::kArrowDown);
    DrawFace(canvas, {55 + i * 25, 31, 80 + i * 25, 57}, 3, kStates[i]);
  }
  return canvas;
}

}  // namespace plumo::skinart
