// The main window in its skinned frame, as a user meets it: its size and shape, what the
// mouse does on the caption and the caption buttons, the system menu, where the boss key
// brings it back, and that a long run of paints and skin changes gives back every GDI object
// it takes.

#include <array>
#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main_form_win32.h"
#include "skin/data/skin_messages.h"
#include "support/temp_dir.h"
#include "ui/application.h"
#include "ui/handles.h"
#include "ui/wide.h"
#include "win32/main_form_fixture.h"
#include "win32/menu_windows.h"
#include "win32/message_pump.h"
#include "win32/screenshot.h"
#include "win32/shell_fakes.h"

namespace plumo::app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using test::Pump;

// Turns a point given relative to the window's top-left corner into screen coordinates packed into
// an LPARAM, the form that WM_NCHITTEST and non-client mouse messages carry. For example, (200,
// 15) on a window at (40, 50) becomes (240, 65).
LPARAM ScreenPoint(HWND window, int x, int y) {
  RECT r;
  GetWindowRect(window, &r);
  return MAKELPARAM(r.left + x, r.top + y);
}

// The window region as the platform holds it.
std::optional<Region> PlatformRegion(HWND window) {
  // GetWindowRgn copies into a region that already exists, so an empty one is created to receive
  // it, and the wrapper deletes it on return. ERROR means the window has no region set, which
  // gives nullopt rather than an empty region.
  ui::GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  if (GetWindowRgn(window, region.get()) == ERROR) return std::nullopt;
  // The first call passes a size of zero and only returns how many bytes the data needs. The
  // second call fills the buffer, and Region::FromData parses it so two regions can be compared.
  std::vector<uint8_t> data(GetRegionData(region.get(), 0, nullptr));
  GetRegionData(region.get(), static_cast<DWORD>(data.size()),
                reinterpret_cast<RGNDATA*>(data.data()));
  return Region::FromData(data);
}

class SkinnedMainWindow : public test::MainFormFixture {
 protected:
  SkinnedMainWindow() : MainFormFixture(L"Software\\PlumoTests\\FrameClasses") {}

  // Shown and active, as after the program starts.
  HWND ShowActive() {
    // Several tests depend on the form being active: the caption colour, the menu's owner and
    // activation. So after showing, the form is also made foreground and active, and the 100 ms
    // pump lets those messages be handled before a test reads anything.
    form->Show();
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    Pump(100);
    return form->Handle();
  }
  // The controller is where the tests read the frame's own state back: window region, roll-up and
  // window state, active colours, whether a skinned menu is open, and the last painted frame
  // image.
  FrameController& Frame() { return form->skSkinFrame1->Controller(); }
  // The shape the platform cuts the window to.
  RECT Bounds() const {
    RECT r;
    GetWindowRect(form->Handle(), &r);
    return r;
  }
  int Height() const {
    const RECT r = Bounds();
    return r.bottom - r.top;
  }
  // The platform's default handling of a right press on the caption waits for the release.
  // The menu opens at the cursor.
  void RightClickCaption() {
    HWND window = form->Handle();
    // The real cursor is moved as well, since the menu opens where the cursor is. The press goes
    // as a non-client message with a screen point, and the release is already queued behind it.
    SetCursorPos(Bounds().left + 200, Bounds().top + 15);
    PostMessageW(window, WM_NCRBUTTONDOWN, HTCAPTION, ScreenPoint(window, 200, 15));
    PostMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(200, 15));
    Pump(400);
  }
  // A key as the user presses it, through the application's loop.
  void Press(UINT key) {
    // Posted rather than sent, so the key travels through the application's message loop as a real
    // keystroke does; the menu tests rely on this path to move through an open skinned menu.
    PostMessageW(form->Handle(), WM_KEYDOWN, key, 0);
    test::AppPump(30);
  }
  void Click(UINT down, UINT up, int x, int y) {
    HWND window = form->Handle();
    const LPARAM at = ScreenPoint(window, x, y);
    // The window is asked for the point's hit code first, so the press carries the same code a
    // real non-client press would: HTOBJECT over a caption button, HTCAPTION on the caption.
    const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, at);
    PostMessageW(window, down, static_cast<WPARAM>(hit), at);
    Pump(30);
    // The release is posted with (-1, -1), so callers move the real cursor first, as the
    // close-button test does, and the cursor decides whether the release counts as over the
    // button.
    PostMessageW(window, up, 0, MAKELPARAM(-1, -1));
    Pump(30);
  }
};

