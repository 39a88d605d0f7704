// The device modify dialog over a device with two parts placed on the current page, as a
// user drives it: a new designation picked with the designation button goes into the
// device record and the designation lists at OK, and the device's other part, which
// shows the designation, is erased and drawn again on the page with its graphics stored
// afresh; the rail button opens the rail position dialog of a terminal-type device, and
// the symbol picture button the picture dialog of a symbol part.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "device_page_fixture.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/device_store.h"
#include "plans/device_edit.h"
#include "devices/device_modify_dialog.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "wirograph_resources.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDevice = 7;
constexpr int32_t kPicked[2] = {10, 10}, kOther[2] = {30, 30};

void Cell(const int32_t at[2], int32_t part) {
  *logical::LogicalWordRef(1, at[0], at[1]) = static_cast<int32_t>(raster::kCellOccupied | raster::kCellOrigin);
  *logical::LogicalWordRef(3, at[0], at[1]) = part << raster::kCellPartShift | kDevice << raster::kCellElementShift;
}

struct CellVisit {
  int32_t column, row;
};
std::vector<CellVisit>* g_cells = nullptr;

class DeviceModifyPartsTest : public DevicePageTest {
 protected:
  void SetUp() override {
    DevicePageTest::SetUp();
    // Code K in group 1: K1 is the device, the only number of the code.
    LetterListStore& lists = LetterLists();
    lists = LetterListStore{};
    lists.codeCount = 1;
    lists.codes[0].group = 1;
    RecordTextSet(lists.codes[0].code, "K");
    ASSERT_EQ(SignCodesWrite(1), 0);
    lists.numberCount = 1;
    lists.numbers[0] = SignNumberEntry{};
    lists.numbers[0].apparatus = kDevice;
    RecordTextSet(lists.numbers[0].designation, "K1");
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
    // Device 7, two parts of symbol 5 placed on page 1, both showing the designation.
    ApparatusStore& s = DeviceK1(2);
    s.record.railPosition = -1;
    for (int i = 0; i < 2; ++i) {
      ApparatusSymbolRecord& part = s.symbols.symbol[i];
      part.symbolNumber = 5;
      part.placed = 2;
      part.page = 1;
      part.designationMark = 1;
      part.column = static_cast<int16_t>(i == 0 ? kPicked[0] : kOther[0]);
      part.row = static_cast<int16_t>(i == 0 ? kPicked[1] : kOther[1]);
    }
    ASSERT_EQ(DataBaseSetSegmens(1, 3, kDevice, circuit::kDeviceElementSegments), 0);
    ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 1, 1), 0);
    logical::ClearLogicalPage();
    Cell(kPicked, 1);
    Cell(kOther, 2);
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(logical::LogicalPageWrite(1), -1);
    g_cells = &cells_;
    DeviceCellMarkHookSet([](int32_t kind, int32_t column, int32_t row) {
      if (kind == 3) g_cells->push_back({column, row});
    });
  }
  void TearDown() override {
    DeviceCellMarkHookSet(nullptr);
    g_cells = nullptr;
    AutomationAnswerDialog("KeszulekModositBox", nullptr, nullptr);
    DevicePageTest::TearDown();
  }
  static int GraphicsLength(int32_t part) {
    std::vector<uint8_t> graphics(1 << 20);
    int length = 0;
    DataBaseSegmensRead(1, 3, kDevice, circuit::kDeviceSymbolGraphicsSegment + part, graphics.data(),
                        static_cast<int>(graphics.size()), &length);
    return length;
  }
  std::vector<CellVisit> cells_;
};

struct Visit {
  bool designationEnabled = false, railEnabled = false, pictureEnabled = false;
  std::vector<int> clicks;
};

int DriveModify(HWND dialog, const char*, void* context) {
  Visit& v = *static_cast<Visit*>(context);
  v.designationEnabled = IsWindowEnabled(GetDlgItem(dialog, 10404)) != FALSE;
  v.railEnabled = IsWindowEnabled(GetDlgItem(dialog, 1503)) != FALSE;
  v.pictureEnabled = IsWindowEnabled(GetDlgItem(dialog, 31000)) != FALSE;
  for (int id : v.clicks) AutomationClick(dialog, id);
  return AUTOMATION_DIALOG_DONE;
}

