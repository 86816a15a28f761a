#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace plumo {

enum class SeekOrigin { Begin, Current, End };

// A byte stream with a position, as the skin formats are read and written.
// Read and Write move what they can and say how much; ReadBuffer and WriteBuffer insist.
// Where a seek by `offset` from `origin` lands, before any clamping.
int64_t SeekTarget(int64_t offset, SeekOrigin origin, int64_t position, int64_t size);

class Stream {
 public:
  virtual ~Stream() = default;

  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t count) = 0;
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;

  int64_t Position() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(int64_t position) { Seek(position, SeekOrigin::Begin); }

  // Throws EReadError unless all `count` bytes arrive.
  void ReadBuffer(void* buffer, size_t count);
  // Throws EWriteError unless all `count` bytes are taken.
  void WriteBuffer(const void* buffer, size_t count);
};

// A growable stream in memory.
class MemoryStream : public Stream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;

  size_t Size() const { return bytes_.size(); }
  void Clear();
  std::span<const uint8_t> bytes() const { return bytes_; }
  std::vector<uint8_t> TakeBytes();

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

// A read-only stream over bytes someone else owns, so a package can be read where it lies
// without copying it into a MemoryStream first. Writes take nothing.
class SpanStream : public Stream {
 public:
  explicit SpanStream(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void*, size_t) override { return 0; }
  int64_t Seek(int64_t offset, SeekOrigin origin) override;

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace plumo
