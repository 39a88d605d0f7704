// The hand-made lists: the item table's edits (a full list, the quantity spin, removing
// and moving items) and the list dialog over the module's real template, its rows, the
// drag of a row out of the list and the read-only project.
#include "../editor/devices_list_dialogs.h"
#include "materialsedit/devices_list_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cell_editor_typist.h"
#include "dialog_answer.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "materialsedit/materials_work_data.h"
#include "temp_drive.h"
#include "list_row_drag.h"
#include "step_button_hold.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class DevicesListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::copy_file(MATERIALS_RC, drive_.Linux("TarvoWin32/Volmark/MaterialsRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\MaterialsRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->ProjectWritable = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    ASSERT_EQ(materialsedit::MaterialsWorkDataOpen(), 0);
    materialsedit::DevicesListEdit() = materialsedit::DevicesListEditing{};
  }
  void TearDown() override {
    materialsedit::MaterialsWorkDataClose();
    AutomationReset();
    ModuleGlobalsRecord().ell = nullptr;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  static void Items(std::initializer_list<materialsedit::DevicesListItem> items) {
    materialsedit::MaterialsWork().itemCount = 0;
    for (const materialsedit::DevicesListItem& item : items) ASSERT_GE(materialsedit::ListItemAppend(nullptr, item), 0);
    materialsedit::MaterialsWork().itemsModified = 0;
    materialsedit::DevicesListEdit().current = 0;
  }
  static std::string Type(int index) { return materialsedit::MaterialsWork().items[index].type; }

  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  std::unique_ptr<Ell> ell_;
};

TEST_F(DevicesListTest, AListTakes512ItemsAndRefusesTheNext) {
  for (int i = 0; i < 512; ++i)
    ASSERT_EQ(materialsedit::ListItemAppend(nullptr, materialsedit::NewDeviceItem(i + 1, "MY4", "", "", "", 1, 2)), i);
  EXPECT_EQ(materialsedit::ListItemAppend(nullptr, materialsedit::NewDeviceItem(513, "MY4", "", "", "", 1, 2)), -1);
  EXPECT_EQ(materialsedit::MaterialsWork().itemCount, 512);
  EXPECT_STREQ(materialsedit::MaterialsWork().items[511].kindMark, "K: 512");
}

TEST_F(DevicesListTest, TheItemsOfEachKindCarryTheirMarkTextsAndNumbers) {
  const materialsedit::DevicesListItem other = materialsedit::NewOtherItem("Kábelcsatorna 60 x 40 mm szürke, perforált", "KCS-60-40-SZ-PERF-2000-A",
                                             4, 17, "m");
  EXPECT_EQ(materialsedit::ListItemKindOfItem(other), materialsedit::ListItemKind::kOther);
  // The name and the code run on over the next field, 40 characters each.
  EXPECT_EQ(std::string(other.type, 40), std::string("Kábelcsatorna 60 x 40 mm szürke, perforált", 40));
  EXPECT_EQ(std::string(other.data2), "KCS-60-40-SZ-PERF-2000-A");
  EXPECT_EQ(other.number2, 17);
  EXPECT_STREQ(other.unit, "m");
  const materialsedit::DevicesListItem terminal = materialsedit::NewTerminalItem("UK 2,5", "3003347", 2, 9);
  EXPECT_EQ(materialsedit::ListItemKindOfItem(terminal), materialsedit::ListItemKind::kTerminal);
  EXPECT_STREQ(terminal.data2, "3003347");
  EXPECT_EQ(terminal.quantity, 1.0);
  const materialsedit::DevicesListItem device = materialsedit::NewDeviceItem(3, "MY4", "24 V DC", "4 váltó", "", 11, 12);
  EXPECT_EQ(materialsedit::ListItemKindOfItem(device), materialsedit::ListItemKind::kDevice);
  EXPECT_STREQ(device.kindMark, "K:   3");
  EXPECT_STREQ(device.unit, materialsedit::MaterialsWork().texts.pieceUnit);
}

