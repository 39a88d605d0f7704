// The project database open: a writable project's database is created and brought up
// to the current schema; a read-only project's database is opened as it is.
#include "stores/project_database.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "../../frame/tests/sql_fixture.h"
#include "frame/module_shell.h"
#include "stores/project_settings.h"

using namespace modulekit;

namespace {

class ProjectDatabaseTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    InstallProjectScripts();
    request.databasePath = "C:\\P.sqlite";
    request.versionCode = 39;
    request.writable = 1;
    request.language = "Hun";
    request.optionWord = &options;
  }
  std::string FileBytes() {
    std::ifstream in(drive_.Linux("P.sqlite"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A database left at version 1 by an older program.
  void MakeVersionOne() {
    ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 1));
    SqlClose(0);
  }
  ProjectSqlRequest request;
  int32_t options = kOptionLinksSchema | kOptionProjectSqlOpen;
  int32_t version = -1;
};

TEST_F(ProjectDatabaseTest, WritableProjectIsCreatedAndUpdatedToTheLinks) {
  EXPECT_EQ(ProjectSqlOpenWith(nullptr, request, &version), 0);
  EXPECT_EQ(version, 5);
  EXPECT_TRUE(Exists("P.sqlite"));
  EXPECT_EQ(options, kOptionLinksSchema | kOptionProjectSqlOpen);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM POT_GROUPS WHERE NAME='Egyenáram'"), 1);
}

TEST_F(ProjectDatabaseTest, TheLanguageChoosesThePotentialScript) {
  request.language = "Eng";
  EXPECT_EQ(ProjectSqlOpenWith(nullptr, request, &version), 0);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM POT_GROUPS WHERE NAME='Direct current'"), 1);
}

TEST_F(ProjectDatabaseTest, ReadOnlyProjectNeverHasItsDatabaseChanged) {
  MakeVersionOne();
  const std::string before = FileBytes();
  request.writable = 0;
  EXPECT_EQ(ProjectSqlOpenWith(nullptr, request, &version), 0);
  EXPECT_EQ(version, 1);
  SqlClose(0);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(options, 0);  // below version 4 the links are off; below 5 the SQL bit stays clear

  // Without a database nothing is created for it.
  std::filesystem::remove(drive_.Linux("P.sqlite"));
  EXPECT_EQ(ProjectSqlOpenWith(nullptr, request, &version), 0);
  EXPECT_EQ(version, 0);
  EXPECT_FALSE(Exists("P.sqlite"));
}

TEST_F(ProjectDatabaseTest, OlderProjectsHaveNoDatabaseAndVersionOneRaisesTheOptionFlag) {
  request.versionCode = 24;
  EXPECT_EQ(ProjectSqlOpenWith(nullptr, request, &version), 0);
  EXPECT_FALSE(Exists("P.sqlite"));
  EXPECT_EQ(options, kOptionLinksSchema);

  MakeVersionOne();
  ProjectSettingsRecord settings{};
  settings.optionFlags = 1;
  request.versionCode = 39;
  request.writable = 0;
  request.settings = &settings;
  EXPECT_EQ(ProjectSqlOpenWith(nullptr, request, &version), 0);
  EXPECT_EQ(settings.optionFlags, 3);
}

int g_NewerVersionMessages = 0;

// A database that is not this system's project database is left as it is and the
// project goes without its SQL objects, with the open's error; a newer program's is
// read but never written, after the newer-version message.
TEST_F(ProjectDatabaseTest, ForeignAndNewerDatabasesAreNeitherUsedNorUpdatedSilently) {
  ShellServices services{};
  services.newVersionDetectedError = [](HWND) {
    ++g_NewerVersionMessages;
    return IDOK;
  };
  ShellServicesInstall(services);
  struct Case {
    const char* what;
    const char* damage;
    int32_t version;
    bool open;
  };
  const Case cases[] = {
      {"another type", "UPDATE PROJECT SET VALUE='PLANS' WHERE NAME='DATABASE'", 0, false},
      {"no type", "DELETE FROM PROJECT WHERE NAME='DATABASE'", 0, false},
      {"a newer version", "UPDATE PROJECT SET VALUE=9 WHERE NAME='VERSIONNUMBER'", 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(drive_.Linux("P.sqlite"));
    MakeVersionOne();
    ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 0));
    ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, c.damage), 0);
    SqlClose(0);
    const std::string before = FileBytes();
    g_errorLines.clear();
    g_NewerVersionMessages = 0;
    options = kOptionLinksSchema | kOptionProjectSqlOpen;

    EXPECT_EQ(ProjectSqlOpenWith(nullptr, request, &version), 0);
    EXPECT_EQ(version, c.version);
    EXPECT_EQ(SqlSlot(0)->connection != nullptr, c.open);
    EXPECT_EQ(g_NewerVersionMessages, c.open ? 1 : 0);
    EXPECT_EQ(g_errorLines.empty(), c.open);
    if (c.open) {
      EXPECT_EQ(SqlExecuteQueryLine(nullptr, 0, "DELETE FROM POT_GROUPS"), 1);
      EXPECT_EQ(options, kOptionLinksSchema | kOptionProjectSqlOpen);
    } else {
      EXPECT_EQ(options, 0);
    }
    SqlClose(0);
    EXPECT_EQ(FileBytes(), before);
  }
  ShellServicesInstall(ShellServices{});
}

// Another connection that brings the database from version 3 to 4 while the open
// waits for its lock: the open waits, sees the version it left, and runs only the
// updates after it.
TEST_F(ProjectDatabaseTest, AnUpdateRunsOnlyOnTheVersionItIsFor) {
  MakeVersionOne();
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 0));
  ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, "Potential"), 1);
  std::ifstream v3(drive_.Linux("TarvoWin32/Volmark/config/sql/iec61850-V3-sqlite.sql"));
  std::string text((std::istreambuf_iterator<char>(v3)), {});
  ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, text.substr(0, text.find("-- Version 4")).c_str(), nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "UPDATE PROJECT SET VALUE=3 WHERE NAME='VERSIONNUMBER'"), 0);
  SqlClose(0);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(drive_.Linux("P.sqlite").c_str(), &other), SQLITE_OK);
  sqlite3_busy_timeout(other, 5000);
  std::ifstream update(drive_.Linux("TarvoWin32/Volmark/config/sql/iec61850-UpDate-V2-V3-sqlite.sql"));
  const std::string updateText((std::istreambuf_iterator<char>(update)), {});
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, updateText.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread committer([other] {
    usleep(300 * 1000);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(ProjectSqlOpenWith(nullptr, request, &version), 0);
  committer.join();
  sqlite3_close(other);
  EXPECT_EQ(version, 5);
  EXPECT_TRUE(g_errorLines.empty()) << g_errorLines.front();
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM pragma_table_info('PHDEVICE') WHERE name='FITTINGPANELID'"), 1);
}

}  // namespace
