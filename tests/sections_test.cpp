/*
 * Checks the skin section classes and the factories that create them from type names. Two separate
 * tables map names to classes, one for objects and one for controls, and every class created is
 * checked as a whole. Loading on a missing section must keep the defaults, and a save followed by
 * a load must reproduce every key. The tests also check the key order within each class,
 * case-insensitive section and key lookup, what a few classes deliberately ignore, and the error
 * raised when a point has an empty component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "base/errors.h"
#include "skin/data/description.h"
#include "skin/data/section_types.h"
#include "skin/data/text_control_sections.h"

namespace plumo {
namespace {

using ::testing::ElementsAre;

// Every class the type tables can make, created over the section "sec".
std::vector<std::unique_ptr<SkinSectionObject>> EveryType() {
  std::vector<std::unique_ptr<SkinSectionObject>> objects;
  for (std::string_view type : SkinObjectTypes())
    objects.push_back(CreateSkinObject(type, "sec"));
  for (std::string_view type : SkinControlTypes()) {
    objects.push_back(CreateSkinControl(type, "sec"));
  }
  return objects;
}

// Searches by class name rather than type name, because the same type name can make different
// classes in the two tables; it returns null if no table makes the class.
std::unique_ptr<SkinSectionObject> SameTypeAs(const SkinSectionObject& object) {
  for (std::string_view type : SkinObjectTypes()) {
    auto made = CreateSkinObject(type, object.SectionName);
    if (std::string_view(made->ClassName()) == object.ClassName()) return made;
  }
  for (std::string_view type : SkinControlTypes()) {
    auto made = CreateSkinControl(type, object.SectionName);
    if (std::string_view(made->ClassName()) == object.ClassName()) return made;
  }
  return nullptr;
}

// Saves into a fresh description, so the text holds only this object's section.
std::string SavedText(const SkinSectionObject& object) {
  SkinDescription d;
  object.SaveToIni(d);
  return d.ToText();
}

// Keys come back in the order the save wrote them, which the key-order tests compare.
std::vector<std::string> SavedKeys(const SkinSectionObject& object) {
  SkinDescription d;
  object.SaveToIni(d);
  std::vector<std::string> keys;
  for (const auto& entry : d.Entries(object.SectionName))
    keys.push_back(entry.key);
  return keys;
}

template <typename T>
std::unique_ptr<T> Loaded(std::string_view text, std::string section = "sec") {
  auto object = std::make_unique<T>(std::move(section));
  object->LoadFromIni(SkinDescription::Parse(text));
  return object;
}

// Gives every visited member a value unlike its default and unlike the other keys' values.
class DistinctValues : public SectionKeyVisitor {
 protected:
  // The single counter is shared by every Visit method, so no two keys of one object get the same
  // number.
  void VisitInt(std::string_view, int32_t& value, int32_t) override { value = 1000 + Next(); }
  void VisitColor(std::string_view, plumo::Color& value, plumo::Color) override {
    value = plumo::Color{0x010000 * Next()};
  }
  void VisitPictureIndex(std::string_view, int32_t& value, int32_t) override { value = Next(); }
  void VisitFlag(std::string_view, bool& value, bool) override { value = true; }
  void VisitPoint(std::string_view, plumo::Point& value, plumo::Point) override {
    const int n = Next();
    value = {n, n + 1};
  }
  void VisitRect(std::string_view, plumo::Rect& value, const plumo::Rect&) override {
    const int n = Next();
    value = {n, n + 1, n + 2, n + 3};
  }
  void VisitString(std::string_view, std::string& value, std::string_view) override {
    value = "text " + std::to_string(Next());
  }
  void VisitFontStyle(std::string_view, FontStyles& value, FontStyles) override {
    // Keeps the value in the range 1 to 15, so it is never zero.
    value = static_cast<FontStyles>(1 + Next() % 15);
  }
  void VisitAlignment(std::string_view, plumo::Alignment& value, plumo::Alignment) override {
    value = Next() % 2 ? plumo::Alignment::taLeftJustify : plumo::Alignment::taRightJustify;
  }
  void VisitMorphKind(std::string_view, plumo::MorphKind& value, plumo::MorphKind) override {
    // Keeps the value in the range 1 to 6; the inactive-effect visitor below uses the range 1 to 5
    // in the same way.
    value = static_cast<plumo::MorphKind>(1 + Next() % 6);
  }
  void VisitCommand(std::string_view, SkinCommand& value, SkinCommand) override {
    value = Next() % 2 ? SkinCommand::cmrollup : SkinCommand::cmminimizetotray;
  }
  void VisitInactiveEffect(std::string_view, plumo::InactiveEffect& value,
                           plumo::InactiveEffect) override {
    value = static_cast<plumo::InactiveEffect>(1 + Next() % 5);
  }

 private:
  int Next() { return ++counter_; }
  int counter_ = 0;
};

TEST(SectionTypes, EachTypeNameMakesItsClassOverTheNamedSection) {
  const auto std_button = CreateSkinObject("stdbutton", "closebutton");
  ASSERT_NE(std_button, nullptr);
  EXPECT_STREQ(std_button->ClassName(), "TskDataSkinStdButton");
  EXPECT_EQ(std_button->SectionName, "closebutton");
  // stdbutton makes a subclass of the button class.
  EXPECT_NE(dynamic_cast<TskDataSkinButton*>(std_button.get()), nullptr);

  EXPECT_STREQ(CreateSkinObject("mainmenubaritem", "x")->ClassName(), "TskDataSkinMainMenuBarItem");
  EXPECT_STREQ(CreateSkinObject("userobject", "x")->ClassName(), "TskDataUserObject");
  EXPECT_STREQ(CreateSkinControl("panel", "x")->ClassName(), "TskDataSkinPanelControl");
  EXPECT_STREQ(CreateSkinControl("checklistbox", "x")->ClassName(), "TskDataSkinCheckListBox");
  EXPECT_NE(dynamic_cast<TskDataSkinListBox*>(CreateSkinControl("checklistbox", "x").get()),
            nullptr);
  EXPECT_STREQ(CreateSkinControl("richedit", "x")->ClassName(), "TskDataSkinRichEdit");
}

// "button" makes a different class in each table, and each table rejects a name found only in the
// other.
TEST(SectionTypes, TheTwoListsHaveSeparateTables) {
  EXPECT_STREQ(CreateSkinObject("button", "b")->ClassName(), "TskDataSkinButton");
  EXPECT_STREQ(CreateSkinControl("button", "b")->ClassName(), "TskDataSkinButtonControl");
  EXPECT_EQ(CreateSkinObject("panel", "p"), nullptr);
  EXPECT_EQ(CreateSkinControl("caption", "c"), nullptr);
}

TEST(SectionTypes, UnknownOrMiscasedTypesMakeNothing) {
  // Lookup needs the exact lowercase name; unlike section keys, type names are not matched
  // case-insensitively.
  for (std::string_view type : {"", "Panel", "PANEL", "panel ", "stdbuttons", "skinobject"}) {
    EXPECT_EQ(CreateSkinControl(type, "s"), nullptr) << type;
    EXPECT_EQ(CreateSkinObject(type, "s"), nullptr) << type;
  }
}

TEST(SectionTypes, EveryTypeMakesADistinctClass) {
  EXPECT_EQ(SkinObjectTypes().size(), 8u);
  EXPECT_EQ(SkinControlTypes().size(), 28u);
  std::set<std::string> classes;
  for (const auto& object : EveryType()) {
    ASSERT_NE(object, nullptr);
    classes.insert(object->ClassName());
  }
  // 8 object types plus 28 control types give 36 distinct classes, so no two names share a class,
  // even across the tables.
  EXPECT_EQ(classes.size(), 36u);
}

TEST(SectionObjects, ANewObjectHoldsTheDefaultsOfAMissingSection) {
  // The description holds only another section, so loading "sec" finds no keys.
  const auto empty = SkinDescription::Parse("[other]\nfontname=Tahoma\n");
  for (const auto& fresh : EveryType()) {
    auto loaded = SameTypeAs(*fresh);
    loaded->LoadFromIni(empty);
    EXPECT_EQ(SavedText(*loaded), SavedText(*fresh)) << fresh->ClassName();
  }
}

TEST(SectionObjects, EveryKeySurvivesASaveAndALoad) {
  for (const auto& original : EveryType()) {
    DistinctValues values;
    original->VisitKeys(values);
    // An animation never morphs once loaded, so its saved flag is always off.
    if (auto* animate = dynamic_cast<TskDataSkinAnimate*>(original.get())) {
      animate->Morphing = false;
    }
    const std::string saved = SavedText(*original);
    auto reloaded = SameTypeAs(*original);
    reloaded->LoadFromIni(SkinDescription::Parse(saved));
    EXPECT_EQ(SavedText(*reloaded), saved) << original->ClassName();
  }
}

// The section is named "ToolButton" but is loaded as "toolbutton", yet pictureindex 4 is still
// read, so section names match case-insensitively. The save then drops stretcheffect, which the
// class does not keep, because saving rewrites the whole section.
TEST(SectionObjects, SaveReplacesTheWholeSectionAndLeavesOthersAlone) {
  auto d = SkinDescription::Parse(
      "[ToolButton]\nstretcheffect=1\npictureindex=4\n[panel]\nfontname=Tahoma\n");
  TskDataSkinButtonControl button("toolbutton");
  button.LoadFromIni(d);
  button.SaveToIni(d);
  EXPECT_EQ(d.FindValue("toolbutton", "stretcheffect"), nullptr);
  EXPECT_EQ(*d.FindValue("toolbutton", "pictureindex"), "4");
  EXPECT_EQ(*d.FindValue("panel", "fontname"), "Tahoma");
}

TEST(SectionObjects, FrameObjectsSaveTheirKeysInLoadOrder) {
  EXPECT_THAT(SavedKeys(TskDataSkinStdButton("b")),
              ElementsAre("hint", "activepictureindex", "skinrectinapicture", "skinrect",
                          "activeskinrect", "inactiveskinrect", "morphing", "morphkind", "downrect",
                          "disableskinrsect", "command", "restorerect", "restoreactiverect",
                          "restoredownrect", "restoreinactiverect"));
  const auto caption = SavedKeys(TskDataSkinCaption("c"));
  // The slices start at the ninth key, so these compare only the keys each class saves after its
  // first eight.
  EXPECT_THAT(
      std::vector(caption.begin() + 8, caption.end()),
      ElementsAre("textrect", "fontname", "fontheight", "fontstyle", "fontcolor", "activefontcolor",
                  "alignment", "shadow", "shadowcolor", "activeshadowcolor", "framerect",
                  "activeframerect", "frametextrect", "frameleftoffset", "framerightoffset"));
  const auto menu_item = SavedKeys(TskDataSkinMenuItem("m"));
  EXPECT_THAT(std::vector(menu_item.begin() + 8, menu_item.end()),
              ElementsAre("itemleftoffset", "itemrightoffset", "dividerrect", "dividerleftoffset",
                          "dividerrightoffset", "textrect", "fontname", "fontheight", "fontstyle",
                          "fontcolor", "activefontcolor", "unenabledfontcolor"));
  const auto bar_item = SavedKeys(TskDataSkinMainMenuBarItem("m"));
  EXPECT_THAT(std::vector(bar_item.begin() + 8, bar_item.end()),
              ElementsAre("itemleftoffset", "itemrightoffset", "downrect", "textrect", "fontname",
                          "fontheight", "fontstyle", "fontcolor", "activefontcolor",
                          "downfontcolor", "unenabledfontColor"));
  const auto animate = SavedKeys(TskDataSkinAnimate("a"));
  EXPECT_THAT(std::vector(animate.begin() + 8, animate.end()),
              ElementsAre("countframes", "cycle", "buttonstyle", "timerinterval", "command"));
  EXPECT_THAT(SavedKeys(TskDataUserObject("u")), ElementsAre("skinrect"));
}

TEST(SectionObjects, ControlObjectsSaveTheirKeysInLoadOrder) {
  EXPECT_THAT(SavedKeys(TskDataSkinPanelControl("p")),
              ElementsAre("pictureindex", "maskpictureindex", "skinrect", "lefttoppoint",
                          "righttoppoint", "leftbottompoint", "rightbottompoint", "clientrect",
                          "bgpictureindex", "captionrect", "alignment", "fontname", "fontheight",
                          "fontstyle", "fontcolor", "checkimagerect", "uncheckimagerect"));
  const auto menu_button = SavedKeys(TskDataSkinMenuButtonControl("b"));
  EXPECT_THAT(std::vector(menu_button.begin() + 8, menu_button.end()),
              ElementsAre("fontname", "fontheight", "fontstyle", "fontcolor", "activefontcolor",
                          "downfontcolor", "disabledfontcolor", "activeskinrect", "downskinrect",
                          "disabledskinrect", "morphing", "morphkind", "trackbuttonrect"));
  // Controls built on the base class carry no skin anchors.
  EXPECT_THAT(SavedKeys(TskDataSkinBevel("b")), ElementsAre("pictureindex", "maskpictureindex",
                                                            "skinrect", "lightcolor", "darkcolor"));
  EXPECT_EQ(SavedKeys(TskDataSkinSplitterControl("s")).size(), 8u);
  // The count is 40 keys: 8 plus 29 plus 3.
  EXPECT_EQ(SavedKeys(TskDataSkinCheckListBox("l")).size(), 8u + 29u + 3u);
}

TEST(SectionObjects, ANewObjectHasTheDocumentedInitialValues) {
  const TskDataSkinCaption caption("caption");
  EXPECT_EQ(caption.ActivePictureIndex, -1);
  EXPECT_EQ(caption.FontName, "Arial");
  EXPECT_EQ(caption.FontHeight, 14);
  EXPECT_EQ(caption.Alignment, Alignment::taCenter);
  EXPECT_EQ(TskDataSkinStdButton("b").Command, SkinCommand::cmdefault);
  const TskDataSkinAnimate animate("a");
  EXPECT_EQ(animate.CountFrames, 1);
  EXPECT_EQ(animate.TimerInterval, 50);
  EXPECT_EQ(TskDataSkinStdLabelControl("l").ActiveFontColor, Color::from_rgb(0, 0, 255));
  const TskDataSkinListBox list("l");
  EXPECT_EQ(list.VScrollBarName, "vscrollbar");
  EXPECT_EQ(list.BothHScrollBarName, "bothhscrollbar");
  EXPECT_EQ(list.CaptionFontName, "Arial");
  EXPECT_EQ(TskDataSkinComboBox("c").ListBoxName, "");
  EXPECT_EQ(TskDataSkinGridControl("g").FixedFontHeight, 14);
  EXPECT_EQ(TskDataSkinPanelControl("p").BgPictureIndex, -1);
}

TEST(SectionObjects, TheToolButtonSectionLoadsAsAButtonControl) {
  // The text uses CRLF line ends and includes keys the class does not read; they are ignored, and
  // Morphing and MorphKind keep their defaults.
  const auto button = Loaded<TskDataSkinButtonControl>(
      "[toolbutton]\r\n"
      "pictureindex=4\r\nmaskpictureindex=-1\r\nskinrect=55,31,80,57\r\n"
      "activeskinrect=80,31,105,57\r\ndownskinrect=105,31,130,57\r\n"
      "fontname=Arial\r\nfontheight=14\r\nfontcolor=12163713\r\n"
      "stretcheffect=0\r\nframecount=1\r\nanimateskinrect=0,0,0,0\r\n",
      "toolbutton");
  EXPECT_EQ(button->PictureIndex, 4);
  EXPECT_EQ(button->SkinRect, (Rect{55, 31, 80, 57}));
  EXPECT_EQ(button->ActiveSkinRect, (Rect{80, 31, 105, 57}));
  EXPECT_EQ(button->DownSkinRect, (Rect{105, 31, 130, 57}));
  EXPECT_EQ(button->FontName, "Arial");
  EXPECT_EQ(button->FontHeight, 14);
  EXPECT_EQ(button->FontColor, Color{12163713});
  EXPECT_FALSE(button->Morphing);
  EXPECT_EQ(button->MorphKind, MorphKind::mkdefault);
}

TEST(SectionObjects, AUserObjectReadsOnlyItsPlace) {
  // Only skinrect is read; the hint, picture index and morphing keys in the section leave their
  // defaults unchanged.
  const auto user = Loaded<TskDataUserObject>(
      "[sec]\nhint=Drag me\nskinrect=1,2,3,4\nactivepictureindex=3\nmorphing=1\n");
  EXPECT_EQ(user->SkinRect, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(user->Hint, "");
  EXPECT_EQ(user->ActivePictureIndex, -1);
  EXPECT_FALSE(user->Morphing);
}

TEST(SectionObjects, AnAnimationNeverMorphs) {
  const auto animate = Loaded<TskDataSkinAnimate>(
      "[sec]\nmorphing=1\nmorphkind=mkpush\ncountframes=8\ncommand=cmclose\n");
  EXPECT_FALSE(animate->Morphing);
  EXPECT_EQ(animate->MorphKind, MorphKind::mkpush);
  EXPECT_EQ(animate->CountFrames, 8);
  EXPECT_EQ(animate->Command, SkinCommand::cmclose);
}

TEST(SectionObjects, KeysAreFoundWhateverTheirCase) {
  // Both the section and the key differ in case from the names the class uses; the integer 255
  // loads as pure red, so the low byte holds red.
  const auto item = Loaded<TskDataSkinMainMenuItem>("[SEC]\nUnEnabledFontColor=255\n");
  EXPECT_EQ(item->UnEnabledFontColor, Color::from_rgb(255, 0, 0));
  const auto std_button = Loaded<TskDataSkinStdButton>("[sec]\ncommand=cmmaximize\n");
  EXPECT_EQ(std_button->Command, SkinCommand::cmmaximize);
}

TEST(SectionObjects, AnEmptyPointComponentStopsTheLoad) {
  TskDataSkinPanelControl panel("sec");
  // The second component of "5," is empty, so conversion throws EConvertError with the message
  // checked below; if nothing is thrown, FAIL ends the test.
  try {
    panel.LoadFromIni(SkinDescription::Parse("[sec]\nlefttoppoint=5,\n"));
    FAIL() << "an empty component must throw";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'' is not a valid integer value");
  }
}

}  // namespace
}  // namespace plumo
