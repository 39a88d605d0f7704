// The terminal modify operation: what is loaded from the terminal's cells, and the OK
// path that writes only what changed (nothing at all when nothing did), clears the
// numbering of a terminal that becomes a junction, parts a two-cell terminal and writes
// the terminal state; and the terminal names layer the name texts go onto.
#include "terminals/terminal_modify.h"

#include <gtest/gtest.h>

#include <array>

#include "drawing_settings_record.h"
#include "stores/project_settings.h"
#include "terminal_fixture.h"
#include "terminals/terminal_cell_words.h"
#include "terminals/terminal_names_layer.h"
#include "terminals/terminal_placing.h"

using namespace modulekit;

namespace {

class Modify : public TerminalPageTest {
 protected:
  void SetUp() override {
    TerminalPageTest::SetUp();
    TerminalModifyDialog() = nullptr;
  }
  void TearDown() override {
    TerminalModifyDialog() = nullptr;
    TerminalPageTest::TearDown();
  }
  // The words of a cell, to see that nothing moved.
  static std::array<uint32_t, 5> Cell(int32_t c, int32_t r) {
    return {Word(1, c, r), Word(2, c, r), Word(3, c, r), Word(4, c, r), Word(5, c, r)};
  }
};

TEST_F(Modify, OkWithoutAChangeWritesNothing) {
  Terminal(10, 10, 2, 3);
  Or(3, 10, 10, (12u << 8) | kContentPlanSign);
  const auto before = Cell(10, 10);
  ASSERT_TRUE(TerminalEditLoad(10, 10, 0));
  EXPECT_EQ(CurrentTerminalEdit().number.loaded, 12);
  EXPECT_EQ(CurrentTerminalEdit().stripIndex.loaded, 3);
  EXPECT_TRUE(CurrentTerminalEdit().planSign.loaded);
  logical::LogicalPage().changed = logical::kLogicalPageStored;
  EXPECT_FALSE(TerminalModifyWriteBack());
  EXPECT_EQ(Cell(10, 10), before);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageStored);
}

TEST_F(Modify, ARailMarkAloneMarksThePageChanged) {
  struct Case {
    const char* name;
    bool levelOne;
    int plane;
    uint32_t bit;
  } const cases[] = {{"S1", true, 2, kLinkRailMark}, {"S2", false, 3, kContentRailMark}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logical::ClearLogicalPage();
    Terminal(10, 10);
    Numbers(10, 10, 1, 0, 2, 0);
    ASSERT_TRUE(TerminalEditLoad(10, 10, 0));
    logical::LogicalPage().changed = logical::kLogicalPageStored;
    TerminalEditState& s = CurrentTerminalEdit();
    (c.levelOne ? s.s1Mark : s.s2Mark).edited = 1;
    EXPECT_TRUE(TerminalModifyWriteBack());
    EXPECT_EQ(Word(c.plane, 10, 10) & c.bit, c.bit);
    EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged) << "else the page store skips the page";
  }
}

TEST_F(Modify, TheEditedFieldsAreWrittenBitByBit) {
  Terminal(10, 10);
  ASSERT_TRUE(TerminalEditLoad(10, 10, 0));
  TerminalEditState& s = CurrentTerminalEdit();
  s.planSign.edited = true;
  s.signOrientation.edited = 2;
  s.signPosition.edited = 1;
  s.number.edited = 40;
  s.state.edited = 4;
  std::memcpy(s.label.edited.text, "X1", 3);
  EXPECT_TRUE(TerminalModifyWriteBack());
  const uint32_t content = Word(3, 10, 10);
  EXPECT_EQ(content & kContentPlanSign, kContentPlanSign);
  EXPECT_EQ(content & kContentSignHorizontal, kContentSignHorizontal);
  EXPECT_EQ(SignPositionCode(content), 1);
  EXPECT_EQ((content >> 8) & 0x3FF, 40u);
  EXPECT_EQ(Word(4, 10, 10) >> 31, 1u) << "state 4 is bit 31";
  EXPECT_EQ(Word(5, 10, 10), uint32_t('X') | (uint32_t('1') << 8));
  ASSERT_TRUE(TerminalEditLoad(10, 10, 0));
  CurrentTerminalEdit().state.edited = 0;
  EXPECT_TRUE(TerminalModifyWriteBack());
  EXPECT_EQ(Word(4, 10, 10) & kNumberState, 0u) << "state 0 clears it again";
}

