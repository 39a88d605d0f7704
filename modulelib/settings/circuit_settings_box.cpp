// The circuit diagram settings box.
#include "settings/circuit_settings_box.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "qualified_db.h"
#include "settings/circuit_option_boxes.h"
#include "potential_sign_box.h"
#include "settings/settings_box.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace settings {

namespace {

struct RowControls {
  int check, choose, mark, function, type, article, state, manufacturer, sheet;
  int32_t codeAt, stripAt, optionsAt, fieldTableAt;
};
// Rows 1 to 4; the record keeps them in the order 4, 3, 1, 2.
constexpr RowControls kRows[kCircuitRows] = {
    {6001, 6021, 6017, 6005, 6009, 6013, 6025, 32211, 32311, 272, 280, 6230, 14564},
    {6002, 6022, 6018, 6006, 6010, 6014, 6026, 32212, 32312, 273, 281, 6234, 14819},
    {6003, 6023, 6019, 6007, 6011, 6015, 6027, 32213, 32313, 271, 279, 6226, 14309},
    {6004, 6024, 6020, 6008, 6012, 6016, 6028, 32214, 32314, 270, 278, 274, 14054},
};
constexpr int32_t kDefaultCode = 6238;
constexpr int32_t kDefaultStrip = 6239;
constexpr int32_t kDefaultOptions = 6240;
constexpr int32_t kRowTwoDefaultOptions = 1;

constexpr int kConfirm = 1513;
constexpr int kNotices = 1704;
constexpr int kCableMode = 1107;
constexpr int kCableSign = 32105;
constexpr int kAnimate = 1824;
constexpr int kBoxConnect = 1663;
constexpr int kToolTips = 1516;
constexpr int kToolTipMode = 1614;
constexpr int kCableSignMark = 32101;
constexpr int kPotentials = 32102;
constexpr int kPotentialA = 32103;
constexpr int kPotentialB = 32104;
constexpr int kSymbolPartUse = 32106;
constexpr int kTypeChangeMode = 32107;
constexpr int kPotentialSign = 32110;
constexpr int32_t kPathsConfirm = kPathsConfirmQuestions;
constexpr int32_t kPathsNotices = kPathsAskBeforeSave;
constexpr int32_t kOptionGostStandard = 0x10000;
constexpr int32_t kCableSignAny = 0x3004;
constexpr int32_t kCableSignOthers = 0x2004;
constexpr int32_t kDataSheetKind = 7;
constexpr int kStopIcon = 16;

struct BoxState {
  int32_t confirm = 0, notices = 0;
  int32_t toolTipsAtStart = 0;
  bool toolTipsToggled = false;
  bool choosing = false;
  ToolTipList tips{};
  char nothing[16] = "Nincs..    ";
  // Filled from the shell's texts, or their defaults, before the box shows.
  char junction[24] = {};
  char screw[24] = {};
};
BoxState g_box;

ProjectSettingsRecord& Record() { return CurrentProjectSettings(); }
TerminalTypesRecord& Types() { return FieldRecords().terminalTypes; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void RowShow(HWND dialog, int row) {
  ProjectSettingsRecord& record = Record();
  const TerminalTypesRecord& types = Types();
  CircuitRowValidate(record, types, row);
  const RowControls& c = kRows[row];
  const TerminalSelection s = CircuitRowGet(record, row);
  if (!TerminalCodeIsType(types, s.code)) {
    Check(dialog, c.check, s.code != kTerminalNothing);
    const char* function = s.code == kTerminalNothing                  ? g_box.nothing
                           : s.code == kTerminalJunction               ? g_box.junction
                           : s.code == kTerminalScrew && row == 0      ? g_box.screw
                                                                       : "?????";
    SetDlgItemTextA(dialog, c.function, function);
    for (int id : {c.type, c.article}) SetDlgItemTextA(dialog, id, "");
    const char* dash = s.code == kTerminalNothing ? "" : "-";
    SetDlgItemTextA(dialog, c.mark, dash);
    SetDlgItemTextA(dialog, c.state, dash);
    SetDlgItemTextA(dialog, c.manufacturer, s.code == kTerminalNothing ? "" : "-");
    Check(dialog, c.mark, false);
    Enable(dialog, c.mark, false);
    Enable(dialog, c.sheet, false);
    return;
  }
  const int32_t e = s.code - kTerminalTypeFirst;
  Check(dialog, c.check, true);
  Enable(dialog, c.mark, true);
  Check(dialog, c.mark, (s.options & kTerminalPlanMark) != 0);
  SetDlgItemTextA(dialog, c.mark, TerminalStripText(s.strip).c_str());
  SetDlgItemTextA(dialog, c.function, TerminalFunctionName(types.secondNumber[e]).c_str());
  SetDlgItemTextA(dialog, c.type, TerminalTypeNameText(types, e).c_str());
  SetDlgItemTextA(dialog, c.article, TerminalArticleText(types, e).c_str());
  SetDlgItemTextA(dialog, c.manufacturer, TerminalManufacturerText(types, e).c_str());
  SetDlgItemTextA(dialog, c.state, TerminalStateName(TerminalChangeState(s.options)).c_str());
  Enable(dialog, c.sheet, types.manufacturer[e][0] != 0);
}

void RowsShow(HWND dialog) {
  for (int row = 0; row < kCircuitRows; ++row) RowShow(dialog, row);
}

void CableSignShow(HWND dialog) {
  const int32_t bits = Record().optionBits;
  Check(dialog, kCableSignMark, (bits & kCableSignAny) != 0);
  Enable(dialog, kCableSignMark, !((bits & kCableSignOthers) && !(bits & kCableSignMarked)));
}

void PotentialsShow(HWND dialog) {
  ProjectSettingsRecord& record = Record();
  const bool inUse = SettingsFlagTest(record, 0) != 0;
  Check(dialog, kPotentials, inUse);
  Check(dialog, kPotentialA, (record.optionFlags & kPotentialOptionA) != 0);
  Check(dialog, kPotentialB, (record.optionFlags & kPotentialOptionB) != 0);
  for (int id : {kPotentialA, kPotentialB, kPotentialSign}) Enable(dialog, id, inUse);
}

void SwitchesShow(HWND dialog) {
  const CircuitSwitches& s = CircuitUserSwitches();
  Check(dialog, kCableMode, s.cableMode.current != 0);
  Check(dialog, kCableSign, s.cableSignWithinPlace.current != 0);
  Check(dialog, kAnimate, s.animate.current != 0);
  Check(dialog, kBoxConnect, s.boxConnect.current != 0);
  Check(dialog, kConfirm, g_box.confirm != 0);
  Check(dialog, kNotices, g_box.notices != 0);
  const bool tips = GetToolTipState() != 0;
  Check(dialog, kToolTips, tips);
  Enable(dialog, kToolTipMode, tips);
}

void AllShow(HWND dialog) {
  RowsShow(dialog);
  SwitchesShow(dialog);
  CableSignShow(dialog);
  PotentialsShow(dialog);
}

void TipsRegister(HWND dialog) {
  g_box.tips = ToolTipList{};
  const int32_t state = GetToolTipState();
  SetToolTipState(1);
  for (int row = 0; row < kCircuitRows; ++row) {
    SetToolTipWindow(&g_box.tips, dialog, kRows[row].choose, 6051 + row, 0);
    SetToolTipWindow(&g_box.tips, dialog, kRows[row].mark, 6055, 0);
    SetToolTipWindow(&g_box.tips, dialog, kRows[row].sheet, 1673, 1);
  }
  SetToolTipWindow(&g_box.tips, dialog, kToolTipMode, 19002, 0);
  SetToolTipWindow(&g_box.tips, dialog, kSymbolPartUse, 4673, 0);
  SetToolTipWindow(&g_box.tips, dialog, kTypeChangeMode, 4675, 0);
  SetToolTipState(state);
}

void TextsLoad() {
  ElSysString(178, g_box.junction, 15);
  ElSysString(179, g_box.screw, 19);
  LoadStringA(ModuleResourceInstance(), 20, g_box.nothing, 12);
  if (!g_box.junction[0]) std::snprintf(g_box.junction, sizeof g_box.junction, "%s", "Átkötéspont..."_cp.c_str());
  if (!g_box.screw[0]) std::snprintf(g_box.screw, sizeof g_box.screw, "%s", "Csavaros kötéspont"_cp.c_str());
  if (!g_box.nothing[0]) std::snprintf(g_box.nothing, sizeof g_box.nothing, "%s", "Nincs..    ");
}

void InitDialog(HWND dialog) {
  g_box = BoxState{};
  TextsLoad();
  g_box.confirm = SystemPathsWord(kPathsConfirm);
  g_box.notices = SystemPathsWord(kPathsNotices);
  g_box.toolTipsAtStart = GetToolTipState();
  CircuitSwitches& s = CircuitUserSwitches();
  if (!s.wireCableRead) {
    SettingIntRead("LogicalWireCable", "CableMode", &s.cableMode.current, &s.cableMode.saved, 0, 1);
    SettingIntRead("LogicalWireCable", "CableSignWithinPlace", &s.cableSignWithinPlace.current,
                   &s.cableSignWithinPlace.saved, 0, 1);
    s.wireCableRead = 1;
  }
  SettingsWritableButtons(dialog);
  AllShow(dialog);
  TipsRegister(dialog);
}

void Toggle(CircuitSwitch& s) { s.current = s.current ? 0 : 1; }

void RowChoose(HWND dialog, int row) {
  if (g_box.choosing) return;
  g_box.choosing = true;
  HWND button = GetDlgItem(dialog, kRows[row].choose);
  SendMessageA(button, BM_SETSTATE, 1, 0);
  ProjectSettingsRecord& record = Record();
  const TerminalSelection before = CircuitRowGet(record, row);
  TerminalSelection start = before;
  if (start.code == kTerminalNothing)
    start = {SettingsFieldGet<int8_t>(record, kDefaultCode), SettingsFieldGet<int8_t>(record, kDefaultStrip),
             SettingsFieldGet<int32_t>(record, kDefaultOptions)};
  TerminalSelect().working = start;
  if (TerminalSelectSettingsBox(dialog, 1) == IDOK) {
    const TerminalSelection chosen = TerminalSelect().working;
    const int32_t refusal = CircuitRowRefusal(row, chosen.code);
    if (refusal != 0) {
      VolmarkBoxQuestion(dialog, ModuleResourceInstance(), refusal, nullptr, kStopIcon, 0);
    } else if (!(chosen == before)) {
      CircuitRowSet(record, row, chosen);
      SettingsRecordMark(record);
      RowShow(dialog, row);
    }
  }
  SendMessageA(button, BM_SETSTATE, 0, 0);
  g_box.choosing = false;
}

void RowCheck(HWND dialog, int row) {
  ProjectSettingsRecord& record = Record();
  if (CircuitRowGet(record, row).code == kTerminalNothing) {
    RowChoose(dialog, row);
    return;
  }
  CircuitRowSet(record, row, {kTerminalNothing, 0, kTerminalOptionsPlain});
  SettingsRecordMark(record);
  RowShow(dialog, row);
}

void RowMark(HWND dialog, int row) {
  ProjectSettingsRecord& record = Record();
  TerminalSelection s = CircuitRowGet(record, row);
  if (s.code < kTerminalTypeFirst) return;
  s.options ^= kTerminalPlanMark;
  CircuitRowSet(record, row, s);
  SettingsRecordMark(record);
  RowShow(dialog, row);
}

void RowDataSheet(HWND dialog, int row) {
  const TerminalTypesRecord& types = Types();
  const TerminalSelection s = CircuitRowGet(Record(), row);
  const int32_t e = s.code - kTerminalTypeFirst;
  if (!TerminalCodeIsType(types, s.code) || types.catalogueId1[e] < 1) {
    MessageBeep(MB_OK);
    return;
  }
  ManufacturerReference reference{};
  std::memcpy(&reference, types.manufacturer[e], sizeof reference);
  GetQualifiedDataBase_Property(dialog, reference, kDataSheetKind, kRows[row].sheet);
}

// The field number the user default holds, which its rows belong to; 0 when unread.
int UserDefaultField() {
  HANDLE file = CreateFileA(SettingsUserDefaultPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  uint8_t head[14] = {};
  DWORD got = 0;
  const BOOL read = ReadFile(file, head, sizeof head, &got, nullptr);
  CloseHandle(file);
  return read && got == sizeof head ? head[13] : 0;
}

void Accept(HWND dialog) {
  if (g_box.confirm != SystemPathsWord(kPathsConfirm)) SystemPathsWordSet(kPathsConfirm, g_box.confirm);
  if (g_box.notices != SystemPathsWord(kPathsNotices)) SystemPathsWordSet(kPathsNotices, g_box.notices);
  struct Key {
    const char* section;
    const char* key;
    CircuitSwitch* value;
  };
  CircuitSwitches& s = CircuitUserSwitches();
  const Key keys[] = {{"LogicalWireCable", "CableMode", &s.cableMode},
                      {"LogicalWireCable", "CableSignWithinPlace", &s.cableSignWithinPlace},
                      {"AnimateCursor", "IsAnimate", &s.animate},
                      {"BoxConnectMod", "IsBoxConnect", &s.boxConnect}};
  for (const Key& k : keys) {
    if (k.value->current == k.value->saved) continue;
    SettingIntWrite(k.section, k.key, k.value->saved, k.value->current);
    k.value->saved = k.value->current;
  }
  EndDialog(dialog, IDOK);
}

void Cancel(HWND dialog) {
  if (g_box.toolTipsToggled) SetToolTipState(g_box.toolTipsAtStart);
  CircuitSwitches& s = CircuitUserSwitches();
  for (CircuitSwitch* k : {&s.cableMode, &s.cableSignWithinPlace, &s.animate, &s.boxConnect}) k->current = k->saved;
  EndDialog(dialog, 0);
}

bool Command(HWND dialog, int id) {
  ProjectSettingsRecord& record = Record();
  CircuitSwitches& s = CircuitUserSwitches();
  for (int row = 0; row < kCircuitRows; ++row) {
    const RowControls& c = kRows[row];
    if (id == c.check) return RowCheck(dialog, row), true;
    if (id == c.choose) return RowChoose(dialog, row), true;
    if (id == c.mark) return RowMark(dialog, row), true;
    if (id == c.sheet) return RowDataSheet(dialog, row), true;
  }
  switch (id) {
    case IDOK: Accept(dialog); return true;
    case IDCANCEL: Cancel(dialog); return true;
    case kCableMode: Toggle(s.cableMode); return true;
    case kCableSign: Toggle(s.cableSignWithinPlace); return true;
    case kAnimate: Toggle(s.animate); return true;
    case kBoxConnect: Toggle(s.boxConnect); return true;
    case kConfirm: g_box.confirm = g_box.confirm ? 0 : 1; return true;
    case kNotices: g_box.notices = g_box.notices ? 0 : 1; return true;
    case kToolTips: {
      const int32_t on = GetToolTipState() ? 0 : 1;
      SetToolTipState(on);
      g_box.toolTipsToggled = true;
      Check(dialog, kToolTips, on != 0);
      Enable(dialog, kToolTipMode, on != 0);
      return true;
    }
    case kCableSignMark:
      record.optionBits ^= kCableSignMarked;
      SettingsRecordMark(record);
      CableSignShow(dialog);
      return true;
    case kPotentials:
    case kPotentialA:
    case kPotentialB:
      record.optionFlags ^= id == kPotentials ? kPotentialsInUse : id == kPotentialA ? kPotentialOptionA : kPotentialOptionB;
      SettingsRecordMark(record);
      PotentialsShow(dialog);
      return true;
    case kPotentialSign: PotentialSignBoxOpen(dialog); return true;
    case kToolTipMode: ToolTipModeBoxOpen(dialog); return true;
    case kSymbolPartUse: SetSymbolBoxPartUsedBoxRun(dialog); return true;
    case kTypeChangeMode: DeviceTypeChangeModeBoxOpen(dialog); return true;
    case kSettingsDefaults: {
      const ApplDllVezMu* host = ModuleHost();
      CircuitSettingsDefaults(record, host && (host->SystemOptionBits & kOptionGostStandard));
      AllShow(dialog);
      return true;
    }
    case kSettingsUserSave:
      if (record.currentField) CircuitRowsToField(record, record.currentField);
      SettingsUserDefaultSave(record);
      return true;
    case kSettingsUserLoad: {
      const int field = UserDefaultField();
      if (!SettingsUserDefaultLoad(record)) return true;
      if (field >= 1 && field <= 254) CircuitRowsToField(record, field);
      AllShow(dialog);
      return true;
    }
    case kSettingsHelp: SettingsBoxHelp(kCircuitHelpTopic); return true;
    default: return false;
  }
}

}  // namespace

TerminalSelection CircuitRowGet(const ProjectSettingsRecord& record, int row) {
  const RowControls& c = kRows[row];
  return {SettingsFieldGet<int8_t>(record, c.codeAt), SettingsFieldGet<int8_t>(record, c.stripAt),
          SettingsFieldGet<int32_t>(record, c.optionsAt)};
}

void CircuitRowSet(ProjectSettingsRecord& record, int row, const TerminalSelection& selection) {
  const RowControls& c = kRows[row];
  SettingsFieldSet<int8_t>(record, c.codeAt, static_cast<int8_t>(selection.code));
  SettingsFieldSet<int8_t>(record, c.stripAt, static_cast<int8_t>(selection.strip));
  SettingsFieldSet<int32_t>(record, c.optionsAt, selection.options);
}

bool CircuitRowValidate(ProjectSettingsRecord& record, const TerminalTypesRecord& types, int row) {
  const TerminalSelection before = CircuitRowGet(record, row);
  TerminalSelection s = before;
  const bool isType = TerminalCodeIsType(types, s.code);
  if (s.code >= kTerminalTypeFirst && !isType) s.code = kTerminalNothing;
  if ((row == 1 || row == 2) && s.code == kTerminalScrew) s = {kTerminalNothing, 0, kTerminalOptionsPlain};
  if (row == 3 && !isType) s = {kTerminalNothing, 0, kTerminalOptionsPlain};
  if (!isType) {
    if ((row == 0 || row == 2) && s.options != 0) s.options = kTerminalOptionsPlain;
    if (row == 1 && s.code != kTerminalNothing) s.options = kTerminalOptionsPlain;
    s.strip = 0;
  }
  if (s == before) return false;
  CircuitRowSet(record, row, s);
  SettingsRecordMark(record);
  return true;
}

int32_t CircuitRowRefusal(int row, int32_t code) {
  if (row == 3 && code == kTerminalJunction) return kMessageJunctionRefused;
  if ((row == 1 || row == 2 || row == 3) && code == kTerminalScrew) return kMessageScrewRefused;
  return 0;
}

void CircuitRowsToField(ProjectSettingsRecord& record, int field) {
  if (field < 1 || field > 254) return;
  for (int row = 0; row < kCircuitRows; ++row)
    SettingsFieldSet<int8_t>(record, kRows[row].fieldTableAt + field, SettingsFieldGet<int8_t>(record, kRows[row].codeAt));
}

void CircuitRowsFromField(ProjectSettingsRecord& record, int field) {
  if (field < 1 || field > 254) return;
  for (int row = 0; row < kCircuitRows; ++row)
    SettingsFieldSet<int8_t>(record, kRows[row].codeAt, SettingsFieldGet<int8_t>(record, kRows[row].fieldTableAt + field));
}

void CircuitSettingsDefaults(ProjectSettingsRecord& record, bool gostStandard) {
  for (int row = 0; row < kCircuitRows; ++row)
    CircuitRowSet(record, row, {kTerminalNothing, 0, row == 1 ? kRowTwoDefaultOptions : kTerminalOptionsPlain});
  WireSettingsDefaults(record);
  record.optionFlags = gostStandard ? kPotentialGostDefaults : 0;
  record.optionWord2 = gostStandard ? 1 : 0;
  SettingsRecordMark(record);
}

CircuitSwitches& CircuitUserSwitches() {
  static CircuitSwitches switches;
  return switches;
}

void CircuitBoxSwitchesRead() {
  CircuitSwitches& s = CircuitUserSwitches();
  SettingIntRead("AnimateCursor", "IsAnimate", &s.animate.current, &s.animate.saved, 0, 1);
  SettingIntRead("BoxConnectMod", "IsBoxConnect", &s.boxConnect.current, &s.boxConnect.saved, 0, 1);
}

INT_PTR SetAramTervBoxRun(HWND owner) { return SetAramTervBoxRun(owner, SetAramTervDlg); }

INT_PTR SetAramTervBoxRun(HWND owner, DLGPROC procedure) {
  ProjectSettingsRecord& record = Record();
  auto copy = std::make_unique<ProjectSettingsRecord>(record);
  const int field = record.currentField;
  if (field) CircuitRowsFromField(record, field);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetAramTervBox", owner, procedure, 0);
  if (result != 0 || !SettingsRecordEdited(record))
    CircuitRowsToField(record, field);
  else
    record = *copy;
  ProjectStateSave(record);
  return result;
}

INT_PTR CALLBACK SetAramTervDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kCircuitHelpTopic); return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&g_box.tips, dialog, wParam, lParam); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_box.tips, dialog);
      return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_box.tips, dialog); return FALSE;
    case WM_DESTROY: DestroyToolTipWindow(&g_box.tips, dialog); return FALSE;
    default: return FALSE;
  }
}

}  // namespace settings
