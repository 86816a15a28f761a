/*
 * Tests for TskCompressedStoredSkin, which holds a zlib-compressed skin package and can unpack it,
 * store it, load it and build it. Small helpers put raw compressed bytes into a skin (Hold), copy
 * them back out (Held), and unpack them into a parsed SkinPackage (Unpack). SkinFolder writes a
 * skin folder into a temporary directory so packing can run on real files. The cases cover the
 * empty state, unpacking and its size limit, the CompressedData property format, packing a
 * description file, the .skn file format, and how file names behave in design mode. Several cases
 * check that a failure leaves the previously held bytes in place.
 */
#include "skin/data/stored_skin.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/errors.h"
#include "base/file_bytes.h"
#include "skin/data/stream_view.h"
#include "skin/data/zlib_stream.h"
#include "support/skin_builders.h"
#include "support/temp_dir.h"

namespace plumo {
namespace {

using test::Bytes;

// Loads raw compressed bytes as the skin's held data, so tests can set up state without packing or
// touching files.
void Hold(TskCompressedStoredSkin& skin, const Bytes& compressed) {
  SpanStream stream(compressed);
  skin.ReadCompressedData(stream);
}

Bytes Held(const TskCompressedStoredSkin& skin) {
  return Bytes(skin.compressed_data().begin(), skin.compressed_data().end());
}

// Appends the unpacked package to an empty memory stream, then parses those bytes, so tests check
// content rather than raw bytes.
SkinPackage Unpack(const TskCompressedStoredSkin& skin) {
  MemoryStream target;
  skin.DecompressPackage(target);
  return ReadSkinPackage(target.bytes());
}

// A skin folder: a description naming a frame picture, a mask and two list pictures.
struct SkinFolder {
  test::TempDir dir;
  // The picture fields keep the exact bytes written, so tests can compare them with the records
  // stored in the package.
  Bytes frame = test::Bmp24(6, 5, 3), mask = test::Bmp1(6, 5);
  Bytes list0 = test::Bmp8(2, 2), list1 = test::Bmp24(3, 1, 8);

