#include "skin/data/window_data.h"

#include "skin/data/description.h"

namespace plumo {
namespace {

constexpr const char* kPopup = "POPUPWINDOW";
constexpr const char* kHint = "HINTWINDOW";

// Both windows share the anchor keys and the stretch flags.
template <typename Window>
void LoadAnchors(const SkinDescription& d, const char* section, Window& w) {
  w.WindowPictureIndex = ReadInt(d, section, "windowpictureindex", -1);
  w.MaskPictureIndex = ReadInt(d, section, "maskpictureindex", -1);
  w.LTPoint = ReadPoint(d, section, "lefttoppoint");
  w.RTPoint = ReadPoint(d, section, "righttoppoint");
  w.LBPoint = ReadPoint(d, section, "leftbottompoint");
  w.RBPoint = ReadPoint(d, section, "rightbottompoint");
}

template <typename Window>
void LoadStretchFlags(const SkinDescription& d, const char* section, Window& w) {
  w.TopStretch = ReadFlag(d, section, "topstretch");
  w.LeftStretch = ReadFlag(d, section, "leftstretch");
  w.RightStretch = ReadFlag(d, section, "rightstretch");
  w.BottomStretch = ReadFlag(d, section, "bottomstretch");
}

}  // namespace

void TskDataSkinPopupWindow::LoadFromIni(const SkinDescription& d) {
  LoadAnchors(d, kPopup, *this);
  ItemsRect = ReadRect(d, kPopup, "itemsrect");
  ScrollMarkerColor = ReadColor(d, kPopup, "scrollmarkercolor", Color{0});
  ScrollMarkerActiveColor = ReadColor(d, kPopup, "scrollmarkeractivecolor", Color{0});
  LoadStretchFlags(d, kPopup, *this);
}

void TskDataSkinHintWindow::LoadFromIni(const SkinDescription& d) {
  LoadAnchors(d, kHint, *this);
  ClientRect = ReadRect(d, kHint, "clientrect");
  FontName = d.ReadString(kHint, "fontname", "Arial");
  FontStyle = ReadFontStyle(d, kHint, "fontstyle");
  FontHeight = ReadInt(d, kHint, "fontheight", 14);
  FontColor = ReadColor(d, kHint, "fontcolor", Color{0});
  LoadStretchFlags(d, kHint, *this);
}

}  // namespace plumo
