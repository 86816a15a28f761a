#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plumo::browser {

// What the dialog watcher does with a dialog that is being activated over the main window.
enum class TDialogVerdict {
  kKeep,     // shown, with its new caption
  kClose,    // a script complaint: clicked and closed, so the page's scripts run on
  kDestroy,  // an error box, or the browser's modal frame: taken away unseen
};

// Only standard dialogs and the browser's own dialog frame are watched.
bool IsWatchedDialogClass(std::string_view class_name);

// The caption a watched dialog is shown with: the first "Microsoft " removed, then the first
// "Internet Explorer" replaced by `new_caption`. Both matches are case-sensitive. UTF-8.
std::string RewriteDialogCaption(std::string_view caption, std::string_view new_caption);

// Judges a dialog by its rewritten caption and its extended window style.
TDialogVerdict JudgeDialog(std::string_view rewritten_caption, std::int32_t ex_style);

}  // namespace plumo::browser
