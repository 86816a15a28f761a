/*
 * Tests FrameController, which lays out, paints, hit-tests and runs commands for a skinned window
 * frame. A FakeFrameHost records the window rectangle, cursor, capture, menus and host calls. Each
 * fixture points host.frame at the controller, sets a border style and skin data, and activates
 * the frame. Tests then drive it with hit tests, mouse calls and Timer ticks for hover, morph and
 * animation. MainWindowFrame uses the built-in window skin, SizeableFrame a generated 100 x 60
 * sizeable skin, and UnskinnedFrame no skin at all, which falls back to drawn bevels and default
 * buttons.
 */
#include "skin/frame/frame_controller.h"

#include <functional>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "skin/frame/frame_text.h"
#include "skin/frame/window_states.h"
#include "skin/paint/picture_pixels.h"
#include "support/fake_frame_host.h"

namespace plumo {
namespace {

using test::FakeFrameHost;
using testing::ElementsAre;

// A sizeable skin of 100 x 60 with borders of 4 (20 on top), five caption buttons in a strip
// of their own and a caption drawn on the frame picture.
std::string SizeableDescription(bool buttons_at_left, const std::string& extra = "",
                                const std::string& caption_extra = "") {
  // Corner points, client and hit-test rectangles and the caption band of the 100 x 60 picture, in
  // the skin's key=value text with CRLF line ends.
  std::string d =
      "[FORMINFO]\r\n"
      "lefttoppoint=10,20\r\nrighttoppoint=90,20\r\nleftbottompoint=10,56\r\n"
      "rightbottompoint=90,56\r\nclientrect=4,20,96,56\r\n"
      "hittestlefttoppoint=8,8\r\nhittestrighttoppoint=92,8\r\n"
      "hittestleftbottompoint=8,52\r\nhittestrightbottompoint=92,52\r\n"
      "captionrect=4,0,96,20\r\nbuttonsoffset=2\r\nborderwidth=3\r\n";
  d += buttons_at_left ? "buttonsinleft=1\r\n" : "buttonsinleft=0\r\n";
  d += extra;
  // Six objects: the caption and five standard buttons, each described in its own section below.
  d += "[SKINOBJECTS]\r\ncount=6\r\n0=caption:caption\r\n1=close:stdbutton\r\n"
       "2=max:stdbutton\r\n3=min:stdbutton\r\n4=rollup:stdbutton\r\n5=sysmenu:stdbutton\r\n"
       "[caption]\r\nskinrect=4,2,92,18\r\ntextrect=2,0,70,16\r\nfontname=Arial\r\n"
       "fontheight=14\r\nactivefontcolor=16777215\r\nfontcolor=12632256\r\n"
       "alignment=taleftjustify\r\n" +
       caption_extra;
  const char* buttons[][3] = {{"close", "0,0,12,12", "cmclose"},
                              {"max", "0,12,10,24", "cmmaximize"},
                              {"min", "0,24,10,36", "cmminimize"},
                              {"rollup", "0,36,10,48", "cmrollup"},
                              {"sysmenu", "0,48,14,60", "cmsysmenu"}};
  for (const auto& b : buttons) {
    // Every button takes its looks from active picture 0; its skinrect differs per button, its
    // active look is shared, and morphing is on.
    d += std::string("[") + b[0] + "]\r\nactivepictureindex=0\r\nskinrectinapicture=1\r\n" +
         "skinrect=" + b[1] + "\r\nactiveskinrect=20,0,32,12\r\nmorphing=1\r\ncommand=" + b[2] +
         "\r\n";
  }
  return d;
}

std::unique_ptr<test::LoadedSkin> SizeableSkin(bool buttons_at_left = false,
                                               const std::string& extra = "",
                                               const std::string& caption_extra = "") {
  return test::LoadSkin(test::PackageLayout()
                            .WithPicture(test::Bmp24(100, 60))
                            .WithActive({test::Bmp24(40, 60, 7)})
                            .WithText(SizeableDescription(buttons_at_left, extra, caption_extra)));
}

TskActiveSkinObject& Object(FrameController& frame, std::string_view name) {
  for (const auto& object : frame.Objects()) {
    if (object->IDName == name) return *object;
  }
  // Throwing instead of failing keeps a test from going on with a reference to nothing.
  throw std::runtime_error("no object " + std::string(name));
}

class MainWindowFrame : public testing::Test {
 protected:
  void SetUp() override {
    host.frame = &frame;
    frame.BorderStyle = FrameBorderStyle::bsSingle;
    // Only minimize and roll-up are allowed, so maximize and the system menu must stay hidden.
    frame.SetBorderIcons(biMinimize | biRollUp);
    frame.SetSkinData(&skin->data);
    // A 600 x 397 client; the frame adds its borders around it.
    host.SetClientSize(600, 397);
    frame.NcActivate(true);
  }
  // HitTest and the mouse calls take screen points, so window points are offset by the window's
  // corner.
  Point Screen(int x, int y) const { return {host.window.left + x, host.window.top + y}; }
  // The mouse at a window point, as the hover timer finds it.
  void MoveTo(int x, int y) {
    host.cursor = Screen(x, y);
    frame.Timer(FrameTimer::Hover);
  }

