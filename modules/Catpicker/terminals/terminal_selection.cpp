// The terminal type selection: the tree dialog over the terminal catalogue (kinds, their
// types with the type's data, the types' codes with their material numbers), its preset
// from the caller's type and code, and what a taken terminal gives back.
#include "terminals/terminal_selection.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/catpicker_binding.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/selection_run.h"
#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "terminals/manufacturer_terminals.h"
#include "terminals/terminal_maker_check.h"
#include "numeric_fields.h"
#include "optical_data.h"
#include "segbase.h"
#include "terminals/terminal_list.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr char kCodeTag[] = "Terminal_KOD_V9.10";
constexpr int kKindName = 1401, kKindList = 1402, kTypeName = 1407, kTypeList = 1408, kCodeName = 1420,
              kCodeList = 1421, kMaterialNumber = 1221, kLevelText = 2104, kJackType = 2102, kJackNature = 2103;
constexpr int kSizeItems[3] = {1414, 1415, 1416};
constexpr int kNominalItems[3] = {1417, 1418, 1419};
constexpr int32_t kMostKinds = kTerminalMostKinds;
constexpr int32_t kMostCodes = kTerminalMostCodes;
constexpr int32_t kLevelWordText = 1604;
constexpr int32_t kCodeLifeCycleAt = 117;
constexpr char kFirstSelectKey[] = "FirstSelect";
constexpr int32_t kMakerZeroText = 1617;

struct TerminalRun {
  TerminalSelectionRecord state{};
  TerminalSelectionRecord preset{};
  TerminalListEntry kinds[kMostKinds] = {};
  TerminalListEntry types[kMostKinds] = {};
  TerminalListEntry codes[kMostCodes] = {};
  uint8_t typeLife[kMostKinds] = {};
  int32_t kindCount = 0, typeCount = 0, codeCount = 0;
  TerminalTypeData typeData{};
  int32_t typeLifeBits = 0;
  int32_t codeLifeBits = 0;
  char material[16] = "?";
  int32_t callerType = -1;
  int32_t callerCode = -1;
};
TerminalRun g_terminal;
TerminalResult* g_result = nullptr;
ToolTipList g_tips;

int32_t OwnUnit() { return Selection().run.unit; }

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void NameCopy(char* to, const char* from) {
  std::memset(to, 0, kTerminalNameSize);
  if (from) std::memcpy(to, from, strnlen(from, kTerminalNameSize - 1));
}

int32_t ListRead(int32_t level, int32_t element, TerminalListEntry* entries, int32_t most, bool codes) {
  return TerminalListRead(OwnUnit(), level, element, entries, most, codes);
}

const TerminalListEntry* EntryOf(const TerminalListEntry* entries, int32_t count, int32_t element) {
  for (int32_t i = 0; i < count; ++i)
    if (entries[i].element == element) return &entries[i];
  return nullptr;
}

void LevelTake(const TerminalListEntry* entries, int32_t count, bool takeFirst, int16_t* number, char* name,
               const char* noName) {
  TerminalLevelTake(entries, count, takeFirst, number, name, noName);
}

void TypeDataRead(int32_t type, TerminalTypeData* data) { TerminalTypeDataLoad(OwnUnit(), type, data); }

void MaterialRead() {
  TerminalRun& t = g_terminal;
  std::strcpy(t.material, "?");
  if (t.state.code > 0) SegmentText15Read(OwnUnit(), 3, t.state.code, t.material, nullptr);
}

void CodeLifeRead() {
  TerminalRun& t = g_terminal;
  uint8_t data[kTerminalCodeDataSize] = {};
  int length = 0;
  t.codeLifeBits = 0;
  if (t.state.code > 0 && DataBaseSegmensRead(OwnUnit(), 3, t.state.code, 4, data, sizeof data, &length) >= 0 &&
      length > kCodeLifeCycleAt)
    t.codeLifeBits = data[kCodeLifeCycleAt];
}

