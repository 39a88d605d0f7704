// The device dialogs' lists: the devices of a letter with their cell texts (the device
// being created among them, empty entries skipped without shifting the row map, the
// selected device kept over a refill), and the symbol part rows of a device without
// type up to its last used position; the field and place signs of a listed device.
#include "devices/device_lists.h"

#include <cstring>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/record_text.h"

using namespace modulekit;

using namespace circuit;

namespace {

class DeviceListsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 0, 40, 0});
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    DeviceListMemory() = DeviceListState{};
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 300, nullptr, nullptr, nullptr, nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 780, 280, dialog_,
                            reinterpret_cast<HMENU>(10408), nullptr, nullptr);
    for (int i = 0; i < 12; ++i) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 60;
      SendMessageA(list_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    record_ = DeviceListRecord(kAparatList);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    SegbaseTest::TearDown();
  }
  static void Letters(std::initializer_list<std::pair<int32_t, const char*>> entries) {
    LetterListStore& s = LetterLists();
    s.numberCount = 0;
    for (const auto& [device, number] : entries) {
      SignNumberEntry& e = s.numbers[s.numberCount++];
      e = SignNumberEntry{};
      e.apparatus = device;
      std::strcpy(e.designation, number);
    }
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
  HWND dialog_ = nullptr, list_ = nullptr;
  ListControlDesc record_{};
};

TEST_F(DeviceListsTest, TheListRecordsNameTheirSectionColumnsTitlesAndWidths) {
  EXPECT_STREQ(record_.name, "AparatList");
  EXPECT_EQ(record_.columnCount, 12);
  EXPECT_EQ(record_.titleId, 20201);
  EXPECT_EQ(record_.controlId, 10408);
  EXPECT_EQ(record_.currentRow, -1);
  EXPECT_EQ(record_.storedWidths[11], 96);
  const ListControlDesc& noType = DeviceListRecord(kNoTypeSymbolList);
  EXPECT_EQ(noType.columnCount, 5);
  EXPECT_EQ(noType.currentWidths[4], 360);
  EXPECT_EQ(noType.storedWidths[5], 0);
}

TEST_F(DeviceListsTest, TheLettersDevicesShowTheirRecordsAndTheNewDeviceItsMark) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  std::strcpy(s.record.typeText, "Mágneskapcsoló"_cp);
  std::strcpy(s.record.comment, "Főkapcsoló"_cp);
  std::strcpy(s.record.nominal, "10A\t?\t230V");
  s.record.secondNumber = 3;
  s.record.state = 1;
  s.record.cablable = 1;
  ASSERT_EQ(ApparatusRecordWrite(1, 5, 1, 0, 0), 0);
  Letters({{5, "1"}, {0, "2"}, {kNewDevice, "3"}});

  ASSERT_EQ(FillCircuitDeviceListView(0, list_, &record_), 0);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(DeviceListMemory().rowIndex[0], 0);
  EXPECT_EQ(DeviceListMemory().rowIndex[1], 2) << "the empty entry shifts nothing";
  const std::string stored[12] = {"=****", "+****", "-1", "", "Mágneskapcsoló"_cp.c_str(), "Főkapcsoló"_cp.c_str(),
                                  "10A", "", "230V", "Meglévő......."_cp.c_str(), "Kábelezhető...."_cp.c_str(), ""};
  const std::string created[12] = {"=****", "+****", "-3", "", std::string("-") + "Új készülék......."_cp.c_str(),
                                   "", "", "", "", "", "", ""};
  for (int column = 0; column < 12; ++column) {
    SCOPED_TRACE(column);
    if (column != 3) {
      EXPECT_EQ(Cell(0, column), stored[column]);
    }
    EXPECT_EQ(Cell(1, column), created[column]);
  }
  EXPECT_EQ(DeviceEdit().railPosition, -1);
}

// A device's field and place come from its mounting place number (1-based) in the
// field's places, each after one prefix even when the name keeps its own.
TEST_F(DeviceListsTest, TheFieldAndPlaceOfAListedDeviceAreItsMountingPlaces) {
  PlaceStore& places = Places();
  places.records.assign(2, PlaceRecord{});
  places.count = 2;
  RecordTextSet(places.records[0].name, "P1");
  RecordTextSet(places.records[1].name, "+P2");
  RecordTextSet(places.records[1].railName[2], "X3");
  places.records[0].field = places.records[1].field = 1;
  RecordTextSet(ProjectFieldNames().designation[0], "=H01");
  LetterLists().fieldPrefix = '=';
  LetterLists().placePrefix = '+';
  Letters({{kNewDevice, "1"}, {kNewDevice, "2"}});
  LetterLists().numbers[0].place = 1;
  LetterLists().numbers[1].place = 2;
  LetterLists().numbers[1].rail = 3;
  ASSERT_EQ(FillCircuitDeviceListView(0, list_, &record_), 0);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(0, 0), "=H01");
  EXPECT_EQ(Cell(0, 1), "+P1");
  EXPECT_EQ(Cell(1, 0), "=H01");
  EXPECT_EQ(Cell(1, 1), "+P2/X3");
  places = PlaceStore{};
}

