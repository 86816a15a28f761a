#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "media/flv_reader.h"
#include "media/flv_tags.h"

namespace plumo::media {

enum class Track : uint8_t { kVideo = 0, kAudio = 1 };
constexpr size_t kTrackCount = 2;

// One compressed frame and where its bytes lie in the source.
struct FlvSample {
  Track track = Track::kVideo;
  int64_t data_offset = 0;
  uint32_t size = 0;
  uint32_t timestamp = 0;  // decoding time, milliseconds
  int32_t composition_offset = 0;
  bool key = true;
};

// The H.264 video of an FLV file as far as it has been read.
struct FlvVideo {
  std::vector<uint8_t> avc_config;  // the first sequence header's record
  int width = 0;
  int height = 0;
};

// The AAC or MP3 audio of an FLV file as far as it has been read.
struct FlvAudio {
  uint8_t format = 0;               // the first audio tag's: kAac or an MP3 format
  std::vector<uint8_t> aac_config;  // the first sequence header's AudioSpecificConfig
  int sample_rate = 0;
  int channels = 0;
  int samples_per_frame = 0;
};

// The frames of an FLV file's H.264 video and AAC or MP3 audio, in file order. Refuses (with
// ERemuxRefused naming the codec and the offset) the first tag in a codec the browser's video
// cannot play. Reading the same bytes again yields the same frames.
class FlvDemuxer {
 public:
  explicit FlvDemuxer(SourceWindow& source);

  std::optional<FlvSample> Next();

  const FlvReader& reader() const { return reader_; }
  const FlvVideo& video() const { return video_; }
  const FlvAudio& audio() const { return audio_; }
  const FlvMetadata& metadata() const { return metadata_; }

 private:
  std::optional<FlvSample> VideoSample(const FlvTag& tag);
  std::optional<FlvSample> AudioSample(const FlvTag& tag);
  void ReadMetadata(const FlvTag& tag);
  std::span<const uint8_t> Payload(const FlvTag& tag, size_t skip, size_t most);

  SourceWindow& source_;
  FlvReader reader_;
  FlvVideo video_;
  FlvAudio audio_;
  FlvMetadata metadata_;
  bool metadata_read_ = false;
  bool audio_seen_ = false;
  bool mp3_header_read_ = false;
};

}  // namespace plumo::media
