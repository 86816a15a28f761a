/*
 * Subclasses one main window so that dialogs of this process becoming active over it are reworked.
 * The WM_ACTIVATE telling the owner it goes inactive carries the window taking over. A dialog of a
 * watched class gets the application's icon and a rewritten caption, and is then kept, clicked
 * shut, or destroyed later from the owner's queue. g_watcher holds the single owner and caption,
 * shared by the window procedure and the install and remove calls.
 */
#include "browser/dialog_watcher_win32.h"

#include <commctrl.h>

#include <utility>

#include "browser/dialog_rules.h"
#include "ui/wide.h"

namespace plumo::browser {
namespace {

constexpr UINT_PTR kSubclassId = 0x504C4457;  // "PLDW"

struct Watcher {
  HWND owner = nullptr;
  std::string new_caption;
};
// A null owner means no watcher is installed; InstallDialogWatcher refuses a second one by
// checking it.
Watcher g_watcher;

// Destroying a dialog in the middle of its own activation would pull the window from under
// the code activating it; the destruction is posted to the owner and done from there.
UINT DestroyDialogMessage() {
  // Registered on the first call only; the static keeps the same id for every later comparison and
  // post.
  static const UINT message = RegisterWindowMessageW(L"PlumoBrowserDestroyDialog");
  return message;
}

std::string ClassNameOf(HWND window) {
  wchar_t buffer[256];
  const int length = GetClassNameW(window, buffer, 256);
  // A failed lookup gives an empty name, which no watched class matches.
  return length > 0 ? ui::Narrow(std::wstring_view(buffer, static_cast<size_t>(length))) : "";
}

std::string CaptionOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring caption(static_cast<size_t>(length) + 1, L'\0');
  // One extra slot holds the terminator; the string is then cut to what was actually read, which
  // can be less than the length asked for.
  const int read = GetWindowTextW(window, caption.data(), length + 1);
  caption.resize(static_cast<size_t>(read > 0 ? read : 0));
  return ui::Narrow(caption);
}

bool BelongsToThisProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

// The application's icon: the main window's own, else the program's first icon resource.
HICON ApplicationIcon(HWND owner) {
  auto icon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(owner, GCLP_HICONSM));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(owner, GCLP_HICON));
  if (!icon) icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
  if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
  return icon;
}

void WatchDialog(HWND owner, HWND dialog) {
  // Dialogs of other programs are theirs to handle, whatever they say.
  if (!dialog || !IsWindow(dialog) || !BelongsToThisProcess(dialog)) return;
  if (!IsWatchedDialogClass(ClassNameOf(dialog))) return;

  SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ApplicationIcon(owner)));
  // The verdict below is taken on the rewritten caption, so words brought in by new_caption count
  // toward it too.
  const std::string caption = RewriteDialogCaption(CaptionOf(dialog), g_watcher.new_caption);
  SetWindowTextW(dialog, ui::Widen(caption).c_str());

  const auto ex_style = static_cast<std::int32_t>(GetWindowLongW(dialog, GWL_EXSTYLE));
  switch (JudgeDialog(caption, ex_style)) {
    case TDialogVerdict::kClose:
      // Posted rather than sent, so the dialog handles them from its queue after the current
      // activation returns.
      PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      PostMessageW(dialog, WM_LBUTTONUP, 0, 0);
      PostMessageW(dialog, WM_CLOSE, 0, 0);
      break;
    case TDialogVerdict::kDestroy:
      PostMessageW(owner, DestroyDialogMessage(), reinterpret_cast<WPARAM>(dialog), 0);
      break;
    case TDialogVerdict::kKeep:
      break;
  }
}

LRESULT CALLBACK WatcherProc(HWND owner, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                             DWORD_PTR) {
  if (message == WM_ACTIVATE && LOWORD(wparam) == WA_INACTIVE) {
    WatchDialog(owner, reinterpret_cast<HWND>(lparam));
  } else if (message == kDialogCharNotice) {
    return 0;
  } else if (message == DestroyDialogMessage()) {
    const auto dialog = reinterpret_cast<HWND>(wparam);
    // Checked again, since the dialog may be gone, or its handle reused, between the post and now.
    if (IsWindow(dialog) && BelongsToThisProcess(dialog)) DestroyWindow(dialog);
    return 0;
  } else if (message == WM_NCDESTROY) {
    // The subclass is removed, yet the message still goes on so the owner's handling sees its last
    // one.
    RemoveDialogWatcher(owner);
  }
  return DefSubclassProc(owner, message, wparam, lparam);
}

}  // namespace

bool InstallDialogWatcher(HWND owner, std::string new_caption) {
  if (g_watcher.owner || !owner || !IsWindow(owner)) return false;
  // Registers the message now, before the subclass starts comparing against it.
  DestroyDialogMessage();
  if (!SetWindowSubclass(owner, WatcherProc, kSubclassId, 0)) return false;
  // Recorded only after the subclass is in place, so a failed install leaves no watcher.
  g_watcher = {owner, std::move(new_caption)};
  return true;
}

void RemoveDialogWatcher(HWND owner) {
  if (!owner || g_watcher.owner != owner) return;
  RemoveWindowSubclass(owner, WatcherProc, kSubclassId);
  g_watcher = {};
}

HWND DialogWatcherOwner() {
  return g_watcher.owner;
}

}  // namespace plumo::browser
