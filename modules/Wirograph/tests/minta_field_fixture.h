// Test support: the project "Minta" in "C:\Data\" made the module library's project, its
// field 1 the current one, as the field's work files under "Minta.All\MEZO__1" expect it.
#pragma once

#include <cstring>

#include "stores/field_database.h"
#include "stores/field_unit.h"

inline void MintaFieldOneSet() {
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Minta");
  FieldProject().versionCode = 39;
  FieldUnit() = FieldUnitState{};
  FieldUnit().currentField = 1;
}
