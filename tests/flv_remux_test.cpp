/*
 * Tests RemuxFlvToMp4 end to end. FlvRemux fixtures make two-second FLV files with ffmpeg, remux
 * them through FileStreams and compare ffprobe's packet lists of source and result. Other tests
 * build inputs tag by tag with FlvBuilder and run them over an in-memory SpanStream and
 * MemoryStream, with no external tools. These cover refusals, the progress callback, the key-frame
 * index and SniffSource. Refusal is the shared check for inputs that must not be carried over: it
 * expects ERemuxRefused and an empty sink, and returns the message and offset.
 */
#include "media/remux.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "base/file_bytes.h"
#include "base/file_stream.h"
#include "support/flv_builder.h"
#include "support/media_tools.h"
#include "support/mp4_boxes.h"
#include "support/temp_dir.h"

namespace plumo::media {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::FlvBuilder;

// The ffmpeg input and codec arguments each end in a space, so they can be joined into one
// command.
constexpr const char* kPicture = "-f lavfi -i testsrc=size=160x120:rate=25 ";
constexpr const char* kSound = "-f lavfi -i sine=frequency=440:sample_rate=44100 ";
// Two B-frames and a key frame every 12 frames, so decode and presentation times differ.
constexpr const char* kH264WithBFrames = "-c:v libx264 -bf 2 -g 12 ";

RemuxSummary RemuxFile(const fs::path& flv, const fs::path& mp4) {
  const auto source = FileStream::OpenRead(flv);
  const auto sink = FileStream::Create(mp4);
  return RemuxFlvToMp4(*source, *sink);
}

// The text a user would read for `flv`; fails the test when the file is carried over, or when
// anything was written before the refusal.
std::string Refusal(const Bytes& flv, int64_t* offset = nullptr) {
  // In memory, so the sink's size can still be checked after the throw.
  SpanStream source(flv);
  MemoryStream sink;
  try {
    RemuxFlvToMp4(source, sink);
  } catch (const ERemuxRefused& refused) {
    EXPECT_EQ(sink.Size(), 0u);
    if (offset) *offset = refused.offset;
    return refused.what();
  }
  ADD_FAILURE() << "the file was carried over";
  return {};
}

class FlvRemux : public testing::Test {
 protected:
  void SetUp() override {
    // Outside Windows a missing tool fails the suite; on Windows the test is only skipped.
    if (!test::MediaToolsRun()) {
#ifdef _WIN32
      GTEST_SKIP() << "ffmpeg and ffprobe run on the build machine only";
#else
      FAIL() << "ffmpeg and ffprobe are missing (scripts/setup installs them)";
#endif
    }
  }

  fs::path Make(const std::string& name, const std::string& arguments) {
    const fs::path file = dir_ / name;
    // Every file is cut to two seconds and muxed as FLV; quoting the path keeps a space from
    // splitting the command.
    EXPECT_TRUE(test::Ffmpeg(arguments + "-t 2 -f flv " + test::Quote(file)));
    return file;
  }

  // Two seconds of H.264 with B-frames and AAC, as most FLV files of the web hold.
  fs::path MakeMovie() {
    return Make("movie.flv", std::string(kPicture) + kSound + kH264WithBFrames + "-c:a aac ");
  }

  // Remuxes `flv` and checks what a player of the MP4 meets: a file ffprobe decodes without a
  // complaint, holding every frame of every stream with its times and bytes unchanged.
  RemuxSummary ExpectCarriedOver(const fs::path& flv) {
    // The MP4 goes beside the source with the same stem, which lets later tests probe it by name.
    const fs::path mp4 = fs::path(flv).replace_extension(".mp4");
    const RemuxSummary summary = RemuxFile(flv, mp4);
    EXPECT_EQ(test::ProbeErrors(mp4), "");
    const test::Packets packets = test::ReadPackets(flv);
    EXPECT_EQ(test::ReadPackets(mp4), packets);
    // The summary must count every packet ffprobe found across all streams.
    size_t frames = 0;
    for (const auto& [stream, list] : packets)
      frames += list.size();
    EXPECT_EQ(summary.video_frames + summary.audio_frames, frames);
    // ffprobe's duration of the source is its metadata's; it may differ by about a frame.
    const double stated = std::atof(test::Probe(flv, "format=duration").c_str());
    // 45 ms allows for the source metadata being off by about a frame; the MP4's own duration must
    // agree with the summary within 1 ms.
    EXPECT_NEAR(static_cast<double>(summary.duration_ms), stated * 1000, 45);
    EXPECT_NEAR(std::atof(test::Probe(mp4, "format=duration").c_str()) * 1000,
                static_cast<double>(summary.duration_ms), 1);
    return summary;
  }

