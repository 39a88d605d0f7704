// The GOOSE creation box: the loading of the devices on its first use, its two tab
// pages, the status line of the message's fit, and the placing of the message it ends
// with; the page factory that the other GOOSE boxes share.
#include <cstdio>
#include <string>

#include "appl_dll_vez_mu.h"
#include "menu/frontleaf_command_ids.h"
#include "command_sequencer.h"
#include "frame/dialog_pos.h"
#include "frame/geometry.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "frame/worker.h"
#include "goose/goose_place.h"
#include "goose/goose_positions.h"
#include "iec/goose_records.h"
#include "goosebox/goose_boxes.h"
#include "goosebox/page_common.h"
#include "gooseconfig/goose_box_events.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/list_drawing.h"
#include "iec/dataset_assign.h"
#include "iec/device_tables.h"
#include "iec/goose_work.h"
#include "message_box.h"
#include "paths.h"
#include "point_input.h"
#include "record_api.h"
#include "toolbar_state.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTabControl = 1651, kProgressText = 2049, kFirstPaintHidden = 1673, kStatusText = 10502;
constexpr int kHelpButton = 2082, kCloseCommand = 7;
constexpr int32_t kPlaceCommand = IDM_FRONTLEAF_GOOSE_PLACE;
constexpr int32_t kPointPrompt = 2011, kTabTexts = 2016, kDoneMessage = 114;
// The help pages of the box's two pages: the messages and the inputs.
constexpr int32_t kMessagesTopic = 320, kInputsTopic = 334;
constexpr int kStatusTextLength = 260;
constexpr uint8_t kMoved = 1, kSized = 2, kPainted = 4, kFirstDrawDone = 8;
// The list box's flags word, as its status line reads it.
constexpr int32_t kListBoxOnlyDrawn = 0x100, kListBoxProblem = 0x80;
constexpr const char* kPositionName = "MadeGooseDlg";

struct Position {
  DialogPosRecord written{DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET};
  DialogPosRecord live{DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET};
};
Position& BoxPosition() {
  static Position position;
  return position;
}

