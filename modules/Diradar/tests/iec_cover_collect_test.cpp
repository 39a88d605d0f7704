// The collection of a cover page's IEC 61850 elements from the drawing of a generated
// page of the sample's field: which logic elements and GOOSE bus-wire segments are
// listed, and what their records take from the groups.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../../modulelib/iec/tests/cover_group_fixture.h"
#include "analysis_page_fixture.h"
#include "connections/iec_links.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"

namespace {

std::vector<uint8_t> Block(size_t size, const char* tag) {
  std::vector<uint8_t> b(size);
  PutText(b, tag);
  return b;
}

// A logic element of the kind and source with its link id, the link point 7.5 right of
// its insertion point; without the Connect block when told.
void LogicElement(int32_t kind, int32_t source, int32_t linkId, bool connect = true) {
  std::vector<uint8_t> boolean = Block(246, "Boolean-V8.50");
  PutInt(boolean, 14, linkId);
  PutInt(boolean, 18, kind);
  PutInt(boolean, 38, source);
  std::vector<std::pair<const char*, std::vector<uint8_t>>> blocks = {{"Boolean", boolean},
                                                                       {"Attrib", Block(686, "Graphic-V8.50")}};
  if (source == 0) blocks.push_back({"Physical", Block(100, "Physical-V8.50")});
  if (source == 1) blocks.push_back({"Goose", Block(1130, "Goose-V8.50")});
  if (connect) {
    std::vector<uint8_t> c = Block(207, "Connect-V8.50");
    const double offset = 7.5;
    std::memcpy(&c[199], &offset, sizeof offset);
    blocks.push_back({"Connect", c});
  }
  Group("Boolean", 900000, blocks);
}

class CoverCollect : public analysis_page::AnalysisPageTest {
 protected:
  void TearDown() override {
    ClearLinkRows();
    IecLinks().busWires.clear();
    IecLinks().connectors.clear();
    AnalysisPageTest::TearDown();
  }
};

TEST_F(CoverCollect, TheLinkedLogicElementsAndTheTwoPointBusWiresAreListed) {
  CurrentFieldState().pageNumber = 3;
  LogicElement(0, 0, 11);
  LogicElement(2, 1, 12);
  LogicElement(0, 2, 13);         // a board input: neither Physical nor Goose block
  LogicElement(1, 0, 14);         // kind 1 carries no link
  LogicElement(3, 0, 15);
  LogicElement(0, 0, 16, false);  // no Connect block
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", Block(985, "DataBus-V8.50")}}, {12, 240, 60, 240});
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", Block(985, "DataBus-V8.50")}}, {12, 240, 30, 240, 60, 240});
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", Block(985, "DataBus-V7.00")}}, {12, 240, 60, 240});
  CollectPageIecElements();
  const IecLinkLists& l = IecLinks();
  ASSERT_EQ(l.elements.size(), 3u);
  const int32_t expected[] = {11, 12, 13};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(IecGet<int32_t>(l.elements[i], iec_at::kLinkId), expected[i]);
    EXPECT_EQ(l.elements[i].field, 1);
    EXPECT_EQ(l.elements[i].page, 3);
    EXPECT_DOUBLE_EQ(l.elements[i].linkX, 127.5);
    EXPECT_DOUBLE_EQ(l.elements[i].linkY, 80);
    EXPECT_NE(l.elements[i].address, 0);
  }
  ASSERT_EQ(l.busWires.size(), 1u);
  EXPECT_EQ(l.busWires[0].startKey, 30102);
  EXPECT_EQ(l.busWires[0].startPage, 3);
  EXPECT_DOUBLE_EQ(l.busWires[0].endX, 60);
}

}  // namespace

namespace {

Link Row(const char* planType, int32_t device, int32_t part, int32_t connection, int32_t linkId) {
  Link row;
  row.PLANTYPE = planType;
  row.POS_FIELD = 1;
  row.DEVICE = device;
  row.PART = part;
  row.CONECTION = connection;
  row.LINK_ID = linkId;
  row.LINK_FIELD = 1;
  return row;
}

// The database side of the links of the sample's field: the device data of the row's
// apparatus, its connection held to the apparatus's terminals.
TEST_F(CoverCollect, TheDatabaseSideTakesTheDeviceDataOfTheRowsApparatus) {
  int32_t device = 0;
  for (int32_t n = 1; n < 200 && !device; ++n)
    if (IecApparatusRead(n, true) && Apparatus().record.terminalCount > 0) device = n;
  ASSERT_GT(device, 0) << "the sample's field has a device with terminals";
  const int32_t terminals = Apparatus().record.terminalCount;
  char designation[18] = {};
  std::memcpy(designation, Apparatus().record.designation, 16);
  IecLinks().rows = {Row("CURRENT-LOGICAL", device, 0, 999, 21), Row("CURRENT-LOGICAL", 0, 0, 1, 22),
                     Row("CURRENT-LOGICAL", device, 0, 0, 23), Row("CURRENT-COVER", device, 0, 0, 24)};
  IecLinks().rows[3].STATE = kLinkStateApparatus;
  CreateIecLogicalLinks(1);
  const std::vector<LogicElementRecord>& d = IecLinks().database;
  ASSERT_EQ(d.size(), 3u) << "a row without a device is no link";
  EXPECT_EQ(d[0].address, 21);
  EXPECT_EQ(IecGet<int32_t>(d[0], iec_at::kApparatus), device);
  EXPECT_EQ(IecGet<int16_t>(d[0], iec_at::kLinkedField), 1);
  EXPECT_STREQ(IecText(d[0], iec_at::kApparatusName), designation);
  EXPECT_EQ(IecGet<int32_t>(d[0], iec_at::kConnection), terminals) << "held to the terminal count";
  EXPECT_EQ(d[1].address, 23);
  EXPECT_EQ(IecGet<int32_t>(d[1], iec_at::kConnection), 0) << "no connection data";
  EXPECT_EQ(IecGet<int32_t>(d[1], iec_at::kConnectState), 0);
  EXPECT_EQ(d[2].address, 24);
  EXPECT_EQ(IecGet<int32_t>(d[2], iec_at::kConnectApparatus), 0) << "a cover link keeps no connect data";
}

}  // namespace
