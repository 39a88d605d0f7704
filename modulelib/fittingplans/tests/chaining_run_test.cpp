// The chaining of a place on field 1 of the sample project: its junction group of three
// device points chained and accepted by the first generation, the wires stored, the
// chaining list pages drawn; a second run with comparison keeps the order the user
// accepted and reports the new point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../materialsedit/tests/list_row_drag.h"
#include "../../plans/tests/error_log_capture.h"
#include "fittingplans/junction_lists.h"
#include "../model/plan_nature_fitting.h"
#include "fittingplans/fitting_plans.h"
#include "circuitshell/junction_list.h"
#include "fitting_fixture.h"
#include "junction_segments.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "stores/project_state.h"
#include "platform_paths.h"
#include "plans/error_log.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

constexpr int kE = kPlaceElement;

class ChainingRunTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    // Every terminal of the devices free: a point table with nothing connected.
    PlaceAparatFileWrite({{1, "K1", 2, -1, 0, "", "", 99}, {2, "K2", 2, -1, 0, "", "", 99},
                          {3, "K3", 2, -1, 0, "", "", 99}, {4, "K4", 2, -1, 0, "", "", 99}});
    ASSERT_EQ(circuitshell::JunctionListOpen(1, 0), -1);
    ProjectListWrite(3);
    const int16_t analysed = 1;
    ASSERT_EQ(DataBaseJellemzoWrite(circuitshell::kJunctionUnit, 0, kE, &analysed, 1), 0);
    DataBaseUnitClose(circuitshell::kJunctionUnit);
  }
  void TearDown() override {
    fittingplans::JunctionChainingFree();
    FittingFieldTest::TearDown();
  }
  // One junction group of the devices K1..Kn (terminal 0 each), in reverse order.
  static void ProjectListWrite(int devices) {
    std::vector<uint8_t> list(8 + 169, 0);
    Le16(list, 0, 1);
    Text(list, 2, 6, "V8.10");
    list[8] = 1;
    Le16(list, 8 + 2, -1);
    for (int d = 0; d < devices; ++d) {
      const size_t at = 8 + 9 + 40 * static_cast<size_t>(d);
      list[at] = fittingplans::kPointDevice;
      const std::string name = "K" + std::to_string(devices - d);
      Text(list, at + 8, 17, name.c_str());
      Text(list, at + 25, 9, "1");
      Le16(list, at + 34, static_cast<int16_t>(devices - d));
      Le16(list, at + 36, -1);
      Le16(list, at + 38, 0);
    }
    ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 0, kE + 1, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 0, kE + 1, 1, list.data(), static_cast<int>(list.size())), 0);
  }
  static std::vector<std::string> Chain(int level) {
    std::vector<std::string> names;
    const std::vector<uint8_t> list = JunctionSegment(level, kE, 2);
    if (list.size() < 7) return names;
    for (int i = 0; i < list[5]; ++i) names.emplace_back(reinterpret_cast<const char*>(list.data() + 7 + 136 * i + 1));
    return names;
  }
};

TEST_F(ChainingRunTest, TheFirstRunIsAcceptedAndASecondKeepsTheAcceptedOrder) {
  ErrorLogCapture log(drive_);
  fittingplans::JunctionChainingUpdate();
  ASSERT_EQ(circuitshell::JunctionListOpen(0, 0), -1);
  EXPECT_EQ(Chain(3), (std::vector<std::string>{"K1", "K2", "K3"})) << "sorted by name";
  EXPECT_EQ(Chain(1), Chain(3)) << "the first run is accepted at once";
  const std::vector<uint8_t> wires = JunctionSegment(2, kE, 1);
  ASSERT_GE(wires.size(), 7u) << log.Text();
  EXPECT_EQ(wires[5], 2) << "two wires: K1-K2, K2-K3";
  int16_t state = 0;
  ASSERT_GE(DataBaseJellemzoRead(circuitshell::kJunctionUnit, 0, kE, &state, 1), 0);
  EXPECT_EQ(state, 2) << "chained";

  // The user's order in the accepted chain: K3, K2, K1; then a fourth point appears.
  std::vector<uint8_t> accepted = JunctionSegment(1, kE, 2);
  std::swap_ranges(accepted.begin() + 7 + 1, accepted.begin() + 7 + 1 + 17, accepted.begin() + 7 + 272 + 1);
  for (int i : {0, 2}) {
    const size_t at = 7 + 136 * static_cast<size_t>(i) + 56 + 34;
    accepted[at] = static_cast<uint8_t>(i == 0 ? 3 : 1);
  }
  ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 1, kE, 2, accepted.data(), static_cast<int>(accepted.size())), 0);
  ProjectListWrite(4);
  DataBaseUnitClose(circuitshell::kJunctionUnit);
  ASSERT_EQ(circuitshell::JunctionListOpen(1, 0), -1);
  fittingplans::ChainJunctionPoints();
  ErrorListAddMessage(1, -1, -1, -1);  // the capture reads the lines after a message
  fittingplans::JunctionChainingRun(1, 0);
  ASSERT_EQ(circuitshell::JunctionListOpen(0, 0), -1);
  EXPECT_EQ(Chain(3), (std::vector<std::string>{"K3", "K2", "K1", "K4"})) << "the accepted order, the new point last";
  EXPECT_EQ(Chain(1), (std::vector<std::string>{"K3", "K2", "K1"})) << "the accepted lists stay";
  EXPECT_NE(log.Text().find("[451]"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("Új elem:  -> Potenciál: -K1 :1 -> Láncolás: K4 :1"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("-K1 :1   ___   -K4 :1"), std::string::npos) << "the new point chained at the end";
}

}  // namespace

