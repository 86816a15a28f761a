/*
 * Checks the two skins built into the program at three levels: the raw stored-property bytes and
 * their stated unpacked size, agreement with the skin folders in the source tree both when packed
 * and when unpacked by skintool, and the loaded skin data the main window depends on, down to
 * frame size, mask, caption layout, button looks and control sections. Each skin is loaded once
 * per process behind a function-local static and shared by every test that asks for it. Helpers
 * find sections by name and class and redo the size and layout arithmetic, so expected rectangles
 * can be traced from the section values.
 */
#include "app/builtin_skins.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "base/file_bytes.h"
#include "base/stream.h"
#include "skin/data/control_sections.h"
#include "skin/data/description.h"
#include "skin/data/frame_sections.h"
#include "skin/data/package.h"
#include "skin/data/skin_data.h"
#include "skin/data/stored_skin.h"
#include "skin/data/text_control_sections.h"
#include "skinart/embed.h"
#include "skintool/skintool.h"
#include "support/temp_dir.h"

namespace plumo {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The source skin folders; they are read at run time, so the built-in bytes are compared with
// whatever the folders hold then.
const fs::path kSkinsFolder = PathFromText(PLUMO_SKINS_FOLDER);

// The main window: a 600 x 397 client area in a 606 x 430 window.
constexpr int32_t kWindowWidth = 606;
constexpr int32_t kWindowHeight = 430;

// A skin data object loaded from one of the built-in skins, as the window's layout loads it.
struct BuiltinSkin {
  // stored is filled before data is handed its address, so the pair lives in one object and is
  // built in this order.
  explicit BuiltinSkin(std::span<const uint8_t> property) {
    ReadBuiltinSkin(property, stored);
    data.SetCompressedStoredSkin(&stored);
  }
  // Declared before data, so it is constructed first and destroyed after data.
  TskCompressedStoredSkin stored;
  TskSkinData data;
};

const TskSkinData& WindowSkin() {
  // Built on the first call and shared by all later tests; it sits on the heap, so stored never
  // changes address after data has been given it.
  static const auto skin = std::make_unique<BuiltinSkin>(BuiltinWindowSkin());
  return skin->data;
}

const TskSkinData& ButtonsSkin() {
  static const auto skin = std::make_unique<BuiltinSkin>(BuiltinButtonsSkin());
  return skin->data;
}

// The section object of that name and class, or null.
template <typename T>
const T* FrameObject(const TskSkinData& skin, std::string_view name) {
  // Null both when no section has the name and when the section found is of another class, since
  // dynamic_cast to a wrong type yields null.
  const int index = skin.FindObjectIndex(name);
  return index < 0 ? nullptr
                   : dynamic_cast<const T*>(skin.SkinObjects[static_cast<size_t>(index)].get());
}

template <typename T>
const T* Control(const TskSkinData& skin, std::string_view name) {
  const int index = skin.FindControlIndex(name);
  return index < 0 ? nullptr
                   : dynamic_cast<const T*>(skin.SkinControls[static_cast<size_t>(index)].get());
}

// How a control's face follows its size, from the section's anchors alone.
enum class Sizing { None, Fixed, Framed, HorizontalBar, VerticalBar };

// The checks run in this order, so a section with a full right-bottom anchor is Framed whatever
// its other anchors say. The tool button, with RightTopPoint (20, 12) and RightBottomPoint (0, 0),
// falls to HorizontalBar; the panel's (115, 82) makes it Framed.
Sizing SizingOf(const TskDataSkinCustomControl& section) {
  if (section.SkinRect.is_empty()) return Sizing::None;
  if (section.RightBottomPoint.x != 0 && section.RightBottomPoint.y != 0) return Sizing::Framed;
  if (section.RightTopPoint.x != 0 || section.RightTopPoint.y != 0) return Sizing::HorizontalBar;
  if (section.LeftBottomPoint.x != 0 || section.LeftBottomPoint.y != 0) return Sizing::VerticalBar;
  return Sizing::Fixed;
}

// A control's client rectangle at a size, for the framed and horizontal-bar kinds.
Rect ClientAt(const TskDataSkinCustomControl& section, int32_t width, int32_t height) {
  const int32_t dx = width - section.SkinRect.width();
  const int32_t dy = height - section.SkinRect.height();
  Rect client = section.ClientRect;
  client.right += dx;
  if (SizingOf(section) == Sizing::Framed) client.bottom += dy;
  return client;
}

struct Rgb {
  uint8_t r, g, b;
  bool is_black() const { return r == 0 && g == 0 && b == 0; }
  // Defaulted equality compares all three channels, so a pixel match means an exact colour match.
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A pixel of an uncompressed 24- or 8-bit picture, rows counted from the top.
Rgb PixelAt(const Picture& picture, int32_t x, int32_t y) {
  // A bottom-up picture stores its last row first, so y 0 in a 282-row picture reads stored row
  // 281.
  const int32_t row = picture.top_down() ? y : picture.height() - 1 - y;
  const uint8_t* p = picture.pixels().data() + static_cast<size_t>(row) * picture.row_stride();
  // An 8-bit pixel is a palette index, turned into a colour through the picture's table.
  if (picture.bits_per_pixel() == 8) {
    const Color c = picture.color(p[x]);
    return {c.red(), c.green(), c.blue()};
  }
  // 24-bit rows hold each pixel as blue, green, red, hence the reversed offsets.
  return {p[x * 3 + 2], p[x * 3 + 1], p[x * 3]};
}

// --- The packages ---------------------------------------------------------------------------

TEST(BuiltinSkins, AreStoredPropertiesHoldingALevelNineZlibStream) {
  for (const std::span<const uint8_t> property : {BuiltinWindowSkin(), BuiltinButtonsSkin()}) {
    // The 22 bytes indexed below must exist before they are read.
    ASSERT_GT(property.size(), 22u);
    // The header is a length byte of 14, the 14 characters of the name, one more byte of 0x0A,
    // then a four-byte little-endian count of the bytes that follow.
    EXPECT_EQ(property[0], 14);
    EXPECT_EQ(std::string(property.begin() + 1, property.begin() + 15), "CompressedData");
    EXPECT_EQ(property[15], 0x0A);
    const uint32_t count = property[16] | property[17] << 8 | property[18] << 16 |
                           static_cast<uint32_t>(property[19]) << 24;
    EXPECT_EQ(count, property.size() - 20);
    // 0x78 0xDA opens a zlib stream written at the highest compression level.
    EXPECT_EQ(property[20], 0x78);
    EXPECT_EQ(property[21], 0xDA);
  }
}

TEST(BuiltinSkins, StateTheSizeTheyUnpackTo) {
  for (const std::span<const uint8_t> property : {BuiltinWindowSkin(), BuiltinButtonsSkin()}) {
    TskCompressedStoredSkin stored;
    ReadBuiltinSkin(property, stored);
    // The stored size is zeroed on this copy first; the right side is the length of the package
    // DecompressPackage returns.
    stored.SetUnpackedSize(0);
    EXPECT_EQ(BuiltinSkinUnpackedSize(property), stored.DecompressPackage()->size());
  }
  // Equal bytes in a vector of their own give 0, so the size is known only for the built-in data
  // itself, not for a copy of it.
  EXPECT_EQ(BuiltinSkinUnpackedSize(
                std::vector<uint8_t>(BuiltinWindowSkin().begin(), BuiltinWindowSkin().end())),
            0u);
}

TEST(BuiltinSkins, AreTheSkinFoldersAsTheyStandNow) {
  // A stale build would carry old pictures or an old description.
  EXPECT_TRUE(std::ranges::equal(
      BuiltinWindowSkin(), skinart::PackStoredSkinProperty(kSkinsFolder / "window/skin.ini")));
  EXPECT_TRUE(std::ranges::equal(
      BuiltinButtonsSkin(), skinart::PackStoredSkinProperty(kSkinsFolder / "buttons/skin.ini")));
}

// Only the folder's direct entries are read, keyed by file name, so two folders compare by name in
// sorted order.
std::map<std::string, std::vector<uint8_t>> FilesIn(const fs::path& folder) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    files[PathText(entry.path().filename())] = ReadFileBytes(entry.path());
  return files;
}

TEST(BuiltinSkins, UnpackToTheirSourceFoldersByteForByte) {
  const std::pair<std::span<const uint8_t>, const char*> skins[] = {
      {BuiltinWindowSkin(), "window"}, {BuiltinButtonsSkin(), "buttons"}};
  for (const auto& [property, folder] : skins) {
    SCOPED_TRACE(folder);
    test::TempDir temp;
    TskCompressedStoredSkin stored;
    ReadBuiltinSkin(property, stored);
    // Only the compressed stream is written out, without the property header checked above.
    WriteFileBytes(temp / "skin.zlib", stored.compressed_data());

    std::ostringstream out, err;
    // A non-zero exit fails this skin with skintool's error text.
    ASSERT_EQ(
        skintool::Run({"unpack", PathText(temp / "skin.zlib"), PathText(temp / "out"), "--stored"},
                      out, err),
        0)
        << err.str();
    const auto unpacked = FilesIn(temp / "out");
    const auto source = FilesIn(kSkinsFolder / folder);
    std::set<std::string> unpacked_names, source_names;
    for (const auto& [name, bytes] : unpacked)
      unpacked_names.insert(name);
    for (const auto& [name, bytes] : source)
      source_names.insert(name);
    // Comparing the name sets first means a missing or extra file fails here, and unpacked.at
    // below never meets an absent name.
    ASSERT_EQ(unpacked_names, source_names);
    for (const auto& [name, bytes] : source)
      EXPECT_TRUE(unpacked.at(name) == bytes) << name << " differs";
  }
}

TEST(BuiltinSkins, EveryLookLiesInsideItsPicture) {
  // Rectangles that are places within the element rather than looks in a picture.
  const std::set<std::string> placements = {"clientrect", "textrect", "captionrect", "itemsrect",
                                            "frametextrect"};
  // The lambda returns void, so a failing ASSERT_NE inside ends only this call for one section and
  // the loops below go on with the next.
  const auto check = [&](const TskSkinData& skin, const SkinSectionObject& object,
                         int32_t picture_index, bool skinrect_in_frame) {
    SkinDescription saved;
    // Saving the section back to a description lists every rectangle it holds under its ini key,
    // so no section class needs its own list here.
    object.SaveToIni(saved);
    for (const SkinDescription::Entry& entry : saved.Entries(object.SectionName)) {
      // Keys ending in rect name a look, except the placements above; empty rectangles are looks
      // the section does not have.
      if (!entry.key.ends_with("rect") || placements.contains(entry.key)) continue;
      const Rect r = ReadRect(saved, object.SectionName, entry.key);
      if (r.is_empty()) continue;
      // A frame object whose skinrect is not in the picture list takes that look from the frame
      // picture itself; its other looks still come from the list.
      const bool in_frame = entry.key == "skinrect" && skinrect_in_frame;
      SCOPED_TRACE(object.SectionName + "." + entry.key + "=" + entry.value);
      const Picture* picture = nullptr;
      if (in_frame) {
        picture = &skin.SkinPicture;
      } else if (picture_index >= 0 &&
                 picture_index < static_cast<int32_t>(skin.PictureList.size())) {
        picture = &skin.PictureList[static_cast<size_t>(picture_index)];
      }
      ASSERT_NE(picture, nullptr) << "no picture for this look";
      // Right and bottom are exclusive edges, so they may equal the picture's width and height.
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= picture->width() &&
                  r.bottom <= picture->height());
    }
  };
  for (const TskSkinData* skin : {&WindowSkin(), &ButtonsSkin()}) {
    for (const auto& object : skin->SkinObjects)
      check(*skin, *object, object->ActivePictureIndex, !object->SkinRectInAPicture);
    for (const auto& control : skin->SkinControls)
      check(*skin, *control, control->PictureIndex, false);
  }
}

