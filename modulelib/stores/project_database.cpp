// Opening the project database and running its update scripts.
#include "stores/project_database.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

#include "frame/module_shell.h"
#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "frame/sql_statement.h"
#include "stores/field_database.h"
#include "stores/project_settings.h"

namespace modulekit {

namespace {

constexpr int kProjectSlot = 0;
constexpr int kFirstSqlProjectVersion = 25;

int ReadVersion(HWND owner, int32_t* version) {
  return SqlCheckDatabaseVersion(owner, "PROJECT", version, kProjectSlot, "PROJECT");
}

std::string PotentialScript(const ProjectSqlRequest& request) {
  const int32_t options = request.optionWord ? *request.optionWord : 0;
  const char* language = request.language ? request.language : "";
  // The host's language text fills its field without a terminator.
  if ((options & kOptionRussianPotential) || std::strncmp(language, "Rus", 4) == 0) return "Potential-Rus";
  if (std::strncmp(language, "Eng", 4) == 0) return "Potential-Eng";
  return "Potential";
}

// The version the last update script leaves; a higher one is a newer program's.
constexpr int32_t kNewestProjectVersion = 5;

// Runs one update script inside a transaction that first reads the version again: the
// update runs only on the version it is for, so one that another connection made in
// the meantime is not run a second time over it. False when a step failed (reported).
bool UpdateStep(HWND owner, const char* root, const std::string& script, int32_t forVersion,
                int32_t& version) {
  if (SqlExecuteQueryLine(owner, kProjectSlot, "BEGIN IMMEDIATE") != 0) return false;
  const bool ran = ReadVersion(owner, &version) == 0 &&
                   (version != forVersion ||
                    (SqlRunScriptFile(owner, root, kProjectSlot, script.c_str()) == 1 &&
                     ReadVersion(owner, &version) == 0));
  if (!ran) {
    SqlRollback(kProjectSlot);
    ReadVersion(owner, &version);
    return false;
  }
  return SqlExecuteQueryLine(owner, kProjectSlot, "COMMIT") == 0;
}

// Steps 3 to 5 of the open: each update script runs only for a writable project, so a
// project opened read-only never has its database changed. The scripts follow each
// other in version order, each for exactly one version.
void UpdateSchema(HWND owner, const ProjectSqlRequest& request, int32_t& version) {
  if (!request.writable) return;
  const struct {
    int32_t forVersion;
    std::string script;
  } updates[] = {
      {1, PotentialScript(request)},
      {2, "iec61850-V3"},
      {3, "iec61850-UpDate-V2-V3"},
      {4, "links-V5"},
  };
  for (const auto& update : updates) {
    if (version != update.forVersion) continue;
    if (!UpdateStep(owner, request.installRoot, update.script, update.forVersion, version)) return;
  }
}

// Whether the project database has its settings table: without it the version check
// has reported the database already.
bool SettingsTablePresent() {
  SqlStatement query(kProjectSlot, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='PROJECT'");
  return query.Step() == SQLITE_ROW && query.ColumnInt(0) > 0;
}

}  // namespace

int ProjectSqlOpenWith(HWND owner, const ProjectSqlRequest& request, int32_t* versionOut) {
  int32_t version = 0;
  if (request.optionWord) *request.optionWord &= ~kOptionProjectSqlOpen;
  if (versionOut) *versionOut = 0;
  if (request.versionCode < kFirstSqlProjectVersion) return 0;
  if (SqlOpenDatabaseEx(owner, request.databasePath, request.installRoot, "iec61850", kProjectSlot,
                        request.writable ? 1 : 0)) {
    if (ReadVersion(owner, &version) != 0) {
      // Not a project database of this system: it is left as it is, and the project
      // goes without its SQL objects.
      if (SettingsTablePresent()) SqlOpenErrorReport(owner, kProjectSlot, SQLITE_NOTADB, request.databasePath);
      SqlClose(kProjectSlot);
      version = 0;
    } else if (version > kNewestProjectVersion) {
      // A newer program's database is read as it is and never written by this one.
      ShellServiceCall(&ShellServices::newVersionDetectedError, "NewVersionDetectedError", owner);
      SqlExecuteQueryLine(owner, kProjectSlot, "PRAGMA query_only=ON");
    } else {
      UpdateSchema(owner, request, version);
    }
  }

  if (request.settings && version < 2 && SettingsFlagTest(*request.settings, 2))
    request.settings->optionFlags |= 2;
  if (request.optionWord) {
    if (version < 4) *request.optionWord &= ~kOptionLinksSchema;
    if (version > 4) *request.optionWord |= kOptionProjectSqlOpen;
  }
  if (versionOut) *versionOut = version;
  return 0;
}

}  // namespace modulekit
