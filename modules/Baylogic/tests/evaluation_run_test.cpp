// The evaluation run over single-line pages of field 1 of the sample project, drawn and
// stored here as the library stores a page: the nodes of every page named, levelled and
// numbered, the labels written onto the pages, the drawing, page kind and page put back,
// and a stopped run; the model the run leaves stored and read back with sqlite; and the
// completion steps on lists made by hand (the node order, the terminal links and order,
// a busbar without a voltage level, the markers).
#include "evaluation/evaluation_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "baylogic_frame.h"
#include "evaluation/page_field_check.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "frame/worker.h"
#include "iec/voltage_levels.h"
#include "model/model_export.h"
#include "platform_paths.h"
#include "plans/plan_pages.h"
#include "stores/field_records.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "topology/topology_lists.h"

namespace {

constexpr int32_t kOutlines = 11, kIdentifiers = 12, kBusbars = 14, kWires = 15, kWireDots = 17;
constexpr int32_t kEvaluation = 3;
constexpr int kSinglePages = 6;
constexpr uint8_t kLevel20kV = 7;

void Polyline(int32_t layer, std::vector<double> points, int32_t type = 0) {
  const LineAttrib line{0, 7, 4};
  SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
  SetWriteLayer(layer);
  SetWriteGrafikType(type);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
}

void Text(int32_t layer, const char* characters, double x, double y) {
  const TextAttrib attrib{};
  const double at[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(std::strlen(characters)), at, characters);
  SetWriteLayer(layer);
  record_write(REC_TEXT);
}

void Dot(int32_t layer, double x, double y) {
  const SymbolAttrib attrib{0, 1, 0, 7, 1, 1, 1};
  const double at[2] = {x, y}, angle = 0;
  SetSymbol(&attrib, at, &angle);
  SetWriteLayer(layer);
  record_write(REC_SYMBOL);
}

NodeEntry MakeNode(uint8_t kind, uint8_t group, int16_t page, double x, double y) {
  NodeEntry n{};
  n.kind = kind;
  n.group = group;
  n.page = page;
  n.x = x;
  n.y = y;
  return n;
}

class EvaluationRunTest : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void BeforeFirstPage() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    ModuleResourceInstance() = LoadLibraryA(windows);
    ASSERT_NE(ModuleResourceInstance(), nullptr);
    const struct {
      EvaluationLayer layer;
      int32_t index;
      const char* name;
    } named[] = {{kLayerFieldOutlines, kOutlines, "Mezohatar"},
                 {kLayerFieldIdentifiers, kIdentifiers, "Mezoazon"},
                 {kLayerBusbars, kBusbars, "Gyujtosinek"},
                 {kLayerWires, kWires, "Vezetekek"},
                 {kLayerWireDots, kWireDots, "Vezetekpontok"}};
    LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
    for (const auto& n : named) {
      std::snprintf(BaylogicModule().layerNames[n.layer], 32, "%s", n.name);
      std::snprintf(layers.Names[n.index - 1], LAYER_NAME_SIZE, "%s", n.name);
      layers.States[n.index - 1] = 1;
    }
    ProjectState().projectOpen = 1;
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
    std::memset(&IecBayTableWorking(), 0, sizeof(IecBayTable));
    IecVoltageLevelsDefault();
    std::snprintf(ProjectFieldNames().designation[0], 17, "J01");
    std::snprintf(ProjectFieldTitles().title[0], 37, "Betap");
    ProjectFieldTitles().flag[0] = 2;
    IecBayTableWorking().bay[0].levelNumber = kLevel20kV + 1;
    BusWireRecord& wires = FieldRecords().busWires;
    std::memset(&wires, 0, sizeof wires);
    std::snprintf(wires.name[0], sizeof wires.name[0], "S1 20kV");
    std::snprintf(wires.text[0], sizeof wires.text[0], "Sin");
    wires.order[0] = 1;
    Topology() = TopologyLists{};
    WorkerKeepRunningSet(1);
    // The single-line symbol database the run opens, as the installation ships it, in
    // the installation on this drive.
    std::snprintf(TitleBlockHost()->InstallationRoot, sizeof TitleBlockHost()->InstallationRoot, "C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Monoline.Msf",
                               drive_.Linux("TarvoWin32/Data/Monoline.Msf"), std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    SsdPageMemoriesRelease();
    for (int slot = 0; slot < kSqlSlotCount; ++slot) SqlClose(slot);
    FreeLibrary(ModuleResourceInstance());
    ModuleResourceInstance() = nullptr;
    FieldPagesTest::TearDown();
  }

