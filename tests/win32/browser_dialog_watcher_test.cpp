/*
 * Tests the watcher a browser view installs for dialogs over its main window. Browser names are
 * cut from captions, and dialogs take the main window's small icon. Script complaints are clicked
 * and closed, error boxes and a browser frame are closed, and other windows are left alone. Only
 * one view in the process holds the watcher, and a private notice is swallowed only while it does.
 * The watcher goes when its view or its main window goes.
 */
#include "browser/dialog_watcher_win32.h"

#include <gtest/gtest.h>

#include <memory>

#include "browser/browser_view_win32.h"
#include "win32/browser_test_windows.h"

namespace plumo::browser {
namespace {

using test::PumpFor;
using test::PumpUntil;
using test::TestDialog;
using test::TestForm;

// The icon handle comes back as the message result.
HICON SmallIcon(HWND window) {
  return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
}

// Shows a dialog over the main window, which hands it the activation.
void ShowOver(const TestForm& form, const TestDialog& dialog) {
  ASSERT_NE(dialog.hwnd(), nullptr);
  // The main window must be active so the dialog takes activation from it; the pump then gives the
  // watcher time to act before the caller checks.
  form.Activate();
  ASSERT_EQ(GetActiveWindow(), form.hwnd());
  dialog.Show();
  PumpFor(50);
}

// One main window with its view serves the suite: under Wine every top-level window that
// goes costs seconds.
class DialogWatcherTest : public ::testing::Test {
 protected:
  // Members are built in order, so the view is created over an existing form and destroyed before
  // it.
  struct Shared {
    BrowserSupport support;
    TestForm form;
    std::unique_ptr<TBrowserView> view = TBrowserView::Create(form.hwnd(), {1, 1, 599, 356});
  };
  static void SetUpTestSuite() { shared_ = new Shared; }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(shared_->view->holds_dialog_watcher());
    // Each test gives the main window a known stock small icon for the icon check.
    SendMessageW(form_.hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(form_icon_));
  }
  void ShowOverForm(const TestDialog& dialog) { ShowOver(form_, dialog); }

  static inline Shared* shared_ = nullptr;
  // Refers to the suite's shared form, so every test works on the same window.
  TestForm& form_ = shared_->form;
  const HICON form_icon_ = LoadIconW(nullptr, IDI_WARNING);
};

TEST_F(DialogWatcherTest, DialogsLoseTheBrowsersNameAndTakeTheApplicationsIcon) {
  TestDialog dialog(form_.hwnd(), L"Message from webpage - Microsoft Internet Explorer");
  ShowOverForm(dialog);
  EXPECT_TRUE(dialog.alive());
  // Only the browser name is cut; the separator before it stays.
  EXPECT_EQ(dialog.caption(), L"Message from webpage - ");
  EXPECT_EQ(SmallIcon(dialog.hwnd()), form_icon_);
}

TEST_F(DialogWatcherTest, ScriptComplaintsAreClickedAndClosed) {
  TestDialog dialog(form_.hwnd(), L"Internet Explorer Script Error");
  ShowOverForm(dialog);
  EXPECT_TRUE(PumpUntil([&] { return !dialog.alive(); }));
  // Exactly one click before it goes.
  EXPECT_EQ(dialog.clicks(), 1);
}

TEST_F(DialogWatcherTest, ErrorBoxesAndTheBrowsersModalFrameAreTakenAway) {
  TestDialog error(form_.hwnd(), L"Page error");
  ShowOverForm(error);
  EXPECT_TRUE(PumpUntil([&] { return !error.alive(); }));
  // An error box is closed without any click.
  EXPECT_EQ(error.clicks(), 0);

  TestDialog frame(form_.hwnd(), L"Open", WS_EX_LAYOUTRTL);
  // Pins the extended style the dialog starts with before the watcher sees it.
  ASSERT_EQ(GetWindowLongW(frame.hwnd(), GWL_EXSTYLE), 0x410101);
  ShowOverForm(frame);
  EXPECT_TRUE(PumpUntil([&] { return !frame.alive(); }));
}

TEST_F(DialogWatcherTest, OrdinaryDialogsAndOtherWindowsAreLeftAsTheyAre) {
  TestDialog dialog(form_.hwnd(), L"Open");
  ShowOverForm(dialog);
  EXPECT_TRUE(dialog.alive());
  EXPECT_EQ(dialog.caption(), L"Open");

  // Not a dialog: a second top-level window with a caption the rules would act on.
  TestForm other;
  SetWindowTextW(other.hwnd(), L"Microsoft Internet Explorer Script Error");
  form_.Activate();
  other.Activate();
  PumpFor(100);
  // A non-dialog top-level window survives and keeps its caption.
  EXPECT_TRUE(IsWindow(other.hwnd()));
  wchar_t caption[64] = {};
  GetWindowTextW(other.hwnd(), caption, 64);
  EXPECT_STREQ(caption, L"Microsoft Internet Explorer Script Error");
}

TEST_F(DialogWatcherTest, TheDialogCharacterNoticeNeverReachesTheMainWindow) {
  // The notice is swallowed while this window's view holds the watcher, but an ordinary user
  // message still arrives.
  SendMessageW(form_.hwnd(), kDialogCharNotice, 'a', 0);
  SendMessageW(form_.hwnd(), WM_USER + 7, 0, 0);
  EXPECT_FALSE(form_.Received(kDialogCharNotice));
  EXPECT_TRUE(form_.Received(WM_USER + 7));
}

TEST(DialogWatcherLifetime, OneWatcherServesTheProcessAndLeavesWithItsView) {
  BrowserSupport support;
  TestForm form;
  auto view = TBrowserView::Create(form.hwnd(), {1, 1, 599, 356});
  ASSERT_TRUE(view->holds_dialog_watcher());
  TestForm second_form;
  const auto second_view = TBrowserView::Create(second_form.hwnd(), {0, 0, 200, 100});
  // A second view gets no watcher; the first form stays the owner, and the second form receives
  // the notice normally.
  EXPECT_FALSE(second_view->holds_dialog_watcher());
  EXPECT_EQ(DialogWatcherOwner(), form.hwnd());
  SendMessageW(second_form.hwnd(), kDialogCharNotice, 'a', 0);
  EXPECT_TRUE(second_form.Received(kDialogCharNotice));

  // Destroying the holding view clears the owner; afterwards notices reach the form and error
  // boxes stay open.
  view.reset();
  EXPECT_EQ(DialogWatcherOwner(), nullptr);
  SendMessageW(form.hwnd(), kDialogCharNotice, 'a', 0);
  EXPECT_TRUE(form.Received(kDialogCharNotice));
  TestDialog error(form.hwnd(), L"Page error");
  ShowOver(form, error);
  PumpFor(100);
  EXPECT_TRUE(error.alive());
}

TEST(DialogWatcherLifetime, AMainWindowThatGoesFirstTakesTheWatcherWithIt) {
  BrowserSupport support;
  auto form = std::make_unique<TestForm>();
  auto view = TBrowserView::Create(form->hwnd(), {1, 1, 599, 356});
  ASSERT_TRUE(view->holds_dialog_watcher());
  // Destroying the form first clears the owner and leaves the view without a window, so a later
  // view can take the watcher.
  form.reset();
  EXPECT_EQ(DialogWatcherOwner(), nullptr);
  EXPECT_EQ(view->hwnd(), nullptr);
  view.reset();

  TestForm next;
  const auto next_view = TBrowserView::Create(next.hwnd(), {0, 0, 200, 100});
  EXPECT_TRUE(next_view->holds_dialog_watcher());
}

}  // namespace
}  // namespace plumo::browser
