#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace plumo::media {

// An H.264 decoder configuration record, as FLV's sequence header and MP4's avcC both hold it.
struct AvcConfig {
  int width = 0;  // from the first sequence parameter set; 0 when it cannot be read
  int height = 0;
};
// Empty when the bytes are not a configuration record a decoder could start from.
std::optional<AvcConfig> ReadAvcConfig(std::span<const uint8_t> record);

// An AAC AudioSpecificConfig, as FLV's sequence header and MP4's esds both hold it.
struct AacConfig {
  int sample_rate = 0;
  int channels = 0;  // 0: the configuration lays the channels out itself
};
std::optional<AacConfig> ReadAacConfig(std::span<const uint8_t> config);

// The head of an MP3 frame.
struct Mp3Header {
  int sample_rate = 0;
  int channels = 0;
  int samples_per_frame = 0;
};
std::optional<Mp3Header> ReadMp3Header(std::span<const uint8_t> frame);

}  // namespace plumo::media
