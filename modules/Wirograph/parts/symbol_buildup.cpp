// The symbol build-up of a device without type. The rows are the 248 positions of the
// working copy, painted by the symbol part row painter with the changed texts marked.
#include "parts/symbol_buildup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "boxes/name_check.h"
#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "devices/symbol_part_draw.h"
#include "devices/symbol_position.h"
#include "devices/type_change_check.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "ui/shared_window_routines.h"
#include "parts/part_lists.h"
#include "parts/symbol_part_rows.h"
#include "parts/working_copies.h"
#include "record_api.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "stores/apparatus.h"
#include "volmarkmain.h"
#include "win32_gdi.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 1663, kRemove = 1513, kConnections = 1516, kAssign = 10323, kLabel = 32102, kTerminal = 32104;
constexpr int kHelpButton = 2082, kHelpTopic = 274, kLine = 14;
constexpr int32_t kNameColumn = 3;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

ListControlDesc& Record() {
  static const int32_t widths[5] = {82, 164, 220, 92, 360};
  static ListControlDesc record = ListCtrlRecordMake("NoTypeSymbolList", 5, 20861, kList, widths);
  return record;
}

struct BuildUp {
  HWND list = nullptr;
  bool filling = false;
};
BuildUp& State() {
  static BuildUp state;
  return state;
}

ApparatusSymbolRecord& Working(int32_t row) { return DeviceWorking().symbols[row]; }
int32_t Lines(int32_t row) { return std::clamp<int32_t>(Working(row).terminalTextCount, 0, 16); }
bool Valid(int32_t row) { return row >= 0 && row < kApparatusSymbols; }

void OkUpdate(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), WorkingSymbolsDiffer() ? TRUE : FALSE); }

void ButtonsUpdate(HWND dialog, int32_t row) {
  const bool valid = Valid(row), symbol = valid && Working(row).symbolNumber > 0;
  const bool placed = symbol && Working(row).placed > 0;
  EnableWindow(GetDlgItem(dialog, kAssign), valid && !placed);
  EnableWindow(GetDlgItem(dialog, kRemove), symbol && !placed);
  EnableWindow(GetDlgItem(dialog, kConnections), symbol && Lines(row) > 0);
}

// The connection line under the pointer inside the row (below the last: the last).
int32_t LineUnderCursor(int32_t row) {
  RECT r{};
  POINT p{};
  HWND list = State().list;
  if (!ListView_GetItemRect(list, row, &r, LVIR_BOUNDS) || !GetCursorPos(&p) || !ScreenToClient(list, &p)) return 0;
  return std::clamp(p.y < r.top ? 0 : static_cast<int32_t>((p.y - r.top) / kLine), 0, std::max(Lines(row) - 1, 0));
}

void SymbolRowSelected(HWND dialog) {
  BuildUp& b = State();
  const int32_t row = Record().currentRow;
  SymbolRows().currentLine = 0;
  const bool terminals = Valid(row) && Lines(row) > 0;
  b.filling = true;
  if (terminals) {
    SymbolRows().currentLine = LineUnderCursor(row);
    char label[33] = {}, name[10] = {};
    std::memcpy(label, Working(row).freeText, sizeof Working(row).freeText);
    std::memcpy(name, Working(row).terminalText[SymbolRows().currentLine].text, 9);
    SetDlgItemTextA(dialog, kLabel, label);
    SetDlgItemTextA(dialog, kTerminal, name);
  } else {
    SetDlgItemTextA(dialog, kLabel, "");
    SetDlgItemTextA(dialog, kTerminal, "");
  }
  b.filling = false;
  EnableWindow(GetDlgItem(dialog, kLabel), terminals);
  EnableWindow(GetDlgItem(dialog, kTerminal), terminals);
  ButtonsUpdate(dialog, row);
}

