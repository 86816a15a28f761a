#include <iostream>
#include <string>
#include <vector>

#include "skintool/skintool.h"

#ifdef _WIN32
#include <windows.h>

// Arguments arrive as UTF-16 so that any file name survives; the tool works in UTF-8.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), length, nullptr, nullptr);
    args.push_back(std::move(arg));
  }
  return plumo::skintool::Run(args, std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return plumo::skintool::Run(args, std::cout, std::cerr);
}
#endif
