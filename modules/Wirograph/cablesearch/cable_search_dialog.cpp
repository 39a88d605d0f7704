// The cable search dialog and the page marks of the core it closes on.
#include "cablesearch/cable_search_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cables/core_marks.h"
#include "cablesearch/cable_mark_search.h"
#include "cablesearch/cable_search_rows.h"
#include "attribute_rows.h"
#include "cp1250.h"
#include "drawing_size.h"
#include "fieldcables/field_connect_file.h"
#include "fieldcables/field_connect_tree.h"
#include "raster/base/module_run.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "logical/logical_page.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "plans/plan_pages.h"
#include "qualified_db.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "moduleentry/place_list.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "raster/wires/marks.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

// The data sheets of cable types are in the cable manufacturer databases.
constexpr int32_t kCableDatabaseKind = 6;

enum : int {
  kTabControl = 1651,
  kCableList = 1828,
  kPlaceListA = 10201,
  kPlaceListB = 10402,
  kCoreList = 22026,
  kFieldText = 10202,
  kFieldChoose = 22023,
  kRefresh = 32112,
  kFilterLabel = 32121,
  kShowCore = 10414,
  kCatalogue = 4103,
  kManufacturer = 4102,
  kClearMarks = 26018,
  kMarkSearch = 26019,
  kRestoreLayout = 397,
  kInside = 32107,
  kLeaving = 32108,
  kFilterAll = 32109,
  kFilterCurrent = 32110,
  kFilterChosen = 32111,
};
constexpr int kRelationRadios[3] = {32104, 32105, 32106};
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kSection[] = "CablesSearch";
constexpr int kMarkKind = 7;
constexpr int kArrivalMarkKind = 10;
constexpr int kOtherFieldCorePart = 251;

ListControlDesc& CableListRecord() {
  static const int32_t widths[16] = {35, 15, 68, 110, 110, 15, 90, 90, 60, 150, 54, 48, 52, 120, 120, 54};
  static ListControlDesc record = ListCtrlRecordMake("KabelSearch", 16, 20001, kCableList, widths);
  return record;
}
ListControlDesc& CoreListRecord() {
  static const int32_t widths[3] = {32, 84, 111};
  static ListControlDesc record = ListCtrlRecordMake("KabelErSearch", 3, 22521, kCoreList, widths);
  return record;
}
ListControlDesc& CoreNameListRecord() {
  static const int32_t widths[4] = {32, 72, 54, 70};
  static ListControlDesc record = ListCtrlRecordMake("KabelErSearchC", 4, 22531, kCoreList, widths);
  return record;
}
ListControlDesc& PlaceListRecord(bool b) {
  static const int32_t widths[5] = {46, 56, 198, 70, 54};
  static ListControlDesc a = ListCtrlRecordMake("SetPlaceKabel_AKod", 5, 20101, kPlaceListA, widths);
  static ListControlDesc bRecord = ListCtrlRecordMake("SetPlaceKabel_BKod", 5, 20101, kPlaceListB, widths);
  return b ? bRecord : a;
}

struct DialogState {
  HWND dialog = nullptr;
  HWND page = nullptr;
  HWND cables = nullptr;
  HWND cores = nullptr;
  HWND placesA = nullptr, placesB = nullptr;
  ListControlDesc* coreRecord = nullptr;
  std::vector<int> shown;      // list row -> row of the page's list
  std::vector<std::vector<std::string>> coreRows;
  bool withCoreNames = false;
  ToolTipList tips{};
  bool defaultsTaken = false;
  int32_t defaults[4][LIST_CONTROL_MAX_COLUMNS] = {};
  RECT designed{};
};
DialogState g_dialog;
CableSearchChoice g_choice;

std::string LibraryText(int id, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

// The option word of the current field's record decides whether the core list shows names.
bool CoreNamesUsed() {
  const uint8_t* record = ModulePageFieldRecord();
  if (!record) return false;
  int32_t options = 0;
  std::memcpy(&options, record, sizeof options);
  return (options & (0x0004 | 0x1000 | 0x2000)) != 0;
}

int ChosenRow() {
  const ListControlDesc& record = CableListRecord();
  if (record.currentRow < 0 || record.currentRow >= static_cast<int>(g_dialog.shown.size())) return -1;
  return g_dialog.shown[static_cast<size_t>(record.currentRow)];
}

void FieldTextShow(HWND dialog) {
  const CableSearchState& s = CableSearchCurrent();
  FieldConnectSearchFieldShow(dialog, s.page == 0 ? s.chosenField : FieldConnectCables().searchField);
}

void ListsEnsure(HWND dialog) {
  CableSearchState& s = CableSearchCurrent();
  if (s.page == 0 && !PlaceCablesLoaded()) PlaceCableListBuild(dialog);
  if (s.page == 1 && !FieldConnectCables().loaded) ReadFieldConnectCables(dialog);
}

bool RowShown(int index) {
  const void* row = CableSearchRow(index);
  if (!row) return false;
  return CableSearchCurrent().page == 0 ? PlaceCableFilter(*static_cast<const PlaceCableRecord*>(row)) != 0
                                        : FieldConnectCableFilter(*static_cast<const CableSearchRecord*>(row)) != 0;
}

void CellsDraw(HDC dc, const std::vector<std::string>& cells, const RECT& band, const ListControlDesc& record) {
  int left = band.left;
  for (int c = 0; c < record.columnCount && c < static_cast<int>(cells.size()); ++c) {
    const int width = record.currentWidths[c] & 0xFFFF;
    if (width > 0 && !cells[static_cast<size_t>(c)].empty()) {
      char text[300];
      std::snprintf(text, sizeof text, "%s", cells[static_cast<size_t>(c)].c_str());
      RECT cell{left + 2, band.top, left + width - 1, band.bottom};
      const UINT align = c == 11 ? DT_RIGHT : DT_LEFT;
      TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                     align | DT_SINGLELINE | DT_VCENTER);
    }
    left += width;
  }
}

