// The GOOSE list box of command 14648: the loaded IEC 61850 objects of all fields on the
// maintenance and input pages in browse mode, and a third page whose job brings the
// stored cover page positions in line with the drawn GOOSE elements.
#include <string>

#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "frame/worker.h"
#include "goose/positions_refresh.h"
#include "goosebox/goose_boxes.h"
#include "goosebox/page_common.h"
#include "gooseconfig/device_names_sync.h"
#include "gooseconfig/goose_selection.h"
#include "iec/device_tables.h"
#include "iec/goose_elements.h"
#include "plans/page_memory.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTabControl = 1651, kProgressText = 2049;
constexpr int kUpdateButton = 32101, kClearButton = 32102;
constexpr int32_t kTabCount = 3;
constexpr int32_t kHelpTopic = 330;
constexpr int32_t kListBoxProblem = 0x80;

int32_t g_currentTab = 0;

// What the load's survey and comparisons found (a difference, an object only drawn)
// shows in the status line and enables the refresh of page C.
void DrawingCompare(HWND) {
  GooseDrawnElementsCollect();
  GooseBoxes().listBoxFlags |= GooseSummaryBits();
}

void UpdateButtonsEnable(HWND page, bool on) {
  EnableWindow(GetDlgItem(page, kUpdateButton), on && (GooseBoxes().listBoxFlags & kListBoxProblem) ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kClearButton), on ? TRUE : FALSE);
}

}  // namespace

DWORD WINAPI IecGraphicsUpdateThread(LPVOID) {
  HWND page = Worker().progressDialog;
  HWND host = GooseBoxes().hostingBox;
  EnableWindow(GetDlgItem(host, kTabControl), FALSE);
  UpdateButtonsEnable(page, false);
  ShowWindow(GetDlgItem(page, kProgressText), SW_SHOW);
  SetDlgItemTextA(page, kProgressText, "Update IEC 61850 object graphical data: Start");
  SqlBegin(0);
  GooseObjectPositionsUpdate(page);
  if (!WorkerKeepRunning()) {
    InputRowsResolve();
    PhysicalDeviceNamesSyncAllFields(page, &GooseBoxes().listBoxFlags);
  }
  SqlCommit(0);
  GooseBoxes().listBoxFlags &= ~kListBoxProblem;
  GooseCreationStatusShow(host);
  EnableWindow(GetDlgItem(host, kTabControl), TRUE);
  UpdateButtonsEnable(page, true);
  EditAppendLine(page, 1, "Update IEC 61850 object graphical data: Redy");
  WorkerKeepRunningSet(1);
  return 0;
}

INT_PTR CALLBACK GooseListPageCProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      ShowWindow(GetDlgItem(dialog, kProgressText), SW_HIDE);
      UpdateButtonsEnable(dialog, true);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kUpdateButton:
          // Off before the job runs, so that nothing is pressed twice meanwhile.
          UpdateButtonsEnable(dialog, false);
          Worker().progressDialog = dialog;
          WorkerKeepRunningSet(0);
          WorkerThreadStart(IecGraphicsUpdateThread);
          return TRUE;
        case kClearButton:
          SetDlgItemTextA(dialog, kProgressText, "");
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK GooseListBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const GooseHostBoxStyle style{true, kTabCount, kHelpTopic, &g_currentTab, DrawingCompare, nullptr, nullptr, nullptr};
  return GooseHostBoxMessage(dialog, message, wParam, lParam, style);
}

int32_t GooseListBox(HWND owner) {
  GooseBoxState& b = GooseBoxes();
  GooseSelection& s = GooseSelected();
  s.browseMode = true;
  s.pickMode = false;
  b.inputsOnly = 0;
  b.listBoxFlags = 0;
  b.paintState = 0;
  // The load surveys the cover pages of the field and compares what is drawn with the
  // stored positions and the circuit devices.
  GooseElements() = GooseElementTables{};
  GooseSummaryBits() = 0;
  GooseDrawingCheckSwitch() = 1;
  const INT_PTR result = DialogBoxParamA(GooseBoxResources(), "IEC_61850_Goose_List_Box", owner, GooseListBoxProc, 0);
  WorkerThreadStartedRelease();
  GooseDrawingCheckSwitch() = 0;
  s.browseMode = false;
  return result == IDOK ? 1 : 0;
}
