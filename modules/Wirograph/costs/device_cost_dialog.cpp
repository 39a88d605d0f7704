// The device member of the cost-code dialogs ("AparatKoltsegKodDlgBox", command 13763):
// the devices of the current field with their letter code and place lists, painted
// row by row, their changed codes recorded in the device records.
#include "costs/device_cost_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "costs/cost_code_dialog.h"
#include "costs/device_cost_codes.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "moduleentry/module_entry.h"
#include "qualified_db.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "moduleentry/place_list.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "frame/module_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kStatus = 1670;
constexpr int32_t kSideList = 10402, kSideGroup = 10405, kPlaceList = 10201, kPlaceGroup = 10207;
constexpr int32_t kColumns = 17;
constexpr int32_t kCablableTitle = 20096, kTerminalTitle = 20097;

ListControlDesc MakeRecord(const char* section, int32_t columns, int32_t title, int32_t control,
                           const int32_t* widths) {
  return ListCtrlRecordMake(section, columns, title, control, widths);
}

ListControlDesc* Record(int32_t index) {
  static const int32_t kMainWidths[kColumns] = {66, 78, 48, 50, 50, 94, 97, 128, 142, 56, 88, 60, 88, 60, 88, 41, 41};
  static const int32_t kSignWidths[1] = {126};
  static const int32_t kPlaceWidths[5] = {80, 118, 326, 90, 80};
  static ListControlDesc records[3] = {MakeRecord("SetApKodList", kColumns, 20081, 1651, kMainWidths),
                                       MakeRecord("SetSignKodList", 1, 23121, kSideList, kSignWidths),
                                       MakeRecord("SetPlaceKodList", 5, 20101, kPlaceList, kPlaceWidths)};
  return index >= 0 && index < 3 ? &records[index] : nullptr;
}

struct DeviceMemberState {
  std::vector<DeviceCostRow> rows;
  std::vector<SignCodeEntry> codes;
  int32_t codeIndex = 0;
  DeviceCostFilter filter;
  HWND dialog = nullptr;
};
DeviceMemberState g_member;

std::string CodeText(const SignCodeEntry& code) { return std::string(code.code, strnlen(code.code, sizeof code.code)); }

void Prepare(HWND dialog) {
  g_member = DeviceMemberState{};
  g_member.dialog = dialog;
  g_member.filter.mode = CostCodes().deviceFilterMode;
  // The module has read no places before its first place list.
  if (Places().count == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  g_member.filter.place = Places().currentPlace;
  const int32_t unit = FieldUnit().unit;
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) >= 0)
    g_member.codes.assign(lists.codes, lists.codes + (lists.codeCount < kSignEntries ? lists.codeCount : kSignEntries));
  const std::string current = CircuitCurrentSignCode();
  for (size_t i = 0; i < g_member.codes.size(); ++i)
    if (CodeText(g_member.codes[i]) == current) g_member.codeIndex = static_cast<int32_t>(i);
  if (!g_member.codes.empty()) g_member.filter.signCode = g_member.codes[static_cast<size_t>(g_member.codeIndex)].group;
}

// The places in their order; the row of the working place selected.
void PlacesFill(HWND list) {
  PlaceStore& places = Places();
  PlaceOrderIndexBuild();
  ListCtrlItemsFill(list, Record(2), places.order, places.inUse, g_member.filter.place - 1);
}

