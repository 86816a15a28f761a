/*
 * Converts picture records into 24-bit Bitmaps and writes Bitmaps and regions out as BMP bytes.
 * BitmapFromPicture accepts only uncompressed or bit-field pixel data. It decodes depths up to 8
 * through a palette, copies 24-bit rows directly and splits other depths into masked channels;
 * rows the record lacks stay black. EncodeBmp24 and EncodeRegionBmp both start from BmpHeaders,
 * which writes the 14-byte file header and the 40-byte information header. It throws when the
 * total size cannot fit a 32-bit field.
 */
#include "skin/paint/picture_pixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace plumo {
namespace {

using Bgr = std::array<uint8_t, 3>;
using Palette = std::array<Bgr, 256>;

// Entries the record does not have stay black, which is what an index past the table shows.
Palette PaletteOf(const Picture& picture) {
  Palette palette{};
  const std::span<const uint8_t> table = picture.color_table();
  const size_t entry = picture.color_entry_size();
  // Only the first three bytes of each entry, blue, green and red, are read, and a table longer
  // than 256 entries is cut.
  const size_t count = std::min<size_t>(table.size() / entry, palette.size());
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = table.data() + i * entry;
    palette[i] = {e[0], e[1], e[2]};
  }
  return palette;
}

void DecodeIndexedRow(const uint8_t* in, uint8_t* out, int32_t width, int bits,
                      const Palette& palette) {
  // Example: at 4 bits, per_byte is 2 and the mask is 0xF; x = 0 uses shift 4 and x = 1 uses shift
  // 0.
  const int per_byte = 8 / bits;
  const unsigned index_mask = (1u << bits) - 1;
  for (int32_t x = 0; x < width; ++x, out += 3) {
    const int shift = 8 - bits * (x % per_byte + 1);  // the leftmost pixel sits in the high bits
    // Masking to `bits` keeps every index within the 256 palette entries.
    const Bgr& color = palette[(in[x / per_byte] >> shift) & index_mask];
    out[0] = color[0];
    out[1] = color[1];
    out[2] = color[2];
  }
}

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
class Channel {
 public:
  explicit Channel(uint32_t mask) : mask_(mask) {
    if (mask == 0) return;
    // Example: mask 0x03E0 gives shift 5 and bits 5.
    shift_ = std::countr_zero(mask);
    bits_ = std::bit_width(mask >> shift_);
  }

  uint8_t operator()(uint32_t pixel) const {
    if (bits_ == 0) return 0;
    const uint32_t value = (pixel & mask_) >> shift_;
    // A channel of 8 or more bits keeps its top 8 bits.
    if (bits_ >= 8) return static_cast<uint8_t>(value >> (bits_ - 8));
    // Repeating the bits maps the channel's largest value to 255 and 0 to 0.
    uint32_t wide = 0;
    int filled = 0;
    // Example: a 5-bit value of 16 gives wide = 1000010000 after two passes, filled = 10, and
    // shifting right by 2 gives 132. The value 31 gives 255.
    while (filled < 8) {
      wide = (wide << bits_) | value;
      filled += bits_;
    }
    return static_cast<uint8_t>(wide >> (filled - 8));
  }

 private:
  uint32_t mask_ = 0;
  int shift_ = 0;
  int bits_ = 0;
};

struct Channels {
  Channel red;
  Channel green;
  Channel blue;
};

Channels ChannelsOf(const Picture& picture) {
  // Without masks in the record, 16-bit pixels are read as 5-5-5 and the rest as 8-8-8 in the low
  // 24 bits.
  BitFieldMasks masks = picture.bits_per_pixel() == 16
                            ? BitFieldMasks{0x7C00, 0x03E0, 0x001F}
                            : BitFieldMasks{0x00FF0000, 0x0000FF00, 0x000000FF};
  if (const auto fields = picture.bit_fields()) masks = *fields;
  return {Channel(masks.red), Channel(masks.green), Channel(masks.blue)};
}

void DecodeBitFieldRow(const uint8_t* in, uint8_t* out, int32_t width, int bits,
                       const Channels& channels) {
  const int bytes = bits / 8;
  for (int32_t x = 0; x < width; ++x, in += bytes, out += 3) {
    uint32_t pixel = 0;
    // The bytes are little-endian, so in[0] ends up in the lowest bits.
    for (int i = bytes - 1; i >= 0; --i)
      pixel = (pixel << 8) | in[i];
    // The output follows the bitmap's blue, green, red byte order.
    out[0] = channels.blue(pixel);
    out[1] = channels.green(pixel);
    out[2] = channels.red(pixel);
  }
}

bool PixelsUncompressed(const Picture& picture) {
  return picture.compression() == Picture::kCompressionNone ||
         picture.compression() == Picture::kCompressionBitFields;
}

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<uint8_t>(value >> shift));
}

