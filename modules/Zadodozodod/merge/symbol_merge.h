// The symbol step of the field copy's merge: a source symbol number of one of the
// project's symbol catalogues is mapped to the target catalogue's symbol of the same
// name (for circuit symbols only with an equal frame, trying the names with "*" after
// them as well), or the symbol is copied into the target under a unique name with the
// frame it needs.
#pragma once

#include <cstdint>
#include <vector>

#include "plans/device_symbol_grid.h"

enum MergeSymbolKind {
  kSymbolFrame = 1,
  kSymbolCircuit = 2,
  kSymbolSingleLine = 3,
  kSymbolLayout = 4,
  kSymbolCabinet = 5,
};

struct SymbolTableEntry {
  int16_t number = 0;
  char name[37] = "";
  int16_t frame = 0;
  int16_t source = 0;
};

struct SymbolTable {
  std::vector<SymbolTableEntry> entries;  // at most 2048
};

// The target tables of the five kinds (index = kind), built by SymbolTableBuild.
SymbolTable& MergeSymbolTable(int kind);
void SymbolTableBuild(int unit, int kind, SymbolTable& table);
// Maps the source symbol `number` of the kind; `changed` is set when it was mapped.
void MergeSymbol(int targetUnit, int sourceUnit, int16_t& number, int kind, SymbolTable& table, int& changed);
// The cabinet symbols (entry 0) and layout symbols (the placed devices) of the placed
// apparatus of the open field's mounting places, each kind only when its units are
// open and its table built; entries of a qualified manufacturer keep their numbers.
void MergeCabinetPlaceSymbols(bool cabinets, bool layouts);

// 0 when the target frame's record equals the source frame record of the merge.
int SymbolFrameEqual(int targetUnit, int frame);
// The first target frame equal to the source frame record: 0 and `frame` its number.
int FindEqualCircuitFrame(int targetUnit, int16_t& frame, int& mapped);
// The source frame record the comparisons use.
modulekit::SymbolDataRecord& MergeSourceFrame();
// Two frame records describe the same frame: points, sides and point places.
bool FrameRecordsEqual(const modulekit::SymbolDataRecord& a, const modulekit::SymbolDataRecord& b);
