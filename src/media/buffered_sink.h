#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "base/stream.h"

namespace plumo::media {

// Bytes on their way to a stream, gathered into large writes.
class BufferedSink {
 public:
  BufferedSink(Stream& stream, size_t capacity);

  void Write(std::span<const uint8_t> bytes) {
    // Inline: the MP4's index is written four bytes at a time.
    if (bytes.size() < buffer_.size() - filled_) {
      std::memcpy(buffer_.data() + filled_, bytes.data(), bytes.size());
      filled_ += bytes.size();
      return;
    }
    WriteSlow(bytes);
  }
  void Flush();

 private:
  void WriteSlow(std::span<const uint8_t> bytes);

  Stream& stream_;
  std::vector<uint8_t> buffer_;
  size_t filled_ = 0;
};

}  // namespace plumo::media