  test::TempDir dir_;
};

TEST_F(FlvRemux, CarriesH264WithBFramesAndAacFrameForFrame) {
  const fs::path flv = MakeMovie();
  const RemuxSummary summary = ExpectCarriedOver(flv);
  EXPECT_EQ(summary.video_codec, "H.264");
  EXPECT_EQ(summary.audio_codec, "AAC");
  EXPECT_EQ(summary.width, 160);
  EXPECT_EQ(summary.height, 120);
  // Two seconds at 25 frames a second give 50 video frames.
  EXPECT_EQ(summary.video_frames, 50u);
  EXPECT_FALSE(summary.cut);
  // The input really has frames shown out of decoding order.
  const auto video = test::ReadPackets(flv).at(0);
  // Each probed packet line starts with its decode time, then its presentation time.
  EXPECT_TRUE(std::any_of(video.begin(), video.end(), [](const std::string& frame) {
    std::string dts, pts;
    std::istringstream(frame) >> dts >> pts;
    return dts != pts;
  }));
}

TEST_F(FlvRemux, CarriesFilesWithOnlyVideoOrOnlySound) {
  const RemuxSummary video =
      ExpectCarriedOver(Make("video.flv", std::string(kPicture) + kH264WithBFrames));
  EXPECT_EQ(video.audio_codec, "");
  EXPECT_EQ(video.audio_frames, 0u);
  const RemuxSummary sound =
      ExpectCarriedOver(Make("sound.flv", std::string(kSound) + "-c:a aac "));
  EXPECT_EQ(sound.video_codec, "");
  EXPECT_EQ(sound.audio_codec, "AAC");
}

TEST_F(FlvRemux, CarriesMp3AtTheRateItsFramesSay) {
  EXPECT_EQ(ExpectCarriedOver(
                Make("mp3.flv", std::string(kPicture) + kSound + "-c:v libx264 -c:a libmp3lame "))
                .audio_codec,
            "MP3");
  // An FLV audio tag can say no rate above 44.1 kHz; the MP3 frames know better.
  const fs::path flv = Make("mp3-48k.flv", "-f lavfi -i sine=sample_rate=48000 -c:a libmp3lame ");
  ExpectCarriedOver(flv);
  // ffprobe must report 48000 for the MP4, a rate the FLV tag header cannot state.
  EXPECT_EQ(test::Probe(dir_ / "mp3-48k.mp4", "stream=sample_rate", "a:0"), "48000");
}

TEST_F(FlvRemux, RefusesSorensonSparkByName) {
  const fs::path flv = Make("spark.flv", std::string(kPicture) + "-c:v flv1 ");
  // The codec is refused by name even when ffmpeg wrote the file.
  EXPECT_EQ(Refusal(ReadFileBytes(flv)), "Sorenson Spark video needs a Flash runtime");
}

TEST_F(FlvRemux, KeepsEveryWholeFrameOfACutFile) {
  const fs::path flv = MakeMovie();
  const Bytes whole = ReadFileBytes(flv);
  const test::Packets all = test::ReadPackets(flv);
  // An empty input is refused instead of being treated as a cut file.
  EXPECT_EQ(Refusal({}), "the file is empty");
  for (int tenth = 1; tenth < 10; ++tenth) {
    SCOPED_TRACE(tenth);
    const fs::path cut_flv = dir_ / "cut.flv";
    const fs::path cut_mp4 = dir_ / "cut.mp4";
    // Keeps the first tenth × 10% of the bytes, so that tenth 3 keeps 30% and the cut falls
    // mid-tag.
    test::WriteFile(
        cut_flv,
        Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(whole.size() * tenth / 10)));
    const RemuxSummary summary = RemuxFile(cut_flv, cut_mp4);
    EXPECT_TRUE(summary.cut);
    EXPECT_EQ(test::ProbeErrors(cut_mp4), "");
    // Each stream keeps its frames up to the cut, and no frame is broken.
    const test::Packets kept = test::ReadPackets(cut_mp4);
    // Every cut from 10% on still holds frames of both streams.
    ASSERT_EQ(kept.size(), 2u);
    for (const auto& [stream, frames] : kept) {
      const auto& before = all.at(stream);
      ASSERT_LE(frames.size(), before.size());
      EXPECT_TRUE(std::equal(frames.begin(), frames.end(), before.begin()));
    }
    EXPECT_EQ(summary.video_frames + summary.audio_frames, kept.at(0).size() + kept.at(1).size());
    // More frames must survive than a file one tenth shorter held; at tenth 5 that means more than
    // 40% of all frames.
    EXPECT_GT(kept.at(0).size() + kept.at(1).size(),
              (all.at(0).size() + all.at(1).size()) * (tenth - 1) / 10);
  }
}

