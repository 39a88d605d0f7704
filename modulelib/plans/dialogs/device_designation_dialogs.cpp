// The designation dialogs of a device and the device list views: message handling on
// the designation edit state and the field's sign lists.
#include "plans/device_designation_dialogs.h"

#include <cstdio>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/module_entry.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "plans/report_lists.h"
#include "qualified_db.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kCodeEdit = 1511, kNumberEdit = 10404, kPresetList = 10401, kCodeList = 10402, kNameButton = 1106;
constexpr int kDesignationList = 10201, kShowUsed = 22052, kShowFree = 22053, kCurrentRow = 10304;
constexpr int kRowsMaximum = 256;
constexpr int kEntryHelpTopic = 176;
constexpr int kDefaultWidths = 1006;
constexpr int32_t kDesignationWidths[10] = {50, 60, 80, 80, 120, 120, 60, 60, 60, 80};

// The designation dialog's list: its columns' titles are strings 12131.. of the module.
ListControlDesc& DesignationListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("AparatSignList", 10, 12131, 10201, kDesignationWidths);
  return record;
}
constexpr int kBehindList = 1000;
constexpr int32_t kNewDevice = -1000;

std::string Stored(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

// The device prefix character before a stored text.
std::string Prefixed(char prefix, const char* field, size_t width) {
  std::string text(1, prefix);
  text.append(field, strnlen(field, width));
  return text;
}

// The text of an entry box: its edit preset and limited, the result on OK.
struct EntryBoxText {
  char text[17] = {};
  int limit = 3;
  int control = kCodeEdit;
};

INT_PTR CALLBACK EntryBoxDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* t = reinterpret_cast<EntryBoxText*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      t = reinterpret_cast<EntryBoxText*>(lParam);
      DialogPlaceBelowAnchor(dialog);
      SendDlgItemMessageA(dialog, t->control, EM_LIMITTEXT, static_cast<WPARAM>(t->limit), 0);
      SetDlgItemTextA(dialog, t->control, t->text);
      return TRUE;
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kEntryHelpTopic);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        std::memset(t->text, 0, sizeof t->text);
        GetDlgItemTextA(dialog, t->control, t->text, t->limit + 1);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

// The sign code box and the sign number box anchored at a control of `dialog`, preset
// with the current code or number: the box's result, the text entered in `t`. The number
// fits the 16-character device name behind the current code.
INT_PTR SignLetterBoxRun(HWND dialog, int anchor, EntryBoxText& t) {
  t.control = kCodeEdit;
  t.limit = 3;
  RecordTextSet(t.text, Stored(DeviceEdit().signCode, 3).c_str());
  DialogAnchorControl() = GetDlgItem(dialog, anchor);
  return DialogBoxParamA(ModuleResourceInstance(), "TervjelMegadBox", dialog, EntryBoxDlg, reinterpret_cast<LPARAM>(&t));
}

INT_PTR SignNumberBoxRun(HWND dialog, int anchor, EntryBoxText& t) {
  t.control = kNumberEdit;
  t.limit = 16 - static_cast<int>(strnlen(DeviceEdit().signCode, 3));
  RecordTextSet(t.text, DeviceEdit().numberText);
  DialogAnchorControl() = GetDlgItem(dialog, anchor);
  return DialogBoxParamA(ModuleResourceInstance(), "TervjelSorszamBox", dialog, EntryBoxDlg,
                         reinterpret_cast<LPARAM>(&t));
}

std::string StateText(uint8_t state) {
  switch (state) {
    case 1: return "Meglévő..."_cp.c_str();
    case 2: return "Felhasznált..."_cp.c_str();
    case 3: return "Bontandó...."_cp.c_str();
    case 4: return "Cserélendő........"_cp.c_str();
  }
  return "";
}

// The columns of a device row: field, place, designation, manufacturer, type, naming,
// three nominal values and the state; the device record read without its blocks.
std::vector<std::string> DeviceRow(const SignNumberEntry& e, bool read) {
  const DeviceEditState& d = DeviceEdit();
  std::vector<std::string> columns(10);
  // The entry counts its place from 1, the designations take the place's index.
  FieldSignAppend(columns[0], e.place - 1, 1);
  PlaceSignAppend(columns[1], e.place - 1, e.rail, 1);
  columns[2] = Prefixed(d.devicePrefix, e.designation, 16);
  if (!read || e.apparatus < 1) {
    columns[3] = "---";
    return columns;
  }
  ApparatusRecordRead(FieldUnit().unit, e.apparatus, 0, 0);
  const ApparatusRecord& r = Apparatus().record;
  char type[40] = {}, v1[21] = {}, v2[21] = {}, v3[21] = {}, comment[32] = {};
  ApparatusTypeTextGet(type, r.typeNumber, v1, v2, v3, comment);
  ManufacturerReference reference{};
  std::memcpy(&reference, r.manufacturer, sizeof reference);
  char manufacturer[64] = {};
  GetManufacturerNameText(reference, 1, manufacturer, sizeof manufacturer);
  columns[3] = manufacturer;
  columns[4] = Stored(type, 37);
  columns[5] = Stored(comment, 31);
  columns[6] = v1;
  columns[7] = v2;
  columns[8] = v3;
  columns[9] = StateText(r.state);
  return columns;
}

