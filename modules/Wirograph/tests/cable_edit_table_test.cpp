// The cable list editor's table over the cable files of two fields: header entries
// before each field's cables, both copies of every record with its cores, the planned
// core order, a stop that leaves the rest not loaded, damaged and foreign files told and
// skipped, the filter, the end devices from the cores, the same length for parallel
// cables and the undo of edits.
#include "cables/cable_edit_table.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "cable_list_fixture.h"

using namespace modulekit;

namespace {

using namespace circuit;

class CableEditTableTest : public CableListFixture {};

const std::vector<CableSpec> kCables = {
    {1, 1, 3, "W1", 4, 3}, {1, 1, 2, "W2", 6, 6, 2}, {1, 3, 1, "W3"}, {2, 2, 2, "X1", 2, 1}};

int g_probes = 0, g_stopAt = 0;
bool Stop() { return ++g_probes == g_stopAt; }

TEST_F(CableEditTableTest, EachFieldsCablesFollowItsHeaderWithBothCopiesAndTheirCoreOrder) {
  Write(kCables);
  CableEditTable& table = CableEdits();
  ASSERT_EQ(CableEditTableBuild(table, 1, nullptr), 0);
  ASSERT_EQ(table.entries.size(), 6u);
  const uint8_t states[] = {kEntryHeader, kEntryCable, kEntryCable, kEntryCable, kEntryHeader, kEntryCable};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(+table.entries[i].entryState, +states[i]) << i;
  const CableEditEntry& first = Entry(1, 0);
  EXPECT_STREQ(first.current.fieldText, "W1");
  EXPECT_EQ(std::memcmp(&first.current, &first.asRead, sizeof(CableRecord)), 0);
  EXPECT_EQ(first.current.coreCount, 4);
  EXPECT_EQ(first.coreOrder[0], 0);
  EXPECT_EQ(first.coreOrder[2], 2);
  EXPECT_EQ(first.coreOrder[3], -1) << "the unused core has no place in the order";
  EXPECT_EQ(CableEntryNumber(Entry(2, 0)), 200);
  EXPECT_EQ(CableEntryNumber(Entry(1, 2)), 102);
  // The end at place 3 sorts after place 1: the third cable's ends are shown exchanged.
  EXPECT_EQ(Entry(1, 2).endsSwapped, 1);
  EXPECT_EQ(Entry(1, 2).firstPlace, 1);
  EXPECT_EQ(table.shownField, 2) << "the first other field with cables";
  EXPECT_EQ(Cables().currentFile, 1) << "the module's cable store holds the current field's file again";
}

TEST_F(CableEditTableTest, AStopLeavesAnEmptyEntryAndAGrowingTableTakesEveryCable) {
  Write(kCables);
  g_probes = 0;
  g_stopAt = 2;
  CableEditTable& table = CableEdits();
  EXPECT_EQ(CableEditTableBuild(table, 1, Stop), 1);
  ASSERT_FALSE(table.entries.empty());
  EXPECT_EQ(+table.entries.back().entryState, +kEntryEmpty);
  EXPECT_TRUE(table.loaded);

  // Every number of field 1 and ten of field 2: past the first block of 1024 entries.
  std::vector<CableSpec> many;
  for (int i = 0; i < kCableIndexRead; ++i) many.push_back({1, 1, 3, "M", 1, 1});
  for (int i = 0; i < 10; ++i) many.push_back({2, 2, 2, "N", 1, 1});
  Write(many);
  ASSERT_EQ(CableEditTableBuild(table, 1, nullptr), 0);
  EXPECT_EQ(table.entries.size(), 2u + kCableIndexRead + 10u) << "two headers and every cable";
  EXPECT_STREQ(table.entries.back().current.fieldText, "N");
}

// The opens of the fields' cable files that a load makes, as the system tells them
// (inotify; the reads and closes are watched too, so that the opens between them are
// not folded into one event): the same for 30 cables as for 600, not one a record.
TEST_F(CableEditTableTest, ALoadOpensEachCableFileAFewTimesWhateverItsCables) {
  auto opensOfALoad = [&](int cables) {
    std::vector<CableSpec> specs;
    for (int i = 0; i < cables; ++i) specs.push_back({1 + i % 2, i % 2 ? 2 : 1, i % 2 ? 2 : 3, "W", 2, 2});
    Write(specs);
    const int watch = inotify_init1(IN_NONBLOCK);
    EXPECT_GE(watch, 0);
    for (int field : {1, 2})
      EXPECT_GE(inotify_add_watch(watch, drive_.Linux("Proj/P.All/MEZO__" + std::to_string(field) + "/Kabelok." +
                                                          std::to_string(field)).c_str(),
                                  IN_OPEN | IN_ACCESS | IN_CLOSE),
                0);
    EXPECT_EQ(CableEditTableBuild(CableEdits(), 1, nullptr), 0);
    EXPECT_EQ(CableEdits().entries.size(), 2u + static_cast<size_t>(cables));
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
      for (char* at = events; at < events + got; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
        opens += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
    close(watch);
    return opens;
  };
  const int few = opensOfALoad(30);
  EXPECT_GT(few, 0) << "the watch saw the load";
  EXPECT_LE(few, 12);
  EXPECT_EQ(opensOfALoad(600), few);
}

TEST_F(CableEditTableTest, DamagedAndForeignFilesAreToldAndTheirFieldsLeftOut) {
  Write(kCables);
  Replace(2, std::string("Not a cable file of this system, long enough for a header."));
  CableEditTable& table = CableEdits();
  const int before = Boxes();
  ASSERT_EQ(CableEditTableBuild(table, 1, nullptr), 0);
  EXPECT_EQ(Boxes(), before + 1) << "the foreign file is told";
  EXPECT_EQ(EntryOf(2, 0), -1);
  EXPECT_NE(EntryOf(1, 0), -1);
  Replace(2, std::string("Tarvo"));
  ASSERT_EQ(CableEditTableBuild(table, 1, nullptr), 0);
  EXPECT_EQ(Boxes(), before + 2) << "the short file is told";
  EXPECT_EQ(EntryOf(2, 0), -1);
}

TEST_F(CableEditTableTest, TheFilterTakesTheEndsPlacesAndTheField) {
  Write(kCables);
  CableEditTable& table = CableEdits();
  ASSERT_EQ(CableEditTableBuild(table, 1, nullptr), 0);
  // Entries: 0 header, 1 W1 (1-3), 2 W2 (1-2), 3 W3 (3-1), 4 header, 5 X1 (2-2).
  struct Case {
    const char* what;
    CableListFilter filter;
    std::vector<int> listed;
  } const cases[] = {
      {"everything", {0, 1, 1, 0, 0, 1, 1, 1}, {0, 1, 2, 3, 4, 5}},
      {"inside the field", {0, 1, 0, 0, 0, 1, 1, 1}, {0, 1, 3, 4}},
      {"leaving the field", {0, 0, 1, 0, 0, 1, 1, 1}, {0, 2, 4, 5}},
      {"touching place 2", {1, 1, 1, 0, 0, 1, 2, 1}, {0, 2, 4, 5}},
      {"between 2 and 2", {2, 1, 1, 0, 0, 1, 2, 2}, {0, 4, 5}},
      {"between 3 and 1", {2, 1, 1, 0, 0, 1, 3, 1}, {0, 1, 3, 4}},
      {"the current field: no headers", {0, 1, 1, 1, 0, 1, 1, 1}, {1, 2, 3}},
      {"the chosen field", {0, 1, 1, 2, 2, 1, 1, 1}, {5}},
  };
  for (const Case& c : cases) {
    std::vector<int> listed;
    for (int i = 0; i < static_cast<int>(table.entries.size()); ++i)
      if (CableEntryPassesFilter(table, i, c.filter)) listed.push_back(i);
    EXPECT_EQ(listed, c.listed) << c.what;
  }
  EXPECT_FALSE(CableEntryPassesFilter(table, 99, cases[0].filter));
}

TEST_F(CableEditTableTest, AnEndTakesTheDeviceOfItsCoresAndTellsWhenTheyDiffer) {
  Write(kCables);
  CableEditTable& table = CableEdits();
  ASSERT_EQ(CableEditTableBuild(table, 1, nullptr), 0);
  const int index = EntryOf(1, 0);
  CableRecord& r = table.entries[static_cast<size_t>(index)].current;
  r.end1Defined = 1;
  for (int k = 0; k < 2; ++k) {
    r.core[k].end1Kind = -3;
    std::strcpy(r.core[k].end1Device, "K1");
    r.core[k].end1Value = 7;
  }
  EXPECT_EQ(CableEndADeviceFromCores(index), 4);
  EXPECT_STREQ(r.end1Device, "K1");
  EXPECT_EQ(r.end1State, 1);
  EXPECT_EQ(r.end1Value, 7);
  std::strcpy(r.core[1].end1Device, "K2");
  CableEndADeviceFromCores(index);
  EXPECT_STREQ(r.end1Device, "K1");
  EXPECT_EQ(r.end1State, 2) << "two devices at one end are doubtful";
  r.end1Defined = 0;
  CableEndADeviceFromCores(index);
  EXPECT_STREQ(r.end1Device, "");
  EXPECT_EQ(r.end1State, 0);
  // End B has no device cores.
  r.end2Defined = 1;
  CableEndBDeviceFromCores(index);
  EXPECT_EQ(r.end2State, 0);
}

TEST_F(CableEditTableTest, AParallelCableTakesTheLengthOnlyWhenAskedAndWithoutAMeasuredOne) {
  Write({{1, 1, 3, "P1"}, {1, 3, 1, "P2"}, {1, 1, 3, "P3"}, {1, 1, 2, "Other"}});
  CableEditTable& table = CableEdits();
  ASSERT_EQ(CableEditTableBuild(table, 1, nullptr), 0);
  const int own = EntryOf(1, 0);
  table.entries[static_cast<size_t>(EntryOf(1, 2))].current.lengthSource = 1;  // measured length in force
  const std::vector<int32_t> listed = {EntryOf(1, 0), EntryOf(1, 1), EntryOf(1, 2), EntryOf(1, 3)};
  CablesSet().cableLongSet = 0;
  EXPECT_TRUE(CableSameLengthSpread(table, own, 25.0, listed).empty());
  CablesSet().cableLongSet = 1;
  EXPECT_EQ(CableSameLengthSpread(table, own, 25.0, listed), std::vector<int32_t>{EntryOf(1, 1)})
      << "the crossed ends count; the measured one and the other ends do not";
  EXPECT_EQ(Entry(1, 1).current.length, 25.0);
  EXPECT_EQ(Entry(1, 2).current.length, 10.0);
}

TEST_F(CableEditTableTest, UndoPutsBackOnlyTheChangedCablesItIsGiven) {
  Write(kCables);
  CableEditTable& table = CableEdits();
  ASSERT_EQ(CableEditTableBuild(table, 1, nullptr), 0);
  for (int index : {0, 1}) {
    CableEditEntry& e = Entry(1, index);
    e.current.length = 99;
    e.coreOrder[0] = 1;
    e.changeFlags = 0x200 | kComparisonOpenBit;
  }
  EXPECT_EQ(CableEditUndoEntries(table, {EntryOf(1, 0), EntryOf(1, 2), 77}), std::vector<int32_t>{EntryOf(1, 0)});
  EXPECT_EQ(Entry(1, 0).current.length, 10.0);
  EXPECT_EQ(Entry(1, 0).coreOrder[0], 0);
  EXPECT_EQ(Entry(1, 0).changeFlags, kComparisonOpenBit) << "an open comparison window stays marked";
  EXPECT_EQ(Entry(1, 1).current.length, 99.0) << "an unselected cable keeps its edit";
}

TEST(CableStateCommand, EachMenuCommandGivesItsState) {
  const int32_t cases[][2] = {{32211, 0}, {32212, 1}, {32213, 2}, {32214, 3}, {32218, 4}, {1, 0}};
  for (const auto& c : cases) EXPECT_EQ(CableStateOfCommand(c[0]), c[1]) << c[0];
}

}  // namespace