TEST_F(FlvRemux, PassesOverATagWithAGarbageSizeAndKeepsTheRest) {
  const fs::path flv = MakeMovie();
  const Bytes whole = ReadFileBytes(flv);
  const test::Packets all = test::ReadPackets(flv);
  // The header of a tag halfway through the file.
  size_t at = 13;
  while (at < whole.size() / 2)
    at += 15 + (size_t{whole[at + 1]} << 16 | size_t{whole[at + 2]} << 8 | whole[at + 3]);
  // Three bad sizes: one far beyond the end, one smaller than any tag, and one in between.
  for (const uint32_t garbage : {0xFFFFFFu, 3u, 0x10000u}) {
    SCOPED_TRACE(garbage);
    Bytes damaged = whole;
    damaged[at + 1] = static_cast<uint8_t>(garbage >> 16);
    damaged[at + 2] = static_cast<uint8_t>(garbage >> 8);
    damaged[at + 3] = static_cast<uint8_t>(garbage);
    test::WriteFile(dir_ / "damaged.flv", damaged);
    const RemuxSummary summary = RemuxFile(dir_ / "damaged.flv", dir_ / "damaged.mp4");
    // Exactly one damaged tag must be counted.
    EXPECT_EQ(summary.damaged, 1);
    EXPECT_EQ(test::ProbeErrors(dir_ / "damaged.mp4"), "");
    // One frame is lost with its tag; the frames of both streams after it are all there.
    const test::Packets kept = test::ReadPackets(dir_ / "damaged.mp4");
    EXPECT_EQ(kept.at(0).size() + kept.at(1).size(), all.at(0).size() + all.at(1).size() - 1);
    // The last frame of each stream survives, so the remux went on past the bad tag to the end.
    EXPECT_EQ(kept.at(0).back(), all.at(0).back());
    EXPECT_EQ(kept.at(1).back(), all.at(1).back());
  }
}

// --- inputs no encoder writes, built tag by tag ----------------------------------------------

TEST(FlvRemuxRefusal, NamesTheCodecThatNeedsFlashAndWhereItIs) {
  // Each case is an FLV tag type (9 video, 8 audio) and the first data byte. The low four bits of
  // a video byte and the high four bits of an audio byte name the codec, so 0x1C is video codec
  // 12.
  const struct {
    uint8_t tag_type;
    uint8_t first_byte;
    const char* text;
  } cases[] = {
      {9, 0x14, "VP6 video needs a Flash runtime"},
      {9, 0x15, "VP6 video needs a Flash runtime"},
      {9, 0x13, "Screen Video needs a Flash runtime"},
      {9, 0x1C, "the video is in an unknown format (codec 12)"},
      {8, 0x62, "Nellymoser audio needs a Flash runtime"},
      {8, 0xB6, "Speex audio needs a Flash runtime"},
      {8, 0x3F, "PCM audio needs a Flash runtime"},
      {8, 0x7F, "G.711 A-law audio needs a Flash runtime"},
  };
  for (const auto& c : cases) {
    FlvBuilder flv;
    // A valid H.264 start comes first, so the refusal comes at the later tag and must report where
    // that tag begins.
    flv.AvcSequenceHeader().AvcFrame(0, true);
    // The next tag begins at the builder's size so far.
    const int64_t expected_offset = static_cast<int64_t>(flv.bytes().size());
    flv.Tag(c.tag_type, 40, {c.first_byte, 0x00, 0x11, 0x22, 0x33});
    int64_t offset = -1;
    EXPECT_EQ(Refusal(flv.bytes(), &offset), c.text);
    EXPECT_EQ(offset, expected_offset) << c.text;
  }
}

