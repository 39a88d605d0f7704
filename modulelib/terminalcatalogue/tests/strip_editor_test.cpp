// The strip editor's working copies of a place's 62 strips: Cancel leaves the stored
// lists as they were, OK hands back only the strips that changed (renumbered); the
// dominant maker of a strip, the rail text and the findings log's base name.
#include "terminalcatalogue/strip_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "segbase.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class StripEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    terminalcatalogue::StripEditorPlaceData() = terminalcatalogue::StripEditorPlace{};
    terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};
    for (int r = 0; r < terminalcatalogue::kStripsOfPlace; ++r) {
      stored_[r] = std::make_unique<connectionplace::TerminalStripRowList>();
      std::memcpy(stored_[r]->version, connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
      terminalcatalogue::StripEditorPlaceData().rails[r].stored = stored_[r].get();
    }
    for (int i = 0; i < 3; ++i) Add(*stored_[3], 'd', 1, static_cast<int16_t>(7 + i));
    terminalcatalogue::StripEditorPlaceData().rail = 3;
  }
  void TearDown() override { terminalcatalogue::StripEditorFinish(0); }
  static connectionplace::TerminalStripRow& Add(connectionplace::TerminalStripRowList& list, char kind, uint8_t maker, int16_t key = 0) {
    connectionplace::TerminalStripRow& row = list.rows[list.count++];
    row = connectionplace::TerminalStripRow{};
    row.kind = kind;
    row.makerNumber = maker;
    row.key = key;
    return row;
  }
  std::unique_ptr<connectionplace::TerminalStripRowList> stored_[terminalcatalogue::kStripsOfPlace];
};

TEST_F(StripEditorTest, TheDominantMakerAndTheRailText) {
  struct Case {
    std::vector<uint8_t> makers;
    int32_t dominant;
  };
  const Case cases[] = {{{}, 1}, {{2, 2, 3, 3}, 2}, {{0, 1}, 1}, {{0, 0, 1}, 0}, {{4, 9, 9, 9}, 4}, {{5, 3}, 3}};
  connectionplace::TerminalStripRowList list{};
  terminalcatalogue::StripAccessoryRecord accessories{};
  terminalcatalogue::CurrentStrip().rows = &list;
  terminalcatalogue::CurrentStrip().accessories = &accessories;
  for (const Case& c : cases) {
    list.count = 0;
    for (uint8_t m : c.makers) Add(list, 'd', m);
    Add(list, 'h', 7);
    terminalcatalogue::DominantMakerFind();
    EXPECT_EQ(terminalcatalogue::StripTables().currentMaker, c.dominant) << c.makers.size();
  }
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 100, 10, dialog, reinterpret_cast<HMENU>(1633), nullptr, nullptr);
  const auto text = [&] {
    char buffer[64] = {};
    GetDlgItemTextA(dialog, 1633, buffer, sizeof buffer);
    return std::string(buffer);
  };
  accessories.head.rail = 2;
  terminalcatalogue::StripTables().currentMaker = 1;
  terminalcatalogue::RailTypeTextShow(dialog);
  EXPECT_EQ(text(), std::string("Tartósin: -TS 35"_cp));
  terminalcatalogue::StripTables().currentMaker = 3;
  accessories.head.railState = connectionplace::kRowChanged;
  terminalcatalogue::RailTypeTextShow(dialog);
  EXPECT_EQ(text(), std::string("Tartósin: -NS 35*"_cp));
  accessories.head.rail = 7;
  accessories.head.railState = 0;
  terminalcatalogue::RailTypeTextShow(dialog);
  EXPECT_EQ(text(), std::string("Tartósin: -???"_cp));
  DestroyWindow(dialog);
  terminalcatalogue::CurrentStrip() = terminalcatalogue::StripUnderCheck{};
}

