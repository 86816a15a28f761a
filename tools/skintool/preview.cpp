#include "skintool/preview.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "skin/data/control_sections.h"
#include "skin/data/text_control_sections.h"
#include "skin/paint/anchors.h"
#include "skin/paint/compose.h"
#include "skin/paint/effect_bmp.h"
#include "skin/paint/effect_tables.h"
#include "skin/paint/geometry.h"
#include "skin/paint/mask_region.h"
#include "skin/paint/picture_pixels.h"

namespace plumo::skintool {
namespace {

// The platform's coordinate limit: no window, and so no preview, has a longer side.
constexpr int64_t kMaxSide = 32767;

std::runtime_error Error(const std::string& message) {
  return std::runtime_error(message);
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string SizeText(int64_t width, int64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// A picture as the program would show it, or the reason it cannot be shown.
Bitmap ShownPicture(const Picture& picture, const std::string& what) {
  if (picture.empty()) throw Error(what + " is empty");
  Bitmap pixels = BitmapFromPicture(picture);
  if (pixels.is_empty()) {
    throw Error(what + " has compressed pixels (compression " +
                std::to_string(picture.compression()) + "), which a skin package cannot carry");
  }
  return pixels;
}

// --- controls -------------------------------------------------------------------------------

Bitmap SectionPicture(const TskSkinData& skin, const TskDataSkinControl& section) {
  const int32_t index = section.PictureIndex;
  if (index < 0 || static_cast<size_t>(index) >= skin.PictureList.size()) {
    throw Error("section " + Quoted(section.SectionName) + " names picture " +
                std::to_string(index) + ", but the skin has pictures 0 to " +
                std::to_string(static_cast<int64_t>(skin.PictureList.size()) - 1) +
                ": a skinned control draws nothing from it");
  }
  return ShownPicture(skin.PictureList[static_cast<size_t>(index)],
                      "picture " + std::to_string(index) + " of the skin");
}

// The rectangle a control of the section draws its face from in a state. Only buttons have
// a pressed and a disabled look; a state without a look of its own falls back as the button
// falls back: hover to the normal look, pressed to the hover look, disabled to the normal look.
Rect StateRect(const TskDataSkinControl& section, ControlState state) {
  const Rect& S = section.SkinRect;
  const auto or_normal = [&S](const Rect& r) { return r.is_empty() ? S : r; };
  Rect active = S;
  Rect down;
  Rect disabled;
  if (const auto* button = dynamic_cast<const TskDataSkinButtonControl*>(&section)) {
    active = or_normal(button->ActiveSkinRect);
    down = button->DownSkinRect;
    disabled = button->DisabledSkinRect;
  } else if (const auto* check = dynamic_cast<const TskDataSkinCheckRadioControl*>(&section)) {
    active = or_normal(check->ActiveSkinRect);
  } else if (const auto* edit = dynamic_cast<const TskDataSkinEditControl*>(&section)) {
    active = or_normal(edit->ActiveSkinRect);
  } else if (const auto* spin = dynamic_cast<const TskDataSkinSpinEditControl*>(&section)) {
    active = or_normal(spin->ActiveSkinRect);
  }
  switch (state) {
    case ControlState::Normal:
      return S;
    case ControlState::Active:
      return active;
    case ControlState::Down:
      return down.is_empty() ? active : down;
    case ControlState::Disabled:
      return or_normal(disabled);
  }
  return S;
}

// --- frame ----------------------------------------------------------------------------------

SkinAnchors FrameAnchors(const TskSkinData& skin, const Rect& inner) {
  return {skin.FrameLeftTop, skin.FrameRightTop, skin.FrameLeftBottom, skin.FrameRightBottom,
          inner};
}

// The window size the frame gives a client area: the platform asks the frame for the client
// rectangle of a window rectangle, and the frame insets it by the skin's borders. The window
// is then held at the frame's minimum size, as the frame holds every form it skins.
void FrameSize(const TskSkinData& skin, const Bitmap& picture, int32_t client_width,
               int32_t client_height, int32_t& W, int32_t& H) {
  const Rect& C = skin.FrameClientRect;
  const int64_t pw = picture.width();
  const int64_t ph = picture.height();
  int64_t width = int64_t{client_width} + C.left + (pw - C.right);
  int64_t height = int64_t{client_height} + C.top + (ph - C.bottom);
  width = std::max(width, pw);
  height = std::max(height, ph - (int64_t{C.bottom} - C.top));
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    throw Error("the skin makes the window " + SizeText(width, height) +
                " pixels, which no window can be");
  }
  W = static_cast<int32_t>(width);
  H = static_cast<int32_t>(height);
}

// The four border pieces, with the inactive effect when the skin asks for one.
BorderPieces BorderOf(const TskSkinData& skin, const Bitmap& picture, const TargetAnchors& target,
                      bool inactive, int32_t W, int32_t H) {
  const StretchFlags stretch{skin.FrameStretchLeft, skin.FrameStretchTop, skin.FrameStretchRight,
                             skin.FrameStretchBottom};
  BorderPieces pieces = ComposeBorderPieces(FrameAnchors(skin, skin.FrameClientRect), target,
                                            picture, picture.rect(), W, H, stretch);
  if (inactive && skin.AutoInactiveImage) {
    for (Bitmap* piece : {&pieces.top, &pieces.left, &pieces.right, &pieces.bottom}) {
      TskEffectBmp effect(std::move(*piece));
      ApplyInactiveEffect(skin.InactiveEffectKind, effect);
      *piece = effect.TakeBitmap();
    }
  }
  return pieces;
}

// True when the pieces, at the places the frame draws them, and the client area together
// cover the whole window, as they do for every skin whose borders meet its client rectangle.
bool PiecesMeetClient(const BorderPieces& p, const Rect& client, int32_t W, int32_t H) {
  const int32_t top = p.top.height();
  const int32_t bottom = H - p.bottom.height();
  const auto spans_window = [W](const Bitmap& piece) {
    return piece.is_empty() || piece.width() == W;
  };
  const auto fills_side = [top, bottom](const Bitmap& piece) {
    return piece.is_empty() || piece.height() == bottom - top;
  };
  return spans_window(p.top) && spans_window(p.bottom) && fills_side(p.left) &&
         fills_side(p.right) && client.top == top && client.bottom == bottom &&
         client.left == p.left.width() && client.right == W - p.right.width();
}

void DrawBorder(const BorderPieces& pieces, Bitmap& window) {
  const int32_t W = window.width();
  const int32_t H = window.height();
  const int32_t top_height = pieces.top.height();
  CopyRect(window, Point{0, 0}, pieces.top, pieces.top.rect());
  CopyRect(window, Point{0, top_height}, pieces.left, pieces.left.rect());
  CopyRect(window, Point{W - pieces.right.width(), top_height}, pieces.right, pieces.right.rect());
  CopyRect(window, Point{0, H - pieces.bottom.height()}, pieces.bottom, pieces.bottom.rect());
}

// What the frame paints on WM_ERASEBKGND: whole tiles from the client's top-left corner,
// clipped to the client area. The tile is the skin's background picture, else the client
// area of the main picture, else the client is filled with the button face.
void DrawClientBackground(const TskSkinData& skin, const Bitmap& picture, const Rect& client,
                          Bitmap& window) {
  if (client.is_empty()) return;
  const int32_t index = skin.FrameBgPictureIndex;
  if (index >= 0 && static_cast<size_t>(index) < skin.PictureList.size()) {
    const Bitmap background = BitmapFromPicture(skin.PictureList[static_cast<size_t>(index)]);
    if (!background.is_empty()) {
      TileImage(window, client, background, background.rect());
      return;
    }
  }
  const Rect& C = skin.FrameClientRect;
  if (int64_t{C.right} - C.left < 1 || int64_t{C.bottom} - C.top < 1) {
    window.Fill(client, kPreviewButtonFace);
  } else {
    TileImage(window, client, picture, C);
  }
}

// The window region as the frame sets it: the moved mask rectangle, always inside, united with
// the black pixels of the four mask strips, also where a window held at its minimum size
// crosses the anchors.
std::optional<Region> WindowRegion(const TskSkinData& skin, const TargetAnchors& target, int32_t dx,
                                   int32_t dy, int32_t W, int32_t H) {
  if (skin.SkinMask.empty()) return std::nullopt;
  const Bitmap mask = ShownPicture(skin.SkinMask, "the skin's mask");
  const Rect& area = skin.FrameMaskArea;
  const Rect moved =
      paint::Box{area.left, area.top, int64_t{area.right} + dx, int64_t{area.bottom} + dy}.rect();
  TargetAnchors mask_target = target;
  mask_target.NC = moved;
  return UniteMaskStrips(ComposeMaskStrips(FrameAnchors(skin, area), mask_target, mask, W, H),
                         moved);
}

}  // namespace

ControlPreview RenderControl(const TskSkinData& skin, std::string_view name, int32_t width,
                             int32_t height, ControlState state) {
  const int index = skin.FindControlIndex(name);
  if (index < 0) throw Error("no section named " + Quoted(name) + " in [SKINCONTROLS]");
  const TskDataSkinControl& section = *skin.SkinControls[static_cast<size_t>(index)];
  const auto* custom = dynamic_cast<const TskDataSkinCustomControl*>(&section);
  if (custom == nullptr) {
    throw Error("section " + Quoted(name) + " (" + section.ClassName() +
                ") has no anchors: a skinned control draws nothing from it");
  }
  const ControlSkin geometry{custom->SkinRect,
                             {custom->LeftTopPoint, custom->RightTopPoint, custom->LeftBottomPoint,
                              custom->RightBottomPoint, custom->ClientRect}};
  const SizingKind sizing = DeriveSizingKind(geometry);
  if (sizing == SizingKind::NoImage) {
    const int64_t w = int64_t{custom->SkinRect.right} - custom->SkinRect.left;
    const int64_t h = int64_t{custom->SkinRect.bottom} - custom->SkinRect.top;
    const std::string what = w >= 1 && h >= 1 ? "a skinrect of " + std::to_string(w) + "x" +
                                                    std::to_string(h) + ", larger than any screen"
                                              : "an empty skinrect";
    throw Error("section " + Quoted(name) + " has " + what +
                ": a skinned control draws nothing from it");
  }
  const Bitmap picture = SectionPicture(skin, section);

  TargetAnchors target;
  FitToSkin(geometry, sizing, true, width, height, target);
  if (width > kMaxSide || height > kMaxSide) {
    throw Error("section " + Quoted(name) + " makes the control " + SizeText(width, height) +
                " pixels, which no control can be");
  }
  // The face is composed off screen and drawn on the control at (0, 0); a state rectangle of
  // another size than the section's can make it larger or smaller than the control.
  Bitmap face(width, height);
  ComposeControlImage(face, &picture, StateRect(section, state), geometry, sizing, target, width,
                      height);
  ControlPreview preview{Bitmap(width, height), sizing};
  CopyRect(preview.image, Point{0, 0}, face, face.rect());
  return preview;
}

FramePreview RenderFrame(const TskSkinData& skin, int32_t client_width, int32_t client_height,
                         bool inactive) {
  const Bitmap picture = ShownPicture(skin.SkinPicture, "the skin's frame picture");
  int32_t W = 0;
  int32_t H = 0;
  FrameSize(skin, picture, client_width, client_height, W, H);
  const int32_t dx = W - picture.width();
  const int32_t dy = H - picture.height();
  const TargetAnchors target = DeriveTargetAnchors(FrameAnchors(skin, skin.FrameClientRect),
                                                   picture.width(), picture.height(), W, H);

  // An inactive window shows the inactive picture when the skin has one; its geometry is the
  // main picture's.
  const BorderPieces pieces =
      inactive && !skin.InactiveSkinPicture.empty()
          ? BorderOf(skin, ShownPicture(skin.InactiveSkinPicture, "the skin's inactive picture"),
                     target, inactive, W, H)
          : BorderOf(skin, picture, target, inactive, W, H);

  // The platform's client area: the window inset by the borders, its edges never crossing.
  Rect client = target.NC;
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);

  // A window that the pieces and the client background cover whole needs no clearing first.
  FramePreview preview;
  if (PiecesMeetClient(pieces, client, W, H)) {
    preview.image.ResizeForOverwrite(W, H);
  } else {
    preview.image.Resize(W, H);
  }
  DrawBorder(pieces, preview.image);
  DrawClientBackground(skin, picture, client, preview.image);

  preview.region = WindowRegion(skin, target, dx, dy, W, H);
  return preview;
}

}  // namespace plumo::skintool
