/*
 * Hosts an embedded browser control as its OLE container: TBrowserHost is the client site,
 * in-place site, ambient-property dispatch, document-host UI handler, command target and service
 * provider in one reference-counted object, and TInPlaceFrame stands in for the frame window the
 * control asks for during activation. The host forwards activation, UI activation and position
 * changes to its THostOwner and answers the rest from THostSettings or with fixed replies. After
 * Detach both objects drop their owner and window, so later calls from the control get null
 * windows, failures or no-ops instead of reaching the owner.
 */
#include "browser/browser_host_win32.h"

#include <utility>

namespace plumo::browser {
namespace {

// GetKeyState sets the high bit of its SHORT result while the key is down, which makes the value
// negative.
bool KeyDown(int virtual_key) {
  return GetKeyState(virtual_key) < 0;
}

// Callers cast to one interface first because each base has its own vtable pointer in the object;
// the AddRef gives the caller its own reference, as QueryInterface requires.
template <class Interface>
HRESULT Hand(Interface* object, void** out) {
  object->AddRef();
  *out = object;
  return S_OK;
}

}  // namespace

// The frame window side of the in-place context. It is an object of its own because its
// window is the main window, while the site's window is the view.
class TInPlaceFrame final : public IOleInPlaceFrame {
 public:
  explicit TInPlaceFrame(HWND view) : view_(view) {}

  ComPtr<IOleInPlaceActiveObject> active_object() const { return active_object_; }
  void Detach() {
    view_ = nullptr;
    active_object_ = {};
  }

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceUIWindow ||
        iid == IID_IOleInPlaceFrame) {
      // Every frame interface is answered with the same IOleInPlaceFrame pointer, so the object
      // keeps a single identity.
      return Hand(static_cast<IOleInPlaceFrame*>(this), object);
    }
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&references_); }
  STDMETHODIMP_(ULONG) Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }

  // The frame's window is the top-level ancestor of the view; after Detach there is none, so the
  // control gets E_FAIL.
  STDMETHODIMP GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = view_ ? GetAncestor(view_, GA_ROOT) : nullptr;
    return *window ? S_OK : E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // The window has no tool space to lend.
  STDMETHODIMP GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(const BORDERWIDTHS*) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(const BORDERWIDTHS*) override { return S_OK; }
  // Keeps the control's active object for TBrowserHost::active_object; Detach drops it.
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* active_object, LPCOLESTR) override {
    active_object_ = AddRefed(active_object);
    return S_OK;
  }
  // The control's menus are never merged into the window.
  STDMETHODIMP InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return S_OK; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE tells the control that the frame translated no key.
  STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

 private:
  ~TInPlaceFrame() = default;

  // Starts at one reference; the Release that reaches zero deletes the object, and the private
  // destructor stops anything else from doing so.
  LONG references_ = 1;
  HWND view_;
  ComPtr<IOleInPlaceActiveObject> active_object_;
};

ComPtr<TBrowserHost> TBrowserHost::Create(THostOwner& owner, THostSettings settings) {
  return Adopt(new TBrowserHost(owner, std::move(settings)));
}

// The frame stores the owner's host window as it is at this moment; a later change of that window
// does not reach the frame.
TBrowserHost::TBrowserHost(THostOwner& owner, THostSettings settings)
    : owner_(&owner),
      settings_(std::move(settings)),
      frame_(Adopt(new TInPlaceFrame(owner.HostWindow()))) {}

TBrowserHost::~TBrowserHost() = default;

ComPtr<IOleInPlaceActiveObject> TBrowserHost::active_object() const {
  return frame_->active_object();
}

// Cuts both links to the owner while the control may still hold references to either object; each
// later call checks owner_ or view_ before using it.
void TBrowserHost::Detach() {
  owner_ = nullptr;
  frame_->Detach();
}

// --- IUnknown

STDMETHODIMP TBrowserHost::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // IUnknown is always answered with the IOleClientSite pointer, so every query for it yields the
  // same identity.
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
    return Hand(static_cast<IOleClientSite*>(this), object);
  }
  if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
    return Hand(static_cast<IOleInPlaceSite*>(this), object);
  }
  if (iid == IID_IDispatch) return Hand(static_cast<IDispatch*>(this), object);
  if (iid == __uuidof(IDocHostUIHandler) || iid == __uuidof(IDocHostUIHandler2)) {
    return Hand(static_cast<IDocHostUIHandler2*>(this), object);
  }
  if (iid == __uuidof(IDocHostShowUI)) return Hand(static_cast<IDocHostShowUI*>(this), object);
  if (iid == IID_IOleCommandTarget) return Hand(static_cast<IOleCommandTarget*>(this), object);
  if (iid == IID_IServiceProvider) return Hand(static_cast<IServiceProvider*>(this), object);
  if (iid == __uuidof(IProtectFocus)) return Hand(static_cast<IProtectFocus*>(this), object);
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) TBrowserHost::AddRef() {
  return InterlockedIncrement(&references_);
}

STDMETHODIMP_(ULONG) TBrowserHost::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return left;
}

