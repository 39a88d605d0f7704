// The single-line element entry dialog, its opener and the placement of the element.
#include "singleline/element_entry_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "dialog_place.h"
#include "singleline/element_dialog_controls.h"
#include "singleline/element_edit_state.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "singleline/label_templates.h"
#include "list_control.h"
#include "paste_buffer.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_type.h"
#include "plans/mounting_places.h"
#include "plans/place_dialogs.h"
#include "record_api.h"
#include "record_render.h"
#include "singleline/single_line_symbols.h"
#include "spin_buttons.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "stores/designations.h"
#include "text_draw.h"
#include "work_area.h"
#include "undo.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int kLetterCodes = 10401, kLetterList = 10402, kNumberButton = 10404, kPrefixButton = 1511;
constexpr int kDeviceList = 10408, kName = 10409, kTypeFromCatalogue = 1635, kTypeless = 10205;
constexpr int kMountingPlace = 10209, kSymbolChoice = 10323, kTypeText = 1722, kHelp = 2082;
constexpr int kOwnLineColour = 10329, kMirrorY = 10332, kMirrorX = 10333;
constexpr int kEntryHelpTopic = 101;
constexpr int kListColumns = 3, kListTitleFirst = 4730;
// The widths serve twice: as the first widths in the list's record and as what the default-widths
// system command puts back. The array has kListColumns entries, so a new column needs a width here
// as well as a cell in DeviceListFill.
constexpr int32_t kListWidths[kListColumns] = {72, 150, 60};
constexpr const char* kUserList = "TarvoWin32\\UserSettings\\UserList.ini";
// Counted in characters without the terminator; ItemText adds the one byte for it.
constexpr int kNameLength = 31;

// Kept between entries: the designation letter used last.
char g_letter[4] = "";
// The opener's: the pending point and angle, the base's text attribute while the dialog
// is open.
struct EntryRun {
  // The values are those passed to the opener. After the dialog closes, the point and angle are
  // taken from here again, whatever the dialog did to the element's own copies.
  int32_t pending = 0;
  double x = 0, y = 0, angle = 0;
  TextAttrib keptText{};
};
EntryRun g_run;

// Built on the first call and kept for the life of the module, so creating the columns, handling
// their notifications and saving their widths all work on one and the same record.
ListControlDesc& EntryListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SinglAparatList", kListColumns, kListTitleFirst, kDeviceList,
                                                     kListWidths);
  return record;
}

