/*
 * Tests TskEffectBmp, a picture of three bytes per pixel kept as blue, green and red in padded
 * rows, whose effects and morphs change it in place. It also tests ApplyMorph and
 * ApplyInactiveEffect, which choose a morph or an effect by kind. Most test pictures are grey,
 * with three equal channels, so one channel stands for a pixel and Row checks greyness as it
 * reads. A morph takes a second picture B and a factor. The tests show the factor held to 0..1,
 * and a B of another size ignored.
 */
#include "skin/paint/effect_bmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "skin/paint/effect_tables.h"

namespace plumo {
namespace {

using Values = std::vector<int>;

// Puts v into each of the three bytes, so 100 becomes 0x646464; it holds only for v in 0..255.
uint32_t Gray(int v) {
  return static_cast<uint32_t>(v * 0x010101);
}

// A picture `height` rows high whose columns have the given grey values.
TskEffectBmp GrayColumns(const Values& columns, int32_t height = 2) {
  TskEffectBmp picture = TskEffectBmp::CreateBlank(static_cast<int32_t>(columns.size()), height);
  for (int32_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < columns.size(); ++x) {
      picture.WritePixel(static_cast<int32_t>(x), y, Gray(columns[x]));
    }
  }
  return picture;
}

TskEffectBmp Filled(int32_t width, int32_t height, uint32_t value) {
  TskEffectBmp picture = TskEffectBmp::CreateBlank(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x)
      picture.WritePixel(x, y, value);
  }
  return picture;
}

// The blue channel of one row, checking that the pixel is grey.
Values Row(const TskEffectBmp& picture, int32_t y = 0) {
  Values values;
  for (int32_t x = 0; x < picture.width(); ++x) {
    const uint32_t p = picture.ReadPixel(x, y);
    // The low byte is blue. A pixel counts as grey when its whole value equals Gray of that byte.
    EXPECT_EQ(p, Gray(static_cast<int>(p & 0xFF))) << "pixel " << x << " is not grey";
    values.push_back(static_cast<int>(p & 0xFF));
  }
  return values;
}

