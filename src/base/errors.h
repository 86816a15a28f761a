#pragma once

#include <stdexcept>
#include <string>

namespace plumo {

// Errors that reach the user carry the message text the user sees, word for word.

struct EStreamError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A read that could not deliver the bytes asked for.
struct EReadError : EStreamError {
  EReadError() : EStreamError("Stream read error") {}
};

struct EWriteError : EStreamError {
  EWriteError() : EStreamError("Stream write error") {}
};

// A file that could not be opened for reading; `reason` is the system's own explanation.
struct EFOpenError : EStreamError {
  EFOpenError(const std::string& file_name, const std::string& reason)
      : EStreamError("Cannot open file \"" + file_name + "\". " + reason) {}
};

// A file that could not be created or overwritten.
struct EFCreateError : EStreamError {
  EFCreateError(const std::string& file_name, const std::string& reason)
      : EStreamError("Cannot create file \"" + file_name + "\". " + reason) {}
};

// A picture record that is not a bitmap this program can read.
struct EInvalidGraphic : std::runtime_error {
  EInvalidGraphic() : std::runtime_error("Bitmap image is not valid") {}
};

// A text that should have been a number.
struct EConvertError : std::runtime_error {
  explicit EConvertError(const std::string& text)
      : std::runtime_error("'" + text + "' is not a valid integer value") {}
};

}  // namespace plumo
