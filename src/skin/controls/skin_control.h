#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/rect.h"
#include "skin/controls/control_host.h"
#include "skin/data/skin_client.h"
#include "skin/paint/anchors.h"
#include "skin/paint/control_image.h"

namespace plumo {

class TskSkinData;

// The pixels of one picture of a skin data object's list, decoded once and found again by the
// record they came from, so a paint does not decode the picture anew.
class SkinPictureCache {
 public:
  // The picture at `index` of the list, or null when the index names none or it has no pixels.
  const Bitmap* Get(const TskSkinData* skin, int32_t index);
  void Clear() { *this = SkinPictureCache(); }
  // The record the pixels were decoded from: it names them, as the pixels' own address is
  // reused when another picture is decoded.
  const void* record() const { return record_; }

 private:
  const void* record_ = nullptr;
  size_t size_ = 0;
  Bitmap pixels_;
};

// The faces a control composed lately, found again by everything that decides their pixels:
// the picture, the rectangle taken from it, the section's geometry, the size and the colour
// around a smaller section. A button
// moves between a handful of looks and a panel keeps one, so a repaint copies a face instead
// of composing it. A skin change forgets them all (a reload may put new pixels where the old
// picture was).
class SkinFaceCache {
 public:
  struct Key {
    const void* picture = nullptr;  // the picture's record
    Rect source;
    ControlSkin skin;
    SizingKind kind = SizingKind::NoImage;
    TargetAnchors target;
    int32_t width = 0;
    int32_t height = 0;
    Color padding;  // the system's button face, around a section smaller than the control
    friend bool operator==(const Key&, const Key&);
  };
  // The face kept for the key, or null.
  const Bitmap* Find(const Key& key) const;
  void Keep(const Key& key, const Bitmap& face);
  void Clear() { entries_.clear(); }

 private:
  // Normal, hover, pressed and disabled: a button's looks all fit.
  static constexpr size_t kEntries = 4;
  struct Entry {
    Key key;
    Bitmap face;
  };
  std::vector<Entry> entries_;  // the newest last
};

// The binding every skinned control has: a skin data object, the name of its section, and
// the paint cycle that draws either the default look or the skin look into one off-screen
// bitmap. The two families below differ only in having a window of their own.
class SkinControlBase : public SkinClient {
 public:
  SkinControlBase(const SkinControlBase&) = delete;
  SkinControlBase& operator=(const SkinControlBase&) = delete;

  TskSkinData* SkinData() const override { return skin_data_; }
  // Keeps the reference and, when that skin is loaded already, takes it up at once; a skin
  // that loads later announces itself.
  virtual void SetSkinData(TskSkinData* skin_data);
  const std::string& SkinDataName() const { return skin_data_name_; }
  // Taken up at the next ReadSection: every paint and every resize reads the section again.
  void SetSkinDataName(std::string name) { skin_data_name_ = std::move(name); }
  // Position of the section among the skin data's controls; -1 while the control is unskinned.
  int32_t SectionIndex() const { return section_index_; }
  bool IsWindowed() const override { return windowed_; }

  void SkinChanging() override;
  void SkinChanged() override;
  virtual void SkinChangeDone() {}
  // The removal notice: a skin data object that goes away is no longer referred to, so the
  // control falls back to its default look and never reaches the freed object.
  virtual void ComponentRemoved(const void* component);

  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;
  virtual void MouseEntered();
  virtual void MouseLeft();

  // Draws the whole control into `surface`, the off-screen bitmap the platform then copies in
  // one piece. It is brought to the control's size; a control that is not opaque finds in it
  // what lies under it, and lets that show.
  virtual void PaintOn(Bitmap& surface, const ControlCanvas& canvas);
  virtual bool Opaque() const { return true; }

  virtual void ReadSection();

 protected:
  SkinControlBase(SkinControlHost& host, bool windowed) : host_(host), windowed_(windowed) {}

  // The paint cycle: read the section, then the default or the skin look.
  void PaintCycle(Bitmap& surface, const ControlCanvas& canvas);
  virtual void DrawUnskinned(Bitmap&, const ControlCanvas&) {}
  virtual void DrawSkinned(Bitmap&, const ControlCanvas&) {}

