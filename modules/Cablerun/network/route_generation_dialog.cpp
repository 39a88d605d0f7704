// The route generation dialog.
#include "network/route_generation_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "base/cablerun_module_state.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "base/analysis_settings.h"
#include "network/channel_reports.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

using namespace cablelists::cableways;

// Runs the modal dialog in which cables are marked for route generation or tied to another cable's
// route. The dialog procedure hands list notifications, menu choices and buttons to the shared
// cable assignment functions, and OK writes the routes back to the cable files. The cable list is
// loaded only when the first row is drawn, and destroying the window frees it along with the cable
// ways. The dialog's state and column layout are static, so they outlast a single opening.
constexpr char kTemplate[] = "Set_Cables_To_Way_Generate_Box";
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kList = 1651, kHelpButton = 2082, kHelpTopic = 221, kRestoreDefaults = 1006;
enum : int32_t {
  kMarkSelected = 32217, kMarkCurrent = 32218, kUnmarkSelected = 32317, kUnmarkCurrent = 32318,
  kFollowSelected = 32219, kFollowCurrent = 32220, kUnfollowSelected = 32319, kUnfollowCurrent = 32320,
};

// The dialog keeps column widths of its own, apart from the cable ways dialog's.
ListControlDesc& Layout() {
  static ListControlDesc layout = CableRowLayoutMake("SetcableWays", kList);
  return layout;
}

// One instance serves every opening: Init renews the window handles and pictures, while the
// default widths stay from the first opening.
struct RouteDialog {
  HWND list = nullptr;
  HBITMAP select = nullptr, follow = nullptr;
  bool firstDraw = true;
  bool placed = false;
  bool defaultsTaken = false;
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
};
RouteDialog& D() {
  static RouteDialog d;
  return d;
}

uint8_t* PositionCell() {
  return reinterpret_cast<uint8_t*>(ChannelPlanningSettingsRecord().routeDialogPos);
}

void FirstLoad() {
  // Cleared before the load, so a row drawn while the list is being filled does not start a second
  // load.
  D().firstDraw = false;
  AssignmentListLoad(D().list, &Layout());
}

// The write-back stops when the keep-running word is 0, which an ended analysis run
// leaves there: on this thread nothing is to stop it.
void RoutesWriteBack() {
  // The earlier state is put back afterwards, so the write-back leaves the word as an ended or
  // running analysis had it.
  const bool keepRunning = WorkerKeepRunning();
  WorkerKeepRunningSet(1);
  WriteCableRoutesToCableFiles();
  WorkerKeepRunningSet(keepRunning ? 1 : 0);
}

void Save(HWND dialog) {
  // The dialog closes with 1 only when the save reports success; otherwise it stays open with the
  // list intact.
  if (AssignmentListSave(dialog, RoutesWriteBack)) EndDialog(dialog, 1);
}

void Init(HWND dialog) {
  RouteDialog& d = D();
  // The widths are taken once, before the columns are created with the user's ini file. The layout
  // is static, so at a later opening it could already hold changed widths.
  if (!d.defaultsTaken) {
    std::memcpy(d.defaults, Layout().currentWidths, sizeof d.defaults);
    d.defaultsTaken = true;
  }
  SetDlgSysMenu(dialog);
  d.firstDraw = true;
  CableWays().currentCable = -1;
  CableWays().snapshot = {};
  AssignmentDialogPlace(dialog, PositionCell());
  d.select = LoadBitmapA(ModuleResourceInstance(), "Select");
  d.follow = LoadBitmapA(ModuleResourceInstance(), "SorLec");
  CableRowPicturesSet(d.select, d.follow);
  d.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Layout(), kUserListIni);
  ListCtrlRowsReset(d.list, &Layout(), 0, -1);
  UpdateAssignmentCommands(dialog, false);
  // Set last, so that moves arriving while the dialog is still being built are reported to
  // AssignmentDialogKeep as not yet placed.
  d.placed = true;
}

void Destroy() {
  RouteDialog& d = D();
  d.placed = false;
  // The widths are saved while the list still exists, before anything is released.
  ListCtrlColumnWidthsSave(&d.list, &Layout(), kUserListIni);
  // The row drawing must let go of the pictures before they are deleted.
  CableRowPicturesSet(nullptr, nullptr);
  for (HBITMAP* picture : {&d.select, &d.follow}) {
    if (*picture) DeleteObject(*picture);
    *picture = nullptr;
  }
  cablelists::CableListMemoryFree();
  CableWaysClear();
}

void Command(HWND dialog, int32_t id) {
  // The marking commands are tried first; only an id they do not take reaches the dialog's own
  // buttons.
  if (RouteMarkCommand(dialog, id)) return;
  switch (id) {
    case IDOK: Save(dialog); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kHelpButton: AssignmentHelpShow(dialog, kHelpTopic); return;
    default: return;
  }
}

void RowDoubleClick(HWND dialog) { ToggleMarkOnDoubleClick(dialog); }
void RowChanging(HWND dialog, intptr_t row) { ActivateCableRow(dialog, row); }

}  // namespace

