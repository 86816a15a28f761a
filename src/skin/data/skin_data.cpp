/*
 * Holds one loaded skin and rebuilds it from a compressed stored skin. LoadFromStoredSkin
 * announces the change, clears everything and unpacks the package, moving its pictures in. It then
 * parses the description and reads [VERSION], the [PICTURES] names, [FORMINFO], the popup and hint
 * windows, and the two section lists. Forms get SKIN_MSG_BEFORE_CHANGE before anything is cleared,
 * but SKIN_MSG_CHANGED and SKIN_MSG_AFTER_CHANGED only after a complete load. EmptySkin stays true
 * in between. Section objects are built by type name through the section type tables, and each
 * reads its own values from the description.
 */
#include "skin/data/skin_data.h"

#include <algorithm>

#include "base/stream.h"
#include "skin/data/description.h"
#include "skin/data/package.h"
#include "skin/data/resource_strings.h"
#include "skin/data/section_types.h"
#include "skin/data/stored_skin.h"

namespace plumo {
namespace {

// First match wins with exact comparison; the result is an int so -1 can mean absent.
template <typename List>
int FindBySectionName(const List& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->SectionName == name) return static_cast<int>(i);
  }
  return -1;
}

// The frame's corner points may not reach into the client area from outside their corner.
void ClampCornersToClient(const Rect& client, Point& lt, Point& rt, Point& lb, Point& rb) {
  // Example with client {left 10, top 20, right 110, bottom 90}: a left-top point (5,25) becomes
  // (10,25), and a right-bottom point (120,80) becomes (110,80).
  lt.x = std::max(lt.x, client.left);
  lt.y = std::max(lt.y, client.top);
  rt.x = std::min(rt.x, client.right);
  rt.y = std::max(rt.y, client.top);
  lb.x = std::max(lb.x, client.left);
  lb.y = std::min(lb.y, client.bottom);
  rb.x = std::min(rb.x, client.right);
  rb.y = std::min(rb.y, client.bottom);
}

}  // namespace

// Splits at the first colon only: "a:b:c" gives name "a" and type "b:c", and ":panel" gives an
// empty name with type "panel".
SkinListItem SplitListItem(std::string_view entry) {
  const size_t colon = entry.find(':');
  if (colon == std::string_view::npos) return {};
  return {std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1))};
}

TskSkinData::~TskSkinData() {
  EmptySkin = true;
  ClearSections();
}

void TskSkinData::SetCompressedStoredSkin(TskCompressedStoredSkin* stored_skin) {
  compressed_stored_skin_ = stored_skin;
  // A null assignment only clears the reference; the skin already loaded stays as it is.
  if (!Designing && stored_skin != nullptr) LoadFromStoredSkin(*stored_skin);
}

void TskSkinData::SetResourceStrData(TskResourceStrData* strings) {
  resource_str_data_ = strings;
  // Broadcasts even when the strings are set to none, so forms also learn of their removal.
  if (!Designing) BroadcastSkinMessage(SKIN_MSG_STRINGS_CHANGED);
}

// Compared by address; both references are checked, so one component filling both roles clears
// both.
void TskSkinData::ComponentRemoved(const void* component) {
  if (component == nullptr) return;
  if (component == compressed_stored_skin_) compressed_stored_skin_ = nullptr;
  if (component == resource_str_data_) resource_str_data_ = nullptr;
}

void TskSkinData::BroadcastSkinMessage(uint32_t message) {
  // With no sink the message is dropped, and loading continues regardless.
  if (sink_ != nullptr) sink_->DeliverSkinMessage(message, *this);
}

int TskSkinData::FindObjectIndex(std::string_view section_name) const {
  return FindBySectionName(SkinObjects, section_name);
}

int TskSkinData::FindControlIndex(std::string_view section_name) const {
  return FindBySectionName(SkinControls, section_name);
}

// The popup and hint window picture indices are reset to -1 together with the picture list.
void TskSkinData::ClearSections() {
  SkinObjects.clear();
  SkinControls.clear();
  PictureList.clear();
  PictureListNames.clear();
  PopupWindowData.WindowPictureIndex = -1;
  HintWindowData.WindowPictureIndex = -1;
}

