#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/point.h"
#include "base/rect.h"

namespace plumo::paint {

// Skin values are untrusted 32-bit numbers; every sum of them is taken in 64 bits and only
// turned back into a rectangle, saturated, when it is handed to a copy that clips anyway.
inline int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// No window, and so no piece of one, is larger than the platform's coordinate limit, and no
// screen holds more pixels than an 8K one. A piece or strip that a broken skin would make
// larger is left out instead of exhausting memory.
inline constexpr int64_t kMaxPieceSide = 32767;
inline constexpr int64_t kMaxPiecePixels = int64_t{7680} * 4320;
inline bool FitsPiece(int64_t width, int64_t height) {
  return width <= kMaxPieceSide && height <= kMaxPieceSide && width * height <= kMaxPiecePixels;
}

// A rectangle of skin values that lies within a piece's reach of the origin, so sums of its
// sides with a control's size stay in 32 bits; any other can be on no screen.
inline bool WithinPieceReach(const Rect& r) {
  const auto near = [](int32_t v) { return v >= -kMaxPieceSide && v <= kMaxPieceSide; };
  return near(r.left) && near(r.top) && near(r.right) && near(r.bottom);
}

// The one rule for skin values that the layout adds to each other and to window sizes: a
// rectangle or point beyond a piece's reach, or an offset longer than a piece's side, can be
// on no screen and is taken as absent (empty, or 0). What remains sums far inside 32 bits.
inline Rect InReach(const Rect& r) {
  return WithinPieceReach(r) ? r : Rect{};
}
inline Point InReach(Point p) {
  return WithinPieceReach({p.x, p.y, p.x, p.y}) ? p : Point{};
}
inline int32_t InReach(int32_t v) {
  return (v >= -kMaxPieceSide && v <= kMaxPieceSide) ? v : 0;
}

struct Box {
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;

  int64_t width() const { return right - left; }
  int64_t height() const { return bottom - top; }
  Box offset_by(int64_t dx, int64_t dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  Rect rect() const { return {Saturate(left), Saturate(top), Saturate(right), Saturate(bottom)}; }
};

// Lays a middle of length m along a span as whole tiles: tile k starts at start + k × m, and
// the tile that would pass `end` loses its far end in both source and target. `visit` gets
// the target position and the length of every tile that can touch 0..limit; tiles wholly
// outside are skipped, so absurd spans cost nothing. A middle of length 0 or less lays no
// tiles (the count would divide by it).
template <typename Visit>
void ForEachTile(int64_t start, int64_t end, int64_t m, int64_t limit, Visit visit) {
  if (m <= 0) return;
  const int64_t count = (end - start) / m;  // truncates toward zero, as the layout code does
  int64_t first = 0;
  if (start < 0) first = (-start) / m;
  int64_t last = count;
  if (limit - start < 0) return;
  last = std::min(last, (limit - start) / m);
  for (int64_t k = first; k <= last; ++k) {
    const int64_t at = start + k * m;
    const int64_t overrun = std::max<int64_t>(at + m - end, 0);
    const int64_t length = m - overrun;
    if (length > 0) visit(at, length);
  }
}

}  // namespace plumo::paint
