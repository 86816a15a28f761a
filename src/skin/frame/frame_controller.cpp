/*
 * Drives the frame of one host window, with or without a skin. The controller holds the shared
 * state (skin data, decoded pictures, frame objects, window width and height, activity) and hands
 * geometry to layout_, drawing to painter_, window states to states_, mouse work to mouse_ and
 * ticks to timers_, while the host repaints, sizes and shows menus. A skin comes in through
 * SetSkinData or SkinChanged to ApplySkin, which decodes pictures, builds objects from the skin or
 * default buttons, dresses them and rebuilds the layout. SkinBeforeChange runs before SkinChanged
 * for the same skin and drops what ApplySkin rebuilds.
 */
#include "skin/frame/frame_controller.h"

#include <utility>

#include "skin/data/resource_strings.h"
#include "skin/data/skin_data.h"
#include "skin/frame/frame_skin.h"

namespace plumo {

// The controller starts as a frame without a skin: default buttons, dressed for the current border
// icons.
FrameController::FrameController(FrameHost& host) : host_(host) {
  state_.objects = DefaultFrameButtons(*this);
  DressObjects();
}

FrameController::~FrameController() = default;

// --- Settings ------------------------------------------------------------------------------------

void FrameController::SetSkinData(TskSkinData* skin_data) {
  // Any pointer, the current one or null included, runs ApplySkin in full; null leaves the default
  // buttons.
  state_.skin_data = skin_data;
  ApplySkin();
}

void FrameController::SetBorderIcons(unsigned icons) {
  state_.border_icons = icons;
  // The skin's own buttons follow the new set at once; a frame without a skin shows the
  // default buttons the set allows.
  FreeObjects();
  if (state_.Loaded()) {
    // The pictures already decoded are reused; only the object list is rebuilt.
    state_.objects =
        CreateFrameObjects(*this, state_.skin_data->SkinObjects, state_.pictures->list_pointers);
    DressObjects();
    layout_.Rebuild();
    // Without repaint, the caption's morph factor jumps to 1 or 0 instead of starting a morph,
    // since one frame repaint follows.
    RefreshCaptionActivity(false);
  } else {
    state_.objects = DefaultFrameButtons(*this);
    DressObjects();
  }
  host_.RepaintFrame();
}

void FrameController::SkinDataRemoved(const void* component) {
  if (component == nullptr) return;
  // One component may be both the frame's skin and the menus' skin, so both checks run.
  if (component == state_.skin_data) {
    state_.skin_data = nullptr;
    ApplySkin();
  }
  if (component == MenusSkinData) MenusSkinData = nullptr;
}

// --- Skin change ---------------------------------------------------------------------------------

void FrameController::ApplySkin() {
  // Objects are created from the pictures' list pointers, and here, as in SkinBeforeChange, they
  // are cleared before the pictures are reset.
  FreeObjects();
  state_.pictures.reset();
  painter_.Forget();
  const TskSkinData* skin = state_.skin_data;
  // A skin whose frame picture cannot be shown has no frame to give; the form keeps the frame
  // drawn without a skin.
  if (skin != nullptr && !skin->EmptySkin) state_.pictures = DecodeFramePictures(*skin);
  if (state_.Loaded()) {
    state_.objects = CreateFrameObjects(*this, skin->SkinObjects, state_.pictures->list_pointers);
  } else {
    layout_.RemoveShape();
    state_.objects = DefaultFrameButtons(*this);
  }
  DressObjects();

  // Runs before the window rectangle is read, so W and H are taken after it.
  states_.BringUpToMinimumSize();
  const Rect bounds = host_.WindowRect();
  state_.W = bounds.width();
  state_.H = bounds.height();
  layout_.Rebuild();

  host_.RepaintFrame();
  host_.RepaintClient();
  RefreshCaptionActivity(true);
  timers_.Start(FrameTimer::Hover);
  if (OnChangeSkinData) OnChangeSkinData();
  // A positive ClientWidth or ClientHeight fixes that side; zero keeps what the new frame gives.
  // Example: ClientWidth 400, ClientHeight 0 and a new client rect of 380 by 300 give
  // SetClientSize(400, 300).
  if (ClientWidth > 0 || ClientHeight > 0) {
    const Rect client = CalcClientRect(host_.WindowRect());
    host_.SetClientSize(ClientWidth > 0 ? ClientWidth : client.width(),
                        ClientHeight > 0 ? ClientHeight : client.height());
  }
}

void FrameController::FreeObjects() {
  state_.objects.clear();
  mouse_.Forget();
}

void FrameController::DressObjects() {
  // Visibility follows the border icons and HideCaptionButtons; hints are set only when
  // UseDefaultObjectHint is on and skin data is present.
  ApplyButtonVisibility(state_.objects, state_.border_icons, HideCaptionButtons,
                        OnActivateCustomObject);
  // The hints as the skin's strings now say them.
  StringsChanged();
}

// --- Size and paint ------------------------------------------------------------------------------

Rect FrameController::CalcClientRect(const Rect& window) {
  if (!HasBorder()) return window;
  if (!state_.Loaded()) return UnskinnedClientRect(BorderStyle, window);
  // Besides giving the client rectangle, this stores the window size and moves the layout
  // geometry.
  state_.W = window.width();
  state_.H = window.height();
  layout_.MoveGeometry();
  return SkinnedClientRect(*state_.skin_data, window);
}

const FrameImage* FrameController::PaintFrame() {
  if (!HasBorder()) return nullptr;
  layout_.TakeWindowSize();
  if (!state_.Loaded()) {
    layout_.PlaceDefaultButtons();
    return painter_.PaintUnskinned();
  }
  const plumo::Size min = states_.MinimumSize();
  // A skinned frame smaller than the minimum size is not painted; the caller gets nullptr, as it
  // does for a window without a border.
  if (state_.W < min.width || state_.H < min.height) return nullptr;
  layout_.MoveGeometry();
  layout_.PlaceObjects();
  return painter_.PaintSkinned();
}

Bitmap FrameController::ClientBackground(int32_t width, int32_t height) {
  return painter_.ClientBackground(width, height);
}

void FrameController::Size() {
  const Rect bounds = host_.WindowRect();
  state_.W = bounds.width();
  state_.H = bounds.height();
  if (!state_.Loaded()) {
    host_.RepaintFrame();
    return;
  }
  const plumo::Size min = states_.MinimumSize();
  // A window below the minimum keeps its last layout instead of being rebuilt.
  if (state_.W >= min.width && state_.H >= min.height) layout_.Rebuild();
}

void FrameController::Sizing(const Rect& proposed) {
  if (!mouse_.LiveResize() || state_.skin_data == nullptr) return;
  const plumo::Size min = states_.MinimumSize();
  const Rect current = host_.WindowRect();
  // The current rectangle, not the proposed one, is checked against the minimum. Example: minimum
  // 120 by 30 and current 200 by 40 with a proposed 110 by 40 rebuild with W 110.
  if (current.width() < min.width || current.height() < min.height) return;
  state_.W = proposed.width();
  state_.H = proposed.height();
  layout_.Rebuild();
}

void FrameController::EnterSizeMove(bool full_window_drag) {
  // Non-caption buttons lose their hover and pressed look before the drag starts.
  ResetObjects();
  mouse_.EnterSizeMove(full_window_drag);
}

void FrameController::ExitSizeMove() {
  mouse_.ExitSizeMove();
  if (state_.Loaded()) host_.RepaintFrame();
}

const Bitmap* FrameController::FramePicture() const {
  return state_.pictures ? &state_.pictures->frame : nullptr;
}

bool FrameController::InactiveEffectOnFrame() const {
  return painter_.InactiveEffectOnFrame();
}

void FrameController::ApplyInactiveLook(TskEffectBmp& picture) const {
  painter_.ApplyInactiveLook(picture);
}

Color FrameController::InactiveTextColor(Color color) const {
  return painter_.InactiveTextColor(color);
}

int32_t FrameController::CaptionCharset() const {
  const TskSkinData* skin = state_.skin_data;
  // The skin's resource strings decide the charset; otherwise the default caption font's charset
  // is used.
  if (skin != nullptr && skin->ResourceStrData() != nullptr) {
    return skin->ResourceStrData()->CharSet;
  }
  return DefCaptionFont.font.charset;
}

// --- Mouse ---------------------------------------------------------------------------------------

void FrameController::NcLButtonDblClk(int32_t hit, Point screen) {
  mouse_.DoubleClick(FrameMouseButton::mbLeft, hit, screen);
  if (hit == kHitCaption) states_.CaptionDoubleClick();
}

void FrameController::NcRButtonDown(int32_t hit, Point screen) {
  mouse_.ButtonDown(FrameMouseButton::mbRight, hit, screen);
  // The menu opens at the cursor position queried from the host, not at `screen`.
  if (hit == kHitCaption) ShowSystemMenu(host_.CursorPos());
}

void FrameController::NcRButtonDblClk(int32_t hit, Point screen) {
  // A right double click is handed to the mouse as another button down.
  mouse_.ButtonDown(FrameMouseButton::mbRight, hit, screen);
}

// --- Activation ----------------------------------------------------------------------------------

void FrameController::RefreshCaptionActivity(bool repaint) {
  const bool active = state_.active;
  for (auto& object : state_.objects) {
    // Only the first caption object whose activity differs is updated; the loop stops after it.
    if (!IsCaption(*object) || object->Active == active) continue;
    object->Active = active;
    if (repaint) {
      host_.RepaintFrame();
      if (object->Morphing) StartMorphTimer();
    } else {
      object->MorphFactor = active ? 1 : 0;
    }
    break;
  }
  // OnActivate or OnDeActivate fires on every call, even when no caption object changed.
  if (active) {
    if (OnActivate) OnActivate();
  } else if (OnDeActivate) {
    OnDeActivate();
  }
}

void FrameController::ResetObjects() {
  for (auto& object : state_.objects) {
    // Caption objects keep their activity; every other object loses activity, hover and morph
    // progress.
    if (IsCaption(*object)) continue;
    object->Active = false;
    object->MouseIn = false;
    object->MorphFactor = 0;
  }
}

void FrameController::NcActivate(bool active) {
  state_.active = active;
  RefreshCaptionActivity(true);
  host_.RepaintFrame();
}

void FrameController::Activate(bool active) {
  state_.active = active;
  // Unlike NcActivate, activation also resets the non-caption objects.
  ResetObjects();
  RefreshCaptionActivity(true);
  host_.RepaintFrame();
}

void FrameController::TextChanged() {
  if (HasBorder()) host_.RepaintFrame();
}

// --- Timers --------------------------------------------------------------------------------------

void FrameController::Timer(FrameTimer timer) {
  const RedrawFunction redraw = [this](TskActiveSkinObject& object) { RedrawObject(object); };
  switch (timer) {
    case FrameTimer::Hover:
      mouse_.HoverTick();
      return;
    case FrameTimer::Morph:
      // Each timer stops once its step function reports nothing left to move.
      if (!StepMorphs(state_.objects, redraw)) timers_.Stop(FrameTimer::Morph);
      return;
    case FrameTimer::Animation:
      if (!StepAnimations(state_.objects, redraw)) timers_.Stop(FrameTimer::Animation);
      return;
  }
}

void FrameController::Destroy() {
  timers_.StopAll();
}

// --- Skin messages -------------------------------------------------------------------------------

void FrameController::SkinBeforeChange(const TskSkinData* sender) {
  if (sender == nullptr || sender != state_.skin_data) return;
  timers_.StopAll();
  // A non-negative Captured() means the mouse is held, so the capture is released before the
  // objects go.
  if (mouse_.Captured() >= 0) host_.ReleaseMouse();
  FreeObjects();
  state_.pictures.reset();
  painter_.Forget();
}

void FrameController::SkinChanged(const TskSkinData* sender) {
  if (sender == nullptr || sender != state_.skin_data) return;
  ApplySkin();
}

void FrameController::MenusClosed() {
  menu_open_ = false;
  for (auto& object : state_.objects) {
    auto* button = dynamic_cast<TskSkinButtonObject*>(object.get());
    // Buttons whose menu was shown lose that mark, and any still pressed are released.
    if (button == nullptr || !button->MenuShown) continue;
    button->MenuShown = false;
    if (button->Pressed) button->SetPressed(false);
  }
  if (OnSkinMenuClose) OnSkinMenuClose();
}

void FrameController::StringsChanged() {
  if (UseDefaultObjectHint && state_.skin_data != nullptr) {
    ApplyButtonHints(state_.objects, state_.skin_data->ResourceStrData());
  }
}

void FrameController::Dismiss() {
  host_.HideObjectHint();
  if (menu_open_) host_.CloseMenus();
}

// --- Commands and menus --------------------------------------------------------------------------

bool FrameController::CommandStateInForce(SkinCommand command) const {
  return states_.CommandStateInForce(command);
}

void FrameController::RunCommand(SkinCommand command) {
  switch (command) {
    case SkinCommand::cmclose:
      host_.CloseForm();
      return;
    case SkinCommand::cmmaximize:
      // Maximize and minimize toggle against the current state; minimize goes to the tray when
      // AlwaysMinimizeToTray is set.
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
      SetRollUpState(!RollUpState());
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

std::vector<SkinMenuItem> FrameController::SystemMenuItems() {
  const SystemMenuState state{state_.border_icons, WindowState(), RollUpState(), false};
  const TskSkinData* strings_skin = state_.skin_data;
  const TskResourceStrData* strings = strings_skin ? strings_skin->ResourceStrData() : nullptr;
  // Unlike RunCommand, these items never toggle: Maximize only maximizes and RollUp only rolls up.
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
    // A caller's menu is copied, and default items are merged in only when UseDefaultSysMenu is
    // on; without one the whole menu is built.
    std::vector<SkinMenuItem> menu = *SystemMenu;
    if (UseDefaultSysMenu) MergeSystemMenu(menu, state, strings, run);
    return menu;
  }
  return BuildSystemMenu(state, strings, run);
}

void FrameController::NoteMenuOpening() {
  // OnSkinMenuOpen fires once until MenusClosed clears menu_open_, however many menus open in
  // between.
  if (menu_open_) return;
  menu_open_ = true;
  if (OnSkinMenuOpen) OnSkinMenuOpen();
}

void FrameController::ShowSystemMenu(Point screen) {
  NoteMenuOpening();
  // An empty rectangle at the point anchors the menu there.
  host_.ShowPopupMenu(SystemMenuItems(), {screen.x, screen.y, screen.x, screen.y}, false);
}

void FrameController::ShowButtonMenu(TskActiveSkinObject& object, std::vector<SkinMenuItem> items,
                                     bool upward) {
  // MenuShown is set before the menu opens so MenusClosed can find this button; the object
  // rectangle is shifted by the window's top-left corner.
  if (auto* button = dynamic_cast<TskSkinButtonObject*>(&object)) button->MenuShown = true;
  const Rect bounds = host_.WindowRect();
  NoteMenuOpening();
  host_.ShowPopupMenu(std::move(items), object.ObjectRect.offset_by(bounds.left, bounds.top),
                      upward);
}

}  // namespace plumo
