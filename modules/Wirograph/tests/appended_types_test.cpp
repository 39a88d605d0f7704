// The appended types of a device: a designation counts as used only among the types in
// use, clearing the types leaves the device's other data as they were, and a renamed
// type's designation marks the device for storing with its parts rearranged.
#include "devices/appended_types.h"

#include <gtest/gtest.h>

#include <cstring>

#include "devices/device_edit_state.h"
#include "plans/device_appended_types.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class AppendedTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    ApparatusRecord& r = Apparatus().record;
    std::memset(&r, 0, sizeof r);
    r.groupType[0] = 5;
    r.groupType[1] = 7;
    r.groupSecond[1] = 3;
    r.tableA[0] = 2;
    r.tableB[1] = 4;
    r.tableAStart = 6;
    r.tableBStart = 9;
    std::strcpy(r.groupName[0], "A1");
    std::strcpy(r.groupName[1], "B2");
    std::strcpy(r.groupTypeText[1], "DILM12");
    std::strcpy(r.groupNominal[1], "12A");
    // Behind the first free slot: not a type in use.
    std::strcpy(r.groupName[3], "C3");
    std::strcpy(r.designation, "K12");
  }
};

TEST_F(AppendedTypes, OnlyTheTypesInUseHoldADesignation) {
  struct Case {
    const char* text;
    int32_t used;
  } const cases[] = {{"A1", 1}, {"B2", 1}, {"C3", 0}, {"A", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(AppendedDesignationUsed(c.text), c.used) << c.text;
}

TEST_F(AppendedTypes, ClearingEmptiesEveryTypeAndKeepsTheRestOfTheDevice) {
  modulelib::DeviceEdit().recordChanged = 0;
  ApparatusRecord& r = Apparatus().record;
  ClearAppendedTypes(r);
  EXPECT_EQ(AppendedTypeCount(r), 0);
  const int16_t second = r.groupSecond[1], countA = r.tableA[0], countB = r.tableB[1];
  const int16_t mainA = r.tableAStart, mainB = r.tableBStart;
  EXPECT_EQ(second, 0);
  EXPECT_EQ(countA, 0);
  EXPECT_EQ(countB, 0);
  EXPECT_EQ(mainA, 0);
  EXPECT_EQ(mainB, 0);
  EXPECT_EQ(r.groupTypeText[1][0], 0);
  EXPECT_EQ(r.groupNominal[1][0], 0);
  EXPECT_STREQ(r.designation, "K12");
  EXPECT_EQ(modulelib::DeviceEdit().recordChanged, 1);
  EXPECT_EQ(AppendedDesignationUsed("A1"), 0) << "no type in use is left";
}

int AnswerDesignation(HWND box, const char*, void* text) {
  AutomationSetText(box, 1511, static_cast<const char*>(text));
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(AppendedTypes, ARenamedDesignationMarksTheDeviceAndItsPartsRearranged) {
  TempDrive drive;
  WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  modulelib::AppendedTypes().count = 2;
  modulelib::AppendedTypes().current = 1;
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  e.recordChanged = e.partsRearranged = false;
  e.partMoveAllowed = true;
  const char* text = "X9";
  AutomationAnswerDialog("ConnectDeviceSignSetBox", AnswerDesignation, const_cast<char*>(text));
  RenameAppendedTypeDesignation(resources.owner());
  AutomationAnswerDialog("ConnectDeviceSignSetBox", nullptr, nullptr);
  EXPECT_STREQ(Apparatus().record.groupName[1], "X9");
  EXPECT_TRUE(e.recordChanged);
  EXPECT_TRUE(e.partsRearranged);
  EXPECT_FALSE(e.partMoveAllowed);
  // Cancelled, nothing changes.
  e.recordChanged = e.partsRearranged = false;
  RenameAppendedTypeDesignation(resources.owner());
  EXPECT_STREQ(Apparatus().record.groupName[1], "X9");
  EXPECT_FALSE(e.partsRearranged);
  modulelib::AppendedTypes().count = 0;
  modulelib::AppendedTypes().current = -1;
}

// The nominal data button on a slot with no type tells the user (message 126), also on
// the first free slot after the types in use; without a current slot it only beeps.
TEST_F(AppendedTypes, NominalDataOfASlotWithoutTypeIsRefusedWithItsMessage) {
  TempDrive drive;
  WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  modulelib::AppendedTypes().count = 2;
  struct Case {
    int32_t current;
    bool told;
  } const cases[] = {{2, true}, {47, true}, {48, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    modulelib::AppendedTypes().current = c.current;
    AutomationLogClear();
    ChooseAppendedTypeNominalData(resources.owner());
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0) >= 0, c.told);
  }
  modulelib::AppendedTypes().count = 0;
  modulelib::AppendedTypes().current = -1;
}

}  // namespace
