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
struct BlockSymbolRecord {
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
  SymbolDataRecord data;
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

// The target in effect for block symbol `number`: true with the target and its flags,
// false (the number unchanged or the symbol's own) when there is none. `mark` receives
// bit 1 when a target was chosen and 5 when a manual one was looked at.
bool EffectiveBlockSymbol(int32_t number, int32_t* target, uint8_t* flags, int32_t* mark);
// A symbol number of the block mapped to its target; 0, negative numbers and numbers
// above 4096 stay as they are.
int32_t BlockSymbolNumberRedirect(int32_t number);
// Whether a used own symbol lacks a fitting target (true), with the text (21109,
// 21110, 21111) and the icon the paste settings box shows; with a dialog the text goes
// into its control 10502.
bool BlockPasteSymbolCheck(HWND dialog, int32_t* textId, int32_t* icon);

}  // namespace circuit
