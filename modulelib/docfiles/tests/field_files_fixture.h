// A writable project "Minta" in "C:\Data\" with its field 7 current and writable, and
// the field settings at their defaults: the field's files lie in "Minta.All\MEZO__7\".
// The test's own places are set after `SetUp`.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "pointfiles/field_settings.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"

class FieldFilesTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(Linux("Minta.All/MEZO__7"));
    modulekit::FieldProject() = modulekit::FieldProjectState{};
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(modulekit::FieldProject().projectName, "Minta");
    modulekit::FieldProject().versionCode = 39;
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::FieldUnit().currentField = 7;
    modulekit::FieldUnit().fieldWritable = 1;
    modulekit::ProjectState().projectWritable = 1;
    modulelib::FieldSettingsDefaults(modulelib::CurrentFieldSettings());
  }
  static std::string File(const char* name) { return std::string("Minta.All\\MEZO__7\\") + name; }
};
