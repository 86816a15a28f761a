/*
 * Tests WriteUtf8WithBomFile, which saves the player page lines under a UTF-8 file name. The tests
 * cover the exact bytes written, truncation of a longer earlier file, a non-ASCII folder, and the
 * error message when the file cannot be created.
 */
#include "app/page_file.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/player_page.h"
#include "base/errors.h"
#include "support/player_page_text.h"
#include "support/temp_dir.h"

namespace plumo::app {
namespace {

std::string Utf8(const std::filesystem::path& path) {
  // The writer takes a narrow UTF-8 name, but u8string yields char8_t, so its bytes are copied
  // into a std::string.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string ReadAll(const std::filesystem::path& path) {
  // Binary mode keeps CR LF and the byte order mark exactly as they are on disk.
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> Page(const std::vector<std::string>& paths) {
  return BuildPlayerPageLines(PageTemplateLines(), ItemTemplateLines(), paths);
}

TEST(PageFile, HoldsTheBytesThePlayerWrites) {
  test::TempDir dir;
  WriteUtf8WithBomFile(Page({"C:\\Video\\Grüße.flv", "C:\\Video\\b.flv"}), Utf8(dir / "list.fls"));
  EXPECT_EQ(ReadAll(dir / "list.fls"),
            test::ExpectedPageFile({"C:/Video/Grüße.flv", "C:/Video/b.flv"}));
}

TEST(PageFile, ReplacesALongerPageWhole) {
  test::TempDir dir;
  const std::string name = Utf8(dir / "list.fls");
  WriteUtf8WithBomFile(Page({"C:\\a.flv", "C:\\b.flv", "C:\\c.flv"}), name);
  // The second page is shorter, so matching only it shows that the old file is truncated rather
  // than overwritten in place.
  WriteUtf8WithBomFile(Page({"C:\\d.flv"}), name);
  EXPECT_EQ(ReadAll(dir / "list.fls"), test::ExpectedPageFile({"C:/d.flv"}));
}

TEST(PageFile, NonAsciiFolderNamesAreFound) {
  test::TempDir dir;
  const std::filesystem::path folder = dir / std::filesystem::path(u8"Vidéos ü");
  std::filesystem::create_directories(folder);
  WriteUtf8WithBomFile(Page({"C:\\a.flv"}), Utf8(folder / "list.fls"));
  // Only the byte order mark is checked; finding it at all proves the file was created under the
  // non-ASCII folder name.
  EXPECT_EQ(ReadAll(folder / "list.fls").substr(0, 3), "\xEF\xBB\xBF");
}

TEST(PageFile, UncreatableFileNamesTheFileAndTheReason) {
  test::TempDir dir;
  const std::string name = Utf8(dir / "missing folder" / "list.fls");
  try {
    WriteUtf8WithBomFile(Page({"C:\\a.flv"}), name);
    FAIL() << "no error for a file in a missing folder";
  } catch (const EFCreateError& error) {
    const std::string prefix = "Cannot create file \"" + name + "\". ";
    const std::string message = error.what();
    EXPECT_EQ(message.substr(0, prefix.size()), prefix);
    // The message must carry text after the fixed prefix, which is where the system's reason goes.
    EXPECT_GT(message.size(), prefix.size()) << "the system's reason is missing";
  }
}

}  // namespace
}  // namespace plumo::app
