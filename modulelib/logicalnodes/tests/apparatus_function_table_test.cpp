// The device functions and positions of an apparatus read back from
// PLANWISE_DEVICE_FUNCTION, PLANWISE_DF_POS and GENERAL_POSITION: the table loaded by
// SEQ with the classes of the stored nodes, the links that follow the position
// references, the cover positions of one field, and single positions of another kind.
#include <gtest/gtest.h>

#include <cmath>

#include "logicalnodes/apparatus_function_table.h"
#include "iec/device_functions.h"
#include "logical_nodes_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class FunctionTableTest : public LogicalNodesTest {
 protected:
  void SetUp() override {
    LogicalNodesTest::SetUp();
    device_ = Device();
    logicalnodes::PlanwiseFunctions().record.placementBits = logicalnodes::kCompoundDeviceBit;
  }
  int32_t CoverPosition(int32_t seq, int32_t field, int32_t page) {
    Position p;
    p.SEQ = seq;
    p.SetElementType("PHD");
    p.ELEMENTID = device_.ID;
    p.SetPlanType("CURRENT-COVER");
    p.POS_FIELD = field;
    p.POS_PAGE = page;
    p.POS_X = 10 * seq;
    p.POS_Y = 5;
    p.POS_DIR = 90;
    p.Insert();
    return p.ID;
  }
  DeviceFunction FunctionRow(int32_t seq, const char* code, int32_t lnId = 0) {
    DeviceFunction f;
    f.PHDID = device_.ID;
    f.SEQ = seq;
    f.LNID = lnId;
    f.SetAnsiCode(code);
    f.SetAnsiDesc("I>");
    f.SetDescription("Túláram"_cp.c_str());
    f.Insert();
    return f;
  }
  // The SEQ of the cover positions the function is linked to.
  std::vector<std::string> Links(int32_t functionId) {
    return Rows("SELECT P.SEQ FROM PLANWISE_DF_POS L JOIN GENERAL_POSITION P ON P.ID=L.POSID WHERE L.DFID=" +
                std::to_string(functionId) + " ORDER BY P.SEQ");
  }
  PhysicalDevice device_;
};

// A row of SEQ 5 lands in entry 5 and counts one; its stored node gives class, name and
// logical device; its linked positions become references SEQ + 1 in SEQ order. A node
// that no longer exists leaves the LNID without class.
TEST_F(FunctionTableTest, TheTableIsLoadedBySeqWithTheStoredNodes) {
  const LogicalDevice ld0 = StoredLogicalDevice(device_.ID, "LD0");
  const LogicalNode node = StoredNode(ld0.ID, "PTOC_3", "PTOC", 3);
  const DeviceFunction row = FunctionRow(5, "50", node.ID);
  const int32_t second = CoverPosition(1, kField, 2), first = CoverPosition(0, kField, 1);
  for (int32_t pos : {second, first}) {
    DeviceFunctionPosition link;
    link.POSID = pos;
    link.DFID = row.ID;
    link.Insert();
  }
  EXPECT_EQ(logicalnodes::LoadApparatusFunctionTable(kField, kApparatus), 1);
  const logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  EXPECT_EQ(+logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record), 1);
  const logicalnodes::FunctionTypeEntry& e = s.device.entries[5];
  EXPECT_STREQ(e.ANSICode, "50");
  EXPECT_STREQ(e.ANSIText, "I>");
  EXPECT_STREQ(e.Text, "Túláram"_cp.c_str());
  EXPECT_STREQ(e.IEClNode, "PTOC");
  EXPECT_STREQ(e.lNodeName, "PTOC_3");
  EXPECT_EQ(e.LDID, ld0.ID);
  EXPECT_EQ(e.LNID, node.ID);
  EXPECT_EQ(e.rowId, row.ID);
  EXPECT_EQ(e.slots[0], 1);
  EXPECT_EQ(e.slots[1], 2);
  EXPECT_EQ(e.slots[2], 0);

  Sql("DELETE FROM IEC61850_LNODE");
  logicalnodes::PlanwiseFunctions().device = logicalnodes::DeviceFunctionTable{};
  EXPECT_EQ(logicalnodes::LoadApparatusFunctionTable(kField, kApparatus), 1);
  EXPECT_EQ(s.device.entries[5].LNID, node.ID);
  EXPECT_STREQ(s.device.entries[5].IEClNode, "");
  EXPECT_EQ(s.device.entries[5].LDID, 0);
}

