/*
 * Tests turning a black-and-white mask into a window region. ScanMaskRuns writes one rectangle per
 * horizontal run of exactly black pixels, each 16 bytes after a 32-byte header that holds the
 * rectangle count and their bounds, all shifted by the given offset. RegionFromMask makes a Region
 * from the same scan. ComposeMaskStrips and ComposeMaskRegion stretch a mask drawn for one size to
 * another size, guided by the skin's anchors and the target anchors from DeriveTargetAnchors. In
 * the pictures, '#' is black and '.' is white.
 */
#include "skin/paint/mask_region.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/pictures.h"

namespace plumo {
namespace {

using test::PictureFromRows;

// Reads a little-endian 32-bit value. The top byte is widened to uint32_t before its shift by 24.
int32_t Int32At(const std::vector<uint8_t>& data, size_t at) {
  return static_cast<int32_t>(data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) |
                              (static_cast<uint32_t>(data[at + 3]) << 24));
}

// Decodes left, top, right and bottom of each 16-byte rectangle after the header, and stops before
// any partial rectangle.
std::vector<Rect> RectsOf(const std::vector<uint8_t>& data) {
  std::vector<Rect> rects;
  for (size_t at = kRegionHeaderSize; at + kRegionRectSize <= data.size(); at += kRegionRectSize) {
    rects.push_back(
        {Int32At(data, at), Int32At(data, at + 4), Int32At(data, at + 8), Int32At(data, at + 12)});
  }
  return rects;
}

TEST(ScanMaskRuns, OneRectanglePerBlackRunInTheOrderFound) {
  Bitmap mask = PictureFromRows({
      "##.#.",
      ".....",
      "#.###",
  });
  // Row 1 is all white already; these two near-black pixels show that only exact black counts as
  // inside.
  mask.set_pixel(4, 1, Color::from_rgb(1, 0, 0));  // almost black is still outside
  mask.set_pixel(0, 1, Color::from_rgb(0, 0, 1));
  // The offset (10, -2) moves every run. For example, the run at columns 2 to 4 of row 2 becomes
  // {12, 0, 15, 1}.
  const std::vector<uint8_t> data = ScanMaskRuns(mask, 10, -2);
  ASSERT_EQ(data.size(), 32u + 16u * 4);
  EXPECT_EQ(Int32At(data, 0), 32);
  EXPECT_EQ(Int32At(data, 4), 1);
  EXPECT_EQ(Int32At(data, 8), 4);
  EXPECT_EQ(Int32At(data, 12), 0);
  // The header's bounds are the union of the four runs.
  EXPECT_EQ((Rect{Int32At(data, 16), Int32At(data, 20), Int32At(data, 24), Int32At(data, 28)}),
            (Rect{10, -2, 15, 1}));
  EXPECT_EQ(RectsOf(data), (std::vector<Rect>{
                               {10, -2, 12, -1},
                               {13, -2, 14, -1},
                               {10, 0, 11, 1},
                               {12, 0, 15, 1},
                           }));
}

TEST(ScanMaskRuns, EmptyMaskGivesNoDataAndAWhiteOneNoRectangles) {
  // A mask with no pixels gives no bytes at all. An all-white mask gives only the header, with a
  // count of 0.
  EXPECT_TRUE(ScanMaskRuns(Bitmap(), 0, 0).empty());
  const std::vector<uint8_t> data = ScanMaskRuns(PictureFromRows({"...", "..."}), 0, 0);
  ASSERT_EQ(data.size(), 32u);
  EXPECT_EQ(Int32At(data, 8), 0);
  EXPECT_TRUE(RegionFromMask(PictureFromRows({"..."})).is_empty());
}

TEST(RegionFromMask, CoversExactlyTheBlackPixelsEvenPastTenThousandRuns) {
  // A checkerboard of 200 × 200 has 20,000 one-pixel runs.
  Bitmap mask(200, 200);
  for (int32_t y = 0; y < 200; ++y) {
    for (int32_t x = 0; x < 200; ++x) {
      if ((x + y) % 2 == 1) mask.set_pixel(x, y, Color::from_rgb(255, 255, 255));
    }
  }
  // Each row has 100 single black pixels, and 200 rows make 20,000 runs.
  EXPECT_EQ(RectsOf(ScanMaskRuns(mask, 0, 0)).size(), 20000u);
  const Region region = RegionFromMask(mask);
  for (int32_t y = 0; y < 200; ++y) {
    for (int32_t x = 0; x < 200; ++x) {
      ASSERT_EQ(region.contains({x, y}), (x + y) % 2 == 0) << x << "," << y;
    }
  }
}

// A 12 × 10 mask: black inside, with a white notch at each corner and one in the middle of
// each side's repeated part.
const std::vector<std::string> kFrameMask = {
    "..########..", ".##########.", "############", "############", "############",
    "#####.######", "############", "############", ".##########.", "..########..",
};
// Heads end / tails start at 4 and 8 across, 4 and 6 down; the inner rectangle is (2, 2, 10, 8).
const SkinAnchors kMaskAnchors{{4, 4}, {8, 4}, {4, 6}, {8, 6}, {2, 2, 10, 8}};

// With target and design both 12 × 10, the region must match the mask cell for cell, except the
// notch inside the inner rectangle.
TEST(ComposeMaskRegion, DesignSizeGivesTheMaskItself) {
  const Bitmap mask = PictureFromRows(kFrameMask);
  const auto region = ComposeMaskRegion(
      kMaskAnchors, DeriveTargetAnchors(kMaskAnchors, 12, 10, 12, 10), mask, 12, 10);
  ASSERT_TRUE(region);
  std::vector<std::string> expected = kFrameMask;
  expected[5][5] = '#';  // inside the inner rectangle everything belongs to the window
  EXPECT_EQ(test::DrawRegion(*region, 12, 10), expected);
}

// The target is 16 × 12, four wider and two taller. The drawing is 17 × 13, so its extra column
// and row check that nothing lies outside the target.
TEST(ComposeMaskRegion, LargerTargetsKeepTheCornersAndRepeatTheSides) {
  const Bitmap mask = PictureFromRows(kFrameMask);
  const auto region = ComposeMaskRegion(
      kMaskAnchors, DeriveTargetAnchors(kMaskAnchors, 12, 10, 16, 12), mask, 16, 12);
  ASSERT_TRUE(region);
  EXPECT_EQ(test::DrawRegion(*region, 17, 13), (std::vector<std::string>{
                                                   "..############...",
                                                   ".##############..",
                                                   "################.",
                                                   "################.",
                                                   "################.",
                                                   "################.",
                                                   "################.",
                                                   "################.",
                                                   "################.",
                                                   "################.",
                                                   ".##############..",
                                                   "..############...",
                                                   ".................",
                                               }));
}

// The five-row band grows to nine rows, so the left strip must repeat its middle rows.
TEST(ComposeMaskRegion, SideStripsTileTheirMiddleRows) {
  // A left band whose repeated rows alternate inside and outside.
  const Bitmap mask = PictureFromRows({
      "####",
      "####",
      ".###",
      "####",
      "####",
  });
  const SkinAnchors anchors{{1, 2}, {3, 2}, {1, 4}, {3, 4}, {1, 1, 3, 4}};
  const auto region =
      ComposeMaskRegion(anchors, DeriveTargetAnchors(anchors, 4, 5, 4, 9), mask, 4, 9);
  ASSERT_TRUE(region);
  // The left strip spans rows 1 to 7: the 2-row middle tiles from the strip's top, then the
  // head row (row 1 of the mask) covers the strip's first row.
  EXPECT_EQ(test::DrawRegion(*region, 4, 9), (std::vector<std::string>{
                                                 "####",
                                                 "####",
                                                 "####",
                                                 ".###",
                                                 "####",
                                                 ".###",
                                                 "####",
                                                 ".###",
                                                 "####",
                                             }));
}

// With the inner rectangle's left at 0 the left band has no width. The left strip is empty, but
// the region is still built from the other strips.
TEST(ComposeMaskRegion, MissingLeftStripStillKeepsTheOthers) {
  const SkinAnchors anchors{{4, 4}, {8, 4}, {4, 6}, {8, 6}, {0, 2, 10, 8}};
  const Bitmap mask = PictureFromRows(kFrameMask);
  const TargetAnchors t = DeriveTargetAnchors(anchors, 12, 10, 12, 10);
  const MaskStrips strips = ComposeMaskStrips(anchors, t, mask, 12, 10);
  EXPECT_TRUE(strips.left.is_empty());
  const auto region = ComposeMaskRegion(anchors, t, mask, 12, 10);
  ASSERT_TRUE(region);
  EXPECT_FALSE(region->contains({0, 0}));  // top strip
  EXPECT_TRUE(region->contains({2, 0}));
  EXPECT_TRUE(region->contains({11, 5}));   // right strip
  EXPECT_FALSE(region->contains({11, 8}));  // bottom strip
  EXPECT_TRUE(region->contains({10, 8}));
  EXPECT_FALSE(region->contains({1, 9}));
  EXPECT_TRUE(region->contains({0, 5}));  // the inner rectangle now starts at column 0
}

// Each case yields no region: a right anchor left of the left one, a bottom anchor above the top
// one, or a client of zero height.
TEST(ComposeMaskRegion, CrossedAnchorsOrEmptyClientGiveNoRegion) {
  const Bitmap mask = PictureFromRows(kFrameMask);
  TargetAnchors t = DeriveTargetAnchors(kMaskAnchors, 12, 10, 12, 10);
  TargetAnchors crossed = t;
  crossed.NRT.x = crossed.NLT.x - 1;
  EXPECT_FALSE(ComposeMaskRegion(kMaskAnchors, crossed, mask, 12, 10));
  crossed = t;
  crossed.NLB.y = crossed.NLT.y - 1;
  EXPECT_FALSE(ComposeMaskRegion(kMaskAnchors, crossed, mask, 12, 10));
  TargetAnchors no_client = t;
  no_client.NC.bottom = no_client.NC.top;
  EXPECT_FALSE(ComposeMaskRegion(kMaskAnchors, no_client, mask, 12, 10));
}

// For a 30 × 20 target, the top and bottom bands keep their height of 2 (0 to 2 and 8 to 10 in the
// mask). The sides keep their width of 2 and span 20 - 2 - 2 = 16 rows.
TEST(ComposeMaskStrips, StripsTakeTheSizesOfTheirBands) {
  const Bitmap mask = PictureFromRows(kFrameMask);
  const MaskStrips strips = ComposeMaskStrips(
      kMaskAnchors, DeriveTargetAnchors(kMaskAnchors, 12, 10, 30, 20), mask, 30, 20);
  EXPECT_EQ((std::pair{strips.top.width(), strips.top.height()}), (std::pair{30, 2}));
  EXPECT_EQ((std::pair{strips.bottom.width(), strips.bottom.height()}), (std::pair{30, 2}));
  EXPECT_EQ((std::pair{strips.left.width(), strips.left.height()}), (std::pair{2, 16}));
  EXPECT_EQ((std::pair{strips.right.width(), strips.right.height()}), (std::pair{2, 16}));
}

}  // namespace
}  // namespace plumo
