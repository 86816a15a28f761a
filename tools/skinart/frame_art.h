#pragma once

#include <cstdint>
#include <vector>

#include "base/rect.h"
#include "skinart/canvas.h"

namespace plumo::skinart {

// A window frame picture: a caption bar as tall as the client rectangle's top, borders
// around the client area, rounded outer corners that the mask cuts away.
struct FrameShape {
  int32_t width = 0;
  int32_t height = 0;
  Rect client;
};

Canvas DrawFrame(const FrameShape& shape);
// Black where the window is, white where the corners are cut away.
Canvas DrawFrameMask(const FrameShape& shape);

// The caption buttons' looks, one row of looks per button, each row as high as the caption:
//   row 0 close:    normal, hover, pressed                               (close_width wide)
//   row 1 maximize: normal, hover, pressed, restore, restore hover, restore pressed
//   row 2 minimize: the same six
//   row 3 system menu: normal, hover, pressed
// The rows 1 to 3 are button_width wide per look. A look repeats the caption bar's own rows
// under it, so a button reads as part of the bar until the mouse lights it.
struct CaptionButtonSizes {
  int32_t close_width = 0;
  int32_t button_width = 0;
  int32_t height = 0;
};

Canvas DrawCaptionButtons(const CaptionButtonSizes& sizes);

// The caption bar's colour in row `y` away from the corners; buttons draw over it.
Rgb CaptionRow(int32_t y, int32_t caption_height);

// A rectangle with its corners cut in steps: cuts[i] pixels go from each end of the i-th row
// counted from the top and from the bottom. Masks cut exactly these pixels.
struct CutCorners {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<int32_t> cuts;

  bool IsCut(int32_t x, int32_t y) const;
  // Steps from the pixel to the nearest pixel outside the shape: 1 on its outline.
  int32_t DepthInside(int32_t x, int32_t y) const;
  // Black inside, white cut away.
  Canvas Mask() const;
};

}  // namespace plumo::skinart
