// Test support: the sample project copied onto a test's drive as "C:\Data\Mintaprojekt.All"
// and made the project of the module library's records, its own settings file naming the
// field the user stands in, ready for ProjectOpen.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "moduleentry/project_open.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_services.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

// The sample's own settings (its default cable among them), the field put in.
inline void SampleCurrentFieldRecord(int field) {
  const char* const file = "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Sta";
  modulekit::ProjectSettingsRecord settings;
  modulekit::ProjectSettingsDefaults(settings);
  LoadDataState(file, &settings, sizeof settings);
  settings.currentField = static_cast<uint8_t>(field);
  settings.changed = 1;
  SaveDataState(file, &settings, sizeof settings);
}

// `all` is the Linux path of the copy's folder on the test's drive.
inline void SampleProjectPrepare(const std::string& all, int field) {
  modulekit::ModuleSystemLogSet([](const char*, const char*) {});
  modulekit::ModuleInstallRootSet("C:\\");
  modulekit::FieldUnit() = modulekit::FieldUnitState{};
  modulekit::FieldProject() = modulekit::FieldProjectState{};
  modulekit::ProjectState() = modulekit::ProjectStateFlags{};
  modulekit::ProjectServicesReset();
  std::filesystem::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All", all,
                        std::filesystem::copy_options::recursive);
  std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(modulekit::FieldProject().projectName, "Mintaprojekt");
  SampleCurrentFieldRecord(field);
}

// The prepared copy opened as a writable project, `ell` (cleared) the module library's
// electrical record and the project's settings its settings: ProjectOpen's result.
inline int SampleProjectOpenWritable(modulekit::Ell& ell) {
  std::memset(&ell, 0, sizeof ell);
  ell.ProjectWritable = 1;
  modulekit::ModuleGlobalsRecord().ell = &ell;
  modulekit::ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&modulekit::CurrentProjectSettings());
  return modulelib::ProjectOpen();
}

// After a test on the project: the project closed, its SQLite slots too, and the module
// library's records and services put back.
inline void SampleProjectRelease() {
  modulelib::ProjectClose();
  for (int slot = 0; slot < modulekit::kSqlSlotCount; ++slot) modulekit::SqlClose(slot);
  modulekit::ModuleGlobalsRecord() = modulekit::ModuleGlobals{};
  modulekit::ProjectServicesReset();
  modulekit::ModuleSystemLogSet(nullptr);
}
