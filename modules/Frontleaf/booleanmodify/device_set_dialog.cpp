// The device list dialog of the Boolean element pages.
#include "booleanmodify/device_set_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "booleanmodify/device_fields.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "plans/device_signs.h"
#include "plans/field_group_dialogs.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace modifypage;

constexpr int32_t kFieldButton = 2025, kFieldText = 32103, kToFree = 32110, kToList = 32111, kLetters = 10402,
                  kDevices = 10408, kHelpButton = 2082, kHelpTopic = 521, kColumnReset = 1006;
constexpr int32_t kFunction = 32106, kType = 32109, kPlace = 32112, kPlanSign = 32114;
constexpr int32_t kColumns = 9, kTitles = 20201;
constexpr int32_t kWidths[kColumns] = {40, 40, 50, 70, 100, 60, 60, 60, 50};
constexpr char kIni[] = "Boolean.ini";
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct FreeText {
  int32_t combo, remove, add, mark;
  const char* section;
  int32_t limit;
};
constexpr FreeText kTexts[] = {{kFunction, 32206, 32306, 32105, "Functions", 30},
                               {kType, 32209, 32309, 32108, "Types", 36},
                               {kPlace, 32212, 32312, 32111, "FitingPlaces", 33},
                               {kPlanSign, 32214, 32314, 32113, "PlanSigns", 16}};

struct DialogState {
  BooleanBlock copy{};
  bool openedInList = false;
  bool listMode = false;
  HWND list = nullptr;
  ToolTipList tips{};
  int32_t letterIndex = 0;
};
DialogState& S() {
  static DialogState s;
  return s;
}

ListControlDesc& Record() {
  static ListControlDesc record = ListCtrlRecordMake("DeviceList", kColumns, kTitles, kDevices, kWidths);
  return record;
}

bool ValidField(int32_t field) { return field >= 1 && field <= 255; }

bool FieldAccepted(HWND dialog, int32_t field) { return FieldDeviceDatabaseAccepted(dialog, field); }

void Refill(HWND dialog) {
  SignCodesRead(OtherFieldDevices().unit);
  BooleanDeviceSetFill(dialog, S().copy);
  BooleanDeviceSetListFill(dialog, S().copy);
  BooleanDeviceSetOkUpdate(dialog, BooleanModify().work.boolean, S().copy);
}

void ListModeOn(HWND dialog, int32_t field) {
  DialogState& s = S();
  if (DeviceFieldDatabaseSwitch(dialog, field) != 0) return;
  s.listMode = true;
  s.copy.DesignationField = static_cast<int16_t>(field);
  s.copy.DeviceNumber = 0;
  s.copy.DeviceField = s.copy.DesignationField;
  Refill(dialog);
}

void FieldChoose(HWND dialog) {
  DialogState& s = S();
  const int32_t start = s.listMode ? s.copy.DeviceField : s.copy.DesignationField;
  const int32_t chosen = FieldSelectDlg(dialog, 0, 0, start);
  if (!ValidField(chosen) || chosen == start) return;
  if (!s.listMode) {
    s.copy.DeviceField = 0;
    s.copy.DesignationField = static_cast<int16_t>(chosen);
    BooleanDeviceSetFill(dialog, s.copy);
    BooleanDeviceSetOkUpdate(dialog, BooleanModify().work.boolean, s.copy);
    return;
  }
  if (!FieldAccepted(dialog, chosen)) return;
  ListModeOn(dialog, chosen);
}

void ToFree(HWND dialog) {
  DialogState& s = S();
  BooleanModifyWork& m = BooleanModify();
  s.listMode = false;
  s.copy.DeviceField = 0;
  int32_t state = (m.work.connect.LinkState & ~7) | 8;
  if (OtherFieldDevices().open) {
    DeviceFieldDatabaseRestore();
    state |= 4;
  }
  m.work.connect.LinkState = state;
  BooleanDeviceSetFill(dialog, s.copy);
  BooleanDeviceSetOkUpdate(dialog, m.work.boolean, s.copy);
}

