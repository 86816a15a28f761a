/*
 * Drives the ui layer's forms and controls on real windows. It covers alignment inside panels, tab
 * and z order, when a press counts as a click, replaced window procedures, focus bookkeeping, form
 * events, timers, error reporting and the open dialog's string conversions. Messages are mostly
 * sent with SendMessageW, so the handlers have run before each check, while the timer tests pump
 * through Application().ProcessMessages. UiTest collects every exception the application reports
 * in `errors`, and FormEvents adds an `events` list that form handlers append to in order.
 * ErrorBoxText instead lets the real box appear and reads it from a timer callback.
 */
#include <windows.h>

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "browser/ole_error_win32.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/std_controls.h"
#include "ui/timer.h"
#include "ui/wide.h"
#include "win32/dialog_windows.h"

namespace plumo::ui {
namespace {

using testing::ElementsAre;

// Records what would otherwise appear in the application's error box.
class UiTest : public testing::Test {
 protected:
  void SetUp() override {
    Application().Initialize();
    // Reports go into `errors` instead of a box. TearDown clears the handler because it captures
    // this fixture, which is gone after the test.
    Application().OnException = [this](const std::string& message) { errors.push_back(message); };
  }
  void TearDown() override { Application().OnException = nullptr; }

  static TFormLayout Layout(int client_width = 300, int client_height = 200) {
    TFormLayout layout;
    layout.class_name = L"TUiTestForm";
    layout.caption = "ui test";
    layout.client_width = client_width;
    layout.client_height = client_height;
    layout.border_style = TBorderStyle::bsSingle;
    return layout;
  }

