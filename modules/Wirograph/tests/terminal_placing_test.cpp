// Placing and removing logical terminals: what a new terminal cell holds, the two-cell
// shape and when it falls back to one cell, which picked cells may take a terminal, the
// placing presets that are dropped when their type is gone, and the removal that asks,
// refuses at a junction or hands a linked terminal to the link choice dialog.
#include "terminals/terminal_placing.h"

#include <gtest/gtest.h>

#include "stores/project_settings.h"
#include "terminal_fixture.h"
#include "terminals/terminal_cell_words.h"
#include "terminals/terminal_cells.h"
#include "system_paths_fixture.h"

using namespace modulekit;

namespace {

class Placing : public TerminalPageTest {
 protected:
  void SetUp() override {
    TerminalPageTest::SetUp();
    for (int r = 0; r < logical::kLogicalRows; ++r)
      for (int c = 0; c < logical::kLogicalColumns; ++c) Set(1, c, r, 1u << 2);
    TerminalTypesRecord& types = FieldRecords().terminalTypes;
    types.typeNumber[0] = 1;  // type code 2 defined, with a symbol style
    StyleRecord style{1, 3, {0, 0, 0}, {5.0, 5.0}};
    std::memcpy(types.block1[0], &style, sizeof style);
    TerminalSelectDialog() = nullptr;
  }
  void TearDown() override {
    TerminalSelectDialog() = nullptr;
    TerminalPageTest::TearDown();
  }
};

TEST_F(Placing, ANewTerminalCellHoldsItsTypeStripSignAndState) {
  const int32_t options = kPlaceOptPlanSign | kPlaceOptHorizontal | (3 << 2) | (4 << 5);
  EXPECT_EQ(LogicalTerminalPlace(2, 5, options, 10, 10), 2);
  EXPECT_TRUE(logical::IsLogicalCellTerminal(10, 10));
  const uint32_t content = Word(3, 10, 10);
  EXPECT_EQ((content >> 3) & 0x1F, 2u);
  EXPECT_EQ((content >> 18) & 0x3F, 5u);
  EXPECT_EQ(content & kContentPlanSign, kContentPlanSign);
  EXPECT_EQ(content & kContentSignHorizontal, kContentSignHorizontal);
  EXPECT_EQ(SignPositionCode(content), 3);
  EXPECT_EQ(logical::LogicalTerminalKind(10, 10), 4);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(Placing, AScrewPointOffABusWireBecomesAJunctionAfterABeep) {
  EXPECT_EQ(LogicalTerminalPlace(1, 0, 0, 10, 10), 2);
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(logical::LogicalCellTerminalType(10, 10), 0);
  Or(2, 20, 10, kLinkStyle);
  EXPECT_EQ(LogicalTerminalPlace(1, 0, 0, 20, 10), 2);
  EXPECT_EQ(logical::LogicalCellTerminalType(20, 10), 1);
}

TEST_F(Placing, TwoCellTerminalsAndTheirFallbackToOneCell) {
  const int32_t right = kPlaceOptTwoCell | kPlaceOptTwoCellAvailable | kPlaceOptRight;
  EXPECT_EQ(LogicalTerminalPlace(2, 0, right, 10, 10), 2);
  EXPECT_EQ(Word(3, 10, 10) & (kContentPairCell | kContentPairFirst), kContentPairCell | kContentPairFirst);
  EXPECT_EQ(Word(3, 11, 10) & (kContentPairCell | kContentPairFirst), kContentPairCell);
  int32_t pc = 0, pr = 0;
  ASSERT_TRUE(logical::LogicalCellPartner(11, 10, &pc, &pr));
  EXPECT_EQ(pc, 10);
  EXPECT_EQ(LogicalTerminalPlace(2, 0, right, 79, 20), 2) << "turned in the last column";
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(Word(3, 79, 20) & kContentPairCell, 0u) << "placed as one cell";
  Or(1, 30, 31, 1);  // the cell below is occupied
  EXPECT_EQ(LogicalTerminalPlace(2, 0, kPlaceOptTwoCell, 30, 30), 2);
  EXPECT_EQ(Word(3, 30, 30) & kContentPairCell, 0u);
  EXPECT_EQ(LogicalTerminalPlace(3, 0, right, 40, 40), 2) << "a type without a style";
  EXPECT_EQ(Word(3, 40, 40) & kContentPairCell, 0u);
}

TEST_F(Placing, ATwoCellTerminalAcrossAWireTakesTheWirePieceBetweenItsCells) {
  Across(10, 5, 15);
  EXPECT_EQ(LogicalTerminalPlace(2, 0, kPlaceOptTwoCell | kPlaceOptRight, 10, 10), 2);
  EXPECT_EQ(Word(2, 10, 10) & 2u, 0u);
  EXPECT_EQ(Word(2, 9, 10) & 2u, 2u) << "the wire runs on into the first cell";
}

TEST_F(Placing, OccupiedAndFramedCellsAreRefusedAndANumberedTerminalKeepsItsNumber) {
  Or(1, 10, 10, 1);
  Or(1, 20, 10, kFlagPlaceFrame);
  EXPECT_EQ(LogicalTerminalPlace(2, 0, 0, 10, 10), -1);
  EXPECT_EQ(LogicalTerminalPlace(2, 0, 0, 20, 10), -1);
  EXPECT_FALSE(logical::IsLogicalCellTerminal(20, 10));
  Terminal(30, 10);
  Or(3, 30, 10, (17u << 8) | kContentPriority);
  EXPECT_EQ(LogicalTerminalPlace(2, 0, 0, 30, 10), 2);
  EXPECT_EQ((Word(3, 30, 10) >> 8) & 0x3FF, 17u);
}

TEST_F(Placing, WhichPickedCellsTakeATerminal) {
  Terminal(10, 10);
  Terminal(12, 10), Numbers(12, 10, 0, 0, 0, 3);
  Element(14, 10, 3, 1, 0, 1u << 16);  // a symbol pin
  Element(16, 10, 3, 1);
  Down(18, 5, 15);
  EXPECT_TRUE(TerminalPlacingCellAccepted(10, 10)) << "a bare terminal mark is replaced";
  EXPECT_FALSE(TerminalPlacingCellAccepted(12, 10)) << "R2 = 3";
  EXPECT_FALSE(TerminalPlacingCellAccepted(14, 10)) << "a pin";
  EXPECT_FALSE(TerminalPlacingCellAccepted(16, 10)) << "a symbol";
  EXPECT_TRUE(TerminalPlacingCellAccepted(18, 10)) << "on a wire";
  EXPECT_TRUE(TerminalPlacingCellAccepted(30, 30)) << "free";
}

int32_t DialogCalls = 0;
int32_t AnswerType3(HWND, int32_t* type, int32_t* strip, int32_t* options) {
  ++DialogCalls;
  *type = 3, *strip = 4, *options = 0;
  return 1;
}

TEST_F(Placing, APresetWhoseTypeIsGoneIsDroppedAndTheDialogChooses) {
  uint8_t* s = settings_;
  s[13] = 2;                  // the current field
  s[14309 + 2] = 4;           // its normal preset: type code 3, not defined
  DialogCalls = 0;
  TerminalSelectDialog() = AnswerType3;
  int32_t type = 0, strip = 0, options = 0;
  EXPECT_EQ(TerminalSelectBeforePlace(&type, &strip, &options, 10, 10), 1);
  EXPECT_EQ(DialogCalls, 1);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(s[271], 0) << "the preset is cleared";
  EXPECT_EQ(s[0], 1) << "and the settings marked changed";
  EXPECT_EQ(s[6238], 4) << "the last choice remembered";
  s[14309 + 2] = 3;           // type code 2, defined: no dialog
  s[279] = 7;
  EXPECT_EQ(TerminalSelectBeforePlace(&type, &strip, &options, 10, 10), 1);
  EXPECT_EQ(DialogCalls, 1);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(strip, 7);
  TerminalSelectDialog() = nullptr;
  s[14309 + 2] = 0;
  s[6238] = 0;
  // Without a hook the terminal selection box asks; cancelled, nothing is chosen.
  EXPECT_EQ(TerminalSelectBeforePlace(&type, &strip, &options, 10, 10), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SorkapocsValasztBox", 0), 0);
  EXPECT_EQ(StartTerminalPlacing(), 0) << "the placing command has nothing to place";
}

TEST_F(Placing, RemovingAnUnnumberedTerminalOnAStraightWireKeepsTheWire) {
  Across(10, 5, 15);
  Terminal(10, 10);
  paths_.emplace();
  paths_->Confirm(1);
  RemoveLogicalTerminal(10, 10);
  EXPECT_TRUE(logical::IsLogicalCellTerminal(10, 10)) << "question 365 not answered Yes";
  paths_->Confirm(0);
  RemoveLogicalTerminal(10, 10);
  EXPECT_FALSE(logical::IsLogicalCellTerminal(10, 10));
  EXPECT_EQ(Word(3, 10, 10), 0u);
  EXPECT_EQ(Word(2, 10, 10) & 2u, 2u);
}

TEST_F(Placing, ATerminalAtAJunctionIsKeptUnlessItIsLinked) {
  Across(10, 5, 15);
  Down(10, 10, 20);
  Terminal(10, 10);
  RemoveLogicalTerminal(10, 10);
  EXPECT_TRUE(Shown("kettőnél több vezeték")) << "error 114 of the module";
  EXPECT_TRUE(logical::IsLogicalCellTerminal(10, 10));
  AutomationLogClear();
  Numbers(10, 10, 0, 4, 0, 0);
  RemoveLogicalTerminal(10, 10);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "TerminalAddDeleteBox", 0), 0);
  EXPECT_TRUE(logical::IsLogicalCellTerminal(10, 10)) << "the dialog was cancelled";
}

TEST_F(Placing, RemovingOneCellOfATwoCellTerminalClearsBoth) {
  LogicalTerminalPlace(2, 0, kPlaceOptTwoCell, 20, 20);
  ASSERT_TRUE(logical::IsLogicalCellTerminal(20, 21));
  RemoveLogicalTerminal(20, 21);
  EXPECT_FALSE(logical::IsLogicalCellTerminal(20, 20));
  EXPECT_FALSE(logical::IsLogicalCellTerminal(20, 21));
  EXPECT_EQ(Word(3, 20, 20) | Word(3, 20, 21), 0u);
}

TEST_F(Placing, CountingWhatIsConnectedToACell) {
  Across(10, 5, 15);
  int32_t links = 0, marked = 0, last = 0, leaders = 0;
  CountCellConnections(10, 10, &links, &marked, &last, &leaders);
  EXPECT_EQ(links, 2);
  EXPECT_EQ(last, -2);
  Down(10, 10, 20);
  CountCellConnections(10, 10, &links, &marked, &last, &leaders);
  EXPECT_EQ(links, 3);
  Or(2, 10, 10, kLinkStyle);
  CountCellConnections(10, 10, &links, &marked, &last, &leaders);
  EXPECT_EQ(links, 2) << "the bus-wire link to the right is followed but not counted";
}

TEST_F(Placing, TerminalAreaSettingsOnACell) {
  TerminalCellSettings& s = ActiveTerminalCellSettings();
  Terminal(10, 10), Numbers(10, 10, 3, 0, 0, 0);
  Or(3, 10, 10, kContentPlanSign);
  s = TerminalCellSettings{};
  s.type = true, s.typeCode = 0, s.planSign = true, s.planSignOn = false;
  ApplyTerminalSettingsToCell(10, 10);
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(logical::LogicalCellTerminalType(10, 10), 2) << "a linked terminal keeps its type";
  EXPECT_EQ(Word(3, 10, 10) & kContentPlanSign, kContentPlanSign) << "and every other setting";
  Terminal(20, 10);
  Set(5, 20, 10, 0x41);
  s = TerminalCellSettings{};
  s.type = true, s.typeCode = 1, s.strip = true, s.stripIndex = 9;
  ApplyTerminalSettingsToCell(20, 10);
  EXPECT_EQ(logical::LogicalCellTerminalType(20, 10), 0) << "a screw point needs the bus-wire bit";
  EXPECT_EQ(Word(5, 20, 10), 0u) << "reduced as a junction";
  FieldRecords().terminalTypes.further[0] = 2 << 16;  // two levels
  Terminal(30, 10);
  s = TerminalCellSettings{};
  s.level = true, s.levelIndex = 3;
  AutomationLogClear();
  ApplyTerminalSettingsToCell(30, 10);
  EXPECT_FALSE(Beeped()) << "level 0 is below the type's levels";
  Set(1, 30, 10, Word(1, 30, 10) | (2u << kFlagLevelShift));
  ApplyTerminalSettingsToCell(30, 10);
  EXPECT_TRUE(Beeped());
  EXPECT_EQ((Word(1, 30, 10) & kFlagLevel) >> kFlagLevelShift, 1u);
}

}  // namespace