TEST_F(DeviceListsTest, TheSelectedDeviceKeepsItsRowOverARefill) {
  Letters({{kNewDevice, "1"}, {kNewDevice, "2"}, {kNewDevice, "3"}});
  ASSERT_EQ(FillCircuitDeviceListView(0, list_, &record_), 0);
  EXPECT_EQ(record_.currentRow, 0);
  DeviceListMemory().rememberedRow = 2;
  DeviceListMemory().selectedIndex = 2;
  // The first entry goes: the selected one is now the second row.
  LetterLists().numbers[0].apparatus = 0;
  ASSERT_EQ(FillCircuitDeviceListView(0, list_, &record_), 0);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(record_.currentRow, 1);
  EXPECT_EQ(DeviceListMemory().selectedIndex, 2);
}

TEST_F(DeviceListsTest, ADeviceWithoutTypeListsItsSymbolPartsUpToTheLastUsedOne) {
  DeviceEditState& e = DeviceEdit();
  std::memset(&e.device.record, 0, sizeof e.device.record);
  std::memset(&e.device.symbols, 0, sizeof e.device.symbols);
  e.device.record.symbolCount = 8;
  e.device.symbols.symbol[0].symbolNumber = 3;
  e.device.symbols.symbol[4].symbolNumber = 2051;
  ListControlDesc& symbols = DeviceListRecord(kSymbolFunctionsList);
  FillSymbolRowsList(0, list_, &symbols, 1);
  EXPECT_EQ(Rows(), 5);
  FillSymbolRowsList(0, list_, &symbols, 0);
  EXPECT_EQ(Rows(), 8);
  FillSymbolRowsListForTypeChange(0, list_, &symbols, 7);
  EXPECT_EQ(Rows(), 7);
  e.device.record.typeNumber = 4;  // a typed device lists all its parts
  FillSymbolRowsList(0, list_, &symbols, 1);
  EXPECT_EQ(Rows(), 8);
}

// A box dialog's terminal list: each terminal's label, description and function text, a
// terminal on a box part with its part and page grid reference; the first terminal no
// box shows is focused, and selected unless the list takes one row at a time; OK only
// while there is one.
TEST_F(DeviceListsTest, ABoxDialogsTerminalListShowsTheTerminalsAndFocusesTheFirstFreeOne) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  std::memset(&s.terminals, 0, sizeof s.terminals);
  s.record.terminalCount = 3;
  std::strcpy(s.terminals.point[0].number, "A1");
  std::strcpy(s.terminals.point[0].label, "Tekercs"_cp);
  std::strcpy(s.terminals.point[0].secondLabel, "Vezérlés"_cp);
  s.terminals.point[0].placement = 2;
  s.terminals.placement[1].state = 1;
  std::strcpy(s.terminals.point[1].number, "A2");
  HWND ok = CreateWindowExA(0, "Button", "OK", WS_CHILD, 0, 0, 40, 20, dialog_, reinterpret_cast<HMENU>(IDOK),
                            nullptr, nullptr);
  ListControlDesc& terminals = DeviceListRecord(kBoxConnectList);
  FillTerminalRows(dialog_, list_, &terminals, 0);
  ASSERT_EQ(Rows(), 3);
  EXPECT_EQ(Cell(0, 0), "A1");
  EXPECT_EQ(Cell(0, 1), "Tekercs"_cp.c_str());
  EXPECT_EQ(Cell(0, 2), "Vezérlés"_cp.c_str());
  EXPECT_EQ(Cell(0, 3), "( 2): ") << "the box part it sits on";
  EXPECT_EQ(Cell(1, 0), "A2");
  EXPECT_EQ(Cell(1, 3), "") << "on no box part";
  EXPECT_EQ(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  EXPECT_EQ(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
  EXPECT_TRUE(IsWindowEnabled(ok));

  SetWindowLongA(list_, GWL_STYLE, GetWindowLongA(list_, GWL_STYLE) | LVS_SINGLESEL);
  FillTerminalRows(dialog_, list_, &terminals, 0);
  EXPECT_EQ(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
  EXPECT_EQ(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1)
      << "a single-selection list is only focused";

  for (int t : {1, 2}) s.terminals.point[t].placement = 1;
  FillTerminalRows(dialog_, list_, &terminals, 0);
  EXPECT_FALSE(IsWindowEnabled(ok)) << "every terminal is shown by a box";
  EnableWindow(ok, TRUE);
  FillTerminalRows(dialog_, list_, &terminals, -1);
  EXPECT_EQ(Rows(), 3);
  EXPECT_TRUE(IsWindowEnabled(ok)) << "without a focus the dialog's OK is left alone";
}

}  // namespace
