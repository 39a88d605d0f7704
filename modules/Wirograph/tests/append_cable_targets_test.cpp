// The targets a user gives the page cables of an append: which numbers the increment
// buttons may take, which cable already holds a break letter between the same ends, a
// break change that is not confirmed, and the rows the cable dialog's filter lets pass.
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <string>

#include "../../../host/tests/golden_png.h"
#include "append/append_cable_dialog.h"
#include "append/append_cables.h"
#include "append/append_cable_targets.h"
#include "append/append_dialog.h"
#include "append/append_places.h"
#include "append/append_state.h"
#include "cp1250.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "temp_drive.h"
#include "wirograph_resources.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

CableIndexEntry Ends(int16_t a, int16_t b, int16_t breakNumber = 0) {
  CableIndexEntry e{1, a, 0, b, 0, {}};
  std::memcpy(reinterpret_cast<uint8_t*>(&e) + 20, &breakNumber, 2);
  return e;
}

AppendPageCable Brought(int32_t targetNumber, int32_t flags, CableIndexEntry ends, int32_t targetBreak = 0) {
  AppendPageCable c;
  c.field = 3;
  c.number = targetNumber;
  c.index = c.targetIndex = ends;
  c.targetField = 5;
  c.targetNumber = targetNumber;
  c.targetBreak = targetBreak;
  c.flags = kCableFlagUsed | flags;
  return c;
}

class AppendCableTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    PageAppend() = PageAppendState{};
    PageAppend().options.clearCableFixed = 0;
    PageAppend().options.clearCableBreak = 0;
    AppendCables() = AppendCableState{};
    AppendCableFilter() = CableSetFilter{};
    FieldUnit().currentField = 5;
    // Field 5 holds cables 1-3 and 5 between places 1 and 2, cable 2 with break B.
    for (int16_t n : {1, 3, 5}) AppendCables().fieldCables[5].push_back({n, Ends(1, 2)});
    AppendCables().fieldCables[5].push_back({2, Ends(2, 1, 2)});
  }
  void TearDown() override {
    AppendCables() = AppendCableState{};
    PageAppend() = PageAppendState{};
    AppendCableFilter() = CableSetFilter{};
  }
};

TEST_F(AppendCableTargets, AFreeNumberSkipsTheFieldsCablesAndNumbersUsersSetButNotAutomaticOnes) {
  std::vector<AppendPageCable>& pages = AppendCables().pageCables;
  pages = {Brought(4, 0, Ends(1, 2)), Brought(6, kCableFlagNumberRequested, Ends(1, 2)), Brought(7, 0, Ends(1, 2))};
  int32_t number = 0;
  ASSERT_EQ(FindFreeCableNumber(0, 1, &number), 1);
  EXPECT_EQ(number, 7);                               // 5 is an existing cable's, 6 a user's; 7 was only numbered
  EXPECT_EQ(FindFreeCableNumber(0, -1, &number), 0);  // 3, 2 and 1 are taken
  pages[0].targetNumber = kAppendCableNumbers;
  EXPECT_EQ(FindFreeCableNumber(0, 1, &number), 0);
  pages[0].targetNumber = 4;
  PageAppend().options.clearCableFixed = 1;  // the numbers are kept: nothing to choose
  EXPECT_EQ(FindFreeCableNumber(0, 1, &number), 0);
}

TEST_F(AppendCableTargets, ABreakLetterIsHeldOnlyByACableBetweenTheSameEnds) {
  std::vector<AppendPageCable>& pages = AppendCables().pageCables;
  pages = {Brought(10, 0, Ends(1, 2)), Brought(11, 0, Ends(2, 1), 3), Brought(12, 0, Ends(1, 4), 4)};
  // B (index 1): cable 2, an existing cable with the ends the other way round.
  CableSetRow holder = CableBreakHolder(0, 1);
  EXPECT_EQ(holder.kind, 1);
  EXPECT_EQ(holder.number, 2);
  EXPECT_EQ(holder.page, -1);
  // C: the second page cable; D is held between other ends; E is free.
  holder = CableBreakHolder(0, 2);
  EXPECT_EQ(holder.page, 1);
  EXPECT_EQ(CableBreakHolder(0, 3).kind, 0);
  EXPECT_EQ(CableBreakHolder(0, 4).kind, 0);
  // Unconfirmed (no answer), the change is undone and nothing moves.
  pages[1].requestedBreak = 3;
  EXPECT_EQ(SetCableTargetBreak(nullptr, 0, 2, true), 0);
  EXPECT_EQ(pages[0].requestedBreak, 0);
  EXPECT_EQ(pages[1].requestedBreak, 3);
  EXPECT_EQ(SetCableTargetBreak(nullptr, 0, 1, false), 0);
  EXPECT_EQ(pages[0].requestedBreak, 0);
}

