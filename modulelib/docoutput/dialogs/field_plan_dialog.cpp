// Field plan selection: one group per plan kind of the field with its counts, state
// icon and buttons, the place list with the layout and fitting state of each place,
// and the general plan dialog that works on copies until OK.
#include "field_plan_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "docoutput/doc_output_state.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "page_selection_dialogs.h"
#include "docfiles/plan_kinds.h"
#include "plan_number_dialog.h"
#include "plans/page_list_dialog.h"
#include "plandata/plan_data.h"
#include "plans/plan_data_dialog.h"
#include "docfiles/selected_pages.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "moduleentry/place_list.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr int kPlaceList = 1651;
constexpr int kGeneralList = 1651;
constexpr int kAllPlaces = 2061, kNoPlace = 2063, kHelp = 2082, kPlanNumbers = 29401;
constexpr int kWholeAll = 29068, kWholeNone = 29069, kWholePages = 29070, kWholeSelected = 29071,
              kWholeIcon = 29072, kWholeDifferences = 29506, kPlacesDifferences = 29507;
constexpr int kGeneralCount = 29036;
constexpr int kNoGroup = -1;

// The controls of one group (kNoGroup where the group has none).
struct Group {
  int kind;   // 1 the circuit kinds, 12 the general plans, 0 the whole field
  int title, editTitle, pages, selected, icon, open, none, all, differences;
};
const Group kGroups[] = {
    {kPlanKindCircuitCover, 29025, 29026, 29027, 29028, 29032, 29030, 29029, 29031, 29501},
    {kPlanKindSingleLine, 29044, 29045, 29046, 29047, 29051, 29049, 29048, 29050, 29509},
    {kPlanKindLayout, 29052, 29053, 29054, 29055, 29059, 29057, 29056, 29058, 29513},
    {kPlanKindFitting, 29060, 29061, 29062, 29063, 29067, 29065, 29064, 29066, 29514},
    {kPlanKindPlanRegister, 29301, 29302, 29303, 29304, 29305, 29307, 29306, 29308, 29508},
    {kPlanKindCablePlan, 29311, 29312, 29313, 29314, 29315, 29317, 29316, 29318, 29511},
    {kPlanKindMaterialList, 29321, 29322, 29323, 29324, 29325, 29327, 29326, 29328, 29512},
    {kPlanKindGeneral, kNoGroup, kNoGroup, 29038, 29039, 29043, 29041, 29040, 29042, 29510},
};

const Group& GroupOf(int kind) {
  for (const Group& g : kGroups)
    if (g.kind == kind) return g;
  return kGroups[0];
}

struct ListMemory {
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
  bool taken = false;
};
ListMemory g_placeMemory, g_generalMemory;
ToolTipList g_fieldTips, g_generalTips;
HGLOBAL g_generalBlock = nullptr;
int g_fittingColumnX = 0;   // where the fitting state starts in the place rows

SelectedPagesState& S() { return SelectedPages(); }

void Enable(HWND dialog, int id, bool on) {
  if (dialog && id != kNoGroup) EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}
