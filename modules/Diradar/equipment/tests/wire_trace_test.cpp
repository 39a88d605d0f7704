// Wire tracing over a generated logical page: the walks that end without a result, the
// bus wire met on the way, the faults of a wire with its message, the connector that
// cannot be followed, the origin of a placed symbol, and a terminal whose wire reaches a
// bus wire taking that potential.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/analysis_page_fixture.h"
#include "equipment/terminal_tables.h"
#include "equipment/wire_trace.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "frame/frame_utils.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/page_wire_record.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class WireTraceTest : public analysis_page::AnalysisPageTest {
 protected:
  static void Link(int column, int row, uint32_t bits) { *logical::LogicalWordRef(2, column, row) |= static_cast<int32_t>(bits); }
  // A horizontal bus wire cell of potential index `index`.
  static void BusWireCell(int column, int row, int index) {
    *logical::LogicalWordRef(2, column, row) |= static_cast<int32_t>(0x10u | (static_cast<uint32_t>(index + 1) << 8));
  }
  static int32_t Trace(int column, int row, int direction, int32_t* first = nullptr) {
    int32_t a = -1, b = -1, fourth = -1;
    char name[17], point[9];
    return TraceWireFromCell(column, row, direction, first ? first : &a, &b, name, point, 1, &fourth, 1);
  }
  static int Count(int32_t id) {
    for (const ErrorCountEntry& e : ErrorLog().summary)
      if (e.code == id) return e.count;
    return 0;
  }
  // A field's page connection file holding the records.
  void PageWireFile(int field, const std::vector<PageWireRecord>& records) {
    const std::string folder = Linux(std::string(page_jobs::kAll) + "/MEZO__" + std::to_string(field));
    std::filesystem::create_directories(folder);
    std::ofstream out(folder + "/PageWire.Inf", std::ios::binary);
    out.write(kPageWireSignature, kPageWireSignatureSize);
    for (const PageWireRecord& r : records) out.write(reinterpret_cast<const char*>(&r), sizeof r);
  }
  static PageWireRecord Record(int page, int column, int row, int backPage, int backColumn, int backRow, int kind) {
    PageWireRecord r{};
    r.Page = static_cast<uint16_t>(page);
    r.Column = static_cast<uint8_t>(column);
    r.Row = static_cast<uint8_t>(row);
    r.PartnerPage = static_cast<int16_t>(backPage);
    r.PartnerColumn = static_cast<uint8_t>(backColumn);
    r.PartnerRow = static_cast<uint8_t>(backRow);
    r.PartnerField = 1;
    r.State = static_cast<int16_t>(kind);
    r.ValueA = 3;
    r.ValueB = 17;
    r.PlaceByte = 2;
    std::strcpy(r.Element.NameA, "X1");
    std::strcpy(r.Element.NameB, "4");
    return r;
  }
};

TEST_F(WireTraceTest, WalksThatReachNothing) {
  // A ring from (5,5) right, down, left and up to its start.
  Link(5, 5, 1 | 2);
  Link(6, 5, 1);
  Link(5, 6, 2);
  struct Case {
    int column, row, direction;
  };
  const Case cases[] = {{79, 10, 2}, {10, 49, 1}, {0, 10, -2}, {10, 0, -1}, {79, 10, 4}, {20, 20, 2}, {5, 5, 2}};
  for (const Case& c : cases) EXPECT_EQ(Trace(c.column, c.row, c.direction), kTraceNothing) << c.column << "," << c.row;
  EXPECT_TRUE(ErrorLog().summary.empty());
}

TEST_F(WireTraceTest, BusWiresOpenEndsAndConnectors) {
  // Left from (10,10) onto a bus wire cell that ends there: kind 5, no open end message.
  Link(9, 10, 2);
  BusWireCell(9, 10, 6);
  int32_t first = -1;
  EXPECT_EQ(Trace(10, 10, -2, &first), kTraceBusWire);
  EXPECT_EQ(first, 6);
  EXPECT_FALSE(Listed(670));
  // A wire to nowhere: message 670 and the error kind.
  Link(30, 10, 2);
  EXPECT_EQ(Trace(30, 10, 2), kTraceError);
  EXPECT_TRUE(Listed(670));
  // A page connector whose target cannot be read: kind 7 with message 615.
  Link(40, 10, 2);
  *logical::LogicalWordRef(1, 41, 10) = 1;
  *logical::LogicalWordRef(3, 41, 10) = 253 << 1;
  EXPECT_EQ(Trace(40, 10, 2), kTraceConnectorUnresolved);
  EXPECT_TRUE(Listed(615));
  EXPECT_STREQ(CurrentWireTrace().point, "?/?");
}

