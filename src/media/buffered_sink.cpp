/*
 * Gathers writes into one buffer of at least one byte and hands them to the stream in flushes.
 */
#include "media/buffered_sink.h"

#include <algorithm>

namespace plumo::media {

BufferedSink::BufferedSink(Stream& stream, size_t capacity)
    : stream_(stream), buffer_(std::max<size_t>(capacity, 1)) {}

void BufferedSink::WriteSlow(std::span<const uint8_t> bytes) {
  Flush();
  // A write at least as large as the whole buffer goes straight to the stream after the flush.
  if (bytes.size() >= buffer_.size()) {
    stream_.WriteBuffer(bytes.data(), bytes.size());
    return;
  }
  std::memcpy(buffer_.data(), bytes.data(), bytes.size());
  filled_ = bytes.size();
}

void BufferedSink::Flush() {
  stream_.WriteBuffer(buffer_.data(), filled_);
  filled_ = 0;
}

}  // namespace plumo::media