void NameShow(HWND dialog) {
  ShowDeviceNameButton(dialog);
  SetDlgItemTextA(dialog, kNumberEdit, DeviceEdit().numberText);
}

ToolTipList g_designationTips{};
HWND g_designationList = nullptr;

// A new code: its list read and the device's entry found or added.
void CodeTaken(HWND dialog, int formatNumber) {
  DeviceEditState& d = DeviceEdit();
  ShowDeviceSignPrefix(dialog);
  SelectSignLetterInList(dialog);
  LetterLists().numberCount = 0;
  if (d.group > 0) SignNumbersRead(FieldUnit().unit, d.group);
  FindOrAddSignNumberEntry(dialog, formatNumber);
  FillDesignationList(dialog, GetDlgItem(dialog, kDesignationList));
  NameShow(dialog);
  const bool entry = d.entryIndex >= 0;
  EnableWindow(GetDlgItem(dialog, IDOK), entry);
  EnableWindow(GetDlgItem(dialog, kNumberEdit), entry);
}

void CurrentRowSelect(HWND dialog) {
  HWND list = GetDlgItem(dialog, kDesignationList);
  const DesignationListSwitches& s = DesignationList();
  for (int row = 0; row < ListView_GetItemCount(list); ++row)
    if (s.rowEntry[row] == DeviceEdit().entryIndex && DeviceEdit().entryIndex >= 0) {
      ReportRowSelect(list, row);
      SetFocus(list);
      return;
    }
  MessageBeep(MB_OK);
}

void NumberTaken(HWND dialog, const char* number) {
  if (DeviceNameInUse(number, dialog)) return;
  RecordTextSet(DeviceEdit().numberText, number);
  std::string name = Stored(DeviceEdit().signCode, 3) + number;
  RecordTextSet(DeviceEdit().deviceName, name.c_str());
  FillDesignationList(dialog, GetDlgItem(dialog, kDesignationList));
  NameShow(dialog);
}

void RowPicked(HWND dialog, int row) {
  const DesignationListSwitches& s = DesignationList();
  const LetterListStore& lists = LetterLists();
  if (row < 0 || row >= kRowsMaximum || s.rowEntry[row] < 0) return void(MessageBeep(MB_OK));
  const int entry = s.rowEntry[row];
  const bool behind = entry >= kBehindList;
  if (behind || lists.numbers[entry].apparatus < 1) {
    if (DeviceEdit().entryIndex < 0) return void(MessageBeep(MB_OK));
    char number[16];
    std::snprintf(number, sizeof number, "%i", behind ? entry - kBehindList : entry + 1);
    NumberTaken(dialog, number);
  } else if (entry != DeviceEdit().entryIndex) {
    return void(MessageBeep(MB_OK));
  }
  NameShow(dialog);
  CurrentRowSelect(dialog);
}

bool& Filling() {
  static bool filling = false;
  return filling;
}

