/*
 * Loads and saves a section object's keys through the visitor declared alongside. LoadFromIni and
 * SaveToIni each build a SectionLoader or SectionSaver bound to the description and the object's
 * section name, then let VisitKeys walk every key. Each loader method fills the member from the
 * description, and the default stands in when the key is absent. Each saver method writes the
 * member's current value. Adding a key to a class thus needs only one line in its VisitKeys.
 */
#include "skin/data/section_keys.h"

#include "skin/data/description.h"

namespace plumo {

void SkinSectionObject::LoadFromIni(const SkinDescription& description) {
  // The loader holds section_ as a string_view into SectionName, so SectionName must not change
  // while the visit runs; the loader lives only for this call.
  SectionLoader loader(description, SectionName);
  VisitKeys(loader);
}

void SkinSectionObject::SaveToIni(SkinDescription& description) const {
  // Erasing before writing leaves the section with only the keys this class visits, in visit
  // order, and no stale keys from an earlier save or another class.
  description.EraseSection(SectionName);
  SectionSaver saver(description, SectionName);
  // The visitor interface hands out members for writing; the saver only ever reads them.
  const_cast<SkinSectionObject*>(this)->VisitKeys(saver);
}

// Assigns unconditionally: a key missing from the section resets the member to the default rather
// than leaving its earlier value.
void SectionLoader::VisitInt(std::string_view key, int32_t& value, int32_t default_value) {
  value = ReadInt(description_, section_, key, default_value);
}

void SectionLoader::VisitColor(std::string_view key, plumo::Color& value,
                               plumo::Color default_value) {
  value = ReadColor(description_, section_, key, default_value);
}

// The default comes from SectionKeyVisitor::PictureIndex, which always passes -1.
void SectionLoader::VisitPictureIndex(std::string_view key, int32_t& value, int32_t default_value) {
  value = ReadPictureIndex(description_, section_, key, default_value);
}

void SectionLoader::VisitFlag(std::string_view key, bool& value, bool default_value) {
  value = ReadFlag(description_, section_, key, default_value);
}

void SectionLoader::VisitPoint(std::string_view key, plumo::Point& value,
                               plumo::Point default_value) {
  value = ReadPoint(description_, section_, key, default_value);
}

void SectionLoader::VisitRect(std::string_view key, plumo::Rect& value,
                              const plumo::Rect& default_value) {
  // A rectangle with an empty component throws EConvertError, per the class contract. The throw
  // stops the visit part-way, so earlier members are already loaded and later ones are left
  // untouched.
  value = ReadRect(description_, section_, key, default_value);
}

void SectionLoader::VisitString(std::string_view key, std::string& value,
                                std::string_view default_value) {
  value = ReadString(description_, section_, key, default_value);
}

void SectionLoader::VisitFontStyle(std::string_view key, FontStyles& value,
                                   FontStyles default_value) {
  value = ReadFontStyle(description_, section_, key, default_value);
}

void SectionLoader::VisitAlignment(std::string_view key, plumo::Alignment& value,
                                   plumo::Alignment default_value) {
  value = ReadAlignment(description_, section_, key, default_value);
}

void SectionLoader::VisitMorphKind(std::string_view key, plumo::MorphKind& value,
                                   plumo::MorphKind default_value) {
  value = ReadMorphKind(description_, section_, key, default_value);
}

void SectionLoader::VisitCommand(std::string_view key, SkinCommand& value,
                                 SkinCommand default_value) {
  value = ReadCommand(description_, section_, key, default_value);
}

void SectionLoader::VisitInactiveEffect(std::string_view key, plumo::InactiveEffect& value,
                                        plumo::InactiveEffect default_value) {
  value = ReadInactiveEffect(description_, section_, key, default_value);
}

// Saver methods ignore the default parameter, so each key is written even when its value equals
// the default.
void SectionSaver::VisitInt(std::string_view key, int32_t& value, int32_t) {
  WriteInt(description_, section_, key, value);
}

void SectionSaver::VisitColor(std::string_view key, plumo::Color& value, plumo::Color) {
  WriteColor(description_, section_, key, value);
}

void SectionSaver::VisitPictureIndex(std::string_view key, int32_t& value, int32_t) {
  WritePictureIndex(description_, section_, key, value);
}

void SectionSaver::VisitFlag(std::string_view key, bool& value, bool) {
  WriteFlag(description_, section_, key, value);
}

void SectionSaver::VisitPoint(std::string_view key, plumo::Point& value, plumo::Point) {
  WritePoint(description_, section_, key, value);
}

void SectionSaver::VisitRect(std::string_view key, plumo::Rect& value, const plumo::Rect&) {
  WriteRect(description_, section_, key, value);
}

void SectionSaver::VisitString(std::string_view key, std::string& value, std::string_view) {
  WriteString(description_, section_, key, value);
}

void SectionSaver::VisitFontStyle(std::string_view key, FontStyles& value, FontStyles) {
  WriteFontStyle(description_, section_, key, value);
}

void SectionSaver::VisitAlignment(std::string_view key, plumo::Alignment& value, plumo::Alignment) {
  WriteAlignment(description_, section_, key, value);
}

void SectionSaver::VisitMorphKind(std::string_view key, plumo::MorphKind& value, plumo::MorphKind) {
  WriteMorphKind(description_, section_, key, value);
}

void SectionSaver::VisitCommand(std::string_view key, SkinCommand& value, SkinCommand) {
  WriteCommand(description_, section_, key, value);
}

void SectionSaver::VisitInactiveEffect(std::string_view key, plumo::InactiveEffect& value,
                                       plumo::InactiveEffect) {
  WriteInactiveEffect(description_, section_, key, value);
}

}  // namespace plumo
