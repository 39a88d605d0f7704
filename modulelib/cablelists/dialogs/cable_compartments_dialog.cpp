// The cable compartments dialog: every cable of the plan's list with its compartment and
// route marks, and the compartment selector it shares with the cable ways dialog.
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "output_targets.h"
#include "stores/field_unit.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace cablelists::cableways {

namespace {

constexpr char kTemplate[] = "SetKabelsToPeaceBox";
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kList = 1651, kHelpButton = 2082, kHelpTopic = 211, kRestoreDefaults = 1006;
constexpr char kPictureNames[12][8] = {"Peace1A", "Peace2A", "Peace3A", "Peace4A", "Peace1B", "Peace2B",
                                       "Peace3B", "Peace4B", "Peace2C", "Peace3C", "Select",  "SorLec"};

ListControlDesc& Layout() {
  static const int32_t widths[15] = {0, 36, 70, 90, 90, 30, 70, 70, 70, 90, 60, 60, 30, 90, 90};
  static ListControlDesc layout = ListCtrlRecordMake("SetKabelWays", 15, 22240, kList, widths);
  return layout;
}

struct CompartmentsDialog {
  HWND list = nullptr;
  HBITMAP pictures[12] = {};
  ToolTipList tips{};
  bool firstDraw = true;
  bool placed = false;
  bool defaultsTaken = false;
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
};
CompartmentsDialog& D() {
  static CompartmentsDialog d;
  return d;
}

void FirstLoad() {
  D().firstDraw = false;
  AssignmentListLoad(D().list, &Layout());
}

// The dialog stays open when a list file could not be written, so nothing is lost.
void Save(HWND dialog) {
  if (AssignmentListSave(dialog, CableWaysRoutesWriteBack)) EndDialog(dialog, 1);
}

}  // namespace

namespace {

std::string StateListName() {
  const std::string state = std::string(CableListDataFolder()) + "Cableroll.Sta";
  LoadDataState(state.c_str(), &CableListState(), sizeof(CableListStateRecord));
  char name[22] = "";
  std::snprintf(name, sizeof name, "%.*s", 20, CableListState().listName);
  return name;
}

}  // namespace

void AssignmentListLoad(HWND list, ListControlDesc* layout) {
  WaitCursorBegin();
  ReadKabFile(PlanFilePath("KabelList", "Kab").c_str());
  if (CableListCount() == 0) {
    const std::string name = StateListName();
    if (!name.empty()) LoadKabFile(name.c_str());
  }
  SnapshotAssignments();
  const int32_t rows = CableListCount();
  ListCtrlRowsReset(list, layout, rows, rows > 0 ? 0 : -1);
  WaitCursorEnd();
}

bool AssignmentListSave(HWND dialog, void (*routesWriteBack)()) {
  WaitCursorBegin();
  const std::string name = StateListName();
  CableList().changed = 1;
  bool written = name.empty() || WriteKabFileTold(dialog, KabFilePath(name.c_str()).c_str()) == 1;
  written = WriteKabFileTold(dialog, PlanFilePath("KabelList", "Kab").c_str()) == 1 && written;
  if (written) routesWriteBack();
  WaitCursorEnd();
  return written;
}

namespace {

void Init(HWND dialog) {
  CompartmentsDialog& d = D();
  if (!d.defaultsTaken) {
    std::memcpy(d.defaults, Layout().currentWidths, sizeof d.defaults);
    d.defaultsTaken = true;
  }
  SetDlgSysMenu(dialog);
  CableWays().currentCable = -1;
  CableWays().snapshot = {};
  d.firstDraw = true;
  AssignmentDialogPlace(dialog, CableWaysSettingsGet().compartments);
  for (int k = 0; k < 12; ++k) {
    d.pictures[k] = LoadBitmapA(ModuleResourceInstance(), kPictureNames[k]);
    if (k < 10 && d.pictures[k]) SetBmpBackColor(dialog, d.pictures[k]);
  }
  CableRowPicturesSet(d.pictures[10], d.pictures[11]);
  d.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Layout(), kUserListIni);
  ListCtrlRowsReset(d.list, &Layout(), 0, -1);
  SetModulRc(ModuleResourceInstance());
  d.tips = {};
  const struct {
    int32_t control, text;
  } tips[] = {{32101, 9285}, {32102, 9286}, {32103, 9278}, {32104, 9279}, {32105, 9280}, {32106, 9281},
              {32107, 9282}, {32204, 9279}, {32205, 9280}, {32206, 9281}, {32207, 9282}, {32305, 9287},
              {32306, 9287}};
  for (const auto& t : tips) SetToolTipWindow(&d.tips, dialog, t.control, t.text, 0);
  ShowCompartmentSetting(dialog, false, D().pictures);
  d.placed = true;
}

