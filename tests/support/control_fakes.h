#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin/controls/control_host.h"
#include "skin/controls/skin_panel.h"
#include "skin/controls/skin_speed_button.h"
#include "skin/data/skin_data.h"
#include "skin/data/stored_skin.h"

namespace plumo::test {

// Text of fixed metrics: every byte 7 pixels wide, every line 16 high. Drawn text is a solid
// block of its colour over the text's extent, cut to its clip, so tests can see where a
// caption went and in which colour.
class FakeCanvas : public ControlCanvas {
 public:
  static constexpr int32_t kCharWidth = 7;
  static constexpr int32_t kLineHeight = 16;
  static constexpr Color kFace = Color::from_rgb(212, 208, 200);
  static constexpr Color kShadow = Color::from_rgb(128, 128, 128);
  static constexpr Color kHighlight = Color::from_rgb(255, 255, 255);

  TextExtent Extent(const SkinFont& font, std::string_view text) const override;
  void DrawTexts(Bitmap& target, std::span<const TextRun> runs) const override;
  Color Resolve(Color color) const override;

  mutable std::vector<TextRun> drawn;
};

// A platform control that only records: its rectangle, enabled state, text, repaints.
template <typename Host>
class FakeHost : public Host {
 public:
  Rect Bounds() const override { return bounds; }
  void ApplyBounds(const Rect& r) override { bounds = r; }
  void Repaint() override { ++repaints; }
  bool Enabled() const override { return enabled; }
  std::string Text() const override { return text; }
  void SetWindowRegion(const Region* r) override {
    region = r ? std::optional<Region>(*r) : std::nullopt;
  }

  Rect bounds;
  bool enabled = true;
  std::string text;
  int repaints = 0;
  std::optional<Region> region;
};

struct FakeChild {
  bool visible = true;
  bool enabled = true;
};

class FakePanelHost : public FakeHost<SkinPanelHost> {
 public:
  std::vector<Child> Children() const override;
  bool ChildVisible(Child child) const override;
  void SetChildVisible(Child child, bool visible) override;
  void SetChildEnabled(Child child, bool enabled) override;
  void RealignChildren() override { ++realigns; }

  std::vector<std::unique_ptr<FakeChild>> children;
  int realigns = 0;
};

class FakeButtonHost : public FakeHost<SkinButtonHost> {
 public:
  void StartTimer(ButtonTimer timer, int32_t interval) override { timers[timer] = interval; }
  void StopTimer(ButtonTimer timer) override { timers.erase(timer); }
  void FireClick() override { ++clicks; }
  std::vector<TskSkinSpeedButton*> ParentButtons() const override { return *siblings; }

  std::map<ButtonTimer, int32_t> timers;
  int clicks = 0;
  std::vector<TskSkinSpeedButton*>* siblings = nullptr;
};

// A panel or a button with its recording host, placed at `bounds`.
struct TestPanel {
  explicit TestPanel(const Rect& bounds) { host.bounds = bounds; }
  FakePanelHost host;
  TskSkinPanel panel{host};
};

struct TestButton {
  TestButton(const Rect& bounds, std::string caption,
             std::vector<TskSkinSpeedButton*>* siblings = nullptr) {
    host.bounds = bounds;
    host.text = std::move(caption);
    host.siblings = siblings ? siblings : &own;
    host.siblings->push_back(&button);
  }
  std::vector<TskSkinSpeedButton*> own;
  FakeButtonHost host;
  TskSkinSpeedButton button{host};
};

// A loaded skin of one picture and one control section, built in place.
std::unique_ptr<TskSkinData> SkinWithSection(const Bitmap& picture,
                                             std::unique_ptr<TskDataSkinControl> section);

// One of the program's two skins, loaded as the main window loads it.
struct LoadedSkin {
  explicit LoadedSkin(std::span<const uint8_t> property);
  TskCompressedStoredSkin stored;
  TskSkinData data;
};
// Shared by the tests; none changes them.
TskSkinData& WindowSkinData();
TskSkinData& ButtonsSkinData();

}  // namespace plumo::test
