// The skinned panels and speed buttons of the main window as a user meets them: their places,
// the faces they show on the screen under the mouse, what a click does, and that a long run of
// paints, presses and skin changes gives back every GDI object it takes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/builtin_skins.h"
#include "app/main_form_win32.h"
#include "app/web_links.h"
#include "skin/data/skin_messages.h"
#include "skintool/preview.h"
#include "support/control_fakes.h"
#include "support/temp_dir.h"
#include "ui/actions.h"
#include "ui/application.h"
#include "ui/bitmap_win32.h"
#include "ui/handles.h"
#include "ui/text_win32.h"
#include "win32/main_form_fixture.h"
#include "win32/message_pump.h"
#include "win32/screenshot.h"
#include "win32/shell_fakes.h"

namespace plumo::app {
namespace {

using test::Pump;

// What the screen shows in a rectangle of a window's client area.
Bitmap ScreenPixels(HWND window, const Rect& client_rect) {
  // The client rectangle's corner is converted to screen coordinates because the copy reads from
  // the screen itself, so it shows what is really drawn there.
  POINT origin{client_rect.left, client_rect.top};
  ClientToScreen(window, &origin);
  const ui::WindowDC screen(nullptr);
  const ui::MemoryDC memory(screen.get());
  const ui::DibSection section =
      ui::CreateDibSection(Bitmap(client_rect.width(), client_rect.height()));
  {
    const ui::SelectedObject selected(memory.get(), section.handle.get());
    BitBlt(memory.get(), 0, 0, client_rect.width(), client_rect.height(), screen.get(), origin.x,
           origin.y, SRCCOPY);
    // Flushes the batched GDI drawing so the section's bits are complete before they are read.
    GdiFlush();
  }
  // This runs after the selection block has ended, so the section is no longer selected when its
  // bits are read.
  return ui::BitmapFromHandle(section.handle.get());
}

// Where a tool button's caption stands: centred in the face's client rectangle (2, 2, W - 2,
// 24), in a box two pixels wider than the text; pressed, one pixel right and down.
Rect CaptionBox(int width, const std::string& caption, bool pressed) {
  const TextExtent text = ui::ScreenTextMeasure().Extent({"Arial", 14, 0, 1}, caption);
  // The caption is centred horizontally in the face's client rectangle. For a width of 80, cx = 2
  // + 76/2 = 40; with text 41 wide, tx = 40 + 21 - 41 = 20, so the box spans 20 to 63.
  const int cx = 2 + (width - 4) / 2;
  const int tx = cx + (text.width + 1) / 2 - text.width;
  // The vertical centre is 13; with text 16 high, ty = 5.
  const int ty = 13 - text.height / 2;
  const int offset = pressed ? 1 : 0;
  return Rect{tx, ty, tx + text.width + 2, ty + text.height}.offset_by(offset, offset);
}

// Pixels of `shown` that differ from `expected` outside `excluded`.
int DifferingPixels(const Bitmap& shown, const Bitmap& expected, const Rect& excluded) {
  int differing = 0;
  // Iterates over `expected`'s size, so `shown` must be at least that large, and any rows of
  // `shown` beyond it are never compared.
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (!excluded.contains({x, y})) differing += shown.pixel(x, y) != expected.pixel(x, y);
    }
  }
  return differing;
}

// Cancels the next open dialog of this thread from inside its modal loop.
bool g_dialog_seen = false;

BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  // "#32770" is the class of standard dialog boxes. Hidden dialogs are passed over, and returning
  // TRUE keeps the enumeration going.
  if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
  g_dialog_seen = true;
  // A posted IDCANCEL closes the dialog from inside its own modal loop. Returning FALSE stops at
  // the first dialog found.
  PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  return FALSE;
}

void CALLBACK WatchForDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  // A thread timer fires only while some loop on this thread dispatches messages, which the open
  // dialog's modal loop does. The timer keeps polling until a dialog has been seen.
  EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0);
  if (g_dialog_seen) KillTimer(nullptr, timer);
}

