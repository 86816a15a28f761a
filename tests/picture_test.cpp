/*
 * Tests Picture, which holds one BMP record: file header, information header, optional masks,
 * colour table and pixel rows. ReadRecord takes the record's length from its header fields,
 * ignoring the stored file size and pixel offset, and must stop exactly at the record's end.
 * WriteRecord writes the bytes back unchanged. Malformed input raises EInvalidGraphic and
 * truncated input raises EReadError. LoadFile turns files with larger headers or gaps into the
 * compact classic record.
 */
#include "skin/data/picture.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "skin/data/stream_view.h"
#include "support/skin_builders.h"
#include "support/temp_dir.h"

namespace plumo {
namespace {

using test::BmpShape;
using test::Bytes;
using test::MakeBmp;

// Stores value little-endian, least significant byte first, which is how BMP header fields are
// laid out.
void Patch32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The information header starts after the 14-byte file header.
constexpr size_t kWidthField = 18, kHeightField = 22, kBitsField = 28, kCompressionField = 30,
                 kImageSizeField = 34, kColorsUsedField = 46;

// Reads a record followed by other bytes and checks the reader stopped exactly at its end.
Picture ReadFollowedByMore(const Bytes& record) {
  Bytes bytes = record;
  // Three marker bytes follow the record, so a reader that ran on to the end of the input would
  // fail the position check.
  bytes.insert(bytes.end(), {0xEE, 0xEE, 0xEE});
  SpanStream stream(bytes);
  Picture picture = Picture::ReadRecord(stream);
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(record.size()));
  return picture;
}

TEST(PictureRecord, EachKindConsumesExactlyItsOwnBytes) {
  struct Case {
    Bytes record;
    uint16_t bits;
    size_t colors;
    size_t pixel_bytes;
  };
  // At width 9, rows take 2, 5, 9, 18, 27 and 36 bytes for 1 to 32 bits, each rounded up to a
  // multiple of 4. When no count is given, palettes for 1, 4 and 8 bits hold 2, 16 and 256
  // entries, and higher depths hold none.
  const Case cases[] = {
      {test::Bmp1(9, 3), 1, 2, 4 * 3},          {test::Bmp4(9, 3), 4, 16, 8 * 3},
      {test::Bmp8(9, 3), 8, 256, 12 * 3},       {test::Bmp16BitFields(9, 3), 16, 0, 20 * 3},
      {test::Bmp24(9, 3), 24, 0, 28 * 3},       {test::Bmp32(9, 3), 32, 0, 36 * 3},
      {test::BmpCore(9, 3, 8), 8, 256, 12 * 3},
  };
  for (const Case& c : cases) {
    const Picture picture = ReadFollowedByMore(c.record);
    EXPECT_EQ(picture.bits_per_pixel(), c.bits);
    EXPECT_EQ(picture.width(), 9);
    EXPECT_EQ(picture.height(), 3);
    EXPECT_EQ(picture.color_count(), c.colors);
    EXPECT_EQ(picture.pixels().size(), c.pixel_bytes);
    EXPECT_EQ(picture.row_stride() * 3, c.pixel_bytes);
    EXPECT_TRUE(std::equal(picture.record().begin(), picture.record().end(), c.record.begin()));
  }
}

TEST(PictureRecord, HeaderFieldsShapeTheRecord) {
  // A core header is 12 bytes with 3-byte colour entries, so 16 entries take 48 bytes, and entry 1
  // is (3, 254, 1).
  const Picture core = test::PictureFrom(test::BmpCore(4, 4, 4));
  EXPECT_EQ(core.header_size(), 12u);
  EXPECT_EQ(core.color_table().size(), 16u * 3);
  EXPECT_EQ(core.color(1), Color::from_rgb(3, 254, 1));

  const Picture fields = test::PictureFrom(test::Bmp16BitFields(2, 2));
  // Masks exist only with compression 3, so the plain 32-bit record has none.
  ASSERT_TRUE(fields.bit_fields().has_value());
  EXPECT_EQ(*fields.bit_fields(), (BitFieldMasks{0xF800, 0x07E0, 0x001F}));
  EXPECT_FALSE(test::PictureFrom(test::Bmp32(2, 2)).bit_fields().has_value());

  // A colours-used field of 3 shortens the 8-bit table to 3 entries, and the reader still ends
  // exactly at the record's end.
  const Picture few = ReadFollowedByMore(MakeBmp(BmpShape().WithBits(8).WithColorsUsed(3)));
  EXPECT_EQ(few.color_count(), 3u);
  EXPECT_EQ(few.color(2), Color::from_rgb(6, 253, 2));

  const Picture top_down = test::PictureFrom(MakeBmp(BmpShape().WithSize(5, -4)));
  EXPECT_TRUE(top_down.top_down());
  EXPECT_EQ(top_down.height(), 4);

  // With the image size field at 0, the length comes from the rows: 3 pixels at 24 bits is 9
  // bytes, padded to 12, times 2 rows is 24.
  const Picture computed =
      ReadFollowedByMore(MakeBmp(BmpShape().WithSize(3, 2).WithoutImageSize()));
  EXPECT_EQ(computed.pixels().size(), 24u);
}

TEST(PictureRecord, FileSizeAndPixelOffsetAreNotTrusted) {
  const Bytes honest = test::Bmp8(5, 5);
  Bytes lying = honest;
  // The file size field at 2 and the pixel offset at 10 are set to nonsense, yet the pixels are
  // still found from the header and table sizes.
  Patch32(lying, 2, 7);
  Patch32(lying, 10, 100000);
  const Picture picture = ReadFollowedByMore(lying);
  EXPECT_TRUE(std::ranges::equal(picture.pixels(), test::PictureFrom(honest).pixels()));
}

TEST(PictureRecord, WritesBackByteForByte) {
  for (const Bytes& record :
       {test::Bmp1(17, 5), test::BmpCore(3, 3, 24), test::Bmp16BitFields(3, 1)}) {
    MemoryStream out;
    test::PictureFrom(record).WriteRecord(out);
    EXPECT_TRUE(std::ranges::equal(out.bytes(), record));
  }
  MemoryStream out;
  Picture().WriteRecord(out);
  EXPECT_EQ(out.Size(), 0u);
}

TEST(PictureRecord, CompressedPixelsRunToTheEnd) {
  Bytes record = MakeBmp(BmpShape().WithSize(4, 4).WithBits(8));
  Patch32(record, kCompressionField, 1);
  // Run-length pixels have no length that can be computed, so the reader takes everything left in
  // the stream, the extra bytes included.
  record.insert(record.end(), {1, 2, 3, 4, 5});
  SpanStream stream(record);
  const Picture picture = Picture::ReadRecord(stream);
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(record.size()));
  EXPECT_EQ(picture.compression(), 1u);
}

