/*
 * Checks how skinned controls bind to a TskSkinData object and take sizes and client rectangles
 * from its sections when a stored skin loads. They fall back to the default look and layout size
 * when no section matches or the data object is removed. ChangeWalk relays each skin message to
 * the registered clients the way a frame would, so the main-window test binds every control with
 * SetSkinData before assigning the stored skins. Each assignment then announces the change that
 * resizes the controls.
 */
#include "skin/controls/skin_control.h"

#include <gtest/gtest.h>

#include "app/builtin_skins.h"
#include "support/control_fakes.h"
#include "support/pictures.h"

namespace plumo {
namespace {

using test::FakeCanvas;
using test::TestButton;
using test::TestPanel;

// Stands in for the frame: tells the bound controls of each change, as the frame's walk does.
class ChangeWalk : public SkinMessageSink {
 public:
  // Only clients bound to the sender react. BEFORE_CHANGE reaches only windowed clients, CHANGED
  // reaches every bound client, and any other message is ignored.
  void DeliverSkinMessage(uint32_t message, TskSkinData& sender) override {
    for (SkinClient* client : clients) {
      if (client->SkinData() != &sender) continue;
      if (message == SKIN_MSG_BEFORE_CHANGE && client->IsWindowed()) client->SkinChanging();
      if (message == SKIN_MSG_CHANGED) client->SkinChanged();
    }
  }
  // Plain pointers to controls owned by the test body; the walk neither owns nor removes them.
  std::vector<SkinClient*> clients;
};

TEST(SkinControlSizing, TheMainWindowsControlsTakeTheirSkinsSizesWhenTheSkinsLoad) {
  TestButton open({5, 365, 85, 390}, "Open FLV");
  TestButton converter({95, 365, 236, 390}, "FLV Video Converter ");
  TestButton update({516, 365, 596, 390}, "Update");
  TestPanel top({0, 0, 600, 357});
  TestPanel bottom({246, 366, 506, 390});
  ChangeWalk walk;
  walk.clients = {&open.button, &converter.button, &update.button, &top.panel, &bottom.panel};
  TskCompressedStoredSkin window_stored, buttons_stored;
  ReadBuiltinSkin(BuiltinWindowSkin(), window_stored);
  ReadBuiltinSkin(BuiltinButtonsSkin(), buttons_stored);
  TskSkinData window_skin(&walk), buttons_skin(&walk);

  // References resolve before the skins load: nothing changes until the loads announce.
  for (TestButton* b : {&open, &converter, &update})
    b->button.SetSkinData(&buttons_skin);
  top.panel.SetSkinData(&window_skin);
  bottom.panel.SetSkinData(&window_skin);
  // Binding to a skin with nothing loaded yet leaves the button at its layout height: 390 - 365 =
  // 25.
  EXPECT_EQ(open.host.bounds.height(), 25);

  // Each assignment loads and announces, so the walk resizes the bound controls here. The buttons
  // keep their widths and grow to 26 pixels high, bottom 391.
  window_skin.SetCompressedStoredSkin(&window_stored);
  buttons_skin.SetCompressedStoredSkin(&buttons_stored);
  EXPECT_EQ(open.host.bounds, (Rect{5, 365, 85, 391}));
  EXPECT_EQ(converter.host.bounds, (Rect{95, 365, 236, 391}));
  EXPECT_EQ(update.host.bounds, (Rect{516, 365, 596, 391}));
  for (TestButton* b : {&open, &converter, &update}) {
    // The non-client target is inset 2 on the left, top and right with its bottom at 24. For
    // example, the open button is 80 wide, so its right is 78.
    EXPECT_EQ(b->button.Target().NC, (Rect{2, 2, b->host.bounds.width() - 2, 24}));
  }
  EXPECT_EQ(top.panel.PanelClientRect(), (Rect{1, 1, 599, 356}));
  EXPECT_EQ(bottom.panel.PanelClientRect(), (Rect{1, 1, 259, 23}));
  // The bottom panel keeps its layout bounds, and its client rectangle is a one-pixel inset: 260 x
  // 24 gives {1, 1, 259, 23}.
  EXPECT_EQ(bottom.host.bounds, (Rect{246, 366, 506, 390}));
  // Resizing the children must make the parent host realign at least once.
  EXPECT_GT(top.host.realigns, 0);
}

TEST(SkinControlBinding, WithoutItsExactSectionAControlKeepsTheDefaultLookAndItsSize) {
  TestPanel p({0, 0, 50, 40});
  p.panel.SetSkinDataName("Panel");  // names compare exactly
  p.panel.SetSkinData(&test::WindowSkinData());
  // No section carries this exact name, so the control stays unbound with index -1.
  EXPECT_EQ(p.panel.SectionIndex(), -1);
  // A default width of 0 leaves the laid-out width. A positive value such as 70 resizes the
  // control and keeps its left, top and height.
  p.panel.SetDefaultWidth(0);
  EXPECT_EQ(p.host.bounds.width(), 50);
  p.panel.SetDefaultWidth(70);
  EXPECT_EQ(p.host.bounds, (Rect{0, 0, 70, 40}));

  Bitmap face;
  p.panel.PaintOn(face, FakeCanvas());
  // Without a section, painting uses the canvas's default colours: shadow on the edge, face
  // inside.
  EXPECT_EQ(face.pixel(0, 0), FakeCanvas::kShadow);
  EXPECT_EQ(face.pixel(30, 20), FakeCanvas::kFace);
}

TEST(SkinControlBinding, AFreedSkinDataObjectIsNeverReachedAgain) {
  auto skin = std::make_unique<test::LoadedSkin>(BuiltinWindowSkin());
  TestPanel p({0, 0, 600, 357});
  p.panel.SetSkinData(&skin->data);
  Bitmap face;
  p.panel.PaintOn(face, FakeCanvas());
  // The skinned paint replaces the plain face colour.
  EXPECT_NE(face.pixel(30, 30), FakeCanvas::kFace);

  // The removal must be announced before the data is destroyed, so the panel drops its pointer and
  // the next paint never touches freed memory.
  p.panel.ComponentRemoved(&skin->data);
  skin.reset();
  p.panel.PaintOn(face, FakeCanvas());
  EXPECT_EQ(p.panel.SkinData(), nullptr);
  EXPECT_EQ(face.pixel(30, 30), FakeCanvas::kFace);
  // Unbound, the client rectangle falls back to a one-pixel inset of 600 x 357.
  EXPECT_EQ(p.panel.PanelClientRect(), (Rect{1, 1, 599, 356}));
}

TEST(SkinControlSizing, AFixedSectionHoldsItsSizeWhateverTheLayoutAsks) {
  // A button section whose skin rectangle is 20 x 10, with a client rectangle inset 2 on each
  // side.
  auto section = std::make_unique<TskDataSkinButtonControl>("toolbutton");
  section->PictureIndex = 0;
  section->SkinRect = {0, 0, 20, 10};
  section->ClientRect = {2, 2, 18, 8};
  auto skin = test::SkinWithSection(test::CoordinatePicture(20, 10), std::move(section));
  TestButton b({0, 0, 60, 30}, "x");
  b.button.SetSkinData(skin.get());
  // A section like this one reports fixed sizing, so the control takes the section's size at once.
  EXPECT_EQ(b.button.SizingKind(), SizingKind::Fixed);
  EXPECT_EQ(b.host.bounds, (Rect{0, 0, 20, 10}));
  // The requested top-left is kept but the size is not: 5 + 20 = 25 and 5 + 10 = 15.
  b.button.RequestBounds({5, 5, 105, 45});
  EXPECT_EQ(b.host.bounds, (Rect{5, 5, 25, 15}));
  // The non-client target is the section's client rectangle as given.
  EXPECT_EQ(b.button.Target().NC, (Rect{2, 2, 18, 8}));
}

}  // namespace
}  // namespace plumo
