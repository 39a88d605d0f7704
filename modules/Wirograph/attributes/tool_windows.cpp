// The main element tool window and the state its detail windows share.
#include "attributes/tool_windows.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include <attribute_lists.h>  // the graphic base's list fillers
#include "attribute_rows.h"
#include "attributes/wirograph_attribute_lists.h"
#include "attributes/element_tool_open.h"
#include "base_state.h"
#include "designation.h"
#include "dialog_place.h"
#include "element_tool.h"
#include "frame/elem_tool_window.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "selection_lists.h"
#include "stores/places.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

struct ListTable {
  const char* section;
  int32_t controlId;
  int32_t titleId;
  int32_t columns;
  int32_t formats[15];
  int32_t widths[15];
};

// The lists of the windows with their built-in columns (the larger column counts of the
// optical box and symbol lists; their windows set the count they show).
constexpr ListTable kTables[kListCount] = {
    {"AttributsTools", 14001, 14001, 2, {0, 0}, {80, 174}},
    {"PointsTools", 14011, 14011, 7, {}, {22, 44, 44, 50, 38, 38, 40}},
    {"GeometriaTools", 14011, 14021, 2, {0, 0}, {94, 160}},
    {"LogGeometriaTools", 14011, 14021, 3, {0, 0, 1}, {94, 100, 60}},
    {"LogPointsTools", 14011, 14031, 5, {1, 0, 0, 1, 1}, {38, 47, 47, 61, 61}},
    {"AttributsToolsT", 14001, 14001, 2, {0, 0}, {80, 174}},
    {"GeometriaToolsT", 14011, 14021, 2, {0, 0}, {94, 160}},
    {"AttributsToolsDoboz", 14001, 14051, 15, {0, 0, 0, 1, 1, 1, 1},
     {40, 150, 180, 40, 40, 50, 50, 82, 82, 32, 82, 32, 42, 82, 80}},
    {"AttributsToolsEr", 14001, 14041, 5, {0, 0, 1, 1, 1}, {20, 48, 40, 50, 50}},
    {"AttributsToolsErC", 14001, 14091, 6, {0, 0, 1, 1, 1, 0}, {20, 100, 48, 40, 50, 50}},
    {"AttributsToolsSzimb", 14001, 14071, 13, {}, {32, 80, 80, 130, 180, 82, 82, 32, 82, 32, 42, 82, 80}},
    {"AttributsTerminal", 14001, 20421, 9, {}, {82, 90, 12, 154, 100, 70, 54, 86, 90}},
    {"AttributsToolsTerm", 14001, 22661, 3, {0, 0, 0}, {43, 46, 42}},
    {"PotencialS2", 14001, 1115, 5, {}, {70, 70, 70, 70, 86}},
};

ListControlDesc MakeRecord(const ListTable& t) {
  ListControlDesc d{};
  std::strncpy(d.name, t.section, sizeof d.name - 1);
  d.columnCount = t.columns;
  d.currentRow = -1;
  d.titleId = t.titleId;
  d.controlId = t.controlId;
  for (int i = 0; i < t.columns; ++i) {
    d.alignment[i] = t.formats[i];
    d.storedWidths[i] = d.currentWidths[i] = t.widths[i];
  }
  return d;
}

struct Records {
  ListControlDesc list[kListCount];
  int32_t defaults[kToolWindowSlots][kListCount][LIST_CONTROL_MAX_COLUMNS] = {};
  int32_t builtIn[kListCount][LIST_CONTROL_MAX_COLUMNS] = {};
  bool taken[kToolWindowSlots][kListCount] = {};
  Records() { Reset(); }
  void Reset() {
    for (int i = 0; i < kListCount; ++i) {
      list[i] = MakeRecord(kTables[i]);
      std::memcpy(builtIn[i], list[i].storedWidths, sizeof builtIn[i]);
      for (int w = 0; w < kToolWindowSlots; ++w) {
        std::memcpy(defaults[w][i], builtIn[i], sizeof defaults[w][i]);
        taken[w][i] = false;
      }
    }
  }
};
Records& R() {
  static Records records;
  return records;
}

