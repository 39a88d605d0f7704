// The optical connection analysis on lists of optical elements filled as a page's
// collection would fill them: the ends of a fibre checked for their directions, core
// ends behind page connections resolved, and a fibre passed on through a device.
#include <gtest/gtest.h>

#include <cstring>

#include "analysis_page_fixture.h"
#include "connections/optical_connections.h"

using namespace modulelib;

namespace {

constexpr int32_t kFibre = 0x00020003, kJack = 0x00010001;

OpticalLocation At(int32_t page, int32_t column, int32_t row) { return OpticalLocation{0, page, column, row}; }

OpticalPointEntry Point(OpticalLocation at, uint8_t endType, bool fibreEnd, int32_t device = 1, int32_t side = 0) {
  OpticalPointEntry p;
  p.at = at;
  p.endType = endType;
  p.device = device;
  p.flags = side;
  const int32_t fibre[2] = {fibreEnd ? kFibre : 0, 1};
  std::memcpy(p.fibre, fibre, sizeof fibre);
  std::memcpy(p.jack, &kJack, sizeof kJack);
  return p;
}

void Core(OpticalLocation a, OpticalLocation b) {
  OpticalLists& l = Optics();
  if (l.cables.empty()) {
    OpticalCableEntry c;
    c.cable = 1;
    const int32_t fibre[2] = {kFibre, 1};
    std::memcpy(c.fibre, fibre, sizeof fibre);
    l.cables.push_back(c);
  }
  OpticalCoreEntry core;
  core.cableIndex = 0;
  core.end[0] = a;
  core.end[1] = b;
  l.cores.push_back(core);
}

class OpticalTrace : public analysis_page::AnalysisPageTest {
 protected:
  void TearDown() override {
    ClearOpticalLists();
    AnalysisPageTest::TearDown();
  }
};

TEST_F(OpticalTrace, TheDirectionsAtTheTwoEndsOfAFibre) {
  struct Case {
    uint8_t first, second;
    int32_t listed;  // the message, 0 none
  } cases[] = {{1, 2, 0}, {2, 1, 0}, {2, 2, 802}, {1, 1, 803}, {0, 0, 803}};
  for (const Case& c : cases) {
    ErrorLog().summary.clear();
    ClearOpticalLists();
    Optics().points = {Point(At(1, 10, 10), c.first, true), Point(At(2, 20, 20), c.second, true, 2)};
    Core(At(1, 10, 10), At(2, 20, 20));
    TraceOpticalFibres();
    for (int32_t id : {801, 802, 803})
      EXPECT_EQ(Listed(id), id == c.listed) << int(c.first) << "/" << int(c.second) << ": " << id;
    EXPECT_EQ(Optics().points[1].flags & 3, 3) << "the far end ends the trace";
  }
}

TEST_F(OpticalTrace, ACoreEndBehindTwoPageConnectionsIsResolvedThroughBoth) {
  Core(At(1, 10, 10), At(1, 30, 30));
  Optics().cores[0].behind[1] = 1;
  Optics().joints = {OpticalJointEntry{0, At(2, 5, 5), At(3, 7, 7)}, OpticalJointEntry{0, At(1, 30, 30), At(2, 5, 5)}};
  ResolveCoreEndsThroughJoints();
  EXPECT_TRUE(SameLocation(Optics().cores[0].end[1], At(3, 7, 7)));
  EXPECT_EQ(Optics().cores[0].behind[1], 0);
}

TEST_F(OpticalTrace, AFibreIsPassedOnThroughTheOppositeJackOfADevice) {
  Optics().points = {Point(At(1, 10, 10), 1, true), Point(At(1, 40, 10), 0, false, 5, 512),
                     Point(At(1, 40, 5), 0, false, 5, 1024), Point(At(1, 60, 5), 2, true, 7)};
  Core(At(1, 10, 10), At(1, 40, 10));
  Core(At(1, 40, 5), At(1, 60, 5));
  TraceOpticalFibres();
  EXPECT_NE(Optics().points[1].flags & 4, 0) << "passed through";
  EXPECT_NE(Optics().points[2].flags & 8, 0) << "its partner found";
  EXPECT_EQ(Optics().points[3].flags & 3, 3) << "the far end reached";
  EXPECT_FALSE(Listed(803));
  EXPECT_FALSE(Listed(801));
}

}  // namespace
