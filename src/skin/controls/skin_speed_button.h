#pragma once

#include <cstdint>
#include <string>

#include "base/bitmap.h"
#include "base/color.h"
#include "base/rect.h"
#include "skin/controls/control_host.h"
#include "skin/controls/glyph_layout.h"
#include "skin/controls/skin_control.h"
#include "skin/data/values.h"

namespace plumo {

inline constexpr int32_t kMorphStepInterval = 20;

// A windowless push button drawn from a button section: normal, hover, pressed and disabled
// faces, an optional glyph strip and caption, groups, a repeat mode and a cross-fade between
// the normal and the hover face.
class TskSkinSpeedButton : public TskGraphicSkinCustomControl {
 public:
  explicit TskSkinSpeedButton(SkinButtonHost& host);

  int32_t WidthWithCaption() const { return width_with_caption_; }
  void SetWidthWithCaption(int32_t width) { width_with_caption_ = width; }
  int32_t WidthWithoutCaption() const { return width_without_caption_; }
  void SetWidthWithoutCaption(int32_t width) { width_without_caption_ = width; }
  // Kept for the stored layout; no drawing path of this program uses an image list.
  int32_t ImageIndex() const { return image_index_; }
  void SetImageIndex(int32_t index) { image_index_ = index; }
  bool RepeatMode() const { return repeat_mode_; }
  void SetRepeatMode(bool value) { repeat_mode_ = value; }
  int32_t RepeatInterval() const { return repeat_interval_; }
  void SetRepeatInterval(int32_t value) { repeat_interval_ = value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool value) { allow_all_up_ = value; }
  bool Down() const { return down_; }
  void SetDown(bool value);
  int32_t GroupIndex() const { return group_index_; }
  void SetGroupIndex(int32_t value) { group_index_ = value; }
  bool ShowCaption() const { return show_caption_; }
  void SetShowCaption(bool value);
  const Bitmap& Glyph() const { return glyph_; }
  void SetGlyph(const Bitmap& glyph);
  // 1 to 4 glyphs in the strip: normal, disabled, pressed, hover.
  int32_t NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int32_t value);
  int32_t Margin() const { return margin_; }
  void SetMargin(int32_t value);
  int32_t Spacing() const { return spacing_; }
  void SetSpacing(int32_t value);
  TskButtonLayout Layout() const { return layout_; }
  void SetLayout(TskButtonLayout value);

  bool MouseInside() const { return mouse_inside_; }
  double MorphFactor() const { return morph_factor_; }
  // The section asks for the cross-fade (never for a transparent button).
  bool Morphing() const { return morphing_; }

  virtual void ButtonClick();
  int32_t GlyphIndexFor(bool is_down, bool is_active) const;
  void ReleaseGroup();

  // What the platform control passes on.
  void MouseEntered() override;
  void MouseLeft() override;
  void LeftButtonPressed();
  void LeftButtonReleased();
  // The mouse was taken away while the button was held (another window took the capture):
  // the press ends as a release outside would, without a click.
  void CaptureLost();
  void EnabledChanged();
  void TextChanged();
  void TimerTick(ButtonTimer timer);

  void PaintOn(Bitmap& surface, const ControlCanvas& canvas) override;
  bool Opaque() const override { return !transparent_; }
  void ReadSection() override;
  void SkinChanged() override;

 protected:
  virtual void DrawButtonState(Bitmap& bitmap, const Rect& source_rect, bool is_down,
                               bool is_active, const ControlCanvas& canvas);
  void DrawUnskinned(Bitmap& bitmap, const ControlCanvas& canvas) override;

 private:
  bool Skinned() const { return SectionIndex() != -1; }
  bool DrawnPressed() const { return down_ && (group_index_ != 0 || mouse_inside_); }
  bool ButtonEnabled() const { return button_host_.Enabled(); }
  std::string CaptionText() const;
  GlyphAndText Content(const SkinFont& font, Color color, int32_t glyph_number, bool pressed) const;
  void PaintSkinned(Bitmap& surface, const ControlCanvas& canvas);
  void PaintMorphFrame(Bitmap& surface, const ControlCanvas& canvas);
  void HoverChanged();
  void StartMorph();
  void StopMorph();
  void MorphStep();
  void StartRepeat();
  void StopRepeat();

  SkinButtonHost& button_host_;
  int32_t width_with_caption_ = 0;
  int32_t width_without_caption_ = 0;
  int32_t image_index_ = 0;
  bool repeat_mode_ = false;
  int32_t repeat_interval_ = 100;
  bool transparent_ = false;
  bool flat_ = false;
  bool allow_all_up_ = false;
  bool down_ = false;
  int32_t group_index_ = 0;
  bool show_caption_ = true;
  Bitmap glyph_;
  int32_t num_glyphs_ = 1;
  int32_t margin_ = -1;
  int32_t spacing_ = 1;
  TskButtonLayout layout_ = TskButtonLayout::blGlyphLeft;

  bool mouse_inside_ = false;
  bool release_armed_ = false;
  double morph_factor_ = 0;
  bool morph_running_ = false;
  bool repeat_running_ = false;

  // Copied from the section.
  SkinFont skin_font_{"Arial", 14, 0, 1};
  Color font_color_;
  Color active_font_color_;
  Color down_font_color_;
  Color disabled_font_color_;
  Rect active_rect_;
  Rect down_rect_;
  Rect disabled_rect_;
  bool morphing_ = false;
  MorphKind morph_kind_ = MorphKind::mkdefault;
};

}  // namespace plumo
