#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"
#include "base/region.h"
#include "base/text.h"
#include "skin/data/frame_sections.h"
#include "skin/data/window_data.h"
#include "skin/frame/menu_items.h"
#include "skin/paint/anchors.h"

namespace plumo {

class TskSkinData;
class TskSkinMenu;
class MenuLevel;

inline constexpr int kSubmenuDelay = 500;
inline constexpr int kMenuPollInterval = 50;
inline constexpr int kMenuMorphInterval = 20;
inline constexpr int kMenuScrollInterval = 100;
// Height of the strips at both ends of a scrolling menu that scroll it while the mouse rests
// on them.
inline constexpr int32_t kScrollMarkerHeight = 10;

// The platform's key codes the menus answer besides accelerators.
inline constexpr int32_t kKeyReturn = 13;
inline constexpr int32_t kKeyEscape = 27;
inline constexpr int32_t kKeyEnd = 35;
inline constexpr int32_t kKeyHome = 36;
inline constexpr int32_t kKeyLeft = 37;
inline constexpr int32_t kKeyUp = 38;
inline constexpr int32_t kKeyRight = 39;
inline constexpr int32_t kKeyDown = 40;

// A menu window's timers; the scroll timer is the window's timer 1.
enum class MenuTimer { Scroll = 1, Poll = 2, Morph = 3 };

// The platform colours an unskinned menu is drawn in.
struct MenuColors {
  Color face;         // button face
  Color highlight;    // button highlight
  Color shadow;       // button shadow
  Color text;         // button text
  Color window;       // window background
  Color window_text;  // window text
};

// The skin of one menu run, read once when the run starts. The values are copies, so a skin
// that reloads while a menu is open cannot pull them away.
struct MenuSkin {
  // The popup windows wear the skin's popup picture; otherwise they are drawn unskinned.
  bool skinned = false;
  TskDataSkinPopupWindow popup;
  Bitmap window_picture;
  // Empty: the windows keep their rectangles.
  Bitmap mask;
  // The first `menuitem` section of the skin (skinned windows only).
  std::optional<TskDataSkinMenuItem> item_section;
  // The section's picture; empty when its index names none, and then the items draw nothing
  // of it.
  Bitmap item_picture;
  // Of the replacement strings, when the skin has them.
  std::optional<int32_t> charset;
};
MenuSkin ReadMenuSkin(const TskSkinData* skin);

// How a form's menus look where their skin does not say: the font and item height without a
// skin font, and their translucency.
struct MenuSettings {
  // Items take the font of the skin's `menuitem` section, else the default font.
  bool UseSkinFont = true;
  SkinFont DefaultFont{"宋体", 12, 0, 134};
  // The height of an item drawn without a skin.
  int32_t ItemHeight = 20;
  bool AlphaBlend = false;
  // The first window of a run fades in.
  bool AlphaBlendAnimation = false;
  uint8_t AlphaBlendValue = 150;
};

// What the placing rule decided for a window: its top-left corner on the screen, and whether
// it had to be moved off its anchor vertically (it then goes beside the anchor).
struct MenuPlacement {
  Point position;
  bool moved = false;
};
// Places a w × h menu window by its anchor rectangle in the work area; `items_top` is the top
// of its items rectangle.
MenuPlacement PlaceMenu(const Rect& work_area, const Rect& anchor, int32_t width, int32_t height,
                        int32_t items_top, bool scroll_mode, bool submenu, bool upward);

// A picture of a menu window or of one item: pixels, then the texts to draw over them.
struct MenuImage {
  Bitmap pixels;
  std::vector<TextRun> texts;
};

// The platform window of one menu level.
class MenuWindow {
 public:
  virtual ~MenuWindow() = default;
  // Shows the window at `bounds` (screen) above all others without activating it, cut to
  // `region` (none: its rectangle), translucent with `alpha` when given.
  virtual void Show(const Rect& bounds, const Region* region, std::optional<uint8_t> alpha) = 0;
  virtual void SetAlpha(uint8_t alpha) = 0;
  // Paints the whole window again now.
  virtual void Repaint() = 0;
  // Paints part of the window now: `image` with its top-left corner at client point `at`.
  virtual void DrawPart(const MenuImage& image, Point at) = 0;
  virtual void StartTimer(MenuTimer timer, int interval) = 0;
  virtual void StopTimer(MenuTimer timer) = 0;
  // Hides and destroys the platform window.
  virtual void Close() = 0;
};

// A control that opens menus and wants to hear when they close and when a command ran.
class MenuOpener {
 public:
  virtual ~MenuOpener() = default;
  virtual void MenuMessage(uint32_t message) = 0;
};

// What the menus need from the platform and from the form that owns them.
class MenuHost {
 public:
  virtual ~MenuHost() = default;
  virtual const TextMeasure& Text() const = 0;
  virtual MenuColors Colors() const = 0;
  // The work area of the monitor that holds the owner form.
  virtual Rect WorkArea() const = 0;
  virtual bool LayeredWindowsAvailable() const = 0;
  // Handles the messages waiting now (before a fade-in, so the screen is up to date).
  virtual void ProcessPendingMessages() = 0;
  virtual std::unique_ptr<MenuWindow> CreateMenuWindow(MenuLevel& level) = 0;
  virtual void StartSubmenuTimer(int interval) = 0;
  virtual void StopSubmenuTimer() = 0;
  // Sends a menu message to the owner form.
  virtual void SendToOwner(uint32_t message) = 0;
};

// One item as a menu window shows it.
class TskSkinMenuItem {
 public:
  TskSkinMenuItem(MenuLevel& window, SkinMenuItem& item) : Window(window), Item(item) {}
  TskSkinMenuItem(const TskSkinMenuItem&) = delete;
  TskSkinMenuItem& operator=(const TskSkinMenuItem&) = delete;

