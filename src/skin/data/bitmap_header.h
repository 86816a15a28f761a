#pragma once

// A bitmap's information header as the picture reader reads it. The package checker reads
// headers through the same fields, so what it says of a record is what the reader will do.

#include <cstdint>
#include <optional>

#include "skin/data/picture.h"
#include "skin/data/stream_view.h"

namespace plumo {

inline uint64_t RowStride(uint64_t width, uint32_t bits) {
  return (width * bits + 31) / 32 * 4;
}

// The fields of an information header that decide the record's shape.
struct BitmapInfoFields {
  uint32_t header_size = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bits = 0;
  uint32_t compression = Picture::kCompressionNone;
  uint32_t image_size = 0;
  uint32_t colors_used = 0;

  bool core() const { return header_size == Picture::kCoreHeaderSize; }
  // The depths a picture can have; no reader takes any other.
  bool depth_readable() const {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  }
  bool has_mask_triple() const {
    return !core() && compression == Picture::kCompressionBitFields && (bits == 16 || bits == 32);
  }
  bool pixels_uncompressed() const {
    return compression == Picture::kCompressionNone ||
           compression == Picture::kCompressionBitFields;
  }
  uint64_t color_count() const {
    if (!core() && colors_used != 0) return colors_used;
    return bits <= 8 ? (uint64_t{1} << bits) : 0;
  }
  uint64_t color_table_bytes() const { return color_count() * (core() ? 3 : 4); }
  // The bytes a full uncompressed image needs, or nothing when the product overflows.
  std::optional<uint64_t> computed_pixel_bytes() const {
    const uint64_t stride = RowStride(static_cast<uint64_t>(width), bits);
    const uint64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    uint64_t total = 0;
    if (__builtin_mul_overflow(stride, rows, &total)) return std::nullopt;
    return total;
  }
};

// `header` points at an information header of `header_size` bytes: the old 12-byte one, or
// one of at least 40.
inline BitmapInfoFields ReadBitmapInfoFields(const uint8_t* header, uint32_t header_size) {
  BitmapInfoFields info;
  info.header_size = header_size;
  if (header_size == Picture::kCoreHeaderSize) {
    info.width = Le16(header + 4);
    info.height = Le16(header + 6);
    info.bits = Le16(header + 10);
    return info;
  }
  info.width = static_cast<int32_t>(Le32(header + 4));
  info.height = static_cast<int32_t>(Le32(header + 8));
  info.bits = Le16(header + 14);
  info.compression = Le32(header + 16);
  info.image_size = Le32(header + 20);
  info.colors_used = Le32(header + 32);
  return info;
}

}  // namespace plumo
