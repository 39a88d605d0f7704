// The strip checks the ordering passes need first.
#include "terminal_checks.h"

#include <algorithm>
#include <memory>

#include "circuitshell/junction_list.h"
#include "circuitshell/junction_records.h"
#include "pointfiles/point_files.h"
#include "stores/catalogues.h"
#include "terminal_order.h"
#include "terminal_tables.h"

namespace {

constexpr uint8_t kSlotJunction = 4;

// The potential of the chain with the junction number: the first entry of the number,
// or, when it has none, the first of the entries right after it that carry the same
// number and a potential.
int32_t JunctionChainPotential(const JunctionPlaceRecord& record, int32_t number) {
  const int32_t count = std::clamp<int32_t>(record.count, 0, kJunctionEntriesMaximum);
  for (int32_t e = 0; e < count; ++e) {
    if (record.entries[e].chain != number) continue;
    for (int32_t f = e; f < count && record.entries[f].chain == number; ++f)
      if (record.entries[f].potential != -1) return record.entries[f].potential;
    return -1;
  }
  return -1;
}

}  // namespace

void TakeJunctionPotentials() {
  TerminalTable& table = ConnectionPoints();
  const int32_t place = TerminalStrip().place;
  bool opened = false, failed = false;
  std::unique_ptr<JunctionPlaceRecord> record;
  for (int32_t i = 0; i < table.count && !failed; ++i) {
    TerminalRecord& r = table.entries[i];
    if (r.inUse <= 0) continue;
    const int levels = std::clamp<int>(r.subPoints, 1, 4);
    for (int l = 0; l < levels && !failed; ++l) {
      ConnectionPointLevel& level = r.sub[l];
      for (const ConnectionReferenceGroup& slot : level.references) {
        if (level.potential >= 0) break;
        if (slot.head[0] != kSlotJunction || slot.head[1] != place) continue;
        if (!opened) {
          opened = true;
          if (JunctionListOpen(0, 0) != -1) {
            failed = true;
            break;
          }
        }
        if (!record) {
          record = std::make_unique<JunctionPlaceRecord>();
          int32_t current = -1;
          JunctionProjectListRead(place - 1, reinterpret_cast<uint8_t*>(record.get()), &current);
        }
        const int32_t potential = JunctionChainPotential(*record, slot.values[1]);
        if (potential >= 0) level.potential = static_cast<int16_t>(potential);
      }
    }
  }
  if (opened && !failed) DataBaseUnitCloseQuiet(kJunctionUnit);
}

void TrimEmptyTail() {
  TerminalTable& table = ConnectionPoints();
  while (table.count > 0 && static_cast<uint8_t>(table.entries[table.count - 1].inUse) == 255) --table.count;
}
