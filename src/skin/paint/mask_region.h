#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/bitmap.h"
#include "base/region.h"
#include "skin/paint/anchors.h"

namespace plumo {

// A frozen copy of a mask picture with a table of row starts, so the scan walks plain
// memory and is not disturbed by anyone drawing on the picture meanwhile.
class TskFBitmap {
 public:
  explicit TskFBitmap(const Bitmap& picture) : TskFBitmap(Bitmap(picture)) {}
  // Takes over a picture nobody else needs, without copying it.
  explicit TskFBitmap(Bitmap&& picture);

  int32_t width() const { return pixels_.width(); }
  int32_t height() const { return pixels_.height(); }
  const uint8_t* row(int32_t y) const { return rows_[static_cast<size_t>(y)]; }

 private:
  Bitmap pixels_;
  std::vector<const uint8_t*> rows_;
};

// A mask cut into four strips for a target size; strips whose band is missing stay 0 × 0.
struct MaskStrips {
  Bitmap top;
  Bitmap left;
  Bitmap right;
  Bitmap bottom;
};

// Cuts the mask (used whole; anchors.C is its inner rectangle) into the four border strips of
// a W-wide target whose inner rectangle is target_anchors.NC. Middles are tiled, never
// stretched. H is accepted for symmetry and not used.
MaskStrips ComposeMaskStrips(const SkinAnchors& anchors, const TargetAnchors& target_anchors,
                             const Bitmap& mask, int32_t W, int32_t H);

// One rectangle per run of pure black pixels (blue, green and red all 0) in each row, shifted
// by the offsets, as rectangle-list region data; no bytes at all for an empty mask. Runs are
// never merged across rows and come in the order found, top row first, left to right.
std::vector<uint8_t> ScanMaskRuns(const Bitmap& mask, int32_t x_offset, int32_t y_offset);

// The black pixels of the mask as a region.
Region RegionFromMask(const Bitmap& mask);

// The inner rectangle (all of it inside, when not empty) united with the black pixels of the
// strips at their places: the top strip at (0, 0), the left at (0, inner.top), the right at
// (inner.right, inner.top) and the bottom at (0, inner.bottom).
Region UniteMaskStrips(const MaskStrips& strips, const Rect& inner);

// The window shape for a W × H target: the target inner rectangle plus the black pixels of
// the four mask strips. None when the target points are crossed (NRT.X < NLT.X or
// NLB.Y < NLT.Y) or the target inner rectangle is empty.
std::optional<Region> ComposeMaskRegion(const SkinAnchors& anchors,
                                        const TargetAnchors& target_anchors, const Bitmap& mask,
                                        int32_t W, int32_t H);

}  // namespace plumo
