// The terminal member of the cost-code dialogs ("TerminalKoltsegKodDlgBox", command
// 13765): the terminals of every mounting place, filtered by the place list and its
// rails, their changed codes recorded in the plan pages' terminal cells and the
// connection-point tables.
#include "costs/terminal_cost_dialog.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "costs/cost_code_dialog.h"
#include "costs/terminal_cost_codes.h"
#include "cp1250.h"
#include "pointfiles/point_files.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "moduleentry/place_list.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "frame/module_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMainList = 1651;
constexpr int32_t kPlaceList = 10402, kPlaceGroup = 10405, kRailList = 10201, kRailGroup = 10207;
constexpr int32_t kTerminalNoBox = 32122;
constexpr int32_t kColumns = 14;
constexpr COLORREF kNotTerminal = RGB(236, 236, 236), kNotTerminalText = RGB(127, 127, 127);

ListControlDesc* Record(int32_t index) {
  static const int32_t kMainWidths[kColumns] = {66, 78, 82, 59, 71, 122, 80, 12, 174, 100, 100, 78, 86, 22};
  static const int32_t kPlaceWidths[6] = {46, 56, 188, 54, 60, 72};
  static const int32_t kRailWidths[4] = {36, 74, 54, 72};
  static ListControlDesc records[3] = {ListCtrlRecordMake("SetTermKodList", kColumns, 22021, kMainList, kMainWidths),
                                       ListCtrlRecordMake("SetPlaceTermKod", 6, 20101, kPlaceList, kPlaceWidths),
                                       ListCtrlRecordMake("PanelTermKod", 4, 22041, kRailList, kRailWidths)};
  return index >= 0 && index < 3 ? &records[index] : nullptr;
}

struct TerminalMemberState {
  TerminalCostIndex index;
  TerminalCostFilter filter;
  std::vector<LPARAM> rows;
  HWND dialog = nullptr;
};
TerminalMemberState g_member;
// The working place, kept while the module is loaded (0: not yet chosen).
int32_t g_workingPlace = 0;

