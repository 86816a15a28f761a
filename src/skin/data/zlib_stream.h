#pragma once

#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

#include "base/byte_buffer.h"
#include "base/stream.h"

namespace plumo {

struct EZlibError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// zlib refused the data while deflating, or a compression stream was misused.
struct ECompressionError : EZlibError {
  explicit ECompressionError(const std::string& message = "error") : EZlibError(message) {}
};

// Corrupt or oversized compressed data, or a decompression stream misused.
struct EDecompressionError : EZlibError {
  explicit EDecompressionError(const std::string& message = "compression error")
      : EZlibError(message) {}
};

inline constexpr const char* kInvalidStreamOperation = "Invalid stream operation";

// The shared part of both directions: one zlib state over an underlying stream that others
// may move in between. Each operation puts the underlying stream back where this object last
// left it, so a caller can read the header of a file, hand the stream over, and peek again.
class TCustomZlibStream : public Stream {
 public:
  static constexpr size_t kBufferSize = 4096;
  using ProgressCallback = std::function<void()>;

  TCustomZlibStream(const TCustomZlibStream&) = delete;
  TCustomZlibStream& operator=(const TCustomZlibStream&) = delete;

  // Called after every buffer exchanged with the underlying stream.
  void SetOnProgress(ProgressCallback callback) { on_progress_ = std::move(callback); }

 protected:
  explicit TCustomZlibStream(Stream& underlying);

  // Moves the underlying stream to where this object left it.
  void RestoreUnderlyingPosition();
  // Remembers where the last exchange left the underlying stream and reports progress.
  void AfterExchange();

  Stream& strm_;
  int64_t strm_pos_ = 0;
  z_stream zrec_{};
  std::array<Bytef, kBufferSize> buffer_{};

 private:
  ProgressCallback on_progress_;
};

// zlib's levels by the index a packer chooses: none, fastest, zlib's default, best.
enum class TCompressionLevel : uint8_t { clNone = 0, clFastest = 1, clDefault = 2, clMax = 3 };

// Deflates everything written to it into a target stream (zlib header included).
class TCompressionStream : public TCustomZlibStream {
 public:
  TCompressionStream(TCompressionLevel level, Stream& target);
  // Finishes the zlib stream when Finish was not called; errors are swallowed here, so a
  // caller that needs to know whether the output is whole calls Finish itself.
  ~TCompressionStream() override;

  // Completes the zlib stream and writes what remains buffered. Later calls do nothing.
  void Finish();

  size_t Write(const void* buffer, size_t count) override;
  // Only the position query (0 from the current position) is allowed: it answers the number
  // of bytes taken in so far.
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  size_t Read(void* buffer, size_t count) override;

  // What the stream has taken in and given out so far; zlib's own counters are 32-bit on
  // the target platform.
  uint64_t total_in() const { return total_in_; }

 private:
  void Deflate(int flush);
  void FlushBuffer(size_t count);

  bool finished_ = false;
  uint64_t total_in_ = 0;
};

// Inflates a zlib stream read from a source stream.
class TDecompressionStream : public TCustomZlibStream {
 public:
  static constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();

  // Output beyond `output_limit` bytes fails with EDecompressionError, so a hostile stream
  // cannot make its reader allocate without bound.
  explicit TDecompressionStream(Stream& source, uint64_t output_limit = kUnlimited);
  ~TDecompressionStream() override;

  // Delivers up to `count` bytes; fewer when the source runs dry or the zlib stream ends.
  // Bytes behind the end of the zlib stream are never delivered.
  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  // Seek(0, Begin) starts again from where the compressed data began; forward seeks read and
  // discard; everything else is refused. Returns the output position.
  int64_t Seek(int64_t offset, SeekOrigin origin) override;

  // True once the whole zlib stream has been inflated.
  bool at_end() const { return at_end_; }
  uint64_t output_position() const { return out_pos_; }

 private:
  void Restart();
  void Skip(uint64_t count);

  int64_t start_pos_ = 0;
  uint64_t output_limit_;
  uint64_t out_pos_ = 0;
  bool at_end_ = false;
};

// Inflates the zlib stream at the start of `compressed` in one go, straight from where the
// bytes lie into one buffer: no bounce buffer, no copy of the output into zlib's history. With
// `expected_size` (0: unknown) the buffer is sized once; without it, or when the data unpacks
// to more, it grows geometrically up to `limit`. Bytes behind the end of the zlib stream are
// ignored, as a decompression stream ignores them. Corrupt data, data that ends before its
// zlib stream does, or more than `limit` bytes of output throw EDecompressionError.
ByteBuffer InflateWhole(std::span<const uint8_t> compressed, uint64_t expected_size,
                        uint64_t limit);

}  // namespace plumo
