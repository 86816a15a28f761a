// Skinned popup menus of a small test form: submenus that open on hover, a menu taller than
// the screen, the notification-area menu, and long runs of opening and closing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "skin/frame/skin_frame_win32.h"
#include "support/fake_frame_host.h"
#include "ui/application.h"
#include "ui/forms.h"
#include "ui/text_win32.h"
#include "win32/menu_windows.h"
#include "win32/screenshot.h"

namespace plumo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Builds a menu item with a caption and optional children; the tests use a caption of "-" for a
// separator.
SkinMenuItem Item(std::string caption, std::vector<SkinMenuItem> children = {}) {
  SkinMenuItem item;
  item.Caption = std::move(caption);
  item.Items = std::move(children);
  return item;
}

// A form at (100, 100) with a 300 × 200 client area and a single, fixed border.
ui::TFormLayout Layout() {
  ui::TFormLayout layout;
  layout.class_name = L"TSkinMenuTestForm";
  layout.caption = "Menus";
  layout.left = 100;
  layout.top = 100;
  layout.client_width = 300;
  layout.client_height = 200;
  layout.border_style = ui::TBorderStyle::bsSingle;
  return layout;
}

// Members are built in declaration order before SetUp runs and destroyed in reverse. So the skin
// outlives the frame that points into its data, and the form outlives the frame and popup built on
// it.
class MenuTestForm : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application().Initialize();
    frame.SetSkinData(&skin->data);
    // Three top-level items: "&File", a separator and "E&xit". "&File" holds "&Open" and
    // "&Recent", and "&Recent" gives the third level.
    popup.Items = {Item("&File", {Item("&Open"), Item("&Recent", {Item("One"), Item("Two")})}),
                   Item("-"), Item("E&xit")};
    form.Show();
    SetForegroundWindow(form.Handle());
    test::AppPump(100);
  }
  void TearDown() override {
    // Closes any menu a failed assertion left open, so no menu window carries into the next test.
    frame.Menus().CloseAll();
    test::AppPump();
  }
  // Rests the cursor on an item of an open menu window.
  void HoverItem(HWND menu, size_t index) {
    // ItemRect is relative to the menu window; adding the window's screen corner and taking the
    // centre gives the cursor point over the item.
    const Rect item = test::LevelIn(menu).Items.at(index)->ItemRect;
    const RECT r = test::WindowBounds(menu);
    SetCursorPos(r.left + (item.left + item.right) / 2, r.top + (item.top + item.bottom) / 2);
  }

  std::unique_ptr<test::LoadedSkin> skin = test::LoadBuiltinWindowSkin();
  ui::TForm form{Layout()};
  TskSkinFrame frame{form};
  TskSkinPopupMenu popup{form};
};