std::string Cut(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

const PlaceRecord* PlaceOf(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return nullptr;
  return &places.records[static_cast<size_t>(place - 1)];
}

void Progress(int32_t placeIndex) {
  const PlaceRecord* record = placeIndex >= 0 ? PlaceOf(placeIndex + 1) : nullptr;
  if (!record) {
    CostStatusSet("-");
    return;
  }
  CostStatusSet(Cut(record->name, sizeof record->name) + " " + Cut(record->description, sizeof record->description));
}

void Prepare(HWND dialog) {
  g_member = TerminalMemberState{};
  g_member.dialog = dialog;
  if (Places().count == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  if (g_workingPlace == 0) g_workingPlace = Places().currentPlace;
  g_member.filter.mode = CostCodes().terminalFilterMode;
  g_member.filter.place = g_workingPlace;
  g_member.filter.rail = 0;
  g_member.filter.terminalNo = CostCodes().current.terminalNo;
  CheckDlgButton(dialog, kTerminalNoBox, g_member.filter.terminalNo ? BST_CHECKED : BST_UNCHECKED);
}

void RailsFill(HWND dialog) {
  HWND rails = GetDlgItem(dialog, kRailList);
  ListControlDesc* record = Record(2);
  SendMessageA(rails, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = g_member.filter.rail;
  for (int32_t r = 0; r < kTerminalRails; ++r) ListCtrlRowAppend(rails, record, static_cast<LPARAM>(r));
  ListSelectCurrent(rails, record);
}

void SideListsFill(HWND dialog) {
  PlaceOrderIndexBuild();
  PlaceStore& places = Places();
  ListCtrlItemsFill(GetDlgItem(dialog, kPlaceList), Record(1), places.order, places.inUse, g_member.filter.place - 1);
  RailsFill(dialog);
}

int32_t Load(HWND dialog) {
  TerminalCostRowsLoad(g_member.index, Progress);
  if (g_member.filter.place >= 1 && g_member.filter.place <= kTerminalPlaces)
    g_member.filter.rail = g_member.index.places[static_cast<size_t>(g_member.filter.place - 1)].rail;
  RailsFill(dialog);
  return 1;
}

void Fill(HWND, HWND list) {
  ListControlDesc* record = Record(0);
  CostListClear(list, record);
  const PlaceStore& places = Places();
  g_member.rows = TerminalCostRows(g_member.index, g_member.filter, places.order, places.inUse);
  for (LPARAM data : g_member.rows) ListCtrlRowAppend(list, record, data);
  ListCtrlSelectionShow(list, record);
}

CostItem* ItemOf(LPARAM data) {
  int32_t place = 0, rail = 0, k = 0;
  if (!TerminalItemOf(g_member.index, data, &place, &rail, &k)) return nullptr;
  return &g_member.index.places[static_cast<size_t>(place - 1)].rails[static_cast<size_t>(rail)]->items[static_cast<size_t>(k)];
}

void Whole(HDC dc, const std::string& text, const RECT& row) { CostCellDraw(dc, text, row.left, row.right - row.left, row); }

// The entry's own label: the five bytes from 44 of its first sub-point.
std::string Label(const ConnectionPointEntry& e) {
  char label[6] = {};
  std::memcpy(label, reinterpret_cast<const uint8_t*>(&e) + offsetof(ConnectionPointEntry, sub) + 44, 5);
  return label;
}

// "-<rail>:<number>" or "-<rail>:<label>", with the letters of the sub-points that have a
// page after the separator.
std::string Designation(const PlaceRecord& place, int32_t rail, int32_t k, const ConnectionPointEntry& e) {
  const std::string railName = Cut(place.railName[rail], sizeof place.railName[rail]);
  char text[80];
  if (e.nameMode < 1)
    std::snprintf(text, sizeof text, "-%s:%i", railName.c_str(), place.railValue[rail] + k + 1);
  else
    std::snprintf(text, sizeof text, "-%s:%s", railName.c_str(), Label(e).c_str());
  std::string out = text;
  if (e.subPoints > 1) {
    out += '/';
    for (int32_t s = 0; s < 4 && s < e.subPoints; ++s)
      if (e.sub[s].values9[0] > 0) out += static_cast<char>('a' + s);
  }
  return out;
}

// The first sub-point with a page, as the project writes a grid reference.
std::string CrossReference(const ConnectionPointEntry& e) {
  int32_t s = e.sub[0].values9[0] > 0 || e.subPoints <= 1 ? 0 : -1;
  for (int32_t i = 1; s < 0 && i < 4; ++i)
    if (e.sub[i].values9[0] > 0) s = i;
  if (s < 0 || e.sub[s].values9[0] <= 0) return {};
  char text[40] = "";
  PageGridRefFormat(e.sub[s].values9[0] + PageList().firstPage, e.sub[s].values17[0], e.sub[s].values21[0], text);
  return text;
}

void RowCells(HDC dc, LPARAM data, const RECT& band, const int32_t* widths, int32_t columns) {
  if (data == LIST_MODULE_PLACEHOLDER_ROW) {
    Whole(dc, ModuleString(158, "Nincsenek sorkapcsok...."_cp), band);
    return;
  }
  int32_t place = 0, rail = 0, k = 0;
  if (!TerminalItemOf(g_member.index, data, &place, &rail, &k)) {
    Whole(dc, CostShellText(251, "Az adatok nincsenek betöltve!!! (ESC!!!)...."_cp), band);
    return;
  }
  const TerminalRailCopy& copy = *g_member.index.places[static_cast<size_t>(place - 1)].rails[static_cast<size_t>(rail)];
  const ConnectionPointEntry& e = copy.entries[static_cast<size_t>(k)];
  const CostItem& item = copy.items[static_cast<size_t>(k)];
  const PlaceRecord* record = PlaceOf(place);
  if (!record) return;
  const bool terminal = TerminalEntryIsTerminal(e);
  if (!terminal) {
    HBRUSH brush = CreateSolidBrush(kNotTerminal);
    FillRect(dc, &band, brush);
    DeleteObject(brush);
    SetTextColor(dc, kNotTerminalText);
  }
  std::string cells[kColumns];
  if (item.pending) {
    // The pending code still has to reach the pages: shown in red with a star.
    const COLORREF before = SetTextColor(dc, RGB(255, 0, 0));
    CostCellDraw(dc, std::string(CostCodeShortText(item.storedCode, false)) + "*", band.left, widths[0], band);
    SetTextColor(dc, before);
  }
  cells[3] = Cut(ProjectFieldNames().designation[record->field > 0 ? record->field - 1 : 0], 17);
  cells[4] = Cut(record->name, sizeof record->name);
  cells[5] = Cut(record->description, sizeof record->description);
  cells[6] = Designation(*record, rail, k, e);
  if (terminal) {
    cells[8] = Cut(e.sub[0].text, sizeof e.sub[0].text);
    const TerminalTypesRecord& types = FieldRecords().terminalTypes;
    const int32_t type = ConnectionPointTypeIndex(e);
    if (type < 0) {
      cells[10] = "Nincs tipusa";
    } else if (type < kTerminalTypes) {
      cells[10] = types.typeNumber[type] < 1 ? std::string("Nincs tipusa") : Cut(types.name[type], sizeof types.name[type]);
      cells[11] = Cut(types.article[type], sizeof types.article[type]);
    }
    cells[12] = CrossReference(e);
  }
  int32_t left = band.left;
  for (int32_t c = 0; c < columns && c < kColumns; ++c) {
    if (c >= 2) CostCellDraw(dc, cells[c], left, widths[c], band);
    left += widths[c];
  }
}

// The counts right of a place's columns: changed of terminals, with the marker.
void PlaceCounts(HDC dc, RECT* cell, int32_t placeIndex) {
  if (placeIndex < 0 || placeIndex >= kTerminalPlaces) return;
  const TerminalPlaceSlot& slot = g_member.index.places[static_cast<size_t>(placeIndex)];
  char text[32];
  if (slot.changed > 0) std::snprintf(text, sizeof text, "(%i/%i)", slot.terminals, slot.changed);
  else std::snprintf(text, sizeof text, "(%i)", slot.terminals);
  DrawTextA(dc, text, -1, cell, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
}

void RailDraw(const DRAWITEMSTRUCT* item) {
  const int32_t rail = static_cast<int32_t>(item->itemData);
  const bool enabled = IsWindowEnabled(item->hwndItem) != 0;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  COLORREF back = enabled ? GetSysColor(COLOR_WINDOW) : RGB(192, 192, 192);
  COLORREF text = RGB(0, 0, 0);
  if (selected) {
    back = enabled ? RGB(0, 0, 127) : RGB(217, 217, 255);
    text = enabled ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, text);
  const PlaceRecord* record = PlaceOf(g_member.filter.place);
  if (!record || rail < 0 || rail >= kTerminalRails) return;
  std::string line = std::to_string(rail + 1) + "." + CostShellText(180, "léc......."_cp) + " -" +
                     Cut(record->railName[rail], sizeof record->railName[rail]);
  const TerminalPlaceSlot& slot = g_member.index.places[static_cast<size_t>(g_member.filter.place - 1)];
  if (const TerminalRailCopy* copy = slot.rails[static_cast<size_t>(rail)].get()) {
    line += " (" + std::to_string(copy->terminals) + " " + CostShellText(195, "db......"_cp) + ".)";
    if (copy->changed > 0) line += " (" + std::to_string(copy->changed) + ")";
  }
  Whole(item->hDC, line, item->rcItem);
}

void SideDraw(const DRAWITEMSTRUCT* item) {
  if (item->CtlID == static_cast<UINT>(kRailList)) {
    RailDraw(item);
    return;
  }
  const PlaceStore& places = Places();
  PanelListRowDraw(item, Record(1), places.records.data(), places.order, places.inUse, PlaceCounts,
                   g_member.filter.mode != 0 ? kPlaceRowCurrent : kPlaceRowPlain);
}

bool SideNotify(HWND dialog, const NMHDR* n) {
  if (n->code != NM_CLICK) return false;
  const int32_t row = reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem;
  TerminalCostFilter& f = g_member.filter;
  if (n->idFrom == static_cast<UINT_PTR>(kPlaceList)) {
    if (f.mode == 0) return false;
    const PlaceStore& places = Places();
    if (row < 0 || row >= places.inUse || places.order[row] < 0) {
      MessageBeep(0);
      return false;
    }
    if (places.order[row] + 1 == f.place) return false;
    f.place = g_workingPlace = places.order[row] + 1;
    if (f.place <= kTerminalPlaces) f.rail = g_member.index.places[static_cast<size_t>(f.place - 1)].rail;
    RailsFill(dialog);
  } else if (n->idFrom == static_cast<UINT_PTR>(kRailList)) {
    if (f.mode != 2) return false;
    if (row < 0 || row >= kTerminalRails) {
      MessageBeep(0);
      return false;
    }
    if (row == f.rail) return false;
    f.rail = row;
    if (f.place >= 1 && f.place <= kTerminalPlaces)
      g_member.index.places[static_cast<size_t>(f.place - 1)].rail = static_cast<uint8_t>(row);
  } else {
    return false;
  }
  Fill(dialog, GetDlgItem(dialog, kMainList));
  return true;
}

void ModeShow(HWND dialog) {
  const int32_t mode = g_member.filter.mode;
  CostCodes().terminalFilterMode = mode;
  const bool places = Places().inUse > 0;
  EnableWindow(GetDlgItem(dialog, kPlaceList), mode != 0 && places);
  EnableWindow(GetDlgItem(dialog, kPlaceGroup), mode != 0 && places);
  EnableWindow(GetDlgItem(dialog, kRailList), mode == 2 && places);
  EnableWindow(GetDlgItem(dialog, kRailGroup), mode == 2 && places);
  InvalidateRect(GetDlgItem(dialog, kPlaceList), nullptr, FALSE);
  InvalidateRect(GetDlgItem(dialog, kRailList), nullptr, FALSE);
}

bool Command(HWND dialog, int32_t id, int32_t code) {
  if (id != kTerminalNoBox || code != BN_CLICKED) return false;
  int32_t& terminalNo = CostCodes().current.terminalNo;
  terminalNo = terminalNo ? 0 : 1;
  g_member.filter.terminalNo = terminalNo;
  Fill(dialog, GetDlgItem(dialog, kMainList));
  return true;
}

CostStatistics Statistics(const std::vector<CostListedRow>&) {
  return TerminalCostStatistics(g_member.index, g_member.rows);
}

int32_t Write(HWND dialog, bool* stopped) {
  const int32_t updated = TerminalCostRowsWrite(g_member.index, g_member.filter, g_member.rows, CostEscapePressed, stopped);
  TerminalCostStatistics(g_member.index, g_member.rows);
  InvalidateRect(GetDlgItem(dialog, kPlaceList), nullptr, FALSE);
  InvalidateRect(GetDlgItem(dialog, kRailList), nullptr, FALSE);
  return updated;
}

// "Összes: n: [ -code: n ...]", and for the changed ones " ---> Kijelölve: m [ -code: m ...]".
void Summary(HWND dialog) {
  const CostStatistics s = TerminalCostStatistics(g_member.index, g_member.rows);
  char part[96];
  std::snprintf(part, sizeof part, "%s: %i: [", ModuleString(681, "Összes:...."_cp).c_str(), s.total);
  std::string text = part;
  for (int32_t code = 0; code < kCostCodeCount; ++code)
    if (s.stored[code] > 0) {
      std::snprintf(part, sizeof part, " -%s: %i", CostCodeShortText(static_cast<uint8_t>(code), false), s.stored[code]);
      text += part;
    }
  text += "]";
  if (s.changed > 0) {
    std::snprintf(part, sizeof part, " ---> %s: %i [", ModuleString(680, "Kijelölve:...."_cp).c_str(), s.changed);
    text += part;
    for (int32_t code = 0; code < kCostCodeCount; ++code)
      if (s.byNewCode[code] > 0) {
        std::snprintf(part, sizeof part, " -%s: %i", CostCodeShortText(static_cast<uint8_t>(code), false),
                      s.byNewCode[code]);
        text += part;
      }
    text += "]";
  }
  CostStatusSet(text);
  InvalidateRect(GetDlgItem(dialog, kPlaceList), nullptr, FALSE);
  InvalidateRect(GetDlgItem(dialog, kRailList), nullptr, FALSE);
}

void Close(HWND) {}

void Release() { g_member.index = TerminalCostIndex{}; }

const CostMember kTerminalMember = {
    "TerminalKoltsegKodDlgBox", &CostCodeValues::terminals, 215, 216, 679, false, Record, Prepare, SideListsFill,
    Load, Fill, ItemOf, RowCells, SideDraw, SideNotify, &g_member.filter.mode, ModeShow, Statistics, Write, Close,
    Release, Command, Summary};

}  // namespace

void TerminalCostCodesBox(int32_t command) {
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 1, 0) != -1) return;
  if (OpenConnectionWireFile(kConnectionWiresUnit) == -1) {
    CostCodeDialogRun(kTerminalMember, command);
    DataBaseUnitClose(kConnectionWiresUnit);
  }
  DataBaseUnitClose(kConnectionPointsUnit);
}
