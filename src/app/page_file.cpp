/*
 * Writes player page lines to a file as UTF-8 with a byte-order mark, through the portable file
 * helper.
 */
#include "app/page_file.h"

#include "app/player_page.h"
#include "base/file_bytes.h"

namespace plumo::app {

void WriteUtf8WithBomFile(const std::vector<std::string>& lines, const std::string& file_name) {
  WriteFileBytes(PathFromText(file_name), Utf8WithBomBytes(lines));
}

}  // namespace plumo::app
