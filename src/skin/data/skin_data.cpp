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

constexpr const char* kFormInfo = "FORMINFO";

template <typename List>
int FindBySectionName(const List& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->SectionName == name) return static_cast<int>(i);
  }
  return -1;
}

// The frame's corner points may not reach into the client area from outside their corner.
void ClampCornersToClient(const Rect& client, Point& lt, Point& rt, Point& lb, Point& rb) {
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
  if (!Designing && stored_skin != nullptr) LoadFromStoredSkin(*stored_skin);
}

void TskSkinData::SetResourceStrData(TskResourceStrData* strings) {
  resource_str_data_ = strings;
  if (!Designing) BroadcastSkinMessage(SKIN_MSG_STRINGS_CHANGED);
}

void TskSkinData::ComponentRemoved(const void* component) {
  if (component == nullptr) return;
  if (component == compressed_stored_skin_) compressed_stored_skin_ = nullptr;
  if (component == resource_str_data_) resource_str_data_ = nullptr;
}

void TskSkinData::BroadcastSkinMessage(uint32_t message) {
  if (sink_ != nullptr) sink_->DeliverSkinMessage(message, *this);
}

int TskSkinData::FindObjectIndex(std::string_view section_name) const {
  return FindBySectionName(SkinObjects, section_name);
}

int TskSkinData::FindControlIndex(std::string_view section_name) const {
  return FindBySectionName(SkinControls, section_name);
}

void TskSkinData::ClearSections() {
  SkinObjects.clear();
  SkinControls.clear();
  PictureList.clear();
  PictureListNames.clear();
  PopupWindowData.WindowPictureIndex = -1;
  HintWindowData.WindowPictureIndex = -1;
}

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
  if (stored_skin.IsEmpty()) return;

  EmptySkin = true;
  BroadcastSkinMessage(SKIN_MSG_BEFORE_CHANGE);
  ClearSkin();

  MemoryStream unpacked;
  stored_skin.DecompressPackage(unpacked);
  SkinPackage package = ReadSkinPackage(unpacked.bytes());
  if (package.too_new) return;

  if (package.picture) SkinPicture = std::move(package.picture->picture);
  if (package.inactive_picture) InactiveSkinPicture = std::move(package.inactive_picture->picture);
  if (package.mask) SkinMask = std::move(package.mask->picture);
  for (PackageRecord& record : package.active_pictures) {
    PictureList.push_back(std::move(record.picture));
  }

  const SkinDescription description = SkinDescription::Parse(package.description);

  SkinInfoName = description.ReadString("VERSION", "skinname", "");
  SkinInfoAuthor = description.ReadString("VERSION", "skinauthor", "");
  SkinInfoAuthorEmail = description.ReadString("VERSION", "authoremail", "");
  SkinInfoAuthorUrl = description.ReadString("VERSION", "authorurl", "");
  SkinInfoComments = description.ReadString("VERSION", "skincomments", "");

  // The names are kept for whoever writes the skin back; the pixels come from the package.
  SkinPictureName = description.ReadString("PICTURES", "picture", "");
  InactiveSkinPictureName = description.ReadString("PICTURES", "inactivepicture", "");
  SkinMaskName = description.ReadString("PICTURES", "mask", "");
  PictureListNames = ReadNumberedList(description, "PICTURES", "activepictures");

  LoadFormInfo(description);
  PopupWindowData.LoadFromIni(description);
  HintWindowData.LoadFromIni(description);
  LoadSkinObjects(description);
  LoadSkinControls(description);

  EmptySkin = false;
  BroadcastSkinMessage(SKIN_MSG_CHANGED);
  BroadcastSkinMessage(SKIN_MSG_AFTER_CHANGED);
}

