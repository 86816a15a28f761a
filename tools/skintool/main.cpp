/*
 * Passes UTF-8 arguments and the standard streams to Run, returning its result.
 */
#include <iostream>

#include "skintool/skintool.h"
#include "tool_arguments.h"

PLUMO_TOOL_MAIN {
  return plumo::skintool::Run(plumo::tools::Utf8Arguments(argc, argv), std::cout, std::cerr);
}
