/*
 * Builds FLV byte streams in memory: the constructor writes the file header and the first
 * previous-tag-size field, and each Tag call appends one tag followed by its back pointer. The AVC
 * and AAC helpers put their packet headers in front of filler payloads and go through Tag, so tags
 * appear in call order with timestamps exactly as given.
 */
#include "support/flv_builder.h"

namespace plumo::test {

namespace {

// Big-endian: Put(out, 0x0102, 3) appends 00 01 02.
void Put(Bytes& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes Filler(Bytes head, size_t size, uint8_t seed) {
  // Pattern bytes wrap at 8 bits; a different seed gives different bytes.
  for (size_t i = 0; i < size; ++i)
    head.push_back(static_cast<uint8_t>(seed + i * 7));
  return head;
}

}  // namespace

// Signature, version 1, flags 5 (audio and video), header size 9, then a zero previous tag size.
FlvBuilder::FlvBuilder() : bytes_{'F', 'L', 'V', 1, 5, 0, 0, 0, 9, 0, 0, 0, 0} {}

FlvBuilder& FlvBuilder::Tag(uint8_t type, uint32_t timestamp, const Bytes& payload) {
  bytes_.push_back(type);
  Put(bytes_, payload.size(), 3);
  // Low 24 bits, then the extended high byte: 0x01000005 writes 00 00 05 01; a zero stream id
  // follows.
  Put(bytes_, timestamp & 0xFFFFFF, 3);
  Put(bytes_, timestamp >> 24, 1);
  Put(bytes_, 0, 3);
  bytes_.insert(bytes_.end(), payload.begin(), payload.end());
  // The back pointer counts the 11-byte tag header plus the payload.
  Put(bytes_, 11 + payload.size(), 4);
  return *this;
}

FlvBuilder& FlvBuilder::AvcSequenceHeader() {
  return Tag(9, 0, {0x17, 0,    0,    0,    0,    0x01, 0x64, 0x00, 0x0a, 0xff, 0xe1, 0x00, 0x19,
                    0x67, 0x64, 0x00, 0x0a, 0xac, 0xd9, 0x47, 0x27, 0x9e, 0xf0, 0x11, 0x00, 0x00,
                    0x03, 0x00, 0x01, 0x00, 0x00, 0x03, 0x00, 0x14, 0x0f, 0x12, 0x25, 0x96, 0x01,
                    0x00, 0x06, 0x68, 0xeb, 0xe3, 0xcb, 0x22, 0xc0, 0xfd, 0xf8, 0xf8, 0x00});
}

FlvBuilder& FlvBuilder::AvcFrame(uint32_t timestamp, bool key, int32_t composition_offset,
                                 size_t size) {
  Bytes head = {static_cast<uint8_t>(key ? 0x17 : 0x27), 1};
  // A negative offset becomes 24-bit two's complement: -40 writes FF FF D8.
  Put(head, static_cast<uint32_t>(composition_offset) & 0xFFFFFF, 3);
  return Tag(9, timestamp, Filler(std::move(head), size, static_cast<uint8_t>(timestamp)));
}

FlvBuilder& FlvBuilder::AacSequenceHeader() {
  return Tag(8, 0, {0xAF, 0, 0x12, 0x10});
}

FlvBuilder& FlvBuilder::AacFrame(uint32_t timestamp, size_t size) {
  return Tag(8, timestamp, Filler({0xAF, 1}, size, static_cast<uint8_t>(timestamp + 1)));
}

}  // namespace plumo::test
