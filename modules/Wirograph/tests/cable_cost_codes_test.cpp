// The cable rows of the cost-code dialogs over the cable files of two fields: a header row
// before each field's cables, the chosen field, the filter by code, by where the ends lie
// and by field, an Escape that leaves the rest not loaded, and the recording of changed
// codes into the cable records (a field whose file is gone keeps its cables changed).
#include "costs/cable_cost_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "costs/wirograph_cost_codes.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

struct Cable {
  int field, place1, place2;
  uint8_t code;
};
// Places 1 and 3 are field 1's, place 2 field 2's.
const Cable kCables[] = {{1, 1, 3, 1}, {1, 1, 2, 2}, {2, 2, 2, 3}};

int32_t PlaceField(int32_t place) { return place == 2 ? 2 : 1; }

int g_stopAt = 0, g_probes = 0;
bool StopProbe() { return ++g_probes == g_stopAt; }

class CableCostCodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Proj\\");
    std::strcpy(FieldProject().projectName, "P");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit() = FieldUnitState{};
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = 1;
    CostCodes() = CostCodeState{};
    ProjectFieldNames().indent[0] = 100;
    PlaceStore& places = Places();
    places.records.assign(4, PlaceRecord{});
    for (int p = 0; p < 3; ++p) {
      places.records[static_cast<size_t>(p)].order = p + 1;
      places.records[static_cast<size_t>(p)].field = static_cast<uint8_t>(PlaceField(p + 1));
    }
    places.count = 3;
    for (int field : {1, 2}) {
      std::filesystem::create_directories(drive_.Linux("Proj/P.All/MEZO__" + std::to_string(field)));
      ASSERT_TRUE(!CableCostFileOpen(field)) << "no cable file yet";
      CableFileRead(field);  // makes the empty file
      int position = 0;
      for (const Cable& c : kCables) {
        if (c.field != field) continue;
        Cables().index[position] = CableIndexEntry{0, static_cast<int16_t>(c.place1), 0, static_cast<int16_t>(c.place2), 0, {}};
        CableRecordDefaults();
        Cables().record.zero78 = c.code;
        std::snprintf(Cables().record.fieldText, sizeof Cables().record.fieldText, "W%i", c.code);
        ASSERT_EQ(CableRecordWrite(position++, 2), 2);
      }
      ASSERT_EQ(CableFileCreate(), 2);
    }
    ASSERT_TRUE(CableCostFileOpen(1));  // the current field's file, as the module holds it
    g_probes = 0;
    g_stopAt = 0;
  }
  std::vector<int> Passing(const CableCostFilter& filter) const {
    std::vector<int> rows;
    for (size_t i = 0; i < table_.rows.size(); ++i)
      if (CableCostRowPasses(table_.rows[i], filter, PlaceField)) rows.push_back(static_cast<int>(i));
    return rows;
  }
  static uint8_t StoredCode(int field, int position) {
    EXPECT_TRUE(CableCostFileOpen(field));
    EXPECT_EQ(CableRecordRead(position, 0), 2);
    return Cables().record.zero78;
  }
  TempDrive drive_;
  CableCostTable table_;
};

TEST_F(CableCostCodesTest, EachFieldsCablesFollowItsHeaderRowAndTheFirstOtherFieldIsChosen) {
  int32_t chosen = 0;
  ASSERT_EQ(CableCostRowsLoad(table_, 1, &chosen, nullptr, nullptr), 0);
  ASSERT_EQ(table_.rows.size(), 5u);
  const uint8_t states[] = {kCableRowHeader, kCableRowCable, kCableRowCable, kCableRowHeader, kCableRowCable};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(+table_.rows[i].state, +states[i]) << i;
  EXPECT_EQ(+table_.counts[0], 2);
  EXPECT_EQ(+table_.counts[1], 1);
  EXPECT_EQ(+table_.rows[2].code.storedCode, 2);
  EXPECT_EQ(+table_.rows[4].field, 1);
  EXPECT_EQ(CableShownNumber(table_.rows[2]), 101) << "the field's first cable number plus the number minus 1";
  EXPECT_EQ(chosen, 2);
  // The module's cable store holds the current field's file again.
  EXPECT_EQ(Cables().currentFile, 1);
  EXPECT_EQ(Cables().folder, "C:\\Proj\\P.All\\MEZO__1");
  // A chosen field without cables gives way to the first field that has some.
  chosen = 7;
  ASSERT_EQ(CableCostRowsLoad(table_, 1, &chosen, nullptr, nullptr), 0);
  EXPECT_EQ(chosen, 2);
}

