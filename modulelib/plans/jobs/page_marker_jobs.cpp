// The marker jobs over the pages of a field.
#include "plans/page_marker_jobs.h"

#include "../model/page_markers.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "frame/worker.h"
#include "marked_plans.h"
#include "message_box.h"
#include "plans/page_context.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "plans/page_command_ids.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kShowPagesCheck = 1810, kSecondCheck = 1811;
constexpr int kRefreshCommand = IDM_MARKER_REFRESH;
constexpr int kRefreshMessage = 1667;
constexpr int kPrompt = 114;
constexpr int kEntrySize = 256;
constexpr int32_t kUnset = -16384;

// The progress texts, replaced once from the electrical string table (at most 6, 17
// and 15 characters).
struct Texts {
  char page[16] = "lap...";
  char loading[24] = {};
  char storing[24] = {};
  bool loaded = false;
};
Texts& T() {
  static Texts texts = [] {
    Texts t;
    std::snprintf(t.loading, sizeof t.loading, "%s", "Lap betöltés!...."_cp.c_str());
    std::snprintf(t.storing, sizeof t.storing, "%s", "Lap mentés!...."_cp.c_str());
    return t;
  }();
  return texts;
}

void TextsLoad() {
  Texts& t = T();
  if (t.loaded) return;
  t.loaded = true;
  struct Slot { int id; char* text; int size; };
  const Slot slots[] = {{101, t.page, 7}, {149, t.loading, 18}, {150, t.storing, 16}};
  for (const Slot& s : slots) {
    char text[64] = {};
    ElSysString(s.id, text, s.size);
    if (text[0]) std::snprintf(s.text, static_cast<size_t>(s.size), "%s", text);
  }
}

struct Remembered {
  int32_t x = kUnset, y = kUnset, showPages = 1;
};
Remembered g_remembered;
LPTHREAD_START_ROUTINE g_worker = nullptr;

void LoadPage(int page) { PageLoadWithoutLock(page); }

DWORD Work(bool deleteMarkers) {
  MarkerJobState& job = MarkerJob();
  job.running = 1;
  TextsLoad();
  WorkerState& worker = Worker();
  worker.count = 0;
  const int count = PageList().currentCount;
  worker.total = 3 * count;
  const int start = CurrentFieldState().pageNumber;
  PageNumberRegister(start);
  const bool cleared = WorkerKeepRunning();
  if (cleared) ClearMarkerContextList();
  PageListState& list = PageList();
  for (int i = 1; i <= count && WorkerKeepRunning(); ++i) {
    char progress[64];
    std::snprintf(progress, sizeof progress, "%3i. %s", list.firstPage + i, T().page);
    SetDlgItemTextA(job.dialog, kProgressPageItem, progress);
    SetDlgItemTextA(job.dialog, kProgressInfoItem, T().loading);
    LoadPage(i);
    job.showPagesRunning = job.showPages;
    if (job.showPagesRunning) {
      ViewSet();
      FastWindowRedraw();
    }
    PageProgressAdvance(1);
    if (!WorkerKeepRunning()) break;
    if (deleteMarkers) MarkerShell().deleteAreaSelect(1, 0);
    MarkerShell().orderMarkeredElems();
    PageProgressAdvance(1);
    SetDlgItemTextA(job.dialog, kProgressInfoItem, T().storing);
    SavePageDrawing(i);
    char entry[kEntrySize] = {};
    MarkerShell().contextListFromOnePage(entry, kEntrySize);
    BoundedStrCat(list.titles.data(), entry, list.titles.size());
    BoundedStrCat(list.titles.data(), "\n", list.titles.size());
    PageProgressAdvance(1);
  }
  if (cleared) {
    LoadPage(start);
    ViewSet();
  }
  WindowRedraw();
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->MainWindowHandle) InvalidateRect(host->MainWindowHandle, nullptr, TRUE);
  MessageBeep(MB_ICONWARNING);
  job.running = 0;
  PostMessageA(job.dialog, WM_COMMAND, kWorkerEndedCommand, 0);
  return 0;
}

}  // namespace

MarkerJobState& MarkerJob() {
  static MarkerJobState state;
  return state;
}

