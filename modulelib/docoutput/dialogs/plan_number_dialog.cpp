#include "plan_number_dialog.h"

#include <cstdio>
#include <cstring>

#include "docoutput/collection_registry.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleframe/module_frame.h"
#include "moduleentry/dialog_tips.h"
#include "../model/plan_numbering.h"
#include "docoutput/doc_output_state.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr int kCommonNumber = 12001, kCommonKod = 12002, kCommonDate = 12003, kToday = 32101;
constexpr int kCommonKindCheck = 32203, kCommonKind = 12005, kKindRemove = 32103, kKindAdd = 32104;
constexpr int kCommonTypeCheck = 32205, kCommonType = 12006, kTypeRemove = 32105, kTypeAdd = 32106,
              kTypeRemoveOther = 32107;
constexpr int kDeleteAll = 32131, kDeleteLast = 32132;
constexpr int kRowUnique = 32210, kRowUniqueText = 32310, kRowOwnKind = 32410, kRowKind = 34320,
              kRowOwnType = 34330, kRowType = 34340, kRowPreview = 32110;
constexpr int kSave = 101, kHelp = 2082, kHelpTopic = 209;
constexpr const char* kNamesFile = "TervNevLista.ini";
constexpr const char* kKindList = "TervFajta";
constexpr const char* kTypeList = "TervTipus";

// The copy the dialog edits.
PlanNumberingSettings g_edit{};
bool g_filling = false;

template <size_t N>
void Take(HWND dialog, int id, char (&to)[N]) {
  GetDlgItemTextA(dialog, id, to, static_cast<int>(N));
}

void Limit(HWND dialog, int id, int size) { SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, size, 0); }
void ComboLimit(HWND dialog, int id, int size) { SendDlgItemMessageA(dialog, id, CB_LIMITTEXT, size, 0); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void RowRefresh(HWND dialog, int i) {
  const PlanNumberingSettings& s = g_edit;
  const bool unique = s.isPlansUnique[i] != 0;
  const bool ownKind = unique && s.isPlansKind[i], ownType = unique && s.isPlansType[i];
  g_filling = true;
  Check(dialog, kRowUnique + i, unique);
  Enable(dialog, kRowUniqueText + i, unique);
  Check(dialog, kRowOwnKind + i, ownKind);
  Check(dialog, kRowOwnType + i, ownType);
  Enable(dialog, kRowOwnKind + i, unique);
  Enable(dialog, kRowOwnType + i, unique);
  Enable(dialog, kRowKind + i, ownKind);
  Enable(dialog, kRowType + i, ownType);
  SetDlgItemTextA(dialog, kRowUniqueText + i, unique ? s.plansUnique[i] : " -");
  SetDlgItemTextA(dialog, kRowKind + i,
                  s.isPlansKind[i] ? s.plansKind[i] : (s.isCommonKind ? s.commonKind : " -"));
  SetDlgItemTextA(dialog, kRowType + i,
                  s.isPlansType[i] ? s.plansType[i] : (s.isCommonType ? s.commonType : " -"));
  char number[kPlanNumberSize];
  PlanNumberBuild(number, s, i, 0);
  SetDlgItemTextA(dialog, kRowPreview + i, number);
  g_filling = false;
}

void RowsRefresh(HWND dialog) {
  for (int i = 0; i < PlanNumberRowCount(); ++i) RowRefresh(dialog, i);
}

void RowListsLoad(HWND dialog, bool kinds) {
  for (int i = 0; i < PlanNumberRowCount(); ++i) {
    const int id = (kinds ? kRowKind : kRowType) + i;
    ComboHistoryLoad(dialog, id, kinds ? kKindList : kTypeList, kNamesFile);
  }
}

void CommonSwitchesShow(HWND dialog) {
  Check(dialog, kCommonKindCheck, g_edit.isCommonKind);
  for (int id : {kCommonKind, kKindRemove, kKindAdd}) Enable(dialog, id, g_edit.isCommonKind);
  Check(dialog, kCommonTypeCheck, g_edit.isCommonType);
  for (int id : {kCommonType, kTypeRemove, kTypeRemoveOther, kTypeAdd}) Enable(dialog, id, g_edit.isCommonType);
  Check(dialog, kDeleteAll, g_edit.deleteAllChange);
  Check(dialog, kDeleteLast, g_edit.deleteLastChange);
}

void InitDialog(HWND dialog) {
  PlanNumberingSettingsRead();
  g_edit = PlanNumbering().settings;
  if (g_edit.deleteAllChange) g_edit.deleteLastChange = 0;
  g_filling = true;
  Limit(dialog, kCommonNumber, 15);
  Limit(dialog, kCommonKod, 24);
  Limit(dialog, kCommonDate, 15);
  ComboLimit(dialog, kCommonKind, 72);
  ComboLimit(dialog, kCommonType, 72);
  for (int i = 0; i < kPlanNumberRows; ++i) {
    Limit(dialog, kRowUniqueText + i, 8);
    ComboLimit(dialog, kRowKind + i, 72);
    ComboLimit(dialog, kRowType + i, 72);
  }
  ComboHistoryLoad(dialog, kCommonKind, kKindList, kNamesFile);
  ComboHistoryLoad(dialog, kCommonType, kTypeList, kNamesFile);
  RowListsLoad(dialog, true);
  RowListsLoad(dialog, false);
  SetDlgItemTextA(dialog, kCommonNumber, g_edit.commonNumber);
  SetDlgItemTextA(dialog, kCommonKod, g_edit.commonKod);
  SetDlgItemTextA(dialog, kCommonDate, g_edit.commonDate);
  SetDlgItemTextA(dialog, kCommonKind, g_edit.commonKind);
  SetDlgItemTextA(dialog, kCommonType, g_edit.commonType);
  g_filling = false;
  CommonSwitchesShow(dialog);
  RowsRefresh(dialog);
}

void Today(HWND dialog) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char date[32] = "";
  DateString(date, now, 4);
  SetDlgItemTextA(dialog, kCommonDate, date);
}

