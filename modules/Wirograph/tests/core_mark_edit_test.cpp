// The core mark store on a page and a field's cable file: a mark on a wire from place 1
// to place 2 takes a free cable number with the first sign no other cable between the
// two places uses and the ends of its wire; storing writes the cell, the index entry and
// the core record of where the core is drawn; the next mark on the same connection
// proposes that cable, and a moved mark clears the core record it left.
#include "cables/core_mark_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "cables/cable_data.h"
#include "cables/core_order.h"
#include "cables/core_renumber_walk.h"
#include "cables/core_marks.h"
#include "frame/user_settings.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

using namespace circuit;

constexpr int32_t kRow = 20, kFirst = 30, kLast = 45, kMark = 35;

class CoreMarkEditTest : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    AutomationReset();
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Proj\\");
    std::strcpy(FieldProject().projectName, "P");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit() = FieldUnitState{};
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = 1;
    ProjectFieldNames().indent[0] = 1;
    CurrentFieldState().pageNumber = 3;
    PlaceStore& places = Places();
    places.records.assign(3, PlaceRecord{});
    for (int p = 0; p < 2; ++p) places.records[static_cast<size_t>(p)].order = p + 1;
    places.count = 2;
    std::filesystem::create_directories(drive_.Linux("Proj/P.All/MEZO__1"));
    CableFileRead(1);
    CoreMarkEditing() = CoreMarkEditState{};
    CableWork() = CableWorkingSet{};
    for (int32_t r = 0; r < logical::kLogicalRows; ++r)
      for (int32_t c = 0; c < logical::kLogicalColumns; ++c) Set(1, c, r, (c < 40 ? 1u : 2u) << 2);
    Across(kRow, kFirst, kLast);
    Mark(kMark, kRow);
  }
  void TearDown() override {
    Places() = PlaceStore{};
    CoreMarkEditing() = CoreMarkEditState{};
    RasterPageTest::TearDown();
  }
  static void Mark(int32_t column, int32_t row) {
    Or(1, column, row, 1u | (1u << 17));
    Set(3, column, row, static_cast<uint32_t>(kCoreMarkPartCode) << 1);
  }
  // The cable of the typed number with `cores` cores, as the cable data dialog's type
  // choice leaves it, and core `core` chosen.
  static void Choose(int32_t number, int32_t cores, int32_t core) {
    ASSERT_TRUE(CoreMarkCableTake(number));
    ASSERT_TRUE(CoreMarkEditing().cableValid);
    if (Cables().record.coreCount == 0) Cables().record.coreCount = static_cast<uint8_t>(cores);
    CoreMarkEditing().chosen.core = core;
  }
  // A mark of `core` of cable `number` (4 cores) stored at `column`.
  static void Stored(int32_t column, int32_t number, int32_t core) {
    CoreMarkEditBegin(column, kRow);
    Choose(number, 4, core);
    CoreMarkStoreChosen();
  }
  TempDrive drive_;
};

TEST_F(CoreMarkEditTest, ANewCableTakesTheWireEndsAndTheCoreRecordTheMark) {
  CoreMarkEditBegin(kMark, kRow);
  const CoreMarkEditState& s = CoreMarkEditing();
  EXPECT_EQ(s.ends, (CoreMarkEnds{1, 0, 2, 0}));
  EXPECT_EQ(s.wireColumn[0] + s.wireColumn[1], kFirst + kLast) << "both ends of the wire";
  Choose(1, 4, 2);
  EXPECT_EQ(s.chosen.sign, 1) << "no other cable runs between the two places";
  CoreMarkStoreChosen();

  const CoreMarkCell cell = CoreMarkCellRead(kMark, kRow);
  EXPECT_EQ(cell.cable, 1);
  EXPECT_EQ(cell.core, 2);
  EXPECT_EQ(cell.sign, 1);
  ASSERT_EQ(CableFileRead(1), 2);
  const CableIndexEntry& entry = Cables().index[0];
  EXPECT_EQ(entry.place1, 1);
  EXPECT_EQ(entry.place2, 2);
  EXPECT_EQ(entry.marks.sign, 1);
  EXPECT_EQ(entry.marks.signFixed, 1) << "a new sign is marked as chosen";
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  const CableCore& core = Cables().record.core[1];
  EXPECT_EQ(core.inUse, 2);
  EXPECT_EQ(core.page, 3);
  EXPECT_EQ(core.column, kMark);
  EXPECT_EQ(core.row, kRow);
  EXPECT_EQ(core.columnA + core.columnB, kFirst + kLast);
  EXPECT_EQ(std::string(Cables().record.fieldText + 5, 3), "001") << "the number in the designation";

  // A second mark on the same connection proposes the cable; another number gets "B".
  Mark(38, kRow);
  CoreMarkEditBegin(38, kRow);
  EXPECT_EQ(CoreMarkEditing().chosen.cable, 1);
  ASSERT_TRUE(CoreMarkCableTake(2));
  EXPECT_EQ(CoreMarkEditing().chosen.sign, 2);
}

