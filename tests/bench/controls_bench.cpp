// The faces of the main window's skinned controls, each against memcpy of the bytes it paints
// in the same run. A control keeps its off-screen face between paints, as the window does.
// Captions are left out: the platform draws them, not the engine.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/builtin_skins.h"
#include "skin/controls/skin_panel.h"
#include "skin/controls/skin_speed_button.h"
#include "skin/data/control_sections.h"
#include "support/control_fakes.h"

namespace plumo {
namespace {

// Text costs nothing here; the faces are what is measured.
class SilentCanvas : public test::FakeCanvas {
 public:
  void DrawTexts(Bitmap&, std::span<const TextRun>) const override {}
};

void Memcpy(benchmark::State& state, size_t bytes) {
  std::vector<uint8_t> from(bytes, 0x5A);
  std::vector<uint8_t> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_MemcpyButtonFace(benchmark::State& state) {
  Memcpy(state, Bitmap::StrideFor(80) * 26);
}
BENCHMARK(BM_MemcpyButtonFace);

void BM_MemcpyPanelFace(benchmark::State& state) {
  Memcpy(state, Bitmap::StrideFor(600) * 357);
}
BENCHMARK(BM_MemcpyPanelFace);

// The control's whole paint cycle, over and over into the face it keeps.
void PaintRepeatedly(benchmark::State& state, SkinControlBase& control) {
  const SilentCanvas canvas;
  Bitmap face;
  for (auto _ : state) {
    control.PaintOn(face, canvas);
    benchmark::DoNotOptimize(face.bytes().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * face.bytes().size()));
}

// The "Open FLV" button at rest (0), under the mouse (1) and pressed (2).
void BM_ButtonFace(benchmark::State& state) {
  test::TestButton b({5, 365, 85, 390}, "");
  b.button.SetSkinData(&test::ButtonsSkinData());
  if (state.range(0) >= 1) b.button.MouseEntered();
  if (state.range(0) == 2) b.button.LeftButtonPressed();
  PaintRepeatedly(state, b.button);
}
BENCHMARK(BM_ButtonFace)->Arg(0)->Arg(1)->Arg(2);

void BM_PanelFace(benchmark::State& state) {
  test::TestPanel p({0, 0, 600, 357});
  p.panel.SetSkinData(&test::WindowSkinData());
  PaintRepeatedly(state, p.panel);
}
BENCHMARK(BM_PanelFace);

// The buttons' skin with the cross-fade switched on for "toolbutton".
TskSkinData& MorphingButtonsSkin() {
  static const auto skin = [] {
    auto loaded = std::make_unique<test::LoadedSkin>(BuiltinButtonsSkin());
    TskSkinData& data = loaded->data;
    const auto index = static_cast<size_t>(data.FindControlIndex("toolbutton"));
    dynamic_cast<TskDataSkinButtonControl&>(*data.SkinControls[index]).Morphing = true;
    return loaded;
  }();
  return skin->data;
}

// One frame of the cross-fade, as each 20 ms tick paints it: both faces composed and blended.
void BM_ButtonMorphFrame(benchmark::State& state) {
  test::TestButton b({5, 365, 85, 390}, "");
  b.button.SetSkinData(&MorphingButtonsSkin());
  b.button.MouseEntered();
  b.button.TimerTick(ButtonTimer::Morph);
  b.button.TimerTick(ButtonTimer::Morph);
  PaintRepeatedly(state, b.button);
}
BENCHMARK(BM_ButtonMorphFrame);

}  // namespace
}  // namespace plumo
