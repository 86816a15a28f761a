#pragma once

#include <windows.h>

#include <string>

namespace plumo::browser {

// The class library's dialog-character notice; it must never reach the main window.
inline constexpr UINT kDialogCharNotice = 0xB006;

// Puts the dialog watcher in front of `owner`'s message handling. One watcher serves the
// process: returns false, changing nothing, when one is already installed or `owner` is not
// a window. `new_caption` (UTF-8) replaces "Internet Explorer" in dialog captions.
bool InstallDialogWatcher(HWND owner, std::string new_caption);
// Gives `owner` its previous handling back, if it holds the watcher.
void RemoveDialogWatcher(HWND owner);
HWND DialogWatcherOwner();

}  // namespace plumo::browser