INT_PTR CALLBACK KeszulekTervDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_designationTips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || static_cast<int>(item->CtlID) != kDesignationList) return FALSE;
      // A focused row is drawn as the selected one.
      DRAWITEMSTRUCT row = *item;
      if (row.itemState & ODS_FOCUS) row.itemState |= ODS_SELECTED;
      ListCtrlRowDraw(&row, g_designationList, &DesignationListRecord(), 1);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidths) return FALSE;
      ListCtrlColumnWidthsSet(g_designationList, kDesignationWidths, 10);
      return TRUE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&g_designationList, &DesignationListRecord(), kUserListIni);
      DestroyToolTipWindow(&g_designationTips, dialog);
      return TRUE;
    case WM_INITDIALOG: {
      SetDlgSysMenu(dialog);
      g_designationList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DesignationListRecord(), kUserListIni);
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&g_designationTips, dialog, kCodeEdit, 4602, 0);
      SetToolTipWindow(&g_designationTips, dialog, kNumberEdit, 4603, 0);
      FillSignLetterList(dialog);
      CheckDlgButton(dialog, kShowUsed, DesignationList().showUsed ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kShowFree, DesignationList().showFree ? BST_CHECKED : BST_UNCHECKED);
      Filling() = true;
      CodeTaken(dialog, 0);
      Filling() = false;
      return TRUE;
    }
    case WM_NOTIFY: {
      if (Filling()) return TRUE;
      const int row = ReportSelectedRow(lParam, kDesignationList);
      if (row >= 0) {
        Filling() = true;
        RowPicked(dialog, row);
        Filling() = false;
      }
      return TRUE;
    }
    case WM_COMMAND: {
      const int control = LOWORD(wParam), code = HIWORD(wParam);
      switch (control) {
        case kCodeEdit: {
          if (code != BN_CLICKED) return TRUE;
          // The designation dialog's own follow-up: the entry found or added by list position.
          EntryBoxText t;
          if (SignLetterBoxRun(dialog, kCodeEdit, t) == 1 && t.text[0] && Stored(DeviceEdit().signCode, 3) != t.text) {
            RecordTextSet(DeviceEdit().signCode, t.text);
            Filling() = true;
            CodeTaken(dialog, 1);
            Filling() = false;
          }
          return TRUE;
        }
        case kNumberEdit: {
          if (code != BN_CLICKED) return TRUE;
          EntryBoxText t;
          if (SignNumberBoxRun(dialog, kNumberEdit, t) == 1 && t.text[0] && Stored(DeviceEdit().numberText, 16) != t.text) {
            Filling() = true;
            NumberTaken(dialog, t.text);
            Filling() = false;
          }
          return TRUE;
        }
        case kCodeList:
          if (code == LBN_SELCHANGE) {
            const LRESULT at = SendDlgItemMessageA(dialog, kCodeList, LB_GETCURSEL, 0, 0);
            if (at < 0 || at >= LetterLists().codeCount) return MessageBeep(MB_OK), TRUE;
            RecordTextSet(DeviceEdit().signCode, Stored(LetterLists().codes[at].code, 3).c_str());
            Filling() = true;
            CodeTaken(dialog, 1);
            Filling() = false;
          }
          return TRUE;
        case kShowUsed:
        case kShowFree:
          (control == kShowUsed ? DesignationList().showUsed : DesignationList().showFree) ^= 1;
          Filling() = true;
          FillDesignationList(dialog, GetDlgItem(dialog, kDesignationList));
          Filling() = false;
          return TRUE;
        case kCurrentRow:
          Filling() = true;
          CurrentRowSelect(dialog);
          Filling() = false;
          return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      break;
    }
  }
  return FALSE;
}

}  // namespace

DesignationListSwitches& DesignationList() {
  static DesignationListSwitches switches;
  return switches;
}

DeviceListViewRows& DeviceListView() {
  static DeviceListViewRows view;
  return view;
}

void DeviceListViewUse(HWND list, DeviceListViewRefill refill) {
  DeviceListViewRows& view = DeviceListView();
  view.list = list;
  view.refill = refill;
}

void DeviceListViewRefresh(HWND dialog) {
  const DeviceListViewRows& view = DeviceListView();
  // Only the list of the dialog the designation changed in: a list left by another
  // dialog keeps its rows.
  if (!dialog || !view.list || !IsWindow(view.list) || GetParent(view.list) != dialog) return;
  if (view.refill) view.refill(dialog);
  else FillDeviceListView(view.list);
}

void ShowDesignationHeader(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  const std::string header = Prefixed(d.devicePrefix, d.deviceName, 16) + "  :  " +
                             (d.device <= 0 ? "Új készülék.."_cp.c_str() : "Meglévő készülék.."_cp.c_str());
  SetDlgItemTextA(dialog, kNameButton, header.c_str());
}

namespace {

// A code taken in a module dialog: its number list read, the device new under it, the
// dialog's device list refilled.
void SignLetterTake(HWND dialog, const char* code) {
  DeviceEditState& d = DeviceEdit();
  RecordTextSet(d.signCode, code);
  ShowDeviceSignPrefix(dialog);
  SelectSignLetterInList(dialog);
  LetterLists().numberCount = 0;
  if (d.group > 0) SignNumbersRead(FieldUnit().unit, d.group);
  // A stored device keeps its code until it is stored: under a new code it is a new one,
  // also when the code has no free number left.
  d.device = kNewDevice;
  FindOrAddDeviceListEntry(dialog, 1);
  DeviceListViewRefresh(dialog);
  ShowDesignationHeader(dialog);
}

}  // namespace

