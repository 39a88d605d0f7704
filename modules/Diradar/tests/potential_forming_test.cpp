// The closing steps of a potential run on small generated fields: the equal potentials
// formed from the links, their names, the signs' numbers and what the save leaves in the
// project database, read back by the sqlite3 program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../../../modulelib/potnumbering/tests/potential_fixture.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "potentials/analysis_tables.h"
#include "potentials/potential_analysis.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "moduleentry/progress_dialogs.h"
#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "title_blocks.h"
#include "logical/wire_lines.h"
#include "work_area.h"
#include "stores/field_records.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "runs/total_generation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct P {
  const char* name;
  int page;
  double x;
};
struct K {
  const char* kind;
  int first;
  int second;
};

class PotentialRun : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    WorkerKeepRunningSet(1);
    EndPotentialAnalysis();
    StartPotentialAnalysis();
    PotentialLists().signs.clear();
    std::memset(AnalysisFieldMarks(), 0, 255);
    AnalysisFieldMarks()[2] = 1;
    ProjectFieldTitles().flag[2] = 2;
  }
  void TearDown() override {
    EndPotentialAnalysis();
    ProjectFieldTitles().flag[2] = 0;
    ProjectFieldTitles().flag[4] = 0;
    PotentialDbTest::TearDown();
  }
  void Field(const std::vector<P>& points, const std::vector<K>& links) {
    for (const P& p : points) {
      PotentialPoint point;
      std::strncpy(point.name, p.name, 10);
      point.field = 3;
      point.page = p.page;
      point.x = p.x;
      point.y = 10;
      // Every point is new: the generated field has no two at one place.
      const size_t before = PotentialLists().points.size();
      ASSERT_EQ(AddPoint(point), static_cast<int32_t>(before));
    }
    for (const K& k : links) AddLink(k.kind, k.first, k.second);
  }
  // A sign on the wire whose first end is `point`.
  AnalysisSign& Sign(int id, int point, int mainGroup, const char* name = "", int subGroup = 0,
                     int number = 0) {
    AnalysisSign s;
    s.record.id = id;
    s.record.equalId = point;
    s.firstEnd = point;
    s.record.mainGroup = mainGroup;
    s.record.subGroupId = subGroup;
    s.record.number = static_cast<int16_t>(number);
    std::strncpy(s.record.name, name, 31);
    s.record.posField = 3;
    s.record.posPage = 1;
    s.record.posX = 10 + id;
    s.record.posY = 10;
    PotentialLists().signs.push_back(s);
    return PotentialLists().signs.back();
  }
  // The log the run writes, read back.
  std::string Logged(const std::function<void()>& body) {
    ProjectSettingsRecord settings{};
    settings.moduleSwitches[3] = 1;
    settings.moduleSwitches[5] = 1;
    ErrorLogContextGet().settings = &settings;
    for (auto& o : ErrorLog().options) o = {1, 1};
    ErrorLog().options[kErrorSumm].value = 0;
    EXPECT_EQ(WriteErrorLogHeader(nullptr, kLogKindFullPathBare, "C:\\Potencial.txt", "Potenciál"), 0);
    body();
    ErrorLogClose();
    ErrorLogContextReset();
    std::ifstream in(drive_.Linux("Potencial.txt"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // What the sqlite3 program answers on the project database.
  std::string Sqlite3(const std::string& sql) {
    const std::string command = "sqlite3 -batch '" + drive_.Linux("P.sqlite") + "' \"" + sql + "\"";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
      pclose(pipe);
    }
    return out;
  }
  // A drawn wire line (of the first wire type) along a row of the page, from the point of
  // one cell to the other's, or ending off them by (dx, dy).
  static void DrawnWire(int firstColumn, int lastColumn, int row, double dx = 0, double dy = 0) {
    double x0 = 0, x1 = 0, y = 0;
    GridCellToPoint(firstColumn, row, &x0, &y);
    GridCellToPoint(lastColumn, row, &x1, &y);
    const double points[4] = {x0 + dx, y + dy, x1 + dx, y + dy};
    const LineAttrib attrib{0, 1, 0};
    SetLine(&attrib, 2, points);
    const int32_t address = get_record_adress(1001);
    record_write(REC_POLYLINE);
    SetRecordElemType(800000, address);
  }
  std::string PointEquals() {
    std::string out;
    for (const PotentialPoint& p : PotentialLists().points) {
      out += p.equal < 0 ? std::string("-") : PotentialLists().equals[p.equal].name;
      out += ' ';
    }
    return out;
  }
};

// Shapes of wires and terminals, and the equal potentials each point ends in.
struct Shape {
  const char* what;
  std::vector<P> points;
  std::vector<K> links;
  const char* equals;      // the equal potential of each point, in point order
  int equalCount;
  bool clash;              // error 672 for two labels met in one network
};

TEST_F(PotentialRun, WireAndTerminalShapesFormTheirEqualPotentials) {
  const Shape shapes[] = {
      {"one wire", {{"", 1, 1}, {"L1", 1, 2}}, {{"WIRE", 0, 1}}, "L1 L1 ", 1, false},
      {"a chain over two pages through a page connection",
       {{"", 1, 1}, {"", 1, 2}, {"", 2, 2}, {"", 2, 3}},
       {{"CORE", 0, 1}, {"ARROW", 1, 2}, {"BASE", 2, 3}},
       "01 01 01 01 ", 1, false},
      {"a junction of three wires, the label at a far end",
       {{"", 1, 1}, {"", 1, 2}, {"", 1, 3}, {"N", 1, 4}},
       {{"BASE", 0, 1}, {"BASE", 0, 2}, {"WIRE", 0, 3}},
       "N N N N ", 1, false},
      {"a terminal whose two sides carry two labels",
       {{"X1", 1, 1}, {"", 1, 2}, {"", 1, 3}, {"X2", 1, 4}},
       {{"WIRE", 0, 1}, {"TERMINAL", 1, 2}, {"WIRE", 2, 3}},
       "X1 X1 X1 X2 ", 2, true},
      {"two unconnected wires", {{"", 1, 1}, {"", 1, 2}, {"", 2, 1}, {"", 2, 2}},
       {{"WIRE", 0, 1}, {"RAIL", 2, 3}}, "01 01 02 02 ", 2, false},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    StartPotentialAnalysis();
    Field(s.points, s.links);
    const size_t links = PotentialLists().links.size();
    const std::string log = Logged([&] {
      FinishPotentialAnalysis();
    });
    EXPECT_EQ(log.find("[ 672]") != std::string::npos, s.clash) << log;
    if (s.clash) {
      EXPECT_NE(log.find("X1 - X2"), std::string::npos) << log;
    }
    // The save rebuilt the three tables from the lists.
    EXPECT_EQ(Sqlite3("SELECT COUNT(*) FROM POT_EQUAL"), std::to_string(s.equalCount) + "\n");
    EXPECT_EQ(Sqlite3("SELECT COUNT(*) FROM POT_WIRE_POINT"), std::to_string(s.points.size()) + "\n");
    EXPECT_EQ(Sqlite3("SELECT COUNT(*) FROM POT_WIRE"), std::to_string(links) + "\n");
    std::string expected = s.equals;
    for (char& c : expected) c = c == ' ' ? '\n' : c;
    EXPECT_EQ(Sqlite3("SELECT E.NAME FROM POT_WIRE_POINT P JOIN POT_EQUAL E ON E.ID = P.POT_EQUAL_ID ORDER BY P.ID"),
              expected);
    EXPECT_EQ(Sqlite3("SELECT MIN(ID) || '-' || MAX(ID) FROM POT_WIRE"), "1-" + std::to_string(links) + "\n");
    EXPECT_EQ(Sqlite3("PRAGMA integrity_check"), "ok\n");
  }
}

// A range of 100..102 with a fixed sign at its second place: the automatic signs of four
// equal potentials take 100 and 102, two signs of one equal potential share a number, and
// the fourth equal potential finds the range used up.
TEST_F(PotentialRun, SignsAreNumberedInTheirRangeAroundFixedPlaces) {
  Raw("INSERT INTO POT_SUB_GROUP (ID, NAME, GROUPS_ID, IFIRST, IDELTA) VALUES (90, 'R', 2, 100, 2)");
  Field({{"", 1, 1}, {"", 1, 2}, {"", 1, 3}, {"", 1, 4}, {"", 1, 5}, {"", 1, 6}, {"", 1, 7}, {"", 1, 8}},
        {{"WIRE", 0, 1}, {"WIRE", 2, 3}, {"WIRE", 4, 5}, {"WIRE", 6, 7}});
  Sign(1, 0, 2, "", 90);
  Sign(2, 1, 2, "", 90);          // the same equal potential as sign 1
  Sign(3, 2, 2, "101", 90, 2);    // fixed at the second place
  Sign(4, 4, 2, "", 90);
  Sign(5, 6, 2, "", 90);
  const std::string log = Logged([] { FinishPotentialAnalysis(); });
  EXPECT_NE(log.find("[2055]"), std::string::npos) << log;
  EXPECT_EQ(Rows("SELECT NAME FROM POT_EQUAL ORDER BY ID"), "100\n101\n102*\n102\n");
}

// In a project of default fields (each field's first cable number 1) whose field has no
// pages before its circuit pages, a finding at a sign on page 3 leads to page 3.
TEST_F(PotentialRun, AFindingsLocationShowsThePageAsItsFieldNumbersIt) {
  const FieldNameTable kept = ProjectFieldNames();
  FieldNamesDefault(ProjectFieldNames());
  PageList().firstPage = 0;
  Raw("INSERT INTO POT_SUB_GROUP (ID, NAME, GROUPS_ID, IFIRST, IDELTA) VALUES (90, 'R', 2, 100, 0)");
  Field({{"", 3, 1}, {"", 3, 2}, {"", 3, 3}, {"", 3, 4}}, {{"WIRE", 0, 1}, {"WIRE", 2, 3}});
  Sign(1, 0, 2, "", 90).record.posPage = 3;
  Sign(2, 2, 2, "", 90).record.posPage = 3;
  const std::string log = Logged([] { FinishPotentialAnalysis(); });
  ProjectFieldNames() = kept;
  // Both equal potentials take the range's one number, and their names clash (2056).
  const size_t finding = log.find("[2056]");
  ASSERT_NE(finding, std::string::npos) << log;
  const size_t at = log.find("[3.] ", finding);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.substr(at + 5, 4), "  3/") << log.substr(at, 40);
}

