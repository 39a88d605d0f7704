// The device function tables: the entry's layout, the duplicate rule, the device table
// built from the working list for an element's slot, and the working list after a change
// of the dialog's mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "logicalnodes/function_rows.h"
#include "functions/function_types.h"

using namespace modulekit;

namespace {

logicalnodes::FunctionTypeEntry Entry(const char* code, const char* text, std::initializer_list<int32_t> slots = {},
                        uint8_t hidden = 0) {
  logicalnodes::FunctionTypeEntry e{};
  std::snprintf(e.ANSICode, sizeof e.ANSICode, "%s", code);
  std::snprintf(e.ANSIText, sizeof e.ANSIText, "%s", text);
  std::snprintf(e.Text, sizeof e.Text, "%s leírás", code);
  int i = 0;
  for (int32_t s : slots) e.slots[i++] = s;
  e.hidden = hidden;
  return e;
}

std::string Slots(const logicalnodes::FunctionTypeEntry& e) {
  std::string out;
  for (int i = 0; i < 12; ++i) out += std::to_string(e.slots[i]) + (i < 11 ? "," : "");
  return out;
}

class FunctionTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { logicalnodes::PlanwiseFunctions() = logicalnodes::PlanwiseFunctionState{}; FunctionListReset(List()); }
  logicalnodes::FunctionWorkingList& List() { return logicalnodes::PlanwiseFunctions().list; }
  logicalnodes::DeviceFunctionTable& Device() { return logicalnodes::PlanwiseFunctions().device; }
};

TEST_F(FunctionTablesTest, TwoEntriesAreOneTypeByCodeAndAnsiTextAndDifferByAnyOfFourFields) {
  EXPECT_TRUE(SameFunctionType(Entry("50", "I>"), Entry("50", "I>")));
  EXPECT_FALSE(SameFunctionType(Entry("50", "I>"), Entry("50", "I>>")));
  EXPECT_FALSE(SameFunctionType(Entry("50", "I>"), Entry("51", "I>")));
  logicalnodes::FunctionTypeEntry a = Entry("50", "I>"), b = a;
  EXPECT_EQ(FunctionTypeDiffers(a, b), 0);
  b.slots[0] = 7;  // the slots are no part of the type
  EXPECT_EQ(FunctionTypeDiffers(a, b), 0);
  std::snprintf(b.IEClNode, sizeof b.IEClNode, "PTOC");
  EXPECT_EQ(FunctionTypeDiffers(a, b), 1);
  b = a;
  std::snprintf(b.Text, sizeof b.Text, "más");
  EXPECT_EQ(FunctionTypeDiffers(a, b), 1);
}

// An element stored in slot 5 adds 5 to every shown function that does not list it and
// takes it from every hidden one; a function with all twelve slots in use stays as it is.
TEST_F(FunctionTablesTest, StoringAnElementInSlotFiveAddsAndRemovesItsSlot) {
  FunctionListAdd(List(), Entry("50", "I>", {2}));
  FunctionListAdd(List(), Entry("51", "", {5, 3}, 1));
  FunctionListAdd(List(), Entry("27", "U<", {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13}));
  FunctionListAdd(List(), Entry("87", "", {5}));
  DeviceTableFromList(5);
  EXPECT_EQ(Slots(Device().entries[0]), "2,5,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(Slots(Device().entries[1]), "0,3,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(Slots(Device().entries[2]), "1,2,3,4,6,7,8,9,10,11,12,13");
  EXPECT_EQ(Slots(Device().entries[3]), "5,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_STREQ(Device().entries[0].ANSIText, "I>");
  EXPECT_EQ(logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record), 4);
}

TEST_F(FunctionTablesTest, TheListHoldsAtMost128) {
  for (int i = 0; i < 128; ++i) ASSERT_TRUE(FunctionListAdd(List(), Entry(std::to_string(i).c_str(), "")));
  EXPECT_FALSE(FunctionListAdd(List(), Entry("X", "")));
  EXPECT_EQ(List().count, 128);
  EXPECT_EQ(List().capacity, 129);
}

// From free to device mode (while modifying) the device's functions come first, hidden,
// each taking the visibility the list gave it; the list's others are appended.
TEST_F(FunctionTablesTest, SwitchingToDeviceModeKeepsTheVisibilityOfTheDevicesFunctions) {
  Device().entries[0] = Entry("50", "I>", {1});
  Device().entries[1] = Entry("51", "", {2});
  Device().entries[2] = Entry("79", "", {1});
  logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record) = 3;
  FunctionListAdd(List(), Entry("51", "", {}, 0));
  FunctionListAdd(List(), Entry("21", "Z<", {}, 0));
  FunctionListFromDevice(FunctionListMode::kDevice, 4, true);
  ASSERT_EQ(List().count, 4);
  const char* codes[] = {"50", "51", "79", "21"};
  const uint8_t hidden[] = {1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(List().entries[i].ANSICode, codes[i]) << i;
    EXPECT_EQ(List().entries[i].hidden, hidden[i]) << i;
  }
  // Back in free mode only the shown ones stay, in their order.
  FunctionListFromDevice(FunctionListMode::kFree, 4, true);
  ASSERT_EQ(List().count, 2);
  EXPECT_STREQ(List().entries[0].ANSICode, "51");
  EXPECT_STREQ(List().entries[1].ANSICode, "21");
}