// The buffer has size + 1 zeroed bytes, so a size of 31 reads at most 31 characters and a
// terminator. Cutting at the first zero drops the unused rest; an empty or unreadable control
// gives an empty string.
std::string ItemText(HWND dialog, int control, int size) {
  std::string text(static_cast<size_t>(size) + 1, '\0');
  GetDlgItemTextA(dialog, control, text.data(), size + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// The label is set first so that the painted example has the current designation. Painting is left
// out while exampleReady is zero, as Init sets it before the first device is shown.
void ExampleRepaint(HWND dialog) {
  DeviceExampleLabelSet();
  if (SingleLineElement().exampleReady) PaintSymbolExample(dialog, kElementExample);
}

// Column 0 inserts the row, the others only set text in a row that exists. Column 0 of a row must
// therefore be written first; data is stored with that cell alone and ignored for the rest.
void Cell(HWND list, int row, int column, const char* text, LPARAM data) {
  LVITEMA item{};
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text);
  if (column == 0) {
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.lParam = data;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  } else {
    item.mask = LVIF_TEXT;
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

// The devices of the current letter: designation, mounting place, device number and
// whether it is new.
void DeviceListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const LetterListStore& lists = LetterLists();
  for (int i = 0; i < lists.numberCount; ++i) {
    const SignNumberEntry& entry = lists.numbers[i];
    // A designation may fill its field without a terminator, so the length is bounded by the
    // field. The same is done for the letter codes and the type text below.
    const std::string designation(entry.designation, strnlen(entry.designation, sizeof entry.designation));
    char place[128] = "", number[16] = "";
    PlaceFullSignText(1, entry.place, entry.rail, place);
    std::snprintf(number, sizeof number, "%i", static_cast<int>(entry.apparatus));
    Cell(list, i, 0, designation.c_str(), i);
    Cell(list, i, 1, place, i);
    // The converted text is a temporary that lives until the end of this full expression, so the
    // pointer stays valid throughout the call. A device not yet stored shows this word in place of
    // its number.
    Cell(list, i, 2, entry.apparatus == kNewSingleLineElement ? "Új"_cp.c_str() : number, i);
  }
  // Inserting the rows lost the selection, so it is set again from the current device. A negative
  // index means that the device is not in the list, and no row is then marked.
  const int32_t current = FindDeviceListIndex(DeviceEdit().device);
  if (current >= 0) ListView_SetItemState(list, current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// 10401 holds the letter codes offered for typing, which the opener left as the one
// letter used last; 10402 the letters of the field.
void LetterListsFill(HWND dialog) {
  SignCodePresetList& presets = SignCodePresets();
  // No letter used yet: the field's first letter stands for it.
  const LetterListStore& field = LetterLists();
  // This has to come before the device's letter is filled in below, which copies the preset. With
  // the preset "?" and a field whose first code is "Q", both become "Q"; in a field without
  // letters "?" remains in both.
  if (presets.count >= 1 && std::strcmp(presets.codes[0], "?") == 0 && field.codeCount > 0)
    std::snprintf(presets.codes[0], sizeof presets.codes[0], "%.3s",
                  std::string(field.codes[0].code, strnlen(field.codes[0].code, sizeof field.codes[0].code)).c_str());
  DeviceEditState& d = DeviceEdit();
  if ((!d.signCode[0] || std::strcmp(d.signCode, "?") == 0) && presets.count >= 1)
    RecordTextSet(d.signCode, presets.codes[0]);
  SendDlgItemMessageA(dialog, kLetterCodes, CB_RESETCONTENT, 0, 0);
  // The count is held within the size of the preset array, so a count out of range cannot read
  // beyond it.
  for (int i = 0; i < std::clamp<int>(presets.count, 0, kSignCodePresets); ++i) {
    const std::string code(presets.codes[i], strnlen(presets.codes[i], sizeof presets.codes[i]));
    SendDlgItemMessageA(dialog, kLetterCodes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code.c_str()));
  }
  const LetterListStore& lists = field;
  SendDlgItemMessageA(dialog, kLetterList, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < lists.codeCount; ++i) {
    const std::string code(lists.codes[i].code, strnlen(lists.codes[i].code, sizeof lists.codes[i].code));
    SendDlgItemMessageA(dialog, kLetterList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code.c_str()));
  }
}

// The device that the current letter and number name: its number list read, its entry
// found or added, the list filled, the device loaded and shown, and the refusal of a
// device that has its element already.
void DeviceOfLetterShow(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  // Starts at -1, so that a letter which the search does not find leaves -1 in codeIndex.
  // CB_SETCURSEL with -1 then clears the selection of the letter list.
  int32_t index = -1;
  const int32_t group = FindSignLetterGroup(d.signCode, &index);
  d.codeIndex = index;
  // A letter without a group has no numbers to read. Zeroing the count keeps the numbers of the
  // letter shown before from appearing under this one.
  if (group > 0)
    SignNumbersRead(FieldUnit().unit, group);
  else
    LetterLists().numberCount = 0;
  SelectSignLetterInList(dialog);
  // The letter lists of this dialog are combo boxes.
  SendDlgItemMessageA(dialog, kLetterList, CB_SETCURSEL, static_cast<WPARAM>(d.codeIndex), 0);
  const std::string letter(d.signCode, strnlen(d.signCode, sizeof d.signCode));
  // The search from -1 covers the whole list and gives CB_ERR, also -1, when the letter is not
  // offered. Selecting -1 empties the edit field, which is why the text is written after the
  // selection and not before: a letter outside the presets still shows.
  const LRESULT typed = SendDlgItemMessageA(dialog, kLetterCodes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(letter.c_str()));
  SendDlgItemMessageA(dialog, kLetterCodes, CB_SETCURSEL, static_cast<WPARAM>(typed), 0);
  SetDlgItemTextA(dialog, kLetterCodes, letter.c_str());
  ShowDeviceSignPrefix(dialog);
  // The entry must be in the number list before the list control is filled, otherwise a newly
  // added device would have no row to select.
  FindOrAddDeviceListEntry(dialog, 0);
  DeviceListFill(dialog);
  ReloadCurrentDeviceState(dialog, 1, 0, 0, 0);
  ShowDeviceEditFields(dialog);
  // The element takes over the device only after the reload; enabling the controls and repainting
  // the example come after it, so that they work with the new device.
  SingleLineElement().device = d.device;
  SingleLineDialogControlsEnable(dialog);
  ExampleRepaint(dialog);
}

// Shows what the apparatus store's record holds at the moment, so the caller has to have the type
// assigned or removed there first.
void TypeShown(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  SetDlgItemTextA(dialog, kTypeText, std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText)).c_str());
  DeviceTypeButtonShow(dialog, 1);
}

