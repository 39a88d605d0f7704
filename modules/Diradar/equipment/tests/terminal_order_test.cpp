// The ordering of a terminal strip over a generated terminal table: linked pairs at the
// first free positions, a pinned partner out of order told with both positions, a chain
// laid out from its earliest end, and the types taking the free positions in their
// priority order around what is pinned.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "tests/analysis_page_fixture.h"
#include "base/analysis_state.h"
#include "equipment/terminal_checks.h"
#include "equipment/terminal_optimise.h"
#include "equipment/terminal_order.h"
#include "stores/catalogues.h"
#include "frame/module_globals.h"
#include "equipment/terminal_tables.h"
#include "pointfiles/point_files.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class TerminalOrderTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
    ConnectionPoints().count = 0;
    TerminalStrip().place = 1;
    TerminalStrip().rail = 1;
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&settings_);
  }
  void TearDown() override {
    ModuleGlobalsRecord().settings = nullptr;
    AnalysisPageTest::TearDown();
  }
  static void Label(TerminalRecord& r, const char* label) {
    std::memcpy(reinterpret_cast<char*>(&r.sub[0]) + 44, label, std::strlen(label));
  }
  // A terminal of the type read on page 1 at the given row, named by its text.
  static TerminalRecord& Add(const char* name, int type, int row, bool pinned = false) {
    TerminalTable& table = ConnectionPoints();
    TerminalRecord& r = table.entries[table.count++];
    TerminalRecordEmpty(r);
    r.inUse = 2;
    r.typeCode = static_cast<uint8_t>(type);
    r.subPoints = 1;
    r.positionLock = pinned ? 2 : -1;
    ConnectionPointLevel& l = r.sub[0];
    l.sideA = l.sideB = -1;
    l.value4 = l.value5 = 255;
    l.values9[0] = 1;
    l.values17[0] = 10;
    l.values21[0] = static_cast<uint8_t>(row);
    std::snprintf(l.text, sizeof l.text, "%s", name);
    return r;
  }
  static void Link(TerminalRecord& r, int k, int number) {
    ConnectionPointLevel& l = r.sub[0];
    (k == 1 ? l.sideA : l.sideB) = static_cast<int8_t>(number);
    (k == 1 ? l.chainA : l.chainB) = 1;
  }
  static void Priority(int type, int priority) { FieldRecords().terminalTypes.typeNumber[type - 2] = static_cast<uint8_t>(priority); }
  static std::vector<std::string> Order() {
    std::vector<std::string> names;
    const TerminalTable& table = ConnectionPoints();
    for (int i = 0; i < table.count; ++i)
      names.push_back(table.entries[i].inUse > 0 ? table.entries[i].sub[0].text : "-");
    return names;
  }
  static void Run() {
    TerminalFixedFlagsBackupTake();
    OrderTerminalStrip();
  }
};

// Two free linked terminals of a prioritised type at positions 3 and 9 take the first
// two free positions in a row; a pinned record keeps its place.
TEST_F(TerminalOrderTest, ALinkedPairTakesTheFirstTwoFreePositions) {
  Priority(2, 1);
  const char* names[] = {"a", "b", "P", "c", "d", "e", "f", "g", "Q", "h"};
  for (int i = 0; i < 10; ++i) {
    TerminalRecord& r = Add(names[i], 2, 20 + i, i == 1);
    if (i == 2 || i == 8) Link(r, 1, 5);
  }
  ConnectionPoints().entries[2].sub[0].values21[0] = 1;  // P lies before Q on the page
  Run();
  const std::vector<std::string> order = Order();
  ASSERT_EQ(order.size(), 10u);
  EXPECT_EQ(order[1], "b") << "the pinned record keeps its place";
  EXPECT_EQ(order[2], "P");
  EXPECT_EQ(order[3], "Q");
}

