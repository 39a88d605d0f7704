// The mounting-place list window: its place button names what it would do with the
// selected row, its pop-up menu has its texts also without the string table, a drawn
// place deleted from the list leaves the page and becomes an entry to place again, and an
// entry placed from the list is drawn at the point given.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cablerun_frame.h"
#include "cp1250.h"
#include "drawing_fixture.h"
#include "frame/module_globals.h"
#include "base/place_blocks.h"
#include "base/place_element.h"
#include "places/place_list_window.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

PlaceElementRecord SamplePlace() {
  PlaceElementRecord r;
  std::memset(&r, 0, sizeof r);
  r.data.flags = kPlaceCabinet;
  r.data.field = 2;
  r.data.place = 7;
  std::strcpy(r.data.installation, "=AE01");
  std::strcpy(r.data.location, "+NE");
  r.data.sizeX = 800;
  r.data.sizeY = 600;
  r.data.symbolShown = 1;
  r.graphics.frameStyle = 2;
  r.graphics.referencePoint = 4;
  return r;
}

int PlaceGroups() {
  int found = 0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(REC_GROUP_START, 1); t != 0; t = next_record(REC_GROUP_START, 1))
    found += t == REC_GROUP_START && GetGrafikType() == kPlaceGroupType;
  return found;
}

class PlaceListWindowTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    keptEditable_ = CablerunModule().fieldEditable;
    keptPage_ = CurrentFieldState().pageNumber;
    CurrentFieldState().pageNumber = 1;
    // The toolbar state asked for when the window closes: no difference marking.
    keptDifferent_ = ProjectServices().isDifferent;
    ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                            nullptr);
    PlacesListWindowCreate(main_);
    window_ = PlaceListWindow();
    ASSERT_NE(window_, nullptr);
    // Two places: the first drawn on the current page, the second not placed yet.
    for (int i = 0; i < 2; ++i) {
      PlaceEntry* e = PlaceEntryAppend();
      ASSERT_NE(e, nullptr);
      const PlaceElementRecord sample = SamplePlace();
      std::memcpy(&e->data, &sample, sizeof sample);
      ++PlaceTable().count;
    }
    PlaceEntry& drawn = PlaceTable().entries[0];
    ASSERT_EQ(WritePlaceElementAt(&drawn.data, 150, 80, 0), 1);
    drawn.page = 1;
    drawn.x = 150;
    drawn.y = 80;
    drawn.state |= kPlaceFoundOnDrawing;
  }
  void TearDown() override {
    PlacesListWindowClose();
    EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0) << "no message box";
    ProjectServices().isDifferent = keptDifferent_;
    DestroyWindow(main_);
    CurrentFieldState().pageNumber = keptPage_;
    CablerunModule().fieldEditable = keptEditable_;
    AutomationReset();
    DrawingTest::TearDown();
  }
  std::string PlaceButton() {
    char text[32] = "";
    GetDlgItemTextA(window_, 1, text, sizeof text);
    return cp1250::ToUtf8(text);
  }
  // The pop-up menu answered with `command`: the chosen item's text, the command it
  // posts left undone.
  std::string PopupChoose(UINT command) {
    AutomationLogClear();
    AutomationAnswerPopupMenu(command);
    PlacePopupMenu(window_);
    for (MSG m; PeekMessageA(&m, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE);) {
    }
    for (int i = 0; i < AutomationLogCount(); ++i) {
      AutomationEvent e{};
      if (AutomationLogGet(i, &e) && e.kind == AUTOMATION_MENU) return e.text;
    }
    return "";
  }
  int32_t keptEditable_ = 0;
  int16_t keptPage_ = 0;
  int32_t (*keptDifferent_)(int32_t) = nullptr;
  HWND main_ = nullptr, window_ = nullptr;
};