TEST_F(AppendCableTargets, TheFilterPassesRowsByFieldKindAndPlaces) {
  AppendCables().pageCables = {Brought(10, 0, Ends(1, 4))};
  const std::vector<CableSetRow> rows = CableSetRows();
  // The header of field 5, its cables 1, 2, 3, 5 and the page cable 10, by number.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].kind, 2);
  EXPECT_EQ(rows[5].page, 0);
  CableSetFilter& f = AppendCableFilter();
  const auto passing = [&] {
    int32_t count = 0;
    for (const CableSetRow& row : rows) count += CableWorkRowFilter(row);
    return count;
  };
  EXPECT_EQ(passing(), 6);
  f.existing = 0;
  EXPECT_EQ(passing(), 2);  // the header and the page cable
  f.existing = 1;
  f.fieldMode = 2;
  f.chosenField = 7;
  EXPECT_EQ(passing(), 0);
  f.fieldMode = 1;
  f.placeMode = 2;
  f.place1 = 4;
  f.place2 = 1;
  EXPECT_EQ(passing(), 1);  // only the page cable runs between 1 and 4
  f.placeMode = 1;
  EXPECT_EQ(passing(), 5);  // every cable has an end at place 1
}

// The break number of a page cable between places 1 and 2 of field 5 (whose cables hold
// A and B there): a fixed break asked for by another page cable (C) always counts, the
// other page cables' breaks by the mode: mode 0 those listed before it (C, D), mode 1
// the fixed ones (C, E), mode 2 none. A fixed break keeps its number when free and is
// "no letter" (63) without one.
TEST_F(AppendCableTargets, TheBreakNumberOfEachModeCountsItsOwnCables) {
  AppendCables().fieldCables[5].push_back({6, Ends(1, 2, 1)});
  const struct {
    int32_t mode;
    int32_t ownBreak;
    bool ownFixed;
    int32_t expected;
  } cases[] = {
      {0, 7, false, 5}, {0, 7, true, 5},  {1, 4, true, 4}, {1, 5, true, 4},
      {1, 0, true, 63}, {2, 5, true, 5},  {2, 3, true, 4}, {1, 7, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " break " << c.ownBreak);
    std::vector<AppendPageCable>& pages = AppendCables().pageCables;
    pages = {Brought(8, kCableFlagBreakRequested, Ends(1, 2), 3), Brought(9, 0, Ends(2, 1), 4),
             Brought(12, 0, Ends(1, 2), 5), Brought(10, 0, Ends(1, 2), c.ownBreak)};
    pages[0].breakMark = 1;
    pages[2].breakMark = 1;
    pages[3].breakMark = c.ownFixed ? 1 : 0;
    EXPECT_EQ(CableBreakNumberFind(3, c.mode), c.expected);
  }
}

// With the place filter by field, a cable passes the first switch when both its end
// places lie in the target field, the second when they do not both lie there.
TEST_F(AppendCableTargets, ThePlaceFilterByFieldLooksAtTheFieldsOfTheEndPlaces) {
  TargetPlaceList& places = AppendTargetPlaces();
  places = TargetPlaceList{};
  places.records.resize(4);
  places.records[1].field = 5;
  places.records[3].field = 7;  // place 1 has no field: the target's own
  places.count = 4;
  CableSetRow inside, outside;
  inside.field = outside.field = 5;
  inside.entry = Ends(1, 2);
  outside.entry = Ends(2, 4);
  CableSetFilter& f = AppendCableFilter();
  f.inside = 1;
  f.outside = 0;
  EXPECT_TRUE(CableWorkRowFilter(inside));
  EXPECT_FALSE(CableWorkRowFilter(outside));
  f.inside = 0;
  f.outside = 1;
  EXPECT_FALSE(CableWorkRowFilter(inside));
  EXPECT_TRUE(CableWorkRowFilter(outside));
  places = TargetPlaceList{};
}

