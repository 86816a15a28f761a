#include "skinart/embed.h"

#include <sstream>
#include <stdexcept>

#include "base/file_bytes.h"
#include "base/stream.h"
#include "skin/data/stored_skin.h"

namespace plumo::skinart {
namespace {

void WriteArray(std::ostringstream& out, const char* name, std::span<const uint8_t> bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  out << "const uint8_t " << name << "[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 16 == 0 ? "\n   " : "") << " 0x" << kHex[bytes[i] >> 4] << kHex[bytes[i] & 15]
        << ',';
  }
  out << "\n};\n";
}

}  // namespace

std::vector<uint8_t> PackStoredSkinProperty(const std::filesystem::path& description) {
  TskCompressedStoredSkin stored_skin;
  if (!stored_skin.PackDescriptionFile(description)) {
    throw std::runtime_error(PathText(description) +
                             ": a skin description needs the sections [VERSION], [PICTURES], "
                             "[FORMINFO], [SKINOBJECTS] and [SKINCONTROLS]");
  }
  MemoryStream property;
  stored_skin.WriteCompressedDataProperty(property);
  return property.TakeBytes();
}

uint64_t UnpackedSize(std::span<const uint8_t> property) {
  TskCompressedStoredSkin stored_skin;
  SpanStream stream(property);
  stored_skin.ReadCompressedDataProperty(stream);
  return stored_skin.DecompressPackage()->size();
}

std::string BuiltinSkinsSource(std::span<const uint8_t> window_skin,
                               std::span<const uint8_t> buttons_skin, uint64_t window_unpacked,
                               uint64_t buttons_unpacked) {
  std::ostringstream out;
  out << "// Made by skinart embed from skins/window and skins/buttons; do not edit.\n"
         "#include \"app/builtin_skins.h\"\n\n"
         "namespace plumo {\n"
         "namespace {\n\n";
  WriteArray(out, "kWindowSkin", window_skin);
  out << '\n';
  WriteArray(out, "kButtonsSkin", buttons_skin);
  out << "\n}  // namespace\n\n"
         "std::span<const uint8_t> BuiltinWindowSkin() { return kWindowSkin; }\n"
         "std::span<const uint8_t> BuiltinButtonsSkin() { return kButtonsSkin; }\n\n"
         "uint64_t BuiltinSkinUnpackedSize(std::span<const uint8_t> property) {\n"
         "  if (property.data() == kWindowSkin) return "
      << window_unpacked
      << ";\n"
         "  if (property.data() == kButtonsSkin) return "
      << buttons_unpacked
      << ";\n"
         "  return 0;\n"
         "}\n\n"
         "}  // namespace plumo\n";
  return out.str();
}

}  // namespace plumo::skinart
