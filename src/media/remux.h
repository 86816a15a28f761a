#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

#include "base/stream.h"

namespace plumo::media {

// What a video file is, told from its first bytes.
enum class SourceKind {
  kFlv,       // an FLV file: its streams are carried over into an MP4 for the browser's video
  kIsoMedia,  // an F4V or MP4 file: the browser's video plays it as it is
  kUnknown,   // neither: "not an FLV or F4V file"
};

// `head` holds the file's first bytes: 12 of them, or all of a shorter file.
SourceKind SniffSource(std::span<const uint8_t> head);

// A file whose streams the browser's video cannot play, or that is not a video at all. The
// text is the one line a user reads, for example "VP6 video needs a Flash runtime".
struct ERemuxRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
  ERemuxRefused(const std::string& text, int64_t at) : std::runtime_error(text), offset(at) {}
  // Where in the source the refused tag begins, or -1 when the refusal is about the whole file.
  int64_t offset = -1;
};

// The remux was asked to stop through its progress callback.
struct ERemuxStopped : std::runtime_error {
  ERemuxStopped() : std::runtime_error("remux stopped") {}
};

// What a remux found in its source and carried over.
struct RemuxSummary {
  std::string video_codec;  // "H.264", or empty when the file has no video
  std::string audio_codec;  // "AAC" or "MP3", or empty when the file has no audio
  int width = 0;
  int height = 0;
  int64_t duration_ms = 0;
  uint64_t video_frames = 0;
  uint64_t audio_frames = 0;
  // The source ends inside a frame (a download that stopped): the frames before it are carried.
  bool cut = false;
  // Damaged stretches of the source passed over to reach the next whole frame.
  int damaged = 0;
};

// Called now and then with the share of the source done so far, 0 to 100; answering false
// stops the remux with ERemuxStopped.
using RemuxProgress = std::function<bool(int percent)>;

// Carries the streams of the FLV in `source` over into an MP4 written to `sink`: the same
// compressed frames, the index first so the file plays before it is read to its end. The
// source is read from its start and may be read twice; the sink is written once, in file
// order. Memory grows with the number of frames, never with the size of the file. Throws
// ERemuxRefused for a source it cannot carry over, and the stream errors of its streams.
RemuxSummary RemuxFlvToMp4(Stream& source, Stream& sink, const RemuxProgress& progress = {});

}  // namespace plumo::media
