/*
 * Turns FLV tags from reader_ into audio and video samples that name byte ranges in the source.
 * Along the way it collects the track facts kept in video_, audio_ and metadata_: H.264 and AAC
 * configuration records, picture size, audio rate, channels and frame length, and the first
 * readable onMetaData. Codecs other than H.264, AAC and MP3 are refused with ERemuxRefused at the
 * tag's offset. That state builds up across successive Next calls.
 */
#include "media/flv_demuxer.h"

#include <algorithm>

#include "media/codec_config.h"
#include "media/remux.h"

namespace plumo::media {

namespace {

// Configuration records are a few dozen bytes; anything near this is not one.
constexpr size_t kLargestConfig = 64 * 1024;
// At most this many bytes are handed to ReadVideoHead.
constexpr size_t kLongestHead = 5;

// The rates the audio tag's two bits stand for, where the stream itself says nothing.
int FlvRate(const FlvAudioHead& head) {
  static constexpr int kRates[4] = {5512, 11025, 22050, 44100};
  // kMp3At8k has a rate of its own; other formats take the tag's two-bit index.
  return head.format == kMp3At8k ? 8000 : kRates[head.rate_index];
}

}  // namespace

FlvDemuxer::FlvDemuxer(SourceWindow& source) : source_(source), reader_(source) {}

std::optional<FlvSample> FlvDemuxer::Next() {
  // Tags that give no sample, such as configuration records and script data, are passed over
  // within this loop.
  while (const auto tag = reader_.Next()) {
    std::optional<FlvSample> sample;
    switch (tag->kind) {
      case FlvTagKind::kVideo:
        sample = VideoSample(*tag);
        break;
      case FlvTagKind::kAudio:
        sample = AudioSample(*tag);
        break;
      case FlvTagKind::kScript:
        ReadMetadata(*tag);
        break;
    }
    // Frames without a byte carry nothing a decoder could use.
    if (sample && sample->size > 0) return sample;
  }
  return std::nullopt;
}

std::span<const uint8_t> FlvDemuxer::Payload(const FlvTag& tag, size_t skip, size_t most) {
  // Empty when the head takes the whole tag; otherwise at most most bytes after skip.
  if (skip >= tag.data_size) return {};
  const size_t count = std::min<size_t>(tag.data_size - skip, most);
  return source_.View(tag.data_offset + static_cast<int64_t>(skip), count);
}

std::optional<FlvSample> FlvDemuxer::VideoSample(const FlvTag& tag) {
  const auto head = ReadVideoHead(Payload(tag, 0, kLongestHead));
  if (!head || head->frame_type == kFlvCommandFrame) return std::nullopt;
  if (head->codec != kAvc) throw ERemuxRefused(VideoRefusal(head->codec), tag.offset);
  if (head->avc_packet_type == 0) {
    // Only the first sequence header is kept; later ones are dropped unread.
    if (!video_.avc_config.empty()) return std::nullopt;
    const auto record = Payload(tag, head->size, kLargestConfig);
    const auto config = ReadAvcConfig(record);
    // The size check is needed because Payload cut the record at kLargestConfig, so a longer one
    // would otherwise be kept truncated.
    if (!config || tag.data_size - head->size > kLargestConfig)
      throw ERemuxRefused("the H.264 video's sequence header is broken", tag.offset);
    video_.avc_config.assign(record.begin(), record.end());
    video_.width = config->width;
    video_.height = config->height;
    return std::nullopt;
  }
  // Only coded pictures, type 1, become samples; other packet types are dropped.
  if (head->avc_packet_type != 1) return std::nullopt;
  FlvSample sample;
  sample.track = Track::kVideo;
  // The sample holds only an offset and size past the head, not the bytes.
  sample.data_offset = tag.data_offset + static_cast<int64_t>(head->size);
  sample.size = tag.data_size - static_cast<uint32_t>(head->size);
  sample.timestamp = tag.timestamp;
  sample.composition_offset = head->composition_offset;
  sample.key = head->frame_type == kFlvKeyFrame;
  return sample;
}

std::optional<FlvSample> FlvDemuxer::AudioSample(const FlvTag& tag) {
  const auto head = ReadAudioHead(Payload(tag, 0, 2));
  if (!head) return std::nullopt;
  if (head->format != kAac && !IsMp3(head->format))
    throw ERemuxRefused(AudioRefusal(head->format), tag.offset);
  // The first audio tag fixes the format family; a later switch between AAC and MP3 is refused,
  // while changes among MP3 formats pass.
  if (!audio_seen_) {
    audio_seen_ = true;
    audio_.format = head->format;
    audio_.sample_rate = FlvRate(*head);
    audio_.channels = head->stereo ? 2 : 1;
    audio_.samples_per_frame = head->format == kAac ? 1024 : 1152;
  } else if ((audio_.format == kAac) != (head->format == kAac)) {
    throw ERemuxRefused("the audio changes between MP3 and AAC", tag.offset);
  }
  if (head->format == kAac && head->aac_packet_type == 0) {
    if (!audio_.aac_config.empty()) return std::nullopt;
    const auto bytes = Payload(tag, head->size, kLargestConfig);
    const auto config = ReadAacConfig(bytes);
    if (!config || tag.data_size - head->size > kLargestConfig)
      throw ERemuxRefused("the AAC audio's sequence header is broken", tag.offset);
    audio_.aac_config.assign(bytes.begin(), bytes.end());
    audio_.sample_rate = config->sample_rate;
    // Layout 0 leaves the channel count that the tag's stereo bit gave.
    if (config->channels > 0) audio_.channels = config->channels;
    return std::nullopt;
  }
  // Raw AAC frames are type 1; any other type is dropped.
  if (head->format == kAac && head->aac_packet_type != 1) return std::nullopt;
  FlvSample sample;
  sample.track = Track::kAudio;
  sample.data_offset = tag.data_offset + static_cast<int64_t>(head->size);
  sample.size = tag.data_size - static_cast<uint32_t>(head->size);
  sample.timestamp = tag.timestamp;
  if (IsMp3(head->format) && sample.size > 0 && !mp3_header_read_) {
    // The frame's own header knows the rates the tag's two bits cannot say (48 kHz, 24 kHz).
    mp3_header_read_ = true;
    if (const auto mp3 = ReadMp3Header(Payload(tag, head->size, 4))) {
      audio_.sample_rate = mp3->sample_rate;
      audio_.channels = mp3->channels;
      audio_.samples_per_frame = mp3->samples_per_frame;
    }
  }
  return sample;
}

void FlvDemuxer::ReadMetadata(const FlvTag& tag) {
  if (metadata_read_) return;
  // A script tag that does not parse leaves metadata_read_ false, so later ones are still tried.
  if (const auto metadata = ReadOnMetaData(Payload(tag, 0, source_.capacity()))) {
    metadata_ = *metadata;
    metadata_read_ = true;
  }
}

}  // namespace plumo::media
