// State files: a writable project keeps them in its own folders; a read-only project
// keeps 3-byte settings copies and field state copies in its temporary folder only.
#include "stores/project_state.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_root.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"

using namespace modulekit;

namespace {

class ProjectStateTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ModuleInstallRootSet("C:\\");
    FieldUnit() = FieldUnitState{};
    FieldProject() = FieldProjectState{};
    ProjectState() = ProjectStateFlags{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldProject().versionCode = 39;
    FieldUnit().currentField = 7;
    FieldUnit().fieldOpen = 1;
    ProjectState().projectOpen = 1;
    std::filesystem::create_directories(Linux("Minta.All/MEZO__7"));
    ProjectSettingsDefaults(settings);
    FieldStateDefaults(field);
  }
  std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(drive_.Linux(folder)))
      if (e.is_regular_file()) names.push_back(std::filesystem::relative(e.path(), drive_.Linux(folder)).string());
    std::sort(names.begin(), names.end());
    return names;
  }
  ProjectSettingsRecord settings{};
  FieldStateRecord field{};
};

TEST_F(ProjectStateTest, ReadOnlyProjectWritesOnlyItsTemporaryCopies) {
  ProjectState().projectWritable = 0;
  FieldUnit().fieldWritable = 0;
  settings.changed = 1;
  settings.currentField = 7;
  settings.viewOption = 5;
  field.changed = 1;
  field.pageNumber = 12;
  ProjectStateSave(settings);
  FieldStateSave(field);
  EXPECT_EQ(FilesUnder("Data/Minta.All"), std::vector<std::string>{});
  EXPECT_EQ(FilesUnder("TarvoWin32/Tmp"),
            (std::vector<std::string>{"Minta.All/MEZO__7.Sta", "Minta.All/Project.Sta"}));
  EXPECT_EQ(std::filesystem::file_size(drive_.Linux("TarvoWin32/Tmp/Minta.All/Project.Sta")), 3u);

  ProjectSettingsRecord loaded{};
  ProjectSettingsDefaults(loaded);
  ProjectTempStateLoad(loaded);
  EXPECT_EQ(loaded.currentField, 7);
  EXPECT_EQ(loaded.viewOption, 5);
  EXPECT_EQ(ProjectState().projectStateLoaded, 1);

  FieldStateRecord fieldLoaded{};
  FieldStateLoad(fieldLoaded);
  EXPECT_EQ(+fieldLoaded.pageNumber, 12);
}

TEST_F(ProjectStateTest, WritableProjectKeepsItsStateInItsFolders) {
  ProjectState().projectWritable = 1;
  FieldUnit().fieldWritable = 1;
  settings.changed = 1;
  field.changed = 1;
  field.pageNumber = 3;
  ProjectStateSave(settings);
  FieldStateSave(field);
  EXPECT_EQ(FilesUnder("Data/Minta.All"), (std::vector<std::string>{"MEZO__7/Mezo.Sta", "Minta.Sta"}));
  EXPECT_EQ(std::filesystem::file_size(drive_.Linux("Data/Minta.All/Minta.Sta")), sizeof(ProjectSettingsRecord));
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/Tmp/Minta.All")));

  // A missing temporary copy gives the defaults.
  FieldStateRecord loaded{};
  FieldStateLoad(loaded);
  EXPECT_EQ(+loaded.pageNumber, 3);
  ProjectSettingsRecord copy{};
  ProjectTempStateLoad(copy);
  EXPECT_EQ(copy.viewOption, 2);
  char path[kFieldPathSize];
  ProjectFilePathMake("Minta", ".Let", path);
  EXPECT_STREQ(path, "C:\\Data\\Minta.All\\Minta.Let");
}

TEST_F(ProjectStateTest, VersionOfTheProjectDataFileComesFromItsName) {
  Create(0, "Minta.All/Minta.Let", {12, 12, 0, 0, 0});
  EXPECT_EQ(ProjectDataVersionGet(0), 0);  // no name yet
  ASSERT_EQ(DataBaseNameWrite(0, 0, 1, "ProjectData for TarvoCAD VOLMARK V100"), 0);
  EXPECT_EQ(ProjectDataVersionGet(0), 39);
  ASSERT_EQ(DataBaseNameWrite(0, 0, 1, "ProjectData for TarvoCAD VOLMARK V9.0"), 0);
  EXPECT_EQ(ProjectDataVersionGet(0), 29);
  DataBaseUnitClose(0);
  EXPECT_EQ(ProjectDataVersionGet(0), 0);  // not open
}

}  // namespace
