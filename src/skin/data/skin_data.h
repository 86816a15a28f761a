#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/point.h"
#include "base/rect.h"
#include "skin/data/control_sections.h"
#include "skin/data/frame_sections.h"
#include "skin/data/picture.h"
#include "skin/data/section_keys.h"
#include "skin/data/skin_messages.h"
#include "skin/data/values.h"
#include "skin/data/window_data.h"

namespace plumo {

class SkinDescription;
class TskCompressedStoredSkin;
class TskResourceStrData;
class TskSkinData;

inline constexpr const char* kVersionSection = "VERSION";
inline constexpr const char* kPicturesSection = "PICTURES";
inline constexpr const char* kFormInfoSection = "FORMINFO";
inline constexpr const char* kSkinObjectsSection = "SKINOBJECTS";
inline constexpr const char* kSkinControlsSection = "SKINCONTROLS";

// How a skin data object tells the program's forms that its skin changes. The platform layer
// sends a window message to every form; delivery is synchronous, so every form has handled a
// message before the loader takes its next step.
class SkinMessageSink {
 public:
  virtual ~SkinMessageSink() = default;
  virtual void DeliverSkinMessage(uint32_t message, TskSkinData& sender) = 0;
};

// One loaded skin: its pictures, the geometry of the skinned frame, the popup and hint window
// values, and the section objects the skinned frame and controls take their looks from.
class TskSkinData {
 public:
  explicit TskSkinData(SkinMessageSink* sink = nullptr) : sink_(sink) {}
  ~TskSkinData();
  TskSkinData(const TskSkinData&) = delete;
  TskSkinData& operator=(const TskSkinData&) = delete;

  // While a designer edits the component, assigning a stored skin only keeps the reference.
  bool Designing = false;

  TskCompressedStoredSkin* CompressedStoredSkin() const { return compressed_stored_skin_; }
  // Keeps the reference and, outside the designer, loads the skin at once.
  void SetCompressedStoredSkin(TskCompressedStoredSkin* stored_skin);

  TskResourceStrData* ResourceStrData() const { return resource_str_data_; }
  // Keeps the reference and, outside the designer, tells the forms (also when set to none).
  void SetResourceStrData(TskResourceStrData* strings);

  // The framework's removal notice: a removed component is no longer referred to.
  void ComponentRemoved(const void* component);

  void LoadFromStoredSkin(const TskCompressedStoredSkin& stored_skin);
  void BroadcastSkinMessage(uint32_t message);

  // Position of the first section object with exactly this section name, or -1.
  int FindObjectIndex(std::string_view section_name) const;
  int FindControlIndex(std::string_view section_name) const;

  void ClearSections();
  void ClearSkin();

  // The keys of [VERSION] and of [FORMINFO] in load order, with the members that hold them.
  void VisitVersionKeys(SectionKeyVisitor& v);
  void VisitFormInfoKeys(SectionKeyVisitor& v);
  // What loading does once [FORMINFO] is read (and SkinMaskName is known): a masked window keeps
  // at least its client area and takes the frame's corners for hit-test points the skin leaves
  // unset; the frame's corners may not reach into the client area from outside.
  void AdjustFormInfo();

  // Frame geometry and caption values from [FORMINFO].
  Rect CaptionButtonsRect;
  Rect CaptionArea;
  int32_t CaptionButtonsOffset = 0;
  bool CaptionButtonsAtLeft = false;
  bool AutoInactiveImage = false;
  InactiveEffect InactiveEffectKind = InactiveEffect::iebrightness;
  TskDataSkinPopupWindow PopupWindowData;
  TskDataSkinHintWindow HintWindowData;
  bool EmptySkin = true;
  Picture SkinPicture;
  Picture InactiveSkinPicture;
  Picture SkinMask;
  std::vector<Picture> PictureList;
  std::string SkinPictureName, InactiveSkinPictureName, SkinMaskName;
  std::vector<std::string> PictureListNames;
  std::vector<std::unique_ptr<TskDataSkinObject>> SkinObjects;
  std::vector<std::unique_ptr<TskDataSkinControl>> SkinControls;
  Point FrameLeftTop, FrameRightTop, FrameLeftBottom, FrameRightBottom;
  int32_t FrameBgPictureIndex = -1;
  int32_t MdiBgPictureIndex = -1;
  bool MenuPopupsUpward = false;
  Rect FrameMaskArea;
  Point HitTestLeftTop, HitTestRightTop, HitTestLeftBottom, HitTestRightBottom;
  Rect FrameClientRect;
  int32_t FrameBorderWidth = 0;
  bool FrameStretchTop = false;
  bool FrameStretchLeft = false;
  bool FrameStretchRight = false;
  bool FrameStretchBottom = false;
  std::string SkinInfoName, SkinInfoAuthor, SkinInfoAuthorUrl, SkinInfoAuthorEmail,
      SkinInfoComments;

 private:
  void LoadSkinObjects(const SkinDescription& description);
  void LoadSkinControls(const SkinDescription& description);

  SkinMessageSink* sink_;
  TskCompressedStoredSkin* compressed_stored_skin_ = nullptr;
  TskResourceStrData* resource_str_data_ = nullptr;
};

// Splits a section list entry "name:type" at its first colon; without a colon both are empty.
struct SkinListItem {
  std::string name;
  std::string type;
};
SkinListItem SplitListItem(std::string_view entry);

}  // namespace plumo
