/*
 * Decides how a skinned control's image follows its size and carries that choice through drawing
 * and masking. DeriveSizingKind classifies the section from its source rectangle and anchors.
 * FitToSkin then adjusts the requested size and the target anchors for that kind.
 * ComposeControlImage and ComposeControlRegion take the same kind, target anchors and size, and
 * each branch relies on the anchors FitToSkin set for that kind. Bars reuse the framed mask
 * routine by folding their missing band onto the band they have.
 */
#include "skin/paint/control_image.h"

#include "skin/paint/compose.h"
#include "skin/paint/geometry.h"
#include "skin/paint/mask_region.h"

namespace plumo {
namespace {

// A point at the origin counts as unset, so an anchor placed exactly at (0, 0) cannot select a
// kind.
bool IsSet(Point p) {
  return p.x != 0 || p.y != 0;
}

// Widened to 64 bits so extreme edges cannot overflow: right = INT32_MAX with left = INT32_MIN
// gives 4294967295, which FitsPiece then rejects.
int64_t SourceWidth(const ControlSkin& skin) {
  return int64_t{skin.S.right} - skin.S.left;
}
int64_t SourceHeight(const ControlSkin& skin) {
  return int64_t{skin.S.bottom} - skin.S.top;
}

}  // namespace

SizingKind DeriveSizingKind(const ControlSkin& skin) {
  const SkinAnchors& a = skin.anchors;
  if (SourceWidth(skin) < 1 || SourceHeight(skin) < 1) return SizingKind::NoImage;
  // A section larger than any screen is left out like a missing picture: fitted to it, a
  // control would ask for gigabytes on every paint.
  if (!paint::FitsPiece(SourceWidth(skin), SourceHeight(skin))) return SizingKind::NoImage;
  // Framed needs both RB coordinates non-zero, while RT and LB need only one. Because RB is tested
  // first, a skin with both RB and RT set is Framed.
  if (a.RB.x != 0 && a.RB.y != 0) return SizingKind::Framed;
  if (IsSet(a.RT)) return SizingKind::HorizontalBar;
  if (IsSet(a.LB)) return SizingKind::VerticalBar;
  return SizingKind::Fixed;
}

void FitToSkin(const ControlSkin& skin, SizingKind kind, bool skinned, int32_t& width,
               int32_t& height, TargetAnchors& target) {
  using paint::Saturate;
  const SkinAnchors& a = skin.anchors;
  const int64_t W0 = SourceWidth(skin);
  const int64_t H0 = SourceHeight(skin);
  // The growth over the design size. With width 150 and W0 100, dx is 50, so RT.x 80 moves to 130
  // and the tail keeps its 20 columns.
  const int64_t dx = int64_t{width} - W0;
  const int64_t dy = int64_t{height} - H0;
  switch (kind) {
    case SizingKind::Framed:
      target = DeriveTargetAnchors(a, Saturate(W0), Saturate(H0), width, height);
      return;
    case SizingKind::HorizontalBar:
      height = Saturate(H0);
      target.NLT = a.LT;
      target.NRT = {Saturate(a.RT.x + dx), a.RT.y};
      target.NC = a.C;
      target.NC.right = Saturate(a.C.right + dx);
      return;
    case SizingKind::VerticalBar:
      width = Saturate(W0);
      target.NLT = a.LT;
      target.NLB = {a.LB.x, Saturate(a.LB.y + dy)};
      target.NC = a.C;
      target.NC.bottom = Saturate(a.C.bottom + dy);
      return;
    case SizingKind::Fixed:
      // An unskinned Fixed control keeps the size and anchors it was given.
      if (!skinned) return;
      width = Saturate(W0);
      height = Saturate(H0);
      target.NC = a.C;
      return;
    case SizingKind::NoImage:
      return;
  }
}

void ComposeControlImage(Bitmap& bitmap, const Bitmap* picture, const Rect& source_rect,
                         const ControlSkin& skin, SizingKind kind, const TargetAnchors& target,
                         int32_t width, int32_t height) {
  if (picture == nullptr) return;
  const SkinAnchors& a = skin.anchors;
  switch (kind) {
    case SizingKind::Fixed: {
      // Measured on source_rect, the rectangle actually copied. An oversized one leaves the bitmap
      // untouched.
      const int64_t w = int64_t{source_rect.right} - source_rect.left;
      const int64_t h = int64_t{source_rect.bottom} - source_rect.top;
      if (!paint::FitsPiece(w, h)) return;
      bitmap.Resize(paint::Saturate(w), paint::Saturate(h));
      CopyRect(bitmap, Point{0, 0}, *picture, source_rect);
      return;
    }
    case SizingKind::Framed:
      ComposeFramedImageTiled(a, target, bitmap, *picture, source_rect, width, height, true);
      return;
    case SizingKind::HorizontalBar:
      // The tail is the columns after RT.x: with W0 100 and RT.x 80, the last 20 columns.
      ComposeHorizontalBar(a.LT.x, paint::Saturate(SourceWidth(skin) - a.RT.x), bitmap, *picture,
                           source_rect, width);
      return;
    case SizingKind::VerticalBar:
      ComposeVerticalBar(a.LT.y, paint::Saturate(SourceHeight(skin) - a.LB.y), bitmap, *picture,
                         source_rect, height);
      return;
    case SizingKind::NoImage:
      return;
  }
}

std::optional<Region> ComposeControlRegion(const Bitmap& mask, const ControlSkin& skin,
                                           SizingKind kind, const TargetAnchors& target,
                                           int32_t width, int32_t height) {
  using paint::Saturate;
  const SkinAnchors& a = skin.anchors;
  switch (kind) {
    case SizingKind::Fixed:
      return RegionFromMask(mask);
    case SizingKind::Framed:
      return ComposeMaskRegion(a, target, mask, width, height);
    case SizingKind::HorizontalBar: {
      // A bar has no bottom band of its own: its bottom anchors are the top ones.
      SkinAnchors bar = a;
      bar.LB = a.LT;
      bar.RB = a.RT;
      TargetAnchors moved = target;
      moved.NLT = a.LT;
      // Both left anchors sit on LT, so the mask sees a bottom band of no height.
      moved.NLB = a.LT;
      // Same shift as in FitToSkin: width 150, RT.x 80 and W0 100 give 130.
      moved.NRT = {Saturate(int64_t{width} + a.RT.x - SourceWidth(skin)), a.RT.y};
      moved.NRB = moved.NRT;
      return ComposeMaskRegion(bar, moved, mask, width, height);
    }
    case SizingKind::VerticalBar: {
      SkinAnchors bar = a;
      // Mirrors the horizontal case: the right band is folded onto the left anchors.
      bar.RT = a.LT;
      bar.RB = a.LB;
      TargetAnchors moved = target;
      moved.NLT = a.LT;
      moved.NRT = a.LT;
      moved.NLB = {a.LB.x, Saturate(int64_t{height} + a.LB.y - SourceHeight(skin))};
      moved.NRB = moved.NLB;
      return ComposeMaskRegion(bar, moved, mask, width, height);
    }
    case SizingKind::NoImage:
      return std::nullopt;
  }
  // Reached only for a value that is not one of the enumerators.
  return std::nullopt;
}

}  // namespace plumo
