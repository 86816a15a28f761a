#pragma once

#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"
#include "base/region.h"
#include "base/text.h"
#include "skin/frame/frame_geometry.h"
#include "skin/frame/menu_items.h"

namespace plumo {

enum class FrameTimer { Hover, Morph, Animation };

inline constexpr int kHoverInterval = 50;
inline constexpr int kMorphInterval = 20;
inline constexpr int kAnimationInterval = 25;

// The platform colours the unskinned frame is drawn in, looked up by the platform layer.
struct FrameColors {
  Color face;         // button face
  Color highlight;    // button highlight
  Color shadow;       // button shadow
  Color text;         // button text
  Color light;        // 3-D light
  Color dark_shadow;  // 3-D dark shadow
};

// What the frame needs from the form it skins and from the platform: the window's place,
// its activity, timers, capture, drawing and the window operations. The platform layer
// answers with the real window; tests answer with a recording fake.
class FrameHost {
 public:
  virtual ~FrameHost() = default;

  // The window rectangle in screen coordinates. Setting it moves and sizes the window at once
  // (the frame hears the new size before the call returns).
  virtual Rect WindowRect() const = 0;
  virtual void SetWindowRect(const Rect& rect) = 0;
  // Sets the client area's size, keeping the frame around it.
  virtual void SetClientSize(int32_t width, int32_t height) = 0;
  virtual bool IsApplicationMainForm() const = 0;
  virtual std::string Caption() const = 0;
  virtual Point CursorPos() const = 0;
  // The work area and the whole area of the monitor the window is on.
  virtual Rect WorkArea() const = 0;
  virtual Rect MonitorArea() const = 0;
  // Top-left corners of the other visible skinned forms that are minimized by their frames.
  virtual std::vector<Point> MinimizedFramePositions() const = 0;
  virtual const TextMeasure& Text() const = 0;
  virtual FrameColors Colors() const = 0;
  virtual Size SmallIconSize() const = 0;
  // The form's small icon drawn on `background`.
  virtual Bitmap SmallIcon(Color background) const = 0;

  // Paints the whole frame now; the platform layer asks the frame for the image.
  virtual void RepaintFrame() = 0;
  // Draws part of the frame: `pixels` at window point `at`, then the texts.
  virtual void DrawOnFrame(const Bitmap& pixels, Point at, const std::vector<TextRun>& texts) = 0;
  virtual void RepaintClient() = 0;
  // Sets the window region (null removes it).
  virtual void SetWindowRegion(const Region* region) = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  virtual void StartTimer(FrameTimer timer, int interval) = 0;
  virtual void StopTimer(FrameTimer timer) = 0;

  virtual void CloseForm() = 0;
  virtual void MinimizeApplication() = 0;
  virtual void RestoreApplication() = 0;
  // Opens a popup menu at a screen rectangle: below it, or above it when `upward`.
  virtual void ShowPopupMenu(std::vector<SkinMenuItem> items, const Rect& anchor, bool upward) = 0;
  // Closes an open popup menu of the frame.
  virtual void CloseMenus() = 0;
  virtual void ShowObjectHint(const std::string& text) = 0;
  virtual void HideObjectHint() = 0;
};

}  // namespace plumo