void Init(HWND dialog) {
  SingleLineElementEdit& e = SingleLineElement();
  EntryListRecord();
  SetDlgSysMenu(dialog);
  LoadSingleLineLabelTemplates();
  LabelTemplateButtonIconsSet(dialog);
  DeviceKindComboFill(dialog, DeviceEdit().state);
  ElementNameHistoryLoad(dialog);
  ListCtrlColumnsCreate(dialog, ModuleGlobalsRecord().resource, &EntryListRecord(), kUserList);
  CreateLabelOffsetTrackbars(dialog);
  LabelDirectionShow(dialog);
  TextOffsetTrackbarsSet();
  LabelOffsetsShow(dialog);
  LabelOffsetStepsEnable(dialog);
  // Cleared before DeviceOfLetterShow, which ends in ExampleRepaint and would otherwise go by the
  // flag left from an earlier dialog.
  e.exampleReady = 0;
  // Must precede DeviceOfLetterShow: it supplies the letter when the device has none yet, and the
  // lookup of the number list starts from that letter.
  LetterListsFill(dialog);
  DeviceOfLetterShow(dialog);
  CheckDlgButton(dialog, kOwnLineColour, e.lineSet ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kExampleRotateBox, e.exampleRotate ? BST_CHECKED : BST_UNCHECKED);
  // Bit 2 of the mirror value belongs to the Y box and bit 1 to the X box, so 3 checks both and 0
  // neither.
  CheckDlgButton(dialog, kMirrorY, (e.mirror & 2) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kMirrorX, (e.mirror & 1) ? BST_CHECKED : BST_UNCHECKED);
  SyncLabelTemplateSelection(dialog);
  SingleLineElementTipsInstall(dialog, 0);
  const ApplDllVezMu* host = ModuleHost();
  DialogBoxKozepre(host ? host->MainWindowHandle : nullptr, dialog);
}

void Ok(HWND dialog) {
  SingleLineElementEdit& e = SingleLineElement();
  DeviceEditState& d = DeviceEdit();
  // A device with extra entries keeps the name it has; the text in the field is then not read. The
  // type and mounting place commands follow the same condition.
  if (!DeviceHasExtraEntries()) RecordTextSet(d.naming, ItemText(dialog, kName, kNameLength).c_str());
  SymbolPlaceState& s = SymbolPlace();
  // Handing the line over here makes it the starting line of the next entry, since the opener
  // reads it from the symbol state. Cancel skips this, so the earlier line stays.
  s.lineSet = e.lineSet;
  s.line = e.line;
  // At most three characters fit beside the terminator. The letter is remembered only on OK, and
  // the next entry begins with it.
  std::snprintf(g_letter, sizeof g_letter, "%.3s", d.signCode);
  EndDialog(dialog, 1);
}