// The signs name their equal potential: the name most of them share wins and the
// sign that differs is marked; of two equal potentials with one name the one with fewer
// signs gets the star.
TEST_F(PotentialRun, EqualPotentialsTakeTheirSignsNames) {
  Field({{"", 1, 1}, {"", 1, 2}, {"", 1, 3}, {"", 1, 4}}, {{"WIRE", 0, 1}, {"WIRE", 2, 3}});
  Sign(1, 0, 4, "K7");
  Sign(2, 0, 4, "K9");
  Sign(3, 1, 4, "K7");
  Sign(4, 2, 4, "K7");
  const std::string log = Logged([] { FinishPotentialAnalysis(); });
  EXPECT_NE(log.find("[2057]"), std::string::npos) << log;
  EXPECT_EQ(Sqlite3("SELECT NAME || ':' || MAIN_GROUP_ID FROM POT_EQUAL ORDER BY ID"), "K7:0\nK7*:0\n");
}

// A knotted field whose results depend on the order of every step: a chain linked from
// its far end, a second network taking the first one's label, two ranges numbered in
// turns around a fixed number, three equal potentials named alike by their signs (the
// stars follow one another) and their signs' names clashing pair by pair. The equal
// potentials, the stored signs and the log's findings, in their order.
TEST_F(PotentialRun, AKnottedFieldIsFormedNamedAndNumberedInTheOrderOfItsSteps) {
  Raw("INSERT INTO POT_SUB_GROUP (ID, NAME, GROUPS_ID, IFIRST, IDELTA) VALUES (90, 'R', 2, 1, 5)");
  Raw("INSERT INTO POT_SUB_GROUP (ID, NAME, GROUPS_ID, IFIRST, IDELTA) VALUES (91, 'S', 2, 50, 1)");
  std::vector<P> points;
  for (int i = 0; i < 20; ++i) points.push_back({i == 3 || i == 6 ? "L1" : "", 1 + i / 10, 1.0 + i});
  Field(points, {{"WIRE", 4, 5}, {"WIRE", 2, 3}, {"WIRE", 1, 2}, {"CORE", 0, 1}, {"WIRE", 5, 6},
                 {"WIRE", 7, 8}, {"WIRE", 9, 10}, {"BASE", 8, 9}, {"WIRE", 11, 12}, {"WIRE", 12, 13},
                 {"WIRE", 14, 15}, {"WIRE", 16, 17}, {"WIRE", 18, 19}, {"WIRE", 13, 11}});
  Sign(1, 7, 2, "", 90);
  Sign(2, 11, 2, "", 91);
  Sign(3, 9, 2, "", 90);
  Sign(4, 0, 4, "K5");
  Sign(5, 13, 2, "2", 90, 2);  // fixed at the second place of its range
  Sign(6, 4, 4, "K5");
  Sign(7, 12, 2, "", 91);
  Sign(8, 10, 0);
  Sign(9, 14, 4, "X");
  Sign(10, 16, 4, "X");
  Sign(11, 17, 4, "X");
  Sign(12, 18, 4, "X");
  Sign(13, 15, 2, "", 90);
  Sign(14, 19, 2, "", 91);
  for (const AnalysisSign& s : PotentialLists().signs)
    Raw("INSERT INTO POT_POTENTIAL (ID, NAME, POS_FIELD, POS_PAGE) VALUES (" + std::to_string(s.record.id) +
        ", '', 3, 1)");
  const std::string log = Logged([] { FinishPotentialAnalysis(); });
  std::string findings;
  for (size_t at = log.find("[2"); at != std::string::npos; at = log.find("[2", at + 1))
    findings += log.substr(at, 6) + ' ';
  EXPECT_EQ(findings, "[2057] [2057] [2057] [2057] [2056] [2056] [2056] ") << log;
  EXPECT_EQ(Rows("SELECT group_concat(POT_EQUAL_ID, ' ') FROM POT_WIRE_POINT"),
            "1 1 1 1 1 1 1 2 2 2 2 3 3 3 4 4 5 5 6 6\n");
  EXPECT_EQ(Rows("SELECT NAME || ':' || MAIN_GROUP_ID FROM POT_EQUAL ORDER BY ID"),
            "K5:3\n1:0\n50:0\nX*:0\nX*:0\nX:0\n");
  EXPECT_EQ(Rows("SELECT ID, NAME, STATE, POT_EQUAL_ID, NUMBER FROM POT_POTENTIAL ORDER BY ID"),
            "1|1|0|2|0\n2|50|0|3|0\n3|1|0|2|0\n4|K5|0|1|0\n5|2|8|3|2\n6|K5|0|1|0\n7|50|0|3|0\n8|01|8|2|0\n"
            "9|X|8|4|0\n10|X|8|5|0\n11|X|8|5|0\n12|X|0|6|0\n13|3|8|4|0\n14|51|8|6|0\n");
}

