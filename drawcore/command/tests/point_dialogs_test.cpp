// The typed-point dialog ends a point input with the point typed (Cartesian or polar,
// absolute, relative or in the user system), with one of the last points or by its
// other buttons; its spin buttons step by the grid or the user's steps. The point-mode
// dialog sets the mode for one input or as the default, and edits the quick keys.
#include "command_fixture.h"
#include "dialog_actions.h"

#include <cmath>

#include "point_dialogs.h"
#include "user_state.h"
#include "win32_automation.h"

namespace {

// These tests run a point input with scripted dialogs and check what reaches the step after it.
// StartInput sets up a point step, its check step and KeepPoint, which records a delivered point
// in g_Kept and its status in g_Status. A DialogAction registered through Answer plays the user as
// soon as the named dialog opens, so its clicks are done before the opening call returns. User
// settings partly live in the main ini file, which has to be written before SyncUserState reads
// it. SetUp gives each test Cartesian, absolute entry and a last point of (2, 3).
class PointDialogsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    KeptReset();
    state().PolarDisplay = 0;
    state().OrthoOn = 0;
    SetRelative(false);
    state().PointHistory[0] = 2;
    state().PointHistory[1] = 3;
  }
  // The actions are mostly locals of the test bodies and are handed over by reference, so their
  // registrations are dropped before the next test can open one of these dialogs.
  void TearDown() override {
    for (const char* name : {"PointInputBox", "PointInputMod0_Box", "PointModGyorsbill_Box", "GridInputModBox"})
      AutomationAnswerDialog(name, nullptr, nullptr);
    CommandTest::TearDown();
  }
  void SetRelative(bool on) {
    // The switch is stored as "+" or "-" in the ini file; the sync afterwards brings it into the
    // running state.
    WritePrivateProfileStringA("UserState", "RelativPointInput", on ? "+" : "-", host_->MainIniPath);
    SyncUserState();
  }
  // Reads the user state, keeping the fixture's mouse options.
  void SyncUserState() {
    UserStateSync(0);
    host_->GorgetoKerekZoom = 0;
    host_->MouseModeBits = 0;
  }
  // This overload hides the base class's Answer, which takes a point result; that is why
  // TypedPointClick has to name CommandTest explicitly.
  void Answer(const char* name, DialogAction& action) { AnswerWith(name, action); }
  // A one-point command whose step runs in the mode.
  void StartInput(int32_t mode) {
    ProcessClear();
    // The mode is set after the old steps are cleared and before CommandProcessing starts the
    // input, because the input takes its mode at the start.
    state().PointMod = static_cast<uint8_t>(mode);
    ProcessItem(Point, nullptr, 3, nullptr, 0);
    ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
    ProcessItem(KeepPoint, nullptr, 0, nullptr, 0);
    CommandProcessing();
  }
  // The click that lets mode 10 open its dialog.
  void TypedPointClick() { CommandTest::Answer(POINT_RESULT_POINT); }
  static void Type(HWND dialog, const char* first, const char* second) {
    AutomationSetText(dialog, 32002, first);
    AutomationSetText(dialog, 32003, second);
    // OK accepts the values only while the second field has the focus; from the first field it
    // would merely move on and leave the dialog open.
    SetFocus(GetDlgItem(dialog, 32003));
  }
};

