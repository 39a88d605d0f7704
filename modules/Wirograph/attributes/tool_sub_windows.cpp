// The detail windows of the element tool window: their common frame, the lists each
// shows, the target button and the jump it makes to the chosen element.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include <attribute_lists.h>  // the graphic base's list fillers
#include "attribute_rows.h"
#include "attributes/wirograph_attribute_lists.h"
#include "attributes/element_tool_open.h"
#include "attributes/tool_list_targets.h"
#include "attributes/raster_elements.h"
#include "attributes/tool_symbol_rows.h"
#include "frame/frame_utils.h"
#include "attributes/tool_windows.h"
#include "base_state.h"
#include "cablesearch/cable_search_dialog.h"
#include "cables/cable_data.h"
#include "designation.h"
#include "dialog_place.h"
#include "plans/place_dialogs.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "pointfiles/field_settings.h"
#include "element_tool.h"
#include "floating_menus.h"
#include "frame/elem_tool_window.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "potnumbering/potential_listing.h"
#include "potnumbering/potential_result_list.h"
#include "potnumbering/potential_sign_record.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "strips/drawing/strip_rows.h"
#include "terminals/connection_point_search.h"
#include "terminals/strip_tables.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "raster/wires/element_show.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

// The terminal row painter (the terminal window's rows): the terminal's picture (its jumpers, rails, block and level
// marks from the row mark strip "SorLec") under its designation in the first column,
// then the row's type, level count, potential, the four sides' page references and the
// manufacturer, on the tool colour or in the selection's colours.
void TerminalPointRowDraw(const DRAWITEMSTRUCT* item, const ListControlDesc* record) {
  const ConnectionPointTable& table = ConnectionPoints();
  const int32_t slot = static_cast<int32_t>(item->itemID);
  const int32_t count = std::min<int32_t>(table.count, kConnectionPointsStored);
  if (slot < 0 || slot >= count) return;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  StripRow row;
  const ApplDllVezMu* host = ModuleHost();
  row.background = selected ? GetSysColor(COLOR_HIGHLIGHT) : host ? host->FindToolBrush : RGB(255, 255, 255);
  row.text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0);
  row.pictureTable = &table;
  row.pictureSlot = slot;
  const ToolTerminalRowTexts texts = ToolTerminalRow(table.entries[slot], slot);
  for (const std::string& text : texts.column) {
    StripRowCell cell;
    cell.text = text;
    cell.colour = row.text;
    row.cells.push_back(cell);
  }
  StripRowPaint(item, record, row);
}

namespace {

enum SubKind : int32_t {
  kSubText = 1, kSubSymbolA, kSubSymbolB, kSubCurrentSymbol, kSubGeometry, kSubTextGeometry, kSubRasterText,
  kSubBox, kSubCores, kSubSymbols, kSubTerminal, kSubPlace, kSubPotential
};

struct SubWindow {
  int32_t titleId;
  bool colon;
  int32_t rowHeight;  // 0: the list's own
  bool target;
};

// Indexed by SubKind.
constexpr SubWindow kSubWindows[] = {
    {0, false, 0, false},
    {356, false, 18, false}, {358, false, 36, false}, {359, false, 36, false}, {357, false, 18, false},
    {363, false, 18, false}, {342, true, 18, false},  {365, true, 18, false},  {368, false, 0, true},
    {369, false, 0, true},   {367, false, 114, true}, {312, false, 0, true},   {360, false, 0, false},
    {511, true, 0, true},
};

constexpr int32_t kCoreNameBits = 0x3004;
constexpr int32_t kPlaceRows = kPlaceRails;

int32_t g_SubKind = 0;

// What the terminal window obtained, released exactly so at its end.
struct TerminalResources {
  bool pointsOpen = false, wiresOpen = false;
};
TerminalResources g_Terminal;

std::string Electrical(int32_t id, bool colon) {
  char text[128] = "";
  ElSysString(id, text, sizeof text);
  std::string s = text;
  if (colon) s += ":";
  return s;
}

COLORREF ToolColour() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->FindToolBrush : 0xffffff;
}

HWND ListMake(HWND dialog, ToolList list) {
  ToolListDefaultsTake(g_SubKind, list);
  HWND handle = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ToolListRecord(list), kToolListIni);
  if (handle) ListView_SetBkColor(handle, ToolColour());
  return handle;
}

