#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/bitmap.h"
#include "skin/frame/frame_geometry.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/system_menu.h"

namespace plumo {

class TskSkinData;

// The skin's pictures as pixels, decoded once a skin change: the frame paints from them at
// every size, and its objects keep pointers to them until the next change.
struct FramePictures {
  Bitmap frame;
  Bitmap inactive;
  Bitmap mask;
  std::vector<Bitmap> list;
  std::vector<const Bitmap*> list_pointers;
};

// The frame as it stands, which all its parts read: the skin it wears, the objects made from
// it, the window's size with the skin's geometry moved to it, and whether the form is active.
// The frame controller changes it; each part keeps to itself what only that part needs.
struct FrameState {
  TskSkinData* skin_data = nullptr;
  // Null while no skin is loaded: the frame is then drawn without one.
  std::unique_ptr<FramePictures> pictures;
  ObjectList objects;
  unsigned border_icons = biSystemMenu | biMinimize | biMaximize | biRollUp;
  int32_t W = 0;
  int32_t H = 0;
  FrameGeometry geometry;
  bool active = false;

  bool Loaded() const { return pictures != nullptr; }
  // The first visible object of the command drawn from a picture of its own.
  TskActiveSkinObject* FirstObjectFor(SkinCommand command) const {
    for (const auto& object : objects) {
      if (object->Visible && object->InOwnPicture && CommandOf(*object) == command)
        return object.get();
    }
    return nullptr;
  }
  TskActiveSkinObject* CaptionObject() const {
    for (const auto& object : objects) {
      if (IsCaption(*object)) return object.get();
    }
    return nullptr;
  }
};

}  // namespace plumo