constexpr int32_t kRowHeight = 18;
constexpr uint32_t kRowWithSymbolA = 0x2000000, kRowWithSymbolB = 0x1000000;
constexpr int32_t kButtonArea = 24;

std::string ElectricalTitle(ToolTitle title) {
  if (title.id == 0) return "";
  char text[128] = "";
  ElSysString(title.id, text, sizeof text);
  std::string result = text;
  if (title.colon) result += ":";
  return result;
}

void ToolWindowPlace(HWND dialog) {
  POINT cursor{};
  GetCursorPos(&cursor);
  const POINT at{cursor.x - 4, cursor.y - 4};
  const POINT corner{0, 0};
  const ApplDllVezMu* host = ModuleHost();
  const RECT area = host ? host->WorkAreaRect : RECT{};
  DialogBoxPontraIgazit(dialog, &corner, &at, &area);
  ShowWindow(dialog, SW_SHOWNORMAL);
}

ListControlDesc& MainRecord() { return ToolListRecord(kListAttributs); }

void SecondListFill(HWND dialog) {
  ToolWindowState& t = ToolWindows();
  const ToolShownElement& shown = ToolShown();
  t.secondRecord = ToolSecondListFor(shown.kind, shown.graphicType);
  t.second = nullptr;
  t.secondList = nullptr;
  if (t.secondRecord == kListCount) return;
  t.second = &ToolListRecord(t.secondRecord);
  t.secondList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), t.second, kToolListIni);
  if (!t.secondList) return;
  if (const ApplDllVezMu* host = ModuleHost()) ListView_SetBkColor(t.secondList, host->FindToolBrush);
  const int32_t kind = shown.kind;
  if (kind > 100) {
    if (t.secondRecord == kListLogPoints) FillTracedPointRows(t.secondList, t.second);
    else FillRasterPositionList(t.secondList, t.second);
    return;
  }
  SendMessageA(t.secondList, LVM_DELETEALLITEMS, 0, 0);
  t.second->rowCount = 0;
  t.second->currentRow = -1;
  switch (kind) {
    case 1: case 4: SetSymbolReferenciaListItems(t.secondList, t.second); break;
    case 2: case 6: SetLinePointsListItems(t.secondList, t.second); break;
    case 3: case 7: SetCircGeometriaListItems(t.secondList, t.second); break;
    case 5: SetTextReferenciaListItems(t.secondList, t.second); break;
    case 21: case 22: SetEllipseGeometriaListItems(t.secondList, t.second); break;
    default: break;
  }
}

void MainInit(HWND dialog) {
  ToolWindowState& t = ToolWindows();
  const ApplDllVezMu* host = ModuleHost();
  for (ToolList list : {kListAttributs, kListPoints, kListGeometria, kListLogGeometria, kListLogPoints})
    ToolListDefaultsTake(0, list);
  SetDlgSysMenu(dialog);
  t.mainBrush = CreateSolidBrush(host ? host->FindToolBrush : 0xffffff);
  t.mainList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &MainRecord(), kToolListIni);
  if (t.mainList) {
    if (host) ListView_SetBkColor(t.mainList, host->FindToolBrush);
    FillElementAttributeList(t.mainList, &MainRecord());
  }
  SecondListFill(dialog);
  const ToolShownElement& shown = ToolShown();
  SetWindowTextA(dialog, ElectricalTitle(ToolMainTitle(shown.kind, shown.graphicType)).c_str());
  ToolDialogBoxMeretreIgazit(dialog, t.mainList, &MainRecord(), t.secondList, t.second);
  if (!t.secondList) ShowWindow(GetDlgItem(dialog, kToolSecondList), SW_HIDE);
  ToolWindowPlace(dialog);
}

