/*
 * Prepares the skin-dependent parts of the frame. It decodes the frame, inactive and mask
 * pictures, plus only those list pictures that objects reference. It also builds the default
 * unskinned buttons, then sets the visibility, enabled state and hint of the button-like objects.
 * Those settings depend on the form's border icons, the hide-caption-buttons setting, the
 * program's custom-object callback and the resource strings.
 */
#include "skin/frame/frame_skin.h"

#include "skin/data/resource_strings.h"
#include "skin/data/skin_data.h"
#include "skin/frame/system_menu.h"
#include "skin/paint/picture_pixels.h"

namespace plumo {

namespace {

// Standard buttons and animate objects are the only kinds ApplyButtonVisibility touches.
bool IsButtonLike(const TskActiveSkinObject& object) {
  return dynamic_cast<const TskSkinStdButtonObject*>(&object) != nullptr ||
         dynamic_cast<const TskSkinAnimateObject*>(&object) != nullptr;
}

// Close is always allowed and the default command never is; every other command needs its
// border-icon bit, so with icons biSystemMenu|biMinimize, maximize is refused.
bool CommandAllowed(SkinCommand command, unsigned icons) {
  switch (command) {
    case SkinCommand::cmclose:
      return true;
    case SkinCommand::cmmaximize:
      return icons & biMaximize;
    case SkinCommand::cmminimize:
      return icons & biMinimize;
    case SkinCommand::cmsysmenu:
      return icons & biSystemMenu;
    case SkinCommand::cmrollup:
      return icons & biRollUp;
    case SkinCommand::cmminimizetotray:
      return icons & biMinimizeToTray;
    case SkinCommand::cmdefault:
      return false;
  }
  return false;
}

struct HintText {
  const char* key;
  const char* builtin;
};

// The key is looked up in the resource strings, and the built-in text is used when there are none.
HintText HintFor(SkinCommand command) {
  switch (command) {
    case SkinCommand::cmclose:
      return {"CLOSEBUTTON_HINT", "关闭"};
    case SkinCommand::cmmaximize:
      return {"MAXBUTTON_HINT", "最大化"};
    case SkinCommand::cmminimize:
      return {"MINBUTTON_HINT", "最小化"};
    case SkinCommand::cmsysmenu:
      return {"MENUBUTTON_HINT", "系统菜单"};
    case SkinCommand::cmrollup:
      return {"ROLLUPBUTTON_HINT", "卷起"};
    case SkinCommand::cmminimizetotray:
      return {"TRAYBUTTON_HINT", "最小化到系统托盘区"};
    case SkinCommand::cmdefault:
      break;
  }
  return {"", ""};
}

}  // namespace

std::unique_ptr<FramePictures> DecodeFramePictures(const TskSkinData& skin) {
  auto pictures = std::make_unique<FramePictures>();
  pictures->frame = BitmapFromPicture(skin.SkinPicture);
  pictures->inactive = BitmapFromPicture(skin.InactiveSkinPicture);
  pictures->mask = BitmapFromPicture(skin.SkinMask);
  // Without a frame picture, nothing is returned, even if the other pictures decoded.
  if (pictures->frame.is_empty()) return nullptr;
  // Only the pictures objects draw from are decoded, each once.
  const auto& list = skin.PictureList;
  // list_pointers point into `list`, so `list` must not be resized afterwards; entries no object
  // uses stay empty and null.
  pictures->list.resize(list.size());
  pictures->list_pointers.assign(list.size(), nullptr);
  for (const auto& section : skin.SkinObjects) {
    const int32_t index = section->ActivePictureIndex;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) continue;
    Bitmap& decoded = pictures->list[static_cast<size_t>(index)];
    if (decoded.is_empty()) decoded = BitmapFromPicture(list[static_cast<size_t>(index)]);
    if (!decoded.is_empty()) pictures->list_pointers[static_cast<size_t>(index)] = &decoded;
  }
  return pictures;
}

ObjectList DefaultFrameButtons(ObjectFrame& frame) {
  ObjectList buttons;
  // The buttons are made in a fixed order: close, maximize, minimize, roll-up, system menu, tray.
  for (SkinCommand command :
       {SkinCommand::cmclose, SkinCommand::cmmaximize, SkinCommand::cmminimize,
        SkinCommand::cmrollup, SkinCommand::cmsysmenu, SkinCommand::cmminimizetotray}) {
    buttons.push_back(std::make_unique<TskSkinStdButtonObject>(frame, command));
  }
  return buttons;
}

void ApplyButtonVisibility(const ObjectList& objects, unsigned border_icons,
                           bool hide_caption_buttons,
                           const std::function<void(const std::string&, bool&)>& custom) {
  for (auto& object : objects) {
    if (!IsButtonLike(*object)) continue;
    // Hiding disables every button-like object; one whose normal look is part of the frame picture
    // stays visible.
    if (hide_caption_buttons) {
      object->Enabled = false;
      object->Visible = object->NormalImageInFrame();
      continue;
    }
    const auto* animate = dynamic_cast<const TskSkinAnimateObject*>(object.get());
    // An animate object that is not button-styled keeps its current state.
    if (animate != nullptr && !animate->ButtonStyle) continue;
    // CommandOf has a value for both button-like kinds, so the dereference holds.
    const SkinCommand command = *CommandOf(*object);
    // A custom object is hidden unless the callback sets `visible`; without a callback it stays
    // hidden. Allowed commands leave their objects unchanged.
    if (command == SkinCommand::cmdefault) {
      bool visible = false;
      if (custom) custom(object->IDName, visible);
      object->Visible = visible;
    } else if (!CommandAllowed(command, border_icons)) {
      // A look that is part of the frame picture stays drawn, but does nothing.
      object->Enabled = false;
      object->Visible = object->NormalImageInFrame();
    }
  }
}

void ApplyButtonHints(const ObjectList& objects, const TskResourceStrData* strings) {
  for (auto& object : objects) {
    const std::optional<SkinCommand> command = CommandOf(*object);
    // Objects without a command, and custom ones, keep their existing hint.
    if (!command || *command == SkinCommand::cmdefault) continue;
    const HintText hint = HintFor(*command);
    object->Hint = strings ? strings->Lookup(hint.key) : std::string(hint.builtin);
  }
}

}  // namespace plumo
