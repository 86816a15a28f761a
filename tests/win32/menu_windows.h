#pragma once

// What the tests see of the skinned menus on the screen.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skin/frame/skin_menu_win32.h"
#include "ui/application.h"

namespace plumo::test {

inline BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

// Every top-level window of this thread, shown or not.
inline std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The skinned menu windows on the screen, the first level first.
inline std::vector<HWND> OpenMenuWindows() {
  std::vector<HWND> menus;
  for (HWND window : ThreadWindows()) {
    if (IsWindowVisible(window) && TskSkinPopupWindow::LevelOf(window) != nullptr)
      menus.push_back(window);
  }
  std::sort(menus.begin(), menus.end(), [](HWND a, HWND b) {
    const MenuLevel& level_a = *TskSkinPopupWindow::LevelOf(a);
    const MenuLevel& level_b = *TskSkinPopupWindow::LevelOf(b);
    return level_a.Menu.LevelOf(level_a) < level_b.Menu.LevelOf(level_b);
  });
  return menus;
}

inline MenuLevel& LevelIn(HWND window) {
  return *TskSkinPopupWindow::LevelOf(window);
}

// The captions of a menu window's items, with " | " and the shortcut when there is one.
inline std::vector<std::string> MenuCaptions(HWND window) {
  std::vector<std::string> captions;
  for (const auto& item : LevelIn(window).Items) {
    captions.push_back(item->Item.Caption +
                       (item->Item.ShortCut.empty() ? "" : " | " + item->Item.ShortCut));
  }
  return captions;
}

inline RECT WindowBounds(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// Handles messages for a while through the application's loop, so its message filters (the
// open menu's keyboard) see them as they do in the program.
inline void AppPump(DWORD milliseconds = 0) {
  const DWORD start = GetTickCount();
  do {
    ui::Application().ProcessMessages();
    if (milliseconds) Sleep(5);
  } while (GetTickCount() - start < milliseconds);
}

}  // namespace plumo::test
