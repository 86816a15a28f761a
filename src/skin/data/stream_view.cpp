#include "skin/data/stream_view.h"

#include <algorithm>
#include <cstring>

namespace plumo {

size_t SpanStream::Read(void* buffer, size_t count) {
  if (position_ >= bytes_.size()) return 0;
  const size_t n = std::min(count, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

int64_t SpanStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = 0;
  switch (origin) {
    case SeekOrigin::Begin:
      base = 0;
      break;
    case SeekOrigin::Current:
      base = static_cast<int64_t>(position_);
      break;
    case SeekOrigin::End:
      base = static_cast<int64_t>(bytes_.size());
      break;
  }
  // Clamped at both ends: there is nothing to read outside the view and nothing can be written.
  // Comparing before adding keeps a wild offset from overflowing.
  const int64_t size = static_cast<int64_t>(bytes_.size());
  int64_t target = size;
  if (offset < -base) {
    target = 0;
  } else if (offset <= size - base) {
    target = base + offset;
  }
  position_ = static_cast<size_t>(target);
  return target;
}

uint64_t BytesLeft(Stream& stream) {
  const int64_t position = stream.Position();
  const int64_t end = stream.Seek(0, SeekOrigin::End);
  stream.SetPosition(position);
  return end > position ? static_cast<uint64_t>(end - position) : 0;
}

int32_t ReadInt32(Stream& stream) {
  uint8_t b[4];
  stream.ReadBuffer(b, sizeof b);
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                              (static_cast<uint32_t>(b[2]) << 16) |
                              (static_cast<uint32_t>(b[3]) << 24));
}

void WriteInt32(Stream& stream, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  stream.WriteBuffer(b, sizeof b);
}

}  // namespace plumo