// --- IOleClientSite: the control is never saved and lives in no document.

STDMETHODIMP TBrowserHost::SaveObject() {
  return E_NOTIMPL;
}

STDMETHODIMP TBrowserHost::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP TBrowserHost::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP TBrowserHost::ShowObject() {
  return S_OK;
}
STDMETHODIMP TBrowserHost::OnShowWindow(BOOL) {
  return S_OK;
}
STDMETHODIMP TBrowserHost::RequestNewObjectLayout() {
  return E_NOTIMPL;
}

// --- IOleInPlaceSite

STDMETHODIMP TBrowserHost::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = owner_ ? owner_->HostWindow() : nullptr;
  return *window ? S_OK : E_FAIL;
}

STDMETHODIMP TBrowserHost::ContextSensitiveHelp(BOOL) {
  return E_NOTIMPL;
}

STDMETHODIMP TBrowserHost::CanInPlaceActivate() {
  // S_FALSE refuses in-place activation once detached.
  return owner_ ? S_OK : S_FALSE;
}

STDMETHODIMP TBrowserHost::OnInPlaceActivate() {
  // Activation changes reach the owner only while attached; the call succeeds either way.
  if (owner_) owner_->OnInPlaceActive(true);
  return S_OK;
}

STDMETHODIMP TBrowserHost::OnUIActivate() {
  if (owner_) owner_->OnUIActive(true);
  return S_OK;
}

STDMETHODIMP TBrowserHost::GetWindowContext(IOleInPlaceFrame** frame,
                                            IOleInPlaceUIWindow** document, RECT* position,
                                            RECT* clip, OLEINPLACEFRAMEINFO* info) {
  // The frame is AddRef'd because the caller receives an owned pointer; no separate document
  // window is offered, so *document is null.
  if (!frame || !document || !position || !clip || !info) return E_POINTER;
  *document = nullptr;
  frame_->AddRef();
  *frame = frame_.get();
  const HWND window = owner_ ? owner_->HostWindow() : nullptr;
  // Position and clip are both the host's client rectangle, all zeros after Detach, so the control
  // fills the host window.
  RECT client{};
  if (window) GetClientRect(window, &client);
  *position = client;
  *clip = client;
  info->cb = sizeof(OLEINPLACEFRAMEINFO);
  info->fMDIApp = FALSE;
  // The frame info names the top-level window and offers no accelerator table.
  info->hwndFrame = window ? GetAncestor(window, GA_ROOT) : nullptr;
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

STDMETHODIMP TBrowserHost::Scroll(SIZE) {
  return E_NOTIMPL;
}

STDMETHODIMP TBrowserHost::OnUIDeactivate(BOOL) {
  if (owner_) owner_->OnUIActive(false);
  return S_OK;
}

STDMETHODIMP TBrowserHost::OnInPlaceDeactivate() {
  if (owner_) owner_->OnInPlaceActive(false);
  return S_OK;
}

STDMETHODIMP TBrowserHost::DiscardUndoState() {
  return E_NOTIMPL;
}
STDMETHODIMP TBrowserHost::DeactivateAndUndo() {
  return E_NOTIMPL;
}

STDMETHODIMP TBrowserHost::OnPosRectChange(const RECT* position) {
  if (!position) return E_POINTER;
  if (owner_) owner_->OnPositionChange(*position);
  return S_OK;
}

// --- IDispatch: only the ambient properties, answered by identifier.

STDMETHODIMP TBrowserHost::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

STDMETHODIMP TBrowserHost::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP TBrowserHost::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

STDMETHODIMP TBrowserHost::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                                  EXCEPINFO*, UINT*) {
  // Ambient properties are only read; any other dispatch kind is reported as a missing member.
  if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
  switch (id) {
    case kDispidAmbientDownloadControl:
      if (!result) return E_POINTER;
      VariantInit(result);
      result->vt = VT_I4;
      result->lVal = settings_.download_control;
      return S_OK;
    case kDispidAmbientUserMode:
      if (!result) return E_POINTER;
      VariantInit(result);
      // User mode true tells the control it runs for use, not in a designer.
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_TRUE;
      return S_OK;
    case kDispidAmbientUserAgent:  // the control's own applies
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

// --- IDocHostUIHandler

STDMETHODIMP TBrowserHost::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) {
  // S_FALSE lets the control show its own context menu.
  return S_FALSE;
}

STDMETHODIMP TBrowserHost::GetHostInfo(DOCHOSTUIINFO* info) {
  if (!info) return E_POINTER;
  info->cbSize = sizeof(DOCHOSTUIINFO);
  // The flags come from the settings' user interface options through HostInfoFlags; double clicks
  // keep their default handling.
  info->dwFlags = HostInfoFlags(settings_.user_interface_options);
  info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
  info->pchHostCss = nullptr;
  info->pchHostNS = nullptr;
  return S_OK;
}

STDMETHODIMP TBrowserHost::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                  IOleInPlaceFrame*, IOleInPlaceUIWindow*) {
  // S_FALSE leaves the control to show its own menus and toolbars.
  return S_FALSE;
}