// A cable whose optical state bit 3 is set shows bitmap 607 in its own column.
void FlagBitmapDraw(HDC dc, uint8_t flags, const RECT& band, const ListControlDesc& record) {
  constexpr int kColumn = 15, kBitmapWidth = 14;
  if (!(flags & 8) || record.columnCount <= kColumn) return;
  int left = band.left;
  for (int c = 0; c < kColumn; ++c) left += record.currentWidths[c] & 0xFFFF;
  const int width = record.currentWidths[kColumn] & 0xFFFF;
  if (width <= 0) return;
  const int x = left + (width - kBitmapWidth) / 2;
  DrawTextPozitionBMP(dc, x, band.top, x + kBitmapWidth, band.bottom, 607, 13, 1, 0, 0, 0, 0);
}

void Whole(HDC dc, const std::string& text, const RECT& band) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  RECT cell{band.left + 2, band.top, band.right, band.bottom};
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

void CableRowPaint(const DRAWITEMSTRUCT* item) {
  const ListControlDesc& record = CableListRecord();
  const CableSearchState& s = CableSearchCurrent();
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focus = (item->itemState & ODS_FOCUS) != 0;
  const LPARAM data = static_cast<LPARAM>(item->itemData);
  COLORREF background = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  const int index = data == LIST_MODULE_PLACEHOLDER_ROW ? -1 : static_cast<int>(data);
  const int kind = index >= 0 ? CableSearchRowKind(index) : -1;
  if (kind == kSearchRowHeading) {
    background = selected ? RGB(44, 52, 56) : RGB(198, 204, 254);
    text = selected ? RGB(255, 255, 255) : RGB(255, 0, 0);
  } else if (kind == kSearchRowNone) {
    background = RGB(192, 192, 192);
    text = RGB(255, 0, 0);
  } else if (selected) {
    background = RGB(0, 0, 127);
    text = RGB(255, 255, 255);
  } else if (focus) {
    background = RGB(127, 127, 127);
  } else if (kind == kSearchRowCable && s.page == 1) {
    const auto* row = static_cast<const CableSearchRecord*>(CableSearchRow(index));
    if (row->EndAPlace < 1 && row->EndBPlace < 1) background = RGB(255, 232, 232);
  }
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  if (index < 0) {
    Whole(dc, LibraryText(142, "Nincs megjeleníthető elem!"_cp), item->rcItem);
    return;
  }
  if (kind == kSearchRowNone) {
    Whole(dc, LibraryText(251, "Az adatok nincsenek betöltve!!! (ESC!!!)...."_cp), item->rcItem);
    return;
  }
  const void* row = CableSearchRow(index);
  if (kind == kSearchRowHeading) {
    const int field = s.page == 0 ? static_cast<const PlaceCableRecord*>(row)->CableField + 1
                                  : static_cast<const CableSearchRecord*>(row)->DrawingField + 1;
    const std::string format =
        s.page == 0 ? LibraryText(253, "  --->  A(z) =%s [%i.] mezőhöz rendelt kábelek adatai következnek!!!...."_cp)
                    : ModuleString(22510, "  --->  A(z) =%s [%i.] mezőből érkező kábelek adatai következnek!!!...."_cp);
    char line[400];
    const char* name = field >= 1 && field <= kFieldSlots ? ProjectFieldNames().designation[field - 1] : "";
    std::snprintf(line, sizeof line, format.c_str(), name, field);
    Whole(dc, line, item->rcItem);
    return;
  }
  const std::vector<std::string> cells = CableSearchRowCells(row);
  FlagBitmapDraw(dc, s.page == 0 ? static_cast<const PlaceCableRecord*>(row)->record.flags
                                 : static_cast<const CableSearchRecord*>(row)->data.Flags,
                 item->rcItem, record);
  if (s.page == 1 && !selected) {
    // The end columns of an end whose place was not found are drawn in red.
    const auto* r = static_cast<const CableSearchRecord*>(row);
    std::vector<std::string> plain = cells, red(cells.size());
    for (int column = 0; column < 2; ++column) {
      const int end = EndOrderForColumn(*r, column);
      if ((end == 0 ? r->EndAPlace : r->EndBPlace) < 1) {
        red[static_cast<size_t>(3 + column)] = plain[static_cast<size_t>(3 + column)];
        plain[static_cast<size_t>(3 + column)].clear();
      }
    }
    CellsDraw(dc, plain, item->rcItem, record);
    SetTextColor(dc, RGB(255, 0, 0));
    CellsDraw(dc, red, item->rcItem, record);
    return;
  }
  CellsDraw(dc, cells, item->rcItem, record);
}