// Two equal potentials whose signs carry one name clash (2056) unless the host numbers
// bus wires by name, which the run reads at its start.
TEST_F(PotentialRun, TheHostsNumberedBusWiresOptionTurnsTheNameClashOff) {
  for (const bool numbered : {false, true}) {
    SCOPED_TRACE(numbered);
    auto host = std::make_unique<ApplDllVezMu>();
    host->SystemOptionBits = numbered ? 0x10000 : 0;
    ModuleGlobalsRecord().host = host.get();
    StartPotentialAnalysis();
    PotentialLists().signs.clear();
    Field({{"", 1, 1}, {"", 1, 2}, {"", 1, 3}, {"", 1, 4}}, {{"WIRE", 0, 1}, {"WIRE", 2, 3}});
    Sign(1, 0, 4, "K7");
    Sign(2, 2, 4, "K7");
    EXPECT_EQ(PotentialLists().namedNumbering, numbered);
    const std::string log = Logged([] { FinishPotentialAnalysis(); });
    EXPECT_EQ(log.find("[2056]") != std::string::npos, !numbered) << log;
    ModuleGlobalsRecord().host = nullptr;
  }
}

// The stored potentials after a run: a changed sign is written, the row of a sign erased
// from an analysed field is deleted, the row of a field in use that did not run keeps its
// data with the equal reference -2, and a row of a field no longer in use is deleted.
TEST_F(PotentialRun, StoredPotentialsFollowTheirSigns) {
  ProjectFieldTitles().flag[4] = 2;
  Raw("INSERT INTO POT_POTENTIAL (ID, NAME, POS_FIELD, POS_PAGE, POT_EQUAL_ID, MAIN_GROUP_ID) VALUES "
      "(11, 'old', 3, 1, 9, 4), (12, 'gone', 3, 1, 9, 4), (13, 'kept', 5, 2, 9, 4), (14, 'unused', 7, 1, 9, 4)");
  Raw("INSERT INTO POT_EQUAL (NAME) VALUES ('previous run')");
  Field({{"", 1, 1}, {"", 1, 2}}, {{"WIRE", 0, 1}});
  Sign(11, 0, 4, "new");
  const std::string log = Logged([] { FinishPotentialAnalysis(); });
  EXPECT_EQ(Sqlite3("SELECT ID || ' ' || NAME || ' ' || POT_EQUAL_ID || ' ' || POS_X FROM POT_POTENTIAL ORDER BY ID"),
            "11 new 1 21.0\n13 kept -2 0.0\n");
  EXPECT_NE(log.find("Deleted Potential: [ID=12] [Name=gone] [EqualId=-1]"), std::string::npos) << log;
  EXPECT_NE(log.find("[ 412]"), std::string::npos);
  EXPECT_NE(log.find("[2059]"), std::string::npos);
  EXPECT_EQ(Sqlite3("SELECT ID || ' ' || NAME FROM POT_EQUAL"), "1 new\n");
  EXPECT_EQ(Sqlite3("PRAGMA integrity_check"), "ok\n");
}

// A cancel in the closing steps saves nothing and ends the run.
TEST_F(PotentialRun, CancelSavesNothing) {
  Raw("INSERT INTO POT_EQUAL (NAME) VALUES ('previous run')");
  Field({{"", 1, 1}, {"", 1, 2}}, {{"WIRE", 0, 1}});
  WorkerKeepRunningSet(0);
  FinishPotentialAnalysis();
  EXPECT_FALSE(PotentialLists().running);
  EXPECT_TRUE(PotentialLists().points.empty());
  EXPECT_EQ(Sqlite3("SELECT NAME FROM POT_EQUAL"), "previous run\n");
}

// The status texts the closing steps show; the designer cancels as soon as the signs
// are being named after their equal potentials.
std::vector<std::string>& StatusSeen() {
  static std::vector<std::string> seen;
  return seen;
}
WNDPROC g_statusProc = nullptr;
LRESULT CALLBACK CancellingStatus(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT && lParam) {
    StatusSeen().emplace_back(reinterpret_cast<const char*>(lParam));
    if (StatusSeen().back() == "Potentials...") WorkerKeepRunningSet(0);
  }
  return CallWindowProcA(g_statusProc, window, message, wParam, lParam);
}

