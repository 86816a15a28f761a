/*
 * Tests the skin-art generator. The pictures it draws must match, byte for byte, the ones kept in
 * the skins folder. Its BMP encoders must lay out 24-bit and 8-bit gray files that the skin
 * Picture reader accepts. The canvas helpers for colour mixing, rounded-corner coverage and
 * clipping must behave at their ends and edges. The embed step must carry skin bytes into source
 * text and refuse an incomplete folder. Each test builds its own canvas or temporary folder, and
 * the encoder tests read their files back through Decode and Le32.
 */
#include "skinart/skinart.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "base/file_bytes.h"
#include "base/stream.h"
#include "skin/data/picture.h"
#include "skinart/bmp_file.h"
#include "skinart/canvas.h"
#include "skinart/embed.h"
#include "support/temp_dir.h"

namespace plumo {
namespace {

namespace fs = std::filesystem;
using skinart::Canvas;
using skinart::Rgb;

// The committed skins folder comes from the PLUMO_SKINS_FOLDER macro. It is the reference that
// freshly drawn pictures are compared against.
const fs::path kSkinsFolder = PathFromText(PLUMO_SKINS_FOLDER);

// The generator draws into a temporary folder. Each file it writes must equal the committed file
// of the same name, and both folders must hold the same set of picture names.
TEST(SkinArt, CommittedPicturesAreTheGeneratorsOutput) {
  test::TempDir temp;
  skinart::WriteSkinArt(temp.path());
  for (const char* skin : {"window", "buttons"}) {
    std::set<std::string> drawn;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp / skin)) {
      const std::string name = PathText(entry.path().filename());
      drawn.insert(name);
      // The comparison is on raw bytes, not decoded pixels, so a changed header field or padding
      // byte fails as surely as a changed colour.
      EXPECT_TRUE(ReadFileBytes(entry.path()) == ReadFileBytes(kSkinsFolder / skin / name))
          << skin << "/" << name << " differs from the drawing: run \"skinart draw skins\"";
    }
    // A picture the generator no longer draws would linger in the folder unnoticed.
    std::set<std::string> committed;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSkinsFolder / skin)) {
      // Only .bmp files count on the committed side, so other files kept in the skin folder do not
      // upset the set comparison.
      if (entry.path().extension() == ".bmp") committed.insert(PathText(entry.path().filename()));
    }
    EXPECT_EQ(committed, drawn) << skin;
  }
}

// Reads one Picture record from the whole file. It then requires that the reader stopped exactly
// at the end, so a size field that disagrees with the written data fails here.
Picture Decode(const std::vector<uint8_t>& file) {
  MemoryStream stream(file);
  Picture picture = Picture::ReadRecord(stream);
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(file.size())) << "record length";
  return picture;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  // Little-endian 32-bit read at a byte offset. The top byte is cast to uint32_t before its shift
  // by 24, so that shift is done in unsigned arithmetic rather than on a promoted int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(SkinArtBmp, TwentyFourBitFileIsBottomUpWithPaddedRows) {
  Canvas canvas(3, 2, {1, 2, 3});
  canvas.Set(0, 0, {10, 20, 30});  // top-left
  canvas.Set(2, 1, {40, 50, 60});  // bottom-right
  const std::vector<uint8_t> file = skinart::EncodeBmp24(canvas);

  // 3 pixels of 3 bytes make 9, padded to 12 per row.
  ASSERT_EQ(file.size(), 54u + 2 * 12);
  // Offsets 2, 10 and 34 are the BMP file-size, pixel-data-offset and image-size fields. The 54 is
  // the 14-byte file header plus the 40-byte info header.
  EXPECT_EQ(Le32(file, 2), file.size());
  EXPECT_EQ(Le32(file, 10), 54u);
  // 24 is 2 rows of 12 bytes each.
  EXPECT_EQ(Le32(file, 34), 24u);  // image size
  const Picture picture = Decode(file);
  EXPECT_EQ(picture.width(), 3);
  EXPECT_EQ(picture.height(), 2);
  EXPECT_EQ(picture.bits_per_pixel(), 24);
  EXPECT_FALSE(picture.top_down());
  // The bottom row comes first, blue before red.
  const std::span<const uint8_t> pixels = picture.pixels();
  // The first stored row is canvas row y = 1. Its pixel x = 2 starts at byte 2 * 3 = 6.
  EXPECT_EQ(pixels[6], 60);
  EXPECT_EQ(pixels[7], 50);
  EXPECT_EQ(pixels[8], 40);
  EXPECT_EQ(pixels[9], 0);  // padding
  // The second stored row starts at byte 12 and is canvas row y = 0. Its first pixel holds blue 30
  // at byte 12 and red 10 at byte 14.
  EXPECT_EQ(pixels[12], 30);
  EXPECT_EQ(pixels[14], 10);
}

