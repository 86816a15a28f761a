#pragma once

#include <functional>
#include <memory>
#include <string>

#include "skin/frame/frame_objects.h"
#include "skin/frame/frame_state.h"

namespace plumo {

class TskResourceStrData;
class TskSkinData;

// The frame dressed in a skin: its pictures decoded, its objects made, and which of them show,
// work and say what.

// The skin's pictures the frame paints from, or null when the skin has no frame picture it
// can show: the frame is then drawn without a skin.
std::unique_ptr<FramePictures> DecodeFramePictures(const TskSkinData& skin);

// The six default caption buttons of a frame drawn without a skin.
ObjectList DefaultFrameButtons(ObjectFrame& frame);

// Which caption buttons show and work. Commands the border icons do not allow are disabled and
// hidden, unless their look is part of the frame picture; all are when the caption buttons are
// hidden. A button without a command asks the program, through `custom`, whether it shows.
void ApplyButtonVisibility(const ObjectList& objects, unsigned border_icons,
                           bool hide_caption_buttons,
                           const std::function<void(const std::string&, bool&)>& custom);

// The command buttons' hints: the replacement strings' when the skin data has them (null: the
// built-in texts).
void ApplyButtonHints(const ObjectList& objects, const TskResourceStrData* strings);

}  // namespace plumo
