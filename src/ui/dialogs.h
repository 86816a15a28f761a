#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace plumo::ui {

enum TOpenOption : unsigned {
  ofHideReadOnly = 1,
  ofAllowMultiSelect = 2,
  ofEnableSizing = 4,
  ofFileMustExist = 8,
};

// The platform's file open dialog. Filter pairs a description with its patterns:
// "Text (*.txt)|*.txt|All Files (*.*)|*.*".
class TOpenDialog {
 public:
  std::string Filter;
  int FilterIndex = 1;
  unsigned Options = ofHideReadOnly | ofEnableSizing;
  std::string Title;
  std::string InitialDir;

  // Shows the dialog; false when the user cancelled. The chosen files are then in Files
  // (in the order the dialog gives them) and the first in FileName.
  bool Execute(HWND owner);
  std::vector<std::string> Files;
  std::string FileName;
};

// The filter as the platform wants it: each "|" a terminating zero, two zeros at the end.
std::wstring FilterToPlatform(std::string_view filter);
// The dialog's answer: one full path, or, with several files chosen, the folder followed by
// the names, each terminated by a zero, the whole ended by an empty string.
std::vector<std::string> ParseOpenDialogResult(std::wstring_view buffer);

}  // namespace plumo::ui
