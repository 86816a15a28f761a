#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plumo {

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
  std::vector<SkinMenuItem> Items;
  std::function<void()> OnClick;

  bool IsSeparator() const { return Caption == "-"; }
};

}  // namespace plumo
