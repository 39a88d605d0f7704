// The symbol selection: the three symbol entries, the source each starts from, the
// symbol index and the selection state, the dialog run and what a pick leaves behind
// (the caller's outputs, the state file, the paste buffer).
#include "symbolchoice/symbol_selection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base_state.h"
#include "host_base_state.h"
#include "symbolchoice/cabinet_views.h"
#include "dialogs/catpicker_binding.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/selection_run.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "symbolchoice/symbol_groups.h"
#include "symbolchoice/symbol_list.h"
#include "dialogs/symbol_preview.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr SymbolKind kKinds[4] = {
    {2, 4, "Rezevovo", "LogikalSymbolData for TarvoCAD VOLMARK V8.4", kKindCircuitSymbols, kCatalogueCircuitSymbols,
     false},
    {3, 5, "Monoline", "SingleSymbolData for TarvoCAD VOLMARK V8.4", kKindSingleLineSymbols,
     kCatalogueSingleLineSymbols, false},
    {4, 6, "Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4", kKindLayoutSymbols, kCataloguePlaceSymbols, true},
    {5, 7, "Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3", kKindCabinets, kCataloguePlaceSymbols, true},
};
constexpr int32_t kCabinetArgument = 7;
constexpr size_t kCabinetPlateTable = 6176;
constexpr int32_t kIndexLevel = 0;
constexpr int32_t kIndexElement = 1;
constexpr int32_t kSymbolLevel = 1;
constexpr int32_t kDrawingSegment = 1;
constexpr int32_t kPlaceSegment = 2;
constexpr int32_t kLifeCycleSegment = 6;
constexpr int32_t kFirstViewSegment = 10;
constexpr int32_t kTitleText = 104;
constexpr int32_t kSourceCodeNone = 255;

const char* Text(const char* utf8) {
  static std::string kept[4];
  static int next = 0;
  std::string& slot = kept[next++ % 4];
  slot = cp1250::FromUtf8(utf8);
  return slot.c_str();
}

void Message(HWND owner, const char* utf8) { Shell().question(owner, nullptr, 0, Text(utf8), 16, 0); }

QualifiedDatabaseTable* Table() {
  const Ell* ell = Selection().ell;
  return ell && ell->QualifiedTable ? reinterpret_cast<QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
}

int32_t QualifiedFlag(const SymbolKind* kind) {
  const QualifiedKindState* state = KindState(kind->catalogueKind);
  return state ? state->Qualified : 0;
}
void QualifiedFlagSet(const SymbolKind* kind, int32_t value) {
  if (QualifiedKindState* state = KindState(kind->catalogueKind)) state->Qualified = value;
}

// The qualified standard symbol database of a circuit or single-line kind: its unit, or
// -1 when it cannot be opened.
int32_t QualifiedSymbolsOpen(HWND owner, const SymbolKind* kind) {
  return OpenQualifiedDataBase_Symbol(owner, kind->catalogueKind == kKindCircuitSymbols ? 0 : 1);
}
int32_t QualifiedSymbolsUnit(const SymbolKind* kind) {
  const QualifiedDatabaseTable* table = Table();
  return table ? table->Symbol[kind->catalogueKind == kKindCircuitSymbols ? 0 : 1].Unit : -1;
}

std::string QualifiedPrefix() { return SystemFolder(kPathsManufacturerFolder) + QUALIFIED_SYMBOL_NAME + "-"; }

void PrefixSet(const std::string& prefix) {
  std::snprintf(Symbols().prefix, sizeof Symbols().prefix, "%s", prefix.c_str());
}

// The project's own database of the kind as the source; opened only when the
// selection owns its units. 0, or 1 when it cannot be opened.
int32_t ProjectSource(const SymbolKind* kind, bool open) {
  Run& r = Selection().run;
  SymbolRun& s = Symbols();
  ProjectSourceFolder(r.folder, sizeof r.folder);
  r.code = kCodeProject;
  r.state = kStateProject;
  s.unit = r.unit = kind->argument;
  OwnStateFileSet(kind->word);
  PrefixSet(r.folder);
  QualifiedFlagSet(kind, 0);
  if (!open) return 0;
  if (MsfDataBaseOpen(kind->argument, r.folder, kind->catalogueType, kind->word, kind->identification, 0) < 0) {
    r.state = kStateNone;
    return 1;
  }
  r.format = Catalogues().formatMark;
  return 0;
}