void RowsReset(HWND list, ListControlDesc* d) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  d->rowCount = 0;
  d->currentRow = -1;
}

void RowsOfCount(HWND list, ListControlDesc* d, int32_t count, int32_t selected) {
  ListCtrlRowsReset(list, d, 0, -1);
  for (int32_t i = 0; i < count; ++i) ListCtrlRowAppend(list, d, i);
  if (selected >= 0 && selected < count) ListCtrlSelectRow(list, d, selected, 1);
}

// The text of the current element cut at its length.
void CurrentText(TextAttrib* attrib, char* text, size_t size) {
  int32_t count = 0;
  double position[2] = {};
  char chars[MAX_TEXT_CHARS + 1] = {};
  GetText(attrib, &count, position, chars);
  if (count < 0) count = 0;
  if (count > MAX_TEXT_CHARS) count = MAX_TEXT_CHARS;
  chars[count] = 0;
  std::snprintf(text, size, "%s", chars);
}

void TextListsFill(HWND dialog, ToolWindowState& t, bool withText) {
  t.subRecord = kListAttributsT;
  t.subList = ListMake(dialog, kListAttributsT);
  TextAttrib attrib{};
  char text[MAX_TEXT_CHARS + 1] = "";
  CurrentText(&attrib, text, sizeof text);
  if (t.subList) {
    RowsReset(t.subList, &ToolListRecord(kListAttributsT));
    SetTextAtribbListItems(t.subList, &ToolListRecord(kListAttributsT), attrib, withText ? text : nullptr);
  }
  if (!withText) return;
  t.subSecondRecord = kListGeometriaT;
  t.subSecondList = ListMake(dialog, kListGeometriaT);
  t.targetState[0] = reinterpret_cast<intptr_t>(t.subSecondList);
  if (t.subSecondList)
    TextGeometryListFill(t.subSecondList, &ToolListRecord(kListGeometriaT), t.textOffsetSet ? t.textOffset : nullptr);
}

// The raster point's label text of the selected main-list row, read into the work area;
// false when the row has none.
bool RasterLabelRead(ToolWindowState& t, int32_t* titleId) {
  const int32_t row = ToolListRecord(kListAttributs).currentRow;
  int32_t address = -1;
  if (row == 4 && t.labelText20002 >= 0) {
    address = t.labelText20002;
    *titleId = 365;
  } else if (row == 3 && t.labelText20003 >= 0) {
    address = t.labelText20003;
    *titleId = 364;
  }
  if (address < 0) return false;
  set_record_adress(address);
  record_data_read(get_record_type(address));
  int32_t column = 0, rowCell = 0;
  RasterPositionUnpack(ToolShown().position, &column, &rowCell);
  double x = 0, y = 0;
  GridCellToPoint(column, rowCell, &x, &y);
  TextAttrib attrib{};
  int32_t count = 0;
  double position[2] = {};
  char chars[MAX_TEXT_CHARS + 1] = {};
  GetText(&attrib, &count, position, chars);
  t.textOffset[0] = position[0] - x;
  t.textOffset[1] = position[1] - y;
  t.textOffsetSet = true;
  return true;
}

void SymbolAttribListFill(HWND dialog, ToolWindowState& t, const SymbolAttrib& attrib) {
  t.subRecord = kListAttributsT;
  t.subList = ListMake(dialog, kListAttributsT);
  if (!t.subList) return;
  RowsReset(t.subList, &ToolListRecord(kListAttributsT));
  SetSymbolAtribbListItems(t.subList, &ToolListRecord(kListAttributsT), attrib);
}

void BoxListFill(HWND dialog, ToolWindowState& t) {
  ListControlDesc& d = ToolListRecord(kListDoboz);
  const int32_t* optical = ToolListState().ToolOpticalFlags;
  d.columnCount = (optical[2] || optical[3]) ? 15 : 7;
  t.subRecord = kListDoboz;
  t.subList = ListMake(dialog, kListDoboz);
  FillBoxTerminalList(t.subList, &d);
}

void CoreListFill(HWND dialog, ToolWindowState& t) {
  t.subRecord = (CurrentProjectSettings().optionBits & kCoreNameBits) ? kListErC : kListEr;
  t.subList = ListMake(dialog, t.subRecord);
  FillCableCoreList(t.subList, &ToolListRecord(t.subRecord));
}

