/*
 * Checks Region, a set of pixels stored as rectangles with exclusive right and bottom edges.
 * FromRects and Unite must give one canonical rectangle list for the same pixels, whatever the
 * order or shape of the input, and empty or inverted input adds nothing. ToData and FromData
 * convert to and from a fixed header followed by rectangles, and FromData rejects data whose size,
 * type or count does not fit.
 */
#include "base/region.h"

#include <gtest/gtest.h>

#include "support/pictures.h"

#include <vector>

namespace plumo {
namespace {

TEST(Region, UnionCoversExactlyThePixelsOfItsRectangles) {
  // With exclusive edges, {0,0,3,2} covers columns 0 to 2 of rows 0 and 1, and {6,0,7,1} covers
  // the single pixel at column 6 of row 0, as the drawing below shows.
  const std::vector<Rect> rects{{0, 0, 3, 2}, {2, 1, 5, 3}, {6, 0, 7, 1}, {1, 4, 2, 5}};
  const Region region = Region::FromRects(rects);
  EXPECT_EQ(test::DrawRegion(region, 8, 5), (std::vector<std::string>{
                                                "###...#.",
                                                "#####...",
                                                "..###...",
                                                "........",
                                                ".#......",
                                            }));
  // The bounds span the extreme edges of the inputs: left 0 and top 0 from the first rectangle,
  // right 7 from {6,0,7,1} and bottom 5 from {1,4,2,5}.
  EXPECT_EQ(region.bounds(), (Rect{0, 0, 7, 5}));
}

TEST(Region, SamePixelsGiveTheSameRectanglesWhateverTheInputOrder) {
  // Two halves of one rectangle, given in either order, or as one-row runs, are one rectangle.
  const Region whole = Region::FromRect({2, 3, 9, 7});
  EXPECT_EQ(Region::FromRects(std::vector<Rect>{{5, 3, 9, 7}, {2, 3, 5, 7}}), whole);
  std::vector<Rect> runs;
  // The runs are pushed from the bottom row upward, so the result cannot depend on the input being
  // sorted.
  for (int32_t y = 6; y >= 3; --y)
    runs.push_back({2, y, 9, y + 1});
  EXPECT_EQ(Region::FromRects(runs), whole);
  ASSERT_EQ(whole.rects().size(), 1u);
}

TEST(Region, EmptyAndInvertedRectanglesAddNothing) {
  // {3,3,3,9} has zero width, {5,5,1,9} has right smaller than left, and {} is empty; none of them
  // covers a pixel.
  const Region region = Region::FromRects(std::vector<Rect>{{3, 3, 3, 9}, {5, 5, 1, 9}, {}});
  EXPECT_TRUE(region.is_empty());
  EXPECT_EQ(region.bounds(), Rect{});
  Region other = Region::FromRect({0, 0, 2, 2});
  other.Unite(region);
  EXPECT_EQ(other, Region::FromRect({0, 0, 2, 2}));
}

TEST(Region, UniteMergesOverlapsAndGaps) {
  Region region = Region::FromRect({0, 0, 4, 4});
  region.Unite(Region::FromRect({2, 2, 6, 6}));
  region.Unite(Region::FromRect({4, 0, 6, 2}));
  EXPECT_EQ(test::DrawRegion(region, 7, 7), (std::vector<std::string>{
                                                "######.",
                                                "######.",
                                                "######.",
                                                "######.",
                                                "..####.",
                                                "..####.",
                                                ".......",
                                            }));
}

TEST(RegionData, RoundTripsThroughThePlatformLayout) {
  const Region region = Region::FromRects(std::vector<Rect>{{-3, 0, 2, 1}, {0, 1, 8, 4}});
  const std::vector<uint8_t> data = region.ToData();
  // The size must be exactly one header plus one fixed-size record per rectangle, with no padding.
  ASSERT_EQ(data.size(), kRegionHeaderSize + kRegionRectSize * region.rects().size());
  EXPECT_EQ(data[0], 32);  // header size
  EXPECT_EQ(data[4], 1);   // rectangles
  EXPECT_EQ(data[8], region.rects().size());
  EXPECT_EQ(data[16], 0xFD);  // bounding left -3, little-endian
  EXPECT_EQ(data[19], 0xFF);
  EXPECT_EQ(Region::FromData(data), region);
}

// Each case breaks one rule: a buffer one byte short, a wrong type word, a count larger than the
// bytes present, and a buffer smaller than the 32-byte header.
TEST(RegionData, MalformedDataIsRefused) {
  std::vector<uint8_t> data = Region::FromRect({0, 0, 5, 5}).ToData();
  std::vector<uint8_t> short_by_one(data.begin(), data.end() - 1);
  EXPECT_FALSE(Region::FromData(short_by_one));
  data[4] = 2;  // not a rectangle list
  EXPECT_FALSE(Region::FromData(data));
  data[4] = 1;
  // Together with byte 11, this makes the little-endian count at byte 8 0x7F0000FF, which is still
  // positive as a signed 32-bit value but far exceeds the one rectangle actually present.
  data[8] = 0xFF;  // more rectangles than bytes
  data[11] = 0x7F;
  EXPECT_FALSE(Region::FromData(data));
  EXPECT_FALSE(Region::FromData(std::vector<uint8_t>(16)));
}

}  // namespace
}  // namespace plumo
