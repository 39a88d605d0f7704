// The lists of the bus-wire dialogs as a user meets them: widths kept per list and given
// back by the system menu, the group rows coloured by their state, the Delete key, the
// popup menu and a double click in the selection dialog.
#include "../dialogs/bus_wire_list_views.h"

#include <cstring>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "module_dialog_fixture.h"
#include "plans/bus_wire_editing.h"
#include "stores/field_unit.h"
#include "stores/record_text.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kBusWireList = 10034, kGroupList = 1651;

class BusWireListViewsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    dialogs_.Load();
    Create(1, "Mezo.Dat", {12, 0, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 3, 3), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    FieldUnit().fieldWritable = 1;
    BusWireDefaults(R());
    BusWireView() = BusWireViewState{};
    FieldRecords().currentBusWireGroup = 0;
  }
  void TearDown() override {
    dialogs_.Free();
    SegbaseTest::TearDown();
  }
  static BusWireRecord& R() { return FieldRecords().busWires; }
  static void Wire(int slot, const char* designation, int order, int group = 0) {
    RecordTextSet(R().name[slot], designation);
    R().order[slot] = static_cast<uint8_t>(order);
    R().group[slot] = static_cast<uint8_t>(group);
  }
  ModuleDialogResources dialogs_;
};

void Notify(HWND dialog, int control, UINT code, WORD key = 0) {
  NMLVKEYDOWN n{};
  n.hdr.hwndFrom = GetDlgItem(dialog, control);
  n.hdr.idFrom = static_cast<UINT_PTR>(control);
  n.hdr.code = code;
  n.wVKey = key;
  SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(control), reinterpret_cast<LPARAM>(&n));
}

int Width(HWND dialog, int control, int column) {
  return static_cast<int>(SendDlgItemMessageA(dialog, control, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

struct WidthRun {
  int before = 0;     // name column width at the opening
  int restored = -1;  // after the system menu's default widths
  bool widen = false;
  bool restore = false;
  bool ownerDrawn = false;
};

int WidthsHandler(HWND dialog, const char*, void* context) {
  auto* run = static_cast<WidthRun*>(context);
  run->before = Width(dialog, kBusWireList, 1);
  run->ownerDrawn = (GetWindowLongA(GetDlgItem(dialog, kGroupList), GWL_STYLE) & LVS_OWNERDRAWFIXED) != 0;
  if (run->widen) SendDlgItemMessageA(dialog, kBusWireList, LVM_SETCOLUMNWIDTH, 1, 300);
  if (run->restore) {
    SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
    run->restored = Width(dialog, kBusWireList, 1);
  }
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// A width the user gave a column comes back at the next opening; the system menu's
// entry gives the list its default widths again.
TEST_F(BusWireListViewsTest, AListKeepsItsColumnWidthsAndTheSystemMenuGivesTheDefaultsBack) {
  Wire(0, "L1", 1);
  IndexBusWireGroups();
  WidthRun run;
  run.widen = true;
  AutomationAnswerDialog("KorvezetekListaBox", WidthsHandler, &run);
  BusWireListCommand();
  EXPECT_EQ(run.before, 234);
  EXPECT_TRUE(run.ownerDrawn);
  run = WidthRun{};
  run.restore = true;
  AutomationAnswerDialog("KorvezetekListaBox", WidthsHandler, &run);
  BusWireListCommand();
  EXPECT_EQ(run.before, 300) << "the saved width of \"BusWireSet\"";
  EXPECT_EQ(run.restored, 234);
}

// The group rows' colours and icons by row and state, as the group lists paint them.
TEST_F(BusWireListViewsTest, GroupRowsAreColouredByKindAndState) {
  struct Case {
    LPARAM row;
    UINT state;
    bool groups;
    COLORREF back, text;
    int icon;
  };
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const Case cases[] = {
      {0, ODS_SELECTED, true, RGB(0, 120, 255), RGB(240, 240, 255), 1},
      {0, ODS_FOCUS, true, RGB(192, 192, 192), RGB(0, 0, 0), 0},
      {0, 0, true, window, RGB(0, 0, 255), 0},
      {0, ODS_SELECTED, false, RGB(0, 120, 255), RGB(255, 0, 0), 5},
      {0, 0, false, window, RGB(255, 0, 0), 4},
      {3, ODS_SELECTED, true, RGB(0, 0, 127), RGB(255, 255, 255), 3},
      {3, ODS_FOCUS, true, RGB(192, 192, 192), RGB(0, 0, 0), 2},
      {3, 0, true, window, RGB(0, 0, 0), 2},
      {33, ODS_SELECTED, true, RGB(0, 120, 255), RGB(255, 0, 0), 5},
      {33, 0, true, window, RGB(255, 0, 0), 4},
  };
  for (const Case& c : cases) {
    COLORREF back = 0, text = 0;
    int icon = -1;
    BusWireGroupRowColours(c.row, c.state, c.groups, true, &back, &text, &icon);
    EXPECT_EQ(back, c.back) << c.row << " " << c.state;
    EXPECT_EQ(text, c.text) << c.row << " " << c.state;
    EXPECT_EQ(icon, c.icon) << c.row << " " << c.state;
  }
  COLORREF back = 0, text = 0;
  int icon = 0;
  BusWireGroupRowColours(0, 0, false, false, &back, &text, &icon);
  EXPECT_EQ(back, RGB(192, 192, 192)) << "a disabled list";
}

int DeleteKeyThenPopup(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, kBusWireList, 0);
  Notify(dialog, kBusWireList, LVN_KEYDOWN, VK_DELETE);
  AutomationAnswerPopupMenu(10215);
  Notify(dialog, kBusWireList, NM_RCLICK);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The Delete key takes the bus wire out at once; the popup names the current bus wire
// in its entries.
TEST_F(BusWireListViewsTest, TheDeleteKeyDeletesAtOnceAndThePopupNamesTheBusWire) {
  Wire(0, "L1", 1);
  Wire(1, "L2", 2);
  Wire(2, "L3", 3);
  IndexBusWireGroups();
  AutomationLogClear();
  AutomationAnswerDialog("KorvezetekListaBox", DeleteKeyThenPopup, nullptr);
  EXPECT_EQ(BusWireListCommand(), 1);
  int existing = 0;
  for (int w = 0; w < 254; ++w) existing += BusWireExists(w) ? 1 : 0;
  EXPECT_EQ(existing, 2) << "the key deleted one bus wire without a question";
  EXPECT_FALSE(BusWireExists(0));
  EXPECT_GE(AutomationLogFind(AUTOMATION_MENU, "körvezeték rendezése", 0), 0);
}

int DoubleClickSecond(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, kBusWireList, 1);
  Notify(dialog, kBusWireList, NM_DBLCLK);
  return AUTOMATION_DIALOG_DONE;
}

// A double click in the selection dialog's bus-wire list chooses that bus wire.
TEST_F(BusWireListViewsTest, ADoubleClickInTheSelectionChoosesTheBusWire) {
  Wire(0, "L1", 1);
  Wire(1, "L2", 2);
  IndexBusWireGroups();
  AutomationAnswerDialog("KorvezetekValasztBox", DoubleClickSecond, nullptr);
  EXPECT_EQ(BusWireSelectDlg(nullptr), 1);
  EXPECT_EQ(BusWireView().moduleBusWire, 1);
}

}  // namespace
