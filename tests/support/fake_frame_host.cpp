/*
 * Test doubles for the frame's platform side: a text measure with fixed character cells, a fake
 * window host that keeps its geometry in plain fields and logs requests as strings in `calls`, and
 * loaders that build a skin data object from a package or from the builtin window skin.
 * SetClientSize reads the frame's client rectangle and goes through SetWindowRect, which calls the
 * frame's Size only when width or height changes, so `frame` must be set before SetClientSize.
 */
#include "support/fake_frame_host.h"

#include "app/builtin_skins.h"
#include "base/stream.h"

namespace plumo::test {

TextExtent FixedWidthMeasure::Extent(const SkinFont&, std::string_view text) const {
  int32_t characters = 0;
  for (const char c : text) {
    // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so the two-byte "é"
    // counts once and measures 7 pixels.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  return {7 * characters, 16};
}

void FakeFrameHost::SetWindowRect(const Rect& rect) {
  // A move that keeps width and height is still logged but does not reach the frame.
  const bool resized = rect.width() != window.width() || rect.height() != window.height();
  window = rect;
  calls.push_back("bounds " + std::to_string(rect.width()) + "x" + std::to_string(rect.height()));
  if (resized && frame != nullptr) frame->Size();
}

void FakeFrameHost::SetClientSize(int32_t width, int32_t height) {
  // Keeps the border: with the 606 × 430 default window and a 600 × 400 client, asking for 500 ×
  // 300 moves right to 606 and bottom to 430, a 506 × 330 window.
  const Rect client = frame->CalcClientRect(window);
  SetWindowRect({window.left, window.top, window.right + width - client.width(),
                 window.bottom + height - client.height()});
}

FrameColors FakeFrameHost::Colors() const {
  return {Color{0xC0C0C0}, Color{0xFFFFFF}, Color{0x808080},
          Color{0x000000}, Color{0xDFDFDF}, Color{0x404040}};
}

Bitmap FakeFrameHost::SmallIcon(Color background) const {
  Bitmap icon(16, 16);
  icon.Fill(background);
  return icon;
}

void FakeFrameHost::CloseForm() {
  std::string call = "close";
  // Whether a caption button still showed pressed when the form was asked to close.
  if (frame != nullptr) {
    // Each pressed button adds its own suffix, so two pressed buttons log it twice.
    for (const auto& object : frame->Objects()) {
      const auto* button = dynamic_cast<const TskSkinButtonObject*>(object.get());
      if (button != nullptr && button->Pressed) call += " while pressed";
    }
  }
  calls.push_back(call);
}

void FakeFrameHost::ShowPopupMenu(std::vector<SkinMenuItem> items, const Rect& anchor, bool) {
  menu = std::move(items);
  menu_anchor = anchor;
  calls.push_back("menu");
}

std::unique_ptr<LoadedSkin> LoadSkin(const PackageLayout& layout) {
  auto skin = std::make_unique<LoadedSkin>();
  // Compressed first so the package is read through ReadCompressedData, the same path a stored
  // skin takes.
  const Bytes compressed = ZlibCompress(MakePackage(layout));
  MemoryStream stream(compressed);
  skin->stored.ReadCompressedData(stream);
  // `data` is given the address of `stored`; both live in one heap object, so that address holds
  // however the returned pointer moves.
  skin->data.SetCompressedStoredSkin(&skin->stored);
  return skin;
}

std::unique_ptr<LoadedSkin> LoadBuiltinWindowSkin() {
  auto skin = std::make_unique<LoadedSkin>();
  ReadBuiltinSkin(BuiltinWindowSkin(), skin->stored);
  skin->data.SetCompressedStoredSkin(&skin->stored);
  return skin;
}

}  // namespace plumo::test
