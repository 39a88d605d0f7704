// Placing a GOOSE message on the cover page of a project database built by the
// installed scripts: the groups on the page, the positions of the attributes and inputs
// read back with SQL, a second placing that updates instead of inserting, a failing
// insert reported per entry, a stored and reopened page whose elements come back from
// their items, and the fit check.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../modulelib/frame/tests/sql_fixture.h"
#include "buffer_records.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "frame/worker.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "iec/goose_graphics.h"
#include "goose/goose_groups.h"
#include "goose/goose_place.h"
#include "goose/goose_positions.h"
#include "goose/positions_refresh.h"
#include "goosebox/goose_boxes.h"
#include "goosemodify/delete_command.h"
#include "goose_sample.h"
#include "grafik_record.h"
#include "identify.h"
#include "iec/device_tables.h"
#include "iec/goose_elements.h"
#include "iec/goose_lookup.h"
#include "iec/goose_link_objects.h"
#include "iec/iec61850_entities.h"
#include "moduleentry/page_grid.h"
#include "paste_buffer.h"
#include "plan_page_file.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "system_paths_fixture.h"
#include "title_blocks.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct Position {
  std::string planType;
  int field = 0, page = 0;
  double x = 0, y = 0;
  int attribute = 0;
};

std::vector<Position> Positions(const char* table) {
  std::vector<Position> rows;
  sqlite3_stmt* s = nullptr;
  const std::string sql = std::string("SELECT PLANTYPE, POS_FIELD, POS_PAGE, POS_X, POS_Y, DATAATTRIBID FROM ") + table +
                          " ORDER BY ID";
  if (sqlite3_prepare_v2(SqlSlot(0)->connection, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return rows;
  while (sqlite3_step(s) == SQLITE_ROW) {
    Position p;
    const unsigned char* text = sqlite3_column_text(s, 0);
    p.planType = text ? reinterpret_cast<const char*>(text) : "";
    p.field = sqlite3_column_int(s, 1);
    p.page = sqlite3_column_int(s, 2);
    p.x = sqlite3_column_double(s, 3);
    p.y = sqlite3_column_double(s, 4);
    p.attribute = sqlite3_column_int(s, 5);
    rows.push_back(p);
  }
  sqlite3_finalize(s);
  return rows;
}

std::vector<int> DrawnKinds() {
  std::vector<int> kinds;
  DrawnGroupsWalk([&](int kind) { kinds.push_back(kind); });
  return kinds;
}

// A logic element whose GOOSE link takes the attribute of the control block, placed on
// the drawing with its reference point at (x, y).
void LogicElementPlace(int32_t controlBlockId, int32_t attributeId, double x, double y) {
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  const LineAttrib line{0, 0, 0};
  WorkPolylineAddPoint(&line, 0, 0);
  WorkPolylineAddPoint(nullptr, 5, 5);
  WorkPolylineWrite(0, 0);
  DbElemHeaderReset();
  GooseObjectDescriptor goose{};
  std::memcpy(goose.head, "Goose-V8.50", 12);
  goose.controlBlock.id = controlBlockId;
  goose.attribute.id = attributeId;
  JellDataAppend("Goose", reinterpret_cast<const uint8_t*>(&goose), sizeof goose);
  const double frame[4] = {0, 0, 5, 5}, reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet("Logika", "", "");
  RecordsToDbElem(900000);
  SetTranszform(0, &x, &y, &reference[2]);
  PastePlaceDraw(1, 1, 1);
  SetTranszform(0, &reference[0], &reference[1], &reference[2]);
  DrawingDataAdress(1);
}

class GoosePlaceTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    ProjectDatabaseCreate();
    if (HasFatalFailure()) return;
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    CurrentProjectSettings().currentField = 1;
    CurrentFieldState().pageNumber = 1;
    ids_ = Objects();
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    GooseControlBlockRow block{};
    block.id = ids_.controlBlock;
    IecTables().controlBlocks.push_back(block);
    for (int32_t node : {ids_.f2Lln0, ids_.f3Lln0}) {
      LogicalNodeRow row{};
      row.id = node;
      IecTables().nodes.push_back(row);
    }
    GooseSampleFill(ids_);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
  }
  void TearDown() override {
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    GooseGraphics() = GooseGraphicsState{};
    ModuleGlobalsRecord().host = nullptr;
    SqlTest::TearDown();
  }
  // The objects of the sample in the database, with their own IDs.
  GooseSampleIds Objects() {
    GooseSampleIds ids;
    const auto device = [](const char* name, int32_t apparatus, int32_t& ld, int32_t& lln0) {
      PhysicalDevice pd;
      pd.AssignName(name);
      pd.FIELDID = 1;
      pd.APPARATID = apparatus;
      pd.Insert();
      LogicalDevice l(-1, "LD0", "", "", 1, pd.ID);
      l.Insert();
      ld = l.ID;
      LogicalNode n(-1, "LLN0", "", 0, "", 1, l.ID, "LLN0");
      n.Insert();
      lln0 = n.ID;
    };
    device("=H01+S1-F1", 1, ids.publisherLd, ids.lln0);
    device("=H02+S1-F2", 2, ids.f2Ld, ids.f2Lln0);
    device("=H03+S1-F3", 3, ids.f3Ld, ids.f3Lln0);
    GooseControlBlock gcb(-1, "GCB_Trip", "", "", 1, ids.lln0, 0);
    gcb.Insert();
    ids.controlBlock = gcb.ID;
    int32_t* attributes[] = {&ids.general, &ids.q, &ids.stVal};
    for (int32_t* id : attributes) {
      DataAttribute a;
      a.AssignName("a");
      a.Insert();
      *id = a.ID;
    }
    return ids;
  }
  // Placed on the layer the user works on, which the page's walks show.
  void Place(double x, double y) {
    GooseMessagePlace(Owner(), static_cast<int16_t>(ActiveLayerGet()), x, y, 0, ids_.controlBlock, false);
  }
  GooseSampleIds ids_;
};

