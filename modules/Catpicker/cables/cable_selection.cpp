// The cable type selection: the tree dialog over the cable catalogue (types and their
// constructions with the cores of the chosen one), its preset from the caller's
// construction, and what a taken construction gives back.
#include "cables/cable_selection.h"
#include "cables/catpicker_cable_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "materialsedit/cable_pick_lists.h"
#include "dialogs/catpicker_binding.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/selection_run.h"
#include "cp1250.h"
#include "frame/name_lists.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {

CableRun& Cables() {
  static CableRun run;
  return run;
}

namespace {

constexpr char kTypeTag[] = "CableType_V10.0";
constexpr char kConstructionTag[] = "CableConstruct_V10.0";
constexpr int kTypeList = 1203, kOpticalMark = 32110, kOpticalButton = 2101, kFibreText = 32120,
              kConstructionList = 1204, kCoreList = 32103, kCoreNumber = 32101, kCoreName = 32102;
constexpr char kNoConstruction[] = "(48x?.?mm2)";
// The work blocks of the type list and the construction list.
constexpr size_t kTypeBlock = 4015, kConstructionBlock = 4020;
constexpr int32_t kNoTypeText = 109;
constexpr int kFirstPaint = 4001, kVersionTimer = 4002;
bool g_versionsChecked = false;

CableResult* g_result = nullptr;
ToolTipList g_tips;

int32_t OwnUnit() { return Selection().run.unit; }

void NameCopy(char* to, const char* from) {
  std::memset(to, 0, kCableNameSize);
  if (from) std::memcpy(to, from, strnlen(from, kCableNameSize - 1));
}

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int32_t ListRead(int32_t unit, int32_t level, int32_t element, CableListEntry* entries) {
  if (element < 1) return 0;
  const char* tag = level == 0 ? kTypeTag : kConstructionTag;
  const int tagLength = level == 0 ? static_cast<int>(sizeof kTypeTag) : static_cast<int>(sizeof kConstructionTag);
  std::vector<uint8_t> block(static_cast<size_t>(tagLength) + (kCableListEntries + 1) * sizeof(CableListEntry), 0);
  int32_t count = 0;
  if (DataNameListBE_Version(unit, level, static_cast<int>(block.size()), sizeof(CableListEntry),
                             kCableListEntries, block.data(), element, &count, tag, tagLength) < 0)
    return 0;
  count = count < 0 ? 0 : count > kCableListEntries ? kCableListEntries : count;
  std::memcpy(entries, block.data() + tagLength, static_cast<size_t>(count) * sizeof(CableListEntry));
  return count;
}

int32_t CoresOf(const CableTypeRecord& record) {
  const int32_t cores = record.coreCount;
  return cores < 0 ? 0 : cores > kCableCoreSlots ? kCableCoreSlots : cores;
}

void RecordRead() {
  CableRun& c = Cables();
  c.recordRead = c.state.construction > 0 && CableTypeRecordRead(OwnUnit(), c.state.construction) >= 0;
  c.record = c.recordRead ? CatalogueRecords().cableType : CableTypeRecord{};
  if (!c.recordRead) c.record.coreCount = 0;
  c.core = 0;
}

// A construction the caller's core count lets through.
bool CoresFit(int32_t construction) {
  const CableRun& c = Cables();
  if (c.coresWanted <= 0) return true;
  if (CableTypeRecordRead(OwnUnit(), construction) < 0) return false;
  const int32_t cores = CoresOf(CatalogueRecords().cableType);
  return c.coresAtLeast ? cores >= c.coresWanted : cores == c.coresWanted;
}

const CableListEntry* EntryOf(const CableListEntry* entries, int32_t count, int32_t element) {
  for (int32_t i = 0; i < count; ++i)
    if (entries[i].element == element) return &entries[i];
  return nullptr;
}

// The constructions of the selected type; the first one when the type was just chosen
// or the selection is not among them.
void ConstructionsRead(bool takeFirst) {
  CableRun& c = Cables();
  CableListEntry all[kCableListEntries];
  const int32_t count = ListRead(OwnUnit(), 1, c.state.type, all);
  c.constructionCount = 0;
  for (int32_t i = 0; i < count; ++i)
    if (CoresFit(all[i].element)) c.constructions[c.constructionCount++] = all[i];
  const int16_t selected = c.state.construction;
  if (takeFirst || !EntryOf(c.constructions, c.constructionCount, selected)) {
    c.state.construction = -1;
    NameCopy(c.state.constructionName, kNoConstruction);
    if (c.constructionCount > 0) {
      c.state.construction = c.constructions[0].element;
      NameCopy(c.state.constructionName, c.constructions[0].name);
    }
  }
  const CableListEntry* entry = EntryOf(c.constructions, c.constructionCount, c.state.construction);
  c.constructionLife = entry ? entry->lifeCycle & 7 : 0;
  RecordRead();
}

void TypeOpticalRead() {
  CableRun& c = Cables();
  c.opticalRecord = CableOpticalRecord{};
  if (c.state.type > 0) LoadCableOpticalData(OwnUnit(), c.state.type, &c.opticalRecord);
  uint8_t record[kLifeCycleRecordSize];
  LifeCycleRecordRead(OwnUnit(), 1, c.state.type, 3, record);
  c.typeLife = LifeCycleBits(record);
}

void ListsRead() {
  CableRun& c = Cables();
  c.typeCount = ListRead(OwnUnit(), 0, 1, c.types);
  if (!EntryOf(c.types, c.typeCount, c.state.type)) {
    c.state.type = -1;
    NameCopy(c.state.typeName, c.noType);
    if (c.typeCount > 0) {
      c.state.type = c.types[0].element;
      NameCopy(c.state.typeName, c.types[0].name);
    }
  }
  for (int32_t i = 0; i < c.typeCount; ++i) {
    CableOpticalRecord optical{};
    // A type without an optical record reads as zeros: not optical.
    LoadCableOpticalData(OwnUnit(), c.types[i].element, &optical);
    c.optical[i] = IsThisCableOptical(optical.FiberCode, optical.WaveCode) != 0;
  }
  TypeOpticalRead();
  ConstructionsRead(false);
}

void CoreShow(HWND dialog) {
  const CableRun& c = Cables();
  const int32_t cores = CoresOf(c.record);
  char number[16] = "";
  std::string name;
  if (c.core >= 0 && c.core < cores) {
    std::snprintf(number, sizeof number, "%i.", c.core + 1);
    name = Text(reinterpret_cast<const char*>(c.record.core[c.core]), kCableCoreNameSize);
  }
  SetDlgItemTextA(dialog, kCoreNumber, number);
  SetDlgItemTextA(dialog, kCoreName, name.c_str());
}

void CoresFill(HWND dialog) {
  const CableRun& c = Cables();
  HWND box = GetDlgItem(dialog, kCoreList);
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  const int32_t cores = CoresOf(c.record);
  for (int32_t i = 0; i < cores; ++i) {
    const std::string name = Text(reinterpret_cast<const char*>(c.record.core[i]), kCableCoreNameSize);
    const std::string row = std::to_string(i + 1) + "." + (name.empty() ? "" : "\t" + name);
    SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(c.core < cores ? c.core : -1), 0);
  CoreShow(dialog);
}

void OpticalShow(HWND dialog) {
  const bool optical = CableTypeOptical();
  SetDlgItemTextA(dialog, kOpticalMark, optical ? "'Optikai'" : "-");
  SetDlgItemTextA(dialog, kFibreText, CableFibreText().c_str());
  EnableWindow(GetDlgItem(dialog, kOpticalButton), optical ? TRUE : FALSE);
}

// The cable type dialog's pick lists fill and paint from their own tables: the run's
// types, the chosen type's constructions (each with its list word as its mark), the
// current choice and the record of the chosen construction go there first.
void PickListsTake() {
  const CableRun& c = Cables();
  materialsedit::CablePickLists& p = materialsedit::CablePicks();
  p.unit = OwnUnit();
  p.typeCount = std::min(c.typeCount, materialsedit::kCablePickMost);
  for (int32_t i = 0; i < p.typeCount; ++i) {
    p.types[i].element = c.types[i].element;
    std::memcpy(p.types[i].name, c.types[i].name, sizeof p.types[i].name);
    p.types[i].lifeCycle = c.types[i].lifeCycle;
  }
  p.constructionCount = std::min(c.constructionCount, materialsedit::kCablePickMost);
  for (int32_t i = 0; i < p.constructionCount; ++i) {
    p.constructions[i].element = c.constructions[i].element;
    std::memcpy(p.constructions[i].name, c.constructions[i].name, sizeof p.constructions[i].name);
    p.constructions[i].lifeCycle = c.constructions[i].lifeCycle;
  }
  p.current.state = c.state.changed;
  p.current.type = c.state.type;
  p.current.construction = c.state.construction;
  std::memcpy(p.current.typeName, c.state.typeName, sizeof p.current.typeName);
  std::snprintf(p.current.crossSection, sizeof p.current.crossSection, "%s",
                Text(c.state.constructionName, kCableNameSize).c_str());
  if (c.recordRead) p.edited = c.record;
  else CableTypeRecordDefaults(p.edited);
}

// The construction list of the chosen type with the chosen construction's name, and the
// core count and material code of its cable type record.
void ConstructionShow(HWND dialog) {
  PickListsTake();
  materialsedit::ConstructionListFill(dialog, 1);
  materialsedit::CableFieldsShow(dialog, 1);
  CoresFill(dialog);
}

void TreeShow(HWND dialog) {
  PickListsTake();
  materialsedit::TypeListFill(dialog, 1);
  OpticalShow(dialog);
  ConstructionShow(dialog);
  TitleVersionShow(dialog);
}

void TreeFill(HWND dialog) {
  ListsRead();
  TreeShow(dialog);
}

// The lists of another source, whose catalogue's qualified symbol versions are checked
// again.
void SourceFill(HWND dialog) {
  TreeFill(dialog);
  CheckQualifiedPlanVersions(dialog, 0, 1, 2, OwnUnit(), nullptr);
}

void StateReset() {
  CableRun& c = Cables();
  if (!c.noType[0]) {
    Shell().elString(kNoTypeText, c.noType, sizeof c.noType);
    if (!c.noType[0]) std::snprintf(c.noType, sizeof c.noType, "%s", "Nincs tipusa");
  }
  c.state.changed = 255;
  c.state.type = c.state.construction = -1;
  NameCopy(c.state.typeName, c.noType);
  NameCopy(c.state.constructionName, kNoConstruction);
}

void StateLoad(const char* file) {
  if (file && file[0]) LoadDataState(file, &Cables().state, sizeof Cables().state);
}

void PresetTake() { Cables().state = Cables().preset; }

// The caller's construction as a state: its name, its type and that one's name.
void PresetBuild(int32_t item) {
  CableRun& c = Cables();
  c.preset = c.state;
  if (item < 1) return;
  CableSelectionState p = c.state;
  char name[kCableNameSize + 1] = {};
  if (DataBaseNameRead(OwnUnit(), 2, item, name, kCableNameSize) < 0) return;
  int16_t type = 0;
  int read = 0;
  if (DataBaseSegmensRead(OwnUnit(), 2, item, 2, &type, sizeof type, &read) < 0 || read != sizeof type) return;
  p.construction = static_cast<int16_t>(item);
  NameCopy(p.constructionName, name);
  p.type = type;
  if (DataBaseNameRead(OwnUnit(), 1, type, name, kCableNameSize) >= 0) NameCopy(p.typeName, name);
  c.preset = p;
}

const CommonDialog& Common() {
  static const CommonDialog common{&CableFamilySource(), &g_tips, true};
  return common;
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  materialsedit::TypeRowDraw(item);
  materialsedit::ConstructionRowDraw(item);
}

// The lists keep no item data: their rows are the entries in order.
int32_t SelectedRow(HWND dialog, int id, int32_t count) {
  const LRESULT at = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
  return at != LB_ERR && static_cast<int32_t>(at) < count ? static_cast<int32_t>(at) : -1;
}

void Choose(HWND dialog, int id) {
  CableRun& c = Cables();
  if (id == kCoreList) {
    const int32_t row = SelectedRow(dialog, id, CoresOf(c.record));
    if (row < 0) return;
    c.core = row;
    CoreShow(dialog);
    return;
  }
  if (id == kTypeList) {
    const int32_t i = SelectedRow(dialog, id, c.typeCount);
    if (i < 0) return;
    c.state.type = c.types[i].element;
    NameCopy(c.state.typeName, c.types[i].name);
    TypeOpticalRead();
    c.typeLife = c.types[i].lifeCycle & 7;
    ConstructionsRead(true);
    c.state.changed = 1;
    TreeShow(dialog);
    return;
  }
  const int32_t i = SelectedRow(dialog, id, c.constructionCount);
  if (i < 0) return;
  c.state.construction = c.constructions[i].element;
  NameCopy(c.state.constructionName, c.constructions[i].name);
  c.constructionLife = c.constructions[i].lifeCycle & 7;
  RecordRead();
  c.state.changed = 1;
  ConstructionShow(dialog);
}

void Confirm(HWND dialog) {
  const CableRun& c = Cables();
  const int32_t answer = ObsoleteItemQuestion(dialog, kKindCables, c.typeLife, c.constructionLife);
  if (answer == IDNO) return;
  EndDialog(dialog, answer == IDCANCEL ? 0 : 1);
}

INT_PTR TreeDialog(HWND owner) {
  Run& r = Selection().run;
  if (CatalogueSourceOpen(owner, r.callerFlags, kKindCables, kCableCatalogueType, kCableBase, kCableIdentification) !=
      0)
    return 0;
  StateReset();
  StateLoad(r.stateFile);
  PresetBuild(r.presetItem);
  const HWND previousOwner = GetDatabaseHwnd();
  const INT_PTR result = DialogBoxParamA(PickerResources().instance, "KabelekBox", owner, KabelekDlgProc, 0);
  SetNewHwnd(previousOwner);
  CableSelectionState& state = Cables().state;
  return TreeDialogFinish(kKindCables, result > 0 && state.construction >= 1, &state, sizeof state, true);
}

// A caller that asks for a core count gets the list for this call: the kind's list mode
// as the kind's section gave it comes back at the end.
void CoresForceList(void* const*) {
  CableRun& c = Cables();
  QualifiedKindState* state = KindState(kKindCables);
  if (c.coresWanted <= 0 || !state) return;
  c.savedListMode = state->Select;
  state->Select = 1;
}

void ListModeRestore(HWND) {
  CableRun& c = Cables();
  QualifiedKindState* state = KindState(kKindCables);
  if (c.savedListMode >= 0 && state) state->Select = c.savedListMode;
  c.savedListMode = -1;
}

void ResultCopy(void* const*) {
  const CableRun& c = Cables();
  CableResult& out = *g_result;
  out.type = c.state.type;
  out.construction = c.state.construction;
  out.cores = CoresOf(c.record);
  std::memcpy(out.typeName, c.state.typeName, kCableNameSize - 1);
  std::memcpy(out.constructionName, c.state.constructionName, kCableNameSize - 1);
  for (int32_t i = 0; i < out.cores; ++i)
    std::memcpy(out.coreNames[i], c.record.core[i], kCableCoreNameSize);
  out.optical = c.opticalRecord;
}

}  // namespace

