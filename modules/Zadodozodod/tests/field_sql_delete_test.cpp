// A field's rows of the project database: its devices, positions and logical nodes left
// without an owner, potentials and links go together; when one statement fails, none
// of them goes.
#include "field_sql_delete.h"

#include <cstring>

#include "../../../modulelib/frame/tests/sql_fixture.h"
#include "frame/module_root.h"
#include "stores/field_database.h"

namespace {

class FieldSqlDeleteTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    InstallProjectScripts();
    ModuleInstallRootSet("C:\\");
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\");
    std::strcpy(FieldProject().projectName, "P");
    std::filesystem::create_directories(drive_.Linux("P.All"));
    ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.All\\P.sqlite", "C:\\", "iec61850", 0, 1));
    for (const char* script : {"Potential", "iec61850-V3", "links-V5"})
      ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, script), 1) << script;
    Raw("INSERT INTO PHDEVICE(ID,NAME,FIELDID) VALUES(1,'A',7),(2,'B',8);"
        "INSERT INTO GENERAL_POSITION(SEQ,ELEMENTTYPE,ELEMENTID) VALUES(7,'PHD',1),(8,'PHD',2);"
        "INSERT INTO POT_POTENTIAL(NAME,POS_FIELD) VALUES('X',7),('Y',8);"
        "INSERT INTO LINK(NAME,LINK_FIELD) VALUES('L',7),('M',8);");
    SqlClose(0);
  }
  void Raw(const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, sql, nullptr, nullptr, &error), 0) << (error ? error : sql);
  }
  int Count(const char* sql) {
    EXPECT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.All\\P.sqlite", "C:\\", "iec61850", 0, 0));
    const int n = Scalar(0, sql);
    SqlClose(0);
    return n;
  }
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
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.All\\P.sqlite", "C:\\", "iec61850", 0, 0));
  Raw("DROP TABLE GENERAL_POSITION;");
  SqlClose(0);
  EXPECT_EQ(FieldSqlDataDelete(Owner(), 7, true, true), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PHDEVICE WHERE FIELDID=7"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM POT_POTENTIAL WHERE POS_FIELD=7"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM LINK WHERE LINK_FIELD=7"), 1);
}

}  // namespace
