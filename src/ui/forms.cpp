/*
 * Builds top-level windows from a TFormLayout: style bits come from the border style and icons,
 * the outer size from the client size, and the window is made and then registered with the
 * application until the destructor. Showing goes through SetVisible, which centres the form on its
 * first show and runs OnShow. Closing goes through Close, where OnClose picks the action. WndProc
 * turns WM_CLOSE into Close and, on activation, gives the focus back to the remembered control.
 */
#include "ui/forms.h"

#include "ui/application.h"

namespace plumo::ui {

namespace {

// bsNone returns before the icons are read, so a popup never gets caption buttons; a dialog frame
// gets the system menu but never the minimize or maximize box.
DWORD StyleFor(TBorderStyle border_style, unsigned border_icons) {
  DWORD style = WS_CLIPCHILDREN;
  switch (border_style) {
    case TBorderStyle::bsNone:
      return style | WS_POPUP;
    case TBorderStyle::bsSingle:
      style |= WS_CAPTION;
      break;
    case TBorderStyle::bsSizeable:
      style |= WS_CAPTION | WS_THICKFRAME;
      break;
    case TBorderStyle::bsDialog:
      style |= WS_CAPTION | DS_MODALFRAME;
      break;
  }
  if (border_icons & biSystemMenu) {
    style |= WS_SYSMENU;
    if (border_style != TBorderStyle::bsDialog) {
      if (border_icons & biMinimize) style |= WS_MINIMIZEBOX;
      if (border_icons & biMaximize) style |= WS_MAXIMIZEBOX;
    }
  }
  return style;
}

}  // namespace

TForm::TForm(const TFormLayout& layout)
    : TWinControl(nullptr),
      border_style_(layout.border_style),
      border_icons_(layout.border_icons),
      position_(layout.position) {
  // Qualified calls only store the values and skip the overrides, since no window exists yet; the
  // form stays hidden until shown.
  TControl::SetVisible(false);
  TControl::SetCaption(layout.caption);
  TControl::SetColor(layout.color);
  font_ = layout.font;

  CreateParams params;
  params.class_name = layout.class_name;
  params.style = StyleFor(layout.border_style, layout.border_icons);
  params.ex_style = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
  if (layout.border_style == TBorderStyle::bsDialog) params.ex_style |= WS_EX_DLGMODALFRAME;
  // The layout gives the client size, and AdjustWindowRectEx grows it by the frame this style and
  // extended style add.
  RECT outer{0, 0, layout.client_width, layout.client_height};
  AdjustWindowRectEx(&outer, params.style, FALSE, params.ex_style);
  SetBounds(layout.left, layout.top, outer.right - outer.left, outer.bottom - outer.top);
  // Made last, after bounds and style are settled, as CreateWnd requires.
  CreateWnd(params);
  Application().RegisterForm(this);
}

TForm::~TForm() {
  Application().UnregisterForm(this);
}

void TForm::DoCreate() {
  if (!OnCreate) return;
  try {
    OnCreate();
  } catch (...) {
    Application().HandleException();
  }
}

void TForm::SetVisible(bool visible) {
  // Without this guard OnShow would run again for a form that is already shown.
  if (Visible() == visible) return;
  if (!visible) {
    TControl::SetVisible(false);
    if (Handle()) ShowWindow(Handle(), SW_HIDE);
    return;
  }
  PlaceForFirstShow();
  TControl::SetVisible(true);
  if (OnShow) {
    try {
      OnShow();
    } catch (...) {
      Application().HandleException();
    }
  }
  // Visible is checked again because OnShow may have hidden the form.
  if (Handle() && Visible()) ShowWindow(Handle(), SW_SHOW);
}

void TForm::PlaceForFirstShow() {
  // std::exchange sets the flag and returns its old value, so only the first show gets past here.
  if (std::exchange(shown_before_, true)) return;
  if (position_ != TPosition::poDesktopCenter) return;
  // Uses primary screen metrics; a 1920-pixel screen and an 800-pixel form give left 560.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - Width()) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2;
  SetBounds(left, top, Width(), Height());
}

void TForm::Close() {
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(action);
  switch (action) {
    case TCloseAction::caNone:
      return;
    case TCloseAction::caMinimize:
      if (Handle()) ShowWindow(Handle(), SW_MINIMIZE);
      return;
    // caHide and caFree take the same path; for the main form the application ends instead of the
    // form hiding.
    case TCloseAction::caHide:
    case TCloseAction::caFree:
      if (Application().MainForm() == this) {
        Application().Terminate();
      } else {
        Hide();
      }
      return;
  }
}

void TForm::SetClientSize(int width, int height) {
  if (!Handle()) return;
  RECT window;
  RECT client;
  GetWindowRect(Handle(), &window);
  GetClientRect(Handle(), &client);
  // The client rectangle starts at 0,0, so its right and bottom are its size; a 816x639 window
  // with an 800x600 client has a 16x39 frame, and SetClientSize(640, 480) makes it 656x519.
  const int frame_width = (window.right - window.left) - client.right;
  const int frame_height = (window.bottom - window.top) - client.bottom;
  SetWindowPos(Handle(), nullptr, 0, 0, width + frame_width, height + frame_height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetBorderIcons(unsigned icons) {
  border_icons_ = icons;
  if (!Handle()) return;
  constexpr LONG_PTR kButtons = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // Only the three button bits are cleared and re-derived, so other style bits stay; for bsNone,
  // StyleFor adds none of them back.
  const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE) & ~kButtons;
  SetWindowLongPtrW(Handle(), GWL_STYLE, style | (StyleFor(border_style_, icons) & kButtons));
}

HWND TForm::ActiveControl() const {
  // The control may have gone since; a window handle can also be reused by another window.
  if (!active_control_ || !IsWindow(active_control_) || !IsChild(Handle(), active_control_)) {
    return nullptr;
  }
  return active_control_;
}

void TForm::SetActiveControl(HWND control) {
  // Focusing the form itself must not overwrite the remembered child.
  if (control == Handle()) return;
  active_control_ = control;
}

TForm* TForm::Of(HWND window) {
  if (!window) return nullptr;
  // GA_ROOT gives the top-level window, and the cast gives null when that window's control is not
  // a form.
  return dynamic_cast<TForm*>(TWinControl::FromHandle(GetAncestor(window, GA_ROOT)));
}

void TForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CLOSE:
      // Handled here instead of by the default procedure, which would destroy the window; OnClose
      // decides instead.
      Close();
      message.Result = 0;
      return;
    case WM_ACTIVATE:
      // The platform would put the focus on the form itself; the user expects it back where
      // it was when they left.
      if (LOWORD(message.WParam) != WA_INACTIVE && !HIWORD(message.WParam)) {
        if (const HWND control = ActiveControl();
            control && IsWindowVisible(control) && IsWindowEnabled(control)) {
          ::SetFocus(control);
          message.Result = 0;
          return;
        }
      }
      break;
  }
  TWinControl::WndProc(message);
}

Rect WorkAreaNear(HWND window) {
  // With one monitor, the primary work area is used directly; if the monitor query fails, that is
  // also the fallback.
  if (GetSystemMetrics(SM_CMONITORS) > 1) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
      return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    }
  }
  RECT r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace plumo::ui
