#pragma once

#include <windows.h>

namespace plumo::test {

// Handles the thread's pending messages, then goes on doing so for `milliseconds`, so timers
// and posted messages of the window under test take effect.
inline void Pump(DWORD milliseconds = 0) {
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (milliseconds) Sleep(5);
  } while (GetTickCount() - start < milliseconds);
}

}  // namespace plumo::test
