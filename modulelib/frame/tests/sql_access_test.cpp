// The SQLite layer: opening and creating databases, schema scripts as one unit, the
// version rows, one-statement execution and the two ways failures are reported.
#include <sqlite3.h>
#include <unistd.h>

#include <string_view>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "frame/sql_statement.h"
#include "sql_fixture.h"

using namespace modulekit;

namespace {

constexpr char kSettings[] =
    "CREATE TABLE PROJECT (NAME TEXT PRIMARY KEY, VALUE);\n"
    "INSERT INTO PROJECT VALUES ('VERSIONNAME', 'V5.00');\n"
    "INSERT INTO PROJECT VALUES ('VERSIONNUMBER', 4);\n"
    "INSERT INTO PROJECT VALUES ('VERSIONDATE', '2024.05.01');\n";

using SqlAccessTest = SqlTest;

TEST_F(SqlAccessTest, MissingFileWithoutCreateFlagIsLeftAloneAndReportsNothing) {
  EXPECT_FALSE(SqlOpenDatabase(nullptr, "C:\\Proj\\P.sqlite", "C:\\", "none", 0, 0));
  EXPECT_EQ(SqlSlot(0)->connection, nullptr);
  EXPECT_EQ(SqlSlot(0)->filePath, "C:\\Proj\\P.sqlite");
  EXPECT_EQ(SqlSlot(0)->versionName, "Vx.xx");
  EXPECT_TRUE(g_logLines.empty());
  EXPECT_FALSE(Exists("Proj/P.sqlite"));
  EXPECT_FALSE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "none", 4, 1));  // no slot 4
}

TEST_F(SqlAccessTest, NewDatabaseIsBuiltByItsScriptAndReadsItsVersion) {
  Script("proj", std::string(kSettings) + "INSERT INTO PROJECT VALUES ('DATABASE', 'PROJECT')");
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "proj", 0, 1));
  int32_t version = -1;
  EXPECT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 0);
  EXPECT_EQ(version, 4);
  EXPECT_EQ(SqlSlot(0)->versionName, "V5.00");
  EXPECT_EQ(SqlSlot(0)->versionDate, "2024.05.01");
  EXPECT_EQ(Scalar(0, "PRAGMA foreign_keys"), 1);
  // One trailing character more in the type is another type, the number still comes.
  EXPECT_EQ(SqlExecuteQueryLine(nullptr, 0, "UPDATE PROJECT SET VALUE='PROJECTS' WHERE NAME='DATABASE'"), 0);
  EXPECT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 1);
  EXPECT_EQ(version, 4);
  EXPECT_EQ(SqlExecuteQueryLine(nullptr, 0, "DELETE FROM PROJECT WHERE NAME='DATABASE'"), 0);
  EXPECT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 1);
  EXPECT_EQ(version, 0);
  int32_t value = -1;
  EXPECT_EQ(SqlQuerySubmoduleVersion(nullptr, 0, "VERSIONNUMBER", "PROJECT", &value), 0);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(SqlQuerySubmoduleVersion(nullptr, 0, "NOSUCHROW", "PROJECT", &value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(g_errorLines.empty());
}

TEST_F(SqlAccessTest, ScriptSplitsOnlyWhereAStatementIsComplete) {
  Script("split",
         "\n\n   CREATE TABLE T (ID INTEGER PRIMARY KEY, TXT TEXT);\r\n"
         "  INSERT INTO T (TXT) VALUES ('a;b');\n"
         "-- a comment; with a semicolon\n"
         "INSERT INTO T (TXT) VALUES ('two\nlines');\n"
         "CREATE TRIGGER T_COPY AFTER INSERT ON T BEGIN\n"
         "  INSERT INTO LOG VALUES (NEW.ID); UPDATE LOG SET N = N; END;\n"
         "CREATE TABLE LOG (N INTEGER);\n"
         "INSERT INTO T (TXT) VALUES ('last')");  // the last statement has no ";"
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\S.sqlite", "C:\\", "split", 1, 1));
  EXPECT_EQ(Scalar(1, "SELECT COUNT(*) FROM T"), 3);
  EXPECT_EQ(Scalar(1, "SELECT COUNT(*) FROM T WHERE TXT='a;b'"), 1);
  EXPECT_EQ(Scalar(1, "SELECT COUNT(*) FROM T WHERE TXT='two' || char(10) || 'lines'"), 1);
  EXPECT_EQ(Scalar(1, "SELECT COUNT(*) FROM LOG"), 1);  // the trigger fired for 'last'
  EXPECT_TRUE(g_logLines.empty());
}

TEST_F(SqlAccessTest, ZeroByteEndsAStatementAndBeforeOneTheScript) {
  const char text[] = "CREATE TABLE A (X);\nCREATE TABLE B (X)\0\n\0CREATE TABLE C (X);";
  Script("zero", std::string(text, sizeof text - 1));
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\Z.sqlite", "C:\\", "zero", 0, 1));
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM sqlite_master WHERE type='table'"), 2);
}

TEST_F(SqlAccessTest, FailedScriptOfANewDatabaseLeavesNoFileAndIsReported) {
  Script("broken", "CREATE TABLE A (X);\nCREATE TABLE B (X;\n");
  EXPECT_FALSE(SqlOpenDatabase(nullptr, "C:\\B.sqlite", "C:\\", "broken", 0, 1));
  EXPECT_EQ(SqlSlot(0)->connection, nullptr);
  EXPECT_FALSE(Exists("B.sqlite"));
  ASSERT_EQ(g_errorLines.size(), 1u);
  EXPECT_EQ(g_errorLines[0], "301 Error: SQL Error creating tables: [002]SQL error or missing database");
  ASSERT_GE(g_logLines.size(), 2u);
  EXPECT_EQ(g_logLines[0], "SQL Script file execute error: [002] | CREATE TABLE B (X;");
}

TEST_F(SqlAccessTest, FailedUpdateScriptKeepsTheDatabaseAsItWas) {
  Script("base", kSettings);
  Script("update", "ALTER TABLE PROJECT ADD COLUMN EXTRA;\n"
                   "UPDATE PROJECT SET VALUE=5 WHERE NAME='VERSIONNUMBER';\n"
                   "INSERT INTO PROJECT (NAME, VALUE) VALUES ('VERSIONNAME', 'dup');\n");  // unique key
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\U.sqlite", "C:\\", "base", 0, 1));
  EXPECT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "update"), 0);
  EXPECT_EQ(Scalar(0, "SELECT VALUE FROM PROJECT WHERE NAME='VERSIONNUMBER'"), 4);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM pragma_table_info('PROJECT')"), 2);
  ASSERT_EQ(g_errorLines.size(), 1u);
  EXPECT_EQ(g_errorLines[0], "301 Error: SQL Error creating tables: [002]Abort due to constraint violation");
}

