#include "browser/browser_support_win32.h"

#include <optional>
#include <string_view>

#include "ui/application.h"
#include "ui/forms.h"
#include "ui/handles.h"

namespace plumo::browser {
namespace {

struct SupportState {
  int users = 0;
  std::uint16_t saved_control_word = 0;
  std::optional<ui::OleInitializer> ole;
  TMouseWheelFix mouse_wheel_fix;
  TFocusControl focus_control;
};

SupportState& State() {
  static SupportState state;
  return state;
}

// The hooks are per-thread singletons; their procedures find their state here.
struct MouseHook {
  HHOOK hook = nullptr;
  TMouseWheelFix* fix = nullptr;
};
MouseHook g_mouse_hook;

// The focus restorer watches the application's own window; this is its hook there, 0 when off.
int g_focus_restorer = 0;

bool ClassNameIs(HWND window, std::wstring_view name) {
  wchar_t buffer[64];
  const int length = GetClassNameW(window, buffer, 64);
  return length > 0 && std::wstring_view(buffer, static_cast<size_t>(length)) == name;
}

HWND EmbeddingAncestor(HWND window) {
  for (HWND ancestor = GetParent(window); ancestor; ancestor = GetParent(ancestor)) {
    if (ClassNameIs(ancestor, L"Shell Embedding")) return ancestor;
  }
  return nullptr;
}

// Runs for every message that reaches the application's own window, and lets it go on.
bool RestoreFocus(const ui::TMessage& message) {
  if (message.Msg != WM_WINDOWPOSCHANGING && message.Msg != ui::CM_ACTIVATE) return false;
  ui::TApplication& application = ui::Application();
  ui::TForm* form = application.ActiveForm();
  if (!form || application.Terminated()) return false;
  const HWND window = form->Handle();
  if (GetActiveWindow() != window) return false;
  if (!IsWindowVisible(window) || !IsWindowEnabled(window) || IsIconic(window)) return false;
  const HWND control = form->ActiveControl();
  if (!control) return false;
  if (!ClassNameIs(control, L"TBrowserView") && !ClassNameIs(control, L"TBrowserViewCore")) {
    return false;
  }
  // Posted: the activation under way would otherwise put the focus on the form itself.
  if (GetFocus() != control) {
    PostMessageW(control, kBrowserFocusRequest, reinterpret_cast<WPARAM>(control), 0);
  }
  return false;
}

bool SkipWheel(const TMouseWheelFix& fix, HWND under_cursor) {
  if (fix.on_wheel && fix.on_wheel(under_cursor)) return true;
  return fix.active_form_only && under_cursor &&
         GetAncestor(under_cursor, GA_ROOT) != GetActiveWindow();
}

LRESULT CALLBACK MouseWheelProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && wparam == WM_MOUSEWHEEL && g_mouse_hook.fix) {
    const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lparam);
    const HWND under_cursor = WindowFromPoint(mouse->pt);
    if (!SkipWheel(*g_mouse_hook.fix, under_cursor)) {
      if (const HWND target = WheelFocusTarget(under_cursor, GetFocus())) {
        SetFocus(target);
        return 1;
      }
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

void Initialise(SupportState& state) {
  state.saved_control_word = CurrentFpuControlWord();
  state.ole.emplace();
  state.focus_control.SetActive(true);
  state.mouse_wheel_fix.SetActive(true);
}

void Finalise(SupportState& state) {
  SetFpuControlWord(state.saved_control_word);
  state.ole.reset();
  state.mouse_wheel_fix.SetActive(false);
  state.focus_control.SetActive(false);
}

}  // namespace

void TMouseWheelFix::SetActive(bool active) {
  if (active && !g_mouse_hook.hook) {
    g_mouse_hook.hook = SetWindowsHookExW(WH_MOUSE, MouseWheelProc, nullptr, GetCurrentThreadId());
    if (g_mouse_hook.hook) g_mouse_hook.fix = this;
  } else if (!active && g_mouse_hook.fix == this) {
    UnhookWindowsHookEx(g_mouse_hook.hook);
    g_mouse_hook = {};
  }
  active_ = g_mouse_hook.fix == this;
}

void TFocusControl::SetActive(bool active) {
  if (active && !g_focus_restorer) {
    g_focus_restorer = ui::Application().HookMainWindow(RestoreFocus);
    active_ = true;
  } else if (!active && active_) {
    ui::Application().UnhookMainWindow(g_focus_restorer);
    g_focus_restorer = 0;
    active_ = false;
  }
}

BrowserSupport::BrowserSupport() {
  if (State().users++ == 0) Initialise(State());
}

BrowserSupport::~BrowserSupport() {
  if (--State().users == 0) Finalise(State());
}

TMouseWheelFix& BrowserSupport::mouse_wheel_fix() {
  return State().mouse_wheel_fix;
}
TFocusControl& BrowserSupport::focus_control() {
  return State().focus_control;
}

bool BrowserSupport::OleInitialized() {
  return State().ole && State().ole->initialized();
}
bool BrowserSupport::IsActive() {
  return State().users > 0;
}
std::uint16_t BrowserSupport::SavedFpuControlWord() {
  return State().saved_control_word;
}

void BrowserSupport::RestoreFpuControlWord() {
  // Without a saved word there is nothing sound to restore.
  if (IsActive()) SetFpuControlWord(State().saved_control_word);
}

std::uint16_t CurrentFpuControlWord() {
  std::uint16_t control_word = 0;
  asm volatile("fnstcw %0" : "=m"(control_word));
  return control_word;
}

void SetFpuControlWord(std::uint16_t control_word) {
  // Pending exception flags are cleared first, or unmasking one would trap at the next
  // floating-point instruction rather than where it happened.
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control_word));
}

HWND WheelFocusTarget(HWND under_cursor, HWND focused) {
  if (!under_cursor || !focused) return nullptr;
  const HWND embedding = EmbeddingAncestor(under_cursor);
  if (!embedding) return nullptr;
  if (EmbeddingAncestor(focused) != embedding) return under_cursor;
  // Inside the same view only the document view frame, which does not scroll, gives way.
  return ClassNameIs(focused, L"Shell DocObject View") ? under_cursor : nullptr;
}

bool MouseHookInstalled() {
  return g_mouse_hook.hook != nullptr;
}
bool FocusRestorerInstalled() {
  return g_focus_restorer != 0;
}

}  // namespace plumo::browser
