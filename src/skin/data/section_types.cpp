/*
 * Maps the type names used in the [SKINOBJECTS] and [SKINCONTROLS] lists to factories that build
 * the matching section object, matching names exactly. Each of two constexpr tables pairs a name
 * with a pointer to a Make instantiation for one concrete class. Create walks a table and returns
 * the first match's product, or nullptr. The name lists behind SkinObjectTypes and
 * SkinControlTypes are derived from the same tables at compile time, so a new row shows up in both
 * creation and the reported names.
 */
#include "skin/data/section_types.h"

#include <array>

#include "skin/data/text_control_sections.h"

namespace plumo {
namespace {

// One table row: the name as it appears after the colon of a list entry, and a plain function
// pointer so the row can stay constexpr.
template <typename Base>
struct SectionType {
  std::string_view name;
  std::unique_ptr<Base> (*create)(std::string section_name);
};

// Class must be constructible from the section name and derive from Base, since the
// unique_ptr<Class> converts to unique_ptr<Base> on return.
template <typename Base, typename Class>
std::unique_ptr<Base> Make(std::string section_name) {
  return std::make_unique<Class>(std::move(section_name));
}

using ObjectType = SectionType<TskDataSkinObject>;
using ControlType = SectionType<TskDataSkinControl>;

// Lets each row name its class once, with the base fixed by the table it belongs to.
template <typename Class>
constexpr ObjectType Object(std::string_view name) {
  return {name, &Make<TskDataSkinObject, Class>};
}

template <typename Class>
constexpr ControlType Control(std::string_view name) {
  return {name, &Make<TskDataSkinControl, Class>};
}

// Create stops at the first match, so a repeated name would leave its later row unreachable; row
// order is also the order SkinObjectTypes reports.
constexpr std::array kObjectTypes = {
    Object<TskDataSkinMenuItem>("menuitem"),
    Object<TskDataSkinMainMenuBarItem>("mainmenubaritem"),
    Object<TskDataSkinStdButton>("stdbutton"),
    Object<TskDataSkinMainMenuBarButton>("mainmenubarbutton"),
    Object<TskDataSkinButton>("button"),
    Object<TskDataSkinCaption>("caption"),
    Object<TskDataSkinAnimate>("animate"),
    Object<TskDataUserObject>("userobject"),
};

// "button" here builds a control, while the same name in kObjectTypes builds a frame button; only
// the table chosen by the caller decides which.
constexpr std::array kControlTypes = {
    Control<TskDataSkinPanelControl>("panel"),
    Control<TskDataSkinExPanelControl>("expanel"),
    Control<TskDataSkinMenuButtonControl>("menubutton"),
    Control<TskDataSkinButtonControl>("button"),
    Control<TskDataSkinCheckRadioControl>("checkradio"),
    Control<TskDataSkinGaugeControl>("gauge"),
    Control<TskDataSkinSplitterControl>("splitter"),
    Control<TskDataSkinTrackBarControl>("trackbar"),
    Control<TskDataSkinLabelControl>("label"),
    Control<TskDataSkinStdLabelControl>("stdlabel"),
    Control<TskDataSkinUpDownControl>("updown"),
    Control<TskDataSkinGridControl>("grid"),
    Control<TskDataSkinTabControl>("tab"),
    Control<TskDataSkinMainMenuBar>("mainmenubar"),
    Control<TskDataSkinControlBar>("controlbar"),
    Control<TskDataSkinMemoControl>("memo"),
    Control<TskDataSkinEditControl>("edit"),
    Control<TskDataSkinCheckListBox>("checklistbox"),
    Control<TskDataSkinListBox>("listbox"),
    Control<TskDataSkinComboBox>("combobox"),
    Control<TskDataSkinScrollBarControl>("scrollbar"),
    Control<TskDataSkinSpinEditControl>("spinedit"),
    Control<TskDataSkinScrollBoxControl>("scrollbox"),
    Control<TskDataSkinTreeView>("treeview"),
    Control<TskDataSkinBevel>("bevel"),
    Control<TskDataSkinSlider>("slider"),
    Control<TskDataSkinListView>("listview"),
    Control<TskDataSkinRichEdit>("richedit"),
};

// Linear scan with exact, case-sensitive comparison. An entry without a colon splits to an empty
// type, which matches no row and yields nullptr.
template <typename Base, size_t N>
std::unique_ptr<Base> Create(const std::array<SectionType<Base>, N>& table, std::string_view type,
                             std::string section_name) {
  for (const SectionType<Base>& entry : table) {
    if (entry.name == type) return entry.create(std::move(section_name));
  }
  return nullptr;
}

// Runs at compile time for the two constants below, copying each row's name in table order.
template <typename Base, size_t N>
constexpr std::array<std::string_view, N> NamesOf(const std::array<SectionType<Base>, N>& table) {
  std::array<std::string_view, N> names;
  for (size_t i = 0; i < N; ++i)
    names[i] = table[i].name;
  return names;
}

// These arrays have static storage, so the spans handed out below stay valid for the whole
// program.
constexpr auto kObjectTypeNames = NamesOf(kObjectTypes);
constexpr auto kControlTypeNames = NamesOf(kControlTypes);

}  // namespace

std::unique_ptr<TskDataSkinObject> CreateSkinObject(std::string_view type,
                                                    std::string section_name) {
  return Create(kObjectTypes, type, std::move(section_name));
}

std::unique_ptr<TskDataSkinControl> CreateSkinControl(std::string_view type,
                                                      std::string section_name) {
  return Create(kControlTypes, type, std::move(section_name));
}

std::span<const std::string_view> SkinObjectTypes() {
  return kObjectTypeNames;
}

std::span<const std::string_view> SkinControlTypes() {
  return kControlTypeNames;
}

}  // namespace plumo
