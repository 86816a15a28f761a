#pragma once

#include <cstdint>
#include <vector>

#include "support/skin_builders.h"

namespace plumo::test {

// An FLV file built tag by tag, for inputs no encoder writes: codecs it has no encoder for,
// headers cut or bent on purpose. Frames hold filler bytes: nothing here decodes them.
class FlvBuilder {
 public:
  FlvBuilder();

  FlvBuilder& Tag(uint8_t type, uint32_t timestamp, const Bytes& payload);
  // The decoder configuration of a 100 × 60 H.264 stream.
  FlvBuilder& AvcSequenceHeader();
  FlvBuilder& AvcFrame(uint32_t timestamp, bool key, int32_t composition_offset = 0,
                       size_t size = 100);
  // 44.1 kHz stereo AAC-LC.
  FlvBuilder& AacSequenceHeader();
  FlvBuilder& AacFrame(uint32_t timestamp, size_t size = 50);

  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace plumo::test
