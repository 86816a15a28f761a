#include "ui/bitmap_win32.h"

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

DibSection CreateDibSection(const Bitmap& bitmap) {
  DibSection section;
  if (bitmap.is_empty()) return section;
  const BITMAPINFO info = DibHeaderFor(bitmap.width(), bitmap.height());
  void* bits = nullptr;
  section.handle =
      GdiObject<HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!section.handle || bits == nullptr) return {};
  section.pixels = static_cast<uint8_t*>(bits);
  std::memcpy(section.pixels, bitmap.bytes().data(), bitmap.bytes().size());
  return section;
}

Bitmap BitmapFromHandle(HBITMAP handle) {
  BITMAP object{};
  if (handle == nullptr || GetObjectW(handle, sizeof(object), &object) == 0) return {};
  Bitmap bitmap(object.bmWidth, object.bmHeight < 0 ? -object.bmHeight : object.bmHeight);
  if (bitmap.is_empty()) return bitmap;
  BITMAPINFO info = DibHeaderFor(bitmap.width(), bitmap.height());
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
  StretchDIBits(dc, x, y, bitmap.width(), bitmap.height(), 0, 0, bitmap.width(), bitmap.height(),
                bitmap.bytes().data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

GdiObject<HRGN> CreateRegionFromData(std::span<const uint8_t> data) {
  if (data.size() < sizeof(RGNDATAHEADER)) return {};
  return GdiObject<HRGN>(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                         reinterpret_cast<const RGNDATA*>(data.data())));
}

GdiObject<HRGN> CreatePlatformRegion(const Region& region) {
  return CreateRegionFromData(region.ToData());
}

}  // namespace plumo::ui
