// The skinned frame's whole paint of the main window on the platform (the core's image, its
// copy into the window's section, the caption text, the copy to the screen), against a bare
// copy of a 606 x 430 picture to the same window in the same run. Run it by hand under Wine:
//   scripts/wine-run build/win64/tests/plumo_win32_bench.exe
// It prints the median of several batches of each, and their ratio.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/main_form_win32.h"
#include "ui/application.h"
#include "ui/bitmap_win32.h"
#include "ui/handles.h"

namespace {

double Now() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Step>
double MedianMicroseconds(int batches, int per_batch, Step step) {
  std::vector<double> times;
  for (int b = 0; b < batches; ++b) {
    const double start = Now();
    for (int i = 0; i < per_batch; ++i)
      step();
    GdiFlush();
    times.push_back((Now() - start) * 1e6 / per_batch);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  using namespace plumo;
  ui::Application().Initialize();
  app::ShellServices services;
  services.program_file = "C:\\plumo-bench\\plumo.exe";
  app::TForm1 form(std::move(services));
  form.Timer1.SetEnabled(false);
  form.Show();
  HWND window = form.Handle();
  ui::Application().ProcessMessages();

  RECT bounds;
  GetWindowRect(window, &bounds);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  Bitmap pixels(width, height);
  pixels.Fill(Color{0x303030});
  ui::DibSection picture = ui::CreateDibSection(pixels);

  constexpr int kBatches = 9;
  constexpr int kPerBatch = 300;
  for (int round = 0; round < 3; ++round) {
    const double paint = MedianMicroseconds(kBatches, kPerBatch,
                                            [window] { SendMessageW(window, WM_NCPAINT, 1, 0); });
    const double blit = MedianMicroseconds(kBatches, kPerBatch, [&] {
      HDC dc = GetWindowDC(window);
      {
        const ui::MemoryDC memory(dc);
        const ui::SelectedObject selected(memory.get(), picture.handle.get());
        BitBlt(dc, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
      }
      ReleaseDC(window, dc);
    });
    std::printf("frame paint %dx%d: %.1f us, bare BitBlt: %.1f us, ratio %.2f\n", width, height,
                paint, blit, paint / blit);
  }
  return 0;
}
