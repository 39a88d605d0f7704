// The junctions of a place's plan-nature data from the chaining run's working lists in
// the junction file: one junction per potential whose chaining list holds entries, its
// jumpers in chain order with their roles and both ends; a potential without chaining
// entries gives none.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "fittingplans/junction_chaining.h"
#include "../model/plan_nature_fitting.h"
#include "circuitshell/junction_list.h"
#include "fittingplans/fitting_plans.h"
#include "frame/worker.h"
#include "segbase.h"

using namespace modulekit;

namespace {

constexpr int kElement = 5;

void Text(std::vector<uint8_t>& b, size_t at, const char* text) { std::memcpy(b.data() + at, text, std::strlen(text)); }

// A list segment: version text, int16 count, entries.
std::vector<uint8_t> List(int count, int entrySize) {
  std::vector<uint8_t> b(7 + static_cast<size_t>(count * entrySize), 0);
  std::memcpy(b.data(), "V8.0", 5);
  const int16_t n = static_cast<int16_t>(count);
  std::memcpy(b.data() + 5, &n, sizeof n);
  return b;
}

class PlanNatureJunctionsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(circuitshell::kJunctionUnit, "JunctionList.Inf", {16, 16, 16, 16, 16});
    fittingplans::FittingGeneration().currentElement = kElement;
    WorkerKeepRunningSet(1);
  }
  void TearDown() override {
    DataBaseUnitClose(circuitshell::kJunctionUnit);
    SegbaseTest::TearDown();
  }
  static void Write(int segment, std::vector<uint8_t> bytes) {
    ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 3, kElement, segment), 0);
    ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 3, kElement, segment, bytes.data(), static_cast<int>(bytes.size())), 0);
  }
};

TEST_F(PlanNatureJunctionsTest, APotentialWithChainsBecomesAJunctionWithItsJumpers) {
  std::vector<uint8_t> potentials = List(2, fittingplans::kPotentialEntry);
  Text(potentials, 7 + 7, "L1");
  Text(potentials, 7 + fittingplans::kPotentialEntry + 7, "L2");
  std::vector<uint8_t> chain = List(2, fittingplans::kChainingEntry);
  const struct {
    const char *from, *fromPoint, *to, *toPoint;
    uint8_t role;
  } entries[] = {{"Q1", "1", "X1", "5", 1}, {"F1", "13", "", "", 3}};
  for (int i = 0; i < 2; ++i) {
    const size_t at = 7 + static_cast<size_t>(fittingplans::kChainingEntry * i);
    Text(chain, at + 1, entries[i].from);
    Text(chain, at + 18, entries[i].fromPoint);
    Text(chain, at + 27, entries[i].to);
    Text(chain, at + 44, entries[i].toPoint);
    chain[at + 53] = entries[i].role;
  }
  Write(1, potentials);
  Write(2, chain);
  Write(3, List(0, fittingplans::kChainingEntry));
  fittingplans::FittingPlaceData record;
  for (int k = 0; k < 2; ++k) fittingplans::BuildFittingJunction(record, potentials.data() + 7 + fittingplans::kPotentialEntry * k, k);
  ASSERT_EQ(record.junctions.size(), 1u) << "L2 has no chain";
  const fittingplans::FittingJunction& j = record.junctions[0];
  EXPECT_STREQ(j.name, "L1");
  EXPECT_EQ(j.potential, 0);
  ASSERT_EQ(j.jumpers.size(), 2u);
  EXPECT_STREQ(j.jumpers[0].fromDesignation, "Q1");
  EXPECT_STREQ(j.jumpers[0].fromPoint, "1");
  EXPECT_STREQ(j.jumpers[0].toDesignation, "X1");
  EXPECT_STREQ(j.jumpers[0].toPoint, "5");
  EXPECT_EQ(j.jumpers[0].role, 1);
  EXPECT_STREQ(j.jumpers[1].fromDesignation, "F1");
  EXPECT_EQ(j.jumpers[1].role, 3);
  EXPECT_EQ(j.jumpers[1].index, 1);
}

}  // namespace