  SkinFolder() {
    std::filesystem::create_directory(dir / "bmp");
    test::WriteFile(dir / "frame.bmp", frame);
    test::WriteFile(dir / "mask.bmp", mask);
    test::WriteFile(dir / "bmp" / "a.bmp", list0);
    test::WriteFile(dir / "b.bmp", list1);
    // List paths are relative to the description's folder and use backslashes, and one of them
    // points into a subfolder.
    WriteDescription(test::PackableDescription("frame.bmp", "mask.bmp", {"bmp\\a.bmp", "b.bmp"}));
  }
  void WriteDescription(const std::string& text) { test::WriteFile(dir / "skin.ini", text); }
  std::filesystem::path ini() const { return dir / "skin.ini"; }
};

TEST(StoredSkin, HoldsNothingUntilItsDataIsRead) {
  TskCompressedStoredSkin skin;
  EXPECT_TRUE(skin.IsEmpty());
  // Any read of data makes the skin non-empty, even a package with no pictures.
  Hold(skin, test::ZlibCompress(test::MakePackage(test::PackageLayout())));
  EXPECT_FALSE(skin.IsEmpty());
}

TEST(StoredSkin, DecompressPackageAppendsTheWholePackage) {
  const Bytes package =
      test::MakePackage(test::PackageLayout().WithPicture(test::Bmp24(40, 30)).WithText("x"));
  TskCompressedStoredSkin skin;
  Hold(skin, test::ZlibCompress(package));
  MemoryStream target;
  // Two bytes already sit in the target, and unpacking must add after them rather than overwrite
  // them.
  target.WriteBuffer("ab", 2);
  skin.DecompressPackage(target);
  ASSERT_EQ(target.Size(), package.size() + 2);
  EXPECT_TRUE(std::ranges::equal(target.bytes().subspan(2), package));
}

TEST(StoredSkin, BadDataIsACompressionError) {
  const Bytes package = test::MakePackage(test::PackageLayout().WithPicture(test::Bmp24(40, 30)));
  Bytes corrupt = test::ZlibCompress(package);
  // One copy has a flipped byte in the middle and the other loses its last six bytes; both must
  // fail with the same message.
  corrupt[corrupt.size() / 2] ^= 0xA5;
  Bytes cut = test::ZlibCompress(package);
  cut.resize(cut.size() - 6);

  for (const Bytes& bytes : {corrupt, cut}) {
    TskCompressedStoredSkin skin;
    Hold(skin, bytes);
    MemoryStream target;
    try {
      skin.DecompressPackage(target);
      ADD_FAILURE() << "bad data unpacked";
    } catch (const EDecompressionError& error) {
      EXPECT_STREQ(error.what(), "compression error");
    }
  }

  // One MiB of zeros compresses to a few bytes. With a limit of 524288 bytes, unpacking must
  // throw, and the target may exceed the limit by at most 4096 bytes, so the output stays bounded
  // while it is produced.
  TskCompressedStoredSkin bomb;
  Hold(bomb, test::ZlibCompress(Bytes(1 << 20, 0)));
  MemoryStream target;
  EXPECT_THROW(bomb.DecompressPackage(target, 1 << 19), EDecompressionError);
  EXPECT_LE(target.Size(), (1u << 19) + 4096);
}

TEST(StoredSkin, AnUnpackedSizeIsOnlyAHint) {
  const Bytes package = test::MakePackage(
      test::PackageLayout().WithPicture(test::Bmp24(150, 100)).WithText("[VERSION]\r\n"));
  Bytes compressed = test::ZlibCompress(package);
  compressed.insert(compressed.end(), {1, 2, 3});  // behind the zlib stream: never unpacked
  TskCompressedStoredSkin skin;
  Hold(skin, compressed);
  // New data starts with no size hint.
  EXPECT_EQ(skin.UnpackedSize(), 0u);
  const uint64_t length = package.size();
  // Hints of 0, 1, one short, exact, one over and a hundred times the length all give the same
  // bytes, so the result never depends on the hint.
  for (const uint64_t size :
       {uint64_t{0}, uint64_t{1}, length - 1, length, length + 1, length * 100}) {
    skin.SetUnpackedSize(size);
    const SharedBytes unpacked = skin.DecompressPackage();
    EXPECT_TRUE(std::ranges::equal(*unpacked, package)) << size;
  }
  // A stated size does not lift the limit, and new data forgets it.
  skin.SetUnpackedSize(package.size());
  // A limit one byte below the package size throws even though the hint matches the package, while
  // a limit equal to its size succeeds.
  EXPECT_THROW(skin.DecompressPackage(package.size() - 1), EDecompressionError);
  EXPECT_EQ(skin.DecompressPackage(package.size())->size(), package.size());
  Hold(skin, compressed);
  EXPECT_EQ(skin.UnpackedSize(), 0u);
}

TEST(StoredSkin, CompressedDataPropertyRoundTrips) {
  TskCompressedStoredSkin skin;
  const Bytes data = test::ZlibCompress(test::MakePackage(test::PackageLayout()));
  Hold(skin, data);
  MemoryStream stored;
  skin.WriteCompressedDataProperty(stored);

  // The expected record is a length byte and a 14-byte name, the byte 0x0A, the data length as
  // four little-endian bytes, and then the data.
  Bytes expected = {14, 'C', 'o', 'm', 'p', 'r', 'e', 's', 's', 'e', 'd', 'D', 'a', 't', 'a', 0x0A};
  const auto n = static_cast<uint32_t>(data.size());
  expected.insert(expected.end(),
                  {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)});
  expected.insert(expected.end(), data.begin(), data.end());
  EXPECT_TRUE(std::ranges::equal(stored.bytes(), expected));

