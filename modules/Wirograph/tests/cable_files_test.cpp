// The cable files of a field against the golden files that make_cable_files.py writes
// from the layout tables: the current kind written byte for byte from the records' named
// fields and read back, and the older Windows'95 kind rewritten into the current one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "cables/cable_data.h"
#include "cp1250.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

std::vector<uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
std::vector<uint8_t> Golden(const char* name) { return Read(std::string(TARVO_TEST_FIXTURES) + "/cables/" + name); }

class CableFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("Proj/MEZO__3"));
    Cables().folder = "C:\\Proj\\MEZO__3";
    Cables().analysisMode = 0;
    FieldUnit() = FieldUnitState{};
    FieldUnit().fieldWritable = 1;
  }
  std::vector<uint8_t> File() { return Read(drive_.Linux("Proj/MEZO__3/Kabelok.3")); }
  void Store(const std::vector<uint8_t>& bytes) {
    std::ofstream(drive_.Linux("Proj/MEZO__3/Kabelok.3"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  struct Core {
    uint8_t used, confirmed;
    int16_t page;
    uint8_t column, row;
    int16_t kindA, kindB;
    const char *name, *signA, *signB;
  };
  // The cables of the generator, through the records' named fields.
  static void Cable2() {
    CableIndexEntry& e = Cables().index[1];
    e = CableIndexEntry{};
    e.place1 = 1;
    e.place2 = 2;
    e.rail2 = 3;
    e.marks.signFixed = 1;
    e.marks.sign = 3;
    e.marks.listMark = 1;
    CableRecord& r = Cables().record;
    std::memset(&r, 0, sizeof r);
    r.typeLevel1 = 12;
    r.typeLevel2 = 4;
    std::strcpy(r.end1Device, "-Q1");
    std::strcpy(r.end2Device, "-X1");
    r.spareCores = 1;
    r.zero78 = 1;
    r.markChar = '*';
    r.length = 12.5;
    std::strcpy(r.name, "Vezérlőkábel"_cp);
    std::strcpy(r.fieldText, "W-01*");
    circuit::CableNumberIntoDesignation(r, 2);
    r.end1Value = 3;
    r.end2Value = 7;
    r.end1Defined = r.end2Defined = 1;
    r.end1State = 1;
    r.end2State = 2;
    r.lengthSource = 1;
    r.measuredLength = 11.75;
    std::strcpy(r.groupName, "NYY-J");
    std::strcpy(r.typeName, "3x2,5");
    Cores(r, {{2, 2, 3, 12, 20, -3, -3, "fekete", "-Q1", "-X1"},
              {2, 1, 4, 40, 8, -3, 0, "barna", "-Q1", ""},
              {0, 0, 0, 0, 0, 0, 0, "zöld-sárga"_cp, "", ""}});
  }
  static void Cable5() {
    CableIndexEntry& e = Cables().index[4];
    e = CableIndexEntry{};
    e.place1 = 2;
    e.rail1 = 1;
    e.place2 = 2;
    e.rail2 = 2;
    e.marks.signFixed = -2;
    e.marks.sign = 2;
    CableRecord& r = Cables().record;
    std::memset(&r, 0, sizeof r);
    r.zero78 = 4;
    r.markChar = ' ';
    std::strcpy(r.name, "O'Brien");
    std::strcpy(r.fieldText, "W5");
    r.flags = 3;
    std::strcpy(r.groupName, "Patch");
    std::strcpy(r.typeName, "2 szál"_cp);
    Cores(r, {{1, 0, 9, 79, 49, 0, 0, "1", "", ""}, {1, 2, 9, 0, 0, 0, 0, "2", "", ""}});
  }
  static void Cores(CableRecord& r, std::initializer_list<Core> cores) {
    r.coreCount = static_cast<uint8_t>(cores.size());
    int i = 0;
    for (const Core& c : cores) {
      CableCore& core = r.core[i++];
      core.inUse = c.used;
      core.confirmed = c.confirmed;
      core.page = core.pageA = core.pageB = c.page;
      core.column = core.columnA = core.columnB = c.column;
      core.row = core.rowA = core.rowB = c.row;
      core.end1Kind = c.kindA;
      core.end2Kind = c.kindB;
      std::strcpy(core.designation, c.name);
      std::strcpy(core.end1Device, c.signA);
      std::strcpy(core.end2Device, c.signB);
    }
  }
  TempDrive drive_;
};

TEST_F(CableFilesTest, TheCurrentKindIsWrittenByteForByteAndReadBack) {
  const std::vector<uint8_t> golden = Golden("Kabelok_current.003");
  ASSERT_EQ(golden.size(), 25616u + 1003 + 300 + 1003 + 200);
  ASSERT_EQ(CableFileRead(3), -1);  // made empty
  Cable2();
  ASSERT_EQ(CableRecordWrite(1, 2), 2);
  Cable5();
  ASSERT_EQ(CableRecordWrite(4, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  EXPECT_EQ(File(), golden);

  Store(golden);
  ASSERT_EQ(CableFileRead(3), 2);
  EXPECT_EQ(Cables().index[1].marks.sign, 3);
  EXPECT_EQ(Cables().index[1].marks.listMark, 1);
  ASSERT_EQ(CableRecordRead(1, 2), 2);
  const CableRecord& r = Cables().record;
  EXPECT_STREQ(r.name, "Vezérlőkábel"_cp);
  EXPECT_STREQ(r.fieldText, "W-01*002");
  EXPECT_DOUBLE_EQ(r.length, 12.5);
  EXPECT_DOUBLE_EQ(r.measuredLength, 11.75);
  EXPECT_EQ(r.spareCores, 1);
  EXPECT_EQ(r.core[1].page, 4);
  EXPECT_EQ(r.core[1].row, 8);
  EXPECT_STREQ(r.core[2].designation, "zöld-sárga"_cp);
  ASSERT_EQ(CableRecordRead(4, 2), 2);
  EXPECT_EQ(Cables().record.coreCount, 2);
  EXPECT_EQ(Cables().record.core[0].column, 79);
}

TEST_F(CableFilesTest, TheWindows95KindIsRewrittenIntoTheCurrentOne) {
  Store(Golden("Kabelok_win95.003"));
  ASSERT_EQ(CableFileRead(3), 2);
  ASSERT_EQ(CableRecordRead(1, 2), 2);
  EXPECT_STREQ(Cables().record.name, "Vezérlőkábel"_cp);
  ASSERT_EQ(CableRecordWrite(1, 2), 2);  // the first write rewrites the file whole
  ASSERT_EQ(CableFileCreate(), 2);
  EXPECT_EQ(File(), Golden("Kabelok_current.003"));
}

TEST_F(CableFilesTest, DamagedFilesAreRefusedWithoutTouchingThem) {
  std::vector<uint8_t> bad = Golden("Kabelok_current.003");
  bad[3] = 'x';  // neither header
  Store(bad);
  EXPECT_EQ(CableFileRead(3), -1);
  EXPECT_EQ(File(), bad);
  std::vector<uint8_t> cut = Golden("Kabelok_current.003");
  cut.resize(25616 + 1003 + 150);  // the first cable's cores cut short
  Store(cut);
  ASSERT_EQ(CableFileRead(3), 2);
  EXPECT_EQ(CableRecordRead(1, 2), 2);
  EXPECT_EQ(Cables().record.coreCount, 1);  // only the whole core is kept
  EXPECT_EQ(File(), cut);
}

}  // namespace
