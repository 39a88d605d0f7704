// The list of all materials: its rows read per source by the list's worker, the
// filters, the details of a picked row, and the state handed back with the chosen
// catalogue; the list dialog over all sources runs it.
#include "materials/material_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/all_sources_list.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/family_sources.h"
#include "cp1250.h"
#include "frame/busy_animation.h"
#include "frame/list_ctrl.h"
#include "optical_data.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr int kSourceShown = 32101, kGroupShown = 32102, kSubgroupEdit = 32103, kMaterialEdit = 32104,
              kCodeEdit = 32105, kPropertyCombo = 32106, kSubgroupCheck = 32107, kMaterialCheck = 32108,
              kCodeCheck = 32109, kPropertyCheck = 32110, kBusy = 1842, kProperties = 1616, kMaterialShown = 1313,
              kCode = 1221, kCodeCaption = 1314, kFirstPaint = 1025;
constexpr int kPropertyOffCheck = 32101, kCaseCheck = 32102, kObsoleteCheck = 32103;

ListControlDesc g_columns = {"MaterialTypeList", 0, 6, 0, -1, 20721, kListControl, {0, 0, 0, 0, 0, 0},
                            {180, 182, 212, 212, 128, 158}, {}};
constexpr int32_t kWidths[6] = {180, 182, 212, 212, 128, 158};
HWND g_busy = nullptr;  // the busy animation over control 1842
ToolTipList g_tips;

// The sources and filters, and the property filter's stored position.
struct ListRun : FamilySources<MaterialRow, MaterialSelectionState, MaterialListFilters> {
  int32_t storedProperty = 0;
};
using Source = ListRun::Source;
ListRun& L() {
  static ListRun run;
  return run;
}
const MaterialRow& RowAt(int32_t source, size_t row) { return L().RowAt(source, row); }

std::string PropertyText(int32_t property) {
  if (property < 1) return "-";
  const std::string name = MaterialPropertyName(property);
  return name.empty() ? "-" : name;
}

void SourceRead(int32_t index, const ListSlot& slot, const std::string& stateFile) {
  MaterialSelectionState empty{};
  empty.changed = 255;
  empty.group = empty.subgroup = empty.material = -1;
  for (char* name : {empty.groupName, empty.subgroupName, empty.materialName})
    ListTextSet(name, kMaterialNameSize, PickerTexts().unnamed);
  Source& source = L().StatesRead(index, slot, stateFile, empty, Materials().preset);
  MaterialRowsBuild(slot.source.unit, &source.rows);
}

// A marked source's state is the one the rows are compared with; every source's rows
// are compared with it.
bool SourceEnter(int32_t index, bool, bool marked) {
  if (marked) Materials().state = L().sources[index].working;
  return true;
}

size_t RowCount(int32_t source) { return L().RowCount(source); }

bool RowPasses(int32_t source, size_t row) {
  return MaterialRowPasses(RowAt(source, row), L().filters, ListCaseExact(kKindMaterials));
}

int RowCells(int32_t source, size_t index) {
  const MaterialRow& row = RowAt(source, index);
  return row.subgroup < 1 ? 2 : row.material < 1 ? 3 : 6;
}

std::string RowText(int32_t source, size_t index, int cell) {
  const MaterialRow& row = RowAt(source, index);
  if (cell == 5) return PropertyText(row.property);
  const char* texts[5] = {"", row.groupName, row.subgroupName, row.materialName, row.code};
  const size_t sizes[5] = {0, kMaterialNameSize, kMaterialNameSize, kMaterialNameSize, kMaterialCodeSize};
  return std::string(texts[cell], strnlen(texts[cell], sizes[cell]));
}

bool RowLifeCycle(int32_t source, size_t index) {
  const MaterialRow& row = RowAt(source, index);
  return ((row.subgroupLife | row.materialLife) & 7) != 0;
}

bool RowIsSelection(int32_t source, size_t index) {
  const MaterialRow& row = RowAt(source, index);
  const MaterialSelectionState& state = Materials().state;
  return row.group == state.group && row.subgroup == state.subgroup && row.material == state.material;
}

