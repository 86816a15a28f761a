#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/region.h"
#include "base/text.h"
#include "skin/frame/frame_geometry.h"
#include "skin/frame/frame_host.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/system_menu.h"
#include "skin/paint/compose.h"
#include "skin/paint/mask_region.h"

namespace plumo {

class TskSkinData;

// The platform's hit-test codes, by number.
inline constexpr int32_t kHitNowhere = 0;
inline constexpr int32_t kHitClient = 1;
inline constexpr int32_t kHitCaption = 2;
inline constexpr int32_t kHitLeft = 10;
inline constexpr int32_t kHitRight = 11;
inline constexpr int32_t kHitTop = 12;
inline constexpr int32_t kHitTopLeft = 13;
inline constexpr int32_t kHitTopRight = 14;
inline constexpr int32_t kHitBottom = 15;
inline constexpr int32_t kHitBottomLeft = 16;
inline constexpr int32_t kHitBottomRight = 17;
inline constexpr int32_t kHitObject = 19;

// A font of the frame without a skin, with its colour.
struct FrameFont {
  SkinFont font;
  Color color;
};

// A part of the frame's picture and where it goes on the window.
struct FramePiece {
  const Bitmap* pixels = nullptr;
  Point at;
};

// The frame's whole picture for one paint: the border in pieces at their places (the client
// area is none of theirs), and the texts to draw over them.
struct FrameImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<FramePiece> pieces;
  Rect client;  // the client area, not to be drawn over
  std::vector<TextRun> texts;

  // The pieces put together on a black window-sized picture, for tools and tests.
  Bitmap Window() const;
};

// The notification-area icon as the frame uses it.
class FrameTrayIcon {
 public:
  virtual ~FrameTrayIcon() = default;
  bool MinimizedToTray = false;
  virtual void SetIconVisible(bool visible) = 0;
  virtual void Restore() = 0;
};

// Everything the skinned frame decides: geometry, objects, painting, hit tests, the mouse,
// timers and window states. The platform layer hands it the form's messages and carries out
// what it asks of its FrameHost; the controller never touches a window itself.
class FrameController {
 public:
  explicit FrameController(FrameHost& host);
  ~FrameController();
  FrameController(const FrameController&) = delete;
  FrameController& operator=(const FrameController&) = delete;

  // --- Settings -------------------------------------------------------------------------------
  TskSkinData* SkinData() const { return skin_data_; }
  // Applies the skin at once (also when set to none).
  void SetSkinData(TskSkinData* skin_data);
  TskSkinData* MenusSkinData = nullptr;
  unsigned BorderIcons() const { return border_icons_; }
  // Replaces the objects by the default buttons until the next skin change.
  void SetBorderIcons(unsigned icons);
  bool HideCaptionButtons = false;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  int32_t MinWidth = 0;
  int32_t MinHeight = 0;
  bool MaximizeOnFullScreen = false;
  bool Magnetic = false;
  uint8_t MagneticSize = 5;
  bool AlphaBlend = false;
  bool AlphaBlendAnimation = false;
  uint8_t AlphaBlendValue = 200;
  bool ShowIcon = false;
  bool UseDefaultSysMenu = true;
  std::optional<std::vector<SkinMenuItem>> SystemMenu;
  bool ShowObjectHint = false;
  bool UseDefaultObjectHint = true;
  bool AlwaysMinimizeToTray = false;
  bool AlwaysShowInTray = false;
  FrameTrayIcon* TrayIcon = nullptr;
  Bitmap LogoBitMap;
  bool LogoBitMapTransparent = false;
  FrameFont DefCaptionFont{{"宋体", 12, fsBold, 134}, clBtnText};
  FrameFont DefInActiveCaptionFont{{"宋体", 12, fsBold, 134}, clBtnShadow};
  FrameBorderStyle BorderStyle = FrameBorderStyle::bsSizeable;

