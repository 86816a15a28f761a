#pragma once

#include <cstdint>

namespace plumo {

// A pixel position. Skins treat a point with a zero coordinate as "not set".
struct Point {
  int32_t x = 0;
  int32_t y = 0;

  constexpr bool is_unset() const { return x == 0 || y == 0; }
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

}  // namespace plumo
