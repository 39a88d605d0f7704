// The parts of the GOOSE items taken from the rows of the loaded device tables: the
// device texts with the description cut to 30 characters, and the leading bytes of the
// logical device, logical node, control block and data set rows.
#include <gtest/gtest.h>

#include <cstring>

#include "iec/goose_records.h"
#include "goose_sample.h"

using namespace modulelib;

namespace {

TEST(GooseRecords, TheDeviceTextsCutALongDescriptionAt30Characters) {
  PhysicalDeviceRow row{};
  row.fieldId = 3;
  row.id = 77;
  SampleText(row.name, "=H01+S1-F1");
  SampleText(row.scdName, "REF615_F1");
  SampleText(row.description, "Betap vedelem es automatika a gyujtosi");  // 38 characters
  row.treeItem = -1;
  const DeviceTexts t = GooseDeviceTextsOf(row);
  EXPECT_STREQ(t.designation, "=H01+S1-F1");
  EXPECT_STREQ(t.name, "REF615_F1");
  EXPECT_EQ(std::strlen(t.description), 30u);
  EXPECT_EQ(std::memcmp(t.description, row.description, 30), 0);

  SampleText(row.description, "Rovid");
  EXPECT_STREQ(GooseDeviceTextsOf(row).description, "Rovid");
}

TEST(GooseRecords, ThePartsAreTheLeadingBytesOfTheirRows) {
  LogicalDeviceRow ld{};
  ld.id = 11;
  SampleText(ld.name, "LD0");
  SampleText(ld.description, "Vedelem");
  ld.deviceFieldId = 4;
  ld.deviceApparatusId = 9;
  ld.deviceId = 101;
  ld.deviceNumber = 5;
  const LogicalDevicePart d = GooseLogicalDevicePartOf(ld);
  EXPECT_EQ(d.id, 11);
  EXPECT_STREQ(d.name, "LD0");
  EXPECT_STREQ(d.description, "Vedelem");
  EXPECT_EQ(d.fieldNumber, 4);
  EXPECT_EQ(d.apparatusNumber, 9);
  EXPECT_EQ(d.physicalDeviceId, 101);

  LogicalNodeRow ln{};
  ln.id = 22;
  SampleText(ln.nodeClass, "PTOC");
  SampleText(ln.name, "PTOC1");
  SampleText(ln.description, "Tulaaram");
  ln.seq = 1;
  ln.logicalDeviceId = 11;
  ln.logicalDeviceNumber = 3;
  const LogicalNodePart n = GooseLogicalNodePartOf(ln);
  EXPECT_EQ(std::memcmp(&n, &ln, sizeof n), 0);
  EXPECT_EQ(n.instance, 1) << "the node's sequence number is its instance";
  EXPECT_EQ(n.logicalDeviceId, 11);

  // A control block and its data set: the row's own numbers after the part are left out.
  GooseControlBlockRow cb{};
  cb.id = 31;
  SampleText(cb.name, "GCB_Trip");
  cb.logicalNodeId = 21;
  cb.dataSetId = 41;
  cb.logicalNodeNumber = 8;
  DataSetRow ds{};
  ds.id = 41;
  SampleText(ds.description, "Kioldasok");
  ds.logicalNodeId = 21;
  ds.logicalNodeNumber = 8;
  const ControlBlockPart c = GooseControlBlockPartOf(cb);
  const DataSetPart s = GooseDataSetPartOf(ds);
  EXPECT_EQ(std::memcmp(&c, &cb, sizeof c), 0);
  EXPECT_EQ(std::memcmp(&s, &ds, sizeof s), 0);
  EXPECT_EQ(c.dataSetId, 41);
  EXPECT_STREQ(s.description, "Kioldasok");
}

}  // namespace
