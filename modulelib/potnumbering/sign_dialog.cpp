// The sign dialog "PotencialSignSet".
#include "potnumbering/sign_dialog.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "dialog_place.h"
#include "frame/combo_history.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "point_mouse.h"
#include "logical/potential_sign.h"
#include "existing_sign_list.h"
#include "potential_names.h"
#include "sign_pages.h"
#include "sign_save_check.h"
#include "potnumbering/sign_status.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

constexpr int32_t kHelpButton = 2082, kHelpTopic = 232;
constexpr int32_t kFirstTabTitle = 1100, kFirstTabTip = 1110;
constexpr int32_t kRequestListClosed = 0x200, kRequestNoDesignation = 0x1000;
constexpr char kPotentialIni[] = "Potential.Ini";
constexpr char kPrefixSection[] = "Prefix";

void Check(HWND dialog, int32_t first, int32_t last, int32_t chosen) { CheckRadioButton(dialog, first, last, chosen); }
void Enable(HWND dialog, int32_t id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Show(HWND dialog, int32_t id, bool on) { ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE); }

int16_t Bits(int16_t code, int16_t set, int16_t clear) { return static_cast<int16_t>((code | set) & ~clear); }

HWND PageCreate(HWND tabControl, int32_t selection) { return PotentialSignPageCreate(GetParent(tabControl), selection); }

// The typed or chosen prefix text; only the own-text prefix takes one.
void PrefixTextChanged(HWND dialog, WPARAM wParam) {
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  if (!(record.prefixCode & 8)) {
    MessageBeep(0);
    return;
  }
  char text[16] = "";
  HWND combo = GetDlgItem(dialog, kPrefixCombo);
  if (HIWORD(wParam) == CBN_EDITCHANGE) {
    GetWindowTextA(combo, text, sizeof text);
  } else {
    const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (at < 0 || SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >= static_cast<LRESULT>(sizeof text))
      return;
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  }
  if (std::strncmp(text, record.prefix, sizeof record.prefix) == 0) return;
  std::memset(record.prefix, 0, sizeof record.prefix);
  BoundedStrCopy(record.prefix, text, sizeof record.prefix);
  SignDialogRefresh(true);
}

void PrefixFieldChoose(HWND dialog) {
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  if (record.prefixCode & 8) {
    MessageBeep(0);
    return;
  }
  const int field = FieldSelectDlg(dialog, 0, 0, record.prefixField);
  if (field >= 1) record.prefixField = static_cast<int16_t>(field);
  PrefixControlsShow(dialog, record, true);
  SignDialogRefresh(true);
}

void PrefixHistory(HWND dialog, bool add) {
  if (!(EditedPotentialSign().prefixCode & 8)) {
    MessageBeep(0);
    return;
  }
  int changed = 0;
  if (add) ComboHistoryWrite(dialog, kPrefixCombo, kPrefixSection, kPotentialIni, 16, &changed);
  else ComboHistoryRemoveText(dialog, kPrefixCombo, kPrefixSection, kPotentialIni, 16, &changed);
}

void ExistingSignsList(HWND dialog, int32_t mode) {
  if (ExistingSignListRun(dialog, GetDlgItem(dialog, mode == 0 ? kListOfEquipotential : kListNamedLikeThis), mode) &&
      PotentialJump().field >= 1) {
    if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits |= kRequestListClosed | kRequestNoDesignation;
    EndDialog(dialog, kSignGoToExisting);
  }
}

void Init(HWND dialog) {
  SignDialogState& state = SignDialog();
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  state.dialog = dialog;
  PotentialJumpClear();
  state.tab = record.mainGroup >= 1 && record.mainGroup <= 4 ? record.mainGroup - 1 : 0;
  Show(dialog, kSignRepeatStop, SignEditFlow().repeat);
  POINT cursor{};
  GetCursorPos(&cursor);
  const int32_t gap[2] = {64, 64};
  DialogBoxPontMelleIgazit(dialog, &cursor, gap, nullptr);
  SendDlgItemMessageA(dialog, kPrefixCombo, CB_LIMITTEXT, 15, 0);
  ComboHistoryLoad(dialog, kPrefixCombo, kPrefixSection, kPotentialIni);
  PotentialSignOptionsShow(dialog, record);
  PrefixControlsShow(dialog, record, true);
  HWND tabs = TabItemsInsert(dialog, ModuleResourceInstance(), kSignTabs, 4, kFirstTabTitle);
  if (tabs) SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(state.tab), 0);
  state.page = PotentialSignPageCreate(dialog, state.tab);
  Enable(dialog, kListOfEquipotential, record.equalId > 0);
}

}  // namespace

