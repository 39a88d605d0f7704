// The list of all cable constructions: its rows read per source by the list's worker,
// the filters, the details and cores of a picked row, and the state kept for the chosen
// source; the list dialog over all sources runs it.
#include "cables/catpicker_cable_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/all_sources_list.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/family_sources.h"
#include "cp1250.h"
#include "frame/busy_animation.h"
#include "frame/list_ctrl.h"
#include "dialogs/list_rows.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr int kSourceShown = 32101, kTypeEdit = 32102, kOpticalShown = 32103, kConstructionEdit = 32104,
              kCoresShown = 32105, kTypeCheck = 32106, kOpticalCheck = 32107, kConstructionCheck = 32108,
              kCoresCheck = 32109, kCoreNumber = 32121, kCoreName = 32122, kOpticalButton = 2101, kFibreText = 2105,
              kCoreList = 1681, kBusy = 1842, kConstructionShown = 1313, kCode = 1221, kCodeCaption = 1314,
              kFirstPaint = 1025;
constexpr int kOpticalColumn = 2;

ListControlDesc g_columns = {"CableTypeList", 0, 5, 0, -1, 20741, kListControl, {0, 0, 0, 0, 1},
                            {180, 182, 70, 198, 38}, {}};
constexpr int32_t kWidths[5] = {180, 182, 70, 198, 38};
ListControlDesc g_coreColumns = {"CableCoreList", 0, 2, 0, -1, 20751, kCoreList, {0, 0}, {38, 115}, {}};
constexpr int32_t kCoreWidths[2] = {38, 115};
HWND g_busy = nullptr;  // the busy animation over control 1842
HWND g_coreList = nullptr;
ToolTipList g_tips;

using ListRun = FamilySources<CableRow, CableSelectionState, CableListFilters>;
using Source = ListRun::Source;
ListRun& L() {
  static ListRun run;
  return run;
}
const CableRow& RowAt(int32_t source, size_t row) { return L().RowAt(source, row); }

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void SourceRead(int32_t index, const ListSlot& slot, const std::string& stateFile) {
  // The empty state is the one a reset gives; the current selection stays.
  const CableSelectionState current = Cables().state;
  CableSelectionReset();
  const CableSelectionState empty = Cables().state;
  Cables().state = current;
  Source& source = L().StatesRead(index, slot, stateFile, empty, Cables().preset);
  CableRowsBuild(slot.source.unit, &source.rows);
}

// A marked source's state is the one the rows are compared with.
bool SourceEnter(int32_t index, bool, bool marked) {
  if (marked) Cables().state = L().sources[index].working;
  return true;
}

size_t RowCount(int32_t source) { return L().RowCount(source); }

bool RowPasses(int32_t source, size_t row) {
  return CableRowPasses(RowAt(source, row), L().filters, ListCaseExact(kKindCables));
}

int RowCells(int32_t source, size_t index) { return RowAt(source, index).construction < 1 ? 2 : 5; }

std::string RowText(int32_t source, size_t index, int cell) {
  const CableRow& row = RowAt(source, index);
  switch (cell) {
    case 1: return Text(row.typeName, kCableNameSize);
    case kOpticalColumn: return row.optical ? "'Optikai'" : "";
    case 3: return Text(row.constructionName, kCableNameSize);
    case 4: return std::to_string(row.cores);
  }
  return "";
}

bool RowLifeCycle(int32_t source, size_t index) {
  const CableRow& row = RowAt(source, index);
  return ((row.typeLife | row.constructionLife) & 7) != 0;
}

bool RowIsSelection(int32_t source, size_t index) {
  const CableRow& row = RowAt(source, index);
  const CableSelectionState& state = Cables().state;
  return row.type == state.type && row.construction == state.construction;
}