void Destroy(HWND dialog) {
  CompartmentsDialog& d = D();
  d.placed = false;
  ListCtrlColumnWidthsSave(&d.list, &Layout(), kUserListIni);
  DestroyToolTipWindow(&d.tips, dialog);
  CableRowPicturesSet(nullptr, nullptr);
  for (HBITMAP& picture : d.pictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
  CableListMemoryFree();
  CableWaysClear();
}

void Command(HWND dialog, int32_t id) {
  if (id >= 32210 && id <= 32216) return SetCompartmentOfSelected(dialog, false, kCompartmentCodes[id - 32210]);
  if (id >= 32310 && id <= 32316) return SetCompartmentOfAll(dialog, false, kCompartmentCodes[id - 32310]);
  if (CompartmentSelectorCommand(dialog, id)) {
    ShowCompartmentSetting(dialog, false, D().pictures);
    InvalidateRect(D().list, nullptr, FALSE);
    return;
  }
  switch (id) {
    case IDOK: Save(dialog); return;
    case IDCANCEL:
    case 7: EndDialog(dialog, 0); return;
    case kHelpButton: AssignmentHelpShow(dialog, kHelpTopic); return;
    case 32101: SetCompartmentOfSelected(dialog, false, CompartmentSetting()); return;
    case 32102: SetCompartmentOfAll(dialog, false, CompartmentSetting()); return;
    case 32217: MarkCablesForRouteGeneration(dialog, false, true); return;
    case 32218: MarkCablesForRouteGeneration(dialog, true, true); return;
    case 32317: MarkCablesForRouteGeneration(dialog, false, false); return;
    case 32318: MarkCablesForRouteGeneration(dialog, true, false); return;
    case 32219: CableToOtherPathGenerate(dialog, false, true); return;
    case 32220: CableToOtherPathGenerate(dialog, true, true); return;
    case 32319: CableToOtherPathGenerate(dialog, false, false); return;
    case 32320: CableToOtherPathGenerate(dialog, true, false); return;
    default: return;
  }
}

void Selected(HWND dialog, intptr_t item) { CompartmentCableSelected(dialog, item); }

}  // namespace

void CompartmentCableSelected(HWND dialog, intptr_t item) {
  if (item < 0 || item >= CableListCount()) {
    MessageBeep(0);
    return;
  }
  CableWays().currentCable = static_cast<int32_t>(item);
  UpdateAssignmentCommands(dialog, false);
}

void CompartmentRowClick(HWND dialog, POINT cursor) {
  if (!FieldWritable()) return;
  const int32_t c = CableRowColumnAt(D().list, Layout(), cursor);
  if (c == 0) return;
  if (c <= 13) SetCompartmentOfSelected(dialog, false, CompartmentSetting());
  else ToggleRouteMarkOfCurrent(dialog);
}

INT_PTR CALLBACK CableCompartmentsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CompartmentsDialog& d = D();
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlType != ODT_LISTVIEW || !(item->itemAction & ODA_DRAWENTIRE)) return TRUE;
      // The first draw loads the list and draws nothing: the refill draws the rows.
      if (d.firstDraw) {
        FirstLoad();
        return TRUE;
      }
      DrawCableRow(item, d.list, &Layout(), 0);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (static_cast<int32_t>(wParam) != kList) return FALSE;
      ListControlNotify(dialog, kList, n, &Layout(), Selected, UnmarkSelectedCables, MarkSelectedCables, nullptr,
                        ChannelWayPopupMenu, 0);
      if (n->code == NM_CLICK) CompartmentRowClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n)->ptAction);
      // After the change: a row taken out of the selection counts no more.
      if (n->code == LVN_ITEMCHANGED) UpdateAssignmentCommands(dialog, false);
      return TRUE;
    }
    case WM_COMMAND: Command(dialog, LOWORD(wParam)); return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&d.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&d.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&d.tips, dialog);
      return FALSE;
    case WM_MOVE: AssignmentDialogKeep(dialog, d.placed, CableWaysSettingsGet().compartments); return FALSE;
    case WM_HELP: AssignmentHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == kRestoreDefaults) {
        ListCtrlColumnWidthsSet(d.list, d.defaults, Layout().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: Destroy(dialog); return FALSE;
    default: return FALSE;
  }
}

void CableCompartmentsBox(HWND mainWindow) {
  PressedToolBar(13864);
  LoadAssignmentTexts();
  DialogBoxParamA(ModuleResourceInstance(), kTemplate, mainWindow, CableCompartmentsDlgProc, 0);
  EnabledToolBarAll();
}

}  // namespace cablelists::cableways