TEST_F(DevicesListTest, TheQuantitySpinStopsAt100000GoingUpAndAt1GoingDown) {
  const struct {
    const char* text;
    bool up;
    const char* shown;
  } cases[] = {
      {"3.00 db", true, "4.00 db"},         {"99999.50 db", true, "100000.00 db"}, {"100000 db", true, "100000.00 db"},
      {"3.00 db", false, "2.00 db"},        {"1.00 db", false, ""},                {"0.50 db", false, ""},
      {"-4 db", true, "-3.00 db"},
  };
  for (const auto& c : cases) EXPECT_EQ(materialsedit::QuantityStepped(c.text, c.up, "db"), c.shown) << c.text << " " << c.up;
  // A typed quantity is taken as typed, the unit after it left.
  EXPECT_EQ(materialsedit::QuantityOfText("0 db"), 0.0);
  EXPECT_EQ(materialsedit::QuantityOfText("-2.5 m"), -2.5);
}

TEST_F(DevicesListTest, RemovingAndMovingKeepTheCurrentItemInTheList) {
  Items({materialsedit::NewDeviceItem(1, "A", "", "", "", 1, 1), materialsedit::NewDeviceItem(2, "B", "", "", "", 1, 1),
         materialsedit::NewDeviceItem(3, "C", "", "", "", 1, 1)});
  materialsedit::DevicesListEdit().current = 0;
  EXPECT_TRUE(materialsedit::MoveCurrentItem(2));
  EXPECT_EQ(Type(0) + Type(1) + Type(2), "BCA");
  EXPECT_EQ(materialsedit::DevicesListEdit().current, 2);
  EXPECT_FALSE(materialsedit::MoveCurrentItem(3)) << "a row outside the list";
  materialsedit::CurrentItemRemove();
  EXPECT_EQ(materialsedit::MaterialsWork().itemCount, 2);
  EXPECT_EQ(materialsedit::DevicesListEdit().current, 1) << "past the end: the last item";
  ell_->ProjectWritable = 0;
  EXPECT_FALSE(materialsedit::MoveCurrentItem(0)) << "a read-only project";
  ell_->ProjectWritable = 1;
  materialsedit::CurrentItemRemove();
  materialsedit::CurrentItemRemove();
  EXPECT_EQ(materialsedit::MaterialsWork().itemCount, 0);
  EXPECT_EQ(materialsedit::DevicesListEdit().current, 0);
  EXPECT_EQ(materialsedit::MaterialsWork().itemsModified, 1);
}

struct Seen {
  int rows = -1;
  int rowsAfterDrag = -1;
  BOOL okEnabled = FALSE;
  BOOL materialPick = FALSE;
  char quantity[32] = "";
  char firstRow[64] = "";
  StepButtonHold held;
};