void CodesRead(bool takeFirst) {
  TerminalRun& t = g_terminal;
  t.codeCount = ListRead(2, t.state.type, t.codes, kMostCodes, true);
  LevelTake(t.codes, t.codeCount, takeFirst, &t.state.code, t.state.codeName, PickerTexts().none);
  CodeLifeRead();
  MaterialRead();
}

void TypesRead(bool takeFirst) {
  TerminalRun& t = g_terminal;
  t.typeCount = ListRead(1, t.state.kind, t.types, kMostKinds, false);
  LevelTake(t.types, t.typeCount, takeFirst, &t.state.type, t.state.typeName, PickerTexts().unnamed);
  for (int32_t i = 0; i < t.typeCount; ++i) {
    TerminalTypeData data;
    TypeDataRead(t.types[i].element, &data);
    t.typeLife[i] = data.lifeCycle;
  }
  TypeDataRead(t.state.type, &t.typeData);
  t.typeLifeBits = t.typeData.lifeCycle;
  CodesRead(takeFirst);
}

void ListsRead() {
  TerminalRun& t = g_terminal;
  t.kindCount = ListRead(0, 1, t.kinds, kMostKinds, false);
  LevelTake(t.kinds, t.kindCount, false, &t.state.kind, t.state.kindName, PickerTexts().unnamed);
  TypesRead(false);
}

void TypeValuesShow(HWND dialog) {
  const TerminalTypeData& d = g_terminal.typeData;
  const char* nominals[3] = {d.nominalCurrent, d.nominalVoltage, d.crossSection};
  for (int i = 0; i < 3; ++i) {
    SetDlgItemTextA(dialog, kNominalItems[i], Text(nominals[i], 11).c_str());
    char size[32];
    float value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&d) + 33 + 4 * i, 4);
    FormatNumberSafe(size, "%.2f", value);
    SetDlgItemTextA(dialog, kSizeItems[i], size);
  }
  std::string levels = "-";
  if (d.levels[0] >= 2) {
    char word[64] = "";
    Shell().elString(kLevelWordText, word, sizeof word);
    levels = std::to_string(d.levels[0]) + " - " + word;
  }
  SetDlgItemTextA(dialog, kLevelText, levels.c_str());
  int32_t jack[3];
  std::memcpy(jack, reinterpret_cast<const uint8_t*>(&d) + 47, sizeof jack);
  char type[260] = "-", nature[260] = "-";
  if (IsOpticalJack(jack[0])) GetOpticalJackTypeText(jack[0], jack[1], jack[2], type, sizeof type, nature, sizeof nature);
  SetDlgItemTextA(dialog, kJackType, type);
  SetDlgItemTextA(dialog, kJackNature, nature);
}

void CodesShow(HWND dialog) {
  const TerminalRun& t = g_terminal;
  SelectionListFill(dialog, kCodeList, t.codes, t.codeCount, t.state.code, true);
  SetDlgItemTextA(dialog, kCodeName, Text(t.state.codeName, kTerminalNameSize).c_str());
  SetDlgItemTextA(dialog, kMaterialNumber, t.material);
  EnableWindow(GetDlgItem(dialog, kIdCost), t.state.code > 0 ? TRUE : FALSE);
}

void TypesShow(HWND dialog) {
  const TerminalRun& t = g_terminal;
  SelectionListFill(dialog, kTypeList, t.types, t.typeCount, t.state.type, true);
  SetDlgItemTextA(dialog, kTypeName, Text(t.state.typeName, kTerminalNameSize).c_str());
  TypeValuesShow(dialog);
  CodesShow(dialog);
}

void TreeShow(HWND dialog) {
  const TerminalRun& t = g_terminal;
  SelectionListFill(dialog, kKindList, t.kinds, t.kindCount, t.state.kind, false);
  SetDlgItemTextA(dialog, kKindName, Text(t.state.kindName, kTerminalNameSize).c_str());
  TypesShow(dialog);
  TitleVersionShow(dialog);
}

