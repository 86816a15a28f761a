#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"
#include "skin/controls/control_host.h"
#include "skin/controls/skin_control.h"
#include "skin/data/values.h"

namespace plumo {

// The border of the panel's default look; bvNone also lets a framed skin look show only its
// client pattern.
enum class TskSkinBorderStyle { bvFrame, bvRaised, bvLowered, bvNone };

// Moves a rectangle given in section coordinates to a control of width × height: what lies in
// a corner moves with that corner, what spans the middle stretches with it.
Rect MapSkinRect(const Rect& rect, const ControlSkin& skin, SizingKind kind, int32_t width,
                 int32_t height);

// A windowed container drawn from a panel section: a framed face, an optional caption bar
// with a check box, a glyph and a roll-up arrow, and a client rectangle for its children.
class TskSkinPanel : public TskSkinCustomControl {
 public:
  explicit TskSkinPanel(SkinPanelHost& host);

  int32_t RealHeight() const { return real_height_; }
  bool AutoEnabledControls() const { return auto_enabled_controls_; }
  void SetAutoEnabledControls(bool value) { auto_enabled_controls_ = value; }
  bool CheckedMode() const { return checked_mode_; }
  void SetCheckedMode(bool value);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  Alignment DefaultAlignment() const { return default_alignment_; }
  void SetDefaultAlignment(Alignment value);
  int32_t DefaultCaptionHeight() const { return default_caption_height_; }
  virtual void SetDefaultCaptionHeight(int32_t value);
  TskSkinBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TskSkinBorderStyle value);
  bool CaptionMode() const { return caption_mode_; }
  virtual void SetCaptionMode(bool value);
  bool RollUpMode() const { return roll_up_mode_; }
  void SetRollUpMode(bool value);
  bool RollUpState() const { return roll_up_state_; }
  void SetRollUpState(bool value);
  const Bitmap& Glyph() const { return glyph_; }
  void SetGlyph(const Bitmap& glyph);
  // 1 or 2 glyphs in the strip: normal, disabled.
  int32_t NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int32_t value);
  int32_t Spacing() const { return spacing_; }
  void SetSpacing(int32_t value);
  std::function<void()> OnChecked;

  // The rectangle the panel lays its children into, in its own coordinates.
  Rect PanelClientRect() const;
  // A rectangle of the section moved to the panel's current size.
  Rect MapSkinRect(const Rect& rect) const;
  // Up: keeps the full height, hides the children and leaves the caption bar (or the skin's
  // border rows); down: gives the height and the children back.
  void RollUp(bool up);

  // What the platform control passes on.
  void EnabledChanged();
  void TextChanged();
  void LeftButtonReleased(Point at);

  void PaintOn(Bitmap& surface, const ControlCanvas& canvas) override;
  void ReadSection() override;
  void SkinChanged() override;
  void RequestBounds(const Rect& requested) override;

 protected:
  void DrawUnskinned(Bitmap& bitmap, const ControlCanvas& canvas) override;
  void DrawSkinned(Bitmap& bitmap, const ControlCanvas& canvas) override;

 private:
  struct CaptionFont {
    SkinFont font;
    Color color;
  };
  // The glyph and the caption text in what is left of the caption bar; the default look
  // keeps `lead` pixels before left and centred text.
  void DrawCaptionContent(Bitmap& bitmap, const Rect& area, int32_t lead, Alignment alignment,
                          const CaptionFont& font, const ControlCanvas& canvas) const;
  const Bitmap* BackgroundPicture();
  bool HasBackgroundPicture() const;
  bool Skinned() const { return SectionIndex() != -1; }
  Rect CaptionBar() const;
  void SetHeight(int32_t height);

  SkinPanelHost& panel_host_;
  int32_t real_height_ = -1;
  bool auto_enabled_controls_ = true;
  bool checked_mode_ = false;
  bool checked_ = false;
  Alignment default_alignment_ = Alignment::taLeftJustify;
  int32_t default_caption_height_ = 22;
  TskSkinBorderStyle border_style_ = TskSkinBorderStyle::bvFrame;
  bool caption_mode_ = false;
  bool roll_up_mode_ = false;
  bool roll_up_state_ = false;
  Bitmap glyph_;
  int32_t num_glyphs_ = 1;
  int32_t spacing_ = 2;

  // Copied from the section.
  Rect caption_rect_;
  Alignment alignment_ = Alignment::taCenter;
  std::string font_name_ = "Arial";
  int32_t font_height_ = 14;
  FontStyles font_style_ = 0;
  Color font_color_;
  int32_t bg_picture_index_ = -1;
  Rect check_image_rect_;
  Rect uncheck_image_rect_;
  SkinPictureCache background_;

  // The children a roll-up hid, to show again when it rolls down.
  std::vector<SkinPanelHost::Child> hidden_children_;
  bool children_hidden_ = false;
};

}  // namespace plumo