Values Column(const TskEffectBmp& picture, int32_t x = 0) {
  Values values;
  for (int32_t y = 0; y < picture.height(); ++y) {
    values.push_back(static_cast<int>(picture.ReadPixel(x, y) & 0xFF));
  }
  return values;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(EffectBmp, PixelsAreBlueGreenRedInPaddedRows) {
  TskEffectBmp picture = TskEffectBmp::CreateBlank(3, 2);
  // A row of 3 pixels takes 12 bytes: 9 for pixels and 3 of padding. Pixel 2 begins at byte 6 with
  // blue first, so 0x56 sits there and red 0x12 at byte 8.
  EXPECT_EQ(picture.size(), 2u * (3 * 3 + 3));
  picture.WritePixel(2, 1, 0x123456);
  EXPECT_EQ(picture.RowPointer(1)[6], 0x56);
  EXPECT_EQ(picture.RowPointer(1)[8], 0x12);
  EXPECT_EQ(picture.ReadPixel(2, 1), 0x123456u);
  picture.WritePixel(3, 0, 0xFFFFFF);  // outside: dropped
  EXPECT_EQ(picture.ReadPixel(-1, 0), 0u);

  TskEffectBmp flipped = TskEffectBmp::CreateBlank(3, 2);
  // FlipInto reverses the rows, so row 1 lands in row 0. Into a picture of another size it writes
  // nothing.
  picture.FlipInto(flipped);
  EXPECT_EQ(flipped.ReadPixel(2, 0), 0x123456u);
  TskEffectBmp other_size = TskEffectBmp::CreateBlank(2, 2);
  picture.FlipInto(other_size);
  EXPECT_EQ(other_size.ReadPixel(1, 0), 0u);
}

TEST(EffectBmp, BrightenAndDarkenRoundHalvesToEven) {
  TskEffectBmp picture = GrayColumns({0, 100, 255});
  // Brighten moves each channel toward 255 by the factor. Here 0 + 127.5 and 100 + 77.5 round to
  // the even values 128 and 178.
  picture.Brighten(0.5);
  EXPECT_EQ(Row(picture), (Values{128, 178, 255}));  // 127.5 and 177.5 go to even

  picture = GrayColumns({100, 200, 0});
  // Darken keeps 1 − 0.3 of each channel, so 100 becomes 70 and 200 becomes 140.
  picture.Darken(0.3);
  EXPECT_EQ(Row(picture), (Values{70, 140, 0}));
}

TEST(EffectBmp, FactorsAreLimitedToZeroThroughOne) {
  // A negative or NaN factor leaves the picture unchanged. Factors above 1 act as 1, giving 255
  // after Brighten and then 0 after Darken.
  for (const double below : {-0.5, kNaN}) {
    TskEffectBmp picture = GrayColumns({7, 200});
    picture.Brighten(below);
    picture.Darken(below);
    EXPECT_EQ(Row(picture), (Values{7, 200}));
  }
  TskEffectBmp picture = GrayColumns({7, 200});
  picture.Brighten(3);
  EXPECT_EQ(Row(picture), (Values{255, 255}));
  picture.Darken(1.5);
  EXPECT_EQ(Row(picture), (Values{0, 0}));
}

TEST(EffectBmp, GrayscaleWeighsTheChannels) {
  TskEffectBmp picture = TskEffectBmp::CreateBlank(5, 1);
  picture.WritePixel(0, 0, 0xFF0000);  // red
  picture.WritePixel(1, 0, 0x00FF00);  // green
  picture.WritePixel(2, 0, 0x0000FF);  // blue
  picture.WritePixel(3, 0, 0xFFFFFF);
  picture.WritePixel(4, 0, 0x808080);
  picture.Grayscale();
  // Green weighs most and blue least: full red, green and blue give 76, 150 and 28. White stays
  // 255 and 0x80 grey stays 128.
  EXPECT_EQ(Row(picture), (Values{76, 150, 28, 255, 128}));
}

TEST(EffectBmp, InvertTwiceRestoresThePicture) {
  TskEffectBmp picture = TskEffectBmp::CreateBlank(3, 3);
  for (int32_t i = 0; i < 9; ++i)
    picture.WritePixel(i % 3, i / 3, 0x102030u * (i + 1));
  const Bitmap before = picture.bitmap();
  picture.Invert();
  // Each channel becomes 255 minus itself, so 0x102030 turns into 0xEFDFCF.
  EXPECT_EQ(picture.ReadPixel(0, 0), 0xEFDFCFu);
  picture.Invert();
  EXPECT_EQ(picture.bitmap(), before);
}

TEST(EffectBmp, NoiseChangesBrightnessNotHueWithinItsRange) {
  TskEffectBmp picture = Filled(40, 40, Gray(100));
  // With amount 50 each offset lies in −25..24 and is the same on all three channels. So 100 ends
  // in 75..124, Row still finds grey, and most of the 1600 pixels must change.
  picture.AddNoise(50);
  int changed = 0;
  for (int32_t y = 0; y < 40; ++y) {
    for (const int v : Row(picture, y)) {
      EXPECT_GE(v, 75);
      EXPECT_LE(v, 124);
      changed += v != 100;
    }
  }
  EXPECT_GT(changed, 1000);

  TskEffectBmp again = Filled(40, 40, Gray(100));
  // Without a given seed, two calls give exactly the same noise.
  again.AddNoise(50);
  EXPECT_EQ(again.bitmap(), picture.bitmap());  // a repaint shows the same noise

  TskEffectBmp dark = Filled(10, 10, 0);
  // Results clamp at 0, so black gains at most 24.
  dark.AddNoise(50);
  for (int32_t y = 0; y < 10; ++y) {
    for (const int v : Row(dark, y))
      EXPECT_LE(v, 24);
  }
  TskEffectBmp none = Filled(4, 4, Gray(100));
  none.AddNoise(0);
  none.AddNoise(-3);
  EXPECT_EQ(none.bitmap(), Filled(4, 4, Gray(100)).bitmap());
}

// The noise as it was first written, with a division per pixel: a faster one must give every
// pixel the same offset, or a skin's inactive look would change.
Bitmap NoiseByDivision(Bitmap picture, int32_t amount, uint32_t seed) {
  // Takes one xorshift step (shifts 13, 17, 5) per pixel in row order. The state carries on across
  // rows, and padding bytes take no step.
  uint32_t state = seed;
  for (int32_t y = 0; y < picture.height(); ++y) {
    uint8_t* p = picture.row(y);
    for (int32_t x = 0; x < picture.width(); ++x, p += 3) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      // The remainder 0..amount − 1 is centred by amount / 2, so amount 50 gives −25..24 and
      // amount 1 always gives 0.
      const int32_t d = static_cast<int32_t>(state % static_cast<uint32_t>(amount)) - amount / 2;
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<uint8_t>(std::clamp(p[k] + d, 0, 255));
    }
  }
  return picture;
}