TEST_F(AppendCableTargets, NumbersAreShownFromTheFieldsFirstCableNumber) {
  FieldNameTable& names = ProjectFieldNames();
  const int32_t kept = names.indent[4];
  names.indent[4] = 100;
  EXPECT_EQ(CableNumberText(5, 3), "102.");
  EXPECT_EQ(CableNumberText(5, kAppendCableNumbers + 1), "???");
  names.indent[4] = 0;  // no first number given: from 1
  EXPECT_EQ(CableNumberText(5, 3), "3.");
  names.indent[4] = kept;
  EXPECT_EQ(CableBreakText(3, true), "C");
  EXPECT_EQ(CableBreakText(kCableNoBreak, true), "-");
}

// A "*" cable the append renumbers takes the number the user sees in its target field
// into characters 6 to 8 of its name, with leading zeros; what stands before stays.
TEST_F(AppendCableTargets, ARenumberedStarCableNamesTheShownNumberOfItsTargetField) {
  FieldNameTable& names = ProjectFieldNames();
  const int32_t kept = names.indent[4];
  struct Case {
    int32_t first;
    const char* digits;
  };
  for (const Case& c : {Case{1, "015"}, Case{100, "114"}, Case{1990, "004"}}) {
    names.indent[4] = c.first;
    PageAppend().sourceField = 3;
    AppendPageCable cable;
    cable.field = 3;
    cable.number = 2;
    cable.index = Ends(1, 2);
    cable.requestedNumber = 15;
    cable.record.markChar = '*';
    std::memcpy(cable.record.fieldText, "-W", 2);
    AppendCables().pageCables = {cable};
    CableWorkListBuild(nullptr);
    const AppendPageCable& built = AppendCables().pageCables[0];
    EXPECT_EQ(built.targetNumber, 15);
    EXPECT_TRUE(built.flags & kCableFlagRenumbered);
    EXPECT_EQ(std::string(built.record.fieldText, 8), std::string("-W   ") + c.digits) << "first number " << c.first;
  }
  names.indent[4] = kept;
}

// With the fixings kept, a number the user asked for is given out before the numbers of
// fixed and plain cables met earlier in the list, and a fixed cable's before a plain one's.
TEST_F(AppendCableTargets, RequestedNumbersAreGivenOutBeforeFixedAndPlainCables) {
  PageAppend().sourceField = 3;
  const auto cable = [](int32_t number, int32_t requested, int32_t fixed) {
    AppendPageCable c;
    c.field = 3;
    c.number = number;
    c.index = Ends(1, 2);
    c.requestedNumber = requested;
    c.fixed = fixed;
    return c;
  };
  // All three want number 4 of field 5; who comes later takes the smallest free number.
  AppendCables().pageCables = {cable(4, 0, 0), cable(4, 0, 1), cable(9, 4, 0)};
  CableWorkListBuild(nullptr);
  const std::vector<AppendPageCable>& built = AppendCables().pageCables;
  EXPECT_EQ(built[2].targetNumber, 4) << "the requested number";
  EXPECT_FALSE(built[2].flags & kCableFlagNumberChanged);
  EXPECT_EQ(built[1].targetNumber, 1) << "the fixed cable next";
  EXPECT_EQ(built[0].targetNumber, 2) << "the plain cable last";
}

