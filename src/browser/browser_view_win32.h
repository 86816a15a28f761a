#pragma once

#include <windows.h>

#include <exdisp.h>
#include <oleidl.h>
#include <urlmon.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "browser/browser_host_win32.h"
#include "browser/browser_support_win32.h"
#include "browser/com_ptr_win32.h"

namespace plumo::browser {

// A child window showing HTML pages through the platform's web browser control. It answers
// the control's host callbacks so that the control behaves as part of the window: no new
// browser windows on Ctrl+N, no script error boxes, keys and focus kept in the page.
// Needs a BrowserSupport alive on the thread.
class TBrowserView final : private THostOwner {
 public:
  // Throws EOleError when the window or the control cannot be made.
  static std::unique_ptr<TBrowserView> Create(HWND parent, const RECT& bounds);
  ~TBrowserView();
  TBrowserView(const TBrowserView&) = delete;
  TBrowserView& operator=(const TBrowserView&) = delete;

  HWND hwnd() const { return hwnd_; }
  // In the parent's client coordinates.
  void SetBounds(const RECT& bounds);

  // Asks the control to go to `address`. With a time-out of 0 it returns true at once and the
  // page loads on its own; otherwise it waits, running the message loop, until the page is
  // complete (true), or the time-out passes, `on_busy_wait` gives up, the view goes or the
  // application quits (false). Throws EOleError when the control refuses the request.
  bool NavigateWait(std::wstring_view address, unsigned timeout_ms);
  // Called on every turn of a waiting navigation; returning true gives the wait up.
  std::function<bool()> on_busy_wait;

  // For the message loop: offers a key message meant for a browser view to its page before
  // it is translated and dispatched. True when the page (or the shortcut filter) took it; the
  // message must then not be dispatched.
  static bool PreTranslateMessage(const MSG& message);
  static TBrowserView* FromWindow(HWND window);

  // The settings the host answers the control with; the layout may change them after Create.
  THostSettings& host_settings() { return host_->settings(); }
  // The control and the site it talks to.
  IWebBrowser2* browser() const { return browser_.get(); }
  IOleClientSite* site() const { return host_.get(); }
  bool holds_dialog_watcher() const { return owns_dialog_watcher_; }

 private:
  TBrowserView();

  static ATOM ViewClass();
  static LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK DocumentProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                       UINT_PTR id, DWORD_PTR view);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  void CreateControl();
  void ConfigureAfterLoad();
  void CreateOptionObjects();
  void Teardown();
  void FitControl();
  void Activate(LONG verb);
  void BecomeActiveControl();
  void TakeFocus();
  void OnDocumentFocus();
  void WatchDocumentWindows();
  void UnwatchDocumentWindows();
  bool WaitUntilComplete(unsigned timeout_ms);

  // THostOwner
  HWND HostWindow() const override { return hwnd_; }
  void OnInPlaceActive(bool active) override;
  void OnUIActive(bool active) override;
  void OnPositionChange(const RECT& position) override;
  void EnableDropTarget() override;

  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  ComPtr<TBrowserHost> host_;
  ComPtr<IOleObject> control_;
  ComPtr<IWebBrowser2> browser_;
  ComPtr<IInternetSecurityManager> security_manager_;
  ComPtr<IInternetZoneManager> zone_manager_;
  std::vector<HWND> document_windows_;
  bool owns_dialog_watcher_ = false;
  bool ui_active_ = false;
  bool activating_ = false;
  bool torn_down_ = false;
  // Shared with running waits, which must not touch a view freed by a handler they ran.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plumo::browser
