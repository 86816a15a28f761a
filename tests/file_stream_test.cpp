/*
 * Checks FileStream with offsets past 32 bits and with failed opens. A stream is created, moved 5
 * GiB out and written, then reopened to check its size, a seek from the end and a short read at
 * the end. Opening a missing file, or creating one in a missing folder, must throw the matching
 * error, and the open error names the file.
 */
#include "base/file_stream.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/temp_dir.h"

namespace plumo {
namespace {

TEST(FileStream, ReadsAndWritesPastFourGigabytes) {
  test::TempDir dir;
  const auto file = dir / "big.bin";
  // Five gibibytes and three bytes, more than a 32-bit offset can hold.
  constexpr int64_t kFar = (int64_t{5} << 30) + 3;
  {
    const auto stream = FileStream::Create(file);
    EXPECT_EQ(stream->Seek(kFar, SeekOrigin::Begin), kFar);
    stream->WriteBuffer("xyz", 3);
    EXPECT_EQ(stream->Position(), kFar + 3);
  }
  const auto stream = FileStream::OpenRead(file);
  EXPECT_EQ(stream->Size(), kFar + 3);
  EXPECT_EQ(stream->Seek(-2, SeekOrigin::End), kFar + 1);
  char bytes[4] = {};
  // Four bytes are asked for but only two remain before the end; the zeroed buffer keeps the
  // result terminated for EXPECT_STREQ.
  EXPECT_EQ(stream->Read(bytes, 4), 2u);
  EXPECT_STREQ(bytes, "yz");
  // A seek to before the start lands on 0 instead of failing.
  EXPECT_EQ(stream->Seek(-1, SeekOrigin::Begin), 0);
}

TEST(FileStream, AMissingFileIsNamedInTheOpenError) {
  test::TempDir dir;
  try {
    FileStream::OpenRead(dir / "missing.flv");
    FAIL() << "opening a missing file must throw";
  } catch (const EFOpenError& error) {
    EXPECT_NE(std::string(error.what()).find("missing.flv"), std::string::npos) << error.what();
  }
  EXPECT_THROW(FileStream::Create(dir / "no folder" / "out.mp4"), EFCreateError);
}

}  // namespace
}  // namespace plumo