TEST_F(CableCostCodesTest, TheFilterTakesTheStoredCodeTheEndsAndTheField) {
  int32_t chosen = 0;
  ASSERT_EQ(CableCostRowsLoad(table_, 1, &chosen, nullptr, nullptr), 0);
  table_.rows[1].code.newCode = 4;  // the filter looks at the stored code only
  struct Case {
    const char* what;
    CableCostFilter filter;
    std::vector<int> rows;
  } const cases[] = {
      {"all", {0, 1, 1, 0, 2, 1, 1, 1}, {0, 1, 2, 3, 4}},
      {"inside the field", {0, 1, 0, 0, 2, 1, 1, 1}, {0, 1, 3}},
      {"leaving the field", {0, 0, 1, 0, 2, 1, 1, 1}, {0, 2, 3, 4}},
      {"the current field: no headers", {0, 1, 1, 1, 2, 1, 1, 1}, {1, 2}},
      {"the chosen field", {0, 1, 1, 2, 2, 1, 1, 1}, {4}},
      {"touching place 2", {1, 1, 1, 0, 2, 1, 2, 1}, {0, 2, 3, 4}},
      {"between places 2 and 1", {2, 1, 1, 0, 2, 1, 2, 1}, {0, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Passing(c.filter), c.rows) << c.what;
  CostCodes().current.shown[kCostExisting] = 0;
  EXPECT_EQ(Passing(cases[0].filter), (std::vector<int>{0, 2, 3, 4}));
}

TEST_F(CableCostCodesTest, AnEscapeAfterTheFirstFieldLeavesOneRowNotLoaded) {
  // One probe before the field, one before each of its index positions.
  g_stopAt = 1 + kCableCostPositions + 1;
  int32_t chosen = 0;
  ASSERT_EQ(CableCostRowsLoad(table_, 1, &chosen, StopProbe, nullptr), 0);
  ASSERT_EQ(table_.rows.size(), 4u);
  EXPECT_EQ(+table_.rows[3].state, +kCableRowEmpty);
  EXPECT_TRUE(CableCostRowPasses(table_.rows[3], CableCostFilter{0, 1, 1, 1, 0, 1, 1, 1}, PlaceField));
  const CostStatistics s = CableCostStatistics(table_, {});
  EXPECT_EQ(s.total, 2);
  EXPECT_EQ(s.notLoaded, 1);
}

TEST_F(CableCostCodesTest, ChangedCodesAreRecordedAndACableWhoseFileIsGoneStaysChanged) {
  int32_t chosen = 0;
  ASSERT_EQ(CableCostRowsLoad(table_, 1, &chosen, nullptr, nullptr), 0);
  table_.rows[2].code.newCode = 4;
  table_.rows[4].code.newCode = 0;
  const CableCostFilter all{0, 1, 1, 0, 2, 1, 1, 1};
  std::filesystem::remove(drive_.Linux("Proj/P.All/MEZO__2/Kabelok.2"));
  bool stopped = true;
  EXPECT_EQ(CableCostRowsWrite(table_, all, PlaceField, nullptr, nullptr, &stopped), 1);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(StoredCode(1, 0), 1);
  EXPECT_EQ(StoredCode(1, 1), 4);
  EXPECT_EQ(+table_.rows[2].code.storedCode, 4);
  EXPECT_TRUE(CostItemChanged(table_.rows[4].code));
}

}  // namespace
