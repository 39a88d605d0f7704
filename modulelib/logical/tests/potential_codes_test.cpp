// Automatic placements of potential signs turned into stored codes: the codes written
// back to the project database, and no write when the stored codes already hold.
#include <cstring>

#include "../../frame/tests/sql_fixture.h"
#include "draw_recorder.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "logical/potential_sign.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class PotentialCodesTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    ProjectDatabaseCreate();
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    std::memset(settings_, 0, sizeof settings_);
    const int32_t potentialsOn = 1;
    std::memcpy(settings_ + 8988, &potentialsOn, sizeof potentialsOn);
    ModuleGlobalsRecord().settings = settings_;
    logical::PotentialSignStyle()->text.height = 2.5;
    DrawRecorderInstall();
  }
  void TearDown() override {
    logical::LogicalPageFree();
    ModuleGlobalsRecord().settings = nullptr;
    SqlTest::TearDown();
  }
  int32_t Stored(int32_t direction, int32_t place) {
    logical::Potencial p;
    p.SetName("101");
    p.DIRECTION_CODE = direction;
    p.PLACE_CODE = place;
    p.Insert();
    return p.ID;
  }
  static logical::Potencial Loaded(int32_t id) {
    logical::Potencial p;
    p.PotencialSelect("ID=?", {SqlValue::Of(id)});
    return p;
  }
  uint8_t settings_[15423];
};

TEST_F(PotentialCodesTest, AVerticalWireThroughTheCellStoresBesideAndTurned) {
  const int32_t id = Stored(0, 0);
  *logical::LogicalWordRef(2, 30, 19) = 1;
  *logical::LogicalWordRef(2, 30, 20) = 1 | (1 << 5);
  *logical::LogicalWordRef(5, 30, 20) = id;
  logical::PotentialSignCodesUpdate(0, 30, 20);
  const logical::Potencial p = Loaded(id);
  EXPECT_EQ(p.DIRECTION_CODE, 2 | 4);
  EXPECT_EQ(p.PLACE_CODE, 1);
  EXPECT_GE(CountOf("text"), 2);  // the old sign and the new one
}

TEST_F(PotentialCodesTest, StoredExplicitCodesAreNotWrittenAgain) {
  const int32_t id = Stored(1 | 8, 8);  // below, horizontal
  *logical::LogicalWordRef(2, 40, 10) = 1 << 5;
  *logical::LogicalWordRef(5, 40, 10) = id;
  const int before = sqlite3_total_changes(SqlSlot(0)->connection);
  logical::PotentialSignCodesUpdate(0, 40, 10);
  EXPECT_EQ(sqlite3_total_changes(SqlSlot(0)->connection), before);
  EXPECT_EQ(Loaded(id).PLACE_CODE, 8);
}

}  // namespace
