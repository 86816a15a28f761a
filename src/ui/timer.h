#pragma once

#include <windows.h>

#include "ui/controls.h"
#include "ui/handles.h"

namespace plumo::ui {

// Raises OnTimer every Interval milliseconds while enabled. The ticks arrive as messages of
// the thread's loop, so a handler never interrupts another one.
class TTimer {
 public:
  TTimer();
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  TNotifyEvent OnTimer;

 private:
  static LRESULT CALLBACK TimerWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  void Update();

  WindowHandle window_;
  unsigned interval_ = 1000;
  bool enabled_ = true;
};

}  // namespace plumo::ui