TEST(PictureRecord, EmptyMeansNoPixels) {
  EXPECT_TRUE(Picture().empty());
  EXPECT_TRUE(test::PictureFrom(test::Bmp24(0, 5)).empty());
  EXPECT_TRUE(test::PictureFrom(test::Bmp24(5, 0)).empty());
  EXPECT_FALSE(test::PictureFrom(test::Bmp1(1, 1)).empty());
}

TEST(PictureRecord, UnreadableRecordsAreNotValidBitmaps) {
  // The record is taken by value, so each call patches a fresh copy.
  auto with = [](size_t at, uint32_t value, Bytes record = test::Bmp24(4, 4)) {
    Patch32(record, at, value);
    return record;
  };
  Bytes no_signature = test::Bmp24(4, 4);
  no_signature[0] = 'X';
  Bytes bits_2 = test::Bmp24(4, 4);
  bits_2[kBitsField] = 2;
  const Bytes invalid[] = {
      no_signature,
      bits_2,
      with(14, 108),                                 // header size this reader does not know
      with(kWidthField, static_cast<uint32_t>(-4)),  // negative width
      with(kCompressionField, 3),                    // bit fields on 24 bits
      with(kImageSizeField, 10),                     // too few pixels for the rows
  };
  for (const Bytes& record : invalid) {
    try {
      test::PictureFrom(record);
      ADD_FAILURE() << "accepted an invalid record";
    } catch (const EInvalidGraphic& error) {
      EXPECT_STREQ(error.what(), "Bitmap image is not valid");
    }
  }
}

TEST(PictureRecord, EveryCutShortRecordIsAReadError) {
  for (const Bytes& record : {test::Bmp8(3, 2), test::Bmp16BitFields(3, 2), test::BmpCore(2, 2)}) {
    // Every prefix, from empty to one byte short, must raise EReadError rather than
    // EInvalidGraphic, which keeps truncation apart from malformed headers.
    for (size_t length = 0; length < record.size(); ++length) {
      EXPECT_THROW(test::PictureFrom(std::span(record).first(length)), EReadError)
          << "cut at " << length;
    }
  }
}