void ListAdd(HWND dialog, int combo, const char* section, bool kinds) {
  int changed = 0;
  ComboHistoryWrite(dialog, combo, section, kNamesFile, 72, &changed);
  RowListsLoad(dialog, kinds);
  RowsRefresh(dialog);
}

void ListRemove(HWND dialog, int combo, const char* section, bool kinds) {
  int changed = 0;
  ComboHistoryRemoveText(dialog, combo, section, kNamesFile, 72, &changed);
  RowListsLoad(dialog, kinds);
  RowsRefresh(dialog);
}

// The text a combo shows after an edit or a selection change.
template <size_t N>
void ComboTake(HWND dialog, int id, WPARAM wParam, char (&to)[N]) {
  const int code = HIWORD(wParam);
  HWND combo = GetDlgItem(dialog, id);
  if (code == CBN_SELCHANGE) {
    const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR || SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >= static_cast<LRESULT>(N))
      return;
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(to));
  } else if (code == CBN_EDITCHANGE) {
    Take(dialog, id, to);
  }
}

bool RowCommand(HWND dialog, int id, WPARAM wParam) {
  PlanNumberingSettings& s = g_edit;
  const int rows = PlanNumberRowCount();
  const auto in = [&](int base) { return id >= base && id < base + rows; };
  if (in(kRowUnique)) s.isPlansUnique[id - kRowUnique] ^= 1;
  else if (in(kRowOwnKind)) s.isPlansKind[id - kRowOwnKind] ^= 1;
  else if (in(kRowOwnType)) s.isPlansType[id - kRowOwnType] ^= 1;
  else if (in(kRowUniqueText)) {
    const int i = id - kRowUniqueText;
    if (g_filling || HIWORD(wParam) != EN_CHANGE || !s.isPlansUnique[i]) return true;
    Take(dialog, id, s.plansUnique[i]);
    char number[kPlanNumberSize];
    PlanNumberBuild(number, s, i, 0);
    SetDlgItemTextA(dialog, kRowPreview + i, number);
    return true;
  } else if (in(kRowKind)) {
    const int i = id - kRowKind;
    if (!g_filling && s.isPlansUnique[i] && s.isPlansKind[i]) ComboTake(dialog, id, wParam, s.plansKind[i]);
    return true;
  } else if (in(kRowType)) {
    const int i = id - kRowType;
    if (!g_filling && s.isPlansUnique[i] && s.isPlansType[i]) ComboTake(dialog, id, wParam, s.plansType[i]);
    return true;
  } else {
    return false;
  }
  const int row = in(kRowUnique) ? id - kRowUnique : (in(kRowOwnKind) ? id - kRowOwnKind : id - kRowOwnType);
  RowRefresh(dialog, row);
  return true;
}

void SettingsTake() {
  PlanNumbering().settings = g_edit;
  PlanNumberingSettingsWrite();
}

