// The project given the name of a new documentation version: the name rule, the rename
// of the open project in place (its first version compacted with the version slots),
// the copy of the whole folder, and the refusals that leave the project as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/document_versions.h"
#include "project_drive.h"
#include "projects/project_version_copy.h"
#include "segbase.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

TEST(DocumentVersionProjectName, CutsAtTheFirstDashDAndRefusesANameLongerThanTheLimit) {
  const struct {
    const char* current;
    int version;
    int limit;
    const char* expected;   // nullptr: refused
  } kCases[] = {
      {"Substation-D003", 4, 32, "Substation-D004"},
      {"Line-Delta", 5, 32, "Line-D005"},
      {"Alallomas", 1, 32, "Alallomas-D001"},
      {"Alallomas", 12, 32, "Alallomas-D012"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ12-D003", 10, 32, nullptr},   // 28 + 5 = 33
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1", 10, 32, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1-D010"},
      // What the system paths record holds: 16 characters.
      {"Allomas1234", 2, kVersionNameMax, "Allomas1234-D002"},
      {"Allomas12345", 2, kVersionNameMax, nullptr},
  };
  for (const auto& c : kCases) {
    std::string name = "unchanged";
    EXPECT_EQ(DocumentVersionProjectName(c.current, c.version, c.limit, name), c.expected ? 0 : 1) << c.current;
    EXPECT_EQ(name, c.expected ? c.expected : "unchanged") << c.current;
  }
}

class ProjectVersionCopyTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    Documents() = DocumentState{};
    ProjectCopy().success = 0;
    Write("Uj.All/Uj.Sta", "state");
    Write("Uj.All/MEZO__1/Mezo.Dat", "field data");
  }
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories(fs::path(Linux(name)).parent_path());
    std::ofstream(Linux(name), std::ios::binary) << text;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(Linux(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int VersionSlots() {
    int slots = 0;
    return GetHiearcElems(kProjectUnit, 3, &slots) == 0 ? slots : -1;
  }
  void Reopen(const std::string& name) {
    const std::string let = "C:\\Data\\" + name + ".All\\" + name + ".Let";
    ASSERT_EQ(DataBaseUnitOpen(kProjectUnit, let.c_str(), 1), 0) << name;
  }
};

TEST_F(ProjectVersionCopyTest, TheFirstVersionRenamesTheProjectInPlaceWithItsVersionSlots) {
  Write("Uj.All/Uj.sqlite", "database");
  ASSERT_EQ(RenameProjectForVersion(nullptr), 0);
  EXPECT_EQ(Documents().versionCount, 1);
  EXPECT_STREQ(FieldProject().projectName, "Uj-D001");
  EXPECT_FALSE(fs::exists(Linux("Uj.All")));
  EXPECT_EQ(Read("Uj-D001.All/Uj-D001.Sta"), "state");
  EXPECT_EQ(Read("Uj-D001.All/Uj-D001.sqlite"), "database");
  EXPECT_EQ(Read("Uj-D001.All/MEZO__1/Mezo.Dat"), "field data");
  EXPECT_FALSE(fs::exists(Linux("Uj-D001.All/Uj-D001.Tmp")));
  // The data file was left closed, compacted with the 999 version slots.
  Reopen("Uj-D001");
  EXPECT_EQ(VersionSlots(), 999);
}

TEST_F(ProjectVersionCopyTest, ARenameThatCannotTakeTheFolderNameUndoesEveryRenameAndReopensTheProject) {
  Documents().versionCount = 2;
  Write("Uj.All/Uj.sqlite", "database");
  Write("Uj-D003.All/other.txt", "in the way");
  ASSERT_EQ(RenameProjectForVersion(nullptr), 1);
  EXPECT_EQ(Documents().versionCount, 2);
  EXPECT_STREQ(FieldProject().projectName, "Uj");
  EXPECT_EQ(Read("Uj.All/Uj.sqlite"), "database");
  EXPECT_EQ(Read("Uj.All/Uj.Sta"), "state");
  EXPECT_TRUE(fs::exists(Linux("Uj.All/Uj.Let")));
  EXPECT_FALSE(fs::exists(Linux("Uj.All/Uj-D003.Let")));
  int slots = 0;
  EXPECT_EQ(GetHiearcElems(kProjectUnit, 2, &slots), 0) << "the project data file is open again";
}

TEST_F(ProjectVersionCopyTest, TheCopyBecomesTheOpenProjectAndTheOriginalStaysAsItWas) {
  ASSERT_EQ(ProjectCopyThread(nullptr), 0u);
  EXPECT_EQ(ProjectCopy().success, 1);
  EXPECT_EQ(Documents().versionCount, 1);
  EXPECT_STREQ(FieldProject().projectName, "Uj-D001");
  EXPECT_EQ(Read("Uj-D001.All/Uj-D001.Sta"), "state");
  EXPECT_EQ(Read("Uj-D001.All/MEZO__1/Mezo.Dat"), "field data");
  EXPECT_FALSE(fs::exists(Linux("Uj-D001.All/Uj.Let")));
  EXPECT_FALSE(fs::exists(Linux("Uj-D001.All/Uj-D001.sqlite")));   // none to copy
  EXPECT_TRUE(fs::exists(Linux("Uj.All/Uj.Let")));
  EXPECT_EQ(Read("Uj.All/Uj.Sta"), "state");
  // The copy's data file has the version slots; the original's has not.
  Reopen("Uj-D001");
  EXPECT_EQ(VersionSlots(), 999);
  ASSERT_EQ(DataBaseUnitClose(kProjectUnit), 0);
  Reopen("Uj");
  EXPECT_EQ(VersionSlots(), 0);
}

TEST_F(ProjectVersionCopyTest, ACopyIntoAnExistingFolderOrStoppedHalfWayLeavesNoCopyAndTheProjectOpen) {
  Write("Uj-D001.All/other.txt", "in the way");
  ASSERT_EQ(ProjectCopyThread(nullptr), 0u);
  EXPECT_EQ(ProjectCopy().success, 0);
  EXPECT_EQ(Documents().versionCount, 0);
  EXPECT_STREQ(FieldProject().projectName, "Uj");
  EXPECT_FALSE(fs::exists(Linux("Uj-D001.All/Uj-D001.Let")));
  EXPECT_EQ(Read("Uj-D001.All/other.txt"), "in the way");

  // Stopped by the user: the partial copy goes, the project is open under its name.
  fs::remove_all(Linux("Uj-D001.All"));
  KeepRunningSet(0);
  ASSERT_EQ(ProjectCopyThread(nullptr), 0u);
  EXPECT_EQ(ProjectCopy().success, 0);
  EXPECT_EQ(Documents().versionCount, 0);
  EXPECT_FALSE(fs::exists(Linux("Uj-D001.All")));
  EXPECT_STREQ(FieldProject().projectName, "Uj");
  int slots = 0;
  EXPECT_EQ(GetHiearcElems(kProjectUnit, 2, &slots), 0);
}

}  // namespace