int EnterSignLetterBox(HWND dialog, int anchor) {
  EntryBoxText t;
  const INT_PTR result = SignLetterBoxRun(dialog, anchor, t);
  if (result != 1 || !t.text[0] || Stored(DeviceEdit().signCode, 3) == t.text) return static_cast<int>(result);
  SignLetterTake(dialog, t.text);
  return static_cast<int>(result);
}

int SignLetterListChosen(HWND dialog) {
  const LRESULT at = SendDlgItemMessageA(dialog, kCodeList, LB_GETCURSEL, 0, 0);
  if (at < 0 || at >= LetterLists().codeCount) return 0;
  const std::string code = Stored(LetterLists().codes[at].code, 3);
  if (Stored(DeviceEdit().signCode, 3) != code) SignLetterTake(dialog, code.c_str());
  return 1;
}

int EnterSignNumberBox(HWND dialog, int anchor) {
  EntryBoxText t;
  const INT_PTR result = SignNumberBoxRun(dialog, anchor, t);
  DeviceEditState& d = DeviceEdit();
  if (result != 1 || !t.text[0] || Stored(d.numberText, 16) == t.text) return static_cast<int>(result);
  RecordTextSet(d.numberText, t.text);
  // The name the number gives: the lookup switches to the device that has it, or keeps
  // it for the new one.
  RecordTextSet(d.deviceName, (Stored(d.signCode, 3) + t.text).c_str());
  FindOrAddDeviceListEntry(dialog, 0);
  DeviceListViewRefresh(dialog);
  ShowDesignationHeader(dialog);
  return static_cast<int>(result);
}

int EditDeviceDesignationRun(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  const auto record = std::make_unique<ApparatusRecord>(Apparatus().record);
  const DeviceEditState kept = d;
  SignCodesRead(FieldUnit().unit);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "KeszulekTervBox", dialog, KeszulekTervDlg, 0);
  Apparatus().record = *record;
  if (result == 1) {
    SetDlgItemTextA(dialog, kCodeEdit, (Prefixed(d.devicePrefix, d.deviceName, 16)).c_str());
    return 1;
  }
  std::memcpy(d.signCode, kept.signCode, sizeof d.signCode);
  std::memcpy(d.numberText, kept.numberText, sizeof d.numberText);
  std::memcpy(d.deviceName, kept.deviceName, sizeof d.deviceName);
  d.group = kept.group;
  d.codeIndex = kept.codeIndex;
  d.entryIndex = kept.entryIndex;
  d.positionNotRemembered = 1;
  return 0;
}

int EditDeviceDesignationBox(HWND dialog) { return EditDeviceDesignationRun(dialog); }

void FillSignLetterList(HWND dialog) {
  SendDlgItemMessageA(dialog, kCodeList, LB_RESETCONTENT, 0, 0);
  const LetterListStore& s = LetterLists();
  for (int i = 0; i < s.codeCount; ++i)
    SendDlgItemMessageA(dialog, kCodeList, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(Stored(s.codes[i].code, 3).c_str()));
}

SignCodePresetList& SignCodePresets() {
  static SignCodePresetList presets;
  return presets;
}

