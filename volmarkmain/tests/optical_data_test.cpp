// Optical cable data from the qualified optical database of a fixture installation: the
// five tables read once, the texts and checks of the codes, the last choices in
// "Optical.ini", a cable's optical record, and the small shared routines.
#include <gtest/gtest.h>

#include "cp1250.h"
#include "optical_data.h"
#include "qualified_fixture.h"
#include "volmark_fixture.h"

#define VM(name) Export<decltype(&name)>(#name)

namespace {

OpticalTable Table(const char* identification, std::vector<std::pair<int32_t, std::string>> entries) {
  OpticalTable table{};
  std::strcpy(table.Identification, identification);
  table.Count = static_cast<int32_t>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    table.Entries[i].Code = entries[i].first;
    std::strncpy(table.Entries[i].Text, entries[i].second.c_str(), OPTICAL_TEXT_SIZE);
  }
  return table;
}

class OpticalTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Central"));
  }
  void TearDown() override {
    DataBaseStop();
    VolmarkTest::TearDown();
  }
  // The optical database with its tables as segments 1-5 of element 2 on level 0.
  void Make(const std::vector<OpticalTable>& tables) {
    ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
    QualifiedFixture optical;
    optical.kind = 2;
    const char* path = "C:\\TarvoWin32\\Data\\Tarvo-Standard-Optical.Msf";
    ASSERT_EQ(QualifiedFixtureWrite(path, optical), 0);
    const int unit = GetFirstFreeUnit();
    ASSERT_EQ(DataBaseUnitOpen(unit, path, 1), 0);
    ASSERT_EQ(DataBaseSetSegmens(unit, 0, 2, static_cast<int>(tables.size())), 0);
    for (size_t i = 0; i < tables.size(); ++i)
      ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 2, static_cast<int>(i + 1), &tables[i], sizeof tables[i]), 0);
    DataBaseUnitClose(unit);
    DataBaseStop();
  }
};

TEST_F(OpticalTest, TheTablesAreReadOnceAndGiveTheTextsOfTheCodes) {
  Make({// The nature segment holds the size table: it is refused and stays empty.
        Table("Optical-Size-V9.00", {{3, "Multimódusú"}}),
        Table("Optical-Size-V9.00", {{1, "9/125"}, {2, "50/125"}}),
        Table("Optical-Wave-V9.00", {{1, "1310"}, {2, "1550"}}),
        Table("Optical-Jack-Type-V9.00", {{4, "LC"}}),
        Table("Optical-Jack-Nature-V9.00", {{1, "Duplex"}})});
  Start();
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_EQ(VM(LoadOpticalDataBase)(window_), 1);
  const auto& tables = *reinterpret_cast<const OpticalTables*>(ell()->OpticalTables);
  EXPECT_EQ(+tables.Nature.Count, 0);
  EXPECT_EQ(tables.Size.Count, 2);
  const auto* settings = static_cast<const OpticalSettings*>(ell()->OpticalSettings);
  EXPECT_EQ(settings->Entries[0].TableLoaded, 0);
  EXPECT_EQ(settings->Entries[1].TableLoaded, 1);

  char nature[256], size[256], wave[256];
  // Nature 3 (low word), size 2 (high word), wavelength 1; no nature entry: "?".
  EXPECT_EQ(VM(GetOpticalFiberText)(3 | 2 << 16, 1, 0, 0, nature, 256, size, 256, wave, 256), 1);
  EXPECT_STREQ(nature, "?");
  EXPECT_STREQ(size, "50/125");
  EXPECT_STREQ(wave, "1310");
  EXPECT_EQ(VM(GetOpticalFiberText)(0, 1, 0, 0, nature, 256, size, 256, wave, 256), 0);
  EXPECT_STREQ(nature, "-");
  EXPECT_STREQ(size, "-");
  EXPECT_STREQ(wave, "-");
  char type[260], jackNature[260];
  EXPECT_EQ(VM(GetOpticalJackTypeText)(4 | 1 << 16, 0, 0, type, 260, jackNature, 260), 1);
  EXPECT_STREQ(type, "LC");
  EXPECT_STREQ(jackNature, "Duplex");
  EXPECT_EQ(VM(GetOpticalJackTypeText)(4, 0, 0, type, 260, jackNature, 260), 0);

  // A table still missing makes the next load open the database again.
  DataBaseStop();
  EXPECT_EQ(VM(LoadOpticalDataBase)(window_), 0);
}

