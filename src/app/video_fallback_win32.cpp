/*
 * Reads and writes the registry settings the player page depends on, and names the cache folder.
 * FlashRuntimeRegistered follows the Flash control's class to its InprocServer32 key, reads its
 * default string through ServerFile, and checks that the file named there exists.
 * EnsureBrowserEmulation adds the IE11 mode value for the program only when none is present.
 * RemuxCacheFolder builds the remux cache path under the local application data folder.
 */
#include "app/video_fallback_win32.h"

#include <shlobj.h>

#include <vector>

#include "ui/handles.h"
#include "ui/wide.h"

namespace plumo::app {

namespace {

// The default value of a key as text, environment references expanded; "" when absent.
std::wstring ServerFile(HKEY key) {
  // The first query asks only for type and size. A value smaller than one wide character is empty
  // and rejected.
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || size < sizeof(wchar_t)) {
    return {};
  }
  // One extra zero-filled character ends the string even when the stored value carries no
  // terminator.
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 1);
  if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  std::wstring file(data.data());
  // Surrounding quotes are stripped so the text can be checked as a file path.
  if (file.size() >= 2 && file.front() == L'"' && file.back() == L'"') {
    file = file.substr(1, file.size() - 2);
  }
  if (type == REG_EXPAND_SZ) {
    // The first call returns the needed length including the terminator; the extra slot is spare.
    std::vector<wchar_t> expanded(ExpandEnvironmentStringsW(file.c_str(), nullptr, 0) + 1);
    ExpandEnvironmentStringsW(file.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
    file = expanded.data();
  }
  return file;
}

}  // namespace

bool FlashRuntimeRegistered(HKEY classes_root) {
  // The default value of this key names the control's in-process server DLL.
  const std::wstring path = std::wstring(L"CLSID\\") + kFlashControlClass + L"\\InprocServer32";
  ui::RegKey server;
  // A null root means the merged HKEY_CLASSES_ROOT view.
  if (RegOpenKeyExW(classes_root ? classes_root : HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ,
                    server.receive()) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring file = ServerFile(server.get());
  if (file.empty()) return false;
  // A registered class whose file is missing, or is a folder, counts as absent.
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool EnsureBrowserEmulation(const std::string& program_name, HKEY user_root) {
  ui::RegKey key;
  // Creates the key when it is missing, asking only for query and set rights.
  if (RegCreateKeyExW(user_root, kBrowserEmulationKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key.receive(),
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring name = ui::Widen(program_name);
  // Any existing value for the program, whatever its data, is left alone and reported as not
  // written.
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
      ERROR_SUCCESS) {
    return false;
  }
  const DWORD mode = kBrowserEmulationIE11;
  return RegSetValueExW(key.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mode),
                        sizeof(mode)) == ERROR_SUCCESS;
}

std::string RemuxCacheFolder() {
  wchar_t folder[MAX_PATH] = {};
  // On failure the caller gets "", and no cache folder is named.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) {
    return {};
  }
  return ui::Narrow(folder) + "\\Plumo\\Remux";
}

}  // namespace plumo::app