TEST(SkinArtBmp, GrayFileHasAFullGrayPaletteAndOneBytePerPixel) {
  Canvas canvas(5, 1, {255, 255, 255});
  canvas.Set(1, 0, {0, 0, 0});
  const std::vector<uint8_t> file = skinart::EncodeBmp8Gray(canvas);
  // Five one-byte pixels pad to 8. The 256 palette entries of 4 bytes each sit between the headers
  // and the pixels, which puts the pixels at 54 + 1024 = 1078.
  ASSERT_EQ(file.size(), 54u + 256 * 4 + 8);
  EXPECT_EQ(Le32(file, 10), 1078u);
  const Picture picture = Decode(file);
  EXPECT_EQ(picture.bits_per_pixel(), 8);
  ASSERT_EQ(picture.color_count(), 256u);
  // Palette entry i is gray level i, so each pixel byte is its own gray: white is 255 and black is
  // 0.
  EXPECT_EQ(picture.color(0), Color::from_rgb(0, 0, 0));
  EXPECT_EQ(picture.color(200), Color::from_rgb(200, 200, 200));
  EXPECT_EQ(picture.pixels()[0], 255);
  EXPECT_EQ(picture.pixels()[1], 0);
}

// Mix weights run from 0 to 255 and Ramp steps from 0 to count - 1. Both must land exactly on the
// end colours. The loop checks that red never falls from one step of the seven to the next.
TEST(SkinArtCanvas, MixAndRampReachBothEnds) {
  const Rgb a{10, 200, 30};
  const Rgb b{250, 0, 31};
  EXPECT_EQ(skinart::Mix(a, b, 0), a);
  EXPECT_EQ(skinart::Mix(a, b, 255), b);
  EXPECT_EQ(skinart::Mix(a, b, 128), (Rgb{130, 100, 31}));
  EXPECT_EQ(skinart::Ramp(a, b, 0, 7), a);
  EXPECT_EQ(skinart::Ramp(a, b, 6, 7), b);
  for (int step = 1; step < 7; ++step)
    EXPECT_GE(skinart::Ramp(a, b, step, 7).r, skinart::Ramp(a, b, step - 1, 7).r);
  EXPECT_EQ(skinart::Ramp(a, b, 0, 1), a);  // a one-row ramp is its top colour
}

// The box is 12 x 10 with corner radius 4, so its pixels span x 0..11 and y 0..9. Coverage runs
// from 0 (outside) to 255 (inside).
TEST(SkinArtCanvas, RoundedBoxesLoseOnlyTheirCornersAndStaySymmetric) {
  const Rect box{0, 0, 12, 10};
  EXPECT_EQ(skinart::RoundedCoverage(box, 4, 0, 0), 0);
  EXPECT_EQ(skinart::RoundedCoverage(box, 4, 6, 0), 255);  // middle of the top edge
  EXPECT_EQ(skinart::RoundedCoverage(box, 4, 0, 5), 255);  // middle of the left edge
  // x = 12 is one past the box's last column.
  EXPECT_EQ(skinart::RoundedCoverage(box, 4, 12, 5), 0);   // just outside
  EXPECT_EQ(skinart::RoundedCoverage(box, 0, 0, 0), 255);  // square corners
  // Pixel (1, 1) sits on the corner's curve, so it is partly covered.
  const int partial = skinart::RoundedCoverage(box, 4, 1, 1);
  EXPECT_GT(partial, 0);
  EXPECT_LT(partial, 255);
  // Mirrors each pixel of the top-left 4 x 4 corner into the other three corners. The mirrored
  // positions use 11 - x and 9 - y, the last column and row of the box.
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      const int c = skinart::RoundedCoverage(box, 4, x, y);
      EXPECT_EQ(skinart::RoundedCoverage(box, 4, 11 - x, y), c);
      EXPECT_EQ(skinart::RoundedCoverage(box, 4, x, 9 - y), c);
      EXPECT_EQ(skinart::RoundedCoverage(box, 4, 11 - x, 9 - y), c);
    }
  }
}