  std::vector<std::string> errors;
};

LPARAM At(int x, int y) {
  return MAKELPARAM(x, y);
}

// Sent, so the handlers have run when this returns. The press carries MK_LBUTTON and the release
// no buttons, as real mouse messages do.
void ClickAt(HWND window, int x, int y) {
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  SendMessageW(window, WM_LBUTTONUP, 0, At(x, y));
}

Rect WindowRectInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  // Passing the RECT as two POINTs maps both corners from screen coordinates to the parent's
  // client coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

TEST_F(UiTest, ClientAlignedChildFillsThePanelInsideItsBevelAndFollowsResizes) {
  TForm form(Layout());
  TPanel panel(&form);
  panel.SetBounds(0, 0, 200, 100);
  TPanel child(&panel);
  child.SetBounds(50, 50, 10, 10);
  child.SetAlign(TAlign::alClient);
  // The 200 × 100 panel's bevel takes one pixel on each side, so the client-aligned child gets {1,
  // 1, 199, 99}, whatever bounds it had before.
  EXPECT_EQ(WindowRectInParent(child.Handle()), (Rect{1, 1, 199, 99}));

  // Resizing the panel runs alignment again: 120 × 80 gives {1, 1, 119, 79}, both in the control's
  // bounds and in the real window.
  panel.SetBounds(0, 0, 120, 80);
  EXPECT_EQ(child.BoundsRect(), (Rect{1, 1, 119, 79}));
  EXPECT_EQ(WindowRectInParent(child.Handle()), (Rect{1, 1, 119, 79}));

  panel.SetBevelOuter(TBevelCut::bvNone);
  // Without the outer bevel there is no inset, and the child fills the whole panel.
  EXPECT_EQ(WindowRectInParent(child.Handle()), (Rect{0, 0, 120, 80}));
}

TEST_F(UiTest, HostedWindowIsPlacedThroughItsOwnersBoundsSetter) {
  TForm form(Layout());
  TPanel panel(&form);
  panel.SetBounds(0, 0, 200, 100);
  std::vector<RECT> placed;
  THostedControl hosted(&panel);
  HWND foreign = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5,
                                 panel.Handle(), nullptr, nullptr, nullptr);
  // The callback receives each rectangle the owner computes for the foreign window, so alignment
  // reaches a window the ui layer did not create.
  hosted.Host(foreign, [&](const RECT& r) { placed.push_back(r); });
  hosted.SetAlign(TAlign::alClient);
  ASSERT_FALSE(placed.empty());
  EXPECT_EQ(placed.back().left, 1);
  EXPECT_EQ(placed.back().right, 199);
  EXPECT_EQ(placed.back().bottom, 99);
  DestroyWindow(foreign);
}

TEST_F(UiTest, HiddenControlsAreNotShownAndTakeNoPartInAlignment) {
  TForm form(Layout());
  form.Show();
  TPanel panel(&form);
  panel.SetBounds(0, 0, 200, 100);
  TMemo memo(&panel);
  memo.SetVisible(false);
  memo.SetBounds(8, 8, 1000, 89);
  memo.SetAlign(TAlign::alClient);
  EXPECT_FALSE(IsWindowVisible(memo.Handle()));
  // While hidden, the memo keeps its own bounds (8 + 1000 = 1008 on the right, 8 + 89 = 97 at the
  // bottom) and alignment ignores it. Showing it lets client alignment take over.
  EXPECT_EQ(memo.BoundsRect(), (Rect{8, 8, 1008, 97}));
  memo.SetVisible(true);
  EXPECT_TRUE(IsWindowVisible(memo.Handle()));
  EXPECT_EQ(memo.BoundsRect(), (Rect{1, 1, 199, 99}));
}

TEST_F(UiTest, TabOrderDecidesWhereTheKeyboardGoesNext) {
  TForm form(Layout());
  form.Show();
  TEdit first(&form);
  TEdit second(&form);
  TEdit third(&form);
  // Setting one control's order shifts the others: third goes to 0, and first and second become 1
  // and 2. The window z order follows, and that order is what GetNextDlgTabItem walks.
  third.SetTabOrder(0);
  EXPECT_EQ(third.TabOrder(), 0);
  EXPECT_EQ(first.TabOrder(), 1);
  EXPECT_EQ(second.TabOrder(), 2);
  EXPECT_EQ(GetWindow(form.Handle(), GW_CHILD), third.Handle());
  EXPECT_EQ(GetNextDlgTabItem(form.Handle(), third.Handle(), FALSE), first.Handle());
  EXPECT_EQ(GetNextDlgTabItem(form.Handle(), first.Handle(), FALSE), second.Handle());

  // An order past the end is clamped to the last place, which is 2 for three controls.
  second.SetTabOrder(99);
  EXPECT_EQ(second.TabOrder(), 2);
}

TEST_F(UiTest, WindowlessButtonClicksOnlyWhenReleasedOverIt) {
  TForm form(Layout());
  TSpeedButton button(&form);
  button.SetBounds(10, 10, 80, 25);
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };

  // (20, 20) is inside the 80 × 25 button at (10, 10), so a press and release there count once.
  ClickAt(form.Handle(), 20, 20);
  EXPECT_EQ(clicks, 1);

  // The move and release at (150, 150) leave the button, so this press ends with no click.
  SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
  SendMessageW(form.Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(150, 150));
  SendMessageW(form.Handle(), WM_LBUTTONUP, 0, At(150, 150));
  EXPECT_EQ(clicks, 1) << "released away from the button";

  // (200, 150) is outside the button for both the press and the release.
  ClickAt(form.Handle(), 200, 150);
  EXPECT_EQ(clicks, 1) << "pressed beside the button";

  // The right button pressed and released meanwhile leaves the left press in charge.
  SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
  SendMessageW(form.Handle(), WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, At(20, 20));
  SendMessageW(form.Handle(), WM_RBUTTONUP, MK_LBUTTON, At(20, 20));
  SendMessageW(form.Handle(), WM_LBUTTONUP, 0, At(20, 20));
  EXPECT_EQ(clicks, 2) << "a right click during the press";

  button.SetEnabled(false);
  ClickAt(form.Handle(), 20, 20);
  EXPECT_EQ(clicks, 2) << "a disabled button";
}

