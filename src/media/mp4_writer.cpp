#include "media/mp4_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

#include "base/errors.h"

namespace plumo::media {

namespace {

constexpr uint32_t kTimescale = 1000;  // milliseconds, as FLV counts
// A chunk is closed once it spans this long or holds this much.
constexpr uint32_t kChunkSpan = 500;
constexpr uint64_t kChunkBytes = uint64_t{1} << 20;
constexpr uint64_t kMost32 = std::numeric_limits<uint32_t>::max();

}  // namespace

void Mp4Chunker::Add(uint32_t track, uint32_t size, uint32_t decode_time) {
  Open& open = open_[track];
  if (open.samples > 0 &&
      (decode_time - open.first_time >= kChunkSpan || open.bytes + size > kChunkBytes)) {
    Close(track);
  }
  if (open.samples == 0) open.first_time = decode_time;
  ++open.samples;
  open.bytes += size;
}

void Mp4Chunker::Finish() {
  for (uint32_t track = 0; track < open_.size(); ++track) {
    if (open_[track].samples > 0) Close(track);
  }
}

void Mp4Chunker::Close(uint32_t track) {
  Open& open = open_[track];
  chunks_.push_back({track, open.samples, media_bytes_, open.bytes});
  media_bytes_ += open.bytes;
  open = {};
}

BufferedSink::BufferedSink(Stream& stream, size_t capacity) : stream_(stream), buffer_(capacity) {}

void BufferedSink::Write(std::span<const uint8_t> bytes) {
  written_ += bytes.size();
  if (bytes.size() > buffer_.size() - filled_) {
    Flush();
    if (bytes.size() >= buffer_.size()) {
      stream_.WriteBuffer(bytes.data(), bytes.size());
      return;
    }
  }
  std::memcpy(buffer_.data() + filled_, bytes.data(), bytes.size());
  filled_ += bytes.size();
}

void BufferedSink::Flush() {
  stream_.WriteBuffer(buffer_.data(), filled_);
  filled_ = 0;
}

// Box writing in two modes over the same code: measuring records each box's size in the order
// the boxes open; writing puts those sizes in front of the boxes and checks them on closing.
class Mp4Boxes {
 public:
  explicit Mp4Boxes(std::vector<uint32_t>& sizes) : sizes_(sizes) { sizes_.clear(); }
  Mp4Boxes(std::vector<uint32_t>& sizes, BufferedSink& sink) : sizes_(sizes), sink_(&sink) {}

  bool measuring() const { return sink_ == nullptr; }
  uint64_t count() const { return count_; }

  void Open(const char* type) {
    const size_t index = measuring() ? sizes_.size() : next_++;
    if (measuring()) sizes_.push_back(0);
    open_.push_back({index, count_});
    U32(measuring() ? 0 : sizes_.at(index));
    Type(type);
  }
  void Close() {
    const auto [index, start] = open_.back();
    open_.pop_back();
    const uint64_t size = count_ - start;
    if (size > kMost32) throw std::logic_error("an MP4 box outgrew its size field");
    if (measuring()) {
      sizes_[index] = static_cast<uint32_t>(size);
    } else if (sizes_[index] != size) {
      throw std::logic_error("an MP4 box came out another size than planned");
    }
  }

  void U8(uint8_t value) { Put(&value, 1); }
  void U16(uint32_t value) { Number(value, 2); }
  void U24(uint32_t value) { Number(value, 3); }
  void U32(uint64_t value) { Number(value, 4); }
  void U64(uint64_t value) { Number(value, 8); }
  void Type(const char* type) { Put(reinterpret_cast<const uint8_t*>(type), 4); }
  void Bytes(std::span<const uint8_t> bytes) { Put(bytes.data(), bytes.size()); }
  void Zeros(size_t count) {
    for (size_t i = 0; i < count; ++i)
      U8(0);
  }
  // A version byte and flags; the version says whether times below are 64-bit.
  void FullBox(const char* type, uint8_t version, uint32_t flags) {
    Open(type);
    U8(version);
    U24(flags);
  }
  void Time(uint64_t value, bool wide) { wide ? U64(value) : U32(value); }

