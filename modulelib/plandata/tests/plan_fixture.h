// Test support for the plan data: a field database open in unit 1 whose plan element 3
// holds the current plan's record.
#pragma once

#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "plandata/plan_data.h"
#include "stores/field_unit.h"

class PlanUnitTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::PlanData() = modulekit::PlanDataState{};
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    int16_t sizes[5] = {12, 255, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Minta.All\\MEZO__1\\Mezo.Dat").c_str(), sizes), 0);
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 3, 1), 0);
    modulekit::PlanData().address = {1, 3};
  }
};
