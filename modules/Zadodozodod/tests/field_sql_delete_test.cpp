// A field's rows of the project database: its devices, positions and logical nodes left
// without an owner, potentials and links go together; when one statement fails, none
// of them goes.
#include "base/field_sql_delete.h"

#include <cstring>

#include "project_sql.h"

using namespace modulekit;

namespace {

class FieldSqlDeleteTest : public ProjectSqlTest {
 protected:
  void SetUp() override {
    ProjectSqlTest::SetUp();
    std::strcpy(FieldProject().projectName, "P");
    Database("P",
             "INSERT INTO PHDEVICE(ID,NAME,FIELDID) VALUES(1,'A',7),(2,'B',8);"
             "INSERT INTO GENERAL_POSITION(SEQ,ELEMENTTYPE,ELEMENTID) VALUES(7,'PHD',1),(8,'PHD',2);"
             "INSERT INTO POT_POTENTIAL(NAME,POS_FIELD) VALUES('X',7),('Y',8);"
             "INSERT INTO LINK(NAME,LINK_FIELD) VALUES('L',7),('M',8);");
  }
  int Count(const char* sql) { return Value("P", sql); }
};

TEST_F(FieldSqlDeleteTest, TheFieldsRowsGoAndTheOtherFieldsStay) {
  ASSERT_EQ(FieldSqlDataDelete(Owner(), 7, true, true), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PHDEVICE WHERE FIELDID=7"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PHDEVICE WHERE FIELDID=8"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM GENERAL_POSITION WHERE SEQ=7"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM GENERAL_POSITION WHERE SEQ=8"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM POT_POTENTIAL"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LINK WHERE LINK_FIELD=8"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LINK"), 1);
}

TEST_F(FieldSqlDeleteTest, AFailingStatementLeavesEveryRowOfTheFieldInPlace) {
  Execute("P", "DROP TABLE GENERAL_POSITION;");
  EXPECT_EQ(FieldSqlDataDelete(Owner(), 7, true, true), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PHDEVICE WHERE FIELDID=7"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM POT_POTENTIAL WHERE POS_FIELD=7"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LINK WHERE LINK_FIELD=7"), 1);
}

}  // namespace
