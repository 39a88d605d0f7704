// The plan of the cable move dialog: numbers exchanged, taken out and given back, rows
// dragged and empty numbers removed within the list's limits, the signs of cables
// between the same ends kept apart, and the warning states of the current cable.
#include "cablemove/cable_move_plan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace modulekit;

namespace {

using namespace circuit;

class CableMovePlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CableMovePlan() = CableMovePlanState{};
    CableMovePlan().sourceField = 1;
  }
  // A cable at number k between two places with a sign.
  static void Cable(int32_t k, int16_t placeA, int16_t placeB, int16_t sign) {
    CableIndexEntry& e = CableMovePlan().index[k - 1];
    e.offset = 100 * k;
    e.place1 = placeA, e.place2 = placeB;
    e.marks.sign = sign;
  }
  static void Load(int32_t rows) {
    CablePlanReset();
    CableMovePlan().rowCount = rows;
  }
  static int16_t N(int32_t k) { return CableMovePlan().newNumber[k]; }
};

TEST_F(CableMovePlanTest, NumbersAreExchangedTakenOutAndGivenBack) {
  for (int32_t k : {3, 4, 5, 6, 7, 9}) Cable(k, 1, 2, static_cast<int16_t>(k));
  Load(9);
  CableNumberPlan(5, 3);
  EXPECT_EQ(N(5), 3);
  EXPECT_EQ(N(3), 5) << "cable 3 stays in the field and takes cable 5's number";

  Load(9);
  MoveListNumberRemove(5);
  EXPECT_EQ(std::vector<int16_t>({N(4), N(6), N(9)}), (std::vector<int16_t>{4, 5, 8}));
  EXPECT_EQ(N(3), 3);

  Load(9);
  CableNumberPlan(7, 3);  // cable 3 gets 7
  EXPECT_EQ(MoveListEntryRestore(7), 7);
  EXPECT_EQ(N(7), 7);
  EXPECT_EQ(N(3), 3) << "the cable that held 7 takes the number cable 7 had planned";

  Load(9);
  CableMovePlan().targetField[4] = 2;
  CableMovePlan().newNumber[4] = 12;
  CableMovePlan().newSign[4] = 9;
  MoveListEntryRestore(4);
  EXPECT_EQ(CableMovePlan().targetField[4], 1);
  EXPECT_EQ(N(4), 4);
  EXPECT_EQ(CableMovePlan().newSign[4], 4);
  EXPECT_EQ(N(3), 3);

  Load(9);
  CableNumberPlan(9, 14);
  EXPECT_EQ(CableMovePlan().rowCount, 14) << "rows are added up to the planned number";
}

TEST_F(CableMovePlanTest, DraggedRowsStayInsideTheListAndEmptyNumbersCloseUpToTheHighestCable) {
  for (int32_t k : {2, 3, 6}) Cable(k, 1, 2, static_cast<int16_t>(k));
  Load(6);
  CableMovePlan().current = 3;
  // Rows 2 and 3 (cables 2, 3) dragged five rows up, past the top: they stop at row 0.
  const std::vector<int32_t> rows = CableMoveDropRows({1, 2}, 0);
  EXPECT_EQ(rows, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(N(2), 1);
  EXPECT_EQ(N(3), 2);

  Load(6);
  CableMoveEmptyInsertAt(2, 4);  // cable 3 and 6 move four down
  EXPECT_EQ(N(2), 2);
  EXPECT_EQ(N(3), 7);
  EXPECT_EQ(N(6), 10);
  EXPECT_EQ(CableMovePlan().rowCount, 10);
  // Removing every empty number closes up, but the list keeps the six numbers read.
  EXPECT_EQ(CableMoveEmptyRemoveRows({0, 2, 3, 4, 5, 7, 8}), 6);
  EXPECT_EQ(std::vector<int16_t>({N(2), N(3), N(6)}), (std::vector<int16_t>{1, 2, 3}));
}

TEST_F(CableMovePlanTest, CablesBetweenTheSameEndsDoNotKeepOneSign) {
  Cable(1, 1, 2, 1);
  Cable(2, 2, 1, 2);  // the same ends crossed
  Cable(3, 1, 3, 2);  // other ends
  Load(3);
  CableMovePlan().current = 1;
  CableMovePlan().newSign[1] = 2;
  int32_t message = 0;
  EXPECT_EQ(CableMoveWarningState(23006, &message), 2);
  EXPECT_EQ(message, kMoveSignConflict);
  CableMovePlanNormalize();
  EXPECT_EQ(CableMovePlan().newSign[2], 1) << "the other cable takes the first one's old sign";
  EXPECT_EQ(CableMovePlan().newSign[3], 2) << "a cable between other ends keeps its sign";
  EXPECT_EQ(CableMoveWarningState(23006, &message), 1);
  EXPECT_EQ(message, kMoveSignChanged);

  CableMovePlan().targetField[1] = 4;
  EXPECT_EQ(CableMoveWarningState(23005, &message), 3);
  EXPECT_EQ(message, kMoveNumberOtherField);
  EXPECT_TRUE(CableMovePlanChanged());
  Load(3);
  EXPECT_FALSE(CableMovePlanChanged()) << "a plan equal to the files asks nothing";
}

}  // namespace
