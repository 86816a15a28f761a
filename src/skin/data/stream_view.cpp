/*
 * Moves the skin formats' signed 32-bit integers through a Stream as four little-endian bytes, and
 * measures what remains of a stream by seeking to its end and back.
 */
#include "skin/data/stream_view.h"

#include <algorithm>
#include <cstring>

namespace plumo {

uint64_t BytesLeft(Stream& stream) {
  const int64_t position = stream.Position();
  const int64_t end = stream.Seek(0, SeekOrigin::End);
  stream.SetPosition(position);
  // A position already past the end gives 0 rather than a wrapped huge count.
  return end > position ? static_cast<uint64_t>(end - position) : 0;
}

int32_t ReadInt32(Stream& stream) {
  uint8_t b[4];
  stream.ReadBuffer(b, sizeof b);
  return static_cast<int32_t>(Le32(b));
}

void WriteInt32(Stream& stream, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  stream.WriteBuffer(b, sizeof b);
}

}  // namespace plumo