TEST_F(SkinnedMainWindow, WearsTheSkinsFrameAndShape) {
  HWND window = form->Handle();
  // No platform caption; the frame is the skin's.
  EXPECT_FALSE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION);
  const RECT bounds = Bounds();
  // The window is 606 × 430 outside and 600 × 397 inside, with the client origin 3 right of and 30
  // below the window corner. That leaves borders of 3 on the left, 606 − 600 − 3 = 3 on the right,
  // 30 at the top and 430 − 397 − 30 = 3 at the bottom.
  EXPECT_EQ(bounds.right - bounds.left, 606);
  EXPECT_EQ(bounds.bottom - bounds.top, 430);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  EXPECT_EQ(origin.x - bounds.left, 3);
  EXPECT_EQ(origin.y - bounds.top, 30);
  EXPECT_EQ(form->ClientWidth(), 600);
  EXPECT_EQ(form->ClientHeight(), 397);

  const std::optional<Region> platform = PlatformRegion(window);
  ASSERT_TRUE(platform && Frame().WindowRegion());
  // The region the platform holds must be exactly the one the controller computed.
  EXPECT_EQ(*platform, *Frame().WindowRegion());
  // Points just inside the corners belong to the shape, while the outermost corner pixels are cut
  // away.
  EXPECT_TRUE(platform->contains({2, 3}) && platform->contains({603, 426}));
  EXPECT_FALSE(platform->contains({0, 0}));
  EXPECT_FALSE(platform->contains({605, 429}));
}