void ToList(HWND dialog) {
  DialogState& s = S();
  if (!ValidField(s.copy.DesignationField)) s.copy.DesignationField = static_cast<int16_t>(FieldUnit().currentField);
  if (!FieldAccepted(dialog, s.copy.DesignationField)) return;
  ListModeOn(dialog, s.copy.DesignationField);
}

void DeviceRowsFill(HWND dialog) {
  HWND list = S().list ? S().list : GetDlgItem(dialog, kDevices);
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const LetterListStore& lists = LetterLists();
  const int32_t unit = OtherFieldDevices().unit;
  for (int i = 0; i < lists.numberCount; ++i) {
    const SignNumberEntry& entry = lists.numbers[i];
    char number[16] = "", place[128] = "";
    std::snprintf(number, sizeof number, "%i", static_cast<int>(entry.apparatus));
    PlaceSignText(1, entry.place, entry.rail, place);
    std::string type, function, kind, nominal;
    if (ApparatusRecordRead(unit, entry.apparatus, 0, 0) >= 0) {
      const ApparatusRecord& r = Apparatus().record;
      type = Text(r.typeText);
      function = Text(r.comment);
      nominal = Text(r.nominal);
    }
    Apparatus().number = 0;
    const std::string cells[kColumns] = {number,   Text(entry.designation), Text(entry.designation, 4), place,
                                         function, type,                    nominal,                   BooleanFieldText(S().copy.DesignationField),
                                         (entry.apparatus == S().copy.DeviceNumber) ? "*" : ""};
    ListRowTextsInsert(list, i, i, cells, kColumns);
  }
  const int32_t current = FindDeviceListIndex(S().copy.DeviceNumber);
  if (current >= 0) ListView_SetItemState(list, current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void LetterChosen(HWND dialog) {
  const LRESULT row = SendDlgItemMessageA(dialog, kLetters, CB_GETCURSEL, 0, 0);
  const LetterListStore& lists = LetterLists();
  if (row < 0 || row >= lists.codeCount) {
    MessageBeep(0);
    return;
  }
  S().letterIndex = static_cast<int32_t>(row);
  SignNumbersRead(OtherFieldDevices().unit, lists.codes[row].group);
  DeviceRowsFill(dialog);
}

void Help(HWND dialog) { modifypage::Help(dialog, kHelpTopic); }

bool Command(HWND dialog, int32_t id, int32_t code) {
  DialogState& s = S();
  BooleanModifyWork& m = BooleanModify();
  switch (id) {
    case kFieldButton: FieldChoose(dialog); return true;
    case kToFree: ToFree(dialog); return true;
    case kToList:
      if (!s.listMode) ToList(dialog);
      return true;
    case kLetters:
      if (!s.listMode) {
        MessageBeep(0);
        return true;
      }
      if (code == CBN_SELCHANGE) LetterChosen(dialog);
      return true;
    case IDOK:
      BooleanDeviceSetApply(m.work, s.copy, s.openedInList, s.listMode, FieldUnit().currentField,
                            OtherFieldDevices().planNumber);
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kHelpButton: Help(dialog); return true;
    default: break;
  }
  for (const FreeText& t : kTexts) {
    if (id != t.combo && id != t.add && id != t.remove) continue;
    if (s.listMode) {
      MessageBeep(0);
      return true;
    }
    if (id == t.combo) {
      std::string text;
      char* field = t.combo == kFunction ? s.copy.Function : t.combo == kType ? s.copy.Type
                                     : t.combo == kPlace ? s.copy.Place : s.copy.PlanSign;
      const size_t size = t.combo == kFunction ? sizeof s.copy.Function : t.combo == kType ? sizeof s.copy.Type
                                    : t.combo == kPlace ? sizeof s.copy.Place : sizeof s.copy.PlanSign;
      if (ComboTextRead(dialog, id, code, t.limit, text) && TextStore(field, size, text))
        BooleanDeviceSetOkUpdate(dialog, m.work.boolean, s.copy);
    } else {
      HistoryButton(dialog, t.combo, t.section, kIni, id == t.add);
    }
    return true;
  }
  return false;
}

void Open(HWND dialog) {
  DialogState& s = S();
  BooleanModifyWork& m = BooleanModify();
  s = DialogState{};
  s.copy = m.work.boolean;
  s.openedInList = s.listMode = s.copy.DeviceNumber >= 1 && ValidField(s.copy.DeviceField);
  s.openedInList = s.listMode;
  DialogPlaceBelowAnchor(dialog);
  HMENU system = GetSystemMenu(dialog, FALSE);
  if (system) AppendMenuA(system, MF_STRING, kColumnReset, ModuleString(kColumnReset).c_str());
  for (const FreeText& t : kTexts) HistoryOpen(dialog, t.combo, t.section, kIni, t.limit);
  s.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Record(), kUserList);
  if (!s.listMode) {
    if (!ValidField(s.copy.DesignationField)) s.copy.DesignationField = static_cast<int16_t>(FieldUnit().currentField);
  } else {
    if (!ValidField(s.copy.DesignationField)) s.copy.DesignationField = s.copy.DeviceField;
    DeviceFieldDatabaseSwitch(dialog, s.copy.DesignationField);
  }
  SignCodesRead(OtherFieldDevices().unit);
  BooleanDeviceSetFill(dialog, s.copy);
  BooleanDeviceSetListFill(dialog, s.copy);
  BooleanDeviceSetOkUpdate(dialog, m.work.boolean, s.copy);
  static constexpr int32_t adds[] = {32306, 32309, 32312, 32314, 0}, removes[] = {32206, 32209, 32212, 32214, 0},
                           marks[] = {32105, 32108, 32111, 32113, 0};
  TipsCreate(&s.tips, dialog, adds, removes, marks);
}

}  // namespace

