// The drawings of circuit symbols the modules read, from the module's own symbol
// database or, for numbers above 2048, from the qualified one of the electrical shell.
#pragma once

#include <cstdint>

namespace modulelib {

// The level of the symbol databases the module reads its symbol drawings from (1 until
// the module sets another).
int32_t& SymbolDataLevel();
// Where the frame of a circuit symbol is read: numbers above 2048 are the qualified
// circuit symbol database's, whose unit and number there `unit` and `number` become;
// false, with the system log line [2002] of the frame's load, when that database has no
// unit in 17-127. Numbers up to 2048 are left as they are.
bool CircuitSymbolFrameSource(int& unit, int& number);
// The largest symbol drawing a module reads.
constexpr int CIRCUIT_SYMBOL_MOST_BYTES = 128000;
// Empties the current record buffer and reads the drawing of a circuit symbol (segment
// 1 of its element, at most CIRCUIT_SYMBOL_MOST_BYTES) into `buffer`. Numbers above 2048
// address the qualified circuit symbol database, whose unit must lie in 17-127. The
// bytes read; 0 for a number below 1, a qualified database not open, or a failed read.
int CircuitSymbolLoad(int unit, int number, void* buffer);
// The designation record of a circuit symbol (segment 2 of its element at `level`).
constexpr int kCircuitSymbolMarkBytes = 50;
// Clears the 50-byte record and reads it for a symbol number above 0; numbers above 2048
// read the qualified circuit symbol database, as CircuitSymbolLoad does. A missing or
// short segment leaves the record cleared (its tail cleared).
void CircuitSymbolMarkLoad(int unit, int level, int number, uint8_t* record50);
// The frame element of a circuit symbol: its first characteristic value on level 1, or
// -1 when that is 0 or less (also for numbers below 1). Numbers above 2048 read the
// qualified circuit symbol database, as CircuitSymbolLoad does; 1 when its unit is not
// valid (with the system log line), else 0.
int CircuitSymbolFrameElementLoad(int unit, int number, int32_t* frame);

}  // namespace modulelib
