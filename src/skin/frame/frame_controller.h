#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/bitmap.h"
#include "base/region.h"
#include "skin/frame/frame_geometry.h"
#include "skin/frame/frame_host.h"
#include "skin/frame/frame_layout.h"
#include "skin/frame/frame_mouse.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/frame_painter.h"
#include "skin/frame/frame_settings.h"
#include "skin/frame/frame_state.h"
#include "skin/frame/frame_timers.h"
#include "skin/frame/system_menu.h"
#include "skin/frame/window_states.h"

namespace plumo {

class TskSkinData;

// The skinned frame as the platform layer sees it: the form's messages come in, and what the
// frame decides goes out through its FrameHost; the controller never touches a window itself.
// It hands each message to the part that decides it (layout, painter, mouse, timers, window
// states), dresses the frame in its skin, follows the form's activation and the skin's
// messages, and opens the frame's menus. The program's settings and events are its own.
class FrameController : public FrameSettings, private ObjectFrame {
 public:
  explicit FrameController(FrameHost& host);
  ~FrameController() override;
  FrameController(const FrameController&) = delete;
  FrameController& operator=(const FrameController&) = delete;

  // --- Settings -------------------------------------------------------------------------------
  TskSkinData* SkinData() const { return state_.skin_data; }
  // Applies the skin at once (also when set to none).
  void SetSkinData(TskSkinData* skin_data);
  unsigned BorderIcons() const { return state_.border_icons; }
  // Replaces the objects by the default buttons until the next skin change.
  void SetBorderIcons(unsigned icons);

  // --- Messages, as the platform layer hands them on --------------------------------------------
  // The client rectangle for a window rectangle (both in the same coordinates).
  Rect CalcClientRect(const Rect& window);
  // The frame's image, or null when there is nothing to paint (no border, too small). It
  // stays valid until the next paint.
  const FrameImage* PaintFrame();
  void NcActivate(bool active);
  // `screen` is the message's point; the answer is a hit-test code.
  int32_t HitTest(Point screen) { return mouse_.HitTest(screen); }
  void NcMouseMove(Point screen) { mouse_.Move(screen); }
  void NcLButtonDown(int32_t hit, Point screen) { mouse_.LeftButtonDown(hit, screen); }
  void NcLButtonUp(Point screen) { mouse_.ButtonUp(FrameMouseButton::mbLeft, screen); }
  void NcLButtonDblClk(int32_t hit, Point screen);
  void NcRButtonDown(int32_t hit, Point screen);
  void NcRButtonUp(Point screen) { mouse_.ButtonUp(FrameMouseButton::mbRight, screen); }
  void NcRButtonDblClk(int32_t hit, Point screen);
  // A button released while the frame holds the mouse.
  void ButtonUpWhileCaptured(FrameMouseButton button) { mouse_.ButtonUpWhileCaptured(button); }
  // The window's size changed (WM_SIZE), or is about to during a live resize (WM_SIZING).
  void Size();
  void Sizing(const Rect& proposed);
  // Inside a move or resize loop that redraws the window as it goes.
  bool LiveResize() const { return mouse_.LiveResize(); }
  Rect Moving(const Rect& proposed) { return states_.Moving(proposed); }
  void EnterSizeMove(bool full_window_drag);
  void ExitSizeMove();
  void Activate(bool active);
  void TextChanged();
  // The client area's background, `width` × `height`.
  Bitmap ClientBackground(int32_t width, int32_t height);
  plumo::Size MinimumSize() const { return states_.MinimumSize(); }
  plumo::Size MaximumSize() const { return states_.MaximumSize(); }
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
  FrameWindowState WindowState() const { return states_.State(); }
  void SetWindowState(FrameWindowState state) { states_.SetState(state); }
  bool RollUpState() const { return states_.RolledUp(); }
  void SetRollUpState(bool rolled_up) { states_.SetRollUp(rolled_up); }
  void MinimizeToTray() { states_.MinimizeToTray(); }
  void RestoreFromTray() { states_.RestoreFromTray(); }
  // The system menu's restore: rolls down a rolled-up window, else restores.
  void RestoreCommand() { states_.RestoreCommand(); }
  // One pixel wider and back, so the platform lays the frame out again.
  void NudgeWidth() { states_.NudgeWidth(); }

  // --- What the objects ask of the frame --------------------------------------------------------
  bool FormActive() const override { return state_.active; }
  const Bitmap* FramePicture() const override;
  void RedrawObject(TskActiveSkinObject& object) override { painter_.RedrawObject(object); }
  void StartMorphTimer() override { timers_.Start(FrameTimer::Morph); }
  void StartAnimationTimer() override { timers_.Start(FrameTimer::Animation); }
  bool CommandStateInForce(SkinCommand command) const override;
  void RunCommand(SkinCommand command) override;
  std::vector<SkinMenuItem> SystemMenuItems() override;
  void ShowSystemMenu(Point screen);
  void ShowButtonMenu(TskActiveSkinObject& object, std::vector<SkinMenuItem> items,
                      bool upward) override;
  bool SkinnedMenuOpen() const { return menu_open_; }
  // A skinned menu of the frame is about to open: the frame is in its menu state from now
  // until the menus close, and says so once.
  void NoteMenuOpening();
  int32_t CaptionCharset() const override;
  Color InactiveTextColor(Color color) const override;
  bool InactiveEffectOnFrame() const override;

  // --- State, for the platform layer and tests ---------------------------------------------------
  const ObjectList& Objects() const { return state_.objects; }
  const FrameGeometry& Geometry() const { return state_.geometry; }
  int32_t Hovered() const { return mouse_.Hovered(); }
  int32_t Captured() const { return mouse_.Captured(); }
  int32_t Width() const { return state_.W; }
  int32_t Height() const { return state_.H; }
  const std::optional<Region>& WindowRegion() const { return layout_.WindowRegion(); }
  bool Maximized() const { return states_.Maximized(); }
  bool Minimized() const { return states_.Minimized(); }
  bool TimerRunning(FrameTimer timer) const { return timers_.Running(timer); }
  // The client area in window coordinates.
  Rect ClientArea() const { return layout_.ClientArea(); }

 private:
  // ObjectFrame
  const FrameSettings& Settings() const override { return *this; }
  const FrameHost& Host() const override { return host_; }
  void ApplyInactiveLook(TskEffectBmp& picture) const override;

  void ApplySkin();
  void FreeObjects();
  void DressObjects();
  void RefreshCaptionActivity(bool repaint);
  void ResetObjects();

  FrameHost& host_;
  FrameState state_;
  FrameTimers timers_{host_};
  WindowStates states_{host_, *this, state_, timers_};
  FrameLayout layout_{host_, *this, state_};
  FramePainter painter_{host_, *this, state_, layout_};
  FrameMouse mouse_{host_, *this, state_, layout_, states_, timers_};
  bool menu_open_ = false;
};

}  // namespace plumo
