#include "skinart/skinart.h"

#include "base/file_bytes.h"
#include "skinart/bmp_file.h"
#include "skinart/control_art.h"
#include "skinart/frame_art.h"
#include "skinart/menu_art.h"

namespace plumo::skinart {
namespace {

// The main window's frame: its client area of 600 x 397 sits in a 606 x 430 window.
constexpr FrameShape kWindowFrame{210, 282, {3, 30, 207, 279}};
constexpr CaptionButtonSizes kWindowButtons{43, 25, 30};

// The buttons skin carries a smaller frame of its own, for a dialog or tool window.
constexpr FrameShape kToolFrame{150, 100, {3, 24, 147, 97}};
constexpr CaptionButtonSizes kToolButtons{31, 21, 24};

}  // namespace

std::vector<ArtFile> DrawSkinArt() {
  std::vector<ArtFile> files;
  const auto add24 = [&](const char* skin, const char* name, const Canvas& canvas) {
    files.push_back({skin, name, EncodeBmp24(canvas)});
  };

  add24("window", "frame.bmp", DrawFrame(kWindowFrame));
  add24("window", "frame_mask.bmp", DrawFrameMask(kWindowFrame));
  add24("window", "caption_buttons.bmp", DrawCaptionButtons(kWindowButtons));
  add24("window", "menu.bmp", DrawMenuItems());
  add24("window", "popup.bmp", DrawPopup());
  add24("window", "popup_mask.bmp", DrawPopupMask());
  add24("window", "controls.bmp", DrawWindowControls());
  add24("window", "hint.bmp", DrawHint());
  add24("window", "menubar.bmp", DrawMenuBar());

  add24("buttons", "frame.bmp", DrawFrame(kToolFrame));
  // An 8-bit mask: the package format reads palette pictures as well, and this keeps one in use.
  files.push_back({"buttons", "frame_mask.bmp", EncodeBmp8Gray(DrawFrameMask(kToolFrame))});
  add24("buttons", "caption_buttons.bmp", DrawCaptionButtons(kToolButtons));
  add24("buttons", "menu.bmp", DrawMenuItems());
  add24("buttons", "popup.bmp", DrawPopup());
  add24("buttons", "popup_mask.bmp", DrawPopupMask());
  add24("buttons", "buttons.bmp", DrawButtons());
  add24("buttons", "hint.bmp", DrawHint());
  return files;
}

void WriteSkinArt(const std::filesystem::path& skins_folder) {
  for (const ArtFile& file : DrawSkinArt()) {
    const std::filesystem::path folder = skins_folder / file.skin;
    std::filesystem::create_directories(folder);
    WriteFileBytes(folder / file.name, file.bytes);
  }
}

}  // namespace plumo::skinart
