// The text services' progress dialog and their one worker thread: every long walk of
// the text services runs on the worker while the modal dialog keeps the interface alive
// and offers Cancel. Cancel only asks the worker to stop: the dialog stays until the
// worker has ended, so that the caller never runs on while the worker still changes the
// drawing.
#include <atomic>
#include <cstdio>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../command/command.h"
#include "dialog_place.h"
#include "text_internal.h"

namespace drawtext {
namespace {

constexpr int kProgressId = 32018;
constexpr int kLayerNameId = 32017;

struct WorkerState {
  std::atomic<int32_t> busy{0};
  LPTHREAD_START_ROUTINE worker = nullptr;
  int32_t argument = 0;
  int32_t attributeKind = 0;
  int32_t layer = 0;
  HWND owner = nullptr;
  std::atomic<HWND> dialog{nullptr};
  std::atomic<HWND> bar{nullptr};
  std::atomic<int64_t> shown{-1};  // the bar's position last posted
  HANDLE thread = nullptr;
};
WorkerState g_worker;

std::atomic<int32_t>& Stop() { return drawcmd::TextServicesStopFlag(); }

void TitleSet(HWND dialog) {
  const bool second = g_worker.argument != 0;
  int32_t id = 0;
  switch (g_worker.attributeKind) {
    case 5: id = second ? 178 : 177; break;
    case 6: id = second ? 181 : 180; break;
    case 2: id = second ? 179 : 0; break;
    default: DialogBoxKozepre(g_worker.owner, dialog); return;
  }
  if (id) SetWindowTextA(dialog, drawbase::BaseString(id));
}

void LayerNameShow(HWND dialog) {
  if (g_worker.layer <= 0 || g_worker.layer > LAYER_COUNT) return;
  char name[LAYER_NAME_SIZE + 1] = {};
  std::memcpy(name, drawbase::Settings().Layers.Names[g_worker.layer - 1], LAYER_NAME_SIZE);
  SetDlgItemTextA(dialog, kLayerNameId, name);
}

void ProgressBarCreate(HWND dialog) {
  InitCommonControls();
  RECT client{};
  GetClientRect(dialog, &client);
  HWND bar = CreateWindowExA(0, "msctls_progress32", "",
                             WS_CHILD | WS_VISIBLE | PBS_SMOOTH | PBS_MARQUEE, client.left + 4,
                             client.bottom - 20, client.right - 6, 18, dialog,
                             reinterpret_cast<HMENU>(kProgressId), nullptr, nullptr);
  if (!bar) return;
  SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
  SendMessageA(bar, PBM_SETSTEP, 1, 0);
  g_worker.shown = -1;
  ShowWindow(bar, SW_SHOW);
  UpdateWindow(bar);
  g_worker.bar = bar;
}

// Cancel, from the user or from the worker's end.
void CancelPressed(HWND dialog) {
  Stop() = 1;
  if (g_worker.thread && g_worker.busy.load() != 0) {
    // The worker ends at its next element and posts Cancel again; until then the
    // dialog stays, with its button spent.
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    return;
  }
  EndDialog(dialog, 0);
}

}  // namespace

}  // namespace drawtext

using namespace drawtext;

void TextServiceWorkerSet(LPTHREAD_START_ROUTINE worker, int32_t attributeKind, int32_t layer) {
  g_worker.worker = worker;
  g_worker.attributeKind = attributeKind;
  g_worker.layer = layer;
}

int32_t TextServiceArgument(void) { return g_worker.argument; }
int32_t TextServiceBusy(void) { return g_worker.busy.load() != 0 ? 1 : 0; }
int32_t TextServiceStopped(void) { return Stop().load() != 0 ? 1 : 0; }

void TextServiceProgress(int64_t done, int64_t total) {
  HWND bar = g_worker.bar.load();
  if (!bar) return;
  const int64_t position = total <= 0 ? 1 : done * 1000 / total;
  // Only a step of the bar is worth a message: a walk reports every record.
  if (position == g_worker.shown.exchange(position)) return;
  // Posted: the window thread may be waiting for this worker to end.
  PostMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void TextServiceTitle(const char* title) {
  if (HWND dialog = g_worker.dialog.load()) SetWindowTextA(dialog, title);
}

DWORD TextServiceWorkerEnd(void) {
  g_worker.busy = 0;
  Stop() = 1;
  if (HWND dialog = g_worker.dialog.load()) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  return 0;
}


HANDLE TextServiceThreadStart(LPTHREAD_START_ROUTINE worker, LPVOID argument) {
  if (!worker) return nullptr;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, worker, argument, CREATE_SUSPENDED, &id);
  if (!thread) return nullptr;
  SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
  ResumeThread(thread);
  return thread;
}

void TextServiceWorkStart(HWND owner, int32_t argument) {
  if (g_worker.busy.load() != 0) {
    MessageBeep(MB_OK);
    return;
  }
  g_worker.argument = argument;
  g_worker.busy = 1;
  g_worker.owner = owner;
  g_worker.thread = nullptr;
  const ApplDllVezMu* host = drawbase::Host();
  DialogBoxParamA(host ? host->BaseResourceInstance : nullptr,
                  g_worker.attributeKind != 0 ? "MadeLayerLineAttrib" : "MadeTextReplaceing",
                  owner, TextServiceProgressDlgProc, 0);
  if (g_worker.thread) {
    WaitForSingleObject(g_worker.thread, INFINITE);
    CloseHandle(g_worker.thread);
    g_worker.thread = nullptr;
  }
  // No worker ran (no dialog, or no thread): nobody else clears the guard.
  g_worker.busy = 0;
  g_worker.dialog = nullptr;
  g_worker.bar = nullptr;
}

INT_PTR CALLBACK TextServiceProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      g_worker.dialog = dialog;
      Stop() = 0;
      TitleSet(dialog);
      LayerNameShow(dialog);
      ProgressBarCreate(dialog);
      PostMessageA(dialog, WM_COMMAND, TEXT_SERVICE_START_COMMAND, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == TEXT_SERVICE_START_COMMAND) {
        if (!g_worker.thread) g_worker.thread = TextServiceThreadStart(g_worker.worker, nullptr);
        if (!g_worker.thread) MessageBeep(MB_OK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        CancelPressed(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      Stop() = 1;
      g_worker.dialog = nullptr;
      g_worker.bar = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
