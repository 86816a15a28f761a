#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "base/byte_buffer.h"
#include "base/color.h"
#include "base/stream.h"

namespace plumo {

// The colour masks of a 16- or 32-bit picture stored with bit fields.
struct BitFieldMasks {
  uint32_t red = 0;
  uint32_t green = 0;
  uint32_t blue = 0;

  friend bool operator==(const BitFieldMasks&, const BitFieldMasks&) = default;
};

// One picture record of a skin package: a Windows BMP file image, kept byte for byte so it
// goes back into a package exactly as it came out. The accessors describe the record; turning
// pixels into a surface is the painting code's business.
//
// The record's bytes are shared, never changed: a picture read from an unpacked package lies
// where it was unpacked and keeps the whole package alive, and copies of a picture share the
// same bytes.
class Picture {
 public:
  static constexpr uint32_t kFileHeaderSize = 14;
  static constexpr uint32_t kInfoHeaderSize = 40;
  static constexpr uint32_t kCoreHeaderSize = 12;
  static constexpr uint32_t kCompressionNone = 0;
  static constexpr uint32_t kCompressionBitFields = 3;

  // An empty picture: no record, no pixels.
  Picture() = default;

  // Reads one record from the stream's position, consuming exactly its bytes (the file-size
  // and pixel-offset fields are not trusted). The stream must be able to say where it ends.
  // Throws EInvalidGraphic for a record this program cannot read and EReadError when the
  // record claims more bytes than are left; nothing is allocated for such claims.
  static Picture ReadRecord(Stream& stream);
  // Reads the record that starts at `offset` of `bytes`, where it lies: nothing is copied and
  // the picture holds on to `bytes`. Fails exactly as reading it from a stream does.
  static Picture ReadRecord(const SharedBytes& bytes, size_t offset);

  // Loads a BMP file from disk for packing. Files with the larger headers of newer editors
  // become records with the 40-byte header; compressed pixels other than bit fields are
  // refused (EInvalidGraphic), as no reader could find the end of such a record.
  static Picture LoadFile(const std::filesystem::path& path);

  // Writes the record exactly as held; an empty picture writes nothing.
  void WriteRecord(Stream& stream) const;

  // True when there are no pixels to show (no record, or zero width or height).
  bool empty() const { return record_.empty() || width_ == 0 || height_ == 0; }

  int32_t width() const { return width_; }
  // The number of rows, whichever way they are stored.
  int32_t height() const { return height_; }
  // Rows run top to bottom (a negative height in the header).
  bool top_down() const { return top_down_; }
  uint16_t bits_per_pixel() const { return bits_per_pixel_; }
  uint32_t compression() const { return compression_; }
  // 40, or 12 for the old core header.
  uint32_t header_size() const { return header_size_; }
  std::optional<BitFieldMasks> bit_fields() const { return masks_; }

  size_t color_count() const;
  // Entry `index` of the colour table; the caller keeps it below color_count().
  Color color(size_t index) const;
  // The colour table's bytes: 4 per entry, 3 with the core header.
  std::span<const uint8_t> color_table() const;
  size_t color_entry_size() const { return header_size_ == kCoreHeaderSize ? 3 : 4; }

  // Bytes from one row's start to the next in uncompressed pixel data (rows end on 32 bits).
  size_t row_stride() const;
  std::span<const uint8_t> pixels() const;
  // The whole record as it stands in a package.
  std::span<const uint8_t> record() const { return record_; }

  friend bool operator==(const Picture& a, const Picture& b);

 private:
  template <typename Source>
  static Picture Parse(Source& source);

  SharedBytes owner_;
  std::span<const uint8_t> record_;
  uint32_t header_size_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool top_down_ = false;
  uint16_t bits_per_pixel_ = 0;
  uint32_t compression_ = kCompressionNone;
  std::optional<BitFieldMasks> masks_;
  size_t color_table_offset_ = 0;
  size_t color_table_size_ = 0;
  size_t pixels_offset_ = 0;
};

}  // namespace plumo
