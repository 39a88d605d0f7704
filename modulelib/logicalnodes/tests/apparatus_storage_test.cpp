// The storage of an apparatus's logical nodes read back from IEC61850_LNODE,
// IEC61850_LDEVICE and PHDEVICE (texts as the database holds them, UTF-8): the names made for new nodes, the default logical
// device and its two nodes, the deletion of what no function names any more, the
// physical device's create, update and delete, and the refusals at database errors.
#include <gtest/gtest.h>

#include "logicalnodes/apparatus_storage.h"
#include "logical_nodes_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class ApparatusStorageTest : public LogicalNodesTest {
 protected:
  // The apparatus's nodes as "class|name|seq|ldid", in ID order.
  std::vector<std::string> Nodes(int32_t physicalDeviceId) {
    return Rows("SELECT N.LN_GRP_TYPE, N.NAME, N.SEQ, N.LDID FROM IEC61850_LNODE N JOIN IEC61850_LDEVICE D ON "
                "D.ID=N.LDID WHERE D.PHDID=" + std::to_string(physicalDeviceId) + " ORDER BY N.ID");
  }
  static std::string Node(const char* nodeClass, const char* name, int seq, int32_t ldId) {
    return std::string(nodeClass) + "|" + name + "|" + std::to_string(seq) + "|" + std::to_string(ldId);
  }
};

// A second PTOC function beside one whose node PTOC_1 is stored takes PTOC_2 with SEQ 2;
// a second run changes nothing.
TEST_F(ApparatusStorageTest, ANewFunctionTakesTheFirstFreeNumberOfItsClass) {
  const PhysicalDevice device = Device();
  const LogicalDevice ld0 = StoredLogicalDevice(device.ID, "LD0");
  StoredNode(ld0.ID, "LLN0", "LLN0");
  StoredNode(ld0.ID, "LPHD", "LPHD");
  const LogicalNode ptoc1 = StoredNode(ld0.ID, "PTOC_1", "PTOC", 1);
  logicalnodes::FunctionTypeEntry& first = Function(0, "50", "PTOC", "I>");
  RecordTextSet(first.lNodeName, "PTOC_1");
  first.LNID = ptoc1.ID;
  first.LDID = ld0.ID;
  Function(1, "51", "PTOC", "Túláram"_cp.c_str());

  EXPECT_EQ(logicalnodes::SaveApparatusLogicalNodes(Owner(), kField, kApparatus), 1);
  EXPECT_STREQ(logicalnodes::PlanwiseFunctions().device.entries[1].lNodeName, "PTOC_2");
  EXPECT_EQ(logicalnodes::PlanwiseFunctions().device.entries[1].LDID, ld0.ID);
  const int32_t ptoc2 = logicalnodes::PlanwiseFunctions().device.entries[1].LNID;
  EXPECT_GT(ptoc2, ptoc1.ID);
  EXPECT_EQ(Rows("SELECT NAME, REF, SEQ, DESCRIPTION, STATE FROM IEC61850_LNODE WHERE ID=" + std::to_string(ptoc2)),
            std::vector<std::string>{"PTOC_2|PTOC_2|2|Túláram|1"});
  const int changes = Changes();
  EXPECT_EQ(logicalnodes::SaveApparatusLogicalNodes(Owner(), kField, kApparatus), 1);
  EXPECT_EQ(Changes(), changes);
  EXPECT_TRUE(captions.empty());
}

