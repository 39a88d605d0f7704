// Cable marks with the project's potential data on: a mark set on a wire becomes a
// potential point with its sign row, once per cell however often the mark is set again;
// deleting the mark leaves the potential point; without the potential data a mark is a
// mark only.
#include "wirecommands/cable_marks.h"

#include "../../../modulelib/potnumbering/tests/potential_fixture.h"
#include "potnumbering/potential_signs.h"
#include "stores/places.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr int32_t kPotentialsInUse = 1, kPotentialData = 0x200;

class CableMarkPotentials : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    Places().count = 1;
    Places().records.assign(1, PlaceRecord{});
    Places().records[0].field = 3;
    for (int32_t c = 5; c < 30; ++c) *logical::LogicalWordRef(2, c, 10) |= 2;
  }
  void TearDown() override {
    Places() = PlaceStore{};
    PotentialDbTest::TearDown();
  }
  static void Options(int32_t flags) { CurrentProjectSettings().optionFlags = flags; }
  static bool IsMark(int32_t column, int32_t row) {
    return (logical::LogicalWord(1, column, row) & 1) && ((logical::LogicalWord(3, column, row) >> 1) & 0xFF) == logical::kKindCableMark2;
  }
};

TEST_F(CableMarkPotentials, AMarkIsAPotentialPointOnlyWithThePotentialData) {
  Options(kPotentialsInUse);
  CableMarkSet(12, 10);
  ASSERT_TRUE(IsMark(12, 10));
  EXPECT_EQ(potnumbering::CellHasPotentialSign(12, 10), 0) << "potentials in use, but no potential data";
  EXPECT_EQ(Count("POT_POTENTIAL"), 0);

  Options(kPotentialsInUse | kPotentialData);
  CableMarkSet(20, 10);
  ASSERT_TRUE(IsMark(20, 10));
  EXPECT_EQ(potnumbering::CellHasPotentialSign(20, 10), 1);
  const int32_t id = potnumbering::PotentialIdAtCell(20, 10);
  EXPECT_GT(id, 0);
  EXPECT_EQ(Count("POT_POTENTIAL"), 1);

  // Setting the mark again keeps the cell's sign and makes no second row.
  CableMarkSet(20, 10);
  EXPECT_EQ(potnumbering::PotentialIdAtCell(20, 10), id);
  EXPECT_EQ(Count("POT_POTENTIAL"), 1);
}

TEST_F(CableMarkPotentials, DeletingTheMarkLeavesThePotentialPoint) {
  Options(kPotentialsInUse | kPotentialData);
  CableMarkSet(15, 10);
  const int32_t id = potnumbering::PotentialIdAtCell(15, 10);
  ASSERT_GT(id, 0);
  CableMarkDelete(15, 10);  // the question's default answer deletes
  EXPECT_FALSE(IsMark(15, 10));
  EXPECT_EQ(logical::LogicalWord(2, 15, 10) & 2, 2) << "the wire goes on through the cell";
  EXPECT_EQ(potnumbering::PotentialIdAtCell(15, 10), id);
  EXPECT_EQ(Count("POT_POTENTIAL"), 1);
}

}  // namespace
