/*
 * Lays out the head of an MP4 file (ftyp, moov with one trak per track, and the mdat header) for
 * frames whose bytes stay in the order they lie in a source. Each chunk offset is head_size_ plus
 * a frame's distance from media_start_. Mp4Layout's constructor first counts each track's table
 * runs. It then runs Emit through a measuring Mp4Boxes to record every box size and the head's
 * length, trying 32-bit chunk offsets first and 64-bit ones when the last frame would not fit.
 * WriteHead later runs the same Emit into a sink with those sizes, so both passes must open the
 * same boxes in the same order.
 */
#include "media/mp4_writer.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace plumo::media {

namespace {

// Durations and timestamps from the source are copied without scaling.
constexpr uint32_t kTimescale = 1000;  // milliseconds, as FLV counts
constexpr uint64_t kMost32 = std::numeric_limits<uint32_t>::max();

}  // namespace

// Box writing in two modes over the same code: measuring records each box's size in the order
// the boxes open; writing puts those sizes in front of the boxes and checks them on closing.
class Mp4Boxes {
 public:
  // The measuring mode empties the vector; each Open then appends one size.
  explicit Mp4Boxes(std::vector<uint32_t>& sizes) : sizes_(sizes) { sizes_.clear(); }
  // The writing mode takes sizes in the order boxes open, so the vector must come from a measuring
  // pass over the same Emit.
  Mp4Boxes(std::vector<uint32_t>& sizes, BufferedSink& sink) : sizes_(sizes), sink_(&sink) {}

  bool measuring() const { return sink_ == nullptr; }
  uint64_t count() const { return count_; }

