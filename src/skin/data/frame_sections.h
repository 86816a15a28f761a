#pragma once

#include <cstdint>
#include <string>

#include "base/color.h"
#include "base/rect.h"
#include "skin/data/section_keys.h"
#include "skin/data/values.h"

namespace plumo {

// Frame objects: the sections of [SKINOBJECTS], drawn by the skinned frame on the caption and
// border. Members keep the order skins and clients know them in; VisitKeys keeps load order.

class TskDataSkinObject : public SkinSectionObject {
 public:
  using SkinSectionObject::SkinSectionObject;

  const char* ClassName() const override { return "TskDataSkinObject"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  std::string Hint;
  // The normal look lies in the active picture instead of the frame picture.
  bool SkinRectInAPicture = false;
  Rect SkinRect;
  Rect ActiveSkinRect;
  int32_t ActivePictureIndex = -1;
  Rect InactiveSkinRect;
  bool Morphing = false;
  plumo::MorphKind MorphKind = plumo::MorphKind::mkdefault;
};

// An element placed by the skin author alone; only its place is read, the looks stay unset.
class TskDataUserObject : public TskDataSkinObject {
 public:
  using TskDataSkinObject::TskDataSkinObject;

  const char* ClassName() const override { return "TskDataUserObject"; }
  void VisitKeys(SectionKeyVisitor& v) override;
};

class TskDataSkinAnimate : public TskDataSkinObject {
 public:
  using TskDataSkinObject::TskDataSkinObject;

  // An animation steps through its own frames, so it never morphs whatever the section says.
  void LoadFromIni(const SkinDescription& description) override;
  const char* ClassName() const override { return "TskDataSkinAnimate"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  int32_t CountFrames = 1;
  bool Cycle = false;
  bool ButtonStyle = false;
  int32_t TimerInterval = 50;  // milliseconds
  SkinCommand Command = SkinCommand::cmdefault;
};

class TskDataSkinMenuItem : public TskDataSkinObject {
 public:
  using TskDataSkinObject::TskDataSkinObject;

  const char* ClassName() const override { return "TskDataSkinMenuItem"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect DividerRect;
  int32_t DividerLeftOffset = 0;
  int32_t DividerRightOffset = 0;
  int32_t ItemLeftOffset = 0;
  int32_t ItemRightOffset = 0;
  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color UnEnabledFontColor;
  Color FontColor;
  Color ActiveFontColor;
  Rect TextRect;
};

class TskDataSkinCaption : public TskDataSkinObject {
 public:
  using TskDataSkinObject::TskDataSkinObject;

  const char* ClassName() const override { return "TskDataSkinCaption"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color ActiveFontColor;
  Color ShadowColor;
  Color ActiveShadowColor;
  bool Shadow = false;
  plumo::Alignment Alignment = plumo::Alignment::taCenter;
  Rect TextRect;
  Rect FrameRect;
  Rect ActiveFrameRect;
  int32_t FrameLeftOffset = 0;
  int32_t FrameRightOffset = 0;
  Rect FrameTextRect;
};

class TskDataSkinButton : public TskDataSkinObject {
 public:
  using TskDataSkinObject::TskDataSkinObject;

  const char* ClassName() const override { return "TskDataSkinButton"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect DownRect;
  Rect DisableSkinRsect;  // the key is spelled so in every skin
};

// A caption button that runs a window command; the restore looks show while it is in effect.
class TskDataSkinStdButton : public TskDataSkinButton {
 public:
  using TskDataSkinButton::TskDataSkinButton;

  const char* ClassName() const override { return "TskDataSkinStdButton"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  SkinCommand Command = SkinCommand::cmdefault;
  Rect RestoreRect;
  Rect RestoreActiveRect;
  Rect RestoreDownRect;
  Rect RestoreInactiveRect;
};

class TskDataSkinMainMenuBarButton : public TskDataSkinStdButton {
 public:
  using TskDataSkinStdButton::TskDataSkinStdButton;

  const char* ClassName() const override { return "TskDataSkinMainMenuBarButton"; }
};

class TskDataSkinMainMenuItem : public TskDataSkinObject {
 public:
  using TskDataSkinObject::TskDataSkinObject;

  const char* ClassName() const override { return "TskDataSkinMainMenuItem"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect DownRect;
  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color ActiveFontColor;
  Color DownFontColor;
  Color UnEnabledFontColor;
  Rect TextRect;
  int32_t ItemLeftOffset = 0;
  int32_t ItemRightOffset = 0;
};

class TskDataSkinMainMenuBarItem : public TskDataSkinMainMenuItem {
 public:
  using TskDataSkinMainMenuItem::TskDataSkinMainMenuItem;

  const char* ClassName() const override { return "TskDataSkinMainMenuBarItem"; }
};

}  // namespace plumo
