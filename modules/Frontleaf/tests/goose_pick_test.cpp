// The logic editor's GOOSE pick over a project database with two devices of field 1: the
// box loads the devices and shows its pages in browse mode, an input element is offered
// the input page alone and takes the chosen input, its publishing IED and the field of
// its drawn place; an output element takes a published data attribute of the chosen
// control block; a cancelled box leaves the element as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

#include "boolean/boolean_blocks.h"
#include "frame/module_shell.h"
#include "iec/goose_records.h"
#include "goosebox/goose_boxes.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig_fixture.h"
#include "iec/device_tables.h"
#include "iec/device_trees.h"
#include "stores/field_unit.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTabs = 1651, kInputList = 1651, kMessageList = 1681;

HWND PageOf(HWND box) {
  const bool shown = PumpUntil([box] { return IsWindowVisible(GetDlgItem(box, kTabs)) && GooseBoxes().currentPage; });
  return shown ? GooseBoxes().currentPage : nullptr;
}

class GoosePickTest : public GooseCommandTest {
 public:
  struct Look {
    GoosePickTest* test = nullptr;
    int32_t input = 0;      // the input to pick; 0 picks a published attribute of GCB1
    bool cancel = false;
    int tabs = 0;
    bool inputPage = false;
    bool browse = false;
  };

 protected:
  void SetUp() override {
    GooseCommandTest::SetUp();
    if (HasFatalFailure()) return;
    GooseBoxes() = GooseBoxState{};
    FieldUnit().currentField = 1;
  }
  void TearDown() override {
    AutomationAnswerDialog("IEC_61850_Goose_Boolean_Box", nullptr, nullptr);
    GooseBoxes() = GooseBoxState{};
    GooseCommandTest::TearDown();
  }

  static int Answer(HWND box, const char*, void* context) {
    auto* look = static_cast<Look*>(context);
    GoosePickTest* t = look->test;
    HWND page = PageOf(box);
    if (!page) return AUTOMATION_DIALOG_DONE;
    look->tabs = static_cast<int>(SendDlgItemMessageA(box, kTabs, TCM_GETITEMCOUNT, 0, 0));
    look->inputPage = GooseBoxes().inputPage == 1 && page == GooseBoxes().pageWindows[1];
    look->browse = GooseSelected().browseMode && GooseSelected().pickMode;
    HWND tree = GetDlgItem(page, kDeviceTree);
    if (look->input) {
      const int32_t index = IndexOfId(IecTables().inputs, look->input);
      HTREEITEM item = ItemOfKey(tree, TreeView_GetRoot(tree), t->Key(t->f2, index, kIecKeyDataSetOrInput));
      if (item) TreeView_SelectItem(tree, item);
      AutomationSelect(page, kInputList, 0);
    } else {
      const int32_t index = IndexOfId(IecTables().controlBlocks, t->gcb1);
      HTREEITEM item = ItemOfKey(tree, TreeView_GetRoot(tree), t->Key(t->f1, index, kIecKeyControlBlock));
      if (item) TreeView_SelectItem(tree, item);
      AutomationSelect(page, kMessageList, 0);
    }
    AutomationClick(box, look->cancel ? IDCANCEL : IDOK);
    return AUTOMATION_DIALOG_DONE;
  }

  // An element of the editor with a link text of its own and a link kind that shows
  // whether the pick set it.
  static BooleanElementRecord Element(int32_t type) {
    BooleanElementRecord e;
    e.graphic = BooleanGraphicFactory();
    e.boolean.ElementType = type;
    e.boolean.Kind = 1;
    GooseBlockInit(e.goose);
    BooleanVersionsStamp(e);
    BooleanTextSet(e.connect.ConnectionDescription, "Kioldás a gyűjtősínre");
    e.connect.LinkState = 4;
    return e;
  }

