// Feeds random pictures, anchors, sizes and factors to the composition, mask and effect
// routines: none of them may read or write outside a bitmap, whatever a skin says, and the
// region of a mask must hold exactly its black pixels.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/bitmap.h"
#include "base/region.h"
#include "skin/paint/compose.h"
#include "skin/paint/control_image.h"
#include "skin/paint/effect_bmp.h"
#include "skin/paint/effect_tables.h"
#include "skin/paint/mask_region.h"

namespace {

using namespace plumo;

// Aborts rather than asserting, so the check still runs in builds that define NDEBUG and libFuzzer
// reports the input as a crash.
void Check(bool condition) {
  if (!condition) std::abort();
}

// Mostly small coordinates around a picture, sometimes anything a 32-bit field can hold.
int32_t Coordinate(FuzzedDataProvider& in) {
  // One draw in sixteen takes any 32-bit value, so extreme values such as INT32_MIN reach the
  // arithmetic. The rest stay in -40..120, just around a picture of at most 48 pixels.
  if (in.ConsumeIntegralInRange<int>(0, 15) == 0) return in.ConsumeIntegral<int32_t>();
  return in.ConsumeIntegralInRange<int32_t>(-40, 120);
}

Point ReadPoint(FuzzedDataProvider& in) {
  return {Coordinate(in), Coordinate(in)};
}
Rect ReadRect(FuzzedDataProvider& in) {
  return {Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in)};
}
// A source rectangle of bounded size, so a bar's target height stays small.
Rect ReadSourceRect(FuzzedDataProvider& in) {
  const int32_t left = in.ConsumeIntegralInRange<int32_t>(-20, 80);
  const int32_t top = in.ConsumeIntegralInRange<int32_t>(-20, 80);
  // The extent may be negative by up to 5, so inverted rectangles occur. For example, left 10 with
  // extent -5 gives right 5.
  return {left, top, left + in.ConsumeIntegralInRange<int32_t>(-5, 80),
          top + in.ConsumeIntegralInRange<int32_t>(-5, 80)};
}

// Pixels mostly black or white, so masks get runs, with some other colours mixed in.
Bitmap ReadPicture(FuzzedDataProvider& in) {
  // Either side may be 0, and then the loops write nothing and every routine gets an empty
  // picture.
  Bitmap picture(in.ConsumeIntegralInRange<int32_t>(0, 48),
                 in.ConsumeIntegralInRange<int32_t>(0, 48));
  for (int32_t y = 0; y < picture.height(); ++y) {
    for (int32_t x = 0; x < picture.width(); ++x) {
      // Bytes 0..99 give Color{}, the black that masks count. Bytes 100..199 give white. Bytes
      // 200..255 give a 24-bit colour, for example 200 * 0x010203 = 0xC99258.
      const uint8_t kind = in.ConsumeIntegral<uint8_t>();
      const Color color = kind < 100   ? Color{}
                          : kind < 200 ? Color::from_rgb(255, 255, 255)
                                       : Color{static_cast<int32_t>(kind * 0x010203) & 0xFFFFFF};
      picture.set_pixel(x, y, color);
    }
  }
  return picture;
}

void CheckMaskRegion(const Bitmap& mask) {
  const Region region = RegionFromMask(mask);
  for (int32_t y = 0; y < mask.height(); ++y) {
    for (int32_t x = 0; x < mask.width(); ++x) {
      // A pixel must be in the region exactly when it equals Color{}, so both missing and extra
      // black pixels fail.
      Check(region.contains({x, y}) == (mask.pixel(x, y) == Color{}));
    }
  }
  const Rect b = region.bounds();
  // Right and bottom are compared with <=, as exclusive edges, so a full-width run ending at the
  // last column still passes.
  Check(region.is_empty() ||
        (b.left >= 0 && b.top >= 0 && b.right <= mask.width() && b.bottom <= mask.height()));
}