TEST_F(PlaceListWindowTest, ThePlaceButtonNamesWhatItWouldDoAlsoWithoutWriteAccess) {
  const struct {
    int32_t editable, row;
    const char* text;
    bool enabled;
  } cases[] = {
      {1, 0, "Módosít....", true}, {1, 1, "Elhelyez....", true}, {0, 0, "Módosít....", false},
      {0, 1, "Elhelyez....", false}, {1, -1, "Elhelyez....", false},
  };
  for (const auto& c : cases) {
    CablerunModule().fieldEditable = c.editable;
    PlaceListButtons(window_, 1, c.row);
    EXPECT_EQ(PlaceButton(), c.text) << c.editable << " " << c.row;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(window_, 1)) != FALSE, c.enabled) << c.editable << " " << c.row;
  }
}

TEST_F(PlaceListWindowTest, ThePopupHasItsOwnTextsWithoutTheStringTable) {
  CablerunModule().fieldEditable = 1;
  PlaceTable().selected = 0;
  PlaceListButtons(window_, 1, 0);
  const HINSTANCE resource = ModuleGlobalsRecord().resource;
  ModuleGlobalsRecord().resource = nullptr;
  const struct {
    UINT command;
    const char* text;
  } cases[] = {
      {32101, "Tulajdonság:...\t Megjelenítés..."}, {32102, "  \t Magassági adat..."},
      {32103, "  \t Szekrény..."},                  {32104, "  \t Forgatás..."},
      {32105, "  \t Tulajdonság..."},               {1, "Elhelyezés módosítása..."},
      {1615, "Törlés a rajzról...\t  /Delete"},     {32106, "Szekrény választás..."},
  };
  for (const auto& c : cases) EXPECT_EQ(PopupChoose(c.command), c.text) << c.command;
  PlaceTable().selected = 1;
  PlaceListButtons(window_, 1, 1);
  EXPECT_EQ(PopupChoose(1), "Elhelyezés a rajzon...");
  ModuleGlobalsRecord().resource = resource;
}

TEST_F(PlaceListWindowTest, DeletingADrawnPlaceTakesItOffThePageAndKeepsItsEntryToPlaceAgain) {
  CablerunModule().fieldEditable = 1;
  ASSERT_EQ(PlaceGroups(), 1);
  // A place that is not drawn has nothing to delete.
  PlaceTable().selected = 1;
  AutomationLogClear();
  PlaceDeleteFromDrawing();
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
  EXPECT_EQ(PlaceGroups(), 1);

  PlaceTable().selected = 0;
  PlaceListButtons(window_, 1, 0);
  PlaceDeleteFromDrawing();
  EXPECT_EQ(PlaceGroups(), 0);
  const PlaceEntry& e = PlaceTable().entries[0];
  EXPECT_EQ(e.page, 0);
  EXPECT_EQ(e.x, 0);
  EXPECT_EQ(PlaceButton(), "Elhelyez....");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window_, 1615))) << "nothing left to delete";
}

int PlaceHere(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlaceListWindowTest, PlacingAnEntryPutsItsElementAtThePointOnTheCurrentPage) {
  CablerunModule().fieldEditable = 1;
  PlaceTable().selected = 1;
  PlaceListButtons(window_, 1, 1);
  AutomationAnswerDialog("SzimbolPozicioBox", PlaceHere, nullptr);
  PlacePlaceCommand();
  EXPECT_FALSE(IsWindowEnabled(window_)) << "the list waits while the point is given";
  PointAnswer(500, 300);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SzimbolPozicioBox", 0), 0);
  EXPECT_EQ(PlaceGroups(), 2);
  const PlaceEntry& e = PlaceTable().entries[1];
  EXPECT_EQ(e.page, 1);
  EXPECT_EQ(e.x, 500);
  EXPECT_EQ(e.y, 300);
  EXPECT_TRUE(IsWindowEnabled(window_));
  EXPECT_EQ(PlaceButton(), "Módosít....") << "the placed entry is moved next time";
}

}  // namespace