SignDialogState& SignDialog() {
  static SignDialogState state;
  return state;
}

HWND PotentialSignPageCreate(HWND dialog, int32_t tab) {
  static const struct {
    const char* name;
    DLGPROC proc;
  } pages[4] = {{"PotencialSignSet_A", AcSignPageDlgProc},
                {"PotencialSignSet_B", DcSignPageDlgProc},
                {"PotencialSignSet_C", BusWireSignPageDlgProc},
                {"PotencialSignSet_D", UniqueSignPageDlgProc}};
  if (tab < 0 || tab > 3) return nullptr;
  SignDialog().page = nullptr;
  HWND page = CreateDialogParamA(ModuleResourceInstance(), pages[tab].name, dialog, pages[tab].proc, 0);
  SignDialog().page = page;
  if (!page) return nullptr;
  // The page lies in the tab control's display area, below the tabs.
  if (HWND tabs = GetDlgItem(dialog, kSignTabs)) {
    RECT r{};
    GetWindowRect(tabs, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(dialog, &corner);
    SetWindowPos(page, nullptr, corner.x + 4, corner.y + 22, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  ShowWindow(page, SW_SHOW);
  return page;
}

void PotentialSignOptionsShow(HWND dialog, const logical::PotentialDisplayRecord& record) {
  const int32_t d = record.directionCode, p = record.placeCode;
  Check(dialog, 32501, 32503, (d & 4) ? 32502 : (d & 8) ? 32503 : 32501);
  const bool automatic = IsDlgButtonChecked(dialog, 32501) == BST_CHECKED;
  Enable(dialog, 32504, automatic);
  Check(dialog, 32504, 32506, (d & 1) ? 32505 : (d & 2) ? 32506 : 32504);
  Check(dialog, 32507, 32508, (p & 2) ? 32508 : 32507);
  const bool vertical = (d & 4) || automatic, horizontal = (d & 8) || automatic;
  Enable(dialog, 32507, vertical);
  Enable(dialog, 32508, vertical);
  Check(dialog, 32509, 32510, (p & 8) ? 32510 : 32509);
  Enable(dialog, 32509, horizontal);
  Enable(dialog, 32510, horizontal);
}

void PrefixControlsShow(HWND dialog, logical::PotentialDisplayRecord record, bool enable) {
  const int32_t p = record.prefixCode;
  for (int32_t id : {32521, 32522, 32523}) Enable(dialog, id, enable);
  Check(dialog, 32521, 32523, (p & 1) ? 32522 : (p & 2) ? 32523 : 32521);
  const bool prefixed = IsDlgButtonChecked(dialog, 32521) != BST_CHECKED;
  Enable(dialog, 32527, enable && prefixed);
  Enable(dialog, 32528, enable && prefixed);
  Check(dialog, 32527, 32528, (p & 8) ? 32528 : 32527);
  const bool own = (p & 8) != 0;
  for (int32_t id : {kPrefixCombo, kHistoryRemove, kHistoryAdd}) {
    Show(dialog, id, own);
    Enable(dialog, id, enable && prefixed && own);
  }
  Show(dialog, kPrefixFieldText, !own);
  Show(dialog, kPrefixFieldButton, !own);
  Enable(dialog, kPrefixFieldButton, enable && prefixed && !own);
  SetDlgItemTextA(dialog, kPrefixCombo, std::string(record.prefix, strnlen(record.prefix, sizeof record.prefix)).c_str());
  std::string fieldName = "-";
  if (prefixed) {
    const int32_t field = record.prefixField >= 1 && record.prefixField <= 255 ? record.prefixField
                                                                             : FieldUnit().currentField;
    if (field >= 1 && field <= 255) {
      const char* name = ProjectFieldNames().designation[field - 1];
      fieldName.assign(name, strnlen(name, sizeof ProjectFieldNames().designation[0]));
    }
  }
  SetDlgItemTextA(dialog, kPrefixFieldText, fieldName.c_str());
}

bool SignCodeCommand(logical::PotentialDisplayRecord& record, int32_t command) {
  // The codes are fields of the packed record: changed on copies, stored back by name.
  int16_t d = record.directionCode, p = record.placeCode, x = record.prefixCode;
  const auto stored = [&] {
    record.directionCode = d, record.placeCode = p, record.prefixCode = x;
    return true;
  };
  switch (command) {
    case 32501: d = Bits(d, 0, 4 | 8); return stored();
    case 32502: d = Bits(d, 4, 8); return stored();
    case 32503: d = Bits(d, 8, 4); return stored();
    case 32504: d = Bits(d, 0, 1 | 2); return stored();
    case 32505: d = Bits(d, 1, 2); return stored();
    case 32506: d = Bits(d, 2, 1); return stored();
    case 32507: p = Bits(p, 1, 2); return stored();
    case 32508: p = Bits(p, 2, 1); return stored();
    case 32509: p = Bits(p, 4, 8); return stored();
    case 32510: p = Bits(p, 8, 4); return stored();
    case 32521: x = Bits(x, 0, 3); return stored();
    case 32522: x = Bits(x, 1, 2); return stored();
    case 32523: x = Bits(x, 2, 1); return stored();
    case 32527: x = Bits(x, 4, 8); return stored();
    case 32528: x = Bits(x, 8, 4); return stored();
  }
  return false;
}

void PotentialSignPreviewDraw() {
  ApplDllVezMu* host = ModuleHost();
  if (host) host->PostRedrawHook = nullptr;
  const SignEditFlowState& flow = SignEditFlow();
  logical::PotentialDisplayRecord display = EditedPotentialSign();
  SetHighLight();
  logical::PotentialSignPlace(1, flow.column, flow.row, logical::PotentialSignStyle(), &display);
  SetDrawLight();
  if (host) host->PostRedrawHook = PotentialSignPreviewDraw;
}

void SignDialogRefresh(bool numbers) {
  SignDialogState& state = SignDialog();
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  if (numbers && state.page) {
    if (record.mainGroup == kMainAc) AcNumberComboFill(state.page, record);
    else if (record.mainGroup == kMainDc) DcNumberComboFill(state.page, record);
  }
  BuildPotentialNames(record);
  RajzFrissitVirtKeprol();
  PotentialSignPreviewDraw();
  if (state.dialog) RefreshSignStatus(state.dialog, false);
}

INT_PTR CALLBACK PotentialSignSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  SignDialogState& state = SignDialog();
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && static_cast<int32_t>(n->idFrom) == kSignTabs)
        return TabNotifyHandle(&state.page, ModuleResourceInstance(), kSignTabs, n, &state.tab, PageCreate,
                               kFirstTabTip - kSignTabs) != 0;
      return FALSE;
    }
    case WM_DRAWITEM:
      if (wParam == static_cast<WPARAM>(kSignStatusIcon)) RefreshSignStatus(dialog, true);
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id >= 32501 && id <= 32510 && SignCodeCommand(record, id)) {
        PotentialSignOptionsShow(dialog, record);
        RajzFrissitVirtKeprol();
        PotentialSignPreviewDraw();
        return TRUE;
      }
      if (id >= 32521 && id <= 32528 && SignCodeCommand(record, id)) {
        PrefixControlsShow(dialog, record, true);
        SignDialogRefresh(true);
        return TRUE;
      }
      switch (id) {
        case IDOK:
          if (SavePotentialSigns(dialog) & 0xFF) return TRUE;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kSignRepeatStop: EndDialog(dialog, kSignRepeatStop); return TRUE;
        case kPrefixCombo:
          if (HIWORD(wParam) == CBN_EDITCHANGE || HIWORD(wParam) == CBN_SELCHANGE) PrefixTextChanged(dialog, wParam);
          return TRUE;
        case kPrefixFieldButton: PrefixFieldChoose(dialog); return TRUE;
        case kHelpButton: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
        case kListNamedLikeThis: ExistingSignsList(dialog, 512); return TRUE;
        case kListOfEquipotential: ExistingSignsList(dialog, 0); return TRUE;
        case kHistoryRemove: PrefixHistory(dialog, false); return TRUE;
        case kHistoryAdd: PrefixHistory(dialog, true); return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits |= kRequestListClosed;
      if (state.page) DestroyWindow(state.page);
      state.page = nullptr;
      state.dialog = nullptr;
      return FALSE;
  }
  return FALSE;
}

}  // namespace potnumbering
