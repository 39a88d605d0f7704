// The marker commands as a module runs them: placing areas and texts, deleting them, the
// list editor with its deletion, and the selection of a field's marked state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "command_sequencer.h"
#include "marked_plans.h"
#include "point_input.h"
#include "record_api.h"
#include "segbase.h"
#include "work_area.h"
#include "volmark_fixture.h"

// Runs marker commands by their ids through the exported entry point, with a recording function in
// place of the module's callback. A command that needs points waits in the shared point input
// state, and the fixture fills in a result there and finishes the input, which hands the point to
// the waiting step at once. Dialogs open inside the command's own call, so their answers have to
// be registered before it is run. Results are then read back from the drawing's record table, the
// live marker state and the page words, and for the field selection dialog also from the data
// units.
#define VM(name) Export<decltype(&name)>(#name)

namespace {

// Global because the commands take a plain function pointer, which cannot carry the fixture; SetUp
// empties it so that no test sees another's calls.
std::vector<int32_t> g_Calls;
void Callback(int32_t changes) { g_Calls.push_back(changes); }

// One record read back from the drawing. The points are x, y pairs in a flat list, so a line of n
// points gives 2n numbers; a text has its single position there, and for a line the text stays
// empty.
struct Element {
  int32_t graphicType;
  uint8_t type;
  std::vector<double> points;
  std::string text;
};

class MarkerCommandTest : public VolmarkTest {
 protected:
  // Start comes before everything that goes through host_ or the live state. The selected kind is
  // set after the built-in defaults, so that filling in the defaults cannot overwrite it.
  void SetUp() override {
    VolmarkTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Template"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Projects"));
    Start();
    host_->EditAllowed = 1;
    VM(MarkerStateBuiltInDefaults)(&Live());
    Live().SelectedKind = 3;
    Page(3);
    g_Calls.clear();
  }
  // Commands restart after a finished marker, so a test that stops at a failed assertion can leave
  // a step waiting; it is cleared while the environment still stands. DataBaseStop also runs after
  // tests that never started the data base.
  void TearDown() override {
    ProcessClear();
    DataBaseStop();
    VolmarkTest::TearDown();
  }
  // A view into the work area's raw bytes, not a copy: writing through it changes what the
  // commands see, and a snapshot has to be taken by value.
  MarkerState& Live() { return *reinterpret_cast<MarkerState*>(ell()->MarkerState); }
  // The page number lies at an odd byte offset in the record, hence memcpy instead of an int16_t
  // pointer.
  void Page(int16_t page) { std::memcpy(ell()->PageFieldRecord + 11, &page, sizeof page); }
  void Run(uint32_t id) { VM(ExecuteMarkeredCommand)(id, Callback); }
  // A point entered as typed coordinates; the running step gets it.
  void Click(double x, double y) {
    PointInputState* input = PointInputStateRecord();
    // A failed assertion here leaves this helper but not the test, so the later expectations still
    // run and fail as well.
    ASSERT_EQ(IsPointInputFlag(), 1);
    input->ComputedPoint[0] = x;
    input->ComputedPoint[1] = y;
    input->PointResult = POINT_RESULT_COMPUTED;
    PointInputFinish();
  }
  // Does nothing when no input is waiting, so it can be called whether or not the command has
  // already ended.
  void Escape() {
    if (!IsPointInputFlag()) return;
    PointInputStateRecord()->PointResult = POINT_RESULT_CANCEL;
    PointInputFinish();
  }
  std::vector<Element> Elements() {
    std::vector<Element> out;
    // The walk uses the table's one shared read position: it starts from the top here, and a walk
    // begun by the caller would lose its place.
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      Element e{GetGrafikType(), type, {}, {}};
      // The graphic type is available once the record is reached, but the content has to be loaded
      // before GetText or GetLine can return it.
      record_data_read(type);
      if (type == REC_TEXT) {
        TextAttrib a{};
        int32_t n = 0;
        double at[2];
        char chars[MAX_TEXT_CHARS + 1] = {};
        GetText(&a, &n, at, chars);
        e.text.assign(chars, static_cast<size_t>(n));
        e.points = {at[0], at[1]};
      } else {
        LineAttrib a{};
        int32_t n = 0;
        // Sized for the largest line before the count is known, then cut to the n points really
        // returned.
        std::vector<double> p(2 * (MAX_WORK_POINTS + 1));
        GetLine(&a, &n, p.data());
        p.resize(static_cast<size_t>(2 * n));
        e.points = p;
      }
      out.push_back(e);
    }
    return out;
  }
  std::vector<int32_t> Types() {
    std::vector<int32_t> t;
    for (const Element& e : Elements()) t.push_back(e.graphicType);
    return t;
  }
  // Compares with a tolerance because rounded corners are computed values. The bound i + 1 keeps
  // an empty list from being read.
  static bool HasPoint(const Element& e, double x, double y) {
    for (size_t i = 0; i + 1 < e.points.size(); i += 2)
      if (std::fabs(e.points[i] - x) < 1e-6 && std::fabs(e.points[i + 1] - y) < 1e-6) return true;
    return false;
  }
  void Line(int32_t graphicType, double at) {
    const double points[4] = {at, at, at + 10.0, at + 5.0};
    LineAttrib line{0, 3, 1};
    SetLine(&line, 2, points);
    SetWriteGrafikType(graphicType);
    record_write(REC_POLYLINE);
    // The write type stays in force until changed, so it is put back to 0; otherwise the next
    // plain record would become a marker.
    SetWriteGrafikType(0);
  }
};