namespace {

// The chain of the accepted first run drawn as a table on the page after the plan: the
// title with the potential, a row per point in chain order; kind 100 draws nothing while
// the settings switch the lists off.
TEST_F(ChainingRunTest, TheChainingListPageShowsEachPotentialsChainInOrder) {
  ErrorLogCapture log(drive_);
  fittingplans::JunctionChainingUpdate();
  fittingplans::ChainingListSettingsForget();
  fittingplans::LoadChainingListSettings();
  fittingplans::CurrentChainingListSettings().generate = 0;
  CurrentFieldState().pageNumber = 0;
  EXPECT_EQ(fittingplans::DrawChainingListPages(fittingplans::kFitGenerateAll), fittingplans::kFitGenerateAll);
  EXPECT_EQ(CurrentFieldState().pageNumber, 0) << "no page";
  ASSERT_EQ(fittingplans::DrawChainingListPages(fittingplans::kFitGenerateChainingList), 0);
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  CurrentPageSet(1);
  std::vector<std::string> texts;
  for (const page_jobs::TextSeen& t : Texts()) texts.push_back(cp1250::ToUtf8(t.text));
  const auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
  ASSERT_LT(at("-K1"), static_cast<long>(texts.size())) << ::testing::PrintToString(texts);
  EXPECT_LT(at("-K1"), at("-K2"));
  EXPECT_LT(at("-K2"), at("-K3"));
  EXPECT_EQ(texts.front(), "-K1:1") << "the title names the potential";
  fittingplans::ChainingListSettingsForget();
}

// In the plan-nature mode the chaining list page marks what the comparison marked: the
// table of the new potential, the row of its jumper whose neighbour changed, the wire
// symbol of a new jumper; the fills of each mark lie on layer 3 (the mode's marks have no
// outline here).
TEST_F(ChainingRunTest, TheChainingListPageMarksTheChangedJunctionsOfThePlanNature) {
  fittingplans::JunctionChainingUpdate();
  uint8_t nature[728] = {};
  nature[0] = 2;
  ModuleEll()->PlanNature = nature;
  fittingplans::ChangeMarkStyleTake();
  fittingplans::FittingPlaceData place;
  fittingplans::FittingJunction junction;
  junction.potential = 0;
  junction.flags = fittingplans::kFitChanged;
  junction.jumpers.resize(3);
  for (int i = 0; i < 3; ++i) junction.jumpers[static_cast<size_t>(i)].index = i;
  junction.jumpers[1].fromFlags = fittingplans::kFitChanged;
  junction.jumpers[2].flags = fittingplans::kFitChanged;
  place.junctions = {junction};
  fittingplans::CurrentPlaceList() = {place};
  fittingplans::ChangeMarkCurrent().place = 0;
  fittingplans::ChainingListSettingsForget();
  ASSERT_EQ(fittingplans::DrawChainingListPages(fittingplans::kFitGenerateChainingList), 0);
  CurrentPageSet(1);
  int fills = 0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1))
    if (GetGrafikType() >= 10111 && GetGrafikType() <= 10113) {
      ++fills;
      EXPECT_EQ(get_record_layer(), 3);
    }
  EXPECT_EQ(fills, 3 * 2) << "table, jumper row, wire symbol";
  fittingplans::FittingPlaceClearCompareData();
  fittingplans::ChangeMarkCurrent() = fittingplans::ChangeMarkPosition{};
  ModuleEll()->PlanNature = nullptr;
  fittingplans::ChainingListSettingsForget();
}

}  // namespace

