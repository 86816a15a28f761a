/*
 * Tests the skintool commands end to end through skintool::Run. Pack and unpack move a skin
 * between a folder and a compressed file. Info and section report it as JSON. Render draws one
 * control section and frame draws the whole window as BMP pictures. Bad input must fail with a
 * message. Skins come either from WriteSkinFolder, packed by the tool itself, or from raw packages
 * built with test::PackageLayout and read with --raw. Drawn pictures are compared with the compose
 * functions called directly, or traced with SourceOf on coordinate pictures whose pixels record
 * their position.
 */
#include "skintool/skintool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "base/file_bytes.h"
#include "base/stream.h"
#include "skin/data/stored_skin.h"
#include "skin/paint/compose.h"
#include "skin/paint/picture_pixels.h"
#include "support/pictures.h"
#include "support/skin_builders.h"
#include "support/temp_dir.h"

namespace plumo {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// Unlike the check tests, output and error text are kept apart, so a test can tell a report from a
// failure message.
struct Result {
  int code;
  std::string out;
  std::string err;
};

Result Skintool(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = skintool::Run(args, out, err);
  return {code, out.str(), err.str()};
}

// JSON without its layout, so tests can look for whole fragments.
std::string Compact(std::string json) {
  // Every whitespace character is removed, including spaces inside JSON strings. The expected
  // fragments here are therefore written with no spaces at all.
  std::erase_if(json, [](unsigned char c) { return std::isspace(c); });
  return json;
}

// A skin folder as an author keeps one, with a picture of every kind the format allows.
void WriteSkinFolder(const fs::path& folder) {
  fs::create_directories(folder);
  // One picture for each bit depth and header kind listed, so packing and unpacking must carry
  // every one of these record shapes.
  const std::vector<std::pair<std::string, Bytes>> pictures = {
      {"one.bmp", test::Bmp1(9, 3)},     {"four.bmp", test::Bmp4(5, 5)},
      {"eight.bmp", test::Bmp8(7, 2)},   {"sixteen.bmp", test::Bmp16BitFields(3, 3)},
      {"core.bmp", test::BmpCore(6, 2)}, {"thirtytwo.bmp", test::Bmp32(2, 4)},
  };
  std::vector<std::string> names;
  for (const auto& [name, bytes] : pictures) {
    test::WriteFile(folder / name, bytes);
    names.push_back(name);
  }
  test::WriteFile(folder / "frame.bmp", test::Bmp24(21, 28));
  test::WriteFile(folder / "mask.bmp", test::Bmp24(21, 28, 7));
  std::string description = test::PackableDescription("frame.bmp", "mask.bmp", names);
  const std::string empty_lists = "[SKINOBJECTS]\r\ncount=0\r\n[SKINCONTROLS]\r\ncount=0\r\n";
  // Replaces the empty object and control lists with a caption, a close button and one tool
  // button, so info and section have entries in both lists to report.
  description.replace(description.find(empty_lists), empty_lists.size(),
                      "[SKINOBJECTS]\r\ncount=2\r\n0=caption:caption\r\n1=closebutton:stdbutton\r\n"
                      "[SKINCONTROLS]\r\ncount=1\r\n0=toolbutton:button\r\n"
                      "[closebutton]\r\ncommand=cmclose\r\nskinrect=10,0,21,9\r\n"
                      "[toolbutton]\r\npictureindex=4\r\nskinrect=55,31,80,57\r\n"
                      "fontcolor=12163713\r\n");
  test::WriteFile(folder / "skin.ini", description);
}

Bytes Unpacked(const fs::path& skin_file) {
  TskCompressedStoredSkin stored;
  // Loads the compressed .skn file and inflates it to the raw package bytes, which the tests
  // compare or write out for --raw.
  stored.LoadCompressedFile(skin_file);
  MemoryStream unpacked;
  stored.DecompressPackage(unpacked);
  return unpacked.TakeBytes();
}

TEST(SkintoolPackUnpack, UnpackThenPackGivesTheSamePackageBytes) {
  test::TempDir dir;
  WriteSkinFolder(dir / "src");
  // Packs the folder, unpacks it into a new folder, and packs that folder again.
  ASSERT_EQ(Skintool({"pack", (dir / "src/skin.ini").string(), (dir / "a.skn").string()}).code, 0);
  ASSERT_EQ(Skintool({"unpack", (dir / "a.skn").string(), (dir / "out").string()}).code, 0);
  ASSERT_EQ(Skintool({"pack", (dir / "out/skin.ini").string(), (dir / "b.skn").string()}).code, 0);

  // Both the raw packages and the compressed files must be equal. Packing the same package twice
  // must therefore give the same compressed bytes.
  EXPECT_EQ(Unpacked(dir / "a.skn"), Unpacked(dir / "b.skn"));
  EXPECT_EQ(ReadFileBytes(dir / "a.skn"), ReadFileBytes(dir / "b.skn"));
  // Each record comes out byte for byte as the author's file.
  EXPECT_EQ(ReadFileBytes(dir / "out/core.bmp"), test::BmpCore(6, 2));
  EXPECT_EQ(ReadFileBytes(dir / "out/sixteen.bmp"), test::Bmp16BitFields(3, 3));
}

TEST(SkintoolPackUnpack, StoredAndRawInputsReadTheSameSkin) {
  test::TempDir dir;
  WriteSkinFolder(dir / "src");
  const std::string ini = (dir / "src/skin.ini").string();
  ASSERT_EQ(Skintool({"pack", ini, (dir / "a.skn").string()}).code, 0);
  ASSERT_EQ(Skintool({"pack", ini, (dir / "a.zlib").string(), "--stored"}).code, 0);
  // The raw package is the .skn file's own content, so all three forms hold one package.
  WriteFileBytes(dir / "a.pkg", Unpacked(dir / "a.skn"));

  // The info report must not depend on which of the three forms the skin was read from.
  const std::string from_file = Skintool({"info", (dir / "a.skn").string()}).out;
  EXPECT_EQ(Skintool({"info", (dir / "a.zlib").string(), "--stored"}).out, from_file);
  EXPECT_EQ(Skintool({"info", (dir / "a.pkg").string(), "--raw"}).out, from_file);
  // The bare zlib bytes begin with the header of the best compression level.
  const Bytes stored = ReadFileBytes(dir / "a.zlib");
  ASSERT_GE(stored.size(), 2u);
  EXPECT_EQ(stored[0], 0x78);
  EXPECT_EQ(stored[1], 0xDA);
}

TEST(SkintoolPackUnpack, AFolderWithoutTheRequiredSectionsIsReported) {
  test::TempDir dir;
  test::WriteFile(dir / "skin.ini", std::string_view("[VERSION]\r\n[PICTURES]\r\n"));
  // Both [SKINOBJECTS] and [SKINCONTROLS] are missing. The message names [SKINCONTROLS].
  const Result result = Skintool({"pack", (dir / "skin.ini").string(), (dir / "a.skn").string()});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("[SKINCONTROLS]"), std::string::npos);
  // A failed pack leaves no output file behind.
  EXPECT_FALSE(fs::exists(dir / "a.skn"));
}