void MainDestroyed() {
  ToolWindowState& t = ToolWindows();
  ElemToolWindowHandle() = nullptr;
  if (t.mainBrush) DeleteObject(t.mainBrush);
  t.mainBrush = nullptr;
  if (t.mainList) ListCtrlColumnWidthsSave(&t.mainList, &MainRecord(), kToolListIni);
  if (t.secondList && t.second) ListCtrlColumnWidthsSave(&t.secondList, t.second, kToolListIni);
  t.mainList = t.secondList = nullptr;
  t.second = nullptr;
  ToolShownElement& shown = ToolShown();
  if (shown.hover) {
    shown.hover = 0;
    RefreshScreenGrafiks();
  } else if (shown.selection) {
    shown.selection = 0;
    DesignationElemListaReset();
    RefreshScreenGrafiks();
  }
  ToolSubWindowClose();
}

uint32_t RowData(HWND list, int32_t row) {
  if (!list || row < 0) return 0;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return static_cast<uint32_t>(item.lParam);
}

// True when the cursor lies in the button at the end of the row's second column.
bool CursorInRowButton(HWND list, int32_t row) {
  RECT cell{};
  cell.left = LVIR_BOUNDS;
  if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell))) return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(list, &cursor);
  const ListControlDesc& d = MainRecord();
  const int32_t right = cell.left + d.currentWidths[0] + d.currentWidths[1];
  return cursor.x >= right - kButtonArea && cursor.x < right && cursor.y >= cell.top && cursor.y < cell.bottom;
}

HWND g_MainDialog = nullptr;

void ToolRowButtonClick(HWND dialog, intptr_t itemData) {
  const uint32_t flags = static_cast<uint32_t>(itemData);
  const int32_t row = MainRecord().currentRow;
  if ((flags & kRowButton) && CursorInRowButton(ToolWindows().mainList, row)) {
    ToolSubWindowOpen(dialog, flags);
    return;
  }
  ToolSubWindowClose();
}

void ToolRowButtonActivate(HWND dialog) {
  const uint32_t flags = RowData(ToolWindows().mainList, MainRecord().currentRow);
  if (flags & kRowButton) ToolSubWindowOpen(dialog, flags);
}

void ToolSubWindowCloseCallback(HWND, intptr_t) { ToolSubWindowClose(); }

void RowDraw(const DRAWITEMSTRUCT* item) {
  ToolWindowState& t = ToolWindows();
  if (item->CtlID == static_cast<UINT>(kToolMainList)) {
    const uint32_t flags = static_cast<uint32_t>(item->itemData);
    const bool lend = (flags & (kRowWithSymbolA | kRowWithSymbolB)) != 0;
    ToolRowDrawWithSymbolAttrib(item, t.mainList, &MainRecord(), lend,
                                ToolShownSymbolAttrib(!(flags & kRowWithSymbolA)));
  } else if (item->CtlID == static_cast<UINT>(kToolSecondList) && t.second) {
    DrawAttribEntireItem(item, t.secondList, t.second);
  }
}

void WidthsRestore(HWND dialog) {
  ToolWindowState& t = ToolWindows();
  if (t.mainList) ListCtrlColumnWidthsSet(t.mainList, ToolListDefaultWidths(0, kListAttributs), MainRecord().columnCount);
  if (t.secondList && t.second)
    ListCtrlColumnWidthsSet(t.secondList, ToolListDefaultWidths(0, t.secondRecord), t.second->columnCount);
  ToolDialogBoxMeretreIgazit(dialog, t.mainList, &MainRecord(), t.secondList, t.second);
}

}  // namespace

ListControlDesc& ToolListRecord(ToolList list) { return R().list[list]; }
const int32_t* ToolListBuiltInWidths(ToolList list) { return R().builtIn[list]; }
const int32_t* ToolListDefaultWidths(int32_t window, ToolList list) { return R().defaults[window][list]; }

void ToolListDefaultsTake(int32_t window, ToolList list) {
  Records& r = R();
  if (window < 0 || window >= kToolWindowSlots || r.taken[window][list]) return;
  r.taken[window][list] = true;
  // A record another window changed already gives its changed widths.
  std::memcpy(r.defaults[window][list], r.list[list].currentWidths, sizeof r.defaults[window][list]);
}

