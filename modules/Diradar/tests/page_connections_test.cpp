// The page and field connection analysis on a generated circuit page of field 1 of the
// sample project: the page's connectors collected, numbered, joined by their targets,
// their faults in the error list, and the field's PageWire file written whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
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
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"

using namespace modulekit;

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
    *logical::LogicalWordRef(1, 10, row) = static_cast<int32_t>(0x20001u | (1u << 2));
    *logical::LogicalWordRef(3, 10, row) = static_cast<int32_t>((logical::kKindPageConnector << 1) | (number << 9));
    if (field) raster::SetPageConnectTarget(10, row, field, 1, 10, targetRow);
    for (int32_t c = 10; c < 15; ++c) *logical::LogicalWordRef(2, c, row) |= 2;
    *logical::LogicalWordRef(1, 15, row) = static_cast<int32_t>(0x10000u | (1u << 2));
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
  *logical::LogicalWordRef(3, 10, 10) = logical::kKindPageConnector << 1;
  EXPECT_GE(ApplyPageWorkLines(1), 2);
  EXPECT_EQ(logical::CellContentElement(static_cast<uint32_t>(logical::LogicalWord(3, 10, 10))), 1);
  EXPECT_EQ((static_cast<uint32_t>(logical::LogicalWord(2, 10, 10)) >> 17) & 0xFFF, 2u);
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
  for (int32_t row : {10, 20}) *logical::LogicalWordRef(1, 10, row) = 0;
  Run();
  EXPECT_FALSE(segments()) << "no connection left: the map's element is gone";
}

// A record of this field at (10, row) of `page` pointing at (10, targetRow) of
// `targetPage` in `targetField`, with its number, joined number and label.
PageWireRecord Wire(int number, int page, int row, int targetField, int targetPage, int targetRow, int joined,
                    const char* label = "") {
  PageWireRecord r;
  std::memset(&r, 0, sizeof r);
  r.Number = static_cast<uint16_t>(number);
  r.Page = static_cast<uint16_t>(page);
  r.Column = 10;
  r.Row = static_cast<uint8_t>(row);
  r.PartnerField = static_cast<uint8_t>(targetField);
  r.PartnerPage = static_cast<int16_t>(targetPage);
  r.PartnerColumn = targetPage ? 10 : 0;
  r.PartnerRow = static_cast<uint8_t>(targetRow);
  r.PartnerNumber = static_cast<uint16_t>(joined);
  std::snprintf(r.ConnectionName, sizeof r.ConnectionName, "%s", label);
  return r;
}

struct LinkCase {
  const char* name;
  std::vector<PageWireRecord> records;
  std::set<int> faults;  // of the link step's faults, those listed
};

class PageConnectionLinkTest : public PageConnectionsTest, public ::testing::WithParamInterface<LinkCase> {};

