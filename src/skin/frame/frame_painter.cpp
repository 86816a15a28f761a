/*
 * Paints the frame. PaintSkinned rebuilds the border pieces from the current frame picture, lets
 * each visible object draw onto the top or bottom piece through a FrameCanvas, then applies the
 * skin's inactive effect. PaintUnskinned draws a bevelled plain frame with a striped caption bar
 * into one window-sized bitmap. RedrawObject recomposes the pieces and repaints only one object's
 * area, so the result matches what a whole paint would show. ClientBackground tiles the skin's
 * background and centres the logo. pieces_, unskinned_ and client_tile_ persist between calls
 * until Forget drops them.
 */
#include "skin/frame/frame_painter.h"

#include <algorithm>
#include <string>

#include "skin/data/skin_data.h"
#include "skin/frame/frame_text.h"
#include "skin/paint/effect_bmp.h"
#include "skin/paint/effect_tables.h"
#include "skin/paint/picture_pixels.h"
#include "skin/paint/raster.h"

namespace plumo {

// Pieces with null pixels are skipped; each piece is copied whole at its `at` offset, so a later
// piece overwrites an earlier one where they overlap.
Bitmap FrameImage::Window() const {
  Bitmap window(width, height);
  for (const FramePiece& piece : pieces) {
    if (piece.pixels != nullptr) CopyRect(window, piece.at, *piece.pixels, piece.pixels->rect());
  }
  return window;
}

FramePainter::FramePainter(FrameHost& host, const FrameSettings& settings, const FrameState& state,
                           const FrameLayout& layout)
    : host_(host), settings_(settings), state_(state), layout_(layout) {}

// Resetting client_tile_ to nullopt, not to an empty Bitmap, makes the next ClientBackground
// decode the background picture again.
void FramePainter::Forget() {
  pieces_ = {};
  client_tile_.reset();
}

// Needs a loaded skin; an active form never takes the effect.
bool FramePainter::InactiveEffectOnFrame() const {
  return state_.Loaded() && !state_.active && state_.skin_data->AutoInactiveImage;
}

void FramePainter::ApplyInactiveLook(TskEffectBmp& picture) const {
  ApplyInactiveEffect(state_.skin_data->InactiveEffectKind, picture);
}

// Wraps the bitmap in a TskEffectBmp, applies the effect and takes the result back into `pixels`.
void FramePainter::ApplyInactiveLook(Bitmap& pixels) const {
  TskEffectBmp effect(std::move(pixels));
  ApplyInactiveLook(effect);
  pixels = effect.TakeBitmap();
}

// Runs the colour through the same effect as a one-pixel picture, so text shifts exactly as the
// frame pixels under it do.
Color FramePainter::InactiveTextColor(Color color) const {
  Bitmap one(1, 1);
  one.set_pixel(0, 0, color);
  TskEffectBmp pixel(std::move(one));
  ApplyInactiveLook(pixel);
  return pixel.bitmap().pixel(0, 0);
}

const Bitmap& FramePainter::CurrentPicture() const {
  const FramePictures& pictures = *state_.pictures;
  // The inactive picture is used only on an inactive form and only when the skin has one;
  // otherwise the normal frame picture is used.
  return (!state_.active && !pictures.inactive.is_empty()) ? pictures.inactive : pictures.frame;
}

// The border pieces as they come from the skin, without objects.
void FramePainter::ComposePieces() {
  const TskSkinData& skin = *state_.skin_data;
  const Bitmap& picture = CurrentPicture();
  const StretchFlags stretch{skin.FrameStretchLeft, skin.FrameStretchTop, skin.FrameStretchRight,
                             skin.FrameStretchBottom};
  // Rebuilds pieces_ from scratch, which discards whatever objects drew on them before;
  // RedrawObject relies on this to get a clean background.
  ComposeBorderPieces(state_.geometry.anchors, state_.geometry.target, picture, picture.rect(),
                      state_.W, state_.H, stretch, pieces_);
}

// Objects low enough to reach past the caption band are drawn on the bottom piece, the rest
// on the top one; each piece clips what it is given.
FramePainter::DrawingPiece FramePainter::PieceFor(const TskActiveSkinObject& object) {
  const Rect& nc = state_.geometry.target.NC;
  // The bottom piece's pixel (0, 0) is window row nc.bottom. With NC top 30 and bottom 200, an
  // object spanning rows 210..225 has bottom 225 > 30 and goes on the bottom piece, while one
  // spanning 5..25 stays on the top piece.
  if (object.ObjectRect.bottom > nc.top) return {&pieces_.bottom, {0, nc.bottom}};
  return {&pieces_.top, {0, 0}};
}

const FrameImage* FramePainter::PaintSkinned() {
  const int32_t W = state_.W;
  const int32_t H = state_.H;
  ComposePieces();
  // Texts from the previous paint are dropped; objects append their caption runs while drawing.
  image_.texts.clear();
  for (auto& object : state_.objects) {
    if (!object->Visible) continue;
    const DrawingPiece piece = PieceFor(*object);
    FrameCanvas canvas{*piece.pixels, piece.at, image_.texts};
    // full_frame is false here because the composed pieces already carry the border under each
    // object.
    object->Draw(canvas, false);
  }
  // The effect runs after the objects have drawn, so their pixels change along with the border's;
  // the text runs are not touched here.
  if (InactiveEffectOnFrame()) {
    for (Bitmap* piece : {&pieces_.top, &pieces_.left, &pieces_.right, &pieces_.bottom}) {
      if (!piece->is_empty()) ApplyInactiveLook(*piece);
    }
  }
  const int32_t top_height = pieces_.top.height();
  image_.width = W;
  image_.height = H;
  // The left and right pieces start below the top piece, the right one flush with the right edge
  // and the bottom one with the bottom edge. For example, W 400 with a right piece 4 wide puts
  // that piece at x 396.
  image_.pieces = {{&pieces_.top, {0, 0}},
                   {&pieces_.left, {0, top_height}},
                   {&pieces_.right, {W - pieces_.right.width(), top_height}},
                   {&pieces_.bottom, {0, H - pieces_.bottom.height()}}};
  const Rect& nc = state_.geometry.target.NC;
  // An empty or inverted NC gives an empty client rectangle.
  image_.client = nc.top < nc.bottom ? nc : Rect{};
  return &image_;
}

const FrameImage* FramePainter::PaintUnskinned() {
  const int32_t W = state_.W;
  const int32_t H = state_.H;
  const FrameColors colors = host_.Colors();
  unskinned_.Resize(W, H);
  image_.texts.clear();
  Bitmap& w = unskinned_;
  // Three nested rings, the innermost in the face colour, so the caption bar starts at offset 3.
  DrawBevelRing(w, {0, 0, W, H}, colors.light, colors.dark_shadow);
  DrawBevelRing(w, {1, 1, W - 1, H - 1}, colors.highlight, colors.shadow);
  DrawBevelRing(w, {2, 2, W - 2, H - 2}, colors.face, colors.face);
  const int32_t bar_height = DefaultCaptionHeight(settings_.BorderStyle);
  const Rect bar{3, 3, W - 3, 3 + bar_height};
  w.Fill(bar, colors.face);

  // The stripes and the caption run between the left and right button groups.
  int32_t left = bar.left + 2;
  int32_t right = bar.right - 2;
  // Each visible system-menu button pushes the left edge past it, and every other visible object
  // pulls the right edge before it. With a bar spanning 3..397, a system-menu button whose right
  // is 21 gives left 23, and a close button whose left is 370 gives right 368.
  for (const auto& object : state_.objects) {
    if (!object->Visible) continue;
    if (CommandOf(*object) == SkinCommand::cmsysmenu) {
      left = std::max(left, object->ObjectRect.right + 2);
    } else {
      right = std::min(right, object->ObjectRect.left - 2);
    }
  }
  // One-pixel stripes run from row 2 to bar_height − 4, with highlight on even rows and shadow on
  // odd ones; a bar height of 18 gives rows 2..14, which is 13 stripes.
  for (int32_t row = 2; row <= bar_height - 4; ++row) {
    w.Fill({left, bar.top + row, right, bar.top + row + 1},
           (row % 2 == 0) ? colors.highlight : colors.shadow);
  }
  const std::string caption = host_.Caption();
  // No caption is drawn when the buttons leave no room between the two edges.
  if (!caption.empty() && right > left) {
    const FrameFont& font =
        state_.active ? settings_.DefCaptionFont : settings_.DefInActiveCaptionFont;
    const Rect area{left + 4, bar.top, right - 4, bar.bottom};
    const CaptionLayout layout =
        LayOutCaption(host_.Text(), font.font, caption, area, Alignment::taCenter);
    // A plain face under the text keeps it readable over the stripes.
    w.Fill({std::max(area.left, layout.at.x - 4), bar.top + 1,
            std::min(area.right, layout.at.x + layout.extent.width + 4), bar.bottom - 1},
           colors.face);
    // The run is clipped to `area`, so a long caption cannot run under the buttons.
    image_.texts.push_back({layout.text, font.font, font.color, layout.at, area});
  }
  // Any texts the objects add on the unskinned frame are discarded; only the caption run is kept.
  std::vector<TextRun> ignored;
  FrameCanvas canvas{w, {0, 0}, ignored};
  for (auto& object : state_.objects) {
    if (object->Visible) object->Draw(canvas, true);
  }
  // The client area comes from the layout, because there is no skin geometry to supply it.
  const Rect client = layout_.ClientArea();
  image_.client = client.top < client.bottom ? client : Rect{};
  image_.width = W;
  image_.height = H;
  image_.pieces = {{&unskinned_, {0, 0}}};
  return &image_;
}

void FramePainter::RedrawObject(TskActiveSkinObject& object) {
  // Nothing is drawn without a border, a placed rectangle or visibility.
  if (!settings_.HasBorder() || object.ObjectRect.is_empty() || !object.Visible) return;
  const Rect& r = object.ObjectRect;
  // Without a skin, the object draws over a blank bitmap of its own size and the result goes
  // straight to the host.
  if (!state_.Loaded()) {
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
  // The area is the object's rectangle cut to the piece's window extent. With a piece at y 200 and
  // 8 rows high, an object spanning 195..210 gives rows 200..208.
  const Rect area{std::max(r.left, piece.at.x), std::max(r.top, piece.at.y),
                  std::min(r.right, piece.at.x + piece.pixels->width()),
                  std::min(r.bottom, piece.at.y + piece.pixels->height())};
  if (area.is_empty()) return;
  Bitmap pixels(area.width(), area.height());
  CopyRect(pixels, Point{0, 0}, *piece.pixels, area.offset_by(-piece.at.x, -piece.at.y));
  std::vector<TextRun> texts;
  FrameCanvas canvas{pixels, {area.left, area.top}, texts};
  object.Draw(canvas, true);
  // The effect is applied after drawing, in the same order as PaintSkinned.
  if (InactiveEffectOnFrame()) ApplyInactiveLook(pixels);
  // Each text is cut to the repainted area so none spills past its pixels.
  for (TextRun& text : texts) {
    text.clip = {std::max(text.clip.left, area.left), std::max(text.clip.top, area.top),
                 std::min(text.clip.right, area.right), std::min(text.clip.bottom, area.bottom)};
  }
  host_.DrawOnFrame(pixels, {area.left, area.top}, texts);
}

Bitmap FramePainter::ClientBackground(int32_t width, int32_t height) {
  Bitmap area(width, height);
  // A zero-sized request returns before anything is decoded.
  if (area.is_empty()) return area;
  const Color face = host_.Colors().face;
  if (!state_.Loaded()) {
    area.Fill(face);
  } else {
    const TskSkinData& skin = *state_.skin_data;
    if (!client_tile_) {
      // The skin's background picture, decoded once; without one the client rectangle of the
      // frame picture is the tile.
      client_tile_ = Bitmap();
      const int32_t index = skin.FrameBgPictureIndex;
      const auto& list = skin.PictureList;
      // An index outside the picture list leaves the tile empty.
      if (index >= 0 && static_cast<size_t>(index) < list.size()) {
        *client_tile_ = BitmapFromPicture(list[static_cast<size_t>(index)]);
      }
    }
    // The skin's background picture comes first, then the frame picture's client rectangle, then
    // the plain face colour.
    if (!client_tile_->is_empty()) {
      TileImage(area, area.rect(), *client_tile_, client_tile_->rect());
    } else if (!skin.FrameClientRect.is_empty()) {
      TileImage(area, area.rect(), state_.pictures->frame, skin.FrameClientRect);
    } else {
      area.Fill(face);
    }
  }
  const Bitmap& logo = settings_.LogoBitMap;
  if (!logo.is_empty()) {
    // The logo is centred and clamped at 0, so one larger than the area starts at the top-left
    // corner; a width of 300 with a logo 100 wide gives x 100.
    const Point at{std::max(0, width / 2 - logo.width() / 2),
                   std::max(0, height / 2 - logo.height() / 2)};
    if (settings_.LogoBitMapTransparent) {
      // The transparent colour is the logo's bottom-left pixel.
      DrawTransparent(area, at, logo, logo.pixel(0, logo.height() - 1));
    } else {
      CopyRect(area, at, logo, logo.rect());
    }
  }
  return area;
}

}  // namespace plumo
