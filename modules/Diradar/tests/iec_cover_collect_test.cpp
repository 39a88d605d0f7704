// The collection of a cover page's IEC 61850 elements from the drawing of a generated
// page of the sample's field: which logic elements and GOOSE bus-wire segments are
// listed, and what their records take from the groups.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../../modulelib/iec/tests/cover_group_fixture.h"
#include "analysis_page_fixture.h"
#include "connections/iec_links.h"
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
