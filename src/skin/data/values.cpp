/*
 * Converts between skin description text and typed values. ParseInt is the one numeric parser:
 * decimal with an optional sign, or hexadecimal after $ or 0x, kept within 32 bits. Points and
 * rectangles split on commas and keep only digits. Enumerations map through word tables whose
 * position is the enum value, with a fallback for unknown words and out-of-range values. The Read*
 * functions look a key up and return the caller's default when it is missing, and the Write*
 * functions store text that the parsers read back.
 */
#include "skin/data/values.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "base/errors.h"
#include "skin/data/description.h"

namespace plumo {
namespace {

// A word's index is the MorphKind value it stands for. Matching is exact, so case counts.
constexpr std::array<std::string_view, 7> kMorphKindWords = {
    "mkdefault",   "mkgradient",   "mkleftgradient", "mkrightgradient",
    "mkleftslide", "mkrightslide", "mkpush"};
// ParseCommand never matches the last word; its index is the fallback for unknown words and
// out-of-range values.
constexpr std::array<std::string_view, 7> kCommandWords = {
    "cmclose",   "cmmaximize", "cmminimize",      "cmsysmenu",
    "cmdefault", "cmrollup",   "cmminimizetotray"};
constexpr std::array<std::string_view, 6> kInactiveEffectWords = {
    "iebrightness", "iedarkness", "iegrayscale", "ienoise", "iesplitblur", "ieinvert"};
// Only AlignmentWord reads this table, indexing it by the enum's numeric value; ParseAlignment
// compares the words itself.
constexpr std::array<std::string_view, 3> kAlignmentWords = {"taleftjustify", "tarightjustify",
                                                             "tacenter"};

struct FontStyleWord {
  FontStyles bit;
  std::string_view word;
};
// Table order is output order: FontStylesText writes bold, italic, underline and strike-out in
// this sequence.
constexpr std::array<FontStyleWord, 4> kFontStyleWords = {{{fsBold, "fsbold"},
                                                           {fsItalic, "fsitalic"},
                                                           {fsUnderline, "fsunderline"},
                                                           {fsStrikeOut, "fsstrikeout"}}};

// The position of `word` among the first `count` words, or nothing.
template <size_t N>
std::optional<size_t> WordIndex(const std::array<std::string_view, N>& words, std::string_view word,
                                size_t count = N) {
  for (size_t i = 0; i < count; ++i) {
    if (words[i] == word) return i;
  }
  return std::nullopt;
}

// A word for an enumeration value; values outside the table write the word they read back as.
template <size_t N>
std::string_view WordOf(const std::array<std::string_view, N>& words, size_t value,
                        size_t fallback) {
  // For example, a MorphKind cast from 9 lies past the seven words, so it writes as mkdefault,
  // which ParseMorphKind reads back as 0.
  return words[value < N ? value : fallback];
}

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts upper and lower case digits. The value is checked before each shift, so nine significant
// digits fail: in 100000000 the value is 0x10000000 after the eighth digit, which exceeds
// 0x0FFFFFFF when the ninth arrives.
std::optional<uint32_t> ParseHexDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    // Leading zeros are free; what matters is that the value fits in 32 bits.
    if (digit < 0 || value > 0x0FFFFFFFu) return std::nullopt;
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  return value;
}

// The digits of a hexadecimal number ("$" or "0x" / "0X" and what follows), or nothing.
std::optional<std::string_view> HexDigitsAfterPrefix(std::string_view text) {
  // The rest may be empty after the prefix, as for "0x"; ParseHexDigits then refuses it.
  if (text.starts_with('$')) return text.substr(1);
  if (text.starts_with("0x") || text.starts_with("0X")) return text.substr(2);
  return std::nullopt;
}

// The 64-bit accumulator cannot overflow, because it is checked against a 32-bit limit after every
// digit. With a limit of 0x7FFFFFFF, 2147483648 fails on its last digit; with 0x80000000 it
// passes.
std::optional<uint32_t> ParseDecimalDigits(std::string_view digits, uint32_t limit) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    if (!IsDecimalDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

// Splits a point or rectangle value into its components: commas separate, digits count,
// everything else is dropped. Missing components come back empty.
template <size_t N>
std::array<std::string, N> SplitComponents(std::string_view text) {
  // Example for N = 4: "1, 2,x3,4,5" gives 1, 2, 3 and 4. The fourth comma ends the scan, so the 5
  // is ignored.
  std::array<std::string, N> components;
  size_t index = 0;
  for (char c : text) {
    if (c == ',') {
      if (++index == N) break;
    } else if (IsDecimalDigit(c)) {
      components[index] += c;
    }
  }
  return components;
}

// An empty component, as when a point has no comma, reaches ParseInt as empty text and throws
// EConvertError instead of yielding 0.
int32_t ComponentValue(const std::string& component) {
  const std::optional<int32_t> value = ParseInt(component);
  if (!value) throw EConvertError(component);
  return *value;
}

}  // namespace

// Only leading spaces are skipped; any other stray character, a trailing space included, makes the
// text no number. Hex bits are reinterpreted, so $FFFFFFFF gives -1.
std::optional<int32_t> ParseInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  if (const std::optional<std::string_view> digits = HexDigitsAfterPrefix(text)) {
    const std::optional<uint32_t> bits = ParseHexDigits(*digits);
    if (!bits) return std::nullopt;
    return static_cast<int32_t>(*bits);
  }
  // A sign belongs to decimal numbers only: "-$10" is no number at all.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The negative limit is one larger because -2147483648 has no positive counterpart in int32_t.
  const std::optional<uint32_t> magnitude =
      ParseDecimalDigits(text, negative ? 0x80000000u : 0x7FFFFFFFu);
  if (!magnitude) return std::nullopt;
  // Unsigned arithmetic keeps -2147483648 defined.
  return static_cast<int32_t>(negative ? 0u - *magnitude : *magnitude);
}

