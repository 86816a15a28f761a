/*
 * Binds each text-bearing control's fields to the keys of its skin section. Every VisitKeys first
 * lets its base class visit the shared keys, then hands the visitor its own keys in a fixed order,
 * each paired with the field holding its value. So a memo's section is an edit's keys plus two
 * colours, and a check list box's is a list box's keys plus three rectangles. Font groups go
 * through VisitFontKeys, whose prefix tells a control's second font group apart from its main one.
 */
#include "skin/data/text_control_sections.h"

namespace plumo {

void TskDataSkinEditControl::VisitKeys(SectionKeyVisitor& v) {
  // Base keys come first, and the order of the calls is the order in which the visitor meets the
  // keys.
  TskDataSkinCustomControl::VisitKeys(v);
  v.Rect("activeskinrect", ActiveSkinRect);
  // The empty prefix marks the control's main font group.
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("disabledfontcolor", DisabledFontColor);
  v.Color("activefontcolor", ActiveFontColor);
  v.Rect("buttonrect", ButtonRect);
  v.Rect("activebuttonrect", ActiveButtonRect);
  v.Rect("downbuttonrect", DownButtonRect);
  v.Rect("unenabledbuttonrect", UnEnabledButtonRect);
}

void TskDataSkinMemoControl::VisitKeys(SectionKeyVisitor& v) {
  // Reusing the edit's visit makes the memo's key set a strict superset of the edit's.
  TskDataSkinEditControl::VisitKeys(v);
  v.Color("bgcolor", BgColor);
  v.Color("activebgcolor", ActiveBgColor);
}

void TskDataSkinSpinEditControl::VisitKeys(SectionKeyVisitor& v) {
  // Spin edits derive from the custom control, not the edit. They repeat the edit's font keys here
  // in their own order (active colour before disabled colour) and have up and down buttons instead
  // of a single button rectangle.
  TskDataSkinCustomControl::VisitKeys(v);
  v.Rect("activeskinrect", ActiveSkinRect);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("activefontcolor", ActiveFontColor);
  v.Color("disabledfontcolor", DisabledFontColor);
  v.Rect("upbuttonrect", UpButtonRect);
  v.Rect("activeupbuttonrect", ActiveUpButtonRect);
  v.Rect("downupbuttonrect", DownUpButtonRect);
  v.Rect("downbuttonrect", DownButtonRect);
  v.Rect("activedownbuttonrect", ActiveDownButtonRect);
  v.Rect("downdownbuttonrect", DownDownButtonRect);
}

void TskDataSkinListBox::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  v.Rect("itemrect", ItemRect);
  v.Rect("activeitemrect", ActiveItemRect);
  v.Rect("focusitemrect", FocusItemRect);
  v.Int("itemleftoffset", ItemLeftOffset);
  v.Int("itemrightoffset", ItemRightOffset);
  v.Rect("itemtextrect", ItemTextRect);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("activefontcolor", ActiveFontColor);
  v.Color("focusfontcolor", FocusFontColor);
  v.Rect("captionrect", CaptionRect);
  // The caption prefix keeps this second font group's keys apart from the item font visited above.
  VisitFontKeys(v, "caption", CaptionFontName, CaptionFontHeight, CaptionFontStyle,
                CaptionFontColor);
  v.Rect("upbuttonrect", UpButtonRect);
  v.Rect("activeupbuttonrect", ActiveUpButtonRect);
  v.Rect("downupbuttonrect", DownUpButtonRect);
  v.Rect("downbuttonrect", DownButtonRect);
  v.Rect("activedownbuttonrect", ActiveDownButtonRect);
  v.Rect("downdownbuttonrect", DownDownButtonRect);
  v.Rect("checkbuttonrect", CheckButtonRect);
  v.Rect("activecheckbuttonrect", ActiveCheckButtonRect);
  v.Rect("downcheckbuttonrect", DownCheckButtonRect);
  // The third argument equals the field's initial value in the header.
  v.String("vscrollbarname", VScrollBarName, "vscrollbar");
  v.String("hscrollbarname", HScrollBarName, "hscrollbar");
  v.String("bothhscrollbarname", BothHScrollBarName, "bothhscrollbar");
}

