/*
 * A control hierarchy over native windows. TControl keeps bounds, visibility, caption, colour and
 * font, and asks its parent to repaint. TGraphicControl has no window: its parent paints it and
 * feeds it mouse input. TWinControl creates, subclasses or adopts an HWND. Messages reach
 * StaticWndProc, which finds the control through a window property or the creation data and calls
 * the replaceable WindowProc. The default WndProc paints graphic children, routes the mouse to
 * them, keeps bounds in step with the window and falls back to the class procedure. Parents keep
 * the lists that give tab order and client alignment.
 */
#include "ui/controls.h"

#include <windowsx.h>

#include <algorithm>
#include <set>

#include "ui/application.h"
#include "ui/forms.h"
#include "ui/wide.h"

namespace plumo::ui {

namespace {

// The window property that leads from a window to its control.
constexpr wchar_t kControlProperty[] = L"PlumoControl";

// Each class name is registered once per process; the set remembers names already done. CS_DBLCLKS
// makes double-click messages arrive, which RouteMouse treats as presses.
void RegisterOwnClass(const std::wstring& name, WNDPROC procedure) {
  static std::set<std::wstring> registered;
  if (registered.contains(name)) return;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  window_class.lpszClassName = name.c_str();
  RegisterClassExW(&window_class);
  registered.insert(name);
}

// Right and middle messages map to their buttons; any other message counts as left.
TMouseButton ButtonOf(UINT msg) {
  switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
      return TMouseButton::mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
      return TMouseButton::mbMiddle;
    default:
      return TMouseButton::mbLeft;
  }
}

Rect WindowBoundsInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  // Only a child window's rectangle is mapped into its parent's client coordinates; other windows
  // keep screen coordinates.
  if (HWND parent = GetParent(window); parent && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

// --- TControl ---

TControl::TControl(TWinControl* parent) : parent_(parent) {
  // A child joins its parent's list on construction and copies the parent's font as it is at that
  // moment.
  if (parent_) {
    parent_->InsertControl(this);
    font_ = parent_->Font();
  }
}

TControl::~TControl() {
  // RemoveControl also clears the parent's tab, capture and hover references to this control.
  if (parent_) parent_->RemoveControl(this);
}

// SetBounds(10, 20, 30, 40) gives {10, 20, 40, 60}.
void TControl::SetBounds(int left, int top, int width, int height) {
  SetBoundsRect({left, top, left + width, top + height});
}

void TControl::SetBoundsRect(const Rect& bounds) {
  // Equal bounds do nothing, so BoundsChanged sees only real moves or resizes.
  if (bounds == bounds_) return;
  const Rect old_bounds = bounds_;
  bounds_ = bounds;
  BoundsChanged(old_bounds);
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  // Realign only resizes visible alClient children.
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Invalidate();
  // Only aligned controls affect the parent's layout, so only they trigger a realign.
  if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Invalidate();
}

void TControl::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Invalidate();
}

void TControl::SetColor(Color color) {
  color_ = color;
  Invalidate();
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  FontChanged();
  Invalidate();
}

void TControl::Click() {
  if (OnClick) OnClick();
}

void TControl::Invalidate() {
  // A control paints inside its parent's window, so the parent's area under it is repainted.
  // Before the parent has a window, nothing happens.
  if (!parent_ || !parent_->Handle()) return;
  const RECT r{bounds_.left, bounds_.top, bounds_.right, bounds_.bottom};
  InvalidateRect(parent_->Handle(), &r, TRUE);
}

void TControl::BoundsChanged(const Rect& old_bounds) {
  if (parent_ && parent_->Handle()) {
    const RECT old_rect{old_bounds.left, old_bounds.top, old_bounds.right, old_bounds.bottom};
    // The old area is invalidated too, so the place the control left is repainted.
    InvalidateRect(parent_->Handle(), &old_rect, TRUE);
  }
  Invalidate();
}

// --- TGraphicControl ---

void TGraphicControl::MouseDown(TMouseButton button, int, int) {
  // Only the left button presses; pressed_ is what MouseUp checks.
  if (button != TMouseButton::mbLeft) return;
  pressed_ = true;
  Invalidate();
}

void TGraphicControl::MouseUp(TMouseButton button, int x, int y) {
  if (button != TMouseButton::mbLeft || !pressed_) return;
  pressed_ = false;
  Invalidate();
  // A click counts only if the release lands inside the control, in its own coordinates, so
  // dragging off cancels it.
  if (x >= 0 && y >= 0 && x < Width() && y < Height()) Click();
}

void TGraphicControl::MouseMove(int, int) {}

// --- TWinControl ---

TWinControl::TWinControl(TWinControl* parent) : TControl(parent) {
  // WindowProc starts as WndProc and may be replaced; StaticWndProc and Perform both call through
  // it.
  WindowProc = [this](TMessage& message) { WndProc(message); };
  // Windowed children join the tab list in construction order.
  if (parent) parent->tab_list_.push_back(this);
}

TWinControl::~TWinControl() {
  // Children are cut loose first, so their own destructors skip RemoveControl on a parent that is
  // gone.
  for (TControl* child : controls_)
    child->parent_ = nullptr;
  // Whatever replaced the message entry may belong to an object that is already going.
  WindowProc = [this](TMessage& message) { DefaultHandler(message); };
  // An adopted window belongs to someone else and is only detached. Otherwise DestroyWindow sends
  // WM_NCDESTROY, whose handling in StaticWndProc already clears handle_, so the next test finds
  // nothing.
  if (handle_ && !adopted_) DestroyWindow(handle_);
  if (handle_) Detach();
}

TWinControl* TWinControl::FromHandle(HWND window) {
  // Attach stores the pointer as a window property; windows without it give null.
  return window ? static_cast<TWinControl*>(GetPropW(window, kControlProperty)) : nullptr;
}

void TWinControl::CreateWnd(const CreateParams& params) {
  // own_class_ governs later handling. An own class has StaticWndProc from the start and paints
  // itself. A system class is subclassed after creation and keeps its own painting.
  own_class_ = params.own_class;
  const std::wstring class_name = params.class_name.empty() ? L"TWinControl" : params.class_name;
  if (own_class_) RegisterOwnClass(class_name, StaticWndProc);
  DWORD style = params.style | WS_CLIPSIBLINGS;
  HWND parent_window = nullptr;
  if (Parent()) {
    parent_window = Parent()->Handle();
    style |= WS_CHILD;
  }
  // Only child controls are shown at creation; a window without a parent is left hidden.
  if (Visible() && Parent()) style |= WS_VISIBLE;
  if (tab_stop_) style |= WS_TABSTOP;
  if (!Enabled()) style |= WS_DISABLED;
  const Rect& r = BoundsRect();
  HWND window = CreateWindowExW(params.ex_style, class_name.c_str(), Widen(Caption()).c_str(),
                                style, r.left, r.top, r.width(), r.height(), parent_window, nullptr,
                                GetModuleHandleW(nullptr), own_class_ ? this : nullptr);
  if (!window) return;
  // A system-class window is attached only now, so messages it handled during creation never
  // reached this control.
  if (!own_class_) Attach(window);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  // Reapplied so the new window takes its place in the z-order that drives keyboard navigation.
  if (Parent()) Parent()->ApplyTabOrder();
}

void TWinControl::AdoptWnd(HWND window) {
  // An adopted window gets no property and no subclassing, so its messages never reach this
  // control; only its handle is used.
  adopted_ = true;
  handle_ = window;
  if (Parent()) Parent()->ApplyTabOrder();
}

void TWinControl::Attach(HWND window) {
  handle_ = window;
  SetPropW(window, kControlProperty, this);
  // The previous procedure is kept for DefaultHandler to forward to.
  if (!own_class_) {
    class_proc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StaticWndProc)));
  }
}

