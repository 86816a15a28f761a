#include "skin/data/description.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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

uint64_t Load64(const char* p) {
  uint64_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Names are short and nearly always spelt alike: equal bytes are tried before folding, eight
// at a time where the name allows.
bool SameBytes(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n >= 8 && n <= 16) {
    return Load64(a.data()) == Load64(b.data()) &&
           Load64(a.data() + n - 8) == Load64(b.data() + n - 8);
  }
  return std::memcmp(a.data(), b.data(), n) == 0;
}

// Only ASCII letters fold: the other bytes belong to the code page and must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (SameBytes(a, b)) return true;
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Names that match must hash alike. Setting bit 5 of every byte folds the letters as
// SameName does and changes other bytes the same way on both sides; the length, the first
// and the last eight bytes are enough to spread the few names a skin has.
size_t NameHash(std::string_view name) {
  constexpr uint64_t kFold = 0x2020202020202020u;
  const size_t n = name.size();
  uint64_t head = 0;
  uint64_t tail = 0;
  if (n >= 8) {
    head = Load64(name.data()) | kFold;
    tail = Load64(name.data() + n - 8) | kFold;
  } else {
    for (size_t i = 0; i < n; ++i)
      head = (head << 8) | (static_cast<unsigned char>(name[i]) | 0x20u);
  }
  const uint64_t hash = (head * 0x9E3779B97F4A7C15u) ^ (tail * 0xC2B2AE3D27D4EB4Fu) ^ n;
  return static_cast<size_t>(hash ^ (hash >> 29));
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
  // The next CR and the next LF are each searched for with memchr and remembered until the
  // walk passes them: one pass over the text whichever line breaks it uses, instead of
  // testing every byte against both.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto next = [end](const char* from, char c) {
    const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
    return found != nullptr ? static_cast<const char*>(found) : end;
  };
  const char* start = begin;
  const char* cr = next(start, '\r');
  const char* lf = next(start, '\n');
  while (start < end) {
    if (cr < start) cr = next(start, '\r');
    if (lf < start) lf = next(start, '\n');
    const char* stop = std::min(cr, lf);
    line(std::string_view(start, static_cast<size_t>(stop - start)));
    if (stop == end) break;
    start = stop + 1;
    if (stop == cr && start == lf) ++start;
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
      // Room for a typical section's keys up front, instead of regrowing key by key.
      sections.back().entries.reserve(32);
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
  // Positions may have moved; the first section is always the first of its name.
  last_found_ = 0;
  index_.assign(std::bit_ceil(std::max<size_t>(8, sections_.size() * 2)), 0);
  for (size_t i = 0; i < sections_.size(); ++i)
    IndexSection(i);
}

void SkinDescription::IndexSection(size_t position) {
  const size_t mask = index_.size() - 1;
  for (size_t slot = NameHash(sections_[position].name) & mask;; slot = (slot + 1) & mask) {
    if (index_[slot] == 0) {
      index_[slot] = static_cast<uint32_t>(position + 1);
      return;
    }
    if (SameName(sections_[index_[slot] - 1].name, sections_[position].name)) return;
  }
}

const SkinDescription::Section* SkinDescription::FindSection(std::string_view name) const {
  if (last_found_ < sections_.size() && SameName(sections_[last_found_].name, name)) {
    return &sections_[last_found_];
  }
  if (index_.empty()) return nullptr;
  const size_t mask = index_.size() - 1;
  for (size_t slot = NameHash(name) & mask;; slot = (slot + 1) & mask) {
    if (index_[slot] == 0) return nullptr;
    last_found_ = index_[slot] - 1;
    if (SameName(sections_[last_found_].name, name)) return &sections_[last_found_];
  }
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
    if (sections_.size() * 2 > index_.size()) {
      RebuildIndex();
    } else {
      IndexSection(sections_.size() - 1);
    }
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
