#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/point.h"
#include "base/rect.h"
#include "base/text.h"
#include "skin/data/frame_sections.h"
#include "skin/data/values.h"
#include "skin/frame/frame_host.h"
#include "skin/frame/frame_settings.h"
#include "skin/frame/menu_items.h"

namespace plumo {

class TskActiveSkinObject;
class TskEffectBmp;

// What a frame object asks of the frame it sits on: the form's activity, the frame's pictures
// and looks, timers, redrawing, window commands and menus. The frame answers; an object never
// reaches the window or the frame's other parts itself.
class ObjectFrame {
 public:
  virtual ~ObjectFrame() = default;
  // What the program set, the events among it.
  virtual const FrameSettings& Settings() const = 0;
  virtual const FrameHost& Host() const = 0;
  virtual bool FormActive() const = 0;
  // The skin's frame picture, or null without a skin.
  virtual const Bitmap* FramePicture() const = 0;
  // The caption's character set: the replacement strings', else the default caption font's.
  virtual int32_t CaptionCharset() const = 0;
  // While the frame is drawn with the skin's inactive effect, pictures and text colours drawn
  // over it take the effect too.
  virtual bool InactiveEffectOnFrame() const = 0;
  virtual void ApplyInactiveLook(TskEffectBmp& picture) const = 0;
  virtual Color InactiveTextColor(Color color) const = 0;
  // Maximized for maximize, minimized for minimize, rolled up for roll-up.
  virtual bool CommandStateInForce(SkinCommand command) const = 0;
  virtual void RedrawObject(TskActiveSkinObject& object) = 0;
  virtual void StartMorphTimer() = 0;
  virtual void StartAnimationTimer() = 0;
  virtual void RunCommand(SkinCommand command) = 0;
  virtual std::vector<SkinMenuItem> SystemMenuItems() = 0;
  // Opens a button's menu below (or above) its place on the screen.
  virtual void ShowButtonMenu(TskActiveSkinObject& object, std::vector<SkinMenuItem> items,
                              bool upward) = 0;
};

// An active area of a skinned frame: the caption text, a caption button, an animation or an
// area the program draws itself. Objects are made from the skin's [SKINOBJECTS] sections at
// every skin change, placed on the frame at every size and told about the mouse by the frame.
// The eight operations below are the ones every kind of object answers in its own way.
class TskActiveSkinObject {
 public:
  // `own_picture` is the section's `activepictureindex` picture, or null.
  TskActiveSkinObject(ObjectFrame& frame, const TskDataSkinObject* section,
                      const Bitmap* own_picture);
  virtual ~TskActiveSkinObject() = default;
  TskActiveSkinObject(const TskActiveSkinObject&) = delete;
  TskActiveSkinObject& operator=(const TskActiveSkinObject&) = delete;

  // True while the morph factor has not yet reached the current state.
  virtual bool NeedsMorphStep() const;
  virtual void Draw(FrameCanvas& canvas, bool full_frame);
  virtual void DoubleClick() {}
  virtual void MouseDown(FrameMouseButton button, int32_t x, int32_t y);
  virtual void MouseUp(FrameMouseButton button, int32_t x, int32_t y);
  virtual void MouseMove(int32_t x, int32_t y);
  virtual void MouseEnter();
  virtual void MouseLeave();

  // One morph tick: 0.2 toward the current state.
  void MorphStep();
  bool HasActiveImage() const { return !ActiveSkinRect.is_empty(); }
  // The normal look is part of the frame picture, so the frame pieces already show it.
  bool NormalImageInFrame() const { return !InOwnPicture; }

  ObjectFrame& Frame;
  std::string IDName;
  std::string Hint;
  Rect SkinRect;
  Rect ActiveSkinRect;
  Rect InactiveSkinRect;
  Rect ObjectRect;
  double MorphFactor = 0;
  bool MouseIn = false;
  bool Active = false;
  bool Morphing = false;
  MorphKind Kind = MorphKind::mkdefault;
  bool Enabled = true;
  bool Visible = true;
  bool InOwnPicture = false;
  const Bitmap* OwnPicture = nullptr;

 protected:
  // Morphs when the object morphs, else shows the new look at once.
  void RedrawOrMorph();
  // The frame's events of the mouse coming onto the object and going.
  void RaiseMouseEnter() const;
  void RaiseMouseLeave() const;
  // Draws `source` of `picture` at the object's place.
  void DrawImage(FrameCanvas& canvas, const Bitmap* picture, const Rect& source) const;
  // The normal and active looks blended at the morph factor.
  void DrawMorph(FrameCanvas& canvas, const Bitmap* normal_picture, const Rect& normal,
                 const Rect& active) const;
  const Bitmap* NormalPicture() const;
  // The shared look rule: blended while morphing, else the normal or active look, or the
  // inactive look of an enabled object on an inactive form.
  void BaseDraw(FrameCanvas& canvas, bool full_frame);
  bool MorphingTowardState() const;
};

// A program's own area: it draws by raising the frame's paint event.
class TskUserObject : public TskActiveSkinObject {
 public:
  using TskActiveSkinObject::TskActiveSkinObject;
  void Draw(FrameCanvas& canvas, bool full_frame) override;
};

// A button that shows its pressed and disabled looks and may open a menu below itself.
class TskSkinButtonObject : public TskActiveSkinObject {
 public:
  TskSkinButtonObject(ObjectFrame& frame, const TskDataSkinButton* section,
                      const Bitmap* own_picture);

