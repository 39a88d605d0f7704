// Opening a project's SQLite database.
#include "base/project_sqlite.h"

#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "stores/field_database.h"
#include "stores/project_state.h"

using namespace modulekit;

int32_t ProjectSqliteOpen(HWND owner, const char* project, int slot) {
  char path[kFieldPathSize];
  ProjectFilePathMake(project, ".sqlite", path);
  if (!SqlOpenDatabaseEx(owner, path, ModuleInstallRoot(), "iec61850", slot, 0)) return 0;
  int32_t version = 0;
  SqlCheckDatabaseVersion(owner, "PROJECT", &version, slot, "PROJECT");
  return version;
}
