#pragma once

// Stand-ins for what the player's main window takes from the system, recording what the
// window asks of them.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_form_win32.h"
#include "app/video_fallback_win32.h"
#include "app/volume_win32.h"
#include "ui/handles.h"
#include "ui/wide.h"

namespace plumo::test {

struct ShellRecord {
  std::vector<std::string> navigations;
  std::vector<std::pair<HWND, std::string>> opened;
  std::vector<RECT> view_bounds;
  int association_notices = 0;
  // Set, the view refuses every navigation as a browser control may.
  bool view_refuses = false;
};

class FakeView final : public app::PlayerView {
 public:
  FakeView(HWND parent, const RECT& bounds, ShellRecord& record) : record_(record) {
    window_ = ui::WindowHandle(CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, bounds.left, bounds.top,
        bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr, nullptr, nullptr));
    record_.view_bounds.push_back(bounds);
  }
  HWND Window() const override { return window_.get(); }
  void SetBounds(const RECT& bounds) override {
    record_.view_bounds.push_back(bounds);
    MoveWindow(window_.get(), bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, TRUE);
  }
  void Navigate(const std::wstring& address) override {
    if (record_.view_refuses) throw std::runtime_error("Unspecified error");
    record_.navigations.push_back(ui::Narrow(address));
  }

 private:
  ShellRecord& record_;
  ui::WindowHandle window_;
};

// A mixer whose every step can be made to fail; it records the calls and what it was given.
class FakeMixer final : public app::MixerApi {
 public:
  UINT devices = 1;
  MMRESULT open_result = MMSYSERR_NOERROR;
  MMRESULT line_result = MMSYSERR_NOERROR;
  MMRESULT controls_result = MMSYSERR_NOERROR;
  MMRESULT set_result = MMSYSERR_NOERROR;
  MMRESULT close_result = MMSYSERR_NOERROR;

  std::vector<std::string> calls;
  std::vector<DWORD> values_set;
  MIXERLINEA line{};
  MIXERLINECONTROLSA controls{};
  MIXERCONTROLDETAILS details{};

  UINT GetNumDevs() override {
    calls.push_back("devices");
    return devices;
  }
  MMRESULT Open(HMIXER* mixer, UINT device) override {
    calls.push_back("open " + std::to_string(device));
    *mixer = reinterpret_cast<HMIXER>(0x1234);
    return open_result;
  }
  MMRESULT GetLineInfo(HMIXER, MIXERLINEA* query, DWORD flags) override {
    calls.push_back("line " + std::to_string(flags));
    line = *query;
    query->dwLineID = 77;
    return line_result;
  }
  MMRESULT GetLineControls(HMIXER, MIXERLINECONTROLSA* query, DWORD flags) override {
    calls.push_back("controls " + std::to_string(flags));
    controls = *query;
    if (query->pamxctrl) query->pamxctrl->dwControlID = 99;
    return controls_result;
  }
  MMRESULT SetControlDetails(HMIXER, MIXERCONTROLDETAILS* query, DWORD flags) override {
    calls.push_back("set " + std::to_string(flags));
    details = *query;
    values_set.push_back(static_cast<MIXERCONTROLDETAILS_BOOLEAN*>(query->paDetails)->fValue);
    return set_result;
  }
  MMRESULT Close(HMIXER mixer) override {
    calls.push_back(mixer == reinterpret_cast<HMIXER>(0x1234) ? "close" : "close other");
    return close_result;
  }
};

// What the main window takes from the system, with the fakes standing in: its views, the
// addresses it opens and its notices to the shell go to `record`, its volume changes to
// `mixer`.
inline app::ShellServices FakeServices(ShellRecord& record, FakeMixer& mixer) {
  app::ShellServices services;
  services.create_view = [&record](HWND parent, const RECT& bounds) {
    return std::make_unique<FakeView>(parent, bounds, record);
  };
  services.open_address = [&record](HWND owner, const std::string& address) {
    record.opened.emplace_back(owner, address);
  };
  services.notify_association_changed = [&record] { ++record.association_notices; };
  services.mixer = &mixer;
  return services;
}

