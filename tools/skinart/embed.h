#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace plumo::skinart {

// Packs the skin folder of the description file `description` (zlib at level 9) and returns
// the stored property form of its "CompressedData", the bytes the program carries. Throws
// std::runtime_error when the description lacks a section every skin must have.
std::vector<uint8_t> PackStoredSkinProperty(const std::filesystem::path& description);

// The C++ source that carries both built-in skins: it defines BuiltinWindowSkin() and
// BuiltinButtonsSkin() of app/builtin_skins.h.
std::string BuiltinSkinsSource(std::span<const uint8_t> window_skin,
                               std::span<const uint8_t> buttons_skin);

}  // namespace plumo::skinart
