#include "browser/browser_support_win32.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "browser/browser_view_win32.h"
#include "ui/application.h"
#include "ui/forms.h"
#include "ui/handles.h"
#include "ui/std_controls.h"
#include "win32/browser_test_windows.h"

namespace plumo::browser {
namespace {

using test::PumpFor;
using test::PumpUntil;
using test::TestForm;

// Whether COM is initialised on this thread, asked without changing it.
bool ComInitialised() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (SUCCEEDED(result)) CoUninitialize();
  return result != S_OK;
}

bool FocusIsInside(HWND window) {
  const HWND focus = GetFocus();
  return focus && (focus == window || IsChild(window, focus));
}

HWND Child(const wchar_t* class_name, HWND parent, const RECT& bounds) {
  return CreateWindowExW(0, class_name, L"", WS_CHILD | WS_VISIBLE, bounds.left, bounds.top,
                         bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

TEST(BrowserSupport, InitialisesOleOnceAndUndoesItAtTheEnd) {
  if (ComInitialised()) GTEST_SKIP() << "COM is already initialised on the test thread";
  {
    BrowserSupport support;
    EXPECT_TRUE(BrowserSupport::OleInitialized());
    EXPECT_TRUE(ComInitialised());
    EXPECT_TRUE(MouseHookInstalled());
    EXPECT_TRUE(FocusRestorerInstalled());
    EXPECT_TRUE(support.mouse_wheel_fix().active());
    EXPECT_TRUE(support.focus_control().active());
    { BrowserSupport nested; }
    // Only the last support to go finalises.
    EXPECT_TRUE(ComInitialised());
    EXPECT_TRUE(MouseHookInstalled());
  }
  EXPECT_FALSE(ComInitialised());
  EXPECT_FALSE(MouseHookInstalled());
  EXPECT_FALSE(FocusRestorerInstalled());
  EXPECT_FALSE(BrowserSupport::IsActive());
}

TEST(BrowserSupport, LeavesOleToWhoeverInitialisedItFirst) {
  ui::OleInitializer earlier;
  {
    BrowserSupport support;
    EXPECT_FALSE(BrowserSupport::OleInitialized());
  }
  EXPECT_TRUE(ComInitialised());
}

TEST(BrowserSupport, PutsTheProcessControlWordBackAtTheEnd) {
  const std::uint16_t original = CurrentFpuControlWord();
  {
    BrowserSupport support;
    EXPECT_EQ(BrowserSupport::SavedFpuControlWord(), original);
    SetFpuControlWord(static_cast<std::uint16_t>(original ^ 0x0C00));
  }
  EXPECT_EQ(CurrentFpuControlWord(), original);

  // With no support there is no saved word, and nothing is written.
  SetFpuControlWord(static_cast<std::uint16_t>(original ^ 0x0C00));
  BrowserSupport::RestoreFpuControlWord();
  EXPECT_EQ(CurrentFpuControlWord(), static_cast<std::uint16_t>(original ^ 0x0C00));
  SetFpuControlWord(original);
}

TEST(BrowserSupport, FixesCanBeSwitchedOffAndOnAgain) {
  BrowserSupport support;
  support.mouse_wheel_fix().SetActive(false);
  support.focus_control().SetActive(false);
  EXPECT_FALSE(MouseHookInstalled());
  EXPECT_FALSE(FocusRestorerInstalled());
  support.mouse_wheel_fix().SetActive(true);
  support.focus_control().SetActive(true);
  EXPECT_TRUE(MouseHookInstalled());
  EXPECT_TRUE(FocusRestorerInstalled());
}

// Two pages side by side, built from windows of the control's own classes, and a plain
// control; every one of them counts the wheel messages it receives. One set serves the suite.
class MouseWheelTest : public ::testing::Test {
 protected:
  struct Page {
    HWND embedding, document_view, server;
  };

  struct Shared {
    Shared() {
      // Above the windows of anything else running on the display, which would take the input.
      SetWindowPos(form.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    BrowserSupport support;
    TestForm form;
    Page first = MakePage(form.hwnd(), 0);
    Page second = MakePage(form.hwnd(), 300);
    HWND control = Child(L"PlumoTestControl", form.hwnd(), {560, 10, 620, 40});
  };

  static void SetUpTestSuite() {
    for (const wchar_t* name : {L"Shell Embedding", L"Shell DocObject View",
                                L"Internet Explorer_Server", L"PlumoTestControl"}) {
      WNDCLASSW window_class{};
      window_class.lpfnWndProc = CountingProc;
      window_class.hInstance = GetModuleHandleW(nullptr);
      window_class.lpszClassName = name;
      RegisterClassW(&window_class);
    }
    shared_ = new Shared;
  }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }

  static Page MakePage(HWND form, int left) {
    const HWND embedding = Child(L"Shell Embedding", form, {left, 0, left + 250, 300});
    const HWND document_view = Child(L"Shell DocObject View", embedding, {0, 0, 250, 300});
    return {embedding, document_view,
            Child(L"Internet Explorer_Server", document_view, {0, 0, 250, 300})};
  }

  static LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Handled here, or the default handling would hand it on to the parent as well.
    if (message == WM_MOUSEWHEEL) {
      ++wheel_messages_[window];
      return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  static int WheelMessages() {
    int total = 0;
    for (const auto& [window, count] : wheel_messages_)
      total += count;
    return total;
  }

  static inline Shared* shared_ = nullptr;
  static inline std::map<HWND, int> wheel_messages_;
  const Page& first_ = shared_->first;
  const Page& second_ = shared_->second;
  const HWND control_ = shared_->control;
};

TEST_F(MouseWheelTest, TheFirstNotchOverAnUnfocusedPageMovesTheFocusIntoIt) {
  EXPECT_EQ(WheelFocusTarget(first_.server, control_), first_.server);
  EXPECT_EQ(WheelFocusTarget(first_.server, second_.server), first_.server);
  EXPECT_EQ(WheelFocusTarget(first_.server, first_.document_view), first_.server);
}

TEST_F(MouseWheelTest, APageHoldingTheFocusScrollsAndOtherWindowsAreLeftAlone) {
  EXPECT_EQ(WheelFocusTarget(first_.server, first_.server), nullptr);
  EXPECT_EQ(WheelFocusTarget(control_, first_.server), nullptr);
  EXPECT_EQ(WheelFocusTarget(shared_->form.hwnd(), control_), nullptr);
  EXPECT_EQ(WheelFocusTarget(first_.server, nullptr), nullptr);
  EXPECT_EQ(WheelFocusTarget(nullptr, control_), nullptr);
}

TEST_F(MouseWheelTest, TheHookConsumesOnlyTheNotchThatMovesTheFocus) {
  RECT server;
  GetWindowRect(first_.server, &server);
  const POINT middle{(server.left + server.right) / 2, (server.top + server.bottom) / 2};
  shared_->form.Activate();
  SetCursorPos(middle.x, middle.y);
  PumpFor(50);
  if (WindowFromPoint(middle) != first_.server) GTEST_SKIP() << "another window covers the page";
  SetFocus(control_);
  wheel_messages_.clear();

  INPUT notch{};
  notch.type = INPUT_MOUSE;
  notch.mi.dwFlags = MOUSEEVENTF_WHEEL;
  notch.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
  // Hardware input goes to whoever is in front; another program taking that place (tests
  // sharing the display) says nothing about the fix.
  const auto displaced = [&] { return GetForegroundWindow() != shared_->form.hwnd(); };

  // A callback may keep the fix out of it: the notch goes on and the focus stays.
  shared_->support.mouse_wheel_fix().on_wheel = [](HWND) { return true; };
  SendInput(1, &notch, sizeof notch);
  const bool passed_on = PumpUntil([] { return WheelMessages() == 1; });
  shared_->support.mouse_wheel_fix().on_wheel = nullptr;
  if (displaced()) GTEST_SKIP() << "another window came to the front";
  EXPECT_TRUE(passed_on);
  EXPECT_EQ(GetFocus(), control_);

  SendInput(1, &notch, sizeof notch);
  const bool focused = PumpUntil([&] { return GetFocus() == first_.server; });
  if (displaced()) GTEST_SKIP() << "another window came to the front";
  ASSERT_TRUE(focused);
  PumpFor(50);
  EXPECT_EQ(WheelMessages(), 1);

  SendInput(1, &notch, sizeof notch);
  EXPECT_TRUE(
      PumpUntil([&] { return wheel_messages_[first_.server] > 0 && WheelMessages() == 2; }));
}

class FocusRestorer : public testing::Test {
 protected:
  static ui::TFormLayout Layout() {
    ui::TFormLayout layout;
    layout.class_name = L"TFocusTestForm";
    layout.client_width = 420;
    layout.client_height = 240;
    return layout;
  }
  // What the platform tells the application's window when the user comes back to it from
  // another program; the window then posts itself the activation notice.
  static void ComeBackFromAnotherProgram() {
    SendMessageW(ui::Application().Handle(), WM_ACTIVATEAPP, TRUE, 0);
  }

  void SetUp() override {
    ui::Application().Initialize();
    form_.Show();
    SetForegroundWindow(form_.Handle());
    SetActiveWindow(form_.Handle());
    ASSERT_EQ(GetActiveWindow(), form_.Handle());
    view_ = TBrowserView::Create(form_.Handle(), {0, 0, 300, 200});
  }

  BrowserSupport support_;
  ui::TForm form_{Layout()};
  ui::TEdit edit_{&form_};
  std::unique_ptr<TBrowserView> view_;
};

TEST_F(FocusRestorer, GivesTheFocusBackToThePageWhenTheApplicationIsActivatedAgain) {
  SetFocus(view_->hwnd());
  ASSERT_TRUE(FocusIsInside(view_->hwnd()));
  EXPECT_EQ(form_.ActiveControl(), view_->hwnd());
  // Coming back, the platform first puts the focus on the form itself.
  SetFocus(form_.Handle());
  ASSERT_FALSE(FocusIsInside(view_->hwnd()));
  ComeBackFromAnotherProgram();
  EXPECT_TRUE(PumpUntil([&] { return FocusIsInside(view_->hwnd()); }));

  // Switched off, it leaves the focus where the platform put it.
  support_.focus_control().SetActive(false);
  SetFocus(form_.Handle());
  ComeBackFromAnotherProgram();
  PumpFor(200);
  EXPECT_FALSE(FocusIsInside(view_->hwnd()));
  support_.focus_control().SetActive(true);
}

TEST_F(FocusRestorer, LeavesTheFocusAloneWhenAnotherControlIsTheActiveOne) {
  edit_.SetFocus();
  EXPECT_EQ(form_.ActiveControl(), edit_.Handle());
  SetFocus(form_.Handle());
  ComeBackFromAnotherProgram();
  PumpFor(200);
  EXPECT_FALSE(FocusIsInside(view_->hwnd()));
}

}  // namespace
}  // namespace plumo::browser