void SymbolListFill(HWND dialog, ToolWindowState& t) {
  ListControlDesc& d = ToolListRecord(kListSzimb);
  const int32_t* optical = ToolListState().ToolOpticalFlags;
  d.columnCount = (optical[0] || optical[1]) ? 13 : 5;
  LoadDeviceSymbolData();
  t.subRecord = kListSzimb;
  t.subList = ListMake(dialog, kListSzimb);
  if (!t.subList) return;
  RowsOfCount(t.subList, &d, ToolSymbolRowCount(Apparatus()), 
              std::max(ToolListState().ToolShownSymbolEntry - 1, -1));
}

// The connection points of the current mounting place and rail; false when a file
// cannot be opened (the window then closes unfilled).
bool TerminalListFill(HWND dialog, ToolWindowState& t) {
  g_Terminal = {};
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1) != -1) return false;
  g_Terminal.pointsOpen = true;
  if (OpenConnectionWireFile(kConnectionWiresUnit) != -1) return false;
  g_Terminal.wiresOpen = true;
  int32_t place = 0, rail = 0;
  ToolShownPlaceRail(&place, &rail);
  ReadFieldConnectionPoints(kConnectionPointsUnit, place, rail);
  const ConnectionPointTable& table = ConnectionPoints();
  int32_t count = table.count < 0 ? 0 : table.count;
  if (count > kConnectionPointsStored) count = kConnectionPointsStored;
  if (count > 0) {
    LoadFieldSettingsRecord(place);
    ReadFieldConnectionWires(kConnectionWiresUnit, place, rail, 1);
    MergeWireFlagsIntoPoints();
  }
  t.subRecord = kListTerminal;
  t.subList = ListMake(dialog, kListTerminal);
  if (!t.subList) return true;
  ListControlDesc& d = ToolListRecord(kListTerminal);
  // The rows are painted from the table (`TerminalPointRowDraw`).
  RowsOfCount(t.subList, &d, count, ToolListState().ToolPickedPointRow);
  return true;
}

void TerminalResourcesRelease() {
  if (g_Terminal.pointsOpen) DataBaseUnitClose(kConnectionPointsUnit);
  if (g_Terminal.wiresOpen) DataBaseUnitClose(kConnectionWiresUnit);
  g_Terminal = {};
  ToolWindowState& t = ToolWindows();
  if (t.terminalBitmap) DeleteObject(t.terminalBitmap);
  t.terminalBitmap = nullptr;
}

// The place whose rails the place window shows (index into the place records, -1 none).
int32_t g_ShownPlace = -1;

void PlaceListFill(HWND dialog, ToolWindowState& t) {
  int32_t shownPlace = 0, shownRail = 0;
  ToolShownPlaceRail(&shownPlace, &shownRail);
  const PlaceStore& places = Places();
  const PlaceRecord* place = shownPlace >= 1 && shownPlace <= static_cast<int32_t>(places.records.size())
                                 ? &places.records[shownPlace - 1]
                                 : CurrentPlaceRecord();
  g_ShownPlace = -1;
  if (place && !places.records.empty() && place >= places.records.data() &&
      place < places.records.data() + places.records.size())
    g_ShownPlace = static_cast<int32_t>(place - places.records.data());
  ListControlDesc& d = ToolListRecord(kListTerm);
  const bool ofKind = place && place->kind != 0;
  t.subRecord = kListTerm;
  t.subList = ListMake(dialog, kListTerm);
  if (!t.subList) return;
  // The first column names rails of a panel and places of other kinds.
  std::string first = Electrical(ofKind ? 362 : 361, false);
  LVCOLUMNA title{};
  title.mask = LVCF_TEXT;
  title.pszText = first.data();
  SendMessageA(t.subList, LVM_SETCOLUMNA, 0, reinterpret_cast<LPARAM>(&title));
  const int32_t rail = ofKind ? shownRail - 1 : -1;
  // The rows are painted from the place record (`DrawPlaceListRow`).
  RowsOfCount(t.subList, &d, kPlaceRows, rail);
}

void PotentialListFillAt(HWND dialog, ToolWindowState& t) {
  t.subRecord = kListPotencial;
  t.subList = ListMake(dialog, kListPotencial);
  if (!t.subList) return;
  const logical::PotentialDisplayRecord& sign = potnumbering::EditedPotentialSign();
  const int32_t request = t.potentialQuery == potnumbering::kListName ? potnumbering::kListName : potnumbering::kListEquipotential;
  if (potnumbering::QueryPotentialsOrdered(dialog, sign, request) == 1)
    potnumbering::FillPotentialList(t.subList, &ToolListRecord(kListPotencial), sign, t.potentialMode == 1);
}

