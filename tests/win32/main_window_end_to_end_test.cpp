// The real program's window on the screen, pixel for pixel: the skin's frame with the panels
// and the tool buttons at their places, as the engine composes them (the caption texts, the
// browser view and the ticker are the platform's). The picture goes to
// build/screenshots/main-window.png.

#include <windows.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "app/builtin_skins.h"
#include "skintool/preview.h"
#include "support/control_fakes.h"
#include "ui/bitmap_win32.h"
#include "ui/handles.h"
#include "ui/text_win32.h"
#include "win32/player_process.h"
#include "win32/screenshot.h"
#include "win32/shell_fakes.h"

namespace plumo {
namespace {

namespace fs = std::filesystem;

Bitmap ScreenPixels(const RECT& r) {
  const ui::WindowDC screen(nullptr);
  const ui::MemoryDC memory(screen.get());
  const ui::DibSection section = ui::CreateDibSection(Bitmap(r.right - r.left, r.bottom - r.top));
  {
    const ui::SelectedObject selected(memory.get(), section.handle.get());
    BitBlt(memory.get(), 0, 0, r.right - r.left, r.bottom - r.top, screen.get(), r.left, r.top,
           SRCCOPY);
    GdiFlush();
  }
  return ui::BitmapFromHandle(section.handle.get());
}

// The client area lies at (3, 30) of the 606 x 430 window.
constexpr int kClientX = 3;
constexpr int kClientY = 30;

struct Button {
  Rect bounds;  // client coordinates, as the layout gives them
  const char* caption;
};
constexpr Button kButtons[] = {{{5, 365, 85, 390}, "Open FLV"},
                               {{95, 365, 236, 390}, "FLV Video Converter "},
                               {{516, 365, 596, 390}, "Update"}};

TEST(MainWindowEndToEnd, TheScreenShowsTheEnginesFramePanelsAndButtons) {
  const fs::path program = test::PlayerProcess::Program();
  ASSERT_TRUE(fs::exists(program)) << test::Utf8(program);
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  const test::KeepUsersSettings kept(fs::path(temp) / L"FlvAds.ini");
  SetCursorPos(0, 0);  // no button hovered

  test::PlayerProcess player;
  ASSERT_TRUE(player.Start(L"plumo"));
  const HWND main_window = player.WaitForMainWindow();
  ASSERT_NE(main_window, nullptr) << "the main window did not appear";
  Sleep(1500);  // let it paint

  RECT window;
  GetWindowRect(main_window, &window);
  const Bitmap shown = ScreenPixels(window);
  test::SaveScreenshot(test::ScreenshotFolder() / "main-window.png", window);
  PostMessageW(main_window, WM_CLOSE, 0, 0);
  player.WaitForEnd();
  ASSERT_EQ(shown.width(), 606);
  ASSERT_EQ(shown.height(), 430);

  // The engine's own pictures of the window, put together.
  const test::LoadedSkin window_skin(BuiltinWindowSkin());
  const test::LoadedSkin buttons_skin(BuiltinButtonsSkin());
  skintool::FramePreview frame = skintool::RenderFrame(window_skin.data, 600, 397, false);
  Bitmap& expected = frame.image;
  const auto paste = [&expected](const Bitmap& picture, int x, int y) {
    CopyRect(expected, Point{kClientX + x, kClientY + y}, picture, picture.rect());
  };
  paste(skintool::RenderControl(window_skin.data, "panel", 600, 357, skintool::ControlState::Normal)
            .image,
        0, 0);
  paste(skintool::RenderControl(window_skin.data, "panel", 260, 24, skintool::ControlState::Normal)
            .image,
        246, 366);
  std::vector<Rect> excluded = {
      {9, 5, 530, 23},    // the caption text
      {532, 0, 600, 30},  // the caption buttons, which the frame draws over its border
      Rect{1, 1, 599, 356}.offset_by(kClientX, kClientY),      // the browser view
      Rect{247, 367, 505, 389}.offset_by(kClientX, kClientY),  // the ticker's panel
  };
  for (const Button& b : kButtons) {
    paste(skintool::RenderControl(buttons_skin.data, "toolbutton", b.bounds.width(),
                                  b.bounds.height(), skintool::ControlState::Normal)
              .image,
          b.bounds.left, b.bounds.top);
    const TextExtent text = ui::ScreenTextMeasure().Extent({"Arial", 14, 0, 1}, b.caption);
    const int tx = 2 + (b.bounds.width() - 4) / 2 + (text.width + 1) / 2 - text.width;
    const int ty = 13 - text.height / 2;
    excluded.push_back(Rect{tx, ty, tx + text.width + 2, ty + text.height}.offset_by(
        kClientX + b.bounds.left, kClientY + b.bounds.top));
  }

  int compared = 0;
  int differing = 0;
  for (int y = 0; y < 430; ++y) {
    for (int x = 0; x < 606; ++x) {
      if (frame.region && !frame.region->contains({x, y})) continue;
      bool skip = false;
      for (const Rect& r : excluded)
        skip = skip || r.contains({x, y});
      if (skip) continue;
      ++compared;
      differing += shown.pixel(x, y) != expected.pixel(x, y);
    }
  }
  EXPECT_GT(compared, 20000);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace plumo
