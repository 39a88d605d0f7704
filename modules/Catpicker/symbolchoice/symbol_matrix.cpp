// The symbol matrix "SzimbolSelectBox": the symbols of the selection as pictures in 4 x 4
// cells with a scroll bar, the symbol names in a combo below, the source combo above.
// A click on a cell picks its symbol; resting on a cell opens the magnifier. Below the
// matrix the user finds a symbol among all of them, by a part of its name or by its
// number.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base_state.h"
#include "block_dialogs.h"
#include "host_base_state.h"
#include "symbolchoice/cabinet_views.h"
#include "dialogs/picker_dialogs.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "highlight.h"
#include "record_api.h"
#include "segbase.h"
#include "dialog_place.h"
#include "moduleentry/example_windows.h"
#include "frame/list_ctrl.h"
#include "qualified_db.h"
#include "symbolchoice/symbol_groups.h"
#include "symbolchoice/symbol_modes.h"
#include "symbolchoice/catpicker_symbol_picture.h"
#include "dialogs/symbol_preview.h"
#include "symbolchoice/symbol_selection.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace catpicker {
namespace {

constexpr int kFirstCell = 31000;
constexpr int kCells = 16;
constexpr int kColumns = 4;
constexpr int kCellWidth = 110, kCellHeight = 100, kMatrixTop = 86;
constexpr int kScrollBar = 31100, kHoverName = 31101, kNameCombo = 31102;
constexpr int kModeAllRadio = 32111, kModeGroupsRadio = 32112, kModeNameRadio = 32113, kModeNumberRadio = 32114;
constexpr int kListSwitch = 32115, kHelp = 2082;
constexpr int kNumberShown = 32106;
constexpr int kNameBox = 32103, kNameEdit = 20108, kNameList = 32104, kIgnoreCase = 32135;
constexpr int kGroupBox = 32101, kGroupList = 32102;
constexpr int kGroupListRows = 14;
constexpr int kNumberLabel = 32105, kNumberEdit = 1828, kNumberUp = 1849, kNumberDown = 1850;
constexpr int32_t kHelpContext = 117;
constexpr int32_t kCabinetArgument = 7;
constexpr int kNameBoxRows = 10;
constexpr UINT kFirstPlaceCommand = 397;

int32_t g_cells[kCells];

// What the mode layouts start from: the dialog as its template made it.
struct MatrixLayout {
  int width = 0;          // client width
  int clientHeight = 0;   // client height without a mode's controls
  int frameHeight = 0;    // window height - client height
  int buttonHeight = 20;
  int shownMode = 0;      // the mode bit laid out
  bool filling = false;   // controls being filled: their notifications are ours
  bool groupsShown = false;
  POINT firstPlace{};     // where the dialog first opened
};
MatrixLayout g_layout;
WNDPROC g_cellProc = nullptr;
HBITMAP g_checks = nullptr;  // the group list's check images
// The matrix keeps its group list's columns under a section of its own.
ListControlDesc g_groupColumns = SymbolGroupListRecord("SzimbolGroupS");

const FamilySource& NoFamily() {
  static const FamilySource family{kKindCircuitSymbols, 0, "", "", nullptr, nullptr, nullptr, nullptr};
  return family;
}
ToolTipList g_tips;
const CommonDialog& Common() {
  static const CommonDialog common{&NoFamily(), &g_tips, false};
  return common;
}

void QuietErrors(int, const char*) {}

int32_t IndexOf(int32_t number) {
  const SymbolRun& s = Symbols();
  for (size_t i = 0; i < s.working.size(); ++i)
    if (s.working[i].number == number && number >= 1) return static_cast<int32_t>(i);
  return -1;
}

int32_t Rows() { return (static_cast<int32_t>(Symbols().working.size()) + kColumns - 1) / kColumns; }

// The page that shows the current symbol's row with as many symbols as it can.
void PageCompute() {
  SymbolRun& s = Symbols();
  const int32_t at = IndexOf(s.current);
  int32_t row = at < 0 ? 0 : at / kColumns;
  const int32_t lastFirstRow = std::max(0, Rows() - kCells / kColumns);
  s.firstShown = std::min(row, lastFirstRow) * kColumns;
}

void CellsRepaint(HWND dialog) {
  const SymbolRun& s = Symbols();
  for (int i = 0; i < kCells; ++i) {
    const size_t at = static_cast<size_t>(s.firstShown + i);
    g_cells[i] = at < s.working.size() ? s.working[at].number : -1;
    InvalidateRect(GetDlgItem(dialog, kFirstCell + i), nullptr, TRUE);
  }
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(0, Rows() * kColumns - 1);
  info.nPage = kCells;
  info.nPos = s.firstShown;
  SetScrollInfo(GetDlgItem(dialog, kScrollBar), SB_CTL, &info, TRUE);
}

int32_t ShownMode() { return SymbolShownMode(); }

void NamesFill(HWND dialog) { SymbolNamesFill(dialog); }

std::string EntryName(int32_t number) {
  const int32_t at = IndexOf(number);
  if (at < 0) return std::string();
  const SymbolIndexEntry& e = Symbols().working[static_cast<size_t>(at)];
  return std::string(e.name, strnlen(e.name, kSymbolNameSize));
}

void SpinEnable(HWND dialog, int32_t number) {
  EnableWindow(GetDlgItem(dialog, kNumberDown), number > 1);
  EnableWindow(GetDlgItem(dialog, kNumberUp), number < kSymbolsMost);
}

void NumberShow(HWND dialog) { SymbolNumberShow(dialog, &g_layout.filling); }

// The result list of the name search: the working list's names, the current one chosen.
void NameListFill(HWND dialog) {
  g_layout.filling = true;
  SymbolRowsFill(GetDlgItem(dialog, kNameList), false);
  g_layout.filling = false;
}

// A row of the name search's result list: chosen rows blue with white text, the row
// with the keyboard focus grey, the empty row light grey with red text.
void NameRowDraw(const DRAWITEMSTRUCT* item) {
  const bool empty = item->itemData == static_cast<ULONG_PTR>(LIST_MODULE_PLACEHOLDER_ROW);
  COLORREF back = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 120, 215);
    text = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(127, 127, 127);
  } else if (empty) {
    back = RGB(192, 192, 192);
    text = RGB(255, 0, 0);
  }
  RowPaint(item->hDC, item->rcItem, back, text);
  char name[kSymbolNameSize + 1] = {};
  if (!empty) ListView_GetItemText(item->hwndItem, static_cast<int>(item->itemID), 0, name, sizeof name);
  RECT cell{item->rcItem.left + 2, item->rcItem.top, item->rcItem.right - 2, item->rcItem.bottom};
  DrawTextA(item->hDC, name, -1, &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void WorkingListSet() { SymbolWorkingListSet(); }

void Rebuild(HWND dialog) {
  WorkingListSet();
  NamesFill(dialog);
  if (ShownMode() == kModeName) NameListFill(dialog);
  if (ShownMode() == kModeNumber) NumberShow(dialog);
  if (ShownMode() == kModeGroups) SymbolGroupListFill(GetDlgItem(dialog, kGroupList), Symbols().state.group);
  PageCompute();
  CellsRepaint(dialog);
  TitleVersionShow(dialog);
}

// A symbol chosen by name or number: it becomes the current one, shown on the page.
void SymbolShow(HWND dialog, int32_t number) {
  SymbolRun& s = Symbols();
  const int32_t at = IndexOf(number);
  if (at < 0) return;
  s.current = number;
  SetDlgItemTextA(dialog, kHoverName, EntryName(number).c_str());
  if (at < s.firstShown || at >= s.firstShown + kCells) PageCompute();
  CellsRepaint(dialog);
  g_layout.filling = true;
  SendDlgItemMessageA(dialog, kNameCombo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  g_layout.filling = false;
}

void Show(HWND dialog, int id, bool shown) { ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE); }

// The controls of the mode below the matrix's strip, and the dialog's height fitted.
void ModeLayout(HWND dialog) {
  const int32_t mode = ShownMode();
  g_layout.shownMode = mode;
  const bool name = mode == kModeName, number = mode == kModeNumber, groups = mode == kModeGroups;
  if (groups) g_layout.groupsShown = true;
  for (int id : {kGroupBox, kGroupList}) Show(dialog, id, groups);
  for (int id : {kNameBox, kNameEdit, kNameList, kIgnoreCase}) Show(dialog, id, name);
  for (int id : {kNumberLabel, kNumberEdit, kNumberUp, kNumberDown}) Show(dialog, id, number);
  Show(dialog, kNameCombo, !name && !groups);
  Show(dialog, kNumberShown, mode != kModeAll);
  const int top = g_layout.clientHeight, h = g_layout.buttonHeight, width = g_layout.width;
  int extra = 0;
  if (name) {
    const int box = kNameBoxRows * h;
    MoveWindow(GetDlgItem(dialog, kNameBox), 4, top, width - 8, box, TRUE);
    MoveWindow(GetDlgItem(dialog, kNameEdit), 12, top + h, width / 2, h, TRUE);
    MoveWindow(GetDlgItem(dialog, kIgnoreCase), width / 2 + 24, top + h, width / 2 - 36, h, TRUE);
    MoveWindow(GetDlgItem(dialog, kNameList), 12, top + 2 * h + 6, width - 24, box - 2 * h - 12, TRUE);
    HWND list = GetDlgItem(dialog, kNameList);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = width - 28;
    SendMessageA(list, LVM_SETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    extra = box + 4;
  } else if (groups) {
    const int box = kGroupListRows * h;
    MoveWindow(GetDlgItem(dialog, kGroupBox), 4, top, width - 8, box, TRUE);
    MoveWindow(GetDlgItem(dialog, kGroupList), 12, top + h, width - 24, box - h - 8, TRUE);
    extra = box + 4;
  } else if (number) {
    MoveWindow(GetDlgItem(dialog, kNumberLabel), width - 4 - 3 * h - 110, top + 2, 56, h, TRUE);
    MoveWindow(GetDlgItem(dialog, kNumberEdit), width - 4 - 3 * h - 50, top, 50, h, TRUE);
    MoveWindow(GetDlgItem(dialog, kNumberUp), width - 4 - 2 * h, top, h, h, TRUE);
    MoveWindow(GetDlgItem(dialog, kNumberDown), width - 4 - h, top, h, h, TRUE);
    extra = h + 4;
  }
  RECT window;
  GetWindowRect(dialog, &window);
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, g_layout.clientHeight + extra + g_layout.frameHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CheckRadioButton(dialog, kModeAllRadio, kModeNumberRadio,
                   name ? kModeNameRadio : (number ? kModeNumberRadio : (groups ? kModeGroupsRadio : kModeAllRadio)));
  if (name) {
    char search[kSymbolNameSize + 1] = {};
    std::memcpy(search, Symbols().state.search, strnlen(Symbols().state.search, kSymbolNameSize));
    g_layout.filling = true;
    SetDlgItemTextA(dialog, kNameEdit, search);
    g_layout.filling = false;
  }
}

void GroupsRefilter(HWND dialog) {
  NamesFill(dialog);
  PageCompute();
  CellsRepaint(dialog);
}

SymbolGroupActions GroupActions(HWND dialog) { return {dialog, kGroupList, g_checks, GroupsRefilter}; }

bool GroupsLocked() { return SymbolGroupsLocked(); }

void ModeChange(HWND dialog, int32_t mode) {
  SymbolRun& s = Symbols();
  if (mode == ShownMode()) {
    MessageBeep(0);
    return;
  }
  s.state.mode = (s.state.mode & kModeUngrouped) | mode;
  s.state.changed = 1;
  ModeLayout(dialog);
  Rebuild(dialog);
}

// The symbol under the cursor in the name display (and its number in the modes that
// show it); resting on it arms the magnifier. A cell of -1: none.
void HoverAt(HWND dialog, int cell) {
  const SymbolRun& s = Symbols();
  const int32_t number = cell >= 0 && cell < kCells ? g_cells[cell] : -1;
  SetDlgItemTextA(dialog, kHoverName, number >= 1 ? EntryName(number).c_str() : "");
  if (ShownMode() != kModeAll) {
    char text[16] = "-";
    if (number >= 1) std::snprintf(text, sizeof text, "[%i]", static_cast<int>(number));
    SetDlgItemTextA(dialog, kNumberShown, text);
  }
  // For cabinets any move over the dialog closes their views popup; resting arms it.
  if (s.kind && s.kind->argument == kCabinetArgument) CabinetViewsClose();
  if (number >= 1 && s.kind)
    ZoomExampleHoverSet(dialog, GetDlgItem(dialog, kFirstCell + cell), cell, number);
  else
    ZoomExampleHoverSet(dialog, nullptr, 0, 0);
}

// The hover timer over a cabinet: its views popup beside the cell the cursor still
// rests on.
void CabinetViewsHover(HWND dialog) {
  KillTimer(dialog, kZoomExampleTimer);
  const ZoomExampleState& zoom = ZoomExample();
  POINT cursor{};
  GetCursorPos(&cursor);
  if (zoom.armed == 0 || cursor.x != zoom.cursor.x || cursor.y != zoom.cursor.y) return;
  HWND cell = nullptr;
  int32_t number = 0;
  ZoomExampleCurrent(&cell, &number);
  CabinetViewsPopupBeside(dialog, cell, number);
}

LRESULT CALLBACK CellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) HoverAt(GetParent(cell), GetDlgCtrlID(cell) - kFirstCell);
  return CallWindowProcA(g_cellProc, cell, message, wParam, lParam);
}

