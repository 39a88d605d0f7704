// The drawings of circuit symbols, from the module's own symbol database or from the
// qualified one of the electrical shell.
#include "symbols/symbol_load.h"

#include <cstring>

#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "frame/module_log.h"
#include "frame/segment_readers.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kQualifiedSymbolFirst = 2048;
constexpr int kQualifiedUnitFirst = 17;
constexpr int kQualifiedUnitLast = 127;
constexpr int kCircuitSymbolSlot = 0;

int QualifiedCircuitSymbolUnit() {
  Ell* ell = ModuleEll();
  if (ell == nullptr || ell->QualifiedTable == nullptr) return 0;
  const auto* table = reinterpret_cast<const QualifiedDatabaseTable*>(ell->QualifiedTable);
  return table->Symbol[kCircuitSymbolSlot].Unit;
}

// Symbols above 2048 are the qualified symbol database's: their unit and number there,
// or false with the log line of `step` when that database has no valid unit.
bool QualifiedSymbolResolve(int& unit, int& number, const char* step) {
  if (number <= kQualifiedSymbolFirst) return true;
  unit = QualifiedCircuitSymbolUnit();
  if (unit < kQualifiedUnitFirst || unit > kQualifiedUnitLast) {
    ModuleSystemLog(step, "'Minősített' szimbólum adatbázis logikai egységszám hiba!"_cp);
    return false;
  }
  number -= kQualifiedSymbolFirst;
  return true;
}

}  // namespace

bool CircuitSymbolFrameSource(int& unit, int& number) {
  return QualifiedSymbolResolve(unit, number, "Áramutas szimbólum keretének betöltése: [2002]"_cp);
}

int32_t& SymbolDataLevel() {
  static int32_t level = 1;
  return level;
}

int CircuitSymbolLoad(int unit, int number, void* buffer) {
  // The symbol's records start a new drawing: the shell's layer sort of the old one goes.
  Sort_grafik_layers_clear();
  if (number < 1 || buffer == nullptr) return 0;
  if (!QualifiedSymbolResolve(unit, number, "Áramutas szimbólum betöltés: [2001]"_cp)) return 0;
  int read = 0;
  if (DataBaseSegmensRead(unit, SymbolDataLevel(), number, 1, buffer, CIRCUIT_SYMBOL_MOST_BYTES, &read) != 0)
    return 0;
  return read;
}

void CircuitSymbolMarkLoad(int unit, int level, int number, uint8_t* record50) {
  std::memset(record50, 0, kCircuitSymbolMarkBytes);
  if (number < 1) return;
  if (!QualifiedSymbolResolve(unit, number, "Áramutas szimbólum tervjel betöltés: [2003]"_cp)) return;
  int read = 0;
  // A failed or short read leaves the rest of the record cleared.
  DataBaseSegmensRead(unit, level, number, 2, record50, kCircuitSymbolMarkBytes, &read);
}

int CircuitSymbolFrameElementLoad(int unit, int number, int32_t* frame) {
  *frame = -1;
  if (number < 1) return 0;
  if (!CircuitSymbolFrameSource(unit, number)) return 1;
  int16_t values[1] = {};
  if (DataBaseJellemzoRead(unit, 1, number, values, 1) == 0 && values[0] > 0) *frame = values[0];
  return 0;
}

}  // namespace modulelib
