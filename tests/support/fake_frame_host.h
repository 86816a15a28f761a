#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skin/data/skin_data.h"
#include "skin/data/stored_skin.h"
#include "skin/frame/frame_controller.h"
#include "support/skin_builders.h"

namespace plumo::test {

// Every character is 7 pixels wide and 16 high, so text layouts can be worked out by hand.
class FixedWidthMeasure : public TextMeasure {
 public:
  TextExtent Extent(const SkinFont&, std::string_view text) const override;
};

// A window as the frame sees it, with a log of what the frame asked of the platform. Setting
// the window's size tells the frame at once, as the platform's size message does.
class FakeFrameHost : public FrameHost {
 public:
  Rect window{100, 100, 706, 530};
  Point cursor{-1000, -1000};
  bool main_form = false;
  std::string caption = "Plumo FLV Player v1.25";
  Rect work_area{0, 0, 1024, 738};
  Rect monitor{0, 0, 1024, 768};
  std::vector<Point> minimized_frames;
  FrameController* frame = nullptr;
  std::vector<std::string> calls;
  std::vector<SkinMenuItem> menu;
  Rect menu_anchor;
  bool captured = false;
  bool region_set = false;
  int frame_repaints = 0;
  int object_draws = 0;
  FixedWidthMeasure measure;

  Rect WindowRect() const override { return window; }
  void SetWindowRect(const Rect& rect) override;
  void SetClientSize(int32_t width, int32_t height) override;
  bool IsApplicationMainForm() const override { return main_form; }
  std::string Caption() const override { return caption; }
  Point CursorPos() const override { return cursor; }
  Rect WorkArea() const override { return work_area; }
  Rect MonitorArea() const override { return monitor; }
  std::vector<Point> MinimizedFramePositions() const override { return minimized_frames; }
  const TextMeasure& Text() const override { return measure; }
  FrameColors Colors() const override;
  plumo::Size SmallIconSize() const override { return {16, 16}; }
  Bitmap SmallIcon(Color background) const override;
  void RepaintFrame() override { ++frame_repaints; }
  void DrawOnFrame(const Bitmap&, Point, const std::vector<TextRun>&) override { ++object_draws; }
  void RepaintClient() override {}
  void SetWindowRegion(const Region* region) override { region_set = region != nullptr; }
  void CaptureMouse() override { captured = true; }
  void ReleaseMouse() override { captured = false; }
  void StartTimer(FrameTimer, int) override {}
  void StopTimer(FrameTimer) override {}
  void CloseForm() override;
  void MinimizeApplication() override { calls.push_back("minimize application"); }
  void RestoreApplication() override { calls.push_back("restore application"); }
  void ShowPopupMenu(std::vector<SkinMenuItem> items, const Rect& anchor, bool) override;
  void CloseMenus() override { calls.push_back("close menus"); }
  void ShowObjectHint(const std::string&) override {}
  void HideObjectHint() override {}
};

// A skin data object with its stored skin, loaded from a package.
struct LoadedSkin {
  TskCompressedStoredSkin stored;
  TskSkinData data;
};
std::unique_ptr<LoadedSkin> LoadSkin(const PackageLayout& layout);
std::unique_ptr<LoadedSkin> LoadBuiltinWindowSkin();

}  // namespace plumo::test