void Redraw(HWND dialog, int id) {
  if (dialog) InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

ListControlDesc MakeRecord(const char* section, int columns, int firstTitle, const int32_t* widths) {
  ListControlDesc r{};
  std::snprintf(r.name, sizeof r.name, "%s", section);
  r.columnCount = columns;
  r.currentRow = -1;
  r.titleId = firstTitle;
  r.controlId = kPlaceList;
  for (int i = 0; i < columns; ++i) r.storedWidths[i] = r.currentWidths[i] = widths[i];
  return r;
}

ListControlDesc& PlaceListRecord() {
  static const int32_t widths[3] = {70, 90, 150};
  static ListControlDesc record = MakeRecord("SetPlaceListSel", 3, 4944, widths);
  return record;
}

ListControlDesc& GeneralListRecord() {
  static const int32_t widths[6] = {90, 90, 70, 160, 110, 110};
  static ListControlDesc record = MakeRecord("SetGenPlanPrint", 6, 4947, widths);
  return record;
}

HWND ListOpen(HWND dialog, ListMemory& memory, ListControlDesc& record) {
  if (!memory.taken) {
    std::memcpy(memory.defaults, record.storedWidths, sizeof memory.defaults);
    memory.taken = true;
  }
  SetDlgSysMenu(dialog);
  HINSTANCE titles = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  return ListCtrlColumnsCreate(dialog, titles, &record, kUserListIni);
}

// The current place (1-based) when it takes part in the selections, else 0.
int CurrentPlaceInUse() {
  const int place = Places().currentPlace;
  return SelectionPlaceInUse(place) ? place : 0;
}

PageSelectionSet* SelectionOf(int kind) {
  SelectedPagesState& s = S();
  switch (kind) {
    case kPlanKindSingleLine: return &s.singleLine;
    case kPlanKindPlanRegister: return &s.planRegister;
    case kPlanKindCablePlan: return &s.cablePlan;
    case kPlanKindMaterialList: return &s.materialList;
    case kPlanKindLayout: return CurrentPlaceInUse() ? &s.layout[CurrentPlaceInUse() - 1] : nullptr;
    case kPlanKindFitting: return CurrentPlaceInUse() ? &s.fitting[CurrentPlaceInUse() - 1] : nullptr;
    case kPlanKindGeneral:
      return s.generalCount > 0 ? &s.general[std::clamp(s.currentGeneral, 0, s.generalCount - 1)] : nullptr;
    default: return nullptr;
  }
}

// Makes the kind current in the page store (8 and 10 of the current place).
void KindSelect(int kind) {
  switch (kind) {
    case kPlanKindSingleLine: SelectSingleLinePlanPages(); break;
    case kPlanKindPlanRegister: SelectPlanRegisterPages(); break;
    case kPlanKindCablePlan: SelectCablePlanPages(); break;
    case kPlanKindMaterialList: SelectMaterialListPlanPages(); break;
    case kPlanKindLayout: SelectLayoutPlanPages(Places().currentPlace); break;
    case kPlanKindFitting: SelectFittingPlanPages(Places().currentPlace); break;
    case kPlanKindGeneral: {
      const SelectedPagesState& s = S();
      SelectGeneralPlanPages(s.generalNumbers[std::clamp(s.currentGeneral, 0, kSelectionGeneralPlans - 1)]);
      break;
    }
    default: SelectCircuitPlanPages(kind >= 1 && kind <= 4 ? kind : 1); break;
  }
}

// The kind's plan data title (record offset 10) into the group's title field.
void PlanDataTitleShow(HWND dialog, int kind, int titleId) {
  if (!dialog || titleId == kNoGroup) return;
  KindSelect(kind);
  SelectedKindPlanDataLoad();
  char title[26] = {};
  std::memcpy(title, PlanData().record.drawingNumber, sizeof PlanData().record.drawingNumber);
  SetDlgItemTextA(dialog, titleId, title);
}

void GroupCountsShow(HWND dialog, const Group& g, const PageSelectionSet& set) {
  SelectionCountsShow(dialog, g.pages, g.selected, set.pageCount, set.selectedCount);
  Redraw(dialog, g.icon);
}

void GroupButtonsEnable(HWND dialog, const Group& g, bool on) {
  for (int id : {g.editTitle, g.open, g.none, g.all, g.icon}) Enable(dialog, id, on);
}

void EditTitle(HWND dialog, int kind) {
  const Group& g = GroupOf(kind);
  if ((kind == kPlanKindLayout || kind == kPlanKindFitting) && !CurrentPlaceInUse()) return;
  KindSelect(kind);
  SelectedKindPlanDataLoad();
  if (PlanDataListBox(dialog, 0) == 0) return;
  char title[26] = {};
  std::memcpy(title, PlanData().record.drawingNumber, sizeof PlanData().record.drawingNumber);
  SetDlgItemTextA(dialog, g.title, title);
}

void PlaceListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kPlaceList);
  if (!list || CommonPartField()) return;
  ListControlDesc& record = PlaceListRecord();
  const PlaceStore& places = Places();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record.rowCount = 0;
  record.currentRow = -1;
  for (int r = 0; r < places.inUse && r < kPlaceMaximum; ++r) {
    if (places.order[r] == places.currentPlace - 1) record.currentRow = r;
    ListCtrlRowAppend(list, &record, r);
  }
  if (record.currentRow >= 0) ListCtrlSelectRow(list, &record, record.currentRow, 1);
  ListCtrlSelectionShow(list, &record);
}

void PlaceListRedraw(HWND dialog) {
  if (HWND list = GetDlgItem(dialog, kPlaceList)) InvalidateRect(list, nullptr, TRUE);
}

