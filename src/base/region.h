#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/point.h"
#include "base/rect.h"

namespace plumo {

// An area of pixels made of rectangles, as a window region is. It is kept in the platform's
// own normal form: rectangles that never overlap, sorted top to bottom in bands of equal
// height and left to right inside a band, with touching spans merged and equal neighbouring
// bands joined. Two regions covering the same pixels therefore compare equal.
class Region {
 public:
  Region() = default;
  static Region FromRect(const Rect& rect);
  // The union of the rectangles; empty and inverted ones add nothing.
  static Region FromRects(std::span<const Rect> rects);
  // Reads the platform's rectangle-list region data (see EncodeRegionData); nullopt when the
  // header is not one of rectangles or the rectangle count does not match the bytes.
  static std::optional<Region> FromData(std::span<const uint8_t> data);

  bool is_empty() const { return rects_.empty(); }
  bool contains(Point p) const;
  // The smallest rectangle holding every pixel; all zeros when empty.
  Rect bounds() const;
  std::span<const Rect> rects() const { return rects_; }

  // This region becomes the union of itself and `other`.
  void Unite(const Region& other);

  // The region as rectangle-list region data, the form ExtCreateRegion takes.
  std::vector<uint8_t> ToData() const;

  friend bool operator==(const Region&, const Region&) = default;

 private:
  friend class RegionBuilder;
  std::vector<Rect> rects_;
};

// A horizontal run of pixels, left inclusive, right exclusive.
struct Span {
  int32_t left;
  int32_t right;
  friend bool operator==(const Span&, const Span&) = default;
};

// Builds a region band by band from the top down, for callers that already produce their
// pixels in rows (a mask scan): no sorting of rectangles, and equal neighbouring bands join.
class RegionBuilder {
 public:
  // Rows top..bottom hold the pixels of `spans` (in any order, overlapping or touching; empty
  // ones are ignored). Bands must come in order: top at or below the previous band's bottom.
  // `spans` is used as scratch space.
  void AddBand(int32_t top, int32_t bottom, std::vector<Span>& spans);
  Region Finish() { return std::move(region_); }

 private:
  Region region_;
  std::vector<Span> previous_;
  int32_t previous_bottom_ = 0;
  size_t previous_first_ = 0;
};

// The platform's rectangle-list region data: a 32-byte header (header size 32, type 1 for
// rectangles, rectangle count, region size 0, bounding rectangle) and then 16 bytes per
// rectangle (left, top, right, bottom), all little-endian 32-bit integers.
inline constexpr size_t kRegionHeaderSize = 32;
inline constexpr size_t kRegionRectSize = 16;
std::vector<uint8_t> EncodeRegionData(std::span<const Rect> rects, const Rect& bounds);

}  // namespace plumo