  // Single-line pages 1..n of field J01 (20 kV by its letter), each with busbar S1 and a wire from it down to
  // a wire dot; page i's wire at x = 40 + 10 i. Page kind 12 is current afterwards, at
  // page 1 of the technical plan.
  void MakePages(int n) {
    CurrentFieldState().pageKind = kSinglePages;
    PageCountsLoad();
    for (int i = 1; i <= n; ++i) {
      CurrentPageSet(i);
      DrawingDataAdress(1);
      all_grafik_layers_clear();
      const double x = 40 + 10 * i;
      Polyline(kOutlines, {0, 0, 200, 0, 200, 100, 0, 100, 0, 0});
      Text(kIdentifiers, "=J01", 5, 5);
      Polyline(kBusbars, {10, 80, 190, 80}, 14001);
      Polyline(kWires, {x, 80, x, 20, 120, 20});
      Dot(kWireDots, 120, 20);
      TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
      ASSERT_EQ(PageNumberRegister(i), 1);
    }
    ASSERT_EQ(PageList().currentCount, n);
    CurrentFieldState().pageKind = 12;
    CurrentFieldState().pageNumber = 1;
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    Polyline(20, {1, 1, 2, 2});   // the drawing shown before the run
  }
  // The texts of layer 3 of single-line page n as stored.
  std::vector<std::string> EvaluationTexts(int n) {
    const int16_t kind = CurrentFieldState().pageKind;
    CurrentFieldState().pageKind = kSinglePages;
    LoadPageDrawing(n);
    CurrentFieldState().pageKind = kind;
    std::vector<std::string> texts;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_TEXT || get_record_layer() != kEvaluation) continue;
      record_data_read(type);
      TextAttrib a{};
      int32_t count = 0;
      double at[2];
      char characters[256] = "";
      GetText(&a, &count, at, characters);
      texts.push_back(std::string(characters, static_cast<size_t>(count)));
    }
    return texts;
  }
  // The polylines of the current drawing buffer.
  static int LinesShown() {
    int lines = 0;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) lines += type == REC_POLYLINE;
    return lines;
  }
  std::string Log() const {
    std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
    return cp1250::ToUtf8(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  static std::vector<std::string> Nodes() {
    std::vector<std::string> out;
    for (const NodeEntry& n : Topology().nodes)
      out.push_back(std::to_string(n.kind) + "/" + std::to_string(n.group) + "/" + std::to_string(n.status) + " " +
                    n.name + " " + std::to_string(n.number) + "@" + std::to_string(std::lround(n.x)) + " p" +
                    std::to_string(n.page));
    return out;
  }

  ErrorLogCapture log_{drive_};
};

using Strings = std::vector<std::string>;

TEST_F(EvaluationRunTest, EveryPageIsEvaluatedLabelledAndTheDrawingPutBack) {
  MakePages(2);
  Topology().draw = 1;
  EXPECT_EQ(EvaluateSingleLinePages(), 1);
  // One busbar node a page (the wire's end node is merged into it), named after the
  // busbar, at its level, numbered within the busbar in page order.
  EXPECT_EQ(Nodes(), (Strings{"1/0/7 S1 20kV 0@50 p1", "1/0/7 S1 20kV 1@60 p2"}));
  EXPECT_EQ(EvaluationTexts(1), (Strings{"J/S1 20kV/B0"}));
  EXPECT_EQ(EvaluationTexts(2), (Strings{"J/S1 20kV/B1"}));
  // A second run clears the labels of the first before it writes its own.
  SsdPageMemoriesRelease();
  Topology().nodes.clear();
  EXPECT_EQ(EvaluateSingleLinePages(), 1);
  EXPECT_EQ(EvaluationTexts(1), (Strings{"J/S1 20kV/B0"}));
  // The drawing, the page kind and the page are those before the run.
  EXPECT_EQ(CurrentFieldState().pageKind, 12);
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
}

TEST_F(EvaluationRunTest, TheDrawingShownIsThatBeforeTheRun) {
  MakePages(2);
  ASSERT_EQ(LinesShown(), 1);
  EXPECT_EQ(EvaluateSingleLinePages(), 1);
  EXPECT_EQ(LinesShown(), 1);
  EXPECT_EQ(CurrentFieldState().pageKind, 12);
}

TEST_F(EvaluationRunTest, AStoppedRunEndsWithoutCompletingTheNodes) {
  MakePages(2);
  WorkerKeepRunningSet(0);
  EXPECT_EQ(EvaluateSingleLinePages(), 0);
  WorkerKeepRunningSet(1);
  EXPECT_TRUE(Topology().nodes.empty());
  EXPECT_EQ(CurrentFieldState().pageKind, 12);
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(LinesShown(), 1);
}

TEST_F(EvaluationRunTest, WithoutTheSymbolDatabaseNoPageIsEvaluated) {
  MakePages(1);
  std::filesystem::remove(drive_.Linux("TarvoWin32/Data/Monoline.Msf"));
  EXPECT_EQ(EvaluateSingleLinePages(), 0);
  EXPECT_TRUE(Topology().nodes.empty());
  EXPECT_NE(Log().find(":[2006]"), std::string::npos) << Log();
  EXPECT_EQ(CurrentFieldState().pageKind, 12);
}

TEST_F(EvaluationRunTest, TheEvaluatedModelIsStoredInTheProjectDatabase) {
  MakePages(2);
  EXPECT_EQ(EvaluateSingleLinePages(), 1);
  namespace fs = std::filesystem;
  fs::create_directories(drive_.Linux("TarvoWin32/Volmark/config/sql"));
  for (const auto& entry : fs::directory_iterator(fs::path(TARVO_BUILD_ROOT) / "TarvoWin32/Volmark/config/sql"))
    fs::copy_file(entry.path(), drive_.Linux("TarvoWin32/Volmark/config/sql/" + entry.path().filename().string()));
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 1));
  for (const char* script : {"Potential", "iec61850-V3", "links-V5"})
    ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, script), 1) << script;
  int32_t version = 0;
  ASSERT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 0);
  ExportSsdDataToSql("Mintaprojekt", "", "");
  sqlite3* db = SqlSlot(0)->connection;
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT n.NAME, b.NAME, l.NAME FROM IEC_S_CONNECTIVITYNODE n JOIN IEC_S_BAY b ON "
                               "b.ID = n.BAY_ID JOIN IEC_S_VOLTAGELEVEL l ON l.ID = b.VOLTAGELEVEL_ID ORDER BY n.ID",
                               -1, &st, nullptr),
            0);
  std::vector<std::string> rows;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < 3; ++c) row += std::string(c ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    rows.push_back(row);
  }
  sqlite3_finalize(st);
  EXPECT_EQ(rows, (Strings{"B0|S1 20kV|J", "B1|S1 20kV|J"}));
}

