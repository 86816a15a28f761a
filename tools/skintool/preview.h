#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/bitmap.h"
#include "base/region.h"
#include "skin/data/skin_data.h"
#include "skin/paint/control_image.h"

namespace plumo::skintool {

// Previews of a loaded skin as the program would draw it, for authors without Windows. They
// throw std::runtime_error with a message for the author when the skin cannot give the
// requested picture.

// The look of a control in one of its states.
enum class ControlState { Normal, Active, Down, Disabled };

struct ControlPreview {
  Bitmap image;
  SizingKind sizing = SizingKind::NoImage;
};

// The face a skinned control bound to [SKINCONTROLS] section `section` draws when the form
// lays it out at width × height: the size is first fitted to the section as the control
// fits itself, so the image may have another size than asked for.
ControlPreview RenderControl(const TskSkinData& skin, std::string_view section, int32_t width,
                             int32_t height, ControlState state);

struct FramePreview {
  Bitmap image;  // the whole window: border pieces and client background
  // The window region; none when the skin has no mask and the window keeps its rectangle.
  std::optional<Region> region;
};

// The skinned window of a form whose client area the layout makes client_width ×
// client_height. The window takes the size the skin's borders give it, raised to the frame's
// minimum size, so its client area can come out larger than asked for.
FramePreview RenderFrame(const TskSkinData& skin, int32_t client_width, int32_t client_height,
                         bool inactive);

// The colour the preview shows for the platform's button face (the classic theme's).
inline constexpr Color kPreviewButtonFace = Color::from_rgb(212, 208, 200);

}  // namespace plumo::skintool
