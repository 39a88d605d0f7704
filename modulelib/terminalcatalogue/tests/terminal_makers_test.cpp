// The manufacturers of a rail's terminal rows and the separators between joined
// terminals.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "terminalcatalogue/terminal_makers.h"

using namespace modulelib;

namespace {

std::unique_ptr<connectionplace::TerminalStripRowList> Rows(const std::string& kinds, const std::string& makers) {
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();
  std::memset(list.get(), 0, sizeof *list);
  list->count = static_cast<int32_t>(kinds.size());
  int16_t terminal = 0;
  for (size_t r = 0; r < kinds.size(); ++r) {
    connectionplace::TerminalStripRow& row = list->rows[r];
    row.kind = kinds[r];
    if (row.kind == connectionplace::kRowTerminal) row.number = terminal++;
    row.makerNumber = static_cast<uint8_t>(makers[r] - '0');
  }
  return list;
}

TEST(TerminalMakers, TheRailShowsTheMakerOfMostTerminalsTheLowerOnATie) {
  struct Case {
    const char* kinds;
    const char* makers;
    int32_t dominant;
  };
  for (const Case& c : {Case{"", "", 0}, Case{"dddd", "2323", 2}, Case{"dhddd", "30333", 3},
                        Case{"dddii", "11122", 1}, Case{"ddd", "999", 0}}) {
    EXPECT_EQ(terminalcatalogue::RailDominantMaker(*Rows(c.kinds, c.makers)), c.dominant) << c.kinds << " " << c.makers;
  }
}

// Terminals 0-2 share one bridge (same side mark and chain); terminal 3 is on its own.
// A separator before a joined terminal gets the mark, one before a free terminal or a
// slot no terminal occupies does not.
TEST(TerminalMakers, ASeparatorBeforeATerminalJoinedToThePreviousIsMarked) {
  struct Case {
    int unused;  // a terminal slot left empty, -1 none
    const char* marks;
  };
  for (const Case& c : {Case{-1, ".x.x...."}, Case{2, ".x......"}}) {
    auto list = Rows("dhdhdhdd", "00000000");
    auto terminals = std::make_unique<ConnectionPointTable>();
    std::memset(terminals.get(), 0, sizeof *terminals);
    terminals->count = 5;
    for (int d = 0; d < 5; ++d) {
      terminals->entries[d].inUse = d == c.unused ? 0 : 1;
      terminals->entries[d].sub[0].sideA = d < 3 ? 1 : 0;
      terminals->entries[d].sub[0].chainA = d < 3 ? 7 : 0;
    }
    terminalcatalogue::SeparatorBridgeMarksSet(*terminals, *list);
    std::string marks;
    for (int r = 0; r < list->count; ++r) marks += (list->rows[r].iconColumns[4] & 0x20) ? 'x' : '.';
    EXPECT_EQ(marks, c.marks) << c.unused;
  }
}

}  // namespace
