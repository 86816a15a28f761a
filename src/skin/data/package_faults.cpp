/*
 * Explains in plain words why a skin package or a bitmap file would be refused, using its own
 * checks on the bytes rather than the reader's exception text. FindPackageFault walks a package in
 * the same order as ReadSkinPackage: the version, three flagged slots, two legacy slots for
 * version 2, the count, then the list records. At the first record that Picture::ReadRecord
 * rejects, WhyRecordRefused re-examines the bytes from that record's start. WhyPictureFileRefused
 * checks a standalone bitmap file, which may carry more kinds of header than a package record.
 */
#include "skin/data/package_faults.h"

#include <exception>
#include <limits>

#include "skin/data/bitmap_header.h"
#include "skin/data/package.h"
#include "skin/data/picture.h"
#include "skin/data/stream_view.h"

namespace plumo {
namespace {

constexpr size_t kFileHeaderSize = Picture::kFileHeaderSize;
// Three 4-byte colour masks.
constexpr size_t kMaskBytes = 12;

// Count(1, "byte") gives "1 byte" and Count(3, "byte") gives "3 bytes", so the unit must be given
// in the singular.
std::string Count(uint64_t n, const char* unit) {
  return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

// What no reader of either kind takes, whatever the record's length.
std::string WhyHeaderUnreadable(const BitmapInfoFields& h) {
  // Returns the first broken rule, in this order, or an empty string when none is broken.
  if (!h.depth_readable()) {
    return "it has " + std::to_string(h.bits) +
           " bits per pixel, where a picture has 1, 4, 8, 16, 24 or 32";
  }
  if (h.width < 0) return "its width is negative (" + std::to_string(h.width) + ")";
  // Any other negative height is a top-down picture and is negated into a row count, but this
  // value has no positive counterpart.
  if (h.height == std::numeric_limits<int32_t>::min()) {
    return "its height is -2147483648, which has no number of rows";
  }
  if (h.compression == Picture::kCompressionBitFields && h.bits != 16 && h.bits != 32) {
    return "it has bit fields (compression 3) with " + std::to_string(h.bits) +
           " bits per pixel, where only 16 and 32 take them";
  }
  return {};
}

// Why the pixel array of an uncompressed picture is refused: its declared length is shorter
// than its rows or longer than what is left.
std::string WhyPixelsRefused(const BitmapInfoFields& h, uint64_t left, const char* container) {
  const std::optional<uint64_t> needed = h.computed_pixel_bytes();
  if (!needed) return "its size overflows any count of bytes";
  // An image-size field of 0 stands for the rows' own length, so it can only fail on space. For
  // example, a field of 300 against 320 bytes needed is too short.
  const uint64_t declared = h.image_size != 0 ? h.image_size : *needed;
  if (declared < *needed) {
    return "its image-size field says " + Count(declared, "byte") + ", but " +
           std::to_string(h.width) + " x " + std::to_string(h.height < 0 ? -h.height : h.height) +
           " pixels at " + std::to_string(h.bits) + " bits need " + Count(*needed, "byte");
  }
  // A declared size longer than the rows is accepted, as long as that many bytes remain.
  if (declared > left) {
    return "its pixels need " + Count(declared, "byte") + ", but the " + container + " has only " +
           std::to_string(left) + " left";
  }
  return {};
}

// Fewer than two bytes also count as a problem here, so callers test the size before trusting
// this.
std::string SignatureProblem(std::span<const uint8_t> bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return {};
  return "it does not begin with \"BM\", the mark of a bitmap";
}

}  // namespace

std::string WhyRecordRefused(std::span<const uint8_t> rest) {
  // Too short for the file header plus the information header's length field. In that case, report
  // a wrong signature if there are at least two bytes to judge; otherwise say where the bytes end.
  if (rest.size() < kFileHeaderSize + 4) {
    if (std::string why = SignatureProblem(rest); rest.size() >= 2 && !why.empty()) return why;
    return "the package ends " + Count(rest.size(), "byte") +
           " into the record, inside its headers";
  }
  if (std::string why = SignatureProblem(rest); !why.empty()) return why;
  const uint32_t header_size = Le32(rest.data() + kFileHeaderSize);
  if (header_size != Picture::kInfoHeaderSize && header_size != Picture::kCoreHeaderSize) {
    return "its information header is " + Count(header_size, "byte") +
           " long, where a record holds the 40-byte or the old 12-byte one";
  }
  // used counts the bytes the record needs so far, measured from its start.
  uint64_t used = kFileHeaderSize + uint64_t{header_size};
  if (rest.size() < used) return "the package ends inside its information header";
  const BitmapInfoFields h = ReadBitmapInfoFields(rest.data() + kFileHeaderSize, header_size);
  if (std::string why = WhyHeaderUnreadable(h); !why.empty()) return why;
  // Here the masks are counted whatever the header's length, unlike in WhyPictureFileRefused.
  if (h.has_mask_triple()) used += kMaskBytes;
  used += h.color_table_bytes();
  if (rest.size() < used) {
    return "its colour table runs past the end of the package";
  }
  // Compressed pixels get no length check, so an empty reason here lets FindPackageFault fall back
  // to the exception's message.
  if (!h.pixels_uncompressed()) return {};
  // In a record, the pixels must fit in what is left after the headers, the masks and the colour
  // table.
  return WhyPixelsRefused(h, rest.size() - used, "package");
}

std::string WhyPictureFileRefused(std::span<const uint8_t> file) {
  if (std::string why = SignatureProblem(file); file.size() >= 2 && !why.empty()) return why;
  if (file.size() < kFileHeaderSize + 4) return "the file ends inside its headers";
  // The file header's pixel-array offset, which sits at bytes 10 to 13 in the bitmap format.
  const uint32_t pixel_offset = Le32(file.data() + 10);
  const uint32_t header_size = Le32(file.data() + kFileHeaderSize);
  // These are the information-header lengths of the bitmap format's versions, whereas a package
  // record takes only 12 or 40.
  switch (header_size) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
      break;
    default:
      return "its information header is " + Count(header_size, "byte") +
             " long, which no kind of bitmap has";
  }
  uint64_t used = kFileHeaderSize + uint64_t{header_size};
  if (file.size() < used) return "the file ends inside its information header";
  const BitmapInfoFields h = ReadBitmapInfoFields(file.data() + kFileHeaderSize, header_size);
  if (std::string why = WhyHeaderUnreadable(h); !why.empty()) return why;
  if (!h.pixels_uncompressed()) {
    return "its pixels are compressed (compression " + std::to_string(h.compression) +
           "), and a skin package holds only uncompressed pictures: save it uncompressed";
  }
  // Only after the 40-byte header do the masks follow as separate bytes; longer headers hold them
  // within their own length.
  if (h.has_mask_triple() && header_size == Picture::kInfoHeaderSize) used += kMaskBytes;
  if (file.size() < used + h.color_table_bytes()) {
    return "its colour table runs past the end of the file";
  }
  // The pixels are measured from the declared offset, not from the end of the colour table.
  if (pixel_offset > file.size()) return "its pixel offset lies past the end of the file";
  return WhyPixelsRefused(h, file.size() - pixel_offset, "file");
}

std::optional<PackageFault> FindPackageFault(std::span<const uint8_t> package) {
  SpanStream stream(package);
  using Slot = PackageFault::Slot;
  const auto fault = [&](Slot slot, size_t index, size_t offset, std::string reason) {
    return PackageFault{slot, index, offset, std::move(reason)};
  };
  if (package.size() < 4) {
    return fault(Slot::Version, 0, 0, "the package ends before its 4-byte version");
  }
  const int32_t version = ReadInt32(stream);
  // Newer versions are not walked, just as ReadSkinPackage stops after the version and marks the
  // package too_new.
  if (version > kSkinPackageVersion) return std::nullopt;

  // Reads one record where the stream stands; on failure, says why from the bytes left.
  const auto record = [&](Slot slot, size_t index) -> std::optional<PackageFault> {
    // The offset is taken before reading, so the fault points at the record's first byte.
    const auto offset = static_cast<size_t>(stream.Position());
    try {
      Picture::ReadRecord(stream);
      return std::nullopt;
    } catch (const std::exception& error) {
      // The reason from re-reading the bytes wins; the exception's own text is used only when that
      // reason comes back empty.
      std::string why = WhyRecordRefused(package.subspan(offset));
      return fault(slot, index, offset, why.empty() ? error.what() : why);
    }
  };
  const auto flagged = [&](Slot slot, size_t index) -> std::optional<PackageFault> {
    const auto offset = static_cast<size_t>(stream.Position());
    uint8_t flag = 0;
    if (stream.Read(&flag, 1) != 1) {
      return fault(slot, index, offset, "the package ends where the slot's empty flag should be");
    }
    // As in the reader, any non-zero flag marks the slot empty, and nothing follows it.
    if (flag != 0) return std::nullopt;
    return record(slot, index);
  };

  for (Slot slot : {Slot::Picture, Slot::InactivePicture, Slot::Mask}) {
    if (auto found = flagged(slot, 0)) return found;
  }
  if (version == 2) {
    for (size_t i = 0; i < 2; ++i) {
      if (auto found = flagged(Slot::LegacyPicture, i)) return found;
    }
  }
  const auto count_offset = static_cast<size_t>(stream.Position());
  if (BytesLeft(stream) < 4) {
    return fault(Slot::Count, 0, count_offset,
                 "the package ends where the count of list pictures should be");
  }
  const int32_t count = ReadInt32(stream);
  // A negative count runs this loop zero times, just as it does in ReadSkinPackage.
  for (int32_t i = 0; i < count; ++i) {
    const auto offset = static_cast<size_t>(stream.Position());
    // This is the reader's own test before each record. For example, a count of 5 with bytes
    // ending after 3 records gives "the count says 5 list pictures, but the package ends after 3
    // records".
    if (BytesLeft(stream) < kFileHeaderSize) {
      return fault(Slot::ListPicture, static_cast<size_t>(i), offset,
                   "the count says " + Count(static_cast<uint64_t>(count), "list picture") +
                       ", but the package ends after " + Count(static_cast<uint64_t>(i), "record"));
    }
    if (auto found = record(Slot::ListPicture, static_cast<size_t>(i))) return found;
  }
  // Whatever follows the list is description text and is not checked.
  return std::nullopt;
}

}  // namespace plumo
