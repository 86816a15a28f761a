// Sizes and places of the skinned menu windows: what a run reads from the skin, how big a
// level is, where its items go and where on the screen it opens.

#include <algorithm>

#include "skin/data/resource_strings.h"
#include "skin/data/skin_data.h"
#include "skin/frame/skin_menu.h"
#include "skin/paint/geometry.h"
#include "skin/paint/picture_pixels.h"

namespace plumo {

// Each early return leaves the result unskinned, so menus take the plain look: no skin, an empty
// skin, no window picture index, or an index that yields no pixels. The charset is read before the
// empty-skin check, so an empty skin still sets it.
MenuSkin ReadMenuSkin(const TskSkinData* skin) {
  MenuSkin result;
  if (skin == nullptr) return result;
  if (skin->ResourceStrData() != nullptr) result.charset = skin->ResourceStrData()->CharSet;
  if (skin->EmptySkin) return result;
  // Indices out of range, negative ones included, give an empty bitmap instead of reading outside
  // the list.
  const auto picture = [skin](int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= skin->PictureList.size()) return Bitmap();
    return BitmapFromPicture(skin->PictureList[static_cast<size_t>(index)]);
  };
  const TskDataSkinPopupWindow& popup = skin->PopupWindowData;
  if (popup.WindowPictureIndex == -1) return result;
  // An index that names no picture leaves nothing to measure the window by: it is drawn as
  // if the skin had none.
  Bitmap window = picture(popup.WindowPictureIndex);
  if (window.is_empty()) return result;
  result.skinned = true;
  // A window is measured, anchored and placed by sums of these with its size: what lies
  // beyond any screen is taken as absent.
  using paint::InReach;
  result.popup = popup;
  TskDataSkinPopupWindow& p = result.popup;
  for (Point* point : {&p.LTPoint, &p.RTPoint, &p.LBPoint, &p.RBPoint})
    *point = InReach(*point);
  p.ItemsRect = InReach(p.ItemsRect);
  result.window_picture = std::move(window);
  result.mask = picture(popup.MaskPictureIndex);
  // Only the first menu item section among the skin objects is used; the break stops there.
  // Without one, item_section stays empty and items are drawn in the default look.
  for (const auto& object : skin->SkinObjects) {
    if (const auto* section = dynamic_cast<const TskDataSkinMenuItem*>(object.get())) {
      result.item_section = *section;
      TskDataSkinMenuItem& s = *result.item_section;
      for (Rect* rect : {&s.SkinRect, &s.ActiveSkinRect, &s.DividerRect, &s.TextRect})
        *rect = InReach(*rect);
      for (int32_t* offset :
           {&s.ItemLeftOffset, &s.ItemRightOffset, &s.DividerLeftOffset, &s.DividerRightOffset}) {
        *offset = InReach(*offset);
      }
      // May be empty; item painting then falls back to the default look.
      result.item_picture = picture(section->ActivePictureIndex);
      break;
    }
  }
  return result;
}

