#include "skin/frame/frame_controller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "skin/data/resource_strings.h"
#include "skin/data/skin_data.h"
#include "skin/frame/frame_text.h"
#include "skin/frame/window_states.h"
#include "skin/paint/compose.h"
#include "skin/paint/effect_bmp.h"
#include "skin/paint/effect_tables.h"
#include "skin/paint/geometry.h"
#include "skin/paint/picture_pixels.h"
#include "skin/paint/raster.h"

namespace plumo {

// The skin's pictures as pixels, decoded once a skin change: the frame paints from them at
// every size, and its objects keep pointers to them until the next change.
struct FrameController::Pictures {
  Bitmap frame;
  Bitmap inactive;
  Bitmap mask;
  std::vector<Bitmap> list;
  std::vector<const Bitmap*> list_pointers;
};

namespace {

constexpr std::array kButtonOrder{SkinCommand::cmclose, SkinCommand::cmmaximize,
                                  SkinCommand::cmminimize, SkinCommand::cmrollup,
                                  SkinCommand::cmminimizetotray};

bool IsButtonLike(const TskActiveSkinObject& object) {
  return dynamic_cast<const TskSkinStdButtonObject*>(&object) != nullptr ||
         dynamic_cast<const TskSkinAnimateObject*>(&object) != nullptr;
}

bool IsCaption(const TskActiveSkinObject& object) {
  return dynamic_cast<const TskSkinCaptionObject*>(&object) != nullptr;
}

// The command of a standard button or animate object.
std::optional<SkinCommand> CommandOf(const TskActiveSkinObject& object) {
  if (const auto* button = dynamic_cast<const TskSkinStdButtonObject*>(&object))
    return button->Command;
  if (const auto* animate = dynamic_cast<const TskSkinAnimateObject*>(&object))
    return animate->Command;
  return std::nullopt;
}

bool CommandAllowed(SkinCommand command, unsigned icons) {
  switch (command) {
    case SkinCommand::cmclose:
      return true;
    case SkinCommand::cmmaximize:
      return icons & biMaximize;
    case SkinCommand::cmminimize:
      return icons & biMinimize;
    case SkinCommand::cmsysmenu:
      return icons & biSystemMenu;
    case SkinCommand::cmrollup:
      return icons & biRollUp;
    case SkinCommand::cmminimizetotray:
      return icons & biMinimizeToTray;
    case SkinCommand::cmdefault:
      return false;
  }
  return false;
}

struct HintText {
  const char* key;
  const char* builtin;
};

HintText HintFor(SkinCommand command) {
  switch (command) {
    case SkinCommand::cmclose:
      return {"CLOSEBUTTON_HINT", "关闭"};
    case SkinCommand::cmmaximize:
      return {"MAXBUTTON_HINT", "最大化"};
    case SkinCommand::cmminimize:
      return {"MINBUTTON_HINT", "最小化"};
    case SkinCommand::cmsysmenu:
      return {"MENUBUTTON_HINT", "系统菜单"};
    case SkinCommand::cmrollup:
      return {"ROLLUPBUTTON_HINT", "卷起"};
    case SkinCommand::cmminimizetotray:
      return {"TRAYBUTTON_HINT", "最小化到系统托盘区"};
    case SkinCommand::cmdefault:
      break;
  }
  return {"", ""};
}

// Which corner zones of the frame picture a point lies in decides how a frame-drawn object
// follows the window's size.
struct Zones {
  Rect lt, rt, lb, rb;
};

Rect MoveWithFrame(const Rect& r, const Zones& z, int32_t dx, int32_t dy) {
  const Point tl{r.left, r.top};
  const Point br{r.right, r.bottom};
  const auto in = [](const Rect& zone, Point p) { return zone.contains(p); };
  if (in(z.lt, tl) && in(z.lt, br)) return r;
  if (in(z.rt, tl) && in(z.rt, br)) return r.offset_by(dx, 0);
  if (in(z.lb, tl) && in(z.lb, br)) return r.offset_by(0, dy);
  if (in(z.rb, tl) && in(z.rb, br)) return r.offset_by(dx, dy);
  if (in(z.lt, tl) && in(z.rb, br)) return {r.left, r.top, r.right + dx, r.bottom + dy};
  if (in(z.lt, tl) && in(z.rt, br)) return {r.left, r.top, r.right + dx, r.bottom};
  if (in(z.lb, tl) && in(z.rb, br)) return {r.left, r.top + dy, r.right + dx, r.bottom + dy};
  if (in(z.lt, tl) && in(z.lb, br)) return {r.left, r.top, r.right, r.bottom + dy};
  if (in(z.rt, tl) && in(z.rb, br)) return {r.left + dx, r.top, r.right + dx, r.bottom + dy};
  return r;
}

}  // namespace

FrameController::FrameController(FrameHost& host) : host_(host) {
  CreateDefaultButtons();
}

FrameController::~FrameController() = default;

// --- Settings ------------------------------------------------------------------------------------

void FrameController::SetSkinData(TskSkinData* skin_data) {
  skin_data_ = skin_data;
  ApplySkin();
}

void FrameController::SetBorderIcons(unsigned icons) {
  border_icons_ = icons;
  // The skin's own buttons follow the new set at once; a frame without a skin shows the
  // default buttons the set allows.
  FreeObjects();
  if (loaded_) {
    objects_ = CreateFrameObjects(*this, skin_data_->SkinObjects, pictures_->list_pointers);
    ApplyVisibility();
    ApplyHints();
    Rebuild();
    RefreshCaptionActivity(false);
  } else {
    CreateDefaultButtons();
  }
  host_.RepaintFrame();
}

void FrameController::SkinDataRemoved(const void* component) {
  if (component == nullptr) return;
  if (component == skin_data_) {
    skin_data_ = nullptr;
    ApplySkin();
  }
  if (component == MenusSkinData) MenusSkinData = nullptr;
}

// --- Skin change ---------------------------------------------------------------------------------

void FrameController::ApplySkin() {
  hovered_ = previous_ = captured_ = -1;
  FreeObjects();
  loaded_ = false;
  pictures_.reset();
  client_tile_.reset();
  pieces_ = {};
  if (skin_data_ != nullptr && !skin_data_->EmptySkin) {
    auto pictures = std::make_unique<Pictures>();
    pictures->frame = BitmapFromPicture(skin_data_->SkinPicture);
    pictures->inactive = BitmapFromPicture(skin_data_->InactiveSkinPicture);
    pictures->mask = BitmapFromPicture(skin_data_->SkinMask);
    // A skin whose frame picture cannot be shown has no frame to give; the form keeps the
    // frame drawn without a skin.
    if (!pictures->frame.is_empty()) {
      const auto& list = skin_data_->PictureList;
      pictures->list.resize(list.size());
      pictures->list_pointers.assign(list.size(), nullptr);
      for (const auto& section : skin_data_->SkinObjects) {
        const int32_t index = section->ActivePictureIndex;
        if (index < 0 || static_cast<size_t>(index) >= list.size()) continue;
        Bitmap& decoded = pictures->list[static_cast<size_t>(index)];
        if (decoded.is_empty()) decoded = BitmapFromPicture(list[static_cast<size_t>(index)]);
        if (!decoded.is_empty()) pictures->list_pointers[static_cast<size_t>(index)] = &decoded;
      }
      pictures_ = std::move(pictures);
      loaded_ = true;
    }
  }
  if (loaded_) {
    objects_ = CreateFrameObjects(*this, skin_data_->SkinObjects, pictures_->list_pointers);
    ApplyVisibility();
    ApplyHints();
  } else {
    RemoveRegion();
    CreateDefaultButtons();
  }

  BringUpToMinimumSize();
  const Rect bounds = host_.WindowRect();
  W_ = bounds.width();
  H_ = bounds.height();
  if (loaded_) Rebuild();

  host_.RepaintFrame();
  host_.RepaintClient();
  RefreshCaptionActivity(true);
  StartTimer(FrameTimer::Hover);
  if (OnChangeSkinData) OnChangeSkinData();
  if (ClientWidth > 0 || ClientHeight > 0) {
    const Rect client = CalcClientRect(host_.WindowRect());
    host_.SetClientSize(ClientWidth > 0 ? ClientWidth : client.width(),
                        ClientHeight > 0 ? ClientHeight : client.height());
  }
}

void FrameController::FreeObjects() {
  objects_.clear();
  hovered_ = previous_ = captured_ = -1;
}

void FrameController::CreateDefaultButtons() {
  objects_.clear();
  for (SkinCommand command :
       {SkinCommand::cmclose, SkinCommand::cmmaximize, SkinCommand::cmminimize,
        SkinCommand::cmrollup, SkinCommand::cmsysmenu, SkinCommand::cmminimizetotray}) {
    objects_.push_back(std::make_unique<TskSkinStdButtonObject>(*this, command));
  }
  ApplyVisibility();
  ApplyHints();
}

void FrameController::ApplyVisibility() {
  for (auto& object : objects_) {
    if (!IsButtonLike(*object)) continue;
    if (HideCaptionButtons) {
      object->Enabled = false;
      object->Visible = object->NormalImageInFrame();
      continue;
    }
    const auto* animate = dynamic_cast<const TskSkinAnimateObject*>(object.get());
    if (animate != nullptr && !animate->ButtonStyle) continue;
    const SkinCommand command = *CommandOf(*object);
    if (command == SkinCommand::cmdefault) {
      bool visible = false;
      if (OnActivateCustomObject) OnActivateCustomObject(object->IDName, visible);
      object->Visible = visible;
    } else if (!CommandAllowed(command, border_icons_)) {
      // A look that is part of the frame picture stays drawn, but does nothing.
      object->Enabled = false;
      object->Visible = object->NormalImageInFrame();
    }
  }
}

void FrameController::ApplyHints() {
  if (!UseDefaultObjectHint || skin_data_ == nullptr) return;
  const TskResourceStrData* strings = skin_data_->ResourceStrData();
  for (auto& object : objects_) {
    const std::optional<SkinCommand> command = CommandOf(*object);
    if (!command || *command == SkinCommand::cmdefault) continue;
    const HintText hint = HintFor(*command);
    object->Hint = strings ? strings->Lookup(hint.key) : std::string(hint.builtin);
  }
}

void FrameController::BringUpToMinimumSize() {
  const plumo::Size min = MinimumSize();
  Rect r = host_.WindowRect();
  const bool narrow = r.width() < min.width;
  const bool low = r.height() < min.height;
  if (narrow && low) {
    host_.SetWindowRect({r.left, r.top, r.left + min.width, r.top + min.height});
  } else if (low) {
    host_.SetWindowRect({r.left, r.top, r.right, r.top + min.height});
  } else if (narrow) {
    host_.SetWindowRect({r.left, r.top, r.left + min.width, r.bottom});
  } else {
    NudgeWidth();
  }
  r = host_.WindowRect();
  if ((rolled_up_ || Minimized()) && r.height() != min.height) {
    host_.SetWindowRect({r.left, r.top, r.right, r.top + min.height});
  }
  r = host_.WindowRect();
  if (Minimized() && r.width() != min.width) {
    host_.SetWindowRect({r.left, r.top, r.left + min.width, r.bottom});
  }
}

// One pixel wider and back: the platform sizes the window twice, and the frame is laid out
// and its non-client area recalculated on the way.
void FrameController::NudgeWidth() {
  const Rect r = host_.WindowRect();
  host_.SetWindowRect({r.left, r.top, r.right + 1, r.bottom});
  host_.SetWindowRect(r);
}

// --- Layout
// ---------------------------------------------------------------------------------------

void FrameController::Rebuild() {
  if (!loaded_) return;
  if (W_ == 0 || H_ == 0) {
    const Rect bounds = host_.WindowRect();
    if (W_ == 0) W_ = bounds.width();
    if (H_ == 0) H_ = bounds.height();
  }
  MoveGeometry();
  LayoutObjects();
  RebuildRegion();
  if (!region_) host_.RepaintFrame();
}

void FrameController::MoveGeometry() {
  geometry_ = MoveFrameGeometry(*skin_data_, W_, H_);
}

TskActiveSkinObject* FrameController::FirstObjectFor(SkinCommand command) const {
  for (const auto& object : objects_) {
    if (!object->Visible || !object->InOwnPicture) continue;
    if (CommandOf(*object) == command) return object.get();
  }
  return nullptr;
}

void FrameController::LayoutObjects() {
  const FrameGeometry& g = geometry_;
  const int32_t pw = g.picture_width;
  const int32_t ph = g.picture_height;
  const SkinAnchors& a = g.anchors;
  const Zones zones{{0, 0, a.LT.x, a.LT.y},
                    {a.RT.x, 0, pw, a.RT.y},
                    {0, a.LB.y, a.LB.x, ph},
                    {a.RB.x, a.RB.y, pw, ph}};
  const int32_t dx = g.target.NRB.x - a.RB.x;
  const int32_t dy = g.target.NRB.y - a.RB.y;
  for (auto& object : objects_) {
    if (object->NormalImageInFrame())
      object->ObjectRect = MoveWithFrame(object->SkinRect, zones, dx, dy);
  }

  Rect row = g.buttons;
  if (row.is_empty()) row = g.caption;
  if (row.is_empty()) return;
  const int32_t top = row.top;
  const int32_t offset = paint::InReach(skin_data_->CaptionButtonsOffset);
  const auto size_of = [this](const TskActiveSkinObject& object) {
    if (CommandOf(object) == SkinCommand::cmsysmenu && ShowIcon && object.InOwnPicture) {
      return host_.SmallIconSize();
    }
    return plumo::Size{object.SkinRect.width(), object.SkinRect.height()};
  };
  std::vector<TskActiveSkinObject*> row_objects;
  for (SkinCommand command : kButtonOrder) {
    if (TskActiveSkinObject* object = FirstObjectFor(command)) row_objects.push_back(object);
  }
  for (const auto& object : objects_) {
    if (object->Visible && object->InOwnPicture && CommandOf(*object) == SkinCommand::cmdefault)
      row_objects.push_back(object.get());
  }
  TskActiveSkinObject* caption = nullptr;
  for (const auto& object : objects_) {
    if (IsCaption(*object)) {
      caption = object.get();
      break;
    }
  }
  TskActiveSkinObject* sysmenu = FirstObjectFor(SkinCommand::cmsysmenu);

  if (!skin_data_->CaptionButtonsAtLeft) {
    int32_t x = row.right;
    for (TskActiveSkinObject* object : row_objects) {
      const plumo::Size s = size_of(*object);
      object->ObjectRect = {x - s.width, top, x, top + s.height};
      x -= s.width + offset;
    }
    if (g.buttons.is_empty() && caption != nullptr) caption->ObjectRect.right = x + offset;
    if (sysmenu != nullptr) {
      const plumo::Size s = size_of(*sysmenu);
      const Rect& c = g.caption;
      const int32_t y = c.top + c.height() / 2 - s.height / 2;
      sysmenu->ObjectRect = {c.left, y, c.left + s.width, y + s.height};
      if (caption != nullptr) caption->ObjectRect.left = c.left + s.width;
    }
  } else {
    int32_t x = row.left;
    for (TskActiveSkinObject* object : row_objects) {
      const plumo::Size s = size_of(*object);
      object->ObjectRect = {x, top, x + s.width, top + s.height};
      x += s.width + offset;
    }
    if (g.buttons.is_empty()) {
      if (sysmenu != nullptr) {
        const plumo::Size s = size_of(*sysmenu);
        sysmenu->ObjectRect = {x, top, x + s.width, top + s.height};
        x += s.width + offset;
      }
      if (caption != nullptr) caption->ObjectRect.left = x + offset;
    } else if (sysmenu != nullptr) {
      const plumo::Size s = size_of(*sysmenu);
      const Rect& c = g.caption;
      const int32_t y = c.top + c.height() / 2 - s.height / 2;
      sysmenu->ObjectRect = {c.left, y, c.left + s.width, y + s.height};
      if (caption != nullptr) caption->ObjectRect.left = c.left + s.width;
    }
  }
}

void FrameController::LayoutDefaultButtons() {
  const int32_t bar = DefaultCaptionHeight(BorderStyle);
  const int32_t size = IsToolWindow(BorderStyle) ? 13 : 17;
  const int32_t top = 3 + (bar - size) / 2;
  int32_t x = W_ - 5;
  for (SkinCommand command : kButtonOrder) {
    if (TskActiveSkinObject* object = FirstObjectFor(command)) {
      object->ObjectRect = {x - size, top, x, top + size};
      x -= size + 2;
    }
  }
  if (TskActiveSkinObject* sysmenu = FirstObjectFor(SkinCommand::cmsysmenu)) {
    sysmenu->ObjectRect = {5, top, 5 + size, top + size};
  }
}

void FrameController::RebuildRegion() {
  if (!HasBorder() || !loaded_ || pictures_->mask.is_empty()) {
    RemoveRegion();
    return;
  }
  const SkinAnchors mask_anchors{geometry_.anchors.LT, geometry_.anchors.RT, geometry_.anchors.LB,
                                 geometry_.anchors.RB, skin_data_->FrameMaskArea};
  TargetAnchors mask_target = geometry_.target;
  mask_target.NC = geometry_.mask_area;
  MaskStrips strips = ComposeMaskStrips(mask_anchors, mask_target, pictures_->mask, W_, H_);
  // At every size, rolled up too, the shape is the moved mask rectangle and the strips' black
  // pixels, even where the moved corner points cross.
  Region region = UniteMaskStrips(strips, geometry_.mask_area);
  // Only a sizeable frame asks the strips where its edges are.
  strips_ = IsSizeable(BorderStyle) ? std::move(strips) : MaskStrips{};
  // A shape without a pixel would make the window vanish: it keeps its rectangle instead.
  if (region.is_empty()) {
    if (region_) {
      region_.reset();
      host_.SetWindowRegion(nullptr);
    }
    return;
  }
  region_ = std::move(region);
  host_.SetWindowRegion(&*region_);
}

void FrameController::RemoveRegion() {
  strips_ = {};
  if (region_) {
    region_.reset();
    host_.SetWindowRegion(nullptr);
  }
}

// --- Painting
// ---------------------------------------------------------------------------------------

const Bitmap* FrameController::FramePicture() const {
  return pictures_ ? &pictures_->frame : nullptr;
}

Rect FrameController::CalcClientRect(const Rect& window) {
  if (!HasBorder()) return window;
  if (!loaded_) return UnskinnedClientRect(BorderStyle, window);
  W_ = window.width();
  H_ = window.height();
  MoveGeometry();
  return SkinnedClientRect(*skin_data_, window);
}

Rect FrameController::ClientArea() const {
  if (!HasBorder()) return {0, 0, W_, H_};
  if (!loaded_) return UnskinnedClientRect(BorderStyle, {0, 0, W_, H_});
  return geometry_.target.NC;
}

bool FrameController::InactiveEffectOnFrame() const {
  return loaded_ && !active_ && skin_data_->AutoInactiveImage;
}

Color FrameController::InactiveTextColor(Color color) const {
  Bitmap one(1, 1);
  one.set_pixel(0, 0, color);
  TskEffectBmp pixel(std::move(one));
  ApplyInactiveEffect(skin_data_->InactiveEffectKind, pixel);
  return pixel.bitmap().pixel(0, 0);
}

int32_t FrameController::CaptionCharset() const {
  if (skin_data_ != nullptr && skin_data_->ResourceStrData() != nullptr) {
    return skin_data_->ResourceStrData()->CharSet;
  }
  return DefCaptionFont.font.charset;
}

Bitmap FrameImage::Window() const {
  Bitmap window(width, height);
  for (const FramePiece& piece : pieces) {
    if (piece.pixels != nullptr) CopyRect(window, piece.at, *piece.pixels, piece.pixels->rect());
  }
  return window;
}

const Bitmap& FrameController::CurrentPicture() const {
  return (!active_ && !pictures_->inactive.is_empty()) ? pictures_->inactive : pictures_->frame;
}

// The border pieces as they come from the skin, without objects.
void FrameController::ComposePieces() {
  const TskSkinData& skin = *skin_data_;
  const Bitmap& picture = CurrentPicture();
  const StretchFlags stretch{skin.FrameStretchLeft, skin.FrameStretchTop, skin.FrameStretchRight,
                             skin.FrameStretchBottom};
  ComposeBorderPieces(geometry_.anchors, geometry_.target, picture, picture.rect(), W_, H_, stretch,
                      pieces_);
}

// Objects low enough to reach past the caption band are drawn on the bottom piece, the rest
// on the top one; each piece clips what it is given.
FrameController::DrawingPiece FrameController::PieceFor(const TskActiveSkinObject& object) {
  const Rect& nc = geometry_.target.NC;
  if (object.ObjectRect.bottom > nc.top) return {&pieces_.bottom, {0, nc.bottom}};
  return {&pieces_.top, {0, 0}};
}

void FrameController::ApplyInactiveLook(Bitmap& pixels) const {
  TskEffectBmp effect(std::move(pixels));
  plumo::ApplyInactiveEffect(skin_data_->InactiveEffectKind, effect);
  pixels = effect.TakeBitmap();
}

const FrameImage* FrameController::PaintFrame() {
  if (!HasBorder()) return nullptr;
  if (W_ == 0 || H_ == 0) {
    const Rect bounds = host_.WindowRect();
    if (W_ == 0) W_ = bounds.width();
    if (H_ == 0) H_ = bounds.height();
  }
  return loaded_ ? PaintSkinned() : PaintUnskinned();
}

const FrameImage* FrameController::PaintSkinned() {
  const plumo::Size min = MinimumSize();
  if (W_ < min.width || H_ < min.height) return nullptr;
  MoveGeometry();
  LayoutObjects();
  ComposePieces();
  image_.texts.clear();
  for (auto& object : objects_) {
    if (!object->Visible) continue;
    const DrawingPiece piece = PieceFor(*object);
    FrameCanvas canvas{*piece.pixels, piece.at, image_.texts};
    object->Draw(canvas, false);
  }
  if (InactiveEffectOnFrame()) {
    for (Bitmap* piece : {&pieces_.top, &pieces_.left, &pieces_.right, &pieces_.bottom}) {
      if (!piece->is_empty()) ApplyInactiveLook(*piece);
    }
  }
  const int32_t top_height = pieces_.top.height();
  image_.width = W_;
  image_.height = H_;
  image_.pieces = {{&pieces_.top, {0, 0}},
                   {&pieces_.left, {0, top_height}},
                   {&pieces_.right, {W_ - pieces_.right.width(), top_height}},
                   {&pieces_.bottom, {0, H_ - pieces_.bottom.height()}}};
  const Rect& nc = geometry_.target.NC;
  image_.client = nc.top < nc.bottom ? nc : Rect{};
  return &image_;
}

const FrameImage* FrameController::PaintUnskinned() {
  const FrameColors colors = host_.Colors();
  unskinned_.Resize(W_, H_);
  image_.texts.clear();
  Bitmap& w = unskinned_;
  DrawBevelRing(w, {0, 0, W_, H_}, colors.light, colors.dark_shadow);
  DrawBevelRing(w, {1, 1, W_ - 1, H_ - 1}, colors.highlight, colors.shadow);
  DrawBevelRing(w, {2, 2, W_ - 2, H_ - 2}, colors.face, colors.face);
  const int32_t bar_height = DefaultCaptionHeight(BorderStyle);
  const Rect bar{3, 3, W_ - 3, 3 + bar_height};
  w.Fill(bar, colors.face);

  LayoutDefaultButtons();
  // The stripes and the caption run between the left and right button groups.
  int32_t left = bar.left + 2;
  int32_t right = bar.right - 2;
  for (const auto& object : objects_) {
    if (!object->Visible) continue;
    if (CommandOf(*object) == SkinCommand::cmsysmenu) {
      left = std::max(left, object->ObjectRect.right + 2);
    } else {
      right = std::min(right, object->ObjectRect.left - 2);
    }
  }
  for (int32_t row = 2; row <= bar_height - 4; ++row) {
    w.Fill({left, bar.top + row, right, bar.top + row + 1},
           (row % 2 == 0) ? colors.highlight : colors.shadow);
  }
  const std::string caption = host_.Caption();
  if (!caption.empty() && right > left) {
    const FrameFont& font = active_ ? DefCaptionFont : DefInActiveCaptionFont;
    const Rect area{left + 4, bar.top, right - 4, bar.bottom};
    const CaptionLayout layout =
        LayOutCaption(host_.Text(), font.font, caption, area, Alignment::taCenter);
    // A plain face under the text keeps it readable over the stripes.
    w.Fill({std::max(area.left, layout.at.x - 4), bar.top + 1,
            std::min(area.right, layout.at.x + layout.extent.width + 4), bar.bottom - 1},
           colors.face);
    image_.texts.push_back({layout.text, font.font, font.color, layout.at, area});
  }
  std::vector<TextRun> ignored;
  FrameCanvas canvas{w, {0, 0}, ignored};
  for (auto& object : objects_) {
    if (object->Visible) object->Draw(canvas, true);
  }
  const Rect client = ClientArea();
  image_.client = client.top < client.bottom ? client : Rect{};
  image_.width = W_;
  image_.height = H_;
  image_.pieces = {{&unskinned_, {0, 0}}};
  return &image_;
}

void FrameController::RedrawObject(TskActiveSkinObject& object) {
  if (!HasBorder() || object.ObjectRect.is_empty() || !object.Visible) return;
  const Rect& r = object.ObjectRect;
  if (!loaded_) {
    Bitmap pixels(r.width(), r.height());
    std::vector<TextRun> texts;
    FrameCanvas canvas{pixels, {r.left, r.top}, texts};
    object.Draw(canvas, true);
    host_.DrawOnFrame(pixels, {r.left, r.top}, texts);
    return;
  }
  // The object's look over the border as the skin composes it, cut to the piece it is drawn
  // on, as a whole paint would show it.
  ComposePieces();
  const DrawingPiece piece = PieceFor(object);
  const Rect area{std::max(r.left, piece.at.x), std::max(r.top, piece.at.y),
                  std::min(r.right, piece.at.x + piece.pixels->width()),
                  std::min(r.bottom, piece.at.y + piece.pixels->height())};
  if (area.is_empty()) return;
  Bitmap pixels(area.width(), area.height());
  CopyRect(pixels, Point{0, 0}, *piece.pixels, area.offset_by(-piece.at.x, -piece.at.y));
  std::vector<TextRun> texts;
  FrameCanvas canvas{pixels, {area.left, area.top}, texts};
  object.Draw(canvas, true);
  if (InactiveEffectOnFrame()) ApplyInactiveLook(pixels);
  for (TextRun& text : texts) {
    text.clip = {std::max(text.clip.left, area.left), std::max(text.clip.top, area.top),
                 std::min(text.clip.right, area.right), std::min(text.clip.bottom, area.bottom)};
  }
  host_.DrawOnFrame(pixels, {area.left, area.top}, texts);
}

Bitmap FrameController::ClientBackground(int32_t width, int32_t height) {
  Bitmap area(width, height);
  if (area.is_empty()) return area;
  const Color face = host_.Colors().face;
  if (!loaded_) {
    area.Fill(face);
  } else {
    if (!client_tile_) {
      // The skin's background picture, decoded once; without one the client rectangle of the
      // frame picture is the tile.
      client_tile_ = Bitmap();
      const int32_t index = skin_data_->FrameBgPictureIndex;
      const auto& list = skin_data_->PictureList;
      if (index >= 0 && static_cast<size_t>(index) < list.size()) {
        *client_tile_ = BitmapFromPicture(list[static_cast<size_t>(index)]);
      }
    }
    if (!client_tile_->is_empty()) {
      TileImage(area, area.rect(), *client_tile_, client_tile_->rect());
    } else if (!skin_data_->FrameClientRect.is_empty()) {
      TileImage(area, area.rect(), pictures_->frame, skin_data_->FrameClientRect);
    } else {
      area.Fill(face);
    }
  }
  if (!LogoBitMap.is_empty()) {
    const Point at{std::max(0, width / 2 - LogoBitMap.width() / 2),
                   std::max(0, height / 2 - LogoBitMap.height() / 2)};
    if (LogoBitMapTransparent) {
      DrawTransparent(area, at, LogoBitMap, LogoBitMap.pixel(0, LogoBitMap.height() - 1));
    } else {
      CopyRect(area, at, LogoBitMap, LogoBitMap.rect());
    }
  }
  return area;
}

// --- Activation ----------------------------------------------------------------------------------

void FrameController::RefreshCaptionActivity(bool repaint) {
  for (auto& object : objects_) {
    if (!IsCaption(*object) || object->Active == active_) continue;
    object->Active = active_;
    if (repaint) {
      host_.RepaintFrame();
      if (object->Morphing) StartMorphTimer();
    } else {
      object->MorphFactor = active_ ? 1 : 0;
    }
    break;
  }
  if (active_) {
    if (OnActivate) OnActivate();
  } else if (OnDeActivate) {
    OnDeActivate();
  }
}

void FrameController::ResetObjects() {
  for (auto& object : objects_) {
    if (IsCaption(*object)) continue;
    object->Active = false;
    object->MouseIn = false;
    object->MorphFactor = 0;
  }
}

void FrameController::NcActivate(bool active) {
  active_ = active;
  RefreshCaptionActivity(true);
  host_.RepaintFrame();
}

void FrameController::Activate(bool active) {
  active_ = active;
  ResetObjects();
  RefreshCaptionActivity(true);
  host_.RepaintFrame();
}

void FrameController::TextChanged() {
  if (HasBorder()) host_.RepaintFrame();
}

// --- Hit testing
// -----------------------------------------------------------------------------------

Point FrameController::ToWindow(Point screen) const {
  const Rect bounds = host_.WindowRect();
  return {screen.x - bounds.left, screen.y - bounds.top};
}

bool FrameController::InCaptionObject(Point p) const {
  for (const auto& object : objects_) {
    if (IsCaption(*object) && object->ObjectRect.contains(p)) return true;
  }
  return false;
}

bool FrameController::MaskBlackAt(Point p) const {
  const Rect& m = geometry_.mask_area;
  if (m.contains(p)) return true;
  struct Placed {
    const Bitmap* strip;
    Point at;
  };
  for (const Placed& placed :
       {Placed{&strips_.top, {0, 0}}, Placed{&strips_.bottom, {0, m.bottom}},
        Placed{&strips_.left, {0, m.top}}, Placed{&strips_.right, {m.right, m.top}}}) {
    const Bitmap& strip = *placed.strip;
    const int64_t x = int64_t{p.x} - placed.at.x;
    const int64_t y = int64_t{p.y} - placed.at.y;
    if (x >= 0 && y >= 0 && x < strip.width() && y < strip.height()) {
      return strip.pixel(static_cast<int32_t>(x), static_cast<int32_t>(y)) == Color{0};
    }
  }
  return false;
}

bool FrameController::NearEdge(Point p) const {
  // The probes are sums of the border width with the point: none reaches beyond any screen.
  const int32_t bw = paint::InReach(skin_data_->FrameBorderWidth);
  const Point probes[] = {{p.x - bw, p.y}, {p.x, p.y - bw}, {p.x + bw, p.y}, {p.x, p.y + bw}};
  if (pictures_->mask.is_empty()) {
    const Rect window{0, 0, W_, H_};
    return std::any_of(std::begin(probes), std::end(probes),
                       [&window](Point q) { return !window.contains(q); });
  }
  if (geometry_.mask_area.contains(p)) return false;
  return std::any_of(std::begin(probes), std::end(probes),
                     [this](Point q) { return !MaskBlackAt(q); });
}

int32_t FrameController::SkinnedHitTest(Point p) {
  const Rect& nc = geometry_.target.NC;
  if (!rolled_up_ && !Minimized()) {
    if (hovered_ >= 0 && !InCaptionObject(p) && !nc.contains(p) && !size_move_loop_) {
      return kHitObject;
    }
    if (!Maximized() && IsSizeable(BorderStyle)) {
      if (!NearEdge(p)) {
        if (nc.contains(p)) return kHitClient;
        return InCaptionObject(p) ? kHitCaption : kHitObject;
      }
      const FrameGeometry& g = geometry_;
      if (p.x <= g.hit_left_top.x && p.y <= g.hit_left_top.y) return kHitTopLeft;
      if (p.x >= g.hit_right_top.x && p.y <= g.hit_right_top.y) return kHitTopRight;
      if (p.x <= g.hit_left_bottom.x && p.y >= g.hit_left_bottom.y) return kHitBottomLeft;
      if (p.x >= g.hit_right_bottom.x && p.y >= g.hit_right_bottom.y) return kHitBottomRight;
      if (Rect{g.hit_left_top.x, 0, g.hit_right_top.x, nc.top}.contains(p)) return kHitTop;
      if (Rect{g.hit_left_bottom.x, nc.bottom, g.hit_right_bottom.x, H_}.contains(p))
        return kHitBottom;
      if (Rect{0, g.hit_left_top.y, nc.left, g.hit_left_bottom.y}.contains(p)) return kHitLeft;
      if (Rect{nc.right, g.hit_right_top.y, W_, g.hit_right_bottom.y}.contains(p)) return kHitRight;
    }
    if (nc.contains(p)) return kHitClient;
  }
  return InCaptionObject(p) ? kHitCaption : kHitObject;
}

int32_t FrameController::UnskinnedHitTest(Point p) const {
  for (const auto& object : objects_) {
    if (object->Visible && object->Enabled && object->ObjectRect.contains(p)) return kHitObject;
  }
  if (IsSizeable(BorderStyle) && !Maximized() && !rolled_up_ && !Minimized()) {
    const bool left = p.x < 2;
    const bool right = p.x >= W_ - 2;
    const bool top = p.y < 2;
    const bool bottom = p.y >= H_ - 2;
    if (top && left) return kHitTopLeft;
    if (top && right) return kHitTopRight;
    if (bottom && left) return kHitBottomLeft;
    if (bottom && right) return kHitBottomRight;
    if (top) return kHitTop;
    if (bottom) return kHitBottom;
    if (left) return kHitLeft;
    if (right) return kHitRight;
  }
  const int32_t bar_height = DefaultCaptionHeight(BorderStyle);
  if (Rect{3, 3, W_ - 3, 3 + bar_height}.contains(p)) return kHitCaption;
  if (ClientArea().contains(p)) return kHitClient;
  return kHitObject;
}

int32_t FrameController::HitTest(Point screen) {
  if (!HasBorder()) return kHitClient;
  const Point p = ToWindow(screen);
  const int32_t code = loaded_ ? SkinnedHitTest(p) : UnskinnedHitTest(p);
  if (code == kHitObject && !TimerRunning(FrameTimer::Hover)) {
    UpdateHover(p, true);
    StartTimer(FrameTimer::Hover);
  }
  return code;
}

// --- Mouse
// -------------------------------------------------------------------------------------------

void FrameController::UpdateHover(Point p, bool inside) {
  if (!active_ || objects_.empty()) return;
  previous_ = hovered_;
  int32_t found = -1;
  for (size_t i = 0; i < objects_.size(); ++i) {
    const TskActiveSkinObject& object = *objects_[i];
    if (object.Enabled && object.Visible && object.ObjectRect.contains(p)) {
      found = static_cast<int32_t>(i);
      break;
    }
  }
  // While a button holds the mouse, only that button can be under it.
  if (captured_ >= 0 && found != captured_) found = -1;
  const int32_t next = inside ? found : -1;
  if (next == hovered_) return;
  hovered_ = next;
  if (previous_ >= 0 && static_cast<size_t>(previous_) < objects_.size()) {
    TskActiveSkinObject& left = *objects_[static_cast<size_t>(previous_)];
    if (left.Enabled && left.Visible) left.MouseLeave();
    host_.HideObjectHint();
  }
  if (hovered_ >= 0) {
    TskActiveSkinObject& entered = *objects_[static_cast<size_t>(hovered_)];
    entered.MouseEnter();
    if (ShowObjectHint && !entered.Hint.empty()) host_.ShowObjectHint(entered.Hint);
  }
}

void FrameController::Press(FrameMouseButton button, Point p) {
  if (hovered_ < 0) return;
  captured_ = hovered_;
  TskActiveSkinObject& object = *objects_[static_cast<size_t>(captured_)];
  if (!IsCaption(object)) host_.CaptureMouse();
  object.MouseDown(button, p.x, p.y);
}

void FrameController::Release(FrameMouseButton button, Point p) {
  if (captured_ < 0 || static_cast<size_t>(captured_) >= objects_.size()) {
    captured_ = -1;
    return;
  }
  TskActiveSkinObject& object = *objects_[static_cast<size_t>(std::exchange(captured_, -1))];
  if (!IsCaption(object)) host_.ReleaseMouse();
  object.MouseUp(button, p.x, p.y);
}

void FrameController::NcMouseMove(Point screen) {
  const Point p = ToWindow(screen);
  const int32_t index = captured_ >= 0 ? captured_ : hovered_;
  if (index >= 0 && static_cast<size_t>(index) < objects_.size()) {
    objects_[static_cast<size_t>(index)]->MouseMove(p.x, p.y);
  }
}

void FrameController::NcLButtonDown(int32_t hit, Point screen) {
  // A press that started a move or resize: by now the move is over.
  if (std::exchange(in_size_move_, false)) return;
  const Point p = ToWindow(screen);
  UpdateHover(p, true);
  Press(FrameMouseButton::mbLeft, p);
  if (hit == kHitCaption) captured_ = -1;
}

void FrameController::NcLButtonUp(Point screen) {
  Release(FrameMouseButton::mbLeft, ToWindow(screen));
}

void FrameController::ButtonUpWhileCaptured(FrameMouseButton button) {
  Release(button, {-1, -1});
}

void FrameController::NcLButtonDblClk(int32_t hit, Point screen) {
  const Point p = ToWindow(screen);
  UpdateHover(p, true);
  Press(FrameMouseButton::mbLeft, p);
  if (hovered_ >= 0) objects_[static_cast<size_t>(hovered_)]->DoubleClick();
  if (hit != kHitCaption) return;
  // The caption holds no capture; a button keeps its own until the button comes up.
  captured_ = -1;
  CaptionDoubleClick();
}

void FrameController::CaptionDoubleClick() {
  const bool sizeable = IsSizeable(BorderStyle);
  if (sizeable && Minimized()) {
    SetWindowState(FrameWindowState::wsNormal);
  } else if (sizeable && !Maximized() && !rolled_up_ && (border_icons_ & biMaximize)) {
    SetWindowState(FrameWindowState::wsMaximized);
  } else if (sizeable && Maximized() && !rolled_up_maximized_) {
    SetWindowState(FrameWindowState::wsNormal);
  } else {
    SetRollUpState(!rolled_up_);
  }
}

void FrameController::NcRButtonDown(int32_t hit, Point screen) {
  const Point p = ToWindow(screen);
  UpdateHover(p, true);
  Press(FrameMouseButton::mbRight, p);
  if (hit != kHitCaption) return;
  captured_ = -1;
  ShowSystemMenu(host_.CursorPos());
}

void FrameController::NcRButtonUp(Point screen) {
  Release(FrameMouseButton::mbRight, ToWindow(screen));
}

void FrameController::NcRButtonDblClk(int32_t hit, Point screen) {
  const Point p = ToWindow(screen);
  UpdateHover(p, true);
  Press(FrameMouseButton::mbRight, p);
  if (hit == kHitCaption) captured_ = -1;
}

// --- Sizing and moving
// -----------------------------------------------------------------------------

void FrameController::Size() {
  const Rect bounds = host_.WindowRect();
  W_ = bounds.width();
  H_ = bounds.height();
  if (!loaded_) {
    host_.RepaintFrame();
    return;
  }
  const plumo::Size min = MinimumSize();
  if (W_ >= min.width && H_ >= min.height) Rebuild();
}

void FrameController::Sizing(const Rect& proposed) {
  if (!(size_move_loop_ && full_window_drag_) || skin_data_ == nullptr) return;
  const plumo::Size min = MinimumSize();
  const Rect current = host_.WindowRect();
  if (current.width() < min.width || current.height() < min.height) return;
  W_ = proposed.width();
  H_ = proposed.height();
  Rebuild();
}

bool FrameController::LiveResize() const {
  return size_move_loop_ && full_window_drag_;
}

Rect FrameController::Moving(const Rect& proposed) {
  if (Maximized()) return host_.WindowRect();
  if (Magnetic) return SnapToWorkArea(proposed, host_.WorkArea(), MagneticSize);
  return proposed;
}

void FrameController::EnterSizeMove(bool full_window_drag) {
  ResetObjects();
  StopTimer(FrameTimer::Hover);
  hovered_ = captured_ = -1;
  in_size_move_ = true;
  size_move_loop_ = true;
  full_window_drag_ = full_window_drag;
}

void FrameController::ExitSizeMove() {
  size_move_loop_ = false;
  StopTimer(FrameTimer::Hover);
  hovered_ = previous_ = captured_ = -1;
  if (loaded_) host_.RepaintFrame();
}

plumo::Size FrameController::MinimumSize() const {
  return FrameMinimumSize(loaded_ ? skin_data_ : nullptr,
                          {MinWidth, MinHeight, Minimized(), rolled_up_, BorderStyle});
}

plumo::Size FrameController::MaximumSize() const {
  const Rect area = MaximizeOnFullScreen ? host_.MonitorArea() : host_.WorkArea();
  return {area.width(), area.height()};
}

// --- Timers
// -------------------------------------------------------------------------------------------

bool FrameController::TimerRunning(FrameTimer timer) const {
  return timers_[static_cast<int>(timer)];
}

void FrameController::StartTimer(FrameTimer timer) {
  bool& running = timers_[static_cast<int>(timer)];
  if (running) return;
  running = true;
  const int interval = timer == FrameTimer::Hover   ? kHoverInterval
                       : timer == FrameTimer::Morph ? kMorphInterval
                                                    : kAnimationInterval;
  host_.StartTimer(timer, interval);
}

void FrameController::StopTimer(FrameTimer timer) {
  bool& running = timers_[static_cast<int>(timer)];
  if (!running) return;
  running = false;
  host_.StopTimer(timer);
}

void FrameController::StopAllTimers() {
  StopTimer(FrameTimer::Hover);
  StopTimer(FrameTimer::Morph);
  StopTimer(FrameTimer::Animation);
}

void FrameController::StartMorphTimer() {
  StartTimer(FrameTimer::Morph);
}

void FrameController::StartAnimationTimer() {
  StartTimer(FrameTimer::Animation);
}

void FrameController::Timer(FrameTimer timer) {
  switch (timer) {
    case FrameTimer::Hover: {
      if (!active_) return;
      if (size_move_loop_) {
        StopTimer(FrameTimer::Hover);
        return;
      }
      const Point p = ToWindow(host_.CursorPos());
      if (!ClientArea().contains(p)) {
        UpdateHover(p, true);
      } else if (hovered_ >= 0) {
        UpdateHover({-1, -1}, false);
      }
      return;
    }
    case FrameTimer::Morph: {
      bool stepped = false;
      for (size_t i = 0; i < objects_.size(); ++i) {
        TskActiveSkinObject& object = *objects_[i];
        if (!object.NeedsMorphStep()) continue;
        object.MorphStep();
        RedrawObject(object);
        stepped = true;
      }
      if (!stepped) StopTimer(FrameTimer::Morph);
      return;
    }
    case FrameTimer::Animation: {
      bool any_active = false;
      for (auto& object : objects_) {
        auto* animate = dynamic_cast<TskSkinAnimateObject*>(object.get());
        if (animate == nullptr || !animate->Active) continue;
        if (animate->Tick()) RedrawObject(*animate);
        any_active |= animate->Active;
      }
      if (!any_active) StopTimer(FrameTimer::Animation);
      return;
    }
  }
}

void FrameController::Destroy() {
  StopAllTimers();
}

// --- Skin messages -------------------------------------------------------------------------------

void FrameController::SkinBeforeChange(const TskSkinData* sender) {
  if (sender == nullptr || sender != skin_data_) return;
  loaded_ = false;
  StopAllTimers();
  if (captured_ >= 0) host_.ReleaseMouse();
  FreeObjects();
  pictures_.reset();
  pieces_ = {};
  client_tile_.reset();
}

void FrameController::SkinChanged(const TskSkinData* sender) {
  if (sender == nullptr || sender != skin_data_) return;
  ApplySkin();
}

void FrameController::MenusClosed() {
  menu_open_ = false;
  for (auto& object : objects_) {
    auto* button = dynamic_cast<TskSkinButtonObject*>(object.get());
    if (button == nullptr || !button->MenuShown) continue;
    button->MenuShown = false;
    if (button->Pressed) button->SetPressed(false);
  }
  if (OnSkinMenuClose) OnSkinMenuClose();
}

void FrameController::StringsChanged() {
  ApplyHints();
}

void FrameController::Dismiss() {
  host_.HideObjectHint();
  if (menu_open_) host_.CloseMenus();
}

// --- Window states
// --------------------------------------------------------------------------------

void FrameController::SaveNormalBounds() {
  if (!saved_bounds_) saved_bounds_ = host_.WindowRect();
}

void FrameController::SetWindowState(FrameWindowState state) {
  if (state == window_state_) return;
  switch (state) {
    case FrameWindowState::wsMinimized: {
      if (host_.IsApplicationMainForm()) {
        host_.MinimizeApplication();
        return;
      }
      SaveNormalBounds();
      window_state_ = state;
      const plumo::Size cell = MinimumSize();
      const Point slot = FindMinimizeSlot(host_.WorkArea(), cell, host_.MinimizedFramePositions());
      host_.SetWindowRect({slot.x, slot.y, slot.x + cell.width, slot.y + cell.height});
      return;
    }
    case FrameWindowState::wsMaximized:
      SaveNormalBounds();
      window_state_ = state;
      host_.SetWindowRect(
          MaximizedBounds(host_.WorkArea(), host_.MonitorArea(), MaximizeOnFullScreen));
      return;
    case FrameWindowState::wsNormal: {
      window_state_ = state;
      // A roll-up made while maximized belongs to that state: the bounds saved before it are
      // those of a window that was not rolled up, and it comes back as it was.
      const bool rolled_down = std::exchange(rolled_up_maximized_, false);
      if (rolled_down) rolled_up_ = false;
      const Rect before = host_.WindowRect();
      if (saved_bounds_) host_.SetWindowRect(*saved_bounds_);
      StartTimer(FrameTimer::Hover);
      const Rect after = host_.WindowRect();
      if (after.width() == before.width() && after.height() == before.height()) NudgeWidth();
      host_.RepaintFrame();
      host_.RepaintClient();
      saved_bounds_.reset();
      if (rolled_down && OnChangeRollUpState) OnChangeRollUpState();
      return;
    }
  }
}

void FrameController::SetRollUpState(bool rolled_up) {
  if (!(border_icons_ & biRollUp) || Minimized()) return;
  if (rolled_up_ && Maximized() && !rolled_up_maximized_) return;
  if (rolled_up == rolled_up_) return;
  if (Maximized()) rolled_up_maximized_ = rolled_up;
  rolled_up_ = rolled_up;
  Rect r = host_.WindowRect();
  if (rolled_up) {
    saved_height_ = r.height();
    r.bottom = r.top + MinimumSize().height;
  } else {
    r.bottom = r.top + saved_height_;
  }
  host_.SetWindowRect(r);
  if (OnChangeRollUpState) OnChangeRollUpState();
}

void FrameController::RestoreCommand() {
  // Only a bar shown in place rolls down; a minimized window comes back first.
  const bool normal = window_state_ == FrameWindowState::wsNormal;
  if (rolled_up_ && (normal || (Maximized() && rolled_up_maximized_))) {
    SetRollUpState(false);
  } else {
    SetWindowState(FrameWindowState::wsNormal);
  }
}

void FrameController::MinimizeToTray() {
  if (TrayIcon == nullptr) return;
  TrayIcon->MinimizedToTray = true;
  TrayIcon->SetIconVisible(true);
  host_.MinimizeApplication();
  if (OnMinimizeToTray) OnMinimizeToTray();
}

void FrameController::RestoreFromTray() {
  if (TrayIcon == nullptr) return;
  TrayIcon->MinimizedToTray = false;
  TrayIcon->Restore();
  host_.RestoreApplication();
  if (!AlwaysShowInTray) TrayIcon->SetIconVisible(false);
  if (OnRestoreFromTray) OnRestoreFromTray();
}

bool FrameController::CommandStateInForce(SkinCommand command) const {
  switch (command) {
    case SkinCommand::cmmaximize:
      return Maximized();
    case SkinCommand::cmminimize:
      return Minimized();
    case SkinCommand::cmrollup:
      return rolled_up_;
    default:
      return false;
  }
}

void FrameController::RunCommand(SkinCommand command) {
  switch (command) {
    case SkinCommand::cmclose:
      host_.CloseForm();
      return;
    case SkinCommand::cmmaximize:
      SetWindowState(Maximized() ? FrameWindowState::wsNormal : FrameWindowState::wsMaximized);
      return;
    case SkinCommand::cmminimize:
      if (AlwaysMinimizeToTray) {
        MinimizeToTray();
      } else {
        SetWindowState(Minimized() ? FrameWindowState::wsNormal : FrameWindowState::wsMinimized);
      }
      return;
    case SkinCommand::cmrollup:
      SetRollUpState(!rolled_up_);
      return;
    case SkinCommand::cmminimizetotray:
      MinimizeToTray();
      return;
    case SkinCommand::cmsysmenu:
      ShowSystemMenu(host_.CursorPos());
      return;
    case SkinCommand::cmdefault:
      return;
  }
}

// --- Menus
// -----------------------------------------------------------------------------------------

std::vector<SkinMenuItem> FrameController::SystemMenuItems() {
  const SystemMenuState state{border_icons_, window_state_, rolled_up_, false};
  const TskSkinData* strings_skin = skin_data_;
  const TskResourceStrData* strings = strings_skin ? strings_skin->ResourceStrData() : nullptr;
  const auto run = [this](SystemMenuCommand command) {
    switch (command) {
      case SystemMenuCommand::Minimize:
        if (AlwaysMinimizeToTray) {
          MinimizeToTray();
        } else {
          SetWindowState(FrameWindowState::wsMinimized);
        }
        return;
      case SystemMenuCommand::Maximize:
        SetWindowState(FrameWindowState::wsMaximized);
        return;
      case SystemMenuCommand::Restore:
        RestoreCommand();
        return;
      case SystemMenuCommand::RollUp:
        SetRollUpState(true);
        return;
      case SystemMenuCommand::MinimizeToTray:
        MinimizeToTray();
        return;
      case SystemMenuCommand::Close:
        host_.CloseForm();
        return;
    }
  };
  if (SystemMenu) {
    std::vector<SkinMenuItem> menu = *SystemMenu;
    if (UseDefaultSysMenu) MergeSystemMenu(menu, state, strings, run);
    return menu;
  }
  return BuildSystemMenu(state, strings, run);
}

void FrameController::NoteMenuOpening() {
  if (menu_open_) return;
  menu_open_ = true;
  if (OnSkinMenuOpen) OnSkinMenuOpen();
}

void FrameController::ShowSystemMenu(Point screen) {
  NoteMenuOpening();
  host_.ShowPopupMenu(SystemMenuItems(), {screen.x, screen.y, screen.x, screen.y}, false);
}

void FrameController::ShowButtonMenu(TskActiveSkinObject& object, std::vector<SkinMenuItem> items,
                                     bool upward) {
  if (auto* button = dynamic_cast<TskSkinButtonObject*>(&object)) button->MenuShown = true;
  const Rect bounds = host_.WindowRect();
  NoteMenuOpening();
  host_.ShowPopupMenu(std::move(items), object.ObjectRect.offset_by(bounds.left, bounds.top),
                      upward);
}

}  // namespace plumo
