// Test support: a new project "Uj" of the current version on a drive of the test's, its
// project data file open for writing in the project unit, and the module's project,
// field and table state as a fresh open leaves them.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "base/manager_state.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"

class ProjectDriveTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    modulekit::ModuleSystemLogSet([](const char*, const char*) {});
    modulekit::ModuleInstallRootSet("C:\\");
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::FieldProject() = modulekit::FieldProjectState{};
    modulekit::ProjectState() = modulekit::ProjectStateFlags{};
    Manager() = ManagerState{};
    Manager().titlesReady = 1;
    KeepRunningSet(1);
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(modulekit::FieldProject().projectName, "Uj");
    modulekit::FieldProject().versionCode = 39;
    std::filesystem::create_directories(Linux("Uj.All"));
    const int16_t levels[5] = {1, 8, 255, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kProjectUnit, "C:\\Data\\Uj.All\\Uj.Let", levels), 0);
    ASSERT_EQ(DataBaseSetSegmens(kProjectUnit, 1, 1, 8), 0);
    modulekit::ProjectState().projectOpen = 1;
    modulekit::ProjectState().projectWritable = 1;
    modulekit::FieldNamesDefault(modulekit::ProjectFieldNames());
    modulekit::FieldTitlesDefault(modulekit::ProjectFieldTitles());
  }
  void TearDown() override {
    if (FieldIsOpen()) DataBaseUnitClose(kFieldUnit);
    DataBaseUnitClose(kProjectUnit);
    modulekit::ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  // The module's resource library copied onto the test's drive and loaded as the
  // module's resources, where its dialogs and texts are read from.
  HINSTANCE ModuleResourcesLoad() {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/ZadodozododRc.dll",
                               drive_.Linux("TarvoWin32/Volmark/ZadodozododRc.dll"));
    HINSTANCE resources = LoadLibraryA("C:\\TarvoWin32\\Volmark\\ZadodozododRc.dll");
    modulekit::ModuleResourceInstance() = resources;
    return resources;
  }
};
