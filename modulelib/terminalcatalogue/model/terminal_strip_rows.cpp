// The derived fields of a strip's rows (numbers, heights, running positions), what the
// rows' codes say about their neighbours, and the strip's majority maker.
#include "terminalcatalogue/terminal_strip_rows.h"

#include <algorithm>

#include "pointfiles/connection_kind.h"
#include "pointfiles/point_records.h"

using namespace modulelib;

namespace terminalcatalogue {

namespace {

bool BusbarContinuesNext(uint8_t code) { return code == 1 || code == 3 || code == 4 || code == 10 || code == 30; }


// One transformation of a connection kind by a wire flag code.
int32_t KindByCode(int32_t kind, int32_t code) {
  switch (code) {
    case 3: return kind == 1 ? 0 : kind == 2 ? 3 : kind;
    case 5: return kind == 2 ? 1 : kind == 3 ? 0 : kind;
    case 7: return 0;
    default: return kind;
  }
}

}  // namespace

void StripConnectionPointsTake(const ConnectionPointTable& table, std::vector<StripConnectionPoint>& out) {
  const int32_t count = std::clamp<int32_t>(table.count, 0, kConnectionPointsBuffer);
  out.assign(static_cast<size_t>(count), StripConnectionPoint{});
  for (int32_t i = 0; i < count; ++i) {
    const ConnectionPointLevel& level = table.entries[i].sub[0];
    StripConnectionPoint& point = out[static_cast<size_t>(i)];
    point.potentialGroup = level.potential < 0 ? int16_t{-1} : level.potential;
    point.bridgeMark[0] = static_cast<uint8_t>(level.sideA);
    point.bridgeMark[1] = static_cast<uint8_t>(level.sideB);
    point.bridgeNumber[0] = level.chainA;
    point.bridgeNumber[1] = level.chainB;
    point.connectionKind = static_cast<uint8_t>(level.kind);
    point.busbarCode[0] = level.thirdSource;
    point.busbarCode[1] = level.fourthSource;
  }
}

bool BusbarCodeJoinsBack(uint8_t code) { return code == 2 || code == 3 || code == 4 || code == 20 || code == 30; }

bool RowContinuesNext(const connectionplace::TerminalStripRow& row) {
  return row.bridge1 == connectionplace::kBridgeToNext || row.bridge2 == connectionplace::kBridgeToNext || row.lamella == 1 || row.lamella == 2 ||
         BusbarContinuesNext(row.busbar1) || BusbarContinuesNext(row.busbar2);
}

bool RowContinuesPrevious(const connectionplace::TerminalStripRow& row) {
  return row.lamella == 2 || row.lamella == 3 || BusbarCodeJoinsBack(row.busbar1) || BusbarCodeJoinsBack(row.busbar2);
}

void TerminalStripRowsLayout(connectionplace::TerminalStripRowList* list) {
  const int32_t count = std::clamp(list->count, 0, connectionplace::kStripRowListMost);
  int16_t separators = 0, partEnds = 0, brackets = 0, plates = 0;
  double sum = 0.0;
  for (int32_t r = 0; r < count; ++r) {
    connectionplace::TerminalStripRow& row = list->rows[r];
    if (row.kind == connectionplace::kRowEndPlate || row.kind == connectionplace::kRowSeparator) {
      row.number = row.kind == connectionplace::kRowEndPlate ? ++plates : ++separators;
      const double before = r > 0 ? list->rows[r - 1].height : 0.0;
      const double after = r + 1 < count ? list->rows[r + 1].height : 0.0;
      if (r == 0) {
        row.height = after;
      } else if (r + 1 == count) {
        row.height = before;
      } else {
        row.height = std::max(before, after);
      }
    } else if (row.kind == connectionplace::kRowEndBracket) {
      row.number = ++brackets;
    }
    if (row.width >= 0.0 && row.width < 999.9) sum += row.width;
    row.position = sum;
    if (row.kind == connectionplace::kRowPartEnd) {
      row.number = ++partEnds;
      sum = 0.0;
    }
  }
}

int32_t StripMajorityMakerGet(const connectionplace::TerminalStripRowList& list) {
  int32_t counts[8] = {};
  const int32_t count = std::clamp(list.count, 0, connectionplace::kStripRowListMost);
  for (int32_t r = 0; r < count; ++r) {
    const connectionplace::TerminalStripRow& row = list.rows[r];
    if (row.kind == connectionplace::kRowTerminal && row.makerNumber < 8) ++counts[row.makerNumber];
  }
  int32_t best = 0;
  for (int32_t m = 1; m < 8; ++m)
    if (counts[m] > counts[best]) best = m;
  return counts[best] > 0 ? best : 0;
}

uint8_t NearestTerminalStatus(const connectionplace::TerminalStripRowList& list, int32_t row, int32_t direction) {
  const int32_t count = std::clamp(list.count, 0, connectionplace::kStripRowListMost);
  if (direction == 2)
    for (int32_t r = std::min(row, count) - 1; r >= 0; --r)
      if (list.rows[r].kind == connectionplace::kRowTerminal) return list.rows[r].status;
  for (int32_t r = std::max(row + 1, 0); r < count; ++r)
    if (list.rows[r].kind == connectionplace::kRowTerminal) return list.rows[r].status;
  return 0;
}

int32_t TerminalEffectiveConnectionKind(int32_t kind, int32_t flagsA, int32_t flagsB) {
  if (kind <= 0) return kind;
  if (flagsA & 0x01) kind = KindByCode(kind, flagsA & 7);
  if (flagsB & 0x01) kind = KindByCode(kind, flagsB & 7);
  if (flagsA & 0x08) kind = KindByCode(kind, (flagsA >> 3) & 7);
  if (flagsB > 0 && (flagsB & 0x08)) kind = KindByCode(kind, (flagsB >> 3) & 7);
  return kind;
}

int32_t TerminalJoinedToPrevious(const ConnectionPointTable& terminals, int32_t d) {
  const int32_t count = std::clamp<int32_t>(terminals.count, 0, kConnectionPointsBuffer);
  if (d <= 0 || d >= count) return 0;
  const ConnectionPointLevel& own = terminals.entries[d].sub[0];
  const ConnectionPointLevel& before = terminals.entries[d - 1].sub[0];
  if (own.sideA > 0 && own.sideA == before.sideA && own.chainA == before.chainA) return 1;
  // A lamella middle or end decides by what its wire flags leave of it.
  if (own.kind == 2 || own.kind == 3) {
    const int8_t effective = ConnectionLevelEffectiveKind(own);
    return effective == 2 || effective == 3 ? 1 : 0;
  }
  const uint8_t upper = own.thirdSource;
  if (upper == 2 || upper == 3 || upper == 4 || upper == 5 || upper == 20 || upper == 30) return 1;
  if (own.sideB > 0 && own.sideB == before.sideB && own.chainB == before.chainB) return 1;
  return 0;
}

}  // namespace terminalcatalogue