// Chooses the screen position of a w × h menu window opening from anchor a inside work area wa. t
// is the first item's offset from the window top, used to line a submenu's first item up with its
// parent item. moved reports that the window left its preferred side, which sends the horizontal
// position beside the anchor.
MenuPlacement PlaceMenu(const Rect& wa, const Rect& a, int32_t w, int32_t h, int32_t t,
                        bool scroll_mode, bool submenu, bool upward) {
  // The work area's middle decides, when neither side fits, whether the window hugs the bottom or
  // rises to the top.
  const int32_t middle = wa.top + wa.height() / 2;
  MenuPlacement place;
  int32_t& y = place.position.y;
  // A scrolling window is as tall as the work area, because Measure caps it, so it starts at the
  // top.
  if (scroll_mode) {
    y = wa.top;
  } else if (submenu) {
    // The first item level with the parent item, when the window fits below that.
    if (a.top - t + h <= wa.bottom) {
      y = a.top - t;
    } else if (a.top < middle) {
      y = wa.bottom - h;
    } else {
      // Example: wa.top 0, wa.bottom 1000, a 900..920, h 300, t 3. Here 897 + 300 > 1000 and 900
      // is in the lower half, so y = max(920 - 300 + 3, 0) = 623.
      y = std::max(a.bottom - h + t, wa.top);
    }
  } else if (upward) {
    if (a.top - h >= wa.top) {
      y = a.top - h;
    } else if (a.top >= middle) {
      y = wa.top;
      place.moved = true;
    } else if (a.bottom + h <= wa.bottom) {
      y = a.bottom;
    } else {
      y = wa.bottom - h;
      place.moved = true;
    }
  } else if (a.bottom + h <= wa.bottom) {
    y = a.bottom;
  } else if (a.top < middle) {
    y = wa.bottom - h;
    place.moved = true;
  } else if (a.top - h >= wa.top) {
    y = a.top - h;
  } else {
    y = wa.top;
    place.moved = true;
  }

  int32_t& x = place.position.x;
  // When it is placed beside the anchor, the window goes to the right if it fits there and to the
  // left otherwise, one pixel clear of the anchor.
  if (submenu || scroll_mode || place.moved) {
    // Beside the anchor, so the window does not cover the point it opened from.
    x = a.right + w + 1 <= wa.right ? a.right + 1 : a.left - w - 1;
  } else {
    // A top-level menu lines its left edge up with the anchor's. If it would run past the work
    // area's right edge it is pulled left, and only otherwise pushed right off a left edge.
    x = a.left;
    if (a.left + w > wa.right) {
      x = wa.right - w;
    } else if (a.left < wa.left) {
      x = wa.left;
    }
  }
  return place;
}

// Only visible children count, so a submenu whose items are all hidden gets no arrow.
bool TskSkinMenuItem::HasSubItems() const {
  return std::any_of(Item.Items.begin(), Item.Items.end(),
                     [](const SkinMenuItem& child) { return child.Visible; });
}

bool MenuLevel::Skinned() const {
  return Menu.Skin().skinned;
}

// Derives the window size from its items. The width is the widest caption plus shortcut; each
// item's height comes from the skin section, or from the settings without one. The frame around
// the items rectangle is added on top. It sets Bounds and ScrollMode, which the layout and marker
// methods below read.
void MenuLevel::Measure() {
  const MenuSkin& skin = Menu.Skin();
  const TextMeasure& measure = Menu.Host().Text();
  const TskDataSkinMenuItem* section =
      Skinned() && skin.item_section ? &*skin.item_section : nullptr;
  int32_t widest = 0;
  // 64-bit, so many tall items cannot overflow the sum before it is capped to the work area.
  int64_t height = 0;
  for (const auto& item : Items) {
    std::string text = item->Item.Caption;
    // Two spaces keep the shortcut apart from the caption in the measured width.
    if (!item->Item.ShortCut.empty()) text += "  " + item->Item.ShortCut;
    widest = std::max(widest, measure.Extent(Font, text).width + 2);
    const bool separator = item->Item.IsSeparator();
    if (section != nullptr) {
      // An upside-down rectangle gives an item of no height, not one that runs backwards.
      item->Height =
          std::max(0, separator ? section->DividerRect.height() : section->SkinRect.height());
    } else {
      item->Height = separator ? 4 : Menu.Settings.ItemHeight;
    }
    height += item->Height;
  }
  int32_t width = widest + GlyphWidth + 19;
  if (Skinned()) {
    const TskDataSkinPopupWindow& popup = skin.popup;
    // Skinned windows add the section's margins around its text rectangle, or 10 without a
    // section. They then add the part of the window picture outside its items rectangle. Example:
    // a picture 200 wide whose ItemsRect is 180 wide adds 20.
    width += section != nullptr
                 ? section->TextRect.left + (section->SkinRect.width() - section->TextRect.right)
                 : 10;
    width += skin.window_picture.width() - popup.ItemsRect.width();
    height += skin.window_picture.height() - popup.ItemsRect.height();
  } else {
    width += 10;
    height += 4;
  }
  // Negative picture margins could push the total below zero; it is clamped there.
  height = std::max<int64_t>(height, 0);
  // A level taller than the work area scrolls and is cut to the work area's height.
  ScrollMode = height > Menu.WorkArea().height();
  if (ScrollMode) height = Menu.WorkArea().height();
  Bounds = {0, 0, width, static_cast<int32_t>(height)};
}