void MagnifierOpen(HWND dialog) {
  const SymbolRun& s = Symbols();
  ZoomExampleState& zoom = ZoomExample();
  zoom.loadProc = MagnifierLoad;
  zoom.symbolKind = s.kind ? s.kind->kindCode : 0;
  ZoomExampleTimerTick(dialog, MagnifierDraw);
}

HWND Child(HWND dialog, const char* cls, const char* text, DWORD style, int id) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  HWND child = CreateWindowExA(0, cls, text, WS_CHILD | style, 0, 0, 10, 10, dialog,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), instance, nullptr);
  SendMessageA(child, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), TRUE);
  return child;
}

// The controls of the name and number modes, made once beside the template's.
void ModeControlsCreate(HWND dialog) {
  Child(dialog, "BUTTON", "Szimbólum név:"_cp.c_str(), BS_GROUPBOX, kNameBox);
  SendMessageA(Child(dialog, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kNameEdit), EM_LIMITTEXT,
               kSymbolNameSize - 1, 0);
  Child(dialog, "BUTTON", "ABC=abc", BS_AUTOCHECKBOX | WS_TABSTOP, kIgnoreCase);
  HWND list = Child(dialog, "SysListView32", "",
                    WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER |
                        LVS_OWNERDRAWFIXED,
                    kNameList);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = 200;
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  Child(dialog, "BUTTON", "Szimbólum csoportok:"_cp.c_str(), BS_GROUPBOX, kGroupBox);
  Child(dialog, "SysListView32", "", WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
        kGroupList);
  SymbolGroupListCreate(dialog, PickerResources().instance, &g_groupColumns);
  Child(dialog, "STATIC", "Sorszám:"_cp.c_str(), SS_RIGHT, kNumberLabel);
  SendMessageA(Child(dialog, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kNumberEdit), EM_LIMITTEXT, 4, 0);
  Child(dialog, "BUTTON", "+", BS_PUSHBUTTON, kNumberUp);
  Child(dialog, "BUTTON", "-", BS_PUSHBUTTON, kNumberDown);
  const QualifiedKindState* kind = KindState(Symbols().kind->catalogueKind);
  CheckDlgButton(dialog, kIgnoreCase, !kind || kind->ABCabc == 0 ? BST_CHECKED : BST_UNCHECKED);
}