TEST(SkintoolPackUnpack, PictureNamesCannotEscapeTheOutputFolder) {
  test::TempDir dir;
  const Bytes package =
      test::MakePackage(test::PackageLayout()
                            .WithPicture(test::Bmp24(2, 2))
                            .WithText("[PICTURES]\r\npicture=..\\..\\evil.bmp\r\n"));
  WriteFileBytes(dir / "evil.pkg", package);
  const Result result =
      Skintool({"unpack", (dir / "evil.pkg").string(), (dir / "out").string(), "--raw"});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("outside the output folder"), std::string::npos);
  // From dir/out, two ".." steps land in dir's parent, which is where a stray file would appear.
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "evil.bmp"));
}

TEST(SkintoolInfo, DescribesRecordsSectionsAndFrameValues) {
  test::TempDir dir;
  WriteSkinFolder(dir / "src");
  ASSERT_EQ(Skintool({"pack", (dir / "src/skin.ini").string(), (dir / "a.skn").string()}).code, 0);
  const Result result = Skintool({"info", (dir / "a.skn").string()});
  ASSERT_EQ(result.code, 0) << result.err;
  const std::string json = Compact(result.out);

  const size_t frame_length = test::Bmp24(21, 28).size();
  EXPECT_NE(json.find("\"version\":3"), std::string::npos);
  // The frame record sits at offset 5, and its length is the whole encoded 21 x 28 file.
  EXPECT_NE(json.find("\"picture\":{\"offset\":5,\"length\":" + std::to_string(frame_length) +
                      ",\"width\":21,\"height\":28,\"bits\":24}"),
            std::string::npos)
      << json;
  // A skin with no inactive picture reports it as null rather than leaving the key out.
  EXPECT_NE(json.find("\"inactivepicture\":null"), std::string::npos);
  // The core-header picture, 6 x 2, is reported with 8 bits.
  EXPECT_NE(json.find("\"width\":6,\"height\":2,\"bits\":8}"), std::string::npos);
  EXPECT_NE(json.find("{\"section\":\"closebutton\",\"class\":\"TskDataSkinStdButton\"}"),
            std::string::npos);
  EXPECT_NE(json.find("\"controls\":[{\"section\":\"toolbutton\",\"class\":"
                      "\"TskDataSkinButtonControl\"}]"),
            std::string::npos);
  // The frame values are those PackableDescription writes for this folder.
  EXPECT_NE(json.find("\"clientrect\":[3,30,207,279]"), std::string::npos);
  // With a mask, an empty mask area becomes the client rectangle.
  EXPECT_NE(json.find("\"maskrectarea\":[3,30,207,279]"), std::string::npos);
  EXPECT_NE(json.find("\"buttonsinleft\":false"), std::string::npos);
}

