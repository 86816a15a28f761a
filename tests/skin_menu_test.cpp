/*
 * Tests TskSkinMenu, the popup menu controller. It covers where PlaceMenu puts a menu, how each
 * level sizes and paints its items with or without a skin, and how keys, mouse polls and timer
 * ticks move the highlight, open submenus, scroll and morph items. FakeMenuHost supplies fixed
 * text measures, colours and a 1024 x 738 work area, and counts the windows it makes.
 * FakeMenuWindow records bounds, repaints, drawn parts and running timers, and counts its Close on
 * the host so the tests can match closes to makes. Each run tells the owner SKIN_MSG_MENUS_CLOSED
 * when it ends, also when it showed nothing or failed.
 */
#include "skin/frame/skin_menu.h"

#include <limits>
#include <new>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "skin/data/skin_messages.h"
#include "skin/frame/system_menu.h"
#include "support/fake_frame_host.h"

namespace plumo {
namespace {

using testing::ElementsAre;

// Declared ahead because the window keeps a reference to the host and bumps its close count.
class FakeMenuHost;

// A menu window that remembers what the controller asked of it.
class FakeMenuWindow : public MenuWindow {
 public:
  explicit FakeMenuWindow(FakeMenuHost& host) : host_(host) {}
  // Records the bounds and whether a region was passed; the optional third argument is ignored.
  void Show(const Rect& bounds, const Region* region, std::optional<uint8_t>) override {
    shown_at = bounds;
    has_region = region != nullptr;
  }
  void SetAlpha(uint8_t) override {}
  void Repaint() override { ++repaints; }
  void DrawPart(const MenuImage&, Point) override { ++parts; }
  void StartTimer(MenuTimer timer, int) override { timers[static_cast<int>(timer)] = true; }
  void StopTimer(MenuTimer timer) override { timers[static_cast<int>(timer)] = false; }
  // Defined after FakeMenuHost, whose counter it touches.
  void Close() override;
  bool Running(MenuTimer timer) const { return timers[static_cast<int>(timer)]; }

  Rect shown_at;
  bool has_region = false;
  int repaints = 0;
  int parts = 0;
  bool timers[4] = {};

 private:
  FakeMenuHost& host_;
};

class FakeMenuHost : public MenuHost {
 public:
  const TextMeasure& Text() const override { return measure; }
  MenuColors Colors() const override {
    return {Color{0xC0C0C0}, Color{0xFFFFFF}, Color{0x808080},
            Color{0x000000}, Color{0xFFFFFF}, Color{0x000000}};
  }
  Rect WorkArea() const override { return work_area; }
  bool LayeredWindowsAvailable() const override { return false; }
  void ProcessPendingMessages() override {}
  // With refuse_windows set, creation throws before counting, so the failure-path tests see no
  // window made.
  std::unique_ptr<MenuWindow> CreateMenuWindow(MenuLevel&) override {
    if (refuse_windows) throw std::bad_alloc();
    ++windows_made;
    return std::make_unique<FakeMenuWindow>(*this);
  }
  void StartSubmenuTimer(int) override { submenu_timer = true; }
  void StopSubmenuTimer() override { submenu_timer = false; }
  void SendToOwner(uint32_t message) override { owner_messages.push_back(message); }