// With the last point at (2, 3), polar 10 at 30 degrees gives (8.660254, 5), and relative
// (10.660254, 8). The user system has its origin at (10, 0) and is turned by 90 degrees, so typed
// (1, 0) becomes (0, 1) and lands on (10, 1), without the last point being added. Text that is not
// a number counts as 0.
TEST_F(PointDialogsTest, ATypedPointEndsTheInputWithThatPoint) {
  const struct {
    const char* name;
    int32_t polar;
    bool relative;
    int32_t user;
    const char* first;
    const char* second;
    double x, y;
  } rows[] = {
      {"cartesian, decimal comma", 0, false, 0, "4,5", "6", 4.5, 6},
      {"polar", 1, false, 0, "10", "30", 8.660254, 5},
      {"polar relative to the last point", 1, true, 0, "10", "30", 10.660254, 8},
      {"cartesian relative", 0, true, 0, "1", "-1", 3, 2},
      {"user system wins over relative", 0, true, 1, "1", "0", 10, 1},
      {"text that is not a number", 0, false, 0, "abc", "7", 0, 7},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    state().PolarDisplay = row.polar;
    SetRelative(row.relative);
    state().OrthoOn = row.user;
    state().OrthoOriginX = 10;
    state().OrthoOriginY = 0;
    state().OrthoAngle = 90;
    // An accepted point becomes the newest in the history, so the base of the relative rows has to
    // be put back for each row.
    state().PointHistory[0] = 2;
    state().PointHistory[1] = 3;
    DialogAction typeAndOk = [&](HWND d) {
      Type(d, row.first, row.second);
      AutomationClick(d, IDOK);
    };
    Answer("PointInputBox", typeAndOk);
    // Clears what the previous row kept, so that an input which delivers nothing cannot pass on
    // old values.
    KeptReset();
    StartInput(10);
    TypedPointClick();
    EXPECT_EQ(g_Status, 1);
    EXPECT_NEAR(g_Kept[0], row.x, 1e-5);
    EXPECT_NEAR(g_Kept[1], row.y, 1e-5);
    EXPECT_EQ(IsPointInputFlag(), 0);
    ProcessClear();
  }
}

TEST_F(PointDialogsTest, EnterInTheFirstFieldOnlyMovesToTheSecond) {
  bool stayedOpen = false;
  DialogAction action = [&](HWND d) {
    AutomationSetText(d, 32002, "7");
    AutomationSetText(d, 32003, "8");
    SetFocus(GetDlgItem(d, 32002));
    AutomationClick(d, IDOK);
    // Checked between the two OK clicks: the first moves the focus to field 32003 with the dialog
    // still open, the second accepts (7, 8).
    stayedOpen = IsWindow(d) && GetFocus() == GetDlgItem(d, 32003);
    AutomationClick(d, IDOK);
  };
  Answer("PointInputBox", action);
  StartInput(10);
  TypedPointClick();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(g_Status, 1);
  EXPECT_DOUBLE_EQ(g_Kept[0], 7);
  EXPECT_DOUBLE_EQ(g_Kept[1], 8);
}