TEST_F(MarkerCommandTest, RectangleAndPolygonMarkersAreWrittenBeneathThePlanAndTheCommandRestarts) {
  Line(0, 50.0);
  Run(31725);
  Click(0, 0);
  Click(40, 20);
  // Kind 3: outline, background fill and pattern fill, before the plan's own line.
  EXPECT_EQ(Types(), (std::vector<int32_t>{10126, 10127, 10128, 0}));
  // The word of page 3 is at index 2, and kind k has bit k + 2, so kind 3 sets bit 5.
  EXPECT_EQ(+ell()->PageMarkerWords[2], 1 << 5);
  ASSERT_FALSE(g_Calls.empty());
  EXPECT_EQ(g_Calls.back() & 2, 2);
  EXPECT_EQ(IsPointInputFlag(), 1);  // ready for the next marker

  // The outline switched off with the attribute tools: the kind loses it.
  Click(60, 60);
  // Cleared between the two points: the command has to look at the flag when the marker is
  // finished, not when it was begun.
  host_->BaseStateRecord->ConstructionFlags &= ~2;
  Click(80, 70);
  EXPECT_EQ(Live().Kinds[3].Flags & 1, 0);
  // The second marker adds a background and a pattern but no outline. Records of the same type
  // stand together, so the new ones are not simply put behind the first marker.
  EXPECT_EQ(Types(), (std::vector<int32_t>{10126, 10127, 10127, 10128, 10128, 0}));
  Escape();
  EXPECT_EQ(IsPointInputFlag(), 0);

  // The polygon ends on the point entered twice.
  Live().SelectedKind = 2;
  Run(31726);
  for (auto [x, y] : {std::pair{100.0, 100.0}, {110.0, 100.0}, {110.0, 110.0}, {110.0, 110.0}}) Click(x, y);
  const std::vector<Element> all = Elements();
  // The pattern of kind 2: 10111 + 5 * 2 + 2 = 10123.
  const auto pattern = std::find_if(all.begin(), all.end(), [](const Element& e) { return e.graphicType == 10123; });
  ASSERT_NE(pattern, all.end());
  EXPECT_EQ(pattern->points.size(), 8u);  // three points closed by the first
  EXPECT_TRUE(HasPoint(*pattern, 100, 100));
  Escape();
}

