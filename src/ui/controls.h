#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/rect.h"
#include "ui/graphics.h"

namespace plumo::ui {

// One window message on its way through a control; handlers fill in the result.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// A control's message entry point. Replacing it (and calling the saved one for what it does
// not want) is how code outside a control filters its messages.
using TWndMethod = std::function<void(TMessage&)>;
using TNotifyEvent = std::function<void()>;

enum class TAlign { alNone, alClient };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

class TWinControl;

// Anything placed on a parent: a rectangle in the parent's client coordinates, alignment,
// visibility, a caption, a font and a colour. Windowless controls are painted by their
// parent and get their mouse input from it; windowed ones are platform windows.
class TControl {
 public:
  explicit TControl(TWinControl* parent);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  TWinControl* Parent() const { return parent_; }

  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width(); }
  int Height() const { return bounds_.height(); }
  const Rect& BoundsRect() const { return bounds_; }
  void SetBounds(int left, int top, int width, int height);
  // Every move and resize ends here, so a control that fits its size to something (a skin)
  // decides what it becomes.
  virtual void SetBoundsRect(const Rect& bounds);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(std::string caption);

  Color GetColor() const { return color_; }
  virtual void SetColor(Color color);
  const TFont& Font() const { return font_; }
  virtual void SetFont(const TFont& font);

  TCursor Cursor = TCursor::crDefault;
  TNotifyEvent OnClick;
  std::string Name;

  // Raises OnClick; exceptions from the handler go to the application's error box.
  virtual void Click();
  // The platform window, or null for a windowless control.
  virtual HWND WindowHandle() const { return nullptr; }
  // Repaints the control's area.
  virtual void Invalidate();

 protected:
  // Called after the rectangle changed, to move the window or repaint the parent.
  virtual void BoundsChanged(const Rect& old_bounds);
  virtual void FontChanged() {}

  TFont font_;

 private:
  friend class TWinControl;
  TWinControl* parent_;
  Rect bounds_;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  Color color_ = clBtnFace;
};

// A control without a window of its own, drawn on its parent's surface. Coordinates given to
// it are its own client coordinates.
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;

  // Draws the control; the device context's origin is the control's top left corner and
  // drawing is clipped to the control.
  virtual void Paint(HDC dc) = 0;
  virtual void MouseDown(TMouseButton button, int x, int y);
  virtual void MouseUp(TMouseButton button, int x, int y);
  virtual void MouseMove(int x, int y);
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  // The parent lost the mouse capture it held for this control's press.
  virtual void MouseCaptureLost() {}

 protected:
  bool MouseInControl() const { return mouse_inside_; }
  bool pressed_ = false;

 private:
  friend class TWinControl;
  bool mouse_inside_ = false;
};

// A control with a platform window. Its messages go through WindowProc, which starts as
// WndProc; what a control does not handle itself goes to DefaultHandler (the window class's
// own procedure). A windowed control places its windowless children and paints them.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TWinControl* parent);
  ~TWinControl() override;

  HWND Handle() const { return handle_; }
  HWND WindowHandle() const override { return handle_; }
  static TWinControl* FromHandle(HWND window);

  TWndMethod WindowProc;
  void DefaultHandler(TMessage& message);
  LRESULT Perform(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);

  // Children in creation order; the tab list holds the windowed ones in tab order.
  const std::vector<TControl*>& Controls() const { return controls_; }
  const std::vector<TControl*>& TabList() const { return tab_list_; }
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool tab_stop);

  // The client area, and the part of it that aligned children share.
  Rect ClientRect() const;
  virtual Rect AlignRect() const { return ClientRect(); }
  void Realign();

  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetCaption(std::string caption) override;
  void Invalidate() override;
  void SetFocus();
  bool Focused() const;

  // The topmost visible windowless child under a client point, or null.
  TGraphicControl* GraphicControlAt(int x, int y) const;

 protected:
  struct CreateParams {
    std::wstring class_name;  // empty: "TWinControl"
    // Own classes are registered here and painted by the layer; otherwise the class is a
    // platform one (EDIT, BUTTON) whose window is subclassed.
    bool own_class = true;
    DWORD style = 0;
    DWORD ex_style = 0;
  };
  // Makes the window; the most derived class calls it at the end of its constructor.
  void CreateWnd(const CreateParams& params);
  // Takes a window made by someone else as this control's window, without subclassing it;
  // the control then never destroys it.
  void AdoptWnd(HWND window);

  virtual void WndProc(TMessage& message);
  // Fills the background of an own-class window; the default paints Color.
  virtual void EraseBackground(HDC dc);
  // Paints the window's own face between the background and the windowless children.
  virtual void PaintWindow(HDC) {}
  // Answers WM_CTLCOLOR* reflected from the parent: the brush for the background, or null
  // to leave it to the platform.
  virtual HBRUSH CtlColor(HDC) { return nullptr; }

  void BoundsChanged(const Rect& old_bounds) override;
  void FontChanged() override;

 private:
  friend class TControl;
  static LRESULT CALLBACK StaticWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  void Attach(HWND window);
  void Detach();
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void ApplyTabOrder();
  void SetBoundsFromWindow(const Rect& bounds);
  void PaintControls(HDC dc);
  bool RouteMouse(TMessage& message);
  void TrackClick(TMessage& message);
  bool SetCursorFor(TMessage& message);

  HWND handle_ = nullptr;
  WNDPROC class_proc_ = nullptr;
  bool own_class_ = false;
  bool adopted_ = false;
  bool tab_stop_ = false;
  bool clicked_ = false;
  std::vector<TControl*> controls_;
  std::vector<TControl*> tab_list_;
  TGraphicControl* mouse_capture_ = nullptr;
  TMouseButton capture_button_ = TMouseButton::mbLeft;  // the press that took the mouse
  TGraphicControl* mouse_control_ = nullptr;
};

}  // namespace plumo::ui
