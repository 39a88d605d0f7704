// The terminal data state file of a maker on a fresh drive: made only when asked for,
// refused with another identification, its records byte for byte as the layout gives
// them, short and missing records read as zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "stores/field_database.h"
#include "terminalcatalogue/terminal_data_state.h"

using namespace modulekit;

namespace {

class TerminalDataStateTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Data/Uj.All"));
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Uj");
  }
  void TearDown() override {
    for (int unit : opened_) DataBaseUnitClose(unit);
    SegbaseTest::TearDown();
  }
  int Open(const char* prefix, int create) {
    const int unit = terminalcatalogue::TerminalDataStateOpen(prefix, create);
    if (unit > 0) opened_.push_back(unit);
    return unit;
  }
  // An element never written has no segments (the manager does not know it at all).
  static int Segments(int unit, int level, int element, int* lengths) {
    int count = 0;
    if (DataBaseGetSegmens(unit, level, element, &count, lengths, 16) != 0) return 0;
    return std::max(count, 0);
  }
  std::vector<int> opened_;
};

// A terminal item's record as the layout table gives it: the end plate (single 0) and
// the second reference of the lamella set set, all else zero.
std::vector<uint8_t> GoldenTerminalRecord() {
  std::vector<uint8_t> b(468, 0);
  PutI16(b, 351, 4);      // end plate: group
  PutI16(b, 353, 17);     // type
  PutI16(b, 355, 230);    // item
  std::memcpy(&b[357], "Weidmuller", 10);
  PutI32(b, 381, 3);      // database version
  PutI32(b, 385, 2);      // element version
  PutI16(b, 156 + 2, 9);  // lamella set, reference 1: type
  PutI16(b, 156 + 4, 12);
  return b;
}

TEST_F(TerminalDataStateTest, TheFileIsMadeOnlyWhenAskedAndKeepsItsLevelsAndIdentification) {
  EXPECT_EQ(Open("", 1), -1);
  EXPECT_EQ(Open("WAGO", 0), -1);
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/WAGO-Terminal.Term")));
  EXPECT_EQ(AutomationLogFind(0, nullptr, 0), -1) << "a missing file is not reported";

  const int unit = Open("WAGO", 1);
  ASSERT_GE(unit, 17);
  EXPECT_TRUE(std::filesystem::exists(Linux("Uj.All/WAGO-Terminal.Term")));
  int sizes[5] = {};
  for (int level = 0; level < 5; ++level) GetHiearcElems(unit, level, &sizes[level]);
  EXPECT_EQ(sizes[0], 2);
  EXPECT_EQ(sizes[1], 0);
  EXPECT_EQ(sizes[2], 4096);
  EXPECT_EQ(sizes[3], 8192);
  EXPECT_EQ(sizes[4], 0);
  int lengths[16] = {};
  EXPECT_EQ(Segments(unit, 0, 1, lengths), 1);
  EXPECT_EQ(Segments(unit, 0, 2, lengths), 2);
  EXPECT_EQ(lengths[0] + lengths[1], 0);
  EXPECT_EQ(Segments(unit, 3, 1, lengths), 0);
  char name[64] = {};
  DataBaseNameRead(unit, 0, 1, name, 63);
  EXPECT_STREQ(name, "TerminalDataState for TarvoCAD VOLMARK V9.3");

  // Closed and opened again without create: the same file is taken.
  DataBaseUnitClose(unit);
  opened_.clear();
  EXPECT_GE(Open("WAGO", 0), 17);
}