TEST_F(UiTest, TheWindowlessControlOnTopGetsTheMouse) {
  TForm form(Layout());
  TSpeedButton below(&form);
  below.SetBounds(0, 0, 100, 100);
  TSpeedButton above(&form);
  above.SetBounds(50, 50, 100, 100);
  std::vector<std::string> clicked;
  below.OnClick = [&] { clicked.push_back("below"); };
  above.OnClick = [&] { clicked.push_back("above"); };
  // Where the buttons overlap, at (60, 60), the one created later is on top. (10, 10) is only in
  // the lower one, and once the upper one is hidden the overlap goes to the lower one too.
  ClickAt(form.Handle(), 60, 60);
  ClickAt(form.Handle(), 10, 10);
  above.SetVisible(false);
  ClickAt(form.Handle(), 60, 60);
  EXPECT_THAT(clicked, ElementsAre("above", "below", "below"));
}

TEST_F(UiTest, ReplacedWindowProcFiltersMessagesAndPassesTheRestOn) {
  TForm form(Layout());
  TEdit edit(&form);
  edit.SetText("kept");
  TWndMethod saved = edit.WindowProc;
  int seen = 0;
  edit.WindowProc = [&](TMessage& message) {
    ++seen;
    // WM_SETTEXT is dropped before it reaches the saved procedure, so the control keeps its text,
    // and the length query answers 4, the length of "kept".
    if (message.Msg == WM_SETTEXT) return;
    saved(message);
  };
  SetWindowTextW(edit.Handle(), L"dropped");
  EXPECT_EQ(edit.Text(), "kept");
  EXPECT_EQ(SendMessageW(edit.Handle(), WM_GETTEXTLENGTH, 0, 0), 4);
  // At least the dropped WM_SETTEXT and the WM_GETTEXTLENGTH passed through the replacement.
  EXPECT_GE(seen, 2);
}

TEST_F(UiTest, AFormActivatedAgainGivesTheFocusBackToItsActiveControl) {
  TForm form(Layout());
  TEdit first(&form);
  TEdit second(&form);
  TEdit deaf(&form);
  const TWndMethod saved = deaf.WindowProc;
  deaf.WindowProc = [&](TMessage& message) {
    if (message.Msg != WM_SETFOCUS) saved(message);
  };
  form.Show();
  SetActiveWindow(form.Handle());
  // No control has had the focus yet, so there is no active control.
  EXPECT_EQ(form.ActiveControl(), nullptr);
  second.SetFocus();
  EXPECT_EQ(form.ActiveControl(), second.Handle());
  // A control that keeps the focus notice from its WndProc is left out of the bookkeeping.
  ::SetFocus(deaf.Handle());
  // The platform call moves the focus, but the form's record only changes through WM_SETFOCUS,
  // which the replacement swallows.
  EXPECT_EQ(form.ActiveControl(), second.Handle());

  TForm other(Layout());
  other.Show();
  SetActiveWindow(other.Handle());
  ASSERT_EQ(GetActiveWindow(), other.Handle());
  // Activating the form again puts the focus back on the control it recorded, second, not on deaf,
  // which held the focus last.
  SetActiveWindow(form.Handle());
  EXPECT_EQ(GetFocus(), second.Handle());

  // A control that is gone is no longer the active one.
  {
    // The edit is destroyed at the end of this scope while it is the active control, and
    // afterwards the form has none.
    TEdit passing(&form);
    passing.SetFocus();
    EXPECT_EQ(form.ActiveControl(), passing.Handle());
  }
  EXPECT_EQ(form.ActiveControl(), nullptr);
  first.SetFocus();
  EXPECT_EQ(TForm::Of(first.Handle()), &form);
  // Of finds the form that owns a control's window and gives nullptr for a window no form owns.
  EXPECT_EQ(TForm::Of(GetDesktopWindow()), nullptr);
}