// Extends ClearSections with the main pictures, two of their names and the empty flag. [FORMINFO]
// values are left as they were.
void TskSkinData::ClearSkin() {
  ClearSections();
  SkinPicture = Picture();
  SkinMask = Picture();
  InactiveSkinPicture = Picture();
  SkinPictureName.clear();
  SkinMaskName.clear();
  EmptySkin = true;
}

void TskSkinData::LoadFromStoredSkin(const TskCompressedStoredSkin& stored_skin) {
  // An empty stored skin returns before any message, so the current skin stays loaded.
  if (stored_skin.IsEmpty()) return;

  // Set before SKIN_MSG_BEFORE_CHANGE, so forms handling that message already see the skin as
  // empty.
  EmptySkin = true;
  BroadcastSkinMessage(SKIN_MSG_BEFORE_CHANGE);
  ClearSkin();

  // The pictures stay where they were unpacked and keep the package alive between them.
  SkinPackage package = ReadSkinPackage(stored_skin.DecompressPackage());
  // A too-new package returns after clearing: forms got SKIN_MSG_BEFORE_CHANGE but no change
  // message, and EmptySkin stays true. An error thrown while unpacking leaves the same cleared
  // state.
  if (package.too_new) return;

  if (package.picture) SkinPicture = std::move(package.picture->picture);
  if (package.inactive_picture) InactiveSkinPicture = std::move(package.inactive_picture->picture);
  if (package.mask) SkinMask = std::move(package.mask->picture);
  // PictureList keeps the package's order of active pictures.
  for (PackageRecord& record : package.active_pictures) {
    PictureList.push_back(std::move(record.picture));
  }

  // The description is parsed once and shared by every reader below.
  const SkinDescription description = SkinDescription::Parse(package.description);

  // The key list can be walked by any SectionKeyVisitor; here a loader fills the members from the
  // named section.
  SectionLoader version(description, kVersionSection);
  VisitVersionKeys(version);

  // The names are kept for whoever writes the skin back; the pixels come from the package.
  SkinPictureName = description.ReadString(kPicturesSection, "picture", "");
  InactiveSkinPictureName = description.ReadString(kPicturesSection, "inactivepicture", "");
  SkinMaskName = description.ReadString(kPicturesSection, "mask", "");
  PictureListNames = ReadNumberedList(description, kPicturesSection, "activepictures");

  SectionLoader form_info(description, kFormInfoSection);
  VisitFormInfoKeys(form_info);
  // Needs SkinMaskName and the [FORMINFO] values, so it must stay after both are read.
  AdjustFormInfo();
  PopupWindowData.LoadFromIni(description);
  HintWindowData.LoadFromIni(description);
  LoadSkinObjects(description);
  LoadSkinControls(description);

  // Cleared only after every section has loaded, just before the two change messages.
  EmptySkin = false;
  BroadcastSkinMessage(SKIN_MSG_CHANGED);
  BroadcastSkinMessage(SKIN_MSG_AFTER_CHANGED);
}

// The calls follow key order; each one binds a key name to the member it fills.
void TskSkinData::VisitVersionKeys(SectionKeyVisitor& v) {
  v.String("skinname", SkinInfoName);
  v.String("skinauthor", SkinInfoAuthor);
  v.String("authoremail", SkinInfoAuthorEmail);
  v.String("authorurl", SkinInfoAuthorUrl);
  v.String("skincomments", SkinInfoComments);
}

