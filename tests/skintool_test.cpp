#include "skintool/skintool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "base/stream.h"
#include "skin/data/file_bytes.h"
#include "skin/data/stored_skin.h"
#include "support/skin_builders.h"
#include "support/temp_dir.h"

namespace plumo {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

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
  std::erase_if(json, [](unsigned char c) { return std::isspace(c); });
  return json;
}

// A skin folder as an author keeps one, with a picture of every kind the format allows.
void WriteSkinFolder(const fs::path& folder) {
  fs::create_directories(folder);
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
  stored.LoadCompressedFile(skin_file);
  MemoryStream unpacked;
  stored.DecompressPackage(unpacked);
  return unpacked.TakeBytes();
}

TEST(SkintoolPackUnpack, UnpackThenPackGivesTheSamePackageBytes) {
  test::TempDir dir;
  WriteSkinFolder(dir / "src");
  ASSERT_EQ(Skintool({"pack", (dir / "src/skin.ini").string(), (dir / "a.skn").string()}).code, 0);
  ASSERT_EQ(Skintool({"unpack", (dir / "a.skn").string(), (dir / "out").string()}).code, 0);
  ASSERT_EQ(Skintool({"pack", (dir / "out/skin.ini").string(), (dir / "b.skn").string()}).code, 0);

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
  WriteFileBytes(dir / "a.pkg", Unpacked(dir / "a.skn"));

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
  const Result result = Skintool({"pack", (dir / "skin.ini").string(), (dir / "a.skn").string()});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("[SKINCONTROLS]"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "a.skn"));
}

TEST(SkintoolPackUnpack, PictureNamesCannotEscapeTheOutputFolder) {
  test::TempDir dir;
  const Bytes package =
      test::MakePackage(test::PackageSpec()
                            .WithPicture(test::Bmp24(2, 2))
                            .WithText("[PICTURES]\r\npicture=..\\..\\evil.bmp\r\n"));
  WriteFileBytes(dir / "evil.pkg", package);
  const Result result =
      Skintool({"unpack", (dir / "evil.pkg").string(), (dir / "out").string(), "--raw"});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("outside the output folder"), std::string::npos);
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
  EXPECT_NE(json.find("\"picture\":{\"offset\":5,\"length\":" + std::to_string(frame_length) +
                      ",\"width\":21,\"height\":28,\"bits\":24}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"inactivepicture\":null"), std::string::npos);
  EXPECT_NE(json.find("\"width\":6,\"height\":2,\"bits\":8}"), std::string::npos);
  EXPECT_NE(json.find("{\"section\":\"closebutton\",\"class\":\"TskDataSkinStdButton\"}"),
            std::string::npos);
  EXPECT_NE(json.find("\"controls\":[{\"section\":\"toolbutton\",\"class\":"
                      "\"TskDataSkinButtonControl\"}]"),
            std::string::npos);
  EXPECT_NE(json.find("\"clientrect\":[3,30,207,279]"), std::string::npos);
  // With a mask, an empty mask area becomes the client rectangle.
  EXPECT_NE(json.find("\"maskrectarea\":[3,30,207,279]"), std::string::npos);
  EXPECT_NE(json.find("\"buttonsinleft\":false"), std::string::npos);
}

TEST(SkintoolInfo, ATooNewPackageIsReportedAsEmpty) {
  test::TempDir dir;
  WriteFileBytes(dir / "new.pkg", test::MakePackage(test::PackageSpec().WithVersion(7)));
  const Result result = Skintool({"info", (dir / "new.pkg").string(), "--raw"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(Compact(result.out), "{\"version\":7,\"empty\":true}");
}

TEST(SkintoolInfo, BrokenInputFailsWithTheLoadersMessage) {
  test::TempDir dir;
  test::WriteFile(dir / "junk.zlib", std::string_view("not zlib at all"));
  Result result = Skintool({"info", (dir / "junk.zlib").string(), "--stored"});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err, "compression error\n");

  result = Skintool({"info", (dir / "missing.skn").string()});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("missing.skn"), std::string::npos);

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
  EXPECT_EQ(json.rfind("{\"section\":\"toolbutton\",\"list\":\"SKINCONTROLS\","
                       "\"class\":\"TskDataSkinButtonControl\",\"values\":{\"pictureindex\":\"4\","
                       "\"maskpictureindex\":\"-1\",\"skinrect\":\"55,31,80,57\",",
                       0),
            0u)
      << json;
  EXPECT_NE(json.find("\"fontcolor\":\"12163713\""), std::string::npos);
  EXPECT_NE(json.find("\"morphkind\":\"mkdefault\"}}"), std::string::npos);

  result = Skintool({"section", (dir / "a.skn").string(), "closebutton"});
  json = Compact(result.out);
  EXPECT_NE(json.find("\"list\":\"SKINOBJECTS\""), std::string::npos);
  EXPECT_NE(json.find("\"command\":\"cmclose\""), std::string::npos);

  result = Skintool({"section", (dir / "a.skn").string(), "closebutton", "--controls"});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("closebutton"), std::string::npos);
}

}  // namespace
}  // namespace plumo
