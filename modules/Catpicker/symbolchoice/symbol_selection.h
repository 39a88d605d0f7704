// The symbol selection: one symbol of a circuit, single-line, layout or cabinet symbol
// database, picked from the project's own database, the qualified standard set or a
// manufacturer database. On a pick the paste buffer holds the symbol's drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/name_lists.h"
#include "win32.h"

namespace catpicker {

constexpr int32_t kSymbolsMost = 2048;
constexpr int32_t kSymbolNumbersMost = 248;
constexpr int32_t kSymbolNameSize = 36;
constexpr int32_t kQualifiedSymbolOffset = 2048;
constexpr int32_t kWindowNotSet = -16384;

#pragma pack(push, 1)
// The selection state of one kind and source, kept in its state file.
struct [[gnu::packed]] SymbolSelectState {
  uint8_t changed;
  int16_t last;
  char lastName[kSymbolNameSize];
  int32_t windowX;
  int32_t windowY;
  uint8_t group;
  int32_t mode;
  uint32_t groupsLow;
  uint32_t groupsHigh;
  char search[kSymbolNameSize];
};
#pragma pack(pop)
static_assert(sizeof(modulekit::SymbolIndexEntry::name) == kSymbolNameSize);
static_assert(sizeof(SymbolSelectState) == 96);
static_assert(offsetof(SymbolSelectState, windowX) == 39);
static_assert(offsetof(SymbolSelectState, group) == 47);
static_assert(offsetof(SymbolSelectState, mode) == 48);
static_assert(offsetof(SymbolSelectState, groupsLow) == 52);
static_assert(offsetof(SymbolSelectState, search) == 60);

// Mode bits of the state.
enum SymbolMode : int32_t {
  kModeAll = 1,
  kModeName = 2,
  kModeNumber = 4,
  kModeGroups = 8,
  kModeUngrouped = 0x10,
};

// One symbol database kind.
struct SymbolKind {
  int32_t kindCode;       // the selection kind code
  int32_t argument;       // the kind argument of the entry, also the Segbase unit
  const char* word;       // the database name word
  const char* identification;
  int32_t catalogueKind;  // the kind's state in the qualified-database table
  int32_t catalogueType;  // the catalogue type of the open
  bool place;             // layout and cabinet symbols carry a place record
};
// The kind of an entry argument 4-7; null for any other.
const SymbolKind* SymbolKindOf(int32_t argument);

enum SymbolEntry { kEntryCircuit, kEntrySymbol, kEntryNumbers };

// One selection.
struct SymbolRun {
  const SymbolKind* kind = nullptr;
  SymbolEntry entry = kEntrySymbol;
  SymbolSelectState state{};
  std::vector<modulekit::SymbolIndexEntry> master;   // the index as read (reduced to a caller's list)
  std::vector<modulekit::SymbolIndexEntry> working;  // what the dialog shows
  int32_t indexSize = 0;                  // the full index, before a reduction
  std::vector<int16_t> numbers;           // the caller's list of numbers
  int32_t current = -1;                   // the current symbol
  int32_t result = -1;
  int32_t view = 0;
  int32_t group = 0;                      // the caller's preset group, 0 none
  int32_t viewRequired = 0;
  bool ownsUnits = true;
  int32_t unit = 0;
  char prefix[256] = "";                  // of the source's Segbase state
  int32_t firstShown = 0;                 // first entry of the matrix page
};
SymbolRun& Symbols();

// The symbol index of the open unit: its entries, or empty when the count is out of
// range or the entries' segment is not exactly count x 38 bytes long. The count, or a
// negative Segbase result when the index cannot be read.
int32_t SymbolIndexRead(int32_t unit, std::vector<modulekit::SymbolIndexEntry>* list);
// The index reduced to a caller's numbers: one entry per number in the order given, up
// to the first 0 or 248 numbers; a number the index does not hold gives an empty entry.
std::vector<modulekit::SymbolIndexEntry> SymbolListReduce(const std::vector<modulekit::SymbolIndexEntry>& index,
                                               const std::vector<int16_t>& numbers);
// A reset state: unchanged, no last symbol, the unnamed text, no window position.
void SymbolStateReset(SymbolSelectState* state);

// Loads the drawing of a symbol of the selection's unit into the paste buffer (for a
// cabinet with a view of 2 or more, that view's drawing): the bytes, 0 for nothing.
int32_t SymbolPasteLoad(int32_t number, int32_t view);

// The entries. 1 when a symbol was chosen.
int32_t CircuitSymbolSelect(HWND owner, int32_t* symbol);
int32_t SymbolSelect(HWND owner, int32_t kind, int32_t* symbol, char* name, int32_t group, int32_t* view,
                     int32_t sources, int32_t viewRequired);
int32_t SymbolNumbersSelect(HWND owner, int32_t* symbol, char* name, const int32_t* numbers, int32_t sources,
                            int32_t group);

// The matrix dialog's procedure, exported as `SzimbDlgProc`.
INT_PTR CALLBACK SymbolMatrixDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The current symbol as the pick, after the checks a cabinet needs: true when the dialog
// ended with it.
bool SymbolConfirm(HWND dialog);
// Another source chosen in the combo: false when the dialog ended with 0.
bool SymbolSourceChange(HWND dialog);

}  // namespace catpicker
