/*
 * Holds a stretch of a seekable stream in memory so readers can look at nearby bytes without a
 * read call each. View and Copy answer from the held stretch and call Fill to move it. Fill and
 * Copy's long reads go through ReadAt, which seeks only when the stream is not already at the
 * wanted offset. The size taken at construction bounds every request.
 */
#include "media/source_window.h"

#include <algorithm>
#include <cstring>

#include "base/errors.h"

namespace plumo::media {

SourceWindow::SourceWindow(Stream& stream, size_t capacity)
    : stream_(stream), buffer_(std::max<size_t>(capacity, 64)) {
  // The seek to the end leaves the stream there, while stream_position_ starts at -1, so the first
  // ReadAt always seeks.
  size_ = std::max<int64_t>(0, stream_.Seek(0, SeekOrigin::End));
}

std::span<const uint8_t> SourceWindow::View(int64_t offset, size_t count) {
  if (offset < 0 || offset >= size_) return {};
  count = static_cast<size_t>(std::min<int64_t>(std::min(count, buffer_.size()), size_ - offset));
  if (offset < start_ ||
      offset + static_cast<int64_t>(count) > start_ + static_cast<int64_t>(filled_))
    Fill(offset, count);
  const size_t at = static_cast<size_t>(offset - start_);
  return std::span<const uint8_t>(buffer_).subspan(at, std::min(count, filled_ - at));
}

void SourceWindow::Copy(int64_t offset, size_t count, uint8_t* out) {
  if (offset < 0 || count > static_cast<uint64_t>(size_) ||
      offset > size_ - static_cast<int64_t>(count)) {
    throw EReadError();
  }
  const int64_t end = start_ + static_cast<int64_t>(filled_);
  if (offset >= start_ && offset < end) {
    const size_t n = std::min(count, static_cast<size_t>(end - offset));
    std::memcpy(out, buffer_.data() + (offset - start_), n);
    offset += static_cast<int64_t>(n);
    out += n;
    count -= n;
  }
  if (count == 0) return;
  // Stretches of at least half the buffer skip it; with the default 1 MiB, 600 KiB goes straight
  // into out rather than through a refill.
  if (count >= buffer_.size() / 2) {
    if (ReadAt(offset, out, count) != count) throw EReadError();
    return;
  }
  const auto view = View(offset, count);
  if (view.size() != count) throw EReadError();
  std::memcpy(out, view.data(), count);
}

void SourceWindow::Fill(int64_t offset, size_t count) {
  const int64_t end = start_ + static_cast<int64_t>(filled_);
  if (offset >= start_ && offset < end) {
    // What is already here and still wanted moves to the front instead of being read again.
    const size_t keep = static_cast<size_t>(end - offset);
    std::memmove(buffer_.data(), buffer_.data() + (offset - start_), keep);
    filled_ = keep;
  } else {
    filled_ = 0;
  }
  start_ = offset;
  // Reads fill the whole free buffer, not just count, so later views a little further on are
  // already held. A zero read ends the loop, and View then returns fewer bytes.
  while (filled_ < count) {
    const size_t n = ReadAt(start_ + static_cast<int64_t>(filled_), buffer_.data() + filled_,
                            buffer_.size() - filled_);
    if (n == 0) break;
    filled_ += n;
  }
}

size_t SourceWindow::ReadAt(int64_t offset, uint8_t* out, size_t count) {
  if (offset != stream_position_) stream_position_ = stream_.Seek(offset, SeekOrigin::Begin);
  // A seek that lands elsewhere yields a zero read, which ends Fill's loop and makes Copy throw
  // EReadError.
  if (stream_position_ != offset) return 0;
  const size_t n = stream_.Read(out, count);
  stream_position_ += static_cast<int64_t>(n);
  return n;
}

}  // namespace plumo::media