void LetterChosen(HWND dialog) {
  const LRESULT row = SendDlgItemMessageA(dialog, kLetterList, CB_GETCURSEL, 0, 0);
  const LetterListStore& lists = LetterLists();
  // CB_GETCURSEL gives -1 when nothing is selected. The row is used directly as an index into the
  // codes, which holds only while the combo box keeps the order in which LetterListsFill added
  // them.
  if (row < 0 || row >= lists.codeCount) {
    MessageBeep(MB_OK);
    return;
  }
  RecordTextSet(DeviceEdit().signCode,
                std::string(lists.codes[row].code, strnlen(lists.codes[row].code, sizeof lists.codes[row].code)).c_str());
  DeviceOfLetterShow(dialog);
}

void SymbolChoose(HWND dialog) {
  SingleLineElementEdit& e = SingleLineElement();
  SymbolPlaceState& s = SymbolPlace();
  // The catalogue shows the symbol in the dialog's own line colour.
  const int32_t keptLineSet = s.lineSet;
  const LineAttrib keptLine = s.line;
  s.lineSet = e.lineSet;
  s.line.color = e.line.color;
  if (SingleLinePendingImage()) RedrawSymbolPastePreview(0, 0);
  SingleLineSymbolSelect(dialog);
  s.lineSet = keptLineSet;
  s.line = keptLine;
  // The graphics are rebuilt with the pending image set to 0. The value has to be back before the
  // redraw below, which is done only if an image was pending on entry.
  const int32_t keptPending = SingleLinePendingImage();
  SingleLinePendingImage() = 0;
  SingleLineSymbolGraphicsRebuild(dialog, true);
  SingleLinePendingImage() = keptPending;
  if (keptPending) RedrawSymbolPastePreview(1, 1);
}

// True means that the command was dealt with, even when its box was cancelled or the device did
// not allow it. Controls not named here go on to the handler of the element dialog's common
// controls.
bool Command(HWND dialog, int control, int code) {
  switch (control) {
    case IDOK: Ok(dialog); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kPrefixButton:
      // A changed letter, number or mounting place can name another device, so each of these
      // boxes, once confirmed, runs the whole lookup and display again.
      if (EnterSignLetterBox(dialog, kPrefixButton)) DeviceOfLetterShow(dialog);
      return true;
    case kNumberButton:
      if (EnterSignNumberBox(dialog, kNumberButton)) DeviceOfLetterShow(dialog);
      return true;
    case kLetterList:
      // A combo box also reports focus, opening and closing through WM_COMMAND; only a changed
      // selection may load another device.
      if (code == CBN_SELCHANGE) LetterChosen(dialog);
      return true;
    case kTypeFromCatalogue:
      if (!DeviceHasExtraEntries() && AssignDeviceTypeFromCatalogue(dialog, 0, 1)) TypeShown(dialog);
      return true;
    case kTypeless:
      // The removal reports success with 0. The type text and numbers are then copied from the
      // store's record into the edit state, so that the two agree before the type is shown.
      if (!DeviceHasExtraEntries() && RemoveDeviceType(dialog) == 0) {
        DeviceEditState& d = DeviceEdit();
        const ApparatusRecord& r = Apparatus().record;
        RecordTextSet(d.typeText, std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText)).c_str());
        d.typeNumber = r.typeNumber;
        d.construct = r.secondNumber;
        d.nominal[0] = 0;
        TypeShown(dialog);
      }
      return true;
    case kMountingPlace:
      if (!DeviceHasExtraEntries() && MountingPlaceChoose(dialog)) DeviceOfLetterShow(dialog);
      return true;
    case kSymbolChoice: SymbolChoose(dialog); return true;
    case kExampleRotateBox:
      // The box is the "ExampleRotate" setting of the symbol lines.
      SingleLineElementCommand(dialog, control, code);
      // Copied at once and not on OK, so the setting is kept even if the dialog is cancelled,
      // unlike the line.
      SymbolPlace().exampleRotate = SingleLineElement().exampleRotate;
      return true;
    case kHelp: SingleLineElementHelp(dialog, kEntryHelpTopic); return true;
    default: return SingleLineElementCommand(dialog, control, code);
  }
}

}  // namespace

