// Two terminals of a device under one label: asked about or reported, with the option
// byte that leaves the device out or counts unused terminals too, and the labels joined
// with their terminal group's name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fittingplans/fitting_symbols.h"
#include "pointfiles/point_records.h"
#include "stores/apparatus.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}
void Collect(int32_t, const char* line) { Lines().push_back(line); }

class TerminalLabelDuplicatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ApparatusStore& a = Apparatus();
    std::memset(&a.record, 0, sizeof a.record);
    std::memset(&a.symbols, 0, sizeof a.symbols);
    std::memset(&a.terminals, 0, sizeof a.terminals);
    a.record.symbolCount = 1;
    a.symbols.symbol[0].terminalTextCount = 2;
    std::strcpy(a.symbols.symbol[0].terminalText[0].text, "13");
    std::strcpy(a.symbols.symbol[0].terminalText[1].text, "13");
    for (AparatPointEntry& e : AparatGroups().entries) e.connection[0] = e.connection[1] = -1;
    Lines().clear();
  }
};

TEST_F(TerminalLabelDuplicatesTest, UnusedTerminalsCountOnlyWithTheOption) {
  const struct {
    const char* name;
    uint8_t option;
    bool used;
    int check;
    size_t lines;
    int8_t firstBytes = -1;  // the entry's bytes 0 and 1 are not its use bytes
  } cases[] = {
      {"unused", 0, false, 0, 0},
      {"unused, counted by the option", 1, false, 1, 2},
      {"used", 0, true, 1, 2},
      {"left out", 2 | 1, true, 0, 0},
      {"unused with its first bytes set", 0, false, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Apparatus().record.optionByte = c.option;
    for (int t : {0, 1}) {
      AparatGroups().entries[t].connection[0] = c.firstBytes;
      AparatGroups().entries[t].value6[0] = c.used ? 1 : 0;
    }
    EXPECT_EQ(fittingplans::DeviceTerminalLabelDuplicates(1, nullptr, 0), c.check);
    Lines().clear();
    EXPECT_EQ(fittingplans::DeviceTerminalLabelDuplicates(0, Collect, 0), 0) << "report mode answers 0";
    EXPECT_EQ(Lines().size(), c.lines);
  }
  ASSERT_EQ(Lines().size(), 0u);
  Apparatus().record.optionByte = 1;
  fittingplans::DeviceTerminalLabelDuplicates(0, Collect, 0);
  ASSERT_EQ(Lines().size(), 2u) << "each pair from both of its ends";
  EXPECT_EQ(Lines()[0], "[1][1] :13 <---> :13 [1][2]");
  EXPECT_EQ(Lines()[1], "[1][2] :13 <---> :13 [1][1]");
}

TEST_F(TerminalLabelDuplicatesTest, AnExtraTerminalIsComparedWithTheSymbolTerminals) {
  ApparatusStore& a = Apparatus();
  std::strcpy(a.symbols.symbol[0].terminalText[1].text, "14");
  a.record.terminalCount = 1;
  std::strcpy(a.terminals.point[0].number, "14");
  a.record.optionByte = 1;
  EXPECT_EQ(fittingplans::DeviceTerminalLabelDuplicates(1, nullptr, 0), 0) << "an extra terminal not shown counts for nothing";
  a.terminals.point[0].placement = 1;
  EXPECT_EQ(fittingplans::DeviceTerminalLabelDuplicates(1, nullptr, 0), 1);
  fittingplans::DeviceTerminalLabelDuplicates(0, Collect, 0);
  ASSERT_EQ(Lines().size(), 1u) << "the extra terminals are not compared among themselves";
  EXPECT_EQ(Lines()[0], "[1][2] :14 <---> :14 [1]");
}

}  // namespace
