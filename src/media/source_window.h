#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/stream.h"

namespace plumo::media {

// A window of a source stream held in memory, moved along as the source is read, so a reader
// can look at a tag's head and the next tag's without a read call for each, and memory stays
// the window's size whatever the size of the source.
class SourceWindow {
 public:
  static constexpr size_t kDefaultCapacity = size_t{1} << 20;

  explicit SourceWindow(Stream& stream, size_t capacity = kDefaultCapacity);

  int64_t size() const { return size_; }
  size_t capacity() const { return buffer_.size(); }

  // Up to `count` bytes from `offset` (count at most the capacity): fewer only where the source
  // ends. The bytes stay valid until the next call.
  std::span<const uint8_t> View(int64_t offset, size_t count);
  // Exactly `count` bytes from `offset` into `out`; EReadError when the source ends first.
  // Long stretches go straight from the stream into `out`.
  void Copy(int64_t offset, size_t count, uint8_t* out);

 private:
  void Fill(int64_t offset, size_t count);
  size_t ReadAt(int64_t offset, uint8_t* out, size_t count);

  Stream& stream_;
  std::vector<uint8_t> buffer_;
  int64_t size_ = 0;
  int64_t start_ = 0;  // where in the source buffer_[0] lies
  size_t filled_ = 0;
  int64_t stream_position_ = -1;
};

}  // namespace plumo::media
