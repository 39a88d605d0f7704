// The maintenance of the IEC 61850 device tree through the box of the IEC menu and the
// real name and data set dialogs, answered by the automation layer: each command keeps
// the project database, the device tables and the tree in step.
#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"
#include "gooseconfig/device_tree_box.h"
#include "gooseconfig/ied_commands.h"
#include "gooseconfig/message_list.h"
#include "gooseconfig/selection_refresh.h"
#include "gooseconfig/switch_lists.h"
#include "gooseconfig/tree_maintenance.h"
#include "gooseconfig_fixture.h"
#include "iec/device_trees.h"

using namespace modulelib;

namespace {

class TreeMaintenanceTest : public GooseBoxTest {
 public:
  static HTREEITEM NodeItem(int32_t id) {
    return IecTreeItems().nodes[static_cast<size_t>(IndexOfId(IecTables().nodes, id))];
  }
  static std::string Text(HWND window, int id) {
    char text[256] = {};
    AutomationGetText(window, id, text, sizeof text);
    return text;
  }
  static void Name(const char* templateName, const char* name, const char* description) {
    struct Answer {
      const char *name, *description;
    };
    static Answer answer;
    answer = {name, description};
    AutomationAnswerDialog(templateName, [](HWND dialog, const char*, void* a) {
      const auto* given = static_cast<Answer*>(a);
      if (given->name) AutomationSetText(dialog, 32101, given->name);
      if (given->description) AutomationSetText(dialog, 32102, given->description);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, &answer);
  }
};

TEST_F(TreeMaintenanceTest, AControlBlockIsCreatedRenamedAndDeletedInTheDatabaseTablesAndTree) {
  InBox([](HWND box, void* self) {
    auto* test = static_cast<TreeMaintenanceTest*>(self);
    HWND tree = GetDlgItem(box, kDeviceTree);
    Select(box, NodeItem(test->lln0F1));
    EXPECT_TRUE(Enabled(box, 32104));
    EXPECT_FALSE(Enabled(box, 32105));
    EXPECT_EQ(Text(box, 32201), "LLN0");

    Name("GooseMessageMaintenanceBox", "GCB2", "Második üzenet");
    AutomationClick(box, 32104);
    IecDeviceTables& t = IecTables();
    ASSERT_EQ(t.controlBlocks.size(), 2u);
    const GooseControlBlockRow& row = t.controlBlocks[1];
    EXPECT_STREQ(row.name, "GCB2");
    EXPECT_EQ(row.logicalNodeId, test->lln0F1);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_GOCB WHERE NAME='GCB2' AND REF='GCB2' AND DSID=0 AND LNID=" +
                          std::to_string(test->lln0F1)),
              1);
    // The new item is selected: its refresh made the block current.
    EXPECT_EQ(GooseSelected().controlBlockId, row.id);
    EXPECT_EQ(TreeView_GetSelection(tree), IecTreeItems().controlBlocks[1]);
    EXPECT_EQ(Text(box, 32204), "GCB2");

    // A sibling's name is refused, the block's own is taken.
    static std::string title;
    AutomationAnswerDialog("GooseMessageMaintenanceBox", [](HWND dialog, const char*, void*) {
      char text[128] = {};
      GetWindowTextA(dialog, text, sizeof text);
      title = cp1250::ToUtf8(text);
      AutomationSetText(dialog, 32101, "GCB1");
      AutomationClick(dialog, IDOK);
      EXPECT_TRUE(IsWindow(dialog));
      AutomationSetText(dialog, 32101, "GCB3");
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationClick(box, 32105);
    EXPECT_EQ(title, "GOOSE üzenet módosítása: GCB2");
    EXPECT_STREQ(IecTables().controlBlocks[1].name, "GCB3");
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_GOCB WHERE NAME='GCB3' AND REF='GCB3'"), 1);

    Name("GooseMessageMaintenanceBox", nullptr, nullptr);
    AutomationClick(box, 32106);
    EXPECT_EQ(IecTables().controlBlocks[1].deleted, 1);
    EXPECT_EQ(IecTreeItems().controlBlocks[1], nullptr);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_GOCB"), 1);
  });
}

TEST_F(TreeMaintenanceTest, ANewLogicalDeviceGetsLln0AndLphdInTheDatabaseAndOnlyLln0InTheTree) {
  InBox([](HWND box, void* self) {
    auto* test = static_cast<TreeMaintenanceTest*>(self);
    const int32_t device = test->DeviceIndex(test->f2);
    Select(box, IecTreeItems().devices[static_cast<size_t>(device)]);
    EXPECT_TRUE(Enabled(box, 1614));
    EXPECT_FALSE(Enabled(box, 1616));
    EXPECT_FALSE(Enabled(box, 32104));
    const size_t nodes = IecTables().nodes.size();
    Name("LogicalDevicesMaintenanceBox", "CTRL", "Vezérlés");
    AutomationClick(box, 1614);
    const LogicalDeviceRow& ld = IecTables().logicalDevices.back();
    EXPECT_STREQ(ld.name, "CTRL");
    EXPECT_EQ(ld.deviceNumber, device + 1);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_LNODE WHERE LDID=" + std::to_string(ld.id)), 2);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_LNODE WHERE LN_GRP_TYPE='LPHD' AND LDID=" +
                          std::to_string(ld.id)),
              1);
    ASSERT_EQ(IecTables().nodes.size(), nodes + 1);
    EXPECT_STREQ(IecTables().nodes.back().nodeClass, "LLN0");
    EXPECT_EQ(GooseSelected().logicalDeviceId, ld.id);
    EXPECT_EQ(Text(box, 1617), "CTRL");
    // The second logical device of F2 with only LLN0 and LPHD may be deleted; LD0 never.
    EXPECT_TRUE(Enabled(box, 1615));
    Select(box, IecTreeItems().logicalDevices[static_cast<size_t>(IndexOfId(IecTables().logicalDevices, test->ld2))]);
    EXPECT_FALSE(Enabled(box, 1615));
  });
}

