#include "skin/data/description.h"

#include <algorithm>

namespace plumo {
namespace {

// Blanks and every control character count as padding, as the class library's Trim sees it.
// Bytes of the upper half are text in the system's code page and never padding.
bool IsPadding(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsPadding(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsPadding(text.back()))
    text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters fold: the other bytes belong to the code page and must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    c = AsciiLower(c);
  return lower;
}

const std::vector<SkinDescription::Entry>& NoEntries() {
  static const std::vector<SkinDescription::Entry> none;
  return none;
}

// Calls `line` with each line of the text as a view into it, by the rules of
// SplitDescriptionLines; parsing needs no copy of a line it only looks at.
template <typename LineFunction>
void ForEachLine(std::string_view text, LineFunction line) {
  text = text.substr(0, text.find('\0'));
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      line(text.substr(start));
      break;
    }
    line(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

// Applies the description rules line by line, telling `sink` what each line is: a section
// header, a key, or text the rules pass over. Parsing and locating share it, so a line number
// always points at what the parser made of that line.
template <typename Sink>
void WalkDescription(std::string_view text, Sink& sink) {
  size_t number = 0;
  bool in_section = false;
  ForEachLine(text, [&](std::string_view raw) {
    ++number;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';') return;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      in_section = true;
      sink.OnSection(Trim(line.substr(1, line.size() - 2)), number);
      return;
    }
    const size_t equals = line.find('=');
    if (!in_section) {
      sink.OnBeforeFirstSection(number);
    } else if (equals == std::string_view::npos) {
      sink.OnWithoutEquals(number);
    } else {
      sink.OnKey(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), number);
    }
  });
}

}  // namespace

std::vector<std::string> SplitDescriptionLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

DescriptionLines LocateDescriptionLines(std::string_view text) {
  struct Locator {
    DescriptionLines lines;
    void OnSection(std::string_view, size_t number) {
      lines.sections.push_back(number);
      lines.entries.emplace_back();
    }
    void OnKey(std::string_view, std::string_view, size_t number) {
      lines.entries.back().push_back(number);
    }
    void OnBeforeFirstSection(size_t number) { lines.before_first_section.push_back(number); }
    void OnWithoutEquals(size_t number) { lines.without_equals.push_back(number); }
  } locator;
  WalkDescription(text, locator);
  return std::move(locator.lines);
}

SkinDescription SkinDescription::Parse(std::string_view text) {
  struct Parser {
    std::vector<Section>& sections;
    void OnSection(std::string_view name, size_t) {
      // A repeated section stays a section of its own, so lookups keep finding the first one.
      sections.push_back({std::string(name), {}});
    }
    void OnKey(std::string_view key, std::string_view value, size_t) {
      sections.back().entries.push_back({std::string(key), std::string(value)});
    }
    void OnBeforeFirstSection(size_t) {}
    void OnWithoutEquals(size_t) {}
  };
  SkinDescription description;
  Parser parser{description.sections_};
  WalkDescription(text, parser);
  description.RebuildIndex();
  return description;
}

void SkinDescription::RebuildIndex() {
  index_.clear();
  for (size_t i = 0; i < sections_.size(); ++i)
    index_.emplace(LowerName(sections_[i].name), i);
}

const SkinDescription::Section* SkinDescription::FindSection(std::string_view name) const {
  const auto found = index_.find(LowerName(name));
  return found != index_.end() ? &sections_[found->second] : nullptr;
}

SkinDescription::Section* SkinDescription::FindSection(std::string_view name) {
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

bool SkinDescription::HasSection(std::string_view section) const {
  return FindSection(section) != nullptr;
}

const std::string* SkinDescription::FindValue(std::string_view section,
                                              std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return nullptr;
  for (const Entry& entry : found->entries) {
    if (SameName(entry.key, key)) return &entry.value;
  }
  return nullptr;
}

std::string SkinDescription::ReadString(std::string_view section, std::string_view key,
                                        std::string_view default_value) const {
  const std::string* value = FindValue(section, key);
  return value != nullptr ? *value : std::string(default_value);
}

void SkinDescription::EraseSection(std::string_view section) {
  // Every occurrence goes: erasing only the first would bring a shadowed duplicate to light.
  std::erase_if(sections_, [&](const Section& s) { return SameName(s.name, section); });
  RebuildIndex();
}

void SkinDescription::WriteString(std::string_view section, std::string_view key,
                                  std::string_view value) {
  Section* target = FindSection(section);
  if (target == nullptr) {
    sections_.push_back({std::string(section), {}});
    index_.emplace(LowerName(section), sections_.size() - 1);
    target = &sections_.back();
  }
  for (Entry& entry : target->entries) {
    if (SameName(entry.key, key)) {
      entry.value = value;
      return;
    }
  }
  target->entries.push_back({std::string(key), std::string(value)});
}

const std::vector<SkinDescription::Entry>& SkinDescription::Entries(
    std::string_view section) const {
  const Section* found = FindSection(section);
  return found != nullptr ? found->entries : NoEntries();
}

std::string SkinDescription::ToText() const {
  std::string text;
  for (const Section& section : sections_) {
    text += '[';
    text += section.name;
    text += "]\r\n";
    for (const Entry& entry : section.entries) {
      text += entry.key;
      text += '=';
      text += entry.value;
      text += "\r\n";
    }
  }
  return text;
}

}  // namespace plumo
