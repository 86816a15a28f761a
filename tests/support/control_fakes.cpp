/*
 * Fakes for control tests. The canvas measures and draws text as fixed-size blocks and records
 * each run. The panel host exposes its owned FakeChild objects as opaque children. The helpers
 * build a one-section skin, or load each of the program's built-in skins once and share it.
 */
#include "support/control_fakes.h"

#include <algorithm>

#include "app/builtin_skins.h"
#include "skin/paint/picture_pixels.h"
#include "support/skin_builders.h"

namespace plumo::test {

TextExtent FakeCanvas::Extent(const SkinFont&, std::string_view text) const {
  if (text.empty()) return {};
  return {static_cast<int32_t>(text.size()) * kCharWidth, kLineHeight};
}

void FakeCanvas::DrawTexts(Bitmap& target, std::span<const TextRun> runs) const {
  for (const TextRun& run : runs) {
    const TextExtent extent = Extent(run.font, run.text);
    const Rect& c = run.clip;
    // Cuts the text box to the clip. For example, "abc" at x 5 is 21 wide, so a clip whose right
    // edge is 20 gives a box from 5 to 20.
    const Rect box{std::max(run.at.x, c.left), std::max(run.at.y, c.top),
                   std::min(run.at.x + extent.width, c.right),
                   std::min(run.at.y + extent.height, c.bottom)};
    if (!box.is_empty()) target.Fill(box, run.color);
    // Every run is recorded, even one clipped away entirely.
    drawn.push_back(run);
  }
}

Color FakeCanvas::Resolve(Color color) const {
  if (color == clBtnFace) return kFace;
  if (color == clBtnShadow) return kShadow;
  if (color == clBtnHighlight) return kHighlight;
  // Any other system colour resolves to one fixed colour, so tests need no platform palette.
  if (color.is_system_color()) return Color::from_rgb(1, 2, 3);
  return color;
}

std::vector<SkinPanelHost::Child> FakePanelHost::Children() const {
  std::vector<Child> list;
  for (const auto& child : children)
    list.push_back(child.get());
  return list;
}

bool FakePanelHost::ChildVisible(Child child) const {
  // The cast holds only because Children hands out FakeChild pointers.
  return static_cast<FakeChild*>(child)->visible;
}

void FakePanelHost::SetChildVisible(Child child, bool visible) {
  static_cast<FakeChild*>(child)->visible = visible;
}

void FakePanelHost::SetChildEnabled(Child child, bool enabled) {
  static_cast<FakeChild*>(child)->enabled = enabled;
}

std::unique_ptr<TskSkinData> SkinWithSection(const Bitmap& picture,
                                             std::unique_ptr<TskDataSkinControl> section) {
  auto skin = std::make_unique<TskSkinData>();
  skin->PictureList.push_back(PictureFrom(EncodeBmp24(picture)));
  skin->SkinControls.push_back(std::move(section));
  skin->EmptySkin = false;
  return skin;
}

LoadedSkin::LoadedSkin(std::span<const uint8_t> property) {
  ReadBuiltinSkin(property, stored);
  // The data is given the address of the sibling member stored, so the two live together in one
  // LoadedSkin.
  data.SetCompressedStoredSkin(&stored);
}

TskSkinData& WindowSkinData() {
  // Built on the first call and kept for the rest of the program, so every caller gets the same
  // data.
  static const auto skin = std::make_unique<LoadedSkin>(BuiltinWindowSkin());
  return skin->data;
}

TskSkinData& ButtonsSkinData() {
  static const auto skin = std::make_unique<LoadedSkin>(BuiltinButtonsSkin());
  return skin->data;
}

}  // namespace plumo::test
