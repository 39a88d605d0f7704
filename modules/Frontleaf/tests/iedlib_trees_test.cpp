// The IED trees: one device's branch refilled in the device tree after its IED was
// replaced, the library preview tree, and the preview lists chosen by the selected item.
// Trees are shown as indented text with each item's key and image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "iec/device_tables.h"
#include "iec/device_trees.h"
#include "iedlib/ied_trees.h"
#include "iedlib/library_tables.h"
#include "iedlib_rows.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/record_text.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "platform_paths.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class IedTreesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    tree_ = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD, 0, 0, 300, 200, dialog_,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(kLibraryTreeId)), nullptr, nullptr);
    std::memset(ProjectFieldTitles().flag, 0, sizeof ProjectFieldTitles().flag);
    RecordTextSet(ProjectFieldNames().designation[0], "H01");
    ProjectFieldTitles().flag[0] = 2;
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    GooseTreeSelected() = GooseTreeSelection{};
    IedLibraryTablesClear(IedLibrary());
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    IedLibraryTablesClear(IedLibrary());
  }
  static void Device(int32_t id, int32_t apparatus, const char* name) {
    PhysicalDeviceRow d{};
    d.id = id;
    d.fieldId = 1;
    d.apparatusId = apparatus;
    RecordTextSet(d.name, name);
    IecTables().devices.push_back(d);
  }
  static void LogicalDev(int32_t id, int32_t apparatus, const char* name) {
    LogicalDeviceRow& l = RowAppend(IecTables().logicalDevices, id, name);
    l.deviceFieldId = 1;
    l.deviceApparatusId = apparatus;
  }
  template <class Row>
  static void Node(std::vector<Row>& rows, int32_t id, int32_t ldNumber, const char* cls, int32_t seq = 0,
                   const char* description = "") {
    Row& n = RowAppend(rows, id, cls);
    RecordTextSet(n.nodeClass, cls);
    RecordTextSet(n.description, description);
    n.seq = seq;
    n.logicalDeviceNumber = ldNumber;
  }
  template <class Row>
  static Row& Child(std::vector<Row>& rows, int32_t id, int32_t nodeNumber, const char* name,
                    const char* description = "") {
    Row& r = RowAppend(rows, id, name);
    r.logicalNodeNumber = nodeNumber;
    RecordTextSet(r.description, description);
    return r;
  }
  std::string Text(HTREEITEM h) { return TreeItemText(tree_, h); }
  std::string Dump(HTREEITEM item = nullptr, int depth = 0) {
    std::string out;
    for (HTREEITEM h = item ? item : TreeView_GetRoot(tree_); h; h = TreeView_GetNextSibling(tree_, h)) {
      TVITEMA t{};
      t.mask = TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
      t.hItem = h;
      TreeView_GetItem(tree_, &t);
      int32_t kind = 0, second = 0;
      const int32_t first = IecObjectKeyParse(static_cast<int32_t>(t.lParam), kind, second);
      out += std::string(2 * depth, ' ') + Text(h) + " " + std::to_string(first) + "," + std::to_string(second) +
             "," + std::to_string(kind) + " i" + std::to_string(t.iImage) + "/" + std::to_string(t.iSelectedImage) +
             "\n";
      if (HTREEITEM child = TreeView_GetChild(tree_, h)) out += Dump(child, depth + 1);
    }
    return out;
  }
  std::string Selected() { return Text(TreeView_GetSelection(tree_)); }
  HWND dialog_ = nullptr, tree_ = nullptr;
};

