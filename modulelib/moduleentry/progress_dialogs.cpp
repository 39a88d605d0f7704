// The page progress dialogs of the worker protocol.
#include "moduleentry/progress_dialogs.h"

#include <cstring>

#include "base_state.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "moduleentry/module_entry.h"
#include "frame/module_log.h"
#include "frame/worker.h"
#include "moduleentry/worker_start.h"
#include "message_box.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kMessageLineNoteString = 28;
constexpr int kMessageLineTextId = 32000;
constexpr int kSettingsMessageLine = kProgressSettingsMessageLine;
constexpr int kVirtualScreenSlack = 16;
// The look, while a close waits for the worker, whether it is still busy.
constexpr UINT_PTR kCloseAskedTimer = 21005;
constexpr UINT kCloseAskedLook = 10;  // ms

int32_t g_ownOptions[4] = {1, 1, 0, 1};

// The options are polled by the worker: every access goes to memory (the words may lie
// unaligned in the packed record; they only switch between 0 and 1).
int32_t* OptionWord(ProgressOptionKind kind) {
  Ell* ell = ModuleEll();
  return ell ? &ell->ModuleScreenWords[kind] : &g_ownOptions[kind];
}

void OwnerCheckSet(int item, int32_t value) {
  HWND owner = Worker().owner;
  if (owner && GetDlgItem(owner, item)) CheckDlgButton(owner, item, value ? BST_CHECKED : BST_UNCHECKED);
}

void DialogCheckSet(HWND dialog, int item, int32_t value) {
  CheckDlgButton(dialog, item, value ? BST_CHECKED : BST_UNCHECKED);
}

int32_t SettingsWord(int offset) { return ProgressSettingsWord(offset); }

void SettingsWordSet(int offset, int32_t value) { ProgressSettingsWordSet(offset, value); }

POINT SavedPositionOnScreen() {
  POINT p = Worker().savedPosition;
  if (HWND main = ModuleMainWindow()) ClientToScreen(main, &p);
  return p;
}

void MoveKeepingSize(HWND dialog, POINT p) {
  RECT r;
  GetWindowRect(dialog, &r);
  MoveWindow(dialog, p.x, p.y, r.right - r.left, r.bottom - r.top, TRUE);
}

// The page progress dialog goes back where the user last moved it when that lies well
// inside the drawing's work area; never seen before, it is centred over its owner.
void PagePlace(HWND dialog) {
  const POINT p = SavedPositionOnScreen();
  if (p.x < GetSystemMetrics(SM_XVIRTUALSCREEN) - kVirtualScreenSlack ||
      p.y < GetSystemMetrics(SM_YVIRTUALSCREEN) - kVirtualScreenSlack) {
    DialogBoxKozepre(Worker().owner, dialog);
    return;
  }
  if (ModuleBaseState() == nullptr) return;
  int32_t area[4];
  std::memcpy(area, ModuleBaseState()->MainClientRect, sizeof area);
  if (area[0] < p.x && p.x < area[2] - 50 && area[1] < p.y && p.y < area[3] - 20) MoveKeepingSize(dialog, p);
}

void TextPlace(HWND dialog) {
  const POINT p = SavedPositionOnScreen();
  if (p.x < 1 || p.y < 1)
    DialogBoxKozepre(Worker().owner, dialog);
  else
    MoveKeepingSize(dialog, p);
}

struct JobErrorNote {
  bool shown = false;
  uint32_t countedAtOpen = 0;
};
JobErrorNote g_errorNote;

void MessageLineShow(const char* text) {
  SetMessageText(text);
  if (ModuleMainWindow()) MessageLine(kMessageLineTextId, nullptr);
}