void CountText(HDC dc, int& x, const RECT* rect, const PageSelectionSet& set) {
  char text[32];
  std::snprintf(text, sizeof text, "(%i/%i)", set.pageCount, set.selectedCount);
  RECT r{x, rect->top, x + 70, rect->bottom};
  DrawTextA(dc, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  x += 70;
}

void PlaceListRowTail(HDC dc, RECT* rect, int32_t placeIndex) {
  const int place = placeIndex + 1;
  if (!rect || !SelectionPlaceInUse(place)) return;
  const SelectedPagesState& s = S();
  const int side = SelectionBitmaps().size;
  int x = rect->left + 2;
  SelectionStateIconPaint(dc, x, rect->top, rect->bottom, s.layout[place - 1].state);
  x += side + 2;
  CountText(dc, x, rect, s.layout[place - 1]);
  g_fittingColumnX = x;
  SelectionStateIconPaint(dc, x, rect->top, rect->bottom, s.fitting[place - 1].state);
  x += side + 2;
  CountText(dc, x, rect, s.fitting[place - 1]);
  const int32_t flags = FieldDifferenceSlot(6 + place - 1) | FieldDifferenceSlot(261 + place - 1);
  if (SelectionDifferenceMarking() && flags != 0) {
    RECT marks{x, rect->top, rect->right, rect->bottom};
    MarkedListStatusDraw(dc, &marks, flags, 0);
  }
}

int IconState(int id) {
  const SelectedPagesState& s = S();
  if (id == kWholeIcon) return s.fieldSummary[std::clamp(s.fieldIndex, 0, kSelectionFields - 1)].state;
  if (id == GroupOf(kPlanKindCircuitCover).icon) return s.circuitSum.state;
  if (id == GroupOf(kPlanKindGeneral).icon) return s.generalSum.state;
  for (const Group& g : kGroups)
    if (g.icon == id) {
      const PageSelectionSet* set = SelectionOf(g.kind);
      return set ? set->state : static_cast<int>(kSelectionNoPages);
    }
  return kSelectionNoPages;
}

void AllGroupsShow(HWND dialog) {
  for (int kind : {kPlanKindSingleLine, kPlanKindPlanRegister, kPlanKindCablePlan, kPlanKindMaterialList})
    PlanKindGroupShow(dialog, kind);
  CircuitTotalsUpdate(dialog);
  GeneralTotalsUpdate(dialog);
  PlaceLayoutGroupShow(dialog);
  PlaceFittingGroupShow(dialog);
  FieldTotalsUpdate(dialog);
}

void AddDifferences(PageSelectionSet& set) {
  PageCountsLoad();
  PageTitlesLoad();
  SelectDifferencePages(set);
}

void FieldInit(HWND dialog) {
  FieldPlanDialogState& f = FieldPlanDialog();
  f.dialog = dialog;
  const int differenceIds[] = {29501, 29506, 29507, 29508, 29509, 29510, 29511, 29512, 29513, 29514};
  SelectionDifferenceButtons(dialog, differenceIds, 10);
  DifferenceButtonsEnable(dialog);
  if (!CommonPartField()) {
    f.placeList = ListOpen(dialog, g_placeMemory, PlaceListRecord());
    PlaceListFill(dialog);
    PlaceHeaderShow(dialog);
  } else {
    SetDlgSysMenu(dialog);
  }
  AllGroupsShow(dialog);
  FieldGroupTextsShow(dialog);
  SetModulRc(ModuleResourceInstance());
  const struct { int id, text; } tips[] = {
      {kWholeAll, 4903}, {kWholeNone, 4905}, {kAllPlaces, 4909}, {kNoPlace, 4910}, {29026, 4911}, {29045, 4911},
      {29302, 4911}, {29312, 4911}, {29322, 4911}, {29053, 4911}, {29061, 4911}, {29031, 4912}, {29029, 4913},
      {29050, 4907}, {29308, 4907}, {29318, 4907}, {29328, 4907}, {29058, 4907}, {29066, 4907}, {29048, 4908},
      {29306, 4908}, {29316, 4908}, {29326, 4908}, {29056, 4908}, {29064, 4908}, {29030, 4906}, {29049, 4906},
      {29307, 4906}, {29317, 4906}, {29327, 4906}, {29057, 4906}, {29065, 4906}, {29041, 4906}, {29042, 4922},
      {29040, 4923}, {29506, 1411}, {29508, 1401}, {29509, 1401}, {29511, 1401}, {29512, 1401}, {29513, 1401},
      {29514, 1401}, {29501, 1402}, {29510, 1408}, {29507, 1410}, {kPlanNumbers, 1127}};
  for (const auto& t : tips) SetToolTipWindow(&g_fieldTips, dialog, t.id, t.text, 0);
}

void FieldDestroy() {
  FieldPlanDialogState& f = FieldPlanDialog();
  if (f.placeList) ListCtrlColumnWidthsSave(&f.placeList, &PlaceListRecord(), kUserListIni);
  f.placeList = nullptr;
  f.dialog = nullptr;
}

// The click and the activation of a place row.
INT_PTR PlaceListNotify(HWND dialog, LPARAM lParam) {
  const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
  if (!n || n->idFrom != static_cast<UINT_PTR>(kPlaceList) || CommonPartField()) return FALSE;
  const NMITEMACTIVATE* a = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
  if (n->code == NM_CLICK) {
    PlaceListRowClick(dialog, a->iItem);
    return TRUE;
  }
  if (n->code == NM_DBLCLK || n->code == LVN_ITEMACTIVATE) {
    if (!PlaceListRowClick(dialog, a->iItem)) return TRUE;
    const int place = CurrentPlaceInUse();
    const bool overFitting = g_fittingColumnX > 0 && a->ptAction.x >= g_fittingColumnX;
    if (place && !overFitting && S().layout[place - 1].pageCount > 0)
      PostMessageA(dialog, WM_COMMAND, GroupOf(kPlanKindLayout).open, 0);
    else if (place && overFitting && S().fitting[place - 1].pageCount > 0)
      PostMessageA(dialog, WM_COMMAND, GroupOf(kPlanKindFitting).open, 0);
    else
      MessageBeep(MB_OK);
    return TRUE;
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// The general plan dialog

uint8_t* GeneralRow(int index) {
  uint8_t* rows = FieldPlanDialog().generalRows;
  if (!rows || index < 0 || index >= kGeneralRows) return nullptr;
  return rows + static_cast<size_t>(index) * kGeneralRowSize;
}

void GeneralRowFill(int index) {
  uint8_t* row = GeneralRow(index);
  if (!row) return;
  const SelectedPagesState& s = S();
  SelectGeneralPlanPages(s.generalNumbers[index]);
  SelectedKindPlanDataLoad();
  const uint8_t* record = reinterpret_cast<const uint8_t*>(&PlanData().record);
  const int sizes[6] = {25, 25, 16, 73, 73, 73};
  std::memset(row, 0, kGeneralRowSize);
  for (int i = 0; i < 6; ++i) {
    std::memcpy(row + kGeneralRowOffsets[i], record + kGeneralRecordOffsets[i], static_cast<size_t>(sizes[i]));
    row[kGeneralRowOffsets[i] + sizes[i] - 1] = 0;
  }
}

void GeneralListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kGeneralList);
  if (!list) return;
  ListControlDesc& record = GeneralListRecord();
  const SelectedPagesState& s = S();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record.rowCount = 0;
  record.currentRow = -1;
  for (int j = 0; j < s.generalCount; ++j) ListCtrlRowAppend(list, &record, j);
  if (s.generalCount > 0) {
    record.currentRow = std::clamp(s.currentGeneral, 0, s.generalCount - 1);
    ListCtrlSelectRow(list, &record, record.currentRow, 1);
  }
  ListCtrlSelectionShow(list, &record);
}

void GeneralRowDraw(const DRAWITEMSTRUCT* item) {
  const SelectedPagesState& s = S();
  const intptr_t row = static_cast<intptr_t>(item->itemData);
  const bool plan = row >= 0 && row < s.generalCount;
  const bool pages = plan && s.general[row].pageCount > 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = 0;
  if (row == LIST_MODULE_PLACEHOLDER_ROW) {
    back = 0xC0C0C0;
    fore = 0x0000FF;
  } else if (item->itemState & ODS_SELECTED) {
    back = pages ? 0x7F0000 : 0x7F007F;
    fore = pages ? 0xFFFFFF : 0x0000FF;
  } else if (item->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
  } else if (pages) {
    back = 0x3C580C;
    fore = 0xFFFFFF;
  }
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  if (row == LIST_MODULE_PLACEHOLDER_ROW) {
    char text[64], unused[2];
    PageListRowTexts(LIST_MODULE_PLACEHOLDER_ROW, text, sizeof text, unused, sizeof unused);
    RECT cell{rect.left + 2, rect.top, rect.right, rect.bottom};
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  if (!plan) return;
  ListControlDesc& record = GeneralListRecord();
  int x = rect.left;
  for (int c = 0; c < 6 && c < record.columnCount; ++c) {
    int width = static_cast<int>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    if (width <= 0) width = record.currentWidths[c];
    char text[80] = {};
    std::snprintf(text, sizeof text, "%s", GeneralPlanRowText(static_cast<int>(row), kGeneralRowOffsets[c]));
    RECT cell{x + 2, rect.top, x + width - 2, rect.bottom};
    const UINT align = record.alignment[c] ? DT_RIGHT : DT_LEFT;
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                   align | DT_VCENTER | DT_SINGLELINE);
    x += width;
  }
  const PageSelectionSet& set = s.general[row];
  SelectionStateIconPaint(dc, x + 2, rect.top, rect.bottom, set.state);
  x += SelectionBitmaps().size + 4;
  RECT tail{x, rect.top, rect.right, rect.bottom};
  CountText(dc, x, &tail, set);
  const int32_t flags = FieldDifferenceSlot(517 + static_cast<int>(row));
  if (SelectionDifferenceMarking() && flags != 0) {
    RECT marks{x, rect.top, rect.right, rect.bottom};
    MarkedListStatusDraw(dc, &marks, flags, 0);
  }
}

bool GeneralRowClick(HWND dialog, int row) {
  SelectedPagesState& s = S();
  if (row < 0 || row >= s.generalCount) {
    MessageBeep(MB_OK);
    return false;
  }
  s.currentGeneral = row;
  GeneralPlanGroupShow(dialog, false);
  const bool positive = FieldDifferenceSlot(517 + row) > 0;
  Enable(dialog, 29507, positive);
  Enable(dialog, 32104, positive);
  return true;
}

INT_PTR GeneralListNotify(HWND dialog, LPARAM lParam) {
  const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
  if (!n || n->idFrom != static_cast<UINT_PTR>(kGeneralList)) return FALSE;
  const NMITEMACTIVATE* a = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
  if (n->code == NM_CLICK) {
    GeneralRowClick(dialog, a->iItem);
    return TRUE;
  }
  if (n->code == NM_DBLCLK || n->code == LVN_ITEMACTIVATE) {
    if (!GeneralRowClick(dialog, a->iItem)) return TRUE;
    if (S().general[S().currentGeneral].pageCount > 0)
      PostMessageA(dialog, WM_COMMAND, 29041, 0);
    else
      MessageBeep(MB_OK);
    return TRUE;
  }
  return FALSE;
}

void GeneralInit(HWND dialog) {
  FieldPlanDialog().generalList = ListOpen(dialog, g_generalMemory, GeneralListRecord());
  const int differenceIds[] = {29506, 29507};
  SelectionDifferenceButtons(dialog, differenceIds, 2);
  bool any = false;
  for (int j = 0; j < S().generalCount; ++j) any = any || FieldDifferenceSlot(517 + j) > 0;
  Enable(dialog, 29506, any);
  GeneralPlanGroupShow(dialog, true);
  SetModulRc(ModuleResourceInstance());
  const struct { int id, text; } tips[] = {{2061, 4922}, {2063, 4923}, {29037, 4924}, {29042, 4925},
                                           {29040, 4926}, {29041, 4927}, {29506, 1408}, {29507, 1409},
                                           {32101, 4925}, {32102, 1407}, {32103, 4926}, {32104, 1409}};
  for (const auto& t : tips) SetToolTipWindow(&g_generalTips, dialog, t.id, t.text, 0);
}

}  // namespace

