// The cable move carried out: a move that fails puts the cable files back whole, and a
// cable file that cannot be put back keeps its bytes and is named to the designer.
#include "cablemove/cable_move_apply.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cable_list_fixture.h"
#include "cablemove/cable_move_plan.h"
#include "cables/cable_data.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

using namespace circuit;

class CableMoveApplyTest : public CableListFixture {
 protected:
  void TearDown() override {
    CableMovePlan() = CableMovePlanState{};
    CableListFixture::TearDown();
  }
};

TEST_F(CableMoveApplyTest, ACableFileThatCannotBePutBackKeepsItsBytesAndIsTold) {
  Write({{1, 1, 3, "=A1-W1"}});
  // The source's index without the records behind it: the move stops at its first cable
  // and puts the source file back.
  const std::string source = FileOf(1).substr(0, FileOf(1).find("##V9.3$$"));
  ExpectWriteFaultsKeepTheOldFile(drive_.Linux("Proj/P.All/MEZO__1/Kabelok.1"), "Kabelok.1", 100, [] {
    CableMovePlanState& p = CableMovePlan();
    p = CableMovePlanState{};
    p.sourceField = 1;
    ASSERT_EQ(CableFieldFileLoad(1, true), 2);
    std::memcpy(p.index, Cables().index, sizeof p.index);
    CablePlanReset();
    p.targetField[1] = 2;
    p.confirmed = true;
    EXPECT_EQ(CableMoveApply(nullptr), -1);
  }, source);
}

}  // namespace
