#include "skinart/frame_art.h"

#include <algorithm>
#include <cstdlib>

#include "skinart/glyphs.h"
#include "skinart/palette.h"

namespace plumo::skinart {
namespace {

using namespace palette;

// A quarter circle of radius 6. Only the first three rows lie in the frame's top mask strip,
// the fourth in the left and right strips, so the mask's inner rectangle can start three rows
// down.
CutCorners FrameCorners(const FrameShape& shape) {
  return {shape.width, shape.height, {4, 2, 1, 1}};
}

void DrawButtonLook(Canvas& canvas, const Rect& look, int32_t caption_height,
                    const glyphs::Glyph& glyph, Rgb hot_fill, int hot_alpha, Rgb glyph_color) {
  for (int32_t y = look.top; y < look.bottom; ++y)
    canvas.HLine(look.left, look.right, y, CaptionRow(y - look.top, caption_height));
  // The outline row above and the separator row below stay, so a lit button keeps the
  // window's edge.
  const Rect lit{look.left, look.top + 1, look.right, look.bottom - 1};
  for (int32_t y = lit.top; y < lit.bottom; ++y) {
    for (int32_t x = lit.left; x < lit.right; ++x)
      canvas.Blend(x, y, hot_fill, hot_alpha);
  }
  const auto glyph_width = static_cast<int32_t>(glyph.front().size());
  const auto glyph_height = static_cast<int32_t>(glyph.size());
  canvas.Stamp(look.left + (look.width() - glyph_width) / 2,
               look.top + (look.height() - glyph_height) / 2, glyph, glyph_color);
}

enum class Look { Normal, Hover, Pressed };

// How a look lights its button: a colour laid over the bar at some strength. Close lights
// up red, the others only brighten or darken the bar.
struct Light {
  Rgb fill;
  int alpha;
  Rgb glyph;
};

Light LightOf(Look look, bool danger) {
  switch (look) {
    case Look::Normal:
      return {kWhite, 0, kGlyph};
    case Look::Hover:
      return danger ? Light{kCloseHot, 255, kGlyphHot} : Light{kWhite, 34, kGlyphHot};
    case Look::Pressed:
      return danger ? Light{kClosePressed, 255, kGlyphHot} : Light{kBlack, 70, kGlyphHot};
  }
  return {};
}

// One row of looks: normal, hover, pressed, then the same three with the restore glyph.
void DrawButtonRow(Canvas& canvas, int32_t top, int32_t width, int32_t height,
                   const glyphs::Glyph& glyph, const glyphs::Glyph* restore_glyph, bool danger) {
  const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};
  const int32_t sets = restore_glyph != nullptr ? 2 : 1;
  for (int32_t set = 0; set < sets; ++set) {
    for (int32_t i = 0; i < 3; ++i) {
      const int32_t index = set * 3 + i;
      const Light light = LightOf(looks[i], danger);
      DrawButtonLook(canvas, {index * width, top, (index + 1) * width, top + height}, height,
                     set == 0 ? glyph : *restore_glyph, light.fill, light.alpha, light.glyph);
    }
  }
}

}  // namespace

Rgb CaptionRow(int32_t y, int32_t caption_height) {
  if (y <= 0) return kOutline;
  if (y == 1) return kCaptionHighlight;
  if (y >= caption_height - 1) return kCaptionUnderline;
  return Ramp(kCaptionTop, kCaptionBottom, y - 2, caption_height - 3);
}

bool CutCorners::IsCut(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return true;
  const int32_t row = std::min(y, height - 1 - y);
  if (row >= static_cast<int32_t>(cuts.size())) return false;
  const int32_t cut = cuts[static_cast<size_t>(row)];
  return x < cut || x >= width - cut;
}

int32_t CutCorners::DepthInside(int32_t x, int32_t y) const {
  int32_t depth = std::min({x, y, width - 1 - x, height - 1 - y}) + 1;
  const auto reach = static_cast<int32_t>(cuts.size());
  for (int32_t dy = -reach; dy <= reach; ++dy) {
    for (int32_t dx = -reach; dx <= reach; ++dx) {
      const int32_t steps = std::abs(dx) + std::abs(dy);
      if (steps < depth && IsCut(x + dx, y + dy)) depth = steps;
    }
  }
  return depth;
}

Canvas CutCorners::Mask() const {
  Canvas canvas(width, height, palette::kWhite);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (!IsCut(x, y)) canvas.Set(x, y, palette::kBlack);
    }
  }
  return canvas;
}

Canvas DrawFrame(const FrameShape& shape) {
  const int32_t caption_height = shape.client.top;
  const CutCorners corners = FrameCorners(shape);
  Canvas canvas(shape.width, shape.height);
  for (int32_t y = 0; y < shape.height; ++y) {
    for (int32_t x = 0; x < shape.width; ++x) {
      Rgb c;
      if (corners.IsCut(x, y)) {
        c = kOutline;  // never shown: the mask removes it
      } else if (const int32_t depth = corners.DepthInside(x, y); depth == 1) {
        c = kOutline;
      } else if (y < caption_height) {
        // A lighter ring inside the outline lifts the caption bar; the sides catch less
        // light than the top.
        c = CaptionRow(y, caption_height);
        if (depth == 2) c = y <= 1 ? kCaptionHighlight : Lighter(c, 12);
      } else if (depth == 2) {
        c = kBorderRing;
      } else if (shape.client.contains({x, y})) {
        c = kClient;
      } else {
        c = kBorderInner;
      }
      canvas.Set(x, y, c);
    }
  }
  return canvas;
}

Canvas DrawFrameMask(const FrameShape& shape) {
  return FrameCorners(shape).Mask();
}

Canvas DrawCaptionButtons(const CaptionButtonSizes& sizes) {
  const int32_t h = sizes.height;
  const int32_t w = sizes.button_width;
  Canvas canvas(std::max(3 * sizes.close_width, 6 * w), 4 * h, kClient);
  DrawButtonRow(canvas, 0, sizes.close_width, h, glyphs::kClose, nullptr, true);
  DrawButtonRow(canvas, h, w, h, glyphs::kMaximize, &glyphs::kRestore, false);
  DrawButtonRow(canvas, 2 * h, w, h, glyphs::kMinimize, &glyphs::kRestore, false);
  DrawButtonRow(canvas, 3 * h, w, h, glyphs::kMenu, nullptr, false);
  return canvas;
}

}  // namespace plumo::skinart
