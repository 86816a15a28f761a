/*
 * Bridges between core bitmaps and the platform's graphics. DIB sections share Bitmap's top-down
 * 24-bit row layout, so whole buffers move with one memcpy. The file reads platform bitmaps back,
 * draws bitmaps onto devices, lets GDI draw into a bitmap through a temporary section, and turns
 * core regions into window regions. DibHeaderFor supplies the one header all these paths use.
 */
#include "ui/bitmap_win32.h"

#include <algorithm>
#include <cstring>

namespace plumo::ui {

BITMAPINFO DibHeaderFor(int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

DibSection CreateDibSection(int32_t width, int32_t height) {
  DibSection section;
  // Sizes below 1 give a section with no handle and null pixels; callers test pixels.
  if (width < 1 || height < 1) return section;
  const BITMAPINFO info = DibHeaderFor(width, height);
  void* bits = nullptr;
  section.handle =
      GdiObject<HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // A handle without pixel memory is dropped, so null pixels always means there is no usable
  // section.
  if (!section.handle || bits == nullptr) return {};
  section.pixels = static_cast<uint8_t*>(bits);
  return section;
}

DibSection CreateDibSection(const Bitmap& bitmap) {
  // A section's rows are laid out as a Bitmap's of its width.
  DibSection section = CreateDibSection(bitmap.width(), bitmap.height());
  if (section.pixels != nullptr) {
    std::memcpy(section.pixels, bitmap.bytes().data(), bitmap.bytes().size());
  }
  return section;
}

void CopyIntoSection(const DibSection& section, int32_t width, int32_t height, const Bitmap& bitmap,
                     Point at) {
  if (section.pixels == nullptr || bitmap.is_empty()) return;
  // Clips the bitmap to the section. For at=(-2,5), a 10x4 bitmap and a 6x6 section, the copy
  // covers x 0..6 and y 5..6. It reads from bitmap column 2, row 0.
  const int32_t x0 = std::max(at.x, 0);
  const int32_t x1 = std::min<int64_t>(int64_t{at.x} + bitmap.width(), width);
  const int32_t y0 = std::max(at.y, 0);
  const int32_t y1 = std::min<int64_t>(int64_t{at.y} + bitmap.height(), height);
  if (x1 <= x0 || y1 <= y0) return;
  // The section's rows are laid out as a Bitmap's of its width.
  const size_t stride = Bitmap::StrideFor(width);
  const size_t bytes = static_cast<size_t>(x1 - x0) * 3;
  for (int32_t y = y0; y < y1; ++y) {
    std::memcpy(section.pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x0) * 3,
                bitmap.row(y - at.y) + static_cast<size_t>(x0 - at.x) * 3, bytes);
  }
}

Bitmap BitmapFromHandle(HBITMAP handle) {
  BITMAP object{};
  // GetObjectW fails for handles that are not bitmaps, which gives an empty result.
  if (handle == nullptr || GetObjectW(handle, sizeof(object), &object) == 0) return {};
  // A top-down bitmap reports a negative height, so its size is made positive. The header then
  // asks GetDIBits for top-down 24-bit rows whatever the source depth.
  Bitmap bitmap(object.bmWidth, object.bmHeight < 0 ? -object.bmHeight : object.bmHeight);
  if (bitmap.is_empty()) return bitmap;
  BITMAPINFO info = DibHeaderFor(bitmap.width(), bitmap.height());
  // GetDIBits needs a device context; the screen's serves for the conversion.
  const WindowDC screen(nullptr);
  if (GetDIBits(screen.get(), handle, 0, static_cast<UINT>(bitmap.height()), bitmap.bytes().data(),
                &info, DIB_RGB_COLORS) == 0) {
    return {};
  }
  return bitmap;
}

void DrawBitmap(HDC dc, int32_t x, int32_t y, const Bitmap& bitmap) {
  if (bitmap.is_empty()) return;
  const BITMAPINFO info = DibHeaderFor(bitmap.width(), bitmap.height());
  // Source and destination sizes are equal, so StretchDIBits copies without scaling.
  StretchDIBits(dc, x, y, bitmap.width(), bitmap.height(), 0, 0, bitmap.width(), bitmap.height(),
                bitmap.bytes().data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void DrawWithGdi(Bitmap& bitmap, HDC compatible, const std::function<void(HDC)>& draw) {
  // The section starts with a copy of the pixels, so drawing lands on the bitmap's current
  // contents.
  const DibSection section = CreateDibSection(bitmap);
  if (section.pixels == nullptr) return;
  {
    const MemoryDC memory(compatible);
    const SelectedObject selected(memory.get(), section.handle.get());
    draw(memory.get());
    // GdiFlush finishes queued drawing before the memory is read back. The scope deselects the
    // section and deletes the device before the copy.
    GdiFlush();
  }
  std::memcpy(bitmap.bytes().data(), section.pixels, bitmap.bytes().size());
}

GdiObject<HRGN> CreateRegionFromData(std::span<const uint8_t> data) {
  // Data shorter than the header gives no region; longer data is passed with its full size.
  if (data.size() < sizeof(RGNDATAHEADER)) return {};
  return GdiObject<HRGN>(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                         reinterpret_cast<const RGNDATA*>(data.data())));
}

GdiObject<HRGN> CreatePlatformRegion(const Region& region) {
  return CreateRegionFromData(region.ToData());
}

void SetWindowRegion(HWND window, const Region* region) {
  if (window == nullptr) return;
  if (region == nullptr) {
    SetWindowRgn(window, nullptr, TRUE);
    return;
  }
  GdiObject<HRGN> platform = CreatePlatformRegion(*region);
  // release hands the region to the window only when SetWindowRgn succeeded. On failure the
  // wrapper deletes it.
  if (platform && SetWindowRgn(window, platform.get(), TRUE)) platform.release();
}

}  // namespace plumo::ui
