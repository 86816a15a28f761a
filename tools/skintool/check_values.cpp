/*
 * Reads a skin description the way the program does and records findings wherever the program
 * would read something other than what was written. CheckContext parses the text once and maps
 * each parsed entry list and each value's address to its source line, so a report can carry the
 * line. KeyChecker is driven key by key for one section. Each Visit method looks the key up, notes
 * its lower-case name, stores the value the program would read, and warns where the text would
 * read differently. Malformed points and rectangles are errors that set stops_load_.
 */
#include <algorithm>
#include <numeric>

#include "base/errors.h"
#include "skin/data/values.h"
#include "skintool/check_context.h"

namespace plumo::skintool {

// Only A to Z change; other bytes, including those above 0x7F, pass through unchanged.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

namespace {

// Levenshtein distance kept in one row: row[j] holds the distance from a's first i characters to
// b's first j, and diagonal keeps the previous row's row[j-1] before it is overwritten. For
// example, "botom" against "bottom" gives 1.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  // Row 0: reaching b's first j characters from an empty prefix takes j insertions.
  std::iota(row.begin(), row.end(), size_t{0});
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      // Deletion (from above), insertion (from the left), or substitution, which is free when the
      // characters match.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string_view OrNone(std::string_view text) {
  return text.empty() ? std::string_view("none") : text;
}

}  // namespace

// Case is ignored when comparing, but the candidate is returned as written. On a tie the earlier
// candidate wins, since only a smaller distance replaces best. The limit is at least 2: a 9-letter
// word may be 3 edits off, a 4-letter word 2. No candidates leave best_distance at SIZE_MAX and
// give an empty string.
std::string ClosestWord(std::string_view word, std::span<const std::string> candidates) {
  const std::string lower = LowerAscii(word);
  std::string best;
  size_t best_distance = SIZE_MAX;
  for (const std::string& candidate : candidates) {
    const size_t distance = EditDistance(lower, LowerAscii(candidate));
    if (distance < best_distance) {
      best_distance = distance;
      best = candidate;
    }
  }
  // A word with more than a third of its letters wrong is no typo of the candidate.
  return best_distance <= std::max<size_t>(2, word.size() / 3) ? best : std::string();
}

// --- CheckContext ---------------------------------------------------------------------------

CheckContext::CheckContext(std::string file, std::string_view text)
    : file_(std::move(file)),
      description_(SkinDescription::Parse(text)),
      lines_(LocateDescriptionLines(text)) {
  // The parsed sections and the located lines are indexed by the same positions, so this assumes
  // both readings of the text find the same sections and entries. The maps hold addresses into
  // description_, which stay valid only while it is not changed.
  const auto& sections = description_.sections();
  for (size_t i = 0; i < sections.size(); ++i) {
    section_lines_.emplace(&sections[i].entries, lines_.sections[i]);
    for (size_t j = 0; j < sections[i].entries.size(); ++j)
      value_lines_.emplace(&sections[i].entries[j].value, lines_.entries[i][j]);
  }
}

// A null or unmapped address gives 0. With duplicate keys, the line is that of whichever entry
// FindValue picks.
size_t CheckContext::LineOf(std::string_view section, std::string_view key) const {
  // The program's own lookup says which entry it reads; only its place is looked up here.
  const auto found = value_lines_.find(description_.FindValue(section, key));
  return found == value_lines_.end() ? 0 : found->second;
}

// Entries returns the list whose address the constructor stored; a missing section gives 0.
size_t CheckContext::LineOfSection(std::string_view section) const {
  if (!description_.HasSection(section)) return 0;
  const auto found = section_lines_.find(&description_.Entries(section));
  return found == section_lines_.end() ? 0 : found->second;
}

void CheckContext::Report(Severity severity, std::string_view section, std::string_view key,
                          std::string message) {
  // The key's own line comes first, then the section's header line; with neither, 0, which the
  // report prints without a line number.
  size_t line = key.empty() ? 0 : LineOf(section, key);
  if (line == 0 && !section.empty()) line = LineOfSection(section);
  ReportAt(severity, line, section, key, std::move(message));
}

void CheckContext::ReportAt(Severity severity, size_t line, std::string_view section,
                            std::string_view key, std::string message) {
  // Section and key are copied into strings, so the finding does not depend on the caller's
  // buffers.
  findings_.push_back(
      {severity, file_, line, std::string(section), std::string(key), std::move(message)});
}