  std::unique_ptr<test::LoadedSkin> skin = test::LoadBuiltinWindowSkin();
  FakeFrameHost host;
  FrameController frame{host};
};

TEST_F(MainWindowFrame, GivesTheWindowItsSizeMinimumAndShape) {
  // 600 + 3 + 3 wide and 397 + 30 + 3 high, as the client rect below shows.
  EXPECT_EQ(host.window.width(), 606);
  EXPECT_EQ(host.window.height(), 430);
  EXPECT_EQ(frame.CalcClientRect({0, 0, 606, 430}), (Rect{3, 30, 603, 427}));
  // The minimum height of 33 is the top border of 30 plus the bottom border of 3.
  EXPECT_EQ(frame.MinimumSize(), (plumo::Size{210, 33}));
  ASSERT_TRUE(frame.WindowRegion());
  const Region& region = *frame.WindowRegion();
  EXPECT_TRUE(host.region_set);
  for (const Point p : {Point{2, 3}, Point{603, 3}, Point{2, 426}, Point{603, 426}})
    EXPECT_TRUE(region.contains(p)) << p.x << "," << p.y;
  // The corners are cut away, so the region is not the plain rectangle.
  EXPECT_FALSE(region.contains({0, 0}));
  EXPECT_FALSE(region.contains({605, 429}));
  EXPECT_EQ(region.bounds(), (Rect{0, 0, 606, 430}));
}

// Rolled up, the window keeps the rounded top and bottom edges it has at full height, around
// the whole moved mask rectangle.
TEST_F(MainWindowFrame, RolledUpKeepsTheShapeOfItsEdges) {
  const Region full = *frame.WindowRegion();
  frame.SetRollUpState(true);
  ASSERT_EQ(host.window.height(), 33);
  ASSERT_TRUE(frame.WindowRegion());
  EXPECT_TRUE(host.region_set);
  const Region& rolled = *frame.WindowRegion();
  EXPECT_EQ(rolled.bounds(), (Rect{0, 0, 606, 33}));
  // Top rows match the same rows at full height. Bottom rows match rows 397 further down, the
  // difference between 430 and 33.
  for (int x = 0; x < 606; ++x) {
    for (int y = 0; y < 33; ++y) {
      if (y < 3 || y >= 30) {
        const int at_full_height = y < 3 ? y : y + 430 - 33;
        ASSERT_EQ(rolled.contains({x, y}), full.contains({x, at_full_height})) << x << "," << y;
      } else if (x >= 2 && x < 604) {
        ASSERT_TRUE(rolled.contains({x, y})) << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(rolled.contains({0, 0}));
  EXPECT_FALSE(rolled.contains({605, 0}));
  frame.SetRollUpState(false);
  // Rolling down brings back exactly the region it had before.
  EXPECT_EQ(*frame.WindowRegion(), full);
}

TEST_F(MainWindowFrame, LaysOutTheCaptionAndOnlyTheAllowedButtons) {
  // Close is 43 wide at the right edge with minimize directly left of it; the caption fills from 5
  // to where the buttons begin.
  EXPECT_EQ(Object(frame, "closebutton").ObjectRect, (Rect{557, 0, 600, 30}));
  EXPECT_EQ(Object(frame, "minbutton").ObjectRect, (Rect{532, 0, 557, 30}));
  EXPECT_EQ(Object(frame, "caption").ObjectRect, (Rect{5, 3, 532, 29}));
  for (const char* name : {"closebutton", "minbutton"}) {
    EXPECT_TRUE(Object(frame, name).Visible && Object(frame, name).Enabled) << name;
  }
  for (const char* name : {"maxbutton", "sysmenubutton"}) {
    EXPECT_FALSE(Object(frame, name).Visible || Object(frame, name).Enabled) << name;
  }
}

TEST_F(MainWindowFrame, AnswersHitTestsAsClientCaptionOrInertObject) {
  for (int y = 0; y < 430; y += 7) {
    for (int x = 0; x < 606; x += 11) {
      // The client rect answers client and the caption band outside it answers caption. Every
      // other point, borders included, answers as an object, since this single border does not
      // resize.
      const int32_t expected = Rect{3, 30, 603, 427}.contains({x, y}) ? kHitClient
                               : Rect{5, 3, 532, 29}.contains({x, y}) ? kHitCaption
                                                                      : kHitObject;
      ASSERT_EQ(frame.HitTest(Screen(x, y)), expected) << x << "," << y;
      // Parks the cursor outside the window and lets the hover timer see it, so no hovered button
      // carries into the next probe.
      MoveTo(-5, -5);
    }
  }
}

TEST_F(MainWindowFrame, CloseRunsOnlyWhenReleasedOverTheButton) {
  MoveTo(580, 15);
  // The press captures the mouse; moving off before the release must cancel the click.
  frame.NcLButtonDown(kHitObject, Screen(580, 15));
  MoveTo(300, 200);
  frame.ButtonUpWhileCaptured(FrameMouseButton::mbLeft);
  EXPECT_THAT(host.calls, testing::Not(testing::Contains(testing::StartsWith("close"))));
  EXPECT_FALSE(host.captured);

  MoveTo(580, 15);
  frame.NcLButtonDown(kHitObject, Screen(580, 15));
  MoveTo(300, 200);
  // Coming back over the button before the release makes the click count.
  MoveTo(580, 15);
  frame.ButtonUpWhileCaptured(FrameMouseButton::mbLeft);
  // Released first, then closed: the form never goes with a button drawn pressed.
  EXPECT_THAT(host.calls, testing::Contains("close").Times(1));
  EXPECT_FALSE(host.captured);
}

TEST_F(MainWindowFrame, MinimizeOfTheMainFormMinimizesTheApplication) {
  host.main_form = true;
  MoveTo(544, 15);
  frame.NcLButtonDown(kHitObject, Screen(544, 15));
  frame.ButtonUpWhileCaptured(FrameMouseButton::mbLeft);
  EXPECT_THAT(host.calls, testing::Contains("minimize application"));
  // The application is minimized instead of the form, so the frame keeps its normal state.
  EXPECT_EQ(frame.WindowState(), FrameWindowState::wsNormal);
}

TEST_F(MainWindowFrame, CaptionDoubleClickRollsUpAndDownAndTheMenuFollows) {
  frame.NcLButtonDblClk(kHitCaption, Screen(200, 15));
  // Rolled up, only the 33-pixel band of the frame remains.
  EXPECT_EQ(host.window.height(), 33);
  frame.NcRButtonDown(kHitCaption, Screen(200, 15));
  std::vector<std::string> names;
  for (const SkinMenuItem& item : host.menu)
    names.push_back(item.Caption);
  // While rolled up, the second item restores instead of rolling up.
  EXPECT_THAT(names, ElementsAre("最小化(&N)", "恢复(&R)", "-", "关闭(&C)"));
  EXPECT_EQ(host.menu.back().ShortCut, "Alt+F4");

  frame.NcLButtonDblClk(kHitCaption, Screen(200, 15));
  EXPECT_EQ(host.window.height(), 430);
  frame.NcRButtonDown(kHitCaption, Screen(200, 15));
  ASSERT_EQ(host.menu.size(), 4u);
  EXPECT_EQ(host.menu[1].Caption, "卷起(&L)");
  // Clicking the roll-up item rolls the window up again.
  host.menu[1].OnClick();
  EXPECT_EQ(host.window.height(), 33);
}

TEST_F(MainWindowFrame, HoverMorphsAButtonInFiveTicks) {
  MoveTo(580, 15);
  TskActiveSkinObject& close = Object(frame, "closebutton");
  EXPECT_TRUE(close.Active);
  std::vector<double> factors;
  // Each Morph tick adds 0.2 to the factor until it reaches 1.
  while (close.NeedsMorphStep()) {
    frame.Timer(FrameTimer::Morph);
    factors.push_back(close.MorphFactor);
  }
  EXPECT_THAT(factors,
              ElementsAre(testing::DoubleNear(0.2, 1e-9), testing::DoubleNear(0.4, 1e-9),
                          testing::DoubleNear(0.6, 1e-9), testing::DoubleNear(0.8, 1e-9), 1.0));
  // Once the factor reaches 1 the morph cannot still be running with a step left.
  EXPECT_FALSE(frame.TimerRunning(FrameTimer::Morph) && close.NeedsMorphStep());
}

TEST_F(MainWindowFrame, PaintsTheSameBorderActiveAndInactive) {
  const Bitmap active = frame.PaintFrame()->Window();
  const Color active_text = frame.PaintFrame()->texts.at(0).color;
  frame.NcActivate(false);
  const FrameImage* inactive = frame.PaintFrame();
  // The border pixels are the same; only the caption text colour follows the active state.
  EXPECT_EQ(inactive->Window(), active);
  EXPECT_EQ(active_text, Color{16777215});
  EXPECT_EQ(inactive->texts.at(0).color, Color{12632256});
  EXPECT_EQ(inactive->client, (Rect{3, 30, 603, 427}));
}

TEST_F(MainWindowFrame, ClientBackgroundRepeatsTheFramesClientArea) {
  const Bitmap background = frame.ClientBackground(600, 397);
  const Bitmap picture = BitmapFromPicture(skin->data.SkinPicture);
  const Rect& c = skin->data.FrameClientRect;
  for (const Point p : {Point{0, 0}, Point{17, 100}, Point{203, 140}}) {
    EXPECT_EQ(background.pixel(p.x, p.y), picture.pixel(c.left + p.x, c.top + p.y));
    // The background tiles: a point one client-rect size further on repeats the original point.
    EXPECT_EQ(background.pixel(p.x + c.width(), p.y + c.height()), background.pixel(p.x, p.y));
  }
}

TEST(CaptionLayout, ALongCaptionEndsInDotsInsideItsRectangle) {
  // Each character measures 7 pixels wide, so 70 holds ten.
  const test::FixedWidthMeasure measure;
  const Rect area{9, 5, 9 + 70, 23};  // room for ten characters
  const CaptionLayout fits = LayOutCaption(measure, {}, "0123456789", area, Alignment::taCenter);
  EXPECT_EQ(fits.text, "0123456789");
  const CaptionLayout cut =
      LayOutCaption(measure, {}, "0123456789A", area, Alignment::taLeftJustify);
  // Eleven characters do not fit; seven plus three dots make ten.
  EXPECT_EQ(cut.text, "0123456...");
  EXPECT_LE(cut.at.x + cut.extent.width, area.right);
  const CaptionLayout right = LayOutCaption(measure, {}, "播放器", area, Alignment::taRightJustify);
  // Three characters take 21 pixels, so width counts characters, not UTF-8 bytes, and right
  // alignment ends at area.right.
  EXPECT_EQ(right.at.x, area.right - 21);
  const CaptionLayout none =
      LayOutCaption(measure, {}, "0123456789", {0, 0, 14, 16}, Alignment::taLeftJustify);
  // Not even two characters and the dots fit in 14, so only the dots remain.
  EXPECT_EQ(none.text, "...");
}

class SizeableFrame : public testing::Test {
 protected:
  void Load(bool at_left, const std::string& extra = "", const std::string& caption_extra = "") {
    skin = SizeableSkin(at_left, extra, caption_extra);
    host.frame = &frame;
    // A 300 x 200 window at 100,100; the positions below are relative to it.
    host.window = {100, 100, 400, 300};
    frame.BorderStyle = FrameBorderStyle::bsSizeable;
    frame.SetSkinData(&skin->data);
    frame.NcActivate(true);
  }
  int32_t Hit(int x, int y) { return frame.HitTest({host.window.left + x, host.window.top + y}); }

  std::unique_ptr<test::LoadedSkin> skin;
  FakeFrameHost host;
  FrameController frame{host};
};

TEST_F(SizeableFrame, ButtonsAtTheRightLeaveTheSystemMenuAtTheLeft) {
  Load(false);
  // Buttons run right to left from 4 pixels inside the right edge, 2 pixels (buttonsoffset) apart.
  // Close is 12 wide, then max, min and rollup are 10 wide each.
  EXPECT_EQ(Object(frame, "close").ObjectRect, (Rect{284, 0, 296, 12}));
  EXPECT_EQ(Object(frame, "max").ObjectRect, (Rect{272, 0, 282, 12}));
  EXPECT_EQ(Object(frame, "min").ObjectRect, (Rect{260, 0, 270, 12}));
  EXPECT_EQ(Object(frame, "rollup").ObjectRect, (Rect{248, 0, 258, 12}));
  // The 14 x 12 system menu sits alone at the left, centred in the 20-pixel caption band; the
  // caption fills from its right edge to the rollup button.
  EXPECT_EQ(Object(frame, "sysmenu").ObjectRect, (Rect{4, 4, 18, 16}));
  EXPECT_EQ(Object(frame, "caption").ObjectRect, (Rect{18, 2, 248, 18}));
}

TEST_F(SizeableFrame, ButtonsAtTheLeftTakeTheSystemMenuIntoTheirRow) {
  Load(true);
  // At the left the same order runs left to right from 4, and the system menu follows rollup 2
  // pixels on.
  EXPECT_EQ(Object(frame, "close").ObjectRect, (Rect{4, 0, 16, 12}));
  EXPECT_EQ(Object(frame, "rollup").ObjectRect, (Rect{42, 0, 52, 12}));
  EXPECT_EQ(Object(frame, "sysmenu").ObjectRect, (Rect{54, 0, 68, 12}));
  EXPECT_EQ(Object(frame, "caption").ObjectRect.left, 72);
}

TEST_F(SizeableFrame, BorderIconsDecideWhichButtonsShowAndTheRowCloses) {
  Load(false);
  // All 32 combinations of the lowest five icon bits.
  for (unsigned icons = 0; icons < 32; ++icons) {
    frame.SetBorderIcons(icons);
    const std::pair<const char*, unsigned> allowed[] = {
        {"max", biMaximize}, {"min", biMinimize}, {"rollup", biRollUp}, {"sysmenu", biSystemMenu}};
    // Close shows whatever the icons are.
    EXPECT_TRUE(Object(frame, "close").Visible);
    for (const auto& [name, icon] : allowed) {
      EXPECT_EQ(Object(frame, name).Visible, (icons & icon) != 0) << name << " " << icons;
      EXPECT_EQ(Object(frame, name).Enabled, (icons & icon) != 0) << name << " " << icons;
    }
  }
  frame.SetBorderIcons(biMinimize);
  // Without maximize the minimize button moves right into its place.
  EXPECT_EQ(Object(frame, "min").ObjectRect, (Rect{272, 0, 282, 12}));
}

TEST_F(SizeableFrame, AnInactiveFrameIsGreyedWhenTheSkinAsksForIt) {
  // These two FORMINFO keys ask for the inactive frame to be rendered in greyscale.
  Load(false, "autorenderinginactiveimage=1\r\ninactiveeffect=iegrayscale\r\n");
  const Bitmap active = frame.PaintFrame()->Window();
  frame.NcActivate(false);
  const FrameImage& inactive = *frame.PaintFrame();
  const Bitmap window = inactive.Window();
  int changed = 0;
  for (int y = 0; y < 200; y += 3) {
    for (int x = 0; x < 300; x += 3) {
      // Client pixels are skipped; only the frame is greyed.
      if (inactive.client.contains({x, y})) continue;
      const Color c = window.pixel(x, y);
      ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;
      changed += c != active.pixel(x, y);
    }
  }
  // More than 100 sampled frame pixels must differ from the active frame, so the greying really
  // changed the picture.
  EXPECT_GT(changed, 100);
}

TEST_F(SizeableFrame, AnInactiveCaptionThatFadesShowsItsNormalLookFromTheFramePicture) {
  // Normal look on the frame picture, active look in the caption's own picture.
  Load(false, "", "activepictureindex=0\r\nactiveskinrect=0,0,40,16\r\nmorphing=1\r\n");
  frame.NcActivate(false);
  // More ticks than the five a morph takes, so the fade back to the normal look is finished.
  for (int tick = 0; tick < 10; ++tick)
    frame.Timer(FrameTimer::Morph);
  const Bitmap window = frame.PaintFrame()->Window();
  const Bitmap picture = BitmapFromPicture(skin->data.SkinPicture);
  const Rect at = Object(frame, "caption").ObjectRect;
  for (const Point p : {Point{1, 1}, Point{30, 8}, Point{60, 12}}) {
    // The caption's skinrect starts at 4,2 in the frame picture, so those pixels appear at its
    // object rect.
    EXPECT_EQ(window.pixel(at.left + p.x, at.top + p.y), picture.pixel(4 + p.x, 2 + p.y))
        << p.x << "," << p.y;
  }
}

// Skin rectangles no screen can hold are absent: the caption is drawn in its place or not at
// all, never somewhere absurd.
TEST_F(SizeableFrame, CaptionValuesNearTheIntegerLimitDrawNothingAbsurd) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    std::function<void(TskDataSkinCaption&)> change;
    size_t texts;
  };
  const Case cases[] = {
      {[](TskDataSkinCaption& c) {
         // A text rect reaching to INT32_MAX draws no text at all.
         c.TextRect = {2, 0, kMax, 16};
       },
       0},
      {[](TskDataSkinCaption& c) {
         // A skin rect spanning the whole int range still draws the text once, inside the window.
         c.SkinRect = {kMin, 2, kMax, 18};
       },
       1},
      {[](TskDataSkinCaption& c) {
         // A text frame with extreme rect and offsets still draws one text run.
         c.FrameRect = {0, 0, 30, 16};
         c.FrameTextRect = {kMax, kMax, kMin, kMin};
         c.FrameLeftOffset = kMax;
         c.FrameRightOffset = kMax;
       },
       1},
  };
  for (const auto& [change, texts] : cases) {
    Load(false, "", "activepictureindex=0\r\n");
    for (const auto& section : skin->data.SkinObjects) {
      if (auto* caption = dynamic_cast<TskDataSkinCaption*>(section.get())) change(*caption);
    }
    // Passing the changed skin data lays the frame out again.
    frame.SetSkinData(&skin->data);
    const FrameImage* image = frame.PaintFrame();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->texts.size(), texts);
    for (const TextRun& run : image->texts) {
      // Each text run starts inside the 300 x 200 window and shows the host's caption.
      EXPECT_TRUE(Rect({0, 0, 300, 200}).contains(run.at)) << run.at.x << "," << run.at.y;
      EXPECT_EQ(run.text, host.caption);
    }
  }
}

// A client area reaching below the frame picture: rolled up, the caption band stays.
TEST_F(SizeableFrame, AClientAreaBelowThePictureRollsUpToTheCaptionBand) {
  Load(false);
  // The client rect reaches down to 90, below the 60-pixel picture.
  skin->data.FrameClientRect = {4, 20, 96, 90};
  frame.SetSkinData(&skin->data);
  // Only the 20-pixel caption band above the client counts toward the minimum height.
  EXPECT_EQ(frame.MinimumSize().height, 20);
  frame.SetRollUpState(true);
  EXPECT_EQ(host.window.height(), 20);
  frame.SetRollUpState(false);
  EXPECT_EQ(host.window.height(), 200);
}

// The pixels of `area` of a picture.
Bitmap Block(const Bitmap& picture, const Rect& area) {
  Bitmap block(area.width(), area.height());
  CopyRect(block, Point{0, 0}, picture, area);
  return block;
}

TEST_F(SizeableFrame, StandardButtonsShowTheirPressedRestoreDisabledAndInactiveLooks) {
  Load(false);
  const Bitmap own = BitmapFromPicture(skin->data.PictureList[0]);
  auto& max = dynamic_cast<TskSkinStdButtonObject&>(Object(frame, "max"));
  // With morphing off, each look is painted at once, with no Morph ticks.
  max.Morphing = false;
  // Pressed, restore, disabled and inactive looks, each 10 x 12 in active picture 0.
  max.DownRect = {20, 24, 30, 36};
  max.RestoreRect = {20, 36, 30, 48};
  max.DisabledRect = {20, 48, 30, 60};
  max.InactiveSkinRect = {0, 48, 10, 60};
  const auto shown = [&] { return Block(frame.PaintFrame()->Window(), max.ObjectRect); };
  const Point on{max.ObjectRect.left + 3, max.ObjectRect.top + 3};

  // Untouched, the button shows its normal skin rect.
  EXPECT_EQ(shown(), Block(own, max.SkinRect));
  host.cursor = {host.window.left + on.x, host.window.top + on.y};
  // The hover timer must see the cursor over the button before the press.
  frame.Timer(FrameTimer::Hover);
  frame.NcLButtonDown(kHitObject, host.cursor);
  EXPECT_EQ(shown(), Block(own, max.DownRect));
  frame.NcLButtonUp(host.cursor);
  // Releasing over max maximizes the window.
  EXPECT_EQ(frame.WindowState(), FrameWindowState::wsMaximized);
  host.cursor = {-1000, -1000};
  frame.Timer(FrameTimer::Hover);
  // With the cursor gone and the window maximized, the button shows its restore look.
  EXPECT_EQ(shown(), Block(own, max.RestoreRect));
  frame.SetWindowState(FrameWindowState::wsNormal);
  max.Enabled = false;
  EXPECT_EQ(shown(), Block(own, max.DisabledRect));
  max.Enabled = true;
  frame.NcActivate(false);
  EXPECT_EQ(shown(), Block(own, max.InactiveSkinRect));

  // Hidden caption buttons: only looks that are part of the frame picture would stay.
  frame.HideCaptionButtons = true;
  // Hiding the buttons takes effect at the next layout.
  frame.SetSkinData(&skin->data);
  for (const char* name : {"close", "max", "min", "rollup", "sysmenu"}) {
    EXPECT_FALSE(Object(frame, name).Visible || Object(frame, name).Enabled) << name;
  }
}

TEST_F(SizeableFrame, CaptionTextStandsOnItsFrameOverItsShadow) {
  Load(false, "",
       "activepictureindex=0\r\nshadow=1\r\nshadowcolor=255\r\nactiveshadowcolor=65280\r\n"
       "framerect=0,0,20,16\r\nframeleftoffset=3\r\nframerightoffset=3\r\n");
  const FrameImage& image = *frame.PaintFrame();
  ASSERT_EQ(image.texts.size(), 2u);
  const TextRun& shadow = image.texts[0];
  const TextRun& text = image.texts[1];
  EXPECT_EQ(shadow.color, Color{65280});
  // The shadow run comes first, one pixel right and down of the text, in the active shadow colour.
  EXPECT_EQ(shadow.at, (Point{text.at.x + 1, text.at.y + 1}));
  EXPECT_EQ(text.color, Color{16777215});
  // The frame runs from 3 pixels before the text to 3 after it: head, tiled middle, tail.
  const Bitmap own = BitmapFromPicture(skin->data.PictureList[0]);
  const Bitmap window = image.Window();
  // Seven pixels per character plus 3 on each side.
  const int32_t width = static_cast<int32_t>(text.text.size()) * 7 + 6;
  const int32_t top = Object(frame, "caption").ObjectRect.top;
  // (Its first column lies under the system-menu button.)
  EXPECT_EQ(Block(window, {text.at.x - 2, top, text.at.x, top + 16}), Block(own, {1, 0, 3, 16}));
  // The last 3 columns of the frame picture, 17 to 20, close the frame after the text.
  EXPECT_EQ(Block(window, {text.at.x - 3 + width - 3, top, text.at.x - 3 + width, top + 16}),
            Block(own, {17, 0, 20, 16}));
}

TEST_F(SizeableFrame, HitTestsFindTheCornersAndEdges) {
  Load(false);
  EXPECT_EQ(Hit(1, 1), kHitTopLeft);
  EXPECT_EQ(Hit(298, 1), kHitTopRight);
  EXPECT_EQ(Hit(1, 198), kHitBottomLeft);
  EXPECT_EQ(Hit(298, 198), kHitBottomRight);
  EXPECT_EQ(Hit(150, 1), kHitTop);
  EXPECT_EQ(Hit(150, 198), kHitBottom);
  EXPECT_EQ(Hit(1, 100), kHitLeft);
  EXPECT_EQ(Hit(298, 100), kHitRight);
  EXPECT_EQ(Hit(150, 100), kHitClient);
  EXPECT_EQ(Hit(150, 10), kHitCaption);
  // A maximized window has no resize edges, so the left edge answers as an object.
  frame.SetWindowState(FrameWindowState::wsMaximized);
  EXPECT_EQ(Hit(1, 100), kHitObject);
  frame.SetWindowState(FrameWindowState::wsNormal);
  // A border width beyond any screen is no border width.
  skin->data.FrameBorderWidth = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(Hit(150, 100), kHitClient);
  // With that border width ignored, the right border answers as an object, not a resize edge.
  EXPECT_EQ(Hit(298, 100), kHitObject);
}

TEST_F(SizeableFrame, WindowStatesMoveTheWindowAndComeBack) {
  Load(false);
  const Rect normal = host.window;
  frame.SetWindowState(FrameWindowState::wsMaximized);
  // Maximized to the host's work area.
  EXPECT_EQ(host.window, (Rect{0, 0, 1024, 738}));
  frame.SetWindowState(FrameWindowState::wsNormal);
  EXPECT_EQ(host.window, normal);
  // A work area that is the whole screen keeps a pixel free on every side.
  host.work_area = host.monitor;
  frame.SetWindowState(FrameWindowState::wsMaximized);
  EXPECT_EQ(host.window, (Rect{1, 1, 1023, 767}));
  frame.SetWindowState(FrameWindowState::wsNormal);

  // Minimized: the picture's width by its frame's height, beside another minimized frame.
  host.minimized_frames = {{0, 768 - 24}};
  frame.SetWindowState(FrameWindowState::wsMinimized);
  // The new one goes beside it: 100 wide and 24 high at the bottom of the 768-high screen.
  EXPECT_EQ(host.window, (Rect{100, 744, 200, 768}));
  frame.SetRollUpState(true);  // a minimized window does not roll up
  EXPECT_FALSE(frame.RollUpState());
  frame.SetWindowState(FrameWindowState::wsNormal);
  EXPECT_EQ(host.window, normal);

  // Restoring to the same size still lays the frame out again.
  host.calls.clear();
  frame.SetWindowState(FrameWindowState::wsMaximized);
  // The window is put back to its normal rect by hand before the restore.
  host.window = normal;
  frame.SetWindowState(FrameWindowState::wsNormal);
  // A bounds call is still recorded although the size does not change.
  EXPECT_THAT(host.calls, testing::Contains("bounds 301x200"));
}

// Hovered, an animation steps once per `timerinterval` of 25 ms ticks.
TEST(FrameAnimation, StepsOncePerItsInterval) {
  // Intervals of 25, 50 and 100 ms take 1, 2 and 4 ticks per frame.
  for (const auto& [interval, ticks_per_frame] : {std::pair{25, 1}, {50, 2}, {100, 4}}) {
    const std::string forminfo =
        "[FORMINFO]\r\nlefttoppoint=10,20\r\nrighttoppoint=90,20\r\nleftbottompoint=10,56\r\n"
        "rightbottompoint=90,56\r\nclientrect=4,20,96,56\r\ncaptionrect=4,0,96,20\r\n";
    const auto skin = test::LoadSkin(
        test::PackageLayout()
            .WithPicture(test::Bmp24(100, 60))
            .WithActive({test::Bmp24(40, 60, 7)})
            .WithText(forminfo +
                      "[SKINOBJECTS]\r\ncount=1\r\n0=spin:animate\r\n[spin]\r\n"
                      "activepictureindex=0\r\nskinrectinapicture=1\r\nskinrect=0,0,10,10\r\n"
                      "activeskinrect=0,0,40,10\r\ncountframes=4\r\ncycle=1\r\nbuttonstyle=1\r\n"
                      "command=cmclose\r\ntimerinterval=" +
                      std::to_string(interval) + "\r\n"));
    FakeFrameHost host;
    FrameController frame(host);
    host.frame = &frame;
    frame.SetSkinData(&skin->data);
    frame.NcActivate(true);
    auto& spin = dynamic_cast<TskSkinAnimateObject&>(Object(frame, "spin"));
    // Entering starts the animation as a hover would.
    spin.MouseEnter();
    std::vector<int> frames;
    for (int tick = 0; tick < 4 * ticks_per_frame; ++tick) {
      frame.Timer(FrameTimer::Animation);
      frames.push_back(spin.FrameNumber);
    }
    std::vector<int> expected;
    for (int tick = 1; tick <= 4 * ticks_per_frame; ++tick)
      expected.push_back(tick / ticks_per_frame % 4 + 1);
    EXPECT_EQ(frames, expected) << interval;
  }
}

// The system menu's item of that name, clicked.
void ChooseFromSystemMenu(FrameController& frame, std::string_view name) {
  for (const SkinMenuItem& item : frame.SystemMenuItems()) {
    // Items are matched by Name, not by their shown caption.
    if (item.Name == name) return item.OnClick();
  }
  FAIL() << "no item " << name;
}

TEST_F(SizeableFrame, RestoreBringsAMinimizedRolledUpWindowBackRolledUp) {
  Load(false);
  frame.SetRollUpState(true);
  const Rect rolled = host.window;
  frame.SetWindowState(FrameWindowState::wsMinimized);
  // The first restore leaves the minimized state but keeps the window rolled up.
  ChooseFromSystemMenu(frame, "SKF_RESTORE");
  EXPECT_EQ(frame.WindowState(), FrameWindowState::wsNormal);
  EXPECT_EQ(host.window, rolled);
  EXPECT_TRUE(frame.RollUpState());
  // A second restore unrolls it to the full 300 x 200 window.
  ChooseFromSystemMenu(frame, "SKF_RESTORE");
  EXPECT_EQ(host.window, (Rect{100, 100, 400, 300}));
}

// Rolled up while maximized, then restored by the maximize button: the window is the normal
// one again, its client answers as client, and a roll-down changes nothing.
TEST_F(SizeableFrame, RestoreFromRolledUpWhileMaximizedGivesTheNormalWindowBack) {
  Load(false);
  const Rect normal = host.window;
  int roll_changes = 0;
  frame.OnChangeRollUpState = [&roll_changes] { ++roll_changes; };
  frame.SetWindowState(FrameWindowState::wsMaximized);
  frame.SetRollUpState(true);
  // Rolled up while maximized: the full work-area width, 24 high.
  EXPECT_EQ(host.window, (Rect{0, 0, 1024, 24}));
  // Maximize acts as restore while the window is maximized, and it also unrolls.
  frame.RunCommand(SkinCommand::cmmaximize);
  EXPECT_EQ(frame.WindowState(), FrameWindowState::wsNormal);
  EXPECT_FALSE(frame.RollUpState());
  // Rolling up, and the unroll inside the restore, each fire the callback once.
  EXPECT_EQ(roll_changes, 2);
  EXPECT_EQ(host.window, normal);
  EXPECT_EQ(Hit(150, 100), kHitClient);
  // The right border works as a resize edge again.
  EXPECT_EQ(Hit(298, 100), kHitRight);
  frame.SetRollUpState(false);
  EXPECT_EQ(host.window, normal);
}

TEST(WindowStates, MinimizedFramesFillRowsFromTheBottomLeft) {
  const Rect work{0, 0, 300, 100};
  const plumo::Size cell{100, 40};
  // Empty: the bottom-left cell, 100 - 40 = 60 down.
  EXPECT_EQ(FindMinimizeSlot(work, cell, {}), (Point{0, 60}));
  // The bottom row fills left to right.
  EXPECT_EQ(FindMinimizeSlot(work, cell, {{0, 60}, {100, 60}}), (Point{200, 60}));
  // A full bottom row moves one cell height up, to y 20.
  EXPECT_EQ(FindMinimizeSlot(work, cell, {{0, 60}, {100, 60}, {200, 60}}), (Point{0, 20}));
  const std::vector<Point> full{{0, 60}, {100, 60}, {200, 60}, {0, 20}, {100, 20}, {200, 20}};
  // With every cell taken, the first slot is reused.
  EXPECT_EQ(FindMinimizeSlot(work, cell, full), (Point{0, 60}));
}

TEST(WindowStates, DraggedWindowsSnapWithinTheMagneticDistance) {
  const Rect work{0, 0, 1000, 700};
  // 4 pixels from the left edge is within 5, so it snaps there and keeps its 100 x 100 size.
  EXPECT_EQ(SnapToWorkArea({4, 50, 104, 150}, work, 5), (Rect{0, 50, 100, 150}));
  // Exactly 5 away does not snap.
  EXPECT_EQ(SnapToWorkArea({5, 50, 105, 150}, work, 5), (Rect{5, 50, 105, 150}));
  // Right and bottom gaps of 4 both snap, moving the window while it keeps 99 x 99.
  EXPECT_EQ(SnapToWorkArea({897, 597, 996, 696}, work, 5), (Rect{901, 601, 1000, 700}));
}

class UnskinnedFrame : public testing::Test {
 protected:
  void SetUp() override {
    host.frame = &frame;
    host.window = {0, 0, 200, 100};
    host.caption = "";
    frame.BorderStyle = FrameBorderStyle::bsSizeable;
    // With no skin the controller draws a default frame from the host's colours.
    frame.SetSkinData(nullptr);
    frame.NcActivate(true);
  }
  FakeFrameHost host;
  FrameController frame{host};
};

TEST_F(UnskinnedFrame, DrawsBevelsStripesAndDefaultButtons) {
  const FrameColors c = host.Colors();
  const Bitmap& w = frame.PaintFrame()->Window();
  EXPECT_EQ(w.pixel(0, 0), c.light);
  EXPECT_EQ(w.pixel(199, 50), c.dark_shadow);
  EXPECT_EQ(w.pixel(1, 50), c.highlight);
  EXPECT_EQ(w.pixel(198, 50), c.shadow);
  EXPECT_EQ(w.pixel(2, 50), c.face);
  // The client rect sits 3 in on three sides and 22 down from the top.
  EXPECT_EQ(frame.CalcClientRect({0, 0, 200, 100}), (Rect{3, 22, 197, 97}));
  // The close button, 17 square at the right of the caption bar, with its cross.
  const TskActiveSkinObject* close = frame.Objects().front().get();
  EXPECT_EQ(close->ObjectRect, (Rect{178, 4, 195, 21}));
  // The cross starts 5 left of and 4 above the button's centre.
  const int x = 178 + 17 / 2 - 5;
  const int y = 4 + 17 / 2 - 4;
  EXPECT_EQ(w.pixel(x + 1, y + 1), c.text);
  EXPECT_EQ(w.pixel(x + 8, y + 8), c.text);
  EXPECT_EQ(w.pixel(x + 9, y + 9), c.face);  // lines end before their end point
  // Stripes: highlight on row 2 of the bar, shadow on row 3, between the button groups.
  EXPECT_EQ(w.pixel(40, 3 + 2), c.highlight);
  EXPECT_EQ(w.pixel(40, 3 + 3), c.shadow);
}

}  // namespace
}  // namespace plumo