void TreeFill(HWND dialog) {
  ListsRead();
  TreeShow(dialog);
}

void StateClear() {
  TerminalSelectionRecord& s = g_terminal.state;
  s.changed = 255;
  s.kind = s.type = s.code = -1;
  NameCopy(s.kindName, PickerTexts().unnamed);
  NameCopy(s.typeName, PickerTexts().unnamed);
  NameCopy(s.codeName, PickerTexts().none);
  std::strcpy(g_terminal.material, "?");
}

void StateLoad(const char* file) {
  if (file && file[0]) LoadDataState(file, &g_terminal.state, sizeof g_terminal.state);
}

void PresetTake() { g_terminal.state = g_terminal.preset; }

// The caller's type and code as a state: their names and the type's kind.
void PresetBuild() {
  TerminalRun& t = g_terminal;
  t.preset = t.state;
  if (t.callerType < 1 || AccessoryMarkedBuild(t.callerType, t.callerCode)) return;
  TerminalSelectionRecord p = t.state;
  char name[kTerminalNameSize + 1] = {};
  int16_t kind = 0;
  int read = 0;
  if (DataBaseSegmensRead(OwnUnit(), 2, t.callerType, 2, &kind, sizeof kind, &read) < 0 || read != sizeof kind) return;
  p.type = static_cast<int16_t>(t.callerType);
  if (DataBaseNameRead(OwnUnit(), 2, t.callerType, name, kTerminalNameSize - 1) >= 0) NameCopy(p.typeName, name);
  if (t.callerCode > 0) {
    p.code = static_cast<int16_t>(t.callerCode);
    if (DataBaseNameRead(OwnUnit(), 3, t.callerCode, name, kTerminalNameSize - 1) >= 0) NameCopy(p.codeName, name);
  }
  if (kind > 0) {
    p.kind = kind;
    if (DataBaseNameRead(OwnUnit(), 1, kind, name, kTerminalNameSize - 1) >= 0) NameCopy(p.kindName, name);
  }
  t.preset = p;
}

const CommonDialog& Common() {
  static const CommonDialog common{&TerminalFamilySource(), &g_tips, true};
  return common;
}

// Owner-drawn rows of the type and code lists.
void RowDraw(const DRAWITEMSTRUCT* item) {
  const TerminalRun& t = g_terminal;
  const bool types = item->CtlID == static_cast<UINT>(kTypeList);
  if (!types && item->CtlID != static_cast<UINT>(kCodeList)) return;
  const TerminalListEntry* entries = types ? t.types : t.codes;
  const int32_t count = types ? t.typeCount : t.codeCount;
  const int index = static_cast<int>(item->itemID);
  const bool past = index < 0 || index >= count;
  const bool flagged = !past && (types ? t.typeLife[index] != 0 : t.typeLifeBits != 0);
  const std::string text = past ? "" : Text(entries[index].name, kTerminalNameSize);
  if (types) terminalcatalogue::TerminalTypeItemDraw(item, text.c_str(), flagged, past && index <= 0);
  else terminalcatalogue::TerminalCodeItemDraw(item, text.c_str(), flagged, past && index <= 0);
}

void Choose(HWND dialog, int id) {
  TerminalRun& t = g_terminal;
  if (id == kKindList) {
    const int32_t i = SelectedListEntry(dialog, id, t.kindCount);
    if (i < 0) return;
    t.state.kind = t.kinds[i].element;
    NameCopy(t.state.kindName, t.kinds[i].name);
    SetDlgItemTextA(dialog, kKindName, Text(t.state.kindName, kTerminalNameSize).c_str());
    TypesRead(true);
    TypesShow(dialog);
  } else if (id == kTypeList) {
    const int32_t i = SelectedListEntry(dialog, id, t.typeCount);
    if (i < 0) return;
    t.state.type = t.types[i].element;
    NameCopy(t.state.typeName, t.types[i].name);
    TypeDataRead(t.state.type, &t.typeData);
    t.typeLifeBits = t.typeData.lifeCycle;
    CodesRead(true);
    TypesShow(dialog);
  } else {
    const int32_t i = SelectedListEntry(dialog, id, t.codeCount);
    if (i < 0) return;
    t.state.code = t.codes[i].element > 0 ? t.codes[i].element : -1;
    NameCopy(t.state.codeName, t.codes[i].name);
    CodeLifeRead();
    MaterialRead();
    CodesShow(dialog);
  }
  t.state.changed = 1;
}

