#pragma once

#include <cstdint>
#include <optional>

#include "base/bitmap.h"
#include "base/rect.h"
#include "base/region.h"
#include "skin/paint/anchors.h"

namespace plumo {

// The geometry a skinned control copies from its section: the source rectangle S
// ("skinrect") and the anchors relative to it. Controls have no stretch flags: every band
// is tiled.
struct ControlSkin {
  Rect S;
  SkinAnchors anchors;
};

// How the skin image follows the control's size.
enum class SizingKind : int32_t {
  NoImage = -1,       // S is empty: nothing is drawn, any size
  Fixed = 0,          // S copied 1:1; the control takes exactly S's size
  Framed = 1,         // framed image with the client tiled; any size
  HorizontalBar = 2,  // head, tiled middle, tail; any width, S's height
  VerticalBar = 3,    // the same downwards; S's width, any height
};

// Derived from the anchors each time a section is read, testing in this order: an empty S,
// then RB, then RT, then LB; a point with a non-zero coordinate counts as set.
SizingKind DeriveSizingKind(const ControlSkin& skin);

// Fits a requested control size to the section and moves the target anchors to it. `skinned`
// says the control found its section. Kinds 2 and 3 fix one side and leave the target
// anchors of the other band as they were; an unskinned control or one without image keeps its
// size and anchors.
void FitToSkin(const ControlSkin& skin, SizingKind kind, bool skinned, int32_t& width,
               int32_t& height, TargetAnchors& target);

// Draws the face of a control of width × height from `picture`, taking the pixels from
// `source_rect` (S, or a state rectangle of S's size); head and tail sizes are always measured
// on S. Without a picture nothing is drawn and the bitmap keeps whatever the caller put there.
void ComposeControlImage(Bitmap& bitmap, const Bitmap* picture, const Rect& source_rect,
                         const ControlSkin& skin, SizingKind kind, const TargetAnchors& target,
                         int32_t width, int32_t height);

// The window region of a masked control of width × height, or none (no image, crossed
// anchors, or an empty target client rectangle).
std::optional<Region> ComposeControlRegion(const Bitmap& mask, const ControlSkin& skin,
                                           SizingKind kind, const TargetAnchors& target,
                                           int32_t width, int32_t height);

}  // namespace plumo
