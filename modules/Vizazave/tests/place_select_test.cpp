// The place command (13403): the place chosen in the field's place list becomes the
// current place of the fitting pages, and the chaining data of the old place go stale;
// Cancel, or the same place, changes nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "../../../modulelib/fittingplans/tests/fitting_fixture.h"
#include "place_select.h"
#include "stores/places.h"
#include "vizazave_frame.h"

using namespace modulekit;

namespace {

using namespace fitting_test;

class PlaceSelectTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    resources_ = FittingResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    PlaceStore& places = Places();
    places.count = 2;
    PlaceRecord& second = places.records[1];
    second = places.records[0];
    second.valueA = kPlaceElement + 1;
    second.order = 2;
    std::strcpy(second.name, "P2");
    PlaceOrderIndexBuild();
    fittingplans::FittingGeneration().places = places.records.data();
    fittingplans::FittingGeneration().placeCount = 2;
    fittingplans::FittingGeneration().chainingCurrent = 1;
    fittingplans::FittingGeneration().connectionReread = 0;
  }
  void TearDown() override {
    AutomationAnswerDialog("SzerhelyKivBox", nullptr, nullptr);
    FittingResourcesFree(resources_);
    FittingFieldTest::TearDown();
  }
  HMODULE resources_ = nullptr;
};

int RowChosen(HWND dialog, const char*, void* row) {
  AutomationSelect(dialog, 10201, *static_cast<int*>(row));
  AutomationClick(dialog, *static_cast<int*>(row) < 0 ? IDCANCEL : IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceSelectTest, TheChosenPlaceBecomesCurrentAndItsChainingDataGoStale) {
  int row = 0;
  AutomationAnswerDialog("SzerhelyKivBox", RowChosen, &row);
  FittingPlaceSelect();
  EXPECT_EQ(fittingplans::FittingGeneration().currentPlace, 1) << "the same place";
  EXPECT_EQ(fittingplans::FittingGeneration().chainingCurrent, 1);
  row = -1;
  FittingPlaceSelect();
  EXPECT_EQ(fittingplans::FittingGeneration().currentPlace, 1) << "Cancel";
  row = 1;
  FittingPlaceSelect();
  EXPECT_EQ(fittingplans::FittingGeneration().currentPlace, 2);
  EXPECT_EQ(+CurrentFieldState().placeNumber, 2);
  EXPECT_EQ(fittingplans::FittingGeneration().chainingCurrent, 0);
  EXPECT_EQ(fittingplans::FittingGeneration().connectionReread, 1);
}

}  // namespace