  TskCompressedStoredSkin copy;
  stored.SetPosition(0);
  // Reading the record back into a fresh skin restores exactly the held bytes.
  copy.ReadCompressedDataProperty(stored);
  EXPECT_EQ(Held(copy), data);
}

TEST(StoredSkin, AMalformedPropertyLeavesTheHeldBytes) {
  TskCompressedStoredSkin source;
  Hold(source, {1, 2, 3});
  MemoryStream good;
  source.WriteCompressedDataProperty(good);
  auto altered = [&](size_t at, uint8_t value) {
    Bytes bytes(good.bytes().begin(), good.bytes().end());
    bytes[at] = value;
    return bytes;
  };
  // The broken records are: the name's first letter lowered, the byte after the name changed, the
  // length raised from 3 to 4 so it runs past the end, and the last data byte cut off.
  const Bytes bad[] = {altered(1, 'c'), altered(15, 0x06), altered(16, 4),
                       Bytes(good.bytes().begin(), good.bytes().end() - 1)};
  for (const Bytes& bytes : bad) {
    TskCompressedStoredSkin skin;
    Hold(skin, {9, 9});
    SpanStream stream(bytes);
    EXPECT_THROW(skin.ReadCompressedDataProperty(stream), EReadError);
    // Each failed read leaves the held data as {9, 9}.
    EXPECT_EQ(Held(skin), (Bytes{9, 9}));
  }
}

TEST(StoredSkin, PackDescriptionFileBuildsTheFolderIntoAPackage) {
  SkinFolder folder;
  TskCompressedStoredSkin skin;
  ASSERT_TRUE(skin.PackDescriptionFile(folder.ini()));
  // The packed data begins with the zlib header bytes 0x78 0xDA.
  ASSERT_GE(skin.compressed_data().size(), 2u);
  EXPECT_EQ(skin.compressed_data()[0], 0x78);
  EXPECT_EQ(skin.compressed_data()[1], 0xDA);

  const SkinPackage package = Unpack(skin);
  // The packer writes version 3, the frame and mask pictures byte for byte, no inactive picture,
  // the list pictures in description order, and the description text.
  EXPECT_EQ(package.version, 3);
  EXPECT_TRUE(std::ranges::equal(package.picture->picture.record(), folder.frame));
  EXPECT_FALSE(package.inactive_picture.has_value());
  EXPECT_TRUE(std::ranges::equal(package.mask->picture.record(), folder.mask));
  ASSERT_EQ(package.active_pictures.size(), 2u);
  EXPECT_TRUE(std::ranges::equal(package.active_pictures[0].picture.record(), folder.list0));
  EXPECT_TRUE(std::ranges::equal(package.active_pictures[1].picture.record(), folder.list1));
  EXPECT_EQ(package.description,
            test::PackableDescription("frame.bmp", "mask.bmp", {"bmp\\a.bmp", "b.bmp"}));
}

TEST(StoredSkin, PackedLinesEndInCrLf) {
  SkinFolder folder;
  // The description mixes LF, lone CR and CRLF line ends and has no line end after its last line.
  folder.WriteDescription(
      "[VERSION]\n[PICTURES]\rpicture=frame.bmp\nactivepicturescount=$1\n0=b.bmp\n"
      "[FORMINFO]\r\n[SKINOBJECTS]\n[SKINCONTROLS]");
  TskCompressedStoredSkin skin;
  ASSERT_TRUE(skin.PackDescriptionFile(folder.ini()));
  const SkinPackage package = Unpack(skin);
  EXPECT_EQ(package.active_pictures.size(), 1u);
  // Every line, the last one included, comes out ending in CRLF.
  EXPECT_EQ(package.description,
            "[VERSION]\r\n[PICTURES]\r\npicture=frame.bmp\r\nactivepicturescount=$1\r\n"
            "0=b.bmp\r\n[FORMINFO]\r\n[SKINOBJECTS]\r\n[SKINCONTROLS]\r\n");
}

TEST(StoredSkin, AFailedPackKeepsThePreviousSkin) {
  SkinFolder folder;
  TskCompressedStoredSkin skin;
  Hold(skin, {7, 7, 7});

  // Unlike the description that packs in the test above, this one has no [SKINCONTROLS] section,
  // and packing returns false instead of throwing.
  folder.WriteDescription("[VERSION]\r\n[PICTURES]\r\n[FORMINFO]\r\n[SKINOBJECTS]\r\n");
  EXPECT_FALSE(skin.PackDescriptionFile(folder.ini()));
  EXPECT_EQ(Held(skin), (Bytes{7, 7, 7}));

  // A missing mask file throws EFOpenError.
  folder.WriteDescription(test::PackableDescription("frame.bmp", "gone.bmp", {}));
  EXPECT_THROW(skin.PackDescriptionFile(folder.ini()), EFOpenError);
  Bytes rle = test::Bmp8(2, 2);
  // Byte 30 is the compression field of the BMP info header; a value of 1 marks 8-bit RLE, which
  // packing rejects with EInvalidGraphic.
  rle[30] = 1;
  test::WriteFile(folder.dir / "gone.bmp", rle);
  EXPECT_THROW(skin.PackDescriptionFile(folder.ini()), EInvalidGraphic);
  // Neither the false return nor either exception replaced the held bytes.
  EXPECT_EQ(Held(skin), (Bytes{7, 7, 7}));
}

TEST(CompressedSkinFile, SavedFilesLoadBack) {
  test::TempDir dir;
  TskCompressedStoredSkin skin;
  const Bytes data = test::ZlibCompress(test::MakePackage(test::PackageLayout().WithText("abc")));
  Hold(skin, data);
  // The reader must end up holding exactly the bytes that were saved.
  skin.SaveCompressedFile(dir / "skin.skn");

  {
    TskCompressedStoredSkin reader;
    ASSERT_TRUE(reader.LoadCompressedFile(dir / "skin.skn"));
    EXPECT_EQ(Held(reader), data);
  }
  // Bytes after the data belong to no one.
  std::ofstream(dir / "skin.skn", std::ios::app) << "trailing";
  TskCompressedStoredSkin reader;
  ASSERT_TRUE(reader.LoadCompressedFile(dir / "skin.skn"));
  EXPECT_EQ(Held(reader), data);
}

TEST(CompressedSkinFile, NewerOrShortFilesAreNotTaken) {
  test::TempDir dir;
  // Each file begins with a four-byte little-endian value and then a four-byte data length. A
  // first value of 4 is refused with false. With a first value of 3, a length of 5 over only two
  // bytes, or a length of all ones, throws EReadError.
  test::WriteFile(dir / "new.skn", Bytes{4, 0, 0, 0, 1, 0, 0, 0, 0x78});
  test::WriteFile(dir / "short.skn", Bytes{3, 0, 0, 0, 5, 0, 0, 0, 0x78, 0xDA});
  test::WriteFile(dir / "negative.skn", Bytes{3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});

  TskCompressedStoredSkin skin;
  Hold(skin, {1});
  EXPECT_FALSE(skin.LoadCompressedFile(dir / "new.skn"));
  // A refused file still clears whatever the skin held.
  EXPECT_TRUE(skin.IsEmpty());

  Hold(skin, {1});
  EXPECT_THROW(skin.LoadCompressedFile(dir / "short.skn"), EReadError);
  EXPECT_THROW(skin.LoadCompressedFile(dir / "negative.skn"), EReadError);
  // Read errors leave the held bytes in place.
  EXPECT_EQ(Held(skin), Bytes{1});
}

TEST(StoredSkinDesign, NamesAreOnlyKeptUnlessDesigned) {
  SkinFolder folder;
  const std::string full_path = PathText(folder.ini());
  TskCompressedStoredSkin skin;
  skin.SetFileName(full_path);
  EXPECT_EQ(skin.FileName(), full_path);
  EXPECT_TRUE(skin.IsEmpty());

  // With designing and loading both set, the full path is kept and nothing is loaded, just as when
  // not designing.
  skin.SetDesigning(true);
  skin.SetLoading(true);
  skin.SetFileName(full_path);
  skin.SetCompressedFileName("C:\\skins\\other.skn");
  EXPECT_EQ(skin.FileName(), full_path);
  EXPECT_EQ(skin.CompressedFileName(), "C:\\skins\\other.skn");
  EXPECT_TRUE(skin.IsEmpty());
}

TEST(StoredSkinDesign, DesignedNamesKeepTheBareNameAndFillTheData) {
  SkinFolder folder;
  TskCompressedStoredSkin skin;
  skin.SetDesigning(true);
  // In design mode alone, setting the name packs the named description into the skin and keeps
  // only the bare file name.
  skin.SetFileName(PathText(folder.ini()));
  EXPECT_EQ(skin.FileName(), "skin.ini");
  EXPECT_EQ(Unpack(skin).active_pictures.size(), 2u);

  skin.SaveCompressedFile(folder.dir / "skin.skn");
  TskCompressedStoredSkin other;
  other.SetDesigning(true);
  // Setting a compressed file name in design mode loads that file's data.
  other.SetCompressedFileName(PathText(folder.dir / "skin.skn"));
  EXPECT_EQ(other.CompressedFileName(), "skin.skn");
  EXPECT_EQ(Held(other), Held(skin));

  // A missing file throws, but the bare name has already been stored.
  EXPECT_THROW(other.SetCompressedFileName("C:\\no\\such\\file.skn"), EFOpenError);
  EXPECT_EQ(other.CompressedFileName(), "file.skn");
}

}  // namespace
}  // namespace plumo