// File header and 40-byte information header of a bottom-up, uncompressed BMP file.
std::vector<uint8_t> BmpHeaders(int32_t width, int32_t height, uint16_t bits,
                                const std::vector<Bgr>& palette, size_t pixel_bytes) {
  // The offset covers both headers plus 4 bytes for each palette colour.
  const size_t offset = 14 + 40 + palette.size() * 4;
  // The check comes before any cast to 32 bits, so the size fields cannot wrap.
  if (pixel_bytes > std::numeric_limits<uint32_t>::max() - offset) {
    throw std::length_error("the picture is too large for a BMP file");
  }
  std::vector<uint8_t> out;
  out.reserve(offset + pixel_bytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<uint32_t>(offset + pixel_bytes));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(offset));
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  // A positive height marks the rows as stored bottom-up.
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, Picture::kCompressionNone);
  Put32(out, static_cast<uint32_t>(pixel_bytes));
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  // This is the number of palette colours used; the important-colour count after it is 0.
  Put32(out, static_cast<uint32_t>(palette.size()));
  Put32(out, 0);
  for (const Bgr& color : palette) {
    out.insert(out.end(), color.begin(), color.end());
    // The fourth byte of each palette entry is reserved and written as 0.
    out.push_back(0);
  }
  return out;
}

void ClearBits(uint8_t* row, int32_t from, int32_t to) {
  for (int32_t x = from; x < to; ++x)
    row[x / 8] &= static_cast<uint8_t>(~(0x80u >> (x % 8)));
}

}  // namespace

Bitmap BitmapFromPicture(const Picture& picture) {
  if (picture.empty() || !PixelsUncompressed(picture)) return {};
  const int32_t width = picture.width();
  const int32_t height = picture.height();
  const int bits = picture.bits_per_pixel();
  const std::span<const uint8_t> pixels = picture.pixels();
  const size_t stride = picture.row_stride();
  // Only whole rows held by the data are decoded. Example: a stride of 12, 100 bytes and a height
  // of 10 give 8 rows.
  const size_t rows_held = std::min<size_t>(pixels.size() / stride, static_cast<size_t>(height));
  // Every row the record holds is written whole below; only missing rows need to start black.
  Bitmap bitmap;
  if (rows_held == static_cast<size_t>(height)) {
    bitmap.ResizeForOverwrite(width, height);
  } else {
    bitmap.Resize(width, height);
  }

  Palette palette{};
  if (bits <= 8) palette = PaletteOf(picture);
  const Channels channels = ChannelsOf(picture);
  for (size_t r = 0; r < rows_held; ++r) {
    // In a bottom-up record, record row 0 becomes bitmap row height − 1.
    const int32_t y =
        picture.top_down() ? static_cast<int32_t>(r) : height - 1 - static_cast<int32_t>(r);
    const uint8_t* in = pixels.data() + r * stride;
    uint8_t* out = bitmap.row(y);
    if (bits <= 8) {
      DecodeIndexedRow(in, out, width, bits, palette);
    } else if (bits == 24) {
      // 24-bit rows are already blue, green, red, the bitmap's own layout.
      std::memcpy(out, in, static_cast<size_t>(width) * 3);
    } else {
      DecodeBitFieldRow(in, out, width, bits, channels);
    }
  }
  return bitmap;
}

std::vector<uint8_t> EncodeBmp24(const Bitmap& bitmap) {
  // The bitmap's rows are already padded exactly as a BMP file pads 24-bit rows.
  const int32_t width = bitmap.is_empty() ? 0 : bitmap.width();
  const int32_t height = bitmap.is_empty() ? 0 : bitmap.height();
  const size_t stride = Bitmap::StrideFor(width);
  std::vector<uint8_t> out = BmpHeaders(width, height, 24, {}, stride * height);
  // Rows go bottom row first, as the positive height in the header requires.
  for (int32_t y = height - 1; y >= 0; --y) {
    const uint8_t* row = bitmap.row(y);
    out.insert(out.end(), row, row + stride);
  }
  return out;
}

std::vector<uint8_t> EncodeRegionBmp(const Region& region, int32_t width, int32_t height) {
  // Negative sizes are treated as 0.
  width = std::max(width, 0);
  height = std::max(height, 0);
  // 1-bit rows are padded to whole 4-byte words; a width of 33 gives 8 bytes.
  const size_t stride = (static_cast<size_t>(width) + 31) / 32 * 4;
  std::vector<uint8_t> rows(stride * height);
  // Every pixel starts white (outside); the row padding stays 0.
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = rows.data() + static_cast<size_t>(y) * stride;
    std::memset(row, 0xFF, static_cast<size_t>(width) / 8);
    // The partial last byte sets only its leading bits. Example: width 10 gives 0xFF00 >> 2, whose
    // low byte 0xC0 marks 2 pixels.
    if (width % 8 != 0) row[width / 8] = static_cast<uint8_t>(0xFF00u >> (width % 8));
  }
  // Each rectangle is clipped to the picture; a cleared bit is palette index 0, black.
  for (const Rect& r : region.rects()) {
    const int32_t left = std::max(r.left, 0);
    const int32_t right = std::min(r.right, width);
    const int32_t top = std::max(r.top, 0);
    const int32_t bottom = std::min(r.bottom, height);
    for (int32_t y = top; y < bottom && left < right; ++y) {
      // Rows are stored bottom-up.
      ClearBits(rows.data() + static_cast<size_t>(height - 1 - y) * stride, left, right);
    }
  }
  std::vector<uint8_t> out =
      BmpHeaders(width, height, 1, {{0, 0, 0}, {255, 255, 255}}, rows.size());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

}  // namespace plumo