// --- KeyChecker -----------------------------------------------------------------------------

const std::string* KeyChecker::Written(std::string_view key) {
  // Records the key even when it is absent, so keys_ lists every key this checker asked for.
  keys_.insert(LowerAscii(key));
  return context_.description().FindValue(section_, key);
}

void KeyChecker::Warn(std::string_view key, std::string message) {
  context_.Report(Severity::Warning, section_, key, std::move(message));
}

// Falls back as the program does, e.g. a bad text for a key with default 0 warns "... the program
// reads the default 0".
int32_t KeyChecker::CheckInt(std::string_view key, const std::string& text, int32_t default_value) {
  const std::optional<int32_t> value = ParseInt(text);
  if (value) return *value;
  Warn(key, Quoted(text) + " " + WhyNotAnInt(text) + ": the program reads the default " +
                std::to_string(default_value));
  return default_value;
}

void KeyChecker::VisitInt(std::string_view key, int32_t& value, int32_t default_value) {
  const std::string* text = Written(key);
  value = text == nullptr ? default_value : CheckInt(key, *text, default_value);
}

void KeyChecker::VisitColor(std::string_view key, plumo::Color& value, plumo::Color default_value) {
  // A color is read as a plain integer, carried through VisitInt and wrapped back.
  int32_t number = default_value.value;
  VisitInt(key, number, default_value.value);
  value = plumo::Color{number};
}

void KeyChecker::VisitPictureIndex(std::string_view key, int32_t& value, int32_t default_value) {
  VisitInt(key, value, default_value);
  // Only written indexes are gathered, each with its section and key; a missing key keeps its
  // default and is not listed.
  if (context_.description().FindValue(section_, key) != nullptr) {
    picture_indexes_.push_back({section_, std::string(key), value});
  }
}

void KeyChecker::VisitFlag(std::string_view key, bool& value, bool default_value) {
  const std::string* text = Written(key);
  if (text == nullptr) {
    value = default_value;
    return;
  }
  const std::optional<int32_t> number = ParseInt(*text);
  // Only exactly 1 reads true. 0 is false without a warning; "2" is false with a warning, and text
  // that is no number is false with WhyNotAnInt's reason.
  value = number == 1;
  if (!number) {
    Warn(key, Quoted(*text) + " " + WhyNotAnInt(*text) + ": the flag reads as false");
  } else if (*number != 0 && *number != 1) {
    Warn(key, Quoted(*text) + " is neither 0 nor 1: the flag reads as false");
  }
}

// Vets a point (count 2) or rectangle (count 4) before the caller parses it. Too few parts, an
// empty part, or a part outside 32 bits is an error: false tells the caller to keep the default.
// Extra parts and dropped characters only warn and return true.
bool KeyChecker::CheckComponents(std::string_view key, const std::string& text, size_t count,
                                 const char* kind) {
  const ValueComponents components = SplitValueComponents(text);
  const size_t parts = components.parts.size();
  std::string problem;
  if (parts < count) {
    problem = "has " + std::to_string(parts) + (parts == 1 ? " part" : " parts") + " where " +
              kind + " has " + std::to_string(count);
  } else {
    // Stops at the first bad part, so only one problem is reported.
    for (size_t i = 0; i < count && problem.empty(); ++i) {
      const std::string& digits = components.parts[i];
      if (digits.empty()) {
        problem = "has no digits in part " + std::to_string(i + 1);
      } else if (!ParseInt(digits)) {
        problem =
            "has part " + std::to_string(i + 1) + " (" + digits + ") outside the 32-bit range";
      }
    }
  }
  if (!problem.empty()) {
    std::string program_error;
    try {
      // count picks the parser, 2 for a point and anything else for a rectangle, and is run only
      // to quote the program's EConvertError text; if nothing is thrown, the quoted text is empty.
      count == 2 ? (void)ParsePoint(text) : (void)ParseRect(text);
    } catch (const EConvertError& error) {
      program_error = error.what();
    }
    stops_load_ = true;
    context_.Report(Severity::Error, section_, key,
                    Quoted(text) + " " + problem + ": the program stops loading the skin (\"" +
                        program_error + "\")");
    return false;
  }
  if (parts > count) {
    Warn(key, Quoted(text) + " has " + std::to_string(parts) + " parts where " + kind + " has " +
                  std::to_string(count) + ": the program reads the first " + std::to_string(count) +
                  " and ignores the rest");
  }
  if (!components.dropped.empty()) {
    std::string kept;
    // Rebuilds what the program reads from the first count parts; parts 10 and 20 give "10,20".
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) kept += ',';
      kept += components.parts[i];
    }
    Warn(key, Quoted(text) + ": the program drops " + Quoted(components.dropped) +
                  " (a point or rectangle holds no signs or letters) and reads " + kept);
  }
  return true;
}

