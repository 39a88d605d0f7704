// The accessory assignments over the makers' terminal data state files on a fresh
// drive: the saved copy read once, the working copy, clearing and the change test, the
// write-back into the makers' files (a missing one made), the rail choice kept with the
// rail, and the list of terminal types with its accessory columns.
#include "../dialogs/strip_assignments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/list_ctrl.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/terminal_data_state.h"

using namespace modulekit;

namespace {

constexpr int kTypeItem = 7, kOtherItem = 9;

terminalcatalogue::AccessoryRef Ref(int16_t group, int16_t type, int16_t item) { return terminalcatalogue::AccessoryRef{group, type, item, {}}; }

class StripAssignmentsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Data/Uj.All"));
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Uj");
    terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};
    terminalcatalogue::AssignmentDialog() = terminalcatalogue::AssignmentDialogState{};
    terminalcatalogue::AssignmentsSavedForget();
    terminalcatalogue::AssignmentDialog().makerStateOpen = [](int32_t maker) {
      const int unit = terminalcatalogue::TerminalDataStateOpen(terminalcatalogue::ManufacturerFileName(maker), 1);
      Opened().push_back(unit);
      return unit;
    };
    wago_ = terminalcatalogue::TerminalDataStateOpen("WAGO", 1);
    ASSERT_GE(wago_, 17);
    Opened().push_back(wago_);
    terminalcatalogue::TerminalAccessoryRecord stored{};
    stored.groups[terminalcatalogue::kBridgeSet][0] = Ref(3, 4, 5);
    stored.groups[terminalcatalogue::kBridgeSet][1] = Ref(3, 4, 6);
    stored.singles[terminalcatalogue::kEndPlateSingle] = Ref(8, 9, 10);
    terminalcatalogue::AccessoryRecordWrite(wago_, kTypeItem, 3, &stored, sizeof stored);
    terminalcatalogue::StripTables().makers[2].stateUnit = wago_;
    // The field's terminal types (position, kind, catalogue type and item) and the
    // terminal type table (maker, state unit): a WAGO type, a Weidmüller type whose
    // maker file does not exist yet, an unused type and a type of maker 4.
    TerminalTypesRecord& field = FieldRecords().terminalTypes;
    field = TerminalTypesRecord{};
    const struct {
      uint8_t position, kind;
      int32_t type, item, maker, stateUnit;
    } types[] = {{1, 2, 5, kTypeItem, 2, wago_}, {2, 3, 6, kOtherItem, 1, -1}, {0, 2, 6, 11, 1, -1}, {3, 2, 6, 12, 4, -1}};
    for (int t = 0; t < 4; ++t) {
      field.typeNumber[t] = types[t].position;
      field.secondNumber[t] = types[t].kind;
      std::memcpy(&field.catalogueId1[t], &types[t].type, sizeof(int32_t));
      std::memcpy(&field.catalogueId2[t], &types[t].item, sizeof(int32_t));
      terminalcatalogue::StripTables().catalogues[t].maker = types[t].maker;
      terminalcatalogue::StripTables().catalogues[t].stateUnit = types[t].stateUnit;
    }
    std::strcpy(field.article[1], "1020000000");
  }
  void TearDown() override {
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    terminalcatalogue::AssignmentWorkFree();
    for (int unit : Opened())
      if (unit > 0) DataBaseUnitClose(unit);
    Opened().clear();
    SegbaseTest::TearDown();
  }
  static std::vector<int>& Opened() {
    static std::vector<int> units;
    return units;
  }
  terminalcatalogue::TerminalAccessoryRecord Stored(int unit, int element) {
    terminalcatalogue::TerminalAccessoryRecord record{};
    terminalcatalogue::AccessoryRecordRead(unit, element, 3, &record, sizeof record);
    return record;
  }
  int wago_ = -1;
};