std::string SubTitle(SubKind kind, int32_t rasterTitle) {
  const SubWindow& w = kSubWindows[kind];
  if (kind == kSubRasterText) return Electrical(rasterTitle, true);
  return Electrical(w.titleId, w.colon);
}

void SubListsFill(HWND dialog, SubKind kind, ToolWindowState& t, bool* keep) {
  switch (kind) {
    case kSubText: TextListsFill(dialog, t, false); break;
    case kSubSymbolA: SymbolAttribListFill(dialog, t, ToolShownSymbolAttrib(false)); break;
    case kSubSymbolB: SymbolAttribListFill(dialog, t, ToolShownSymbolAttrib(true)); break;
    case kSubCurrentSymbol: {
      SymbolAttrib current{};
      GetSymbolAttrib(&current);
      SymbolAttribListFill(dialog, t, current);
      break;
    }
    case kSubGeometry:
    case kSubTextGeometry:
    case kSubRasterText: TextListsFill(dialog, t, true); break;
    case kSubBox: BoxListFill(dialog, t); break;
    case kSubCores: CoreListFill(dialog, t); break;
    case kSubSymbols: SymbolListFill(dialog, t); break;
    case kSubTerminal: *keep = TerminalListFill(dialog, t); break;
    case kSubPlace: PlaceListFill(dialog, t); break;
    case kSubPotential: PotentialListFillAt(dialog, t); break;
  }
}

void SubInit(HWND dialog, SubKind kind) {
  ToolWindowState& t = ToolWindows();
  t.subWindow = dialog;
  t.subList = t.subSecondList = nullptr;
  t.subRecord = t.subSecondRecord = kListCount;
  t.targetState[1] = 0;
  t.targetIndex = -1;
  t.textOffsetSet = false;
  int32_t rasterTitle = 365;
  if (kind == kSubRasterText && !RasterLabelRead(t, &rasterTitle)) {
    MessageBeep(MB_OK);
    DestroyWindow(dialog);
    return;
  }
  SetDlgSysMenu(dialog);
  t.subBrush = CreateSolidBrush(ToolColour());
  SetWindowTextA(dialog, SubTitle(kind, rasterTitle).c_str());
  bool keep = true;
  SubListsFill(dialog, kind, t, &keep);
  if (!keep) {
    DestroyWindow(dialog);
    return;
  }
  ListControlDesc* first = t.subRecord != kListCount ? &ToolListRecord(t.subRecord) : nullptr;
  ListControlDesc* second = t.subSecondRecord != kListCount ? &ToolListRecord(t.subSecondRecord) : nullptr;
  ToolDialogBoxMeretreIgazit(dialog, t.subList, first, t.subSecondList, second);
  if (!t.subSecondList) ShowWindow(GetDlgItem(dialog, kToolSecondList), SW_HIDE);
  if (kSubWindows[kind].target) ToolTargetButtonCreate(dialog, 0);
  POINT cursor{};
  GetCursorPos(&cursor);
  const POINT at{cursor.x - 4, cursor.y - 4};
  const POINT corner{0, 0};
  const ApplDllVezMu* host = ModuleHost();
  const RECT area = host ? host->WorkAreaRect : RECT{};
  DialogBoxPontraIgazit(dialog, &corner, &at, &area);
  ShowWindow(dialog, SW_SHOWNORMAL);
}

void SubDestroyed(HWND dialog, SubKind kind) {
  ToolWindowState& t = ToolWindows();
  if (t.subBrush) DeleteObject(t.subBrush);
  t.subBrush = nullptr;
  if (t.subList && t.subRecord != kListCount) ListCtrlColumnWidthsSave(&t.subList, &ToolListRecord(t.subRecord), kToolListIni);
  if (t.subSecondList && t.subSecondRecord != kListCount)
    ListCtrlColumnWidthsSave(&t.subSecondList, &ToolListRecord(t.subSecondRecord), kToolListIni);
  t.subList = t.subSecondList = nullptr;
  t.targetState[0] = 0;
  if (kind == kSubTerminal) TerminalResourcesRelease();
  if (kind == kSubSymbols && t.drawingBuffer) {
    t.drawingBuffer = 0;
    if (ApplDllVezMu* host = ModuleHost()) host->ModuleDrawDC = nullptr;
    DrawingDataAdress(1);
  }
  if (t.subWindow == dialog) t.subWindow = nullptr;
  g_SubKind = 0;
  if (t.mainList) SetLineButtonPush(t.mainList, ToolListRecord(kListAttributs), 0);
}

