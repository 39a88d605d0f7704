// The route lines, leader points and route tables of a cable route page, drawn from
// small network tables on an empty drawing: where the leader ends on routes of one or
// more pieces, the status column, and the cables of a route in the page's status text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "cp1250.h"
#include "drawing_fixture.h"
#include "frame/worker.h"
#include "base/analysis_settings.h"
#include "network/comb_steps.h"
#include "network/route_pages.h"
#include "network/route_tables.h"
#include "plans/page_titles.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using cablelists::cableways::CableWays;
using cablelists::cableways::ChanelSegment;

class RoutePageTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    WorkerKeepRunningSet(1);
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    RouteTableSettingsRecord() = RouteTableDefaults();
  }
  void TearDown() override {
    RouteGroups().clear();
    cablelists::cableways::CableWaysClear();
    cablelists::CableListMemoryFree();
    RouteTableSettingsRecord() = RouteTableDefaults();
    DrawingTest::TearDown();
  }

  // One pair between =T01+T01 and =J01+J01 whose only route passes the pieces given
  // (x1, y1, x2, y2 each, all on page 1), and one group on it.
  RouteGroup& Route(const std::vector<std::array<double, 4>>& pieces) {
    cablelists::cableways::CableWaysData& w = CableWays();
    w.segments.clear();
    cablelists::cableways::ChanelPath path;
    for (const auto& p : pieces) {
      ChanelSegment s{};
      s.Owner = 1;
      s.Start[0] = p[0], s.Start[1] = p[1], s.End[0] = p[2], s.End[1] = p[3];
      path.SegmentRows.push_back(static_cast<int32_t>(w.segments.size()));
      w.segments.push_back(s);
    }
    cablelists::cableways::PairEndsRow ends{};
    std::strcpy(ends.fieldA, "=T01");
    std::strcpy(ends.placeA, "+T01");
    std::strcpy(ends.fieldB, "=J01");
    std::strcpy(ends.placeB, "+J01");
    ends.cables = 1;
    w.pairEnds = {ends};
    w.pairs.assign(1, {});
    w.pairs[0].paths = {path};
    RouteGroups().assign(1, RouteGroup{});
    return RouteGroups()[0];
  }

  static cablelists::CableListRecord& Cable(int16_t serial, const char* designation) {
    cablelists::CableListRecord* r = cablelists::CableListAppend();
    EXPECT_NE(r, nullptr);
    r->serial = serial;
    std::strcpy(r->designation, designation);
    std::strcpy(r->endA.fieldText, "=T01");
    std::strcpy(r->endA.placeText, "+T01");
    std::strcpy(r->endA.endText, "+T01");
    std::strcpy(r->endB.fieldText, "=J01");
    std::strcpy(r->endB.placeText, "+J01");
    std::strcpy(r->endB.endText, "+J01");
    return *r;
  }

  // One cable on a one-piece route, its table with the comb rows and the designations.
  void CombRowsRoute() {
    Route({{0, 0, 100, 0}}).Cables = {0};
    Cable(1, "-W1");
    RouteTableSettingsRecord().RouteLayoutFlags = 0x02;
    RouteTableSettingsRecord().RouteColumnFlags = 0x01;
  }

  // The texts the drawing holds on layer 3.
  static std::vector<std::string> Layer3Texts() {
    std::vector<std::string> texts;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_TEXT || get_record_layer() != 3) continue;
      record_data_read(t);
      TextAttrib a{};
      double at[2];
      char text[256] = "";
      int32_t length = 0;
      GetText(&a, &length, at, text);
      texts.emplace_back(text, static_cast<size_t>(length > 0 ? length : 0));
    }
    return texts;
  }
};

TEST_F(RoutePageTest, TheLeaderEndsHalfWayAlongTheConnectedRouteOnThePage) {
  const struct {
    const char* what;
    std::vector<std::array<double, 4>> pieces;
    double x, y;
  } cases[] = {
      {"one piece: its middle", {{0, 0, 100, 0}}, 50, 0},
      {"three joined pieces: half of 300 along them", {{0, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 200, 100}}, 100, 50},
      {"a piece entered at its end", {{0, 0, 100, 0}, {100, 200, 100, 0}}, 100, 50},
      {"a gap stops the walk: the label on the last joined piece's far end",
       {{0, 0, 10, 0}, {10, 0, 20, 0}, {500, 0, 1000, 0}}, 20, 0},
  };
  for (const auto& c : cases) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    SetWriteLayer(3);
    Route(c.pieces);
    DrawRouteSegmentsAndLabelPoints(0);
    EXPECT_NEAR(RouteGroups()[0].LabelX, c.x, 1e-9) << c.what;
    EXPECT_NEAR(RouteGroups()[0].LabelY, c.y, 1e-9) << c.what;
    EXPECT_EQ(BufferPolylines(1).size(), c.pieces.size()) << c.what;
  }
}

