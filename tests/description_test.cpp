/*
 * Tests the skin description format. SplitDescriptionLines cuts raw bytes into lines, and
 * SkinDescription::Parse turns them into sections of key/value entries kept in file order. Lookups
 * match names without regard to ASCII case, and the first occurrence wins. WriteString and
 * EraseSection edit the parsed form, and ToText writes it back with CR LF breaks.
 * LocateDescriptionLines gives the 1-based line numbers of what Parse keeps and of what it passes
 * over.
 */
#include "skin/data/description.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plumo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using namespace std::string_literals;

// Maps a null lookup to a marker, so an absent key and an empty value, as in the WriteString test,
// can be told apart.
std::string Value(const SkinDescription& description, std::string_view section,
                  std::string_view key) {
  const std::string* value = description.FindValue(section, key);
  return value != nullptr ? *value : "<missing>";
}

// Keys come back in stored order with their own spelling, duplicates included.
std::vector<std::string> KeysOf(const SkinDescription& description, std::string_view section) {
  std::vector<std::string> keys;
  for (const auto& entry : description.Entries(section))
    keys.push_back(entry.key);
  return keys;
}

TEST(SplitDescriptionLines, EveryKindOfLineBreakEndsALine) {
  EXPECT_THAT(SplitDescriptionLines("a\r\nb\rc\nd"), ElementsAre("a", "b", "c", "d"));
  // CR LF is one break, but LF CR is two.
  EXPECT_THAT(SplitDescriptionLines("a\n\rb"), ElementsAre("a", "", "b"));
  // CR CR LF is also two breaks: the lone CR ends "a", and the CR LF ends an empty line.
  EXPECT_THAT(SplitDescriptionLines("a\r\r\nb"), ElementsAre("a", "", "b"));
}

TEST(SplitDescriptionLines, AFinalBreakDoesNotStartAnEmptyLine) {
  EXPECT_THAT(SplitDescriptionLines("a\r\n"), ElementsAre("a"));
  EXPECT_THAT(SplitDescriptionLines("a\r\n\r\n"), ElementsAre("a", ""));
  EXPECT_THAT(SplitDescriptionLines("\n"), ElementsAre(""));
  EXPECT_THAT(SplitDescriptionLines(""), IsEmpty());
}

TEST(SplitDescriptionLines, ANulByteEndsTheText) {
  // The s suffix keeps the NUL inside the string. Everything after the NUL is dropped, including
  // the rest of its line.
  EXPECT_THAT(SplitDescriptionLines("a\nb\0c\nd"s), ElementsAre("a", "b"));
  EXPECT_THAT(SplitDescriptionLines("\0a"s), IsEmpty());
}

// Blanks and control bytes such as 0x01 and 0x1F are trimmed from both ends, while the space
// inside the value is kept.
TEST(SkinDescription, TrimsBlanksAndControlCharactersAroundLinesKeysAndValues) {
  const auto d =
      SkinDescription::Parse("\t [ caption ] \x01\r\n  fontname \t=  Arial Black \x1f\n");
  ASSERT_TRUE(d.HasSection("caption"));
  EXPECT_EQ(Value(d, "caption", "fontname"), "Arial Black");
}

TEST(SkinDescription, BytesOfTheCodePageAreNeitherTrimmedNorFolded) {
  // 0xA0 is a no-break space in Western code pages and a lead byte in East Asian ones: text.
  const auto d = SkinDescription::Parse("[s]\n\xC9t\xE9=\xA0v\xA0\n");
  // ASCII letters fold, but 0xC9 and 0xE9, which differ by the same 0x20, are not matched to each
  // other.
  EXPECT_EQ(Value(d, "s", "\xC9t\xE9"), "\xA0v\xA0");
  EXPECT_EQ(Value(d, "s", "\xE9t\xE9"), "<missing>");
  EXPECT_EQ(Value(d, "S", "\xC9T\xE9"), "\xA0v\xA0");
}

// Text before the first section, lines starting with ';', blank lines and lines without '=' all
// add nothing, so one section with one key remains.
TEST(SkinDescription, IgnoresCommentsBlankLinesStrayTextAndLinesBeforeTheFirstSection) {
  const auto d = SkinDescription::Parse(
      "orphan=1\n"
      "[one]\n"
      "\n"
      "; hint=commented out\n"
      "just some words\n"
      "hint=kept\n");
  EXPECT_THAT(d.sections().size(), 1u);
  EXPECT_THAT(KeysOf(d, "one"), ElementsAre("hint"));
  EXPECT_EQ(Value(d, "one", "orphan"), "<missing>");
}

TEST(SkinDescription, SplitsAtTheFirstEqualsSign) {
  const auto d = SkinDescription::Parse("[s]\nurl = a=b = c\n=no key\n");
  // Only the ends of the value are trimmed, and an empty key is still stored as a key.
  EXPECT_EQ(Value(d, "s", "url"), "a=b = c");
  EXPECT_EQ(Value(d, "s", ""), "no key");
}

TEST(SkinDescription, OnlyBracketedLinesStartSections) {
  // A line must begin with '[' and end with ']' to start a section. The name is whatever lies
  // between, so "[]" gives an empty name and "[c]]" gives "c]".
  const auto d = SkinDescription::Parse("[a]\n[b\nx=1\n[]\ny=2\n[c]]\nz=3\n");
  EXPECT_EQ(Value(d, "a", "[b"), "<missing>");  // no "=": stray text of section a
  EXPECT_EQ(Value(d, "a", "x"), "1");
  EXPECT_EQ(Value(d, "", "y"), "2");
  EXPECT_EQ(Value(d, "c]", "z"), "3");
}

