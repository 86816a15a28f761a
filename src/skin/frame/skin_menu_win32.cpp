/*
 * Gives each open menu level a Win32 popup window and gives the controller the platform services
 * it asks for. Each popup window is topmost and never takes the activation. The window class is
 * registered only once. The window procedure passes painting, left-button releases and the three
 * menu timers on to the shared TskSkinMenu. It finds its object through the pointer stored in the
 * window's user data at WM_NCCREATE. It holds a Dispatch guard for each message, so a level closed
 * during a message is freed only after it. SkinMenuPlatform answers the host queries from system
 * colours and the owner form, and runs the submenu delay on a form timer.
 */
#include "skin/frame/skin_menu_win32.h"

#include <windowsx.h>

#include "ui/application.h"
#include "ui/bitmap_win32.h"
#include "ui/layered_win32.h"
#include "ui/text_win32.h"

namespace plumo {

namespace {

constexpr wchar_t kPopupClass[] = L"TskSkinPopupWindow";

// The platform's drop shadow under menus looks right only where it was made for them.
bool PlatformReports51() {
  const ui::PlatformVersion version = ui::ReportedPlatformVersion();
  // Only a reported version of exactly 5.1 adds CS_DROPSHADOW to the class style; any other
  // version leaves it off.
  return version.major == 5 && version.minor == 1;
}

}  // namespace

// --- TskSkinPopupWindow
// ---------------------------------------------------------------------------

TskSkinPopupWindow::TskSkinPopupWindow(MenuLevel& level, HWND owner) : level_(level) {
  // The function-local static runs the registration on the first construction only. Its result is
  // ignored; if creation then fails, Handle() stays null and each method below returns early.
  static const bool registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_SAVEBITS | (PlatformReports51() ? CS_DROPSHADOW : 0);
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = kPopupClass;
    return RegisterClassExW(&window_class) != 0;
  }();
  (void)registered;
  // Passing `this` as the creation parameter lets WindowProc store it at WM_NCCREATE, before the
  // messages that need the level. WS_EX_TOOLWINDOW keeps the popup off the taskbar.
  window_ = ui::WindowHandle(CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, L"",
                                             WS_POPUP, 0, 0, 0, 0, owner, nullptr,
                                             GetModuleHandleW(nullptr), this));
}

TskSkinPopupWindow::~TskSkinPopupWindow() {
  Close();
}

MenuLevel* TskSkinPopupWindow::LevelOf(HWND window) {
  wchar_t name[64] = {};
  // The class name is checked first, so the user data of a foreign window is never read as a
  // TskSkinPopupWindow pointer. A closed popup has zeroed user data and yields null.
  if (!GetClassNameW(window, name, 64) || std::wstring_view(name) != kPopupClass) return nullptr;
  auto* self = reinterpret_cast<TskSkinPopupWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self != nullptr ? &self->level_ : nullptr;
}