STDMETHODIMP TBrowserHost::HideUI() {
  return S_FALSE;
}
STDMETHODIMP TBrowserHost::UpdateUI() {
  return S_FALSE;
}
STDMETHODIMP TBrowserHost::EnableModeless(BOOL) {
  return S_OK;
}
STDMETHODIMP TBrowserHost::OnDocWindowActivate(BOOL) {
  return S_OK;
}
STDMETHODIMP TBrowserHost::OnFrameWindowActivate(BOOL) {
  return S_OK;
}
STDMETHODIMP TBrowserHost::ResizeBorder(const RECT*, IOleInPlaceUIWindow*, BOOL) {
  return S_OK;
}

STDMETHODIMP TBrowserHost::TranslateAccelerator(MSG* message, const GUID*, DWORD) {
  if (!message) return E_POINTER;
  // S_OK tells the control the key was handled, which swallows a Ctrl shortcut that
  // IsDisabledCtrlShortcut picks from the settings, message, key code and the Ctrl and Shift
  // states read at this moment; S_FALSE lets the control process it.
  const bool swallow = IsDisabledCtrlShortcut(settings_.disable_ctrl_shortcuts, message->message,
                                              static_cast<std::uint32_t>(message->wParam),
                                              KeyDown(VK_CONTROL), KeyDown(VK_SHIFT));
  return swallow ? S_OK : S_FALSE;
}

STDMETHODIMP TBrowserHost::GetOptionKeyPath(LPOLESTR* key, DWORD) {
  if (key) *key = nullptr;
  return S_FALSE;
}

// Each call tells the owner to enable its drop target; E_NOTIMPL with a null replacement keeps the
// control's own target.
STDMETHODIMP TBrowserHost::GetDropTarget(IDropTarget*, IDropTarget** replacement) {
  if (replacement) *replacement = nullptr;
  if (owner_) owner_->EnableDropTarget();
  return E_NOTIMPL;
}

STDMETHODIMP TBrowserHost::GetExternal(IDispatch** external) {
  if (external) *external = nullptr;
  // S_FALSE with null gives page scripts no external object.
  return S_FALSE;
}

STDMETHODIMP TBrowserHost::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
  if (translated) *translated = nullptr;
  // S_FALSE with null leaves every URL as the control had it.
  return S_FALSE;
}

STDMETHODIMP TBrowserHost::FilterDataObject(IDataObject*, IDataObject** filtered) {
  if (filtered) *filtered = nullptr;
  return S_FALSE;
}

STDMETHODIMP TBrowserHost::GetOverrideKeyPath(LPOLESTR* key, DWORD) {
  if (key) *key = nullptr;
  return S_FALSE;
}

// --- IDocHostShowUI: the control shows its own boxes and help.

STDMETHODIMP TBrowserHost::ShowMessage(HWND, LPOLESTR, LPOLESTR, DWORD, LPOLESTR, DWORD, LRESULT*) {
  return S_FALSE;
}

STDMETHODIMP TBrowserHost::ShowHelp(HWND, LPOLESTR, UINT, DWORD, POINT, IDispatch*) {
  return S_FALSE;
}

// --- IOleCommandTarget: script errors are answered "keep running", silently.

STDMETHODIMP TBrowserHost::QueryStatus(const GUID* group, ULONG count, OLECMD* commands,
                                       OLECMDTEXT*) {
  if (!commands) return E_POINTER;
  // Only the show-script-error command in the document-host group is reported as supported and
  // enabled; every other entry gets no flags.
  const bool host_group = group && *group == kDocHostCommandGroup;
  for (ULONG i = 0; i < count; ++i) {
    commands[i].cmdf = host_group && commands[i].cmdID == OLECMDID_SHOWSCRIPTERROR
                           ? OLECMDF_SUPPORTED | OLECMDF_ENABLED
                           : 0;
  }
  return S_OK;
}

STDMETHODIMP TBrowserHost::Exec(const GUID* group, DWORD command, DWORD, VARIANT*, VARIANT* out) {
  if (group && *group == kDocHostCommandGroup && command == OLECMDID_SHOWSCRIPTERROR) {
    if (out) {
      // VariantClear releases whatever `out` held before it is overwritten.
      VariantClear(out);
      out->vt = VT_BOOL;
      out->boolVal = VARIANT_TRUE;
    }
    return S_OK;
  }
  return OLECMDERR_E_NOTSUPPORTED;
}

// --- IServiceProvider, IProtectFocus

STDMETHODIMP TBrowserHost::QueryService(REFGUID service, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // Only the focus service: a page may move the focus, and nothing else is handed out.
  if (service == kProtectFocusService && (iid == __uuidof(IProtectFocus) || iid == IID_IUnknown)) {
    return Hand(static_cast<IProtectFocus*>(this), object);
  }
  return E_NOINTERFACE;
}

STDMETHODIMP TBrowserHost::AllowFocusChange(BOOL* allow) {
  if (!allow) return E_POINTER;
  *allow = TRUE;
  return S_OK;
}

}  // namespace plumo::browser