TEST_F(TerminalDataStateTest, AFileOfAnotherIdentificationIsNotUsedAndNotThrownAway) {
  struct Case {
    const char* name;
  };
  const Case cases[] = {{"TerminalDataState for TarvoCAD VOLMARK V9.2"},
                        {"terminaldatastate for tarvocad volmark v9.3"},
                        {"TerminalDataState for TarvoCAD VOLMARK V9.3x"}};
  for (const Case& c : cases) {
    const std::string path = Path("Uj.All\\Next-Terminal.Term");
    std::filesystem::remove(Linux("Uj.All/Next-Terminal.Term"));
    const int16_t levels[5] = {2, 0, 4096, 8192, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(30, path.c_str(), levels), 0);
    DataBaseSetSegmens(30, 0, 1, 1);
    DataBaseNameWrite(30, 0, 1, c.name);
    DataBaseUnitClose(30);
    EXPECT_EQ(Open("Next", 1), -1) << c.name;
    ASSERT_EQ(DataBaseUnitOpen(30, path.c_str(), 0), 0) << c.name;
    char name[64] = {};
    DataBaseNameRead(30, 0, 1, name, 63);
    EXPECT_STREQ(name, c.name) << "the file is kept as it was";
    DataBaseUnitClose(30);
  }
  // A file that is no unit at all is refused too, by the manager's own report.
  std::filesystem::remove(Linux("Uj.All/Next-Terminal.Term"));
  { std::ofstream(Linux("Uj.All/Next-Terminal.Term"), std::ios::binary) << "not a unit"; }
  EXPECT_EQ(Open("Next", 1), -1);
}

TEST_F(TerminalDataStateTest, RecordsAreStoredByteForByteInSegmentFiveWithTheSegmentsRaised) {
  const int unit = Open("Weidmuller", 1);
  ASSERT_GE(unit, 17);
  const std::vector<uint8_t> golden = GoldenTerminalRecord();
  terminalcatalogue::TerminalAccessoryRecord record{};
  record.singles[terminalcatalogue::kEndPlateSingle].group = 4;
  record.singles[terminalcatalogue::kEndPlateSingle].type = 17;
  record.singles[terminalcatalogue::kEndPlateSingle].item = 230;
  std::memcpy(record.singles[terminalcatalogue::kEndPlateSingle].database.Name, "Weidmuller", 10);
  record.singles[terminalcatalogue::kEndPlateSingle].database.VersionNumber = 3;
  record.singles[terminalcatalogue::kEndPlateSingle].database.ElementVersion = 2;
  record.groups[terminalcatalogue::kLamellaSet][1].type = 9;
  record.groups[terminalcatalogue::kLamellaSet][1].item = 12;
  ASSERT_EQ(std::memcmp(&record, golden.data(), golden.size()), 0);

  // An element with 2 segments is raised to 5; 3 and 4 stay empty.
  ASSERT_EQ(DataBaseSetSegmens(unit, 3, 230, 2), 0);
  terminalcatalogue::AccessoryRecordWrite(unit, 230, 3, &record, sizeof record);
  int lengths[16] = {};
  EXPECT_EQ(Segments(unit, 3, 230, lengths), 5);
  EXPECT_EQ(lengths[2] + lengths[3], 0);
  std::vector<uint8_t> stored(600, 0xEE);
  int read = 0;
  ASSERT_EQ(DataBaseSegmensRead(unit, 3, 230, 5, stored.data(), 600, &read), 0);
  ASSERT_EQ(read, 468);
  stored.resize(468);
  EXPECT_EQ(stored, golden);

  terminalcatalogue::TerminalAccessoryRecord back{};
  std::memset(&back, 0x55, sizeof back);
  EXPECT_EQ(terminalcatalogue::AccessoryRecordRead(unit, 230, 3, &back, sizeof back), 1);
  EXPECT_EQ(std::memcmp(&back, golden.data(), golden.size()), 0);
  EXPECT_TRUE(terminalcatalogue::AccessoryRefSet(back.singles[terminalcatalogue::kEndPlateSingle]));
  EXPECT_FALSE(terminalcatalogue::AccessoryRefSet(back.singles[terminalcatalogue::kSeparatorSingle]));

  // The element number 0 writes nothing.
  terminalcatalogue::AccessoryRecordWrite(unit, 0, 3, &record, sizeof record);
  EXPECT_EQ(Segments(unit, 3, 1, lengths), 0);

  // The rail choice record: 9 bytes, its change marker 0 in the file.
  terminalcatalogue::RailChoiceRecord choice{7, 21, 22, 1};
  EXPECT_EQ(terminalcatalogue::RailChoiceWrite(unit, choice), 0);
  uint8_t raw[16] = {};
  ASSERT_EQ(DataBaseSegmensRead(unit, 0, 2, 2, raw, 16, &read), 0);
  const uint8_t expected[9] = {0, 0, 0, 0, 21, 0, 22, 0, 1};
  ASSERT_EQ(read, 9);
  EXPECT_EQ(std::memcmp(raw, expected, 9), 0);
  terminalcatalogue::RailChoiceRecord choiceBack{};
  EXPECT_EQ(terminalcatalogue::RailChoiceRead(unit, &choiceBack), 1);
  EXPECT_EQ(choiceBack.rail35, 22);
  EXPECT_EQ(choiceBack.kind, 1);
}

