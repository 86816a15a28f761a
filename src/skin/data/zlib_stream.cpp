#include "skin/data/zlib_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace plumo {

namespace {

int ZlibLevel(TCompressionLevel level) {
  switch (level) {
    case TCompressionLevel::clNone:
      return Z_NO_COMPRESSION;
    case TCompressionLevel::clFastest:
      return Z_BEST_SPEED;
    case TCompressionLevel::clDefault:
      return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::clMax:
      return Z_BEST_COMPRESSION;
  }
  throw ECompressionError();
}

// zlib takes 32-bit counts; larger writes are fed in slices of this size.
constexpr size_t kMaxZlibSlice = 1u << 30;

// Where an unpacked size is not known, the buffer starts at a few times the compressed size
// (skins shrink to a tenth or less) and doubles from there.
constexpr uint64_t kFirstGuessFactor = 4;
constexpr uint64_t kSmallestGuess = 64 * 1024;

// Ends a zlib inflate state however its owner's scope is left.
struct InflateState {
  z_stream z{};
  InflateState() {
    const int result = inflateInit(&z);
    if (result == Z_MEM_ERROR) throw std::bad_alloc();
    if (result != Z_OK) throw EDecompressionError();
  }
  ~InflateState() { inflateEnd(&z); }
  InflateState(const InflateState&) = delete;
  InflateState& operator=(const InflateState&) = delete;
};

}  // namespace

TCustomZlibStream::TCustomZlibStream(Stream& underlying)
    : strm_(underlying), strm_pos_(underlying.Position()) {}

void TCustomZlibStream::RestoreUnderlyingPosition() {
  if (strm_.Position() != strm_pos_) strm_.SetPosition(strm_pos_);
}

void TCustomZlibStream::AfterExchange() {
  strm_pos_ = strm_.Position();
  if (on_progress_) on_progress_();
}

// --- compression ---------------------------------------------------------------------------

TCompressionStream::TCompressionStream(TCompressionLevel level, Stream& target)
    : TCustomZlibStream(target) {
  const int result = deflateInit(&zrec_, ZlibLevel(level));
  if (result == Z_MEM_ERROR) throw std::bad_alloc();
  if (result != Z_OK) throw ECompressionError();
  zrec_.next_out = buffer_.data();
  zrec_.avail_out = kBufferSize;
}

TCompressionStream::~TCompressionStream() {
  try {
    Finish();
  } catch (...) {
    // A destructor must not throw; callers who care about a whole stream call Finish.
  }
  deflateEnd(&zrec_);
}

void TCompressionStream::FlushBuffer(size_t count) {
  RestoreUnderlyingPosition();
  strm_.WriteBuffer(buffer_.data(), count);
  AfterExchange();
  zrec_.next_out = buffer_.data();
  zrec_.avail_out = kBufferSize;
}

void TCompressionStream::Deflate(int flush) {
  const int result = deflate(&zrec_, flush);
  if (result < 0 && result != Z_BUF_ERROR) throw ECompressionError();
}

size_t TCompressionStream::Write(const void* buffer, size_t count) {
  if (finished_) throw ECompressionError(kInvalidStreamOperation);
  auto* input = static_cast<const Bytef*>(buffer);
  size_t left = count;
  while (left > 0) {
    const size_t slice = std::min(left, kMaxZlibSlice);
    zrec_.next_in = const_cast<Bytef*>(input);
    zrec_.avail_in = static_cast<uInt>(slice);
    while (zrec_.avail_in > 0) {
      Deflate(Z_NO_FLUSH);
      if (zrec_.avail_out == 0) FlushBuffer(kBufferSize);
    }
    input += slice;
    left -= slice;
  }
  total_in_ += count;
  return count;
}

void TCompressionStream::Finish() {
  if (finished_) return;
  // Marked first: if the target refuses a write, a second attempt from the destructor would
  // only repeat the failure.
  finished_ = true;
  zrec_.next_in = nullptr;
  zrec_.avail_in = 0;
  for (;;) {
    const int result = deflate(&zrec_, Z_FINISH);
    if (result == Z_STREAM_END) break;
    // With output room left, no progress means zlib is stuck; asking again would spin.
    if (result < 0 && (result != Z_BUF_ERROR || zrec_.avail_out != 0)) throw ECompressionError();
    if (zrec_.avail_out == 0) FlushBuffer(kBufferSize);
  }
  const size_t pending = kBufferSize - zrec_.avail_out;
  if (pending > 0) FlushBuffer(pending);
}

int64_t TCompressionStream::Seek(int64_t offset, SeekOrigin origin) {
  if (offset == 0 && origin == SeekOrigin::Current) return static_cast<int64_t>(total_in_);
  throw ECompressionError(kInvalidStreamOperation);
}

size_t TCompressionStream::Read(void*, size_t) {
  throw ECompressionError(kInvalidStreamOperation);
}

// --- decompression -------------------------------------------------------------------------

