/*
 * Ties the platform-independent frame controller to a Win32 form. The constructor takes over the
 * form's window procedure, removes the platform caption and adds the frame to a process-wide list;
 * the destructor undoes these steps. WndProc hands non-client messages, sizing, activation, timers
 * and the skin messages to the FrameController, and paints the frame from the image the controller
 * returns into a cached DIB section. The FrameHost methods give the controller the window's
 * geometry, screen areas, colours, icon, timers, capture and region. Popup menus run through
 * TskSkinMenu, with an application message filter installed while a menu state lasts.
 */
#include "skin/frame/skin_frame_win32.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "skin/data/skin_client.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_messages.h"
#include "ui/application.h"
#include "ui/graphics.h"
#include "ui/handles.h"
#include "ui/layered_win32.h"
#include "ui/text_win32.h"

namespace plumo {

namespace {

// The frame's timers live on the form's window, out of the way of the form's own ids.
constexpr UINT_PTR kTimerBase = 0x534B4600;
// The fade-in timer uses id 1, apart from the frame timers' range.
constexpr UINT_PTR kFadeInTimer = 1;

UINT_PTR TimerId(FrameTimer timer) {
  // Each FrameTimer value is offset from the base, so WM_TIMER maps an id back by comparing it
  // with every timer's id.
  return kTimerBase + static_cast<UINT_PTR>(timer);
}

std::vector<TskSkinFrame*>& Frames() {
  // Every live frame in creation order; Of and MinimizedFramePositions search it.
  static std::vector<TskSkinFrame*> frames;
  return frames;
}

Rect ToRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

RECT ToRECT(const Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

FrameBorderStyle FrameBorderFor(ui::TBorderStyle style) {
  switch (style) {
    case ui::TBorderStyle::bsNone:
      return FrameBorderStyle::bsNone;
    case ui::TBorderStyle::bsSingle:
      return FrameBorderStyle::bsSingle;
    case ui::TBorderStyle::bsSizeable:
      return FrameBorderStyle::bsSizeable;
    case ui::TBorderStyle::bsDialog:
      return FrameBorderStyle::bsDialog;
  }
  // Reached only for a value outside the listed styles.
  return FrameBorderStyle::bsSizeable;
}

// The messages that make a showing hint go and an open menu close.
bool Dismisses(UINT message) {
  switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
    case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_PARENTNOTIFY:
      return true;
    default:
      return false;
  }
}

Point MessagePoint(LPARAM lparam) {
  // Both coordinates are signed 16-bit: a second monitor left of the first gives negatives.
  return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
}

}  // namespace

// The form's earlier window procedure is kept in saved_proc_ before it is replaced, so the
// destructor can put it back.
TskSkinFrame::TskSkinFrame(ui::TForm& form)
    : form_(form), controller_(*this), tray_menu_(form), menus_(form) {
  // The frame's menus start as translucent as the frame itself would be.
  menus_.Menu().Settings.AlphaBlendValue = 200;
  // The tray menu's items are rebuilt on each popup from the current skin's replacement strings,
  // so a skin change between popups shows.
  tray_menu_.OnPopup = [this] {
    const TskSkinData* skin = controller_.SkinData();
    tray_menu_.Items = BuildTrayMenu(
        skin != nullptr ? skin->ResourceStrData() : nullptr,
        [this] { controller_.RestoreFromTray(); }, [this] { CloseForm(); });
  };
  controller_.BorderStyle = FrameBorderFor(form.BorderStyle());
  saved_proc_ = form_.WindowProc;
  form_.WindowProc = [this](ui::TMessage& message) { WndProc(message); };
  Frames().push_back(this);
  // The frame draws the caption and its buttons: the platform's go.
  form_.SetBorderIcons(0);
  // Clearing WS_CAPTION alone does not change the frame; SWP_FRAMECHANGED makes the platform
  // recompute the non-client area through WM_NCCALCSIZE.
  if (HWND window = Handle()) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CAPTION));
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Leaves the frame list, removes a menu filter still installed and restores the window procedure.
// With a window, it also kills the three frame timers, releases capture this window holds and
// clears the window region.
TskSkinFrame::~TskSkinFrame() {
  std::erase(Frames(), this);
  if (menu_filter_ != 0) ui::Application().RemoveMessageFilter(menu_filter_);
  form_.WindowProc = saved_proc_;
  if (HWND window = Handle()) {
    for (FrameTimer timer : {FrameTimer::Hover, FrameTimer::Morph, FrameTimer::Animation})
      KillTimer(window, TimerId(timer));
    if (GetCapture() == window) ReleaseCapture();
    SetWindowRgn(window, nullptr, FALSE);
  }
}