  // Measuring writes a zero placeholder that is only counted. Writing takes the size recorded for
  // this box's place in the opening order. The start count taken here includes the 8-byte header.
  void Open(const char* type) {
    const size_t index = measuring() ? sizes_.size() : next_++;
    if (measuring()) sizes_.push_back(0);
    open_.push_back({index, count_});
    U32(measuring() ? 0 : sizes_.at(index));
    Type(type);
  }
  void Close() {
    // Closes the most recently opened box. A box opened at count 100 and closed at 124 is 24
    // bytes.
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
  // Number keeps only the low bytes, so a value wider than four bytes loses its high ones.
  void U32(uint64_t value) { Number(value, 4); }
  void U64(uint64_t value) { Number(value, 8); }
  // Exactly four characters are written, so every type string needs at least four.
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
  // Bytes a measuring pass counts without producing them.
  void Skip(uint64_t count) {
    // A written head must hold real bytes; writing passes produce the skipped tables through Runs
    // and the loops instead.
    if (!measuring()) throw std::logic_error("skipped bytes in a written MP4 box");
    count_ += count;
  }

 private:
  // Most significant byte first: Number(0x0102, 2) puts 01 then 02.
  void Number(uint64_t value, int bytes) {
    uint8_t out[8];
    for (int i = 0; i < bytes; ++i)
      out[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
    Put(out, static_cast<size_t>(bytes));
  }
  // The count grows in both modes so the two passes can be compared; only writing forwards the
  // bytes.
  void Put(const uint8_t* bytes, size_t count) {
    count_ += count;
    if (sink_) sink_->Write({bytes, count});
  }

  std::vector<uint32_t>& sizes_;
  BufferedSink* sink_ = nullptr;
  size_t next_ = 0;
  uint64_t count_ = 0;
  // Stack of open boxes: the index of each box's size and the count where it opened.
  std::vector<std::pair<size_t, uint64_t>> open_;
};

namespace {

using Boxes = Mp4Boxes;

void Matrix(Boxes& out) {
  // The identity in 16.16 fixed point, with 0x40000000 as 1.0 in the last 2.30 entry.
  const uint32_t identity[9] = {0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000};
  for (const uint32_t value : identity)
    out.U32(value);
}

// Runs of equal values over a track's frames, as stts and ctts store them: `value(frame, next)`
// for each frame (next is the end for the last), `emit(count, value)` for each run. Returns the
// number of runs.
template <typename Value, typename Emit>
uint32_t Runs(const std::deque<Mp4Sample>& samples, Value value, Emit emit) {
  // Only a change of value ends a run. Durations 40, 40, 40, 20 emit (3, 40) and (1, 20), and
  // return 2.
  uint32_t runs = 0;
  uint32_t count = 0;
  decltype(value(samples.begin(), samples.end())) current{};
  for (auto it = samples.begin(); it != samples.end();) {
    const auto next = std::next(it);
    const auto here = value(it, next);
    if (count > 0 && here != current) {
      emit(count, current);
      ++runs;
      count = 0;
    }
    current = here;
    ++count;
    it = next;
  }
  if (count > 0) {
    emit(count, current);
    ++runs;
  }
  return runs;
}

using Frame = std::deque<Mp4Sample>::const_iterator;

// How long `frame` lasts: until `next` is decoded, or what the track says for its last frame.
// The sample table's size is counted and its runs are written through this one rule.
uint32_t FrameDuration(const Mp4Track& track, Frame frame, Frame next) {
  // Frames decoded at 0 and 40 give the first a duration of 40; the last frame takes the track's
  // last_duration.
  return next != track.samples.end() ? next->decode_time - frame->decode_time : track.last_duration;
}

size_t LengthBytes(size_t size) {
  // Seven bits per length byte: under 128 takes one byte, under 16384 two, so 200 takes two.
  return size < 0x80 ? 1 : size < 0x4000 ? 2 : size < 0x200000 ? 3 : 4;
}
size_t DescriptorSize(size_t payload) {
  // One tag byte, the length bytes, then the payload.
  return 1 + LengthBytes(payload) + payload;
}
void Descriptor(Boxes& out, uint8_t tag, size_t payload) {
  out.U8(tag);
  // High groups come first, with the top bit set on every byte but the last, so 200 is written
  // 0x81 0x48.
  for (size_t i = LengthBytes(payload); i > 0; --i)
    out.U8(static_cast<uint8_t>((payload >> (7 * (i - 1)) & 0x7F) | (i > 1 ? 0x80 : 0)));
}

struct AudioRates {
  uint32_t largest_frame = 0;
  uint32_t average_bits = 0;
  uint32_t peak_bits = 0;  // over any one second
};

// Average bits per second is total bytes * 8 * 1000 / duration in milliseconds, so 16000 bytes
// over 4000 ms gives 32000. The peak is the most bytes whose decode times fall in one whole
// second. The largest frame is clamped to fit its 24-bit field.
AudioRates Rates(const Mp4Track& track, uint64_t duration) {
  AudioRates rates;
  uint64_t total = 0;
  uint64_t peak = 0;
  uint32_t second = 0;
  uint64_t this_second = 0;
  for (const Mp4Sample& sample : track.samples) {
    rates.largest_frame = std::max<uint32_t>(rates.largest_frame, sample.size);
    total += sample.size;
    // Decode times never go back, so the seconds come one after the other.
    if (sample.decode_time / 1000 != second) {
      second = sample.decode_time / 1000;
      this_second = 0;
    }
    this_second += sample.size;
    peak = std::max(peak, this_second);
  }
  // Bit rates are clamped to their 32-bit fields.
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
  // The channel count is clamped into its 16-bit field, and zero or negative counts become 1.
  out.U16(static_cast<uint32_t>(std::clamp(track.channels, 1, 0xFFFF)));
  out.U16(16);
  out.Zeros(4);
  const auto rate = static_cast<uint32_t>(track.sample_rate);
  // 16.16 fixed point; rates of 65536 Hz or more are written as 0.
  out.U32(rate < 0x10000 ? rate << 16 : 0);

  out.FullBox("esds", 0, 0);
  const size_t config = track.audio_config.size();
  // Thirteen fixed bytes (object type, stream type, 24-bit buffer size, two 32-bit rates), plus
  // the decoder-specific descriptor when there is a config.
  const size_t decoder = 13 + (config > 0 ? DescriptorSize(config) : 0);
  // An ES id of 2 bytes and a flags byte make the 3; the decoder config and the one-byte SLConfig
  // descriptor follow.
  Descriptor(out, 0x03, 3 + DescriptorSize(decoder) + DescriptorSize(1));
  out.U16(track_id);
  out.U8(0);
  Descriptor(out, 0x04, decoder);
  out.U8(track.object_type);
  out.U8(0x15);  // an audio stream
  // The measuring pass needs only the byte count, and these fields are fixed width, so the frames
  // are not walked there.
  const AudioRates rates = out.measuring() ? AudioRates{} : Rates(track, duration);
  out.U24(rates.largest_frame);
  out.U32(rates.peak_bits);
  out.U32(rates.average_bits);
  if (config > 0) {
    Descriptor(out, 0x05, config);
    out.Bytes(track.audio_config);
  }
  // The one-byte SLConfigDescriptor with predefined value 2.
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
  // The width and height are written into 16-bit fields as they are.
  out.U16(static_cast<uint32_t>(track.width));
  out.U16(static_cast<uint32_t>(track.height));
  out.U32(0x00480000);  // 72 dpi
  out.U32(0x00480000);
  out.U32(0);
  out.U16(1);  // frames per sample
  out.Zeros(32);
  // A depth of 24, then pre_defined -1.
  out.U16(0x18);
  out.U16(0xFFFF);
  out.Open("avcC");
  // avc_config goes into avcC unchanged.
  out.Bytes(track.avc_config);
  out.Close();
  out.Close();
}

}  // namespace

Mp4Layout::Mp4Layout(const std::vector<Mp4Track>& tracks, int64_t media_start, uint64_t media_bytes)
    : tracks_(tracks), media_start_(media_start), media_bytes_(media_bytes) {
  start_time_ = std::numeric_limits<uint32_t>::max();
  int64_t last_position = media_start_;
  for (uint32_t i = 0; i < tracks_.size(); ++i) {
    // Each track needs at least one frame, with one source position per frame.
    if (tracks_[i].samples.empty() || tracks_[i].samples.size() != tracks_[i].positions.size())
      throw std::logic_error("an MP4 track without frames, or without their places");
    // start_time_ is the earliest first decode time over all tracks; later tracks are delayed
    // relative to it.
    start_time_ = std::min(start_time_, tracks_[i].samples.front().decode_time);
    counts_.push_back(Count(i));
    last_position = std::max(last_position, counts_.back().last_position);
  }
  // The mdat size counts its 8-byte header, so anything past the 32-bit limit needs the 64-bit
  // form.
  wide_media_box_ = media_bytes_ + 8 > kMost32;
  // The 32-bit offset pass is tried first, and the 64-bit pass ends the loop either way.
  for (const bool wide : {false, true}) {
    wide_offsets_ = wide;
    Mp4Boxes measure(box_sizes_);
    Emit(measure);
    head_size_ = measure.count();
    // A 2000-byte head with the last frame 4,294,966,000 bytes past media_start_ exceeds 2^32 - 1,
    // so the 64-bit pass runs.
    if (head_size_ + static_cast<uint64_t>(last_position - media_start_) <= kMost32) break;
  }
}

void Mp4Layout::WriteHead(BufferedSink& sink) const {
  // A copy, so the const layout can hand the writer its own vector.
  std::vector<uint32_t> sizes = box_sizes_;
  Mp4Boxes out(sizes, sink);
  Emit(out);
  // Catches any difference between the measured and the written passes that the per-box checks did
  // not.
  if (out.count() != head_size_) throw std::logic_error("the MP4 head came out another size");
}

uint64_t Mp4Layout::MediaDuration(uint32_t index) const {
  // A first decode at 0, a last at 960 and a last_duration of 40 give 1000.
  const auto& samples = tracks_[index].samples;
  return uint64_t{samples.back().decode_time} - samples.front().decode_time +
         tracks_[index].last_duration;
}

Mp4Layout::TableCounts Mp4Layout::Count(uint32_t index) const {
  const Mp4Track& track = tracks_[index];
  const auto& samples = track.samples;
  const int64_t first = samples.front().decode_time;
  TableCounts counts;
  // This pass uses the same FrameDuration rule as Runs, so its run counts match what stts and ctts
  // later write. Shown starts at the media duration and only grows.
  int64_t shown = static_cast<int64_t>(MediaDuration(index));
  uint32_t last_duration = 0;
  int32_t last_offset = 0;
  for (auto frame = samples.begin(); frame != samples.end();) {
    const auto next = std::next(frame);
    const uint32_t duration = FrameDuration(track, frame, next);
    const int32_t offset = frame->composition_offset;
    if (frame == samples.begin() || duration != last_duration) ++counts.duration_runs;
    if (frame == samples.begin() || offset != last_offset) ++counts.offset_runs;
    last_duration = duration;
    last_offset = offset;
    counts.reordered |= offset != 0;
    counts.negative |= offset < 0;
    counts.keys += frame->key;
    // Frames shown later than they are decoded (B-frames) end after the decoding times do; the
    // track lasts until the last of them has been shown.
    shown = std::max<int64_t>(shown, frame->decode_time - first + offset + duration);
    frame = next;
  }
  counts.shown = static_cast<uint64_t>(shown);
  // Positions follow the source, where a track's frames come one after another.
  counts.last_position = track.positions.back();
  return counts;
}

uint64_t Mp4Layout::ShownDuration(uint32_t index) const {
  return counts_[index].shown;
}

uint64_t Mp4Layout::TrackDuration(uint32_t index) const {
  // Delay from the earliest track plus shown length: audio starting at 200 when video starts at 0,
  // shown for 1000, lasts 1200.
  return uint64_t{tracks_[index].samples.front().decode_time} - start_time_ + ShownDuration(index);
}

uint64_t Mp4Layout::duration() const {
  // The movie lasts as long as its longest track.
  uint64_t longest = 0;
  for (uint32_t i = 0; i < tracks_.size(); ++i)
    longest = std::max(longest, TrackDuration(i));
  return longest;
}

void Mp4Layout::Emit(Mp4Boxes& out) const {
  out.Open("ftyp");
  out.Type("isom");
  // Minor version 0x200.
  out.U32(0x200);
  for (const char* brand : {"isom", "iso2", "avc1", "mp41"})
    out.Type(brand);
  out.Close();

  out.Open("moov");
  const uint64_t duration = this->duration();
  // Version 1 with 64-bit times only when the duration does not fit in 32 bits.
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
  // Track ids run from 1 to the track count, so the next free id is one past it.
  out.U32(tracks_.size() + 1);
  out.Close();
  for (uint32_t i = 0; i < tracks_.size(); ++i)
    EmitTrack(out, i);
  out.Close();

  // The media data's header: its size counts the bytes that follow it.
  if (wide_media_box_) {
    // Size field 1 means a 64-bit size follows, and that size counts the 16 header bytes.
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
  // How far this track starts after the earliest track.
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
  // Audio gets volume 1.0 and video 0.
  out.U16(video ? 0 : 0x0100);
  out.U16(0);
  Matrix(out);
  // The width and height in 16.16 fixed point.
  out.U32(video ? static_cast<uint32_t>(track.width) << 16 : 0);
  out.U32(video ? static_cast<uint32_t>(track.height) << 16 : 0);
  out.Close();

  if (delay > 0) {
    // A track that starts after the other keeps its place in time behind an empty edit.
    out.Open("edts");
    // Two entries: an empty edit lasting `delay`, then the media from time 0 for its shown length.
    out.FullBox("elst", wide, 0);
    out.U32(2);
    out.Time(delay, wide);
    out.Time(wide ? ~uint64_t{0} : kMost32, wide);  // -1: nothing plays
    out.U32(0x00010000);
    out.Time(ShownDuration(index), wide);
    out.Time(0, wide);
    out.U32(0x00010000);
    out.Close();
    out.Close();
  }

  out.Open("mdia");
  // mdhd chooses its version on the media duration, separately from tkhd.
  const bool wide_media = media_duration > kMost32;
  out.FullBox("mdhd", wide_media, 0);
  out.Time(0, wide_media);
  out.Time(0, wide_media);
  out.U32(kTimescale);
  out.Time(media_duration, wide_media);
  // The language code packed as three 5-bit letters.
  out.U16(0x55C4);  // "und"
  out.U16(0);
  out.Close();

  out.FullBox("hdlr", 0, 0);
  out.U32(0);
  out.Type(video ? "vide" : "soun");
  out.Zeros(12);
  static constexpr char kVideoName[] = "VideoHandler";
  static constexpr char kSoundName[] = "SoundHandler";
  // Thirteen bytes, so the name's terminating NUL is written too.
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
  // Flag 1 marks the data as self-contained.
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

  const TableCounts& counts = counts_[index];
  // Measuring needs only the counts; writing walks the frames.
  const bool measuring = out.measuring();
  // The same rule Count used, so the runs written match duration_runs.
  const auto duration = [&](Frame frame, Frame next) { return FrameDuration(track, frame, next); };
  out.FullBox("stts", 0, 0);
  out.U32(counts.duration_runs);
  if (measuring) {
    // Eight bytes per run (count and delta); these must equal what Runs writes, or Close throws in
    // the writing pass.
    out.Skip(8 * uint64_t{counts.duration_runs});
  } else {
    Runs(samples, duration, [&](uint32_t count, uint32_t value) {
      out.U32(count);
      out.U32(value);
    });
  }
  out.Close();

  if (counts.reordered) {
    // Version 1 lets offsets be read as signed, needed only when one is negative.
    out.FullBox("ctts", counts.negative ? 1 : 0, 0);
    out.U32(counts.offset_runs);
    if (measuring) {
      out.Skip(8 * uint64_t{counts.offset_runs});
    } else {
      const auto offset = [](Frame frame, Frame) { return frame->composition_offset; };
      Runs(samples, offset, [&](uint32_t count, int32_t value) {
        out.U32(count);
        out.U32(static_cast<uint32_t>(value));
      });
    }
    out.Close();
  }

  // Written only when some frame is not a key frame; an absent stss marks every frame as a sync
  // sample.
  if (track.kind == Mp4TrackKind::kVideo && counts.keys < frames) {
    out.FullBox("stss", 0, 0);
    out.U32(counts.keys);
    if (measuring) {
      out.Skip(4 * uint64_t{counts.keys});
    } else {
      // Sample numbers start at 1.
      uint32_t number = 0;
      for (const Mp4Sample& sample : samples) {
        ++number;
        if (sample.key) out.U32(number);
      }
    }
    out.Close();
  }

  out.FullBox("stsc", 0, 0);
  // One chunk per frame, so stco and co64 hold one offset per frame.
  out.U32(1);
  out.U32(1);  // from the first chunk on,
  out.U32(1);  // one frame a chunk,
  out.U32(1);  // of the one sample description
  out.Close();

  out.FullBox("stsz", 0, 0);
  // A sample size of 0 means each frame's size follows.
  out.U32(0);
  out.U32(frames);
  if (measuring) {
    out.Skip(4 * uint64_t{frames});
  } else {
    for (const Mp4Sample& sample : samples)
      out.U32(sample.size);
  }
  out.Close();

  out.FullBox(wide_offsets_ ? "co64" : "stco", 0, 0);
  out.U32(frames);
  if (measuring) {
    out.Skip((wide_offsets_ ? 8 : 4) * uint64_t{frames});
  } else {
    for (const int64_t position : track.positions) {
      // A 1500-byte head and a frame at source byte 5000, with media_start_ at 200, give offset
      // 6300.
      const uint64_t at = head_size_ + static_cast<uint64_t>(position - media_start_);
      wide_offsets_ ? out.U64(at) : out.U32(at);
    }
  }
  out.Close();

  out.Close();  // stbl
}

}  // namespace plumo::media