namespace {

// The run's dialog stays open when the run found something (here the new potential):
// the user closes it once the worker is done.
int ProcessingCloses(HWND dialog, const char*, void*) {
  for (int i = 0; i < 1000 && Worker().busy; ++i) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    Sleep(5);
  }
  if (IsWindow(dialog)) AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The row texts of the chain list as the dialog shows them, then the run and OK.
int ChainAndConfirm(HWND dialog, const char*, void* rows) {
  auto* seen = static_cast<std::vector<int>*>(rows);
  seen->push_back(static_cast<int>(SendDlgItemMessageA(dialog, 10601, LVM_GETITEMCOUNT, 0, 0)));
  AutomationClick(dialog, 1624);
  seen->push_back(static_cast<int>(SendDlgItemMessageA(dialog, 10601, LVM_GETITEMCOUNT, 0, 0)));
  seen->push_back(static_cast<int>(SendDlgItemMessageA(dialog, 10602, LVM_GETITEMCOUNT, 0, 0)));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The junction point dialog of the module on the place: its chaining run under the
// processing dialog fills the potential and chain lists, OK makes the wires.
TEST_F(ChainingRunTest, TheJunctionPointDialogChainsThePlaceAndItsOkMakesTheWires) {
  HMODULE resources = FittingResourcesLoad();
  ASSERT_NE(resources, nullptr);
  std::vector<int> rows;
  AutomationAnswerDialog("Feldolgozas", ProcessingCloses, nullptr);
  AutomationAnswerDialog("AtkotespontBox", ChainAndConfirm, &rows);
  fittingplans::JunctionPointBox(nullptr);
  AutomationAnswerDialog("AtkotespontBox", nullptr, nullptr);
  AutomationAnswerDialog("Feldolgozas", nullptr, nullptr);
  FittingResourcesFree(resources);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], 1) << "one potential after the run";
  EXPECT_EQ(rows[2], 3) << "its chain of three points";
  ASSERT_EQ(circuitshell::JunctionListOpen(0, 0), -1);
  EXPECT_EQ(Chain(3), (std::vector<std::string>{"K1", "K2", "K3"}));
  const std::vector<uint8_t> wires = JunctionSegment(2, kE, 1);
  ASSERT_GE(wires.size(), 7u);
  EXPECT_EQ(wires[5], 2);
}

// The dialog's chaining run keeps its log open behind the place's heading and job list:
// the run's lines and its end follow them.
TEST_F(ChainingRunTest, TheDialogsChainingRunWritesItsLinesIntoItsLog) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const ProjectSettingsRecord kept = settings;
  settings.moduleSwitches[3] = 1;  // write logs
  settings.moduleSwitches[5] = 1;  // a fresh log a run
  settings.currentField = 1;
  std::memset(settings.errorText2, 0, sizeof settings.errorText2);
  std::memcpy(settings.errorText2, "Lanc", 4);
  ErrorLogContextGet().settings = &settings;
  HMODULE resources = FittingResourcesLoad();
  ASSERT_NE(resources, nullptr);
  std::vector<int> rows;
  AutomationAnswerDialog("Feldolgozas", ProcessingCloses, nullptr);
  AutomationAnswerDialog("AtkotespontBox", ChainAndConfirm, &rows);
  fittingplans::JunctionPointBox(nullptr);
  AutomationAnswerDialog("AtkotespontBox", nullptr, nullptr);
  AutomationAnswerDialog("Feldolgozas", nullptr, nullptr);
  FittingResourcesFree(resources);
  settings = kept;
  ErrorLogContextReset();
  std::ifstream in(drive_.Linux("Data/Mintaprojekt.All/MEZO__1/Lanc.txt"), std::ios::binary);
  const std::string text = cp1250::ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  const size_t jobs = text.find("+P1/ - ");
  ASSERT_NE(jobs, std::string::npos) << "the place's heading\n" << text;
  const size_t chains = text.find("Potenciál: -K1 :1", jobs);
  EXPECT_NE(chains, std::string::npos) << "the run's lines after the heading\n" << text;
  EXPECT_NE(text.find("Befejezés:", chains), std::string::npos) << "and the end after them\n" << text;
  EXPECT_EQ(text.find("Befejezés:"), text.rfind("Befejezés:")) << "one end\n" << text;
}

// A chain row dragged onto another row in the working view moves the entry there and
// marks the chaining list changed; a drop outside the rows moves nothing.
void ChainRowDrag(HWND dialog, int from, int to) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendDlgItemMessageA(dialog, 10602, LVM_SETITEMSTATE, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&item));
  RowDragTo(dialog, 10602, from, to);
}

struct DragSeen {
  std::vector<std::string> before, moved, outside;
  int modified = 0;
};

std::vector<std::string> ChainNames() {
  std::vector<std::string> names;
  for (int i = 0; i < fittingplans::ChainList().Count(); ++i) names.emplace_back(fittingplans::ChainList()[i].name);
  return names;
}

