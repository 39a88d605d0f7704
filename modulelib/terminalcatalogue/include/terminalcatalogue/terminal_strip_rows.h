// The row list of one rail's terminal strip as the strip editor and its check keep it
// in memory (and the connection place unit stores it): terminals, devices between
// them, separators, end plates, end brackets and the ends of strip parts in rail order,
// with the strip's connection points beside them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "connectionplace/terminal_strip_list.h"
#include "win32.h"

namespace modulelib {
struct ConnectionPointTable;
}  // namespace modulelib

namespace terminalcatalogue {

// What the strip editor keeps of each terminal's connection point (the row's number).
struct StripConnectionPoint {
  int16_t potentialGroup = -1;  // negative: none
  uint8_t bridgeMark[2] = {255, 255};  // 255: none
  int16_t bridgeNumber[2] = {};
  uint8_t connectionKind = 0;  // 1 lamella start, 2 middle, 3 end
  uint8_t busbarCode[2] = {};
};
struct StripConnectionPoints {
  const StripConnectionPoint* points = nullptr;
  int32_t count = 0;
};

// The strip's view of a rail's connection-point table, entry for entry (a terminal row's
// number indexes both): the first level's potential group, its two bridge group marks
// with their group identities, its jumper run kind and its two code bridge marks.
void StripConnectionPointsTake(const modulelib::ConnectionPointTable& table, std::vector<StripConnectionPoint>& out);

// The rows of a list that can be trusted: its count kept inside the block.
inline int32_t StripRowCount(const connectionplace::TerminalStripRowList& list) {
  return std::clamp(list.count, 0, connectionplace::kStripRowListMost);
}

// A row continues into the next one (a bridge 'e', a lamella start or middle, a busbar
// start, middle or through), or from the previous one (a lamella middle or end, a busbar
// end, middle or through).
bool RowContinuesNext(const connectionplace::TerminalStripRow& row);
bool RowContinuesPrevious(const connectionplace::TerminalStripRow& row);
// A busbar code that goes on past the row, or that ends a run there.
bool BusbarCodeJoinsBack(uint8_t code);  // 2, 3, 4, 20, 30

// Numbers the rows by kind (a terminal keeps its connection point), gives end plates and
// separators the larger size of their neighbours and runs the positions up, starting
// again behind every part end.
void TerminalStripRowsLayout(connectionplace::TerminalStripRowList* list);
// The maker number most terminal rows carry (8 and above not counted); a tie goes to
// the lower number; 0 without terminal rows.
int32_t StripMajorityMakerGet(const connectionplace::TerminalStripRowList& list);
// The status of the nearest terminal row: direction 2 the rows before (nearest first),
// then those after; direction 1 only those after; 0 when none.
uint8_t NearestTerminalStatus(const connectionplace::TerminalStripRowList& list, int32_t row, int32_t direction);

// The connection kind (1 lamella start, 2 middle, 3 end) a terminal keeps after its two
// wire flag words: 0 when none is left.
int32_t TerminalEffectiveConnectionKind(int32_t kind, int32_t flagsA, int32_t flagsB);
// 1 when terminal `d` of the rail's connection points is joined to terminal d - 1 (a
// common bridge, a lamella or a busbar running on), so that nothing may stand between
// them; 0 for d <= 0 or past the table.
int32_t TerminalJoinedToPrevious(const modulelib::ConnectionPointTable& terminals, int32_t d);

}  // namespace terminalcatalogue
