/*
 * Moves a skin element's right and bottom anchors by the change in size.
 */
#include "skin/paint/anchors.h"

#include "skin/paint/geometry.h"

namespace plumo {

TargetAnchors DeriveTargetAnchors(const SkinAnchors& a, int32_t W0, int32_t H0, int32_t W,
                                  int32_t H) {
  using paint::Saturate;
  // With W0=100 and W=150, dx is 50, so RT.x goes from 80 to 130 and C.right from 90 to 140.
  const int64_t dx = int64_t{W} - W0;
  const int64_t dy = int64_t{H} - H0;
  TargetAnchors t;
  t.NLT = a.LT;
  t.NRT = {Saturate(a.RT.x + dx), a.RT.y};
  t.NLB = {a.LB.x, Saturate(a.LB.y + dy)};
  t.NRB = {Saturate(a.RB.x + dx), Saturate(a.RB.y + dy)};
  t.NC = {a.C.left, a.C.top, Saturate(a.C.right + dx), Saturate(a.C.bottom + dy)};
  return t;
}

}  // namespace plumo
