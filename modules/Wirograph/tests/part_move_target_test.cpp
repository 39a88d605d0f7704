// An appended type moved to a stored device through the real part move dialogs, with
// the module's main window as the commit's owner: the target keeps its own name,
// construction, appended-type flags, inscription table and material list, whichever
// way its dialog chose it; a target chosen by its row and then cancelled leaves the
// source's edit fields as the modify dialog had them.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "device_page_fixture.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "devices/device_store.h"
#include "logical/logical_page.h"
#include "parts/part_move.h"
#include "parts/part_move_dialogs.h"
#include "parts/part_move_run.h"
#include "plans/device_signs.h"
#include "plans/linked_materials.h"
#include "raster/wires/raster_symbols.h"
#include "segbase.h"
#include "stores/letter_lists.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kTarget = 7, kSource = 8;
constexpr int32_t kColumn = 20, kRow = 20;
constexpr uint32_t kOrigin = raster::kCellOccupied | raster::kCellOrigin;

// The bytes of a block filled with `tag`, so that the target's and the source's differ.
template <size_t N>
void Fill(uint8_t (&block)[N], uint8_t tag) {
  for (size_t i = 0; i < N; ++i) block[i] = static_cast<uint8_t>(tag + i % 7);
}
uint8_t* Materials(ApparatusRecord& r) { return reinterpret_cast<uint8_t*>(&r) + kApparatusMaterialOffset; }

class PartMoveTargetTest : public DevicePageTest {
 protected:
  void SetUp() override {
    DevicePageTest::SetUp();
    host_.MainWindowHandle = resources_->owner();
    // K1 is the target: a typed device of its own name, construction and blocks.
    ApparatusStore& t = DeviceK1(1);
    ApparatusRecord& r = t.record;
    r.typeNumber = 30;
    r.secondNumber = 5;
    r.optionByte = 3;
    r.place = 1;
    RecordTextSet(r.comment, "Celnev");
    RecordTextSet(r.typeText, "Celtipus");
    for (size_t i = 0; i + 1 < sizeof r.inscription; ++i) r.inscription[i] = static_cast<char>('a' + i % 20);
    uint8_t materials[1212];
    Fill(materials, 40);
    std::memcpy(Materials(r), materials, sizeof materials);
    t.symbols.symbol[0].symbolNumber = 5;
    Write(kTarget);
    targetRecord_ = r;
    // K2 is the source: main type 10 with part 0, appended type 20 ("B") with part 1
    // placed on the current page.
    ApparatusStore& s = DeviceK1(2);
    ApparatusRecord& q = s.record;
    RecordTextSet(q.designation, "K2");
    q.typeNumber = 10;
    q.secondNumber = 33;
    q.optionByte = 0x40;
    q.place = 1;
    RecordTextSet(q.comment, "Forras");
    std::memset(q.inscription, 'S', sizeof q.inscription - 1);
    std::memset(Materials(q), 0x5A, 1212);
    q.groupType[0] = 20;
    RecordTextSet(q.groupName[0], "B");
    RecordTextSet(q.groupTypeText[0], "Segedtipus");
    q.tableAStart = 1;
    q.tableA[0] = 1;
    for (ApparatusSymbolRecord* part : {&s.symbols.symbol[0], &s.symbols.symbol[1]}) part->symbolNumber = 5;
    ApparatusSymbolRecord& placed = s.symbols.symbol[1];
    placed.placed = 1;
    placed.page = 1;
    placed.column = kColumn;
    placed.row = kRow;
    *logical::LogicalWordRef(1, kColumn, kRow) = static_cast<int32_t>(kOrigin);
    *logical::LogicalWordRef(3, kColumn, kRow) = 2 << raster::kCellPartShift | kSource << raster::kCellElementShift;
    Write(kSource);
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{};
    lists.codes[0].group = 1;
    RecordTextSet(lists.codes[0].code, "K");
    ASSERT_EQ(SignCodesWrite(1), 0);
    lists.numberCount = 2;
    const std::pair<int32_t, const char*> numbers[2] = {{kTarget, "K1"}, {kSource, "K2"}};
    for (int i = 0; i < 2; ++i) {
      lists.numbers[i] = SignNumberEntry{};
      lists.numbers[i].apparatus = numbers[i].first;
      lists.numbers[i].place = 1;
      RecordTextSet(lists.numbers[i].designation, numbers[i].second);
    }
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
    SourceOpened();
  }
  void TearDown() override {
    host_.MainWindowHandle = nullptr;
    DevicePageTest::TearDown();
  }
  static void Write(int32_t device) {
    ASSERT_EQ(DataBaseSetSegmens(1, 3, device, circuit::kDeviceElementSegments), 0);
    ASSERT_EQ(ApparatusRecordWrite(1, device, 1, 1, 1), 0);
  }
  // The modify dialog on the source's appended part, with edits of its own not stored.
  static void SourceOpened() {
    ASSERT_EQ(circuit::DeviceEditLoad(1, kSource), 0);
    circuit::DeviceEditState& e = circuit::DeviceEdit();
    e.part = 1;
    e.partKind = 0;
    DeviceListMemory() = DeviceListState{};
    modulelib::DeviceEdit() = modulelib::DeviceEditState{};
    modulelib::DeviceEdit().device = kSource;
    modulelib::DeviceEdit().entryIndex = 1;
    circuit::LoadEditFields(nullptr);
    RecordTextSet(e.naming, "Forras szerkesztve");
    e.state = 2;
    e.optionA = 1;
    e.construct = 44;
    e.railPosition = 12;
    e.railNumber = 4;
    DeviceRail() = DeviceRailFields{12, 4, 1};
    PartMove() = PartMoveState{};
    PartMove().mode = kMoveAppendedType;
  }
  ApparatusRecord targetRecord_{};
};

