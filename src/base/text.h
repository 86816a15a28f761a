#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"

namespace plumo {

// A set of font styles, one bit each.
using FontStyles = uint8_t;
inline constexpr FontStyles fsBold = 1;
inline constexpr FontStyles fsItalic = 2;
inline constexpr FontStyles fsUnderline = 4;
inline constexpr FontStyles fsStrikeOut = 8;

// A font as skins name it. The height is the platform's logical font height: positive for the
// cell height, negative for the character height. Character set 1 is the platform's default.
struct SkinFont {
  std::string name;
  int32_t height = 0;
  FontStyles style = 0;
  int32_t charset = 1;

  friend bool operator==(const SkinFont&, const SkinFont&) = default;
};

struct TextExtent {
  int32_t width = 0;
  int32_t height = 0;
};

// Measures one line of text as the platform will draw it. The core lays text out through this
// and never draws glyphs itself; the Win32 layer answers with the platform's text metrics, and
// tests with a fake of known widths.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual TextExtent Extent(const SkinFont& font, std::string_view text) const = 0;
};

// A caption as it shows: "&" marks the next character as the caption's accelerator, drawn
// underlined, and "&&" shows one "&". Only the first mark counts.
struct ShownCaption {
  std::string text;
  // Byte range of the marked character in `text`; npos when none is marked.
  size_t mark = std::string::npos;
  size_t mark_length = 0;
  // The marked character upper-cased, when the keyboard reports it by its own code (a letter
  // or digit); else 0.
  char accelerator = 0;
};
ShownCaption ShowCaption(std::string_view caption);

// One line of text placed by the core for the Win32 layer to draw: its top-left corner, on a
// transparent background, cut to `clip`.
struct TextRun {
  std::string text;
  SkinFont font;
  Color color;
  Point at;
  Rect clip;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace plumo
