/*
 * Tests TBrowserView, which hosts a browser control in a child window of a TestForm. The tests
 * cover its placement, the answers its site gives through the standard host interfaces, how
 * NavigateWait waits and stops, its focus request, and its restoring of the floating-point control
 * word, plus EOleError. One Shared set of support, form and view is made in SetUpTestSuite and
 * used by every fixture test. A test that changes bounds, shortcut settings or on_busy_wait
 * therefore puts them back before it ends. The BrowserViewLifetime tests build their own support,
 * form and view.
 */
#include "browser/browser_view_win32.h"

#include <gtest/gtest.h>

#include "browser/ole_error_win32.h"
#include "ui/wide.h"
#include "win32/browser_test_windows.h"

namespace plumo::browser {
namespace {

using test::PumpFor;
using test::PumpUntil;
using test::TestForm;

// Gives a client area of 598 by 355: right minus left, and bottom minus top.
constexpr RECT kViewBounds{1, 1, 599, 356};

// Holds keys down as far as GetKeyState can tell, and lets them go at the end.
class HeldKeys {
 public:
  // GetKeyState reads the thread's keyboard table, where the high bit 0x80 marks a key as down;
  // only that table changes, not the physical keys. Each key must be below 256 to index the table.
  explicit HeldKeys(std::initializer_list<int> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::copy(std::begin(saved_), std::end(saved_), state);
    for (int key : keys)
      state[key] = 0x80;
    SetKeyboardState(state);
  }
  // The whole saved table goes back, so keys that were already down before stay as they were.
  ~HeldKeys() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

bool FocusIsInside(HWND window) {
  const HWND focus = GetFocus();
  // IsChild covers descendants at any depth; having no focus at all counts as outside.
  return focus && (focus == window || IsChild(window, focus));
}

SIZE ClientSize(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  // A client rectangle always starts at 0,0, so its right and bottom are the size.
  return {client.right, client.bottom};
}

// One main window with its view serves the whole suite: under Wine every top-level window
// that goes costs seconds.
class BrowserViewTest : public ::testing::Test {
 protected:
  // Member order matters. The support is made before the form and view and dropped after them, and
  // the view's initializer reads form, so form must be declared before it.
  struct Shared {
    BrowserSupport support;
    TestForm form;
    std::unique_ptr<TBrowserView> view = TBrowserView::Create(form.hwnd(), kViewBounds);
  };
  // Fixture objects are built for each test after this runs, so form_ can read shared_.
  static void SetUpTestSuite() { shared_ = new Shared; }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  void SetUp() override { view_ = shared_->view.get(); }

  template <class Interface>
  ComPtr<Interface> Host() {
    // Asks the view's site for another interface; tests assert on the result before using it.
    return QueryAs<Interface>(view_->site());
  }