// Matches by the form's address; null when no frame wraps it.
TskSkinFrame* TskSkinFrame::Of(const ui::TForm& form) {
  for (TskSkinFrame* frame : Frames()) {
    if (&frame->form_ == &form) return frame;
  }
  return nullptr;
}

// --- Messages
// ---------------------------------------------------------------------------------------

void TskSkinFrame::WndProc(ui::TMessage& m) {
  // Runs before any handling, for every message Dismisses lists, whether handled below or not.
  if (Dismisses(m.Msg)) controller_.Dismiss();
  FrameController& c = controller_;
  switch (m.Msg) {
    // With WParam set, LParam points at NCCALCSIZE_PARAMS and rgrc[0] holds the proposed window
    // rectangle; otherwise it points at a single RECT. Either way the controller's client
    // rectangle replaces it.
    case WM_NCCALCSIZE: {
      RECT* proposed = m.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0]
                                : reinterpret_cast<RECT*>(m.LParam);
      *proposed = ToRECT(c.CalcClientRect(ToRect(*proposed)));
      m.Result = 0;
      return;
    }
    case WM_NCPAINT:
      PaintFrame();
      m.Result = 0;
      return;
    case WM_NCACTIVATE:
      // Default is not called, so the platform does not paint its own caption for the new state.
      c.NcActivate(m.WParam != FALSE);
      m.Result = TRUE;
      return;
    case WM_NCHITTEST:
      // The controller turns the screen point into a hit-test code; Default is not consulted.
      m.Result = c.HitTest(MessagePoint(m.LParam));
      return;
    case WM_NCMOUSEMOVE:
      // Non-client mouse messages run Default first. The controller then gets the screen point,
      // and for presses and double clicks also the hit code from WParam.
      Default(m);
      c.NcMouseMove(MessagePoint(m.LParam));
      return;
    case WM_NCLBUTTONDOWN:
      Default(m);
      c.NcLButtonDown(static_cast<int32_t>(m.WParam), MessagePoint(m.LParam));
      return;
    case WM_NCLBUTTONUP:
      Default(m);
      c.NcLButtonUp(MessagePoint(m.LParam));
      return;
    case WM_NCLBUTTONDBLCLK:
      Default(m);
      c.NcLButtonDblClk(static_cast<int32_t>(m.WParam), MessagePoint(m.LParam));
      return;
    case WM_NCRBUTTONDOWN:
      Default(m);
      c.NcRButtonDown(static_cast<int32_t>(m.WParam), MessagePoint(m.LParam));
      return;
    case WM_NCRBUTTONUP:
      Default(m);
      c.NcRButtonUp(MessagePoint(m.LParam));
      return;
    case WM_NCRBUTTONDBLCLK:
      Default(m);
      c.NcRButtonDblClk(static_cast<int32_t>(m.WParam), MessagePoint(m.LParam));
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      Default(m);
      // Button releases in the client area reach the controller only while Captured() is
      // non-negative.
      if (c.Captured() >= 0) {
        c.ButtonUpWhileCaptured(m.Msg == WM_LBUTTONUP ? FrameMouseButton::mbLeft
                                                      : FrameMouseButton::mbRight);
      }
      return;
    case WM_SIZE:
      Default(m);
      // Size is skipped while LiveResize() is true. A layered window repaints both frame and
      // client; otherwise the client is repainted only when there is a logo bitmap.
      if (!c.LiveResize()) c.Size();
      if (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) {
        RepaintFrame();
        RepaintClient();
      } else if (!c.LogoBitMap.is_empty()) {
        RepaintClient();
      }
      return;
    case WM_SIZING:
      Default(m);
      c.Sizing(ToRect(*reinterpret_cast<RECT*>(m.LParam)));
      return;
    case WM_MOVING: {
      // The controller may change the proposed rectangle before Default sees it; TRUE reports the
      // rectangle as handled.
      RECT* proposed = reinterpret_cast<RECT*>(m.LParam);
      *proposed = ToRECT(c.Moving(ToRect(*proposed)));
      Default(m);
      m.Result = TRUE;
      return;
    }
    case WM_ENTERSIZEMOVE: {
      // Tells the controller whether windows are dragged with their contents before Default starts
      // the move or size loop.
      BOOL full_drag = FALSE;
      SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full_drag, 0);
      c.EnterSizeMove(full_drag != FALSE);
      Default(m);
      return;
    }
    case WM_EXITSIZEMOVE:
      c.ExitSizeMove();
      Default(m);
      return;
    case WM_ACTIVATE:
      Default(m);
      c.Activate(LOWORD(m.WParam) != WA_INACTIVE);
      return;
    case WM_SETTEXT:
      Default(m);
      c.TextChanged();
      return;
    case WM_ERASEBKGND:
      EraseBackground(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return;
    case WM_GETMINMAXINFO: {
      // The controller's limits are written before Default runs.
      auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
      const plumo::Size min = c.MinimumSize();
      const plumo::Size max = c.MaximumSize();
      info->ptMinTrackSize = {min.width, min.height};
      info->ptMaxTrackSize = {max.width, max.height};
      Default(m);
      return;
    }
    case WM_SHOWWINDOW:
      ShowWindowMessage(m.WParam != FALSE);
      Default(m);
      return;
    case WM_TIMER:
      // Killed first, so the fade-in runs once.
      if (m.WParam == kFadeInTimer) {
        KillTimer(Handle(), kFadeInTimer);
        FadeIn();
        Default(m);
        return;
      }
      // Frame timer ticks go only to the controller; Default is not called for them.
      for (FrameTimer timer : {FrameTimer::Hover, FrameTimer::Morph, FrameTimer::Animation}) {
        if (m.WParam == TimerId(timer)) {
          c.Timer(timer);
          return;
        }
      }
      Default(m);
      return;
    case WM_SYSCOMMAND:
      // The low four bits of the command are the system's own, hence the mask. The keyboard menu
      // command is swallowed after dismissing, so the platform's menu loop does not start.
      if ((m.WParam & 0xFFF0) == SC_KEYMENU) {
        c.Dismiss();
        m.Result = 0;
        return;
      }
      Default(m);
      return;
    case WM_SYNCPAINT:
      // While rolled up the frame paints itself here instead of leaving it to Default.
      if (c.RollUpState()) {
        PaintFrame();
        m.Result = 0;
        return;
      }
      Default(m);
      return;
    case WM_DESTROY:
      c.Destroy();
      Default(m);
      return;
    case SKIN_MSG_BEFORE_CHANGE: {
      auto* sender = reinterpret_cast<TskSkinData*>(m.WParam);
      c.SkinBeforeChange(sender);
      // Another skin data object reloading is none of this frame's controls' business yet:
      // they hear of it when it has changed.
      if (sender == nullptr || sender == c.SkinData()) WalkSkinControls(m.Msg, sender);
      Default(m);
      return;
    }
    case SKIN_MSG_CHANGED: {
      auto* sender = reinterpret_cast<TskSkinData*>(m.WParam);
      // After a change every matching control hears of it, windowless ones included; a null sender
      // matches all.
      c.SkinChanged(sender);
      WalkSkinControls(m.Msg, sender);
      Default(m);
      return;
    }
    case SKIN_MSG_MENUS_CLOSED:
      EndMenuState();
      Default(m);
      return;
    case SKIN_MSG_STRINGS_CHANGED:
      c.StringsChanged();
      Default(m);
      return;
    default:
      Default(m);
      return;
  }
}

