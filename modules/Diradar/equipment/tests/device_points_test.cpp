// The device reference analysis of a generated circuit page: what the wires of each point
// of a placed part reach, into the device's entries of the apparatus points unit; the
// refused connections with their messages; a device drawn over two pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/analysis_page_fixture.h"
#include "equipment/device_references.h"
#include "equipment/work_files.h"
#include "frame/frame_utils.h"
#include "logical/logical_page.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kApparatus = 3;

class DevicePointsTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    ResetDeviceReferences(0, 0);
    ASSERT_FALSE(Listed(kMessageWorkUnit));
  }
  void TearDown() override {
    DataBaseUnitCloseQuiet(kAparatWorkUnit);
    AnalysisPageTest::TearDown();
  }
  static void Link(int column, int row, uint32_t bits) { *logical::LogicalWordRef(2, column, row) |= static_cast<int32_t>(bits); }
  static void Terminal(int column, int row) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(0x10000u | (1u << 2) | (1u << 10));
    *logical::LogicalWordRef(3, column, row) = static_cast<int32_t>(2u << 3);
  }
  // A symbol cell of the device's part; its origin, a connection point or neither.
  static void PartCell(int part, int column, int row, bool origin, bool point) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(1u | (origin ? 0x20000u : 0u) | (point ? 0x10000u : 0u));
    *logical::LogicalWordRef(3, column, row) = static_cast<int32_t>((kApparatus << 9) | (part << 1));
  }
  // The device: two symbols, the points of each at the given cells from the origin.
  static void Device(uint8_t cablable) {
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    ApparatusRecordDefaults(1, 1, 1);
    std::snprintf(s.record.designation, sizeof s.record.designation, "-Q5");
    s.record.symbolCount = 2;
    s.record.cablable = cablable;
    for (int part = 0; part < 2; ++part) {
      ApparatusSymbolRecord& symbol = s.symbols.symbol[part];
      symbol.terminalTextCount = 3;
      const int offsets[3][2] = {{0, 0}, {2, 0}, {5, 5}};
      for (int p = 0; p < 3; ++p) {
        double x = 0, y = 0, ox = 0, oy = 0;
        GridCellToPoint(10 + offsets[p][0], 20 + offsets[p][1], &x, &y);
        GridCellToPoint(10, 20, &ox, &oy);
        symbol.terminalText[p].pointX = static_cast<float>(x - ox);
        symbol.terminalText[p].pointY = static_cast<float>(y - oy);
        std::snprintf(symbol.terminalText[p].text, sizeof symbol.terminalText[p].text, "%i", p + 1);
      }
    }
    ASSERT_GE(ApparatusRecordWrite(1, kApparatus, 1, 1, 1), 0);
  }
  // A part placed with its origin at (10,20): point 1 there with three wires to
  // terminals (left, down, up), point 2 at (12,20) wired only to the bus wire cell
  // beside it, point 3 at (15,25) on no connection cell.
  static void PlacePart(int part) {
    logical::ClearLogicalPage();
    PartCell(part, 10, 20, true, true);
    PartCell(part, 12, 20, false, true);
    PartCell(part, 15, 25, false, false);
    for (int c = 6; c < 10; ++c) Link(c, 20, 2);
    Terminal(6, 20);
    for (int r = 20; r < 23; ++r) Link(10, r, 1);
    Terminal(10, 23);
    for (int r = 17; r < 20; ++r) Link(10, r, 1);
    Terminal(10, 17);
    Link(11, 20, 2);
    *logical::LogicalWordRef(2, 11, 20) |= static_cast<int32_t>(0x10u | (7u << 8));
  }
  static AparatGroupTable Stored() {
    ReadAparatPointData(kApparatus, 2, 0);
    return AparatGroups();
  }
  static int Count(int32_t id) {
    for (const ErrorCountEntry& e : ErrorLog().summary)
      if (e.code == id) return e.count;
    return 0;
  }
};

// Each point keeps what its first two wires reach; a third wire, a wire straight to a
// bus wire and a point off the connection cells are told with their messages.
TEST_F(DevicePointsTest, PointsKeepTwoConnectionsAndTellTheRest) {
  Device(0);
  PlacePart(1);
  AnalyzePageDeviceReferences(1, 0);
  EXPECT_EQ(Count(637), 1) << "the third wire of point 1";
  EXPECT_EQ(Count(635), 1) << "point 2 reaches a bus wire straight";
  EXPECT_EQ(Count(650), 1) << "point 3 is on no connection cell";
  const AparatGroupTable table = Stored();
  const AparatPointEntry& first = table.entries[0];
  EXPECT_EQ(first.connection[0], 3);
  EXPECT_EQ(first.connection[1], 3);
  EXPECT_EQ(first.value8[0], 1) << "the first number of a terminal is its page";
  for (int p = 1; p < 3; ++p)
    for (int k = 0; k < 2; ++k) EXPECT_EQ(table.entries[p].connection[k], -1) << "point " << p + 1 << " keeps free slots";
  EXPECT_EQ(table.entries[16].connection[0], -1) << "the part not placed keeps free slots";
}

// A device drawn over two pages: each page fills the entries of the part that lies on
// it, the other part's entries kept from the page before.
TEST_F(DevicePointsTest, APartOnAnotherPageKeepsTheEntriesOfTheFirst) {
  Device(0);
  PlacePart(1);
  AnalyzePageDeviceReferences(1, 0);
  PlacePart(2);
  AnalyzePageDeviceReferences(2, 0);
  const AparatGroupTable table = Stored();
  EXPECT_EQ(table.entries[0].connection[0], 3);
  EXPECT_EQ(table.entries[0].value8[0], 1);
  EXPECT_EQ(table.entries[16].connection[0], 3);
  EXPECT_EQ(table.entries[16].value8[0], 2);
}

}  // namespace
