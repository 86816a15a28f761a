// The pictures of the skinned menu windows: the window from the skin's popup picture (or the
// plain look without a skin), the items in their states, glyphs and scroll markers.

#include <algorithm>
#include <string_view>

#include "skin/frame/default_buttons.h"
#include "skin/frame/skin_menu.h"
#include "skin/paint/compose.h"
#include "skin/paint/effect_bmp.h"
#include "skin/paint/effect_tables.h"
#include "skin/paint/raster.h"

namespace plumo {

namespace {

// Fixed colours of a highlighted item drawn without a skin; they do not follow the system colours.
constexpr Color kHighlightOutline{0x800000};
constexpr Color kHighlightFill{13811126};

// Maps an item's Name to the frame command whose glyph it shows. Any other name gives cmdefault,
// which means no named glyph. The restore names give the maximize command with state_in_force set,
// and that flag is passed on to DrawDefaultGlyph.
SkinCommand NamedGlyph(std::string_view name, bool& state_in_force) {
  state_in_force = false;
  if (name == "SKF_CLOSE" || name == "TRAY_SKF_CLOSE") return SkinCommand::cmclose;
  if (name == "SKF_MINITEM") return SkinCommand::cmminimize;
  if (name == "SKF_MAXITEM") return SkinCommand::cmmaximize;
  if (name == "SKF_RESTORE" || name == "TRAY_SKF_RESTORE") {
    state_in_force = true;
    return SkinCommand::cmmaximize;
  }
  if (name == "SKF_ROLLUP") return SkinCommand::cmrollup;
  if (name == "SKF_MINTOTRAY") return SkinCommand::cmminimizetotray;
  return SkinCommand::cmdefault;
}

void DrawSubmenuArrow(Bitmap& pixels, int32_t x, int32_t y, Color color) {
  // A right-pointing triangle: column i spans y+i to y+7-i, narrowing to the tip at x+3.
  for (int32_t i = 0; i <= 3; ++i)
    DrawLine(pixels, x + i, y + i, x + i, y - i + 7, color);
}

// The platform's filled 6 × 6 ellipse.
void DrawRadioDot(Bitmap& pixels, int32_t x, int32_t y, Color color) {
  // Row widths come out as 2, 4, 6, 6, 4, 2.
  constexpr int32_t kInset[6] = {2, 1, 0, 0, 1, 2};
  for (int32_t row = 0; row < 6; ++row) {
    pixels.Fill({x + kInset[row], y + row, x + 6 - kInset[row], y + row + 1}, color);
  }
}

// Four lines one pixel apart, 1 to 7 pixels wide toward the base, centred in `area`.
void DrawScrollArrow(Bitmap& pixels, const Rect& area, bool up, Color color) {
  const int32_t cx = (area.left + area.right) / 2;
  // Starts two rows above the centre so the four rows straddle it. For an up arrow, row i has
  // half-width i, giving widths 1, 3, 5, 7.
  const int32_t top = (area.top + area.bottom) / 2 - 2;
  for (int32_t i = 0; i <= 3; ++i) {
    const int32_t half = up ? i : 3 - i;
    pixels.Fill({cx - half, top + i, cx + half + 1, top + i + 1}, color);
  }
}

// An image list picture greyed as the platform shows a disabled one: its shape raised in the
// highlight colour with the shadow colour over it.
void DrawDisabledImage(Bitmap& pixels, Point at, const Bitmap& image, const MenuColors& colors) {
  // The highlight copy is drawn one pixel down and right first; the shadow copy then lands on it
  // at the image's own place, leaving only a highlight edge.
  const Color transparent = image.pixel(0, image.height() - 1);
  for (const auto& [offset, color] :
       {std::pair{1, colors.highlight}, std::pair{0, colors.shadow}}) {
    for (int32_t y = 0; y < image.height(); ++y) {
      for (int32_t x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != transparent)
          pixels.set_pixel(at.x + x + offset, at.y + y + offset, color);
      }
    }
  }
}

TextRun Run(std::string text, const SkinFont& font, Color color, Point at, const Rect& clip) {
  return TextRun{std::move(text), font, color, at, clip};
}

}  // namespace

