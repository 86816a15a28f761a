#pragma once

#include <windows.h>

#include <string>

namespace plumo::app {

// The class of the Flash control that a page's Flash object starts.
inline constexpr wchar_t kFlashControlClass[] = L"{D27CDB6E-AE6D-11CF-96B8-444553540000}";
// Where the browser control reads the document mode it gives a program's pages.
inline constexpr wchar_t kBrowserEmulationKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
// IE11 mode: without it the control renders in a mode that has no <video>.
inline constexpr DWORD kBrowserEmulationIE11 = 11000;

// True when a Flash runtime can play the page's movie: the Flash control's class is
// registered below `classes_root` (the merged classes by default) and its server file is
// there.
bool FlashRuntimeRegistered(HKEY classes_root = nullptr);

// Gives the program's pages IE11 mode in the browser control, when the user has no setting
// of their own for `program_name` below `user_root`. True when it wrote the value.
bool EnsureBrowserEmulation(const std::string& program_name, HKEY user_root = HKEY_CURRENT_USER);

// The per-user cache of remuxed files, "%LOCALAPPDATA%\Plumo\Remux" ("" when the system
// names no such folder).
std::string RemuxCacheFolder();

}  // namespace plumo::app
