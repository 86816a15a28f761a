/*
 * Places a loaded skin's frame objects and builds the window's shape on the FrameState it shares
 * with the rest of the frame. Rebuild runs the steps in order (take the size, move the geometry,
 * place the objects, rebuild the shape), each reading what the one before wrote into the state.
 * The mask strips kept by the shape step let MaskBlackAt and NearEdge find a sizeable frame's
 * edges.
 */
#include "skin/frame/frame_layout.h"

#include <algorithm>
#include <array>
#include <vector>

#include "skin/data/skin_data.h"
#include "skin/paint/geometry.h"

namespace plumo {

namespace {

// Placement starts at the row's aligned end, so close lies outermost, nearest the row's right edge
// or, with the buttons at left, its left edge.
constexpr std::array kButtonOrder{SkinCommand::cmclose, SkinCommand::cmmaximize,
                                  SkinCommand::cmminimize, SkinCommand::cmrollup,
                                  SkinCommand::cmminimizetotray};

// Which corner zones of the frame picture a point lies in decides how a frame-drawn object
// follows the window's size.
struct Zones {
  Rect lt, rt, lb, rb;
};

// An object wholly inside one corner zone moves with that corner; one spanning two zones stretches
// between them, e.g. a bar from the left-top to the right-top zone widens by dx. The single-zone
// tests come first, so such an object is never stretched; a corner in no zone keeps the skin
// position.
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

FrameLayout::FrameLayout(FrameHost& host, const FrameSettings& settings, FrameState& state)
    : host_(host), settings_(settings), state_(state) {}

void FrameLayout::TakeWindowSize() {
  // Only a dimension still zero is read from the host; a size already taken is kept.
  if (state_.W != 0 && state_.H != 0) return;
  const Rect bounds = host_.WindowRect();
  if (state_.W == 0) state_.W = bounds.width();
  if (state_.H == 0) state_.H = bounds.height();
}

void FrameLayout::Rebuild() {
  if (!state_.Loaded()) return;
  TakeWindowSize();
  MoveGeometry();
  PlaceObjects();
  RebuildShape();
  // A repaint is asked for here only when RebuildShape left no region; with one, the host has just
  // been given it through SetWindowRegion.
  if (!region_) host_.RepaintFrame();
}

void FrameLayout::MoveGeometry() {
  state_.geometry = MoveFrameGeometry(*state_.skin_data, state_.W, state_.H);
}

void FrameLayout::PlaceObjects() {
  const FrameGeometry& g = state_.geometry;
  const int32_t pw = g.picture_width;
  const int32_t ph = g.picture_height;
  const SkinAnchors& a = g.anchors;
  const Zones zones{{0, 0, a.LT.x, a.LT.y},
                    {a.RT.x, 0, pw, a.RT.y},
                    {0, a.LB.y, a.LB.x, ph},
                    {a.RB.x, a.RB.y, pw, ph}};
  // dx and dy are how far the right-bottom anchor moves at the window's size; only objects drawn
  // in the frame picture are moved from their skin rectangles.
  const int32_t dx = g.target.NRB.x - a.RB.x;
  const int32_t dy = g.target.NRB.y - a.RB.y;
  for (auto& object : state_.objects) {
    if (object->NormalImageInFrame())
      object->ObjectRect = MoveWithFrame(object->SkinRect, zones, dx, dy);
  }

  // Buttons go in the buttons rectangle, or in the caption when the skin gives none; with neither
  // there is no row to lay out.
  Rect row = g.buttons;
  if (row.is_empty()) row = g.caption;
  if (row.is_empty()) return;
  const int32_t top = row.top;
  const int32_t offset = paint::InReach(state_.skin_data->CaptionButtonsOffset);
  // The system menu button takes the small icon's size when the icon is shown in its own picture;
  // others keep their skin size.
  const auto size_of = [this](const TskActiveSkinObject& object) {
    if (CommandOf(object) == SkinCommand::cmsysmenu && settings_.ShowIcon && object.InOwnPicture) {
      return host_.SmallIconSize();
    }
    return Size{object.SkinRect.width(), object.SkinRect.height()};
  };
  std::vector<TskActiveSkinObject*> row_objects;
  for (SkinCommand command : kButtonOrder) {
    if (TskActiveSkinObject* object = state_.FirstObjectFor(command)) row_objects.push_back(object);
  }
  for (const auto& object : state_.objects) {
    if (object->Visible && object->InOwnPicture && CommandOf(*object) == SkinCommand::cmdefault)
      row_objects.push_back(object.get());
  }
  TskActiveSkinObject* caption = state_.CaptionObject();
  TskActiveSkinObject* sysmenu = state_.FirstObjectFor(SkinCommand::cmsysmenu);
  // The system menu's button at the caption's left, centred on it; the caption starts after.
  const auto sysmenu_before_caption = [&] {
    const Size s = size_of(*sysmenu);
    const Rect& c = g.caption;
    const int32_t y = c.top + c.height() / 2 - s.height / 2;
    sysmenu->ObjectRect = {c.left, y, c.left + s.width, y + s.height};
    if (caption != nullptr) caption->ObjectRect.left = c.left + s.width;
  };

  if (!state_.skin_data->CaptionButtonsAtLeft) {
    // Each button ends where the previous one began, less offset; e.g. row.right 300, two 20-wide
    // buttons and offset 2 give 280 to 300 and 258 to 278, x ends at 256, and a caption sharing
    // the row ends at 258.
    int32_t x = row.right;
    for (TskActiveSkinObject* object : row_objects) {
      const Size s = size_of(*object);
      object->ObjectRect = {x - s.width, top, x, top + s.height};
      x -= s.width + offset;
    }
    if (g.buttons.is_empty() && caption != nullptr) caption->ObjectRect.right = x + offset;
    if (sysmenu != nullptr) sysmenu_before_caption();
  } else {
    int32_t x = row.left;
    for (TskActiveSkinObject* object : row_objects) {
      const Size s = size_of(*object);
      object->ObjectRect = {x, top, x + s.width, top + s.height};
      x += s.width + offset;
    }
    // Without a buttons rectangle the system menu joins the row after the buttons, top-aligned
    // rather than centred, and the caption starts one offset past x.
    if (g.buttons.is_empty()) {
      if (sysmenu != nullptr) {
        const Size s = size_of(*sysmenu);
        sysmenu->ObjectRect = {x, top, x + s.width, top + s.height};
        x += s.width + offset;
      }
      if (caption != nullptr) caption->ObjectRect.left = x + offset;
    } else if (sysmenu != nullptr) {
      sysmenu_before_caption();
    }
  }
}

void FrameLayout::PlaceDefaultButtons() {
  // Unskinned buttons are 17 square, 13 on tool windows, so top is 4 either way; at W 400 close
  // takes 378 to 395 and each next one sits 2 pixels further left.
  const int32_t bar = DefaultCaptionHeight(settings_.BorderStyle);
  const int32_t size = IsToolWindow(settings_.BorderStyle) ? 13 : 17;
  const int32_t top = 3 + (bar - size) / 2;
  int32_t x = state_.W - 5;
  for (SkinCommand command : kButtonOrder) {
    if (TskActiveSkinObject* object = state_.FirstObjectFor(command)) {
      object->ObjectRect = {x - size, top, x, top + size};
      x -= size + 2;
    }
  }
  if (TskActiveSkinObject* sysmenu = state_.FirstObjectFor(SkinCommand::cmsysmenu)) {
    sysmenu->ObjectRect = {5, top, 5 + size, top + size};
  }
}

void FrameLayout::RebuildShape() {
  if (!settings_.HasBorder() || !state_.Loaded() || state_.pictures->mask.is_empty()) {
    RemoveShape();
    return;
  }
  const FrameGeometry& g = state_.geometry;
  // The mask is composed with the skin's mask area in the client rectangle's place, moved like the
  // rest of the geometry.
  const SkinAnchors mask_anchors{g.anchors.LT, g.anchors.RT, g.anchors.LB, g.anchors.RB,
                                 state_.skin_data->FrameMaskArea};
  TargetAnchors mask_target = g.target;
  mask_target.NC = g.mask_area;
  MaskStrips strips =
      ComposeMaskStrips(mask_anchors, mask_target, state_.pictures->mask, state_.W, state_.H);
  // At every size, rolled up too, the shape is the moved mask rectangle and the strips' black
  // pixels, even where the moved corner points cross.
  Region region = UniteMaskStrips(strips, g.mask_area);
  // Only a sizeable frame asks the strips where its edges are.
  strips_ = IsSizeable(settings_.BorderStyle) ? std::move(strips) : MaskStrips{};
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

void FrameLayout::RemoveShape() {
  strips_ = {};
  if (region_) {
    region_.reset();
    host_.SetWindowRegion(nullptr);
  }
}

Rect FrameLayout::ClientArea() const {
  const Rect window{0, 0, state_.W, state_.H};
  if (!settings_.HasBorder()) return window;
  if (!state_.Loaded()) return UnskinnedClientRect(settings_.BorderStyle, window);
  return state_.geometry.target.NC;
}

// Inside the moved mask rectangle is black; elsewhere the first strip covering the point decides:
// top at the origin, bottom below the mask area, left and right beside it. With no strips kept,
// only the rectangle counts.
bool FrameLayout::MaskBlackAt(Point p) const {
  const Rect& m = state_.geometry.mask_area;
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

// Needs a loaded skin. A point is near an edge when a probe one border width away in any direction
// leaves the window or, with a mask, lands on a non-black pixel; points in the mask rectangle
// never are.
bool FrameLayout::NearEdge(Point p) const {
  // The probes are sums of the border width with the point: none reaches beyond any screen.
  const int32_t bw = paint::InReach(state_.skin_data->FrameBorderWidth);
  const Point probes[] = {{p.x - bw, p.y}, {p.x, p.y - bw}, {p.x + bw, p.y}, {p.x, p.y + bw}};
  if (state_.pictures->mask.is_empty()) {
    const Rect window{0, 0, state_.W, state_.H};
    return std::any_of(std::begin(probes), std::end(probes),
                       [&window](Point q) { return !window.contains(q); });
  }
  if (state_.geometry.mask_area.contains(p)) return false;
  return std::any_of(std::begin(probes), std::end(probes),
                     [this](Point q) { return !MaskBlackAt(q); });
}

}  // namespace plumo
