#include "media/flv_reader.h"

#include "media/byte_cursor.h"
#include "media/remux.h"

namespace plumo::media {

namespace {

constexpr size_t kFileHeaderSize = 9;
constexpr size_t kBackPointerSize = 4;

struct TagHeader {
  uint8_t type = 0;
  bool encrypted = false;
  bool reserved_bits = false;
  uint32_t data_size = 0;
  uint32_t timestamp = 0;
  uint32_t stream_id = 0;
};

TagHeader ReadTagHeader(std::span<const uint8_t> bytes) {
  ByteCursor cursor(bytes);
  TagHeader header;
  const uint8_t first = cursor.U8();
  header.type = first & 0x1F;
  header.encrypted = (first & 0x20) != 0;
  header.reserved_bits = (first & 0xC0) != 0;
  header.data_size = cursor.U24();
  header.timestamp = cursor.U24();
  header.timestamp |= uint32_t{cursor.U8()} << 24;
  header.stream_id = cursor.U24();
  return header;
}

bool KnownKind(uint8_t type) {
  return type == 8 || type == 9 || type == 18;
}

// What any tag written by any muxer looks like; used to tell a tag from the middle of a payload.
bool LooksLikeTag(const TagHeader& header) {
  return KnownKind(header.type) && !header.reserved_bits && header.stream_id == 0;
}

}  // namespace

FlvReader::FlvReader(SourceWindow& source) : source_(source) {
  const auto head = source_.View(0, kFileHeaderSize);
  if (head.empty()) throw ERemuxRefused("the file is empty", 0);
  if (SniffSource(head) == SourceKind::kIsoMedia)
    throw ERemuxRefused("an F4V or MP4 file plays without a remux", 0);
  const bool signature = head.size() >= 3 && head[0] == 'F' && head[1] == 'L' && head[2] == 'V';
  if (!signature) throw ERemuxRefused("not an FLV or F4V file", 0);
  if (head.size() < kFileHeaderSize) throw ERemuxRefused("the file ends before its first frame", 0);
  ByteCursor cursor(head);
  cursor.Skip(5);
  const uint32_t data_offset = cursor.U32();
  if (data_offset < kFileHeaderSize) throw ERemuxRefused("not an FLV or F4V file", 5);
  position_ = int64_t{data_offset} + kBackPointerSize;
}

std::optional<FlvTag> FlvReader::Next() {
  while (position_ < source_.size()) {
    const auto bytes = source_.View(position_, kTagHeaderSize);
    if (bytes.size() < kTagHeaderSize) break;
    const TagHeader header = ReadTagHeader(bytes);
    const int64_t end = position_ + int64_t{kTagHeaderSize} + header.data_size;
    const bool fits = end <= source_.size();
    if (KnownKind(header.type) && fits && FollowedByTag(end, header.data_size)) {
      if (header.encrypted) throw ERemuxRefused("the file is encrypted", position_);
      FlvTag tag;
      tag.kind = static_cast<FlvTagKind>(header.type);
      tag.timestamp = header.timestamp;
      tag.offset = position_;
      tag.data_offset = position_ + int64_t{kTagHeaderSize};
      tag.data_size = header.data_size;
      position_ = end + int64_t{kBackPointerSize};
      return tag;
    }
    const auto next = FindNextTag(position_ + 1);
    if (!next) {
      // A tag that runs past the end with nothing whole after it is where a download stopped.
      if (KnownKind(header.type) && !fits) {
        cut_ = true;
      } else {
        ++damaged_;
      }
      position_ = source_.size();
      return std::nullopt;
    }
    ++damaged_;
    position_ = *next;
  }
  // Bytes left over that cannot hold a tag header: the file stopped in the middle of one.
  if (position_ < source_.size()) cut_ = true;
  position_ = std::max(position_, source_.size());
  return std::nullopt;
}

// A tag's size is believed when its back-pointer agrees, or when another tag (or the end of the
// file) follows it: some muxers write back-pointers that are off, and their files play.
bool FlvReader::FollowedByTag(int64_t end, uint32_t data_size) {
  const auto after = source_.View(end, kBackPointerSize + kTagHeaderSize);
  if (after.size() < kBackPointerSize + kTagHeaderSize) return true;
  ByteCursor cursor(after);
  if (cursor.U32() == kTagHeaderSize + data_size) return true;
  return LooksLikeTag(ReadTagHeader(after.subspan(kBackPointerSize)));
}

// The first place from `from` on where a tag begins whose back-pointer agrees with its size:
// strict, so the middle of a payload is not taken for a tag.
std::optional<int64_t> FlvReader::FindNextTag(int64_t from) {
  for (int64_t at = from; at + int64_t{kTagHeaderSize} <= source_.size(); ++at) {
    const auto bytes = source_.View(at, kTagHeaderSize);
    if (bytes.size() < kTagHeaderSize) break;
    if (!KnownKind(bytes[0] & 0x1F) || bytes[8] != 0 || bytes[9] != 0 || bytes[10] != 0) continue;
    const TagHeader header = ReadTagHeader(bytes);
    if (!LooksLikeTag(header) || header.encrypted) continue;
    const int64_t end = at + int64_t{kTagHeaderSize} + header.data_size;
    const auto back = source_.View(end, kBackPointerSize);
    if (back.size() < kBackPointerSize) continue;
    if (ByteCursor(back).U32() == kTagHeaderSize + header.data_size) return at;
  }
  return std::nullopt;
}

}  // namespace plumo::media
