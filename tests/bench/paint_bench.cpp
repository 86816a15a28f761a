// The pixel engine on the built-in skins, against memcpy of the same bytes in the same run.
// Each composition is paired with a copy of the bytes it writes; each effect with a copy of
// its picture. Bitmaps a window keeps between paints (its pieces, its off-screen window) are
// kept between iterations here too.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/builtin_skins.h"
#include "base/bitmap.h"
#include "skin/data/control_sections.h"
#include "skin/data/skin_data.h"
#include "skin/data/stored_skin.h"
#include "skin/paint/compose.h"
#include "skin/paint/control_image.h"
#include "skin/paint/effect_bmp.h"
#include "skin/paint/mask_region.h"
#include "skin/paint/picture_pixels.h"
#include "skintool/preview.h"

namespace plumo {
namespace {

// The main window: a 600 × 397 client area in a 606 × 430 window.
constexpr int32_t kClientWidth = 600;
constexpr int32_t kClientHeight = 397;

// Keeps the stored skin next to the data loaded from it: the body reads the built-in property into
// `stored` first and only then loads `data` from it, so these two calls must stay in this order.
struct LoadedSkin {
  explicit LoadedSkin(std::span<const uint8_t> property) {
    ReadBuiltinSkin(property, stored);
    data.LoadFromStoredSkin(stored);
  }
  TskCompressedStoredSkin stored;
  TskSkinData data;
};

const TskSkinData& WindowSkin() {
  // Built on the first call and shared by every benchmark afterwards, so loading the skin is never
  // timed. Callers fetch it before their loops.
  static const auto skin = std::make_unique<LoadedSkin>(BuiltinWindowSkin());
  return skin->data;
}

const TskSkinData& ButtonsSkin() {
  static const auto skin = std::make_unique<LoadedSkin>(BuiltinButtonsSkin());
  return skin->data;
}

// The window frame's pictures and geometry, decoded once as a frame keeps them.
struct Frame {
  Frame() {
    const TskSkinData& skin = WindowSkin();
    picture = BitmapFromPicture(skin.SkinPicture);
    mask = BitmapFromPicture(skin.SkinMask);
    const Rect& C = skin.FrameClientRect;
    // The window is the client area plus both borders: the left border is `C.left` wide, and the
    // right border is whatever the picture has past `C.right`. For example, a 200-wide picture
    // with a client rectangle from 3 to 197 gives W = 600 + 3 + 3 = 606.
    W = kClientWidth + C.left + (picture.width() - C.right);
    H = kClientHeight + C.top + (picture.height() - C.bottom);
    anchors = {skin.FrameLeftTop, skin.FrameRightTop, skin.FrameLeftBottom, skin.FrameRightBottom,
               C};
    // Depends on W and H, so it must come after they are computed.
    target = DeriveTargetAnchors(anchors, picture.width(), picture.height(), W, H);
    stretch = {skin.FrameStretchLeft, skin.FrameStretchTop, skin.FrameStretchRight,
               skin.FrameStretchBottom};
    // The mask uses the frame's corner anchors but its own mask area as the middle. Its target
    // middle keeps the left and top edges and moves the right and bottom edges by the amount the
    // window is larger than the picture. With a 200-wide picture and W = 606, the right edge moves
    // by 406.
    const Rect& M = skin.FrameMaskArea;
    mask_anchors = anchors;
    mask_anchors.C = M;
    mask_target = target;
    mask_target.NC = {M.left, M.top, M.right + W - picture.width(),
                      M.bottom + H - picture.height()};
    // The client background is tiled into the target's middle rectangle.
    client = target.NC;
  }
  Bitmap picture;
  Bitmap mask;
  int32_t W = 0;
  int32_t H = 0;
  SkinAnchors anchors;
  TargetAnchors target;
  StretchFlags stretch;
  SkinAnchors mask_anchors;
  TargetAnchors mask_target;
  Rect client;
};

const Frame& WindowFrame() {
  static const Frame frame;
  return frame;
}

size_t BytesOf(const Bitmap& b) {
  return b.bytes().size();
}

// Counts the bytes of all four border pieces, padding included, since `bytes()` covers whole
// strides.
size_t PieceBytes(const BorderPieces& p) {
  return BytesOf(p.top) + BytesOf(p.left) + BytesOf(p.right) + BytesOf(p.bottom);
}

// The source is filled with ones and the target is zeroed up front, so the loop only copies. Bytes
// processed are reported the same way the compositions report theirs, so their throughputs can be
// compared directly.
void MemcpyOf(benchmark::State& state, size_t bytes) {
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Takes the byte count from the benchmark's argument; each registration below supplies it with
// `Arg`.
void Memcpy(benchmark::State& state) {
  MemcpyOf(state, static_cast<size_t>(state.range(0)));
}

// --- the window frame -------------------------------------------------------------------------

// The yardstick of the pieces: their bytes, known once the skin is loaded.
void MemcpyBorderPieces(benchmark::State& state) {
  const Frame& f = WindowFrame();
  // Composes the pieces once, outside any timing, only to learn how many bytes they hold.
  MemcpyOf(state, PieceBytes(ComposeBorderPieces(f.anchors, f.target, f.picture, f.picture.rect(),
                                                 f.W, f.H, f.stretch)));
}

// The four border pieces, into the pieces of the previous paint.
void BorderPieces606x430(benchmark::State& state) {
  const Frame& f = WindowFrame();
  // Declared outside the loop, so each compose writes into the pieces left by the previous
  // iteration, the way a frame reuses them between paints.
  BorderPieces pieces;
  for (auto _ : state) {
    ComposeBorderPieces(f.anchors, f.target, f.picture, f.picture.rect(), f.W, f.H, f.stretch,
                        pieces);
    benchmark::DoNotOptimize(pieces.top.bytes().data());
    benchmark::ClobberMemory();
  }
  state.counters["output_bytes"] = static_cast<double>(PieceBytes(pieces));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PieceBytes(pieces)));
}

// The same into fresh pieces each time.
void BorderPiecesFresh606x430(benchmark::State& state) {
  const Frame& f = WindowFrame();
  size_t bytes = 0;
  for (auto _ : state) {
    // A fresh value each iteration, destroyed at the end of it, so both allocating and freeing the
    // pieces are timed.
    BorderPieces pieces =
        ComposeBorderPieces(f.anchors, f.target, f.picture, f.picture.rect(), f.W, f.H, f.stretch);
    bytes = PieceBytes(pieces);
    benchmark::DoNotOptimize(pieces);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void ClientBackground600x397(benchmark::State& state) {
  const Frame& f = WindowFrame();
  Bitmap window(f.W, f.H);
  for (auto _ : state) {
    TileImage(window, f.client, f.picture, WindowSkin().FrameClientRect);
    benchmark::DoNotOptimize(window.bytes().data());
    benchmark::ClobberMemory();
  }
  // Only the client area counts here: a 600-pixel stride times 397 rows, not the whole window the
  // tile is drawn into.
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * Bitmap::StrideFor(kClientWidth) * kClientHeight));
}

void MaskRegion606x430(benchmark::State& state) {
  const Frame& f = WindowFrame();
  size_t rects = 0;
  for (auto _ : state) {
    auto region = ComposeMaskRegion(f.mask_anchors, f.mask_target, f.mask, f.W, f.H);
    // The counter reports the rectangle count from the last iteration; every iteration builds the
    // same region.
    rects = region->rects().size();
    benchmark::DoNotOptimize(region);
  }
  state.counters["rects"] = static_cast<double>(rects);
}

// A whole paint of the window as the frame draws it: the pieces and the client background
// into the off-screen window it keeps, and the window region.
void Frame606x430(benchmark::State& state) {
  const Frame& f = WindowFrame();
  BorderPieces pieces;
  Bitmap window(f.W, f.H);
  for (auto _ : state) {
    ComposeBorderPieces(f.anchors, f.target, f.picture, f.picture.rect(), f.W, f.H, f.stretch,
                        pieces);
    // Top goes at the origin. Left and right start just below it, with right flush against the
    // window's right edge. Bottom sits flush against the window's bottom edge.
    const int32_t top = pieces.top.height();
    CopyRect(window, Point{0, 0}, pieces.top, pieces.top.rect());
    CopyRect(window, Point{0, top}, pieces.left, pieces.left.rect());
    CopyRect(window, Point{f.W - pieces.right.width(), top}, pieces.right, pieces.right.rect());
    CopyRect(window, Point{0, f.H - pieces.bottom.height()}, pieces.bottom, pieces.bottom.rect());
    // The client background is drawn after the border pieces, into the middle they leave.
    TileImage(window, f.client, f.picture, WindowSkin().FrameClientRect);
    auto region = ComposeMaskRegion(f.mask_anchors, f.mask_target, f.mask, f.W, f.H);
    benchmark::DoNotOptimize(window.bytes().data());
    benchmark::DoNotOptimize(region);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BytesOf(window)));
}

