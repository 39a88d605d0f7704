// The strip editor's operation on a double-clicked row: a part end, a separator or an
// empty part put in or taken out, or the separator fitted onto a terminal switched.
#include <algorithm>
#include <cstring>

#include "terminalcatalogue/strip_check.h"
#include "../model/strip_rows_access.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "../model/terminal_catalogue_state.h"

namespace terminalcatalogue {

namespace {

using striprows::Copy;
using striprows::Count;
using striprows::Row;
using striprows::Rows;

constexpr int32_t kFittedSlot = 3;
constexpr int32_t kTooManyRows = 500;
constexpr int32_t kStopIcon = 16;
enum : uint8_t { kSlotUsed = 0x01, kSlotError = 0x02, kSlotFound = 0x08, kSlotChanged = 0x10 };
// Outside a check a list that is not an item list is only refused: no finding is logged.
constexpr int32_t kNotReported = 0;



int32_t Refuse() {
  MessageBeep(0);
  return 1;
}

int32_t FittedSeparatorSwitch(int32_t r) {
  if (Row(r).kind != connectionplace::kRowTerminal) return Refuse();
  AccessoryPart& slot = CurrentStrip().accessories->rows[r][kFittedSlot];
  if (slot.bits & kSlotUsed) {
    slot = AccessoryPart{};
    return 0;
  }
  if (r > 0 && RowContinuesNext(Row(r - 1))) return Refuse();
  const int32_t unit = RowCatalogueUnit(Row(r));
  StripListForget();
  // A refused switch leaves the slot free.
  if (unit > kNoListsUnit && !StripListLoad(unit, kFittedSeparatorList, 2, kNotReported, Row(r).maker.Name))
    return Refuse();
  slot.bits = kSlotUsed | kSlotChanged;
  const int32_t entry = ItemListFind(r, kFittedSeparatorSingle, unit);
  if (entry < 0) {
    Copy(slot.refs[0].typeName, sizeof slot.refs[0].typeName, kNoItemText);
    slot.bits |= kSlotError;
    MessageBeep(0);
    return 0;
  }
  const ItemRefGroup& item = FunctionItemList()[entry].item;
  slot.refs[0].group = item.group;
  Copy(slot.refs[0].typeName, sizeof slot.refs[0].typeName, item.typeName);
  slot.refs[0].type = item.type;
  slot.refs[0].item = item.item;
  slot.bits |= kSlotFound;
  slot.runBits = 0x01 | 0x02 | 0x04;
  return 0;
}

// The row removed with an end bracket right behind it, one right in front of it and an
// end plate in front of that bracket.
void PartRowRemove(int32_t r) {
  if (r + 1 < Count() && Row(r + 1).kind == connectionplace::kRowEndBracket) StripRowRemove(r + 1);
  StripRowRemove(r);
  if (r > 0 && Row(r - 1).kind == connectionplace::kRowEndBracket) {
    StripRowRemove(r - 1);
    if (r > 1 && Row(r - 2).kind == connectionplace::kRowEndPlate) StripRowRemove(r - 2);
  }
  TerminalStripRowsLayout(&Rows());
}

// The separator of the terminal before the new row: 1 when its list is not an item list.
int32_t SeparatorTake(int32_t p) {
  connectionplace::TerminalStripRow& before = Row(p - 1);
  const int32_t unit = RowCatalogueUnit(before);
  StripListForget();
  if (unit > kNoListsUnit && !StripListLoad(unit, kSeparatorList, 2, kNotReported, before.maker.Name)) return Refuse();
  const int32_t entry = ItemListFind(p - 1, kSeparatorSingle, unit);
  connectionplace::TerminalStripRow& row = Row(p);
  if (entry < 0) {
    Copy(row.typeText, sizeof row.typeText, kNoItemText);
    row.width = 1.5;
    row.height = 40.0;
    row.flags = connectionplace::kRowMade | connectionplace::kRowChanged | connectionplace::kRowError;
    row.status = before.status;
    MessageBeep(0);
    return 0;
  }
  const FunctionItemEntry& e = FunctionItemList()[entry];
  row.maker = before.maker;
  row.status = before.status;
  Copy(row.typeText, sizeof row.typeText, e.item.typeName);
  Copy(row.articleText, sizeof row.articleText, e.item.itemName);
  row.group = e.item.group;
  row.type = e.item.type;
  row.item = e.item.item;
  row.width = e.width;
  row.height = e.height;
  row.flags = connectionplace::kRowCatalogue | connectionplace::kRowChanged;
  return 0;
}

}  // namespace

int32_t StripRowOperation(HWND owner, int32_t r, int32_t operation, int32_t before) {
  if (r < 0 || !CurrentStrip().rows || r >= Count()) return Refuse();
  if (operation == 2) return FittedSeparatorSwitch(r);
  const char kinds[] = {connectionplace::kRowPartEnd, connectionplace::kRowSeparator, 0, connectionplace::kRowEmptyPart};
  if (operation < 0 || operation > 3) return Refuse();
  const char kind = kinds[operation];
  if (Row(r).kind == kind) {
    PartRowRemove(r);
    return 0;
  }
  const int32_t count = Count();
  if (count >= connectionplace::kStripRowLimit) {
    terminalcatalogue::Globals().box(owner, terminalcatalogue::Globals().resources, kTooManyRows, "", kStopIcon, 0);
    return 1;
  }
  const int32_t p = before ? r : std::min(r + 1, count);
  const bool part = kind == connectionplace::kRowPartEnd || kind == connectionplace::kRowEmptyPart;
  if (part && (p == 0 || p == count)) return Refuse();
  if (!before && p < count && Row(p).kind == kind) return Refuse();
  if (before && p > 0 && Row(p - 1).kind == kind) return Refuse();
  if (p > 0 && p < count && Row(p).kind == connectionplace::kRowTerminal && RowContinuesNext(Row(p - 1))) return Refuse();
  if (!StripRowInsert(p)) return Refuse();
  Row(p).kind = kind;
  int32_t result = 0;
  if (kind == connectionplace::kRowSeparator && p > 0) {
    result = SeparatorTake(p);  // a refused item leaves the new row without one
  } else if (kind == connectionplace::kRowEmptyPart) {
    Row(p).width = TerminalState().current.spaceLong;
    Row(p).flags = connectionplace::kRowChanged;
  }
  TerminalStripRowsLayout(&Rows());
  return result;
}

}  // namespace terminalcatalogue
