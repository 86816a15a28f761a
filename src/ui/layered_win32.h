#pragma once

#include <windows.h>

namespace plumo::ui {

// Translucent windows are used only where the platform reports version 5.0 to 5.2; elsewhere
// the alpha settings of frames and menus have no effect.
bool LayeredWindowsAvailable();

// The platform's own report of its version, manifest or not: major and minor number.
struct PlatformVersion {
  DWORD major = 0;
  DWORD minor = 0;
};
PlatformVersion ReportedPlatformVersion();

// Sets a layered window's opacity (0 to 255) through the platform's call for it, looked up by
// name each time; nothing happens where the call is missing.
void SetWindowAlphaValue(HWND window, BYTE alpha);

}  // namespace plumo::ui
