#pragma once

#include <cstdint>
#include <utility>

#include "base/bitmap.h"

namespace plumo {

// A picture that effects and morphs change in place, row by row: a copy of a composed bitmap,
// changed, then drawn back onto a surface. It keeps no link to the bitmap it was made from.
//
// Factors: effects and morphs take a factor meant to lie in 0..1. Anything else (a morph
// step that overshoots, NaN) is limited to 0..1 first, so a factor of 1.2 shows what 1 shows;
// no factor makes an effect touch memory outside the pictures or its work buffer.
class TskEffectBmp {
 public:
  TskEffectBmp() = default;
  // Takes over the pixels of a bitmap.
  explicit TskEffectBmp(Bitmap pixels) : pixels_(std::move(pixels)) {}

  static TskEffectBmp CreateBlank(int32_t width, int32_t height) {
    return TskEffectBmp(Bitmap(width, height));
  }
  static TskEffectBmp CreateFromBitmap(const Bitmap& bitmap) { return TskEffectBmp(bitmap); }

  int32_t width() const { return pixels_.width(); }
  int32_t height() const { return pixels_.height(); }
  // Byte size of the pixel data: height × row stride.
  size_t size() const { return pixels_.bytes().size(); }
  const Bitmap& bitmap() const { return pixels_; }
  Bitmap TakeBitmap() { return std::move(pixels_); }

  // A pixel as blue + green × 256 + red × 65536. Reads outside the picture give 0 and writes
  // outside it are dropped.
  uint32_t ReadPixel(int32_t x, int32_t y) const;
  void WritePixel(int32_t x, int32_t y, uint32_t value);
  uint8_t* RowPointer(int32_t y) { return pixels_.row(y); }
  // Copy width × 3 bytes between row y and a caller buffer of at least that size.
  void CopyRowOut(int32_t y, uint8_t* buffer) const;
  void CopyRowIn(int32_t y, const uint8_t* buffer);

  // Copies the whole picture onto `target` with its top-left corner at (x, y).
  void DrawTo(Bitmap& target, int32_t x, int32_t y) const;
  // destination (x, height − 1 − y) := this (x, y); nothing happens for a destination of
  // another size.
  void FlipInto(TskEffectBmp& destination) const;

  // One-picture effects.
  void Brighten(double factor);
  void Darken(double factor);
  void Grayscale();
  void Invert();
  // Adds one offset in −amount div 2 .. amount − 1 − amount div 2 to all three channels of
  // each pixel. The same seed gives the same noise, so repainting an inactive frame does not
  // make its noise crawl.
  void AddNoise(int32_t amount, uint32_t seed = 0x2545F491u);
  // Each pixel becomes the truncated mean of the four pixels `distance` away diagonally;
  // samples past an edge use the pixel's own row or column. A distance below 1 does nothing.
  void SplitBlur(int32_t distance);

  // Morphs of this picture (A) toward `b` at factor x: 0 shows A, 1 shows B. A morph with a
  // picture of another size does nothing.
  void Blend(const TskEffectBmp& b, double x);
  void Gradient(const TskEffectBmp& b, double x);
  void HorizontalGradient(const TskEffectBmp& b, double x);
  void VerticalGradient(const TskEffectBmp& b, double x);
  void LeftGradient(const TskEffectBmp& b, double x);
  void RightGradient(const TskEffectBmp& b, double x);
  void Push(const TskEffectBmp& b, double x);
  void LeftSlide(const TskEffectBmp& b, double x);
  void RightSlide(const TskEffectBmp& b, double x);

 private:
  bool SameSize(const TskEffectBmp& b) const {
    return b.width() == width() && b.height() == height();
  }

  Bitmap pixels_;
};

}  // namespace plumo