TEST_F(TreeMaintenanceTest, DataAndAttributesFollowTheirRulesAndCancelLeavesEverythingAlone) {
  InBox([](HWND box, void* self) {
    auto* test = static_cast<TreeMaintenanceTest*>(self);
    Select(box, NodeItem(test->lln0F1));
    // No data is current: modify and delete beep and open nothing.
    const int before = AutomationLogCount();
    SendMessageA(box, WM_COMMAND, 32111, 0);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "DataMaintenanceBox", before), -1);
    EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, before), 0);

    // A cancelled name dialog changes nothing.
    AutomationAnswerDialog("DataSetMaintenanceBox", [](HWND dialog, const char*, void*) {
      AutomationSetText(dialog, 32101, "DS9");
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationClick(box, 32107);
    EXPECT_EQ(IecTables().dataSets.size(), 1u);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_DATASET"), 1);

    // A data attribute of one character is taken; renaming it keeps its REF.
    const int32_t op = IndexOfId(IecTables().data, test->op);
    Select(box, IecTreeItems().data[static_cast<size_t>(op)]);
    EXPECT_TRUE(Enabled(box, 32114));
    Name("DataAttribMaintenanceBox", "x", nullptr);
    AutomationClick(box, 32114);
    const DataAttributeRow& added = IecTables().attributes.back();
    EXPECT_STREQ(added.name, "x");
    EXPECT_EQ(added.dataNumber, op + 1);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_DATAATTRIB WHERE NAME='x' AND DATAID=" +
                          std::to_string(test->op)),
              1);
    // The new attribute is the selected last row of the attribute list; choosing the
    // first row makes "general" current for the commands of the list.
    HWND attributes = GetDlgItem(box, 1651);
    ASSERT_EQ(ListView_GetItemCount(attributes), 4);
    EXPECT_EQ(GooseSelected().attributeId, added.id);
    ListView_SetItemState(attributes, 3, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(attributes, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(GooseSelected().attributeId, test->general);
    EXPECT_STREQ(GooseCurrentRow().attribute.name, "general");
    EXPECT_TRUE(Enabled(box, 32115));
    Name("DataAttribMaintenanceBox", "stVal", nullptr);
    SendMessageA(box, WM_COMMAND, 32115, 0);  // as the attribute list's double click sends it
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_DATAATTRIB WHERE NAME='stVal' AND ID=" + std::to_string(test->general)), 1);

    // Deleting an attribute two devices subscribe to removes one input.
    test->Subscribe(test->lln0F2, test->gcb1, test->general);
    test->Subscribe(test->lln0F1, test->gcb1, test->general);
    test->Load();
    GooseSelected().attributeIndex = IndexOfId(IecTables().attributes, test->general);
    GooseSelected().attributeId = test->general;
    GooseSelected().dataId = test->op;
    GooseSelected().dataIndex = op;
    Name("DataAttribMaintenanceBox", nullptr, nullptr);
    SendMessageA(box, WM_COMMAND, 32116, 0);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_DATAATTRIB WHERE ID=" + std::to_string(test->general)), 0);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_INPUT"), 1);
  });
}

