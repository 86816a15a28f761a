#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plumo {

// Splits a description text into lines: CR LF, a lone CR or a lone LF ends a line, a NUL byte
// ends the text, and a last line break does not start another (empty) line.
std::vector<std::string> SplitDescriptionLines(std::string_view text);

// Where the parts of a description stand in its text, by the parser's own rules: the line
// (counted from 1) of each section and each key that SkinDescription::Parse keeps, and the
// lines whose text it passes over. For tools that point skin authors at a line.
struct DescriptionLines {
  // Line of sections()[i], and of sections()[i].entries[j].
  std::vector<size_t> sections;
  std::vector<std::vector<size_t>> entries;
  // Text before the first section, and lines inside a section that hold no "=".
  std::vector<size_t> before_first_section;
  std::vector<size_t> without_equals;
};
DescriptionLines LocateDescriptionLines(std::string_view text);

// A skin description: an INI text of sections and keys, kept in its own order.
// Section names and keys match without regard to case, and the first occurrence wins.
// The text stays bytes in the system's code page; nothing here decodes it.
class SkinDescription {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  SkinDescription() = default;
  static SkinDescription Parse(std::string_view text);

  bool HasSection(std::string_view section) const;
  // The value of the first matching key, or nullptr when the section or the key is missing.
  const std::string* FindValue(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;

  // Writing, for saving section objects back.
  void EraseSection(std::string_view section);
  // Replaces the first matching key's value, or appends the key (and the section when new).
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // The keys of a section in order, or an empty list when it is missing.
  const std::vector<Entry>& Entries(std::string_view section) const;
  const std::vector<Section>& sections() const { return sections_; }

  // "[name]" and "key=value" lines, each ending in CR LF.
  std::string ToText() const;

 private:
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  void RebuildIndex();

  // Adds section `position` to the index unless a section of the same name is there already.
  void IndexSection(size_t position);

  std::vector<Section> sections_;
  // Section name to the position of its first occurrence: a skin is read key by key, so every
  // lookup would otherwise walk all sections. An open-addressed table of position + 1 (0 for
  // a free slot), a power of two in size and at most half full, hashed by the folded name: a
  // lookup neither copies the name nor divides.
  std::vector<uint32_t> index_;
  // Lookups come in runs: a section object reads all its keys in turn, so the section found
  // last is tried before the index. Remembering it makes a lookup write, so one description
  // is never read from two threads; only the thread that loads a skin reads it.
  mutable size_t last_found_ = 0;
};

}  // namespace plumo
