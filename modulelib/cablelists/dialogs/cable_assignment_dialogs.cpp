// The share of the cable ways and cable compartments dialogs: opening, closing, the
// common commands and messages, the compartment selector, the plan's cable list loaded
// and saved.
#include "cable_assignment_dialogs.h"

#include <cstdio>
#include <string>

#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "output_targets.h"
#include "toolbar_state.h"

using namespace modulekit;

namespace cablelists::cableways {

namespace {

constexpr int32_t kHelpButton = 2082, kPlaceSelected = 32101, kPlaceAll = 32102;
constexpr int32_t kByIdentifier = 32103, kLastRadio = 32107, kFirstPicture = 32204, kSecondForbidden = 32305,
                  kThirdForbidden = 32306;
constexpr char kPictureNames[12][8] = {"Peace1A", "Peace2A", "Peace3A", "Peace4A", "Peace1B", "Peace2B",
                                       "Peace3B", "Peace4B", "Peace2C", "Peace3C", "Select",  "SorLec"};

struct ToolTip {
  int32_t control, text;
};
// The path buttons' tips, which only the ways dialog has, come first.
constexpr ToolTip kPathTips[] = {{1614, 9283}, {2061, 9284}};
constexpr ToolTip kTips[] = {{32101, 9285}, {32102, 9286}, {32103, 9278}, {32104, 9279}, {32105, 9280},
                             {32106, 9281}, {32107, 9282}, {32204, 9279}, {32205, 9280}, {32206, 9281},
                             {32207, 9282}, {32305, 9287}, {32306, 9287}};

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

void AssignmentHelpShow(HWND owner, int32_t topic) { SystemHelpShow(owner, "CablePlan", topic); }

int32_t CableRowColumnAt(HWND list, const ListControlDesc& layout, POINT cursor) {
  LVHITTESTINFO hit{};
  hit.pt = cursor;
  const int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (row < 0) return 0;
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  int32_t border = r.left;
  for (int32_t c = 1; c <= 14; ++c) {
    const int32_t next = border + layout.currentWidths[c];
    if (cursor.x > border && cursor.x < next) return c;
    border = next;
  }
  return 0;
}

// The compartment selector.
void ShowCompartmentSetting(HWND dialog, bool waysMode, const HBITMAP* pictures) {
  const uint8_t s = CompartmentSetting();
  const bool writable = FieldWritable();
  int32_t chosen = 0;  // 0 by identifier, 1 first, 2 second, 3 third, 4 last
  if (s & 0x01) chosen = 1;
  else if (s & 0x02) chosen = 2;
  else if (s & 0x04) chosen = 3;
  else if (s & 0x20) chosen = 4;
  CheckRadioButton(dialog, kByIdentifier, kLastRadio, kByIdentifier + chosen);
  for (int32_t k = 1; k <= 4; ++k) {
    int32_t picture = 4 + (k - 1);  // the "B" picture
    if (k == chosen) picture = (s & 0x40) && (k == 2 || k == 3) ? 8 + (k - 2) : k - 1;
    HWND button = GetDlgItem(dialog, kFirstPicture + k - 1);
    SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pictures[picture]));
    SendMessageA(button, BM_SETSTATE, k == chosen && writable ? TRUE : FALSE, 0);
  }
  CheckDlgButton(dialog, kSecondForbidden, chosen == 2 && (s & 0x40) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kThirdForbidden, chosen == 3 && (s & 0x40) ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kSecondForbidden), chosen == 2 && writable ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kThirdForbidden), chosen == 3 && writable ? TRUE : FALSE);
  if (!writable)
    for (int32_t id : {32103, 32104, 32105, 32106, 32107, 32217, 32317, 32219, 32319})
      EnableWindow(GetDlgItem(dialog, id), FALSE);
  UpdateAssignmentCommands(dialog, waysMode);
  if (!writable)
    for (int32_t id : {32217, 32317, 32219, 32319}) EnableWindow(GetDlgItem(dialog, id), FALSE);
}

bool CompartmentSelectorCommand(HWND dialog, int32_t id) {
  uint8_t& s = CompartmentSetting();
  const bool writable = FieldWritable();
  switch (id) {
    case 32103: s = 0; break;
    case 32104:
    case 32204: if (writable) s = static_cast<uint8_t>((s & 0x99) | 0x01); break;
    case 32105:
    case 32205: if (writable) s = static_cast<uint8_t>((s & 0xDA) | 0x02); break;
    case 32106:
    case 32206: if (writable) s = static_cast<uint8_t>((s & 0xDC) | 0x04); break;
    case 32107:
    case 32207: if (writable) s = static_cast<uint8_t>((s & 0xB8) | 0x20); break;
    case 32305:
      if (!(s & 0x02)) s = static_cast<uint8_t>((s & 0xDA) | 0x02);
      s ^= 0x40;
      break;
    case 32306:
      if (!(s & 0x04)) s = static_cast<uint8_t>((s & 0xDC) | 0x04);
      s ^= 0x40;
      break;
    default: return false;
  }
  (void)dialog;
  return true;
}

