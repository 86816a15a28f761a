#pragma once

#include <string>
#include <vector>

namespace plumo::app {

// Writes the lines as a UTF-8 file with a byte-order mark, each line ending in CR LF,
// replacing the file. Throws "Cannot create file "%s". %s" with the system's reason.
void SaveUtf8WithBom(const std::vector<std::string>& lines, const std::string& file_name);

}  // namespace plumo::app
