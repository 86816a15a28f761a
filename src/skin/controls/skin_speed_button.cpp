/*
 * Runs a tool button drawn from a "toolbutton" section or in a default look, with a glyph strip, a
 * caption, push or sticky behaviour and an optional hover morph. Mouse handlers update
 * mouse_inside_ and down_. A non-zero group_index_ makes the button stay down and release the down
 * buttons of its group among the parent's buttons. Group 0 clicks on release and can repeat on a
 * timer. TimerTick serves both the repeat timer and the morph timer. The morph moves morph_factor_
 * between 0 (normal face) and 1 (active face), and PaintMorphFrame blends the two faces for the
 * values in between. PaintOn re-reads the section on every paint and picks the down, active,
 * disabled or plain face.
 */
#include "skin/controls/skin_speed_button.h"

#include "skin/controls/control_draw.h"
#include "skin/data/control_sections.h"
#include "skin/data/skin_data.h"
#include "skin/paint/effect_bmp.h"
#include "skin/paint/effect_tables.h"

namespace plumo {
namespace {

// The default look's hover and pressed colours: a navy frame around a light or a darker
// steel blue.
constexpr Color kNavy{0x800000};
constexpr Color kPressedFill{0xB59385};
constexpr Color kHoverFill{0xD2BDB6};

// An empty section rectangle means "use the fallback".
Rect OrIfEmpty(const Rect& r, const Rect& fallback) {
  return r.is_empty() ? fallback : r;
}

}  // namespace

TskSkinSpeedButton::TskSkinSpeedButton(SkinButtonHost& host)
    : TskGraphicSkinCustomControl(host), button_host_(host) {
  SetSkinDataName("toolbutton");
}

// --- Properties -----------------------------------------------------------------------------

void TskSkinSpeedButton::SetTransparent(bool value) {
  // A transparent button never morphs, and ReadSection keeps morphing off while it is transparent.
  transparent_ = value;
  if (transparent_) morphing_ = false;
  host_.Repaint();
}

void TskSkinSpeedButton::SetFlat(bool value) {
  // Flat implies transparent; a later SetTransparent(false) undoes only the transparency.
  flat_ = value;
  SetTransparent(value);
}

void TskSkinSpeedButton::SetDown(bool value) {
  down_ = value;
  // morph_factor_ is set to 1 so the active face is full. Pressing stops the morph, and releasing
  // starts it so the face can fade back.
  if (morphing_) {
    morph_factor_ = 1;
    if (down_) {
      StopMorph();
    } else {
      StartMorph();
    }
  }
  host_.Repaint();
  if (group_index_ != 0 && down_ && !allow_all_up_) ReleaseGroup();
}

// SetDown(false) on the others cannot come back here, because ReleaseGroup is reached only with
// down_ true.
void TskSkinSpeedButton::ReleaseGroup() {
  for (TskSkinSpeedButton* other : button_host_.ParentButtons()) {
    if (other != this && other->group_index_ == group_index_ && other->down_) {
      other->SetDown(false);
    }
  }
}

void TskSkinSpeedButton::SetShowCaption(bool value) {
  if (value == show_caption_) return;
  show_caption_ = value;
  // The width switches only when both widths are set. The left edge stays and the right edge
  // moves.
  if (width_with_caption_ > 0 && width_without_caption_ > 0) {
    const Rect b = host_.Bounds();
    const int32_t width = value ? width_with_caption_ : width_without_caption_;
    RequestBounds({b.left, b.top, b.left + width, b.bottom});
  }
  host_.Repaint();
}

void TskSkinSpeedButton::SetGlyph(const Bitmap& glyph) {
  glyph_ = glyph;
  host_.Repaint();
}

void TskSkinSpeedButton::SetNumGlyphs(int32_t value) {
  // Up to four cells; GlyphIndexFor picks them.
  if (value < 1 || value > 4) return;
  num_glyphs_ = value;
  host_.Repaint();
}

void TskSkinSpeedButton::SetMargin(int32_t value) {
  // -1 is the lowest accepted margin; values below it and unchanged values are ignored.
  if (value < -1 || value == margin_) return;
  margin_ = value;
  host_.Repaint();
}

void TskSkinSpeedButton::SetSpacing(int32_t value) {
  if (value == spacing_) return;
  spacing_ = value;
  host_.Repaint();
}

void TskSkinSpeedButton::SetLayout(TskButtonLayout value) {
  if (value == layout_) return;
  layout_ = value;
  host_.Repaint();
}

void TskSkinSpeedButton::ButtonClick() {
  button_host_.FireClick();
}

// Picks the cell: 3 when pressed and active with at least 3 cells, 4 when active with 4 cells, 2
// when disabled with at least 2 cells, otherwise 1. For example, an active button with 3 cells
// that is not pressed falls through to 1 when enabled.
int32_t TskSkinSpeedButton::GlyphIndexFor(bool is_down, bool is_active) const {
  if (is_down && is_active && num_glyphs_ > 2) return 3;
  if (is_active && num_glyphs_ > 3) return 4;
  if (!ButtonEnabled() && num_glyphs_ > 1) return 2;
  return 1;
}

// --- Mouse and state ------------------------------------------------------------------------

void TskSkinSpeedButton::MouseEntered() {
  TskGraphicSkinCustomControl::MouseEntered();
  // Disabled buttons ignore the pointer, so mouse_inside_ stays as EnabledChanged left it.
  if (!ButtonEnabled()) return;
  mouse_inside_ = true;
  // A down group button keeps its look on hover. A held group-0 button that the pointer re-enters
  // is shown pressed again.
  if (!(group_index_ != 0 && down_)) {
    if (down_) {
      if (morphing_) morph_factor_ = 1;
      host_.Repaint();
    } else {
      HoverChanged();
    }
  }
  // Repeating resumes when the pointer comes back over a held button.
  if (down_ && repeat_mode_ && group_index_ == 0) StartRepeat();
}

void TskSkinSpeedButton::MouseLeft() {
  TskGraphicSkinCustomControl::MouseLeft();
  if (!ButtonEnabled()) return;
  mouse_inside_ = false;
  if (!(group_index_ != 0 && down_)) HoverChanged();
  // The repeat pauses while the pointer is outside.
  if (down_ && repeat_mode_ && group_index_ == 0) StopRepeat();
}

void TskSkinSpeedButton::LeftButtonPressed() {
  if (!down_) {
    mouse_inside_ = true;
    SetDown(true);
    // Group buttons click on press. A repeating button's clicks come from timer ticks, plus the
    // one on release.
    if (repeat_mode_ && group_index_ == 0) {
      StartRepeat();
    } else if (group_index_ != 0) {
      ButtonClick();
    }
    // A fresh press is not armed, so its own release does not lift a sticky button. A second press
    // on a down group button arms the next release.
    release_armed_ = false;
  } else if (group_index_ != 0) {
    release_armed_ = true;
  }
}

void TskSkinSpeedButton::LeftButtonReleased() {
  if (group_index_ == 0) {
    if (mouse_inside_) {
      SetDown(false);
      if (repeat_mode_) StopRepeat();
      ButtonClick();
    } else {
      // Already drawn up: the pointer left while the button was held.
      down_ = false;
      StopRepeat();
    }
    return;
  }
  // A group button lifts only when all-up is allowed, the release was armed and the pointer is
  // over it.
  if (down_ && allow_all_up_ && release_armed_ && mouse_inside_) {
    SetDown(false);
    ButtonClick();
  }
}

void TskSkinSpeedButton::CaptureLost() {
  // A held group-0 button is reset without a click.
  if (group_index_ != 0 || !down_) return;
  down_ = false;
  StopRepeat();
  host_.Repaint();
}

void TskSkinSpeedButton::EnabledChanged() {
  // The morph restarts from the normal face. mouse_inside_ is cleared because enter and leave are
  // ignored while disabled.
  if (morphing_) {
    StopMorph();
    morph_factor_ = 0;
  }
  mouse_inside_ = false;
  host_.Repaint();
}

void TskSkinSpeedButton::TextChanged() {
  host_.Repaint();
}

void TskSkinSpeedButton::TimerTick(ButtonTimer timer) {
  if (timer == ButtonTimer::Morph) {
    MorphStep();
  } else if (repeat_running_) {
    ButtonClick();
  }
}

void TskSkinSpeedButton::StartRepeat() {
  button_host_.StartTimer(ButtonTimer::Repeat, repeat_interval_);
  repeat_running_ = true;
}

void TskSkinSpeedButton::StopRepeat() {
  // The flag keeps StopTimer from being called for a timer that was never started.
  if (!repeat_running_) return;
  button_host_.StopTimer(ButtonTimer::Repeat);
  repeat_running_ = false;
}

// --- Morph ----------------------------------------------------------------------------------

void TskSkinSpeedButton::HoverChanged() {
  // Without a skin, without morphing, or when transparent, the new look appears at once.
  if (!morphing_ || !Skinned() || transparent_) {
    host_.Repaint();
    return;
  }
  StartMorph();
}

void TskSkinSpeedButton::StartMorph() {
  if (morph_running_) return;
  button_host_.StartTimer(ButtonTimer::Morph, kMorphStepInterval);
  morph_running_ = true;
}

void TskSkinSpeedButton::StopMorph() {
  if (!morph_running_) return;
  button_host_.StopTimer(ButtonTimer::Morph);
  morph_running_ = false;
}

void TskSkinSpeedButton::MorphStep() {
  // If the skin or morphing went away mid-morph, the factor snaps to the end that matches the
  // pointer.
  if (!Skinned() || !morphing_) {
    morph_factor_ = mouse_inside_ ? 1 : 0;
    StopMorph();
    return;
  }
  // The same fifths as the frame's objects and the menu items, on a timer of its own: the tick
  // after the last step stops it.
  if (mouse_inside_ ? morph_factor_ < 1 : morph_factor_ > 0) {
    morph_factor_ = MorphFactorStep(morph_factor_, mouse_inside_);
  } else {
    morph_factor_ = mouse_inside_ ? 1 : 0;
    StopMorph();
  }
  host_.Repaint();
}

// --- Skin -----------------------------------------------------------------------------------

void TskSkinSpeedButton::ReadSection() {
  TskGraphicSkinCustomControl::ReadSection();
  if (!Skinned()) return;
  // A section of another kind falls back to S for every state and turns the morph off.
  const Rect& S = Geometry().S;
  const auto* button = dynamic_cast<const TskDataSkinButtonControl*>(
      SkinData()->SkinControls[static_cast<size_t>(SectionIndex())].get());
  if (button == nullptr) {
    active_rect_ = down_rect_ = S;
    disabled_rect_ = {};
    morphing_ = false;
    return;
  }
  // The charset is kept; only the face, height and style come from the section.
  skin_font_ = {button->FontName, button->FontHeight, button->FontStyle, skin_font_.charset};
  font_color_ = button->FontColor;
  active_font_color_ = button->ActiveFontColor;
  down_font_color_ = button->DownFontColor;
  disabled_font_color_ = button->DisabledFontColor;
  active_rect_ = OrIfEmpty(button->ActiveSkinRect, S);
  // The down face falls back to the active face, which falls back to S. For example, a section
  // with only an active rectangle draws the pressed state from it too.
  down_rect_ = OrIfEmpty(button->DownSkinRect, active_rect_);
  disabled_rect_ = button->DisabledSkinRect;
  morphing_ = button->Morphing && !transparent_;
  morph_kind_ = button->MorphKind;
}

void TskSkinSpeedButton::SkinChanged() {
  // The morph is stopped before the new section is read. A morphing button under the pointer then
  // starts at its full active face.
  StopMorph();
  TskGraphicSkinCustomControl::SkinChanged();
  if (morphing_ && Skinned() && mouse_inside_ && !transparent_) morph_factor_ = 1;
}

// --- Paint ----------------------------------------------------------------------------------

std::string TskSkinSpeedButton::CaptionText() const {
  // With the caption hidden, only the glyph is laid out.
  return show_caption_ ? host_.Text() : std::string();
}

GlyphAndText TskSkinSpeedButton::Content(const SkinFont& font, Color color, int32_t glyph_number,
                                         bool pressed) const {
  GlyphAndText content;
  content.text = CaptionText();
  content.font = font;
  content.font.charset = SkinCharset(DefaultFont().font.charset);
  content.color = color;
  content.strip = &glyph_;
  content.glyph_number = glyph_number;
  content.glyph_count = num_glyphs_;
  content.layout = layout_;
  content.margin = margin_;
  content.spacing = spacing_;
  content.pressed = pressed;
  return content;
}

void TskSkinSpeedButton::DrawButtonState(Bitmap& bitmap, const Rect& source_rect, bool is_down,
                                         bool is_active, const ControlCanvas& canvas) {
  ComposeFace(bitmap, source_rect, canvas);
  // Disabled wins over pressed, and pressed over active, when choosing the text colour.
  const SkinFont& font = UseSkinFont() ? skin_font_ : DefaultFont().font;
  Color color = font_color_;
  if (!ButtonEnabled()) {
    color = disabled_font_color_;
  } else if (is_down && is_active) {
    color = down_font_color_;
  } else if (is_active) {
    color = active_font_color_;
  }
  DrawGlyphAndText(
      bitmap, Target().NC,
      Content(font, canvas.Resolve(color), GlyphIndexFor(is_down, is_active), is_down && is_active),
      canvas);
}

void TskSkinSpeedButton::PaintOn(Bitmap& surface, const ControlCanvas& canvas) {
  const int32_t width = ControlWidth();
  const int32_t height = ControlHeight();
  // Nothing is drawn for a zero or negative size.
  if (width <= 0 || height <= 0) return;
  ReadSection();
  if (Skinned()) {
    surface.Resize(width, height);
    PaintSkinned(surface, canvas);
    return;
  }
  // Unskinned buttons that are pressed, hovered or opaque go through the base paint cycle.
  if (DrawnPressed() || mouse_inside_ || !transparent_) {
    PaintCycle(surface, canvas);
    return;
  }
  // A transparent button at rest shows only its caption and glyph over what lies beneath.
  surface.Resize(width, height);
  const ControlFont& fallback = DefaultFont();
  const Color color = ButtonEnabled() ? fallback.color : clBtnShadow;
  DrawGlyphAndText(
      surface, surface.rect(),
      Content(fallback.font, canvas.Resolve(color), GlyphIndexFor(down_, mouse_inside_), false),
      canvas);
}

void TskSkinSpeedButton::PaintSkinned(Bitmap& surface, const ControlCanvas& canvas) {
  // Only factors strictly between 0 and 1 blend; at either end the plain state face is drawn.
  if (morphing_ && morph_factor_ != 0 && morph_factor_ != 1 && !transparent_) {
    PaintMorphFrame(surface, canvas);
  } else if (DrawnPressed()) {
    DrawButtonState(surface, down_rect_, true, true, canvas);
  } else if (mouse_inside_ || (morphing_ && morph_factor_ == 1)) {
    DrawButtonState(surface, active_rect_, false, true, canvas);
  } else if (transparent_) {
    // The skin font whatever UseSkinFont says: the caption stands on the parent, as the skin
    // drew it to.
    const Color color = ButtonEnabled() ? font_color_ : disabled_font_color_;
    DrawGlyphAndText(
        surface, Target().NC,
        Content(skin_font_, canvas.Resolve(color), GlyphIndexFor(down_, mouse_inside_), false),
        canvas);
  } else {
    const Rect& S = Geometry().S;
    // A disabled button uses its disabled rectangle when the section gives one.
    DrawButtonState(surface, ButtonEnabled() ? S : OrIfEmpty(disabled_rect_, S), false, false,
                    canvas);
  }
}

void TskSkinSpeedButton::PaintMorphFrame(Bitmap& surface, const ControlCanvas& canvas) {
  // Both faces are drawn at the surface's size. The blend is written into the normal face and then
  // replaces the surface.
  Bitmap normal(surface.width(), surface.height());
  Bitmap hover(surface.width(), surface.height());
  DrawButtonState(normal, Geometry().S, false, false, canvas);
  DrawButtonState(hover, active_rect_, false, true, canvas);
  TskEffectBmp a(std::move(normal));
  const TskEffectBmp b(std::move(hover));
  ApplyMorph(morph_kind_, a, b, morph_factor_);
  surface = a.TakeBitmap();
}

void TskSkinSpeedButton::DrawUnskinned(Bitmap& bitmap, const ControlCanvas& canvas) {
  Rect inside = bitmap.rect();
  const bool pressed = DrawnPressed();
  // Pressed or hovered buttons get a frame and a fill in the constant colours. A flat transparent
  // button at rest gets no background under its caption.
  if (pressed || mouse_inside_) {
    Frame3D(bitmap, inside, kNavy, kNavy);
    bitmap.Fill(inside, pressed ? kPressedFill : kHoverFill);
  } else if (!flat_) {
    const Color shadow = canvas.Resolve(clBtnShadow);
    Frame3D(bitmap, inside, shadow, shadow);
    bitmap.Fill(inside, canvas.Resolve(clBtnFace));
  } else if (!transparent_) {
    bitmap.Fill(canvas.Resolve(clBtnFace));
  }
  const ControlFont& fallback = DefaultFont();
  const Color color = ButtonEnabled() ? fallback.color : clBtnShadow;
  DrawGlyphAndText(
      bitmap, bitmap.rect(),
      Content(fallback.font, canvas.Resolve(color), GlyphIndexFor(down_, mouse_inside_), pressed),
      canvas);
}

}  // namespace plumo