void ToolListRecordsReset() { R().Reset(); }

ToolWindowState& ToolWindows() {
  static ToolWindowState state;
  return state;
}

SymbolAttrib ToolShownSymbolAttrib(bool second) {
  static_assert(sizeof(SymbolAttrib) == sizeof ToolListShownState{}.ToolSymbolAttribA);
  SymbolAttrib attrib{};
  const ToolListShownState& shown = ToolListState();
  std::memcpy(&attrib, second ? shown.ToolSymbolAttribB : shown.ToolSymbolAttribA, sizeof attrib);
  return attrib;
}

void ToolRowDrawWithSymbolAttrib(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, bool lend,
                                 const SymbolAttrib& attrib) {
  BaseState* base = ModuleBaseState();
  if (!lend || !base) {
    DrawAttribEntireItem(item, list, record);
    return;
  }
  const SymbolAttrib kept = base->SymbolAttribSetting;
  base->SymbolAttribSetting = attrib;
  DrawAttribEntireItem(item, list, record);
  base->SymbolAttribSetting = kept;
}

void ToolShownPlaceRail(int32_t* place, int32_t* rail) {
  const ToolListShownState& shown = ToolListState();
  const bool named = shown.CurrentPlaceNumber > 0;
  *place = named ? shown.CurrentPlaceNumber : Places().currentPlace;
  *rail = named && shown.CurrentRailNumber >= 0 ? shown.CurrentRailNumber + 1 : 1;
}

DLGPROC ToolSubWindowProcFor(uint32_t itemData) {
  struct Choice {
    uint32_t bit;
    DLGPROC proc;
  };
  static const Choice kChoices[] = {
      {kRowTextAttribs, TextAttribToolsDlgProc},       {kRowSymbolA, SymbolAttribAToolsDlgProc},
      {kRowSymbolB, SymbolAttribBToolsDlgProc},         {kRowCurrentSymbol, CurrentSymbolAttribToolsDlgProc},
      {kRowPlace, PlaceFieldToolsDlgProc},              {kRowTextGeometry, TextGeometryToolsDlgProc},
      {kRowBox, BoxAttributeToolsDlgProc},              {kRowSymbols, SymbolAttributeToolsDlgProc},
      {kRowCores, CoreAttributeToolsDlgProc},           {kRowTerminal, TerminalAttributeToolsDlgProc},
  };
  for (const Choice& c : kChoices)
    if (itemData & c.bit) return c.proc;
  const uint32_t both = itemData & (kRowGeometry | kRowRasterText);
  if (both == kRowGeometry) return GeometryAttributeToolsDlgProc;
  if (both == kRowRasterText) return RasterTextToolsDlgProc;
  if (both == (kRowGeometry | kRowRasterText)) return PotentialToolsDlgProc;
  return nullptr;
}

ToolTitle ToolMainTitle(int32_t kind, int32_t graphicType) {
  if (graphicType == kToolPlainGraphic) return {337, true};
  if (graphicType == 10010) return {338, true};
  if (kind == 2) {
    if (graphicType >= 800000 && graphicType <= 800127) return {339, true};
    if (graphicType >= 28000 && graphicType <= 28064) return {340, true};
    if (graphicType >= 30000 && graphicType <= 30064) return {341, true};
    return {};
  }
  if (kind == 5) {
    switch (graphicType) {
      case 10001: return {308, true};
      case 32001: return {342, true};
      case 20001: case 20002: case 20003: return {343, true};
      case 20004: return {344, true};
      default: return {};
    }
  }
  static const int32_t kLogical[] = {345, 346, 347, 349, 352, 351, 158, 350, 353, 354, 355, 348, 511};
  if (kind >= 101 && kind <= 113) return {kLogical[kind - 101], kind != 105};
  return {};
}