TEST_F(SqlAccessTest, MissingScriptShowsOnlyTheBoxInteractively) {
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\M.sqlite", "C:\\", "base", 0, 0) == false);
  Script("base", kSettings);
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\M.sqlite", "C:\\", "base", 0, 1));
  EXPECT_EQ(SqlRunScriptFile(Owner(), "C:\\", 0, "nosuch"), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "SQL Script file not found: [001]No set error", 0), 0);
  EXPECT_TRUE(g_logLines.empty());
  EXPECT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "nosuch"), 0);
  ASSERT_EQ(g_errorLines.size(), 1u);
  EXPECT_EQ(g_errorLines[0], "301 Error: SQL Script file not found: [001]No set error");
}

TEST_F(SqlAccessTest, QueryLineReportsPrepareAndStepFailures) {
  Script("base", kSettings);
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\Q.sqlite", "C:\\", "base", 0, 1));
  ASSERT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", nullptr, 0, "PROJECT"), 1);
  EXPECT_EQ(SqlExecuteQueryLine(nullptr, 0, "DELETE FROM NOSUCH"), 1);
  ASSERT_EQ(g_errorLines.size(), 2u);
  EXPECT_EQ(g_errorLines[0], "301 SQL: Execute One Query Line error: [001]");
  EXPECT_EQ(g_errorLines[1], "301 Error: SQL: Execute One Query Line error: [001]SQL error or missing database");
  // A constraint failure while running is a failure, not a success.
  g_errorLines.clear();
  EXPECT_EQ(SqlExecuteQueryLine(nullptr, 0, "INSERT INTO PROJECT VALUES ('VERSIONDATE', 'x')"), 1);
  ASSERT_EQ(g_errorLines.size(), 2u);
  EXPECT_EQ(g_errorLines[1], "301 SQL: Execute One Query Line error: [002]Abort due to constraint violation");
  // The log line names the slot's database and version.
  bool found = false;
  for (const auto& line : g_logLines)
    found |= line.rfind("C:\\Q.sqlite; V5.00 [2024.05.01] 4: ", 0) == 0;
  EXPECT_TRUE(found);
  // Interactive: one box captioned "SQL Error:".
  EXPECT_EQ(SqlExecuteQueryLine(Owner(), 0, "SELEC 1"), 1);
  AutomationEvent box{};
  const int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Execute One Query Line error: [001]", 0);
  ASSERT_GE(at, 0);
  ASSERT_TRUE(AutomationLogGet(at, &box));
  EXPECT_STREQ(box.caption, "SQL Error:");
  EXPECT_EQ(box.flags & MB_ICONERROR, MB_ICONERROR);
}

