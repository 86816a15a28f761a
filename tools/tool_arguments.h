#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace plumo::tools {

// A tool's arguments, without the program name, as UTF-8. On Windows they arrive as UTF-16 so
// that any file name survives; the entry point is then wmain.
#ifdef _WIN32
inline std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), length, nullptr, nullptr);
    args.push_back(std::move(arg));
  }
  return args;
}
#define PLUMO_TOOL_MAIN int wmain(int argc, wchar_t** argv)
#else
inline std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}
#define PLUMO_TOOL_MAIN int main(int argc, char** argv)
#endif

}  // namespace plumo::tools
