// Device designations: lookups that say "absent" as -1, the next free number, free slots
// reused, full lists refused, a device moved to another code and a code's last device
// removed, through the lists of a field database.
#include "plans/device_signs.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<std::pair<int, std::string>>& Messages() {
  static std::vector<std::pair<int, std::string>> messages;
  return messages;
}
void MessageCollect(HWND, int32_t id, const char* argument) { Messages().push_back({id, argument}); }

void Entry(int index, int32_t device, const char* name, int32_t place = 1, int32_t rail = 0) {
  SignNumberEntry& e = LetterLists().numbers[index];
  std::memset(&e, 0, sizeof e);
  e.apparatus = device;
  e.place = place;
  e.rail = rail;
  RecordTextSet(e.designation, name);
}

class DeviceSignsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    FieldUnit() = FieldUnitState{};
    DeviceEdit() = DeviceEditState{};
    DeviceEdit().place = 1;
    LetterLists().codeCount = 0;
    LetterLists().numberCount = 0;
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    Messages().clear();
    DeviceSignMessageSet(MessageCollect);
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Minta.All\\MEZO__1\\Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
  }
  void TearDown() override {
    DeviceSignMessageSet(nullptr);
    SegbaseTest::TearDown();
  }
  // Code `code` in group `group` with the devices given as (device, name).
  void Group(const char* code, int group, const std::vector<std::pair<int, const char*>>& devices) {
    LetterListStore& s = LetterLists();
    SignCodeEntry& c = s.codes[s.codeCount++];
    std::memset(&c, 0, sizeof c);
    c.group = static_cast<int16_t>(group);
    RecordTextSet(c.code, code);
    ASSERT_EQ(SignCodesWrite(1), 0);
    s.numberCount = static_cast<int32_t>(devices.size());
    for (size_t i = 0; i < devices.size(); ++i) Entry(static_cast<int>(i), devices[i].first, devices[i].second);
    ASSERT_EQ(SignNumbersWrite(1, group), 0);
  }
  std::vector<std::string> Codes() {
    SignCodesRead(1);
    std::vector<std::string> codes;
    for (int i = 0; i < LetterLists().codeCount; ++i)
      codes.push_back(std::string(LetterLists().codes[i].code) + "@" + std::to_string(LetterLists().codes[i].group));
    return codes;
  }
};

TEST_F(DeviceSignsTest, LookupsSayAbsentAsMinusOne) {
  LetterLists().numberCount = 2;
  Entry(0, 17, "K1");
  Entry(1, 18, "K2");
  EXPECT_EQ(FindDeviceListIndex(17), 0);
  EXPECT_EQ(FindDeviceListIndex(18), 1);
  EXPECT_EQ(FindDeviceListIndex(99), -1);
  LetterLists().numberCount = 0;
  EXPECT_EQ(FindDeviceListIndex(17), -1);
  Group("K", 3, {{17, "K1"}});
  int32_t index = 7;
  EXPECT_EQ(FindSignLetterGroup("K", &index), 3);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(FindSignLetterGroup("Q", &index), 0);
  EXPECT_EQ(index, -1);
}

TEST_F(DeviceSignsTest, TheNextNumberIsTheLowestFreeOne) {
  LetterListStore& s = LetterLists();
  s.numberCount = 3;
  Entry(0, 1, "K1");
  Entry(1, 2, "K2");
  Entry(2, 4, "K4");
  EXPECT_EQ(SignNumberNext("K"), 3);
  // A slot left by a device keeps its name, so its number stays taken.
  Entry(2, -1, "K3");
  EXPECT_EQ(SignNumberNext("K"), 4);
  s.numberCount = 255;
  for (int i = 0; i < 255; ++i) Entry(i, i + 1, std::string(1, 'K').append(std::to_string(i + 1)).c_str());
  EXPECT_EQ(SignNumberNext("K"), 256);
  s.numberCount = 256;
  Entry(255, 256, "K256");
  EXPECT_EQ(SignNumberNext("K"), 257);
}

