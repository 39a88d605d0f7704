// The single-line element list dialog and the highlight frame of the element it shows.
#include "singleline/element_list_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "dialog_place.h"
#include "plans/device_placement.h"
#include "singleline/element_dialog_controls.h"
#include "singleline/element_edit_state.h"
#include "singleline/element_entry_dialog.h"
#include "element_refresh.h"
#include "frame/combo_history.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "singleline/label_templates.h"
#include "list_control.h"
#include "moduleentry/list_editors.h"
#include "numeric_fields.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "plans/device_type.h"
#include "plans/error_log.h"
#include "plans/inscription_table_dialog.h"
#include "plans/plan_pages.h"
#include "qualified_db.h"
#include "shape_draw.h"
#include "singleline/single_line_symbols.h"
#include "spin_buttons.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "window_redraw.h"
#include "work_area.h"
#include "singleline/single_line_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int kLetterCodes = 10401, kLetterList = 10402, kDeviceList = 10408, kName = 10409, kKind = 10410;
constexpr int kNominal = 1516, kRefresh = 1623, kTypeFromCatalogue = 1635, kTypeless = 10205, kRefreshLog = 1821;
constexpr int kHistoryWrite = 2071, kHistoryFront = 2072, kDataSheet = 4103, kInscriptions = 10505, kHelp = 2082;
constexpr int kListHelpTopic = 103;
constexpr int kListCommand = IDM_SINGLELINE_DEVICE_LIST;
constexpr INT_PTR kShowOnPageResult = 2;
constexpr int32_t kSaveQuestion = 127, kOrderQuestion = 419;
constexpr int kColumns = 11, kListTitleFirst = 4740;
constexpr int kTypeColumn = 4, kNameColumn = 5, kPlacementColumn = 6, kNominalFirst = 7, kNominalLast = 9,
              kKindColumn = 10;
constexpr int32_t kListWidths[kColumns] = {40, 48, 56, 90, 110, 120, 170, 56, 56, 56, 70};
constexpr const char* kUserList = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr const char* kNameHistoryFile = "TerminalsName.Ini";
constexpr const char* kNameHistorySection = "AparatNames";
constexpr int kNameLength = 30;
constexpr int32_t kBoundGroup = 640000;
constexpr int32_t kSignEntryBytes = 29;
constexpr const char* kKindShortTexts[5] = {"", "Meglévő", "Felhasznált", "Bontandó", "Cserélendő"};
constexpr const char* kKindTexts[5] = {"Új berendezés...", "Meglévő berendezés...", "Felhasznált berendezés...",
                                       "Bontandó berendezés...", "Cserélendő berendezés..."};

SingleLineElementListState g_list{};
// The letter the list showed last, kept for the next opening while the module runs.
char g_letter[4] = "";
// The column record's defaults, remembered at the first opening per module start.
bool g_defaultsKept = false;
int32_t g_defaultWidths[kColumns] = {};

struct HighlightFrame {
  bool on = false;
  int32_t page = 0;
  double frame[4] = {};
};
HighlightFrame g_frame{};
// A hatch in the highlight colour leaves the element under the frame readable.
constexpr BrushAttrib kHighlightBrush{1, 0, 2, 0};

ListControlDesc& ListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SinglAparatList", kColumns, kListTitleFirst, kDeviceList,
                                                     kListWidths);
  return record;
}

int Unit() { return FieldUnit().unit; }

void Enable(HWND dialog, int control, bool on) {
  if (HWND item = GetDlgItem(dialog, control)) EnableWindow(item, on ? TRUE : FALSE);
}

bool EditSwitch() {
  const ApplDllVezMu* host = ModuleHost();
  return host != nullptr && host->EditAllowed != 0;
}

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int32_t CurrentGroup() {
  const LetterListStore& lists = LetterLists();
  return g_list.letterIndex >= 0 && g_list.letterIndex < lists.codeCount ? lists.codes[g_list.letterIndex].group : -1;
}

int32_t EntryDevice(int32_t entry) {
  const LetterListStore& lists = LetterLists();
  return entry >= 0 && entry < lists.numberCount ? lists.numbers[entry].apparatus : 0;
}

