/*
 * Tests how TskSkinData loads from a compressed stored skin package: which pictures, names, frame
 * values and section objects come out of the description text, and how the sink hears
 * BEFORE_CHANGE, CHANGED and AFTER_CHANGED around a load. It also checks what state remains when
 * the package is empty, too new, corrupt or holds a bad value. The test helpers build each
 * package, compress it with zlib and read it back through Fill, so every load starts from bytes as
 * a stored skin holds them. The last tests cover component removal, SplitListItem and the default
 * resource strings.
 */
#include "skin/data/skin_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/stream.h"
#include "skin/data/resource_strings.h"
#include "skin/data/stored_skin.h"
#include "skin/data/zlib_stream.h"
#include "support/skin_builders.h"

namespace plumo {
namespace {

using test::Bmp24;
using test::Bmp8;
using test::MakePackage;
using test::PackageLayout;
using ::testing::ElementsAre;

// What a form saw of each skin message: the message and the skin's state at that moment.
struct Seen {
  // The skin message delivered.
  uint32_t message;
  // The sender's EmptySkin flag at delivery time.
  bool empty_skin;
  // How many section objects the sender held at delivery time.
  size_t objects;
  friend bool operator==(const Seen&, const Seen&) = default;
};

class RecordingSink : public SkinMessageSink {
 public:
  void DeliverSkinMessage(uint32_t message, TskSkinData& sender) override {
    // The state is copied at delivery, so the tests can see what the skin held between the steps
    // of a load.
    seen.push_back({message, sender.EmptySkin, sender.SkinObjects.size()});
  }
  // Drops the recorded state for tests that check only the order of messages.
  std::vector<uint32_t> messages() const {
    std::vector<uint32_t> result;
    for (const Seen& s : seen)
      result.push_back(s.message);
    return result;
  }
  std::vector<Seen> seen;
};

// Reads the compressed bytes through a memory stream, the same way a stored skin reads its data.
void Fill(TskCompressedStoredSkin& stored, const std::vector<uint8_t>& compressed) {
  MemoryStream stream(compressed);
  stored.ReadCompressedData(stream);
}

// Builds the package from the layout, compresses it, then fills the stored skin.
void Fill(TskCompressedStoredSkin& stored, const PackageLayout& layout) {
  Fill(stored, test::ZlibCompress(MakePackage(layout)));
}

// Description text with several edge cases. Object 2 has an unknown type, control 1 has no colon,
// closebutton and toolbutton get their own key sections, and every line ends in CRLF.
constexpr const char* kDescription =
    "[VERSION]\r\n"
    "skinname=Night\r\n"
    "skinauthor=Plumo\r\n"
    "authoremail=skins@example.com\r\n"
    "[PICTURES]\r\n"
    "picture=frame.bmp\r\n"
    "mask=mask.bmp\r\n"
    "activepicturescount=2\r\n"
    "0=buttons.bmp\r\n"
    "1=panels.bmp\r\n"
    "[FORMINFO]\r\n"
    "lefttoppoint=20,40\r\n"
    "righttoppoint=190,40\r\n"
    "leftbottompoint=20,260\r\n"
    "rightbottompoint=190,260\r\n"
    "clientrect=3,30,207,279\r\n"
    "maskrectarea=0,0,0,0\r\n"
    "hittestrighttoppoint=150,5\r\n"
    "buttonsrect=0,0,0,0\r\n"
    "captionrect=5,3,160,29\r\n"
    "inactiveeffect=iegrayscale\r\n"
    "[SKINOBJECTS]\r\n"
    "count=4\r\n"
    "0=caption:caption\r\n"
    "1=closebutton:stdbutton\r\n"
    "2=ghost:nosuchtype\r\n"
    "3=minbutton:stdbutton\r\n"
    "[closebutton]\r\n"
    "command=cmclose\r\n"
    "skinrect=167,0,210,30\r\n"
    "[SKINCONTROLS]\r\n"
    "count=3\r\n"
    "0=panel:panel\r\n"
    "1=panel\r\n"
    "2=toolbutton:button\r\n"
    "[toolbutton]\r\n"
    "pictureindex=1\r\n"
    "fontcolor=12163713\r\n";

// Frame picture and mask are both 210 x 282, and the two active pictures are one 24-bit and one
// 8-bit bitmap.
PackageLayout NightSkin() {
  return PackageLayout()
      .WithPicture(Bmp24(210, 282))
      .WithMask(Bmp24(210, 282, 9))
      .WithActive({Bmp24(4, 4, 1), Bmp8(8, 2)})
      .WithText(kDescription);
}

TEST(SkinDataLoad, TakesPicturesNamesAndSectionObjectsFromThePackage) {
  TskCompressedStoredSkin stored;
  Fill(stored, NightSkin());
  TskSkinData skin;
  skin.SetCompressedStoredSkin(&stored);

  EXPECT_FALSE(skin.EmptySkin);
  EXPECT_EQ(skin.SkinPicture.width(), 210);
  EXPECT_EQ(skin.SkinPicture.height(), 282);
  // The package holds no inactive picture, so that one stays empty.
  EXPECT_TRUE(skin.InactiveSkinPicture.empty());
  EXPECT_EQ(skin.SkinMask, test::PictureFrom(Bmp24(210, 282, 9)));
  ASSERT_EQ(skin.PictureList.size(), 2u);
  // The 8-bit active picture keeps its depth instead of being converted.
  EXPECT_EQ(skin.PictureList[1].bits_per_pixel(), 8);
  EXPECT_THAT(skin.PictureListNames, ElementsAre("buttons.bmp", "panels.bmp"));
  EXPECT_EQ(skin.SkinPictureName, "frame.bmp");
  EXPECT_EQ(skin.SkinMaskName, "mask.bmp");
  EXPECT_EQ(skin.SkinInfoName, "Night");
  EXPECT_EQ(skin.SkinInfoAuthorEmail, "skins@example.com");

  // The unknown type is skipped, the neighbours load in list order.
  ASSERT_EQ(skin.SkinObjects.size(), 3u);
  // The unknown "ghost" entry is dropped, so index 2 holds minbutton and index 1 holds
  // closebutton.
  EXPECT_STREQ(skin.SkinObjects[0]->ClassName(), "TskDataSkinCaption");
  EXPECT_STREQ(skin.SkinObjects[2]->ClassName(), "TskDataSkinStdButton");
  // Only closebutton has its own key section, so its command and skin rectangle come from there.
  const auto& close = static_cast<const TskDataSkinStdButton&>(*skin.SkinObjects[1]);
  EXPECT_EQ(close.Command, SkinCommand::cmclose);
  EXPECT_EQ(close.SkinRect, (Rect{167, 0, 210, 30}));

  // "panel" without a colon makes nothing.
  ASSERT_EQ(skin.SkinControls.size(), 2u);
  // Index 1 is the toolbutton, because the colonless "panel" entry made nothing.
  EXPECT_STREQ(skin.SkinControls[0]->ClassName(), "TskDataSkinPanelControl");
  const auto& button = static_cast<const TskDataSkinButtonControl&>(*skin.SkinControls[1]);
  EXPECT_EQ(button.PictureIndex, 1);
  // The font colour is read as a plain decimal integer.
  EXPECT_EQ(button.FontColor, Color{12163713});
}

TEST(SkinDataLoad, APictureKeepsItsBytesAfterTheSkinIsGone) {
  // The pictures lie in the unpacked package and share it: a copy keeps it alive.
  TskCompressedStoredSkin stored;
  Fill(stored, NightSkin());
  Picture mask;
  {
    TskSkinData skin;
    skin.SetCompressedStoredSkin(&stored);
    // The copy is taken before ClearSkin, and the comparison after the scope shows it still reads
    // the package bytes.
    mask = skin.SkinMask;
    skin.ClearSkin();
  }
  EXPECT_EQ(mask, test::PictureFrom(Bmp24(210, 282, 9)));
  EXPECT_EQ(mask.width(), 210);
}

// The object name "a" appears twice and control names form a separate list.
TEST(SkinDataLoad, FindsSectionsByExactNameInListOrder) {
  TskCompressedStoredSkin stored;
  Fill(stored, PackageLayout().WithText(
                   "[SKINOBJECTS]\r\ncount=3\r\n0=a:caption\r\n1=b:button\r\n2=a:stdbutton\r\n"
                   "[SKINCONTROLS]\r\ncount=1\r\n0=panel:panel\r\n"));
  TskSkinData skin;
  skin.SetCompressedStoredSkin(&stored);
  // The first match in list order wins, so the later "a" at index 2 is never found.
  EXPECT_EQ(skin.FindObjectIndex("a"), 0);
  EXPECT_EQ(skin.FindObjectIndex("b"), 1);
  // Names are case-sensitive.
  EXPECT_EQ(skin.FindObjectIndex("A"), -1);
  EXPECT_EQ(skin.FindControlIndex("panel"), 0);
  // Object names are not searched when a control is looked up.
  EXPECT_EQ(skin.FindControlIndex("a"), -1);
}

TEST(SkinDataLoad, FrameValuesFollowTheMaskAndCornerRules) {
  TskCompressedStoredSkin stored;
  Fill(stored, NightSkin());
  TskSkinData skin;
  skin.SetCompressedStoredSkin(&stored);

  EXPECT_EQ(skin.FrameClientRect, (Rect{3, 30, 207, 279}));
  // An empty mask area becomes the client rectangle when the skin has a mask.
  EXPECT_EQ(skin.FrameMaskArea, skin.FrameClientRect);
  // Unset hit-test points fall back to the frame's corners; set ones stay.
  EXPECT_EQ(skin.HitTestLeftTop, (Point{20, 40}));
  // The right-top hit-test point is set in the package, so it is kept.
  EXPECT_EQ(skin.HitTestRightTop, (Point{150, 5}));
  // The right-bottom hit-test point is unset and takes the right-bottom corner.
  EXPECT_EQ(skin.HitTestRightBottom, (Point{190, 260}));
  // Corner points inside the client area stay where they are.
  EXPECT_EQ(skin.FrameLeftTop, (Point{20, 40}));
  EXPECT_EQ(skin.CaptionArea, (Rect{5, 3, 160, 29}));
  EXPECT_EQ(skin.InactiveEffectKind, InactiveEffect::iegrayscale);
  // Without a background key the index is -1.
  EXPECT_EQ(skin.FrameBgPictureIndex, -1);
}

TEST(SkinDataLoad, MaskAreaWidensToTheClientAndCornersClampToIt) {
  TskCompressedStoredSkin stored;
  Fill(stored, PackageLayout().WithText("[PICTURES]\r\nmask=m.bmp\r\n[FORMINFO]\r\n"
                                        "clientrect=10,20,100,200\r\n"
                                        "maskrectarea=12,5,90,250\r\n"
                                        "lefttoppoint=2,3\r\nrighttoppoint=150,4\r\n"
                                        "leftbottompoint=5,300\r\nrightbottompoint=120,220\r\n"
                                        "inactiveeffect=IENOISE\r\n"));
  TskSkinData skin;
  skin.SetCompressedStoredSkin(&stored);
  // Each mask side lying inside the client rectangle moves out to it: left 12 becomes 10 and right
  // 90 becomes 100. Top 5 and bottom 250 already lie outside and stay.
  EXPECT_EQ(skin.FrameMaskArea, (Rect{10, 5, 100, 250}));
  // Corners are clamped into the client rectangle: (2, 3) becomes (10, 20), (150, 4) becomes (100,
  // 20), (5, 300) becomes (10, 200) and (120, 220) becomes (100, 200).
  EXPECT_EQ(skin.FrameLeftTop, (Point{10, 20}));
  EXPECT_EQ(skin.FrameRightTop, (Point{100, 20}));
  EXPECT_EQ(skin.FrameLeftBottom, (Point{10, 200}));
  EXPECT_EQ(skin.FrameRightBottom, (Point{100, 200}));
  // The hit-test fallback takes the corners as read, before they are clamped.
  EXPECT_EQ(skin.HitTestLeftTop, (Point{2, 3}));
  // Enumeration words match exactly: a word in capitals is "any other word".
  EXPECT_EQ(skin.InactiveEffectKind, InactiveEffect::iegrayscale);
}

TEST(SkinDataLoad, WithoutAMaskTheAreaAndHitTestPointsStayAsRead) {
  TskCompressedStoredSkin stored;
  Fill(stored, PackageLayout().WithText("[FORMINFO]\r\nclientrect=3,30,207,279\r\n"
                                        "lefttoppoint=20,40\r\nrightbottompoint=20,260\r\n"));
  TskSkinData skin;
  skin.SetCompressedStoredSkin(&stored);
  // Without a mask key the mask area stays empty and the unset hit-test points stay zero.
  EXPECT_EQ(skin.FrameMaskArea, (Rect{}));
  EXPECT_EQ(skin.HitTestLeftTop, (Point{}));
  // Corners sharing an x are left alone by the clamp.
  EXPECT_EQ(skin.FrameLeftTop, (Point{20, 40}));
  // With no inactive-effect key the effect is brightness, unlike the fallback used for an
  // unrecognised word.
  EXPECT_EQ(skin.InactiveEffectKind, InactiveEffect::iebrightness);
}

TEST(SkinDataLoad, PopupAndHintWindowsTakeTheirKeysOrTheirDefaults) {
  TskSkinData skin;
  // Defaults before any load: a fixed font name and height 12.
  EXPECT_EQ(skin.HintWindowData.FontName, "\xCB\xCE\xCC\xE5");
  EXPECT_EQ(skin.HintWindowData.FontHeight, 12);
  // -1 means no popup window picture.
  EXPECT_EQ(skin.PopupWindowData.WindowPictureIndex, -1);

  TskCompressedStoredSkin stored;
  Fill(stored,
       PackageLayout().WithText("[POPUPWINDOW]\r\nwindowpictureindex=3\r\n"
                                "itemsrect=4,4,96,60\r\nscrollmarkercolor=255\r\n"
                                "bottomstretch=1\r\n[HINTWINDOW]\r\nclientrect=1,1,9,9\r\n"));
  // Loading a HINTWINDOW section without font keys gives another font name and height than the
  // constructor's defaults.
  skin.SetCompressedStoredSkin(&stored);
  EXPECT_EQ(skin.PopupWindowData.WindowPictureIndex, 3);
  // Keys missing from POPUPWINDOW keep -1.
  EXPECT_EQ(skin.PopupWindowData.MaskPictureIndex, -1);
  EXPECT_EQ(skin.PopupWindowData.ItemsRect, (Rect{4, 4, 96, 60}));
  EXPECT_EQ(skin.PopupWindowData.ScrollMarkerColor, Color{255});
  // The value "1" reads as true.
  EXPECT_TRUE(skin.PopupWindowData.BottomStretch);
  EXPECT_EQ(skin.HintWindowData.ClientRect, (Rect{1, 1, 9, 9}));
  EXPECT_EQ(skin.HintWindowData.FontName, "Arial");
  EXPECT_EQ(skin.HintWindowData.FontHeight, 14);
}

TEST(SkinDataMessages, ALoadIsAnnouncedBeforeAndAfterInOrder) {
  TskCompressedStoredSkin stored;
  Fill(stored, NightSkin());
  RecordingSink sink;
  TskSkinData skin(&sink);
  skin.SetCompressedStoredSkin(&stored);
  // BEFORE_CHANGE comes while the skin is still empty. By CHANGED the three known objects are
  // loaded: four listed minus the unknown one.
  EXPECT_THAT(sink.seen,
              ElementsAre(Seen{SKIN_MSG_BEFORE_CHANGE, true, 0}, Seen{SKIN_MSG_CHANGED, false, 3},
                          Seen{SKIN_MSG_AFTER_CHANGED, false, 3}));

  // A second assignment reloads; the old skin is still there while forms hear of the change.
  sink.seen.clear();
  // Reassigning the same stored skin reloads it. At BEFORE_CHANGE, EmptySkin already reads true
  // while the old three objects are still held.
  skin.SetCompressedStoredSkin(&stored);
  EXPECT_THAT(sink.seen,
              ElementsAre(Seen{SKIN_MSG_BEFORE_CHANGE, true, 3}, Seen{SKIN_MSG_CHANGED, false, 3},
                          Seen{SKIN_MSG_AFTER_CHANGED, false, 3}));
}

TEST(SkinDataMessages, ADescriptionWithoutListsStillCompletesTheLoad) {
  TskCompressedStoredSkin stored;
  // A default layout has no object or control lists; the load still sends all three messages.
  Fill(stored, PackageLayout());
  RecordingSink sink;
  TskSkinData skin(&sink);
  skin.SetCompressedStoredSkin(&stored);
  EXPECT_TRUE(skin.SkinObjects.empty());
  EXPECT_TRUE(skin.SkinControls.empty());
  EXPECT_THAT(sink.messages(),
              ElementsAre(SKIN_MSG_BEFORE_CHANGE, SKIN_MSG_CHANGED, SKIN_MSG_AFTER_CHANGED));
}

// Each call announces STRINGS_CHANGED, the one passing nullptr included.
TEST(SkinDataMessages, StringsChangeIsAnnouncedAlsoWhenCleared) {
  RecordingSink sink;
  TskSkinData skin(&sink);
  TskResourceStrData strings;
  skin.SetResourceStrData(&strings);
  skin.SetResourceStrData(nullptr);
  EXPECT_THAT(sink.messages(), ElementsAre(SKIN_MSG_STRINGS_CHANGED, SKIN_MSG_STRINGS_CHANGED));
}

TEST(SkinDataMessages, ADesignerOnlyKeepsTheReferences) {
  TskCompressedStoredSkin stored;
  Fill(stored, NightSkin());
  RecordingSink sink;
  TskSkinData skin(&sink);
  // While designing, both setters only store their references: nothing loads and no message is
  // sent.
  skin.Designing = true;
  skin.SetCompressedStoredSkin(&stored);
  TskResourceStrData strings;
  skin.SetResourceStrData(&strings);
  EXPECT_EQ(skin.CompressedStoredSkin(), &stored);
  EXPECT_TRUE(skin.EmptySkin);
  EXPECT_TRUE(sink.seen.empty());
}

TEST(SkinDataFailures, AnEmptyStoredSkinChangesNothing) {
  TskCompressedStoredSkin loaded;
  Fill(loaded, NightSkin());
  RecordingSink sink;
  TskSkinData skin(&sink);
  skin.SetCompressedStoredSkin(&loaded);
  sink.seen.clear();

  TskCompressedStoredSkin empty;
  // An empty stored skin is ignored entirely: no messages, and the previous skin with its three
  // objects stays.
  skin.SetCompressedStoredSkin(&empty);
  EXPECT_TRUE(sink.seen.empty());
  EXPECT_FALSE(skin.EmptySkin);
  EXPECT_EQ(skin.SkinObjects.size(), 3u);
}

TEST(SkinDataFailures, ATooNewPackageLeavesTheSkinClearedWithoutClosingMessages) {
  TskCompressedStoredSkin loaded;
  Fill(loaded, NightSkin());
  RecordingSink sink;
  TskSkinData skin(&sink);
  skin.SetCompressedStoredSkin(&loaded);
  sink.seen.clear();

  TskCompressedStoredSkin too_new;
  Fill(too_new,
       PackageLayout().WithVersion(4).WithText("[SKINOBJECTS]\r\ncount=1\r\n0=c:caption\r\n"));
  // The version check fails after BEFORE_CHANGE and the skin is cleared, so CHANGED and
  // AFTER_CHANGED never come and the caption object is not loaded.
  skin.SetCompressedStoredSkin(&too_new);
  EXPECT_THAT(sink.messages(), ElementsAre(SKIN_MSG_BEFORE_CHANGE));
  EXPECT_TRUE(skin.EmptySkin);
  EXPECT_TRUE(skin.SkinObjects.empty());
  EXPECT_TRUE(skin.SkinPicture.empty());
  // Frame values and names other than the picture and mask names outlive the clearing.
  EXPECT_EQ(skin.FrameClientRect, (Rect{3, 30, 207, 279}));
  EXPECT_EQ(skin.SkinInfoName, "Night");
  EXPECT_TRUE(skin.SkinPictureName.empty());
}

TEST(SkinDataFailures, CorruptDataAndBadValuesReachTheCallerWithTheSkinEmpty) {
  TskSkinData skin;
  TskCompressedStoredSkin corrupt;
  std::vector<uint8_t> compressed = test::ZlibCompress(MakePackage(NightSkin()));
  // Flipping one byte in the middle of the compressed stream makes decompression throw.
  compressed[compressed.size() / 2] ^= 0xFF;
  Fill(corrupt, compressed);
  EXPECT_THROW(skin.SetCompressedStoredSkin(&corrupt), EDecompressionError);
  EXPECT_TRUE(skin.EmptySkin);

  TskCompressedStoredSkin bad_rect;
  // The empty third component stops the conversion, and the exception reaches the caller.
  Fill(bad_rect, PackageLayout().WithText("[FORMINFO]\r\nclientrect=3,30,,279\r\n"));
  try {
    skin.SetCompressedStoredSkin(&bad_rect);
    FAIL() << "an empty rectangle component must stop the load";
  } catch (const EConvertError& error) {
    // The message quotes the empty text it failed on.
    EXPECT_STREQ(error.what(), "'' is not a valid integer value");
  }
  EXPECT_TRUE(skin.EmptySkin);

  TskCompressedStoredSkin cut;
  std::vector<uint8_t> package = MakePackage(NightSkin());
  package.resize(1000);
  Fill(cut, test::ZlibCompress(package));
  EXPECT_THROW(skin.SetCompressedStoredSkin(&cut), EReadError);
  EXPECT_TRUE(skin.EmptySkin);
}

TEST(SkinDataReferences, ARemovedComponentIsForgotten) {
  TskSkinData skin;
  TskCompressedStoredSkin stored;
  TskResourceStrData strings;
  // The stored skin here is empty, so only the reference is kept.
  skin.SetCompressedStoredSkin(&stored);
  skin.SetResourceStrData(&strings);
  // ComponentRemoved clears only the reference matching the removed component.
  skin.ComponentRemoved(&strings);
  EXPECT_EQ(skin.ResourceStrData(), nullptr);
  EXPECT_EQ(skin.CompressedStoredSkin(), &stored);
  skin.ComponentRemoved(&stored);
  EXPECT_EQ(skin.CompressedStoredSkin(), nullptr);
}

// The name is the text before the first colon and the type is everything after it. Without a colon
// both are empty, and a leading colon gives an empty name.
TEST(SplitListItem, SplitsAtTheFirstColonOnly) {
  EXPECT_EQ(SplitListItem("closebutton:stdbutton").name, "closebutton");
  EXPECT_EQ(SplitListItem("a:b:c").type, "b:c");
  EXPECT_EQ(SplitListItem("panel").name, "");
  EXPECT_EQ(SplitListItem("panel").type, "");
  EXPECT_EQ(SplitListItem(":panel").type, "panel");
}

TEST(ResourceStrData, HoldsTheDefaultTextsAndLooksNamesUpInAnyCase) {
  TskResourceStrData strings;
  // The defaults are 73 NAME=value entries; Lookup compares names without regard to case and
  // returns "" for an unknown name.
  ASSERT_EQ(strings.ResStrings().size(), 73u);
  EXPECT_EQ(strings.ResStrings().front(), "MI_MINCAPTION=Mi&nimize");
  EXPECT_EQ(strings.ResStrings().back(), "FLV_FREESPACE=Free Space");
  EXPECT_EQ(strings.Lookup("mi_closecaption"), "&Close");
  EXPECT_EQ(strings.Lookup("NO_SUCH_NAME"), "");
  // The default character set is 1.
  EXPECT_EQ(strings.CharSet, 1);

  // SetResStrings replaces the whole list.
  strings.SetResStrings({"A=x=y", "a=second", "B"});
  // The value is everything after the first '=', and the first entry whose name matches wins, so
  // "a=second" is never reached.
  EXPECT_EQ(strings.Lookup("A"), "x=y");
  // An entry without '=' yields an empty value.
  EXPECT_EQ(strings.Lookup("B"), "");
}

}  // namespace
}  // namespace plumo
