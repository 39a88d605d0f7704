// The end of the device references on field 1 of the sample project: the devices' names
// checked through the field's sign codes, the duplicate terminal labels of a device
// decided by the apparatus points unit's use bytes, and the unit closed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../../modulelib/plans/tests/page_job_fixture.h"
#include "equipment/device_references.h"
#include "equipment/work_files.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/letter_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kApparatus = 3;

class DeviceReferencesTest : public page_jobs::PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    ErrorLog() = ErrorLogState{};
    WorkerKeepRunningSet(1);
    ResetDeviceReferences(0, 0);
    ASSERT_FALSE(Listed(kMessageWorkUnit));
  }
  void TearDown() override {
    DataBaseUnitCloseQuiet(kAparatWorkUnit);
    PageJobTest::TearDown();
  }
  // One device of the field: one symbol with the given terminal labels, box terminals
  // with theirs; its terminals' use bytes in the apparatus points unit.
  static void Device(uint8_t option, const std::vector<const char*>& symbolLabels,
                     const std::vector<const char*>& boxLabels, const std::vector<int>& usedSymbolTerminals) {
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    ApparatusRecordDefaults(1, 1, 1);
    std::snprintf(s.record.designation, sizeof s.record.designation, "-K7");
    s.record.symbolCount = 1;
    s.record.terminalCount = static_cast<int16_t>(boxLabels.size());
    s.record.tableBStart = static_cast<int16_t>(boxLabels.size());
    s.record.kept14268 = option;
    ApparatusSymbolRecord& symbol = s.symbols.symbol[0];
    symbol.terminalTextCount = static_cast<int16_t>(symbolLabels.size());
    for (size_t t = 0; t < symbolLabels.size(); ++t)
      std::snprintf(symbol.terminalText[t].text, sizeof symbol.terminalText[t].text, "%s", symbolLabels[t]);
    for (size_t x = 0; x < boxLabels.size(); ++x)
      std::snprintf(s.terminals.point[x].number, sizeof s.terminals.point[x].number, "%s", boxLabels[x]);
    ASSERT_GE(ApparatusRecordWrite(1, kApparatus, 1, 1, 1), 0);
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{1, "K"};
    ASSERT_EQ(SignCodesWrite(1), 0);
    lists.numberCount = 1;
    lists.numbers[0] = SignNumberEntry{kApparatus, 1, 0, {}};
    std::snprintf(lists.numbers[0].designation, sizeof lists.numbers[0].designation, "-K7");
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
    AparatGroupTable& groups = AparatGroups();
    std::memset(&groups, 0, sizeof groups);
    for (int t : usedSymbolTerminals) groups.entries[t].value6[0] = 1;
    ASSERT_EQ(WriteAparatPoints(kApparatus, 1, 0), 0);
  }
  static bool Listed(int32_t id) {
    for (const ErrorCountEntry& e : ErrorLog().summary)
      if (e.code == id && e.count > 0) return true;
    return false;
  }
};

std::vector<std::string> g_lines;
void Collect(int32_t, const char* line) { g_lines.push_back(line); }

// Two symbol terminals of one label: they count when the first of the pair is in use,
// or always with the option that counts unused terminals; the device left out of the
// check never counts.
TEST_F(DeviceReferencesTest, EqualLabelsCountByTheirUseAndTheDevicesOption) {
  const struct {
    const char* what;
    uint8_t option;
    std::vector<int> used;
    int32_t found;
    size_t lines;
  } cases[] = {
      {"both unused", 0, {}, 0, 0},
      {"the first in use", 0, {0}, 1, 1},
      {"both in use", 0, {0, 1}, 1, 2},
      {"unused, but unused terminals count", 1, {}, 1, 2},
      {"left out of the check", 2, {0, 1}, 0, 0},
  };
  for (const auto& c : cases) {
    Device(c.option, {"13", "13", "14"}, {}, c.used);
    EXPECT_EQ(DeviceTerminalLabelDuplicates(1, nullptr, kApparatus), c.found) << c.what;
    g_lines.clear();
    EXPECT_EQ(DeviceTerminalLabelDuplicates(0, Collect, kApparatus), 0) << c.what;
    EXPECT_EQ(g_lines.size(), c.lines) << c.what;
  }
}

// Each pair is told from both ends, numbered from 1; a box terminal meets the symbol's.
TEST_F(DeviceReferencesTest, EveryEqualPairIsToldFromBothEnds) {
  Device(1, {"A1", "A2"}, {"X", "A2", "X"}, {});
  g_lines.clear();
  DeviceTerminalLabelDuplicates(0, Collect, kApparatus);
  EXPECT_EQ(g_lines, (std::vector<std::string>{"[1][2] :A2 <---> :A2 [2]", "[1] :X <---> :X [3]",
                                               "[2] :A2 <---> :A2 [1][2]", "[3] :X <---> :X [1]"}));
}

// The end phase lists a device with equal labels in use under its message and closes the
// apparatus points unit.
TEST_F(DeviceReferencesTest, TheEndListsTheDevicesAndClosesTheApparatusPointsUnit) {
  Device(0, {"13", "13"}, {}, {0});
  {
    ErrorLogCapture log(drive_);
    FinishDeviceReferences(0, 0);
    const std::string text = log.Text();
    EXPECT_NE(text.find("[811]"), std::string::npos) << text;
    EXPECT_NE(text.find("-K7"), std::string::npos) << text;
    EXPECT_NE(text.find("[1][1] :13 <---> :13 [1][2]"), std::string::npos) << text;
    EXPECT_EQ(text.find("[810]"), std::string::npos) << "a device without accessory items has no group prefixes";
  }
  char name[48] = {};
  EXPECT_NE(DataBaseNameRead(kAparatWorkUnit, 0, 1, name, sizeof name), 0) << "the unit is closed";
}

}  // namespace