  test::FixedWidthMeasure measure;
  // The 738 height is what a scrolling menu fills.
  Rect work_area{0, 0, 1024, 738};
  bool submenu_timer = false;
  std::vector<uint32_t> owner_messages;
  int windows_made = 0;
  int windows_closed = 0;
  bool refuse_windows = false;
};

void FakeMenuWindow::Close() {
  ++host_.windows_closed;
}

// Records the messages a run sends to the menu's opener.
struct FakeOpener : MenuOpener {
  void MenuMessage(uint32_t message) override { messages.push_back(message); }
  std::vector<uint32_t> messages;
};

SkinMenuItem Item(std::string caption, std::vector<SkinMenuItem> children = {}) {
  SkinMenuItem item;
  item.Caption = std::move(caption);
  item.Items = std::move(children);
  return item;
}

// A captionless item whose children form the top level.
SkinMenuItem Root(std::vector<SkinMenuItem> items) {
  return Item("", std::move(items));
}

// The main window's system menu: minimize, roll-up, a separator and close.
std::vector<SkinMenuItem> SystemMenu() {
  // Built with the real system menu builder, so captions and shortcut texts are the builder's.
  return BuildSystemMenu({biMinimize | biRollUp, FrameWindowState::wsNormal, false, false}, nullptr,
                         nullptr);
}

class Menus : public testing::Test {
 protected:
  // Index 0 is the top level. at() throws if fewer levels are open.
  MenuLevel& Level(size_t index) { return *menu.Windows().at(index); }
  FakeMenuWindow& Window(size_t index) {
    // The cast holds because the fake host only makes FakeMenuWindow.
    return static_cast<FakeMenuWindow&>(*Level(index).Window);
  }
  int32_t Active(size_t index = 0) { return Level(index).ActiveIndex; }
  std::vector<Rect> ItemRects(size_t index = 0) {
    std::vector<Rect> rects;
    for (const auto& item : Level(index).Items)
      rects.push_back(item->ItemRect);
    return rects;
  }
  TskDataSkinMenuItem& MenuItemSection() {
    for (auto& object : skin->data.SkinObjects) {
      if (auto* section = dynamic_cast<TskDataSkinMenuItem*>(object.get())) return *section;
    }
    throw std::runtime_error("no menuitem section");
  }
  // The cursor at a point of a level's window, as its poll timer finds it.
  void MoveTo(size_t index, Point client) {
    const Rect& b = Level(index).Bounds;
    // The client point is turned into screen coordinates with the level's bounds.
    menu.PollMouse(Level(index), {b.left + client.x, b.top + client.y}, true);
  }