void CoreRowPaint(const DRAWITEMSTRUCT* item) {
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(selected ? RGB(0, 0, 127) : GetSysColor(COLOR_WINDOW));
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
  const LPARAM data = static_cast<LPARAM>(item->itemData);
  if (data == LIST_MODULE_PLACEHOLDER_ROW || data < 0 || data >= static_cast<LPARAM>(g_dialog.coreRows.size())) {
    Whole(dc, LibraryText(142, "Nincs megjeleníthető elem!"_cp), item->rcItem);
    return;
  }
  CellsDraw(dc, g_dialog.coreRows[static_cast<size_t>(data)], item->rcItem, *g_dialog.coreRecord);
}

void PlaceRowPaint(const DRAWITEMSTRUCT* item, bool b) {
  const int relation = CableSearchCurrent().relation;
  const bool active = b ? relation == 1 || relation == 2 : relation == 2;
  const PlaceStore& places = Places();
  PanelListRowDraw(item, &PlaceListRecord(b), places.records.data(), places.order, places.inUse, nullptr,
                   active ? kPlaceRowCurrent : kPlaceRowPlain);
}

// An empty list, without the placeholder row an earlier fill left.
void RowsClear(HWND list, ListControlDesc* record) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
}

void PlaceListsFill(HWND dialog) {
  PlaceOrderIndexBuild();
  const PlaceStore& places = Places();
  const CableSearchState& s = CableSearchCurrent();
  ListCtrlItemsFill(g_dialog.placesA, &PlaceListRecord(false), places.order, places.inUse, s.placeA - 1);
  ListCtrlItemsFill(g_dialog.placesB, &PlaceListRecord(true), places.order, places.inUse, s.placeB - 1);
  (void)dialog;
}

void HelpShow() {
  HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, 124);
}

INT_PTR CALLBACK CablePageDlgProc(HWND page, UINT message, WPARAM, LPARAM);

