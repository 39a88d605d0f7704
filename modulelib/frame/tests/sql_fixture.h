// Test support for the SQLite layer: a fresh drive with a schema-script folder, the
// system log and the error list captured, and an owner window for the boxes.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/module_log.h"
#include "frame/sql_access.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

inline std::vector<std::string> g_logLines;
inline std::vector<std::string> g_errorLines;

class SqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    g_logLines.clear();
    g_errorLines.clear();
    modulekit::ModuleSystemLogSet([](const char* text, const char* detail) {
      g_logLines.push_back(std::string(text) + " | " + detail);
    });
    modulekit::ModuleErrorListSet([](int code, const char* text) {
      g_errorLines.push_back(std::to_string(code) + " " + text);
    });
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark/config/sql"));
  }
  void TearDown() override {
    for (int slot = 0; slot < modulekit::kSqlSlotCount; ++slot) modulekit::SqlClose(slot);
    modulekit::ModuleSystemLogSet(nullptr);
    modulekit::ModuleErrorListSet(nullptr);
    if (owner_) DestroyWindow(owner_);
  }

  void Script(const std::string& name, const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/Volmark/config/sql/" + name + "-sqlite.sql"),
                  std::ios::binary)
        << text;
  }
  // The schema scripts as the build installs them, copied to this drive.
  void InstallProjectScripts() {
    namespace fs = std::filesystem;
    const fs::path installed = fs::path(TARVO_BUILD_ROOT) / "TarvoWin32/Volmark/config/sql";
    for (const auto& entry : fs::directory_iterator(installed))
      fs::copy_file(entry.path(), drive_.Linux("TarvoWin32/Volmark/config/sql/") +
                                      entry.path().filename().string());
  }
  // A project database in slot 0 built by the installed scripts, as a new project has it;
  // `version` takes its version level.
  void ProjectDatabaseCreate(int32_t* version = nullptr) {
    InstallProjectScripts();
    ASSERT_TRUE(modulekit::SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 1));
    for (const char* script : {"Potential", "iec61850-V3", "links-V5"})
      ASSERT_EQ(modulekit::SqlRunScriptFile(nullptr, "C:\\", 0, script), 1) << script;
    int32_t level = 0;
    ASSERT_EQ(modulekit::SqlCheckDatabaseVersion(nullptr, "PROJECT", &level, 0, "PROJECT"), 0);
    if (version) *version = level;
  }
  HWND Owner() {
    if (!owner_)
      owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
    return owner_;
  }
  bool Exists(const std::string& relative) {
    return std::filesystem::exists(drive_.Linux(relative));
  }
  // One integer from the database of a slot.
  int Scalar(int slot, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    int value = -999;
    if (sqlite3_prepare_v2(modulekit::SqlSlot(slot)->connection, sql.c_str(), -1, &st, nullptr) == 0 &&
        sqlite3_step(st) == SQLITE_ROW)
      value = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return value;
  }

  TempDrive drive_;
  HWND owner_ = nullptr;
};
