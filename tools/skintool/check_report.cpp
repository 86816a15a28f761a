/*
 * Turns check findings into output, either one line per finding plus a count summary for people,
 * or a JSON array for programs. FindsFault tells whether anything worse than a note was found.
 * Both writers take their severity words from SeverityWord, so text and JSON use the same words.
 */
#include <algorithm>
#include <array>
#include <ostream>

#include "skintool/check.h"
#include "skintool/json_writer.h"

namespace plumo::skintool {

// An empty list gives false; otherwise true as soon as one finding's severity is not Note.
bool FindsFault(const std::vector<Finding>& findings) {
  return std::ranges::any_of(findings,
                             [](const Finding& f) { return f.severity != Severity::Note; });
}

namespace {

// Plural(1, "error", "errors") gives "1 error", Plural(0, ...) gives "0 errors".
std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Note, and any value the switch does not name, both end at the final return and give "note".
std::string_view SeverityWord(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      break;
  }
  return "note";
}

}  // namespace

void WriteFindings(const std::vector<Finding>& findings, const std::string& label,
                   std::ostream& out) {
  // Indexed by the enum's numeric value; the summary reads slot 0 as errors, 1 as warnings and 2
  // as notes, so it depends on that order.
  std::array<size_t, 3> counts{};
  for (const Finding& f : findings) {
    ++counts[static_cast<size_t>(f.severity)];
    out << f.file << ':';
    if (f.line != 0) out << f.line << ':';
    if (!f.section.empty()) {
      out << ' ' << f.section;
      if (!f.key.empty()) out << '.' << f.key;
      out << ':';
    }
    out << ' ' << SeverityWord(f.severity) << ": " << f.message << '\n';
  }
  // With one error, the summary reads "<label>: 1 error, 0 warnings, 0 notes".
  out << label << ": " << Plural(counts[0], "error", "errors") << ", "
      << Plural(counts[1], "warning", "warnings") << ", " << Plural(counts[2], "note", "notes")
      << '\n';
}

void WriteFindingsJson(const std::vector<Finding>& findings, std::ostream& out) {
  JsonWriter json(out);
  json.BeginArray();
  for (const Finding& f : findings) {
    json.BeginObject();
    json.Key("file").String(f.file);
    json.Key("line");
    // A zero line and an empty section or key become null, just as the text form leaves them out.
    f.line != 0 ? json.Int(static_cast<int64_t>(f.line)) : json.Null();
    json.Key("section");
    f.section.empty() ? json.Null() : json.String(f.section);
    json.Key("key");
    f.key.empty() ? json.Null() : json.String(f.key);
    json.Key("severity").String(SeverityWord(f.severity));
    json.Key("message").String(f.message);
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace plumo::skintool