TEST_F(WireTraceTest, OriginOfAPlacedSymbol) {
  // A 3 x 2 part of apparatus 12, part 1, its origin at the bottom left (4, 21).
  for (int column = 4; column <= 6; ++column)
    for (int row = 20; row <= 21; ++row) {
      *logical::LogicalWordRef(1, column, row) = 1 | ((column == 4 && row == 21) ? 0x20000 : 0);
      *logical::LogicalWordRef(3, column, row) = (12 << 9) | (1 << 1);
    }
  int32_t column = 6, row = 20, originColumn = -1, originRow = -1, apparatus = 0, part = 0, device = 0, box = 1;
  ASSERT_EQ(FindSymbolOriginCell(&column, &row, &originColumn, &originRow, &apparatus, &part, 1, &device, &box), 0);
  EXPECT_EQ(originColumn, 4);
  EXPECT_EQ(originRow, 21);
  EXPECT_EQ(apparatus, 12);
  EXPECT_EQ(part, 1);
  EXPECT_EQ(box, 0);
  column = 50;
  row = 5;
  EXPECT_EQ(FindSymbolOriginCell(&column, &row, &originColumn, &originRow, &apparatus, &part, 1, &device, &box), 1);
  EXPECT_TRUE(Listed(618));
}

// The point of a reached device part: the first symbol point within 1.67 units of the
// cell's offset from the origin, and the box point at the cell's place on the box outline.
TEST_F(WireTraceTest, PointsOfAReachedDevicePart) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  std::memset(&s.symbols, 0, sizeof s.symbols);
  std::memset(&s.terminals, 0, sizeof s.terminals);
  double x = 0, y = 0, ox = 0, oy = 0;
  GridCellToPoint(6, 20, &x, &y);
  GridCellToPoint(4, 21, &ox, &oy);
  ApparatusSymbolRecord& symbol = s.symbols.symbol[2];
  symbol.terminalTextCount = 3;
  symbol.terminalText[0].pointX = static_cast<float>(x - ox + 2.0);   // too far in x
  symbol.terminalText[0].pointY = static_cast<float>(y - oy);
  symbol.terminalText[1].pointX = static_cast<float>(x - ox + 1.5);
  symbol.terminalText[1].pointY = static_cast<float>(y - oy - 1.5);
  symbol.terminalText[2].pointX = static_cast<float>(x - ox);
  symbol.terminalText[2].pointY = static_cast<float>(y - oy);
  EXPECT_EQ(FindSymbolPointIndex(3, 6, 20, 4, 21, 1), 1);
  EXPECT_EQ(FindSymbolPointIndex(2, 6, 20, 4, 21, 1), -1);
  EXPECT_TRUE(Listed(616));

  // A box part 20 wide and 10 high (read as 15) with its origin at (10, 30).
  s.record.terminalCount = 4;
  s.terminals.placement[0].width = 20;
  s.terminals.placement[0].height = 10;
  const int16_t points[4][3] = {{1, -1, 10}, {1, 32000, 5}, {1, 10, 15}, {2, 0, 0}};
  for (int q = 0; q < 4; ++q) {
    s.terminals.point[q].placement = points[q][0];
    s.terminals.point[q].x = points[q][1];
    s.terminals.point[q].y = points[q][2];
  }
  struct Case {
    int column, row, index;
  };
  const Case cases[] = {{10, 28, 0}, {14, 29, 1}, {12, 25, 2}, {12, 31, -1}, {10, 30, -1}};
  for (const Case& c : cases) EXPECT_EQ(FindBoxPointIndex(1, c.column, c.row, 10, 30, 1), c.index) << c.column << "," << c.row;
  EXPECT_TRUE(Listed(617));
}

TEST_F(WireTraceTest, ATerminalWiredToABusWireCarriesItsPotential) {
  PlaceStore& places = Places();
  places.count = 1;
  places.records.assign(2, PlaceRecord{});
  places.records[0].valueA = 40;
  places.records[0].order = 1;
  PlaceOrderIndexBuild();
  std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
  FieldRecords().terminalTypes.further[2] = 2;
  TerminalTableForget();
  ResetTerminalConnections(0, 0);
  *logical::LogicalWordRef(1, 20, 20) = static_cast<int32_t>(0x10000u | (1u << 2) | (1u << 10));
  *logical::LogicalWordRef(3, 20, 20) = 2 << 3;
  Link(19, 20, 2);
  BusWireCell(19, 20, 3);
  AnalyzeTerminalPage(1, 0);
  ASSERT_EQ(ConnectionPoints().count, 1);
  EXPECT_EQ(ConnectionPoints().entries[0].sub[0].potential, 3);
  SelectTerminalTable(-1, -1);
  DataBaseUnitClose(kConnectionPointsUnit);
}

