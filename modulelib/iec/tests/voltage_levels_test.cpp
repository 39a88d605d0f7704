// The voltage levels of the substation model: a field's level by its identifier, its
// name or its assignment, the voltages kept inside their level's range, and the two
// records written to the project data file only where they changed.
#include "iec/voltage_levels.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(VoltageLevelsTest, ValueTextsDropAWholeNumbersTenth) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{110.0, "110"}, {0.0, "0"}, {0.4, "0.4"}, {1199.9, "1199.9"}, {20.0, "20"}, {6.0, "6"}};
  for (const auto& c : cases) {
    char text[32];
    VoltageValueText(text, sizeof text, c.value);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

TEST(VoltageLevelsTest, ANameGivesTheLevelOfTheFirstVoltageItHolds) {
  IecVoltageLevelsDefault();
  const struct {
    char letter;
    const char* name;
    int level;
  } cases[] = {
      {'T', "Trafo 110/20", 3},         // 'T': the voltage followed by "/"
      {'X', "Bejövő 120kV", 3},         // E by name
      {'X', "Gyűjtősín 20.4kV", 7},     // J through 20.4kV, before M through 4kV
      {'X', "Fázis.4kV", -1},           // after a '.' a voltage does not count
      {'X', "4kV", 10},                 // at the start it does
      {'X', "0.4kV elosztó", 11},
      {'X', "Trafo 110/20", -1},        // without 'T' a "/" is no unit
      {'T', "Leágazás 20kV", -1},
      {'X', "", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(VoltageLevelFromName(c.letter, c.name), +c.level) << c.name;
}

TEST(VoltageLevelsTest, VoltagesStayInsideTheirLevelsRange) {
  IecVoltageLevelsDefault();
  const int b = 0, n = 11;
  EXPECT_DOUBLE_EQ(VoltageLevelVoltageSet(b, 1300), 1199.9);
  EXPECT_DOUBLE_EQ(VoltageLevelVoltageSet(b, 500), 600);
  EXPECT_DOUBLE_EQ(VoltageLevelVoltageSet(b, 800), 800);
  EXPECT_DOUBLE_EQ(VoltageLevelVoltageSet(n, 0.9), 0.9);
  EXPECT_DOUBLE_EQ(VoltageLevelVoltageStep(n, 1), 0.9) << "the top of N is 0.9";
  EXPECT_DOUBLE_EQ(VoltageLevelVoltageStep(n, -1), 0.8);
  VoltageLevelVoltageSet(n, 0);
  EXPECT_DOUBLE_EQ(VoltageLevelVoltageStep(n, -1), 0);
  EXPECT_DOUBLE_EQ(VoltageLevelVoltageStep(n, 1), 0.1);
  // A step that would pass the top stops there with a beep; one that reaches it does not beep.
  AutomationReset();
  VoltageLevelVoltageSet(b, 1199.85);
  EXPECT_DOUBLE_EQ(VoltageLevelVoltageStep(b, 1), 1199.9);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  AutomationReset();
  VoltageLevelVoltageSet(b, 1199.8);
  EXPECT_DOUBLE_EQ(VoltageLevelVoltageStep(b, 1), 1199.9);
  EXPECT_LT(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
}

class VoltageRecordsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    // A project data file with the levels that the project manager gives a new one.
    const int16_t levels[5] = {1, 8, 255, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(0, "C:\\Data\\Proba.Let", levels), 0);
    ProjectState() = ProjectStateFlags{};
    ProjectState().projectOpen = 1;
    ProjectState().projectWritable = 1;
    FieldTitleTable& titles = ProjectFieldTitles();
    std::memset(titles.flag, 0, sizeof titles.flag);
    Field(0, "E01", "Bejövő mező");
    Field(1, "T1", "Transzformátor 110/20");
    Field(2, "Q03", "Leágazás");
  }
  void TearDown() override {
    DataBaseUnitClose(0);
    ProjectState() = ProjectStateFlags{};
    SegbaseTest::TearDown();
  }
  void Field(int index, const char* designation, const char* title) {
    std::snprintf(ProjectFieldNames().designation[index], 17, "%s", designation);
    std::snprintf(ProjectFieldTitles().title[index], 37, "%s", title);
    ProjectFieldTitles().flag[index] = 1;
  }
  std::vector<uint8_t> Stored(int segment) {
    std::vector<uint8_t> data(32000);
    int length = 0;
    if (DataBaseSegmensRead(0, 1, 3, segment, data.data(), static_cast<int>(data.size()), &length) != 0) length = 0;
    data.resize(static_cast<size_t>(length));
    return data;
  }
};

TEST_F(VoltageRecordsTest, AFieldsLevelComesFromItsLetterItsNameOrItsAssignment) {
  IecVoltageBayLoad(0);
  IecBayTableWorking().bay[2].levelNumber = 13;
  const struct {
    int field, level, mode;
  } cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 11, 4}, {3, -1, 0}};
  for (const auto& c : cases) {
    int mode = -1;
    EXPECT_EQ(FieldVoltageLevel(c.field, &mode), +c.level) << c.field;
    EXPECT_EQ(mode, +c.mode) << c.field;
  }
  EXPECT_TRUE(IecVoltageLevelInUse(3)) << "the load stored E for both E01 and T1";
  EXPECT_FALSE(IecVoltageLevelInUse(11)) << "13 reads as N but is not N's number";
}

