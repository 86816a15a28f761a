/*
 * Links skin text to GDI. Skin fonts map to cached TFont objects, text is measured on the screen's
 * device context, and text runs are drawn either on a device or on a DIB section that one BitBlt
 * then copies out.
 */
#include "ui/text_win32.h"

#include <map>
#include <tuple>

#include "ui/bitmap_win32.h"
#include "ui/graphics.h"
#include "ui/handles.h"
#include "ui/wide.h"

namespace plumo::ui {

namespace {

// The key holds exactly the fields passed to TFont; colour is left out because every cached font
// is made in clWindowText.
struct FontKey {
  std::string name;
  int32_t height;
  FontStyles style;
  int32_t charset;
  friend bool operator<(const FontKey& a, const FontKey& b) {
    return std::tie(a.name, a.height, a.style, a.charset) <
           std::tie(b.name, b.height, b.style, b.charset);
  }
};

}  // namespace

HFONT FontFor(const SkinFont& font) {
  // Entries are never removed, so a returned handle stays valid for the program's life; each TFont
  // makes its platform font on its first Handle call.
  static std::map<FontKey, TFont> fonts;
  const FontKey key{font.name, font.height, font.style, font.charset};
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    it = fonts.emplace(key, TFont(font.name, font.height, clWindowText, font.charset, font.style))
             .first;
  }
  return it->second.Handle();
}

TextExtent GdiTextMeasure::Extent(const SkinFont& font, std::string_view text) const {
  const WindowDC screen(nullptr);
  const SelectedObject selected(screen.get(), FontFor(font));
  const std::wstring wide = Widen(text);
  SIZE size{};
  GetTextExtentPoint32W(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  // For empty text the height comes from the font's metrics, so an empty line still takes one
  // line's height; its width stays as measured.
  if (wide.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    size.cy = metrics.tmHeight;
  }
  return {size.cx, size.cy};
}

const GdiTextMeasure& ScreenTextMeasure() {
  static const GdiTextMeasure measure;
  return measure;
}

void DrawTextRuns(HDC dc, const std::vector<TextRun>& runs, Point offset) {
  if (runs.empty()) return;
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  for (const TextRun& run : runs) {
    // SaveDC and RestoreDC around each run undo its clip and font, so one run's clip never narrows
    // the next.
    const int saved = SaveDC(dc);
    const Rect clip = run.clip.offset_by(offset.x, offset.y);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    const SelectedObject font(dc, FontFor(run.font));
    SetTextColor(dc, ColorToRGB(run.color));
    const std::wstring wide = Widen(run.text);
    TextOutW(dc, run.at.x + offset.x, run.at.y + offset.y, wide.c_str(),
             static_cast<int>(wide.size()));
    RestoreDC(dc, saved);
  }
  SetBkMode(dc, old_mode);
}

void DrawBitmapWithTexts(HDC dc, Point at, const Bitmap& pixels, const std::vector<TextRun>& runs,
                         Point offset) {
  if (dc == nullptr || pixels.is_empty()) return;
  const DibSection section = CreateDibSection(pixels);
  if (!section.handle) return;
  const MemoryDC memory(dc);
  const SelectedObject selected(memory.get(), section.handle.get());
  DrawTextRuns(memory.get(), runs, offset);
  BitBlt(dc, at.x, at.y, pixels.width(), pixels.height(), memory.get(), 0, 0, SRCCOPY);
}

}  // namespace plumo::ui