// The refusals and the apparatus that is none of IEC 61850.
TEST_F(FunctionTableTest, OnlyAnIecApparatusWithADeviceLoads) {
  FunctionRow(0, "50");
  EXPECT_EQ(logicalnodes::LoadApparatusFunctionTable(kField, 0), 0);
  EXPECT_EQ(logicalnodes::LoadApparatusFunctionTable(kField, kApparatus + 1), 0);
  logicalnodes::PlanwiseFunctions().record.placementBits = 0;
  EXPECT_EQ(logicalnodes::LoadApparatusFunctionTable(kField, kApparatus), 1);
  EXPECT_EQ(+logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record), 0);
  EXPECT_STREQ(logicalnodes::PlanwiseFunctions().device.entries[0].ANSICode, "");
  EXPECT_EQ(logicalnodes::SaveApparatusFunctionTable(kField, 0), 0);
  EXPECT_EQ(logicalnodes::SaveApparatusFunctionTable(kField, kApparatus + 1), 0);
  Sql("DROP TABLE PLANWISE_DEVICE_FUNCTION");
  logicalnodes::PlanwiseFunctions().record.placementBits = logicalnodes::kCompoundDeviceBit;
  EXPECT_EQ(logicalnodes::LoadApparatusFunctionTable(kField, kApparatus), 0);
}

// Writing: new rows get SEQ = index and their IDs in the entries; moving a function from
// cover position 1 to 2 links the position of SEQ 1 and unlinks SEQ 0; a function taken
// out of the table loses its links and then its row; an unchanged table writes nothing.
TEST_F(FunctionTableTest, WritingFollowsTheTableAndItsPositionReferences) {
  CoverPosition(0, kField, 1);
  CoverPosition(1, kField, 2);
  logicalnodes::FunctionTypeEntry& overcurrent = Function(0, "50", "PTOC", "Túláram"_cp.c_str());
  overcurrent.LNID = 42;
  overcurrent.slots[0] = 1;
  logicalnodes::FunctionTypeEntry& earth = Function(1, "51N", "");
  earth.slots[0] = 1;
  earth.slots[1] = 2;
  EXPECT_EQ(logicalnodes::SaveApparatusFunctionTable(kField, kApparatus), 1);
  const int32_t overcurrentRow = overcurrent.rowId, earthRow = earth.rowId;
  EXPECT_EQ(Rows("SELECT SEQ, ANSICODE, ANSIDESC, DESCRIPTION, LNID, PHDID FROM PLANWISE_DEVICE_FUNCTION ORDER BY SEQ"),
            (std::vector<std::string>{"0|50||Túláram|42|" + std::to_string(device_.ID),
                                      "1|51N|||0|" + std::to_string(device_.ID)}));
  EXPECT_EQ(Links(overcurrentRow), std::vector<std::string>{"0"});
  EXPECT_EQ(Links(earthRow), (std::vector<std::string>{"0", "1"}));

  const int changes = Changes();
  EXPECT_EQ(logicalnodes::SaveApparatusFunctionTable(kField, kApparatus), 1);
  EXPECT_EQ(Changes(), changes);

  overcurrent.slots[0] = 2;
  EXPECT_EQ(logicalnodes::SaveApparatusFunctionTable(kField, kApparatus), 1);
  EXPECT_EQ(Links(overcurrentRow), std::vector<std::string>{"1"});

  // The earth function goes; the overcurrent one moves to entry 0 of a table of one.
  logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record) = 1;
  EXPECT_EQ(logicalnodes::SaveApparatusFunctionTable(kField, kApparatus), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PLANWISE_DEVICE_FUNCTION"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PLANWISE_DF_POS WHERE DFID=" + std::to_string(earthRow)), 0);
}