// The core count column is centred.
void RowDraw(const DRAWITEMSTRUCT* item, int32_t source, size_t row) {
  COLORREF back, fore;
  RowColours(item->itemState, RowLifeCycle(source, row), &back, &fore);
  ListRowDraw(item, back, fore, RowCells(source, row), g_columns.alignment);
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The caller's core count as the list shows it: the count, with "->" when it is a
// minimum.
std::string CoresFilterText() {
  const CableListFilters& f = L().filters;
  return std::to_string(f.cores) + (f.coresAtLeast ? "->" : "");
}

void FiltersShow(HWND dialog) {
  const CableListFilters& f = L().filters;
  CheckDlgButton(dialog, kTypeCheck, f.typeOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kConstructionCheck, f.constructionOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kOpticalCheck, f.opticalOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kCoresCheck, f.cores > 0 ? BST_CHECKED : BST_UNCHECKED);
  if (f.typeOn) SetDlgItemTextA(dialog, kTypeEdit, f.type);
  if (f.constructionOn) SetDlgItemTextA(dialog, kConstructionEdit, f.construction);
  if (f.cores > 0) SetDlgItemTextA(dialog, kCoresShown, CoresFilterText().c_str());
}

void ControlsEnable(HWND dialog, bool on) {
  for (int id : {static_cast<int>(kIdSourceCombo), kTypeCheck, kOpticalCheck, kConstructionCheck, kCoresCheck,
                 static_cast<int>(kIdTreeMode), static_cast<int>(kIdListMode), static_cast<int>(kIdPresetLast),
                 static_cast<int>(kIdPresetMarked), static_cast<int>(kIdSettings)})
    Enable(dialog, id, on);
  const CableListFilters& f = L().filters;
  Enable(dialog, kTypeEdit, on && f.typeOn);
  Enable(dialog, kConstructionEdit, on && f.constructionOn);
  if (on) {
    SourceComboFill(dialog, kKindCables);
    SelectionRadiosInit(dialog, kKindCables, Selection().run.presetItem);
    ManufacturerButtonEnable(dialog);
  }
}

void DetailsEnable(HWND dialog, bool construction, bool manufacturer, bool optical) {
  for (int id : {kCodeCaption, kConstructionShown, kCode, static_cast<int>(kIdCost), static_cast<int>(IDOK)})
    Enable(dialog, id, construction);
  Enable(dialog, kIdManufacturerSheet, manufacturer);
  Enable(dialog, kOpticalButton, optical);
  Enable(dialog, kFibreText, optical);
}

void CoreShow(HWND dialog, int32_t core) {
  const CableTypeRecord& record = Cables().record;
  if (core < 0 || core >= CableCoresOf(record)) {
    SetDlgItemTextA(dialog, kCoreNumber, "-");
    SetDlgItemTextA(dialog, kCoreName, "-");
    return;
  }
  char number[16];
  std::snprintf(number, sizeof number, "%i.", core + 1);
  SetDlgItemTextA(dialog, kCoreNumber, number);
  SetDlgItemTextA(dialog, kCoreName, Text(reinterpret_cast<const char*>(record.core[core]), kCableCoreNameSize).c_str());
}

// The cores of the chosen construction, the first one selected.
void CoresFill(HWND dialog) {
  if (!g_coreList) return;
  const CableTypeRecord& record = Cables().record;
  SendMessageA(g_coreList, LVM_DELETEALLITEMS, 0, 0);
  const int32_t cores = CableCoresOf(record);
  for (int32_t i = 0; i < cores; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%i.", i + 1);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = i;
    item.pszText = number;
    item.lParam = i;
    ListView_InsertItem(g_coreList, &item);
    std::string name = Text(reinterpret_cast<const char*>(record.core[i]), kCableCoreNameSize);
    ListView_SetItemText(g_coreList, i, 1, name.data());
  }
  if (cores > 0) ListView_SetItemState(g_coreList, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  CoreShow(dialog, cores > 0 ? 0 : -1);
}

void LoadBegin(HWND dialog) {
  ControlsEnable(dialog, false);
  DetailsEnable(dialog, false, false, false);
  ListBusyShow(dialog, kBusy, &g_busy);
  CableSelectionReset();
}

void LoadEnd(HWND dialog) {
  BusyAnimationStop(g_busy, dialog, kBusy);
  ControlsEnable(dialog, true);
}

void RowTake(HWND dialog, int32_t index, size_t at) {
  CableRun& c = Cables();
  const ListSource& opened = ListSlotAt(index).source;
  Source& source = L().sources[index];
  const CableRow& row = source.rows[at];
  CableSelectionReset();
  CableSelectionState& s = c.state;
  s.type = row.type;
  ListTextSet(s.typeName, kCableNameSize, row.typeName);
  CableTypeOpticalRead();
  c.typeLife = row.typeLife & 7;
  c.constructionLife = 0;
  const bool construction = row.construction >= 1;
  if (construction) {
    s.construction = row.construction;
    ListTextSet(s.constructionName, kCableNameSize, row.constructionName);
    c.constructionLife = row.constructionLife & 7;
  }
  CableRecordRead();
  s.changed = 1;
  source.working = s;

  const bool optical = CableTypeOptical();
  const CableListFilters& f = L().filters;
  SetDlgItemTextA(dialog, kSourceShown, opened.label);
  if (!f.typeOn) SetDlgItemTextA(dialog, kTypeEdit, s.typeName);
  if (!f.constructionOn) SetDlgItemTextA(dialog, kConstructionEdit, construction ? s.constructionName : "");
  if (f.cores <= 0) SetDlgItemTextA(dialog, kCoresShown, std::to_string(CableCoresOf(c.record)).c_str());
  SetDlgItemTextA(dialog, kOpticalShown, optical ? "'Optikai'" : "-");
  SetDlgItemTextA(dialog, kFibreText, CableFibreText().c_str());
  SetDlgItemTextA(dialog, kConstructionShown, construction ? s.constructionName : "");
  const std::string code = c.recordRead ? Text(c.record.text[0], sizeof c.record.text[0]) : "";
  SetDlgItemTextA(dialog, kCode, code.empty() ? "?" : code.c_str());
  CoresFill(dialog);
  TitleVersionShow(dialog);
  DetailsEnable(dialog, construction, opened.state == kStateManufacturer, optical);
}

void FilterText(HWND dialog, int edit) {
  CableListFilters& f = L().filters;
  char* kept = edit == kTypeEdit ? f.type : f.construction;
  const bool on = edit == kTypeEdit ? f.typeOn : f.constructionOn;
  char text[kCableNameSize] = {};
  GetDlgItemTextA(dialog, edit, text, kCableNameSize);
  if (!on || std::strncmp(kept, text, kCableNameSize) == 0) return;
  ListTextSet(kept, kCableNameSize, text);
  ListRowsLoad(dialog);
}

void PresetLast(HWND dialog) {
  L().FileStatesBack();
  SourceComboFill(dialog, kKindCables);
}

void PresetMarked(HWND dialog) {
  L().PresetInMarked(Cables().preset);
  Cables().state = Cables().preset;
  SourceComboFill(dialog, kKindCables);
}

void Init(HWND dialog) {
  for (int id : {kTypeEdit, kConstructionEdit}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kCableNameSize - 1, 0);
  g_coreList = ListCtrlColumnsCreate(dialog, PickerResources().instance, &g_coreColumns, kUserListIni);
  // The core count filter is the caller's: without a count it is not offered.
  ShowWindow(GetDlgItem(dialog, kCoresCheck), L().filters.cores > 0 ? SW_SHOW : SW_HIDE);
  FiltersShow(dialog);
  g_busy = nullptr;
  ShowWindow(GetDlgItem(dialog, kBusy), SW_HIDE);
  DetailsEnable(dialog, false, false, false);
  CoreShow(dialog, -1);
}

// The core list: a chosen core's number and name.
bool Notify(HWND dialog, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (static_cast<int>(header->idFrom) != kCoreList || header->hwndFrom != g_coreList) return false;
  if (header->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) CoreShow(dialog, change->iItem);
  }
  return true;
}

// A double click on the optical mark of an optical type opens its optical data, elsewhere
// it takes the row.
void DoubleClick(HWND dialog, const NMITEMACTIVATE* notice) {
  const bool optical = notice->iSubItem == kOpticalColumn && CableTypeOptical();
  PostMessageA(dialog, WM_COMMAND, optical ? kOpticalButton : IDOK, 0);
}

bool Command(HWND dialog, int id, int code) {
  CableListFilters& f = L().filters;
  switch (id) {
    case kTypeCheck:
    case kConstructionCheck:
    case kOpticalCheck: {
      bool& on = id == kTypeCheck ? f.typeOn : id == kConstructionCheck ? f.constructionOn : f.opticalOn;
      on = !on;
      FiltersShow(dialog);
      ListRowsLoad(dialog);
      return true;
    }
    case kCoresCheck:
      // The caller's count is the only one the box knows: it is shown checked.
      FiltersShow(dialog);
      return true;
    case kTypeEdit:
    case kConstructionEdit:
      if (code == EN_CHANGE) FilterText(dialog, id);
      return true;
    case kIdSettings:
      if (!ListCaseSettingsShow(dialog, kKindCables)) return true;
      if ((f.typeOn && f.type[0]) || (f.constructionOn && f.construction[0])) ListRowsLoad(dialog);
      return true;
    case kOpticalButton:
      CableOpticalBoxShow(dialog);
      return true;
    case kIdCost:
      CostDataShow(dialog, 2, Cables().state.construction, 1);
      return true;
    case IDOK:
      if (Selection().ell) Selection().ell->KeepRunning = 0;
      if (ListChosenRow() < 0 || Cables().state.construction < 1) return true;
      L().taken = true;
      CableConfirm(dialog);
      return true;
  }
  return false;
}

void ColumnsReset() { ListCtrlColumnWidthsSet(g_coreList, kCoreWidths, 2); }

void Destroy() { ListCtrlColumnWidthsSave(&g_coreList, &g_coreColumns, kUserListIni); }

void FiltersLoad(HWND owner) {
  ListRun& l = L();
  CableListFilters& s = l.stored;
  LoadQualifiedDataBaseState_Property(owner, kKindCables, "Type", "", s.type, kCableNameSize);
  LoadQualifiedDataBaseState_Property(owner, kKindCables, "Construction", "", s.construction, kCableNameSize);
  s.typeOn = Shell().flagRead(owner, kKindCables, "TypeFilter") != 0;
  s.constructionOn = Shell().flagRead(owner, kKindCables, "ConstructionFilter") != 0;
  s.opticalOn = Shell().flagRead(owner, kKindCables, "OpticalFilter") != 0;
  l.filters = s;
  l.filters.cores = Cables().coresWanted;
  l.filters.coresAtLeast = Cables().coresAtLeast;
}

void FiltersSave(HWND owner) {
  ListRun& l = L();
  CableListFilters& s = l.stored;
  const CableListFilters& f = l.filters;
  SaveQualifiedDataBaseState_Property(owner, kKindCables, "Type", s.type, f.type, kCableNameSize);
  SaveQualifiedDataBaseState_Property(owner, kKindCables, "Construction", s.construction, f.construction,
                                      kCableNameSize);
  ListFlagSave(owner, kKindCables, "TypeFilter", s.typeOn, f.typeOn);
  ListFlagSave(owner, kKindCables, "ConstructionFilter", s.constructionOn, f.constructionOn);
  ListFlagSave(owner, kKindCables, "OpticalFilter", s.opticalOn, f.opticalOn);
}

// The caller's state and preset, the filters, and where the run starts: the last
// selection's source when the caller's construction marks none.
void RunBegin(HWND owner, ListStart* start) {
  const Run& r = Selection().run;
  CableSelectionReset();
  CableStateLoad(r.stateFile);
  CablePresetBuild(r.presetItem);
  L().Begin();
  FiltersLoad(owner);
  ListStartFromRun(start);
}

bool Taken() { return L().taken && Cables().state.construction >= 1; }

// The cable selection hands no catalogue back: every unit the list opened is closed.
int32_t Reopen() { return 0; }

void ResultKeep(int32_t index, const std::string& stateFile) { Cables().state = L().Kept(index, stateFile); }

void RunEnd(HWND owner) {
  FiltersSave(owner);
  L().RowsForget();
}

const ListFamily& Family() {
  static const FamilySource source = FamilySourceWith(CableFamilySource());
  static const CommonDialog common{&source, &g_tips, true};
  static const ListFamily family{
      .common = &common,
      .dialogName = "ListasKabelKivalasztas_Box",
      .columns = &g_columns,
      .widths = kWidths,
      .loadCommand = kFirstPaint,
      .worker = true,
      .runBegin = RunBegin,
      .taken = Taken,
      .reopen = Reopen,
      .resultKeep = ResultKeep,
      .runEnd = RunEnd,
      .sourceRead = SourceRead,
      .sourceEnter = SourceEnter,
      .rowCount = RowCount,
      .rowPasses = RowPasses,
      .rowCells = RowCells,
      .rowText = RowText,
      .rowLifeCycle = RowLifeCycle,
      .rowIsSelection = RowIsSelection,
      .rowTake = RowTake,
      .rowDraw = RowDraw,
      .init = Init,
      .loadBegin = LoadBegin,
      .loadEnd = LoadEnd,
      .presetLast = PresetLast,
      .presetMarked = PresetMarked,
      .notify = Notify,
      .command = Command,
      .doubleClick = DoubleClick,
      .columnsReset = ColumnsReset,
      .destroy = Destroy,
      .firstField = kSourceShown,
  };
  return family;
}

}  // namespace