// A cable appended into its own field that asks for a number another cable of the field
// holds gives way like any other, its old number freed; the number it asked for fixes it.
TEST_F(AppendCableTargets, ACableStayingInItsFieldTakesARequestedNumberOnlyWhenFree) {
  PageAppend().sourceField = 5;
  const auto cable = [](int32_t number, int32_t requested) {
    AppendPageCable c;
    c.field = 5;
    c.number = number;
    c.index = Ends(1, 2);
    c.requestedNumber = requested;
    return c;
  };
  struct Case {
    int32_t requested, expected;
    bool changed;
  };
  for (const Case& t : {Case{2, 1, true}, Case{4, 4, false}}) {
    AppendCables().fieldNumbers[5] = {1, 2, 3};  // what the field's cable file holds
    AppendCables().pageCables = {cable(1, t.requested), cable(2, 0)};
    CableTargetAssign(0, nullptr);
    CableTargetAssign(1, nullptr);
    const std::vector<AppendPageCable>& built = AppendCables().pageCables;
    EXPECT_EQ(built[0].targetNumber, t.expected) << "requested " << t.requested;
    EXPECT_EQ(built[1].targetNumber, 2);
    EXPECT_EQ((built[0].flags & kCableFlagNumberChanged) != 0, t.changed);
    EXPECT_EQ(built[0].fixed, 1);
    EXPECT_TRUE(AppendCables().fieldNumbers[5].count(t.expected));
  }
}

// The cable copy settings dialog with the module's resources, over one page cable of
// field 3 that the append brings to field 5.
class AppendCableDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(resources_.loaded());
    PageAppend() = PageAppendState{};
    PageAppend().sourceField = 3;
    PageAppend().options.clearCableFixed = 0;
    PageAppend().options.clearCableBreak = 0;
    AppendCables() = AppendCableState{};
    AppendCableFilter() = CableSetFilter{};
    FieldUnit().currentField = 5;
    AppendPageCable cable;
    cable.field = 3;
    cable.number = 1;
    cable.index = Ends(1, 2);
    AppendCables().pageCables = {cable};
    // The cables collected before the dialog opens, as after the page append's scan.
    CableWorkListBuild(nullptr);
  }
  void TearDown() override {
    for (const char* name : {"CableCopySetBox", "SetNewCableToBreakInDlgBox", "KabelSorSzamBox"})
      AutomationAnswerDialog(name, nullptr, nullptr);
    AppendCables() = AppendCableState{};
    PageAppend() = PageAppendState{};
  }
  TempDrive drive_;
  WirographResources resources_{drive_};
};

struct Seen {
  BOOL okAtStart = TRUE, okAfterChange = FALSE;
  int32_t breakAsked = 0, numberAsked = 0;
  int32_t button = IDCANCEL;
};

