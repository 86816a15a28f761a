#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/byte_buffer.h"
#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"

namespace plumo {

// A 24-bit picture laid out exactly as a top-down device-independent section: three bytes per
// pixel in the order blue, green, red, the top row first, each row padded to four bytes.
// That layout lets the Win32 layer hand the pixels to the platform without converting them.
class Bitmap {
 public:
  Bitmap() = default;
  // A black picture; a width or height below 1 gives an empty one. Sizes whose pixels would not
  // fit in memory throw std::bad_alloc, as a failed allocation would.
  Bitmap(int32_t width, int32_t height);

  // width × 3 + width mod 4: the platform's row length for 24 bits per pixel.
  static constexpr size_t StrideFor(int32_t width) {
    return width < 1 ? 0 : static_cast<size_t>(width) * 3 + static_cast<size_t>(width % 4);
  }

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  size_t stride() const { return stride_; }
  bool is_empty() const { return width_ < 1 || height_ < 1; }
  Rect rect() const { return {0, 0, width_, height_}; }

  // Like the platform's bitmap: asking for the size it already has keeps the pixels; any other
  // size starts black.
  void Resize(int32_t width, int32_t height);
  // For a caller that writes every pixel next: the size it already has keeps the pixels, any
  // other size leaves them as the memory happens to hold them (only the row padding is
  // cleared). Memory already held is reused when the new size fits in it.
  void ResizeForOverwrite(int32_t width, int32_t height);

  uint8_t* row(int32_t y) {
    assert(y >= 0 && y < height_);
    return pixels_.data() + static_cast<size_t>(y) * stride_;
  }
  const uint8_t* row(int32_t y) const {
    assert(y >= 0 && y < height_);
    return pixels_.data() + static_cast<size_t>(y) * stride_;
  }

  // The whole pixel buffer, rows and their padding, top row first.
  std::span<uint8_t> bytes() { return pixels_; }
  std::span<const uint8_t> bytes() const { return pixels_; }

  // Single pixels as platform colours (0x00BBGGRR); reads outside the picture give black and
  // writes outside it are dropped.
  Color pixel(int32_t x, int32_t y) const;
  void set_pixel(int32_t x, int32_t y, Color color);

  // Fills the part of `area` that lies inside the picture.
  void Fill(const Rect& area, Color color);
  void Fill(Color color) { Fill(rect(), color); }

  // Equal size and equal pixels; row padding does not count.
  friend bool operator==(const Bitmap& a, const Bitmap& b);

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  size_t stride_ = 0;
  ByteBuffer pixels_;

  // Takes the new size; the pixels are unspecified afterwards. False when it is the old one.
  bool SetSize(int32_t width, int32_t height);
};

// The platform's rectangle-to-rectangle copy in plain source-copy mode with colour-on-colour
// stretching. Equal sizes copy pixel for pixel; different sizes pick the nearest source
// row and column for every target pixel, with the platform's own choice of neighbour.
// An empty or inverted target or source rectangle draws nothing, and target pixels whose source
// pixel lies outside the source picture are left as they are.
void CopyRect(Bitmap& target, const Rect& target_rect, const Bitmap& source,
              const Rect& source_rect);

// True when CopyRect(target, target_rect, source, source_rect) sets every pixel of
// target_rect that lies inside its target: neither rectangle is empty, inverted or absurdly
// long, and every source pixel the copy samples lies inside the source.
bool CopyRectCovers(const Rect& target_rect, const Bitmap& source, const Rect& source_rect);

// Copies `source_rect` of the source 1:1 with its top-left corner at `at`.
void CopyRect(Bitmap& target, Point at, const Bitmap& source, const Rect& source_rect);

// Draws the whole source at `at`, leaving out every pixel of the colour `transparent`.
void DrawTransparent(Bitmap& target, Point at, const Bitmap& source, Color transparent);

// The source column (or row) the platform samples for each target column (row) of a copy of
// `source_length` pixels onto `target_length`. Columns and rows follow different rules.
int64_t StretchSourceColumn(int64_t target_index, int64_t source_length, int64_t target_length);
int64_t StretchSourceRow(int64_t target_index, int64_t source_length, int64_t target_length);

}  // namespace plumo
