// The project's change tables: the lines written byte for byte, the rows read back, the
// reading ended at a bad id or a row cut short, one row per From type on update.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cp1250.h"
#include "stores/field_database.h"
#include "temp_drive.h"
#include "typechange/type_change_model.h"
#include "typechange/type_change_tables.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

using namespace circuit;

constexpr char kDeviceHeaderLine[] =
    "FromManufacturer;FromType;FromNominal1;FromNominal2;FromNominal3;FromTypeId;FromNominalId;"
    "ToManufacturer;ToType;ToNominal1;ToNominal2;ToNominal3;ToTypeId;ToNominalId\r\n";
constexpr char kCableHeaderLine[] =
    "FromManufacturer;FromType;FromConstruct;FromTypeId;FromConstructId;FromCore;"
    "ToManufacturer;ToType;ToConstruct;ToTypeId;ToConstructId;ToCore\r\n";

class ChangeTables : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("Data/Minta.All"));
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    TypeChangeReset();
  }
  void TearDown() override {
    ChangeTableClose();
    TypeChangeReset();
    FieldProject() = FieldProjectState{};
  }
  void Write(const char* name, const std::string& text) {
    std::ofstream(drive_.Linux(std::string("Data/Minta.All/") + name), std::ios::binary) << text;
  }
  std::string Read(const char* name) {
    std::ifstream in(drive_.Linux(std::string("Data/Minta.All/") + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Device(DeviceTypeChangeSide& side, int16_t type, int16_t nominal, const char* text) {
    std::memset(&side, 0, sizeof side);
    side.typeId = type;
    side.nominalId = nominal;
    std::strcpy(side.typeText, text);
  }
  TempDrive drive_;
};

TEST_F(ChangeTables, DevicePairIsAppendedThenItsTargetReplaced) {
  // No table yet: the store creates it with the one pair.
  Device(DeviceChangeFrom(), 12, 3, "DIL 00M");
  std::strcpy(DeviceChangeFrom().nominalValue[0], "4 kW");
  Device(DeviceChangeTo(), 40, 7, "LC1;D09");  // a ";" in a text is quoted
  std::strcpy(DeviceChangeTo().manufacturer.Name, "Gyarto");
  StoreDeviceTypeChange();
  const std::string first = std::string(kDeviceHeaderLine) + ";DIL 00M;4 kW;;;12;3;Gyarto;\"LC1;D09\";;;;40;7\r\n";
  EXPECT_EQ(Read("DeviceTypeChange.Csv"), first);

  // Another From type is appended; the same key again replaces only the To half.
  Device(DeviceChangeFrom(), 12, 4, "DIL 00M");
  Device(DeviceChangeTo(), 41, 1, "B");
  StoreDeviceTypeChange();
  Device(DeviceChangeFrom(), 12, 3, "other text, same key");
  Device(DeviceChangeTo(), 50, 2, "C");
  StoreDeviceTypeChange();
  EXPECT_EQ(Read("DeviceTypeChange.Csv"), std::string(kDeviceHeaderLine) +
                                              ";DIL 00M;4 kW;;;12;3;;C;;;;50;2\r\n"
                                              ";DIL 00M;;;;12;4;;B;;;;41;1\r\n");

  Device(DeviceChangeFrom(), 12, 3, "");
  LookupDeviceTypeChange();
  EXPECT_EQ(DeviceChangeTo().typeId, 50);
  EXPECT_EQ(DeviceChangeTo().nominalId, 2);
  EXPECT_STREQ(DeviceChangeTo().typeText, "C");
  Device(DeviceChangeFrom(), 99, 1, "");
  DeviceChangeTo().typeId = 5;
  LookupDeviceTypeChange();
  EXPECT_EQ(DeviceChangeTo().typeId, 0);
}

TEST_F(ChangeTables, ATableThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  Device(DeviceChangeFrom(), 12, 3, "DIL 00M");
  Device(DeviceChangeTo(), 40, 7, "A");
  StoreDeviceTypeChange();
  const std::string old = Read("DeviceTypeChange.Csv");
  Device(DeviceChangeFrom(), 12, 4, "DIL 00M");
  ExpectWriteFaultsKeepTheOldFile(drive_.Linux("Data/Minta.All/DeviceTypeChange.Csv"), "DeviceTypeChange.Csv", 40,
                                  [] { StoreDeviceTypeChange(); }, old);
}

TEST_F(ChangeTables, QuotedTextsAndAnEmptyManufacturerReadBack) {
  Device(DeviceChangeFrom(), 1, 1, "A;B");
  Device(DeviceChangeTo(), 2, 2, "Kontaktor \"X\"");
  std::strcpy(DeviceChangeTo().nominalValue[2], "230 V; 50 Hz");
  StoreDeviceTypeChange();
  ASSERT_FALSE(DeviceChangeTableOpen(kChangeTableRead));
  ASSERT_FALSE(DeviceChangeHeaderRead());
  DeviceTypeChangeSide from{}, to{};
  EXPECT_FALSE(DeviceChangeRowRead(from, to));
  EXPECT_STREQ(from.manufacturer.Name, "");
  EXPECT_STREQ(from.typeText, "A;B");
  EXPECT_STREQ(to.typeText, "Kontaktor \"X\"");
  EXPECT_STREQ(to.nominalValue[2], "230 V; 50 Hz");
  EXPECT_TRUE(DeviceChangeRowRead(from, to));
}

TEST_F(ChangeTables, ReadingEndsAtABadIdOrARowCutShort) {
  struct Case {
    const char* rows;
    int taken;
  } const cases[] = {
      {"M;T;C;1;1;4;;U;D;2;2;4\r\nM;T;C;0;1;4;;U;D;2;2;4\r\nM;T;C;3;3;4;;U;D;2;2;4\r\n", 1},  // id 0
      {"M;T;C;1;1;4;;U;D;abc;2;4\r\nM;T;C;3;3;4;;U;D;2;2;4\r\n", 0},                       // not a number
      {"M;T;C;129;1;4;;U;D;2;2;4\r\n", 0},                                                 // above 128
      {"M;T;C;1;1;127;;U;D;2;2;4\r\n", 0},                                                 // above 126 cores
      {"M;T;C;1;1;4;;U;D;2;2;4\r\nM;T;C;3;3;4;;U;D;2;2;4", 1},  // last row without CR LF
      {"M;T;C;1;1;4;\r\n;U;D;2;2;4\r\n", 1},                     // a row split over lines
      {" M ; T;C;128;8192;126;;U;D;2;2;1\r\n", 1},               // blanks before a field skipped
  };
  for (const Case& c : cases) {
    Write("CableTypeChange.Csv", std::string(kCableHeaderLine) + c.rows);
    ASSERT_FALSE(CableChangeTableOpen(kChangeTableRead)) << c.rows;
    ASSERT_FALSE(CableChangeHeaderRead());
    CableTypeChangeSide from{}, to{};
    int taken = 0;
    while (!CableChangeRowRead(from, to)) ++taken;
    ChangeTableClose();
    EXPECT_EQ(taken, c.taken) << c.rows;
  }
  // The side whose id failed is cleared.
  Write("CableTypeChange.Csv", std::string(kCableHeaderLine) + "M;T;C;1;1;4;;U;D;2;0;4\r\n");
  ASSERT_FALSE(CableChangeTableOpen(kChangeTableRead));
  ASSERT_FALSE(CableChangeHeaderRead());
  CableTypeChangeSide from{}, to{};
  EXPECT_TRUE(CableChangeRowRead(from, to));
  EXPECT_EQ(from.typeId, 1);
  EXPECT_STREQ(from.manufacturer.Name, "M");
  EXPECT_EQ(to.typeId, 0);
  EXPECT_STREQ(to.typeText, "");
}

TEST_F(ChangeTables, CableUpdateKeepsTheFirstOfTwoRowsAndNeverDropsRowsAfterABadOne) {
  const std::string damaged = std::string(kCableHeaderLine) +
                              ";NYM-J;3x1,5;5;9;3;;NYY-J;3x2,5;6;10;3\r\n"
                              ";X;Y;0;1;1;;X;Y;1;1;1\r\n"
                              ";Z;Z;8;8;8;;Z;Z;8;8;8\r\n";
  Write("CableTypeChange.Csv", damaged);
  CableChangeFrom().typeId = 5;
  CableChangeFrom().constructionId = 9;
  CableChangeTo().typeId = 20;
  CableChangeTo().constructionId = 30;
  CableChangeTo().coreCount = 5;
  StoreCableTypeChange();
  EXPECT_EQ(Read("CableTypeChange.Csv"), damaged);
  std::memset(&CableChangeTo(), 0, sizeof(CableTypeChangeSide));

  Write("CableTypeChange.Csv", std::string(kCableHeaderLine) +
                                   ";NYM-J;3x1,5;5;9;3;;NYY-J;3x2,5;6;10;3\r\n"
                                   ";NYM-J;3x1,5;5;9;3;;H07;3G1,5;7;11;3\r\n");
  CableTypeChangeSide& from = CableChangeFrom();
  from.typeId = 5;
  from.constructionId = 9;
  CableTypeChangeSide to{};
  ASSERT_TRUE(CableChangeTableFind(from, to));
  EXPECT_STREQ(to.typeText, "NYY-J");
  EXPECT_EQ(to.coreCount, 3);

  std::strcpy(from.typeText, "NYM-J");
  std::strcpy(from.constructionText, "3x1,5");
  from.coreCount = 3;
  CableTypeChangeSide& target = CableChangeTo();
  target.typeId = 20;
  target.constructionId = 30;
  target.coreCount = 5;
  std::strcpy(target.typeText, "ÖLFLEX"_cp.c_str());
  std::strcpy(target.constructionText, "5G1");
  StoreCableTypeChange();
  EXPECT_EQ(Read("CableTypeChange.Csv"), std::string(kCableHeaderLine) +
                                             ";NYM-J;3x1,5;5;9;3;;" + std::string("ÖLFLEX"_cp.c_str()) + ";5G1;20;30;5\r\n"
                                             ";NYM-J;3x1,5;5;9;3;;H07;3G1,5;7;11;3\r\n");
}

TEST_F(ChangeTables, ATableWithoutItsHeaderIsLeftAsItIs) {
  Write("DeviceTypeChange.Csv", "FromManufacturer;FromType");
  Device(DeviceChangeFrom(), 1, 1, "A");
  Device(DeviceChangeTo(), 2, 2, "B");
  StoreDeviceTypeChange();
  EXPECT_EQ(Read("DeviceTypeChange.Csv"), "FromManufacturer;FromType");
  LookupDeviceTypeChange();
  EXPECT_EQ(DeviceChangeTo().typeId, 0);
}

}  // namespace
