/*
 * Drives each TTimer through a hidden message-only window whose class is registered once per
 * process. The window's user data points back at the timer, and the platform timer is restarted on
 * every change. Exceptions from OnTimer go to the application's handler instead of out through the
 * window procedure.
 */
#include "ui/timer.h"

#include "ui/application.h"

namespace plumo::ui {

namespace {

constexpr wchar_t kTimerClass[] = L"TTimerWindow";
constexpr UINT_PTR kTimerId = 1;

}  // namespace

TTimer::TTimer() {
  static const bool registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = TimerWndProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = kTimerClass;
    return RegisterClassExW(&window_class) != 0;
  }();
  (void)registered;
  window_ = WindowHandle(CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         GetModuleHandleW(nullptr), nullptr));
  SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  Update();
}

TTimer::~TTimer() {
  KillTimer(window_.get(), kTimerId);
  // Clearing the back pointer first means a tick handled before the window goes finds no timer.
  SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

void TTimer::SetInterval(unsigned interval) {
  interval_ = interval;
  Update();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}

void TTimer::Update() {
  // Killing first means a change of interval restarts the count; an interval of 0 leaves the timer
  // stopped.
  KillTimer(window_.get(), kTimerId);
  if (enabled_ && interval_ > 0) SetTimer(window_.get(), kTimerId, interval_, nullptr);
}

LRESULT CALLBACK TTimer::TimerWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_TIMER && wparam == kTimerId) {
    auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (timer && timer->OnTimer) {
      try {
        timer->OnTimer();
      } catch (...) {
        Application().HandleException();
      }
    }
    return 0;
  }
  return DefWindowProcW(window, msg, wparam, lparam);
}

}  // namespace plumo::ui