inline std::string Utf8(const std::filesystem::path& path) {
  return ui::Narrow(path.wstring());
}

// A file's whole content; "" when there is no such file.
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Deletes a key with all its subkeys (the platform's own call for it came after XP).
inline void DeleteKeyTree(HKEY root, const std::wstring& path) {
  {
    ui::RegKey key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_ALL_ACCESS, key.receive()) != ERROR_SUCCESS) {
      return;
    }
    wchar_t name[256];
    for (;;) {
      DWORD length = 256;
      if (RegEnumKeyExW(key.get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        break;
      }
      DeleteKeyTree(key.get(), name);
    }
  }
  RegDeleteKeyW(root, path.c_str());
}

// A registry key of the current user's, removed with everything below it when the test ends.
// A volatile key must sit directly below a lasting one: its new parents would be volatile too.
class TestRegistryKey {
 public:
  explicit TestRegistryKey(const std::wstring& path, bool is_volatile = false) : path_(path) {
    DeleteKeyTree(HKEY_CURRENT_USER, path_);
    RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr,
                    is_volatile ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                    nullptr, key_.receive(), nullptr);
  }
  ~TestRegistryKey() {
    key_ = ui::RegKey();
    DeleteKeyTree(HKEY_CURRENT_USER, path_);
  }
  HKEY get() const { return key_.get(); }

 private:
  std::wstring path_;
  ui::RegKey key_;
};