// Returns empty text when ParseInt accepts the input. Otherwise it repeats ParseInt's steps to
// name the first rule broken: "-$10" reports the sign, "0x" the missing digits, "0x1G" a non-hex
// character, "12 " a non-whole number and "99999999999" the range.
std::string WhyNotAnInt(std::string_view text) {
  if (ParseInt(text)) return {};
  // find_first_not_of gives npos for all-space text. Clamping it to the size leaves an empty view
  // rather than throwing from substr.
  const std::string_view trimmed = text.substr(std::min(text.find_first_not_of(' '), text.size()));
  if (trimmed.empty()) return "is empty";
  const bool signed_text = trimmed.front() == '+' || trimmed.front() == '-';
  const std::string_view unsigned_text = trimmed.substr(signed_text ? 1 : 0);
  if (const std::optional<std::string_view> digits = HexDigitsAfterPrefix(unsigned_text)) {
    if (signed_text)
      return "has a sign before a hexadecimal number, where only decimal numbers take one";
    if (digits->empty()) return "has no digits after its hexadecimal prefix";
    if (!std::ranges::all_of(*digits, [](char c) { return HexDigitValue(c) >= 0; })) {
      return "holds characters that are no hexadecimal digits";
    }
    // Reached only when every digit is valid, so the digit count alone made ParseHexDigits fail.
    return "has more than 32 bits";
  }
  if (unsigned_text.empty()) return "has no digits";
  if (!std::ranges::all_of(unsigned_text, IsDecimalDigit)) return "is not a whole number";
  return "lies outside the 32-bit range";
}

// Unlike SplitComponents, this keeps every part, skips spaces and tabs silently and collects every
// other dropped character so a caller can report them. "1,-2, 3" yields the parts 1, 2 and 3 with
// "-" dropped, and empty text still yields one empty part.
ValueComponents SplitValueComponents(std::string_view text) {
  ValueComponents components;
  components.parts.emplace_back();
  for (char c : text) {
    if (c == ',') {
      components.parts.emplace_back();
    } else if (IsDecimalDigit(c)) {
      components.parts.back() += c;
    } else if (c != ' ' && c != '\t') {
      components.dropped += c;
    }
  }
  return components;
}

