// The cable gland selection box over the user's "User.ini" and the project's
// "UserSettings.ini" of the test's: the keys read with their limits, the project's file
// overriding the user's, OK writing only the changed keys into the project's file, the
// forced save writing them all into the user's file, and the material pick without the
// catalogue selection library storing nothing.
#include "settings/gland_box.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "settings_fixture.h"

namespace {

class GlandBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    ProjectFolderMade();
    settings::Gland() = settings::GlandSettings{};
  }
  static std::filesystem::path UserFile(const std::filesystem::path& drive) {
    return drive / "TarvoWin32/UserSettings/User.ini";
  }
  std::filesystem::path ProjectFile() const { return drive_ / "TarvoWin32/Projects/Minta.All/UserSettings.ini"; }
  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  INT_PTR Run(std::vector<BoxAction> actions) {
    return SettingsBoxTest::Run("SetTomszelenceModBox", settings::TomszelenceModBoxOpen, std::move(actions));
  }
};

TEST_F(GlandBoxTest, KeysAreReadWithinTheirLimitsAndTheProjectsFileOverridesTheUsers) {
  Write(UserFile(drive_), "[PlaceCables]\r\nSelect.GroupId=0\r\nSelect.MaterialId=9000\r\nSelect.IPCompare=1\r\n"
                          "Ip.Solid=6\r\nIp.Liquid=99\r\n");
  Write(ProjectFile(), "[PlaceCables]\r\nSelect.IPCompare=0\r\n");
  bool plusLocked = false, materialLocked = false;
  std::string ip;
  EXPECT_EQ(Run({Look([&](HWND d) {
                   plusLocked = !Enabled(d, 32105) && IsDlgButtonChecked(d, 32105) == BST_UNCHECKED;
                   materialLocked = Enabled(d, 32110) && !Enabled(d, 32107) && !Enabled(d, 32308) && !Enabled(d, 32109);
                   ip = ControlText(d, 32123);
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_TRUE(plusLocked);
  EXPECT_TRUE(materialLocked);
  EXPECT_EQ(ip, "IP59");
  EXPECT_EQ(settings::Gland().current.groupId, 1);
  EXPECT_EQ(settings::Gland().current.materialId, 8192);
  EXPECT_EQ(settings::Gland().current.ipCompare, 0);
}

TEST_F(GlandBoxTest, OkWritesTheChangedKeysIntoTheProjectAndTheForcedSaveEveryKeyIntoTheUsersFile) {
  EXPECT_EQ(Run({Click(32110), Click(IDOK)}), 1);
  EXPECT_EQ(Read(ProjectFile()), "[PlaceCables]\r\nSelect.ProjectDataSet=1\r\n");
  EXPECT_FALSE(std::filesystem::exists(UserFile(drive_)));

  // A cancelled box gives the stored values back, and the next opening starts from them.
  EXPECT_EQ(Run({Click(32104), Click(4006), Click(IDCANCEL)}), 0);
  EXPECT_EQ(settings::Gland().current.ipCompare, 1);
  const std::string user = Read(UserFile(drive_));
  for (const char* key : {"Select.DataBaseSet=0", "Select.GroupId=0", "Select.ProjectDataSet=1", "Select.IPCompare=0",
                          "Select.IPComparePlus=1", "Select.DataName=", "Select.SubGroupName="})
    EXPECT_NE(user.find(key), std::string::npos) << key << "\n" << user;
}

TEST_F(GlandBoxTest, WithoutTheCatalogueLibraryThePickStoresNothing) {
  EXPECT_EQ(Run({Click(32106), Click(32109), Click(IDOK)}), 1);
  EXPECT_EQ(settings::Gland().current.dataBaseSet, 1);
  EXPECT_EQ(settings::Gland().current.subGroupId, 0);
  EXPECT_EQ(Read(ProjectFile()), "[PlaceCables]\r\nSelect.DataBaseSet=1\r\n");
}

}  // namespace
