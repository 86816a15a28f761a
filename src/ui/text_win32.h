#pragma once

#include <windows.h>

#include <vector>

#include "base/bitmap.h"
#include "base/point.h"
#include "base/text.h"

namespace plumo::ui {

// The platform font for a skin font, made on first use and kept for the program's life (a
// handful of faces and sizes in all).
HFONT FontFor(const SkinFont& font);

// Measures text with the platform's metrics for the font, on the screen's device.
class GdiTextMeasure : public TextMeasure {
 public:
  TextExtent Extent(const SkinFont& font, std::string_view text) const override;
};

// The one measure the program's windows share.
const GdiTextMeasure& ScreenTextMeasure();

// Draws the runs on a device, each moved by `offset` and cut to its clip rectangle, on a
// transparent background.
void DrawTextRuns(HDC dc, const std::vector<TextRun>& runs, Point offset);

// Draws the runs (moved by `offset`) on the pixels off screen, then puts the pixels on the
// device at `at` in one copy, so the text never flickers over an old picture.
void DrawBitmapWithTexts(HDC dc, Point at, const Bitmap& pixels, const std::vector<TextRun>& runs,
                         Point offset);

}  // namespace plumo::ui
