#pragma once

#include <cstdint>

#include "base/point.h"
#include "base/rect.h"

namespace plumo {

// Where a resizable skin element keeps its fixed heads and tails, relative to the top-left of
// its source rectangle S. LT.X / RT.X bound the middle of the top band, LB.X / RB.X that of the
// bottom band, LT.Y / LB.Y that of the left band and RT.Y / RB.Y that of the right band; C is
// the inner (client) rectangle, and the bands around it are the borders.
struct SkinAnchors {
  Point LT;
  Point RT;
  Point LB;
  Point RB;
  Rect C;
};

// The same anchors moved to a target size.
struct TargetAnchors {
  Point NLT;
  Point NRT;
  Point NLB;
  Point NRB;
  Rect NC;
};

// Per band: stretch the middle instead of tiling it.
struct StretchFlags {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
};

// Moves the anchors of an element drawn at W0 × H0 to W × H: the right side follows the width,
// the bottom side the height, and the left and top borders keep their sizes. Coordinates that
// would leave the 32-bit range stop at its ends.
TargetAnchors DeriveTargetAnchors(const SkinAnchors& anchors, int32_t W0, int32_t H0, int32_t W,
                                  int32_t H);

}  // namespace plumo
