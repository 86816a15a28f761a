/*
 * Tests the skintool check command. The command reads a skin as a folder, a compressed file, bare
 * stored data or a raw package. It reports each finding as an error, warning or note, tied to a
 * line of the description and to a section or section.key. Most tests alter kCleanSkin with
 * Broken, write it as a raw package with CheckPackage, and look for exact finding lines built by
 * At. At takes its line numbers from the same altered text through LineNumber. A skin with errors
 * or warnings exits with 1, while notes alone leave the code at 0.
 */
#include "skintool/check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/builtin_skins.h"
#include "base/file_bytes.h"
#include "skin/data/stored_skin.h"
#include "skintool/skintool.h"
#include "support/skin_builders.h"
#include "support/temp_dir.h"

namespace plumo {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using ::testing::HasSubstr;
using ::testing::Not;

// Exit code of the run, plus everything the tool wrote.
struct Result {
  int code;
  std::string out;
};

Result Skintool(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = skintool::Run(args, out, err);
  // Standard output comes first, followed by error output, so a test can search the findings
  // without knowing which stream carries them.
  return {code, out.str() + err.str()};
}

// A skin that checks clean: a 30 x 24 frame with its mask, one caption button and one panel,
// both cut from a 40 x 30 list picture. Each test breaks what it is about.
constexpr std::string_view kCleanSkin =
    "[VERSION]\r\nskinname=Test\r\n"
    "[PICTURES]\r\npicture=frame.bmp\r\nmask=mask.bmp\r\nactivepicturescount=1\r\n"
    "0=controls.bmp\r\n"
    "[FORMINFO]\r\nlefttoppoint=8,10\r\nrighttoppoint=22,10\r\nleftbottompoint=8,19\r\n"
    "rightbottompoint=22,19\r\nclientrect=3,8,27,21\r\nmaskrectarea=3,8,27,21\r\n"
    "captionrect=3,0,27,8\r\nbuttonsoffset=0\r\ninactiveeffect=iebrightness\r\n"
    "[SKINOBJECTS]\r\ncount=1\r\n0=closebutton:stdbutton\r\n"
    "[closebutton]\r\nactivepictureindex=0\r\nskinrectinapicture=1\r\nskinrect=0,0,10,8\r\n"
    "activeskinrect=10,0,20,8\r\ncommand=cmclose\r\nmorphing=1\r\n"
    "[SKINCONTROLS]\r\ncount=1\r\n0=panel:panel\r\n"
    "[panel]\r\npictureindex=0\r\nskinrect=0,8,20,20\r\nlefttoppoint=2,2\r\n"
    "righttoppoint=18,2\r\nleftbottompoint=2,10\r\nrightbottompoint=18,10\r\n"
    "clientrect=2,2,18,10\r\nalignment=tacenter\r\nfontstyle=fsbold\r\n";

// The clean skin with each `from` text replaced by its `to`.
std::string Broken(std::vector<std::pair<std::string_view, std::string_view>> edits) {
  // Each edit replaces only the first occurrence of its from text, and later edits see the text as
  // earlier ones left it. A from text that is not found fails the test and leaves the text as it
  // was.
  std::string text(kCleanSkin);
  for (const auto& [from, to] : edits) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

test::PackageLayout Package(std::string description) {
  // The picture sizes match kCleanSkin. The frame and mask are 30 x 24, and active picture 0 is 40
  // x 30, which holds both 0,0..20,8 looks of the close button and the panel's 0,8,20,20.
  return test::PackageLayout()
      .WithPicture(test::Bmp24(30, 24))
      .WithMask(test::Bmp24(30, 24, 5))
      .WithActive({test::Bmp24(40, 30)})
      .WithText(std::move(description));
}

Result CheckPackage(const test::TempDir& dir, const test::PackageLayout& layout,
                    std::vector<std::string> options = {}) {
  // skin.pkg is written afresh on each call, so several checks in one folder overwrite the same
  // file. --raw has the tool read it as an unpacked package.
  WriteFileBytes(dir / "skin.pkg", test::MakePackage(layout));
  std::vector<std::string> args = {"check", (dir / "skin.pkg").string(), "--raw"};
  args.insert(args.end(), options.begin(), options.end());
  return Skintool(args);
}

// The number (from 1) of the line where `text` holds `line_text`.
size_t LineNumber(std::string_view text, std::string_view line_text) {
  const size_t at = text.find(line_text);
  EXPECT_NE(at, std::string::npos) << line_text;
  return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

// The start of the line a finding about the line holding `line_text` prints.
std::string At(const test::TempDir& dir, std::string_view text, std::string_view line_text,
               std::string_view where, std::string_view severity) {
  return (dir / "skin.pkg").string() + ":" + std::to_string(LineNumber(text, line_text)) + ": " +
         std::string(where) + ": " + std::string(severity) + ": ";
}

// Three sources must all check without fault: the committed skin folders, the skins built into the
// program, and kCleanSkin packed by the test.
TEST(SkintoolCheck, TheBuiltInSkinsAndACleanSkinFindNothing) {
  const fs::path skins = PathFromText(PLUMO_SKINS_FOLDER);
  for (const char* folder : {"window", "buttons"}) {
    const Result result = Skintool({"check", PathText(skins / folder)});
    EXPECT_EQ(result.code, 0) << result.out;
    EXPECT_THAT(result.out, Not(HasSubstr("error:")));
    EXPECT_THAT(result.out, Not(HasSubstr("warning:")));
  }
  // The skins as the program carries them, packed.
  for (auto property : {BuiltinWindowSkin(), BuiltinButtonsSkin()}) {
    TskCompressedStoredSkin stored;
    // ReadBuiltinSkin fills the stored skin from the embedded property, so the checker sees the
    // same bytes the program loads.
    ReadBuiltinSkin(property, stored);
    EXPECT_FALSE(skintool::FindsFault(skintool::CheckStoredSkin(stored, "builtin")));
  }
  test::TempDir dir;
  const Result clean = CheckPackage(dir, Package(std::string(kCleanSkin)));
  EXPECT_EQ(clean.code, 0);
  // A clean package prints nothing but the summary line.
  EXPECT_EQ(clean.out, (dir / "skin.pkg").string() + ": 0 errors, 0 warnings, 0 notes\n");
}

TEST(SkintoolCheck, ValuesThatDoNotReadAsWrittenNameTheirFallback) {
  test::TempDir dir;
  const std::string text = Broken({{"buttonsoffset=0", "buttonsoffset=-$10"},
                                   {"skinname=Test", "skinname=Test\r\nstray line"},
                                   {"inactiveeffect=iebrightness", "inactiveeffect=IEnoise"},
                                   {"morphing=1", "morphing=yes"},
                                   {"command=cmclose", "command=cmclse"},
                                   {"alignment=tacenter", "alignment=tacentre"},
                                   {"fontstyle=fsbold", "fontstyle=fsbold,italic"},
                                   {"captionrect=3,0,27,8", "captionrect=3,0,27,8,1"},
                                   {"righttoppoint=18,2", "righttoppoint=-18,2"},
                                   {"clientrect=2,2,18,10", "clientrect=2,2,18"},
                                   {"rightbottompoint=18,10", "rightbottompoint=18,99999999999"}});
  // Eleven edits, each aimed at one key or line, so each expected finding can be matched on its
  // own.
  const Result result = CheckPackage(dir, Package(text));
  EXPECT_EQ(result.code, 1);
  // Each expected finding is found by its whole line start plus its message, so both the line
  // number and the severity must be right.
  const auto expect = [&](std::string_view line, std::string_view where, std::string_view severity,
                          std::string message) {
    EXPECT_THAT(result.out, HasSubstr(At(dir, text, line, where, severity) + std::string(message)));
  };
  expect("buttonsoffset=", "FORMINFO.buttonsoffset", "warning",
         "\"-$10\" has a sign before a hexadecimal number, where only decimal numbers take one: "
         "the program reads the default 0");
  expect("stray line", "VERSION", "warning", "the line holds no \"=\"");
  expect("inactiveeffect=", "FORMINFO.inactiveeffect", "warning",
         "\"IEnoise\" is no inactive effect word (words match case and all): it counts as "
         "iegrayscale");
  expect("morphing=", "closebutton.morphing", "warning",
         "\"yes\" is not a whole number: the flag reads as false");
  expect("command=", "closebutton.command", "warning",
         "\"cmclse\" is no command word (words match case and all): it counts as "
         "cmminimizetotray");
  expect("alignment=", "panel.alignment", "warning",
         "\"tacentre\" is no alignment word (words match case and all): it counts as "
         "tarightjustify");
  expect("fontstyle=", "panel.fontstyle", "warning",
         "\"italic\" is no font style word (fsbold, fsitalic, fsunderline, fsstrikeout, in lower "
         "case): the program ignores it and reads the style fsbold");
  expect("captionrect=", "FORMINFO.captionrect", "warning",
         "\"3,0,27,8,1\" has 5 parts where a rectangle has 4: the program reads the first 4 and "
         "ignores the rest");
  // "righttoppoint=-18" picks the panel's line, since the frame's righttoppoint is 22,10.
  expect("righttoppoint=-18", "panel.righttoppoint", "warning",
         "\"-18,2\": the program drops \"-\" (a point or rectangle holds no signs or letters) and "
         "reads 18,2");
  // What stops the program's load is an error, with the program's own message.
  expect("clientrect=2,2,18\r", "panel.clientrect", "error",
         "\"2,2,18\" has 3 parts where a rectangle has 4: the program stops loading the skin "
         "(\"'' is not a valid integer value\")");
  // The prefix "18,9" picks the panel's altered line, since the frame's rightbottompoint is 22,19.
  expect("rightbottompoint=18,9", "panel.rightbottompoint", "error",
         "\"18,99999999999\" has part 2 (99999999999) outside the 32-bit range: the program stops "
         "loading the skin "
         "(\"'99999999999' is not a valid integer value\")");
  // The eleven edits give two errors, for the three-part rectangle and the out-of-range part, and
  // nine warnings.
  EXPECT_THAT(result.out, HasSubstr(": 2 errors, 9 warnings, 0 notes\n"));
}

TEST(SkintoolCheck, ListsSectionsAndKeysTheProgramPassesOver) {
  test::TempDir dir;
  // The object list claims 7 entries but lists 0 to 5 and 9, so entry 6 is missing and 9 lies past
  // the count. The edits also add an unread section, a colour section, a misspelt and a repeated
  // command key, and a second [panel] section.
  const std::string text = Broken(
      {{"count=1\r\n0=closebutton:stdbutton",
        "count=7\r\n0=closebutton:stdbutton\r\n1=caption:captoin\r\n2=tool:panel\r\n"
        "3=lonely\r\n4=closebutton:stdbutton\r\n5=ghost:caption\r\n9=late:caption"},
       {"[SKINCONTROLS]", "[unused]\r\nkey=1\r\n[SKINCOLORS]\r\nbtnface=0\r\n[SKINCONTROLS]"},
       {"command=cmclose", "command=cmclose\r\ncomand=cmclose\r\ncommand=cmrollup"},
       {"fontstyle=fsbold", "fontstyle=fsbold\r\n[panel]\r\nfontheight=20"}});
  const Result result = CheckPackage(dir, Package(text));
  EXPECT_EQ(result.code, 1);
  const auto expect = [&](std::string_view line, std::string_view where, std::string message) {
    EXPECT_THAT(result.out,
                HasSubstr(At(dir, text, line, where, "warning") + std::string(message)));
  };
  expect("1=caption:captoin", "SKINOBJECTS.1",
         "\"captoin\" is no frame-object type (did you mean \"caption\"?): the program skips this "
         "entry and reads nothing for it");
  expect("2=tool:panel", "SKINOBJECTS.2",
         "\"panel\" is no frame-object type (it is a control type, listed under [SKINCONTROLS])");
  expect("3=lonely", "SKINOBJECTS.3",
         "\"lonely\" has no colon between section name and type: the program makes nothing of it");
  expect("4=closebutton", "SKINOBJECTS.4",
         "names \"closebutton\" again (entry 0): lookups by name find entry 0 only");
  expect("5=ghost", "SKINOBJECTS.5",
         "names the section [ghost], which the description lacks: every key of it takes its "
         "default");
  // Entry 6 is the first index below the count with no line of its own.
  expect("count=7", "SKINOBJECTS.count",
         "the count says 7, but the last entry is 5: the program makes nothing of entry 6");
  expect("9=late", "SKINOBJECTS.9",
         "the entry lies beyond the list's count (7): the program ignores it");
  expect("[unused]", "unused",
         "no entry of [SKINOBJECTS] or [SKINCONTROLS] names this section: the program never "
         "reads it");
  expect("comand=", "closebutton.comand",
         "no key of this name is read in a stdbutton section (did you mean \"command\"?): the "
         "program ignores it");
  // The repeated key is found by its second value. The first line is located by its unchanged
  // "command=cmclose" text, which precedes the misspelt copy.
  expect("command=cmrollup", "closebutton.command",
         "the key appears again (first at line " +
             std::to_string(LineNumber(text, "command=cmclose")) +
             "): the program reads the first value, \"cmclose\"");
  // The search text includes the key that follows, so it matches only the second [panel]. The
  // first [panel] is followed by pictureindex.
  expect("[panel]\r\nfontheight=20", "panel",
         "the section appears again (first at line " + std::to_string(LineNumber(text, "[panel]")) +
             "): the program reads only the first and ignores this one");
  // [SKINCOLORS] earns a note, not a warning, so the search uses severity "note".
  EXPECT_THAT(result.out, HasSubstr(At(dir, text, "[SKINCOLORS]", "SKINCOLORS", "note") +
                                    "the program reads no colours from this section"));
}

TEST(SkintoolCheck, PicturesAndTheLooksCutFromThem) {
  test::TempDir dir;
  // The close button's active look reaches x = 50 in a 40-wide picture. Picture 1 is listed but
  // used by no section, and the panel points at picture 4 when only 0 and 1 exist.
  const std::string text = Broken({{"activeskinrect=10,0,20,8", "activeskinrect=10,0,50,8"},
                                   {"activepicturescount=1\r\n0=controls.bmp",
                                    "activepicturescount=2\r\n0=controls.bmp\r\n1=spare.bmp"},
                                   {"[panel]\r\npictureindex=0", "[panel]\r\npictureindex=4"}});
  // The later WithMask and WithActive give a 20-wide mask against the 30-wide frame, and a second
  // active picture for entry 1.
  const Result result =
      CheckPackage(dir, Package(text)
                            .WithMask(test::Bmp24(20, 24))
                            .WithActive({test::Bmp24(40, 30), test::Bmp24(2, 2)}));
  EXPECT_EQ(result.code, 1);
  const auto expect = [&](std::string_view line, std::string_view where, std::string message) {
    EXPECT_THAT(result.out,
                HasSubstr(At(dir, text, line, where, "warning") + std::string(message)));
  };
  expect("activeskinrect=", "closebutton.activeskinrect",
         "10,0,50,8 reaches outside picture 0 (40 x 30): the part outside draws nothing");
  expect("1=spare.bmp", "PICTURES.1",
         "picture 1 (\"spare.bmp\") is used by no section: it only makes the skin larger");
  expect("pictureindex=4", "panel.pictureindex",
         "picture 4 does not exist (the skin has pictures 0 to 1): the program draws nothing "
         "from it");
  expect("mask=", "PICTURES.mask",
         "the mask is 20 x 24, the frame picture 30 x 24: the program cuts the region from the "
         "mask as it is");
}

TEST(SkintoolCheck, RefusedPicturesSayWhyAndWhere) {
  test::TempDir dir;
  // In a folder: the file the packer refuses, and why.
  fs::create_directories(dir / "folder");
  test::WriteFile(dir / "folder/skin.ini", kCleanSkin);
  test::WriteFile(dir / "folder/frame.bmp", test::Bmp24(30, 24));
  test::WriteFile(dir / "folder/mask.bmp", test::Bmp24(30, 24));
  // An 8-bit picture with compression 1 (RLE8 in the BMP format). As a file in a folder, the
  // packer refuses it.
  test::WriteFile(dir / "folder/controls.bmp",
                  test::MakeBmp(test::BmpShape().WithSize(40, 30).WithBits(8).WithCompression(1)));
  Result result = Skintool({"check", (dir / "folder").string()});
  EXPECT_EQ(result.code, 1);
  // The finding points at the description line that names the file, not at the file itself.
  EXPECT_THAT(result.out,
              HasSubstr(PathText(dir / "folder" / "skin.ini") + ":" +
                        std::to_string(LineNumber(kCleanSkin, "0=controls.bmp")) +
                        ": PICTURES.0: error: \"controls.bmp\" is refused: its pixels are "
                        "compressed (compression 1), and a skin package holds only uncompressed "
                        "pictures: save it uncompressed (\"Bitmap image is not valid\")"));

  // In a package: the record the reader refuses, where it lies, and why.
  Bytes seven_bits = test::Bmp24(4, 4);
  // Byte 28 of a BMP file is the low byte of the info header's bits-per-pixel field. The value 7
  // is not among the depths the reader accepts.
  seven_bits[28] = 7;
  result = CheckPackage(dir, Package(std::string(kCleanSkin)).WithActive({seven_bits}));
  EXPECT_EQ(result.code, 1);
  // The terms follow the package layout up to active picture 0: a 4-byte lead, one byte before the
  // frame record, the frame, two single bytes, the mask record and 4 more bytes. The info test
  // sees the frame at offset 5, which matches the first two terms.
  const size_t offset =
      4 + 1 + test::Bmp24(30, 24).size() + 1 + 1 + test::Bmp24(30, 24, 5).size() + 4;
  EXPECT_THAT(result.out,
              HasSubstr(": PICTURES.0: error: the package at offset " + std::to_string(offset) +
                        ": it has 7 bits per pixel, where a picture has 1, 4, 8, 16, "
                        "24 or 32: the program stops loading the skin (\"Bitmap image "
                        "is not valid\")"));

  // A compressed record is taken, and swallows the rest of the package with it.
  result = CheckPackage(
      dir, Package(std::string(kCleanSkin))
               .WithActive({test::MakeBmp(test::BmpShape().WithBits(8).WithCompression(1))}));
  // Inside a package, the compressed record is read rather than refused. The finding says it
  // consumes the remaining bytes.
  EXPECT_THAT(result.out, HasSubstr(": PICTURES.0: error: its pixels are compressed (compression "
                                    "1): the reader takes every byte left in the package"));
}

TEST(SkintoolCheck, FrameGeometryTheProgramAdjusts) {
  test::TempDir dir;
  // Each edit breaks one frame rule. lefttoppoint x = 2 lies left of the client's left edge 3.
  // maskrectarea starts at 4 and so misses client column 3. captionrect is zeroed with no
  // buttonsrect. The client's bottom becomes 30 in a 24-high picture.
  const std::string text =
      Broken({{"lefttoppoint=8,10", "lefttoppoint=2,10"},
              {"maskrectarea=3,8,27,21", "maskrectarea=4,8,27,21\r\nhittestrighttoppoint=0,5"},
              {"captionrect=3,0,27,8", "captionrect=0,0,0,0"},
              {"clientrect=3,8,27,21", "clientrect=3,8,27,30"}});
  Result result = CheckPackage(dir, Package(text));
  const auto expect = [&](std::string_view line, std::string_view where, std::string message) {
    EXPECT_THAT(result.out,
                HasSubstr(At(dir, text, line, where, "warning") + std::string(message)));
  };
  expect("lefttoppoint=2", "FORMINFO.lefttoppoint",
         "2,10 lies outside clientrect on its corner's sides: the program moves it to 3,10");
  // The widened area is the union with the edited clientrect 3,8,27,30, not with the original
  // 3,8,27,21.
  expect("maskrectarea=", "FORMINFO.maskrectarea",
         "4,8,27,21 does not cover clientrect: the program widens it to 3,8,27,30");
  // hittestrighttoppoint is added on the maskrectarea line, so the search finds it there.
  expect("hittestrighttoppoint=", "FORMINFO.hittestrighttoppoint",
         "0,5 has a 0, which counts as unset: the program takes the frame's righttoppoint 22,10 "
         "instead");
  expect("clientrect=3,8,27,30", "FORMINFO.clientrect",
         "3,8,27,30 reaches outside the frame picture (30 x 24): a border measured from it comes "
         "out negative");
  expect("[FORMINFO]", "FORMINFO",
         "neither buttonsrect nor captionrect is set: the frame places no caption buttons");

  // A frame picture wider than the main window around its client area.
  const std::string wide = Broken({{"clientrect=3,8,27,21", "clientrect=3,8,617,21"},
                                   {"captionrect=3,0,27,8", "captionrect=3,0,617,8"},
                                   {"maskrectarea=3,8,27,21", "maskrectarea=3,8,617,21"}});
  result = CheckPackage(
      dir, Package(wide).WithPicture(test::Bmp24(620, 24)).WithMask(test::Bmp24(620, 24)));
  EXPECT_THAT(result.out, HasSubstr(At(dir, wide, "clientrect=", "FORMINFO.clientrect", "warning") +
                                    "the frame picture is 620 wide, more than the main window's "
                                    "606 (its 600-wide client area and the borders): the program "
                                    "widens the main window to 620"));
  // Every other value stays consistent with the wider picture, so that warning is the only one.
  EXPECT_THAT(result.out, HasSubstr(": 0 errors, 1 warning, 0 notes"));
}

TEST(SkintoolCheck, ControlSectionsSayHowTheySize) {
  test::TempDir dir;
  // [still] has a skinrect but no corner points. [void] has a skinrect whose left and right are
  // both 5, so it is zero wide.
  const std::string text = Broken(
      {{"count=1\r\n0=panel:panel", "count=3\r\n0=panel:panel\r\n1=still:panel\r\n2=void:panel"},
       {"fontstyle=fsbold",
        "fontstyle=fsbold\r\n[still]\r\npictureindex=0\r\nskinrect=0,0,9,7"
        "\r\n[void]\r\npictureindex=0\r\nskinrect=5,5,5,9"}});
  // With --json each finding is an object with section, key (null for a whole section), severity
  // and message, and these lines test that layout.
  const Result result = CheckPackage(dir, Package(text), {"--json"});
  EXPECT_EQ(result.code, 1);
  EXPECT_THAT(result.out,
              HasSubstr("\"section\": \"still\",\n    \"key\": null,\n    \"severity\": \"note\",\n"
                        "    \"message\": \"its corner points are all 0,0, so the section is "
                        "fixed: a control of it keeps exactly 9 x 7, whatever size the form gives "
                        "it\""));
  EXPECT_THAT(result.out, HasSubstr("\"section\": \"void\",\n    \"key\": \"skinrect\",\n    "
                                    "\"severity\": \"warning\",\n    \"message\": \"skinrect is "
                                    "empty: a control of this section draws nothing"));

  // Notes alone are no fault: the skin still checks clean.
  const std::string fixed = Broken({{"rightbottompoint=18,10", "rightbottompoint=0,0"},
                                    {"leftbottompoint=2,10", "leftbottompoint=0,0"},
                                    {"righttoppoint=18,2", "righttoppoint=0,0"}});
  const Result notes = CheckPackage(dir, Package(fixed));
  // Notes alone leave the exit code at 0.
  EXPECT_EQ(notes.code, 0) << notes.out;
  EXPECT_THAT(notes.out, HasSubstr(": 0 errors, 0 warnings, 1 note\n"));
}

TEST(SkintoolCheck, SkinsTheProgramCannotLoadAtAll) {
  test::TempDir dir;
  const auto check = [&](const std::string& name, const Bytes& bytes,
                         std::vector<std::string> form) {
    WriteFileBytes(dir / name, bytes);
    std::vector<std::string> args = {"check", (dir / name).string()};
    args.insert(args.end(), form.begin(), form.end());
    const Result result = Skintool(args);
    EXPECT_EQ(result.code, 1) << name;
    return result.out;
  };
  // Each input is written under its own name, and the tool picks the reading from the extension or
  // the form option given.
  EXPECT_THAT(check("new.skn", {4, 0, 0, 0, 0, 0, 0, 0}, {}),
              HasSubstr("new.skn: error: the compressed skin file has version 4, newer than 3: "
                        "the program loads it as an empty skin"));
  EXPECT_THAT(check("none.zlib", {}, {"--stored"}),
              HasSubstr("none.zlib: error: the skin holds no data"));
  EXPECT_THAT(check("junk.zlib", {1, 2, 3}, {"--stored"}),
              HasSubstr("the data does not unpack: the program stops building its window "
                        "(\"compression error\")"));
  // Only the 4-byte lead is present, so reading stops at the first slot flag at offset 4.
  EXPECT_THAT(check("cut.pkg", {3, 0, 0, 0}, {"--raw"}),
              HasSubstr("cut.pkg: PICTURES.picture: error: the package at offset 4: the package "
                        "ends where the slot's empty flag should be"));
}

}  // namespace
}  // namespace plumo