void Numbering(HWND dialog) {
  SettingsTake();
  DialogBoxParamA(ModuleResourceInstance(), "PlanNumberGenBox", dialog, PlanNumberProgressDlgProc, 0);
  // The plan numbers the registry holds are the old ones now.
  RegisterCollectionInvalidate();
  EndDialog(dialog, 1);
}

bool Command(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  PlanNumberingSettings& s = g_edit;
  const int code = HIWORD(wParam);
  switch (id) {
    case kCommonNumber:
      if (!g_filling && code == EN_CHANGE) {
        Take(dialog, id, s.commonNumber);
        RowsRefresh(dialog);
      }
      return true;
    case kCommonKod:
      if (!g_filling && code == EN_CHANGE) Take(dialog, id, s.commonKod);
      return true;
    case kCommonDate:
      if (!g_filling && code == EN_CHANGE) Take(dialog, id, s.commonDate);
      return true;
    case kCommonKind:
    case kCommonType:
      if (g_filling || (code != CBN_SELCHANGE && code != CBN_EDITCHANGE)) return true;
      if (id == kCommonKind) ComboTake(dialog, id, wParam, s.commonKind);
      else ComboTake(dialog, id, wParam, s.commonType);
      RowsRefresh(dialog);
      return true;
    case kToday: Today(dialog); return true;
    case kCommonKindCheck: s.isCommonKind ^= 1; break;
    case kCommonTypeCheck: s.isCommonType ^= 1; break;
    case kDeleteAll:
      s.deleteAllChange ^= 1;
      if (s.deleteAllChange) s.deleteLastChange = 0;
      break;
    case kDeleteLast:
      s.deleteLastChange ^= 1;
      if (s.deleteLastChange) s.deleteAllChange = 0;
      break;
    case kKindAdd: ListAdd(dialog, kCommonKind, kKindList, true); return true;
    case kKindRemove: ListRemove(dialog, kCommonKind, kKindList, true); return true;
    case kTypeAdd: ListAdd(dialog, kCommonType, kTypeList, false); return true;
    case kTypeRemove:
    case kTypeRemoveOther: ListRemove(dialog, kCommonType, kTypeList, false); return true;
    case IDOK: Numbering(dialog); return true;
    case kSave:
      SettingsTake();
      EndDialog(dialog, 0);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kHelp: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, kHelpTopic); return true;
    default: return RowCommand(dialog, id, wParam);
  }
  CommonSwitchesShow(dialog);
  RowsRefresh(dialog);
  return true;
}

}  // namespace

int ShowPlanNumberDialog(HWND owner, int openFlag) {
  PlanNumbering().openFlag = openFlag;
  const char* name = DocumentProject().currentField == kCommonPart ? "PlanRootBox" : "PlanNumberBox";
  return static_cast<int>(DialogBoxParamA(ModuleResourceInstance(), name, owner, PlanNumberGenDlgProc, 0));
}

INT_PTR CALLBACK PlanNumberGenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static ToolTipList tips{};
  if (DialogToolTipMessage(&tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      tips = ToolTipList{};
      for (int id : {kKindRemove, kTypeRemove}) SetToolTipWindow(&tips, dialog, id, 15002, 0);
      for (int id : {kKindAdd, kTypeAdd}) SetToolTipWindow(&tips, dialog, id, 15001, 0);
      return TRUE;
    case WM_HELP: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    case WM_COMMAND: return Command(dialog, wParam) ? TRUE : FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK PlanNumberProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  PlanNumberingState& st = PlanNumbering();
  static HANDLE thread = nullptr;
  switch (message) {
    case WM_INITDIALOG:
      st.progress = dialog;
      st.stop = 0;
      st.busy = 1;
      PostMessageA(dialog, WM_COMMAND, 21001, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 21001:
          thread = CreateThread(nullptr, 0, PlanNumberingThread, nullptr, CREATE_SUSPENDED, nullptr);
          if (!thread) {
            MessageBeep(0);
            st.busy = 0;
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
          }
          SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
          ResumeThread(thread);
          return TRUE;
        case 21002: PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
        case IDOK:
        case IDCANCEL:
          st.stop = 1;
          if (st.busy) return TRUE;
          if (thread) {
            WorkerThreadWait(thread);
            CloseHandle(thread);
            thread = nullptr;
          }
          st.progress = nullptr;
          EndDialog(dialog, 1);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace docoutput