// The device tables as the maintenance box leaves them after a replacement: the old
// logical device deleted with its item, the new objects appended.
TEST_F(IedTreesTest, TheDeviceBranchShowsTheNewObjectsAndKeepsTheCurrentOneSelected) {
  IecDeviceTables& t = IecTables();
  Device(10, 5, "=H01-F1");
  Device(11, 6, "=H01-F2");
  LogicalDev(20, 5, "OLD");
  LogicalDev(21, 6, "LD0");
  Node(t.nodes, 30, 1, "LLN0");
  Node(t.nodes, 31, 2, "LLN0");
  IecDeviceTreeFill(tree_);
  t.logicalDevices[0].deleted = 1;
  t.nodes[0].deleted = 1;
  TreeView_DeleteItem(tree_, IecTreeItems().logicalDevices[0]);
  LogicalDev(40, 5, "PROT");
  LogicalDev(41, 5, "CTRL");
  LogicalDev(42, 7, "ELSE");  // another device's
  Node(t.nodes, 50, 3, "PTOC");
  Node(t.nodes, 51, 3, "LPHD");
  Node(t.nodes, 52, 3, "LLN0");
  Node(t.nodes, 53, 4, "LLN0");
  Child(t.controlBlocks, 60, 5, "Gcb01");
  Child(t.dataSets, 61, 5, "DS1");
  Child(t.data, 62, 3, "Op");
  Child(t.data, 63, 3, "Str").deleted = 1;
  GooseTreeSelected().dataSet = 61;
  GooseTreeSelected().data = 99;  // gone
  DeviceSubtreeFill(tree_, 0);
  EXPECT_EQ(Dump(),
            "=H01 0,0,0 i0/1\n"
            "  =H01-F1 1,0,0 i2/3\n"
            "    PROT 1,3,1 i4/5\n"
            "      LLN0 1,5,2 i6/7\n"
            "        Gcb01 1,1,3 i8/9\n"
            "        DS1 1,1,4 i10/11\n"
            "      PTOC 1,3,2 i6/7\n"
            "        Op 1,1,5 i12/13\n"
            "    CTRL 1,4,1 i4/5\n"
            "      LLN0 1,6,2 i6/7\n"
            "  =H01-F2 2,0,0 i2/3\n"
            "    LD0 2,2,1 i4/5\n"
            "      LLN0 2,2,2 i6/7\n");
  EXPECT_EQ(TreeView_GetSelection(tree_), IecTreeItems().dataSets[0]);
  EXPECT_EQ(IecTreeItems().logicalDevices[3], TreeView_GetParent(tree_, IecTreeItems().nodes[5]));
  EXPECT_EQ(IecTreeItems().data[0], TreeView_GetChild(tree_, IecTreeItems().nodes[2]));

  // Nothing current under the device: the device's own item.
  t.logicalDevices[2].deleted = t.logicalDevices[3].deleted = 1;
  TreeView_DeleteItem(tree_, IecTreeItems().logicalDevices[2]);
  TreeView_DeleteItem(tree_, IecTreeItems().logicalDevices[3]);
  DeviceSubtreeFill(tree_, 0);
  EXPECT_EQ(Selected(), "=H01-F1");
}

TEST_F(IedTreesTest, TheLibraryTreeShowsNamesDescriptionsInstancesAndDataSets) {
  IedLibraryTables& lib = IedLibrary();
  RecordTextSet(lib.name, "REF615");
  RowAppend(lib.logicalDevices, -1, "LD0");
  RecordTextSet(RowAppend(lib.logicalDevices, -2, "PROT").description, "Védelem"_cp.c_str());
  Node(lib.nodes, -1, 1, "PTOC", 2, "Túláram"_cp.c_str());
  Node(lib.nodes, -2, 1, "LPHD");
  Node(lib.nodes, -3, 1, "LLN0");
  Node(lib.nodes, -4, 2, "LLN0");
  Child(lib.controlBlocks, -1, 3, "Gcb01", "Kioldás"_cp.c_str()).dataSetId = -2;
  Child(lib.controlBlocks, -2, 3, "Gcb02").dataSetId = -9;  // no such data set
  Child(lib.dataSets, -1, 3, "DS0");
  Child(lib.dataSets, -2, 3, "DS1", "Események"_cp.c_str());
  Child(lib.data, -1, 1, "Op", "Működés"_cp.c_str());
  LibraryTreeFill(tree_);
  EXPECT_EQ(Dump(),
            "REF615 1,0,0 i2/3\n"
            "  LD0 1,1,1 i4/5\n"
            "    LLN0 1,3,2 i6/7\n"
            "      Gcb01 -(Kioldás) [DS1] 1,1,3 i8/9\n"
            "      Gcb02 1,2,3 i8/9\n"
            "      DS0 1,1,4 i10/11\n"
            "      DS1 -(Események) 1,2,4 i10/11\n"
            "    PTOC [2] -(Túláram) 1,1,2 i6/7\n"
            "      Op -(Működés) 1,1,5 i12/13\n"
            "  PROT -(Védelem) 1,2,1 i4/5\n"
            "    LLN0 1,4,2 i6/7\n"_cp.c_str());
  EXPECT_EQ(Selected(), "Gcb01 -(Kioldás) [DS1]"_cp.c_str());
  EXPECT_TRUE(IsWindowEnabled(tree_));

  // Without control blocks the first node is chosen.
  lib.controlBlocks.clear();
  LibraryTreeFill(tree_);
  EXPECT_EQ(Selected(), "LLN0");
}

