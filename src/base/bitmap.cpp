#include "base/bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace plumo {
namespace {

// Larger pictures cannot be sections of a 32-bit process anyway; refusing them early also
// keeps every size computation far from overflow.
constexpr size_t kMaxPixelBytes = size_t{1} << 30;

// A copy longer than this on any side is nonsense geometry from a broken skin; refusing it
// keeps the sampling arithmetic inside 64 bits.
constexpr int64_t kMaxCopyLength = int64_t{1} << 30;

struct Range {
  int64_t begin = 0;
  int64_t end = 0;
  int64_t length() const { return end - begin; }
};

Range Columns(const Rect& r) {
  return {r.left, r.right};
}
Range Rows(const Rect& r) {
  return {r.top, r.bottom};
}

bool Drawable(Range target, Range source) {
  return target.length() > 0 && source.length() > 0 && target.length() <= kMaxCopyLength &&
         source.length() <= kMaxCopyLength;
}

// Target positions of `target` (inside 0..target_limit) whose 1:1 source position lies inside
// 0..source_limit.
Range ClipOneToOne(Range target, Range source, int64_t target_limit, int64_t source_limit) {
  const int64_t shift = source.begin - target.begin;
  Range clipped{std::max({target.begin, int64_t{0}, -shift}),
                std::min({target.end, target_limit, source_limit - shift})};
  if (clipped.end < clipped.begin) clipped.end = clipped.begin;
  return clipped;
}

// Source position for every target position inside 0..target_limit, −1 where the sample falls
// outside the source picture. `first` receives the first target position covered.
template <typename Sampler>
std::vector<int32_t> SampleMap(Range target, Range source, int64_t target_limit,
                               int64_t source_limit, Sampler sample, int64_t& first) {
  first = std::max(target.begin, int64_t{0});
  const int64_t last = std::min(target.end, target_limit);
  std::vector<int32_t> map;
  if (last <= first) return map;
  map.reserve(static_cast<size_t>(last - first));
  for (int64_t t = first; t < last; ++t) {
    const int64_t s = source.begin + sample(t - target.begin, source.length(), target.length());
    map.push_back(s >= 0 && s < source_limit ? static_cast<int32_t>(s) : -1);
  }
  return map;
}

template <size_t kBytes>
void CopyRows(uint8_t* to, size_t to_stride, const uint8_t* from, size_t from_stride,
              int64_t rows) {
  for (int64_t y = 0; y < rows; ++y, to += to_stride, from += from_stride) {
    std::memcpy(to, from, kBytes);
  }
}

void CopyOneToOne(Bitmap& target, Range tx, Range ty, const Bitmap& source, Range sx, Range sy) {
  const Range cols = ClipOneToOne(tx, sx, target.width(), source.width());
  const Range rows = ClipOneToOne(ty, sy, target.height(), source.height());
  if (cols.length() <= 0 || rows.length() <= 0) return;
  const int64_t source_x = cols.begin + (sx.begin - tx.begin);
  const int64_t source_y = rows.begin + (sy.begin - ty.begin);
  const size_t bytes = static_cast<size_t>(cols.length()) * 3;
  const uint8_t* from = source.row(static_cast<int32_t>(source_y)) + source_x * 3;
  uint8_t* to = target.row(static_cast<int32_t>(rows.begin)) + cols.begin * 3;
  // Narrow pieces (the frame's side borders) are a few pixels a row; with the width known at
  // compile time each row is a couple of moves instead of a library call.
  switch (bytes) {
    case 3:
      return CopyRows<3>(to, target.stride(), from, source.stride(), rows.length());
    case 6:
      return CopyRows<6>(to, target.stride(), from, source.stride(), rows.length());
    case 9:
      return CopyRows<9>(to, target.stride(), from, source.stride(), rows.length());
    case 12:
      return CopyRows<12>(to, target.stride(), from, source.stride(), rows.length());
    case 15:
      return CopyRows<15>(to, target.stride(), from, source.stride(), rows.length());
    default:
      break;
  }
  for (int64_t y = rows.begin; y < rows.end; ++y) {
    std::memcpy(to, from, bytes);
    from += source.stride();
    to += target.stride();
  }
}

void CopyStretched(Bitmap& target, Range tx, Range ty, const Bitmap& source, Range sx, Range sy) {
  int64_t first_x = 0;
  int64_t first_y = 0;
  const std::vector<int32_t> columns =
      SampleMap(tx, sx, target.width(), source.width(), StretchSourceColumn, first_x);
  const std::vector<int32_t> rows =
      SampleMap(ty, sy, target.height(), source.height(), StretchSourceRow, first_y);
  if (columns.empty() || rows.empty()) return;

  int32_t previous_source_row = -1;
  int32_t previous_target_row = -1;
  for (size_t j = 0; j < rows.size(); ++j) {
    const int32_t source_row = rows[j];
    if (source_row < 0) continue;
    const int32_t y = static_cast<int32_t>(first_y + static_cast<int64_t>(j));
    uint8_t* to = target.row(y) + first_x * 3;
    if (source_row == previous_source_row) {
      // Repeated rows are common when growing; the previous target row already holds them.
      const uint8_t* done = target.row(previous_target_row) + first_x * 3;
      std::memcpy(to, done, columns.size() * 3);
    } else {
      const uint8_t* from = source.row(source_row);
      for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] >= 0) std::memcpy(to + i * 3, from + columns[i] * 3, 3);
      }
    }
    previous_source_row = source_row;
    previous_target_row = y;
  }
}

