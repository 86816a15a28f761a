/*
 * Mutes or unmutes one line of the first waveform mixer device through winmm. SetLineMute checks
 * the line kind and the device count, opens device 0, lets SetMuteControl look up the line by
 * component type, find its mute control and set it, and then closes the mixer. Failures after
 * opening appear only as messages. All calls go through MixerApi, so a test can pass its own.
 */
#include "app/volume_win32.h"

#include <array>

#include "ui/application.h"

namespace plumo::app {

namespace {

class WinmmMixer final : public MixerApi {
 public:
  UINT GetNumDevs() override { return mixerGetNumDevs(); }
  // No callback and no flags: the mixer is opened without change notifications.
  MMRESULT Open(HMIXER* mixer, UINT device) override { return mixerOpen(mixer, device, 0, 0, 0); }
  MMRESULT GetLineInfo(HMIXER mixer, MIXERLINEA* line, DWORD flags) override {
    return mixerGetLineInfoA(reinterpret_cast<HMIXEROBJ>(mixer), line, flags);
  }
  MMRESULT GetLineControls(HMIXER mixer, MIXERLINECONTROLSA* controls, DWORD flags) override {
    return mixerGetLineControlsA(reinterpret_cast<HMIXEROBJ>(mixer), controls, flags);
  }
  MMRESULT SetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details, DWORD flags) override {
    return mixerSetControlDetails(reinterpret_cast<HMIXEROBJ>(mixer), details, flags);
  }
  MMRESULT Close(HMIXER mixer) override { return mixerClose(mixer); }
};

// Indexed by line kind, 0 to 3 as the header lists them; SetLineMute turns away any index of 4 or
// more.
constexpr std::array<DWORD, 4> kComponentTypes = {
    MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
    MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE,
    MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT,
    MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER,
};

// Sets the mute control of the opened mixer's line; the caller closes the mixer whatever
// happens here.
void SetMuteControl(MixerApi& api, HMIXER mixer, DWORD component_type, uint8_t value) {
  MIXERLINEA line{};
  line.cbStruct = sizeof(line);
  line.dwComponentType = component_type;
  // A line without that component type returns quietly, with no message shown.
  if (api.GetLineInfo(mixer, &line, MIXER_GETLINEINFOF_COMPONENTTYPE) != MMSYSERR_NOERROR) {
    return;
  }

  MIXERCONTROLA control{};
  MIXERLINECONTROLSA controls{};
  controls.cbStruct = sizeof(controls);
  controls.dwLineID = line.dwLineID;
  controls.dwControlType = MIXERCONTROL_CONTROLTYPE_MUTE;
  controls.cControls = 1;
  controls.cbmxctrl = sizeof(control);
  controls.pamxctrl = &control;
  // Asks for exactly one control, the mute one; `control` receives its ID for the setting below.
  if (api.GetLineControls(mixer, &controls, MIXER_GETLINECONTROLSF_ONEBYTYPE) != MMSYSERR_NOERROR) {
    ui::ShowMessage("GetLineInfo Error");
    return;
  }

  // One channel with no multiple items sets the same value on every channel. The value goes into
  // fValue, so 1 mutes and 0 unmutes.
  MIXERCONTROLDETAILS_BOOLEAN mute{value};
  MIXERCONTROLDETAILS details{};
  details.cbStruct = sizeof(details);
  details.dwControlID = control.dwControlID;
  details.cChannels = 1;
  details.cMultipleItems = 0;
  details.cbDetails = sizeof(mute);
  details.paDetails = &mute;
  if (api.SetControlDetails(mixer, &details, MIXER_SETCONTROLDETAILSF_VALUE) != MMSYSERR_NOERROR) {
    ui::ShowMessage("SetControlDetails Error");
  }
}

}  // namespace

// Built on first use and kept until the program ends; it also serves as SetLineMute's default
// argument.
MixerApi& SystemMixer() {
  static WinmmMixer mixer;
  return mixer;
}

int32_t SetLineMute(uint8_t line_kind, uint8_t value, MixerApi& api) {
  // Checked before any mixer call, so kind 4 returns MMSYSERR_INVALPARAM without opening anything.
  if (line_kind >= kComponentTypes.size()) return MMSYSERR_INVALPARAM;
  const UINT devices = api.GetNumDevs();
  if (devices == 0) return -1;
  HMIXER mixer = nullptr;
  if (const MMRESULT opened = api.Open(&mixer, 0); opened != MMSYSERR_NOERROR) {
    return static_cast<int32_t>(opened);
  }
  // If showing a message throws, the mixer is still closed before the exception moves on.
  try {
    SetMuteControl(api, mixer, kComponentTypes[line_kind], value);
  } catch (...) {
    api.Close(mixer);
    throw;
  }
  // A failed mute that was only shown as a message still returns MMSYSERR_NOERROR here when the
  // close succeeds.
  return static_cast<int32_t>(api.Close(mixer));
}

}  // namespace plumo::app
