// The change detection of the cable list editor: which edit sets which change bit, the
// optical groups compared only where they apply, the core order of placed cores only,
// the counters (one per cable and group) and the summary's lines.
#include "cablelist/cable_changes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using namespace circuit;

std::unique_ptr<CableEditEntry> Cable(int cores, int used) {
  auto e = std::make_unique<CableEditEntry>();
  e->entryState = kEntryCable;
  e->current.coreCount = static_cast<uint8_t>(cores);
  for (int k = 0; k < used; ++k) e->current.core[k].inUse = 1;
  std::strcpy(e->current.fieldText, "W1");
  e->asRead = e->current;
  CableCoreOrderReset(*e);
  return e;
}

uint32_t Bit(int n) { return 1u << n; }

TEST(CableChanges, EachEditSetsTheBitOfItsGroup) {
  struct Case {
    const char* what;
    std::function<void(CableEditEntry&)> edit;
    uint32_t bits;
  } const cases[] = {
      {"nothing", [](CableEditEntry&) {}, 0},
      {"designation", [](CableEditEntry& e) { std::strcpy(e.current.fieldText, "W2"); }, Bit(0)},
      {"text behind the terminator", [](CableEditEntry& e) { e.current.fieldText[10] = 'x'; }, 0},
      {"number mark", [](CableEditEntry& e) { e.current.markChar = '*'; }, Bit(1)},
      {"end A device", [](CableEditEntry& e) { std::strcpy(e.current.end1Device, "K1"); }, Bit(2)},
      {"end B assigned", [](CableEditEntry& e) { e.current.end2Defined = 1; }, Bit(3)},
      {"manufacturer", [](CableEditEntry& e) { e.current.catalogueManufacturer[3] = 1; }, Bit(30)},
      {"type number", [](CableEditEntry& e) { e.current.typeLevel1 = 5; }, Bit(4)},
      {"construction", [](CableEditEntry& e) { std::strcpy(e.current.typeName, "3x2,5"); }, Bit(5)},
      {"core count", [](CableEditEntry& e) { e.current.coreCount = 5; }, Bit(6)},
      {"spare cores", [](CableEditEntry& e) { e.current.spareCores = 1; }, Bit(10)},
      {"state", [](CableEditEntry& e) { e.current.zero78 = 3; }, Bit(8)},
      {"length", [](CableEditEntry& e) { e.current.length = 12.5; }, Bit(9)},
      {"length source", [](CableEditEntry& e) { e.current.lengthSource = 1; }, Bit(9)},
      {"name", [](CableEditEntry& e) { std::strcpy(e.current.name, "Táp"); }, Bit(7)},
      {"placed core moved", [](CableEditEntry& e) { std::swap(e.coreOrder[0], e.coreOrder[1]); }, Bit(11)},
      {"unplaced core moved", [](CableEditEntry& e) { e.coreOrder[3] = 0; }, 0},
      {"optical", [](CableEditEntry& e) { e.current.flags = 1; }, Bit(12)},
      {"fibre code of a plain cable", [](CableEditEntry& e) { e.current.optical[0] = 9; }, 0},
      {"fibre code", [](CableEditEntry& e) { e.current.flags = e.asRead.flags = 1; e.current.optical[2] = 9; }, Bit(14)},
      {"patch flag", [](CableEditEntry& e) { e.asRead.flags = 1; e.current.flags = 3; }, Bit(16)},
      {"jack of an optical cable without patch", [](CableEditEntry& e) {
         e.current.flags = e.asRead.flags = 1;
         e.current.end[0].value0[0] = 4;
       }, 0},
      {"end B jack of a patch cord", [](CableEditEntry& e) {
         e.current.flags = e.asRead.flags = 3;
         e.current.end[1].value0[0] = 4;
       }, Bit(24)},
      {"end A text of a patch cord", [](CableEditEntry& e) {
         e.current.flags = e.asRead.flags = 3;
         std::strcpy(e.current.end[0].connection[0].text32, "ODF");
       }, Bit(22)},
      {"second connector of a four-core cable", [](CableEditEntry& e) {
         e.current.flags = e.asRead.flags = 3;
         e.current.end[0].connection[1].value = 5;
       }, 0},
  };
  for (const Case& c : cases) {
    auto e = Cable(4, 3);
    c.edit(*e);
    EXPECT_EQ(CableEntryChanges(*e), c.bits) << c.what;
  }
  auto two = Cable(2, 2);
  two->current.flags = two->asRead.flags = 3;
  two->current.end[1].connection[1].value = 5;
  EXPECT_EQ(CableEntryChanges(*two), Bit(27)) << "the second connector counts on a two-core cable";
}

TEST(CableChanges, CountersCountEachCableOnceAndTheOkButtonFollows) {
  CableEditTable table;
  table.loaded = true;
  table.entries.resize(4);
  table.entries[0].entryState = kEntryHeader;
  for (size_t i = 1; i < 4; ++i) table.entries[i] = *Cable(4, 4);
  table.entries[1].current.length = 3;
  table.entries[1].current.lengthSource = 1;  // the same group twice: one count
  table.entries[2].current.length = 4;
  std::strcpy(table.entries[2].current.typeName, "x");
  table.entries[2].current.coreCount = 5;  // construction and core count share a counter
  table.entries[3].changeFlags = kComparisonOpenBit;
  ASSERT_TRUE(CableChangesDetectIn(table));
  const CableChangeCounters& k = CableChanges();
  EXPECT_EQ(k.examined, 3);
  EXPECT_EQ(k.byBit[9], 2);
  EXPECT_EQ(k.byBit[5], 1);
  EXPECT_EQ(k.Total(), 3);
  EXPECT_EQ(table.entries[3].changeFlags, kComparisonOpenBit) << "the open window's mark is no change";
  // Editing back clears the change at the next run.
  table.entries[1].current = table.entries[1].asRead;
  table.entries[2].current = table.entries[2].asRead;
  EXPECT_FALSE(CableChangesDetectIn(table));
  EXPECT_EQ(table.entries[1].changeFlags, 0u);
  EXPECT_EQ(CableChanges().Total(), 0);
}

TEST(CableChanges, TheSummaryListsTheChangedGroupsInOrder) {
  CableChangeCounters k;
  CableSummaryLine lines[40];
  EXPECT_EQ(CableSummaryLines(k, lines, 40), 0);
  k.byBit[9] = 1;
  ASSERT_EQ(CableSummaryLines(k, lines, 40), 1);
  EXPECT_EQ(lines[0].count, 1);
  k.byBit[0] = 2;
  k.byBit[20] = 1;
  k.byBit[21] = 2;  // both connectors of end A on one line
  ASSERT_EQ(CableSummaryLines(k, lines, 40), 3);
  EXPECT_EQ(lines[0].count, 2) << "designations first";
  EXPECT_EQ(lines[1].count, 1) << "then the lengths";
  EXPECT_EQ(lines[2].count, 3);
}

}  // namespace