void CopySpans(Bitmap& target, Range tx, Range ty, const Bitmap& source, Range sx, Range sy) {
  if (!Drawable(tx, sx) || !Drawable(ty, sy)) return;
  if (target.is_empty() || source.is_empty()) return;
  if (&target == &source) {
    // Within one picture the platform reads the source before it writes; so do we.
    const Bitmap copy = source;
    CopySpans(target, tx, ty, copy, sx, sy);
  } else if (tx.length() == sx.length() && ty.length() == sy.length()) {
    CopyOneToOne(target, tx, ty, source, sx, sy);
  } else {
    CopyStretched(target, tx, ty, source, sx, sy);
  }
}

}  // namespace

Bitmap::Bitmap(int32_t width, int32_t height) {
  Resize(width, height);
}

bool Bitmap::SetSize(int32_t width, int32_t height) {
  if (width < 1 || height < 1) width = height = 0;
  if (width == width_ && height == height_) return false;
  const size_t stride = StrideFor(width);
  if (height > 0 && stride > kMaxPixelBytes / static_cast<size_t>(height)) throw std::bad_alloc();
  const size_t bytes = stride * static_cast<size_t>(height);
  // Memory that fits is kept, unless it is more than twice what is needed: a picture that
  // shrinks for good should not hold on to its old size.
  if (bytes > pixels_.capacity() || bytes < pixels_.capacity() / 2) {
    ByteBuffer fresh;
    fresh.resize(bytes);
    pixels_.swap(fresh);
  } else {
    pixels_.resize(bytes);
  }
  width_ = width;
  height_ = height;
  stride_ = stride;
  return true;
}

void Bitmap::Resize(int32_t width, int32_t height) {
  if (SetSize(width, height) && !pixels_.empty()) {
    std::memset(pixels_.data(), 0, pixels_.size());
  }
}

void Bitmap::ResizeForOverwrite(int32_t width, int32_t height) {
  if (!SetSize(width, height)) return;
  // The padding is never drawn, but it is written out with the rows (a BMP file, a section).
  const size_t row_bytes = static_cast<size_t>(width_) * 3;
  if (stride_ == row_bytes) return;
  for (int32_t y = 0; y < height_; ++y)
    std::memset(row(y) + row_bytes, 0, stride_ - row_bytes);
}

Color Bitmap::pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{};
  const uint8_t* p = row(y) + static_cast<size_t>(x) * 3;
  return Color::from_rgb(p[2], p[1], p[0]);
}

void Bitmap::set_pixel(int32_t x, int32_t y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = row(y) + static_cast<size_t>(x) * 3;
  p[0] = color.blue();
  p[1] = color.green();
  p[2] = color.red();
}

