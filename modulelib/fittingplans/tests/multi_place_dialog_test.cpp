// The choice of the places of a multi-place generation ("MultiSzerhelyBox") on the
// module's resources: the marks the buttons and the right-button menu set go back into
// the places also on Cancel, a mark button marks every active place when at most one row
// is highlighted, and OK on a place not in use is refused (message 65) and the dialog stays.
#include <gtest/gtest.h>

#include "fitting_fixture.h"
#include "platform_file_faults.h"
#include "segbase.h"
#include "stores/places.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

using namespace fitting_test;

class MultiPlaceDialogTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    resources_ = FittingResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    // Three places: P1 and P2 in use and active, P3 in use but not active.
    PlaceStore& places = Places();
    places.count = 3;
    places.records.resize(4, PlaceRecord{});
    const char* names[3] = {"P1", "P2", "P3"};
    for (int i = 0; i < 3; ++i) {
      PlaceRecord& p = places.records[static_cast<size_t>(i)];
      p.valueA = kPlaceElement + i;
      p.field = 1;
      p.order = i + 1;
      p.planned = i < 2 ? 1 : 0;
      p.PlaceGenerationMark = i == 0 ? 1 : 0;
      std::strcpy(p.name, names[i]);
    }
    PlaceOrderIndexBuild();
    fittingplans::FittingGeneration().places = places.records.data();
    fittingplans::FittingGeneration().placeCount = 3;
  }
  void TearDown() override {
    AutomationAnswerDialog("MultiSzerhelyBox", nullptr, nullptr);
    FittingResourcesFree(resources_);
    FittingFieldTest::TearDown();
  }
  static uint8_t Mark(int i) { return Places().records[static_cast<size_t>(i)].PlaceGenerationMark; }
  HMODULE resources_ = nullptr;
};

// Commands sent one after another, then the last one ends the dialog.
struct Script {
  std::vector<int> commands;
  std::vector<UINT> popup;
  std::string place, marked;  // the details as the dialog opened
};
int Answer(HWND dialog, const char*, void* context) {
  auto* script = static_cast<Script*>(context);
  char text[64] = "";
  AutomationGetText(dialog, 13102, text, sizeof text);
  script->place = text;
  AutomationGetText(dialog, 13110, text, sizeof text);
  script->marked = text;
  for (UINT command : script->popup) {
    AutomationAnswerPopupMenu(command);
    NMHDR n{AutomationControl(dialog, 2030), 2030, static_cast<UINT>(NM_RCLICK)};
    SendMessageA(dialog, WM_NOTIFY, 2030, reinterpret_cast<LPARAM>(&n));
  }
  for (int c : script->commands) AutomationClick(dialog, c);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(MultiPlaceDialogTest, TheMarksGoBackIntoThePlacesAlsoOnCancel) {
  Script unmarkAll{{IDCANCEL}, {32105}, {}, {}};
  AutomationAnswerDialog("MultiSzerhelyBox", Answer, &unmarkAll);
  fittingplans::MultiPlaceGenerationDlg(nullptr);
  EXPECT_NE(unmarkAll.place.find("P1"), std::string::npos) << "the current place's details: " << unmarkAll.place;
  EXPECT_NE(unmarkAll.marked, "-") << "P1 was marked";
  EXPECT_EQ(Mark(0), 0) << "the menu's \"unmark all\"";
  Script markAll{{2061, IDCANCEL}, {}, {}, {}};
  AutomationAnswerDialog("MultiSzerhelyBox", Answer, &markAll);
  fittingplans::MultiPlaceGenerationDlg(nullptr);
  EXPECT_EQ(Mark(0), 1) << "with no more than one row highlighted every active place";
  EXPECT_EQ(Mark(1), 1);
  EXPECT_EQ(Mark(2), 0) << "a place not in use keeps its mark";
}

// A field database that cannot take the marks: the designer is told which file, and the
// marks chosen stay with the places for the run.
TEST_F(MultiPlaceDialogTest, MarksThatCannotBeStoredAreToldWithTheirFile) {
  DataBaseUnitClose(1);
  PlatformFileFaultSet("Mezo.Dat", ERROR_DISK_FULL, 4096);
  ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  AutomationLogClear();
  Script unmarkAll{{IDCANCEL}, {32105}, {}, {}};
  AutomationAnswerDialog("MultiSzerhelyBox", Answer, &unmarkAll);
  fittingplans::MultiPlaceGenerationDlg(nullptr);
  PlatformFileFaultSet(nullptr, 0, 0);
  DataBaseUnitClose(1);
  ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem írhatók a mező adatbázisába", 0);
  ASSERT_GE(box, 0) << "the failed write is told";
  AutomationEvent e{};
  AutomationLogGet(box, &e);
  EXPECT_NE(std::string(e.text).find("MEZO__1"), std::string::npos) << e.text;
  EXPECT_NE(std::string(e.text).find("Mezo.Dat"), std::string::npos) << e.text;
  EXPECT_EQ(Mark(0), 0) << "the choice stays with the place";
}

TEST_F(MultiPlaceDialogTest, OkOnAPlaceNotInUseIsRefused) {
  fittingplans::SelectFittingPlace(3, 0);
  AutomationLogClear();
  Script ok{{IDOK, IDCANCEL}, {}, {}, {}};
  AutomationAnswerDialog("MultiSzerhelyBox", Answer, &ok);
  fittingplans::MultiPlaceGenerationDlg(nullptr);
  const int box = AutomationLogFind(AUTOMATION_DIALOG, "MultiSzerhelyBox", 0);
  ASSERT_GE(box, 0);
  AutomationEvent e{};
  AutomationLogGet(box, &e);
  EXPECT_EQ(e.result, 0) << "OK left the dialog open; Cancel ended it";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "MultiGeneralas", 0), -1) << "no generation started";
  EXPECT_EQ(fittingplans::FittingGeneration().currentPlace, 3) << "Cancel returns to the start place";
}

}  // namespace
