// Potentials in a project database built by the installed scripts: the round trip of
// every column, the display record, the group name cache and the version guard.
#include "logical/potential.h"

#include <cstring>

#include "../../frame/tests/sql_fixture.h"
#include "cp1250.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PotentialTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    int32_t version = 0;
    ProjectDatabaseCreate(&version);
    ASSERT_GE(version, logical::kPotentialSchemaLevel);
    logical::PotentialErrorBoxOff() = 0;
  }
  void Raw(const char* sql) {
    ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, sql, nullptr, nullptr, nullptr), 0) << sql;
  }
  int32_t Stored(const char* name, int32_t equal) {
    logical::Potencial p;
    p.SetName(name);
    p.POT_EQUAL_ID = equal;
    p.MAIN_GROUP_ID = 1;
    p.SUB_GROUP_ID = 2;
    p.ALPHABETIC_ID = 3;
    p.NUMBER = 70000;  // the display keeps the low 16 bits
    p.SetPrefix(std::string("A'B"));
    p.PREFIX_CODE = 9;
    p.PREFIX_FIELD = 4;
    p.FIXID_CODE = 5;
    p.CONTROL_SWITCH = 6;
    p.PLACE_CODE = 2;
    p.DIRECTION_CODE = 6;
    p.SetPlanType("AR");
    p.POS_FIELD = 3;
    p.POS_PAGE = 12;
    p.POS_X = 102.5;
    p.POS_Y = 40.25;
    p.Insert();
    return p.ID;
  }
};

TEST_F(PotentialTest, ColumnListsFollowTheTableLayout) {
  logical::Potencial p;
  EXPECT_EQ(p.NAME, "???");
  EXPECT_EQ(p.POT_EQUAL_ID, -1);
  EXPECT_EQ(p.OwnColumns(),
            "POT_EQUAL_ID,MAIN_GROUP_ID,SUB_GROUP_ID,ALPHABETIC_ID,NUMBER,PREFIX,PREFIX_CODE,"
            "PREFIX_FIELD,FIXID_CODE,CONTROL_SWITCH,PLACE_CODE,DIRECTION_CODE");
  EXPECT_EQ(p.SelectList(""),
            "NAME,STATE,PLANTYPE,PLANID,POS_FIELD,POS_PAGE,POS_X,POS_Y,POS_DIR,POT_EQUAL_ID,"
            "MAIN_GROUP_ID,SUB_GROUP_ID,ALPHABETIC_ID,NUMBER,PREFIX,PREFIX_CODE,PREFIX_FIELD,"
            "FIXID_CODE,CONTROL_SWITCH,PLACE_CODE,DIRECTION_CODE");
  logical::EqualPotencial e;
  EXPECT_EQ(e.OwnColumns(), "MAIN_GROUP_ID");
  EXPECT_EQ(e.SelectList(""), "NAME,STATE,MAIN_GROUP_ID");
}

TEST_F(PotentialTest, PotentialRoundTripsThroughTheDatabase) {
  const int32_t id = Stored("L1-101", -1);
  ASSERT_GT(id, 0);
  logical::Potencial loaded;
  loaded.PotencialSelect("ID=?", {SqlValue::Of(id)});
  EXPECT_EQ(loaded.ID, id);
  EXPECT_EQ(loaded.NAME, "L1-101");
  EXPECT_EQ(loaded.PREFIX, "A'B");  // a quote is a value, never statement text
  EXPECT_EQ(loaded.NUMBER, 70000);
  EXPECT_EQ(loaded.DIRECTION_CODE, 6);
  EXPECT_EQ(loaded.POS_Y, 40.25);
  loaded.UpdatePotentialCodes(9, 8);
  logical::Potencial again;
  again.PotencialSelect("ID=?", {SqlValue::Of(id)});
  EXPECT_EQ(again.DIRECTION_CODE, 9);
  EXPECT_EQ(again.PLACE_CODE, 8);
}

TEST_F(PotentialTest, DisplayRecordOfAStoredPotential) {
  Raw("INSERT INTO POT_EQUAL (ID, NAME, STATE, MAIN_GROUP_ID) VALUES (40, 'EP-40', 1, 2)");
  const int32_t id = Stored("X12", 40);
  logical::PotentialDisplayRecord record;
  ASSERT_EQ(logical::PotencialDisplayById(id, &record, nullptr, 4, 5, 1), 0);
  EXPECT_STREQ(record.name, "X12");
  EXPECT_EQ(record.state, 1);
  EXPECT_EQ(record.equalId, 40);
  EXPECT_EQ(record.number, static_cast<int16_t>(70000));
  EXPECT_EQ(record.prefixCode, 9);
  EXPECT_STREQ(record.prefix, "A'B");
  EXPECT_EQ(+record.posPage, 12);
  EXPECT_EQ(+record.posX, 102.5);
  EXPECT_EQ(+record.id, id);
  EXPECT_STREQ(record.equalName, "EP-40");
  ASSERT_EQ(logical::PotencialDisplayById(id, &record, nullptr, 4, 5, 0), 0);
  EXPECT_STREQ(record.equalName, "");
}

TEST_F(PotentialTest, MissingRowsAndOldDatabasesReadAsNotFound) {
  logical::PotentialDisplayRecord record;
  for (int32_t id : {0, -3, 999}) {
    EXPECT_EQ(logical::PotencialDisplayById(id, &record, nullptr, 0, 0, 0), 1);
    EXPECT_STREQ(record.name, "-Not found-");
    EXPECT_EQ(record.state, -1);
    EXPECT_EQ(+record.id, -1);
  }
  const int32_t id = Stored("Y", -1);
  SqlSlot(0)->versionNumber = 1;  // before the potential tables
  EXPECT_EQ(logical::PotencialDisplayById(id, &record, nullptr, 0, 0, 0), 1);
  EXPECT_STREQ(record.name, "-Not found-");
}

TEST_F(PotentialTest, GroupNameIsCachedAndMissingGroupsShowAMark) {
  logical::Potencial p;
  p.POT_EQUAL_ID = -1;
  EXPECT_EQ(p.PotencialEqualName(), "- ? -");
  Raw("INSERT INTO POT_EQUAL (ID, NAME, STATE, MAIN_GROUP_ID) VALUES (7, 'G7', 1, 0)");
  logical::Potencial q;
  q.POT_EQUAL_ID = 7;
  EXPECT_EQ(q.PotencialEqualName(), "G7");
  Raw("UPDATE POT_EQUAL SET NAME='changed' WHERE ID=7");
  EXPECT_EQ(q.PotencialEqualName(), "G7");
  logical::Potencial r;
  r.POT_EQUAL_ID = 8;  // no such group: asked again next time
  EXPECT_EQ(r.PotencialEqualName(), "");
  Raw("DROP TABLE POT_EQUAL");
  EXPECT_EQ(r.PotencialEqualName(), "-Error-");
}

TEST_F(PotentialTest, LoadFailureGivesErrorState) {
  Raw("DROP TABLE POT_POTENTIAL");
  logical::PotentialDisplayRecord record;
  EXPECT_EQ(logical::PotencialDisplayById(5, &record, nullptr, 2, 3, 0), 1);
  EXPECT_STREQ(record.name, "-Error-");
  EXPECT_EQ(record.state, -2);
  ASSERT_FALSE(g_logLines.empty());
  EXPECT_NE(g_logLines.back().find("Query error POTENTIAL [001]: "), std::string::npos);
}

}  // namespace