void ProgressSetUp(HWND dialog) {
  WorkerState& worker = Worker();
  WorkerKeepRunningSet(1);
  worker.progressBar = GetDlgItem(dialog, kProgressBarItem);
  if (worker.progressBar) {
    SendMessageA(worker.progressBar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
    SendMessageA(worker.progressBar, PBM_SETSTEP, 1, 0);
  }
  worker.busy = 1;
  worker.moved = 0;
  JobErrorNoteOpen(SettingsWord(kSettingsMessageLine) != 0);
  PressedToolBar(kProgressToolButton);
  PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
}

void PositionKeep(HWND dialog) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  RECT r;
  GetWindowRect(dialog, &r);
  POINT p{r.left, r.top};
  if (HWND main = ModuleMainWindow()) ScreenToClient(main, &p);
  Worker().savedPosition = p;
  Worker().moved = 1;
}

// Cancel asks the worker to stop; while it runs the dialog stays. The press is kept: the
// dialog closes once the busy flag is clear, whether the worker's end command brings
// Cancel back or the worker ends without one, as a normal end does after it has shown its
// result and relabelled Cancel, and the user pressed it before the worker was through.
void ProgressCancel(HWND dialog) {
  WorkerKeepRunningSet(0);
  if (Worker().busy) {
    SetTimer(dialog, kCloseAskedTimer, kCloseAskedLook, nullptr);
    return;
  }
  KillTimer(dialog, kCloseAskedTimer);
  MessageLine(kProgressEndedMessage, ModuleResourceInstance());
  EndDialog(dialog, IDOK);
}

void ShowPagesToggle(HWND dialog) {
  const int32_t on = ProgressOption(kOptionShowPages) ? 0 : 1;
  ProgressOptionSet(kOptionShowPages, on);
  DialogCheckSet(dialog, kProgressShowPagesItem, on);
  if (!on) ProgressOptionSet(kOptionPagesShown, 0);
  OwnerCheckSet(kProgressShowPagesItem, ProgressOption(kOptionPagesShown));
}

void OptionToggle(HWND dialog, ProgressOptionKind kind, int item) {
  const int32_t on = ProgressOption(kind) ? 0 : 1;
  ProgressOptionSet(kind, on);
  if (kind == kOptionMessageLine) SettingsWordSet(kSettingsMessageLine, on);
  DialogCheckSet(dialog, item, on);
  OwnerCheckSet(item, on);
}

// The commands both dialogs share; false for the others.
bool ProgressCommand(HWND dialog, int id) {
  switch (id) {
    case kWorkerStartCommand:
      LoadSaveThreadStart();
      return true;
    case kWorkerEndedCommand:
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return true;
    case IDCANCEL:
      ProgressCancel(dialog);
      return true;
    default:
      return false;
  }
}

}  // namespace

void JobErrorNoteOpen(bool shown) {
  g_errorNote.shown = shown;
  g_errorNote.countedAtOpen = ModuleErrorsCounted();
  if (shown) MessageLineShow("");
}

void JobErrorNoteClose() {
  if (!g_errorNote.shown) return;
  g_errorNote.shown = false;
  if (ModuleErrorsCounted() != g_errorNote.countedAtOpen) return;
  // The shell's text, the system language's own until the shell has given its texts.
  char note[257] = {};
  ElSysString(kMessageLineNoteString, note, 256);
  MessageLineShow(note[0] ? note : "A naplóban nincs hiba."_cp.c_str());
}

int32_t ProgressSettingsWord(int offset) {
  uint8_t* settings = ModuleSettingsRecord();
  if (settings == nullptr) return 0;
  int32_t value;
  std::memcpy(&value, settings + offset, sizeof value);
  return value;
}

void ProgressSettingsWordSet(int offset, int32_t value) {
  uint8_t* settings = ModuleSettingsRecord();
  if (settings == nullptr || ProgressSettingsWord(offset) == value) return;
  std::memcpy(settings + offset, &value, sizeof value);
  settings[0] = 1;
}

int32_t ProgressOption(ProgressOptionKind kind) { return __atomic_load_n(OptionWord(kind), __ATOMIC_SEQ_CST); }

void ProgressOptionSet(ProgressOptionKind kind, int32_t value) {
  __atomic_store_n(OptionWord(kind), value, __ATOMIC_SEQ_CST);
}