// The same as `skintool frame` draws it, pictures decoded and window made afresh each time.
void SkintoolFrame606x430(benchmark::State& state) {
  for (auto _ : state) {
    skintool::FramePreview preview =
        skintool::RenderFrame(WindowSkin(), kClientWidth, kClientHeight, false);
    benchmark::DoNotOptimize(preview);
  }
}

// --- controls -------------------------------------------------------------------------------

struct ControlFace {
  ControlFace(const TskSkinData& skin, const char* name, int32_t w, int32_t h) {
    // The control is looked up by name. The reference cast throws std::bad_cast if that section is
    // not a custom control.
    const auto& section = dynamic_cast<const TskDataSkinCustomControl&>(
        *skin.SkinControls[static_cast<size_t>(skin.FindControlIndex(name))]);
    picture = BitmapFromPicture(skin.PictureList[static_cast<size_t>(section.PictureIndex)]);
    geometry = {section.SkinRect,
                {section.LeftTopPoint, section.RightTopPoint, section.LeftBottomPoint,
                 section.RightBottomPoint, section.ClientRect}};
    kind = DeriveSizingKind(geometry);
    width = w;
    height = h;
    // Receives width and height after they are set. The benchmarks size their faces from these
    // members, not from the numbers passed to the constructor.
    FitToSkin(geometry, kind, true, width, height, target);
    if (const auto* button = dynamic_cast<const TskDataSkinButtonControl*>(&section)) {
      // A state without a look of its own shows the one it falls back to.
      const Rect& S = section.SkinRect;
      // Active falls back to normal. Down falls back to active, so it ends up as normal when both
      // are empty. Disabled falls back to normal. A control that is not a button leaves slots 1 to
      // 3 as default rectangles.
      states[1] = button->ActiveSkinRect.is_empty() ? S : button->ActiveSkinRect;
      states[2] = button->DownSkinRect.is_empty() ? states[1] : button->DownSkinRect;
      states[3] = button->DisabledSkinRect.is_empty() ? S : button->DisabledSkinRect;
    }
    // Slot 0 is always the normal look, set for every kind of control.
    states[0] = section.SkinRect;
  }
  // `state` picks one of the four slots, so it must be 0 to 3; that range is what `DenseRange(0,
  // 3)` registers.
  void Draw(Bitmap& face, int state) const {
    ComposeControlImage(face, &picture, states[state], geometry, kind, target, width, height);
  }
  Bitmap picture;
  ControlSkin geometry;
  SizingKind kind = SizingKind::NoImage;
  TargetAnchors target;
  int32_t width = 0;
  int32_t height = 0;
  Rect states[4];
};

