// The cable member of the cost-code dialogs ("KabelKoltsegKodDlgBox", command 13764):
// the cables of all fields under a header row per field, filtered by where their ends
// lie (the two place lists) and by field, their changed codes recorded in the fields'
// cable files.
#include "costs/cable_cost_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "costs/cable_cost_codes.h"
#include "costs/cost_code_dialog.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "moduleentry/module_entry.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "qualified_db.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "moduleentry/place_list.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMainList = 1651;
constexpr int32_t kFirstPlaceList = 10402, kFirstPlaceGroup = 10405;
constexpr int32_t kSecondPlaceList = 10201, kSecondPlaceGroup = 10207;
constexpr int32_t kInsideBox = 32107, kLeavingBox = 32108;
constexpr int32_t kFirstFieldMode = 32109, kLastFieldMode = 32111;
constexpr int32_t kFieldChoose = 22023, kFieldShown = 10202;
constexpr int32_t kColumns = 15;
constexpr COLORREF kHeaderBackground = RGB(198, 204, 254), kHeaderSelected = RGB(44, 52, 56);

// Cable record fields shown (offsets in the record without its cores).
constexpr size_t kCatalogueTypeAt = 38, kCoreCountAt = 77, kLengthAt = 80, kNameAt = 88, kDesignationAt = 131;
constexpr size_t kLengthFlagsAt = 164, kSecondLengthAt = 165, kManufacturerAt = 789, kTypeNameAt = 822;
constexpr size_t kTypeTextAt = 847;

ListControlDesc* Record(int32_t index) {
  static const int32_t kMainWidths[kColumns] = {66, 78, 84, 56, 56, 94, 128, 142, 38, 96, 84, 100, 138, 50, 52};
  static const int32_t kPlaceWidths[5] = {46, 56, 198, 70, 52};
  static ListControlDesc records[3] = {
      ListCtrlRecordMake("SetKabKodList", kColumns, 22001, kMainList, kMainWidths),
      ListCtrlRecordMake("SetPlaceKabel_2Kod", 5, 20101, kFirstPlaceList, kPlaceWidths),
      ListCtrlRecordMake("SetPlaceKabel_1Kod", 5, 20101, kSecondPlaceList, kPlaceWidths)};
  return index >= 0 && index < 3 ? &records[index] : nullptr;
}

struct CableMemberState {
  CableCostTable table;
  CableCostFilter filter;
  HWND dialog = nullptr;
};
CableMemberState g_member;
// The second working place is kept while the module is loaded (0: not yet chosen).
int32_t g_secondPlace = 0;

int32_t PlaceField(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return 1;
  const int32_t field = places.records[static_cast<size_t>(place - 1)].field;
  return field == 0 ? 1 : field;
}

std::string FieldName(int32_t field) {
  const FieldNameTable& names = ProjectFieldNames();
  if (field < 1 || field > kFieldSlots) return {};
  const char* name = names.designation[field - 1];
  std::string text(name, strnlen(name, sizeof names.designation[0]));
  return !text.empty() && text[0] == '=' ? text.substr(1) : text;
}

std::string FieldSign(int32_t field) {
  char prefix[4] = "";
  AppendFieldPrefix(prefix);
  return prefix + FieldName(field);
}

template <typename T>
T At(const uint8_t* record, size_t at) {
  T value{};
  std::memcpy(&value, record + at, sizeof value);
  return value;
}

std::string TextAt(const uint8_t* record, size_t at, size_t size) {
  const char* text = reinterpret_cast<const char*>(record + at);
  return std::string(text, strnlen(text, size));
}

void Progress(int32_t shown, const char* designation, int32_t field, int32_t count) {
  if (!designation) {
    CostStatusSet("");
    return;
  }
  char text[160];
  std::snprintf(text, sizeof text, "%i. -%s- [%i. =%s] (%i.)", shown, designation, field, FieldName(field).c_str(),
                count + 1);
  CostStatusSet(text);
}

void FieldShow(HWND dialog) {
  SetDlgItemTextA(dialog, kFieldShown, FieldSign(g_member.filter.chosenField).c_str());
}

