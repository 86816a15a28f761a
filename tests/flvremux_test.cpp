/*
 * Drives the flvremux command-line entry point in memory. Flvremux passes the arguments to
 * flvremux::Run with string streams for standard output and error, and returns the exit code
 * together with both texts. One test remuxes a small built FLV and reads the JSON summary. The
 * other checks that refusals and bad inputs exit 1, that a wrong argument count exits 2, and that
 * a refusal leaves no output file.
 */
#include "flvremux/flvremux.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/file_bytes.h"
#include "support/flv_builder.h"
#include "support/temp_dir.h"

namespace plumo {
namespace {

namespace fs = std::filesystem;

struct Result {
  int code;
  std::string out;
  std::string err;
};

Result Flvremux(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = flvremux::Run(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(FlvremuxTool, PrintsWhatItCarriedOverAndExitsZero) {
  test::TempDir dir;
  test::FlvBuilder flv;
  flv.AvcSequenceHeader().AacSequenceHeader();
  for (uint32_t i = 0; i < 10; ++i)
    flv.AvcFrame(i * 40, i == 0).AacFrame(i * 40);
  test::WriteFile(dir / "in.flv", flv.bytes());
  // Ten H.264 and AAC frames 40 ms apart, so the summary should say 10 frames each and 400 ms.
  const Result result = Flvremux({PathText(dir / "in.flv"), PathText(dir / "out.mp4")});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_NE(
      result.out.find(R"("video": {"codec": "H.264", "width": 100, "height": 60, "frames": 10})"),
      std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(R"("audio": {"codec": "AAC", "frames": 10})"), std::string::npos);
  EXPECT_NE(result.out.find(R"("duration_ms": 400)"), std::string::npos);
  EXPECT_GT(fs::file_size(dir / "out.mp4"), 1000u);
}

TEST(FlvremuxTool, RefusesWithTheReasonExitsOneAndLeavesNoOutput) {
  test::TempDir dir;
  test::WriteFile(dir / "vp6.flv", test::FlvBuilder().Tag(9, 0, {0x14, 0, 1, 2, 3}).bytes());
  const Result refused = Flvremux({PathText(dir / "vp6.flv"), PathText(dir / "out.mp4")});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.out.find(R"("refused": "VP6 video needs a Flash runtime")"), std::string::npos)
      << refused.out;
  // The VP6 tag is the first one, starting after the 9-byte header and the 4-byte size that
  // follows it.
  EXPECT_NE(refused.out.find(R"("offset": 13)"), std::string::npos);
  EXPECT_EQ(refused.err, "flvremux: VP6 video needs a Flash runtime\n");
  EXPECT_FALSE(fs::exists(dir / "out.mp4"));

  const Result same = Flvremux({PathText(dir / "vp6.flv"), PathText(dir / "vp6.flv")});
  EXPECT_EQ(same.code, 1);
  // An input named as its own output stays whole: 13 header bytes, 16 of tag (11 of tag header
  // plus 5 of data) and a 4-byte trailing size.
  EXPECT_EQ(fs::file_size(dir / "vp6.flv"), 13u + 16u + 4u);
  EXPECT_EQ(Flvremux({PathText(dir / "missing.flv"), PathText(dir / "out.mp4")}).code, 1);
  EXPECT_EQ(Flvremux({"only-one-argument"}).code, 2);
}

}  // namespace
}  // namespace plumo
