// What the three modify dialogs share: their start and the start of their check worker,
// closing only after the check, help, the combos' remembered texts and the name rules.
#include <cstring>
#include <string>

#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "gooseconfig/list_drawing.h"
#include "gooseconfig/name_dialogs.h"
#include "goosemodify/modify_area.h"
#include "goosemodify/modify_checks.h"
#include "goosemodify/goose_modify_command.h"
#include "goosemodify/goose_modify_dialogs.h"
#include "moduleentry/dialog_tips.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr const char* kHistoryFile = "Goose.Ini";
constexpr uint8_t kMoved = 1, kPainted = 2, kSized = 4, kStarted = 8;
constexpr int32_t kNameUsed = 1556, kNameTooShort = 2020, kStopIcon = 16;

struct KindDialog {
  const char* templateName;
  DLGPROC procedure;
};

}  // namespace

INT_PTR GooseModifyDialogRun(HWND owner, int32_t kind) {
  static const KindDialog kDialogs[] = {
      {"IEC_61850_Goose_Message_Modify_Box", GooseMessageModifyDlgProc},
      {"IEC_61850_Goose_Input_Modify_Box", GooseInputModifyDlgProc},
      {"IEC_61850_Goose_BusWire_Modify_Box", GooseBusWireModifyDlgProc},
  };
  if (kind < 2 || kind > 4) return 0;
  const KindDialog& d = kDialogs[kind - 2];
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  const INT_PTR result = DialogBoxParamA(resources, d.templateName, owner, d.procedure, 0);
  // The check's end flag lets the dialog close while the check still returns.
  WorkerThreadStartedRelease();
  return result == IDOK ? IDOK : 0;
}