TEST(EffectBmp, NoiseGivesTheSameOffsetsAsADivisionForEveryAmount) {
  Bitmap picture(97, 13);
  for (int32_t y = 0; y < picture.height(); ++y) {
    for (int32_t x = 0; x < picture.width(); ++x)
      picture.set_pixel(x, y, Color::from_rgb(uint8_t(x * 5), uint8_t(y * 19), uint8_t(x + y)));
  }
  // The amounts cover 1, powers of two, odd values and the largest int32, so any other way of
  // taking the remainder must agree at each of them.
  for (const int32_t amount : {1, 2, 3, 7, 50, 64, 255, 1000, 65537, 0x7FFFFFFF}) {
    for (const uint32_t seed : {0x2545F491u, 1u, 0xDEADBEEFu}) {
      TskEffectBmp noisy(picture);
      noisy.AddNoise(amount, seed);
      EXPECT_EQ(noisy.bitmap(), NoiseByDivision(picture, amount, seed)) << amount << " " << seed;
    }
  }
}

TEST(EffectBmp, SplitBlurRunsInPlaceFromTheTop) {
  TskEffectBmp column = TskEffectBmp::CreateBlank(1, 3);
  column.WritePixel(0, 0, Gray(0));
  column.WritePixel(0, 1, Gray(100));
  column.WritePixel(0, 2, Gray(200));
  // Row 0 comes out as 50, the mean of its own 0 and the 100 below. Row 2 averages the blurred 125
  // above with its own 200, and 162.5 comes out as 162.
  column.SplitBlur(1);
  // Row 1 reads the already blurred row 0; row 2 has no row below and uses its own.
  EXPECT_EQ(Column(column), (Values{50, 125, 162}));

  TskEffectBmp row = GrayColumns({0, 100, 200}, 1);
  row.SplitBlur(1);  // within a row every sample is taken before the row is written back
  // Each pixel is the mean of its left and right samples, with an edge pixel using itself:
  // (0+100), (0+200) and (100+200), each halved.
  EXPECT_EQ(Row(row), (Values{50, 100, 150}));

  TskEffectBmp still = GrayColumns({0, 100, 200}, 3);
  // Zero and negative amounts change nothing.
  still.SplitBlur(0);
  still.SplitBlur(-2);
  EXPECT_EQ(Row(still, 2), (Values{0, 100, 200}));
  TskEffectBmp far = GrayColumns({0, 100, 200}, 3);
  far.SplitBlur(1000);  // every sample past an edge: the pixel stands for itself
  EXPECT_EQ(Row(far, 1), (Values{0, 100, 200}));
}

// Pairs a name for failure messages with a member-function pointer, so kMorphs lets the size and
// bounds tests run each of the nine morphs.
struct Morph {
  const char* name;
  void (TskEffectBmp::*apply)(const TskEffectBmp&, double);
};
const Morph kMorphs[] = {
    {"Blend", &TskEffectBmp::Blend},
    {"Gradient", &TskEffectBmp::Gradient},
    {"HorizontalGradient", &TskEffectBmp::HorizontalGradient},
    {"VerticalGradient", &TskEffectBmp::VerticalGradient},
    {"LeftGradient", &TskEffectBmp::LeftGradient},
    {"RightGradient", &TskEffectBmp::RightGradient},
    {"Push", &TskEffectBmp::Push},
    {"LeftSlide", &TskEffectBmp::LeftSlide},
    {"RightSlide", &TskEffectBmp::RightSlide},
};

// Black A toward white B: each column's value shows how much of B it got.
Values Fade(void (TskEffectBmp::*morph)(const TskEffectBmp&, double), double x, int32_t width = 8) {
  // A is black and B white, so each returned value in 0..255 tells how much of B that column of
  // row 1 received.
  TskEffectBmp a = Filled(width, 2, 0);
  (a.*morph)(Filled(width, 2, Gray(255)), x);
  return Row(a, 1);
}