TEST_F(Modify, AJunctionLosesItsNumberingWhateverWasEdited) {
  Terminal(10, 10, 2, 5);
  Or(3, 10, 10, (7u << 8) | kContentPriority);
  Set(5, 10, 10, 'A');
  ASSERT_TRUE(TerminalEditLoad(10, 10, 0));
  TerminalEditState& s = CurrentTerminalEdit();
  s.typeCode.edited = 0;
  s.number.edited = 99;
  s.state.edited = 2;
  EXPECT_TRUE(TerminalModifyWriteBack());
  EXPECT_EQ(logical::LogicalCellTerminalType(10, 10), 0);
  const uint32_t content = Word(3, 10, 10);
  EXPECT_EQ((content >> 8) & 0x3FF, 0u);
  EXPECT_EQ((content >> 18) & 0x3F, 0u);
  EXPECT_EQ(content & kContentPriority, 0u);
  EXPECT_EQ(Word(5, 10, 10), 0u);
  EXPECT_EQ(logical::LogicalTerminalKind(10, 10), 0);
}

TEST_F(Modify, AScrewPointWithoutTheBusWireBitBecomesAJunction) {
  Terminal(10, 10, 2);
  ASSERT_TRUE(TerminalEditLoad(10, 10, 0));
  CurrentTerminalEdit().typeCode.edited = 1;
  EXPECT_TRUE(TerminalModifyWriteBack());
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(logical::LogicalCellTerminalType(10, 10), 0);
}

TEST_F(Modify, DroppingThePairingPartsBothCells) {
  FieldRecords().terminalTypes.typeNumber[0] = 1;
  StyleRecord style{1, 3, {0, 0, 0}, {5.0, 5.0}};
  std::memcpy(FieldRecords().terminalTypes.block1[0], &style, sizeof style);
  for (int r = 0; r < logical::kLogicalRows; ++r)
    for (int c = 0; c < logical::kLogicalColumns; ++c) Or(1, c, r, 1u << 2);
  ASSERT_EQ(LogicalTerminalPlace(2, 0, kPlaceOptTwoCell | kPlaceOptRight | kPlaceOptReversed, 10, 10), 2);
  Or(4, 10, 10, kNumberPairFlag), Or(4, 11, 10, kNumberPairFlag);
  ASSERT_TRUE(TerminalEditLoad(11, 10, 0));
  TerminalEditState& s = CurrentTerminalEdit();
  ASSERT_TRUE(s.partner);
  s.pairing.edited = false;
  EXPECT_TRUE(TerminalModifyWriteBack());
  for (int c : {10, 11}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Word(3, c, 10) & (kContentPairCell | kContentPairFirst), 0u);
    EXPECT_EQ(Word(4, c, 10) & kNumberPairFlag, 0u);
    EXPECT_EQ(Word(1, c, 10) & (kFlagTurned | kFlagReversed), 0u);
    EXPECT_TRUE(logical::IsLogicalCellTerminal(c, 10));
  }
}

TEST_F(Modify, CancelLeavesTheCellsAsTheyWere) {
  Terminal(10, 10);
  const auto before = Cell(10, 10);
  TerminalModifyDialog() = [](HWND) {
    CurrentTerminalEdit().number.edited = 5;
    return 0;
  };
  EXPECT_EQ(LogicalTerminalModify(10, 10, 0), 0);
  EXPECT_EQ(Cell(10, 10), before);
  TerminalModifyDialog() = nullptr;
  EXPECT_EQ(LogicalTerminalModify(10, 10, 0), 0) << "the dialog left unanswered is cancelled";
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "SorkapocsModositBox", 0), -1);
  EXPECT_EQ(Cell(10, 10), before);
  EXPECT_EQ(LogicalTerminalModify(30, 30, 0), 1) << "no terminal: a beep";
  EXPECT_TRUE(Beeped());
}

TEST_F(Modify, TheTerminalNamesLayerIsFoundMadeOrTakenInstead) {
  DrawingSettings& d = *ModuleGlobalsRecord().host->DrawingSettingsRecord;
  std::memset(d.Layers.Names, 0, sizeof d.Layers.Names);
  d.ActiveLayer = 3;
  int32_t layer = 0;
  EXPECT_EQ(FindTerminalNamesLayer(&layer), 0);
  int32_t missing = 7;
  TerminalNameLayerCheck(&missing);
  EXPECT_EQ(missing, 3) << "no names layer: the current layer";
  std::memcpy(d.Layers.Names[0], "Alap", 5);
  EnsureTerminalNamesLayer(&layer);
  EXPECT_EQ(layer, 2) << "the first free slot";
  EXPECT_EQ(d.Layers.States[1], 1);
  EXPECT_EQ(FindTerminalNamesLayer(&layer), 1);
  missing = 9;
  TerminalNameLayerCheck(&missing);
  EXPECT_EQ(missing, 2);
  for (int n = 0; n < LAYER_COUNT; ++n) std::memcpy(d.Layers.Names[n], "Foglalt", 8);
  layer = 0;
  AutomationLogClear();
  EnsureTerminalNamesLayer(&layer);
  EXPECT_EQ(layer, 0) << "every slot named: nothing made";
  EXPECT_TRUE(Beeped());
}

}  // namespace