TEST_F(MarkerCommandTest, RoundedRectanglesTakeTheRadiusFromTheSecondPointOrTheDialog) {
  Run(31727);
  Click(0, 0);
  Click(20, 10);  // stadium of 20 x 10: radius 5
  // The first two points gave the radius, and this one is the corner opposite the first. In the
  // box of 100 x 50 the lower edge therefore ends at x = 100 - 5 = 95 and the right edge begins at
  // y = 5.
  Click(100, 50);
  std::vector<Element> all = Elements();
  ASSERT_EQ(all.size(), 3u);
  // The pattern fill is the last of the three records. With more markers the newest pattern is
  // again last, hence the indices 5 and 8 further down.
  EXPECT_TRUE(HasPoint(all[2], 95, 0));
  EXPECT_TRUE(HasPoint(all[2], 100, 5));
  EXPECT_FALSE(HasPoint(all[2], 0, 0));
  Escape();

  // Radius 30 does not fit a box 40 wide: the stadium of the box.
  AutomationAnswerDialog("Markered_Set_Radius", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 32001, "30");
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Run(31728);
  Click(200, 0);
  Click(240, 100);
  all = Elements();
  ASSERT_EQ(all.size(), 6u);
  // Half the width is 20, less than the 30 asked for, so the radius becomes 20 and the arcs meet
  // at x = 200 + 20 = 220 on both short sides.
  EXPECT_TRUE(HasPoint(all[5], 220, 0));
  EXPECT_TRUE(HasPoint(all[5], 220, 100));
  EXPECT_FALSE(HasPoint(all[5], 200, 0));
  Escape();

  // A radius below the least is taken as 0.5.
  AutomationAnswerDialog("Markered_Set_Radius", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 32001, "0.3");
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Run(31728);
  Click(300, 0);
  Click(340, 20);
  all = Elements();
  ASSERT_EQ(all.size(), 9u);
  // 340 - 0.5 = 339.5; the 0.3 as typed would have given 339.7.
  EXPECT_TRUE(HasPoint(all[8], 339.5, 0));
  Escape();
}

TEST_F(MarkerCommandTest, DeletingThePageTakesOnlyTheSelectedKindAndTheAutomaticMarkersOnlyOfKindsZeroAndOne) {
  Line(10101, 1.0);  // automatic kind 0
  Line(10126, 2.0);  // kind 3 outline
  Line(10121, 3.0);  // kind 2 outline
  Line(0, 4.0);
  AutomationSetKeyState(VK_CONTROL, TRUE);
  Run(31733);
  // The simulated key stays down until released, and the next command has to run without it.
  AutomationSetKeyState(VK_CONTROL, FALSE);
  EXPECT_EQ(Types(), (std::vector<int32_t>{10101, 10121, 0}));
  Run(31734);
  // Kind 3 is still selected, yet the outline of kind 2 goes: this command does not look at the
  // selection. The automatic marker stays until Shift is held.
  EXPECT_EQ(Types(), (std::vector<int32_t>{10101, 0}));
  AutomationSetKeyState(VK_SHIFT, TRUE);
  Run(31734);
  AutomationSetKeyState(VK_SHIFT, FALSE);
  EXPECT_EQ(Types(), (std::vector<int32_t>{0}));
  // A command that needs a kind does nothing on an unmarked field.
  Live().SelectedKind = -4;
  Line(10126, 2.0);
  Run(31733);
  EXPECT_EQ(Types(), (std::vector<int32_t>{0, 10126}));
}