double ReadFactor(FuzzedDataProvider& in) {
  // One case in five gives any double, including huge or negative values. One gives -0.2..1.2,
  // slightly outside the unit range. The other three stay in 0..1.
  switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
      return in.ConsumeFloatingPoint<double>();
    case 1:
      return -0.2 + 1.4 * in.ConsumeProbability<double>();
    default:
      return in.ConsumeProbability<double>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const Bitmap picture = ReadPicture(in);
  const Rect S = ReadSourceRect(in);
  const SkinAnchors anchors{ReadPoint(in), ReadPoint(in), ReadPoint(in), ReadPoint(in),
                            ReadRect(in)};
  // Sizes of -2, -1 and 0 reach every routine, as well as targets larger than the picture.
  const int32_t W = in.ConsumeIntegralInRange<int32_t>(-2, 160);
  const int32_t H = in.ConsumeIntegralInRange<int32_t>(-2, 160);
  const StretchFlags stretch{in.ConsumeBool(), in.ConsumeBool(), in.ConsumeBool(),
                             in.ConsumeBool()};
  // Usually the anchors as every caller moves them, sometimes anything at all.
  TargetAnchors target = DeriveTargetAnchors(anchors, S.right - S.left, S.bottom - S.top, W, H);
  // The replacement is arbitrary, so composition cannot rely on target anchors being consistent
  // with the source anchors or with W and H.
  if (in.ConsumeBool()) {
    target = {ReadPoint(in), ReadPoint(in), ReadPoint(in), ReadPoint(in), ReadRect(in)};
  }

  Bitmap framed;
  ComposeFramedImage(anchors, target, framed, picture, S, W, H, in.ConsumeBool(), stretch);
  // A positive W and H must produce exactly W columns. Any other size must leave the bitmap empty.
  Check(framed.width() == (W > 0 && H > 0 ? W : 0));
  ComposeFramedImageTiled(anchors, target, framed, picture, S, W, H, true);
  const BorderPieces pieces = ComposeBorderPieces(anchors, target, picture, S, W, H, stretch);
  Check(pieces.top.width() == 0 || pieces.top.width() == W);

  const MaskStrips strips = ComposeMaskStrips(anchors, target, picture, W, H);
  Check(strips.bottom.width() == 0 || strips.bottom.width() == W);
  const auto region = ComposeMaskRegion(anchors, target, picture, W, H);
  // A region may be returned only when the target NC rectangle has positive width and height.
  if (region) Check(target.NC.left < target.NC.right && target.NC.top < target.NC.bottom);
  CheckMaskRegion(picture);
  // The left strip is composed output, so its region is checked as well as the raw picture's.
  CheckMaskRegion(strips.left);

  Bitmap bar;
  // The same bitmap is reused for both bars, so the vertical bar must cope with whatever the
  // horizontal one left behind.
  ComposeHorizontalBar(Coordinate(in), Coordinate(in), bar, picture, S, W);
  ComposeVerticalBar(Coordinate(in), Coordinate(in), bar, picture, S, H);
  DrawStripGlyph(framed, Coordinate(in), Coordinate(in), Coordinate(in),
                 in.ConsumeIntegralInRange<int32_t>(-2, 6), picture);

  const ControlSkin skin{S, anchors};
  const SizingKind kind = DeriveSizingKind(skin);
  int32_t width = W;
  int32_t height = H;
  // Width, height and target are passed by reference and may be changed, so the face is allocated
  // from the adjusted sizes.
  FitToSkin(skin, kind, true, width, height, target);
  Bitmap face(width, height);
  ComposeControlImage(face, &picture, S, skin, kind, target, width, height);
  (void)ComposeControlRegion(picture, skin, kind, target, width, height);

  TskEffectBmp a = TskEffectBmp::CreateFromBitmap(framed);
  const TskEffectBmp b = TskEffectBmp::CreateFromBitmap(
      face.width() == framed.width() && face.height() == framed.height() ? face : framed);
  ApplyMorph(static_cast<MorphKind>(in.ConsumeIntegralInRange<int>(0, 7)), a, b, ReadFactor(in));
  ApplyInactiveEffect(static_cast<InactiveEffect>(in.ConsumeIntegralInRange<int>(0, 6)), a);
  // Negative and large amounts reach both the blur and the noise.
  a.SplitBlur(in.ConsumeIntegralInRange<int32_t>(-3, 200));
  a.AddNoise(in.ConsumeIntegralInRange<int32_t>(-3, 300));
  return 0;
}
