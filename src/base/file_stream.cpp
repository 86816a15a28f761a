#include "base/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "base/errors.h"
#include "base/file_bytes.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace plumo {

namespace {

#ifdef _WIN32
// The C runtime's calls take 64-bit positions only under these names; a plain lseek would stop
// the 32-bit program at 2 GB.
int OpenFile(const std::filesystem::path& path, int flags) {
  return _wopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
int64_t SeekFile(int fd, int64_t offset) {
  return _lseeki64(fd, offset, SEEK_SET);
}
int64_t TellFile(int fd) {
  return _lseeki64(fd, 0, SEEK_CUR);
}
int64_t FileLength(int fd) {
  return _filelengthi64(fd);
}
// One call moves at most what an int can count.
constexpr size_t kMostPerCall = INT_MAX / 2 + 1;
int ReadFile(int fd, void* buffer, size_t count) {
  return _read(fd, buffer, static_cast<unsigned>(count));
}
int WriteFile(int fd, const void* buffer, size_t count) {
  return _write(fd, buffer, static_cast<unsigned>(count));
}
void CloseFile(int fd) {
  _close(fd);
}
#else
static_assert(sizeof(off_t) >= 8, "file positions must be 64-bit");
int OpenFile(const std::filesystem::path& path, int flags) {
  return open(path.c_str(), flags | O_CLOEXEC, 0666);
}
int64_t SeekFile(int fd, int64_t offset) {
  return lseek(fd, static_cast<off_t>(offset), SEEK_SET);
}
int64_t TellFile(int fd) {
  return lseek(fd, 0, SEEK_CUR);
}
int64_t FileLength(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 ? static_cast<int64_t>(status.st_size) : -1;
}
constexpr size_t kMostPerCall = size_t{1} << 30;
ssize_t ReadFile(int fd, void* buffer, size_t count) {
  return read(fd, buffer, count);
}
ssize_t WriteFile(int fd, const void* buffer, size_t count) {
  return write(fd, buffer, count);
}
void CloseFile(int fd) {
  close(fd);
}
#endif

}  // namespace

FileStream::FileStream(const std::filesystem::path& path, bool create)
    : fd_(OpenFile(path, create ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY)) {
  if (fd_ >= 0) return;
  const std::string reason = std::strerror(errno);
  if (create) throw EFCreateError(PathText(path), reason);
  throw EFOpenError(PathText(path), reason);
}

std::unique_ptr<FileStream> FileStream::OpenRead(const std::filesystem::path& path) {
  return std::unique_ptr<FileStream>(new FileStream(path, false));
}

std::unique_ptr<FileStream> FileStream::Create(const std::filesystem::path& path) {
  return std::unique_ptr<FileStream>(new FileStream(path, true));
}

FileStream::~FileStream() {
  CloseFile(fd_);
}

size_t FileStream::Read(void* buffer, size_t count) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    const auto n = ReadFile(fd_, bytes + done, std::min(count - done, kMostPerCall));
    if (n < 0 && errno == EINTR) continue;
    // A failing disk is not the end of the file: a reader that took it for one would carry
    // over half a video and call it whole.
    if (n < 0) throw EReadError();
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

size_t FileStream::Write(const void* buffer, size_t count) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    const auto n = WriteFile(fd_, bytes + done, std::min(count - done, kMostPerCall));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
  // Readers that skip about seek often from the start: that needs no question to the system.
  if (origin == SeekOrigin::Begin && offset >= 0) {
    const int64_t landed = SeekFile(fd_, offset);
    return landed < 0 ? TellFile(fd_) : landed;
  }
  const int64_t position = TellFile(fd_);
  if (origin == SeekOrigin::Current && offset == 0) return position;
  const int64_t size = origin == SeekOrigin::End ? Size() : 0;
  // Before the start clamps to it, as a memory stream does; past the end is allowed.
  const int64_t target = std::max<int64_t>(0, SeekTarget(offset, origin, position, size));
  const int64_t landed = SeekFile(fd_, target);
  return landed < 0 ? position : landed;
}

int64_t FileStream::Size() {
  return FileLength(fd_);
}

}  // namespace plumo