const ControlFace& ToolButton() {
  static const ControlFace face(ButtonsSkin(), "toolbutton", 80, 25);
  return face;
}

const ControlFace& Panel() {
  static const ControlFace face(WindowSkin(), "panel", 600, 357);
  return face;
}

// The face of a tool button in state normal, active, down or disabled.
void ButtonFace80x26(benchmark::State& state) {
  const ControlFace& button = ToolButton();
  Bitmap face(button.width, button.height);
  for (auto _ : state) {
    button.Draw(face, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(face.bytes().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BytesOf(face)));
}

void Panel600x357(benchmark::State& state) {
  const ControlFace& panel = Panel();
  Bitmap face(panel.width, panel.height);
  for (auto _ : state) {
    panel.Draw(face, 0);
    benchmark::DoNotOptimize(face.bytes().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BytesOf(face)));
}

// One step of a tool button's morph from its normal to its hover face, as the button draws
// it: both faces composed, copied into effect pictures, blended, drawn onto the button.
void MorphStep80x26(benchmark::State& state) {
  const ControlFace& button = ToolButton();
  Bitmap normal(button.width, button.height);
  Bitmap hover(button.width, button.height);
  Bitmap surface(button.width, button.height);
  for (auto _ : state) {
    button.Draw(normal, 0);
    button.Draw(hover, 1);
    // Only `a` is changed: it is blended 0.4 of the way toward the hover face, then drawn at the
    // surface's origin.
    TskEffectBmp a = TskEffectBmp::CreateFromBitmap(normal);
    const TskEffectBmp b = TskEffectBmp::CreateFromBitmap(hover);
    a.Blend(b, 0.4);
    a.DrawTo(surface, 0, 0);
    benchmark::DoNotOptimize(surface.bytes().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BytesOf(surface)));
}

// --- effects --------------------------------------------------------------------------------

Bitmap Pattern(int32_t width, int32_t height) {
  Bitmap bitmap(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // A fixed picture with no randomness, and each channel wraps through the uint8_t cast. For
      // example, at x = 40, y = 5 the red channel is 285, which wraps to 29.
      bitmap.set_pixel(x, y,
                       Color::from_rgb(static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 3),
                                       static_cast<uint8_t>(x ^ y)));
    }
  }
  return bitmap;
}