TEST_F(GoosePlaceTest, APlacedMessageIsOnThePageAndItsPositionsInTheDatabase) {
  const int32_t undoBefore = CommandTypeChange();
  Place(50, 250);
  EXPECT_EQ(CommandTypeChange(), undoBefore + 2) << "the placing is one undo step";
  // Publisher, two inputs, two bus wires.
  EXPECT_EQ(DrawnKinds(), (std::vector<int>{2, 3, 3, 4, 4}));

  const GooseGraphicsState& g = GooseGraphics();
  DrawnKinds();  // the last publisher read back is the one on the page
  const std::vector<Position> published = Positions("IEC61850_DTATTRIB_GOCB_ASSIGN");
  ASSERT_EQ(published.size(), 3u);
  for (size_t i = 0; i < published.size(); ++i) {
    EXPECT_EQ(published[i].planType, "CURRENT-COVER");
    EXPECT_EQ(published[i].field, 1);
    EXPECT_EQ(published[i].page, 1);
    EXPECT_DOUBLE_EQ(published[i].y, 250) << "the publisher's lower edge";
  }
  EXPECT_EQ(IecTables().goosePoints.size(), 3u);

  const std::vector<Position> inputs = Positions("IEC61850_INPUT");
  ASSERT_EQ(inputs.size(), 3u);
  for (const Position& p : inputs) {
    EXPECT_EQ(p.planType, "CURRENT-COVER");
    EXPECT_DOUBLE_EQ(p.y, 90) << "the inputs' upper edge, 160 below";
  }
  EXPECT_EQ(inputs[0].attribute, ids_.general);
  EXPECT_EQ(inputs[1].attribute, ids_.q);
  EXPECT_EQ(inputs[2].attribute, ids_.general);
  ASSERT_EQ(IecTables().inputs.size(), 3u);
  for (const InputRow& row : IecTables().inputs) EXPECT_EQ(row.state & kIecPlaced, kIecPlaced);
  (void)g;

  // Placed again elsewhere: the assignment rows move instead of growing in number.
  GooseSampleFill(ids_);
  Place(80, 260);
  const std::vector<Position> moved = Positions("IEC61850_DTATTRIB_GOCB_ASSIGN");
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_DOUBLE_EQ(moved[0].y, 260);
  EXPECT_DOUBLE_EQ(moved[0].x - published[0].x, 30);

  // A database of an older version takes no update, but the loaded rows still move.
  const int32_t version = SqlSlot(0)->versionNumber;
  SqlSlot(0)->versionNumber = 0;
  GooseSampleFill(ids_);
  Place(90, 265);
  SqlSlot(0)->versionNumber = version;
  EXPECT_DOUBLE_EQ(Positions("IEC61850_DTATTRIB_GOCB_ASSIGN")[0].y, 260);
  EXPECT_DOUBLE_EQ(IecTables().goosePoints[0].posY, 265);
}

