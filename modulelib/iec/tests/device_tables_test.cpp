// The IEC 61850 device tables filled from a project database built by the installed
// scripts: what is loaded and what is left out, the row numbers, stops, failures,
// the input resolver and the object keys.
#include <cstring>

#include "../../frame/tests/sql_fixture.h"
#include "frame/worker.h"
#include "iec/device_tables.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class DeviceTablesTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    ProjectDatabaseCreate();
    std::memset(ProjectFieldTitles().flag, 0, sizeof ProjectFieldTitles().flag);
    WorkerKeepRunningSet(0);  // the loading dialog's start: go on
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
  }
  void TearDown() override {
    WorkerKeepRunningSet(1);
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    SqlTest::TearDown();
  }
  // A device of a field with one logical device holding LLN0 and one more node.
  int32_t Device(int32_t field, const char* name, int32_t compound) {
    PhysicalDevice pd;
    pd.AssignName(name);
    pd.FIELDID = field;
    pd.COMPOUND = compound;
    pd.Insert();
    LogicalDevice ld(-1, "LD0", "", "", 1, pd.ID);
    ld.Insert();
    LogicalNode lln0(-1, "LLN0", "", 0, "", 1, ld.ID, "LLN0");
    lln0.Insert();
    LogicalNode ptoc(-1, "PTOC1", "", 1, "", 1, ld.ID, "PTOC");
    ptoc.Insert();
    GooseControlBlock gcb(-1, "GCB1", "", "", 1, lln0.ID, 0);
    gcb.Insert();
    Data data(-1, "Op", "", "", 1, ptoc.ID, 0);
    data.Insert();
    DataAttribute attribute;
    attribute.AssignName("general");
    attribute.DATAID = data.ID;
    attribute.Insert();
    DataAttrGocbAssign point;
    point.GOCBID = gcb.ID;
    point.DATAATTRIBID = attribute.ID;
    point.POS_FIELD = field;
    point.POS_PAGE = 2;
    point.POS_X = 10.5;
    point.Insert();
    lastAttribute = attribute.ID;
    lastLln0 = lln0.ID;
    lastGcb = gcb.ID;
    return pd.ID;
  }
  void InputOf(int32_t lln0, int32_t gcb, int32_t attribute) {
    Input input;
    input.LN0ID = lln0;
    input.GOCBID = gcb;
    input.DATAATTRIBID = attribute;
    input.Insert();
  }
  int32_t lastAttribute = 0, lastLln0 = 0, lastGcb = 0;
};