void ControlsEnable(HWND dialog, bool on) {
  for (int id : {static_cast<int>(kIdSourceCombo), kSubgroupCheck, kMaterialCheck, kCodeCheck, kPropertyCheck,
                 kPropertyCombo, static_cast<int>(kIdTreeMode), static_cast<int>(kIdListMode),
                 static_cast<int>(kIdPresetLast), static_cast<int>(kIdPresetMarked), static_cast<int>(kIdSettings)})
    EnableWindow(GetDlgItem(dialog, id), on);
  const MaterialListFilters& f = L().filters;
  EnableWindow(GetDlgItem(dialog, kSubgroupEdit), on && f.subgroupOn);
  EnableWindow(GetDlgItem(dialog, kMaterialEdit), on && f.materialOn);
  EnableWindow(GetDlgItem(dialog, kCodeEdit), on && f.codeOn);
  EnableWindow(GetDlgItem(dialog, kPropertyCombo), on && f.property > 0);
  if (on) {
    SourceComboFill(dialog, kKindMaterials);
    SelectionRadiosInit(dialog, kKindMaterials, Selection().run.presetItem);
    ManufacturerButtonEnable(dialog);
  }
}

void DetailsEnable(HWND dialog, bool material, bool manufacturer) {
  for (int id : {kProperties, static_cast<int>(kIdCost), kMaterialShown, kCode, kCodeCaption, static_cast<int>(IDOK)})
    EnableWindow(GetDlgItem(dialog, id), material);
  EnableWindow(GetDlgItem(dialog, kIdManufacturerSheet), manufacturer);
}

void LoadBegin(HWND dialog) {
  ControlsEnable(dialog, false);
  DetailsEnable(dialog, false, false);
  ListBusyShow(dialog, kBusy, &g_busy);
  MaterialStateClear();
}

void LoadEnd(HWND dialog) {
  BusyAnimationStop(g_busy, dialog, kBusy);
  ControlsEnable(dialog, true);
}

void RowTake(HWND dialog, int32_t index, size_t at) {
  MaterialRun& m = Materials();
  const ListSource& opened = ListSlotAt(index).source;
  Source& source = L().sources[index];
  const MaterialRow& row = source.rows[at];
  MaterialSelectionState& s = m.state;
  MaterialStateClear();
  s.group = row.group;
  ListTextSet(s.groupName, kMaterialNameSize, row.groupName);
  if (row.subgroup >= 1) {
    s.subgroup = row.subgroup;
    ListTextSet(s.subgroupName, kMaterialNameSize, row.subgroupName);
  }
  if (row.material >= 1) {
    s.material = row.material;
    ListTextSet(s.materialName, kMaterialNameSize, row.materialName);
    ListTextSet(m.code, sizeof m.code, row.code);
  }
  m.subgroupLife = row.subgroupLife;
  m.materialLife = row.materialLife;
  s.changed = 1;
  source.working = s;
  const MaterialListFilters& f = L().filters;
  SetDlgItemTextA(dialog, kSourceShown, opened.label);
  SetDlgItemTextA(dialog, kGroupShown, s.groupName);
  if (!f.subgroupOn) SetDlgItemTextA(dialog, kSubgroupEdit, row.subgroup >= 1 ? s.subgroupName : "");
  if (!f.materialOn) SetDlgItemTextA(dialog, kMaterialEdit, row.material >= 1 ? s.materialName : "");
  if (!f.codeOn) SetDlgItemTextA(dialog, kCodeEdit, row.material >= 1 ? m.code : "");
  SetDlgItemTextA(dialog, kMaterialShown, row.material >= 1 ? s.materialName : "");
  SetDlgItemTextA(dialog, kCode, row.material >= 1 ? m.code : "?");
  TitleVersionShow(dialog);
  DetailsEnable(dialog, row.material >= 1, opened.state == kStateManufacturer);
}

void FiltersShow(HWND dialog) {
  const MaterialListFilters& f = L().filters;
  CheckDlgButton(dialog, kSubgroupCheck, f.subgroupOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kMaterialCheck, f.materialOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kCodeCheck, f.codeOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kPropertyCheck, f.property > 0 ? BST_CHECKED : BST_UNCHECKED);
  if (f.subgroupOn) SetDlgItemTextA(dialog, kSubgroupEdit, f.subgroup);
  if (f.materialOn) SetDlgItemTextA(dialog, kMaterialEdit, f.material);
  if (f.codeOn) SetDlgItemTextA(dialog, kCodeEdit, f.code);
  SendDlgItemMessageA(dialog, kPropertyCombo, CB_SETCURSEL, static_cast<WPARAM>(f.property), 0);
}