  MenuLevel& Window;
  SkinMenuItem& Item;
  // In window coordinates; empty while out of view.
  Rect ItemRect;
  int32_t Height = 0;
  bool Active = false;
  // Its submenu is shown in the next window.
  bool Open = false;
  // Highlighted by opening or by the keyboard and not yet touched by the mouse.
  bool KeySelected = false;
  bool InView = false;
  double MorphFactor = 0;

  bool Highlighted() const { return Active || Open; }
  bool Selectable() const { return Item.Enabled && !Item.IsSeparator(); }
  bool HasSubItems() const;
};

// One open level of a menu run: its items, its size and place, its scrolling and its
// pictures. The platform window that shows it is `Window`.
class MenuLevel {
 public:
  MenuLevel(TskSkinMenu& menu, SkinMenuItem& parent, const SkinMenuImages* images);
  ~MenuLevel();
  MenuLevel(const MenuLevel&) = delete;
  MenuLevel& operator=(const MenuLevel&) = delete;

  TskSkinMenu& Menu;
  // The item whose children the level shows.
  SkinMenuItem& Parent;
  const SkinMenuImages* Images;
  std::vector<std::unique_ptr<TskSkinMenuItem>> Items;
  std::unique_ptr<MenuWindow> Window;
  SkinFont Font;
  int32_t GlyphWidth = 19;
  int32_t ActiveIndex = -1;
  int32_t FirstVisible = 0;
  int32_t VisibleCount = 0;
  bool ScrollMode = false;
  // 0 none, 1 scrolling up, 2 scrolling down.
  int32_t ScrollState = 0;
  TargetAnchors Anchors;
  // The items rectangle at the window's size.
  Rect ItemsRect;
  // On the screen.
  Rect Bounds;
  std::optional<Region> WindowRegion;
  bool Visible = false;
  std::optional<Point> LastCursor;

  int32_t Width() const { return Bounds.width(); }
  int32_t Height() const { return Bounds.height(); }
  bool Skinned() const;
  // Measures the items and takes the size they need (scroll mode when too tall).
  void Measure();
  // Moves the skin's anchors and items rectangle to the window's size.
  void MoveAnchors();
  // Gives the items from the first visible one on their places, as far as they fit.
  void Layout();
  // Draws the window picture at the window's size, once the size is known.
  void ComposeBackground();
  bool MoreAbove() const { return FirstVisible > 0; }
  bool MoreBelow() const;
  // The first visible index that shows the last item at the bottom.
  int32_t LastPageStart() const;
  Rect TopMarker() const;
  Rect BottomMarker() const;

  // The whole window.
  MenuImage Paint() const;
  // One item at its own size.
  MenuImage DrawItem(const TskSkinMenuItem& item) const;
  // Shows an item's new state: at once, or through the morph timer when its look morphs.
  void Redraw(TskSkinMenuItem& item);
  void RedrawMarkers();
  bool ItemMorphs(const TskSkinMenuItem& item) const;

 private:
  void DrawMarkers(Bitmap& pixels) const;
  void DrawGlyph(Bitmap& pixels, const TskSkinMenuItem& item, int32_t x, int32_t middle,
                 Color color, bool skinned) const;
  void DrawUnskinnedItem(MenuImage& image, const TskSkinMenuItem& item) const;
  void DrawSkinnedItem(MenuImage& image, const TskSkinMenuItem& item) const;
  void PlaceTexts(MenuImage& image, const TskSkinMenuItem& item, int32_t left, int32_t right,
                  int32_t middle, int32_t x_pad, Color color) const;

