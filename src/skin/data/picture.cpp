#include "skin/data/picture.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "base/errors.h"
#include "base/file_bytes.h"
#include "skin/data/bitmap_header.h"
#include "skin/data/stream_view.h"

namespace plumo {

namespace {

constexpr size_t kMaskBytes = 12;

void PutLe32(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
}

void CheckReadable(const BitmapInfoFields& info) {
  if (!info.depth_readable()) throw EInvalidGraphic();
  if (info.width < 0 || info.height == std::numeric_limits<int32_t>::min()) {
    throw EInvalidGraphic();
  }
  // Bit fields only mean something for 16 and 32 bits; elsewhere no reader could paint them.
  if (info.compression == Picture::kCompressionBitFields && info.bits != 16 && info.bits != 32) {
    throw EInvalidGraphic();
  }
}

// The pixel array's length as a record declares it: the image-size field, else the full image.
uint64_t DeclaredPixelBytes(const BitmapInfoFields& info) {
  if (info.image_size != 0) return info.image_size;
  const auto computed = info.computed_pixel_bytes();
  if (!computed) throw EReadError();
  return *computed;
}

// An uncompressed record must hold the pixels of all its rows. Painters would otherwise read
// past its end, and a few bytes claiming a picture of 16000 x 16000 would make every painter
// allocate it: this keeps a picture no larger than the bytes that carry it.
void CheckPixelsFillImage(const BitmapInfoFields& info, uint64_t pixel_bytes) {
  if (!info.pixels_uncompressed()) return;
  const auto needed = info.computed_pixel_bytes();
  if (!needed) throw EReadError();
  if (pixel_bytes < *needed) throw EInvalidGraphic();
}

// Takes record bytes from a stream into a buffer of the picture's own, refusing any claim
// larger than what is left.
class StreamSource {
 public:
  explicit StreamSource(Stream& stream) : stream_(stream), left_(BytesLeft(stream)) {}

  const uint8_t* Take(uint64_t count) {
    if (count > left_) throw EReadError();
    const size_t start = bytes_.size();
    bytes_.resize(start + static_cast<size_t>(count));
    stream_.ReadBuffer(bytes_.data() + start, static_cast<size_t>(count));
    left_ -= count;
    return bytes_.data() + start;
  }
  // Earlier pointers from Take do not survive a later Take; this one reads what is held now.
  const uint8_t* data() const { return bytes_.data(); }
  uint64_t left() const { return left_; }
  size_t size() const { return bytes_.size(); }
  ByteBuffer TakeBytes() { return std::move(bytes_); }

 private:
  Stream& stream_;
  uint64_t left_;
  ByteBuffer bytes_;
};

// Walks a record where it lies in bytes that are already in memory.
class SpanSource {
 public:
  explicit SpanSource(std::span<const uint8_t> rest) : rest_(rest) {}

  const uint8_t* Take(uint64_t count) {
    if (count > rest_.size() - taken_) throw EReadError();
    const uint8_t* at = rest_.data() + taken_;
    taken_ += static_cast<size_t>(count);
    return at;
  }
  const uint8_t* data() const { return rest_.data(); }
  uint64_t left() const { return rest_.size() - taken_; }
  size_t size() const { return taken_; }

