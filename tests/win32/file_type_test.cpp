/*
 * Tests RegisterFileType by writing into throwaway keys below HKEY_CURRENT_USER, passed as the
 * root, and reading each default value back through DefaultValue, which gives "<missing>" for an
 * absent key. The cases cover the five values written and the values and verbs of other programs.
 * They also cover the first refused write, which ends the run with std::runtime_error while
 * earlier writes stay, and the shell notice, which comes once after all five writes. Only the last
 * test writes to the user's own classes key.
 */
#include "app/file_type_win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "win32/shell_fakes.h"

namespace plumo::app {
namespace {

using test::DefaultValue;
using test::DeleteKeyTree;

constexpr wchar_t kTestRoot[] = L"Software\\PlumoClassesTest";

// Icon index 0 and no shell notice, so only the registry is touched.
void Register(HKEY root, const std::string& program) {
  RegisterFileType("Flash Video_r", ".flv", "Flash Video", program, 0, false, root);
}

TEST(RegisterFileType, WritesTheFiveDefaultValues) {
  test::TestRegistryKey root(kTestRoot);
  // The path holds non-ASCII UTF-8 bytes and spaces, so it must reach the registry converted
  // intact and be quoted in the command.
  const std::string program = "C:\\Program Files\\Pl\xC3\xBCmo \xE5\xBD\xB1\\plumo.exe";
  Register(root.get(), program);
  EXPECT_EQ(DefaultValue(root.get(), "Flash Video_r"), ".flv");
  EXPECT_EQ(DefaultValue(root.get(), ".flv"), "Flash Video");
  EXPECT_EQ(DefaultValue(root.get(), ".flv\\DefaultIcon"), program + ",0");
  EXPECT_EQ(DefaultValue(root.get(), ".flv\\Shell\\Open"), "&Open");
  EXPECT_EQ(DefaultValue(root.get(), ".flv\\Shell\\Open\\Command"), "\"" + program + "\" \"%1\"");
  // The type's display name is written only as a value, never made a key, and no other extension
  // is created.
  EXPECT_EQ(DefaultValue(root.get(), "Flash Video"), "<missing>");
  EXPECT_EQ(DefaultValue(root.get(), ".f4v"), "<missing>");
}

TEST(RegisterFileType, LeavesOtherProgramsValuesAndVerbsAlone) {
  test::TestRegistryKey root(kTestRoot);
  ui::RegKey flv;
  RegCreateKeyExW(root.get(), L".flv\\Shell\\Edit\\Command", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                  flv.receive(), nullptr);
  const wchar_t editor[] = L"editor.exe %1";
  RegSetValueExW(flv.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(editor),
                 sizeof(editor));
  ui::RegKey extension;
  RegOpenKeyExW(root.get(), L".flv", 0, KEY_ALL_ACCESS, extension.receive());
  const wchar_t type[] = L"video/x-flv";
  RegSetValueExW(extension.get(), L"Content Type", 0, REG_SZ, reinterpret_cast<const BYTE*>(type),
                 sizeof(type));

  Register(root.get(), "C:\\Apps\\Player\\player.exe");
  // Registering twice must leave the same state as registering once.
  Register(root.get(), "C:\\Apps\\Player\\player.exe");

  EXPECT_EQ(DefaultValue(root.get(), ".flv\\Shell\\Edit\\Command"), "editor.exe %1");
  wchar_t buffer[64] = {};
  DWORD size = sizeof(buffer);
  EXPECT_EQ(RegQueryValueExW(extension.get(), L"Content Type", nullptr, nullptr,
                             reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(buffer, L"video/x-flv");
  // The icon is rewritten for the new program, while the Edit verb and Content Type stay.
  EXPECT_EQ(DefaultValue(root.get(), ".flv\\DefaultIcon"), "C:\\Apps\\Player\\player.exe,0");
}

TEST(RegisterFileType, ARefusedWriteStopsThereWithTheRegistryError) {
  // Below a volatile key the registry refuses to make lasting keys.
  test::TestRegistryKey root(L"Software\\PlumoVolatileTest", /*is_volatile=*/true);
  try {
    Register(root.get(), "C:\\p.exe");
    FAIL() << "the refused write must raise";
  } catch (const std::runtime_error& error) {
    // The message quotes the name of the value, which is empty for a key's default value.
    EXPECT_STREQ(error.what(), "Failed to set data for ''");
  }
  // The very first write failed, so nothing at all was written.
  EXPECT_EQ(DefaultValue(root.get(), "Flash Video_r"), "<missing>");
  EXPECT_EQ(DefaultValue(root.get(), ".flv"), "<missing>");
}

TEST(RegisterFileType, EarlierWritesStayWhenALaterOneIsRefused) {
  test::TestRegistryKey root(kTestRoot);
  ui::RegKey volatile_extension;
  // A volatile .flv key accepts values but no lasting subkeys, so the run stops at DefaultIcon.
  // The type key and the .flv value, which are written first, remain.
  RegCreateKeyExW(root.get(), L".flv", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                  volatile_extension.receive(), nullptr);
  EXPECT_THROW(Register(root.get(), "C:\\p.exe"), std::runtime_error);
  EXPECT_EQ(DefaultValue(root.get(), "Flash Video_r"), ".flv");
  EXPECT_EQ(DefaultValue(root.get(), ".flv"), "Flash Video");
  EXPECT_EQ(DefaultValue(root.get(), ".flv\\DefaultIcon"), "<missing>");
}

TEST(RegisterFileType, TellsTheShellOnceAfterTheFiveWritesAndNeverAfterARefusedOne) {
  test::TestRegistryKey root(kTestRoot);
  // What the shell finds when it looks at its notice: the last of the five values.
  std::vector<std::string> seen;
  const auto notify = [&] {
    // Reading the command inside the notice proves it was written before the notice was sent.
    seen.push_back(DefaultValue(root.get(), ".flv\\Shell\\Open\\Command"));
  };
  const auto register_with = [&](bool notify_shell) {
    RegisterFileType("Flash Video_r", ".flv", "Flash Video", "C:\\p.exe", 0, notify_shell,
                     root.get(), notify);
  };
  register_with(true);
  EXPECT_THAT(seen, testing::ElementsAre("\"C:\\p.exe\" \"%1\""));
  // With notify_shell false, no notice is sent.
  register_with(false);
  EXPECT_EQ(seen.size(), 1u);

  // Recreating .flv as volatile makes the DefaultIcon write fail again.
  DeleteKeyTree(root.get(), L".flv");
  ui::RegKey volatile_extension;
  RegCreateKeyExW(root.get(), L".flv", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                  volatile_extension.receive(), nullptr);
  EXPECT_THROW(register_with(true), std::runtime_error);
  EXPECT_EQ(seen.size(), 1u);
}

TEST(RegisterFileType, GoesToTheUsersOwnClassesByDefault) {
  // Held for the whole test, since this call uses the default root, the user's real classes key.
  const test::KeepUsersSettings kept;
  RegisterFileType("Flash Video_r", ".flv", "Flash Video", "C:\\Apps\\p.exe", 0, true);
  ui::RegKey classes;
  RegOpenKeyExW(HKEY_CURRENT_USER, kUserClassesKey, 0, KEY_READ, classes.receive());
  EXPECT_EQ(DefaultValue(classes.get(), ".flv\\Shell\\Open\\Command"),
            "\"C:\\Apps\\p.exe\" \"%1\"");
}

}  // namespace
}  // namespace plumo::app