// A page connector followed through the page connection file of its own field or of the
// target field: the record's kind and data, the messages of a record that does not point
// back, of a target the file does not hold and of a field without a file.
TEST_F(WireTraceTest, ConnectorsAreFollowedThroughThePageConnectionFiles) {
  PageWireFile(1, {Record(3, 5, 6, 1, 41, 10, 3), Record(3, 7, 6, 2, 1, 1, 4)});
  PageWireFile(2, {Record(8, 2, 3, 1, 41, 10, 3)});
  struct Case {
    int field, page, column, row;
    int kind, first, second;
    const char* name;
    int32_t message;
  };
  const Case cases[] = {
      {0, 3, 5, 6, 3, 3, 17, "X1", 0},     // own field, pointing back
      {1, 3, 7, 6, 4, 3, 17, "X1", 694},   // pointing elsewhere: still its kind
      {0, 3, 9, 9, 7, 0, 0, "Lapot el.:.....", 615},
      {2, 8, 2, 3, 9, 8, 2, "", 0},        // another field: followed to its target
      {2, 8, 4, 4, 9, 8, 4, "", 653},      // not in that field's file
      {3, 1, 1, 1, 9, 1, 1, "", 653},      // that field has no file
  };
  Link(40, 10, 2);
  *logical::LogicalWordRef(1, 41, 10) = 1;
  *logical::LogicalWordRef(3, 41, 10) = 253 << 1;
  for (const Case& c : cases) {
    *logical::LogicalWordRef(4, 41, 10) = c.field | (c.page << 7) | (c.column << 16) | (c.row << 24);
    const int before = c.message ? Count(c.message) : 0;
    int32_t first = -1, second = -1, fourth = -1;
    char name[17] = {}, point[9] = {};
    EXPECT_EQ(TraceWireFromCell(40, 10, 2, &first, &second, name, point, 1, &fourth, 1), c.kind) << c.field << c.column;
    EXPECT_EQ(first, c.first) << c.field << c.column;
    EXPECT_EQ(second, c.second) << c.field << c.column;
    if (c.kind != 9) {
      EXPECT_STREQ(name, c.name) << c.field << c.column;
    } else {
      EXPECT_EQ(CurrentWireTrace().targetField, c.field);
    }
    if (c.message) {
      EXPECT_EQ(Count(c.message), before + 1) << c.field << c.column;
    }
  }
  EXPECT_EQ(Count(615), 1);
  EXPECT_EQ(Count(694), 1);
}

// The far end of a wire: a numbered terminal, a junction point, a screw connection point
// with its bus wire, a device cell without a part, and a wire passing a cable core mark.
TEST_F(WireTraceTest, TheFarEndOfAWireIsClassified) {
  auto wire = [](int row) {
    Link(58, row, 2);
    Link(59, row, 2);
  };
  wire(30);  // terminal of type 2, number 17, numeric label 42
  *logical::LogicalWordRef(1, 60, 30) = 0x10000;
  *logical::LogicalWordRef(3, 60, 30) = (17 << 8) | (2 << 3);
  *logical::LogicalWordRef(5, 60, 30) = 16 | (42 << 16);
  wire(33);  // junction point
  *logical::LogicalWordRef(1, 60, 33) = 0x10000;
  wire(36);  // screw connection point on bus wire index 5
  *logical::LogicalWordRef(1, 60, 36) = 0x10000;
  *logical::LogicalWordRef(3, 60, 36) = 1 << 3;
  *logical::LogicalWordRef(2, 60, 36) = 6 << 8;
  wire(42);  // a device cell without a part code
  *logical::LogicalWordRef(1, 60, 42) = 0x10001;
  int32_t first = -1, second = -1, fourth = -1;
  char name[17] = {}, point[9] = {};
  EXPECT_EQ(TraceWireFromCell(58, 30, 2, &first, &second, name, point, 4, &fourth, 1), 3);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 17);
  EXPECT_STREQ(point, "42");
  EXPECT_EQ(name[0], 60);
  EXPECT_EQ(name[1], 30);
  EXPECT_EQ(name[4], 16);
  EXPECT_EQ(TraceWireFromCell(58, 33, 2, &first, &second, name, point, 4, &fourth, 1), 4);
  EXPECT_EQ(TraceWireFromCell(58, 36, 2, &first, &second, name, point, 4, &fourth, 1), 8);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(TraceWireFromCell(58, 42, 2, &first, &second, name, point, 4, &fourth, 1), 2);
  EXPECT_STREQ(name, "?");
  EXPECT_STREQ(point, "?");

  // Along a core mark of cable 9, core 3, break 2 to the terminal: kind 1.
  Link(55, 30, 2);
  Link(56, 30, 2);
  Link(57, 30, 2);
  *logical::LogicalWordRef(1, 57, 30) = 1;
  *logical::LogicalWordRef(3, 57, 30) = 252 << 1;
  *logical::LogicalWordRef(4, 57, 30) = (9 << 15) | (3 << 9) | (2 << 3);
  EXPECT_EQ(TraceWireFromCell(55, 30, 2, &first, &second, name, point, 4, &fourth, 1), 1);
  EXPECT_EQ(second, 9);
  EXPECT_EQ(point[0], 2);
  EXPECT_EQ(point[1], 3);
}

}  // namespace