int ChainDragged(HWND dialog, const char*, void* data) {
  auto* seen = static_cast<DragSeen*>(data);
  AutomationClick(dialog, 1624);
  seen->before = ChainNames();
  ChainRowDrag(dialog, 0, 2);
  seen->moved = ChainNames();
  seen->modified = fittingplans::JunctionChaining().chainingModified;
  ChainRowDrag(dialog, 0, -1);
  seen->outside = ChainNames();
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChainingRunTest, AChainRowDraggedOntoAnotherMovesThere) {
  HMODULE resources = FittingResourcesLoad();
  ASSERT_NE(resources, nullptr);
  DragSeen seen;
  AutomationAnswerDialog("Feldolgozas", ProcessingCloses, nullptr);
  AutomationAnswerDialog("AtkotespontBox", ChainDragged, &seen);
  fittingplans::JunctionPointBox(nullptr);
  AutomationAnswerDialog("AtkotespontBox", nullptr, nullptr);
  AutomationAnswerDialog("Feldolgozas", nullptr, nullptr);
  FittingResourcesFree(resources);
  ASSERT_EQ(seen.before.size(), 3u);
  EXPECT_EQ(seen.moved, (std::vector<std::string>{seen.before[1], seen.before[2], seen.before[0]}));
  EXPECT_EQ(seen.modified, 2);
  EXPECT_EQ(seen.outside, seen.moved) << "a drop outside the rows moves nothing";
}

// The fitting data of a place that is not planned: its junctions are chained before it is
// built, and the wires the chaining made stand in the items of the device points, as the
// fitting pages draw them; the device outside the group gets none.
TEST_F(ChainingRunTest, TheChainedWiresReachTheDevicePointsOfTheFittingData) {
  Places().records[0].planned = 0;
  fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateDevices;
  fittingplans::CurrentPlaceList().clear();
  fittingplans::BuildFittingPlaceData(1, 1, 0, "P1", "");
  ASSERT_EQ(fittingplans::CurrentPlaceList().size(), 1u);
  const fittingplans::FittingPlaceData& record = fittingplans::CurrentPlaceList()[0];
  ASSERT_EQ(record.devices.size(), 4u);
  int ends = 0;
  for (const fittingplans::FittingDevice& d : record.devices) {
    int own = 0;
    ASSERT_FALSE(d.parts.empty()) << d.sign;
    ASSERT_FALSE(d.parts[0].singles.empty()) << d.sign;
    for (const fittingplans::ConnectionItem& item : d.parts[0].singles[0].item) {
      if (item.kind != 2) continue;
      ++own;
      EXPECT_EQ(item.designation[0], 'K') << d.sign;
      EXPECT_STRNE(item.designation, d.sign) << "a wire leads to another device";
    }
    if (std::string(d.sign) == "K4") EXPECT_EQ(own, 0);
    else EXPECT_GE(own, 1) << d.sign;
    ends += own;
  }
  EXPECT_EQ(ends, 4) << "two wires chain the three points";
  fittingplans::FittingPlaceClearCompareData();
}

// A chain longer than a column goes on in the next part, whose wire continuation mark
// runs from the middle of the part's first row (where the rows' brackets start) up to
// the table's edge, half a row long, not above the table.
TEST_F(ChainingRunTest, AChainThatGoesOnStartsItsNextPartAtTheMiddleOfItsFirstRow) {
  fittingplans::JunctionChainingUpdate();
  fittingplans::ChainingListSettingsForget();
  fittingplans::LoadChainingListSettings();
  fittingplans::ChainingListSettings& s = fittingplans::CurrentChainingListSettings();
  s.pageUpright = 1;
  s.rowDistance = 60;  // one or two rows a column: the three points need more than one part
  const double r = s.rowDistance;
  CurrentFieldState().pageNumber = 0;
  ASSERT_EQ(fittingplans::DrawChainingListPages(fittingplans::kFitGenerateChainingList), 0);
  const int pages = CurrentFieldState().pageNumber;
  int marks = 0;
  for (int page = 1; page <= pages; ++page) {
    CurrentPageSet(page);
    std::vector<double> rowMiddles;
    for (const page_jobs::TextSeen& t : Texts())
      if (t.text.rfind("-K", 0) == 0) rowMiddles.push_back(t.y);
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_POLYLINE) continue;
      record_data_read(type);
      LineAttrib a{};
      int32_t count = 0;
      double points[2 * 16];
      GetLine(&a, &count, points);
      // The upright page runs down the rows: a mark going up is the top of a part.
      if (count != 3 || points[5] <= points[1]) continue;
      ++marks;
      EXPECT_NEAR(points[5] - points[1], r / 2, 1e-9) << page;
      EXPECT_TRUE(std::any_of(rowMiddles.begin(), rowMiddles.end(),
                              [&](double y) { return std::fabs(y - points[1]) < 1e-9; }))
          << "starts at " << points[1] << " on page " << page << ": " << ::testing::PrintToString(rowMiddles);
    }
  }
  EXPECT_GE(marks, 1) << "the chain went on in a second part";
  fittingplans::ChainingListSettingsForget();
}

}  // namespace
