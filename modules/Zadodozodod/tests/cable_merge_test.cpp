// The cable step of the catalogue merge: cables take the target's numbers of their type
// and construction names, and what the target lacks is made from the source.
#include "merge/cable_merge.h"

#include <gtest/gtest.h>

#include "merge/catalogue_writers.h"
#include "merge_fixture.h"
#include "stores/cable_file.h"
#include "stores/catalogue_records.h"

using namespace modulekit;

namespace {

constexpr char kTypeTag[] = "CableType_V10.0";
constexpr char kConstructionTag[] = "CableConstruct_V10.0";

class CableMergeTest : public MergeTest {
 protected:
  void SetUp() override {
    MergeTest::SetUp();
    ASSERT_TRUE(MergeTargetOpen(kMergeCables));
    target = MergeCatalogueOf(kMergeCables).targetUnit;
    Type(target, 2, "0,4 kV", {{5, "NYY-J 4x2,5"}});
    List(target, 0, 1, {{2, "0,4 kV"}}, 31, kTypeTag, 16);

    SourceMake(kMergeCables, {8, 128, 8192});
    source = MergeCatalogueOf(kMergeCables).sourceUnit;
    Type(source, 1, "0,4 kV", {{1, "NYY-J 4x2,5"}, {2, "JB-YY 7x1,5"}});
    Type(source, 3, "Vezérlés"_cp.c_str(), {{4, "JB-YY 7x1,5"}});
    List(source, 0, 1, {{1, "0,4 kV"}, {3, "Vezérlés"_cp.c_str()}}, 31, kTypeTag, 16);
    // The construction the target lacks: seven cores and a priced cost record.
    CableTypeRecordDefaults(CatalogueRecords().cableType);
    CatalogueRecords().cableType.coreCount = 7;
    std::memcpy(CatalogueRecords().cableType.core[0][0], "fekete", 7);
    Put(source, 2, 2, 1, &CatalogueRecords().cableType, sizeof(CableTypeRecord));
    CostDataDefaults(CatalogueRecords().cost);
    CatalogueRecords().cost.rowValue[0] = 125.5;
    std::memcpy(CatalogueRecords().cost.rowCode[0], "AR-1", 5);
    ASSERT_GE(CostDataWrite(source, 2, 2, 3), 0);
  }
  void Type(int unit, int type, const std::string& name,
            const std::vector<std::pair<int, std::string>>& constructions) {
    Element(unit, 1, type, name, 1);
    for (const auto& c : constructions) {
      Element(unit, 2, c.first, c.second, 4);
      const int16_t parent = static_cast<int16_t>(type);
      Put(unit, 2, c.first, 2, &parent, 2);
    }
    List(unit, 1, type, constructions, 31, kConstructionTag, 21);
  }
  // The cable record names a type and a construction with their source numbers.
  static int Reference(CableCatalogueTable& table, const char* type, const char* construction, int t, int c) {
    CableRecord& cable = Cables().record;
    std::memset(&cable, 0, sizeof cable);
    std::snprintf(cable.groupName, sizeof cable.groupName, "%s", type);
    std::snprintf(cable.typeName, sizeof cable.typeName, "%s", construction);
    cable.typeLevel1 = static_cast<int16_t>(t);
    cable.typeLevel2 = static_cast<int16_t>(c);
    return MergeCableCatalogueReference(table);
  }
  int target = 0;
  int source = 0;
};

TEST_F(CableMergeTest, CablesTakeTheTargetNumbersOfTheirNamesAndWhatIsMissingIsMadeOnce) {
  CableCatalogueTable table;
  CableCatalogueTableBuild(target, table);
  ASSERT_EQ(table.rows.size(), 1u);

  // Both names in the target: its numbers, nothing made.
  EXPECT_EQ(Reference(table, "0,4 kV", "NYY-J 4x2,5", 1, 1), 1);
  EXPECT_EQ(+Cables().record.typeLevel1, 2);
  EXPECT_EQ(+Cables().record.typeLevel2, 5);
  EXPECT_EQ(table.rows.size(), 1u);

  // The type is there, its construction is not: made under the target's type from the
  // source's record, with an empty price list.
  EXPECT_EQ(Reference(table, "0,4 kV", "JB-YY 7x1,5", 1, 2), 1);
  const int made = Cables().record.typeLevel2;
  EXPECT_EQ(+Cables().record.typeLevel1, 2);
  EXPECT_EQ(Name(target, 2, made), "JB-YY 7x1,5");
  ASSERT_EQ(CableTypeRecordRead(target, made), 0);
  EXPECT_EQ(+CatalogueRecords().cableType.coreCount, 7);
  EXPECT_STREQ(CatalogueRecords().cableType.core[0][0], "fekete");
  ASSERT_EQ(CostDataRead(target, 2, made, 3), 0);
  EXPECT_EQ(+CatalogueRecords().cost.rowValue[0], 0.0);
  EXPECT_EQ(+CatalogueRecords().cost.rowCode[0][0], 0);

  // A new type with its construction, made once for two cables.
  EXPECT_EQ(Reference(table, "Vezérlés"_cp.c_str(), "JB-YY 7x1,5", 3, 4), 1);
  const int newType = Cables().record.typeLevel1;
  const int newConstruction = Cables().record.typeLevel2;
  EXPECT_NE(newType, 2);
  EXPECT_EQ(Name(target, 1, newType), "Vezérlés"_cp.c_str());
  EXPECT_EQ(Reference(table, "Vezérlés"_cp.c_str(), "JB-YY 7x1,5", 3, 4), 1);
  EXPECT_EQ(+Cables().record.typeLevel1, newType);
  EXPECT_EQ(+Cables().record.typeLevel2, newConstruction);
  CableCatalogueTable again;
  CableCatalogueTableBuild(target, again);
  EXPECT_EQ(again.rows.size(), 3u);
}

TEST_F(CableMergeTest, ATypeRecordIsWrittenUpToItsLastCoreInUse) {
  CableTypeRecord record{};
  CableTypeRecordDefaults(record);
  std::memcpy(record.core[2][0], "kek", 4);
  ASSERT_GE(CableTypeRecordWrite(target, 9, record), 0);
  int count = 0;
  std::vector<int> lengths(8);
  ASSERT_EQ(DataBaseGetSegmens(target, 2, 9, &count, lengths.data(), 8), 0);
  EXPECT_EQ(lengths[0], 184 + 3 * 32);
}

}  // namespace
