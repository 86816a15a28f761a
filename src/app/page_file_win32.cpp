/*
 * Writes player page lines through the Windows API. The bytes come from Utf8WithBomBytes, and the
 * file is created anew or emptied. A failed open throws with the system's text, and a failed or
 * short write throws a plain write error.
 */
#include "app/page_file_win32.h"

#include <windows.h>

#include "app/player_page.h"
#include "base/errors.h"
#include "ui/handles.h"
#include "ui/system_error.h"
#include "ui/wide.h"

namespace plumo::app {

void SaveUtf8WithBom(const std::vector<std::string>& lines, const std::string& file_name) {
  const std::vector<uint8_t> bytes = Utf8WithBomBytes(lines);
  // Share mode 0 keeps other openers out while the bytes are written.
  ui::KernelHandle file(CreateFileW(ui::Widen(file_name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) throw EFCreateError(file_name, ui::SystemErrorText(GetLastError()));
  DWORD written = 0;
  // A write that reports success but fewer bytes than asked also counts as a failure.
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    throw EWriteError();
  }
}

}  // namespace plumo::app