void Bitmap::Fill(const Rect& area, Color color) {
  const int32_t left = std::max(area.left, 0);
  const int32_t top = std::max(area.top, 0);
  const int32_t right = std::min(area.right, width_);
  const int32_t bottom = std::min(area.bottom, height_);
  if (right <= left || bottom <= top) return;
  const uint8_t bgr[3] = {color.blue(), color.green(), color.red()};
  for (int32_t y = top; y < bottom; ++y) {
    uint8_t* p = row(y) + static_cast<size_t>(left) * 3;
    for (int32_t x = left; x < right; ++x, p += 3)
      std::memcpy(p, bgr, 3);
  }
}

bool operator==(const Bitmap& a, const Bitmap& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) return false;
  const size_t bytes = static_cast<size_t>(a.width_) * 3;
  for (int32_t y = 0; y < a.height_; ++y) {
    if (std::memcmp(a.row(y), b.row(y), bytes) != 0) return false;
  }
  return true;
}

// Measured against the platform: growing samples each target pixel's centre, moving to the
// lower neighbour on a tie, in both directions. Shrinking differs by direction: rows take
// the nearest sample to the target pixel's top edge, columns the one before the nearest
// sample to its right edge, and a single target column takes the last but one column.
int64_t StretchSourceColumn(int64_t i, int64_t source_length, int64_t target_length) {
  if (target_length >= source_length) {
    return ((2 * i + 1) * source_length - 1) / (2 * target_length);
  }
  if (target_length == 1) return std::max<int64_t>(source_length - 2, 0);
  return (2 * (i + 1) * source_length + target_length) / (2 * target_length) - 1;
}

int64_t StretchSourceRow(int64_t i, int64_t source_length, int64_t target_length) {
  if (target_length >= source_length) {
    return ((2 * i + 1) * source_length - 1) / (2 * target_length);
  }
  return (2 * i * source_length + target_length) / (2 * target_length);
}

void CopyRect(Bitmap& target, const Rect& target_rect, const Bitmap& source,
              const Rect& source_rect) {
  CopySpans(target, Columns(target_rect), Rows(target_rect), source, Columns(source_rect),
            Rows(source_rect));
}

bool CopyRectCovers(const Rect& target_rect, const Bitmap& source, const Rect& source_rect) {
  return Drawable(Columns(target_rect), Columns(source_rect)) &&
         Drawable(Rows(target_rect), Rows(source_rect)) && source_rect.left >= 0 &&
         source_rect.top >= 0 && source_rect.right <= source.width() &&
         source_rect.bottom <= source.height();
}

void CopyRect(Bitmap& target, Point at, const Bitmap& source, const Rect& source_rect) {
  const Range sx = Columns(source_rect), sy = Rows(source_rect);
  CopySpans(target, {at.x, at.x + sx.length()}, {at.y, at.y + sy.length()}, source, sx, sy);
}

void DrawTransparent(Bitmap& target, Point at, const Bitmap& source, Color transparent) {
  const Range tx{at.x, int64_t{at.x} + source.width()};
  const Range ty{at.y, int64_t{at.y} + source.height()};
  const Range cols = ClipOneToOne(tx, {0, source.width()}, target.width(), source.width());
  const Range rows = ClipOneToOne(ty, {0, source.height()}, target.height(), source.height());
  if (cols.length() <= 0 || rows.length() <= 0) return;
  const uint8_t key[3] = {transparent.blue(), transparent.green(), transparent.red()};
  for (int64_t y = rows.begin; y < rows.end; ++y) {
    const uint8_t* from = source.row(static_cast<int32_t>(y - at.y)) + (cols.begin - at.x) * 3;
    uint8_t* to = target.row(static_cast<int32_t>(y)) + cols.begin * 3;
    for (int64_t x = cols.begin; x < cols.end; ++x, from += 3, to += 3) {
      if (std::memcmp(from, key, 3) != 0) std::memcpy(to, from, 3);
    }
  }
}

}  // namespace plumo
