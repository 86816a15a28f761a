#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "skin/data/control_sections.h"
#include "skin/data/frame_sections.h"

namespace plumo {

// The type table of the section lists. Type names match exactly, case included; an unknown
// type gives nullptr. [SKINOBJECTS] and [SKINCONTROLS] have separate tables ("button" is a
// frame button in one and a control button in the other).
std::unique_ptr<TskDataSkinObject> CreateSkinObject(std::string_view type,
                                                    std::string section_name);
std::unique_ptr<TskDataSkinControl> CreateSkinControl(std::string_view type,
                                                      std::string section_name);

// Every type name of each table, in table order.
std::span<const std::string_view> SkinObjectTypes();
std::span<const std::string_view> SkinControlTypes();

}  // namespace plumo