void FilterText(HWND dialog, int edit) {
  MaterialListFilters& f = L().filters;
  char* kept = edit == kSubgroupEdit ? f.subgroup : edit == kMaterialEdit ? f.material : f.code;
  const size_t size = edit == kCodeEdit ? kMaterialCodeSize : kMaterialNameSize;
  const bool on = edit == kSubgroupEdit ? f.subgroupOn : edit == kMaterialEdit ? f.materialOn : f.codeOn;
  char text[kMaterialNameSize + 1] = {};
  GetDlgItemTextA(dialog, edit, text, static_cast<int>(size));
  if (!on || std::strncmp(kept, text, size) == 0) return;
  ListTextSet(kept, size, text);
  ListRowsLoad(dialog);
}

void PresetLast(HWND dialog) {
  L().FileStatesBack();
  SourceComboFill(dialog, kKindMaterials);
}

void PresetMarked(HWND dialog) {
  L().PresetInMarked(Materials().preset);
  Materials().state = Materials().preset;
  SourceComboFill(dialog, kKindMaterials);
}

// The settings of the list: the property question, the case rule of the text filters
// and the life-cycle question.
struct Settings {
  int32_t propertyOff, exact, obsoleteOff;
};
INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = reinterpret_cast<Settings*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      s = reinterpret_cast<Settings*>(lParam);
      CheckDlgButton(dialog, kPropertyOffCheck, s->propertyOff ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kCaseCheck, s->exact ? BST_UNCHECKED : BST_CHECKED);
      CheckDlgButton(dialog, kObsoleteCheck, s->obsoleteOff ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          s->propertyOff = IsDlgButtonChecked(dialog, kPropertyOffCheck) == BST_CHECKED;
          s->exact = IsDlgButtonChecked(dialog, kCaseCheck) != BST_CHECKED;
          s->obsoleteOff = IsDlgButtonChecked(dialog, kObsoleteCheck) == BST_CHECKED;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void SettingsShow(HWND dialog) {
  QualifiedKindState* state = KindState(kKindMaterials);
  MaterialRun& m = Materials();
  if (!state) return;
  Settings s{m.propertyErrorOff, state->ABCabc, state->LifeWay};
  if (DialogBoxParamA(PickerResources().instance, "ListasAnyagKivalasztasSet_Box", dialog, SettingsProc,
                      reinterpret_cast<LPARAM>(&s)) != 1)
    return;
  m.propertyErrorOff = s.propertyOff;
  state->LifeWay = s.obsoleteOff;
  if (s.exact == state->ABCabc) return;
  state->ABCabc = s.exact;
  const MaterialListFilters& f = L().filters;
  if ((f.subgroupOn && f.subgroup[0]) || (f.materialOn && f.material[0]) || (f.codeOn && f.code[0]))
    ListRowsLoad(dialog);
}

void Init(HWND dialog) {
  for (int id : {kSubgroupEdit, kMaterialEdit}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 40, 0);
  SendDlgItemMessageA(dialog, kCodeEdit, EM_LIMITTEXT, 14, 0);
  HWND combo = GetDlgItem(dialog, kPropertyCombo);
  for (const char* text : {"Nincs tulajdonság szűrés", "Valamennyi tulajdonság"})
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp1250::FromUtf8(text).c_str()));
  for (int32_t property = 1; property <= 4; ++property)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(MaterialPropertyName(property).c_str()));
  FiltersShow(dialog);
  g_busy = nullptr;
  ShowWindow(GetDlgItem(dialog, kBusy), SW_HIDE);
  DetailsEnable(dialog, false, false);
}

// A double click on the code opens the cost data, on the property the properties box.
void DoubleClick(HWND dialog, const NMITEMACTIVATE* notice) {
  const int column = notice->iSubItem;
  PostMessageA(dialog, WM_COMMAND, column == 4 ? kIdCost : column == 5 ? kProperties : IDOK, 0);
}

