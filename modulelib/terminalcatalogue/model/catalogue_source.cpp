// The module's catalogue database source: which databases its catalogue dialogs offer
// in their source combo (1111), the manufacturer database switched to, its data sheet
// (button 4103), and the state saved around a dialog that changes it.
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/project_open.h"
#include "qualified_db.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminal_catalogue_state.h"
#include "text_table_sort.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

constexpr int kSourceCombo = 1111;
constexpr int kSheetButton = 4103;
constexpr uint8_t kNotOffered = 255;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kModuleKindsWithState[] = {4, 5};

struct Sources {
  CatalogueSourceState state;
  CatalogueSourceState saved;
  int32_t savedWritable = 0;
  QualifiedKindState savedKind{};
  int32_t moduleKind = 0;
  const uint8_t* settingsSource = nullptr;
  uint8_t dataSheet[QUALIFIED_DATA_SHEET_SIZE] = {};
};

Sources& S() {
  static Sources sources;
  return sources;
}

QualifiedDatabaseTable* Table() {
  const Ell* ell = ModuleEll();
  return ell && ell->QualifiedTable ? reinterpret_cast<QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
}

QualifiedKindState* KindState(int32_t kind) {
  QualifiedDatabaseTable* table = Table();
  return table && kind >= 0 && kind < QUALIFIED_KINDS ? &table->Kind[kind] : nullptr;
}

QualifiedDatabaseEntry* Slot(int32_t kind, int32_t slot) {
  QualifiedDatabaseTable* table = Table();
  const int32_t index = kind - QUALIFIED_SYMBOL_KINDS;
  if (!table || index < 0 || index >= QUALIFIED_KINDS - QUALIFIED_SYMBOL_KINDS || slot < 0 || slot >= QUALIFIED_SLOTS)
    return nullptr;
  return &table->Manufacturer[index][slot];
}

const char* KindWord(int32_t moduleKind) {
  switch (moduleKind) {
    case 4: return "Duvezido";
    case 5: return "Szekreny";
    case 6: return "Keszulek";
    case 7: return "Kabelek";
    case 8: return "Sorkapoc";
    case 9: return "Anyagok";
  }
  return "";
}

bool KeepsKindState(int32_t moduleKind) {
  for (int32_t kind : kModuleKindsWithState)
    if (kind == moduleKind) return true;
  return false;
}

void WritableWordsSet(int32_t writable) {
  if (Ell* ell = ModuleEll()) ell->ReservedWord = writable;
  if (ApplDllVezMu* host = terminalcatalogue::Globals().host) host->EditAllowed = writable;
}

void NameCopy(char* to, const char* from) {
  std::memset(to, 0, QUALIFIED_NAME_SIZE);
  std::memcpy(to, from, strnlen(from, QUALIFIED_NAME_SIZE));
}

void SystemError(HWND window, const char* text) {
  terminalcatalogue::CatalogueGlobals& g = terminalcatalogue::Globals();
  if (g.box) g.box(window, g.resources, -1, text, kStopIcon, 0);
}

int32_t ComboAdd(HWND combo, int32_t data) {
  const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
  SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
  return static_cast<int32_t>(at);
}

int32_t NamesCompare(void* context, int32_t i, int32_t j) {
  const CatalogueSourceState& s = *static_cast<CatalogueSourceState*>(context);
  return NaturalTextCompare(reinterpret_cast<const uint8_t*>(s.names[s.sortIndex[i]]),
                            reinterpret_cast<const uint8_t*>(s.names[s.sortIndex[j]]), QUALIFIED_NAME_SIZE);
}

void SortSwap(void* context, int32_t i, int32_t j) {
  IndexSwap(static_cast<CatalogueSourceState*>(context)->sortIndex, i, j);
}

}  // namespace

void CatalogueSourceBind(int32_t moduleKind, const uint8_t* settingsSource) {
  S().moduleKind = moduleKind;
  S().settingsSource = settingsSource;
}

CatalogueSourceState& CatalogueSource() { return S().state; }

const uint8_t* CatalogueSourceDataSheet() { return S().dataSheet; }

int32_t CatalogueSourceModuleKind() { return S().moduleKind; }

