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

// The size the package in a stored property form unpacks to.
uint64_t UnpackedSize(std::span<const uint8_t> property);

// The C++ source that carries both built-in skins: it defines BuiltinWindowSkin(),
// BuiltinButtonsSkin() and BuiltinSkinUnpackedSize() of app/builtin_skins.h. A size of 0
// states nothing.
std::string BuiltinSkinsSource(std::span<const uint8_t> window_skin,
                               std::span<const uint8_t> buttons_skin, uint64_t window_unpacked = 0,
                               uint64_t buttons_unpacked = 0);

}  // namespace plumo::skinart
