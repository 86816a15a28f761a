/*
 * Turns a caption with "&" marks into its shown text, plus the byte range and accelerator of the
 * first marked character.
 */
#include "base/text.h"

#include <algorithm>
#include <cctype>

namespace plumo {

namespace {

size_t CharacterLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(length, text.size() - at);
}

}  // namespace

ShownCaption ShowCaption(std::string_view caption) {
  ShownCaption shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    // A lone "&" at the end fails this test and shows as is; for "&&" the first is skipped and the
    // second appended, so "A&&B" shows "A&B".
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && shown.mark == std::string::npos) {
        shown.mark = shown.text.size();
        shown.mark_length = CharacterLength(caption, i);
        const auto c = static_cast<unsigned char>(caption[i]);
        if (c < 0x80 && std::isalnum(c)) shown.accelerator = static_cast<char>(std::toupper(c));
      }
    }
    shown.text += caption[i];
  }
  return shown;
}

}  // namespace plumo
