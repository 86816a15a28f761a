/*
 * Tests for the skinned speed button, which drive TskSkinSpeedButton through a TestButton host
 * that records clicks, timers and bounds, and paint through a fake canvas. Mouse events arrive in
 * the order a parent routes them, and timer ticks are delivered by hand, so repeat and morph steps
 * can be counted exactly. The tests cover when a click fires, group and AllowAllUp behaviour,
 * repeat timing and hover morphing. They also cover state faces compared against skintool renders,
 * default and flat drawing, glyph and caption layout, and the glyph, margin and width settings.
 */
#include "skin/controls/skin_speed_button.h"

#include <gtest/gtest.h>

#include "app/builtin_skins.h"
#include "skin/paint/effect_bmp.h"
#include "skintool/preview.h"
#include "support/control_fakes.h"
#include "support/pictures.h"

namespace plumo {
namespace {

using test::FakeCanvas;
using test::TestButton;

// Painting onto under lets a test supply the parent's pixels, while the default empty bitmap gives
// only what the button drew.
Bitmap Face(TskSkinSpeedButton& button, Bitmap under = {}) {
  button.PaintOn(under, FakeCanvas());
  return under;
}

// Press and release as the parent routes the mouse: enter, press, (leave, enter,) release.
void Click(TestButton& b) {
  b.button.MouseEntered();
  b.button.LeftButtonPressed();
  b.button.LeftButtonReleased();
}

TEST(SkinSpeedButton, ClicksOnlyWhenReleasedOverIt) {
  TestButton b({0, 0, 80, 25}, "");
  Click(b);
  EXPECT_EQ(b.host.clicks, 1);
  EXPECT_FALSE(b.button.Down());

  b.button.LeftButtonPressed();
  EXPECT_EQ(Face(b.button).pixel(2, 2), Color{0xB59385});  // drawn pressed
  b.button.MouseLeft();
  EXPECT_EQ(Face(b.button).pixel(2, 2), FakeCanvas::kFace);  // drawn up once outside
  // Releasing after the pointer has left gives no click and leaves the button up.
  b.button.LeftButtonReleased();
  EXPECT_EQ(b.host.clicks, 1);
  EXPECT_FALSE(b.button.Down());

  b.button.MouseEntered();
  b.button.LeftButtonPressed();
  b.button.MouseLeft();
  b.button.MouseEntered();  // dragged back in
  b.button.LeftButtonReleased();
  // Re-entering before the release counts, so this is the second click.
  EXPECT_EQ(b.host.clicks, 2);
}

TEST(SkinSpeedButton, AGroupedButtonStaysDownAndReleasesItsGroup) {
  // All three buttons are given the same parent list. The group 2 button is put down first so the
  // test can show that other groups are left alone.
  std::vector<TskSkinSpeedButton*> parent;
  TestButton a({0, 0, 25, 25}, "a", &parent);
  TestButton b({30, 0, 55, 25}, "b", &parent);
  TestButton other({60, 0, 85, 25}, "c", &parent);
  for (TestButton* t : {&a, &b})
    t->button.SetGroupIndex(1);
  other.button.SetGroupIndex(2);
  other.button.SetDown(true);

  Click(a);
  EXPECT_TRUE(a.button.Down());
  EXPECT_EQ(a.host.clicks, 1);  // on the press that puts it down
  Click(b);
  EXPECT_TRUE(b.button.Down());
  // b going down raises a, its group mate, but not the group 2 button.
  EXPECT_FALSE(a.button.Down());
  EXPECT_TRUE(other.button.Down());

  Click(b);  // clicking it again leaves it down without AllowAllUp
  EXPECT_TRUE(b.button.Down());
  EXPECT_EQ(b.host.clicks, 1);
  b.button.SetAllowAllUp(true);
  Click(b);
  // With AllowAllUp, the second click raises b and counts a click.
  EXPECT_FALSE(b.button.Down());
  EXPECT_EQ(b.host.clicks, 2);

  // With AllowAllUp a button going down leaves the others of its group as they are.
  a.button.SetAllowAllUp(true);
  Click(b);
  Click(a);
  EXPECT_TRUE(a.button.Down());
  EXPECT_TRUE(b.button.Down());
}

TEST(SkinSpeedButton, RepeatModeClicksAtTheIntervalWhileHeldInside) {
  TestButton b({0, 0, 80, 25}, "");
  b.button.SetRepeatMode(true);
  b.button.SetRepeatInterval(50);
  b.button.MouseEntered();
  b.button.LeftButtonPressed();
  // Pressing starts the Repeat timer at the set interval of 50 without clicking, and each tick
  // then clicks once.
  EXPECT_EQ(b.host.timers.at(ButtonTimer::Repeat), 50);
  EXPECT_EQ(b.host.clicks, 0);
  for (int i = 0; i < 3; ++i)
    b.button.TimerTick(ButtonTimer::Repeat);
  EXPECT_EQ(b.host.clicks, 3);

  // Leaving stops the timer and re-entering restarts it, so repeats happen only while the button
  // is held inside. The release inside adds the fourth click and stops the timer.
  b.button.MouseLeft();
  EXPECT_FALSE(b.host.timers.contains(ButtonTimer::Repeat));
  b.button.MouseEntered();
  EXPECT_TRUE(b.host.timers.contains(ButtonTimer::Repeat));
  b.button.LeftButtonReleased();
  EXPECT_EQ(b.host.clicks, 4);
  EXPECT_FALSE(b.host.timers.contains(ButtonTimer::Repeat));
}

TEST(SkinSpeedButton, MorphsToTheHoverFaceInFiveTicksAndBack) {
  // The morph flag is switched on in the loaded builtin buttons skin, whose section is found by
  // name.
  test::LoadedSkin skin(BuiltinButtonsSkin());
  auto& section = dynamic_cast<TskDataSkinButtonControl&>(
      *skin.data.SkinControls[static_cast<size_t>(skin.data.FindControlIndex("toolbutton"))]);
  section.Morphing = true;
  TestButton b({0, 0, 80, 25}, "Open FLV");
  b.button.SetSkinData(&skin.data);
  const Bitmap normal = Face(b.button);

  b.button.MouseEntered();
  // Entering starts the Morph timer at 20, and each tick moves MorphFactor by 0.2, reaching 1.0 in
  // five ticks.
  EXPECT_EQ(b.host.timers.at(ButtonTimer::Morph), 20);
  for (double expected : {0.2, 0.4, 0.6, 0.8, 1.0}) {
    b.button.TimerTick(ButtonTimer::Morph);
    EXPECT_DOUBLE_EQ(b.button.MorphFactor(), expected);
  }
  const Bitmap hover = Face(b.button);
  // One more tick at 1.0 stops the timer.
  b.button.TimerTick(ButtonTimer::Morph);
  EXPECT_FALSE(b.host.timers.contains(ButtonTimer::Morph));

  b.button.MouseLeft();
  // Leaving runs the factor back down: two ticks give 1.0 - 2 * 0.2 = 0.6, and the face is the
  // normal face blended with the hover face at that factor.
  b.button.TimerTick(ButtonTimer::Morph);
  b.button.TimerTick(ButtonTimer::Morph);
  EXPECT_DOUBLE_EQ(b.button.MorphFactor(), 0.6);
  TskEffectBmp expected(normal);
  expected.Blend(TskEffectBmp(hover), 0.6);
  EXPECT_EQ(Face(b.button), expected.bitmap());
  for (int i = 0; i < 3; ++i)
    b.button.TimerTick(ButtonTimer::Morph);
  EXPECT_DOUBLE_EQ(b.button.MorphFactor(), 0);
  // At 0 the next tick stops the timer and the face is the normal face again.
  b.button.TimerTick(ButtonTimer::Morph);
  EXPECT_FALSE(b.host.timers.contains(ButtonTimer::Morph));
  EXPECT_EQ(Face(b.button), normal);
}

// Every state's face is the section's as skintool renders it, apart from the caption, which
// stands centred in the face's client rectangle in the state's colour.
TEST(SkinSpeedButton, EachStateShowsItsSkinFaceAndCaptionColour) {
  struct Step {
    skintool::ControlState state;
    Color caption;
    int offset;
  };
  TestButton b({5, 365, 85, 390}, "Open FLV");
  b.button.SetSkinData(&test::ButtonsSkinData());
  // "Open FLV" has 8 characters, so the caption is 8 character widths wide; tx centres it on x 40
  // of the 80-wide face and ty centres it on row 13.
  const int tw = 8 * FakeCanvas::kCharWidth;
  const int tx = 40 + (tw + 1) / 2 - tw;  // 12
  const int ty = 13 - FakeCanvas::kLineHeight / 2;
  for (const Step& step : {Step{skintool::ControlState::Normal, Color{12163713}, 0},
                           Step{skintool::ControlState::Active, Color{0}, 0},
                           Step{skintool::ControlState::Down, Color{0}, 1},
                           Step{skintool::ControlState::Disabled, Color{0}, 0}}) {
    // The states build on each other: enter for Active, press for Down, then release and disable
    // the host for Disabled, telling the button through EnabledChanged.
    if (step.state == skintool::ControlState::Active) b.button.MouseEntered();
    if (step.state == skintool::ControlState::Down) b.button.LeftButtonPressed();
    if (step.state == skintool::ControlState::Disabled) {
      b.button.LeftButtonReleased();
      b.host.enabled = false;
      b.button.EnabledChanged();
    }
    const Bitmap face = Face(b.button);
    const Bitmap skin_face =
        skintool::RenderControl(test::ButtonsSkinData(), "toolbutton", 80, 25, step.state).image;
    ASSERT_EQ(face.width(), 80);
    ASSERT_EQ(face.height(), 26);
    // The caption rectangle sits one pixel right of tx, and the Down step's offset moves it one
    // more pixel right and down.
    const Rect text{tx + 1 + step.offset, ty + step.offset, tx + 1 + step.offset + tw,
                    ty + step.offset + FakeCanvas::kLineHeight};
    int differing = 0;
    for (int y = 0; y < 26; ++y) {
      for (int x = 0; x < 80; ++x) {
        // Inside the caption rectangle each pixel must be the state's caption colour, and outside
        // it the skintool render's pixel. Every mismatch is counted.
        const Color want = text.contains({x, y}) ? step.caption : skin_face.pixel(x, y);
        differing += face.pixel(x, y) != want;
      }
    }
    EXPECT_EQ(differing, 0) << static_cast<int>(step.state);
  }
  // Back at rest the face comes from the faces kept since, pixel for pixel as composed.
  b.host.enabled = true;
  b.button.EnabledChanged();
  b.button.MouseLeft();
  const Bitmap again = Face(b.button);
  // The reference is a new button's first face, which no earlier state could have shaped.
  const Bitmap fresh = [] {
    TestButton c({5, 365, 85, 390}, "Open FLV");
    c.button.SetSkinData(&test::ButtonsSkinData());
    return Face(c.button);
  }();
  EXPECT_EQ(again, fresh);
}

TEST(SkinSpeedButton, DefaultLooksFrameTheStatesAndAFlatButtonLetsItsParentShow) {
  TestButton b({0, 0, 30, 20}, "");
  const Color navy{0x800000};
  Bitmap face = Face(b.button);
  // At rest, the default look frames the button in the shadow colour and fills it with the face
  // colour.
  EXPECT_EQ(face.pixel(0, 0), FakeCanvas::kShadow);
  EXPECT_EQ(face.pixel(5, 5), FakeCanvas::kFace);
  b.button.MouseEntered();
  face = Face(b.button);
  // When hovered, the bottom-right edge turns navy and the inside takes the hover fill.
  EXPECT_EQ(face.pixel(29, 19), navy);
  EXPECT_EQ(face.pixel(5, 5), Color{0xD2BDB6});

  b.button.MouseLeft();
  b.button.SetFlat(true);
  // Flat makes the button transparent and not opaque, so painting it over the parent's pixels
  // leaves them unchanged.
  EXPECT_TRUE(b.button.Transparent());
  EXPECT_FALSE(b.button.Opaque());
  Bitmap parent(30, 20);
  parent.Fill(Color{0x123456});
  EXPECT_EQ(Face(b.button, parent), parent);
}

TEST(SkinSpeedButton, PlacesGlyphAndCaptionByLayoutAndMargin) {
  using enum TskButtonLayout;
  const Rect r{0, 0, 100, 40};  // CX 50, CY 20
  const TextExtent text{30, 10};
  struct Case {
    TskButtonLayout layout;
    int32_t margin;
    GlyphAndTextPlaces expected;
  };
  // Glyph 16 x 12, spacing 4: H = (30 + 16 + 4) / 2 = 25, V = (10 + 12 + 4) / 2 = 13.
  const Case cases[] = {
      {blGlyphLeft, -1, {{25, 14}, {45, 15}}}, {blGlyphRight, -1, {{59, 14}, {25, 15}}},
      {blGlyphTop, -1, {{42, 7}, {35, 23}}},   {blGlyphBottom, -1, {{42, 21}, {35, 7}}},
      {blGlyphLeft, 3, {{3, 14}, {23, 15}}},   {blGlyphRight, 3, {{81, 14}, {47, 15}}},
      {blGlyphTop, 3, {{42, 3}, {35, 19}}},    {blGlyphBottom, 3, {{42, 25}, {35, 11}}},
  };
  // With margin -1 the pair is centred: glyph-left puts the glyph at 50 - 25 = 25 and the text at
  // 25 + 16 + 4 = 45, with rows 20 - 6 = 14 and 20 - 5 = 15. With margin 3 the first item starts 3
  // pixels in from its edge; for example, glyph-right puts the glyph at 100 - 3 - 16 = 81 and the
  // text at 81 - 4 - 30 = 47.
  for (const Case& c : cases) {
    const GlyphAndTextPlaces p = LayoutGlyphAndText(r, 16, 12, text, c.layout, c.margin, 4);
    EXPECT_EQ(p.glyph, c.expected.glyph) << static_cast<int>(c.layout) << " " << c.margin;
    EXPECT_EQ(p.text, c.expected.text) << static_cast<int>(c.layout) << " " << c.margin;
  }
}

TEST(SkinSpeedButton, GlyphStripsMarginAndCaptionWidthsFollowTheirSettings) {
  TestButton b({0, 0, 60, 25}, "Go");
  b.button.SetNumGlyphs(4);
  b.button.MouseEntered();
  EXPECT_EQ(b.button.GlyphIndexFor(false, true), 4);
  EXPECT_EQ(b.button.GlyphIndexFor(true, true), 3);
  b.host.enabled = false;
  EXPECT_EQ(b.button.GlyphIndexFor(false, false), 2);

  b.button.SetMargin(-2);
  // Margins below -1 are raised to -1, the value the layout cases use for centring.
  EXPECT_EQ(b.button.Margin(), -1);
  b.button.SetWidthWithCaption(60);
  b.button.SetWidthWithoutCaption(25);
  b.button.SetShowCaption(false);
  // Hiding the caption resizes the host to the width without caption, and showing it again
  // restores the width with caption.
  EXPECT_EQ(b.host.bounds.width(), 25);
  b.button.SetShowCaption(true);
  EXPECT_EQ(b.host.bounds.width(), 60);

  // The state's glyph stands where the layout puts it: a strip of two 4 x 4 glyphs, the
  // second (disabled) one red with a black corner that marks its transparent colour.
  Bitmap strip(8, 4);
  strip.Fill({4, 0, 8, 4}, Color::from_rgb(255, 0, 0));
  strip.set_pixel(4, 3, Color{0});
  b.button.SetNumGlyphs(2);
  // The host is still disabled from earlier in this test, so the red second half of the strip is
  // the glyph drawn.
  b.button.SetGlyph(strip);
  b.button.SetShowCaption(false);
  const Bitmap face = Face(b.button);  // 25 x 25, no caption: glyph at 12 - (4 + 1) / 2
  EXPECT_EQ(face.pixel(11, 11), Color::from_rgb(255, 0, 0));
  // With the glyph at (10, 10), (10, 13) is where the black corner pixel lands, and it is not
  // drawn because that colour is the transparent one.
  EXPECT_NE(face.pixel(10, 13), Color{0});
}

}  // namespace
}  // namespace plumo