void TskSkinPopupWindow::Show(const Rect& bounds, const Region* region,
                              std::optional<uint8_t> alpha) {
  HWND window = Handle();
  if (window == nullptr) return;
  if (region != nullptr) ui::SetWindowRegion(window, region);
  if (alpha) {
    // The layered style must be on before an alpha value can apply; without `alpha` the style is
    // left as it was.
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    ui::SetWindowAlphaValue(window, *alpha);
  }
  // SWP_NOACTIVATE keeps the focus and activation with the form while the popup is placed and
  // shown.
  SetWindowPos(window, HWND_TOPMOST, bounds.left, bounds.top, bounds.width(), bounds.height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TskSkinPopupWindow::SetAlpha(uint8_t alpha) {
  if (HWND window = Handle()) {
    ui::SetWindowAlphaValue(window, alpha);
    // Flushes any pending paint at once, so each step of a timer-driven fade appears before the
    // next.
    UpdateWindow(window);
  }
}

void TskSkinPopupWindow::Repaint() {
  HWND window = Handle();
  if (window == nullptr || !IsWindowVisible(window)) return;
  const ui::WindowDC dc(window);
  Paint(dc.get(), level_.Paint(), {0, 0});
  // Validating the whole client area after the direct draw keeps an already queued WM_PAINT from
  // drawing the same picture again.
  ValidateRect(window, nullptr);
}

void TskSkinPopupWindow::DrawPart(const MenuImage& image, Point at) {
  HWND window = Handle();
  if (window == nullptr || !IsWindowVisible(window)) return;
  const ui::WindowDC dc(window);
  Paint(dc.get(), image, at);
}

void TskSkinPopupWindow::Paint(HDC dc, const MenuImage& image, Point at) const {
  ui::DrawBitmapWithTexts(dc, at, image.pixels, image.texts, {0, 0});
}

void TskSkinPopupWindow::StartTimer(MenuTimer timer, int interval) {
  if (HWND window = Handle())
    SetTimer(window, static_cast<UINT_PTR>(timer), static_cast<UINT>(interval), nullptr);
}

void TskSkinPopupWindow::StopTimer(MenuTimer timer) {
  if (HWND window = Handle()) KillTimer(window, static_cast<UINT_PTR>(timer));
}

void TskSkinPopupWindow::Close() {
  HWND window = Handle();
  if (window == nullptr) return;
  // Nothing the window hears while it goes reaches the level any more.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  for (MenuTimer timer : {MenuTimer::Scroll, MenuTimer::Poll, MenuTimer::Morph})
    KillTimer(window, static_cast<UINT_PTR>(timer));
  window_ = ui::WindowHandle();
}

void TskSkinPopupWindow::PollMouse() {
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return;
  // Counts as over only when this popup is the topmost window at the cursor; a submenu lying on
  // top yields false.
  const bool over = WindowFromPoint(cursor) == Handle();
  level_.Menu.PollMouse(level_, {cursor.x, cursor.y}, over);
}

LRESULT CALLBACK TskSkinPopupWindow::WindowProc(HWND window, UINT msg, WPARAM wparam,
                                                LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TskSkinPopupWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that arrive before WM_NCCREATE, or after Close, find no object and get default
  // handling.
  if (self == nullptr) return DefWindowProcW(window, msg, wparam, lparam);
  // Holds the level (and this window) until the message is done, even when it closes it.
  const TskSkinMenu::Dispatch dispatch(self->level_.Menu);
  try {
    return self->Message(window, msg, wparam, lparam);
  } catch (...) {
    ui::Application().HandleException();
    return 0;
  }
}

LRESULT TskSkinPopupWindow::Message(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  TskSkinMenu& menu = level_.Menu;
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      // Claims the erase as done, so the background is not cleared before WM_PAINT copies the full
      // picture over it.
      return 1;
    case WM_PAINT: {
      const ui::PaintDC dc(window);
      Paint(dc.get(), level_.Paint(), {0, 0});
      return 0;
    }
    case WM_LBUTTONUP:
      menu.LeftButtonUp(level_, {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_TIMER:
      // Timer ids are the MenuTimer values 1 to 3; any other id is swallowed with 0.
      switch (static_cast<MenuTimer>(wparam)) {
        case MenuTimer::Scroll:
          menu.ScrollTick(level_);
          return 0;
        case MenuTimer::Poll:
          PollMouse();
          return 0;
        case MenuTimer::Morph:
          menu.MorphTick(level_);
          return 0;
      }
      return 0;
    default:
      return DefWindowProcW(window, msg, wparam, lparam);
  }
}

// --- SkinMenuPlatform
// -----------------------------------------------------------------------------

SkinMenuPlatform::SkinMenuPlatform(ui::TForm& owner) : owner_(owner), menu_(*this) {
  submenu_timer_.SetEnabled(false);
  // The tick takes the same guard as a window message, since SubmenuTick can close levels.
  submenu_timer_.OnTimer = [this] {
    const TskSkinMenu::Dispatch dispatch(menu_);
    menu_.SubmenuTick();
  };
}

const TextMeasure& SkinMenuPlatform::Text() const {
  return ui::ScreenTextMeasure();
}

MenuColors SkinMenuPlatform::Colors() const {
  const auto color = [](int index) { return Color{static_cast<int32_t>(GetSysColor(index))}; };
  return {color(COLOR_BTNFACE), color(COLOR_BTNHIGHLIGHT), color(COLOR_BTNSHADOW),
          color(COLOR_BTNTEXT), color(COLOR_WINDOW),       color(COLOR_WINDOWTEXT)};
}

Rect SkinMenuPlatform::WorkArea() const {
  return ui::WorkAreaNear(owner_.Handle());
}

bool SkinMenuPlatform::LayeredWindowsAvailable() const {
  return ui::LayeredWindowsAvailable();
}

void SkinMenuPlatform::ProcessPendingMessages() {
  ui::Application().ProcessMessages();
}

std::unique_ptr<MenuWindow> SkinMenuPlatform::CreateMenuWindow(MenuLevel& level) {
  return std::make_unique<TskSkinPopupWindow>(level, owner_.Handle());
}

void SkinMenuPlatform::StartSubmenuTimer(int interval) {
  // Setting the interval and then enabling the timer starts a full new delay.
  submenu_timer_.SetInterval(static_cast<unsigned>(interval));
  submenu_timer_.SetEnabled(true);
}

void SkinMenuPlatform::StopSubmenuTimer() {
  submenu_timer_.SetEnabled(false);
}

void SkinMenuPlatform::SendToOwner(uint32_t message) {
  // SendMessageW is synchronous, so the form has handled the message when this returns; without a
  // form handle nothing is sent.
  if (HWND owner = owner_.Handle()) SendMessageW(owner, message, 0, 0);
}

}  // namespace plumo