TEST_F(DevicesListTest, TheDialogShowsTheItemsAndARowDraggedOutGoesWithoutAQuestion) {
  Items({materialsedit::NewOtherItem("Kábelkötegelő", "KK-200", 4, 17, "cs"), materialsedit::NewDeviceItem(2, "MY4", "24 V", "", "", 1, 0)});
  Seen seen;
  AutomationAnswerDialog(
      "KeszulekListaBox",
      [](HWND dialog, const char*, void* context) {
        Seen& s = *static_cast<Seen*>(context);
        HWND list = GetDlgItem(dialog, 1651);
        s.rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        s.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        s.materialPick = IsWindowEnabled(GetDlgItem(dialog, 1842));
        GetDlgItemTextA(dialog, 1843, s.quantity, sizeof s.quantity);
        // The quantity's up button held repeats its step until it is let go.
        s.held = HoldStepButton(dialog, 1844, 1843);
        RowDragOut(dialog);
        // The list left with one item shows it, and no question was asked.
        s.rowsAfterDrag = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  EXPECT_EQ(DialogBoxParamA(resources_, "KeszulekListaBox", nullptr, materialsedit::DevicesListDlgProc,
                            reinterpret_cast<LPARAM>("Lista")),
            1);
  EXPECT_EQ(seen.rows, 2);
  EXPECT_TRUE(seen.okEnabled);
  EXPECT_TRUE(seen.materialPick) << "the first item is an other material";
  EXPECT_STREQ(seen.quantity, "1.00 cs");
  EXPECT_TRUE(seen.held.ownerDrawn);
  EXPECT_TRUE(seen.held.repeating);
  EXPECT_NE(seen.held.after, seen.held.before);
  EXPECT_TRUE(seen.held.stopped);
  EXPECT_EQ(seen.rowsAfterDrag, 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), -1);
  ASSERT_EQ(materialsedit::MaterialsWork().itemCount, 1);
  EXPECT_STREQ(materialsedit::MaterialsWork().items[0].type, "MY4");
}

// The quantity editor ended by an arrow key opens again on the next row; once an editor
// was ended any other way, choosing a row opens none.
TEST_F(DevicesListTest, TheQuantityEditorFollowsOnlyItsArrowKey) {
  Items({materialsedit::NewDeviceItem(2, "MY4", "24 V", "", "", 1, 0), materialsedit::NewDeviceItem(3, "MY2", "24 V", "", "", 1, 0),
         materialsedit::NewDeviceItem(4, "MY3", "24 V", "", "", 1, 0)});
  std::vector<int> openedOn, openedLater;
  Handler run = [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, 1651);
    CellEditorTypist typist;
    typist.steps = {{"5", -1, VK_DOWN}, {"7", -1, VK_ESCAPE}};
    typist.row = [list] { return static_cast<int>(ListView_GetNextItem(list, -1, LVNI_SELECTED)); };
    CellEditorTypistRun(dialog, typist, [&] { ListCellDoubleClick(dialog, 1651, 0, 8); });
    openedOn = typist.openedOn;
    CellEditorTypist later;
    later.steps = {{"", -1, VK_ESCAPE}};
    later.row = typist.row;
    CellEditorTypistRun(
        dialog, later,
        [&] { ListView_SetItemState(list, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }, false);
    openedLater = later.openedOn;
    AutomationClick(dialog, IDOK);
  };
  AutomationAnswerDialog("KeszulekListaBox", RunHandler, &run);
  DialogBoxParamA(resources_, "KeszulekListaBox", nullptr, materialsedit::DevicesListDlgProc, reinterpret_cast<LPARAM>("Lista"));
  AutomationAnswerDialog("KeszulekListaBox", nullptr, nullptr);
  EXPECT_EQ(openedOn, (std::vector<int>{0, 1}));
  EXPECT_TRUE(openedLater.empty()) << "opened again on row " << (openedLater.empty() ? -1 : openedLater[0]);
  ASSERT_EQ(materialsedit::MaterialsWork().itemCount, 3);
  EXPECT_EQ(materialsedit::MaterialsWork().items[0].quantity, 5);
}

TEST_F(DevicesListTest, AReadOnlyProjectLeavesOnlyCancelAndAnEmptyListShowsItsRow) {
  ell_->ProjectWritable = 0;
  Items({});
  Seen seen;
  AutomationAnswerDialog(
      "SorkapocsListaBox",
      [](HWND dialog, const char*, void* context) {
        Seen& s = *static_cast<Seen*>(context);
        s.rows = static_cast<int>(SendDlgItemMessageA(dialog, 1651, LVM_GETITEMCOUNT, 0, 0));
        s.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        s.materialPick = IsWindowEnabled(GetDlgItem(dialog, 29553));
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  EXPECT_EQ(DialogBoxParamA(resources_, "SorkapocsListaBox", nullptr, materialsedit::TerminalsListDlgProc, 0), 0);
  EXPECT_EQ(seen.rows, 1) << "the empty list's own row";
  EXPECT_FALSE(seen.okEnabled);
  EXPECT_FALSE(seen.materialPick) << "nothing is added to a read-only project's list";
}

}  // namespace