// The designation dialog: the free number 2, behind the code's list, taken.
int PickK2(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 10201, 1);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DeviceModifyPartsTest, ANewDesignationIsStoredAndTheOtherPartsDrawnAgain) {
  Visit visit;
  visit.clicks = {10404, IDOK};
  AutomationAnswerDialog("KeszulekModositBox", DriveModify, &visit);
  AutomationAnswerDialog("KeszulekTervBox", PickK2, nullptr);
  ASSERT_EQ(GraphicsLength(1), 0);
  EXPECT_NE(DeviceModifyDlg(kPicked[0], kPicked[1], kDevice, 1, 0, 0), 0);
  AutomationAnswerDialog("KeszulekTervBox", nullptr, nullptr);
  EXPECT_TRUE(visit.designationEnabled);
  EXPECT_TRUE(visit.pictureEnabled);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "KeszulekTervBox", 0), 0);

  ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
  EXPECT_STREQ(Apparatus().record.designation, "K2");
  ASSERT_GE(SignNumbersRead(1, 1), 0);
  EXPECT_EQ(LetterLists().numbers[0].apparatus, kDevice);
  EXPECT_STREQ(LetterLists().numbers[0].designation, "K2") << "the device's entry carries the new number";

  // The other part: erased and drawn again on the page, its graphics stored.
  int visits = 0;
  for (const CellVisit& c : cells_) visits += c.column == kOther[0] && c.row == kOther[1];
  EXPECT_EQ(visits, 2);
  EXPECT_GT(GraphicsLength(1), 0);
}

// Without any change the accept stores and draws nothing beyond the picked cell.
TEST_F(DeviceModifyPartsTest, AnAcceptWithoutChangesDrawsNoOtherPart) {
  Visit visit;
  visit.clicks = {IDOK};
  AutomationAnswerDialog("KeszulekModositBox", DriveModify, &visit);
  EXPECT_NE(DeviceModifyDlg(kPicked[0], kPicked[1], kDevice, 1, 0, 0), 0);
  for (const CellVisit& c : cells_) EXPECT_FALSE(c.column == kOther[0] && c.row == kOther[1]);
  EXPECT_EQ(GraphicsLength(1), 0);
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
  EXPECT_STREQ(Apparatus().record.designation, "K1");
}

// A device without type given a type name of its own: every placed part shows it, so
// the accept draws the other part again as well.
TEST_F(DeviceModifyPartsTest, ANewTypeNameOfADeviceWithoutTypeDrawsItsPartsAgain) {
  Visit visit;
  visit.clicks = {10304, IDOK};
  AutomationAnswerDialog("KeszulekModositBox", DriveModify, &visit);
  AutomationAnswerDialog("WithoutTypeDeviceSetBox", [](HWND dialog, const char*, void*) {
    SetDlgItemTextA(dialog, 1633, "Segedrele");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1633, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1633)));
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_NE(DeviceModifyDlg(kPicked[0], kPicked[1], kDevice, 1, 0, 0), 0);
  AutomationAnswerDialog("WithoutTypeDeviceSetBox", nullptr, nullptr);
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
  EXPECT_STREQ(Apparatus().record.typeText, "Segedrele");
  int visits = 0;
  for (const CellVisit& c : cells_) visits += c.column == kOther[0] && c.row == kOther[1];
  EXPECT_EQ(visits, 2);
  EXPECT_GT(GraphicsLength(1), 0);
}

// A terminal-type device: the rail button opens the rail position dialog, whose choice
// the accept stores.
TEST_F(DeviceModifyPartsTest, TheRailButtonOfATerminalTypeDeviceSetsItsRailPosition) {
  ApparatusStore& s = Apparatus();
  s.record.terminalDevice = 1;
  s.record.railPosition = 12;
  s.record.railNumber = 1;
  ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 0, 0), 0);
  Visit visit;
  visit.clicks = {1503, IDOK};
  AutomationAnswerDialog("KeszulekModositBox", DriveModify, &visit);
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 501);  // the end of the rail
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_NE(DeviceModifyDlg(kPicked[0], kPicked[1], kDevice, 1, 0, 0), 0);
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", nullptr, nullptr);
  EXPECT_TRUE(visit.railEnabled);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "VizazaveSorkapocsKeszBox", 0), 0);
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
  EXPECT_EQ(Apparatus().record.railPosition, 9999);
}

// The symbol picture of the picked part: what its dialog set is written at OK, even when
// the picture dialog itself was left with Cancel.
TEST_F(DeviceModifyPartsTest, TheSymbolPictureSetInItsDialogIsWrittenAtOk) {
  Visit visit;
  visit.clicks = {31000, IDOK};
  AutomationAnswerDialog("KeszulekModositBox", DriveModify, &visit);
  AutomationAnswerDialog("SymbolPictureSet", [](HWND dialog, const char*, void*) {
    SetDlgItemTextA(dialog, 32428, "Szivattyu");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(32428, CBN_EDITCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, 32428)));
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_NE(DeviceModifyDlg(kPicked[0], kPicked[1], kDevice, 1, 0, 0), 0);
  AutomationAnswerDialog("SymbolPictureSet", nullptr, nullptr);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SymbolPictureSet", 0), 0);
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(Apparatus().symbols.symbol[0].nominalText), "Szivattyu");
}

