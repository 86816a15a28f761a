/*
 * Loads a built-in skin property into a stored skin through a stream, then sets its unpacked size.
 */
#include "app/builtin_skins.h"

#include "skin/data/stored_skin.h"
#include "skin/data/stream_view.h"

namespace plumo {

void ReadBuiltinSkin(std::span<const uint8_t> property, TskCompressedStoredSkin& stored_skin) {
  SpanStream stream(property);
  stored_skin.ReadCompressedDataProperty(stream);
  stored_skin.SetUnpackedSize(BuiltinSkinUnpackedSize(property));
}

}  // namespace plumo