  bool Pick(Look& look, bool inputsOnly, BooleanElementRecord& e) {
    look.test = this;
    // Each pick starts as the first opening does, on a tree without a remembered choice.
    GooseTreeSelected() = GooseTreeSelection{};
    AutomationAnswerDialog("IEC_61850_Goose_Boolean_Box", Answer, &look);
    return GooseBooleanPick(ModuleMainWindow(), inputsOnly, e);
  }
};

// Where the chosen input is drawn decides the link kind: an input drawn nowhere leaves
// the kind of the new "Connect" item (none, the old link went with the old item), drawn
// in the current field gives 1, in another field 2.
TEST_F(GoosePickTest, AnInputElementTakesTheChosenInputItsIedAndWhereItIsDrawn) {
  struct Case {
    int32_t field;
    int32_t linkState;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {3, 2}};
  for (const Case& c : cases) {
    // One input in the project at a time, as the box lists it.
    ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, "DELETE FROM IEC61850_INPUT", nullptr, nullptr, nullptr), SQLITE_OK);
    const int32_t input = Subscribe(lln0F2, gcb1, general, c.field);
    Load();
    Look look;
    look.input = input;
    BooleanElementRecord e = Element(kBooleanInput);
    EXPECT_FALSE(Pick(look, true, e)) << c.field;
    EXPECT_EQ(look.tabs, 1) << "the input page alone";
    EXPECT_TRUE(look.inputPage);
    EXPECT_TRUE(look.browse);
    int32_t inputId = 0;
    std::memcpy(&inputId, e.goose.head + 16, 4);
    EXPECT_EQ(inputId, input) << c.field;
    EXPECT_STREQ(reinterpret_cast<const char*>(e.goose.head), "Goose-V8.50");
    EXPECT_STREQ(e.connect.version, "Connect-V8.50");
    EXPECT_EQ(e.goose.controlBlock.id, gcb1);
    EXPECT_EQ(e.goose.attribute.id, general);
    EXPECT_EQ(e.boolean.DeviceField, 1) << "the publishing IED's field";
    EXPECT_EQ(e.boolean.DeviceNumber, e.goose.device.apparatusId);
    EXPECT_GT(e.boolean.DeviceNumber, 0);
    EXPECT_EQ(e.connect.LinkState, c.linkState) << c.field;
    EXPECT_STREQ(e.connect.ConnectionDescription, "Kioldás a gyűjtősínre") << "the link text stays";
    EXPECT_TRUE(GooseSelected().pickMode) << "the pick mode stays set";
  }
}

TEST_F(GoosePickTest, AnOutputElementTakesAPublishedAttributeOfTheChosenControlBlock) {
  Member(ds1, general, op);
  Position(general);
  Load();
  Look look;
  BooleanElementRecord e = Element(kBooleanOutput);
  EXPECT_FALSE(Pick(look, false, e));
  EXPECT_EQ(look.tabs, 2);
  EXPECT_FALSE(look.inputPage) << "the data attributes' page first";
  EXPECT_EQ(e.goose.controlBlock.id, gcb1);
  EXPECT_EQ(e.goose.attribute.id, general);
  EXPECT_STREQ(e.goose.controlBlock.name, "GCB1");
  EXPECT_EQ(e.connect.LinkState, 1) << "drawn on page 2 of the current field";
  EXPECT_EQ(e.connect.TargetPage, 2);
  EXPECT_EQ(e.boolean.DeviceNumber, e.goose.device.apparatusId);
}

TEST_F(GoosePickTest, ACancelledPickChangesNothing) {
  const int32_t input = Subscribe(lln0F2, gcb1, general, 1);
  Load();
  Look look;
  look.input = input;
  look.cancel = true;
  BooleanElementRecord e = Element(kBooleanInput);
  const BooleanElementRecord before = e;
  EXPECT_TRUE(Pick(look, true, e));
  EXPECT_EQ(std::memcmp(&e.goose, &before.goose, sizeof e.goose), 0);
  EXPECT_EQ(std::memcmp(&e.connect, &before.connect, sizeof e.connect), 0);
  EXPECT_EQ(std::memcmp(&e.boolean, &before.boolean, sizeof e.boolean), 0);
}

}  // namespace