// Windowed controls hear both messages, the form first and then its controls depth first;
// windowless ones only hear that the skin changed.
void TskSkinFrame::WalkSkinControls(UINT message, TskSkinData* sender) {
  const auto visit = [message, sender](ui::TControl& control) {
    auto* client = dynamic_cast<SkinClient*>(&control);
    if (client == nullptr) return;
    // A null sender is a change of every skin, so every client takes part.
    if (sender != nullptr && client->SkinData() != sender) return;
    if (message == SKIN_MSG_BEFORE_CHANGE) {
      if (client->IsWindowed()) client->SkinChanging();
    } else {
      client->SkinChanged();
    }
  };
  const std::function<void(ui::TWinControl&)> walk = [&](ui::TWinControl& parent) {
    // A control may go while it handles the change: walk a copy.
    const std::vector<ui::TControl*> children = parent.Controls();
    for (ui::TControl* child : children) {
      visit(*child);
      if (auto* windowed = dynamic_cast<ui::TWinControl*>(child)) walk(*windowed);
    }
  };
  // The form comes first, then its controls depth first, each before its own children.
  visit(form_);
  walk(form_);
}

// Gets the frame image from the controller and makes the DIB section again only when its size
// changed. Each piece is copied into the section, and the text runs are drawn into it through a
// memory DC. It is then copied to the window DC with the client rectangle clipped out, so the
// client area is not painted over.
void TskSkinFrame::PaintFrame() {
  HWND window = Handle();
  if (window == nullptr) return;
  const FrameImage* image = controller_.PaintFrame();
  if (image == nullptr || image->width < 1 || image->height < 1) return;
  if (!surface_.handle || surface_width_ != image->width || surface_height_ != image->height) {
    surface_ = ui::CreateDibSection(image->width, image->height);
    surface_width_ = image->width;
    surface_height_ = image->height;
  }
  if (!surface_.handle) return;
  // Pending GDI work on the section must finish before its pixels are written directly.
  GdiFlush();
  for (const FramePiece& piece : image->pieces) {
    ui::CopyIntoSection(surface_, surface_width_, surface_height_, *piece.pixels, piece.at);
  }
  const ui::WindowDC window_dc(window, ui::WindowDC::Area::WholeWindow);
  HDC dc = window_dc.get();
  if (dc == nullptr) return;
  const ui::MemoryDC memory(dc);
  const ui::SelectedObject selected(memory.get(), surface_.handle.get());
  ui::DrawTextRuns(memory.get(), image->texts, {0, 0});
  const Rect& client = image->client;
  if (!client.is_empty()) ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  BitBlt(dc, 0, 0, image->width, image->height, memory.get(), 0, 0, SRCCOPY);
}

