/*
 * Reads and writes the ad list through the Win32 profile functions, turning its strings between
 * UTF-8 and UTF-16 at each call. EnsureAdList creates the list once; ReadAdCaptions and ReadAdLink
 * are called again on every tick and click, so edits to the file show without a restart.
 */
#include "app/ad_list_win32.h"

#include <windows.h>

#include <stdexcept>

#include "ui/wide.h"

namespace plumo::app {

namespace {

constexpr DWORD kNameListLength = 16384;
constexpr DWORD kLinkLength = 2048;

}  // namespace

void EnsureAdList(const std::string& path, const AdLinks& links) {
  const std::wstring file = ui::Widen(path);
  // Any existing path, even a folder, counts as present and nothing is written.
  if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) return;
  const std::wstring section = ui::Widen(kAdSection);
  for (const AdWrite& write : DefaultAdWrites(links)) {
    if (!WritePrivateProfileStringW(section.c_str(), ui::Widen(write.caption).c_str(),
                                    ui::Widen(write.link).c_str(), file.c_str())) {
      // Writes made before the failing one stay in the file.
      throw std::runtime_error("Unable to write to " + path);
    }
  }
  // The profile functions may hold the file back in a cache; the list must be on disk now.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
}

std::vector<std::string> ReadAdCaptions(const std::string& path) {
  std::wstring buffer(kNameListLength, L'\0');
  const DWORD length =
      GetPrivateProfileStringW(ui::Widen(kAdSection).c_str(), nullptr, L"", buffer.data(),
                               kNameListLength, ui::Widen(path).c_str());
  const std::string names = ui::Narrow(std::wstring_view(buffer.data(), length));
  // The profile function reports the buffer size minus two (16382 here) when the name list did not
  // fit.
  return SplitNameList(names, names.size(), length == kNameListLength - 2);
}

std::string ReadAdLink(const std::string& path, const std::string& caption) {
  std::wstring buffer(kLinkLength, L'\0');
  const DWORD length =
      GetPrivateProfileStringW(ui::Widen(kAdSection).c_str(), ui::Widen(caption).c_str(), L"",
                               buffer.data(), kLinkLength, ui::Widen(path).c_str());
  // A longer link comes back cut to fit the 2048-character buffer.
  return ui::Narrow(std::wstring_view(buffer.data(), length));
}

}  // namespace plumo::app
