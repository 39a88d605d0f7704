// Screw connection points, bus wire segments and bus wire cross-references over
// generated logical pages: the records in "FitConnect.Inf" and "BusWire.Inf" read back
// byte for byte, and the reference words left in the cells by both passes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "tests/analysis_page_fixture.h"
#include "equipment/screw_points_bus_wires.h"
#include "equipment/work_files.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_shell.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "stores/field_records.h"
#include "stores/page_lists.h"
#include "work_area.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class ScrewPointsBusWiresTest : public analysis_page::AnalysisPageTest {
 protected:
  static void Link(int column, int row, uint32_t bits) { *logical::LogicalWordRef(2, column, row) |= static_cast<int32_t>(bits); }
  static void Terminal(int column, int row) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(0x10000u | (1u << 2));
    *logical::LogicalWordRef(3, column, row) = static_cast<int32_t>(2u << 3);
  }
  static void ScrewPoint(int column, int row) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(0x10000u | (1u << 2));
    *logical::LogicalWordRef(3, column, row) = static_cast<int32_t>(1u << 3);
  }
  // A horizontal bus wire cell of place 1, rail 0.
  static void BusCell(int column, int row, int potential) {
    *logical::LogicalWordRef(1, column, row) |= static_cast<int32_t>(1u << 2);
    Link(column, row, 0x10u | 2u | (static_cast<uint32_t>(potential + 1) << 8));
  }
  static void PlaceCell(int column, int row) { *logical::LogicalWordRef(1, column, row) |= static_cast<int32_t>(1u << 2); }
  std::vector<char> FieldFile(const char* name) {
    std::ifstream in(Linux(std::string(page_jobs::kAll) + "/MEZO__1/" + name), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }
  static int32_t Reference(int page, int column, int row) { return page << 7 | column << 16 | row << 24; }
  static int Count(int32_t id) {
    for (const ErrorCountEntry& e : ErrorLog().summary)
      if (e.code == id) return e.count;
    return 0;
  }
};

// Five wires at a screw connection point keep four entries and tell the fifth (748); a
// point on no bus wire is told (749); both records are written.
TEST_F(ScrewPointsBusWiresTest, AScrewPointKeepsFourConnections) {
  ResetScrewConnectionPoints(0, 0);
  ScrewPoint(30, 20);
  *logical::LogicalWordRef(2, 30, 20) |= static_cast<int32_t>(0x10u | (3u << 8));
  Link(30, 20, 2 | 1 | 4);
  Link(31, 20, 2);
  Terminal(32, 20);
  Link(28, 20, 2);
  Link(29, 20, 2);
  Terminal(28, 20);
  Link(30, 21, 1);
  Terminal(30, 22);
  Link(30, 18, 1);
  Link(30, 19, 1);
  Terminal(30, 18);
  Link(31, 21, 4);
  Terminal(32, 22);
  ScrewPoint(50, 40);
  CollectScrewConnectionPoints(1, 0);
  EXPECT_EQ(Count(748), 1);
  EXPECT_EQ(Count(749), 1) << "only the point without a potential";
  const std::vector<char> bytes = FieldFile("FitConnect.Inf");
  ASSERT_EQ(bytes.size(), sizeof kFitConnectIdentification + 2 * sizeof(raster::FitConnectRecord));
  raster::FitConnectRecord first{}, second{};
  std::memcpy(&first, bytes.data() + sizeof kFitConnectIdentification, sizeof first);
  std::memcpy(&second, bytes.data() + sizeof kFitConnectIdentification + sizeof first, sizeof second);
  EXPECT_EQ(first.place, 1);
  EXPECT_EQ(first.potential, 3);
  EXPECT_EQ(first.page, 1);
  EXPECT_EQ(first.column, 30);
  EXPECT_EQ(first.row, 20);
  for (const raster::FitConnectEntry& e : first.entry) EXPECT_EQ(e.kind, 3) << "a terminal in every entry";
  EXPECT_EQ(second.potential, 0);
  for (const raster::FitConnectEntry& e : second.entry) EXPECT_EQ(e.kind, 255);
}

// A work file that takes no record stops the page's collection and names the file: the
// screw point file (two points, one message) and the bus wire file.
TEST_F(ScrewPointsBusWiresTest, AWorkFileThatTakesNoRecordIsToldAndStopsThePage) {
  ResetScrewConnectionPoints(0, 0);
  ResetBusWireList(0, 0);
  ErrorLogCapture capture(drive_);
  ScrewPoint(30, 20);
  ScrewPoint(50, 40);
  for (int c = 0; c < 3; ++c) BusCell(10 + c, 5, 4);
  for (const char* name : {"FitConnect", "BusWire"})
    ASSERT_TRUE(SetFileAttributesA(EquipmentFieldFile(name, ".Inf").c_str(), FILE_ATTRIBUTE_READONLY));
  auto told = [&capture] {
    const std::string log = capture.Text();
    int n = 0;
    for (size_t at = log.find("[773]"); at != std::string::npos; at = log.find("[773]", at + 1)) ++n;
    return n;
  };
  CollectScrewConnectionPoints(1, 0);
  EXPECT_EQ(told(), 1) << "once for the page";
  CollectBusWires(1, 0);
  EXPECT_EQ(told(), 2);
  const std::string log = capture.Text();
  EXPECT_NE(log.find("FitConnect.Inf"), std::string::npos) << log;
  EXPECT_NE(log.find("BusWire.Inf"), std::string::npos) << log;
}