TEST_F(TreeMaintenanceTest, TheDataSetDialogsAssignADataSetAndItsMembers) {
  GooseControlBlock free(-1, "GCB2", "", "GCB2", 1, lln0F1, 0);
  free.Insert();
  static int32_t freeId;
  freeId = free.ID;
  InBox([](HWND box, void* self) {
    auto* test = static_cast<TreeMaintenanceTest*>(self);
    const int32_t block = IndexOfId(IecTables().controlBlocks, freeId);
    Select(box, IecTreeItems().controlBlocks[static_cast<size_t>(block)]);
    EXPECT_TRUE(Enabled(box, 32205));
    static int rows;
    AutomationAnswerDialog("AssingDataSetToGooseControlBox", [](HWND dialog, const char*, void*) {
      rows = ListView_GetItemCount(GetDlgItem(dialog, 1651));
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationClick(box, 32205);
    EXPECT_EQ(rows, 1);
    // The block had none: the first data set of the logical device is taken.
    EXPECT_EQ(test->Count("SELECT DSID FROM IEC61850_GOCB WHERE ID=" + std::to_string(freeId)), test->ds1);
    EXPECT_EQ(IecTables().controlBlocks[static_cast<size_t>(block)].dataSetId, test->ds1);
    EXPECT_EQ(Text(box, 32207), "DS1");

    Select(box, IecTreeItems().dataSets[0]);
    EXPECT_TRUE(Enabled(box, 32208));
    EXPECT_FALSE(Enabled(box, 32109));  // in use by a control block
    static bool okBefore, okAfter;
    static int candidates;
    AutomationAnswerDialog("AssingDataToDataSetBox", [](HWND dialog, const char*, void*) {
      HWND list = GetDlgItem(dialog, 1651);
      candidates = ListView_GetItemCount(list);
      okBefore = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
      ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
      SendMessageA(dialog, WM_COMMAND, 32213, 0);
      okAfter = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    AutomationClick(box, 32208);
    EXPECT_EQ(candidates, 3);  // the attributes of the logical device only
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_DTSET_ASSIGN WHERE DATASETID=" + std::to_string(test->ds1)), 1);
    EXPECT_EQ(GooseGraphics().rowCount, 1);
  });
}

// The box places nothing: the subscribers chosen for a switched-on row of its message
// list are stored at once as unplaced inputs, and choosing them again adds none.
TEST_F(TreeMaintenanceTest, SubscribersChosenInTheBoxBecomeUnplacedInputs) {
  Member(ds1, general, op);
  InBox([](HWND box, void* self) {
    auto* test = static_cast<TreeMaintenanceTest*>(self);
    Select(box, IecTreeItems().controlBlocks[static_cast<size_t>(IndexOfId(IecTables().controlBlocks, test->gcb1))]);
    ASSERT_EQ(GooseGraphics().rowCount, 1);
    EXPECT_TRUE(Enabled(box, kAssignInputsCommand)) << "the first row is switched on";
    AutomationAnswerDialog("AssingInputForGooseDataBox", [](HWND dialog, const char*, void*) {
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    const size_t inputs = IecTables().inputs.size();
    for (int round = 0; round < 2; ++round) {
      AutomationSelect(box, kMessageListId, 0);
      AutomationClick(box, kAssignInputsCommand);
      EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_INPUT"), 1) << round;
    }
    AutomationAnswerDialog("AssingInputForGooseDataBox", nullptr, nullptr);
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_INPUT WHERE LN0ID=" + std::to_string(test->lln0F2) +
                          " AND GOCBID=" + std::to_string(test->gcb1) + " AND DATAATTRIBID=" +
                          std::to_string(test->general) + " AND POS_FIELD=0"),
              1);
    ASSERT_EQ(IecTables().inputs.size(), inputs + 1);
    const InputRow& row = IecTables().inputs.back();
    EXPECT_EQ(row.lln0Id, test->lln0F2);
    EXPECT_EQ(row.publisherAttribute, IndexOfId(IecTables().attributes, test->general));
    EXPECT_EQ(row.publisherDevice, test->DeviceIndex(test->f1));
    EXPECT_EQ(row.state, 0);
  });
}

TEST_F(TreeMaintenanceTest, ReplacingAnIedForgetsEveryObjectOfTheDeviceAndNothingElse) {
  Subscribe(lln0F2, gcb1, general);
  InBox([](HWND box, void* self) {
    auto* test = static_cast<TreeMaintenanceTest*>(self);
    const IecDeviceTables& t = IecTables();
    // Without a current device both library commands only beep.
    GooseSelected().deviceIndex = -1;
    const int beeps = Beeps();
    SendMessageA(box, WM_COMMAND, kIedSaveCommand, 0);
    SendMessageA(box, WM_COMMAND, kIedReplaceCommand, 0);
    EXPECT_EQ(Beeps(), beeps + 2);

    DeviceObjectsForget(test->DeviceIndex(test->f1), GetDlgItem(box, kDeviceTree));
    const int32_t ld1 = IndexOfId(t.logicalDevices, test->ld1);
    EXPECT_EQ(t.logicalDevices[static_cast<size_t>(ld1)].deleted, 1);
    EXPECT_EQ(IecTreeItems().logicalDevices[static_cast<size_t>(ld1)], nullptr);
    for (const LogicalNodeRow& n : t.nodes) EXPECT_EQ(n.deleted, n.logicalDeviceId == test->ld1 ? 1 : 0) << n.id;
    for (const GooseControlBlockRow& cb : t.controlBlocks) EXPECT_EQ(cb.deleted, 1);
    for (const DataSetRow& ds : t.dataSets) EXPECT_EQ(ds.deleted, 1);
    for (const DataRow& d : t.data) EXPECT_EQ(d.deleted, 1);
    for (const DataAttributeRow& a : t.attributes) EXPECT_EQ(a.deleted, 1);
    ASSERT_EQ(t.inputs.size(), 1u);
    EXPECT_EQ(t.inputs[0].deleted, 1);
    EXPECT_EQ(t.logicalDevices[static_cast<size_t>(IndexOfId(t.logicalDevices, test->ld2))].deleted, 0);
    // Only the tables changed: the database keeps its rows until the library is applied.
    EXPECT_EQ(test->Count("SELECT COUNT(*) FROM IEC61850_LDEVICE"), 2);
  });
}

}  // namespace

namespace {

// F1's physical device node with a data of its own.
class LphdRefreshTest : public TreeMaintenanceTest {
 public:
  void Build() override {
    TreeMaintenanceTest::Build();
    Member(ds1, general, op);
    Member(ds1, q, op);
    Data health(-1, "PhyHealth", "", "PhyHealth", 1, NodeOfClass(ld1, "LPHD"), 0);
    health.Insert();
    phyHealth = health.ID;
    Attribute(phyHealth, "stVal");
  }
  int32_t NodeOfClass(int32_t ld, const char* nodeClass) {
    return Count("SELECT ID FROM IEC61850_LNODE WHERE LN_GRP_TYPE='" + std::string(nodeClass) +
                 "' AND LDID=" + std::to_string(ld));
  }
  int32_t phyHealth = 0;
};

}  // namespace

// The tree's refresh of the maintenance box: a control block makes its data set current,
// an emptied list forgets its rows, and the physical device node only withholds the
// commands below it while its data still shows its attributes.
TEST_F(LphdRefreshTest, TheRefreshSetsTheBlocksDataSetAndEmptiesListsWithTheirRecords) {
  InBox([](HWND box, void* self) {
    auto* test = static_cast<LphdRefreshTest*>(self);
    const IecDeviceTables& t = IecTables();
    const GooseSelection& s = GooseSelected();
    MaintenanceSelectionRefresh(box, test->Key(test->f1, IndexOfId(t.controlBlocks, test->gcb1), kIecKeyControlBlock));
    EXPECT_EQ(s.dataSetIndex, IndexOfId(t.dataSets, test->ds1));
    EXPECT_EQ(s.dataSetId, test->ds1);
    ASSERT_EQ(GooseGcbListRecord().rowCount, 2);

    MaintenanceSelectionRefresh(box, test->Key(test->f1, IndexOfId(t.dataSets, test->ds1), kIecKeyDataSetOrInput));
    EXPECT_EQ(GooseGcbListRecord().rowCount, 0) << "the message list was emptied";
    const int32_t health = IndexOfId(t.data, test->phyHealth);
    ASSERT_GE(health, 0);
    MaintenanceSelectionRefresh(box, test->Key(test->f1, health, kIecKeyData));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(box, kAttributeListId)));
    EXPECT_EQ(LNodeDataListRecord().rowCount, 1) << "the data's attribute";
    for (int id : {32110, 32111, 32112, 32114, 32104, 32107}) EXPECT_FALSE(Enabled(box, id)) << id;
  });
}
