// Test support for the potential engine: a project database made by the installed
// schema scripts (with its default numbering scheme), an empty logical page, the
// project's potential data switched on, and the checks sqlite3 makes of the tables.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "../../../modulelib/frame/tests/sql_fixture.h"
#include "logical/logical_page.h"
#include "logical/potential.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

class PotentialDbTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    int32_t version = 0;
    ProjectDatabaseCreate(&version);
    ASSERT_GE(version, logical::kPotentialSchemaLevel);
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    savedOptions_ = modulekit::CurrentProjectSettings().optionFlags;
    modulekit::CurrentProjectSettings().optionFlags = 1;
    savedField_ = modulekit::FieldUnit().currentField;
    modulekit::FieldUnit().currentField = 3;
    modulekit::CurrentFieldState().pageNumber = 7;
  }
  void TearDown() override {
    EXPECT_EQ(Pragma("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Pragma("PRAGMA foreign_key_check"), "");
    modulekit::CurrentProjectSettings().optionFlags = savedOptions_;
    modulekit::FieldUnit().currentField = savedField_;
    logical::LogicalPageFree();
    SqlTest::TearDown();
  }
  sqlite3* Db() { return modulekit::SqlSlot(0)->connection; }
  void Raw(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(Db(), sql.c_str(), nullptr, nullptr, nullptr), 0) << sql;
  }
  // The rows a statement gives, "|" between columns and "\n" after each row.
  std::string Rows(const std::string& sql) {
    std::string out;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(Db(), sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        if (c) out += '|';
        const unsigned char* t = sqlite3_column_text(s, c);
        out += t ? reinterpret_cast<const char*>(t) : "";
      }
      out += '\n';
    }
    sqlite3_finalize(s);
    return out;
  }
  std::string Pragma(const std::string& sql) {
    std::string rows = Rows(sql);
    if (!rows.empty() && rows.back() == '\n') rows.pop_back();
    return rows;
  }
  int Count(const std::string& table) { return std::stoi(Rows("SELECT COUNT(*) FROM " + table)); }

 private:
  int32_t savedOptions_ = 0;
  int savedField_ = 0;
};
