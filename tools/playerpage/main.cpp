// playerpage: writes the player page "list.fls" for some video paths, byte for byte as the
// player does when the user opens them, so the page and the movie can be tried without
// Windows.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/page_file.h"
#include "app/player_page.h"

namespace {

constexpr const char* kUsage =
    "usage: playerpage [-C FOLDER] PATH...\n"
    "Writes FOLDER/list.fls (FOLDER defaults to the current one) playing the paths in order.\n";

int Run(const std::vector<std::string>& args) {
  std::string folder;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-C" && i + 1 < args.size()) {
      folder = args[++i];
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
  try {
    using namespace plumo::app;
    WriteUtf8WithBomFile(BuildPlayerPageLines(PageTemplateLines(), ItemTemplateLines(), paths),
                         file_name);
  } catch (const std::exception& error) {
    std::cerr << "playerpage: " << error.what() << "\n";
    return 1;
  }
  std::cout << file_name << "\n";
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