// Takes the chosen row as the current device. It does not go through DeviceOfLetterShow, so the
// list is not refilled while its own notification is being handled and the row numbers stay valid.
void EntryListRowSelected(HWND dialog, int32_t row) {
  const LetterListStore& lists = LetterLists();
  DeviceEditState& d = DeviceEdit();
  if (row < 0 || row >= lists.numberCount) {
    MessageBeep(MB_OK);
    return;
  }
  // The row of the current device needs no reload; a repeated selection ends here without a beep.
  if (row == d.entryIndex) return;
  d.entryIndex = row;
  SelectCurrentDeviceEntry();
  // The number is what follows the letter code in the device's name.
  const std::string name(d.deviceName, strnlen(d.deviceName, sizeof d.deviceName));
  const std::string code(d.signCode, strnlen(d.signCode, sizeof d.signCode));
  // With the code "Q" and the name "Q12" the number text becomes "12". A name that does not begin
  // with the code leaves the number text as it was.
  if (name.compare(0, code.size(), code) == 0) RecordTextSet(d.numberText, name.substr(code.size()).c_str());
  ReloadCurrentDeviceState(dialog, 1, 0, 0, 0);
  ShowDeviceEditFields(dialog);
  SetDlgItemTextA(dialog, kNumberButton, d.numberText);
  SingleLineElement().device = d.device;
  SingleLineDialogControlsEnable(dialog);
  ExampleRepaint(dialog);
}

INT_PTR CALLBACK SingleLineElementEntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The template dialog over it has the tooltips meanwhile.
  if (message == WM_TIMER && wParam == TOOLTIP_TIMER && SingleLineTemplateDialogOpen()) return TRUE;
  // The tooltip code sees each remaining message before the switch; what it reports as handled
  // goes no further.
  if (SingleLineElementTipMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SingleLineElementHelp(dialog, kEntryHelpTopic); return TRUE;
    case WM_DRAWITEM:
      return SingleLineElementDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_HSCROLL:
    case WM_VSCROLL: return LabelOffsetTrackbarScroll(dialog, wParam, lParam) ? TRUE : FALSE;
    case WM_TIMER:
      // Other timers are left to the default handling; this one repeats the step of a held
      // increment button.
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    // A new mouse activation ends any running repeat. FALSE leaves the activation itself to the
    // default handling.
    case WM_MOUSEACTIVATE: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    case WM_NOTIFY:
      // The rows carry their index in the letter's number list.
      return ListControlNotify(dialog, kDeviceList, reinterpret_cast<const NMHDR*>(lParam), &EntryListRecord(),
                               [](HWND owner, intptr_t row) { EntryListRowSelected(owner, static_cast<int32_t>(row)); },
                               nullptr, nullptr, nullptr, nullptr, 0)
                 ? TRUE
                 : FALSE;
    case WM_SYSCOMMAND:
      // FALSE for every other system command lets moving, closing and the rest of the system menu
      // work as usual.
      if (wParam != static_cast<WPARAM>(kDefaultColumnWidthsCommand)) return FALSE;
      ListCtrlColumnWidthsSet(GetDlgItem(dialog, kDeviceList), kListWidths, kListColumns);
      return TRUE;
    case WM_DESTROY: {
      HWND list = GetDlgItem(dialog, kDeviceList);
      // The parent gets WM_DESTROY before its child windows are destroyed, so the list can still
      // be asked for its widths. This runs after OK and Cancel alike.
      ListCtrlColumnWidthsSave(&list, &EntryListRecord(), kUserList);
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      SingleLineElementEdit& e = SingleLineElement();
      // The trackbar windows go with the dialog, while the element's state outlives it, so their
      // handles are cleared.
      e.trackX = e.trackY = nullptr;
      return FALSE;
    }
    default: return FALSE;
  }
}

