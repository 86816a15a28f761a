#pragma once

#include <cstdint>
#include <vector>

#include "base/bitmap.h"
#include "base/region.h"
#include "skin/data/picture.h"

namespace plumo {

// The pixels of a picture record as a 24-bit bitmap, top row first, as the platform shows the
// record: palette pictures through their colour table (an index past the table is black),
// 16 and 32 bits through their bit fields or, without them, 5-5-5 and 8-8-8. Channels narrower
// than 8 bits are widened by repeating their bits, so a full channel stays full.
// An empty picture gives an empty bitmap, and so does a record with compressed pixels: the
// package format gives such records no end, so no skin can rely on one. Rows the record does
// not hold completely stay black; nothing outside the record is read.
Bitmap BitmapFromPicture(const Picture& picture);

// A bitmap as the bytes of a 24-bit BMP file (rows bottom-up), the form image programs read.
std::vector<uint8_t> EncodeBmp24(const Bitmap& bitmap);

// The pixels (0, 0)..(width, height) of a region as the bytes of a 1-bit BMP file: pixels
// inside the region black (colour 0), the others white (colour 1).
std::vector<uint8_t> EncodeRegionBmp(const Region& region, int32_t width, int32_t height);

}  // namespace plumo