void Prepare(HWND dialog) {
  g_member = CableMemberState{};
  g_member.dialog = dialog;
  if (Places().count == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  const CostCodeState& s = CostCodes();
  CableCostFilter& f = g_member.filter;
  f.placeMode = s.cablePlaceFilterMode;
  f.inside = s.cableInsideField;
  f.leaving = s.cableLeavingField;
  f.fieldMode = s.cableFieldFilterMode;
  f.chosenField = s.cableFilterField;
  f.currentField = FieldUnit().currentField;
  f.place1 = Places().currentPlace;
  if (g_secondPlace == 0) g_secondPlace = Places().currentPlace;
  f.place2 = g_secondPlace;
}

void PlaceListFill(HWND list, ListControlDesc* record, int32_t place) {
  PlaceStore& places = Places();
  ListCtrlItemsFill(list, record, places.order, places.inUse, place - 1);
}

void SideListsFill(HWND dialog) {
  PlaceOrderIndexBuild();
  PlaceListFill(GetDlgItem(dialog, kFirstPlaceList), Record(1), g_member.filter.place1);
  PlaceListFill(GetDlgItem(dialog, kSecondPlaceList), Record(2), g_member.filter.place2);
  FieldShow(dialog);
}

int32_t Load(HWND dialog) {
  int32_t chosen = g_member.filter.chosenField;
  if (CableCostRowsLoad(g_member.table, g_member.filter.currentField, &chosen, CostEscapePressed, Progress) != 0)
    return 0;
  g_member.filter.chosenField = chosen;
  CostCodes().cableFilterField = chosen;
  FieldShow(dialog);
  return 1;
}

void Fill(HWND, HWND list) {
  ListControlDesc* record = Record(0);
  CostListClear(list, record);
  const std::vector<CableCostRow>& rows = g_member.table.rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!CableCostRowPasses(rows[i], g_member.filter, PlaceField)) continue;
    if (record->currentRow < 0 && rows[i].state != kCableRowHeader) record->currentRow = record->rowCount;
    ListCtrlRowAppend(list, record, static_cast<LPARAM>(i));
  }
  if (record->currentRow >= 0) ListSelectCurrent(list, record);
  ListCtrlSelectionShow(list, record);
}

const CableCostRow* RowOf(LPARAM data) {
  if (data < 0 || static_cast<size_t>(data) >= g_member.table.rows.size()) return nullptr;
  return &g_member.table.rows[static_cast<size_t>(data)];
}

// Only cable rows are items: header and empty rows take no code.
CostItem* ItemOf(LPARAM data) {
  if (data < 0 || static_cast<size_t>(data) >= g_member.table.rows.size()) return nullptr;
  CableCostRow& row = g_member.table.rows[static_cast<size_t>(data)];
  return row.state == kCableRowCable ? &row.code : nullptr;
}

void Whole(HDC dc, const std::string& text, const RECT& row) { CostCellDraw(dc, text, row.left, row.right - row.left, row); }

void HeaderDraw(HDC dc, const CableCostRow& row, const RECT& band, bool selected) {
  HBRUSH brush = CreateSolidBrush(selected ? kHeaderSelected : kHeaderBackground);
  FillRect(dc, &band, brush);
  DeleteObject(brush);
  SetTextColor(dc, RGB(255, 0, 0));
  const std::string format =
      CostShellText(253, "  --->  A(z) =%s [%i.] mezőhöz rendelt kábelek adatai következnek!!!...."_cp);
  char text[300];
  std::snprintf(text, sizeof text, format.c_str(), FieldName(row.field + 1).c_str(), row.field + 1);
  Whole(dc, text, band);
}

// The designation of one end: its place's sign and the device the end names.
std::string EndSign(int32_t place, int32_t rail, const std::string& device) {
  std::string text;
  PlaceSignAppend(text, place - 1, rail, 0);
  // A place named with its prefix gets no second one.
  const char placePrefix = LetterLists().placePrefix;
  if (placePrefix && (text.empty() || text[0] != placePrefix)) text.insert(text.begin(), placePrefix);
  if (device.empty()) return text;
  char prefix[4] = "";
  AppendDevicePrefix(prefix);
  return text + (device[0] == prefix[0] ? device : prefix + device);
}

std::string Length(const uint8_t* record) {
  const bool second = (record[kLengthFlagsAt] & 1) != 0;
  char text[40];
  std::snprintf(text, sizeof text, "%s%8.2f m", second ? "*" : "",
                second ? At<double>(record, kSecondLengthAt) : At<double>(record, kLengthAt));
  return text;
}