void LayoutTake(HWND dialog) {
  RECT client, window, button;
  GetClientRect(dialog, &client);
  GetWindowRect(dialog, &window);
  g_layout = MatrixLayout{};
  g_layout.width = client.right - client.left;
  g_layout.clientHeight = client.bottom - client.top;
  g_layout.frameHeight = (window.bottom - window.top) - g_layout.clientHeight;
  if (GetWindowRect(GetDlgItem(dialog, IDOK), &button) && button.bottom > button.top)
    g_layout.buttonHeight = button.bottom - button.top;
}

// The state's window position, when it holds one, kept on a monitor.
void PositionApply(HWND dialog) {
  SymbolRun& s = Symbols();
  if (s.state.windowX == kWindowNotSet || s.state.windowY == kWindowNotSet) return;
  RECT window;
  GetWindowRect(dialog, &window);
  int32_t placement[4] = {s.state.windowX, s.state.windowY, window.right - window.left, window.bottom - window.top};
  MoveDialogBoxToPoint_EX(placement);
  SetWindowPos(dialog, nullptr, placement[0], placement[1], 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  s.state.windowX = placement[0];
  s.state.windowY = placement[1];
}

// What the painter changes of the host's view when it points it at a cell: the window,
// the world rectangle, the scales, the pen widths and the ortho frame. The main window
// is drawn with them again after the cell.
struct CellViewKept {
  int32_t window[4];
  double view[4];
  double proportion, ratio, xScale, yScale;
  int32_t penWidths[8];
  OrthoFrame ortho;
};

CellViewKept CellViewKeep(const BaseState& base) {
  CellViewKept kept{};
  std::memcpy(kept.window, base.WindowRect, sizeof kept.window);
  std::memcpy(kept.view, base.ViewRect, sizeof kept.view);
  kept.proportion = base.WindowProportion;
  kept.ratio = base.YXScaleRatio;
  kept.xScale = base.XScale;
  kept.yScale = base.YScale;
  std::memcpy(kept.penWidths, base.ScreenPenWidths, sizeof kept.penWidths);
  kept.ortho = OrthoOf(base);
  return kept;
}

void CellViewRestore(BaseState& base, const CellViewKept& kept) {
  std::memcpy(base.WindowRect, kept.window, sizeof kept.window);
  std::memcpy(base.ViewRect, kept.view, sizeof kept.view);
  base.WindowProportion = kept.proportion;
  base.YXScaleRatio = kept.ratio;
  base.XScale = kept.xScale;
  base.YScale = kept.yScale;
  std::memcpy(base.ScreenPenWidths, kept.penWidths, sizeof kept.penWidths);
  SetOrtho(base, kept.ortho);
}

// A cell: grey when empty, else the symbol's drawing over its colour; the last chosen
// symbol stands out.
void CellDraw(HWND dialog, const DRAWITEMSTRUCT* item) {
  const int cell = static_cast<int>(item->CtlID) - kFirstCell;
  const int32_t number = g_cells[cell];
  if (number < 1) {
    RowPaint(item->hDC, item->rcItem, RGB(0xC0, 0xC0, 0xC0), RGB(0, 0, 0));
    return;
  }
  const SymbolRun& s = Symbols();
  ApplDllVezMu* host = Selection().host;
  DrawingSettings* view = host ? host->DrawingSettingsRecord : nullptr;
  const double scale = view ? view->DrawingScale : 1.0;
  if (view) view->DrawingScale = s.kind->place ? 0.1 : 1.0;
  int32_t background = HostBaseState(host) ? static_cast<int32_t>(HostBaseState(host)->PreviewBackgroundColor)
                                                     : static_cast<int32_t>(RGB(0xFF, 0xFF, 0xFF));
  if (number == s.state.last) background = IsWorkColorLow() ? static_cast<int32_t>(RGB(120, 120, 120)) : 1;
  // A symbol whose element or segments are missing paints as an empty cell, without a
  // message for every paint.
  const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(QuietErrors);
  const int32_t loaded = SymbolPasteLoad(number, 0);
  DataBaseSetErrorMapping(reporting);
  if (loaded > 0) {
    DrawingDataAdress(0);
    // The kind's preview extent is the same for every symbol, so small ones stood tiny
    // in their cells: each cell is fitted to its own symbol, and the kind's extent (or
    // the place record's) comes back for the pick.
    BaseState* base = HostBaseState(host);
    double kept[4] = {}, window[4];
    CellViewKept shown{};
    if (base) {
      std::memcpy(kept, base->PasteFrame, sizeof kept);
      if (CellPictureWindowOfBuffer(window)) std::memcpy(base->PasteFrame, window, sizeof window);
      shown = CellViewKeep(*base);
    }
    ExamplePaint(dialog, static_cast<int32_t>(item->CtlID), background);
    if (base) {
      std::memcpy(base->PasteFrame, kept, sizeof kept);
      CellViewRestore(*base, shown);
    }
    DrawingDataAdress(1);
  } else {
    RowPaint(item->hDC, item->rcItem, RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0));
  }
  if (view) view->DrawingScale = scale;
  if (item->itemState & ODS_SELECTED) DrawFocusRect(item->hDC, &item->rcItem);
}