void TWinControl::Detach() {
  if (!adopted_) {
    RemovePropW(handle_, kControlProperty);
    // The old procedure is restored only while StaticWndProc is still installed, so a procedure
    // set on top later stays in place.
    if (class_proc_ &&
        GetWindowLongPtrW(handle_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(StaticWndProc)) {
      SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(class_proc_));
    }
  }
  handle_ = nullptr;
}

LRESULT CALLBACK TWinControl::StaticWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  TWinControl* control = FromHandle(window);
  // WM_NCCREATE is the first message carrying the creation parameters; unmatched messages go to
  // DefWindowProcW.
  if (!control && msg == WM_NCCREATE) {
    control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    if (control) control->Attach(window);
  }
  if (!control) return DefWindowProcW(window, msg, wparam, lparam);
  TMessage message{msg, wparam, lparam, 0};
  // Exceptions are kept from crossing into the platform's dispatch. They are reported, and the
  // message returns whatever Result held.
  try {
    control->WindowProc(message);
  } catch (...) {
    Application().HandleException();
  }
  // WM_NCDESTROY is a window's last message, so the control detaches after handling it.
  if (msg == WM_NCDESTROY) control->Detach();
  return message.Result;
}

void TWinControl::DefaultHandler(TMessage& message) {
  // With no window there is nothing to forward to, and Result stays as it was.
  if (!handle_) return;
  message.Result =
      class_proc_
          ? CallWindowProcW(class_proc_, handle_, message.Msg, message.WParam, message.LParam)
          : DefWindowProcW(handle_, message.Msg, message.WParam, message.LParam);
}