// The cover positions: only those of the given field and of SEQ 0-11 fill the slots; on
// writing a slot whose page became 0 and a position of SEQ 12 lose their rows, a
// changed slot updates its row and a new one is inserted as "CURRENT-COVER".
TEST_F(FunctionTableTest, CoverPositionsAreTheSlotsOfOneField) {
  CoverPosition(0, kField, 3);
  CoverPosition(1, kField + 1, 4);  // another field
  CoverPosition(2, kField, 5);
  CoverPosition(12, kField, 6);  // beyond the slots
  ApparatusRecord& record = logicalnodes::PlanwiseFunctions().record;
  std::memset(record.placedPart, 0xFF, sizeof record.placedPart);
  EXPECT_EQ(logicalnodes::LoadApparatusCoverPositions(kField, kApparatus), 1);
  EXPECT_EQ(logicalnodes::DeviceSlot(record, 1)->page, 3);
  EXPECT_EQ(logicalnodes::DeviceSlot(record, 2)->page, 0);
  EXPECT_EQ(logicalnodes::DeviceSlot(record, 3)->page, 5);
  EXPECT_EQ(logicalnodes::DeviceSlot(record, 3)->x, 20.0);
  EXPECT_EQ(logicalnodes::DeviceSlot(record, 3)->direction, 90.0);
  for (int slot = 4; slot <= 12; ++slot) EXPECT_EQ(logicalnodes::DeviceSlot(record, slot)->page, 0) << slot;

  logicalnodes::DeviceSlot(record, 3)->page = 0;
  logicalnodes::DeviceSlot(record, 1)->y = 7.5;
  *logicalnodes::DeviceSlot(record, 12) = logicalnodes::DeviceElementSlot{9, 1.5, 2.5, 180};
  EXPECT_EQ(logicalnodes::SaveApparatusCoverPositions(kField, kApparatus), 1);
  EXPECT_EQ(Rows("SELECT SEQ, POS_FIELD, POS_PAGE, POS_X, POS_Y, POS_DIR, PLANTYPE FROM GENERAL_POSITION ORDER BY SEQ"),
            (std::vector<std::string>{"0|2|3|0.0|7.5|90.0|CURRENT-COVER", "11|2|9|1.5|2.5|180.0|CURRENT-COVER"}));

  // An apparatus that is no compound device loads nothing and keeps the slots empty.
  record.placementBits = logicalnodes::kIecDeviceBit;
  EXPECT_EQ(logicalnodes::LoadApparatusCoverPositions(kField, kApparatus), 1);
  EXPECT_EQ(logicalnodes::DeviceSlot(record, 1)->page, 0);
  record.placementBits = logicalnodes::kCompoundDeviceBit;
  EXPECT_EQ(logicalnodes::LoadApparatusCoverPositions(kField, kApparatus + 1), 0);
  EXPECT_EQ(logicalnodes::SaveApparatusCoverPositions(kField, 0), 0);
}

// A single position of another kind: written as "GENERAL", read back whole, rewritten
// only when a value differs, and nothing for a field outside 1-255.
TEST_F(FunctionTableTest, ElementPositionsAreWrittenOnlyWhenAValueDiffers) {
  logicalnodes::WriteElementPosition("KOM", kField, kApparatus, 3, 11, kField, 4, 270, 12.5, 30);
  int32_t plan = -1, field = -1, page = -1;
  double direction = -1, point[2] = {-1, -1};
  EXPECT_EQ(logicalnodes::ReadElementPosition("KOM", kField, kApparatus, 3, &plan, &field, &page, &direction, point), 1);
  EXPECT_EQ(plan, 11);
  EXPECT_EQ(field, kField);
  EXPECT_EQ(page, 4);
  EXPECT_EQ(direction, 270);
  EXPECT_EQ(point[0], 12.5);
  EXPECT_EQ(point[1], 30);
  EXPECT_EQ(Rows("SELECT PLANTYPE FROM GENERAL_POSITION"), std::vector<std::string>{"GENERAL"});

  Sql("UPDATE GENERAL_POSITION SET PLANTYPE='OWN'");
  int changes = Changes();
  logicalnodes::WriteElementPosition("KOM", kField, kApparatus, 3, 11, kField, 4, 270, 12.5, 30);
  EXPECT_EQ(Changes(), changes);
  logicalnodes::WriteElementPosition("KOM", kField, kApparatus, 3, 11, kField, 4, 0, 12.5, 30);
  EXPECT_EQ(Rows("SELECT POS_DIR, PLANTYPE FROM GENERAL_POSITION"), std::vector<std::string>{"0.0|OWN"});

  changes = Changes();
  logicalnodes::WriteElementPosition("KOM", 256, kApparatus, 3, 11, kField, 4, 90, 12.5, 30);
  logicalnodes::WriteElementPosition("KOM", kField, 0, 3, 11, kField, 4, 90, 12.5, 30);
  EXPECT_EQ(Changes(), changes);
  EXPECT_EQ(logicalnodes::ReadElementPosition("KOM", kField, kApparatus, 4, &plan, &field, &page, &direction, point), 0);
  EXPECT_EQ(plan, 0);
  EXPECT_EQ(point[0], 0);
  EXPECT_EQ(logicalnodes::ReadElementPosition("KOM", 0, kApparatus, 3, &plan, &field, &page, &direction, point), 0);
}

}  // namespace
