#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace plumo::media {

// A read past the end of the bytes a cursor was given. Callers that know what they were reading
// turn it into a refusal that names it, or pass over what was only nice to have.
struct EBytesEnd : std::runtime_error {
  EBytesEnd() : std::runtime_error("read past the end of a record") {}
};

// One cursor over big-endian bytes someone else holds. Every read checks what is left first.
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }

  uint8_t U8() { return Take(1)[0]; }
  uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
  uint32_t U24() { return static_cast<uint32_t>(Number(3)); }
  uint32_t U32() { return static_cast<uint32_t>(Number(4)); }
  uint64_t U64() { return Number(8); }
  // A signed 24-bit number, as FLV stores composition offsets.
  int32_t S24() {
    const uint32_t value = U24();
    return static_cast<int32_t>(value << 8) >> 8;
  }
  double F64() { return std::bit_cast<double>(U64()); }
  std::span<const uint8_t> Bytes(size_t count) { return Take(count); }
  void Skip(size_t count) { Take(count); }

 private:
  std::span<const uint8_t> Take(size_t count) {
    if (count > remaining()) throw EBytesEnd();
    const auto taken = bytes_.subspan(offset_, count);
    offset_ += count;
    return taken;
  }
  uint64_t Number(size_t count) {
    uint64_t value = 0;
    for (const uint8_t byte : Take(count))
      value = value << 8 | byte;
    return value;
  }

  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

// Bits, most significant first, over bytes someone else holds: the codecs' own headers.
class BitCursor {
 public:
  explicit BitCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint32_t Bits(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
      value = value << 1 | Bit();
    return value;
  }
  uint32_t Bit() {
    if (position_ >= bytes_.size() * 8) throw EBytesEnd();
    const uint32_t bit = bytes_[position_ / 8] >> (7 - position_ % 8) & 1u;
    ++position_;
    return bit;
  }
  // Exp-Golomb codes, as H.264 parameter sets write most numbers.
  uint32_t UnsignedGolomb() {
    int zeros = 0;
    while (Bit() == 0) {
      // Longer codes do not fit the numbers a parameter set holds: the bytes are not one.
      if (++zeros > 31) throw EBytesEnd();
    }
    return static_cast<uint32_t>((uint64_t{1} << zeros) - 1 + Bits(zeros));
  }
  int32_t SignedGolomb() {
    const uint32_t code = UnsignedGolomb();
    return code & 1 ? static_cast<int32_t>(code / 2 + 1) : -static_cast<int32_t>(code / 2);
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace plumo::media