TEST_F(VoltageRecordsTest, OnlyWhatChangedIsWrittenAndReadsBack) {
  IecVoltageBayLoad(0);
  EXPECT_EQ(+IecVoltageLevelsWorking().level[7].voltage, 20.0);
  EXPECT_EQ(+IecVoltageLevelsWorking().level[7].colour, RGB(0, 196, 0));
  // The load set the level numbers that the fields' letters and names give.
  EXPECT_EQ(+IecBayTableWorking().bay[0].levelNumber, 4);
  ASSERT_EQ(IecVoltageBaySave(0), 0);
  const std::vector<uint8_t> bays = Stored(1);
  ASSERT_EQ(bays.size(), sizeof(IecBayTable));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bays.data())), "IEC Bay V8.50");
  EXPECT_TRUE(Stored(2).empty()) << "the defaults alone are no change";

  IecVoltageLevelsWorking().level[7].colour = RGB(1, 2, 3);
  ASSERT_EQ(IecVoltageBaySave(0), 0);
  const std::vector<uint8_t> levels = Stored(2);
  ASSERT_EQ(levels.size(), sizeof(IecVoltageLevels));
  EXPECT_EQ(levels[18 + 106 * 7 + 38], 1);
  EXPECT_EQ(Stored(1), bays);

  IecVoltageLevelsDefault();
  IecVoltageBayLoad(0);
  EXPECT_EQ(+IecVoltageLevelsWorking().level[7].colour, RGB(1, 2, 3));

  // A record of another identification is not used: the levels start from the defaults.
  std::vector<uint8_t> other = levels;
  other[12] = '9';
  ASSERT_EQ(DataBaseSegmensWrite(0, 1, 3, 2, other.data(), static_cast<int>(other.size())), 0);
  IecVoltageBayLoad(0);
  EXPECT_EQ(+IecVoltageLevelsWorking().level[7].colour, RGB(0, 196, 0));
  EXPECT_EQ(IecVoltageBaySave(0), 0);
  EXPECT_EQ(Stored(2), other) << "nothing changed against what was read";
}

// The two records as their layout gives them, built byte by byte from the defaults'
// table: the level entries of 106 bytes after an 18-byte identification, the bay
// entries of 76 bytes after a 14-byte one.
std::vector<uint8_t> LevelsFixture() {
  std::vector<uint8_t> b(1290, 0);
  std::memcpy(b.data(), "IEC Voltage V8.50", 17);
  const char* voltages[12] = {"750", "400", "220", "120", "66", "45", "30", "20", "10", "6", "3", "0.4"};
  const uint8_t rgb[12][3] = {{176, 0, 176}, {108, 166, 254}, {174, 136, 68}, {255, 0, 0},
                              {0, 128, 128}, {0, 128, 0},     {241, 138, 44}, {0, 196, 0},
                              {0, 0, 196},   {204, 204, 0},   {114, 255, 255}, {120, 120, 120}};
  auto putDouble = [&b](size_t at, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<uint8_t>(bits >> (8 * i));
  };
  for (int k = 0; k < 12; ++k) {
    const size_t at = 18 + 106 * static_cast<size_t>(k);
    b[at] = static_cast<uint8_t>("BCDEFGHJKLMN"[k]);
    putDouble(at + 16, std::strtod(voltages[k], nullptr));
    b[at + 24] = 'k';
    putDouble(at + 27, 1000.0);
    b[at + 35] = 'V';
    b[at + 38] = rgb[k][0];
    b[at + 39] = rgb[k][1];
    b[at + 40] = rgb[k][2];
  }
  return b;
}