void SideListsFill(HWND dialog) {
  HWND signs = GetDlgItem(dialog, kSideList);
  ListControlDesc* record = Record(1);
  SendMessageA(signs, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = g_member.codes.empty() ? -1 : g_member.codeIndex;
  for (size_t i = 0; i < g_member.codes.size(); ++i) {
    ListCtrlRowAppend(signs, record, static_cast<LPARAM>(i));
    std::string text = CodeText(g_member.codes[i]);
    ListView_SetItemText(signs, static_cast<int>(i), 0, const_cast<char*>(text.c_str()));
  }
  ListSelectCurrent(signs, record);
  ListCtrlSelectionShow(signs, record);
  PlacesFill(GetDlgItem(dialog, kPlaceList));
}

void Progress(const char* designation) {
  if (!designation) {
    SetDlgItemTextA(g_member.dialog, kStatus, "");
    return;
  }
  char text[40];
  std::snprintf(text, sizeof text, "-%.*s", 17, designation);
  SetDlgItemTextA(g_member.dialog, kStatus, text);
}

int32_t Load(HWND) { return DeviceCostRowsLoad(FieldUnit().unit, g_member.rows, CostEscapePressed, Progress) == 0 ? 1 : 0; }

void Fill(HWND, HWND list) {
  ListControlDesc* record = Record(0);
  CostListClear(list, record);
  for (size_t i = 0; i < g_member.rows.size(); ++i)
    if (DeviceCostRowPasses(g_member.rows[i], g_member.filter)) ListCtrlRowAppend(list, record, static_cast<LPARAM>(i));
  if (record->rowCount > 0) {
    record->currentRow = 0;
    ListSelectCurrent(list, record);
  }
  ListCtrlSelectionShow(list, record);
}

CostItem* ItemOf(LPARAM data) {
  if (data < 0 || static_cast<size_t>(data) >= g_member.rows.size()) return nullptr;
  return &g_member.rows[static_cast<size_t>(data)].code;
}

std::string Shown(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

bool Usable(const char* text) { return text[0] != 0 && text[0] != '?'; }

void RowCells(HDC dc, LPARAM data, const RECT& row, const int32_t* widths, int32_t columns) {
  if (data == LIST_MODULE_PLACEHOLDER_ROW) {
    CostCellDraw(dc, CostShellText(142, "Nincs megjeleníthető elem!"_cp), row.left, row.right - row.left, row);
    return;
  }
  const CostItem* item = ItemOf(data);
  if (!item) return;
  const DeviceCostRow& r = g_member.rows[static_cast<size_t>(data)];
  if (item->load == kCostItemNotLoaded) {
    CostCellDraw(dc, CostShellText(251, "Az adatok nincsenek betöltve!!! (ESC!!!)...."_cp), row.left, row.right - row.left, row);
    return;
  }
  std::string cells[kColumns];
  cells[2] = Shown(r.fieldSign, sizeof r.fieldSign);
  cells[3] = Shown(r.placeSign, sizeof r.placeSign);
  cells[4] = Shown(r.deviceSign, sizeof r.deviceSign);
  cells[5] = Shown(r.groupName, sizeof r.groupName);
  if (item->load == kCostItemLoaded) {
    ManufacturerReference reference{};
    std::memcpy(&reference, r.manufacturer, sizeof reference);
    char name[64] = "";
    GetManufacturerNameText(reference, r.catalogueType, name, sizeof name);
    cells[6] = name;
  }
  cells[7] = Shown(r.typeName, sizeof r.typeName);
  cells[8] = item->load == kCostItemFaulty ? CostShellText(252, "Hibás készülék!..."_cp) : Shown(r.deviceName, sizeof r.deviceName);
  for (int32_t a = 0; a < 3; ++a) {
    if (!Usable(r.attributeNames[a])) continue;
    cells[9 + 2 * a] = Shown(r.attributeNames[a], sizeof r.attributeNames[a]);
    if (Usable(r.attributeValues[a])) cells[10 + 2 * a] = "=" + Shown(r.attributeValues[a], sizeof r.attributeValues[a]);
  }
  if (r.cablable) cells[15] = ModuleString(kCablableTitle, "Kábelezhető...."_cp);
  if (r.terminalType) cells[16] = ModuleString(kTerminalTitle, "Sorkapocs típusú...."_cp);
  int32_t left = row.left;
  for (int32_t c = 0; c < columns && c < kColumns; ++c) {
    if (c >= 2) CostCellDraw(dc, cells[c], left, widths[c], row);
    left += widths[c];
  }
}

void SideDraw(const DRAWITEMSTRUCT* item) {
  if (item->CtlID == static_cast<UINT>(kSideList)) {
    ListCtrlRowDraw(item, GetDlgItem(g_member.dialog, kSideList), Record(1), g_member.filter.mode == 1);
    return;
  }
  const PlaceStore& places = Places();
  PanelListRowDraw(item, Record(2), places.records.data(), places.order, places.inUse, nullptr,
                   g_member.filter.mode == 2 ? kPlaceRowCurrent : kPlaceRowPlain);
}

bool SideNotify(HWND dialog, const NMHDR* n) {
  if (n->code != NM_CLICK) return false;
  const int32_t row = reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem;
  if (n->idFrom == static_cast<UINT_PTR>(kSideList)) {
    if (g_member.filter.mode != 1) return false;
    if (row < 0 || row >= static_cast<int32_t>(g_member.codes.size())) {
      MessageBeep(0);
      return false;
    }
    if (row == g_member.codeIndex) return false;
    g_member.codeIndex = row;
    g_member.filter.signCode = g_member.codes[static_cast<size_t>(row)].group;
  } else if (n->idFrom == static_cast<UINT_PTR>(kPlaceList)) {
    if (g_member.filter.mode != 2) return false;
    const PlaceStore& places = Places();
    if (row < 0 || row >= places.inUse || places.order[row] < 0) {
      MessageBeep(0);
      return false;
    }
    if (places.order[row] + 1 == g_member.filter.place) return false;
    g_member.filter.place = places.order[row] + 1;
  } else {
    return false;
  }
  Fill(dialog, GetDlgItem(dialog, 1651));
  return true;
}

void ModeShow(HWND dialog) {
  const int32_t mode = g_member.filter.mode;
  CostCodes().deviceFilterMode = mode;
  EnableWindow(GetDlgItem(dialog, kSideList), mode == 1 && !g_member.codes.empty());
  EnableWindow(GetDlgItem(dialog, kSideGroup), mode == 1);
  EnableWindow(GetDlgItem(dialog, kPlaceList), mode == 2 && Places().inUse > 0);
  EnableWindow(GetDlgItem(dialog, kPlaceGroup), mode == 2);
  InvalidateRect(GetDlgItem(dialog, kSideList), nullptr, FALSE);
  InvalidateRect(GetDlgItem(dialog, kPlaceList), nullptr, FALSE);
}

CostStatistics Statistics(const std::vector<CostListedRow>& listed) { return DeviceCostStatistics(g_member.rows, listed); }

int32_t Write(HWND, bool* stopped) {
  return DeviceCostRowsWrite(FieldUnit().unit, g_member.rows, g_member.filter, CostEscapePressed, Progress, stopped);
}

void Close(HWND) {
  if (!g_member.codes.empty()) CircuitCurrentSignCodeSet(CodeText(g_member.codes[static_cast<size_t>(g_member.codeIndex)]).c_str());
  PlaceStore& places = Places();
  places.currentPlace = g_member.filter.place;
  places.currentIndex = g_member.filter.place - 1;
  CurrentFieldState().placeNumber = static_cast<int16_t>(g_member.filter.place);
}

void Release() {
  g_member.rows.clear();
  g_member.rows.shrink_to_fit();
}

const CostMember kDeviceMember = {
    "AparatKoltsegKodDlgBox", &CostCodeValues::devices, 211, 212, 638, true, Record, Prepare, SideListsFill, Load,
    Fill, ItemOf, RowCells, SideDraw, SideNotify, &g_member.filter.mode, ModeShow, Statistics, Write, Close, Release,
    nullptr, nullptr};

char g_signCode[4] = "";

}  // namespace

const char* CircuitCurrentSignCode() { return g_signCode; }

void CircuitCurrentSignCodeSet(const char* code) { std::snprintf(g_signCode, sizeof g_signCode, "%s", code ? code : ""); }

void DeviceCostCodesBox(int32_t command) { CostCodeDialogRun(kDeviceMember, command); }
