// The designation-letter device list: which entries its switches list (the stored
// devices, the free numbers, always the current entry), the free numbers after the last
// entry up to 256, the current entry's row selected and the record being edited kept;
// and a chosen row: a stored device loaded with the controls of a stored device, a free
// number taken as a new device, a row without entry refused.
#include <gtest/gtest.h>

#include "devices/device_store.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "segbase.h"
#include "plans/device_signs.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "win32_commctrl.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSuffix = 1614, kNewStructure = 1621, kSubPartStructure = 1622, kNumberButton = 10404;
constexpr int kRailOption = 1501, kRailButton = 1503, kTypeName = 1722;
constexpr int kHeader = 1106, kAppendTypes = 10305, kModifyAll = 1640, kMaker = 4102;
// What a designation-letter row lets the user edit.
constexpr int kRowControls[6] = {10410, 10406, 1108, 10409, 2071, 2072};

class SignListDevices : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 0, 40, 0});
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    DeviceListMemory() = DeviceListState{};
    ::SignListDevices() = SignListSwitches{};
    modulelib::DeviceEdit() = modulelib::DeviceEditState{};
    RecordTextSet(modulelib::DeviceEdit().signCode, "K");
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 300, nullptr, nullptr, nullptr, nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 780, 200, dialog_,
                            reinterpret_cast<HMENU>(10408), nullptr, nullptr);
    for (int i = 0; i < 12; ++i) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 60;
      SendMessageA(list_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    for (int id : {kSuffix, kNewStructure, kSubPartStructure, kNumberButton, kRailOption, kRailButton, kTypeName,
                   kHeader, kAppendTypes, kModifyAll, kMaker, 10410, 10406, 1108, 10409, 2071, 2072, 1511, 1690, 10504})
      CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | (id == kRailOption ? BS_AUTOCHECKBOX : 0), 0, 0, 40,
                      14, dialog_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    record_ = DeviceListRecord(kAparatSignList);
    // Device 5 is stored as K1; K2 is free, K3 the device being entered (the current entry).
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::strcpy(s.record.comment, "Főkapcsoló"_cp);
    std::strcpy(s.record.designation, "K1");
    s.record.symbolCount = 3;
    s.record.terminalCount = 6;
    ASSERT_EQ(ApparatusRecordWrite(1, 5, 1, 1, 1), 0);
    LetterListStore& letters = LetterLists();
    letters.numberCount = 3;
    const std::pair<int32_t, const char*> entries[3] = {{5, "K1"}, {0, "K2"}, {circuit::kNewDevice, "K3"}};
    for (int i = 0; i < 3; ++i) {
      letters.numbers[i] = SignNumberEntry{};
      letters.numbers[i].apparatus = entries[i].first;
      std::strcpy(letters.numbers[i].designation, entries[i].second);
    }
    modulelib::DeviceEdit().entryIndex = 2;
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    SegbaseTest::TearDown();
  }
  std::string Cell(int row, int column) const {
    char text[128] = "";
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list_, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
  }
  int Rows() const { return static_cast<int>(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0)); }
  bool Shown(int id) const { return (GetWindowLongA(GetDlgItem(dialog_, id), GWL_STYLE) & WS_VISIBLE) != 0; }
  HWND dialog_ = nullptr, list_ = nullptr;
  ListControlDesc record_{};
};