// --- The window skin ------------------------------------------------------------------------

TEST(WindowSkin, FrameIsA210By282PictureWithOneMaskAndNoInactiveLook) {
  const TskSkinData& skin = WindowSkin();
  ASSERT_FALSE(skin.EmptySkin);
  EXPECT_EQ(skin.SkinPicture.width(), 210);
  EXPECT_EQ(skin.SkinPicture.height(), 282);
  EXPECT_EQ(skin.SkinPicture.bits_per_pixel(), 24);
  EXPECT_EQ(skin.SkinMask.width(), 210);
  EXPECT_EQ(skin.SkinMask.height(), 282);
  EXPECT_TRUE(skin.InactiveSkinPicture.empty());
  EXPECT_FALSE(skin.AutoInactiveImage);
  EXPECT_EQ(skin.InactiveEffectKind, InactiveEffect::iebrightness);
  // A 3-pixel border left and right, a 30-pixel caption and a 3-pixel bottom border: 282 - 249 is
  // the 33 checked below.
  EXPECT_EQ(skin.FrameClientRect, (Rect{3, 30, 207, 279}));
  EXPECT_TRUE(skin.CaptionButtonsRect.is_empty());
  EXPECT_EQ(skin.CaptionButtonsOffset, 0);
  EXPECT_FALSE(skin.CaptionButtonsAtLeft);
  EXPECT_EQ(skin.SkinInfoName, "Plumo Graphite");
  EXPECT_EQ(skin.SkinInfoAuthor, "Plumo");

  // The smallest window is the picture's width by its caption and bottom border: 210 x 33.
  EXPECT_EQ(skin.SkinPicture.height() - skin.FrameClientRect.height(), 33);
  // The client area of 600 x 397 makes the 606 x 430 window.
  EXPECT_EQ(
      600 + skin.FrameClientRect.left + (skin.SkinPicture.width() - skin.FrameClientRect.right),
      kWindowWidth);
  // 397 + 30 + 3 = 430, as 600 + 3 + 3 = 606 above.
  EXPECT_EQ(
      397 + skin.FrameClientRect.top + (skin.SkinPicture.height() - skin.FrameClientRect.bottom),
      kWindowHeight);
}

