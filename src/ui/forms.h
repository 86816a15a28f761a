#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/rect.h"
#include "ui/controls.h"

namespace plumo::ui {

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum class TPosition { poDesigned, poDesktopCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// How a form is made: what a form's stored layout says about the window itself.
struct TFormLayout {
  std::wstring class_name = L"TForm";
  std::string caption;
  int left = 0;
  int top = 0;
  int client_width = 0;
  int client_height = 0;
  TBorderStyle border_style = TBorderStyle::bsSizeable;
  unsigned border_icons = biSystemMenu | biMinimize | biMaximize;
  TPosition position = TPosition::poDesigned;
  Color color = clBtnFace;
  TFont font;
};

// A top-level window with its creation, show and close handlers. A form starts hidden; its
// taskbar button is there exactly while it is shown.
class TForm : public TWinControl {
 public:
  explicit TForm(const TFormLayout& layout);
  ~TForm() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  std::function<void(TCloseAction& action)> OnClose;

  // Runs OnCreate once the form and its components exist. An exception is reported in the
  // application's error box and the form goes on without the rest of the handler.
  void DoCreate();
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Asks the form to close: OnClose decides; closing the main form ends the program.
  void Close();
  // Showing a hidden form places it (centred on its first show, as its position asks), runs
  // OnShow, reporting an exception from it, and shows the window all the same.
  void SetVisible(bool visible) override;

  // The window inside the form that last took the keyboard focus through the layer's
  // bookkeeping (a control's WM_SETFOCUS, or a hosted window saying so), or null. A form
  // that is activated again gives the focus back to it.
  HWND ActiveControl() const;
  void SetActiveControl(HWND control);
  // The form a window belongs to, or null when its top-level window is no form.
  static TForm* Of(HWND window);

  int ClientWidth() const { return ClientRect().width(); }
  int ClientHeight() const { return ClientRect().height(); }
  // Sizes the window so its client area gets this size, whatever frame surrounds it.
  void SetClientSize(int width, int height);
  TBorderStyle BorderStyle() const { return border_style_; }
  unsigned BorderIcons() const { return border_icons_; }
  // Also takes the platform's caption buttons off the window.
  void SetBorderIcons(unsigned icons);
  TPosition Position() const { return position_; }

 protected:
  void WndProc(TMessage& message) override;

 private:
  void PlaceForFirstShow();

  TBorderStyle border_style_;
  unsigned border_icons_;
  TPosition position_;
  bool shown_before_ = false;
  HWND active_control_ = nullptr;
};

// The work area of the monitor nearest the window: the screen without the taskbar.
Rect WorkAreaNear(HWND window);

}  // namespace plumo::ui