template <typename Effect>
void RunEffect(benchmark::State& state, Effect effect) {
  const Bitmap a = Pattern(600, 400);
  // The second picture never changes, while `picture` starts as a copy of `a`. Because it is not
  // reset between iterations, each iteration works on the previous iteration's result.
  const TskEffectBmp b(Pattern(600, 400));
  TskEffectBmp picture(a);
  for (auto _ : state) {
    effect(picture, b);
    benchmark::DoNotOptimize(picture.RowPointer(0));
    benchmark::ClobberMemory();
  }
  // One item per pixel: 600 × 400 = 240000 per iteration.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 600 * 400));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * a.bytes().size()));
}

// Defines a benchmark called the name with 600x400 appended and registers it. The lambda's
// parameters are marked as possibly unused because one-picture effects ignore `b`.
#define PLUMO_EFFECT(name, call)                                            \
  void name##600x400(benchmark::State & state) {                            \
    RunEffect(state, []([[maybe_unused]] TskEffectBmp& a,                   \
                        [[maybe_unused]] const TskEffectBmp& b) { call; }); \
  }                                                                         \
  BENCHMARK(name##600x400)

// --- the yardsticks and the order of the run --------------------------------------------------

const size_t kWindowBytes = Bitmap::StrideFor(606) * 430;
const size_t kClientBytes = Bitmap::StrideFor(kClientWidth) * kClientHeight;
const size_t kButtonBytes = Bitmap::StrideFor(80) * 26;
const size_t kPanelBytes = Bitmap::StrideFor(600) * 357;
const size_t kEffectBytes = Bitmap::StrideFor(600) * 400;

// Registration order is the order of the run. Each memcpy yardstick is registered just before the
// benchmarks it measures against, and `Name` replaces the raw argument in its label.
BENCHMARK(MemcpyBorderPieces)->Name("Memcpy/border_pieces_bytes");
BENCHMARK(BorderPieces606x430);
BENCHMARK(BorderPiecesFresh606x430);
BENCHMARK(Memcpy)->Arg(static_cast<int64_t>(kWindowBytes))->Name("Memcpy/window_bytes");
BENCHMARK(Frame606x430);
BENCHMARK(SkintoolFrame606x430);
BENCHMARK(MaskRegion606x430);
BENCHMARK(Memcpy)->Arg(static_cast<int64_t>(kClientBytes))->Name("Memcpy/client_bytes");
BENCHMARK(ClientBackground600x397);
BENCHMARK(Memcpy)->Arg(static_cast<int64_t>(kButtonBytes))->Name("Memcpy/button_face_bytes");
// Runs the face once for each state from 0 to 3, labelled "state".
BENCHMARK(ButtonFace80x26)->DenseRange(0, 3)->ArgName("state");
BENCHMARK(MorphStep80x26);
BENCHMARK(Memcpy)->Arg(static_cast<int64_t>(kPanelBytes))->Name("Memcpy/panel_bytes");
BENCHMARK(Panel600x357);
BENCHMARK(Memcpy)->Arg(static_cast<int64_t>(kEffectBytes))->Name("Memcpy/effect_picture_bytes");
// The factors and amounts are fixed, so every run applies the same effect.
PLUMO_EFFECT(Brighten, a.Brighten(0.5));
PLUMO_EFFECT(Darken, a.Darken(0.3));
PLUMO_EFFECT(Grayscale, a.Grayscale());
PLUMO_EFFECT(Invert, a.Invert());
PLUMO_EFFECT(AddNoise, a.AddNoise(50));
PLUMO_EFFECT(SplitBlur, a.SplitBlur(1));
// The two-picture effects all take `b` and the same factor of 0.4 as the morph step.
PLUMO_EFFECT(Blend, a.Blend(b, 0.4));
PLUMO_EFFECT(HorizontalGradient, a.HorizontalGradient(b, 0.4));
PLUMO_EFFECT(VerticalGradient, a.VerticalGradient(b, 0.4));
PLUMO_EFFECT(LeftGradient, a.LeftGradient(b, 0.4));
PLUMO_EFFECT(RightGradient, a.RightGradient(b, 0.4));
PLUMO_EFFECT(Push, a.Push(b, 0.4));
PLUMO_EFFECT(LeftSlide, a.LeftSlide(b, 0.4));
PLUMO_EFFECT(RightSlide, a.RightSlide(b, 0.4));

}  // namespace
}  // namespace plumo
