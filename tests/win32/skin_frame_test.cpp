// The main window in its skinned frame, as a user meets it: its size and shape, what the
// mouse does on the caption and the caption buttons, the system menu, and that a long run of
// paints and skin changes gives back every GDI object it takes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main_form_win32.h"
#include "skin/data/skin_messages.h"
#include "support/temp_dir.h"
#include "ui/application.h"
#include "ui/handles.h"
#include "ui/wide.h"
#include "win32/screenshot.h"
#include "win32/shell_fakes.h"

namespace plumo::app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

void Pump(DWORD milliseconds = 0) {
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (milliseconds) Sleep(5);
  } while (GetTickCount() - start < milliseconds);
}

LPARAM ScreenPoint(HWND window, int x, int y) {
  RECT r;
  GetWindowRect(window, &r);
  return MAKELPARAM(r.left + x, r.top + y);
}

// The captions of an open platform popup menu, read from inside its loop, then the menu is
// dismissed with the given key (or an item chosen by its position).
struct MenuPeek {
  std::vector<std::string> captions;
  int choose = -1;
  bool seen = false;
};
MenuPeek g_menu;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  KillTimer(nullptr, timer);
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    g_menu.captions.push_back(text[0] ? ui::Narrow(text) : "-");
  }
  g_menu.seen = true;
  if (g_menu.choose >= 0) {
    for (int i = 0; i <= g_menu.choose; ++i)
      PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
  } else {
    EndMenu();
  }
}

class SkinnedMainWindow : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application().Initialize();
    ui::Application().OnException = [this](const std::string& text) { errors.push_back(text); };
    ShellServices services;
    services.create_view = [this](HWND parent, const RECT& bounds) {
      return std::make_unique<test::FakeView>(parent, bounds, record);
    };
    services.mixer = &mixer;
    services.program_file = test::Utf8(dir.path()) + "\\plumo.exe";
    services.classes_root = registry.get();
    form = std::make_unique<TForm1>(std::move(services));
    form->Timer1.SetEnabled(false);
  }
  void TearDown() override {
    form.reset();
    Pump();
    ui::Application().OnException = nullptr;
  }

  // Shown and active, as after the program starts.
  HWND ShowActive() {
    form->Show();
    SetForegroundWindow(form->Handle());
    SetActiveWindow(form->Handle());
    Pump(100);
    return form->Handle();
  }
  FrameController& Frame() { return form->skSkinFrame1->Controller(); }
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
  void RightClickCaption() {
    HWND window = form->Handle();
    PostMessageW(window, WM_NCRBUTTONDOWN, HTCAPTION, ScreenPoint(window, 200, 15));
    PostMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(200, 15));
    Pump(400);
  }
  void Click(UINT down, UINT up, int x, int y) {
    HWND window = form->Handle();
    const LPARAM at = ScreenPoint(window, x, y);
    const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, at);
    PostMessageW(window, down, static_cast<WPARAM>(hit), at);
    Pump(30);
    PostMessageW(window, up, 0, MAKELPARAM(-1, -1));
    Pump(30);
  }

  test::TempDir dir;
  test::TestRegistryKey registry{L"Software\\PlumoTests\\FrameClasses"};
  test::ShellRecord record;
  test::FakeMixer mixer;
  std::vector<std::string> errors;
  std::unique_ptr<TForm1> form;
};

TEST_F(SkinnedMainWindow, WearsTheSkinsFrameAndShape) {
  HWND window = form->Handle();
  EXPECT_FALSE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION);
  const RECT bounds = Bounds();
  EXPECT_EQ(bounds.right - bounds.left, 606);
  EXPECT_EQ(bounds.bottom - bounds.top, 430);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  EXPECT_EQ(origin.x - bounds.left, 3);
  EXPECT_EQ(origin.y - bounds.top, 30);
  EXPECT_EQ(form->ClientWidth(), 600);
  EXPECT_EQ(form->ClientHeight(), 397);

  ui::GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(window, region.get()), ERROR);
  std::vector<uint8_t> data(GetRegionData(region.get(), 0, nullptr));
  GetRegionData(region.get(), static_cast<DWORD>(data.size()),
                reinterpret_cast<RGNDATA*>(data.data()));
  const std::optional<Region> platform = Region::FromData(data);
  ASSERT_TRUE(platform && Frame().WindowRegion());
  EXPECT_EQ(*platform, *Frame().WindowRegion());
  EXPECT_TRUE(platform->contains({2, 3}) && platform->contains({603, 426}));
  EXPECT_FALSE(platform->contains({0, 0}));
  EXPECT_FALSE(platform->contains({605, 429}));
}

TEST_F(SkinnedMainWindow, HitTestsGiveClientCaptionAndInertObjects) {
  HWND window = ShowActive();
  const auto hit = [window](int x, int y) {
    return SendMessageW(window, WM_NCHITTEST, 0, ScreenPoint(window, x, y));
  };
  EXPECT_EQ(hit(300, 200), HTCLIENT);
  EXPECT_EQ(hit(200, 15), HTCAPTION);
  EXPECT_EQ(hit(580, 15), HTOBJECT);  // close
  EXPECT_EQ(hit(544, 15), HTOBJECT);  // minimize
  EXPECT_EQ(hit(1, 200), HTOBJECT);   // border: the window is not sizeable
  EXPECT_EQ(hit(605, 429), HTOBJECT);
}

