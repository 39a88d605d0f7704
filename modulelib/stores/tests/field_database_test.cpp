// The field database: field folders of every project version, identification upgrade,
// compaction beside the file, and the planning-time log.
#include "stores/field_database.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "stores/field_unit.h"

using namespace modulekit;

namespace {

class FieldDatabaseTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    FieldUnit() = FieldUnitState{};
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldProject().versionCode = 39;
  }
  std::string MezoPath() {
    char path[kFieldPathSize];
    FieldFilePathMake("Mezo", ".Dat", path);
    return path;
  }
  // Field 7 of the current project with the given identification, open in unit 1.
  void CreateField(const char* identification) {
    FieldUnit().currentField = 7;
    std::filesystem::create_directories(Linux("Minta.All/MEZO__7"));
    std::filesystem::remove(Linux("Minta.All/MEZO__7/Mezo.Dat"));
    int16_t sizes[5] = {12, 255, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, MezoPath().c_str(), sizes), 0);
    ASSERT_EQ(DataBaseNameWrite(1, 0, 1, identification), 0);
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 2, 2), 0);
    FieldUnit().fieldOpen = 1;
    FieldUnit().fieldWritable = 1;
  }
  static int Segments(int element) {
    int count = -1;
    std::vector<int> lengths(64);
    // An element never written has no segments.
    if (DataBaseGetSegmens(1, 0, element, &count, lengths.data(), 64) != 0) return 0;
    return count < 0 ? 0 : count;
  }
};

TEST_F(FieldDatabaseTest, FieldFoldersFollowTheProjectVersion) {
  struct Case {
    int version, field, pageKind;
    const char* path;
  } const cases[] = {
      {39, 7, 2, "C:\\Data\\Minta.All\\MEZO__7\\Mezo.Dat"},
      {39, 42, 2, "C:\\Data\\Minta.All\\MEZO_42\\Mezo.Dat"},
      {37, 123, 2, "C:\\Data\\Minta.All\\MEZO123\\Mezo.Dat"},
      {39, 255, 2, "C:\\Data\\Minta.All\\Project\\Mezo.Dat"},
      {6, 7, 2, "C:\\Data\\Minta.All\\MEZO_7\\Mezo.Dat"},
      {6, 123, 2, "C:\\Data\\Minta.All\\MEZO123\\Mezo.Dat"},
      {39, 7, 14, "TarvoWin32\\Data\\List\\Mezo.Dat"},
  };
  for (const Case& c : cases) {
    FieldProject().versionCode = c.version;
    FieldProject().pageKind = c.pageKind;
    FieldUnit().currentField = c.field;
    EXPECT_EQ(MezoPath(), c.path) << c.version << " " << c.field;
  }
  FieldProject().pageKind = 2;
  FieldProject().versionCode = 39;
  char out[kFieldPathSize];
  DataDirectoryGet(2, 42, out);
  EXPECT_STREQ(out, "C:\\Data\\Minta.All\\MEZO_42\\");
  DataDirectoryGet(1, 42, out);
  EXPECT_STREQ(out, "TarvoWin32\\Data\\");
  FieldUnit().currentField = 7;
  FieldFolderNameMake(out, 1, 1);
  EXPECT_STREQ(out, "\\MEZO__7\\");
}

