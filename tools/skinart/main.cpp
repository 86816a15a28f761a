/*
 * Command-line entry for two jobs: draw writes both built-in skins' pictures into a folder, and
 * embed packs two skin descriptions and writes C++ source that holds them with their unpacked
 * sizes.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "skinart/embed.h"
#include "skinart/skinart.h"
#include "tool_arguments.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  skinart draw SKINS_FOLDER                  draw the built-in skins' pictures\n"
    "  skinart embed OUT.cpp WINDOW.INI BUTTONS.INI  pack both skins into C++ source\n";

int Run(const std::vector<std::string>& args) {
  using namespace plumo;
  if (args.size() == 2 && args[0] == "draw") {
    skinart::WriteSkinArt(PathFromText(args[1]));
    return 0;
  }
  if (args.size() == 4 && args[0] == "embed") {
    // Each description is packed on its own, and its unpacked size is read back from the packed
    // bytes.
    const std::vector<uint8_t> window = skinart::PackStoredSkinProperty(PathFromText(args[2]));
    const std::vector<uint8_t> buttons = skinart::PackStoredSkinProperty(PathFromText(args[3]));
    const std::string source = skinart::BuiltinSkinsSource(
        window, buttons, skinart::UnpackedSize(window), skinart::UnpackedSize(buttons));
    WriteFileBytes(PathFromText(args[1]),
                   std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size()));
    return 0;
  }
  // Any other argument list prints the usage and exits with 2.
  std::cerr << kUsage;
  return 2;
}

// An exception, such as a description lacking a required section, becomes a message on stderr and
// exit code 1.
int RunReporting(const std::vector<std::string>& args) {
  try {
    return Run(args);
  } catch (const std::exception& error) {
    std::cerr << "skinart: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace

PLUMO_TOOL_MAIN {
  return RunReporting(plumo::tools::Utf8Arguments(argc, argv));
}
