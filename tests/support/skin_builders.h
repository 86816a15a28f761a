#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/picture.h"

namespace plumo::test {

using Bytes = std::vector<uint8_t>;

// The shape of a BMP image to build. The defaults give a 2 x 2, 24-bit, bottom-up picture
// with its image-size field filled in, as the stored skins have them. The With... calls chain:
// MakeBmp(BmpShape().WithSize(5, -4).WithBits(8)).
struct BmpShape {
  int32_t width = 2;
  int32_t height = 2;  // negative for rows stored top-down
  uint16_t bits = 24;
  uint32_t compression = 0;
  bool core_header = false;  // the 12-byte header, with 3-byte colour entries
  uint32_t colors_used = 0;  // 0: 2^bits entries up to 8 bits, none above
  bool image_size_filled = true;
  BitFieldMasks masks{0xF800, 0x07E0, 0x001F};  // written with compression 3
  uint8_t seed = 0;  // varies the pixel bytes so pictures can be told apart

  BmpShape& WithSize(int32_t w, int32_t h) {
    width = w;
    height = h;
    return *this;
  }
  BmpShape& WithBits(uint16_t b) {
    bits = b;
    return *this;
  }
  BmpShape& WithCompression(uint32_t c) {
    compression = c;
    return *this;
  }
  BmpShape& WithCoreHeader() {
    core_header = true;
    return *this;
  }
  BmpShape& WithColorsUsed(uint32_t n) {
    colors_used = n;
    return *this;
  }
  BmpShape& WithoutImageSize() {
    image_size_filled = false;
    return *this;
  }
  BmpShape& WithSeed(uint8_t s) {
    seed = s;
    return *this;
  }
};

// A complete BMP file image (a picture record): file size and pixel offset filled in,
// colour entries (i, 255 - i, 3i), pixels a pattern starting at `seed`.
Bytes MakeBmp(const BmpShape& shape);

Bytes Bmp1(int32_t width, int32_t height);
Bytes Bmp4(int32_t width, int32_t height);
Bytes Bmp8(int32_t width, int32_t height);
Bytes Bmp16BitFields(int32_t width, int32_t height);
Bytes Bmp24(int32_t width, int32_t height, uint8_t seed = 0);
Bytes Bmp32(int32_t width, int32_t height);
Bytes BmpCore(int32_t width, int32_t height, uint16_t bits = 8);

// Reads bytes made above back as a picture.
Picture PictureFrom(std::span<const uint8_t> record);

// A skin package, laid out field by field; records are BMP images from the builders above.
// MakePackage(PackageLayout().WithPicture(Bmp24(4, 4)).WithText("[VERSION]")).
struct PackageLayout {
  int32_t version = 3;
  std::optional<Bytes> picture;  // absent: the slot's empty flag is 1
  std::optional<Bytes> inactive_picture;
  std::optional<Bytes> mask;
  std::array<std::optional<Bytes>, 2> legacy;  // written only for version 2
  std::vector<Bytes> active;
  std::optional<int32_t> count;  // written instead of the number of active pictures
  std::string description = "[VERSION]\r\n";

  PackageLayout& WithVersion(int32_t v) {
    version = v;
    return *this;
  }
  PackageLayout& WithPicture(Bytes record) {
    picture = std::move(record);
    return *this;
  }
  PackageLayout& WithInactivePicture(Bytes record) {
    inactive_picture = std::move(record);
    return *this;
  }
  PackageLayout& WithMask(Bytes record) {
    mask = std::move(record);
    return *this;
  }
  PackageLayout& WithLegacy(std::optional<Bytes> first, std::optional<Bytes> second) {
    legacy = {std::move(first), std::move(second)};
    return *this;
  }
  PackageLayout& WithActive(std::vector<Bytes> records) {
    active = std::move(records);
    return *this;
  }
  PackageLayout& WithCount(int32_t n) {
    count = n;
    return *this;
  }
  PackageLayout& WithText(std::string text) {
    description = std::move(text);
    return *this;
  }
};

Bytes MakePackage(const PackageLayout& layout);

// zlib's own one-shot routines, independent of the program's streams.
Bytes ZlibCompress(std::span<const uint8_t> bytes, int level = 9);
Bytes ZlibInflate(std::span<const uint8_t> compressed);

// A description with the five sections the packer insists on, naming the given pictures.
std::string PackableDescription(std::string_view picture, std::string_view mask,
                                const std::vector<std::string>& active);

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void WriteFile(const std::filesystem::path& path, std::string_view text);

inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace plumo::test
