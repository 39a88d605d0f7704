// The field data files and the manager's record writers on a project made in a drive
// of the test's: a new field data file is recognised when opened again, only the listed
// identification texts open, and the writers write their version texts and only while
// the project may be changed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "project_drive.h"
#include "projects/fields.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "base/manager_state.h"
#include "projects/project_convert.h"
#include "base/zadodozodod_project_records.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class FieldFilesTest : public ProjectDriveTest {
 protected:
  static std::vector<uint8_t> Segment(int unit, int level, int element, int segment) {
    std::vector<uint8_t> data(30000, 0);
    int length = 0;
    if (DataBaseSegmensRead(unit, level, element, segment, data.data(), static_cast<int>(data.size()), &length) != 0)
      return {};
    data.resize(static_cast<size_t>(length));
    return data;
  }
  void FieldWithData(int field) {
    CurrentFieldSet(field);
    CurrentFieldHeader() = FieldHeaderRecord{};
    CurrentFieldHeader().state = 2;
  }
};

TEST(FieldDataTexts, OpenEveryListedVersionAndNoOtherPairing) {
  EXPECT_EQ(FieldDataTextAccepted("FieldData for TarvoCAD VOLMARK V100"), 0);
  EXPECT_EQ(FieldDataTextAccepted("FieldData for TarvoCAD VOLMARK V100L"), 0);
  EXPECT_EQ(FieldDataTextAccepted("FieldData for TarvoCAD VOLMARK V8.4L"), 0);
  EXPECT_EQ(FieldDataTextAccepted("FieldDataBase for TarvoCAD VOLMARK V7.0L"), 0);
  EXPECT_NE(FieldDataTextAccepted("FieldData for TarvoCAD VOLMARK V7.0"), 0);
  EXPECT_NE(FieldDataTextAccepted("FieldDataBase for TarvoCAD VOLMARK V9.0"), 0);
  EXPECT_NE(FieldDataTextAccepted("FieldData for TarvoCAD VOLMARK V10"), 0);
  EXPECT_NE(FieldDataTextAccepted(""), 0);
}

TEST_F(FieldFilesTest, ANewFieldDataFileIsMadeInTheFieldsFolderAndOpensAgainWhileItsTextIsListed) {
  FieldWithData(12);
  ASSERT_EQ(FieldDataFileCreate(nullptr), 0);
  EXPECT_TRUE(FieldIsOpen());
  EXPECT_TRUE(FieldUnit().fieldWritable);
  EXPECT_TRUE(fs::exists(Linux("Uj.All/MEZO_12/Mezo.Dat")));
  int elements = 0;
  ASSERT_EQ(GetHiearcElems(kFieldUnit, 3, &elements), 0);
  EXPECT_EQ(elements, 4090);
  ASSERT_EQ(DataBaseUnitClose(kFieldUnit), 0);
  FieldUnit().fieldOpen = 0;

  EXPECT_EQ(ReadFieldDataHeader(nullptr, 12), 0);
  EXPECT_TRUE(FieldIsOpen());
  ASSERT_EQ(DataBaseNameWrite(kFieldUnit, 0, 1, "FieldData for TarvoCAD VOLMARK V7.0"), 0);
  EXPECT_NE(ReadFieldDataHeader(nullptr, 12), 0);
  EXPECT_FALSE(FieldIsOpen());
  // Refused but kept: the field still has its data.
  EXPECT_EQ(CurrentFieldHeader().state, 2);

  ASSERT_EQ(DataBaseUnitOpen(kFieldUnit, "C:\\Data\\Uj.All\\MEZO_12\\Mezo.Dat", 1), 0);
  ASSERT_EQ(DataBaseNameWrite(kFieldUnit, 0, 1, "FieldDataBase for TarvoCAD VOLMARK V7.0L"), 0);
  ASSERT_EQ(DataBaseUnitClose(kFieldUnit), 0);
  EXPECT_EQ(ReadFieldDataHeader(nullptr, 12), 0);
}

TEST_F(FieldFilesTest, AFieldWhoseDataFileIsGoneDropsToDefinedInBothRecords) {
  FieldWithData(3);
  ProjectFieldTitles().flag[2] = 2;
  EXPECT_NE(ReadFieldDataHeader(nullptr, 3), 0);
  EXPECT_EQ(CurrentFieldHeader().state, 1);
  EXPECT_EQ(ProjectFieldTitles().flag[2], 1);
  const std::vector<uint8_t> stored = Segment(kProjectUnit, 2, 3, 1);
  ASSERT_EQ(stored.size(), sizeof(FieldHeaderRecord));
  EXPECT_EQ(stored[6], 1);
}

