#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <cstdint>

namespace plumo::app {

// The waveform mixer calls the mute routine makes, behind an interface so that its failure
// paths can be tried without a sound card.
class MixerApi {
 public:
  virtual ~MixerApi() = default;
  virtual UINT GetNumDevs() = 0;
  virtual MMRESULT Open(HMIXER* mixer, UINT device) = 0;
  virtual MMRESULT GetLineInfo(HMIXER mixer, MIXERLINEA* line, DWORD flags) = 0;
  virtual MMRESULT GetLineControls(HMIXER mixer, MIXERLINECONTROLSA* controls, DWORD flags) = 0;
  virtual MMRESULT SetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details, DWORD flags) = 0;
  virtual MMRESULT Close(HMIXER mixer) = 0;
};

// The system's mixer (winmm).
MixerApi& SystemMixer();

// Line kinds: 0 speakers, 1 microphone, 2 wave output, 3 synthesizer.
inline constexpr uint8_t kSpeakerLine = 0;

// Sets the mute control of one line of the first mixer device: value 1 mutes, 0 unmutes.
// Returns -1 when there is no mixer device, the error of opening the mixer when that fails,
// and otherwise the result of closing it. A speaker line without a mute control shows
// "GetLineInfo Error"; a refused setting shows "SetControlDetails Error". An unknown line
// kind touches no mixer and returns MMSYSERR_INVALPARAM.
int32_t SetLineMute(uint8_t line_kind, uint8_t value, MixerApi& mixer = SystemMixer());

}  // namespace plumo::app