// A's columns are 1, 2, ...; B's are 100, 101, ...
Values Move(void (TskEffectBmp::*morph)(const TskEffectBmp&, double), double x, int32_t width = 8) {
  // Distinct values make each output tell which picture and which column it came from.
  Values a_columns, b_columns;
  for (int i = 0; i < width; ++i) {
    a_columns.push_back(i + 1);
    b_columns.push_back(100 + i);
  }
  TskEffectBmp a = GrayColumns(a_columns);
  (a.*morph)(GrayColumns(b_columns), x);
  return Row(a, 1);
}

TEST(Morph, BlendMixesAndLimitsItsFactor) {
  // The factor is held to 0..1, and NaN leaves A as a factor of 0 does.
  EXPECT_EQ(Fade(&TskEffectBmp::Blend, 0.5), Values(8, 128));  // 127.5 goes to even
  EXPECT_EQ(Fade(&TskEffectBmp::Blend, 0), Values(8, 0));
  EXPECT_EQ(Fade(&TskEffectBmp::Blend, 1), Values(8, 255));
  EXPECT_EQ(Fade(&TskEffectBmp::Blend, -0.2), Values(8, 0));
  EXPECT_EQ(Fade(&TskEffectBmp::Blend, 1.2), Values(8, 255));
  EXPECT_EQ(Fade(&TskEffectBmp::Blend, kNaN), Values(8, 0));
}

TEST(Morph, HorizontalGradientWidensABandOfBInTheMiddle) {
  const auto morph = &TskEffectBmp::HorizontalGradient;
  // At 0 the ramp climbs in quarters of 255 from column 0 to full B at column 4, the middle of 8,
  // then falls again. At 0.5 full B spans columns 2..6, and at 1 all of B shows.
  EXPECT_EQ(Fade(morph, 0), (Values{0, 64, 128, 191, 255, 191, 128, 64}));
  EXPECT_EQ(Fade(morph, 0.5), (Values{0, 128, 255, 255, 255, 255, 255, 128}));
  EXPECT_EQ(Fade(morph, 1), Values(8, 255));
  EXPECT_EQ(Fade(morph, -0.05), Fade(morph, 0));
  EXPECT_EQ(Fade(morph, 1.05), Fade(morph, 1));
}

TEST(Morph, VerticalGradientWorksOnRows) {
  const auto fade_rows = [](double x) {
    TskEffectBmp a = Filled(2, 8, 0);
    a.VerticalGradient(Filled(2, 8, Gray(255)), x);
    return Column(a, 1);
  };
  // On 8 rows the steps are thirds of 255, reaching full B at row 4 while rows 0 and 7 remain A.
  EXPECT_EQ(fade_rows(0), (Values{0, 0, 85, 170, 255, 170, 85, 0}));
  EXPECT_EQ(fade_rows(0.5), (Values{0, 0, 255, 255, 255, 255, 255, 0}));
  EXPECT_EQ(fade_rows(1), Values(8, 255));
  EXPECT_EQ(fade_rows(1.1), fade_rows(1));

  // Gradient picks the direction by the picture's shape.
  TskEffectBmp tall = Filled(2, 8, 0);
  // Gradient goes vertical for the 2 × 8 picture and horizontal for the 8 × 2 one.
  tall.Gradient(Filled(2, 8, Gray(255)), 0);
  EXPECT_EQ(Column(tall, 0), fade_rows(0));
  EXPECT_EQ(Fade(&TskEffectBmp::Gradient, 0), Fade(&TskEffectBmp::HorizontalGradient, 0));
}

TEST(Morph, VerticalGradientOfOneRowShowsB) {
  // n = Round(x) and c = (0 − n) div 2 = 0, so the step is 0 and the single row is all B.
  TskEffectBmp a = Filled(3, 1, 0);
  a.VerticalGradient(Filled(3, 1, Gray(255)), 0);
  EXPECT_EQ(Row(a), (Values{255, 255, 255}));
}

