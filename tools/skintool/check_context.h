#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/point.h"
#include "base/rect.h"
#include "skin/data/description.h"
#include "skin/data/section_keys.h"
#include "skin/data/skin_data.h"
#include "skintool/check.h"

namespace plumo::skintool {

// The parts of `check` share this: the parsed description, where its lines are, and the
// findings so far.
class CheckContext {
 public:
  CheckContext(std::string file, std::string_view text);
  CheckContext(const CheckContext&) = delete;
  CheckContext& operator=(const CheckContext&) = delete;

  const SkinDescription& description() const { return description_; }
  const DescriptionLines& lines() const { return lines_; }
  const std::string& file() const { return file_; }
  std::vector<Finding>& findings() { return findings_; }

  // The line of the key the program reads for `key` in `section` (the first of its kind in
  // the first section of that name), or 0 when the program finds none.
  size_t LineOf(std::string_view section, std::string_view key) const;
  // The line of the section the program reads for `section`, or 0.
  size_t LineOfSection(std::string_view section) const;

  // A finding at the key's line (or the section's, when the key is not written).
  void Report(Severity severity, std::string_view section, std::string_view key,
              std::string message);
  void ReportAt(Severity severity, size_t line, std::string_view section, std::string_view key,
                std::string message);

 private:
  std::string file_;
  SkinDescription description_;
  DescriptionLines lines_;
  // Where each value and each section's entries stand, by the address the lookups return.
  std::unordered_map<const std::string*, size_t> value_lines_;
  std::unordered_map<const std::vector<SkinDescription::Entry>*, size_t> section_lines_;
  std::vector<Finding> findings_;
};

// A picture index as a section wrote it, for the checks of the picture list.
struct PictureIndexUse {
  std::string section;
  std::string key;
  int32_t value = -1;
};

// Reads a section's keys through the program's own key lists and value readers, reporting
// every value that does not read as written. Where the program would stop loading the skin (a
// point or rectangle it cannot read) it reports an error and goes on with the default.
class KeyChecker : public SectionKeyVisitor {
 public:
  KeyChecker(CheckContext& context, std::string_view section)
      : context_(context), section_(section) {}

  // The keys visited, lower case.
  const std::set<std::string>& keys() const { return keys_; }
  // A value was written that would stop the program's load.
  bool stops_load() const { return stops_load_; }
  const std::vector<PictureIndexUse>& picture_indexes() const { return picture_indexes_; }
  // The rectangles the section writes, by key, as the program reads them.
  const std::map<std::string, plumo::Rect>& rects() const { return rects_; }

 protected:
  void VisitInt(std::string_view key, int32_t& value, int32_t default_value) override;
  void VisitColor(std::string_view key, plumo::Color& value, plumo::Color default_value) override;
  void VisitPictureIndex(std::string_view key, int32_t& value, int32_t default_value) override;
  void VisitFlag(std::string_view key, bool& value, bool default_value) override;
  void VisitPoint(std::string_view key, plumo::Point& value, plumo::Point default_value) override;
  void VisitRect(std::string_view key, plumo::Rect& value,
                 const plumo::Rect& default_value) override;
  void VisitString(std::string_view key, std::string& value,
                   std::string_view default_value) override;
  void VisitFontStyle(std::string_view key, FontStyles& value, FontStyles default_value) override;
  void VisitAlignment(std::string_view key, plumo::Alignment& value,
                      plumo::Alignment default_value) override;
  void VisitMorphKind(std::string_view key, plumo::MorphKind& value,
                      plumo::MorphKind default_value) override;
  void VisitCommand(std::string_view key, SkinCommand& value, SkinCommand default_value) override;
  void VisitInactiveEffect(std::string_view key, plumo::InactiveEffect& value,
                           plumo::InactiveEffect default_value) override;

 private:
  // The written value of a visited key, or null when the program takes the default.
  const std::string* Written(std::string_view key);
  int32_t CheckInt(std::string_view key, const std::string& text, int32_t default_value);
  // The components of a point (2) or rectangle (4); false when the program stops loading.
  bool CheckComponents(std::string_view key, const std::string& text, size_t count,
                       const char* kind);
  // An enumeration word, against the word the value it reads as is written with.
  void CheckWord(std::string_view key, const std::string& text, std::string_view word,
                 const char* kind);
  void Warn(std::string_view key, std::string message);

  CheckContext& context_;
  std::string section_;
  std::set<std::string> keys_;
  bool stops_load_ = false;
  std::vector<PictureIndexUse> picture_indexes_;
  std::map<std::string, plumo::Rect> rects_;
};

// A skin as the program holds it once loaded, with what the checks of its pictures and
// geometry need besides.
struct CheckedSkin {
  TskSkinData data;
  // [FORMINFO] as written, before loading adjusts it.
  Point written_corners[4];
  Point written_hit_tests[4];
  Rect written_mask_area;
  std::vector<PictureIndexUse> picture_uses;
  // The rectangles each section writes, by section name as its list entry gives it, and key.
  std::map<std::string, std::map<std::string, Rect>> rects;
};

// The checks that need the whole skin read: pictures, the frame, the sections' looks.
void CheckPictures(CheckContext& context, const CheckedSkin& skin);
void CheckFrame(CheckContext& context, const CheckedSkin& skin);
void CheckFrameObjects(CheckContext& context, const CheckedSkin& skin);
void CheckControls(CheckContext& context, const CheckedSkin& skin);

std::string LowerAscii(std::string_view text);
std::string Quoted(std::string_view text);

// The candidate closest to `word` by edit distance, or empty when none is near enough to be
// what was meant.
std::string ClosestWord(std::string_view word, std::span<const std::string> candidates);

}  // namespace plumo::skintool
