/*
 * Turns layer colours into COLORREFs, gives fonts a GDI handle that is built lazily from their
 * description and dropped on each change, and maps cursor kinds to system cursors.
 */
#include "ui/graphics.h"

#include "ui/wide.h"

namespace plumo::ui {

COLORREF ColorToRGB(Color color) {
  // A system colour is looked up with GetSysColor using the masked value as its index; any other
  // colour keeps only its low three bytes.
  if (color.is_system_color()) return GetSysColor(color.value & 0xFF);
  return static_cast<COLORREF>(color.value & 0xFFFFFF);
}

TFont& TFont::operator=(const TFont& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  charset_ = other.charset_;
  style_ = other.style_;
  // Copies the description but not the handle; this font builds its own when Handle is next asked.
  handle_ = GdiObject<HFONT>();
  return *this;
}

void TFont::SetName(std::string name) {
  name_ = std::move(name);
  // Each setter drops the handle, so the next Handle call builds a font with the new value.
  handle_ = GdiObject<HFONT>();
}

void TFont::SetHeight(int height) {
  height_ = height;
  handle_ = GdiObject<HFONT>();
}

void TFont::SetCharset(int charset) {
  charset_ = charset;
  handle_ = GdiObject<HFONT>();
}

void TFont::SetStyle(FontStyles style) {
  style_ = style;
  handle_ = GdiObject<HFONT>();
}

HFONT TFont::Handle() const {
  // If CreateFontIndirectW fails, the handle stays empty and the next call tries again.
  if (!handle_) {
    LOGFONTW font{};
    font.lfHeight = height_;
    font.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (style_ & fsItalic) ? TRUE : FALSE;
    font.lfUnderline = (style_ & fsUnderline) ? TRUE : FALSE;
    font.lfStrikeOut = (style_ & fsStrikeOut) ? TRUE : FALSE;
    font.lfCharSet = static_cast<BYTE>(charset_);
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    const std::wstring face = Widen(name_);
    // Names longer than the face field are cut so the terminating zero still fits.
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
    handle_ = GdiObject<HFONT>(CreateFontIndirectW(&font));
  }
  return handle_.get();
}

HCURSOR LoadCursorFor(TCursor cursor) {
  switch (cursor) {
    case TCursor::crHandPoint:
      return LoadCursorW(nullptr, IDC_HAND);
    case TCursor::crIBeam:
      return LoadCursorW(nullptr, IDC_IBEAM);
    case TCursor::crArrow:
      return LoadCursorW(nullptr, IDC_ARROW);
    case TCursor::crDefault:
      break;
  }
  // crDefault gives null, so the caller chooses the cursor.
  return nullptr;
}

}  // namespace plumo::ui
