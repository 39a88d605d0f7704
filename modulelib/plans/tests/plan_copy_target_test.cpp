// The target plan of a plan copy (a unique drawing number, an empty plan reused before a
// new one is appended, no plan when the index is full) and the copy of a page file that
// either replaces the target whole or leaves it untouched.
#include "../model/plan_copy_target.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TechnicalPlanEntry Plan(const char* number, const char* code, int pages) {
  TechnicalPlanEntry e{};
  std::strcpy(e.drawingNumber, number);
  std::strcpy(e.drawingCode, code);
  e.pageCount = static_cast<int16_t>(pages);
  return e;
}

void TargetSet(PlanCopyTarget& t, std::initializer_list<TechnicalPlanEntry> plans) {
  t = PlanCopyTarget{};
  for (const TechnicalPlanEntry& e : plans) {
    t.list[t.count] = e;
    t.numbers[t.count] = static_cast<int16_t>(t.count + 1);
    ++t.count;
  }
}

TEST(PlanCopyTargetTest, AnExistingDrawingNumberGetsStars) {
  PlanCopyTarget t;
  TargetSet(t, {Plan("E-100", "A", 3), Plan("E-100*", "B", 2), Plan("E-200", "C", 1)});
  char name[25];
  EXPECT_TRUE(CopyTargetNameMake(t, "E-100", name));
  EXPECT_STREQ(name, "E-100**");
  EXPECT_FALSE(CopyTargetNameMake(t, "E-300", name));
  EXPECT_STREQ(name, "E-300");
  // A name of 24 characters cannot grow.
  TargetSet(t, {Plan("123456789012345678901234", "A", 1)});
  EXPECT_FALSE(CopyTargetNameMake(t, "123456789012345678901234", name));
  EXPECT_STREQ(name, "123456789012345678901234");
}

TEST(PlanCopyTargetTest, AnEmptyPlanIsReusedBeforeOneIsAppended) {
  PlanCopyTarget t;
  const TechnicalPlanEntry source = Plan("E-500", "X", 4);
  TargetSet(t, {Plan("E-1", "A", 2), Plan("E-2", "B", 1), Plan("?", "?", 0)});
  EXPECT_EQ(CopyTargetChoose(t, source, 1), 0);
  EXPECT_EQ(t.plan, 3);
  EXPECT_EQ(t.row, 2);
  EXPECT_EQ(t.reuse, 1);
  EXPECT_STREQ(t.drawingNumber, "E-500");

  TargetSet(t, {Plan("E-1", "A", 2), Plan("E-500", "B", 1)});
  EXPECT_EQ(CopyTargetChoose(t, source, 1), 1);  // renamed
  EXPECT_EQ(t.plan, 3);
  EXPECT_EQ(t.row, 2);
  EXPECT_EQ(t.reuse, 0);
  EXPECT_STREQ(t.drawingNumber, "E-500*");

  // Into the current plan: an empty one is reused and named, a full one keeps its name.
  TargetSet(t, {Plan("E-1", "A", 2), Plan("?", "?", 0)});
  t.currentPlan = 2;
  t.currentRow = 1;
  EXPECT_EQ(CopyTargetChoose(t, source, 0), 0);
  EXPECT_EQ(t.reuse, 1);
  EXPECT_STREQ(t.drawingNumber, "E-500");
  t.currentPlan = 1;
  t.currentRow = 0;
  EXPECT_EQ(CopyTargetChoose(t, source, 0), 0);
  EXPECT_EQ(t.reuse, 0);
  EXPECT_EQ(t.plan, 1);
  EXPECT_STREQ(t.drawingNumber, "E-1");
}

TEST(PlanCopyTargetTest, AFullIndexLeavesNoTargetPlan) {
  PlanCopyTarget& t = PlanCopyTargetState();
  t = PlanCopyTarget{};
  for (int i = 0; i < kTechnicalPlanMaximum; ++i) {
    t.list[i] = Plan(std::string(1, 'P').append(std::to_string(i)).c_str(), "K", 1);
    t.numbers[i] = static_cast<int16_t>(i + 1);
  }
  t.count = kTechnicalPlanMaximum;
  EXPECT_EQ(CopyTargetChoose(t, Plan("Uj", "K", 1), 1), 1);
  EXPECT_EQ(t.plan, -1);
  t = PlanCopyTarget{};
}

TEST(PlanCopyTargetTest, APageFileIsCopiedWholeOrNotAtAll) {
  TempDrive drive;
  AutomationReset();
  std::filesystem::create_directories(drive.Linux("A"));
  std::filesystem::create_directories(drive.Linux("B"));
  const std::string page(70000, 'x');
  std::ofstream(drive.Linux("A/Vuderav_1_1.Grf"), std::ios::binary) << page;
  EXPECT_EQ(FileCopyAsk(nullptr, "C:\\A\\Vuderav_1_1.Grf", "C:\\B\\Vuderav_3_1.Grf", 1), 0);
  std::ifstream copied(drive.Linux("B/Vuderav_3_1.Grf"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), page);
  EXPECT_FALSE(std::filesystem::exists(drive.Linux("B/Vuderav_3_1.Grf~")));

  // A missing source without a window to ask in stops the copy; without asking it counts
  // as copied. A target that cannot be made leaves nothing behind.
  EXPECT_EQ(FileCopyAsk(nullptr, "C:\\A\\Nincs.Grf", "C:\\B\\Vuderav_4_1.Grf", 1), 1);
  EXPECT_EQ(FileCopyAsk(nullptr, "C:\\A\\Nincs.Grf", "C:\\B\\Vuderav_4_1.Grf", 0), 0);
  EXPECT_FALSE(std::filesystem::exists(drive.Linux("B/Vuderav_4_1.Grf")));
  EXPECT_EQ(FileCopyAsk(nullptr, "C:\\A\\Vuderav_1_1.Grf", "C:\\Nincs\\Vuderav_5_1.Grf", 1), 1);
  EXPECT_FALSE(std::filesystem::exists(drive.Linux("Nincs")));
  AutomationReset();
}

}  // namespace
