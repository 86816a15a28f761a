#include "skin/frame/window_states.h"

#include <algorithm>
#include <cstdlib>

namespace plumo {

Point FindMinimizeSlot(const Rect& work_area, Size cell, const std::vector<Point>& taken) {
  const Point first{work_area.left, work_area.bottom - cell.height};
  if (cell.width < 1 || cell.height < 1) return first;
  Point at = first;
  while (std::find(taken.begin(), taken.end(), at) != taken.end()) {
    at.x += cell.width;
    if (at.x + cell.width > work_area.right) {
      at.x = work_area.left;
      at.y -= cell.height;
      if (at.y < work_area.top) return first;
    }
  }
  return at;
}

Rect MaximizedBounds(const Rect& work_area, const Rect& monitor, bool whole_monitor) {
  Rect bounds = whole_monitor ? monitor : work_area;
  if (work_area == monitor)
    bounds = {bounds.left + 1, bounds.top + 1, bounds.right - 1, bounds.bottom - 1};
  return bounds;
}

Rect SnapToWorkArea(const Rect& proposed, const Rect& work_area, int32_t distance) {
  Rect r = proposed;
  const auto near = [distance](int32_t a, int32_t b) {
    return std::abs(int64_t{a} - b) < distance;
  };
  if (near(r.left, work_area.left)) {
    r = r.offset_by(work_area.left - r.left, 0);
  } else if (near(r.right, work_area.right)) {
    r = r.offset_by(work_area.right - r.right, 0);
  }
  if (near(r.top, work_area.top)) {
    r = r.offset_by(0, work_area.top - r.top);
  } else if (near(r.bottom, work_area.bottom)) {
    r = r.offset_by(0, work_area.bottom - r.bottom);
  }
  return r;
}

}  // namespace plumo
