// The log viewer's rules without its window: the marks of the findings and the view and
// draw tests of their points, the requests sent to the modules, the previous and next
// steps, the filter's line numbers, the tooltip text of the marks and the placement.
#include <gtest/gtest.h>

#include <string>

#include "log/log_file.h"
#include "log/log_marks.h"

namespace {

using namespace volmark;

// Line i of a log: finding number, first-line sign, code and the place on the page.
std::string Line(const char* text, int number, char sign, int code, int kind, int field, int sheet, int page,
                 double x, double y) {
  char line[200];
  std::snprintf(line, sizeof line, "%s \x10%i;%c;%i;%i;%i;%i;%i;%.4f;%.4f\r\n", text, number, sign, code, kind,
                field, sheet, page, x, y);
  return line;
}

LogViewerList ListOf(const std::string& file, const char* project = "PROJEKT1") {
  LogViewerList list;
  list.log = LogFileParse(file);
  list.rows = LogFilterRows(list.log, -1);
  list.project = project;
  return list;
}

// Three findings of code 12 on page 5 of plan (1, 3, 0), one of code 7 there and one of
// code 12 on page 6; a line without a position between them.
std::string PlanFile() {
  return Line("Hiba A", 1, '+', 12, 1, 3, 0, 5, 10, 10) + Line("Hiba B", 2, '+', 12, 1, 3, 0, 5, 20, 20) +
         "Megjegyz\xE9s poz\xED" "ci\xF3 n\xE9lk\xFCl\r\n" + Line("Hiba C", 3, '+', 12, 1, 3, 0, 5, 30, 30) +
         Line("Hiba D", 4, '+', 7, 1, 3, 0, 5, 40, 40) + Line("Hiba E", 5, '+', 12, 1, 3, 0, 6, 50, 50);
}

const LogViewArea kArea{0, 0, 100, 100};

TEST(LogViewer, ViewTestAndDrawTestAtTheEdges) {
  EXPECT_EQ(LogViewTest(95, 50, kArea), 0);
  EXPECT_EQ(LogViewTest(96, 50, kArea), 1);
  EXPECT_EQ(LogViewTest(50, 4, kArea), 1);
  EXPECT_FALSE(LogDrawSkipped(105, 50, kArea));
  EXPECT_TRUE(LogDrawSkipped(106, 50, kArea));
  EXPECT_TRUE(LogDrawSkipped(50, -6, kArea));

  LogViewerList list = ListOf(Line("Hiba", 1, '+', 3, 1, 1, 0, 1, 96, 50) + Line("Hiba", 2, '+', 3, 1, 1, 0, 1, 95, 50));
  list.selected = 0;
  EXPECT_EQ(LogMarksApply(list, 'A', 1, 1, 0, 1, kArea, nullptr), 1);
  list.selected = 1;
  EXPECT_EQ(LogMarksApply(list, 'A', 1, 1, 0, 1, kArea, nullptr), 0);
  ASSERT_EQ(list.marks.size(), 2u);
  EXPECT_EQ(list.marks[0].current, 0);  // only the last request's mark is current
  EXPECT_EQ(list.marks[1].current, 1);
  EXPECT_EQ(LogMarksApply(list, 'B', 1, 1, 0, 1, kArea, nullptr), 0);
  ASSERT_EQ(list.marks.size(), 1u);
  EXPECT_EQ(list.marks[0].element, 0);
}

TEST(LogViewer, LettersCAndFMarkByCodeAndPageAndRemoveOnlyWhatIsMarked) {
  LogViewerList list = ListOf(PlanFile());
  list.selected = 4;  // code 7
  LogMarksApply(list, 'A', 1, 3, 0, 5, kArea, nullptr);
  list.selected = 1;  // code 12, marked before the request
  LogMarksApply(list, 'A', 1, 3, 0, 5, kArea, nullptr);
  LogMarksApply(list, 'C', 1, 3, 0, 5, kArea, nullptr);
  // Elements 0, 1, 3 carry code 12 on page 5; element 5 is on page 6.
  ASSERT_EQ(list.marks.size(), 4u);
  for (const LogMark& m : list.marks) EXPECT_EQ(m.current, m.element == 4 ? 0 : 1) << m.element;
  EXPECT_LT(LogMarkIndex(list, 5), 0);

  // F on page 6, where nothing is marked, changes nothing; on page 5 it clears the page.
  LogMarksApply(list, 'F', 1, 3, 0, 6, kArea, nullptr);
  EXPECT_EQ(list.marks.size(), 4u);
  LogMarksApply(list, 'F', 1, 3, 0, 5, kArea, nullptr);
  EXPECT_TRUE(list.marks.empty());
  // I marks the whole plan, page 6 as well.
  LogMarksApply(list, 'I', 1, 3, 0, 5, kArea, nullptr);
  EXPECT_EQ(list.marks.size(), 5u);

  // A selection without a position marks nothing and answers 0.
  list.marks.clear();
  list.selected = 2;
  EXPECT_EQ(LogMarksApply(list, 'C', 1, 3, 0, 5, kArea, nullptr), 0);
  EXPECT_EQ(LogMarksApply(list, 'A', 1, 3, 0, 5, kArea, nullptr), 0);
  EXPECT_TRUE(list.marks.empty());
}

TEST(LogViewer, RequestsStartTheModuleOfThePlanAndRefuseAnotherProject) {
  LogViewerList list = ListOf(PlanFile());
  LogRequestContext context;
  context.project = "PROJEKT1";
  context.runningModule = 32110;  // the single-line module runs
  LogRequestPlan plan = LogRequestPlanFor(list, 0, 'A', context);
  EXPECT_EQ(plan.outcome, LogRequestPlan::kGo);
  EXPECT_TRUE(plan.endRunning);
  EXPECT_EQ(plan.startModule, 32106);

  context.runningModule = 32106;  // the circuit diagram module already shows the plan
  plan = LogRequestPlanFor(list, 0, 'C', context);
  EXPECT_EQ(plan.outcome, LogRequestPlan::kGo);
  EXPECT_FALSE(plan.endRunning);
  EXPECT_EQ(plan.startModule, 0);
  // Another field of the project: the field is switched and the module restarted.
  context.fieldLoaded = true;
  context.currentField = 2;
  plan = LogRequestPlanFor(list, 0, 'A', context);
  EXPECT_EQ(plan.newField, 3);
  EXPECT_TRUE(plan.endRunning);
  EXPECT_EQ(plan.startModule, 32106);
  // F while a plan module runs goes straight to it, whatever the selection.
  plan = LogRequestPlanFor(list, 2, 'F', context);
  EXPECT_EQ(plan.outcome, LogRequestPlan::kGo);
  EXPECT_FALSE(plan.beepAfterCheck);
  EXPECT_EQ(plan.startModule, 0);
  // A line without a position: A beeps; F with no plan module running beeps after the check.
  EXPECT_EQ(LogRequestPlanFor(list, 2, 'A', context).outcome, LogRequestPlan::kBeep);
  context.runningModule = 0;
  EXPECT_TRUE(LogRequestPlanFor(list, 2, 'F', context).beepAfterCheck);
  EXPECT_EQ(LogRequestPlanFor(list, 99, 'A', context).outcome, LogRequestPlan::kBeep);

  // Loaded for PROJEKT1, the user switched to PROJEKT2, or no project is open: message 52.
  for (const char* open : {"PROJEKT2", "", "................"}) {
    context.project = open;
    for (char letter : {'-', 'A', 'C', 'F', 'J'})
      EXPECT_EQ(LogRequestPlanFor(list, 0, letter, context).outcome, LogRequestPlan::kOtherProject) << open;
  }
}

TEST(LogViewer, PreviousAndNextFollowThePositionsThroughTheFilter) {
  LogViewerList plain = ListOf("Egy\r\nKett\xF5\r\nH\xE1rom\r\n");
  EXPECT_FALSE(LogNeighbourExists(plain, -1));
  EXPECT_FALSE(LogNeighbourExists(plain, 1));
  EXPECT_EQ(LogNeighbourRow(plain, 1), -1);
  EXPECT_EQ(LogNeighbourRow(plain, -1), -1);

  LogViewerList list = ListOf(PlanFile());
  list.selected = 0;
  EXPECT_FALSE(LogNeighbourExists(list, -1));
  EXPECT_TRUE(LogNeighbourExists(list, 1));
  list.currentRow = 1;
  EXPECT_EQ(LogNeighbourRow(list, 1), 3);  // the line without a position is stepped over
  list.filterCode = 7;
  list.selected = 4;
  EXPECT_FALSE(LogNeighbourExists(list, 1));  // element 5 has code 12
}

TEST(LogViewer, TheFilterKeepsTheFileLineNumbers) {
  const LogViewerList list = ListOf(PlanFile());
  const std::vector<int32_t> rows = LogFilterRows(list.log, 7);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(LogRowNumber(rows[0]), "5.");
  std::vector<std::string> numbers;
  for (int32_t element : LogFilterRows(list.log, 12)) numbers.push_back(LogRowNumber(element));
  EXPECT_EQ(numbers, (std::vector<std::string>{"1.", "2.", "4.", "6."}));
  EXPECT_EQ(LogFilterCodeOf("12  [*4]"), 12);
  EXPECT_EQ(LogFilterCodeOf("Minden..........."), -1);
  EXPECT_EQ(LogFilterCodeOf("40000"), -1);
}

TEST(LogViewer, TheTooltipShowsTheFindingOfEachMarkUnderTheCursor) {
  const std::string file = Line("Hiba 7: r\xF6vidz\xE1r", 7, '+', 12, 1, 3, 0, 5, 10, 10) +
                           Line("  K1 kapocs", 7, '-', 12, 1, 3, 0, 5, 10.5, 10) +
                           Line("M\xE1sik hiba", 8, '+', 12, 1, 3, 0, 5, 80, 80);
  LogViewerList list = ListOf(file);
  list.marks = {{1, 0}, {1, 1}, {1, 2}};
  const std::string finding = "Hiba 7: r\xF6vidz\xE1r\n  K1 kapocs";
  EXPECT_EQ(LogFindingTexts(list, 0, 5, 10, 10, 2), finding + "\n" + finding);
  EXPECT_EQ(LogFindingTexts(list, 0, 5, 80, 80, 2), "M\xE1sik hiba");
  EXPECT_EQ(LogFindingTexts(list, 0, 6, 10, 10, 2), "");
  EXPECT_EQ(LogFindingTexts(list, 0, 5, 50, 50, 2), "");
  // A text that no longer fits ends the buffer with "...".
  EXPECT_EQ(LogFindingTexts(list, 0, 5, 10, 10, 2, 40), finding + "\n...");
  EXPECT_EQ(LogFindingTexts(list, 0, 5, 10, 10, 2, 12), "...");
}

TEST(LogViewer, MarkMenuFollowsTheMarksOfTheReferencePlace) {
  LogViewerList list = ListOf(PlanFile());
  list.selected = 0;
  LogMarkMenu menu = LogMarkMenuCompute(list, LogPlace{});
  EXPECT_TRUE(menu.selected);
  EXPECT_TRUE(menu.enabled[0]);
  EXPECT_FALSE(menu.enabled[1]);
  EXPECT_TRUE(menu.enabled[2]);   // C: code 12 on page 5, none marked
  EXPECT_FALSE(menu.enabled[3]);  // D: nothing to remove
  LogMarksApply(list, 'C', 1, 3, 0, 5, kArea, nullptr);
  menu = LogMarkMenuCompute(list, LogPlace{});
  EXPECT_FALSE(menu.enabled[0]);
  EXPECT_TRUE(menu.enabled[1]);
  EXPECT_FALSE(menu.enabled[2]);  // every code-12 element of the page is marked
  EXPECT_TRUE(menu.enabled[3]);
  EXPECT_TRUE(menu.enabled[4]);   // E: element 4 (code 7) is not marked
  EXPECT_TRUE(menu.enabled[6]);   // G: page 6 is not marked
  // A running module of another plan kind is the reference: nothing of it matches.
  menu = LogMarkMenuCompute(list, LogPlace{4, 1, 1, 1});
  for (int i = 2; i < 10; ++i) EXPECT_FALSE(menu.enabled[i]) << i;
}

TEST(LogViewer, PlacementIsCentredWhenTooSmallAndRememberedOnlyAbove150Pixels) {
  const LogRect centred{690, 300, 1230, 780};
  for (const LogRect read : {LogRect{0, 0, 0, 0}, LogRect{100, 100, 150, 700}, LogRect{100, 100, 700, 149}}) {
    const LogRect r = LogPlacementFix(read, 1920, 1080);
    EXPECT_EQ(r.left, centred.left);
    EXPECT_EQ(r.top, centred.top);
    EXPECT_EQ(r.right, centred.right);
    EXPECT_EQ(r.bottom, centred.bottom);
  }
  const LogRect kept = LogPlacementFix({10, 20, 61, 71}, 1920, 1080);
  EXPECT_EQ(kept.right, 61);
  EXPECT_FALSE(LogPlacementRemembered({0, 0, 600, 100}));
  EXPECT_FALSE(LogPlacementRemembered({0, 0, 150, 400}));
  EXPECT_TRUE(LogPlacementRemembered({0, 0, 151, 151}));
}

}  // namespace