TEST(WindowSkin, MaskKeepsTheWholeMovedMaskRectangleAndCutsOnlyTheCorners) {
  const TskSkinData& skin = WindowSkin();
  ASSERT_EQ(skin.FrameMaskArea, (Rect{2, 3, 208, 279}));
  // dx = 606 - 210 = 396 and dy = 430 - 282 = 148, so the mask area (2, 3, 208, 279) becomes (2,
  // 3, 604, 427) at the main window's size.
  const int32_t dx = kWindowWidth - skin.SkinPicture.width();
  const int32_t dy = kWindowHeight - skin.SkinPicture.height();
  const Rect moved{skin.FrameMaskArea.left, skin.FrameMaskArea.top, skin.FrameMaskArea.right + dx,
                   skin.FrameMaskArea.bottom + dy};
  EXPECT_EQ(moved, (Rect{2, 3, 604, 427}));

  // Pure black is window, anything else is cut: a quarter circle at each corner, nowhere else.
  int cut = 0;
  for (int32_t y = 0; y < skin.SkinMask.height(); ++y) {
    for (int32_t x = 0; x < skin.SkinMask.width(); ++x) {
      if (PixelAt(skin.SkinMask, x, y).is_black()) continue;
      ++cut;
      EXPECT_FALSE(skin.FrameMaskArea.contains({x, y})) << x << "," << y;
      // The four corner boxes are 4 x 4: x below 4 or from 206, y below 4 or from 278.
      const bool near_corner = (x < 4 || x >= 206) && (y < 4 || y >= 278);
      EXPECT_TRUE(near_corner) << x << "," << y;
    }
  }
  // Eight cut pixels in each of the four corners, 32 in all.
  EXPECT_EQ(cut, 4 * (4 + 2 + 1 + 1));
  EXPECT_FALSE(PixelAt(skin.SkinMask, 0, 0).is_black());
  EXPECT_FALSE(PixelAt(skin.SkinMask, 209, 281).is_black());
}