// A double click shows the row with the connection line under the pointer; on the
// terminal name column (after the first three) that line's name is edited in place.
void NoTypeSymbolDoubleClick(HWND dialog) {
  BuildUp& b = State();
  SymbolRowSelected(dialog);
  const int32_t row = Record().currentRow;
  if (!Valid(row) || Lines(row) == 0 || !b.list) return;
  RECT r{};
  POINT p{};
  if (!ListView_GetItemRect(b.list, row, &r, LVIR_BOUNDS) || !GetCursorPos(&p) || !ScreenToClient(b.list, &p)) return;
  int32_t nameColumn = r.left;
  for (int32_t c = 0; c < kNameColumn; ++c) nameColumn += Record().currentWidths[c];
  if (p.x < nameColumn) return;
  const int32_t line = SymbolRows().currentLine;
  char name[10] = {};
  std::memcpy(name, Working(row).terminalText[line].text, sizeof name - 1);
  ListCellTextEdit(dialog, b.list, &Record(), kNameColumn, name, sizeof name - 2, 0, line, 0, nullptr);
  if (!SymbolRowTerminalSet(row, line, name)) return;
  b.filling = true;
  SetDlgItemTextA(dialog, kTerminal, name);
  b.filling = false;
  ListView_RedrawItems(b.list, row, row);
  OkUpdate(dialog);
}

void Typed(HWND dialog, int control) {
  BuildUp& b = State();
  const int32_t row = Record().currentRow;
  if (b.filling || !Valid(row)) return;
  char text[40] = "";
  GetDlgItemTextA(dialog, control, text, control == kLabel ? 32 : 9);
  const int32_t changed = control == kLabel ? SymbolRowLabelSet(row, text)
                                            : SymbolRowTerminalSet(row, SymbolRows().currentLine, text);
  if (!changed) return;
  ListView_RedrawItems(b.list, row, row);
  OkUpdate(dialog);
}

void AssignRowSymbol(HWND dialog) {
  const int32_t row = Record().currentRow;
  if (!Valid(row) || Working(row).placed > 0) return void(MessageBeep(MB_OK));
  if (!PickCircuitSymbolViaCatpicker(dialog)) return;
  Working(row).symbolNumber = static_cast<int16_t>(SymbolPosition().symbol);
  LoadSymbolConnectionGeometry(DeviceWorking().symbols, row, 0);
  SymbolRowSelected(dialog);
  ListView_RedrawItems(State().list, row, row);
  OkUpdate(dialog);
}

// The connections panel of the current row: its terminal names and its label, with the
// symbol's picture; every change goes through the build-up dialog's own edits, so that
// the list shows it at once.
constexpr int kFirstName = 32000, kPanelLabel = 1617, kNext = 1115, kPrevious = 1116, kPreview = 1670;
constexpr int kSymbolName = 1668;

struct Panel {
  HWND buildUp = nullptr;
  bool filling = false;
};
Panel& ConnectionsPanel() {
  static Panel panel;
  return panel;
}

void ShowSymbolConnections(HWND dialog) {
  Panel& p = ConnectionsPanel();
  const int32_t row = Record().currentRow;
  if (!Valid(row)) return;
  const ApparatusSymbolRecord& part = Working(row);
  p.filling = true;
  EnableWindow(GetDlgItem(dialog, kNext), row < kApparatusSymbols - 1);
  EnableWindow(GetDlgItem(dialog, kPrevious), row > 0);
  for (int32_t k = 0; k < 16; ++k) {
    char name[10] = {};
    if (k < Lines(row)) std::memcpy(name, part.terminalText[k].text, 9);
    EnableWindow(GetDlgItem(dialog, kFirstName + k), k < Lines(row));
    SetDlgItemTextA(dialog, kFirstName + k, name);
  }
  char label[33] = {};
  std::memcpy(label, part.freeText, sizeof part.freeText);
  SetDlgItemTextA(dialog, kPanelLabel, label);
  char text[64];
  if (part.symbolNumber < 1) std::snprintf(text, sizeof text, "Nincs megadva!");
  else std::snprintf(text, sizeof text, "(%i)", part.symbolNumber);
  SetDlgItemTextA(dialog, kSymbolName, text);
  EnableWindow(GetDlgItem(dialog, kPanelLabel), part.symbolNumber > 0);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  p.filling = false;
}