FieldPlanDialogState& FieldPlanDialog() {
  static FieldPlanDialogState state;
  return state;
}

bool CommonPartField() { return FieldUnit().currentField == kCommonPart; }

const char* GeneralPlanRowText(int index, int offset) {
  const uint8_t* row = GeneralRow(index);
  if (!row || offset < 0 || offset >= kGeneralRowSize) return "";
  return reinterpret_cast<const char*>(row + offset);
}

// ---------------------------------------------------------------------------
// Sums and group displays

void PlanKindGroupShow(HWND dialog, int kind) {
  const PageSelectionSet* set = SelectionOf(kind);
  if (!dialog || !set) return;
  GroupCountsShow(dialog, GroupOf(kind), *set);
}

void CircuitTotalsUpdate(HWND dialog) {
  if (CommonPartField()) return;
  SelectedPagesState& s = S();
  s.circuitSum = PageSelectionSummary{};
  for (const PageSelectionSet& set : s.circuit) PageSelectionSummaryAdd(s.circuitSum, set.pageCount, set.selectedCount);
  if (!dialog) return;
  const Group& g = GroupOf(kPlanKindCircuitCover);
  SelectionCountsShow(dialog, g.pages, g.selected, s.circuitSum.pageCount, s.circuitSum.selectedCount);
  Redraw(dialog, g.icon);
}