// Cancel and button 32132 end the input with results 3 and 2. Button 32000 leaves it running and
// posts message 1124 to the main window.
TEST_F(PointDialogsTest, TheOtherButtonsCancelEndOrGoBackToTheMouse) {
  const struct {
    int button;
    int32_t result;
    int32_t running;
  } rows[] = {{IDCANCEL, 3, 0}, {32132, 2, 0}, {32000, 32000, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    DialogAction press = [&](HWND d) {
      // The fields hold a valid point, so the unchanged history shows that these buttons discard
      // typed values.
      Type(d, "5", "5");
      AutomationClick(d, row.button);
    };
    Answer("PointInputBox", press);
    KeptReset();
    StartInput(10);
    TypedPointClick();
    EXPECT_EQ(g_Status, -1);  // the check step stopped the command or it still waits
    EXPECT_EQ(input_->PointResult, row.result);
    EXPECT_EQ(IsPointInputFlag(), row.running);
    EXPECT_EQ(+state().PointHistory[0], 2);  // no point was stored
    MSG msg{};
    // PM_REMOVE takes the message off the queue, so it cannot be found again by a later row.
    const bool posted = PeekMessageA(&msg, host_->MainWindowHandle, 1124, 1124, PM_REMOVE);
    EXPECT_EQ(posted, row.button == 32000);
    ProcessClear();
  }
}

// The history holds x, y pairs, newest first. The caption names the point the next click will
// fetch: the first click fills in (1, 2) and changes the caption to "2. pont". After four clicks
// the caption is back at the first point while the fields hold the fourth, (7, 8), which OK then
// accepts.
TEST_F(PointDialogsTest, TheLastPointsButtonCyclesThroughTheFourNewestPoints) {
  const double history[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::memcpy(state().PointHistory, history, sizeof history);
  std::vector<std::string> captions, firsts;
  DialogAction action = [&](HWND d) {
    captions.push_back(ControlText(d, 32004));
    for (int i = 0; i < 4; ++i) {
      AutomationClick(d, 32004);
      captions.push_back(ControlText(d, 32004));
      firsts.push_back(ControlText(d, 32002));
    }
    SetFocus(GetDlgItem(d, 32003));
    AutomationClick(d, IDOK);
  };
  Answer("PointInputBox", action);
  StartInput(10);
  TypedPointClick();
  EXPECT_EQ(captions, (std::vector<std::string>{"1. pont", "2. pont", "3. pont", "4. pont", "1. pont"}));
  EXPECT_EQ(firsts, (std::vector<std::string>{"1.00", "3.00", "5.00", "7.00"}));
  EXPECT_DOUBLE_EQ(g_Kept[0], 7);
  EXPECT_DOUBLE_EQ(g_Kept[1], 8);
}

TEST_F(PointDialogsTest, SpinButtonsStepByTheGridOrTheUserStepsAndTurnPolarVectors) {
  WritePrivateProfileStringA("PontMegad", "LepTavX", "1.5", host_->MainIniPath);
  WritePrivateProfileStringA("PontMegad", "LepTavY", "0.75", host_->MainIniPath);
  SyncUserState();
  state().GridStepX = 2.5;
  state().GridStepY = 4;
  const struct {
    const char* name;
    int32_t baseMode;
    int32_t polar;
    int button;
    const char* first;
    const char* second;
  } rows[] = {
      {"grid x up", 1, 0, 32011, "6.50", "4.00"},
      {"grid y down", 4, 0, 32014, "4.00", "0.00"},
      {"user step x down", 0, 0, 32012, "2.50", "4.00"},
      {"user step y up", 0, 0, 32013, "4.00", "4.75"},
      {"polar: longer, same direction", 0, 1, 32011, "7.16", "45.00"},
      {"polar: turned by the step in degrees", 0, 1, 32013, "5.66", "45.75"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    state().PolarDisplay = row.polar;
    state().PointHistory[0] = 4;
    state().PointHistory[1] = 4;
    std::string first, second;
    DialogAction action = [&](HWND d) {
      Type(d, row.polar ? "5.656854" : "4", row.polar ? "45" : "4");
      AutomationClick(d, row.button);
      // The fields are read before Cancel closes the dialog, as their controls are gone
      // afterwards.
      first = ControlText(d, 32002);
      second = ControlText(d, 32003);
      AutomationClick(d, IDCANCEL);
    };
    Answer("PointInputBox", action);
    // Opened from the point-mode dialog while the input runs in the base mode.
    StartInput(row.baseMode);
    PointInputBoxOpen();
    EXPECT_EQ(first, row.first);
    EXPECT_EQ(second, row.second);
    ProcessClear();
  }
}

TEST_F(PointDialogsTest, TheModeDialogSetsTheModeForOneInputOrAsTheDefault) {
  int choice = 0;
  // Captures the choice by reference, so one registration serves all three openings below.
  DialogAction choose = [&](HWND d) { AutomationClick(d, choice); };
  Answer("PointInputMod0_Box", choose);

  // Buttons from 32161 on set a mode for the running input, those from 32172 on set the default;
  // the offset is the mode number. The first kind is undone when the input closes, here from 5
  // back to 0. The second also writes SavedPointMod, the value the close restores, so mode 6
  // stays.
  choice = 32161 + 5;  // mid point for this input only
  StartInput(0);
  EXPECT_EQ(PointModeDialog(), 0);
  EXPECT_EQ(state().PointMod, 5);
  PointInputClose();
  EXPECT_EQ(state().PointMod, 0);

  choice = 32172 + 6;  // perpendicular as the new default
  StartInput(0);
  EXPECT_EQ(PointModeDialog(), 0);
  EXPECT_EQ(state().PointMod, 6);
  EXPECT_EQ(input_->SavedPointMod, 6);
  PointInputClose();
  EXPECT_EQ(state().PointMod, 6);

  // This choice makes the dialog return 1, where the mode choices return 0.
  choice = 32144;  // the view tools
  StartInput(0);
  EXPECT_EQ(PointModeDialog(), 1);
  ProcessClear();
}

TEST_F(PointDialogsTest, TheModeDialogButtonsPostTheirRequestsAndASecondOpeningIsRefused) {
  int button = 0;
  int32_t nested = -1;
  DialogAction press = [&](HWND d) {
    // Called while the dialog is already open: the second opening must return 0 at once and show a
    // message box. The start value -1 tells a refusal from a call that never happened.
    nested = PointModeDialog();
    AutomationClick(d, button);
  };
  Answer("PointInputMod0_Box", press);
  const struct {
    int button;
    UINT message;
  } rows[] = {{32134, 32133}, {32001, 32001}, {IDCANCEL, 32136}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    // Emptied for each row, so the message box found below belongs to this opening.
    AutomationLogClear();
    button = row.button;
    StartInput(0);
    PointModeDialog();
    EXPECT_EQ(nested, 0);
    EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "BaseMessageBox", 0), 0) << "message 121";
    MSG msg{};
    EXPECT_TRUE(PeekMessageA(&msg, host_->MainWindowHandle, row.message, row.message, PM_REMOVE));
    ProcessClear();
  }
}

TEST_F(PointDialogsTest, AQuickKeyInUseCannotBeChosenAndNoKeyLeavesTheModeWithout) {
  SyncUserState();  // the default keys: S, R, M, I, G, F, T, X, O, E, P
  int pick = 0;
  // Both start as the opposite of what is expected, so the checks fail if the key dialog never
  // opens.
  bool rUsable = true, aUsable = false;
  DialogAction quick = [&](HWND d) {
    // Letter buttons follow the alphabet from 32194, so R is 32194 + 17 = 32211. R belongs to
    // another mode and is disabled, while the unused A can be chosen.
    rUsable = IsWindowEnabled(GetDlgItem(d, 32194 + ('R' - 'A')));
    aUsable = IsWindowEnabled(GetDlgItem(d, 32194));
    AutomationClick(d, pick);
  };
  Answer("PointModGyorsbill_Box", quick);
  std::vector<std::string> labels;
  DialogAction mode = [&](HWND d) {
    labels.push_back(ControlText(d, 32183 + 2));
    // Opens the key dialog, where the action above picks a key, so the label read next already
    // shows the result.
    AutomationClick(d, 32183 + 2);  // the key of "existing point"
    labels.push_back(ControlText(d, 32183 + 2));
    labels.push_back(ControlText(d, 32183 + 10));
    AutomationClick(d, IDCANCEL);
  };
  Answer("PointInputMod0_Box", mode);

  pick = 32194;  // "A"
  PointModeDialog();
  EXPECT_FALSE(rUsable);
  EXPECT_TRUE(aUsable);
  // The choice for no key; the label then shows "-".
  pick = 32242;
  PointModeDialog();
  // Three labels per opening: the key before, the key after, and the untouched key of mode 10. The
  // second opening starts with "A", so a chosen key stays although the mode dialog was left with
  // Cancel.
  EXPECT_EQ(labels, (std::vector<std::string>{"M", "A", "P", "A", "-", "P"}));

  // With 1 the sync writes the state out to the ini file, where the key is then read back
  // directly.
  UserStateSync(1);
  char key[8] = {};
  GetPrivateProfileStringA("PontMod", "ModMeglevo", "?", key, sizeof key, host_->MainIniPath);
  EXPECT_STRNE(key, "M");
  EXPECT_STRNE(key, "A");
}

}  // namespace