void CellSet(HWND list, int row, int column, const std::string& text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void ExampleRepaint(HWND dialog) {
  DeviceExampleLabelSet();
  if (SingleLineElement().exampleReady) PaintSymbolExample(dialog, kElementExample);
}

// The number list of the current letter read again (none without a letter).
void LetterNumbersRead() {
  const int32_t group = CurrentGroup();
  if (group <= 0 || SignNumbersRead(Unit(), group) < 0) LetterLists().numberCount = 0;
}

// The number list written when a drag changed its order.
void OrderWrite() {
  if (g_list.orderChanged && CurrentGroup() > 0) SignNumbersWrite(Unit(), CurrentGroup());
  g_list.orderChanged = false;
}

// The edits of the current row stored into its device record when they differ from it,
// after question 127 when `ask` and the confirmation questions are on; true when written.
bool StoreRowEdits(HWND dialog, bool ask) {
  const DeviceEditState& d = DeviceEdit();
  if (d.device <= 0 || ApparatusRecordRead(Unit(), d.device, 0, 0) < 0) return false;
  ApparatusRecord& r = Apparatus().record;
  char name[31] = {};
  std::memcpy(name, d.naming, strnlen(d.naming, sizeof name - 1));
  const bool differs = r.state != d.state || std::strncmp(r.comment, name, sizeof r.comment) != 0 ||
                       std::strncmp(r.typeText, d.typeText, sizeof r.typeText) != 0 ||
                       std::strncmp(r.nominal, d.nominal, sizeof r.nominal) != 0 || r.typeNumber != d.typeNumber ||
                       r.secondNumber != d.construct ||
                       std::memcmp(r.manufacturer, d.manufacturer, sizeof r.manufacturer) != 0;
  if (!differs) return false;
  if (ask && DeviceQuestionSwitches().confirm) {
    char designation[24];
    std::snprintf(designation, sizeof designation, "%c%.16s", d.devicePrefix, r.designation);
    if (VolmarkBoxQuestion(dialog, ModuleGlobalsRecord().resource, kSaveQuestion, designation, 32, 4) != IDYES)
      return false;
  }
  r.state = d.state;
  std::memcpy(r.comment, name, sizeof r.comment);
  RecordTextSet(r.typeText, d.typeText);
  RecordTextSet(r.nominal, d.nominal);
  r.typeNumber = static_cast<int16_t>(d.typeNumber);
  r.secondNumber = static_cast<int16_t>(d.construct);
  std::memcpy(r.manufacturer, d.manufacturer, sizeof r.manufacturer);
  return ApparatusRecordWrite(Unit(), d.device, 1, 0, 0) == 0;
}

// The edit buffers of the current device taken into the record in memory, for its row.
void EditsIntoRecord() {
  const DeviceEditState& d = DeviceEdit();
  ApparatusRecord& r = Apparatus().record;
  r.state = d.state;
  RecordTextSet(r.comment, d.naming);
  RecordTextSet(r.typeText, d.typeText);
  RecordTextSet(r.nominal, d.nominal);
  r.typeNumber = static_cast<int16_t>(d.typeNumber);
  r.secondNumber = static_cast<int16_t>(d.construct);
  std::memcpy(r.manufacturer, d.manufacturer, sizeof r.manufacturer);
}

void CurrentRowRewrite(HWND dialog) {
  if (g_list.currentRow < 0 || DeviceEdit().device <= 0) return;
  EditsIntoRecord();
  SingleLineElementRowTexts(GetDlgItem(dialog, kDeviceList), g_list.currentRow, DeviceEdit().device);
}

// The device of the current entry made current, loaded and shown.
void CurrentDeviceLoad(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  d.entryIndex = g_list.currentEntry;
  if (g_list.currentEntry >= 0) {
    SelectCurrentDeviceEntry();
    ReloadCurrentDeviceState(dialog, 1, 0, 0, 0);
    ShowDeviceEditFields(dialog);
  } else {
    d.device = -1;
    Apparatus().record = ApparatusRecord{};
  }
  SingleLineElement().device = d.device;
  SendDlgItemMessageA(dialog, kKind, CB_SETCURSEL, d.state <= 4 ? d.state : 0, 0);
  SetDlgItemTextA(dialog, kName, d.naming);
  SingleLineElementEditLoad(dialog);
  if (d.device <= 0) {
    for (int id : {IDOK, kTypeFromCatalogue, kName, kKind, kHistoryWrite, kHistoryFront, kNominal, kTypeless})
      Enable(dialog, id, false);
  }
  Enable(dialog, kRefresh, EditSwitch());
  ExampleRepaint(dialog);
}

// The letter's rows filled again with the current entry's row selected.
void Refill(HWND dialog) {
  SingleLineElementListFill(dialog, GetDlgItem(dialog, kDeviceList), &ListRecord());
  CurrentDeviceLoad(dialog);
}

void LetterListsShow(HWND dialog) {
  const LetterListStore& lists = LetterLists();
  SendDlgItemMessageA(dialog, kLetterCodes, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessageA(dialog, kLetterList, CB_RESETCONTENT, 0, 0);
  g_list.letterIndex = -1;
  for (int i = 0; i < lists.codeCount; ++i) {
    const std::string code = Text(lists.codes[i].code, sizeof lists.codes[i].code);
    SendDlgItemMessageA(dialog, kLetterList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code.c_str()));
    if (code == g_letter) g_list.letterIndex = i;
  }
  if (g_list.letterIndex < 0 && lists.codeCount > 0) g_list.letterIndex = 0;
  if (g_list.letterIndex >= 0) {
    const std::string code = Text(lists.codes[g_list.letterIndex].code, sizeof lists.codes[0].code);
    SendDlgItemMessageA(dialog, kLetterCodes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code.c_str()));
    SendDlgItemMessageA(dialog, kLetterCodes, CB_SETCURSEL, 0, 0);
    RecordTextSet(DeviceEdit().signCode, code.c_str());
  }
  SendDlgItemMessageA(dialog, kLetterList, CB_SETCURSEL, static_cast<WPARAM>(g_list.letterIndex), 0);
}