 private:
  void Number(uint64_t value, int bytes) {
    uint8_t out[8];
    for (int i = 0; i < bytes; ++i)
      out[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
    Put(out, static_cast<size_t>(bytes));
  }
  void Put(const uint8_t* bytes, size_t count) {
    count_ += count;
    if (sink_) sink_->Write({bytes, count});
  }

  std::vector<uint32_t>& sizes_;
  BufferedSink* sink_ = nullptr;
  size_t next_ = 0;
  uint64_t count_ = 0;
  std::vector<std::pair<size_t, uint64_t>> open_;
};

namespace {

using Boxes = Mp4Boxes;

void Matrix(Boxes& out) {
  const uint32_t identity[9] = {0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000};
  for (const uint32_t value : identity)
    out.U32(value);
}

// Runs of equal values over a track's frames, as stts and ctts store them: `value(i)` for frame
// i, `emit(count, value)` for each run. Returns the number of runs.
template <typename Value, typename Emit>
uint32_t Runs(size_t frames, Value value, Emit emit) {
  uint32_t runs = 0;
  size_t i = 0;
  while (i < frames) {
    const auto current = value(i);
    size_t j = i + 1;
    while (j < frames && value(j) == current)
      ++j;
    emit(static_cast<uint32_t>(j - i), current);
    ++runs;
    i = j;
  }
  return runs;
}

size_t LengthBytes(size_t size) {
  return size < 0x80 ? 1 : size < 0x4000 ? 2 : size < 0x200000 ? 3 : 4;
}
size_t DescriptorSize(size_t payload) {
  return 1 + LengthBytes(payload) + payload;
}
void Descriptor(Boxes& out, uint8_t tag, size_t payload) {
  out.U8(tag);
  for (size_t i = LengthBytes(payload); i > 0; --i)
    out.U8(static_cast<uint8_t>((payload >> (7 * (i - 1)) & 0x7F) | (i > 1 ? 0x80 : 0)));
}

struct AudioRates {
  uint32_t largest_frame = 0;
  uint32_t average_bits = 0;
  uint32_t peak_bits = 0;  // over any one second
};

AudioRates Rates(const Mp4Track& track, uint64_t duration) {
  AudioRates rates;
  uint64_t total = 0;
  std::map<uint32_t, uint64_t> per_second;
  for (const Mp4Sample& sample : track.samples) {
    rates.largest_frame = std::max<uint32_t>(rates.largest_frame, sample.size);
    total += sample.size;
    per_second[sample.decode_time / 1000] += sample.size;
  }
  uint64_t peak = 0;
  for (const auto& [second, bytes] : per_second)
    peak = std::max(peak, bytes);
  const auto clamp = [](uint64_t value) { return static_cast<uint32_t>(std::min(value, kMost32)); };
  rates.average_bits = duration > 0 ? clamp(total * 8 * kTimescale / duration) : 0;
  rates.peak_bits = clamp(peak * 8);
  rates.largest_frame = std::min<uint32_t>(rates.largest_frame, 0xFFFFFF);
  return rates;
}

void AudioSampleEntry(Boxes& out, const Mp4Track& track, uint32_t track_id, uint64_t duration) {
  out.Open("mp4a");
  out.Zeros(6);
  out.U16(1);  // data reference
  out.Zeros(8);
  out.U16(static_cast<uint32_t>(std::clamp(track.channels, 1, 0xFFFF)));
  out.U16(16);
  out.Zeros(4);
  const auto rate = static_cast<uint32_t>(track.sample_rate);
  out.U32(rate < 0x10000 ? rate << 16 : 0);

  out.FullBox("esds", 0, 0);
  const size_t config = track.audio_config.size();
  const size_t decoder = 13 + (config > 0 ? DescriptorSize(config) : 0);
  Descriptor(out, 0x03, 3 + DescriptorSize(decoder) + DescriptorSize(1));
  out.U16(track_id);
  out.U8(0);
  Descriptor(out, 0x04, decoder);
  out.U8(track.object_type);
  out.U8(0x15);  // an audio stream
  const AudioRates rates = out.measuring() ? AudioRates{} : Rates(track, duration);
  out.U24(rates.largest_frame);
  out.U32(rates.peak_bits);
  out.U32(rates.average_bits);
  if (config > 0) {
    Descriptor(out, 0x05, config);
    out.Bytes(track.audio_config);
  }
  Descriptor(out, 0x06, 1);
  out.U8(2);
  out.Close();
  out.Close();
}

void VideoSampleEntry(Boxes& out, const Mp4Track& track) {
  out.Open("avc1");
  out.Zeros(6);
  out.U16(1);  // data reference
  out.Zeros(16);
  out.U16(static_cast<uint32_t>(track.width));
  out.U16(static_cast<uint32_t>(track.height));
  out.U32(0x00480000);  // 72 dpi
  out.U32(0x00480000);
  out.U32(0);
  out.U16(1);  // frames per sample
  out.Zeros(32);
  out.U16(0x18);
  out.U16(0xFFFF);
  out.Open("avcC");
  out.Bytes(track.avc_config);
  out.Close();
  out.Close();
}

}  // namespace

Mp4Layout::Mp4Layout(const std::vector<Mp4Track>& tracks, const std::vector<Mp4Chunk>& chunks,
                     uint64_t media_bytes)
    : tracks_(tracks), chunks_(chunks), media_bytes_(media_bytes) {
  start_time_ = std::numeric_limits<uint32_t>::max();
  for (const Mp4Track& track : tracks_) {
    if (track.samples.empty()) throw std::logic_error("an MP4 track without frames");
    start_time_ = std::min(start_time_, track.samples.front().decode_time);
  }
  wide_media_box_ = media_bytes_ + 8 > kMost32;
  for (const bool wide : {false, true}) {
    wide_offsets_ = wide;
    Mp4Boxes measure(box_sizes_);
    Emit(measure);
    head_size_ = measure.count();
    const uint64_t last_chunk = chunks_.empty() ? 0 : chunks_.back().offset;
    if (head_size_ + last_chunk <= kMost32) break;
  }
}

void Mp4Layout::WriteHead(BufferedSink& sink) const {
  std::vector<uint32_t> sizes = box_sizes_;
  Mp4Boxes out(sizes, sink);
  Emit(out);
  if (out.count() != head_size_) throw std::logic_error("the MP4 head came out another size");
}

uint64_t Mp4Layout::MediaDuration(uint32_t index) const {
  const auto& samples = tracks_[index].samples;
  return uint64_t{samples.back().decode_time} - samples.front().decode_time +
         tracks_[index].last_duration;
}

uint64_t Mp4Layout::TrackDuration(uint32_t index) const {
  return uint64_t{tracks_[index].samples.front().decode_time} - start_time_ + MediaDuration(index);
}

uint64_t Mp4Layout::duration() const {
  uint64_t longest = 0;
  for (uint32_t i = 0; i < tracks_.size(); ++i)
    longest = std::max(longest, TrackDuration(i));
  return longest;
}

void Mp4Layout::Emit(Mp4Boxes& out) const {
  out.Open("ftyp");
  out.Type("isom");
  out.U32(0x200);
  for (const char* brand : {"isom", "iso2", "avc1", "mp41"})
    out.Type(brand);
  out.Close();

  out.Open("moov");
  const uint64_t duration = this->duration();
  const bool wide = duration > kMost32;
  out.FullBox("mvhd", wide, 0);
  out.Time(0, wide);  // creation and modification: unknown
  out.Time(0, wide);
  out.U32(kTimescale);
  out.Time(duration, wide);
  out.U32(0x00010000);  // normal rate
  out.U16(0x0100);      // full volume
  out.Zeros(10);
  Matrix(out);
  out.Zeros(24);
  out.U32(tracks_.size() + 1);
  out.Close();
  for (uint32_t i = 0; i < tracks_.size(); ++i)
    EmitTrack(out, i);
  out.Close();

  // The media data's header: its size counts the chunks that follow it.
  if (wide_media_box_) {
    out.U32(1);
    out.Type("mdat");
    out.U64(16 + media_bytes_);
  } else {
    out.U32(8 + media_bytes_);
    out.Type("mdat");
  }
}

void Mp4Layout::EmitTrack(Mp4Boxes& out, uint32_t index) const {
  const Mp4Track& track = tracks_[index];
  const bool video = track.kind == Mp4TrackKind::kVideo;
  const uint32_t id = index + 1;
  const uint64_t duration = TrackDuration(index);
  const uint64_t media_duration = MediaDuration(index);
  const uint64_t delay = track.samples.front().decode_time - start_time_;

  out.Open("trak");
  const bool wide = duration > kMost32;
  out.FullBox("tkhd", wide, 3);  // enabled, in the movie
  out.Time(0, wide);
  out.Time(0, wide);
  out.U32(id);
  out.U32(0);
  out.Time(duration, wide);
  out.Zeros(8);
  out.U16(0);  // layer
  out.U16(0);  // alternate group
  out.U16(video ? 0 : 0x0100);
  out.U16(0);
  Matrix(out);
  out.U32(video ? static_cast<uint32_t>(track.width) << 16 : 0);
  out.U32(video ? static_cast<uint32_t>(track.height) << 16 : 0);
  out.Close();

  if (delay > 0) {
    // A track that starts after the other keeps its place in time behind an empty edit.
    out.Open("edts");
    const bool wide_edit = duration > kMost32;
    out.FullBox("elst", wide_edit, 0);
    out.U32(2);
    out.Time(delay, wide_edit);
    out.Time(wide_edit ? ~uint64_t{0} : kMost32, wide_edit);  // -1: nothing plays
    out.U32(0x00010000);
    out.Time(media_duration, wide_edit);
    out.Time(0, wide_edit);
    out.U32(0x00010000);
    out.Close();
    out.Close();
  }

  out.Open("mdia");
  const bool wide_media = media_duration > kMost32;
  out.FullBox("mdhd", wide_media, 0);
  out.Time(0, wide_media);
  out.Time(0, wide_media);
  out.U32(kTimescale);
  out.Time(media_duration, wide_media);
  out.U16(0x55C4);  // "und"
  out.U16(0);
  out.Close();

  out.FullBox("hdlr", 0, 0);
  out.U32(0);
  out.Type(video ? "vide" : "soun");
  out.Zeros(12);
  static constexpr char kVideoName[] = "VideoHandler";
  static constexpr char kSoundName[] = "SoundHandler";
  out.Bytes({reinterpret_cast<const uint8_t*>(video ? kVideoName : kSoundName), 13});
  out.Close();

  out.Open("minf");
  if (video) {
    out.FullBox("vmhd", 0, 1);
    out.Zeros(8);
  } else {
    out.FullBox("smhd", 0, 0);
    out.Zeros(4);
  }
  out.Close();
  out.Open("dinf");
  out.FullBox("dref", 0, 0);
  out.U32(1);
  out.FullBox("url ", 0, 1);  // the media data is in this file
  out.Close();
  out.Close();
  out.Close();
  EmitSampleTable(out, index);
  out.Close();  // minf
  out.Close();  // mdia
  out.Close();  // trak
}

void Mp4Layout::EmitSampleTable(Mp4Boxes& out, uint32_t index) const {
  const Mp4Track& track = tracks_[index];
  const auto& samples = track.samples;
  const size_t frames = samples.size();
  out.Open("stbl");

  out.FullBox("stsd", 0, 0);
  out.U32(1);
  if (track.kind == Mp4TrackKind::kVideo) {
    VideoSampleEntry(out, track);
  } else {
    AudioSampleEntry(out, track, index + 1, MediaDuration(index));
  }
  out.Close();

  const auto duration = [&](size_t i) {
    return i + 1 < frames ? samples[i + 1].decode_time - samples[i].decode_time
                          : track.last_duration;
  };
  const auto pair = [&](uint32_t count, uint32_t value) {
    out.U32(count);
    out.U32(value);
  };
  const auto ignore = [](uint32_t, uint32_t) {};
  out.FullBox("stts", 0, 0);
  out.U32(Runs(frames, duration, ignore));
  Runs(frames, duration, pair);
  out.Close();

  const auto offset = [&](size_t i) { return samples[i].composition_offset; };
  const bool reordered = std::any_of(samples.begin(), samples.end(),
                                     [](const Mp4Sample& s) { return s.composition_offset != 0; });
  if (reordered) {
    const bool negative = std::any_of(samples.begin(), samples.end(),
                                      [](const Mp4Sample& s) { return s.composition_offset < 0; });
    out.FullBox("ctts", negative ? 1 : 0, 0);
    out.U32(Runs(frames, offset, [](uint32_t, int32_t) {}));
    Runs(frames, offset, [&](uint32_t count, int32_t value) {
      out.U32(count);
      out.U32(static_cast<uint32_t>(value));
    });
    out.Close();
  }

  const auto keys = static_cast<size_t>(
      std::count_if(samples.begin(), samples.end(), [](const Mp4Sample& s) { return s.key; }));
  if (track.kind == Mp4TrackKind::kVideo && keys < frames) {
    out.FullBox("stss", 0, 0);
    out.U32(keys);
    for (size_t i = 0; i < frames; ++i) {
      if (samples[i].key) out.U32(i + 1);
    }
    out.Close();
  }

  uint32_t chunk_count = 0;
  const auto chunk_runs = [&](auto emit) {
    uint32_t number = 0;
    uint32_t last = 0;
    uint32_t runs = 0;
    for (const Mp4Chunk& chunk : chunks_) {
      if (chunk.track != index) continue;
      ++number;
      if (number == 1 || chunk.samples != last) {
        emit(number, chunk.samples);
        ++runs;
      }
      last = chunk.samples;
    }
    chunk_count = number;
    return runs;
  };
  out.FullBox("stsc", 0, 0);
  out.U32(chunk_runs([](uint32_t, uint32_t) {}));
  chunk_runs([&](uint32_t first, uint32_t count) {
    out.U32(first);
    out.U32(count);
    out.U32(1);
  });
  out.Close();

  out.FullBox("stsz", 0, 0);
  out.U32(0);
  out.U32(frames);
  for (const Mp4Sample& sample : samples)
    out.U32(sample.size);
  out.Close();

  out.FullBox(wide_offsets_ ? "co64" : "stco", 0, 0);
  out.U32(chunk_count);
  for (const Mp4Chunk& chunk : chunks_) {
    if (chunk.track != index) continue;
    const uint64_t at = head_size_ + chunk.offset;
    wide_offsets_ ? out.U64(at) : out.U32(at);
  }
  out.Close();

  out.Close();  // stbl
}

}  // namespace plumo::media
