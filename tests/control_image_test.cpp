/*
 * Tests how a control's skin section becomes a face bitmap and a window region. DeriveSizingKind
 * picks a sizing kind from the section rectangle S and its anchors. FitToSkin adjusts the
 * requested size and fills the target anchors for that kind. ComposeControlImage and
 * ComposeControlRegion then use that fitted size and those anchors, so the tests call the
 * functions in that order. SourceOf maps each face pixel back to the coordinate-picture point it
 * was copied from.
 */
#include "skin/paint/control_image.h"

#include <gtest/gtest.h>

#include "skin/paint/compose.h"
#include "support/pictures.h"

namespace plumo {
namespace {

using test::CoordinatePicture;
using test::SourceOf;

// The buttons' section: 25 × 26 at (55, 31), a 5-pixel head and tail, no bottom anchors.
const ControlSkin kToolButton{{55, 31, 80, 57},
                              {{5, 11}, {20, 12}, {0, 0}, {0, 0}, {2, 2, 23, 24}}};
// The panels' section: 117 × 84, framed with a one-pixel border all round.
const ControlSkin kPanel{{3, 4, 120, 88}, {{1, 1}, {115, 1}, {1, 82}, {115, 82}, {1, 1, 116, 83}}};

// The cases follow the order of the decision: an empty S gives NoImage whatever the anchors say,
// RB with both coordinates set gives Framed, then a set RT gives HorizontalBar, a set LB gives
// VerticalBar, and none of these gives Fixed.
TEST(SizingKind, IsDerivedFromTheAnchorsInOrder) {
  EXPECT_EQ(DeriveSizingKind(kToolButton), SizingKind::HorizontalBar);
  EXPECT_EQ(DeriveSizingKind(kPanel), SizingKind::Framed);

  ControlSkin skin = kPanel;
  skin.S.right = skin.S.left;  // no image, whatever the anchors say
  EXPECT_EQ(DeriveSizingKind(skin), SizingKind::NoImage);

  skin = kPanel;
  // With RB.x at zero, RB no longer counts, so the still nonzero RT decides.
  skin.anchors.RB = {0, 82};  // RB needs both coordinates; RT is set
  EXPECT_EQ(DeriveSizingKind(skin), SizingKind::HorizontalBar);
  skin.anchors.RT = {0, 0};
  EXPECT_EQ(DeriveSizingKind(skin), SizingKind::VerticalBar);
  skin.anchors.LB = {0, 0};
  EXPECT_EQ(DeriveSizingKind(skin), SizingKind::Fixed);
}

TEST(FitToSkin, HorizontalBarTakesTheSectionHeightAndMovesItsRightSide) {
  int32_t width = 80;
  int32_t height = 25;
  TargetAnchors target;
  target.NLB = {7, 7};  // a bar leaves the bottom anchors as they were
  // The section is 25 × 26. The height snaps to 26 and the width 80 is kept, so what lies right of
  // the head shifts by 55: C.right 23 becomes 78 and RT.x 20 becomes 75.
  FitToSkin(kToolButton, SizingKind::HorizontalBar, true, width, height, target);
  EXPECT_EQ(width, 80);
  EXPECT_EQ(height, 26);
  EXPECT_EQ(target.NC, (Rect{2, 2, 78, 24}));
  EXPECT_EQ(target.NRT, (Point{75, 12}));
  EXPECT_EQ(target.NLT, (Point{5, 11}));
  EXPECT_EQ(target.NLB, (Point{7, 7}));
}

TEST(FitToSkin, FixedSnapsBackOnlyWhenSkinned) {
  ControlSkin fixed = kToolButton;
  fixed.anchors.RT = {0, 0};
  int32_t width = 300;
  int32_t height = 4;
  TargetAnchors target;
  // When unskinned, 300 × 4 stays as asked. When skinned, the size snaps to the section's 25 × 26
  // and the client is C unchanged.
  FitToSkin(fixed, SizingKind::Fixed, false, width, height, target);
  EXPECT_EQ((std::pair{width, height}), (std::pair{300, 4}));
  FitToSkin(fixed, SizingKind::Fixed, true, width, height, target);
  EXPECT_EQ((std::pair{width, height}), (std::pair{25, 26}));
  EXPECT_EQ(target.NC, fixed.anchors.C);
}

TEST(FitToSkin, FramedAndVerticalBarFollowTheirSides) {
  int32_t width = 600;
  int32_t height = 357;
  TargetAnchors target;
  // Framed keeps 600 × 357 and moves the client's far sides by 600 − 117 and 357 − 84, so 116
  // becomes 599 and 83 becomes 356. The vertical bar below snaps to width 26 and shifts LB.y and
  // C.bottom by 357 − 25 = 332.
  FitToSkin(kPanel, SizingKind::Framed, true, width, height, target);
  EXPECT_EQ((std::pair{width, height}), (std::pair{600, 357}));
  EXPECT_EQ(target.NC, (Rect{1, 1, 599, 356}));

  ControlSkin column{{0, 0, 26, 25}, {{11, 5}, {0, 0}, {12, 20}, {0, 0}, {2, 2, 24, 23}}};
  FitToSkin(column, SizingKind::VerticalBar, true, width, height, target);
  EXPECT_EQ((std::pair{width, height}), (std::pair{26, 357}));
  EXPECT_EQ(target.NLB, (Point{12, 352}));
  EXPECT_EQ(target.NC, (Rect{2, 2, 24, 355}));
}

// The hover rectangle has the section's size and lies 25 columns to the right. Head and tail are
// each 5 wide from the anchors, so column 5 starts the middle at 85, column 20 = 5 + 15 starts it
// again, and column 75 starts the tail at 80 + 20.
TEST(ComposeControlImage, StateRectanglesKeepTheHeadAndTailOfTheSection) {
  const Bitmap picture = CoordinatePicture(140, 70);
  const Rect hover{80, 31, 105, 57};
  TargetAnchors target;
  int32_t width = 80;
  int32_t height = 26;
  FitToSkin(kToolButton, SizingKind::HorizontalBar, true, width, height, target);
  Bitmap face;
  ComposeControlImage(face, &picture, hover, kToolButton, SizingKind::HorizontalBar, target, width,
                      height);
  ASSERT_EQ((std::pair{face.width(), face.height()}), (std::pair{80, 26}));
  EXPECT_EQ(SourceOf(face, 4, 0), (Point{84, 31}));
  EXPECT_EQ(SourceOf(face, 5, 25), (Point{85, 56}));
  EXPECT_EQ(SourceOf(face, 5 + 15, 3), (Point{85, 34}));  // middle is 15 wide
  EXPECT_EQ(SourceOf(face, 75, 0), (Point{100, 31}));     // tail: the last 5 columns
}

TEST(ComposeControlImage, FramedPanelTilesItsClient) {
  const Bitmap picture = CoordinatePicture(130, 100);
  TargetAnchors target;
  int32_t width = 600;
  int32_t height = 357;
  FitToSkin(kPanel, SizingKind::Framed, true, width, height, target);
  Bitmap face(600, 357);
  ComposeControlImage(face, &picture, kPanel.S, kPanel, SizingKind::Framed, target, width, height);
  EXPECT_EQ(SourceOf(face, 0, 0), (Point{3, 4}));
  EXPECT_EQ(SourceOf(face, 599, 356), (Point{119, 87}));
  // C is a 115 × 82 tile, so (116, 83) starts the second tile both ways. The pixel (598, 355) lies
  // 597 and 354 into the client, which gives 4 + 22 and 5 + 26.
  EXPECT_EQ(SourceOf(face, 1 + 115, 1 + 82), (Point{4, 5}));  // second client tile both ways
  EXPECT_EQ(SourceOf(face, 598, 355), (Point{4 + 597 % 115, 5 + 354 % 82}));
}

TEST(ComposeControlImage, FixedCopiesTheRectangleAndNoPictureDrawsNothing) {
  const Bitmap picture = CoordinatePicture(90, 60);
  ControlSkin fixed = kToolButton;
  fixed.anchors.RT = {0, 0};
  Bitmap face(80, 26);
  // Fixed ignores the 80 × 26 passed in and resizes the face to S, 25 × 26. A null picture or
  // NoImage leaves both size and pixels as they were.
  ComposeControlImage(face, &picture, fixed.S, fixed, SizingKind::Fixed, {}, 80, 26);
  EXPECT_EQ((std::pair{face.width(), face.height()}), (std::pair{25, 26}));
  EXPECT_EQ(SourceOf(face, 24, 25), (Point{79, 56}));

  Bitmap untouched(10, 10);
  untouched.Fill(Color::from_rgb(5, 6, 7));
  const Bitmap before = untouched;
  ComposeControlImage(untouched, nullptr, kPanel.S, kPanel, SizingKind::Framed, {}, 10, 10);
  ComposeControlImage(untouched, &picture, kPanel.S, kPanel, SizingKind::NoImage, {}, 10, 10);
  EXPECT_EQ(untouched, before);

  // A skin rectangle of 30000 x 30000 would want 2.7 GB; it is left out, like a missing picture.
  const Rect huge{0, 0, 30000, 30000};
  ComposeControlImage(untouched, &picture, huge, fixed, SizingKind::Fixed, {}, 10, 10);
  EXPECT_EQ(untouched, before);
  // So is a bar whose length times its section's height is beyond any screen.
  Bitmap bar;
  ComposeHorizontalBar(2, 2, bar, picture, {0, 0, 20, 30000}, 30000);
  EXPECT_EQ(bar.height(), 0);
}

// White mask pixels are cut from the region and every other pixel belongs to it. A bar's region
// must cut exactly the four corners at the fitted length, and the stretched middle must carry none
// of them.
TEST(ComposeControlRegion, BarsKeepTheirMaskCornersAtAnyLength) {
  // A mask with its four corner pixels cut away.
  const auto corner_mask = [](int32_t w, int32_t h) {
    Bitmap mask(w, h);
    for (const Point p : {Point{0, 0}, Point{w - 1, 0}, Point{0, h - 1}, Point{w - 1, h - 1}}) {
      mask.set_pixel(p.x, p.y, Color::from_rgb(255, 255, 255));
    }
    return mask;
  };
  const auto check = [](const Region& region, int32_t w, int32_t h) {
    // Running from −1 to the far edge inclusive also checks a one-pixel ring outside the bar,
    // which must stay out of the region.
    for (int32_t y = -1; y <= h; ++y) {
      for (int32_t x = -1; x <= w; ++x) {
        const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
        const bool inside = x >= 0 && y >= 0 && x < w && y < h && !corner;
        ASSERT_EQ(region.contains({x, y}), inside) << x << "," << y;
      }
    }
  };

  int32_t width = 80;
  int32_t height = 25;
  TargetAnchors target;
  FitToSkin(kToolButton, SizingKind::HorizontalBar, true, width, height, target);
  auto region = ComposeControlRegion(corner_mask(25, 26), kToolButton, SizingKind::HorizontalBar,
                                     target, width, height);
  ASSERT_TRUE(region);
  check(*region, 80, 26);

  const ControlSkin column{{0, 0, 26, 25}, {{11, 5}, {0, 0}, {12, 20}, {0, 0}, {2, 2, 24, 23}}};
  width = 10;
  height = 80;
  FitToSkin(column, SizingKind::VerticalBar, true, width, height, target);
  region = ComposeControlRegion(corner_mask(26, 25), column, SizingKind::VerticalBar, target, width,
                                height);
  ASSERT_TRUE(region);
  check(*region, 26, 80);

  EXPECT_FALSE(ComposeControlRegion(corner_mask(5, 5), kPanel, SizingKind::NoImage, target, 5, 5));
  // Fixed takes the mask's own 5 × 4 size and ignores the 99 × 99 passed in, while NoImage above
  // yields no region at all.
  region = ComposeControlRegion(corner_mask(5, 4), kPanel, SizingKind::Fixed, target, 99, 99);
  ASSERT_TRUE(region);
  check(*region, 5, 4);
}

}  // namespace
}  // namespace plumo
