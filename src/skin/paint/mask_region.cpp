/*
 * Turns a mask picture into a window region in which black pixels (all three bytes 0) lie inside.
 * ComposeMaskStrips cuts the mask into four border strips sized for the target, tiling each middle
 * between its anchors. UniteMaskStrips places those strips around the target inner rectangle and
 * scans them row by row into region bands. ComposeMaskRegion checks the target anchors and then
 * chains the two. ScanMaskRuns and RegionFromMask instead scan a whole mask, one rectangle per
 * black run, through a TskFBitmap snapshot; all sums are taken in 64 bits and saturated only when
 * handed on.
 */
#include "skin/paint/mask_region.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "skin/paint/geometry.h"

namespace plumo {
namespace {

using paint::Box;
using paint::ForEachTile;
using paint::Saturate;

// Each box is saturated on its own; the copy clips whatever lies outside either bitmap, so an
// out-of-range box only loses pixels.
void Put(Bitmap& target, const Box& to, const Bitmap& source, const Box& from) {
  CopyRect(target, to.rect(), source, from.rect());
}

// Calls `run(x0, x1)` for every run of black pixels x0..x1−1 in row y.
template <typename Pixels, typename Run>
void ForEachBlackRun(const Pixels& mask, int32_t y, Run run) {
  const int32_t width = mask.width();
  const uint8_t* p = mask.row(y);
  int32_t x = 0;
  while (x < width) {
    // A pixel counts as outside when any of its three bytes is nonzero.
    while (x < width && (p[0] | p[1] | p[2]) != 0) {
      ++x;
      p += 3;
    }
    // The row ended without another black pixel, so there is no run to report.
    if (x == width) break;
    const int32_t start = x;
    while (x < width && (p[0] | p[1] | p[2]) == 0) {
      ++x;
      p += 3;
    }
    // Example: pixels white, black, black, white give run(1, 3), with x1 exclusive.
    run(start, x);
  }
}

// Appends one rectangle per black run of row y, shifted by the offsets.
void CollectRowRuns(const TskFBitmap& mask, int32_t y, int64_t x_offset, int64_t y_offset,
                    std::vector<Rect>& runs) {
  // Each run is one pixel tall; the offset is added in 64 bits before saturating.
  const int32_t top = Saturate(y + y_offset);
  const int32_t bottom = Saturate(y + 1 + y_offset);
  ForEachBlackRun(mask, y, [&](int32_t x0, int32_t x1) {
    runs.push_back({Saturate(x0 + x_offset), top, Saturate(x1 + x_offset), bottom});
  });
}

// The list grows as needed: a mask with any number of runs still yields a region that covers
// exactly its black pixels.
void CollectRuns(const TskFBitmap& mask, int64_t x_offset, int64_t y_offset,
                 std::vector<Rect>& runs) {
  for (int32_t y = 0; y < mask.height(); ++y)
    CollectRowRuns(mask, y, x_offset, y_offset, runs);
}

}  // namespace

// The row pointers are taken only after pixels_ has taken over the picture, so they point into
// this object's own pixels.
TskFBitmap::TskFBitmap(Bitmap&& picture) : pixels_(std::move(picture)) {
  rows_.reserve(static_cast<size_t>(pixels_.height()));
  for (int32_t y = 0; y < pixels_.height(); ++y)
    rows_.push_back(pixels_.row(y));
}

MaskStrips ComposeMaskStrips(const SkinAnchors& a, const TargetAnchors& t, const Bitmap& mask,
                             int32_t W, int32_t /*H*/) {
  MaskStrips strips;
  const int64_t mw = mask.width();
  const int64_t mh = mask.height();
  // Side strips are exactly as tall as the target inner rectangle.
  const int64_t sh = int64_t{t.NC.bottom} - t.NC.top;
  const Box c{a.C.left, a.C.top, a.C.right, a.C.bottom};

  // The side strips repeat their middle rows from the strip's top, then lay the fixed rows
  // above and below the middle over the ends.
  const auto side = [&](Bitmap& strip, int64_t from_x, int64_t to_x, int64_t upper, int64_t lower) {
    const int64_t width = to_x - from_x;
    strip.Resize(Saturate(width), Saturate(sh));
    // Example: upper 10, lower 20, sh 35 lays tiles at 0, 10, 20 and 30, the last one 5 rows long.
    // With c.top 4, mask rows 4..10 then overwrite strip rows 0..6, and with c.bottom 25, rows
    // 20..25 overwrite 30..35. The fixed ends must come after the tiles to cover them.
    if (lower != upper) {
      ForEachTile(0, sh, lower - upper, sh, [&](int64_t at, int64_t length) {
        Put(strip, {0, at, width, at + length}, mask, {from_x, upper, to_x, upper + length});
      });
    }
    if (upper > c.top) Put(strip, {0, 0, width, upper - c.top}, mask, {from_x, c.top, to_x, upper});
    if (c.bottom > lower) {
      Put(strip, {0, sh - (c.bottom - lower), width, sh}, mask, {from_x, lower, to_x, c.bottom});
    }
  };
  // When the mask has no columns left of C, or the strip fails FitsPiece, the strip stays 0 × 0
  // and adds nothing to the region.
  if (c.left > 0 && sh > 0 && paint::FitsPiece(c.left, sh))
    side(strips.left, 0, c.left, a.LT.y, a.LB.y);
  if (mw - c.right > 0 && sh > 0 && paint::FitsPiece(mw - c.right, sh))
    side(strips.right, c.right, mw, a.RT.y, a.RB.y);

  // The top and bottom strips repeat their middle from the target anchor, not from 0.
  const auto across = [&](Bitmap& strip, int64_t from_y, int64_t to_y, int64_t head_end,
                          int64_t tail_start, int64_t start, int64_t end) {
    const int64_t height = to_y - from_y;
    // Top and bottom strips are W wide; their middle tiles start at the target anchor `start` and
    // are cut at `end`.
    strip.Resize(W, Saturate(height));
    if (tail_start != head_end) {
      // The limit W skips every tile that starts past the strip's right edge.
      ForEachTile(start, end, tail_start - head_end, W, [&](int64_t at, int64_t length) {
        Put(strip, {at, 0, at + length, height}, mask, {head_end, from_y, head_end + length, to_y});
      });
    }
    // The head and the tail are copied after the tiles, so they cover any tile that reaches into
    // the fixed ends.
    Put(strip, {0, 0, head_end, height}, mask, {0, from_y, head_end, to_y});
    // The tail runs from `end` to W and takes mask columns from tail_start on; the copy clips any
    // mismatch in width.
    Put(strip, {end, 0, W, height}, mask, {tail_start, from_y, mw, to_y});
  };
  if (W > 0 && c.top > 0 && paint::FitsPiece(W, c.top))
    across(strips.top, 0, c.top, a.LT.x, a.RT.x, t.NLT.x, t.NRT.x);
  if (W >= 1 && mh - c.bottom >= 1 && paint::FitsPiece(W, mh - c.bottom)) {
    across(strips.bottom, c.bottom, mh, a.LB.x, a.RB.x, t.NLB.x, t.NRB.x);
  }
  return strips;
}

std::vector<uint8_t> ScanMaskRuns(const Bitmap& mask, int32_t x_offset, int32_t y_offset) {
  // An empty mask yields no bytes, which RegionFromMask turns into an empty region.
  if (mask.is_empty()) return {};
  std::vector<Rect> runs;
  {
    // The braces end the snapshot before encoding, so the copied pixels are released before the
    // output is built.
    const TskFBitmap snapshot(mask);
    CollectRuns(snapshot, x_offset, y_offset, runs);
  }
  // The bounds are the mask's area moved by the offsets, summed in 64 bits.
  const Box bounds{x_offset, y_offset, int64_t{x_offset} + mask.width(),
                   int64_t{y_offset} + mask.height()};
  return EncodeRegionData(runs, bounds.rect());
}

Region RegionFromMask(const Bitmap& mask) {
  const std::vector<uint8_t> data = ScanMaskRuns(mask, 0, 0);
  if (data.empty()) return {};
  // Region data that FromData rejects gives an empty region instead of a failure.
  return Region::FromData(data).value_or(Region{});
}

Region UniteMaskStrips(const MaskStrips& strips, const Rect& inner) {
  // Built row by row: every strip row becomes one band, and the rows that only the inner
  // rectangle covers become one band together.
  struct Placed {
    const Bitmap* pixels;
    int64_t x;
    int64_t y;
  };
  std::vector<Placed> placed;
  const auto place = [&placed](const Bitmap& strip, int64_t x, int64_t y) {
    // Empty strips are not placed, so they add no edges and no spans.
    if (!strip.is_empty()) placed.push_back({&strip, x, y});
  };
  place(strips.top, 0, 0);
  place(strips.left, 0, inner.top);
  place(strips.right, inner.right, inner.top);
  place(strips.bottom, 0, inner.bottom);
  const bool has_inner = inner.left < inner.right && inner.top < inner.bottom;

  // The edges cut the rows into slices. Inside a slice the same strips and the same inner coverage
  // apply. Example: a top strip of 5 rows, inner 5..40, a left strip at 5 of 35 rows and a bottom
  // strip at 40 of 6 rows give edges 0, 5, 40, 46.
  std::vector<int64_t> edges;
  if (has_inner) edges = {inner.top, inner.bottom};
  for (const Placed& p : placed) {
    edges.push_back(p.y);
    edges.push_back(p.y + p.pixels->height());
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  RegionBuilder builder;
  std::vector<Span> spans;
  for (size_t k = 0; k + 1 < edges.size(); ++k) {
    const int64_t top = edges[k];
    const int64_t bottom = edges[k + 1];
    // No edge falls inside a slice, so testing its top row decides coverage for the whole slice.
    const bool in_inner = has_inner && top >= inner.top && top < inner.bottom;
    bool has_strip = false;
    for (const Placed& p : placed)
      has_strip |= top >= p.y && top < p.y + p.pixels->height();
    // A slice without strip rows is either one inner band or a gap that adds nothing.
    if (!has_strip) {
      if (in_inner) {
        spans.assign(1, Span{inner.left, inner.right});
        builder.AddBand(Saturate(top), Saturate(bottom), spans);
      }
      continue;
    }
    // Tiled strips repeat their rows: a row whose strip pixels equal the row above's has the
    // same runs, so it only lengthens the band instead of being scanned again.
    const auto same_as_above = [&](int64_t y) {
      // Called only for y > top, and every strip covering the slice starts at or before top, so
      // row − 1 is never negative.
      for (const Placed& p : placed) {
        if (y < p.y || y >= p.y + p.pixels->height()) continue;
        const auto row = static_cast<int32_t>(y - p.y);
        if (std::memcmp(p.pixels->row(row), p.pixels->row(row - 1),
                        static_cast<size_t>(p.pixels->width()) * 3) != 0) {
          return false;
        }
      }
      return true;
    };
    int64_t band_top = top;
    for (int64_t y = top; y < bottom; ++y) {
      // A repeated row extends the current band and keeps the spans of the last scanned row.
      if (y > top && same_as_above(y)) continue;
      // A changed row closes the band built so far, ending just above y.
      if (y > top) builder.AddBand(Saturate(band_top), Saturate(y), spans);
      band_top = y;
      spans.clear();
      // The inner span comes first, then the strip runs in placement order: top, left, right,
      // bottom.
      if (in_inner) spans.push_back({inner.left, inner.right});
      for (const Placed& p : placed) {
        if (y < p.y || y >= p.y + p.pixels->height()) continue;
        ForEachBlackRun(*p.pixels, static_cast<int32_t>(y - p.y), [&](int32_t x0, int32_t x1) {
          spans.push_back({Saturate(x0 + p.x), Saturate(x1 + p.x)});
        });
      }
    }
    // This closes the last band of the slice at its bottom edge.
    builder.AddBand(Saturate(band_top), Saturate(bottom), spans);
  }
  return builder.Finish();
}

std::optional<Region> ComposeMaskRegion(const SkinAnchors& anchors,
                                        const TargetAnchors& target_anchors, const Bitmap& mask,
                                        int32_t W, int32_t H) {
  const TargetAnchors& t = target_anchors;
  // The target points are crossed, so no shape can be built.
  if (t.NRT.x < t.NLT.x || t.NLB.y < t.NLT.y) return std::nullopt;
  const Rect& nc = t.NC;
  if (nc.left >= nc.right || nc.top >= nc.bottom) return std::nullopt;
  return UniteMaskStrips(ComposeMaskStrips(anchors, t, mask, W, H), nc);
}

}  // namespace plumo