TEST(WindowSkin, FrameObjectsComeInOrderWithTheirCommands) {
  const TskSkinData& skin = WindowSkin();
  std::vector<std::string> names;
  for (const auto& object : skin.SkinObjects)
    names.push_back(object->SectionName + ":" + object->ClassName());
  // ElementsAre checks count and order, so an added, dropped or moved section fails.
  EXPECT_THAT(names,
              ElementsAre("caption:TskDataSkinCaption", "closebutton:TskDataSkinStdButton",
                          "maxbutton:TskDataSkinStdButton", "minbutton:TskDataSkinStdButton",
                          "sysmenubutton:TskDataSkinStdButton", "menuitem:TskDataSkinMenuItem",
                          "mainmenubaritem:TskDataSkinMainMenuBarItem",
                          "mainmenubarclosebutton:TskDataSkinMainMenuBarButton",
                          "mainmenubarmaxbutton:TskDataSkinMainMenuBarButton",
                          "mainmenubarminbutton:TskDataSkinMainMenuBarButton",
                          "mainmenubarsysmenubutton:TskDataSkinMainMenuBarButton"));

  const std::pair<const char*, SkinCommand> buttons[] = {
      {"closebutton", SkinCommand::cmclose},
      {"maxbutton", SkinCommand::cmmaximize},
      {"minbutton", SkinCommand::cmminimize},
      {"sysmenubutton", SkinCommand::cmsysmenu},
  };
  for (const auto& [name, command] : buttons) {
    SCOPED_TRACE(name);
    const auto* button = FrameObject<TskDataSkinStdButton>(skin, name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Command, command);
    // Each caption button takes its looks from picture list entry 0 rather than from the frame
    // picture.
    EXPECT_TRUE(button->SkinRectInAPicture);
    EXPECT_EQ(button->ActivePictureIndex, 0);
    EXPECT_EQ(button->SkinRect.height(), 30);
    // Every look a button has is as big as its normal look.
    for (const Rect& look : {button->ActiveSkinRect, button->DownRect}) {
      EXPECT_EQ(look.width(), button->SkinRect.width());
      EXPECT_EQ(look.height(), 30);
    }
    // No inactive look: the caption buttons look the same when the window is inactive.
    EXPECT_TRUE(button->InactiveSkinRect.is_empty());
    // Only maximize and minimize carry the three restore looks; close and the system menu button
    // must have none.
    const bool has_restore_state =
        command == SkinCommand::cmmaximize || command == SkinCommand::cmminimize;
    EXPECT_EQ(button->RestoreRect.is_empty(), !has_restore_state);
    EXPECT_EQ(button->RestoreActiveRect.is_empty(), !has_restore_state);
    EXPECT_EQ(button->RestoreDownRect.is_empty(), !has_restore_state);
  }
  // 43 + 25 = 68 pixels of buttons, which LayOutCaption places from the right.
  EXPECT_EQ(FrameObject<TskDataSkinStdButton>(skin, "closebutton")->SkinRect.width(), 43);
  EXPECT_EQ(FrameObject<TskDataSkinStdButton>(skin, "minbutton")->SkinRect.width(), 25);
}