TEST(SkintoolInfo, ASkinTheProgramHoldsAsEmptyIsReportedSo) {
  test::TempDir dir;
  const auto info = [&](const std::string& name, Bytes bytes, std::vector<std::string> form) {
    WriteFileBytes(dir / name, bytes);
    std::vector<std::string> args = {"info", (dir / name).string()};
    args.insert(args.end(), form.begin(), form.end());
    const Result result = Skintool(args);
    EXPECT_EQ(result.code, 0) << name << ": " << result.err;
    return Compact(result.out);
  };
  // A raw package of version 7 is read as an empty skin with its version kept. info still
  // succeeds.
  EXPECT_EQ(info("new.pkg", test::MakePackage(test::PackageLayout().WithVersion(7)), {"--raw"}),
            "{\"version\":7,\"empty\":true}");
  // A compressed skin file above version 3 leaves the program's stored skin without data.
  EXPECT_EQ(info("new.skn", {9, 0, 0, 0, 0, 0, 0, 0}, {}), "{\"version\":9,\"empty\":true}");
  // No data at all is an empty skin, not a broken one.
  EXPECT_EQ(info("none.zlib", {}, {"--stored"}), "{\"version\":null,\"empty\":true}");
  // A version-3 file whose remaining bytes are all zero holds no data, so its version is null.
  EXPECT_EQ(info("none.skn", {3, 0, 0, 0, 0, 0, 0, 0}, {}), "{\"version\":null,\"empty\":true}");

  const Result section = Skintool({"section", (dir / "none.skn").string(), "panel"});
  EXPECT_EQ(section.code, 1);
  // Commands that need a section fail on an empty skin with this exact message.
  EXPECT_EQ(section.err, "the skin is empty: it holds no data\n");
}

TEST(SkintoolInfo, BrokenInputFailsWithTheLoadersMessage) {
  test::TempDir dir;
  test::WriteFile(dir / "junk.zlib", std::string_view("not zlib at all"));
  Result result = Skintool({"info", (dir / "junk.zlib").string(), "--stored"});
  EXPECT_EQ(result.code, 1);
  // The loader's own message is printed unchanged.
  EXPECT_EQ(result.err, "compression error\n");

  result = Skintool({"info", (dir / "missing.skn").string()});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("missing.skn"), std::string::npos);

  // An unknown command exits with 2, while a known command missing its file exits with 1.
  EXPECT_EQ(Skintool({"frobnicate"}).code, 2);
  EXPECT_EQ(Skintool({"info"}).code, 1);
}

