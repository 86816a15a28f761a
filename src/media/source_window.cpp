#include "media/source_window.h"

#include <algorithm>
#include <cstring>

namespace plumo::media {

SourceWindow::SourceWindow(Stream& stream, size_t capacity) : stream_(stream) {
  size_ = std::max<int64_t>(0, stream_.Seek(0, SeekOrigin::End));
  // A window larger than the source would only be memory to clear.
  buffer_.resize(
      static_cast<size_t>(std::clamp<int64_t>(size_, 64, static_cast<int64_t>(capacity))));
}

std::span<const uint8_t> SourceWindow::ViewSlow(int64_t offset, size_t count) {
  if (offset < 0 || offset >= size_) return {};
  count = static_cast<size_t>(std::min<int64_t>(std::min(count, buffer_.size()), size_ - offset));
  if (offset < start_ ||
      offset + static_cast<int64_t>(count) > start_ + static_cast<int64_t>(filled_))
    Fill(offset, count);
  const size_t at = static_cast<size_t>(offset - start_);
  return std::span<const uint8_t>(buffer_).subspan(at, std::min(count, filled_ - at));
}

void SourceWindow::Fill(int64_t offset, size_t count) {
  const int64_t end = start_ + static_cast<int64_t>(filled_);
  if (offset >= start_ && offset < end) {
    // What is already here and still wanted moves to the front instead of being read again.
    filled_ = static_cast<size_t>(end - offset);
    std::memmove(buffer_.data(), buffer_.data() + (offset - start_), filled_);
  } else {
    filled_ = 0;
  }
  start_ = offset;
  while (filled_ < count) {
    const size_t n = ReadAt(start_ + static_cast<int64_t>(filled_), buffer_.data() + filled_,
                            buffer_.size() - filled_);
    if (n == 0) break;
    filled_ += n;
  }
}

size_t SourceWindow::ReadAt(int64_t offset, uint8_t* out, size_t count) {
  if (offset != stream_position_) stream_position_ = stream_.Seek(offset, SeekOrigin::Begin);
  if (stream_position_ != offset) return 0;
  const size_t n = stream_.Read(out, count);
  stream_position_ += static_cast<int64_t>(n);
  return n;
}

}  // namespace plumo::media