namespace {

// The append callback takes no arguments, so the data reaches it through this variable. It is
// appended as raw bytes: a change in the structure's layout changes what is stored with the group.
SingleLinePlacementData g_placing{};
// Passes the label's colour to MemberColour, a plain function pointer that has no other way to
// receive it.
uint8_t g_labelColour = 0;

void PlacementDataAppend() {
  JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&g_placing), sizeof g_placing);
}

// With the own line colour every member takes it but the label, which keeps its own.
int32_t MemberColour(uint8_t type, int32_t chosen) { return type == REC_TEXT ? g_labelColour : chosen; }

}  // namespace

// Draws the element with its label as one group at e.x and e.y. The symbol state is shared with
// other commands, so what is changed here is saved first and restored at the end; kind and number
// are the exception, and the opener sets them itself afterwards.
void SingleLineElementPlace(int32_t screen, int32_t layer) {
  SingleLineElementEdit& e = SingleLineElement();
  SymbolPlaceState& s = SymbolPlace();
  const int32_t keptType = s.groupGraphicType;
  void (*const keptAppend)() = s.groupDataAppend;
  int32_t (*const keptMemberColour)(uint8_t, int32_t) = s.memberColour;
  const uint8_t keptMirror = s.mirror;
  const int32_t keptLineSet = s.lineSet;
  const LineAttrib keptLine = s.line;
  s.kind = kSymbolSingleLine;
  s.number = e.symbol;
  s.mirror = e.mirror;
  s.lineSet = e.lineSet;
  s.line = e.line;
  // The label goes into the group as it is, the symbol's members mirrored before it: the
  // group is opened again and built without further mirroring, carrying the device.
  DrawingDataAdress(0);
  DbElemUngroupPaste();
  char text[48] = "";
  // Without a prefix the label begins with '-': the name "Q12" gives "-Q12". The name is cut at 16
  // characters, so the text always fits.
  std::snprintf(text, sizeof text, "%c%.16s", DeviceEdit().devicePrefix ? DeviceEdit().devicePrefix : '-',
                DeviceEdit().deviceName);
  const double at[2] = {e.offsetX, e.offsetY};
  TextAttrib label = e.text;
  SetText(&label, static_cast<int32_t>(std::strlen(text)), at, text);
  record_write(REC_TEXT);
  DrawingDataAdress(1);
  // Must be complete before the group is built, because the build is given the callback that
  // appends it. The device number has to be final by then too.
  g_placing = SingleLinePlacementData{e.x, e.y, e.angle, e.device, e.mirror, static_cast<uint8_t>(e.lineSet),
                                      static_cast<uint8_t>(e.line.color), 0, e.symbol, kSymbolSingleLine};
  g_labelColour = static_cast<uint8_t>(e.text.color);
  s.groupGraphicType = kBoundSingleLineGroup;
  s.groupDataAppend = PlacementDataAppend;
  s.memberColour = MemberColour;
  SymbolGroupBuildNow(0);
  // The callbacks apply to this one build and are taken back directly after it, before anything is
  // drawn.
  s.groupDataAppend = keptAppend;
  s.memberColour = keptMemberColour;
  const int32_t keptLayer = GetWriteLayer();
  const int32_t keptActive = ActiveLayerGet();
  // A layer outside 1 to 255 changes nothing, and the element goes to the layer that is active.
  if (layer >= 1 && layer <= 255) SetActiveWriteLayer(layer);
  const double point[2] = {e.x, e.y};
  if (screen) {
    SymbolPlaceDrawScreenAndVirtual(e.angle, point);
  } else {
    // With the screen flag off the element is only recorded, and the window redraw then shows it.
    // The flag must be on again before that redraw.
    SetScreenDrawFlag(0);
    SymbolPlaceDraw(kSymbolSingleLine, e.symbol, e.angle, point);
    SetScreenDrawFlag(1);
    WindowRedraw();
  }
  SetActiveWriteLayer(keptActive);
  // Set after the active layer, so that the kept write layer is what remains even if the call
  // before it changed that layer too.
  SetWriteLayer(keptLayer);
  s.groupGraphicType = keptType;
  s.mirror = keptMirror;
  s.lineSet = keptLineSet;
  s.line = keptLine;
}

