#pragma once

#include <windows.h>

#include <memory>

#include "skin/frame/skin_menu.h"
#include "ui/forms.h"
#include "ui/handles.h"
#include "ui/timer.h"

namespace plumo {

// The window of one open menu level: a borderless tool window above all others that never
// takes the activation or the keyboard focus from the form, cut to the skin's mask and
// painted from the level's picture in one copy. Its timers poll the mouse, scroll and morph.
class TskSkinPopupWindow : public MenuWindow {
 public:
  TskSkinPopupWindow(MenuLevel& level, HWND owner);
  ~TskSkinPopupWindow() override;
  TskSkinPopupWindow(const TskSkinPopupWindow&) = delete;
  TskSkinPopupWindow& operator=(const TskSkinPopupWindow&) = delete;

  HWND Handle() const { return window_.get(); }
  // The level a window of this class shows, or null for any other window.
  static MenuLevel* LevelOf(HWND window);

  void Show(const Rect& bounds, const Region* region, std::optional<uint8_t> alpha) override;
  void SetAlpha(uint8_t alpha) override;
  void Repaint() override;
  void DrawPart(const MenuImage& image, Point at) override;
  void StartTimer(MenuTimer timer, int interval) override;
  void StopTimer(MenuTimer timer) override;
  void Close() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  // `window` is the window's handle also while it is being made.
  LRESULT Message(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  void Paint(HDC dc, const MenuImage& image, Point at) const;
  void PollMouse();

  MenuLevel& level_;
  ui::WindowHandle window_;
};

// The platform side of one form's skinned menus: their windows, the submenu delay, the
// form's work area and the messages to the form.
class SkinMenuPlatform : public MenuHost {
 public:
  explicit SkinMenuPlatform(ui::TForm& owner);
  SkinMenuPlatform(const SkinMenuPlatform&) = delete;
  SkinMenuPlatform& operator=(const SkinMenuPlatform&) = delete;

  TskSkinMenu& Menu() { return menu_; }

  const TextMeasure& Text() const override;
  MenuColors Colors() const override;
  Rect WorkArea() const override;
  bool LayeredWindowsAvailable() const override;
  void ProcessPendingMessages() override;
  std::unique_ptr<MenuWindow> CreateMenuWindow(MenuLevel& level) override;
  void StartSubmenuTimer(int interval) override;
  void StopSubmenuTimer() override;
  void SendToOwner(uint32_t message) override;

 private:
  ui::TForm& owner_;
  ui::TTimer submenu_timer_;
  // Last, so its windows close while the timer is still there.
  TskSkinMenu menu_;
};

}  // namespace plumo