// Every record of the message lands on the layer it is given, whatever layers the user
// works on; both of them are the user's again after.
TEST_F(GoosePlaceTest, TheMessageLandsOnItsLayerAndTheUsersLayersComeBack) {
  SetActiveWriteLayer(1);
  SetWriteLayer(7);
  GooseMessagePlace(Owner(), 3, 50, 250, 0, ids_.controlBlock, false);
  EXPECT_EQ(ActiveLayerGet(), 1);
  EXPECT_EQ(GetWriteLayer(), 7);
  std::vector<int> layers;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1))
    if (t != REC_EMPTY) layers.push_back(get_record_layer());
  ASSERT_FALSE(layers.empty());
  EXPECT_EQ(std::count(layers.begin(), layers.end(), 3), static_cast<long>(layers.size()));
}

// The page stored and opened again: the GOOSE groups come back with their items, and the
// published columns lie where the database says.
TEST_F(GoosePlaceTest, AReopenedPageDrawsItsElementsFromTheirItems) {
  Place(50, 250);
  std::filesystem::create_directories(drive_.Linux("Lapok"));
  ASSERT_EQ(SaveVolmarkTervlap(PlanPageSignature(), "C:\\Lapok\\", "fedlap.lap", 0), 0);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  EXPECT_TRUE(DrawnKinds().empty());
  ASSERT_EQ(LoadVolmarkTervlap(0, PlanPageSignature(), "C:\\Lapok\\", "fedlap.lap", 0, 0), 1);
  EXPECT_EQ(DrawnKinds(), (std::vector<int>{2, 3, 3, 4, 4}));

  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START) continue;
    record_data_read(REC_GROUP_START);
    if (GooseElementCallback(REC_GROUP_START) != 2) continue;
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    EXPECT_DOUBLE_EQ(reference[0], 50);
    EXPECT_DOUBLE_EQ(reference[1], 250);
    const std::vector<Position> published = Positions("IEC61850_DTATTRIB_GOCB_ASSIGN");
    const GooseGraphicsState& g = GooseGraphics();
    ASSERT_EQ(g.publisher.entryCount, 3);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(published[i].x, 50 + g.publisherData.entries[i].x);
    // Drawn again from the items read back: the stored graphics, record for record.
    int texts = 0, polylines = 0;
    for (uint8_t inner = next_record(252, 1); inner && inner != REC_GROUP_END; inner = next_record(252, 1)) {
      texts += inner == REC_TEXT;
      polylines += inner == REC_POLYLINE;
    }
    EXPECT_GT(texts, 10);
    const double width = g.publisher.width;
    DrawingDataAdress(0);
    double size[2] = {0, 0};
    GoosePublisherGraphicsBuild(size, true);
    const BufferRecords again = BufferRecordsWalk();
    EXPECT_EQ(again.texts, texts);
    EXPECT_EQ(again.polylines, polylines);
    EXPECT_DOUBLE_EQ(size[0], width);
    break;
  }
}