  // Members are built in declaration order, so the host exists before the menu takes a reference
  // to it.
  std::unique_ptr<test::LoadedSkin> skin = test::LoadBuiltinWindowSkin();
  FakeMenuHost host;
  TskSkinMenu menu{host};
};

TEST(MenuPlacement, FollowsEveryBranchOfTheRule) {
  const Rect wa{0, 0, 1000, 800};
  struct Case {
    Rect anchor;
    int32_t height;
    bool scroll, submenu, upward;
    Point at;
    bool moved;
  };
  // Traces: 100 + 200 fits below; at 700, 900 > 800, so the menu goes above to 500. At 350 with
  // 500 high, neither side fits, so it is pushed to 800 - 500 = 300 at x 301. Near the right edge
  // it goes left: 950 - 100 - 1 = 849. Submenus start 4 above the parent item, 100 - 4 = 96, at x
  // 601. When that overflows, the menu is pushed up to 800 - 600 = 200 or flipped to 722 + 4 - 200
  // = 526.
  const Case cases[] = {
      // Below the cursor; above it when the cursor is in the lower half; pushed to the
      // work area's bottom or top (and beside the cursor) when neither fits.
      {{300, 100, 300, 100}, 200, false, false, false, {300, 100}, false},
      {{300, 700, 300, 700}, 200, false, false, false, {300, 500}, false},
      {{300, 350, 300, 350}, 500, false, false, false, {301, 300}, true},
      {{300, 450, 300, 450}, 500, false, false, false, {301, 0}, true},
      {{950, 350, 950, 350}, 500, false, false, false, {849, 300}, true},
      // Upward.
      {{300, 500, 300, 500}, 200, false, false, true, {300, 300}, false},
      {{300, 450, 300, 450}, 500, false, false, true, {301, 0}, true},
      {{300, 100, 300, 100}, 500, false, false, true, {300, 100}, false},
      {{300, 350, 300, 350}, 500, false, false, true, {301, 300}, true},
      // Submenus: first item level with the parent item, else pushed up, beside the parent.
      {{500, 100, 600, 122}, 200, false, true, false, {601, 96}, false},
      {{500, 300, 600, 322}, 600, false, true, false, {601, 200}, false},
      {{500, 700, 600, 722}, 200, false, true, false, {601, 526}, false},
      {{900, 100, 990, 122}, 200, false, true, false, {799, 96}, false},
      // Scrolling menus start at the top, beside the cursor.
      {{300, 400, 300, 400}, 800, true, false, false, {301, 0}, false},
      // Kept inside the work area's sides.
      {{950, 100, 950, 100}, 200, false, false, false, {900, 100}, false},
      {{-20, 100, -20, 100}, 200, false, false, false, {0, 100}, false},
  };
  // The arguments after the anchor are the width 100, the height, the border 4 that submenus
  // subtract, and the three flags.
  for (const Case& c : cases) {
    const MenuPlacement place =
        PlaceMenu(wa, c.anchor, 100, c.height, 4, c.scroll, c.submenu, c.upward);
    EXPECT_EQ(place.position, c.at) << c.anchor.left << "," << c.anchor.top << " h " << c.height;
    EXPECT_EQ(place.moved, c.moved) << c.anchor.left << "," << c.anchor.top << " h " << c.height;
  }
}

TEST_F(Menus, SystemMenuWearsTheWindowSkinWithMinimizeHighlighted) {
  // The top level opens with its first item highlighted and key-selected.
  menu.OpenMenu(nullptr, &skin->data, false, Root(SystemMenu()), {200, 300, 200, 300}, 0);
  ASSERT_EQ(menu.Windows().size(), 1u);
  MenuLevel& level = Level(0);
  // Widest text "关闭(&C)  Alt+F4" (98 + 2), two glyph columns, the item section's margins
  // (6 + 6) and the popup picture's border (40 - 32); 22 + 22 + 9 + 22 high plus 8.
  EXPECT_EQ(level.Bounds, (Rect{200, 300, 358, 383}));
  EXPECT_EQ(Window(0).shown_at, level.Bounds);
  EXPECT_TRUE(Window(0).has_region);
  // The items rectangle is the window inset 4 on each side: 158 - 4 = 154 and 83 - 4 = 79.
  EXPECT_EQ(level.ItemsRect, (Rect{4, 4, 154, 79}));
  // Items stack from 4 with heights 22, 22, 9 and 22; the 9 is the separator.
  EXPECT_THAT(ItemRects(), ElementsAre(Rect{4, 4, 154, 26}, Rect{4, 26, 154, 48},
                                       Rect{4, 48, 154, 57}, Rect{4, 57, 154, 79}));
  EXPECT_EQ(level.Font, (SkinFont{"WenQuanYi Micro Hei", 14, 0, 134}));
  EXPECT_EQ(Active(), 0);
  EXPECT_TRUE(level.Items[0]->Active && level.Items[0]->KeySelected);
  // The poll timer runs from the start, so cursor moves are tracked.
  EXPECT_TRUE(Window(0).Running(MenuTimer::Poll));

  const MenuImage image = level.Paint();
  ASSERT_EQ(image.texts.size(), 4u);
  EXPECT_EQ(image.texts[0].text, "最小化(N)");
  EXPECT_EQ(image.texts[0].at, (Point{26, 7}));
  // The highlighted item's text colour differs from the others'.
  EXPECT_EQ(image.texts[0].color, Color{16777215});
  EXPECT_EQ(image.texts[1].color, Color{15262430});
  EXPECT_EQ(image.texts[3].text, "Alt+F4");
  // The shortcut text is right-aligned in the text column.
  EXPECT_EQ(image.texts[3].at, (Point{90, 60}));
  // The accelerator is underlined in the text colour, under "N" after "最小化(".
  EXPECT_EQ(image.pixels.pixel(54, 21), Color{16777215});
  EXPECT_EQ(image.pixels.pixel(60, 21), Color{16777215});
  EXPECT_NE(image.pixels.pixel(53, 21), Color{16777215});
  // The highlight is the section's active look, the other items its normal look.
  EXPECT_NE(image.pixels.pixel(80, 8), image.pixels.pixel(80, 30));
}

TEST_F(Menus, UnskinnedMenuDrawsItsOwnLook) {
  menu.OpenMenu(nullptr, nullptr, false, Root(SystemMenu()), {200, 300, 200, 300}, 0);
  MenuLevel& level = Level(0);
  // Unskinned items are 20, 20, 4 and 20 high within a 2-pixel border: 64 + 4 = 68 high.
  EXPECT_EQ(level.Bounds, (Rect{200, 300, 348, 368}));
  // Without a skin no window region is passed.
  EXPECT_FALSE(Window(0).has_region);
  EXPECT_THAT(ItemRects(), ElementsAre(Rect{2, 2, 146, 22}, Rect{2, 22, 146, 42},
                                       Rect{2, 42, 146, 46}, Rect{2, 46, 146, 66}));
  EXPECT_EQ(level.Font, (SkinFont{"宋体", 12, 0, 134}));
  const MenuImage image = level.Paint();
  const Bitmap& p = image.pixels;
  EXPECT_EQ(p.pixel(0, 0), Color{0x808080});    // the window's outline
  EXPECT_EQ(p.pixel(2, 2), Color{0x800000});    // the highlight's outline
  EXPECT_EQ(p.pixel(40, 10), Color{13811126});  // and its fill
  EXPECT_EQ(p.pixel(10, 30), Color{0xC0C0C0});  // the glyph column
  EXPECT_EQ(p.pixel(40, 30), Color{0xFFFFFF});  // the text column
  EXPECT_EQ(p.pixel(30, 44), Color{0x808080});  // the separator's line
  EXPECT_EQ(p.pixel(7, 16), Color{0x000000});   // the minimize glyph
  EXPECT_EQ(p.pixel(6, 16), Color{13811126});
  EXPECT_EQ(image.texts[0].at, (Point{24, 4}));
  EXPECT_EQ(image.texts[3].at, (Point{125 - 42, 48}));  // Alt+F4 ends 19 before the right
}

TEST_F(Menus, ItemsShowCheckMarksRadioDotsNamedGlyphsAndPictures) {
  SkinMenuItem check = Item("Check");
  check.Checked = true;
  SkinMenuItem radio = Item("Radio");
  radio.Checked = radio.RadioItem = true;
  SkinMenuItem close = Item("Close");
  close.Name = "SKF_CLOSE";
  menu.OpenMenu(nullptr, nullptr, false, Root({check, radio, close}), {10, 10, 10, 10}, 0);
  // DrawItem renders one item by itself, so glyph pixels can be read in item coordinates.
  const auto pixels = [this](size_t item) {
    return Level(0).DrawItem(*Level(0).Items[item]).pixels;
  };
  // Glyphs stand in the 20-pixel item's column, around its middle row 10, in the text colour.
  const Color ink{0};
  const Bitmap mark = pixels(0);
  EXPECT_EQ(mark.pixel(5, 11), ink);
  EXPECT_EQ(mark.pixel(7, 13), ink);
  EXPECT_NE(mark.pixel(5, 13), ink);
  const Bitmap dot = pixels(1);
  EXPECT_EQ(dot.pixel(7, 7), ink);
  EXPECT_EQ(dot.pixel(5, 9), ink);
  EXPECT_NE(dot.pixel(5, 7), ink);
  const Bitmap cross = pixels(2);
  EXPECT_EQ(cross.pixel(5, 7), ink);
  EXPECT_EQ(cross.pixel(12, 14), ink);

  // A picture of the menu's images instead, outlined when checked.
  auto images = std::make_shared<SkinMenuImages>();
  Bitmap picture(16, 16);
  picture.Fill(Color::from_rgb(0, 200, 0));
  picture.set_pixel(0, 15, Color::from_rgb(255, 0, 255));
  images->Images.push_back(picture);
  SkinMenuItem pictured = Item("Pictured");
  pictured.ImageIndex = 0;
  pictured.Checked = true;
  SkinMenuItem root = Root({pictured});
  root.SubMenuImages = images;
  menu.OpenMenu(nullptr, nullptr, false, root, {10, 10, 10, 10}, 0);
  const Bitmap shown = pixels(0);
  // The picture is drawn at (2, 2) in its own colour.
  EXPECT_EQ(shown.pixel(2, 2), Color::from_rgb(0, 200, 0));
  // The outline for a checked picture is drawn in the text colour.
  EXPECT_EQ(shown.pixel(1, 10), ink);
  // The picture's pixel (0, 15) lands at (2, 17), where its distinct colour must not show.
  EXPECT_NE(shown.pixel(2, 17), Color::from_rgb(255, 0, 255));
}

TEST_F(Menus, DownAndUpGoRoundPastSeparatorsAndDisabledItems) {
  std::vector<SkinMenuItem> items{Item("&Alpha"), Item("-"), Item("&Beta"), Item("&Gamma"),
                                  Item("&Delta")};
  // The list is Alpha 0, separator 1, disabled Beta 2, Gamma 3 and disabled Delta 4. Down from 0
  // skips 1 and 2 to reach 3, and down from 3 skips 4 and wraps to 0.
  items[2].Enabled = false;
  items[4].Enabled = false;
  menu.OpenMenu(nullptr, nullptr, false, Root(items), {10, 10, 10, 10}, 0);
  EXPECT_EQ(Active(), 0);
  menu.KeyDown(kKeyDown);
  EXPECT_EQ(Active(), 3);
  EXPECT_TRUE(Level(0).Items[3]->Active && Level(0).Items[3]->KeySelected);
  EXPECT_FALSE(Level(0).Items[0]->Active);
  menu.KeyDown(kKeyDown);
  EXPECT_EQ(Active(), 0);
  menu.KeyDown(kKeyUp);
  EXPECT_EQ(Active(), 3);
  menu.KeyDown(kKeyUp);
  EXPECT_EQ(Active(), 0);
  // A disabled item's accelerator does nothing.
  menu.KeyDown('B');
  EXPECT_TRUE(menu.Active());
  EXPECT_EQ(Active(), 0);
}

TEST_F(Menus, KeysRunItemsAndOpenAndCloseLevels) {
  std::vector<std::string> ran;
  const auto runs = [&ran](SkinMenuItem item) {
    // Each item records its caption when run.
    item.OnClick = [&ran, caption = item.Caption] { ran.push_back(caption); };
    return item;
  };
  SkinMenuItem sub = Item("&Sub", {runs(Item("&Inner")), runs(Item("&Other"))});
  FakeOpener opener;
  menu.OpenMenu(&opener, nullptr, false, Root({runs(Item("&Alpha")), sub, runs(Item("&Gamma"))}),
                {10, 10, 10, 10}, 0);

  // Down moves onto Sub.
  menu.KeyDown(kKeyDown);
  menu.KeyDown(kKeyRight);  // opens the submenu at once, its first item highlighted
  ASSERT_EQ(menu.Windows().size(), 2u);
  EXPECT_TRUE(Level(0).Items[1]->Open);
  EXPECT_EQ(Active(1), 0);
  menu.KeyDown(kKeyLeft);  // closes it again
  ASSERT_EQ(menu.Windows().size(), 1u);
  EXPECT_FALSE(Level(0).Items[1]->Open);
  menu.KeyDown(kKeyLeft);  // not on the first level
  EXPECT_EQ(menu.Windows().size(), 1u);

  // The accelerator opens Sub, and the next one runs an item inside it.
  menu.KeyDown('S');
  menu.KeyDown('O');  // accelerators in the submenu run its items
  EXPECT_THAT(ran, ElementsAre("&Other"));
  // Running an item ends the whole run, and every window made is closed.
  EXPECT_TRUE(menu.Windows().empty());
  EXPECT_EQ(host.windows_closed, host.windows_made);
  EXPECT_THAT(host.owner_messages, ElementsAre(SKIN_MSG_MENUS_CLOSED));
  // The opener hears the close first, then that the command is done.
  EXPECT_THAT(opener.messages, ElementsAre(SKIN_MSG_MENUS_CLOSED, SKIN_MSG_MENU_COMMAND_DONE));
  EXPECT_FALSE(menu.KeyDown(kKeyDown));  // no run: the key goes on to the form

  menu.OpenMenu(nullptr, nullptr, false, Root({runs(Item("&Alpha")), runs(Item("&Gamma"))}),
                {10, 10, 10, 10}, 0);
  // Up from the first item wraps to Gamma, and Return runs it.
  menu.KeyDown(kKeyUp);
  menu.KeyDown(kKeyReturn);
  EXPECT_THAT(ran, ElementsAre("&Other", "&Gamma"));
  menu.OpenMenu(nullptr, nullptr, false, Root({runs(Item("&Alpha"))}), {10, 10, 10, 10}, 0);
  // Escape on the top level ends the run without running anything.
  menu.KeyDown(kKeyEscape);
  EXPECT_FALSE(menu.Active());
  EXPECT_THAT(ran, ElementsAre("&Other", "&Gamma"));
  // Three runs, one MENUS_CLOSED each.
  EXPECT_EQ(host.owner_messages.size(), 3u);
}

TEST_F(Menus, ATallMenuScrollsWithTheKeysAndTheMarkers) {
  std::vector<SkinMenuItem> items;
  for (int i = 0; i < 60; ++i)
    items.push_back(Item("Item " + std::to_string(i)));
  menu.OpenMenu(nullptr, nullptr, false, Root(items), {300, 400, 300, 400}, 0);
  MenuLevel& level = Level(0);
  // 60 items at 20 pixels each need 1200 pixels, more than 738, so the level scrolls and fills the
  // work area from its top.
  EXPECT_TRUE(level.ScrollMode);
  EXPECT_EQ(level.Bounds.top, 0);
  EXPECT_EQ(level.Bounds.height(), 738);
  // 20-pixel items between the two 10-pixel markers.
  EXPECT_EQ(level.VisibleCount, 35);
  // 2 for the border plus 10 for the upper marker.
  EXPECT_EQ(level.Items[0]->ItemRect.top, 12);
  const Bitmap painted = level.Paint().pixels;
  // The down arrow sits in the lower marker, in the outline colour.
  EXPECT_EQ(painted.pixel(level.Width() / 2, 736 - 5 - 2), Color{0x808080});  // the down arrow

  for (int i = 0; i < 59; ++i)
    menu.KeyDown(kKeyDown);
  EXPECT_EQ(Active(), 59);
  // With 35 rows showing, showing item 59 needs the first visible row at 59 - 35 + 1 = 25.
  EXPECT_EQ(level.FirstVisible, 25);
  EXPECT_TRUE(level.Items[59]->InView);
  menu.KeyDown(kKeyDown);
  EXPECT_EQ(Active(), 0);
  EXPECT_EQ(level.FirstVisible, 0);
  menu.KeyDown(kKeyUp);
  // Wrapping up from 0 to 59 scrolls back to 25.
  EXPECT_EQ(level.FirstVisible, 25);

  // Down wraps to item 0 and scrolls back to the top.
  menu.KeyDown(kKeyDown);
  // Resting on the lower marker sets ScrollState 2 and starts the scroll timer.
  MoveTo(0, {level.Width() / 2, 730});  // onto the lower marker
  EXPECT_EQ(level.ScrollState, 2);
  EXPECT_TRUE(Window(0).Running(MenuTimer::Scroll));
  // Each tick scrolls one row: 25 ticks take it from 0 to 25, the last position.
  for (int tick = 0; tick < 25; ++tick)
    menu.ScrollTick(level);
  EXPECT_EQ(level.FirstVisible, 25);
  EXPECT_FALSE(level.MoreBelow());
  // A tick with nothing more below stops the timer.
  menu.ScrollTick(level);
  EXPECT_FALSE(Window(0).Running(MenuTimer::Scroll));
}

TEST_F(Menus, HoverOpensASubmenuAfterTheDelayAndAClickRunsItsItem) {
  std::vector<std::string> ran;
  std::vector<SkinMenuItem> inner{Item("Other"), Item("Inner")};
  for (SkinMenuItem& item : inner)
    item.OnClick = [&ran, caption = item.Caption] { ran.push_back(caption); };
  menu.OpenMenu(nullptr, &skin->data, false, Root({Item("First"), Item("Sub", inner)}),
                {200, 300, 200, 300}, 0);
  // y 30 lies in the second skinned item (26 to 48), so Sub is highlighted and the submenu delay
  // starts rather than the submenu opening.
  MoveTo(0, {40, 30});
  EXPECT_EQ(Active(), 1);
  EXPECT_TRUE(host.submenu_timer);
  EXPECT_EQ(menu.Windows().size(), 1u);
  // The delay's tick opens the submenu and stops its timer.
  menu.SubmenuTick();
  ASSERT_EQ(menu.Windows().size(), 2u);
  EXPECT_FALSE(host.submenu_timer);
  // Its first item level with the parent item, right of the parent window.
  EXPECT_EQ(Level(1).Bounds.left, Level(0).Bounds.left + Level(0).ItemsRect.right + 1);
  // The submenu's items start level with the parent item's top, 26 in the parent window.
  EXPECT_EQ(Level(1).Bounds.top + Level(1).ItemsRect.top, Level(0).Bounds.top + 26);

  // Released over the item before the poll saw the mouse arrive there.
  EXPECT_EQ(Active(1), 0);
  // At y 30 the release falls on the second item. The item under the release runs, not the
  // highlighted first one.
  menu.LeftButtonUp(Level(1), {20, 30});
  EXPECT_THAT(ran, ElementsAre("Inner"));
  EXPECT_TRUE(menu.Windows().empty());
  EXPECT_EQ(host.windows_closed, 2);
}

TEST_F(Menus, MorphingItemsReachTheirLookInFiveTicks) {
  // Morphing is set before opening, so the morph timer runs at once and no part has been drawn
  // yet.
  MenuItemSection().Morphing = true;
  menu.OpenMenu(nullptr, &skin->data, false, Root(SystemMenu()), {200, 300, 200, 300}, 0);
  MenuLevel& level = Level(0);
  TskSkinMenuItem& minimize = *level.Items[0];
  EXPECT_TRUE(Window(0).Running(MenuTimer::Morph));
  EXPECT_EQ(Window(0).parts, 0);
  const Bitmap normal = level.DrawItem(minimize).pixels;
  for (int tick = 1; tick <= 5; ++tick) {
    // Each tick draws one part and moves the factor on; five ticks reach 1.0.
    menu.MorphTick(level);
    if (tick == 2) {
      EXPECT_NE(level.DrawItem(minimize).pixels, normal);
    }
  }
  EXPECT_EQ(minimize.MorphFactor, 1.0);
  EXPECT_EQ(Window(0).parts, 5);
  // A tick after the look is reached stops the timer.
  menu.MorphTick(level);
  EXPECT_FALSE(Window(0).Running(MenuTimer::Morph));
  EXPECT_NE(level.DrawItem(minimize).pixels, normal);
}

// The items then take the default look, highlight included, and keep their heights: the
// skin's values stay as they were.
TEST_F(Menus, AnItemPictureIndexPastThePicturesDrawsTheDefaultItems) {
  // The index points past the skin's pictures.
  MenuItemSection().ActivePictureIndex = 99;
  menu.OpenMenu(nullptr, &skin->data, false, Root({Item("First"), Item("-"), Item("Second")}),
                {200, 300, 200, 300}, 0);
  MenuLevel& level = Level(0);
  // The skinned heights 22, 9 and 22 remain, plus 8 for the popup border.
  EXPECT_EQ(level.Bounds.height(), 22 + 9 + 22 + 8);
  // The section's own values are left as they were.
  EXPECT_EQ(MenuItemSection().SkinRect, (Rect{0, 0, 64, 22}));
  const MenuImage highlighted = level.DrawItem(*level.Items[0]);
  EXPECT_EQ(highlighted.pixels.pixel(0, 0), Color{0x800000});
  EXPECT_EQ(highlighted.pixels.pixel(40, 10), Color{13811126});
  const MenuImage normal = level.DrawItem(*level.Items[2]);
  EXPECT_EQ(normal.pixels.pixel(40, 10), Color{0xFFFFFF});
  // The default-look item draws only its caption text.
  EXPECT_EQ(normal.texts.size(), 1u);
}

// Popup borders wider than the popup picture leave no room, and upside-down ones would make a
// window wider than any screen: the menu does not open, and the keys go on to the form.
TEST_F(Menus, AMenuWithoutRoomEndsItsRunAndLeavesTheKeys) {
  // The first rectangle leaves no room inside the popup picture. The second is upside-down with
  // extreme sides.
  for (const Rect items : {Rect{4, 4, 400, 400}, Rect{32767, 4, -32767, 36}}) {
    skin->data.PopupWindowData.ItemsRect = items;
    FakeOpener opener;
    menu.OpenMenu(&opener, &skin->data, false, Root(SystemMenu()), {200, 300, 200, 300}, 0);
    EXPECT_FALSE(menu.Active());
    EXPECT_TRUE(menu.Windows().empty());
    // The counter is shared across both cases and stays 0, because neither opening made a window.
    EXPECT_EQ(host.windows_made, 0);
    EXPECT_THAT(opener.messages, ElementsAre(SKIN_MSG_MENUS_CLOSED));
    // 'N' would pick minimize in an open menu. False means the key goes on to the form.
    EXPECT_FALSE(menu.KeyDown('N'));
  }
}

// A run that ends before it shows a window tells the owner form as any other run does, which
// then ends its menu state and gets the keys back.
TEST_F(Menus, TheOwnerHearsTheEndOfARunThatShowedNothing) {
  // An empty root shows nothing, yet the owner still hears that the run ended.
  menu.OpenMenu(nullptr, &skin->data, false, Root({}), {200, 300, 200, 300}, 0);
  EXPECT_THAT(host.owner_messages, ElementsAre(SKIN_MSG_MENUS_CLOSED));

  // Saved so the third case can restore a rectangle that lets the menu open.
  const Rect items = skin->data.PopupWindowData.ItemsRect;
  skin->data.PopupWindowData.ItemsRect = {4, 4, 400, 400};
  menu.OpenMenu(nullptr, &skin->data, false, Root(SystemMenu()), {200, 300, 200, 300}, 0);
  EXPECT_EQ(host.owner_messages.size(), 2u);

  skin->data.PopupWindowData.ItemsRect = items;
  // Window creation now throws. The exception reaches the caller, and the owner still gets its
  // third message.
  host.refuse_windows = true;
  EXPECT_THROW(
      menu.OpenMenu(nullptr, &skin->data, false, Root(SystemMenu()), {200, 300, 200, 300}, 0),
      std::bad_alloc);
  EXPECT_THAT(host.owner_messages,
              ElementsAre(SKIN_MSG_MENUS_CLOSED, SKIN_MSG_MENUS_CLOSED, SKIN_MSG_MENUS_CLOSED));
  EXPECT_FALSE(menu.Active());
}

// Skin rectangles no screen can hold are taken as absent: the menu keeps a size it can show.
TEST_F(Menus, SkinValuesNearTheIntegerLimitGiveAMenuOfSaneSize) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // Extreme text and skin rectangles and a border point at the limit.
  MenuItemSection().TextRect = {kMin, 0, kMax, 22};
  MenuItemSection().SkinRect = {0, 0, kMax, 22};
  skin->data.PopupWindowData.LTPoint = {kMax, kMax};
  menu.OpenMenu(nullptr, &skin->data, false, Root(SystemMenu()), {200, 300, 200, 300}, 0);
  ASSERT_EQ(menu.Windows().size(), 1u);
  const Rect& bounds = Level(0).Bounds;
  EXPECT_GT(bounds.width(), 100);
  EXPECT_LT(bounds.width(), 400);
  // The painted image matches the shown width.
  EXPECT_EQ(Level(0).Paint().pixels.width(), bounds.width());