void ActivateCableRow(HWND dialog, intptr_t row) {
  // A row outside the loaded list only beeps and leaves the current cable unchanged.
  if (row < 0 || row >= cablelists::CableListCount()) {
    MessageBeep(MB_OK);
    return;
  }
  CableWays().currentCable = static_cast<int32_t>(row);
  UpdateAssignmentCommands(dialog, false);
}

void ToggleMarkOnDoubleClick(HWND dialog) {
  if (FieldWritable()) ToggleRouteMarkOfCurrent(dialog);
}

void RouteGenerationPopupMenu(HWND dialog) {
  const AssignmentStates& s = States();
  // From two selected rows on, the texts, command ids and ticks refer to the whole selection;
  // below that they refer to the current cable.
  const bool several = s.SelectedCount >= 2;
  const UINT enabled = FieldWritable() ? MF_ENABLED : MF_GRAYED;
  const struct {
    int32_t one, many;
    const char* textOne;
    const char* textMany;
    const char* accelerator;
    bool ticked;
  } items[] = {
      {kMarkCurrent, kMarkSelected, "Kijelölt kábel megjelölése 'kábel nyomvonal' generálására"_cp,
       "Kijelölt kábelek megjelölése 'kábel nyomvonal' generálására"_cp, "Insert",
       several ? s.AnySelectedUnmarked == 0 : s.CurrentMarked != 0},
      {kUnmarkCurrent, kUnmarkSelected, "Kijelölt kábel 'kábel nyomvonal' generálás megjelölés visszavonása"_cp,
       "Kijelölt kábelek 'kábel nyomvonal' generálás megjelölés visszavonása"_cp, "Delete",
       several ? s.AnySelectedMarked == 0 : s.CurrentMarked == 0},
      {0, 0, nullptr, nullptr, nullptr, false},
      {kFollowCurrent, kFollowSelected, "           + Hozzárendelés másik kábel útvonalához"_cp,
       "           + Hozzárendelés másik kábel útvonalához"_cp, nullptr, false},
      {kUnfollowCurrent, kUnfollowSelected, "           - Másik kábel útvonalához hozzárendelés visszavonása"_cp,
       "           - Másik kábel útvonalához hozzárendelés visszavonása"_cp, nullptr,
       several ? s.AnySelectedFollows == 0 : s.CurrentFollows == 0},
  };
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const auto& item : items) {
    // The entry without a text stands for the separator.
    if (!item.textOne) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::string text = several ? item.textMany : item.textOne;
    if (item.accelerator) text = text + "\t " + " /" + item.accelerator;
    // A ticked item is already in effect and therefore greyed, even in a writable field. With
    // three cables selected and all marked, marking is ticked and unmarking can be chosen; with
    // only some of them marked, both can be chosen.
    const UINT flags = item.ticked ? (MF_CHECKED | MF_GRAYED) : enabled;
    AppendMenuA(menu, MF_STRING | flags, static_cast<UINT_PTR>(several ? item.many : item.one), text.c_str());
  }
  POINT p;
  GetCursorPos(&p);
  // Without a return-command flag the choice arrives at the dialog as WM_COMMAND and takes the
  // same path as the buttons.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, p.x, p.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

INT_PTR CALLBACK RouteGenerationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  RouteDialog& d = D();
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Only requests to draw a whole row are served; pure focus or selection changes count as
      // handled without drawing.
      if (!item || item->CtlType != ODT_LISTVIEW || !(item->itemAction & ODA_DRAWENTIRE)) return TRUE;
      if (d.firstDraw) FirstLoad();
      DrawCableRow(item, d.list, &Layout(), 2);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (static_cast<int32_t>(wParam) != kList) return FALSE;
      // The command states are refreshed here, and this notification does not go on to the general
      // list handler.
      if (n->code == LVN_ITEMCHANGING) {
        UpdateAssignmentCommands(dialog, false);
        return TRUE;
      }
      ListControlNotify(dialog, kList, n, &Layout(), RowChanging, UnmarkSelectedCables, MarkSelectedCables,
                        RowDoubleClick, RouteGenerationPopupMenu, 0);
      return TRUE;
    }
    case WM_COMMAND: Command(dialog, LOWORD(wParam)); return TRUE;
    case WM_HELP: AssignmentHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_MOVE: AssignmentDialogKeep(dialog, d.placed, PositionCell()); return FALSE;
    case WM_SYSCOMMAND:
      // The restore command comes from the system menu, hence WM_SYSCOMMAND; other system commands
      // return FALSE and keep their default handling.
      if (wParam == kRestoreDefaults) {
        ListCtrlColumnWidthsSet(d.list, d.defaults, Layout().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: Destroy(); return FALSE;
    default: return FALSE;
  }
}

void OpenRouteGenerationDialog(HWND owner) {
  // The texts are loaded first because the next call returns only once the dialog has closed.
  LoadAssignmentTexts();
  DialogBoxParamA(ModuleResourceInstance(), kTemplate, owner, RouteGenerationDlgProc, 0);
}
