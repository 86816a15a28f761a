/*
 * Tests SetLineMute against a fake mixer that records each call it gets and the records passed to
 * it, and returns results the test sets. The expected order is: count devices, open device 0, get
 * the line, get its controls, set the control details, close. Any failure after a successful open
 * still ends with the close, while a failed open ends with nothing more. The fixture sends every
 * shown message into a vector, so each test can check which failures show text and which stay
 * silent.
 */
#include "app/volume_win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/application.h"
#include "win32/shell_fakes.h"

namespace plumo::app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The mixer records are exchanged with winmm by size, and their pointer-sized members make the
// sizes differ between the 32-bit program that ships and the 64-bit test build.
#ifdef _WIN64
constexpr unsigned kLineSize = 172, kLineControlsSize = 28, kDetailsSize = 32;
#else
// The 32-bit sizes, checked the same way as the 64-bit ones above.
constexpr unsigned kLineSize = 168, kLineControlsSize = 24, kDetailsSize = 24;
#endif
// Only this record keeps one size in both builds.
constexpr unsigned kControlSize = 148;
// These fail the build if the headers' structures ever differ from the sizes below, which the
// cbStruct expectations in the tests rely on.
static_assert(sizeof(MIXERLINEA) == kLineSize);
static_assert(sizeof(MIXERLINECONTROLSA) == kLineControlsSize);
static_assert(sizeof(MIXERCONTROLA) == kControlSize);
static_assert(sizeof(MIXERCONTROLDETAILS) == kDetailsSize);

class SetLineMuteTest : public testing::Test {
 protected:
  // TearDown clears the handler again so that a message shown after the test cannot reach this
  // fixture's vector once it is gone.
  void SetUp() override {
    ui::Application().OnShowMessage = [this](const std::string& text) { messages.push_back(text); };
  }
  void TearDown() override { ui::Application().OnShowMessage = nullptr; }

  test::FakeMixer mixer;
  std::vector<std::string> messages;
};

// close_result is 5, so the expected 5 shows the function returns what the close gives, not what
// the set gave.
TEST_F(SetLineMuteTest, MutesTheSpeakerLinesMuteControlAndReturnsTheCloseResult) {
  mixer.close_result = 5;
  EXPECT_EQ(SetLineMute(kSpeakerLine, 1, mixer), 5);
  EXPECT_THAT(mixer.calls,
              ElementsAre("devices", "open 0", "line 3", "controls 2", "set 0", "close"));
  EXPECT_EQ(mixer.line.cbStruct, kLineSize);
  EXPECT_EQ(mixer.line.dwComponentType, 4u);
  EXPECT_EQ(mixer.controls.cbStruct, kLineControlsSize);
  EXPECT_EQ(mixer.controls.dwLineID, 77u);
  EXPECT_EQ(mixer.controls.dwControlType, 0x20010002u);
  EXPECT_EQ(mixer.controls.cControls, 1u);
  EXPECT_EQ(mixer.controls.cbmxctrl, kControlSize);
  EXPECT_EQ(mixer.details.cbStruct, kDetailsSize);
  EXPECT_EQ(mixer.details.dwControlID, 99u);
  EXPECT_EQ(mixer.details.cChannels, 1u);
  EXPECT_EQ(mixer.details.cMultipleItems, 0u);
  // One channel with no multiple items and 4 bytes of details: a single 32-bit value is set.
  EXPECT_EQ(mixer.details.cbDetails, 4u);
  EXPECT_THAT(mixer.values_set, ElementsAre(1u));
  EXPECT_THAT(messages, IsEmpty());

  // Unmuting goes down the same path and sends 0.
  SetLineMute(kSpeakerLine, 0, mixer);
  EXPECT_THAT(mixer.values_set, ElementsAre(1u, 0u));
}