TEST_F(StripEditorTest, TheLogBaseNameNamesFieldPlaceAndRail) {
  Places() = PlaceStore{};
  PlaceRecord place{};
  place.field = 2;
  std::strcpy(place.name, "S1");
  std::strcpy(place.railName[4], "X4");
  Places().records.assign(1, place);
  Places().count = 1;
  std::strcpy(ProjectFieldNames().designation[1], "H02");
  terminalcatalogue::StripEditorPlaceData().place = 1;
  char name[260];
  terminalcatalogue::StripLogBaseName(name, 4, 1);
  EXPECT_STREQ(name, "Terminal-H02-S1-X4");
  terminalcatalogue::StripLogBaseName(name, 4, 0);
  EXPECT_STREQ(name, "Terminal-H02-S1");
  terminalcatalogue::StripLogBaseName(name, -1, 1);
  EXPECT_STREQ(name, "Terminal-H02-S1");
  Places() = PlaceStore{};
}

}  // namespace

// OK over a connection place unit that holds accessory records: a rail the caller gave no rows
// for keeps its stored record byte for byte, a rail given rows gets its record written.
class StripEditorFieldTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(8, "ConectPlace.Inf", {4, 4, 4, 4});
    kept_ = std::move(Places());
    Places() = PlaceStore{};
    Places().count = 1;
    Places().records.assign(1, PlaceRecord{});
    Places().records[0].valueA = 1;  // the place's data element
    terminalcatalogue::StripEditorPlaceData() = terminalcatalogue::StripEditorPlace{};
    terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};
  }
  void TearDown() override {
    terminalcatalogue::StripEditorFinish(0);
    Places() = std::move(kept_);
    DataBaseUnitClose(8);
    SegbaseTest::TearDown();
  }
  static std::vector<uint8_t> Segment(int strip) {
    std::vector<uint8_t> bytes(1 << 20);
    int read = 0;
    if (DataBaseSegmensRead(8, 2, 1, strip, bytes.data(), static_cast<int>(bytes.size()), &read) < 0) read = 0;
    bytes.resize(static_cast<size_t>(std::max(read, 0)));
    return bytes;
  }
  // Every rail given its (empty) list, rail 4 three terminals whose keys are not yet
  // 1..n; rail 4 current.
  void GiveEveryRail() {
    for (int r = 0; r < terminalcatalogue::kStripsOfPlace; ++r) {
      stored_[r] = std::make_unique<connectionplace::TerminalStripRowList>();
      std::memcpy(stored_[r]->version, connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
      terminalcatalogue::StripEditorPlaceData().rails[r].stored = stored_[r].get();
    }
    for (int i = 0; i < 3; ++i) {
      connectionplace::TerminalStripRow& row = stored_[3]->rows[stored_[3]->count++];
      row.kind = connectionplace::kRowTerminal;
      row.makerNumber = 1;
      row.key = static_cast<int16_t>(7 + i);
    }
    terminalcatalogue::StripEditorPlaceData().rail = 3;
  }
  static connectionplace::TerminalStripRow& Add(connectionplace::TerminalStripRowList& list, char kind, uint8_t maker) {
    connectionplace::TerminalStripRow& row = list.rows[list.count++];
    row = connectionplace::TerminalStripRow{};
    row.kind = kind;
    row.makerNumber = maker;
    return row;
  }
  PlaceStore kept_;
  std::unique_ptr<connectionplace::TerminalStripRowList> stored_[terminalcatalogue::kStripsOfPlace];
};

TEST_F(StripEditorFieldTest, OkLeavesTheStoredRecordOfARailWhoseRowsWereNotGiven) {
  // Strip 5 holds a rail choice and the accessories of two terminal rows.
  auto record = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
  std::memset(record.get(), 0, sizeof *record);
  std::memcpy(record->head.version, terminalcatalogue::kStripAccessoryVersion, sizeof terminalcatalogue::kStripAccessoryVersion);
  record->head.rail = 2;
  record->rows[0][0].bits = 1;
  record->rows[0][0].refs[0].item = 41;
  record->rows[1][2].bits = 1;
  record->rows[1][2].refs[0].item = 42;
  const int16_t keys[2] = {1, 2};
  const bool terminal[3] = {true, true, false};
  ASSERT_EQ(terminalcatalogue::StripAccessoryWrite(1, 5, record.get(), terminalcatalogue::StripRowKeys{keys, terminal, 2, nullptr, nullptr}), 0);
  const std::vector<uint8_t> before = Segment(5);
  ASSERT_GT(before.size(), 16u);

  // The caller gives the rows of rail 3 (index 2) only.
  auto given = std::make_unique<connectionplace::TerminalStripRowList>();
  std::memcpy(given->version, connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
  given->count = 1;
  given->rows[0].kind = connectionplace::kRowTerminal;
  terminalcatalogue::StripEditorPlaceData().rails[2].stored = given.get();
  terminalcatalogue::StripEditorPlaceData().rail = 2;
  ASSERT_EQ(terminalcatalogue::StripEditorBuffersPrepare(), 0);
  EXPECT_EQ(terminalcatalogue::StripEditor().accessories[4]->head.rail, 2) << "the stored record is read for the editor";
  terminalcatalogue::StripEditorFinish(1);

  EXPECT_EQ(Segment(5), before) << "the rail without rows keeps its accessories";
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[4].changed, 0);
  EXPECT_GT(Segment(3).size(), 16u) << "the rail given rows has its record written";
}