TEST(SkintoolSection, ListsEveryKeyOfTheClassInLoadOrder) {
  test::TempDir dir;
  WriteSkinFolder(dir / "src");
  ASSERT_EQ(Skintool({"pack", (dir / "src/skin.ini").string(), (dir / "a.skn").string()}).code, 0);

  Result result = Skintool({"section", (dir / "a.skn").string(), "toolbutton"});
  ASSERT_EQ(result.code, 0) << result.err;
  std::string json = Compact(result.out);
  // rfind with position 0 tests that the JSON starts with this text. The first keys of the class
  // must come in load order, with maskpictureindex filled in at its default of -1.
  EXPECT_EQ(json.rfind("{\"section\":\"toolbutton\",\"list\":\"SKINCONTROLS\","
                       "\"class\":\"TskDataSkinButtonControl\",\"values\":{\"pictureindex\":\"4\","
                       "\"maskpictureindex\":\"-1\",\"skinrect\":\"55,31,80,57\",",
                       0),
            0u)
      << json;
  EXPECT_NE(json.find("\"fontcolor\":\"12163713\""), std::string::npos);
  // morphkind is the last key listed, shown here at its default mkdefault.
  EXPECT_NE(json.find("\"morphkind\":\"mkdefault\"}}"), std::string::npos);

  result = Skintool({"section", (dir / "a.skn").string(), "closebutton"});
  json = Compact(result.out);
  EXPECT_NE(json.find("\"list\":\"SKINOBJECTS\""), std::string::npos);
  EXPECT_NE(json.find("\"command\":\"cmclose\""), std::string::npos);

  // With --controls only the control list is searched, and closebutton is an object, so the lookup
  // fails and the error names the section.
  result = Skintool({"section", (dir / "a.skn").string(), "closebutton", "--controls"});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("closebutton"), std::string::npos);
}

// --- render and frame -----------------------------------------------------------------------

// One picture of 40 × 30 whose pixels name their position, and controls of every sizing kind
// with heads and tails of different lengths, so a piece taken from the wrong place shows.
constexpr const char* kControlsDescription =
    "[VERSION]\r\n[PICTURES]\r\n[FORMINFO]\r\n[SKINOBJECTS]\r\ncount=0\r\n"
    "[SKINCONTROLS]\r\ncount=6\r\n0=panel:panel\r\n1=bar:button\r\n2=column:panel\r\n"
    "3=still:panel\r\n4=nopicture:panel\r\n5=huge:panel\r\n"
    "[panel]\r\npictureindex=0\r\nskinrect=2,3,22,17\r\nlefttoppoint=5,3\r\n"
    "righttoppoint=15,4\r\nleftbottompoint=4,11\r\nrightbottompoint=16,10\r\n"
    "clientrect=3,2,17,12\r\n"
    "[bar]\r\npictureindex=0\r\nskinrect=0,20,12,26\r\nlefttoppoint=4,2\r\n"
    "righttoppoint=9,2\r\nclientrect=1,1,11,5\r\nactiveskinrect=12,20,24,26\r\n"
    "[column]\r\npictureindex=0\r\nskinrect=30,0,36,12\r\nlefttoppoint=2,3\r\n"
    "leftbottompoint=2,8\r\nclientrect=1,3,5,8\r\n"
    "[still]\r\npictureindex=0\r\nskinrect=24,20,30,25\r\n"
    "[nopicture]\r\npictureindex=7\r\nskinrect=0,0,4,4\r\n"
    "[huge]\r\npictureindex=0\r\nskinrect=0,0,30000,30000\r\n";

// A frame picture of 30 × 24 with borders of 3 (left, right, bottom) and 8 (top).
constexpr const char* kFrameInfo =
    "[FORMINFO]\r\nclientrect=3,8,27,21\r\nlefttoppoint=8,10\r\nrighttoppoint=22,10\r\n"
    "leftbottompoint=8,19\r\nrightbottompoint=22,19\r\nmaskrectarea=3,8,27,21\r\n";

