#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace plumo::media {

enum FlvVideoCodec : uint8_t {
  kSorensonH263 = 2,
  kScreenVideo = 3,
  kVp6 = 4,
  kVp6Alpha = 5,
  kScreenVideo2 = 6,
  kAvc = 7,
};

enum FlvAudioFormat : uint8_t {
  kPcmPlatformEndian = 0,
  kAdpcm = 1,
  kMp3 = 2,
  kPcmLittleEndian = 3,
  kNellymoser16k = 4,
  kNellymoser8k = 5,
  kNellymoser = 6,
  kG711ALaw = 7,
  kG711MuLaw = 8,
  kAac = 10,
  kSpeex = 11,
  kMp3At8k = 14,
  kDeviceSpecific = 15,
};

// The first bytes of a video tag's payload.
struct FlvVideoHead {
  uint8_t frame_type = 0;  // 1 key frame, 2 inter frame, 3 disposable, 4 generated, 5 command
  uint8_t codec = 0;
  uint8_t avc_packet_type = 0;  // 0 sequence header, 1 frames, 2 end of sequence
  int32_t composition_offset = 0;
  size_t size = 0;  // bytes before the frame data
};
constexpr uint8_t kFlvKeyFrame = 1;
constexpr uint8_t kFlvCommandFrame = 5;

// The first bytes of an audio tag's payload.
struct FlvAudioHead {
  uint8_t format = 0;
  uint8_t rate_index = 0;  // 5.5, 11, 22 or 44 kHz
  bool stereo = false;
  uint8_t aac_packet_type = 0;  // 0 sequence header, 1 frames
  size_t size = 0;
};

// Empty when the payload is too short to hold its head.
std::optional<FlvVideoHead> ReadVideoHead(std::span<const uint8_t> payload);
std::optional<FlvAudioHead> ReadAudioHead(std::span<const uint8_t> payload);

// What a user reads for a video codec or an audio format the browser cannot play.
std::string VideoRefusal(uint8_t codec);
std::string AudioRefusal(uint8_t format);
inline bool IsMp3(uint8_t format) {
  return format == kMp3 || format == kMp3At8k;
}

// The values of the file's onMetaData script tag this program has a use for.
struct FlvMetadata {
  std::optional<double> duration;  // seconds
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> frame_rate;
};

// Reads an onMetaData tag's payload; empty when the tag is another script call. What a broken
// or cut tag held before the break is kept.
std::optional<FlvMetadata> ReadOnMetaData(std::span<const uint8_t> payload);

}  // namespace plumo::media
