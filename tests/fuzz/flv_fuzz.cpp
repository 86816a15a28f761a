// Feeds arbitrary bytes to the FLV remux as a whole file. Only refusals may escape. A remux that
// goes through must have written an MP4 whose boxes nest exactly (ftyp, moov, mdat at the top,
// every container filled by its children) and must have carried at least one frame.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "base/stream.h"
#include "media/remux.h"

namespace {

using namespace plumo;

uint64_t BigEndian(std::span<const uint8_t> bytes, size_t at, size_t count) {
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i)
    value = value << 8 | bytes[at + i];
  return value;
}

bool IsContainer(std::span<const uint8_t> type) {
  for (const char* name : {"moov", "trak", "edts", "mdia", "minf", "dinf", "stbl"}) {
    if (std::memcmp(type.data(), name, 4) == 0) return true;
  }
  return false;
}

// Walks the boxes of `bytes[begin, end)`; aborts unless they fill it exactly. Returns the types
// met at this level, four letters each.
std::string WalkBoxes(std::span<const uint8_t> bytes, size_t begin, size_t end) {
  std::string types;
  size_t at = begin;
  while (at < end) {
    if (end - at < 8) std::abort();
    uint64_t size = BigEndian(bytes, at, 4);
    size_t header = 8;
    if (size == 1) {
      if (end - at < 16) std::abort();
      size = BigEndian(bytes, at + 8, 8);
      header = 16;
    }
    if (size < header || size > end - at) std::abort();
    const auto type = bytes.subspan(at + 4, 4);
    types.append(reinterpret_cast<const char*>(type.data()), 4);
    if (IsContainer(type)) WalkBoxes(bytes, at + header, at + static_cast<size_t>(size));
    at += static_cast<size_t>(size);
  }
  return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  media::SniffSource(input.first(std::min<size_t>(size, 12)));
  SpanStream source(input);
  MemoryStream sink;
  media::RemuxSummary summary;
  try {
    summary = media::RemuxFlvToMp4(source, sink);
  } catch (const media::ERemuxRefused&) {
    if (sink.Size() != 0) std::abort();  // refusals come before the first byte is written
    return 0;
  }
  if (summary.video_frames + summary.audio_frames == 0) std::abort();
  if (WalkBoxes(sink.bytes(), 0, sink.Size()) != "ftypmoovmdat") std::abort();
  return 0;
}
