/*
 * Adapts the platform-neutral skinned panel and speed button to Win32 controls of the class layer.
 * Each control owns a Host that the skinned core calls back for bounds, repaints, enabled state,
 * caption, timers and children, while the control forwards its setters, mouse messages and paints
 * to the core. A paint composes the face into one off-screen bitmap per control, using the shared
 * GDI canvas, and copies that bitmap to the device context in one piece. NotifySkinDataRemoved
 * walks a control tree so that skinned controls drop a skin data object before it is freed.
 */
#include "skin/controls/skin_controls_win32.h"

#include <windowsx.h>

#include <algorithm>
#include <functional>

#include "ui/bitmap_win32.h"
#include "ui/graphics.h"
#include "ui/handles.h"
#include "ui/text_win32.h"

namespace plumo {

// --- Canvas ---------------------------------------------------------------------------------

TextExtent GdiControlCanvas::Extent(const SkinFont& font, std::string_view text) const {
  return ui::ScreenTextMeasure().Extent(font, text);
}

void GdiControlCanvas::DrawTexts(Bitmap& target, std::span<const TextRun> runs) const {
  // An empty span returns before any GDI drawing is set up on the bitmap.
  if (runs.empty()) return;
  ui::DrawWithGdi(target, nullptr, [&](HDC dc) {
    // DrawTextRuns takes a vector, so the span's runs are copied into one.
    ui::DrawTextRuns(dc, std::vector<TextRun>(runs.begin(), runs.end()), {0, 0});
  });
}

Color GdiControlCanvas::Resolve(Color color) const {
  // ColorToRGB turns a system colour such as clBtnFace into the RGB the current theme gives it.
  return Color{static_cast<int32_t>(ui::ColorToRGB(color))};
}

const GdiControlCanvas& ScreenControlCanvas() {
  // Built on first call and shared by every paint of every control here.
  static const GdiControlCanvas canvas;
  return canvas;
}

// --- Panel ----------------------------------------------------------------------------------

SkinPanelWindow::SkinPanelWindow(ui::TWinControl* parent)
    : ui::TWinControl(parent), TskSkinPanel(host_) {
  // The base setter is used, so this initial size bypasses RequestBounds and any fitting to a
  // section.
  ui::TWinControl::SetBoundsRect({0, 0, 150, 150});
  CreateParams params;
  params.class_name = L"TskSkinPanel";
  // WS_CLIPCHILDREN keeps the panel's paint off its child windows; WS_EX_CONTROLPARENT lets dialog
  // keyboard navigation reach into them.
  params.style = WS_CLIPCHILDREN;
  params.ex_style = WS_EX_CONTROLPARENT;
  CreateWnd(params);
}

void SkinPanelWindow::SetBoundsRect(const Rect& bounds) {
  // RequestBounds fits the size to the section before the host's ApplyBounds calls the base
  // setter.
  RequestBounds(bounds);
}

void SkinPanelWindow::SetEnabled(bool enabled) {
  // The base state changes first, so the core, reading Enabled() through the host, sees the new
  // value.
  ui::TWinControl::SetEnabled(enabled);
  EnabledChanged();
}

void SkinPanelWindow::SetCaption(std::string caption) {
  ui::TWinControl::SetCaption(std::move(caption));
  TextChanged();
}

void SkinPanelWindow::WndProc(ui::TMessage& message) {
  if (message.Msg == WM_LBUTTONUP) {
    // GET_X_LPARAM sign-extends, so a release left of or above the window keeps negative
    // coordinates.
    LeftButtonReleased({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
  }
  // Every message is tracked and then still reaches the base procedure.
  TrackMouse(message.Msg);
  ui::TWinControl::WndProc(message);
}

void SkinPanelWindow::TrackMouse(UINT message) {
  if (message == WM_MOUSEMOVE && !mouse_inside_) {
    mouse_inside_ = true;
    // TME_LEAVE requests a single WM_MOUSELEAVE; clearing mouse_inside_ lets the next WM_MOUSEMOVE
    // request it again.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
    TrackMouseEvent(&track);
    MouseEntered();
  } else if (message == WM_MOUSELEAVE && mouse_inside_) {
    mouse_inside_ = false;
    MouseLeft();
  }
}

void SkinPanelWindow::PaintWindow(HDC dc) {
  // EraseBackground does nothing, so the composed face is the only thing drawn and nothing
  // flickers under it.
  PaintOn(surface_, ScreenControlCanvas());
  ui::DrawBitmap(dc, 0, 0, surface_);
}

void SkinPanelWindow::Host::SetWindowRegion(const Region* region) {
  ui::SetWindowRegion(panel_.Handle(), region);
}

std::vector<SkinPanelHost::Child> SkinPanelWindow::Host::Children() const {
  const std::vector<ui::TControl*>& controls = panel_.Controls();
  // Each TControl* becomes a Child; ChildVisible and the setters cast it back.
  return {controls.begin(), controls.end()};
}

bool SkinPanelWindow::Host::ChildVisible(Child child) const {
  return static_cast<ui::TControl*>(child)->Visible();
}

void SkinPanelWindow::Host::SetChildVisible(Child child, bool visible) {
  static_cast<ui::TControl*>(child)->SetVisible(visible);
}

void SkinPanelWindow::Host::SetChildEnabled(Child child, bool enabled) {
  static_cast<ui::TControl*>(child)->SetEnabled(enabled);
}

// --- Speed button ---------------------------------------------------------------------------

SkinSpeedButtonControl::SkinSpeedButtonControl(ui::TWinControl* parent)
    : ui::TGraphicControl(parent), TskSkinSpeedButton(host_) {
  ui::TGraphicControl::SetBoundsRect({0, 0, 25, 25});
}

SkinSpeedButtonControl::~SkinSpeedButtonControl() {
  // Unlinking stops the action from calling back into a destroyed button.
  if (action_ != nullptr) action_->Unlink(this);
}

void SkinSpeedButtonControl::SetAction(ui::TAction* action) {
  if (action == action_) return;
  // The old action is unlinked first, so only one action at a time reaches the button.
  if (action_ != nullptr) action_->Unlink(this);
  action_ = action;
  // A null action leaves caption, enabled state and glyph as they were.
  if (action_ == nullptr) return;
  action_->Link(this);
  // Pulls the new action's caption, enabled state and picture at once.
  ActionChanged();
}

void SkinSpeedButtonControl::ActionChanged() {
  SetCaption(action_->Caption());
  SetEnabled(action_->Enabled());
  SetImageIndex(action_->ImageIndex());
  const ui::TImageList* images = action_->Images();
  const int index = action_->ImageIndex();
  // With ImageIndex -1, or 3 when Count() is 3, no glyph is drawn.
  if (Glyph().is_empty() && images != nullptr && index >= 0 && index < images->Count()) {
    // Magenta where the picture is transparent: the glyph's own corner colour then leaves
    // the same pixels out.
    Bitmap glyph(images->Width(), images->Height());
    glyph.Fill(Color::from_rgb(255, 0, 255));
    images->Draw(glyph, {0, 0}, index);
    SetGlyph(glyph);
  }
}

void SkinSpeedButtonControl::Click() {
  // The button's own OnClick wins; the action runs only without one.
  if (!OnClick && action_ != nullptr) {
    action_->Execute();
    return;
  }
  ui::TGraphicControl::Click();
}

void SkinSpeedButtonControl::SetBoundsRect(const Rect& bounds) {
  RequestBounds(bounds);
}

void SkinSpeedButtonControl::SetEnabled(bool enabled) {
  ui::TGraphicControl::SetEnabled(enabled);
  EnabledChanged();
}

void SkinSpeedButtonControl::SetCaption(std::string caption) {
  ui::TGraphicControl::SetCaption(std::move(caption));
  TextChanged();
}

void SkinSpeedButtonControl::Invalidate() {
  ui::TWinControl* parent = Parent();
  // A transparent button, or one whose parent has no window yet, uses the base invalidation.
  if (!Opaque() || parent == nullptr || parent->Handle() == nullptr) {
    ui::TGraphicControl::Invalidate();
    return;
  }
  const Rect& b = BoundsRect();
  const RECT r{b.left, b.top, b.right, b.bottom};
  // FALSE asks for no erase: the opaque face repaints every pixel of the rectangle.
  InvalidateRect(parent->Handle(), &r, FALSE);
}

void SkinSpeedButtonControl::Paint(HDC dc) {
  const int32_t width = Width();
  const int32_t height = Height();
  if (width <= 0 || height <= 0) return;
  surface_.Resize(width, height);
  if (!Opaque()) {
    // A button that lets its parent show starts from what the parent has just painted.
    ui::DrawWithGdi(surface_, dc,
                    [&](HDC memory) { BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY); });
  }
  PaintOn(surface_, ScreenControlCanvas());
  ui::DrawBitmap(dc, 0, 0, surface_);
}

void SkinSpeedButtonControl::MouseDown(ui::TMouseButton button, int, int) {
  if (button == ui::TMouseButton::mbLeft) LeftButtonPressed();
}

void SkinSpeedButtonControl::MouseUp(ui::TMouseButton button, int, int) {
  if (button == ui::TMouseButton::mbLeft) LeftButtonReleased();
}

void SkinSpeedButtonControl::Host::StartTimer(ButtonTimer timer, int32_t interval) {
  // Morph uses morph_; every other timer value shares repeat_.
  std::unique_ptr<ui::TTimer>& slot = timer == ButtonTimer::Morph ? morph_ : repeat_;
  if (!slot) {
    slot = std::make_unique<ui::TTimer>();
    // The tick handler is bound once; later starts change only the interval.
    slot->OnTimer = [this, timer] { button_.TimerTick(timer); };
  }
  // An interval of 0 or less becomes 1.
  slot->SetInterval(static_cast<unsigned>(std::max(interval, 1)));
  slot->SetEnabled(true);
}

void SkinSpeedButtonControl::Host::StopTimer(ButtonTimer timer) {
  std::unique_ptr<ui::TTimer>& slot = timer == ButtonTimer::Morph ? morph_ : repeat_;
  // Stopping a timer never started does nothing.
  if (slot) slot->SetEnabled(false);
}

std::vector<TskSkinSpeedButton*> SkinSpeedButtonControl::Host::ParentButtons() const {
  std::vector<TskSkinSpeedButton*> buttons;
  if (ui::TWinControl* parent = button_.Parent()) {
    for (ui::TControl* control : parent->Controls()) {
      if (auto* button = dynamic_cast<TskSkinSpeedButton*>(control)) buttons.push_back(button);
    }
  }
  return buttons;
}

// --- Removal notice -------------------------------------------------------------------------

void NotifySkinDataRemoved(ui::TWinControl& owner, const void* component) {
  // std::function lets the lambda call itself by name for the recursion.
  const std::function<void(ui::TControl&)> visit = [&](ui::TControl& control) {
    if (auto* skinned = dynamic_cast<SkinControlBase*>(&control)) {
      skinned->ComponentRemoved(component);
    }
    // Depth-first: a windowed control's children are visited after the control itself.
    if (auto* windowed = dynamic_cast<ui::TWinControl*>(&control)) {
      for (ui::TControl* child : windowed->Controls())
        visit(*child);
    }
  };
  visit(owner);
}

}  // namespace plumo
