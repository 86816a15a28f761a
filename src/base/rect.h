#pragma once

#include <cstdint>

#include "base/point.h"

namespace plumo {

// Left, top, right, bottom in pixels; right and bottom are exclusive.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  constexpr int32_t width() const { return right - left; }
  constexpr int32_t height() const { return bottom - top; }
  constexpr bool is_empty() const { return width() < 1 || height() < 1; }

  // Skin geometry counts the right and bottom edges as inside.
  constexpr bool contains_inclusive(Point p) const {
    return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
  }
  // The platform's point-in-rectangle test: right and bottom edges are outside.
  constexpr bool contains(Point p) const {
    return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
  }
  // Both corners of `inner` pass the platform's point test, as skins check it.
  constexpr bool encloses(const Rect& inner) const {
    return contains({inner.left, inner.top}) && contains({inner.right, inner.bottom});
  }

  constexpr Rect offset_by(int32_t dx, int32_t dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace plumo