TEST_F(RoutePageTest, AStatusOutsideTheFlagsKeepsItsColumnEmpty) {
  for (const uint8_t flags : {uint8_t{0x01}, uint8_t{0x08}}) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    SetWriteLayer(3);
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    RouteGroup& g = Route({{0, 0, 100, 0}});
    Cable(7, "-W12").costCode = 3;
    g.Cables = {0};
    RouteTableSettingsRecord().RouteStatusFlags = flags;
    DrawRouteSegmentsAndLabelPoints(0);
    DrawCableRoutesOnPlan(0);
    const std::vector<std::string> texts = Layer3Texts();
    auto holds = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(holds("7.")) << int(flags);
    EXPECT_TRUE(holds("-W12")) << int(flags);
    EXPECT_TRUE(holds("=T01+T01")) << "the header's from end";
    EXPECT_EQ(holds(RouteStatusText(3)), flags == 0x08) << int(flags);
  }
}

TEST_F(RoutePageTest, AnEndsFieldIsWrittenOnceWhereItsDesignationNamesItAlready) {
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  SetWriteLayer(3);
  RouteGroup& g = Route({{0, 0, 100, 0}});
  // The far end lies in another field than the cable's file: its designation starts
  // with that field.
  std::strcpy(Cable(12, "-W12").endB.endText, "=J01+J01/Sorkapocs");
  g.Cables = {0};
  RouteTableSettingsRecord().RouteColumnFlags = 0x01 | 0x02 | 0x04;
  DrawRouteSegmentsAndLabelPoints(0);
  DrawCableRoutesOnPlan(0);
  const std::vector<std::string> texts = Layer3Texts();
  auto holds = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
  EXPECT_TRUE(holds("=T01+T01")) << "the near end: its field before its designation";
  EXPECT_TRUE(holds("=J01+J01/Sorkapocs"));
  EXPECT_FALSE(holds("=J01=J01+J01/Sorkapocs"));
}

TEST_F(RoutePageTest, ThePagesStatusTextNamesTheCablesOfTheRoutesOnIt) {
  RouteGroup& g = Route({{0, 0, 100, 0}});
  Cable(3, "-W12");
  Cable(4, "-W13");
  g.Cables = {0, 1, 5};  // a row beyond the list is left out
  char text[260];
  RoutePageStatusText(0, text, sizeof text);
  EXPECT_EQ(std::string(text), cp1250::FromUtf8("Kábel nyomvonal: 3. -W12, 4. -W13"));
  RoutePageStatusText(1, text, sizeof text);
  EXPECT_EQ(std::string(text), cp1250::FromUtf8("Kábel nyomvonal:")) << "the route does not cross page 2";
}

