/*
 * Hands the arguments, converted to UTF-8, to Run with the standard streams and exits with its
 * code.
 */
#include <iostream>

#include "flvremux/flvremux.h"
#include "tool_arguments.h"

PLUMO_TOOL_MAIN {
  return plumo::flvremux::Run(plumo::tools::Utf8Arguments(argc, argv), std::cout, std::cerr);
}