TEST_F(SkinnedMainWindow, BossKeyTwiceBringsTheWindowBackWhereItWas) {
  HWND window = ShowActive();
  // The window is moved away from where it opened, so that coming back to a default place instead
  // of this one would be caught.
  SetWindowPos(window, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump(50);
  const RECT before = Bounds();
  const std::optional<Region> shape = PlatformRegion(window);
  ASSERT_TRUE(shape);
  // WM_HOTKEY carries the modifiers in the low word and the virtual key in the high word, so this
  // is F9 with no modifier. The same message is sent twice: the first hides the window, the second
  // brings it back.
  const LPARAM f9 = MAKELPARAM(0, VK_F9);
  SendMessageW(window, WM_HOTKEY, 0, f9);
  Pump(50);
  EXPECT_FALSE(IsWindowVisible(window));
  SendMessageW(window, WM_HOTKEY, 0, f9);
  Pump(100);
  EXPECT_TRUE(IsWindowVisible(window));
  const RECT after = Bounds();
  EXPECT_EQ((std::array{after.left, after.top, after.right, after.bottom}),
            (std::array{before.left, before.top, before.right, before.bottom}));
  // Besides position and size, the region and the client size must come back unchanged after the
  // hide and show.
  EXPECT_EQ(PlatformRegion(window), shape);
  EXPECT_EQ(form->ClientWidth(), 600);
  EXPECT_EQ(form->ClientHeight(), 397);
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(SkinnedMainWindow, HitTestsGiveClientCaptionAndInertObjects) {
  HWND window = ShowActive();
  const auto hit = [window](int x, int y) {
    return SendMessageW(window, WM_NCHITTEST, 0, ScreenPoint(window, x, y));
  };
  EXPECT_EQ(hit(300, 200), HTCLIENT);
  EXPECT_EQ(hit(200, 15), HTCAPTION);
  // The caption buttons and the border answer HTOBJECT, not HTCLOSE or a sizing code, so presses
  // there are left to the frame rather than to the platform's caption-button and sizing handling.
  EXPECT_EQ(hit(580, 15), HTOBJECT);  // close
  EXPECT_EQ(hit(544, 15), HTOBJECT);  // minimize
  // x = 1 falls inside the 3-pixel left border.
  EXPECT_EQ(hit(1, 200), HTOBJECT);   // border: the window is not sizeable
  // The bottom-right corner pixel lies outside the window region, yet it still answers HTOBJECT.
  EXPECT_EQ(hit(605, 429), HTOBJECT);
}

TEST_F(SkinnedMainWindow, CloseButtonClosesOnlyWhenReleasedOverIt) {
  HWND window = ShowActive();
  // Pressed, then the mouse leaves before the release: nothing happens.
  SetCursorPos(Bounds().left + 580, Bounds().top + 15);
  // The first half of the test: the press lands on the close button, then the cursor moves to the
  // client area at (300, 200) before any release.
  const LPARAM close = ScreenPoint(window, 580, 15);
  PostMessageW(window, WM_NCLBUTTONDOWN, HTOBJECT, close);
  Pump(30);
  SetCursorPos(Bounds().left + 300, Bounds().top + 200);
  Pump(120);
  // The release is sent with client point (0, 0); by now the cursor, moved 120 ms earlier, is away
  // from the button.
  PostMessageW(window, WM_LBUTTONUP, 0, 0);
  Pump(60);
  EXPECT_TRUE(IsWindowVisible(window));

  // Pressed and released over it: the form closes through its close handler.
  bool closed = false;
  // caHide only hides the form, so the handler can record that it ran without the window going
  // away.
  form->OnClose = [&closed](ui::TCloseAction& action) {
    closed = true;
    action = ui::TCloseAction::caHide;
  };
  SetCursorPos(Bounds().left + 580, Bounds().top + 15);
  Click(WM_NCLBUTTONDOWN, WM_LBUTTONUP, 580, 15);
  Pump(60);
  EXPECT_TRUE(closed);
  EXPECT_THAT(errors, IsEmpty());
}

// The program's main form minimizes the whole application (checked with the real program);
// any other skinned form goes to the first free place at the bottom of the work area.
TEST_F(SkinnedMainWindow, MinimizeButtonOfAnotherFormTakesTheFirstFreePlace) {
  ShowActive();
  SetCursorPos(Bounds().left + 544, Bounds().top + 15);
  Click(WM_NCLBUTTONDOWN, WM_LBUTTONUP, 544, 15);
  // Minimizing this form does not minimize the application. The controller reports wsMinimized,
  // and the window shrinks to a 210 × 33 bar at the bottom-left of the work area.
  EXPECT_EQ(Frame().WindowState(), FrameWindowState::wsMinimized);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT r = Bounds();
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.bottom, work.bottom);
  EXPECT_EQ(r.right - r.left, 210);
  // 33 is the same height the roll-up test expects, equal to the 30-pixel top frame plus the
  // 3-pixel bottom border.
  EXPECT_EQ(Height(), 33);
  // Restoring through the controller gives back the full 430 pixels.
  Frame().SetWindowState(FrameWindowState::wsNormal);
  EXPECT_EQ(Height(), 430);
}

TEST_F(SkinnedMainWindow, CaptionDoubleClickRollsUpAndDown) {
  HWND window = ShowActive();
  const LPARAM caption = ScreenPoint(window, 200, 15);
  // Sent, not posted, so the height can be checked straight after without pumping.
  SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, caption);
  EXPECT_EQ(Height(), 33);
  EXPECT_TRUE(Frame().RollUpState());
  // Still cut to the skin's shape: rounded corners above and below.
  const std::optional<Region> rolled = PlatformRegion(window);
  ASSERT_TRUE(rolled && Frame().WindowRegion());
  EXPECT_EQ(*rolled, *Frame().WindowRegion());
  // Rolled up, the region spans the full 606 width over 33 rows. The corner pixels (0, 0) and
  // (605, 32) are cut away, as in the full window.
  EXPECT_EQ(rolled->bounds(), (Rect{0, 0, 606, 33}));
  EXPECT_FALSE(rolled->contains({0, 0}) || rolled->contains({605, 32}));
  Pump(100);
  test::SaveScreenshot(test::ScreenshotFolder() / "frame-rolled-up.png", Bounds());
  SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, ScreenPoint(window, 200, 15));
  EXPECT_EQ(Height(), 430);
  EXPECT_FALSE(Frame().RollUpState());
}