// A pinned terminal whose partner is pinned behind it: message 630 with both 1-based
// positions; the records stay.
TEST_F(TerminalOrderTest, APinnedPartnerBehindIsTold) {
  ErrorLogCapture log(drive_);
  Priority(2, 1);
  Add("a", 2, 1);
  Link(Add("R", 2, 2, true), 1, 7);
  Add("b", 2, 3);
  Add("c", 2, 4);
  Add("d", 2, 5);
  Link(Add("S", 2, 6, true), 1, 7);
  Run();
  const std::string text = log.Text();
  EXPECT_NE(text.find("[630]"), std::string::npos) << text;
  EXPECT_NE(text.find("    2 -     6"), std::string::npos) << text;
  EXPECT_EQ(Order()[1], "R");
  EXPECT_EQ(Order()[5], "S");
}

// A chain A -1- B -2- C is laid out from C, whose first occurrence lies highest.
TEST_F(TerminalOrderTest, AChainIsLaidOutFromItsEarliestEnd) {
  Priority(2, 1);
  Add("x", 2, 1);
  TerminalRecord& a = Add("A", 2, 30);
  Link(a, 1, 3);
  TerminalRecord& b = Add("B", 2, 20);
  Link(b, 1, 3);
  Link(b, 2, 4);
  Add("y", 2, 2);
  TerminalRecord& c = Add("C", 2, 5);
  Link(c, 2, 4);
  Run();
  const std::vector<std::string> order = Order();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ((std::vector<std::string>{order[0], order[1], order[2]}), (std::vector<std::string>{"C", "B", "A"}));
}

// Types of priorities 1 and 2: the first type takes the free positions before the
// second, the pinned record of a type without priority staying where it is.
TEST_F(TerminalOrderTest, TypesTakeTheFreePositionsInPriorityOrder) {
  Priority(2, 1);
  Priority(3, 2);
  Add("s1", 3, 1);
  Add("p1", 2, 2);
  Add("X", 4, 3, true);
  Add("s2", 3, 4);
  Add("p2", 2, 5);
  Run();
  EXPECT_EQ(Order(), (std::vector<std::string>{"p1", "p2", "X", "s1", "s2"}));
}

// The terminals of one bus wire potential come together at the first free positions,
// marked first, inner and last; a terminal wired to a member without a potential of its
// own is pulled in after the group and takes its potential.
TEST_F(TerminalOrderTest, TerminalsOfOnePotentialFormAGroup) {
  Priority(2, 1);
  std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
  FieldRecords().busWires.order[3] = 1;
  FieldRecords().busWires.order[5] = 2;
  Add("x", 2, 1);
  Add("m1", 2, 2).sub[0].potential = 3;
  Add("y", 2, 3);
  Add("n", 2, 4).sub[0].potential = 5;
  Add("m2", 2, 5).sub[0].potential = 3;
  TerminalRecord& w = Add("w", 2, 6);
  ConnectionReferenceGroup& slot = w.sub[0].references[0];
  slot.head[0] = 3;   // a terminal reached: m2's cell
  slot.head[1] = 1;
  slot.values[0] = 1;
  slot.text[0] = 10;
  slot.text[1] = 5;
  Run();
  const std::vector<std::string> order = Order();
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ((std::vector<std::string>{order[0], order[1], order[2], order[3]}),
            (std::vector<std::string>{"m1", "m2", "w", "n"}));
  const TerminalTable& table = ConnectionPoints();
  EXPECT_EQ(table.entries[0].sub[0].kind, 1);
  EXPECT_EQ(table.entries[2].sub[0].potential, 3) << "the pulled terminal takes the group's potential";
  EXPECT_EQ(table.entries[2].sub[0].references[0].head[0], 255) << "its connecting slot is emptied";
  EXPECT_EQ(table.entries[3].sub[0].kind, 0) << "a group of one keeps position 0";
}

