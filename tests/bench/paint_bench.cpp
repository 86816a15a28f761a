// The pixel engine against memcpy of the same bytes, in the same run. Each composition is
// paired with a copy of the bytes it writes; each effect with a copy of its picture.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "base/bitmap.h"
#include "skin/paint/compose.h"
#include "skin/paint/effect_bmp.h"
#include "skin/paint/mask_region.h"

namespace plumo {
namespace {

// A frame skin of the main window's proportions: a 210 × 282 picture with client 3,30,207,279,
// for a 606 × 430 window.
const SkinAnchors kFrame{{40, 60}, {170, 60}, {40, 220}, {170, 220}, {3, 30, 207, 279}};
const SkinAnchors kFrameMask{{40, 60}, {170, 60}, {40, 220}, {170, 220}, {2, 3, 208, 279}};
// The panel section: 117 × 84, one-pixel border.
const Rect kPanelS{3, 404, 120, 488};
const SkinAnchors kPanel{{1, 1}, {115, 1}, {1, 82}, {115, 82}, {1, 1, 116, 83}};

Bitmap Pattern(int32_t width, int32_t height) {
  Bitmap bitmap(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      bitmap.set_pixel(x, y,
                       Color::from_rgb(static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 3),
                                       static_cast<uint8_t>(x ^ y)));
    }
  }
  return bitmap;
}

// Black with rounded-off corners, as a window mask is.
Bitmap FrameMask() {
  Bitmap mask(210, 282);
  for (int32_t y = 0; y < 282; ++y) {
    for (int32_t x = 0; x < 210; ++x) {
      const int32_t dx = x < 6 ? 6 - x : (x > 203 ? x - 203 : 0);
      const int32_t dy = y < 6 ? 6 - y : (y > 275 ? y - 275 : 0);
      if (dx * dx + dy * dy > 36) mask.set_pixel(x, y, Color::from_rgb(255, 255, 255));
    }
  }
  return mask;
}

size_t BytesOf(const Bitmap& b) {
  return b.bytes().size();
}

void Memcpy(benchmark::State& state) {
  const auto bytes = static_cast<size_t>(state.range(0));
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void ComposeBorderPieces606x430(benchmark::State& state) {
  const Bitmap picture = Pattern(210, 282);
  const TargetAnchors t = DeriveTargetAnchors(kFrame, 210, 282, 606, 430);
  size_t bytes = 0;
  for (auto _ : state) {
    BorderPieces pieces = ComposeBorderPieces(kFrame, t, picture, picture.rect(), 606, 430, {});
    bytes =
        BytesOf(pieces.top) + BytesOf(pieces.left) + BytesOf(pieces.right) + BytesOf(pieces.bottom);
    benchmark::DoNotOptimize(pieces);
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void ComposeMaskRegion606x430(benchmark::State& state) {
  const Bitmap mask = FrameMask();
  TargetAnchors t = DeriveTargetAnchors(kFrameMask, 210, 282, 606, 430);
  size_t strip_bytes = 0;
  {
    const MaskStrips strips = ComposeMaskStrips(kFrameMask, t, mask, 606, 430);
    strip_bytes =
        BytesOf(strips.top) + BytesOf(strips.left) + BytesOf(strips.right) + BytesOf(strips.bottom);
  }
  size_t rects = 0;
  for (auto _ : state) {
    auto region = ComposeMaskRegion(kFrameMask, t, mask, 606, 430);
    rects = region->rects().size();
    benchmark::DoNotOptimize(region);
  }
  state.counters["strip_bytes"] = static_cast<double>(strip_bytes);
  state.counters["rects"] = static_cast<double>(rects);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * strip_bytes));
}

void ComposeFramedImageTiled600x357(benchmark::State& state) {
  const Bitmap picture = Pattern(130, 500);
  const TargetAnchors t = DeriveTargetAnchors(kPanel, 117, 84, 600, 357);
  Bitmap target;
  for (auto _ : state) {
    ComposeFramedImageTiled(kPanel, t, target, picture, kPanelS, 600, 357, true);
    benchmark::DoNotOptimize(target.bytes().data());
    benchmark::ClobberMemory();
  }
  state.counters["output_bytes"] = static_cast<double>(BytesOf(target));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BytesOf(target)));
}

template <typename Effect>
void RunEffect(benchmark::State& state, Effect effect) {
  const Bitmap a = Pattern(600, 400);
  const TskEffectBmp b(Pattern(600, 400));
  TskEffectBmp picture(a);
  for (auto _ : state) {
    effect(picture, b);
    benchmark::DoNotOptimize(picture.RowPointer(0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 600 * 400));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.bytes().size()));
}

void Blend600x400(benchmark::State& state) {
  RunEffect(state, [](TskEffectBmp& a, const TskEffectBmp& b) { a.Blend(b, 0.4); });
}
void HorizontalGradient600x400(benchmark::State& state) {
  RunEffect(state, [](TskEffectBmp& a, const TskEffectBmp& b) { a.HorizontalGradient(b, 0.4); });
}
void Grayscale600x400(benchmark::State& state) {
  RunEffect(state, [](TskEffectBmp& a, const TskEffectBmp&) { a.Grayscale(); });
}

// The yardsticks: the output of each composition and the 600 × 400 effect picture.
const size_t kPiecesBytes = [] {
  const Bitmap picture = Pattern(210, 282);
  const BorderPieces p =
      ComposeBorderPieces(kFrame, DeriveTargetAnchors(kFrame, 210, 282, 606, 430), picture,
                          picture.rect(), 606, 430, {});
  return BytesOf(p.top) + BytesOf(p.left) + BytesOf(p.right) + BytesOf(p.bottom);
}();
const size_t kStripBytes = [] {
  const MaskStrips s = ComposeMaskStrips(
      kFrameMask, DeriveTargetAnchors(kFrameMask, 210, 282, 606, 430), FrameMask(), 606, 430);
  return BytesOf(s.top) + BytesOf(s.left) + BytesOf(s.right) + BytesOf(s.bottom);
}();
// The region shapes a whole 606 × 430 window; its pixels give a second yardstick.
const size_t kFrameBytes = Bitmap::StrideFor(606) * 430;
const size_t kPanelBytes = Bitmap::StrideFor(600) * 357;
const size_t kEffectBytes = Bitmap::StrideFor(600) * 400;

BENCHMARK(Memcpy)->Arg(static_cast<int64_t>(kPiecesBytes))->Name("Memcpy/border_pieces_bytes");
BENCHMARK(ComposeBorderPieces606x430);
BENCHMARK(Memcpy)->Arg(static_cast<int64_t>(kStripBytes))->Name("Memcpy/mask_strip_bytes");
BENCHMARK(Memcpy)->Arg(static_cast<int64_t>(kFrameBytes))->Name("Memcpy/frame_window_bytes");
BENCHMARK(ComposeMaskRegion606x430);
BENCHMARK(Memcpy)->Arg(static_cast<int64_t>(kPanelBytes))->Name("Memcpy/panel_bytes");
BENCHMARK(ComposeFramedImageTiled600x357);
BENCHMARK(Memcpy)->Arg(static_cast<int64_t>(kEffectBytes))->Name("Memcpy/effect_picture_bytes");
BENCHMARK(Blend600x400);
BENCHMARK(HorizontalGradient600x400);
BENCHMARK(Grayscale600x400);

}  // namespace
}  // namespace plumo
