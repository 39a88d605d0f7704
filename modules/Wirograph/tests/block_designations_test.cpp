// The designations a pasted block's devices take in the field: the lowest free number
// of their letter code, the next letter code when its numbers are used up, and at once
// as a preview when the device data option is switched on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "blockfiles/block_options.h"
#include "blocks/block_designations.h"
#include "blocks/block_devices.h"
#include "blocks/block_work.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"

using namespace modulekit;

using namespace circuit;

TEST(BlockDesignations, LetterCodesStepFromTheRight) {
  struct Case {
    const char* code;
    const char* next;  // null: no code follows
  };
  const Case cases[] = {
      {"K", "KA"},    {"KA", "KAA"},  {"KA9", "KB9"}, {"Z99", "Z9A"}, {"KAZ", "KBZ"},
      {"ZZZ", "ZZa"}, {"ZzZ", "Zza"}, {"zzz", "zz0"}, {"9zz", "9Az"}, {"K1Y", "K1Z"},
      {"---", nullptr},
  };
  for (const Case& c : cases) {
    char code[4] = {};
    std::snprintf(code, sizeof code, "%s", c.code);
    const int32_t result = IncrementSignLetters(code);
    EXPECT_EQ(result, c.next ? 0 : 1) << c.code;
    if (c.next) {
      EXPECT_EQ(std::string(code), c.next) << c.code;
    }
  }
}

namespace {

class BlockDeviceDesignationsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Minta.All\\MEZO__1\\Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
    ASSERT_EQ(AllocBlockDeviceTables(), 0);
    BlockWork().devices = 1;
  }
  void TearDown() override {
    FreeBlockDeviceTables();
    BlockWork().devices = 0;
    DataBaseUnitClose(1);
    SegbaseTest::TearDown();
  }
  // The field's group 1 of code "K" with the numbers given.
  static void FieldGroup(std::initializer_list<int> numbers) {
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{1, "K"};
    ASSERT_EQ(SignCodesWrite(1), 0);
    lists.numberCount = 0;
    for (int n : numbers) {
      SignNumberEntry& e = lists.numbers[lists.numberCount++];
      e = SignNumberEntry{};
      e.apparatus = 100 + n;
      std::snprintf(e.designation, sizeof e.designation, "K%i", n);
    }
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  }
  static void Devices(int count) {
    BlockDevices()->deviceCount = count;
    for (int i = 0; i < count; ++i) {
      BlockDeviceEntry& d = BlockDevices()->devices[i];
      std::snprintf(d.record.letterCode, sizeof d.record.letterCode, "%s", "K");
      d.newElement = 10 + i;
    }
  }
  static std::string Designation(int i) { return BlockDevices()->devices[i].record.designation; }
};

TEST_F(BlockDeviceDesignationsTest, DevicesTakeTheLowestFreeNumbersOfTheirCode) {
  FieldGroup({1, 2, 3, 5});
  Devices(2);
  ASSERT_EQ(AssignBlockDeviceDesignations(1), 0);
  EXPECT_EQ(Designation(0), "K4");
  EXPECT_EQ(Designation(1), "K6");
  EXPECT_EQ(std::string(BlockDevices()->devices[1].stored.designation), "K6") << "both copies";
  ASSERT_GE(SignNumbersRead(1, 1), 0);
  EXPECT_EQ(LetterLists().numberCount, 6);
  EXPECT_EQ(LetterLists().numbers[5].apparatus, 11);
  EXPECT_EQ(BlockDevices()->devices[0].written, 0) << "the next paste designates again";
  EXPECT_EQ(BlockDevices()->busy, 0);
}

TEST_F(BlockDeviceDesignationsTest, APreviewLeavesTheFieldAndTheNextStoringRunRegisters) {
  FieldGroup({1, 2});
  Devices(1);
  ASSERT_EQ(AssignBlockDeviceDesignations(0), 0);
  EXPECT_EQ(Designation(0), "K3");
  ASSERT_GE(SignNumbersRead(1, 1), 0);
  EXPECT_EQ(LetterLists().numberCount, 2) << "a preview writes nothing";
  ASSERT_EQ(AssignBlockDeviceDesignations(1), 0);
  ASSERT_GE(SignNumbersRead(1, 1), 0);
  EXPECT_EQ(LetterLists().numberCount, 3) << "the device designated in the preview is registered";
  EXPECT_EQ(Designation(0), "K3");
}

// Switching the device data on during a placement shows the devices their designations
// at once, as a preview that registers nothing.
TEST_F(BlockDeviceDesignationsTest, TheDeviceDataOptionDesignatesTheBlocksDevices) {
  FieldGroup({1, 2});
  Devices(1);
  BlockWork().devices = 0;
  SetBlockDeviceDataOption(1);
  EXPECT_EQ(BlockWork().devices, 1);
  EXPECT_EQ(Designation(0), "K3");
  ASSERT_GE(SignNumbersRead(1, 1), 0);
  EXPECT_EQ(LetterLists().numberCount, 2) << "a preview writes nothing";
}

TEST_F(BlockDeviceDesignationsTest, AFailedRunLeavesTheDevicesFreeToBeStored) {
  Devices(1);
  FieldUnit().unit = 30;  // no database open there
  EXPECT_EQ(AssignBlockDeviceDesignations(1), 1);
  EXPECT_EQ(BlockDevices()->busy, 0);
  FieldUnit().unit = 1;
}

TEST_F(BlockDeviceDesignationsTest, AFullCodeMovesTheDeviceToTheNextCode) {
  std::vector<int> all;
  for (int n = 1; n <= 256; ++n) all.push_back(n);
  LetterListStore& lists = LetterLists();
  lists.codeCount = 1;
  lists.codes[0] = SignCodeEntry{1, "K"};
  ASSERT_EQ(SignCodesWrite(1), 0);
  lists.numberCount = 0;
  for (int n : all) {
    SignNumberEntry& e = lists.numbers[lists.numberCount++];
    e = SignNumberEntry{};
    std::snprintf(e.designation, sizeof e.designation, "K%i", n);
  }
  ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  Devices(1);
  ASSERT_EQ(AssignBlockDeviceDesignations(1), 0);
  EXPECT_EQ(Designation(0), "KA1");
  EXPECT_STREQ(BlockDevices()->devices[0].record.letterCode, "KA");
  ASSERT_GE(SignCodesRead(1), 0);
  EXPECT_EQ(LetterLists().codeCount, 2);
  EXPECT_STREQ(LetterLists().codes[1].code, "KA");
}

}  // namespace
