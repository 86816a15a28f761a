#pragma once

#include <optional>

#include "base/point.h"
#include "base/rect.h"
#include "base/region.h"
#include "skin/frame/frame_host.h"
#include "skin/frame/frame_settings.h"
#include "skin/frame/frame_state.h"
#include "skin/paint/mask_region.h"

namespace plumo {

// Where everything of the frame lies at the window's size: the skin's geometry moved to it,
// the objects placed on it (the caption buttons in a row beside the caption), and the window's
// shape cut from the skin's mask, whose edges the borders size the window by.
class FrameLayout {
 public:
  FrameLayout(FrameHost& host, const FrameSettings& settings, FrameState& state);

  // The window's size as the platform has it, where the frame has none yet.
  void TakeWindowSize();
  // Geometry, objects and shape for the window's size, when a skin is loaded.
  void Rebuild();
  void MoveGeometry();
  void PlaceObjects();
  // The buttons of the frame drawn without a skin, right to left in its caption bar.
  void PlaceDefaultButtons();
  void RemoveShape();

  const std::optional<Region>& WindowRegion() const { return region_; }
  // The client area in window coordinates.
  Rect ClientArea() const;
  // A point of a sizeable frame within the skin's border width of the shape's edge.
  bool NearEdge(Point p) const;

 private:
  void RebuildShape();
  bool MaskBlackAt(Point p) const;

  FrameHost& host_;
  const FrameSettings& settings_;
  FrameState& state_;
  MaskStrips strips_;
  std::optional<Region> region_;
};

}  // namespace plumo
