/*
 * Writes the JSON reports of the `info` and `section` verbs through a JsonWriter.
 * WritePackageReport walks the package's records in order: the single pictures, the active
 * pictures and the description. It then adds the section lists and the frame geometry that
 * TskSkinData read. WriteSectionReport writes one section object with the key/value entries a
 * SkinDescription holds under that object's section name. Each helper writes exactly one JSON
 * value, so a caller writes the Key first and the helper's value then lands under it.
 */
#include "skintool/skin_report.h"

#include "skin/data/description.h"
#include "skin/data/package.h"
#include "skin/data/section_keys.h"
#include "skin/data/skin_data.h"
#include "skintool/json_writer.h"

namespace plumo::skintool {

// The order is left, top, right, bottom: Rect {1, 2, 30, 40} writes [1,2,30,40].
void WriteRect(JsonWriter& json, const Rect& r) {
  json.BeginArray();
  json.Int(r.left);
  json.Int(r.top);
  json.Int(r.right);
  json.Int(r.bottom);
  json.EndArray();
}

void WritePoint(JsonWriter& json, Point p) {
  json.BeginArray();
  json.Int(p.x);
  json.Int(p.y);
  json.EndArray();
}

namespace {

// "length" is the byte size of the picture's record as it lies in the package from "offset".
// Width, height and bits come from the picture itself.
void WriteRecord(JsonWriter& json, const PackageRecord& record) {
  json.BeginObject();
  json.Key("offset").Int(static_cast<int64_t>(record.offset));
  json.Key("length").Int(static_cast<int64_t>(record.picture.record().size()));
  json.Key("width").Int(record.picture.width());
  json.Key("height").Int(record.picture.height());
  json.Key("bits").Int(record.picture.bits_per_pixel());
  json.EndObject();
}

// An absent record writes null, so the key is present in the report either way.
void WriteOptionalRecord(JsonWriter& json, const std::optional<PackageRecord>& record) {
  if (record) {
    WriteRecord(json, *record);
  } else {
    json.Null();
  }
}

// Each element is dereferenced with ->, so the list holds pointers to section objects. Each
// becomes {section, class} in list order, and an empty list writes []. As a template it serves
// both SkinObjects and SkinControls.
template <typename List>
void WriteSectionList(JsonWriter& json, const List& list) {
  json.BeginArray();
  for (const auto& object : list) {
    json.BeginObject();
    json.Key("section").String(object->SectionName);
    json.Key("class").String(object->ClassName());
    json.EndObject();
  }
  json.EndArray();
}

void WriteFormInfo(JsonWriter& json, const TskSkinData& skin) {
  json.BeginObject();
  // The comma operator runs Key first and then the writer, so the point array becomes that key's
  // value.
  json.Key("lefttoppoint"), WritePoint(json, skin.FrameLeftTop);
  json.Key("righttoppoint"), WritePoint(json, skin.FrameRightTop);
  json.Key("leftbottompoint"), WritePoint(json, skin.FrameLeftBottom);
  json.Key("rightbottompoint"), WritePoint(json, skin.FrameRightBottom);
  json.Key("clientrect"), WriteRect(json, skin.FrameClientRect);
  json.Key("bgpictureindex").Int(skin.FrameBgPictureIndex);
  json.Key("mdibgpictureindex").Int(skin.MdiBgPictureIndex);
  json.Key("leftstretch").Bool(skin.FrameStretchLeft);
  json.Key("rightstretch").Bool(skin.FrameStretchRight);
  json.Key("topstretch").Bool(skin.FrameStretchTop);
  json.Key("bottomstretch").Bool(skin.FrameStretchBottom);
  json.Key("maskrectarea"), WriteRect(json, skin.FrameMaskArea);
  json.Key("hittestlefttoppoint"), WritePoint(json, skin.HitTestLeftTop);
  json.Key("hittestrighttoppoint"), WritePoint(json, skin.HitTestRightTop);
  json.Key("hittestleftbottompoint"), WritePoint(json, skin.HitTestLeftBottom);
  json.Key("hittestrightbottompoint"), WritePoint(json, skin.HitTestRightBottom);
  json.Key("buttonsrect"), WriteRect(json, skin.CaptionButtonsRect);
  json.Key("captionrect"), WriteRect(json, skin.CaptionArea);
  json.Key("buttonsoffset").Int(skin.CaptionButtonsOffset);
  json.Key("buttonsinleft").Bool(skin.CaptionButtonsAtLeft);
  json.Key("mainmenupopupup").Bool(skin.MenuPopupsUpward);
  json.Key("borderwidth").Int(skin.FrameBorderWidth);
  json.Key("autorenderinginactiveimage").Bool(skin.AutoInactiveImage);
  // The effect is written as its word from InactiveEffectWord, not as a number.
  json.Key("inactiveeffect").String(InactiveEffectWord(skin.InactiveEffectKind));
  json.EndObject();
}

}  // namespace

// unpacked_size is the byte count the caller decompressed and read `package` from. It is reported
// beside the package's own fields.
void WritePackageReport(JsonWriter& json, const SkinPackage& package, size_t unpacked_size,
                        const TskSkinData& skin) {
  json.BeginObject();
  json.Key("version").Int(package.version);

  json.Key("unpacked_size").Int(static_cast<int64_t>(unpacked_size));
  json.Key("picture"), WriteOptionalRecord(json, package.picture);
  json.Key("inactivepicture"), WriteOptionalRecord(json, package.inactive_picture);
  json.Key("mask"), WriteOptionalRecord(json, package.mask);
  // Active pictures keep their package order, each as a record object like the single pictures.
  json.Key("pictures").BeginArray();
  for (const PackageRecord& record : package.active_pictures)
    WriteRecord(json, record);
  json.EndArray();
  // The description is reported only by where it lies and how long it is, not by its text.
  json.Key("description").BeginObject();
  json.Key("offset").Int(static_cast<int64_t>(package.description_offset));
  json.Key("length").Int(static_cast<int64_t>(package.description.size()));
  json.EndObject();
  json.Key("objects"), WriteSectionList(json, skin.SkinObjects);
  json.Key("controls"), WriteSectionList(json, skin.SkinControls);
  json.Key("forminfo"), WriteFormInfo(json, skin);
  json.EndObject();
}

// `saved` is read under the object's section name, so the values show what that description holds
// for the section. They do not show the object's fields directly.
void WriteSectionReport(JsonWriter& json, const SkinSectionObject& object, std::string_view list,
                        const SkinDescription& saved) {
  json.BeginObject();
  json.Key("section").String(object.SectionName);
  json.Key("list").String(list);
  json.Key("class").String(object.ClassName());
  json.Key("values").BeginObject();
  for (const SkinDescription::Entry& entry : saved.Entries(object.SectionName)) {
    json.Key(entry.key).String(entry.value);
  }
  json.EndObject();
  json.EndObject();
}

}  // namespace plumo::skintool
