/*
 * Shortens a caption to fit a rectangle and then places it there. LayOutCaption measures the whole
 * text first. It then keeps dropping one UTF-8 character through DropLastCharacter and appending
 * "..." until the measured width fits or nothing of the caption is left. Last, it positions the
 * result by the alignment.
 */
#include "skin/frame/frame_text.h"

namespace plumo {

std::string_view DropLastCharacter(std::string_view text) {
  if (text.empty()) return text;
  // The search starts at the last byte and walks back over continuation bytes, so the cut falls on
  // the lead byte of the last character and that byte is dropped with them.
  size_t end = text.size() - 1;
  // Continuation bytes belong to the character that starts before them.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  return text.substr(0, end);
}

CaptionLayout LayOutCaption(const TextMeasure& measure, const SkinFont& font,
                            std::string_view caption, const Rect& area, Alignment alignment) {
  CaptionLayout layout;
  layout.text = caption;
  layout.extent = measure.Extent(font, caption);
  std::string_view kept = caption;
  // Each pass measures again after dropping one character, so the cost grows with the number of
  // characters removed.
  while (layout.extent.width > area.width() && !kept.empty()) {
    kept = DropLastCharacter(kept);
    layout.text = std::string(kept) + "...";
    layout.extent = measure.Extent(font, layout.text);
  }
  if (kept.empty() && layout.extent.width > area.width()) {
    layout.text = "...";
    layout.extent = measure.Extent(font, layout.text);
  }
  // Centred on the area's middle: top 10, height 20 and text height 13 give 10 + 10 - 6 = 14.
  layout.at.y = area.top + area.height() / 2 - layout.extent.height / 2;
  switch (alignment) {
    case Alignment::taLeftJustify:
      layout.at.x = area.left;
      break;
    case Alignment::taRightJustify:
      layout.at.x = area.right - layout.extent.width;
      break;
    case Alignment::taCenter:
      layout.at.x = area.left + area.width() / 2 - layout.extent.width / 2;
      break;
  }
  return layout;
}

}  // namespace plumo
