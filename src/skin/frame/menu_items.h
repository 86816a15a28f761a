#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/bitmap.h"

namespace plumo {

// The pictures a menu shows beside its captions, all of one size. A picture's bottom-left
// pixel names its transparent colour, as when pictures are added to a platform image list
// with a mask taken from that corner.
struct SkinMenuImages {
  int32_t Width = 16;
  int32_t Height = 16;
  std::vector<Bitmap> Images;
};

// One entry of a popup menu as the skinned frame and its menus see it: a caption with an
// accelerator marked by "&", a shortcut text, a state and what choosing it does. A caption of
// "-" is a separator. Submenus are the item's own items.
struct SkinMenuItem {
  std::string Name;
  std::string Caption;
  std::string ShortCut;
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;
  bool Default = false;
  // A checked radio item shows a dot instead of a check mark.
  bool RadioItem = false;
  // Entry of the menu's images, or -1.
  int32_t ImageIndex = -1;
  std::vector<SkinMenuItem> Items;
  // The pictures of this item's submenu and of the submenus below it, unless they name their
  // own; the menus above it pass theirs down when it has none.
  std::shared_ptr<const SkinMenuImages> SubMenuImages;
  std::function<void()> OnClick;
  // Asked just before the item is shown, to bring its caption and state up to date (what an
  // action linked to the item does).
  std::function<void(SkinMenuItem&)> OnUpdate;

  bool IsSeparator() const { return Caption == "-"; }
};

}  // namespace plumo