// A cancel while the signs are named ends the run there: no later step starts and
// nothing is saved.
TEST_F(PotentialRun, ACancelWhileTheSignsAreNamedEndsTheRunThere) {
  Field({{"", 1, 1}, {"", 1, 2}}, {{"WIRE", 0, 1}});
  Sign(1, 0, 4, "K7");
  Sign(2, 1, 4, "K7");
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
  HWND status = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 100, 10, dialog,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(kProgressStatusItem)), nullptr, nullptr);
  g_statusProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(status, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CancellingStatus)));
  Worker().progressDialog = dialog;
  ProgressOptionSet(kOptionShowTexts, 1);
  StatusSeen().clear();
  FinishPotentialAnalysis();
  ProgressOptionSet(kOptionShowTexts, 0);
  Worker().progressDialog = nullptr;
  DestroyWindow(dialog);
  ASSERT_FALSE(StatusSeen().empty());
  EXPECT_EQ(StatusSeen().back(), "Potentials...");
  EXPECT_FALSE(PotentialLists().running);
  EXPECT_EQ(Count("POT_EQUAL"), 0);
}

// The run's own statements: a group condition that matches nothing leaves a cleared group,
// and on a database older than the potential tables' version nothing is changed.
TEST_F(PotentialRun, OwnStatementsKeepToTheSchemaVersion) {
  potnumbering::Potencial_Group group;
  group.MAIN_GROUP_ID = 7;
  LoadPotentialGroupWhere(group, "ID=?", {SqlValue::Of(9999)});
  EXPECT_EQ(group.ID, -1);
  EXPECT_EQ(group.MAIN_GROUP_ID, 0);
  LoadPotentialGroupWhere(group, "MAIN_GROUP_ID=?", {SqlValue::Of(3)});
  EXPECT_EQ(group.MAIN_GROUP_ID, 3);

  Raw("INSERT INTO POT_WIRE (NAME) VALUES ('WIRE'), ('CORE')");
  Raw("INSERT INTO POT_POTENTIAL (ID, NAME, POT_EQUAL_ID) VALUES (5, 'a', 1)");
  const int32_t version = SqlSlot(0)->versionNumber;
  SqlSlot(0)->versionNumber = 1;
  Wire wire;
  DeleteAllEntityRows(wire);
  ResetPotentialSequence(wire);
  logical::Potencial row;
  row.ID = 5;
  SetPotentialEqualId(row, -2);
  SqlSlot(0)->versionNumber = version;
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM POT_WIRE"), "2\n");
  EXPECT_EQ(Rows("SELECT POT_EQUAL_ID FROM POT_POTENTIAL"), "1\n");
  // On the current version the counter starts again at 1.
  DeleteAllEntityRows(wire);
  ResetPotentialSequence(wire);
  SetPotentialEqualId(row, -2);
  Raw("INSERT INTO POT_WIRE (NAME) VALUES ('BASE')");
  EXPECT_EQ(Rows("SELECT ID FROM POT_WIRE"), "1\n");
  EXPECT_EQ(Rows("SELECT POT_EQUAL_ID FROM POT_POTENTIAL"), "-2\n");
}

// Two pages of one field joined by a page connector pair: a wire from a stop mark to the
// connector on page 1, and on page 2 the partner connector with a wire down to a labelled
// stop mark and a sign on it. Collected page by page, they make one network, named after
// the label, whose sign takes the name.
TEST_F(PotentialRun, PagesJoinedByConnectorsMakeOneNamedNetwork) {
  Raw("INSERT INTO POT_POTENTIAL (ID, NAME, POS_FIELD, POS_PAGE, MAIN_GROUP_ID) VALUES (21, 'x', 3, 2, 0)");
  std::strcpy(FieldRecords().busWires.name[0], "L+");
  auto word = [](int plane, int c, int r) -> int32_t& { return *logical::LogicalWordRef(plane, c, r); };
  auto connector = [&](int c, int r, int page, int tc, int tr) {
    word(1, c, r) |= 0x1 | 0x20000;
    word(3, c, r) = 253 << 1;
    word(4, c, r) = 3 | (page << 7) | (tc << 16) | (tr << 24);
  };
  // Page 1: (10,5) stop mark -> (20,5) connector to page 2 (30,6).
  logical::ClearLogicalPage();
  word(1, 10, 5) = 0x10000;
  for (int c = 10; c < 20; ++c) word(2, c, 5) |= 2;
  connector(20, 5, 2, 30, 6);
  CollectPagePotentials(1);
  // Page 2: connector (30,6) back to page 1 (20,5), wire down to the stop mark (30,9)
  // labelled with the first bus wire name, the sign at (30,7).
  logical::ClearLogicalPage();
  connector(30, 6, 1, 20, 5);
  for (int r = 6; r < 9; ++r) word(2, 30, r) |= 1;
  word(1, 30, 9) = 0x10000;
  word(2, 30, 9) |= 0x10 | (1 << 8);
  word(2, 30, 7) |= 0x20;
  word(5, 30, 7) = 21;
  CollectPagePotentials(2);

  EXPECT_EQ(PotentialLists().points.size(), 4u);
  ASSERT_EQ(PotentialLists().signs.size(), 1u);
  // The sign's wire runs from the connector, whose point page 1's arrow made, to the
  // stop mark: both are its ends.
  const AnalysisSign& sign = PotentialLists().signs[0];
  ASSERT_GE(sign.firstEnd, 0);
  ASSERT_GE(sign.secondEnd, 0);
  std::vector<int32_t> endRows;
  for (const int32_t end : {sign.firstEnd, sign.secondEnd}) {
    EXPECT_EQ(PotentialLists().points[end].page, 2);
    int32_t column = 0, row = 0;
    PointToGridCell(PotentialLists().points[end].x, PotentialLists().points[end].y, &column, &row);
    EXPECT_EQ(column, 30);
    endRows.push_back(row);
  }
  std::sort(endRows.begin(), endRows.end());
  EXPECT_EQ(endRows, (std::vector<int32_t>{6, 9}));
  const std::string log = Logged([] { FinishPotentialAnalysis(); });
  EXPECT_EQ(Sqlite3("SELECT NAME || ' ' || MAIN_GROUP_ID FROM POT_EQUAL"), "L+ 3\n");
  EXPECT_EQ(Sqlite3("SELECT NAME FROM POT_WIRE ORDER BY ID"), "BASE\nARROW\nBASE\n");
  EXPECT_EQ(Sqlite3("SELECT COUNT(*) FROM POT_WIRE_POINT WHERE POT_EQUAL_ID = 1"), "4\n");
  EXPECT_EQ(Sqlite3("SELECT NAME || ' ' || POT_EQUAL_ID || ' ' || POS_PAGE FROM POT_POTENTIAL"), "L+ 1 2\n");
  std::memset(FieldRecords().busWires.name[0], 0, 11);
}