TEST_F(IedTreesTest, AnEmptyLibraryShowsTheRedPlaceholderInADisabledTree) {
  // The placeholder is the module's own string.
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  char text[32] = {};
  ASSERT_GT(LoadStringA(resources, kLibraryEmptyText, text, sizeof text), 0);
  ModuleResourceInstance() = resources;
  LibraryTreeFill(tree_);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
  HTREEITEM only = TreeView_GetRoot(tree_);
  EXPECT_EQ(Text(only), "Üres IED könyvtár!"_cp.c_str());
  EXPECT_EQ(TreeView_GetNextSibling(tree_, only), nullptr);
  EXPECT_FALSE(IsWindowEnabled(tree_));
  EXPECT_EQ(SendMessageA(tree_, TVM_GETTEXTCOLOR, 0, 0), static_cast<LRESULT>(RGB(255, 0, 0)));
  // A library read afterwards turns the tree back to black and enabled.
  RowAppend(IedLibrary().logicalDevices, -1, "LD0");
  LibraryTreeFill(tree_);
  EXPECT_TRUE(IsWindowEnabled(tree_));
  EXPECT_EQ(SendMessageA(tree_, TVM_GETTEXTCOLOR, 0, 0), static_cast<LRESULT>(RGB(0, 0, 0)));
}

// The selected object decides which list and caption are shown and what fills it.
TEST_F(IedTreesTest, TheSelectedObjectChoosesAndFillsItsList) {
  IedLibraryTables& lib = IedLibrary();
  RowAppend(lib.logicalDevices, -1, "LD0");
  Node(lib.nodes, -1, 1, "LLN0");
  Node(lib.nodes, -2, 1, "PTOC", 1);
  Child(lib.data, -1, 2, "Op").logicalNodeId = -2;
  for (const char* name : {"general", "phsA", "phsB"}) {
    DataAttributeRow& a = RowAppend(lib.attributes, -static_cast<int32_t>(lib.attributes.size()) - 1, name);
    a.dataId = -1;
    a.dataNumber = 1;
  }
  LibraryDataSetRecord& set = Child(lib.dataSets, -1, 1, "DS1");
  set.members[0] = -2;
  set.members[3] = -3;
  LibraryGooseControlBlockRecord& block = Child(lib.controlBlocks, -1, 1, "Gcb01");
  block.members[0] = -1;
  HWND lists[3], captions[3];
  const int32_t listIds[3] = {kLibraryDataListId, kLibraryDataSetListId, kLibraryGcbListId};
  const int32_t captionIds[3] = {kLibraryDataCaptionId, kLibraryDataSetCaptionId, kLibraryGcbCaptionId};
  for (int i = 0; i < 3; ++i) {
    lists[i] = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 100, 100, dialog_,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(listIds[i])), nullptr, nullptr);
    captions[i] = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 10, dialog_,
                                  reinterpret_cast<HMENU>(static_cast<intptr_t>(captionIds[i])), nullptr, nullptr);
  }
  LibraryPreviewLists& preview = LibraryPreview();
  ListControlDesc* records[3] = {&preview.data, &preview.dataSets, &preview.controlBlocks};
  auto shown = [&](int i) { return (GetWindowLongA(lists[i], GWL_STYLE) & WS_VISIBLE) != 0; };
  auto captionShown = [&](int i) { return (GetWindowLongA(captions[i], GWL_STYLE) & WS_VISIBLE) != 0; };
  struct Case {
    int32_t key;
    int list;          // the list shown
    int32_t rows[3];   // rows of the three lists after the selection
  } cases[] = {
      {IecObjectKeyMake(1, 1, kIecKeyData), 0, {3, 0, 0}},
      {IecObjectKeyMake(1, 1, kIecKeyDataSetOrInput), 1, {0, 2, 0}},
      {IecObjectKeyMake(1, 1, kIecKeyControlBlock), 2, {0, 0, 1}},
      {IecObjectKeyMake(1, 2, kIecKeyLogicalNode), 2, {0, 0, 0}},
      {IecObjectKeyMake(1, 0, kIecKeyNone), 2, {0, 0, 0}},
      {IecObjectKeyMake(1, 7, kIecKeyData), 2, {0, 0, 0}},  // out of range
  };
  for (const Case& c : cases) {
    LibraryListsSelect(dialog_, IecObjectKeyMake(1, 1, kIecKeyData));  // every list filled before
    LibraryListsSelect(dialog_, IecObjectKeyMake(1, 1, kIecKeyDataSetOrInput));
    LibraryListsSelect(dialog_, c.key);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(shown(i), i == c.list) << c.key << " list " << i;
      EXPECT_EQ(captionShown(i), i == c.list) << c.key << " caption " << i;
      EXPECT_EQ(records[i]->rowCount, c.rows[i]) << c.key << " rows " << i;
    }
  }
  // The members' rows name their chain: the attribute's data and node, the device.
  LibraryListsSelect(dialog_, IecObjectKeyMake(1, 1, kIecKeyDataSetOrInput));
  char text[32] = {};
  ListView_GetItemText(lists[1], 1, 5, text, sizeof text);
  EXPECT_STREQ(text, "phsB");
  ListView_GetItemText(lists[1], 1, 1, text, sizeof text);
  EXPECT_STREQ(text, "PTOC");
  ListView_GetItemText(lists[1], 1, 0, text, sizeof text);
  EXPECT_STREQ(text, "LD0");
}

}  // namespace