TEST_F(StripAssignmentsTest, AnOkStoresWhatChangedInTheMakersFilesAndMakesAMissingOne) {
  terminalcatalogue::AssignmentsSavedLoad();
  const terminalcatalogue::AssignmentDialogState& d = terminalcatalogue::AssignmentDialog();
  EXPECT_EQ(d.orderCount, 3) << "the list rows by the types' positions";
  EXPECT_EQ(d.order[0], 0);
  EXPECT_EQ(d.order[1], 1);
  EXPECT_EQ(d.order[2], 3);
  EXPECT_EQ(d.types[1].kind, 3);
  EXPECT_EQ(d.types[1].itemElement, kOtherItem);
  EXPECT_STREQ(d.types[1].itemText, "1020000000");
  EXPECT_EQ(d.types[0].stateUnit, wago_);
  EXPECT_EQ(d.types[2].used, 0);
  ASSERT_EQ(terminalcatalogue::AssignmentSaved().types[0].groups[terminalcatalogue::kBridgeSet][1].item, 6);
  ASSERT_TRUE(terminalcatalogue::AssignmentWorkAllocate());
  terminalcatalogue::AssignmentWorkLoad();
  terminalcatalogue::AssignmentWorkBlock& work = *terminalcatalogue::AssignmentWork();
  EXPECT_EQ(std::memcmp(&work.types[0], &terminalcatalogue::AssignmentSaved().types[0], sizeof work.types[0]), 0);
  EXPECT_EQ(terminalcatalogue::AssignmentsChangedTest(nullptr), 0);

  // The files are read once while the library stays loaded.
  terminalcatalogue::TerminalAccessoryRecord other{};
  terminalcatalogue::AccessoryRecordWrite(wago_, kTypeItem, 3, &other, sizeof other);
  terminalcatalogue::AssignmentsSavedLoad();
  EXPECT_EQ(terminalcatalogue::AssignmentSaved().types[0].singles[terminalcatalogue::kEndPlateSingle].item, 10);

  terminalcatalogue::AccessoryGroupClear(nullptr, 0, terminalcatalogue::kBridgeSet, 10);
  EXPECT_EQ(terminalcatalogue::AssignmentsChangedTest(nullptr), 1);
  work.types[1].singles[terminalcatalogue::kSeparatorSingle] = Ref(2, 20, 21);
  terminalcatalogue::AssignmentsWriteBack();
  EXPECT_EQ(terminalcatalogue::AssignmentsChangedTest(nullptr), 0);
  const terminalcatalogue::TerminalAccessoryRecord wago = Stored(wago_, kTypeItem);
  for (const terminalcatalogue::AccessoryRef& ref : wago.groups[terminalcatalogue::kBridgeSet]) EXPECT_FALSE(terminalcatalogue::AccessoryRefSet(ref));
  EXPECT_EQ(wago.singles[terminalcatalogue::kEndPlateSingle].item, 10) << "the unchanged part is written with its record";
  ASSERT_TRUE(std::filesystem::exists(Linux("Uj.All/Weidmuller-Terminal.Term")));
  EXPECT_GT(terminalcatalogue::AssignmentDialog().types[1].stateUnit, 16);
  EXPECT_EQ(Stored(terminalcatalogue::AssignmentDialog().types[1].stateUnit, kOtherItem).singles[terminalcatalogue::kSeparatorSingle].item, 21);
  EXPECT_EQ(terminalcatalogue::StripTables().catalogues[1].stateUnit, terminalcatalogue::AssignmentDialog().types[1].stateUnit)
      << "the opened file is kept for the next opening";
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/Next-Terminal.Term"))) << "nothing changed for maker 4";
}

TEST_F(StripAssignmentsTest, ARailIsKeptWithItsChoiceAndClearingItClearsItsEndBracket) {
  terminalcatalogue::AssignmentsSavedLoad();
  ASSERT_TRUE(terminalcatalogue::AssignmentWorkAllocate());
  terminalcatalogue::AssignmentWorkLoad();
  terminalcatalogue::AssignmentDialog().currentMaker = 2;
  terminalcatalogue::AssignmentWorkBlock& work = *terminalcatalogue::AssignmentWork();
  work.rails[2][1].rail = Ref(1, 12, 13);
  work.rails[2][1].accessory = Ref(1, 14, 15);
  terminalcatalogue::AssignmentDialog().chosenRailKind[2] = 1;
  EXPECT_EQ(terminalcatalogue::AssignmentsChangedTest(nullptr), 1);
  terminalcatalogue::AssignmentsWriteBack();
  const terminalcatalogue::RailChoiceRecord& choice = terminalcatalogue::StripTables().railChoice[2];
  EXPECT_EQ(choice.rail35, 12);
  EXPECT_EQ(choice.kind, 1);
  EXPECT_NE(choice.changed, 0) << "written when the editor closes";
  terminalcatalogue::RailAccessoryRecord stored{};
  terminalcatalogue::AccessoryRecordRead(wago_, 12, 2, &stored, sizeof stored);
  EXPECT_EQ(stored.accessory.item, 15);

  terminalcatalogue::RailAccessoryClear(nullptr, 1, 0, 80);
  EXPECT_FALSE(terminalcatalogue::AccessoryRefSet(work.rails[2][1].rail));
  EXPECT_FALSE(terminalcatalogue::AccessoryRefSet(work.rails[2][1].accessory));
  EXPECT_EQ(terminalcatalogue::AssignmentsChangedTest(nullptr), 1);
}