void GeneralTotalsUpdate(HWND dialog) {
  SelectedPagesState& s = S();
  s.generalSum = PageSelectionSummary{};
  for (int j = 0; j < s.generalCount; ++j)
    PageSelectionSummaryAdd(s.generalSum, s.general[j].pageCount, s.general[j].selectedCount);
  if (!dialog) return;
  const Group& g = GroupOf(kPlanKindGeneral);
  SetDlgItemInt(dialog, kGeneralCount, static_cast<UINT>(s.generalCount), TRUE);
  SelectionCountsShow(dialog, g.pages, g.selected, s.generalSum.pageCount, s.generalSum.selectedCount);
  Redraw(dialog, g.icon);
}

namespace {
void PlaceGroupShow(HWND dialog, int kind) {
  if (!dialog || CommonPartField()) return;
  const Group& g = GroupOf(kind);
  Redraw(dialog, g.icon);
  const PageSelectionSet* set = SelectionOf(kind);
  if (!set) {
    for (int id : {g.title, g.pages, g.selected}) SetDlgItemTextA(dialog, id, " -");
    for (int id : {g.editTitle, g.open, g.none, g.all, g.differences}) Enable(dialog, id, false);
    return;
  }
  SelectionCountsShow(dialog, g.pages, g.selected, set->pageCount, set->selectedCount);
  PlanDataTitleShow(dialog, kind, g.title);
  for (int id : {g.editTitle, g.open, g.none, g.all, g.icon}) Enable(dialog, id, set->pageCount > 0);
}
}  // namespace

void PlaceLayoutGroupShow(HWND dialog) { PlaceGroupShow(dialog, kPlanKindLayout); }
void PlaceFittingGroupShow(HWND dialog) { PlaceGroupShow(dialog, kPlanKindFitting); }

void FieldTotalsUpdate(HWND dialog) {
  SelectedPagesFieldTotals();
  if (!dialog) return;
  const SelectedPagesState& s = S();
  const PageSelectionSummary& sum = s.fieldSummary[std::clamp(s.fieldIndex, 0, kSelectionFields - 1)];
  SelectionCountsShow(dialog, kWholePages, kWholeSelected, sum.pageCount, sum.selectedCount);
  Enable(dialog, kWholeAll, sum.pageCount > 0);
  Enable(dialog, kWholeNone, sum.pageCount > 0);
  Redraw(dialog, kWholeIcon);
}

void FieldGroupTextsShow(HWND dialog) {
  if (!dialog) return;
  SelectionFieldTextsShow(dialog, FieldUnit().currentField);
  for (int kind : {kPlanKindSingleLine, kPlanKindPlanRegister, kPlanKindCablePlan, kPlanKindMaterialList}) {
    const Group& g = GroupOf(kind);
    const bool pages = SelectionOf(kind)->pageCount > 0;
    GroupButtonsEnable(dialog, g, pages);
    PlanDataTitleShow(dialog, kind, g.title);
  }
  GroupButtonsEnable(dialog, GroupOf(kPlanKindGeneral), S().generalSum.pageCount > 0);
  Enable(dialog, IDOK, true);
  if (!CommonPartField()) {
    const Group& g = GroupOf(kPlanKindCircuitCover);
    GroupButtonsEnable(dialog, g, S().circuitSum.pageCount > 0);
    PlanDataTitleShow(dialog, kPlanKindCircuitCover, g.title);
  }
}

void PlaceHeaderShow(HWND dialog) {
  if (!dialog || CommonPartField() || Places().inUse <= 0) return;
  Enable(dialog, kAllPlaces, true);
  Enable(dialog, kNoPlace, true);
  const int place = Places().currentPlace;
  if (place < 1 || place > static_cast<int>(Places().records.size())) return;
  const PlaceRecord& record = Places().records[static_cast<size_t>(place - 1)];
  char text[64] = {};
  SelectionFieldName(record.field == 0 ? 1 : record.field, text, sizeof text);
  SetDlgItemTextA(dialog, 29033, text);
  std::memset(text, 0, sizeof text);
  AppendPlacePrefix(text);
  char name[18] = {};
  std::memcpy(name, record.name, 17);
  BoundedStrCat(text, name, sizeof text);
  SetDlgItemTextA(dialog, 29034, text);
  char description[34] = {};
  std::memcpy(description, record.description, 33);
  SetDlgItemTextA(dialog, 29035, description);
}