void QualifiedSource(const SymbolKind* kind, int32_t unit) {
  Run& r = Selection().run;
  SymbolRun& s = Symbols();
  r.code = kCodeStandardSymbols;
  r.state = kStateStandardSymbols;
  s.unit = r.unit = unit;
  r.format = kManufacturerFormat;
  ManufacturerStateFileSet(QUALIFIED_SYMBOL_NAME, kind->word);
  PrefixSet(QualifiedPrefix());
  QualifiedFlagSet(kind, 1);
}

// The kind's selected manufacturer database as the source: false when none is open.
bool ManufacturerSource(const SymbolKind* kind) {
  Run& r = Selection().run;
  SymbolRun& s = Symbols();
  const QualifiedKindState* state = KindState(kind->catalogueKind);
  const QualifiedDatabaseEntry* slot = state ? ManufacturerSlot(kind->catalogueKind, state->SelectedSlot) : nullptr;
  if (!slot || slot->Unit <= 0) return false;
  r.code = kCodeManufacturer;
  r.state = kStateManufacturer;
  r.slot = state->SelectedSlot;
  s.unit = r.unit = slot->Unit;
  r.format = kManufacturerFormat;
  std::memset(r.manufacturerName, 0, sizeof r.manufacturerName);
  std::memcpy(r.manufacturerName, slot->Name, strnlen(slot->Name, QUALIFIED_NAME_SIZE));
  ManufacturerStateFileSet(r.manufacturerName, kind->word);
  PrefixSet(QualifiedPrefix());
  return true;
}

// The state of the source: the state file read over a reset state, the source's Segbase
// state, the index, and the first symbol as the last chosen when the state names none.
// False when the index cannot be read.
bool SourceLoad(bool keepWindow) {
  SymbolRun& s = Symbols();
  const Run& r = Selection().run;
  SymbolStateReset(&s.state);
  if (r.stateFile[0]) LoadDataState(r.stateFile, &s.state, sizeof s.state);
  if (!(s.state.mode & (kModeAll | kModeName | kModeNumber | kModeGroups))) s.state.mode |= kModeAll;
  if (!keepWindow) s.state.windowX = s.state.windowY = kWindowNotSet;
  DatabaseStateLoad(s.prefix);
  std::vector<SymbolIndexEntry> index;
  if (SymbolIndexRead(s.unit, &index) < 0) return false;
  s.indexSize = static_cast<int32_t>(index.size());
  if (s.state.last < 1 && !index.empty()) {
    s.state.last = index[0].number;
    std::memcpy(s.state.lastName, index[0].name, kSymbolNameSize);
  }
  s.master = s.entry == kEntryNumbers ? SymbolListReduce(index, s.numbers) : index;
  Groups().loaded = false;
  s.working = s.master;
  s.current = s.state.last;
  return true;
}

void UnitClose() {
  const Run& r = Selection().run;
  const SymbolRun& s = Symbols();
  if (s.ownsUnits && r.state >= kStateProject && r.state <= kStateCentral) DataBaseUnitCloseQuiet(s.unit);
}

