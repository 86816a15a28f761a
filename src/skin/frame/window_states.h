#pragma once

#include <cstdint>
#include <vector>

#include "base/point.h"
#include "base/rect.h"
#include "skin/frame/frame_geometry.h"

namespace plumo {

// Where a minimized frame goes: cells of the minimum size along the work area's bottom, left
// to right, then the row above; the first cell no other minimized frame has its top-left
// corner on. When every row is taken the bottom-left cell is used again.
Point FindMinimizeSlot(const Rect& work_area, Size cell, const std::vector<Point>& taken);

// The bounds of a maximized frame: the work area, or the whole monitor. A work area that is
// the whole monitor loses a pixel on every side, so an edge of the screen stays free.
Rect MaximizedBounds(const Rect& work_area, const Rect& monitor, bool whole_monitor);

// A window being dragged: edges within `distance` pixels (exclusive) of the work area's edges
// snap onto them; the window keeps its size.
Rect SnapToWorkArea(const Rect& proposed, const Rect& work_area, int32_t distance);

}  // namespace plumo
