#pragma once

#include <cstdint>
#include <span>

namespace plumo {

class TskCompressedStoredSkin;

// The two skins the program carries, each in the stored property form of "CompressedData"
// (name, binary value type, byte count, zlib stream), as the window's layout holds them:
// the window skin of the frame and the panels, and the skin of the three tool buttons. They
// are packed from skins/window and skins/buttons when the program is built; no skin file is
// read at run time. Defined in the generated source the build links in (plumo_builtin_skins).
std::span<const uint8_t> BuiltinWindowSkin();
std::span<const uint8_t> BuiltinButtonsSkin();

// Fills a stored skin from one of the above, as reading the window's layout would.
void ReadBuiltinSkin(std::span<const uint8_t> property, TskCompressedStoredSkin& stored_skin);

}  // namespace plumo