TEST_F(StripAssignmentsTest, TheFieldsShowTheirStateAndTheListItsAccessoryColumns) {
  terminalcatalogue::AssignmentsSavedLoad();
  ASSERT_TRUE(terminalcatalogue::AssignmentWorkAllocate());
  terminalcatalogue::AssignmentWorkLoad();
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 900, 300, nullptr, nullptr, nullptr, nullptr);
  for (int id : {IDOK, 11, 12, 13, 14, 15})
    CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                    nullptr, nullptr);
  terminalcatalogue::AssignmentDialog().currentMaker = 2;
  terminalcatalogue::AccessoryGroupShow(dialog, 0, terminalcatalogue::kBridgeSet, 10);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 14))) << "clear";
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 15))) << "choose";
  terminalcatalogue::AccessoryGroupClear(dialog, 0, terminalcatalogue::kBridgeSet, 10);
  char mark[4] = {};
  GetDlgItemTextA(dialog, 13, mark, sizeof mark);
  EXPECT_STREQ(mark, "*");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 14)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  terminalcatalogue::AssignmentDialog().currentMaker = 0;
  terminalcatalogue::AccessoryGroupShow(dialog, 0, terminalcatalogue::kBridgeSet, 10);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 15))) << "no maker current";

  // The list: the maker-4 type shows "---" in red, an assigned set in its colour.
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 900, 200,
                              dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(1700)), nullptr, nullptr);
  ListControlDesc& desc = terminalcatalogue::AssignmentDialog().list;
  desc.controlId = 1700;
  desc.columnCount = 13;
  for (int i = 0; i < 13; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 60;
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
  terminalcatalogue::AssignmentDialog().listWindow = list;
  terminalcatalogue::AssignmentDialog().order[0] = 1;
  terminalcatalogue::AssignmentDialog().order[1] = 2;
  terminalcatalogue::AssignmentDialog().order[2] = 3;
  terminalcatalogue::AssignmentDialog().orderCount = 3;
  // The Weidmüller type's item record gives columns 4 and 5; the maker-4 type's item has none.
  const int16_t levels[5] = {12, 16, 16, 16, 0};
  constexpr int kCatalogue = 21;
  ASSERT_EQ(DataBaseUnitNewOpen(kCatalogue, "C:\\Data\\Katalogus.Msf", levels), 0);
  Opened().push_back(kCatalogue);
  terminalcatalogue::TerminalDataRecord data{};
  std::strcpy(data.colour, "szurke");
  std::strcpy(data.material, "PA 66");
  ASSERT_EQ(DataBaseSetSegmens(kCatalogue, 3, kOtherItem, 4), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kCatalogue, 3, kOtherItem, 4, &data, sizeof data), 0);
  terminalcatalogue::AssignmentDialog().types[1].catalogueUnit = kCatalogue;
  terminalcatalogue::AssignmentDialog().types[3].catalogueUnit = kCatalogue;
  terminalcatalogue::AssignmentListFill(list, &desc);
  EXPECT_EQ(desc.rowCount, 2) << "the unused type is left out";
  const auto listed = [&](int row, int column) {
    char text[64] = {};
    ListView_GetItemText(list, row, column, text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(listed(0, 4), "szurke");
  EXPECT_EQ(listed(0, 5), "PA 66");
  EXPECT_EQ(listed(1, 4), "") << "an item without its record";
  EXPECT_EQ(listed(1, 5), "");
  std::strcpy(terminalcatalogue::AssignmentWork()->texts[1].singles[terminalcatalogue::kSeparatorSingle].typeName, "ZTW 2,5");
  terminalcatalogue::AssignmentWork()->types[1].singles[terminalcatalogue::kSeparatorSingle] = Ref(2, 20, 21);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 900, 20);
  SelectObject(dc, bitmap);
  const auto paint = [&](ULONG_PTR data, UINT itemId) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = 1700;
    item.hwndItem = list;
    item.hDC = dc;
    item.itemID = itemId;
    item.itemData = data;
    item.rcItem = {0, 0, 900, 20};
    terminalcatalogue::AssignmentListItemDraw(&item, list, &desc, 1);
  };
  const auto has = [&](int first, int last, COLORREF colour) {
    for (int x = first * 60; x < (last + 1) * 60; ++x)
      for (int y = 0; y < 20; ++y)
        if (GetPixel(dc, x, y) == colour) return true;
    return false;
  };
  paint(2, 1);
  EXPECT_TRUE(has(7, 12, RGB(255, 0, 0)));
  paint(0, 0);
  EXPECT_FALSE(has(7, 12, RGB(255, 0, 0)));
  EXPECT_TRUE(has(11, 11, RGB(166, 20, 10)));
  // No used type: the placeholder row alone, the list disabled.
  for (terminalcatalogue::AssignmentType& type : terminalcatalogue::AssignmentDialog().types) type.used = 0;
  terminalcatalogue::AssignmentListFill(list, &desc);
  EXPECT_EQ(desc.rowCount, 0);
  EXPECT_FALSE(IsWindowEnabled(list));
  paint(LIST_MODULE_PLACEHOLDER_ROW, 0);
  EXPECT_EQ(GetPixel(dc, 700, 2), RGB(192, 192, 192));
  DeleteDC(dc);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
  DestroyWindow(dialog);
}

}  // namespace