LRESULT TWinControl::Perform(UINT msg, WPARAM wparam, LPARAM lparam) {
  TMessage message{msg, wparam, lparam, 0};
  WindowProc(message);
  return message.Result;
}

void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // System classes keep their own erasing and painting; only own-class windows are painted
      // here.
      if (!own_class_) break;
      EraseBackground(reinterpret_cast<HDC>(message.WParam));
      // Nonzero tells the platform the background is erased.
      message.Result = 1;
      return;
    case WM_PAINT:
      if (!own_class_) break;
      {
        // Graphic children are drawn over the window's own painting, and the PaintDC scope ends
        // the paint before returning.
        PaintDC dc(handle_);
        PaintWindow(dc.get());
        PaintControls(dc.get());
      }
      return;
    case WM_MOVE:
    case WM_SIZE:
      DefaultHandler(message);
      // bounds_ is set directly rather than through SetBoundsRect, so BoundsChanged does not move
      // the window again.
      if (handle_) SetBoundsFromWindow(WindowBoundsInParent(handle_));
      if (message.Msg == WM_SIZE) Realign();
      return;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      // The parent is asked for a child's colours; a child that returns no brush keeps the default
      // colours.
      if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(message.LParam))) {
        if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(message.WParam))) {
          message.Result = reinterpret_cast<LRESULT>(brush);
          return;
        }
      }
      break;
    case WM_SETCURSOR:
      if (SetCursorFor(message)) return;
      break;
    case WM_SETFOCUS:
      // The focus bookkeeping: a control that keeps this message from its WndProc (a
      // replaced WindowProc) never becomes its form's active control.
      if (TForm* form = TForm::Of(handle_)) form->SetActiveControl(handle_);
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE:
    case WM_CAPTURECHANGED:
      // Own-class windows offer mouse messages to graphic children first. A message a child took
      // skips the default handler and click tracking.
      if (own_class_ && RouteMouse(message)) return;
      DefaultHandler(message);
      // Click tracking runs after the default handling, so a native control sees the press before
      // Click fires.
      TrackClick(message);
      return;
    default:
      break;
  }
  DefaultHandler(message);
}

void TWinControl::SetBoundsFromWindow(const Rect& bounds) {
  bounds_ = bounds;
}

void TWinControl::EraseBackground(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  // A new brush is made for each erase and deleted when the wrapper goes.
  GdiObject<HBRUSH> brush(CreateSolidBrush(ColorToRGB(GetColor())));
  FillRect(dc, &r, brush.get());
}

void TWinControl::PaintControls(HDC dc) {
  for (TControl* control : controls_) {
    auto* graphic = dynamic_cast<TGraphicControl*>(control);
    // Visible, non-empty graphic children paint in list order, so later ones paint over earlier
    // ones.
    if (!graphic || !graphic->Visible()) continue;
    const Rect& r = graphic->BoundsRect();
    if (r.is_empty()) continue;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    // Each child is clipped to its bounds and gets its top-left corner as origin, so it paints in
    // its own coordinates. RestoreDC undoes both before the next child.
    SetViewportOrgEx(dc, r.left, r.top, nullptr);
    graphic->Paint(dc);
    RestoreDC(dc, saved);
  }
}

