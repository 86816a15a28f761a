#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace plumo::browser {

// Host behaviours a page cannot change; each member stands for one host information flag.
enum class TUserInterfaceOption : std::uint8_t {
  DisableTextSelect,
  DisableHelpMenu,
  DontUse3DBorders,
  DontUseScrollBars,
  PostponeScriptUntilActive,
  ForceOpenNewWindow,
  Reserved_OFFSCREEN,
  ForceFlatScrollBars,
  InsertDivTagOnEditMode,
  ActivateUIOnlyOnDocClick,
  ConsultBeforeRetrievingBehavior,
  CheckFontSupportsCodePage,
  DisableSubmitUrlInUTF8,
  EnableSubmitUrlInUTF8,
  EnablesFormsAutoComplete,
  ForceSameWindowNavigation,
  EmableImeLocalLanguages,
  EnableThemes,
  DisableThemes,
  DisablePicsRatings,
  DisableFrameSetBorder,
  DisablesAutoNameSpaceCorrection,
  DisableLocalFileAccess,
  DisableUntrustedProtocol,
  CheckNavigationDelegatedToHost,
  EnableRedirectNotification,
  EnableDomWindlessControls,
  EnableWindowedControls,
  ForceUserActivationOnActiveXJava,
};

inline constexpr int kUserInterfaceOptionCount = 29;

// A set of options, one bit per member ordinal.
class TUserInterfaceOptions {
 public:
  constexpr TUserInterfaceOptions() = default;
  constexpr TUserInterfaceOptions(std::initializer_list<TUserInterfaceOption> members) {
    for (TUserInterfaceOption member : members)
      Include(member);
  }

  constexpr void Include(TUserInterfaceOption member) { bits_ |= Bit(member); }
  constexpr void Exclude(TUserInterfaceOption member) { bits_ &= ~Bit(member); }
  constexpr bool Contains(TUserInterfaceOption member) const { return (bits_ & Bit(member)) != 0; }
  constexpr bool empty() const { return bits_ == 0; }

 private:
  static constexpr std::uint32_t Bit(TUserInterfaceOption member) {
    return std::uint32_t{1} << static_cast<unsigned>(member);
  }
  std::uint32_t bits_ = 0;
};

// The value handed to the control as its host information flags.
std::uint32_t HostInfoFlags(TUserInterfaceOptions options);

// What the main window's view runs with.
inline constexpr TUserInterfaceOptions kDefaultUserInterfaceOptions{
    TUserInterfaceOption::EnablesFormsAutoComplete, TUserInterfaceOption::EnableThemes,
    TUserInterfaceOption::DisableFrameSetBorder};
inline constexpr std::string_view kDefaultDisableCtrlShortcuts = "N";

// Images, videos and background sounds; scripts and controls stay unrestricted.
inline constexpr std::int32_t kAmbientDownloadControl = 0x70;

// True when a key message must be kept from the control: a key going down with Ctrl held and
// Shift not (Alt does not matter) whose virtual key is one of the letters or digits of
// `disable_ctrl_shortcuts`. Letters match either case, as an author writing "n" means Ctrl+N.
bool IsDisabledCtrlShortcut(std::string_view disable_ctrl_shortcuts, std::uint32_t message,
                            std::uint32_t virtual_key, bool ctrl_down, bool shift_down);

}  // namespace plumo::browser