// Builds the whole window image on top of background_, so ComposeBackground must have run for the
// current size. Each in-view item is drawn on its own and copied to its place. Its text runs are
// shifted, clips included, from item to window coordinates. The scroll markers go on last. Texts
// are returned as runs rather than drawn into the pixels.
MenuImage MenuLevel::Paint() const {
  MenuImage image{background_, {}};
  for (const auto& item : Items) {
    if (!item->InView) continue;
    const MenuImage part = DrawItem(*item);
    const Point at{item->ItemRect.left, item->ItemRect.top};
    CopyRect(image.pixels, at, part.pixels, part.pixels.rect());
    for (TextRun run : part.texts) {
      run.at = {run.at.x + at.x, run.at.y + at.y};
      run.clip = run.clip.offset_by(at.x, at.y);
      image.texts.push_back(std::move(run));
    }
  }
  if (ScrollMode) DrawMarkers(image.pixels);
  return image;
}

// With a skin, the window picture is stretched to this size through the skin's anchors as source
// and this level's moved Anchors as target. Without one, the background is a face-coloured glyph
// column (GlyphWidth + 2 wide with images, 21 without) and the window colour elsewhere, with a
// shadow outline and an inner outline in the window colour.
void MenuLevel::ComposeBackground() {
  const int32_t w = Width();
  const int32_t h = Height();
  background_ = Bitmap(w, h);
  const MenuSkin& skin = Menu.Skin();
  if (Skinned()) {
    const TskDataSkinPopupWindow& p = skin.popup;
    const SkinAnchors anchors{p.LTPoint, p.RTPoint, p.LBPoint, p.RBPoint, p.ItemsRect};
    // Items cover the items rectangle unless the window scrolls, or its items have no
    // picture to draw.
    const bool items_bare = skin.item_section && skin.item_picture.is_empty();
    ComposeFramedImage(anchors, Anchors, background_, skin.window_picture,
                       skin.window_picture.rect(), w, h, ScrollMode || items_bare,
                       {p.LeftStretch, p.TopStretch, p.RightStretch, p.BottomStretch});
    return;
  }
  const MenuColors& colors = Menu.Colors();
  const int32_t column = Images != nullptr ? GlyphWidth + 2 : 21;
  background_.Fill({0, 0, column, h}, colors.face);
  background_.Fill({column, 0, w, h}, colors.window);
  DrawOutline(background_, {0, 0, w, h}, colors.shadow);
  DrawOutline(background_, {1, 1, w - 1, h - 1}, colors.window);
}

// ScrollState 1 means the top marker is scrolling and 2 the bottom; the scrolling marker takes the
// active or text colour.
void MenuLevel::DrawMarkers(Bitmap& pixels) const {
  const MenuColors& colors = Menu.Colors();
  const auto color = [&](int32_t state) {
    const bool scrolling = ScrollState == state;
    if (!Skinned()) return scrolling ? colors.text : colors.shadow;
    return scrolling ? Menu.Skin().popup.ScrollMarkerActiveColor
                     : Menu.Skin().popup.ScrollMarkerColor;
  };
  DrawScrollArrow(pixels, TopMarker(), true, color(1));
  DrawScrollArrow(pixels, BottomMarker(), false, color(2));
}

MenuImage MenuLevel::DrawItem(const TskSkinMenuItem& item) const {
  MenuImage image;
  // The item's image is its own rectangle's size with (0, 0) at its top-left; callers place it at
  // ItemRect.
  image.pixels = Bitmap(item.ItemRect.width(), item.ItemRect.height());
  // Items whose section names no picture take the default look, so the highlight shows.
  if (Skinned() && Menu.Skin().item_section && !Menu.Skin().item_picture.is_empty()) {
    DrawSkinnedItem(image, item);
  } else {
    DrawUnskinnedItem(image, item);
  }
  return image;
}

