// The field check of an opened project against its field folders: a data file in the
// folder of a field the tables call undefined is taken in under an identifier made
// unique, and a field listed with data whose folder is gone drops to "defined".
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "project_drive.h"
#include "projects/fields.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "base/manager_state.h"
#include "base/zadodozodod_project_records.h"
#include "projects/project_select.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class FieldCheckTest : public ProjectDriveTest {
 protected:
  // A field in use in the project's tables, with its header in the project data file.
  void FieldInTables(int field, const char* ident, int state) {
    CurrentFieldSet(field);
    FieldHeaderRecord& header = CurrentFieldHeader();
    header = FieldHeaderRecord{};
    RecordTextSet(header.designation, ident);
    header.state = static_cast<uint8_t>(state);
    ASSERT_EQ(FieldHeaderWrite(kProjectUnit), 0);
    RecordTextSet(ProjectFieldNames().designation[field - 1], ident);
    ProjectFieldTitles().flag[field - 1] = static_cast<uint8_t>(state);
  }
  // A field data file on disk whose header copy names the identifier.
  void FieldOnDiskOnly(int field, const char* ident) {
    CurrentFieldSet(field);
    CurrentFieldHeader() = FieldHeaderRecord{};
    RecordTextSet(CurrentFieldHeader().designation, ident);
    RecordTextSet(CurrentFieldHeader().title, "Kapcsolomezo");
    ASSERT_EQ(FieldDataFileCreate(nullptr), 0);
    ASSERT_EQ(FieldHeaderCopyWrite(kFieldUnit), 0);
    ASSERT_EQ(DataBaseUnitClose(kFieldUnit), 0);
    FieldUnit().fieldOpen = 0;
  }
};

TEST_F(FieldCheckTest, TakesInAFieldFoundOnDiskUnderAUniqueIdentifierAndDropsAFieldWithoutItsFile) {
  FieldInTables(2, "ME005", 1);
  FieldInTables(7, "ME007", 2);   // listed with data, no folder
  FieldOnDiskOnly(5, "ME005");
  ProjectFieldTitles().flag[4] = 0;
  CurrentFieldSet(2);

  ProjectFieldsResync(nullptr);

  const FieldTitleTable& titles = ProjectFieldTitles();
  EXPECT_EQ(titles.flag[4], 2);
  EXPECT_STREQ(ProjectFieldNames().designation[4], "ME005*");
  EXPECT_STREQ(titles.title[4], "Kapcsolomezo");
  EXPECT_EQ(titles.flag[6], 1);
  EXPECT_EQ(titles.flag[1], 1);
  EXPECT_EQ(CurrentField(), 2);
  // The copy in the field's own file carries the new identifier too.
  ASSERT_EQ(DataBaseUnitOpen(kFieldUnit, "C:\\Data\\Uj.All\\MEZO__5\\Mezo.Dat", 0), 0);
  FieldHeaderRecord copy{};
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(kFieldUnit, 0, 1, 1, &copy, sizeof copy, &length), 0);
  DataBaseUnitClose(kFieldUnit);
  EXPECT_STREQ(copy.designation, "ME005*");
}

TEST(FieldIdentMakeUnique, AppendsStarsUntilNoOtherFieldInUseHasItWithinSixteenCharacters) {
  FieldNamesDefault(ProjectFieldNames());
  FieldTitlesDefault(ProjectFieldTitles());
  RecordTextSet(ProjectFieldNames().designation[0], "A");
  RecordTextSet(ProjectFieldNames().designation[1], "A*");
  ProjectFieldTitles().flag[0] = 2;
  ProjectFieldTitles().flag[1] = 1;
  char ident[17] = "A";
  EXPECT_TRUE(FieldIdentMakeUnique(ident, 3));
  EXPECT_STREQ(ident, "A**");
  char own[17] = "A";
  EXPECT_FALSE(FieldIdentMakeUnique(own, 1));
  RecordTextSet(ProjectFieldNames().designation[0], "ABCDEFGHIJKLMNOP");
  char full[17] = "ABCDEFGHIJKLMNOP";
  EXPECT_FALSE(FieldIdentMakeUnique(full, 3));
  EXPECT_STREQ(full, "ABCDEFGHIJKLMNOP");
}

TEST_F(FieldCheckTest, AProjectWithFewerFieldSlotsIsCompactedBesideItselfAndGrowsTo255) {
  ASSERT_EQ(DataBaseUnitClose(kProjectUnit), 0);
  std::filesystem::remove(Linux("Uj.All/Uj.Let"));
  const int16_t levels[5] = {1, 8, 128, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kProjectUnit, "C:\\Data\\Uj.All\\Uj.Let", levels), 0);
  ASSERT_EQ(DataBaseNameWrite(kProjectUnit, 0, 1, "ProjectData for TarvoCAD VOLMARK V8.4"), 0);
  ASSERT_EQ(DataBaseSetSegmens(kProjectUnit, 2, 100, 5), 0);
  const uint8_t header[4] = {'V', '7', '.', 0};
  ASSERT_EQ(DataBaseSegmensWrite(kProjectUnit, 2, 100, 1, header, sizeof header), 0);

  AutomationLogClear();
  ASSERT_EQ(ProjectCompactAndGrow(), 0);
  // Neither a unit the compression has closed nor anything else is refused by Segbase.
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Segbase", 0), -1);
  int slots = 0;
  ASSERT_EQ(GetHiearcElems(kProjectUnit, 2, &slots), 0);
  EXPECT_EQ(slots, 255);
  uint8_t read[8] = {};
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(kProjectUnit, 2, 100, 1, read, sizeof read, &length), 0);
  EXPECT_EQ(length, 4);
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/Uj.Tmp")));
}

}  // namespace
