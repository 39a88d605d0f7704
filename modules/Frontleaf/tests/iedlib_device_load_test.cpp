// One physical device loaded into the device tables behind rows already there: every
// object of the device with its cross indices, the inputs of the node named LLN0 only,
// the edited device's logical devices, and a failing query.
#include <gtest/gtest.h>

#include "iedlib/device_load_one.h"
#include "iedlib_project.h"

using namespace modulelib;

namespace {

class DeviceLoadOneTest : public IedLibraryProjectTest {
 protected:
  // Rows of another device already loaded, so that every index must count them.
  void OtherDeviceRows() {
    IecDeviceTables& t = IecTables();
    t.devices.push_back(PhysicalDeviceRow{});
    t.logicalDevices.push_back(LogicalDeviceRow{});
    t.nodes.push_back(LogicalNodeRow{});
    t.nodes.push_back(LogicalNodeRow{});
    t.controlBlocks.push_back(GooseControlBlockRow{});
    t.data.push_back(DataRow{});
  }
};

TEST_F(DeviceLoadOneTest, AppendsEveryObjectOfTheDeviceWithOneBasedIndices) {
  OtherDeviceRows();
  const PhysicalDevice device = StoredDevice(3, 17, "=H01-F1");
  LogicalDevice ld1(-1, "PROT", "Védelem"_cp.c_str(), "", 1, device.ID), ld0(-1, "CTRL", "", "", 1, device.ID);
  ld1.Insert();
  ld0.Insert();
  // A node named LLN0 gets its inputs whatever its class; one of class LLN0 named
  // otherwise gets none.
  LogicalNode lln0(-1, "LLN0", "Általános"_cp.c_str(), 0, "", 1, ld0.ID, "XLN0");
  LogicalNode odd(-1, "LLN0B", "", 0, "", 1, ld0.ID, "LLN0");
  LogicalNode ptoc(-1, "PTOC_1", "Túláram"_cp.c_str(), 1, "", 1, ld0.ID, "PTOC");
  for (LogicalNode* n : {&lln0, &odd, &ptoc}) n->Insert();
  GooseControlBlock gcb(-1, "Gcb01", "Kioldás"_cp.c_str(), "", 1, lln0.ID, 0);
  gcb.Insert();
  DataSet set(-1, "DS1", "", "", 1, lln0.ID);
  set.Insert();
  gcb.DSID = set.ID;
  gcb.Update();
  Data op(-1, "Op", "Működés"_cp.c_str(), "", 1, ptoc.ID, 0), str(-1, "Str", "", "", 1, ptoc.ID, 0);
  op.Insert();
  str.Insert();
  const DataAttribute general = StoredAttribute(op.ID, "general"), phsA = StoredAttribute(op.ID, "phsA");
  DataAttrGocbAssign placed, unplaced;
  placed.GOCBID = unplaced.GOCBID = gcb.ID;
  placed.DATAATTRIBID = general.ID;
  placed.POS_FIELD = 3;
  placed.POS_PAGE = 2;
  placed.POS_X = 120.5;
  placed.POS_Y = 40.25;
  placed.Insert();
  unplaced.DATAATTRIBID = phsA.ID;
  unplaced.POS_PAGE = 9;  // no field: not placed, nothing copied
  unplaced.POS_X = 1;
  unplaced.Insert();
  Input in, ignored;
  in.LN0ID = lln0.ID;
  in.GOCBID = 77;
  in.DATAATTRIBID = 78;
  in.POS_FIELD = 3;
  in.POS_PAGE = 4;
  in.POS_X = 5;
  in.POS_Y = 6;
  in.Insert();
  ignored.LN0ID = odd.ID;
  ignored.Insert();
  const size_t p = DeviceRow(device);

  EXPECT_FALSE(IecDeviceLoadOne(Owner(), static_cast<int32_t>(p)));
  EXPECT_TRUE(captions.empty());
  const IecDeviceTables& t = IecTables();
  // Ordered by NAME: CTRL before PROT.
  ASSERT_EQ(t.logicalDevices.size(), 3u);
  EXPECT_STREQ(t.logicalDevices[1].name, "CTRL");
  EXPECT_STREQ(t.logicalDevices[2].description, "Védelem"_cp.c_str());
  for (size_t l = 1; l < 3; ++l) {
    EXPECT_EQ(+t.logicalDevices[l].deviceFieldId, 3);
    EXPECT_EQ(+t.logicalDevices[l].deviceApparatusId, 17);
    EXPECT_EQ(+t.logicalDevices[l].deviceId, device.ID);
    EXPECT_EQ(+t.logicalDevices[l].deviceNumber, 2);
  }
  ASSERT_EQ(t.nodes.size(), 5u);
  EXPECT_STREQ(t.nodes[2].name, "LLN0");
  EXPECT_STREQ(t.nodes[2].nodeClass, "XLN0");
  EXPECT_STREQ(t.nodes[3].name, "LLN0B");
  EXPECT_STREQ(t.nodes[4].nodeClass, "PTOC");
  EXPECT_EQ(+t.nodes[4].seq, 1);
  EXPECT_EQ(+t.nodes[4].logicalDeviceId, ld0.ID);
  EXPECT_EQ(+t.nodes[4].logicalDeviceNumber, 2);
  ASSERT_EQ(t.controlBlocks.size(), 2u);
  EXPECT_STREQ(t.controlBlocks[1].description, "Kioldás"_cp.c_str());
  EXPECT_EQ(+t.controlBlocks[1].dataSetId, set.ID);
  EXPECT_EQ(+t.controlBlocks[1].logicalNodeNumber, 3);
  ASSERT_EQ(t.goosePoints.size(), 2u);
  const GoosePointRow& a = t.goosePoints[0].dataAttributeId == general.ID ? t.goosePoints[0] : t.goosePoints[1];
  const GoosePointRow& b = &a == &t.goosePoints[0] ? t.goosePoints[1] : t.goosePoints[0];
  EXPECT_EQ(a.state, kIecPlaced);
  EXPECT_EQ(a.posPage, 2);
  EXPECT_EQ(a.posX, 120.5);
  EXPECT_EQ(a.posY, 40.25);
  EXPECT_EQ(+a.controlBlockNumber, 2);
  EXPECT_EQ(b.state, 0);
  EXPECT_EQ(b.posField, 0);
  EXPECT_EQ(b.posPage, 0);
  EXPECT_EQ(b.posX, 0.0);
  ASSERT_EQ(t.dataSets.size(), 1u);
  EXPECT_EQ(+t.dataSets[0].logicalNodeNumber, 3);
  ASSERT_EQ(t.data.size(), 3u);
  EXPECT_STREQ(t.data[1].name, "Op");
  EXPECT_EQ(+t.data[2].logicalNodeNumber, 5);
  ASSERT_EQ(t.attributes.size(), 2u);
  EXPECT_STREQ(t.attributes[0].name, "general");
  EXPECT_EQ(+t.attributes[1].dataNumber, 2);
  ASSERT_EQ(t.inputs.size(), 1u);
  EXPECT_EQ(+t.inputs[0].lln0Id, lln0.ID);
  EXPECT_EQ(+t.inputs[0].controlBlockId, 77);
  EXPECT_EQ(+t.inputs[0].dataAttributeId, 78);
  EXPECT_EQ(t.inputs[0].posPage, 4);
  EXPECT_EQ(t.inputs[0].state, kIecPlaced);
  EXPECT_EQ(+t.inputs[0].lln0Number, 3);
  // The edited device's list holds the queried logical devices.
  ASSERT_EQ(LogicalDeviceWorkingSet().size(), 2u);
  EXPECT_EQ(LogicalDeviceWorkingSet()[0].ID, ld0.ID);
}

TEST_F(DeviceLoadOneTest, ADeviceWithoutLogicalDevicesAppendsNothing) {
  LogicalDeviceWorkingSet().push_back(LogicalDevice(5, "OLD", "", "", 1, 1));
  const size_t p = DeviceRow(StoredDevice(1, 2, "=H01-F2"));
  EXPECT_FALSE(IecDeviceLoadOne(Owner(), static_cast<int32_t>(p)));
  EXPECT_TRUE(IecTables().logicalDevices.empty());
  EXPECT_TRUE(LogicalDeviceWorkingSet().empty());
  EXPECT_TRUE(IecDeviceLoadOne(Owner(), 5));  // no such row
}

// Each failing query names its step; the rows appended before it stay.
TEST_F(DeviceLoadOneTest, AFailingQueryIsShownUnderItsStepAndEndsTheLoad) {
  const PhysicalDevice device = StoredDevice(1, 3, "=H01-F3");
  LogicalDevice ld(-1, "LD0", "", "", 1, device.ID);
  ld.Insert();
  LogicalNode lln0(-1, "LLN0", "", 0, "", 1, ld.ID, "LLN0");
  lln0.Insert();
  const size_t p = DeviceRow(device);
  struct Case {
    const char* table;
    const char* tag;
    size_t nodes;
  } cases[] = {{"IEC61850_INPUT", "[A009]", 1}, {"IEC61850_DATA", "[A007]", 1},
               {"IEC61850_GOCB", "[A004]", 1}, {"IEC61850_LNODE", "[A003]", 0},
               {"IEC61850_LDEVICE", "[A002]", 0}};
  for (const Case& c : cases) {
    Sql((std::string("DROP TABLE ") + c.table).c_str());
    IecTables().logicalDevices.clear();
    IecTables().nodes.clear();
    captions.clear();
    EXPECT_TRUE(IecDeviceLoadOne(Owner(), static_cast<int32_t>(p))) << c.table;
    ASSERT_EQ(captions.size(), 1u) << c.table;
    EXPECT_EQ(captions[0], std::string("Loading IEC 61850 devices from all field ") + c.tag);
    EXPECT_EQ(IecTables().nodes.size(), c.nodes) << c.table;
  }
  EXPECT_TRUE(IecTables().logicalDevices.empty());
}

}  // namespace