void Init(HWND dialog) {
  ListControlDesc& record = ListRecord();
  if (!g_defaultsKept) {
    std::copy(record.storedWidths, record.storedWidths + kColumns, g_defaultWidths);
    g_defaultsKept = true;
  }
  SetDlgSysMenu(dialog);
  DeviceKindComboFill(dialog, 0);
  ListCtrlColumnsCreate(dialog, ModuleGlobalsRecord().resource, &record, kUserList);
  ComboHistoryLoad(dialog, kName, kNameHistorySection, kNameHistoryFile);
  SendDlgItemMessageA(dialog, kName, CB_LIMITTEXT, 31, 0);
  g_list = SingleLineElementListState{};
  std::fill(std::begin(g_list.rowEntry), std::end(g_list.rowEntry), -1);
  SingleLineElement().exampleRotate = SymbolPlace().exampleRotate;
  CheckDlgButton(dialog, kExampleRotateBox, SingleLineElement().exampleRotate ? BST_CHECKED : BST_UNCHECKED);
  SignCodesRead(Unit());
  LetterListsShow(dialog);
  LetterNumbersRead();
  g_list.orderChanged = false;
  Refill(dialog);
  SingleLineElementTipsInstall(dialog, 2);
  const ApplDllVezMu* host = ModuleHost();
  DialogBoxKozepre(host ? host->MainWindowHandle : nullptr, dialog);
}

void RememberLetter() {
  const LetterListStore& lists = LetterLists();
  if (g_list.letterIndex >= 0 && g_list.letterIndex < lists.codeCount)
    std::snprintf(g_letter, sizeof g_letter, "%s",
                  Text(lists.codes[g_list.letterIndex].code, sizeof lists.codes[0].code).c_str());
}