TEST_F(SqlAccessTest, HostileTableNameIsRefusedNotRun) {
  Script("base", kSettings);
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\H.sqlite", "C:\\", "base", 0, 1));
  int32_t value = 0;
  EXPECT_EQ(SqlQuerySubmoduleVersion(nullptr, 0, "X", "PROJECT; DROP TABLE PROJECT", &value), 1);
  EXPECT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &value, 0, "PROJECT--"), 1);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM PROJECT"), 3);
}

TEST_F(SqlAccessTest, StatementsBindTextsAsUtf8AndDoublesWhole) {
  Script("base", std::string(kSettings) + "CREATE TABLE V (T TEXT, D REAL);");
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\Tervjegyzék.sqlite"_cp, "C:\\", "base", 2, 1));
  EXPECT_TRUE(Exists("Tervjegyzék.sqlite"));
  const std::string name = "Árvíztűrő 'tükörfúrógép'"_cp.c_str();
  {
    SqlStatement insert(2, "INSERT INTO V VALUES (?, ?)");
    ASSERT_TRUE(insert.Prepared());
    EXPECT_EQ(insert.BindText(1, name), 0);
    EXPECT_EQ(insert.BindDouble(2, 12.345678901234), 0);
    EXPECT_EQ(insert.Step(), SQLITE_DONE);
  }
  EXPECT_EQ(Scalar(2, "SELECT COUNT(*) FROM V WHERE T='Árvíztűrő ''tükörfúrógép'''"), 1);
  SqlStatement read(2, "SELECT T, D FROM V");
  ASSERT_EQ(read.Step(), SQLITE_ROW);
  EXPECT_EQ(read.ColumnText(0), name);
  EXPECT_EQ(read.ColumnDouble(1), 12.345678901234);
}

// Texts bound as they stand (plain ASCII), converted (anything else, wherever the first
// accented byte falls in the eight-byte steps of the test) and empty, through both
// binding calls: each is stored as its UTF-8 and an empty text never becomes NULL.
TEST_F(SqlAccessTest, EveryTextIsStoredAsItsUtf8AndAnEmptyTextStaysEmpty) {
  Script("base", std::string(kSettings) + "CREATE TABLE V (K INTEGER, T TEXT);");
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\B.sqlite", "C:\\", "base", 0, 1));
  const std::string accent = "é"_cp.c_str();
  const std::vector<std::string> texts = {
      "plain ASCII text longer than sixteen bytes", std::string(7, 'a') + accent,
      std::string(8, 'a') + accent + "b", std::string(9, 'a') + accent,
      accent + std::string(20, 'z'), std::string(), "LLN0"};
  for (size_t i = 0; i < texts.size(); ++i) {
    for (const bool kept : {false, true}) {
      SqlStatement insert(0, "INSERT INTO V VALUES (?, ?)");
      ASSERT_EQ(insert.BindInt(1, static_cast<int32_t>(i * 2 + kept)), 0);
      ASSERT_EQ(kept ? insert.BindTextKept(2, texts[i]) : insert.BindText(2, texts[i]), 0);
      ASSERT_EQ(insert.Step(), SQLITE_DONE);
    }
  }
  {
    SqlStatement insert(0, "INSERT INTO V VALUES (-1, ?)");
    ASSERT_EQ(insert.BindText(1, std::string_view()), 0);
    ASSERT_EQ(insert.Step(), SQLITE_DONE);
  }
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM V WHERE T IS NULL"), 0);
  SqlStatement read(0, "SELECT K, T, CAST(T AS BLOB) FROM V WHERE K>=0 ORDER BY K");
  for (size_t row = 0; row < texts.size() * 2; ++row) {
    ASSERT_EQ(read.Step(), SQLITE_ROW);
    const std::string& text = texts[static_cast<size_t>(read.ColumnInt(0)) / 2];
    EXPECT_EQ(read.ColumnText(1), text);
    const char* stored = reinterpret_cast<const char*>(sqlite3_column_blob(read.handle(), 2));
    EXPECT_EQ(std::string(stored ? stored : "", sqlite3_column_bytes(read.handle(), 2)),
              cp1250::ToUtf8(text));
  }
  EXPECT_EQ(read.Step(), SQLITE_DONE);
}

