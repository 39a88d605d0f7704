// The plan type order: moving a type, the user's and the project's settings (the
// project's win), and a stored order that does not name every type once.
#include "docoutput/plan_type_sort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/user_settings.h"
#include "stores/field_database.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

std::vector<int32_t> Order() {
  std::vector<int32_t> codes;
  for (int p = 0; p < docoutput::kPlanTypeCount; ++p) codes.push_back(docoutput::PlanTypeAt(p));
  return codes;
}

void OrderSet(const std::vector<int32_t>& codes) {
  for (int p = 0; p < docoutput::kPlanTypeCount; ++p) docoutput::PlanTypeSort().record.slots[p].code = codes[size_t(p)];
}

std::string Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PlanTypeSortTest, MovingATypeShiftsTheTypesBetweenAndRefusesPositionsOutside) {
  const struct {
    int selected, to;
    std::vector<int32_t> order;
    int32_t result;
  } cases[] = {
      {6, 1, {0, 6, 1, 2, 3, 4, 5, 7}, 0},
      {1, 5, {0, 2, 3, 4, 5, 1, 6, 7}, 0},
      {3, 3, {0, 1, 2, 3, 4, 5, 6, 7}, 0},
      {2, 8, {0, 1, 2, 3, 4, 5, 6, 7}, 1},
      {2, -1, {0, 1, 2, 3, 4, 5, 6, 7}, 1},
      {9, 0, {0, 1, 2, 3, 4, 5, 6, 7}, 1},
  };
  for (const auto& c : cases) {
    docoutput::PlanTypeSortDefaults(docoutput::PlanTypeSort().record);
    docoutput::PlanTypeSort().selected = c.selected;
    EXPECT_EQ(docoutput::PlanTypeMove(c.to), c.result) << c.selected << ">" << c.to;
    EXPECT_EQ(Order(), c.order) << c.selected << ">" << c.to;
    if (c.result == 0) {
      EXPECT_EQ(docoutput::PlanTypeSort().selected, c.to);
    }
  }
  // The names stay with their codes: slot 6 still names the cable lists.
  EXPECT_STREQ(docoutput::PlanTypeSort().record.slots[6].name, "K\xE1"
                                                    "bellista");
}

class PlanTypeSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::create_directories(drive_.Linux("Projects/Minta.All"));
    std::strcpy(FieldProject().projectFolder, "C:\\Projects\\");
    std::strcpy(FieldProject().projectName, "Minta");
    SettingsFileSet("");
    docoutput::PlanTypeSortForget();
  }
  void TearDown() override {
    FieldProject() = FieldProjectState{};
    docoutput::PlanTypeSortForget();
    docoutput::PlanTypeSort() = docoutput::PlanTypeSortState{};
  }
  void User(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini")) << "[PlansLists]\r\n" << text;
  }
  void Project(const std::string& text) {
    std::ofstream(drive_.Linux("Projects/Minta.All/UserSettings.ini")) << "[PlansLists]\r\n" << text;
  }
  TempDrive drive_;
};

TEST_F(PlanTypeSettingsTest, WithoutSettingsTheDefaultOrderKeepsLayoutAndFittingTogether) {
  docoutput::PlanTypeSortLoad();
  EXPECT_EQ(Order(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(docoutput::PlanTypeSort().record.layoutWithFitting, 1);
}

TEST_F(PlanTypeSettingsTest, TheProjectsOwnOrderWinsOverTheUsers) {
  User("DuvezidoSzerel=0\r\nPlanTypeSort1=7\r\nPlanTypeSort8=0\r\n");
  Project("PlanTypeSort2=6\r\nPlanTypeSort7=1\r\n");
  docoutput::PlanTypeSortLoad();
  EXPECT_EQ(Order(), (std::vector<int32_t>{7, 6, 2, 3, 4, 5, 1, 0}));
  EXPECT_EQ(docoutput::PlanTypeSort().record.layoutWithFitting, 0);
  // Loaded once per run: a changed file is not read again.
  Project("PlanTypeSort2=1\r\nPlanTypeSort7=6\r\n");
  docoutput::PlanTypeSortLoad();
  EXPECT_EQ(docoutput::PlanTypeAt(1), 6);
}

// A stored order naming a type twice (or a value outside 0-7) would print some pages
// twice and others never: that file's order is not taken.
TEST_F(PlanTypeSettingsTest, AnOrderThatDoesNotNameEveryTypeOnceIsNotTaken) {
  User("PlanTypeSort1=3\r\n");
  Project("PlanTypeSort1=8\r\nPlanTypeSort8=0\r\n");
  docoutput::PlanTypeSortLoad();
  EXPECT_EQ(Order(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PlanTypeSettingsTest, SavingWritesChangesToTheUserAndEverythingToTheProject) {
  User("PlanTypeSort1=0\r\n");
  docoutput::PlanTypeSortLoad();
  OrderSet({0, 6, 1, 2, 3, 4, 5, 7});
  docoutput::PlanTypeSortSave();
  const std::string user = Text(drive_.Linux("TarvoWin32/UserSettings/User.ini"));
  EXPECT_NE(user.find("PlanTypeSort2=6"), std::string::npos) << user;
  EXPECT_EQ(user.find("PlanTypeSort1="), user.rfind("PlanTypeSort1=")) << user;
  EXPECT_EQ(user.find("DuvezidoSzerel"), std::string::npos) << user;
  const std::string project = Text(drive_.Linux("Projects/Minta.All/UserSettings.ini"));
  for (const char* key : {"DuvezidoSzerel=1", "PlanTypeSort1=0", "PlanTypeSort2=6", "PlanTypeSort8=7"})
    EXPECT_NE(project.find(key), std::string::npos) << key << "\n" << project;
  docoutput::PlanTypeSortForget();
  docoutput::PlanTypeSortLoad();
  EXPECT_EQ(Order(), (std::vector<int32_t>{0, 6, 1, 2, 3, 4, 5, 7}));
}

}  // namespace