  // --- Events ----------------------------------------------------------------------------------
  std::function<void()> OnChangeSkinData, OnActivate, OnDeActivate, OnChangeRollUpState,
      OnMinimizeToTray, OnRestoreFromTray, OnSkinMenuOpen, OnSkinMenuClose;
  std::function<void(const std::string&)> OnMouseEnterEvent, OnMouseLeaveEvent;
  std::function<void(const std::string&, int32_t, int32_t, const Rect&)> OnMouseMoveEvent;
  std::function<void(const std::string&, int32_t, int32_t, const Rect&, FrameMouseButton)>
      OnMouseDownEvent, OnMouseUpEvent;
  std::function<void(const std::string&, FrameCanvas&, const Rect&)> OnPaintEvent;
  std::function<void(const std::string&, bool&)> OnActivateCustomObject;

  // --- Messages, as the platform layer hands them on --------------------------------------------
  // The client rectangle for a window rectangle (both in the same coordinates).
  Rect CalcClientRect(const Rect& window);
  // The frame's image, or null when there is nothing to paint (no border, too small). It
  // stays valid until the next paint.
  const FrameImage* PaintFrame();
  void NcActivate(bool active);
  // `screen` is the message's point; the answer is a hit-test code.
  int32_t HitTest(Point screen);
  void NcMouseMove(Point screen);
  void NcLButtonDown(int32_t hit, Point screen);
  void NcLButtonUp(Point screen);
  void NcLButtonDblClk(int32_t hit, Point screen);
  void NcRButtonDown(int32_t hit, Point screen);
  void NcRButtonUp(Point screen);
  void NcRButtonDblClk(int32_t hit, Point screen);
  // A button released while the frame holds the mouse.
  void ButtonUpWhileCaptured(FrameMouseButton button);
  // The window's size changed (WM_SIZE), or is about to during a live resize (WM_SIZING).
  void Size();
  void Sizing(const Rect& proposed);
  // Inside a move or resize loop that redraws the window as it goes.
  bool LiveResize() const;
  Rect Moving(const Rect& proposed);
  void EnterSizeMove(bool full_window_drag);
  void ExitSizeMove();
  void Activate(bool active);
  void TextChanged();
  // The client area's background, `width` × `height`.
  Bitmap ClientBackground(int32_t width, int32_t height);
  plumo::Size MinimumSize() const;
  plumo::Size MaximumSize() const;
  void Timer(FrameTimer timer);
  void Destroy();
  // Skin messages: true when the announcing skin data is the frame's own.
  void SkinBeforeChange(const TskSkinData* sender);
  void SkinChanged(const TskSkinData* sender);
  void MenusClosed();
  void StringsChanged();
  // The dismiss rule: a showing hint goes and an open menu closes.
  void Dismiss();
  // The component notice: a skin data object (or the menus') is going away.
  void SkinDataRemoved(const void* component);

  // --- Window states ---------------------------------------------------------------------------
  FrameWindowState WindowState() const { return window_state_; }
  void SetWindowState(FrameWindowState state);
  bool RollUpState() const { return rolled_up_; }
  void SetRollUpState(bool rolled_up);
  void MinimizeToTray();
  void RestoreFromTray();
  // The system menu's restore: rolls down a rolled-up window, else restores.
  void RestoreCommand();
  // One pixel wider and back, so the platform lays the frame out again.
  void NudgeWidth();

  // --- What the objects ask of the frame --------------------------------------------------------
  bool FormActive() const { return active_; }
  bool SkinLoaded() const { return loaded_; }
  const Bitmap* FramePicture() const;
  FrameHost& Host() { return host_; }
  void RedrawObject(TskActiveSkinObject& object);
  void StartMorphTimer();
  void StartAnimationTimer();
  // Maximized for maximize, minimized for minimize, rolled up for roll-up.
  bool CommandStateInForce(SkinCommand command) const;
  void RunCommand(SkinCommand command);
  std::vector<SkinMenuItem> SystemMenuItems();
  void ShowSystemMenu(Point screen);
  // Opens a button's menu below (or above) its place on the screen.
  void ShowButtonMenu(TskActiveSkinObject& object, std::vector<SkinMenuItem> items, bool upward);
  bool SkinnedMenuOpen() const { return menu_open_; }
  // A skinned menu of the frame is about to open: the frame is in its menu state from now
  // until the menus close, and says so once.
  void NoteMenuOpening();
  // The caption's character set: the replacement strings', else the default caption font's.
  int32_t CaptionCharset() const;
  // A text colour as it shows on an inactive frame drawn with the skin's inactive effect.
  Color InactiveTextColor(Color color) const;
  bool InactiveEffectOnFrame() const;