// Copies the key `from` below `from_root`, with its values and subkeys, to `to` below
// `to_root`; nothing happens when `from` does not exist.
inline void CopyKey(HKEY from_root, const wchar_t* from, HKEY to_root, const wchar_t* to) {
  ui::RegKey source, target;
  if (RegOpenKeyExW(from_root, from, 0, KEY_READ, source.receive()) != ERROR_SUCCESS) return;
  if (RegCreateKeyExW(to_root, to, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, target.receive(),
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  std::vector<wchar_t> name(16384);
  std::vector<BYTE> data(64 * 1024);
  for (DWORD i = 0;; ++i) {
    DWORD name_length = static_cast<DWORD>(name.size());
    DWORD size = static_cast<DWORD>(data.size());
    DWORD type = 0;
    if (RegEnumValueW(source.get(), i, name.data(), &name_length, nullptr, &type, data.data(),
                      &size) != ERROR_SUCCESS) {
      break;
    }
    RegSetValueExW(target.get(), name_length ? name.data() : nullptr, 0, type, data.data(), size);
  }
  for (DWORD i = 0;; ++i) {
    DWORD name_length = static_cast<DWORD>(name.size());
    if (RegEnumKeyExW(source.get(), i, name.data(), &name_length, nullptr, nullptr, nullptr,
                      nullptr) != ERROR_SUCCESS) {
      break;
    }
    CopyKey(source.get(), name.data(), target.get(), name.data());
  }
}

// The tests write the file association and the ad list where the program does. On a
// developer's own Windows these are the user's: kept here at the start and put back at the end.
class KeepUsersSettings {
 public:
  // Without an ad list only the association is kept.
  explicit KeepUsersSettings(std::filesystem::path ad_list = {}) : ad_list_(std::move(ad_list)) {
    DeleteKeyTree(HKEY_CURRENT_USER, kKept);
    for (const wchar_t* key : kKeys)
      Copy(kClasses + key, std::wstring(kKept) + L"\\" + key);
    std::error_code error;
    had_ad_list_ = !ad_list_.empty() && std::filesystem::exists(ad_list_, error);
    if (had_ad_list_) std::filesystem::copy_file(ad_list_, KeptAdList(), Overwrite(), error);
  }
  ~KeepUsersSettings() {
    for (const wchar_t* key : kKeys) {
      DeleteKeyTree(HKEY_CURRENT_USER, kClasses + key);
      Copy(std::wstring(kKept) + L"\\" + key, kClasses + key);
    }
    DeleteKeyTree(HKEY_CURRENT_USER, kKept);
    std::error_code error;
    if (had_ad_list_) {
      std::filesystem::copy_file(KeptAdList(), ad_list_, Overwrite(), error);
      std::filesystem::remove(KeptAdList(), error);
    } else if (!ad_list_.empty()) {
      std::filesystem::remove(ad_list_, error);
    }
  }
  KeepUsersSettings(const KeepUsersSettings&) = delete;
  KeepUsersSettings& operator=(const KeepUsersSettings&) = delete;

 private:
  static constexpr const wchar_t* kKeys[] = {L".flv", L"Flash Video_r"};
  static constexpr wchar_t kKept[] = L"Software\\PlumoTestKeptSettings";
  inline static const std::wstring kClasses = L"Software\\Classes\\";

  static std::filesystem::copy_options Overwrite() {
    return std::filesystem::copy_options::overwrite_existing;
  }
  std::filesystem::path KeptAdList() const {
    return ad_list_.parent_path() / L"FlvAds.ini.kept-by-tests";
  }
  static void Copy(const std::wstring& from, const std::wstring& to) {
    CopyKey(HKEY_CURRENT_USER, from.c_str(), HKEY_CURRENT_USER, to.c_str());
  }

  std::filesystem::path ad_list_;
  bool had_ad_list_ = false;
};

// The document mode the program gives itself where no Flash runtime is found is the user's
// setting: kept (or its absence) at the start, cleared for the test, put back at the end.
class KeepBrowserEmulation {
 public:
  explicit KeepBrowserEmulation(std::wstring program_name = L"plumo.exe")
      : name_(std::move(program_name)) {
    RegCreateKeyExW(HKEY_CURRENT_USER, app::kBrowserEmulationKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, key_.receive(), nullptr);
    DWORD size = 0;
    had_ = RegQueryValueExW(key_.get(), name_.c_str(), nullptr, &type_, nullptr, &size) ==
           ERROR_SUCCESS;
    value_.resize(size);
    if (had_ && RegQueryValueExW(key_.get(), name_.c_str(), nullptr, &type_, value_.data(),
                                 &size) != ERROR_SUCCESS) {
      key_ = ui::RegKey();  // a value that cannot be read back is one not to touch
    }
    RegDeleteValueW(key_.get(), name_.c_str());
  }
  ~KeepBrowserEmulation() {
    if (!key_) return;
    RegDeleteValueW(key_.get(), name_.c_str());
    if (had_) {
      RegSetValueExW(key_.get(), name_.c_str(), 0, type_, value_.data(),
                     static_cast<DWORD>(value_.size()));
    }
  }
  KeepBrowserEmulation(const KeepBrowserEmulation&) = delete;
  KeepBrowserEmulation& operator=(const KeepBrowserEmulation&) = delete;

  // The value the program finds now, or -1 when there is none.
  long long Current() const {
    DWORD value = 0;
    DWORD size = sizeof(value);
    DWORD type = 0;
    if (RegQueryValueExW(key_.get(), name_.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD) {
      return -1;
    }
    return value;
  }
  void Set(DWORD value) {
    RegSetValueExW(key_.get(), name_.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof(value));
  }

 private:
  std::wstring name_;
  ui::RegKey key_;
  bool had_ = false;
  DWORD type_ = REG_DWORD;
  std::vector<BYTE> value_;
};

// The default value of `subkey` below `root`, or "<missing>".
inline std::string DefaultValue(HKEY root, const std::string& subkey) {
  ui::RegKey key;
  if (RegOpenKeyExW(root, ui::Widen(subkey).c_str(), 0, KEY_READ, key.receive()) != ERROR_SUCCESS) {
    return "<missing>";
  }
  wchar_t buffer[1024] = {};
  DWORD size = sizeof(buffer);
  DWORD type = 0;
  if (RegQueryValueExW(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                       &size) != ERROR_SUCCESS) {
    return "<missing>";
  }
  if (type != REG_SZ) return "<not a string>";
  return ui::Narrow(std::wstring(buffer, size / sizeof(wchar_t) - 1));
}

}  // namespace plumo::test
