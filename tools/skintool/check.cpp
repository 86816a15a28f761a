/*
 * Checks a skin the way the program would load it and returns findings tied to lines, sections and
 * keys. CheckStoredSkin unpacks a compressed stored skin, and CheckSkinFolder loads a description
 * file with the picture files beside it. Both gather the pictures plus any faults met on the way,
 * then hand them to CheckParts. CheckParts runs DescriptionCheck and then the picture, frame,
 * frame-object and control checks over one shared CheckContext and CheckedSkin. It finally sorts
 * the findings by line and drops repeats.
 */
#include "skintool/check.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "base/errors.h"
#include "base/file_bytes.h"
#include "base/stream.h"
#include "skin/data/package.h"
#include "skin/data/package_faults.h"
#include "skin/data/section_types.h"
#include "skin/data/stored_skin.h"
#include "skin/data/window_data.h"
#include "skintool/check_context.h"

namespace plumo::skintool {
namespace {

namespace fs = std::filesystem;

// The pictures a skin brings, slot by slot. A picture the program would refuse is absent (its
// finding is made where it is refused); a list slot keeps its place so indexes stay right.
struct SkinPictures {
  std::optional<Picture> picture;
  std::optional<Picture> inactive_picture;
  std::optional<Picture> mask;
  // One entry per numbered slot, even a refused one, so that index i here is picture i of the
  // list.
  std::vector<std::optional<Picture>> list;
  // The pictures came from a package, whose records the description only names.
  bool packed = false;
};

// Any section of this list that a folder's description lacks gets an error, since packing refuses
// such a folder.
constexpr std::array<const char*, 5> kPackerSections = {
    kVersionSection, kPicturesSection, kFormInfoSection, kSkinObjectsSection, kSkinControlsSection};
// The name is compared case-insensitively, and this section only ever yields a note.
constexpr const char* kSkinColorsSection = "SKINCOLORS";

// For example, Plural(1, "list picture", "list pictures") gives "1 list picture", and a count of 3
// gives "3 list pictures".
std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "a caption section", "an animate section".
std::string SectionOfType(std::string_view type) {
  // Only a lowercase a, e, i, o or u as the first character gets "an"; an empty type gets "a".
  const bool vowel =
      !type.empty() && std::string_view("aeiou").find(type.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(type) + " section";
}

// A number as a list writes its entry keys: decimal digits without a leading zero.
bool IsEntryNumber(std::string_view text) {
  // "0" and "12" pass; "07", "" and "1a" do not. CheckUnreadKeys uses this to tell list entries
  // beyond the count apart from unknown keys.
  return !text.empty() && (text.size() == 1 || text.front() != '0') &&
         std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Who reads a section, and which of its keys.
struct SectionReaders {
  // Checked against lowercased key names in CheckUnreadKeys.
  std::set<std::string> keys;
  // Labels such as "[VERSION]" or "a caption section"; messages join them with "or".
  std::vector<std::string> readers;
  // The section holds a numbered list with this many entries read.
  std::optional<int32_t> list_count;
};

// Reads a skin's description as the program loads it, section by section, and makes the
// findings of the text, the values, the lists and the keys nobody reads. The checks of the
// pictures and the geometry follow on what it gathers.
class DescriptionCheck {
 public:
  // Keeps references only, so the context and the skin must outlive the check.
  DescriptionCheck(CheckContext& context, CheckedSkin& skin) : c_(context), skin_(skin) {}

  // CheckUnreadKeysAndSections must come last: it relies on every key and list name that the
  // earlier steps recorded in readers_ and listed_.
  void Run(const SkinPictures& pictures) {
    CheckLines();
    TakePictures(pictures);
    ReadTopSections(pictures);
    ReadSectionList(kSkinObjectsSection, true);
    ReadSectionList(kSkinControlsSection, false);
    CheckUnreadKeysAndSections();
  }

 private:
  const SkinDescription& d() const { return c_.description(); }

  // Keyed by the lowercased name, so [Pictures] and [PICTURES] share one entry; the first lookup
  // creates an empty entry.
  SectionReaders& Readers(std::string_view section) { return readers_[LowerAscii(section)]; }

  // Merges a checker's keys into its section and adds the reader's label once. It also passes the
  // checker's picture indexes and rects on to the CheckedSkin; rects are filed under the section
  // name as written.
  void Learn(std::string_view section, const KeyChecker& checker, std::string reader) {
    SectionReaders& readers = Readers(section);
    readers.keys.insert(checker.keys().begin(), checker.keys().end());
    if (std::ranges::find(readers.readers, reader) == readers.readers.end())
      readers.readers.push_back(std::move(reader));
    skin_.picture_uses.insert(skin_.picture_uses.end(), checker.picture_indexes().begin(),
                              checker.picture_indexes().end());
    skin_.rects[std::string(section)].insert(checker.rects().begin(), checker.rects().end());
  }

  // --- the text -------------------------------------------------------------------------------

  void CheckLines() {
    const DescriptionLines& lines = c_.lines();
    for (size_t line : lines.before_first_section) {
      c_.ReportAt(Severity::Warning, line, "", "",
                  "text before the first section: the program ignores it");
    }
    const auto& sections = d().sections();
    for (size_t line : lines.without_equals) {
      // The section a line belongs to is the last one that starts above it.
      const auto owner = std::ranges::upper_bound(lines.sections, line) - lines.sections.begin();
      c_.ReportAt(Severity::Warning, line, sections[static_cast<size_t>(owner) - 1].name, "",
                  "the line holds no \"=\", so it is no key: the program ignores it");
    }
    std::map<std::string, size_t> first_section;
    for (size_t i = 0; i < sections.size(); ++i) {
      const auto [first, added] = first_section.emplace(LowerAscii(sections[i].name), i);
      // Only the first occurrence of a name enters the map; a repeat is reported, and its keys are
      // not checked for duplicates.
      if (!added) {
        c_.ReportAt(Severity::Warning, lines.sections[i], sections[i].name, "",
                    "the section appears again (first at line " +
                        std::to_string(lines.sections[first->second]) +
                        "): the program reads only the first and ignores this one");
        continue;
      }
      std::map<std::string, size_t> first_key;
      for (size_t j = 0; j < sections[i].entries.size(); ++j) {
        const auto& entry = sections[i].entries[j];
        // Keys also compare case-insensitively; the message quotes the first value, the one that
        // is kept.
        const auto [earlier, new_key] = first_key.emplace(LowerAscii(entry.key), j);
        if (new_key) continue;
        const auto& kept = sections[i].entries[earlier->second];
        c_.ReportAt(Severity::Warning, lines.entries[i][j], sections[i].name, entry.key,
                    "the key appears again (first at line " +
                        std::to_string(lines.entries[i][earlier->second]) +
                        "): the program reads the first value, " + Quoted(kept.value));
      }
    }
  }

  // --- pictures and the top sections ------------------------------------------------------------

  void TakePictures(const SkinPictures& pictures) {
    TskSkinData& data = skin_.data;
    // An absent picture becomes an empty Picture, and each list slot gets one, so PictureList
    // indexes match the slots.
    data.SkinPicture = pictures.picture.value_or(Picture());
    data.InactiveSkinPicture = pictures.inactive_picture.value_or(Picture());
    data.SkinMask = pictures.mask.value_or(Picture());
    for (const std::optional<Picture>& picture : pictures.list)
      data.PictureList.push_back(picture.value_or(Picture()));
  }

  void ReadTopSections(const SkinPictures& pictures) {
    TskSkinData& data = skin_.data;
    KeyChecker version(c_, kVersionSection);
    data.VisitVersionKeys(version);
    Learn(kVersionSection, version, "[VERSION]");

    KeyChecker names(c_, kPicturesSection);
    names.String("picture", data.SkinPictureName);
    names.String("inactivepicture", data.InactiveSkinPictureName);
    names.String("mask", data.SkinMaskName);
    Learn(kPicturesSection, names, "[PICTURES]");
    // Reads activepicturescount and entries "0", "1" and so on from [PICTURES].
    data.PictureListNames = ReadList(kPicturesSection, "activepictures", "picture");
    // Only a package needs this: a folder's pictures were loaded through these very names.
    if (pictures.packed) CheckNamesAgainstPackage(pictures);

    KeyChecker form_info(c_, kFormInfoSection);
    data.VisitFormInfoKeys(form_info);
    Learn(kFormInfoSection, form_info, "[FORMINFO]");
    // The written corners, hit-test points and mask area are saved before AdjustFormInfo, which
    // may change them, so later checks can compare what was written with what is used.
    std::ranges::copy(std::array{data.FrameLeftTop, data.FrameRightTop, data.FrameLeftBottom,
                                 data.FrameRightBottom},
                      skin_.written_corners);
    std::ranges::copy(std::array{data.HitTestLeftTop, data.HitTestRightTop, data.HitTestLeftBottom,
                                 data.HitTestRightBottom},
                      skin_.written_hit_tests);
    skin_.written_mask_area = data.FrameMaskArea;
    data.AdjustFormInfo();

    KeyChecker popup(c_, kPopupWindowSection);
    data.PopupWindowData.VisitKeys(popup);
    Learn(kPopupWindowSection, popup, "[POPUPWINDOW]");
    KeyChecker hint(c_, kHintWindowSection);
    data.HintWindowData.VisitKeys(hint);
    Learn(kHintWindowSection, hint, "[HINTWINDOW]");
  }

  // A package's slots and the names [PICTURES] gives them: the names are only kept, so a
  // description that names what the package does not hold misleads whoever reads it.
  void CheckNamesAgainstPackage(const SkinPictures& pictures) {
    const TskSkinData& data = skin_.data;
    if (!data.SkinMaskName.empty() && !pictures.mask) {
      c_.Report(Severity::Warning, kPicturesSection, "mask",
                "names " + Quoted(data.SkinMaskName) +
                    ", but the package holds no mask: the program cuts no window region, though "
                    "it adjusts maskrectarea and the hit-test points as for a mask");
    }
    if (data.SkinMaskName.empty() && pictures.mask) {
      c_.Report(Severity::Warning, kPicturesSection, "mask",
                "the package holds a mask, but [PICTURES] names none: the program cuts the "
                "window region without adjusting maskrectarea and the hit-test points for it");
    }
    if (!data.SkinPictureName.empty() && !pictures.picture) {
      c_.Report(Severity::Warning, kPicturesSection, "picture",
                "names " + Quoted(data.SkinPictureName) +
                    ", but the package holds no frame picture: the program draws no frame");
    }
    // Sections refer to list pictures by index, so a count mismatch means the names point at the
    // wrong pictures.
    if (data.PictureListNames.size() != pictures.list.size()) {
      c_.Report(Severity::Warning, kPicturesSection, "activepicturescount",
                "the description names " +
                    Plural(data.PictureListNames.size(), "list picture", "list pictures") +
                    ", the package holds " + std::to_string(pictures.list.size()) +
                    ": sections refer to the package's pictures, whatever the names say");
    }
  }

  // A numbered list read as the program reads it, with the findings of its count and entries.
  std::vector<std::string> ReadList(std::string_view section, std::string_view name,
                                    const char* entry_kind) {
    // For the section lists, name is empty, so the key is plain "count".
    const std::string count_key = std::string(name) + "count";
    KeyChecker counter(c_, section);
    int32_t count = 0;
    counter.Int(count_key, count);
    Learn(section, counter, "[" + std::string(section) + "]");

    std::vector<std::string> items = ReadNumberedList(d(), section, name);
    SectionReaders& readers = Readers(section);
    // Recorded so that CheckUnreadKeys can treat numeric keys beyond the count as out-of-range
    // entries.
    readers.list_count = count;
    size_t last_written = 0;
    bool any_written = false;
    // Every index the list yields counts as a read key; the loop also finds the last entry
    // actually written.
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string key = std::to_string(i);
      readers.keys.insert(key);
      if (d().FindValue(section, key) != nullptr) {
        last_written = i;
        any_written = true;
      }
    }
    // Only gaps before the last written entry are reported here; entries past it fall under the
    // count message below.
    for (size_t i = 0; any_written && i < last_written; ++i) {
      if (d().FindValue(section, std::to_string(i)) == nullptr) {
        c_.Report(Severity::Warning, section, count_key,
                  std::string(entry_kind) + " entry " + std::to_string(i) +
                      " is missing: the program takes it as empty");
      }
    }
    // For example, a count of 5 with entries 0 and 1 written gives written 2 and last 4, so the
    // message says "entries 2 to 4". A count of 3 gives "entry 2". The int64 casts keep a negative
    // count from ever exceeding written.
    const size_t written = any_written ? last_written + 1 : 0;
    if (static_cast<int64_t>(count) > static_cast<int64_t>(written)) {
      const size_t last = static_cast<size_t>(count) - 1;
      c_.Report(Severity::Warning, section, count_key,
                "the count says " + std::to_string(count) + ", but " +
                    (written == 0 ? std::string("no entry is written")
                                  : "the last entry is " + std::to_string(written - 1)) +
                    ": the program makes nothing of " +
                    (written == last
                         ? "entry " + std::to_string(last)
                         : "entries " + std::to_string(written) + " to " + std::to_string(last)));
    }
    return items;
  }

  // --- the section lists ---------------------------------------------------------------------

  void ReadSectionList(const char* section, bool objects) {
    const std::vector<std::string> entries = ReadList(section, "", "list");
    const char* kind = objects ? "frame-object" : "control";
    // With other false, this builds the kind this list expects; with other true, the opposite
    // kind. The opposite kind is only used to tell the user that a type belongs under the other
    // list.
    const auto create = [objects](std::string_view type, std::string name,
                                  bool other) -> std::unique_ptr<SkinSectionObject> {
      if (objects != other) return CreateSkinObject(type, std::move(name));
      return CreateSkinControl(type, std::move(name));
    };
    std::map<std::string, size_t> first_of_name;
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string key = std::to_string(i);
      const std::string& entry = entries[i];
      // An unwritten entry was already reported as missing by ReadList.
      if (d().FindValue(section, key) == nullptr) continue;  // reported with the count
      const SkinListItem item = SplitListItem(entry);
      // The name is recorded before any rejection, so a section named by a faulty entry is not
      // also called never read.
      listed_.insert(LowerAscii(item.name));
      if (entry.find(':') == std::string::npos) {
        c_.Report(Severity::Warning, section, key,
                  Quoted(entry) +
                      " has no colon between section name and type: the program "
                      "makes nothing of it");
        continue;
      }
      std::unique_ptr<SkinSectionObject> object = create(item.type, item.name, false);
      if (!object) {
        std::string message = Quoted(item.type) + " is no " + kind + " type";
        if (create(item.type, item.name, true)) {
          message += std::string(" (it is a ") + (objects ? "control" : "frame-object") +
                     " type, listed under [" + (objects ? "SKINCONTROLS" : "SKINOBJECTS") + "])";
        } else {
          std::vector<std::string> types;
          for (std::string_view t : objects ? SkinObjectTypes() : SkinControlTypes())
            types.emplace_back(t);
          // An empty result means no type is close enough to suggest.
          if (std::string closest = ClosestWord(item.type, types); !closest.empty())
            message += " (did you mean " + Quoted(closest) + "?)";
        }
        c_.Report(Severity::Warning, section, key,
                  message + ": the program skips this entry and reads nothing for it");
        continue;
      }
      // Names compare as written here, unlike sections, which compare lowercased.
      if (const auto [first, added] = first_of_name.emplace(item.name, i); !added) {
        c_.Report(Severity::Warning, section, key,
                  "names " + Quoted(item.name) + " again (entry " + std::to_string(first->second) +
                      "): lookups by name find entry " + std::to_string(first->second) + " only");
      }
      // The object is still read, and all its keys fall back to their defaults.
      if (!d().HasSection(item.name)) {
        c_.Report(Severity::Warning, section, key,
                  "names the section [" + item.name +
                      "], which the description lacks: every key of it takes its default");
      }
      // A second, fresh object of the same type is loaded the way the program does it, for
      // comparison.
      ReadSection(item, *object, create(item.type, item.name, false));
      if (objects) {
        // Ownership passes to the skin data; the cast matches the kind that create built for this
        // list.
        skin_.data.SkinObjects.emplace_back(static_cast<TskDataSkinObject*>(object.release()));
      } else {
        skin_.data.SkinControls.emplace_back(static_cast<TskDataSkinControl*>(object.release()));
      }
    }
  }

  // Reads one section object through the checker and, when the program can load it, once
  // more as the program does: a class may set a key after reading it, and `object` then ends
  // up with the program's values.
  void ReadSection(const SkinListItem& item, SkinSectionObject& object,
                   std::unique_ptr<SkinSectionObject> loaded) {
    KeyChecker checker(c_, item.name);
    object.VisitKeys(checker);
    Learn(item.name, checker, SectionOfType(item.type));
    // When the checker found that the program stops loading this section, there is no second load
    // and no comparison.
    if (checker.stops_load()) return;
    // If loading throws, the comparison is skipped; the checker's findings still stand.
    try {
      loaded->LoadFromIni(d());
    } catch (const std::exception&) {
      return;
    }
    // Both objects are saved into fresh descriptions and compared key by key. A value that differs
    // reveals a key the class overwrites, but it is reported only when the description actually
    // writes that key.
    SkinDescription as_checked;
    SkinDescription as_loaded;
    object.SaveToIni(as_checked);
    loaded->SaveToIni(as_loaded);
    for (const SkinDescription::Entry& entry : as_checked.Entries(item.name)) {
      const std::string* program = as_loaded.FindValue(item.name, entry.key);
      if (program == nullptr || *program == entry.value) continue;
      if (d().FindValue(item.name, entry.key) == nullptr) continue;
      c_.Report(Severity::Warning, item.name, entry.key,
                SectionOfType(item.type) + " sets this to " + *program +
                    " whatever is written: the program ignores the value");
    }
    // Reloads from the description, so later checks see the program's values in skin_.data.
    object.LoadFromIni(d());
  }

  // --- what nobody reads -----------------------------------------------------------------------

  void CheckUnreadKeysAndSections() {
    const auto& sections = d().sections();
    std::set<std::string> seen;
    for (size_t i = 0; i < sections.size(); ++i) {
      const std::string& name = sections[i].name;
      const std::string lower = LowerAscii(name);
      // A repeated section was already reported by CheckLines.
      if (!seen.insert(lower).second) continue;  // a repeated section is reported as such
      const size_t line = c_.lines().sections[i];
      if (lower == LowerAscii(kSkinColorsSection)) {
        c_.ReportAt(Severity::Note, line, name, "",
                    "the program reads no colours from this section: every colour comes from "
                    "the sections' own keys");
        continue;
      }
      const auto readers = readers_.find(lower);
      // A section whose name appears in listed_ was named by a rejected list entry, which was
      // already reported.
      if (readers == readers_.end() || readers->second.readers.empty()) {
        if (!listed_.contains(lower)) {
          c_.ReportAt(Severity::Warning, line, name, "",
                      "no entry of [SKINOBJECTS] or [SKINCONTROLS] names this section: the "
                      "program never reads it");
        }
        continue;
      }
      // Here readers is known to be non-empty, which CheckUnreadKeys needs for front().
      CheckUnreadKeys(i, readers->second);
    }
  }

  void CheckUnreadKeys(size_t index, const SectionReaders& readers) {
    const SkinDescription::Section& section = d().sections()[index];
    // Kept as a vector to feed ClosestWord's suggestions.
    const std::vector<std::string> known(readers.keys.begin(), readers.keys.end());
    std::set<std::string> seen;
    for (size_t j = 0; j < section.entries.size(); ++j) {
      const std::string& key = section.entries[j].key;
      const std::string lower = LowerAscii(key);
      // A repeated key was already reported by CheckLines.
      if (!seen.insert(lower).second || readers.keys.contains(lower)) continue;
      const size_t line = c_.lines().entries[index][j];
      // Only a section that holds a numbered list has list_count set.
      if (readers.list_count && IsEntryNumber(key)) {
        c_.ReportAt(Severity::Warning, line, section.name, key,
                    "the entry lies beyond the list's count (" +
                        std::to_string(*readers.list_count) + "): the program ignores it");
        continue;
      }
      std::string message = "no key of this name is read in " + readers.readers.front();
      for (size_t r = 1; r < readers.readers.size(); ++r)
        message += " or " + readers.readers[r];
      if (std::string closest = ClosestWord(key, known); !closest.empty())
        message += " (did you mean " + Quoted(closest) + "?)";
      c_.ReportAt(Severity::Warning, line, section.name, key, message + ": the program ignores it");
    }
  }

  CheckContext& c_;
  CheckedSkin& skin_;
  // Keyed by lowercased section name.
  std::map<std::string, SectionReaders> readers_;
  // Lowercased section names from the [SKINOBJECTS] and [SKINCONTROLS] entries.
  std::set<std::string> listed_;
};

std::vector<Finding> CheckParts(const std::string& label, std::string_view text,
                                const SkinPictures& pictures, std::vector<Finding> earlier = {}) {
  CheckContext context(label, text);
  // Faults met while loading come first, so at equal lines they stay ahead after the stable sort.
  context.findings() = std::move(earlier);
  CheckedSkin skin;
  DescriptionCheck(context, skin).Run(pictures);
  CheckPictures(context, skin);
  CheckFrame(context, skin);
  CheckFrameObjects(context, skin);
  CheckControls(context, skin);
  std::vector<Finding> findings = std::move(context.findings());
  std::ranges::stable_sort(findings, {}, &Finding::line);
  // A section listed twice is read twice; what it says wrong is said once.
  std::set<std::tuple<size_t, std::string, std::string, std::string>> said;
  std::erase_if(findings, [&said](const Finding& f) {
    // The whole tuple must match, so the same message on another key or line is kept.
    return !said.emplace(f.line, f.section, f.key, f.message).second;
  });
  return findings;
}

Finding Fault(const std::string& file, std::string section, std::string key, std::string message) {
  return {Severity::Error, file, 0, std::move(section), std::move(key), std::move(message)};
}

// The [PICTURES] key that names a package slot.
std::string SlotKey(const PackageFault& fault) {
  switch (fault.slot) {
    case PackageFault::Slot::Picture:
      return "picture";
    case PackageFault::Slot::InactivePicture:
      return "inactivepicture";
    case PackageFault::Slot::Mask:
      return "mask";
    case PackageFault::Slot::ListPicture:
      return std::to_string(fault.index);
    case PackageFault::Slot::Count:
      return "activepicturescount";
    case PackageFault::Slot::Version:
    case PackageFault::Slot::LegacyPicture:
      break;
  }
  return {};
}

std::string CompressionProblem(const Picture& picture) {
  return "its pixels are compressed (compression " + std::to_string(picture.compression()) +
         "): the reader takes every byte left in the package as its pixels, so whatever follows "
         "it in the package is lost";
}

}  // namespace

// Each early return yields a single fault, tested in this order: a newer file version, no data,
// failed unpacking, an unreadable package, a newer package version. Only a readable package gets
// the full check.
std::vector<Finding> CheckStoredSkin(const TskCompressedStoredSkin& stored_skin,
                                     const std::string& label,
                                     std::optional<int32_t> newer_version) {
  if (newer_version) {
    return {Fault(label, "", "",
                  "the compressed skin file has version " + std::to_string(*newer_version) +
                      ", newer than 3: the program loads it as an empty skin")};
  }
  if (stored_skin.IsEmpty()) {
    return {Fault(label, "", "", "the skin holds no data: the program keeps the skin it had")};
  }
  MemoryStream unpacked;
  try {
    stored_skin.DecompressPackage(unpacked);
  } catch (const std::exception& error) {
    return {Fault(label, "", "",
                  "the data does not unpack: the program stops building its window (\"" +
                      std::string(error.what()) + "\")")};
  }
  const std::vector<uint8_t> bytes = unpacked.TakeBytes();
  SkinPackage package;
  try {
    package = ReadSkinPackage(std::span<const uint8_t>(bytes));
  } catch (const std::exception& error) {
    // The package bytes are examined again to find the offset and slot of the fault, if one can be
    // found.
    const std::optional<PackageFault> fault = FindPackageFault(bytes);
    std::string where = "the package";
    std::string why = "it cannot be read";
    std::string key;
    if (fault) {
      where = "the package at offset " + std::to_string(fault->offset);
      why = fault->reason;
      key = SlotKey(*fault);
    }
    return {Fault(
        label, key.empty() ? "" : kPicturesSection, key,
        where + ": " + why + ": the program stops loading the skin (\"" + error.what() + "\")")};
  }
  if (package.too_new) {
    return {Fault(label, "", "",
                  "the package has version " + std::to_string(package.version) +
                      ", newer than 3: the program loads it as an empty skin")};
  }
  SkinPictures pictures;
  pictures.packed = true;
  std::vector<Finding> earlier;
  // A picture with a non-empty record whose compression is neither none nor bit fields gets a
  // fault but is still kept for the checks that follow.
  const auto take = [&](std::optional<PackageRecord>& record, const char* key) {
    std::optional<Picture> picture;
    if (record) picture = record->picture;
    if (picture && !picture->record().empty() &&
        picture->compression() != Picture::kCompressionNone &&
        picture->compression() != Picture::kCompressionBitFields) {
      earlier.push_back(Fault(label, kPicturesSection, key, CompressionProblem(*picture)));
    }
    return picture;
  };
  pictures.picture = take(package.picture, "picture");
  pictures.inactive_picture = take(package.inactive_picture, "inactivepicture");
  pictures.mask = take(package.mask, "mask");
  for (size_t i = 0; i < package.active_pictures.size(); ++i) {
    // A copy, because take needs a mutable record.
    std::optional<PackageRecord> record = package.active_pictures[i];
    // The temporary string lives until the end of the full expression, so the key pointer stays
    // valid throughout take.
    pictures.list.push_back(take(record, std::to_string(i).c_str()));
  }
  return CheckParts(label, package.description, pictures, std::move(earlier));
}

std::vector<Finding> CheckSkinFolder(const fs::path& description_file) {
  const std::string label = PathText(description_file);
  const std::vector<uint8_t> file = ReadFileBytes(description_file);
  // The packer writes the description's lines, each ending in CR LF: the same lines.
  std::string text;
  for (const std::string& line : SplitDescriptionLines(
           std::string_view(reinterpret_cast<const char*>(file.data()), file.size()))) {
    text += line;
    text += "\r\n";
  }
  const SkinDescription description = SkinDescription::Parse(text);
  // Used only to attach line numbers to refusals; CheckParts builds its own context.
  CheckContext locator(label, text);

  std::vector<Finding> earlier;
  for (const char* section : kPackerSections) {
    if (!description.HasSection(section)) {
      earlier.push_back(Fault(label, section, "",
                              "the description has no [" + std::string(section) +
                                  "] section: skintool pack refuses the folder"));
    }
  }
  const fs::path folder = description_file.parent_path();
  const auto load = [&](const std::string& name, std::string_view key) -> std::optional<Picture> {
    const size_t line = locator.LineOf(kPicturesSection, key);
    const auto refuse = [&](std::string why) {
      earlier.push_back({Severity::Error, label, line, kPicturesSection, std::string(key),
                         why + ": skintool pack refuses the folder"});
      return std::nullopt;
    };
    if (name.empty()) return refuse("the entry names no file");
    std::string normalized = name;
    // Backslashes become slashes, so names written with either separator resolve under the folder.
    std::ranges::replace(normalized, '\\', '/');
    const fs::path path = folder / PathFromText(normalized);
    try {
      return Picture::LoadFile(path);
    } catch (const EFOpenError& error) {
      return refuse(error.what());
    } catch (const std::exception& error) {
      // The file is read again to explain the refusal; when no reason is found, only the quoted
      // error remains.
      std::string why = WhyPictureFileRefused(ReadFileBytes(path));
      return refuse(Quoted(name) + " is refused: " + (why.empty() ? "" : why + " ") + "(\"" +
                    error.what() + "\")");
    }
  };
  SkinPictures pictures;
  const auto single = [&](const char* key) -> std::optional<Picture> {
    const std::string name = description.ReadString(kPicturesSection, key, "");
    // An empty single slot is simply unused, with no finding. A list entry with an empty name goes
    // through load and is refused with "the entry names no file".
    if (name.empty()) return std::nullopt;
    return load(name, key);
  };
  pictures.picture = single("picture");
  pictures.inactive_picture = single("inactivepicture");
  pictures.mask = single("mask");
  const std::vector<std::string> names =
      ReadNumberedList(description, kPicturesSection, "activepictures");
  for (size_t i = 0; i < names.size(); ++i)
    pictures.list.push_back(load(names[i], std::to_string(i)));
  return CheckParts(label, text, pictures, std::move(earlier));
}

}  // namespace plumo::skintool