std::string FrameDescription(std::string_view extra_info = "") {
  // extra_info follows kFrameInfo directly, so its lines land inside [FORMINFO].
  return "[VERSION]\r\n[PICTURES]\r\n" + std::string(kFrameInfo) + std::string(extra_info) +
         "[SKINOBJECTS]\r\ncount=0\r\n[SKINCONTROLS]\r\ncount=0\r\n";
}

// The mask cuts the window's first column and last row away.
Bitmap FrameMask() {
  // Every row starts with '.', and the last row is all '.', which marks the column and row the
  // mask cuts away.
  std::vector<std::string> rows(24, "." + std::string(29, '#'));
  rows.back() = std::string(30, '.');
  return test::PictureFromRows(rows);
}

// An unpacked package on disk, for --raw.
std::string WriteRawSkin(const test::TempDir& dir, const std::string& name,
                         const test::PackageLayout& layout) {
  // Writes the package under the given name and returns its path for the command line.
  WriteFileBytes(dir / name, test::MakePackage(layout));
  return (dir / name).string();
}

std::string ControlsSkin(const test::TempDir& dir) {
  // This skin has active picture 0 and no frame picture, which the frame failure at the end of the
  // file relies on.
  return WriteRawSkin(dir, "controls.pkg",
                      test::PackageLayout()
                          .WithActive({EncodeBmp24(test::CoordinatePicture(40, 30))})
                          .WithText(kControlsDescription));
}

Bitmap ReadBmp(const fs::path& path) {
  return BitmapFromPicture(test::PictureFrom(ReadFileBytes(path)));
}

Color Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return Color::from_rgb(r, g, b);
}

TEST(SkintoolRender, FramedAndBarSectionsMatchComposingDirectly) {
  test::TempDir dir;
  const std::string skin = ControlsSkin(dir);
  const Bitmap picture = test::CoordinatePicture(40, 30);

  Result result = Skintool({"render", skin, "--raw", "--section", "panel", "--size", "53x29",
                            (dir / "panel.bmp").string()});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(Compact(result.out), "{\"width\":53,\"height\":29,\"sizing\":\"framed\"}");
  // The panel's corner points and client rectangle, copied from kControlsDescription.
  const SkinAnchors panel{{5, 3}, {15, 4}, {4, 11}, {16, 10}, {3, 2, 17, 12}};
  Bitmap expected;
  // The expected picture is built from the panel's skinrect of 20 x 14 (22 - 2 by 17 - 3), scaled
  // to the requested 53 x 29.
  ComposeFramedImageTiled(panel, DeriveTargetAnchors(panel, 20, 14, 53, 29), expected, picture,
                          {2, 3, 22, 17}, 53, 29, true);
  EXPECT_EQ(ReadBmp(dir / "panel.bmp"), expected);

  // A bar keeps its section's height; pressed without a pressed look shows the hover look.
  result = Skintool({"render", skin, "--raw", "--section", "bar", "--size", "31x50", "--state",
                     "down", (dir / "bar.bmp").string()});
  ASSERT_EQ(result.code, 0) << result.err;
  // The height 6 comes from the bar's skinrect, 26 - 20.
  EXPECT_EQ(Compact(result.out), "{\"width\":31,\"height\":6,\"sizing\":\"horizontalbar\"}");
  // The head is lefttoppoint x = 4, and the tail is the skinrect width 12 minus righttoppoint x 9,
  // which is 3. The rectangle is the activeskinrect.
  ComposeHorizontalBar(4, 3, expected, picture, {12, 20, 24, 26}, 31);
  EXPECT_EQ(ReadBmp(dir / "bar.bmp"), expected);
  // Disabled without a disabled look shows the normal one.
  ASSERT_EQ(Skintool({"render", skin, "--raw", "--section", "bar", "--size", "31x6", "--state",
                      "disabled", (dir / "disabled.bmp").string()})
                .code,
            0);
  // The normal skinrect is 0,20,12,26.
  ComposeHorizontalBar(4, 3, expected, picture, {0, 20, 12, 26}, 31);
  EXPECT_EQ(ReadBmp(dir / "disabled.bmp"), expected);

  result = Skintool({"render", skin, "--raw", "--section", "column", "--size", "99x20",
                     (dir / "column.bmp").string()});
  // The width 6 comes from the skinrect, 36 - 30, so the requested 99 is ignored.
  EXPECT_EQ(Compact(result.out), "{\"width\":6,\"height\":20,\"sizing\":\"verticalbar\"}");
  // The head is lefttoppoint y = 3, and the tail is the height 12 minus leftbottompoint y 8, which
  // is 4.
  ComposeVerticalBar(3, 4, expected, picture, {30, 0, 36, 12}, 20);
  EXPECT_EQ(ReadBmp(dir / "column.bmp"), expected);

  // A fixed section takes exactly its own size.
  result = Skintool({"render", skin, "--raw", "--section", "still", "--size", "99x99",
                     (dir / "still.bmp").string()});
  // The size is the skinrect 24..30 by 20..25, whatever size was asked for.
  EXPECT_EQ(Compact(result.out), "{\"width\":6,\"height\":5,\"sizing\":\"fixed\"}");
  const Bitmap still = ReadBmp(dir / "still.bmp");
  // The first and last pixels trace to the skinrect's top-left (24, 20) and bottom-right (29, 24).
  EXPECT_EQ(test::SourceOf(still, 0, 0), (Point{24, 20}));
  EXPECT_EQ(test::SourceOf(still, 5, 4), (Point{29, 24}));
}

