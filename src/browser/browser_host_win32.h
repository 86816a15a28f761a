/*
 * Declares the client site that hosts one browser control inside a view window, and the interface
 * that view implements. TBrowserHost takes each callback the control makes on its site:
 * activation, window context, ambient properties through IDispatch, document UI, commands,
 * services and focus protection. It passes window and activation events on to its THostOwner and
 * keeps its settings for the control to read. It is created through Create and set as the
 * control's client site. Detach must be called before the owner goes, so that later callbacks
 * never reach a freed view.
 */
#pragma once

#include <windows.h>

#include <docobj.h>
#include <exdisp.h>
#include <mshtmhst.h>
#include <oleidl.h>
#include <servprov.h>

#include <string>

#include "browser/com_ptr_win32.h"
#include "browser/host_options.h"

namespace plumo::browser {

// The service identifier of IProtectFocus is its interface identifier.
inline const GUID& kProtectFocusService = __uuidof(IProtectFocus);

// The document host's command group (CGID_DocHostCommandHandler, which no import library
// defines).
inline constexpr GUID kDocHostCommandGroup = {
    0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

// Ambient properties the control asks its site for.
inline constexpr DISPID kDispidAmbientDownloadControl = -5512;
// Along with the download control identifier, these are the ambient properties the view may
// announce to the control through IOleControl::OnAmbientPropertyChange.
inline constexpr DISPID kDispidAmbientUserAgent = -5513;
inline constexpr DISPID kDispidAmbientUserMode = -709;

// What the host tells the control about how it may behave in this window.
struct THostSettings {
  std::string disable_ctrl_shortcuts{kDefaultDisableCtrlShortcuts};
  TUserInterfaceOptions user_interface_options = kDefaultUserInterfaceOptions;
  std::int32_t download_control = kAmbientDownloadControl;
};

// The view behind the host: the host answers the control, the view owns the window.
class THostOwner {
 public:
  // The window the control is placed in. For TBrowserView this is the view's own window, which it
  // also passes to DoVerb.
  virtual HWND HostWindow() const = 0;
  // TBrowserView clears its UI-active flag when this turns false. In both cases it posts itself a
  // request to re-scan the control's document windows.
  virtual void OnInPlaceActive(bool active) = 0;
  virtual void OnUIActive(bool active) = 0;
  virtual void OnPositionChange(const RECT& position) = 0;
  // TBrowserView turns RegisterAsDropTarget on only if the control reports it off, because
  // switching it on makes the control ask for a drop target again.
  virtual void EnableDropTarget() = 0;

 protected:
  // The destructor is protected and non-virtual, so nothing can delete an owner through this
  // interface. The host never owns its view.
  ~THostOwner() = default;
};

class TInPlaceFrame;

// The client site of one hosted browser control and every host callback it answers.
class TBrowserHost final : public IOleClientSite,
                           public IOleInPlaceSite,
                           public IDispatch,
                           public IDocHostUIHandler2,
                           public IDocHostShowUI,
                           public IOleCommandTarget,
                           public IServiceProvider,
                           public IProtectFocus {
 public:
  // This is the only way to make a host, because the constructor and destructor are private. The
  // view calls it with default settings before creating the control and handing it this site.
  static ComPtr<TBrowserHost> Create(THostOwner& owner, THostSettings settings);

  // The settings come back as a mutable reference. A change made after the site is set reaches the
  // control only once it is told, as the view does for the download control with
  // OnAmbientPropertyChange.
  THostSettings& settings() { return settings_; }
  // The control's in-place active object, once it has gone active; keys are offered to it.
  ComPtr<IOleInPlaceActiveObject> active_object() const;
  // The view is going: later callbacks answer without reaching it.
  void Detach();

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // IOleClientSite
  STDMETHODIMP SaveObject() override;
  STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
  STDMETHODIMP GetContainer(IOleContainer** container) override;
  STDMETHODIMP ShowObject() override;
  STDMETHODIMP OnShowWindow(BOOL show) override;
  STDMETHODIMP RequestNewObjectLayout() override;

  // IOleWindow, IOleInPlaceSite
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
  STDMETHODIMP CanInPlaceActivate() override;
  STDMETHODIMP OnInPlaceActivate() override;
  STDMETHODIMP OnUIActivate() override;
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) override;
  STDMETHODIMP Scroll(SIZE extent) override;
  STDMETHODIMP OnUIDeactivate(BOOL undoable) override;
  STDMETHODIMP OnInPlaceDeactivate() override;
  STDMETHODIMP DiscardUndoState() override;
  STDMETHODIMP DeactivateAndUndo() override;
  STDMETHODIMP OnPosRectChange(const RECT* position) override;

  // IDispatch: the ambient properties
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                             DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* exception, UINT* argument_error) override;

