// The junction points of a generated circuit page of field 1 of the sample project: the
// points collected with their wires, their chains formed and numbered, the place record
// stored in the project's junction list and the chain numbers in the page work file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis_page_fixture.h"
#include "circuitshell/junction_list.h"
#include "connections/diradar_junction_points.h"
#include "cp1250.h"
#include "equipment/work_files.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "runs/phase_sequencer.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "platform_paths.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kElement = analysis_page::kPlaceElement;

class JunctionPointsTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    BusWireRecord& wires = FieldRecords().busWires;
    std::memset(wires.order, 0, sizeof wires.order);
    std::memset(wires.group, 0, sizeof wires.group);
    std::memset(wires.groupOrder, 0, sizeof wires.groupOrder);
    wires.order[1] = 1;   // bus wire order: index 1 first, then 5
    wires.order[5] = 2;
    CurrentAnalysisRun().pages = 1;
  }
  void TearDown() override {
    DataBaseUnitClose(circuitshell::kJunctionUnit);
    AnalysisPageTest::TearDown();
  }
  static int SegmentLength(int element) {
    int count = 0;
    int lengths[4] = {};
    if (DataBaseGetSegmens(circuitshell::kJunctionUnit, 0, element, &count, lengths, 4) != 0 || count < 1) return -1;
    return lengths[0];
  }
};

// Two junction points joined only to each other, one of them on bus wire 5, and a
// terminal beside them: one chain of the two points with the bus wire's potential.
TEST_F(JunctionPointsTest, APageOfJunctionPointsBecomesOneNumberedChain) {
  ResetJunctionPoints(0, 0);
  *logical::LogicalWordRef(1, 20, 10) = 0x10000;
  *logical::LogicalWordRef(1, 24, 10) = 0x10000;
  for (int c = 20; c < 24; ++c) *logical::LogicalWordRef(2, c, 10) |= 2;
  *logical::LogicalWordRef(2, 20, 9) |= static_cast<int32_t>(1u | 0x10u | 0x80u | (6u << 8));  // bus wire 5 above
  *logical::LogicalWordRef(1, 40, 10) = 0x10000;  // a terminal of type 2: no junction point
  *logical::LogicalWordRef(3, 40, 10) = 2 << 3;
  AnalyzePageJunctionPoints(1, 0);
  const circuitshell::JunctionPlaceRecord& collected = CurrentJunctionRecord();
  ASSERT_EQ(collected.count, 2);
  EXPECT_EQ(CurrentJunctionPlace(), 1);
  EXPECT_EQ(collected.entries[0].potential, 5);
  EXPECT_EQ(collected.entries[0].links[0].kind, 4);  // the other junction, to the right
  EXPECT_EQ(collected.entries[0].links[0].valueA, 1);
  EXPECT_EQ(collected.entries[0].links[0].nameA[0], 24);
  EXPECT_EQ(collected.entries[1].potential, -1);

  OptimizeJunctionPoints(0, 0);
  ASSERT_EQ(circuitshell::JunctionListOpen(0, 0), -1);  // the compression left it closed
  EXPECT_EQ(SegmentLength(kElement + 1), 2 * 169 + 8);  // exact after the ordering
  int16_t analysed = 0;
  EXPECT_GE(DataBaseJellemzoRead(circuitshell::kJunctionUnit, 0, kElement, &analysed, 1), 0);
  EXPECT_EQ(analysed, 1);
  circuitshell::JunctionPlaceRecord stored{};
  int32_t current = 0;
  circuitshell::JunctionProjectListRead(0, reinterpret_cast<uint8_t*>(&stored), &current);
  ASSERT_EQ(stored.count, 2);
  EXPECT_STREQ(stored.version, "V8.10");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(stored.entries[i].chain, 1) << i;
    EXPECT_EQ(stored.entries[i].potential, 5) << i;
    EXPECT_EQ(stored.entries[i].role, i == 0 ? 1 : 3) << i;
  }
  const std::vector<uint8_t> work = Bytes("Work/Lap1.Tmp");
  const std::string text(work.begin(), work.end());
  EXPECT_NE(text.find(cp1250::FromUtf8("Kod=  2 Sor=   1 Áramut= 20 Pozicio= 10 Shifftkód= 0 Shifft=   0 ")),
            std::string::npos)
      << text;
  EXPECT_EQ(PageWorkMark(1), 2);
}

