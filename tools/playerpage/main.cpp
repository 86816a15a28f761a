// playerpage: writes the player page "list.fls" for some video paths, byte for byte as the
// player does when the user opens them, so the page and the movie can be tried without
// Windows. With --video it writes the page as the player does where no Flash runtime is
// found, and prepares the files for the browser's video the same way.
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/page_file.h"
#include "app/player_page.h"
#include "app/playlist_preparation.h"
#include "app/video_status.h"
#include "base/file_bytes.h"

namespace {

constexpr const char* kUsage =
    "usage: playerpage [-C FOLDER] [--video CACHE [--no-prepare]] PATH...\n"
    "Writes FOLDER/list.fls (FOLDER defaults to the current one) playing the paths in order.\n"
    "--video adds the browser's video to the page and writes its status, list.js, beside it;\n"
    "the FLV files are then remuxed into CACHE, unless --no-prepare leaves them waiting.\n";

int Run(const std::vector<std::string>& args) {
  std::string folder;
  std::string cache;
  bool prepare = true;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-C" && i + 1 < args.size()) {
      folder = args[++i];
    } else if (args[i] == "--video" && i + 1 < args.size()) {
      cache = args[++i];
    } else if (args[i] == "--no-prepare") {
      prepare = false;
    } else if (args[i] == "-h" || args[i] == "--help") {
      std::cout << kUsage;
      return 0;
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
    // Joined in the folder's own style, so the name printed reads as one path.
    const bool backslashes =
        folder.find('/') == std::string::npos && folder.find('\\') != std::string::npos;
    folder += backslashes ? '\\' : '/';
  }
  const std::string file_name = folder + "list.fls";
  const auto status_file = plumo::PathFromText(folder + plumo::app::kStatusFileName);
  try {
    using namespace plumo::app;
    std::vector<std::string> page =
        BuildPlayerPageLines(PageTemplateLines(), ItemTemplateLines(), paths);
    if (!cache.empty()) {
      page = WithVideoFallback(std::move(page));
      if (!WriteStatusFile(status_file, WaitingStatus(paths))) {
        throw std::runtime_error("cannot write " + folder + kStatusFileName);
      }
    }
    WriteUtf8WithBomFile(page, file_name);
  } catch (const std::exception& error) {
    std::cerr << "playerpage: " << error.what() << "\n";
    return 1;
  }
  std::cout << file_name << "\n";
  if (!cache.empty() && prepare) {
    plumo::app::PreparationSettings settings;
    settings.cache_folder = plumo::PathFromText(cache);
    plumo::app::PreparePlaylist(paths, settings, [&](const auto& items) {
      plumo::app::WriteStatusFile(status_file, items);
    });
  }
  return 0;
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

// Arguments arrive as UTF-16 so that any file name survives; the page is built in UTF-8.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), length, nullptr, nullptr);
    args.push_back(std::move(arg));
  }
  return Run(args);
}
#else
int main(int argc, char** argv) {
  return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