// Where the caption and its buttons land at the main window's size, laid out as the frame
// lays them: the caption rectangle's right edge moves with the window, the shown buttons
// (close and minimize) stand side by side from there leftward, and the caption object ends
// where they begin.
struct CaptionLayout {
  // The caption rectangle with its right edge moved by the window's growth.
  Rect caption_area;
  Rect close;
  Rect minimize;
  Rect caption;
  Rect text;
};

// Buttons are placed right to left: each ends at x, and x then steps left by the button's width
// plus CaptionButtonsOffset. Only close and minimize are placed, and their sections must exist.
// The caption's right edge adds the offset back, ending flush with the last button; the text
// rectangle widens by the caption's own growth and moves from caption-relative to window
// coordinates.
CaptionLayout LayOutCaption(const TskSkinData& skin) {
  const int32_t dx = kWindowWidth - skin.SkinPicture.width();
  CaptionLayout layout;
  layout.caption_area = skin.CaptionArea;
  layout.caption_area.right += dx;
  int32_t x = layout.caption_area.right;
  const auto place = [&](const char* name) {
    const Rect look = FrameObject<TskDataSkinStdButton>(skin, name)->SkinRect;
    const Rect placed{x - look.width(), layout.caption_area.top, x,
                      layout.caption_area.top + look.height()};
    x -= look.width() + skin.CaptionButtonsOffset;
    return placed;
  };
  layout.close = place("closebutton");
  layout.minimize = place("minbutton");
  const auto* caption = FrameObject<TskDataSkinCaption>(skin, "caption");
  layout.caption = caption->SkinRect;
  layout.caption.right = x + skin.CaptionButtonsOffset;
  layout.text = caption->TextRect;
  layout.text.right += layout.caption.width() - caption->SkinRect.width();
  layout.text = layout.text.offset_by(layout.caption.left, layout.caption.top);
  return layout;
}

