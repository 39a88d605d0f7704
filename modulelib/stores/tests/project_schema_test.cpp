// The schema scripts of the project database as installed: a new database built by
// "iec61850" and brought up through the potential, version 3 and links scripts is
// clean for sqlite3's own checks, and the two roads to version 4 give one schema.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "../../frame/tests/sql_fixture.h"
#include "cp1250.h"
#include "frame/sql_statement.h"

using namespace modulekit;

namespace {

class ProjectSchemaTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    InstallProjectScripts();
  }
  int32_t Version(int slot) {
    int32_t version = -1;
    EXPECT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, slot, "PROJECT"), 0);
    return version;
  }
  // Table name to its column names and types, as the database describes itself.
  std::map<std::string, std::set<std::string>> Schema(int slot) {
    std::map<std::string, std::set<std::string>> tables;
    SqlStatement list(slot, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'");
    while (list.Step() == SQLITE_ROW) {
      const std::string table = list.ColumnText(0);
      SqlStatement columns(slot, "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?)");
      columns.BindText(1, table);
      while (columns.Step() == SQLITE_ROW)
        tables[table].insert(columns.ColumnText(0) + " " + columns.ColumnText(1) + " " +
                             columns.ColumnText(2) + " " + columns.ColumnText(3));
    }
    return tables;
  }
  std::string Checks(const std::string& relative) {
    const std::string command = "sqlite3 '" + drive_.Linux(relative) +
                                "' 'PRAGMA integrity_check;' 'PRAGMA foreign_key_check;' 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    return out;
  }
};

TEST_F(ProjectSchemaTest, NewProjectDatabaseRisesToVersionFiveAndChecksClean) {
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 1));
  EXPECT_EQ(Version(0), 1);
  ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "Potential"), 1);
  EXPECT_EQ(Version(0), 2);
  ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "iec61850-V3"), 1);
  EXPECT_EQ(Version(0), 4);
  ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "links-V5"), 1);
  EXPECT_EQ(Version(0), 5);
  EXPECT_EQ(SqlSlot(0)->versionName, "V5.00");
  const auto schema = Schema(0);
  for (const char* table :
       {"PROJECT", "PHDEVICE", "IEC61850_LDEVICE", "IEC61850_LNODE", "IEC61850_DATASET",
        "IEC61850_DATA", "IEC61850_DATAATTRIB", "IEC61850_GOCB", "IEC61850_INPUT",
        "IEC61850_DTATTRIB_GOCB_ASSIGN", "IEC61850_DTSET_ASSIGN", "PLANWISE_DEVICE_FUNCTION",
        "PLANWISE_DF_POS", "GENERAL_POSITION", "LINK", "POT_GROUPS", "POT_SUB_GROUP",
        "POT_ALPHABETIC", "POT_EQUAL", "POT_POTENTIAL", "POT_WIRE_POINT"})
    EXPECT_EQ(schema.count(table), 1u) << table;
  EXPECT_EQ(schema.at("IEC61850_INPUT").size(), 12u);  // ID, STATE, 3 ids, position group
  EXPECT_EQ(schema.at("PHDEVICE").size(), 11u);
  EXPECT_EQ(schema.at("LINK").size(), 19u);
  EXPECT_EQ(schema.at("POT_POTENTIAL").size(), 22u);
  {
    SqlStatement group(0, "SELECT NAME FROM POT_GROUPS WHERE MAIN_GROUP_ID=1");
    ASSERT_EQ(group.Step(), SQLITE_ROW);
    EXPECT_EQ(group.ColumnText(0), "Váltakozó áram"_cp.view());
  }
  ASSERT_EQ(SqlClose(0), 0);
  EXPECT_EQ(Checks("P.sqlite"), "ok\n");
}