TEST_F(TerminalDataStateTest, ShortMissingAndAbsentRecordsReadAsZeroWithTheirResult) {
  const int unit = Open("Phoenix_Contact", 1);
  ASSERT_GE(unit, 17);
  std::vector<uint8_t> old72(72);
  for (size_t i = 0; i < old72.size(); ++i) old72[i] = static_cast<uint8_t>(i + 1);
  ASSERT_EQ(DataBaseSetSegmens(unit, 3, 5, 5), 0);
  ASSERT_EQ(DataBaseSegmensWrite(unit, 3, 5, 5, old72.data(), 72), 0);
  std::vector<uint8_t> longer(100, 7);
  ASSERT_EQ(DataBaseSetSegmens(unit, 2, 6, 5), 0);
  ASSERT_EQ(DataBaseSegmensWrite(unit, 2, 6, 5, longer.data(), 100), 0);
  ASSERT_EQ(DataBaseSetSegmens(unit, 3, 7, 4), 0);
  ASSERT_EQ(DataBaseSetSegmens(unit, 3, 8, 5), 0);

  uint8_t buffer[468];
  std::memset(buffer, 0xAA, sizeof buffer);
  EXPECT_EQ(terminalcatalogue::AccessoryRecordRead(unit, 5, 3, buffer, 468), 0);
  EXPECT_EQ(std::memcmp(buffer, old72.data(), 72), 0);
  EXPECT_EQ(std::count(buffer + 72, buffer + 468, 0), 468 - 72);

  EXPECT_EQ(terminalcatalogue::AccessoryRecordRead(unit, 6, 2, buffer, 78), 1);
  EXPECT_EQ(std::count(buffer, buffer + 78, 7), 78);
  EXPECT_EQ(buffer[78], 0);

  struct Case {
    int unit, element, level, result;
    const char* what;
  };
  const Case cases[] = {{unit, 7, 3, 0, "four segments"},   {unit, 8, 3, 0, "segment 5 empty"},
                        {unit, 9, 3, 0, "no segments"},     {-1, 5, 3, 1, "no unit"},
                        {unit, 0, 3, 1, "no element"},      {unit, -4, 2, 1, "negative element"}};
  for (const Case& c : cases) {
    std::memset(buffer, 0xAA, sizeof buffer);
    EXPECT_EQ(terminalcatalogue::AccessoryRecordRead(c.unit, c.element, c.level, buffer, 468), c.result) << c.what;
    EXPECT_EQ(std::count(buffer, buffer + 468, 0), 468) << c.what;
  }
}

TEST(TerminalDataStateNames, MakersAndOlderRailChoiceElements) {
  const int makers[] = {1, 2, 3, 0, 4, 7, -1};
  const int elements[] = {2, 16, 30, 2, 2, 2, 2};
  const char* names[] = {"Weidmuller", "WAGO", "Phoenix_Contact", "", "Next", "", ""};
  for (size_t i = 0; i < std::size(makers); ++i) {
    EXPECT_EQ(terminalcatalogue::LegacyRailChoiceElement(makers[i]), elements[i]) << makers[i];
    EXPECT_STREQ(terminalcatalogue::ManufacturerFileName(makers[i]), names[i]) << makers[i];
  }
  // A name the database manager would not take is refused before any open.
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, ("C:\\" + std::string(110, 'a') + "\\").c_str());
  std::strcpy(FieldProject().projectName, "Uj");
  char path[260];
  EXPECT_FALSE(terminalcatalogue::TerminalDataStatePath("Weidmuller", path));
  EXPECT_EQ(terminalcatalogue::TerminalDataStateOpen("Weidmuller", 1), -1);
}

}  // namespace