// Without "LD0" the first save makes it with LLN0 and LPHD; two unnamed PDIS functions
// become PDIS_1 and PDIS_2 in entry order, a preset name keeps SEQ 0, and every entry of
// LDID 0 takes LD0's ID.
TEST_F(ApparatusStorageTest, TheFirstSaveMakesTheDefaultDeviceAndNamesTheNodesInEntryOrder) {
  const PhysicalDevice device = Device();
  Function(0, "21", "PDIS");
  Function(1, "21N", "PDIS");
  RecordTextSet(Function(2, "79", "RREC").lNodeName, "AR_Main");
  Function(3, "86", "");  // no logical node

  EXPECT_EQ(logicalnodes::SaveApparatusLogicalNodes(Owner(), kField, kApparatus), 1);
  const int32_t ld0 = Count("SELECT ID FROM IEC61850_LDEVICE WHERE NAME='LD0' AND REF='LD0' AND PHDID=" +
                            std::to_string(device.ID));
  ASSERT_GT(ld0, 0);
  EXPECT_EQ(Nodes(device.ID), (std::vector<std::string>{Node("LLN0", "LLN0", 0, ld0), Node("LPHD", "LPHD", 0, ld0),
                                                        Node("PDIS", "PDIS_1", 1, ld0), Node("PDIS", "PDIS_2", 2, ld0),
                                                        Node("RREC", "AR_Main", 0, ld0)}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(logicalnodes::PlanwiseFunctions().device.entries[i].LDID, ld0) << i;
  EXPECT_EQ(logicalnodes::PlanwiseFunctions().device.entries[3].LNID, 0);
  EXPECT_STREQ(logicalnodes::PlanwiseFunctions().device.entries[3].lNodeName, "");
}

// A stored node that no function names any more is deleted; LLN0, LPHD and the nodes
// made in the same run stay. A changed function text and class reach the stored node.
TEST_F(ApparatusStorageTest, NodesNoFunctionNamesAreDeletedButTheMandatoryOnesStay) {
  const PhysicalDevice device = Device();
  const LogicalDevice ld0 = StoredLogicalDevice(device.ID, "LD0");
  StoredNode(ld0.ID, "LLN0", "LLN0");
  StoredNode(ld0.ID, "LPHD", "LPHD");
  const LogicalNode stale = StoredNode(ld0.ID, "PTOC_1", "PTOC", 1);
  const LogicalNode kept = StoredNode(ld0.ID, "XCBR_1", "XCBR", 1);
  logicalnodes::FunctionTypeEntry& breaker = Function(0, "52", "CSWI", "Megszakító"_cp.c_str());
  RecordTextSet(breaker.lNodeName, "XCBR_1");
  breaker.LNID = kept.ID;
  Function(1, "50", "PTOC");

  EXPECT_EQ(logicalnodes::SaveApparatusLogicalNodes(Owner(), kField, kApparatus), 1);
  // The old PTOC_1 went; the new function's node takes its number, as no other entry
  // holds it.
  EXPECT_EQ(Nodes(device.ID), (std::vector<std::string>{Node("LLN0", "LLN0", 0, ld0.ID),
                                                        Node("LPHD", "LPHD", 0, ld0.ID),
                                                        Node("CSWI", "XCBR_1", 1, ld0.ID),
                                                        Node("PTOC", "PTOC_1", 1, ld0.ID)}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE WHERE ID=" + std::to_string(stale.ID)), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE WHERE ID=" + std::to_string(kept.ID) +
                  " AND DESCRIPTION='Megszakító'"), 1);
}

// Without any logical-node function the apparatus loses its logical devices and nodes,
// and the save still succeeds; the list keeps the deleted devices.
TEST_F(ApparatusStorageTest, AnApparatusWithoutNodeFunctionsLosesItsLogicalObjects) {
  const PhysicalDevice device = Device();
  const LogicalDevice ld0 = StoredLogicalDevice(device.ID, "LD0");
  StoredNode(ld0.ID, "LLN0", "LLN0");
  StoredNode(ld0.ID, "PTOC_1", "PTOC", 1);
  Function(0, "86", "");
  EXPECT_EQ(logicalnodes::SaveApparatusLogicalNodes(Owner(), kField, kApparatus), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LDEVICE"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE"), 0);
  EXPECT_EQ(LogicalDeviceWorkingSet().size(), 1u);
}

// A foreign node (named by an entry but of no logical device of this device) is logged,
// brought in line and never deleted.
TEST_F(ApparatusStorageTest, AForeignNodeIsLoggedAndUpdatedButNotDeleted) {
  const PhysicalDevice device = Device();
  PhysicalDevice other;
  other.FIELDID = kField;
  other.APPARATID = kApparatus + 1;
  other.Insert();
  const LogicalDevice foreignDevice = StoredLogicalDevice(other.ID, "LD0");
  const LogicalNode foreign = StoredNode(foreignDevice.ID, "PDIF_1", "PDIF", 1);
  logicalnodes::FunctionTypeEntry& entry = Function(0, "87", "PDIF", "Különbözeti"_cp.c_str());
  RecordTextSet(entry.lNodeName, "PDIF_1");
  entry.LNID = foreign.ID;
  EXPECT_EQ(logicalnodes::SaveApparatusLogicalNodes(Owner(), kField, kApparatus), 1);
  const int32_t ld0 = Count("SELECT ID FROM IEC61850_LDEVICE WHERE NAME='LD0' AND PHDID=" + std::to_string(device.ID));
  EXPECT_EQ(Rows("SELECT LDID, DESCRIPTION FROM IEC61850_LNODE WHERE ID=" + std::to_string(foreign.ID)),
            std::vector<std::string>{std::to_string(ld0) + "|Különbözeti"});
  bool logged = false;
  for (const std::string& line : g_logLines)
    logged |= line.find("Apparat SQL lNODE Save [010]") != std::string::npos &&
              line.find("[lNodeId=" + std::to_string(foreign.ID) + "] (PDIF)") != std::string::npos;
  EXPECT_TRUE(logged);
}

// The refusals: no physical device (the shell's box), a failed load of the working list,
// and Cancel at the LLN0 insert, which leaves LD0 without its nodes.
TEST_F(ApparatusStorageTest, ErrorsEndTheSaveWithZero) {
  Function(0, "50", "PTOC");
  EXPECT_EQ(logicalnodes::SaveApparatusLogicalNodes(Owner(), kField, kApparatus), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LDEVICE"), 0);

  const PhysicalDevice device = Device();
  Sql("CREATE TRIGGER no_lln0 BEFORE INSERT ON IEC61850_LNODE WHEN NEW.NAME='LLN0' BEGIN SELECT RAISE(ABORT,'x'); END");
  answer = IDCANCEL;
  EXPECT_EQ(logicalnodes::SaveApparatusLogicalNodes(Owner(), kField, kApparatus), 0);
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], "Apparat SQL LD Cerate [001]");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LDEVICE WHERE NAME='LD0' AND PHDID=" + std::to_string(device.ID)), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE"), 0);

  Sql("DROP TABLE IEC61850_LNODE");
  captions.clear();
  EXPECT_EQ(logicalnodes::SaveApparatusLogicalNodes(Owner(), kField, kApparatus), 0);
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], "Apparat SQL lNODE Save [003]");
}