void Confirm(HWND dialog) {
  const TerminalRun& t = g_terminal;
  const int32_t answer = ObsoleteItemQuestion(dialog, kKindTerminals, t.typeLifeBits, t.codeLifeBits);
  if (answer == IDNO) return;
  EndDialog(dialog, answer == IDCANCEL ? 0 : 1);
}

bool ManufacturerSource() {
  const QualifiedKindState* state = KindState(kKindTerminals);
  return state && state->Qualified == 1 && Selection().run.state == kStateManufacturer;
}

// A manufacturer's catalogue is walked in its own dialog, which can hand the same
// catalogue over to the general one.
INT_PTR TreeDialog(HWND owner) {
  Run& r = Selection().run;
  if (CatalogueSourceOpen(owner, r.callerFlags, kKindTerminals, kTerminalCatalogueType, kTerminalBase,
                          kTerminalIdentification) != 0)
    return 0;
  StateClear();
  StateLoad(r.stateFile);
  ManufacturerTerminalRun& m = ManufacturerTerminals();
  const bool manufacturer = ManufacturerSource();
  ManufacturerMakerRead();
  PresetBuild();
  const HWND previousOwner = GetDatabaseHwnd();
  INT_PTR result = 0;
  m.general = !manufacturer;
  m.tab = 0;
  if (manufacturer) {
    result = ManufacturerTerminalDialog(owner);
    SetNewHwnd(previousOwner);
    if (result > 0) AccessoryStateSave();
  }
  if (m.general) {
    m.tab = 0;
    result = DialogBoxParamA(PickerResources().instance, "SorkapocsBox", owner, SorkapocsDlgProc, 0);
    SetNewHwnd(previousOwner);
  }
  TerminalSelectionRecord& state = g_terminal.state;
  const bool taken = result > 0 && (m.tab == 1 ? m.accessory.type >= 1 : state.type >= 1);
  return TreeDialogFinish(kKindTerminals, taken, &state, sizeof state, true);
}

void ResultCopy(void* const*) {
  const TerminalRun& t = g_terminal;
  TerminalResult& out = *g_result;
  const ManufacturerTerminalRun& m = ManufacturerTerminals();
  if (m.tab == 1) {
    out.type = m.accessory.type;
    out.code = m.accessory.code;
    std::memcpy(out.typeName, m.accessory.typeName, kTerminalNameSize - 1);
    std::memcpy(out.codeName, m.accessory.codeName, kTerminalNameSize - 1);
    return;
  }
  out.type = t.state.type;
  out.code = t.state.code;
  std::memcpy(out.typeName, t.state.typeName, kTerminalNameSize - 1);
  std::memcpy(out.codeName, t.state.codeName, kTerminalNameSize - 1);
  std::memcpy(out.jack, reinterpret_cast<const uint8_t*>(&t.typeData) + 47, kTerminalJackSize);
  std::memcpy(out.levels, reinterpret_cast<const uint8_t*>(&t.typeData) + 59, kTerminalLevelSize);
}

}  // namespace