// The matrix dialog until the user picks or leaves: the chosen number or -1.
int32_t DialogRun(HWND owner) {
  SymbolRun& s = Symbols();
  SelectionState& g = Selection();
  const SymbolSelectState kept = s.state;
  s.working = s.master;
  s.result = -1;
  s.view = 0;
  // A preset group shows that group alone and is not the user's own choice: the
  // state's display settings come back after the run.
  if (s.group >= 1 && s.group <= 64) {
    s.state.mode = kModeGroups;
    s.state.groupsLow = s.group <= 32 ? 1u << (s.group - 1) : 0;
    s.state.groupsHigh = s.group > 32 ? 1u << (s.group - 33) : 0;
    s.state.group = static_cast<uint8_t>(s.group - 1);
  }
  const int32_t ellWord = g.ell->ReservedWord;
  const int32_t hostWord = g.host->EditAllowed;
  g.host->EditAllowed = 0;
  const HWND previousOwner = GetDatabaseHwnd();
  GetQualifiedDataBaseStateType_Manufacturer(owner, s.kind->catalogueKind);
  // The kind's list flag chooses the form; a switch button flips it and ends its form
  // with 0, which shows the other one.
  INT_PTR picked = 0;
  for (int turns = 0; turns < 16; ++turns) {
    const QualifiedKindState* kindState = KindState(s.kind->catalogueKind);
    const int32_t listMode = kindState ? kindState->Select : 0;
    picked = listMode == 1 ? SymbolListRun(owner)
                           : DialogBoxParamA(PickerResources().instance, "SzimbolSelectBox", owner, SymbolMatrixDlgProc, 0);
    kindState = KindState(s.kind->catalogueKind);
    if (picked > 0 || !kindState || kindState->Select == listMode) break;
  }
  SetNewHwnd(previousOwner);
  g.ell->ReservedWord = ellWord;
  g.host->EditAllowed = hostWord;
  if (picked > 0 && std::strncmp(kept.search, s.state.search, kSymbolNameSize) != 0) s.state.changed = 1;
  if (s.group >= 1) {
    s.state.mode = kept.mode;
    s.state.groupsLow = kept.groupsLow;
    s.state.groupsHigh = kept.groupsHigh;
    s.state.group = kept.group;
  }
  s.working = s.master;
  return picked > 0 ? s.result : -1;
}

// What every entry does from its source on: 1 when a symbol was chosen.
int32_t SelectionRunSymbols(HWND owner, int32_t* symbolOut, char* nameOut, int32_t* viewOut) {
  SymbolRun& s = Symbols();
  SelectionState& g = Selection();
  HGLOBAL plateHandle = nullptr;
  if (s.kind->argument == kCabinetArgument && !TarvoMemLock(&plateHandle, kCabinetPlateTable)) {
    UnitClose();
    return 0;
  }
  SelectionKindCode() = s.kind->kindCode;
  int32_t chosen = -1;
  bool started = SourceLoad(s.entry == kEntryCircuit);
  if (started) {
    // The previews of this kind are drawn over its extent.
    if (s.entry != kEntryNumbers && HostBaseState(g.host)) {
      static constexpr double kExtents[4][4] = {
          {-15, -15, 15, 15}, {-15, -15, 15, 15}, {-25, -25, 300, 600}, {-50, -50, 1200, 2400}};
      std::memcpy(HostBaseState(g.host)->PasteFrame, kExtents[s.kind->argument - 4], sizeof kExtents[0]);
    }
    chosen = DialogRun(owner);
    if (chosen > 0) {
      s.state.last = static_cast<int16_t>(chosen);
      s.state.changed = 1;
      char name[kSymbolNameSize + 1] = {};
      DataBaseNameRead(s.unit, kSymbolLevel, chosen, name, kSymbolNameSize);
      std::memcpy(s.state.lastName, name, kSymbolNameSize);
      if (nameOut && s.entry != kEntryCircuit) std::memcpy(nameOut, name, kSymbolNameSize);
      if (viewOut && s.kind->argument == kCabinetArgument) *viewOut = s.view;
      if (Selection().run.stateFile[0]) SaveDataState(Selection().run.stateFile, &s.state, sizeof s.state);
    }
    if (s.entry != kEntryCircuit) {
      // The caller pastes what the buffer holds: the pick, or after a cancel the symbol
      // chosen before. The user's window stays as it was.
      double window[4] = {};
      BaseState* base = HostBaseState(g.host);
      if (base) std::memcpy(window, &base->ViewRect, sizeof window);
      SymbolPasteLoad(s.state.last, chosen > 0 ? s.view : 0);
      if (base) std::memcpy(&base->ViewRect, window, sizeof window);
    }
  }
  UnitClose();
  if (plateHandle) TarvoMemFree(&plateHandle);
  s.master.clear();
  s.working.clear();
  if (!started || chosen < 1) return 0;
  if (symbolOut) {
    *symbolOut = chosen;
    if (s.entry == kEntryCircuit && QualifiedFlag(s.kind) == 1) *symbolOut += kQualifiedSymbolOffset;
  }
  return 1;
}

