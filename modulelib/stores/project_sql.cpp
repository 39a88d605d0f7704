// The project database of the open project: its request made from the module's project
// state, and its close.
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "stores/field_database.h"
#include "stores/project_database.h"
#include "stores/project_state.h"

namespace modulekit {

namespace {

constexpr int kProjectSlot = 0;
constexpr int kFirstSqlProjectVersion = 25;

}  // namespace

int ProjectSqlOpen() {
  ApplDllVezMu* host = ModuleHost();
  const FieldProjectState& project = FieldProject();
  const std::string path =
      std::string(project.projectFolder) + project.projectName + ".All\\" + project.projectName + ".sqlite";
  ProjectSqlRequest request;
  request.databasePath = path.c_str();
  request.installRoot = ModuleInstallRoot();
  request.versionCode = project.versionCode;
  request.writable = ProjectState().projectWritable;
  request.language = host ? host->RcLanguageSuffix : "";
  request.optionWord = host ? &host->SystemOptionBits : nullptr;
  request.settings = &CurrentProjectSettings();
  return ProjectSqlOpenWith(host ? host->MainWindowHandle : nullptr, request, nullptr);
}

void ProjectSqlClose() {
  if (FieldProject().versionCode < kFirstSqlProjectVersion) return;
  SqlClose(kProjectSlot);
  if (ApplDllVezMu* host = ModuleHost()) host->SystemOptionBits &= ~kOptionProjectSqlOpen;
}

}  // namespace modulekit