// The link step on a table of this field's records: exactly the faults of the case are
// listed among those the step can give.
TEST_P(PageConnectionLinkTest, ListsTheFaultsOfItsRecords) {
  PageConnectionTable& t = CurrentPageConnectionTable();
  t.count = 0;
  for (const PageWireRecord& r : GetParam().records) t.records[t.count++] = r;
  {
    ErrorLogCapture capture(drive_);
    LinkPageConnections();
    std::set<int> listed;
    for (int id : {706, 708, 710, 713, 714, 715, 720, 721, 724})
      if (capture.Text().find("[" + std::to_string(id) + "]") != std::string::npos) listed.insert(id);
    EXPECT_EQ(listed, GetParam().faults) << capture.Text();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PageConnectionLinkTest,
    ::testing::Values(
        // 1 names page 2 row 20 and is joined to 2, which stands at row 30 and points back.
        LinkCase{"JoinedPartnerStandsElsewhere", {Wire(1, 1, 10, 1, 2, 20, 2), Wire(2, 2, 30, 1, 1, 10, 1)}, {714}},
        LinkCase{"JoinedNumberNobodyHas", {Wire(1, 1, 10, 1, 2, 20, 9)}, {715}},
        LinkCase{"NothingAtTheTarget", {Wire(1, 1, 10, 1, 2, 20, 0)}, {710}},
        LinkCase{"NeitherTargetNorField", {Wire(1, 1, 10, 0, 0, 0, 0)}, {713}},
        // 2 is joined back to 3, not to 1.
        LinkCase{"PartnerJoinedElsewhere",
                 {Wire(1, 1, 10, 1, 2, 20, 2), Wire(2, 2, 20, 1, 3, 5, 3), Wire(3, 3, 5, 1, 2, 20, 2)},
                 {706, 708}},
        // Both name each other by label; 1 names page 2 row 20 joined to 9.
        LinkCase{"JoinedByLabelAgainstItsTarget",
                 {Wire(1, 1, 10, 1, 2, 20, 9, "K1"), Wire(2, 2, 30, 0, 0, 0, 0, "K1")}, {721}},
        LinkCase{"APairWithTwoLabels", {Wire(1, 1, 10, 1, 2, 20, 2, "A"), Wire(2, 2, 20, 1, 1, 10, 1, "B")}, {724}},
        LinkCase{"ThreeWithOneLabel",
                 {Wire(1, 1, 10, 0, 0, 0, 0, "X"), Wire(2, 1, 20, 0, 0, 0, 0, "X"), Wire(3, 1, 30, 0, 0, 0, 0, "X")},
                 {713, 720}},
        LinkCase{"AJoinedPair", {Wire(1, 1, 10, 1, 2, 20, 2), Wire(2, 2, 20, 1, 1, 10, 1)}, {}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Of three records with one label the third ends in '*', and the first two join.
TEST_F(PageConnectionsTest, TheThirdOfThreeLabelsEndsInAStar) {
  PageConnectionTable& t = CurrentPageConnectionTable();
  t.count = 0;
  for (int i = 0; i < 3; ++i) t.records[t.count++] = Wire(i + 1, 1, 10 + 10 * i, 0, 0, 0, 0, "X");
  ErrorLogCapture capture(drive_);
  LinkPageConnections();
  EXPECT_STREQ(t.records[2].ConnectionName, "X*");
  EXPECT_EQ(t.records[2].working, 1);
  EXPECT_EQ(t.records[0].PartnerNumber, 2);
  EXPECT_EQ(t.records[1].PartnerNumber, 1);
}

// The field's circuit pages follow one cover page: the detail line of a connector whose
// joined partner stands elsewhere (714) shows both pages as the field numbers them, as
// the message's own location line does; the target moves to the partner.
TEST_F(PageConnectionsTest, ADetailLineShowsThePagesAsTheFieldNumbersThem) {
  PageListState& list = PageList();
  const PageListState kept = list;
  list.counts[0] = 1;
  list.firstPage = 1;
  PageConnectionTable& t = CurrentPageConnectionTable();
  t.count = 0;
  t.records[t.count++] = Wire(1, 1, 10, 1, 2, 20, 2);
  t.records[t.count++] = Wire(2, 2, 30, 1, 1, 10, 1);
  std::string log;
  {
    ErrorLogCapture capture(drive_);
    LinkPageConnections();
    log = capture.Text();
  }
  list = kept;
  const size_t at = log.find("[714]");
  ASSERT_NE(at, std::string::npos) << log;
  std::string target, partner;
  char ref[40] = {};
  PageGridRefFormat(3, 10, 20, ref);
  target = ref;
  PageGridRefFormat(3, 10, 30, ref);
  partner = ref;
  const std::string detail = log.substr(at);
  EXPECT_NE(detail.find(target + ", "), std::string::npos) << detail;
  EXPECT_NE(detail.find(partner + "."), std::string::npos) << detail;
  EXPECT_EQ(t.records[0].PartnerRow, 30);
}

// A page without connectors still moves the run's progress on by one page.
TEST_F(PageConnectionsTest, APageWithoutConnectorsAdvancesTheProgressByOne) {
  ResetPageConnections(0, 0);
  const int32_t before = Worker().count;
  AnalyzePageConnectionsOfPage(1, 0);
  EXPECT_EQ(Worker().count, before + 1);
  EXPECT_EQ(CurrentPageConnectionTable().count, 0);
}

// A number above 4095 is reported (703) and replaced by a free one; with every number
// taken a connector without one is reported (705) and keeps none.
TEST_F(PageConnectionsTest, NumbersOutOfRangeOrRunOutAreReported) {
  PageConnectionTable& t = CurrentPageConnectionTable();
  NumberMapRecord& map = FieldRecords().numberMap;
  {
    NumberMapReset(map);
    t.count = 0;
    t.records[t.count++] = Wire(5000, 1, 10, 0, 0, 0, 0);
    ErrorLogCapture capture(drive_);
    NumberPageConnections();
    EXPECT_NE(capture.Text().find("[703]"), std::string::npos) << capture.Text();
    EXPECT_EQ(t.records[0].Number, 1);
    EXPECT_EQ(t.records[0].working, 1);
  }
  {
    NumberMapReset(map);
    for (int bit = 0; bit < 4095; ++bit) NumberBitSet(map, bit);
    t.count = 0;
    t.records[t.count++] = Wire(0, 1, 10, 0, 0, 0, 0);
    ErrorLogCapture capture(drive_);
    NumberPageConnections();
    EXPECT_NE(capture.Text().find("[705]"), std::string::npos) << capture.Text();
    EXPECT_EQ(t.records[0].Number, 0);
  }
  NumberMapReset(map);
}

}  // namespace

namespace {

// A connector whose wire runs into a second connector that leads into field 2 stops at
// a follower: the tracer hands kind 9 with the page it followed from, which the record
// keeps as its page-connection marker, and the analysis reports it (770) at the symbol.
TEST_F(PageConnectionsTest, AWireIntoAConnectorOfAnotherFieldIsReportedAtTheSymbol) {
  // Field 2 holds the far end of the second connector, pointing back at it.
  {
    const int32_t kept = FieldUnit().currentField;
    FieldUnit().currentField = 2;
    PageConnectionTable& t = CurrentPageConnectionTable();
    t.count = 0;
    PageWireRecord& far = t.records[t.count++];
    std::memset(&far, 0, sizeof far);
    far.Page = 1;
    far.Column = 10;
    far.Row = 30;
    far.PartnerField = 1;
    far.PartnerPage = 1;
    far.PartnerColumn = 15;
    far.PartnerRow = 10;
    far.State = 2;
    ASSERT_EQ(WritePageWireFile(), 0);
    FieldUnit().currentField = kept;
  }
  Connector(10, 0);
  *logical::LogicalWordRef(1, 15, 10) = static_cast<int32_t>(0x20001u | (1u << 2));
  *logical::LogicalWordRef(3, 15, 10) = static_cast<int32_t>(logical::kKindPageConnector << 1);
  raster::SetPageConnectTarget(15, 10, 2, 1, 10, 30);
  Run();
  ASSERT_GE(CurrentPageConnectionTable().count, 1);
  const PageWireRecord& first = Record(0);
  EXPECT_EQ(first.Row, 10);
  EXPECT_EQ(first.Column, 10);
  EXPECT_EQ(first.State, 9);
  EXPECT_EQ(first.Wire.OtherEnd[0], 1);
  EXPECT_TRUE(Listed(770));
}

}  // namespace