class SkinnedControls : public test::MainFormFixture {
 protected:
  SkinnedControls() : MainFormFixture(L"Software\\PlumoTests\\ControlClasses") {}
  void SetUp() override {
    MainFormFixture::SetUp();
    form->Show();
    SetForegroundWindow(form->Handle());
    // The pointer rests away from the window, so no control is hovered.
    SetCursorPos(0, 0);
    // Gives the window time to paint with no control hovered before any test starts.
    Pump(100);
  }

  std::vector<SkinSpeedButtonControl*> Buttons() const {
    return {form->skSkinSpeedButton1.get(), form->skSkinSpeedButton2.get(),
            form->skSkinSpeedButton3.get()};
  }
  // Moves the real pointer, and tells the form, as a mouse would.
  void MoveTo(int x, int y) {
    POINT at{x, y};
    ClientToScreen(form->Handle(), &at);
    SetCursorPos(at.x, at.y);
    SendMessageW(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  }
  void Send(UINT message, int x, int y) {
    // Only a button-down carries MK_LBUTTON, as a real press does; the move and the release report
    // no buttons held.
    SendMessageW(form->Handle(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                 MAKELPARAM(x, y));
  }
};

TEST_F(SkinnedControls, ButtonsAreWindowlessAndPanelsKeepTheirChildrenInsideTheSkinBorder) {
  HWND window = form->Handle();
  for (SkinSpeedButtonControl* button : Buttons()) {
    EXPECT_EQ(button->WindowHandle(), nullptr);
    const Rect& b = button->BoundsRect();
    // The hit test inside a windowless button finds the form itself, since no child window lies
    // there.
    EXPECT_EQ(ChildWindowFromPointEx(window, {b.left + 10, b.top + 10}, CWP_ALL), window);
    EXPECT_EQ(b.height(), 26);
    // The face's client rectangle is inset 2 pixels and ends at 24; CaptionBox relies on this
    // layout.
    EXPECT_EQ(button->Target().NC, (Rect{2, 2, b.width() - 2, 24}));
  }
  EXPECT_EQ(form->skSkinPanel1->SectionIndex(), form->skSkinData1.FindControlIndex("panel"));
  EXPECT_EQ(form->BrowserView1->BoundsRect(), (Rect{1, 1, 599, 356}));
  EXPECT_EQ(form->skSkinPanel2->AlignRect(), (Rect{1, 1, 259, 23}));
}

TEST_F(SkinnedControls, ButtonFacesOnTheScreenAreTheSkinsInEachState) {
  SkinSpeedButtonControl& update = *form->skSkinSpeedButton3;
  const Rect bounds = update.BoundsRect();
  const int x = bounds.left + 40;
  const int y = bounds.top + 13;
  struct Look {
    skintool::ControlState state;
    const char* name;
  };
  // The order matters. Normal is taken with the pointer still at 0,0 from SetUp, hover then moves
  // the pointer onto the button, and the press comes while it is still hovered. The button is not
  // released until after the loop.
  for (const Look look : {Look{skintool::ControlState::Normal, "normal"},
                          Look{skintool::ControlState::Active, "hover"},
                          Look{skintool::ControlState::Down, "pressed"}}) {
    if (look.state == skintool::ControlState::Active) MoveTo(x, y);
    if (look.state == skintool::ControlState::Down) Send(WM_LBUTTONDOWN, x, y);
    // Forces the paint and lets pending messages run, so the screen shows the new state before it
    // is read.
    UpdateWindow(form->Handle());
    Pump(50);
    const Bitmap shown = ScreenPixels(form->Handle(), bounds);
    RECT screen{bounds.left, bounds.top, bounds.right, bounds.bottom};
    // Maps both corners of the RECT to screen coordinates at once, as SaveScreenshot expects.
    MapWindowPoints(form->Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&screen), 2);
    test::SaveScreenshot(test::ScreenshotFolder() / ("button-" + std::string(look.name) + ".png"),
                         screen);

    // The reference face is 80 by 25, so DifferingPixels compares only that area and leaves out
    // the button's 26th row.
    const Bitmap skin =
        skintool::RenderControl(form->skSkinData2, "toolbutton", 80, 25, look.state).image;
    // The caption is excluded because the rendered skin has no text. Pressed, the box shifts one
    // pixel right and down.
    const Rect caption = CaptionBox(80, "Update", look.state == skintool::ControlState::Down);
    EXPECT_EQ(DifferingPixels(shown, skin, caption), 0) << look.name;
    // The caption is there, in the box.
    EXPECT_GT(DifferingPixels(shown, skin, {}), 0) << look.name;
  }
  // Releasing over the button completes the click, which the fake services record as an opened
  // address.
  Send(WM_LBUTTONUP, x, y);
  ASSERT_EQ(record.opened.size(), 1u);
  EXPECT_EQ(record.opened[0].second, UpdateAddress());
}

TEST_F(SkinnedControls, ClickingOpenFlvOpensTheOpenDialog) {
  const Rect b = form->skSkinSpeedButton1->BoundsRect();
  g_dialog_seen = false;
  // With a null window the timer calls WatchForDialog every 100 ms for as long as this thread
  // dispatches messages.
  SetTimer(nullptr, 0, 100, WatchForDialog);
  MoveTo(b.left + 20, b.top + 10);
  Send(WM_LBUTTONDOWN, b.left + 20, b.top + 10);
  EXPECT_FALSE(g_dialog_seen);  // a press alone does not click
  // The release runs the click. SendMessageW returns only after the dialog's modal loop has ended,
  // and WatchForDialog has set the flag by then.
  Send(WM_LBUTTONUP, b.left + 20, b.top + 10);
  EXPECT_TRUE(g_dialog_seen);
  EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(SkinnedControls, PaintsPressesAndSkinChangesGiveBackTheirGdiObjects) {
  HWND window = form->Handle();
  // A full repaint before the count lets objects made on the first paint fall into the baseline.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const long objects = ui::LiveGdiObjects();
  // The band from y 360 down, repainted on every turn.
  const RECT strip{0, 360, 600, 397};
  for (int i = 0; i < 10000; ++i) {
    // Each button in turn rests, is hovered, and is pressed and dragged off; every look is
    // painted, and so are both panels.
    for (SkinSpeedButtonControl* button : Buttons()) {
      // i % 3 cycles the buttons: 0 hovers, 1 presses at (5, 5), and 2 leaves and releases at (-5,
      // -5), outside the button, so no press ever becomes a click.
      switch (i % 3) {
        case 0:
          button->MouseEnter();
          break;
        case 1:
          button->MouseDown(ui::TMouseButton::mbLeft, 5, 5);
          break;
        default:
          button->MouseLeave();
          button->MouseUp(ui::TMouseButton::mbLeft, -5, -5);
          break;
      }
    }
    RedrawWindow(window, &strip, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    form->skSkinPanel1->Invalidate();
    form->skSkinPanel2->Invalidate();
    UpdateWindow(form->skSkinPanel1->Handle());
    UpdateWindow(form->skSkinPanel2->Handle());
  }
  for (int i = 0; i < 1000; ++i) {
    // Each round sends both skins the before-change and changed messages, making the controls drop
    // and rebuild what they hold for the skin 1000 times.
    for (TskSkinData* skin : {&form->skSkinData1, &form->skSkinData2}) {
      SendMessageW(window, SKIN_MSG_BEFORE_CHANGE, reinterpret_cast<WPARAM>(skin),
                   kSkinMessageParam);
      SendMessageW(window, SKIN_MSG_CHANGED, reinterpret_cast<WPARAM>(skin), kSkinMessageParam);
    }
  }
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Lets every pending paint and message finish, so objects still in use are released before the
  // final count.
  Pump();
  EXPECT_EQ(ui::LiveGdiObjects(), objects);
  EXPECT_TRUE(record.opened.empty());  // no press ended over its button
  // The buttons keep their height of 26 through all the skin changes.
  EXPECT_EQ(form->skSkinSpeedButton1->BoundsRect().height(), 26);
}

TEST(SkinnedControlsAlone, AControlWhoseSkinDataIsFreedShowsItsDefaultLook) {
  ui::Application().Initialize();
  ui::TFormLayout layout;
  layout.class_name = L"TSkinControlsTestForm";
  layout.client_width = 120;
  layout.client_height = 60;
  ui::TForm form(layout);
  SkinSpeedButtonControl button(&form);
  button.SetBounds(10, 10, 80, 25);
  // The skin sits in a unique_ptr so it can be destroyed partway through the test.
  auto skin = std::make_unique<test::LoadedSkin>(BuiltinButtonsSkin());
  button.SetSkinData(&skin->data);
  form.Show();
  SetCursorPos(0, 0);
  Pump(50);
  const Rect bounds = button.BoundsRect();
  EXPECT_EQ(bounds.height(), 26);

  // The form is told the skin data is going away before it is freed, so the button drops its
  // pointer instead of keeping it.
  NotifySkinDataRemoved(form, &skin->data);
  skin.reset();
  button.Invalidate();
  UpdateWindow(form.Handle());
  Pump(50);
  const Bitmap shown = ScreenPixels(form.Handle(), bounds);
  EXPECT_EQ(button.SkinData(), nullptr);
  // Without a skin, the corner shows the system shadow colour and the inside shows the button face
  // colour.
  EXPECT_EQ(shown.pixel(0, 0), (Color{static_cast<int32_t>(GetSysColor(COLOR_BTNSHADOW))}));
  EXPECT_EQ(shown.pixel(3, 3), (Color{static_cast<int32_t>(GetSysColor(COLOR_BTNFACE))}));
}

// A form of its own with one panel and one button, skinned as the main window's.
class SkinnedControlsOnAForm : public testing::Test {
 protected:
  SkinnedControlsOnAForm() {
    ui::Application().Initialize();
    ui::TFormLayout layout;
    layout.class_name = L"TSkinControlsTestForm";
    layout.client_width = 300;
    layout.client_height = 120;
    form = std::make_unique<ui::TForm>(layout);
    panel = std::make_unique<SkinPanelWindow>(form.get());
    panel->SetBounds(10, 10, 120, 60);
    panel->SetSkinData(&window_skin.data);
    button = std::make_unique<SkinSpeedButtonControl>(form.get());
    button->SetBounds(150, 20, 80, 25);
    button->SetSkinData(&buttons_skin.data);
    form->Show();
    SetCursorPos(0, 0);
    Pump(50);
  }
  // Controls are destroyed before their form, and the final Pump handles the messages left by the
  // destroyed windows. The skins are declared first, so they are built before the constructor uses
  // them and destroyed after everything else.
  ~SkinnedControlsOnAForm() override {
    button.reset();
    panel.reset();
    form.reset();
    Pump();
  }
  POINT OnScreen(HWND window, int x, int y) const {
    POINT at{x, y};
    ClientToScreen(window, &at);
    return at;
  }

  test::LoadedSkin window_skin{BuiltinWindowSkin()};
  test::LoadedSkin buttons_skin{BuiltinButtonsSkin()};
  std::unique_ptr<ui::TForm> form;
  std::unique_ptr<SkinPanelWindow> panel;
  std::unique_ptr<SkinSpeedButtonControl> button;
};

TEST_F(SkinnedControlsOnAForm, APanelTellsWhenThePointerComesAndGoes) {
  int entered = 0;
  int left = 0;
  panel->OnMouseEnter = [&entered] { ++entered; };
  panel->OnMouseLeave = [&left] { ++left; };
  const POINT inside = OnScreen(panel->Handle(), 30, 30);
  // Three moves inside the panel raise OnMouseEnter only once.
  for (int move = 0; move < 3; ++move) {
    SetCursorPos(inside.x + move, inside.y);
    SendMessageW(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(30 + move, 30));
    Pump(30);
  }
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 0);
  SetCursorPos(0, 0);
  // Once the pointer has left, the pause gives the panel time to notice; a move inside afterwards
  // counts as a new entry.
  Pump(300);
  EXPECT_EQ(left, 1);
  SendMessageW(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
  EXPECT_EQ(entered, 2);
}

// A green square on a transparent ground, as an image list holds a toolbar picture.
Bitmap SquarePicture() {
  Bitmap picture(16, 16);
  // The 16 by 16 ground is filled first, and an 8 by 8 green square, 64 pixels, sits from 4 to 12.
  picture.Fill(Color::from_rgb(0, 128, 128));
  picture.Fill({4, 4, 12, 12}, Color::from_rgb(0, 200, 0));
  return picture;
}

TEST_F(SkinnedControlsOnAForm, AButtonLinkedToAnActionShowsAndRunsIt) {
  ui::TImageList images;
  images.Add(SquarePicture());
  auto action = std::make_unique<ui::TAction>();
  action->SetCaption("Play");
  action->SetImages(&images);
  action->SetImageIndex(0);
  int executed = 0;
  action->OnExecute = [&executed] { ++executed; };
  button->SetAction(action.get());

  EXPECT_EQ(button->Caption(), "Play");
  ASSERT_EQ(button->Glyph().width(), 16);
  EXPECT_EQ(button->Glyph().pixel(8, 8), Color::from_rgb(0, 200, 0));
  // The ground corner of the button's glyph reads as 255, 0, 255.
  EXPECT_EQ(button->Glyph().pixel(0, 15), Color::from_rgb(255, 0, 255));
  button->Invalidate();
  UpdateWindow(form->Handle());
  Pump(50);
  const Bitmap shown = ScreenPixels(form->Handle(), button->BoundsRect());
  int green = 0;
  int transparent = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      green += shown.pixel(x, y) == Color::from_rgb(0, 200, 0);
      transparent += shown.pixel(x, y) == Color::from_rgb(255, 0, 255);
    }
  }
  // The whole green square reaches the screen, 8 × 8 = 64 pixels, and no 255, 0, 255 pixel is
  // drawn.
  EXPECT_EQ(green, 64);
  EXPECT_EQ(transparent, 0);

  // Enter, press and release all at the same point inside the button make one complete click.
  const auto click = [this] {
    button->MouseEnter();
    button->MouseDown(ui::TMouseButton::mbLeft, 5, 5);
    button->MouseUp(ui::TMouseButton::mbLeft, 5, 5);
  };
  click();
  EXPECT_EQ(executed, 1);
  action->SetEnabled(false);
  action->SetCaption("Stop");
  // The disabled action disables the button, so the click that follows does nothing, and the new
  // caption carries over too.
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(button->Caption(), "Stop");
  click();
  EXPECT_EQ(executed, 1);
  // The button's own handler comes before the action's.
  action->SetEnabled(true);
  int own = 0;
  button->OnClick = [&own] { ++own; };
  click();
  EXPECT_EQ(own, 1);
  // executed stays at 1: with OnClick set, the click runs only the button's own handler.
  EXPECT_EQ(executed, 1);

  action.reset();
  // Destroying the action clears the button's link to it, and the button still runs its own
  // handler afterwards.
  EXPECT_EQ(button->Action(), nullptr);
  click();
  EXPECT_EQ(own, 2);
}

}  // namespace
}  // namespace plumo::app