void AssignmentDialogOpen(HWND dialog, AssignmentDialogState& d, const uint8_t* cell) {
  SetDlgSysMenu(dialog);
  CableWays().snapshot = {};
  CableWays().currentCable = -1;
  d.firstDraw = true;
  AssignmentDialogPlace(dialog, cell);
  for (int k = 0; k < 12; ++k) {
    d.pictures[k] = LoadBitmapA(ModuleResourceInstance(), kPictureNames[k]);
    if (k < 10 && d.pictures[k]) SetBmpBackColor(dialog, d.pictures[k]);
  }
  CableRowPicturesSet(d.pictures[10], d.pictures[11]);
}

void AssignmentDialogShown(HWND dialog, AssignmentDialogState& d, bool waysMode) {
  SetModulRc(ModuleResourceInstance());
  d.tips = {};
  if (waysMode)
    for (const ToolTip& t : kPathTips) SetToolTipWindow(&d.tips, dialog, t.control, t.text, 0);
  for (const ToolTip& t : kTips) SetToolTipWindow(&d.tips, dialog, t.control, t.text, 0);
  ShowCompartmentSetting(dialog, waysMode, d.pictures);
  d.placed = true;
}

void AssignmentDialogClosed(HWND dialog, AssignmentDialogState& d) {
  DestroyToolTipWindow(&d.tips, dialog);
  CableRowPicturesSet(nullptr, nullptr);
  for (HBITMAP& picture : d.pictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
  CableListMemoryFree();
  CableWaysClear();
}

bool AssignmentDialogCommand(HWND dialog, AssignmentDialogState& d, int32_t id, bool waysMode, HWND list,
                             void (*routesWriteBack)(), int32_t helpTopic) {
  if (id >= 32210 && id <= 32216) return SetCompartmentOfSelected(dialog, waysMode, kCompartmentCodes[id - 32210]), true;
  if (id >= 32310 && id <= 32316) return SetCompartmentOfAll(dialog, waysMode, kCompartmentCodes[id - 32310]), true;
  if (CompartmentSelectorCommand(dialog, id)) {
    ShowCompartmentSetting(dialog, waysMode, d.pictures);
    InvalidateRect(list, nullptr, FALSE);
    return true;
  }
  if (RouteMarkCommand(dialog, id)) return true;
  switch (id) {
    case IDOK:
      if (AssignmentListSave(dialog, routesWriteBack)) EndDialog(dialog, 1);
      return true;
    case IDCANCEL:
    case 7: EndDialog(dialog, 0); return true;
    case kHelpButton: AssignmentHelpShow(dialog, helpTopic); return true;
    case kPlaceSelected: SetCompartmentOfSelected(dialog, waysMode, CompartmentSetting()); return true;
    case kPlaceAll: SetCompartmentOfAll(dialog, waysMode, CompartmentSetting()); return true;
    default: return false;
  }
}

bool AssignmentDialogMessage(HWND dialog, AssignmentDialogState& d, UINT message, WPARAM wParam, LPARAM lParam,
                             uint8_t* cell, int32_t helpTopic, INT_PTR* result) {
  *result = FALSE;
  switch (message) {
    case WM_SETCURSOR: CallToolTipWindow(&d.tips, dialog, wParam, lParam); return true;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&d.tips, dialog); return true;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&d.tips, dialog);
      return true;
    case WM_MOVE: AssignmentDialogKeep(dialog, d.placed, cell); return true;
    case WM_HELP:
      AssignmentHelpShow(dialog, helpTopic);
      *result = TRUE;
      return true;
    default: return false;
  }
}

void AssignmentCableListNotify(HWND dialog, const NMHDR* n, ListControlDesc* layout,
                               ListSelectCallback selected, void (*rowClick)(HWND, POINT), bool waysMode) {
  ListControlNotify(dialog, layout->controlId, n, layout, selected, UnmarkSelectedCables, MarkSelectedCables, nullptr,
                    ChannelWayPopupMenu, 0);
  if (n->code == NM_CLICK) rowClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n)->ptAction);
  // After the change: a row taken out of the selection counts no more.
  if (n->code == LVN_ITEMCHANGED) UpdateAssignmentCommands(dialog, waysMode);
}

void AssignmentDialogRun(HWND mainWindow, int32_t command, const char* templateName, DLGPROC procedure) {
  PressedToolBar(command);
  LoadAssignmentTexts();
  DialogBoxParamA(ModuleResourceInstance(), templateName, mainWindow, procedure, 0);
  EnabledToolBarAll();
}

}  // namespace cablelists::cableways
