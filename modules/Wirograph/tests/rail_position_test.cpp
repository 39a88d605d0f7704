// The rail position of terminal-type devices: the steps of the spin buttons and of a
// typed number, and the two dialogs as a user drives them (the device's rail and the
// default rail of new devices in the project settings).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cp1250.h"
#include "parts_dialog_fixture.h"
#include "frame/module_shell.h"
#include "parts/rail_position.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

TEST(RailPositionSteps, UpAndDownWalkTheRailAndJumpToItsEnds) {
  struct Case {
    int32_t from;
    int32_t up;
    bool upBeeps;
    int32_t down;
    bool downBeeps;
  } cases[] = {
      {kRailBeginning, 1, false, kRailBeginning, true},
      {1, 2, false, kRailBeginning, false},
      {500, 501, false, 499, false},
      {1021, 1022, false, 1020, false},
      {1022, kRailEnd, false, 1021, false},
      {kRailEnd, kRailEnd, true, 1022, false},
      {-5, 1, false, kRailBeginning, true},
  };
  for (const Case& c : cases) {
    bool beep = false;
    EXPECT_EQ(RailPositionUp(c.from, &beep), c.up) << c.from;
    EXPECT_EQ(beep, c.upBeeps) << c.from;
    EXPECT_EQ(RailPositionDown(c.from, &beep), c.down) << c.from;
    EXPECT_EQ(beep, c.downBeeps) << c.from;
  }
  EXPECT_EQ(RailPositionNumbered(kRailBeginning), 1);
  EXPECT_EQ(RailPositionNumbered(kRailEnd), 1022);
  EXPECT_EQ(RailPositionNumbered(77), 77);
}

TEST(RailPositionSteps, ATypedNumberOffTheRailIsRefusedAndTakenAsItsNearerEnd) {
  struct Case {
    int32_t value, position;
    bool refused;
  } cases[] = {{0, kRailBeginning, true}, {-3, kRailBeginning, true}, {1, 1, false},
               {1022, 1022, false},       {1023, kRailEnd, true},       {1500, kRailEnd, true}};
  for (const Case& c : cases) {
    bool refused = false;
    EXPECT_EQ(RailPositionTyped(c.value, &refused), c.position) << c.value;
    EXPECT_EQ(refused, c.refused) << c.value;
  }
}

class RailDialogs : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    Defaults(37, 2);
    CurrentProjectSettings().changed = 0;
    PlaceStore& places = Places();
    places.records.assign(2, PlaceRecord{});
    PlaceRecordDefault(places.records[0], 1);
    std::snprintf(places.records[0].stripName[3], sizeof places.records[0].stripName[3], "X4");
    places.records[0].railValue[3] = 100;
    places.count = 1;
  }
  static void Defaults(int32_t position, uint8_t index) {
    auto* bytes = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    std::memcpy(bytes + 221, &position, sizeof position);
    bytes[225] = index;
  }
};

struct Seen {
  int rails = 0;
  std::string field, start, firstRail;
  bool comboEnabled = true;
  std::vector<int> clicks;
  std::vector<std::string> typed;
  std::vector<std::string> fields;  // the field after each typed text
};

