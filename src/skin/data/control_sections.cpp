/*
 * Binds each field of every control section class to its key name by handing the two to a
 * SectionKeyVisitor, one call per key. Each override first runs its base class's VisitKeys. A
 * section's keys are therefore visited from the most general class down: first the picture and
 * skin rect keys, then the corner points and client rect, then the class's own keys. The order of
 * keys within a class comes from these calls, not from the order in which the header declares the
 * fields. Every key is the field's name in lower case.
 */
#include "skin/data/control_sections.h"

namespace plumo {

// The three keys every control section has. Classes that derive straight from TskDataSkinControl,
// such as the bevel, slider, standard label and main menu bar, get only these besides their own.
void TskDataSkinControl::VisitKeys(SectionKeyVisitor& v) {
  v.PictureIndex("pictureindex", PictureIndex);
  v.PictureIndex("maskpictureindex", MaskPictureIndex);
  v.Rect("skinrect", SkinRect);
}

// Adds the four corner points and the client rectangle after the base keys. Every stretching class
// below calls this first. The splitter has no override, so it is visited with exactly these keys.
void TskDataSkinCustomControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinControl::VisitKeys(v);
  v.Point("lefttoppoint", LeftTopPoint);
  v.Point("righttoppoint", RightTopPoint);
  v.Point("leftbottompoint", LeftBottomPoint);
  v.Point("rightbottompoint", RightBottomPoint);
  v.Rect("clientrect", ClientRect);
}

// VisitFontKeys is given an empty prefix and the font fields in the order name, height, style,
// colour. That differs from the order the header declares them in. The background picture index is
// visited before the caption rect, though it is declared after it.
void TskDataSkinPanelControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  v.PictureIndex("bgpictureindex", BgPictureIndex);
  v.Rect("captionrect", CaptionRect);
  v.Alignment("alignment", Alignment);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Rect("checkimagerect", CheckImageRect);
  v.Rect("uncheckimagerect", UnCheckImageRect);
}

// The five title buttons (close, plus horizontal and vertical roll and restore) each bind three
// rectangles in the order plain, active, down. The four roll offsets are plain integers.
void TskDataSkinExPanelControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  v.Rect("rollhskinrect", RollHSkinRect);
  v.Rect("rollvskinrect", RollVSkinRect);
  v.Int("rollleftoffset", RollLeftOffset);
  v.Int("rollrightoffset", RollRightOffset);
  v.Int("rolltopoffset", RollTopOffset);
  v.Int("rollbottomoffset", RollBottomOffset);
  v.Rect("rollvcaptionrect", RollVCaptionRect);
  v.Rect("rollhcaptionrect", RollHCaptionRect);
  v.Rect("closebuttonrect", CloseButtonRect);
  v.Rect("closebuttonactiverect", CloseButtonActiveRect);
  v.Rect("closebuttondownrect", CloseButtonDownRect);
  v.Rect("hrollbuttonrect", HRollButtonRect);
  v.Rect("hrollbuttonactiverect", HRollButtonActiveRect);
  v.Rect("hrollbuttondownrect", HRollButtonDownRect);
  v.Rect("hrestorebuttonrect", HRestoreButtonRect);
  v.Rect("hrestorebuttonactiverect", HRestoreButtonActiveRect);
  v.Rect("hrestorebuttondownrect", HRestoreButtonDownRect);
  v.Rect("vrollbuttonrect", VRollButtonRect);
  v.Rect("vrollbuttonactiverect", VRollButtonActiveRect);
  v.Rect("vrollbuttondownrect", VRollButtonDownRect);
  v.Rect("vrestorebuttonrect", VRestoreButtonRect);
  v.Rect("vrestorebuttonactiverect", VRestoreButtonActiveRect);
  v.Rect("vrestorebuttondownrect", VRestoreButtonDownRect);
  v.Rect("captionrect", CaptionRect);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
}

// After the font keys come three extra font colours and then three face rectangles, both sets in
// the order active, down, disabled. The morphing flag and its kind are visited last.
void TskDataSkinButtonControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("activefontcolor", ActiveFontColor);
  v.Color("downfontcolor", DownFontColor);
  v.Color("disabledfontcolor", DisabledFontColor);
  v.Rect("activeskinrect", ActiveSkinRect);
  v.Rect("downskinrect", DownSkinRect);
  v.Rect("disabledskinrect", DisabledSkinRect);
  v.Flag("morphing", Morphing);
  v.MorphKind("morphkind", MorphKind);
}

// Runs the whole button key list through the base call. A menu button section therefore carries
// every button key, with the track button rectangle last.
void TskDataSkinMenuButtonControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinButtonControl::VisitKeys(v);
  v.Rect("trackbuttonrect", TrackButtonRect);
}