TEST_F(VoltageRecordsTest, TheRecordsAreWrittenAndReadByteForByteAsTheirLayout) {
  IecVoltageBayLoad(0);
  std::strcpy(IecVoltageLevelsWorking().level[8].name, "Kozep");
  IecBayTableWorking().bay[2].bayRow = 0x01020304;
  ASSERT_EQ(IecVoltageBaySave(0), 0);
  std::vector<uint8_t> levels = LevelsFixture();
  std::memcpy(levels.data() + 18 + 106 * 8, "Kozep", 5);
  EXPECT_EQ(Stored(2), levels);
  std::vector<uint8_t> bays(19394, 0);
  std::memcpy(bays.data(), "IEC Bay V8.50", 13);
  bays[14 + 76 * 0] = 4;   // E01 by its letter
  bays[14 + 76 * 1] = 4;   // T1 by the 110/ of its name
  PutI32(bays, 14 + 76 * 2 + 4, 0x01020304);
  EXPECT_EQ(Stored(1), bays);

  // A record written by another copy of the system reads as it stands.
  levels = LevelsFixture();
  levels[18 + 106 * 3 + 38] = 9;   // the red of E
  std::memcpy(levels.data() + 18 + 106 * 3, "Fo", 3);
  PutI32(bays, 14 + 76 * 2, 9);    // Q03 individually K
  ASSERT_EQ(DataBaseSegmensWrite(0, 1, 3, 2, levels.data(), static_cast<int>(levels.size())), 0);
  ASSERT_EQ(DataBaseSegmensWrite(0, 1, 3, 1, bays.data(), static_cast<int>(bays.size())), 0);
  IecVoltageBayLoad(0);
  EXPECT_EQ(+IecVoltageLevelsWorking().level[3].colour, RGB(9, 0, 0));
  EXPECT_STREQ(IecVoltageLevelsWorking().level[3].name, "Fo");
  int mode = 0;
  EXPECT_EQ(FieldVoltageLevel(2, &mode), 8);
  EXPECT_EQ(mode, 4);
  EXPECT_EQ(IecVoltageBaySave(0), 0);
  EXPECT_EQ(Stored(2), levels) << "read and unchanged: not rewritten";
  EXPECT_EQ(Stored(1), bays);
}

TEST_F(VoltageRecordsTest, ADamagedOrShortBayRecordStartsEmpty) {
  // Another identification: the bays start with no levels but those of the fields.
  std::vector<uint8_t> bays(19394, 0);
  std::memcpy(bays.data(), "IEC Bay V8.40", 13);
  PutI32(bays, 14 + 76 * 2, 9);
  ASSERT_EQ(DataBaseSetSegmens(0, 1, 3, 5), 0);
  ASSERT_EQ(DataBaseSegmensWrite(0, 1, 3, 1, bays.data(), static_cast<int>(bays.size())), 0);
  IecVoltageBayLoad(0);
  EXPECT_STREQ(IecBayTableWorking().id, "IEC Bay V8.50");
  EXPECT_EQ(IecBayTableWorking().bay[2].levelNumber, 0);
  EXPECT_EQ(IecBayTableWorking().bay[0].levelNumber, 0) << "no entries at all";
  // A record cut short keeps what it holds; the rest reads as zero.
  std::vector<uint8_t> shortBays(14 + 76 * 3, 0);
  std::memcpy(shortBays.data(), "IEC Bay V8.50", 13);
  PutI32(shortBays, 14 + 76 * 2, 9);
  ASSERT_EQ(DataBaseSegmensWrite(0, 1, 3, 1, shortBays.data(), static_cast<int>(shortBays.size())), 0);
  IecVoltageBayLoad(0);
  EXPECT_EQ(IecBayTableWorking().bay[2].levelNumber, 9);
  EXPECT_EQ(IecBayTableWorking().bay[200].levelNumber, 0);
  EXPECT_DOUBLE_EQ(+IecVoltageLevelsWorking().level[0].voltage, 750) << "no level record: the defaults";
}

TEST_F(VoltageRecordsTest, AReadOnlyProjectOrOneWithoutTheElementIsNeverWritten) {
  IecVoltageBayLoad(0);
  ProjectState().projectWritable = 0;
  IecVoltageLevelsWorking().level[0].voltage = 800;
  EXPECT_EQ(IecVoltageBaySave(0), 1);
  EXPECT_TRUE(Stored(2).empty());

  // The sample project's first level has one slot: no element for the records.
  DataBaseUnitClose(0);
  const int16_t levels[5] = {1, 1, 255, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(0, "C:\\Data\\Egyszintes.Let", levels), 0);
  ProjectState().projectWritable = 1;
  AutomationReset();
  IecVoltageBayLoad(0);
  EXPECT_DOUBLE_EQ(+IecVoltageLevelsWorking().level[0].voltage, 750);
  IecVoltageLevelsWorking().level[0].voltage = 800;
  EXPECT_EQ(IecVoltageBaySave(0), 1);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Segbase", 0), 0) << "silently";
}

}  // namespace