TEST(FlvRemuxRefusal, SaysWhyAFileIsNoPlayableFlv) {
  // Only the FLV header, with no tags.
  const Bytes header_only = FlvBuilder().bytes();
  EXPECT_EQ(Refusal({}), "the file is empty");
  // Bytes that begin like HTML are not FLV.
  EXPECT_EQ(Refusal({'<', 'h', 't', 'm', 'l', '>', ' ', ' ', ' ', ' ', ' ', ' '}),
            "not an FLV or F4V file");
  // A box header of type ftyp is recognised as ISO media and refused with a hint that it plays as
  // it is.
  EXPECT_EQ(Refusal({0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'f', '4', 'v', ' '}),
            "an F4V or MP4 file plays without a remux");
  EXPECT_EQ(Refusal(header_only), "the file holds no video or audio");
  // Six bytes, shorter than the 9-byte FLV header.
  EXPECT_EQ(Refusal(Bytes(header_only.begin(), header_only.begin() + 6)),
            "the file ends before its first frame");
  EXPECT_EQ(Refusal(FlvBuilder().AvcFrame(0, true).AvcFrame(40, false).bytes()),
            "the H.264 video has no sequence header");
  EXPECT_EQ(Refusal(FlvBuilder().AacFrame(0).bytes()), "the AAC audio has no sequence header");
  Bytes encrypted = FlvBuilder().AvcSequenceHeader().bytes();
  // Byte 13 is the first tag's type byte; setting 0x20 in it marks the tag as encrypted.
  encrypted[13] |= 0x20;
  EXPECT_EQ(Refusal(encrypted), "the file is encrypted");
}

TEST(FlvRemuxProgress, CountsUpToAHundredAndStopsWhenAsked) {
  FlvBuilder flv;
  flv.AvcSequenceHeader().AacSequenceHeader();
  // 400 video frames 40 ms apart, with a key frame every 25th, each followed 3 ms later by an
  // audio frame.
  for (uint32_t i = 0; i < 400; ++i)
    flv.AvcFrame(i * 40, i % 25 == 0, 0, 2000).AacFrame(i * 40 + 3);
  std::vector<int> seen;
  SpanStream source(flv.bytes());
  MemoryStream sink;
  const RemuxSummary summary = RemuxFlvToMp4(source, sink, [&](int percent) {
    seen.push_back(percent);
    return true;
  });
  EXPECT_EQ(summary.video_frames, 400u);
  EXPECT_EQ(summary.width, 100);
  EXPECT_EQ(summary.height, 60);
  // At least ten reports, running from 0 to 100 and never decreasing.
  ASSERT_GE(seen.size(), 10u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 100);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

  SpanStream again(flv.bytes());
  MemoryStream stopped;
  // Once the callback returns false, from 50 percent on, the remux aborts with ERemuxStopped.
  EXPECT_THROW(RemuxFlvToMp4(again, stopped, [](int percent) { return percent < 50; }),
               ERemuxStopped);
}

TEST(FlvRemuxIndex, MarksTheKeyFramesAPlayerMayStartAt) {
  FlvBuilder flv;
  flv.AvcSequenceHeader();
  for (uint32_t i = 0; i < 12; ++i)
    flv.AvcFrame(i * 40, i % 5 == 0);
  SpanStream source(flv.bytes());
  MemoryStream sink;
  RemuxFlvToMp4(source, sink);
  const auto mp4 = sink.bytes();
  const size_t stss = test::FindBox(mp4, "stss");
  ASSERT_NE(stss, std::string::npos);
  // After the 8-byte box header and 4 bytes of version and flags comes the entry count, then the
  // key frames as 1-based sample numbers: 1, 6 and 11.
  ASSERT_EQ(test::BigEndian(mp4, stss + 12, 4), 3u);
  EXPECT_EQ(test::BigEndian(mp4, stss + 16, 4), 1u);
  EXPECT_EQ(test::BigEndian(mp4, stss + 20, 4), 6u);
  EXPECT_EQ(test::BigEndian(mp4, stss + 24, 4), 11u);
}

TEST(SniffSource, TellsFlvFromIsoMediaFromAnythingElse) {
  const auto kind = [](std::string head) {
    // Takes the string's full size, so embedded zero bytes are part of the head.
    return SniffSource({reinterpret_cast<const uint8_t*>(head.data()), head.size()});
  };
  EXPECT_EQ(kind("FLV\x01\x05"), SourceKind::kFlv);
  // The explicit length keeps the leading zero bytes, where the literal alone would end.
  EXPECT_EQ(kind(std::string("\0\0\0\x18"
                             "ftypf4v ",
                             12)),
            SourceKind::kIsoMedia);
  EXPECT_EQ(kind(std::string("\0\0\0\x20"
                             "ftypisom",
                             12)),
            SourceKind::kIsoMedia);
  // A moov box at the start counts as ISO media even without ftyp.
  EXPECT_EQ(kind(std::string("\0\0\x10\0"
                             "moov",
                             8)),
            SourceKind::kIsoMedia);
  EXPECT_EQ(kind("RIFF\x10\0\0\0AVI "), SourceKind::kUnknown);
  // Too short to hold the FLV signature.
  EXPECT_EQ(kind("FL"), SourceKind::kUnknown);
  EXPECT_EQ(kind(""), SourceKind::kUnknown);
}

}  // namespace
}  // namespace plumo::media