void PanelStep(HWND dialog, int32_t by) {
  const int32_t row = Record().currentRow + by;
  if (!Valid(row)) return void(MessageBeep(MB_OK));
  Record().currentRow = row;
  ListCtrlSelectRow(State().list, &Record(), row, 1);
  SymbolRowSelected(ConnectionsPanel().buildUp);
  ShowSymbolConnections(dialog);
}

// A paint request that arrives while the preview paints is dropped.
int32_t g_previewPainting = 0;

COLORREF PreviewBackground() {
  return ModuleBaseState() ? static_cast<COLORREF>(ModuleBaseState()->PreviewBackgroundColor)
                                       : RGB(255, 255, 255);
}

INT_PTR CALLBACK SymbolConnectionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  Panel& p = ConnectionsPanel();
  if (message == WM_DRAWITEM && wParam == kPreview) {
    NoTypeSymbolPreviewPaint(dialog);
    return TRUE;
  }
  if (message == WM_INITDIALOG) {
    for (int k = 0; k < 16; ++k) SendDlgItemMessageA(dialog, kFirstName + k, EM_LIMITTEXT, 8, 0);
    SendDlgItemMessageA(dialog, kPanelLabel, EM_LIMITTEXT, 31, 0);
    ShowSymbolConnections(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  const int32_t row = Record().currentRow;
  if (id >= kFirstName && id < kFirstName + 16 && code == EN_CHANGE && !p.filling && Valid(row)) {
    const int32_t k = id - kFirstName;
    if (k >= Lines(row)) return TRUE;
    char name[10] = "";
    GetDlgItemTextA(dialog, id, name, 9);
    if (std::strncmp(name, Working(row).terminalText[k].text, 9) == 0) return TRUE;
    SymbolRows().currentLine = k;
    SetDlgItemTextA(p.buildUp, kTerminal, name);  // stored by the build-up's own edit
    return TRUE;
  }
  switch (id) {
    case kPanelLabel:
      if (code == EN_CHANGE && !p.filling && Valid(row)) {
        char label[33] = "";
        GetDlgItemTextA(dialog, kPanelLabel, label, 32);
        if (std::strncmp(label, Working(row).freeText, 32) != 0) SetDlgItemTextA(p.buildUp, kLabel, label);
      }
      return TRUE;
    case kNext: PanelStep(dialog, 1); return TRUE;
    case kPrevious: PanelStep(dialog, -1); return TRUE;
    case IDOK: EndDialog(dialog, 1); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK SymbolBuildUpDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  BuildUp& b = State();
  if (PartListDialogMessage(&b.list, &Record(), kHelpTopic, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      SendDlgItemMessageA(dialog, kLabel, EM_LIMITTEXT, 31, 0);
      SendDlgItemMessageA(dialog, kTerminal, EM_LIMITTEXT, 8, 0);
      b.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Record(), kUserList);
      PartListRowsFill(b.list, &Record(), kApparatusSymbols, Record().currentRow);
      SymbolRowSelected(dialog);
      OkUpdate(dialog);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlID == static_cast<UINT>(kList)) measure->itemHeight = static_cast<UINT>(SymbolRowHeight(SymbolRows().lines));
      return TRUE;
    }
    case WM_DRAWITEM:
      SymbolPartRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), b.list, &Record());
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      if (n->code == NM_DBLCLK) {
        const int32_t clicked = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
        if (Valid(clicked)) Record().currentRow = clicked;
        NoTypeSymbolDoubleClick(dialog);
        return TRUE;
      }
      if (n->code != LVN_ITEMCHANGED) return FALSE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
        Record().currentRow = change->iItem;
        SymbolRowSelected(dialog);
      }
      return TRUE;
    }
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case kLabel:
    case kTerminal:
      if (code == EN_CHANGE) Typed(dialog, id);
      return TRUE;
    case kRemove:
      if (!RemoveRowSymbol(Record().currentRow)) return MessageBeep(MB_OK), TRUE;
      ListView_RedrawItems(b.list, Record().currentRow, Record().currentRow);
      SymbolRowSelected(dialog);
      OkUpdate(dialog);
      return TRUE;
    case kAssign: AssignRowSymbol(dialog); return TRUE;
    case kConnections: SymbolConnectionsDlg(dialog); return TRUE;
    case IDOK: {
      // The naming check sees the device with the build-up's symbols and terminals.
      switch (NameLengthCheckOfWorkingCopies(dialog)) {
        case 2: return TRUE;
        case 7: EndDialog(dialog, 0); return TRUE;
        default: EndDialog(dialog, 1); return TRUE;
      }
    }
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kHelpButton: LogicalHelpShow(GetDesktopWindow(), kHelpTopic); return TRUE;
  }
  return FALSE;
}

}  // namespace

