/*
 * Reads and writes whole files and converts between UTF-8 text and paths. Any failure becomes a
 * stream error that carries the file's UTF-8 name and the system's explanation.
 */
#include "base/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "base/errors.h"

namespace plumo {

namespace {

std::string SystemReason(int error) {
  // Turns an errno value into the C library's text for it.
  return std::generic_category().message(error);
}

}  // namespace

std::filesystem::path PathFromText(std::string_view text) {
  // A char8_t string makes the path read the bytes as UTF-8 rather than in the narrow code page.
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::error_code error;
  // A folder opens as a stream on some systems and then reads nothing; name it for what it is.
  if (std::filesystem::is_directory(path, error)) {
    throw EFOpenError(PathText(path), SystemReason(EISDIR));
  }
  // Cleared so that an older errno is not reported; when opening fails without setting errno,
  // ENOENT is assumed.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EFOpenError(PathText(path), SystemReason(errno != 0 ? errno : ENOENT));
  // The extra parentheses keep this line from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  // A stream that went bad while reading is reported as an open error with the EIO text.
  if (file.bad()) throw EFOpenError(PathText(path), SystemReason(EIO));
  return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw EFCreateError(PathText(path), SystemReason(errno != 0 ? errno : EACCES));
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so the check after it also catches bytes that failed to reach the
  // file.
  file.close();
  if (!file) throw EWriteError();
}

}  // namespace plumo
