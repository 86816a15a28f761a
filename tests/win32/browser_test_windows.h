/*
 * Gives the browser tests real Win32 windows and a way to let their messages run. TestForm and
 * TestDialog each pass `this` through window creation and keep it in the window's user data, so
 * their static procedures can reach the object. Each destructor destroys the window only if it
 * still exists. PumpUntil and PumpFor dispatch only the calling thread's queue, so the windows
 * must be made and pumped on one thread.
 */
#pragma once

// Windows for the browser tests: a stand-in main window, real dialogs, and message pumping.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace plumo::browser::test {

// Runs the thread's pending messages until `done` holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, unsigned timeout_ms = 2000) {
  // Unsigned subtraction of tick counts keeps the elapsed time right even when the counter wraps.
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // The condition is tested after each drain, so a call whose condition already holds still
    // dispatches the pending messages once before it returns true.
    if (done()) return true;
    if (GetTickCount() - start > timeout_ms) return false;
    // With the default 2000 ms and 5 ms sleeps, the queue is drained roughly 400 times before the
    // call gives up.
    Sleep(5);
  }
}

// The condition never holds, so this always runs for the whole span and drops the false result.
inline void PumpFor(unsigned ms) {
  PumpUntil([] { return false; }, ms);
}

// A visible top-level window standing in for the main window; it remembers every message
// its own procedure received.
class TestForm {
 public:
  TestForm() {
    // The class is registered once per process, on the first construction; later forms reuse the
    // stored atom.
    static const ATOM atom = [] {
      WNDCLASSW window_class{};
      window_class.lpfnWndProc = Proc;
      window_class.hInstance = GetModuleHandleW(nullptr);
      window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      window_class.lpszClassName = L"PlumoTestForm";
      return RegisterClassW(&window_class);
    }();
    // `this` travels as the creation parameter and is stored on WM_NCCREATE in Proc.
    hwnd_ = CreateWindowExW(0, MAKEINTATOM(atom), L"Plumo test form",
                            WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN, 50, 50, 640, 480, nullptr,
                            nullptr, GetModuleHandleW(nullptr), this);
    ShowWindow(hwnd_, SW_SHOW);
    Activate();
  }
  // A test may already have destroyed the window, so that is checked first.
  ~TestForm() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  // Copying is removed because the window holds this object's address.
  TestForm(const TestForm&) = delete;
  TestForm& operator=(const TestForm&) = delete;

  HWND hwnd() const { return hwnd_; }
  void Activate() const {
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
  }
  bool Received(UINT message) const {
    return std::find(received_.begin(), received_.end(), message) != received_.end();
  }

 private:
  // Messages that arrive before WM_NCCREATE find no stored pointer and go unrecorded; from
  // WM_NCCREATE on, each message is appended to received_.
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    if (auto* form = reinterpret_cast<TestForm*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      form->received_.push_back(message);
      // Clearing the pointer at the last message keeps any later call from reaching a destroyed
      // form.
      if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  HWND hwnd_ = nullptr;
  std::vector<UINT> received_;
};

// A real standard dialog ("#32770") with the given caption and extended style, created
// hidden and owned by `owner`; Show() activates it. It closes itself on WM_CLOSE and counts
// the clicks it receives.
class TestDialog {
 public:
  TestDialog(HWND owner, const std::wstring& caption, DWORD ex_style = 0) {
    // The header takes sizeof(DLGTEMPLATE)/2 zeroed words, so the dialog has no controls and sits
    // at 0,0. The menu, class and caption arrays follow as words, and without DS_SETFONT no font
    // data is needed.
    std::vector<WORD> layout(sizeof(DLGTEMPLATE) / sizeof(WORD));
    auto* header = reinterpret_cast<DLGTEMPLATE*>(layout.data());
    header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    header->dwExtendedStyle = ex_style;
    header->cx = 160;
    header->cy = 60;
    layout.push_back(0);  // no menu
    layout.push_back(0);  // the standard dialog class
    for (wchar_t c : caption)
      layout.push_back(c);
    layout.push_back(0);
    // The style lacks WS_VISIBLE, so the modeless dialog starts hidden; `this` reaches
    // WM_INITDIALOG as its parameter.
    hwnd_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                       reinterpret_cast<DLGTEMPLATE*>(layout.data()), owner, Proc,
                                       reinterpret_cast<LPARAM>(this));
  }
  ~TestDialog() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  TestDialog(const TestDialog&) = delete;
  TestDialog& operator=(const TestDialog&) = delete;

  HWND hwnd() const { return hwnd_; }
  void Show() const { ShowWindow(hwnd_, SW_SHOW); }
  bool alive() const { return IsWindow(hwnd_) != FALSE; }
  int clicks() const { return clicks_; }
  // A caption longer than 255 characters comes back cut to that length.
  std::wstring caption() const {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd_, text, 256);
    return text;
  }

 private:
  static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Messages before WM_INITDIALOG see a null dialog pointer, hence the check before counting.
    if (message == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lparam);
    auto* dialog = reinterpret_cast<TestDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
      case WM_INITDIALOG:
        // FALSE tells the dialog manager not to set the default focus.
        return FALSE;
      case WM_LBUTTONUP:
        if (dialog) ++dialog->clicks_;
        return TRUE;
      // Closing and Cancel both destroy the window here, and returning TRUE keeps the default
      // handling out.
      case WM_CLOSE:
        DestroyWindow(window);
        return TRUE;
      case WM_COMMAND:
        if (LOWORD(wparam) == IDCANCEL) DestroyWindow(window);
        return TRUE;
    }
    // FALSE leaves every other message to the default dialog processing.
    return FALSE;
  }

  HWND hwnd_ = nullptr;
  int clicks_ = 0;
};

}  // namespace plumo::browser::test