// The ends of a bus wire connect to the logic elements of its attribute that stand before
// and after them on the page grid, and show where they are; a wire whose attribute has
// no such element keeps zero ends.
TEST_F(GoosePlaceTest, ABusWireConnectsToTheLogicElementsOfItsAttribute) {
  LogicElementPlace(ids_.controlBlock, ids_.general, 5, 180);
  LogicElementPlace(ids_.controlBlock, ids_.general, 400, 180);
  LogicElementPlace(ids_.controlBlock + 1, ids_.stVal, 5, 170);
  GooseLinkObjectsCollect();
  ASSERT_EQ(GooseLinkObjects().size(), 3u) << "the three logic elements of the page";
  Place(50, 250);
  int wires = 0;
  DrawnGroupsWalk([&](int kind) {
    if (kind != 4) return;
    const GooseBusWireRecord& wire = GooseGraphics().busWire;
    ++wires;
    if (wire.attributeId == ids_.stVal) {
      EXPECT_EQ(wire.left.field, 0) << "another control block's element is no link";
      EXPECT_EQ(wire.right.field, 0);
      return;
    }
    ASSERT_EQ(wire.attributeId, ids_.general);
    EXPECT_EQ(wire.left.field, 1);
    EXPECT_EQ(wire.left.page, 1);
    EXPECT_DOUBLE_EQ(wire.left.x, 5);
    EXPECT_DOUBLE_EQ(wire.left.y, 180);
    EXPECT_EQ(wire.right.field, 1);
    EXPECT_DOUBLE_EQ(wire.right.x, 400);
  });
  EXPECT_EQ(wires, 2);
  char left[64], right[64];
  FormatPageGridReference(1, 5, 180, left);
  FormatPageGridReference(1, 400, 180, right);
  const BufferRecords r = BufferRecordsWalk();
  EXPECT_EQ(std::count(r.words.begin(), r.words.end(), std::string(left)), 1);
  EXPECT_EQ(std::count(r.words.begin(), r.words.end(), std::string(right)), 1);
}

// A placed message drawn again after a change: new inputs, bus wires and lines, the
// publisher and its stored positions as they were, no second Input row.
TEST_F(GoosePlaceTest, RedrawingAPlacedMessageLeavesItsPublisher) {
  Place(50, 250);
  const std::vector<Position> published = Positions("IEC61850_DTATTRIB_GOCB_ASSIGN");
  for (GooseInputEntryRow& row : GooseGraphics().inputEntries)
    for (const InputRow& input : IecTables().inputs)
      if (input.lln0Id == row.lln0.id &&
          input.dataAttributeId == GooseGraphics().publisherData.entries[row.entryIndex].source.attributeId)
        row.inputId = input.id;
  GooseMessagePlace(Owner(), 3, 50, 250, 0, ids_.controlBlock, true);
  EXPECT_EQ(DrawnKinds(), (std::vector<int>{2, 3, 3, 4, 4, 3, 3, 4, 4, 4}))
      << "every attribute gets its bus wire while the message is modified";
  const std::vector<Position> after = Positions("IEC61850_DTATTRIB_GOCB_ASSIGN");
  ASSERT_EQ(after.size(), published.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_DOUBLE_EQ(after[i].x, published[i].x);
  EXPECT_EQ(Positions("IEC61850_INPUT").size(), 3u);
  EXPECT_EQ(IecTables().inputs.size(), 3u);
}

// An Input row that cannot be stored is told per entry; the placing still draws
// everything and stores the publisher's positions.
TEST_F(GoosePlaceTest, AFailedInputInsertIsToldAndThePlacingGoesOn) {
  ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, "DROP TABLE IEC61850_INPUT", nullptr, nullptr, nullptr), SQLITE_OK);
  // OK goes on with the next entry; Cancel ends that input only.
  struct Answer {
    int answer, boxes;
  } answers[] = {{IDOK, 3}, {IDCANCEL, 2}};
  for (const Answer& a : answers) {
    struct Count {
      int answer, boxes = 0;
    } count{a.answer};
    AutomationSetMessageBoxPolicy(
        [](const char*, const char* caption, UINT, void* context) {
          Count& c = *static_cast<Count*>(context);
          if (std::string(caption) == "Goose Input Save [003]") ++c.boxes;
          return c.answer;
        },
        &count);
    GooseSampleFill(ids_);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    Place(50, 250);
    AutomationSetMessageBoxPolicy(nullptr, nullptr);
    EXPECT_EQ(count.boxes, a.boxes) << a.answer;
    EXPECT_EQ(Positions("IEC61850_DTATTRIB_GOCB_ASSIGN").size(), 3u);
    EXPECT_EQ(DrawnKinds(), (std::vector<int>{2, 3, 3, 4, 4}));
  }
}