  bool NeedsMorphStep() const override;
  void Draw(FrameCanvas& canvas, bool full_frame) override;
  void MouseDown(FrameMouseButton button, int32_t x, int32_t y) override;
  void MouseUp(FrameMouseButton button, int32_t x, int32_t y) override;
  void MouseEnter() override;
  void MouseLeave() override;

  void SetPressed(bool pressed);
  bool HasMenu() const { return MenuItems.has_value(); }

  bool Pressed = false;
  bool PopupUp = false;
  bool MenuShown = false;
  Rect DownRect;
  Rect DisabledRect;
  std::optional<std::vector<SkinMenuItem>> MenuItems;

 protected:
  void DrawButtonLook(FrameCanvas& canvas, bool full_frame);
};

// A caption button that runs a window command, with the restore looks shown while its command
// is in force (maximized, minimized, rolled up). Without a section it is one of the default
// buttons of the frame drawn without a skin.
class TskSkinStdButtonObject : public TskSkinButtonObject {
 public:
  TskSkinStdButtonObject(ObjectFrame& frame, const TskDataSkinStdButton* section,
                         const Bitmap* own_picture);
  // A default button of the unskinned frame.
  TskSkinStdButtonObject(ObjectFrame& frame, SkinCommand command);

  bool NeedsMorphStep() const override;
  void Draw(FrameCanvas& canvas, bool full_frame) override;
  void DoubleClick() override;
  void MouseDown(FrameMouseButton button, int32_t x, int32_t y) override;
  void MouseUp(FrameMouseButton button, int32_t x, int32_t y) override;

  SkinCommand Command = SkinCommand::cmdefault;
  Rect RestoreRect;
  Rect RestoreActiveRect;
  Rect RestoreDownRect;
  Rect RestoreInactiveRect;
  bool HasSection = true;

 private:
  bool ShowsFormIcon() const;
  void DrawDefault(FrameCanvas& canvas) const;
};

// The caption text, drawn in the skin's font; its activity follows the form's, not the mouse.
class TskSkinCaptionObject : public TskActiveSkinObject {
 public:
  TskSkinCaptionObject(ObjectFrame& frame, const TskDataSkinCaption* section,
                       const Bitmap* own_picture);

  void Draw(FrameCanvas& canvas, bool full_frame) override;
  void MouseDown(FrameMouseButton button, int32_t x, int32_t y) override;
  void MouseUp(FrameMouseButton button, int32_t x, int32_t y) override;
  void MouseEnter() override;
  void MouseLeave() override;

  // Where the caption's text goes for the current ObjectRect, and its font and colour.
  Rect TextRect() const;
  SkinFont Font() const;

  std::string FontName;
  FontStyles FontStyle = 0;
  int32_t FontHeight = 0;
  Color FontColor;
  Color ActiveFontColor;
  Alignment TextAlignment = Alignment::taCenter;
  bool Shadow = false;
  Color ShadowColor;
  Color ActiveShadowColor;
  Rect SkinTextRect;
  Rect FrameRect;
  Rect ActiveFrameRect;
  Rect FrameTextRect;
  int32_t FrameLeftOffset = 0;
  int32_t FrameRightOffset = 0;

 private:
  void DrawText(FrameCanvas& canvas, const Rect& text_rect, bool on_image);
};

// A strip of frames played forward while the mouse is over it and backward after.
class TskSkinAnimateObject : public TskActiveSkinObject {
 public:
  TskSkinAnimateObject(ObjectFrame& frame, const TskDataSkinAnimate* section,
                       const Bitmap* own_picture);

  void Draw(FrameCanvas& canvas, bool full_frame) override;
  void DoubleClick() override;
  void MouseUp(FrameMouseButton button, int32_t x, int32_t y) override;
  void MouseEnter() override;
  void MouseLeave() override;

  // One animation tick of 25 ms; true when the frame shown changed.
  bool Tick();

  int32_t FrameNumber = 1;
  bool Forward = true;
  // Milliseconds the frame shown has been up; the next comes when they reach the period.
  int32_t Elapsed = 0;
  int32_t FramePeriod = 50;
  int32_t CountFrames = 1;
  bool Cycle = false;
  bool ButtonStyle = false;
  SkinCommand Command = SkinCommand::cmdefault;
  bool PopupUp = false;
  std::optional<std::vector<SkinMenuItem>> MenuItems;
};

using ObjectList = std::vector<std::unique_ptr<TskActiveSkinObject>>;

// The objects of a skin's frame sections, in description order. Menu-item and menu-bar sections
// make none: the menus use them.
ObjectList CreateFrameObjects(ObjectFrame& frame,
                              const std::vector<std::unique_ptr<TskDataSkinObject>>& sections,
                              const std::vector<const Bitmap*>& pictures);

// The command of a standard button or animate object; none for other objects.
std::optional<SkinCommand> CommandOf(const TskActiveSkinObject& object);
bool IsCaption(const TskActiveSkinObject& object);

}  // namespace plumo