void TskSkinData::LoadFormInfo(const SkinDescription& d) {
  FrameLeftTop = ReadPoint(d, kFormInfo, "lefttoppoint");
  FrameRightTop = ReadPoint(d, kFormInfo, "righttoppoint");
  FrameLeftBottom = ReadPoint(d, kFormInfo, "leftbottompoint");
  FrameRightBottom = ReadPoint(d, kFormInfo, "rightbottompoint");
  FrameClientRect = ReadRect(d, kFormInfo, "clientrect");
  FrameBgPictureIndex = ReadInt(d, kFormInfo, "bgpictureindex", -1);
  MdiBgPictureIndex = ReadInt(d, kFormInfo, "mdibgpictureindex", -1);
  FrameStretchLeft = ReadFlag(d, kFormInfo, "leftstretch");
  FrameStretchRight = ReadFlag(d, kFormInfo, "rightstretch");
  FrameStretchTop = ReadFlag(d, kFormInfo, "topstretch");
  FrameStretchBottom = ReadFlag(d, kFormInfo, "bottomstretch");
  FrameMaskArea = ReadRect(d, kFormInfo, "maskrectarea");
  HitTestLeftTop = ReadPoint(d, kFormInfo, "hittestlefttoppoint");
  HitTestRightTop = ReadPoint(d, kFormInfo, "hittestrighttoppoint");
  HitTestLeftBottom = ReadPoint(d, kFormInfo, "hittestleftbottompoint");
  HitTestRightBottom = ReadPoint(d, kFormInfo, "hittestrightbottompoint");

  // A masked window must at least keep its client area, and hit testing falls back to the
  // frame's own corners where the skin leaves a hit-test point unset.
  if (!SkinMaskName.empty()) {
    if (FrameMaskArea.is_empty()) {
      FrameMaskArea = FrameClientRect;
    } else {
      FrameMaskArea.left = std::min(FrameMaskArea.left, FrameClientRect.left);
      FrameMaskArea.top = std::min(FrameMaskArea.top, FrameClientRect.top);
      FrameMaskArea.right = std::max(FrameMaskArea.right, FrameClientRect.right);
      FrameMaskArea.bottom = std::max(FrameMaskArea.bottom, FrameClientRect.bottom);
    }
    if (HitTestLeftTop.is_unset()) HitTestLeftTop = FrameLeftTop;
    if (HitTestRightTop.is_unset()) HitTestRightTop = FrameRightTop;
    if (HitTestLeftBottom.is_unset()) HitTestLeftBottom = FrameLeftBottom;
    if (HitTestRightBottom.is_unset()) HitTestRightBottom = FrameRightBottom;
  }

  CaptionButtonsRect = ReadRect(d, kFormInfo, "buttonsrect");
  CaptionArea = ReadRect(d, kFormInfo, "captionrect");
  CaptionButtonsOffset = ReadInt(d, kFormInfo, "buttonsoffset", 0);
  CaptionButtonsAtLeft = ReadFlag(d, kFormInfo, "buttonsinleft");
  MenuPopupsUpward = ReadFlag(d, kFormInfo, "mainmenupopupup");
  FrameBorderWidth = ReadInt(d, kFormInfo, "borderwidth", 0);
  AutoInactiveImage = ReadFlag(d, kFormInfo, "autorenderinginactiveimage");
  InactiveEffectKind = ReadInactiveEffect(d, kFormInfo, "inactiveeffect");

  if (FrameRightBottom.x != FrameLeftTop.x && FrameRightBottom.y != FrameLeftTop.y) {
    ClampCornersToClient(FrameClientRect, FrameLeftTop, FrameRightTop, FrameLeftBottom,
                         FrameRightBottom);
  }
}

void TskSkinData::LoadSkinObjects(const SkinDescription& description) {
  for (const std::string& entry : ReadNumberedList(description, "SKINOBJECTS", "")) {
    SkinListItem item = SplitListItem(entry);
    std::unique_ptr<TskDataSkinObject> object = CreateSkinObject(item.type, std::move(item.name));
    if (!object) continue;
    SkinObjects.push_back(std::move(object));
    SkinObjects.back()->LoadFromIni(description);
  }
}

void TskSkinData::LoadSkinControls(const SkinDescription& description) {
  for (const std::string& entry : ReadNumberedList(description, "SKINCONTROLS", "")) {
    SkinListItem item = SplitListItem(entry);
    std::unique_ptr<TskDataSkinControl> control =
        CreateSkinControl(item.type, std::move(item.name));
    if (!control) continue;
    SkinControls.push_back(std::move(control));
    SkinControls.back()->LoadFromIni(description);
  }
}

}  // namespace plumo
