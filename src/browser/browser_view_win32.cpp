#include "browser/browser_view_win32.h"

#include <commctrl.h>
#include <olectl.h>

#include "browser/dialog_watcher_win32.h"
#include "browser/ole_error_win32.h"
#include "ui/forms.h"

namespace plumo::browser {
namespace {

constexpr wchar_t kViewClassName[] = L"TBrowserView";
constexpr UINT_PTR kDocumentSubclassId = 0x504C4256;  // "PLBV"
// Private to the view's own window class.
constexpr UINT kWatchDocumentWindows = WM_APP + 1;
// The control's windows nest: embedding frame, document view, document and, for a folder,
// its list; deeper windows belong to the page.
constexpr int kDocumentWindowDepth = 4;
constexpr LRESULT kWantedKeys = DLGC_WANTALLKEYS | DLGC_WANTCHARS;

struct BstrDeleter {
  void operator()(BSTR text) const { SysFreeString(text); }
};
using Bstr = std::unique_ptr<OLECHAR, BstrDeleter>;

// The security and zone managers come from urlmon, which the program does not link: the
// control loads it anyway, and the view only needs these two entry points.
template <class Manager>
ComPtr<Manager> CreateUrlmonManager(const char* entry_point, IServiceProvider* site) {
  using Factory = HRESULT(WINAPI*)(IServiceProvider*, Manager**, DWORD);
  static const HMODULE urlmon = LoadLibraryW(L"urlmon.dll");  // stays for the process
  if (!urlmon) return {};
  const FARPROC found = GetProcAddress(urlmon, entry_point);
  if (!found) return {};
  const auto factory = reinterpret_cast<Factory>(reinterpret_cast<void (*)()>(found));
  ComPtr<Manager> manager;
  if (FAILED(factory(site, manager.receive(), 0))) return {};
  return manager;
}

}  // namespace

TBrowserView::TBrowserView() = default;

ATOM TBrowserView::ViewClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = ViewProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A page is white until the control has painted it.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = kViewClassName;
    return RegisterClassExW(&window_class);
  }();
  return atom;
}

std::unique_ptr<TBrowserView> TBrowserView::Create(HWND parent, const RECT& bounds) {
  if (!ViewClass()) throw EOleError(HRESULT_FROM_WIN32(GetLastError()));
  std::unique_ptr<TBrowserView> view(new TBrowserView());
  view->hwnd_ = CreateWindowExW(
      0, kViewClassName, L"",
      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP, bounds.left,
      bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
      GetModuleHandleW(nullptr), view.get());
  if (!view->hwnd_) throw EOleError(HRESULT_FROM_WIN32(GetLastError()));
  view->CreateControl();
  view->ConfigureAfterLoad();
  return view;
}

TBrowserView::~TBrowserView() {
  *alive_ = false;
  if (hwnd_) DestroyWindow(hwnd_);  // tears down from WM_DESTROY
  Teardown();
}

TBrowserView* TBrowserView::FromWindow(HWND window) {
  if (!window || static_cast<ATOM>(GetClassLongPtrW(window, GCW_ATOM)) != ViewClass()) {
    return nullptr;
  }
  return reinterpret_cast<TBrowserView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void TBrowserView::SetBounds(const RECT& bounds) {
  MoveWindow(hwnd_, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
             TRUE);
}

// --- creation and teardown

void TBrowserView::CreateControl() {
  host_ = TBrowserHost::Create(*this, THostSettings{});
  OleCheck(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                            ReceiveVoid(control_)));
  // The control reads its host's settings from the site as soon as it has one.
  OleCheck(control_->SetClientSite(host_.get()));
  if (auto persist = QueryAs<IPersistStreamInit>(control_)) persist->InitNew();
  if (auto control = QueryAs<IOleControl>(control_)) {
    control->OnAmbientPropertyChange(kDispidAmbientDownloadControl);
  }
  browser_ = QueryAs<IWebBrowser2>(control_);
  if (!browser_) throw EOleError(E_NOINTERFACE);
  Activate(OLEIVERB_INPLACEACTIVATE);
  FitControl();
}

void TBrowserView::ConfigureAfterLoad() {
  CreateOptionObjects();
  BrowserSupport::RestoreFpuControlWord();
  owner_ = GetAncestor(hwnd_, GA_ROOT);
  owns_dialog_watcher_ = owner_ && owner_ != hwnd_ && InstallDialogWatcher(owner_, "");
  WatchDocumentWindows();
}

