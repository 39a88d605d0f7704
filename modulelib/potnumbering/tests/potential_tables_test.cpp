// The numbering scheme tables read and written through their classes: the default
// scheme the schema script installs, the condition builders with bound values, the
// base-only UPDATE of the scheme rows, exact wire end points and the old database.
#include "potnumbering/potential_tables.h"

#include "potential_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace potnumbering;

class PotentialTablesTest : public PotentialDbTest {};

TEST_F(PotentialTablesTest, SchemeListsComeInSeqOrderWithTheirStoredValues) {
  Raw("UPDATE POT_GROUPS SET SEQ=10 WHERE ID=1");
  Raw("INSERT INTO POT_GROUPS (NAME, DESCRIPTION, SEQ, STATE, MAIN_GROUP_ID) VALUES ('AC2','',5,3,1)");
  std::vector<Potencial_Group> groups = QueryGroupsOfMainGroup(WorkingPotentialGroup(), kMainAc);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].NAME, "AC2");
  EXPECT_EQ(groups[0].SEQ, 5);
  EXPECT_EQ(groups[0].STATE, 3);
  EXPECT_EQ(groups[0].MAIN_GROUP_ID, 1);
  EXPECT_EQ(groups[1].ID, 1);
  EXPECT_EQ(groups[1].SEQ, 10);

  std::vector<Potencial_SubGroup> ranges = QuerySubGroupsOfGroup(WorkingPotentialSubGroup(), 1);
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges[0].IFIRST, 1);
  EXPECT_EQ(ranges[0].IDELTA, 998);
  EXPECT_EQ(ranges[0].LastNumber(), 999);

  Potencial_Alphabetic letters;
  for (const Potencial_Alphabetic& a : QueryAlphabeticsOfGroup(letters, 1)) EXPECT_EQ(a.GROUPS_ID, 1);
}

TEST_F(PotentialTablesTest, QuotesAreValuesAndScopesAreKept) {
  Potencial_SubGroup range;
  range.SetName("A'1");
  range.GROUPS_ID = 2;
  range.IFIRST = 100;
  range.IDELTA = 0;
  range.Insert();
  ASSERT_GT(range.ID, 0);
  EXPECT_EQ(range.LastNumber(), 100);  // no span: the single first number

  Potencial_SubGroup found;
  LoadSubGroupByName(found, 2, "A'1");
  EXPECT_EQ(found.ID, range.ID);
  LoadSubGroupByName(found, 2, "A' OR 1=1 --");
  EXPECT_EQ(found.ID, -1);
  EXPECT_EQ(found.GROUPS_ID, 0);
  EXPECT_EQ(found.IFIRST, 0);
  LoadSubGroupByName(found, 1, "A'1");  // another group's range of that name
  EXPECT_EQ(found.ID, -1);
  EXPECT_EQ(SqlQuotedString("A'1"), "'A''1'");

  // An UPDATE renames and reorders; the range and its group stay as stored.
  range.SetName("B");
  range.SEQ = 4;
  range.GROUPS_ID = 9;
  range.IFIRST = 5;
  range.IDELTA = 7;
  range.Update();
  EXPECT_EQ(Rows("SELECT NAME,SEQ,GROUPS_ID,IFIRST,IDELTA FROM POT_SUB_GROUP WHERE ID=" +
                 std::to_string(range.ID)),
            "B|4|2|100|0\n");

  Potencial_Group group;
  group.SetName("Uj");
  group.MAIN_GROUP_ID = 2;
  group.Insert();
  group.MAIN_GROUP_ID = 4;
  group.SetDescription("leiras");
  group.Update();
  EXPECT_EQ(Rows("SELECT MAIN_GROUP_ID FROM POT_GROUPS WHERE ID=" + std::to_string(group.ID)), "2\n");
}

TEST_F(PotentialTablesTest, WirePointIsFoundOnlyAtItsExactPosition) {
  Raw("INSERT INTO POT_WIRE_POINT (PLANTYPE, POS_FIELD, POS_PAGE, POS_X, POS_Y, POT_EQUAL_ID) "
      "VALUES ('LOGICAL', 3, 7, 12.5, 242.5, 44)");
  struct Case { int32_t field, page; double x, y; int32_t equal; } cases[] = {
      {3, 7, 12.5, 242.5, 44},
      {3, 7, 12.5000001, 242.5, 0},
      {3, 8, 12.5, 242.5, 0},
      {4, 7, 12.5, 242.5, 0},
  };
  for (const Case& c : cases) {
    WirePoint point;
    LoadWirePointAt(point, c.field, c.page, c.x, c.y);
    EXPECT_EQ(point.POT_EQUAL_ID, c.equal) << c.field << " " << c.page << " " << c.x;
    EXPECT_EQ(point.ID > 0, c.equal != 0);
  }
}

TEST_F(PotentialTablesTest, PotentialsOfARangeAndLetter) {
  for (int i = 0; i < 3; ++i) {
    logical::Potencial p;
    p.SetName("L" + std::to_string(i));
    p.SUB_GROUP_ID = 1;
    p.ALPHABETIC_ID = i == 2 ? 2 : 1;
    p.Insert();
  }
  logical::Potencial prototype;
  prototype.SetOrderBy("T0.NAME DESC");
  const std::vector<logical::Potencial> rows = QueryPotentialsOfSubGroupAlphabetic(prototype, 1, 1);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].NAME, "L1");
  EXPECT_EQ(rows[1].NAME, "L0");
  EXPECT_EQ(rows[1].POT_EQUAL_ID, -1);
  EXPECT_EQ(QueryPotentialRows(prototype, "").size(), 3u);
}

TEST_F(PotentialTablesTest, OldDatabaseGivesNothingAndWritesNothing) {
  const int groups = Count("POT_GROUPS");
  SqlSlot(0)->versionNumber = 1;
  EXPECT_TRUE(QueryGroupsOfMainGroup(WorkingPotentialGroup(), 1).empty());
  EXPECT_TRUE(QuerySubGroupsOfGroup(WorkingPotentialSubGroup(), 1).empty());
  logical::Potencial prototype;
  EXPECT_TRUE(QueryPotentialRows(prototype, "").empty());
  Potencial_SubGroup range;
  LoadPotentialSubGroupWhere(range, "ID=?", {SqlValue::Of(1)});
  EXPECT_EQ(range.ID, -1);
  Potencial_Group group;
  group.Insert();
  EXPECT_EQ(group.ID, -1);
  SqlSlot(0)->versionNumber = 2;
  EXPECT_EQ(Count("POT_GROUPS"), groups);
  EXPECT_TRUE(g_errorLines.empty());
}

TEST_F(PotentialTablesTest, AMissingTableThrowsTheTaggedText) {
  Raw("DROP TABLE POT_ALPHABETIC");
  Potencial_Alphabetic letters;
  try {
    QueryAlphabeticsOfGroup(letters, 1);
    FAIL() << "no failure";
  } catch (const std::string& text) {
    EXPECT_EQ(text.rfind("Query error POTENTIAL ALPHABETIC [002]: ", 0), 0u) << text;
  }
  try {
    LoadPotentialAlphabeticWhere(letters, "ID=?", {SqlValue::Of(1)});
    FAIL() << "no failure";
  } catch (const std::string& text) {
    EXPECT_EQ(text.rfind("Query error POTENTIAL ALPHABETIC [001]: ", 0), 0u) << text;
  }
}

}  // namespace