  static inline Shared* shared_ = nullptr;
  TestForm& form_ = shared_->form;
  TBrowserView* view_ = nullptr;
};

TEST_F(BrowserViewTest, IsAChildWindowThatHostsTheControlAtItsBounds) {
  ASSERT_NE(view_->hwnd(), nullptr);
  EXPECT_EQ(GetParent(view_->hwnd()), form_.hwnd());
  EXPECT_EQ(TBrowserView::FromWindow(view_->hwnd()), view_);
  EXPECT_EQ(TBrowserView::FromWindow(form_.hwnd()), nullptr);
  EXPECT_NE(view_->browser(), nullptr);

  RECT placed;
  GetWindowRect(view_->hwnd(), &placed);
  // Maps both corners of the screen rectangle into the form's client coordinates.
  MapWindowPoints(nullptr, form_.hwnd(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 1);
  EXPECT_EQ(placed.top, 1);
  EXPECT_EQ(ClientSize(view_->hwnd()).cx, 598);
  EXPECT_EQ(ClientSize(view_->hwnd()).cy, 355);

  view_->SetBounds({0, 0, 300, 200});
  EXPECT_EQ(ClientSize(view_->hwnd()).cx, 300);
  EXPECT_EQ(ClientSize(view_->hwnd()).cy, 200);
  // The control's own window follows the view.
  if (const HWND control = GetWindow(view_->hwnd(), GW_CHILD)) {
    // The short pump lets the control's own resize arrive; the control's window is checked only
    // when it exists.
    PumpFor(50);
    EXPECT_EQ(ClientSize(control).cx, 300);
    EXPECT_EQ(ClientSize(control).cy, 200);
  }
  // Puts the shared view back for later tests.
  view_->SetBounds(kViewBounds);
}

TEST_F(BrowserViewTest, HostInfoCarriesTheViewsFlags) {
  const auto handler = Host<IDocHostUIHandler>();
  ASSERT_TRUE(handler);
  DOCHOSTUIINFO info{};
  info.cbSize = sizeof info;
  // Non-null markers show that GetHostInfo writes null into both strings rather than leaving them
  // as they were.
  info.pchHostCss = reinterpret_cast<OLECHAR*>(1);
  info.pchHostNS = reinterpret_cast<OLECHAR*>(1);
  ASSERT_EQ(handler->GetHostInfo(&info), S_OK);
  // The record's own size, whatever the caller wrote: 20 bytes in the 32-bit program.
#ifndef _WIN64
  static_assert(sizeof(DOCHOSTUIINFO) == 20);
#endif
  EXPECT_EQ(info.cbSize, sizeof(DOCHOSTUIINFO));
  // The flags are compared as one fixed number, so any change to the view's flags shows here.
  EXPECT_EQ(info.dwFlags, 0x244000u);
  EXPECT_EQ(info.dwDoubleClick, 0u);
  EXPECT_EQ(info.pchHostCss, nullptr);
  EXPECT_EQ(info.pchHostNS, nullptr);
}

TEST_F(BrowserViewTest, CtrlNIsSwallowedAndCtrlShiftNPassed) {
  const auto handler = Host<IDocHostUIHandler>();
  ASSERT_TRUE(handler);
  // lParam is zero; only the key code and the held modifiers decide the answer.
  MSG key{view_->hwnd(), WM_KEYDOWN, 'N', 0, 0, {}};
  {
    HeldKeys ctrl{VK_CONTROL};
    // S_OK means the host handled the key, so the control does not act on it.
    EXPECT_EQ(handler->TranslateAccelerator(&key, nullptr, 0), S_OK);
    // The message loop's hook stops it before the control could open a window.
    EXPECT_TRUE(TBrowserView::PreTranslateMessage(key));
  }
  {
    HeldKeys ctrl_shift{VK_CONTROL, VK_SHIFT};
    // S_FALSE passes the key on to the control.
    EXPECT_EQ(handler->TranslateAccelerator(&key, nullptr, 0), S_FALSE);
  }
  EXPECT_EQ(handler->TranslateAccelerator(&key, nullptr, 0), S_FALSE);
  key.wParam = 'O';
  // Held until the end of the test, where its destructor restores the keyboard table.
  HeldKeys ctrl{VK_CONTROL};
  EXPECT_EQ(handler->TranslateAccelerator(&key, nullptr, 0), S_FALSE);
}

TEST_F(BrowserViewTest, ShortcutsChangedByTheLayoutApplyAtOnce) {
  // The letters are read at each key, so the change works without rebuilding anything.
  view_->host_settings().disable_ctrl_shortcuts = "NP";
  const auto handler = Host<IDocHostUIHandler>();
  MSG key{view_->hwnd(), WM_KEYDOWN, 'P', 0, 0, {}};
  HeldKeys ctrl{VK_CONTROL};
  EXPECT_EQ(handler->TranslateAccelerator(&key, nullptr, 0), S_OK);
  view_->host_settings().disable_ctrl_shortcuts.clear();
  key.wParam = 'N';
  EXPECT_EQ(handler->TranslateAccelerator(&key, nullptr, 0), S_FALSE);
  // Puts back a list that swallows Ctrl+N, which the other tests on the shared view expect.
  view_->host_settings().disable_ctrl_shortcuts = "N";
}

TEST_F(BrowserViewTest, ScriptErrorsKeepScriptsRunningAndOtherCommandsAreRefused) {
  const auto target = Host<IOleCommandTarget>();
  ASSERT_TRUE(target);
  VARIANT out;
  VariantInit(&out);
  // A VT_BOOL true answer here asks the control to keep running the page's scripts.
  EXPECT_EQ(target->Exec(&kDocHostCommandGroup, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, &out), S_OK);
  EXPECT_EQ(out.vt, VT_BOOL);
  EXPECT_EQ(out.boolVal, VARIANT_TRUE);

  const HRESULT not_supported = static_cast<HRESULT>(0x80040100);
  // The command is refused in three cases: another command in the same group, a null group, and a
  // foreign group.
  EXPECT_EQ(target->Exec(&kDocHostCommandGroup, OLECMDID_PRINT, 0, nullptr, nullptr),
            not_supported);
  EXPECT_EQ(target->Exec(nullptr, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, nullptr), not_supported);
  EXPECT_EQ(target->Exec(&IID_IUnknown, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, nullptr),
            not_supported);

  OLECMD commands[] = {{OLECMDID_SHOWSCRIPTERROR, 0}, {OLECMDID_PRINT, 0}};
  // Both entries are checked in one call: the script-error command is enabled, and print gets no
  // flags at all.
  ASSERT_EQ(target->QueryStatus(&kDocHostCommandGroup, 2, commands, nullptr), S_OK);
  EXPECT_TRUE(commands[0].cmdf & OLECMDF_ENABLED);
  EXPECT_EQ(commands[1].cmdf, 0u);
}

TEST_F(BrowserViewTest, OnlyTheFocusProtectionServiceIsOffered) {
  const auto provider = Host<IServiceProvider>();
  ASSERT_TRUE(provider);
  ComPtr<IProtectFocus> protect;
  ASSERT_EQ(provider->QueryService(SID_SProtectFocus, IID_IProtectFocus, ReceiveVoid(protect)),
            S_OK);
  BOOL allow = FALSE;
  // allow starts as FALSE, so a TRUE result proves the service wrote it.
  EXPECT_EQ(protect->AllowFocusChange(&allow), S_OK);
  EXPECT_TRUE(allow);

  // A non-null marker shows that a refusal clears the out pointer.
  void* refused = reinterpret_cast<void*>(1);
  EXPECT_EQ(
      provider->QueryService(IID_IInternetSecurityManager, IID_IInternetSecurityManager, &refused),
      E_NOINTERFACE);
  EXPECT_EQ(refused, nullptr);
  // The focus service hands out nothing but itself.
  EXPECT_EQ(provider->QueryService(SID_SProtectFocus, __uuidof(IDocHostUIHandler), &refused),
            E_NOINTERFACE);
}

TEST_F(BrowserViewTest, AmbientPropertiesLimitDownloadsAndRunInUserMode) {
  const auto ambient = Host<IDispatch>();
  ASSERT_TRUE(ambient);
  // Each read resets result and sends an empty argument list as a property get.
  auto get = [&](DISPID id, VARIANT& result) {
    DISPPARAMS none{};
    VariantInit(&result);
    return ambient->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
  };
  VARIANT result;
  ASSERT_EQ(get(-5512, result), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 0x70);
  ASSERT_EQ(get(-709, result), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);
  // An id the host does not list answers DISP_E_MEMBERNOTFOUND rather than a value.
  EXPECT_EQ(get(-5513, result), DISP_E_MEMBERNOTFOUND);
}

TEST_F(BrowserViewTest, MenusMessagesAndDropsAreLeftToTheControl) {
  const auto handler = Host<IDocHostUIHandler>();
  const auto show = Host<IDocHostShowUI>();
  ASSERT_TRUE(handler && show);
  POINT point{10, 10};
  // S_FALSE from these calls tells the control that the host did nothing, so the control shows its
  // own menu, message or help.
  EXPECT_EQ(handler->ShowContextMenu(0, &point, nullptr, nullptr), S_FALSE);
  LRESULT answer = 0;
  EXPECT_EQ(show->ShowMessage(form_.hwnd(), const_cast<LPOLESTR>(L"Hi"), nullptr, MB_OK, nullptr, 0,
                              &answer),
            S_FALSE);
  EXPECT_EQ(show->ShowHelp(form_.hwnd(), nullptr, 0, 0, point, nullptr), S_FALSE);

  // Answering "not implemented" leaves the control's own drop handling in place.
  IDropTarget* replacement = reinterpret_cast<IDropTarget*>(1);
  EXPECT_EQ(handler->GetDropTarget(nullptr, &replacement), E_NOTIMPL);
  // The marker is cleared even though the call answers E_NOTIMPL.
  EXPECT_EQ(replacement, nullptr);

  IDispatch* external = reinterpret_cast<IDispatch*>(1);
  // S_FALSE with a null object means pages get no external object.
  EXPECT_EQ(handler->GetExternal(&external), S_FALSE);
  EXPECT_EQ(external, nullptr);
}

TEST_F(BrowserViewTest, NavigationWithoutWaitingReturnsAtOnce) {
  const DWORD start = GetTickCount();
  // A zero timeout returns true without waiting for the page.
  EXPECT_TRUE(view_->NavigateWait(L"file:/C:\\windows\\win.ini", 0));
  EXPECT_LT(GetTickCount() - start, 1000u);
  // The control took the request: it is busy with it or already done.
  PumpFor(100);
  // A null string from get_LocationURL becomes an empty address, which then fails the find.
  BSTR location = nullptr;
  ASSERT_EQ(view_->browser()->get_LocationURL(&location), S_OK);
  const std::wstring address = location ? location : L"";
  SysFreeString(location);
  EXPECT_NE(address.find(L"win.ini"), std::wstring::npos) << "location: " << address.c_str();
}

// Without an HTML engine (Wine without Gecko) a page never completes, which is what these
// waits need; a control that does complete it makes them pointless, and they are skipped.
TEST_F(BrowserViewTest, WaitingNavigationEndsAtTheTimeOutOrWhenGivenUp) {
  const DWORD start = GetTickCount();
  // Completion within 300 ms returns true; only a wait that ran out reaches the timing checks.
  if (view_->NavigateWait(L"file:/C:\\windows\\win.ini", 300)) GTEST_SKIP() << "page completed";
  const DWORD waited = GetTickCount() - start;
  // The wait lasts at least the full timeout, with a wide upper limit for slow machines.
  EXPECT_GE(waited, 300u);
  EXPECT_LT(waited, 3000u);

  int turns = 0;
  // The callback runs on each busy turn. Returning true on the third turn gives up, so
  // NavigateWait returns false long before its 10000 ms.
  view_->on_busy_wait = [&] { return ++turns == 3; };
  EXPECT_FALSE(view_->NavigateWait(L"file:/C:\\windows\\win.ini", 10000));
  // Cleared so that later waits on the shared view run as usual.
  view_->on_busy_wait = nullptr;
  EXPECT_EQ(turns, 3);
}

TEST_F(BrowserViewTest, WaitingNavigationLeavesTheQuitToTheRealLoop) {
  // WM_QUIT with exit code 7 is posted before the wait starts.
  PostQuitMessage(7);
  const DWORD start = GetTickCount();
  // The wait sees the quit and returns false early.
  EXPECT_FALSE(view_->NavigateWait(L"file:/C:\\windows\\win.ini", 10000));
  EXPECT_LT(GetTickCount() - start, 3000u);
  MSG quit;
  // The quit must still be queued, with its code, for the program's own loop. Removing it here
  // keeps later pumps from seeing it.
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 7u);
}

// Global because the thread timer's callback gets no pointer to the test.
std::unique_ptr<TBrowserView> g_doomed_view;

void CALLBACK FreeDoomedView(HWND, UINT, UINT_PTR, DWORD) {
  g_doomed_view.reset();
}

TEST_F(BrowserViewTest, WaitingNavigationSurvivesAHandlerThatFreesTheView) {
  g_doomed_view = TBrowserView::Create(form_.hwnd(), {0, 0, 100, 100});
  // Kept as a raw pointer because the unique_ptr is reset while the call is still running.
  TBrowserView* const doomed = g_doomed_view.get();
  // A thread timer with no window. Its callback runs when NavigateWait's own loop dispatches
  // WM_TIMER, which frees the view in the middle of the wait.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, FreeDoomedView);
  const DWORD start = GetTickCount();
  EXPECT_FALSE(doomed->NavigateWait(L"file:/C:\\windows\\win.ini", 10000));
  // The callback does not stop the timer, so it is killed here.
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_doomed_view, nullptr);
  EXPECT_LT(GetTickCount() - start, 3000u);
}

TEST(BrowserViewLifetime, AViewWhoseWindowIsGoneRefusesNavigation) {
  BrowserSupport support;
  TestForm form;
  auto view = TBrowserView::Create(form.hwnd(), kViewBounds);
  // Destroying the parent also destroys the view's child window, after which the view reports null
  // for both the window and the browser.
  DestroyWindow(form.hwnd());
  EXPECT_EQ(view->hwnd(), nullptr);
  EXPECT_EQ(view->browser(), nullptr);
  try {
    view->NavigateWait(L"about:blank", 0);
    FAIL() << "navigation without a control succeeded";
  } catch (const EOleError& error) {
    EXPECT_EQ(error.result(), E_UNEXPECTED);
    EXPECT_STRNE(error.what(), "");
  }
  // Frees the view while the form and support still exist.
  view.reset();
}

TEST(BrowserViewLifetime, CreationWithoutAParentFailsWithTheSystemsReason) {
  BrowserSupport support;
  // A null parent makes creation fail; the thrown error carries the result the system gave.
  EXPECT_THROW(TBrowserView::Create(nullptr, kViewBounds), EOleError);
}

TEST_F(BrowserViewTest, TabArrowsEnterAndTypingBelongToThePage) {
  // Also after a navigation, which makes the control build its document windows anew.
  view_->NavigateWait(L"about:blank", 0);
  PumpFor(100);
  // Both the all-keys bit and the characters bit must be set, not just one of them.
  constexpr LRESULT kWanted = DLGC_WANTALLKEYS | DLGC_WANTCHARS;
  EXPECT_EQ(SendMessageW(view_->hwnd(), WM_GETDLGCODE, 0, 0) & kWanted, kWanted);
  // Walks only the first child at each level, down to the deepest window.
  for (HWND window = GetWindow(view_->hwnd(), GW_CHILD); window;
       window = GetWindow(window, GW_CHILD)) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    EXPECT_EQ(SendMessageW(window, WM_GETDLGCODE, 0, 0) & kWanted, kWanted) << ui::Narrow(name);
  }
}

TEST_F(BrowserViewTest, FocusRequestMovesTheFocusIntoThePage) {
  form_.Activate();
  SetFocus(form_.hwnd());
  ASSERT_FALSE(FocusIsInside(view_->hwnd()));
  // The view's own handle goes in wParam; the default 2000 ms pump waits for the focus to land.
  PostMessageW(view_->hwnd(), kBrowserFocusRequest, reinterpret_cast<WPARAM>(view_->hwnd()), 0);
  EXPECT_TRUE(PumpUntil([&] { return FocusIsInside(view_->hwnd()); }));
}

TEST_F(BrowserViewTest, CreationPutsTheSavedFloatingPointControlWordBack) {
  // The word BrowserSupport stored, which each creation puts back.
  const std::uint16_t saved = BrowserSupport::SavedFpuControlWord();
  // Another rounding mode, as a hosted control might leave behind.
  SetFpuControlWord(static_cast<std::uint16_t>(saved ^ 0x0C00));
  ASSERT_NE(CurrentFpuControlWord(), saved);
  // Creating a second view must reset the word; that view is freed when the test ends.
  const auto second = TBrowserView::Create(form_.hwnd(), {0, 0, 100, 100});
  EXPECT_EQ(CurrentFpuControlWord(), saved);
}

TEST(OleError, NamesTheResultInWords) {
  const EOleError known(E_NOINTERFACE);
  EXPECT_EQ(known.result(), E_NOINTERFACE);
  const std::string text = known.what();
  EXPECT_FALSE(text.empty());
  // System message texts usually end in a line break; this checks that none is left.
  EXPECT_NE(text.back(), '\n');
  // An unknown result falls back to its code as eight uppercase hex digits.
  EXPECT_STREQ(EOleError(static_cast<HRESULT>(0x8004ABCD)).what(), "OLE error 8004ABCD");
  // S_FALSE is a success code, so only failures throw.
  EXPECT_NO_THROW(OleCheck(S_FALSE));
  EXPECT_THROW(OleCheck(E_FAIL), EOleError);
}

}  // namespace
}  // namespace plumo::browser