TEST_F(EvaluationRunTest, NodesAreOrderedByPageRoundedXAndHigherYAndNumberedPerGroup) {
  std::vector<NodeEntry>& nodes = Topology().nodes;
  nodes = {MakeNode(kNodeWire, 0, 2, 5, 5),       MakeNode(kNodeWire, 0, 1, 10.2, 5.0),
           MakeNode(kNodeRail, 0, 1, 30, 0),      MakeNode(kNodeWire, 0, 1, 10.4, 7.0),
           MakeNode(kNodeJunction, 0, 1, 40, 0),  MakeNode(kNodeRail, 0, 1, 3, 0),
           MakeNode(kNodeWire, 1, 1, 1, 1)};
  NumberNodes();
  Strings order;
  for (const NodeEntry& n : nodes)
    order.push_back(std::to_string(n.kind) + "/" + std::to_string(n.group) + "@" + std::to_string(n.x).substr(0, 4) +
                    "," + std::to_string(std::lround(n.y)) + " p" + std::to_string(n.page) + " #" +
                    std::to_string(n.number));
  EXPECT_EQ(order, (Strings{"2/1@1.00,1 p1 #0", "1/0@3.00,0 p1 #0", "2/0@10.4,7 p1 #0", "2/0@10.2,5 p1 #1",
                            "1/0@30.0,0 p1 #1", "3/0@40.0,0 p1 #2", "2/0@5.00,5 p2 #3"}));
}