TEST(PictureRecord, HugeClaimsFailBeforeAllocating) {
  // Under the address sanitiser an attempt to allocate any of these sizes aborts the test.
  auto with = [](size_t at, uint32_t value, Bytes record = test::Bmp8(2, 2)) {
    Patch32(record, at, value);
    return record;
  };
  auto huge = [&](uint32_t height, Bytes record) {
    // An image size of 0 forces the length to be computed from width × height, which is what makes
    // these claims huge.
    return with(kHeightField, height,
                with(kWidthField, 0x7FFFFFFF, with(kImageSizeField, 0, record)));
  };
  // The first two claim 0xFFFFFFF0 pixel bytes and 2^32 − 1 colours. A height of 0x80000001 is
  // negative as a signed field, so it claims a top-down picture of 0x7FFFFFFF rows.
  const Bytes claims[] = {
      with(kImageSizeField, 0xFFFFFFF0),   with(kColorsUsedField, 0xFFFFFFFF),
      huge(0x7FFFFFFF, test::Bmp8(2, 2)),  huge(0x80000001, test::Bmp8(2, 2)),  // top-down
      huge(0x7FFFFFFF, test::Bmp32(2, 2)),  // the largest claim a header can make (~2^64)
  };
  for (const Bytes& record : claims)
    EXPECT_THROW(test::PictureFrom(record), EReadError);
}

// A BMP file as newer editors write it: a larger header and a gap before the pixels.
Bytes WithLargeHeader(const Bytes& bmp40, uint32_t header_size, size_t gap) {
  constexpr size_t kClassicEnd = 14 + 40;
  // With compression 3, the 12 mask bytes that follow the classic header stay at the same offset,
  // now inside the larger header.
  const size_t masks = bmp40[kCompressionField] == 3 ? 12 : 0;
  Bytes file(bmp40.begin(), bmp40.begin() + kClassicEnd);
  Patch32(file, 14, header_size);
  file.insert(file.end(), bmp40.begin() + kClassicEnd, bmp40.begin() + kClassicEnd + masks);
  // The rest of the larger header is zero-filled; the colour table follows, then gap bytes of 0xCC
  // before the pixels, and the offset and file size are rewritten to match.
  file.resize(14 + header_size, 0);
  const uint32_t old_offset = bmp40[10] | (bmp40[11] << 8);
  file.insert(file.end(), bmp40.begin() + kClassicEnd + masks, bmp40.begin() + old_offset);
  file.resize(file.size() + gap, 0xCC);
  Patch32(file, 10, static_cast<uint32_t>(file.size()));
  file.insert(file.end(), bmp40.begin() + old_offset, bmp40.end());
  Patch32(file, 2, static_cast<uint32_t>(file.size()));
  return file;
}

TEST(PictureFile, LoadsIntoARecordWithoutGaps) {
  test::TempDir dir;
  const Bytes bmp = test::Bmp8(5, 3);
  // With a 40-byte header and a 30-byte gap, the pixels sit at 1108 in the file instead of 1078.
  Bytes gapped = WithLargeHeader(bmp, 40, 30);
  test::WriteFile(dir / "gap.bmp", gapped);
  const Picture picture = Picture::LoadFile(dir / "gap.bmp");
  EXPECT_TRUE(std::ranges::equal(picture.record(), bmp));  // offset 1078, file size filled in
}

TEST(PictureFile, NewerHeadersBecomeClassicRecords) {
  test::TempDir dir;
  const Bytes fields = test::Bmp16BitFields(3, 2);
  const Bytes plain = test::Bmp32(3, 2);
  // These use 108- and 124-byte headers, the first carrying its 5-6-5 masks inside; both load as
  // the original 40-byte records.
  test::WriteFile(dir / "v4.bmp", WithLargeHeader(fields, 108, 0));
  test::WriteFile(dir / "v5.bmp", WithLargeHeader(plain, 124, 8));
  EXPECT_TRUE(std::ranges::equal(Picture::LoadFile(dir / "v4.bmp").record(), fields));
  EXPECT_TRUE(std::ranges::equal(Picture::LoadFile(dir / "v5.bmp").record(), plain));
}

TEST(PictureFile, RefusesWhatCannotBePacked) {
  test::TempDir dir;
  Bytes rle = test::Bmp8(4, 4);
  Patch32(rle, kCompressionField, 1);
  test::WriteFile(dir / "rle.bmp", rle);
  test::WriteFile(dir / "text.bmp", "not a bitmap");
  const Bytes whole = test::Bmp24(4, 4);
  test::WriteFile(dir / "short.bmp", std::span(whole).first(whole.size() - 1));

  // A run-length file is refused as an invalid graphic, although a run-length record read from a
  // stream is accepted; a file one byte short is a read error instead.
  EXPECT_THROW(Picture::LoadFile(dir / "rle.bmp"), EInvalidGraphic);
  EXPECT_THROW(Picture::LoadFile(dir / "text.bmp"), EInvalidGraphic);
  EXPECT_THROW(Picture::LoadFile(dir / "short.bmp"), EReadError);
  try {
    Picture::LoadFile(dir / "missing.bmp");
    FAIL() << "a missing file must not load";
  } catch (const EFOpenError& error) {
    EXPECT_NE(std::string(error.what()).find("Cannot open file \""), std::string::npos);
  }
}

}  // namespace
}  // namespace plumo