bool Command(HWND dialog, int id, int code) {
  MaterialListFilters& f = L().filters;
  switch (id) {
    case kSubgroupCheck:
    case kMaterialCheck:
    case kCodeCheck: {
      bool& on = id == kSubgroupCheck ? f.subgroupOn : id == kMaterialCheck ? f.materialOn : f.codeOn;
      on = !on;
      FiltersShow(dialog);
      ListRowsLoad(dialog);
      return true;
    }
    case kPropertyCheck:
      f.property = f.property > 0 ? 0 : 1;
      FiltersShow(dialog);
      ListRowsLoad(dialog);
      return true;
    case kPropertyCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, kPropertyCombo, CB_GETCURSEL, 0, 0);
        if (at != CB_ERR && at != f.property) {
          f.property = static_cast<int32_t>(at);
          FiltersShow(dialog);
          ListRowsLoad(dialog);
        }
      }
      return true;
    case kSubgroupEdit:
    case kMaterialEdit:
    case kCodeEdit:
      if (code == EN_CHANGE) FilterText(dialog, id);
      return true;
    case kIdSettings:
      SettingsShow(dialog);
      return true;
    case kProperties:
      MaterialPropertiesShow(dialog);
      return true;
    case kIdCost:
      CostDataShow(dialog, 3, Materials().state.material, 0);
      return true;
    case IDOK:
      if (Selection().ell) Selection().ell->KeepRunning = 0;
      if (ListChosenRow() < 0 || Materials().state.material < 1) return true;
      L().taken = true;
      MaterialConfirm(dialog);
      return true;
  }
  return false;
}

void FiltersLoad(HWND owner) {
  ListRun& l = L();
  MaterialListFilters& s = l.stored;
  LoadQualifiedDataBaseState_Property(owner, kKindMaterials, "SubGroup", "", s.subgroup, kMaterialNameSize);
  LoadQualifiedDataBaseState_Property(owner, kKindMaterials, "Material", "", s.material, kMaterialNameSize);
  LoadQualifiedDataBaseState_Property(owner, kKindMaterials, "MaterialNumber", "", s.code, kMaterialCodeSize);
  s.subgroupOn = Shell().flagRead(owner, kKindMaterials, "SubGroupFilter") != 0;
  s.materialOn = Shell().flagRead(owner, kKindMaterials, "MaterialFilter") != 0;
  s.codeOn = Shell().flagRead(owner, kKindMaterials, "MaterialNumberFilter") != 0;
  int32_t position = 0;
  l.storedProperty = 0;
  LoadQualifiedDataBaseState_Property_Int(owner, kKindMaterials, "PropertyType", &position, &l.storedProperty, 0, 5);
  s.property = position < 0 || position > 5 ? 0 : position;
  l.storedProperty = s.property;
  l.filters = s;
  const int32_t required = Materials().requiredProperty - 1;
  if (required >= 1 && required <= 4) l.filters.property = required + 1;
}

void FiltersSave(HWND owner) {
  ListRun& l = L();
  MaterialListFilters& s = l.stored;
  const MaterialListFilters& f = l.filters;
  SaveQualifiedDataBaseState_Property(owner, kKindMaterials, "SubGroup", s.subgroup, f.subgroup, kMaterialNameSize);
  SaveQualifiedDataBaseState_Property(owner, kKindMaterials, "Material", s.material, f.material, kMaterialNameSize);
  SaveQualifiedDataBaseState_Property(owner, kKindMaterials, "MaterialNumber", s.code, f.code, kMaterialCodeSize);
  ListFlagSave(owner, kKindMaterials, "SubGroupFilter", s.subgroupOn, f.subgroupOn);
  ListFlagSave(owner, kKindMaterials, "MaterialFilter", s.materialOn, f.materialOn);
  ListFlagSave(owner, kKindMaterials, "MaterialNumberFilter", s.codeOn, f.codeOn);
  if (Materials().requiredProperty - 1 < 1)
    SaveQualifiedDataBaseState_Property_Int(owner, kKindMaterials, "PropertyType", &l.storedProperty, f.property);
}

// The caller's state and preset, the filters, and where the run starts: the last
// selection's source when the caller's material marks none.
void RunBegin(HWND owner, ListStart* start) {
  const Run& r = Selection().run;
  MaterialStateClear();
  MaterialStateLoad(r.stateFile);
  MaterialPresetBuild(r.presetItem);
  L().Begin();
  FiltersLoad(owner);
  ListStartFromRun(start);
}

bool Taken() { return L().taken && Materials().state.material >= 1; }

int32_t Reopen() { return 1; }