TEST_F(CoreMarkEditTest, AMarkMovedToAnotherCoreClearsTheCoreItLeftKeepingItsName) {
  CoreMarkEditBegin(kMark, kRow);
  Choose(1, 4, 3);
  CoreMarkStoreChosen();
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  std::strcpy(Cables().record.core[2].designation, "BK");
  ASSERT_EQ(CableRecordWrite(0, 2), 2);

  CoreMarkEditBegin(kMark, kRow);
  ASSERT_TRUE(CoreMarkCableTake(1));
  EXPECT_EQ(CoreMarkEditing().chosen.core, 3) << "the mark's own core";
  CoreMarkEditing().chosen.core = 4;
  CoreMarkStoreChosen();
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(Cables().record.core[2].inUse, 0);
  EXPECT_STREQ(Cables().record.core[2].designation, "BK");
  EXPECT_EQ(Cables().record.core[3].inUse, 2);
  EXPECT_EQ(CoreMarkCellRead(kMark, kRow).core, 4);
}

TEST_F(CoreMarkEditTest, ANumberOutOfRangeOrACellThatIsNoMarkBeeps) {
  CoreMarkEditBegin(kMark, kRow);
  EXPECT_FALSE(CoreMarkCableTake(1023));
  EXPECT_EQ(CoreMarkEditing().chosen.cable, 0);
  EXPECT_FALSE(CoreMarkEditing().cableValid);
  EXPECT_EQ(CoreMarkEdit(kMark + 1, kRow, 0), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
}

// The core list the dialog's button opens lists the chosen cable's cores with the mark's
// core selected, and what is picked there (row 0: no core) goes into the core edit.
TEST_F(CoreMarkEditTest, TheDialogsCoreListOffersTheCablesCoresAndTakesThePick) {
  WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  Stored(kMark, 1, 2);

  struct Seen {
    int pick = 0;
    int rows[2] = {-1, -1}, selected[2] = {-1, -1}, opened = 0;
    char core[2][16] = {};
  } seen;
  // The list with the core names or without them, as the page settings have it.
  const AutomationDialogHandler coreList = [](HWND box, const char*, void* context) {
    Seen& s = *static_cast<Seen*>(context);
    const int n = s.opened++;
    if (n < 2) {
      s.rows[n] = static_cast<int>(SendDlgItemMessageA(box, 22026, LVM_GETITEMCOUNT, 0, 0));
      s.selected[n] = static_cast<int>(
          SendDlgItemMessageA(box, 22026, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    AutomationSelect(box, 22026, s.pick);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  };
  AutomationAnswerDialog("KabelErSzamBox", coreList, &seen);
  AutomationAnswerDialog("KabelErSzamColorBox", coreList, &seen);
  AutomationAnswerDialog("KabelModositBox", [](HWND dialog, const char*, void* context) {
    Seen& s = *static_cast<Seen*>(context);
    s.pick = 3;
    AutomationClick(dialog, 22027);
    AutomationGetText(dialog, 22026, s.core[0], sizeof s.core[0]);
    s.pick = 0;
    AutomationClick(dialog, 22027);
    AutomationGetText(dialog, 22026, s.core[1], sizeof s.core[1]);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(CoreMarkEdit(kMark, kRow, 0), 0);
  ASSERT_EQ(seen.opened, 2);
  EXPECT_EQ(seen.rows[0], 5) << "no core and the cable's four cores";
  EXPECT_EQ(seen.selected[0], 2) << "the mark's core";
  EXPECT_STREQ(seen.core[0], "3");
  EXPECT_EQ(seen.selected[1], 3) << "the core chosen before";
  EXPECT_STREQ(seen.core[1], "-") << "row 0 clears the core";
}

// A page of the cable's marks that cannot be read would keep its old core numbers, which
// the new order gives to other cores: the cable keeps its old order, and the user is told.
TEST_F(CoreMarkEditTest, ANewCoreOrderIsNotSavedWhenAPageOfItsMarksCannotBeRead) {
  WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  Stored(kMark, 1, 2);  // core 2 drawn on page 3
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  ASSERT_EQ(Cables().record.core[1].page, 3);
  PageList().currentCount = 5;
  CableWork().number = 1;
  CableWork().cableField = 1;
  CoreOrderState& order = CoreOrder();
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) order.order[i] = i;
  order.order[0] = 1, order.order[1] = 0;
  order.renumberRequested = true;
  // The page read fails here: the test's page is no circuit page of a plan.
  AutomationAnswerDialog("KabelErGeneralasBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; },
                         nullptr);
  CoreRenumberWalkStart();
  order.renumberRequested = false;
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "KabelErGeneralasBox", 0), 0) << "the walk ran";

  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(Cables().record.core[1].inUse, 2) << "core 2 still names its mark";
  EXPECT_EQ(Cables().record.core[1].page, 3);
  EXPECT_EQ(Cables().record.core[0].inUse, 0) << "core 1 did not take it";
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem olvasható", 0), 0);
}

// A mark moved to another cable of its field frees its core in the cable it left; the
// cable buffer then holds the chosen cable again, whose texts the mark's drawing reads.
TEST_F(CoreMarkEditTest, AMarkMovedToAnotherCableLeavesTheChosenCableInTheBuffer) {
  Stored(kMark, 1, 2);
  Stored(kMark, 2, 1);
  EXPECT_EQ(CableWork().number, 2);
  EXPECT_EQ(std::string(Cables().record.fieldText + 5, 3), "002") << "cable 2's record, not the one left";
  EXPECT_EQ(Cables().record.core[0].inUse, 2);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(Cables().record.core[1].inUse, 0) << "cable 1's core is freed";
}

// The core-sign flag changed on one mark: with the setting for one mark only that mark
// takes it, with the setting for the page every mark of the same cable on the page does.
TEST_F(CoreMarkEditTest, TheCoreSignSettingDecidesWhichMarksOfTheCableTakeTheFlag) {
  constexpr int32_t kOther = 38, kForeign = 32;
  Mark(kOther, kRow);
  Mark(kForeign, kRow);
  Stored(kMark, 1, 1);
  Stored(kOther, 1, 2);
  Stored(kForeign, 2, 1);
  struct Case {
    int32_t setting;
    bool flag, otherTakesIt;
  } cases[] = {{0, true, false}, {1, true, true}, {2, false, true}};
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  SettingsFileSet("C:\\TarvoWin32\\UserSettings\\User.ini");
  for (const Case& c : cases) {
    for (int32_t column : {kMark, kOther}) {  // both marks without the flag the edit gives
      int32_t* first = logical::LogicalWordRef(1, column, kRow);
      *first = c.flag ? (*first & ~(1 << 20)) : (*first | (1 << 20));
    }
    SettingIntWrite("CableWireSort", "CoreSign", -1, c.setting);
    CoreMarkEditBegin(kMark, kRow);
    ASSERT_EQ(CoreMarkEditing().coreSign, c.setting);
    ASSERT_TRUE(CoreMarkCableTake(1));
    CoreMarkEditing().chosen.coreSign = c.flag;
    CoreMarkStoreChosen();
    EXPECT_EQ(CoreMarkCellRead(kMark, kRow).coreSign, c.flag) << c.setting;
    EXPECT_EQ(CoreMarkCellRead(kOther, kRow).coreSign, c.otherTakesIt ? c.flag : !c.flag) << c.setting;
    EXPECT_FALSE(CoreMarkCellRead(kForeign, kRow).coreSign) << "another cable's mark, setting " << c.setting;
  }
  SettingsFileSet(nullptr);
}

// The dialog's end checks assign the cable's shown ends to their devices; the store
// writes the assignment with the cable. The field button can be used.
TEST_F(CoreMarkEditTest, TheDialogsEndCheckAssignsTheCablesEndToItsDevice) {
  WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  Stored(kMark, 1, 2);
  struct Seen {
    bool fieldEnabled = false, endEnabled = false, checked = false;
  } seen;
  AutomationAnswerDialog("KabelModositBox", [](HWND dialog, const char*, void* context) {
    Seen& s = *static_cast<Seen*>(context);
    s.fieldEnabled = IsWindowEnabled(GetDlgItem(dialog, 1616));
    s.endEnabled = IsWindowEnabled(GetDlgItem(dialog, 32101));
    AutomationClick(dialog, 32101);
    s.checked = IsDlgButtonChecked(dialog, 32101) == BST_CHECKED;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(CoreMarkEdit(kMark, kRow, 1), IDOK);
  EXPECT_TRUE(seen.fieldEnabled);
  EXPECT_TRUE(seen.endEnabled) << "a stored cable";
  EXPECT_TRUE(seen.checked);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(Cables().record.end1Defined, 1);
  EXPECT_EQ(Cables().record.end2Defined, 0);
}

// The cable list of the dialog's button: the cables between the mark's places, the
// others with their own background once asked for, each row with the columns of the
// field's cable lists.
TEST_F(CoreMarkEditTest, TheDialogsCableListShowsTheCablesByTheirEnds) {
  WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  Places().records.resize(4);
  Places().records[2].order = 3;
  Places().count = 3;
  Stored(kMark, 1, 2);
  ASSERT_EQ(CableFileRead(1), 2);
  Cables().index[1] = CableIndexEntry{0, 1, 0, 3, 0, {}};  // cable 2 runs to place 3
  CableRecordDefaults();
  std::strcpy(Cables().record.groupName, "NYY-J");
  ASSERT_EQ(CableRecordWrite(1, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);

  struct Seen {
    int rows[2] = {-1, -1};
    char type[32] = "";
    COLORREF backs[2] = {};
  } seen;
  AutomationAnswerDialog("KabelSorSzamBox", [](HWND box, const char*, void* context) {
    Seen& s = *static_cast<Seen*>(context);
    HWND list = GetDlgItem(box, 1801);
    s.rows[0] = ListView_GetItemCount(list);
    AutomationClick(box, 22052);
    s.rows[1] = ListView_GetItemCount(list);
    ListView_GetItemText(list, 1, 7, s.type, sizeof s.type);
    for (int row = 0; row < 2; ++row) {
      HDC screen = GetDC(nullptr);
      HDC dc = CreateCompatibleDC(screen);
      HBITMAP picture = CreateCompatibleBitmap(screen, 200, 16);
      ReleaseDC(nullptr, screen);
      HGDIOBJ old = SelectObject(dc, picture);
      LVITEMA lv{};
      lv.mask = LVIF_PARAM;
      lv.iItem = row;
      SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_LISTVIEW;
      item.CtlID = 1801;
      item.itemID = static_cast<UINT>(row);
      item.itemData = static_cast<ULONG_PTR>(lv.lParam);
      item.hwndItem = list;
      item.hDC = dc;
      item.rcItem = {0, 0, 200, 16};
      SendMessageA(box, WM_DRAWITEM, 1801, reinterpret_cast<LPARAM>(&item));
      s.backs[row] = GetPixel(dc, 1, 1);
      SelectObject(dc, old);
      DeleteObject(picture);
      DeleteDC(dc);
    }
    AutomationClick(box, 22052);  // the filter as it was, for the next test
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationAnswerDialog("KabelModositBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 22032);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(CoreMarkEdit(kMark, kRow, 0), 0);
  EXPECT_EQ(seen.rows[0], 1) << "only the cable between the mark's places";
  EXPECT_EQ(seen.rows[1], 2) << "with the cables of other ends";
  EXPECT_STREQ(seen.type, "NYY-J") << "the type in its column after the manufacturer";
  EXPECT_EQ(seen.backs[0], GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(seen.backs[1], RGB(255, 214, 214)) << "a cable of other ends";
}

}  // namespace