void DifferenceButtonsEnable(HWND dialog) {
  if (!dialog) return;
  const SelectedPagesState& s = S();
  const bool reg = FieldDifferenceSlot(1) > 0, single = FieldDifferenceSlot(516) > 0,
             cable = FieldDifferenceSlot(773) > 0, material = FieldDifferenceSlot(774) > 0;
  bool circuit = false, general = false, places = false;
  for (int k = 0; k < 4; ++k) circuit = circuit || FieldDifferenceSlot(2 + k) > 0;
  for (int j = 0; j < s.generalCount; ++j) general = general || FieldDifferenceSlot(517 + j) > 0;
  for (int p = 1; p <= kSelectionPlaces; ++p)
    if (SelectionPlaceInUse(p))
      places = places || FieldDifferenceSlot(6 + p - 1) > 0 || FieldDifferenceSlot(261 + p - 1) > 0;
  if (CommonPartField()) circuit = places = false;
  Enable(dialog, 29508, reg);
  Enable(dialog, 29509, single);
  Enable(dialog, 29501, circuit);
  Enable(dialog, 29510, general);
  Enable(dialog, 29511, cable);
  Enable(dialog, 29512, material);
  Enable(dialog, kPlacesDifferences, places);
  Enable(dialog, kWholeDifferences, reg || single || circuit || general || cable || material || places);
  const int place = CurrentPlaceInUse();
  Enable(dialog, 29513, place && FieldDifferenceSlot(6 + place - 1) > 0);
  Enable(dialog, 29514, place && FieldDifferenceSlot(261 + place - 1) > 0);
}

// ---------------------------------------------------------------------------
// Set routines and the changed pages

void PlanKindSet(int kind, int state) {
  if (PageSelectionSet* set = SelectionOf(kind)) PageSelectionSetAll(state, *set);
}

void CircuitKindsSet(int state) {
  if (CommonPartField()) return;
  for (PageSelectionSet& set : S().circuit) PageSelectionSetAll(state, set);
  CircuitTotalsUpdate(nullptr);
}

void GeneralPlansSet(int state) {
  SelectedPagesState& s = S();
  for (int j = 0; j < s.generalCount; ++j) PageSelectionSetAll(state, s.general[j]);
  GeneralTotalsUpdate(nullptr);
}

void CurrentPlaceLayoutSet(int state) {
  if (!CommonPartField()) PlanKindSet(kPlanKindLayout, state);
}

void CurrentPlaceFittingSet(int state) {
  if (!CommonPartField()) PlanKindSet(kPlanKindFitting, state);
}

void AllPlacesLayoutSet(int state) {
  if (CommonPartField()) return;
  for (int p = 1; p <= kSelectionPlaces; ++p)
    if (SelectionPlaceInUse(p)) PageSelectionSetAll(state, S().layout[p - 1]);
}

void AllPlacesFittingSet(int state) {
  if (CommonPartField()) return;
  for (int p = 1; p <= kSelectionPlaces; ++p)
    if (SelectionPlaceInUse(p)) PageSelectionSetAll(state, S().fitting[p - 1]);
}

void WholeFieldSet(int state) {
  CircuitKindsSet(state);
  for (int kind : {kPlanKindSingleLine, kPlanKindPlanRegister, kPlanKindCablePlan, kPlanKindMaterialList})
    PlanKindSet(kind, state);
  GeneralPlansSet(state);
  AllPlacesLayoutSet(state);
  AllPlacesFittingSet(state);
  FieldTotalsUpdate(nullptr);
  // The next save starts the field's file afresh.
  S().missing = 1;
}

void PlanKindDifferencesAdd(int kind) {
  if ((kind == kPlanKindLayout || kind == kPlanKindFitting) && CommonPartField()) return;
  PageSelectionSet* set = SelectionOf(kind);
  if (!set) return;
  KindSelect(kind);
  AddDifferences(*set);
}

void CircuitDifferencesAdd() {
  if (CommonPartField()) return;
  for (int k = 0; k < 4; ++k) {
    if (FieldDifferenceSlot(2 + k) <= 0) continue;
    SelectCircuitPlanPages(k + 1);
    AddDifferences(S().circuit[k]);
  }
  CircuitTotalsUpdate(nullptr);
}

void GeneralPlanDifferencesAdd(int index) {
  SelectedPagesState& s = S();
  if (index < 0 || index >= s.generalCount) return;
  SelectGeneralPlanPages(s.generalNumbers[index]);
  AddDifferences(s.general[index]);
}

void GeneralDifferencesAdd() {
  for (int j = 0; j < S().generalCount; ++j)
    if (FieldDifferenceSlot(517 + j) > 0) GeneralPlanDifferencesAdd(j);
  GeneralTotalsUpdate(nullptr);
}

void PlacesDifferencesAdd() {
  if (CommonPartField()) return;
  for (int p = 1; p <= kSelectionPlaces; ++p) {
    if (!SelectionPlaceInUse(p)) continue;
    if (FieldDifferenceSlot(6 + p - 1) > 0) {
      SelectLayoutPlanPages(p);
      AddDifferences(S().layout[p - 1]);
    }
    if (FieldDifferenceSlot(261 + p - 1) > 0) {
      SelectFittingPlanPages(p);
      AddDifferences(S().fitting[p - 1]);
    }
  }
}

