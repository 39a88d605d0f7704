// The project database open: a writable project's database is created and brought up
// to the current schema; a read-only project's database is opened as it is.
#include "stores/project_database.h"

#include <fstream>
#include <iterator>

#include "../../frame/tests/sql_fixture.h"
#include "stores/project_settings.h"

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

}  // namespace