// A terminal reached from a junction point tells in its link whether it carries a label
// of its own: a text label (1), a number label (16), or none (0), so that the chaining
// names an unlabelled terminal by the number the analysis gave it.
TEST_F(JunctionPointsTest, ATerminalsLinkTellsWhetherItCarriesALabel) {
  const struct {
    const char* name;
    uint32_t label;
    uint8_t shift;
    const char* point;
  } cases[] = {{"no label", 0, 0, ""}, {"text label", 'A' | '7' << 8, 1, "A7"}, {"number label", 16 | 12u << 16, 16, "12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetJunctionPoints(0, 0);
    *logical::LogicalWordRef(1, 20, 10) = 0x10000;
    for (int col = 20; col < 24; ++col) *logical::LogicalWordRef(2, col, 10) |= 2;
    *logical::LogicalWordRef(1, 24, 10) = 0x10000;
    *logical::LogicalWordRef(3, 24, 10) = 2 << 3 | 5 << 8;  // a terminal of type 2, numbered 5
    *logical::LogicalWordRef(5, 24, 10) = static_cast<int32_t>(c.label);
    AnalyzePageJunctionPoints(1, 0);
    const circuitshell::JunctionPlaceRecord& collected = CurrentJunctionRecord();
    ASSERT_EQ(collected.count, 1);
    const circuitshell::JunctionLink& link = collected.entries[0].links[0];
    ASSERT_EQ(link.kind, 3);
    EXPECT_EQ(link.valueB, 5);
    EXPECT_EQ(static_cast<uint8_t>(link.nameA[4]), c.shift);
    EXPECT_STREQ(link.nameB, c.point);
  }
}

// The list a killed run left damaged (its head, then its first half) does not stop the
// next run: the run rebuilds it beside the list, which stays as it was until the run's
// end puts the whole new one in its place, and the reset tells of no unit error.
TEST_F(JunctionPointsTest, ADamagedListIsRebuiltBesideAndReplacedWholeAtTheEnd) {
  char folder[260] = "";
  DataDirectoryGet(2, FieldUnit().currentField, folder);
  const std::string list = PlatformMapPathStr((std::string(folder) + "JunctionList.Inf").c_str());
  ASSERT_FALSE(list.empty());
  // A whole list of one run to cut.
  ResetJunctionPoints(0, 0);
  *logical::LogicalWordRef(1, 20, 10) = 0x10000;
  AnalyzePageJunctionPoints(1, 0);
  OptimizeJunctionPoints(0, 0);
  std::string whole;
  {
    std::ifstream in(list, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(whole.size(), 64u);
  for (const size_t kept : {size_t{16}, whole.size() / 2}) {
    std::ofstream(list, std::ios::binary | std::ios::trunc) << whole.substr(0, kept);
    const std::string damaged = whole.substr(0, kept);
    ErrorLog().summary.clear();
    ResetJunctionPoints(0, 0);
    EXPECT_TRUE(ErrorLog().summary.empty()) << kept;
    *logical::LogicalWordRef(1, 20, 10) = 0x10000;
    *logical::LogicalWordRef(1, 24, 10) = 0x10000;
    AnalyzePageJunctionPoints(1, 0);
    std::string during;
    {
      std::ifstream in(list, std::ios::binary);
      during.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(during, damaged) << "the list is not written while the run goes on";
    OptimizeJunctionPoints(0, 0);
    EXPECT_FALSE(std::filesystem::exists(list.substr(0, list.size() - 4) + ".New")) << kept;
    ASSERT_EQ(circuitshell::JunctionListOpen(0, 0), -1) << kept;
    circuitshell::JunctionPlaceRecord stored{};
    int32_t current = 0;
    circuitshell::JunctionProjectListRead(0, reinterpret_cast<uint8_t*>(&stored), &current);
    EXPECT_EQ(stored.count, 2) << kept;
    DataBaseUnitClose(circuitshell::kJunctionUnit);
  }
}

// Chains of potentials in bus wire order, a junction pulled in right after the chain it
// is linked to, and the points of no potential last.
TEST_F(JunctionPointsTest, ChainsFollowTheBusWireOrder) {
  circuitshell::JunctionPlaceRecord record{};
  auto entry = [&](int i, int column, int potential) {
    circuitshell::JunctionEntry& e = record.entries[i];
    std::memset(&e, 0, sizeof e);
    e.ordering = 255;
    e.potential = static_cast<int16_t>(potential);
    e.page = 1;
    e.column = static_cast<uint8_t>(column);
    e.row = 5;
    for (circuitshell::JunctionLink& l : e.links) l.kind = circuitshell::kJunctionLinkFree;
  };
  record.count = 4;
  entry(0, 10, 5);   // X
  entry(1, 11, -1);  // Y, linked to X
  entry(2, 12, 1);   // Z
  entry(3, 13, -1);  // W, alone
  record.entries[1].links[0].kind = 4;
  record.entries[1].links[0].valueA = 1;
  record.entries[1].links[0].nameA[0] = 10;
  record.entries[1].links[0].nameA[1] = 5;
  ASSERT_EQ(OrderAndNumberJunctions(record), 0);
  struct Expected {
    int column, potential, role, chain;
  };
  const Expected expected[] = {{12, 1, 0, 1}, {10, 5, 1, 2}, {11, 5, 3, 2}, {13, -1, 0, 3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(record.entries[i].column, expected[i].column) << i;
    EXPECT_EQ(record.entries[i].potential, expected[i].potential) << i;
    EXPECT_EQ(record.entries[i].role, expected[i].role) << i;
    EXPECT_EQ(record.entries[i].chain, expected[i].chain) << i;
  }
}

// A place of 20 points: 40 slots in the padded form, 20 in the exact one.
TEST_F(JunctionPointsTest, PaddedAndExactPlaceRecords) {
  ASSERT_EQ(circuitshell::JunctionListOpen(1, 0), -1);
  SwitchJunctionPlace(1);
  circuitshell::JunctionPlaceRecord& record = CurrentJunctionRecord();
  record.count = 20;
  WriteJunctionPlaceRecord(1, false);
  EXPECT_EQ(SegmentLength(kElement + 1), 40 * 169 + 8);
  WriteJunctionPlaceRecord(1, true);
  EXPECT_EQ(SegmentLength(kElement + 1), 20 * 169 + 8);
  record.count = 0;
  SwitchJunctionPlace(-1);
}

}  // namespace
