#include "media/mp4_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "base/stream.h"
#include "support/mp4_boxes.h"

namespace plumo::media {
namespace {

using test::BigEndian;
using test::FindBox;

TEST(Mp4Layout, FilesPastFourGigabytesUse64BitOffsetsAndSizes) {
  // 300 key frames of 15 MB: 4.5 GB of media data, planned from the index alone.
  std::vector<Mp4Track> tracks(1);
  tracks[0].avc_config = {1, 0x64, 0, 0x0a, 0xff, 0xe0, 0};
  tracks[0].last_duration = 40;
  constexpr uint64_t kFrame = 15u << 20;
  for (uint32_t i = 0; i < 300; ++i) {
    tracks[0].samples.push_back({15u << 20, 1, i * 40, 0});
    tracks[0].positions.push_back(static_cast<int64_t>(1000 + i * (kFrame + 20)));
  }
  const uint64_t media_bytes = 299 * (kFrame + 20) + kFrame;
  const Mp4Layout layout(tracks, 1000, media_bytes);
  ASSERT_TRUE(layout.uses_64bit_offsets());
  EXPECT_EQ(layout.duration(), 12000u);

  MemoryStream out;
  BufferedSink sink(out, 4096);
  layout.WriteHead(sink);
  sink.Flush();
  const auto head = out.bytes();
  ASSERT_EQ(head.size(), layout.head_size());
  EXPECT_EQ(FindBox(head, "stco"), std::string_view::npos);
  // Each frame is a chunk of its own; the last lies past 4 GB, where it will be written.
  const size_t co64 = FindBox(head, "co64");
  ASSERT_NE(co64, std::string_view::npos);
  EXPECT_EQ(BigEndian(head, co64 + 12, 4), 300u);
  EXPECT_EQ(BigEndian(head, co64 + 16, 8), layout.head_size());
  EXPECT_EQ(BigEndian(head, co64 + 16 + 299 * 8, 8), layout.head_size() + 299 * (kFrame + 20));
  // The media data's box says its size in the 64-bit field after a size of 1.
  const size_t mdat = head.size() - 16;
  EXPECT_EQ(BigEndian(head, mdat, 4), 1u);
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(head.data() + mdat + 4), 4), "mdat");
  EXPECT_EQ(BigEndian(head, mdat + 8, 8), 16 + media_bytes);
  EXPECT_EQ(layout.file_size(), layout.head_size() + media_bytes);
}

}  // namespace
}  // namespace plumo::media