void KeyChecker::VisitPoint(std::string_view key, plumo::Point& value, plumo::Point default_value) {
  const std::string* text = Written(key);
  value = default_value;
  // ParsePoint only sees text that passed CheckComponents; otherwise the default stays.
  if (text != nullptr && CheckComponents(key, *text, 2, "a point")) value = ParsePoint(*text);
}

void KeyChecker::VisitRect(std::string_view key, plumo::Rect& value,
                           const plumo::Rect& default_value) {
  const std::string* text = Written(key);
  value = default_value;
  if (text == nullptr || !CheckComponents(key, *text, 4, "a rectangle")) return;
  value = ParseRect(*text);
  // Stored under the key as given, not lower-cased, and only when written and accepted.
  rects_[std::string(key)] = value;
  // An all-zero rectangle counts as deliberately absent and is not warned about; 10,10,5,20, whose
  // right edge lies left of its left, is.
  if (value.is_empty() && value != plumo::Rect{}) {
    Warn(key, RectText(value) +
                  " is empty (its right edge is not right of its left, or its bottom not below "
                  "its top): the program takes it as no rectangle");
  }
}

void KeyChecker::VisitString(std::string_view key, std::string& value,
                             std::string_view default_value) {
  const std::string* text = Written(key);
  value = text == nullptr ? std::string(default_value) : *text;
}

void KeyChecker::VisitFontStyle(std::string_view key, FontStyles& value, FontStyles default_value) {
  const std::string* text = Written(key);
  if (text == nullptr) {
    value = default_value;
    return;
  }
  value = ParseFontStyles(*text);
  // Whatever UnknownFontStyleText leaves is quoted with the style actually read, or "none" when
  // that style's text is empty.
  const std::string unknown = UnknownFontStyleText(*text);
  if (!unknown.empty()) {
    Warn(key, Quoted(unknown) +
                  " is no font style word (fsbold, fsitalic, fsunderline, fsstrikeout, in lower "
                  "case): the program ignores it and reads the style " +
                  std::string(OrNone(FontStylesText(value))));
  }
}

void KeyChecker::CheckWord(std::string_view key, const std::string& text, std::string_view word,
                           const char* kind) {
  // A word reads as written exactly when the value it gives writes back as the same word.
  if (word == text) return;
  // For example, "Left" warns when the word of the value it parses to is "left".
  Warn(key, Quoted(text) + " is no " + kind + " word (words match case and all): it counts as " +
                std::string(word));
}

void KeyChecker::VisitAlignment(std::string_view key, plumo::Alignment& value,
                                plumo::Alignment default_value) {
  const std::string* text = Written(key);
  // The text as written is parsed; CheckWord then compares the word that value writes back with
  // that text.
  value = text == nullptr ? default_value : ParseAlignment(*text);
  if (text != nullptr) CheckWord(key, *text, AlignmentWord(value), "alignment");
}

void KeyChecker::VisitMorphKind(std::string_view key, plumo::MorphKind& value,
                                plumo::MorphKind default_value) {
  const std::string* text = Written(key);
  // Same round trip as for alignments.
  value = text == nullptr ? default_value : ParseMorphKind(*text);
  if (text != nullptr) CheckWord(key, *text, MorphKindWord(value), "morph kind");
}

void KeyChecker::VisitCommand(std::string_view key, SkinCommand& value, SkinCommand default_value) {
  const std::string* text = Written(key);
  // Same round trip as for alignments.
  value = text == nullptr ? default_value : ParseCommand(*text);
  if (text != nullptr) CheckWord(key, *text, CommandWord(value), "command");
}

void KeyChecker::VisitInactiveEffect(std::string_view key, plumo::InactiveEffect& value,
                                     plumo::InactiveEffect default_value) {
  const std::string* text = Written(key);
  // Same round trip as for alignments.
  value = text == nullptr ? default_value : ParseInactiveEffect(*text);
  if (text != nullptr) CheckWord(key, *text, InactiveEffectWord(value), "inactive effect");
}

}  // namespace plumo::skintool