// A rail drawing of rail 3 across three terminals, the middle one of rail 5 and the
// last with its rail-3 jumper drawn: only the first two terminals of rail 3 are joined.
TEST_F(PotentialRun, ARailJoinsTheTerminalsOfItsOwnRail) {
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  auto terminal = [](int column, int rail) {
    *logical::LogicalWordRef(1, column, 20) = 0x10000;
    *logical::LogicalWordRef(4, column, 20) = rail;
  };
  terminal(10, 3);
  terminal(14, 5);
  terminal(18, 3);
  terminal(22, 3);
  *logical::LogicalWordRef(2, 22, 20) |= 64;  // its jumper of that side is drawn
  double x0 = 0, y = 0, x1 = 0, x2 = 0, x3 = 0;
  GridCellToPoint(10, 20, &x0, &y);
  GridCellToPoint(14, 20, &x1, &y);
  GridCellToPoint(18, 20, &x2, &y);
  GridCellToPoint(22, 20, &x3, &y);
  std::vector<double> points = {x0, y, x0, y, x1, y, x2, y, x3, y};
  const LineAttrib attrib{0, 1, 0};
  SetLine(&attrib, static_cast<int32_t>(points.size() / 2), points.data());
  const int32_t address = get_record_adress(1001);
  record_write(REC_POLYLINE);
  SetRecordElemType(30003, address);

  ASSERT_EQ(logical::DrawingPolylinesOfTypes(30000, 30064).size(), 1u);
  CollectPagePotentials(1);
  ASSERT_EQ(PotentialLists().links.size(), 1u);
  EXPECT_STREQ(PotentialLists().links[0].kind, "RAIL");
  const PotentialPoint& a = PotentialLists().points[PotentialLists().links[0].first];
  const PotentialPoint& b = PotentialLists().points[PotentialLists().links[0].second];
  EXPECT_DOUBLE_EQ(a.x, x0);
  EXPECT_DOUBLE_EQ(b.x, x2);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
}

// A terminal drawn on pages 1, 2 and 4 (its last appearance not a point of the run) and a
// two-cell terminal drawn on pages 1 and 2: an appearance joins the first appearance of
// another occurrence unless it, or the other cell of its occurrence, is joined already.
TEST_F(PotentialRun, TheAppearancesOfATerminalAreJoined) {
  auto point = [](int page, int column, int row) {
    PotentialPoint p;
    p.field = 3;
    p.page = page;
    GridCellToPoint(column, row, &p.x, &p.y);
    return AddPoint(p);
  };
  const int32_t p1 = point(1, 5, 5), p2 = point(2, 6, 6);
  const int32_t d1 = point(1, 30, 5), d2 = point(2, 30, 8);
  point(1, 31, 5);
  point(2, 31, 8);
  ConnectionPointTable& table = ConnectionPoints();
  table.count = 3;
  for (int e = 0; e < 3; ++e) {
    ConnectionPointEntry& entry = table.entries[e];
    std::memset(&entry, 0, sizeof entry);
    entry.inUse = 2;
    for (int k = 0; k < 4; ++k) entry.sub[0].values9[k] = -1;
  }
  auto occurrence = [&](int e, int k, int page, int column, int row) {
    ConnectionPointLevel& level = table.entries[e].sub[0];
    level.values9[k] = static_cast<int16_t>(page);
    level.values17[k] = static_cast<uint8_t>(column);
    level.values21[k] = static_cast<uint8_t>(row);
  };
  occurrence(0, 0, 1, 5, 5);
  occurrence(0, 1, 2, 6, 6);
  occurrence(0, 2, 4, 7, 7);
  occurrence(1, 0, 1, 30, 5);  // two cells side by side
  occurrence(1, 1, 2, 30, 8);
  table.entries[1].sub[0].marker = 1 | 4;
  occurrence(2, 0, 1, 50, 5);  // drawn once: no link

  AddTerminalEntryLinks(table);
  std::vector<std::pair<int32_t, int32_t>> terminals;
  for (const PotentialLink& link : PotentialLists().links)
    if (std::strcmp(link.kind, "TERMINALS") == 0) terminals.emplace_back(link.first, link.second);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{p1, p2}, {d1, d2}};
  EXPECT_EQ(terminals, expected);
  table.count = 0;
}

}  // namespace