TEST_F(FieldDatabaseTest, OlderIdentificationsAreUpgradedOnlyInWritableCurrentProjects) {
  struct Case {
    const char* identification;
    int writable;
    const char* after;
    int segments;  // of elements 7, 8 and 9 afterwards
  } const cases[] = {
      {"FieldData for TarvoCAD VOLMARK V8.3", 1, "FieldData for TarvoCAD VOLMARK V100", 0},
      {"FieldData for TarvoCAD VOLMARK V9.0", 1, "FieldData for TarvoCAD VOLMARK V100", 4},
      {"FieldDataBase for TarvoCAD VOLMARK V6.0", 1, "FieldData for TarvoCAD VOLMARK V100", 4},
      {"FieldData for TarvoCAD VOLMARK V9.0", 0, "FieldData for TarvoCAD VOLMARK V9.0", 0},
  };
  for (const Case& c : cases) {
    CreateField(c.identification);
    FieldUnit().fieldWritable = c.writable;
    EXPECT_EQ(FieldDataIdentificationCheck(c.identification), 0);
    EXPECT_EQ(FieldDataNameUpgrade(1), 0);
    char name[65] = {};
    ASSERT_EQ(DataBaseNameRead(1, 0, 1, name, 64), 0);
    EXPECT_STREQ(name, c.after);
    for (int element : {7, 8, 9}) EXPECT_EQ(Segments(element), c.segments) << c.identification;
    DataBaseUnitClose(1);
  }
  EXPECT_EQ(FieldDataIdentificationCheck("FieldData for TarvoCAD VOLMARK V10"), 1);
}

TEST_F(FieldDatabaseTest, OpenOfAReadOnlyFieldLeavesItUnwritable) {
  CreateField("FieldData for TarvoCAD VOLMARK V9.1");
  DataBaseUnitClose(1);
  std::filesystem::permissions(Linux("Minta.All/MEZO__7/Mezo.Dat"), std::filesystem::perms::owner_read);
  EXPECT_EQ(FieldDataFileOpen(nullptr, 1), 0);
  EXPECT_EQ(FieldUnit().fieldWritable, 0);
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
  EXPECT_EQ(FieldDataNameUpgrade(1), 0);
  char name[65] = {};
  ASSERT_EQ(DataBaseNameRead(1, 0, 1, name, 64), 0);
  EXPECT_STREQ(name, "FieldData for TarvoCAD VOLMARK V9.1");
  DataBaseUnitClose(1);
  std::filesystem::permissions(Linux("Minta.All/MEZO__7/Mezo.Dat"), std::filesystem::perms::owner_all);
}

TEST_F(FieldDatabaseTest, CompactionReplacesTheFileOnlyWhenTheCopyIsWhole) {
  CreateField("FieldData for TarvoCAD VOLMARK V100");
  WriteElement(1, 0, 10, {300, 20});
  ASSERT_EQ(DataBaseDeleteElem(1, 0, 10), 0);
  WriteElement(1, 0, 11, {100});
  DataBaseUnitCloseOpen(1);
  const auto before = Bytes("Minta.All/MEZO__7/Mezo.Dat");

  std::vector<uint8_t> data(100);
  int length = 0;
  // The work file cannot be made: the database keeps its data and stays open.
  std::filesystem::create_directories(Linux("Minta.All/MEZO__7/Mezo.Tmp/x"));
  FieldDataCompress();
  EXPECT_EQ(IsDataBaseWrite(1), 1);
  ASSERT_EQ(DataBaseSegmensRead(1, 0, 11, 1, data.data(), 100, &length), 0);
  EXPECT_EQ(data, Pattern(100, 1));
  std::filesystem::remove_all(Linux("Minta.All/MEZO__7/Mezo.Tmp"));

  FieldDataCompress();
  EXPECT_FALSE(std::filesystem::exists(Linux("Minta.All/MEZO__7/Mezo.Tmp")));
  EXPECT_LT(Bytes("Minta.All/MEZO__7/Mezo.Dat").size(), before.size());
  EXPECT_EQ(IsDataBaseWrite(1), 1);
  data.assign(100, 0);
  ASSERT_EQ(DataBaseSegmensRead(1, 0, 11, 1, data.data(), 100, &length), 0);
  EXPECT_EQ(data, Pattern(100, 1));
  DataBaseUnitClose(1);
}

class PlanningLogTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> log = std::vector<uint8_t>(kPlanningLogSize);
  int32_t length = 0;
  SYSTEMTIME day{2026, 12, 5, 18, 0, 0, 0, 0};

  std::string Text(int offset, int size) {
    std::vector<uint8_t> text(log.begin() + offset, log.begin() + offset + size);
    PlanningTextUnscramble(text.data(), size);
    return reinterpret_cast<const char*>(text.data());
  }
  int32_t Seconds(int offset) {
    int32_t seconds;
    std::memcpy(&seconds, log.data() + offset + 5, 4);
    return seconds;
  }
};

TEST_F(PlanningLogTest, NamesAndDaysAreAppendedAndTodayAccumulates) {
  PlanningTimeRecordUpdate(60, log.data(), length, "Kovács Péter"_cp, "Ellenőr"_cp, day);
  ASSERT_EQ(length, 7 + 38 + 32 + 9);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(log.data())), "V8.00");
  EXPECT_EQ(log[7], 254);
  EXPECT_EQ(Text(8, 37), std::string("Kovács Péter"_cp));
  EXPECT_NE(std::memcmp(log.data() + 8, "Kov", 3), 0);  // stored shifted
  EXPECT_EQ(log[45], 253);
  EXPECT_EQ(Text(46, 31), std::string("Ellenőr"_cp));
  EXPECT_EQ(log[77], 252);
  EXPECT_EQ(Seconds(77), 60);

  PlanningTimeRecordUpdate(30, log.data(), length, "Kovács Péter"_cp, "Ellenőr"_cp, day);
  EXPECT_EQ(length, 86);
  EXPECT_EQ(Seconds(77), 90);

  day.wDay = 19;
  PlanningTimeRecordUpdate(5, log.data(), length, "Kovács Péter"_cp, "Ellenőr"_cp, day);
  EXPECT_EQ(length, 95);
  EXPECT_EQ(Seconds(86), 5);

  // Another designer starts a new day entry even on the same day.
  PlanningTimeRecordUpdate(7, log.data(), length, "Nagy Anna", "Ellenőr"_cp, day);
  EXPECT_EQ(length, 95 + 38 + 9);
  EXPECT_EQ(Text(96, 37), "Nagy Anna");
  EXPECT_EQ(Seconds(133), 7);
}

TEST_F(PlanningLogTest, DamagedFullAndOldLogs) {
  // A foreign tag restarts the log.
  std::memcpy(log.data(), "V8.00", 6);
  log[7] = 17;
  length = 20;
  PlanningTimeRecordUpdate(10, log.data(), length, "", "", day);
  EXPECT_EQ(length, 7 + 9);

  // A full log becomes one summary before today's seconds are added.
  std::memset(log.data(), 0, log.size());
  std::memcpy(log.data(), "V8.00", 6);
  length = 7;
  SYSTEMTIME old{2020, 1, 1, 1, 0, 0, 0, 0};
  while (length <= 63919) {
    PlanningTimeRecordUpdate(2, log.data(), length, "", "- - -", old);
    old.wDay = static_cast<WORD>(old.wDay % 28 + 1);
  }
  ASSERT_GT(length, 63919);
  const int32_t days = (length - 7 - 32) / 9;
  PlanningTimeRecordUpdate(100, log.data(), length, "", "- - -", day);
  EXPECT_EQ(Text(8, 37), "Total planing time:");
  EXPECT_EQ(Text(46, 31), "- - -");
  EXPECT_EQ(length, 7 + 38 + 32 + 9);
  EXPECT_EQ(Seconds(77), days * 2 + 100);

  // A V7.00 log keeps plain texts; they are shifted on conversion and still match.
  std::memset(log.data(), 0, log.size());
  std::memcpy(log.data(), "V7.00", 6);
  log[7] = 254;
  std::strcpy(reinterpret_cast<char*>(log.data() + 8), "Kiss Ede");
  length = 45;
  PlanningTimeRecordUpdate(3, log.data(), length, "Kiss Ede", "", day);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(log.data())), "V8.00");
  EXPECT_EQ(Text(8, 37), "Kiss Ede");
  EXPECT_EQ(length, 45 + 9);
}

}  // namespace
