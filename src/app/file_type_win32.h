#pragma once

#include <windows.h>

#include <string>

namespace plumo::app {

// Where file types are registered: the current user's half of HKEY_CLASSES_ROOT, which every
// user may write; the machine-wide half needs an administrator.
inline constexpr wchar_t kUserClassesKey[] = L"Software\\Classes";

// Associates `extension` with the program: the type key holds the extension, the extension
// key the description, an icon from the program file and an "&Open" verb that passes the
// opened file as the program's first argument. Other values and subkeys already under these
// keys are kept. Throws "Failed to set data for ''" at the first value that cannot be
// written, leaving the earlier ones; the shell is told of the change only when all were.
// `classes_root` is the key under which the keys are made (the user's classes by default).
void RegisterFileType(const std::string& type_key, const std::string& extension,
                      const std::string& description, const std::string& program_path,
                      int icon_index, bool notify_shell, HKEY classes_root = nullptr);

}  // namespace plumo::app
