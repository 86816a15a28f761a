#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/point.h"
#include "base/region.h"

namespace plumo::test {

// A picture whose every pixel names its own position: blue = x, green = y, red = `tag`
// (never 0, so no pixel is black). Sizes up to 256 × 256.
Bitmap CoordinatePicture(int32_t width, int32_t height, uint8_t tag = 1);

// Where a pixel of a coordinate picture came from; (−1, −1) for a pixel of another colour.
Point SourceOf(const Bitmap& bitmap, int32_t x, int32_t y, uint8_t tag = 1);

// A picture drawn from rows of characters: '#' black, '.' white, any other character a
// colour of its own.
Bitmap PictureFromRows(const std::vector<std::string>& rows);

// Every pixel of a w × h area at the origin that the region holds, row by row as '#'.
std::vector<std::string> DrawRegion(const Region& region, int32_t w, int32_t h);

}  // namespace plumo::test