void RunReset(SymbolEntry entry, const SymbolKind* kind) {
  SymbolRun& s = Symbols();
  s = SymbolRun{};
  s.entry = entry;
  s.kind = kind;
  s.ownsUnits = entry != kEntryCircuit;
  Run& r = Selection().run;
  r.code = kCodeNone;
  r.state = kStateNone;
  r.stateFile[0] = 0;
  r.comboKind = kind->catalogueKind;
}

}  // namespace

SymbolRun& Symbols() {
  static SymbolRun run;
  return run;
}

const SymbolKind* SymbolKindOf(int32_t argument) {
  for (const SymbolKind& kind : kKinds)
    if (kind.argument == argument) return &kind;
  return nullptr;
}

void SymbolStateReset(SymbolSelectState* state) {
  std::memset(state, 0, sizeof *state);
  state->changed = 255;
  state->last = -1;
  std::memcpy(state->lastName, PickerTexts().unnamed, strnlen(PickerTexts().unnamed, kSymbolNameSize - 1));
  state->windowX = state->windowY = kWindowNotSet;
}

int32_t SymbolIndexRead(int32_t unit, std::vector<SymbolIndexEntry>* list) {
  list->clear();
  int16_t values[4] = {};
  const int got = DataBaseJellemzoRead(unit, kIndexLevel, kIndexElement, values, 1);
  if (got < 0) return got;
  const int32_t count = values[0] >= 0 && values[0] <= kSymbolsMost ? values[0] : 0;
  if (count == 0) return 0;
  std::vector<SymbolIndexEntry> entries(static_cast<size_t>(count) + 1);
  const int size = count * static_cast<int>(sizeof(SymbolIndexEntry));
  int read = 0;
  const int result = DataBaseSegmensRead(unit, kIndexLevel, kIndexElement, 1, entries.data(),
                                         size + static_cast<int>(sizeof(SymbolIndexEntry)), &read);
  if (result < 0) return result;
  // An index whose entries do not fill the count exactly is not trusted at all.
  if (read != size) return 0;
  entries.resize(static_cast<size_t>(count));
  // An entry outside the numbers a database holds stays listed but cannot be picked.
  for (SymbolIndexEntry& entry : entries) {
    entry.name[kSymbolNameSize - 1] = 0;
    if (entry.number < 1 || entry.number > kSymbolsMost) entry.number = 0;
  }
  *list = std::move(entries);
  return count;
}

std::vector<SymbolIndexEntry> SymbolListReduce(const std::vector<SymbolIndexEntry>& index,
                                               const std::vector<int16_t>& numbers) {
  std::vector<SymbolIndexEntry> reduced;
  for (int16_t number : numbers) {
    if (number == 0 || static_cast<int32_t>(reduced.size()) >= kSymbolNumbersMost) break;
    SymbolIndexEntry entry{};
    for (const SymbolIndexEntry& listed : index)
      if (listed.number == number) {
        entry = listed;
        break;
      }
    reduced.push_back(entry);
  }
  return reduced;
}

int32_t SymbolPasteLoad(int32_t number, int32_t view) {
  const SymbolRun& s = Symbols();
  if (number < 1 || !s.kind) return 0;
  const int32_t segment = s.kind->argument == kCabinetArgument && view >= 2 ? kFirstViewSegment + view - 1
                                                                             : kDrawingSegment;
  // The circuit entry's numbers above 2048 lie in the qualified standard set, which its
  // loader resolves.
  const int32_t read = s.entry == kEntryCircuit ? CircuitDrawingToPaste(s.unit, number)
                                                : SymbolDrawingToPaste(s.unit, kSymbolLevel, number, segment);
  if (s.kind->place) PlaceRecordRead(s.unit, kSymbolLevel, number, kPlaceSegment);
  return read;
}