// Collects the words that are no known style, for reporting. A known word becomes a space rather
// than vanishing, so "xfsboldy" splits into x and y instead of fusing into xy. Matching is
// case-sensitive like ParseFontStyles: "fsBold,foo,foo" reports "fsBold foo".
std::string UnknownFontStyleText(std::string_view text) {
  std::string rest(text);
  for (const FontStyleWord& style : kFontStyleWords) {
    // Searching again from the start after each replacement removes every occurrence.
    for (size_t at = rest.find(style.word); at != std::string::npos; at = rest.find(style.word)) {
      rest.replace(at, style.word.size(), " ");
    }
  }
  // What is left between separators, each piece named once.
  std::vector<std::string> pieces;
  std::string piece;
  const auto flush = [&] {
    // Duplicates are dropped while the order in which pieces first appear is kept.
    if (!piece.empty() && std::ranges::find(pieces, piece) == pieces.end()) pieces.push_back(piece);
    piece.clear();
  };
  for (char c : rest) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      piece += c;
    } else {
      flush();
    }
  }
  flush();
  std::string joined;
  for (const std::string& p : pieces) {
    if (!joined.empty()) joined += ' ';
    joined += p;
  }
  return joined;
}

// Throws EConvertError when either coordinate is missing, for example on "5".
Point ParsePoint(std::string_view text) {
  const auto parts = SplitComponents<2>(text);
  return {ComponentValue(parts[0]), ComponentValue(parts[1])};
}

Rect ParseRect(std::string_view text) {
  const auto parts = SplitComponents<4>(text);
  return {ComponentValue(parts[0]), ComponentValue(parts[1]), ComponentValue(parts[2]),
          ComponentValue(parts[3])};
}

// Uses a substring search: a style counts wherever its word appears, so order, separators and
// repeats do not matter, and "fsbold,fsitalic" yields both bits.
FontStyles ParseFontStyles(std::string_view text) {
  FontStyles styles = 0;
  for (const FontStyleWord& style : kFontStyleWords) {
    if (text.find(style.word) != std::string_view::npos) styles |= style.bit;
  }
  return styles;
}

Alignment ParseAlignment(std::string_view text) {
  if (text == "tacenter") return Alignment::taCenter;
  if (text == "taleftjustify") return Alignment::taLeftJustify;
  // Any other text, the empty text included, means right-justified, which is also the word
  // AlignmentWord falls back to.
  return Alignment::taRightJustify;
}

MorphKind ParseMorphKind(std::string_view text) {
  // Unknown words map to index 0, the mkdefault slot.
  return static_cast<MorphKind>(WordIndex(kMorphKindWords, text).value_or(0));
}

SkinCommand ParseCommand(std::string_view text) {
  // "cmminimizetotray" is not a word of its own: it is what every unknown word means.
  const size_t known = kCommandWords.size() - 1;
  // For example, "cmfoo" and "cmminimizetotray" both come out as index 6.
  return static_cast<SkinCommand>(WordIndex(kCommandWords, text, known).value_or(known));
}

InactiveEffect ParseInactiveEffect(std::string_view text) {
  // Unknown words fall back to iegrayscale, the same value InactiveEffectWord writes for
  // out-of-range effects.
  const auto fallback = static_cast<size_t>(InactiveEffect::iegrayscale);
  return static_cast<InactiveEffect>(WordIndex(kInactiveEffectWords, text).value_or(fallback));
}

std::string PointText(Point point) {
  // There are no spaces around the comma; SplitComponents reads the two numbers back.
  return std::to_string(point.x) + ',' + std::to_string(point.y);
}

std::string RectText(const Rect& rect) {
  return std::to_string(rect.left) + ',' + std::to_string(rect.top) + ',' +
         std::to_string(rect.right) + ',' + std::to_string(rect.bottom);
}