// Potentials A, A, B, A, A in one row are three segments; a segment with no terminal
// under it is one pair marked 255 with a connection record of zeros; a terminal of
// another place under a segment is a pair of kind 2.
TEST_F(ScrewPointsBusWiresTest, BusWireSegmentsOfARow) {
  ResetBusWireList(0, 0);
  const int potentials[5] = {4, 4, 6, 4, 4};
  for (int c = 0; c < 5; ++c) BusCell(10 + c, 5, potentials[c]);
  PlaceCell(15, 5);
  CollectBusWires(1, 0);
  const std::vector<char> bytes = FieldFile("BusWire.Inf");
  constexpr size_t kPair = sizeof(raster::BusWireRun) + sizeof(raster::BusWireRunConnection);
  ASSERT_EQ(bytes.size(), sizeof kBusWirePlacingIdentification + 3 * kPair);
  const struct {
    int potential, first, second;
  } expected[3] = {{4, 10, 12}, {6, 12, 13}, {4, 13, 15}};
  for (int s = 0; s < 3; ++s) {
    raster::BusWireRun run{};
    raster::BusWireRunConnection connection{};
    std::memcpy(&run, bytes.data() + sizeof kBusWirePlacingIdentification + s * kPair, sizeof run);
    std::memcpy(&connection, bytes.data() + sizeof kBusWirePlacingIdentification + s * kPair + sizeof run,
                sizeof connection);
    EXPECT_EQ(run.potential, expected[s].potential) << s;
    EXPECT_EQ(run.firstColumn, expected[s].first) << s;
    EXPECT_EQ(run.secondColumn, expected[s].second) << s;
    EXPECT_EQ(run.place, 0) << s;
    EXPECT_EQ(run.pairMark, raster::kBusWireFirstPair) << s;
    const raster::BusWireRunConnection zero{};
    EXPECT_EQ(std::memcmp(&connection, &zero, sizeof zero), 0) << s;
  }

  // A terminal on the segment wired down to a terminal of place 2.
  PlaceStore& places = Places();
  places.count = 2;
  places.records.assign(3, places.records[0]);
  places.records[1].valueA = analysis_page::kPlaceElement + 1;
  places.records[1].order = 2;
  std::strcpy(places.records[1].name, "A2");
  PlaceOrderIndexBuild();
  ResetBusWireList(0, 0);
  logical::ClearLogicalPage();
  for (int c = 10; c < 13; ++c) BusCell(c, 5, 4);
  PlaceCell(13, 5);
  *logical::LogicalWordRef(1, 11, 5) |= 0x10000;
  *logical::LogicalWordRef(3, 11, 5) = static_cast<int32_t>(2u << 3);
  Link(11, 5, 1);
  Link(11, 6, 1);
  *logical::LogicalWordRef(1, 11, 7) = static_cast<int32_t>(0x10000u | (2u << 2));
  *logical::LogicalWordRef(3, 11, 7) = static_cast<int32_t>(2u << 3);
  CollectBusWires(1, 0);
  const std::vector<char> wired = FieldFile("BusWire.Inf");
  ASSERT_EQ(wired.size(), sizeof kBusWirePlacingIdentification + kPair);
  raster::BusWireRunConnection connection{};
  std::memcpy(&connection, wired.data() + sizeof kBusWirePlacingIdentification + sizeof(raster::BusWireRun), sizeof connection);
  EXPECT_EQ(connection.kind, 2);
  EXPECT_EQ(connection.farPlace, 2);
}

// A bus wire drawn where no place is marked (the cells' place bits 0), or marked with a
// place the field does not have, stands for the field's first place, as every cell does:
// its segment is place 1's (index 0), a terminal of place 1 under it is no terminal of
// another place, and its occurrences on two pages are linked.
TEST_F(ScrewPointsBusWiresTest, ABusWireOffThePlacesBelongsToTheFirstPlace) {
  for (const uint32_t placeBits : {0u, 5u << 2}) {
    auto cells = [&](int row, int start) {
      for (int c = start; c < start + 3; ++c) {
        *logical::LogicalWordRef(1, c, row) = static_cast<int32_t>(placeBits);
        Link(c, row, 0x10u | 2u | (1u << 8));
      }
      *logical::LogicalWordRef(1, start + 3, row) = static_cast<int32_t>(placeBits);
    };
    ResetBusWireList(0, 0);
    logical::ClearLogicalPage();
    cells(5, 10);
    *logical::LogicalWordRef(1, 11, 5) |= static_cast<int32_t>(0x10000u | (1u << 2));
    *logical::LogicalWordRef(3, 11, 5) = static_cast<int32_t>(2u << 3);
    CollectBusWires(1, 0);
    const std::vector<char> bytes = FieldFile("BusWire.Inf");
    ASSERT_GE(bytes.size(), sizeof kBusWirePlacingIdentification + sizeof(raster::BusWireRun) + sizeof(raster::BusWireRunConnection));
    raster::BusWireRun run{};
    raster::BusWireRunConnection connection{};
    std::memcpy(&run, bytes.data() + sizeof kBusWirePlacingIdentification, sizeof run);
    std::memcpy(&connection, bytes.data() + sizeof kBusWirePlacingIdentification + sizeof run, sizeof connection);
    EXPECT_EQ(run.place, 0) << placeBits;
    EXPECT_EQ(connection.kind, 0) << "the terminal is the segment's own place's: " << placeBits;

    std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
    FieldRecords().busWires.order[0] = 1;
    ResetBusWireReferences(0, 0);
    logical::ClearLogicalPage();
    cells(5, 10);
    AnalyzeBusWireReferences(0, 1);
    logical::ClearLogicalPage();
    cells(8, 20);
    AnalyzeBusWireReferences(0, 2);
    EXPECT_EQ(logical::LogicalWord(4, 20, 8), Reference(1, 13, 5)) << placeBits;
  }
}

