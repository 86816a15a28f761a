/*
 * Supplies default English captions, hints and dialog texts as NAME=text lines, and finds a text
 * by name. The constructor copies the built-in table into the object's list. Lookup scans whatever
 * list is current when it is called, so after SetResStrings only the new lines count and the
 * built-in table is not consulted again.
 */
#include "skin/data/resource_strings.h"

#include <algorithm>
#include <cctype>

namespace plumo {
namespace {

// English texts for every name the skinned frame, menus and dialogs ask for.
constexpr const char* kDefaultStrings[] = {
    "MI_MINCAPTION=Mi&nimize",
    "MI_MAXCAPTION=Ma&ximize",
    "MI_CLOSECAPTION=&Close",
    "MI_RESTORECAPTION=&Restore",
    "MI_MINTOTRAYCAPTION=Minimize to &Tray",
    "MI_ROLLUPCAPTION=Ro&llUp",
    "MINBUTTON_HINT=Minimize",
    "MAXBUTTON_HINT=Maximize",
    "CLOSEBUTTON_HINT=Close",
    "TRAYBUTTON_HINT=Minimize to Tray",
    "ROLLUPBUTTON_HINT=Roll Up",
    "MENUBUTTON_HINT=System menu",
    "RESTORE_HINT=Restore",
    "EDIT_UNDO=Undo",
    "EDIT_COPY=Copy",
    "EDIT_CUT=Cut",
    "EDIT_PASTE=Paste",
    "EDIT_DELETE=Delete",
    "EDIT_SELECTALL=Select All",
    "MSG_BTN_YES=&Yes",
    "MSG_BTN_NO=&No",
    "MSG_BTN_OK=OK",
    "MSG_BTN_CANCEL=Cancel",
    "MSG_BTN_ABORT=&Abort",
    "MSG_BTN_RETRY=&Retry",
    "MSG_BTN_IGNORE=&Ignore",
    "MSG_BTN_ALL=&All",
    "MSG_BTN_NOTOALL=N&o to All",
    "MSG_BTN_YESTOALL=Yes to &All",
    "MSG_BTN_HELP=&Help",
    "MSG_BTN_OPEN=&Open",
    "MSG_BTN_SAVE=&Save",
    "MSG_BTN_CLOSE=Close",
    "MSG_BTN_BACK=Back",
    "MSG_BTN_SELECTALL=Select All",
    "MSG_CAP_WARNING=Warning",
    "MSG_CAP_ERROR=Error",
    "MSG_CAP_INFORMATION=Information",
    "MSG_CAP_CONFIRM=Confirm",
    "MSG_CAP_SHOWFLAG=Do not display this message again",
    "CALC_CAP=Calculator",
    "ERROR=Error",
    "COLORGRID_CAP=Basic colors",
    "CUSTOMCOLORGRID_CAP=Custom colors",
    "ADDCUSTOMCOLORBUTTON_CAP=Add to Custom Colors",
    "FONTDLG_COLOR=Color:",
    "FONTDLG_NAME=Name:",
    "FONTDLG_SIZE=Size:",
    "FONTDLG_HEIGHT=Height:",
    "FONTDLG_EXAMPLE=Example",
    "FONTDLG_STYLE=Style:",
    "FONTDLG_SCRIPT=Script:",
    "DB_DELETE_QUESTION=Delete record?",
    "DB_MULTIPLEDELETE_QUESTION=Delete all selected records?",
    "NODISKINDRIVE=There is no disk in the drive or the drive is not ready",
    "NOVALIDDRIVEID=Not a valid drive ID",
    "FLV_NAME=Name",
    "FLV_SIZE=Size",
    "FLV_TYPE=Type",
    "FLV_LOOKIN=Look in",
    "FLV_MODIFIED=Modified",
    "FLV_ATTRIBUTES=Attributes",
    "FLV_DISKSIZE=Disk Size",
    "FLV_FOLDER=Folder",
    "FLV_FILENAME=File name",
    "FLV_FILETYPE=Files of type",
    "FLV_OPEN=Open",
    "FLV_SAVE=Save",
    "FLV_CANCEL=Cancel",
    "FLV_DELETE=Delete",
    "FLV_RENAME=Rename",
    "FLV_NEWFOLDER=New Folder",
    "FLV_FREESPACE=Free Space",
};

// Compares two names one byte at a time, ignoring case. The four-iterator std::equal returns false
// when the lengths differ, so a prefix never matches. The cast to unsigned char keeps bytes above
// 127 from reaching std::tolower as negative values.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

TskResourceStrData::TskResourceStrData()
    : res_strings_(std::begin(kDefaultStrings), std::end(kDefaultStrings)) {}

// Scans in list order, so the first line with a matching name wins over later duplicates, and
// lines without '=' are skipped. For "MSG_BTN_OK=OK" and the name "msg_btn_ok", the '=' is at 10,
// the first ten characters compare equal ignoring case, and substr(11) gives "OK". Any later '='
// stays part of the text.
std::string TskResourceStrData::Lookup(std::string_view name) const {
  for (const std::string& line : res_strings_) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos && SameName(std::string_view(line).substr(0, equals), name)) {
      return line.substr(equals + 1);
    }
  }
  // A missing name and a line whose text is empty both give an empty string.
  return {};
}

}  // namespace plumo