void Scroll(HWND dialog, int code) {
  SymbolRun& s = Symbols();
  const int32_t last = std::max(0, Rows() - kCells / kColumns) * kColumns;
  int32_t first = s.firstShown;
  switch (code) {
    case SB_LINEUP: first -= kColumns; break;
    case SB_LINEDOWN: first += kColumns; break;
    case SB_PAGEUP: first -= kCells; break;
    case SB_PAGEDOWN: first += kCells; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(GetDlgItem(dialog, kScrollBar), SB_CTL, &info);
      first = info.nTrackPos / kColumns * kColumns;
      break;
    }
    default: return;
  }
  first = std::clamp(first, 0, last);
  if (first == s.firstShown) {
    MessageBeep(0);
    return;
  }
  s.firstShown = first;
  CellsRepaint(dialog);
}

void Init(HWND dialog) {
  SymbolRun& s = Symbols();
  SetModulRc(PickerResources().instance);
  g_tips = ToolTipList{};
  SetToolTipWindow(&g_tips, dialog, kListSwitch, 330, 0);
  SourceComboFill(dialog, s.kind->catalogueKind);
  char title[129] = {};
  if (PickerResources().instance && LoadStringA(PickerResources().instance, 104, title, sizeof title) > 0) SetWindowTextA(dialog, title);
  SetNewHwnd(dialog);
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  for (int i = 0; i < kCells; ++i) {
    HWND cell = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, (i % kColumns) * kCellWidth,
                                kMatrixTop + (i / kColumns) * kCellHeight, kCellWidth, kCellHeight, dialog,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(kFirstCell + i)), instance, nullptr);
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(cell, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CellProc)));
    if (previous != CellProc) g_cellProc = previous;
  }
  CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, kColumns * kCellWidth, kMatrixTop, 17,
                  kCells / kColumns * kCellHeight, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(kScrollBar)),
                  instance, nullptr);
  g_checks = PickerResources().instance ? LoadBitmapA(PickerResources().instance, "Select") : nullptr;
  LayoutTake(dialog);
  RECT opened;
  GetWindowRect(dialog, &opened);
  g_layout.firstPlace = POINT{opened.left, opened.top};
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    char text[128] = {};
    ElSysString(1536, text, sizeof text);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kFirstPlaceCommand, text);
  }
  ModeControlsCreate(dialog);
  MatrixKeysLoad(dialog);
  PositionApply(dialog);
  if (!(s.state.mode & (kModeAll | kModeName | kModeNumber | kModeGroups)))
    s.state.mode = (s.state.mode & kModeUngrouped) | kModeAll;
  ModeLayout(dialog);
  Rebuild(dialog);
}

}  // namespace

