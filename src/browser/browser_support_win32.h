#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace plumo::browser {

// Posted to a browser view to make it take the keyboard focus back into its page.
inline constexpr UINT kBrowserFocusRequest = 0x444;

// Lets the mouse wheel act on the browser view under the cursor: the first notch over a view
// that does not hold the focus moves the focus into it and is consumed.
class TMouseWheelFix {
 public:
  bool active() const { return active_; }
  // Switching on installs the thread's mouse hook; a hook that cannot be installed leaves
  // the fix off.
  void SetActive(bool active);

  // Leaves the wheel alone over views of forms other than the active one.
  bool active_form_only = false;
  // Asked first with the window under the cursor; returning true leaves the message alone.
  std::function<bool(HWND under_cursor)> on_wheel;

 private:
  bool active_ = false;
};

// Gives the keyboard focus back to a browser view when the application is activated again and
// the view is the active form's active control. It watches the application's own window, so
// it works for forms of the class library only.
class TFocusControl {
 public:
  bool active() const { return active_; }
  void SetActive(bool active);

 private:
  bool active_ = false;
};

// The process-wide support every browser view needs: OLE on the user-interface thread, the
// floating-point control word of the process, and the focus and wheel fixes. Create one at
// program entry before any window; the first live instance initialises, the last one to go
// finalises, so nested instances are harmless.
class BrowserSupport {
 public:
  BrowserSupport();
  ~BrowserSupport();
  BrowserSupport(const BrowserSupport&) = delete;
  BrowserSupport& operator=(const BrowserSupport&) = delete;

  TMouseWheelFix& mouse_wheel_fix();
  TFocusControl& focus_control();

  // True only when this support's OleInitialize returned S_OK; OLE is then uninitialised at
  // the end, and otherwise left to whoever initialised it first.
  static bool OleInitialized();
  static bool IsActive();

  // The control word saved at initialisation. Hosted controls are known to change it; views
  // put it back after creating theirs.
  static std::uint16_t SavedFpuControlWord();
  static void RestoreFpuControlWord();
};

std::uint16_t CurrentFpuControlWord();
void SetFpuControlWord(std::uint16_t control_word);

// The wheel fix's decision: the window that should get the focus instead of the wheel
// message reaching it, or null when the message goes on unchanged.
HWND WheelFocusTarget(HWND under_cursor, HWND focused);

// Whether the thread hooks are in place (for diagnostics and tests).
bool MouseHookInstalled();
bool FocusRestorerInstalled();

}  // namespace plumo::browser
