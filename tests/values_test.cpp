/*
 * Tests the readers and writers that convert skin description values between text and typed
 * values: integers, colours, flags, points, rectangles, font styles and enumeration words. Most
 * tests build a one-key description with With and call a reader. They pin down which inputs give
 * the default, which throw EConvertError and which parse. The writer tests check the exact
 * serialised text and that written values read back unchanged. They also check that out-of-range
 * enumeration values write the word they would read as.
 */
#include "skin/data/values.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "skin/data/description.h"

namespace plumo {
namespace {

// A description holding one key "k" in section "s" with the given value.
SkinDescription With(std::string_view value) {
  SkinDescription d;
  d.WriteString("s", "k", value);
  return d;
}

// An empty description: every lookup misses, so each reader returns its default.
const SkinDescription kNoKey;

// The message of the EConvertError a call throws, or "<no error>".
template <typename F>
std::string ConvertErrorOf(F&& call) {
  try {
    call();
  } catch (const EConvertError& error) {
    return error.what();
  }
  // Reached only when the call returns normally; any other exception type escapes and fails the
  // test.
  return "<no error>";
}

TEST(ParseInt, ReadsDecimalWithAnOptionalSign) {
  EXPECT_EQ(ParseInt("42"), 42);
  EXPECT_EQ(ParseInt("+42"), 42);
  EXPECT_EQ(ParseInt("-42"), -42);
  EXPECT_EQ(ParseInt("007"), 7);
  EXPECT_EQ(ParseInt("2147483647"), 2147483647);
  // Both ends of the signed 32-bit range parse; one step beyond either is rejected in the next
  // test.
  EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
}

TEST(ParseInt, ReadsHexadecimalWithEveryPrefixAndWrapsEightDigits) {
  EXPECT_EQ(ParseInt("$FF"), 255);
  EXPECT_EQ(ParseInt("0xff"), 255);
  EXPECT_EQ(ParseInt("0X1a"), 26);
  // Hex is read as an unsigned 32-bit pattern and reinterpreted as signed, so $FFFFFFFF is -1 and
  // $80000005 is INT32_MIN + 5.
  EXPECT_EQ(ParseInt("$FFFFFFFF"), -1);
  EXPECT_EQ(ParseInt("$80000005"), INT32_MIN + 5);
  EXPECT_EQ(ParseInt("$000000001"), 1);  // leading zeros do not count against the width
}

TEST(ParseInt, RejectsWhatDoesNotFitOrIsNotANumber) {
  // A bare sign or prefix, decimal overflow, nine significant hex digits, inner spaces or letters,
  // a decimal point and leading whitespace all give nullopt, never a partial number.
  for (std::string_view bad : {"", "-", "+", "$", "0x", "2147483648", "-2147483649", "99999999999",
                               "$100000000", "12a", "1 2", "1.5", "ten", "0x1g", "--1", "\t5",
                               // A sign stands only before decimal digits.
                               "-$10", "-0x3c", "+$10", "+0X1"}) {
    EXPECT_EQ(ParseInt(bad), std::nullopt) << "'" << bad << "'";
  }
}

TEST(ReadInt, FallsBackToTheDefaultWhenMissingOrUnparsable) {
  EXPECT_EQ(ReadInt(With("12"), "s", "k", 14), 12);
  // An unparsable value falls back to the default instead of throwing; "-$10" is unparsable
  // because the sign stands before a hex prefix.
  EXPECT_EQ(ReadInt(With("twelve"), "s", "k", 14), 14);
  EXPECT_EQ(ReadInt(With("-$10"), "s", "k", 0), 0);
  EXPECT_EQ(ReadInt(With(""), "s", "k", 14), 14);
  EXPECT_EQ(ReadInt(kNoKey, "s", "k", 14), 14);
  // ReadPictureIndex gives -1 when the key is missing or its value does not parse.
  EXPECT_EQ(ReadPictureIndex(kNoKey, "s", "k"), -1);
  EXPECT_EQ(ReadPictureIndex(With("junk"), "s", "k"), -1);
}

TEST(ReadColor, KeepsTheValueRedInTheLowestByte) {
  // Red sits in the low byte, so 255 is pure red and $FF0000 pure blue.
  EXPECT_EQ(ReadColor(With("255"), "s", "k"), Color::from_rgb(255, 0, 0));
  EXPECT_EQ(ReadColor(With("16777215"), "s", "k"), Color::from_rgb(255, 255, 255));
  EXPECT_EQ(ReadColor(With("$FF0000"), "s", "k"), Color::from_rgb(0, 0, 255));
  // An unparsable value gives the supplied default; a missing key with no default argument gives a
  // default-constructed Color.
  EXPECT_EQ(ReadColor(With("grey"), "s", "k", clBtnFace), clBtnFace);
  EXPECT_EQ(ReadColor(kNoKey, "s", "k"), Color{});
}

TEST(ReadFlag, IsTrueOnlyForTheNumberOne) {
  // Any spelling that parses to 1 is true, including hex prefixes, a plus sign and leading zeros.
  for (std::string_view yes : {"1", "0x1", "$1", "+1", "01"}) {
    EXPECT_TRUE(ReadFlag(With(yes), "s", "k")) << yes;
  }
  for (std::string_view no : {"0", "2", "-1", "true", "yes", ""}) {
    // These read false even with a default of true, so the default applies only to a missing key;
    // an empty value counts as false.
    EXPECT_FALSE(ReadFlag(With(no), "s", "k", true)) << no;
  }
  EXPECT_FALSE(ReadFlag(kNoKey, "s", "k"));
  EXPECT_TRUE(ReadFlag(kNoKey, "s", "k", true));
}

TEST(ReadRect, KeepsOnlyDigitsAndCommas) {
  // Every character other than digits and commas is dropped before splitting, so spaces and a
  // minus sign vanish: "-5" becomes 5.
  EXPECT_EQ(ReadRect(With(" 10 , 20,30 ,  40"), "s", "k"), (Rect{10, 20, 30, 40}));
  EXPECT_EQ(ReadRect(With("-5,0,1,2"), "s", "k"), (Rect{5, 0, 1, 2}));
  // Stripping "x1y,2px,3,4;" leaves "1,2,3,4".
  EXPECT_EQ(ReadRect(With("x1y,2px,3,4;"), "s", "k"), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(ReadPoint(With("(7, 8)"), "s", "k"), (Point{7, 8}));
}

TEST(ReadRect, MissingKeysGiveTheDefaultButEmptyComponentsFail) {
  EXPECT_EQ(ReadRect(kNoKey, "s", "k"), Rect{});
  EXPECT_EQ(ReadPoint(kNoKey, "s", "k", Point{3, 4}), (Point{3, 4}));
  const std::string empty_component = "'' is not a valid integer value";
  // An empty component throws EConvertError quoting it. A component can be empty because it is
  // missing or because stripping emptied it. "5" lacks a point's second component, "1,2,3" a
  // rectangle's fourth, and "a,b,c,d" strips to ",,,".
  EXPECT_EQ(ConvertErrorOf([] { ReadPoint(With("5,"), "s", "k"); }), empty_component);
  EXPECT_EQ(ConvertErrorOf([] { ReadPoint(With("5"), "s", "k"); }), empty_component);
  EXPECT_EQ(ConvertErrorOf([] { ReadRect(With("1,,3,4"), "s", "k"); }), empty_component);
  EXPECT_EQ(ConvertErrorOf([] { ReadRect(With("1,2,3"), "s", "k"); }), empty_component);
  EXPECT_EQ(ConvertErrorOf([] { ReadRect(With(""), "s", "k"); }), empty_component);
  EXPECT_EQ(ConvertErrorOf([] { ReadRect(With("a,b,c,d"), "s", "k"); }), empty_component);
}

TEST(ReadRect, AComponentBeyondThirtyTwoBitsFailsNamingIt) {
  // A component that overflows 32 bits throws with its digits in the message, while INT32_MAX
  // still fits.
  EXPECT_EQ(ConvertErrorOf([] { ReadRect(With("1,2,3,2147483648"), "s", "k"); }),
            "'2147483648' is not a valid integer value");
  EXPECT_EQ(ReadRect(With("1,2,3,2147483647"), "s", "k"), (Rect{1, 2, 3, INT32_MAX}));
}

TEST(ReadRect, ComponentsPastTheLastAreIgnored) {
  // Only the first two or four components are parsed, so extra ones are never checked even when
  // empty or overflowing.
  EXPECT_EQ(ReadPoint(With("1,2,3"), "s", "k"), (Point{1, 2}));
  EXPECT_EQ(ReadPoint(With("1,2,,"), "s", "k"), (Point{1, 2}));
  EXPECT_EQ(ReadRect(With("1,2,3,4,99999999999"), "s", "k"), (Rect{1, 2, 3, 4}));
}

TEST(ReadFontStyle, CountsEachExactLowerCaseWordWhereverItOccurs) {
  // Each exact lower-case word is searched for as a substring, so words may run together or sit in
  // brackets; upper case matches nothing and gives 0.
  EXPECT_EQ(ReadFontStyle(With("fsbold,fsunderline"), "s", "k"), fsBold | fsUnderline);
  EXPECT_EQ(ReadFontStyle(With("fsboldfsitalic"), "s", "k"), fsBold | fsItalic);
  EXPECT_EQ(ReadFontStyle(With("[fsstrikeout] fsitalic"), "s", "k"), fsStrikeOut | fsItalic);
  EXPECT_EQ(ReadFontStyle(With("FSBOLD"), "s", "k"), 0);
  EXPECT_EQ(ReadFontStyle(kNoKey, "s", "k", fsBold), fsBold);
}

TEST(ReadAlignment, OnlyTheExactWordsForLeftAndCentreEscapeRight) {
  // Only the exact lower-case words for centre and left map to them. Any other present value, even
  // upper case or empty, reads as right-justify, while a missing key gives centre.
  EXPECT_EQ(ReadAlignment(With("tacenter"), "s", "k"), Alignment::taCenter);
  EXPECT_EQ(ReadAlignment(With("taleftjustify"), "s", "k"), Alignment::taLeftJustify);
  EXPECT_EQ(ReadAlignment(With("tarightjustify"), "s", "k"), Alignment::taRightJustify);
  EXPECT_EQ(ReadAlignment(With("TACENTER"), "s", "k"), Alignment::taRightJustify);
  EXPECT_EQ(ReadAlignment(With(""), "s", "k"), Alignment::taRightJustify);
  EXPECT_EQ(ReadAlignment(kNoKey, "s", "k"), Alignment::taCenter);
}

TEST(ReadMorphKind, ReadsTheSevenWordsAndTreatsOthersAsDefault) {
  // Lower-case words map to their kinds; upper case or a number reads as mkdefault, while a
  // missing key gives the supplied default.
  EXPECT_EQ(ReadMorphKind(With("mkpush"), "s", "k"), MorphKind::mkpush);
  EXPECT_EQ(ReadMorphKind(With("mkleftgradient"), "s", "k"), MorphKind::mkleftgradient);
  EXPECT_EQ(ReadMorphKind(With("MKPUSH"), "s", "k"), MorphKind::mkdefault);
  EXPECT_EQ(ReadMorphKind(With("3"), "s", "k"), MorphKind::mkdefault);
  EXPECT_EQ(ReadMorphKind(kNoKey, "s", "k", MorphKind::mkgradient), MorphKind::mkgradient);
}

TEST(ReadCommand, UnknownWordsMeanMinimizeToTray) {
  // An unknown or upper-case word reads as cmminimizetotray, but a missing key gives cmdefault,
  // whose value is 4.
  EXPECT_EQ(ReadCommand(With("cmclose"), "s", "k"), SkinCommand::cmclose);
  EXPECT_EQ(ReadCommand(With("cmrollup"), "s", "k"), SkinCommand::cmrollup);
  EXPECT_EQ(ReadCommand(With("cmminimizetotray"), "s", "k"), SkinCommand::cmminimizetotray);
  EXPECT_EQ(ReadCommand(With("cmhelp"), "s", "k"), SkinCommand::cmminimizetotray);
  EXPECT_EQ(ReadCommand(With("CMCLOSE"), "s", "k"), SkinCommand::cmminimizetotray);
  EXPECT_EQ(ReadCommand(kNoKey, "s", "k"), SkinCommand::cmdefault);
  EXPECT_EQ(static_cast<int>(SkinCommand::cmdefault), 4);
}

TEST(ReadInactiveEffect, UnknownWordsMeanGrayscale) {
  // An unknown word reads as iegrayscale, while a missing key gives iebrightness.
  EXPECT_EQ(ReadInactiveEffect(With("ieinvert"), "s", "k"), InactiveEffect::ieinvert);
  EXPECT_EQ(ReadInactiveEffect(With("ienoise"), "s", "k"), InactiveEffect::ienoise);
  EXPECT_EQ(ReadInactiveEffect(With("IENOISE"), "s", "k"), InactiveEffect::iegrayscale);
  EXPECT_EQ(ReadInactiveEffect(kNoKey, "s", "k"), InactiveEffect::iebrightness);
}

TEST(ReadNumberedList, GivesCountEntriesWithEmptyOnesForMissingKeys) {
  const auto list = [](std::string_view text) {
    // The count key is the prefix followed by "count". The section is asked for as "S" yet found
    // under "[s]", so section lookup ignores case.
    return ReadNumberedList(SkinDescription::Parse(text), "S", "pictures");
  };
  using List = std::vector<std::string>;
  // Count 3 with keys 0 and 2 gives three entries, the missing 1 empty; count 2 drops key 2; no
  // count or a negative count gives an empty list.
  EXPECT_EQ(list("[s]\r\npicturescount=3\r\n0=a\r\n2=c\r\n"), (List{"a", "", "c"}));
  EXPECT_EQ(list("[s]\r\npicturescount=2\r\n0=a\r\n1=b\r\n2=c\r\n"), (List{"a", "b"}));
  EXPECT_EQ(list("[s]\r\n0=a\r\n"), List{});
  EXPECT_EQ(list("[s]\r\npicturescount=-4\r\n0=a\r\n"), List{});
  // Keys must be the plain number: "01" and "+1" are other keys.
  EXPECT_EQ(list("[s]\r\npicturescount=2\r\n01=x\r\n+1=y\r\n0=a\r\n"), (List{"a", ""}));
}

TEST(ReadNumberedList, AHugeCountStopsAtTheFirstEmptyEntryPastTheLastKey) {
  const auto list = [](std::string_view text) {
    return ReadNumberedList(SkinDescription::Parse(text), "s", "");
  };
  using List = std::vector<std::string>;
  // With an empty prefix the count key is "count". A huge count is not filled to its size. Entries
  // continue past the last present key, 5, only up to the first empty one, giving seven. With no
  // keys at all, one empty entry.
  EXPECT_EQ(list("[s]\r\ncount=2147483647\r\n0=a\r\n5=f\r\n"),
            (List{"a", "", "", "", "", "f", ""}));
  EXPECT_EQ(list("[s]\r\ncount=2000000000\r\n"), List{""});
}

TEST(ValueWriters, WriteTheWrittenForms) {
  SkinDescription d;
  WriteInt(d, "s", "int", -7);
  WriteColor(d, "s", "color", clBtnFace);
  WriteFlag(d, "s", "on", true);
  WriteFlag(d, "s", "off", false);
  WritePoint(d, "s", "point", {3, 4});
  WriteRect(d, "s", "rect", {1, 2, 30, 40});
  WriteFontStyle(d, "s", "style", fsStrikeOut | fsBold | fsUnderline);
  WriteFontStyle(d, "s", "nostyle", 0);
  WriteAlignment(d, "s", "align", Alignment::taRightJustify);
  WriteMorphKind(d, "s", "morph", MorphKind::mkrightslide);
  WriteCommand(d, "s", "tray", SkinCommand::cmminimizetotray);
  WriteInactiveEffect(d, "s", "effect", InactiveEffect::iesplitblur);
  // A colour is written as signed decimal and a flag as 1 or 0. Font styles are written as words
  // in the fixed order bold, underline, strikeout, whatever order the bits were combined in. No
  // style writes an empty value.
  EXPECT_EQ(d.ToText(),
            "[s]\r\nint=-7\r\ncolor=-2147483633\r\non=1\r\noff=0\r\npoint=3,4\r\n"
            "rect=1,2,30,40\r\nstyle=fsbold,fsunderline,fsstrikeout\r\nnostyle=\r\n"
            "align=tarightjustify\r\nmorph=mkrightslide\r\ntray=cmminimizetotray\r\n"
            "effect=iesplitblur\r\n");
}

TEST(ValueWriters, WhatIsWrittenReadsBack) {
  SkinDescription d;
  // Each write overwrites the same key, so every read sees only the value just written.
  for (int32_t n : {0, 1, -1, INT32_MIN, INT32_MAX}) {
    WriteInt(d, "s", "k", n);
    EXPECT_EQ(ReadInt(d, "s", "k", 99), n);
  }
  // All sixteen combinations of the four low style bits read back as written.
  for (FontStyles styles = 0; styles < 16; ++styles) {
    WriteFontStyle(d, "s", "k", styles);
    EXPECT_EQ(ReadFontStyle(d, "s", "k"), styles);
  }
  // Every value from 0 to 6 for commands and morph kinds, 0 to 5 for inactive effects and 0 to 2
  // for alignments reads back as written.
  for (int i = 0; i <= 6; ++i) {
    WriteCommand(d, "s", "k", static_cast<SkinCommand>(i));
    EXPECT_EQ(ReadCommand(d, "s", "k"), static_cast<SkinCommand>(i));
    WriteMorphKind(d, "s", "k", static_cast<MorphKind>(i));
    EXPECT_EQ(ReadMorphKind(d, "s", "k"), static_cast<MorphKind>(i));
  }
  for (int i = 0; i <= 5; ++i) {
    WriteInactiveEffect(d, "s", "k", static_cast<InactiveEffect>(i));
    EXPECT_EQ(ReadInactiveEffect(d, "s", "k"), static_cast<InactiveEffect>(i));
  }
  for (int i = 0; i <= 2; ++i) {
    WriteAlignment(d, "s", "k", static_cast<Alignment>(i));
    EXPECT_EQ(ReadAlignment(d, "s", "k"), static_cast<Alignment>(i));
  }
  WriteRect(d, "s", "k", {0, 2147483647, 5, 6});
  EXPECT_EQ(ReadRect(d, "s", "k"), (Rect{0, 2147483647, 5, 6}));
}

TEST(ValueWriters, OutOfRangeEnumerationValuesWriteTheWordTheyWouldReadAs) {
  // Each out-of-range value writes the word that the matching reader maps unknown text to.
  EXPECT_EQ(CommandWord(static_cast<SkinCommand>(200)), "cmminimizetotray");
  EXPECT_EQ(MorphKindWord(static_cast<MorphKind>(7)), "mkdefault");
  EXPECT_EQ(AlignmentWord(static_cast<Alignment>(3)), "tarightjustify");
  EXPECT_EQ(InactiveEffectWord(static_cast<InactiveEffect>(6)), "iegrayscale");
}

}  // namespace
}  // namespace plumo