// The point list answers the first point of the same field and page within 0.1 in x and
// y, as a walk from its start would, also where the points near a place lie on both sides
// of a half unit and the later one comes first in the reading; the link list answers a
// link in either order; both start again with the run, or when their list was emptied.
TEST_F(PotentialRun, ThePointsAndLinksFoundAreTheFirstOfTheirLists) {
  auto at = [](int field, int page, double x, double y) {
    PotentialPoint p;
    p.field = field;
    p.page = page;
    p.x = x;
    p.y = y;
    return p;
  };
  const double none = std::nan("");
  const std::vector<PotentialPoint> added = {at(3, 1, 0.55, 10), at(3, 1, 0.41, 10), at(3, 1, -0.55, -0.45),
                                             at(3, 2, 0.55, 10), at(4, 1, 0.41, 10), at(3, 1, none, 10),
                                             at(3, 1, 1e300, 5)};
  for (size_t i = 0; i < added.size(); ++i) ASSERT_EQ(AddPoint(added[i]), static_cast<int32_t>(i));
  struct Case {
    PotentialPoint point;
    int32_t found;
  };
  const Case cases[] = {
      {at(3, 1, 0.48, 10), 0},       // 0 and 1 are near, on both sides of half a unit: the first of the list
      {at(3, 1, 0.43, 10.02), 1},    // only the second
      {at(3, 1, 0.62, 9.91), 0},
      {at(3, 1, 0.66, 10), -1},
      {at(3, 1, -0.46, -0.54), 2},   // across the squares of both axes
      {at(3, 1, -0.64, -0.36), 2},
      {at(3, 1, -0.44, -0.45), -1},
      {at(3, 2, 0.48, 10), 3},       // another page
      {at(4, 1, 0.48, 10), 4},       // another field
      {at(5, 1, 0.48, 10), -1},
      {at(3, 1, none, 10), -1},      // no number is near to anything
      {at(3, 1, 1e300, 5.05), 6},
      {at(3, 1, INFINITY, 5), -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointFind(c.point), c.found) << c.point.field << '/' << c.point.page << ' ' << c.point.x << ',' << c.point.y;
  EXPECT_EQ(AddPoint(at(3, 1, 0.5, 10.05)), 0);
  EXPECT_EQ(PotentialLists().points.size(), added.size());

  AddLink("WIRE", 0, 1);
  AddLink("BASE", 1, 0);
  AddLink("CORE", 2, 2);
  AddLink("WIRE", 1, 2);
  ASSERT_EQ(PotentialLists().links.size(), 3u);
  EXPECT_STREQ(PotentialLists().links[0].kind, "WIRE");
  EXPECT_EQ(LinkFind(1, 0), 0);
  EXPECT_EQ(LinkFind(2, 2), 1);
  EXPECT_EQ(LinkFind(2, 1), 2);
  EXPECT_EQ(LinkFind(0, 2), -1);
  EXPECT_EQ(LinkFind(-1, 0), -1);

  // A list emptied and filled anew is read again.
  PotentialLists().points.clear();
  EXPECT_EQ(AddPoint(at(3, 1, 0.41, 10)), 0);
  EXPECT_EQ(PointFind(at(3, 1, 0.55, 10)), -1);
  EndPotentialAnalysis();
  StartPotentialAnalysis();
  EXPECT_EQ(PointFind(at(3, 1, 0.41, 10)), -1);
  EXPECT_EQ(LinkFind(0, 1), -1);
  EXPECT_EQ(AddPoint(at(3, 2, 0.55, 10)), 0);
  AddLink("ARROW", 1, 0);
  EXPECT_EQ(LinkFind(0, 1), 0);
}

// Signs collected over two pages: a row ID met again on a later page is logged (2053)
// with the earlier sign's report and left out, and so is a second sign whose row is
// missing (2051, then 2053), since both missing rows read as -1.
TEST_F(PotentialRun, ASignIdMetAgainOnTheFieldIsLeftOut) {
  for (const int id : {21, 22, 23})
    Raw("INSERT INTO POT_POTENTIAL (ID, NAME, POS_FIELD, POS_PAGE, MAIN_GROUP_ID) VALUES (" + std::to_string(id) +
        ", 'S" + std::to_string(id) + "', 3, 1, 0)");
  auto word = [](int plane, int c, int r) -> int32_t& { return *logical::LogicalWordRef(plane, c, r); };
  auto page = [&](int number, std::vector<int> ids) {
    logical::ClearLogicalPage();
    for (size_t i = 0; i < ids.size(); ++i) {
      const int r = 5 + 4 * static_cast<int>(i);
      word(1, 10, r) = 0x10000;
      word(1, 20, r) = 0x10000;
      for (int c = 10; c < 20; ++c) word(2, c, r) |= 2;
      word(2, 15, r) |= 0x20;
      word(5, 15, r) = ids[i];
    }
    CollectPagePotentials(number);
  };
  const std::string log = Logged([&] {
    page(1, {21, 22, 99});
    page(2, {22, 98, 23});
  });
  std::string findings;
  for (size_t at = log.find("[2"); at != std::string::npos; at = log.find("[2", at + 1))
    findings += log.substr(at, 6) + ' ';
  EXPECT_EQ(findings, "[2051] [2053] [2051] [2053] ") << log;
  std::string kept;
  for (const AnalysisSign& s : PotentialLists().signs)
    kept += std::to_string(s.record.id) + '/' + std::to_string(s.record.posPage) + ' ';
  EXPECT_EQ(kept, "21/1 22/1 -1/1 23/2 ");
}

// The field's circuit pages follow 2 cover pages. A sign ID met again on page 3 is
// reported while the pages are still collected, and the earlier sign's location shows
// page 5, as the field numbers it, in a run that loaded nothing before.
TEST_F(PotentialRun, ASignIdMetAgainIsLocatedOnThePageAsItsFieldNumbersIt) {
  Raw("INSERT INTO POT_POTENTIAL (ID, NAME, POS_FIELD, POS_PAGE, MAIN_GROUP_ID) VALUES (21, 'S21', 3, 3, 0)");
  const FieldNameTable kept = ProjectFieldNames();
  FieldNamesDefault(ProjectFieldNames());
  const int16_t keptFirst = PageList().firstPage;
  EndPotentialAnalysis();
  PageList().firstPage = 0;
  FieldPageNumberOffsetsLoad();
  PageList().firstPage = 2;
  ASSERT_FALSE(FieldUnit().fieldOpen);
  StartPotentialAnalysis();
  logical::ClearLogicalPage();
  for (const int r : {5, 9}) {
    *logical::LogicalWordRef(1, 10, r) = 0x10000;
    *logical::LogicalWordRef(1, 20, r) = 0x10000;
    for (int c = 10; c < 20; ++c) *logical::LogicalWordRef(2, c, r) |= 2;
    *logical::LogicalWordRef(2, 15, r) |= 0x20;
    *logical::LogicalWordRef(5, 15, r) = 21;
  }
  const std::string log = Logged([] { CollectPagePotentials(3); });
  ProjectFieldNames() = kept;
  PageList().firstPage = keptFirst;
  const size_t finding = log.find("[2053]");
  ASSERT_NE(finding, std::string::npos) << log;
  const size_t at = log.find(".] ", log.find("S21", finding));
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.substr(at + 3, 4), "  5/") << log.substr(finding);
}

