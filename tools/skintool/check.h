#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace plumo {
class TskCompressedStoredSkin;
}

namespace plumo::skintool {

// `skintool check`: reads a skin as the program reads it and lists every place where the
// program falls back to a default, ignores something, or refuses the skin.

enum class Severity {
  Error,    // the program refuses the skin or a picture of it, or stops loading it
  Warning,  // the program falls back or ignores what the author wrote
  Note,     // the program does what may be meant, but an author may not expect it
};

struct Finding {
  Severity severity = Severity::Warning;
  std::string file;
  size_t line = 0;  // 0: the finding belongs to no line
  std::string section;
  std::string key;
  std::string message;
};

// A skin folder: its description file and the bitmap files it names, as the packer reads them.
std::vector<Finding> CheckSkinFolder(const std::filesystem::path& description_file);

// A packed skin as the program holds it; `label` names it in the findings. A compressed skin
// file too new to read gives `newer_version` (and leaves the stored skin without data).
std::vector<Finding> CheckStoredSkin(const TskCompressedStoredSkin& stored_skin,
                                     const std::string& label,
                                     std::optional<int32_t> newer_version = std::nullopt);

// One line per finding (file:line: section.key: severity: message), then a count.
void WriteFindings(const std::vector<Finding>& findings, const std::string& label,
                   std::ostream& out);
void WriteFindingsJson(const std::vector<Finding>& findings, std::ostream& out);

// True when a finding is an error or a warning: the exit code of check is then 1.
bool FindsFault(const std::vector<Finding>& findings);

}  // namespace plumo::skintool
