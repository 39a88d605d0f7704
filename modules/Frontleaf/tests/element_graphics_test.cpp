// The Planwise element's drawing and group on the test base: the heights of a free and a
// device element, the two-row wrap, the mirrored layout, and the group with its two named
// blocks, numbers and graphic type read back as the module reads a placed element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base_state.h"
#include "buffer_records.h"
#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "functions/function_types.h"
#include "grafik_record.h"
#include "planwise/element_graphics.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;

namespace {

template <size_t N>
void FieldSet(char (&field)[N], const std::string& text) {
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

logicalnodes::FunctionTypeEntry Entry(const std::string& code, const std::string& text) {
  logicalnodes::FunctionTypeEntry e{};
  FieldSet(e.ANSICode, code);
  FieldSet(e.ANSIText, text);
  return e;
}

struct Drawn {
  int texts = 0, polylines = 0;
  std::vector<std::string> words;
  double topText = -1e9, bottomText = 1e9;
};

// The live records of the paste buffer, as the build left them.
Drawn PasteRecords() {
  DrawingDataAdress(0);
  const BufferRecords r = BufferRecordsWalk();
  DrawingDataAdress(1);
  Drawn d;
  d.texts = r.texts;
  d.polylines = r.polylines;
  d.words = r.words;
  for (double y : r.textYs) {
    d.topText = std::max(d.topText, y);
    d.bottomText = std::min(d.bottomText, y);
  }
  return d;
}

class PlanwiseElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    logicalnodes::PlanwiseFunctions() = logicalnodes::PlanwiseFunctionState{};
    FunctionListReset(logicalnodes::PlanwiseFunctions().list);
    PlanwiseDialog() = PlanwiseElementDialog{};
    std::snprintf(PlanwiseDialog().designation, sizeof PlanwiseDialog().designation, "Q1 vedelem");
  }
  void TearDown() override {
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    ModuleGlobalsRecord().host = nullptr;
  }
  // The base's undo file goes to a drive of the test's own.
  TempDrive drive_;
  double size_[2] = {0, 0};
};

TEST_F(PlanwiseElementTest, AFreeElementWithoutFunctionsShowsOneUnknownBox) {
  PlanwiseElementGraphicsBuild(size_, 0, 0);
  EXPECT_DOUBLE_EQ(size_[1], 18.5);
  EXPECT_GE(size_[0], 12.0);
  const Drawn d = PasteRecords();
  EXPECT_EQ(d.words, (std::vector<std::string>{"Q1 vedelem", "???"}));
  EXPECT_EQ(d.polylines, 2);  // the box and the frame
}

TEST_F(PlanwiseElementTest, HeightsFollowTheTypeLineAndTheTwoRowWrap) {
  PlanwiseElementDialog& dialog = PlanwiseDialog();
  dialog.deviceMode = 1;
  dialog.device = 3;
  ApparatusRecord& record = logicalnodes::PlanwiseFunctions().record;
  record.typeNumber = 4;
  std::snprintf(record.typeText, sizeof record.typeText, "REF615");
  PlanwiseElementGraphicsBuild(size_, 0, 0);
  EXPECT_DOUBLE_EQ(size_[1], 28.5);
  for (int i = 0; i < 12; ++i) {
    std::string code = "5";
    code += std::to_string(i);
    FunctionListAdd(logicalnodes::PlanwiseFunctions().list, Entry(code, "I>"));
  }
  PlanwiseElementGraphicsBuild(size_, 0, 1);
  EXPECT_DOUBLE_EQ(size_[1], 42.0);
  const double twoRowWidth = size_[0];
  PlanwiseElementGraphicsBuild(size_, 0, 0);
  EXPECT_DOUBLE_EQ(size_[1], 28.5);
  EXPECT_GT(size_[0], twoRowWidth);
}

// Mirrored, the designation lies at the bottom edge instead of the top.
TEST_F(PlanwiseElementTest, MirroringPutsTheHeaderBelowTheRow) {
  FunctionListAdd(logicalnodes::PlanwiseFunctions().list, Entry("50", ""));
  PlanwiseElementGraphicsBuild(size_, 0, 0);
  const Drawn normal = PasteRecords();
  EXPECT_DOUBLE_EQ(normal.topText, size_[1] - 2.5);
  PlanwiseElementGraphicsBuild(size_, 1, 0);
  const Drawn mirrored = PasteRecords();
  EXPECT_DOUBLE_EQ(mirrored.bottomText, 2.5);
  EXPECT_DOUBLE_EQ(mirrored.topText, size_[1] - 7.5);
}