TEST_F(SkinnedMainWindow, CloseButtonClosesOnlyWhenReleasedOverIt) {
  HWND window = ShowActive();
  // Pressed, then the mouse leaves before the release: nothing happens.
  SetCursorPos(Bounds().left + 580, Bounds().top + 15);
  const LPARAM close = ScreenPoint(window, 580, 15);
  PostMessageW(window, WM_NCLBUTTONDOWN, HTOBJECT, close);
  Pump(30);
  SetCursorPos(Bounds().left + 300, Bounds().top + 200);
  Pump(120);
  PostMessageW(window, WM_LBUTTONUP, 0, 0);
  Pump(60);
  EXPECT_TRUE(IsWindowVisible(window));

  // Pressed and released over it: the form closes through its close handler.
  bool closed = false;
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
  EXPECT_EQ(Frame().WindowState(), FrameWindowState::wsMinimized);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT r = Bounds();
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.bottom, work.bottom);
  EXPECT_EQ(r.right - r.left, 210);
  EXPECT_EQ(Height(), 33);
  Frame().SetWindowState(FrameWindowState::wsNormal);
  EXPECT_EQ(Height(), 430);
}

TEST_F(SkinnedMainWindow, CaptionDoubleClickRollsUpAndDown) {
  HWND window = ShowActive();
  const LPARAM caption = ScreenPoint(window, 200, 15);
  SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, caption);
  EXPECT_EQ(Height(), 33);
  EXPECT_TRUE(Frame().RollUpState());
  Pump(100);
  test::SaveScreenshot(test::ScreenshotFolder() / "frame-rolled-up.png", Bounds());
  SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, ScreenPoint(window, 200, 15));
  EXPECT_EQ(Height(), 430);
  EXPECT_FALSE(Frame().RollUpState());
}

TEST_F(SkinnedMainWindow, RightClickOnTheCaptionOpensTheSystemMenu) {
  ShowActive();
  g_menu = {};
  SetTimer(nullptr, 0, 50, ReadOpenMenu);
  RightClickCaption();
  ASSERT_TRUE(g_menu.seen);
  EXPECT_THAT(g_menu.captions, ElementsAre("最小化(&N)", "卷起(&L)", "-", "关闭(&C)\tAlt+F4"));
  EXPECT_FALSE(Frame().SkinnedMenuOpen());

  // Choosing roll-up rolls the window up; the menu then offers restore instead.
  g_menu = {};
  g_menu.choose = 1;
  SetTimer(nullptr, 0, 50, ReadOpenMenu);
  RightClickCaption();
  EXPECT_EQ(Height(), 33);
  g_menu = {};
  SetTimer(nullptr, 0, 50, ReadOpenMenu);
  RightClickCaption();
  EXPECT_THAT(g_menu.captions, ElementsAre("最小化(&N)", "恢复(&R)", "-", "关闭(&C)\tAlt+F4"));
}

TEST_F(SkinnedMainWindow, DeactivationChangesOnlyTheCaptionColour) {
  HWND window = ShowActive();
  SetCursorPos(0, 0);
  Pump(100);
  SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
  const FrameImage active = *Frame().PaintFrame();
  // The platform shows what was drawn once its messages are handled.
  Pump(100);
  test::SaveScreenshot(test::ScreenshotFolder() / "frame-active.png", Bounds());
  SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
  const FrameImage inactive = *Frame().PaintFrame();
  Pump(100);
  test::SaveScreenshot(test::ScreenshotFolder() / "frame-inactive.png", Bounds());
  EXPECT_EQ(active.Window(), inactive.Window());
  ASSERT_EQ(active.texts.size(), 1u);
  ASSERT_EQ(inactive.texts.size(), 1u);
  EXPECT_EQ(active.texts[0].text, "Plumo FLV Player v1.25");
  EXPECT_EQ(active.texts[0].color, Color{16777215});
  EXPECT_EQ(inactive.texts[0].color, Color{12632256});
  EXPECT_EQ(active.texts[0].font, (SkinFont{"Arial", 14, fsBold, DEFAULT_CHARSET}));
  EXPECT_EQ(active.texts[0].at.x, 9);
  EXPECT_EQ(active.texts[0].clip, (Rect{9, 5, 530, 23}));
}

TEST_F(SkinnedMainWindow, PaintsAndSkinChangesGiveBackTheirGdiObjects) {
  HWND window = ShowActive();
  SendMessageW(window, WM_NCPAINT, 1, 0);
  const long objects = ui::LiveGdiObjects();
  const DWORD platform = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const RECT bounds = Bounds();
  for (int i = 0; i < 10000; ++i) {
    // The mouse comes onto the close button and goes again; the morph steps each way.
    SetCursorPos(bounds.left + 580, bounds.top + 15);
    Frame().Timer(FrameTimer::Hover);
    for (int step = 0; step < 5; ++step)
      Frame().Timer(FrameTimer::Morph);
    SetCursorPos(bounds.left + 300, bounds.top + 200);
    Frame().Timer(FrameTimer::Hover);
    for (int step = 0; step < 5; ++step)
      Frame().Timer(FrameTimer::Morph);
    SendMessageW(window, WM_NCPAINT, 1, 0);
  }
  for (int i = 0; i < 1000; ++i) {
    SendMessageW(window, SKIN_MSG_BEFORE_CHANGE, reinterpret_cast<WPARAM>(&form->skSkinData1),
                 kSkinMessageParam);
    SendMessageW(window, SKIN_MSG_CHANGED, reinterpret_cast<WPARAM>(&form->skSkinData1),
                 kSkinMessageParam);
  }
  Pump();
  EXPECT_EQ(ui::LiveGdiObjects(), objects);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), platform);
}

}  // namespace
}  // namespace plumo::app