// Labels 1, 2, -, 7, -: the unlabelled terminals read 3 and 8, both with shift code 16
// (the third terminal's place counts from 0, so 3 is not its place number); a later
// label 5 is out of order (728). Without unique numbers nothing is numbered.
TEST_F(TerminalOrderTest, UnlabelledTerminalsAreNumberedOnFromTheLabels) {
  for (bool unique : {true, false}) {
    ConnectionPoints().count = 0;
    SettingsByteSet(kTerminalNumberOptionByte, unique ? 1 : 0);
    ErrorLogCapture log(drive_);
    const char* labels[] = {"1", "2", "", "7", "", "5"};
    for (int i = 0; i < 6; ++i) Label(Add("t", 2, 1 + i), labels[i]);
    TerminalFixedFlagsBackupTake();
    ReportTerminalBlocks(0);
    const TerminalTable& table = ConnectionPoints();
    EXPECT_EQ(table.entries[2].nameMode, unique ? 16 : 0);
    EXPECT_EQ(table.entries[2].value5, unique ? 3 : 0);
    EXPECT_EQ(table.entries[4].nameMode, unique ? 16 : 0);
    EXPECT_EQ(table.entries[4].value5, unique ? 8 : 0);
    EXPECT_EQ(table.entries[0].nameMode, 1) << "a labelled terminal shows its label";
    EXPECT_EQ(log.Text().find("[728]") != std::string::npos, unique) << log.Text();
  }
}

// A jumper drawn at one terminal only: message 627 and run state 1; a run over three
// terminals marks them first, inner and last.
TEST_F(TerminalOrderTest, JumperRuns) {
  ErrorLogCapture log(drive_);
  auto jumper = [](TerminalRecord& r, int number) {
    r.sub[0].value4 = static_cast<uint8_t>(number);
    r.sub[0].values135[0] = 1;
  };
  jumper(Add("a", 2, 1), 4);
  jumper(Add("b", 2, 2), 4);
  jumper(Add("c", 2, 3), 4);
  jumper(Add("d", 2, 4), 9);
  CheckJumperRuns1();
  const TerminalTable& table = ConnectionPoints();
  EXPECT_EQ(table.entries[0].sub[0].thirdSource, 1);
  EXPECT_EQ(table.entries[1].sub[0].thirdSource, 3);
  EXPECT_EQ(table.entries[2].sub[0].thirdSource, 2);
  EXPECT_EQ(table.entries[3].sub[0].thirdSource, 1);
  EXPECT_NE(log.Text().find("[627]"), std::string::npos) << log.Text();
}

// Two strips wired to each other carrying different potentials: message 672 with a line
// for each side when conflicts are told, nothing when not; with the carry-over on, a
// terminal without a potential takes the potential of the one it is wired to.
TEST_F(TerminalOrderTest, PotentialsBetweenStrips) {
  auto strip = [&](int rail, int potential, int otherRail, int row, int otherRow) {
    ConnectionPoints().count = 0;
    TerminalRecord& r = Add(rail == 1 ? "A" : "B", 2, row);
    r.sub[0].potential = static_cast<int16_t>(potential);
    ConnectionReferenceGroup& slot = r.sub[0].references[0];
    slot.head[0] = 3;
    slot.head[1] = 1;
    slot.values[0] = 1;
    slot.values[1] = 1;
    slot.text[0] = 10;
    slot.text[1] = static_cast<char>(otherRow);
    slot.text[2] = static_cast<char>(otherRail);
    ASSERT_EQ(WriteFieldConnectionPoints(1, rail, 1), 0);
  };
  const struct {
    int32_t conflicts, carry, secondPotential;
    bool told;
    int16_t carried;
  } cases[] = {{1, 0, 5, true, 5}, {0, 0, 5, false, 5}, {0, 1, -1, false, 3}};
  const char placePrefix = CurrentProjectSettings().designationChars[1];
  for (const auto& c : cases) {
    ResetTerminalConnections(0, 0);
    strip(1, 3, 2, 4, 7);
    strip(2, c.secondPotential, 1, 7, 4);
    TerminalTableForget();
    SettingsWordSet(kTerminalPotentialConflictsWord, c.conflicts);
    SettingsWordSet(kTerminalPotentialCarryWord, c.carry);
    ErrorLogCapture log(drive_);
    CurrentProjectSettings().designationChars[1] = '+';
    CrossStripPass();
    const std::string text = log.Text();
    EXPECT_EQ(text.find("[672]") != std::string::npos, c.told) << text;
    if (c.told) {
      EXPECT_NE(text.find("sorkapocshely"), std::string::npos) << text;
      char sign[64] = {};
      PlaceSignText(0, 1, 0, sign);
      EXPECT_NE(text.find(std::string(": +") + sign + "-"), std::string::npos) << "one '+' before the place: " << text;
    }
    ReadFieldConnectionPoints(kConnectionPointsUnit, 1, 2);
    EXPECT_EQ(ConnectionPoints().entries[0].sub[0].potential, c.carried);
    DataBaseUnitCloseQuiet(kConnectionPointsUnit);
  }
  CurrentProjectSettings().designationChars[1] = placePrefix;
}