// A sign on a raster wire whose two ends lie in one field area, with the project's area
// warning on, is logged (2058) and stored with the error mark; a sign on a drawn wire,
// which has no raster links, finds its wire's ends along the drawing and joins the
// wire's equal potential; its ends lie in the areas of two places, so it is not warned.
TEST_F(PotentialRun, ASignFindsItsDrawnWireAndOneInsideAnAreaIsWarned) {
  Raw("INSERT INTO POT_POTENTIAL (ID, NAME, STATE, POS_FIELD, POS_PAGE, MAIN_GROUP_ID) VALUES (21, 'a', 0, 3, 1, 0),"
      " (22, 'b', 0, 3, 1, 0)");
  CurrentProjectSettings().optionFlags = 1 | 0x400;
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  logical::ClearLogicalPage();
  auto word = [](int plane, int c, int r) -> int32_t& { return *logical::LogicalWordRef(plane, c, r); };
  // Row 5: a raster wire between two stop marks of no area, its sign in the middle.
  word(1, 10, 5) = 0x10000;
  word(1, 20, 5) = 0x10000;
  for (int c = 10; c < 20; ++c) word(2, c, 5) |= 2;
  word(2, 15, 5) |= 0x20;
  word(5, 15, 5) = 21;
  // Row 15: a drawn wire from a stop mark of the first of the field's two places to one
  // of the second, its sign between.
  const int32_t places = Places().count;
  Places().count = 2;
  word(1, 10, 15) = 0x10000 | (1 << 2);
  word(1, 20, 15) = 0x10000 | (2 << 2);
  word(2, 15, 15) |= 0x20;
  word(5, 15, 15) = 22;
  DrawnWire(10, 20, 15);

  const std::string log = Logged([] {
    CollectPagePotentials(1);
    FinishPotentialAnalysis();
  });
  std::string findings;
  for (size_t at = log.find("[2"); at != std::string::npos; at = log.find("[2", at + 1))
    findings += log.substr(at, 6) + ' ';
  EXPECT_EQ(findings, "[2058] ") << log;
  EXPECT_EQ(Sqlite3("SELECT ID || ' ' || NAME FROM POT_WIRE ORDER BY ID"), "1 WIRE\n2 BASE\n");
  EXPECT_EQ(Sqlite3("SELECT ID || ' ' || NAME || ' ' || STATE || ' ' || POT_EQUAL_ID FROM POT_POTENTIAL ORDER BY ID"),
            "21 02 8 2\n22 01 0 1\n");
  Places().count = places;
  DrawingDataAdress(1);
  all_grafik_layers_clear();
}

// A bus between two terminals with a branch down to a third, its T a junction point (a
// free cell with the stop mark and type code 0, as the circuit module places one): the
// traces meet at the junction point's cell and the three terminals are one equal
// potential. A T without the junction point ends the branch's trace there, and the
// branch stays an equal potential of its own.
TEST_F(PotentialRun, AJunctionPointJoinsABusAndItsBranch) {
  auto word = [](int plane, int c, int r) -> int32_t& { return *logical::LogicalWordRef(plane, c, r); };
  for (const bool junction : {true, false}) {
    SCOPED_TRACE(junction ? "junction point" : "plain T");
    EndPotentialAnalysis();
    StartPotentialAnalysis();
    logical::ClearLogicalPage();
    word(1, 10, 5) = word(1, 30, 5) = word(1, 20, 15) = 0x10000 | (1 << 2);
    word(3, 10, 5) = word(3, 30, 5) = word(3, 20, 15) = 2 << 3;
    for (int c = 10; c < 30; ++c) word(2, c, 5) |= 2;
    for (int r = 5; r < 15; ++r) word(2, 20, r) |= 1;
    if (junction) word(1, 20, 5) = 0x10000 | (1 << 2);
    CollectPagePotentials(1);
    Logged([] { FinishPotentialAnalysis(); });
    EXPECT_EQ(Sqlite3("SELECT COUNT(*) FROM POT_EQUAL"), junction ? "1\n" : "2\n");
    EXPECT_EQ(Sqlite3("SELECT COUNT(*) FROM POT_WIRE"), junction ? "3\n" : "2\n");
  }
}

// A sign whose row cannot be queried (the table is gone for the moment) keeps its ID on
// the page: the run stops there, before it writes the page back or saves what it could
// not read; only a row that is really missing clears the ID (2051).
TEST_F(PotentialRun, AFailedSignQueryKeepsTheSignsIdAndStopsTheRun) {
  logical::ClearLogicalPage();
  *logical::LogicalWordRef(1, 10, 5) = 0x10000;
  *logical::LogicalWordRef(1, 20, 5) = 0x10000;
  for (int c = 10; c < 20; ++c) *logical::LogicalWordRef(2, c, 5) |= 2;
  *logical::LogicalWordRef(2, 15, 5) |= 0x20;
  *logical::LogicalWordRef(5, 15, 5) = 21;
  Raw("ALTER TABLE POT_POTENTIAL RENAME TO POT_POTENTIAL_AWAY");
  const std::string log = Logged([] { CollectPagePotentials(1); });
  Raw("ALTER TABLE POT_POTENTIAL_AWAY RENAME TO POT_POTENTIAL");
  EXPECT_EQ(logical::LogicalWord(5, 15, 5), 21);
  EXPECT_FALSE(WorkerKeepRunning());
  EXPECT_EQ(log.find("[2051]"), std::string::npos) << log;
  EXPECT_NE(log.find("Can not load Potencial"), std::string::npos) << log;
  EXPECT_TRUE(PotentialLists().signs.empty());
  EXPECT_FALSE(PotentialLists().pageChanged);
}

// A page connector's target point on page 2 lies where a raster wire of page 1 ends
// without a point of its own (no stop marks at its ends): the sign on that wire does
// not take the other page's point, it stands on no known wire (2054).
TEST_F(PotentialRun, ASignsWireEndsAreLookedUpAmongThePointsOfItsOwnPage) {
  Raw("INSERT INTO POT_POTENTIAL (ID, NAME, POS_FIELD, POS_PAGE, MAIN_GROUP_ID) VALUES (21, 'x', 3, 1, 0)");
  auto word = [](int plane, int c, int r) -> int32_t& { return *logical::LogicalWordRef(plane, c, r); };
  logical::ClearLogicalPage();
  word(1, 20, 5) |= 0x1 | 0x20000;
  word(3, 20, 5) = 253 << 1;
  word(4, 20, 5) = 3 | (2 << 7) | (30 << 16) | (6 << 24);
  for (int r = 6; r < 9; ++r) word(2, 30, r) |= 1;
  word(2, 30, 7) |= 0x20;
  word(5, 30, 7) = 21;
  const std::string log = Logged([] { CollectPagePotentials(1); });
  ASSERT_EQ(PotentialLists().points.size(), 2u);
  EXPECT_EQ(PotentialLists().points[0].page + PotentialLists().points[1].page, 3) << "the connector and its target";
  ASSERT_EQ(PotentialLists().signs.size(), 1u);
  EXPECT_EQ(PotentialLists().signs[0].firstEnd, -1);
  EXPECT_EQ(PotentialLists().signs[0].secondEnd, -1);
  EXPECT_NE(log.find("[2054]"), std::string::npos) << log;
}