void QualifiedNamesSortedIndex(int32_t kindIndex, int32_t* count) {
  CatalogueSourceState& s = S().state;
  std::memset(s.names, 0, sizeof s.names);
  int32_t n = 0;
  for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot) {
    const QualifiedDatabaseEntry* entry = Slot(kindIndex + QUALIFIED_SYMBOL_KINDS, slot);
    if (!entry || !entry->InUse) continue;
    NameCopy(s.names[slot], entry->Name);
    s.sortIndex[n++] = slot;
  }
  IndexBubbleSort(&s, n, 1, NamesCompare, SortSwap);
  if (count) *count = n;
}

int32_t QualifiedNameIndex(const char* name) {
  const CatalogueSourceState& s = S().state;
  for (int32_t i = 0; name && i < QUALIFIED_SLOTS; ++i)
    if (std::strncmp(s.names[i], name, QUALIFIED_NAME_SIZE) == 0) return i;
  return 0;
}

int32_t FillCatalogueSourceCombo(HWND dialog) {
  CatalogueSourceState& s = S().state;
  HWND combo = GetDlgItem(dialog, kSourceCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  s.qualifiedKind = GetFromModul_Manufacturer(S().moduleKind);
  std::memset(s.items, kNotOffered, sizeof s.items);
  int32_t p = 0, selection = 0, current = -1;
  const uint8_t own[] = {kSourceAll, kSourceProject, kSourceWorkplace, kSourceCentral, kSourceQualified};
  for (int i = 0; i < 5; ++i) {
    const uint8_t source = own[i];
    if (!(s.flags & source)) continue;
    if (source == kSourceQualified && (s.flags & kSourceAllButExcluded)) continue;
    s.items[i] = static_cast<uint8_t>(p);
    ComboAdd(combo, p);
    if (source != kSourceAll && s.selected == source) selection = p;
    ++p;
  }
  if (s.flags & kSourceManufacturers) {
    int32_t count = 0;
    QualifiedNamesSortedIndex(s.qualifiedKind - QUALIFIED_SYMBOL_KINDS, &count);
    const QualifiedKindState* kind = KindState(s.qualifiedKind);
    char listed[QUALIFIED_SLOTS][QUALIFIED_NAME_SIZE] = {};
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t slot = s.sortIndex[i];
      const QualifiedDatabaseEntry* entry = Slot(s.qualifiedKind, slot);
      if (!entry || !entry->InUse) continue;
      if ((s.flags & kSourceSelectedOnly) && (!kind || slot != kind->SelectedSlot)) continue;
      if (!(s.flags & kSourceSelectedOnly) && (s.flags & kSourceAllButExcluded) && kind && slot == kind->NotedSlot)
        continue;
      if (n == 0) s.items[5] = static_cast<uint8_t>(p);
      NameCopy(listed[n], entry->Name);
      const int32_t data = s.items[5] + slot;
      ComboAdd(combo, data);
      if (s.selected == kSourceManufacturers && (n == 0 || (kind && slot == kind->SelectedSlot))) {
        selection = p;
        current = data;
      }
      ++n;
      ++p;
    }
    std::memcpy(s.names, listed, sizeof listed);
  }
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
  s.items[6] = static_cast<uint8_t>(current >= 0 ? current : selection);
  EnableWindow(combo, p > 1 ? TRUE : FALSE);
  return p <= 1 ? 1 : 0;
}

void EnableQualifiedSheetButton(HWND dialog) {
  if (HWND button = GetDlgItem(dialog, kSheetButton))
    EnableWindow(button, S().state.selected == kSourceManufacturers ? TRUE : FALSE);
}

