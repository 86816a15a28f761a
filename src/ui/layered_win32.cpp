#include "ui/layered_win32.h"

namespace plumo::ui {

bool LayeredWindowsAvailable() {
  // GetVersion is deprecated but is exactly the platform's own report, manifest or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const DWORD version = GetVersion();
#pragma GCC diagnostic pop
  const DWORD major = LOBYTE(LOWORD(version));
  const DWORD minor = HIBYTE(LOWORD(version));
  return major == 5 && minor <= 2;
}

void SetWindowAlphaValue(HWND window, BYTE alpha) {
  using SetLayered = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
  const HMODULE user32 = GetModuleHandleW(L"USER32");
  if (user32 == nullptr) return;
  const auto set = reinterpret_cast<SetLayered>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
  if (set != nullptr) set(window, 0, alpha, 2);
}

}  // namespace plumo::ui
