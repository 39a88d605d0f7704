// The device and subscription trees filled from hand-made device tables, shown as
// indented text with each item's key.
#include "iec/device_trees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "iec/device_tables.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/record_text.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class DeviceTreesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    tree_ = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD, 0, 0, 300, 200, dialog_, nullptr, nullptr, nullptr);
    std::memset(ProjectFieldTitles().flag, 0, sizeof ProjectFieldTitles().flag);
    RecordTextSet(ProjectFieldNames().designation[0], "J01");
    RecordTextSet(ProjectFieldNames().designation[254], "KOZOS");
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    GooseTreeSelected() = GooseTreeSelection{};
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
  }
  static void Device(int32_t id, int32_t field, int32_t apparatus, const char* name) {
    PhysicalDeviceRow d{};
    d.id = id;
    d.fieldId = field;
    d.apparatusId = apparatus;
    RecordTextSet(d.name, name);
    IecTables().devices.push_back(d);
  }
  static void LogicalDev(int32_t id, int32_t field, int32_t apparatus, const char* name) {
    LogicalDeviceRow l{};
    l.id = id;
    l.deviceFieldId = field;
    l.deviceApparatusId = apparatus;
    RecordTextSet(l.name, name);
    IecTables().logicalDevices.push_back(l);
  }
  static void Node(int32_t id, int32_t ldNumber, const char* cls) {
    LogicalNodeRow n{};
    n.id = id;
    n.logicalDeviceNumber = ldNumber;
    RecordTextSet(n.nodeClass, cls);
    IecTables().nodes.push_back(n);
  }
  static void Named(std::vector<DataSetRow>& rows, int32_t id, int32_t node, const char* name) {
    DataSetRow r{};
    r.id = id;
    r.logicalNodeNumber = node;
    RecordTextSet(r.name, name);
    rows.push_back(r);
  }
  static void Block(int32_t id, int32_t node, const char* name) {
    GooseControlBlockRow b{};
    b.id = id;
    b.logicalNodeNumber = node;
    RecordTextSet(b.name, name);
    IecTables().controlBlocks.push_back(b);
  }
  static void InputFrom(int32_t lln0Number, int32_t publisher) {
    InputRow i{};
    i.lln0Number = lln0Number;
    i.publisherDevice = publisher;
    IecTables().inputs.push_back(i);
  }
  // Every item, indented by its depth, with its key's three parts.
  std::string Dump(HTREEITEM item = nullptr, int depth = 0) {
    std::string out;
    for (HTREEITEM h = item ? item : TreeView_GetRoot(tree_); h; h = TreeView_GetNextSibling(tree_, h)) {
      char text[64] = {};
      TVITEMA t{};
      t.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE;
      t.hItem = h;
      t.pszText = text;
      t.cchTextMax = sizeof text;
      TreeView_GetItem(tree_, &t);
      int32_t kind = 0, second = 0;
      const int32_t first = IecObjectKeyParse(static_cast<int32_t>(t.lParam), kind, second);
      out += std::string(2 * depth, ' ') + text + " " + std::to_string(first) + "," +
             std::to_string(second) + "," + std::to_string(kind) + " i" + std::to_string(t.iImage) + "\n";
      if (HTREEITEM child = TreeView_GetChild(tree_, h)) out += Dump(child, depth + 1);
    }
    return out;
  }
  std::string Selected() {
    char text[64] = {};
    TVITEMA t{};
    t.mask = TVIF_TEXT;
    t.hItem = TreeView_GetSelection(tree_);
    t.pszText = text;
    t.cchTextMax = sizeof text;
    if (!t.hItem) return "";
    TreeView_GetItem(tree_, &t);
    return text;
  }
  HWND dialog_ = nullptr, tree_ = nullptr;
};