bool SymbolConfirm(HWND dialog) {
  SymbolRun& s = Symbols();
  if (s.current < 1) return false;
  if (s.kind->argument == kCabinetArgument) {
    uint8_t record[kLifeCycleRecordSize];
    LifeCycleRecordRead(s.unit, kSymbolLevel, s.current, kLifeCycleSegment, record);
    const int32_t bits = LifeCycleBits(record);
    const int32_t answer = ObsoleteItemQuestion(dialog, kKindCabinets, bits, bits);
    if (answer == IDNO) return false;
    if (answer == IDCANCEL) {
      EndDialog(dialog, 0);
      return true;
    }
    CabinetViewsClose();
    // A caller that wants a view asks for one of a symbol that has views.
    if (s.viewRequired && !CabinetViewAsk(dialog)) return false;
  }
  s.result = s.current;
  EndDialog(dialog, 1);
  return true;
}

bool SymbolSourceChange(HWND dialog) {
  SymbolRun& s = Symbols();
  Run& r = Selection().run;
  HWND combo = GetDlgItem(dialog, kIdSourceCombo);
  const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return true;
  const int32_t data = static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  if (data == r.currentPosition) return true;
  // The old source keeps what the user did in it.
  if (s.current >= 1 && s.current != s.state.last) {
    s.state.last = static_cast<int16_t>(s.current);
    s.state.changed = 1;
  }
  // Groups shown in the old source keep its current group as a pick does.
  if (Groups().loaded) SymbolGroupCurrentKeep();
  if (r.stateFile[0]) SaveDataState(r.stateFile, &s.state, sizeof s.state);
  UnitClose();
  const SymbolKind* kind = s.kind;
  auto fail = [&]() {
    r.code = kSourceCodeNone;
    EndDialog(dialog, 0);
    return false;
  };
  if (data == r.comboPosition[kItemProject] || data == r.comboPosition[kItemWorkplace] ||
      data == r.comboPosition[kItemCentral]) {
    const bool project = data == r.comboPosition[kItemProject], workplace = data == r.comboPosition[kItemWorkplace];
    r.code = project ? kCodeProject : workplace ? kCodeWorkplace : kCodeCentral;
    r.state = project ? kStateProject : workplace ? kStateWorkplace : kStateCentral;
    OwnSourceFolder(r.code, r.folder, sizeof r.folder);
    s.unit = r.unit = (r.flags & (kFlagSourceFixed | 0x200)) ? kOwnUnit : kind->argument;
    OwnStateFileSet(kind->word);
    PrefixSet(r.folder);
    QualifiedFlagSet(kind, 0);
    if (s.ownsUnits && MsfDataBaseOpen(s.unit, r.folder, kind->catalogueType, kind->word, kind->identification, 0) < 0)
      return fail();
  } else if (data == r.comboPosition[kItemSymbols]) {
    int32_t unit = QualifiedSymbolsUnit(kind);
    if (!kind->place && s.ownsUnits) unit = QualifiedSymbolsOpen(dialog, kind);
    if (!kind->place && unit < 0) return fail();
    QualifiedSource(kind, kind->place ? s.unit : unit);
    if (kind->place) QualifiedFlagSet(kind, 1);
  } else if (r.comboPosition[kItemFirstManufacturer] != kNotInCombo && data >= r.comboPosition[kItemFirstManufacturer]) {
    const int32_t slot = data - r.comboPosition[kItemFirstManufacturer];
    if (slot < 0 || ManufacturerSourceSelect(dialog, kind->catalogueKind, slot, kind->word) != 0) return fail();
    r.code = kCodeManufacturer;
    r.state = kStateManufacturer;
    r.format = kManufacturerFormat;
    s.unit = r.unit;
    PrefixSet(QualifiedPrefix());
  } else {
    Message(dialog, "Rendszer hiba: [3001]\nAdatbázis kiválasztási hiba!");
    return fail();
  }
  r.currentPosition = data;
  if (!SourceLoad(true)) return fail();
  return true;
}