  int32_t ControlWidth() const { return host_.Bounds().width(); }
  int32_t ControlHeight() const { return host_.Bounds().height(); }
  // The character set captions are drawn in: the skin's strings say, else the fallback font.
  int32_t SkinCharset(int32_t fallback) const;

  SkinControlHost& host_;

 private:
  TskSkinData* skin_data_ = nullptr;
  std::string skin_data_name_;
  int32_t section_index_ = -1;
  bool windowed_;
};

// Windowed skinned controls: they own a platform window and may hold children.
class TskSkinControl : public SkinControlBase {
 protected:
  explicit TskSkinControl(SkinControlHost& host) : SkinControlBase(host, true) {}
};

// Windowless skinned controls, painted on their parent's surface.
class TskGraphicSkinControl : public SkinControlBase {
 protected:
  explicit TskGraphicSkinControl(SkinControlHost& host) : SkinControlBase(host, false) {}
};

// The section geometry, the default font and size, and the fitting of the control's size to
// the section: the same for both families, apart from the window region.
template <typename Family>
class SkinCustomLevel : public Family {
 public:
  int32_t DefaultWidth() const { return default_width_; }
  void SetDefaultWidth(int32_t width);
  int32_t DefaultHeight() const { return default_height_; }
  void SetDefaultHeight(int32_t height);
  const ControlFont& DefaultFont() const { return default_font_; }
  void SetDefaultFont(const ControlFont& font);
  bool UseSkinFont() const { return use_skin_font_; }
  void SetUseSkinFont(bool use) { use_skin_font_ = use; }

  plumo::SizingKind SizingKind() const { return sizing_kind_; }
  // S and the anchors copied from the section, and the anchors moved to the current size;
  // Target().NC is the rectangle descendants lay text and children into.
  const ControlSkin& Geometry() const { return geometry_; }
  const TargetAnchors& Target() const { return target_; }
  // The section's picture as pixels, or null.
  const Bitmap* SectionPicture() const;

  void ReadSection() override;
  void SkinChanged() override;
  void SetSkinData(TskSkinData* skin_data) override;
  void ComponentRemoved(const void* component) override;

  // Every move or resize: a skinned control fits the requested size to its section first.
  virtual void RequestBounds(const Rect& requested);
  virtual void FitToSkin(int32_t& width, int32_t& height);

 protected:
  using Family::Family;

  virtual void DefaultFontChanged() {}
  void DrawUnskinned(Bitmap& bitmap, const ControlCanvas& canvas) override;
  void DrawSkinned(Bitmap& bitmap, const ControlCanvas& canvas) override;
  // The face from `source_rect` of the section's picture (S, or a state rectangle of S's
  // size), at the control's size; bitmaps the composition resizes come back at that size.
  void ComposeFace(Bitmap& bitmap, const Rect& source_rect, const ControlCanvas& canvas) const;
  virtual void UpdateSkinRegion() {}
  const Bitmap* SectionMask() const;

 private:
  void ForgetPictures();

  int32_t default_width_ = 0;
  int32_t default_height_ = 0;
  ControlFont default_font_ = DefaultControlFont();
  bool use_skin_font_ = true;
  ControlSkin geometry_;
  TargetAnchors target_;
  plumo::SizingKind sizing_kind_ = plumo::SizingKind::NoImage;
  SkinPictureCache picture_;
  SkinPictureCache mask_;
  mutable SkinFaceCache faces_;
  const Bitmap* section_picture_ = nullptr;
  const Bitmap* section_mask_ = nullptr;
};

// The windowed custom control also cuts its window to the section's mask.
class TskSkinCustomControl : public SkinCustomLevel<TskSkinControl> {
 protected:
  explicit TskSkinCustomControl(SkinControlHost& host) : SkinCustomLevel(host) {}
  void UpdateSkinRegion() override;

 private:
  bool has_region_ = false;
};

class TskGraphicSkinCustomControl : public SkinCustomLevel<TskGraphicSkinControl> {
 protected:
  explicit TskGraphicSkinCustomControl(SkinControlHost& host) : SkinCustomLevel(host) {}
};

extern template class SkinCustomLevel<TskSkinControl>;
extern template class SkinCustomLevel<TskGraphicSkinControl>;

}  // namespace plumo