// Kinds 1 to 3 pick their component types. Kind 4 is outside the range and returns
// MMSYSERR_INVALPARAM before any mixer call, even the device count.
TEST_F(SetLineMuteTest, OtherLineKindsSelectTheirComponentTypes) {
  SetLineMute(1, 1, mixer);
  EXPECT_EQ(mixer.line.dwComponentType, 0x1003u);
  SetLineMute(2, 1, mixer);
  EXPECT_EQ(mixer.line.dwComponentType, 0x1008u);
  SetLineMute(3, 1, mixer);
  EXPECT_EQ(mixer.line.dwComponentType, 0x1004u);
  mixer.calls.clear();
  EXPECT_EQ(SetLineMute(4, 1, mixer), static_cast<int32_t>(MMSYSERR_INVALPARAM));
  EXPECT_THAT(mixer.calls, IsEmpty());
}

// Without a device nothing is opened, so there is nothing to close.
TEST_F(SetLineMuteTest, NoMixerDeviceDoesNothingAndGivesMinusOne) {
  mixer.devices = 0;
  EXPECT_EQ(SetLineMute(kSpeakerLine, 1, mixer), -1);
  EXPECT_THAT(mixer.calls, ElementsAre("devices"));
  EXPECT_THAT(messages, IsEmpty());
}

// The open's own error code is returned, and no close follows.
TEST_F(SetLineMuteTest, AMixerThatCannotBeOpenedGivesItsErrorAndIsNotClosed) {
  mixer.open_result = MMSYSERR_ALLOCATED;
  EXPECT_EQ(SetLineMute(kSpeakerLine, 1, mixer), static_cast<int32_t>(MMSYSERR_ALLOCATED));
  EXPECT_THAT(mixer.calls, ElementsAre("devices", "open 0"));
  EXPECT_THAT(messages, IsEmpty());
}

// A missing line returns 0 and shows no message, but the mixer is still closed.
TEST_F(SetLineMuteTest, AMissingSpeakerLineClosesTheMixerSilently) {
  mixer.line_result = MIXERR_INVALLINE;
  EXPECT_EQ(SetLineMute(kSpeakerLine, 1, mixer), 0);
  EXPECT_THAT(mixer.calls, ElementsAre("devices", "open 0", "line 3", "close"));
  EXPECT_THAT(messages, IsEmpty());
}

// A failed controls query shows "GetLineInfo Error" and sets nothing. A failed set shows
// "SetControlDetails Error". Both return 0 and both still close.
TEST_F(SetLineMuteTest, EachOfTheTwoLaterFailuresShowsItsMessageAndStillCloses) {
  mixer.controls_result = MIXERR_INVALCONTROL;
  EXPECT_EQ(SetLineMute(kSpeakerLine, 1, mixer), 0);
  EXPECT_THAT(messages, ElementsAre("GetLineInfo Error"));
  EXPECT_EQ(mixer.calls.back(), "close");
  EXPECT_THAT(mixer.values_set, IsEmpty());

  mixer.controls_result = MMSYSERR_NOERROR;
  mixer.set_result = MMSYSERR_NOTSUPPORTED;
  mixer.calls.clear();
  EXPECT_EQ(SetLineMute(kSpeakerLine, 0, mixer), 0);
  EXPECT_THAT(messages, ElementsAre("GetLineInfo Error", "SetControlDetails Error"));
  EXPECT_EQ(mixer.calls.back(), "close");
}

TEST_F(SetLineMuteTest, TheSystemMixerWithoutASoundCardGivesMinusOne) {
  // The project's Wine prefix runs without a sound driver; on a machine with one the test
  // would mute its speakers.
  if (mixerGetNumDevs() != 0) GTEST_SKIP() << "this machine has a mixer";
  // This overload takes no mixer argument and uses the system's own.
  EXPECT_EQ(SetLineMute(kSpeakerLine, 1), -1);
  EXPECT_THAT(messages, IsEmpty());
}

}  // namespace
}  // namespace plumo::app