int32_t CableChildListRead(int32_t unit, int32_t level, int32_t element, CableListEntry* entries) {
  return ListRead(unit, level, element, entries);
}
void CableSelectionReset() { StateReset(); }
void CableStateLoad(const char* file) { StateLoad(file); }
void CablePresetBuild(int32_t item) { PresetBuild(item); }
void CableRecordRead() { RecordRead(); }
int32_t CableCoresOf(const CableTypeRecord& record) { return CoresOf(record); }
void CableTypeOpticalRead() { TypeOpticalRead(); }
void CableConfirm(HWND dialog) { Confirm(dialog); }

bool CableTypeOptical() {
  const CableRun& c = Cables();
  return c.state.type > 0 && IsThisCableOptical(c.opticalRecord.FiberCode, c.opticalRecord.WaveCode) != 0;
}

std::string CableFibreText() {
  if (!CableTypeOptical()) return "-";
  const CableOpticalRecord& o = Cables().opticalRecord;
  char nature[OPTICAL_TEXT_SIZE] = "", size[OPTICAL_TEXT_SIZE] = "", wave[OPTICAL_TEXT_SIZE] = "";
  GetOpticalFiberText(o.FiberCode, o.WaveCode, 0, 0, nature, sizeof nature, size, sizeof size, wave, sizeof wave);
  return std::string(nature) + " | " + size + cp1250::FromUtf8("[µm]") + " | " + wave + "[nm]";
}