int Drive(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<Seen*>(context);
  seen->rails = static_cast<int>(SendDlgItemMessageA(dialog, 10207, CB_GETCOUNT, 0, 0));
  char line[128] = "";
  SendDlgItemMessageA(dialog, 10207, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(line));
  seen->firstRail = line;
  GetDlgItemTextA(dialog, 503, line, sizeof line);
  seen->field = line;
  GetDlgItemTextA(dialog, 506, line, sizeof line);
  seen->start = line;
  seen->comboEnabled = IsWindowEnabled(GetDlgItem(dialog, 10207)) != 0;
  for (const std::string& text : seen->typed) {
    SetDlgItemTextA(dialog, 503, text.c_str());
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(503, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 503)));
    GetDlgItemTextA(dialog, 503, line, sizeof line);
    seen->fields.push_back(line);
  }
  for (int control : seen->clicks) {
    if (control < 0) {
      AutomationSelect(dialog, 10207, -control);
      continue;
    }
    AutomationClick(dialog, control);
  }
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(RailDialogs, TheDefaultRailIsStoredOnlyWhenItChangedAndTheComboListsTheSixtyTwoRails) {
  Seen unchanged;
  unchanged.clicks = {IDOK};
  AutomationAnswerDialog("NewVizazaveSorkapocsKeszBox", Drive, &unchanged);
  EXPECT_EQ(DefaultRailDlg(owner_, owner_), 1);
  EXPECT_EQ(unchanged.rails, kRailCount);
  EXPECT_EQ(unchanged.firstRail, cp1250::FromUtf8("4 .léc......."));
  EXPECT_EQ(unchanged.field, "37");
  EXPECT_EQ(+CurrentProjectSettings().changed, 0);

  Seen changed;
  changed.clicks = {505, -5, IDOK};
  AutomationAnswerDialog("NewVizazaveSorkapocsKeszBox", Drive, &changed);
  EXPECT_EQ(DefaultRailDlg(owner_, owner_), 1);
  EXPECT_EQ(DefaultRailPosition(), 36);
  EXPECT_EQ(DefaultRailIndex(), 5);
  EXPECT_EQ(+CurrentProjectSettings().changed, 1);

  // Cancel keeps the stored values, whatever was chosen.
  CurrentProjectSettings().changed = 0;
  Seen cancelled;
  cancelled.clicks = {501, -9, IDCANCEL};
  AutomationAnswerDialog("NewVizazaveSorkapocsKeszBox", Drive, &cancelled);
  EXPECT_EQ(DefaultRailDlg(owner_, owner_), 0);
  EXPECT_EQ(DefaultRailPosition(), 36);
  EXPECT_EQ(+CurrentProjectSettings().changed, 0);
}

TEST_F(RailDialogs, ADevicesRailCountsFromTheRailsStartAndTypedNumbersOffTheRailAreRefused) {
  // Rail 4 of the place starts at 100: position 5 shows as 105.
  Seen seen;
  seen.typed = {"100", "1500"};
  seen.clicks = {502, IDOK};
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", Drive, &seen);
  int16_t position = 5;
  uint8_t rail = 4;
  EXPECT_EQ(RailPositionDlg(owner_, owner_, 1, 0, position, rail), 1);
  EXPECT_EQ(seen.field, "105");
  EXPECT_EQ(seen.start, "101.");
  EXPECT_EQ(seen.firstRail, cp1250::FromUtf8("4 .léc.......:  X4"));
  ASSERT_EQ(seen.fields.size(), 2u);
  EXPECT_EQ(seen.fields[0], "eleje.......");
  EXPECT_EQ(seen.fields[1], cp1250::FromUtf8("vége........"));
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "101 -100- 1122", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "101 -1500- 1122", 0), 0);
  // The number choice takes the end back to the last number of the rail.
  EXPECT_EQ(position, kRailLastNumber);
  EXPECT_EQ(rail, 4);
}

TEST_F(RailDialogs, AFixedRailCannotBeChosenAndCancelGivesNothingBack) {
  Seen seen;
  seen.clicks = {500, IDCANCEL};
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", Drive, &seen);
  int16_t position = 12;
  uint8_t rail = 1;
  EXPECT_EQ(RailPositionDlg(owner_, owner_, 1, 7, position, rail), 0);
  EXPECT_FALSE(seen.comboEnabled);
  EXPECT_EQ(position, 12);
  EXPECT_EQ(rail, 1);

  // OK takes the fixed rail; the defaults button brings the default position but not
  // the default rail.
  Seen defaults;
  defaults.clicks = {1404, IDOK};
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", Drive, &defaults);
  Seen takeDefaults;
  takeDefaults.clicks = {IDOK};
  AutomationAnswerDialog("NewVizazaveSorkapocsKeszBox", Drive, &takeDefaults);
  EXPECT_EQ(RailPositionDlg(owner_, owner_, 1, 7, position, rail), 1);
  EXPECT_EQ(position, 37);
  EXPECT_EQ(rail, 7);
}

}  // namespace
