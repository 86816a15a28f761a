/*
 * Draws and lays out a container control from a "panel" skin section, or in a default look built
 * from 3D frames when no section applies. Each property setter stores its value and repaints or
 * realigns the children only when the change can show in the current look. PaintOn re-reads the
 * section on every paint. It then either tiles a background picture or leaves the work to the base
 * paint cycle, with the two Draw overrides giving the skinned and the default look. MapSkinRect
 * moves the section's caption rectangle to the current size. RollUp and SkinChanged share
 * real_height_ and hidden_children_, so a skin change while rolled up keeps the full height and
 * the hidden children.
 */
#include "skin/controls/skin_panel.h"

#include <algorithm>

#include "skin/controls/control_draw.h"
#include "skin/data/control_sections.h"
#include "skin/data/skin_data.h"
#include "skin/paint/compose.h"
#include "skin/paint/geometry.h"
#include "skin/paint/raster.h"

namespace plumo {

// sw and sh are the section's size, and dx and dy are how much larger the control is. For example,
// a 100×50 section on a 160×80 control gives dx=60 and dy=30. A negative dx or dy moves corner
// pieces left or up instead.
Rect MapSkinRect(const Rect& r, const ControlSkin& skin, SizingKind kind, int32_t width,
                 int32_t height) {
  const SkinAnchors& a = skin.anchors;
  using paint::Saturate;
  // The differences are taken in 64 bits and brought back to int32 through Saturate, so extreme
  // section or control sizes cannot wrap.
  const int32_t sw = Saturate(int64_t{skin.S.right} - skin.S.left);
  const int32_t sh = Saturate(int64_t{skin.S.bottom} - skin.S.top);
  const int32_t dx = Saturate(int64_t{width} - sw);
  const int32_t dy = Saturate(int64_t{height} - sh);
  const Point top_left{r.left, r.top};
  const Point bottom_right{r.right, r.bottom};
  switch (kind) {
    case SizingKind::Framed: {
      // The four corner zones come from the anchors in section coordinates. LB and RB run down to
      // sh, and RT and RB run across to sw.
      const Rect lt{0, 0, a.LT.x, a.LT.y};
      const Rect lb{0, a.LB.y, a.LB.x, sh};
      const Rect rt{a.RT.x, 0, sw, a.RT.y};
      const Rect rb{a.RB.x, a.RB.y, sw, sh};
      // The enclosure tests come first, so a rectangle that lies wholly in one corner moves with
      // that corner rather than stretching.
      if (lt.encloses(r)) return r;
      if (rt.encloses(r)) return r.offset_by(dx, 0);
      if (lb.encloses(r)) return r.offset_by(0, dy);
      if (rb.encloses(r)) return r.offset_by(dx, dy);
      const auto in = [](const Rect& zone, Point p) { return zone.contains_inclusive(p); };
      // A rectangle reaching from the top-left zone to the bottom-right zone spans both middles
      // and grows by dx and dy.
      if (in(lt, top_left) && in(rb, bottom_right)) {
        return {r.left, r.top, r.right + dx, r.bottom + dy};
      }
      if (in(lt, top_left) && in(rt, bottom_right)) return {r.left, r.top, r.right + dx, r.bottom};
      // A rectangle spanning the bottom edge grows in width and moves down with the bottom.
      if (in(lb, top_left) && in(rb, bottom_right)) {
        return Rect{r.left, r.top, r.right + dx, r.bottom}.offset_by(0, dy);
      }
      if (in(lt, top_left) && in(lb, bottom_right)) return {r.left, r.top, r.right, r.bottom + dy};
      // A rectangle spanning the right edge moves right and grows in height.
      if (in(rt, top_left) && in(rb, bottom_right)) {
        return {r.left + dx, r.top, r.right + dx, r.bottom + dy};
      }
      // Anything else, such as a rectangle lying in the middle, keeps its section position.
      return r;
    }
    case SizingKind::HorizontalBar:
      // Only the x anchors count here. With LT.x=10, RT.x=90 and dx=40, {5,0,95,20} becomes
      // {5,0,135,20}, while {92,0,98,20} moves to {132,0,138,20}.
      if (r.left <= a.LT.x && r.right >= a.RT.x) return {r.left, r.top, r.right + dx, r.bottom};
      if (r.left >= a.RT.x && r.right > a.RT.x) return r.offset_by(dx, 0);
      return r;
    case SizingKind::VerticalBar:
      if (r.top <= a.LT.y && r.bottom >= a.LB.y) return {r.left, r.top, r.right, r.bottom + dy};
      if (r.top >= a.LB.y && r.bottom > a.LB.y) return r.offset_by(0, dy);
      return r;
    // These kinds are drawn at the section's own size, so nothing is mapped.
    case SizingKind::Fixed:
    case SizingKind::NoImage:
      return r;
  }
  // Reached only when kind holds a value outside the enumerators.
  return r;
}

// The control reads its section under the name "panel".
TskSkinPanel::TskSkinPanel(SkinPanelHost& host) : TskSkinCustomControl(host), panel_host_(host) {
  SetSkinDataName("panel");
}

// --- Properties -----------------------------------------------------------------------------

void TskSkinPanel::SetCheckedMode(bool value) {
  checked_mode_ = value;
  host_.Repaint();
}

// OnChecked fires on every call, even with an unchanged value or outside checked mode. The repaint
// happens only in checked mode, because only then is a check drawn.
void TskSkinPanel::SetChecked(bool value) {
  checked_ = value;
  if (checked_mode_) host_.Repaint();
  // With auto_enabled_controls_, each current child's enabled state follows the check, so
  // unchecking disables them all.
  if (auto_enabled_controls_ && checked_mode_) {
    for (const SkinPanelHost::Child child : panel_host_.Children()) {
      panel_host_.SetChildEnabled(child, value);
    }
  }
  if (OnChecked) OnChecked();
}

// Only the default look's caption reads this; the skinned look uses the section's alignment_.
void TskSkinPanel::SetDefaultAlignment(Alignment value) {
  default_alignment_ = value;
  if (!Skinned() && caption_mode_) host_.Repaint();
}

// The caption height sizes the default look's caption bar and client rectangle, so the children
// are realigned after the repaint.
void TskSkinPanel::SetDefaultCaptionHeight(int32_t value) {
  default_caption_height_ = value;
  if (Skinned() || !caption_mode_) return;
  host_.Repaint();
  panel_host_.RealignChildren();
}

// In the default look, any border but bvNone takes one pixel off each side of PanelClientRect,
// hence the realign.
void TskSkinPanel::SetBorderStyle(TskSkinBorderStyle value) {
  border_style_ = value;
  if (Skinned()) return;
  host_.Repaint();
  panel_host_.RealignChildren();
}

// Caption mode changes the client rectangle in both looks, so this always repaints and realigns.
void TskSkinPanel::SetCaptionMode(bool value) {
  caption_mode_ = value;
  host_.Repaint();
  panel_host_.RealignChildren();
}

void TskSkinPanel::SetRollUpMode(bool value) {
  roll_up_mode_ = value;
  if (!Skinned() && caption_mode_) host_.Repaint();
}

// An unchanged value does nothing. Outside roll-up mode the state is only set to false and RollUp
// is not called.
void TskSkinPanel::SetRollUpState(bool value) {
  if (value == roll_up_state_) return;
  if (!roll_up_mode_) {
    roll_up_state_ = false;
    return;
  }
  roll_up_state_ = value;
  RollUp(value);
}

void TskSkinPanel::SetGlyph(const Bitmap& glyph) {
  glyph_ = glyph;
  host_.Repaint();
}

void TskSkinPanel::SetNumGlyphs(int32_t value) {
  // Values outside 1..2 are ignored without a repaint. This also keeps the divisor in
  // DrawCaptionContent from being zero.
  if (value < 1 || value > 2) return;
  num_glyphs_ = value;
  host_.Repaint();
}

void TskSkinPanel::SetSpacing(int32_t value) {
  spacing_ = value;
  host_.Repaint();
}

// --- Layout ---------------------------------------------------------------------------------

bool TskSkinPanel::HasBackgroundPicture() const {
  // The index is checked against PictureList, so a section naming a picture the skin lacks falls
  // back to the ordinary drawing.
  const TskSkinData* skin = SkinData();
  return Skinned() && skin != nullptr && bg_picture_index_ >= 0 &&
         static_cast<size_t>(bg_picture_index_) < skin->PictureList.size();
}

// Default look example: a 200×100 panel with bvFrame and caption mode at height 22 gives
// {1,23,199,99}.
Rect TskSkinPanel::PanelClientRect() const {
  const Rect whole{0, 0, ControlWidth(), ControlHeight()};
  if (!Skinned()) {
    Rect r = whole;
    if (border_style_ != TskSkinBorderStyle::bvNone) r = {1, 1, r.right - 1, r.bottom - 1};
    if (caption_mode_) r.top += default_caption_height_;
    return r;
  }
  // A background picture, or a borderless framed look with no caption, gives the children the
  // whole panel.
  if (HasBackgroundPicture()) return whole;
  if (border_style_ == TskSkinBorderStyle::bvNone && !caption_mode_ &&
      SizingKind() == plumo::SizingKind::Framed) {
    return whole;
  }
  return Target().NC;
}

// Forwards the section geometry, the sizing kind and the current size to the free MapSkinRect.
Rect TskSkinPanel::MapSkinRect(const Rect& rect) const {
  return plumo::MapSkinRect(rect, Geometry(), SizingKind(), ControlWidth(), ControlHeight());
}

// The caption bar is also the hit area in LeftButtonReleased. In the default look it lies inside
// the one-pixel border and ends at default_caption_height_.
Rect TskSkinPanel::CaptionBar() const {
  if (Skinned()) return MapSkinRect(caption_rect_);
  return {1, 1, ControlWidth() - 1, default_caption_height_};
}

// Only the bottom edge changes. Going through RequestBounds also repaints the default look.
void TskSkinPanel::SetHeight(int32_t height) {
  const Rect b = host_.Bounds();
  RequestBounds({b.left, b.top, b.right, b.top + height});
}

// real_height_ of -1 means "not rolled up", so repeated calls in the same direction do nothing.
void TskSkinPanel::RollUp(bool up) {
  if (up && real_height_ == -1) {
    real_height_ = ControlHeight();
    // children_hidden_ matters when SkinChanged rolls up again while already rolled up. Rebuilding
    // the list then would record no children, because all are hidden, and rolling down would show
    // none.
    if (!children_hidden_) {
      hidden_children_.clear();
      for (const SkinPanelHost::Child child : panel_host_.Children()) {
        // Only visible children are recorded, so children the application had hidden stay hidden
        // after rolling down.
        if (!panel_host_.ChildVisible(child)) continue;
        hidden_children_.push_back(child);
        panel_host_.SetChildVisible(child, false);
      }
      children_hidden_ = true;
    }
    const Rect nc = Target().NC;
    // Skinned: the height minus the NC rectangle's height leaves the skin's border rows. For
    // example, height 200 with NC from y=25 to y=190 gives 35. Default look: 22 + 1 = 23 with the
    // default caption height.
    SetHeight(Skinned() ? ControlHeight() - (nc.bottom - nc.top) : default_caption_height_ + 1);
  } else if (!up && real_height_ != -1) {
    SetHeight(real_height_);
    real_height_ = -1;
    // A child freed while the panel was rolled up is no longer among the children; only the
    // ones still there are shown again.
    const std::vector<SkinPanelHost::Child> children = panel_host_.Children();
    for (const SkinPanelHost::Child child : hidden_children_) {
      if (std::find(children.begin(), children.end(), child) != children.end()) {
        panel_host_.SetChildVisible(child, true);
      }
    }
    hidden_children_.clear();
    children_hidden_ = false;
  }
}

// --- Events ---------------------------------------------------------------------------------

void TskSkinPanel::EnabledChanged() {
  // Both looks draw the caption differently when disabled.
  host_.Repaint();
}

void TskSkinPanel::TextChanged() {
  if (caption_mode_) host_.Repaint();
}

void TskSkinPanel::LeftButtonReleased(Point at) {
  // Clicks count only in caption mode with checked or roll-up mode on. With both modes on, one
  // click toggles both.
  if (!(roll_up_mode_ || checked_mode_) || !caption_mode_) return;
  if (!CaptionBar().contains_inclusive(at)) return;
  if (checked_mode_) SetChecked(!checked_);
  if (roll_up_mode_) SetRollUpState(!roll_up_state_);
}

// --- Skin -----------------------------------------------------------------------------------

void TskSkinPanel::ReadSection() {
  TskSkinCustomControl::ReadSection();
  // Reset before the Skinned check, so an unskinned panel, or a section that is not a panel
  // section, drops the previous skin's picture.
  bg_picture_index_ = -1;
  if (!Skinned()) return;
  const auto* panel = dynamic_cast<const TskDataSkinPanelControl*>(
      SkinData()->SkinControls[static_cast<size_t>(SectionIndex())].get());
  // A section of another kind leaves the caption, font and check values as they were.
  if (panel == nullptr) return;
  // Rectangles no screen could show are taken as absent: the caption and check images are
  // placed by sums with the panel's size, which they would overflow.
  caption_rect_ = paint::InReach(panel->CaptionRect);
  alignment_ = panel->Alignment;
  font_name_ = panel->FontName;
  font_height_ = panel->FontHeight;
  font_style_ = panel->FontStyle;
  font_color_ = panel->FontColor;
  bg_picture_index_ = panel->BgPictureIndex;
  // The check images are copied out on every paint, so they are held to a piece's size too.
  const auto image = [](const Rect& r) {
    const Rect usable = paint::InReach(r);
    // A rectangle too large for a piece becomes empty, and DrawSkinned then draws no check image.
    return paint::FitsPiece(usable.width(), usable.height()) ? usable : Rect{};
  };
  check_image_rect_ = image(panel->CheckImageRect);
  uncheck_image_rect_ = image(panel->UnCheckImageRect);
}

void TskSkinPanel::SkinChanged() {
  // The cached background belongs to the old skin, so it is dropped before the base class reads
  // the new one.
  background_.Clear();
  TskSkinCustomControl::SkinChanged();
  if (real_height_ == -1) {
    // Not rolled up: the client rectangle may differ under the new skin, so the children are laid
    // out again.
    panel_host_.RealignChildren();
    return;
  }
  // Rolled up: the rolled-up height follows the new skin, and rolling down still returns to
  // the height the panel had before it rolled up.
  const int32_t full_height = real_height_;
  // Setting -1 lets RollUp(true) past its guard, and children_hidden_ keeps the hidden list.
  // RollUp stores the current, rolled-up height, so the full height is written back afterwards.
  real_height_ = -1;
  RollUp(true);
  real_height_ = full_height;
}

void TskSkinPanel::RequestBounds(const Rect& requested) {
  TskSkinCustomControl::RequestBounds(requested);
  // Only the default look repaints here on a size change.
  if (!Skinned()) host_.Repaint();
}

// --- Paint ----------------------------------------------------------------------------------

const Bitmap* TskSkinPanel::BackgroundPicture() {
  return HasBackgroundPicture() ? background_.Get(SkinData(), bg_picture_index_) : nullptr;
}

void TskSkinPanel::PaintOn(Bitmap& surface, const ControlCanvas& canvas) {
  // Reading the section on each paint keeps the drawing in step with the current skin.
  ReadSection();
  if (HasBackgroundPicture()) {
    const int32_t width = ControlWidth();
    const int32_t height = ControlHeight();
    // A panel with no area draws nothing, and the surface is not resized.
    if (width < 1 || height < 1) return;
    surface.Resize(width, height);
    // A picture that cannot be shown leaves the panel as it was, as drawing nothing would.
    if (const Bitmap* picture = BackgroundPicture()) TileOver(surface, *picture, picture->rect());
    return;
  }
  PaintCycle(surface, canvas);
}

// The glyph is one cell of the strip, and the content width is text plus glyph plus spacing. For
// example, with a 60-pixel text, a 32-pixel strip of 2 and spacing 2, content is 78. Right
// alignment in {20,1,190,22} puts x at 112, and centring with lead 2 puts it at 20+2+85-39 = 68.
void TskSkinPanel::DrawCaptionContent(Bitmap& bitmap, const Rect& r, int32_t lead,
                                      Alignment alignment, const CaptionFont& font,
                                      const ControlCanvas& canvas) const {
  const std::string text = host_.Text();
  const TextExtent extent = canvas.Extent(font.font, text);
  const int32_t glyph_width = glyph_.is_empty() ? 0 : glyph_.width() / num_glyphs_;
  const int32_t content = extent.width + (glyph_.is_empty() ? 0 : glyph_width + spacing_);
  int32_t x = r.left + lead;
  if (alignment == Alignment::taRightJustify) {
    x = r.right - content;
  } else if (alignment == Alignment::taCenter) {
    x = r.left + lead + r.width() / 2 - content / 2;
  }
  const int32_t middle = r.top + r.height() / 2;
  if (!glyph_.is_empty()) {
    // A disabled panel with a two-cell strip shows the second cell.
    const int32_t number = !host_.Enabled() && num_glyphs_ == 2 ? 2 : 1;
    DrawStripGlyph(bitmap, x, middle - glyph_.height() / 2, number, num_glyphs_, glyph_);
    x += glyph_width + spacing_;
  }
  // The text is centred vertically on the bar's middle line.
  const TextRun run{text, font.font, font.color, {x, middle - extent.height / 2}, r};
  canvas.DrawTexts(bitmap, {&run, 1});
}

void TskSkinPanel::DrawUnskinned(Bitmap& bitmap, const ControlCanvas& canvas) {
  TskSkinCustomControl::DrawUnskinned(bitmap, canvas);
  const Color face = canvas.Resolve(clBtnFace);
  const Color shadow = canvas.Resolve(clBtnShadow);
  const Color highlight = canvas.Resolve(clBtnHighlight);
  const Color text = canvas.Resolve(clBtnText);
  Rect border = bitmap.rect();
  switch (border_style_) {
    case TskSkinBorderStyle::bvFrame:
      Frame3D(bitmap, border, shadow, shadow);
      break;
    case TskSkinBorderStyle::bvRaised:
      Frame3D(bitmap, border, highlight, shadow);
      break;
    case TskSkinBorderStyle::bvLowered:
      Frame3D(bitmap, border, shadow, highlight);
      break;
    case TskSkinBorderStyle::bvNone:
      break;
  }
  if (!caption_mode_) return;

  Rect r;
  // Both branches draw the caption bar as two stacked frames; only bvFrame starts it at the
  // bitmap's edge.
  if (border_style_ == TskSkinBorderStyle::bvFrame) {
    r = {0, 0, bitmap.width(), default_caption_height_};
    Frame3D(bitmap, r, shadow, shadow);
    Frame3D(bitmap, r, highlight, face);
  } else {
    r = {1, 1, bitmap.width() - 1, default_caption_height_};
    Frame3D(bitmap, r, shadow, highlight);
    Frame3D(bitmap, r, highlight, shadow);
  }
  const int32_t middle = r.top + r.height() / 2;
  if (checked_mode_) {
    // A 14×14 box 5 pixels in from the left, centred on the bar; the caption starts 20 pixels
    // further right.
    Rect box{5, middle - 7, 19, middle + 7};
    Frame3D(bitmap, box, shadow, shadow);
    if (checked_) DrawCheckMark(bitmap, {box.left + 2, box.top + 1}, text);
    r.left += 20;
  }
  // Ten pixels at the right are kept for the roll-up arrow, which is drawn just past r.right.
  if (roll_up_mode_) r.right -= 10;
  const ControlFont& fallback = DefaultFont();
  // Disabled caption text uses the button-shadow colour.
  CaptionFont font{fallback.font, canvas.Resolve(host_.Enabled() ? fallback.color : clBtnShadow)};
  font.font.charset = SkinCharset(fallback.font.charset);
  DrawCaptionContent(bitmap, r, 2, default_alignment_, font, canvas);
  if (roll_up_mode_) {
    DrawArrow(bitmap, {r.right, r.top, r.right + 10, r.bottom}, roll_up_state_, text);
  }
}

void TskSkinPanel::DrawSkinned(Bitmap& bitmap, const ControlCanvas& canvas) {
  const ControlSkin& g = Geometry();
  // A borderless framed look without a caption shows only the section's centre pattern. C is moved
  // by the section's origin into picture coordinates.
  if (border_style_ == TskSkinBorderStyle::bvNone && SizingKind() == plumo::SizingKind::Framed &&
      !caption_mode_) {
    // Where no tile reaches (an empty client rectangle, no picture) the face stays plain.
    bitmap.Fill(canvas.Resolve(clBtnFace));
    if (const Bitmap* picture = SectionPicture()) {
      TileOver(bitmap, *picture, g.anchors.C.offset_by(g.S.left, g.S.top));
    }
    return;
  }
  TskSkinCustomControl::DrawSkinned(bitmap, canvas);
  const std::string text = host_.Text();
  // With no text or no caption rectangle, only the face is drawn.
  if (text.empty() || caption_rect_.is_empty()) return;

  Rect r = MapSkinRect(caption_rect_);
  // Twelve pixels are kept for the arrow, which is drawn 10 pixels wide.
  if (roll_up_mode_) r.right -= 12;
  if (checked_mode_) {
    const Rect image_rect = checked_ ? check_image_rect_ : uncheck_image_rect_;
    if (const Bitmap* picture = SectionPicture(); picture != nullptr && !image_rect.is_empty()) {
      Bitmap image(image_rect.width(), image_rect.height());
      CopyRect(image, Point{0, 0}, *picture, image_rect);
      DrawStripGlyph(bitmap, r.left, r.top + r.height() / 2 - image.height() / 2, 1, 1, image);
    }
    // The caption moves past the image width plus 2 even when the picture or the image is missing.
    r.left += image_rect.width() + 2;
  }
  CaptionFont font{{font_name_, font_height_, font_style_, 0}, canvas.Resolve(font_color_)};
  // The section's font unless UseSkinFont says otherwise. The charset always comes from the
  // default font.
  if (!UseSkinFont()) font.font = DefaultFont().font;
  font.font.charset = SkinCharset(DefaultFont().font.charset);
  DrawCaptionContent(bitmap, r, 0, alignment_, font, canvas);
  if (roll_up_mode_) {
    // The arrow takes the caption's colour.
    DrawArrow(bitmap, {r.right, r.top, r.right + 10, r.bottom}, roll_up_state_, font.color);
  }
}

}  // namespace plumo
