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

// The size one of the above unpacks to, measured when it was packed, so loading it takes its
// memory in one piece; 0 for any other bytes.
uint64_t BuiltinSkinUnpackedSize(std::span<const uint8_t> property);

// Fills a stored skin from one of the above, as reading the window's layout would, with the
// size it unpacks to.
void ReadBuiltinSkin(std::span<const uint8_t> property, TskCompressedStoredSkin& stored_skin);

}  // namespace plumo
