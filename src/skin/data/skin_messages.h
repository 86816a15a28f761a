#pragma once

#include <cstdint>

namespace plumo {

// Window messages of the skinning engine. A skin data object sends the first four to every
// form; the popup menu sends the two menu messages to its opener and owner.
inline constexpr uint32_t SKIN_MSG_BEFORE_CHANGE = 1225;
inline constexpr uint32_t SKIN_MSG_CHANGED = 1226;
inline constexpr uint32_t SKIN_MSG_AFTER_CHANGED = 1227;
inline constexpr uint32_t SKIN_MSG_MENUS_CLOSED = 1228;
inline constexpr uint32_t SKIN_MSG_MENU_COMMAND_DONE = 1229;
inline constexpr uint32_t SKIN_MSG_STRINGS_CHANGED = 1274;

// The lParam every skin message carries.
inline constexpr int32_t kSkinMessageParam = 1000;

}  // namespace plumo
