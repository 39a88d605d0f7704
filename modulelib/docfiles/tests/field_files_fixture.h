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
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldProject().versionCode = 39;
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 7;
    FieldUnit().fieldWritable = 1;
    ProjectState().projectWritable = 1;
    FieldSettingsDefaults(CurrentFieldSettings());
  }
  static std::string File(const char* name) { return std::string("Minta.All\\MEZO__7\\") + name; }
};