void TskSkinFrame::EraseBackground(HDC dc) {
  RECT client;
  GetClientRect(Handle(), &client);
  // The client rectangle's left and top are 0, so right and bottom are its width and height.
  const Bitmap background = controller_.ClientBackground(client.right, client.bottom);
  ui::DrawBitmap(dc, 0, 0, background);
}

void TskSkinFrame::ShowWindowMessage(bool showing) {
  HWND window = Handle();
  FrameController& c = controller_;
  // On hiding, the layered style is dropped so the next show starts from a known state.
  if (!showing) {
    if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) {
      SetWindowLongPtrW(
          window, GWL_EXSTYLE,
          GetWindowLongPtrW(window, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    }
    return;
  }
  // A translucent or fading form becomes layered at alpha 0, and a 1-millisecond timer runs FadeIn
  // later from the message loop.
  if ((c.AlphaBlend || c.AlphaBlendAnimation) && ui::LayeredWindowsAvailable()) {
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    ui::SetWindowAlphaValue(window, 0);
    SetTimer(window, kFadeInTimer, 1, nullptr);
  }
  c.NudgeWidth();
  // A platform menu bar would sit inside the skin's border; skinned forms go without one.
  if (GetMenu(window) != nullptr) SetMenu(window, nullptr);
}

void TskSkinFrame::FadeIn() {
  HWND window = Handle();
  const FrameController& c = controller_;
  if (!ui::LayeredWindowsAvailable()) return;
  // Without AlphaBlend the fade goes to full opacity.
  const BYTE target = c.AlphaBlend ? c.AlphaBlendValue : 255;
  if (c.AlphaBlendAnimation) {
    // Through the application, so a quit request waiting in the queue is kept, not swallowed.
    ui::Application().ProcessMessages();
    // Alpha steps by 5 from 0, with the window updated between steps. Example: target 200 gives 41
    // steps, the last at 200; a target that is not a multiple of 5 is reached by the final set
    // below.
    for (int alpha = 0; alpha <= target; alpha += 5) {
      ui::SetWindowAlphaValue(window, static_cast<BYTE>(alpha));
      UpdateWindow(window);
    }
  }
  // A fully opaque form drops the layered style; any other target keeps it at that alpha.
  if (target == 255) {
    SetWindowLongPtrW(
        window, GWL_EXSTYLE,
        GetWindowLongPtrW(window, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
  } else {
    ui::SetWindowAlphaValue(window, target);
  }
}

// --- FrameHost
// ----------------------------------------------------------------------------------------

Rect TskSkinFrame::WindowRect() const {
  RECT r{};
  GetWindowRect(Handle(), &r);
  return ToRect(r);
}

void TskSkinFrame::SetWindowRect(const Rect& r) {
  SetWindowPos(Handle(), nullptr, r.left, r.top, r.width(), r.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TskSkinFrame::SetClientSize(int32_t width, int32_t height) {
  form_.SetClientSize(width, height);
}

bool TskSkinFrame::IsApplicationMainForm() const {
  return ui::Application().MainForm() == &form_;
}

std::string TskSkinFrame::Caption() const {
  return form_.Caption();
}

Point TskSkinFrame::CursorPos() const {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

Rect TskSkinFrame::WorkArea() const {
  return ui::WorkAreaNear(Handle());
}

Rect TskSkinFrame::MonitorArea() const {
  // With one monitor, or when the monitor info fails, this is the primary screen's size at the
  // origin.
  if (GetSystemMetrics(SM_CMONITORS) > 1) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &info)) {
      return ToRect(info.rcMonitor);
    }
  }
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Top-left corners of the other visible minimized frames, leaving out the application's main form,
// for the controller to place a minimized frame against.
std::vector<Point> TskSkinFrame::MinimizedFramePositions() const {
  std::vector<Point> taken;
  for (const TskSkinFrame* frame : Frames()) {
    if (frame == this || frame->IsApplicationMainForm()) continue;
    if (!IsWindowVisible(frame->Handle()) || !frame->controller_.Minimized()) continue;
    const Rect r = frame->WindowRect();
    taken.push_back({r.left, r.top});
  }
  return taken;
}

const TextMeasure& TskSkinFrame::Text() const {
  return ui::ScreenTextMeasure();
}

FrameColors TskSkinFrame::Colors() const {
  const auto color = [](int index) { return Color{static_cast<int32_t>(GetSysColor(index))}; };
  // The six system colours in this order: face, highlight, shadow, text, 3D light, 3D dark shadow.
  return {color(COLOR_BTNFACE), color(COLOR_BTNHIGHLIGHT), color(COLOR_BTNSHADOW),
          color(COLOR_BTNTEXT), color(COLOR_3DLIGHT),      color(COLOR_3DDKSHADOW)};
}

plumo::Size TskSkinFrame::SmallIconSize() const {
  return {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
}

// The icon is looked up from the window's small icon to the class's small icon, the class icon and
// finally the stock application icon. It is drawn at the small icon size over `background`.
Bitmap TskSkinFrame::SmallIcon(Color background) const {
  const plumo::Size size = SmallIconSize();
  Bitmap pixels(size.width, size.height);
  pixels.Fill(background);
  HICON icon = reinterpret_cast<HICON>(SendMessageW(Handle(), WM_GETICON, ICON_SMALL, 0));
  if (icon == nullptr) icon = reinterpret_cast<HICON>(GetClassLongPtrW(Handle(), GCLP_HICONSM));
  if (icon == nullptr) icon = reinterpret_cast<HICON>(GetClassLongPtrW(Handle(), GCLP_HICON));
  if (icon == nullptr) icon = LoadIconW(nullptr, IDI_APPLICATION);
  ui::DrawWithGdi(pixels, nullptr, [&](HDC memory) {
    DrawIconEx(memory, 0, 0, icon, size.width, size.height, 0, nullptr, DI_NORMAL);
  });
  return pixels;
}

void TskSkinFrame::RepaintFrame() {
  HWND window = Handle();
  // Sent rather than posted, with wParam 1 for the whole frame, so WndProc paints the frame before
  // this returns.
  if (window != nullptr && IsWindowVisible(window)) SendMessageW(window, WM_NCPAINT, 1, 0);
}

void TskSkinFrame::DrawOnFrame(const Bitmap& pixels, Point at, const std::vector<TextRun>& texts) {
  HWND window = Handle();
  if (window == nullptr || pixels.is_empty() || !IsWindowVisible(window)) return;
  const ui::WindowDC dc(window, ui::WindowDC::Area::WholeWindow);
  // The texts are offset by -at, so runs given in frame coordinates land on the part drawn at
  // `at`.
  ui::DrawBitmapWithTexts(dc.get(), at, pixels, texts, {-at.x, -at.y});
}

void TskSkinFrame::RepaintClient() {
  if (HWND window = Handle()) InvalidateRect(window, nullptr, TRUE);
}

void TskSkinFrame::SetWindowRegion(const Region* region) {
  ui::SetWindowRegion(Handle(), region);
}

void TskSkinFrame::CaptureMouse() {
  SetCapture(Handle());
}

void TskSkinFrame::ReleaseMouse() {
  // Releases only a capture this window holds.
  if (GetCapture() == Handle()) ReleaseCapture();
}

void TskSkinFrame::StartTimer(FrameTimer timer, int interval) {
  SetTimer(Handle(), TimerId(timer), static_cast<UINT>(interval), nullptr);
}

void TskSkinFrame::StopTimer(FrameTimer timer) {
  KillTimer(Handle(), TimerId(timer));
}

void TskSkinFrame::CloseForm() {
  // Posted, so the button or menu that asked has finished before the form can go.
  PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

void TskSkinFrame::MinimizeApplication() {
  ShowWindow(Handle(), SW_MINIMIZE);
}

void TskSkinFrame::RestoreApplication() {
  ShowWindow(Handle(), SW_RESTORE);
}

void TskSkinFrame::ShowPopupMenu(std::vector<SkinMenuItem> items, const Rect& anchor, bool upward) {
  SkinMenuItem root;
  root.Items = std::move(items);
  // The controller's MenusSkinData is used when set, the frame's skin otherwise.
  OpenMenu(std::move(root),
           controller_.MenusSkinData ? controller_.MenusSkinData : controller_.SkinData(), anchor,
           upward);
}

void TskSkinFrame::PopupMenu(SkinMenuItem root, TskSkinData* skin, Point at) {
  // The controller hears of the menu before it opens.
  controller_.NoteMenuOpening();
  OpenMenu(std::move(root), skin, {at.x, at.y, at.x, at.y}, false);
}

void TskSkinFrame::OpenMenu(SkinMenuItem root, TskSkinData* skin, const Rect& anchor, bool upward) {
  // One filter serves the whole menu state; EndMenuState removes it.
  if (menu_filter_ == 0) {
    menu_filter_ = ui::Application().AddMessageFilter(
        [this](MSG& message) { return MenuMessageFilter(message); });
  }
  // A menu with nothing to show, or one that failed to show, ends its run at once, and the
  // menus' message ends the menu state it started.
  menus_.Menu().OpenMenu(nullptr, skin, upward, std::move(root), anchor, 0);
}

// While a menu is active the filter swallows mouse-wheel messages and hands key presses to the
// menu, so no other window sees them. An exception from the key handling goes to the application's
// handler instead of leaving the message loop.
bool TskSkinFrame::MenuMessageFilter(const MSG& message) {
  TskSkinMenu& menu = menus_.Menu();
  if (!menu.Active()) return false;
  if (message.message == WM_MOUSEWHEEL) return true;
  if (message.message != WM_KEYDOWN) return false;
  try {
    menu.KeyDown(static_cast<int32_t>(message.wParam));
  } catch (...) {
    ui::Application().HandleException();
  }
  return true;
}

void TskSkinFrame::EndMenuState() {
  controller_.MenusClosed();
  // std::exchange clears menu_filter_ before removal, so a second call finds nothing to remove.
  if (menu_filter_ != 0) ui::Application().RemoveMessageFilter(std::exchange(menu_filter_, 0));
}

void TskSkinFrame::CloseMenus() {
  TskSkinMenu& menu = menus_.Menu();
  // With no active menu nothing will report closing, so the menu state ends here; otherwise
  // CloseAll closes the menus.
  if (menu.Active()) {
    menu.CloseAll();
  } else {
    EndMenuState();
  }
}

// The frame shows object hints only through a hint component, which this program's forms do
// not have.
void TskSkinFrame::ShowObjectHint(const std::string&) {}
void TskSkinFrame::HideObjectHint() {}

// --- TskSkinPopupMenu
// -----------------------------------------------------------------------------

void TskSkinPopupMenu::Popup(int32_t x, int32_t y) {
  // OnPopup runs first, so items it rebuilds are the ones copied below. A form without a frame
  // shows nothing.
  if (OnPopup) OnPopup();
  TskSkinFrame* frame = TskSkinFrame::Of(form_);
  if (frame == nullptr) return;
  const FrameController& c = frame->Controller();
  // The menu's own skin data comes first, then the controller's MenusSkinData, then the frame's
  // skin.
  TskSkinData* skin = SkinData ? SkinData : c.MenusSkinData ? c.MenusSkinData : c.SkinData();
  SkinMenuItem root;
  root.Items = Items;
  root.SubMenuImages = Images;
  frame->PopupMenu(std::move(root), skin, {x, y});
}

}  // namespace plumo
