#pragma once

#include <string>
#include <string_view>

#include "base/point.h"
#include "base/rect.h"
#include "base/text.h"
#include "skin/data/values.h"

namespace plumo {

// A caption placed in its text rectangle: the text as shown (cut with "..." when too wide),
// its size and its top-left corner.
struct CaptionLayout {
  std::string text;
  TextExtent extent;
  Point at;
};

// Cuts `caption` to the width of `area` (dropping whole characters and adding "..." until it
// fits) and places it by `alignment`, vertically centred on the font's text height.
CaptionLayout LayOutCaption(const TextMeasure& measure, const SkinFont& font,
                            std::string_view caption, const Rect& area, Alignment alignment);

// `text` without its last UTF-8 character.
std::string_view DropLastCharacter(std::string_view text);

}  // namespace plumo