// A drawn wire's ends are taken within 1.25 grid steps of their cells' points, by the
// drawing's own steps in x and in y (here 2 and 1: reaches of 2.5 and 1.25).
TEST_F(PotentialRun, ADrawnWiresEndsReachAsFarAsTheDrawingsGridSteps) {
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ApplDllVezMu* const keptHost = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = TitleBlockHost();
  DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
  const double keptX = settings.GridStepX, keptY = settings.GridStepY;
  settings.GridStepX = 2;
  settings.GridStepY = 1;
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  logical::ClearLogicalPage();
  for (int row : {5, 15, 25, 35}) {
    *logical::LogicalWordRef(1, 10, row) = 0x10000;
    *logical::LogicalWordRef(1, 20, row) = 0x10000;
  }
  DrawnWire(10, 20, 5, 2, 0);    // taken
  DrawnWire(10, 20, 15, 0, 2);   // beyond the reach in y
  DrawnWire(10, 20, 25, 0, 1);   // taken
  DrawnWire(10, 20, 35, -2.4, 1.2);  // taken
  CollectPagePotentials(1);
  settings.GridStepX = keptX;
  settings.GridStepY = keptY;
  ModuleGlobalsRecord().host = keptHost;
  std::string rows;
  for (const PotentialLink& link : PotentialLists().links) {
    int32_t column = 0, row = 0;
    const PotentialPoint& p = PotentialLists().points[link.first];
    PointToGridCell(p.x, p.y, &column, &row);
    rows += std::string(link.kind) + ' ' + std::to_string(row) + ' ';
  }
  EXPECT_EQ(rows, "WIRE 5 WIRE 25 WIRE 35 ");
  DrawingDataAdress(1);
  all_grafik_layers_clear();
}

namespace {

// What the collection shows over the page, as the drawing output receives it: each line
// with its points, each filled circle (a terminal's dot) with its centre.
struct Shown {
  std::string op;
  std::vector<double> points;
  bool operator==(const Shown&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
    out << s.op;
    for (double v : s.points) out << ' ' << v;
    return out;
  }
};
std::vector<Shown>& ShownLog() {
  static std::vector<Shown> log;
  return log;
}
void ShownRecordsInstall() {
  logical::LogicalOutputOps& ops = logical::LogicalOutput();
  ops = logical::LogicalOutputOps{};
  ops.line = [](int32_t) {
    LineAttrib attrib{};
    int32_t count = 0;
    std::vector<double> points(2 * MAX_POLYLINE_POINTS);
    GetLine(&attrib, &count, points.data());
    points.resize(2 * static_cast<size_t>(count));
    ShownLog().push_back({"line", points});
  };
  ops.fillArc = [](int32_t) {
    LineAttrib attrib{};
    double arc[8] = {};
    GetArc(&attrib, arc);
    ShownLog().push_back({"dot", {(arc[0] + arc[2]) / 2, (arc[1] + arc[3]) / 2}});
  };
}

// With the pages shown the collection draws what it takes over the page: a drawn wire
// between two stop marks, the raster wire traced between two more (once from each end),
// a page connector's arrow, a double terminal's dot and a rail.
TEST_F(PotentialRun, WithThePagesShownTheCollectedElementsAreDrawn) {
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  logical::ClearLogicalPage();
  auto word = [](int plane, int c, int r) -> int32_t& { return *logical::LogicalWordRef(plane, c, r); };
  auto at = [](int c, int r) {
    double x = 0, y = 0;
    GridCellToPoint(c, r, &x, &y);
    return std::pair{x, y};
  };
  word(1, 10, 5) = 0x10000;
  word(1, 20, 5) = 0x10000;
  for (int c = 10; c < 20; ++c) word(2, c, 5) |= 2;
  word(1, 10, 15) = 0x10000;
  word(1, 20, 15) = 0x10000;
  DrawnWire(10, 20, 15);
  // A page connector at (40,5) to page 2, cell (30,6).
  word(1, 40, 5) |= 0x1 | 0x20000;
  word(3, 40, 5) = 253 << 1;
  word(4, 40, 5) = 3 | (2 << 7) | (30 << 16) | (6 << 24);
  // The upper half of a double terminal (screw connection points) at (50,20).
  word(1, 50, 20) = 0x10000;
  word(3, 50, 20) = (1 << 3) | (1 << 29) | (1 << 30);
  word(4, 50, 20) = 1 << 30;
  // A rail drawing of rail 1 along row 30.
  const auto [r0x, r0y] = at(60, 30);
  const auto [r1x, r1y] = at(70, 30);
  const double rail[4] = {r0x, r0y, r1x, r1y};
  const LineAttrib attrib{0, 1, 0};
  SetLine(&attrib, 2, rail);
  const int32_t address = get_record_adress(1001);
  record_write(REC_POLYLINE);
  SetRecordElemType(30001, address);
  const logical::LogicalOutputOps kept = logical::LogicalOutput();
  ShownLog().clear();
  ShownRecordsInstall();
  ProgressOptionSet(kOptionPagesShown, 1);

  CollectPagePotentials(1);
  ProgressOptionSet(kOptionPagesShown, 0);
  logical::LogicalOutput() = kept;
  const auto [a0x, a0y] = at(10, 5);
  const auto [a1x, a1y] = at(20, 5);
  const auto [w0x, wy] = at(10, 15);
  const auto [w1x, w1y] = at(20, 15);
  const auto [cx, cy] = at(40, 5);
  const auto [tx, ty] = at(50, 20);
  const std::vector<Shown> expected = {
      {"line", {w0x, wy, w1x, w1y}},
      {"line", {a0x, a0y, a1x, a1y}},
      {"line", {a1x, a1y, a0x, a0y}},
      {"line", {cx - 1, cy + 1, cx, cy, cx - 1, cy - 1}},
      {"dot", {tx, ty}},
      {"line", {r0x, r0y, r1x, r1y}},
  };
  EXPECT_EQ(ShownLog(), expected);
  std::string kinds;
  for (const PotentialLink& link : PotentialLists().links) kinds += std::string(link.kind) + ' ';
  EXPECT_EQ(kinds, "WIRE BASE ARROW TERMINAL ");
  DrawingDataAdress(1);
  all_grafik_layers_clear();
}

}  // namespace