int32_t CircuitSymbolSelect(HWND owner, int32_t* symbol) {
  if (symbol) *symbol = -1;
  const SymbolKind* kind = SymbolKindOf(4);
  RunReset(kEntryCircuit, kind);
  Run& r = Selection().run;
  r.flags = r.callerFlags = kFlagProject | kFlagQualifiedSymbols;
  int32_t taken = 0;
  if (Selection().ell && Selection().host) {
    GetQualifiedDataBaseStateType_Symbol(owner, 0);
    const int32_t unit = QualifiedSymbolsUnit(kind);
    if (QualifiedFlag(kind) == 1 && unit >= 17)
      QualifiedSource(kind, unit);
    else
      ProjectSource(kind, false);
    taken = SelectionRunSymbols(owner, symbol, nullptr, nullptr);
    if (taken && Selection().host->MainWindowHandle) {
      SetWindowPos(Selection().host->MainWindowHandle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      SetWindowPos(Selection().host->MainWindowHandle, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
  }
  ResourcesRelease();
  return taken;
}

int32_t SymbolSelect(HWND owner, int32_t kindArgument, int32_t* symbol, char* name, int32_t group, int32_t* view,
                     int32_t sources, int32_t viewRequired) {
  if (symbol) *symbol = -1;
  if (name) std::memset(name, 0, kSymbolNameSize);
  const SymbolKind* kind = SymbolKindOf(kindArgument);
  if (!kind) {
    Message(owner, "Rendszer hiba: [1002]\nAdatbázis jelleg megadása hibás!");
    return 0;
  }
  if (!Selection().ell || !Selection().host) return 0;
  RunReset(kEntrySymbol, kind);
  SymbolRun& s = Symbols();
  s.group = group;
  s.viewRequired = viewRequired;
  Run& r = Selection().run;
  int32_t flags = sources;
  bool qualified = false;
  if (!kind->place) {
    if (flags == 0) flags = kFlagProject | kFlagQualifiedSymbols;
    GetQualifiedDataBaseStateType_Symbol(owner, kind->catalogueKind);
    const int32_t unit = QualifiedSymbolsOpen(owner, kind);
    if (unit < 0) {
      flags &= ~kFlagQualifiedSymbols;
      QualifiedFlagSet(kind, 0);
    }
    r.flags = r.callerFlags = flags;
    qualified = QualifiedFlag(kind) == 1 && (flags & kFlagQualifiedSymbols);
    if (qualified) QualifiedSource(kind, unit);
  } else {
    if (flags == 0) flags = kFlagProject | kFlagManufacturer;
    int32_t unit = 0, write = 0;
    char manufacturer[QUALIFIED_NAME_SIZE + 1] = {};
    (void)unit;
    if (Shell().manufacturerSelect(owner, kind->catalogueKind, &unit, manufacturer, QUALIFIED_NAME_SIZE, &write) == 2) {
      flags |= kFlagManufacturer;
      qualified = QualifiedFlag(kind) == 1 && ManufacturerSource(kind);
    } else {
      flags &= ~kFlagManufacturer;
    }
    r.flags = r.callerFlags = flags;
  }
  if (!qualified && ProjectSource(kind, true) != 0) {
    ResourcesRelease();
    return 0;
  }
  if (view) *view = 0;
  const int32_t taken = SelectionRunSymbols(owner, symbol, name, view);
  ResourcesRelease();
  return taken;
}

int32_t SymbolNumbersSelect(HWND owner, int32_t* symbol, char* name, const int32_t* numbers, int32_t sources,
                            int32_t group) {
  if (symbol) *symbol = -1;
  if (name) std::memset(name, 0, kSymbolNameSize);
  if (!Selection().ell || !Selection().host) return 0;
  const SymbolKind* kind = SymbolKindOf(5);
  RunReset(kEntryNumbers, kind);
  SymbolRun& s = Symbols();
  s.group = group;
  for (int32_t i = 0; numbers && i < kSymbolNumbersMost && numbers[i] != 0; ++i)
    s.numbers.push_back(static_cast<int16_t>(std::clamp(numbers[i], -32768, 32767)));
  Run& r = Selection().run;
  bool qualified = false;
  if (sources == kFlagQualifiedSymbols) {
    const int32_t unit = QualifiedSymbolsOpen(owner, kind);
    qualified = unit >= 0;
    r.flags = r.callerFlags = qualified ? kFlagQualifiedSymbols : kFlagProject;
    if (qualified) QualifiedSource(kind, unit);
  } else {
    r.flags = r.callerFlags = sources;
  }
  if (!qualified && ProjectSource(kind, true) != 0) {
    ResourcesRelease();
    return 0;
  }
  const int32_t taken = SelectionRunSymbols(owner, symbol, name, nullptr);
  ResourcesRelease();
  return taken;
}

}  // namespace catpicker
