// The strip editor's edits of one row: a part end, a separator or an empty part put in
// or taken out, or the separator fitted onto a terminal switched.
#include "strip_row_edits.h"

#include <algorithm>

#include "../model/strip_rows_access.h"

namespace terminalcatalogue {

namespace {

using striprows::Copy;
using Outcome = StripEditOutcome;

constexpr int32_t kFittedSlot = 3;
enum : uint8_t { kSlotUsed = 0x01, kSlotError = 0x02, kSlotFound = 0x08, kSlotChanged = 0x10 };
// Outside a check a list that is not an item list is only refused: no finding is logged.
constexpr int32_t kNotReported = 0;

bool HasRow(const StripUnderCheck& strip, int32_t r) {
  return strip.rows && strip.accessories && r >= 0 && r < StripRowCount(*strip.rows);
}

// The row removed with an end bracket right behind it, one right in front of it and an
// end plate in front of that bracket.
void PartRowRemove(StripUnderCheck& strip, int32_t r) {
  const connectionplace::TerminalStripRowList& rows = *strip.rows;
  if (r + 1 < StripRowCount(rows) && rows.rows[r + 1].kind == connectionplace::kRowEndBracket) StripRowRemove(strip, r + 1);
  StripRowRemove(strip, r);
  if (r > 0 && rows.rows[r - 1].kind == connectionplace::kRowEndBracket) {
    StripRowRemove(strip, r - 1);
    if (r > 1 && rows.rows[r - 2].kind == connectionplace::kRowEndPlate) StripRowRemove(strip, r - 2);
  }
  TerminalStripRowsLayout(strip.rows);
}

// The separator at `p` takes the one of the terminal before it.
Outcome SeparatorTake(StripUnderCheck& strip, int32_t p) {
  connectionplace::TerminalStripRow& before = strip.rows->rows[p - 1];
  const int32_t unit = RowCatalogueUnit(before);
  StripListForget();
  if (unit > kNoListsUnit && !StripListLoad(unit, kSeparatorList, 2, kNotReported, before.maker.Name))
    return Outcome::kNotItemList;
  const int32_t entry = ItemListFind(*strip.rows, p - 1, kSeparatorSingle, unit);
  connectionplace::TerminalStripRow& row = strip.rows->rows[p];
  if (entry < 0) {
    StripRowWithoutItem(row, 1.5);
    row.flags = connectionplace::kRowMade | connectionplace::kRowChanged | connectionplace::kRowError;
    row.status = before.status;
    return Outcome::kDoneWithoutItem;
  }
  StripRowFromEntry(row, FunctionItemList()[entry], true);
  row.maker = before.maker;
  row.status = before.status;
  row.flags = connectionplace::kRowCatalogue | connectionplace::kRowChanged;
  return Outcome::kDone;
}

// The row of `kind` at `r` taken out, else a new one put in front of or behind it; the
// new row is filled as its kind takes it.
Outcome KindRowToggle(StripUnderCheck& strip, int32_t r, char kind, bool before, double emptyWidth) {
  if (!HasRow(strip, r)) return Outcome::kNoRow;
  connectionplace::TerminalStripRowList& rows = *strip.rows;
  if (rows.rows[r].kind == kind) {
    PartRowRemove(strip, r);
    return Outcome::kDone;
  }
  const int32_t count = StripRowCount(rows);
  if (count >= connectionplace::kStripRowLimit) return Outcome::kRowLimit;
  const int32_t p = before ? r : std::min(r + 1, count);
  const bool part = kind == connectionplace::kRowPartEnd || kind == connectionplace::kRowEmptyPart;
  if (part && (p == 0 || p == count)) return Outcome::kAtStripEnd;
  if (!before && p < count && rows.rows[p].kind == kind) return Outcome::kBesideSameKind;
  if (before && p > 0 && rows.rows[p - 1].kind == kind) return Outcome::kBesideSameKind;
  if (p > 0 && p < count && rows.rows[p].kind == connectionplace::kRowTerminal && RowContinuesNext(rows.rows[p - 1]))
    return Outcome::kJoinedToBefore;
  if (!StripRowInsert(strip, p)) return Outcome::kRowLimit;
  rows.rows[p].kind = kind;
  Outcome outcome = Outcome::kDone;
  if (kind == connectionplace::kRowSeparator && p > 0) {
    outcome = SeparatorTake(strip, p);  // a refused item leaves the new row without one
  } else if (kind == connectionplace::kRowEmptyPart) {
    rows.rows[p].width = emptyWidth;
    rows.rows[p].flags = connectionplace::kRowChanged;
  }
  TerminalStripRowsLayout(&rows);
  return outcome;
}

}  // namespace

StripEditOutcome StripPartEndToggle(StripUnderCheck& strip, int32_t row, bool before) {
  return KindRowToggle(strip, row, connectionplace::kRowPartEnd, before, 0.0);
}

StripEditOutcome StripSeparatorToggle(StripUnderCheck& strip, int32_t row, bool before) {
  return KindRowToggle(strip, row, connectionplace::kRowSeparator, before, 0.0);
}

StripEditOutcome StripEmptyPartToggle(StripUnderCheck& strip, int32_t row, bool before, double width) {
  return KindRowToggle(strip, row, connectionplace::kRowEmptyPart, before, width);
}

StripEditOutcome StripFittedSeparatorSwitch(StripUnderCheck& strip, int32_t r) {
  if (!HasRow(strip, r)) return Outcome::kNoRow;
  const connectionplace::TerminalStripRow& row = strip.rows->rows[r];
  if (row.kind != connectionplace::kRowTerminal) return Outcome::kNotTerminal;
  AccessoryPart& slot = strip.accessories->rows[r][kFittedSlot];
  if (slot.bits & kSlotUsed) {
    slot = AccessoryPart{};
    return Outcome::kDone;
  }
  if (r > 0 && RowContinuesNext(strip.rows->rows[r - 1])) return Outcome::kJoinedToBefore;
  const int32_t unit = RowCatalogueUnit(row);
  StripListForget();
  // A refused switch leaves the slot free.
  if (unit > kNoListsUnit && !StripListLoad(unit, kFittedSeparatorList, 2, kNotReported, row.maker.Name))
    return Outcome::kNotItemList;
  slot.bits = kSlotUsed | kSlotChanged;
  const int32_t entry = ItemListFind(*strip.rows, r, kFittedSeparatorSingle, unit);
  if (entry < 0) {
    Copy(slot.refs[0].typeName, sizeof slot.refs[0].typeName, kNoItemText);
    slot.bits |= kSlotError;
    return Outcome::kDoneWithoutItem;
  }
  const ItemRefGroup& item = FunctionItemList()[entry].item;
  slot.refs[0].group = item.group;
  Copy(slot.refs[0].typeName, sizeof slot.refs[0].typeName, item.typeName);
  slot.refs[0].type = item.type;
  slot.refs[0].item = item.item;
  slot.bits |= kSlotFound;
  slot.runBits = 0x01 | 0x02 | 0x04;
  return Outcome::kDone;
}

}  // namespace terminalcatalogue
