#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace plumo::browser {

// A refused OLE request. The text is the system's wording of the result code, or
// "OLE error XXXXXXXX" when the system has none, so the user's error box says what failed.
class EOleError : public std::runtime_error {
 public:
  explicit EOleError(HRESULT result);
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

// Throws EOleError for a failed result; passes successes, S_FALSE included.
inline void OleCheck(HRESULT result) {
  if (FAILED(result)) throw EOleError(result);
}

}  // namespace plumo::browser