TEST_F(UiTest, WindowedControlRaisesClickForAPressAndReleaseInside) {
  TForm form(Layout());
  TEdit edit(&form);
  edit.SetBounds(0, 0, 100, 20);
  int clicks = 0;
  edit.OnClick = [&] { ++clicks; };
  ClickAt(edit.Handle(), 5, 5);
  // An extra release with no press before it must not count as a second click.
  SendMessageW(edit.Handle(), WM_LBUTTONUP, 0, At(5, 5));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ExceptionLeavingAHandlerIsReportedAndTheProgramGoesOn) {
  TForm form(Layout());
  TSpeedButton button(&form);
  button.SetBounds(0, 0, 50, 50);
  button.OnClick = [] { throw std::runtime_error("Failed to set data for ''"); };
  // The exception does not escape the click: each of the two clicks is reported once, and the
  // form's window still exists.
  ClickAt(form.Handle(), 5, 5);
  ClickAt(form.Handle(), 5, 5);
  EXPECT_THAT(errors, ElementsAre("Failed to set data for ''", "Failed to set data for ''"));
  EXPECT_TRUE(IsWindow(form.Handle()));
}

// The text of the message box this thread shows next, which is then dismissed.
std::wstring g_box_text;

// Runs from a thread timer while the message box's own loop pumps. Until the box exists it just
// returns and fires again 50 ms later; once the box is found, it stops the timer, stores the text
// and presses OK.
void CALLBACK ReadAndDismissBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = test::ShownDialog();
  if (!box) return;
  KillTimer(nullptr, timer);
  g_box_text = test::MessageBoxText(box);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

std::string ErrorBoxText(const std::string& message) {
  g_box_text.clear();
  // A thread timer with no window is set before ShowException, because the box holds this thread
  // until it is dismissed. The fixture's handler is removed so the message is shown in a box
  // instead of collected.
  SetTimer(nullptr, 0, 50, ReadAndDismissBox);
  Application().OnException = nullptr;
  Application().ShowException(message);
  return Narrow(g_box_text);
}

TEST_F(UiTest, TheErrorBoxEndsEveryMessageWithOneFullStop) {
  // A message without a final full stop gets one, and a message that already ends with one is
  // shown as it is. OLE error texts, whatever their own ending, come out with exactly one.
  EXPECT_EQ(ErrorBoxText("Failed to set data for ''"), "Failed to set data for ''.");
  const std::string with_reason = "Cannot create file \"C:\\x\\list.fls\". Access denied.";
  EXPECT_EQ(ErrorBoxText(with_reason), with_reason);
  for (const HRESULT result : {E_ACCESSDENIED, static_cast<HRESULT>(0x8004ABCD)}) {
    const std::string shown = ErrorBoxText(browser::EOleError(result).what());
    EXPECT_THAT(shown, testing::EndsWith("."));
    EXPECT_THAT(shown, testing::Not(testing::EndsWith(".."))) << shown;
  }
}

TEST_F(UiTest, EditDrawsItsFontColourOnItsOwnBackground) {
  TForm form(Layout());
  TEdit edit(&form);
  edit.SetReadOnly(true);
  edit.SetColor(clBlack);
  edit.SetFont(TFont("Tahoma", -11, clLime, DEFAULT_CHARSET));
  // A memory DC stands in for the edit's drawing surface, so the colours set on it can be read
  // back.
  HDC dc = CreateCompatibleDC(nullptr);
  // A read-only edit asks its parent for the colours of a static control.
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(form.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(edit.Handle())));
  // The parent answers with the edit's font colour as the text colour and the edit's own colour as
  // the background. It also returns a brush of that background colour; clLime and clBlack come out
  // as RGB(0, 255, 0) and RGB(0, 0, 0).
  EXPECT_EQ(GetTextColor(dc), RGB(0, 255, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 0));
  LOGBRUSH logbrush{};
  ASSERT_TRUE(GetObjectW(brush, sizeof(logbrush), &logbrush));
  EXPECT_EQ(logbrush.lbColor, RGB(0, 0, 0));
  DeleteDC(dc);
  EXPECT_TRUE(edit.ReadOnly());
}

