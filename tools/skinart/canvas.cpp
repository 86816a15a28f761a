/*
 * Integer colour arithmetic and a Canvas that holds its pixels row by row in one vector, indexed y
 * * width + x. Set and Blend drop anything outside the canvas, and every shape method draws
 * through them, so shapes are clipped. at makes no such check, so reads must stay inside.
 * RoundedCoverage gives the smoothing weights that rounded shapes pass to Blend.
 */
#include "skinart/canvas.h"

#include <algorithm>

namespace plumo::skinart {

int32_t ColorValue(Rgb c) {
  // Colour {1, 2, 3} gives 0x030201; the bytes promote to int before shifting.
  return c.r | (c.g << 8) | (c.b << 16);
}

Rgb Mix(Rgb a, Rgb b, int alpha) {
  alpha = std::clamp(alpha, 0, 255);
  const auto channel = [alpha](uint8_t from, uint8_t to) {
    // Adding 127 rounds to the nearest value, and alpha 0 or 255 returns a or b exactly. Black
    // toward white at 128 gives (255 * 128 + 127) / 255 = 128.
    return static_cast<uint8_t>((from * (255 - alpha) + to * alpha + 127) / 255);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Rgb Ramp(Rgb from, Rgb to, int step, int steps) {
  // This also keeps a single step from dividing by zero.
  if (steps <= 1) return from;
  const int span = steps - 1;
  const auto channel = [step, span](uint8_t a, uint8_t b) {
    // Step 0 gives from and step span gives to. From 0 to 100 in 3 steps, step 1 is (100 + 1) / 2
    // = 50.
    return static_cast<uint8_t>((a * (span - step) + b * step + span / 2) / span);
  };
  return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

Rgb Lighter(Rgb c, int amount) {
  const auto channel = [amount](uint8_t v) {
    // v promotes to int, so a negative amount darkens and the clamp catches both ends.
    return static_cast<uint8_t>(std::clamp(v + amount, 0, 255));
  };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

Canvas::Canvas(int32_t width, int32_t height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

Rgb Canvas::at(int32_t x, int32_t y) const {
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::Set(int32_t x, int32_t y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::Blend(int32_t x, int32_t y, Rgb c, int alpha) {
  // Zero coverage returns early, leaving pixels outside a rounded shape untouched.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  Rgb& pixel = pixels_[static_cast<size_t>(y) * width_ + x];
  pixel = Mix(pixel, c, alpha);
}

void Canvas::Fill(const Rect& r, Rgb c) {
  for (int32_t y = r.top; y < r.bottom; ++y)
    HLine(r.left, r.right, y, c);
}

void Canvas::FillVerticalRamp(const Rect& r, Rgb top, Rgb bottom) {
  for (int32_t y = r.top; y < r.bottom; ++y)
    HLine(r.left, r.right, y, Ramp(top, bottom, y - r.top, r.height()));
}

void Canvas::HLine(int32_t x0, int32_t x1, int32_t y, Rgb c) {
  for (int32_t x = x0; x < x1; ++x)
    Set(x, y, c);
}

void Canvas::VLine(int32_t x, int32_t y0, int32_t y1, Rgb c) {
  for (int32_t y = y0; y < y1; ++y)
    Set(x, y, c);
}

void Canvas::Outline(const Rect& r, Rgb c) {
  HLine(r.left, r.right, r.top, c);
  HLine(r.left, r.right, r.bottom - 1, c);
  VLine(r.left, r.top, r.bottom, c);
  VLine(r.right - 1, r.top, r.bottom, c);
}

void Canvas::Copy(const Canvas& from, const Rect& source, int32_t x, int32_t y) {
  for (int32_t row = source.top; row < source.bottom; ++row) {
    for (int32_t column = source.left; column < source.right; ++column)
      Set(x + column - source.left, y + row - source.top, from.at(column, row));
  }
}

void Canvas::Stamp(int32_t x, int32_t y, const std::vector<std::string_view>& rows, Rgb c) {
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t column = 0; column < rows[row].size(); ++column) {
      const int32_t px = x + static_cast<int32_t>(column);
      const int32_t py = y + static_cast<int32_t>(row);
      switch (rows[row][column]) {
        case '#':
          Set(px, py, c);
          break;
        case '+':
          Blend(px, py, c, 128);
          break;
        case '-':
          Blend(px, py, c, 64);
          break;
        default:
          break;
      }
    }
  }
}

int RoundedCoverage(const Rect& box, int32_t radius, int32_t x, int32_t y) {
  if (!box.contains({x, y})) return 0;
  if (radius <= 0) return 255;
  // Only the four corner squares are cut; the circle's centre sits `radius` in from both edges.
  int32_t cx = 0;
  int32_t cy = 0;
  // Pixels in the cross between the corner squares are fully covered. Only a pixel inside a corner
  // square on both axes reaches the sampling.
  if (x < box.left + radius) {
    cx = box.left + radius;
  } else if (x >= box.right - radius) {
    cx = box.right - radius;
  } else {
    return 255;
  }
  if (y < box.top + radius) {
    cy = box.top + radius;
  } else if (y >= box.bottom - radius) {
    cy = box.bottom - radius;
  } else {
    return 255;
  }
  // Samples at the centres of a 4 x 4 grid, in eighths of a pixel.
  int inside = 0;
  const int32_t limit = radius * 8 * radius * 8;
  for (int32_t sy = 0; sy < 4; ++sy) {
    for (int32_t sx = 0; sx < 4; ++sx) {
      // Positions are in eighths of a pixel, with samples at offsets 1, 3, 5 and 7. In box {0, 0,
      // 10, 10} with radius 2, pixel (0, 0) has cx = cy = 2 and 6 of its 16 samples inside, giving
      // 95. Pixel (1, 1) has all 16 inside and gives 255.
      const int32_t dx = x * 8 + sx * 2 + 1 - cx * 8;
      const int32_t dy = y * 8 + sy * 2 + 1 - cy * 8;
      if (dx * dx + dy * dy <= limit) ++inside;
    }
  }
  return inside * 255 / 16;
}

}  // namespace plumo::skinart
