#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace plumo::flvremux {

// Runs `flvremux IN.flv OUT.mp4` (arguments without the program name): writes the MP4 and
// prints what it found as JSON. Returns 0 when the MP4 was written, 1 when the input was refused
// or could not be read or written (OUT is then removed), 2 for wrong arguments.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace plumo::flvremux