void FieldDifferencesAdd() {
  if (FieldDifferenceSlot(1) > 0) PlanKindDifferencesAdd(kPlanKindPlanRegister);
  if (FieldDifferenceSlot(516) > 0) PlanKindDifferencesAdd(kPlanKindSingleLine);
  CircuitDifferencesAdd();
  GeneralDifferencesAdd();
  if (FieldDifferenceSlot(773) > 0) PlanKindDifferencesAdd(kPlanKindCablePlan);
  if (FieldDifferenceSlot(774) > 0) PlanKindDifferencesAdd(kPlanKindMaterialList);
  PlacesDifferencesAdd();
}

// ---------------------------------------------------------------------------
// The field plan dialog

bool PlaceListRowClick(HWND dialog, int row) {
  PlaceStore& places = Places();
  if (CommonPartField() || row < 0 || row >= places.inUse || row >= kPlaceMaximum || places.order[row] < 0) {
    MessageBeep(MB_OK);
    return false;
  }
  places.currentIndex = places.order[row];
  places.currentPlace = places.order[row] + 1;
  PlaceHeaderShow(dialog);
  PlaceLayoutGroupShow(dialog);
  PlaceFittingGroupShow(dialog);
  const int place = CurrentPlaceInUse();
  Enable(dialog, 29513, place && FieldDifferenceSlot(6 + place - 1) > 0);
  Enable(dialog, 29514, place && FieldDifferenceSlot(261 + place - 1) > 0);
  return true;
}

void FieldPlanDialogCommand(HWND dialog, int id) {
  const bool common = CommonPartField();
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kHelp: SelectionHelpShow(dialog, 211); return;
    case kWholeAll:
    case kWholeNone:
      WholeFieldSet(id == kWholeAll ? kSelectionAll : kSelectionNone);
      AllGroupsShow(dialog);
      PlaceListRedraw(dialog);
      return;
    case kAllPlaces:
    case kNoPlace:
      if (common) return;
      AllPlacesLayoutSet(id == kAllPlaces ? kSelectionAll : kSelectionNone);
      AllPlacesFittingSet(id == kAllPlaces ? kSelectionAll : kSelectionNone);
      PlaceLayoutGroupShow(dialog);
      PlaceFittingGroupShow(dialog);
      FieldTotalsUpdate(dialog);
      PlaceListRedraw(dialog);
      PlaceHeaderShow(dialog);
      return;
    case kPlanNumbers:
      if (ShowPlanNumberDialog(dialog, 0) != 0) {
        FieldGroupTextsShow(dialog);
        PlaceLayoutGroupShow(dialog);
        PlaceFittingGroupShow(dialog);
      }
      return;
    case kWholeDifferences: FieldDifferencesAdd(); break;
    case kPlacesDifferences: PlacesDifferencesAdd(); break;
    default: {
      const Group* group = nullptr;
      for (const Group& g : kGroups)
        if (id == g.editTitle || id == g.open || id == g.icon || id == g.none || id == g.all || id == g.differences)
          group = &g;
      if (!group) return;
      const int kind = group->kind;
      const bool circuit = kind == kPlanKindCircuitCover;
      const bool place = kind == kPlanKindLayout || kind == kPlanKindFitting;
      if ((circuit || place) && common) return;
      if (id == group->editTitle) {
        EditTitle(dialog, kind);
        return;
      }
      if (id == group->open || id == group->icon) {
        if (circuit) {
          CircuitPageListSelect(dialog);
        } else if (kind == kPlanKindGeneral) {
          GeneralPlanSelect(dialog);
          GeneralTotalsUpdate(dialog);
          FieldTotalsUpdate(dialog);
        } else if (PageSelectionSet* set = SelectionOf(kind)) {
          if (PlanPageListSelect(dialog, kind, *set) == 1 && place) PlaceListRedraw(dialog);
        }
        return;
      }
      if (id == group->differences) {
        if (circuit) CircuitDifferencesAdd();
        else if (kind == kPlanKindGeneral) GeneralDifferencesAdd();
        else PlanKindDifferencesAdd(kind);
      } else {
        const int state = id == group->all ? kSelectionAll : kSelectionNone;
        if (circuit) CircuitKindsSet(state);
        else if (kind == kPlanKindGeneral) GeneralPlansSet(state);
        else PlanKindSet(kind, state);
      }
      if (circuit) CircuitTotalsUpdate(dialog);
      else if (kind == kPlanKindGeneral) GeneralTotalsUpdate(dialog);
      else if (place) {
        PlaceGroupShow(dialog, kind);
        PlaceListRedraw(dialog);
      } else {
        PlanKindGroupShow(dialog, kind);
      }
      FieldTotalsUpdate(dialog);
      return;
    }
  }
  AllGroupsShow(dialog);
  PlaceListRedraw(dialog);
}

INT_PTR CALLBACK PlaceListSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_fieldTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: FieldInit(dialog); return TRUE;
    case WM_COMMAND: FieldPlanDialogCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_NOTIFY: return PlaceListNotify(dialog, lParam);
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType == ODT_LISTVIEW) {
        const PlaceStore& places = Places();
        PanelListRowDraw(item, &PlaceListRecord(), places.records.data(), places.order, places.count, PlaceListRowTail,
                         kPlaceRowPlain);
      } else {
        SelectionStateIconDraw(item, IconState(static_cast<int>(item->CtlID)));
      }
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (SelectionRestoreColumnsCommand(wParam)) {
        if (FieldPlanDialog().placeList)
          ListCtrlColumnWidthsSet(FieldPlanDialog().placeList, g_placeMemory.defaults, PlaceListRecord().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: FieldDestroy(); return FALSE;
    default: return FALSE;
  }
}