namespace {

// What tells the two progress dialogs apart.
struct ProgressDialogKind {
  bool pages;  // the page progress dialog, else the text job dialog
};

INT_PTR ProgressDialogProc(const ProgressDialogKind& kind, HWND dialog, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG:
      Worker().progressDialog = dialog;
      if (kind.pages) {
        PagePlace(dialog);
        DialogCheckSet(dialog, kProgressShowPagesItem, ProgressOption(kOptionShowPages));
      } else {
        TextPlace(dialog);
      }
      DialogCheckSet(dialog, kProgressShowTextsItem, ProgressOption(kOptionShowTexts));
      if (kind.pages)
        ProgressOptionSet(kOptionPagesShown, ProgressOption(kOptionShowPages));
      else
        DialogCheckSet(dialog, kProgressMessageLineItem, ProgressOption(kOptionMessageLine));
      ProgressSetUp(dialog);
      return TRUE;
    case WM_MOVE:
      PositionKeep(dialog);
      return FALSE;
    case WM_TIMER:
      if (wParam != kCloseAskedTimer) return FALSE;
      if (!Worker().busy) ProgressCancel(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (kind.pages && id == kProgressShowPagesItem) {
        ShowPagesToggle(dialog);
        return TRUE;
      }
      if (id == kProgressShowTextsItem) {
        OptionToggle(dialog, kOptionShowTexts, kProgressShowTextsItem);
        return TRUE;
      }
      if (!kind.pages && id == kProgressMessageLineItem) {
        OptionToggle(dialog, kOptionMessageLine, kProgressMessageLineItem);
        return TRUE;
      }
      return ProgressCommand(dialog, id) ? TRUE : FALSE;
    }
    case WM_DESTROY:
      if (kind.pages && ProgressOption(kOptionShowPages) && !ProgressOption(kOptionPagesShown)) {
        ProgressOptionSet(kOptionPagesShown, 1);
        OwnerCheckSet(kProgressShowPagesItem, 1);
      }
      EnabledToolBarExact(kProgressToolButton);
      JobErrorNoteClose();
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK PageProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ProgressDialogProc(ProgressDialogKind{true}, dialog, message, wParam);
}

INT_PTR CALLBACK TextSearchProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ProgressDialogProc(ProgressDialogKind{false}, dialog, message, wParam);
}

INT_PTR PageJobRun(HWND owner, const char* templateName, LPTHREAD_START_ROUTINE entry, DLGPROC procedure) {
  WorkerState& worker = Worker();
  if (worker.busy) {
    MessageBeep(MB_OK);
    return 0;
  }
  worker.entry = entry;
  worker.owner = owner;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), templateName, owner, procedure, 0);
  WorkerThreadRelease();
  return result;
}

INT_PTR ListJobRun(HWND owner, const char* templateName, LPTHREAD_START_ROUTINE entry, DLGPROC procedure,
                   ListJobSwitches& switches) {
  if (Worker().busy) {
    MessageBeep(MB_OK);
    return 0;
  }
  struct Word {
    int offset;
    int32_t value, kept;
  } words[3] = {{62, switches.echoLog, 0}, {66, switches.writeLog, 0}, {74, switches.newLog, 0}};
  uint8_t* settings = ModuleSettingsRecord();
  // Put in force for the run only: the record is not marked changed by them.
  for (Word& w : words) {
    if (!settings || w.value < 0) continue;
    std::memcpy(&w.kept, settings + w.offset, sizeof w.kept);
    std::memcpy(settings + w.offset, &w.value, sizeof w.value);
  }
  ProgressOptionSet(kOptionShowTexts, switches.messages);
  ProgressOptionSet(kOptionMessageLine, switches.errors);
  Worker().savedPosition = switches.position;
  const INT_PTR result = PageJobRun(owner, templateName, entry, procedure);
  switches.messages = ProgressOption(kOptionShowTexts);
  switches.errors = ProgressOption(kOptionMessageLine);
  switches.position = Worker().savedPosition;
  for (const Word& w : words)
    if (settings && w.value >= 0) std::memcpy(settings + w.offset, &w.kept, sizeof w.kept);
  return result;
}

}  // namespace modulelib
