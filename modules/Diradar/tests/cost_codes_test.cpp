// The automatic cost codes from a comparison made here in the layouts the fitting module
// hands over: the element states case by case in a construction and a dismantling plan,
// and the device pass over a field device of the generated page fixture, which writes a
// changed code back and logs it under the field's heading once, and leaves an equal one.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis_page_fixture.h"
#include "plannature/diradar_cost_codes.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "fittingplans/fitting_place_data.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/letter_lists.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "runs/realization_fixing.h"
#include "cableentry/field_material_list.h"
#include "moduleentry/progress_dialogs.h"
#include "segbase.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kApparatus = 12;

fittingplans::FittingPlaceList Comparison(uint8_t deviceFlags, uint8_t pointFlags, uint8_t itemFlags, uint8_t stateByte) {
  fittingplans::FittingPlaceList list(1);
  fittingplans::FittingPlaceData& place = list[0];
  place.place = 1;
  fittingplans::FittingDevice device;
  device.apparatus = kApparatus;
  device.flags = deviceFlags;
  device.secondKindByte = stateByte;
  fittingplans::FittingDevicePart part;
  fittingplans::FittingPointGroup group;
  fittingplans::FittingDevicePoint point;
  point.flags = pointFlags;
  point.item[0].kind = 2;
  point.item[0].flags = itemFlags;
  group.points.push_back(point);
  part.groups.push_back(group);
  device.parts.push_back(part);
  place.devices.push_back(device);
  fittingplans::FittingCable cable;
  cable.currentField = 1;
  cable.cableField = 2;
  cable.number = 7;
  fittingplans::FittingCore core;
  core.coreByte = 1;
  core.flags = itemFlags;
  cable.cores.push_back(core);
  place.cables.push_back(cable);
  fittingplans::FittingStrip strip;
  strip.rail = 3;
  strip.flags = pointFlags;
  fittingplans::FittingTerminal terminal;
  terminal.pointIndex = 4;
  terminal.flags = deviceFlags;
  strip.terminals.push_back(terminal);
  place.strips.push_back(strip);
  return list;
}

class CostCodesTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    nature_.fill(0);
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->PlanNature = nature_.data();
    saved_ = ModuleGlobalsRecord().ell;
    ModuleGlobalsRecord().ell = ell_.get();
    WorkerKeepRunningSet(1);  // the keep-running word lives in the electrical record
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell = saved_;
    AnalysisPageTest::TearDown();
  }
  void Mode(uint8_t mode) { nature_[0] = mode; }
  std::array<uint8_t, 728> nature_{};
  std::unique_ptr<Ell> ell_;
  Ell* saved_ = nullptr;
};

TEST_F(CostCodesTest, TheElementStatesOfTheComparison) {
  const struct {
    uint8_t mode, deviceFlags, pointFlags, itemFlags, stateByte;
    uint8_t device, cable, terminal;
  } cases[] = {
      {2, 1, 0, 0, 0, kCostNew, kCostExisting, kCostNew},               // the element itself marked
      {1, 1, 0, 0, 0, kCostDismantled, kCostExisting, kCostDismantled}, // the same in a dismantling plan
      {2, 0, 0, 1, 0, kCostUsed, kCostUsed, kCostExisting},             // a marked connection end
      {2, 0, 1, 0, 0, kCostUsed, kCostExisting, kCostNew},              // a marked point; the whole strip marked
      {2, 0, 0, 0, 0, kCostExisting, kCostExisting, kCostExisting},     // nothing marked
      {2, 1, 0, 0, 4, kCostExcluded, kCostExisting, kCostNew},          // left out of the comparison
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    Mode(c.mode);
    const fittingplans::FittingPlaceList list = Comparison(c.deviceFlags, c.pointFlags, c.itemFlags, c.stateByte);
    EXPECT_EQ(DeviceCompareState(list, kApparatus), c.device);
    EXPECT_EQ(CableCompareState(list, 1, 2, 7), c.cable);
    EXPECT_EQ(TerminalCompareState(list, 1, 3, 4), c.terminal);
  }
  const fittingplans::FittingPlaceList list = Comparison(0, 0, 0, 0);
  EXPECT_EQ(DeviceCompareState(list, kApparatus + 1), kCostNotCompared);
  EXPECT_EQ(CableCompareState(list, 2, 2, 7), kCostNotCompared) << "another field's comparison";
  EXPECT_EQ(CableCompareState(list, 1, 1, 7), kCostNotCompared) << "another cable file";
  EXPECT_EQ(TerminalCompareState(list, 1, 2, 4), kCostNotCompared) << "another strip";
  EXPECT_EQ(TerminalCompareState(list, 2, 3, 4), kCostNotCompared) << "another place";
}

