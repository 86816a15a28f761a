/*
 * Tests for the skinned panel, which drive a TskSkinPanel inside a TestPanel host and paint it
 * onto bitmaps through a fake canvas. Small builders put skin data together in code: one is a
 * section with a background picture, the other a captioned section with check images and a mask
 * that cuts its corners. The tests check several things: which picture a renamed section paints,
 * how the panel copes with extreme rectangles, and the client rectangle of each look. They also
 * cover how MapSkinRect shifts and stretches rectangles, and rolling up, checking and default
 * drawing. Finally they check that skinned faces and masks follow the section at any panel size.
 */
#include "skin/controls/skin_panel.h"

#include <limits>

#include <gtest/gtest.h>

#include "skin/paint/picture_pixels.h"
#include "skintool/preview.h"
#include "support/control_fakes.h"
#include "support/pictures.h"
#include "support/skin_builders.h"

namespace plumo {
namespace {

using test::FakeCanvas;
using test::TestPanel;

// Paints into an empty bitmap, so the returned face holds only what the panel drew, at the host's
// size.
Bitmap Face(TskSkinPanel& panel) {
  Bitmap face;
  panel.PaintOn(face, FakeCanvas());
  return face;
}

// A panel section with a background picture (the second picture of its skin).
std::unique_ptr<TskSkinData> BackgroundSkin() {
  auto section = std::make_unique<TskDataSkinPanelControl>("panel");
  section->PictureIndex = 0;
  section->SkinRect = {0, 0, 30, 30};
  // The corner points leave a 2-pixel border around a 26 x 26 middle, and the client rectangle is
  // that middle.
  section->LeftTopPoint = {2, 2};
  section->RightTopPoint = {28, 2};
  section->LeftBottomPoint = {2, 28};
  section->RightBottomPoint = {28, 28};
  section->ClientRect = {2, 2, 28, 28};
  section->BgPictureIndex = 1;
  auto skin = test::SkinWithSection(test::CoordinatePicture(30, 30), std::move(section));
  // Picture 1 is a copy of picture 0, appended so that BgPictureIndex 1 names a picture that
  // exists.
  skin->PictureList.push_back(skin->PictureList.front());
  return skin;
}

TEST(SkinPanel, NamingAnotherSectionShowsItsPictureNotAKeptFace) {
  auto skin = BackgroundSkin();
  auto& first = dynamic_cast<TskDataSkinPanelControl&>(*skin->SkinControls[0]);
  // With no background, "panel" paints its own picture 0, so its face can differ from the other
  // section's face.
  first.BgPictureIndex = -1;
  auto other = std::make_unique<TskDataSkinPanelControl>("other");
  // Index 2 is the picture appended at the end of this setup, after the two from BackgroundSkin.
  // Its geometry copies the first section, so only the picture differs.
  other->PictureIndex = 2;
  other->SkinRect = first.SkinRect;
  other->LeftTopPoint = first.LeftTopPoint;
  other->RightTopPoint = first.RightTopPoint;
  other->LeftBottomPoint = first.LeftBottomPoint;
  other->RightBottomPoint = first.RightBottomPoint;
  other->ClientRect = first.ClientRect;
  skin->SkinControls.push_back(std::move(other));
  skin->PictureList.push_back(test::PictureFrom(EncodeBmp24(test::CoordinatePicture(30, 30, 9))));

  // Sets the section name and then repaints, so each face reflects the name set just before it.
  const auto face_of = [&](const char* name, TestPanel& p) {
    p.panel.SetSkinDataName(name);
    return Face(p.panel);
  };
  TestPanel switched({0, 0, 60, 40});
  switched.panel.SetSkinData(skin.get());
  const Bitmap before = face_of("panel", switched);
  const Bitmap after = face_of("other", switched);
  // A panel that has only ever used "other" is the reference. Matching it shows that nothing
  // painted for "panel" is kept after the switch.
  TestPanel fresh({0, 0, 60, 40});
  fresh.panel.SetSkinData(skin.get());
  EXPECT_NE(after, before);
  EXPECT_EQ(after, face_of("other", fresh));
}

TEST(SkinPanel, AbsurdSkinSizesLeaveThePanelItsOwnSizeAndPaintable) {
  // The caption and check rectangles span the whole int32 range, so a width such as kMax - kMin
  // cannot be held in int32.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  auto section = std::make_unique<TskDataSkinPanelControl>("panel");
  section->PictureIndex = 0;
  section->SkinRect = {0, 0, 20000, 20000};  // a fixed face larger than any screen
  section->CaptionRect = {kMin, 0, kMax, 10};
  section->CheckImageRect = {0, 0, kMax, kMax};
  section->UnCheckImageRect = {kMin, kMin, 5, 5};
  auto skin = test::SkinWithSection(test::CoordinatePicture(30, 30), std::move(section));

  TestPanel p({0, 0, 120, 40});
  p.host.text = "Caption";
  // Checked mode is on so the check image rectangles are in play, and SkinChanged is called after
  // the skin is set.
  p.panel.SetCheckedMode(true);
  p.panel.SetSkinData(skin.get());
  p.panel.SkinChanged();
  // The host keeps its 120 x 40 bounds instead of taking the 20000-pixel skin size, and the face
  // is painted at that size.
  EXPECT_EQ(p.host.bounds, (Rect{0, 0, 120, 40}));
  const Bitmap face = Face(p.panel);
  EXPECT_EQ(face.width(), 120);
  EXPECT_EQ(face.height(), 40);
}

TEST(SkinPanel, ReportsTheClientRectangleOfEachLook) {
  struct Case {
    bool skinned;
    TskSkinBorderStyle border;
    bool caption;
    Rect expected;
  };
  using enum TskSkinBorderStyle;
  // Without a skin, a border insets each side by 1 and caption mode lowers the top by a 22-row bar
  // (1 + 22 = 23). With the window skin, caption mode adds no bar, and bvNone with a caption still
  // gets the 1-pixel inset.
  const Case cases[] = {
      {false, bvFrame, false, {1, 1, 99, 79}}, {false, bvRaised, true, {1, 23, 99, 79}},
      {false, bvNone, false, {0, 0, 100, 80}}, {false, bvNone, true, {0, 22, 100, 80}},
      {true, bvFrame, false, {1, 1, 99, 79}},  {true, bvLowered, true, {1, 1, 99, 79}},
      {true, bvNone, false, {0, 0, 100, 80}},  {true, bvNone, true, {1, 1, 99, 79}},
  };
  for (const Case& c : cases) {
    TestPanel p({0, 0, 100, 80});
    p.panel.SetBorderStyle(c.border);
    p.panel.SetCaptionMode(c.caption);
    if (c.skinned) p.panel.SetSkinData(&test::WindowSkinData());
    EXPECT_EQ(p.panel.PanelClientRect(), c.expected)
        << c.skinned << " " << static_cast<int>(c.border) << " " << c.caption;
  }
  const auto skin = BackgroundSkin();
  TestPanel p({0, 0, 100, 80});
  p.panel.SetSkinData(skin.get());
  // A section with a background picture reports the whole panel as its client area.
  EXPECT_EQ(p.panel.PanelClientRect(), (Rect{0, 0, 100, 80}));
  // The picture is laid over the whole panel in whole tiles from its corner.
  const Bitmap face = Face(p.panel);
  // The coordinate picture records where each pixel came from, so (95, 65) traces to (95 mod 30,
  // 65 mod 30) = (5, 5) of the 30 x 30 picture.
  EXPECT_EQ(test::SourceOf(face, 95, 65), (Point{5, 5}));
}

TEST(SkinPanel, MapSkinRectMovesCornersAndStretchesMiddles) {
  // The framed skin is 117 x 84 with corners at x 10 and 100 and at y 8 and 70. Mapping it to 300
  // x 200 gives dx = 300 - 117 = 183 and dy = 200 - 84 = 116.
  const ControlSkin framed{{0, 0, 117, 84}, {{10, 8}, {100, 8}, {10, 70}, {100, 70}, {}}};
  const auto map = [&](const Rect& r) {
    return MapSkinRect(r, framed, SizingKind::Framed, 300, 200);
  };
  const int dx = 183, dy = 116;
  // Edges left of x 10 or above y 8 stay put. Edges right of x 100 move by dx and edges below y 70
  // move by dy, so a rectangle that spans the middle stretches.
  EXPECT_EQ(map({2, 2, 8, 6}), (Rect{2, 2, 8, 6}));
  EXPECT_EQ(map({102, 2, 110, 6}), (Rect{102 + dx, 2, 110 + dx, 6}));
  EXPECT_EQ(map({2, 72, 8, 80}), (Rect{2, 72 + dy, 8, 80 + dy}));
  EXPECT_EQ(map({102, 72, 110, 80}), (Rect{102 + dx, 72 + dy, 110 + dx, 80 + dy}));
  EXPECT_EQ(map({5, 2, 110, 6}), (Rect{5, 2, 110 + dx, 6}));
  EXPECT_EQ(map({5, 5, 110, 80}), (Rect{5, 5, 110 + dx, 80 + dy}));
  EXPECT_EQ(map({5, 72, 110, 80}), (Rect{5, 72 + dy, 110 + dx, 80 + dy}));
  EXPECT_EQ(map({2, 5, 8, 80}), (Rect{2, 5, 8, 80 + dy}));
  EXPECT_EQ(map({102, 5, 110, 80}), (Rect{102 + dx, 5, 110 + dx, 80 + dy}));
  // All four edges lie between the corners, so the rectangle is unchanged.
  EXPECT_EQ(map({50, 40, 60, 50}), (Rect{50, 40, 60, 50}));

  // The bar skin is 25 wide with its ends at x 5 and 20. At width 80, edges past 20 move by 80 -
  // 25 = 55, so right edge 23 becomes 78.
  const ControlSkin bar{{0, 0, 25, 26}, {{5, 11}, {20, 12}, {}, {}, {}}};
  EXPECT_EQ(MapSkinRect({2, 2, 23, 24}, bar, SizingKind::HorizontalBar, 80, 26),
            (Rect{2, 2, 78, 24}));
  EXPECT_EQ(MapSkinRect({21, 0, 24, 5}, bar, SizingKind::HorizontalBar, 80, 26),
            (Rect{76, 0, 79, 5}));
  EXPECT_EQ(MapSkinRect({6, 0, 10, 5}, bar, SizingKind::HorizontalBar, 80, 26),
            (Rect{6, 0, 10, 5}));
  // The column works the same way vertically: at height 100, edges past y 20 move by 100 - 25 =
  // 75, so 21 becomes 96.
  const ControlSkin column{{0, 0, 26, 25}, {{11, 5}, {}, {12, 20}, {}, {}}};
  EXPECT_EQ(MapSkinRect({2, 2, 24, 23}, column, SizingKind::VerticalBar, 26, 100),
            (Rect{2, 2, 24, 98}));
  EXPECT_EQ(MapSkinRect({0, 21, 5, 24}, column, SizingKind::VerticalBar, 26, 100),
            (Rect{0, 96, 5, 99}));
}

TEST(SkinPanel, RollsUpToItsCaptionOrItsSkinBorderAndBackWithItsChildren) {
  TestPanel p({0, 0, 200, 150});
  p.host.children.push_back(std::make_unique<test::FakeChild>());
  p.host.children.push_back(std::make_unique<test::FakeChild>(test::FakeChild{false, true}));
  test::FakeChild& shown = *p.host.children[0];
  test::FakeChild& hidden = *p.host.children[1];

  p.panel.SetRollUpState(true);  // without roll-up mode the state stays down
  EXPECT_FALSE(p.panel.RollUpState());
  EXPECT_EQ(p.host.bounds.height(), 150);

  p.panel.SetRollUpMode(true);
  p.panel.SetRollUpState(true);
  // Rolled up without a skin, the panel keeps 23 rows, the client top of an unskinned bordered
  // panel with a caption. RealHeight stores the 150 to return to, and visible children are hidden.
  EXPECT_EQ(p.host.bounds.height(), 23);
  EXPECT_EQ(p.panel.RealHeight(), 150);
  EXPECT_FALSE(shown.visible);

  // A new skin refits the rolled-up height to its border rows and keeps the full height.
  p.panel.SetSkinData(&test::WindowSkinData());
  EXPECT_EQ(p.host.bounds.height(), 84 - 82);
  EXPECT_EQ(p.panel.RealHeight(), 150);

  p.panel.SetRollUpState(false);
  EXPECT_EQ(p.host.bounds.height(), 150);
  // After rolling down, RealHeight reads -1, meaning no height is stored. The first child is shown
  // again while the second stays invisible.
  EXPECT_EQ(p.panel.RealHeight(), -1);
  EXPECT_TRUE(shown.visible);
  EXPECT_FALSE(hidden.visible);
}

TEST(SkinPanel, CheckingFiresOnCheckedAndEnablesTheChildrenOnlyInCheckMode) {
  TestPanel p({0, 0, 200, 150});
  p.host.children.push_back(std::make_unique<test::FakeChild>());
  int fired = 0;
  p.panel.OnChecked = [&fired] { ++fired; };
  // Without check mode, setting Checked still fires OnChecked and leaves the children enabled.
  p.panel.SetChecked(false);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(p.host.children[0]->enabled);

  p.panel.SetCheckedMode(true);
  p.panel.SetCaptionMode(true);
  p.panel.LeftButtonReleased({100, 60});  // below the caption bar
  EXPECT_FALSE(p.panel.Checked());
  p.panel.LeftButtonReleased({100, 22});  // its bottom edge counts
  EXPECT_TRUE(p.panel.Checked());
  EXPECT_EQ(fired, 2);
  // The top-left corner lies in the caption bar, so this release unchecks the panel. In check mode
  // an unchecked panel disables its children.
  p.panel.LeftButtonReleased({1, 1});
  EXPECT_FALSE(p.host.children[0]->enabled);
}

TEST(SkinPanel, DefaultLooksDrawTheirBordersAndCaptionBar) {
  using enum TskSkinBorderStyle;
  struct Case {
    TskSkinBorderStyle border;
    Color top_left, bottom_right;
  };
  // Frame draws shadow on every side, raised and lowered swap highlight and shadow between the
  // top-left and bottom-right edges, and bvNone leaves the edges in the face colour.
  const Case cases[] = {{bvFrame, FakeCanvas::kShadow, FakeCanvas::kShadow},
                        {bvRaised, FakeCanvas::kHighlight, FakeCanvas::kShadow},
                        {bvLowered, FakeCanvas::kShadow, FakeCanvas::kHighlight},
                        {bvNone, FakeCanvas::kFace, FakeCanvas::kFace}};
  for (const Case& c : cases) {
    TestPanel p({0, 0, 40, 30});
    p.panel.SetBorderStyle(c.border);
    const Bitmap face = Face(p.panel);
    // Each probe sits on one edge away from the corners, so it reads only that edge's colour.
    EXPECT_EQ(face.pixel(0, 10), c.top_left);
    EXPECT_EQ(face.pixel(10, 0), c.top_left);
    EXPECT_EQ(face.pixel(39, 10), c.bottom_right);
    EXPECT_EQ(face.pixel(0, 29), c.bottom_right);
    EXPECT_EQ(face.pixel(20, 15), FakeCanvas::kFace);
  }

  TestPanel p({0, 0, 120, 60});
  p.host.text = "Cap";
  p.panel.SetCaptionMode(true);
  const Bitmap face = Face(p.panel);
  EXPECT_EQ(face.pixel(5, 1), FakeCanvas::kHighlight);  // the inner frame of the bar
  EXPECT_EQ(face.pixel(5, 21), FakeCanvas::kShadow);
  // Left-justified text 2 pixels into the bar's inside, centred on its height.
  const Color text = FakeCanvas().Resolve(clWindowText);
  EXPECT_EQ(face.pixel(4, 10), text);
  // Column 3 is still margin, so text starting one pixel earlier would fail this check.
  EXPECT_NE(face.pixel(3, 10), text);
  EXPECT_EQ(face.pixel(4 + 3 * FakeCanvas::kCharWidth - 1, 3), text);
}

TEST(SkinPanel, SkinnedFacesAreTheSectionComposedAtTheirSize) {
  for (const Rect& bounds : {Rect{0, 0, 600, 357}, Rect{246, 366, 506, 390}}) {
    TestPanel p(bounds);
    p.host.text = "skSkinPanel1";  // no caption rectangle: the caption is never shown
    p.panel.SetSkinData(&test::WindowSkinData());
    // The skintool preview of the "panel" section at the same size is the reference, both for a
    // full-size panel and for a 260 x 24 strip.
    const skintool::ControlPreview preview =
        skintool::RenderControl(test::WindowSkinData(), "panel", bounds.width(), bounds.height(),
                                skintool::ControlState::Normal);
    EXPECT_EQ(Face(p.panel), preview.image);
  }
  // Without a border the framed section shows only its client pattern, tiled from the corner.
  TestPanel p({0, 0, 300, 200});
  p.panel.SetBorderStyle(TskSkinBorderStyle::bvNone);
  p.panel.SetSkinData(&test::WindowSkinData());
  const Bitmap face = Face(p.panel);
  // The client pattern repeats every 115 columns and 82 rows, so pixels one and two periods apart
  // match.
  EXPECT_EQ(face.pixel(0, 0), face.pixel(115, 82));
  EXPECT_EQ(face.pixel(299, 199), face.pixel(299 - 115 * 2, 199 - 82 * 2));
}

// A panel section 30 x 30 whose top band (14 rows) holds the caption between fixed corners,
// with check images beside the face and a mask whose corner pixels are cut.
std::unique_ptr<TskSkinData> CaptionedSkin() {
  auto section = std::make_unique<TskDataSkinPanelControl>("panel");
  section->PictureIndex = 0;
  section->MaskPictureIndex = 1;
  section->SkinRect = {0, 0, 30, 30};
  // The corners sit at y 14, so the caption rectangle (rows 2 to 12) lies in the band above them.
  section->LeftTopPoint = {2, 14};
  section->RightTopPoint = {28, 14};
  section->LeftBottomPoint = {2, 28};
  section->RightBottomPoint = {28, 28};
  section->ClientRect = {2, 14, 28, 28};
  section->CaptionRect = {2, 2, 28, 12};
  section->Alignment = Alignment::taLeftJustify;
  section->FontColor = Color{0x0000FF};
  // The check and uncheck images lie at x 30 and x 40, to the right of the 30-wide face in the
  // 60-wide picture.
  section->CheckImageRect = {30, 0, 38, 8};
  section->UnCheckImageRect = {40, 0, 48, 8};
  auto skin = test::SkinWithSection(test::CoordinatePicture(60, 30), std::move(section));
  // Every mask pixel is '#' except the four corners, which are '.' and are the pixels the region
  // must leave out.
  std::vector<std::string> rows(30, std::string(30, '#'));
  rows.front().front() = rows.front().back() = rows.back().front() = rows.back().back() = '.';
  skin->PictureList.push_back(test::PictureFrom(EncodeBmp24(test::PictureFromRows(rows))));
  return skin;
}

TEST(SkinPanel, SkinnedCaptionTakesItsCheckImageTextAndArrowInTheMappedRectangle) {
  const auto skin = CaptionedSkin();
  TestPanel p({0, 0, 130, 40});
  p.host.text = "Cap";
  p.panel.SetCheckedMode(true);
  p.panel.SetRollUpMode(true);
  p.panel.SetSkinData(skin.get());
  // The caption rectangle stretches to (2, 2, 128, 12); the arrow takes its last 12 pixels.
  Bitmap face = Face(p.panel);
  // The unchecked image starts at source x 40 and is drawn at (2, 3), so face pixel (3, 4) traces
  // to (40 + 1, 0 + 1) = (41, 1).
  EXPECT_EQ(test::SourceOf(face, 3, 4), (Point{41, 1}));  // the unchecked image at (2, 3)
  // The 8-pixel image ends at x 10, so the text begins at 12 and column 11 stays clear.
  const Color red = FakeCanvas().Resolve(Color{0x0000FF});
  EXPECT_EQ(face.pixel(12, 5), red);  // the text after the image and 2 pixels
  EXPECT_NE(face.pixel(11, 5), red);
  EXPECT_EQ(face.pixel(121, 6), red);  // the arrow points up while the panel is down
  // (121, 6) and (119, 8) lie on the arrow while (119, 6) lies beside it, which pins down the
  // arrow's direction.
  EXPECT_EQ(face.pixel(119, 8), red);
  EXPECT_NE(face.pixel(119, 6), red);

  p.panel.SetChecked(true);
  face = Face(p.panel);
  // Once checked, the same pixel traces to (31, 1) in the check image at x 30.
  EXPECT_EQ(test::SourceOf(face, 3, 4), (Point{31, 1}));
}

TEST(SkinPanel, AMaskedSectionCutsThePanelToItsShapeAtAnySize) {
  const auto skin = CaptionedSkin();
  TestPanel p({0, 0, 130, 40});
  p.panel.SetSkinData(skin.get());
  // Setting a masked skin gives the host a window region.
  ASSERT_TRUE(p.host.region);
  // Mapped to 130 x 40, the mask's cut pixels land on the panel's four corner pixels, while their
  // neighbours stay inside the region.
  for (const Point corner : {Point{0, 0}, Point{129, 0}, Point{0, 39}, Point{129, 39}})
    EXPECT_FALSE(p.host.region->contains(corner)) << corner.x << "," << corner.y;
  EXPECT_TRUE(p.host.region->contains({1, 0}));
  EXPECT_TRUE(p.host.region->contains({65, 20}));
  // Clearing the skin and calling SkinChanged removes the region.
  p.panel.SetSkinData(nullptr);
  p.panel.SkinChanged();
  EXPECT_FALSE(p.host.region);
}

}  // namespace
}  // namespace plumo
