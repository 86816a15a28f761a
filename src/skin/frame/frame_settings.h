#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"
#include "base/text.h"
#include "skin/frame/frame_geometry.h"
#include "skin/frame/menu_items.h"

namespace plumo {

class TskSkinData;

enum class FrameMouseButton { mbLeft, mbRight, mbMiddle };

// Where a frame object draws: the window pixel `origin` is pixel (0, 0) of `bitmap`. Texts
// are collected with window coordinates and drawn by the platform layer after the pixels.
struct FrameCanvas {
  Bitmap& bitmap;
  Point origin;
  std::vector<TextRun>& texts;
};

// A font of the frame without a skin, with its colour.
struct FrameFont {
  SkinFont font;
  Color color;
};

// The notification-area icon as the frame uses it.
class FrameTrayIcon {
 public:
  virtual ~FrameTrayIcon() = default;
  bool MinimizedToTray = false;
  virtual void SetIconVisible(bool visible) = 0;
  virtual void Restore() = 0;
};

// What a program sets on its skinned frame, and the events the frame raises. Every part of the
// frame reads them; only the program writes them.
struct FrameSettings {
  // The skin of the frame's menus; none: the frame's own.
  TskSkinData* MenusSkinData = nullptr;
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

  std::function<void()> OnChangeSkinData, OnActivate, OnDeActivate, OnChangeRollUpState,
      OnMinimizeToTray, OnRestoreFromTray, OnSkinMenuOpen, OnSkinMenuClose;
  std::function<void(const std::string&)> OnMouseEnterEvent, OnMouseLeaveEvent;
  std::function<void(const std::string&, int32_t, int32_t, const Rect&)> OnMouseMoveEvent;
  std::function<void(const std::string&, int32_t, int32_t, const Rect&, FrameMouseButton)>
      OnMouseDownEvent, OnMouseUpEvent;
  std::function<void(const std::string&, FrameCanvas&, const Rect&)> OnPaintEvent;
  std::function<void(const std::string&, bool&)> OnActivateCustomObject;

  bool HasBorder() const { return BorderStyle != FrameBorderStyle::bsNone; }
};

}  // namespace plumo