// The device as read loaded into the edit fields, under its letter list entry.
circuit::DeviceEditState& StoredDeviceEdited() {
  modulelib::DeviceEditState& d = modulelib::DeviceEdit();
  d = modulelib::DeviceEditState{};
  d.device = kDevice;
  d.entryIndex = 0;
  circuit::LoadEditFields(nullptr);
  return circuit::DeviceEdit();
}

// The commit of a stored device's edits: only a terminal-type device keeps a rail
// position of its own; any other gets none and the rail of its mounting place.
TEST_F(DeviceModifyPartsTest, ACommitGivesOnlyATerminalTypeDeviceARailOfItsOwn) {
  ApparatusStore& s = Apparatus();
  s.record.rail = 0x0203;
  s.record.railPosition = 17;
  s.record.railNumber = 9;
  ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 0, 0), 0);
  struct Case {
    uint8_t terminalType;
    int16_t position;
    uint8_t number;
  } const cases[] = {{0, -1, 3}, {1, 40, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.terminalType);
    ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
    circuit::DeviceEditState& e = StoredDeviceEdited();
    e.optionB = c.terminalType;
    e.railPosition = 40;
    e.railNumber = 5;
    e.option = 1;
    EXPECT_EQ(circuit::CommitDeviceEdits(nullptr, 0), 0);
    ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
    EXPECT_EQ(Apparatus().record.railPosition, c.position);
    EXPECT_EQ(Apparatus().record.railNumber, c.number);
    EXPECT_EQ(Apparatus().record.oppositeSide, 1);
  }
}

// The construction name is the sub-dialogs' to store: a commit after one stored it writes
// the record with the stored text, not the edit copy taken when the device was loaded;
// with no change at all nothing is written.
TEST_F(DeviceModifyPartsTest, ACommitKeepsTheConstructionNameASubDialogStored) {
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
  circuit::DeviceEditState& e = StoredDeviceEdited();
  if (e.optionB == 0) e.railPosition = -1, e.railNumber = static_cast<uint8_t>(Apparatus().record.rail);
  Apparatus().record.railPosition = e.railPosition;
  Apparatus().record.railNumber = e.railNumber;
  ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 0, 0), 0);
  const std::vector<uint8_t> before = ReadSegment(1, 3, kDevice, 1);
  EXPECT_EQ(circuit::CommitDeviceEdits(nullptr, 0), 0);
  EXPECT_EQ(ReadSegment(1, 3, kDevice, 1), before) << "nothing changed, nothing written";

  RecordTextSet(Apparatus().record.nominal, "uj konstrukcio");
  EXPECT_EQ(circuit::CommitDeviceEdits(nullptr, 0), 0);
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
  EXPECT_STREQ(Apparatus().record.nominal, "uj konstrukcio");
  EXPECT_NE(ReadSegment(1, 3, kDevice, 1), before) << "the record was written";
}

// A commit whose record cannot be written is no success (Segbase tells the user why): the
// part move that asked for it stops before it gives the target the moved parts.
TEST_F(DeviceModifyPartsTest, ACommitThatCannotWriteTheRecordSaysSo) {
  ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
  RecordTextSet(StoredDeviceEdited().naming, "Masik nev");
  // An element number beyond what the field's database holds: Segbase refuses the write.
  modulelib::DeviceEdit().device = 30000;
  AutomationLogClear();
  EXPECT_EQ(circuit::CommitDeviceEdits(nullptr, 0), -1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "ElemSegmensWrite", 0), 0) << "the user is told";
}

// The edit fields take the record's rail; a record naming no rail stands on its
// mounting place.
TEST_F(DeviceModifyPartsTest, TheEditFieldsTakeTheRecordsRailOrThePlaces) {
  struct Case {
    uint8_t number;
    int32_t place;
    uint8_t shown;
  } const cases[] = {{9, 4, 9}, {0, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.number);
    ASSERT_GE(ApparatusRecordRead(1, kDevice, 1, 1), 0);
    Apparatus().record.railPosition = 12;
    Apparatus().record.railNumber = c.number;
    Apparatus().record.place = static_cast<int16_t>(c.place);
    DeviceRail() = DeviceRailFields{};
    circuit::LoadEditFields(nullptr);
    EXPECT_EQ(DeviceRail().position, 12);
    EXPECT_EQ(DeviceRail().number, c.shown);
  }
}

}  // namespace