bool CableListLoading() { return ListLoading(); }

void CableRowsBuild(int32_t unit, std::vector<CableRow>* rows) {
  rows->clear();
  const Ell* ell = Selection().ell;
  auto running = [ell]() { return !ell || ell->KeepRunning != 0; };
  CableListEntry types[kCableListEntries], constructions[kCableListEntries];
  const int32_t typeCount = CableChildListRead(unit, 0, 1, types);
  for (int32_t t = 0; t < typeCount && running(); ++t) {
    CableRow row{};
    row.type = types[t].element;
    row.construction = -1;
    ListTextSet(row.typeName, kCableNameSize, types[t].name);
    CableOpticalRecord optical{};
    // A type without an optical record reads as zeros: not optical.
    LoadCableOpticalData(unit, row.type, &optical);
    row.optical = IsThisCableOptical(optical.FiberCode, optical.WaveCode) != 0;
    uint8_t record[kLifeCycleRecordSize];
    LifeCycleRecordRead(unit, 1, row.type, 3, record);
    row.typeLife = LifeCycleBits(record);
    const int32_t constructionCount = CableChildListRead(unit, 1, row.type, constructions);
    if (constructionCount == 0) rows->push_back(row);
    for (int32_t k = 0; k < constructionCount && running(); ++k) {
      CableRow full = row;
      full.construction = constructions[k].element;
      ListTextSet(full.constructionName, kCableNameSize, constructions[k].name);
      full.constructionLife = constructions[k].lifeCycle & 7;
      full.cores = 0;
      if (CableTypeRecordRead(unit, full.construction) >= 0)
        full.cores = static_cast<int16_t>(CableCoresOf(CatalogueRecords().cableType));
      rows->push_back(full);
    }
  }
}

bool CableRowPasses(const CableRow& row, const CableListFilters& f, bool caseExact) {
  if (f.typeOn && f.type[0] && !ListFieldContains(row.typeName, kCableNameSize, f.type, caseExact)) return false;
  if (f.constructionOn && f.construction[0] &&
      (row.construction < 1 || !ListFieldContains(row.constructionName, kCableNameSize, f.construction, caseExact)))
    return false;
  if (f.opticalOn && !row.optical) return false;
  if (f.cores > 0 && (f.coresAtLeast ? row.cores < f.cores : row.cores != f.cores)) return false;
  return true;
}

INT_PTR CableTypeListDialog(HWND owner) { return AllSourcesListRun(owner, Family()); }

}  // namespace catpicker
