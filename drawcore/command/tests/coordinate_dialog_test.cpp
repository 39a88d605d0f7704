// The coordinate system dialog: a user system defined (origin, angle) or chosen from the
// drawing's named systems becomes the ortho frame and the view follows it after OK;
// Cancel leaves the base state and the drawing as they were, except for a system stored
// with the store button; the fields, spin buttons and the preview.
#include "command_fixture.h"
#include "dialog_actions.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "coordinate_dialog.h"
#include "cp1250.h"
#include "coordinates.h"
#include "base_commands.h"
#include "user_state.h"
#include "view.h"
#include "win32_automation.h"

namespace {

// Works the coordinate system dialog as a user would and checks what reaches the base state and
// the drawing's settings. A test hands over an action that types, selects and clicks inside the
// dialog; the dialog is opened through its menu command and has closed before the results are
// compared. The setup gives the drawing two named systems, with slot 0 as the current one, and
// clears the changed mark, so any difference afterwards comes from the dialog. Some tests open it
// several times in a row, and what one run accepted is then the starting point of the next unless
// the test sets it again.
class CoordinateDialogTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    BaseState& s = state();
    s.PolarDisplay = 0;
    s.BaseAxesShown = s.OrthoAxesShown = 0;
    s.OrthoFollowsLastPoint = 0;
    const double extent[4] = {0, 0, 100, 80};
    std::memcpy(s.DrawingExtent, extent, sizeof extent);
    DrawingSettings& d = settings();
    // Zeroing the block leaves the slots without names except the two filled below; the dialog's
    // list is expected to show exactly these two.
    std::memset(&d.Layers, 0, sizeof d.Layers);
    d.CoordinateLayer = 0;
    // The tests tell an accepted change from a mere look by this mark, so it must start at 0.
    d.Modified = 0;
    Name(0, "Alap");
    Name(1, "Szerelés"_cp);
    d.Layers.OriginX[1] = 100;
    d.Layers.OriginY[1] = 50;
    d.Layers.Angle[1] = 30;
    // The scales as the view gives them, so that recomputing them changes nothing.
    ViewSet();
  }
  // The actions capture local variables of the tests by reference, so an answer must not stay
  // registered once its test is over.
  void TearDown() override {
    AutomationAnswerDialog("PointInputModBox", nullptr, nullptr);
    CommandTest::TearDown();
  }
  DrawingSettings& settings() { return *host_->DrawingSettingsRecord; }
  void Name(int slot, const char* name) {
    // strncpy fills the rest of the field with zeros, but a name of LAYER_NAME_SIZE characters or
    // more would get no terminator; the names used here are shorter.
    std::strncpy(settings().Layers.Names[slot], name, LAYER_NAME_SIZE);
  }
  // Runs the dialog through its menu command, answered by the action.
  void Run(DialogAction action) {
    // The answer must be in place first, because the dispatch opens the dialog at once. The tests
    // read the state, and the variables their actions filled, straight after Run.
    AnswerWith("PointInputModBox", action);
    BaseCommandDispatch(1008, 0);
  }
  // The relative display as the next opening of the dialog shows it.
  UINT RelativeShown() {
    // 99 is neither checked nor unchecked, so an action that did not run cannot pass for an
    // answer. The switch is read from the dialog because no field of the base state is compared
    // for it.
    UINT shown = 99;
    Run([&](HWND dialog) { shown = IsDlgButtonChecked(dialog, 32032); });
    return shown;
  }
  // atof stops at the first character that does not belong to the number, so text after the value
  // does no harm; a text that is no number gives 0.
  static double Field(HWND dialog, int id) { return std::atof(ControlText(dialog, id).c_str()); }
};

