#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "skin/frame/frame_controller.h"
#include "skin/frame/skin_menu_win32.h"
#include "ui/bitmap_win32.h"
#include "ui/forms.h"

namespace plumo {

// A popup menu component: its items show as skinned windows through the frame of its form.
class TskSkinPopupMenu {
 public:
  explicit TskSkinPopupMenu(ui::TForm& form) : form_(form) {}

  std::vector<SkinMenuItem> Items;
  std::shared_ptr<const SkinMenuImages> Images;
  // The skin to wear; none: the frame's menu skin, else the frame's own.
  TskSkinData* SkinData = nullptr;
  std::function<void()> OnPopup;

  // Shows the items at a screen point; nothing shows on a form without a skinned frame.
  void Popup(int32_t x, int32_t y);

 private:
  ui::TForm& form_;
};

// The skinned frame of a form: it replaces the platform's caption and border by the skin's,
// shapes the window to the skin's mask and runs the caption buttons and window states. It
// attaches itself to its form when made (installing its own message entry in front of the
// form's) and puts the form back as it was when it goes. All decisions are the controller's;
// this class only moves the form's messages to it and carries out what it asks.
class TskSkinFrame : private FrameHost {
 public:
  explicit TskSkinFrame(ui::TForm& form);
  ~TskSkinFrame() override;
  TskSkinFrame(const TskSkinFrame&) = delete;
  TskSkinFrame& operator=(const TskSkinFrame&) = delete;

  // The frame's settings and state.
  FrameController& Controller() { return controller_; }
  const FrameController& Controller() const { return controller_; }
  void SetSkinData(TskSkinData* skin_data) { controller_.SetSkinData(skin_data); }
  ui::TForm& Form() { return form_; }
  // The form's skinned menus, and the notification-area menu (restore, close) they show.
  TskSkinMenu& Menus() { return menus_.Menu(); }
  TskSkinPopupMenu& TrayMenu() { return tray_menu_; }
  // Shows the children of `root` at a screen point in the skin given (a popup menu's Popup).
  void PopupMenu(SkinMenuItem root, TskSkinData* skin, Point at);

  // The frame that skins a form, or null.
  static TskSkinFrame* Of(const ui::TForm& form);

 private:
  void WndProc(ui::TMessage& message);
  void Default(ui::TMessage& message) { saved_proc_(message); }
  void PaintFrame();
  void EraseBackground(HDC dc);
  void ShowWindowMessage(bool showing);
  void FadeIn();
  void WalkSkinControls(UINT message, TskSkinData* sender);
  void OpenMenu(SkinMenuItem root, TskSkinData* skin, const Rect& anchor, bool upward);
  // Hands the application's key presses to the open menu and keeps wheel turns from the form.
  bool MenuMessageFilter(const MSG& message);
  void EndMenuState();
  HWND Handle() const { return form_.Handle(); }

  // FrameHost
  Rect WindowRect() const override;
  void SetWindowRect(const Rect& rect) override;
  void SetClientSize(int32_t width, int32_t height) override;
  bool IsApplicationMainForm() const override;
  std::string Caption() const override;
  Point CursorPos() const override;
  Rect WorkArea() const override;
  Rect MonitorArea() const override;
  std::vector<Point> MinimizedFramePositions() const override;
  const TextMeasure& Text() const override;
  FrameColors Colors() const override;
  plumo::Size SmallIconSize() const override;
  Bitmap SmallIcon(Color background) const override;
  void RepaintFrame() override;
  void DrawOnFrame(const Bitmap& pixels, Point at, const std::vector<TextRun>& texts) override;
  void RepaintClient() override;
  void SetWindowRegion(const Region* region) override;
  void CaptureMouse() override;
  void ReleaseMouse() override;
  void StartTimer(FrameTimer timer, int interval) override;
  void StopTimer(FrameTimer timer) override;
  void CloseForm() override;
  void MinimizeApplication() override;
  void RestoreApplication() override;
  void ShowPopupMenu(std::vector<SkinMenuItem> items, const Rect& anchor, bool upward) override;
  void CloseMenus() override;
  void ShowObjectHint(const std::string& text) override;
  void HideObjectHint() override;

  ui::TForm& form_;
  ui::TWndMethod saved_proc_;
  FrameController controller_;
  // The window's pixels of the last paint, kept while the size stays.
  ui::DibSection surface_;
  int32_t surface_width_ = 0;
  int32_t surface_height_ = 0;
  // While a menu run is active: the filter on the application's messages.
  int menu_filter_ = 0;
  TskSkinPopupMenu tray_menu_;
  // Last: its windows close first.
  SkinMenuPlatform menus_;
};

}  // namespace plumo
