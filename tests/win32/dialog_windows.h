#pragma once

// What the tests see of the standard dialogs and message boxes this thread shows.

#include <windows.h>

#include <string>
#include <string_view>

namespace plumo::test {

inline BOOL CALLBACK FindShownDialog(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The standard dialog or message box this thread shows, or null.
inline HWND ShownDialog() {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&dialog));
  return dialog;
}

inline BOOL CALLBACK FindStaticText(HWND child, LPARAM text) {
  wchar_t name[16] = {};
  wchar_t buffer[1024] = {};
  GetClassNameW(child, name, 16);
  if (_wcsicmp(name, L"Static") != 0 || GetWindowTextW(child, buffer, 1024) == 0) return TRUE;
  *reinterpret_cast<std::wstring*>(text) = buffer;
  return FALSE;
}

// The message of a message box: its first static text.
inline std::wstring MessageBoxText(HWND box) {
  std::wstring text;
  EnumChildWindows(box, FindStaticText, reinterpret_cast<LPARAM>(&text));
  return text;
}

}  // namespace plumo::test
