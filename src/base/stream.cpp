#include "base/stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "base/errors.h"

namespace plumo {

int64_t SeekTarget(int64_t offset, SeekOrigin origin, int64_t position, int64_t size) {
  switch (origin) {
    case SeekOrigin::Begin:
      return offset;
    case SeekOrigin::Current:
      return position + offset;
    case SeekOrigin::End:
      return size + offset;
  }
  return position;
}

void Stream::ReadBuffer(void* buffer, size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError();
}

void Stream::WriteBuffer(const void* buffer, size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError();
}

size_t MemoryStream::Read(void* buffer, size_t count) {
  if (position_ >= bytes_.size()) return 0;
  const size_t n = std::min(count, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

size_t MemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  // Appending is the common case (unpacking a skin): grow without zero-filling first.
  if (position_ == bytes_.size()) {
    bytes_.insert(bytes_.end(), bytes, bytes + count);
  } else {
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
    std::memcpy(bytes_.data() + position_, bytes, count);
  }
  position_ += count;
  return count;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  // A position before the start clamps to it; past the end is allowed and a later
  // write fills the gap with zeros, as a memory stream in the class library does.
  const int64_t target =
      std::max<int64_t>(0, SeekTarget(offset, origin, static_cast<int64_t>(position_),
                                      static_cast<int64_t>(bytes_.size())));
  position_ = static_cast<size_t>(std::min<int64_t>(target, std::numeric_limits<int32_t>::max()));
  return static_cast<int64_t>(position_);
}

void MemoryStream::Clear() {
  bytes_.clear();
  position_ = 0;
}

std::vector<uint8_t> MemoryStream::TakeBytes() {
  position_ = 0;
  return std::exchange(bytes_, {});
}

size_t SpanStream::Read(void* buffer, size_t count) {
  if (position_ >= bytes_.size()) return 0;
  const size_t n = std::min(count, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

int64_t SpanStream::Seek(int64_t offset, SeekOrigin origin) {
  const int64_t base =
      SeekTarget(0, origin, static_cast<int64_t>(position_), static_cast<int64_t>(bytes_.size()));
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

}  // namespace plumo