TEST_F(CoordinateDialogTest, ADefinedSystemBecomesTheOrthoFrameAndTheCurrentSlotAfterOk) {
  Run([](HWND dialog) {
    // The field takes a decimal comma: this is 12.5.
    AutomationSetText(dialog, 32002, "12,5");
    AutomationSetText(dialog, 32003, "-4");
    AutomationSetText(dialog, 32026, "45");
    // Switches the ortho frame on. The switches test leaves this button out and finds OrthoOn
    // still 0.
    AutomationClick(dialog, 32028);
    AutomationClick(dialog, IDOK);
  });
  const OrthoFrame o = OrthoOf(state());
  EXPECT_EQ(o.on, 1);
  EXPECT_DOUBLE_EQ(o.originX, 12.5);
  EXPECT_DOUBLE_EQ(o.originY, -4);
  EXPECT_DOUBLE_EQ(o.angle, 45);
  const DrawingSettings& d = settings();
  // Slot 0 is the current system, so the typed values are stored there as well as in the frame.
  EXPECT_DOUBLE_EQ(+d.Layers.OriginX[0], 12.5);
  EXPECT_DOUBLE_EQ(+d.Layers.OriginY[0], -4);
  EXPECT_DOUBLE_EQ(+d.Layers.Angle[0], 45);
  EXPECT_DOUBLE_EQ(+d.Layers.OriginX[1], 100);  // the other systems stay
  EXPECT_EQ(+d.Modified, 1);
}