// The fit check on the A3 page of the test base at scale 1: the first page keeps 45 at
// the bottom, the others 23, and 7 on every side.
TEST_F(GoosePlaceTest, TheFitCheckTellsWhereTheMessageFits) {
  double size[2] = {0, 0};
  GooseMessagePreviewBuild(size, false, false);
  ASSERT_DOUBLE_EQ(GooseGraphics().extents.minY, -200);
  struct Case {
    int32_t page;
    double x, y;
    int expected;
  } cases[] = {
      {2, 80, 240, 1},   // fits
      {1, 80, 240, 2},   // 245 high: more than the first page holds
      {2, 10, 240, 4},   // within 15 of the left edge
      {2, 5, 240, 5},    // over the left edge
      {2, 80, 250, 5},   // over the top
      {2, 380, 240, 5},  // over the right edge
  };
  for (const Case& c : cases) {
    CurrentFieldState().pageNumber = c.page;
    GooseInsertion() = {c.x, c.y};
    EXPECT_EQ(GooseMessageFitCheck(false), c.expected) << c.page << " " << c.x << " " << c.y;
  }
  CurrentFieldState().pageNumber = 2;
  GooseInsertion() = {80, 240};
  GooseGraphics().extents.maxX = 400;
  EXPECT_EQ(GooseMessageFitCheck(false), 3) << "wider than the page less twice 15";
  GooseGraphics().extents.maxX = 84;
  // Hanging descriptions that reach the input row come before every size check.
  GooseGraphics().publisherTextsLowest = -170;
  EXPECT_EQ(GooseMessageFitCheck(false), 6);
  EXPECT_EQ(GooseMessageFitCheck(true), 1);
  GooseGraphics().publisherData.entries[0].controlBlockId = 0;
  EXPECT_EQ(GooseMessageFitCheck(false), 0);
}

}  // namespace

namespace {

// The address of the n-th drawn group of a GOOSE kind, read into the work state and
// made the identified element.
int32_t DrawnGroupIdentify(int kind, int n = 0) {
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START) continue;
    const int32_t at = get_record_adress(1002);
    record_data_read(REC_GROUP_START);
    if (GooseElementCallback(REC_GROUP_START) == kind && n-- == 0) {
      SetIndentJel(at);
      DbElemReadAt(at);
      GooseElementCallback(REC_GROUP_START);
      return at;
    }
    set_record_adress(at);
  }
  return 0;
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The progress text of the refresh's page.
struct ReportPage {
  HWND page = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | ES_MULTILINE, 0, 0, 90, 90, page,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(2049)), nullptr, nullptr);
  ~ReportPage() { DestroyWindow(page); }
  std::string Text() const {
    char text[4096] = {};
    GetWindowTextA(edit, text, sizeof text);
    return text;
  }
};

