#include "browser/ole_error_win32.h"

#include <cstdio>

#include "ui/wide.h"

namespace plumo::browser {
namespace {

std::string DescribeResult(HRESULT result) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text ? text : L"", length);
  if (text) LocalFree(text);
  // System texts end in a line break and often a full stop the error box adds itself.
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L'.' ||
                           wide.back() == L' ')) {
    wide.pop_back();
  }
  if (!wide.empty()) return ui::Narrow(wide);
  char fallback[32];
  std::snprintf(fallback, sizeof fallback, "OLE error %.8lX", static_cast<unsigned long>(result));
  return fallback;
}

}  // namespace

EOleError::EOleError(HRESULT result)
    : std::runtime_error(DescribeResult(result)), result_(result) {}

}  // namespace plumo::browser
