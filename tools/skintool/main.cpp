#include <iostream>
#include <string>
#include <vector>

#include "skintool/skintool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return plumo::skintool::Run(args, std::cout, std::cerr);
}