// 10402: the letter changed, the new order kept, dropped or the change refused first.
void LetterChosen(HWND dialog) {
  const LRESULT chosen = SendDlgItemMessageA(dialog, kLetterList, CB_GETCURSEL, 0, 0);
  if (chosen < 0 || chosen >= LetterLists().codeCount) {
    MessageBeep(MB_OK);
    return;
  }
  if (g_list.orderChanged) {
    int32_t answer = IDYES;
    if (DeviceQuestionSwitches().confirm)
      answer = VolmarkBoxQuestion(dialog, ModuleGlobalsRecord().resource, kOrderQuestion, DeviceEdit().signCode, 32, 3);
    if (answer == IDCANCEL) {
      SendDlgItemMessageA(dialog, kLetterList, CB_SETCURSEL, static_cast<WPARAM>(g_list.letterIndex), 0);
      return;
    }
    if (answer == IDYES) OrderWrite();
    g_list.orderChanged = false;
  }
  StoreRowEdits(dialog, true);
  g_list.letterIndex = static_cast<int32_t>(chosen);
  RememberLetter();
  LetterListsShow(dialog);
  g_list.currentRow = -1;
  g_list.currentEntry = -1;
  LetterNumbersRead();
  Refill(dialog);
}

// A dragged row let go: the current entry moves to the drop row's place.
void RowDropped(HWND dialog, int32_t drop) {
  if (drop < 0) return;
  if (drop >= g_list.rows || g_list.rowEntry[drop] < 0) {
    MessageBeep(MB_OK);
    return;
  }
  const int32_t target = g_list.rowEntry[drop];
  if (target == g_list.currentEntry || g_list.currentEntry < 0) return;
  StoreRowEdits(dialog, true);
  LetterListStore& lists = LetterLists();
  ArrayItemMove(reinterpret_cast<uint8_t*>(lists.numbers), kSignEntryBytes, g_list.currentEntry + 1, target + 1,
                lists.numberCount);
  g_list.currentEntry = target;
  g_list.orderChanged = true;
  Refill(dialog);
}

bool DragAllowed() { return EditSwitch() && LetterLists().numberCount > 1; }

// 1635 and 10205: the type changed, with what follows it in the dialog and the row.
void TypeShown(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  DeviceEditState& d = DeviceEdit();
  RecordTextSet(d.typeText, Text(r.typeText, sizeof r.typeText).c_str());
  d.typeNumber = r.typeNumber;
  d.construct = r.secondNumber;
  ShowDeviceEditFields(dialog);
  CurrentRowRewrite(dialog);
  Enable(dialog, kNominal, d.typeNumber > 0);
  DeviceTypeButtonShow(dialog, 1);
  ShowNominalDataValues(dialog, d.typeNumber, d.nominal);
}

bool TypeFree() { return !DeviceHasPlacedSymbols() && !DeviceHasExtraEntries(); }

void RefreshRun(HWND dialog) {
  OrderWrite();
  StoreRowEdits(dialog, true);
  LoadSingleLineLabelTemplates();
  SingleLineElementsRefresh(dialog);
  LetterNumbersRead();
  Refill(dialog);
}

void ShowCommand(HWND dialog) {
  OrderWrite();
  StoreRowEdits(dialog, false);
  EndDialog(dialog, kShowOnPageResult);
}

void Ok(HWND dialog) {
  RememberLetter();
  StoreRowEdits(dialog, false);
  OrderWrite();
  EndDialog(dialog, 1);
}

