#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/rect.h"

namespace plumo::skinart {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour a skin description writes for `c`: red in the lowest byte.
int32_t ColorValue(Rgb c);

// `a` moved toward `b` by alpha/255. Integer arithmetic only, so every build of the generator,
// whatever its floating-point unit, draws the same bytes.
Rgb Mix(Rgb a, Rgb b, int alpha);
// Step `step` of `steps` of a straight run from `from` to `to`, both ends included.
Rgb Ramp(Rgb from, Rgb to, int step, int steps);
Rgb Lighter(Rgb c, int amount);

// A picture being drawn: rows top to bottom, three colour bytes per pixel.
class Canvas {
 public:
  Canvas(int32_t width, int32_t height, Rgb fill = {});

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  Rgb at(int32_t x, int32_t y) const;
  // Drawing outside the canvas is dropped, so shapes may be placed at its edges freely.
  void Set(int32_t x, int32_t y, Rgb c);
  void Blend(int32_t x, int32_t y, Rgb c, int alpha);

  void Fill(const Rect& r, Rgb c);
  // Rows of `r` run from `top` to `bottom`.
  void FillVerticalRamp(const Rect& r, Rgb top, Rgb bottom);
  void HLine(int32_t x0, int32_t x1, int32_t y, Rgb c);  // x1 exclusive
  void VLine(int32_t x, int32_t y0, int32_t y1, Rgb c);  // y1 exclusive
  void Outline(const Rect& r, Rgb c);

  // Copies `source` (a rectangle of `from`) with its top-left at (x, y).
  void Copy(const Canvas& from, const Rect& source, int32_t x, int32_t y);

  // Pixel art: rows of characters, '#' is `c` at full strength, '+' at half, '-' at a
  // quarter, anything else leaves the pixel alone.
  void Stamp(int32_t x, int32_t y, const std::vector<std::string_view>& rows, Rgb c);

 private:
  int32_t width_;
  int32_t height_;
  std::vector<Rgb> pixels_;
};

// How much of pixel (x, y) a rectangle with rounded corners covers, 0 to 255, from 16
// samples per pixel. A radius of 0 gives square corners.
int RoundedCoverage(const Rect& box, int32_t radius, int32_t x, int32_t y);

// A rounded box: `border` one pixel wide around a face whose rows `face` colours, smoothed
// into what is already drawn at the corners.
template <typename FaceColor>
void DrawRoundedBox(Canvas& canvas, const Rect& box, int32_t radius, Rgb border, FaceColor face) {
  const Rect inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  const int32_t inner_radius = radius > 0 ? radius - 1 : 0;
  for (int32_t y = box.top; y < box.bottom; ++y) {
    for (int32_t x = box.left; x < box.right; ++x) {
      canvas.Blend(x, y, border, RoundedCoverage(box, radius, x, y));
      canvas.Blend(x, y, face(y - box.top), RoundedCoverage(inner, inner_radius, x, y));
    }
  }
}

}  // namespace plumo::skinart
