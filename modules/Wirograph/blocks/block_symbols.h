// The symbols a block carries (numbers 1 to 2048 the own circuit symbol database's,
// 2049 to 4096 the qualified database's), each with its manual and automatic target in
// the current symbol databases, and the target that is in effect for a paste.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/symbol_data_record.h"
#include "win32.h"

namespace circuit {

constexpr int32_t kBlockSymbols = 4096;
constexpr int32_t kBlockOwnSymbols = 2048;
// Flag bits of a symbol redirection.
constexpr uint8_t kSymbolSwitchedOff = 0x01;
constexpr uint8_t kSymbolFits = 0x08;
constexpr uint8_t kSymbolQualified = 0x80;

#pragma pack(push, 1)
struct [[gnu::packed]] BlockSymbolRecord {
  uint8_t used;
  uint8_t variant[4];
  char name[36];
  int16_t dataPresence;
  int16_t manualTarget;
  int16_t manualTargetKept;
  int16_t automaticTarget;
  uint8_t manualFlags;
  uint8_t manualFlagsKept;
  uint8_t automaticFlags;
  char dataName[36];
  modulekit::SymbolDataRecord data;
};
#pragma pack(pop)
static_assert(sizeof(BlockSymbolRecord) == 1730);
static_assert(offsetof(BlockSymbolRecord, name) == 5);
static_assert(offsetof(BlockSymbolRecord, dataPresence) == 41);
static_assert(offsetof(BlockSymbolRecord, manualFlags) == 49);
static_assert(offsetof(BlockSymbolRecord, dataName) == 52);
static_assert(offsetof(BlockSymbolRecord, data) == 88);

// The loaded block's symbol table, entry n at index n - 1; null while the block carries
// none.
BlockSymbolRecord* BlockSymbolTable();
// The table made (zeroed) for a block that carries symbols; false without memory.
bool BlockSymbolTableAllocate();
void BlockSymbolTableFree();
// Whether the loaded block carries a symbol table with a symbol in use.
bool BlockHasSymbols();

// How well catalogue symbol data entry `data` (0-based) fits block symbol `symbol`
// (0-based): 0 a frame differs, 4 the frames agree, 6 the point counts too, 14 a full
// fit (every connection point has its counterpart).
uint8_t SymbolGeometryMatch(int32_t symbol, int32_t data);
// The manual targets taken from the catalogue's redirections and the automatic target
// of every used symbol of the loaded block found.
void BlockSymbolsResolve();

// The target in effect for block symbol `number`: true with the target and its flags,
// false (the number unchanged or the symbol's own) when there is none. `mark` receives
// bit 1 when a target was chosen and 5 when a manual one was looked at.
bool EffectiveBlockSymbol(int32_t number, int32_t* target, uint8_t* flags, int32_t* mark);
// A symbol number of the block mapped to its target; 0, negative numbers and numbers
// above 4096 stay as they are.
int32_t BlockSymbolNumberRedirect(int32_t number);
// Whether a used own symbol lacks a fitting target (true), with the text (21109,
// 21110, 21111) and the icon the paste settings box shows; with a dialog the text goes
// into its control 10502 and the icon into its control 10501.
bool BlockPasteSymbolCheck(HWND dialog, int32_t* textId, int32_t* icon);

// The module resource that holds block dialog text `id` (21101-21199): those numbers
// are the field lists' column titles in the module's resource library.
int32_t BlockTextResource(int32_t id);
// The text into `out`; `fallback` when the resource has none.
void BlockTextLoad(int32_t id, const char* fallback, char* out, int size);

// A catalogue symbol's geometry in variant `variant` copied into symbol record `index`
// of block device `device`: the record as read takes the number, the name with its
// connection numbers and the variant too; the working record and the current device's
// record (variant 0) only the geometry.
void BlockSymbolAssign(int32_t device, int32_t index, int32_t number, int32_t variant);
void BlockSymbolGeometryRefresh(int32_t device, int32_t index, int32_t variant);
void CurrentSymbolGeometryRefresh(int32_t index);

}  // namespace circuit
