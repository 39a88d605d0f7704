// The potentials of a copied field: read from the source project's database and added
// to the target's in the target field, within one project or between two.
#include "base/potential_copy.h"

#include <cstring>

#include "project_sql.h"

using namespace modulekit;

namespace {

class PotentialCopyTest : public ProjectSqlTest {
 protected:
  void SetUp() override {
    ProjectSqlTest::SetUp();
    PotencialCopy() = PotencialCopyState{};
  }
  void TearDown() override {
    CloseProjectSqlite();
    ProjectSqlTest::TearDown();
  }
};

TEST_F(PotentialCopyTest, WithinOneProjectThePotentialIsAddedAgainInTheTargetField) {
  Database("A", "INSERT INTO POT_POTENTIAL(ID,NAME,POS_FIELD,POS_PAGE,POS_X,NUMBER) VALUES(5,'L1',3,2,12.5,7);");
  OpenProjectSqlite(Owner(), "A", 3, 4, "A");
  const int32_t id = LoadPotencialForCopy(Owner(), 1, 1, 5);
  ASSERT_GT(id, 5);
  EXPECT_EQ(Scalar(0, "SELECT POS_FIELD FROM POT_POTENTIAL WHERE ID=" + std::to_string(id)), 4);
  EXPECT_EQ(Scalar(0, "SELECT NUMBER FROM POT_POTENTIAL WHERE ID=" + std::to_string(id)), 7);
  EXPECT_EQ(Scalar(0, "SELECT POS_PAGE FROM POT_POTENTIAL WHERE ID=" + std::to_string(id)), 2);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM POT_POTENTIAL WHERE POS_FIELD=3"), 1);
  // A potential the database does not hold is not copied, without a box.
  EXPECT_EQ(LoadPotencialForCopy(Owner(), 1, 1, 99), 0);
}

TEST_F(PotentialCopyTest, BetweenProjectsTheSourceRowGoesIntoTheTargetDatabase) {
  Database("A", "INSERT INTO POT_POTENTIAL(ID,NAME,POS_FIELD) VALUES(5,'L1',3);");
  Database("B", "INSERT INTO POT_POTENTIAL(ID,NAME,POS_FIELD) VALUES(1,'X',1);");
  OpenProjectSqlite(Owner(), "B", 3, 9, "A");
  ASSERT_TRUE(PotencialCopy().sourceOpen);
  const int32_t id = LoadPotencialForCopy(Owner(), 1, 1, 5);
  ASSERT_GT(id, 1);
  EXPECT_EQ(Scalar(0, "SELECT POS_FIELD FROM POT_POTENTIAL WHERE ID=" + std::to_string(id)), 9);
  EXPECT_EQ(Scalar(1, "SELECT COUNT(*) FROM POT_POTENTIAL"), 1);
}

TEST_F(PotentialCopyTest, ASourceColumnNameIsNeverSqlOfTheTargetOnlyItsKnownColumnsAreCopied) {
  Database("B", "INSERT INTO POT_POTENTIAL(ID,NAME,POS_FIELD) VALUES(1,'X1',1),(2,'X2',2);");
  // Another project's table whose last column's name would finish the statement as an
  // upsert renaming every potential of the target.
  Database("A",
           "DROP TABLE POT_POTENTIAL;"
           "CREATE TABLE POT_POTENTIAL(ID INTEGER PRIMARY KEY, name TEXT, NUMBER INTEGER,"
           " \"ID) SELECT 'x',NUMBER,ID FROM POT_POTENTIAL WHERE 1 ON CONFLICT(ID) DO UPDATE SET NAME='HACK' --\""
           " TEXT, Idegen TEXT);"
           "INSERT INTO POT_POTENTIAL VALUES(5,'L1',7,'z','y');");
  OpenProjectSqlite(Owner(), "B", 3, 9, "A");
  ASSERT_TRUE(PotencialCopy().sourceOpen);
  const int32_t id = LoadPotencialForCopy(Owner(), 1, 1, 5);

  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM POT_POTENTIAL WHERE NAME='HACK'"), 0);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM POT_POTENTIAL WHERE NAME IN ('X1','X2')"), 2);
  ASSERT_GT(id, 2);
  // The known columns by any letter case, placed in the target field.
  const std::string row = " FROM POT_POTENTIAL WHERE ID=" + std::to_string(id);
  EXPECT_EQ(Scalar(0, "SELECT NAME='L1'" + row), 1);
  EXPECT_EQ(Scalar(0, "SELECT NUMBER" + row), 7);
  EXPECT_EQ(Scalar(0, "SELECT POS_FIELD" + row), 9);
}

TEST_F(PotentialCopyTest, NothingIsOpenedForTheSameFieldOrWithoutASourceDatabase) {
  Database("A", "INSERT INTO POT_POTENTIAL(ID,NAME,POS_FIELD) VALUES(5,'L1',3);");
  OpenProjectSqlite(Owner(), "A", 3, 3, "A");
  EXPECT_FALSE(PotencialCopy().targetOpen);
  EXPECT_EQ(LoadPotencialForCopy(Owner(), 1, 1, 5), 0);
  OpenProjectSqlite(Owner(), "A", 3, 4, "Nincs");
  EXPECT_FALSE(PotencialCopy().targetOpen);
  EXPECT_EQ(SqlSlot(0)->connection, nullptr);
  EXPECT_EQ(LoadPotencialForCopy(Owner(), 1, 1, 5), 0);
}

}  // namespace