void PageCreate(HWND dialog) {
  if (g_dialog.page) {
    DestroyWindow(g_dialog.page);
    g_dialog.page = nullptr;
  }
  const HWND tab = GetDlgItem(dialog, kTabControl);
  g_dialog.page = CreateDialogParamA(ModuleResourceInstance(), "MezoKabelKeresesBox", tab, CablePageDlgProc, 0);
  if (!g_dialog.page) return;
  RECT area{};
  GetClientRect(tab, &area);
  SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  MoveWindow(g_dialog.page, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  ShowWindow(g_dialog.page, SW_SHOW);
}

void ShowChosenCore(HWND dialog, bool close) {
  const int row = ChosenRow();
  const int core = g_choice.core;
  if (row < 0 || core < 1 || CableSearchRowKind(row) != kSearchRowCable) {
    MessageBeep(0);
    return;
  }
  g_choice.row = row;
  g_choice.showCore = true;
  if (close) {
    EndDialog(dialog, IDOK);
    return;
  }
  CableCoreShowOnPage();
}

void FieldChoose(HWND dialog) {
  CableSearchState& s = CableSearchCurrent();
  uint8_t marks[255];
  FieldPresenceMark(marks);
  const int preset = s.page == 0 ? s.chosenField : FieldConnectCables().searchField;
  const int field = FieldSelectDlg(dialog, 2, 0, preset);
  if (field < 1) return;
  s.fieldFilter = 2;
  if (s.page == 0)
    s.chosenField = field;
  else
    FieldConnectCables().searchField = field;
}

void CatalogueShow(HWND dialog) {
  const int row = ChosenRow();
  if (row < 0 || CableSearchRowKind(row) != kSearchRowCable) return;
  const void* r = CableSearchRow(row);
  ManufacturerReference reference{};
  if (CableSearchCurrent().page == 0)
    std::memcpy(&reference, reinterpret_cast<const uint8_t*>(&static_cast<const PlaceCableRecord*>(r)->record) + 789,
                sizeof reference);
  else
    std::memcpy(&reference, static_cast<const CableSearchRecord*>(r)->data.Manufacturer, sizeof reference);
  GetQualifiedDataBase_Property(dialog, reference, kCableDatabaseKind, kCatalogue);
}

void Refresh(HWND dialog) {
  CableSearchControlsUpdate(dialog);
  FieldTextShow(dialog);
  CableSearchListFill(dialog);
  InvalidateRect(g_dialog.placesA, nullptr, TRUE);
  InvalidateRect(g_dialog.placesB, nullptr, TRUE);
}

bool Command(HWND dialog, int id, int code) {
  CableSearchState& s = CableSearchCurrent();
  switch (id) {
    case 32104:
    case 32105:
    case 32106: s.relation = id - 32104; break;
    case kInside:
      s.inside = !s.inside;
      if (!s.inside && !s.leaving) s.leaving = true;
      break;
    case kLeaving:
      s.leaving = !s.leaving;
      if (!s.inside && !s.leaving) s.inside = true;
      break;
    case kFilterAll:
    case kFilterCurrent:
    case kFilterChosen: s.fieldFilter = id - kFilterAll; break;
    case kFieldChoose: FieldChoose(dialog); break;
    case kRefresh:
      if (s.page != 1) {
        MessageBeep(0);
        return true;
      }
      FieldConnectListRefresh(dialog);
      break;
    case kShowCore: ShowChosenCore(dialog, false); return true;
    case kCatalogue: CatalogueShow(dialog); return true;
    case kClearMarks: raster::ClearMarksAndRedraw(1); return true;
    case kMarkSearch:
      CableMarkSearchReset();
      if (CableMarkSearchDialogRun(dialog, 26003) == IDOK && CableMarkSearchCurrent().kind > 0) {
        g_choice.markSearch = true;
        EndDialog(dialog, IDOK);
      }
      return true;
    case IDOK: ShowChosenCore(dialog, true); return true;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return true;
    case 2082: HelpShow(); return true;
    default: return false;
  }
  (void)code;
  Refresh(dialog);
  return true;
}

void PlaceRowChosen(HWND dialog, bool b, int row) {
  const PlaceStore& places = Places();
  if (row < 0 || row >= places.inUse || places.order[row] < 0) {
    MessageBeep(0);
    return;
  }
  int& place = b ? CableSearchCurrent().placeB : CableSearchCurrent().placeA;
  if (place == places.order[row] + 1) return;
  place = places.order[row] + 1;
  Refresh(dialog);
}

BOOL Notify(HWND dialog, const NMHDR* n) {
  const int id = static_cast<int>(n->idFrom);
  if (id == kTabControl && n->code == TCN_SELCHANGE) {
    CableSearchCurrent().page = static_cast<int>(SendDlgItemMessageA(dialog, kTabControl, TCM_GETCURSEL, 0, 0)) == 1;
    PageCreate(dialog);
    return TRUE;
  }
  if (n->code != LVN_ITEMCHANGED && n->code != NM_CLICK) return FALSE;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
  if (n->code == LVN_ITEMCHANGED && !(change->uNewState & LVIS_SELECTED)) return TRUE;
  const int row = change->iItem;
  if (id == kPlaceListA || id == kPlaceListB) {
    PlaceRowChosen(dialog, id == kPlaceListB, row);
    return TRUE;
  }
  if (id == kCableList) {
    if (row < 0 || row >= static_cast<int>(g_dialog.shown.size())) {
      if (n->code == NM_CLICK) MessageBeep(0);
      return TRUE;
    }
    CableListRecord().currentRow = row;
    CableSearchCoreListFill(dialog);
    return TRUE;
  }
  if (id == kCoreList) {
    if (row < 0 || row >= static_cast<int>(g_dialog.coreRows.size())) {
      if (n->code == NM_CLICK) MessageBeep(0);
      return TRUE;
    }
    g_choice.core = row + 1;
    CableSearchCurrent().lastCore = row + 1;
    const bool placed = !g_dialog.coreRows[static_cast<size_t>(row)].back().empty();
    EnableWindow(GetDlgItem(dialog, IDOK), placed);
    EnableWindow(GetDlgItem(dialog, kShowCore), placed);
    return TRUE;
  }
  return FALSE;
}

void DialogOpen(HWND dialog) {
  g_dialog.dialog = dialog;
  g_choice = CableSearchChoice{};
  CableSearchState& s = CableSearchCurrent();
  if (!g_dialog.defaultsTaken) {
    std::memcpy(g_dialog.defaults[0], CableListRecord().storedWidths, sizeof g_dialog.defaults[0]);
    std::memcpy(g_dialog.defaults[1], g_dialog.coreRecord->storedWidths, sizeof g_dialog.defaults[1]);
    std::memcpy(g_dialog.defaults[2], PlaceListRecord(false).storedWidths, sizeof g_dialog.defaults[2]);
    std::memcpy(g_dialog.defaults[3], PlaceListRecord(true).storedWidths, sizeof g_dialog.defaults[3]);
    g_dialog.defaultsTaken = true;
  }
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    char text[128] = "";
    ElSysString(1536, text, sizeof text);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kRestoreLayout, text[0] ? text : "Eredeti méret és oszlopszélességek"_cp);
  }
  GetWindowRect(dialog, &g_dialog.designed);
  s.placeB = Places().currentPlace;
  if (s.placeA < 1) s.placeA = Places().currentPlace;
  g_dialog.placesA = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PlaceListRecord(false), kUserList);
  g_dialog.placesB = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PlaceListRecord(true), kUserList);
  PlaceListsFill(dialog);
  g_dialog.cores = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), g_dialog.coreRecord, kUserList);
  const HWND tab = GetDlgItem(dialog, kTabControl);
  for (int i = 0; i < 2; ++i) {
    std::string title = ModuleString(22511 + i, i == 0 ? "Helyek kábelei"_cp : "Mezőkből érkező kábelek"_cp);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = title.data();
    SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(s.page), 0);
  CableSearchLayout(dialog);
  PageCreate(dialog);
  SetToolTipWindow(&g_dialog.tips, dialog, kFieldChoose, 4803, 0);
  SetToolTipWindow(&g_dialog.tips, dialog, kClearMarks, 4801, 0);
  SetToolTipWindow(&g_dialog.tips, dialog, kShowCore, 4825, 0);
  SetToolTipWindow(&g_dialog.tips, dialog, kCatalogue, 1673, 1);
}