void TopicHelp(HWND dialog, int32_t topic) {
  char help[MAX_PATH] = {};
  SetSystemHelpName("CoverPage", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

void Help(HWND dialog, const GooseHostBoxStyle& style) {
  if (style.help) style.help(dialog);
  else TopicHelp(dialog, style.helpTopic);
}

void CreationBoxHelp(HWND dialog) { TopicHelp(dialog, GooseBoxes().currentTab == 1 ? kInputsTopic : kMessagesTopic); }

// The pages that exist: the tables resolved, the tabs shown with the current page.
void PagesShow(HWND dialog, const GooseHostBoxStyle& style) {
  GooseBoxState& b = GooseBoxes();
  // The pick box shows the configuration as it stands: nothing is switched on its pages.
  if (style.take) GooseSelected().browseMode = true;
  InputRowsResolve();
  if (style.loaded) style.loaded(dialog);
  ShowWindow(GetDlgItem(dialog, kProgressText), SW_HIDE);
  HWND tabs = GetDlgItem(dialog, kTabControl);
  ShowWindow(tabs, SW_SHOW);
  // With the inputs-only switch the pick box's one tab is the input box.
  const bool single = style.take && b.inputsOnly;
  const int32_t tabCount = single ? 1 : style.tabCount;
  TabItemsInsert(dialog, GooseBoxResources(), kTabControl, tabCount, single ? kTabTexts + 1 : kTabTexts);
  if (*style.currentTab < 0 || *style.currentTab >= tabCount) *style.currentTab = 0;
  TabCtrl_SetCurSel(tabs, *style.currentTab);
  b.currentPage = (style.pageCreate ? style.pageCreate : GooseBoxPageCreate)(tabs, *style.currentTab);
  if (style.list) GooseCreationStatusShow(dialog);
  WorkerKeepRunningSet(1);
}

// The first draw of the box: the pages at once, or the loading worker first; the list
// always loads afresh, for the drawings may have changed since.
void FirstDraw(HWND dialog, const GooseHostBoxStyle& style) {
  GooseBoxState& b = GooseBoxes();
  b.paintState |= kFirstDrawDone;
  ShowWindow(GetDlgItem(dialog, kFirstPaintHidden), SW_HIDE);
  if (IecTablesLoaded() && !style.list) {
    PostMessageA(dialog, WM_COMMAND, kWorkerShowCommand, 0);
  } else {
    ShowWindow(GetDlgItem(dialog, kTabControl), SW_HIDE);
    PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
  }
}

void PreviewHookRemove() {
  ApplDllVezMu* host = ModuleHost();
  if (host && host->CommandRedrawHook == GooseMessagePreviewDraw) host->CommandRedrawHook = nullptr;
}

// The message of the work areas placed at the preview point.
void MessagePlace(HWND owner) {
  const GoosePreviewPoint at = GoosePreviewBasePoint();
  GooseMessagePlace(owner, static_cast<int16_t>(GetWriteLayer()), at.x, at.y, 0, GooseSelected().controlBlockId,
                    GooseBoxes().inputPage != 0);
}

void WorkListsEmpty() {
  GooseWorkListsClear();
  GooseGraphics().inputEntries.clear();
}

std::string SizeText(int32_t first) {
  const GooseExtents& e = GooseGraphics().extents;
  char size[64];
  std::snprintf(size, sizeof size, "\n [%.1fx%.1f]", e.maxX - e.minX, e.maxY - e.minY);
  return ModuleString(first) + size;
}

void EventMessageRows(HWND box) {
  if (box && box == GooseBoxes().pageWindows[0]) GooseMessageDataBuild(box);
}
void EventInputs(HWND box) {
  if (box && box == GooseBoxes().pageWindows[1]) GooseInputDataBuild();
}

}  // namespace

GooseBoxState& GooseBoxes() {
  static GooseBoxState state;
  return state;
}

void GooseBoxEventsSet() {
  GooseBoxEvents events;
  events.messageRowsChanged = EventMessageRows;
  events.inputsChanged = EventInputs;
  events.inputRowsChanged = GooseInputListsRefill;
  GooseBoxEventsInstall(events);
}

HWND GooseBoxPageCreate(HWND tabControl, int32_t page) {
  const bool browse = GooseSelected().browseMode;
  const char* name = nullptr;
  DLGPROC procedure = nullptr;
  if (page == 0) {
    name = browse ? "IEC_61850_Goose_List_Box_A" : "IEC_61850_Goose_Made_Box_A";
    procedure = MaintenanceBoxDlgProc;
  } else if (page == 1) {
    name = browse ? "IEC_61850_Goose_List_Box_B" : "IEC_61850_Goose_Made_Box_B";
    procedure = InputBoxDlgProc;
  } else if (page == 2 && browse) {
    name = "IEC_61850_Goose_List_Box_C";
    procedure = GooseListPageCProc;
  }
  if (!name || !tabControl) return nullptr;
  HWND made = CreateDialogParamA(GooseBoxResources(), name, tabControl, procedure, 0);
  if (made) TabPagePlace(tabControl, made);
  return made;
}

void GooseCreationStatusShow(HWND box) {
  GooseBoxState& b = GooseBoxes();
  b.placeFlag = 0;
  std::string text;
  int32_t state = 4;
  if (GooseSelected().browseMode) {
    if (b.listBoxFlags & kListBoxOnlyDrawn) text = ModuleString(2024), state = 3;
    else if (b.listBoxFlags & kListBoxProblem) text = ModuleString(2023), state = 2;
    else text = ModuleString(2022), state = 1;
  } else {
    const GoosePreviewPoint at = GoosePreviewBasePoint();
    GooseInsertion() = {at.x, at.y};
    switch (GooseMessageFitCheck(b.inputPage != 0)) {
      case 1: text = ModuleString(1559), state = 1; break;
      case 2: text = SizeText(1558), state = 3; break;
      case 3: text = SizeText(1560), state = 3; break;
      case 4: text = ModuleString(1560) + "\n" + ModuleString(1561), state = 2, b.placeFlag = 1; break;
      case 5: text = ModuleString(1559) + "\n" + ModuleString(1561), state = 2, b.placeFlag = 1; break;
      case 6: text = ModuleString(1562), state = 3; break;
      default: text = ModuleString(1557), state = 4; break;
    }
  }
  if (text.size() > kStatusTextLength) text.resize(kStatusTextLength);
  if (!box) return;
  SetDlgItemTextA(box, kStatusText, text.c_str());
  StatusIconDraw(box, state);
}

int32_t GooseCreationBoxRun(HWND owner) {
  GooseBoxState& b = GooseBoxes();
  GooseSelection& s = GooseSelected();
  s.browseMode = s.pickMode = false;
  b.inputsOnly = 0;
  b.listBoxFlags = 0;
  GooseMessagePreviewDraw(0);
  const INT_PTR result =
      DialogBoxParamA(GooseBoxResources(), "IEC_61850_Goose_Made_Box", owner, GooseCreationBoxDlgProc, 0);
  // A second Close while the load stops closes the box before the loader is through.
  WorkerThreadStartedRelease();
  PreviewHookRemove();
  RubberBandStep(4);
  if (result == IDOK) {
    if (b.placeFlag) {
      ProcessItem(Point, RubberBandStep, kPointPrompt, ModuleResourceInstance(), 0);
      ProcessItem(GooseMessagePlaceStep, nullptr, 0, nullptr, 0);
      CommandProcessing();
      return 0;
    }
    MessagePlace(owner);
  } else {
    EnabledToolBarAll();
  }
  WorkListsEmpty();
  return result == IDOK ? 1 : 0;
}

int32_t GooseMessagePlaceStep() {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status != 1) return 0;
  PressedToolBar(kPlaceCommand);
  GooseBoxState& b = GooseBoxes();
  GoosePreviewBasePoint() = {point[0], point[1]};
  if (b.placeFlag) {
    b.placeFlag = 0;
    MessagePlace(ModuleMainWindow());
    WorkListsEmpty();
    return GooseMessagePlaceCommand();
  }
  if (GooseCreationBoxRun(ModuleMainWindow()) != 0) return GooseMessagePlaceCommand();
  return 0;
}