TEST_F(SkinnedMainWindow, RightClickOnTheCaptionOpensTheSkinnedSystemMenu) {
  HWND window = ShowActive();
  RightClickCaption();
  std::vector<HWND> menus = test::OpenMenuWindows();
  ASSERT_EQ(menus.size(), 1u);
  HWND menu = menus[0];
  EXPECT_THAT(test::MenuCaptions(menu),
              ElementsAre("最小化(&N)", "卷起(&L)", "-", "关闭(&C) | Alt+F4"));
  // The menu is a popup tool window owned by the form, so it has no taskbar button of its own.
  EXPECT_EQ(GetWindowLongPtrW(menu, GWL_STYLE) & WS_POPUP, WS_POPUP);
  EXPECT_TRUE(GetWindowLongPtrW(menu, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindow(menu, GW_OWNER), window);
  // Below the cursor, "Minimize" highlighted, and the form still active in its colours.
  const RECT r = test::WindowBounds(menu);
  // The menu's top-left corner sits exactly on the cursor point RightClickCaption set.
  EXPECT_EQ(r.left, Bounds().left + 200);
  EXPECT_EQ(r.top, Bounds().top + 15);
  EXPECT_EQ(test::LevelIn(menu).ActiveIndex, 0);
  // Opening the menu must not take activation from the form. The caption text keeps the colour the
  // deactivation test expects for the active frame.
  EXPECT_EQ(GetActiveWindow(), window);
  EXPECT_TRUE(Frame().FormActive());
  EXPECT_TRUE(Frame().SkinnedMenuOpen());
  EXPECT_EQ(Frame().PaintFrame()->texts.at(0).color, Color{16777215});
  Pump(100);
  const RECT caption = Bounds();
  test::SaveScreenshot(test::ScreenshotFolder() / "system-menu.png",
                       RECT{caption.left, caption.top, r.right + 20, r.bottom + 20});

  // Down, Down (past the separator) and Enter run close.
  bool closed = false;
  form->OnClose = [&closed](ui::TCloseAction& action) {
    closed = true;
    action = ui::TCloseAction::caHide;
  };
  // Each Press goes through the application loop, where the open menu takes the arrow keys.
  Press(VK_DOWN);
  EXPECT_EQ(test::LevelIn(menu).ActiveIndex, 1);
  Press(VK_DOWN);
  // Index 2 is the separator, so the second Down goes from 1 straight to 3.
  EXPECT_EQ(test::LevelIn(menu).ActiveIndex, 3);
  Press(VK_RETURN);
  test::AppPump(60);
  EXPECT_TRUE(closed);
  // Choosing an item closes the menu window and also clears the controller's open flag.
  EXPECT_THAT(test::OpenMenuWindows(), IsEmpty());
  EXPECT_FALSE(Frame().SkinnedMenuOpen());
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(SkinnedMainWindow, SystemMenuRollsUpAndOffersRestoreThen) {
  ShowActive();
  RightClickCaption();
  ASSERT_EQ(test::OpenMenuWindows().size(), 1u);
  // Esc closes the menu before the roll-up part begins, so that part starts from no open menu.
  Press(VK_ESCAPE);
  EXPECT_THAT(test::OpenMenuWindows(), IsEmpty());
  EXPECT_FALSE(Frame().SkinnedMenuOpen());

  // A click on "卷起" rolls the window up.
  RightClickCaption();
  HWND menu = test::OpenMenuWindows().at(0);
  // ItemRect is in the menu window's own coordinates. Its centre is added to the window's screen
  // corner for the cursor, while the release is posted with the centre as it stands.
  const Rect item = test::LevelIn(menu).Items[1]->ItemRect;
  const POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  const RECT r = test::WindowBounds(menu);
  SetCursorPos(r.left + at.x, r.top + at.y);
  PostMessageW(menu, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  Pump(100);
  EXPECT_EQ(Height(), 33);
  EXPECT_THAT(test::OpenMenuWindows(), IsEmpty());
  RightClickCaption();
  ASSERT_EQ(test::OpenMenuWindows().size(), 1u);
  // Once the window is rolled up, the second item becomes the restore caption, the one the
  // notification-area menu also shows.
  EXPECT_EQ(test::MenuCaptions(test::OpenMenuWindows()[0]).at(1), "恢复(&R)");
  Press(VK_ESCAPE);
}

TEST_F(SkinnedMainWindow, MenuClosedFromOutsideLeavesNoWindow) {
  HWND window = ShowActive();
  RightClickCaption();
  ASSERT_EQ(test::OpenMenuWindows().size(), 1u);
  // A left press at client point (100, 100) on the form itself counts as a press outside the menu.
  PostMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 100));
  Pump(50);
  EXPECT_THAT(test::OpenMenuWindows(), IsEmpty());
  EXPECT_FALSE(Frame().SkinnedMenuOpen());

  RightClickCaption();
  ASSERT_EQ(test::OpenMenuWindows().size(), 1u);
  // Losing activation closes the menu too, leaving no window behind.
  SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0);
  Pump(50);
  EXPECT_THAT(test::OpenMenuWindows(), IsEmpty());
  EXPECT_FALSE(Frame().SkinnedMenuOpen());
}