void NameChanged(HWND dialog, int code) {
  char text[64] = "";
  if (code == CBN_SELCHANGE) {
    const LRESULT at = SendDlgItemMessageA(dialog, kName, CB_GETCURSEL, 0, 0);
    if (at >= 0) SendDlgItemMessageA(dialog, kName, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  } else {
    GetDlgItemTextA(dialog, kName, text, sizeof text);
  }
  text[kNameLength] = 0;
  RecordTextSet(DeviceEdit().naming, text);
  if (g_list.currentRow >= 0) CellSet(GetDlgItem(dialog, kDeviceList), g_list.currentRow, kNameColumn, text);
}

void KindChosen(HWND dialog) {
  const LRESULT kind = SendDlgItemMessageA(dialog, kKind, CB_GETCURSEL, 0, 0);
  if (kind < 0 || kind > 4) {
    MessageBeep(MB_OK);
    return;
  }
  DeviceEdit().state = static_cast<uint8_t>(kind);
  if (g_list.currentRow >= 0)
    CellSet(GetDlgItem(dialog, kDeviceList), g_list.currentRow, kKindColumn, cp1250::FromUtf8(kKindShortTexts[kind]));
}

// The in-place editors of the name (column 5) and the kind (column 10) over the current
// row; an arrow key takes the edit and opens the editor again on the next row.
void CellEditorRun(HWND dialog, int32_t column) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  while (g_list.currentRow >= 0 && DeviceEdit().device > 0) {
    ListControlDesc& record = ListRecord();
    record.currentRow = g_list.currentRow;
    record.rowCount = g_list.rows;
    for (int c = 0; c < kColumns; ++c) record.currentWidths[c] = ListView_GetColumnWidth(list, c);
    int32_t move = 0;
    if (column == kNameColumn) {
      char text[32] = "";
      GetDlgItemTextA(dialog, kName, text, sizeof text);
      text[kNameLength] = 0;
      ListCtrlTextEditorRun(dialog, list, &record, column, text, kNameLength, kName, 1, nullptr, &move);
      NameChanged(dialog, CBN_EDITCHANGE);
    } else {
      std::string texts[5];
      for (int k = 0; k < 5; ++k) texts[k] = cp1250::FromUtf8(kKindTexts[k]);
      const uint8_t chosen = ListCtrlComboEditorRun(dialog, list, &record, column, DeviceEdit().state,
                                                    texts[0].c_str(), texts[1].c_str(), texts[2].c_str(),
                                                    texts[3].c_str(), texts[4].c_str(), &move);
      if (chosen <= 4) {
        SendDlgItemMessageA(dialog, kKind, CB_SETCURSEL, chosen, 0);
        KindChosen(dialog);
      }
    }
    const int32_t next = move == VK_DOWN ? g_list.currentRow + 1 : move == VK_UP ? g_list.currentRow - 1 : -1;
    if (next < 0 || next >= g_list.rows) return;
    ListView_SetItemState(list, next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, next, FALSE);
    ElementListRowSelected(dialog, next);
  }
}

bool Command(HWND dialog, int control, int code) {
  DeviceEditState& d = DeviceEdit();
  switch (control) {
    case IDOK: Ok(dialog); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kShowOnPageButton: ShowCommand(dialog); return true;
    case kHelp: SingleLineElementHelp(dialog, kListHelpTopic); return true;
    case kLetterList:
      if (code == CBN_SELCHANGE) LetterChosen(dialog);
      return true;
    case kRefresh:
      if (!EditSwitch()) {
        MessageBeep(MB_OK);
        return true;
      }
      RefreshRun(dialog);
      return true;
    case kRefreshLog:
      OpenLogInEditor(dialog, 0, FieldUnit().currentField, kSingleLineRefreshLog);
      return true;
    case kNominal:
      if (d.device <= 0 || d.typeNumber <= 0) {
        MessageBeep(MB_OK);
        return true;
      }
      if (SelectDeviceNominalData(dialog)) {
        ShowDeviceEditFields(dialog);
        ShowNominalDataValues(dialog, d.typeNumber, d.nominal);
        CurrentRowRewrite(dialog);
      }
      return true;
    case kTypeFromCatalogue:
      if (d.device <= 0 || !TypeFree()) {
        MessageBeep(MB_OK);
        return true;
      }
      if (AssignDeviceTypeFromCatalogue(dialog, 0, 1)) TypeShown(dialog);
      return true;
    case kTypeless:
      if (d.device <= 0 || !TypeFree()) {
        MessageBeep(MB_OK);
        return true;
      }
      if (RemoveDeviceType(dialog) == 0) {
        d.nominal[0] = 0;
        TypeShown(dialog);
      }
      return true;
    case kName:
      if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) NameChanged(dialog, code);
      return true;
    case kKind:
      if (code == CBN_SELCHANGE) KindChosen(dialog);
      return true;
    case kInscriptions:
      if (d.device <= 0) {
        MessageBeep(MB_OK);
        return true;
      }
      NameChanged(dialog, CBN_EDITCHANGE);
      ApparatTableBox(dialog);
      return true;
    case kExampleRotateBox:
      SingleLineElementCommand(dialog, control, code);
      SymbolPlace().exampleRotate = SingleLineElement().exampleRotate;
      return true;
    default: return SingleLineElementCommand(dialog, control, code);
  }
}

}  // namespace

SingleLineElementListState& SingleLineElementList() { return g_list; }

