// The device data dialog, the box terminal list and the symbol list window.
#include "plans/device_data_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "dialog_place.h"
#include "paths.h"
#include "win32_gdi_shell.h"
#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "plans/device_appended_types.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "plans/device_type.h"
#include "plans/inscription_table_dialog.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kNamingCombo = 10409, kStateCombo = 10410, kStoreButton = 10411, kBoxListButton = 10412;
constexpr int kOptionACheck = 10406, kOptionBCheck = 1108, kDesignationCheck = 10405, kReferenceCheck = 10413;
constexpr int kTypeChange = 1106, kWithoutType = 10304, kAppendTypes = 10305, kNominalButton = 10214;
constexpr int kDesignationButton = 10404, kHistoryAdd = 2071, kHistoryRemove = 2072, kMakerSheet = 4103;
constexpr int kLogo = 4104, kInscription = 10505, kExampleButton = 1663, kPreviewButton = 31000;
constexpr int kSymbolButtons[2] = {31102, 32101};
constexpr int kBoxButtons[2] = {10412, 32102};
constexpr int kNominalLabels[3] = {1628, 1629, 1630};
constexpr int kHelpButton = 2082, kHelpContext = 180;
constexpr int kListControl = 10412;
constexpr int kRestoreWidths = 1006;
constexpr int kConfirmStore = 205;
constexpr int kBoxListTitles = 24011;
constexpr const char* kHistoryFile = "TerminalsName.Ini";
constexpr const char* kHistorySection = "AparatNames";
const char* const kStates[5] = {"Új berendezés...", "Meglévő berendezés...", "Felhasznált berendezés...",
                                "Bontandó berendezés...", "Cserélendő berendezés..."};

DLGPROC g_symbolListProc = nullptr;
DeviceExampleHookProc g_exampleHook = nullptr;
ToolTipList g_tips{};
int32_t g_defaultWidths[LIST_CONTROL_MAX_COLUMNS] = {};
bool g_defaultWidthsTaken = false;

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void CountsEnable(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  for (int id : kSymbolButtons) Enable(dialog, id, r.symbolCount > 0);
  for (int id : kBoxButtons) Enable(dialog, id, r.terminalCount > 0);
}

void ChecksSet(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  CheckDlgButton(dialog, kDesignationCheck, d.displayOptions[8] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kReferenceCheck, d.displayOptions[13] ? BST_CHECKED : BST_UNCHECKED);
}

void NominalShow(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  SetNominalDataLabels(dialog, r.nominalFieldName, kNominalLabels);
  char nominal[64] = {};
  std::memcpy(nominal, r.nominal, sizeof r.nominal);
  ShowNominalDataValues(dialog, r.typeNumber, nominal);
}

void NamingRead(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  char text[31] = {};
  GetDlgItemTextA(dialog, kNamingCombo, text, sizeof text);
  RecordTextSet(d.naming, text);
}

void Init(HWND dialog) {
  DeviceDialogWindows& w = DeviceWindows();
  SetNewHwnd(dialog);
  POINT cursor{};
  GetCursorPos(&cursor);
  const int32_t gap[2] = {10, 10};
  DialogBoxPontMelleIgazit(dialog, &cursor, gap, nullptr);
  HWND states = GetDlgItem(dialog, kStateCombo);
  for (const char* text : kStates) SendMessageA(states, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp1250::FromUtf8(text).c_str()));
  ComboHistoryLoad(dialog, kNamingCombo, kHistorySection, kHistoryFile);
  SendDlgItemMessageA(dialog, kNamingCombo, CB_LIMITTEXT, 30, 0);
  w.dialog = dialog;
  GetWindowRect(dialog, &w.dialogRect);
  w.boxListHeight = w.dialogRect.bottom - w.dialogRect.top;
  w.symbolListOpenedHere = 0;
  w.outcome = 0;
  LoadDeviceEditFields(dialog);
  ShowDeviceHeader(dialog);
  NominalShow(dialog);
  ShowTypeButtons(dialog);
  const ApparatusRecord& r = Apparatus().record;
  if (w.reopenSymbolList && r.symbolCount > 0) OpenSymbolListWindow(dialog);
  if (w.reopenBoxList && r.terminalCount > 0) OpenBoxTerminalListWindow(dialog);
  ShowWindow(GetDlgItem(dialog, g_exampleHook ? kPreviewButton : kExampleButton), SW_HIDE);
  CountsEnable(dialog);
  const int tips[][2] = {{2072, 15002}, {2071, 15001}, {10214, 15012}, {10412, 4620}, {31102, 4621},
                         {1663, 4622},  {4103, 1673},  {1640, 4666},   {31000, 4668}};
  g_tips = ToolTipList{};
  for (const auto& tip : tips) SetToolTipWindow(&g_tips, dialog, tip[0], tip[1], 0);
}