TEST(SkinDescription, MatchesNamesWithoutRegardToCase) {
  const auto d = SkinDescription::Parse("[ToolButton]\nFontColor=12\n");
  EXPECT_TRUE(d.HasSection("TOOLBUTTON"));
  EXPECT_EQ(Value(d, "toolbutton", "fontcolor"), "12");
  EXPECT_EQ(d.ReadString("toolbutton", "FONTCOLOR", "x"), "12");
  EXPECT_EQ(d.ReadString("toolbutton", "fontname", "Arial"), "Arial");
  EXPECT_EQ(d.ReadString("panel", "fontcolor", "none"), "none");
}

// A repeated section stays separate: its keys are not found through the name while the earlier
// section exists.
TEST(SkinDescription, TheFirstOccurrenceOfASectionOrKeyWins) {
  const auto d = SkinDescription::Parse("[s]\nk=first\nK=second\n[S]\nk=third\nonly=later\n");
  EXPECT_EQ(Value(d, "s", "k"), "first");
  // Keys of a repeated section are not merged into the first one.
  EXPECT_EQ(Value(d, "s", "only"), "<missing>");
}

TEST(SkinDescription, WriteStringReplacesTheFoundKeyOrAppends) {
  // The lookup reaches FontName first, so FontName takes Tahoma and keeps its own spelling. A new
  // key goes to the end of its section, and an unknown section is created.
  auto d = SkinDescription::Parse("[s]\nFontName=Arial\nfontname=shadowed\n");
  d.WriteString("S", "fontname", "Tahoma");
  d.WriteString("s", "fontheight", "12");
  d.WriteString("new", "hint", "");
  EXPECT_THAT(KeysOf(d, "s"), ElementsAre("FontName", "fontname", "fontheight"));
  EXPECT_EQ(Value(d, "s", "fontname"), "Tahoma");
  EXPECT_EQ(Value(d, "s", "fontheight"), "12");
  EXPECT_TRUE(d.HasSection("new"));
  EXPECT_EQ(Value(d, "new", "hint"), "");
}

// Both [a] and [A] are removed, and an unknown name changes nothing.
TEST(SkinDescription, EraseSectionRemovesEveryOccurrenceAndNothingElse) {
  auto d = SkinDescription::Parse("[a]\nx=1\n[b]\ny=2\n[A]\nx=shadowed\n");
  d.EraseSection("a");
  EXPECT_FALSE(d.HasSection("a"));
  EXPECT_EQ(Value(d, "b", "y"), "2");
  d.EraseSection("missing");
  EXPECT_EQ(d.sections().size(), 1u);
}

TEST(SkinDescription, AShadowedSectionStaysShadowedWhenAnotherIsErased) {
  auto d = SkinDescription::Parse("[a]\nx=1\n[b]\ny=2\n[A]\nx=shadowed\n");
  EXPECT_EQ(Value(d, "b", "y"), "2");  // the last section looked up sits where [A] moves to
  // After b is erased, both spellings must still reach the first [a] with x=1, never the shadowed
  // [A].
  d.EraseSection("b");
  EXPECT_EQ(Value(d, "a", "x"), "1");
  EXPECT_EQ(Value(d, "A", "x"), "1");
}

TEST(SkinDescription, ToTextWritesLinesThatParseBackToTheSameDescription) {
  // ToText drops the junk line, the comment and the blanks around "a = 1". It writes every break
  // as CR LF, keeps the two [one] sections apart in their order, and puts the written section
  // last.
  auto d = SkinDescription::Parse("junk\r[one]\n a = 1 \n;c\n[two]\r\nb=x=y\n[one]\nc=3\n");
  d.WriteString("three", "k", "v");
  const std::string text = d.ToText();
  EXPECT_EQ(text, "[one]\r\na=1\r\n[two]\r\nb=x=y\r\n[one]\r\nc=3\r\n[three]\r\nk=v\r\n");
  EXPECT_EQ(SkinDescription::Parse(text).ToText(), text);
}

TEST(LocateDescriptionLines, NumbersWhatTheParserKeepsAndWhatItPassesOver) {
  const std::string text =
      "orphan=1\r\n"
      "[one]\r"
      "a=1\n"
      "; comment\r\n"
      "no key here\r\n"
      "\r\n"
      "  [two]  \r\n"
      "b = 2\r\n"
      "[one]\r\n"
      "c=3";
  const DescriptionLines lines = LocateDescriptionLines(text);
  ASSERT_EQ(SkinDescription::Parse(text).sections().size(), 3u);
  EXPECT_THAT(lines.sections, ElementsAre(2u, 7u, 9u));
  EXPECT_THAT(lines.entries, ElementsAre(ElementsAre(3u), ElementsAre(8u), ElementsAre(10u)));
  EXPECT_THAT(lines.before_first_section, ElementsAre(1u));
  EXPECT_THAT(lines.without_equals, ElementsAre(5u));
}

TEST(SkinDescription, EntriesOfAMissingSectionAreEmpty) {
  // A default description has no sections and writes no text.
  const SkinDescription d;
  EXPECT_THAT(d.Entries("none"), IsEmpty());
  EXPECT_EQ(d.ToText(), "");
}

}  // namespace
}  // namespace plumo