ByteBuffer InflateWhole(std::span<const uint8_t> compressed, uint64_t expected_size,
                        uint64_t limit) {
  // One byte of room past the limit tells output of exactly `limit` bytes from more.
  const uint64_t most =
      std::min<uint64_t>(limit == TDecompressionStream::kUnlimited ? limit : limit + 1,
                         std::numeric_limits<size_t>::max());
  uint64_t first = expected_size;
  if (first == 0 || first > limit) {
    first = std::max<uint64_t>(compressed.size() * kFirstGuessFactor, kSmallestGuess);
  }
  ByteBuffer out;
  out.resize(static_cast<size_t>(std::min(first, most)));

  InflateState state;
  z_stream& z = state.z;
  size_t fed = 0;
  size_t produced = 0;
  for (;;) {
    if (z.avail_in == 0 && fed < compressed.size()) {
      const size_t slice = std::min(compressed.size() - fed, kMaxZlibSlice);
      z.next_in = const_cast<Bytef*>(compressed.data() + fed);
      z.avail_in = static_cast<uInt>(slice);
      fed += slice;
    }
    if (produced == out.size()) {
      if (out.size() >= most) throw EDecompressionError();
      // Grown by hand: a byte vector with its own allocator would move the bytes one by one.
      ByteBuffer larger;
      larger.resize(static_cast<size_t>(std::min<uint64_t>(uint64_t{out.size()} * 2, most)));
      std::memcpy(larger.data(), out.data(), produced);
      out.swap(larger);
    }
    const size_t room = std::min(out.size() - produced, kMaxZlibSlice);
    z.next_out = out.data() + produced;
    z.avail_out = static_cast<uInt>(room);
    // Finishing in one call spares zlib from keeping a copy of its history window.
    const int result = inflate(&z, Z_FINISH);
    produced += room - z.avail_out;
    if (produced > limit) throw EDecompressionError();
    if (result == Z_STREAM_END) break;
    // Anything but "give me room or input" is corrupt data; a dictionary is never supplied.
    if (result != Z_BUF_ERROR && result != Z_OK) throw EDecompressionError();
    // Room left and every byte given, yet no end: the data stops inside its zlib stream.
    // (Room and input both left without an end would mean zlib is stuck: asking again spins.)
    if (z.avail_out != 0 && (z.avail_in != 0 || fed == compressed.size())) {
      throw EDecompressionError();
    }
  }
  // A stated size far above the truth would otherwise hold its memory for the skin's life.
  if (produced < out.size() / 2) return ByteBuffer(out.begin(), out.begin() + produced);
  out.resize(produced);
  return out;
}

TDecompressionStream::TDecompressionStream(Stream& source, uint64_t output_limit)
    : TCustomZlibStream(source), start_pos_(strm_pos_), output_limit_(output_limit) {
  zrec_.next_in = buffer_.data();
  zrec_.avail_in = 0;
  const int result = inflateInit(&zrec_);
  if (result == Z_MEM_ERROR) throw std::bad_alloc();
  if (result != Z_OK) throw EDecompressionError();
}

TDecompressionStream::~TDecompressionStream() {
  inflateEnd(&zrec_);
}

size_t TDecompressionStream::Read(void* buffer, size_t count) {
  auto* output = static_cast<Bytef*>(buffer);
  size_t delivered = 0;
  RestoreUnderlyingPosition();
  while (delivered < count && !at_end_) {
    bool source_dry = false;
    if (zrec_.avail_in == 0) {
      const size_t got = strm_.Read(buffer_.data(), kBufferSize);
      zrec_.next_in = buffer_.data();
      zrec_.avail_in = static_cast<uInt>(got);
      source_dry = got == 0;
      if (!source_dry) AfterExchange();
    }
    // Even with the source dry, zlib may still hold output from input it already took;
    // inflating once more hands it over, so what a reader gets does not depend on its
    // buffer size.
    const size_t room = std::min(count - delivered, kMaxZlibSlice);
    zrec_.next_out = output + delivered;
    zrec_.avail_out = static_cast<uInt>(room);
    const int result = inflate(&zrec_, Z_NO_FLUSH);
    const size_t produced = room - zrec_.avail_out;
    delivered += produced;
    out_pos_ += produced;
    // A preset dictionary is never supplied: without this the loop would ask zlib forever.
    if ((result < 0 && result != Z_BUF_ERROR) || result == Z_NEED_DICT) {
      throw EDecompressionError();
    }
    if (out_pos_ > output_limit_) throw EDecompressionError();
    if (result == Z_STREAM_END) at_end_ = true;
    // Nothing came out and nothing more can go in.
    if (produced == 0 && (source_dry || result == Z_BUF_ERROR)) break;
  }
  return delivered;
}

size_t TDecompressionStream::Write(const void*, size_t) {
  throw EDecompressionError(kInvalidStreamOperation);
}

void TDecompressionStream::Restart() {
  if (inflateReset(&zrec_) != Z_OK) throw EDecompressionError();
  zrec_.next_in = buffer_.data();
  zrec_.avail_in = 0;
  strm_pos_ = start_pos_;
  out_pos_ = 0;
  at_end_ = false;
}

void TDecompressionStream::Skip(uint64_t count) {
  std::array<Bytef, kBufferSize> scratch;
  while (count > 0) {
    const size_t step = static_cast<size_t>(std::min<uint64_t>(count, scratch.size()));
    const size_t got = Read(scratch.data(), step);
    if (got == 0) return;
    count -= got;
  }
}

int64_t TDecompressionStream::Seek(int64_t offset, SeekOrigin origin) {
  if (offset == 0 && origin == SeekOrigin::Begin) {
    Restart();
  } else if (offset >= 0 && origin == SeekOrigin::Current) {
    Skip(static_cast<uint64_t>(offset));
  } else if (origin == SeekOrigin::Begin && offset > 0 &&
             static_cast<uint64_t>(offset) > out_pos_) {
    Skip(static_cast<uint64_t>(offset) - out_pos_);
  } else {
    throw EDecompressionError(kInvalidStreamOperation);
  }
  return static_cast<int64_t>(out_pos_);
}

}  // namespace plumo