void TBrowserView::CreateOptionObjects() {
  security_manager_ =
      CreateUrlmonManager<IInternetSecurityManager>("CoInternetCreateSecurityManager", host_.get());
  zone_manager_ =
      CreateUrlmonManager<IInternetZoneManager>("CoInternetCreateZoneManager", host_.get());
}

void TBrowserView::Teardown() {
  if (torn_down_) return;
  torn_down_ = true;
  security_manager_ = {};
  zone_manager_ = {};
  if (owns_dialog_watcher_) RemoveDialogWatcher(owner_);
  owns_dialog_watcher_ = false;
  UnwatchDocumentWindows();
  if (control_) {
    if (auto in_place = QueryAs<IOleInPlaceObject>(control_)) in_place->InPlaceDeactivate();
    control_->Close(OLECLOSE_NOSAVE);
    control_->SetClientSite(nullptr);
  }
  browser_ = {};
  control_ = {};
  if (host_) host_->Detach();
}

// --- window

LRESULT CALLBACK TBrowserView::ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* created = static_cast<TBrowserView*>(creation->lpCreateParams);
    created->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  TBrowserView* view = FromWindow(window);
  if (!view) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    view->hwnd_ = nullptr;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return view->Handle(message, wparam, lparam);
}

LRESULT TBrowserView::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Tab, arrows and Enter belong to the page, not to the window's dialog navigation,
      // and typed characters to its fields rather than to the window's mnemonics.
      return kWantedKeys;
    case WM_SIZE:
      FitControl();
      return 0;
    case WM_SETFOCUS:
      // Tabbing onto the view means tabbing into its page.
      TakeFocus();
      return 0;
    case WM_PARENTNOTIFY:
      if (LOWORD(wparam) == WM_CREATE) PostMessageW(hwnd_, kWatchDocumentWindows, 0, 0);
      break;
    case kWatchDocumentWindows:
      WatchDocumentWindows();
      return 0;
    case kBrowserFocusRequest:
      TakeFocus();
      return 0;
    case WM_DESTROY:
      Teardown();
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void TBrowserView::FitControl() {
  if (!control_ || !hwnd_) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  if (auto in_place = QueryAs<IOleInPlaceObject>(control_)) {
    in_place->SetObjectRects(&client, &client);
  }
}

void TBrowserView::Activate(LONG verb) {
  if (!control_ || activating_) return;
  activating_ = true;
  RECT client;
  GetClientRect(hwnd_, &client);
  const HRESULT result = control_->DoVerb(verb, nullptr, host_.get(), 0, hwnd_, &client);
  activating_ = false;
  OleCheck(result);
}

// --- focus

void TBrowserView::BecomeActiveControl() {
  // Whichever of its windows has the focus, the form's active control is the view.
  if (ui::TForm* form = ui::TForm::Of(hwnd_)) form->SetActiveControl(hwnd_);
}

void TBrowserView::TakeFocus() {
  BecomeActiveControl();
  WatchDocumentWindows();
  if (document_windows_.empty()) {
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    return;
  }
  const HWND focus = GetFocus();
  if (focus != hwnd_ && IsChild(hwnd_, focus)) return;
  OnDocumentFocus();
  // A control that takes no focus on activation still gets it: keys must reach the page.
  const HWND now = GetFocus();
  if (now == hwnd_ || !IsChild(hwnd_, now)) SetFocus(document_windows_.back());
}

void TBrowserView::OnDocumentFocus() {
  BecomeActiveControl();
  if (ui_active_ || activating_) return;
  try {
    Activate(OLEIVERB_UIACTIVATE);
  } catch (const EOleError&) {
    // A document that will not go active keeps the focus it has; nothing is lost.
  }
}

void TBrowserView::WatchDocumentWindows() {
  std::vector<HWND> found;
  for (HWND window = hwnd_ ? GetWindow(hwnd_, GW_CHILD) : nullptr;
       window && found.size() < kDocumentWindowDepth; window = GetWindow(window, GW_CHILD)) {
    found.push_back(window);
  }
  if (found == document_windows_) return;
  UnwatchDocumentWindows();
  for (HWND window : found) {
    SetWindowSubclass(window, DocumentProc, kDocumentSubclassId, reinterpret_cast<DWORD_PTR>(this));
  }
  document_windows_ = std::move(found);
}