namespace modifydialog {

using namespace modifyids;

void Open(HWND dialog, int32_t dy) {
  GooseModifySession& s = GooseModifyCurrent();
  s.dialog = dialog;
  // The dialog's first size and place were heard while its frame was made.
  s.shown &= kMoved | kSized;
  GooseModifyCheckEnded() = 0;
  WorkerKeepRunningSet(0);
  GooseModifyDialogPlace(dialog, dy);
  if (!s.markers) s.markers = GooseIconStripLoad();
  SetModulRc(ModuleResourceInstance());
}

void Seen(HWND dialog, UINT message) {
  GooseModifySession& s = GooseModifyCurrent();
  switch (message) {
    case WM_MOVE: s.shown |= kMoved; break;
    case WM_SIZE: s.shown |= kSized; break;
    case WM_PAINT:
      s.shown |= kPainted;
      // The markers draw after the dialog: their first draw starts the check.
      if (!(s.shown & kStarted)) InvalidateRect(GetDlgItem(dialog, 32121), nullptr, TRUE);
      break;
    default: break;
  }
}

bool FirstDraw(HWND dialog) {
  GooseModifySession& s = GooseModifyCurrent();
  if ((s.shown & (kMoved | kSized | kPainted)) != (kMoved | kSized | kPainted) || (s.shown & kStarted)) return false;
  s.shown |= kStarted;
  PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
  return true;
}

void CheckStart(HWND dialog, LPTHREAD_START_ROUTINE check) {
  Worker().owner = dialog;
  // A worker that cannot start leaves nothing running: the dialog may close.
  if (WorkerThreadStart(check) != 0) {
    WorkerKeepRunningSet(1);
    GooseModifyCheckEnded() = 1;
  }
}

// The keep-running word alone would let a dialog close while its worker still runs when
// the user stopped the check before the worker had started: the worker's own end
// decides. A check never started (the dialog never drawn) holds nothing up.
bool CheckRunning() {
  return (GooseModifyCurrent().shown & kStarted) && GooseModifyCheckEnded() == 0;
}

bool CheckPending() { return GooseModifyCheckEnded() == 0; }

void Cancel(HWND dialog) {
  if (CheckRunning()) WorkerKeepRunningSet(1);
  else EndDialog(dialog, 0);
}

void Close() {
  GooseModifySession& s = GooseModifyCurrent();
  if (s.markers) DeleteObject(s.markers);
  s.markers = nullptr;
  s.dialog = nullptr;
}

void Help(int32_t topic) { GooseConfigHelp(GetDesktopWindow(), topic); }

void EntryListFill(HWND list, ListControlDesc* record, int32_t selected, int32_t entryCount,
                   int32_t (*flagsOf)(int32_t entry)) {
  GooseListEmpty(list, record);
  if (selected >= 0) {
    const int32_t chosen = GooseModifySelectedRow();
    for (int32_t i = 0; i < GooseModifyEntryCount(entryCount); ++i) {
      if (flagsOf(i) & kGooseEntryRemoved) continue;
      GooseListRowAdd(list, record, static_cast<LPARAM>(i), i == chosen, i == chosen);
    }
  }
  if (list && record) ListCtrlSelectionShow(list, record);
}

std::string ComboText(HWND dialog, int id, int code) {
  char text[260] = {};
  if (code == CBN_SELCHANGE) {
    const LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    if (index >= 0 && SendDlgItemMessageA(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) <
                          static_cast<LRESULT>(sizeof text)) {
      SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
      return text;
    }
  }
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void HistoryButton(HWND dialog, int combo, const char* section, bool add, int size) {
  char text[2] = {};
  GetDlgItemTextA(dialog, combo, text, sizeof text);
  if (!text[0]) return;
  int changed = 0;
  if (add) ComboHistoryWrite(dialog, combo, section, kHistoryFile, size, &changed);
  else ComboHistoryRemoveText(dialog, combo, section, kHistoryFile, size, &changed);
}

void HistoryLoad(HWND dialog, int combo, const char* section, int limit) {
  if (limit > 0) SendDlgItemMessageA(dialog, combo, CB_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  ComboHistoryLoad(dialog, combo, section, kHistoryFile);
}

bool NameTaken(HWND dialog, const std::vector<std::string>& siblings, const std::string& name) {
  for (const std::string& sibling : siblings) {
    if (sibling != name) continue;
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kNameUsed, name.c_str(), kStopIcon, 0);
    return true;
  }
  return false;
}

bool TooShort(const std::string& name, size_t minimum, const char* what) {
  if (name.size() >= minimum) return false;
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNameTooShort, what, kStopIcon, 0);
  return true;
}

INT_PTR Procedure(const Face& face, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(face.tips(), dialog, message, wParam, lParam)) return TRUE;
  Seen(dialog, message);
  switch (message) {
    case WM_INITDIALOG:
      face.init(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      FirstDraw(dialog);
      if (!item) return face.record ? FALSE : TRUE;
      if (face.record && static_cast<int>(item->CtlID) == modifyids::kList)
        return face.drawRow(item, item->hwndItem, &face.record()) ? TRUE : FALSE;
      ModifyMarkerPaint(item->hDC, item->rcItem, static_cast<int32_t>(item->CtlID));
      return TRUE;
    }
    case WM_NOTIFY:
      if (!face.record) return FALSE;
      return ListControlNotify(dialog, modifyids::kList, reinterpret_cast<const NMHDR*>(lParam), &face.record(),
                               face.select, nullptr, nullptr, face.doubleClick, nullptr, 0);
    case WM_HELP:
      Help(face.helpTopic);
      return TRUE;
    case WM_DESTROY:
      if (face.record) {
        HWND list = GetDlgItem(dialog, modifyids::kList);
        ListCtrlColumnWidthsSave(&list, &face.record(), kUserListIni);
      }
      Close();
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (face.command && face.command(dialog, id, code)) return TRUE;
      switch (id) {
        case kWorkerStartCommand: CheckStart(dialog, face.check); return TRUE;
        case kHelpButton: Help(face.helpTopic); return TRUE;
        case IDOK:
          if (CheckPending()) WorkerKeepRunningSet(1);
          else if (!face.accept || face.accept(dialog)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
        case 7: Cancel(dialog); return TRUE;
        default: return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

}  // namespace modifydialog