void TskSkinData::VisitFormInfoKeys(SectionKeyVisitor& v) {
  v.Point("lefttoppoint", FrameLeftTop);
  v.Point("righttoppoint", FrameRightTop);
  v.Point("leftbottompoint", FrameLeftBottom);
  v.Point("rightbottompoint", FrameRightBottom);
  v.Rect("clientrect", FrameClientRect);
  v.PictureIndex("bgpictureindex", FrameBgPictureIndex);
  v.PictureIndex("mdibgpictureindex", MdiBgPictureIndex);
  v.Flag("leftstretch", FrameStretchLeft);
  v.Flag("rightstretch", FrameStretchRight);
  v.Flag("topstretch", FrameStretchTop);
  v.Flag("bottomstretch", FrameStretchBottom);
  v.Rect("maskrectarea", FrameMaskArea);
  v.Point("hittestlefttoppoint", HitTestLeftTop);
  v.Point("hittestrighttoppoint", HitTestRightTop);
  v.Point("hittestleftbottompoint", HitTestLeftBottom);
  v.Point("hittestrightbottompoint", HitTestRightBottom);
  v.Rect("buttonsrect", CaptionButtonsRect);
  v.Rect("captionrect", CaptionArea);
  v.Int("buttonsoffset", CaptionButtonsOffset);
  v.Flag("buttonsinleft", CaptionButtonsAtLeft);
  v.Flag("mainmenupopupup", MenuPopupsUpward);
  v.Int("borderwidth", FrameBorderWidth);
  v.Flag("autorenderinginactiveimage", AutoInactiveImage);
  v.InactiveEffect("inactiveeffect", InactiveEffectKind);
}

void TskSkinData::AdjustFormInfo() {
  // A masked window must at least keep its client area, and hit testing falls back to the
  // frame's own corners where the skin leaves a hit-test point unset.
  if (!SkinMaskName.empty()) {
    // Otherwise the mask area grows to contain the client rect. Example: mask {0,0,50,50} with
    // client {10,10,80,40} becomes {0,0,80,50}.
    if (FrameMaskArea.is_empty()) {
      FrameMaskArea = FrameClientRect;
    } else {
      FrameMaskArea.left = std::min(FrameMaskArea.left, FrameClientRect.left);
      FrameMaskArea.top = std::min(FrameMaskArea.top, FrameClientRect.top);
      FrameMaskArea.right = std::max(FrameMaskArea.right, FrameClientRect.right);
      FrameMaskArea.bottom = std::max(FrameMaskArea.bottom, FrameClientRect.bottom);
    }
    // Only a masked skin gets these fallbacks; without a mask the hit-test points keep whatever
    // the skin gave.
    if (HitTestLeftTop.is_unset()) HitTestLeftTop = FrameLeftTop;
    if (HitTestRightTop.is_unset()) HitTestRightTop = FrameRightTop;
    if (HitTestLeftBottom.is_unset()) HitTestLeftBottom = FrameLeftBottom;
    if (HitTestRightBottom.is_unset()) HitTestRightBottom = FrameRightBottom;
  }
  // Clamping is skipped when the right-bottom and left-top corners share an x or a y value, for
  // example when both were left at the same value.
  if (FrameRightBottom.x != FrameLeftTop.x && FrameRightBottom.y != FrameLeftTop.y) {
    ClampCornersToClient(FrameClientRect, FrameLeftTop, FrameRightTop, FrameLeftBottom,
                         FrameRightBottom);
  }
}

// Entries with an unknown or missing type are skipped silently; the rest keep list order.
void TskSkinData::LoadSkinObjects(const SkinDescription& description) {
  for (const std::string& entry : ReadNumberedList(description, kSkinObjectsSection, "")) {
    SkinListItem item = SplitListItem(entry);
    std::unique_ptr<TskDataSkinObject> object = CreateSkinObject(item.type, std::move(item.name));
    if (!object) continue;
    SkinObjects.push_back(std::move(object));
    // Appended before it loads, so an object whose LoadFromIni throws is already in the list.
    SkinObjects.back()->LoadFromIni(description);
  }
}

void TskSkinData::LoadSkinControls(const SkinDescription& description) {
  for (const std::string& entry : ReadNumberedList(description, kSkinControlsSection, "")) {
    SkinListItem item = SplitListItem(entry);
    std::unique_ptr<TskDataSkinControl> control =
        CreateSkinControl(item.type, std::move(item.name));
    if (!control) continue;
    SkinControls.push_back(std::move(control));
    SkinControls.back()->LoadFromIni(description);
  }
}

}  // namespace plumo