TEST(SkinArtCanvas, ShapesReachingPastTheEdgeAreClipped) {
  Canvas canvas(4, 3, {9, 9, 9});
  // The rectangle reaches from -5,-5 to 2,1, so on a 4 x 3 canvas only columns 0 and 1 of row 0
  // change. The checks at (2, 0) and (1, 1) show that right and bottom are exclusive.
  canvas.Fill({-5, -5, 2, 1}, {1, 1, 1});
  // The 2 x 2 stamp at (3, 2) overlaps the canvas only at its bottom-right pixel.
  canvas.Stamp(3, 2, {"##", "##"}, {2, 2, 2});
  EXPECT_EQ(canvas.at(1, 0), (Rgb{1, 1, 1}));
  EXPECT_EQ(canvas.at(2, 0), (Rgb{9, 9, 9}));
  EXPECT_EQ(canvas.at(1, 1), (Rgb{9, 9, 9}));
  EXPECT_EQ(canvas.at(3, 2), (Rgb{2, 2, 2}));
}

// The bytes of one array of the generated source, read back from its hexadecimal text.
std::vector<uint8_t> ArrayBytes(const std::string& source, std::string_view name) {
  // Finds the array by its declaration text. It then reads every "0x" value up to the next "};",
  // taking exactly two hex digits after each prefix.
  const size_t start = source.find(std::string(name) + "[] = {");
  const size_t end = source.find("};", start);
  std::vector<uint8_t> bytes;
  for (size_t at = source.find("0x", start); at < end; at = source.find("0x", at + 2))
    bytes.push_back(static_cast<uint8_t>(std::stoi(source.substr(at + 2, 2), nullptr, 16)));
  return bytes;
}

TEST(SkinArtEmbed, SourceCarriesEveryByteOfBothSkins) {
  // The two arrays have different lengths, 40 and 17, and their fills i * 37 and 255 - i cover
  // many byte values. Swapped, cut or reordered arrays therefore show up.
  std::vector<uint8_t> window(40), buttons(17);
  for (size_t i = 0; i < window.size(); ++i)
    window[i] = static_cast<uint8_t>(i * 37);
  for (size_t i = 0; i < buttons.size(); ++i)
    buttons[i] = static_cast<uint8_t>(255 - i);
  const std::string source = skinart::BuiltinSkinsSource(window, buttons);
  EXPECT_EQ(ArrayBytes(source, "kWindowSkin"), window);
  EXPECT_EQ(ArrayBytes(source, "kButtonsSkin"), buttons);
  // Besides the bytes, the source must define the two accessor functions that return the arrays.
  EXPECT_NE(source.find("BuiltinWindowSkin() { return kWindowSkin; }"), std::string::npos);
  EXPECT_NE(source.find("BuiltinButtonsSkin() { return kButtonsSkin; }"), std::string::npos);
}

TEST(SkinArtEmbed, PackingAFolderWithoutItsSectionsFails) {
  test::TempDir temp;
  // The description holds only a [VERSION] section, with CRLF line ends like the other
  // descriptions. Packing it must throw std::runtime_error.
  const std::string text = "[VERSION]\r\nskinname=half\r\n";
  WriteFileBytes(temp / "skin.ini",
                 std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_THROW(skinart::PackStoredSkinProperty(temp / "skin.ini"), std::runtime_error);
}

}  // namespace
}  // namespace plumo
