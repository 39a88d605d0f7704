// The place chooser of the layout pages: the place chosen becomes the module's current
// place only together with its pages, also where the place left shows no page.
#include "frame/place_chooser.h"

#include <gtest/gtest.h>

#include "../../../modulelib/cableentry/tests/layout_resources.h"
#include "../../../modulelib/cableentry/tests/sample_place_fixture.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class PlaceChooserTest : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LayoutResourcesLoad(resources_));
    AutomationReset();
    PlaceStore& places = Places();
    for (int i = 0; i < 2; ++i) {
      places.records[static_cast<size_t>(i)].planned = 1;
      places.records[static_cast<size_t>(i)].order = i + 1;
    }
    PlaceOrderIndexBuild();
  }
  void TearDown() override {
    AutomationReset();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    Places() = PlaceStore{};
    SamplePlaceTest::TearDown();
  }
  HMODULE resources_ = nullptr;
};

TEST_F(PlaceChooserTest, ThePlaceChosenBecomesCurrentWithItsPagesWhereTheOldOneShowedNone) {
  CurrentFieldState().placeNumber = 1;
  CurrentFieldState().pageNumber = 0;  // the place shows no page
  AutomationAnswerDialog(
      "SzerhelyKivBox",
      [](HWND dialog, const char*, void*) {
        AutomationSelect(dialog, 10201, 1);
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(ApparatPlaceChooseCommand(), 0) << "another place became current";
  EXPECT_EQ(Places().currentPlace, 2);
  EXPECT_EQ(CurrentFieldState().placeNumber, 2) << "the field's pages follow the module's place";
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
}

// A cancelled choice leaves the place, and the module's current place, as they were.
TEST_F(PlaceChooserTest, ACancelledChoiceKeepsThePlace) {
  CurrentFieldState().placeNumber = 1;
  CurrentFieldState().pageNumber = 0;
  AutomationAnswerDialog(
      "SzerhelyKivBox",
      [](HWND dialog, const char*, void*) {
        AutomationSelect(dialog, 10201, 1);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(ApparatPlaceChooseCommand(), 1);
  EXPECT_EQ(Places().currentPlace, 1);
  EXPECT_EQ(CurrentFieldState().placeNumber, 1);
}

// The chooser is never made smaller than it opened.
TEST_F(PlaceChooserTest, TheChooserKeepsItsOpeningSize) {
  CurrentFieldState().placeNumber = 1;
  CurrentFieldState().pageNumber = 0;
  static RECT first, shrunk;
  AutomationAnswerDialog(
      "SzerhelyKivBox",
      [](HWND dialog, const char*, void*) {
        GetWindowRect(dialog, &first);
        MoveWindow(dialog, first.left, first.top, (first.right - first.left) / 2, (first.bottom - first.top) / 2,
                   TRUE);
        GetWindowRect(dialog, &shrunk);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(ApparatPlaceChooseCommand(), 1);
  EXPECT_EQ(shrunk.right - shrunk.left, first.right - first.left);
  EXPECT_EQ(shrunk.bottom - shrunk.top, first.bottom - first.top);
}

}  // namespace
