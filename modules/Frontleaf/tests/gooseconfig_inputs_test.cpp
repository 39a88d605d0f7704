// The two ends of GOOSE inputs chosen through the box of the IEC menu: the message list
// of a control block with its switch rules, the subscriber choice that turns chosen
// logical devices into pending inputs, and the publisher choice whose tree and list
// save new inputs in IEC61850_INPUT.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "gooseconfig/device_tree_box.h"
#include "gooseconfig/input_dialogs.h"
#include "gooseconfig/message_list.h"
#include "gooseconfig/tree_maintenance.h"
#include "gooseconfig_fixture.h"
#include "iec/device_trees.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class InputDialogsTest : public GooseBoxTest {
 public:
  void Build() override {
    GooseConfigTest::Build();
    Member(ds1, general, op);
    Member(ds1, q, op);
    ld2b = Ld(f2, "LD1");
    lln0F2b = Node(ld2b, "LLN0", 0);
  }
  static void SelectRows(HWND list, std::initializer_list<int> rows) {
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (int r : rows) ListView_SetItemState(list, r, LVIS_SELECTED, LVIS_SELECTED);
  }
  int32_t ld2b = 0, lln0F2b = 0;
};

TEST_F(InputDialogsTest, TheMessageListSwitchesUnplacedRowsAndTheChosenSubscribersBecomePending) {
  Position(q);
  Subscribe(lln0F2b, gcb1, general, 1);  // LD1 of F2 has a placed input for "general"
  InBox([](HWND box, void*) {
    Select(box, IecTreeItems().controlBlocks[0]);
    HWND list = GetDlgItem(box, kMessageListId);
    ASSERT_EQ(ListView_GetItemCount(list), 2);
    const GooseGraphicsState& g = GooseGraphics();
    EXPECT_EQ(g.rows[0].flags, kRowOn);  // the first unplaced row
    EXPECT_EQ(g.rows[1].flags & kRowPlaced, kRowPlaced);

    // Switching both rows off: the placed one stays and beeps once.
    SelectRows(list, {0, 1});
    int beeps = Beeps();
    SendMessageA(box, WM_COMMAND, 32313, 0);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(g.rows[0].flags, 0);
    EXPECT_FALSE(Enabled(box, 32113));
    SendMessageA(box, WM_COMMAND, 32213, 0);
    EXPECT_EQ(g.rows[0].flags, kRowOn);
    EXPECT_TRUE(Enabled(box, 32113));

    // The subscriber choice of row 0: every other logical device; the one with a placed
    // input cannot be chosen, the first free one is chosen already.
    SelectRows(list, {0});
    static int candidates, beepsInDialog;
    static int32_t flags[2];
    AutomationAnswerDialog("AssingInputForGooseDataBox", [](HWND dialog, const char*, void*) {
      HWND rows = GetDlgItem(dialog, 1651);
      candidates = ListView_GetItemCount(rows);
      const auto& c = GooseSelected().candidates;
      for (size_t i = 0; i < 2 && i < c.size(); ++i) flags[i] = c[i].flags;
      SelectRows(rows, {0, 1});
      const int before = Beeps();
      SendMessageA(dialog, WM_COMMAND, 32213, 0);
      beepsInDialog = Beeps() - before;
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    SendMessageA(box, WM_COMMAND, 32113, 0);
    EXPECT_EQ(candidates, 2);
    EXPECT_EQ(flags[0], kRowOn);
    EXPECT_EQ(flags[1], kRowPlaced);
    EXPECT_EQ(beepsInDialog, 1);
    const GooseSelection& s = GooseSelected();
    ASSERT_EQ(s.pending.size(), 1u);
    EXPECT_EQ(s.pending[0].row, 0);
    EXPECT_STREQ(s.pending[0].logicalDevice.name, "LD0");
    EXPECT_STREQ(s.pending[0].lln0.nodeClass, "LLN0");
    EXPECT_TRUE(s.candidates.empty());

    // Opened again for the row, the pending subscriber shows as chosen; cancelling
    // leaves the pending list alone.
    AutomationAnswerDialog("AssingInputForGooseDataBox", [](HWND dialog, const char*, void*) {
      flags[0] = GooseSelected().candidates[0].flags;
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    SendMessageA(box, WM_COMMAND, 32113, 0);
    EXPECT_EQ(flags[0], kRowOn);
    EXPECT_EQ(GooseSelected().pending.size(), 1u);
  });
}

// An input deleted while the tables are loaded keeps its row, marked deleted: the
// subscriber choice of both message rows does not take it for the subscriber's input,
// and the box stores a new one in its place.
TEST_F(InputDialogsTest, ADeletedInputIsNotTakenForTheSubscribersInput) {
  static int32_t generalInput, qInput;
  generalInput = Subscribe(lln0F2, gcb1, general);
  qInput = Subscribe(lln0F2, gcb1, q);
  InBox([](HWND box, void* self) {
    auto* test = static_cast<InputDialogsTest*>(self);
    ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, "DELETE FROM IEC61850_INPUT", nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (InputRow& input : IecTables().inputs) {
      input.deleted = 1;
      input.state = kRowDeleted;
    }
    Select(box, IecTreeItems().controlBlocks[0]);
    HWND list = GetDlgItem(box, kMessageListId);
    SelectRows(list, {0, 1});
    SendMessageA(box, WM_COMMAND, 32213, 0);
    AutomationAnswerDialog("AssingInputForGooseDataBox", [](HWND dialog, const char*, void*) {
      EXPECT_EQ(GooseSelected().candidates[0].input.id, 0);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    SendMessageA(box, WM_COMMAND, 32113, 0);
    AutomationAnswerDialog("AssingInputForGooseDataBox", nullptr, nullptr);
    const GooseSelection& s = GooseSelected();
    ASSERT_EQ(s.pending.size(), 2u);
    for (const PendingInput& p : s.pending) {
      EXPECT_NE(p.input.id, generalInput);
      EXPECT_NE(p.input.id, qInput);
      EXPECT_GT(p.input.id, 0) << "stored anew";
    }
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_INPUT WHERE LN0ID=" + std::to_string(test->lln0F2)), 2);
  });
}

TEST_F(InputDialogsTest, ThePublisherChoiceSavesTheChosenAttributesAsInputsOfTheLogicalDevice) {
  Subscribe(lln0F2, gcb1, q);
  InBox([](HWND box, void* self) {
    auto* test = static_cast<InputDialogsTest*>(self);
    const int32_t ld = IndexOfId(IecTables().logicalDevices, test->ld2);
    Select(box, IecTreeItems().logicalDevices[static_cast<size_t>(ld)]);
    EXPECT_TRUE(Enabled(box, 32101));
    static int items, rows, beepsInDialog;
    static bool okBefore, okAfter;
    static std::string selectedText;
    static int32_t subscribedFlags;
    AutomationAnswerDialog("IEC_61850_Goose_Input_LD_Box", [](HWND dialog, const char*, void*) {
      HWND tree = GetDlgItem(dialog, 8001);
      items = static_cast<int>(TreeView_GetCount(tree));
      char text[64] = {};
      TVITEMA item{};
      item.mask = TVIF_TEXT;
      item.hItem = TreeView_GetSelection(tree);
      item.pszText = text;
      item.cchTextMax = sizeof text;
      TreeView_GetItem(tree, &item);
      selectedText = text;
      HWND list = GetDlgItem(dialog, 1651);
      rows = ListView_GetItemCount(list);
      okBefore = Enabled(dialog, IDOK);
      const auto& subs = GooseSelected().subscriptions;
      subscribedFlags = subs.size() == 2 ? subs[1].flags : -1;
      SelectRows(list, {0, 1});
      const int before = Beeps();
      SendMessageA(dialog, WM_COMMAND, 32213, 0);
      beepsInDialog = Beeps() - before;
      okAfter = Enabled(dialog, IDOK);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    const size_t inputs = IecTables().inputs.size();
    SendMessageA(box, WM_COMMAND, 32101, 0);
    // Field, F1, its LD0, LLN0 and GCB1; F2 is the subscriber's own device. F2's field is
    // the same field and shows once.
    EXPECT_EQ(items, 5);
    EXPECT_EQ(selectedText, "GCB1");
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(subscribedFlags, kRowSubscribed);
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(beepsInDialog, 1);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_INPUT WHERE LN0ID=" + std::to_string(test->lln0F2) +
                          " AND GOCBID=" + std::to_string(test->gcb1) +
                          " AND DATAATTRIBID=" + std::to_string(test->general)),
              1);
    ASSERT_EQ(IecTables().inputs.size(), inputs + 1);
    const InputRow& added = IecTables().inputs.back();
    EXPECT_EQ(added.publisherDevice, test->DeviceIndex(test->f1));
    EXPECT_EQ(added.state, 0);
    EXPECT_EQ(PublisherTreeSelected().controlBlock, 0);
    // The box's own selection is back.
    EXPECT_EQ(GooseSelected().logicalDeviceId, test->ld2);
  });
}

TEST_F(InputDialogsTest, TheMessageListMenuGraysWhatCannotBeDoneAndIsNotShownInBrowseMode) {
  InBox([](HWND box, void*) {
    Select(box, IecTreeItems().controlBlocks[0]);
    HWND list = GetDlgItem(box, kMessageListId);
    SelectRows(list, {0});  // switched on already
    auto menu = [&](UINT answer) {
      const int from = AutomationLogCount();
      AutomationAnswerPopupMenu(answer);
      NMHDR click{list, static_cast<UINT_PTR>(kMessageListId), static_cast<UINT>(NM_RCLICK)};
      SendMessageA(box, WM_NOTIFY, kMessageListId, reinterpret_cast<LPARAM>(&click));
      AutomationEvent event{};
      const int at = AutomationLogFind(AUTOMATION_MENU, nullptr, from);
      if (at < 0 || !AutomationLogGet(at, &event)) return std::string("no menu");
      return std::to_string(event.result) + " " + event.text;
    };
    EXPECT_EQ(menu(32213), "0 ");  // on is grayed
    const std::string off = menu(32313);
    EXPECT_EQ(off.rfind("32313 ", 0), 0u) << off;
    EXPECT_NE(off.find(" /Delete, "), std::string::npos) << off;
    EXPECT_EQ(menu(32113).rfind("32113 ", 0), 0u);  // a switched-on row may get subscribers
    GooseSelected().browseMode = true;
    EXPECT_EQ(menu(32313), "no menu");
    GooseSelected().browseMode = false;
  });
}

TEST_F(InputDialogsTest, TheSwitchListsPaintTheirRowsByTheirFlags) {
  Subscribe(lln0F2b, gcb1, general, 1);
  InBox([](HWND box, void*) {
    Select(box, IecTreeItems().controlBlocks[0]);
    static COLORREF chosen, placed;
    AutomationAnswerDialog("AssingInputForGooseDataBox", [](HWND dialog, const char*, void*) {
      chosen = RowBackground(dialog, 0);
      placed = RowBackground(dialog, 1);
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    SendMessageA(box, WM_COMMAND, 32113, 0);
    EXPECT_EQ(chosen, RGB(234, 255, 234));
    EXPECT_EQ(placed, RGB(255, 236, 216));

    // A stored member switched off is red; a member kept shows the window colour.
    Select(box, IecTreeItems().dataSets[0]);
    static COLORREF kept, removed;
    AutomationAnswerDialog("AssingDataToDataSetBox", [](HWND dialog, const char*, void*) {
      HWND list = GetDlgItem(dialog, 1651);
      ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
      ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
      SendMessageA(dialog, WM_COMMAND, 32313, 0);
      removed = RowBackground(dialog, 0);
      kept = RowBackground(dialog, 1);
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    SendMessageA(box, WM_COMMAND, 32208, 0);
    EXPECT_EQ(removed, RGB(255, 127, 127));
    EXPECT_EQ(kept, GetSysColor(COLOR_WINDOW));
  });
}

class SingleDeviceTest : public GooseConfigTest {
 public:
  void Build() override {
    f1 = Device("=H01+A-F1");
    ld1 = Ld(f1, "LD0");
    lln0F1 = Node(ld1, "LLN0", 0);
  }
};

TEST_F(SingleDeviceTest, WithoutAnotherDeviceThePublisherTreeShowsItsTextInRedAndIsDisabled) {
  Load();
  GooseSelected().deviceIndex = 0;
  GooseSelected().subscriberLln0Id = lln0F1;
  static bool treeEnabled, okEnabled;
  static int items, rows;
  static COLORREF placeholder;
  AutomationAnswerDialog("IEC_61850_Goose_Input_LD_Box", [](HWND dialog, const char*, void*) {
    HWND tree = GetDlgItem(dialog, 8001);
    items = static_cast<int>(TreeView_GetCount(tree));
    treeEnabled = IsWindowEnabled(tree) != FALSE;
    okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
    rows = static_cast<int>(GooseSelected().subscriptions.size());
    placeholder = GooseBoxTest::RowBackground(dialog, 0);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(PublisherChoiceDialogRun(nullptr), 0);
  EXPECT_EQ(items, 1);
  EXPECT_FALSE(treeEnabled);
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(placeholder, RGB(192, 192, 192));  // the empty list's row
}

}  // namespace
