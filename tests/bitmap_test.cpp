#include "base/bitmap.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/pictures.h"

namespace plumo {
namespace {

using test::CoordinatePicture;
using test::SourceOf;

// The columns a one-row stretch of `source_width` onto `target_width` picks.
std::vector<int32_t> StretchedColumns(int32_t source_width, int32_t target_width) {
  const Bitmap source = CoordinatePicture(source_width, 1);
  Bitmap target(target_width, 1);
  CopyRect(target, target.rect(), source, source.rect());
  std::vector<int32_t> columns;
  for (int32_t x = 0; x < target_width; ++x)
    columns.push_back(SourceOf(target, x, 0).x);
  return columns;
}

std::vector<int32_t> StretchedRows(int32_t source_height, int32_t target_height) {
  const Bitmap source = CoordinatePicture(1, source_height);
  Bitmap target(1, target_height);
  CopyRect(target, target.rect(), source, source.rect());
  std::vector<int32_t> rows;
  for (int32_t y = 0; y < target_height; ++y)
    rows.push_back(SourceOf(target, 0, y).y);
  return rows;
}

TEST(Bitmap, RowsArePaddedAsTheEffectPictureLaysThemOut) {
  for (int32_t width : {1, 2, 3, 4, 5, 606}) {
    const Bitmap bitmap(width, 3);
    EXPECT_EQ(bitmap.stride(), static_cast<size_t>(width * 3 + width % 4)) << width;
    EXPECT_EQ(bitmap.stride() % 4, 0u) << width;
    EXPECT_EQ(bitmap.bytes().size(), bitmap.stride() * 3);
  }
  Bitmap bitmap(2, 2);
  bitmap.set_pixel(1, 1, Color::from_rgb(10, 20, 30));
  EXPECT_EQ(bitmap.row(1)[3], 30);  // blue first
  EXPECT_EQ(bitmap.row(1)[5], 10);  // red last
}

TEST(Bitmap, ResizeKeepsPixelsOnlyWhenTheSizeStays) {
  Bitmap bitmap(4, 4);
  bitmap.Fill(Color::from_rgb(9, 9, 9));
  bitmap.Resize(4, 4);
  EXPECT_EQ(bitmap.pixel(3, 3), Color::from_rgb(9, 9, 9));
  bitmap.Resize(5, 4);
  EXPECT_EQ(bitmap.pixel(3, 3), Color{});
  bitmap.Resize(-1, 7);
  EXPECT_TRUE(bitmap.is_empty());
  EXPECT_EQ(bitmap.height(), 0);
}

TEST(Bitmap, ResizeForOverwriteKeepsItsPixelsAtTheSameSizeAndClearsPadding) {
  Bitmap bitmap(5, 3);
  bitmap.Fill(Color::from_rgb(9, 8, 7));
  bitmap.ResizeForOverwrite(5, 3);
  EXPECT_EQ(bitmap.pixel(4, 2), Color::from_rgb(9, 8, 7));

  // Rows of 7 pixels take 21 bytes and 3 of padding, which reach files as they are.
  bitmap.ResizeForOverwrite(7, 2);
  ASSERT_EQ(bitmap.stride(), 24u);
  EXPECT_EQ(bitmap.width(), 7);
  for (int32_t y = 0; y < 2; ++y) {
    for (size_t i = 21; i < 24; ++i)
      EXPECT_EQ(bitmap.row(y)[i], 0) << y << " " << i;
  }
}

TEST(Bitmap, AbsurdSizesFailAsAnAllocationWould) {
  EXPECT_THROW(Bitmap(1 << 20, 1 << 20), std::bad_alloc);
}

TEST(CopyRect, EqualSizesCopyPixelForPixelAndClipAtBothPictures) {
  const Bitmap source = CoordinatePicture(10, 10);
  Bitmap target(6, 6);
  // Both rectangles hang over the edges: only the overlap moves, nothing else is touched.
  CopyRect(target, Rect{-2, 3, 6, 11}, source, Rect{5, -1, 13, 7});
  EXPECT_EQ(SourceOf(target, 0, 3), (Point{-1, -1}));  // source row -1 does not exist
  EXPECT_EQ(SourceOf(target, 0, 4), (Point{7, 0}));
  EXPECT_EQ(SourceOf(target, 2, 5), (Point{9, 1}));
  EXPECT_EQ(SourceOf(target, 3, 5), (Point{-1, -1}));  // source column 10 does not exist
  EXPECT_EQ(SourceOf(target, 0, 2), (Point{-1, -1}));  // above the target rectangle
}

TEST(CopyRect, EmptyOrInvertedRectanglesDrawNothing) {
  const Bitmap source = CoordinatePicture(8, 8);
  Bitmap target(8, 8);
  CopyRect(target, Rect{4, 0, 2, 8}, source, Rect{0, 0, 2, 8});
  CopyRect(target, Rect{0, 0, 2, 8}, source, Rect{4, 0, 2, 8});
  CopyRect(target, Rect{0, 0, 8, 8}, source, Rect{0, 0, 0, 8});
  EXPECT_EQ(target, Bitmap(8, 8));
}

TEST(CopyRect, StretchingColumnsFollowsThePlatform) {
  // Growing samples pixel centres and takes the lower neighbour on a tie.
  EXPECT_EQ(StretchedColumns(2, 3), (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(StretchedColumns(3, 5), (std::vector<int32_t>{0, 0, 1, 2, 2}));
  EXPECT_EQ(StretchedColumns(1, 4), (std::vector<int32_t>{0, 0, 0, 0}));
  // Shrinking columns ends on the last column; a single column takes the last but one.
  EXPECT_EQ(StretchedColumns(3, 2), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(StretchedColumns(10, 4), (std::vector<int32_t>{2, 4, 7, 9}));
  EXPECT_EQ(StretchedColumns(7, 1), (std::vector<int32_t>{5}));
  EXPECT_EQ(StretchedColumns(2, 1), (std::vector<int32_t>{0}));
}

TEST(CopyRect, StretchingRowsFollowsThePlatform) {
  EXPECT_EQ(StretchedRows(2, 3), (std::vector<int32_t>{0, 0, 1}));
  // Shrinking rows starts on the first row.
  EXPECT_EQ(StretchedRows(3, 2), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(StretchedRows(10, 4), (std::vector<int32_t>{0, 3, 5, 8}));
  EXPECT_EQ(StretchedRows(7, 1), (std::vector<int32_t>{0}));
}

TEST(CopyRect, StretchSamplesOutsideTheSourceLeaveTheTargetAlone) {
  const Bitmap source = CoordinatePicture(4, 4);
  Bitmap target(8, 1);
  target.Fill(Color::from_rgb(0, 0, 200));
  // Source columns 2..5 of a 4-wide picture: the right half of the samples are missing.
  CopyRect(target, Rect{0, 0, 8, 1}, source, Rect{2, 0, 6, 1});
  EXPECT_EQ(SourceOf(target, 0, 0), (Point{2, 0}));
  EXPECT_EQ(SourceOf(target, 3, 0), (Point{3, 0}));
  EXPECT_EQ(target.pixel(4, 0), Color::from_rgb(0, 0, 200));
  EXPECT_EQ(target.pixel(7, 0), Color::from_rgb(0, 0, 200));
}

TEST(CopyRect, CopyWithinOnePictureReadsBeforeItWrites) {
  Bitmap picture = CoordinatePicture(4, 4);
  CopyRect(picture, Rect{0, 1, 4, 4}, picture, Rect{0, 0, 4, 3});
  EXPECT_EQ(SourceOf(picture, 2, 3), (Point{2, 2}));
  EXPECT_EQ(SourceOf(picture, 2, 1), (Point{2, 0}));
  CopyRect(picture, Rect{0, 0, 4, 2}, picture, Rect{0, 0, 4, 4});
  EXPECT_EQ(SourceOf(picture, 0, 1), (Point{0, 1}));  // row 2 before the shrink wrote it
}

TEST(DrawTransparent, LeavesOutTheKeyColourAndClips) {
  const Bitmap glyph = test::PictureFromRows({"a.", ".b"});
  Bitmap target(3, 3);
  target.Fill(Color::from_rgb(1, 2, 3));
  DrawTransparent(target, {2, 2}, glyph, Color::from_rgb(255, 255, 255));
  EXPECT_EQ(target.pixel(2, 2), Color::from_rgb('a', 40, 90));
  EXPECT_EQ(target.pixel(1, 1), Color::from_rgb(1, 2, 3));
  DrawTransparent(target, {-1, -1}, glyph, Color::from_rgb(255, 255, 255));
  EXPECT_EQ(target.pixel(0, 0), Color::from_rgb('b', 40, 90));
}

}  // namespace
}  // namespace plumo
