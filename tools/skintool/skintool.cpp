#include "skintool/skintool.h"

#include <ostream>

namespace plumo::skintool {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  (void)args;
  (void)out;
  err << "usage: skintool pack|unpack|info|section ...\n";
  return 2;
}

}  // namespace plumo::skintool