void End(HWND dialog, int result) {
  DeviceWindowsRemember(Apparatus().record.terminalCount > 0);
  CloseSymbolListWindow();
  CloseBoxTerminalListWindow();
  DeviceWindows().dialog = nullptr;
  EndDialog(dialog, result);
}

void HelpShow(HWND dialog) { LogicalHelpShow(dialog, kHelpContext); }

bool Command(HWND dialog, int id, int code) {
  DeviceEditState& d = DeviceEdit();
  switch (id) {
    case IDOK:
      NamingRead(dialog);
      DeviceWindows().outcome = 3;
      End(dialog, IDOK);
      return true;
    case IDCANCEL:
      End(dialog, 0);
      return true;
    case kStoreButton:
      if (ConfirmRejected(dialog, kConfirmStore)) return true;
      NamingRead(dialog);
      DeviceWindows().outcome = 2;
      End(dialog, IDOK);
      return true;
    case kTypeChange:
      ReplaceDeviceType(dialog);
      ShowTypeButtons(dialog);
      CountsEnable(dialog);
      return true;
    case kWithoutType:
      DialogAnchorControl() = GetDlgItem(dialog, kWithoutType);
      if (RemoveDeviceType(dialog) == 0) {
        ShowTypeButtons(dialog);
        CountsEnable(dialog);
      }
      return true;
    case kAppendTypes:
      AppendTypesBox(dialog);
      CountsEnable(dialog);
      return true;
    case kNominalButton:
      if (SelectDeviceNominalData(dialog)) NominalShow(dialog);
      return true;
    case kDesignationButton:
      EditDeviceDesignationBox(dialog);
      return true;
    case kOptionACheck:
      d.optionA = d.optionA ? 0 : 1;
      CheckDlgButton(dialog, kOptionACheck, d.optionA ? BST_CHECKED : BST_UNCHECKED);
      return true;
    case kOptionBCheck:
      d.optionB = d.optionB ? 0 : 1;
      CheckDlgButton(dialog, kOptionBCheck, d.optionB ? BST_CHECKED : BST_UNCHECKED);
      return true;
    case kBoxListButton:
      OpenBoxTerminalListWindow(dialog);
      return true;
    case 31102:
      OpenSymbolListWindow(dialog);
      if (DeviceWindows().symbolList) DeviceWindows().symbolListOpenedHere = 1;
      return true;
    case kInscription:
      NamingRead(dialog);
      ApparatTableBox(dialog);
      return true;
    case kExampleButton:
      if (g_exampleHook) {
        g_exampleHook();
        ChecksSet(dialog);
      }
      return true;
    case kHelpButton:
      HelpShow(dialog);
      return true;
    default:
      return DeviceDialogCommonCommand(dialog, id, code);
  }
}

void BoxListLayout(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  HWND ok = GetDlgItem(dialog, IDOK);
  RECT button{};
  GetWindowRect(ok, &button);
  const int width = button.right - button.left, height = button.bottom - button.top;
  MoveWindow(ok, client.right - width - 6, client.bottom - height - 4, width, height, TRUE);
  MoveWindow(GetDlgItem(dialog, kListControl), 0, 0, client.right, std::max<int>(client.bottom - height - 8, 0), TRUE);
}

void BoxListInit(HWND dialog) {
  DeviceDialogWindows& w = DeviceWindows();
  ListControlDesc& record = BoxTerminalListRecord();
  if (!g_defaultWidthsTaken) {
    std::memcpy(g_defaultWidths, record.storedWidths, sizeof g_defaultWidths);
    g_defaultWidthsTaken = true;
  }
  SetDlgSysMenu(dialog);
  HWND list = ListCtrlColumnsCreate(dialog, Resources(), &record, kUserListIni);
  FillBoxTerminalList(nullptr, list, &record, -1);
  RECT own{};
  GetWindowRect(dialog, &own);
  const int overlap = 2 * GetSystemMetrics(SM_CXDLGFRAME);
  RECT placed{};
  if (w.dialog) {
    RECT device{};
    GetWindowRect(w.dialog, &device);
    const int moved = BoxListPlace(device, own.right - own.left, overlap, GetSystemMetrics(SM_CXSCREEN), &placed);
    if (moved != 0) {
      MoveWindow(w.dialog, device.left + moved, device.top, device.right - device.left, device.bottom - device.top, TRUE);
      GetWindowRect(w.dialog, &w.dialogRect);
      if (w.symbolList) {
        RECT symbols{};
        GetWindowRect(w.symbolList, &symbols);
        MoveWindow(w.symbolList, symbols.left + moved, symbols.top, symbols.right - symbols.left,
                   symbols.bottom - symbols.top, TRUE);
      }
    }
    const int height = w.boxListHeight > 0 ? w.boxListHeight : device.bottom - device.top;
    MoveWindow(dialog, placed.left, placed.top, placed.right - placed.left, height, TRUE);
  }
  BoxListLayout(dialog);
}