TEST_F(UiTest, MemoKeepsItsLinesWithTabsAndEmptyLines) {
  TForm form(Layout());
  TMemo memo(&form);
  memo.SetVisible(false);
  // Lines keep leading tabs, trailing spaces and empty lines, and Text joins them with CR LF after
  // every line, the last one included.
  memo.SetLines({"\t<a>", "", "\t\t<b>{x}</b> ", "end"});
  EXPECT_THAT(memo.Lines(), ElementsAre("\t<a>", "", "\t\t<b>{x}</b> ", "end"));
  EXPECT_EQ(memo.Text(), "\t<a>\r\n\r\n\t\t<b>{x}</b> \r\nend\r\n");
  // 3000 lines of 20 characters come to 60,000 characters before the line breaks.
  const std::vector<std::string> many(3000, std::string(20, 'x'));
  memo.SetLines(many);
  EXPECT_EQ(memo.Lines().size(), 3000u) << "longer than an edit control's default limit";
}

class FormEvents : public UiTest {
 protected:
  // OnShow records whether the window was already visible when the handler ran; that tells whether
  // Show fires before the window appears.
  void Watch(TForm& form) {
    form.OnCreate = [&] { events.push_back("create"); };
    form.OnShow = [&] {
      events.push_back(IsWindowVisible(form.Handle()) ? "show (visible)" : "show");
    };
    form.OnClose = [&](TCloseAction&) { events.push_back("close"); };
  }
  std::vector<std::string> events;
};

TEST_F(FormEvents, ShowRunsOnEveryChangeFromHiddenToShownBeforeTheWindowAppears) {
  TForm form(Layout());
  Watch(form);
  // DoCreate is called by hand, and it runs OnCreate.
  form.DoCreate();
  form.Show();
  form.Show();
  form.Hide();
  form.Show();
  form.Close();
  // Show fires only on a change from hidden to shown, so the second Show adds nothing. Neither
  // "show" carries "(visible)", so the handler ran before the window appeared.
  EXPECT_THAT(events, ElementsAre("create", "show", "show", "close"));
  EXPECT_FALSE(IsWindowVisible(form.Handle()))
      << "closing a form that is not the main one hides it";
}

TEST_F(FormEvents, AFailingShowHandlerIsReportedAndTheWindowShownAllTheSame) {
  TForm form(Layout());
  form.OnShow = [] { throw std::runtime_error("Unable to write to x"); };
  form.Show();
  // The window still appears after the handler throws, and the error is reported once.
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_THAT(errors, ElementsAre("Unable to write to x"));
}

TEST_F(FormEvents, AFailingCreateHandlerIsReportedAndTheFormLives) {
  TForm form(Layout());
  form.OnCreate = [] { throw std::runtime_error("Unable to write to y"); };
  form.DoCreate();
  EXPECT_THAT(errors, ElementsAre("Unable to write to y"));
  form.Show();
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
}

TEST_F(FormEvents, CloseMessageRunsTheCloseHandlerWhichMayRefuse) {
  TForm form(Layout());
  form.Show();
  form.OnClose = [&](TCloseAction& action) {
    events.push_back("close");
    // caNone refuses the close, so WM_CLOSE runs the handler but the window stays visible.
    action = TCloseAction::caNone;
  };
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_THAT(events, ElementsAre("close"));
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
}