// A terminal of rail 2 that took its potential by carry-over and has a name is told with
// its own label in the location line, while the module's current table is rail 1's.
TEST_F(TerminalOrderTest, ACarriedNamedTerminalIsToldAtItsOwnStrip) {
  ResetTerminalConnections(0, 0);
  const struct {
    int rail;
    const char* label;
  } strips[] = {{2, "X7"}, {1, "Z9"}};
  for (const auto& strip : strips) {
    ConnectionPoints().count = 0;
    TerminalRecord& r = Add("N1", 2, 4);
    Label(r, strip.label);
    r.nameMode = 1;
    r.wireColour = 3;
    ASSERT_EQ(WriteFieldConnectionPoints(1, strip.rail, 1), 0);
  }
  TerminalTableForget();
  ErrorLogCapture log(drive_);
  ReportCarriedPotentialNames(1, 2);
  const std::string text = log.Text();
  EXPECT_NE(text.find("[490]"), std::string::npos) << text;
  EXPECT_NE(text.find(":X7"), std::string::npos) << text;
  EXPECT_EQ(text.find(":Z9"), std::string::npos) << text;
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
}

TEST_F(TerminalOrderTest, APinnedRecordIsNotSwapped) {
  Add("a", 2, 1);
  Add("b", 2, 2, true);
  EXPECT_EQ(SwapTerminals(0, 1), -1);
  EXPECT_EQ(SwapTerminals(0, 0), 2);
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b"}));
}

// Inside a jumper run the later linked pairs of the jumper whose key is below the key of
// the pair at K come in front of it, the smallest first; the pair at K and those after it
// shift back. Keys K 50, P 70 (not of the jumper), Q 10, S 60 give Q K P S: S is not below
// K's key, whatever pair has come to stand before it.
TEST_F(TerminalOrderTest, JumperLinkPairsComeForwardBelowTheKeyOfThePairAtK) {
  struct Pair {
    const char* name;
    int row;
    bool ofJumper;
  } pairs[] = {{"k", 50, true}, {"p", 70, false}, {"q", 10, true}, {"s", 60, true}};
  int link = 1;
  for (const Pair& pair : pairs) {
    for (int m = 0; m < 2; ++m) {
      TerminalRecord& r = Add((std::string(pair.name) + std::to_string(m + 1)).c_str(), 2, pair.row);
      r.sub[0].values17[0] = static_cast<uint8_t>(10 + m);
      Link(r, 1, link);
      if (pair.ofJumper) {
        r.sub[0].value4 = 4;
        r.sub[0].values135[0] = 1;
      }
    }
    ++link;
  }
  SortLinkPairs();
  EXPECT_EQ(Order(), (std::vector<std::string>{"q1", "q2", "k1", "k2", "p1", "p2", "s1", "s2"}));
}

}  // namespace
