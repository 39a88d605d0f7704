// Test support: a new project "Uj" of the current version on a drive of the test's, its
// project data file open for writing in the project unit, and the module's project,
// field and table state as a fresh open leaves them.
#pragma once

#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "manager_state.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"

class ProjectDriveTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ModuleSystemLogSet([](const char*, const char*) {});
    ModuleInstallRootSet("C:\\");
    FieldUnit() = FieldUnitState{};
    FieldProject() = FieldProjectState{};
    ProjectState() = ProjectStateFlags{};
    Manager() = ManagerState{};
    Manager().titlesReady = 1;
    KeepRunningSet(1);
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Uj");
    FieldProject().versionCode = 39;
    std::filesystem::create_directories(Linux("Uj.All"));
    const int16_t levels[5] = {1, 8, 255, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kProjectUnit, "C:\\Data\\Uj.All\\Uj.Let", levels), 0);
    ASSERT_EQ(DataBaseSetSegmens(kProjectUnit, 1, 1, 8), 0);
    ProjectState().projectOpen = 1;
    ProjectState().projectWritable = 1;
    FieldNamesDefault(ProjectFieldNames());
    FieldTitlesDefault(ProjectFieldTitles());
  }
  void TearDown() override {
    if (FieldIsOpen()) DataBaseUnitClose(kFieldUnit);
    DataBaseUnitClose(kProjectUnit);
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
};