TEST_F(SignListDevices, TheSwitchesChooseTheRowsAndTheCurrentEntryIsAlwaysListedAndSelected) {
  struct Case {
    int32_t all, free;
    int rows;
    std::vector<std::string> designations;  // column 2 of the first rows
  };
  const Case cases[] = {
      {1, 1, 256, {"-K1", "-K2   ", "-K3", "-K4   "}},
      {1, 0, 2, {"-K1", "-K3"}},
      {0, 1, 255, {"-K2   ", "-K3", "-K4   "}},
      {0, 0, 1, {"-K3"}},
  };
  // The fill reads each device: the record being edited comes back.
  RecordTextSet(circuit::DeviceEdit().device.record.comment, "szerkesztett");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.all) + std::to_string(c.free));
    ::SignListDevices().allDevices = c.all;
    ::SignListDevices().freeNumbers = c.free;
    FillSignListDevices(dialog_, list_, &record_);
    ASSERT_EQ(Rows(), c.rows);
    EXPECT_EQ(record_.rowCount, c.rows);
    for (size_t row = 0; row < c.designations.size(); ++row) EXPECT_EQ(Cell(row, 2), c.designations[row]) << row;
    const int current = static_cast<int>(std::find(c.designations.begin(), c.designations.end(), "-K3") -
                                         c.designations.begin());
    EXPECT_EQ(record_.currentRow, current);
    EXPECT_EQ(DeviceListMemory().rowIndex[current], 2);
    EXPECT_EQ(modulelib::DeviceEdit().entryIndex, 2);
    EXPECT_EQ(Cell(current, 3), "---") << "the entry has no device yet";
    if (c.free) {
      EXPECT_EQ(Cell(c.rows - 1, 2), "-K256 ") << "the free numbers run up to 256";
      EXPECT_EQ(DeviceListMemory().rowIndex[c.rows - 1], -1);
    }
    EXPECT_STREQ(circuit::DeviceEdit().device.record.comment, "szerkesztett");
  }
  EXPECT_EQ(Cell(0, 2), "-K3");

  // A number that an entry's designation already holds is not offered as free again.
  std::strcpy(LetterLists().numbers[2].designation, "K9");
  ::SignListDevices() = SignListSwitches{};
  FillSignListDevices(dialog_, list_, &record_);
  ASSERT_EQ(Rows(), 255);
  EXPECT_EQ(Cell(2, 2), "-K9");
  EXPECT_EQ(Cell(7, 2), "-K8   ");
  EXPECT_EQ(Cell(8, 2), "-K10  ");
}

TEST_F(SignListDevices, AChosenRowLoadsItsDeviceAndARowWithoutEntryIsRefused) {
  FillSignListDevices(dialog_, list_, &record_);
  ASSERT_EQ(Rows(), 256);

  ASSERT_TRUE(circuit::SignListRowSelected(dialog_, 0));
  EXPECT_EQ(modulelib::DeviceEdit().device, 5);
  EXPECT_EQ(modulelib::DeviceEdit().entryIndex, 0);
  EXPECT_STREQ(Apparatus().record.comment, "Főkapcsoló"_cp);
  EXPECT_EQ(Apparatus().record.tableAStart, 3) << "without appended types its parts are the main type's";
  EXPECT_EQ(Apparatus().record.tableBStart, 6);
  char number[8] = "";
  GetDlgItemTextA(dialog_, kNumberButton, number, sizeof number);
  EXPECT_STREQ(number, "1");
  EXPECT_TRUE(Shown(kSuffix));
  EXPECT_TRUE(Shown(kSubPartStructure));
  EXPECT_FALSE(Shown(kNewStructure));

  ASSERT_TRUE(circuit::SignListRowSelected(dialog_, 1));
  EXPECT_EQ(modulelib::DeviceEdit().device, 0);
  EXPECT_EQ(Apparatus().record.comment[0], 0) << "a free number is a new device's";
  GetDlgItemTextA(dialog_, kNumberButton, number, sizeof number);
  EXPECT_STREQ(number, "2");
  EXPECT_FALSE(Shown(kSuffix));
  EXPECT_FALSE(Shown(kSubPartStructure));
  EXPECT_TRUE(Shown(kNewStructure));

  for (int row : {3, 255, 300, -1}) {
    EXPECT_FALSE(circuit::SignListRowSelected(dialog_, row)) << row;
    EXPECT_EQ(modulelib::DeviceEdit().entryIndex, 1) << row;
  }
}