TEST(Morph, SideGradientsRampFromOneEdge) {
  const auto left = &TskEffectBmp::LeftGradient;
  // LeftGradient starts at full B in column 0 and falls to A. The fall takes 4 columns at 0.5 and
  // 7 at 1, so column 7 is still A.
  EXPECT_EQ(Fade(left, 0), (Values{255, 0, 0, 0, 0, 0, 0, 0}));  // n raised to 1
  EXPECT_EQ(Fade(left, 0.5), (Values{255, 191, 128, 64, 0, 0, 0, 0}));
  EXPECT_EQ(Fade(left, 1), (Values{255, 219, 182, 146, 109, 73, 36, 0}));  // n lowered to 7
  EXPECT_EQ(Fade(left, -1), Fade(left, 0));
  EXPECT_EQ(Fade(left, 2), Fade(left, 1));

  const auto right = &TskEffectBmp::RightGradient;
  // RightGradient mirrors this from column 7, but at 1 it falls in eighths and column 0 keeps 32
  // of B.
  EXPECT_EQ(Fade(right, 0), (Values{0, 0, 0, 0, 0, 0, 0, 255}));
  EXPECT_EQ(Fade(right, 0.5), (Values{0, 0, 0, 0, 64, 128, 191, 255}));
  EXPECT_EQ(Fade(right, 1), (Values{32, 64, 96, 128, 159, 191, 223, 255}));
  EXPECT_EQ(Fade(right, -0.01), Fade(right, 0));
  EXPECT_EQ(Fade(right, 1.01), Fade(right, 1));
}

TEST(Morph, PushShiftsAOutToTheRight) {
  const auto push = &TskEffectBmp::Push;
  // Even at 0, Push shows B's last column with A moved right by one. At 0.5, B's last five columns
  // lead A's first three, and at 1 only B remains.
  EXPECT_EQ(Move(push, 0), (Values{107, 1, 2, 3, 4, 5, 6, 7}));  // B's last column, A moved by 1
  EXPECT_EQ(Move(push, 0.5), (Values{103, 104, 105, 106, 107, 1, 2, 3}));
  EXPECT_EQ(Move(push, 1), (Values{100, 101, 102, 103, 104, 105, 106, 107}));
  EXPECT_EQ(Move(push, -0.1), Move(push, 0));
  EXPECT_EQ(Move(push, 1.1), Move(push, 1));
}

TEST(Morph, SlidesCoverAWithPartOfB) {
  const auto left = &TskEffectBmp::LeftSlide;
  // LeftSlide lays B's last columns over A's first ones while A stays in place: one column at 0,
  // four at 0.5 and seven at 1, so column 7 stays A. With width 5 at 0.5, 2.5 columns round to 2.
  EXPECT_EQ(Move(left, 0), (Values{107, 2, 3, 4, 5, 6, 7, 8}));  // still one column
  EXPECT_EQ(Move(left, 0.5), (Values{104, 105, 106, 107, 5, 6, 7, 8}));
  EXPECT_EQ(Move(left, 1), (Values{101, 102, 103, 104, 105, 106, 107, 8}));
  EXPECT_EQ(Move(left, 0.5, 5), (Values{103, 104, 3, 4, 5}));  // Round(2.5) = 2
  EXPECT_EQ(Move(left, 1.5), Move(left, 1));

  const auto right = &TskEffectBmp::RightSlide;
  // RightSlide lays B's first columns over A's right end: one at 0, four at 0.5 and seven at 1. So
  // A's column 0 and B's last column never show.
  EXPECT_EQ(Move(right, 0), (Values{1, 2, 3, 4, 5, 6, 7, 100}));
  EXPECT_EQ(Move(right, 0.5), (Values{1, 2, 3, 4, 100, 101, 102, 103}));
  EXPECT_EQ(Move(right, 1), (Values{1, 100, 101, 102, 103, 104, 105, 106}));
  EXPECT_EQ(Move(right, -1), Move(right, 0));
}

TEST(Morph, PicturesOfAnotherSizeLeaveAUnchanged) {
  for (const Morph& m : kMorphs) {
    // A B that is one column wider, and then one that is one row taller, must each leave A as it
    // was.
    TskEffectBmp a = GrayColumns({1, 2, 3});
    (a.*m.apply)(GrayColumns({9, 9, 9, 9}), 0.5);
    EXPECT_EQ(Row(a), (Values{1, 2, 3})) << m.name;
    (a.*m.apply)(GrayColumns({9, 9, 9}, 3), 0.5);
    EXPECT_EQ(Row(a), (Values{1, 2, 3})) << m.name;
  }
}

