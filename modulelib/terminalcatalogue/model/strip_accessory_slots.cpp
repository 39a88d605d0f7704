// The last four passes of the strip check: short-circuit bridges between neighbouring
// terminals, lamellas and busbars over their runs, and separators fitted onto terminals
// at the edges of bridged groups, each in its accessory slot of the terminal rows. A
// slot in use is never overwritten by a found set; a missing one is marked " <Nincs>...".
#include <algorithm>
#include <cstring>

#include "terminalcatalogue/strip_check.h"
#include "strip_rows_access.h"
#include "terminalcatalogue/strip_editor_settings.h"

namespace terminalcatalogue {

namespace {

using striprows::Copy;
using striprows::Count;
using striprows::Row;
using striprows::Rows;

enum SlotNumber : int32_t { kLamellaSlot = 0, kBridgeSlot1 = 1, kBusbarSlot1 = 2, kFittedSlot = 3,
                            kBridgeSlot2 = 5, kBusbarSlot2 = 6 };
enum : uint8_t { kSlotUsed = 0x01, kSlotError = 0x02, kSlotMade = 0x04, kSlotFound = 0x08, kSlotChanged = 0x10 };
enum : uint8_t { kRunFirst = 0x01, kRunOn = 0x02 | 0x04 };
constexpr uint8_t kSlotFilled = kSlotMade | kSlotFound | kSlotUsed | kSlotChanged;
constexpr uint8_t kSlotMissing = kSlotMade | kSlotError | kSlotUsed | kSlotChanged;

AccessoryPart& Slot(int32_t row, int32_t slot) { return CurrentStrip().accessories->rows[row][slot]; }
bool SlotFree(int32_t row, int32_t slot) { return Slot(row, slot).refs[0].item <= 0; }
bool Terminal(int32_t r) { return r >= 0 && r < Count() && Row(r).kind == connectionplace::kRowTerminal; }


void RefFromGroup(ItemRef& ref, const ItemRefGroup& from) {
  ref.group = from.group;
  Copy(ref.typeName, sizeof ref.typeName, from.typeName);
  ref.type = from.type;
  ref.item = from.item;
}

// The slot's maker: the catalogue-table entry of the row's catalogue, when it names one.
void SlotMakerSet(AccessoryPart& slot, const connectionplace::TerminalStripRow& row) {
  std::memset(slot.maker, 0, sizeof slot.maker);
  const int32_t index = CatalogueTableIndex(row);
  if (index < kStripCatalogues && StripTables().catalogues[index].database.Name[0])
    std::memcpy(slot.maker, &StripTables().catalogues[index].database, sizeof slot.maker);
}

// A slot filled from set entry `entry`: the three items, the catalogue's maker, the bits.
void AccessorySlotFromSet(int32_t row, int32_t slot, int32_t entry, uint8_t rows, uint8_t runBits) {
  AccessoryPart& part = Slot(row, slot);
  const FunctionSetEntry& set = FunctionSetList()[entry];
  for (int32_t i = 0; i < 3; ++i) RefFromGroup(part.refs[i], set.items[i]);
  SlotMakerSet(part, Row(row));
  part.bits = kSlotFilled;
  part.runRows = rows;
  part.runBits = runBits;
}

void SlotMissing(int32_t row, int32_t slot) {
  AccessoryPart& part = Slot(row, slot);
  Copy(part.refs[0].typeName, sizeof part.refs[0].typeName, kNoItemText);
  part.bits = kSlotMissing;
}

bool HasSets() { return FunctionSetList() != nullptr; }

// The colour text of an accessory item of the row's catalogue.
bool ColourOf(int32_t unit, int32_t item, char* colour /* 24 */) {
  NominalDataRecord nominal{};
  if (NominalDataRead(unit, item, reinterpret_cast<uint8_t*>(&nominal)) != 0) return false;
  std::memcpy(colour, nominal.colour, sizeof nominal.colour);
  return true;
}

bool BridgesToNextOnly(const connectionplace::TerminalStripRow& r) {
  return (r.bridge1 == connectionplace::kBridgeToNext || r.bridge2 == connectionplace::kBridgeToNext) && r.bridge1 != connectionplace::kBridgeToPrevious &&
         r.bridge2 != connectionplace::kBridgeToPrevious;
}
bool BridgesFromPreviousOnly(const connectionplace::TerminalStripRow& r) {
  return (r.bridge1 == connectionplace::kBridgeToPrevious || r.bridge2 == connectionplace::kBridgeToPrevious) && r.bridge1 != connectionplace::kBridgeToNext &&
         r.bridge2 != connectionplace::kBridgeToNext;
}
bool JoinedBack(const connectionplace::TerminalStripRow& r) {
  return r.lamella == 2 || r.lamella == 3 || BusbarCodeJoinsBack(r.busbar1) || BusbarCodeJoinsBack(r.busbar2);
}

// The rows of a run from its start, while they carry the run's middle codes, up to its
// end code.
void RunRange(int32_t start, uint8_t connectionplace::TerminalStripRow::*code, bool lamella, int32_t* first, int32_t* last) {
  *first = *last = start;
  for (int32_t r = start + 1; r < Count(); ++r) {
    if (Row(r).kind != connectionplace::kRowTerminal) break;
    const uint8_t c = Row(r).*code;
    const bool middle = lamella ? c == 2 : (c == 3 || c == 30 || c == 4);
    const bool end = lamella ? c == 3 : (c == 2 || c == 20);
    if (!middle && !end) break;
    *last = r;
    if (end) break;
  }
}

// The rows of a run around a row: a terminal row of the list continues into the next
// one, or from the previous one.
bool RunTerminal(const connectionplace::TerminalStripRowList& rows, int32_t r) {
  return r >= 0 && r < StripRowCount(rows) && rows.rows[r].kind == connectionplace::kRowTerminal;
}

bool ContinuesNext(uint8_t code) {
  return code == 1 || code == 3 || code == 4 || code == 5 || code == 10 || code == 30;
}
bool ContinuesPrevious(uint8_t code) {
  return code == 2 || code == 3 || code == 4 || code == 5 || code == 20 || code == 30;
}

void BusbarRange(const connectionplace::TerminalStripRowList& rows, uint8_t connectionplace::TerminalStripRow::*code,
                 int32_t row, int32_t* first, int32_t* last) {
  *first = *last = row;
  while (RunTerminal(rows, *first - 1) && ContinuesNext(rows.rows[*first - 1].*code)) --*first;
  while (RunTerminal(rows, *last + 1) && ContinuesPrevious(rows.rows[*last + 1].*code)) ++*last;
}

}  // namespace

void LamellaRange(int32_t start, int32_t* first, int32_t* last) {
  RunRange(start, &connectionplace::TerminalStripRow::lamella, true, first, last);
}
void BusbarOneRange(int32_t start, int32_t* first, int32_t* last) {
  RunRange(start, &connectionplace::TerminalStripRow::busbar1, false, first, last);
}
void BusbarTwoRange(int32_t start, int32_t* first, int32_t* last) {
  RunRange(start, &connectionplace::TerminalStripRow::busbar2, false, first, last);
}

int32_t SetListFind(int32_t rowIndex, int32_t needed, int32_t* largest, int32_t group, int32_t unit) {
  *largest = -1;
  const FunctionSetEntry* sets = FunctionSetList();
  if (!sets || rowIndex < 0 || rowIndex >= Count()) return -1;
  const int32_t entries = FunctionListLoaded()->count;
  const connectionplace::TerminalStripRow& row = Row(rowIndex);
  if (row.item > 0) {
    TerminalAccessoryRecord assigned{};
    AccessoryRecordRead(RowStateUnit(row), row.item, 3, &assigned, sizeof assigned);
    const AccessoryRef* refs = assigned.groups[group];
    if (AccessoryRefSet(refs[0]) || AccessoryRefSet(refs[1]) || AccessoryRefSet(refs[2])) {
      char colour[24] = {};
      const bool coloured = group == kLamellaSet || group == kBusbarSet;
      if (coloured) ColourOf(unit, refs[0].item, colour);
      for (int32_t e = 0; e < entries; ++e) {
        const FunctionSetEntry& set = sets[e];
        if (set.terminalType != row.type || set.items[0].group != refs[0].group) continue;
        if (group == kBridgeSet && (set.items[0].type != refs[0].type || set.items[0].item != refs[0].item ||
                                    set.items[1].item != refs[1].item || set.items[2].item != refs[2].item))
          continue;
        *largest = std::max<int32_t>(*largest, set.capacity);
        if (set.capacity < needed) continue;
        if (!coloured || set.items[0].item <= 0) return e;
        char own[24] = {};
        if (ColourOf(unit, set.items[0].item, own) && std::memcmp(own, colour, sizeof own) == 0) return e;
      }
      if (*largest > 0) return -1;
      StripFinding(1128 + group, row.designation, row.typeText, row.articleText);
    }
  }
  *largest = -1;
  int32_t found = -1;
  for (int32_t e = 0; e < entries; ++e) {
    if (sets[e].terminalType != row.type) continue;
    *largest = std::max<int32_t>(*largest, sets[e].capacity);
    if (found < 0 && sets[e].capacity >= needed) found = e;
  }
  return found;
}

void BridgeSlotFill(int32_t row, int32_t slot, int32_t unit) {
  int32_t largest = -1;
  const int32_t set = unit > kNoListsUnit ? SetListFind(row, 2, &largest, kBridgeSet, unit) : -1;
  const bool last = row + 1 >= Count();
  if (set < 0) {
    for (int32_t r : {row, row + 1}) {
      if (r > row && last) break;
      SlotMissing(r, slot);
      StripFinding(1109, Row(r).designation, Row(r).typeText);
    }
    return;
  }
  if (SlotFree(row, slot)) AccessorySlotFromSet(row, slot, set, 2, kRunFirst | kRunOn);
  if (!last && SlotFree(row + 1, slot)) AccessorySlotFromSet(row + 1, slot, set, 2, kRunOn);
}

void StripBridgesPlace() {
  for (int32_t r = 0; r < Count(); ++r) {
    const connectionplace::TerminalStripRow& row = Row(r);
    if (row.kind != connectionplace::kRowTerminal) continue;
    int32_t slot = -1;
    if (row.bridge1 == connectionplace::kBridgeToNext) {
      slot = kBridgeSlot1;
    } else if (row.bridge2 == connectionplace::kBridgeToNext) {
      slot = kBridgeSlot2;
    }
    if (slot < 0) continue;
    const int32_t unit = RowCatalogueUnit(row);
    StripListLoad(unit, kBridgeList, 1, 1106, row.maker.Name);
    BridgeSlotFill(r, slot, unit);
  }
}

void StripLamellasPlace() {
  for (int32_t start = 0; start < Count(); ++start) {
    const connectionplace::TerminalStripRow& row = Row(start);
    if (row.kind != connectionplace::kRowTerminal || row.lamella != 1) continue;
    int32_t first = 0, last = 0;
    LamellaRange(start, &first, &last);
    const int32_t unit = RowCatalogueUnit(row);
    const bool listed = StripListLoad(unit, kLamellaList, 1, 1105, row.maker.Name) && HasSets();
    int32_t joint = -1;  // the joint row of the part before
    while (first <= last) {
      int32_t largest = -1;
      int32_t partLast = last;
      int32_t set = listed ? SetListFind(start, last - first + 1, &largest, kLamellaSet, unit) : -1;
      bool cut = false;
      if (set < 0 && largest > 0) {
        set = SetListFind(start, largest, &largest, kLamellaSet, unit);
        if (largest >= 2 && first + largest - 2 < last) {
          partLast = first + largest - 2;
          cut = true;
        }
      }
      if (set < 0) {
        for (int32_t r = first; r <= partLast; ++r) SlotMissing(r, kLamellaSlot);
        StripFinding(1108, row.designation, row.typeText);
        break;
      }
      const int32_t partFirst = largest == 2 && joint == first - 1 && joint >= 0 ? joint : first;
      const uint8_t rows = static_cast<uint8_t>(partLast - partFirst + 1);
      bool firstFilled = true;
      for (int32_t r = partFirst; r <= partLast; ++r) {
        if (!SlotFree(r, kLamellaSlot)) continue;
        const bool lead = firstFilled || largest < 2;
        AccessorySlotFromSet(r, kLamellaSlot, set, rows, static_cast<uint8_t>(kRunOn | (lead ? kRunFirst : 0)));
        firstFilled = false;
      }
      if (!cut) break;
      int32_t jointLargest = -1;
      const int32_t jointSet = SetListFind(start, 2, &jointLargest, kLamellaSet, unit);
      if (jointSet < 0) break;
      joint = partLast + 1;
      if (SlotFree(joint, kLamellaSlot)) AccessorySlotFromSet(joint, kLamellaSlot, jointSet, 2, kRunFirst | kRunOn);
      first = joint + 1;
    }
  }
}

void BusbarSlotsFill(int32_t start, int32_t first, int32_t last, int32_t slot, int32_t unit) {
  const int32_t rows = last - first + 1;
  int32_t largest = -1;
  const int32_t set = unit > kNoListsUnit ? SetListFind(start, rows, &largest, kBusbarSet, unit) : -1;
  for (int32_t r = first; r <= last; ++r) {
    if (set < 0) {
      SlotMissing(r, slot);
      StripFinding(1110, Row(r).designation, Row(r).typeText);
      continue;
    }
    if (!SlotFree(r, slot)) continue;
    const uint8_t code = slot == kBusbarSlot1 ? Row(r).busbar1 : Row(r).busbar2;
    uint8_t runBits = 0;
    if (code == 1 || code == 10) runBits |= kRunFirst;
    if (code != 0 && code != 4) runBits |= kRunOn;
    AccessorySlotFromSet(r, slot, set, static_cast<uint8_t>(rows), runBits);
  }
}

void StripBusbarsPlace() {
  for (int32_t r = 0; r < Count(); ++r) {
    const connectionplace::TerminalStripRow& row = Row(r);
    if (row.kind != connectionplace::kRowTerminal) continue;
    const bool one = row.busbar1 == 1 || row.busbar1 == 10, two = row.busbar2 == 1 || row.busbar2 == 10;
    if (!one && !two) continue;
    const int32_t unit = RowCatalogueUnit(row);
    StripListLoad(unit, kBusbarList, 1, 1107, row.maker.Name);
    int32_t first = 0, last = 0;
    if (one) {
      BusbarOneRange(r, &first, &last);
      BusbarSlotsFill(r, first, last, kBusbarSlot1, unit);
    }
    if (two) {
      BusbarTwoRange(r, &first, &last);
      BusbarSlotsFill(r, first, last, kBusbarSlot2, unit);
    }
  }
}

void StripFittedSeparatorsPlace() {
  if (!CurrentStrip().options[kOptionC] || Count() <= 2) return;
  const bool markMissing = TerminalState().current.errTypeKisVal != 0;
  for (int32_t d = 1; d < Count() - 1; ++d) {
    const connectionplace::TerminalStripRow& row = Row(d);
    int32_t target = -1;
    if (Terminal(d - 1) && Terminal(d) && SlotFree(d, kFittedSlot) && BridgesToNextOnly(row) && !JoinedBack(row)) {
      target = d;
    } else if (Terminal(d) && Terminal(d + 1) && SlotFree(d + 1, kFittedSlot) && BridgesFromPreviousOnly(row) &&
               !JoinedBack(Row(d + 1))) {
      target = d + 1;
    }
    if (target < 0) continue;
    const connectionplace::TerminalStripRow& terminal = Row(target);
    const int32_t unit = RowCatalogueUnit(terminal);
    StripListLoad(unit, kFittedSeparatorList, 2, 1115, terminal.maker.Name);
    const int32_t entry = ItemListFind(Rows(), target, kFittedSeparatorSingle, unit);
    AccessoryPart& part = Slot(target, kFittedSlot);
    if (entry >= 0) {
      RefFromGroup(part.refs[0], FunctionItemList()[entry].item);
      SlotMakerSet(part, terminal);
      part.bits = kSlotFilled;
      part.runBits = kRunFirst | kRunOn;
    } else if (markMissing) {
      SlotMissing(target, kFittedSlot);
      StripFinding(1116, terminal.designation, terminal.typeText);
    }
  }
}

void LamellaRange(const connectionplace::TerminalStripRowList& rows, const StripAccessoryRecord* accessories, int32_t row,
                  int32_t* first, int32_t* last, int32_t same) {
  *first = *last = row;
  const auto sameItem = [&](int32_t r) {
    if (!same || !accessories || row < 0 || row >= kStripRowsMost) return true;
    const ItemRef& a = accessories->rows[r][0].refs[0];
    const ItemRef& b = accessories->rows[row][0].refs[0];
    return a.type == b.type && a.item == b.item;
  };
  while (RunTerminal(rows, *first - 1) && (rows.rows[*first - 1].lamella == 1 || rows.rows[*first - 1].lamella == 2) &&
         sameItem(*first - 1))
    --*first;
  while (RunTerminal(rows, *last + 1) && (rows.rows[*last + 1].lamella == 2 || rows.rows[*last + 1].lamella == 3) &&
         sameItem(*last + 1))
    ++*last;
}

void BusbarOneRange(const connectionplace::TerminalStripRowList& rows, int32_t row, int32_t* first, int32_t* last) {
  BusbarRange(rows, &connectionplace::TerminalStripRow::busbar1, row, first, last);
}
void BusbarTwoRange(const connectionplace::TerminalStripRowList& rows, int32_t row, int32_t* first, int32_t* last) {
  BusbarRange(rows, &connectionplace::TerminalStripRow::busbar2, row, first, last);
}

}  // namespace terminalcatalogue
