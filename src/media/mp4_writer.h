#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "base/stream.h"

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
};

// A run of one track's frames stored together in the media data.
struct Mp4Chunk {
  uint32_t track = 0;  // index into the tracks
  uint32_t samples = 0;
  uint64_t offset = 0;  // from the start of the media data
  uint64_t bytes = 0;
};

// Puts the frames into chunks of about half a second of one track each, in the order the
// chunks fill, so the two tracks lie interleaved and a player reads the file front to back.
class Mp4Chunker {
 public:
  explicit Mp4Chunker(size_t tracks) : open_(tracks) {}

  void Add(uint32_t track, uint32_t size, uint32_t decode_time);
  // Closes the chunks still open; the list is then complete.
  void Finish();

  const std::vector<Mp4Chunk>& chunks() const { return chunks_; }
  uint64_t media_bytes() const { return media_bytes_; }

 private:
  struct Open {
    uint32_t samples = 0;
    uint64_t bytes = 0;
    uint32_t first_time = 0;
  };
  void Close(uint32_t track);

  std::vector<Open> open_;
  std::vector<Mp4Chunk> chunks_;
  uint64_t media_bytes_ = 0;
};

// Bytes on their way to a stream, gathered into large writes; counts what passed.
class BufferedSink {
 public:
  explicit BufferedSink(Stream& stream, size_t capacity = size_t{1} << 20);
  ~BufferedSink() = default;

  void Write(std::span<const uint8_t> bytes);
  void Flush();
  uint64_t written() const { return written_; }

 private:
  Stream& stream_;
  std::vector<uint8_t> buffer_;
  size_t filled_ = 0;
  uint64_t written_ = 0;
};

class Mp4Boxes;

// An MP4 file planned from its index: ftyp, then moov, then the media data in the chunks'
// order. Every box's size and every chunk's offset is known before the first byte is written.
class Mp4Layout {
 public:
  // `tracks` with at least one frame each; `chunks` as the chunker laid them out.
  Mp4Layout(const std::vector<Mp4Track>& tracks, const std::vector<Mp4Chunk>& chunks,
            uint64_t media_bytes);

  // Writes ftyp, moov and the media data's box header; the chunks' bytes follow in order.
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

  const std::vector<Mp4Track>& tracks_;
  const std::vector<Mp4Chunk>& chunks_;
  uint64_t media_bytes_ = 0;
  uint32_t start_time_ = 0;
  bool wide_offsets_ = false;
  bool wide_media_box_ = false;
  uint64_t head_size_ = 0;
  std::vector<uint32_t> box_sizes_;
};

}  // namespace plumo::media