// Unlike the button section, the disabled colour here is keyed unenabledfontcolor. The check and
// uncheck rectangles come in plain, active and unenabled sets, visited in that order.
void TskDataSkinCheckRadioControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("activefontcolor", ActiveFontColor);
  v.Color("unenabledfontcolor", UnEnabledFontColor);
  v.Color("framefontcolor", FrameFontColor);
  v.Rect("activeskinrect", ActiveSkinRect);
  v.Rect("checkimagearea", CheckImageArea);
  v.Rect("textarea", TextArea);
  v.Rect("checkimagerect", CheckImageRect);
  v.Rect("uncheckimagerect", UnCheckImageRect);
  v.Rect("activecheckimagerect", ActiveCheckImageRect);
  v.Rect("activeuncheckimagerect", ActiveUnCheckImageRect);
  v.Rect("unenabledcheckimagerect", UnEnabledCheckImageRect);
  v.Rect("unenableduncheckimagerect", UnEnabledUnCheckImageRect);
  v.Flag("morphing", Morphing);
  v.MorphKind("morphkind", MorphKind);
}

// The gauge's font keys come after its progress rectangles, offsets and vertical flag, not
// straight after the base keys as in the button section.
void TskDataSkinGaugeControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  v.Rect("progressarea", ProgressArea);
  v.Rect("progressrect", ProgressRect);
  v.Int("beginoffset", BeginOffset);
  v.Int("endoffset", EndOffset);
  v.Flag("vertical", Vertical);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
}

void TskDataSkinTrackBarControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  v.Rect("trackarea", TrackArea);
  v.Rect("buttonrect", ButtonRect);
  v.Rect("activebuttonrect", ActiveButtonRect);
  v.Flag("vertical", Vertical);
}

void TskDataSkinLabelControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
}

// Builds on TskDataSkinControl, so the corner and client keys are never visited. This Color call
// is the only one here given a third value, and that value is the same one the header initialises
// ActiveFontColor with.
void TskDataSkinStdLabelControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinControl::VisitKeys(v);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("activefontcolor", ActiveFontColor, Color{16711680});
}

// Each arrow has three rectangles. For example, downupbuttonrect binds DownUpButtonRect and
// downdownbuttonrect binds DownDownButtonRect.
void TskDataSkinUpDownControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  v.Rect("upbuttonrect", UpButtonRect);
  v.Rect("activeupbuttonrect", ActiveUpButtonRect);
  v.Rect("downupbuttonrect", DownUpButtonRect);
  v.Rect("downbuttonrect", DownButtonRect);
  v.Rect("activedownbuttonrect", ActiveDownButtonRect);
  v.Rect("downdownbuttonrect", DownDownButtonRect);
}

// Visits the same six arrow keys as the up-down section, in the same order. After them come the
// thumb rectangles, the two integer offsets and the glyph rectangles.
void TskDataSkinScrollBarControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  v.Rect("trackarea", TrackArea);
  v.Rect("upbuttonrect", UpButtonRect);
  v.Rect("activeupbuttonrect", ActiveUpButtonRect);
  v.Rect("downupbuttonrect", DownUpButtonRect);
  v.Rect("downbuttonrect", DownButtonRect);
  v.Rect("activedownbuttonrect", ActiveDownButtonRect);
  v.Rect("downdownbuttonrect", DownDownButtonRect);
  v.Rect("thumbrect", ThumbRect);
  v.Rect("activethumbrect", ActiveThumbRect);
  v.Rect("downthumbrect", DownThumbRect);
  v.Int("thumboffset1", ThumbOffset1);
  v.Int("thumboffset2", ThumbOffset2);
  v.Rect("glyphrect", GlyphRect);
  v.Rect("activeglyphrect", ActiveGlyphRect);
  v.Rect("downglyphrect", DownGlyphRect);
}

// bgpictureindex is visited with PictureIndex, the same call the base class uses for its own
// picture keys.
void TskDataSkinControlBar::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  v.Rect("itemrect", ItemRect);
  v.PictureIndex("bgpictureindex", BgPictureIndex);
}

void TskDataSkinScrollBoxControl::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinCustomControl::VisitKeys(v);
  v.PictureIndex("bgpictureindex", BgPictureIndex);
}

void TskDataSkinBevel::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinControl::VisitKeys(v);
  v.Color("lightcolor", LightColor);
  v.Color("darkcolor", DarkColor);
}

void TskDataSkinSlider::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinControl::VisitKeys(v);
  v.Color("bgcolor", BgColor);
  v.Rect("hrulerrect", HRulerRect);
  v.Rect("hthumbrect", HThumbRect);
  v.Rect("vrulerrect", VRulerRect);
  v.Rect("vthumbrect", VThumbRect);
  v.Int("edgesize", EdgeSize);
  v.Color("pointscolor", PointsColor);
}

// The five String keys are visited as plain text rather than as pictures or rectangles. The two
// track mark colours come last.
void TskDataSkinMainMenuBar::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinControl::VisitKeys(v);
  v.Rect("itemsrect", ItemsRect);
  v.String("menubaritem", MenuBarItem);
  v.String("closebutton", CloseButton);
  v.String("minbutton", MinButton);
  v.String("maxbutton", MaxButton);
  v.String("sysmenubutton", SysMenuButton);
  v.Color("trackmarkcolor", TrackMarkColor);
  v.Color("trackmarkactivecolor", TrackMarkActiveColor);
}

}  // namespace plumo