TEST_F(MenuTestForm, ASubmenuOpensAfterHalfASecondOfHover) {
  popup.Popup(400, 300);
  std::vector<HWND> menus = test::OpenMenuWindows();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_THAT(test::MenuCaptions(menus[0]), ElementsAre("&File", "-", "E&xit"));
  HoverItem(menus[0], 0);
  // After 250 ms of hover the submenu must not be open yet.
  test::AppPump(250);
  EXPECT_EQ(test::OpenMenuWindows().size(), 1u);
  const DWORD start = GetTickCount();
  // Then it waits for the submenu for up to 2 s, so a slow run ends with a failure instead of
  // hanging.
  while (test::OpenMenuWindows().size() < 2 && GetTickCount() - start < 2000)
    test::AppPump(10);
  menus = test::OpenMenuWindows();
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_THAT(test::MenuCaptions(menus[1]), ElementsAre("&Open", "&Recent"));
  // Right of the first window, its first item level with "File".
  const RECT first = test::WindowBounds(menus[0]);
  const RECT second = test::WindowBounds(menus[1]);
  EXPECT_GT(second.left, first.right - 10);
  // The submenu's item area starts at the same screen y as the "&File" row, so its first item
  // lines up with its parent.
  EXPECT_EQ(second.top + test::LevelIn(menus[1]).ItemsRect.top,
            first.top + test::LevelIn(menus[0]).Items[0]->ItemRect.top);

  // Into the submenu: the parent item stays highlighted; Right opens the third level.
  HoverItem(menus[1], 1);
  test::AppPump(150);
  // With the cursor inside the submenu, the parent item in the first level stays marked open.
  EXPECT_TRUE(test::LevelIn(menus[0]).Items[0]->Open);
  PostMessageW(form.Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  test::AppPump(100);
  menus = test::OpenMenuWindows();
  ASSERT_EQ(menus.size(), 3u);
  const RECT third = test::WindowBounds(menus[2]);
  test::SaveScreenshot(test::ScreenshotFolder() / "nested-menu.png",
                       RECT{first.left - 10, first.top - 10, third.right + 10, third.bottom + 10});
  // Left closes one level, Esc the next, and the mouse wheel never reaches the form.
  int wheels = 0;
  // The form's WindowProc is wrapped to count the wheel messages that reach it. The saved
  // procedure is put back at the end because the wrapper refers to this test's locals.
  const ui::TWndMethod frame_proc = form.WindowProc;
  form.WindowProc = [&](ui::TMessage& m) {
    if (m.Msg == WM_MOUSEWHEEL) ++wheels;
    frame_proc(m);
  };
  // Left closes only the third level, leaving two windows, and the wheel message posted while
  // menus are open never gets to the form.
  PostMessageW(form.Handle(), WM_KEYDOWN, VK_LEFT, 0);
  PostMessageW(form.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  test::AppPump(50);
  EXPECT_EQ(test::OpenMenuWindows().size(), 2u);
  EXPECT_EQ(wheels, 0);
  // Two Escapes close the two levels that remain.
  PostMessageW(form.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(form.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  test::AppPump(50);
  EXPECT_THAT(test::OpenMenuWindows(), IsEmpty());
  EXPECT_FALSE(frame.Controller().SkinnedMenuOpen());
  // With no menu open, a wheel message reaches the form again.
  PostMessageW(form.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  test::AppPump(50);
  EXPECT_EQ(wheels, 1);
  form.WindowProc = frame_proc;
}

TEST_F(MenuTestForm, AMenuTallerThanTheScreenScrolls) {
  popup.Items.clear();
  // Eighty items are more than the work area holds, so the window is clamped to the work area's
  // top and full height, and the level switches to scroll mode.
  for (int i = 0; i < 80; ++i)
    popup.Items.push_back(Item("Item " + std::to_string(i)));
  popup.Popup(400, 300);
  ASSERT_EQ(test::OpenMenuWindows().size(), 1u);
  HWND menu = test::OpenMenuWindows()[0];
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT r = test::WindowBounds(menu);
  EXPECT_EQ(r.top, work.top);
  EXPECT_EQ(r.bottom - r.top, work.bottom - work.top);
  MenuLevel& level = test::LevelIn(menu);
  EXPECT_TRUE(level.ScrollMode);
  // Resting on the lower marker scrolls one item every 100 ms.
  const Rect marker = level.BottomMarker();
  // Placing the cursor 5 pixels below the marker's top edge rests it on the lower scroll marker.
  SetCursorPos(r.left + (marker.left + marker.right) / 2, r.top + marker.top + 5);
  const DWORD start = GetTickCount();
  while (level.FirstVisible < 3 && GetTickCount() - start < 3000)
    test::AppPump(10);
  EXPECT_GE(level.FirstVisible, 3);
  // Three steps at 100 ms take about 300 ms. The 280 bound allows a little timer slack while still
  // catching scrolling that runs too fast.
  EXPECT_GE(GetTickCount() - start, 280u);
  test::SaveScreenshot(test::ScreenshotFolder() / "scrolling-menu.png", r);
}

TEST_F(MenuTestForm, TheNotificationAreaMenuShowsRestoreAndClose) {
  frame.TrayMenu().Popup(400, 300);
  ASSERT_EQ(test::OpenMenuWindows().size(), 1u);
  EXPECT_THAT(test::MenuCaptions(test::OpenMenuWindows()[0]),
              ElementsAre("恢复(&R)", "-", "关闭(&C) | Alt+F4"));
}

// The menu font has every glyph of the built-in captions: none shows as a box.
TEST_F(MenuTestForm, TheMenuFontShowsTheChineseCaptions) {
  frame.Controller().ShowSystemMenu({400, 300});
  ASSERT_EQ(test::OpenMenuWindows().size(), 1u);
  const SkinFont font = test::LevelIn(test::OpenMenuWindows()[0]).Font;
  const ui::WindowDC screen(nullptr);
  const ui::SelectedObject selected(screen.get(), ui::FontFor(font));
  const std::wstring text = L"最小化卷起恢复关闭最大化";
  std::vector<WORD> glyphs(text.size());
  // GGI_MARK_NONEXISTING_GLYPHS sets the index of any character the font lacks to 0xFFFF, so no
  // index being 0xFFFF means every character has a glyph.
  ASSERT_NE(GetGlyphIndicesW(screen.get(), text.c_str(), static_cast<int>(text.size()),
                             glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
            GDI_ERROR);
  EXPECT_THAT(glyphs, testing::Each(testing::Ne(0xFFFF)));
}

TEST_F(MenuTestForm, AThreeLevelMenuOpenedAThousandTimesGivesBackWhatItTook) {
  TskSkinMenu& menus = frame.Menus();
  const auto cycle = [&](int i) {
    popup.Popup(400, 300);
    // Right opens the "&File" submenu, Down moves to "&Recent", and Right opens its children,
    // which gives three windows.
    menus.KeyDown(VK_RIGHT);
    menus.KeyDown(VK_DOWN);
    menus.KeyDown(VK_RIGHT);
    test::AppPump();
    ASSERT_EQ(menus.Windows().size(), 3u) << i;
    // Even rounds close everything with a middle-button press on the form; odd rounds use one
    // Escape per level.
    if (i % 2 == 0) {
      SendMessageW(form.Handle(), WM_MBUTTONDOWN, 0, 0);
    } else {
      for (int level = 0; level < 3; ++level)
        menus.KeyDown(VK_ESCAPE);
    }
    ASSERT_FALSE(menus.Active()) << i;
  };
  // One round before the baseline, so resources created once and kept are not counted as leaks.
  cycle(0);
  test::AppPump();
  const long objects = ui::LiveGdiObjects();
  const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  const size_t windows = test::ThreadWindows().size();
  for (int i = 0; i < 1000; ++i) {
    cycle(i);
    // An ASSERT inside the lambda only returns from the lambda, so the loop checks for a fatal
    // failure itself and stops there.
    if (HasFatalFailure()) return;
  }
  test::AppPump();
  EXPECT_EQ(ui::LiveGdiObjects(), objects);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user);
  EXPECT_EQ(test::ThreadWindows().size(), windows);
  EXPECT_FALSE(frame.Controller().SkinnedMenuOpen());
}

}  // namespace
}  // namespace plumo
