// The grid dialog stores the spacing, its display and its favourite lists and switches
// point input to grid mode; the orthogonal-point dialog gives mode 8 its point from a
// picked segment; the step settings refuse a zero step.
#include "command_fixture.h"
#include "dialog_actions.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "drawing_settings.h"
#include "grid_dialogs.h"
#include "record_api.h"
#include "user_state.h"
#include "win32_automation.h"
#include "../../base/base.h"
#include "../command.h"

namespace {

// Drives the grid, orthogonal-point and step-settings dialogs through their controls and checks
// what they leave in the shared input state, the ini file and the kept point. Each test registers
// a handler with Answer before it opens the dialog; the handler runs inside the opening call, so
// what it captures by reference is read once that call has returned. SetUp brings the shared state
// to known values, and TearDown takes the handlers away because they refer to locals of the
// finished test. Within a test one opening works on what the previous one stored, so the order of
// openings matters.
std::vector<std::string> Items(HWND dialog, int id) {
  std::vector<std::string> items;
  HWND combo = GetDlgItem(dialog, id);
  const LRESULT n = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // CB_GETLBTEXT takes no buffer size, so a row must be shorter than 128 characters.
    char text[128] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

class GridDialogsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The list texts and the ini section name GridDlg-mm checked below both contain this unit.
    SetDrawingUnit("mm");
    UserStateSync(0);
    // Set after UserStateSync, here and again in the orthogonal-point test, so that these are the
    // last values written before the dialogs run.
    host_->GorgetoKerekZoom = 0;
    host_->MouseModeBits = 0;
    state().GridStepX = state().GridStepY = 1;
    state().GridOn = 0;
    *OrtoInputStateRecord() = drawcmd::OrtoInputState{};
    KeptReset();
  }
  void TearDown() override {
    for (const char* name : {"GridInputModBox", "OrtoPontMegadDlgBox", "OrtoPontBeallitDlgBox", "BaseMessageBox"})
      AutomationAnswerDialog(name, nullptr, nullptr);
    CommandTest::TearDown();
  }
  void Answer(const char* name, DialogAction& action) { AnswerWith(name, action); }
  std::string IniFile() {
    // Read in binary so that the CR LF pairs stay in the text; the search for the section and its
    // first key depends on them.
    std::ifstream in(drive_.Linux("TarvoWin32/Q_win.ini"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts the beeps since the log was last cleared, restarting the search one entry after each
  // hit until it returns a negative index.
  int Beeps() {
    int n = 0;
    for (int i = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0); i >= 0; i = AutomationLogFind(AUTOMATION_BEEP, nullptr, i + 1))
      ++n;
    return n;
  }
  void StartOrthogonalInput() {
    // Drops whatever an earlier input left in the queue, since one test starts this input several
    // times. Mode 8 is then set before the point request is queued; the test supplies the click
    // afterwards and reads the point from g_Kept.
    ProcessClear();
    state().PointMod = 8;
    ProcessItem(Point, nullptr, 3, nullptr, 0);
    ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
    ProcessItem(KeepPoint, nullptr, 0, nullptr, 0);
    CommandProcessing();
  }
};

TEST_F(GridDialogsTest, TheGridSettingsAreStoredAndSwitchInputToTheGrid) {
  const struct {
    const char* typedX;
    bool yFollows;
    double x, y;
    bool yGreyed;
  } rows[] = {
      {"2,5", false, 2.5, 1, false},
      {"2,5", true, 2.5, 2.5, true},
      {"0.0004", false, 0.001, 1, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typedX);
    state().GridStepX = state().GridStepY = 1;
    state().GridOn = 0;
    state().PointMod = 0;
    // The second row makes Y follow X. Without this reset the choice could carry into the third
    // row, whose y must stay 1 while x is raised from 0.0004 to the smallest spacing, 0.001.
    WritePrivateProfileStringA("GridDlg", "GridYeqX", "-", host_->MainIniPath);
    bool greyed = false;
    DialogAction action = [&](HWND d) {
      if (row.yFollows) AutomationClick(d, 32041);
      AutomationSetText(d, 32020, row.typedX);
      // Read while the dialog is still open, because its controls are gone once OK has closed it.
      greyed = !IsWindowEnabled(GetDlgItem(d, 32021));
      AutomationClick(d, 32027);
      AutomationClick(d, IDOK);
    };
    Answer("GridInputModBox", action);
    EXPECT_EQ(GridInputModOpen(window_), IDOK);
    EXPECT_DOUBLE_EQ(+state().GridStepX, row.x);
    EXPECT_DOUBLE_EQ(+state().GridStepY, row.y);
    EXPECT_EQ(+state().GridOn, 1);
    EXPECT_EQ(state().PointMod, 1);
    EXPECT_EQ(greyed, row.yGreyed);
  }
  // Cancel changes nothing; the main direction on the grid stays what it is.
  state().PointMod = 4;
  DialogAction cancel = [](HWND d) {
    AutomationSetText(d, 32020, "9");
    AutomationClick(d, IDCANCEL);
  };
  Answer("GridInputModBox", cancel);
  EXPECT_EQ(GridInputModOpen(window_), 0);
  // 0.001 is what the last table row stored, so the typed 9 was dropped.
  EXPECT_DOUBLE_EQ(+state().GridStepX, 0.001);
  DialogAction ok = [](HWND d) { AutomationClick(d, IDOK); };
  Answer("GridInputModBox", ok);
  EXPECT_EQ(GridInputModOpen(window_), IDOK);
  // OK turned mode 0 into 1 in the table above, but mode 4 survives it.
  EXPECT_EQ(state().PointMod, 4);
}

TEST_F(GridDialogsTest, TheFavouriteListIsKeptPerUnitAndASecondOpeningIsRefused) {
  std::vector<std::string> xItems, yItems, reloaded;
  int32_t nested = -1;
  bool refused = false;
  DialogAction add = [&](HWND d) {
    // Opens the dialog a second time from inside the first; the call must return 0 after showing a
    // message box. The log is cleared afterwards so that only the beeps of the list buttons are
    // counted.
    nested = GridInputModOpen(d);
    refused = AutomationLogFind(AUTOMATION_DIALOG, "BaseMessageBox", 0) >= 0;
    AutomationLogClear();
    AutomationSetText(d, 32020, "5");
    AutomationClick(d, 32034);
    AutomationClick(d, 32034);  // already there: a beep
    AutomationSetText(d, 32020, "7");
    AutomationClick(d, 32033);  // not there: a beep
    xItems = Items(d, 32020);
    yItems = Items(d, 32021);
    AutomationClick(d, IDOK);
  };
  Answer("GridInputModBox", add);
  AutomationLogClear();
  GridInputModOpen(window_);
  EXPECT_EQ(nested, 0);
  EXPECT_TRUE(refused) << "message 121";
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(xItems, std::vector<std::string>{"   5.000 mm"});
  EXPECT_EQ(yItems, xItems);
  // The key numbers start at 0, and the section carries the unit, which keeps one list per unit.
  EXPECT_NE(IniFile().find("[GridDlg-mm]\r\nGridSize-0=5.000 \r\n"), std::string::npos) << IniFile();

  DialogAction reopen = [&](HWND d) {
    reloaded = Items(d, 32020);
    // The typed 5 finds the row shown as 5.000 mm, so the texts need not be identical for the
    // removal to work.
    AutomationSetText(d, 32020, "5");
    AutomationClick(d, 32033);
    AutomationClick(d, IDOK);
  };
  Answer("GridInputModBox", reopen);
  GridInputModOpen(window_);
  EXPECT_EQ(reloaded, std::vector<std::string>{"   5.000 mm"});
  EXPECT_EQ(IniFile().find("GridSize-0"), std::string::npos);
}

TEST_F(GridDialogsTest, StepButtonsOfTheGridDialogNeverGoBelowAThousandth) {
  std::vector<std::string> steps;
  DialogAction action = [&](HWND d) {
    steps.push_back(ControlText(d, 32042));
    // This click leaves the step at 0.500 and only pads its text. The next raises it to 1.000, and
    // 32022 adds that to the starting x of 1, giving 2.000 mm.
    AutomationClick(d, 32046);
    steps.push_back(ControlText(d, 32042));
    AutomationClick(d, 32044);
    steps.push_back(ControlText(d, 32042));
    AutomationClick(d, 32022);  // x plus its step
    steps.push_back(ControlText(d, 32020));
    AutomationClick(d, IDOK);
  };
  Answer("GridInputModBox", action);
  GridInputModOpen(window_);
  EXPECT_EQ(steps, (std::vector<std::string>{"0.500", "    0.500", "    1.000", "2.000 mm"}));
  UserStateSync(0);
  char text[32] = {};
  GetPrivateProfileStringA("GridDlg", "Grid_DX", "", text, sizeof text, host_->MainIniPath);
  EXPECT_STREQ(text, "1.000");
}

TEST_F(GridDialogsTest, AnOrthogonalPointIsMeasuredFromTheNearerEndOfThePickedSegment) {
  for (size_t i = 0; i < std::size(host_->DrawingSettingsRecord->Layers.States); ++i) host_->DrawingSettingsRecord->Layers.States[i] = 1;
  LineAttrib a{0, 1, 0};
  double segment[4] = {0, 0, 10, 0};
  SetLine(&a, 2, segment);
  SetWriteLayer(1);
  ASSERT_NE(record_write(REC_POLYLINE), 0);
  WritePrivateProfileStringA("PontMegad", "OrtoIniMod", "2", host_->MainIniPath);
  UserStateSync(0);
  host_->GorgetoKerekZoom = 0;
  host_->MouseModeBits = 0;

  std::vector<std::string> opened;
  int button = IDOK;
  DialogAction action = [&](HWND d) {
    // Two entries are stored per opening: base point with direction, then the offsets as offered,
    // before they are overwritten.
    opened.push_back(ControlText(d, 2130) + " " + ControlText(d, 2131));
    opened.push_back(ControlText(d, 2132) + " " + ControlText(d, 2133));
    AutomationSetText(d, 2132, "2");
    AutomationSetText(d, 2133, "1");
    AutomationClick(d, button);
  };
  Answer("OrtoPontMegadDlgBox", action);

  StartOrthogonalInput();
  ClickAt(9, 77);  // the user point (9, 1)
  EXPECT_EQ(g_Status, 1);
  // The click is nearer the end (10, 0), from which the direction along the segment is (-1, 0).
  // Two along it gives x = 10 - 2 = 8, and one to its left gives y = -1.
  EXPECT_NEAR(g_Kept[0], 8, 1e-9);
  EXPECT_NEAR(g_Kept[1], -1, 1e-9);
  const drawcmd::OrtoInputState& o = *OrtoInputStateRecord();
  EXPECT_DOUBLE_EQ(o.OrtoBase[0], 10);
  EXPECT_DOUBLE_EQ(o.OrtoDir[0], -1);
  EXPECT_DOUBLE_EQ(o.OrtoLength, 10);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "(10.00; 0.00) 180.0000");

  // The continue button: the next point reuses the segment without a search, starting
  // from the offsets accepted last.
  button = 2136;
  StartOrthogonalInput();
  ClickAt(9, 77);
  EXPECT_EQ(o.OrtoDirect, 1);
  button = IDOK;
  StartOrthogonalInput();
  ClickAt(60, 10);  // nowhere near the segment
  EXPECT_EQ(opened.back(), "2.0000 1.0000");
  EXPECT_NEAR(g_Kept[0], 8, 1e-9);
  EXPECT_NEAR(g_Kept[1], -1, 1e-9);
  EXPECT_EQ(o.OrtoDirect, 0);

  // Without a segment under the click the input goes on and no dialog opens.
  const size_t dialogs = opened.size();
  // OrtoDirect is 0 again, so this click has to find a segment by itself.
  StartOrthogonalInput();
  ClickAt(60, 10);
  EXPECT_EQ(opened.size(), dialogs);
  EXPECT_EQ(IsPointInputFlag(), 1);
  ProcessClear();
}

TEST_F(GridDialogsTest, TheStepSettingsRefuseAZeroStepAndStoreTheirChoices) {
  bool stayed = false;
  DialogAction action = [&](HWND d) {
    AutomationSetText(d, 2150, "0");
    // The zero must be refused with the dialog left open, so that the same handler can go on and
    // type a valid step.
    AutomationClick(d, IDOK);
    stayed = IsWindow(d);
    AutomationSetText(d, 2150, "-2,5");
    AutomationClick(d, 2157);
    AutomationClick(d, 2160);
    AutomationClick(d, IDOK);
  };
  Answer("OrtoPontBeallitDlgBox", action);
  AutomationLogClear();
  EXPECT_EQ(DialogBoxParamA(library_, "OrtoPontBeallitDlgBox", window_, OrtoPontBeallitDlgProc, 0), IDOK);
  EXPECT_TRUE(stayed);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "BaseMessageBox", 0), 0) << "message 147";
  UserStateSync(1);
  char text[32] = {};
  GetPrivateProfileStringA("PontMegad", "LepTavX", "", text, sizeof text, host_->MainIniPath);
  // From the typed -2,5 the sign is dropped and the comma is read as a decimal point.
  EXPECT_STREQ(text, "2.50");
  GetPrivateProfileStringA("PontMegad", "OrtoIniMod", "", text, sizeof text, host_->MainIniPath);
  EXPECT_STREQ(text, "1");
  GetPrivateProfileStringA("PontMegad", "OrtoDlgBig", "", text, sizeof text, host_->MainIniPath);
  EXPECT_STREQ(text, "+");
}

}  // namespace
