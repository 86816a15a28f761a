/*
 * Checks that the engine's own bitmap, stretch and region code gives the same pixels and point
 * sets as the platform's GDI. Noise builds reproducible pseudo-random pictures, and
 * PlatformStretch runs the real StretchBlt between DIB sections as the reference result. The tests
 * cover Bitmap and section round trips, CopyRect against StretchBlt over 144 size pairs and the
 * frame's 210 × 282 to 606 × 430 case both ways, and regions built from mask runs or from a core
 * Region checked point by point with PtInRegion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/region.h"
#include "skin/paint/mask_region.h"
#include "ui/bitmap_win32.h"
#include "ui/handles.h"

namespace plumo::ui {
namespace {

// A picture of distinct, pseudo-random colours, so any wrongly chosen sample shows.
Bitmap Noise(int32_t width, int32_t height, uint32_t seed) {
  Bitmap bitmap(width, height);
  uint32_t state = seed;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Linear congruential step, wrapping modulo 2^32, so the same seed always gives the same
      // picture.
      state = state * 1664525u + 1013904223u;
      // Bits 8 to 31 of the state become the 24-bit colour, leaving out the low bits, which repeat
      // with short periods in such a generator.
      bitmap.set_pixel(x, y, Color{static_cast<int32_t>((state >> 8) & 0xFFFFFF)});
    }
  }
  return bitmap;
}

// The platform's StretchBlt in colour-on-colour mode between two sections.
Bitmap PlatformStretch(const Bitmap& target_before, const Rect& to, const Bitmap& source,
                       const Rect& from) {
  DibSection target_section = CreateDibSection(target_before);
  DibSection source_section = CreateDibSection(source);
  {
    const MemoryDC target_dc(nullptr);
    const MemoryDC source_dc(nullptr);
    const SelectedObject target_selected(target_dc.get(), target_section.handle.get());
    const SelectedObject source_selected(source_dc.get(), source_section.handle.get());
    // COLORONCOLOR drops rows and columns instead of blending them, so each target pixel is one
    // source pixel; this is the behaviour CopyRect has to match.
    SetStretchBltMode(target_dc.get(), COLORONCOLOR);
    StretchBlt(target_dc.get(), to.left, to.top, to.width(), to.height(), source_dc.get(),
               from.left, from.top, from.width(), from.height(), SRCCOPY);
    // Makes sure the batched StretchBlt has reached the section's memory before BitmapFromHandle
    // reads it.
    GdiFlush();
  }
  return BitmapFromHandle(target_section.handle.get());
}

TEST(PaintWin32, SectionsCarryTheBitmapBothWays) {
  const Bitmap picture = Noise(13, 7, 1);
  DibSection section = CreateDibSection(picture);
  ASSERT_TRUE(section.handle);
  EXPECT_EQ(BitmapFromHandle(section.handle.get()), picture);

  // Drawing on a device goes through one copy and lands at the given place.
  const DibSection canvas = CreateDibSection(Bitmap(20, 10));
  {
    const MemoryDC dc(nullptr);
    const SelectedObject selected(dc.get(), canvas.handle.get());
    // Drawing at (5, 2) on a blank 20 × 10 canvas must equal pasting the picture at the same point
    // with CopyRect.
    DrawBitmap(dc.get(), 5, 2, picture);
    GdiFlush();
  }
  Bitmap expected(20, 10);
  CopyRect(expected, Point{5, 2}, picture, picture.rect());
  EXPECT_EQ(BitmapFromHandle(canvas.handle.get()), expected);
  // An empty bitmap yields no section handle.
  EXPECT_FALSE(CreateDibSection(Bitmap()).handle);
}

TEST(PaintWin32, CoreStretchGivesThePixelsOfStretchBlt) {
  const int32_t lengths[] = {1, 2, 3, 4, 5, 7, 8, 13, 21, 34, 55, 89};
  const Bitmap source = Noise(100, 100, 7);
  int cases = 0;
  for (size_t i = 0; i < std::size(lengths); ++i) {
    for (size_t j = 0; j < std::size(lengths); ++j) {
      // Widths i → j; heights from other entries, so shrinking and growing mix in 2-D.
      const int32_t sw = lengths[i], dw = lengths[j];
      const int32_t sh = lengths[(i + 5) % std::size(lengths)];
      const int32_t dh = lengths[(j + 3) % std::size(lengths)];
      const Rect from{3, 2, 3 + sw, 2 + sh};
      const Rect to{4, 1, 4 + dw, 1 + dh};
      // The target is 8 wider and 3 taller than `to` and holds its own noise, so both results must
      // leave the pixels outside `to` as they were.
      const Bitmap before = Noise(dw + 8, dh + 3, 99);
      Bitmap core = before;
      CopyRect(core, to, source, from);
      // Stops at the first mismatch and names the sizes involved.
      ASSERT_EQ(core, PlatformStretch(before, to, source, from))
          << sw << "x" << sh << " -> " << dw << "x" << dh;
      ++cases;
    }
  }
  // The frame's own case: a 210 × 282 picture onto a 606 × 430 window and back.
  const Bitmap frame_picture = Noise(210, 282, 3);
  const Bitmap window(606, 430);
  Bitmap core = window;
  CopyRect(core, window.rect(), frame_picture, frame_picture.rect());
  EXPECT_EQ(core, PlatformStretch(window, window.rect(), frame_picture, frame_picture.rect()));
  Bitmap small(210, 282);
  const Bitmap big = Noise(606, 430, 4);
  // The same sizes shrinking, from the 606 × 430 picture down to 210 × 282.
  CopyRect(small, small.rect(), big, big.rect());
  EXPECT_EQ(small, PlatformStretch(Bitmap(210, 282), small.rect(), big, big.rect()));
  // 12 × 12 length pairs.
  EXPECT_EQ(cases, 144);
}

// A mask with several runs per row, pixels one step away from black, and a full row.
Bitmap TestMask() {
  const std::vector<std::string> rows = {
      "##..##.#..", "..........", "#.#.#.#.#.", "##########", ".########.", "....##....",
  };
  Bitmap mask(10, 6);
  for (int32_t y = 0; y < 6; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      const bool black = rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
      mask.set_pixel(x, y, black ? Color{} : Color::from_rgb(255, 255, 255));
    }
  }
  // Row 1 is otherwise white; these three pixels are one step from black in red, green and blue
  // and must not count as black.
  mask.set_pixel(2, 1, Color::from_rgb(1, 0, 0));
  mask.set_pixel(3, 1, Color::from_rgb(0, 1, 0));
  mask.set_pixel(4, 1, Color::from_rgb(0, 0, 1));
  return mask;
}

TEST(PaintWin32, RegionFromMaskRunsHoldsExactlyTheBlackPixels) {
  const Bitmap mask = TestMask();
  // The second offset moves the region into negative y to check that offsets carry through.
  for (const Point offset : {Point{0, 0}, Point{7, -3}}) {
    const std::vector<uint8_t> data = ScanMaskRuns(mask, offset.x, offset.y);
    const GdiObject<HRGN> region = CreateRegionFromData(data);
    ASSERT_TRUE(region);
    // Scans one pixel beyond each edge, so the region must hold nothing outside the mask.
    for (int32_t y = -1; y <= mask.height(); ++y) {
      for (int32_t x = -1; x <= mask.width(); ++x) {
        const bool black = x >= 0 && y >= 0 && x < mask.width() && y < mask.height() &&
                           mask.pixel(x, y) == Color{};
        EXPECT_EQ(PtInRegion(region.get(), x + offset.x, y + offset.y) != 0, black)
            << x << "," << y << " offset " << offset.x;
      }
    }
  }
}

TEST(PaintWin32, CoreRegionsBecomeTheSamePlatformRegion) {
  // Overlapping rectangles, one reaching to x = -4, joined with the mask's black pixels.
  Region region =
      Region::FromRects(std::vector<Rect>{{0, 0, 30, 4}, {5, 2, 9, 20}, {-4, 18, 40, 19}});
  region.Unite(RegionFromMask(TestMask()));
  const GdiObject<HRGN> platform = CreatePlatformRegion(region);
  ASSERT_TRUE(platform);
  // The scanned area covers the union's extent (x from -4 to 40, y from 0 to 20) with a margin.
  for (int32_t y = -2; y < 22; ++y) {
    for (int32_t x = -6; x < 42; ++x) {
      ASSERT_EQ(PtInRegion(platform.get(), x, y) != 0, region.contains({x, y})) << x << "," << y;
    }
  }
  RECT box{};
  GetRgnBox(platform.get(), &box);
  // The platform region's bounding box must equal the core region's bounds.
  EXPECT_EQ((Rect{box.left, box.top, box.right, box.bottom}), region.bounds());
}

}  // namespace
}  // namespace plumo::ui
