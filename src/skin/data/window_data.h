#pragma once

#include <cstdint>
#include <string>

#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"
#include "skin/data/section_keys.h"
#include "skin/data/values.h"

namespace plumo {

class SkinDescription;

inline constexpr const char* kPopupWindowSection = "POPUPWINDOW";
inline constexpr const char* kHintWindowSection = "HINTWINDOW";

// [POPUPWINDOW]: the picture, anchors and colours of a skinned popup menu window.
struct TskDataSkinPopupWindow {
  int32_t WindowPictureIndex = -1;
  int32_t MaskPictureIndex = -1;
  Point LTPoint, RTPoint, LBPoint, RBPoint;
  Rect ItemsRect;
  Color ScrollMarkerColor;
  Color ScrollMarkerActiveColor;
  bool TopStretch = false;
  bool LeftStretch = false;
  bool RightStretch = false;
  bool BottomStretch = false;

  void LoadFromIni(const SkinDescription& description);
  // The section's keys in load order, with the members that hold them.
  void VisitKeys(SectionKeyVisitor& v);
};

// [HINTWINDOW]: the picture, anchors and font of a skinned hint window.
struct TskDataSkinHintWindow {
  int32_t WindowPictureIndex = -1;
  int32_t MaskPictureIndex = -1;
  Point LTPoint, RTPoint, LBPoint, RBPoint;
  Rect ClientRect;
  // Before any skin is loaded the hint font is the Chinese system font, named in GB2312.
  std::string FontName = "\xCB\xCE\xCC\xE5";
  FontStyles FontStyle = 0;
  int32_t FontHeight = 12;
  Color FontColor;
  bool TopStretch = false;
  bool LeftStretch = false;
  bool RightStretch = false;
  bool BottomStretch = false;

  void LoadFromIni(const SkinDescription& description);
  // The section's keys in load order, with the members that hold them.
  void VisitKeys(SectionKeyVisitor& v);
};

}  // namespace plumo
