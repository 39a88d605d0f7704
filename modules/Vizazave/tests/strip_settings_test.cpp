// The terminal strip settings of a place: the connection-wire file gets room for the kept
// connection states of every place before the dialog opens, or the dialog stays shut.
#include <gtest/gtest.h>

#include <filesystem>

#include "fitting_dialog_fixture.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/project_state.h"
#include "strip_settings.h"
#include "vizazave_frame.h"
#include "win32_automation.h"

namespace {

using namespace fitting_test;

class StripSettingsTest : public FittingDialogTest {
 protected:
  void SetUp() override {
    FittingDialogTest::SetUp();
    // A connection-wire file as a new field gets it: no level for the kept states.
    std::filesystem::remove(Linux("Mintaprojekt.All/MEZO__1/ConectPoint.Inf"));
    ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
    DataBaseUnitClose(kConnectionWiresUnit);
  }
  void TearDown() override {
    AutomationAnswerDialog("VizazaveBeallitSorkapBox", nullptr, nullptr);
    FittingDialogTest::TearDown();
  }
  static int KeptStateSlots() {
    int elements = -1;
    if (OpenConnectionWireFile(kConnectionWiresUnit) != -1) return -1;
    GetHiearcElems(kConnectionWiresUnit, 3, &elements);
    DataBaseUnitClose(kConnectionWiresUnit);
    return elements;
  }
};

TEST_F(StripSettingsTest, TheKeptStatesGetRoomBeforeTheDialogOrItStaysShut) {
  static int opened = 0;
  opened = 0;
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
    ++opened;
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  const int32_t writable = ProjectState().projectWritable;
  ProjectState().projectWritable = 0;
  AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDOK; }, nullptr);
  EditStripSettingsDialog(owner);
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  EXPECT_EQ(opened, 0) << "a read-only project cannot give the states room";
  EXPECT_LT(KeptStateSlots(), 255);
  ProjectState().projectWritable = 1;
  EditStripSettingsDialog(owner);
  ProjectState().projectWritable = writable;
  DestroyWindow(owner);
  EXPECT_EQ(opened, 1);
  EXPECT_GE(KeptStateSlots(), 255);
}

}  // namespace
