/*
 * Brings rectangles into the region's normal form by sweeping them into horizontal bands and
 * merging the spans in each, and converts regions to and from the platform's rectangle-list bytes.
 * FromRects cuts at every top and bottom edge and hands each band's spans to RegionBuilder, which
 * appends a new band or stretches the previous one when its spans repeat. FromData and Unite both
 * end in FromRects, and contains binary-searches on the resulting order.
 */
#include "base/region.h"

#include <algorithm>
#include <utility>

namespace plumo {
namespace {

// Writes the low byte first whatever the host's byte order, so the data is little-endian; -1
// becomes four 0xFF bytes. The caller sizes `out` beforehand.
void PutInt32(std::vector<uint8_t>& out, size_t at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i)
    out[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetInt32(std::span<const uint8_t> in, size_t at) {
  uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i)
    bits |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

// Sorts and merges spans in place, dropping empty ones.
void Normalize(std::vector<Span>& spans) {
  std::erase_if(spans, [](const Span& s) { return s.left >= s.right; });
  const auto by_left = [](const Span& a, const Span& b) { return a.left < b.left; };
  // Rows of a mask scan arrive in order already.
  if (!std::is_sorted(spans.begin(), spans.end(), by_left)) {
    std::sort(spans.begin(), spans.end(), by_left);
  }
  // Merges in place: `kept` indexes the last output span, and a span starting at or before its
  // right end, touching included, widens it, so [0,5) and [5,8) become [0,8).
  size_t kept = 0;
  for (size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].left <= spans[kept].right) {
      spans[kept].right = std::max(spans[kept].right, spans[i].right);
    } else {
      spans[++kept] = spans[i];
    }
  }
  if (!spans.empty()) spans.resize(kept + 1);
}

}  // namespace

Region Region::FromRect(const Rect& rect) {
  return FromRects(std::span<const Rect>(&rect, 1));
}

Region Region::FromRects(std::span<const Rect> input) {
  std::vector<Rect> rects;
  rects.reserve(input.size());
  for (const Rect& r : input) {
    if (r.left < r.right && r.top < r.bottom) rects.push_back(r);
  }
  if (rects.empty()) return {};

  std::vector<int32_t> edges;
  edges.reserve(rects.size() * 2);
  for (const Rect& r : rects) {
    edges.push_back(r.top);
    edges.push_back(r.bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });

  // Sweep the bands between consecutive edges, keeping the rectangles that cover each one.
  RegionBuilder builder;
  std::vector<Rect> active;
  std::vector<Span> spans;
  size_t next = 0;
  // With {0,0,10,10} and {5,5,15,15} the edges are 0,5,10,15: band 0-5 gets [0,10), band 5-10
  // merges [0,10) and [5,15) into [0,15), and band 10-15 keeps only [5,15) once the first
  // rectangle's bottom 10 is reached.
  for (size_t k = 0; k + 1 < edges.size(); ++k) {
    const int32_t top = edges[k];
    std::erase_if(active, [top](const Rect& r) { return r.bottom <= top; });
    while (next < rects.size() && rects[next].top <= top)
      active.push_back(rects[next++]);
    spans.clear();
    for (const Rect& r : active)
      spans.push_back({r.left, r.right});
    builder.AddBand(top, edges[k + 1], spans);
  }
  return builder.Finish();
}

void RegionBuilder::AddBand(int32_t top, int32_t bottom, std::vector<Span>& spans) {
  if (top >= bottom) return;
  Normalize(spans);
  if (spans.empty()) {
    previous_.clear();
    return;
  }
  std::vector<Rect>& rects = region_.rects_;
  // Joins only a band that starts exactly where the previous one ended with identical spans; spans
  // [0,10) for rows 0-5 and then 5-8 stretch one rectangle to bottom 8 instead of adding another.
  if (!rects.empty() && top == previous_bottom_ && spans == previous_) {
    for (size_t i = previous_first_; i < rects.size(); ++i)
      rects[i].bottom = bottom;
  } else {
    previous_first_ = rects.size();
    for (const Span& s : spans)
      rects.push_back({s.left, top, s.right, bottom});
    previous_.assign(spans.begin(), spans.end());
  }
  previous_bottom_ = bottom;
}

std::optional<Region> Region::FromData(std::span<const uint8_t> data) {
  if (data.size() < kRegionHeaderSize) return std::nullopt;
  if (GetInt32(data, 0) != static_cast<int32_t>(kRegionHeaderSize) || GetInt32(data, 4) != 1) {
    return std::nullopt;
  }
  const auto count = static_cast<uint32_t>(GetInt32(data, 8));
  // Dividing the remaining bytes, rather than multiplying the count, keeps a huge count from
  // overflowing.
  if (count > (data.size() - kRegionHeaderSize) / kRegionRectSize) return std::nullopt;
  std::vector<Rect> rects(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = kRegionHeaderSize + i * kRegionRectSize;
    rects[i] = {GetInt32(data, at), GetInt32(data, at + 4), GetInt32(data, at + 8),
                GetInt32(data, at + 12)};
  }
  // FromRects rebuilds the normal form from the stored rectangles, so data in any order or with
  // overlaps is accepted; the header's bounding rectangle is not read.
  return FromRects(rects);
}

bool Region::contains(Point p) const {
  // Bands are sorted and never overlap, so both searches can halve.
  const auto band = std::partition_point(rects_.begin(), rects_.end(),
                                         [&p](const Rect& r) { return r.bottom <= p.y; });
  // The first rectangle whose bottom lies below p.y starts the candidate band; if that band begins
  // below p.y, the point is in a gap or past the end.
  if (band == rects_.end() || band->top > p.y) return false;
  const auto band_end = std::partition_point(
      band, rects_.end(), [top = band->top](const Rect& r) { return r.top == top; });
  const auto span =
      std::partition_point(band, band_end, [&p](const Rect& r) { return r.right <= p.x; });
  // The first span in the band ending right of p.x holds the point only if it starts at or left of
  // p.x, keeping right and bottom exclusive.
  return span != band_end && span->left <= p.x;
}

Rect Region::bounds() const {
  if (rects_.empty()) return {};
  Rect b{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
  for (const Rect& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
  }
  return b;
}

void Region::Unite(const Region& other) {
  if (other.is_empty()) return;
  if (is_empty()) {
    rects_ = other.rects_;
    return;
  }
  std::vector<Rect> both = rects_;
  both.insert(both.end(), other.rects_.begin(), other.rects_.end());
  *this = FromRects(both);
}

std::vector<uint8_t> Region::ToData() const {
  return EncodeRegionData(rects_, bounds());
}

std::vector<uint8_t> EncodeRegionData(std::span<const Rect> rects, const Rect& bounds) {
  std::vector<uint8_t> data(kRegionHeaderSize + kRegionRectSize * rects.size());
  PutInt32(data, 0, static_cast<int32_t>(kRegionHeaderSize));
  PutInt32(data, 4, 1);
  PutInt32(data, 8, static_cast<int32_t>(rects.size()));
  PutInt32(data, 12, 0);
  PutInt32(data, 16, bounds.left);
  PutInt32(data, 20, bounds.top);
  PutInt32(data, 24, bounds.right);
  PutInt32(data, 28, bounds.bottom);
  size_t at = kRegionHeaderSize;
  for (const Rect& r : rects) {
    PutInt32(data, at, r.left);
    PutInt32(data, at + 4, r.top);
    PutInt32(data, at + 8, r.right);
    PutInt32(data, at + 12, r.bottom);
    at += kRegionRectSize;
  }
  return data;
}

}  // namespace plumo