// A bus wire on pages 1 and 2: the forward pass points the second occurrence back at the
// first and leaves the first cleared; the backward pass points the first forward at the
// second and leaves the last without one.
TEST_F(ScrewPointsBusWiresTest, ReferencesLinkTheOccurrencesOfABusWire) {
  std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
  FieldRecords().busWires.order[0] = 1;
  auto page = [&](int number) {
    logical::ClearLogicalPage();
    const int row = number == 1 ? 5 : 8, start = number == 1 ? 10 : 20;
    for (int c = start; c < start + 3; ++c) BusCell(c, row, 0);
    PlaceCell(start - 1, row);
    PlaceCell(start + 3, row);
    *logical::LogicalWordRef(4, start, row) = 12345;
  };
  // Each pass: its mode, its two pages in order, and the reference word expected at a
  // cell of each page afterwards.
  const struct {
    int mode;
    int pages[2];
    int cells[2][2];
    int32_t words[2];
  } passes[] = {
      {0, {1, 2}, {{10, 5}, {20, 8}}, {0, Reference(1, 13, 5)}},
      {2, {2, 1}, {{23, 8}, {13, 5}}, {0, Reference(2, 19, 8)}},
  };
  for (const auto& p : passes) {
    ResetBusWireReferences(0, 0);
    for (int k = 0; k < 2; ++k) {
      page(p.pages[k]);
      AnalyzeBusWireReferences(p.mode, p.pages[k]);
      EXPECT_EQ(logical::LogicalWord(4, p.cells[k][0], p.cells[k][1]), p.words[k]) << "mode " << p.mode << ", page " << p.pages[k];
    }
  }
  EXPECT_EQ(Count(610), 0);
}

// With the pages shown, the forward pass at the start of a run on page 2 erases the
// cross reference the cell showed, then draws the one to the occurrence on page 1.
TEST_F(ScrewPointsBusWiresTest, TheTraceDisplayErasesAndDrawsTheCrossReference) {
  std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
  FieldRecords().busWires.order[0] = 1;
  struct Drawn {
    int32_t drawMode;
    std::string text;
  };
  static std::vector<Drawn> drawn;
  drawn.clear();
  ASSERT_NE(ModuleHost(), nullptr);
  ASSERT_NE(ModuleHost()->BaseStateRecord, nullptr);
  logical::LogicalOutput().text = [](int32_t) {
    TextAttrib attrib{};
    int32_t count = 0;
    double at[2] = {};
    char text[512] = "";
    GetText(&attrib, &count, at, text);
    drawn.push_back({ModuleHost()->BaseStateRecord->DrawMode, std::string(text, static_cast<size_t>(count))});
  };
  logical::LogicalPage().display.crossReferences = 1;
  ProgressOptionSet(kOptionPagesShown, 1);
  ResetBusWireReferences(0, 0);
  logical::ClearLogicalPage();
  for (int c = 10; c < 13; ++c) BusCell(c, 5, 0);
  PlaceCell(13, 5);
  AnalyzeBusWireReferences(0, 1);
  EXPECT_TRUE(drawn.empty()) << "the first occurrence has nothing to show";
  logical::ClearLogicalPage();
  for (int c = 20; c < 23; ++c) BusCell(c, 8, 0);
  PlaceCell(23, 8);
  *logical::LogicalWordRef(4, 20, 8) = Reference(7, 40, 0);
  AnalyzeBusWireReferences(0, 2);
  ProgressOptionSet(kOptionPagesShown, 0);
  logical::LogicalOutput() = logical::LogicalOutputOps{};
  const int first = PageList().firstPage;
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].drawMode, R2_WHITE);
  EXPECT_EQ(drawn[0].text, std::to_string(first + 7) + "/9") << "the old reference is erased";
  EXPECT_EQ(drawn[1].drawMode, R2_COPYPEN);
  EXPECT_EQ(drawn[1].text, std::to_string(first + 1) + "/3") << "page 1, column 13";
}

}  // namespace
