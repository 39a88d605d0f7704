// The bus wire operations on a field's record: new and inserted bus wires numbered into
// their view with and without groups, deletion closing up the order, the device type
// of a bus bar kept in the utility arrays, and the record read and written in the form
// of the mode.
#include "bus_wire_list.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/ell.h"
#include "frame/module_globals.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "device_kinds.h"
#include "stores/project_state.h"
#include "utilitymode/utility_mode.h"

using namespace modulekit;

namespace {

class BusWireListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    BusWireDefaults(FieldRecords().busWires);
    FieldRecords().currentBusWireGroup = 0;
    BusWireList() = BusWireListState{};
    BusWireCatalogueServices() = BusWireCatalogue{};
    std::memset(ell_.get(), 0, sizeof(Ell));
    ModuleGlobalsRecord().ell = ell_.get();
    FieldUnit().currentField = 3;
    CurrentProjectSettings().currentField = 3;
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    BusWireViewRebuild();
  }
  void TearDown() override { ModuleGlobalsRecord().ell = nullptr; }

  int32_t New(const char* name, bool insert = false) {
    std::memset(&BusWireList().scratch, 0, sizeof(BusWireScratch));
    std::strcpy(BusWireList().scratch.name, name);
    return BusWireCreate(nullptr, insert);
  }
  // The names of the current view in order.
  std::vector<std::string> View() {
    BusWireViewRebuild();
    std::vector<std::string> names;
    const FieldRecordStore& f = FieldRecords();
    for (int i = 1; i <= f.listedBusWires; ++i) names.emplace_back(f.busWires.name[f.busWireDisplay[i]]);
    return names;
  }
  void Group(int group, int position, const char* name) {
    FieldRecords().busWires.groupOrder[group - 1] = static_cast<uint8_t>(position);
    std::strcpy(FieldRecords().busWires.groupName[group - 1], name);
  }
  using Names = std::vector<std::string>;

  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
};

TEST_F(BusWireListTest, WithoutGroupsNewBusWiresFollowTheFieldsOrder) {
  EXPECT_EQ(New("GY1"), 0);
  EXPECT_EQ(New("GY2"), 1);
  EXPECT_EQ(New("GY3"), 2);
  EXPECT_TRUE(BusWireSortAllowed());
  BusWireList().current = 0;
  EXPECT_EQ(New("GY1a", true), 3);   // after the selected row, the rest renumbered
  EXPECT_EQ(View(), (Names{"GY1", "GY1a", "GY2", "GY3"}));
  EXPECT_EQ(FieldRecords().busWires.order[2], 4);
  EXPECT_EQ(BusWireList().current, 3);
  EXPECT_EQ(BusWireList().remembered[BusWireViewRememberedIndex(kBusWireViewAll)], 3);

  // The lowest order number deleted: the bus wire now at its place is current.
  EXPECT_EQ(BusWireDelete(0), 3);
  EXPECT_EQ(View(), (Names{"GY1a", "GY2", "GY3"}));
  EXPECT_STREQ(FieldRecords().busWires.name[0], "??????????");
  EXPECT_EQ(FieldRecords().busWires.order[0], 0);
  EXPECT_EQ(BusWireDelete(2), 1);    // the last one: the new last is current
  EXPECT_EQ(BusWireDelete(1), 3);
  EXPECT_EQ(BusWireDelete(3), 0);
  EXPECT_TRUE(View().empty());
}

TEST_F(BusWireListTest, WithGroupsABusWireTakesTheSelectedGroupsOrder) {
  Group(2, 1, "Sín A");
  Group(5, 2, "Sín B");
  FieldRecords().currentBusWireGroup = 0;     // all groups: sorting beeps, new ones ungrouped
  EXPECT_FALSE(BusWireSortAllowed());
  const int32_t loose = New("L1");
  EXPECT_EQ(FieldRecords().busWires.group[loose], 0);
  FieldRecords().currentBusWireGroup = 2;
  EXPECT_TRUE(BusWireSortAllowed());
  const int32_t a1 = New("A1");
  const int32_t a2 = New("A2");
  FieldRecords().currentBusWireGroup = 5;
  const int32_t b1 = New("B1");
  EXPECT_EQ(FieldRecords().busWires.group[b1], 5);
  EXPECT_EQ(FieldRecords().busWires.order[b1], 1);
  EXPECT_EQ(BusWireList().remembered[BusWireViewRememberedIndex(5)], b1);
  FieldRecords().currentBusWireGroup = 2;
  EXPECT_EQ(View(), (Names{"A1", "A2"}));
  // Inserted at the current bus wire's place of its group.
  BusWireList().current = a1;
  const int32_t a0 = New("A0", true);
  EXPECT_EQ(View(), (Names{"A0", "A1", "A2"}));
  EXPECT_EQ(FieldRecords().busWires.order[a2], 3);
  EXPECT_EQ(BusWireList().remembered[BusWireViewRememberedIndex(2)], a0);
  EXPECT_EQ(BusWireList().remembered[BusWireViewRememberedIndex(kBusWireViewAll)], a0);
  FieldRecords().currentBusWireGroup = 0;
  EXPECT_EQ(View(), (Names{"A0", "A1", "A2", "B1", "L1"}));
  FieldRecords().currentBusWireGroup = kBusWireViewUngrouped;
  EXPECT_EQ(View(), (Names{"L1"}));

  // The group's lowest deleted: its next one is current and remembered; other groups
  // keep their numbers.
  FieldRecords().currentBusWireGroup = 2;
  EXPECT_EQ(BusWireDelete(a0), a1);
  EXPECT_EQ(FieldRecords().busWires.order[a1], 1);
  EXPECT_EQ(FieldRecords().busWires.order[b1], 1);
  EXPECT_EQ(BusWireList().remembered[BusWireViewRememberedIndex(2)], a1);
  EXPECT_EQ(BusWireDelete(a2), a1);   // the highest: the next lower one
}

