/*
 * Tests BitmapFromPicture, which turns a BMP record's pixel array into a Bitmap whose row 0 is the
 * top. The tests cover every supported depth, bit-field masks, core headers, row padding and both
 * row directions, and they check EncodeBmp24 and EncodeRegionBmp by decoding what they produce.
 * Decoded builds a record of a chosen shape and swaps in hand-written pixel rows. Entry names the
 * builders' palette colour for an index.
 */
#include "skin/paint/picture_pixels.h"

#include <gtest/gtest.h>

#include "support/pictures.h"
#include "support/skin_builders.h"

namespace plumo {
namespace {

using test::BmpShape;
using test::Bytes;
using test::MakeBmp;

// A record of the given shape whose pixel array is exactly `pixels` (rows as stored, padding
// included). The builders' colour entry i is (blue i, green 255 − i, red 3i).
Bitmap Decoded(const BmpShape& shape, const Bytes& pixels) {
  Bytes record = MakeBmp(shape);
  // Only the low two bytes of the little-endian pixel offset field at 10 are read.
  const size_t pixel_offset = record[10] | (record[11] << 8);  // the file header says where
  EXPECT_EQ(record.size() - pixel_offset, pixels.size()) << "the test gives the wrong row bytes";
  std::copy(pixels.begin(), pixels.end(), record.begin() + static_cast<ptrdiff_t>(pixel_offset));
  return BitmapFromPicture(test::PictureFrom(record));
}

Color Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return Color::from_rgb(r, g, b);
}

// The builders' colour table entry i.
Color Entry(int i) {
  // The channels wrap at 256 once i passes 85, so Entry(200) is red 600 mod 256 = 88, green 55,
  // blue 200, as expected further down.
  return Rgb(static_cast<uint8_t>(3 * i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i));
}

TEST(PicturePixels, PaletteDepthsReadIndexesFromTheHighBitsFirst) {
  // 10 × 2, bottom-up: the first stored row is the bottom one.
  const Bitmap one = Decoded(BmpShape().WithSize(10, 2).WithBits(1),
                             {0xA0, 0x40, 0, 0, /* top row */ 0xFF, 0x80, 0, 0});
  ASSERT_EQ(one.width(), 10);
  // Each 10-pixel row needs 2 bytes and is padded to 4. The bottom row 0xA0 0x40 reads 1010000001
  // from the left, and the top row 0xFF 0x80 reads 1111111110.
  EXPECT_EQ(one.pixel(0, 1), Entry(1));
  EXPECT_EQ(one.pixel(1, 1), Entry(0));
  EXPECT_EQ(one.pixel(2, 1), Entry(1));
  EXPECT_EQ(one.pixel(8, 1), Entry(0));
  EXPECT_EQ(one.pixel(9, 1), Entry(1));
  EXPECT_EQ(one.pixel(7, 0), Entry(1));
  EXPECT_EQ(one.pixel(8, 0), Entry(1));
  EXPECT_EQ(one.pixel(9, 0), Entry(0));

  // At 4 bits the high nibble comes first, so 0x1F gives 1 then 15, and 0x20 gives 2 for the third
  // pixel.
  const Bitmap four = Decoded(BmpShape().WithSize(3, 1).WithBits(4), {0x1F, 0x20, 0, 0});
  EXPECT_EQ(four.pixel(0, 0), Entry(1));
  EXPECT_EQ(four.pixel(1, 0), Entry(15));
  EXPECT_EQ(four.pixel(2, 0), Entry(2));

  const Bitmap eight = Decoded(BmpShape().WithSize(2, 1).WithBits(8), {200, 7, 0, 0});
  EXPECT_EQ(eight.pixel(0, 0), Rgb(88, 55, 200));
  EXPECT_EQ(eight.pixel(1, 0), Entry(7));
}

TEST(PicturePixels, AnIndexPastTheColourTableIsBlack) {
  const Bitmap eight =
      Decoded(BmpShape().WithSize(3, 1).WithBits(8).WithColorsUsed(4), {3, 4, 255, 0});
  // With 4 colours used only indexes 0 to 3 have entries, so 4 and 255 both come out black.
  EXPECT_EQ(eight.pixel(0, 0), Entry(3));
  EXPECT_EQ(eight.pixel(1, 0), Rgb(0, 0, 0));
  EXPECT_EQ(eight.pixel(2, 0), Rgb(0, 0, 0));

  const Bitmap one =
      Decoded(BmpShape().WithSize(2, 1).WithBits(1).WithColorsUsed(1), {0x40, 0, 0, 0});
  EXPECT_EQ(one.pixel(0, 0), Entry(0));
  EXPECT_EQ(one.pixel(1, 0), Rgb(0, 0, 0));
}

TEST(PicturePixels, TheCoreHeaderHasThreeByteColourEntries) {
  const Bitmap core =
      Decoded(BmpShape().WithSize(2, 2).WithBits(8).WithCoreHeader(), {7, 90, 0, 0, 1, 2, 0, 0});
  // The 12-byte core header stores 3-byte entries, yet the same indexes give the same colours;
  // each 2-byte row is padded to 4, with the bottom row stored first.
  EXPECT_EQ(core.pixel(0, 1), Entry(7));
  EXPECT_EQ(core.pixel(1, 1), Entry(90));
  EXPECT_EQ(core.pixel(0, 0), Entry(1));
  EXPECT_EQ(core.pixel(1, 0), Entry(2));
}

TEST(PicturePixels, SixteenAndThirtyTwoBitsFollowTheirMasks) {
  // Without bit fields 16 bits are 5-5-5 and the top bit means nothing.
  const Bitmap plain16 = Decoded(BmpShape().WithSize(4, 1).WithBits(16),
                                 {0xFF, 0x7F, 0x00, 0x7C, 0x10, 0x00, 0x00, 0x80});
  // The little-endian words are 0x7FFF, 0x7C00, 0x0010 and 0x8000: all channels full, red full,
  // blue 16 widened to 132, and bit 15 alone.
  EXPECT_EQ(plain16.pixel(0, 0), Rgb(255, 255, 255));
  EXPECT_EQ(plain16.pixel(1, 0), Rgb(255, 0, 0));
  EXPECT_EQ(plain16.pixel(2, 0), Rgb(0, 0, 132));  // 10000 widens to 10000100
  EXPECT_EQ(plain16.pixel(3, 0), Rgb(0, 0, 0));

  // The builders' bit fields are 5-6-5.
  const Bitmap fields16 = Decoded(BmpShape().WithSize(3, 1).WithBits(16).WithCompression(3),
                                  {0xE0, 0x07, 0x00, 0xF8, 0x00, 0x04, 0, 0});
  // The words 0x07E0, 0xF800 and 0x0400 give full green, full red, and green 32 of 63.
  EXPECT_EQ(fields16.pixel(0, 0), Rgb(0, 255, 0));
  EXPECT_EQ(fields16.pixel(1, 0), Rgb(255, 0, 0));
  EXPECT_EQ(fields16.pixel(2, 0), Rgb(0, 130, 0));  // 100000 widens to 10000010

  const Bitmap plain32 = Decoded(BmpShape().WithSize(1, 1).WithBits(32), {10, 20, 30, 99});
  // Without bit fields the bytes are blue, green and red, and the fourth byte is ignored.
  EXPECT_EQ(plain32.pixel(0, 0), Rgb(30, 20, 10));

  BmpShape swapped = BmpShape().WithSize(1, 1).WithBits(32).WithCompression(3);
  swapped.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
  // Read as the word 0x631E140A with red in the low byte, this gives red 10, green 20 and blue 30.
  EXPECT_EQ(Decoded(swapped, {10, 20, 30, 99}).pixel(0, 0), Rgb(10, 20, 30));

  // Wider channels keep their top bits; a missing channel is 0.
  BmpShape wide = BmpShape().WithSize(1, 1).WithBits(32).WithCompression(3);
  wide.masks = {0x3FF00000, 0x000FFC00, 0};
  // The word is 0x3FFBFC00. Red (bits 20–29) is all ones, giving 255; green (bits 10–19) is 0x2FF,
  // whose top eight bits are 0xBF; blue has no mask.
  EXPECT_EQ(Decoded(wide, {0x00, 0xFC, 0xFB, 0x3F}).pixel(0, 0), Rgb(255, 0xBF, 0));
}

TEST(PicturePixels, RowsComeInTheirStoredDirectionWithoutThePadding) {
  // 2 × 2 at 24 bits: six pixel bytes and two padding bytes a row.
  const Bytes rows = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
  const Bitmap bottom_up = Decoded(BmpShape().WithSize(2, 2), rows);
  // The bytes are blue, green and red, and the 0xEE padding never shows up; bottom-up, the first
  // stored row is y = 1.
  EXPECT_EQ(bottom_up.pixel(0, 1), Rgb(3, 2, 1));
  EXPECT_EQ(bottom_up.pixel(1, 1), Rgb(6, 5, 4));
  EXPECT_EQ(bottom_up.pixel(0, 0), Rgb(9, 8, 7));

  const Bitmap top_down = Decoded(BmpShape().WithSize(2, -2), rows);
  ASSERT_EQ(top_down.height(), 2);
  EXPECT_EQ(top_down.pixel(0, 0), Rgb(3, 2, 1));
  EXPECT_EQ(top_down.pixel(1, 1), Rgb(12, 11, 10));
}

TEST(PicturePixels, PicturesWithoutReadablePixelsGiveAnEmptyBitmap) {
  EXPECT_TRUE(BitmapFromPicture(Picture()).is_empty());
  EXPECT_TRUE(BitmapFromPicture(test::PictureFrom(test::Bmp24(0, 3))).is_empty());
  // Run-length pixels have no end a package reader could find; they are not guessed at.
  const Picture rle =
      test::PictureFrom(MakeBmp(BmpShape().WithSize(4, 2).WithBits(8).WithCompression(1)));
  EXPECT_TRUE(BitmapFromPicture(rle).is_empty());
}

TEST(BmpFiles, A24BitFileReadsBackAsTheSamePixels) {
  // Widths 1 to 5 give 3 to 15 pixel bytes a row, so padding of 1, 2, 3, 0 and 1 bytes is each
  // exercised.
  for (const int32_t width : {1, 2, 3, 4, 5}) {
    const Bitmap original = test::CoordinatePicture(width, 3);
    const Bytes file = EncodeBmp24(original);
    const Picture picture = test::PictureFrom(file);
    EXPECT_EQ(picture.bits_per_pixel(), 24);
    EXPECT_FALSE(picture.top_down());
    EXPECT_EQ(picture.record().size(), file.size());  // the reader took every byte, no more
    EXPECT_EQ(BitmapFromPicture(picture), original) << "width " << width;
  }
}

TEST(BmpFiles, ARegionFileIsBlackExactlyInsideTheRegion) {
  // The rectangles run past the right, left and bottom edges of the 13 × 6 picture, so only the
  // region's points inside it can turn black.
  const Rect rects[] = {{1, 0, 4, 2}, {9, 3, 20, 5}, {-5, 4, 2, 9}};
  const Region region = Region::FromRects(rects);
  const Bytes file = EncodeRegionBmp(region, 13, 6);
  const Picture picture = test::PictureFrom(file);
  EXPECT_EQ(picture.bits_per_pixel(), 1);
  const Bitmap pixels = BitmapFromPicture(picture);
  ASSERT_EQ(pixels.width(), 13);
  ASSERT_EQ(pixels.height(), 6);
  for (int32_t y = 0; y < 6; ++y) {
    for (int32_t x = 0; x < 13; ++x) {
      const Color expected = region.contains({x, y}) ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
      EXPECT_EQ(pixels.pixel(x, y), expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace plumo