TGraphicControl* TWinControl::GraphicControlAt(int x, int y) const {
  // The search runs newest first, the reverse of painting order, so the control on top gets the
  // point.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    auto* graphic = dynamic_cast<TGraphicControl*>(*it);
    if (graphic && graphic->Visible() && graphic->BoundsRect().contains({x, y})) return graphic;
  }
  return nullptr;
}

bool TWinControl::RouteMouse(TMessage& message) {
  const int x = GET_X_LPARAM(message.LParam);
  const int y = GET_Y_LPARAM(message.LParam);
  auto local = [x, y](const TGraphicControl* control) {
    return std::pair{x - control->Left(), y - control->Top()};
  };
  switch (message.Msg) {
    case WM_MOUSELEAVE:
      if (mouse_control_) {
        mouse_control_->mouse_inside_ = false;
        // exchange clears the hover before MouseLeave runs, so the callback sees no hovered
        // control.
        std::exchange(mouse_control_, nullptr)->MouseLeave();
      }
      return false;
    case WM_CAPTURECHANGED:
      // Losing capture to another window ends the press: the captured control is unpressed and
      // told. Capture passing to this window itself is ignored.
      if (mouse_capture_ && reinterpret_cast<HWND>(message.LParam) != handle_) {
        TGraphicControl* lost = std::exchange(mouse_capture_, nullptr);
        lost->pressed_ = false;
        lost->Invalidate();
        lost->MouseCaptureLost();
      }
      return false;
    case WM_MOUSEMOVE: {
      TGraphicControl* hovered = GraphicControlAt(x, y);
      if (hovered != mouse_control_) {
        if (mouse_control_) {
          mouse_control_->mouse_inside_ = false;
          mouse_control_->MouseLeave();
        }
        mouse_control_ = hovered;
        if (hovered) {
          hovered->mouse_inside_ = true;
          // TrackMouseEvent asks for WM_MOUSELEAVE when the mouse leaves the whole window; moves
          // between children are caught by the comparison above.
          TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, handle_, 0};
          TrackMouseEvent(&track);
          hovered->MouseEnter();
        }
      }
      // While a button is held, moves go to the pressed control even outside it, in that control's
      // coordinates. For a control at left 10, x 4 arrives as -6.
      TGraphicControl* target = mouse_capture_ ? mouse_capture_ : hovered;
      if (!target) return false;
      auto [cx, cy] = local(target);
      target->MouseMove(cx, cy);
      return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
      // A second button pressed during a press goes to the control that has the mouse, which
      // keeps it until the first button comes up.
      if (mouse_capture_) {
        auto [cx, cy] = local(mouse_capture_);
        mouse_capture_->MouseDown(ButtonOf(message.Msg), cx, cy);
        return true;
      }
      TGraphicControl* target = GraphicControlAt(x, y);
      if (!target) return false;
      // A press on a disabled control is swallowed: it neither captures nor reaches the window.
      if (!target->Enabled()) return true;
      mouse_capture_ = target;
      capture_button_ = ButtonOf(message.Msg);
      // SetCapture keeps mouse messages coming to this window while the button is held outside it.
      SetCapture(handle_);
      auto [cx, cy] = local(target);
      target->MouseDown(capture_button_, cx, cy);
      return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      // A release without a press is swallowed only when it is over a graphic child.
      if (!mouse_capture_) return GraphicControlAt(x, y) != nullptr;
      TGraphicControl* target = mouse_capture_;
      const TMouseButton button = ButtonOf(message.Msg);
      // Only the button that started the press ends capture. Releases of other buttons go to the
      // control while it stays captured.
      if (button == capture_button_) {
        mouse_capture_ = nullptr;
        if (GetCapture() == handle_) ReleaseCapture();
      }
      auto [cx, cy] = local(target);
      target->MouseUp(button, cx, cy);
      return true;
    }
    default:
      return false;
  }
}

void TWinControl::TrackClick(TMessage& message) {
  if (message.Msg == WM_LBUTTONDOWN) {
    clicked_ = true;
  } else if (message.Msg == WM_LBUTTONUP && std::exchange(clicked_, false)) {
    const Rect client = ClientRect();
    if (client.contains({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)})) Click();
  }
}

