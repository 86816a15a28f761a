/*
 * Connects the layer's UTF-8, "|"-separated settings to the platform's file open dialog, which
 * works with zero-separated wide strings. Execute converts the filter, title and folder into
 * locals that stay alive through the call, turns Options into dialog flags, and passes the
 * zero-filled answer buffer to ParseOpenDialogResult to fill Files.
 */
#include "ui/dialogs.h"

#include <commdlg.h>

#include "ui/wide.h"

namespace plumo::ui {

namespace {

// Room for the names of a few thousand files chosen at once.
constexpr size_t kResultBufferLength = 256 * 1024;

}  // namespace

std::wstring FilterToPlatform(std::string_view filter) {
  if (filter.empty()) return std::wstring(2, L'\0');
  std::wstring result = Widen(filter);
  for (wchar_t& c : result) {
    if (c == L'|') c = L'\0';
  }
  // The first zero ends the last pattern and the second ends the list: "A|*.a" becomes "A", zero,
  // "*.a", zero, zero.
  result.push_back(L'\0');
  result.push_back(L'\0');
  return result;
}

std::vector<std::string> ParseOpenDialogResult(std::wstring_view buffer) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  // Stops at the empty string that ends the list, so "C:\d", "a", "b" gives C:\d\a and C:\d\b, and
  // an empty answer gives no files.
  while (start < buffer.size() && buffer[start] != L'\0') {
    size_t end = buffer.find(L'\0', start);
    if (end == std::wstring_view::npos) end = buffer.size();
    parts.emplace_back(buffer.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> files;
  if (parts.size() == 1) {
    files.push_back(Narrow(parts.front()));
    return files;
  }
  for (size_t i = 1; i < parts.size(); ++i) {
    std::wstring path = parts.front();
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    files.push_back(Narrow(path + parts[i]));
  }
  return files;
}

bool TOpenDialog::Execute(HWND owner) {
  // Zero-filled, so the parser finds zeros after whatever the dialog writes.
  std::wstring result(kResultBufferLength, L'\0');
  const std::wstring filter = FilterToPlatform(Filter);
  const std::wstring title = Widen(Title);
  const std::wstring initial_dir = Widen(InitialDir);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(FilterIndex);
  dialog.lpstrFile = result.data();
  dialog.nMaxFile = static_cast<DWORD>(result.size());
  dialog.lpstrTitle = Title.empty() ? nullptr : title.c_str();
  dialog.lpstrInitialDir = InitialDir.empty() ? nullptr : initial_dir.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
  if (Options & ofHideReadOnly) dialog.Flags |= OFN_HIDEREADONLY;
  if (Options & ofAllowMultiSelect) dialog.Flags |= OFN_ALLOWMULTISELECT;
  if (Options & ofEnableSizing) dialog.Flags |= OFN_ENABLESIZING;
  if (Options & ofFileMustExist) dialog.Flags |= OFN_FILEMUSTEXIST;

  // Cleared before the dialog opens, so a cancel leaves both empty.
  Files.clear();
  FileName.clear();
  if (!GetOpenFileNameW(&dialog)) return false;
  // Keeps the user's last filter choice for the next Execute.
  FilterIndex = static_cast<int>(dialog.nFilterIndex);
  Files = ParseOpenDialogResult(result);
  if (!Files.empty()) FileName = Files.front();
  return true;
}

}  // namespace plumo::ui