// A chosen row shows its device's rail: a stored terminal-type device its own, with the
// rail option pair enabled; a number without a device the module's place and no
// position, the pair disabled.
TEST_F(SignListDevices, AChosenRowShowsItsDevicesRailAndTypeName) {
  ASSERT_GE(ApparatusRecordRead(1, 5, 1, 1), 0);
  ApparatusRecord& r = Apparatus().record;
  r.terminalDevice = 1;
  r.railPosition = 40;
  r.railNumber = 7;
  r.oppositeSide = 1;
  std::strcpy(r.typeText, "Sorkapocs");
  ASSERT_EQ(ApparatusRecordWrite(1, 5, 1, 1, 1), 0);
  modulelib::DeviceEdit().place = 0x0203;
  FillSignListDevices(dialog_, list_, &record_);

  ASSERT_TRUE(circuit::SignListRowSelected(dialog_, 0));
  EXPECT_EQ(DeviceRail().position, 40);
  EXPECT_EQ(DeviceRail().number, 7);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog_, kRailOption)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog_, kRailButton)));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kRailOption), BST_CHECKED) << "the terminals on the opposite side";
  char type[40] = "";
  GetDlgItemTextA(dialog_, kTypeName, type, sizeof type);
  EXPECT_STREQ(type, "Sorkapocs");

  ASSERT_TRUE(circuit::SignListRowSelected(dialog_, 1));
  EXPECT_EQ(DeviceRail().position, -1);
  EXPECT_EQ(DeviceRail().number, 3) << "the low byte of the module's place";
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog_, kRailOption)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog_, kRailButton)));
}

std::string Text(HWND dialog, int id) {
  char text[80] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// A row's device made current: a stored device read with its placed parts marked by
// their index and the type buttons enabled only for a typed device; no row or no
// device leaves the controls empty and disabled.
TEST_F(SignListDevices, ARowsDeviceIsLoadedWithItsPlacedPartsMarked) {
  ASSERT_GE(ApparatusRecordRead(1, 5, 1, 1), 0);
  for (int i : {0, 2}) Apparatus().symbols.symbol[i].placed = 2;
  Apparatus().record.typeNumber = 12;
  ASSERT_EQ(ApparatusRecordWrite(1, 5, 1, 1, 1), 0);
  modulelib::DeviceEdit().device = 5;
  for (int32_t typeNumber : {12, 0}) {
    SCOPED_TRACE(typeNumber);
    ASSERT_GE(ApparatusRecordRead(1, 5, 1, 1), 0);
    Apparatus().record.typeNumber = static_cast<int16_t>(typeNumber);
    ASSERT_EQ(ApparatusRecordWrite(1, 5, 1, 1, 1), 0);
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    modulelib::DeviceEdit().recordChanged = 1;
    circuit::LoadDeviceForSignList(dialog_, 0);
    const ApparatusSymbolBlock& parts = Apparatus().symbols;
    EXPECT_EQ(parts.symbol[0].symbolIndex, 1);
    EXPECT_EQ(parts.symbol[1].symbolIndex, 0) << "not placed";
    EXPECT_EQ(parts.symbol[2].symbolIndex, 3);
    EXPECT_STREQ(circuit::DeviceEdit().naming, "Főkapcsoló"_cp);
    EXPECT_EQ(modulelib::DeviceEdit().recordChanged, 0);
    for (int id : {kHeader, kAppendTypes, kModifyAll})
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog_, id)) != FALSE, typeNumber > 0) << id;
    for (int id : kRowControls) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog_, id))) << id;
  }
  modulelib::DeviceEdit().device = -1;
  circuit::LoadDeviceForSignList(dialog_, -1);
  EXPECT_EQ(Apparatus().record.railPosition, -1);
  EXPECT_EQ(Apparatus().record.comment[0], 0);
  EXPECT_EQ(Text(dialog_, kMaker), "-");
  for (int id : kRowControls) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog_, id))) << id;
  for (int id : {kHeader, kAppendTypes}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog_, id))) << id;
}

