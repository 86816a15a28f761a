#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>

#include "base/bitmap.h"
#include "base/region.h"
#include "ui/handles.h"

namespace plumo::ui {

// A top-down 24-bit device-independent section holding a copy of a core bitmap. The section
// owns its pixel memory; `pixels` points into it and lives as long as `handle`.
struct DibSection {
  GdiObject<HBITMAP> handle;
  uint8_t* pixels = nullptr;
};

// The header of a top-down 24-bit section of the bitmap's size: header size 40, height
// negative, one plane, no compression. Its rows are laid out exactly as Bitmap's.
BITMAPINFO DibHeaderFor(int32_t width, int32_t height);

// A new section with the bitmap's pixels; no handle for an empty bitmap or when the platform
// refuses the section.
DibSection CreateDibSection(const Bitmap& bitmap);
// A new section of the size, its pixels as the platform leaves them.
DibSection CreateDibSection(int32_t width, int32_t height);

// Copies the whole bitmap into a section of width × height with its top-left corner at `at`;
// what falls outside the section is left out. Call GdiFlush first when the section has been
// drawn on.
void CopyIntoSection(const DibSection& section, int32_t width, int32_t height, const Bitmap& bitmap,
                     Point at);

// Any platform bitmap read back as 24 bits, the platform converting other depths. The bitmap
// must not be selected into a device context. Empty when the handle is not a bitmap.
Bitmap BitmapFromHandle(HBITMAP bitmap);

// Copies the whole bitmap onto the device at (x, y) in one operation.
void DrawBitmap(HDC dc, int32_t x, int32_t y, const Bitmap& bitmap);

// Lets the platform draw into the bitmap: `draw` gets a memory device, compatible with
// `compatible` (the screen when null), that holds the bitmap's pixels, and the bitmap takes
// what it drew. The bitmap stays as it was when the platform cannot make the device.
void DrawWithGdi(Bitmap& bitmap, HDC compatible, const std::function<void(HDC)>& draw);

// A platform region from rectangle-list region data, or from a core region.
GdiObject<HRGN> CreateRegionFromData(std::span<const uint8_t> data);
GdiObject<HRGN> CreatePlatformRegion(const Region& region);

// Shapes the window by the region, or makes it whole again for null. The window owns the
// platform region once it has taken it.
void SetWindowRegion(HWND window, const Region* region);

}  // namespace plumo::ui
