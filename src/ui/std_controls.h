#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls.h"

namespace plumo::ui {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A plain container: its colour, an optional one-pixel bevel that aligned children stay
// inside, and a centred caption under its children.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TWinControl* parent);

  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut bevel);
  Rect AlignRect() const override;

 protected:
  void PaintWindow(HDC dc) override;

 private:
  TBevelCut bevel_outer_ = TBevelCut::bvRaised;
};

enum class TEditBorderStyle { bsNone, bsSingle };

// A single-line text box.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TWinControl* parent);

  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const;
  void SetReadOnly(bool read_only);
  void SetBorderStyle(TEditBorderStyle border_style);
  void SetColor(Color color) override;

 protected:
  HBRUSH CtlColor(HDC dc) override;

 private:
  GdiObject<HBRUSH> brush_;
};

// A multi-line text box; its lines are the window's text split at its line breaks.
class TMemo : public TWinControl {
 public:
  explicit TMemo(TWinControl* parent);

  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  // Every line followed by CR LF.
  std::string Text() const;
};

// A windowless push button: a caption on a button face that looks pressed while the left
// button is held over it, and raises OnClick when the button is released over it.
class TSpeedButton : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

  void Paint(HDC dc) override;
  void MouseMove(int x, int y) override;
  void MouseEnter() override { Invalidate(); }
  void MouseLeave() override { Invalidate(); }
};

// A window made elsewhere (a hosted browser control, say) placed like any windowed control:
// alignment and bounds reach it through the owner's own bounds setter.
class THostedControl : public TWinControl {
 public:
  explicit THostedControl(TWinControl* parent) : TWinControl(parent) {}

  void Host(HWND window, std::function<void(const RECT& bounds)> set_bounds);

 protected:
  void BoundsChanged(const Rect& old_bounds) override;

 private:
  std::function<void(const RECT&)> set_bounds_;
};

}  // namespace plumo::ui