// A companion window made modeless beside the device dialog and shown.
void CompanionOpen(HWND& slot, const char* name, HWND dialog, DLGPROC procedure) {
  slot = CreateDialogParamA(Resources(), name, dialog, procedure, 0);
  if (slot) ShowWindow(slot, SW_SHOW);
}

// Destroys the window when open and gives the focus back to the device dialog; true when
// it was open.
bool CompanionClose(HWND& slot) {
  if (!slot) return false;
  HWND window = slot;
  slot = nullptr;
  DestroyWindow(window);
  if (DeviceWindows().dialog) SetFocus(DeviceWindows().dialog);
  return true;
}

}  // namespace

bool DeviceNamingHistoryCommand(HWND dialog, int id) {
  int changed = 0;
  if (id == kHistoryAdd)
    ComboHistoryWrite(dialog, kNamingCombo, kHistorySection, kHistoryFile, 31, &changed);
  else if (id == kHistoryRemove)
    ComboHistoryRemoveText(dialog, kNamingCombo, kHistorySection, kHistoryFile, 31, &changed);
  else
    return false;
  return true;
}

bool DeviceDialogCommonCommand(HWND dialog, int id, int code) {
  DeviceEditState& d = DeviceEdit();
  switch (id) {
    case kDesignationCheck:
      d.displayOptions[8] = d.displayOptions[8] ? 0 : 1;
      ChecksSet(dialog);
      return true;
    case kReferenceCheck:
      d.displayOptions[13] = d.displayOptions[13] ? 0 : 1;
      ChecksSet(dialog);
      return true;
    case kStateCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT index = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
        if (index >= 0 && index <= 4) {
          d.state = static_cast<uint8_t>(index);
        } else {
          MessageBeep(MB_OK);
        }
      }
      return true;
    case kHistoryAdd:
    case kHistoryRemove:
      return DeviceNamingHistoryCommand(dialog, id);
    case kMakerSheet: {
      ManufacturerReference reference{};
      std::memcpy(&reference, d.manufacturer, sizeof reference);
      GetQualifiedDataBase_Property(dialog, reference, 5, kMakerSheet);
      return true;
    }
    default:
      return false;
  }
}

DeviceDialogWindows& DeviceWindows() {
  static DeviceDialogWindows windows;
  return windows;
}

void SymbolListWindowProcSet(DLGPROC procedure) { g_symbolListProc = procedure; }

void DeviceExampleHookSet(DeviceExampleHookProc hook) { g_exampleHook = hook; }

ListControlDesc& BoxTerminalListRecord() {
  static ListControlDesc record = [] {
    ListControlDesc r{};
    std::snprintf(r.name, sizeof r.name, "%s", "BoxConnectList");
    r.columnCount = 5;
    r.currentRow = -1;
    r.titleId = kBoxListTitles;
    r.controlId = kListControl;
    const int32_t widths[5] = {80, 150, 120, 44, 120};
    for (int i = 0; i < 5; ++i) r.storedWidths[i] = r.currentWidths[i] = widths[i];
    return r;
  }();
  return record;
}

void DeviceWindowsRemember(int32_t hasConnections) {
  DeviceDialogWindows& w = DeviceWindows();
  if (w.symbolList) {
    w.reopenSymbolList = 1;
  } else if (w.symbolListOpenedHere) {
    w.reopenSymbolList = 0;
  }
  if (w.boxList) {
    w.reopenBoxList = 1;
  } else if (hasConnections) {
    w.reopenBoxList = 0;
  }
}

int32_t BoxListPlace(const RECT& dialog, int32_t width, int32_t overlap, int32_t screenRight, RECT* list) {
  int32_t moved = 0;
  if (dialog.right - overlap + width > screenRight) moved = -std::min<int32_t>(dialog.right - overlap + width - screenRight, dialog.left);
  list->left = dialog.right + moved - overlap;
  list->top = dialog.top;
  list->right = list->left + width;
  list->bottom = dialog.bottom;
  return moved;
}

