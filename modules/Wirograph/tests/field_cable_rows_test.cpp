// The field's cable rows and core panel over the current field's cable file: the
// columns of a row (a measured length marked), the spare cores at the end of the core
// list, a core that is not used leaving OK disabled, an empty file giving a disabled
// list with its placeholder row, and the cable data panel of a number outside the file.
#include "cablelist/field_cable_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "cable_list_fixture.h"
#include "cables/cable_data.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace {

using namespace circuit;

class FieldCableRowsTest : public CableListFixture {
 protected:
  void SetUp() override {
    CableListFixture::SetUp();
    CableWork() = CableWorkingSet{};
    panel_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    cores_ = Child("ListBox", 22026);
    ok_ = Child("Button", IDOK);
    for (int id : {1826, 1827, 22032, 22022, 1107, 1830, 1805}) Child("Static", id);
    list_ = Child("SysListView32", 1828, LVS_REPORT);
  }
  void TearDown() override {
    DestroyWindow(panel_);
    CableWork() = CableWorkingSet{};
    CableListFixture::TearDown();
  }
  HWND Child(const char* kind, int id, DWORD style = 0) {
    return CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 100, panel_,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  std::string Text(int id) {
    char text[128] = "";
    GetDlgItemTextA(panel_, id, text, sizeof text);
    return text;
  }
  HWND panel_ = nullptr, cores_ = nullptr, ok_ = nullptr, list_ = nullptr;
};

TEST_F(FieldCableRowsTest, ARowShowsTheCableAndItsMeasuredLength) {
  Write({{1, 1, 3, "W1", 10, 8, 2}});
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  Cables().record.lengthSource = 1;
  Cables().record.measuredLength = 7.5;
  Cables().index[0].marks.listMark = 1;
  CableWork().displayBase = 99;
  std::string texts[kFieldCableColumns];
  FieldCableRowTexts(0, texts);
  EXPECT_EQ(texts[0], "100.");
  EXPECT_EQ(texts[1], "R");
  EXPECT_EQ(texts[2], "W1");
  EXPECT_EQ(texts[11], "*    7.50 m");
  EXPECT_EQ(texts[12], std::string("2.") + "ér......."_cp.c_str());
  FieldCableRowTexts(1022, texts);  // beyond the index
  EXPECT_EQ(texts[0], "");
}

TEST_F(FieldCableRowsTest, TheCoreListEndsWithTheSparesAndOnlyAUsedCoreMayBeChosen) {
  Write({{1, 1, 3, "W1", 10, 8, 2}});
  CableWork().number = 1;
  FieldCableCorePanelShow(panel_);
  EXPECT_EQ(Text(1805), "W1");
  ASSERT_EQ(SendMessageA(cores_, LB_GETCOUNT, 0, 0), 10);
  char row[128] = "";
  SendMessageA(cores_, LB_GETTEXT, 9, reinterpret_cast<LPARAM>(row));
  EXPECT_EQ(std::string(row), std::string("10.\t-") + "tartalék......"_cp.c_str());
  SendMessageA(cores_, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  EXPECT_EQ(std::string(row), "1.\tf");
  EXPECT_EQ(FieldCableList().chosenCore, 0) << "the first used core";
  EXPECT_TRUE(IsWindowEnabled(ok_));
  FieldCableCoreSelect(panel_, 9);  // a spare that is not used
  EXPECT_EQ(FieldCableList().chosenCore, -1);
  EXPECT_FALSE(IsWindowEnabled(ok_));
  const int before = AutomationLogCount();
  FieldCableCoreAccept(panel_);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", before), 0);
}

TEST_F(FieldCableRowsTest, AFileWithoutCablesGivesADisabledListAndAClearedPanel) {
  Write({});
  const int32_t widths[kFieldCableColumns] = {40, 20, 60, 60, 60, 30, 60, 60, 60, 60, 60, 60, 40};
  ListControlDesc record = ListCtrlRecordMake("KabelLista", kFieldCableColumns, 1, 1828, widths);
  FieldCableListFill(list_, &record, panel_, 2, nullptr);
  EXPECT_FALSE(IsWindowEnabled(list_));
  EXPECT_EQ(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(Text(1826), "-");
  EXPECT_EQ(Text(1107), "?");
  EXPECT_FALSE(IsWindowEnabled(cores_));
  Write({{1, 1, 3, "W1"}, {1, 1, 2, "W2"}});
  FieldCableListFill(list_, &record, panel_, 2, nullptr);
  EXPECT_TRUE(IsWindowEnabled(list_));
  EXPECT_EQ(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(FieldCableList().rowMap[1], 1);
  EXPECT_EQ(FieldCableList().rowMap[2], -1);
}

TEST_F(FieldCableRowsTest, ANumberOutsideTheFileShowsTheEmptyDataPanel) {
  Write({{1, 1, 3, "W1"}});
  for (int id : {10409, 10410, 1802, 1833, 22033}) Child(id == 10410 ? "ComboBox" : "Edit", id);
  for (int number : {0, 1023}) {
    CableDataPanelFill(panel_, number, nullptr);
    EXPECT_EQ(Text(22032), "-") << number;
    EXPECT_EQ(Text(1805), "?") << number;
    EXPECT_EQ(Text(22033), "*") << number;
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel_, 1833))) << number;
  }
  CableDataPanelFill(panel_, 1, nullptr);
  EXPECT_EQ(Text(1805), "W1");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel_, 1833)));
}

// The ends of the panel are the cable lists' designations: the field by its name where
// a place lies in another field, the ends in place order with the device of an
// assigned end beside its own place.
TEST_F(FieldCableRowsTest, ThePanelShowsTheEndsAsTheCableListsDo) {
  for (int p = 0; p < 3; ++p) RecordTextSet(Places().records[static_cast<size_t>(p)].name, ("S" + std::to_string(p + 1)).c_str());
  for (int id : {32101, 32102}) Child("Button", id, BS_AUTOCHECKBOX);
  Write({{1, 1, 2, "W1"}, {1, 3, 1, "W2"}});
  CableDataPanelFill(panel_, 1, nullptr);
  EXPECT_EQ(Text(1826), "+S1");
  EXPECT_EQ(Text(1827), "=B2+S2") << "place 2 lies in field 2";
  ASSERT_EQ(CableRecordRead(1, 2), 2);
  Cables().record.end1Defined = 1;
  Cables().record.end1State = 1;
  RecordTextSet(Cables().record.end1Device, "K1");
  ASSERT_EQ(CableRecordWrite(1, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  CableFileRead(1);
  CableDataPanelFill(panel_, 2, nullptr);
  EXPECT_EQ(Text(1826), "+S1") << "the place first in order comes first";
  EXPECT_EQ(Text(1827), "+S3-K1") << "the assigned end keeps its device";
  EXPECT_EQ(IsDlgButtonChecked(panel_, 32101), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(panel_, 32102), BST_CHECKED);
}

}  // namespace