void RowCells(HDC dc, LPARAM data, const RECT& band, const int32_t* widths, int32_t columns) {
  if (data == LIST_MODULE_PLACEHOLDER_ROW) {
    Whole(dc, CostShellText(142, "Nincs megjeleníthető elem!"_cp), band);
    return;
  }
  const CableCostRow* row = RowOf(data);
  if (!row) return;
  if (row->state == kCableRowEmpty) {
    Whole(dc, CostShellText(251, "Az adatok nincsenek betöltve!!! (ESC!!!)...."_cp), band);
    return;
  }
  if (row->state == kCableRowHeader) {
    const ListControlDesc* record = Record(0);
    HeaderDraw(dc, *row, band, record->currentRow >= 0 && ListRowData(GetDlgItem(g_member.dialog, kMainList),
                                                                       record->currentRow) == data);
    return;
  }
  const uint8_t* r = row->record;
  std::string cells[kColumns];
  cells[2] = FieldSign(row->field + 1);
  cells[3] = std::to_string(CableShownNumber(*row)) + ".";
  if (row->rFlag) cells[4] = "R";
  cells[5] = TextAt(r, kDesignationAt, 17);
  // In the place modes the chosen first place comes first.
  int32_t p1 = row->place1, r1 = row->rail1, p2 = row->place2, r2 = row->rail2;
  std::string d1 = TextAt(r, 42, 17), d2 = TextAt(r, 59, 17);
  if (row->swapped) std::swap(d1, d2);
  if (g_member.filter.placeMode != 0 && p2 == g_member.filter.place1) {
    std::swap(p1, p2);
    std::swap(r1, r2);
    std::swap(d1, d2);
  }
  cells[6] = EndSign(p1, r1, d1);
  cells[7] = EndSign(p2, r2, d2);
  char letters[8] = "";
  if (row->letter >= 1) NumberToLetterCode(row->letter - 1, row->upper, letters, sizeof letters);
  cells[8] = letters;
  ManufacturerReference reference{};
  std::memcpy(&reference, r + kManufacturerAt, sizeof reference);
  char maker[64] = "";
  GetManufacturerNameText(reference, At<int16_t>(r, kCatalogueTypeAt), maker, sizeof maker);
  cells[9] = maker;
  cells[10] = TextAt(r, kTypeNameAt, 25);
  cells[11] = TextAt(r, kTypeTextAt, 28);
  cells[12] = TextAt(r, kNameAt, 43);
  cells[13] = Length(r);
  cells[14] = std::to_string(r[kCoreCountAt]) + "." + CostShellText(232, "ér......."_cp);
  int32_t left = band.left;
  for (int32_t c = 0; c < columns && c < kColumns; ++c) {
    if (c >= 2 && c != 14) CostCellDraw(dc, cells[c], left, widths[c], band);
    if (c == 14 && widths[c] > 0) {
      RECT cell{left, band.top, left + widths[c], band.bottom};
      DrawTextA(dc, cells[c].c_str(), -1, &cell, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    left += widths[c];
  }
}

void SideDraw(const DRAWITEMSTRUCT* item) {
  const PlaceStore& places = Places();
  const bool first = item->CtlID == static_cast<UINT>(kFirstPlaceList);
  const int32_t mode = g_member.filter.placeMode;
  const bool enabled = first ? mode == 1 || mode == 2 : mode == 2;
  PanelListRowDraw(item, Record(first ? 1 : 2), places.records.data(), places.order, places.inUse, nullptr,
                   enabled ? kPlaceRowCurrent : kPlaceRowPlain);
}

bool SideNotify(HWND dialog, const NMHDR* n) {
  if (n->code != NM_CLICK) return false;
  const bool first = n->idFrom == static_cast<UINT_PTR>(kFirstPlaceList);
  if (!first && n->idFrom != static_cast<UINT_PTR>(kSecondPlaceList)) return false;
  const int32_t mode = g_member.filter.placeMode;
  if (first ? mode == 0 : mode != 2) return false;
  const PlaceStore& places = Places();
  const int32_t row = reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem;
  if (row < 0 || row >= places.inUse || places.order[row] < 0) {
    MessageBeep(0);
    return false;
  }
  int32_t& place = first ? g_member.filter.place1 : g_member.filter.place2;
  if (places.order[row] + 1 == place) return false;
  place = places.order[row] + 1;
  if (!first) g_secondPlace = place;
  Fill(dialog, GetDlgItem(dialog, kMainList));
  return true;
}

void ModeShow(HWND dialog) {
  const CableCostFilter& f = g_member.filter;
  CostCodeState& s = CostCodes();
  s.cablePlaceFilterMode = f.placeMode;
  s.cableInsideField = f.inside;
  s.cableLeavingField = f.leaving;
  s.cableFieldFilterMode = f.fieldMode;
  s.cableFilterField = f.chosenField;
  const bool places = Places().inUse > 0;
  EnableWindow(GetDlgItem(dialog, kFirstPlaceList), (f.placeMode == 1 || f.placeMode == 2) && places);
  EnableWindow(GetDlgItem(dialog, kFirstPlaceGroup), f.placeMode == 1 || f.placeMode == 2);
  EnableWindow(GetDlgItem(dialog, kSecondPlaceList), f.placeMode == 2 && places);
  EnableWindow(GetDlgItem(dialog, kSecondPlaceGroup), f.placeMode == 2);
  CheckDlgButton(dialog, kInsideBox, f.inside ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kLeavingBox, f.leaving ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kInsideBox), f.placeMode == 0);
  EnableWindow(GetDlgItem(dialog, kLeavingBox), f.placeMode == 0);
  CheckRadioButton(dialog, kFirstFieldMode, kLastFieldMode, kFirstFieldMode + f.fieldMode);
  EnableWindow(GetDlgItem(dialog, kFieldShown), f.fieldMode == 2);
  FieldShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kFirstPlaceList), nullptr, FALSE);
  InvalidateRect(GetDlgItem(dialog, kSecondPlaceList), nullptr, FALSE);
}

