#include "media/remux.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "media/flv_demuxer.h"
#include "media/mp4_writer.h"

namespace plumo::media {

namespace {

constexpr uint8_t kAacObjectType = 0x40;
constexpr uint8_t kMpegAudioObjectType = 0x6B;
// The first pass only reads; the second reads and writes everything.
constexpr int kFirstPassShare = 30;

bool IsBoxType(std::span<const uint8_t> type) {
  for (const char* known : {"ftyp", "moov", "mdat", "free", "skip", "wide"}) {
    if (std::memcmp(type.data(), known, 4) == 0) return true;
  }
  return false;
}

class Progress {
 public:
  Progress(const RemuxProgress& callback, int64_t size) : callback_(callback), size_(size) {}

  // `position` bytes of the source done in a pass that stands for `share` percent after `from`.
  void Report(int from, int share, int64_t position) {
    if (!callback_) return;
    const int64_t done = size_ > 0 ? std::clamp<int64_t>(position, 0, size_) * share / size_ : 0;
    const int percent = from + static_cast<int>(done);
    if (percent == last_) return;
    last_ = percent;
    if (!callback_(percent)) throw ERemuxStopped();
  }

 private:
  const RemuxProgress& callback_;
  int64_t size_ = 0;
  int last_ = -1;
};

// What the first pass learns: every frame's size and times, and the media data's layout.
struct Index {
  std::array<Mp4Track, kTrackCount> slots;
  std::vector<Mp4Chunk> chunks;  // tracks still counted by slot
  uint64_t media_bytes = 0;
  FlvVideo video;
  FlvAudio audio;
  FlvMetadata metadata;
  bool cut = false;
  int damaged = 0;
};

Index ReadIndex(SourceWindow& window, Progress& progress) {
  Index index;
  index.slots[static_cast<size_t>(Track::kAudio)].kind = Mp4TrackKind::kAudio;
  FlvDemuxer demuxer(window);
  Mp4Chunker chunker(kTrackCount);
  while (const auto sample = demuxer.Next()) {
    const auto slot = static_cast<uint32_t>(sample->track);
    auto& samples = index.slots[slot].samples;
    // MP4 decode times never go back; a frame stamped earlier than the one before it shares
    // that one's time instead.
    uint32_t time = sample->timestamp;
    if (!samples.empty()) time = std::max(time, samples.back().decode_time);
    samples.push_back({sample->size, sample->key ? 1u : 0u, time, sample->composition_offset});
    chunker.Add(slot, sample->size, time);
    progress.Report(0, kFirstPassShare, demuxer.reader().position());
  }
  chunker.Finish();
  index.chunks = chunker.chunks();
  index.media_bytes = chunker.media_bytes();
  index.video = demuxer.video();
  index.audio = demuxer.audio();
  index.metadata = demuxer.metadata();
  index.cut = demuxer.reader().cut();
  index.damaged = demuxer.reader().damaged();
  return index;
}

// How long a track's last frame lasts: as long as the one before it, or for a lone frame what
// the codec or the file's stated frame rate says.
uint32_t LastDuration(const Mp4Track& track, const Index& index) {
  const auto& samples = track.samples;
  if (samples.size() >= 2)
    return samples.back().decode_time - samples[samples.size() - 2].decode_time;
  if (track.kind == Mp4TrackKind::kAudio) {
    return track.sample_rate > 0
               ? static_cast<uint32_t>(index.audio.samples_per_frame * 1000 / track.sample_rate)
               : 0;
  }
  const double rate = index.metadata.frame_rate.value_or(25);
  return rate >= 1 ? static_cast<uint32_t>(1000 / rate) : 40;
}

// Completes the tracks' descriptions from what the file said, or refuses a track no decoder
// could start.
void DescribeTracks(Index& index) {
  Mp4Track& video = index.slots[static_cast<size_t>(Track::kVideo)];
  Mp4Track& audio = index.slots[static_cast<size_t>(Track::kAudio)];
  if (video.samples.empty() && audio.samples.empty()) {
    throw ERemuxRefused(index.cut ? "the file ends before its first frame"
                                  : "the file holds no video or audio");
  }
  if (!video.samples.empty()) {
    if (index.video.avc_config.empty())
      throw ERemuxRefused("the H.264 video has no sequence header");
    video.avc_config = index.video.avc_config;
    video.width = index.video.width;
    video.height = index.video.height;
    // Where the parameter set could not be read, the size the file states is the best guess.
    if (video.width == 0 || video.height == 0) {
      video.width = static_cast<int>(std::min(index.metadata.width.value_or(0), 65535.0));
      video.height = static_cast<int>(std::min(index.metadata.height.value_or(0), 65535.0));
    }
  }
  if (!audio.samples.empty()) {
    const bool aac = index.audio.format == kAac;
    if (aac && index.audio.aac_config.empty())
      throw ERemuxRefused("the AAC audio has no sequence header");
    audio.object_type = aac ? kAacObjectType : kMpegAudioObjectType;
    audio.audio_config = index.audio.aac_config;
    audio.sample_rate = index.audio.sample_rate;
    audio.channels = index.audio.channels;
  }
  for (Mp4Track& track : index.slots) {
    if (!track.samples.empty()) track.last_duration = LastDuration(track, index);
  }
}

// The frames' bytes of one track, gathered until their chunk's turn comes.
struct Pending {
  std::vector<uint8_t> bytes;
  size_t start = 0;
  uint64_t received = 0;  // frames, counted from the start of the file
  uint64_t written = 0;
};

ERemuxRefused Changed() {
  return ERemuxRefused("the file changed while it was being remuxed");
}

// The second pass: the frames again, in file order, out in the chunks' order.
void CopyFrames(SourceWindow& window, const std::vector<Mp4Track>& tracks,
                const std::vector<Mp4Chunk>& chunks,
                const std::array<int, kTrackCount>& track_of_slot, BufferedSink& sink,
                Progress& progress) {
  std::vector<Pending> pending(tracks.size());
  size_t next_chunk = 0;
  FlvDemuxer demuxer(window);
  while (const auto sample = demuxer.Next()) {
    const int track = track_of_slot[static_cast<size_t>(sample->track)];
    if (track < 0) throw Changed();
    Pending& frames = pending[static_cast<size_t>(track)];
    const auto& samples = tracks[static_cast<size_t>(track)].samples;
    if (frames.received >= samples.size() || samples[frames.received].size != sample->size)
      throw Changed();
    ++frames.received;
    const size_t end = frames.bytes.size();
    frames.bytes.resize(end + sample->size);
    window.Copy(sample->data_offset, sample->size, frames.bytes.data() + end);

    while (next_chunk < chunks.size()) {
      const Mp4Chunk& chunk = chunks[next_chunk];
      Pending& ready = pending[chunk.track];
      if (ready.received - ready.written < chunk.samples) break;
      if (ready.bytes.size() - ready.start < chunk.bytes) throw Changed();
      sink.Write({ready.bytes.data() + ready.start, static_cast<size_t>(chunk.bytes)});
      ready.start += static_cast<size_t>(chunk.bytes);
      ready.written += chunk.samples;
      if (ready.start == ready.bytes.size()) {
        ready.bytes.clear();
        ready.start = 0;
      }
      ++next_chunk;
    }
    progress.Report(kFirstPassShare, 100 - kFirstPassShare, demuxer.reader().position());
  }
  if (next_chunk != chunks.size()) throw Changed();
}

}  // namespace

SourceKind SniffSource(std::span<const uint8_t> head) {
  if (head.size() >= 3 && head[0] == 'F' && head[1] == 'L' && head[2] == 'V')
    return SourceKind::kFlv;
  if (head.size() >= 8 && IsBoxType(head.subspan(4, 4))) return SourceKind::kIsoMedia;
  return SourceKind::kUnknown;
}

RemuxSummary RemuxFlvToMp4(Stream& source, Stream& sink, const RemuxProgress& progress) {
  SourceWindow window(source);
  Progress report(progress, window.size());
  report.Report(0, 0, 0);
  Index index = ReadIndex(window, report);
  DescribeTracks(index);

  // The MP4 holds the tracks that have frames, video first; chunks name them by position.
  std::vector<Mp4Track> tracks;
  std::array<int, kTrackCount> track_of_slot{};
  for (size_t slot = 0; slot < kTrackCount; ++slot) {
    track_of_slot[slot] = index.slots[slot].samples.empty() ? -1 : static_cast<int>(tracks.size());
    if (track_of_slot[slot] >= 0) tracks.push_back(std::move(index.slots[slot]));
  }
  for (Mp4Chunk& chunk : index.chunks)
    chunk.track = static_cast<uint32_t>(track_of_slot[chunk.track]);

  const Mp4Layout layout(tracks, index.chunks, index.media_bytes);
  BufferedSink out(sink);
  layout.WriteHead(out);
  CopyFrames(window, tracks, index.chunks, track_of_slot, out, report);
  out.Flush();
  if (out.written() != layout.file_size())
    throw std::logic_error("the MP4 came out another size than planned");

  RemuxSummary summary;
  for (const Mp4Track& track : tracks) {
    if (track.kind == Mp4TrackKind::kVideo) {
      summary.video_codec = "H.264";
      summary.width = track.width;
      summary.height = track.height;
      summary.video_frames = track.samples.size();
    } else {
      summary.audio_codec = track.object_type == kAacObjectType ? "AAC" : "MP3";
      summary.audio_frames = track.samples.size();
    }
  }
  summary.duration_ms = static_cast<int64_t>(layout.duration());
  summary.cut = index.cut;
  summary.damaged = index.damaged;
  report.Report(100, 0, 0);
  return summary;
}

}  // namespace plumo::media
