// A project database for a benchmark: the installation's schema scripts copied onto the
// benchmark's drive and run into a new database, with the module logs kept quiet.
// Needs TARVO_SQL_SCRIPTS (the scripts' folder) and links the module library.
#pragma once

#include <cstdint>
#include <filesystem>

#include "frame/module_log.h"
#include "frame/sql_access.h"
#include "temp_drive.h"

inline void BenchProjectDatabaseOpen(TempDrive& drive) {
  modulekit::ModuleSystemLogSet([](const char*, const char*) {});
  modulekit::ModuleErrorListSet([](int, const char*) {});
  namespace fs = std::filesystem;
  fs::create_directories(drive.Linux("TarvoWin32/Volmark/config/sql"));
  for (const auto& entry : fs::directory_iterator(TARVO_SQL_SCRIPTS))
    fs::copy_file(entry.path(), drive.Linux("TarvoWin32/Volmark/config/sql/") + entry.path().filename().string());
  modulekit::SqlOpenDatabase(nullptr, "C:\\Bench.sqlite", "C:\\", "iec61850", 0, 1);
  for (const char* script : {"Potential", "iec61850-V3", "links-V5"}) modulekit::SqlRunScriptFile(nullptr, "C:\\", 0, script);
  int32_t version = 0;
  modulekit::SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT");
}