// A highlighted item that is not a separator gets the outline and fill. Any other item gets the
// glyph column and window colour. Disabled text turns to the shadow colour only when the item is
// not highlighted. A separator is a single shadow line at half height, starting after the glyph
// column.
void MenuLevel::DrawUnskinnedItem(MenuImage& image, const TskSkinMenuItem& item) const {
  const MenuColors& colors = Menu.Colors();
  Bitmap& pixels = image.pixels;
  const int32_t w = pixels.width();
  const int32_t h = pixels.height();
  const int32_t g = GlyphWidth;
  const bool separator = item.Item.IsSeparator();
  Color text = colors.window_text;
  if (item.Highlighted() && !separator) {
    DrawOutline(pixels, {0, 0, w, h}, kHighlightOutline);
    pixels.Fill({1, 1, w - 1, h - 1}, kHighlightFill);
  } else {
    pixels.Fill({0, 0, g, h}, colors.face);
    pixels.Fill({g, 0, w, h}, colors.window);
    if (!item.Item.Enabled) text = colors.shadow;
  }
  if (separator) {
    DrawLine(pixels, g, h / 2, w, h / 2, colors.shadow);
    return;
  }
  const Rect r{2, 2, w - 2, h - 2};
  const int32_t middle = (r.top + r.bottom) / 2;
  // The caption starts after the glyph column. The shortcut ends 19 pixels short of the inner
  // right edge, which leaves the arrow's space free.
  PlaceTexts(image, item, r.left + g, r.right - 19, middle, 1, text);
  if (item.HasSubItems()) DrawSubmenuArrow(pixels, r.right - 7, middle - 4, text);
  DrawGlyph(pixels, item, r.left, middle, text, false);
}

// Each item starts from the window background under it. Over that goes a horizontal bar cut from
// the section's picture, stretched to the item's width while the head and tail given by the
// offsets stay unstretched.
void MenuLevel::DrawSkinnedItem(MenuImage& image, const TskSkinMenuItem& item) const {
  const MenuSkin& skin = Menu.Skin();
  const TskDataSkinMenuItem& s = *skin.item_section;
  const Bitmap& picture = skin.item_picture;
  Bitmap& pixels = image.pixels;
  const int32_t w = pixels.width();
  // Whatever the section's pictures leave uncovered shows the window under the item.
  CopyRect(pixels, Point{0, 0}, background_, item.ItemRect);
  const auto bar = [&](const Rect& source, int32_t head, int32_t tail) {
    Bitmap result;
    if (!picture.is_empty()) ComposeHorizontalBar(head, tail, result, picture, source, w);
    return result;
  };
  if (item.Item.IsSeparator()) {
    const Bitmap divider = bar(s.DividerRect, s.DividerLeftOffset, s.DividerRightOffset);
    CopyRect(pixels, Point{0, 0}, divider, divider.rect());
    return;
  }
  const bool highlighted = item.Highlighted();
  // A morph is done once the factor has reached the end its state heads for: 1 when highlighted, 0
  // otherwise. Until then the normal and active bars are blended by MorphFactor.
  const bool at_end = highlighted ? item.MorphFactor >= 1 : item.MorphFactor <= 0;
  const auto state = [&](bool active) {
    return bar(active ? s.ActiveSkinRect : s.SkinRect, s.ItemLeftOffset, s.ItemRightOffset);
  };
  if (!ItemMorphs(item) || at_end) {
    const Bitmap look = state(highlighted);
    CopyRect(pixels, Point{0, 0}, look, look.rect());
  } else {
    TskEffectBmp normal(state(false));
    ApplyMorph(s.MorphKind, normal, TskEffectBmp(state(true)), item.MorphFactor);
    normal.DrawTo(pixels, 0, 0);
  }

  Rect t = s.TextRect;
  // The text rectangle grows by how much wider the item is than the section's SkinRect. Example:
  // SkinRect 100 wide, TextRect.right 90 and an item 150 wide give 140.
  t.right += w - s.SkinRect.width();
  const int32_t middle = (t.top + t.bottom) / 2;
  // The highlight colour wins over the disabled colour.
  const Color text = highlighted         ? s.ActiveFontColor
                     : item.Item.Enabled ? s.FontColor
                                         : s.UnEnabledFontColor;
  // Without images, 16 pixels are kept for a named glyph or check mark.
  const int32_t g = Images != nullptr ? GlyphWidth : 16;
  PlaceTexts(image, item, t.left + g, t.right - 16, middle, 0, text);
  if (item.HasSubItems()) DrawSubmenuArrow(pixels, t.right - 7, middle - 4, text);
  DrawGlyph(pixels, item, t.left + 2, middle, text, true);
}

