// Deleting a project or a field's data: links inside the project are removed as links
// and what they name stays, and a field's apparatus are read only as far as the field
// holds them.
#include "projects/delete_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "project_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace fs = std::filesystem;

namespace {

class DeleteDataTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    Deleting().recycle = 0;
  }
  bool Present(const std::string& name) const { return fs::exists(fs::symlink_status(Linux(name))); }
  int MessageBoxes() const {
    int count = 0;
    for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", at + 1))
      ++count;
    return count;
  }
};

TEST_F(DeleteDataTest, AProjectsLinksGoAsLinksAndWhatTheyNameOutsideStays) {
  for (int recycle : {0, 1}) {
    SCOPED_TRACE(recycle);
    fs::create_directories(Linux("Kint/Belso"));
    std::ofstream(Linux("Kint/adat.txt")) << "kint";
    std::ofstream(Linux("Kint/Belso/lap.dat")) << "lap";
    std::ofstream(Linux("Kint/egy.txt")) << "egy";
    fs::create_directories(Linux("Uj.All/MEZO__1"));
    std::ofstream(Linux("Uj.All/MEZO__1/Mezo.Dat")) << "mezo";
    fs::create_directory_symlink(Linux("Kint"), Linux("Uj.All/MEZO__1/hivatkozas"));
    fs::create_symlink(Linux("Kint/egy.txt"), Linux("Uj.All/fajl"));
    // A field folder that is itself a link.
    fs::create_directory_symlink(Linux("Kint"), Linux("Uj.All/MEZO__2"));
    DataBaseUnitClose(kProjectUnit);
    ProjectState().projectOpen = 0;

    Deleting().recycle = recycle;
    KeepRunningSet(1);
    ProjectFolderDeleteRun(nullptr);

    EXPECT_FALSE(Present("Uj.All"));
    EXPECT_EQ(Bytes("Kint/adat.txt").size(), 4u);
    EXPECT_EQ(Bytes("Kint/Belso/lap.dat").size(), 3u);
    EXPECT_EQ(Bytes("Kint/egy.txt").size(), 3u);
    EXPECT_EQ(MessageBoxes(), 0);
    // The test's project again for the next round and the teardown.
    fs::create_directories(Linux("Uj.All"));
    const int16_t levels[5] = {1, 8, 255, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kProjectUnit, "C:\\Data\\Uj.All\\Uj.Let", levels), 0);
  }
}

TEST_F(DeleteDataTest, TheFieldsOldIecDevicesAreLookedForOnlyInTheApparatusItHolds) {
  CurrentFieldSet(1);
  fs::create_directories(Linux("Uj.All/MEZO__1"));
  const int16_t levels[5] = {16, 255, 256, 16, 513};
  ASSERT_EQ(DataBaseUnitNewOpen(kFieldUnit, "C:\\Data\\Uj.All\\MEZO__1\\Mezo.Dat", levels), 0);
  FieldUnit().fieldOpen = 1;
  FieldProject().versionCode = 21;
  AutomationLogClear();

  // No resource library here: the question's dialog does not open and nothing is deleted.
  DeleteProjectOrField(nullptr, 1);

  EXPECT_EQ(MessageBoxes(), 0);
  EXPECT_TRUE(Present("Uj.All/MEZO__1/Mezo.Dat"));
}

}  // namespace
