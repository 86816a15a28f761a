/*
 * Pins two host-option rules: the flag word HostInfoFlags builds from a set of user-interface
 * options, and which Ctrl shortcuts IsDisabledCtrlShortcut swallows for a string of disabled keys.
 */
#include "browser/host_options.h"

#include <gtest/gtest.h>

namespace plumo::browser {
namespace {

using Option = TUserInterfaceOption;

// Window message codes for key down, key up, character and system key down, passed as the message
// argument.
constexpr std::uint32_t kKeyDown = 0x0100;
constexpr std::uint32_t kKeyUp = 0x0101;
constexpr std::uint32_t kChar = 0x0102;
constexpr std::uint32_t kSysKeyDown = 0x0104;

// The defaults describe Ctrl alone held while a key goes down, so each case states only what
// differs.
bool CtrlShortcutSwallowed(std::string_view disabled, std::uint32_t key, bool ctrl = true,
                           bool shift = false, std::uint32_t message = kKeyDown) {
  return IsDisabledCtrlShortcut(disabled, message, key, ctrl, shift);
}

TEST(HostInfoFlags, TheViewsOptionsGiveTheFlagsItRunsWith) {
  // 0x244000 is 0x200000 + 0x40000 + 0x4000; the cases below tie 0x4000 to
  // EnablesFormsAutoComplete and 0x40000 to EnableThemes.
  EXPECT_EQ(HostInfoFlags(kDefaultUserInterfaceOptions), 0x244000u);
  EXPECT_EQ(HostInfoFlags({}), 0u);
}

TEST(HostInfoFlags, MembersAfterTheGapSkipTheFlagWithoutAMember) {
  EXPECT_EQ(HostInfoFlags({Option::EnablesFormsAutoComplete}), 0x4000u);
  EXPECT_EQ(HostInfoFlags({Option::ForceSameWindowNavigation}), 0x10000u);
  EXPECT_EQ(HostInfoFlags({Option::DisableTextSelect}), 0x1u);
  EXPECT_EQ(HostInfoFlags({Option::ForceUserActivationOnActiveXJava}), 0x20000000u);

  TUserInterfaceOptions all;
  for (int ordinal = 0; ordinal < kUserInterfaceOptionCount; ++ordinal) {
    all.Include(static_cast<Option>(ordinal));
  }
  // Every member together sets bits 0 to 29 except 0x8000, the one flag no member maps to.
  EXPECT_EQ(HostInfoFlags(all), 0x3FFF7FFFu);
  all.Exclude(Option::EnableThemes);
  EXPECT_EQ(HostInfoFlags(all), 0x3FFF7FFFu & ~0x40000u);
}

TEST(CtrlShortcutFilter, SwallowsCtrlNOnlyWhileShiftIsUp) {
  EXPECT_TRUE(CtrlShortcutSwallowed("N", 'N'));
  EXPECT_FALSE(CtrlShortcutSwallowed("N", 'N', /*ctrl=*/true, /*shift=*/true));
  EXPECT_FALSE(CtrlShortcutSwallowed("N", 'N', /*ctrl=*/false));
  EXPECT_FALSE(CtrlShortcutSwallowed("N", 'O'));
}

TEST(CtrlShortcutFilter, OnlyKeysGoingDownCount) {
  EXPECT_FALSE(CtrlShortcutSwallowed("N", 'N', true, false, kKeyUp));
  EXPECT_FALSE(CtrlShortcutSwallowed("N", 'N', true, false, kChar));
  // What the system sends as a system key (Alt held without Ctrl, F10) passes.
  EXPECT_FALSE(CtrlShortcutSwallowed("N", 'N', true, false, kSysKeyDown));
}

TEST(CtrlShortcutFilter, MatchesTheLowByteOfTheKeyAgainstEveryCharacter) {
  EXPECT_TRUE(CtrlShortcutSwallowed("NPO", 'P'));
  // 0x1000 | 'N' still matches because only the key's low byte is compared.
  EXPECT_TRUE(CtrlShortcutSwallowed("N", 0x1000 | 'N'));
  EXPECT_TRUE(CtrlShortcutSwallowed("5", '5'));
  EXPECT_FALSE(CtrlShortcutSwallowed("", 'N'));
}

TEST(CtrlShortcutFilter, LowerCaseLettersStandForTheirKeys) {
  EXPECT_TRUE(CtrlShortcutSwallowed("n", 'N'));
  // 'n' is also the code of the keypad's decimal key, which the author did not mean.
  EXPECT_FALSE(CtrlShortcutSwallowed("n", 0x6E));
}

}  // namespace
}  // namespace plumo::browser
