#pragma once

#include <cstdint>
#include <optional>

#include "media/source_window.h"

namespace plumo::media {

enum class FlvTagKind : uint8_t { kAudio = 8, kVideo = 9, kScript = 18 };

// One tag of an FLV file: what it holds, when, and where its payload lies in the source.
struct FlvTag {
  FlvTagKind kind = FlvTagKind::kScript;
  uint32_t timestamp = 0;  // milliseconds
  int64_t offset = 0;      // of the tag's header
  int64_t data_offset = 0;
  uint32_t data_size = 0;
};

// Walks the tags of an FLV file. A tag whose size cannot be right (its back-pointer disagrees
// and no tag follows it) is a damaged stretch: the reader looks for the next whole tag and goes
// on from there, as a player does. A file that ends inside a tag ends before it.
class FlvReader {
 public:
  static constexpr size_t kTagHeaderSize = 11;

  // Reads the file header: ERemuxRefused unless the source is an FLV file.
  explicit FlvReader(SourceWindow& source);

  // The next whole tag, or none at the end of the file.
  std::optional<FlvTag> Next();

  // Where the reader has got to in the source.
  int64_t position() const { return position_; }
  // The file ends inside a tag, or where the next tag should have begun.
  bool cut() const { return cut_; }
  // Damaged stretches passed over so far.
  int damaged() const { return damaged_; }

 private:
  bool FollowedByTag(int64_t end, uint32_t data_size);
  std::optional<int64_t> FindNextTag(int64_t from);

  SourceWindow& source_;
  int64_t position_ = 0;
  bool cut_ = false;
  int damaged_ = 0;
};

}  // namespace plumo::media