ToolList ToolSecondListFor(int32_t kind, int32_t graphicType) {
  if (kind >= 101 && kind <= 113)
    return kind == 108 || kind == 110 || kind == 111 ? kListLogPoints : kListLogGeometria;
  const bool plain = graphicType == kToolPlainGraphic || graphicType == 10010;
  if (kind == 2 || kind == 6) return plain || kind == 2 ? kListPoints : kListCount;
  // A plain drawing element of any other kind has the geometry list, empty where the
  // graphic base has no filler for its kind (a picture).
  if (plain) return kListGeometria;
  return kind == 5 ? kListGeometria : kListCount;
}

int32_t ToolTargetCaptionId(int32_t kind) {
  switch (kind) {
    case 103: case 112: return 4822;
    case 104: return 4823;
    case 107: return 4824;
    case 113: return 1125;
    default: return 0;
  }
}

HWND CircuitToolWindowCreate(int32_t kind) {
  return CreateElemToolWindow(static_cast<uint8_t>(kind), CircuitAttributeToolsDlgProc, ModuleResourceInstance());
}

INT_PTR CALLBACK CircuitAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_MainDialog = dialog;
      MainInit(dialog);
      return TRUE;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
      return TRUE;
    case WM_DRAWITEM:
      RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      if (static_cast<int32_t>(n->idFrom) == kToolMainList)
        ListControlNotify(dialog, kToolMainList, n, &MainRecord(), ToolRowButtonClick, nullptr, nullptr,
                          ToolRowButtonActivate, nullptr, 0);
      else if (static_cast<int32_t>(n->idFrom) == kToolSecondList && ToolWindows().second)
        ListControlNotify(dialog, kToolSecondList, n, ToolWindows().second, ToolSubWindowCloseCallback, nullptr,
                          nullptr, nullptr, nullptr, 0);
      return FALSE;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_END || wParam == VK_F1 || wParam == VK_F2) DestroyWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == static_cast<WPARAM>(kToolRestoreWidths)) {
        WidthsRestore(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_CTLCOLORDLG:
      if (const ApplDllVezMu* host = ModuleHost()) SetBkColor(reinterpret_cast<HDC>(wParam), host->FindToolBrush);
      return reinterpret_cast<INT_PTR>(ToolWindows().mainBrush);
    case WM_DESTROY:
      if (g_MainDialog == dialog) g_MainDialog = nullptr;
      MainDestroyed();
      return FALSE;
    default:
      return FALSE;
  }
}

void ToolSubWindowOpen(HWND mainWindow, uint32_t itemData) {
  ToolSubWindowClose();
  ToolWindowState& t = ToolWindows();
  if (t.mainList) SetLineButtonPush(t.mainList, MainRecord(), 1);
  DLGPROC proc = ToolSubWindowProcFor(itemData);
  if (!proc) {
    if (t.mainList) SetLineButtonPush(t.mainList, MainRecord(), 0);
    MessageBeep(MB_OK);
    return;
  }
  if (proc == TerminalAttributeToolsDlgProc && !t.terminalBitmap)
    t.terminalBitmap = LoadBitmapA(ModuleResourceInstance(), "SorLec");
  if (proc == PotentialToolsDlgProc) {
    t.potentialQuery = (itemData & 0x2) ? 512 : 0;
    t.potentialMode = (itemData & 0x2) ? 0 : 1;
  }
  // A window that closed itself while it was made (its files could not be opened) is
  // gone already.
  HWND window = CreateDialogParamA(ModuleResourceInstance(), "ElemToolDlg", mainWindow, proc, 0);
  t.subWindow = window && IsWindow(window) ? window : nullptr;
}

void ToolSubWindowClose() {
  ToolWindowState& t = ToolWindows();
  if (t.subWindow && IsWindow(t.subWindow)) DestroyWindow(t.subWindow);
  t.subWindow = nullptr;
}

void CircuitToolWindowsClose() {
  ToolSubWindowClose();
  HWND main = ElemToolWindowHandle();
  if (main && IsWindow(main)) DestroyWindow(main);
  ElemToolWindowHandle() = nullptr;
}

void ToolHostMainToFront() {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->MainWindowHandle) return;
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
  SetWindowPos(host->MainWindowHandle, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
  SetWindowPos(host->MainWindowHandle, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
}
