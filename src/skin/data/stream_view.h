#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/stream.h"

namespace plumo {

// How many bytes lie between the stream's position and its end. Readers of length-prefixed
// data ask this before allocating, so a corrupt count cannot make them reserve gigabytes.
// The stream must answer a seek from its end.
uint64_t BytesLeft(Stream& stream);

// The skin formats' integers: signed 32-bit, little-endian. A short read throws EReadError.
int32_t ReadInt32(Stream& stream);

void WriteInt32(Stream& stream, int32_t value);

// Little-endian numbers as the skin formats store them, read from bytes in memory.
inline uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace plumo
