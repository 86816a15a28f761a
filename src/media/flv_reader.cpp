#include "media/flv_reader.h"

#include <algorithm>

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

// `bytes` holds at least a tag header.
TagHeader ReadTagHeader(std::span<const uint8_t> bytes) {
  ByteCursor cursor(bytes);
  TagHeader header;
  const uint8_t flags = cursor.U8();
  header.type = flags & 0x1F;
  header.encrypted = (flags & 0x20) != 0;
  header.reserved_bits = (flags & 0xC0) != 0;
  header.data_size = cursor.U24();
  header.timestamp = cursor.U24();
  header.timestamp |= uint32_t{cursor.U8()} << 24;  // the high byte comes last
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
  switch (SniffSource(head)) {
    case SourceKind::kFlv:
      break;
    case SourceKind::kIsoMedia:
      throw ERemuxRefused("an F4V or MP4 file plays without a remux", 0);
    case SourceKind::kUnknown:
      throw ERemuxRefused("not an FLV or F4V file", 0);
  }
  if (head.size() < kFileHeaderSize) throw ERemuxRefused("the file ends before its first frame", 0);
  ByteCursor cursor(head);
  cursor.Skip(5);
  const uint32_t data_offset = cursor.U32();
  if (data_offset < kFileHeaderSize) throw ERemuxRefused("not an FLV or F4V file", 5);
  position_ = int64_t{data_offset} + kBackPointerSize;
}

std::optional<FlvTag> FlvReader::Next() {
  while (position_ < source_.size()) {
    FlvTag tag;
    const auto bytes = source_.View(position_, kTagHeaderSize + tag.head.size());
    if (bytes.size() < kTagHeaderSize) break;
    const TagHeader header = ReadTagHeader(bytes);
    // Taken now: looking at what follows the tag may move the window.
    tag.head_size = static_cast<uint8_t>(
        std::min<size_t>({tag.head.size(), header.data_size, bytes.size() - kTagHeaderSize}));
    std::copy_n(bytes.begin() + kTagHeaderSize, tag.head_size, tag.head.begin());
    const int64_t end = position_ + int64_t{kTagHeaderSize} + header.data_size;
    const bool fits = end <= source_.size();
    if (KnownKind(header.type) && fits && FollowedByTag(end, header.data_size)) {
      if (header.encrypted) throw ERemuxRefused("the file is encrypted", position_);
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
  if (ByteCursor(after).U32() == kTagHeaderSize + data_size) return true;
  return LooksLikeTag(ReadTagHeader(after.subspan(kBackPointerSize)));
}

// The first place from `from` on where a tag begins whose back-pointer agrees with its size:
// strict, so the middle of a payload is not taken for a tag.
std::optional<int64_t> FlvReader::FindNextTag(int64_t from) {
  int64_t at = from;
  while (at + int64_t{kTagHeaderSize} <= source_.size()) {
    const auto bytes = source_.View(at, source_.capacity());
    if (bytes.size() < kTagHeaderSize) break;
    // A cheap look at each place first: a known kind and a stream id of zero.
    size_t i = 0;
    const size_t last = bytes.size() - kTagHeaderSize;
    while (i <= last && !(KnownKind(bytes[i] & 0x1F) && bytes[i + 8] == 0 && bytes[i + 9] == 0 &&
                          bytes[i + 10] == 0)) {
      ++i;
    }
    if (i > last) {
      at += static_cast<int64_t>(last) + 1;
      continue;
    }
    const int64_t candidate = at + static_cast<int64_t>(i);
    const TagHeader header = ReadTagHeader(bytes.subspan(i, kTagHeaderSize));
    at = candidate + 1;
    if (!LooksLikeTag(header) || header.encrypted) continue;
    const int64_t end = candidate + int64_t{kTagHeaderSize} + header.data_size;
    const auto back = source_.View(end, kBackPointerSize);
    if (back.size() == kBackPointerSize &&
        ByteCursor(back).U32() == kTagHeaderSize + header.data_size)
      return candidate;
  }
  return std::nullopt;
}

}  // namespace plumo::media