  // Even an items rectangle spanning the whole integer range gives a window of positive size.
  skin->data.PopupWindowData.ItemsRect = {kMin, kMin, kMax, kMax};
  menu.OpenMenu(nullptr, &skin->data, false, Root(SystemMenu()), {200, 300, 200, 300}, 0);
  ASSERT_EQ(menu.Windows().size(), 1u);
  EXPECT_TRUE(Level(0).Bounds.width() > 0 && Level(0).Bounds.height() > 0);
}

TEST_F(Menus, HomeAndEndGoToTheFirstAndLastSelectableItem) {
  std::vector<SkinMenuItem> items{Item("-"), Item("&Alpha"), Item("&Beta"), Item("&Gamma"),
                                  Item("&Delta")};
  items[4].Enabled = false;
  menu.OpenMenu(nullptr, nullptr, false, Root(items), {10, 10, 10, 10}, 0);
  // A leading separator means the first selectable item, index 1, is highlighted on opening.
  EXPECT_EQ(Active(), 1);
  menu.KeyDown(kKeyEnd);
  // End stops at Gamma because Delta is disabled.
  EXPECT_EQ(Active(), 3);
  EXPECT_TRUE(Level(0).Items[3]->Active && !Level(0).Items[1]->Active);
  menu.KeyDown(kKeyHome);
  EXPECT_EQ(Active(), 1);

  std::vector<SkinMenuItem> many;
  for (int i = 0; i < 60; ++i)
    many.push_back(Item("Item " + std::to_string(i)));
  menu.OpenMenu(nullptr, nullptr, false, Root(many), {300, 400, 300, 400}, 0);
  // In a scrolling level, End also scrolls to 25 and Home back to 0.
  menu.KeyDown(kKeyEnd);
  EXPECT_EQ(Active(), 59);
  EXPECT_EQ(Level(0).FirstVisible, 25);
  menu.KeyDown(kKeyHome);
  EXPECT_EQ(Active(), 0);
  EXPECT_EQ(Level(0).FirstVisible, 0);
}

TEST_F(Menus, ClosingFromOutsideLeavesNoWindow) {
  menu.OpenMenu(nullptr, &skin->data, false, Root({Item("A", {Item("B", {Item("C")})}), Item("D")}),
                {200, 300, 200, 300}, 0);
  // The first Right opens A's submenu and the second opens B's, making three levels.
  menu.KeyDown(kKeyRight);
  menu.KeyDown(kKeyRight);
  ASSERT_EQ(menu.Windows().size(), 3u);
  // CloseAll closes every level and tells the owner once.
  menu.CloseAll();
  EXPECT_FALSE(menu.Active());
  EXPECT_EQ(host.windows_made, 3);
  EXPECT_EQ(host.windows_closed, 3);
  EXPECT_THAT(host.owner_messages, ElementsAre(SKIN_MSG_MENUS_CLOSED));
}

TEST_F(Menus, AMenuThatCannotBeShownEndsItsRun) {
  host.refuse_windows = true;
  // Creation fails on the first window, and the exception leaves no run behind.
  EXPECT_THROW(
      menu.OpenMenu(nullptr, &skin->data, false, Root(SystemMenu()), {200, 300, 200, 300}, 0),
      std::bad_alloc);
  EXPECT_FALSE(menu.Active());  // the frame hands it no keys
  EXPECT_TRUE(menu.Windows().empty());
}

}  // namespace
}  // namespace plumo