TEST_F(SkinnedMainWindow, RightClickNearTheScreensBottomOpensTheMenuAboveTheCursor) {
  HWND window = ShowActive();
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The caption is placed 20 pixels above the bottom of the work area, so RightClickCaption's
  // cursor lands at work.bottom − 5. There, a menu hanging below the cursor would not fit.
  SetWindowPos(window, nullptr, 100, work.bottom - 20, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump(50);
  RightClickCaption();
  ASSERT_EQ(test::OpenMenuWindows().size(), 1u);
  const RECT r = test::WindowBounds(test::OpenMenuWindows()[0]);
  // The menu is lifted so its bottom edge sits at the cursor's y, and it keeps the cursor's x: 100
  // + 200 = 300.
  EXPECT_EQ(r.bottom, work.bottom - 5);
  EXPECT_EQ(r.left, 300);
  Press(VK_ESCAPE);
}

// Open and closed by each way a user closes it: Esc, a press on the form, another window.
TEST_F(SkinnedMainWindow, SystemMenuOpenedAThousandTimesGivesBackWhatItTook) {
  HWND window = ShowActive();
  const auto open = [&] {
    // The menu is opened directly through the controller at the usual caption point, then the pump
    // lets its window exist before the check.
    Frame().ShowSystemMenu({Bounds().left + 200, Bounds().top + 15});
    test::AppPump();
  };
  // One open and close happens before the baseline, so anything created on first use and kept
  // afterwards is part of the baseline rather than seen as a leak.
  open();
  Press(VK_ESCAPE);
  // Four counts are compared: the UI layer's own GDI object count, the process's GDI and USER
  // object counts, and this thread's windows.
  const long objects = ui::LiveGdiObjects();
  const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  const size_t windows = test::ThreadWindows().size();
  for (int i = 0; i < 1000; ++i) {
    open();
    // Asserting with the round number stops at the first failing round and reports which one it
    // was.
    ASSERT_EQ(test::OpenMenuWindows().size(), 1u) << i;
    // Rounds rotate through three ways of closing: Esc given straight to the menus, a left press
    // on the form, and WM_CANCELMODE.
    switch (i % 3) {
      case 0:
        form->skSkinFrame1->Menus().KeyDown(VK_ESCAPE);
        break;
      case 1:
        SendMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 100));
        break;
      default:
        SendMessageW(window, WM_CANCELMODE, 0, 0);
        break;
    }
    ASSERT_FALSE(Frame().SkinnedMenuOpen()) << i;
  }
  test::AppPump();
  EXPECT_EQ(ui::LiveGdiObjects(), objects);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user);
  EXPECT_EQ(test::ThreadWindows().size(), windows);
}

