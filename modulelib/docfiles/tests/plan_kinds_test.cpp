// The plan kind selectors: which unit, element and segments each kind's pages use.
#include "docfiles/plan_kinds.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

class PlanKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PageList() = PageListState{};
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    FieldStateDefaults(CurrentFieldState());
    std::memset(host.get(), 0, sizeof *host);
    ModuleGlobalsRecord().host = host.get();
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(3, PlaceRecord{});
    places.records[0].valueA = 41;
    places.records[0].field = 3;
    places.records[1].valueA = 57;
    places.records[1].field = 1;
  }
  void TearDown() override { ModuleGlobalsRecord().host = nullptr; }
  std::unique_ptr<ApplDllVezMu> host = std::make_unique<ApplDllVezMu>();
};

struct Storage {
  int32_t unit, level, element, count, titleLength, titles, titleIndex, planData, slot, kind;
};

Storage Now() {
  const PageListState& s = PageList();
  return {s.unit,        s.level,          s.element,         s.countSegment, s.titleLengthSegment,
          s.titleSegment, s.titleIndexSegment, s.planDataSegment, s.kindIndex,    CurrentFieldState().pageKind};
}

void Expect(const Storage& want) {
  const Storage got = Now();
  EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
      << "kind " << got.kind << ": unit " << got.unit << " level " << got.level << " element " << got.element
      << " segments " << got.count << ' ' << got.titleLength << ' ' << got.titles << ' ' << got.titleIndex << ' '
      << got.planData << " slot " << got.slot;
}

TEST_F(PlanKindsTest, EachKindHasItsStorage) {
  PageList().technicalPlanUnit = 21;
  SelectCircuitPlanPages(1);
  Expect({1, 0, 5, 2, 3, 4, 13, 1, 0, 1});
  SelectCircuitPlanPages(2);
  Expect({1, 0, 5, 2, 5, 6, 14, 1, 1, 2});
  SelectCircuitPlanPages(3);
  Expect({1, 0, 5, 2, 7, 8, 15, 1, 2, 3});
  SelectCircuitPlanPages(4);
  Expect({1, 0, 5, 2, 9, 10, 16, 1, 3, 4});
  SelectSingleLinePlanPages();
  Expect({1, 0, 6, 2, 3, 4, 5, 1, 0, 6});
  SelectPlanRegisterPages();
  Expect({1, 0, 7, 2, 3, 4, 5, 1, 0, 16});
  SelectCablePlanPages();
  Expect({1, 0, 8, 2, 3, 4, 5, 1, 0, 18});
  SelectMaterialListPlanPages();
  Expect({1, 0, 9, 2, 3, 4, 5, 1, 0, 20});
  EXPECT_EQ(SelectGeneralPlanPages(7), 7);
  Expect({21, 1, 7, 2, 3, 4, 5, 1, 0, 12});
  EXPECT_EQ(CurrentFieldState().subNumber, 7);

  // The extended circuit option gives kinds 3 and 4 plan data lists of their own.
  host->SystemOptionBits = kExtendedCircuitOption;
  SelectCircuitPlanPages(3);
  Expect({1, 0, 5, 2, 7, 8, 15, 11, 2, 3});
  SelectCircuitPlanPages(4);
  Expect({1, 0, 5, 2, 9, 10, 16, 12, 3, 4});
  SelectCircuitPlanPages(2);
  Expect({1, 0, 5, 2, 5, 6, 14, 1, 1, 2});
}

TEST_F(PlanKindsTest, FittingAndLayoutShareThePlaceElementWithDisjointSegments) {
  FieldUnit().unit = 12;
  EXPECT_EQ(SelectFittingPlanPages(2), 57);
  Expect({12, 1, 57, 2, 4, 5, 10, 3, 0, 8});
  EXPECT_EQ(CurrentFieldState().placeNumber, 2);
  EXPECT_EQ(CurrentPlace().place, 2);
  EXPECT_EQ(CurrentPlace().fieldIndex, 0);
  EXPECT_EQ(SelectLayoutPlanPages(1), 41);
  Expect({12, 1, 41, 6, 8, 9, 11, 7, 0, 10});
  EXPECT_EQ(CurrentPlace().fieldIndex, 2);

  // A place the field does not have addresses no element.
  EXPECT_EQ(SelectLayoutPlanPages(3), 0);
  EXPECT_EQ(SelectFittingPlanPages(0), 0);
  EXPECT_EQ(PageList().element, 0);
}

}  // namespace