// Switching one end switch off while the other is off switches the other on.
void EndSwitch(int32_t& own, int32_t& other) {
  own = own ? 0 : 1;
  if (!own && !other) other = 1;
}

void FieldChoose(HWND dialog) {
  const int32_t chosen = FieldSelectDlg(dialog, 2, 0, g_member.filter.chosenField);
  if (chosen < 1) return;
  g_member.filter.chosenField = chosen;
  g_member.filter.fieldMode = 2;
}

bool Command(HWND dialog, int32_t id, int32_t code) {
  if (code != BN_CLICKED) return false;
  CableCostFilter& f = g_member.filter;
  if (id == kInsideBox) EndSwitch(f.inside, f.leaving);
  else if (id == kLeavingBox) EndSwitch(f.leaving, f.inside);
  else if (id >= kFirstFieldMode && id <= kLastFieldMode) f.fieldMode = id - kFirstFieldMode;
  else if (id == kFieldChoose) FieldChoose(dialog);
  else return false;
  ModeShow(dialog);
  Fill(dialog, GetDlgItem(dialog, kMainList));
  return true;
}

CostStatistics Statistics(const std::vector<CostListedRow>& listed) {
  return CableCostStatistics(g_member.table, listed);
}

int32_t Write(HWND, bool* stopped) {
  return CableCostRowsWrite(g_member.table, g_member.filter, PlaceField, CostEscapePressed, Progress, stopped);
}

void Close(HWND) {
  PlaceStore& places = Places();
  places.currentPlace = g_member.filter.place1;
  places.currentIndex = g_member.filter.place1 - 1;
  CurrentFieldState().placeNumber = static_cast<int16_t>(g_member.filter.place1);
}

void Release() {
  g_member.table.rows.clear();
  g_member.table.rows.shrink_to_fit();
}

const CostMember kCableMember = {
    "KabelKoltsegKodDlgBox", &CostCodeValues::cables, 213, 214, 649, false, Record, Prepare, SideListsFill, Load,
    Fill, ItemOf, RowCells, SideDraw, SideNotify, &g_member.filter.placeMode, ModeShow, Statistics, Write, Close,
    Release, Command, nullptr};

}  // namespace

void CableCostCodesBox(int32_t command) { CostCodeDialogRun(kCableMember, command); }
