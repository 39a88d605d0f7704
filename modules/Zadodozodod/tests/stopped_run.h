// Test support: runs that a kill stops. The project "Uj" of the test drive with fields
// made with data, its folder kept aside and put back for each run; a run made in a child
// process that ends, as a kill ends it, at one of the steps the manager tells; and the
// project opened again for writing as the project list opens it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "projects/fields.h"
#include "frame/module_shell.h"
#include "frame/zadodozodod_main_dialog.h"
#include "project_drive.h"
#include "base/zadodozodod_project_records.h"
#include "projects/project_select.h"
#include "segbase.h"
#include "stores/project_data.h"
#include "stores/record_text.h"
#include "win32_automation.h"

class StoppedRunTest : public ProjectDriveTest {
 protected:
  static constexpr int kStopped = 3;
  static constexpr int kRanThrough = 4;
  static constexpr int kNotOpened = 5;

  void SetUp() override {
    ProjectDriveTest::SetUp();
    // The module's dialogs (the progress dialogs end by themselves).
    resources_ = ModuleResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    Manager().titlesChanged = 1;
    modulekit::ProjectDataTrusted().names = true;   // the tables are the test's, whole in memory
  }
  void TearDown() override {
    ManagerStepWatcherSet(nullptr);
    if (ProjectIsOpen()) ProjectClose(nullptr, 0);
    modulekit::ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    DataBaseUnitOpen(kProjectUnit, "C:\\Data\\Uj.All\\Uj.Let", 0);   // for the fixture's close
    ProjectDriveTest::TearDown();
  }

  // A field of the open project with its header, name and data file.
  void FieldWithData(int field, const std::string& ident) {
    CurrentFieldSet(field);
    modulekit::FieldHeaderRecord& header = modulekit::CurrentFieldHeader();
    header = modulekit::FieldHeaderRecord{};
    modulekit::RecordTextSet(header.designation, ident.c_str());
    header.state = 2;
    ASSERT_EQ(FieldHeaderWrite(kProjectUnit), 0);
    modulekit::ProjectFieldTitles().flag[field - 1] = 2;
    modulekit::RecordTextSet(modulekit::ProjectFieldNames().designation[field - 1], ident.c_str());
    ASSERT_EQ(FieldDataFileCreate(nullptr), 0);
    ASSERT_EQ(DataBaseUnitClose(kFieldUnit), 0);
    modulekit::FieldUnit().fieldOpen = 0;
  }
  // The tables written and the project closed, its folder kept as it is now.
  void ProjectKept() {
    ASSERT_EQ(FieldTitlesWrite(kProjectUnit), 0);
    ASSERT_EQ(modulekit::FieldNamesWrite(kProjectUnit), 0);
    ASSERT_EQ(DataBaseUnitClose(kProjectUnit), 0);
    modulekit::ProjectState() = modulekit::ProjectStateFlags{};
    std::filesystem::copy(Linux("Uj.All"), Linux("Kept.All"), std::filesystem::copy_options::recursive);
  }
  void ProjectAsKept() {
    std::filesystem::remove_all(Linux("Uj.All"));
    std::filesystem::copy(Linux("Kept.All"), Linux("Uj.All"), std::filesystem::copy_options::recursive);
  }

  // The project opened for writing, as the project list opens it.
  static int Open() {
    Manager() = ManagerState{};
    Manager().titlesReady = 1;
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::ProjectState() = modulekit::ProjectStateFlags{};
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(modulekit::FieldProject().projectName, "Uj");
    return ProjectSelectOpen(nullptr, 1);
  }
  // The field's data file opens, its header read as choosing the field reads it.
  static bool FieldOpens(int field) {
    CurrentFieldSet(field);
    modulekit::FieldHeaderRead(kProjectUnit);
    return ReadFieldDataHeader(nullptr, field) == 0;
  }

  // `run` on the opened project in a child process that ends at the step `stop`
  // (counted from 1 over every step told): kStopped, kRanThrough when it had fewer.
  static int RunStoppedAt(int stop, void (*run)()) {
    const pid_t child = fork();
    if (child == 0) {
      StopAt() = stop;
      ManagerStepWatcherSet([](const char*) {
        if (--StopAt() == 0) _exit(kStopped);
      });
      if (Open() != 0) _exit(kNotOpened);
      run();
      _exit(kRanThrough);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static int& StopAt() {
    static int steps = 0;
    return steps;
  }
  HMODULE resources_ = nullptr;
};