TEST_F(FormEvents, ClientSizeIsExactAndTheFirstShowCentresTheFormOnce) {
  TFormLayout layout = Layout(600, 397);
  // On the first show, poDesktopCenter wins over the given left and top.
  layout.position = TPosition::poDesktopCenter;
  layout.left = 192;
  layout.top = 115;
  TForm form(layout);
  EXPECT_EQ(form.ClientWidth(), 600);
  EXPECT_EQ(form.ClientHeight(), 397);
  form.Show();
  RECT r;
  GetWindowRect(form.Handle(), &r);
  // The form is centred to within one pixel, allowing for halving an odd size.
  EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

  // After a move, hiding and showing again keeps the new place: centring happens only on the first
  // show.
  SetWindowPos(form.Handle(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  form.Hide();
  form.Show();
  GetWindowRect(form.Handle(), &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
}

TEST_F(FormEvents, AFormHasATaskbarButtonOfItsOwnOnlyWhileShown) {
  TForm form(Layout());
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), nullptr);
  // With no owner and with WS_EX_APPWINDOW, the form gets a taskbar button of its own, while the
  // application's window stays hidden.
  EXPECT_TRUE(GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  form.Show();
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_FALSE(IsWindowVisible(Application().Handle()));
}

TEST_F(UiTest, TimerTicksWhileEnabledAndNotOtherwise) {
  TTimer timer;
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  timer.SetInterval(10);
  // Up to 200 rounds of 5 ms, about a second, to see two ticks of a 10 ms timer.
  for (int i = 0; i < 200 && ticks < 2; ++i) {
    Sleep(5);
    Application().ProcessMessages();
  }
  EXPECT_GE(ticks, 2);
  timer.SetEnabled(false);
  const int stopped_at = ticks;
  // Ten more rounds after disabling must add no tick.
  for (int i = 0; i < 10; ++i) {
    Sleep(5);
    Application().ProcessMessages();
  }
  EXPECT_EQ(ticks, stopped_at);
}

TEST_F(UiTest, TimerHandlerErrorsAreReported) {
  TTimer timer;
  timer.SetInterval(5);
  timer.OnTimer = [&] {
    // The handler disables the timer before throwing, so it fails only once and exactly one report
    // is expected.
    timer.SetEnabled(false);
    throw std::runtime_error("tick failed");
  };
  for (int i = 0; i < 200 && errors.empty(); ++i) {
    Sleep(5);
    Application().ProcessMessages();
  }
  EXPECT_THAT(errors, ElementsAre("tick failed"));
}

TEST(OpenDialog, FilterBecomesZeroSeparatedPairs) {
  // Each "|" becomes a zero character, and the list ends with two zeros. The length 65 is given
  // because the literal holds zeros that would otherwise end the string early.
  EXPECT_EQ(
      FilterToPlatform("Flash Video Files (*.flv *.f4v)|*.flv;*.f4v|All Files (*.*)|*.*"),
      std::wstring(L"Flash Video Files (*.flv *.f4v)\0*.flv;*.f4v\0All Files (*.*)\0*.*\0\0", 65));
}

TEST(OpenDialog, ResultListsOneOrSeveralFilesAsFullPaths) {
  // For one file, the buffer holds the full path. For several, it holds the folder and then each
  // name, and each name is joined to the folder with one backslash, even when the folder already
  // ends with one, as "C:\" does. A wide name comes back as UTF-8, and explicit lengths keep the
  // embedded zeros.
  EXPECT_THAT(ParseOpenDialogResult(std::wstring(L"C:\\Video\\a b.flv\0\0", 17)),
              ElementsAre("C:\\Video\\a b.flv"));
  EXPECT_THAT(ParseOpenDialogResult(std::wstring(L"C:\\Video\0b.flv\0a.f4v\0\u5F71.flv\0\0", 28)),
              ElementsAre("C:\\Video\\b.flv", "C:\\Video\\a.f4v", "C:\\Video\\\xE5\xBD\xB1.flv"));
  EXPECT_THAT(ParseOpenDialogResult(std::wstring(L"C:\\\0a.flv\0b.flv\0\0", 17)),
              ElementsAre("C:\\a.flv", "C:\\b.flv"));
}

}  // namespace
}  // namespace plumo::ui