TEST_F(DeviceTablesTest, LoadsDevicesOfFieldsInUseWithTheirRowNumbers) {
  const int32_t publisher = Device(255, "IED_KOZOS", 0x10);
  const int32_t pubAttribute = lastAttribute, pubGcb = lastGcb;
  Device(1, "IED_B", 0x20);
  InputOf(lastLln0, pubGcb, pubAttribute);
  InputOf(lastLln0, pubGcb, 9999);  // its publisher is not loaded
  Device(1, "IED_NOIEC", 0x01);     // not an IEC 61850 device
  PhysicalDevice bare;
  bare.AssignName("IED_EMPTY");
  bare.FIELDID = 1;
  bare.COMPOUND = 0x10;
  bare.Insert();                    // no logical device: no row
  Device(2, "IED_UNUSED_FIELD", 0x10);
  ProjectFieldTitles().flag[0] = 2;
  ProjectFieldTitles().flag[254] = 2;
  IecDevicesLoadAllFields(nullptr);
  IecDeviceTables& t = IecTables();
  ASSERT_EQ(t.devices.size(), 2u);
  EXPECT_EQ(t.devices[0].id, publisher);  // the common part first
  EXPECT_STREQ(t.devices[1].name, "IED_B");
  ASSERT_EQ(t.logicalDevices.size(), 2u);
  EXPECT_EQ(+t.logicalDevices[1].deviceNumber, 2);
  ASSERT_EQ(t.nodes.size(), 4u);
  EXPECT_STREQ(t.nodes[0].name, "LLN0");
  EXPECT_STREQ(t.nodes[3].nodeClass, "PTOC");
  EXPECT_EQ(+t.nodes[3].logicalDeviceNumber, 2);
  ASSERT_EQ(t.controlBlocks.size(), 2u);
  EXPECT_EQ(+t.controlBlocks[1].logicalNodeNumber, 3);
  ASSERT_EQ(t.goosePoints.size(), 2u);
  EXPECT_EQ(t.goosePoints[0].state, kIecPlaced);
  EXPECT_EQ(t.goosePoints[0].posX, 10.5);
  EXPECT_EQ(+t.goosePoints[1].controlBlockNumber, 2);
  ASSERT_EQ(t.data.size(), 2u);
  EXPECT_EQ(+t.attributes[1].dataNumber, 2);
  ASSERT_EQ(t.inputs.size(), 2u);  // only under the LLN0
  EXPECT_EQ(t.inputs[0].lln0Number, 3);
  EXPECT_EQ(t.inputs[0].state, 0);  // not drawn

  InputRowsResolve();
  EXPECT_EQ(t.inputs[0].publisherAttribute, 0);
  EXPECT_EQ(t.inputs[0].publisherData, 0);
  EXPECT_EQ(t.inputs[0].publisherNode, 1);
  EXPECT_EQ(t.inputs[0].publisherLogicalDevice, 0);
  EXPECT_EQ(t.inputs[0].publisherDevice, 0);
  EXPECT_EQ(t.inputs[0].state, 0);
  EXPECT_EQ(+t.inputs[1].publisherAttribute, -1);
  EXPECT_EQ(+t.inputs[1].state, kIecUnresolved);
  // An attribute whose data is not loaded keeps its own position only.
  t.data[0].id = -5;
  t.inputs[0].state = kIecDialogMark | kIecPlaced;
  InputRowsResolve();
  EXPECT_EQ(t.inputs[0].publisherAttribute, 0);
  EXPECT_EQ(t.inputs[0].publisherData, -1);
  EXPECT_EQ(t.inputs[0].publisherDevice, -1);
  EXPECT_EQ(t.inputs[0].state, kIecUnresolved);

  // A reset empties the tables only while they count as loaded.
  IecTablesLoaded() = 0;
  IecDeviceTablesReset();
  EXPECT_EQ(t.devices.size(), 2u);
  IecTablesLoaded() = 1;
  IecDeviceTablesReset();
  EXPECT_TRUE(t.devices.empty() && t.inputs.empty() && t.goosePoints.empty());
  EXPECT_EQ(IecTablesLoaded(), 0);
}

TEST_F(DeviceTablesTest, StopAndFailureEndTheLoad) {
  Device(1, "IED_A", 0x10);
  Device(2, "IED_B", 0x10);
  ProjectFieldTitles().flag[0] = ProjectFieldTitles().flag[1] = 2;
  WorkerKeepRunningSet(1);  // stopped before the first device
  EXPECT_TRUE(IecDevicesLoadField(nullptr, 0));
  EXPECT_TRUE(IecTables().devices.empty());
  WorkerKeepRunningSet(0);
  // A query failure is shown and ends every further field.
  sqlite3_exec(SqlSlot(0)->connection, "DROP TABLE IEC61850_LNODE", nullptr, nullptr, nullptr);
  std::vector<std::string> captions;
  AutomationSetMessageBoxPolicy(
      [](const char*, const char* caption, UINT, void* context) {
        static_cast<std::vector<std::string>*>(context)->push_back(caption);
        return IDOK;
      },
      &captions);
  IecDevicesLoadAllFields(nullptr);
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], "Loading IEC 61850 devices from all field [003]");
  EXPECT_EQ(IecTables().devices.size(), 1u);
  EXPECT_EQ(IecTables().logicalDevices.size(), 1u);
  // The transaction was committed all the same.
  EXPECT_NE(sqlite3_get_autocommit(SqlSlot(0)->connection), 0);
}