TEST_F(EvaluationRunTest, TerminalsAreLinkedToTheirNodesAndPutInNodeOrder) {
  Topology().nodes = {MakeNode(kNodeWire, 0, 1, 0, 0), MakeNode(kNodeWire, 0, 1, 10, 0), MakeNode(kNodeWire, 0, 1, 20, 0),
                      MakeNode(kNodeWire, 0, 2, 10, 0)};
  for (int i = 0; i < 4; ++i) Topology().nodes[static_cast<size_t>(i)].number = std::vector<int>{3, 1, 2, 0}[static_cast<size_t>(i)];
  SsdElement e{};
  e.flags = kSsdPrimary;
  e.symbolPage = 1;
  const double points[4][2] = {{0.005, 0}, {10, 0.001}, {20, 0}, {55, 55}};
  for (int slot = 0; slot < 4; ++slot) {
    e.terminalPoint[slot][0] = points[slot][0];
    e.terminalPoint[slot][1] = points[slot][1];
    e.terminalPage[slot] = static_cast<int16_t>(slot + 1);
  }
  Topology().elements = {e};
  SsdElement other = e;
  other.flags = kSsdOtherDevice;   // not single-line equipment: not linked
  Topology().elements.push_back(other);
  AssignTerminalNodes();
  SortTerminalsByNode();
  const SsdElement& linked = Topology().elements[0];
  // Nodes 1, 2, 3 (list indexes 1, 2, 0): each terminal point and page marker moved with
  // its node; the terminal without a node last.
  EXPECT_EQ((std::vector<int32_t>{linked.terminalNode[0], linked.terminalNode[1], linked.terminalNode[2],
                                  linked.terminalNode[3]}),
            (std::vector<int32_t>{2, 3, 1, 0}));
  EXPECT_EQ((std::vector<int16_t>{linked.terminalPage[0], linked.terminalPage[1], linked.terminalPage[2],
                                  linked.terminalPage[3]}),
            (std::vector<int16_t>{2, 3, 1, 4}));
  EXPECT_DOUBLE_EQ(linked.terminalPoint[0][0], 10);
  EXPECT_DOUBLE_EQ(linked.terminalPoint[1][0], 20);
  EXPECT_DOUBLE_EQ(linked.terminalPoint[2][0], 0.005);
  EXPECT_EQ(Topology().elements[1].terminalNode[0], 0);
}

TEST_F(EvaluationRunTest, ABusbarWithoutAVoltageIsReportedAndKeepsNoLevel) {
  std::snprintf(FieldRecords().busWires.name[1], 11, "S2");
  FieldRecords().busWires.order[1] = 2;
  Topology().nodes = {MakeNode(kNodeRail, 1, 1, 12.5, 40), MakeNode(kNodeRail, 0, 1, 30, 40),
                      MakeNode(kNodeWire, 0, 1, 50, 40), MakeNode(kNodeJunction, 255, 1, 70, 40)};
  FinishSingleLineEvaluation();
  EXPECT_EQ(Nodes(), (Strings{"1/1/255 S2 0@13 p1", "1/0/7 S1 20kV 0@30 p1", "2/0/7 J01 0@50 p1", "3/255/255  0@70 p1"}));
  EXPECT_EQ(std::string(Topology().nodes[2].text2), "Betap");
  const std::string log = Log();
  EXPECT_NE(log.find(":[2041]"), std::string::npos) << log;
  EXPECT_NE(log.find("=S2"), std::string::npos) << log;
  EXPECT_NE(log.find("[X= 12.50, Y= 40.00]"), std::string::npos) << log;
  EXPECT_NE(log.find(":[2042]"), std::string::npos) << log;
}

TEST_F(EvaluationRunTest, AMarkerIsAPointSymbolWithItsNumbersAboveOrBelow) {
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  DrawEvaluationMarker(10, 20, 3, 4, 3);
  DrawEvaluationMarker(30, 20, 7, 0, 2);
  Strings seen;
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    ASSERT_EQ(get_record_layer(), kEvaluation);
    record_data_read(type);
    char line[96];
    if (type == REC_SYMBOL) {
      SymbolAttrib a{};
      double at[2], angle = 0;
      GetSymbol(&a, at, &angle);
      std::snprintf(line, sizeof line, "symbol %i/%i colour %i %.2f at %.1f,%.1f", a.kind, a.number, a.color, a.sizeX,
                    at[0], at[1]);
    } else {
      TextAttrib a{};
      int32_t count = 0;
      double at[2];
      char characters[64] = "";
      GetText(&a, &count, at, characters);
      std::snprintf(line, sizeof line, "text %.*s colour %i at %.2f,%.2f h%.1f", static_cast<int>(count), characters,
                    a.color, at[0], at[1], a.height);
    }
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (Strings{"symbol 0/8 colour 3 1.25 at 10.0,20.0", "text 4-3. colour 3 at 10.50,19.75 h1.0",
                           "symbol 0/8 colour 7 1.25 at 30.0,20.0", "text 0-2. colour 7 at 30.50,20.25 h1.0"}));
}

}  // namespace