void SingleLineElementRowTexts(HWND list, int32_t row, int32_t device) {
  (void)device;
  const ApparatusRecord& r = Apparatus().record;
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  std::string texts[kColumns];
  std::string field;
  FieldSignAppend(field, r.place - 1, 1);
  texts[0] = field;
  char place[128] = "";
  PlaceFullSignText(1, r.place, r.rail, place);
  texts[1] = place;
  char designation[24];
  std::snprintf(designation, sizeof designation, "%c%.16s",
                settings.designationChars[2] > ' ' ? settings.designationChars[2] : '-', r.designation);
  texts[2] = designation;
  ManufacturerReference maker{};
  std::memcpy(&maker, r.manufacturer, sizeof maker);
  char makerName[64] = "";
  GetManufacturerNameText(maker, 2, makerName, sizeof makerName);
  texts[3] = makerName;
  texts[4] = r.typeNumber > 0 && r.typeText[0] ? Text(r.typeText, sizeof r.typeText) : std::string("Típus nélkül"_cp.c_str());
  texts[5] = Text(r.comment, sizeof r.comment);
  if (r.singleLinePage >= 1) {
    char at[128];
    if (r.singleLinePageKind == static_cast<uint8_t>(CurrentFieldState().pageKind))
      std::snprintf(at, sizeof at, "%i.%s: X= %6.2f,  Y= %6.2f mm", +r.singleLinePage, SingleLineTexts().pageWord,
                    +r.singleLineX, +r.singleLineY);
    else
      std::snprintf(at, sizeof at, "%s",
                    r.singleLinePageKind == 1 ? SingleLineTexts().coverPage : SingleLineTexts().singleLinePage);
    texts[kPlacementColumn] = at;
  }
  if (r.secondNumber > 0) {
    std::string rest = Text(r.nominal, sizeof r.nominal);
    for (int i = 0; i < 3; ++i) {
      const size_t tab = rest.find('\t');
      std::string value = rest.substr(0, tab);
      rest = tab == std::string::npos ? "" : rest.substr(tab + 1);
      texts[kNominalFirst + i] = value.rfind('?', 0) == 0 ? "" : value;
    }
  }
  texts[kKindColumn] = cp1250::FromUtf8(kKindShortTexts[r.state <= 4 ? r.state : 0]);
  for (int c = 0; c < kColumns; ++c) CellSet(list, row, c, texts[c]);
}

void SingleLineElementListFill(HWND dialog, HWND list, ListControlDesc* record) {
  (void)dialog;
  std::fill(std::begin(g_list.rowEntry), std::end(g_list.rowEntry), -1);
  g_list.rows = 0;
  const LetterListStore& lists = LetterLists();
  int32_t devices = 0;
  for (int i = 0; i < lists.numberCount; ++i) devices += lists.numbers[i].apparatus > 0 ? 1 : 0;
  // An empty list shows its placeholder row, a list of devices their rows alone.
  ListCtrlRowsReset(list, record, 0, -1);
  if (devices > 0) {
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    record->rowCount = 0;
  }
  int32_t current = -1;
  for (int i = 0; i < lists.numberCount && g_list.rows < 256; ++i) {
    const int32_t device = lists.numbers[i].apparatus;
    if (device <= 0) continue;
    const int32_t row = g_list.rows++;
    g_list.rowEntry[row] = i;
    ListCtrlRowAppend(list, record, row);
    if (ApparatusRecordRead(Unit(), device, 0, 0) >= 0) SingleLineElementRowTexts(list, row, device);
    if (i == g_list.currentEntry || current < 0) current = row;
  }
  g_list.currentRow = current;
  g_list.currentEntry = current >= 0 ? g_list.rowEntry[current] : -1;
  record->rowCount = g_list.rows;
  record->currentRow = current;
  if (current >= 0) ListCtrlSelectRow(list, record, current, 1);
  ListCtrlSelectionShow(list, record);
}

