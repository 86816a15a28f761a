/*
 * Hands each frame object's section keys, in load order, to a SectionKeyVisitor along with the
 * member that holds each value. Each subclass calls its parent's VisitKeys before its own keys, so
 * a section's keys run from the base object outward. TskDataUserObject breaks that chain and
 * visits only its rect. TskDataSkinAnimate's LoadFromIni first runs the parent's load and then
 * sets Morphing afterwards. The values passed with countframes and timerinterval equal the
 * members' initializers in the header.
 */
#include "skin/data/frame_sections.h"

namespace plumo {

// The keys shared by every subclass that chains here. Since SkinDescription matches keys without
// regard to case, the capitals in a key name matter only for the text that is written.
void TskDataSkinObject::VisitKeys(SectionKeyVisitor& v) {
  v.String("hint", Hint);
  v.PictureIndex("activepictureindex", ActivePictureIndex);
  v.Flag("skinrectinapicture", SkinRectInAPicture);
  v.Rect("skinrect", SkinRect);
  v.Rect("activeskinrect", ActiveSkinRect);
  v.Rect("inactiveskinrect", InactiveSkinRect);
  v.Flag("morphing", Morphing);
  v.MorphKind("morphkind", MorphKind);
}

void TskDataUserObject::VisitKeys(SectionKeyVisitor& v) {
  // Deliberately not the parent's keys: a user object is nothing but a place on the frame.
  v.Rect("skinrect", SkinRect);
}

// The parent's load runs first, and Morphing is cleared after it, so whatever that load put in
// Morphing is overwritten.
void TskDataSkinAnimate::LoadFromIni(const SkinDescription& description) {
  TskDataSkinObject::LoadFromIni(description);
  Morphing = false;
}

// The morphing key is still visited through the parent, but LoadFromIni clears it after loading.
void TskDataSkinAnimate::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinObject::VisitKeys(v);
  v.Int("countframes", CountFrames, 1);
  v.Flag("cycle", Cycle);
  v.Flag("buttonstyle", ButtonStyle);
  v.Int("timerinterval", TimerInterval, 50);
  v.Command("command", Command);
}

// The font keys take an empty prefix, so the menu item and the caption share the same font key
// names.
void TskDataSkinMenuItem::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinObject::VisitKeys(v);
  v.Int("itemleftoffset", ItemLeftOffset);
  v.Int("itemrightoffset", ItemRightOffset);
  v.Rect("dividerrect", DividerRect);
  v.Int("dividerleftoffset", DividerLeftOffset);
  v.Int("dividerrightoffset", DividerRightOffset);
  v.Rect("textrect", TextRect);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("activefontcolor", ActiveFontColor);
  v.Color("unenabledfontcolor", UnEnabledFontColor);
}

void TskDataSkinCaption::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinObject::VisitKeys(v);
  v.Rect("textrect", TextRect);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("activefontcolor", ActiveFontColor);
  v.Alignment("alignment", Alignment);
  v.Flag("shadow", Shadow);
  v.Color("shadowcolor", ShadowColor);
  v.Color("activeshadowcolor", ActiveShadowColor);
  v.Rect("framerect", FrameRect);
  v.Rect("activeframerect", ActiveFrameRect);
  v.Rect("frametextrect", FrameTextRect);
  v.Int("frameleftoffset", FrameLeftOffset);
  v.Int("framerightoffset", FrameRightOffset);
}

// disableskinrsect must keep this spelling to match skins; only its case could differ on load.
void TskDataSkinButton::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinObject::VisitKeys(v);
  v.Rect("downrect", DownRect);
  v.Rect("disableskinrsect", DisableSkinRsect);
}

// The order is object keys, then button keys (downrect, disableskinrsect), then the command and
// the four restore rects.
void TskDataSkinStdButton::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinButton::VisitKeys(v);
  v.Command("command", Command);
  v.Rect("restorerect", RestoreRect);
  v.Rect("restoreactiverect", RestoreActiveRect);
  v.Rect("restoredownrect", RestoreDownRect);
  v.Rect("restoreinactiverect", RestoreInactiveRect);
}

// Like the menu item, it has offsets and font keys, but it adds downrect and downfontcolor and has
// no divider keys.
void TskDataSkinMainMenuItem::VisitKeys(SectionKeyVisitor& v) {
  TskDataSkinObject::VisitKeys(v);
  v.Int("itemleftoffset", ItemLeftOffset);
  v.Int("itemrightoffset", ItemRightOffset);
  v.Rect("downrect", DownRect);
  v.Rect("textrect", TextRect);
  VisitFontKeys(v, "", FontName, FontHeight, FontStyle, FontColor);
  v.Color("activefontcolor", ActiveFontColor);
  v.Color("downfontcolor", DownFontColor);
  // Existing skins spell this key with a capital C; saving keeps their spelling.
  v.Color("unenabledfontColor", UnEnabledFontColor);
}

}  // namespace plumo