void TBrowserView::UnwatchDocumentWindows() {
  for (HWND window : document_windows_) {
    RemoveWindowSubclass(window, DocumentProc, kDocumentSubclassId);
  }
  document_windows_.clear();
}

LRESULT CALLBACK TBrowserView::DocumentProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                            UINT_PTR, DWORD_PTR data) {
  auto* view = reinterpret_cast<TBrowserView*>(data);
  switch (message) {
    case WM_GETDLGCODE:
      return DefSubclassProc(window, message, wparam, lparam) | kWantedKeys;
    case WM_SETFOCUS: {
      const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
      view->OnDocumentFocus();
      return result;
    }
    case WM_PARENTNOTIFY:
      // Creation is told to the parent only, so the deeper windows are seen from here.
      if (LOWORD(wparam) == WM_CREATE && view->hwnd_) {
        PostMessageW(view->hwnd_, kWatchDocumentWindows, 0, 0);
      }
      break;
    case WM_DESTROY: {
      // The control replaces its document windows on some navigations; watch the new ones.
      const HWND view_window = view->hwnd_;
      view->UnwatchDocumentWindows();
      if (view_window) PostMessageW(view_window, kWatchDocumentWindows, 0, 0);
      return DefSubclassProc(window, message, wparam, lparam);
    }
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

// --- host events

void TBrowserView::OnInPlaceActive(bool active) {
  if (!active) ui_active_ = false;
  if (hwnd_) PostMessageW(hwnd_, kWatchDocumentWindows, 0, 0);
}

void TBrowserView::OnUIActive(bool active) {
  ui_active_ = active;
}

void TBrowserView::OnPositionChange(const RECT& position) {
  if (!control_ || !hwnd_) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  if (auto in_place = QueryAs<IOleInPlaceObject>(control_)) {
    in_place->SetObjectRects(&position, &client);
  }
}

void TBrowserView::EnableDropTarget() {
  if (!browser_) return;
  VARIANT_BOOL registered = VARIANT_FALSE;
  // Asking only when off: switching it on makes the control ask for a drop target again.
  if (SUCCEEDED(browser_->get_RegisterAsDropTarget(&registered)) && !registered) {
    browser_->put_RegisterAsDropTarget(VARIANT_TRUE);
  }
}

// --- keys

bool TBrowserView::PreTranslateMessage(const MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  TBrowserView* view = nullptr;
  for (HWND window = message.hwnd; window && !view; window = GetParent(window)) {
    view = FromWindow(window);
  }
  if (!view || !view->host_) return false;
  MSG copy = message;
  // The host's own filter first, so a shortcut stays swallowed whatever the control does.
  if (view->host_->TranslateAccelerator(&copy, nullptr, 0) == S_OK) return true;
  ComPtr<IOleInPlaceActiveObject> active = view->host_->active_object();
  if (!active && view->control_) active = QueryAs<IOleInPlaceActiveObject>(view->control_);
  return active && active->TranslateAccelerator(&copy) == S_OK;
}

// --- navigation

bool TBrowserView::NavigateWait(std::wstring_view address, unsigned timeout_ms) {
  if (!browser_) throw EOleError(E_UNEXPECTED);
  const Bstr url(SysAllocStringLen(address.data(), static_cast<UINT>(address.size())));
  if (!url) throw EOleError(E_OUTOFMEMORY);
  VARIANT empty;
  VariantInit(&empty);
  OleCheck(browser_->Navigate(url.get(), &empty, &empty, &empty, &empty));
  if (timeout_ms == 0) return true;
  return WaitUntilComplete(timeout_ms);
}

bool TBrowserView::WaitUntilComplete(unsigned timeout_ms) {
  const std::shared_ptr<bool> alive = alive_;
  const DWORD start = GetTickCount();
  for (;;) {
    // Members are touched only after this check: a handler run below may free the view.
    if (!*alive || !browser_) return false;
    READYSTATE state = READYSTATE_UNINITIALIZED;
    if (SUCCEEDED(browser_->get_ReadyState(&state)) && state == READYSTATE_COMPLETE) return true;
    if (on_busy_wait && on_busy_wait()) return false;
    if (GetTickCount() - start > timeout_ms) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // The application is ending: leave the quit for the real loop.
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
      }
      if (!PreTranslateMessage(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    Sleep(1);
  }
}

}  // namespace plumo::browser