  Bitmap background_;
};

// The controller of a form's skinned menus: the chain of open windows, the submenu delay,
// the keyboard and the commands. One run lasts from OpenMenu until the first window closes.
class TskSkinMenu {
 public:
  explicit TskSkinMenu(MenuHost& host);
  ~TskSkinMenu();
  TskSkinMenu(const TskSkinMenu&) = delete;
  TskSkinMenu& operator=(const TskSkinMenu&) = delete;

  // The frame that owns the menus sets them from its own menu settings.
  MenuSettings Settings;

  // --- Runs --------------------------------------------------------------------------------------
  // Starts a run showing the children of `parent` from `first` on, by the screen rectangle
  // `anchor`: below it, or above it when `upward`.
  void OpenMenu(MenuOpener* opener, const TskSkinData* skin, bool upward, SkinMenuItem parent,
                const Rect& anchor, int32_t first);
  // False when the level has no window to show (no room, or the run ended meanwhile).
  bool ShowLevel(const Rect& anchor, SkinMenuItem& item, bool upward, bool submenu, int32_t first);
  // Closes the windows from level `level` on; level 0 ends the run.
  void CloseFrom(size_t level);
  // Ends the run and tells the owner form. A run that showed nothing ends here too: the owner
  // hears the end of every run that another run did not replace.
  void CloseAll();
  void ItemAction(MenuLevel& window, TskSkinMenuItem& item, bool keyboard, bool click);
  void Activate(TskSkinMenuItem& item, bool keyboard);
  void Deactivate(TskSkinMenuItem& item);
  void RunItem(TskSkinMenuItem& item);

  // --- What the platform hands on ----------------------------------------------------------------
  // A key pressed anywhere in the application while a run is active; false when none is.
  bool KeyDown(int32_t key);
  // The cursor at a poll tick; `over_window` when the window under it is the level's.
  void PollMouse(MenuLevel& level, Point cursor, bool over_window);
  void ScrollTick(MenuLevel& level);
  void MorphTick(MenuLevel& level);
  void LeftButtonUp(MenuLevel& level, Point client);
  void SubmenuTick();

  // A platform window procedure of a level holds one of these while it runs, so a level that
  // closes meanwhile is freed only after the procedure has returned.
  class Dispatch {
   public:
    explicit Dispatch(TskSkinMenu& menu) : menu_(menu) { ++menu_.dispatch_depth_; }
    ~Dispatch();
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

   private:
    TskSkinMenu& menu_;
  };

  // --- State -------------------------------------------------------------------------------------
  bool Active() const { return active_; }
  const std::vector<std::unique_ptr<MenuLevel>>& Windows() const { return windows_; }
  const MenuSkin& Skin() const { return skin_; }
  const MenuColors& Colors() const { return colors_; }
  const Rect& WorkArea() const { return work_area_; }
  MenuHost& Host() { return host_; }
  // The level's place in the chain, or -1 when it is closed.
  int32_t LevelOf(const MenuLevel& level) const;

 private:
  void Track(MenuLevel& level, Point p);
  void StartScrolling(MenuLevel& level, int32_t state);
  void StopScrolling(MenuLevel& level);
  void MoveActive(MenuLevel& level, bool down);
  void MoveToEnd(MenuLevel& level, bool last);
  // Makes `found` the active item (when not -1), bringing it into view; repaints the level
  // when its view moved.
  void SelectByKey(MenuLevel& level, int32_t found, bool view_moved);
  void CloseLast();
  // Closes the windows from `level` on without telling anyone.
  void RetireFrom(size_t level);
  void FreeClosed();

  MenuHost& host_;
  std::shared_ptr<SkinMenuItem> root_;
  std::vector<std::unique_ptr<MenuLevel>> windows_;
  // Closed levels wait here until no window procedure is running.
  std::vector<std::unique_ptr<MenuLevel>> closed_;
  std::vector<std::shared_ptr<SkinMenuItem>> closed_roots_;
  int dispatch_depth_ = 0;
  bool active_ = false;
  bool first_window_ = false;
  TskSkinMenuItem* pending_ = nullptr;
  Rect work_area_;
  MenuSkin skin_;
  MenuColors colors_;
  MenuOpener* opener_ = nullptr;
  MenuOpener* last_opener_ = nullptr;
};

}  // namespace plumo