// The maker table and the type table as the editor starts, from the field's terminal
// types: no qualified terminal database is installed here, so a maker falls back on the
// general terminal catalogue while its types have none of their own.
TEST_F(StripEditorTest, TheMakerAndTypeTablesFollowTheFieldsTerminalTypes) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const TerminalTypesRecord kept = types;
  types = TerminalTypesRecord{};
  struct Type {
    uint8_t used;
    int32_t item;
    const char* maker;
  };
  const Type table[] = {{1, 12, "Weidmuller"}, {1, 13, ""}, {0, 14, "WAGO"}, {1, 0, "WAGO"}, {1, 15, "Phoenix_Contact"},
                        {1, 16, "Phoenix_Contact"}, {1, 17, "Masik gyarto"}};
  for (int t = 0; t < 7; ++t) {
    types.typeNumber[t] = table[t].used;
    std::memcpy(&types.catalogueId1[t], &table[t].item, sizeof table[t].item);
    std::strcpy(types.manufacturer[t], table[t].maker);
  }
  terminalcatalogue::StripTables().makers[2].stateUnit = 23;  // an open state file stays
  terminalcatalogue::StripTables().catalogues[5].catalogueUnit = 40;
  terminalcatalogue::TerminalTypeMakersBuild();
  terminalcatalogue::TerminalTypeUnitsOpen(nullptr);
  const terminalcatalogue::StripEditorTables& s = terminalcatalogue::StripTables();
  const int32_t makers[] = {1, 0, 0, 0, 3, 3, 0};
  const int32_t units[] = {-1, 9, -1, -1, -1, -1, -1};
  for (int t = 0; t < 7; ++t) {
    EXPECT_EQ(s.catalogues[t].maker, makers[t]) << t;
    EXPECT_EQ(s.catalogues[t].catalogueUnit, units[t]) << t;
  }
  EXPECT_STREQ(s.catalogues[4].database.Name, "Phoenix_Contact");
  for (int m : {1, 3}) {
    EXPECT_EQ(s.makers[m].catalogueUnit, 9) << m;
    EXPECT_EQ(s.makers[m].qualifiedSlot, -1) << m;
  }
  EXPECT_STREQ(s.makers[1].databaseName, "Weidmuller");
  EXPECT_STREQ(s.makers[3].database.Name, "Phoenix_Contact");
  EXPECT_EQ(s.makers[2].catalogueUnit, -1) << "WAGO has no type in use";
  EXPECT_EQ(s.makers[2].stateUnit, 23);
  types = kept;
}