void DialogClose(HWND dialog) {
  if (g_dialog.page) {
    ListCtrlColumnWidthsSave(&g_dialog.cables, &CableListRecord(), kUserList);
    DestroyWindow(g_dialog.page);
    g_dialog.page = nullptr;
  }
  ListCtrlColumnWidthsSave(&g_dialog.cores, g_dialog.coreRecord, kUserList);
  ListCtrlColumnWidthsSave(&g_dialog.placesA, &PlaceListRecord(false), kUserList);
  ListCtrlColumnWidthsSave(&g_dialog.placesB, &PlaceListRecord(true), kUserList);
  DestroyToolTipWindow(&g_dialog.tips, dialog);
  RECT r{};
  GetWindowRect(dialog, &r);
  CableSearchState& s = CableSearchCurrent();
  s.x = r.left, s.y = r.top, s.width = r.right - r.left, s.height = r.bottom - r.top;
  g_dialog.dialog = nullptr;
}

void RestoreLayout(HWND dialog) {
  CableSearchState& s = CableSearchCurrent();
  s.x = s.y = s.width = s.height = kUnsetPosition;
  const RECT& d = g_dialog.designed;
  MoveWindow(dialog, d.left, d.top, d.right - d.left, d.bottom - d.top, TRUE);
  ListCtrlColumnWidthsSet(g_dialog.cables, g_dialog.defaults[0], CableListRecord().columnCount);
  ListCtrlColumnWidthsSet(g_dialog.cores, g_dialog.defaults[1], g_dialog.coreRecord->columnCount);
  ListCtrlColumnWidthsSet(g_dialog.placesA, g_dialog.defaults[2], PlaceListRecord(false).columnCount);
  ListCtrlColumnWidthsSet(g_dialog.placesB, g_dialog.defaults[3], PlaceListRecord(true).columnCount);
  CableSearchLayout(dialog);
}

INT_PTR CALLBACK CablePageDlgProc(HWND page, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      g_dialog.page = page;
      const HWND dialog = g_dialog.dialog;
      if (!g_dialog.cables)
        g_dialog.cables = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &CableListRecord(), kUserList);
      ShowWindow(g_dialog.cables, SW_HIDE);
      CableSearchPageTexts(dialog);
      CableSearchControlsUpdate(dialog);
      ListsEnsure(dialog);
      FieldTextShow(dialog);
      CableSearchListFill(dialog);
      ShowWindow(g_dialog.cables, SW_SHOW);
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

CableSearchChoice& CableSearchChosen() { return g_choice; }

void CableSearchPositionsLoad() {
  CableSearchState& s = CableSearchCurrent();
  if (s.initialised) return;
  s = CableSearchState{};
  s.initialised = true;
  const int maxX = GetSystemMetrics(SM_CXMAXTRACK), maxY = GetSystemMetrics(SM_CYMAXTRACK);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  SettingIntRead(kSection, "Kab-Point.X", &s.x, &s.savedX, left, maxX);
  SettingIntRead(kSection, "Kab-Point.Y", &s.y, &s.savedY, top, maxY);
  SettingIntRead(kSection, "Kab-Size.X", &s.width, &s.savedWidth, 100, maxX);
  SettingIntRead(kSection, "Kab-Size.Y", &s.height, &s.savedHeight, 100, maxY);
}

