#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace plumo::skintool {

// Runs one skintool command (arguments without the program name); returns the exit code.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace plumo::skintool