TEST_F(RoutePageTest, ALeadCableTakesTheCablesOfItsRouteAndEachFollowerGetsAGroupOfItsOwn) {
  Route({{0, 0, 100, 0}});
  CableWays().pairs[0].paths.push_back(CableWays().pairs[0].paths[0]);
  cablelists::CableListRecord& a = Cable(1, "-W1");
  a.routeMarks = 0x01;
  Cable(2, "-W2").routeMarks = 0x01;  // the same route: into the lead's group
  cablelists::CableListRecord& other = Cable(3, "-W3");
  other.routeMarks = 0x01;
  other.pathIndex = 1;  // the pair's other route: a lead of its own later
  cablelists::CableListRecord& follower = Cable(4, "-W4");
  follower.routeMarks = 0x02 | 0x04;
  follower.pathIndex = 1;
  cablelists::cableways::LinkKeySet(follower, cablelists::cableways::CableKey(cablelists::CableListRow(0)));
  Cable(5, "-W5");  // not marked

  ASSERT_TRUE(RouteGroupsBuild(0));
  ASSERT_EQ(RouteGroups().size(), 2u);
  EXPECT_EQ(RouteGroups()[0].Cables, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(RouteGroups()[0].PathIndex, 0);
  EXPECT_EQ(RouteGroups()[1].Cables, (std::vector<int32_t>{3}));
  EXPECT_EQ(RouteGroups()[1].PathIndex, 1);
  for (int32_t row : {0, 1, 3}) EXPECT_EQ(cablelists::CableListRow(row).routeMarks & 0x80, 0x80) << row;
  EXPECT_EQ(cablelists::CableListRow(2).routeMarks & 0x80, 0);
  EXPECT_EQ(cablelists::CableListRow(4).routeMarks & 0x80, 0);

  EXPECT_FALSE(RouteGroupsBuild(1)) << "taken into the first lead's group";
  ASSERT_TRUE(RouteGroupsBuild(2));
  ASSERT_EQ(RouteGroups().size(), 1u);
  EXPECT_EQ(RouteGroups()[0].Cables, (std::vector<int32_t>{2}));
  EXPECT_FALSE(RouteGroupsBuild(4)) << "not marked";
}

TEST_F(RoutePageTest, ThePageWidensToTheNextFiveMillimetresOrByTheFixedWidening) {
  const struct {
    double table;
    int32_t flags;
    double fixed, widening;
  } cases[] = {{42.3, 0x10, 50, 50}, {45.0, 0x10, 50, 50}, {45.1, 0x10, 50, 55}, {10, 0x30, 37.8, 37}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoutePageWidening(c.table, c.flags, c.fixed), c.widening) << c.table;
}

// The comb names along the route fill the comb rows from the left; a name that would run
// past the table's right edge starts the next row, without its ", ".
TEST_F(RoutePageTest, CombNamesThatDoNotFitTheTableWrapToANewRow) {
  CombRowsRoute();
  std::vector<CombTableRow>& combs = CombTable();
  combs.clear();
  for (const char* code : {"K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8"}) {
    CombTableRow row;
    std::strcpy(row.Attributes.settings.code, code);
    row.SegmentNumber = 1;
    combs.push_back(row);
  }
  SetWriteLayer(3);
  DrawRouteSegmentsAndLabelPoints(0);
  ASSERT_EQ(RouteGroups()[0].Combs.size(), 8u);
  DrawCableRoutesOnPlan(0);
  const std::vector<std::string> texts = Layer3Texts();
  std::vector<std::string> names;
  for (const std::string& t : texts)
    if (t.find('K') != std::string::npos) names.push_back(t);
  FreeCombTable();
  ASSERT_EQ(names.size(), 8u);
  EXPECT_EQ(names[0], "K1");
  EXPECT_EQ(names[1], ", K2");
  const size_t bare = static_cast<size_t>(std::count_if(names.begin(), names.end(),
                                                        [](const std::string& n) { return n.rfind(", ", 0) != 0; }));
  EXPECT_GE(bare, 2u) << "a later row starts with a name alone";
}

// A first comb name wider than the table goes to a row of its own below an empty first
// row, as every later name does; the table grows by that row.
TEST_F(RoutePageTest, AFirstCombNameWiderThanTheTableWrapsAsWell) {
  CombRowsRoute();
  std::vector<CombTableRow>& combs = CombTable();
  double heights[2] = {};
  const double narrow = RouteTableSettingsRecord().CombTextAttrib.width;
  for (int k = 0; k < 2; ++k) {
    // The same name, the second time in letters far wider than the table.
    RouteTableSettingsRecord().CombTextAttrib.width = k == 0 ? narrow : narrow * 40;
    combs.assign(1, CombTableRow{});
    std::strcpy(combs[0].Attributes.settings.code, "K12");
    combs[0].SegmentNumber = 1;
    DrawRouteSegmentsAndLabelPoints(0);
    ASSERT_EQ(RouteGroups()[0].Combs.size(), 1u);
    DrawCableRoutesOnPlan(0);
    heights[k] = RouteGroups()[0].CombRowsHeight;
  }
  FreeCombTable();
  ASSERT_GT(heights[0], 0);
  EXPECT_DOUBLE_EQ(heights[1], 2 * heights[0]);
}

// Every row of the table names its cable in the page's automatic title, a row whose
// cable lies outside the list as "?".
TEST_F(RoutePageTest, EveryTableRowAddsItsCableToThePageTitle) {
  RouteGroup& g = Route({{0, 0, 100, 0}});
  Cable(3, "-W12");
  g.Cables = {0, 7};
  RouteTableSettingsRecord().RouteColumnFlags = 0x01;
  AutoTitle() = AutoTitleState{};
  DrawRouteSegmentsAndLabelPoints(0);
  DrawCableRoutesOnPlan(0);
  EXPECT_EQ(AutoTitle().first, "3. -W12 /? ?");
  AutoTitle() = AutoTitleState{};
}

}  // namespace
