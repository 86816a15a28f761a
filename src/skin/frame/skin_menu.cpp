/*
 * Runs a skinned popup menu as a stack of level windows, one per open submenu. OpenMenu starts a
 * run and builds the root level; ShowLevel measures, shapes, places and shows each level; item
 * activation, keys, mouse polls and timers open or close the levels above. Retired levels and
 * replaced root items wait in closed lists and are freed only when the outermost Dispatch guard
 * ends, so a handler that ends the run cannot destroy a level whose method is still on the stack.
 * pending_ holds an item waiting on the submenu timer, and the opener hears once when level 0
 * closes. After any call that can run handlers, methods check LevelOf before touching a level
 * again.
 */
#include "skin/frame/skin_menu.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "skin/data/skin_messages.h"
#include "skin/paint/effect_tables.h"
#include "skin/paint/geometry.h"
#include "skin/paint/mask_region.h"

namespace plumo {

// GlyphWidth is the image width plus 5, or 19 when no images are given; 16-pixel images give 21.
MenuLevel::MenuLevel(TskSkinMenu& menu, SkinMenuItem& parent, const SkinMenuImages* images)
    : Menu(menu), Parent(parent), Images(images), GlyphWidth(images ? images->Width + 5 : 19) {}

MenuLevel::~MenuLevel() = default;

TskSkinMenu::TskSkinMenu(MenuHost& host) : host_(host) {}

// The owner form is going away with its frame: the windows go without telling anyone.
TskSkinMenu::~TskSkinMenu() {
  // Only levels still in windows_ are closed here; those in closed_ were closed when they were
  // retired.
  for (auto& level : windows_) {
    if (level->Window) level->Window->Close();
  }
}

// The outermost guard is the last one out, and only it frees what was retired during the whole
// dispatch.
TskSkinMenu::Dispatch::~Dispatch() {
  if (--menu_.dispatch_depth_ == 0) menu_.FreeClosed();
}

void TskSkinMenu::FreeClosed() {
  // Moved out first: a level's platform window may still hand us a message while it goes.
  std::vector<std::unique_ptr<MenuLevel>> levels = std::move(closed_);
  // Both lists are destroyed when these locals leave scope; anything retired during that
  // destruction goes into the fresh closed_ vectors and waits for the next outermost guard.
  std::vector<std::shared_ptr<SkinMenuItem>> roots = std::move(closed_roots_);
}

// -1 means the level is no longer part of the run; callers use this as the test that a level is
// still live after a handler ran.
int32_t TskSkinMenu::LevelOf(const MenuLevel& level) const {
  for (size_t i = 0; i < windows_.size(); ++i) {
    if (windows_[i].get() == &level) return static_cast<int32_t>(i);
  }
  return -1;
}

// --- Runs
// -----------------------------------------------------------------------------------------

void TskSkinMenu::OpenMenu(MenuOpener* opener, const TskSkinData* skin, bool upward,
                           SkinMenuItem parent, const Rect& anchor, int32_t first) {
  const Dispatch dispatch(*this);
  // Only the first window of a run may fade in; it is cleared again once that window is shown or
  // has failed.
  first_window_ = true;
  // Windows of an earlier run go without a word: whoever starts this run ended that one.
  RetireFrom(0);
  host_.StopSubmenuTimer();
  pending_ = nullptr;
  active_ = false;
  opener_ = opener;
  work_area_ = host_.WorkArea();
  skin_ = ReadMenuSkin(skin);
  colors_ = host_.Colors();
  // The old root is kept rather than freed because retired levels still refer to its items through
  // Parent.
  if (root_) closed_roots_.push_back(std::move(root_));
  root_ = std::make_shared<SkinMenuItem>(std::move(parent));
  // first must index an existing item: with 3 items, a first of 3 or a negative first gives no
  // items.
  const bool has_items = first >= 0 && root_->Items.size() > static_cast<size_t>(first);
  bool shown = false;
  if (has_items) {
    active_ = true;
    try {
      shown = ShowLevel(anchor, *root_, upward, false, first);
    } catch (...) {
      // On an exception, the partial run is closed and the exception is passed on.
      first_window_ = false;
      CloseAll();
      throw;
    }
  }
  first_window_ = false;
  // A run with nothing to show, or whose first window cannot be shown, is over at once:
  // nothing would hold the keyboard, and the owner hears it as the end of any run. One that
  // ended while its fade-in handled the waiting messages has told the owner already.
  if (!shown && (active_ || !has_items)) CloseAll();
}

bool TskSkinMenu::ShowLevel(const Rect& anchor, SkinMenuItem& item, bool upward, bool submenu,
                            int32_t first) {
  const Dispatch dispatch(*this);
  // Layered windows are used only when both the setting and the host allow them.
  const bool layered = Settings.AlphaBlend && host_.LayeredWindowsAvailable();
  const bool fade_in = layered && first_window_ && Settings.AlphaBlendAnimation;
  if (fade_in) {
    // Pumping waiting messages can end the run, so active_ is checked before any window is made.
    host_.ProcessPendingMessages();
    if (!active_) return false;
  }
  // The item's own images win, else the images of the level above are inherited, else the root has
  // none.
  const SkinMenuImages* images = item.SubMenuImages ? item.SubMenuImages.get()
                                 : windows_.empty() ? nullptr
                                                    : windows_.back()->Images;
  auto owned = std::make_unique<MenuLevel>(*this, item, images);
  MenuLevel& level = *owned;

  const SkinFont& default_font = Settings.DefaultFont;
  if (skin_.skinned && skin_.item_section && Settings.UseSkinFont) {
    const TskDataSkinMenuItem& s = *skin_.item_section;
    level.Font = {s.FontName, s.FontHeight, s.FontStyle, default_font.charset};
  } else {
    level.Font = default_font;
  }
  // A charset the skin gives overrides the font's own.
  level.Font.charset = skin_.charset.value_or(default_font.charset);

  // first skips leading items; submenus are shown with 0.
  for (size_t i = static_cast<size_t>(std::max(first, 0)); i < item.Items.size(); ++i) {
    SkinMenuItem& child = item.Items[i];
    // The update may hide the item, so it comes first.
    if (child.OnUpdate) child.OnUpdate(child);
    if (!child.Visible) continue;
    // Hidden items get no entry, so indices into level.Items differ from indices into item.Items.
    level.Items.push_back(std::make_unique<TskSkinMenuItem>(level, child));
  }

  level.Measure();
  // A skin whose borders eat more than the items give leaves no window to show, and one
  // whose borders add more than a screen holds makes a window the platform cannot show.
  if (level.Width() < 1 || level.Height() < 1 || !paint::FitsPiece(level.Width(), level.Height()))
    return false;
  level.MoveAnchors();
  level.Layout();
  if (skin_.skinned && !skin_.mask.is_empty()) {
    const TskDataSkinPopupWindow& p = skin_.popup;
    level.WindowRegion =
        ComposeMaskRegion({p.LTPoint, p.RTPoint, p.LBPoint, p.RBPoint, p.ItemsRect}, level.Anchors,
                          skin_.mask, level.Width(), level.Height());
  }
  const MenuPlacement place = PlaceMenu(work_area_, anchor, level.Width(), level.Height(),
                                        level.ItemsRect.top, level.ScrollMode, submenu, upward);
  // PlaceMenu gives the screen position; Bounds starts at the origin and is moved there.
  level.Bounds = level.Bounds.offset_by(place.position.x, place.position.y);
  level.ComposeBackground();
  level.Window = host_.CreateMenuWindow(level);
  // The level is pushed before Show, so LevelOf finds it for any message the window delivers while
  // it appears.
  windows_.push_back(std::move(owned));

  std::optional<uint8_t> alpha;
  // No alpha means an opaque window; a fade starts at 0, otherwise the configured value is used at
  // once.
  if (layered) alpha = fade_in ? 0 : Settings.AlphaBlendValue;
  level.Visible = true;
  level.Window->Show(level.Bounds, level.WindowRegion ? &*level.WindowRegion : nullptr, alpha);
  if (fade_in) {
    // The fade rises in steps of 3 and clamps at the end: a value of 200 takes 67 SetAlpha calls,
    // the last setting 200.
    for (int value = 0; value < Settings.AlphaBlendValue;) {
      value = std::min(value + 3, static_cast<int>(Settings.AlphaBlendValue));
      level.Window->SetAlpha(static_cast<uint8_t>(value));
    }
  }

  // The poll timer drives PollMouse for this level.
  level.Window->StartTimer(MenuTimer::Poll, kMenuPollInterval);
  level.ActiveIndex = -1;
  // The first selectable item is key-selected; with none, ActiveIndex stays -1.
  for (size_t i = 0; i < level.Items.size(); ++i) {
    TskSkinMenuItem& candidate = *level.Items[i];
    if (!candidate.Selectable()) continue;
    candidate.KeySelected = true;
    level.ActiveIndex = static_cast<int32_t>(i);
    // With keyboard set, a submenu item under it is not opened, so the new level shows without a
    // child.
    Activate(candidate, true);
    break;
  }
  return true;
}

// Levels are retired from the top down to index `level` without telling the opener; a pending
// submenu whose item belongs to a closing level is cancelled.
void TskSkinMenu::RetireFrom(size_t level) {
  while (windows_.size() > level) {
    std::unique_ptr<MenuLevel> closing = std::move(windows_.back());
    windows_.pop_back();
    closing->Visible = false;
    if (pending_ != nullptr && &pending_->Window == closing.get()) {
      host_.StopSubmenuTimer();
      pending_ = nullptr;
    }
    if (closing->Window) closing->Window->Close();
    closed_.push_back(std::move(closing));
  }
}

void TskSkinMenu::CloseFrom(size_t level) {
  const Dispatch dispatch(*this);
  RetireFrom(level);
  // Only closing from level 0 ends the run.
  if (level != 0) return;
  active_ = false;
  host_.StopSubmenuTimer();
  // The opener is kept so ItemAction can tell it when a command has finished running.
  last_opener_ = opener_;
  // The exchange makes the opener hear the close only once.
  if (MenuOpener* opener = std::exchange(opener_, nullptr))
    opener->MenuMessage(SKIN_MSG_MENUS_CLOSED);
}

void TskSkinMenu::CloseAll() {
  const Dispatch dispatch(*this);
  // Closing every level also ends a pending submenu and tells the opener.
  CloseFrom(0);
  // The owner is told after the opener.
  host_.SendToOwner(SKIN_MSG_MENUS_CLOSED);
}

void TskSkinMenu::ItemAction(MenuLevel& window, TskSkinMenuItem& item, bool keyboard, bool click) {
  const Dispatch dispatch(*this);
  const int32_t k = LevelOf(window);
  // A retired level takes no action.
  if (k < 0) return;
  const size_t next = static_cast<size_t>(k) + 1;
  if (!item.HasSubItems()) {
    // Hovering over a plain item only closes the levels above its window.
    if (!click) {
      CloseFrom(next);
      return;
    }
    // The handler may start another run, which replaces the items this one shows.
    const std::function<void()> command = item.Item.OnClick;
    CloseAll();
    if (command) command();
    // The opener recorded by CloseAll hears once that the command has finished.
    if (MenuOpener* opener = std::exchange(last_opener_, nullptr))
      opener->MenuMessage(SKIN_MSG_MENU_COMMAND_DONE);
    return;
  }
  if (!click) {
    // A submenu of another item goes at once, also when the keyboard moved here.
    CloseFrom(next);
    // Moving onto a submenu item by key does not open it; Return or Right does, through RunItem.
    if (keyboard) return;
    // Under the mouse, the submenu opens after kSubmenuDelay through SubmenuTick, unless
    // Deactivate cancels it first.
    pending_ = &item;
    host_.StartSubmenuTimer(kSubmenuDelay);
    return;
  }
  const std::function<void()> command = item.Item.OnClick;
  if (command) command();
  // The window's level must be unchanged before more levels are built on it.
  if (LevelOf(window) != k) return;  // the handler closed the menu
  host_.StopSubmenuTimer();
  pending_ = nullptr;
  CloseFrom(next);
  // Open marks the item while its submenu shows and is reverted if that level cannot be shown.
  item.Open = true;
  window.Redraw(item);
  // The anchor is the item's rectangle in screen coordinates: an item at (4, 20) in a window at
  // (100, 200) anchors at (104, 220).
  if (!ShowLevel(item.ItemRect.offset_by(window.Bounds.left, window.Bounds.top), item.Item, false,
                 true, 0)) {
    item.Open = false;
    window.Redraw(item);
  }
}

void TskSkinMenu::Activate(TskSkinMenuItem& item, bool keyboard) {
  const Dispatch dispatch(*this);
  MenuLevel& window = item.Window;
  item.Active = true;
  // Any other item of this window that had a submenu open loses its open look.
  for (auto& other : window.Items) {
    if (other.get() == &item || !other->Open) continue;
    other->Open = false;
    window.Redraw(*other);
  }
  // The mouse reaching an item the keyboard selected only redraws it; no submenu timer starts.
  if (item.KeySelected && !keyboard) {
    window.Redraw(item);
    return;
  }
  // For an item that is already open, its submenu stays but the levels above it close and its
  // items lose Open: with levels 0 to 3 and k at 0, levels 2 and 3 go.
  if (item.Open) {
    const int32_t k = LevelOf(window);
    if (k < 0 || windows_.size() <= static_cast<size_t>(k) + 2) return;
    CloseFrom(static_cast<size_t>(k) + 2);
    MenuLevel& submenu = *windows_[static_cast<size_t>(k) + 1];
    for (auto& sub : submenu.Items) {
      if (!sub->Open) continue;
      sub->Open = false;
      submenu.Redraw(*sub);
    }
    return;
  }
  window.Redraw(item);
  ItemAction(window, item, keyboard, false);
}

void TskSkinMenu::Deactivate(TskSkinMenuItem& item) {
  item.Active = false;
  item.KeySelected = false;
  // An open item keeps its open look until its submenu goes.
  if (!item.Open) item.Window.Redraw(item);
  if (pending_ == &item) {
    host_.StopSubmenuTimer();
    pending_ = nullptr;
  }
}

void TskSkinMenu::RunItem(TskSkinMenuItem& item) {
  const Dispatch dispatch(*this);
  item.KeySelected = false;
  // Open and disabled items do nothing when run.
  if (!item.Open && item.Item.Enabled) ItemAction(item.Window, item, false, true);
}

// --- Keyboard ------------------------------------------------------------------------------------

bool TskSkinMenu::KeyDown(int32_t key) {
  // false tells the caller no run holds the keyboard; during a run every key is taken.
  if (!active_) return false;
  const Dispatch dispatch(*this);
  if (windows_.empty()) return true;
  MenuLevel& window = *windows_.back();
  if (!window.Visible) return true;
  // Only letters and digits are matched against accelerators in the top window.
  const bool letter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
  for (size_t i = 0; letter && i < window.Items.size(); ++i) {
    TskSkinMenuItem& item = *window.Items[i];
    if (!item.Selectable() || ShowCaption(item.Item.Caption).accelerator != static_cast<char>(key))
      continue;
    const int32_t previous = window.ActiveIndex;
    if (previous >= 0 && previous != static_cast<int32_t>(i)) {
      Deactivate(*window.Items[static_cast<size_t>(previous)]);
    }
    window.ActiveIndex = static_cast<int32_t>(i);
    Activate(item, false);
    // Activate may have ended the run, so the item runs only if its level is still live.
    if (LevelOf(window) >= 0) RunItem(item);
    return true;
  }
  TskSkinMenuItem* active = window.ActiveIndex >= 0
                                ? window.Items[static_cast<size_t>(window.ActiveIndex)].get()
                                : nullptr;
  switch (key) {
    case kKeyReturn:
      if (active != nullptr && active->Selectable()) RunItem(*active);
      break;
    case kKeyEscape:
      CloseLast();
      break;
    case kKeyLeft:
      // Left closes a submenu but never the root.
      if (windows_.size() >= 2) CloseLast();
      break;
    case kKeyRight:
      // Right opens a submenu the same way a click does.
      if (active != nullptr && active->Selectable() && active->HasSubItems()) RunItem(*active);
      break;
    case kKeyDown:
    case kKeyUp:
      MoveActive(window, key == kKeyDown);
      break;
    case kKeyHome:
    case kKeyEnd:
      MoveToEnd(window, key == kKeyEnd);
      break;
    default:
      break;
  }
  return true;
}

void TskSkinMenu::CloseLast() {
  // With only the root open, closing the last level ends the whole run.
  if (windows_.size() <= 1) {
    CloseAll();
    return;
  }
  CloseFrom(windows_.size() - 1);
  MenuLevel& last = *windows_.back();
  // The active item of the new top level is the one whose submenu just closed, so it loses its
  // open look.
  if (last.ActiveIndex < 0) return;
  TskSkinMenuItem& item = *last.Items[static_cast<size_t>(last.ActiveIndex)];
  item.Open = false;
  last.Redraw(item);
}

// Down and Up go round: past the last selectable item to the first and back. In scroll mode
// the view follows every item the search passes.
void TskSkinMenu::MoveActive(MenuLevel& window, bool down) {
  const auto n = static_cast<int32_t>(window.Items.size());
  if (n == 0) return;
  const int32_t previous = window.ActiveIndex;
  bool view_moved = false;
  // follow scrolls only when i sits at the view's edge in the moving direction, wrapping at the
  // ends: with FirstVisible 2 and 5 visible, moving down from 6 sets FirstVisible to 3, and from
  // the last item it goes to 0.
  const auto follow = [&](int32_t i) {
    if (!window.ScrollMode || i < 0) return;
    if (down && i == window.FirstVisible + window.VisibleCount - 1) {
      window.FirstVisible = i == n - 1 ? 0 : window.FirstVisible + 1;
    } else if (!down && i == window.FirstVisible) {
      window.FirstVisible = i == 0 ? window.LastPageStart() : window.FirstVisible - 1;
    } else {
      return;
    }
    window.Layout();
    view_moved = true;
  };
  // The view first moves off the item being left, so the next one comes into view.
  follow(previous);
  // With 5 items, moving down from 4 or from none starts at 0; moving up from 0 or from none
  // starts at 4.
  const int32_t start = down ? (previous < 0 || previous == n - 1 ? 0 : previous + 1)
                             : (previous <= 0 ? n - 1 : previous - 1);
  int32_t found = -1;
  for (int32_t step = 0; step < n; ++step) {
    // Each item is tried once; unselectable items passed by the search also move the view.
    const int32_t i = down ? (start + step) % n : (start - step + n) % n;
    if (window.Items[static_cast<size_t>(i)]->Selectable()) {
      found = i;
      break;
    }
    follow(i);
  }
  SelectByKey(window, found, view_moved);
}

// Home and End: the first or the last selectable item, with the view at that end of the list.
void TskSkinMenu::MoveToEnd(MenuLevel& window, bool last) {
  const auto n = static_cast<int32_t>(window.Items.size());
  int32_t found = -1;
  // found stays -1 when no item is selectable.
  for (int32_t step = 0; step < n && found < 0; ++step) {
    const int32_t i = last ? n - 1 - step : step;
    if (window.Items[static_cast<size_t>(i)]->Selectable()) found = i;
  }
  bool view_moved = false;
  if (window.ScrollMode) {
    const int32_t first = last ? window.LastPageStart() : 0;
    // A repaint is needed only when the first visible item changed.
    view_moved = first != window.FirstVisible;
    window.FirstVisible = first;
    window.Layout();
  }
  SelectByKey(window, found, view_moved);
}

void TskSkinMenu::SelectByKey(MenuLevel& window, int32_t found, bool view_moved) {
  const int32_t previous = window.ActiveIndex;
  // The view is set to start at the item, clamped so a full last page shows.
  if (found >= 0 && window.ScrollMode && !window.Items[static_cast<size_t>(found)]->InView) {
    // The mouse had scrolled the view away from the item.
    window.FirstVisible = std::min(found, window.LastPageStart());
    window.Layout();
    view_moved = true;
  }
  if (view_moved && window.Visible) window.Window->Repaint();
  // Nothing more happens when no item was found or the selection did not change.
  if (found < 0 || found == previous) return;
  TskSkinMenuItem& item = *window.Items[static_cast<size_t>(found)];
  window.ActiveIndex = found;
  item.KeySelected = true;
  Activate(item, true);
  // The old item is deactivated after the new one is activated, and only if the run is still live.
  if (previous >= 0 && LevelOf(window) >= 0)
    Deactivate(*window.Items[static_cast<size_t>(previous)]);
}

// --- Mouse and timers ----------------------------------------------------------------------------

void TskSkinMenu::PollMouse(MenuLevel& level, Point cursor, bool over_window) {
  const Dispatch dispatch(*this);
  // A cursor that has not moved since the last poll changes nothing.
  if (LevelOf(level) < 0 || level.LastCursor == cursor) return;
  level.LastCursor = cursor;
  if (over_window) {
    Track(level, {cursor.x - level.Bounds.left, cursor.y - level.Bounds.top});
  } else if (level.ScrollMode && level.ScrollState != 0) {
    StopScrolling(level);
  }
}

void TskSkinMenu::Track(MenuLevel& level, Point p) {
  if (level.ScrollMode) {
    // Scroll state 1 scrolls up and 2 scrolls down; a marker starts scrolling only while there is
    // more to show that way.
    const bool in_top = level.TopMarker().contains(p);
    const bool in_bottom = level.BottomMarker().contains(p);
    if (level.ScrollState == 0) {
      if (in_top && level.MoreAbove()) {
        StartScrolling(level, 1);
      } else if (in_bottom && level.MoreBelow()) {
        StartScrolling(level, 2);
      }
    } else if (!in_top && !in_bottom) {
      StopScrolling(level);
    }
  }
  int32_t hit = -1;
  for (size_t i = 0; i < level.Items.size(); ++i) {
    const TskSkinMenuItem& item = *level.Items[i];
    // Only items in view can be hit.
    if (item.InView && item.ItemRect.contains(p)) {
      hit = static_cast<int32_t>(i);
      break;
    }
  }
  if (hit < 0) return;
  const int32_t previous = level.ActiveIndex;
  level.ActiveIndex = hit;
  TskSkinMenuItem& item = *level.Items[static_cast<size_t>(hit)];
  // On the same item, only a keyboard-selected one reacts: it becomes mouse-selected, and a
  // submenu item is activated so its timer starts.
  if (hit == previous) {
    if (!item.KeySelected) return;
    item.KeySelected = false;
    if (item.HasSubItems()) Activate(item, false);
    return;
  }
  if (previous >= 0) {
    TskSkinMenuItem& left = *level.Items[static_cast<size_t>(previous)];
    // Separators and other unselectable items were never activated, so they are not deactivated.
    if (left.Selectable()) Deactivate(left);
  }
  if (item.Selectable() && LevelOf(level) >= 0) Activate(item, false);
}

void TskSkinMenu::StartScrolling(MenuLevel& level, int32_t state) {
  level.ScrollState = state;
  level.RedrawMarkers();
  // Scrolling closes the levels above this one.
  CloseFrom(static_cast<size_t>(LevelOf(level)) + 1);
  level.Window->StartTimer(MenuTimer::Scroll, kMenuScrollInterval);
}

void TskSkinMenu::StopScrolling(MenuLevel& level) {
  level.ScrollState = 0;
  level.RedrawMarkers();
  level.Window->StopTimer(MenuTimer::Scroll);
}

void TskSkinMenu::ScrollTick(MenuLevel& level) {
  const Dispatch dispatch(*this);
  if (LevelOf(level) < 0) return;
  // Each tick moves the view by one item and stops scrolling once that end is reached.
  if (level.ScrollState == 1 && level.MoreAbove()) {
    --level.FirstVisible;
  } else if (level.ScrollState == 2 && level.MoreBelow()) {
    ++level.FirstVisible;
  } else {
    StopScrolling(level);
    return;
  }
  level.Layout();
  level.Window->Repaint();
}

// Items out of view are reset; each item in view steps its morph factor toward 1 when highlighted
// or 0 when not, redrawing only its rectangle, and the timer stops once no item stepped.
void TskSkinMenu::MorphTick(MenuLevel& level) {
  const Dispatch dispatch(*this);
  if (LevelOf(level) < 0) return;
  bool stepped = false;
  for (auto& item : level.Items) {
    if (!item->InView) {
      if (item->MorphFactor != 0) {
        item->Active = false;
        item->Open = false;
        item->MorphFactor = 0;
      }
      continue;
    }
    if (!level.ItemMorphs(*item)) continue;
    const bool highlighted = item->Highlighted();
    if (highlighted ? item->MorphFactor >= 1 : item->MorphFactor <= 0) continue;
    item->MorphFactor = MorphFactorStep(item->MorphFactor, highlighted);
    level.Window->DrawPart(level.DrawItem(*item), {item->ItemRect.left, item->ItemRect.top});
    stepped = true;
  }
  if (!stepped) level.Window->StopTimer(MenuTimer::Morph);
}

void TskSkinMenu::LeftButtonUp(MenuLevel& level, Point client) {
  const Dispatch dispatch(*this);
  if (LevelOf(level) < 0) return;
  // The poll may not have seen the mouse arrive yet: the item under the release is the one
  // the user chose.
  Track(level, client);
  // Track may have ended the run or found no item.
  if (LevelOf(level) < 0 || level.ActiveIndex < 0) return;
  TskSkinMenuItem& active = *level.Items[static_cast<size_t>(level.ActiveIndex)];
  // A release outside the active item's rectangle, or on a separator, chooses nothing.
  if (!active.InView || !active.ItemRect.contains(client) || active.Item.IsSeparator()) return;
  RunItem(active);
}

void TskSkinMenu::SubmenuTick() {
  const Dispatch dispatch(*this);
  host_.StopSubmenuTimer();
  // pending_ is cleared before the action, so the opened submenu starts with no pending item.
  TskSkinMenuItem* item = std::exchange(pending_, nullptr);
  if (item != nullptr) ItemAction(item->Window, *item, false, true);
}

}  // namespace plumo
