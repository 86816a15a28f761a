#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "skin/controls/skin_panel.h"
#include "skin/controls/skin_speed_button.h"
#include "ui/actions.h"
#include "ui/controls.h"
#include "ui/timer.h"

namespace plumo {

// Captions measured and drawn with GDI in the skin's fonts, on the faces the core composes,
// and the system colours as the user's theme gives them.
class GdiControlCanvas : public ControlCanvas {
 public:
  TextExtent Extent(const SkinFont& font, std::string_view text) const override;
  void DrawTexts(Bitmap& target, std::span<const TextRun> runs) const override;
  Color Resolve(Color color) const override;
};
const GdiControlCanvas& ScreenControlCanvas();

// The skinned panel as a window of the class layer. Everything it decides is TskSkinPanel's;
// the window only paints the face the panel composes, in one copy and without erasing first,
// and passes on sizes, clicks and state changes.
class SkinPanelWindow : public ui::TWinControl, public TskSkinPanel {
 public:
  explicit SkinPanelWindow(ui::TWinControl* parent);

  void SetBoundsRect(const Rect& bounds) override;
  Rect AlignRect() const override { return PanelClientRect(); }
  void SetEnabled(bool enabled) override;
  void SetCaption(std::string caption) override;

 protected:
  void WndProc(ui::TMessage& message) override;
  void EraseBackground(HDC) override {}
  void PaintWindow(HDC dc) override;

 private:
  // The pointer over the panel's own window (not over a child window): entering and leaving
  // raise OnMouseEnter and OnMouseLeave.
  void TrackMouse(UINT message);

  class Host : public SkinPanelHost {
   public:
    explicit Host(SkinPanelWindow& panel) : panel_(panel) {}
    Rect Bounds() const override { return panel_.BoundsRect(); }
    void ApplyBounds(const Rect& bounds) override { panel_.TWinControl::SetBoundsRect(bounds); }
    void Repaint() override { panel_.Invalidate(); }
    bool Enabled() const override { return panel_.TWinControl::Enabled(); }
    std::string Text() const override { return panel_.TWinControl::Caption(); }
    void SetWindowRegion(const Region* region) override;
    std::vector<Child> Children() const override;
    bool ChildVisible(Child child) const override;
    void SetChildVisible(Child child, bool visible) override;
    void SetChildEnabled(Child child, bool enabled) override;
    void RealignChildren() override { panel_.Realign(); }

   private:
    SkinPanelWindow& panel_;
  };

  Host host_{*this};
  // The off-screen face, kept while the size stays.
  Bitmap surface_;
  bool mouse_inside_ = false;
};

// The skinned speed button as a windowless control of the class layer, painted on its
// parent's surface. The parent routes the mouse to it (holding the capture while it is
// pressed); the button's decisions are TskSkinSpeedButton's.
class SkinSpeedButtonControl : public ui::TGraphicControl,
                               public TskSkinSpeedButton,
                               private ui::TActionClient {
 public:
  explicit SkinSpeedButtonControl(ui::TWinControl* parent);
  ~SkinSpeedButtonControl() override;

  // Linked to an action, the button shows its caption and enabled state, takes its picture
  // for a glyph when it has none, and a click without an OnClick of its own executes it.
  ui::TAction* Action() const { return action_; }
  void SetAction(ui::TAction* action);
  void Click() override;

  void SetBoundsRect(const Rect& bounds) override;
  void SetEnabled(bool enabled) override;
  void SetCaption(std::string caption) override;
  // An opaque button covers its rectangle: the parent need not erase under it first.
  void Invalidate() override;

  void Paint(HDC dc) override;
  void MouseDown(ui::TMouseButton button, int x, int y) override;
  void MouseUp(ui::TMouseButton button, int x, int y) override;
  void MouseMove(int, int) override {}
  void MouseEnter() override { MouseEntered(); }
  void MouseLeave() override { MouseLeft(); }
  void MouseCaptureLost() override { CaptureLost(); }

 private:
  class Host : public SkinButtonHost {
   public:
    explicit Host(SkinSpeedButtonControl& button) : button_(button) {}
    Rect Bounds() const override { return button_.BoundsRect(); }
    void ApplyBounds(const Rect& bounds) override {
      button_.TGraphicControl::SetBoundsRect(bounds);
    }
    void Repaint() override { button_.Invalidate(); }
    bool Enabled() const override { return button_.TGraphicControl::Enabled(); }
    std::string Text() const override { return button_.TGraphicControl::Caption(); }
    void StartTimer(ButtonTimer timer, int32_t interval) override;
    void StopTimer(ButtonTimer timer) override;
    void FireClick() override { button_.Click(); }
    std::vector<TskSkinSpeedButton*> ParentButtons() const override;

   private:
    // Made on first use and kept: a timer stopped from its own tick must outlive the tick.
    std::unique_ptr<ui::TTimer> morph_;
    std::unique_ptr<ui::TTimer> repeat_;
    SkinSpeedButtonControl& button_;
  };

  void ActionChanged() override;
  void ActionFreed() override { action_ = nullptr; }

  Host host_{*this};
  Bitmap surface_;
  ui::TAction* action_ = nullptr;
};

// The framework's removal notice: every skinned control under `owner` (the owner included)
// that refers to `component` lets go of it. Called before a skin data object is freed.
void NotifySkinDataRemoved(ui::TWinControl& owner, const void* component);

}  // namespace plumo