 private:
  std::span<const uint8_t> rest_;
  size_t taken_ = 0;
};

}  // namespace

template <typename Source>
Picture Picture::Parse(Source& reader) {
  const uint8_t* file_header = reader.Take(kFileHeaderSize);
  if (file_header[0] != 'B' || file_header[1] != 'M') throw EInvalidGraphic();

  const uint32_t header_size = Le32(reader.Take(4));
  if (header_size != kInfoHeaderSize && header_size != kCoreHeaderSize) throw EInvalidGraphic();
  reader.Take(header_size - 4);
  const BitmapInfoFields info = ReadBitmapInfoFields(reader.data() + kFileHeaderSize, header_size);
  CheckReadable(info);

  Picture picture;
  picture.header_size_ = header_size;
  picture.width_ = info.width;
  picture.height_ = info.height < 0 ? -info.height : info.height;
  picture.top_down_ = info.height < 0;
  picture.bits_per_pixel_ = info.bits;
  picture.compression_ = info.compression;

  size_t masks_offset = 0;
  if (info.has_mask_triple()) {
    masks_offset = reader.size();
    reader.Take(kMaskBytes);
  }
  picture.color_table_offset_ = reader.size();
  reader.Take(info.color_table_bytes());
  picture.color_table_size_ = reader.size() - picture.color_table_offset_;

  picture.pixels_offset_ = reader.size();
  if (info.pixels_uncompressed()) {
    const uint64_t pixel_bytes = DeclaredPixelBytes(info);
    CheckPixelsFillImage(info, pixel_bytes);
    reader.Take(pixel_bytes);
  } else {
    // Compressed pixels carry no length of their own: the record runs to the end.
    reader.Take(reader.left());
  }
  if (masks_offset != 0) {
    const uint8_t* m = reader.data() + masks_offset;
    picture.masks_ = BitFieldMasks{Le32(m), Le32(m + 4), Le32(m + 8)};
  }
  return picture;
}

Picture Picture::ReadRecord(Stream& stream) {
  StreamSource reader(stream);
  Picture picture = Parse(reader);
  picture.owner_ = std::make_shared<const ByteBuffer>(reader.TakeBytes());
  picture.record_ = *picture.owner_;
  return picture;
}

Picture Picture::ReadRecord(const SharedBytes& bytes, size_t offset) {
  if (bytes == nullptr || offset > bytes->size()) throw EReadError();
  SpanSource reader(std::span<const uint8_t>(*bytes).subspan(offset));
  Picture picture = Parse(reader);
  picture.owner_ = bytes;
  picture.record_ = std::span<const uint8_t>(*bytes).subspan(offset, reader.size());
  return picture;
}

Picture Picture::LoadFile(const std::filesystem::path& path) {
  const std::vector<uint8_t> file = ReadFileBytes(path);
  if (file.size() >= 2 && (file[0] != 'B' || file[1] != 'M')) throw EInvalidGraphic();
  if (file.size() < kFileHeaderSize + 4) throw EReadError();

  const uint32_t pixel_offset = Le32(file.data() + 10);
  const uint32_t header_size = Le32(file.data() + kFileHeaderSize);
  // 52 and 56 are the short-lived headers between the classic one and the 108-byte one;
  // like it they hold the masks right after the classic fields.
  switch (header_size) {
    case kCoreHeaderSize:
    case kInfoHeaderSize:
    case 52:
    case 56:
    case 108:
    case 124:
      break;
    default:
      throw EInvalidGraphic();
  }
  if (file.size() < kFileHeaderSize + uint64_t{header_size}) throw EReadError();
  const uint8_t* header = file.data() + kFileHeaderSize;
  const BitmapInfoFields info = ReadBitmapInfoFields(header, header_size);
  CheckReadable(info);
  if (!info.pixels_uncompressed()) throw EInvalidGraphic();

  const uint32_t record_header_size = info.core() ? kCoreHeaderSize : kInfoHeaderSize;
  uint64_t table_start = kFileHeaderSize + uint64_t{header_size};
  const uint8_t* masks = nullptr;
  if (info.has_mask_triple()) {
    if (header_size == kInfoHeaderSize) {
      if (file.size() < table_start + kMaskBytes) throw EReadError();
      masks = file.data() + table_start;
      table_start += kMaskBytes;
    } else {
      masks = header + kInfoHeaderSize;
    }
  }
  const uint64_t table_bytes = info.color_table_bytes();
  if (table_bytes > file.size() - table_start) throw EReadError();
  const uint64_t pixel_bytes = DeclaredPixelBytes(info);
  CheckPixelsFillImage(info, pixel_bytes);
  if (pixel_offset > file.size() || pixel_bytes > file.size() - pixel_offset) throw EReadError();

  // The record is the classic shape with no gap: headers, masks, colour table, pixels.
  auto record_bytes = std::make_shared<ByteBuffer>();
  ByteBuffer& record = *record_bytes;
  record.reserve(static_cast<size_t>(kFileHeaderSize + record_header_size + kMaskBytes +
                                     table_bytes + pixel_bytes));
  record.assign(kFileHeaderSize, 0);
  record[0] = 'B';
  record[1] = 'M';
  record.insert(record.end(), header, header + record_header_size);
  PutLe32(record.data() + kFileHeaderSize, record_header_size);
  if (masks != nullptr) record.insert(record.end(), masks, masks + kMaskBytes);
  record.insert(record.end(), file.begin() + static_cast<ptrdiff_t>(table_start),
                file.begin() + static_cast<ptrdiff_t>(table_start + table_bytes));
  PutLe32(record.data() + 10, static_cast<uint32_t>(record.size()));
  record.insert(record.end(), file.begin() + pixel_offset,
                file.begin() + static_cast<ptrdiff_t>(pixel_offset + pixel_bytes));
  PutLe32(record.data() + 2, static_cast<uint32_t>(record.size()));

  return ReadRecord(std::move(record_bytes), 0);
}

void Picture::WriteRecord(Stream& stream) const {
  stream.WriteBuffer(record_.data(), record_.size());
}

bool operator==(const Picture& a, const Picture& b) {
  return std::ranges::equal(a.record_, b.record_);
}

size_t Picture::color_count() const {
  return color_table_size_ / color_entry_size();
}

Color Picture::color(size_t index) const {
  const uint8_t* entry = record_.data() + color_table_offset_ + index * color_entry_size();
  return Color::from_rgb(entry[2], entry[1], entry[0]);
}

std::span<const uint8_t> Picture::color_table() const {
  return record_.subspan(color_table_offset_, color_table_size_);
}

size_t Picture::row_stride() const {
  return static_cast<size_t>(RowStride(static_cast<uint64_t>(width_), bits_per_pixel_));
}

std::span<const uint8_t> Picture::pixels() const {
  return record_.subspan(pixels_offset_);
}

}  // namespace plumo
