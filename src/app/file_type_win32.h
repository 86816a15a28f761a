#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace plumo::app {

// Where file types are registered: the current user's half of HKEY_CLASSES_ROOT, which every
// user may write; the machine-wide half needs an administrator.
inline constexpr wchar_t kUserClassesKey[] = L"Software\\Classes";

// Tells the shell that file associations changed, so it shows the new icon and verb at once.
void NotifyAssociationChanged();

// Associates `extension` with the program: the type key holds the extension, the extension
// key the description, an icon from the program file and an "&Open" verb that passes the
// opened file as the program's first argument. Other values and subkeys already under these
// keys are kept. Throws "Failed to set data for ''" at the first value that cannot be
// written, leaving the earlier ones; the shell is told of the change only when all were.
// `classes_root` is the key under which the keys are made (the user's classes by default);
// `notify` is how the shell is told (nothing is told when it is empty).
void RegisterFileType(const std::string& type_key, const std::string& extension,
                      const std::string& description, const std::string& program_path,
                      int icon_index, bool notify_shell, HKEY classes_root = nullptr,
                      const std::function<void()>& notify = NotifyAssociationChanged);

}  // namespace plumo::app