// The target's number typed into the number box, or its row chosen after that.
struct Choice {
  bool byRow = false;
  int end = IDOK;
  bool rowTaken = false;
};

int ChooseTarget(HWND dialog, const char*, void* context) {
  auto* c = static_cast<Choice*>(context);
  AutomationClick(dialog, 10404);
  if (c->byRow) {
    HWND list = GetDlgItem(dialog, 10408);
    const DeviceListState& m = DeviceListMemory();
    const int rows = ListView_GetItemCount(list);
    for (int row = 0; row < rows && row < static_cast<int>(sizeof m.rowIndex / sizeof m.rowIndex[0]); ++row) {
      if (m.rowIndex[row] != 0) continue;  // the letter list's entry of K1
      ListView_SetItemState(list, row, 0, LVIS_SELECTED);
      ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
      c->rowTaken = DeviceEdit().device == kTarget;
    }
  }
  AutomationClick(dialog, c->end);
  return AUTOMATION_DIALOG_DONE;
}

void Answer(Choice* choice) {
  AutomationAnswerDialog("DevicePartMove", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("TervjelSorszamBox", [](HWND entry, const char*, void*) {
    AutomationSetText(entry, 10404, "1");
    AutomationClick(entry, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("SubDevicePartMovePart", ChooseTarget, choice);
}

// The move confirmed on the target `byRow` chose; what the target holds after the move.
void ExpectTargetKept(bool byRow, HWND owner, const ApparatusRecord& target) {
  Choice choice;
  choice.byRow = byRow;
  Answer(&choice);
  ASSERT_EQ(DevicePartMoveDlg(owner), 1);
  if (byRow) {
    EXPECT_TRUE(choice.rowTaken);
  }
  ASSERT_EQ(DeviceEdit().device, kTarget);
  EXPECT_EQ(DevicePartMoveExecute(kColumn, kRow, kSource, 2), 1);
  ASSERT_GE(ApparatusRecordRead(1, kTarget, 1, 1), 0);
  ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(r.groupType[0], 20) << "the moved type is the target's";
  EXPECT_STREQ(r.comment, "Celnev") << "the main window shows no name: the target's stays";
  EXPECT_EQ(r.secondNumber, 5);
  EXPECT_EQ(r.optionByte, 3);
  EXPECT_EQ(std::memcmp(r.inscription, target.inscription, sizeof r.inscription), 0);
  EXPECT_EQ(std::memcmp(Materials(r), reinterpret_cast<const uint8_t*>(&target) + kApparatusMaterialOffset, 1212), 0);
}

TEST_F(PartMoveTargetTest, AStoredTargetChosenByItsNumberKeepsItsOwnNameDataAndBlocks) {
  ExpectTargetKept(false, resources_->owner(), targetRecord_);
}

TEST_F(PartMoveTargetTest, AStoredTargetChosenByItsRowKeepsItsOwnNameDataAndBlocks) {
  ExpectTargetKept(true, resources_->owner(), targetRecord_);
}

TEST_F(PartMoveTargetTest, ACancelledTargetLeavesTheSourcesEditFields) {
  Choice choice;
  choice.byRow = true;
  choice.end = IDCANCEL;
  Answer(&choice);
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  std::vector<uint8_t> inscription(std::begin(e.inscription), std::end(e.inscription));
  std::vector<uint8_t> materials(std::begin(e.materials), std::end(e.materials));
  EXPECT_EQ(DevicePartMoveDlg(resources_->owner()), 0);
  EXPECT_TRUE(choice.rowTaken);
  EXPECT_STREQ(e.naming, "Forras szerkesztve");
  EXPECT_EQ(e.state, 2);
  EXPECT_EQ(e.optionA, 1);
  EXPECT_EQ(e.construct, 44);
  EXPECT_EQ(e.railPosition, 12);
  EXPECT_EQ(e.railNumber, 4);
  EXPECT_EQ(std::vector<uint8_t>(std::begin(e.inscription), std::end(e.inscription)), inscription);
  EXPECT_EQ(std::vector<uint8_t>(std::begin(e.materials), std::end(e.materials)), materials);
  EXPECT_EQ(DeviceRail().position, 12);
  EXPECT_EQ(DeviceRail().number, 4);
  EXPECT_EQ(e.device.record.secondNumber, 33) << "the source as the modify dialog has it";
}

}  // namespace