int32_t TerminalListRead(int32_t unit, int32_t level, int32_t element, TerminalListEntry* entries, int32_t most,
                         bool codes) {
  if (element < 1) return 0;
  const int tagLength = codes ? static_cast<int>(sizeof kCodeTag) : 0;
  std::vector<uint8_t> block(static_cast<size_t>(tagLength) + (most + 1) * sizeof(TerminalListEntry), 0);
  int32_t count = 0;
  const int size = static_cast<int>(block.size());
  const int read = codes ? DataNameListBE_Version(unit, level, size, sizeof(TerminalListEntry), most,
                                                  block.data(), element, &count, kCodeTag, tagLength)
                         : DataNameListBE(unit, level, size, sizeof(TerminalListEntry), most, block.data(),
                                          element, &count);
  if (read < 0) return 0;
  count = count < 0 ? 0 : count > most ? most : count;
  std::memcpy(entries, block.data() + tagLength, static_cast<size_t>(count) * sizeof(TerminalListEntry));
  return count;
}

void TerminalLevelTake(const TerminalListEntry* entries, int32_t count, bool takeFirst, int16_t* number, char* name,
                       const char* noName) {
  int16_t current;
  std::memcpy(&current, number, 2);
  if (!takeFirst && EntryOf(entries, count, current)) return;
  const int16_t first = count > 0 ? entries[0].element : -1;
  std::memcpy(number, &first, 2);
  NameCopy(name, count > 0 ? entries[0].name : noName);
}

bool TerminalTypeDataLoad(int32_t unit, int32_t type, TerminalTypeData* data) {
  *data = TerminalTypeData{};
  int length = 0;
  if (type >= 1 && DataBaseSegmensRead(unit, 2, type, 3, data, sizeof *data, &length) >= 0 && length > 0) return true;
  *data = TerminalTypeData{};
  return false;
}

TerminalSelectionRecord& TerminalState() { return g_terminal.state; }
int32_t TerminalTypeLifeBits() { return g_terminal.typeLifeBits; }
int32_t TerminalCodeLifeBits() { return g_terminal.codeLifeBits; }
const TerminalTypeData& TerminalCurrentTypeData() { return g_terminal.typeData; }
void TerminalStateClear() { StateClear(); }
void TerminalStateLoad(const char* file) { StateLoad(file); }
void TerminalPresetTake() { PresetTake(); }
void TerminalPresetBuild() { PresetBuild(); }
const TerminalSelectionRecord& TerminalPreset() { return g_terminal.preset; }
void TerminalChosenSet(const TerminalSelectionRecord& state, const TerminalTypeData& typeData, int32_t codeLifeBits,
                       const char* material) {
  TerminalRun& t = g_terminal;
  t.state = state;
  t.typeData = typeData;
  t.typeLifeBits = typeData.lifeCycle;
  t.codeLifeBits = codeLifeBits;
  std::snprintf(t.material, sizeof t.material, "%s", material && material[0] ? material : "?");
}
void TerminalTreeFill(HWND page) { TreeFill(page); }
namespace {

// A row of the maker's terminal page chosen: the selection takes it and the lists below
// it are read, their first entries taken.
void ModelChoose(int32_t level, int32_t index) {
  TerminalRun& t = g_terminal;
  if (level == 0 && index < t.kindCount) {
    t.state.kind = t.kinds[index].element;
    NameCopy(t.state.kindName, t.kinds[index].name);
    TypesRead(true);
  } else if (level == 1 && index < t.typeCount) {
    t.state.type = t.types[index].element;
    NameCopy(t.state.typeName, t.types[index].name);
    TypeDataRead(t.state.type, &t.typeData);
    t.typeLifeBits = t.typeData.lifeCycle;
    CodesRead(true);
  } else if (level == 2 && index < t.codeCount) {
    t.state.code = t.codes[index].element > 0 ? t.codes[index].element : -1;
    NameCopy(t.state.codeName, t.codes[index].name);
    CodeLifeRead();
    MaterialRead();
  } else {
    return;
  }
  t.state.changed = 1;
}

}  // namespace