void CableSearchPositionsSave() {
  CableSearchState& s = CableSearchCurrent();
  SettingIntWrite(kSection, "Kab-Point.X", s.savedX, s.x);
  SettingIntWrite(kSection, "Kab-Point.Y", s.savedY, s.y);
  SettingIntWrite(kSection, "Kab-Size.X", s.savedWidth, s.width);
  SettingIntWrite(kSection, "Kab-Size.Y", s.savedHeight, s.height);
  s.savedX = s.x, s.savedY = s.y, s.savedWidth = s.width, s.savedHeight = s.height;
}

void CableSearchPageTexts(HWND dialog) {
  CableSearchState& s = CableSearchCurrent();
  const bool page0 = s.page == 0;
  ShowWindow(GetDlgItem(dialog, kInside), page0 ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kLeaving), page0 ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kFilterCurrent), page0 ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kRefresh), page0 ? SW_HIDE : SW_SHOW);
  const int first = page0 ? 22513 : 22516;
  SetDlgItemTextA(dialog, kFilterLabel, ModuleString(first, page0 ? "Kábelek mezője:"_cp : "Rajzoló mező:"_cp).c_str());
  SetDlgItemTextA(dialog, kFilterAll, ModuleString(first + 1, "Minden mező"_cp).c_str());
  SetDlgItemTextA(dialog, kFilterChosen, ModuleString(first + 2, "Kiválasztott mező"_cp).c_str());
  if (!page0 && (s.fieldFilter == 1 || s.fieldFilter == 2)) s.fieldFilter = 0;
}

void CableSearchControlsUpdate(HWND dialog) {
  const CableSearchState& s = CableSearchCurrent();
  for (int i = 0; i < 3; ++i) CheckDlgButton(dialog, kRelationRadios[i], s.relation == i ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kInside, s.inside ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kLeaving, s.leaving ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kInside), s.relation == 0);
  EnableWindow(GetDlgItem(dialog, kLeaving), s.relation == 0);
  for (int i = 0; i < 3; ++i)
    CheckDlgButton(dialog, kFilterAll + i, s.fieldFilter == i ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(g_dialog.placesB, s.relation == 1 || s.relation == 2);
  EnableWindow(g_dialog.placesA, s.relation == 2);
  EnableWindow(GetDlgItem(dialog, kFieldText), s.fieldFilter == 2);
}

void CableSearchListFill(HWND dialog) {
  const HWND list = g_dialog.cables;
  if (!list) return;
  CableSearchState& s = CableSearchCurrent();
  g_dialog.shown.clear();
  int selected = -1, firstCable = -1;
  for (int i = 0; i < CableSearchRowCount(); ++i) {
    if (!RowShown(i)) continue;
    const int kind = CableSearchRowKind(i);
    if (kind == kSearchRowCable) {
      if (firstCable < 0) firstCable = static_cast<int>(g_dialog.shown.size());
      const void* row = CableSearchRow(i);
      const int number = s.page == 0 ? static_cast<const PlaceCableRecord*>(row)->CableNumber
                                     : static_cast<const CableSearchRecord*>(row)->CableNumber;
      const int field = (s.page == 0 ? static_cast<const PlaceCableRecord*>(row)->CableField
                                     : static_cast<const CableSearchRecord*>(row)->CableField) + 1;
      if (selected < 0 && number == s.lastCable && field == s.lastCableField)
        selected = static_cast<int>(g_dialog.shown.size());
    }
    g_dialog.shown.push_back(i);
  }
  if (selected < 0) selected = firstCable;
  ListControlDesc& record = CableListRecord();
  RowsClear(list, &record);
  for (int i = 0; i < static_cast<int>(g_dialog.shown.size()); ++i) ListCtrlRowAppend(list, &record, i);
  record.currentRow = selected;
  ListCtrlSelectionShow(list, &record);
  if (selected >= 0) ListCtrlSelectRow(list, &record, selected, 1);
  CableSearchCoreListFill(dialog);
}

