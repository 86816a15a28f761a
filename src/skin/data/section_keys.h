#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"
#include "skin/data/values.h"

namespace plumo {

class SkinDescription;

// Walks the keys of a section object, one call per key in load order, with the member that
// holds the key's value and the value a missing key gives. Loading, saving and anything else
// that needs every key (dumps, tests) are visitors, so the list of keys exists only once.
// Inside a visitor the kind names are member functions: spell the types plumo::Color and so on.
class SectionKeyVisitor {
 public:
  virtual ~SectionKeyVisitor() = default;

  void Int(std::string_view key, int32_t& value, int32_t default_value = 0) {
    VisitInt(key, value, default_value);
  }
  void Color(std::string_view key, plumo::Color& value, plumo::Color default_value = {}) {
    VisitColor(key, value, default_value);
  }
  void PictureIndex(std::string_view key, int32_t& value) { VisitPictureIndex(key, value, -1); }
  void Flag(std::string_view key, bool& value) { VisitFlag(key, value, false); }
  void Point(std::string_view key, plumo::Point& value) { VisitPoint(key, value, {}); }
  void Rect(std::string_view key, plumo::Rect& value) { VisitRect(key, value, {}); }
  void String(std::string_view key, std::string& value, std::string_view default_value = {}) {
    VisitString(key, value, default_value);
  }
  void FontStyle(std::string_view key, FontStyles& value) { VisitFontStyle(key, value, 0); }
  void Alignment(std::string_view key, plumo::Alignment& value) {
    VisitAlignment(key, value, plumo::Alignment::taCenter);
  }
  void MorphKind(std::string_view key, plumo::MorphKind& value) {
    VisitMorphKind(key, value, plumo::MorphKind::mkdefault);
  }
  void Command(std::string_view key, SkinCommand& value) {
    VisitCommand(key, value, SkinCommand::cmdefault);
  }
  void InactiveEffect(std::string_view key, plumo::InactiveEffect& value) {
    VisitInactiveEffect(key, value, plumo::InactiveEffect::iebrightness);
  }

 protected:
  virtual void VisitInt(std::string_view key, int32_t& value, int32_t default_value) = 0;
  virtual void VisitColor(std::string_view key, plumo::Color& value,
                          plumo::Color default_value) = 0;
  virtual void VisitPictureIndex(std::string_view key, int32_t& value, int32_t default_value) = 0;
  virtual void VisitFlag(std::string_view key, bool& value, bool default_value) = 0;
  virtual void VisitPoint(std::string_view key, plumo::Point& value,
                          plumo::Point default_value) = 0;
  virtual void VisitRect(std::string_view key, plumo::Rect& value,
                         const plumo::Rect& default_value) = 0;
  virtual void VisitString(std::string_view key, std::string& value,
                           std::string_view default_value) = 0;
  virtual void VisitFontStyle(std::string_view key, FontStyles& value,
                              FontStyles default_value) = 0;
  virtual void VisitAlignment(std::string_view key, plumo::Alignment& value,
                              plumo::Alignment default_value) = 0;
  virtual void VisitMorphKind(std::string_view key, plumo::MorphKind& value,
                              plumo::MorphKind default_value) = 0;
  virtual void VisitCommand(std::string_view key, SkinCommand& value,
                            SkinCommand default_value) = 0;
  virtual void VisitInactiveEffect(std::string_view key, plumo::InactiveEffect& value,
                                   plumo::InactiveEffect default_value) = 0;
};

// What the frame objects and the control objects have in common: the section they were made
// for, the two operations on a description, and the list of their keys.
class SkinSectionObject {
 public:
  explicit SkinSectionObject(std::string section_name) : SectionName(std::move(section_name)) {}
  virtual ~SkinSectionObject() = default;

  // Reads every key of the class from the object's section; missing keys take their defaults.
  // A point or rectangle with an empty component throws EConvertError.
  virtual void LoadFromIni(const SkinDescription& description);
  // Replaces the object's section with every key of the class, in load order.
  virtual void SaveToIni(SkinDescription& description) const;

  virtual const char* ClassName() const = 0;
  // Calls `visitor` for each key of the class, the parent class's keys first.
  virtual void VisitKeys(SectionKeyVisitor& visitor) = 0;

  std::string SectionName;
};

// The four font keys that most sections carry together, in the order skins list them;
// `prefix` names a second font of the same section ("caption", "fixed").
inline void VisitFontKeys(SectionKeyVisitor& v, std::string_view prefix, std::string& name,
                          int32_t& height, FontStyles& style, plumo::Color& color) {
  const std::string p(prefix);
  v.String(p + "fontname", name, "Arial");
  v.Int(p + "fontheight", height, 14);
  v.FontStyle(p + "fontstyle", style);
  v.Color(p + "fontcolor", color);
}

// Reads each visited key from one section of a description into its member.
class SectionLoader : public SectionKeyVisitor {
 public:
  SectionLoader(const SkinDescription& description, std::string_view section)
      : description_(description), section_(section) {}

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
  const SkinDescription& description_;
  std::string_view section_;
};

// Writes each visited member to one section of a description in its written form.
class SectionSaver : public SectionKeyVisitor {
 public:
  SectionSaver(SkinDescription& description, std::string_view section)
      : description_(description), section_(section) {}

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
  SkinDescription& description_;
  std::string_view section_;
};

}  // namespace plumo
