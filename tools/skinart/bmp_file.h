#pragma once

#include <cstdint>
#include <vector>

#include "skinart/canvas.h"

namespace plumo::skinart {

// An uncompressed, bottom-up BMP file of 24 bits per pixel, as skin folders keep their
// pictures: pixel offset 54, image size filled in.
std::vector<uint8_t> EncodeBmp24(const Canvas& canvas);

// The same picture with 8 bits per pixel over a grey ramp palette (entry i is grey i); each
// pixel keeps its red channel. Meant for black-and-white masks.
std::vector<uint8_t> EncodeBmp8Gray(const Canvas& canvas);

}  // namespace plumo::skinart