TEST(WindowSkin, CaptionAndButtonsLandWhereTheMainWindowPutsThem) {
  const TskSkinData& skin = WindowSkin();
  ASSERT_NE(FrameObject<TskDataSkinCaption>(skin, "caption"), nullptr);
  const CaptionLayout layout = LayOutCaption(skin);
  // dx is 396, so the caption area's right edge 204 moves to 600; with an offset of 0, close takes
  // 557 to 600 and minimize 532 to 557, and the caption ends at 532.
  EXPECT_EQ(layout.caption_area, (Rect{6, 0, 600, 30}));
  EXPECT_EQ(layout.close, (Rect{557, 0, 600, 30}));
  EXPECT_EQ(layout.minimize, (Rect{532, 0, 557, 30}));
  EXPECT_EQ(layout.caption, (Rect{5, 3, 532, 29}));
  EXPECT_EQ(layout.text, (Rect{9, 5, 530, 23}));

  // The caption's own place, moved with the frame from the corner zones it spans, ends at
  // the same edge, so the text never runs under the minimize button.
  const Rect skinrect = FrameObject<TskDataSkinCaption>(skin, "caption")->SkinRect;
  const Rect top_left_zone{0, 0, skin.FrameLeftTop.x, skin.FrameLeftTop.y};
  const Rect top_right_zone{skin.FrameRightTop.x, 0, skin.SkinPicture.width(),
                            skin.FrameRightTop.y};
  // Starting in the top-left zone and ending in the top-right one, the caption stretches by the
  // window's growth: 136 + 396 = 532, the edge where minimize begins.
  EXPECT_TRUE(top_left_zone.contains({skinrect.left, skinrect.top}));
  EXPECT_TRUE(top_right_zone.contains({skinrect.right, skinrect.bottom}));
  EXPECT_EQ(skinrect.right + kWindowWidth - skin.SkinPicture.width(), layout.caption.right);
}