void SubWidthsRestore(HWND dialog) {
  ToolWindowState& t = ToolWindows();
  if (t.subList && t.subRecord != kListCount)
    ListCtrlColumnWidthsSet(t.subList, ToolListDefaultWidths(g_SubKind, t.subRecord), ToolListRecord(t.subRecord).columnCount);
  if (t.subSecondList && t.subSecondRecord != kListCount)
    ListCtrlColumnWidthsSet(t.subSecondList, ToolListDefaultWidths(g_SubKind, t.subSecondRecord),
                            ToolListRecord(t.subSecondRecord).columnCount);
  (void)dialog;
}

void TargetSelect(HWND dialog, intptr_t itemData) { ToolListSelectionChanged(dialog, itemData); }

void PotentialSelect(HWND dialog, intptr_t index) {
  const bool valid = potnumbering::PotentialListTargetSet(static_cast<int32_t>(index), &ToolListRecord(kListPotencial)) == 1 &&
                     potnumbering::PotentialJumpValid();
  EnableWindow(GetDlgItem(dialog, kToolTargetButton), valid ? TRUE : FALSE);
}

void SubNotify(HWND dialog, SubKind kind, const NMHDR* n) {
  ToolWindowState& t = ToolWindows();
  if (!n || t.subRecord == kListCount) return;
  ListControlDesc* d = &ToolListRecord(t.subRecord);
  switch (kind) {
    case kSubBox:
    case kSubCores:
    case kSubSymbols:
    case kSubTerminal:
      ListControlNotify(dialog, kToolMainList, n, d, TargetSelect, nullptr, nullptr, ToolTargetDoubleClick,
                        ToolListRightClickMenu, 0);
      break;
    case kSubPotential:
      ListControlNotify(dialog, kToolMainList, n, d, PotentialSelect, nullptr, nullptr, potnumbering::PotentialListDoubleClick,
                        potnumbering::PotentialListPopupMenu, 0);
      break;
    default: break;
  }
}

bool HasMenu(SubKind kind) {
  return kind == kSubBox || kind == kSubCores || kind == kSubSymbols || kind == kSubTerminal || kind == kSubPotential;
}

void SubDraw(SubKind kind, WPARAM wParam, DRAWITEMSTRUCT* item) {
  ToolWindowState& t = ToolWindows();
  if (item->CtlType == ODT_MENU) {
    if (HasMenu(kind)) MenuBarOwnerDraw(wParam, item);
    return;
  }
  if (item->CtlID == static_cast<UINT>(kToolSecondList)) {
    if (t.subSecondList && t.subSecondRecord != kListCount)
      DrawAttribEntireItem(item, t.subSecondList, &ToolListRecord(t.subSecondRecord));
    return;
  }
  if (item->CtlID != static_cast<UINT>(kToolMainList) || t.subRecord == kListCount) return;
  ListControlDesc* d = &ToolListRecord(t.subRecord);
  switch (kind) {
    case kSubSymbols: DeviceSymbolRowDraw(item, d); return;
    case kSubTerminal: TerminalPointRowDraw(item, d); return;
    case kSubPlace: DrawPlaceListRow(item, d, Places().records.data(), g_ShownPlace); return;
    case kSubPotential: potnumbering::PotentialListDrawItem(item, t.subList, d, false); return;
    case kSubSymbolA:
    case kSubSymbolB:
      ToolRowDrawWithSymbolAttrib(item, t.subList, d, (item->itemData & kRowCurrentSymbol) != 0,
                                  ToolShownSymbolAttrib(kind == kSubSymbolB));
      return;
    default: DrawAttribEntireItem(item, t.subList, d); return;
  }
}