void BooleanDeviceSetApply(BooleanElementRecord& edited, const BooleanBlock& copy, bool openedInList, bool listMode,
                           int32_t currentField, const char* otherPlanNumber) {
  BooleanBlock b = copy;
  if (openedInList && !listMode) {
    b.DeviceNumber = 0;
    b.DeviceField = 0;
  }
  edited.boolean = b;
  ConnectBlock& c = edited.connect;
  if (b.DeviceNumber > 0 && b.DeviceField > 0) {
    c.LinkState &= ~0xF;
    std::memset(c.PlanNumber, 0, sizeof c.PlanNumber);
    if (b.DeviceField != currentField) {
      c.TargetField = b.DeviceField;
      BooleanTextSet(c.PlanNumber, otherPlanNumber ? otherPlanNumber : "");
      c.LinkState |= 4;
    } else {
      c.LinkState |= 8;
    }
  } else {
    edited.goose.device.apparatusId = 0;
    edited.goose.controlBlock.id = 0;
  }
}

int32_t BooleanDeviceSetOkUpdate(HWND dialog, const BooleanBlock& edited, const BooleanBlock& copy) {
  const DialogState& s = S();
  const bool on = s.openedInList != s.listMode || std::memcmp(&edited, &copy, sizeof copy) != 0;
  EnableWindow(GetDlgItem(dialog, IDOK), on ? TRUE : FALSE);
  return on ? 1 : 0;
}

void BooleanDeviceSetFill(HWND dialog, const BooleanBlock& copy) {
  const bool list = S().listMode;
  SetDlgItemTextA(dialog, kFieldText, BooleanFieldText(copy.DesignationField).c_str());
  for (int32_t id : {kLetters, kDevices, kToFree}) {
    Show(dialog, id, list);
    Enable(dialog, id, list);
  }
  Show(dialog, kToList, !list);
  Enable(dialog, kToList, !list);
  for (const FreeText& t : kTexts)
    for (int32_t id : {t.combo, t.remove, t.add}) {
      Show(dialog, id, !list);
      Enable(dialog, id, !list);
    }
  SetDlgItemTextA(dialog, kFunction, Text(copy.Function).c_str());
  SetDlgItemTextA(dialog, kType, Text(copy.Type).c_str());
  SetDlgItemTextA(dialog, kPlace, Text(copy.Place).c_str());
  SetDlgItemTextA(dialog, kPlanSign, Text(copy.PlanSign).c_str());
}

