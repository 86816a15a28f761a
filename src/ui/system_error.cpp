/*
 * Asks FormatMessageW for the system's text for a code into a buffer it allocates, frees that
 * buffer with LocalFree, and trims trailing CR, LF and spaces.
 */
#include "ui/system_error.h"

#include "ui/wide.h"

namespace plumo::ui {

std::string SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text ? text : L"", length);
  if (text) LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
    wide.pop_back();
  return Narrow(wide);
}

}  // namespace plumo::ui
