// The page and field connection analysis on a generated circuit page of field 1 of the
// sample project: the page's connectors collected, numbered, joined by their targets,
// their faults in the error list, and the field's PageWire file written whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "analysis_page_fixture.h"
#include "connections/page_connections.h"
#include "connections/page_wire_file.h"
#include "equipment/page_work_lines.h"
#include "equipment/work_files.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "runs/phase_sequencer.h"
#include "raster/connections/page_connector.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"

namespace {

class PageConnectionsTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    CurrentAnalysisRun().pages = 1;
    ASSERT_EQ(CreatePageWorkFiles(0, 0), -1);
  }
  // A connector at (10, row) with its number, a wire to a connection point of place 1 and
  // its target (field 0: none).
  static void Connector(int32_t row, int32_t number, int32_t field = 0, int32_t targetRow = 0) {
    *LogicalWordRef(1, 10, row) = static_cast<int32_t>(0x20001u | (1u << 2));
    *LogicalWordRef(3, 10, row) = static_cast<int32_t>((kKindPageConnector << 1) | (number << 9));
    if (field) SetPageConnectTarget(10, row, field, 1, 10, targetRow);
    for (int32_t c = 10; c < 15; ++c) *LogicalWordRef(2, c, row) |= 2;
    *LogicalWordRef(1, 15, row) = static_cast<int32_t>(0x10000u | (1u << 2));
  }
  static const PageWireRecord& Record(int32_t i) { return CurrentPageConnectionTable().records[i]; }
  static void Run() {
    ResetPageConnections(0, 0);
    AnalyzePageConnectionsOfPage(1, 0);
    FinishPageConnections(0, 0);
  }
};

// Two connectors that name each other: numbered 1 and 2, joined to each other, no fault,
// and the field's PageWire file holds both records after its 53-byte text.
TEST_F(PageConnectionsTest, TwoConnectorsNamingEachOtherAreJoined) {
  Connector(10, 0, 1, 20);
  Connector(20, 0, 1, 10);
  Run();
  ASSERT_EQ(CurrentPageConnectionTable().count, 2);
  EXPECT_EQ(Record(0).Number, 1);
  EXPECT_EQ(Record(1).Number, 2);
  EXPECT_EQ(Record(0).PartnerNumber, 2);
  EXPECT_EQ(Record(1).PartnerNumber, 1);
  for (int32_t id : {704, 708, 710, 713, 714, 715}) EXPECT_FALSE(Listed(id)) << id;
  const auto size = std::filesystem::file_size(Linux("Mintaprojekt.All/MEZO__1/PageWire.Inf"));
  EXPECT_EQ(size, 53u + 2u * 240u);
  // The numbers go back into the connectors through the page's work file.
  *LogicalWordRef(3, 10, 10) = kKindPageConnector << 1;
  EXPECT_GE(ApplyPageWorkLines(1), 2);
  EXPECT_EQ(CellContentElement(static_cast<uint32_t>(LogicalWord(3, 10, 10))), 1);
  EXPECT_EQ((static_cast<uint32_t>(LogicalWord(2, 10, 10)) >> 17) & 0xFFF, 2u);
}

// A number used twice gives the second connector a new one (704); a connector with
// neither target nor label is reported (713), and one whose partner does not point back
// is reported too (708).
TEST_F(PageConnectionsTest, FaultsOfNumbersAndTargetsAreListed) {
  Connector(10, 5, 1, 20);
  Connector(20, 5);
  Run();
  ASSERT_EQ(CurrentPageConnectionTable().count, 2);
  EXPECT_EQ(Record(0).Number, 5);
  EXPECT_NE(Record(1).Number, 5);
  EXPECT_EQ(Record(1).working, 0) << "written as unchanged";
  EXPECT_TRUE(Listed(704));
  EXPECT_TRUE(Listed(713));
  EXPECT_TRUE(Listed(708));
}

// A connector numbered 1 keeps its number and a new one beside it gets the next free
// one, not 1 again: the map holds number n in bit n - 1, as the free number search
// reads it; a second run finds no number used twice.
TEST_F(PageConnectionsTest, ANewConnectorGetsANumberNoOtherHas) {
  Connector(10, 1, 1, 20);
  Connector(20, 0, 1, 10);
  Run();
  ASSERT_EQ(CurrentPageConnectionTable().count, 2);
  EXPECT_EQ(Record(0).Number, 1);
  EXPECT_EQ(Record(1).Number, 2);
  NumberMapRead();
  EXPECT_TRUE(NumberBitTest(FieldRecords().numberMap, 0));
  EXPECT_TRUE(NumberBitTest(FieldRecords().numberMap, 1));
  EXPECT_FALSE(NumberBitTest(FieldRecords().numberMap, 2));
  Run();
  EXPECT_FALSE(Listed(704));
}

// The field's number map is stored when the run gave numbers, and a field without
// connections keeps no map of old numbers.
TEST_F(PageConnectionsTest, TheNumberMapIsStoredWhenNumbersWereGivenElseRemoved) {
  const int unit = FieldUnit().unit;
  auto segments = [unit] {
    int count = -1, lengths[8] = {};
    DataBaseGetSegmens(unit, 0, 11, &count, lengths, 8);
    return count > 0 && lengths[0] > 0;
  };
  Connector(10, 0, 1, 20);
  Connector(20, 0, 1, 10);
  Run();
  ASSERT_TRUE(segments()) << "the map of the numbers given";
  NumberMapRead();
  EXPECT_TRUE(NumberBitTest(FieldRecords().numberMap, 0));
  EXPECT_TRUE(NumberBitTest(FieldRecords().numberMap, 1));
  for (int32_t row : {10, 20}) *LogicalWordRef(1, 10, row) = 0;
  Run();
  EXPECT_FALSE(segments()) << "no connection left: the map's element is gone";
}

}  // namespace