// Create: the physical device, and LD0 with LLN0 and LPHD only for an IEC 61850
// apparatus with logical-node functions.
TEST_F(ApparatusStorageTest, CreateMakesTheDefaultDeviceOnlyForANodeApparatus) {
  Function(0, "50", "PTOC");
  logicalnodes::CreateApparatusEntities(Owner(), kField, kApparatus, "=H02-F7", 3, 4, "Védelem"_cp.c_str(), 0x20);
  EXPECT_EQ(Rows("SELECT NAME, DESCRIPTION, FITTINGPLACEID, FITTINGPANELID, COMPOUND FROM PHDEVICE"),
            std::vector<std::string>{"=H02-F7|Védelem|3|4|32"});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE"), 2);
  logicalnodes::CreateApparatusEntities(Owner(), kField, kApparatus + 1, "=H02-F8", 0, 0, "", 0);
  Function(0, "50", "");
  logicalnodes::CreateApparatusEntities(Owner(), kField, kApparatus + 2, "=H02-F9", 0, 0, "", 0x10);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LDEVICE"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PHDEVICE"), 3);
}

// Update: a stored COMPOUND other than 32 is rewritten from the record even when nothing
// else changed; with 32 only a change writes; without node functions nothing is written;
// a missing device is created with 32.
TEST_F(ApparatusStorageTest, UpdateFollowsTheCompoundRuleAndCreatesAMissingDevice) {
  const PhysicalDevice device = Device(16);
  logicalnodes::PlanwiseFunctions().record.placementBits = 0x30;
  logicalnodes::UpdateApparatusEntity(Owner(), kField, kApparatus, "=H02-F7", 0, 0, "");
  EXPECT_EQ(Count("SELECT COMPOUND FROM PHDEVICE"), 16);  // no node function: nothing written

  Function(0, "50", "PTOC");
  logicalnodes::UpdateApparatusEntity(Owner(), kField, kApparatus, "=H02-F7", 0, 0, "");
  EXPECT_EQ(Count("SELECT COMPOUND FROM PHDEVICE"), 0x30);

  Sql("UPDATE PHDEVICE SET COMPOUND=32");
  int changes = Changes();
  logicalnodes::UpdateApparatusEntity(Owner(), kField, kApparatus, "=H02-F7", 0, 0, "");
  EXPECT_EQ(Changes(), changes);
  logicalnodes::UpdateApparatusEntity(Owner(), kField, kApparatus, "=H02-F7", 5, 0, "Új"_cp.c_str());
  EXPECT_EQ(Rows("SELECT FITTINGPLACEID, DESCRIPTION, COMPOUND FROM PHDEVICE"),
            std::vector<std::string>{"5|Új|32"});

  logicalnodes::UpdateApparatusEntity(Owner(), kField, kApparatus + 1, "=H02-F8", 0, 0, "");
  EXPECT_EQ(Count("SELECT COMPOUND FROM PHDEVICE WHERE APPARATID=8"), 32);
  EXPECT_TRUE(captions.empty());
}

