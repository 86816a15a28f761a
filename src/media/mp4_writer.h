#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "media/buffered_sink.h"

namespace plumo::media {

// One frame as the MP4 index keeps it: twelve bytes, so the index of a long film stays small.
struct Mp4Sample {
  uint32_t size : 31;
  uint32_t key : 1;
  uint32_t decode_time;  // milliseconds
  int32_t composition_offset;
};

enum class Mp4TrackKind : uint8_t { kVideo, kAudio };

// A track and its frames. Times are in milliseconds, as FLV keeps them, so the MP4 carries the
// source's timing unchanged; decode times never go back.
struct Mp4Track {
  Mp4TrackKind kind = Mp4TrackKind::kVideo;
  std::vector<uint8_t> avc_config;  // video: the avcC record
  int width = 0;
  int height = 0;
  uint8_t object_type = 0;  // audio: 0x40 AAC, 0x6B MPEG audio
  std::vector<uint8_t> audio_config;
  int sample_rate = 0;
  int channels = 0;
  uint32_t last_duration = 0;  // how long the last frame lasts; nothing follows it to say
  std::deque<Mp4Sample> samples;
  std::deque<int64_t> positions;  // where each frame lies, as the layout's media start counts
};

class Mp4Boxes;

// An MP4 file planned from its index: ftyp, then moov, then the media data. Every box's size and
// every frame's offset is known before the first byte is written.
class Mp4Layout {
 public:
  // `tracks` with at least one frame each. The media data is the `media_bytes` bytes from
  // `media_start` on, as the frames' positions count; each frame is a chunk of its own, so the
  // bytes between frames are carried along and read by no one.
  Mp4Layout(const std::vector<Mp4Track>& tracks, int64_t media_start, uint64_t media_bytes);

  // Writes ftyp, moov and the media data's box header; the media data follows.
  void WriteHead(BufferedSink& sink) const;

  uint64_t head_size() const { return head_size_; }
  uint64_t file_size() const { return head_size_ + media_bytes_; }
  // When the last frame of the longest track ends, from the start of the first.
  uint64_t duration() const;
  bool uses_64bit_offsets() const { return wide_offsets_; }

 private:
  void Emit(Mp4Boxes& out) const;
  void EmitTrack(Mp4Boxes& out, uint32_t index) const;
  void EmitSampleTable(Mp4Boxes& out, uint32_t index) const;
  uint64_t TrackDuration(uint32_t index) const;
  uint64_t MediaDuration(uint32_t index) const;
  uint64_t ShownDuration(uint32_t index) const;

  const std::vector<Mp4Track>& tracks_;
  int64_t media_start_ = 0;
  uint64_t media_bytes_ = 0;
  uint32_t start_time_ = 0;
  bool wide_offsets_ = false;
  bool wide_media_box_ = false;
  uint64_t head_size_ = 0;
  // What the sample tables of a track hold, counted once so that measuring them walks no
  // frames.
  struct TableCounts {
    uint64_t shown = 0;  // when the last frame stops being shown, from the first decode time
    uint32_t duration_runs = 0;
    uint32_t offset_runs = 0;
    bool reordered = false;  // some frame is shown at another time than it is decoded
    bool negative = false;
    uint32_t keys = 0;
    int64_t last_position = 0;
  };
  TableCounts Count(uint32_t index) const;

  std::vector<uint32_t> box_sizes_;
  std::vector<TableCounts> counts_;
};

}  // namespace plumo::media
