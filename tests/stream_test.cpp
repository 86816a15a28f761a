/*
 * Tests for MemoryStream. Read returns how many bytes it got, and ReadBuffer throws EReadError
 * when it gets fewer than asked. Writing past the end grows the stream and fills the gap with zero
 * bytes.
 */
#include "base/stream.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace plumo {
namespace {

TEST(MemoryStream, ReadsWhatIsThereAndReportsShortReads) {
  MemoryStream stream({1, 2, 3});
  uint8_t buffer[4] = {};
  EXPECT_EQ(stream.Read(buffer, 2), 2u);
  EXPECT_EQ(stream.Read(buffer, 4), 1u);
  EXPECT_EQ(buffer[0], 3);
  EXPECT_EQ(stream.Read(buffer, 4), 0u);
}

TEST(MemoryStream, ReadBufferFailsWithTheStreamReadError) {
  MemoryStream stream({1, 2, 3});
  uint8_t buffer[4];
  try {
    stream.ReadBuffer(buffer, 4);
    FAIL() << "a short read must throw";
  } catch (const EReadError& error) {
    EXPECT_STREQ(error.what(), "Stream read error");
  }
}

TEST(MemoryStream, WritingPastTheEndGrowsAndFillsTheGapWithZeros) {
  MemoryStream stream;
  stream.Seek(2, SeekOrigin::Begin);
  const uint8_t byte = 7;
  stream.WriteBuffer(&byte, 1);
  ASSERT_EQ(stream.Size(), 3u);
  EXPECT_EQ(stream.bytes()[0], 0);
  EXPECT_EQ(stream.bytes()[2], 7);
  // Seek returns the new position: a size of 3 minus 1 gives 2.
  EXPECT_EQ(stream.Seek(-1, SeekOrigin::End), 2);
}

}  // namespace
}  // namespace plumo