TEST_F(DeviceSignsTest, FreeSlotsAreReusedAndAFullListRefused) {
  LetterListStore& s = LetterLists();
  RecordTextSet(DeviceEdit().signCode, "K");
  s.numberCount = 3;
  Entry(0, 1, "K1");
  Entry(1, -1, "K2");
  Entry(2, 3, "K3");
  FindOrAddDeviceListEntry(nullptr, 1);
  EXPECT_EQ(DeviceEdit().entryIndex, 1);
  EXPECT_EQ(s.numberCount, 3);
  EXPECT_EQ(+s.numbers[1].apparatus, -1000);
  EXPECT_STREQ(DeviceEdit().numberText, "4");
  EXPECT_STREQ(s.numbers[1].designation, "K4");
  s.numberCount = 256;
  for (int i = 0; i < 256; ++i) Entry(i, i + 1, std::string(1, 'K').append(std::to_string(i + 1)).c_str());
  FindOrAddDeviceListEntry(nullptr, 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], (std::pair<int, std::string>{101, "K"}));
  EXPECT_STREQ(DeviceEdit().numberText, "???");
  EXPECT_STREQ(DeviceEdit().deviceName, "K???");
  EXPECT_EQ(s.numbers[0].apparatus, 1);   // nothing overwritten
}

TEST_F(DeviceSignsTest, ATakenNameAtTheSamePlaceIsRefused) {
  LetterListStore& s = LetterLists();
  RecordTextSet(DeviceEdit().signCode, "K");
  DeviceEdit().device = 2;
  DeviceEdit().entryIndex = 1;
  s.numberCount = 2;
  Entry(0, 1, "K1");
  Entry(1, 2, "K2");
  EXPECT_EQ(DeviceNameInUse("1", nullptr), 1);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(DeviceNameInUse("5", nullptr), 0);
  EXPECT_STREQ(s.numbers[1].designation, "K5");
  s.numbers[0].place = 2;   // the same name in another place is allowed
  EXPECT_EQ(DeviceNameInUse("1", nullptr), 0);
}

TEST_F(DeviceSignsTest, MovingTheLastDeviceOfACodeRemovesTheCode) {
  Group("F", 1, {{7, "F1"}});
  Group("K", 2, {{5, "K1"}, {6, "K2"}});
  // Device 5 is edited from K1 to Q1.
  DeviceEditState& d = DeviceEdit();
  d.device = 5;
  RecordTextSet(d.signCode, "K");
  RecordTextSet(d.deviceName, "K1");
  SignNumbersRead(1, 2);
  SelectSignLetterInList(nullptr);
  EXPECT_EQ(d.group, 2);
  FindOrAddSignNumberEntry(nullptr, 0);
  EXPECT_EQ(d.startGroup, 2);
  EXPECT_EQ(d.startEntryIndex, 0);
  RecordTextSet(d.signCode, "Q");
  RecordTextSet(d.numberText, "1");
  RecordTextSet(d.deviceName, "Q1");
  LetterLists().numberCount = 0;
  d.entryIndex = 0;
  StoreDeviceDesignation();
  EXPECT_EQ(Codes(), (std::vector<std::string>{"F@1", "K@2", "Q@3"}));
  SignNumbersRead(1, 3);
  ASSERT_EQ(LetterLists().numberCount, 1);
  EXPECT_EQ(LetterLists().numbers[0].apparatus, 5);
  EXPECT_STREQ(Apparatus().record.designation, "Q1");
  SignNumbersRead(1, 2);
  EXPECT_EQ(FindDeviceListIndex(5), -1);
  EXPECT_EQ(FindDeviceListIndex(6), 1);

  // Device 6, the last of K, is removed: the code and its element go, the others keep
  // their groups.
  EXPECT_EQ(RemoveDeviceFromSignList("K", 6), 1);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"F@1", "Q@3"}));
  int empty = 0;
  ASSERT_EQ(DataBaseFirstEmpty(1, 2, 1, &empty), 0);
  EXPECT_EQ(empty, 2);   // the group element of K is free again
  EXPECT_EQ(RemoveDeviceFromSignList("K", 6), 0);   // nothing left to remove
  EXPECT_EQ(RemoveDeviceFromSignList("F", 99), 0);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"F@1", "Q@3"}));
}

TEST_F(DeviceSignsTest, ANewDeviceIsRegisteredWithItsGroupAndElement) {
  DeviceEditState& d = DeviceEdit();
  RecordTextSet(d.signCode, "X");
  FindOrAddDeviceListEntry(nullptr, 1);
  EXPECT_EQ(d.device, -1000);
  ASSERT_EQ(DeviceSignRegister(), 0);
  EXPECT_GT(d.device, 0);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"X@1"}));
  SignNumbersRead(1, 1);
  ASSERT_EQ(LetterLists().numberCount, 1);
  EXPECT_EQ(LetterLists().numbers[0].apparatus, d.device);
  EXPECT_STREQ(Apparatus().record.designation, "X1");
  int count = 0;
  ASSERT_EQ(DataBaseGetSegmens(1, 3, d.device, &count, nullptr, 0), 0);
  EXPECT_EQ(count, 499);
}

}  // namespace
