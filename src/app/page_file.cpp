#include "app/page_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/player_page.h"
#include "base/errors.h"

namespace plumo::app {

void WriteUtf8WithBomFile(const std::vector<std::string>& lines, const std::string& file_name) {
  const std::vector<uint8_t> bytes = Utf8WithBomBytes(lines);
  // Through a char8_t path, so a UTF-8 name stays itself on Windows too.
  const std::filesystem::path path(std::u8string(file_name.begin(), file_name.end()));
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw EFCreateError(file_name, std::strerror(errno ? errno : EACCES));
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw EWriteError();
}

}  // namespace plumo::app