void ResultKeep(int32_t index, const std::string& stateFile) { Materials().state = L().Kept(index, stateFile); }

void RunEnd(HWND owner) {
  FiltersSave(owner);
  L().RowsForget();
}

const ListFamily& Family() {
  static const FamilySource source = FamilySourceWith(MaterialFamilySource());
  static const CommonDialog common{&source, &g_tips, true};
  static const ListFamily family{
      .common = &common,
      .dialogName = "ListasAnyagKivalasztas_Box",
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
      .init = Init,
      .loadBegin = LoadBegin,
      .loadEnd = LoadEnd,
      .presetLast = PresetLast,
      .presetMarked = PresetMarked,
      .command = Command,
      .doubleClick = DoubleClick,
      .firstField = kSourceShown,
  };
  return family;
}

}  // namespace

bool MaterialListLoading() { return ListLoading(); }

void MaterialRowsBuild(int32_t unit, std::vector<MaterialRow>* rows) {
  rows->clear();
  const Ell* ell = Selection().ell;
  auto running = [ell]() { return !ell || ell->KeepRunning != 0; };
  MaterialList groups{}, subgroups{}, materials{};
  const int32_t groupCount = MaterialListRead(unit, 0, 1, &groups);
  for (int32_t g = 0; g < groupCount && running(); ++g) {
    MaterialRow row{};
    row.group = groups.entries[g].element;
    ListTextSet(row.groupName, kMaterialNameSize, groups.entries[g].name);
    row.subgroup = row.material = -1;
    const int32_t subgroupCount = MaterialListRead(unit, 1, row.group, &subgroups);
    if (subgroupCount == 0) rows->push_back(row);
    for (int32_t s = 0; s < subgroupCount && running(); ++s) {
      MaterialRow subgroupRow = row;
      subgroupRow.subgroup = subgroups.entries[s].element;
      ListTextSet(subgroupRow.subgroupName, kMaterialNameSize, subgroups.entries[s].name);
      uint8_t record[kLifeCycleRecordSize];
      LifeCycleRecordRead(unit, 2, subgroupRow.subgroup, 3, record);
      subgroupRow.subgroupLife = LifeCycleBits(record);
      const int32_t materialCount = MaterialListRead(unit, 2, subgroupRow.subgroup, &materials);
      if (materialCount == 0) rows->push_back(subgroupRow);
      for (int32_t m = 0; m < materialCount; ++m) {
        MaterialRow materialRow = subgroupRow;
        materialRow.material = materials.entries[m].element;
        ListTextSet(materialRow.materialName, kMaterialNameSize, materials.entries[m].name);
        materialRow.materialLife = materials.entries[m].lifeCycle;
        char code[kMaterialCodeSize + 1] = {};
        int read = 0;
        if (DataBaseSegmensRead(unit, 3, materialRow.material, 1, code, kMaterialCodeSize, &read) >= 0 && read > 0 &&
            code[0])
          ListTextSet(materialRow.code, kMaterialCodeSize, code);
        else
          std::strcpy(materialRow.code, "?");
        MaterialProperties properties{};
        if (LoadMaterialProperies(unit, materialRow.material, reinterpret_cast<uint8_t*>(&properties)) == 0 &&
            std::memcmp(properties.version, "V10.0", 6) == 0)
          materialRow.property = properties.type;
        rows->push_back(materialRow);
      }
    }
  }
}

bool MaterialRowPasses(const MaterialRow& row, const MaterialListFilters& f, bool caseExact) {
  if (f.property == 1 && row.property <= 0) return false;
  if (f.property > 1 && row.property != f.property - 1) return false;
  auto contains = [caseExact](const char* field, size_t size, const char* pattern) {
    return ListFieldContains(field, size, pattern, caseExact);
  };
  if (f.subgroupOn && f.subgroup[0] && (row.subgroup < 1 || !contains(row.subgroupName, kMaterialNameSize, f.subgroup)))
    return false;
  if (f.materialOn && f.material[0] && (row.material < 1 || !contains(row.materialName, kMaterialNameSize, f.material)))
    return false;
  if (f.codeOn && f.code[0] && (row.material < 1 || !contains(row.code, kMaterialCodeSize, f.code))) return false;
  return true;
}

INT_PTR MaterialListDialog(HWND owner) { return AllSourcesListRun(owner, Family()); }

}  // namespace catpicker