void CableSearchCoreListFill(HWND dialog) {
  CableSearchState& s = CableSearchCurrent();
  const HWND list = g_dialog.cores;
  g_dialog.coreRows.clear();
  g_choice.core = 0;
  const int row = ChosenRow();
  if (row < 0 || CableSearchRowKind(row) != kSearchRowCable) {
    if (list) {
      RowsClear(list, g_dialog.coreRecord);
      ListCtrlSelectionShow(list, g_dialog.coreRecord);
    }
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    EnableWindow(GetDlgItem(dialog, kShowCore), FALSE);
    CableSearchDetailsClear(dialog);
    return;
  }
  const void* r = CableSearchRow(row);
  s.lastCable = s.page == 0 ? static_cast<const PlaceCableRecord*>(r)->CableNumber
                            : static_cast<const CableSearchRecord*>(r)->CableNumber;
  s.lastCableField = (s.page == 0 ? static_cast<const PlaceCableRecord*>(r)->CableField
                                  : static_cast<const CableSearchRecord*>(r)->CableField) + 1;
  g_dialog.coreRows = CableSearchCoreRows(r, g_dialog.withCoreNames);
  int chosen = -1;
  for (int k = 0; k < static_cast<int>(g_dialog.coreRows.size()); ++k) {
    const bool placed = !g_dialog.coreRows[static_cast<size_t>(k)].back().empty();
    if (s.page == 1 && placed && chosen < 0) chosen = k;
    if (s.page == 0 && placed && k + 1 == s.lastCore) chosen = k;
  }
  if (s.page == 0 && chosen < 0 && !g_dialog.coreRows.empty()) chosen = 0;
  if (list) {
    RowsClear(list, g_dialog.coreRecord);
    for (int k = 0; k < static_cast<int>(g_dialog.coreRows.size()); ++k) ListCtrlRowAppend(list, g_dialog.coreRecord, k);
    g_dialog.coreRecord->currentRow = chosen;
    ListCtrlSelectionShow(list, g_dialog.coreRecord);
    if (chosen >= 0) ListCtrlSelectRow(list, g_dialog.coreRecord, chosen, 1);
  }
  g_choice.core = chosen >= 0 ? chosen + 1 : 0;
  const bool placed = chosen >= 0 && !g_dialog.coreRows[static_cast<size_t>(chosen)].back().empty();
  EnableWindow(GetDlgItem(dialog, IDOK), placed);
  EnableWindow(GetDlgItem(dialog, kShowCore), placed);
  CableSearchDetailsShow(dialog);
}

void CableSearchDetailsClear(HWND dialog) {
  for (int id : {1826, 1827, 22022, static_cast<int>(kManufacturer), 1107, 1830, 1805}) SetDlgItemTextA(dialog, id, "-");
  for (int id : {32101, 32102, 22035, 22024}) CheckDlgButton(dialog, id, BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kCatalogue), FALSE);
}

void CableSearchDetailsShow(HWND dialog) {
  const int row = ChosenRow();
  if (row < 0 || CableSearchRowKind(row) != kSearchRowCable) {
    CableSearchDetailsClear(dialog);
    return;
  }
  const CableSearchState& s = CableSearchCurrent();
  const void* r = CableSearchRow(row);
  const std::vector<std::string> cells = CableSearchRowCells(r);
  SetDlgItemTextA(dialog, 1826, cells[3].c_str());
  SetDlgItemTextA(dialog, 1827, cells[4].c_str());
  SetDlgItemTextA(dialog, 22022, cells[5].c_str());
  SetDlgItemTextA(dialog, kManufacturer, cells[6].c_str());
  SetDlgItemTextA(dialog, 1107, cells[7].c_str());
  SetDlgItemTextA(dialog, 1830, cells[8].c_str());
  SetDlgItemTextA(dialog, 1805, cells[2].c_str());
  bool assigned[2] = {}, listMark = false, signFixed = false, catalogue = false;
  if (s.page == 0) {
    const auto& p = *static_cast<const PlaceCableRecord*>(r);
    bool first = p.EndsSwapped ? p.record.end2Defined : p.record.end1Defined;
    bool second = p.EndsSwapped ? p.record.end1Defined : p.record.end2Defined;
    if ((s.relation == 1 || s.relation == 2) && p.EndBPlace == s.placeB && p.EndAPlace != s.placeB)
      std::swap(first, second);
    assigned[0] = first, assigned[1] = second;
    listMark = p.ListMark != 0, signFixed = p.SignFixed != 0;
    catalogue = p.record.typeLevel1 >= 1 && p.record.catalogueManufacturer[0] != 0;
  } else {
    const auto& c = *static_cast<const CableSearchRecord*>(r);
    for (int column = 0; column < 2; ++column)
      assigned[column] = (EndOrderForColumn(c, column) == 0 ? c.data.EndA : c.data.EndB).Assigned != 0;
    listMark = c.data.ListMark != 0, signFixed = c.data.SignFixed != 0;
    catalogue = c.data.TypeNumber >= 1 && c.data.Manufacturer[0] != 0;
  }
  CheckDlgButton(dialog, 32101, assigned[0] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32102, assigned[1] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 22035, listMark ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 22024, signFixed ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kCatalogue), catalogue);
}

void CableSearchLayout(HWND dialog) {
  const CableSearchState& s = CableSearchCurrent();
  if (s.x == kUnsetPosition || s.y == kUnsetPosition || s.width == kUnsetPosition || s.height == kUnsetPosition)
    return;
  const RECT& d = g_dialog.designed;
  const int width = std::max<int>(s.width, d.right - d.left), height = std::max<int>(s.height, d.bottom - d.top);
  WindowMoveToSaved(dialog, s.x, s.y);
  RECT now{};
  GetWindowRect(dialog, &now);
  MoveWindow(dialog, now.left, now.top, width, height, TRUE);
  // The tab and its list take the room below the place lists; the rest keep their size.
  const int grow = width - (d.right - d.left), growDown = height - (d.bottom - d.top);
  const HWND tab = GetDlgItem(dialog, kTabControl);
  RECT t{};
  GetWindowRect(tab, &t);
  POINT topLeft{t.left, t.top};
  ScreenToClient(dialog, &topLeft);
  MoveWindow(tab, topLeft.x, topLeft.y, t.right - t.left + grow, t.bottom - t.top + growDown, TRUE);
  if (const HWND list = GetDlgItem(dialog, kCableList)) {
    RECT l{};
    GetWindowRect(list, &l);
    POINT at{l.left, l.top};
    ScreenToClient(dialog, &at);
    MoveWindow(list, at.x, at.y, l.right - l.left + grow, l.bottom - l.top + growDown, TRUE);
  }
}

