#pragma once

#include <windows.h>

#include <string>

#include "base/color.h"
#include "base/text.h"
#include "ui/handles.h"

namespace plumo::ui {

inline constexpr Color clBlack{0x000000};
inline constexpr Color clLime{0x00FF00};
inline constexpr Color clWhite{0xFFFFFF};

// A colour value as the platform draws it: system colours are looked up now.
COLORREF ColorToRGB(Color color);

// A logical font as controls carry it. The platform font is made when first asked for and
// made again after a change.
class TFont {
 public:
  TFont() = default;
  TFont(std::string name, int height, Color color, int charset, FontStyles style = 0)
      : name_(std::move(name)), height_(height), color_(color), charset_(charset), style_(style) {}
  TFont(const TFont& other) { *this = other; }
  TFont& operator=(const TFont& other);

  const std::string& name() const { return name_; }
  int height() const { return height_; }
  Color color() const { return color_; }
  int charset() const { return charset_; }
  FontStyles style() const { return style_; }

  void SetName(std::string name);
  void SetHeight(int height);
  void SetColor(Color color) { color_ = color; }
  void SetCharset(int charset);
  void SetStyle(FontStyles style);

  HFONT Handle() const;

 private:
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  Color color_ = clWindowText;
  int charset_ = DEFAULT_CHARSET;
  FontStyles style_ = 0;
  mutable GdiObject<HFONT> handle_;
};

// Cursors a control can show over its client area.
enum class TCursor { crDefault, crArrow, crHandPoint, crIBeam };
HCURSOR LoadCursorFor(TCursor cursor);

}  // namespace plumo::ui
