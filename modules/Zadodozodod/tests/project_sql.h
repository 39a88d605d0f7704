// Test support: project databases built by the installed schema scripts in project
// folders ("<name>.All\<name>.sqlite") on a drive of the test's, the projects folder
// being the drive's root.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "../../../modulelib/frame/tests/sql_fixture.h"
#include "frame/module_root.h"
#include "stores/field_database.h"

class ProjectSqlTest : public SqlTest {
 protected:
  static constexpr int kWorkSlot = 2;   // the tests' own, beside the slots under test

  void SetUp() override {
    SqlTest::SetUp();
    InstallProjectScripts();
    modulekit::ModuleInstallRootSet("C:\\");
    modulekit::FieldProject() = modulekit::FieldProjectState{};
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\");
  }
  static std::string DatabasePath(const std::string& project) {
    return "C:\\" + project + ".All\\" + project + ".sqlite";
  }
  // A new database of the project with the rows of `sql`.
  void Database(const std::string& project, const char* sql) {
    std::filesystem::create_directories(drive_.Linux(project + ".All"));
    ASSERT_TRUE(modulekit::SqlOpenDatabase(nullptr, DatabasePath(project).c_str(), "C:\\", "iec61850", kWorkSlot, 1));
    for (const char* script : {"Potential", "iec61850-V3", "links-V5"})
      ASSERT_EQ(modulekit::SqlRunScriptFile(nullptr, "C:\\", kWorkSlot, script), 1) << script;
    Execute(project, sql, false);
  }
  // Runs statements on the project's database.
  void Execute(const std::string& project, const char* sql, bool open = true) {
    if (open) {
      ASSERT_TRUE(modulekit::SqlOpenDatabase(nullptr, DatabasePath(project).c_str(), "C:\\", "iec61850", kWorkSlot, 0));
    }
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(modulekit::SqlSlot(kWorkSlot)->connection, sql, nullptr, nullptr, &error), 0) << (error ? error : sql);
    modulekit::SqlClose(kWorkSlot);
  }
  // One integer of the project's database.
  int Value(const std::string& project, const std::string& sql) {
    EXPECT_TRUE(modulekit::SqlOpenDatabase(nullptr, DatabasePath(project).c_str(), "C:\\", "iec61850", kWorkSlot, 0));
    const int n = Scalar(kWorkSlot, sql);
    modulekit::SqlClose(kWorkSlot);
    return n;
  }
};