TEST(SkintoolFrame, WindowSizeImageAndRegionFollowTheSkin) {
  test::TempDir dir;
  const std::string skin =
      WriteRawSkin(dir, "frame.pkg",
                   test::PackageLayout()
                       .WithPicture(EncodeBmp24(test::CoordinatePicture(30, 24)))
                       .WithMask(EncodeBmp24(FrameMask()))
                       .WithText(FrameDescription()));
  Result result =
      Skintool({"frame", skin, "--raw", "--client", "50x40", (dir / "frame.bmp").string(),
                "--region", (dir / "region.bmp").string()});
  ASSERT_EQ(result.code, 0) << result.err;
  // The width is 3 + 50 + (30 - 27) = 56, and the height is 8 + 40 + (24 - 21) = 51. The region
  // starts at x = 1 and ends at y = 50, so the mask's cut column and row are excluded.
  EXPECT_EQ(Compact(result.out), "{\"width\":56,\"height\":51,\"region\":[1,0,56,50]}");

  const Bitmap frame = ReadBmp(dir / "frame.bmp");
  ASSERT_EQ(frame.width(), 56);
  EXPECT_EQ(test::SourceOf(frame, 0, 0), (Point{0, 0}));
  // The window's corners trace to the picture's corners, so the borders keep their pixels at any
  // client size.
  EXPECT_EQ(test::SourceOf(frame, 55, 50), (Point{29, 23}));
  EXPECT_EQ(test::SourceOf(frame, 55, 8), (Point{29, 8}));
  EXPECT_EQ(test::SourceOf(frame, 2, 9), (Point{2, 9}));
  // The client area (3, 8)..(53, 48) repeats the picture's client rectangle from its corner.
  EXPECT_EQ(test::SourceOf(frame, 3, 8), (Point{3, 8}));
  // The picture's client rectangle is 24 wide (27 - 3), so client x = 24 starts a second tile.
  EXPECT_EQ(test::SourceOf(frame, 3 + 24, 8), (Point{3, 8}));
  // Client (25, 15) becomes (25 mod 24, 15 mod 13) = (1, 2) in the 24 x 13 client rectangle, which
  // is picture (3 + 1, 8 + 2).
  EXPECT_EQ(test::SourceOf(frame, 3 + 25, 8 + 13 + 2), (Point{4, 10}));
  EXPECT_EQ(test::SourceOf(frame, 52, 47), (Point{4, 8}));  // client (49, 39): third tile down

  const Bitmap region = ReadBmp(dir / "region.bmp");
  ASSERT_EQ(region.width(), 56);
  ASSERT_EQ(region.height(), 51);
  // In the region picture, white marks pixels outside the window's region and black marks pixels
  // inside.
  EXPECT_EQ(region.pixel(0, 20), Rgb(255, 255, 255));
  EXPECT_EQ(region.pixel(1, 20), Rgb(0, 0, 0));
  EXPECT_EQ(region.pixel(30, 50), Rgb(255, 255, 255));
  EXPECT_EQ(region.pixel(30, 49), Rgb(0, 0, 0));
  EXPECT_EQ(region.pixel(55, 0), Rgb(0, 0, 0));

  // A client smaller than the skin allows gives the frame's minimum window.
  result = Skintool({"frame", skin, "--raw", "--client", "1x1", (dir / "small.bmp").string()});
  // The region again drops the first column and the last row of the 30 x 12 window.
  EXPECT_EQ(Compact(result.out), "{\"width\":30,\"height\":12,\"region\":[1,0,30,11]}");
}

