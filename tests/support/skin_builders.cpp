/*
 * Builds the binary inputs of the skin tests in memory: BMP files from a BmpShape, skin packages
 * from a PackageLayout, zlib streams and package descriptions, plus file writers. MakeBmp and
 * MakePackage write little-endian fields with Put16 and Put32, and MakeBmp patches its size and
 * pixel offset once the rest is laid out. Records from the Bmp helpers fill a package's slots and
 * active list, and ZlibCompress turns a package into the compressed form a stored skin reads. The
 * zlib routines and WriteFile throw runtime_error on failure.
 */
#include "support/skin_builders.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "skin/data/stream_view.h"

namespace plumo::test {

namespace {

void Put16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(Bytes& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<uint8_t>(v >> shift));
}

// Overwrites four bytes already written; at + 3 must be inside `out`.
void Patch32(Bytes& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

Bytes MakeBmp(const BmpShape& shape) {
  // Rows are padded to 4 bytes: width 5 at 24 bits is 120 bits, rounded up to 128 bits, a 16-byte
  // stride.
  const uint32_t stride = (static_cast<uint32_t>(shape.width) * shape.bits + 31) / 32 * 4;
  // The absolute height, so a top-down picture takes as many bytes as a bottom-up one.
  const uint32_t pixel_bytes = stride * static_cast<uint32_t>(std::abs(shape.height));
  // Masks follow the header only with compression 3 at 16 or 32 bits, and never with the core
  // header.
  const bool masks =
      !shape.core_header && shape.compression == 3 && (shape.bits == 16 || shape.bits == 32);
  uint32_t colors = shape.colors_used;
  // The core header ignores colors_used: 8 bits gives 256 entries, 4 bits 16, 24 bits none. A
  // non-zero colors_used with the 40-byte header gives exactly that many entries.
  if (colors == 0 || shape.core_header) colors = shape.bits <= 8 ? 1u << shape.bits : 0;

  Bytes out = {'B', 'M'};
  Put32(out, 0);  // file size, patched below
  Put32(out, 0);
  Put32(out, 0);  // pixel offset, patched below
  if (shape.core_header) {
    // The 12-byte header holds width and height in 16 bits, so larger values are cut.
    Put32(out, 12);
    Put16(out, static_cast<uint16_t>(shape.width));
    Put16(out, static_cast<uint16_t>(shape.height));
    Put16(out, 1);
    Put16(out, shape.bits);
  } else {
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(shape.width));
    Put32(out, static_cast<uint32_t>(shape.height));
    Put16(out, 1);
    Put16(out, shape.bits);
    Put32(out, shape.compression);
    // Zero when image_size_filled is false, leaving the reader to derive the size.
    Put32(out, shape.image_size_filled ? pixel_bytes : 0);
    Put32(out, 2835);
    Put32(out, 2835);
    // The requested value as given, so a header can say 0 while 256 entries follow.
    Put32(out, shape.colors_used);
    Put32(out, 0);
  }
  if (masks) {
    Put32(out, shape.masks.red);
    Put32(out, shape.masks.green);
    Put32(out, shape.masks.blue);
  }
  for (uint32_t i = 0; i < colors; ++i) {
    out.push_back(static_cast<uint8_t>(i));
    out.push_back(static_cast<uint8_t>(255 - i));
    out.push_back(static_cast<uint8_t>(3 * i));
    if (!shape.core_header) out.push_back(0);
  }
  // The pixel offset is everything written so far: headers, masks and colour table.
  Patch32(out, 10, static_cast<uint32_t>(out.size()));
  for (uint32_t i = 0; i < pixel_bytes; ++i)
    out.push_back(static_cast<uint8_t>(shape.seed + 7 * i));
  // The file size is known only after the pixels are appended.
  Patch32(out, 2, static_cast<uint32_t>(out.size()));
  return out;
}

Bytes Bmp1(int32_t width, int32_t height) {
  return MakeBmp(BmpShape().WithSize(width, height).WithBits(1));
}
Bytes Bmp4(int32_t width, int32_t height) {
  return MakeBmp(BmpShape().WithSize(width, height).WithBits(4));
}
Bytes Bmp8(int32_t width, int32_t height) {
  return MakeBmp(BmpShape().WithSize(width, height).WithBits(8));
}
Bytes Bmp16BitFields(int32_t width, int32_t height) {
  return MakeBmp(BmpShape().WithSize(width, height).WithBits(16).WithCompression(3));
}
Bytes Bmp24(int32_t width, int32_t height, uint8_t seed) {
  return MakeBmp(BmpShape().WithSize(width, height).WithSeed(seed));
}
Bytes Bmp32(int32_t width, int32_t height) {
  return MakeBmp(BmpShape().WithSize(width, height).WithBits(32));
}
Bytes BmpCore(int32_t width, int32_t height, uint16_t bits) {
  return MakeBmp(BmpShape().WithSize(width, height).WithBits(bits).WithCoreHeader());
}

Picture PictureFrom(std::span<const uint8_t> record) {
  SpanStream stream(record);
  return Picture::ReadRecord(stream);
}

Bytes MakePackage(const PackageLayout& layout) {
  Bytes out;
  Put32(out, static_cast<uint32_t>(layout.version));
  auto slot = [&out](const std::optional<Bytes>& record) {
    // Flag 0 means a record follows, 1 means the slot is empty.
    out.push_back(record ? 0 : 1);
    if (record) out.insert(out.end(), record->begin(), record->end());
  };
  slot(layout.picture);
  slot(layout.inactive_picture);
  slot(layout.mask);
  // Only version 2 has the two legacy slots; other versions skip them.
  if (layout.version == 2) {
    slot(layout.legacy[0]);
    slot(layout.legacy[1]);
  }
  // An explicit count replaces the real number, so a package can claim more or fewer pictures than
  // follow.
  Put32(out,
        static_cast<uint32_t>(layout.count.value_or(static_cast<int32_t>(layout.active.size()))));
  for (const Bytes& record : layout.active)
    out.insert(out.end(), record.begin(), record.end());
  // The description is appended raw, with no length or terminator.
  out.insert(out.end(), layout.description.begin(), layout.description.end());
  return out;
}

Bytes ZlibCompress(std::span<const uint8_t> bytes, int level) {
  // compressBound is the worst case; the buffer is shrunk to what compress2 wrote.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), level) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

Bytes ZlibInflate(std::span<const uint8_t> compressed) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw std::runtime_error("inflateInit failed");
  z.next_in = const_cast<Bytef*>(compressed.data());
  z.avail_in = static_cast<uInt>(compressed.size());
  Bytes out;
  int result = Z_OK;
  // Stops at Z_STREAM_END or any error, including Z_BUF_ERROR when the input ends before the
  // stream does; anything but the stream's end then throws.
  while (result == Z_OK) {
    uint8_t chunk[4096];
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    result = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
  }
  // Runs before the check so the zlib state is freed on both paths.
  inflateEnd(&z);
  if (result != Z_STREAM_END) throw std::runtime_error("not a whole zlib stream");
  return out;
}

std::string PackableDescription(std::string_view picture, std::string_view mask,
                                const std::vector<std::string>& active) {
  std::string text = "[VERSION]\r\nskinname=Test\r\n[PICTURES]\r\n";
  text += "picture=" + std::string(picture) + "\r\n";
  text += "mask=" + std::string(mask) + "\r\n";
  text += "activepicturescount=" + std::to_string(active.size()) + "\r\n";
  for (size_t i = 0; i < active.size(); ++i) {
    text += std::to_string(i) + "=" + active[i] + "\r\n";
  }
  text += "[FORMINFO]\r\nclientrect=3,30,207,279\r\n[SKINOBJECTS]\r\ncount=0\r\n";
  text += "[SKINCONTROLS]\r\ncount=0\r\n";
  return text;
}

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Checked after writing, so failing to open or to write both throw.
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
  WriteFile(path, AsBytes(text));
}

}  // namespace plumo::test