TEST_F(PlanwiseElementTest, TheGroupCarriesItsBlocksNumbersAndType) {
  PlanwiseElementDialog& dialog = PlanwiseDialog();
  dialog.deviceMode = 1;
  dialog.device = 7;
  dialog.slot = 3;
  logicalnodes::FunctionTypeEntry shown = Entry("50", "I>"), hidden = Entry("27", "U<");
  hidden.hidden = 1;
  FunctionListAdd(logicalnodes::PlanwiseFunctions().list, shown);
  FunctionListAdd(logicalnodes::PlanwiseFunctions().list, hidden);
  PlanwiseElementWrite(1, 1);
  logicalnodes::PlanwiseFunctions().data = logicalnodes::PlanwiseDataBlock{};
  DrawingDataAdress(0);
  rewind_record();
  int groups = 0;
  while (uint8_t type = next_record(254, 1)) {
    if (type != REC_GROUP_START) continue;
    ++groups;
    EXPECT_EQ(GetGrafikType(), kPlanwiseDeviceElementType);
    const PlanwiseGroupNumbers numbers = PlanwiseGroupNumbersAt(get_record_adress(1002));
    EXPECT_EQ(numbers.device, 7);
    EXPECT_EQ(numbers.slot, 3);
    record_data_read(REC_GROUP_START);
    char name[51] = "";
    DbElemNamesGet(name, nullptr, nullptr);
    EXPECT_STREQ(name, kPlanwiseGroupName);
    ASSERT_EQ(logicalnodes::LoadPlanwiseFunctionTypes(), 1);
    const logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
    EXPECT_EQ(s.data.typeCount, 1);
    EXPECT_EQ(s.data.slot, 3);
    EXPECT_EQ(s.data.twoRows, 1);
    EXPECT_EQ(s.data.layoutFlags, 1);
    EXPECT_STREQ(s.data.designation, "Q1 vedelem");
    EXPECT_STREQ(s.device.entries[0].ANSICode, "50");
    // A block of another version is no function data, even beside valid types.
    logicalnodes::PlanwiseDataBlock other = s.data;
    std::memcpy(other.tag, "ANSI-V8.40", 11);
    JellDataAppend(logicalnodes::kPlanwiseDataName, reinterpret_cast<const uint8_t*>(&other), sizeof other);
    EXPECT_EQ(logicalnodes::LoadPlanwiseFunctionTypes(), 0);
    EXPECT_EQ(logicalnodes::PlanwiseFunctions().device.entries[0].ANSICode[0], 0);
  }
  EXPECT_EQ(groups, 1);
  DrawingDataAdress(1);
}

}  // namespace

namespace {

// A changed designation redraws every other placed element of the device; a changed
// function set only those whose shown functions changed.
TEST(DeviceElementMarks, OnlyTheElementsWhoseFunctionsChangedAreDrawnAgain) {
  logicalnodes::PlanwiseFunctions() = logicalnodes::PlanwiseFunctionState{};
  PlanwiseDialog() = PlanwiseElementDialog{};
  PlanwiseDialog().slot = 1;
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  for (int32_t slot : {1, 2, 3, 4}) logicalnodes::DeviceSlot(s.record, slot)->page = 1;
  logicalnodes::DeviceFunctionTable before{};
  before.entries[0] = Entry("50", "I>");
  before.entries[0].slots[0] = 2;
  before.entries[0].slots[1] = 3;
  before.entries[1] = Entry("51", "");
  before.entries[1].slots[0] = 4;
  s.device = before;
  s.device.entries[1] = Entry("51", "Ie>");  // another type on slot 4
  s.device.entries[1].slots[0] = 4;
  logicalnodes::DeviceFunctionCount(s.record) = 2;
  int32_t marks[12] = {};
  EXPECT_EQ(ChangedDeviceElementsFind(false, 2, marks, before), 1);
  EXPECT_EQ(std::vector<int32_t>(marks, marks + 5), (std::vector<int32_t>{0, 0, 0, 1, 0}));
  EXPECT_EQ(ChangedDeviceElementsFind(true, 2, marks, before), 1);
  EXPECT_EQ(std::vector<int32_t>(marks, marks + 5), (std::vector<int32_t>{0, 1, 1, 1, 0}));
  s.device = before;
  EXPECT_EQ(ChangedDeviceElementsFind(false, 2, marks, before), 0);
}

}  // namespace