TEST(SkintoolFrame, WithoutAMaskTheWindowKeepsItsRectangle) {
  test::TempDir dir;
  const std::string skin =
      WriteRawSkin(dir, "plain.pkg",
                   test::PackageLayout()
                       .WithPicture(EncodeBmp24(test::CoordinatePicture(30, 24)))
                       .WithText(FrameDescription()));
  // 24 x 13 is the picture's own client size, so the window comes out at the picture's 30 x 24.
  const Result result = Skintool({"frame", skin, "--raw", "--client", "24x13",
                                  (dir / "f.bmp").string(), "--region", (dir / "r.bmp").string()});
  ASSERT_EQ(result.code, 0) << result.err;
  // Without a mask the region is reported as null.
  EXPECT_EQ(Compact(result.out), "{\"width\":30,\"height\":24,\"region\":null}");
  // At its design size the client background is the picture's client area.
  const Bitmap frame = ReadBmp(dir / "f.bmp");
  EXPECT_EQ(test::SourceOf(frame, 3, 8), (Point{3, 8}));
  EXPECT_EQ(test::SourceOf(frame, 26, 20), (Point{26, 20}));
  const Bitmap region = ReadBmp(dir / "r.bmp");
  // The region picture is black at both corners, so the whole rectangle is kept.
  EXPECT_EQ(region.pixel(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(region.pixel(29, 23), Rgb(0, 0, 0));
}

TEST(SkintoolFrame, InactiveLooksDifferOnlyWhenTheSkinSaysSo) {
  test::TempDir dir;
  const auto frame_pair = [&](const std::string& name, const test::PackageLayout& layout) {
    const std::string skin = WriteRawSkin(dir, name + ".pkg", layout);
    const std::string active = (dir / (name + "-active.bmp")).string();
    const std::string inactive = (dir / (name + "-inactive.bmp")).string();
    EXPECT_EQ(Skintool({"frame", skin, "--raw", "--client", "40x30", active}).code, 0);
    // The same skin and client size, drawn once as active and once with --inactive.
    EXPECT_EQ(Skintool({"frame", skin, "--raw", "--client", "40x30", "--inactive", inactive}).code,
              0);
    return std::pair(ReadBmp(active), ReadBmp(inactive));
  };
  const Bytes picture = EncodeBmp24(test::CoordinatePicture(30, 24));

  // No inactive picture and no effect: the border stays as it is.
  auto [active, inactive] = frame_pair(
      "same", test::PackageLayout().WithPicture(picture).WithText(
                  FrameDescription("autorenderinginactiveimage=0\r\ninactiveeffect=ieinvert\r\n")));
  EXPECT_EQ(active, inactive);

  // The effect changes the border only; the client background keeps its colours.
  std::tie(active, inactive) =
      frame_pair("effect", test::PackageLayout().WithPicture(picture).WithText(FrameDescription(
                               "autorenderinginactiveimage=1\r\ninactiveeffect=ieinvert\r\n")));
  // The coordinate picture's pixel (0, 0) is 1,0,0. Inverting gives 255 minus each channel:
  // 254,255,255.
  EXPECT_EQ(active.pixel(0, 0), Rgb(1, 0, 0));
  EXPECT_EQ(inactive.pixel(0, 0), Rgb(254, 255, 255));
  // Pixel (10, 20) lies in the client area, which for a 40 x 30 client spans x 3..42 and y 8..37,
  // so the effect leaves it as it was.
  EXPECT_EQ(inactive.pixel(10, 20), active.pixel(10, 20));

  // An inactive picture replaces the border, not the client background.
  std::tie(active, inactive) = frame_pair(
      "picture", test::PackageLayout()
                     .WithPicture(picture)
                     .WithInactivePicture(EncodeBmp24(test::CoordinatePicture(30, 24, 2)))
                     .WithText(FrameDescription()));
  // The border of the inactive frame traces to the second picture, while the client pixel at (10,
  // 20) still traces to the first.
  EXPECT_EQ(test::SourceOf(active, 0, 0, 1), (Point{0, 0}));
  EXPECT_EQ(test::SourceOf(inactive, 0, 0, 2), (Point{0, 0}));
  EXPECT_EQ(test::SourceOf(inactive, 10, 20, 1), (Point{10, 20}));
}

TEST(SkintoolPreview, BadArgumentsFailWithAMessage) {
  test::TempDir dir;
  const std::string skin = ControlsSkin(dir);
  const std::string out = (dir / "out.bmp").string();
  const auto fails_with = [&](std::vector<std::string> args, std::string_view words) {
    const Result result = Skintool(std::move(args));
    EXPECT_EQ(result.code, 1) << words;
    EXPECT_NE(result.err.find(words), std::string::npos) << result.err;
  };
  fails_with({"render", skin, "--raw", "--size", "8x8", out}, "--section");
  fails_with({"render", skin, "--raw", "--section", "panel", out}, "--size");
  // A zero size fails, and the message contains 80x26.
  fails_with({"render", skin, "--raw", "--section", "panel", "--size", "0x5", out}, "80x26");
  fails_with({"render", skin, "--raw", "--section", "panel", "--size", "8by8", out}, "8by8");
  // 40000 is beyond 32767.
  fails_with({"render", skin, "--raw", "--section", "panel", "--size", "40000x5", out}, "32767");
  // Sizes a window may have but no preview can hold in memory are refused in the tool's words.
  fails_with({"render", skin, "--raw", "--section", "panel", "--size", "32767x32767", out},
             "--size asks for 32767x32767, larger than skintool draws: at most 16777216 pixels");
  fails_with({"render", skin, "--raw", "--section", "huge", "--size", "8x8", out},
             "section \"huge\" has a skinrect of 30000x30000, larger than any screen");
  fails_with({"frame", skin, "--raw", "--client", "32767x32767", out}, "--client asks for");
  fails_with({"render", skin, "--raw", "--section", "panel", "--size", "8x8", "--size", "9x9", out},
             "twice");
  fails_with(
      {"render", skin, "--raw", "--section", "panel", "--size", "8x8", "--state", "hover", out},
      "hover");
  // Section names match case, so "Panel" does not find [panel], and the message quotes the name as
  // given.
  fails_with({"render", skin, "--raw", "--section", "Panel", "--size", "8x8", out}, "\"Panel\"");
  fails_with({"render", skin, "--raw", "--section", "nopicture", "--size", "8x8", out},
             "picture 7");
  fails_with({"render", skin, "--raw", "--section", "panel", "--size"}, "--size needs a value");
  // A missing output path is reported with the usage text.
  fails_with({"render", skin, "--raw", "--section", "panel", "--size", "8x8"}, "usage");
  fails_with({"frame", skin, "--raw", out}, "--client");
  fails_with({"frame", skin, "--raw", "--client", "40x30", "--inactve", out}, "--inactve");
  // The controls' skin has no frame picture to draw a window from.
  fails_with({"frame", skin, "--raw", "--client", "40x30", out}, "frame picture");
  // None of the failing runs may have written the output picture.
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace plumo