// A failing query of each kind is shown under its own number and ends the load there:
// the rows read before it stay, the rows of its kind from it on do not come. A device
// of LLN0 (a control block with one point, an input) and PTOC1 (one data of one
// attribute), walked LLN0 first.
TEST_F(DeviceTablesTest, EachQueryKindFailsUnderItsOwnNumberAndStopsThere) {
  struct Case {
    const char* table;
    const char* tag;
    size_t nodes, blocks, points, sets, data, attributes, inputs;
  };
  const Case cases[] = {
      {"IEC61850_GOCB", "004", 1, 0, 0, 0, 0, 0, 0},
      {"IEC61850_DTATTRIB_GOCB_ASSIGN", "005", 1, 1, 0, 0, 0, 0, 0},
      {"IEC61850_DATASET", "006", 1, 1, 1, 0, 0, 0, 0},
      {"IEC61850_DATA", "007", 1, 1, 1, 0, 0, 0, 0},
      {"IEC61850_INPUT", "009", 1, 1, 1, 0, 0, 0, 0},
      {"IEC61850_DATAATTRIB", "008", 2, 1, 1, 0, 1, 0, 1},
      {nullptr, nullptr, 2, 1, 1, 0, 1, 1, 1},
  };
  Device(1, "IED_A", 0x10);
  InputOf(lastLln0, lastGcb, lastAttribute);
  ProjectFieldTitles().flag[0] = 2;
  auto rename = [](const std::string& from, const std::string& to) {
    const std::string sql = "ALTER TABLE " + from + " RENAME TO " + to;
    ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, sql.c_str(), nullptr, nullptr, nullptr), 0) << sql;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table ? c.table : "none");
    if (c.table) rename(c.table, "AWAY");
    std::vector<std::string> captions;
    AutomationSetMessageBoxPolicy(
        [](const char*, const char* caption, UINT, void* context) {
          static_cast<std::vector<std::string>*>(context)->push_back(caption);
          return IDOK;
        },
        &captions);
    IecDeviceTablesReset();
    IecDevicesLoadAllFields(nullptr);
    AutomationSetMessageBoxPolicy(nullptr, nullptr);
    if (c.tag) {
      ASSERT_EQ(captions.size(), 1u);
      EXPECT_EQ(captions[0], std::string("Loading IEC 61850 devices from all field [") + c.tag + "]");
    } else {
      EXPECT_TRUE(captions.empty());
    }
    const IecDeviceTables& t = IecTables();
    EXPECT_EQ(t.nodes.size(), c.nodes);
    EXPECT_EQ(t.controlBlocks.size(), c.blocks);
    EXPECT_EQ(t.goosePoints.size(), c.points);
    EXPECT_EQ(t.dataSets.size(), c.sets);
    EXPECT_EQ(t.data.size(), c.data);
    EXPECT_EQ(t.attributes.size(), c.attributes);
    EXPECT_EQ(t.inputs.size(), c.inputs);
    IecTablesLoaded() = 1;
    if (c.table) rename("AWAY", c.table);
  }
}

TEST(IecObjectKeyTest, PacksAndParsesTheThreeParts) {
  const int32_t key = IecObjectKeyMake(3, 2, kIecKeyLogicalDevice);
  EXPECT_EQ(static_cast<uint32_t>(key), (1u << 29) | (2u << 12) | 3u);
  int32_t kind = -1, second = -1;
  EXPECT_EQ(IecObjectKeyParse(key, kind, second), 3);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(IecObjectKeyParse(1 << 29, kind, second), 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(IecObjectKeyMake(5, 0, kIecKeyNone), 5);
  IecObjectKeyParse(IecObjectKeyMake(4095, 4095, kIecKeyData), kind, second);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(second, 4095);
}

}  // namespace
