#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "base/stream.h"

namespace plumo {

// A file as a Stream, with 64-bit positions on every target, so files past 2 GB read and
// write on the 32-bit program too.
class FileStream : public Stream {
 public:
  // EFOpenError when the file cannot be opened for reading.
  static std::unique_ptr<FileStream> OpenRead(const std::filesystem::path& path);
  // Creates or truncates the file; EFCreateError when it cannot.
  static std::unique_ptr<FileStream> Create(const std::filesystem::path& path);

  ~FileStream() override;

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size();

 private:
  // Opens the file, or throws: a stream exists only with its file open.
  FileStream(const std::filesystem::path& path, bool create);
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  int fd_;  // the C runtime's descriptor, closed with the stream
};

}  // namespace plumo