void BoxTerminalRowTexts(int32_t index, std::string cells[5]) {
  for (int i = 0; i < 5; ++i) cells[i].clear();
  if (index < 0 || index >= kApparatusTerminals) return;
  const ApparatusStore& s = Apparatus();
  const TerminalPointRecord& point = s.terminals.point[index];
  std::string name(point.number, strnlen(point.number, sizeof point.number));
  char sign[64] = {};
  if (TerminalGroupNameGet(index, 1, sign) > 0 && sign[0]) {
    char joined[128] = {};
    TerminalLabelJoin(joined, sign, name.c_str());
    name = joined;
  }
  cells[0] = name;
  cells[1].assign(point.label, strnlen(point.label, sizeof point.label));
  cells[2].assign(point.secondLabel, strnlen(point.secondLabel, sizeof point.secondLabel));
  const int entry = point.placement;
  if (entry < 1 || entry > kApparatusSymbols) return;
  char text[16];
  std::snprintf(text, sizeof text, "(%2i): ", entry);
  cells[3] = text;
  const TerminalPlacementRecord& t = s.terminals.placement[entry - 1];
  const PageListState& pages = PageList();
  const int row = t.row - point.y / 5 > 0 ? t.row - point.y / 5 : t.row;
  char reference[48] = {};
  PageGridRefFormat(t.page + pages.counts[0] + pages.counts[1], t.column + point.x / 5, row, reference);
  cells[4] = reference;
}

void FillBoxTerminalList(HWND owner, HWND list, ListControlDesc* record, int32_t flag) {
  if (!list || !record) return;
  const int count = std::clamp<int>(Apparatus().record.terminalCount, 0, kApparatusTerminals);
  ListCtrlRowsReset(list, record, 0, -1);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  for (int i = 0; i < count; ++i) {
    ListCtrlRowAppend(list, record, i);
    std::string cells[5];
    BoxTerminalRowTexts(i, cells);
    for (int c = 0; c < 5; ++c) {
      LVITEMA item{};
      item.iSubItem = c;
      item.pszText = const_cast<char*>(cells[c].c_str());
      SendMessageA(list, LVM_SETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
    }
  }
  record->rowCount = count;
  ListCtrlSelectionShow(list, record);
  if (owner && flag >= 0) EnableWindow(GetDlgItem(owner, IDOK), FALSE);
}

void BoxTerminalListRefresh() {
  HWND window = DeviceWindows().boxList;
  if (window) FillBoxTerminalList(nullptr, GetDlgItem(window, kListControl), &BoxTerminalListRecord(), -1);
}

void OpenBoxTerminalListWindow(HWND dialog) {
  if (DeviceWindows().boxList) {
    CloseBoxTerminalListWindow();
    return;
  }
  CompanionOpen(DeviceWindows().boxList, "DobozKapocsListaBox", dialog, BoxTerminalListDlgProc);
}

void OpenSymbolListWindow(HWND dialog) {
  if (DeviceWindows().symbolList) {
    CloseSymbolListWindow();
    return;
  }
  if (g_symbolListProc) CompanionOpen(DeviceWindows().symbolList, "SzimbolListaBox", dialog, g_symbolListProc);
}

void CloseBoxTerminalListWindow() { CompanionClose(DeviceWindows().boxList); }

void CloseSymbolListWindow() {
  DeviceDialogWindows& w = DeviceWindows();
  if (!CompanionClose(w.symbolList) || !w.dialog) return;
  RECT r{};
  GetWindowRect(w.dialog, &r);
  w.boxListHeight = r.bottom - r.top;
}

INT_PTR CALLBACK DeviceDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP:
      HelpShow(dialog);
      return TRUE;
    case WM_MOVE:
      GetWindowRect(dialog, &DeviceWindows().dialogRect);
      return FALSE;
    case WM_DRAWITEM:
      if (wParam == kLogo) {
        ManufacturerReference reference{};
        std::memcpy(&reference, DeviceEdit().manufacturer, sizeof reference);
        DrawManufacturerLogoButton(dialog, kLogo, reference, 5, Apparatus().record.typeNumber);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK BoxTerminalListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      BoxListInit(dialog);
      return TRUE;
    case WM_SIZE:
      BoxListLayout(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        CloseBoxTerminalListWindow();
        return TRUE;
      }
      return FALSE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) == kRestoreWidths) {
        ListCtrlColumnWidthsSet(GetDlgItem(dialog, kListControl), g_defaultWidths, BoxTerminalListRecord().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      HWND list = GetDlgItem(dialog, kListControl);
      ListCtrlRowDraw(item, list, &BoxTerminalListRecord(), GetFocus() == list);
      return TRUE;
    }
    case WM_DESTROY: {
      HWND list = GetDlgItem(dialog, kListControl);
      ListCtrlColumnWidthsSave(&list, &BoxTerminalListRecord(), kUserListIni);
      if (DeviceWindows().boxList == dialog) DeviceWindows().boxList = nullptr;
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace modulelib
