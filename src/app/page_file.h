#pragma once

#include <string>
#include <vector>

namespace plumo::app {

// The portable twin of SaveUtf8WithBom, for the tools that write player pages off Windows:
// the same bytes, through the C++ library. Throws "Cannot create file "%s". %s".
void WriteUtf8WithBomFile(const std::vector<std::string>& lines, const std::string& file_name);

}  // namespace plumo::app