double CableOpticalDistance(const CableOpticalRecord& record) {
  double value = 0;
  std::memcpy(&value, record.CableData, sizeof value);
  return value;
}

double CableOpticalAttenuation(const CableOpticalRecord& record) {
  double value = 0;
  std::memcpy(&value, record.CableData + sizeof(double), sizeof value);
  return value;
}

namespace {

constexpr int kBoxNature = 32101, kBoxSize = 32102, kBoxWave = 32103, kBoxDistance = 32111, kBoxAttenuation = 32121;

// The optical data of the chosen type; every field "-" for a type that is not optical.
INT_PTR CALLBACK OpticalBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const CableOpticalRecord& o = Cables().opticalRecord;
      const bool optical = CableTypeOptical();
      char nature[OPTICAL_TEXT_SIZE] = "-", size[OPTICAL_TEXT_SIZE] = "-", wave[OPTICAL_TEXT_SIZE] = "-";
      std::string sizeText = "-", waveText = "-";
      char distance[32] = "-", attenuation[32] = "-";
      if (optical) {
        GetOpticalFiberText(o.FiberCode, o.WaveCode, 0, 0, nature, sizeof nature, size, sizeof size, wave,
                            sizeof wave);
        sizeText = std::string(size) + " " + cp1250::FromUtf8("[µm]");
        waveText = std::string(wave) + " [nm]";
        std::snprintf(distance, sizeof distance, "%.1f [m]", CableOpticalDistance(o));
        std::snprintf(attenuation, sizeof attenuation, "%.1f [dB/km]", CableOpticalAttenuation(o));
      }
      SetDlgItemTextA(dialog, kBoxNature, nature);
      SetDlgItemTextA(dialog, kBoxSize, sizeText.c_str());
      SetDlgItemTextA(dialog, kBoxWave, waveText.c_str());
      SetDlgItemTextA(dialog, kBoxDistance, distance);
      SetDlgItemTextA(dialog, kBoxAttenuation, attenuation);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void CableOpticalBoxShow(HWND dialog) {
  DialogBoxParamA(PickerResources().instance, "OpticalNetworksCableBox", dialog, OpticalBoxProc, 0);
}


INT_PTR CALLBACK KabelekDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = FALSE;
  if (message != WM_INITDIALOG && CommonDialogMessage(dialog, message, wParam, lParam, Common(), &result)) return result;
  if (message == WM_DRAWITEM && reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID == kFirstPaint) {
    // The hidden one-pixel button: its first paint means the dialog is on screen.
    if (!g_versionsChecked) {
      g_versionsChecked = true;
      SetTimer(dialog, kVersionTimer, 10, nullptr);
    }
    return TRUE;
  }
  if (SelectionTreeMessage(dialog, message, wParam, lParam, {kTypeList, kConstructionList, kCoreList}, Choose, RowDraw))
    return TRUE;
  switch (message) {
    case WM_TIMER:
      if (wParam != kVersionTimer) return FALSE;
      KillTimer(dialog, kVersionTimer);
      ShowWindow(GetDlgItem(dialog, kFirstPaint), SW_HIDE);
      CheckQualifiedPlanVersions(dialog, 0, 1, 2, OwnUnit(), nullptr);
      return TRUE;
    case WM_INITDIALOG: {
      g_versionsChecked = false;
      SetNewHwnd(dialog);
      if (Selection().run.startFromMarked) PresetTake();
      CommonDialogInit(dialog, Common());
      const int tabs[1] = {22};
      SendDlgItemMessageA(dialog, kCoreList, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(tabs));
      TreeFill(dialog);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case kIdCost: CostDataShow(dialog, 2, Cables().state.construction, 1); return TRUE;
        case kOpticalButton: CableOpticalBoxShow(dialog); return TRUE;
        case IDOK: Confirm(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

int32_t CableSelect(HWND owner, int32_t construction, int32_t cores, int32_t flags, char* manufacturerName,
                    CableResult* result) {
  Cables() = CableRun{};
  Cables().coresWanted = cores;
  Cables().coresAtLeast = (flags & kFlagCoresAtLeast) != 0;
  *result = CableResult{};
  g_result = result;
  static const SelectionFamily family{
      .kindCode = kCableKindCode,
      .kind = kKindCables,
      .workBlocks = {kTypeBlock, kConstructionBlock},
      .callerTake = CoresForceList,
      .treeDialog = TreeDialog,
      .listDialog = CableTypeListDialog,
      .resultCopy = ResultCopy,
      .flagsSave = ListModeRestore,
  };
  const int32_t taken = SelectionRun(owner, family, flags & ~kFlagCoresAtLeast, manufacturerName, construction);
  g_result = nullptr;
  return taken;
}

int32_t CableTypePick(HWND owner, int32_t* type, int32_t* construction, int32_t* cores, char* typeName,
                      char* constructionName, char* coreNames, void* optical, int32_t flags, char* manufacturerName) {
  const int32_t item = construction ? *construction : 0;
  const int32_t wanted = cores ? *cores : 0;
  for (int32_t* number : {type, construction, cores})
    if (number) *number = -1;
  if (typeName) std::memset(typeName, 0, sizeof CableResult{}.typeName);
  if (constructionName) std::memset(constructionName, 0, sizeof CableResult{}.constructionName);
  if (coreNames) std::memset(coreNames, 0, kCableCoreSlots * kCableCoreNameSize);
  if (optical) std::memset(optical, 0, OPTICAL_CABLE_RECORD_SIZE);
  CableResult result;
  if (!CableSelect(owner, item, wanted, flags, manufacturerName, &result)) return 0;
  if (type) *type = result.type;
  if (construction) *construction = result.construction;
  if (cores) *cores = result.cores;
  if (typeName) std::memcpy(typeName, result.typeName, sizeof result.typeName);
  if (constructionName) std::memcpy(constructionName, result.constructionName, sizeof result.constructionName);
  if (coreNames)
    for (int32_t i = 0; i < result.cores; ++i)
      if (result.coreNames[i][0]) std::memcpy(coreNames + i * kCableCoreNameSize, result.coreNames[i], kCableCoreNameSize);
  if (optical) std::memcpy(optical, &result.optical, OPTICAL_CABLE_RECORD_SIZE);
  return 1;
}

const FamilySource& CableFamilySource() {
  static const FamilySource family{kKindCables, kCableCatalogueType, kCableBase, kCableIdentification,
                                   StateReset, StateLoad, SourceFill, PresetTake};
  return family;
}

}  // namespace catpicker
