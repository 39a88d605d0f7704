// The label checks of a device: a group name that cuts a label, and names that occur
// twice among the symbol connections and box terminals, answered at once or reported
// line by line.
#include "circuitshell/connection_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "stores/apparatus.h"

using namespace modulekit;

namespace {

std::vector<std::string> g_lines;
void Collect(int32_t kind, const char* line) {
  EXPECT_EQ(kind, 0);
  g_lines.push_back(line);
}

class ConnectionNames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
    std::memset(&Apparatus().terminals, 0, sizeof Apparatus().terminals);
    Apparatus().terminalSeparator = ':';
    g_lines.clear();
  }
  // Symbols placed on a page, so that their counts stay as given.
  static void Symbol(int index, std::vector<const char*> names) {
    ApparatusSymbolRecord& s = Apparatus().symbols.symbol[index];
    s.symbolNumber = 1;
    s.placed = 1;
    s.terminalTextCount = static_cast<int16_t>(names.size());
    for (size_t c = 0; c < names.size(); ++c) std::memcpy(s.terminalText[c].text, names[c], std::strlen(names[c]) < 8 ? std::strlen(names[c]) : 8);
    Apparatus().record.symbolCount = static_cast<int16_t>(index + 1);
  }
  static void BoxTerminal(int index, const char* name, int16_t shownBy) {
    TerminalPointRecord& p = Apparatus().terminals.point[index];
    std::memcpy(p.number, name, std::strlen(name) < 8 ? std::strlen(name) : 8);
    p.placement = shownBy;
    Apparatus().record.terminalCount = static_cast<int16_t>(index + 1);
  }
  // One named group holding the first `symbols` symbols and the first `terminals` box
  // terminals.
  static void Group(const char* name, int16_t symbols, int16_t terminals) {
    ApparatusRecord& r = Apparatus().record;
    r.groupType[0] = 1;
    r.tableA[0] = symbols;
    r.tableB[0] = terminals;
    std::memcpy(r.groupName[0], name, std::strlen(name) < 7 ? std::strlen(name) : 7);
  }
};

TEST_F(ConnectionNames, AGroupNameCutsALabelOnlyBeyondEightCharacters) {
  struct Case {
    const char* group;
    const char* name;
    int32_t cut;
    const char* line;
  } const cases[] = {
      {"", "12345678", 0, nullptr},  // no group: nothing is joined
      {"ABC", "1234", 0, nullptr},   // "ABC:1234" is exactly 8
      {"ABC", "12345", 1, "[1][2] :ABC:1234 ---> :ABC:12345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " " + c.name);
    SetUp();
    Symbol(0, {"X", c.name});
    if (c.group[0]) Group(c.group, 1, 0);
    EXPECT_EQ(circuitshell::CheckPrefixedNameLengths(0, Collect), c.cut);
    if (c.line) EXPECT_EQ(g_lines, std::vector<std::string>{c.line});
    else EXPECT_TRUE(g_lines.empty());
  }
}

TEST_F(ConnectionNames, ACutBoxTerminalLabelIsReportedByTheTerminalsNumberAndAnswerOnlyCallsNothing) {
  Symbol(0, {"1"});
  BoxTerminal(0, "1", 1);
  BoxTerminal(1, "LONGNAME", 1);
  Group("GR", 0, 2);
  EXPECT_EQ(circuitshell::CheckPrefixedNameLengths(0, Collect), 1);
  EXPECT_EQ(g_lines, std::vector<std::string>{"[2] :GR:LONGN ---> :GR:LONGNAME"});
  g_lines.clear();
  EXPECT_EQ(circuitshell::CheckPrefixedNameLengths(1, Collect), 1);
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(ConnectionNames, ANameOnTwoSymbolsIsReportedFromBothSides) {
  Symbol(0, {"A1", "A2"});
  Symbol(1, {"B1", "A1"});
  EXPECT_EQ(circuitshell::CheckDuplicateConnectionNames(0, Collect), 1);
  EXPECT_EQ(g_lines, (std::vector<std::string>{"[1][1] :A1 <---> :A1 [2][2]", "[2][2] :A1 <---> :A1 [1][1]"}));
  g_lines.clear();
  EXPECT_EQ(circuitshell::CheckDuplicateConnectionNames(1, Collect), 1);
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(ConnectionNames, TheGroupsNameMakesEqualTextsDifferentAndCaseCounts) {
  Symbol(0, {"1"});
  Symbol(1, {"1", "a2"});
  Group("K", 1, 0);  // symbol 1 is "K:1", symbol 2 plain "1"
  BoxTerminal(0, "A2", 1);
  EXPECT_EQ(circuitshell::CheckDuplicateConnectionNames(0, Collect), 0);
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(ConnectionNames, BoxTerminalsOfADeviceWithoutTypeCountUpToTheLastOneAPartShows) {
  Symbol(0, {"X1"});
  BoxTerminal(0, "T1", 1);
  BoxTerminal(1, "T1", 1);
  BoxTerminal(2, "X1", 0);  // after the last shown one: not considered
  EXPECT_EQ(circuitshell::CheckDuplicateConnectionNames(0, Collect), 0);

  // With a type every box terminal counts and they are compared among themselves too.
  Apparatus().record.typeNumber = 5;
  EXPECT_EQ(circuitshell::CheckDuplicateConnectionNames(0, Collect), 1);
  EXPECT_EQ(g_lines, (std::vector<std::string>{"[1][1] :X1 <---> :X1 [3]", "[1] :T1 <---> :T1 [2]",
                                                "[2] :T1 <---> :T1 [1]", "[3] :X1 <---> :X1 [1][1]"}));
}

}  // namespace