// The empty set gives empty text. Bold with underline gives "fsbold,fsunderline", which
// ParseFontStyles reads back.
std::string FontStylesText(FontStyles styles) {
  std::string text;
  for (const FontStyleWord& style : kFontStyleWords) {
    if ((styles & style.bit) == 0) continue;
    if (!text.empty()) text += ',';
    text += style.word;
  }
  return text;
}

std::string_view AlignmentWord(Alignment alignment) {
  return WordOf(kAlignmentWords, static_cast<size_t>(alignment),
                static_cast<size_t>(Alignment::taRightJustify));
}

std::string_view MorphKindWord(MorphKind kind) {
  return WordOf(kMorphKindWords, static_cast<size_t>(kind), 0);
}

std::string_view CommandWord(SkinCommand command) {
  return WordOf(kCommandWords, static_cast<size_t>(command),
                static_cast<size_t>(SkinCommand::cmminimizetotray));
}

std::string_view InactiveEffectWord(InactiveEffect effect) {
  return WordOf(kInactiveEffectWords, static_cast<size_t>(effect),
                static_cast<size_t>(InactiveEffect::iegrayscale));
}

// A missing key and an unparsable value both give the default, so "abc" silently reads as
// default_value.
int32_t ReadInt(const SkinDescription& description, std::string_view section, std::string_view key,
                int32_t default_value) {
  const std::string* value = description.FindValue(section, key);
  if (value == nullptr) return default_value;
  return ParseInt(*value).value_or(default_value);
}

Color ReadColor(const SkinDescription& description, std::string_view section, std::string_view key,
                Color default_value) {
  // Colours go through ParseInt, so both decimal text and $ or 0x hexadecimal text are accepted.
  return Color{ReadInt(description, section, key, default_value.value)};
}

int32_t ReadPictureIndex(const SkinDescription& description, std::string_view section,
                         std::string_view key, int32_t default_value) {
  return ReadInt(description, section, key, default_value);
}

bool ReadFlag(const SkinDescription& description, std::string_view section, std::string_view key,
              bool default_value) {
  const std::string* value = description.FindValue(section, key);
  if (value == nullptr) return default_value;
  return ParseInt(*value) == 1;
}

Point ReadPoint(const SkinDescription& description, std::string_view section, std::string_view key,
                Point default_value) {
  // Unlike ReadInt, a present but incomplete value throws EConvertError instead of returning the
  // default.
  const std::string* value = description.FindValue(section, key);
  return value != nullptr ? ParsePoint(*value) : default_value;
}

Rect ReadRect(const SkinDescription& description, std::string_view section, std::string_view key,
              const Rect& default_value) {
  const std::string* value = description.FindValue(section, key);
  return value != nullptr ? ParseRect(*value) : default_value;
}

std::vector<std::string> ReadNumberedList(const SkinDescription& description,
                                          std::string_view section, std::string_view name) {
  // The length comes from the key formed by name plus "count" in the same section; the entries are
  // the keys "0", "1" and so on.
  const int32_t count = ReadInt(description, section, std::string(name) + "count", 0);
  // The count is only a claim: every entry past the last numbered key there is empty. The
  // list keeps the first of those (an empty entry is what a reader of the list reacts to)
  // and stops, so a count of two billion in a small file costs nothing.
  int64_t last = -1;
  for (const SkinDescription::Entry& entry : description.Entries(section)) {
    int32_t index = 0;
    const char* end = entry.key.data() + entry.key.size();
    const auto [stop, error] = std::from_chars(entry.key.data(), end, index);
    // Only canonical numbers inside the count qualify. from_chars accepts "-1" and "01", but the
    // range test and the to_string comparison reject them.
    if (error == std::errc() && stop == end && index >= 0 && index < count &&
        std::to_string(index) == entry.key) {
      last = std::max<int64_t>(last, index);
    }
  }
  // With count 1000000 and keys 0 and 5, last is 5 and the length is 7, so entries 1 to 4 and 6
  // are empty. With no numbered key the length is 1 if count is positive; a count of 0 or less
  // gives an empty list.
  const int64_t length = std::min<int64_t>(count, last + 2);
  std::vector<std::string> items;
  for (int32_t i = 0; i < length; ++i) {
    // Missing keys read as empty text through the default argument.
    items.push_back(description.ReadString(section, std::to_string(i), ""));
  }
  return items;
}