  // --- State, for the platform layer and tests ---------------------------------------------------
  const std::vector<std::unique_ptr<TskActiveSkinObject>>& Objects() const { return objects_; }
  const FrameGeometry& Geometry() const { return geometry_; }
  int32_t Hovered() const { return hovered_; }
  int32_t Captured() const { return captured_; }
  int32_t Width() const { return W_; }
  int32_t Height() const { return H_; }
  const std::optional<Region>& WindowRegion() const { return region_; }
  bool InSizeMove() const { return in_size_move_; }
  bool HasBorder() const { return BorderStyle != FrameBorderStyle::bsNone; }
  bool Maximized() const { return window_state_ == FrameWindowState::wsMaximized; }
  bool Minimized() const { return window_state_ == FrameWindowState::wsMinimized; }
  bool TimerRunning(FrameTimer timer) const;
  // The client area in window coordinates.
  Rect ClientArea() const;

 private:
  struct Pictures;

  void ApplySkin();
  void FreeObjects();
  void CreateDefaultButtons();
  void ApplyVisibility();
  void ApplyHints();
  void Rebuild();
  void MoveGeometry();
  void LayoutObjects();
  void RebuildRegion();
  void RemoveRegion();
  void RefreshCaptionActivity(bool repaint);
  void ResetObjects();
  void UpdateHover(Point window_point, bool inside);
  void Press(FrameMouseButton button, Point window_point);
  void Release(FrameMouseButton button, Point window_point);
  void CaptionDoubleClick();
  void BringUpToMinimumSize();
  void SaveNormalBounds();
  Point ToWindow(Point screen) const;
  bool InCaptionObject(Point p) const;
  bool NearEdge(Point p) const;
  bool MaskBlackAt(Point p) const;
  int32_t SkinnedHitTest(Point p);
  int32_t UnskinnedHitTest(Point p) const;
  const Bitmap& CurrentPicture() const;
  void ComposePieces();
  struct DrawingPiece {
    Bitmap* pixels;
    Point at;
  };
  DrawingPiece PieceFor(const TskActiveSkinObject& object);
  void ApplyInactiveLook(Bitmap& pixels) const;
  const FrameImage* PaintSkinned();
  const FrameImage* PaintUnskinned();
  void LayoutDefaultButtons();
  TskActiveSkinObject* FirstObjectFor(SkinCommand command) const;
  void StartTimer(FrameTimer timer);
  void StopTimer(FrameTimer timer);
  void StopAllTimers();

  FrameHost& host_;
  TskSkinData* skin_data_ = nullptr;
  unsigned border_icons_ = biSystemMenu | biMinimize | biMaximize | biRollUp;
  bool loaded_ = false;
  std::unique_ptr<Pictures> pictures_;
  std::vector<std::unique_ptr<TskActiveSkinObject>> objects_;
  FrameGeometry geometry_;
  int32_t W_ = 0;
  int32_t H_ = 0;
  FrameWindowState window_state_ = FrameWindowState::wsNormal;
  bool rolled_up_ = false;
  bool rolled_up_maximized_ = false;
  std::optional<Rect> saved_bounds_;
  int32_t saved_height_ = 0;
  MaskStrips strips_;
  std::optional<Region> region_;
  int32_t hovered_ = -1;
  int32_t previous_ = -1;
  int32_t captured_ = -1;
  // Set when a move or resize starts and cleared by the next press, which that move swallowed.
  bool in_size_move_ = false;
  bool size_move_loop_ = false;
  bool full_window_drag_ = false;
  bool active_ = false;
  bool menu_open_ = false;
  bool timers_[3] = {false, false, false};
  FrameImage image_;
  BorderPieces pieces_;
  Bitmap unskinned_;
  std::optional<Bitmap> client_tile_;
};

}  // namespace plumo
