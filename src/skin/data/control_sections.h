/*
 * Declares one section class per kind of skinned control. Each holds the values of its section as
 * public fields with their starting values and names itself through ClassName. The classes form a
 * tree: TskDataSkinControl holds the picture indexes and skin rect, TskDataSkinCustomControl adds
 * the corner points and client rect, and each control class adds its own fields on top. Every
 * level inherits its constructors unchanged. The VisitKeys overrides tie each field to its key
 * name, base fields first.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"
#include "skin/data/section_keys.h"
#include "skin/data/values.h"

namespace plumo {

// Control objects: the sections of [SKINCONTROLS], read by the skinned controls. Picture
// indexes refer to the skin data object's picture list; -1 is none.
class TskDataSkinControl : public SkinSectionObject {
 public:
  using SkinSectionObject::SkinSectionObject;

  // Every class in this header returns its own name here. A new subclass that leaves this out
  // would report its parent's name.
  const char* ClassName() const override { return "TskDataSkinControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  int32_t PictureIndex = -1;
  int32_t MaskPictureIndex = -1;
  Rect SkinRect;
};

// A control that stretches its look to any size: the corner points and client rectangle are
// the skin anchors of the look, relative to SkinRect.
class TskDataSkinCustomControl : public TskDataSkinControl {
 public:
  using TskDataSkinControl::TskDataSkinControl;

  // Both overrides here are replaced in every subclass that adds fields. The splitter replaces
  // only ClassName.
  const char* ClassName() const override { return "TskDataSkinCustomControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Point LeftTopPoint;
  Point RightTopPoint;
  Point LeftBottomPoint;
  Point RightBottomPoint;
  // Visited after the four corner points, in the order declared.
  Rect ClientRect;
};

// The skinned panel's section; the main window's panels use the section "panel".
class TskDataSkinPanelControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinPanelControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect CaptionRect;
  plumo::Alignment Alignment = plumo::Alignment::taCenter;
  // The font fields start as Arial, height 14, style 0. The same starting values recur in every
  // class that has a font.
  std::string FontName = "Arial";
  FontStyles FontStyle = 0;
  int32_t FontHeight = 14;
  Color FontColor;
  // Starts at -1 like the inherited picture indexes. VisitKeys binds it to bgpictureindex.
  int32_t BgPictureIndex = -1;
  Rect CheckImageRect;
  Rect UnCheckImageRect;
};

// Shares no base with TskDataSkinPanelControl below TskDataSkinCustomControl. Its caption rect and
// font fields are therefore separate fields bound to the same key names.
class TskDataSkinExPanelControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinExPanelControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect RollHSkinRect;
  Rect RollVSkinRect;
  // All four offsets start at 0.
  int32_t RollLeftOffset = 0;
  int32_t RollRightOffset = 0;
  int32_t RollTopOffset = 0;
  int32_t RollBottomOffset = 0;
  Rect RollVCaptionRect;
  Rect RollHCaptionRect;
  Rect CloseButtonRect;
  Rect CloseButtonActiveRect;
  Rect CloseButtonDownRect;
  Rect HRollButtonRect;
  Rect HRollButtonActiveRect;
  Rect HRollButtonDownRect;
  Rect HRestoreButtonRect;
  Rect HRestoreButtonActiveRect;
  Rect HRestoreButtonDownRect;
  Rect VRollButtonRect;
  Rect VRollButtonActiveRect;
  Rect VRollButtonDownRect;
  Rect VRestoreButtonRect;
  Rect VRestoreButtonActiveRect;
  Rect VRestoreButtonDownRect;
  Rect CaptionRect;
  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
};

// The skinned speed button's section; the tool buttons use "toolbutton" of the second skin.
class TskDataSkinButtonControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinButtonControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  std::string FontName = "Arial";
  FontStyles FontStyle = 0;
  int32_t FontHeight = 14;
  Color FontColor;
  // The speed button keeps fields marked as copied from the section for these three colours, the
  // three face rectangles below, Morphing and MorphKind.
  Color ActiveFontColor;
  Color DownFontColor;
  Color DisabledFontColor;
  Rect ActiveSkinRect;
  Rect DownSkinRect;
  Rect DisabledSkinRect;
  // Off and mkdefault until a morphing or morphkind key is visited.
  bool Morphing = false;
  plumo::MorphKind MorphKind = plumo::MorphKind::mkdefault;
};

// Inherits every button field and key, and adds only the track button rectangle.
class TskDataSkinMenuButtonControl : public TskDataSkinButtonControl {
 public:
  using TskDataSkinButtonControl::TskDataSkinButtonControl;

  const char* ClassName() const override { return "TskDataSkinMenuButtonControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect TrackButtonRect;
};

// Derives from TskDataSkinCustomControl, not from the button class. The font, active-rect and
// morph fields are therefore its own, and the button's are not reused.
class TskDataSkinCheckRadioControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinCheckRadioControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color ActiveFontColor;
  Color UnEnabledFontColor;
  Color FrameFontColor;
  Rect ActiveSkinRect;
  Rect CheckImageArea;
  Rect TextArea;
  Rect CheckImageRect;
  Rect UnCheckImageRect;
  Rect ActiveCheckImageRect;
  Rect ActiveUnCheckImageRect;
  Rect UnEnabledCheckImageRect;
  Rect UnEnabledUnCheckImageRect;
  bool Morphing = false;
  plumo::MorphKind MorphKind = plumo::MorphKind::mkdefault;
};

// The offsets start at 0, and Vertical starts false.
class TskDataSkinGaugeControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinGaugeControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect ProgressArea;
  Rect ProgressRect;
  int32_t BeginOffset = 0;
  int32_t EndOffset = 0;
  bool Vertical = false;
  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
};

// Has no fields or VisitKeys of its own. Its section is visited with exactly the keys of
// TskDataSkinCustomControl.
class TskDataSkinSplitterControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinSplitterControl"; }
};

class TskDataSkinTrackBarControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinTrackBarControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect TrackArea;
  Rect ButtonRect;
  Rect ActiveButtonRect;
  // Starts false.
  bool Vertical = false;
};

// The same four font fields as the panel, and no other keys of its own.
class TskDataSkinLabelControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinLabelControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
};

// A plain label; its active (hover) text is blue unless the skin says otherwise.
class TskDataSkinStdLabelControl : public TskDataSkinControl {
 public:
  using TskDataSkinControl::TskDataSkinControl;

  // Derives from TskDataSkinControl, so it has no corner points or client rect.
  const char* ClassName() const override { return "TskDataSkinStdLabelControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  // VisitKeys passes this same value to its Color call.
  Color ActiveFontColor = Color{16711680};
};

// Three rectangles per arrow. TskDataSkinScrollBarControl declares the same six fields and keys
// again rather than sharing them.
class TskDataSkinUpDownControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinUpDownControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect UpButtonRect;
  Rect ActiveUpButtonRect;
  Rect DownUpButtonRect;
  Rect DownButtonRect;
  Rect ActiveDownButtonRect;
  Rect DownDownButtonRect;
};

class TskDataSkinScrollBarControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinScrollBarControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect TrackArea;
  Rect UpButtonRect;
  Rect ActiveUpButtonRect;
  Rect DownUpButtonRect;
  Rect DownButtonRect;
  Rect ActiveDownButtonRect;
  Rect DownDownButtonRect;
  Rect ThumbRect;
  Rect ActiveThumbRect;
  Rect DownThumbRect;
  // Plain integers starting at 0, bound to thumboffset1 and thumboffset2.
  int32_t ThumbOffset1 = 0;
  int32_t ThumbOffset2 = 0;
  Rect GlyphRect;
  Rect ActiveGlyphRect;
  Rect DownGlyphRect;
};

class TskDataSkinControlBar : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinControlBar"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect ItemRect;
  // Starts at -1 like the inherited picture indexes.
  int32_t BgPictureIndex = -1;
};

class TskDataSkinScrollBoxControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinScrollBoxControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  // Starts at -1 like the inherited picture indexes. It is the only key this class adds.
  int32_t BgPictureIndex = -1;
};

// Derives from TskDataSkinControl: it has two colours on top of the picture indexes and skin rect,
// and no anchors.
class TskDataSkinBevel : public TskDataSkinControl {
 public:
  using TskDataSkinControl::TskDataSkinControl;

  const char* ClassName() const override { return "TskDataSkinBevel"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Color LightColor;
  Color DarkColor;
};

class TskDataSkinSlider : public TskDataSkinControl {
 public:
  using TskDataSkinControl::TskDataSkinControl;

  const char* ClassName() const override { return "TskDataSkinSlider"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Color BgColor;
  Rect HRulerRect;
  Rect HThumbRect;
  Rect VRulerRect;
  Rect VThumbRect;
  // Starts at 0.
  int32_t EdgeSize = 0;
  Color PointsColor;
};

// The strings name the sections of the bar's parts among the frame objects.
class TskDataSkinMainMenuBar : public TskDataSkinControl {
 public:
  using TskDataSkinControl::TskDataSkinControl;

  const char* ClassName() const override { return "TskDataSkinMainMenuBar"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  // Each string below is bound to its name in lower case, so closebutton fills CloseButton. All
  // five start empty.
  Rect ItemsRect;
  std::string MenuBarItem;
  std::string CloseButton;
  std::string MinButton;
  std::string MaxButton;
  std::string SysMenuButton;
  Color TrackMarkColor;
  Color TrackMarkActiveColor;
};

}  // namespace plumo