// The drawing moved on behind the stored positions of a placed message: the first
// attribute's stored x is 20 off, the second subscriber's input element is gone and the
// first subscription has a second, unplaced Input row; the page then surveyed and
// compared as the GOOSE list's load does it.
struct RefreshScene {
  std::vector<Position> published;
  int32_t placedId = 0, twinId = 0;
};
void RefreshSceneMake(RefreshScene& scene) {
  ASSERT_NE(DrawnGroupIdentify(3, 1), 0);
  GooseDeletePointSet(Positions("IEC61850_INPUT")[2].x, Positions("IEC61850_INPUT")[2].y - 2);
  // The element goes as the base's delete takes it, its stored positions left behind.
  DbEDelFromDraw(251);
  scene.published = Positions("IEC61850_DTATTRIB_GOCB_ASSIGN");
  GoosePointRow& moved = IecTables().goosePoints[0];
  moved.posX += 20;
  ASSERT_EQ(Positions("IEC61850_INPUT").size(), 3u);
  char sql[200];
  std::snprintf(sql, sizeof sql, "UPDATE IEC61850_DTATTRIB_GOCB_ASSIGN SET POS_X=POS_X+20 WHERE ID=%d", moved.id);
  ASSERT_EQ(sqlite3_exec(SqlSlot(0)->connection, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  // A second, unplaced row of the first subscription.
  Input twin;
  twin.Clear();
  twin.LN0ID = IecTables().inputs[0].lln0Id;
  twin.GOCBID = IecTables().inputs[0].controlBlockId;
  twin.DATAATTRIBID = IecTables().inputs[0].dataAttributeId;
  twin.Insert();
  ASSERT_GT(twin.ID, 0);
  InputRow twinRow = IecTables().inputs[0];
  twinRow.id = twin.ID;
  twinRow.posField = twinRow.posPage = 0;
  twinRow.posX = twinRow.posY = 0;
  IecTables().inputs.push_back(twinRow);
  scene.placedId = IecTables().inputs[0].id;
  scene.twinId = twin.ID;

  // The page surveyed and compared as the GOOSE list's load does it.
  WorkerKeepRunningSet(0);
  GooseElements() = GooseElementTables{};
  GooseSummaryBits() = 0;
  DrawingDataAdress(1);
  GooseElementsSurveyPage(nullptr, nullptr, 0);
  GooseElementsReconcile(nullptr);
  EXPECT_NE(GooseSummaryBits() & kGooseSummaryDifference, 0);
  GooseDrawnElementsCollect();
  EXPECT_EQ(GooseDrawnElements().publishers.size(), 1u);
  EXPECT_EQ(GooseDrawnElements().inputs.size(), 1u);
}

}  // namespace

// Deleting at an entry: the second subscriber's input has one entry, so its whole
// element goes with the line to it, and its Input row loses its position in the
// database and in the loaded rows; the publisher's first entry deleted alone leaves the
// publisher drawn again with the entry marked removed and its attribute's position
// cleared, the others kept.
TEST_F(GoosePlaceTest, ADeletedEntryTakesItsPositionAlongAndTheLastEntryTheWholeElement) {
  Place(50, 250);
  ASSERT_EQ(DrawnKinds(), (std::vector<int>{2, 3, 3, 4, 4}));
  ASSERT_NE(DrawnGroupIdentify(3, 1), 0);
  const GooseInputData inputData = GooseGraphics().inputData;
  const int32_t inputId = inputData.entries[0].inputId;
  ASSERT_GT(inputId, 0);
  const std::vector<Position> before = Positions("IEC61850_INPUT");
  GooseDeletePointSet(before[2].x, before[2].y - 2);
  EXPECT_EQ(GooseElementDelete(Owner(), 3, 3, 1), 1);
  EXPECT_EQ(DrawnKinds(), (std::vector<int>{2, 3, 4, 4}));
  const std::vector<Position> inputs = Positions("IEC61850_INPUT");
  ASSERT_EQ(inputs.size(), 3u) << "the row stays, without its position";
  int cleared = 0;
  for (const Position& p : inputs) cleared += p.field == 0 && p.page == 0 && p.x == 0 && p.y == 0;
  EXPECT_EQ(cleared, 1);
  for (const InputRow& row : IecTables().inputs)
    EXPECT_EQ(row.state & kIecPlaced, row.id == inputId ? 0 : kIecPlaced) << row.id;

  ASSERT_NE(DrawnGroupIdentify(2), 0);
  const GooseGraphicsState& g = GooseGraphics();
  const std::vector<Position> published = Positions("IEC61850_DTATTRIB_GOCB_ASSIGN");
  GooseDeletePointSet(published[0].x, published[0].y + 5);
  EXPECT_EQ(GooseElementDelete(Owner(), 2, 3, 1), 1);
  EXPECT_EQ(DrawnKinds(), (std::vector<int>{3, 4, 4, 2})) << "drawn again in its place";
  ASSERT_NE(DrawnGroupIdentify(2), 0);
  EXPECT_NE(g.publisherData.entries[0].flags & kGooseEntryRemoved, 0);
  EXPECT_EQ(g.publisherData.entries[1].flags & kGooseEntryRemoved, 0);
  const std::vector<Position> after = Positions("IEC61850_DTATTRIB_GOCB_ASSIGN");
  EXPECT_EQ(after[0].field, 0);
  EXPECT_EQ(after[1].field, 1);
  EXPECT_DOUBLE_EQ(after[1].x, published[1].x);
}

// The refresh after the drawing moved on: a stored attribute position that no longer
// matches its entry gets the drawn x again with one update line; an Input whose element
// is gone loses its position with a delete line; of two Input rows of one subscription
// the placed one is removed. A stop asked before the first row changes nothing.
TEST_F(GoosePlaceTest, TheRefreshBringsTheStoredPositionsInLineWithTheDrawing) {
  Place(50, 250);
  RefreshScene scene;
  RefreshSceneMake(scene);
  if (HasFatalFailure()) return;
  const std::vector<Position>& published = scene.published;
  const GoosePointRow& moved = IecTables().goosePoints[0];
  const int32_t placedId = scene.placedId;
  char sql[200];

  ReportPage report;
  WorkerKeepRunningSet(1);
  GooseObjectPositionsUpdate(report.page);
  EXPECT_EQ(report.Text(), "") << "a stop asked before the first row";
  EXPECT_DOUBLE_EQ(Positions("IEC61850_DTATTRIB_GOCB_ASSIGN")[0].x, published[0].x + 20);

  WorkerKeepRunningSet(0);
  GooseObjectPositionsUpdate(report.page);
  const std::string text = report.Text();
  EXPECT_EQ(Occurrences(text, "Update DataAttrib Object Position"), 1u) << text;
  EXPECT_EQ(Occurrences(text, "Delete InputObject Position"), 1u) << text;
  EXPECT_EQ(Occurrences(text, "Delete InputObject:"), 1u) << text;
  EXPECT_DOUBLE_EQ(Positions("IEC61850_DTATTRIB_GOCB_ASSIGN")[0].x, published[0].x);
  EXPECT_EQ(moved.state & 0x70, 0);
  std::snprintf(sql, sizeof sql, "SELECT COUNT(*) FROM IEC61850_INPUT WHERE ID=%d", placedId);
  EXPECT_EQ(Scalar(0, sql), 0) << "the placed one of the pair goes";
  std::snprintf(sql, sizeof sql, "SELECT COUNT(*) FROM IEC61850_INPUT WHERE ID=%d", scene.twinId);
  EXPECT_EQ(Scalar(0, sql), 1);
  EXPECT_EQ(Scalar(0, "SELECT COUNT(*) FROM IEC61850_INPUT WHERE POS_FIELD=0"), 2)
      << "the twin and the input no longer drawn";
  WorkerKeepRunningSet(1);
}

// A project database that takes no write (read-only, or locked by another program):
// each refused write is told in a box, its row keeps its change bits, so the list still
// shows it out of line, nothing is reported as done, and the job still reaches its
// commit.
TEST_F(GoosePlaceTest, ARefusedWriteIsToldAndTheJobStillCommits) {
  Place(50, 250);
  RefreshScene scene;
  RefreshSceneMake(scene);
  if (HasFatalFailure()) return;
  sqlite3* connection = SqlSlot(0)->connection;
  ASSERT_EQ(sqlite3_exec(connection, "PRAGMA query_only=1", nullptr, nullptr, nullptr), SQLITE_OK);
  struct Boxes {
    int refused = 0;
    std::string text;
  } boxes;
  AutomationSetMessageBoxPolicy(
      [](const char* text, const char* caption, UINT, void* context) {
        Boxes& b = *static_cast<Boxes*>(context);
        // The log hands the texts over in UTF-8.
        if (std::string(caption) == "GOOSE helyzetek friss\xC3\xADt\xC3\xA9se") ++b.refused, b.text = text;
        return IDOK;
      },
      &boxes);
  ReportPage report;
  WorkerKeepRunningSet(0);
  GooseObjectPositionsUpdate(report.page);
  EXPECT_EQ(boxes.refused, 3) << "the moved attribute, the input no longer drawn, the twin";
  EXPECT_NE(boxes.text.find("nem siker\xC3\xBClt az adatb\xC3\xA1zisba \xC3\xADrni"), std::string::npos) << boxes.text;
  const std::string text = report.Text();
  EXPECT_EQ(Occurrences(text, "Update DataAttrib Object Position"), 0u) << text;
  EXPECT_EQ(Occurrences(text, "Delete InputObject"), 0u) << text;
  EXPECT_EQ(IecTables().goosePoints[0].state & 0x70, 0x20) << "the moved attribute is still out of line";
  int notDrawn = 0;
  for (const InputRow& row : IecTables().inputs) notDrawn += (row.state & 0x70) == 0x70 && row.posField != 0;
  EXPECT_EQ(notDrawn, 1) << "the input no longer drawn keeps its position and its mark";

  // The whole job on the page goes on to its commit and its end line.
  Worker().progressDialog = report.page;
  WorkerKeepRunningSet(0);
  IecGraphicsUpdateThread(nullptr);
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  ASSERT_EQ(sqlite3_exec(connection, "PRAGMA query_only=0", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_GT(boxes.refused, 3);
  EXPECT_NE(report.Text().find("Redy"), std::string::npos) << report.Text();
  EXPECT_NE(sqlite3_get_autocommit(connection), 0) << "the job's transaction is committed";
  EXPECT_DOUBLE_EQ(Positions("IEC61850_DTATTRIB_GOCB_ASSIGN")[0].x, scene.published[0].x + 20);
  EXPECT_EQ(Positions("IEC61850_INPUT").size(), 4u);
  WorkerKeepRunningSet(1);
}

// Nothing of the message under the point: the nothing-found flag of the settings asks
// (Cancel ends the command), without it a beep, whatever the confirm-deletions flag says.
TEST_F(GoosePlaceTest, NothingHitFollowsTheNothingFoundFlagNotTheConfirmDeletionsFlag) {
  SystemPathsFixture paths;
  struct Case {
    int32_t confirmDeletions, askNothingFound;
    bool beeps;
  } cases[] = {{1, 0, true}, {0, 1, false}, {1, 1, false}, {0, 0, true}};
  for (const Case& c : cases) {
    SystemPathsFixture::Confirm(c.confirmDeletions);
    SystemPathsFixture::AskBeforeSave(c.askNothingFound);
    AutomationLogClear();
    AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDOK; }, nullptr);
    EXPECT_TRUE(GoosePickNothingGoesOn());
    AutomationSetMessageBoxPolicy(nullptr, nullptr);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, "", 0) >= 0, c.beeps) << c.confirmDeletions << c.askNothingFound;
  }
}
