#include "media/remux.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "media/flv_demuxer.h"
#include "media/mp4_writer.h"
#include "media/source_window.h"

namespace plumo::media {

namespace {

constexpr uint8_t kAacObjectType = 0x40;
constexpr uint8_t kMpegAudioObjectType = 0x6B;
// The first pass only reads; the second reads and writes everything.
constexpr int kFirstPassShare = 30;
// Small enough to stay in the processor's cache from one read call to the next: with larger
// buffers the copies into them missed the cache and the remux ran slower.
constexpr size_t kWindow = size_t{128} << 10;
constexpr size_t kCopyBuffer = size_t{128} << 10;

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
    if (!callback_ || (position < next_ && from == from_ && share == share_)) return;
    const int64_t done = size_ > 0 ? std::clamp<int64_t>(position, 0, size_) * share / size_ : 0;
    const int percent = from + static_cast<int>(done);
    // Where the next percent begins, so most calls return on one comparison.
    from_ = from;
    share_ = share;
    next_ = share > 0 ? (done + 1) * size_ / share : size_;
    if (percent == last_) return;
    last_ = percent;
    if (!callback_(percent)) throw ERemuxStopped();
  }

 private:
  const RemuxProgress& callback_;
  int64_t size_ = 0;
  int last_ = -1;
  int from_ = -1;
  int share_ = -1;
  int64_t next_ = 0;
};

// What the first pass learns: every frame's size, times and place in the source.
struct Index {
  std::array<Mp4Track, kTrackCount> slots;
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
  while (const auto sample = demuxer.Next()) {
    Mp4Track& track = index.slots[static_cast<size_t>(sample->track)];
    // MP4 decode times never go back; a frame stamped earlier than the one before it shares
    // that one's time instead.
    uint32_t time = sample->timestamp;
    if (!track.samples.empty()) time = std::max(time, track.samples.back().decode_time);
    track.samples.push_back(
        {sample->size, sample->key ? 1u : 0u, time, sample->composition_offset});
    track.positions.push_back(sample->data_offset);
    progress.Report(0, kFirstPassShare, demuxer.reader().position());
  }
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

ERemuxRefused Changed() {
  return ERemuxRefused("the file changed while it was being remuxed");
}

// The second pass: the stretch of the source from the first frame to the end of the last,
// copied as it is. The frames' tag headers between them come along unread.
void CopyMedia(Stream& source, int64_t start, uint64_t bytes, Stream& sink, Progress& progress) {
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(bytes, kCopyBuffer)));
  if (source.Seek(start, SeekOrigin::Begin) != start) throw Changed();
  uint64_t done = 0;
  while (done < bytes) {
    const auto n = static_cast<size_t>(std::min<uint64_t>(bytes - done, buffer.size()));
    // The file is shorter than when it was first read.
    if (source.Read(buffer.data(), n) != n) throw Changed();
    sink.WriteBuffer(buffer.data(), n);
    done += n;
    progress.Report(kFirstPassShare, 100 - kFirstPassShare, start + static_cast<int64_t>(done));
  }
}

}  // namespace

SourceKind SniffSource(std::span<const uint8_t> head) {
  if (head.size() >= 3 && head[0] == 'F' && head[1] == 'L' && head[2] == 'V')
    return SourceKind::kFlv;
  if (head.size() >= 8 && IsBoxType(head.subspan(4, 4))) return SourceKind::kIsoMedia;
  return SourceKind::kUnknown;
}

RemuxSummary RemuxFlvToMp4(Stream& source, Stream& sink, const RemuxProgress& progress) {
  Index index;
  int64_t source_size = 0;
  {
    SourceWindow window(source, kWindow);
    source_size = window.size();
    Progress report(progress, source_size);
    report.Report(0, 0, 0);
    index = ReadIndex(window, report);
  }
  DescribeTracks(index);

  // The MP4 holds the tracks that have frames, video first.
  std::vector<Mp4Track> tracks;
  // Moving a track copies its frames when the vector grows: it must not grow.
  tracks.reserve(kTrackCount);
  int64_t media_start = source_size;
  int64_t media_end = 0;
  for (Mp4Track& track : index.slots) {
    if (track.samples.empty()) continue;
    media_start = std::min(media_start, track.positions.front());
    media_end = std::max(media_end, track.positions.back() + int64_t{track.samples.back().size});
    tracks.push_back(std::move(track));
  }
  const auto media_bytes = static_cast<uint64_t>(media_end - media_start);

  const Mp4Layout layout(tracks, media_start, media_bytes);
  {
    BufferedSink head(sink,
                      static_cast<size_t>(std::min<uint64_t>(layout.head_size(), kCopyBuffer)));
    layout.WriteHead(head);
    head.Flush();
  }
  Progress report(progress, source_size);
  CopyMedia(source, media_start, media_bytes, sink, report);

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
