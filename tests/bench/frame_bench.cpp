// The skinned frame's paint of the main window (606 x 430: the border pieces composed, the
// caption buttons drawn on them and the caption text laid out), against memcpy of the same
// bytes in the same run. The frame keeps its pieces between paints, as the program does.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "skin/frame/frame_controller.h"
#include "support/fake_frame_host.h"

namespace plumo {
namespace {

struct MainWindowFrame {
  MainWindowFrame() {
    host.frame = &frame;
    frame.BorderStyle = FrameBorderStyle::bsSingle;
    frame.SetBorderIcons(biMinimize | biRollUp);
    frame.SetSkinData(&skin->data);
    host.SetClientSize(600, 397);
    frame.NcActivate(true);
  }
  std::unique_ptr<test::LoadedSkin> skin = test::LoadBuiltinWindowSkin();
  test::FakeFrameHost host;
  FrameController frame{host};
};

MainWindowFrame& Frame() {
  static MainWindowFrame frame;
  return frame;
}

// The border's own pixels: what the paint writes, the client area left out.
size_t BorderBytes() {
  size_t bytes = 0;
  for (const FramePiece& piece : Frame().frame.PaintFrame()->pieces)
    bytes += piece.pixels->bytes().size();
  return bytes;
}

void BM_FramePaint606x430(benchmark::State& state) {
  FrameController& frame = Frame().frame;
  for (auto _ : state) {
    const FrameImage* image = frame.PaintFrame();
    benchmark::DoNotOptimize(image->pieces.front().pixels);
  }
}
BENCHMARK(BM_FramePaint606x430);

void BM_FramePaintInactive606x430(benchmark::State& state) {
  FrameController& frame = Frame().frame;
  frame.NcActivate(false);
  for (auto _ : state) {
    const FrameImage* image = frame.PaintFrame();
    benchmark::DoNotOptimize(image->pieces.front().pixels);
  }
  frame.NcActivate(true);
}
BENCHMARK(BM_FramePaintInactive606x430);

void Copy(benchmark::State& state, size_t bytes) {
  std::vector<uint8_t> from(bytes, 1);
  std::vector<uint8_t> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void BM_MemcpyFrameBorder(benchmark::State& state) {
  Copy(state, BorderBytes());
}
BENCHMARK(BM_MemcpyFrameBorder);


}  // namespace
}  // namespace plumo
