/*
 * Declares the section data of text, list, grid and tab controls as plain public fields with
 * initial values, one class per section kind. Each class overrides ClassName with its own name and
 * overrides VisitKeys to expose its fields. The memo extends the edit and the check list box
 * extends the list box; the rest branch from TskDataSkinCustomControl or TskDataSkinControl.
 * Initializers give the starting values, such as an Arial font of height 14 and a style of 0.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/color.h"
#include "base/point.h"
#include "base/rect.h"
#include "skin/data/control_sections.h"
#include "skin/data/values.h"

namespace plumo {

// Controls that show editable text, items or cells. The window uses none of them, but skins
// carry their sections and saving a skin must keep them whole.

class TskDataSkinEditControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  // Returns the literal class name. Each subclass overrides it, so a memo reports
  // TskDataSkinMemoControl, not the edit's name.
  const char* ClassName() const override { return "TskDataSkinEditControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect ActiveSkinRect;
  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  // Zero is the empty set of style bits; FontStylesText turns it into empty text.
  FontStyles FontStyle = 0;
  Color FontColor;
  Color DisabledFontColor;
  Color ActiveFontColor;
  Rect ButtonRect;
  Rect ActiveButtonRect;
  Rect DownButtonRect;
  Rect UnEnabledButtonRect;
};

// Adds two background colours on top of every edit field.
class TskDataSkinMemoControl : public TskDataSkinEditControl {
 public:
  using TskDataSkinEditControl::TskDataSkinEditControl;

  const char* ClassName() const override { return "TskDataSkinMemoControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Color BgColor;
  Color ActiveBgColor;
};

// Shares the edit's font and state fields but not its base, so it holds up and down button
// rectangles instead of a single button.
class TskDataSkinSpinEditControl : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinSpinEditControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect ActiveSkinRect;
  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color ActiveFontColor;
  Color DisabledFontColor;
  Rect UpButtonRect;
  Rect ActiveUpButtonRect;
  Rect DownUpButtonRect;
  Rect DownButtonRect;
  Rect ActiveDownButtonRect;
  Rect DownDownButtonRect;
};

// The three names are the sections of the scroll bars the list box borrows.
class TskDataSkinListBox : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinListBox"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect ItemRect;
  Rect ActiveItemRect;
  Rect FocusItemRect;
  // These offsets are plain integers starting at 0 and are visited with Int rather than as
  // rectangles.
  int32_t ItemLeftOffset = 0;
  int32_t ItemRightOffset = 0;
  Rect ItemTextRect;
  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color ActiveFontColor;
  Color FocusFontColor;
  Rect CaptionRect;
  // A second, independent font group for the caption, with its own Arial/14 starting values rather
  // than a copy of the item font.
  std::string CaptionFontName = "Arial";
  int32_t CaptionFontHeight = 14;
  FontStyles CaptionFontStyle = 0;
  Color CaptionFontColor;
  Rect UpButtonRect;
  Rect ActiveUpButtonRect;
  Rect DownUpButtonRect;
  Rect DownButtonRect;
  Rect ActiveDownButtonRect;
  Rect DownDownButtonRect;
  Rect CheckButtonRect;
  Rect ActiveCheckButtonRect;
  Rect DownCheckButtonRect;
  // These initial values equal the defaults VisitKeys passes for the same keys.
  std::string VScrollBarName = "vscrollbar";
  std::string HScrollBarName = "hscrollbar";
  std::string BothHScrollBarName = "bothhscrollbar";
};

// Adds the check area and the checked and unchecked image rectangles to every list box field.
class TskDataSkinCheckListBox : public TskDataSkinListBox {
 public:
  using TskDataSkinListBox::TskDataSkinListBox;

  const char* ClassName() const override { return "TskDataSkinCheckListBox"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect ItemCheckRect;
  Rect CheckImageRect;
  Rect UnCheckImageRect;
};

// ListBoxName is the section of the drop-down list.
class TskDataSkinComboBox : public TskDataSkinCustomControl {
 public:
  using TskDataSkinCustomControl::TskDataSkinCustomControl;

  const char* ClassName() const override { return "TskDataSkinComboBox"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect ItemRect;
  Rect FocusItemRect;
  int32_t ItemLeftOffset = 0;
  int32_t ItemRightOffset = 0;
  Rect ItemTextRect;
  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color FocusFontColor;
  // Starts empty, and VisitKeys names no default for it either.
  std::string ListBoxName;
  Rect ButtonRect;
  Rect ActiveButtonRect;
  Rect DownButtonRect;
  Rect UnEnabledButtonRect;
};

class TskDataSkinGridControl : public TskDataSkinControl {
 public:
  using TskDataSkinControl::TskDataSkinControl;

  const char* ClassName() const override { return "TskDataSkinGridControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect FixedCellRect;
  Rect SelectCellRect;
  Rect FocusCellRect;
  // The offsets come in pairs, one for fixed cells and one for ordinary cells, each pair beside
  // its text rectangle.
  int32_t FixedCellLeftOffset = 0;
  int32_t FixedCellRightOffset = 0;
  Rect FixedCellTextRect;
  int32_t CellLeftOffset = 0;
  int32_t CellRightOffset = 0;
  Rect CellTextRect;
  Color LinesColor;
  Color BgColor;
  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color SelectFontColor;
  Color FocusFontColor;
  // The second font group belongs to the fixed cells and is visited with the fixed prefix.
  std::string FixedFontName = "Arial";
  int32_t FixedFontHeight = 14;
  FontStyles FixedFontStyle = 0;
  Color FixedFontColor;
};

// Tabs carry their own anchors for the page area; UpDown names the scroller's section.
class TskDataSkinTabControl : public TskDataSkinControl {
 public:
  using TskDataSkinControl::TskDataSkinControl;

  const char* ClassName() const override { return "TskDataSkinTabControl"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  Rect TabRect;
  Rect ActiveTabRect;
  Rect FocusTabRect;
  Rect MouseInTabRect;
  Rect ClientRect;
  // Starts at -1 rather than 0. It goes through the picture-index read and write, which treat it
  // as a plain int.
  int32_t BgPictureIndex = -1;
  Point LeftTopPoint;
  Point RightTopPoint;
  Point LeftBottomPoint;
  Point RightBottomPoint;
  int32_t TabLeftOffset = 0;
  int32_t TabRightOffset = 0;
  Rect TabsBgRect;
  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color ActiveFontColor;
  Color FocusFontColor;
  Color MouseInFontColor;
  // Empty at first, unlike the list box's scroll bar names.
  std::string UpDown;
};

// Tree view, list view and rich edit hold the same five fields; only ClassName tells them apart.
class TskDataSkinTreeView : public TskDataSkinControl {
 public:
  using TskDataSkinControl::TskDataSkinControl;

  const char* ClassName() const override { return "TskDataSkinTreeView"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color BgColor;
};

class TskDataSkinListView : public TskDataSkinControl {
 public:
  using TskDataSkinControl::TskDataSkinControl;

  const char* ClassName() const override { return "TskDataSkinListView"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color BgColor;
};

class TskDataSkinRichEdit : public TskDataSkinControl {
 public:
  using TskDataSkinControl::TskDataSkinControl;

  const char* ClassName() const override { return "TskDataSkinRichEdit"; }
  void VisitKeys(SectionKeyVisitor& v) override;

  std::string FontName = "Arial";
  int32_t FontHeight = 14;
  FontStyles FontStyle = 0;
  Color FontColor;
  Color BgColor;
};

}  // namespace plumo