void BooleanDeviceSetListFill(HWND dialog, BooleanBlock& copy) {
  if (!S().listMode) return;
  const LetterListStore& lists = LetterLists();
  int32_t letter = 0;
  if (copy.DeviceNumber > 0) {
    if (Apparatus().number != copy.DeviceNumber &&
        ApparatusRecordRead(OtherFieldDevices().unit, copy.DeviceNumber, 0, 0) >= 0)
      Apparatus().number = copy.DeviceNumber;
    int32_t index = -1;
    if (FindSignLetterGroup(Apparatus().record.letterCode, &index) > 0 && index >= 0) letter = index;
  }
  SendDlgItemMessageA(dialog, kLetters, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < lists.codeCount; ++i)
    SendDlgItemMessageA(dialog, kLetters, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(Text(lists.codes[i].code, sizeof lists.codes[i].code).c_str()));
  if (lists.codeCount <= 0) {
    LetterLists().numberCount = 0;
    DeviceRowsFill(dialog);
    return;
  }
  S().letterIndex = letter;
  SendDlgItemMessageA(dialog, kLetters, CB_SETCURSEL, static_cast<WPARAM>(letter), 0);
  SignNumbersRead(OtherFieldDevices().unit, lists.codes[letter].group);
  DeviceRowsFill(dialog);
}

void BooleanDeviceSetRowSelect(HWND dialog, int32_t row) {
  DialogState& s = S();
  const LetterListStore& lists = LetterLists();
  if (row < 0 || row >= lists.numberCount) {
    MessageBeep(0);
    return;
  }
  BooleanBlock& b = s.copy;
  b.DeviceNumber = lists.numbers[row].apparatus;
  b.DeviceField = static_cast<int16_t>(OtherFieldDevices().open ? OtherFieldDevices().field : FieldUnit().currentField);
  BooleanTextSet(b.Type, "");
  BooleanTextSet(b.PlanSign, "");
  BooleanTextSet(b.Function, "");
  BooleanTextSet(b.Place, "");
  BooleanDeviceDesignationFill(b);
  const PlaceStore& places = Places();
  const int32_t place = Apparatus().record.place;
  if (place < 1 || place > places.count) b.DesignationField = 0;
  SetDlgItemTextA(dialog, kFieldText, BooleanFieldText(b.DesignationField).c_str());
  BooleanDeviceSetOkUpdate(dialog, BooleanModify().work.boolean, b);
}

int32_t BooleanDeviceSetDlg(HWND owner) {
  return static_cast<int32_t>(
      DialogBoxParamA(ModuleResourceInstance(), "BooleanDeviceSetBox", owner, BooleanDeviceSetDlgProc, 0));
}

INT_PTR CALLBACK BooleanDeviceSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& s = S();
  if (message != WM_INITDIALOG && DialogToolTipMessage(&s.tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: Open(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) == kColumnReset) {
        if (s.list) ListCtrlColumnWidthsSet(s.list, kWidths, kColumns);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || n->idFrom != static_cast<UINT_PTR>(kDevices)) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const auto* v = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((v->uNewState & LVIS_SELECTED) && !(v->uOldState & LVIS_SELECTED))
          BooleanDeviceSetRowSelect(dialog, static_cast<int32_t>(v->lParam));
      } else if (n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      }
      return TRUE;
    }
    case WM_HELP: Help(dialog); return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&s.tips, dialog);
      ListCtrlColumnWidthsSave(&s.list, &Record(), kUserList);
      return FALSE;
    default: return FALSE;
  }
}
