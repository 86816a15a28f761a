/*
 * Tests ReadSkinPackage and WriteSkinPackage on byte images built with the MakePackage and
 * PackageLayout helpers. In the layouts shown, a package holds a 4-byte version, then picture,
 * inactive-picture and mask slots. Each slot starts with one flag byte, and a non-zero flag marks
 * it empty. Next comes a 4-byte signed count of active pictures stored back to back, and the
 * description text runs to the end of the input. Version 2 adds two legacy slots that the reader
 * consumes but does not keep, versions above 3 stop reading after the version, and a rewritten
 * version-2 package comes back as version 3.
 */
#include "skin/data/package.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/skin_builders.h"

namespace plumo {
namespace {

using test::Bytes;
using test::MakePackage;
using test::PackageLayout;

// True only when the slot holds a record whose stored bytes match `record` exactly, so an empty
// slot never matches.
bool SameRecord(const std::optional<PackageRecord>& slot, const Bytes& record) {
  return slot && std::ranges::equal(slot->picture.record(), record);
}

TEST(PackageReader, FindsEveryPartAndWhereItBegins) {
  const Bytes picture = test::Bmp24(6, 4, 1), mask = test::Bmp1(6, 4);
  const Bytes first = test::Bmp8(3, 3), second = test::Bmp24(2, 2, 9);
  const Bytes bytes = MakePackage(PackageLayout()
                                      .WithPicture(picture)
                                      .WithMask(mask)
                                      .WithActive({first, second})
                                      .WithText("[VERSION]\r\nskinname=x\r\n"));
  const SkinPackage package = ReadSkinPackage(bytes);

  EXPECT_EQ(package.version, 3);
  EXPECT_FALSE(package.too_new);
  ASSERT_TRUE(SameRecord(package.picture, picture));
  // The picture's flag byte sits at 4, right after the 4-byte version, so its record starts at 5.
  EXPECT_EQ(package.picture->offset, 5u);
  EXPECT_FALSE(package.inactive_picture.has_value());
  ASSERT_TRUE(SameRecord(package.mask, mask));
  // Past the picture come the empty inactive slot's lone flag byte and then the mask's own flag,
  // hence the extra 2.
  EXPECT_EQ(package.mask->offset, 5 + picture.size() + 2);
  // The 4-byte count follows the mask, and list entries carry no flag bytes, so each one starts
  // where the previous one ends.
  const size_t list_start = 5 + picture.size() + 2 + mask.size() + 4;
  ASSERT_EQ(package.active_pictures.size(), 2u);
  EXPECT_EQ(package.active_pictures[0].offset, list_start);
  EXPECT_EQ(package.active_pictures[1].offset, list_start + first.size());
  EXPECT_TRUE(std::ranges::equal(package.active_pictures[1].picture.record(), second));
  // The text begins right after the last list entry and is kept as it is, CR LF included.
  EXPECT_EQ(package.description_offset, list_start + first.size() + second.size());
  EXPECT_EQ(package.description, "[VERSION]\r\nskinname=x\r\n");
}

TEST(PackageReader, AllEmptyPutsTheTextAtEleven) {
  const SkinPackage package = ReadSkinPackage(MakePackage(PackageLayout().WithText("[VERSION]")));
  EXPECT_FALSE(package.picture || package.inactive_picture || package.mask);
  EXPECT_TRUE(package.active_pictures.empty());
  // Four bytes of version, three flag bytes and the 4-byte count give 4 + 3 + 4 = 11.
  EXPECT_EQ(package.description_offset, 11u);
  EXPECT_EQ(package.description, "[VERSION]");
}

TEST(PackageReader, AnyNonZeroFlagMarksAnEmptySlot) {
  Bytes bytes = MakePackage(PackageLayout().WithText("text"));
  // Bytes 4 and 5 are the picture and inactive-picture flags here; 7 and 0xFF both still mark the
  // slots empty, so no single flag value is required.
  bytes[4] = 7;
  bytes[5] = 0xFF;
  const SkinPackage package = ReadSkinPackage(bytes);
  EXPECT_FALSE(package.picture || package.inactive_picture);
  EXPECT_EQ(package.description, "text");
}

TEST(PackageReader, VersionTwoDropsItsTwoLegacySlots) {
  const Bytes legacy = test::Bmp24(3, 3, 5), listed = test::Bmp8(2, 2);
  const Bytes bytes = MakePackage(PackageLayout()
                                      .WithVersion(2)
                                      .WithInactivePicture(test::Bmp24(2, 2))
                                      .WithLegacy(legacy, std::nullopt)
                                      .WithActive({listed})
                                      .WithText("desc"));
  const SkinPackage package = ReadSkinPackage(bytes);
  // The legacy slots are read past but stored nowhere, leaving only the inactive picture and the
  // listed picture.
  EXPECT_EQ(package.version, 2);
  EXPECT_TRUE(package.inactive_picture.has_value());
  ASSERT_EQ(package.active_pictures.size(), 1u);
  EXPECT_TRUE(std::ranges::equal(package.active_pictures[0].picture.record(), listed));
  EXPECT_EQ(package.description, "desc");

  // Older versions than 2 have no legacy slots: the same bytes read as a count of 1 there.
  for (int32_t version : {1, 0, -7}) {
    // Version -7 reads like 1 and 0, so the version is compared as a signed number.
    const SkinPackage old =
        ReadSkinPackage(MakePackage(PackageLayout().WithVersion(version).WithActive({listed})));
    EXPECT_EQ(old.active_pictures.size(), 1u) << "version " << version;
  }
}

TEST(PackageReader, NegativeCountMeansNoListPictures) {
  const SkinPackage package =
      ReadSkinPackage(MakePackage(PackageLayout().WithCount(-3).WithText("d")));
  EXPECT_TRUE(package.active_pictures.empty());
  // A negative count reads like zero: no records are read, and the text still starts after the
  // count, at 11.
  EXPECT_EQ(package.description_offset, 11u);
  EXPECT_EQ(package.description, "d");
}

TEST(PackageReader, ANewerVersionStopsRightAfterIt) {
  Bytes bytes = MakePackage(PackageLayout().WithVersion(4).WithPicture(test::Bmp24(2, 2)));
  // Only the version is read when it exceeds 3, so the byte overwritten at 5 is never parsed.
  bytes[5] = 'X';  // whatever follows is of no concern to this reader
  const SkinPackage package = ReadSkinPackage(bytes);
  EXPECT_TRUE(package.too_new);
  EXPECT_EQ(package.version, 4);
  EXPECT_FALSE(package.picture.has_value());
  EXPECT_TRUE(package.description.empty());
}

TEST(PackageReader, APackageCutShortBeforeItsTextIsAReadError) {
  const Bytes bytes = MakePackage(PackageLayout()
                                      .WithVersion(2)
                                      .WithPicture(test::Bmp24(3, 2))
                                      .WithLegacy(test::Bmp1(2, 2), std::nullopt)
                                      .WithActive({test::Bmp8(2, 2), test::BmpCore(2, 1)})
                                      .WithText("[VERSION]"));
  const size_t text_offset = ReadSkinPackage(bytes).description_offset;
  // Every prefix shorter than the text's start throws, from an empty span up to one byte short of
  // the last list record's end.
  for (size_t length = 0; length < text_offset; ++length) {
    EXPECT_THROW(ReadSkinPackage(std::span(bytes).first(length)), EReadError) << length;
  }
  // Cutting exactly at the text's offset still gives a whole package, whose text is simply empty.
  EXPECT_TRUE(ReadSkinPackage(std::span(bytes).first(text_offset)).description.empty());
}

TEST(PackageReader, AWildCountFailsWithoutReading) {
  // The count claims about 2^31 records while only a few bytes follow; the test expects a read
  // error rather than an attempt to read that many.
  EXPECT_THROW(
      ReadSkinPackage(MakePackage(PackageLayout().WithCount(0x7FFFFFFF).WithText("short"))),
      EReadError);
}

TEST(PackageReader, TheTextKeepsEveryByte) {
  // The length is given explicitly because the literal holds a NUL, which would end a plain
  // C-string copy: 9 + 2 + 1 + 9 + 1 = 22 bytes, the last one not valid UTF-8.
  const std::string text("[VERSION]\r\n\0after nul\xE9", 22);
  EXPECT_EQ(ReadSkinPackage(MakePackage(PackageLayout().WithText(text))).description, text);
}

TEST(PackageWriter, WritesTheLayoutTheReaderExpects) {
  const Bytes original =
      MakePackage(PackageLayout()
                      .WithPicture(test::Bmp24(4, 3))
                      .WithMask(test::Bmp1(4, 3))
                      .WithActive({test::Bmp8(2, 2), test::Bmp16BitFields(2, 2)}));
  const SkinPackage package = ReadSkinPackage(original);
  // Rewriting a version-3 package that was read in reproduces the original bytes, flag bytes
  // included.
  EXPECT_EQ(WriteSkinPackage(package), original);

  SkinPackage old = ReadSkinPackage(
      MakePackage(PackageLayout().WithVersion(2).WithLegacy(test::Bmp24(2, 2), test::Bmp24(2, 2))));
  // Version-2 input comes back as version 3, its legacy slots are not written, and the text
  // survives unchanged.
  const SkinPackage rewritten = ReadSkinPackage(WriteSkinPackage(old));
  EXPECT_EQ(rewritten.version, 3);
  EXPECT_EQ(rewritten.description, old.description);
}

TEST(PackageWriter, PicturesWithoutPixelsBecomeEmptySlots) {
  SkinPackage package;
  package.picture = PackageRecord{test::PictureFrom(test::Bmp24(0, 4)), 0};
  package.mask = PackageRecord{};
  package.description = "d";
  // A picture with zero width and a default record both go out as empty slots, giving the same
  // bytes as a layout that holds only text.
  EXPECT_EQ(WriteSkinPackage(package), MakePackage(PackageLayout().WithText("d")));
}

TEST(PackageWriter, RefusesAListPictureWithoutARecord) {
  SkinPackage package;
  package.active_pictures.resize(1);
  MemoryStream out;
  EXPECT_THROW(WriteSkinPackage(package, out), EInvalidGraphic);
  // The list entry is checked before anything is written, so the stream stays empty when the
  // writer throws.
  EXPECT_EQ(out.Size(), 0u);
}

}  // namespace
}  // namespace plumo