// ---------------------------------------------------------------------------
// The general plan dialog

int GeneralPlanSelect(HWND owner) {
  FieldPlanDialogState& f = FieldPlanDialog();
  SelectedPagesState& s = S();
  f.generalRows = static_cast<uint8_t*>(TarvoMemLock(&g_generalBlock, kGeneralRows * kGeneralRowSize));
  if (!f.generalRows) return 0;
  for (int j = 0; j < s.generalCount; ++j) GeneralRowFill(j);
  // The dialog works on the module's selections; what it had before comes back on
  // anything but OK.
  auto* kept = new PageSelectionSet[kSelectionGeneralPlans];
  std::copy(s.general, s.general + kSelectionGeneralPlans, kept);
  const PageSelectionSummary keptSum = s.generalSum;
  const int keptCurrent = s.currentGeneral;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "VuderavTervBox", owner, GeneralPlanSelectDlgProc, 0);
  TarvoMemFree(&g_generalBlock);
  f.generalRows = nullptr;
  if (result != 1) {
    std::copy(kept, kept + kSelectionGeneralPlans, s.general);
    s.generalSum = keptSum;
    s.currentGeneral = keptCurrent;
  }
  delete[] kept;
  return result == 1 ? 1 : 0;
}

void GeneralPlanGroupShow(HWND dialog, bool refill) {
  if (!dialog) return;
  SelectedPagesState& s = S();
  if (refill) GeneralListFill(dialog);
  const bool plans = s.generalCount > 0;
  Enable(dialog, 2061, plans);
  Enable(dialog, 2063, plans);
  GeneralTotalsUpdate(nullptr);
  SelectionCountsShow(dialog, kWholePages, kWholeSelected, s.generalSum.pageCount, s.generalSum.selectedCount);
  const int current = plans ? std::clamp(s.currentGeneral, 0, s.generalCount - 1) : -1;
  const PageSelectionSet none{};
  const PageSelectionSet& set = plans ? s.general[current] : none;
  SelectionCountsShow(dialog, 29038, 29039, set.pageCount, set.selectedCount);
  Redraw(dialog, 29043);
  Redraw(dialog, 29023);
  SetDlgItemTextA(dialog, 29033, GeneralPlanRowText(current, 0));
  SetDlgItemTextA(dialog, 29034, GeneralPlanRowText(current, 25));
  SetDlgItemTextA(dialog, 29035, GeneralPlanRowText(current, 50));
  SetDlgItemTextA(dialog, 29036, set.pageCount > 0 ? GeneralPlanRowText(current, 0) : " -");
  for (int id : {29040, 29042, 29041, 29037, 29023, 32101, 32102, 32103}) Enable(dialog, id, set.pageCount > 0);
  if (HWND list = GetDlgItem(dialog, kGeneralList)) InvalidateRect(list, nullptr, TRUE);
}

void GeneralPlanDialogCommand(HWND dialog, int id) {
  SelectedPagesState& s = S();
  const int current = s.generalCount > 0 ? std::clamp(s.currentGeneral, 0, s.generalCount - 1) : -1;
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kHelp: SelectionHelpShow(dialog, 213); return;
    case 2061: GeneralPlansSet(kSelectionAll); break;
    case 2063: GeneralPlansSet(kSelectionNone); break;
    case 29023:
    case 29041:
      if (current >= 0) PlanPageListSelect(dialog, kPlanKindGeneral, s.general[current]);
      break;
    case 29037:
      if (current < 0) return;
      SelectGeneralPlanPages(s.generalNumbers[current]);
      SelectedKindPlanDataLoad();
      if (PlanDataListBox(dialog, 0) != 0) GeneralRowFill(current);
      break;
    case 29040:
    case 32101:
      if (current >= 0) PageSelectionSetAll(kSelectionNone, s.general[current]);
      break;
    case 29042:
    case 32103:
      if (current >= 0) PageSelectionSetAll(kSelectionAll, s.general[current]);
      break;
    case 32102:
      if (current >= 0) PageSelectionInvert(s.general[current]);
      break;
    case 29506: GeneralDifferencesAdd(); break;
    case 29507:
    case 32104: GeneralPlanDifferencesAdd(current); break;
    default: return;
  }
  GeneralPlanGroupShow(dialog, true);
}

INT_PTR CALLBACK GeneralPlanSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_generalTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: GeneralInit(dialog); return TRUE;
    case WM_COMMAND: GeneralPlanDialogCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_NOTIFY: return GeneralListNotify(dialog, lParam);
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const SelectedPagesState& s = S();
      if (item->CtlType == ODT_LISTVIEW) GeneralRowDraw(item);
      else if (item->CtlID == 29043) SelectionStateIconDraw(item, s.generalSum.state);
      else if (s.generalCount > 0)
        SelectionStateIconDraw(item, s.general[std::clamp(s.currentGeneral, 0, s.generalCount - 1)].state);
      else
        SelectionStateIconDraw(item, kSelectionNoPages);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (SelectionRestoreColumnsCommand(wParam)) {
        if (FieldPlanDialog().generalList)
          ListCtrlColumnWidthsSet(FieldPlanDialog().generalList, g_generalMemory.defaults,
                                  GeneralListRecord().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (FieldPlanDialog().generalList)
        ListCtrlColumnWidthsSave(&FieldPlanDialog().generalList, &GeneralListRecord(), kUserListIni);
      FieldPlanDialog().generalList = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace docoutput