TEST_F(FieldFilesTest, WritersWriteTheirVersionTextsAndNothingWhileTheProjectIsReadOnly) {
  RecordTextSet(ProjectHeader().version, "V9.99");
  RecordTextSet(ProjectHeader().designation, "Alallomas");
  Manager().titlesChanged = 1;
  ProjectState().projectWritable = 0;
  EXPECT_EQ(ProjectHeaderWrite(kProjectUnit), 0);
  EXPECT_EQ(FieldTitlesWrite(kProjectUnit), 0);
  EXPECT_TRUE(Segment(kProjectUnit, 1, 1, 1).empty());
  EXPECT_TRUE(Segment(kProjectUnit, 1, 1, 4).empty());
  EXPECT_EQ(Manager().titlesChanged, 1);

  ProjectState().projectWritable = 1;
  EXPECT_EQ(ProjectHeaderWrite(kProjectUnit), 0);
  EXPECT_EQ(FieldTitlesWrite(kProjectUnit), 0);
  const std::vector<uint8_t> header = Segment(kProjectUnit, 1, 1, 1);
  ASSERT_EQ(header.size(), 436u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data())), "V7.00");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data() + 6)), "Alallomas");
  const std::vector<uint8_t> titles = Segment(kProjectUnit, 1, 1, 4);
  ASSERT_EQ(titles.size(), 27036u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(titles.data())), "V8.40");
  EXPECT_EQ(Manager().titlesChanged, 255);
  // No table change marked: the title table is not written again.
  Manager().titlesChanged = -1;
  ProjectFieldTitles().flag[0] = 2;
  EXPECT_EQ(FieldTitlesWrite(kProjectUnit), 0);
  EXPECT_EQ(Segment(kProjectUnit, 1, 1, 4)[6], 0);
}

TEST_F(FieldFilesTest, TheHeaderCopyInTheFieldDataFileAlwaysSaysTheFieldHasItsData) {
  FieldWithData(1);
  ASSERT_EQ(FieldDataFileCreate(nullptr), 0);
  CurrentFieldHeader().state = 1;
  RecordTextSet(CurrentFieldHeader().designation, "ME001");
  ASSERT_EQ(FieldHeaderWrite(kProjectUnit), 0);
  ASSERT_EQ(FieldHeaderCopyWrite(kFieldUnit), 0);
  const std::vector<uint8_t> copy = Segment(kFieldUnit, 0, 1, 1);
  ASSERT_EQ(copy.size(), sizeof(FieldHeaderRecord));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy.data())), "V7.00");
  EXPECT_EQ(copy[6], 2);
  EXPECT_EQ(Segment(kProjectUnit, 2, 1, 1)[6], 1);
}

TEST_F(FieldFilesTest, AnOlderFieldDataFileGetsTheCurrentIdentificationAndTheSegmentsTheLayoutAdded) {
  struct Case {
    const char* old;
    int segments;   // of level-0 elements 7-9 afterwards
  };
  for (const Case& c : {Case{"FieldData for TarvoCAD VOLMARK V9.1", 1}, Case{"FieldDataBase for TarvoCAD VOLMARK V6.4", 4}}) {
    FieldWithData(20);
    ASSERT_EQ(FieldDataFileCreate(nullptr), 0);
    for (int element = 7; element <= 9; ++element) ASSERT_EQ(DataBaseSetSegmens(kFieldUnit, 0, element, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(kFieldUnit, 0, 1, c.old), 0);
    EXPECT_EQ(FieldDataIdentificationUpgrade(kFieldUnit), 0);
    char text[65] = {};
    ASSERT_EQ(DataBaseNameRead(kFieldUnit, 0, 1, text, 64), 0);
    EXPECT_STREQ(text, "FieldData for TarvoCAD VOLMARK V100") << c.old;
    int count = 0;
    int lengths[8] = {};
    ASSERT_EQ(DataBaseGetSegmens(kFieldUnit, 0, 8, &count, lengths, 8), 0);
    EXPECT_EQ(count, c.segments) << c.old;
    ASSERT_EQ(DataBaseUnitClose(kFieldUnit), 0);
    FieldUnit().fieldOpen = 0;
    fs::remove_all(Linux("Uj.All/MEZO_20"));
  }
}

}  // namespace