TEST_F(OpticalTest, CodeChecksLastChoicesAndTheCableRecord) {
  Start();
  struct Case {
    int32_t fiber, wave;
    int32_t fiberValid, cableOptical;
  };
  const Case cases[] = {{1 | 1 << 16, 1, 1, 1}, {1 | 65 << 16, 1, 1, 0}, {0 | 1 << 16, 1, 0, 0}, {-1, 1, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(VM(IsOpticalFiber)(c.fiber, c.wave) != 0, c.fiberValid != 0) << c.fiber;
    EXPECT_EQ(VM(IsThisCableOptical)(c.fiber, c.wave) != 0, c.cableOptical != 0) << c.fiber;
  }
  EXPECT_TRUE(VM(IsOpticalJack)(2 | 3 << 16));
  EXPECT_FALSE(VM(IsOpticalJack)(2));

  // "Nature" 99 is read as 64; "*" keeps the current choice 1; a changed choice is written.
  WriteFile("TarvoWin32/Central/Optical.ini", "[Optical]\r\nNature=99\r\nSize=*\r\n");
  VM(ReadOpticalLastElems)();
  const auto* settings = static_cast<const OpticalSettings*>(ell()->OpticalSettings);
  EXPECT_EQ(settings->Entries[0].Current, 64);
  EXPECT_EQ(settings->Entries[1].Current, 1);
  EXPECT_EQ(VM(SetNewOptical_Wave)(0, 7), 7);
  VM(SaveOpticalLastElems)();
  const std::string ini = ReadFile("TarvoWin32/Central/Optical.ini");
  EXPECT_NE(ini.find("Wave=7"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("Size=1"), std::string::npos) << ini;  // unchanged choices are not written

  // A cable element with one segment gets its second for the optical record.
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {2, 8, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(20, "C:\\TarvoWin32\\Data\\Kabel.Msf", levels), 0);
  ASSERT_EQ(DataBaseSetSegmens(20, 1, 3, 1), 0);
  CableOpticalRecord record{};
  record.FiberCode = 1 | 2 << 16;
  record.WaveCode = 2;
  record.CableData[45] = 0x5A;
  EXPECT_EQ(VM(SaveCableOpticalData)(20, 3, record), 1);
  CableOpticalRecord back{};
  EXPECT_EQ(VM(LoadCableOpticalData)(20, 3, &back), 1);
  EXPECT_EQ(std::memcmp(&back, &record, sizeof record), 0);
  EXPECT_EQ(VM(LoadCableOpticalData)(20, 0, &back), 0);
  EXPECT_EQ(back.FiberCode, 0);
  DataBaseUnitClose(20);
}

// A dialog may ask for the texts of a code before the optical tables exist: the answer
// is a refusal with empty texts, not a read through the missing tables.
TEST_F(OpticalTest, TextsWithoutTheTablesAreEmptyAndRefused) {
  Start();
  uint8_t* tables = ell()->OpticalTables;
  ell()->OpticalTables = nullptr;
  char nature[16] = "x", size[16] = "x", wave[16] = "x", type[16] = "x", jackNature[16] = "x";
  EXPECT_EQ(VM(GetOpticalFiberText)(3 | 2 << 16, 1, 0, 0, nature, 16, size, 16, wave, 16), 0);
  EXPECT_EQ(VM(GetOpticalJackTypeText)(4 | 1 << 16, 0, 0, type, 16, jackNature, 16), 0);
  ell()->OpticalTables = tables;
  for (const char* text : {nature, size, wave, type, jackNature}) EXPECT_STREQ(text, "");
}

TEST_F(OpticalTest, SmallSharedRoutines) {
  Start();
  char text[8] = "AB  ";
  EXPECT_EQ(VM(ClearEndSpace)(text), 1);
  EXPECT_STREQ(text, "AB");
  char blanks[8] = "   ";
  EXPECT_EQ(VM(ClearEndSpace)(blanks), -1);
  EXPECT_STREQ(blanks, "");

  const OpticalTable table = Table("Optical-Wave-V9.00", {{1, "1310 nanométer"}});
  char out[16] = {};
  VM(OpticalTableTextFind)(table, 9, out, sizeof out);
  EXPECT_STREQ(out, "?");
  std::memset(out, 0, sizeof out);
  VM(OpticalTableTextFind)(table, 1, out, 3);
  EXPECT_STREQ(out, "131");

  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {2, 0, 0, 8, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(21, "C:\\TarvoWin32\\Data\\Anyag.Msf", levels), 0);
  ASSERT_EQ(DataBaseSetSegmens(21, 3, 2, 4), 0);
  uint8_t stored[270] = {};
  std::memcpy(stored, "V9.00", 6);
  stored[100] = 7;
  ASSERT_EQ(DataBaseSegmensWrite(21, 3, 2, 4, stored, sizeof stored), 0);
  uint8_t record[270];
  std::memset(record, 0x77, sizeof record);
  EXPECT_EQ(VM(LoadMaterialProperies)(21, 2, record), 0);
  EXPECT_EQ(record[100], 0);  // another version reads as empty
  std::memcpy(stored, "V10.0", 6);
  ASSERT_EQ(DataBaseSegmensWrite(21, 3, 2, 4, stored, sizeof stored), 0);
  EXPECT_EQ(VM(LoadMaterialProperies)(21, 2, record), 0);
  EXPECT_EQ(record[100], 7);
  EXPECT_EQ(VM(LoadMaterialProperies)(21, 0, record), 1);
  DataBaseUnitClose(21);
}

}  // namespace