TEST_F(BusWireListTest, AFullFieldRefusesANewBusWire) {
  for (int i = 0; i < kBusWireNewSlots; ++i) FieldRecords().busWires.order[i] = static_cast<uint8_t>(i + 1);
  BusWireViewRebuild();
  const FieldRecordStore before = FieldRecords();
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(BusWireCreate(owner, false), -1);
  EXPECT_EQ(FieldRecords().busWires.order[254], 0);   // the last slot is never used
  EXPECT_EQ(std::memcmp(&before.busWires, &FieldRecords().busWires, sizeof(BusWireRecord)), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);
  DestroyWindow(owner);
}

int ChooseBusBar(HWND, BusWireTypeChoice* choice) {
  choice->typeNumber = 12;
  choice->nominalNumber = 3;
  choice->utilityCode = 27 * 4 + 8;   // PELO level 4, element kind 7: a bus bar
  std::strcpy(choice->typeName, "Gyűjtősín 630 A");
  std::strcpy(choice->nominalText, "630 A\t20 kV\t16 kA");
  return 1;
}
int ChooseSwitch(HWND owner, BusWireTypeChoice* choice) {
  ChooseBusBar(owner, choice);
  choice->utilityCode = 27 * 4 + 3;   // element kind 2
  return 1;
}

TEST_F(BusWireListTest, ABusBarTypeIsKeptInTheUtilityArrays) {
  int32_t code = 27 * 4 + 8, level = 0;
  EXPECT_EQ(PeloCodeIdentify(&code, &level), 1);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(level, 4);
  code = 487;
  EXPECT_EQ(PeloCodeIdentify(&code, &level), 0);
  EXPECT_EQ(code, 0);

  FieldUnit().currentField = 255;
  CurrentProjectSettings().currentField = 255;
  utilitymode::UtilityMode().mode = 2;
  ASSERT_EQ(BusWireUtilityMode(), 2);
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  BusWireCatalogueServices().typeChoose = ChooseSwitch;
  std::memset(&BusWireList().scratch, 0, sizeof(BusWireScratch));
  EXPECT_EQ(BusWireTypeAssign(owner), 0);   // not a bus bar: message 2302, nothing taken
  EXPECT_EQ(BusWireList().scratch.typeNumber, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0);

  BusWireCatalogueServices().typeChoose = ChooseBusBar;
  std::strcpy(BusWireList().scratch.name, "GY1");
  ASSERT_EQ(BusWireTypeAssign(owner), 1);
  const int32_t slot = BusWireCreate(owner, false);
  const BusWireUtilityArrays& u = BusWireList().utility;
  EXPECT_EQ(+u.utilityCode[slot], 27 * 4 + 8);   // undecoded
  EXPECT_EQ(+u.typeNumber[slot], 12);
  EXPECT_EQ(+u.nominalNumber[slot], 3);
  EXPECT_STREQ(u.nominalText[slot], "630 A\t20 kV\t16 kA");
  BusWireAssignmentClear(slot);
  EXPECT_EQ(+u.typeNumber[slot], 0);
  EXPECT_STREQ(u.typeName[slot], "");
  std::strcpy(BusWireList().utility.manufacturer[slot], "Gyártó");
  BusWireDelete(slot);
  EXPECT_STREQ(u.manufacturer[slot], "");   // cleared with everything else
  DestroyWindow(owner);
}

TEST_F(BusWireListTest, TheRecordIsWrittenInTheFormOfTheMode) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                             drive.Linux("TarvoWin32/SegbaseRc.dll"));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {8, 0, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(1, "C:\\Mezo.Dat", levels), 0);
  ASSERT_EQ(DataBaseSetSegmens(1, 0, 3, 2), 0);
  FieldUnit().unit = 1;
  New("GY1");
  std::strcpy(BusWireList().utility.typeName[0], "Sín");
  ASSERT_EQ(BusWireUtilityWrite(), 0);       // mode 0: the small form only
  int length = 0;
  auto raw = std::make_unique<BusWireUtilityData>();
  ASSERT_EQ(DataBaseSegmensRead(1, 0, 3, 1, raw.get(), sizeof(BusWireUtilityData), &length), 0);
  EXPECT_EQ(length, 13240);
  FieldUnit().currentField = 255;
  CurrentProjectSettings().currentField = 255;
  utilitymode::UtilityMode().mode = 1;
  ASSERT_EQ(BusWireUtilityWrite(), 0);
  ASSERT_EQ(DataBaseSegmensRead(1, 0, 3, 1, raw.get(), sizeof(BusWireUtilityData), &length), 0);
  EXPECT_EQ(length, 48685);
  BusWireList().utility.typeName[0][0] = 0;
  BusWireDefaults(FieldRecords().busWires);
  EXPECT_EQ(BusWireUtilityRead(), 48685);
  EXPECT_STREQ(FieldRecords().busWires.name[0], "GY1");
  EXPECT_STREQ(BusWireList().utility.typeName[0], "Sín");
  DataBaseUnitClose(1);
  // A read that fails keeps the field's bus wires and their types: an empty list in
  // their place would be stored by the next write.
  EXPECT_LT(BusWireUtilityRead(), 0);
  EXPECT_STREQ(FieldRecords().busWires.name[0], "GY1");
  EXPECT_STREQ(BusWireList().utility.typeName[0], "Sín");
  DataBaseStop();
}

}  // namespace
