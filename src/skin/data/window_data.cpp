/*
 * Loads the [POPUPWINDOW] and [HINTWINDOW] sections by walking each struct's keys through a
 * SectionKeyVisitor. LoadFromIni binds a SectionLoader to the struct's section and passes it to
 * VisitKeys, so the list of keys and their order are kept in one place. Both structs share the
 * anchor and stretch members by name but have no common base, so the shared keys go through
 * templates.
 */
#include "skin/data/window_data.h"

#include "skin/data/description.h"

namespace plumo {
namespace {

// Both windows share the anchor keys and the stretch flags.
template <typename Window>
void VisitAnchorKeys(SectionKeyVisitor& v, Window& w) {
  v.PictureIndex("windowpictureindex", w.WindowPictureIndex);
  v.PictureIndex("maskpictureindex", w.MaskPictureIndex);
  v.Point("lefttoppoint", w.LTPoint);
  v.Point("righttoppoint", w.RTPoint);
  v.Point("leftbottompoint", w.LBPoint);
  v.Point("rightbottompoint", w.RBPoint);
}

template <typename Window>
void VisitStretchKeys(SectionKeyVisitor& v, Window& w) {
  v.Flag("topstretch", w.TopStretch);
  v.Flag("leftstretch", w.LeftStretch);
  v.Flag("rightstretch", w.RightStretch);
  v.Flag("bottomstretch", w.BottomStretch);
}

}  // namespace

// The anchors come first, then the section's own keys, then the stretch flags; any visitor sees
// the keys in this order.
void TskDataSkinPopupWindow::VisitKeys(SectionKeyVisitor& v) {
  VisitAnchorKeys(v, *this);
  v.Rect("itemsrect", ItemsRect);
  v.Color("scrollmarkercolor", ScrollMarkerColor);
  v.Color("scrollmarkeractivecolor", ScrollMarkerActiveColor);
  VisitStretchKeys(v, *this);
}

void TskDataSkinPopupWindow::LoadFromIni(const SkinDescription& d) {
  SectionLoader loader(d, kPopupWindowSection);
  VisitKeys(loader);
}

void TskDataSkinHintWindow::VisitKeys(SectionKeyVisitor& v) {
  VisitAnchorKeys(v, *this);
  v.Rect("clientrect", ClientRect);
  // "Arial" and 14 are given to the visitor here and differ from the member initializers, so
  // before any load the members hold other values than this call supplies.
  v.String("fontname", FontName, "Arial");
  v.FontStyle("fontstyle", FontStyle);
  v.Int("fontheight", FontHeight, 14);
  v.Color("fontcolor", FontColor);
  VisitStretchKeys(v, *this);
}

void TskDataSkinHintWindow::LoadFromIni(const SkinDescription& d) {
  SectionLoader loader(d, kHintWindowSection);
  VisitKeys(loader);
}

}  // namespace plumo