TEST(Morph, TinyPicturesAndWildFactorsStayInside) {
  // Under the sanitizers any stray read or write fails here; everywhere, a morph of two grey
  // pictures keeps the size and gives grey pixels.
  for (const Morph& m : kMorphs) {
    for (const int32_t width : {1, 2, 3}) {
      for (const int32_t height : {1, 2, 5}) {
        // Besides ordinary factors, these include ±1e300 and NaN, far outside int range once
        // scaled by a width.
        for (const double x : {-1e300, -0.01, 0.0, 0.5, 1.0, 1.01, 1e300, kNaN}) {
          TskEffectBmp a = Filled(width, height, 0);
          (a.*m.apply)(Filled(width, height, Gray(255)), x);
          ASSERT_EQ((std::pair{a.width(), a.height()}), (std::pair{width, height})) << m.name;
          for (int32_t y = 0; y < height; ++y)
            Row(a, y);
        }
      }
    }
  }
  // A default picture has no pixels, and these calls must still return.
  TskEffectBmp empty;
  empty.Blend(TskEffectBmp(), 0.5);
  empty.Grayscale();
  empty.SplitBlur(1);
}

TEST(EffectTables, MorphKindsSelectTheirMorph) {
  // Each kind passed through ApplyMorph must match the direct call. Both mkdefault and the unknown
  // kind 42 go to Blend.
  const std::pair<MorphKind, void (TskEffectBmp::*)(const TskEffectBmp&, double)> table[] = {
      {MorphKind::mkdefault, &TskEffectBmp::Blend},
      {MorphKind::mkgradient, &TskEffectBmp::Gradient},
      {MorphKind::mkleftgradient, &TskEffectBmp::LeftGradient},
      {MorphKind::mkrightgradient, &TskEffectBmp::RightGradient},
      {MorphKind::mkleftslide, &TskEffectBmp::LeftSlide},
      {MorphKind::mkrightslide, &TskEffectBmp::RightSlide},
      {MorphKind::mkpush, &TskEffectBmp::Push},
      {static_cast<MorphKind>(42), &TskEffectBmp::Blend},
  };
  for (const auto& [kind, morph] : table) {
    TskEffectBmp by_kind = GrayColumns({1, 2, 3, 4, 5});
    ApplyMorph(kind, by_kind, GrayColumns({200, 150, 100, 50, 0}), 0.3);
    TskEffectBmp direct = GrayColumns({1, 2, 3, 4, 5});
    (direct.*morph)(GrayColumns({200, 150, 100, 50, 0}), 0.3);
    EXPECT_EQ(by_kind.bitmap(), direct.bitmap()) << static_cast<int>(kind);
  }
}

TEST(EffectTables, InactiveEffectsUseTheirFactors) {
  const auto apply = [](InactiveEffect effect) {
    TskEffectBmp picture = GrayColumns({100, 200}, 1);
    ApplyInactiveEffect(effect, picture);
    return Row(picture);
  };
  // On {100, 200}, brightness matches Brighten(0.5) (177.5 becomes 178 and 227.5 becomes 228), and
  // darkness matches Darken(0.3). On one row, split blur gives 150 twice, the mean of the pair.
  EXPECT_EQ(apply(InactiveEffect::iebrightness), (Values{178, 228}));
  EXPECT_EQ(apply(InactiveEffect::iedarkness), (Values{70, 140}));
  EXPECT_EQ(apply(InactiveEffect::iesplitblur), (Values{150, 150}));
  EXPECT_EQ(apply(InactiveEffect::ieinvert), (Values{155, 55}));
  const Values noisy = apply(InactiveEffect::ienoise);
  // Only the range around 100 is checked, not the exact offset.
  EXPECT_NEAR(noisy[0], 100, 25);

  // Grey pictures would hide greying: a coloured one shows it, for the word and for the
  // fallback of words not in the table.
  TskEffectBmp greyed = Filled(2, 1, 0x00C80A);
  greyed.Grayscale();
  // Confirms that greying changes this colour, so the comparisons below can fail. The unknown
  // effect 9 must grey the picture just as iegrayscale does.
  ASSERT_NE(greyed.ReadPixel(0, 0), 0x00C80Au);
  for (const InactiveEffect effect :
       {InactiveEffect::iegrayscale, static_cast<InactiveEffect>(9)}) {
    TskEffectBmp picture = Filled(2, 1, 0x00C80A);
    ApplyInactiveEffect(effect, picture);
    EXPECT_EQ(picture.bitmap(), greyed.bitmap()) << static_cast<int>(effect);
  }
}

}  // namespace
}  // namespace plumo
