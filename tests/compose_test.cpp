#include "skin/paint/compose.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/pictures.h"

namespace plumo {
namespace {

using test::CoordinatePicture;
using test::SourceOf;

// A 20 × 15 element at (3, 2) of a coordinate picture, with heads and tails of different sizes
// on every band so a piece taken from the wrong place shows.
const Rect kS{3, 2, 23, 17};
const SkinAnchors kAnchors{{6, 5}, {14, 4}, {5, 11}, {15, 10}, {3, 2, 17, 13}};

// Where a target pixel should come from, given in element coordinates.
Point Element(int32_t x, int32_t y) {
  return {kS.left + x, kS.top + y};
}

struct Framed {
  Bitmap picture = CoordinatePicture(40, 30);
  Bitmap target;

  TargetAnchors Compose(int32_t W, int32_t H, bool client, StretchFlags stretch = {}) {
    const TargetAnchors t = DeriveTargetAnchors(kAnchors, 20, 15, W, H);
    ComposeFramedImage(kAnchors, t, target, picture, kS, W, H, client, stretch);
    return t;
  }
};

Bitmap ElementAtDesignSize() {
  const Bitmap picture = CoordinatePicture(40, 30);
  Bitmap element(20, 15);
  CopyRect(element, Point{0, 0}, picture, kS);
  return element;
}

// The four border pieces put together the way the frame places them.
Bitmap Assemble(const BorderPieces& p, int32_t W, int32_t H) {
  Bitmap frame(W, H);
  const auto put = [&frame](const Bitmap& piece, int32_t x, int32_t y) {
    CopyRect(frame, Point{x, y}, piece, piece.rect());
  };
  put(p.top, 0, 0);
  put(p.left, 0, p.top.height());
  put(p.right, W - p.right.width(), p.top.height());
  put(p.bottom, 0, H - p.bottom.height());
  return frame;
}

std::vector<int32_t> RowSources(const Bitmap& bitmap, int32_t y) {
  std::vector<int32_t> columns;
  for (int32_t x = 0; x < bitmap.width(); ++x)
    columns.push_back(SourceOf(bitmap, x, y).x);
  return columns;
}

TEST(ComposeFramedImage, DesignSizeReproducesTheElement) {
  const Bitmap element = ElementAtDesignSize();
  for (const bool stretch : {false, true}) {
    Framed f;
    f.Compose(20, 15, true, {stretch, stretch, stretch, stretch});
    EXPECT_EQ(f.target, element) << "stretch " << stretch;
  }
  Bitmap tiled;
  ComposeFramedImageTiled(kAnchors, DeriveTargetAnchors(kAnchors, 20, 15, 20, 15), tiled,
                          CoordinatePicture(40, 30), kS, 20, 15, true);
  EXPECT_EQ(tiled, element);
}

TEST(ComposeFramedImage, MiddlesTileFromTheTargetAnchorAndHeadsStayPut) {
  Framed f;
  const TargetAnchors t = f.Compose(37, 15, false);     // top middle 8 wide over 6..31
  EXPECT_EQ(SourceOf(f.target, 5, 0), Element(5, 0));   // head
  EXPECT_EQ(SourceOf(f.target, 6, 0), Element(6, 0));   // first tile starts at NLT.X
  EXPECT_EQ(SourceOf(f.target, 14, 0), Element(6, 0));  // second tile
  EXPECT_EQ(SourceOf(f.target, 30, 1), Element(6 + 24 % 8, 1));
  EXPECT_EQ(t.NRT.x, 31);
  EXPECT_EQ(SourceOf(f.target, 31, 0), Element(14, 0));  // tail
  EXPECT_EQ(SourceOf(f.target, 36, 1), Element(19, 1));
}

TEST(ComposeFramedImage, SpanOnePastAMultipleEndsWithAOnePixelTile) {
  Framed f;
  f.Compose(20 + 16, 15, false);  // top span 24 = 3 whole tiles of 8, then the tail
  EXPECT_EQ(SourceOf(f.target, 29, 0), Element(13, 0));
  EXPECT_EQ(SourceOf(f.target, 30, 0), Element(14, 0));
  f.Compose(20 + 17, 15, false);  // one more column: a one-pixel tile from the middle's start
  EXPECT_EQ(SourceOf(f.target, 30, 0), Element(6, 0));
  EXPECT_EQ(SourceOf(f.target, 31, 0), Element(14, 0));
}

TEST(ComposeFramedImage, NarrowTargetsLetTheLaterHeadWin) {
  Framed f;
  f.Compose(10, 15, false);  // top head 0..6 and top tail 4..10 overlap at 4 and 5
  EXPECT_EQ(SourceOf(f.target, 3, 0), Element(3, 0));
  EXPECT_EQ(SourceOf(f.target, 4, 0), Element(14, 0));
  EXPECT_EQ(SourceOf(f.target, 9, 0), Element(19, 0));
}

TEST(ComposeFramedImage, ClientTilesRepeatCAndAreCutAtTheTargetClient) {
  Framed f;
  const TargetAnchors t = f.Compose(45, 40, true);  // NC = 3,2,42,38; C is 14 × 11
  ASSERT_EQ(t.NC, (Rect{3, 2, 42, 38}));
  EXPECT_EQ(SourceOf(f.target, 3, 2), Element(3, 2));
  EXPECT_EQ(SourceOf(f.target, 3 + 14 + 1, 2 + 22 + 5), Element(4, 7));
  EXPECT_EQ(SourceOf(f.target, 41, 37), Element(3 + 10, 2 + 2));  // cut tile
  EXPECT_EQ(SourceOf(f.target, 42, 20).x, Element(17, 0).x);      // right band, not client

  Framed no_client;
  no_client.Compose(45, 40, false);
  EXPECT_EQ(no_client.target.pixel(20, 20), Color{});
}

TEST(ComposeFramedImage, StretchedMiddlesSampleAsThePlatformStretches) {
  Framed f;
  const TargetAnchors t = f.Compose(30, 15, false, {false, true, false, false});
  const int64_t span = t.NRT.x - t.NLT.x;
  for (int32_t i = 0; i < span; ++i) {
    EXPECT_EQ(SourceOf(f.target, t.NLT.x + i, 1),
              Element(6 + static_cast<int32_t>(StretchSourceColumn(i, 8, span)), 1))
        << i;
  }
}

TEST(ComposeFramedImage, StretchedMiddleOutsideThePictureComesOutBlack) {
  // The element's right part lies past the picture's edge; the stretched top middle is
  // black there (as from a black temporary bitmap), whatever the target held before.
  const Bitmap picture = CoordinatePicture(20, 15);
  const Rect S{10, 0, 30, 15};
  const TargetAnchors t = DeriveTargetAnchors(kAnchors, 20, 15, 30, 15);
  Bitmap target(30, 15);
  target.Fill(Color::from_rgb(200, 0, 0));
  ComposeFramedImage(kAnchors, t, target, picture, S, 30, 15, false, {false, true, false, false});
  EXPECT_EQ(SourceOf(target, 6, 0), (Point{16, 0}));
  EXPECT_EQ(target.pixel(t.NRT.x - 1, 0), Color{});
}

TEST(ComposeFramedImage, DegenerateElementsOnlyResizeTheTarget) {
  SkinAnchors no_middle = kAnchors;
  no_middle.RB.x = no_middle.LT.x;
  Bitmap target(3, 3);
  target.Fill(Color::from_rgb(9, 9, 9));
  ComposeFramedImage(no_middle, DeriveTargetAnchors(no_middle, 20, 15, 30, 20), target,
                     CoordinatePicture(40, 30), kS, 30, 20, true, {});
  EXPECT_EQ(target, Bitmap(30, 20));

  ComposeFramedImageTiled(kAnchors, DeriveTargetAnchors(kAnchors, 20, 15, 25, 20), target, Bitmap(),
                          kS, 25, 20, true);
  EXPECT_EQ(target, Bitmap(25, 20));
}

TEST(ComposeFramedImage, ZeroLengthMiddleOrClientDrawsNothingForThatBand) {
  SkinAnchors flat_top = kAnchors;
  flat_top.RT.x = flat_top.LT.x;  // top band without middle, while the guard passes
  flat_top.C.right = flat_top.C.left;
  Bitmap target;
  const TargetAnchors t = DeriveTargetAnchors(flat_top, 20, 15, 40, 20);
  ComposeFramedImage(flat_top, t, target, CoordinatePicture(40, 30), kS, 40, 20, true, {});
  EXPECT_EQ(target.pixel(10, 0), Color{});             // the gap between top head and tail
  EXPECT_EQ(SourceOf(target, 39, 0), Element(19, 0));  // the tail is still there
  EXPECT_EQ(SourceOf(target, 0, 19), Element(0, 14));  // and the other bands
}

TEST(ComposeBorderPieces, StretchedPiecesAtDesignSizeRebuildTheBorder) {
  // Tiled middles are phased from the piece's edge, so only stretched ones match wherever the
  // anchors lie; the phase has its own test below.
  const Bitmap element = ElementAtDesignSize();
  const BorderPieces pieces =
      ComposeBorderPieces(kAnchors, DeriveTargetAnchors(kAnchors, 20, 15, 20, 15),
                          CoordinatePicture(40, 30), kS, 20, 15, {true, true, true, true});
  EXPECT_EQ(pieces.top.width(), 20);
  EXPECT_EQ(pieces.top.height(), 2);
  EXPECT_EQ(pieces.left.height(), 11);
  const Bitmap frame = Assemble(pieces, 20, 15);
  for (int32_t y = 0; y < 15; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      if (Rect{3, 2, 17, 13}.contains({x, y})) continue;
      EXPECT_EQ(frame.pixel(x, y), element.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(ComposeBorderPieces, TiledMiddlesArePhasedFromThePieceEdge) {
  const BorderPieces pieces =
      ComposeBorderPieces(kAnchors, DeriveTargetAnchors(kAnchors, 20, 15, 40, 30),
                          CoordinatePicture(40, 30), kS, 40, 30, {});
  // Top: tiles of 8 start at x = 0, so column x of the middle shows 6 + x mod 8.
  EXPECT_EQ(SourceOf(pieces.top, 5, 0), Element(5, 0));  // head
  EXPECT_EQ(SourceOf(pieces.top, 6, 0), Element(6 + 6, 0));
  EXPECT_EQ(SourceOf(pieces.top, 17, 1), Element(6 + 17 % 8, 1));
  EXPECT_EQ(SourceOf(pieces.top, 34, 0), Element(14, 0));  // tail
  // Left: rows of 6 start at y = 0; the 3 head rows (C.top..LT.Y) cover the first ones.
  ASSERT_EQ(pieces.left.height(), 30 - 2 - 2);
  EXPECT_EQ(SourceOf(pieces.left, 0, 2), Element(0, 4));
  EXPECT_EQ(SourceOf(pieces.left, 0, 3), Element(0, 5 + 3));
  EXPECT_EQ(SourceOf(pieces.left, 2, 25), Element(2, 12));  // tail rows LB.Y..C.bottom
  EXPECT_EQ(SourceOf(pieces.left, 2, 23), Element(2, 5 + 23 % 6));
}

TEST(ComposeBorderPieces, PiecesWithoutRoomOrMiddleStayEmpty) {
  SkinAnchors no_left = kAnchors;
  no_left.C.left = 0;
  no_left.LB.y = no_left.LT.y - 1;  // crossed right band too
  no_left.RB.y = no_left.RT.y;
  const BorderPieces pieces =
      ComposeBorderPieces(no_left, DeriveTargetAnchors(no_left, 20, 15, 30, 20),
                          CoordinatePicture(40, 30), kS, 30, 20, {});
  EXPECT_TRUE(pieces.left.is_empty());
  EXPECT_TRUE(pieces.right.is_empty());
  EXPECT_FALSE(pieces.top.is_empty());
  EXPECT_EQ(pieces.bottom.height(), 2);
}

TEST(ComposeBorderPieces, KeptPiecesComeOutAsFreshOnes) {
  // A frame paints into the pieces of its last paint. Where the copies reach every pixel
  // nothing is cleared first; where they do not (an element reaching past its picture leaves
  // black), what the last paint left must not show.
  const Bitmap picture = CoordinatePicture(40, 30);
  const Rect past_the_picture{25, 20, 45, 35};
  const Color left_over = Color::from_rgb(255, 0, 255);
  for (const Rect& S : {kS, past_the_picture}) {
    for (const StretchFlags stretch : {StretchFlags{}, StretchFlags{true, true, true, true}}) {
      BorderPieces kept;
      for (const auto& [W, H] : {std::pair{40, 30}, std::pair{40, 30}, std::pair{9, 7}}) {
        SCOPED_TRACE(testing::Message() << S.left << " " << stretch.top << " " << W << "x" << H);
        for (Bitmap* piece : {&kept.top, &kept.left, &kept.right, &kept.bottom})
          piece->Fill(left_over);
        const TargetAnchors t = DeriveTargetAnchors(kAnchors, 20, 15, W, H);
        ComposeBorderPieces(kAnchors, t, picture, S, W, H, stretch, kept);
        const BorderPieces fresh = ComposeBorderPieces(kAnchors, t, picture, S, W, H, stretch);
        EXPECT_EQ(kept.top, fresh.top);
        EXPECT_EQ(kept.left, fresh.left);
        EXPECT_EQ(kept.right, fresh.right);
        EXPECT_EQ(kept.bottom, fresh.bottom);
      }
    }
  }
}

TEST(TileImage, LaysWholeTilesFromTheAreaCornerAndClipsToTarget) {
  const Bitmap picture = CoordinatePicture(40, 30);
  const Color untouched = Color::from_rgb(255, 0, 255);
  const Rect tiles[] = {{3, 2, 10, 7}, {5, 5, 6, 6}, {35, 25, 45, 33}, {0, 0, 40, 30}};
  const Rect areas[] = {{4, 3, 30, 20}, {-5, -4, 12, 9}, {10, 10, 60, 50}};
  for (const Rect& tile : tiles) {
    for (const Rect& area : areas) {
      Bitmap target(30, 25);
      target.Fill(untouched);
      TileImage(target, area, picture, tile);
      for (int32_t y = 0; y < target.height(); ++y) {
        for (int32_t x = 0; x < target.width(); ++x) {
          // Tile pixels past the picture are black.
          const Color expected = !area.contains({x, y})
                                     ? untouched
                                     : picture.pixel(tile.left + (x - area.left) % tile.width(),
                                                     tile.top + (y - area.top) % tile.height());
          ASSERT_EQ(target.pixel(x, y), expected)
              << x << "," << y << " of tile " << tile.left << " in area " << area.left;
        }
      }
    }
  }
}

TEST(ComposeHorizontalBar, TilesBetweenHeadAndTail) {
  const Bitmap source = CoordinatePicture(12, 1);
  Bitmap bar;
  ComposeHorizontalBar(2, 3, bar, source, source.rect(), 2 + 14 + 3);  // middle 7, twice
  EXPECT_EQ(RowSources(bar, 0),
            (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  ComposeHorizontalBar(2, 3, bar, source, source.rect(), 2 + 15 + 3);
  EXPECT_EQ(RowSources(bar, 0),
            (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 2, 3, 4, 5, 6, 7, 8, 2, 9, 10, 11}));
  ComposeHorizontalBar(3, 3, bar, source, source.rect(), 4);  // heads overlap: the tail wins
  EXPECT_EQ(RowSources(bar, 0), (std::vector<int32_t>{0, 9, 10, 11}));
  ComposeHorizontalBar(6, 6, bar, source, source.rect(), 14);  // no middle: one column repeats
  EXPECT_EQ(RowSources(bar, 0), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 6, 6, 7, 8, 9, 10, 11}));
}

TEST(ComposeVerticalBar, TilesBetweenHeadAndTailFromTheSourceRectangle) {
  const Bitmap source = CoordinatePicture(4, 12);
  Bitmap bar;
  ComposeVerticalBar(1, 2, bar, source, Rect{1, 2, 3, 10}, 12);  // middle rows 3..7
  ASSERT_EQ(bar.width(), 2);
  ASSERT_EQ(bar.height(), 12);
  std::vector<int32_t> rows;
  for (int32_t y = 0; y < 12; ++y)
    rows.push_back(SourceOf(bar, 1, y).y);
  EXPECT_EQ(rows, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 3, 4, 5, 6, 8, 9}));
  EXPECT_EQ(SourceOf(bar, 1, 0).x, 2);
}

TEST(DrawStripGlyph, DrawsTheNumberedGlyphWithoutItsBottomLeftColour) {
  // Three 2 × 2 glyphs; each one's own bottom-left colour is its background.
  const Bitmap strip = test::PictureFromRows({"a.b.c.", "xy#.z."});
  Bitmap target(4, 4);
  target.Fill(Color::from_rgb(1, 1, 1));
  DrawStripGlyph(target, 1, 1, 2, 3, strip);
  EXPECT_EQ(target.pixel(1, 1), Color::from_rgb('b', 40, 90));
  EXPECT_EQ(target.pixel(2, 1), Color::from_rgb(255, 255, 255));
  EXPECT_EQ(target.pixel(1, 2), Color::from_rgb(1, 1, 1));  // black key left out
  EXPECT_EQ(target.pixel(2, 2), Color::from_rgb(255, 255, 255));

  const Bitmap untouched = target;
  DrawStripGlyph(target, 0, 0, 4, 3, strip);  // no such glyph
  DrawStripGlyph(target, 0, 0, 1, 0, strip);  // no glyphs at all
  DrawStripGlyph(target, 0, 0, 1, 1, Bitmap());
  EXPECT_EQ(target, untouched);
}

}  // namespace
}  // namespace plumo