void FillSignLetterCodeList(HWND dialog, int setUp) {
  DeviceEditState& d = DeviceEdit();
  SignCodePresetList& p = SignCodePresets();
  if (p.count < 0 || p.count > kSignCodePresets) p.count = 0;
  if (setUp) {
    if (p.count == 0) {
      p.count = 1;
      std::snprintf(p.codes[0], sizeof p.codes[0], "?");
    }
    // The current code leads the presets; a "?" gives way to the field's first code.
    if (d.signCode[0]) std::snprintf(p.codes[0], sizeof p.codes[0], "%.3s", d.signCode);
    if (std::strcmp(p.codes[0], "?") == 0 && LetterLists().codeCount > 0)
      std::snprintf(p.codes[0], sizeof p.codes[0], "%s", Stored(LetterLists().codes[0].code, 3).c_str());
    if (!d.signCode[0] || std::strcmp(d.signCode, "?") == 0) RecordTextSet(d.signCode, p.codes[0]);
    SendDlgItemMessageA(dialog, kPresetList, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < p.count; ++i)
      SendDlgItemMessageA(dialog, kPresetList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.codes[i]));
  }
  // The current code selected by its exact text.
  const LRESULT rows = SendDlgItemMessageA(dialog, kPresetList, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < rows; ++i) {
    char text[8] = {};
    if (SendDlgItemMessageA(dialog, kPresetList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= static_cast<LRESULT>(sizeof text))
      continue;
    SendDlgItemMessageA(dialog, kPresetList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (std::strncmp(text, d.signCode, 3) == 0 && std::strlen(text) == strnlen(d.signCode, 3)) {
      SendDlgItemMessageA(dialog, kPresetList, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      break;
    }
  }
}

int FillDeviceListView(HWND list) {
  if (!list) return 0;
  ListView_DeleteAllItems(list);
  const LetterListStore& s = LetterLists();
  DeviceListViewRows& view = DeviceListView();
  // The shared rows in another list: that list has no refill of a module's own.
  if (view.list != list) view.refill = nullptr;
  view.list = list;
  for (int& r : view.rowEntry) r = -1;
  int row = 0, selected = 0;
  for (int i = 0; i < s.numberCount && row < kRowsMaximum; ++i) {
    const SignNumberEntry& e = s.numbers[i];
    if (e.apparatus <= 0 && e.apparatus != kNewDevice) continue;
    std::vector<std::string> columns = DeviceRow(e, e.apparatus > 0);
    // The new device's row: the record of the device being edited stays as it is.
    if (e.apparatus == kNewDevice) {
      columns[3].clear();
      columns[4] = Prefixed('-', "Új készülék.."_cp.c_str(), 16);
    }
    const int before = ListView_GetItemCount(list);
    ReportRowSet(list, row, row, columns, true);
    if (ListView_GetItemCount(list) == before) return -1;
    if (i == DeviceEdit().entryIndex) selected = row;
    view.rowEntry[row++] = i;
  }
  if (row > 0) ReportRowSelect(list, selected);
  return 0;
}

void FillDesignationList(HWND dialog, HWND list) {
  (void)dialog;
  if (!list) return;
  ListView_DeleteAllItems(list);
  DesignationListSwitches& sw = DesignationList();
  for (int& r : sw.rowEntry) r = -1;
  const LetterListStore& s = LetterLists();
  const DeviceEditState& d = DeviceEdit();
  int row = 0, selected = -1;
  for (int i = 0; i < s.numberCount && row < kRowsMaximum; ++i) {
    const SignNumberEntry& e = s.numbers[i];
    const bool current = i == d.entryIndex;
    const bool used = e.apparatus > 0;
    if (!((used && sw.showUsed) || current || (!used && sw.showFree))) continue;
    std::vector<std::string> columns;
    if (used || current) {
      columns = DeviceRow(e, used);
    } else {
      columns = DeviceRow(e, false);
      char number[16];
      std::snprintf(number, sizeof number, "%i", i + 1);
      columns[2] = Prefixed(d.devicePrefix, d.signCode, 3) + number;
      columns[3].clear();
    }
    ReportRowSet(list, row, row, columns, true);
    if (current) selected = row;
    sw.rowEntry[row++] = i;
  }
  if (sw.showFree)
    for (int number = s.numberCount + 1; number <= kRowsMaximum && row < kRowsMaximum; ++number) {
      std::vector<std::string> columns(10);
      columns[2] = Prefixed(d.devicePrefix, d.signCode, 3) + std::to_string(number);
      ReportRowSet(list, row, row, columns, true);
      sw.rowEntry[row++] = kBehindList + number;
    }
  if (selected >= 0) ReportRowSelect(list, selected);
}

void SelectDeviceListRow(HWND dialog) {
  const DeviceListViewRows& view = DeviceListView();
  HWND list = view.list && IsWindow(view.list) ? view.list : nullptr;
  const int row = list ? static_cast<int>(ListView_GetNextItem(list, -1, LVNI_SELECTED)) : -1;
  const int entry = row >= 0 && row < kRowsMaximum ? view.rowEntry[row] : -1;
  DeviceEditState& d = DeviceEdit();
  if (entry < 0 || entry >= LetterLists().numberCount) {
    d.device = -1;
  } else {
    d.entryIndex = entry;
    SelectCurrentDeviceEntry();
    // The number is the name behind its code.
    const std::string name = Stored(d.deviceName, 16), code = Stored(d.signCode, 3);
    if (name.compare(0, code.size(), code) == 0) RecordTextSet(d.numberText, name.substr(code.size()).c_str());
  }
  ShowSelectedDevice(dialog, d.device == -1 ? -1 : row);
}

}  // namespace modulelib
