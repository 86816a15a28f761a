/*
 * Serialises a Canvas as an uncompressed BMP. PutHeaders writes the 14-byte file header and the
 * 40-byte info header, then each encoder writes rows from the bottom up, each padded with zeros to
 * the length Stride gives. The grey encoder puts its 256-entry palette between the headers and the
 * pixels, and PutHeaders counts it into the pixel offset.
 */
#include "skinart/bmp_file.h"

namespace plumo::skinart {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// 72 dots per inch, what paint programs write when nobody chose.
constexpr uint32_t kPixelsPerMeter = 2835;

// Little-endian, low byte first, as every BMP header field is stored.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutHeaders(std::vector<uint8_t>& out, const Canvas& canvas, uint16_t bits,
                uint32_t palette_entries, uint32_t stride) {
  const uint32_t image_size = stride * static_cast<uint32_t>(canvas.height());
  // This is 54 for the 24-bit file; with 256 palette entries of 4 bytes each it is 54 + 1024 =
  // 1078.
  const uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize + palette_entries * 4;
  out.push_back('B');
  out.push_back('M');
  Put32(out, pixel_offset + image_size);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, pixel_offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<uint32_t>(canvas.width()));
  // A positive height marks the rows as stored bottom-up.
  Put32(out, static_cast<uint32_t>(canvas.height()));
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);  // no compression
  Put32(out, image_size);
  Put32(out, kPixelsPerMeter);
  Put32(out, kPixelsPerMeter);
  Put32(out, 0);
  Put32(out, 0);
}

uint32_t Stride(int32_t width, uint32_t bits) {
  // Rounds each row up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, and (120 + 31) /
  // 32 * 4 = 16 bytes, 15 of pixels and 1 of padding.
  return (static_cast<uint32_t>(width) * bits + 31) / 32 * 4;
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(const Canvas& canvas) {
  const uint32_t stride = Stride(canvas.width(), 24);
  std::vector<uint8_t> out;
  PutHeaders(out, canvas, 24, 0, stride);
  for (int32_t y = canvas.height() - 1; y >= 0; --y) {
    const size_t row_start = out.size();
    for (int32_t x = 0; x < canvas.width(); ++x) {
      const Rgb c = canvas.at(x, y);
      // BMP stores each pixel blue first.
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    out.resize(row_start + stride, 0);
  }
  return out;
}

std::vector<uint8_t> EncodeBmp8Gray(const Canvas& canvas) {
  const uint32_t stride = Stride(canvas.width(), 8);
  std::vector<uint8_t> out;
  PutHeaders(out, canvas, 8, 256, stride);
  for (uint32_t i = 0; i < 256; ++i) {
    const auto grey = static_cast<uint8_t>(i);
    out.insert(out.end(), {grey, grey, grey, 0});
  }
  for (int32_t y = canvas.height() - 1; y >= 0; --y) {
    const size_t row_start = out.size();
    for (int32_t x = 0; x < canvas.width(); ++x)
      out.push_back(canvas.at(x, y).r);
    out.resize(row_start + stride, 0);
  }
  return out;
}

}  // namespace plumo::skinart
