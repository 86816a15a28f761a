#pragma once

#include <cstddef>
#include <string_view>

#include "base/point.h"
#include "base/rect.h"

namespace plumo {
class SkinDescription;
class SkinSectionObject;
class TskSkinData;
struct SkinPackage;
}  // namespace plumo

namespace plumo::skintool {

class JsonWriter;

// A rectangle as [left, top, right, bottom]; a point as [x, y].
void WriteRect(JsonWriter& json, const Rect& r);
void WritePoint(JsonWriter& json, Point p);

// What `info` prints: the package's records where they lie, the section objects the skin
// made of its description, and the frame's geometry as the program read it.
void WritePackageReport(JsonWriter& json, const SkinPackage& package, size_t unpacked_size,
                        const TskSkinData& skin);

// What `section` prints: one section object, the list it is in, and its values in the written
// forms saving it back gives (`saved`).
void WriteSectionReport(JsonWriter& json, const SkinSectionObject& object, std::string_view list,
                        const SkinDescription& saved);

}  // namespace plumo::skintool