std::string ReadString(const SkinDescription& description, std::string_view section,
                       std::string_view key, std::string_view default_value) {
  return description.ReadString(section, key, default_value);
}

FontStyles ReadFontStyle(const SkinDescription& description, std::string_view section,
                         std::string_view key, FontStyles default_value) {
  const std::string* value = description.FindValue(section, key);
  return value != nullptr ? ParseFontStyles(*value) : default_value;
}

Alignment ReadAlignment(const SkinDescription& description, std::string_view section,
                        std::string_view key, Alignment default_value) {
  const std::string* value = description.FindValue(section, key);
  return value != nullptr ? ParseAlignment(*value) : default_value;
}

MorphKind ReadMorphKind(const SkinDescription& description, std::string_view section,
                        std::string_view key, MorphKind default_value) {
  const std::string* value = description.FindValue(section, key);
  return value != nullptr ? ParseMorphKind(*value) : default_value;
}

SkinCommand ReadCommand(const SkinDescription& description, std::string_view section,
                        std::string_view key, SkinCommand default_value) {
  const std::string* value = description.FindValue(section, key);
  return value != nullptr ? ParseCommand(*value) : default_value;
}

InactiveEffect ReadInactiveEffect(const SkinDescription& description, std::string_view section,
                                  std::string_view key, InactiveEffect default_value) {
  const std::string* value = description.FindValue(section, key);
  return value != nullptr ? ParseInactiveEffect(*value) : default_value;
}

void WriteInt(SkinDescription& description, std::string_view section, std::string_view key,
              int32_t value) {
  // Always decimal, so a value read as "$FF" is written back as "255".
  description.WriteString(section, key, std::to_string(value));
}

void WriteColor(SkinDescription& description, std::string_view section, std::string_view key,
                Color value) {
  WriteInt(description, section, key, value.value);
}

void WritePictureIndex(SkinDescription& description, std::string_view section, std::string_view key,
                       int32_t value) {
  WriteInt(description, section, key, value);
}

void WriteFlag(SkinDescription& description, std::string_view section, std::string_view key,
               bool value) {
  // Writes only "1" or "0"; "1" is the form ReadFlag takes as true.
  description.WriteString(section, key, value ? "1" : "0");
}

void WritePoint(SkinDescription& description, std::string_view section, std::string_view key,
                Point value) {
  description.WriteString(section, key, PointText(value));
}

void WriteRect(SkinDescription& description, std::string_view section, std::string_view key,
               const Rect& value) {
  description.WriteString(section, key, RectText(value));
}

void WriteString(SkinDescription& description, std::string_view section, std::string_view key,
                 std::string_view value) {
  description.WriteString(section, key, value);
}

void WriteFontStyle(SkinDescription& description, std::string_view section, std::string_view key,
                    FontStyles value) {
  description.WriteString(section, key, FontStylesText(value));
}

void WriteAlignment(SkinDescription& description, std::string_view section, std::string_view key,
                    Alignment value) {
  // An out-of-range enum value is written as its fallback word, which the matching Parse function
  // maps back to that same fallback.
  description.WriteString(section, key, AlignmentWord(value));
}

void WriteMorphKind(SkinDescription& description, std::string_view section, std::string_view key,
                    MorphKind value) {
  description.WriteString(section, key, MorphKindWord(value));
}

void WriteCommand(SkinDescription& description, std::string_view section, std::string_view key,
                  SkinCommand value) {
  description.WriteString(section, key, CommandWord(value));
}

void WriteInactiveEffect(SkinDescription& description, std::string_view section,
                         std::string_view key, InactiveEffect value) {
  description.WriteString(section, key, InactiveEffectWord(value));
}

}  // namespace plumo
