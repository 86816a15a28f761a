/*
 * Reads the platform's own version report to decide whether translucent windows are used. It sets
 * a window's opacity through a call that is looked up in USER32 at run time, so the program still
 * loads where that call does not exist.
 */
#include "ui/layered_win32.h"

namespace plumo::ui {

PlatformVersion ReportedPlatformVersion() {
  // GetVersion is deprecated but is exactly the platform's own report, manifest or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const DWORD version = GetVersion();
#pragma GCC diagnostic pop
  // The low word's low byte is the major number and its high byte the minor, so 5.1 comes back as
  // {5, 1}.
  return {LOBYTE(LOWORD(version)), HIBYTE(LOWORD(version))};
}

bool LayeredWindowsAvailable() {
  const PlatformVersion version = ReportedPlatformVersion();
  return version.major == 5 && version.minor <= 2;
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