void ArrivalPointShow(int page, int column, int row, int drawingField, int cableField, int cableNumber, int core) {
  CablePageShow(page);
  raster::DrawMarkLine(column, row, column, row, -2.5, -2.5, 2.5, 2.5, 1, 0, 1);
  raster::AddMarkAtRaster(kArrivalMarkKind, column, row);
  for (int r = 0; r < logical::kLogicalRows; ++r) {
    for (int c = 0; c < logical::kLogicalColumns; ++c) {
      if ((logical::LogicalWord(1, c, r) & 0x20001) != 0x20001) continue;
      if (logical::CellContentPart(logical::LogicalWord(3, c, r)) != kOtherFieldCorePart) continue;
      const int32_t fourth = logical::LogicalWord(4, c, r);
      if (logical::LogicalCellReferenceField(c, r) != cableField || ((fourth >> 15) & 0x3FF) != cableNumber ||
          logical::LogicalCellElementNumber(c, r) != drawingField)
        continue;
      raster::DrawMarkLine(c, r + 1, c + 1, r - 1, 0, 1.25, 2.5, -1.25, logical::LogicalCellCoreNumber(c, r) == core ? 0 : 1, 0, 1);
      raster::AddMarkAtRaster(kMarkKind, c, r);
    }
  }
  WindowRedraw();
}

void CableCoreShowOnPage() {
  const CableSearchState& s = CableSearchCurrent();
  const int row = g_choice.row;
  const int core = g_choice.core;
  if (row < 0 || core < 1 || CableSearchRowKind(row) != kSearchRowCable) return;
  if (s.page == 1) {
    const auto& r = *static_cast<const CableSearchRecord*>(CableSearchRow(row));
    if (core > kFieldConnectCores) return;
    const CableSearchCore& c = r.cores[core - 1];
    if (c.ArrivalPage <= 0) return;
    ArrivalPointShow(c.ArrivalPage, c.ArrivalColumn, c.ArrivalRow, r.DrawingField + 1, r.CableField + 1, r.CableNumber,
                     core);
    return;
  }
  const auto& r = *static_cast<const PlaceCableRecord*>(CableSearchRow(row));
  if (core > kCableCoresMaximum) return;
  const CableCore& c = r.record.core[core - 1];
  if (c.page <= 0) return;
  CableCoreMarksShow(c.page, r.CableField + 1, r.CableNumber, core);
}

INT_PTR CALLBACK CableSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogOpen(dialog); return TRUE;
    case WM_DESTROY: DialogClose(dialog); return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (static_cast<int>(wParam) == kCableList) CableRowPaint(item);
      else if (static_cast<int>(wParam) == kCoreList) CoreRowPaint(item);
      else if (static_cast<int>(wParam) == kPlaceListA) PlaceRowPaint(item, false);
      else if (static_cast<int>(wParam) == kPlaceListB) PlaceRowPaint(item, true);
      else return FALSE;
      return TRUE;
    }
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_SETCURSOR: CallToolTipWindow(&g_dialog.tips, dialog, wParam, lParam); return FALSE;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return FALSE;
      CallTimerToolTipWindow(&g_dialog.tips, dialog);
      return TRUE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_dialog.tips, dialog); return FALSE;
    case WM_HELP: HelpShow(); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != kRestoreLayout && wParam != kRestoreLayout) return FALSE;
      RestoreLayout(dialog);
      return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void CableSearchCommand() {
  PressedToolBar(13040);
  raster::ClearMarksAndRedraw(0);
  g_dialog.withCoreNames = CoreNamesUsed();
  g_dialog.coreRecord = g_dialog.withCoreNames ? &CoreNameListRecord() : &CoreListRecord();
  CableSearchPositionsLoad();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KabelKeresesBox", ModuleMainWindow(), CableSearchDlgProc, 0);
  CableSearchPositionsSave();
  if (result == IDOK && g_choice.markSearch) {
    const CableMarkSearchState& m = CableMarkSearchCurrent();
    CableMarkSearch(m.kind, m.sign, m.kind == 5 ? FieldUnit().currentField : m.field, m.chosenField);
  } else if (result == IDOK && g_choice.showCore) {
    CableCoreShowOnPage();
  }
  CableSearchListsFree();
  EnabledToolBarAll();
}

}  // namespace circuit
