// The terminal step of the catalogue merge: each terminal type of the copied field takes
// the target's group and terminal of the same names, and what the target lacks is made
// from the source with its parent.
#include "merge/terminal_merge.h"

#include <gtest/gtest.h>

#include "merge_fixture.h"
#include "stores/field_records.h"

using namespace modulekit;

namespace {

constexpr char kTerminalTag[] = "Terminal_KOD_V9.10";

class TerminalMergeTest : public MergeTest {
 protected:
  void Catalogue(int unit, const std::vector<std::pair<int, std::string>>& parents) {
    List(unit, 0, 1, parents, 23);
    for (const auto& p : parents) Element(unit, 1, p.first, p.second, 1);
  }
  void Group(int unit, int parent, const std::vector<std::pair<int, std::string>>& groups) {
    List(unit, 1, parent, groups, 23);
    for (const auto& g : groups) {
      Element(unit, 2, g.first, g.second, 3);
      const int32_t parentNumber = parent;
      Put(unit, 2, g.first, 2, &parentNumber, 4);
    }
  }
  void Terminals(int unit, int group, const std::vector<std::pair<int, std::string>>& terminals) {
    List(unit, 2, group, terminals, 23, kTerminalTag, 19);
    for (const auto& t : terminals) {
      Element(unit, 3, t.first, t.second, 3);
      const int16_t groupNumber = static_cast<int16_t>(group);
      Put(unit, 3, t.first, 2, &groupNumber, 2);
    }
  }
  void TypeSet(int k, const char* group, const char* terminal, int g, int t) {
    TerminalTypesRecord& types = FieldRecords().terminalTypes;
    types.typeNumber[k] = 1;
    std::snprintf(types.name[k], 21, "%s", group);
    std::snprintf(types.article[k], 21, "%s", terminal);
    types.catalogueId1[k] = g;
    types.catalogueId2[k] = t;
  }
};

TEST_F(TerminalMergeTest, TypesTakeTheTargetGroupAndTerminalOfTheirNamesOrHaveThemMade) {
  ASSERT_TRUE(MergeTargetOpen(kMergeTerminals));
  const int target = MergeCatalogueOf(kMergeTerminals).targetUnit;
  Catalogue(target, {{1, "Weidmuller"}});
  Group(target, 1, {{3, "Atmeno"}, {4, "Atmeno"}});
  Terminals(target, 3, {{7, "WDU 2,5"}});
  SourceMake(kMergeTerminals, {8, 256, 4096, 8192});
  const int source = MergeCatalogueOf(kMergeTerminals).sourceUnit;
  Catalogue(source, {{1, "Gyarto A"}, {2, "Gyarto B"}});
  Group(source, 1, {{1, "Atmeno"}});
  Group(source, 2, {{2, "Uj csoport"}});
  Terminals(source, 1, {{1, "WDU 2,5"}, {2, "WDU 4"}});
  Terminals(source, 2, {{3, "X1"}});

  TerminalTypesDefaults(FieldRecords().terminalTypes);
  TypeSet(0, "Atmeno", "WDU 4", 1, 2);   // the group is there, its terminal is not
  TypeSet(1, "Atmeno", "", 1, 0);        // no terminal: the group's first row
  TypeSet(2, "Uj csoport", "X1", 2, 3);  // neither: parent, group and terminal made
  TerminalCatalogueTable targetTable;
  TerminalCatalogueTable sourceTable;
  TerminalCatalogueTableBuild(target, targetTable);
  TerminalCatalogueTableBuild(source, sourceTable);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(MergeTerminalTypeReference(k, targetTable, sourceTable)) << k;

  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  EXPECT_EQ(+types.catalogueId1[0], 3);
  EXPECT_EQ(Name(target, 3, types.catalogueId2[0]), "WDU 4");
  EXPECT_EQ(+types.catalogueId1[1], 3);
  EXPECT_EQ(+types.catalogueId2[1], 7);
  const int group = types.catalogueId1[2];
  EXPECT_EQ(Name(target, 2, group), "Uj csoport");
  EXPECT_EQ(Name(target, 3, types.catalogueId2[2]), "X1");
  TerminalCatalogueTable rebuilt;
  TerminalCatalogueTableBuild(target, rebuilt);
  int parents = 0;
  for (const TerminalCatalogueRow& row : rebuilt.rows) parents += std::string(row.parentName) == "Gyarto B" ? 1 : 0;
  EXPECT_EQ(parents, 1);
  EXPECT_EQ(rebuilt.rows.size(), 4u);  // WDU 2,5, WDU 4, the empty second group, X1
}

TEST_F(TerminalMergeTest, AFieldWhoseTypesAllComeFromAManufacturerOpensNoCatalogue) {
  TerminalTypesDefaults(FieldRecords().terminalTypes);
  for (int k = 0; k < kTerminalTypes; ++k) std::snprintf(FieldRecords().terminalTypes.manufacturer[k], 33, "WAGO");
  ASSERT_EQ(TerminalTypesWrite(), 0);
  EXPECT_EQ(MergeTerminalDatabase(nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/Sorkapoc.Msf")));
}

}  // namespace