TEST_F(StripEditorFieldTest, CancelKeepsTheStoredStripsAndOkHandsBackOnlyTheChangedOnes) {
  GiveEveryRail();
  const std::string before(reinterpret_cast<const char*>(stored_[3].get()), sizeof(connectionplace::TerminalStripRowList));
  ASSERT_EQ(terminalcatalogue::StripEditorBuffersPrepare(), 0);
  EXPECT_EQ(terminalcatalogue::StripEditor().rail, 3);
  ASSERT_EQ(terminalcatalogue::CurrentStrip().rows, terminalcatalogue::StripEditor().rows[3]);
  EXPECT_EQ(terminalcatalogue::CurrentStrip().rows->count, 3);
  terminalcatalogue::CurrentStrip().rows->count = 2;
  terminalcatalogue::StripEditorFinish(0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored_[3].get()), sizeof(connectionplace::TerminalStripRowList)), before);
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[3].changed, 0);
  EXPECT_EQ(terminalcatalogue::StripEditor().rows[3], nullptr) << "the working copies are freed";

  ASSERT_EQ(terminalcatalogue::StripEditorBuffersPrepare(), 0);
  terminalcatalogue::StripEditorRailSwitch(5);
  Add(*terminalcatalogue::CurrentStrip().rows, 'h', 0).flags = connectionplace::kRowChanged;
  terminalcatalogue::StripEditorFinish(1);
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[5].changed, 1);
  EXPECT_EQ(stored_[5]->count, 1);
  EXPECT_EQ(stored_[5]->rows[0].flags & connectionplace::kRowChanged, 0);
  EXPECT_EQ(stored_[5]->rows[0].key, 1);
  // The rows of rail 3 are renumbered 1..3, so it is handed back too; the others not.
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[3].changed, 1);
  EXPECT_EQ(stored_[3]->rows[2].key, 3);
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[0].changed, 0);
}

// OK where a rail's accessory record cannot be stored (the unit open for reading only,
// which the database would pass over in silence, or a place without its element): the
// rail is counted, and neither its stored rows (not renumbered) nor its stored record
// change. An unchanged rail over a unit that may only be read is not counted.
TEST_F(StripEditorFieldTest, ARailWhoseAccessoriesCannotBeStoredKeepsItsStoredRowsAndRecord) {
  struct Case {
    const char* what;
    bool readOnly;
    int16_t element;
    bool change;
    int32_t unwritten;
  };
  const Case cases[] = {
      {"read-only unit, one accessory changed", true, 1, true, 1},
      {"read-only unit, nothing changed", true, 1, false, 0},
      {"a place without its element", false, 0, true, 1},
  };
  auto record = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
  std::memset(record.get(), 0, sizeof *record);
  std::memcpy(record->head.version, terminalcatalogue::kStripAccessoryVersion, sizeof terminalcatalogue::kStripAccessoryVersion);
  record->head.rail = 2;
  record->head.rowCount = 3;
  record->rows[0][0].bits = 1;
  record->rows[0][0].refs[0].item = 41;
  const int16_t keys[3] = {7, 8, 9};
  const bool terminal[4] = {true, true, true, false};
  for (const Case& c : cases) {
    Places().records[0].valueA = 1;
    ASSERT_EQ(terminalcatalogue::StripAccessoryWrite(1, 4, record.get(), terminalcatalogue::StripRowKeys{keys, terminal, 3, nullptr, nullptr}), 0);
    const std::vector<uint8_t> before = Segment(4);
    if (c.readOnly) {
      DataBaseUnitClose(8);
      ASSERT_GE(DataBaseUnitOpen(8, Path("ConectPlace.Inf").c_str(), 0), 0);
    }
    Places().records[0].valueA = c.element;
    GiveEveryRail();
    const std::string rows(reinterpret_cast<const char*>(stored_[3].get()), sizeof(connectionplace::TerminalStripRowList));
    ASSERT_EQ(terminalcatalogue::StripEditorBuffersPrepare(), 0);
    if (c.change) {
      terminalcatalogue::AccessoryPart& part = terminalcatalogue::StripEditor().accessories[3]->rows[1][1];
      part.bits = 1 | connectionplace::kRowChanged;
      part.refs[0].item = 5;
    }
    int32_t unwritten = -1;
    EXPECT_EQ(terminalcatalogue::StripEditorFinish(1, &unwritten), 0) << c.what;
    EXPECT_EQ(unwritten, c.unwritten) << c.what;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored_[3].get()), sizeof(connectionplace::TerminalStripRowList)), rows)
        << c.what << ": the stored rows are not renumbered";
    EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[3].changed, 0) << c.what;
    EXPECT_EQ(Segment(4), before) << c.what;
    if (c.readOnly) {
      DataBaseUnitClose(8);
      ASSERT_GE(DataBaseUnitOpen(8, Path("ConectPlace.Inf").c_str(), 1), 0);
    }
  }
}
