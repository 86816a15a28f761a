// Parses arbitrary bytes as a skin description, loads a section object of the type the first
// byte picks from the first section, and checks that saving and reloading keeps every value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "skin/data/description.h"
#include "skin/data/section_types.h"

namespace {

using plumo::SkinDescription;
using plumo::SkinSectionObject;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string SavedText(const SkinSectionObject& object) {
  SkinDescription saved;
  object.SaveToIni(saved);
  return saved.ToText();
}

void LoadSaveReload(std::unique_ptr<SkinSectionObject> object,
                    std::unique_ptr<SkinSectionObject> twin, const SkinDescription& description) {
  try {
    object->LoadFromIni(description);
  } catch (const plumo::EConvertError&) {
    return;  // a point or rectangle with an empty component: the one failure a load may have
  }
  const std::string saved = SavedText(*object);
  // Whatever was loaded must read back without error and save identically.
  twin->LoadFromIni(SkinDescription::Parse(saved));
  Check(SavedText(*twin) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the section type, so each run exercises one class fully and the
  // fuzzer's time goes into new texts rather than the same text through every class.
  const size_t pick = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const SkinDescription description = SkinDescription::Parse(text);

  const std::string written = description.ToText();
  Check(SkinDescription::Parse(written).ToText() == written);

  if (description.sections().empty()) return 0;
  const std::string& section = description.sections().front().name;
  const auto& objects = plumo::SkinObjectTypes();
  const auto& controls = plumo::SkinControlTypes();
  const size_t index = pick % (objects.size() + controls.size());
  if (index < objects.size()) {
    const std::string_view type = objects[index];
    LoadSaveReload(plumo::CreateSkinObject(type, section), plumo::CreateSkinObject(type, section),
                   description);
  } else {
    const std::string_view type = controls[index - objects.size()];
    LoadSaveReload(plumo::CreateSkinControl(type, section), plumo::CreateSkinControl(type, section),
                   description);
  }
  return 0;
}