int ChooseRow(HWND dialog, const char*, void* row) {
  AutomationSelect(dialog, 1801, *static_cast<int*>(row));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int ChangeEverything(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<Seen*>(context);
  seen->okAtStart = IsWindowEnabled(GetDlgItem(dialog, IDOK));
  AutomationClick(dialog, 22030);  // the break dialog: letter E
  seen->breakAsked = AppendCables().pageCables[0].requestedBreak;
  AutomationClick(dialog, 22032);  // the number dialog: number 10
  seen->numberAsked = AppendCables().pageCables[0].requestedNumber;
  seen->okAfterChange = IsWindowEnabled(GetDlgItem(dialog, IDOK));
  AutomationClick(dialog, seen->button);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(AppendCableDialog, CancelGivesThePageCableBackItsTargetsAndOkWaitsForAChange) {
  int breakRow = 4, numberRow = 9;  // every number is listed: row n - 1 is number n
  AutomationAnswerDialog("SetNewCableToBreakInDlgBox", ChooseRow, &breakRow);
  AutomationAnswerDialog("KabelSorSzamBox", ChooseRow, &numberRow);
  Seen seen;
  AutomationAnswerDialog("CableCopySetBox", ChangeEverything, &seen);
  ShowCableCopySetBox(resources_.owner());
  EXPECT_FALSE(seen.okAtStart);
  EXPECT_EQ(seen.breakAsked, 5);
  EXPECT_EQ(seen.numberAsked, 10);
  EXPECT_TRUE(seen.okAfterChange);
  const AppendPageCable& cable = AppendCables().pageCables[0];
  EXPECT_EQ(cable.requestedBreak, 0);
  EXPECT_EQ(cable.requestedNumber, 0);
  // With OK the targets stand, and the work list gives them to the cable.
  seen.button = IDOK;
  ShowCableCopySetBox(resources_.owner());
  EXPECT_EQ(cable.requestedNumber, 10);
  EXPECT_EQ(cable.targetNumber, 10);
  EXPECT_EQ(cable.targetBreak, 5);
}

TEST_F(AppendCableDialog, ThePlaceListsHeadingReadsInCodePage1250) {
  std::string headings[2];
  AutomationAnswerDialog("CableCopySetBox", [](HWND dialog, const char*, void* out) {
    auto* seen = static_cast<std::string*>(out);
    for (int i = 0; i < 2; ++i) {
      char text[64] = "";
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT;
      column.pszText = text;
      column.cchTextMax = sizeof text;
      SendDlgItemMessageA(dialog, i == 0 ? 10201 : 10402, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
      seen[i] = text;
    }
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, headings);
  ShowCableCopySetBox(resources_.owner());
  for (const std::string& heading : headings) EXPECT_EQ(heading, "Szereléshely"_cp.c_str());
}

struct Measured {
  RECT frame{}, list{}, ok{}, client{};
};

int Measure(HWND dialog, const char*, void* context) {
  auto* m = static_cast<Measured*>(context);
  GetWindowRect(dialog, &m->frame);
  GetClientRect(dialog, &m->client);
  GetWindowRect(GetDlgItem(dialog, 1828), &m->list);
  GetWindowRect(GetDlgItem(dialog, IDOK), &m->ok);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(AppendCableDialog, AStoredLargerSizeGivesTheCableListTheRoomAndKeepsOkAtTheCorner) {
  AppendSettingsReset();
  Measured unplaced, design, larger;
  AutomationAnswerDialog("CableCopySetBox", Measure, &unplaced);
  ShowCableCopySetBox(resources_.owner());
  // The layout follows a stored place and size: first the template's own size.
  PageAppendSettings& set = AppendSettings();
  set.cableX = unplaced.frame.left;
  set.cableY = unplaced.frame.top;
  set.cableWidth = unplaced.frame.right - unplaced.frame.left;
  set.cableHeight = unplaced.frame.bottom - unplaced.frame.top;
  AutomationAnswerDialog("CableCopySetBox", Measure, &design);
  ShowCableCopySetBox(resources_.owner());
  set.cableWidth += 200;
  set.cableHeight += 100;
  AutomationAnswerDialog("CableCopySetBox", Measure, &larger);
  ShowCableCopySetBox(resources_.owner());
  EXPECT_EQ(larger.list.right - larger.list.left, design.list.right - design.list.left + 200);
  EXPECT_EQ(larger.list.bottom - larger.list.top, design.list.bottom - design.list.top + 100);
  // OK keeps its distance from the bottom right corner of the window.
  EXPECT_EQ(larger.frame.right - larger.ok.right, design.frame.right - design.ok.right);
  EXPECT_EQ(larger.frame.bottom - larger.ok.bottom, design.frame.bottom - design.ok.bottom);
  AppendSettingsReset();
}

struct DoubleClickSeen {
  int column = 0;
  int breakDialogs = 0;
};

int CountBreakDialog(HWND, const char*, void* context) {
  ++static_cast<DoubleClickSeen*>(context)->breakDialogs;
  return AUTOMATION_DIALOG_DONE;
}

int DoubleClickColumn(HWND dialog, const char*, void* context) {
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = GetDlgItem(dialog, 1828);
  click.hdr.idFrom = 1828;
  click.hdr.code = NM_DBLCLK;
  click.iItem = 0;
  click.iSubItem = static_cast<DoubleClickSeen*>(context)->column;
  SendMessageA(dialog, WM_NOTIFY, 1828, reinterpret_cast<LPARAM>(&click));
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(AppendCableDialog, ADoubleClickOpensTheBreakDialogFromTheFourthAndNinthColumnsOnly) {
  const struct {
    int column;
    int breakDialogs;
  } cases[] = {{3, 1}, {8, 1}, {4, 0}, {6, 0}, {7, 0}};
  for (const auto& c : cases) {
    DoubleClickSeen seen;
    seen.column = c.column;
    AutomationAnswerDialog("SetNewCableToBreakInDlgBox", CountBreakDialog, &seen);
    AutomationAnswerDialog("CableCopySetBox", DoubleClickColumn, &seen);
    ShowCableCopySetBox(resources_.owner());
    EXPECT_EQ(seen.breakDialogs, c.breakDialogs) << "column " << c.column;
  }
}

int CaptureCableList(HWND dialog, const char*, void* file) {
  HWND list = GetDlgItem(dialog, 1828);
  UpdateWindow(list);
  GdiSaveWindowPng(list, static_cast<const char*>(file));
  return AUTOMATION_DIALOG_DONE;
}

// The cable list of the dialog as opened now, against the picture `name`.png.
void CableListMatches(HWND owner, const std::string& name) {
  const std::string file =
      (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()) + ".png")).string();
  AutomationAnswerDialog("CableCopySetBox", CaptureCableList, const_cast<char*>(file.c_str()));
  ShowCableCopySetBox(owner);
  ExpectGoldenPng(file, name + ".png");
  std::filesystem::remove(file);
}

// The page cable of field 3 given number 7 in field 5, its break cleared: the header of
// field 5, then the cable's row in the confirmed colour with its former field, number
// and break and what became of them.
TEST_F(AppendCableDialog, TheCableRowsShowWhatBecomesOfEachPageCable) {
  AppendPageCable& cable = AppendCables().pageCables[0];
  cable.requestedNumber = 7;
  std::strcpy(cable.record.fieldText, "W-001");
  std::strcpy(cable.record.groupName, "NYY");
  std::strcpy(cable.record.typeName, "NYY-J 3x1,5");
  cable.record.zero78 = 1;
  cable.record.length = 12.5;
  cable.record.spareCores = 3;
  CableListMatches(resources_.owner(), "cable_copy_rows");
}

// A filter that no row passes leaves the list its empty row, in grey with red text.
TEST_F(AppendCableDialog, AFilterNoRowPassesLeavesTheEmptyListRow) {
  AppendCableFilter().fieldMode = 2;
  AppendCableFilter().chosenField = 7;
  CableListMatches(resources_.owner(), "cable_copy_empty");
}

}  // namespace

namespace {

// Where the rows of the cable copy dialog stand, in client coordinates.
struct Rows {
  RECT placeLeft{}, placeRight{}, filter{}, cables{}, help{}, ok{}, firstGroup{}, lastGroup{};
};

RECT ChildOf(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int MeasureRows(HWND dialog, const char*, void* context) {
  auto* rows = static_cast<Rows*>(context);
  const std::pair<RECT*, int> parts[] = {{&rows->placeLeft, 10405}, {&rows->placeRight, 10207},
                                         {&rows->filter, 32208},    {&rows->cables, 32203},
                                         {&rows->help, 2082},       {&rows->ok, IDOK},
                                         {&rows->firstGroup, 32301}, {&rows->lastGroup, 32307}};
  for (const auto& [rect, id] : parts) *rect = ChildOf(dialog, id);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The dialog opened at the stored size of its template plus the growth.
Rows RowsAt(HWND owner, int wider, int taller, RECT* window = nullptr) {
  AppendSettingsReset();
  Measured unplaced;
  AutomationAnswerDialog("CableCopySetBox", Measure, &unplaced);
  ShowCableCopySetBox(owner);
  PageAppendSettings& set = AppendSettings();
  set.cableX = set.cableY = 0;
  set.cableWidth = unplaced.frame.right - unplaced.frame.left + wider;
  set.cableHeight = unplaced.frame.bottom - unplaced.frame.top + taller;
  if (window) *window = RECT{0, 0, set.cableWidth, set.cableHeight};
  Rows rows;
  AutomationAnswerDialog("CableCopySetBox", MeasureRows, &rows);
  ShowCableCopySetBox(owner);
  AppendSettingsReset();
  return rows;
}

int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

TEST_F(AppendCableDialog, TheRowsStandOneUnderTheOtherAndTheFilterKeepsARowOfItsOwn) {
  const Rows design = RowsAt(resources_.owner(), 0, 0);
  // The two place frames share the top row; the filter switches lie under it, then the
  // cable list, the panel groups above the buttons in a window this narrow.
  EXPECT_EQ(design.placeLeft.top, design.placeRight.top);
  EXPECT_LT(design.placeLeft.right, design.placeRight.left);
  EXPECT_GT(design.filter.top, design.placeLeft.bottom);
  EXPECT_GT(design.cables.top, design.filter.bottom);
  EXPECT_GT(design.firstGroup.top, design.cables.bottom);
  EXPECT_LT(design.firstGroup.bottom, design.ok.top);
  EXPECT_EQ(design.help.top, design.ok.top);
  EXPECT_LT(design.help.left, design.firstGroup.right) << "help at the left under the groups";
  // A window more than 1.25 times its design height gives the place lists more room:
  // the frame height times (ratio - 0.25).
  RECT window{};
  const Rows tall = RowsAt(resources_.owner(), 0, 600, &window);
  RECT client{};
  {
    Measured unplaced;
    AutomationAnswerDialog("CableCopySetBox", Measure, &unplaced);
    ShowCableCopySetBox(resources_.owner());
    client = unplaced.client;
  }
  const double ratio = static_cast<double>(window.bottom) / client.bottom;
  ASSERT_GT(ratio, 1.25);
  EXPECT_EQ(Height(tall.placeLeft), static_cast<int>(Height(design.placeLeft) * (ratio - 0.25)));
  EXPECT_EQ(Height(tall.placeRight), Height(tall.placeLeft));
  EXPECT_GT(tall.cables.top, tall.filter.bottom);
  EXPECT_EQ(Height(tall.filter), Height(design.filter));
  // A window wide enough for three buttons, the four groups and ten frame widths puts
  // the groups on the button row after help, and the cable list reaches further down.
  const Rows wide = RowsAt(resources_.owner(), 700, 0);
  EXPECT_EQ(wide.firstGroup.bottom, wide.ok.bottom);
  EXPECT_GT(wide.firstGroup.left, wide.help.right);
  EXPECT_LT(wide.lastGroup.right, wide.ok.left);
  EXPECT_GT(wide.cables.bottom, design.cables.bottom);
}

namespace {

struct NotLoaded {
  int rowsAtStart = 0, rowsWithout = 0;
  COLORREF back = 0;
  bool redText = false;
};

int LoseTheCollection(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<NotLoaded*>(context);
  HWND list = GetDlgItem(dialog, 1828);
  seen->rowsAtStart = static_cast<int>(ListView_GetItemCount(list));
  // The work list freed under the open dialog: the next fill has nothing to show.
  AppendCableWorkListFree();
  AutomationClick(dialog, 32113);
  seen->rowsWithout = static_cast<int>(ListView_GetItemCount(list));
  // The row as the list paints it: grey, the text in red.
  RECT row{};
  ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS);
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, row.right - row.left, row.bottom - row.top, nullptr,
                                nullptr, nullptr, nullptr);
  HDC dc = GetDC(window);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = 1828;
  item.hwndItem = list;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, row.right - row.left, row.bottom - row.top};
  SendMessageA(dialog, WM_DRAWITEM, 1828, reinterpret_cast<LPARAM>(&item));
  seen->back = GetPixel(dc, item.rcItem.right - 2, 1);
  for (int x = 0; x < item.rcItem.right && !seen->redText; ++x)
    for (int y = 0; y < item.rcItem.bottom && !seen->redText; ++y) seen->redText = GetPixel(dc, x, y) == RGB(255, 0, 0);
  ReleaseDC(window, dc);
  DestroyWindow(window);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

}  // namespace

// Opened before the cables were collected, the dialog collects them itself; a list
// without them says so in one grey row.
TEST_F(AppendCableDialog, WithoutItsCablesTheListSaysTheDataIsNotLoaded) {
  AppendCables().built = false;
  NotLoaded seen;
  AutomationAnswerDialog("CableCopySetBox", LoseTheCollection, &seen);
  ShowCableCopySetBox(resources_.owner());
  EXPECT_EQ(seen.rowsAtStart, 2) << "the header of field 5 and the page cable";
  EXPECT_EQ(seen.rowsWithout, 1);
  EXPECT_EQ(seen.back, RGB(192, 192, 192));
  EXPECT_TRUE(seen.redText);
}