INT_PTR CALLBACK SymbolMatrixDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = FALSE;
  if (message == WM_MEASUREITEM && wParam == static_cast<WPARAM>(kGroupList)) {
    BITMAP bitmap{};
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (item && g_checks && GetObjectA(g_checks, sizeof bitmap, &bitmap)) item->itemHeight = bitmap.bmHeight;
    return TRUE;
  }
  if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(kNameList)) {
    NameRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(kGroupList)) {
    SymbolGroupListDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), Symbols().state, GroupsLocked(), g_checks);
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item && item->CtlID >= static_cast<UINT>(kFirstCell) && item->CtlID < static_cast<UINT>(kFirstCell + kCells)) {
      CellDraw(dialog, item);
      return TRUE;
    }
  }
  if (message != WM_INITDIALOG && message != WM_COMMAND &&
      CommonDialogMessage(dialog, message, wParam, lParam, Common(), &result))
    return result;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_VSCROLL:
      Scroll(dialog, LOWORD(wParam));
      return TRUE;
    case WM_MOUSEMOVE:
      HoverAt(dialog, -1);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != kFirstPlaceCommand) return FALSE;
      SetWindowPos(dialog, nullptr, g_layout.firstPlace.x, g_layout.firstPlace.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      Symbols().state.windowX = Symbols().state.windowY = kWindowNotSet;
      Symbols().state.changed = 1;
      if (ShownMode() == kModeGroups) SymbolGroupListWidthsDefault(GetDlgItem(dialog, kGroupList));
      return TRUE;
    case WM_TIMER:
      if (wParam != kZoomExampleTimer) return FALSE;
      if (Symbols().kind && Symbols().kind->argument == kCabinetArgument)
        CabinetViewsHover(dialog);
      else
        MagnifierOpen(dialog);
      return TRUE;
    case WM_MOVE: {
      // The place the frame is given while it is made, before its controls, is not one
      // to keep.
      if (!GetWindow(dialog, GW_CHILD)) return TRUE;
      SymbolRun& s = Symbols();
      RECT window;
      GetWindowRect(dialog, &window);
      if (window.left != s.state.windowX || window.top != s.state.windowY) {
        s.state.windowX = window.left;
        s.state.windowY = window.top;
        s.state.changed = 1;
      }
      return TRUE;
    }
    case WM_DESTROY:
      if (g_layout.groupsShown) SymbolGroupCurrentKeep();
      // The column widths are kept only when the groups were shown.
      if (g_layout.groupsShown) SymbolGroupListClose(GetDlgItem(dialog, kGroupList), &g_groupColumns);
      if (g_checks) DeleteObject(g_checks);
      g_checks = nullptr;
      KillTimer(dialog, kZoomExampleTimer);
      ZoomExampleHoverSet(dialog, nullptr, 0, 0);
      CabinetViewsClose();
      MatrixKeysSave(dialog);
      return FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == static_cast<UINT_PTR>(kGroupList)) {
        SymbolGroupListNotify(GroupActions(dialog), header);
        return TRUE;
      }
      if (!header || header->idFrom != static_cast<UINT_PTR>(kNameList) || header->code != LVN_ITEMCHANGED ||
          g_layout.filling)
        return FALSE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      const SymbolRun& s = Symbols();
      if (!(change->uNewState & LVIS_SELECTED) || change->iItem < 0 ||
          static_cast<size_t>(change->iItem) >= s.working.size())
        return FALSE;
      SymbolShow(dialog, s.working[static_cast<size_t>(change->iItem)].number);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      SymbolRun& s = Symbols();
      if (id >= kFirstCell && id < kFirstCell + kCells) {
        const int32_t number = g_cells[id - kFirstCell];
        if (number < 1) return TRUE;
        s.current = number;
        SymbolConfirm(dialog);
        return TRUE;
      }
      switch (id) {
        case kIdSourceCombo:
          if (code == CBN_SELCHANGE && SymbolSourceChange(dialog)) Rebuild(dialog);
          return TRUE;
        case kModeAllRadio:
        case kModeGroupsRadio:
        case kModeNameRadio:
        case kModeNumberRadio:
          if (code == BN_CLICKED)
            ModeChange(dialog, id == kModeNameRadio     ? kModeName
                               : id == kModeNumberRadio ? kModeNumber
                               : id == kModeGroupsRadio ? kModeGroups
                                                        : kModeAll);
          return TRUE;
        case kSymbolGroupSet:
        case kSymbolGroupClear:
        case kSymbolGroupInvert:
          SymbolGroupListCommand(GroupActions(dialog), id);
          return TRUE;
        case kNameEdit:
          if (code == EN_CHANGE && !g_layout.filling && ShownMode() == kModeName && SymbolSearchTake(dialog))
            Rebuild(dialog);
          return TRUE;
        case kIgnoreCase:
          if (code == BN_CLICKED) {
            if (QualifiedKindState* kind = KindState(s.kind->catalogueKind)) kind->ABCabc = kind->ABCabc ? 0 : 1;
            const QualifiedKindState* kind = KindState(s.kind->catalogueKind);
            CheckDlgButton(dialog, kIgnoreCase, !kind || kind->ABCabc == 0 ? BST_CHECKED : BST_UNCHECKED);
            Rebuild(dialog);
          }
          return TRUE;
        case kNumberEdit:
          if (code == EN_CHANGE && !g_layout.filling) {
            char text[8] = {};
            GetDlgItemTextA(dialog, kNumberEdit, text, 5);
            const int32_t number = LeadingNumber(text);
            SpinEnable(dialog, number);
            if (number >= 1) SymbolShow(dialog, number);
          }
          return TRUE;
        case kNumberUp:
        case kNumberDown:
          if (code == BN_CLICKED) SymbolNumberSpin(dialog, id == kNumberUp);
          return TRUE;
        case kNameCombo:
          if (code == CBN_SELCHANGE && !g_layout.filling) {
            const int32_t number = SymbolNameComboPick(dialog);
            if (number < 1) return TRUE;
            SymbolShow(dialog, number);
            if (ShownMode() == kModeNumber) NumberShow(dialog);
          }
          return TRUE;
        case kHelp:
          HtmlHelpA(dialog, PickerResources().help, HH_HELP_CONTEXT, kHelpContext);
          return TRUE;
        case kListSwitch:
          if (code == BN_CLICKED) {
            if (QualifiedKindState* kind = KindState(s.kind->catalogueKind)) kind->Select = 1;
            EndDialog(dialog, 0);
          }
          return TRUE;
        case IDOK:
          // Nothing to confirm ends the selection without a pick.
          if (!SymbolConfirm(dialog) && s.current < 1) EndDialog(dialog, 0);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

}  // namespace catpicker