INT_PTR SubWindowProc(SubKind kind, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_SubKind = kind;
      SubInit(dialog, kind);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (m->CtlType == ODT_MENU) {
        if (HasMenu(kind)) MeasureMenuBar(m);
        return TRUE;
      }
      int32_t height = kSubWindows[kind].rowHeight;
      if (kind == kSubTerminal && ToolWindows().terminalBitmap) {
        BITMAP picture{};
        if (GetObjectA(ToolWindows().terminalBitmap, sizeof picture, &picture)) height = picture.bmHeight;
      }
      if (height <= 0) return FALSE;
      m->itemHeight = static_cast<UINT>(height);
      return TRUE;
    }
    case WM_DRAWITEM:
      SubDraw(kind, wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY:
      SubNotify(dialog, kind, reinterpret_cast<const NMHDR*>(lParam));
      return FALSE;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_END || wParam == VK_F1 || wParam == VK_F2) DestroyWindow(dialog);
      ToolHostMainToFront();
      return TRUE;
    case WM_KILLFOCUS:
      if (!ElemToolWindowHandle() || !IsWindow(ElemToolWindowHandle())) DestroyWindow(dialog);
      return FALSE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id == IDCANCEL) {
        DestroyWindow(dialog);
        ToolHostMainToFront();
      } else if (id == kToolTargetButton || (kind == kSubTerminal && id >= 3 && id <= 19)) {
        ToolTargetCommand(dialog, kind == kSubBox       ? ToolTargetWindow::Box
                                  : kind == kSubSymbols ? ToolTargetWindow::Symbols
                                  : kind == kSubCores   ? ToolTargetWindow::Cores
                                  : kind == kSubTerminal ? ToolTargetWindow::Terminal
                                  : kind == kSubPotential ? ToolTargetWindow::Potential
                                                         : ToolTargetWindow::None,
                          id);
      }
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam == static_cast<WPARAM>(kToolRestoreWidths)) {
        SubWidthsRestore(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_CTLCOLORDLG:
      SetBkColor(reinterpret_cast<HDC>(wParam), ToolColour());
      return reinterpret_cast<INT_PTR>(ToolWindows().subBrush);
    case WM_DESTROY:
      SubDestroyed(dialog, kind);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK TextAttribToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubText, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK SymbolAttribAToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubSymbolA, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK SymbolAttribBToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubSymbolB, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK CurrentSymbolAttribToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubCurrentSymbol, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK GeometryAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubGeometry, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK TextGeometryToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubTextGeometry, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK RasterTextToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubRasterText, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK BoxAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubBox, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK CoreAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubCores, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK SymbolAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubSymbols, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK TerminalAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubTerminal, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK PlaceFieldToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubPlace, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK PotentialToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SubWindowProc(kSubPotential, dialog, message, wParam, lParam);
}

void ToolTargetButtonCreate(HWND window, int32_t enabled) {
  const int32_t captionId = ToolTargetCaptionId(ToolShown().kind);
  std::string caption = captionId ? ModuleString(captionId) : std::string();
  if (caption.empty()) caption = "???";
  const HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  const int32_t captionHeight = GetSystemMetrics(SM_CYCAPTION);
  SIZE size{};
  if (HDC dc = GetDC(window)) {
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    if (old) SelectObject(dc, old);
    ReleaseDC(window, dc);
  }
  const int32_t width = size.cx + 2 * captionHeight;
  const int32_t height = captionHeight - GetSystemMetrics(SM_CYDLGFRAME);
  RECT frame{};
  GetWindowRect(window, &frame);
  const int32_t windowWidth = frame.right - frame.left;
  const int32_t newHeight = frame.bottom - frame.top + captionHeight;
  SetWindowPos(window, nullptr, 0, 0, windowWidth, newHeight, SWP_NOMOVE | SWP_NOZORDER);
  const int32_t x = windowWidth - 4 * GetSystemMetrics(SM_CXFRAME) - width - GetSystemMetrics(SM_CXDLGFRAME);
  const int32_t y = newHeight - 4 * GetSystemMetrics(SM_CYFRAME) - 2 * captionHeight;
  HWND button = CreateWindowExA(0, "button", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON,
                                x, y, width, height, window, reinterpret_cast<HMENU>(static_cast<intptr_t>(kToolTargetButton)),
                                nullptr, nullptr);
  if (button && font) SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  if (button && enabled) EnableWindow(button, TRUE);
}

void ToolTargetDoubleClick(HWND window) {
  const ToolWindowState& t = ToolWindows();
  if (t.targetState[1] > 0 && t.targetIndex >= 0) PostMessageA(window, WM_COMMAND, kToolTargetButton, 0);
  else MessageBeep(MB_OK);
}