TEST_F(SkinnedMainWindow, DeactivationChangesOnlyTheCaptionColour) {
  HWND window = ShowActive();
  // The cursor goes to the screen corner so no caption button is hovered, and the two frame images
  // can differ only by activation.
  SetCursorPos(0, 0);
  Pump(100);
  // After each WM_NCACTIVATE the controller's last FrameImage shows that state, so it is copied
  // before the next message replaces it.
  SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
  const FrameImage active = *Frame().PaintFrame();
  // The platform shows what was drawn once its messages are handled.
  Pump(100);
  test::SaveScreenshot(test::ScreenshotFolder() / "frame-active.png", Bounds());
  SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
  const FrameImage inactive = *Frame().PaintFrame();
  Pump(100);
  test::SaveScreenshot(test::ScreenshotFolder() / "frame-inactive.png", Bounds());
  // The frame bitmap is the same either way; only the caption text colour changes.
  EXPECT_EQ(active.Window(), inactive.Window());
  ASSERT_EQ(active.texts.size(), 1u);
  ASSERT_EQ(inactive.texts.size(), 1u);
  EXPECT_EQ(active.texts[0].text, "Plumo FLV Player v1.25");
  EXPECT_EQ(active.texts[0].color, Color{16777215});
  EXPECT_EQ(inactive.texts[0].color, Color{12632256});
  EXPECT_EQ(active.texts[0].font, (SkinFont{"Arial", 14, fsBold, DEFAULT_CHARSET}));
  EXPECT_EQ(active.texts[0].at.x, 9);
  // The caption text starts 9 pixels in and is clipped at x = 530, short of the minimize button
  // tested at 544.
  EXPECT_EQ(active.texts[0].clip, (Rect{9, 5, 530, 23}));
}

TEST_F(SkinnedMainWindow, PaintsAndSkinChangesGiveBackTheirGdiObjects) {
  HWND window = ShowActive();
  // A first full paint comes before the baseline, so the counts are taken from a frame already
  // drawn once. A wParam of 1 asks for the whole frame.
  SendMessageW(window, WM_NCPAINT, 1, 0);
  const long objects = ui::LiveGdiObjects();
  const DWORD platform = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const RECT bounds = Bounds();
  for (int i = 0; i < 10000; ++i) {
    // The mouse comes onto the close button and goes again; the morph steps each way.
    SetCursorPos(bounds.left + 580, bounds.top + 15);
    // Each round hovers the close button and then leaves it. The hover timer notices the cursor
    // and five morph ticks step the change; the screen points come from the bounds read before the
    // loop.
    Frame().Timer(FrameTimer::Hover);
    for (int step = 0; step < 5; ++step)
      Frame().Timer(FrameTimer::Morph);
    SetCursorPos(bounds.left + 300, bounds.top + 200);
    Frame().Timer(FrameTimer::Hover);
    for (int step = 0; step < 5; ++step)
      Frame().Timer(FrameTimer::Morph);
    // That makes 10,000 rounds of two hover ticks, ten morph ticks and one full paint.
    SendMessageW(window, WM_NCPAINT, 1, 0);
  }
  for (int i = 0; i < 1000; ++i) {
    // A skin change is announced and then completed 1,000 times with the form's own skin data.
    // Both messages are sent, so each pair is handled before the next begins.
    SendMessageW(window, SKIN_MSG_BEFORE_CHANGE, reinterpret_cast<WPARAM>(&form->skSkinData1),
                 kSkinMessageParam);
    SendMessageW(window, SKIN_MSG_CHANGED, reinterpret_cast<WPARAM>(&form->skSkinData1),
                 kSkinMessageParam);
  }
  // Pumping first lets any posted repaints run, so objects they make and free are settled before
  // counting.
  Pump();
  EXPECT_EQ(ui::LiveGdiObjects(), objects);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), platform);
}

}  // namespace
}  // namespace plumo::app