// The header of a chosen row: prefix and letter code, and whether the device is stored.
TEST_F(SignListDevices, AChosenRowsHeaderTellsAStoredDeviceFromANewOne) {
  FillSignListDevices(dialog_, list_, &record_);
  ASSERT_TRUE(circuit::SignListRowSelected(dialog_, 0));
  EXPECT_EQ(Text(dialog_, kHeader), std::string("-K  :  ") + "Meglévő készülék........."_cp.c_str());
  ASSERT_TRUE(circuit::SignListRowSelected(dialog_, 1));
  EXPECT_EQ(Text(dialog_, kHeader), std::string("-K  :  ") + "Új készülék......."_cp.c_str());
}

// The part display fields come from the current part: a box part's bytes or a symbol
// part's; without a valid part the designation shows and nothing else is set.
TEST_F(SignListDevices, TheEditFieldsTakeTheCurrentPartsDisplayBytes) {
  ApparatusStore& s = Apparatus();
  ASSERT_GE(ApparatusRecordRead(1, 5, 1, 1), 0);
  TerminalPlacementRecord& box = s.terminals.placement[1];
  box.designationBits = 5;
  box.labelBits = 6;
  box.secondLabelBits = 7;
  box.pageNumberBits = 8;
  std::strcpy(reinterpret_cast<char*>(box.nominalText), "doboz");
  ApparatusSymbolRecord& symbol = s.symbols.symbol[1];
  symbol.designationMark = 3;
  symbol.labelBits = 9;
  symbol.pageNumberMark = 4;
  std::strcpy(reinterpret_cast<char*>(symbol.nominalText), "szimbolum");
  struct Case {
    int32_t kind, part;
    uint8_t visibility, layout[3];
    const char* label;
  } const cases[] = {
      {1, 1, 5, {6, 7, 8}, "doboz"},
      {0, 1, 3, {0, 9, 4}, "szimbolum"},
      {1, 248, 1, {0, 0, 0}, ""},
      {0, -1, 1, {0, 0, 0}, ""},
  };
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.part));
    e.part = c.part;
    e.partKind = c.kind;
    e.visibility = 77;
    std::memset(&e.label, 'x', sizeof e.label);
    circuit::LoadEditFields(dialog_);
    EXPECT_EQ(e.visibility, c.visibility);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.labelLayout[i], c.layout[i]) << i;
    EXPECT_STREQ(e.label.text, c.label);
    EXPECT_STREQ(e.naming, "Főkapcsoló"_cp);
    EXPECT_EQ(e.optionB, 0);
  }
  // A box part's four bytes are its box's switches: designation +5, table +12,
  // explanation +13, function +122.
  e.part = 1;
  e.partKind = 1;
  circuit::LoadEditFields(dialog_);
  const ::DeviceEditState& d = modulelib::DeviceEdit();
  EXPECT_EQ(d.displayOptions[8], 1) << "designation shown";
  EXPECT_EQ(d.displayOptions[13], 0) << "bit 0 of the table byte is clear";
  EXPECT_EQ(d.displayOptions[18], 0) << "explanation: bit 0 of +13";
  EXPECT_EQ(d.displayOptions[19], 1);
  EXPECT_EQ(d.displayOptions[24], 1) << "function: bit 0 of +122";
  EXPECT_EQ(d.displayFlags[2], 6);
  EXPECT_EQ(d.displayFlags[3], 7);
}

TEST(DesignationNumberText, TheNumberFollowsWhatTheDesignationSharesWithItsCode) {
  struct Case {
    const char *designation, *code, *number;
  } const cases[] = {
      {"K12", "K", "12"}, {"KA3", "KB", "A3"}, {"XYZ7", "XYZ", "7"}, {"Q1", "K", "Q1"},
      {"KT12345678901234", "KT", "12345678901234"}, {"A1234567890123456", "", "A12345678901234"},
  };
  for (const Case& c : cases) {
    char designation[17] = {}, code[4] = {};
    // The stored designation fills all 17 bytes when it is that long: no terminator.
    std::memcpy(designation, c.designation, std::min(std::strlen(c.designation), sizeof designation));
    std::strncpy(code, c.code, sizeof code - 1);
    EXPECT_EQ(circuit::DesignationNumberText(designation, sizeof designation, code, sizeof code), c.number)
        << c.designation;
  }
}

}  // namespace
