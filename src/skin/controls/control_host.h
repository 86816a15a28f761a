#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/color.h"
#include "base/rect.h"
#include "base/region.h"
#include "base/text.h"

namespace plumo {

inline constexpr Color clBtnHighlight{static_cast<int32_t>(0x80000014)};

// A font with its colour, as a control's `DefaultFont` carries it.
struct ControlFont {
  SkinFont font;
  Color color = clWindowText;

  friend bool operator==(const ControlFont&, const ControlFont&) = default;
};

// The font a skinned control falls back to: "宋体" (SimSun), height 12, the default
// character set.
inline ControlFont DefaultControlFont() {
  return {{"宋体", 12, 0, 1}, clWindowText};
}

// What painting a control needs from the platform: text measured and drawn as the platform
// draws it, and the colours the user's theme gives the system colours. Tests answer with a
// fake of known widths and fixed colours.
class ControlCanvas : public TextMeasure {
 public:
  // Draws the runs onto the bitmap in order, each on a clear background cut to its clip.
  virtual void DrawTexts(Bitmap& target, std::span<const TextRun> runs) const = 0;
  // A colour as pixels show it: system colours looked up, others as they are.
  virtual Color Resolve(Color color) const = 0;
};

// What a skinned control needs from the platform control it lives in. The platform control
// keeps the control's rectangle, enabled state and text; the skinned control decides.
class SkinControlHost {
 public:
  virtual ~SkinControlHost() = default;

  // The rectangle in the parent's client coordinates.
  virtual Rect Bounds() const = 0;
  // Moves and sizes the platform control to a rectangle the skin has already fitted.
  virtual void ApplyBounds(const Rect& bounds) = 0;
  virtual void Repaint() = 0;
  virtual bool Enabled() const = 0;
  virtual std::string Text() const = 0;
  // Windowed controls only: cuts the window to `region`, or gives it its whole rectangle
  // back for null. The platform keeps what it is given.
  virtual void SetWindowRegion(const Region* region) { (void)region; }
};

// A panel also reaches its direct children, in creation order.
class SkinPanelHost : public SkinControlHost {
 public:
  using Child = void*;

  virtual std::vector<Child> Children() const = 0;
  virtual bool ChildVisible(Child child) const = 0;
  virtual void SetChildVisible(Child child, bool visible) = 0;
  virtual void SetChildEnabled(Child child, bool enabled) = 0;
  // Lays the aligned children into the panel's client rectangle again.
  virtual void RealignChildren() = 0;
};

class TskSkinSpeedButton;

enum class ButtonTimer { Morph, Repeat };

// A speed button also runs two timers, fires its click event and finds the other buttons
// of its group.
class SkinButtonHost : public SkinControlHost {
 public:
  // Starts the timer with this interval in milliseconds, replacing a running one; each tick
  // comes back as TskSkinSpeedButton::TimerTick.
  virtual void StartTimer(ButtonTimer timer, int32_t interval) = 0;
  virtual void StopTimer(ButtonTimer timer) = 0;
  virtual void FireClick() = 0;
  // The speed buttons among the parent's direct children, this one included.
  virtual std::vector<TskSkinSpeedButton*> ParentButtons() const = 0;
};

}  // namespace plumo