int32_t SelectQualifiedManufacturerDatabase(HWND window, int32_t slot, int32_t writable) {
  CatalogueSourceState& s = S().state;
  WritableWordsSet(0);
  const QualifiedDatabaseEntry* entry = Slot(s.qualifiedKind, slot);
  if (slot > QUALIFIED_SLOTS - 1 || slot < 0 || !entry) {
    SystemError(window, "Rendszer hiba: [1001]\nMinősített gyártói adatbázis kiválasztási hiba!"_cp.c_str());
    return 1;
  }
  if (!entry->InUse) {
    SystemError(window, "Rendszer hiba: [1002]\nMinősített gyártói adatbázis kijelölési hiba!"_cp.c_str());
    return 1;
  }
  int32_t write = writable;
  const int32_t unit = ReOpenQualifiedDataBase_Manufacturer(window, s.qualifiedKind, slot, &write);
  if (unit < 17) return 1;
  NameCopy(s.manufacturer, entry->Name);
  s.unit = entry->Unit;
  if (QualifiedKindState* kind = KindState(s.qualifiedKind)) {
    NameCopy(kind->Name, entry->Name);
    kind->SelectedSlot = slot;
    kind->Qualified = 1;
  }
  char name[QUALIFIED_NAME_SIZE + 1] = {};
  std::memcpy(name, entry->Name, QUALIFIED_NAME_SIZE);
  std::snprintf(s.statePath, sizeof s.statePath, "%s%s-%s.Sta", SystemPathsDataFolder().c_str(), name,
                KindWord(S().moduleKind));
  WritableWordsSet(write);
  std::memset(S().dataSheet, 0, sizeof S().dataSheet);
  if (write) {
    char mark[16] = {};
    if (LoadQualifiedDataBase_ManufacturerData(window, s.unit, mark, S().dataSheet) != 0) return 1;
  }
  return 0;
}

void ShowQualifiedDataSheet(HWND window, int32_t kind, int32_t control) {
  const CatalogueSourceState& s = S().state;
  const QualifiedKindState* state = KindState(kind);
  if (!(s.flags & kSourceManufacturers) || s.selected != kSourceManufacturers || !state || state->Qualified != 1 ||
      state->Name[0] == 0) {
    MessageBeep(0);
    return;
  }
  ManufacturerReference reference{};
  NameCopy(reference.Name, state->Name);
  GetQualifiedDataBase_Property(window, reference, kind, control);
}

void SaveRestoreCatalogueSource(int32_t save) {
  Sources& all = S();
  CatalogueSourceState& s = all.state;
  ApplDllVezMu* host = terminalcatalogue::Globals().host;
  const bool kindState = KeepsKindState(all.moduleKind);
  if (save == 1) {
    all.saved = s;
    all.savedWritable = host ? host->EditAllowed : 0;
    if (const QualifiedKindState* kind = KindState(s.qualifiedKind); kind && kindState) all.savedKind = *kind;
    std::memset(s.items, kNotOffered, sizeof s.items);
    s.sourceNumber = -1;
    return;
  }
  s.flags = all.saved.flags;
  s.selected = all.saved.selected;
  std::memcpy(s.items, all.saved.items, sizeof s.items);
  s.sourceNumber = all.saved.sourceNumber;
  s.qualifiedKind = all.saved.qualifiedKind;
  std::memcpy(s.statePath, all.saved.statePath, sizeof s.statePath);
  if (host) host->EditAllowed = all.savedWritable;
  if (!kindState) return;
  if (QualifiedKindState* kind = KindState(s.qualifiedKind)) {
    kind->SelectedSlot = all.savedKind.SelectedSlot;
    kind->Qualified = all.savedKind.Qualified;
    std::memcpy(kind->Name, all.savedKind.Name, QUALIFIED_NAME_SIZE);
  }
  std::memcpy(s.manufacturer, all.savedKind.Name, QUALIFIED_NAME_SIZE);
}

void CatalogueSourceFromSettings() {
  CatalogueSourceState& s = S().state;
  const int32_t source = S().settingsSource ? *S().settingsSource : -1;
  switch (source) {
    case 0: s.flags = kSourceWorkplace, s.selected = kSourceWorkplace, s.sourceNumber = 1; break;
    case 1: s.flags = kSourceCentral, s.selected = kSourceCentral, s.sourceNumber = 2; break;
    case 3: s.flags = kSourceManufacturers, s.selected = kSourceManufacturers, s.sourceNumber = 4; break;
    default: s.flags = kSourceProject, s.selected = kSourceProject, s.sourceNumber = 0; break;
  }
}

void ProjectSourceName(char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  std::snprintf(buffer, static_cast<size_t>(size), "%s", "<Létesítmény>"_cp.c_str());
}

}  // namespace terminalcatalogue