bool TWinControl::SetCursorFor(TMessage& message) {
  // Only this window's client area is handled; borders and child windows keep their own cursors.
  if (reinterpret_cast<HWND>(message.WParam) != handle_ || LOWORD(message.LParam) != HTCLIENT) {
    return false;
  }
  TCursor cursor = Cursor;
  if (own_class_) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(handle_, &p);
    // A graphic child's cursor wins, even crDefault, which hands the choice back to the platform.
    if (TGraphicControl* graphic = GraphicControlAt(p.x, p.y)) cursor = graphic->Cursor;
  }
  if (cursor == TCursor::crDefault) return false;
  SetCursor(LoadCursorFor(cursor));
  message.Result = TRUE;
  return true;
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
}

void TWinControl::RemoveControl(TControl* control) {
  std::erase(controls_, control);
  std::erase(tab_list_, control);
  // Capture and hover pointers are cleared so RouteMouse never calls into a removed control.
  if (mouse_capture_ == control) mouse_capture_ = nullptr;
  if (mouse_control_ == control) mouse_control_ = nullptr;
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tab_list_;
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tab_list_;
  std::erase(list, static_cast<TControl*>(this));
  // Negative orders go first and large ones last: with three other controls, order 7 lands at
  // index 3.
  const size_t position =
      std::clamp<size_t>(static_cast<size_t>(std::max(order, 0)), 0, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), this);
  Parent()->ApplyTabOrder();
}

void TWinControl::ApplyTabOrder() {
  // Keyboard navigation follows the order of the child windows, first child first.
  HWND after = HWND_TOP;
  for (TControl* control : tab_list_) {
    HWND window = control->WindowHandle();
    if (!window) continue;
    // Each window goes just after the previous one, so tab_list_ order becomes z-order. Windows
    // not yet created are skipped; CreateWnd places them when made.
    SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = window;
  }
}

void TWinControl::SetTabStop(bool tab_stop) {
  tab_stop_ = tab_stop;
  // The flag is kept for CreateWnd to apply later; an adopted window's style is left alone.
  if (!handle_ || adopted_) return;
  const LONG style = GetWindowLongW(handle_, GWL_STYLE);
  SetWindowLongW(handle_, GWL_STYLE, tab_stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

Rect TWinControl::ClientRect() const {
  // Before a window exists, the client area is the control's whole size, measured from 0.
  if (!handle_) return {0, 0, Width(), Height()};
  RECT r;
  GetClientRect(handle_, &r);
  return {r.left, r.top, r.right, r.bottom};
}

void TWinControl::Realign() {
  const Rect area = AlignRect();
  for (TControl* control : controls_) {
    // Each visible alClient child gets the full area, so two such children overlap.
    if (control->Align() == TAlign::alClient && control->Visible()) control->SetBoundsRect(area);
  }
}

void TWinControl::SetVisible(bool visible) {
  if (Visible() == visible) return;
  TControl::SetVisible(visible);
  // SW_SHOWNA shows the window without activating it.
  if (handle_) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::SetEnabled(bool enabled) {
  TControl::SetEnabled(enabled);
  if (handle_) EnableWindow(handle_, enabled);
}

void TWinControl::SetCaption(std::string caption) {
  TControl::SetCaption(std::move(caption));
  // An adopted window's text is left to its owner; only the stored caption changes.
  if (handle_ && !adopted_) SetWindowTextW(handle_, Widen(Caption()).c_str());
}

void TWinControl::Invalidate() {
  // A windowed control repaints its own whole window instead of the parent's area.
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::SetFocus() {
  if (handle_) ::SetFocus(handle_);
}

bool TWinControl::Focused() const {
  return handle_ && GetFocus() == handle_;
}

void TWinControl::BoundsChanged(const Rect&) {
  // Before a window exists, the bounds are only stored for CreateWnd to use.
  if (!handle_) return;
  const Rect& r = BoundsRect();
  SetWindowPos(handle_, nullptr, r.left, r.top, r.width(), r.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::FontChanged() {
  if (handle_ && !adopted_) {
    // Unlike at creation, the font is sent with a redraw so the change shows at once.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
  }
}

}  // namespace plumo::ui