TEST(WindowSkin, CaptionTextIsBoldArialWhiteWhenActiveAndSilverWhenNot) {
  const auto* caption = FrameObject<TskDataSkinCaption>(WindowSkin(), "caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->FontName, "Arial");
  EXPECT_EQ(caption->FontHeight, 14);
  EXPECT_EQ(caption->FontStyle, fsBold);
  EXPECT_EQ(caption->FontColor.value, 12632256);
  EXPECT_EQ(caption->ActiveFontColor.value, 16777215);
  EXPECT_EQ(caption->Alignment, Alignment::taLeftJustify);
  EXPECT_FALSE(caption->Shadow);
  // No separate active look, and a skinrect outside the picture list: the caption's look comes
  // from the frame picture.
  EXPECT_TRUE(caption->ActiveSkinRect.is_empty());
  EXPECT_FALSE(caption->SkinRectInAPicture);
  EXPECT_FALSE(caption->Morphing);
}

TEST(WindowSkin, CaptionButtonsBlendIntoTheCaptionBar) {
  // A button at rest repeats the bar's rows under it; only its glyph stands out.
  const TskSkinData& skin = WindowSkin();
  const Picture& looks = skin.PictureList.at(0);
  const auto* close = FrameObject<TskDataSkinStdButton>(skin, "closebutton");
  ASSERT_NE(close, nullptr);
  const int32_t bar_x = 150;  // under the buttons at the picture's own size, clear of corners
  // Column left + 1 of the close look is compared row by row with the frame's column 150, starting
  // at row 0, where the caption area starts.
  for (int32_t y = 0; y < 30; ++y) {
    EXPECT_EQ(PixelAt(looks, close->SkinRect.left + 1, close->SkinRect.top + y),
              PixelAt(skin.SkinPicture, bar_x, y))
        << "row " << y;
  }
}

TEST(WindowSkin, PanelIsFramedByOnePixelOnEverySide) {
  const auto* panel = Control<TskDataSkinPanelControl>(WindowSkin(), "panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->PictureIndex, 4);
  EXPECT_EQ(panel->MaskPictureIndex, -1);
  // The face is 117 x 84; the anchors leave a one-pixel border, and the client (1, 1, 116, 83) is
  // that face less its border.
  EXPECT_EQ(panel->SkinRect, (Rect{3, 404, 120, 488}));
  EXPECT_EQ(panel->LeftTopPoint, (Point{1, 1}));
  EXPECT_EQ(panel->RightTopPoint, (Point{115, 1}));
  EXPECT_EQ(panel->LeftBottomPoint, (Point{1, 82}));
  EXPECT_EQ(panel->RightBottomPoint, (Point{115, 82}));
  EXPECT_EQ(panel->ClientRect, (Rect{1, 1, 116, 83}));
  EXPECT_EQ(panel->BgPictureIndex, -1);
  EXPECT_TRUE(panel->CaptionRect.is_empty());

  EXPECT_EQ(SizingOf(*panel), Sizing::Framed);
  // The browser view's panel and the ticker's, which is lower than the section itself.
  EXPECT_EQ(ClientAt(*panel, 600, 357), (Rect{1, 1, 599, 356}));
  // The ticker at 260 x 24 gives dx 143 and dy -60, so the client shrinks to (1, 1, 259, 23).
  EXPECT_EQ(ClientAt(*panel, 260, 24), (Rect{1, 1, 259, 23}));
}

TEST(WindowSkin, CarriesTheOtherControlSectionsWithPictures) {
  const TskSkinData& skin = WindowSkin();
  const auto* edit = Control<TskDataSkinEditControl>(skin, "edit");
  const auto* check = Control<TskDataSkinCheckRadioControl>(skin, "checkbox");
  const auto* radio = Control<TskDataSkinCheckRadioControl>(skin, "radiobutton");
  const auto* scroll = Control<TskDataSkinScrollBarControl>(skin, "vscrollbar");
  const auto* hscroll = Control<TskDataSkinScrollBarControl>(skin, "hscrollbar");
  const auto* gauge = Control<TskDataSkinGaugeControl>(skin, "gauge");
  ASSERT_TRUE(edit && check && radio && scroll && hscroll && gauge);
  for (const TskDataSkinCustomControl* section :
       std::initializer_list<const TskDataSkinCustomControl*>{edit, check, radio, scroll, hscroll,
                                                              gauge}) {
    SCOPED_TRACE(section->SectionName);
    EXPECT_GE(section->PictureIndex, 0);
    EXPECT_LT(section->PictureIndex, static_cast<int32_t>(skin.PictureList.size()));
    EXPECT_FALSE(section->SkinRect.is_empty());
  }
  // The anchors decide each kind: the edit stretches both ways, the vertical scroll bar
  // vertically, the others horizontally.
  EXPECT_EQ(SizingOf(*edit), Sizing::Framed);
  EXPECT_EQ(SizingOf(*check), Sizing::HorizontalBar);
  EXPECT_EQ(SizingOf(*scroll), Sizing::VerticalBar);
  EXPECT_EQ(SizingOf(*hscroll), Sizing::HorizontalBar);
  EXPECT_EQ(SizingOf(*gauge), Sizing::HorizontalBar);
  EXPECT_FALSE(check->CheckImageRect.is_empty());
  EXPECT_FALSE(scroll->ThumbRect.is_empty());
  EXPECT_FALSE(gauge->ProgressRect.is_empty());
}

TEST(WindowSkin, SystemMenuIsASkinnedPopupWithAMenuItemSection) {
  const TskSkinData& skin = WindowSkin();
  const TskDataSkinPopupWindow& popup = skin.PopupWindowData;
  ASSERT_GE(popup.WindowPictureIndex, 0);
  ASSERT_LT(popup.WindowPictureIndex, static_cast<int32_t>(skin.PictureList.size()));
  ASSERT_GE(popup.MaskPictureIndex, 0);
  ASSERT_LT(popup.MaskPictureIndex, static_cast<int32_t>(skin.PictureList.size()));
  const Picture& window = skin.PictureList[static_cast<size_t>(popup.WindowPictureIndex)];
  const Picture& mask = skin.PictureList[static_cast<size_t>(popup.MaskPictureIndex)];
  // The mask must have the face's size, and the items rectangle must lie within the face.
  EXPECT_EQ(mask.width(), window.width());
  EXPECT_EQ(mask.height(), window.height());
  EXPECT_TRUE((Rect{0, 0, window.width(), window.height()}).encloses(popup.ItemsRect));
  EXPECT_NE(popup.ScrollMarkerColor, popup.ScrollMarkerActiveColor);

  const auto* item = FrameObject<TskDataSkinMenuItem>(skin, "menuitem");
  ASSERT_NE(item, nullptr);
  // The items sit on the popup's face, so their normal look carries its colour.
  const Picture& looks = skin.PictureList.at(static_cast<size_t>(item->ActivePictureIndex));
  // One pixel in from the top-left corner of the item's normal look and of the items rectangle
  // must be the same colour.
  EXPECT_EQ(PixelAt(looks, item->SkinRect.left + 1, item->SkinRect.top + 1),
            PixelAt(window, popup.ItemsRect.left + 1, popup.ItemsRect.top + 1));
  EXPECT_FALSE(item->ActiveSkinRect.is_empty());
  EXPECT_FALSE(item->DividerRect.is_empty());
  EXPECT_NE(item->FontColor, item->UnEnabledFontColor);
  EXPECT_EQ(item->ActiveFontColor.value, 16777215);

  // The hint window needs a picture and a client rectangle as well.
  EXPECT_GE(skin.HintWindowData.WindowPictureIndex, 0);
  EXPECT_FALSE(skin.HintWindowData.ClientRect.is_empty());
}

// --- The buttons skin -----------------------------------------------------------------------

TEST(ButtonsSkin, ToolButtonIsAHorizontalBarWithLightHoverAndPressedLooks) {
  const TskSkinData& skin = ButtonsSkin();
  ASSERT_FALSE(skin.EmptySkin);
  const auto* button = Control<TskDataSkinButtonControl>(skin, "toolbutton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->PictureIndex, 4);
  // The three looks are 25 x 26 and stand side by side at x 55, 80 and 105.
  EXPECT_EQ(button->SkinRect, (Rect{55, 31, 80, 57}));
  EXPECT_EQ(button->ActiveSkinRect, (Rect{80, 31, 105, 57}));
  EXPECT_EQ(button->DownSkinRect, (Rect{105, 31, 130, 57}));
  EXPECT_TRUE(button->DisabledSkinRect.is_empty());
  EXPECT_EQ(button->LeftTopPoint, (Point{5, 11}));
  EXPECT_EQ(button->RightTopPoint, (Point{20, 12}));
  EXPECT_EQ(button->LeftBottomPoint, (Point{0, 0}));
  EXPECT_EQ(button->RightBottomPoint, (Point{0, 0}));
  EXPECT_EQ(button->ClientRect, (Rect{2, 2, 23, 24}));
  EXPECT_EQ(button->FontName, "Arial");
  EXPECT_EQ(button->FontHeight, 14);
  EXPECT_EQ(button->FontColor.value, 12163713);
  EXPECT_EQ(button->ActiveFontColor.value, 0);
  EXPECT_EQ(button->DownFontColor.value, 0);
  EXPECT_EQ(button->DisabledFontColor.value, 0);
  EXPECT_FALSE(button->Morphing);
  EXPECT_EQ(button->MorphKind, MorphKind::mkdefault);

  EXPECT_EQ(SizingOf(*button), Sizing::HorizontalBar);
  // "Open FLV" at 80 x 26: five pixels of head and tail, the caption in (2, 2, 78, 24).
  EXPECT_EQ(button->LeftTopPoint.x, 5);
  EXPECT_EQ(button->SkinRect.width() - button->RightTopPoint.x, 5);
  EXPECT_EQ(button->SkinRect.height(), 26);
  // At 80 x 26, dx is 55 and dy 0, so the client's right edge goes from 23 to 78 and, as a
  // horizontal bar, its bottom stays at 24.
  EXPECT_EQ(ClientAt(*button, 80, 26), (Rect{2, 2, 78, 24}));

  // Black captions need light faces: hover and pressed are far lighter than the rest face.
  const Picture& faces = skin.PictureList.at(4);
  const auto brightness = [&](const Rect& look) {
    // Sampled at (12, 13) within each look, inside its client rectangle (2, 2, 23, 24).
    const Rgb c = PixelAt(faces, look.left + 12, look.top + 13);
    return c.r + c.g + c.b;
  };
  // Channel sums above 510 and 450 for hover and pressed, below 240 for the rest face.
  EXPECT_GT(brightness(button->ActiveSkinRect), 3 * 170);
  EXPECT_GT(brightness(button->DownSkinRect), 3 * 150);
  EXPECT_LT(brightness(button->SkinRect), 3 * 80);
}

TEST(ButtonsSkin, GreysOutWhenInactiveAndCarriesItsOwnColours) {
  const TskSkinData& skin = ButtonsSkin();
  EXPECT_EQ(skin.InactiveEffectKind, InactiveEffect::iegrayscale);
  // An 8-bit mask, so PixelAt would read it through its palette.
  EXPECT_EQ(skin.SkinMask.bits_per_pixel(), 8);
  EXPECT_EQ(skin.SkinMask.width(), skin.SkinPicture.width());

  TskCompressedStoredSkin stored;
  ReadBuiltinSkin(BuiltinButtonsSkin(), stored);
  MemoryStream unpacked;
  stored.DecompressPackage(unpacked);
  // The description is read from the unpacked package and parsed on its own to find the SKINCOLORS
  // section.
  const SkinPackage package = ReadSkinPackage(unpacked.bytes());
  EXPECT_TRUE(SkinDescription::Parse(package.description).HasSection("SKINCOLORS"));
}

}  // namespace
}  // namespace plumo