void ElementListRowSelected(HWND dialog, int32_t row) {
  // The empty list's placeholder row is no row of the letter.
  if (row == LIST_MODULE_PLACEHOLDER_ROW) return;
  if (row < 0 || row >= LetterLists().numberCount || row >= g_list.rows || g_list.rowEntry[row] < 0) {
    MessageBeep(MB_OK);
    return;
  }
  if (row == g_list.currentRow && g_list.rowEntry[row] == g_list.currentEntry) return;
  HWND list = GetDlgItem(dialog, kDeviceList);
  const int32_t previous = g_list.currentRow;
  if (previous >= 0 && DeviceEdit().device > 0) {
    StoreRowEdits(dialog, true);
    const int32_t device = EntryDevice(g_list.rowEntry[previous]);
    if (device > 0 && ApparatusRecordRead(Unit(), device, 0, 0) >= 0) {
      SingleLineElementRowTexts(list, previous, device);
      ListView_RedrawItems(list, previous, previous);
    }
  }
  g_list.currentRow = row;
  g_list.currentEntry = g_list.rowEntry[row];
  ListRecord().currentRow = row;
  CurrentDeviceLoad(dialog);
}

void ElementListCellClicked(HWND dialog) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  if (g_list.currentRow < 0 || DeviceEdit().device <= 0 || !list) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(list, &cursor);
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(g_list.currentRow), reinterpret_cast<LPARAM>(&row));
  int32_t left = row.left;
  int32_t column = -1;
  for (int c = 0; c < kColumns; ++c) {
    const int32_t width = ListView_GetColumnWidth(list, c);
    if (cursor.x >= left && cursor.x < left + width) {
      column = c;
      break;
    }
    left += width;
  }
  if (column == kTypeColumn) PostMessageA(dialog, WM_COMMAND, kTypeFromCatalogue, 0);
  else if (column == kNameColumn || column == kKindColumn) CellEditorRun(dialog, column);
  else if (column >= kNominalFirst && column <= kNominalLast) PostMessageA(dialog, WM_COMMAND, kNominal, 0);
}

INT_PTR CALLBACK SingleLineElementListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == TOOLTIP_TIMER && SingleLineTemplateDialogOpen()) return TRUE;
  if (SingleLineElementTipMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SingleLineElementHelp(dialog, kListHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == static_cast<UINT>(kDeviceList)) {
        ListCtrlRowDraw(item, item->hwndItem, &ListRecord(), GetFocus() == item->hwndItem ? 1 : 0);
        return TRUE;
      }
      return SingleLineElementDrawItem(dialog, item) ? TRUE : FALSE;
    }
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != static_cast<UINT_PTR>(kDeviceList)) return FALSE;
      if (header->code == LVN_BEGINDRAG) {
        if (DragAllowed()) ListDragBegin(dialog, GetDlgItem(dialog, kDeviceList));
        return TRUE;
      }
      // A row becomes selected, by the mouse, the keys or a program alike.
      if (header->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
        if ((change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0)
          ElementListRowSelected(dialog, static_cast<int32_t>(change->lParam));
        return TRUE;
      }
      const int32_t handled = ListControlNotify(
          dialog, kDeviceList, header, &ListRecord(),
          [](HWND owner, intptr_t row) { ElementListRowSelected(owner, static_cast<int32_t>(row)); }, nullptr,
          nullptr, nullptr, nullptr, 0);
      // The click comes after the selection it made: the cell is one of the current row.
      if (header->code == NM_CLICK) {
        ElementListCellClicked(dialog);
        return TRUE;
      }
      return handled ? TRUE : FALSE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      RowDropped(dialog, drop);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kDefaultColumnWidthsCommand)) return FALSE;
      ListCtrlColumnWidthsSet(GetDlgItem(dialog, kDeviceList), g_defaultWidths, kColumns);
      return TRUE;
    case WM_DESTROY: {
      HWND list = GetDlgItem(dialog, kDeviceList);
      ListCtrlColumnWidthsSave(&list, &ListRecord(), kUserList);
      SingleLineElementEdit& e = SingleLineElement();
      e.trackX = e.trackY = nullptr;
      return FALSE;
    }
    default: return FALSE;
  }
}

void SingleLineElementListCommand() {
  InitCommonControls();
  const ApplDllVezMu* host = ModuleHost();
  DeviceEdit() = DeviceEditState{};
  const char prefix = CurrentProjectSettings().designationChars[2];
  if (prefix > ' ') DeviceEdit().devicePrefix = prefix;
  SingleLineElement() = SingleLineElementEdit{};
  PressedToolBar(kListCommand);
  const INT_PTR result = DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasListaBox",
                                         host ? host->MainWindowHandle : nullptr, SingleLineElementListDlgProc, 0);
  EnabledToolBarAll();
  if (result == kShowOnPageResult) SingleLineElementShowOnPage();
}