void TerminalTreeModel(terminalcatalogue::TerminalPageModel* model) {
  TerminalRun& t = g_terminal;
  model->unit = OwnUnit();
  model->selection = &t.state;
  model->kinds = t.kinds;
  model->kindCount = &t.kindCount;
  model->types = t.types;
  model->typeCount = &t.typeCount;
  model->codes = t.codes;
  model->codeCount = &t.codeCount;
  model->typeData = &t.typeData;
  model->material = t.material;
  model->choose = ModelChoose;
}

void TerminalTreeRead() { ListsRead(); }

bool TerminalTreeMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return SelectionTreeMessage(page, message, wParam, lParam, {kKindList, kTypeList, kCodeList}, Choose, RowDraw);
}

INT_PTR CALLBACK SorkapocsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = FALSE;
  if (message != WM_INITDIALOG && CommonDialogMessage(dialog, message, wParam, lParam, Common(), &result)) return result;
  if (TerminalTreeMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      if (Selection().run.startFromMarked) PresetTake();
      CommonDialogInit(dialog, Common());
      TreeFill(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case kIdCost: CostDataShow(dialog, 3, g_terminal.state.code, 1); return TRUE;
        case IDOK: Confirm(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

int32_t TerminalSelect(HWND owner, int32_t type, int32_t code, int32_t flags, char* manufacturerName,
                       TerminalResult* result, int32_t accessoryMode) {
  g_terminal = TerminalRun{};
  ManufacturerTerminalRun& m = ManufacturerTerminals();
  m = ManufacturerTerminalRun{};
  m.accessoryMode = accessoryMode;
  int32_t firstSelect = Shell().flagRead(owner, kKindTerminals, kFirstSelectKey);
  if (accessoryMode && firstSelect) m.startTab = 1;
  char makerZero[kMakerDisplayNameSize] = "";
  Shell().elString(kMakerZeroText, makerZero, sizeof makerZero);
  MakerZeroNameSet(makerZero);
  g_terminal.callerType = type;
  g_terminal.callerCode = code;
  *result = TerminalResult{};
  g_result = result;
  static const SelectionFamily family{
      .kindCode = kTerminalKindCode,
      .kind = kKindTerminals,
      .treeDialog = TreeDialog,
      .listDialog = TerminalListSelect,
      .resultCopy = ResultCopy,
  };
  const int32_t taken = SelectionRun(owner, family, flags, manufacturerName, type > 0 ? type : 0);
  g_result = nullptr;
  if (taken && accessoryMode) Shell().flagSave(owner, kKindTerminals, kFirstSelectKey, &firstSelect, m.tab != 0);
  return taken;
}

int32_t TerminalTypePick(HWND owner, int32_t* type, int32_t* code, char* typeName, char* codeName, void* jack,
                         void* levels, int32_t accessoryMode, int32_t flags, char* manufacturerName) {
  const int32_t callerType = type ? *type : -1;
  const int32_t callerCode = code ? *code : -1;
  if (type) *type = -1;
  if (code) *code = -1;
  if (typeName) std::memset(typeName, 0, kTerminalNameSize);
  if (codeName) std::memset(codeName, 0, kTerminalNameSize);
  if (jack) std::memset(jack, 0, kTerminalJackSize);
  if (levels) std::memset(levels, 0, kTerminalLevelSize);
  TerminalResult result;
  if (!TerminalSelect(owner, callerType, callerCode, flags, manufacturerName, &result, accessoryMode)) return 0;
  if (type) *type = result.type;
  if (code) *code = result.code;
  if (typeName) std::memcpy(typeName, result.typeName, kTerminalNameSize);
  if (codeName) std::memcpy(codeName, result.codeName, kTerminalNameSize);
  if (jack) std::memcpy(jack, result.jack, kTerminalJackSize);
  if (levels) std::memcpy(levels, result.levels, kTerminalLevelSize);
  return 1;
}

const FamilySource& TerminalFamilySource() {
  static const FamilySource family{kKindTerminals, kTerminalCatalogueType, kTerminalBase, kTerminalIdentification,
                                   StateClear, StateLoad, TreeFill, PresetTake};
  return family;
}

}  // namespace catpicker