INT_PTR GooseHostBoxMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const GooseHostBoxStyle& style) {
  GooseBoxState& b = GooseBoxes();
  switch (message) {
    case WM_INITDIALOG: {
      b.hostingBox = dialog;
      WorkerKeepRunningSet(0);
      // The box's first size and place were heard while its frame was made.
      b.paintState &= kMoved | kSized;
      b.icons = GooseIconStripLoad();
      if (style.list || style.take) return TRUE;
      {
        Position& p = BoxPosition();
        DialogPosRead(kPositionName, &p.written, &p.live);
        WindowMoveToSaved(dialog, p.live.x, p.live.y);
      }
      return TRUE;
    }
    case WM_MOVE:
      GetWindowRect(dialog, &b.rectangle);
      b.paintState |= kMoved;
      return FALSE;
    case WM_SIZE:
      b.paintState |= kSized;
      return FALSE;
    case WM_PAINT:
      b.paintState |= kPainted;
      // The status area draws after the box: its first draw request starts the pages.
      if (!(b.paintState & kFirstDrawDone)) InvalidateRect(GetDlgItem(dialog, kStatusIconItem), nullptr, TRUE);
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if ((b.paintState & (kMoved | kSized | kPainted)) == (kMoved | kSized | kPainted) &&
          !(b.paintState & kFirstDrawDone)) {
        FirstDraw(dialog, style);
        return TRUE;
      }
      if (item && item->CtlID == kStatusIconItem) {
        // The pick box has no status line: its area only starts the pages.
        if (!style.take) GooseCreationStatusShow(dialog);
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY:
      return TabNotifyHandle(&b.currentPage, GooseBoxResources(), kTabControl,
                             reinterpret_cast<const NMHDR*>(lParam), style.currentTab,
                             style.pageCreate ? style.pageCreate : GooseBoxPageCreate, kTabTexts);
    case WM_HELP:
      Help(dialog, style);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kWorkerStartCommand:
          b.loadingStarted = 1;
          Worker().owner = dialog;
          if (style.list) IecDeviceTablesReset();
          WorkerThreadStart(IecDevicesLoadThread);
          return TRUE;
        case kWorkerLoadedCommand:
          if (IecTablesLoaded()) {
            b.loadingStarted = 0;
            PagesShow(dialog, style);
          } else {
            EndDialog(dialog, 0);
          }
          return TRUE;
        case kWorkerShowCommand:
          PagesShow(dialog, style);
          return TRUE;
        case kHelpButton:
          Help(dialog, style);
          return TRUE;
        case IDOK:
          if (style.take) {
            EndDialog(dialog, style.take(dialog) ? 0 : IDOK);
            return TRUE;
          }
          // The list only shows: its OK closes it as Cancel does.
          if (style.list) {
            if (WorkerKeepRunning()) EndDialog(dialog, 0);
            else WorkerKeepRunningSet(1);
            return TRUE;
          }
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
        case kCloseCommand:
          if (WorkerKeepRunning()) EndDialog(dialog, 0);
          else WorkerKeepRunningSet(1);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY: {
      if (b.currentPage) DestroyWindow(b.currentPage);
      b.currentPage = nullptr;
      if (b.icons) DeleteObject(b.icons);
      b.icons = nullptr;
      if (!style.list && !style.take) {
        Position& p = BoxPosition();
        if (b.rectangle.right > b.rectangle.left) {
          p.live.x = b.rectangle.left;
          p.live.y = b.rectangle.top;
        }
        DialogPosWrite(kPositionName, &p.written, &p.live);
      }
      GooseSelected().pending.clear();
      GooseSelected().members.clear();
      b.hostingBox = nullptr;
      return FALSE;
    }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK GooseCreationBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const GooseHostBoxStyle style{false,   2,       kMessagesTopic, &GooseBoxes().currentTab, nullptr,
                                       nullptr, nullptr, CreationBoxHelp};
  return GooseHostBoxMessage(dialog, message, wParam, lParam, style);
}
