// The field copy's status of a pick and its copy of the field folder.
#include "field_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "project_drive.h"

namespace {

TEST(FieldCopyStatus, OnlyAFieldWithDataOfTheSameKindAsTheTargetMayBeCopied) {
  struct Case {
    int picked, target, current, state, text;
  } cases[] = {
      {0, 5, 3, 2, 151},     {1, 255, 3, 2, 154}, {1, 5, 255, 2, 153}, {1, 5, 0, 0, 151},
      {1, 5, 3, 1, 152},     {1, 5, 3, 2, 155},   {1, 255, 255, 2, 155},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldCopyStatusText(c.picked, c.target, c.current, c.state), c.text)
        << c.picked << " " << c.target << " " << c.current << " " << c.state;
}

class FieldFolderCopyTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    std::filesystem::create_directories(Linux("Uj.All/MEZO__3/Sub"));
    std::ofstream(Linux("Uj.All/MEZO__3/Mezo.Dat"), std::ios::binary) << std::string(70000, 'm');
    std::ofstream(Linux("Uj.All/MEZO__3/Kabelok.3"), std::ios::binary) << "cables";
    std::ofstream(Linux("Uj.All/MEZO__3/Sub/Inner.txt")) << "inner";
  }
  const std::string source = "C:\\Data\\Uj.All\\MEZO__3";
  const std::string target = "C:\\Data\\Uj.All\\MEZO__5";
};

TEST_F(FieldFolderCopyTest, CopiesTheFilesWholeAndSkipsFolders) {
  ASSERT_EQ(FieldFolderCopy(nullptr, source, target), 0);
  EXPECT_EQ(Bytes("Uj.All/MEZO__5/Mezo.Dat"), Bytes("Uj.All/MEZO__3/Mezo.Dat"));
  EXPECT_EQ(Bytes("Uj.All/MEZO__5/Kabelok.3"), Bytes("Uj.All/MEZO__3/Kabelok.3"));
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__5/Sub")));
}

TEST_F(FieldFolderCopyTest, AnExistingTargetFolderIsLeftAlone) {
  std::filesystem::create_directories(Linux("Uj.All/MEZO__5"));
  std::ofstream(Linux("Uj.All/MEZO__5/Own.txt")) << "own";
  EXPECT_EQ(FieldFolderCopy(nullptr, source, target), 1);
  EXPECT_EQ(Bytes("Uj.All/MEZO__5/Own.txt").size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__5/Mezo.Dat")));
}

TEST_F(FieldFolderCopyTest, AStoppedCopyLeavesNoTargetFolderAndTheSourceWhole) {
  KeepRunningSet(0);
  EXPECT_EQ(FieldFolderCopy(nullptr, source, target), 2);
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__5")));
  EXPECT_EQ(Bytes("Uj.All/MEZO__3/Mezo.Dat").size(), 70000u);
}

}  // namespace