namespace {

// The groups of the device on the drawing: their slot and the number of functions they
// show, in the order of the page.
std::vector<std::pair<int32_t, int32_t>> DeviceGroups() {
  std::vector<std::pair<int32_t, int32_t>> groups;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != kPlanwiseDeviceElementType) continue;
    const PlanwiseGroupNumbers numbers = PlanwiseGroupNumbersAt(get_record_adress(1002));
    record_data_read(REC_GROUP_START);
    groups.push_back({numbers.slot, logicalnodes::LoadPlanwiseFunctionTypes() ? logicalnodes::PlanwiseFunctions().data.typeCount : -1});
  }
  return groups;
}

// A function newly shown on slot 1 rebuilds the slot's element on the current page with
// it, at its place; the element of slot 2 stays.
TEST_F(PlanwiseElementTest, ARefreshRebuildsTheMarkedElementOfTheCurrentPage) {
  CurrentFieldState().pageNumber = 1;
  PlanwiseElementDialog& dialog = PlanwiseDialog();
  dialog.deviceMode = 1;
  dialog.device = 7;
  logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
  logicalnodes::FunctionTypeEntry a = Entry("50", "I>"), b = Entry("51", "");
  a.slots[0] = 1;
  a.slots[1] = 2;
  b.slots[0] = 2;
  FunctionListAdd(list, a);
  FunctionListAdd(list, b);
  // The paste factors of the base do not scale the element and stay as they were.
  BaseState* base = TitleBlockHost()->BaseStateRecord;
  ASSERT_NE(base, nullptr);
  const double doubled[2] = {2.0, 2.0};
  std::memcpy(base->PasteFactors, doubled, sizeof doubled);
  for (int32_t slot : {1, 2}) {
    dialog.slot = slot;
    list.entries[1].hidden = slot == 1 ? 1 : 0;
    PlanwiseElementWrite(0, 0);
    PlanwiseElementPlace(0, 1, 20.0 * slot, 10, 0);
    logicalnodes::DeviceSlot(logicalnodes::PlanwiseFunctions().record, slot)->page = 1;
  }
  double factors[2] = {0, 0};
  std::memcpy(factors, base->PasteFactors, sizeof factors);
  EXPECT_DOUBLE_EQ(factors[0], 2.0);
  EXPECT_DOUBLE_EQ(factors[1], 2.0);
  const double width = dialog.width;
  {
    DrawingDataAdress(1);
    rewind_record();
    while (uint8_t type = next_record(252, 1)) {
      if (type != REC_GROUP_START) continue;
      record_data_read(REC_GROUP_START);
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      EXPECT_NEAR(frame[2] - frame[0], width, 1e-6);
      break;
    }
  }
  const double one[2] = {1.0, 1.0};
  std::memcpy(base->PasteFactors, one, sizeof one);
  list.entries[1].hidden = 0;
  EXPECT_EQ(DeviceGroups(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}}));
  list.entries[1].slots[1] = 1;
  int32_t marks[12] = {1};
  dialog.slot = 2;
  // The slot's stored position is corrected to the element's: the record counts as changed.
  logicalnodes::DeviceSlot(logicalnodes::PlanwiseFunctions().record, 1)->x = 99.0;
  EXPECT_TRUE(DeviceElementsRefresh(marks));
  std::vector<std::pair<int32_t, int32_t>> after = DeviceGroups();
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 2}}));
  EXPECT_DOUBLE_EQ(logicalnodes::DeviceSlot(logicalnodes::PlanwiseFunctions().record, 1)->x, 20.0);
  EXPECT_EQ(dialog.slot, 2);
  // A slot that already holds the element's page and position changes nothing.
  EXPECT_FALSE(DeviceElementsRefresh(marks));
  DrawingDataAdress(1);
  grafik_layers_clear();
}

}  // namespace