void TskDataSkinCheckListBox::VisitKeys(SectionKeyVisitor& v) {
  // Check list boxes get every list box key, including the three scroll bar names, before their
  // own.
  TskDataSkinListBox::VisitKeys(v);
  v.Rect("itemcheckrect", ItemCheckRect);
  v.Rect("checkimagerect", CheckImageRect);
  v.Rect("uncheckimagerect", UnCheckImageRect);
}

void TskDataSkinComboBox::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  v.Rect("itemrect", ItemRect);
  v.Rect("focusitemrect", FocusItemRect);
  v.Int("itemleftoffset", ItemLeftOffset);
  v.Int("itemrightoffset", ItemRightOffset);
  v.Rect("itemtextrect", ItemTextRect);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("focusfontcolor", FocusFontColor);
  // Unlike the list box's scroll bar names, this string is visited without a default argument.
  v.String("listboxname", ListBoxName);
  v.Rect("buttonrect", ButtonRect);
  v.Rect("activebuttonrect", ActiveButtonRect);
  v.Rect("downbuttonrect", DownButtonRect);
  v.Rect("unenabledbuttonrect", UnEnabledButtonRect);
}

void TskDataSkinGridControl::VisitKeys(SectionKeyVisitor& v) {
  // Grids, tabs, tree views, list views and rich edits start from TskDataSkinControl's keys, not
  // the custom control's.
  TskDataSkinControl::VisitKeys(v);
  v.Rect("fixedcellrect", FixedCellRect);
  v.Rect("selectcellrect", SelectCellRect);
  v.Rect("focuscellrect", FocusCellRect);
  v.Int("fixedcellleftoffset", FixedCellLeftOffset);
  v.Int("fixedcellrightoffset", FixedCellRightOffset);
  v.Rect("fixedcelltextrect", FixedCellTextRect);
  v.Int("cellleftoffset", CellLeftOffset);
  v.Int("cellrightoffset", CellRightOffset);
  v.Rect("celltextrect", CellTextRect);
  v.Color("linescolor", LinesColor);
  v.Color("bgcolor", BgColor);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("selectfontcolor", SelectFontColor);
  v.Color("focusfontcolor", FocusFontColor);
  // The fixed prefix separates the fixed cells' font group from the main one.
  VisitFontKeys(v, "fixed", FixedFontName, FixedFontHeight, FixedFontStyle, FixedFontColor);
}

void TskDataSkinTabControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinControl::VisitKeys(v);
  v.Rect("tabrect", TabRect);
  v.Rect("activetabrect", ActiveTabRect);
  v.Rect("focustabrect", FocusTabRect);
  v.Rect("mouseintabrect", MouseInTabRect);
  v.Rect("clientrect", ClientRect);
  // This key is visited as a picture index rather than a plain int; its field starts at -1.
  v.PictureIndex("bgpictureindex", BgPictureIndex);
  v.Point("lefttoppoint", LeftTopPoint);
  v.Point("righttoppoint", RightTopPoint);
  v.Point("leftbottompoint", LeftBottomPoint);
  v.Point("rightbottompoint", RightBottomPoint);
  v.Int("tableftoffset", TabLeftOffset);
  v.Int("tabrightoffset", TabRightOffset);
  v.Rect("tabsbgrect", TabsBgRect);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("activefontcolor", ActiveFontColor);
  v.Color("focusfontcolor", FocusFontColor);
  v.Color("mouseinfontcolor", MouseInFontColor);
  // Like ListBoxName, this name is visited with no default argument.
  v.String("updown", UpDown);
}

void TskDataSkinTreeView::VisitKeys(SectionKeyVisitor& v) {
  // Tree views, list views and rich edits share this exact key set: the main font group, then the
  // background colour.
  TskDataSkinControl::VisitKeys(v);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("bgcolor", BgColor);
}

void TskDataSkinListView::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinControl::VisitKeys(v);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("bgcolor", BgColor);
}

void TskDataSkinRichEdit::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinControl::VisitKeys(v);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("bgcolor", BgColor);
}

}  // namespace plumo
