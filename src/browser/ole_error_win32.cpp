/*
 * Builds EOleError's text from the result code: the system's wording when it has one, else "OLE
 * error" and eight uppercase hex digits.
 */
#include "browser/ole_error_win32.h"

#include <cstdio>

#include "ui/system_error.h"

namespace plumo::browser {
namespace {

std::string DescribeResult(HRESULT result) {
  std::string text = ui::SystemErrorText(static_cast<DWORD>(result));
  if (!text.empty()) return text;
  char fallback[32];
  std::snprintf(fallback, sizeof fallback, "OLE error %.8lX", static_cast<unsigned long>(result));
  return fallback;
}

}  // namespace

EOleError::EOleError(HRESULT result)
    : std::runtime_error(DescribeResult(result)), result_(result) {}

}  // namespace plumo::browser
