// The potential listings over a small numbered field: which rows each request and
// search criterion selects, in the order of the drawing, and the failed query.
#include "potnumbering/potential_listing.h"

#include <cstring>

#include "potential_fixture.h"
#include "potnumbering/potential_tables.h"

namespace {

using namespace potnumbering;

class PotentialListingTest : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    // Group 10 (AC) with sub-groups 20 (from 100) and 21, letters 30 and 31; group 11 (DC)
    // with sub-group 22 (from 200).
    Raw("INSERT INTO POT_GROUPS (ID,NAME,MAIN_GROUP_ID) VALUES (10,'AC',1),(11,'DC',2)");
    Raw("INSERT INTO POT_SUB_GROUP (ID,NAME,GROUPS_ID,IFIRST,IDELTA) VALUES (20,'s',10,100,99),(21,'t',10,500,9),"
        "(22,'d',11,200,99)");
    Raw("INSERT INTO POT_ALPHABETIC (ID,NAME,GROUPS_ID) VALUES (30,'L',10),(31,'N',10)");
    struct Row { const char* name; int main, equal, sub, alpha, number, page; double x, y; } rows[] = {
        {"L101", 1, 5, 20, 30, 2, 2, 10, 50},  {"L100", 1, 5, 20, 30, 1, 1, 30, 50},
        {"N100", 1, 6, 20, 31, 0, 1, 10, 20},  {"L501", 1, 7, 21, 30, 2, 1, 10, 90},
        {"202", 2, 8, 22, 0, 3, 1, 5, 5},      {"O'Bus", 3, 9, 0, 0, 0, 3, 1, 1},
        {"O'Bus", 4, 9, 0, 0, 0, 4, 1, 1},
    };
    for (const Row& r : rows) {
      logical::Potencial p;
      p.SetName(r.name);
      p.MAIN_GROUP_ID = r.main;
      p.POT_EQUAL_ID = r.equal;
      p.SUB_GROUP_ID = r.sub;
      p.ALPHABETIC_ID = r.alpha;
      p.NUMBER = r.number;
      p.POS_FIELD = 3;
      p.POS_PAGE = r.page;
      p.POS_X = r.x;
      p.POS_Y = r.y;
      p.Insert();
    }
    PotentialPageWorkingValues() = {100, "L"};
  }
  std::string Listed(const logical::PotentialDisplayRecord& r, int32_t request, bool kind) {
    EXPECT_EQ(QueryPotentialsOrdered(nullptr, r, request, kind), 1);
    std::string out;
    for (const logical::Potencial& p : PotentialResults()) out += (out.empty() ? "" : " ") + p.NAME;
    return out;
  }
};

TEST_F(PotentialListingTest, RequestsAndCriteriaSelectTheirSigns) {
  logical::PotentialDisplayRecord r{};
  r.mainGroup = 1;
  r.equalId = 5;
  r.acGroupId = 10;
  r.acSubGroupId = 20;
  r.acAlphabeticId = 30;
  EXPECT_EQ(Listed(r, kListEquipotential, false), "L100 L101");
  r.equalId = 0;
  r.id = -1;
  EXPECT_EQ(Listed(r, kListEquipotential, false), "");
  std::strcpy(r.name, "O'Bus");
  EXPECT_EQ(Listed(r, kListName, false), "O'Bus O'Bus");

  struct Case { int32_t main; uint32_t flags; int32_t number; const char* name; const char* listed; } cases[] = {
      {1, kAcGroupAll | kAcAlfaAll, 0, "", "L100 L101 N100 L501"},
      {1, kAcSubGroupAll | kAcAlfaAll | kAcNumberAll, 0, "", "L100 L101 N100 L501"},
      {1, kAcSubGroupAll | kAcAlfaAll, 0, "", "N100"},                // NUMBER 0 in group 10
      {1, kAcSubGroupAll | kAcAlfaAll, 1, "", "L101 L501"},           // names ending in 1
      {1, kAcSubGroupAll | kAcNumberAll, 0, "", "N100 L100 L101"},    // sub-group 20 by position
      {1, kAcAlfaAll | kAcNumberAll, 0, "", "L100 L101 N100"},
      {1, kAcSubGroupAll, 0, "", ""},                                 // letter 30 with NUMBER 0
      {1, kAcNumberAll, 0, "", "L100 L101"},
      {1, 0, 0, "", "L100 L101"},                                     // "L10%"
      {1, 0, 5, "L50", "L501"},
      {2, kDcSubGroupAll, 3, "", "202"},
      {2, kDcSubGroupAll, 4, "", ""},
      {2, 0, 0, "", "202"},
      {3, 0, 0, "O'Bus", "O'Bus O'Bus"},                              // exact name, any main group
      {3, kBusWireAll, 0, "", "O'Bus"},
      {4, kUniqueAll, 0, "", "O'Bus"},
      {5, kShowAll, 0, "", ""},
  };
  for (const Case& c : cases) {
    logical::PotentialDisplayRecord k{};
    k.mainGroup = c.main;
    k.acGroupId = 10;
    k.acSubGroupId = 20;
    k.acAlphabeticId = 30;
    k.acNumberIndex = c.number;
    k.dcGroupId = 11;
    k.dcSubGroupId = 22;
    k.dcNumberIndex = c.number;
    std::strcpy(k.name, c.name);
    PotentialPageWorkingValues().firstNumber = c.main == 2 ? 200 : 100;
    EXPECT_EQ(Listed(k, static_cast<int32_t>(c.flags), true), c.listed) << c.main << " " << c.flags << " " << c.number;
  }
}

TEST_F(PotentialListingTest, AFailedQueryLeavesTheListEmpty) {
  logical::PotentialDisplayRecord r{};
  r.mainGroup = 1;
  r.equalId = 5;
  ASSERT_EQ(QueryPotentialsOrdered(nullptr, r, kListEquipotential, false), 1);
  ASSERT_FALSE(PotentialResults().empty());
  Raw("DROP TABLE POT_SUB_GROUP");
  r.acGroupId = 10;
  EXPECT_EQ(QueryPotentialsOrdered(nullptr, r, kAcSubGroupAll | kAcAlfaAll | kAcNumberAll, true), 0);
  EXPECT_TRUE(PotentialResults().empty());
}

}  // namespace