// A device's sub-elements are its connection points with their wire items and ends: a
// marked device part alone leaves the device existing.
TEST_F(CostCodesTest, AMarkedPartAloneLeavesTheDeviceExisting) {
  Mode(2);
  fittingplans::FittingPlaceList list = Comparison(0, 0, 0, 0);
  list[0].devices[0].parts[0].flags = fittingplans::kFitChanged;
  EXPECT_EQ(DeviceCompareState(list, kApparatus), kCostExisting);
}

TEST_F(CostCodesTest, TheDevicePassWritesAChangedCodeBackUnderTheFieldsHeading) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  ApparatusRecordDefaults(1, 1, 1);
  std::snprintf(s.record.designation, sizeof s.record.designation, "-Q3");
  s.record.state = kCostExisting;
  ASSERT_GE(ApparatusRecordWrite(1, kApparatus, 1, 1, 1), 0);
  analysis_page::FieldDeviceListed(kApparatus, "Q", "-Q3");
  Mode(2);
  const std::string heading = cp1250::FromUtf8("Költségkódok");
  SetCostCodesOfField(Comparison(1, 0, 0, 0), heading);  // Q3 is new
  SetCostCodesOfField(Comparison(1, 0, 0, 0), heading);  // and stays new: nothing to log
  ErrorLogClose();
  ASSERT_GE(ApparatusRecordRead(1, kApparatus, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.state, kCostNew) << "written back";
  std::string log;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_.Linux("")))
    if (entry.path().filename() == "Elemzes.txt") {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      log = cp1250::ToUtf8(bytes);
    }
  ASSERT_FALSE(log.empty());
  size_t lines = 0;
  for (size_t at = log.find("-Q3 --->Új...."); at != std::string::npos; at = log.find("-Q3 --->Új....", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << log;
  EXPECT_NE(log.find("Készülék......: "), std::string::npos) << log;
  EXPECT_NE(log.find("Költségkódok:"), std::string::npos) << log;
}

// A cable is logged under its number in its field's numbering, not its index.
TEST_F(CostCodesTest, TheCablePassLogsTheCableNumberOfItsField) {
  FieldUnit().currentField = 1;
  // The pass reads the cable files of the current field's folder.
  CableFieldFolderSet(1);
  FieldUnit().fieldWritable = 1;
  Places().records[0].field = 2;
  ProjectFieldNames().indent[1] = 40;
  ASSERT_EQ(CableFileRead(2), -1);
  Cables().index[6] = CableIndexEntry{0, 1, 1, 1, 2, {}};
  CableRecordDefaults();
  std::snprintf(Cables().record.fieldText, sizeof Cables().record.fieldText, "W7");
  Cables().record.zero78 = kCostNew;
  ASSERT_EQ(CableRecordWrite(6, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  Mode(2);
  SetCostCodesOfField(Comparison(0, 0, 1, 0), cp1250::FromUtf8("Költségkódok"));  // a used core: cable 7 is used
  ErrorLogClose();
  ASSERT_EQ(CableFileRead(2), 2);
  ASSERT_EQ(CableRecordRead(6, -1), 2);
  EXPECT_EQ(Cables().record.zero78, kCostUsed) << "written back";
  std::string log;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_.Linux("")))
    if (entry.path().filename() == "Elemzes.txt") {
      std::ifstream in(entry.path(), std::ios::binary);
      log = cp1250::ToUtf8(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
  EXPECT_NE(log.find("Kábel......: 46. -W7"), std::string::npos) << log;
}

// Terminal 5 of strip 4 of place 1 named "X5" by its own label, with a function
// description of its own, and terminal 4 without a name; both in use with `code`.
void NamedTerminalStrip(uint8_t code) {
  ConnectionPointTable& table = ConnectionPoints();
  table.count = 5;
  for (int e = 0; e < 5; ++e) {
    std::memset(&table.entries[e], 0, sizeof table.entries[e]);
    table.entries[e].inUse = 2;
    table.entries[e].value7 = code;
  }
  ConnectionPointEntry& named = table.entries[4];
  named.nameMode = 1;
  std::memcpy(named.sub[0].label, "X5", 3);
  std::snprintf(named.sub[0].text, sizeof named.sub[0].text, "%s", "Funkcio");
}

std::string AnalysisLog(const std::string& root) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.path().filename() == "Elemzes.txt") {
      std::ifstream in(entry.path(), std::ios::binary);
      return cp1250::ToUtf8(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
  return "";
}

// A terminal shown by its own name is logged by its label, not by its function text.
TEST_F(CostCodesTest, ATerminalWithItsOwnNameIsLoggedByItsLabel) {
  Places().records[0].planned = 1;
  ASSERT_EQ(OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0), -1);
  NamedTerminalStrip(kCostExisting);
  ASSERT_EQ(WriteFieldConnectionPoints(1, 4, 1), 0);
  DataBaseUnitClose(kConnectionPointsUnit);
  Mode(2);
  fittingplans::FittingPlaceList compare = Comparison(1, 0, 0, 0);
  compare[0].strips[0].terminals.push_back(compare[0].strips[0].terminals[0]);
  compare[0].strips[0].terminals[1].pointIndex = 3;
  SetCostCodesOfField(compare, cp1250::FromUtf8("Költségkódok"));
  ErrorLogClose();
  const std::string log = AnalysisLog(drive_.Linux(""));
  EXPECT_NE(log.find(":X5"), std::string::npos) << log;
  EXPECT_EQ(log.find("Funkcio"), std::string::npos) << log;
}

// The realization's fixing names a changed terminal the same way, and one without a name
// by the strip's number base + 1 + its index.
TEST_F(CostCodesTest, TheFixingLogsATerminalByItsLabelOrItsNumber) {
  NamedTerminalStrip(kCostNew);
  RealizationFixTextsLoad();
  RealizationFixOptions options;
  options.terminalFixed = true;
  int32_t existing = 0, fixed = 0;
  EXPECT_TRUE(TerminalStripEntriesUpdate(options, ConnectionPoints(), 10, "=J01+A1-X1", existing, fixed));
  EXPECT_EQ(fixed, 5);
  ErrorLogClose();
  const std::string log = AnalysisLog(drive_.Linux(""));
  EXPECT_NE(log.find("=J01+A1-X1:X5"), std::string::npos) << log;
  EXPECT_NE(log.find("=J01+A1-X1:14"), std::string::npos) << log;
  EXPECT_EQ(log.find("Funkcio"), std::string::npos) << log;
}

// A place's item list that cannot be stored says so: the realization then reports the
// list and leaves its count out.
TEST_F(CostCodesTest, AnItemListThatCannotBeStoredSaysSo) {
  ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
  cableentry::FieldMaterialList& list = *cableentry::FieldMaterials().list;
  std::memset(&list, 0, sizeof list);
  list.count = 1;
  list.entries[0].kind = 5;
  EXPECT_EQ(cableentry::FieldMaterialListWrite(1), 0);
  // A place whose element the field database does not hold.
  Places().records[0].valueA = 999;
  EXPECT_EQ(cableentry::FieldMaterialListWrite(1), 1);
  Places().records[0].valueA = analysis_page::kPlaceElement;
  EXPECT_EQ(cableentry::FieldMaterialListWrite(kPlaceMaximum + 1), 1) << "no such place";
  cableentry::FieldMaterialListFree();
}

}  // namespace