// Moves the skin's anchor points and items rectangle from the window picture's size to this
// window's size. Coordinates measured from the right or bottom keep their distance to that edge.
// Example: picture width 200, RTPoint.x 190, window width 300 gives 290.
void MenuLevel::MoveAnchors() {
  const int32_t w = Width();
  const int32_t h = Height();
  if (!Skinned()) {
    // Without a skin, the items sit inside a 2-pixel border and no anchors are used.
    ItemsRect = {2, 2, w - 2, h - 2};
    Anchors = {{}, {}, {}, {}, ItemsRect};
    return;
  }
  const TskDataSkinPopupWindow& p = Menu.Skin().popup;
  const int32_t pw = Menu.Skin().window_picture.width();
  const int32_t ph = Menu.Skin().window_picture.height();
  ItemsRect = {p.ItemsRect.left, p.ItemsRect.top, w + p.ItemsRect.right - pw,
               h + p.ItemsRect.bottom - ph};
  Anchors = {p.LTPoint,
             {w + p.RTPoint.x - pw, p.RTPoint.y},
             {p.LBPoint.x, h + p.LBPoint.y - ph},
             {w + p.RBPoint.x - pw, h + p.RBPoint.y - ph},
             ItemsRect};
}

// Lays items out downward from FirstVisible in the items rectangle. When scrolling it leaves a
// marker strip at the top and at the bottom. Every item outside the run is marked not in view with
// an empty rectangle, so painting skips it.
void MenuLevel::Layout() {
  const int32_t margin = ScrollMode ? kScrollMarkerHeight : 0;
  const int32_t limit = ItemsRect.bottom - margin;
  int32_t y = ItemsRect.top + margin;
  VisibleCount = 0;
  bool stopped = false;
  for (size_t i = 0; i < Items.size(); ++i) {
    TskSkinMenuItem& item = *Items[i];
    item.InView = false;
    item.ItemRect = {};
    if (static_cast<int32_t>(i) < FirstVisible || stopped) continue;
    // The first item that does not fit stops the run, so no shorter item later in the list shows
    // below a gap.
    if (y + item.Height > limit) {
      stopped = true;
      continue;
    }
    item.ItemRect = {ItemsRect.left, y, ItemsRect.right, y + item.Height};
    item.InView = true;
    y += item.Height;
    ++VisibleCount;
  }
}

// True while items remain after the last one laid out.
bool MenuLevel::MoreBelow() const {
  return FirstVisible + VisibleCount < static_cast<int32_t>(Items.size());
}

// Finds the FirstVisible that shows the end of the list, walking back from the last item while the
// heights still fit between the markers. Example: room 100 and four items of 30 each; three fit
// (90), a fourth would make 120, so the result is 1.
int32_t MenuLevel::LastPageStart() const {
  const int32_t room = ItemsRect.height() - (ScrollMode ? 2 * kScrollMarkerHeight : 0);
  int32_t used = 0;
  int32_t first = static_cast<int32_t>(Items.size());
  while (first > 0 && used + Items[static_cast<size_t>(first - 1)]->Height <= room) {
    used += Items[static_cast<size_t>(--first)]->Height;
  }
  // An item taller than the window still gets a page of its own.
  return std::min(first, std::max(0, static_cast<int32_t>(Items.size()) - 1));
}

// Without a skin the markers sit 3 pixels in from the window edges. With one they take the top and
// bottom strips of the items rectangle, the strips Layout keeps free when scrolling.
Rect MenuLevel::TopMarker() const {
  if (!Skinned()) return {3, 3, Width() - 3, 3 + kScrollMarkerHeight};
  return {ItemsRect.left, ItemsRect.top, ItemsRect.right, ItemsRect.top + kScrollMarkerHeight};
}

Rect MenuLevel::BottomMarker() const {
  if (!Skinned()) return {3, Height() - kScrollMarkerHeight, Width() - 3, Height() - 3};
  return {ItemsRect.left, ItemsRect.bottom - kScrollMarkerHeight, ItemsRect.right,
          ItemsRect.bottom};
}

}  // namespace plumo
