#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plumo::skinart {

// One picture of a built-in skin: the skin folder it belongs to ("window" or "buttons"), its
// file name there, and the bytes of its BMP file.
struct ArtFile {
  std::string skin;
  std::string name;
  std::vector<uint8_t> bytes;
};

// Every picture of both built-in skins, drawn afresh. The same bytes every time, on every
// platform: the skin folders in the repository are this output.
std::vector<ArtFile> DrawSkinArt();

// Writes the pictures into `skins_folder`/window and `skins_folder`/buttons.
void WriteSkinArt(const std::filesystem::path& skins_folder);

}  // namespace plumo::skinart
