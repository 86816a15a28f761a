#include "browser/host_options.h"

namespace plumo::browser {
namespace {

constexpr std::uint32_t kKeyDownMessage = 0x0100;

// Host information flag of each member, in member order; 0x8000 has no member, so from
// ForceSameWindowNavigation on the flags run one bit ahead of the ordinals.
constexpr std::uint32_t kFlagOfMember[kUserInterfaceOptionCount] = {
    0x1,       0x2,       0x4,       0x8,        0x10,       0x20,     0x40,     0x80,
    0x100,     0x200,     0x400,     0x800,      0x1000,     0x2000,   0x4000,   0x10000,
    0x20000,   0x40000,   0x80000,   0x100000,   0x200000,   0x400000, 0x800000, 0x1000000,
    0x2000000, 0x4000000, 0x8000000, 0x10000000, 0x20000000,
};

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::uint32_t HostInfoFlags(TUserInterfaceOptions options) {
  std::uint32_t flags = 0;
  for (int ordinal = 0; ordinal < kUserInterfaceOptionCount; ++ordinal) {
    if (options.Contains(static_cast<TUserInterfaceOption>(ordinal))) {
      flags |= kFlagOfMember[ordinal];
    }
  }
  return flags;
}

bool IsDisabledCtrlShortcut(std::string_view disable_ctrl_shortcuts, std::uint32_t message,
                            std::uint32_t virtual_key, bool ctrl_down, bool shift_down) {
  if (disable_ctrl_shortcuts.empty() || message != kKeyDownMessage) return false;
  if (!ctrl_down || shift_down) return false;
  const char key = static_cast<char>(virtual_key & 0xFF);
  for (char shortcut : disable_ctrl_shortcuts) {
    if (UpperAscii(shortcut) == key) return true;
  }
  return false;
}

}  // namespace plumo::browser