// Delete: the logical nodes and the physical device go, the logical devices stay; a
// missing device does nothing and shows nothing.
TEST_F(ApparatusStorageTest, DeleteRemovesTheNodesAndTheDeviceButKeepsTheLogicalDevices) {
  logicalnodes::DeleteApparatusEntities(Owner(), kField, kApparatus);
  EXPECT_TRUE(captions.empty());
  const PhysicalDevice device = Device();
  const LogicalDevice ld0 = StoredLogicalDevice(device.ID, "LD0");
  StoredNode(ld0.ID, "LLN0", "LLN0");
  StoredNode(ld0.ID, "PTOC_1", "PTOC", 1);
  logicalnodes::DeleteApparatusEntities(Owner(), kField, kApparatus);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PHDEVICE"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LNODE"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_LDEVICE"), 1);
  EXPECT_TRUE(captions.empty());
}

// The list of logical devices: filled for a stored apparatus, emptied for an apparatus
// number below 1; Cancel at a query error gives 1.
TEST_F(ApparatusStorageTest, TheLogicalDeviceListFollowsTheDatabase) {
  const PhysicalDevice device = Device();
  StoredLogicalDevice(device.ID, "LD0");
  StoredLogicalDevice(device.ID, "PROT");
  EXPECT_EQ(logicalnodes::SetLogicalDevices(Owner(), kField, kApparatus), 0);
  ASSERT_EQ(LogicalDeviceWorkingSet().size(), 2u);
  EXPECT_EQ(LogicalDeviceWorkingSet()[1].NAME, "PROT");
  EXPECT_EQ(logicalnodes::SetLogicalDevices(Owner(), kField, 0), 0);
  EXPECT_TRUE(LogicalDeviceWorkingSet().empty());
  Sql("DROP TABLE IEC61850_LDEVICE");
  answer = IDCANCEL;
  EXPECT_EQ(logicalnodes::SetLogicalDevices(Owner(), kField, kApparatus), 1);
  EXPECT_EQ(captions, std::vector<std::string>{"Set Logical Devices [002]"});
  answer = IDOK;
  EXPECT_EQ(logicalnodes::SetLogicalDevices(Owner(), kField, kApparatus), 0);
}

}  // namespace