TEST_F(FunctionTablesTest, ANewDeviceClearsTheSlotsAndAFullListStopsTheMerge) {
  FunctionListAdd(List(), Entry("50", "", {3, 4}));
  FunctionListFromDevice(FunctionListMode::kDevice, -1000, false);
  ASSERT_EQ(List().count, 1);
  EXPECT_EQ(Slots(List().entries[0]), "0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(List().entries[0].hidden, 0);

  for (int i = 0; i < 128; ++i) Device().entries[i] = Entry(("D" + std::to_string(i)).c_str(), "");
  logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record) = 128;
  FunctionListReset(List());
  FunctionListAdd(List(), Entry("X1", ""));
  FunctionListAdd(List(), Entry("X2", ""));
  FunctionListFromDevice(FunctionListMode::kDevice, 7, true);
  EXPECT_EQ(List().count, 128);
  EXPECT_STREQ(List().entries[127].ANSICode, "D127");
}

TEST_F(FunctionTablesTest, ADeviceNumberBelowOneReadsAndWritesNothing) {
  Device().entries[0] = Entry("50", "");
  logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record) = 1;
  EXPECT_EQ(LoadDeviceFunctionsOfDevice(1, 1, 0), -1);
  EXPECT_EQ(Device().entries[0].ANSICode[0], 0);
  EXPECT_EQ(logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record), 0);
  EXPECT_EQ(SaveDeviceFunctionsOfDevice(1, 1, -1000), -1);
}

TEST(DeviceRecordSlots, TheSlotsLieWhereTheRecordKeepsThem) {
  ApparatusRecord record{};
  EXPECT_EQ(reinterpret_cast<uint8_t*>(logicalnodes::DeviceSlot(record, 1)) - reinterpret_cast<uint8_t*>(&record), 13803 + 28);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(logicalnodes::DeviceSlot(record, 12)) - reinterpret_cast<uint8_t*>(&record), 13803 + 28 * 12);
  EXPECT_EQ(logicalnodes::DeviceSlot(record, 0), nullptr);
  EXPECT_EQ(logicalnodes::DeviceSlot(record, 13), nullptr);
  EXPECT_EQ(&logicalnodes::DeviceFunctionCount(record) - reinterpret_cast<uint8_t*>(&record), 13827);
}

}  // namespace

namespace {

// The row colours: selected rows blue (darker when current), orange in device mode for a
// placed function; the focused row grey; placed functions' rows light grey in device
// mode only.
TEST(FunctionRows, TheRowColoursFollowSelectionFocusAndPlacement) {
  struct Case {
    bool selected, current, focused, device, placed;
    COLORREF background, text;
  };
  const COLORREF window = 0xFFFFFF, white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  const Case cases[] = {
      {true, false, false, false, true, 0xFF0000, white},  {true, true, false, false, false, 0x7F0000, white},
      {true, false, false, true, true, 0xFF7F00, white},   {true, true, false, true, true, 0x7F4000, white},
      {false, false, true, true, true, 0x7F7F7F, black},   {false, false, false, true, true, 0xE8E8E8, black},
      {false, false, false, false, true, window, black},   {false, false, false, true, false, window, black},
  };
  for (const Case& c : cases) {
    const logicalnodes::FunctionRowColours got = logicalnodes::FunctionRowColoursOf(c.selected, c.current, c.focused, c.device, c.placed, window);
    EXPECT_EQ(got.background, c.background) << c.selected << c.current << c.focused << c.device << c.placed;
    EXPECT_EQ(got.text, c.text);
  }
  logicalnodes::FunctionTypeEntry e{};
  EXPECT_FALSE(logicalnodes::FunctionPlaced(e));
  e.slots[11] = 4;
  EXPECT_TRUE(logicalnodes::FunctionPlaced(e));
}

}  // namespace