  // IDocHostUIHandler, IDocHostUIHandler2
  STDMETHODIMP ShowContextMenu(DWORD id, POINT* point, IUnknown* command_target,
                               IDispatch* object) override;
  STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* info) override;
  STDMETHODIMP ShowUI(DWORD id, IOleInPlaceActiveObject* active_object,
                      IOleCommandTarget* command_target, IOleInPlaceFrame* frame,
                      IOleInPlaceUIWindow* document) override;
  STDMETHODIMP HideUI() override;
  STDMETHODIMP UpdateUI() override;
  STDMETHODIMP EnableModeless(BOOL enable) override;
  STDMETHODIMP OnDocWindowActivate(BOOL activate) override;
  STDMETHODIMP OnFrameWindowActivate(BOOL activate) override;
  STDMETHODIMP ResizeBorder(const RECT* border, IOleInPlaceUIWindow* window,
                            BOOL frame_window) override;
  // TBrowserView::PreTranslateMessage calls this first for each key message, with a null group and
  // command 0. S_OK means the key is swallowed before the control sees it.
  STDMETHODIMP TranslateAccelerator(MSG* message, const GUID* group, DWORD command) override;
  STDMETHODIMP GetOptionKeyPath(LPOLESTR* key, DWORD reserved) override;
  STDMETHODIMP GetDropTarget(IDropTarget* drop_target, IDropTarget** replacement) override;
  STDMETHODIMP GetExternal(IDispatch** external) override;
  STDMETHODIMP TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) override;
  STDMETHODIMP FilterDataObject(IDataObject* data, IDataObject** filtered) override;
  STDMETHODIMP GetOverrideKeyPath(LPOLESTR* key, DWORD reserved) override;

  // IDocHostShowUI
  STDMETHODIMP ShowMessage(HWND window, LPOLESTR text, LPOLESTR caption, DWORD type,
                           LPOLESTR help_file, DWORD help_context, LRESULT* result) override;
  STDMETHODIMP ShowHelp(HWND window, LPOLESTR help_file, UINT command, DWORD data, POINT point,
                        IDispatch* object) override;

  // IOleCommandTarget
  STDMETHODIMP QueryStatus(const GUID* group, ULONG count, OLECMD* commands,
                           OLECMDTEXT* text) override;
  STDMETHODIMP Exec(const GUID* group, DWORD command, DWORD options, VARIANT* in,
                    VARIANT* out) override;

  // IServiceProvider
  STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** object) override;

  // IProtectFocus
  STDMETHODIMP AllowFocusChange(BOOL* allow) override;

 private:
  TBrowserHost(THostOwner& owner, THostSettings settings);
  // With the destructor private, the only way to destroy a host is for Release to bring the count
  // to zero.
  ~TBrowserHost();

  // The count starts at one, for the reference held by whoever created the object.
  LONG references_ = 1;
  // The owner is not owned here. It is a bare pointer that Detach cuts off while the view is being
  // torn down.
  THostOwner* owner_;
  THostSettings settings_;
  ComPtr<TInPlaceFrame> frame_;
};

}  // namespace plumo::browser