void NoTypeSymbolPreviewPaint(HWND dialog) {
  if (g_previewPainting > 0) return;
  ++g_previewPainting;
  HWND control = GetDlgItem(dialog, kPreview);
  HDC dc = control ? GetDC(control) : nullptr;
  if (dc) {
    RECT rect{};
    GetClientRect(control, &rect);
    const int32_t row = Record().currentRow;
    ApparatusSymbolRecord part{};
    if (Valid(row)) part = Working(row);
    DrawingDataAdress(0);
    SymbolPartPreviewPaint(dc, PreviewBackground(), rect, part, row);
    DrawingDataAdress(1);
    ReleaseDC(control, dc);
  }
  --g_previewPainting;
}

const char* SymbolConnectionsTemplate() {
  for (int32_t row = 0; row < kApparatusSymbols; ++row)
    if (Lines(row) > 8) return "SzimbolCsatlakozBox16";
  return "SzimbolCsatlakozBox";
}

int32_t SymbolConnectionsDlg(HWND owner) {
  ConnectionsPanel().buildUp = owner;
  SymbolRows().currentLine = 0;
  ListView_RedrawItems(State().list, Record().currentRow, Record().currentRow);
  return static_cast<int32_t>(
      DialogBoxParamA(ModuleResourceInstance(), SymbolConnectionsTemplate(), owner, SymbolConnectionsDlgProc, 0));
}

int32_t RemoveRowSymbol(int32_t row) {
  if (!Valid(row) || Working(row).symbolNumber <= 0 || Working(row).placed > 0) return 0;
  Working(row).symbolNumber = 0;
  Working(row).terminalTextCount = 0;
  return 1;
}

int32_t SymbolRowLabelSet(int32_t row, const char* label) {
  if (!Valid(row) || Working(row).symbolNumber <= 0) return 0;
  char (&field)[32] = Working(row).freeText;
  if (std::strncmp(field, label, sizeof field) == 0) return 0;
  std::memset(field, 0, sizeof field);
  std::memcpy(field, label, std::min<size_t>(std::strlen(label), sizeof field - 1));
  return 1;
}

int32_t SymbolRowTerminalSet(int32_t row, int32_t line, const char* name) {
  if (!Valid(row) || line < 0 || line >= Lines(row)) return 0;
  char (&field)[9] = Working(row).terminalText[line].text;
  if (std::strncmp(field, name, sizeof field) == 0) return 0;
  std::memset(field, 0, sizeof field);
  std::memcpy(field, name, std::min<size_t>(std::strlen(name), sizeof field - 1));
  return 1;
}

int32_t SymbolBuildUpDlg(HWND owner) {
  const auto backup = std::make_unique<ApparatusSymbolBlock>();
  std::memcpy(backup->symbol, DeviceWorking().symbols, sizeof backup->symbol);
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  SymbolRows() = SymbolRowsState{0, true, SymbolRowLines()};
  Record().currentRow = e.partKind <= 0 && e.part >= 0 && e.part < kApparatusSymbols ? e.part : 0;
  DialogAnchorControl() = owner ? GetDlgItem(owner, 1662) : nullptr;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SzimbolFelepitBox", owner, SymbolBuildUpDlgProc, 0);
  if (result == 1) return 1;
  std::memcpy(DeviceWorking().symbols, backup->symbol, sizeof backup->symbol);
  return 0;
}
