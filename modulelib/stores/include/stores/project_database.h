// The project's SQLite database in connection slot 0: opened (and created for a
// writable project) beside the project data file, and brought up to the current schema
// by the update scripts, which run only for a project opened for writing.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {

struct ProjectSettingsRecord;

// Host option word bits this open reads and sets.
constexpr int32_t kOptionLinksSchema = 0x400;
constexpr int32_t kOptionRussianPotential = 0x10000;
constexpr int32_t kOptionProjectSqlOpen = 0x40000;

struct ProjectSqlRequest {
  const char* databasePath = "";  // the project folder's "<name>.sqlite"
  const char* installRoot = "C:\\";
  int versionCode = 0;            // of the project data file
  int writable = 0;               // the project data file was opened for writing
  const char* language = "";      // the host's language text
  int32_t* optionWord = nullptr;  // the host's option word
  ProjectSettingsRecord* settings = nullptr;
};

// Always 0: a database that cannot be opened or updated, or that is not a project
// database, leaves the project without its SQL objects (the failure has been
// reported), never refused; a newer program's database is opened for reading only,
// after the newer-version message. `version` receives the database version number, 0
// when not read.
int ProjectSqlOpenWith(HWND owner, const ProjectSqlRequest& request, int32_t* version);
// The same for the open project of the module.
int ProjectSqlOpen();
// Closes the project database of a project that has one (code 25 or more) and clears
// the host's bit of an open project database.
void ProjectSqlClose();

}  // namespace modulekit
