#include "skin/controls/skin_control.h"

#include <optional>

#include "skin/data/control_sections.h"
#include "skin/data/resource_strings.h"
#include "skin/data/skin_data.h"
#include "skin/paint/picture_pixels.h"

namespace plumo {

const Bitmap* SkinPictureCache::Get(const TskSkinData* skin, int32_t index) {
  if (skin == nullptr || index < 0 || static_cast<size_t>(index) >= skin->PictureList.size()) {
    return nullptr;
  }
  const Picture& picture = skin->PictureList[static_cast<size_t>(index)];
  const std::span<const uint8_t> record = picture.record();
  if (record_ != record.data() || size_ != record.size()) {
    pixels_ = BitmapFromPicture(picture);
    record_ = record.data();
    size_ = record.size();
  }
  return pixels_.is_empty() ? nullptr : &pixels_;
}

bool operator==(const SkinFaceCache::Key& a, const SkinFaceCache::Key& b) {
  const auto same_anchors = [](const SkinAnchors& x, const SkinAnchors& y) {
    return x.LT == y.LT && x.RT == y.RT && x.LB == y.LB && x.RB == y.RB && x.C == y.C;
  };
  const auto same_target = [](const TargetAnchors& x, const TargetAnchors& y) {
    return x.NLT == y.NLT && x.NRT == y.NRT && x.NLB == y.NLB && x.NRB == y.NRB && x.NC == y.NC;
  };
  return a.picture == b.picture && a.source == b.source && a.skin.S == b.skin.S &&
         same_anchors(a.skin.anchors, b.skin.anchors) && a.kind == b.kind &&
         same_target(a.target, b.target) && a.width == b.width && a.height == b.height &&
         a.padding == b.padding;
}

const Bitmap* SkinFaceCache::Find(const Key& key) const {
  for (const Entry& entry : entries_) {
    if (entry.key == key) return &entry.face;
  }
  return nullptr;
}

void SkinFaceCache::Keep(const Key& key, const Bitmap& face) {
  if (entries_.size() == kEntries) entries_.erase(entries_.begin());
  entries_.push_back({key, face});
}

// --- Binding and paint cycle ---------------------------------------------------------------

void SkinControlBase::SetSkinData(TskSkinData* skin_data) {
  skin_data_ = skin_data;
  if (skin_data_ != nullptr && !skin_data_->EmptySkin) SkinChanged();
}

void SkinControlBase::SkinChanging() {
  section_index_ = -1;
}

void SkinControlBase::SkinChanged() {
  ReadSection();
  host_.Repaint();
}

void SkinControlBase::ComponentRemoved(const void* component) {
  if (component != nullptr && component == skin_data_) skin_data_ = nullptr;
}

void SkinControlBase::MouseEntered() {
  if (OnMouseEnter) OnMouseEnter();
}

void SkinControlBase::MouseLeft() {
  if (OnMouseLeave) OnMouseLeave();
}

void SkinControlBase::ReadSection() {
  if (skin_data_ == nullptr || skin_data_->EmptySkin) {
    section_index_ = -1;
    return;
  }
  section_index_ = skin_data_->FindControlIndex(skin_data_name_);
}

void SkinControlBase::PaintOn(Bitmap& surface, const ControlCanvas& canvas) {
  PaintCycle(surface, canvas);
}

void SkinControlBase::PaintCycle(Bitmap& surface, const ControlCanvas& canvas) {
  const int32_t width = ControlWidth();
  const int32_t height = ControlHeight();
  if (width <= 0 || height <= 0) return;
  ReadSection();
  // The caller's surface is the off-screen bitmap itself: it has the control's size, and
  // drawing into it spares a second copy of every pixel.
  surface.Resize(width, height);
  if (section_index_ == -1) {
    DrawUnskinned(surface, canvas);
  } else {
    DrawSkinned(surface, canvas);
  }
}

int32_t SkinControlBase::SkinCharset(int32_t fallback) const {
  if (skin_data_ != nullptr && skin_data_->ResourceStrData() != nullptr) {
    return skin_data_->ResourceStrData()->CharSet;
  }
  return fallback;
}

// --- Custom level ---------------------------------------------------------------------------

template <typename Family>
void SkinCustomLevel<Family>::SetDefaultWidth(int32_t width) {
  default_width_ = width;
  if (this->SectionIndex() != -1 || width <= 0) return;
  const Rect b = this->host_.Bounds();
  RequestBounds({b.left, b.top, b.left + width, b.bottom});
}

template <typename Family>
void SkinCustomLevel<Family>::SetDefaultHeight(int32_t height) {
  default_height_ = height;
  if (this->SectionIndex() != -1 || height <= 0) return;
  const Rect b = this->host_.Bounds();
  RequestBounds({b.left, b.top, b.right, b.top + height});
}

template <typename Family>
void SkinCustomLevel<Family>::SetDefaultFont(const ControlFont& font) {
  default_font_ = font;
  DefaultFontChanged();
  if (this->SectionIndex() == -1) this->host_.Repaint();
}

template <typename Family>
const Bitmap* SkinCustomLevel<Family>::SectionPicture() const {
  return section_picture_;
}

template <typename Family>
const Bitmap* SkinCustomLevel<Family>::SectionMask() const {
  return section_mask_;
}

template <typename Family>
void SkinCustomLevel<Family>::ForgetPictures() {
  picture_.Clear();
  mask_.Clear();
  faces_.Clear();
  section_picture_ = nullptr;
  section_mask_ = nullptr;
}

template <typename Family>
void SkinCustomLevel<Family>::ReadSection() {
  Family::ReadSection();
  const int32_t index = this->SectionIndex();
  if (index == -1) return;
  const auto& section = *this->SkinData()->SkinControls[static_cast<size_t>(index)];
  const auto* custom = dynamic_cast<const TskDataSkinCustomControl*>(&section);
  if (custom == nullptr) {
    // A section without geometry has nothing to fit the control to: it keeps its size, and
    // the face is the button face (the stale rectangle of an earlier section would snap the
    // control to a size the skin never asked for).
    geometry_ = {};
    sizing_kind_ = plumo::SizingKind::NoImage;
    section_picture_ = nullptr;
    section_mask_ = nullptr;
    return;
  }
  geometry_ = {custom->SkinRect,
               {custom->LeftTopPoint, custom->RightTopPoint, custom->LeftBottomPoint,
                custom->RightBottomPoint, custom->ClientRect}};
  section_picture_ = picture_.Get(this->SkinData(), custom->PictureIndex);
  section_mask_ =
      this->IsWindowed() ? mask_.Get(this->SkinData(), custom->MaskPictureIndex) : nullptr;
  sizing_kind_ = DeriveSizingKind(geometry_);
}

template <typename Family>
void SkinCustomLevel<Family>::SetSkinData(TskSkinData* skin_data) {
  if (skin_data != this->SkinData()) ForgetPictures();
  Family::SetSkinData(skin_data);
}

template <typename Family>
void SkinCustomLevel<Family>::ComponentRemoved(const void* component) {
  if (component != nullptr && component == this->SkinData()) ForgetPictures();
  Family::ComponentRemoved(component);
}

template <typename Family>
void SkinCustomLevel<Family>::FitToSkin(int32_t& width, int32_t& height) {
  plumo::FitToSkin(geometry_, sizing_kind_, this->SectionIndex() != -1, width, height, target_);
}

template <typename Family>
void SkinCustomLevel<Family>::RequestBounds(const Rect& requested) {
  ReadSection();
  const Rect current = this->host_.Bounds();
  int32_t width = requested.width();
  int32_t height = requested.height();
  const bool refit =
      this->SectionIndex() != -1 && (width != current.width() || height != current.height());
  if (refit) {
    FitToSkin(width, height);
    if (sizing_kind_ == plumo::SizingKind::Fixed) target_.NC = geometry_.anchors.C;
  }
  this->host_.ApplyBounds(
      {requested.left, requested.top, requested.left + width, requested.top + height});
  if (refit) {
    UpdateSkinRegion();
    this->host_.Repaint();
  }
}

template <typename Family>
void SkinCustomLevel<Family>::SkinChanged() {
  // A reload may put new pictures where the old ones were.
  ForgetPictures();
  ReadSection();
  const Rect b = this->host_.Bounds();
  bool resized = false;
  if (this->SectionIndex() == -1) {
    // The default size is applied, but counts as no change: the look is repainted below.
    const int32_t width = default_width_ > 0 ? default_width_ : b.width();
    const int32_t height = default_height_ > 0 ? default_height_ : b.height();
    if (width != b.width() || height != b.height()) {
      RequestBounds({b.left, b.top, b.left + width, b.top + height});
    }
  } else {
    int32_t width = b.width();
    int32_t height = b.height();
    FitToSkin(width, height);
    if (width != b.width()) {
      RequestBounds({b.left, b.top, b.left + width, b.bottom});
      resized = true;
    }
    const Rect now = this->host_.Bounds();
    if (height != now.height()) {
      RequestBounds({now.left, now.top, now.right, now.top + height});
      resized = true;
    }
  }
  if (!resized || this->SectionIndex() == -1) {
    UpdateSkinRegion();
    this->host_.Repaint();
  }
}

template <typename Family>
void SkinCustomLevel<Family>::DrawUnskinned(Bitmap& bitmap, const ControlCanvas& canvas) {
  bitmap.Fill(canvas.Resolve(clBtnFace));
}

template <typename Family>
void SkinCustomLevel<Family>::DrawSkinned(Bitmap& bitmap, const ControlCanvas& canvas) {
  ComposeFace(bitmap, geometry_.S, canvas);
}

template <typename Family>
void SkinCustomLevel<Family>::ComposeFace(Bitmap& bitmap, const Rect& source_rect,
                                          const ControlCanvas& canvas) const {
  const int32_t width = bitmap.width();
  const int32_t height = bitmap.height();
  // Where the skin draws nothing (no picture, or an empty source), the face is the button
  // face rather than whatever the bitmap held.
  if (section_picture_ == nullptr || sizing_kind_ == plumo::SizingKind::NoImage) {
    bitmap.Fill(canvas.Resolve(clBtnFace));
    return;
  }
  const Color padding = canvas.Resolve(clBtnFace);
  const SkinFaceCache::Key key{picture_.record(), source_rect, geometry_, sizing_kind_,
                               target_,           width,       height,    padding};
  if (const Bitmap* kept = faces_.Find(key)) {
    bitmap = *kept;
    return;
  }
  // Composed afresh, not over the last paint: where the section reaches no pixel the face is
  // the same on every paint, and a kept face holds only what the skin decides.
  Bitmap face;
  ComposeControlImage(face, section_picture_, source_rect, geometry_, sizing_kind_, target_, width,
                      height);
  if (face.width() != width || face.height() != height) {
    // A fixed section or a bar may bring its own size: it is drawn at (0, 0) of a face of the
    // control's size, as the off-screen bitmap is drawn on the control.
    Bitmap sized(width, height);
    sized.Fill(padding);
    CopyRect(sized, Point{0, 0}, face, face.rect());
    face = std::move(sized);
  }
  faces_.Keep(key, face);
  bitmap = std::move(face);
}

template class SkinCustomLevel<TskSkinControl>;
template class SkinCustomLevel<TskGraphicSkinControl>;

// --- Window region --------------------------------------------------------------------------

void TskSkinCustomControl::UpdateSkinRegion() {
  const Bitmap* mask = SectionMask();
  const bool skinned = SectionIndex() != -1;
  std::optional<Region> region;
  if (mask != nullptr && skinned) {
    region = ComposeControlRegion(*mask, Geometry(), SizingKind(), Target(), ControlWidth(),
                                  ControlHeight());
  }
  if (region) {
    host_.SetWindowRegion(&*region);
    has_region_ = true;
  } else if (has_region_) {
    // No section mask, or none that fits this size: a region cut for an earlier size or
    // skin would hide parts of the control, so the window gets its rectangle back.
    host_.SetWindowRegion(nullptr);
    has_region_ = false;
  }
}

}  // namespace plumo
