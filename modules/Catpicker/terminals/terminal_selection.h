// The terminal type selection: a terminal kind, type and code of the terminal catalogue
// picked in the tree dialog "SorkapocsBox", with the type's optical connector code and
// its level data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/name_lists.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32.h"

namespace catpicker {

struct FamilySource;

constexpr char kTerminalBase[] = "Sorkapoc";
constexpr char kTerminalIdentification[] = "SwichPointDataBase for TarvoCAD VOLMARK V9.1";
constexpr int32_t kTerminalCatalogueType = 8;
constexpr int32_t kTerminalKindCode = 8;
constexpr int32_t kTerminalNameSize = 21;
constexpr int32_t kTerminalTypeDataSize = 316;
constexpr int32_t kTerminalCodeDataSize = 427;
constexpr int32_t kTerminalJackSize = 12;
constexpr int32_t kTerminalLevelSize = 9;

// The selection state kept in the source's state file, and a type's data: the terminal
// catalogue's records.
using TerminalSelectionRecord = terminalcatalogue::CatalogSelectionRecord;
using TerminalReplacement = terminalcatalogue::TypeReplacement;
using TerminalTypeData = terminalcatalogue::TypeDataRecord;
constexpr int32_t kTerminalReplacements = terminalcatalogue::kTypeReplacements;
static_assert(sizeof(modulekit::TerminalListEntry::name) == kTerminalNameSize);

constexpr int32_t kTerminalMostKinds = 256;  // also the most types of a kind
constexpr int32_t kTerminalMostCodes = 73;

// A kind or type list (plain name list of `element` at `level`) or a code list (after
// its version tag) of the catalogue open on `unit`; the number of entries read.
int32_t TerminalListRead(int32_t unit, int32_t level, int32_t element, modulekit::TerminalListEntry* entries, int32_t most,
                         bool codes);
// A type's data; zeros when the type is missing, has no data or cannot be read (false).
bool TerminalTypeDataLoad(int32_t unit, int32_t type, TerminalTypeData* data);

// What a taken terminal gives the caller.
struct TerminalResult {
  int32_t type = -1;
  int32_t code = -1;
  char typeName[kTerminalNameSize] = "";
  char codeName[kTerminalNameSize] = "";
  uint8_t jack[kTerminalJackSize] = {};
  uint8_t levels[kTerminalLevelSize] = {};
};

// The selection: `type` and `code` the caller's (preset when the first choice is the
// marked item). 1 when a terminal was taken.
// With `accessoryMode` an accessory of a maker's catalogue may be taken, and the tab the
// choice was made on is the next selection's first tab.
int32_t TerminalSelect(HWND owner, int32_t type, int32_t code, int32_t flags, char* manufacturerName,
                       TerminalResult* result, int32_t accessoryMode = 0);
// The exported entry's arguments around TerminalSelect: every output cleared first;
// pointers other than the names may be null.
int32_t TerminalTypePick(HWND owner, int32_t* type, int32_t* code, char* typeName, char* codeName, void* jack,
                         void* levels, int32_t accessoryMode, int32_t flags, char* manufacturerName);
INT_PTR CALLBACK SorkapocsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The terminal tree of the running selection, shown in any dialog or page that has the
// controls of "SorkapocsBox" (kinds, types with their values, codes, material number).
TerminalSelectionRecord& TerminalState();
int32_t TerminalTypeLifeBits();
int32_t TerminalCodeLifeBits();
const TerminalTypeData& TerminalCurrentTypeData();
// The selection reset to none, and loaded from a state file.
void TerminalStateClear();
void TerminalStateLoad(const char* file);
// The caller's item made the selection (the first choice "marked item").
void TerminalPresetTake();
// The caller's type and code read from the open catalogue as the marked item's state.
void TerminalPresetBuild();
const TerminalSelectionRecord& TerminalPreset();
// A terminal chosen elsewhere (a row of the list over all sources) made the selection.
void TerminalChosenSet(const TerminalSelectionRecord& state, const TerminalTypeData& typeData, int32_t codeLifeBits,
                       const char* material);
// The selection at one level of a list: kept when the list holds it, else the first
// entry (or none, with `noName`).
void TerminalLevelTake(const modulekit::TerminalListEntry* entries, int32_t count, bool takeFirst, int16_t* number, char* name,
                       const char* noName);
// Reads the lists of the selection (the first entries where nothing is chosen) and shows them.
void TerminalTreeFill(HWND page);
// The lists' drawing and choices; a double click posts OK to `page`. True when handled.
bool TerminalTreeMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The terminal tree as a maker's terminal page shows it: its lists, the selection, the
// chosen type's data and the code's material number, and the choice of a row.
void TerminalTreeModel(terminalcatalogue::TerminalPageModel* model);
// The tree's lists read again for the selection as it stands (no first entries taken).
void TerminalTreeRead();

// The terminal catalogue as the family's dialogs open it: kind, catalogue type, base name
// and identification, with the tree dialog's state and list hooks.
const FamilySource& TerminalFamilySource();

}  // namespace catpicker