INT_PTR CALLBACK MarkerJobDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  MarkerJobState& job = MarkerJob();
  WorkerState& worker = Worker();
  switch (message) {
    case WM_INITDIALOG:
      job.dialog = dialog;
      worker.progressDialog = dialog;
      worker.progressBar = GetDlgItem(dialog, kProgressBarItem);
      if (worker.progressBar) SendMessageA(worker.progressBar, PBM_SETRANGE32, 0, 1000);
      CheckDlgButton(dialog, kShowPagesCheck, job.showPages ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kSecondCheck, job.second ? BST_CHECKED : BST_UNCHECKED);
      if (g_remembered.x != kUnset && g_remembered.y != kUnset)
        SetWindowPos(dialog, nullptr, g_remembered.x, g_remembered.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      WorkerKeepRunningSet(1);
      PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kWorkerStartCommand:
          if (WorkerThreadStart(g_worker) != 0) EndDialog(dialog, 0);
          return TRUE;
        case kWorkerEndedCommand: {
          RECT r{};
          GetWindowRect(dialog, &r);
          g_remembered.x = r.left;
          g_remembered.y = r.top;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case kShowPagesCheck:
          job.showPages = IsDlgButtonChecked(dialog, kShowPagesCheck) == BST_CHECKED;
          return TRUE;
        case kSecondCheck:
          job.second = IsDlgButtonChecked(dialog, kSecondCheck) == BST_CHECKED;
          return TRUE;
        case IDCANCEL:
          // The worker stops after its step and ends the dialog with its 21002.
          WorkerKeepRunningSet(0);
          if (!job.running) EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      worker.progressDialog = nullptr;
      worker.progressBar = nullptr;
      job.dialog = nullptr;
      return TRUE;
  }
  return FALSE;
}

DWORD WINAPI MarkerDeleteWorker(void*) { return Work(true); }
DWORD WINAPI MarkerRefreshWorker(void*) { return Work(false); }

int MarkerPageJob(int deleteMarkers) {
  MarkerJobState& job = MarkerJob();
  int32_t x = kUnset, y = kUnset, show = 1;
  MarkerShell().getUserPageExecute(&x, &y, &show);
  if (job.running) {
    MessageBeep(MB_OK);
    return 1;
  }
  g_remembered.x = x;
  g_remembered.y = y;
  job.showPages = show;
  job.second = 1;
  g_worker = deleteMarkers ? MarkerDeleteWorker : MarkerRefreshWorker;
  const ApplDllVezMu* host = ModuleHost();
  HWND owner = host ? host->MainWindowHandle : nullptr;
  Worker().owner = owner;
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  DialogBoxParamA(resources, deleteMarkers ? "MarkerGeneralDeleteBox" : "MarkerGeneralRefreshBox", owner,
                  MarkerJobDlgProc, 0);
  // Cancel pressed before the worker got going closes the dialog while it runs on.
  WorkerThreadStartedRelease();
  MarkerShell().saveUserPageExecute(g_remembered.x, g_remembered.y, job.showPages);
  PageContextLengthAndIndex();
  SaveMarkerContextList();
  return 0;
}

void MarkerCommandChanges(int32_t changes) {
  const Ell* ell = ModuleEll();
  if (ell && (changes & 1)) MarkerContextListFromShell(*ell);
  const int page = CurrentFieldState().pageNumber;
  if (ell && (changes & 2) && page >= 1 && page <= ELL_PAGE_MARKER_WORDS) PageMarkerWordSet(page, ell->PageMarkerWords[page - 1]);
  MarkerDeleteCommandDone(changes);
}

void MarkerCommandRun(uint32_t commandId) {
  if (Ell* ell = ModuleEll()) MarkerContextListToShell(*ell);
  ExecuteMarkeredCommand(commandId, MarkerCommandChanges);
}

int MarkerDeleteCommandDone(int32_t flags) {
  if (flags & 1) return SaveMarkerContextList();
  if (flags & 2) return SaveMarkerWords();
  if (flags & 4) return MarkerPageJob(1);
  return 0;
}

void MarkerRefreshCommand() {
  const bool keys = (GetKeyState(VK_SHIFT) & 0x8000) || (GetKeyState(VK_CONTROL) & 0x8000) ||
                    (GetKeyState(VK_SPACE) & 0x8000);
  PressedToolBar(kRefreshCommand);
  MessageLine(kRefreshMessage, nullptr);
  if (keys) {
    MarkerPageJob(0);
  } else {
    const int renumbered = MarkerShell().orderMarkeredElems();
    if (MarkerShell().refreshContextListOnePage()) SaveMarkerContextList();
    else if (renumbered) SaveMarkerWords();
    WindowRedraw();
  }
  all_command_arrow_clear();
  if (ModuleBaseState()) ModuleBaseState()->GrafikType = 0;
  ProjectServices().applPageToolSet(-3, 0, 0);
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  MessageLine(kPrompt, resources);
  const int page = CurrentFieldState().pageNumber;
  if (page > 0) MarkerShell().markeredDisabledToolBar(1, PageMarkerWord(page));
  EnabledToolBarAll();
}

}  // namespace modulelib