TEST_F(CoordinateDialogTest, ChoosingANamedSystemShowsItAndOkWithoutEditsMarksTheDrawingChanged) {
  std::vector<std::string> names;
  std::string first, angle;
  Run([&](HWND dialog) {
    const int count = static_cast<int>(SendDlgItemMessageA(dialog, 32137, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      SendDlgItemMessageA(dialog, 32137, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      names.push_back(text);
    }
    AutomationSelect(dialog, 32137, 1);
    // Read before OK, to show that the selection alone fills the fields.
    first = ControlText(dialog, 32002);
    angle = ControlText(dialog, 32026);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(names, (std::vector<std::string>{"Alap", std::string("Szerelés"_cp)}));
  // rfind with position 0 tests for a prefix, so further decimals or a unit after the number are
  // accepted.
  EXPECT_EQ(first.rfind("100.000", 0), 0u) << first;
  EXPECT_EQ(angle.rfind("30.00", 0), 0u) << angle;
  const OrthoFrame o = OrthoOf(state());
  EXPECT_DOUBLE_EQ(o.originX, 100);
  EXPECT_DOUBLE_EQ(o.originY, 50);
  EXPECT_DOUBLE_EQ(o.angle, 30);
  EXPECT_EQ(+settings().CoordinateLayer, 1);
  // No field was edited; the change of the current system from 0 to 1 is enough to mark the
  // drawing.
  EXPECT_EQ(+settings().Modified, 1);
}

TEST_F(CoordinateDialogTest, OkWithNothingChangedLeavesTheDrawingUnchanged) {
  // Writing the values into the fields and reading them back must not count as an edit.
  Run([](HWND dialog) { AutomationClick(dialog, IDOK); });
  EXPECT_EQ(+settings().Modified, 0);
}

TEST_F(CoordinateDialogTest, CancelLeavesTheStateAndTheDrawingButAStoredSystemStays) {
  // Full copies taken before the dialog, so that a comparison of memory also finds a change in a
  // field the test does not name.
  auto stateBefore = std::make_unique<BaseState>(state());
  auto settingsBefore = std::make_unique<DrawingSettings>(settings());
  Run([](HWND dialog) {
    AutomationSetText(dialog, 32002, "7");
    AutomationSetText(dialog, 32026, "10");
    // Touches the switches, the fields and the list, so that Cancel has something of each kind to
    // undo.
    for (int id : {32009, 32010, 32028, 32029, 32030, 32031, 32032}) AutomationClick(dialog, id);
    AutomationSelect(dialog, 32137, 1);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(std::memcmp(stateBefore.get(), &state(), SYSTEM_STATE_IMAGE_SIZE), 0);
  EXPECT_EQ(std::memcmp(settingsBefore.get(), &settings(), sizeof(DrawingSettings)), 0);
  // The relative display lies outside the compared memory, so the dialog is opened again to read
  // it.
  EXPECT_EQ(RelativeShown(), BST_UNCHECKED);

  Run([](HWND dialog) {
    AutomationSetText(dialog, 32002, "7");
    AutomationSetText(dialog, 32003, "8");
    // The store button writes into the current slot at once, and Cancel does not take that back.
    // The ortho origin stays 0 and the drawing is not marked as changed.
    AutomationClick(dialog, 32142);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_DOUBLE_EQ(+settings().Layers.OriginX[0], 7);
  EXPECT_DOUBLE_EQ(+settings().Layers.OriginY[0], 8);
  EXPECT_EQ(+settings().Modified, 0);
  EXPECT_DOUBLE_EQ(+state().OrthoOriginX, 0);
}

TEST_F(CoordinateDialogTest, TheSwitchesGoIntoTheBaseStateAndTheUserStateOnOk) {
  Run([](HWND dialog) {
    for (int id : {32010, 32029, 32030, 32031, 32032}) AutomationClick(dialog, id);
    AutomationClick(dialog, IDOK);
  });
  const BaseState& s = state();
  EXPECT_EQ(+s.BaseAxesShown, 1);
  EXPECT_EQ(+s.OrthoAxesShown, 1);
  EXPECT_EQ(+s.OrthoViewTurned, 1);
  EXPECT_EQ(+s.OrthoFollowsLastPoint, 1);
  EXPECT_EQ(+s.OrthoOn, 0);
  // Opened anew, the dialog must show the switch as the OK before left it; a second click then
  // turns it off again.
  EXPECT_EQ(RelativeShown(), BST_CHECKED);
  Run([](HWND dialog) {
    AutomationClick(dialog, 32032);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(RelativeShown(), BST_UNCHECKED);
}

TEST_F(CoordinateDialogTest, TypedAnglesAreBroughtIntoAFullTurnListedOnesAreNot) {
  // Typed angles go into one turn: -30 + 360 = 330 and 725 - 2 * 360 = 5. The list runs from 90
  // down to -90 in steps of 15, so row 12 is 90 - 180 = -90, which is kept as it is.
  const struct {
    const char* name;
    const char* typed;
    int listRow;  // -1: typed
    double angle;
  } rows[] = {
      {"negative typed", "-30", -1, 330},
      {"more than a turn", "725", -1, 5},
      {"far out of range stays finite", "1e300", -1, -1},
      {"not a number", "abc", -1, 0},
      {"picked -90 from the list", nullptr, 12, -90},
      {"picked 75 from the list", nullptr, 1, 75},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Run([&](HWND dialog) {
      if (row.listRow >= 0)
        AutomationSelect(dialog, 32026, row.listRow);
      else
        AutomationSetText(dialog, 32026, row.typed);
      AutomationClick(dialog, IDOK);
    });
    const double angle = state().OrthoAngle;
    // An expected -1 on a typed row means that no exact value is asked for, just a result within 0
    // to 360. The listed -90 is negative too, so the list row has to be tested as well.
    if (row.angle >= 0 || row.listRow >= 0) {
      EXPECT_DOUBLE_EQ(angle, row.angle);
    } else {
      EXPECT_GE(angle, 0);
      EXPECT_LE(angle, 360);
    }
  }
}

TEST_F(CoordinateDialogTest, TheAngleListAndItsSpinButtons) {
  int count = 0;
  std::string firstRow;
  Run([&](HWND dialog) {
    count = static_cast<int>(SendDlgItemMessageA(dialog, 32026, CB_GETCOUNT, 0, 0));
    char text[64] = {};
    SendDlgItemMessageA(dialog, 32026, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    firstRow = text;
    // From 10, two clicks on one spin button and one on the other leave a single step of half a
    // degree: 10.5.
    AutomationSetText(dialog, 32026, "10");
    AutomationClick(dialog, 32139);
    AutomationClick(dialog, 32139);
    AutomationClick(dialog, 32140);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(count, 13);
  EXPECT_EQ(firstRow.rfind(" 90 ", 0), 0u) << firstRow;
  EXPECT_DOUBLE_EQ(state().OrthoAngle, 10.5);
}

TEST_F(CoordinateDialogTest, PolarDisplayRewritesTheOriginAsDistanceAndDirectionWithoutRoundingIt) {
  // Chosen so that the display must round: the distance is 5.00014 and shows as 5.000, the
  // direction as 53.13.
  SetOrtho(state(), OrthoFrame{0, 0, 10, 10, 3.0001, 4.0001, 0});
  std::string labels[2];
  double fields[2] = {};
  Run([&](HWND dialog) {
    AutomationClick(dialog, 32009);
    labels[0] = ControlText(dialog, 32007);
    labels[1] = ControlText(dialog, 32008);
    fields[0] = Field(dialog, 32002);
    fields[1] = Field(dialog, 32003);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(labels[0], "R=");
  EXPECT_EQ(labels[1], "fi=");
  EXPECT_NEAR(fields[0], 5.000, 1e-9);
  EXPECT_NEAR(fields[1], 53.13, 1e-9);
  EXPECT_EQ(+state().PolarDisplay, 1);
  // The rounded texts would lead back to about (3, 4). The exact origin has to survive, since
  // neither field was edited.
  EXPECT_DOUBLE_EQ(+state().OrthoOriginX, 3.0001);
  EXPECT_DOUBLE_EQ(+state().OrthoOriginY, 4.0001);

  Run([](HWND dialog) {  // polar texts typed: distance and direction
    // The polar display is still on from the run before, so the same two fields now mean distance
    // 10 in direction 90, which is the point (0, 10).
    AutomationSetText(dialog, 32002, "10");
    AutomationSetText(dialog, 32003, "90");
    AutomationClick(dialog, IDOK);
  });
  EXPECT_NEAR(state().OrthoOriginX, 0, 1e-6);
  EXPECT_NEAR(state().OrthoOriginY, 10, 1e-6);
}

TEST_F(CoordinateDialogTest, TheOriginSpinButtonsStepByHalfAUnitOrByTheGrid) {
  const struct {
    const char* name;
    uint8_t mode;
    int32_t polar;
    int button;
    double x, y;
  } rows[] = {
      {"free mode, x up", 0, 0, 32011, 1.5, 2},
      {"free mode, y down", 0, 0, 32014, 1, 1.5},
      {"grid mode, x up by the grid", 1, 0, 32011, 11, 2},
      {"main direction on the grid, y up", 4, 0, 32013, 1, 7},
      {"polar distance up", 0, 1, 32011, 1 + 0.5 / std::sqrt(5.0), 2 + 1 / std::sqrt(5.0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    BaseState& s = state();
    s.PointMod = row.mode;
    s.PolarDisplay = row.polar;
    // Set again for every row, as the OK of the row before moved the origin. The grid is 10 by 5,
    // so the steps on it lead from x = 1 to 11 and from y = 2 to 7.
    SetOrtho(s, OrthoFrame{0, 0, 10, 5, 1, 2, 0});
    Run([&](HWND dialog) {
      AutomationClick(dialog, row.button);
      AutomationClick(dialog, IDOK);
    });
    EXPECT_NEAR(state().OrthoOriginX, row.x, 1e-9);
    EXPECT_NEAR(state().OrthoOriginY, row.y, 1e-9);
  }
}

TEST_F(CoordinateDialogTest, TheLastPointsButtonTakesTheNewestPointsInTurn) {
  // Four x, y pairs, the newest first.
  const double history[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::memcpy(state().PointHistory, history, sizeof history);
  std::vector<std::string> buttons;
  Run([&](HWND dialog) {
    buttons.push_back(ControlText(dialog, 32004));
    AutomationClick(dialog, 32004);
    AutomationClick(dialog, 32004);
    buttons.push_back(ControlText(dialog, 32004));
    AutomationClick(dialog, IDOK);
  });
  // The label names the point that the next click will take. Two clicks have used points 1 and 2,
  // so it shows the third while the origin is the second, (3, 4).
  EXPECT_EQ(buttons, (std::vector<std::string>{"1. pont", "3. pont"}));
  EXPECT_DOUBLE_EQ(+state().OrthoOriginX, 3);
  EXPECT_DOUBLE_EQ(+state().OrthoOriginY, 4);
}

TEST_F(CoordinateDialogTest, TheTurnedViewStaysOnTheSamePlaceOfTheDrawing) {
  // The drawing's point at the window's centre before the dialog is there after it too.
  const BaseState& s = state();
  // s refers to the live state, so the centre is worked out and kept before the dialog changes the
  // view rectangle.
  const double centre[2] = {(s.ViewRect[0] + s.ViewRect[2]) / 2, (s.ViewRect[1] + s.ViewRect[3]) / 2};
  int32_t before[2], after[2];
  PointFromUserToSreen(&centre[0], &centre[1], &before[0], &before[1]);
  Run([](HWND dialog) {
    AutomationClick(dialog, 32028);
    AutomationClick(dialog, 32030);
    AutomationSetText(dialog, 32026, "90");
    AutomationClick(dialog, IDOK);
  });
  ASSERT_EQ(+state().OrthoViewTurned, 1);
  PointFromUserToSreen(&centre[0], &centre[1], &after[0], &after[1]);
  // One pixel of difference is allowed for rounding to whole pixels.
  EXPECT_NEAR(after[0], before[0], 1);
  EXPECT_NEAR(after[1], before[1], 1);
  EXPECT_NE(+state().ViewRect[0], 0);  // the view itself was turned with the frame
}

TEST_F(CoordinateDialogTest, ThePreviewDrawsTheExtentAndTheAxesAndGivesTheViewBack) {
  // Two pure colours on white, so that counting pixels can tell the extent and the drawing's axes
  // from those of the user system.
  state().ColorsInUse[7] = RGB(0, 0, 255);
  state().ColorsInUse[2] = RGB(255, 0, 0);
  state().BackgroundColor = RGB(255, 255, 255);
  // Copied after the colours are set; otherwise they would show up as changes made by the preview.
  auto before = std::make_unique<BaseState>(state());
  int frame = 0, axes = 0, other = 0;
  HWND mainBefore = host_->MainWindowHandle;
  Run([&](HWND dialog) {
    // (50, 40) is the middle of the 100 x 80 extent, which puts the user system's axes inside the
    // preview.
    AutomationSetText(dialog, 32002, "50");
    AutomationSetText(dialog, 32003, "40");
    AutomationClick(dialog, 32028);
    HWND preview = GetDlgItem(dialog, 32143);
    RECT r{};
    GetClientRect(preview, &r);
    // A draw request made by hand makes the dialog paint the preview now, so its pixels can be
    // read while the dialog is still open.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = 32143;
    item.hwndItem = preview;
    item.rcItem = r;
    SendMessageA(dialog, WM_DRAWITEM, 32143, reinterpret_cast<LPARAM>(&item));
    HDC dc = GetDC(preview);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        if (c == RGB(0, 0, 255)) ++frame;
        else if (c == RGB(255, 0, 0)) ++axes;
        else if (c != RGB(255, 255, 255)) ++other;
      }
    ReleaseDC(preview, dc);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_GT(frame, 100);  // the extent, and the drawing origin's axes in colour 7
  EXPECT_GT(axes, 20);    // the user system's axes
  // Drawing the preview must not leave the main window's handle or the view state altered.
  EXPECT_EQ(host_->MainWindowHandle, mainBefore);
  EXPECT_EQ(std::memcmp(before.get(), &state(), SYSTEM_STATE_IMAGE_SIZE), 0);
}

}  // namespace