void SingleLineElementShowOnPage() {
  const ApparatusRecord& r = Apparatus().record;
  const int32_t device = DeviceEdit().device;
  if (device <= 0 || r.singleLinePageKind != static_cast<uint8_t>(CurrentFieldState().pageKind) ||
      r.singleLinePage < 1 || r.singleLinePage > 512)
    return;
  if (r.singleLinePage != CurrentFieldState().pageNumber) GoToPage(r.singleLinePage);
  if (r.singleLinePage != CurrentFieldState().pageNumber) return;
  int32_t found = 0;
  SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    if (found || type != kBoundGroup || SingleLineGroupKind(address) != kDeviceSymbolElement) return;
    SingleLinePlacementData placing{};
    if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) >=
            static_cast<int32_t>(sizeof placing) &&
        placing.device == device)
      found = address;
  });
  if (!found || DbElemReadAt(found) != 1) {
    MessageBeep(MB_OK);
    WindowRedraw();
    return;
  }
  double corners[8] = {};
  DbElemCornersGet(corners);
  double frame[4] = {corners[0], corners[1], corners[0], corners[1]};
  for (int i = 1; i < 4; ++i) {
    frame[0] = std::min(frame[0], corners[2 * i]);
    frame[1] = std::min(frame[1], corners[2 * i + 1]);
    frame[2] = std::max(frame[2], corners[2 * i]);
    frame[3] = std::max(frame[3], corners[2 * i + 1]);
  }
  const double around[4] = {frame[0] - 1.0, frame[1] - 1.0, frame[2] + 1.0, frame[3] + 1.0};
  ElementHighlightKeep(r.singleLinePage, around);
  if (BaseState* state = ModuleBaseState()) {
    double view[4];
    std::memcpy(view, state->ViewRect, sizeof view);
    const double left = std::min(view[0], view[2]), right = std::max(view[0], view[2]);
    const double bottom = std::min(view[1], view[3]), top = std::max(view[1], view[3]);
    if (g_frame.frame[0] < left || g_frame.frame[2] > right || g_frame.frame[1] < bottom || g_frame.frame[3] > top) {
      const double wider[4] = {std::min(left, g_frame.frame[0]), std::min(bottom, g_frame.frame[1]),
                               std::max(right, g_frame.frame[2]), std::max(top, g_frame.frame[3])};
      SetWindowRect(wider);
    }
  }
  if (BaseState* state = ModuleBaseState()) state->DrawMode = 1;
  ElementHighlightFrameDraw(1);
  WindowRedraw();
}

void ElementHighlightFrameDraw(int32_t target) {
  if (!g_frame.on || g_frame.page != CurrentFieldState().pageNumber) return;
  const double* f = g_frame.frame;
  const double points[10] = {f[0], f[1], f[2], f[1], f[2], f[3], f[0], f[3], f[0], f[1]};
  BaseState* state = ModuleBaseState();
  uint32_t colours[32] = {};
  if (state) {
    std::memcpy(colours, state->ColorsInUse, sizeof colours);
    for (size_t i = 0; i < std::size(state->ColorsInUse); ++i) state->ColorsInUse[i] = state->HighlightColor;
  }
  const LineAttrib line{0, 0, 1};
  SetLine(&line, 5, points);
  SetBrush(&kHighlightBrush);
  FillLineDraw(static_cast<int8_t>(target));
  if (state) std::memcpy(state->ColorsInUse, colours, sizeof colours);
}

void ElementHighlightFrameRedraw() {
  if (CurrentFieldState().pageKind == 1) ElementHighlightFrameDraw(0);
}

void ElementHighlightKeep(int32_t page, const double frame[4]) {
  g_frame.on = true;
  g_frame.page = page;
  std::memcpy(g_frame.frame, frame, sizeof g_frame.frame);
}

bool ElementHighlightKept() { return g_frame.on; }

void ElementHighlightClear() { g_frame = HighlightFrame{}; }

}  // namespace singleline
