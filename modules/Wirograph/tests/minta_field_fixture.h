// Test support: the project "Minta" in "C:\Data\" made the module library's project, its
// field 1 the current one, as the field's work files under "Minta.All\MEZO__1" expect it.
#pragma once

#include <cstring>

#include "stores/field_database.h"
#include "stores/field_unit.h"

inline void MintaFieldOneSet() {
  modulekit::FieldProject() = modulekit::FieldProjectState{};
  std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(modulekit::FieldProject().projectName, "Minta");
  modulekit::FieldProject().versionCode = 39;
  modulekit::FieldUnit() = modulekit::FieldUnitState{};
  modulekit::FieldUnit().currentField = 1;
}