TEST_F(DeviceTreesTest, DeviceTreeShowsFieldsInLoaderOrderAndNeverLphd) {
  ProjectFieldTitles().flag[0] = 2;
  ProjectFieldTitles().flag[254] = 2;
  Device(10, 1, 5, "IED_A");
  Device(11, 1, 5, "IED_A2");  // the same apparatus loaded twice
  Device(12, 255, 7, "IED_K");
  LogicalDev(20, 1, 5, "LD0");
  LogicalDev(21, 255, 7, "CTRL");
  Node(30, 1, "PTOC");
  Node(31, 1, "LPHD");
  Node(32, 1, "LLN0");
  Node(33, 2, "LLN0");
  Block(40, 3, "GCB1");
  Named(IecTables().dataSets, 50, 3, "DS1");
  Named(IecTables().data, 60, 1, "Op");
  IecDeviceTreeFill(tree_);
  EXPECT_EQ(Dump(),
            "=KOZOS 0,0,0 i0\n"
            "  IED_K 3,0,0 i2\n"
            "    CTRL 3,2,1 i4\n"
            "      LLN0 3,4,2 i6\n"
            "=J01 0,0,0 i0\n"
            "  IED_A 1,0,0 i2\n"
            "    LD0 1,1,1 i4\n"
            "      LLN0 1,3,2 i6\n"
            "        GCB1 1,1,3 i8\n"
            "        DS1 1,1,4 i10\n"
            "      PTOC 1,1,2 i6\n"
            "        Op 1,1,5 i12\n"
            "  IED_A2 2,0,0 i2\n"
            "    LD0 2,1,1 i4\n"
            "      LLN0 2,3,2 i6\n"
            "        GCB1 2,1,3 i8\n"
            "        DS1 2,1,4 i10\n"
            "      PTOC 2,1,2 i6\n"
            "        Op 2,1,5 i12\n");
  EXPECT_EQ(Selected(), "GCB1");  // the first control block
  EXPECT_TRUE(IsWindowEnabled(tree_));
  // The first control block item chosen is the one under the first device.
  HTREEITEM device = TreeView_GetParent(tree_, TreeView_GetParent(tree_, TreeView_GetParent(tree_, TreeView_GetSelection(tree_))));
  EXPECT_EQ(device, IecTreeItems().devices[0]);

  // A remembered data set is chosen over the default; the last matching item wins.
  GooseTreeSelected().dataSet = 50;
  TreeView_DeleteAllItems(tree_);
  IecDeviceTreeFill(tree_);
  EXPECT_EQ(Selected(), "DS1");
  EXPECT_EQ(TreeView_GetSelection(tree_), IecTreeItems().dataSets[0]);
  EXPECT_EQ(TreeView_GetParent(tree_, TreeView_GetParent(tree_, TreeView_GetSelection(tree_))),
            IecTreeItems().logicalDevices[0]);
}

TEST_F(DeviceTreesTest, SubscriptionTreeGivesOnePublisherItemPerDevice) {
  ProjectFieldTitles().flag[0] = 2;
  Device(10, 1, 5, "IED_SUB");
  Device(11, 1, 6, "IED_PUB");
  LogicalDev(20, 1, 5, "LD0");
  Node(30, 1, "LLN0");
  Node(31, 1, "PTOC");
  InputFrom(1, 1);
  InputFrom(1, 1);
  InputFrom(1, 1);   // three inputs from one publisher: one item
  InputFrom(1, -1);  // unresolved: no item
  InputFrom(1, 0);
  IecTables().inputs[0].deleted = 1;
  GooseSubscriptionTreeFill(tree_);
  EXPECT_EQ(Dump(),
            "=J01 0,0,0 i0\n"
            "  IED_SUB 1,0,0 i2\n"
            "    LD0 1,1,1 i4\n"
            "      LLN0 1,1,2 i6\n"
            "        IED_PUB 1,2,4 i12\n"
            "        IED_SUB 1,5,4 i12\n"
            "  IED_PUB 2,0,0 i2\n");
  EXPECT_EQ(Selected(), "IED_PUB");
  EXPECT_EQ(IecTreeItems().inputs[1], TreeView_GetSelection(tree_));
  EXPECT_EQ(IecTreeItems().inputs[2], nullptr);

  GooseTreeSelected().publisherPosition = 0;
  GooseTreeSelected().subscriberNode = 30;
  TreeView_DeleteAllItems(tree_);
  GooseSubscriptionTreeFill(tree_);
  EXPECT_EQ(TreeView_GetSelection(tree_), IecTreeItems().inputs[4]);
}

TEST_F(DeviceTreesTest, WithoutDevicesTheTreeShowsTheRedNoDeviceTextDisabled) {
  ProjectFieldTitles().flag[0] = 2;
  Device(10, 2, 5, "IED_OTHER_FIELD");  // its field is not in use
  IecDeviceTreeFill(tree_);
  EXPECT_EQ(Dump(), std::string("Nincs IEC 61850 készülék!...... 0,0,0 i0\n"_cp));
  EXPECT_FALSE(IsWindowEnabled(tree_));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(tree_, TVM_GETTEXTCOLOR, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(Selected(), Dump().substr(0, 31));
}

}  // namespace