// Gives 0 when the element was stored and placed, 1 when the dialog was not confirmed or storing
// did not succeed. The layer, mirror and identified group are read before the dialog opens, so
// that its work cannot alter them.
int SingleLineElementEntryBox(int32_t pending, int32_t replace, int32_t symbol, double angle, double x, double y) {
  InitCommonControls();
  SingleLineElementEdit& e = SingleLineElement();
  SymbolPlaceState& s = SymbolPlace();
  const int32_t layer = GetWriteLayer();
  const uint8_t keptMirror = s.mirror;
  const int32_t group = IdentifiedSingleLineGroup();
  SignCodesRead(FieldUnit().unit);
  DeviceEditState& d = DeviceEdit();
  // The edit state is shared by the device dialogs, so it starts afresh here and nothing of an
  // earlier device passes into the new one.
  d = DeviceEditState{};
  d.device = kNewSingleLineElement;
  d.place = Places().currentPlace;
  const char prefix = CurrentProjectSettings().designationChars[2];
  if (prefix > ' ') d.devicePrefix = prefix;
  RecordTextSet(d.signCode, g_letter);
  SignCodePresetList& presets = SignCodePresets();
  presets.count = 1;
  // "?" marks that no letter has been used since the module was loaded; LetterListsFill replaces
  // it when the field has letters.
  std::snprintf(presets.codes[0], sizeof presets.codes[0], "%s", g_letter[0] ? g_letter : "?");
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  e.text = settings.singleLineText;
  e.offsetX = settings.singleLineOffsetX;
  e.offsetY = settings.singleLineOffsetY;
  e.device = kNewSingleLineElement;
  e.x = x;
  e.y = y;
  e.angle = angle;
  e.workingAngle = angle;
  e.templateLink = 0;
  e.textChanged = 0;
  e.symbol = symbol;
  e.mirror = s.mirror;
  e.lineSet = s.lineSet;
  e.line = s.line;
  e.exampleRotate = s.exampleRotate;
  g_run = EntryRun{pending, x, y, angle, {}};
  BaseState* state = ModuleBaseState();
  if (state) g_run.keptText = state->TextAttribSetting;
  SingleLinePendingImage() = pending;
  if (pending) RedrawSymbolPastePreview(1, 1);
  const ApplDllVezMu* host = ModuleHost();
  const INT_PTR answer = DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasMegadBox",
                                         host ? host->MainWindowHandle : nullptr, SingleLineElementEntryDlgProc, 0);
  SingleLinePendingImage() = 0;
  // Called on every path once the dialog has closed, so the base gets back its text attribute
  // whether the entry goes on or ends.
  const auto textBack = [&] {
    e.drawnSymbol = e.symbol;
    if (state) state->TextAttribSetting = g_run.keptText;
  };
  if (replace || !pending) {
    // Only 1 counts as OK; Cancel gives 0 and a dialog that could not be opened gives -1. The
    // symbol chosen in the dialog is then dropped: the opener's symbol is read and built again
    // with the mirror it had on entry.
    if (answer != 1) {
      if (pending) RedrawSymbolPastePreview(0, 0);
      e.lineSet = s.lineSet;
      s.number = symbol;
      s.kind = kSymbolSingleLine;
      PlaceFieldSymbolDataRead();
      SymbolGroupBuildNow(keptMirror);
      e.mirror = keptMirror;
      if (pending) RedrawSymbolPastePreview(0, 1);
      textBack();
      return 1;
    }
    // The old group is deleted only after OK, so cancelling leaves the drawing as it was. The
    // identified group is zeroed because its number no longer names an element.
    if (replace && group > 0) {
      CommandTypeChange();
      DbElemDeleteAt(group);
      IdentifiedSingleLineGroup() = 0;
    }
    textBack();
  } else {
    RedrawSymbolPastePreview(0, 0);
    textBack();
    if (answer != 1) return 1;
  }
  // The label's text and offsets become the project's defaults only if they were changed in the
  // dialog, and the settings are marked as changed.
  if (e.textChanged) {
    ProjectSettingsRecord& kept = CurrentProjectSettings();
    kept.singleLineText = e.text;
    kept.singleLineOffsetX = e.offsetX;
    kept.singleLineOffsetY = e.offsetY;
    kept.changed = 1;
  }
  const double rotation = ElementViewRotation();
  e.x = g_run.x;
  e.y = g_run.y;
  // The device keeps its angle without the rotation of the view. At 100 degrees in a view rotated
  // by 90 it stores 10, and adding the rotation after storing gives 100 again for drawing.
  e.angle = ElementAngleIn360(g_run.angle - rotation);
  e.page = static_cast<int16_t>(CurrentFieldState().pageNumber);
  DevicePlacing& p = DevicePlacingState();
  p = DevicePlacing{};
  p.ownSymbol = static_cast<int16_t>(e.symbol);
  p.ownSecond = e.page;
  p.x = e.x;
  p.y = e.y;
  p.angle = e.angle;
  p.scaleX = e.offsetX;
  p.scaleY = e.offsetY;
  p.layer = static_cast<uint8_t>(CurrentFieldState().pageKind);
  std::memcpy(p.textAttributes, &e.text, sizeof p.textAttributes);
  // Bit 0 is the own line, and the two mirror bits move up by one place: mirror 1 becomes 2 and
  // mirror 2 becomes 4. An own line with both mirrors gives 7, mirror 2 alone gives 4.
  p.displaySwitches = static_cast<uint8_t>((e.lineSet ? 1 : 0) | ((e.mirror & 1) << 1) | ((e.mirror & 2) << 1));
  p.textSettings[0] = static_cast<uint8_t>(e.line.color);
  p.textSettings[1] = static_cast<uint8_t>(e.line.width);
  p.textSettings[2] = static_cast<uint8_t>(e.line.lineType);
  std::snprintf(p.displayText, sizeof p.displayText, "%.35s", s.name);
  // Written into the device's record before StoreDevicePlacement, so that it is there when the
  // placement is stored.
  Apparatus().record.singleLinePosition = static_cast<char>(e.templateLink);
  if (!StoreDevicePlacement(0, 0, 0, 0, 1)) return 1;
  // Read back after storing, so that the data appended to the group carries the device number as
  // it stands then and not the mark of a new element.
  e.device = DeviceEdit().device;
  e.angle = e.angle + rotation;
  AutoNameSubPlace();
  SingleLineElementSymbolBuild();
  SingleLineElementPlace(1, layer);
  s.kind = kSymbolSingleLine;
  s.number = e.symbol;
  PlaceFieldSymbolDataRead();
  // The group last built holds the label and the device's data. After an entry that replaces
  // nothing it is built again from the symbol, with the mirror chosen in the dialog.
  if (!replace) SymbolGroupBuildNow(e.mirror);
  return 0;
}

}  // namespace singleline