TEST_F(ProjectSchemaTest, UpdateFromVersionThreeGivesTheSameSchema) {
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\A.sqlite", "C:\\", "iec61850", 0, 1));
  ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "Potential"), 1);
  ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "iec61850-V3"), 1);
  // A version 3 database: the tables of version 3 without the version 4 columns.
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\B.sqlite", "C:\\", "iec61850", 1, 1));
  ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 1, "Potential"), 1);
  std::ifstream v3(drive_.Linux("TarvoWin32/Volmark/config/sql/iec61850-V3-sqlite.sql"));
  std::string text((std::istreambuf_iterator<char>(v3)), {});
  text = text.substr(0, text.find("-- Version 4"));
  ASSERT_EQ(sqlite3_exec(SqlSlot(1)->connection, text.c_str(), nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(SqlExecuteQueryLine(nullptr, 1, "UPDATE PROJECT SET VALUE=3 WHERE NAME='VERSIONNUMBER'"), 0);
  EXPECT_EQ(Version(1), 3);
  ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 1, "iec61850-UpDate-V2-V3"), 1);
  EXPECT_EQ(Version(1), 4);
  EXPECT_EQ(Schema(0), Schema(1));
  ASSERT_EQ(SqlClose(1), 0);
  EXPECT_EQ(Checks("B.sqlite"), "ok\n");
}

TEST_F(ProjectSchemaTest, LanguageVariantsNameTheDefaultGroups) {
  struct Case { const char* script; const char* firstGroupUtf8; };
  int slot = 0;
  for (const Case& c : {Case{"Potential-Eng", "Alternating current"},
                        Case{"Potential-Rus", "Переменный ток"}}) {
    const std::string path = "C:\\L" + std::to_string(slot) + ".sqlite";
    ASSERT_TRUE(SqlOpenDatabase(nullptr, path.c_str(), "C:\\", "iec61850", slot, 1));
    ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", slot, c.script), 1) << c.script;
    EXPECT_EQ(Version(slot), 2);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(SqlSlot(slot)->connection,
                                 "SELECT NAME FROM POT_GROUPS ORDER BY SEQ", -1, &st, nullptr), 0);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), c.firstGroupUtf8);
    sqlite3_finalize(st);
    ++slot;
  }
}

// Each language's potential script makes every potential table, the wires between the
// wire points among them.
TEST_F(ProjectSchemaTest, EveryLanguageMakesEveryPotentialTable) {
  int slot = 0;
  for (const char* script : {"Potential", "Potential-Eng", "Potential-Rus"}) {
    SCOPED_TRACE(script);
    const std::string path = "C:\\W" + std::to_string(slot) + ".sqlite";
    ASSERT_TRUE(SqlOpenDatabase(nullptr, path.c_str(), "C:\\", "iec61850", slot, 1));
    ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", slot, script), 1);
    const auto schema = Schema(slot);
    for (const char* table : {"POT_GROUPS", "POT_SUB_GROUP", "POT_ALPHABETIC", "POT_EQUAL", "POT_POTENTIAL",
                              "POT_WIRE_POINT", "POT_WIRE"})
      EXPECT_EQ(schema.count(table), 1u) << table;
    ASSERT_EQ(schema.count("POT_WIRE"), 1u);
    EXPECT_EQ(schema.at("POT_WIRE"),
              (std::set<std::string>{"ID INTEGER 0 ", "NAME TEXT 1 ''", "STATE INTEGER 1 1",
                                     "FIRST_POINT_ID INTEGER 1 0", "END_POINT_ID INTEGER 1 0"}));
    ++slot;
  }
}

TEST_F(ProjectSchemaTest, ScriptRunTwiceFailsWholeAndKeepsTheVersion) {
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\T.sqlite", "C:\\", "iec61850", 0, 1));
  ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "Potential"), 1);
  ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "links-V5"), 1);
  EXPECT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "links-V5"), 0);  // LINK exists already
  EXPECT_EQ(Version(0), 5);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM POT_GROUPS"), 4);
}

}  // namespace
