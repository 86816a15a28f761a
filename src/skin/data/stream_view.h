#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/stream.h"

namespace plumo {

// A read-only stream over bytes someone else owns, so a package can be read where it lies
// without copying it into a MemoryStream first. Writes take nothing.
class SpanStream : public Stream {
 public:
  explicit SpanStream(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void*, size_t) override { return 0; }
  int64_t Seek(int64_t offset, SeekOrigin origin) override;

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

// How many bytes lie between the stream's position and its end. Readers of length-prefixed
// data ask this before allocating, so a corrupt count cannot make them reserve gigabytes.
// The stream must answer a seek from its end.
uint64_t BytesLeft(Stream& stream);

// The skin formats' integers: signed 32-bit, little-endian. A short read throws EReadError.
int32_t ReadInt32(Stream& stream);
void WriteInt32(Stream& stream, int32_t value);

}  // namespace plumo
