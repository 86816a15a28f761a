#include <windows.h>

#include "app/main_form_win32.h"
#include "app/video_fallback_win32.h"
#include "app/video_status.h"
#include "browser/browser_view_win32.h"
#include "ui/application.h"

namespace {

using plumo::app::PlayerView;

class BrowserPlayerView final : public PlayerView {
 public:
  explicit BrowserPlayerView(std::unique_ptr<plumo::browser::TBrowserView> view)
      : view_(std::move(view)) {}
  HWND Window() const override { return view_->hwnd(); }
  void SetBounds(const RECT& bounds) override { view_->SetBounds(bounds); }
  void Navigate(const std::wstring& address) override { view_->NavigateWait(address, 0); }

 private:
  std::unique_ptr<plumo::browser::TBrowserView> view_;
};

std::unique_ptr<PlayerView> CreateBrowserView(HWND parent, const RECT& bounds) {
  try {
    return std::make_unique<BrowserPlayerView>(
        plumo::browser::TBrowserView::Create(parent, bounds));
  } catch (...) {
    // Without the browser control the window still opens: the buttons, the ticker, the boss
    // key and the file association all work, and the user is told why nothing plays.
    plumo::ui::Application().HandleException();
    return nullptr;
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // OLE, the floating-point control word and the input fixes must be in place before any
  // window exists, and are undone only after the last one is gone.
  plumo::browser::BrowserSupport browser_support;

  plumo::ui::TApplication& application = plumo::ui::Application();
  application.Initialize();
  application.AddMessageFilter(
      [](MSG& message) { return plumo::browser::TBrowserView::PreTranslateMessage(message); });

  plumo::app::ShellServices services = plumo::app::ShellServices::FromSystem();
  services.create_view = CreateBrowserView;
  // The browser's video needs a document mode the control does not give a program unasked;
  // it reads the setting when it is first made.
  if (!services.flash_runtime) {
    plumo::app::EnsureBrowserEmulation(plumo::app::FileNameOf(services.program_file));
  }
  application.CreateForm<plumo::app::TForm1>(std::move(services));
  application.Run();
  application.DestroyForms();
  return 0;
}