TEST_F(SqlAccessTest, TransactionsAndClose) {
  Script("base", kSettings);
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\T.sqlite", "C:\\", "base", 0, 1));
  EXPECT_EQ(SqlBegin(0), 0);
  EXPECT_EQ(SqlExecuteQueryLine(nullptr, 0, "DELETE FROM PROJECT"), 0);
  EXPECT_EQ(SqlRollback(0), 0);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM PROJECT"), 3);
  EXPECT_EQ(SqlBegin(0), 0);
  EXPECT_EQ(SqlExecuteQueryLine(nullptr, 0, "DELETE FROM PROJECT"), 0);
  EXPECT_EQ(SqlCommit(0), 0);
  EXPECT_EQ(SqlCloseFirst(), 0);
  EXPECT_EQ(SqlSlot(0)->connection, nullptr);
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\T.sqlite", "C:\\", "base", 0, 0));  // exists now
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM PROJECT"), 0);
}

// A lock that another connection holds for a moment is waited for, not turned into an
// error at once.
TEST_F(SqlAccessTest, AMomentaryLockIsWaitedFor) {
  Script("base", kSettings);
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\L.sqlite", "C:\\", "base", 0, 1));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(drive_.Linux("L.sqlite").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread holder([other] {
    usleep(300 * 1000);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(SqlExecuteQueryLine(nullptr, 0, "UPDATE PROJECT SET VALUE=5 WHERE NAME='VERSIONNUMBER'"), 0);
  holder.join();
  sqlite3_close(other);
  EXPECT_EQ(Scalar(0, "SELECT VALUE FROM PROJECT WHERE NAME='VERSIONNUMBER'"), 5);
  EXPECT_TRUE(g_errorLines.empty());
}

// A lock that outlasts the wait is reported as a lock and in Hungarian, never as a failed
// version check: a batch run notes it in its error list; a designer is asked whether to
// wait once more, and the check goes on when the holder has let go meanwhile. The
// question's default is not to wait, so that a box nobody answers ends.
sqlite3* g_holder = nullptr;

TEST_F(SqlAccessTest, ALockThatOutlastsTheWaitIsNamedAndMayBeWaitedForAgain) {
  Script("base", std::string(kSettings) + "INSERT INTO PROJECT VALUES ('DATABASE', 'PROJECT')");
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\L.sqlite", "C:\\", "base", 0, 1));
  sqlite3_busy_timeout(SqlSlot(0)->connection, 100);   // the test waits less than a designer
  ASSERT_EQ(sqlite3_open(drive_.Linux("L.sqlite").c_str(), &g_holder), SQLITE_OK);
  auto hold = [] { ASSERT_EQ(sqlite3_exec(g_holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK); };
  hold();
  int32_t version = -1;
  EXPECT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 1);
  ASSERT_EQ(g_errorLines.size(), 1u);
  EXPECT_NE(g_errorLines[0].find("zárolja"_cp.c_str()), std::string::npos) << g_errorLines[0];
  EXPECT_NE(g_errorLines[0].find("C:\\L.sqlite"), std::string::npos);
  for (const std::string& line : g_logLines) EXPECT_EQ(line.find("version check error"), std::string::npos) << line;

  AutomationSetMessageBoxPolicy(
      [](const char* text, const char*, UINT type, void*) -> int {
        if (std::string(text).find("zárolja") == std::string::npos || (type & 0xF) != MB_RETRYCANCEL) return 0;
        sqlite3_exec(g_holder, "COMMIT", nullptr, nullptr, nullptr);
        return IDRETRY;
      },
      nullptr);
  EXPECT_EQ(SqlCheckDatabaseVersion(Owner(), "PROJECT", &version, 0, "PROJECT"), 0);
  EXPECT_EQ(version, 4);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Újra megpróbálja", 0), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "version check", 0), -1);

  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  AutomationLogClear();
  hold();
  EXPECT_EQ(SqlExecuteQueryLine(Owner(), 0, "UPDATE PROJECT SET VALUE=5 WHERE NAME='VERSIONNUMBER'"), 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "zárolja", 0), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 1), -1);  // the question only
  sqlite3_exec(g_holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(g_holder);
  EXPECT_EQ(Scalar(0, "SELECT VALUE FROM PROJECT WHERE NAME='VERSIONNUMBER'"), 4);
}

TEST(SqlErrorTextTest, CodeTexts) {
  EXPECT_STREQ(SqlResultCodeText(27), "Default error");
  EXPECT_STREQ(SqlResultCodeText(-1), "No set error");
  EXPECT_STREQ(SqlResultCodeText(16), "Database is empty");
  EXPECT_STREQ(SqlResultCodeText(24), "Auxiliary database format error");
  EXPECT_STREQ(SqlResultCodeText(101), "sqlite3_step() has finished executing");
  EXPECT_EQ(SqlErrorText(19, "Tag: ", "", 0), "Tag: Abort due to constraint violation");
}

}  // namespace