TEST_F(MarkerCommandTest, TheTextIsWrittenWithTheKindsTextTypeAndCancelLeavesTheAttribute) {
  // Static because the dialog's answer is a function without captures; it is set to zero
  // separately so that a repeated run starts counting anew.
  static int opened = 0;
  opened = 0;
  AutomationAnswerDialog("Markered_TextBox", [](HWND dialog, const char*, void*) {
    // The command opens the text box again after the text is placed. The first opening gives the
    // text and the second cancels, which ends the command; answering OK every time would leave it
    // waiting for another point.
    if (++opened == 1) {
      AutomationSetText(dialog, 305, "Ideiglenes");
      AutomationClick(dialog, IDOK);
    } else {
      AutomationClick(dialog, IDCANCEL);
    }
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Live().SelectedKind = 4;
  const TextAttrib before = host_->BaseStateRecord->TextAttribSetting;
  Run(31729);
  Click(10, 20);
  const std::vector<Element> all = Elements();
  ASSERT_EQ(all.size(), 1u);
  // The text type of kind 4: 10111 + 5 * 4 + 3 = 10134.
  EXPECT_EQ(all[0].graphicType, 10134);
  EXPECT_EQ(all[0].text, "Ideiglenes");
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(std::memcmp(&before, &host_->BaseStateRecord->TextAttribSetting, sizeof before), 0);
  EXPECT_EQ(IsPointInputFlag(), 0);
}

TEST_F(MarkerCommandTest, TheSelectionListHookDeletesOnlyMarkerElements) {
  Run(31725);
  Click(0, 0);
  Click(40, 20);
  Escape();
  ASSERT_EQ(Types(), (std::vector<int32_t>{10126, 10127, 10128}));
  TextAttrib attrib{};
  attrib.height = 5.0;
  attrib.width = 2.0;
  const double at[2] = {100.0, 100.0};
  SetText(&attrib, 4, at, "Jel!");
  SetWriteGrafikType(10129);
  record_write(REC_TEXT);
  SetWriteGrafikType(0);
  Line(0, 200.0);
  // Through the selection list's hook, by address: the text goes, the plan's line stays.
  int32_t text = 0, line = 0;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    // The address is that of the record the walk stands on, so it has to be taken during the walk.
    if (GetGrafikType() == 10129) text = get_record_adress(1002);
    if (GetGrafikType() == 0) line = get_record_adress(1002);
  }
  ASSERT_GT(text, 0);
  // The refused deletion comes first, while the table is unchanged and both addresses still hold.
  EXPECT_EQ(VM(MarkerDesignationDelete)(line), 0);
  EXPECT_EQ(VM(MarkerDesignationDelete)(text), 1);
  EXPECT_EQ(Types(), (std::vector<int32_t>{10126, 10127, 10128, 0}));
  EXPECT_EQ(VM(MarkerDesignationDelete)(-2), 0);
}

// Handed to the dialog's answer through its context pointer. cancelEnabled starts as true, so
// finding it false also proves that the answer ran.
struct EditorScript {
  int step = 0;
  bool cancelEnabled = true;
};

TEST_F(MarkerCommandTest, TheListEditorRepairsPositionsAndANameTypedIntoThePlaceholderMakesAKind) {
  Live().Kinds[3].Position = 3;  // kinds 2 and 3 share a position
  static EditorScript script;
  script = EditorScript{};
  AnswerBox(IDOK);
  AutomationAnswerDialog("Markered_SetBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<EditorScript*>(context);
    s->cancelEnabled = IsWindowEnabled(GetDlgItem(dialog, IDCANCEL));
    // Rows: the four kinds and the placeholder.
    AutomationSelect(dialog, 1651, 4);
    AutomationSetText(dialog, 32111, "Ideiglenes");
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &script);
  Run(31724);
  // The repair has already changed the state before the user does anything, and the editor then
  // offers no Cancel.
  EXPECT_FALSE(script.cancelEnabled);
  EXPECT_EQ(Live().Kinds[3].Position, 4);
  EXPECT_EQ(Live().Kinds[2].Position, 3);
  EXPECT_STREQ(Live().Kinds[4].Name, "Ideiglenes");
  EXPECT_EQ(Live().Kinds[4].Position, 5);
  // The selection follows the row chosen in the list, from kind 3 to the new kind 4.
  EXPECT_EQ(Live().SelectedKind, 4);
  // The new placeholder was dropped at OK.
  EXPECT_EQ(Live().Kinds[5].Position, 0);
}

TEST_F(MarkerCommandTest, LoadingATemplateAddsItsNewKindsAndKeepsAKindOfTheSameLook) {
  MarkerState from{};
  VM(MarkerStateBuiltInDefaults)(&from);
  std::strcpy(from.Kinds[4].Name, "Iroda");
  // A position of 0 means a free kind, and the template writer stops at the first free one, so the
  // added kind has to follow the four built-in ones directly.
  from.Kinds[4].Position = 5;
  from.Kinds[4].Flags = 1;
  from.Kinds[4].Brush = BrushAttrib{2, 5, 7, 0};
  VM(MarkerTemplateWrite)(&from);
  // The live set goes back to the four built-in kinds, so "Iroda" can come from the template file
  // alone.
  VM(MarkerStateBuiltInDefaults)(&Live());
  Live().SelectedKind = 2;
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\MarkeredPlans.Markers");
  AutomationAnswerDialog("Markered_SetBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1122);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Run(31724);
  // "1. Provizor állapot" looks the same: it stays where it is, once.
  int named = 0;
  for (const MarkerDefinition& d : Live().Kinds) named += std::strcmp(d.Name, "1. Provizor \xe1llapot") == 0;
  EXPECT_EQ(named, 1);
  EXPECT_EQ(Live().Kinds[3].Position, 4);
  EXPECT_STREQ(Live().Kinds[4].Name, "Iroda");
  EXPECT_EQ(Live().Kinds[4].Position, 5);
  EXPECT_EQ(Live().Kinds[4].Brush.pattern, 7);
  // Five kinds were in the file and four were already present, so a single place is filled and the
  // next stays free.
  EXPECT_EQ(Live().Kinds[5].Position, 0);
}

TEST_F(MarkerCommandTest, TheDeleteButtonAsksAndHandsTheAllPagesWalkToTheModule) {
  Live().SelectedKind = 3;
  // Page 7 is at index 6, and kind 3 has bit 3 + 2 = 5.
  ell()->PageMarkerWords[6] = 1 << 5;  // kind 3 drawn on page 7
  static std::string question;
  question.clear();
  // This question opens while the editor's delete button is being handled, inside the other
  // dialog's answer, so both answers have to be in place before the command runs.
  AutomationAnswerDialog("VolmarkBox", [](HWND dialog, const char*, void*) {
    char text[1024] = {};
    AutomationGetText(dialog, 1656, text, sizeof text);
    question = text;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("Markered_SetBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32122);  // only the selected kind
    AutomationClick(dialog, 32123);  // on every page
    // A click toggles the box, so it is clicked only when checked; the option ends up off whatever
    // its starting state.
    if (IsDlgButtonChecked(dialog, 32125) == BST_CHECKED) AutomationClick(dialog, 32125);
    AutomationClick(dialog, 1615);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Run(31724);
  EXPECT_NE(question.find("'1. Provizor"), std::string::npos);
  EXPECT_NE(question.find("Végrehajtja a törlést?"), std::string::npos);
  ASSERT_FALSE(g_Calls.empty());
  // The command does not walk the pages itself: it passes 4 to the callback, and the module takes
  // it from there.
  EXPECT_EQ(g_Calls.back(), 4);
  // Without a module callback nothing is deleted.
  g_Calls.clear();
  VM(ExecuteMarkeredCommand)(31724, nullptr);
  EXPECT_TRUE(g_Calls.empty());
}

TEST_F(MarkerCommandTest, TheSelectionDialogStoresOnlyAChangedKindOfTheOpenField) {
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {16, 0, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(20, "C:\\TarvoWin32\\Projects\\Mezo.Dat", levels), 0);
  // Loading sets the state that later changes are measured against; the selection is altered after
  // it, so there is something to store.
  VM(LoadFieldMarkeredPlanState)(20);
  Live().SelectedKind = 0;
  // Field 4 is open; its current mounting place is another number.
  ell()->MainSettings[13] = 4;
  const int16_t place = 2;
  std::memcpy(ell()->PageFieldRecord + 8, &place, sizeof place);
  static bool okEnabled = false;
  AutomationAnswerDialog("Markered_SelectBox", [](HWND dialog, const char*, void*) {
    okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));  // kind 0 moved to kind 2
    AutomationSelect(dialog, 1651, 3);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  VM(Markered_Select)(window_, 4, 20, 0);
  EXPECT_TRUE(okEnabled);
  EXPECT_EQ(Live().SelectedKind, 3);
  int count = 0, lengths[2] = {};
  ASSERT_EQ(DataBaseGetSegmens(20, 0, 13, &count, lengths, 2), 0);
  EXPECT_GE(count, 1);
  MarkerState stored{};
  int32_t length = 0;
  ASSERT_EQ(DataBaseSegmensRead(20, 0, 13, 1, &stored, sizeof stored, &length), 0);
  EXPECT_EQ(stored.SelectedKind, 3);
}

TEST_F(MarkerCommandTest, ChoosingTheStateOfAnotherFieldStoresItThereAndLeavesTheOpenFieldAsItWas) {
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {16, 0, 0, 0, 0};
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Projects/Proba.All/MEZO__2"));
  ASSERT_EQ(DataBaseUnitNewOpen(20, "C:\\TarvoWin32\\Projects\\Proba.All\\MEZO__1.Dat", levels), 0);
  ASSERT_EQ(DataBaseUnitNewOpen(21, "C:\\TarvoWin32\\Projects\\Proba.All\\MEZO__2\\Mezo.Dat", levels), 0);
  // Closed again, so the dialog has to open the other field's file by itself.
  ASSERT_EQ(DataBaseUnitClose(21), 0);
  // The caller's own unit 12 stays open.
  ASSERT_EQ(DataBaseUnitNewOpen(12, "C:\\TarvoWin32\\Projects\\Hivo.Dat", levels), 0);
  std::memcpy(ell()->SystemPaths + 146, "C:\\TarvoWin32\\Projects\\", 23);
  std::memcpy(ell()->SystemPaths + 848, "Proba", 6);
  ell()->ProjectDataVersion = 39;
  // Field 1 is open, on its second mounting place.
  ell()->MainSettings[13] = 1;
  // Here the mounting place equals the number of the other field, 2. Code that mixed the two up
  // would take field 2 for the open one and change the live state.
  const int16_t place = 2;
  std::memcpy(ell()->PageFieldRecord + 8, &place, sizeof place);
  VM(LoadFieldMarkeredPlanState)(20);
  Live().SelectedKind = 1;
  // A copy by value, since Live() refers to the very bytes the dialog might change.
  const MarkerState before = Live();
  AutomationAnswerDialog("Markered_SelectBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32102);  // the other field is unmarked: marked with kind 0, shown as kind 2
    AutomationSelect(dialog, 1651, 3);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  VM(Markered_Select)(window_, 2, 20, 0);
  EXPECT_EQ(std::memcmp(&before, &Live(), sizeof before), 0);
  // The open field's unit is untouched and nothing of it was written.
  int count = 0, lengths[2] = {};
  // The open field's selection was changed but never saved, so a segment found here could only
  // come from the dialog writing to the wrong unit.
  EXPECT_EQ(DataBaseGetSegmens(20, 0, 13, &count, lengths, 2), 0);
  EXPECT_LE(count, 0);
  // The call succeeds only if unit 12 is still open, so the dialog did not take over or close the
  // caller's unit.
  EXPECT_EQ(DataBaseGetSegmens(12, 0, 13, &count, lengths, 2), 0);
  ASSERT_EQ(DataBaseUnitOpen(21, "C:\\TarvoWin32\\Projects\\Proba.All\\MEZO__2\\Mezo.Dat", 0), 0);
  MarkerState stored{};
  int32_t length = 0;
  ASSERT_EQ(DataBaseSegmensRead(21, 0, 13, 1, &stored, sizeof stored, &length), 0);
  EXPECT_EQ(stored.SelectedKind, 3);
}

}  // namespace
