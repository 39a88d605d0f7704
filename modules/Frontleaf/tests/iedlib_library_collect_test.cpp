// A device's IEC 61850 objects collected into the library tables from each source: the
// project database (with the members of control blocks and data sets, at most 32),
// the edited device's logical devices with the device functions, and the apparatus
// template tables (copied and pruned); the error boxes of the database steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "functions/function_types.h"
#include "iec/dataset_assign.h"
#include "iec/device_functions.h"
#include "frame/module_root.h"
#include "gooseconfig/goose_selection.h"
#include "gooseconfig/ied_commands.h"
#include "iec/ied_library_files.h"
#include "iedlib/library_collect.h"
#include "iedlib/library_file_hooks.h"
#include "moduleentry/module_entry.h"
#include "platform_paths.h"
#include "iedlib_project.h"
#include "iedlib_rows.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class LibraryCollectTest : public IedLibraryProjectTest {
 protected:
  void SetUp() override {
    IedLibraryProjectTest::SetUp();
    FunctionListReset(logicalnodes::PlanwiseFunctions().list);
  }
  void TearDown() override {
    FunctionListReset(logicalnodes::PlanwiseFunctions().list);
    IedLibraryProjectTest::TearDown();
  }
  static void Function(const char* code, const char* nodeClass, int32_t ldId, int32_t lnId = 0, int32_t rowId = 0) {
    logicalnodes::FunctionTypeEntry e{};
    RecordTextSet(e.ANSICode, code);
    RecordTextSet(e.IEClNode, nodeClass);
    RecordTextSet(e.lNodeName, (std::string(nodeClass) + "_" + code).c_str());
    RecordTextSet(e.Text, code);
    e.LDID = ldId;
    e.LNID = lnId;
    e.rowId = rowId;
    FunctionListAdd(logicalnodes::PlanwiseFunctions().list, e);
  }
  // The library file that `save` writes through the save dialog with the module's
  // preview, the file chosen being `name` in "C:\\Libs".
  template <typename Save>
  std::string SavedThroughDialog(const char* name, Save save) {
    char windows[4096];
    EXPECT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    HINSTANCE resources = LoadLibraryA(windows);
    ModuleResourceInstance() = resources;
    ModuleInstallRootSet("C:\\");
    std::filesystem::create_directories(drive_.Linux("Libs"));
    IedLibraryDialogsInstall("");
    AutomationAnswerFileDialog("GetSaveFileNameA", (std::string("C:\\Libs\\") + name).c_str());
    save();
    IedLibraryDialogsRemove();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources);
    std::ifstream in(drive_.Linux(std::string("Libs/") + name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // A stored logical node with a control block on a data set of `members` members and a
  // data with two attributes.
  struct StoredNode {
    LogicalNode node;
    GooseControlBlock block;
    DataSet set;
    Data data;
    DataAttribute first, second;
  };
  static StoredNode NodeStore(int32_t ldId, const char* name, const char* nodeClass, int members) {
    StoredNode s;
    s.node = LogicalNode(-1, name, "", 0, "", 1, ldId, nodeClass);
    s.node.Insert();
    s.set = DataSet(-1, "DS1", "Kioldások"_cp.c_str(), "", 1, s.node.ID);
    s.set.Insert();
    s.block = GooseControlBlock(-1, "Gcb01", "", "", 1, s.node.ID, s.set.ID);
    s.block.Insert();
    s.data = Data(-1, "Op", "Működés"_cp.c_str(), "", 1, s.node.ID, 0);
    s.data.Insert();
    s.first = StoredAttribute(s.data.ID, "general");
    s.second = StoredAttribute(s.data.ID, "phsA");
    for (int i = 0; i < members; ++i) {
      DataSetAssign member;
      member.DATASETID = s.set.ID;
      member.DATAID = s.data.ID;
      member.DATAATTRIBID = i % 2 ? s.second.ID : s.first.ID;
      member.Insert();
    }
    return s;
  }
};

TEST_F(LibraryCollectTest, TheDatabaseSourceTakesTheStoredDeviceWithItsMembers) {
  const PhysicalDevice device = StoredDevice(2, 7, "=H02-F7");
  LogicalDevice prot(-1, "PROT", "Védelem"_cp.c_str(), "", 1, device.ID), ctrl(-1, "CTRL", "", "", 1, device.ID);
  prot.Insert();
  ctrl.Insert();
  const StoredNode lln0 = NodeStore(ctrl.ID, "LLN0", "LLN0", 40);
  const StoredNode ptoc = NodeStore(prot.ID, "PTOC_1", "PTOC", 1);
  RecordTextSet(IedLibrary().name, "old");

  EXPECT_FALSE(IedLibraryCollect(Owner(), 2, 7, 0));
  EXPECT_TRUE(captions.empty());
  const IedLibraryTables& lib = IedLibrary();
  EXPECT_EQ(lib.name[0], 0);
  ASSERT_EQ(lib.logicalDevices.size(), 2u);  // by NAME
  EXPECT_STREQ(lib.logicalDevices[0].name, "CTRL");
  EXPECT_EQ(+lib.logicalDevices[1].id, prot.ID);
  EXPECT_EQ(+lib.logicalDevices[1].deviceApparatusId, 7);
  EXPECT_EQ(+lib.logicalDevices[1].deviceId, device.ID);
  ASSERT_EQ(lib.nodes.size(), 2u);
  EXPECT_EQ(+lib.nodes[1].id, ptoc.node.ID);
  EXPECT_STREQ(lib.nodes[1].nodeClass, "PTOC");
  EXPECT_EQ(+lib.nodes[1].logicalDeviceNumber, 2);
  ASSERT_EQ(lib.controlBlocks.size(), 2u);
  EXPECT_EQ(+lib.controlBlocks[0].dataSetId, lln0.set.ID);
  EXPECT_EQ(+lib.controlBlocks[0].logicalNodeNumber, 1);
  // 40 members: the first 32 are taken.
  EXPECT_EQ(+lib.controlBlocks[0].members[31], lln0.second.ID);
  EXPECT_EQ(+lib.dataSets[0].members[0], lln0.first.ID);
  EXPECT_EQ(+lib.dataSets[1].members[0], ptoc.first.ID);
  EXPECT_EQ(+lib.dataSets[1].members[1], 0);
  EXPECT_STREQ(lib.dataSets[0].description, "Kioldások"_cp.c_str());
  ASSERT_EQ(lib.data.size(), 2u);
  EXPECT_EQ(+lib.data[1].logicalNodeNumber, 2);
  ASSERT_EQ(lib.attributes.size(), 4u);
  EXPECT_STREQ(lib.attributes[2].name, "general");
  EXPECT_EQ(+lib.attributes[3].dataNumber, 2);

  // No such device, or no field: nothing.
  EXPECT_FALSE(IedLibraryCollect(Owner(), 2, 8, 0));
  EXPECT_FALSE(IedLibraryCollect(Owner(), 0, 7, 0));
  EXPECT_TRUE(IedLibrary().logicalDevices.empty());
}

// OK goes on without the failed step's rows; Cancel ends the collection.
TEST_F(LibraryCollectTest, AFailedStepIsShownUnderItsTag) {
  const PhysicalDevice device = StoredDevice(1, 4, "=H01-F4");
  LogicalDevice ld(-1, "LD0", "", "", 1, device.ID);
  ld.Insert();
  NodeStore(ld.ID, "LLN0", "LLN0", 2);
  struct Case {
    const char* table;
    const char* tag;
    size_t dataSets;
  } cases[] = {// Each table is met before the ones dropped already.
               {"IEC61850_DATAATTRIB", "[009]", 1}, {"IEC61850_DATASET", "[006]", 0},
               {"IEC61850_DTSET_ASSIGN", "[005]", 0}, {"IEC61850_GOCB", "[004]", 0},
               {"IEC61850_LNODE", "[003]", 0}};
  for (const Case& c : cases) {
    Sql((std::string("DROP TABLE ") + c.table).c_str());
    for (int cancel = 0; cancel < 2; ++cancel) {
      captions.clear();
      answer = cancel ? IDCANCEL : IDOK;
      EXPECT_EQ(IedLibraryCollect(Owner(), 1, 4, 0), cancel == 1) << c.table;
      ASSERT_FALSE(captions.empty()) << c.table;
      EXPECT_EQ(captions[0], std::string("Library Save ") + c.tag);
      if (!cancel) {
        EXPECT_EQ(IedLibrary().dataSets.size(), c.dataSets) << c.table;
      }
    }
  }
}

TEST_F(LibraryCollectTest, TheEditedDeviceGivesItsLogicalDevicesAndTheFunctionsNodes) {
  // No logical device: one LD0 and nothing else.
  Function("50", "PTOC", 0);
  EXPECT_FALSE(IedLibraryCollect(Owner(), 1, 1, 1));
  ASSERT_EQ(IedLibrary().logicalDevices.size(), 1u);
  EXPECT_STREQ(IedLibrary().logicalDevices[0].name, "LD0");
  EXPECT_STREQ(IedLibrary().logicalDevices[0].description, "Alapértelmezett logikai eszköz"_cp.c_str());
  EXPECT_TRUE(IedLibrary().nodes.empty());

  const PhysicalDevice device = StoredDevice(1, 5, "=H01-F5");
  LogicalDevice stored(-1, "CTRL", "", "", 1, device.ID);
  stored.Insert();
  const StoredNode lln0 = NodeStore(stored.ID, "LLN0", "LLN0", 1);
  const StoredNode ptoc = NodeStore(stored.ID, "PTOC_1", "PTOC", 0);
  LogicalDeviceWorkingSet() = {stored, LogicalDevice(-1, "NEW", "", "", 1, 0)};
  FunctionListReset(logicalnodes::PlanwiseFunctions().list);
  Function("50", "PTOC", stored.ID, ptoc.node.ID);
  Function("51", "PTOC", stored.ID);
  Function("52", "XCBR", 0);   // no logical device: the first one only
  Function("86", "", stored.ID);  // no logical-node class: no node

  EXPECT_FALSE(IedLibraryCollect(Owner(), 1, 5, 1));
  const IedLibraryTables& lib = IedLibrary();
  ASSERT_EQ(lib.logicalDevices.size(), 2u);
  EXPECT_EQ(+lib.logicalDevices[0].id, -1);
  EXPECT_EQ(+lib.logicalDevices[1].id, -2);
  // CTRL: its stored LLN0, PTOC 1 and 2, XCBR; NEW: a new LLN0.
  ASSERT_EQ(lib.nodes.size(), 5u);
  EXPECT_EQ(+lib.nodes[0].id, lln0.node.ID);
  EXPECT_EQ(+lib.nodes[0].logicalDeviceId, -1);
  EXPECT_STREQ(lib.nodes[1].name, "PTOC_50");
  EXPECT_EQ(+lib.nodes[1].seq, 1);
  EXPECT_EQ(+lib.nodes[2].seq, 2);
  EXPECT_STREQ(lib.nodes[3].nodeClass, "XCBR");
  EXPECT_EQ(+lib.nodes[4].id, -1);
  EXPECT_EQ(+lib.nodes[4].logicalDeviceNumber, 2);
  // The children of the stored LLN0 and of the function's stored node.
  ASSERT_EQ(lib.data.size(), 2u);
  EXPECT_EQ(+lib.data[1].logicalNodeNumber, 2);
  EXPECT_EQ(+lib.dataSets[0].members[0], lln0.first.ID);
}

TEST_F(LibraryCollectTest, TheTemplateIsCopiedAndItsLooseMembersPruned) {
  IedLibraryTables& t = ApparatusTemplate();
  t.applied = 1;
  RecordTextSet(t.name, "REF615");
  LogicalNodeRow& lln0 = RowAppend(t.nodes, 30, "LLN0");
  RecordTextSet(lln0.nodeClass, "LLN0");
  lln0.logicalDeviceId = 5;
  LogicalNodeRow& ptoc = RowAppend(t.nodes, 31, "PTOC_1");
  RecordTextSet(ptoc.nodeClass, "PTOC");
  LibraryDataSetRecord& set = RowAppend(t.dataSets, 40, "DS1");
  set.logicalNodeId = 30;
  set.members[0] = 61;
  set.members[1] = 99;  // no such attribute: pruned
  RowAppend(t.controlBlocks, 41, "Gcb01").logicalNodeId = 30;
  RowAppend(t.data, 50, "Op").logicalNodeId = 31;
  RowAppend(t.attributes, 61, "general").dataId = 50;
  static uint8_t table[kFunctionTableSize] = {};
  t.functionTable = table;
  LogicalDeviceWorkingSet() = {LogicalDevice(5, "PROT", "", "", 1, 1)};
  Function("50", "PTOC", 5, 31);

  EXPECT_FALSE(IedLibraryCollect(Owner(), 1, 5, 1));
  const IedLibraryTables& lib = IedLibrary();
  EXPECT_STREQ(lib.name, "REF615");
  ASSERT_EQ(lib.nodes.size(), 2u);
  EXPECT_EQ(+lib.nodes[0].id, 30);
  EXPECT_EQ(+lib.nodes[1].id, 31);
  ASSERT_EQ(lib.controlBlocks.size(), 1u);
  EXPECT_EQ(+lib.controlBlocks[0].logicalNodeNumber, 1);
  ASSERT_EQ(lib.data.size(), 1u);
  EXPECT_EQ(+lib.data[0].logicalNodeNumber, 2);
  ASSERT_EQ(lib.attributes.size(), 1u);
  EXPECT_EQ(+lib.attributes[0].dataNumber, 1);
  EXPECT_EQ(+lib.dataSets[0].members[0], 61);
  EXPECT_EQ(+lib.dataSets[0].members[1], 0);
  t.functionTable = nullptr;
}

// The save command: the device collected, the file chosen in the dialog with the
// module's preview, the library written there.
TEST_F(LibraryCollectTest, TheSaveDialogWritesTheCollectedDevice) {
  const PhysicalDevice device = StoredDevice(2, 7, "=H02-F7");
  LogicalDevice ctrl(-1, "CTRL", "", "", 1, device.ID);
  ctrl.Insert();
  NodeStore(ctrl.ID, "LLN0", "LLN0", 1);
  const std::string text = SavedThroughDialog("Saved.Lib", [this] { IedLibrarySaveDialog(Owner(), "REF615", 2, 7, 0); });
  EXPECT_NE(text.find("<PDevice name=\"REF615\">"), std::string::npos);
  EXPECT_NE(text.find("<LDevice ldInst=\"CTRL\">"), std::string::npos);
  EXPECT_NE(text.find("<FCDA lnClass=\"LLN0\" lnInst=\"0\" doName=\"Op\" daName=\"general\"/>"), std::string::npos);
  EXPECT_TRUE(IedLibrary().logicalDevices.empty());  // emptied when the command ends
}

// The save command of the device tree (2073) takes the device's functions from the
// project database into the library: each function with its code, texts and the class,
// logical device and instance of its stored node.
TEST_F(LibraryCollectTest, TheSaveCommandCarriesTheDeviceFunctionsOfTheDatabase) {
  const PhysicalDevice device = StoredDevice(2, 7, "=H02-F7");
  LogicalDevice prot(-1, "PROT", "", "", 1, device.ID);
  prot.Insert();
  LogicalNode ptoc(-1, "PTOC_2", "Túláram"_cp.c_str(), 2, "", 1, prot.ID, "PTOC");
  ptoc.Insert();
  DeviceFunction overcurrent, earth;
  overcurrent.PHDID = earth.PHDID = device.ID;
  overcurrent.SetAnsiCode("50");
  overcurrent.SetAnsiDesc("I>");
  overcurrent.SetDescription("Túláram"_cp.c_str());
  overcurrent.LNID = ptoc.ID;
  overcurrent.SEQ = 0;
  earth.SetAnsiCode("51N");
  earth.SetDescription("Földzárlat"_cp.c_str());
  earth.SEQ = 1;
  earth.Insert();
  overcurrent.Insert();
  GooseSelected().deviceIndex = static_cast<int32_t>(DeviceRow(device));
  const std::string text = SavedThroughDialog("Functions.Lib", [this] { IedLibrarySaveCommand(Owner()); });
  const size_t first = text.find("<ANSICode>50</ANSICode>"), second = text.find("<ANSICode>51N</ANSICode>");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);  // in the order of their SEQ
  EXPECT_NE(text.find("<ANSIText>I&gt;</ANSIText>"), std::string::npos);
  EXPECT_NE(text.find("<IECLNode lnClass=\"PTOC\" ldInst=\"PROT\" lnInst=\"2\"/>"), std::string::npos);
  EXPECT_EQ(+logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record), 2);
}

}  // namespace