// The caption starts at left + x_pad, vertically centred on middle. The part ShowCaption marks is
// underlined two pixels above the text's bottom. The underline is placed by measuring the text
// before the mark. The shortcut is right-aligned to `right`, and both runs are clipped to the item
// image.
void MenuLevel::PlaceTexts(MenuImage& image, const TskSkinMenuItem& item, int32_t left,
                           int32_t right, int32_t middle, int32_t x_pad, Color color) const {
  const TextMeasure& measure = Menu.Host().Text();
  const Rect clip = image.pixels.rect();
  const ShownCaption caption = ShowCaption(item.Item.Caption);
  const TextExtent extent = measure.Extent(Font, caption.text);
  const Point at{left + x_pad, middle - extent.height / 2};
  if (!caption.text.empty()) {
    if (caption.mark != std::string::npos) {
      const std::string_view text = caption.text;
      const int32_t x = at.x + measure.Extent(Font, text.substr(0, caption.mark)).width;
      const int32_t width =
          measure.Extent(Font, text.substr(caption.mark, caption.mark_length)).width;
      const int32_t y = at.y + extent.height - 2;
      DrawLine(image.pixels, x, y, x + width, y, color);
    }
    image.texts.push_back(Run(caption.text, Font, color, at, clip));
  }
  if (!item.Item.ShortCut.empty()) {
    const int32_t width = measure.Extent(Font, item.Item.ShortCut).width;
    image.texts.push_back(Run(item.Item.ShortCut, Font, color, {right - width, at.y}, clip));
  }
}

// Tries the glyphs in order: a picture from the images when ImageIndex is in range, then a named
// frame glyph, then a radio dot or check mark for a checked item. Unskinned items shift the drawn
// glyphs 2 or 3 pixels right.
void MenuLevel::DrawGlyph(Bitmap& pixels, const TskSkinMenuItem& item, int32_t x, int32_t middle,
                          Color color, bool skinned) const {
  const SkinMenuItem& menu_item = item.Item;
  if (Images != nullptr && menu_item.ImageIndex >= 0 &&
      static_cast<size_t>(menu_item.ImageIndex) < Images->Images.size()) {
    const Bitmap& image = Images->Images[static_cast<size_t>(menu_item.ImageIndex)];
    const Point at{x, middle - image.height() / 2};
    if (menu_item.Enabled) {
      // The picture's bottom-left pixel names its transparent colour.
      DrawTransparent(pixels, at, image, image.pixel(0, image.height() - 1));
    } else {
      DrawDisabledImage(pixels, at, image, Menu.Colors());
    }
    if (menu_item.Checked) {
      // A checked item with a picture shows an outline one pixel outside the picture instead of a
      // check mark.
      DrawOutline(pixels, {at.x - 1, at.y - 1, at.x + image.width() + 1, at.y + image.height() + 1},
                  color);
    }
    return;
  }
  bool state_in_force = false;
  const SkinCommand command = NamedGlyph(menu_item.Name, state_in_force);
  if (command != SkinCommand::cmdefault) {
    DrawDefaultGlyph(pixels, command, state_in_force, skinned ? x : x + 2, middle - 4, color);
  } else if (menu_item.Checked && menu_item.RadioItem) {
    DrawRadioDot(pixels, skinned ? x : x + 3, middle - 3, color);
  } else if (menu_item.Checked) {
    DrawCheckMark(pixels, {skinned ? x : x + 3, middle - 3}, color);
  }
}

// Separators never morph, nor does any item when the section has no picture.
bool MenuLevel::ItemMorphs(const TskSkinMenuItem& item) const {
  const MenuSkin& skin = Menu.Skin();
  return Skinned() && skin.item_section && skin.item_section->Morphing &&
         !skin.item_picture.is_empty() && !item.Item.IsSeparator();
}

// Hidden windows and items out of view are skipped. A morphing item is not drawn here: the morph
// timer is started and its ticks draw it. Other items are drawn at once into the window at their
// place.
void MenuLevel::Redraw(TskSkinMenuItem& item) {
  if (!Visible || !item.InView) return;
  if (ItemMorphs(item)) {
    Window->StartTimer(MenuTimer::Morph, kMenuMorphInterval);
    return;
  }
  Window->DrawPart(DrawItem(item), {item.ItemRect.left, item.ItemRect.top});
}

void MenuLevel::RedrawMarkers() {
  // The markers are not drawn alone; the whole window is repainted.
  if (Visible && ScrollMode) Window->Repaint();
}

}  // namespace plumo
