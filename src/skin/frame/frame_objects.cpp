/*
 * Builds the frame's skin objects from the skin's sections, then draws them and drives them from
 * mouse and timer calls. `CreateFrameObjects` picks one object class per section type and looks up
 * each object's own picture by index. Each object keeps rectangles into its own picture or the
 * frame's picture, an `ObjectRect` giving its place in the window, and the flags `Active`,
 * `MouseIn`, `Pressed` and `MorphFactor`. Mouse calls set those flags and ask the frame to redraw
 * or to start its morph or animation timer. `Draw` then picks which look to copy to the canvas, or
 * blends the normal and active looks by `MorphFactor`. Buttons add pressed, disabled, restore and
 * menu looks, captions queue their text on the canvas, and animations step through a strip of
 * frames on ticks.
 */
#include "skin/frame/frame_objects.h"

#include <algorithm>

#include "skin/data/skin_data.h"
#include "skin/frame/default_buttons.h"
#include "skin/frame/frame_text.h"
#include "skin/paint/compose.h"
#include "skin/paint/effect_bmp.h"
#include "skin/paint/effect_tables.h"
#include "skin/paint/geometry.h"
#include "skin/paint/raster.h"

namespace plumo {

namespace {

// A rectangle of a picture as an effect picture of its own size; pixels outside the picture
// stay black. A rectangle larger than any screen gives an empty one, which draws nothing.
TskEffectBmp Cut(const Bitmap* picture, const Rect& source) {
  // Sizes are taken in 64 bits so `right - left` cannot overflow. A left of -2^31 and a right of
  // 2^31-1 give about 4.29e9, which `FitsPiece` refuses.
  const int64_t width = int64_t{source.right} - source.left;
  const int64_t height = int64_t{source.bottom} - source.top;
  if (width < 1 || height < 1 || !paint::FitsPiece(width, height)) return TskEffectBmp(Bitmap());
  Bitmap pixels(static_cast<int32_t>(width), static_cast<int32_t>(height));
  // A null picture still gives a black piece of the right size.
  if (picture != nullptr) CopyRect(pixels, Point{0, 0}, *picture, source);
  return TskEffectBmp(std::move(pixels));
}

}  // namespace

// --- TskActiveSkinObject ------------------------------------------------------------------------

TskActiveSkinObject::TskActiveSkinObject(ObjectFrame& frame, const TskDataSkinObject* section,
                                         const Bitmap* own_picture)
    : Frame(frame), OwnPicture(own_picture) {
  // Without a section the object keeps its defaults; the default standard buttons are built this
  // way.
  if (section == nullptr) return;
  IDName = section->SectionName;
  Hint = section->Hint;
  // Places are sums of these with the frame's size: what lies beyond any screen is absent.
  SkinRect = paint::InReach(section->SkinRect);
  ActiveSkinRect = paint::InReach(section->ActiveSkinRect);
  InactiveSkinRect = paint::InReach(section->InactiveSkinRect);
  ObjectRect = SkinRect;
  Kind = section->MorphKind;
  InOwnPicture = section->SkinRectInAPicture;
  // Without a picture of its own an object has no other look to show or morph to.
  if (OwnPicture == nullptr) ActiveSkinRect = {};
  // Morphing also needs an active look to morph to.
  Morphing = section->Morphing && !ActiveSkinRect.is_empty();
}

// A step is needed while the factor is short of its target: 1 when active, 0 when not. Active at
// 0.5 needs one; inactive at 0 does not.
bool TskActiveSkinObject::NeedsMorphStep() const {
  return Morphing && ((Active && MorphFactor < 1) || (!Active && MorphFactor > 0));
}

bool TskActiveSkinObject::MorphingTowardState() const {
  // The qualified call binds to this class's own test, not to a subclass's override.
  return TskActiveSkinObject::NeedsMorphStep();
}

void TskActiveSkinObject::MorphStep() {
  MorphFactor = MorphFactorStep(MorphFactor, Active);
}

const Bitmap* TskActiveSkinObject::NormalPicture() const {
  return InOwnPicture ? OwnPicture : Frame.FramePicture();
}

// The piece lands at `ObjectRect`'s corner relative to the canvas. An `ObjectRect.left` of 40 on a
// canvas whose origin x is 30 draws at x 10.
void TskActiveSkinObject::DrawImage(FrameCanvas& canvas, const Bitmap* picture,
                                    const Rect& source) const {
  if (picture == nullptr || source.is_empty()) return;
  CopyRect(canvas.bitmap,
           Point{ObjectRect.left - canvas.origin.x, ObjectRect.top - canvas.origin.y}, *picture,
           source);
}

void TskActiveSkinObject::DrawMorph(FrameCanvas& canvas, const Bitmap* normal_picture,
                                    const Rect& normal, const Rect& active) const {
  // `a` starts as the normal look, and `ApplyMorph` mixes `b` into it by `MorphFactor` before `a`
  // is drawn.
  TskEffectBmp a = Cut(normal_picture, normal);
  const TskEffectBmp b = Cut(OwnPicture, active);
  ApplyMorph(Kind, a, b, MorphFactor);
  a.DrawTo(canvas.bitmap, ObjectRect.left - canvas.origin.x, ObjectRect.top - canvas.origin.y);
}

void TskActiveSkinObject::BaseDraw(FrameCanvas& canvas, bool full_frame) {
  // An enabled object in an inactive form shows its inactive look when it has one, ahead of every
  // other look.
  if (Enabled && !Frame.FormActive() && !InactiveSkinRect.is_empty()) {
    DrawImage(canvas, OwnPicture, InactiveSkinRect);
    return;
  }
  if (MorphingTowardState()) {
    DrawMorph(canvas, NormalPicture(), SkinRect, ActiveSkinRect);
  } else if (!Active || !HasActiveImage()) {
    // On a partial redraw, a normal look that is already part of the frame's image is not drawn
    // again. A full-frame draw always draws it.
    if (!full_frame && NormalImageInFrame()) return;
    DrawImage(canvas, NormalPicture(), SkinRect);
  } else {
    DrawImage(canvas, OwnPicture, ActiveSkinRect);
  }
}

void TskActiveSkinObject::Draw(FrameCanvas& canvas, bool full_frame) {
  BaseDraw(canvas, full_frame);
}

void TskActiveSkinObject::MouseDown(FrameMouseButton button, int32_t x, int32_t y) {
  if (Frame.Settings().OnMouseDownEvent)
    Frame.Settings().OnMouseDownEvent(IDName, x, y, ObjectRect, button);
}

void TskActiveSkinObject::MouseUp(FrameMouseButton button, int32_t x, int32_t y) {
  // The release is reported only while the mouse is still over the object, so letting go elsewhere
  // raises nothing.
  if (Frame.Settings().OnMouseUpEvent && MouseIn)
    Frame.Settings().OnMouseUpEvent(IDName, x, y, ObjectRect, button);
}

void TskActiveSkinObject::MouseMove(int32_t x, int32_t y) {
  if (Frame.Settings().OnMouseMoveEvent)
    Frame.Settings().OnMouseMoveEvent(IDName, x, y, ObjectRect);
}

void TskActiveSkinObject::MouseEnter() {
  MouseIn = true;
  Active = true;
  // The object is redrawn or morphed only when it has an active look; the event is raised either
  // way.
  if (HasActiveImage()) RedrawOrMorph();
  RaiseMouseEnter();
}

void TskActiveSkinObject::MouseLeave() {
  MouseIn = false;
  Active = false;
  if (HasActiveImage()) RedrawOrMorph();
  RaiseMouseLeave();
}

void TskActiveSkinObject::RaiseMouseEnter() const {
  if (Frame.Settings().OnMouseEnterEvent) Frame.Settings().OnMouseEnterEvent(IDName);
}

void TskActiveSkinObject::RaiseMouseLeave() const {
  if (Frame.Settings().OnMouseLeaveEvent) Frame.Settings().OnMouseLeaveEvent(IDName);
}

void TskActiveSkinObject::RedrawOrMorph() {
  // A morphing object changes over the morph timer's ticks, and any other object is redrawn at
  // once.
  if (Morphing) {
    Frame.StartMorphTimer();
  } else {
    Frame.RedrawObject(*this);
  }
}

// --- TskUserObject ------------------------------------------------------------------------------

void TskUserObject::Draw(FrameCanvas& canvas, bool) {
  // Drawing is left wholly to the paint handler; without one the object draws nothing.
  if (Frame.Settings().OnPaintEvent) Frame.Settings().OnPaintEvent(IDName, canvas, ObjectRect);
}

// --- TskSkinButtonObject ------------------------------------------------------------------------

TskSkinButtonObject::TskSkinButtonObject(ObjectFrame& frame, const TskDataSkinButton* section,
                                         const Bitmap* own_picture)
    : TskActiveSkinObject(frame, section, own_picture) {
  if (section == nullptr) return;
  DownRect = paint::InReach(section->DownRect);
  DisabledRect = paint::InReach(section->DisableSkinRsect);
}

bool TskSkinButtonObject::NeedsMorphStep() const {
  // A pressed button with its menu shown takes no morph steps, so its look holds while the menu is
  // open.
  if (MenuShown && Pressed) return false;
  return TskActiveSkinObject::NeedsMorphStep();
}

void TskSkinButtonObject::DrawButtonLook(FrameCanvas& canvas, bool full_frame) {
  // The disabled look comes first. The down look shows only while the mouse is still over the
  // button; otherwise the base looks apply.
  if (!Enabled && !DisabledRect.is_empty()) {
    DrawImage(canvas, OwnPicture, DisabledRect);
  } else if (Pressed && MouseIn && !DownRect.is_empty()) {
    DrawImage(canvas, OwnPicture, DownRect);
  } else {
    BaseDraw(canvas, full_frame);
  }
}

void TskSkinButtonObject::Draw(FrameCanvas& canvas, bool full_frame) {
  DrawButtonLook(canvas, full_frame);
}

void TskSkinButtonObject::SetPressed(bool pressed) {
  Pressed = pressed;
  if (pressed) {
    // Pressing a hovered morphing button jumps the factor to 1, so the active look shows at once
    // instead of mid-blend.
    if (Morphing && Active) MorphFactor = 1;
    Frame.RedrawObject(*this);
  } else {
    Frame.RedrawObject(*this);
    // On release the morph timer restarts, so the look eases back instead of jumping.
    if (Morphing) Frame.StartMorphTimer();
  }
}

void TskSkinButtonObject::MouseEnter() {
  MouseIn = true;
  Active = true;
  // Coming back over a pressed button shows its down look at once.
  if (Pressed && !DownRect.is_empty()) {
    if (Morphing) MorphFactor = 1;
    Frame.RedrawObject(*this);
  } else if (HasActiveImage()) {
    RedrawOrMorph();
  }
  RaiseMouseEnter();
}

void TskSkinButtonObject::MouseLeave() {
  MouseIn = false;
  Active = false;
  // A button whose menu is open stays pressed in its place.
  if (!(HasMenu() && Pressed)) {
    Frame.RedrawObject(*this);
    if (HasActiveImage()) RedrawOrMorph();
  }
  RaiseMouseLeave();
}

void TskSkinButtonObject::MouseDown(FrameMouseButton button, int32_t x, int32_t y) {
  if (!Enabled) return;
  // Only a left press of an unpressed button presses it. A second press while pressed changes
  // nothing, but it still raises the event.
  if (button == FrameMouseButton::mbLeft && !Pressed) {
    SetPressed(true);
    if (MenuItems && !MenuItems->empty()) Frame.ShowButtonMenu(*this, *MenuItems, PopupUp);
  }
  TskActiveSkinObject::MouseDown(button, x, y);
}

void TskSkinButtonObject::MouseUp(FrameMouseButton button, int32_t x, int32_t y) {
  if (!Enabled) return;
  // A button with a menu is not released by the button coming up.
  if (button == FrameMouseButton::mbLeft && !HasMenu() && Pressed) SetPressed(false);
  TskActiveSkinObject::MouseUp(button, x, y);
}

// --- TskSkinStdButtonObject ---------------------------------------------------------------------

TskSkinStdButtonObject::TskSkinStdButtonObject(ObjectFrame& frame,
                                               const TskDataSkinStdButton* section,
                                               const Bitmap* own_picture)
    : TskSkinButtonObject(frame, section, own_picture) {
  if (section == nullptr) return;
  Command = section->Command;
  RestoreRect = paint::InReach(section->RestoreRect);
  RestoreActiveRect = paint::InReach(section->RestoreActiveRect);
  RestoreDownRect = paint::InReach(section->RestoreDownRect);
  RestoreInactiveRect = paint::InReach(section->RestoreInactiveRect);
}

TskSkinStdButtonObject::TskSkinStdButtonObject(ObjectFrame& frame, SkinCommand command)
    : TskSkinButtonObject(frame, nullptr, nullptr) {
  Command = command;
  HasSection = false;
  InOwnPicture = true;
  // These 1×1 rectangles are placeholders. Because `HasSection` is false, `Draw` takes the path
  // through `DrawDefault` and never uses them.
  SkinRect = ActiveSkinRect = InactiveSkinRect = DownRect = DisabledRect = {0, 0, 1, 1};
  ObjectRect = SkinRect;
}

bool TskSkinStdButtonObject::ShowsFormIcon() const {
  // The system-menu button drawn from its own picture shows the form's small icon in place of its
  // skin look.
  return Command == SkinCommand::cmsysmenu && Frame.Settings().ShowIcon && InOwnPicture;
}

bool TskSkinStdButtonObject::NeedsMorphStep() const {
  if (ShowsFormIcon()) return false;
  return TskSkinButtonObject::NeedsMorphStep();
}

void TskSkinStdButtonObject::Draw(FrameCanvas& canvas, bool full_frame) {
  if (!HasSection) {
    DrawDefault(canvas);
    return;
  }
  // Skinned looks are chosen only when the button is enabled and the form is active, or when there
  // is no inactive look. Anything else goes to `DrawButtonLook`.
  if (Enabled && (Frame.FormActive() || InactiveSkinRect.is_empty())) {
    if (ShowsFormIcon()) {
      const Point at{ObjectRect.left - canvas.origin.x, ObjectRect.top - canvas.origin.y};
      // The icon comes back on the key colour, and pixels of that colour are skipped when it is
      // drawn.
      const Color key = Color::from_rgb(255, 0, 255);
      DrawTransparent(canvas.bitmap, at, Frame.Host().SmallIcon(key), key);
      // The icon never morphs, so its factor is kept at 0.
      MorphFactor = 0;
      return;
    }
    // While the command's state is in force and the skin has a restore look, the restore set
    // replaces the normal set. It is chosen in the same order: inactive, down, morph, active, then
    // normal.
    if (Frame.CommandStateInForce(Command) && !RestoreRect.is_empty()) {
      if (!Frame.FormActive() && !RestoreInactiveRect.is_empty()) {
        DrawImage(canvas, OwnPicture, RestoreInactiveRect);
      } else if (Pressed && MouseIn && !RestoreDownRect.is_empty()) {
        DrawImage(canvas, OwnPicture, RestoreDownRect);
      } else if (MorphingTowardState()) {
        DrawMorph(canvas, OwnPicture, RestoreRect, RestoreActiveRect);
      } else if (Active && !RestoreActiveRect.is_empty()) {
        DrawImage(canvas, OwnPicture, RestoreActiveRect);
      } else {
        DrawImage(canvas, OwnPicture, RestoreRect);
      }
      return;
    }
  }
  DrawButtonLook(canvas, full_frame);
}

// The buttons of a frame without a skin: a flat face that lights up under the mouse, with a
// small glyph for the command.
void TskSkinStdButtonObject::DrawDefault(FrameCanvas& canvas) const {
  const FrameColors colors = Frame.Host().Colors();
  Bitmap face(ObjectRect.width(), ObjectRect.height());
  // The pressed face shows only while the mouse is still over the button.
  const bool pressed = Pressed && MouseIn;
  const Color outline{0x800000};
  if (pressed) {
    face.Fill(Color{11899781});
    DrawOutline(face, face.rect(), outline);
  } else if (MouseIn) {
    face.Fill(Color{13811126});
    DrawOutline(face, face.rect(), outline);
  } else {
    face.Fill(colors.face);
  }
  if (ShowsFormIcon()) {
    const Color key = Color::from_rgb(255, 0, 255);
    const Bitmap icon = Frame.Host().SmallIcon(key);
    DrawTransparent(face,
                    Point{(face.width() - icon.width()) / 2, (face.height() - icon.height()) / 2},
                    icon, key);
  } else {
    const Color glyph = Enabled ? colors.text : colors.shadow;
    // The glyph sits near the centre and moves one pixel right and down while pressed. A face 20
    // pixels wide puts x at 5, or at 6 when pressed.
    const int32_t x = face.width() / 2 - (pressed ? 4 : 5);
    const int32_t y = face.height() / 2 - (pressed ? 3 : 4);
    DrawDefaultGlyph(face, Command, Frame.CommandStateInForce(Command), x, y, glyph);
  }
  CopyRect(canvas.bitmap,
           Point{ObjectRect.left - canvas.origin.x, ObjectRect.top - canvas.origin.y}, face,
           face.rect());
}

void TskSkinStdButtonObject::DoubleClick() {
  if (Command == SkinCommand::cmsysmenu) Frame.RunCommand(SkinCommand::cmclose);
}

void TskSkinStdButtonObject::MouseDown(FrameMouseButton button, int32_t, int32_t) {
  // Only an enabled button's first left press is handled. Unlike the base class, this raises no
  // mouse-down event.
  if (!Enabled || button != FrameMouseButton::mbLeft || Pressed) return;
  SetPressed(true);
  if (Command == SkinCommand::cmsysmenu) {
    // The system menu's items are fetched anew on each press.
    MenuItems = Frame.SystemMenuItems();
    Frame.ShowButtonMenu(*this, *MenuItems, PopupUp);
  }
}

void TskSkinStdButtonObject::MouseUp(FrameMouseButton button, int32_t, int32_t) {
  if (!Enabled) return;
  // The system-menu button acted on the press; its menu releases it when it closes.
  if (Command == SkinCommand::cmsysmenu && MenuShown) return;
  // The command runs only on a left release while the mouse is still over the button.
  const bool run = Active && button == FrameMouseButton::mbLeft;
  if (Command == SkinCommand::cmclose) {
    // The close button is released before its command runs.
    if (Pressed) SetPressed(false);
    if (run) Frame.RunCommand(Command);
    return;
  }
  // Other commands run first, and the button is released after.
  if (run && Command != SkinCommand::cmsysmenu) Frame.RunCommand(Command);
  if (Pressed) SetPressed(false);
}

// --- TskSkinCaptionObject -----------------------------------------------------------------------

TskSkinCaptionObject::TskSkinCaptionObject(ObjectFrame& frame, const TskDataSkinCaption* section,
                                           const Bitmap* own_picture)
    : TskActiveSkinObject(frame, section, own_picture) {
  if (section == nullptr) return;
  FontName = section->FontName;
  FontStyle = section->FontStyle;
  FontHeight = section->FontHeight;
  FontColor = section->FontColor;
  ActiveFontColor = section->ActiveFontColor;
  TextAlignment = section->Alignment;
  Shadow = section->Shadow;
  ShadowColor = section->ShadowColor;
  ActiveShadowColor = section->ActiveShadowColor;
  SkinTextRect = paint::InReach(section->TextRect);
  FrameRect = paint::InReach(section->FrameRect);
  ActiveFrameRect = paint::InReach(section->ActiveFrameRect);
  FrameTextRect = paint::InReach(section->FrameTextRect);
  FrameLeftOffset = paint::InReach(section->FrameLeftOffset);
  FrameRightOffset = paint::InReach(section->FrameRightOffset);
}

Rect TskSkinCaptionObject::TextRect() const {
  // The text area widens with the object. A text right of 100, an object width of 300 and a skin
  // width of 200 give a right of 200.
  Rect text = SkinTextRect;
  if (!text.is_empty()) text.right += ObjectRect.width() - SkinRect.width();
  // With a frame piece, `FrameTextRect` adds its own offset to each of the four sides.
  if (!FrameRect.is_empty()) {
    text.left += FrameTextRect.left;
    text.top += FrameTextRect.top;
    text.right += FrameTextRect.right;
    text.bottom += FrameTextRect.bottom;
  }
  return text;
}

SkinFont TskSkinCaptionObject::Font() const {
  return {FontName, FontHeight, FontStyle, Frame.CaptionCharset()};
}

void TskSkinCaptionObject::MouseDown(FrameMouseButton button, int32_t x, int32_t y) {
  TskActiveSkinObject::MouseDown(button, x, y);
}

void TskSkinCaptionObject::MouseUp(FrameMouseButton button, int32_t x, int32_t y) {
  TskActiveSkinObject::MouseUp(button, x, y);
}

void TskSkinCaptionObject::MouseEnter() {
  // Entering or leaving a caption leaves `Active` unchanged; only the events are raised.
  MouseIn = true;
  RaiseMouseEnter();
}

void TskSkinCaptionObject::MouseLeave() {
  MouseIn = false;
  RaiseMouseLeave();
}

void TskSkinCaptionObject::DrawText(FrameCanvas& canvas, const Rect& text_rect, bool on_image) {
  const std::string caption = Frame.Host().Caption();
  // An empty caption or an empty text area draws neither text nor the frame piece behind it.
  if (caption.empty() || text_rect.is_empty()) return;
  const SkinFont font = Font();
  const TextMeasure& measure = Frame.Host().Text();
  // The text area is relative to the object, so it is moved to window coordinates.
  const Rect place = text_rect.offset_by(ObjectRect.left, ObjectRect.top);
  const CaptionLayout layout = LayOutCaption(measure, font, caption, place, TextAlignment);

  if (!FrameRect.is_empty()) {
    const Rect& look = (Active && !ActiveFrameRect.is_empty()) ? ActiveFrameRect : FrameRect;
    if (OwnPicture != nullptr) {
      Bitmap bar;
      // The bar is as wide as the text plus both offsets, built from the chosen look's ends.
      ComposeHorizontalBar(FrameLeftOffset, FrameRightOffset, bar, *OwnPicture, look,
                           layout.extent.width + FrameLeftOffset + FrameRightOffset);
      // The bar starts `FrameLeftOffset` pixels left of the text and sits at the text area's top.
      const Point at{layout.at.x - FrameLeftOffset - canvas.origin.x,
                     ObjectRect.top + SkinTextRect.top - canvas.origin.y};
      CopyRect(canvas.bitmap, at, bar, bar.rect());
    }
  }
  // The inactive effect greys the whole frame piece, the caption's text with it.
  const auto shown = [this, on_image](Color color) {
    return (!on_image && Frame.InactiveEffectOnFrame()) ? Frame.InactiveTextColor(color) : color;
  };
  const Rect clip = place;
  // The shadow is queued first, one pixel right and down, so the text is drawn over it. Both are
  // clipped to the text area.
  if (Shadow) {
    canvas.texts.push_back({layout.text,
                            font,
                            shown(Active ? ActiveShadowColor : ShadowColor),
                            {layout.at.x + 1, layout.at.y + 1},
                            clip});
  }
  canvas.texts.push_back(
      {layout.text, font, shown(Active ? ActiveFontColor : FontColor), layout.at, clip});
}

void TskSkinCaptionObject::Draw(FrameCanvas& canvas, bool) {
  const Rect text_rect = TextRect();
  // With no active look, or when inactive and not morphing, only text is drawn, over whatever lies
  // beneath.
  if (!HasActiveImage() || (!Active && !Morphing)) {
    DrawText(canvas, text_rect, false);
    return;
  }
  TskEffectBmp image = Active ? Cut(OwnPicture, ActiveSkinRect) : Cut(NormalPicture(), SkinRect);
  // While morphing, the blend of the normal and active looks replaces the image picked above.
  if (MorphingTowardState()) {
    image = Cut(NormalPicture(), SkinRect);
    ApplyMorph(Kind, image, Cut(OwnPicture, ActiveSkinRect), MorphFactor);
  }
  // The inactive look greys the image itself, so the text is drawn with `on_image` set and is not
  // greyed again.
  if (!Frame.FormActive() && Frame.InactiveEffectOnFrame()) Frame.ApplyInactiveLook(image);
  image.DrawTo(canvas.bitmap, ObjectRect.left - canvas.origin.x, ObjectRect.top - canvas.origin.y);
  DrawText(canvas, text_rect, true);
}

// --- TskSkinAnimateObject -----------------------------------------------------------------------

TskSkinAnimateObject::TskSkinAnimateObject(ObjectFrame& frame, const TskDataSkinAnimate* section,
                                           const Bitmap* own_picture)
    : TskActiveSkinObject(frame, section, own_picture) {
  if (section == nullptr) return;
  // The frame period is at least 25 and there is at least one frame. Animations never morph.
  FramePeriod = std::max(section->TimerInterval, 25);
  CountFrames = std::max(section->CountFrames, 1);
  Cycle = section->Cycle;
  ButtonStyle = section->ButtonStyle;
  Command = section->Command;
  Morphing = false;
}

void TskSkinAnimateObject::Draw(FrameCanvas& canvas, bool) {
  // Frame n of the strip: the frames lie side by side, each as large as the normal look.
  const int64_t w = SkinRect.width();
  const int64_t h = SkinRect.height();
  // Frame 3 of pieces 16 wide, starting at a left of 100, begins at 132. Sizes are taken in 64
  // bits against overflow.
  const int64_t left = ActiveSkinRect.left + w * (FrameNumber - 1);
  DrawImage(canvas, OwnPicture,
            paint::Box{left, ActiveSkinRect.top, left + w, ActiveSkinRect.top + h}.rect());
}

void TskSkinAnimateObject::MouseEnter() {
  MouseIn = true;
  // Only button-style animations react to the mouse. Entering plays forward and leaving plays
  // backward, and both set `Active` so `Tick` runs.
  if (ButtonStyle) {
    Active = true;
    Forward = true;
    Frame.StartAnimationTimer();
  }
  RaiseMouseEnter();
}

void TskSkinAnimateObject::MouseLeave() {
  MouseIn = false;
  if (ButtonStyle) {
    Active = true;
    Forward = false;
    Frame.StartAnimationTimer();
  }
  RaiseMouseLeave();
}

// Returns true only when the frame number changed. With a period of 50 and ticks of 20, `Elapsed`
// goes 0, 20, 40; at 40 the remaining 10 fits in one tick, so the frame advances and `Elapsed`
// becomes 10.
bool TskSkinAnimateObject::Tick() {
  if (!Active) return false;
  if (FramePeriod - Elapsed > kAnimationInterval) {
    Elapsed += kAnimationInterval;
    return false;
  }
  // What the tick has beyond the period counts toward the next frame, so a period the ticks
  // do not divide is still kept on average.
  Elapsed = kAnimationInterval - (FramePeriod - Elapsed);
  if (Forward) {
    // Forward play wraps from the last frame to 1. Without `Cycle` it stops on reaching the last
    // frame.
    FrameNumber = FrameNumber >= CountFrames ? 1 : FrameNumber + 1;
    if (!Cycle && FrameNumber == CountFrames) Active = false;
  } else {
    // Backward play wraps from 1 to the last frame and always stops on frame 1.
    FrameNumber = FrameNumber <= 1 ? CountFrames : FrameNumber - 1;
    if (FrameNumber == 1) Active = false;
  }
  return true;
}

void TskSkinAnimateObject::DoubleClick() {
  if (ButtonStyle && Command == SkinCommand::cmsysmenu) Frame.RunCommand(SkinCommand::cmclose);
}

void TskSkinAnimateObject::MouseUp(FrameMouseButton button, int32_t x, int32_t y) {
  TskActiveSkinObject::MouseUp(button, x, y);
  // The base event is raised first in every case. The command acts only for a button-style,
  // enabled object on a left release while the mouse is still over it.
  if (!ButtonStyle || !Enabled || button != FrameMouseButton::mbLeft || !MouseIn) return;
  switch (Command) {
    case SkinCommand::cmsysmenu:
      Frame.ShowButtonMenu(*this, Frame.SystemMenuItems(), PopupUp);
      break;
    case SkinCommand::cmdefault:
      if (MenuItems && !MenuItems->empty()) Frame.ShowButtonMenu(*this, *MenuItems, PopupUp);
      break;
    default:
      Frame.RunCommand(Command);
      break;
  }
}

// --- Creation -----------------------------------------------------------------------------------

ObjectList CreateFrameObjects(ObjectFrame& frame,
                              const std::vector<std::unique_ptr<TskDataSkinObject>>& sections,
                              const std::vector<const Bitmap*>& pictures) {
  ObjectList objects;
  for (const auto& section : sections) {
    const TskDataSkinObject* data = section.get();
    // Menu sections give no frame object.
    if (dynamic_cast<const TskDataSkinMenuItem*>(data) ||
        dynamic_cast<const TskDataSkinMainMenuItem*>(data) ||
        dynamic_cast<const TskDataSkinMainMenuBarButton*>(data)) {
      continue;
    }
    const int32_t index = data->ActivePictureIndex;
    // An index out of range leaves the object without a picture of its own.
    const Bitmap* own = (index >= 0 && static_cast<size_t>(index) < pictures.size())
                            ? pictures[static_cast<size_t>(index)]
                            : nullptr;
    // A standard-button section is also a button section, since its constructor passes it on as
    // one. It must therefore be tested first, or it would become a plain button. Sections of any
    // type not listed are skipped.
    if (const auto* std_button = dynamic_cast<const TskDataSkinStdButton*>(data)) {
      objects.push_back(std::make_unique<TskSkinStdButtonObject>(frame, std_button, own));
    } else if (const auto* button = dynamic_cast<const TskDataSkinButton*>(data)) {
      objects.push_back(std::make_unique<TskSkinButtonObject>(frame, button, own));
    } else if (const auto* caption = dynamic_cast<const TskDataSkinCaption*>(data)) {
      objects.push_back(std::make_unique<TskSkinCaptionObject>(frame, caption, own));
    } else if (const auto* animate = dynamic_cast<const TskDataSkinAnimate*>(data)) {
      objects.push_back(std::make_unique<TskSkinAnimateObject>(frame, animate, own));
    } else if (dynamic_cast<const TskDataUserObject*>(data)) {
      objects.push_back(std::make_unique<TskUserObject>(frame, data, own));
    }
  }
  return objects;
}

std::optional<SkinCommand> CommandOf(const TskActiveSkinObject& object) {
  // Only standard buttons and animations carry a command; every other object gives none.
  if (const auto* button = dynamic_cast<const TskSkinStdButtonObject*>(&object))
    return button->Command;
  if (const auto* animate = dynamic_cast<const TskSkinAnimateObject*>(&object))
    return animate->Command;
  return std::nullopt;
}

bool IsCaption(const TskActiveSkinObject& object) {
  return dynamic_cast<const TskSkinCaptionObject*>(&object) != nullptr;
}

}  // namespace plumo
