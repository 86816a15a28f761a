/*
 * Writes the registry keys that tie a file extension to the program, under a given classes root or
 * the current user's classes. Each value goes through WriteDefaultValue, which creates the key and
 * writes its default string; the five writes run in a fixed order and the first failure throws.
 * The shell is notified only after all five succeed.
 */
#include "app/file_type_win32.h"

#include <shlobj.h>

#include <stdexcept>

#include "ui/handles.h"
#include "ui/wide.h"

namespace plumo::app {

namespace {

// Writes the default value of `key_path` below `root`, creating the key when it is missing.
void WriteDefaultValue(HKEY root, const std::string& key_path, const std::string& value) {
  ui::RegKey key;
  // A key that cannot be opened is reported by the write that follows, as the user sees it.
  RegCreateKeyExW(root, ui::Widen(key_path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                  KEY_ALL_ACCESS, nullptr, key.receive(), nullptr);
  const std::wstring data = ui::Widen(value);
  // The size counts the terminating zero: "&Open" is 5 characters, so 12 bytes.
  const auto size = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  if (!key || RegSetValueExW(key.get(), nullptr, 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(data.c_str()), size) != ERROR_SUCCESS) {
    throw std::runtime_error("Failed to set data for ''");
  }
}

}  // namespace

void NotifyAssociationChanged() {
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

void RegisterFileType(const std::string& type_key, const std::string& extension,
                      const std::string& description, const std::string& program_path,
                      int icon_index, bool notify_shell, HKEY classes_root,
                      const std::function<void()>& notify) {
  ui::RegKey user_classes;
  // The created key stays open in user_classes for the whole call, since every write below uses
  // it.
  if (!classes_root) {
    RegCreateKeyExW(HKEY_CURRENT_USER, kUserClassesKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                    KEY_ALL_ACCESS, nullptr, user_classes.receive(), nullptr);
    classes_root = user_classes.get();
  }
  // The type key's default names the extension, and the extension key's default holds the
  // description.
  WriteDefaultValue(classes_root, type_key, extension);
  WriteDefaultValue(classes_root, extension, description);
  // With icon_index 0 this is "<program>,0", the first icon in the program file.
  WriteDefaultValue(classes_root, extension + "\\DefaultIcon",
                    program_path + "," + std::to_string(icon_index));
  WriteDefaultValue(classes_root, extension + "\\Shell\\Open", "&Open");
  // Both the program and %1 are quoted, so paths with spaces stay single arguments.
  WriteDefaultValue(classes_root, extension + "\\Shell\\Open\\Command",
                    "\"" + program_path + "\" \"%1\"");
  // Any earlier failure has already thrown, so this runs only after all five writes.
  if (notify_shell && notify) notify();
}

}  // namespace plumo::app
