// The evaluation run over single-line pages of field 1 of the sample project, drawn and
// stored here as the library stores a page: the nodes of every page named, levelled and
// numbered, the labels written onto the pages, the drawing, page kind and page put back,
// and a stopped run; the model the run leaves stored and read back with sqlite; and the
// completion steps on lists made by hand (the node order, the terminal links and order,
// a busbar without a voltage level, the markers).
#include "stationbus/evaluation_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "stationbus/check_log.h"
#include "stationbus/page_field_check.h"
#include "docfiles/plan_kinds.h"
#include "qualified_db.h"
#include "symbols/symbol_place.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "frame/worker.h"
#include "iec/voltage_levels.h"
#include "stationbus/model_export.h"
#include "plandata/stamp.h"
#include "plandata/technical_plan_database.h"
#include "platform_paths.h"
#include "plans/plan_pages.h"
#include "stores/field_records.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "iec/equipment_type_kinds.h"
#include "single_line_drawing.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stationbus/topology_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kOutlines = 11, kIdentifiers = 12, kDevices = 13, kBusbars = 14, kWires = 15, kWireDots = 17;
constexpr int kCatalogueUnit = 2, kSymbolUnit = 5, kQualifiedUnit = 17;
constexpr int32_t kBreakerSymbol = 7, kBreaker = 4;
constexpr int32_t kEvaluation = 3;
constexpr int kSinglePages = 6;
constexpr uint8_t kLevel20kV = 7;

stationbus::NodeEntry MakeNode(uint8_t kind, uint8_t group, int16_t page, double x, double y) {
  stationbus::NodeEntry n{};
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
    LayersName();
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
    stationbus::Topology() = stationbus::TopologyLists{};
    WorkerKeepRunningSet(1);
    // The single-line symbol database the run opens, as the installation ships it, in
    // the installation on this drive.
    std::snprintf(TitleBlockHost()->InstallationRoot, sizeof TitleBlockHost()->InstallationRoot, "C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Monoline.Msf",
                               drive_.Linux("TarvoWin32/Data/Monoline.Msf"), std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    if (qualifiedTable_) {
      DataBaseUnitClose(kQualifiedUnit);
      ModuleEll()->QualifiedTable = nullptr;
    }
    stationbus::SsdPageMemoriesRelease();
    if (catalogueOpen_) DataBaseUnitClose(kCatalogueUnit);
    for (int slot = 0; slot < kSqlSlotCount; ++slot) SqlClose(slot);
    FreeLibrary(ModuleResourceInstance());
    ModuleResourceInstance() = nullptr;
    FieldPagesTest::TearDown();
  }

  // Single-line pages 1..n of field J01 (20 kV by its letter), each with busbar S1 and a wire from it down to
  // a wire dot; page i's wire at x = 40 + 10 i. Page kind 12 is current afterwards, at
  // page 1 of the technical plan.
  void MakePages(int n, bool breaker = false, bool qualified = false) {
    if (breaker) BreakerPrepare(qualified);
    // The single-line pages' own store in the field's data file, whichever store the
    // run starts from.
    const PageStoreSelector kept = CurrentPageStoreSelector();
    SelectSingleLinePlanPages();
    // The single-line title blocks of both page variants carry the evaluation's layers.
    LayersName();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    Stamp().loaded = 1;
    for (int variant : {1, 2}) {
      TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
      ASSERT_EQ(StampFileSave(kSinglePages, variant, 0), 0);
      ASSERT_TRUE(std::filesystem::exists(drive_.Linux("TarvoWin32/Data/Monoline_" + std::to_string(variant) + ".Emb")));
    }
    PageCountsLoad();
    for (int i = 1; i <= n; ++i) {
      CurrentPageSet(i);
      DrawingDataAdress(1);
      all_grafik_layers_clear();
      const double x = 40 + 10 * i;
      Polyline(kOutlines, {0, 0, 200, 0, 200, 100, 0, 100, 0, 0});
      Text(kIdentifiers, "=J01", 5, 5);
      Polyline(kBusbars, {10, 80, 190, 80}, 14001);
      if (breaker && i == 1) {
        Polyline(kWires, {50, 40, 120, 40, 120, 20});
        Group(kDevices, kBreaker, 50, 50, 0, kBreakerSymbol, "QM");
      } else {
        Polyline(kWires, {x, 80, x, 20, 120, 20});
      }
      Dot(kWireDots, 120, 20);
      TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
      ASSERT_EQ(PageNumberRegister(i), 1);
    }
    ASSERT_EQ(PageList().currentCount, n);
    CurrentPageStoreSelector() = kept;
    CurrentFieldState().pageKind = 12;
    CurrentFieldState().pageNumber = 1;
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    Polyline(20, {1, 1, 2, 2});   // the drawing shown before the run
  }
  // The evaluation's layers named in the module and in the drawing's layer table, shown.
  static void LayersName() {
    const struct {
      stationbus::EvaluationLayer layer;
      int32_t index;
      const char* name;
    } named[] = {{stationbus::kLayerFieldOutlines, kOutlines, "Mezohatar"},
                 {stationbus::kLayerFieldIdentifiers, kIdentifiers, "Mezoazon"},
                 {stationbus::kLayerDevices, kDevices, "Keszulekek"},
                 {stationbus::kLayerBusbars, kBusbars, "Gyujtosinek"},
                 {stationbus::kLayerWires, kWires, "Vezetekek"},
                 {stationbus::kLayerWireDots, kWireDots, "Vezetekpontok"}};
    LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
    // A layer table is stored up to its first unnamed layer.
    for (int32_t index = 1; index <= kWireDots; ++index) {
      std::snprintf(layers.Names[index - 1], LAYER_NAME_SIZE, "Reteg %i", static_cast<int>(index));
      layers.States[index - 1] = 1;
    }
    for (const auto& n : named) {
      std::snprintf(stationbus::EvaluationTextsOfModule().layerNames[n.layer], 32, "%s", n.name);
      std::snprintf(layers.Names[n.index - 1], LAYER_NAME_SIZE, "%s", n.name);
      layers.States[n.index - 1] = 1;
    }
  }
  // Breaker Q1 of type "CBR" between the busbar and a wire, as the installation's
  // catalogues and the element collection give it: its symbol (a line of colour 1
  // through its point) in the single-line symbol database, its catalogue element with
  // the type's equipment code, its record, and its element in the export list.
  // With `qualified` the breaker comes from the qualified palette: its symbol lies in the
  // qualified single-line database (open as the module that placed it left it), under
  // the palette's number, and the module's own database has no such symbol.
  void BreakerPrepare(bool qualified = false) {
    std::filesystem::remove(drive_.Linux("TarvoWin32/Data/Monoline.Msf"));
    const int16_t levels[5] = {10, 20, 10, 10, 10};
    ASSERT_EQ(MsfDataBaseCreate(kSymbolUnit, "C:\\TarvoWin32\\Data\\", "Monoline", levels,
                                "SingleSymbolData for TarvoCAD VOLMARK V8.4"),
              0);
    const int symbolUnit = qualified ? kQualifiedUnit : kSymbolUnit;
    if (qualified) {
      ASSERT_EQ(DataBaseUnitClose(kSymbolUnit), 0);
      ASSERT_EQ(MsfDataBaseCreate(kQualifiedUnit, "C:\\TarvoWin32\\Data\\", "Tarvo-Standard-Monoline", levels,
                                  "SingleSymbolData for TarvoCAD VOLMARK V8.4"),
                0);
      qualifiedTable_ = std::make_unique<QualifiedDatabaseTable>();
      qualifiedTable_->Symbol[1].InUse = 1;
      qualifiedTable_->Symbol[1].Unit = kQualifiedUnit;
      ModuleEll()->QualifiedTable = reinterpret_cast<uint8_t*>(qualifiedTable_.get());
    }
    SymbolDrawing(symbolUnit, kBreakerSymbol, {{1, 1, {0, -10, 0, 30}}});
    ASSERT_EQ(DataBaseNameWrite(symbolUnit, 1, kBreakerSymbol, "QM"), 0);
    if (!qualified) {
      ASSERT_EQ(DataBaseUnitClose(kSymbolUnit), 0);
    }
    Create(kCatalogueUnit, "Keszulek", {10, 10, 10, 10, 10});
    catalogueOpen_ = true;
    BreakerCatalogueWrite(kCatalogueUnit);
    ApparatusRecord& r = Apparatus().record;
    r = ApparatusRecord{};
    std::snprintf(r.designation, sizeof r.designation, "Q1");
    std::snprintf(r.typeText, sizeof r.typeText, "Megszakito");
    std::snprintf(r.singleLineSymbolName, sizeof r.singleLineSymbolName, "QM");
    r.singleLineSymbol = qualified ? kQualifiedSymbolBase + kBreakerSymbol : kBreakerSymbol;
    r.typeNumber = 1;
    r.singleLinePage = 1;
    r.singleLineX = 50;
    r.singleLineY = 50;
    ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, kBreaker, 1, 0, 0), 0);
    stationbus::SsdElement e{};
    e.flags = stationbus::kSsdPrimary;
    e.deviceNumber = kBreaker;
    e.symbolPage = 1;
    e.fieldIndex = 0;
    e.voltageLevel = kLevel20kV;
    std::snprintf(e.fieldIdentifier, sizeof e.fieldIdentifier, "J01");
    std::snprintf(e.deviceName, sizeof e.deviceName, "Q1");
    std::snprintf(e.equipmentType, sizeof e.equipmentType, "CBR");
    stationbus::Topology().elements.push_back(e);
  }
  // The texts of layer 3 of single-line page n as stored.
  std::vector<std::string> EvaluationTexts(int n) {
    const int16_t kind = CurrentFieldState().pageKind;
    const PageStoreSelector kept = CurrentPageStoreSelector();
    SelectSingleLinePlanPages();
    LoadPageDrawing(n);
    CurrentPageStoreSelector() = kept;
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
    for (const stationbus::NodeEntry& n : stationbus::Topology().nodes)
      out.push_back(std::to_string(n.kind) + "/" + std::to_string(n.group) + "/" + std::to_string(n.status) + " " +
                    n.name + " " + std::to_string(n.number) + "@" + std::to_string(std::lround(n.x)) + " p" +
                    std::to_string(n.page));
    return out;
  }

  ErrorLogCapture log_{drive_};
  bool catalogueOpen_ = false;
  std::unique_ptr<QualifiedDatabaseTable> qualifiedTable_;
};

using Strings = std::vector<std::string>;

TEST_F(EvaluationRunTest, EveryPageIsEvaluatedLabelledAndTheDrawingPutBack) {
  MakePages(2);
  stationbus::Topology().draw = 1;
  // The run starts on a technical plan's page, whose store is another database's.
  SelectGeneralPlanPages(1);
  CurrentFieldState().pageKind = 12;
  const PageStoreSelector technical = CurrentPageStoreSelector();
  EXPECT_EQ(stationbus::EvaluateSingleLinePages(), 1);
  EXPECT_EQ(CurrentPageStoreSelector().unit, technical.unit) << "the technical plan's store comes back";
  EXPECT_EQ(CurrentPageStoreSelector().level, technical.level);
  // One busbar node a page (the wire's end node is merged into it), named after the
  // busbar, at its level, numbered within the busbar in page order.
  EXPECT_EQ(Nodes(), (Strings{"1/0/7 S1 20kV 0@50 p1", "1/0/7 S1 20kV 1@60 p2"}));
  // Beside each label the marker of the wire node the merge removed.
  EXPECT_EQ(EvaluationTexts(1), (Strings{"0-0.", "J/S1 20kV/B0"}));
  EXPECT_EQ(EvaluationTexts(2), (Strings{"0-0.", "J/S1 20kV/B1"}));
  // A second run clears the labels of the first before it writes its own.
  stationbus::SsdPageMemoriesRelease();
  stationbus::Topology().nodes.clear();
  EXPECT_EQ(stationbus::EvaluateSingleLinePages(), 1);
  EXPECT_EQ(EvaluationTexts(1), (Strings{"0-0.", "J/S1 20kV/B0"}));
  // The drawing, the page kind and the page are those before the run.
  EXPECT_EQ(CurrentFieldState().pageKind, 12);
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
}

TEST_F(EvaluationRunTest, ThePagesAreReadWithTheirTitleBlocksLayersWhereTheModulesPagesKeepTheirOwn) {
  MakePages(1);
  // The module's own pages (technical plans) keep their settings per page, and the page
  // shown names none of the evaluation's layers: the single-line page's wire is still
  // found on its layer, as its title block names it.
  ASSERT_EQ(StampMemoryAlloc(12), 1);
  LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
  for (int index = 3; index <= kWireDots; ++index) std::memset(layers.Names[index - 1], 0, LAYER_NAME_SIZE);
  EXPECT_EQ(stationbus::EvaluateSingleLinePages(), 1);
  EXPECT_EQ(Nodes(), (Strings{"1/0/7 S1 20kV 0@50 p1"})) << Log();
  EXPECT_EQ(Stamp().perPageSettings, 1);
}

TEST_F(EvaluationRunTest, TheDrawingShownIsThatBeforeTheRun) {
  MakePages(2);
  ASSERT_EQ(LinesShown(), 1);
  EXPECT_EQ(stationbus::EvaluateSingleLinePages(), 1);
  EXPECT_EQ(LinesShown(), 1);
  EXPECT_EQ(CurrentFieldState().pageKind, 12);
}

TEST_F(EvaluationRunTest, AStoppedRunEndsWithoutCompletingTheNodes) {
  MakePages(2);
  WorkerKeepRunningSet(0);
  EXPECT_EQ(stationbus::EvaluateSingleLinePages(), 0);
  WorkerKeepRunningSet(1);
  EXPECT_TRUE(stationbus::Topology().nodes.empty());
  EXPECT_EQ(CurrentFieldState().pageKind, 12);
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(LinesShown(), 1);
}

TEST_F(EvaluationRunTest, WithoutTheSymbolDatabaseNoPageIsEvaluated) {
  MakePages(1);
  std::filesystem::remove(drive_.Linux("TarvoWin32/Data/Monoline.Msf"));
  EXPECT_EQ(stationbus::EvaluateSingleLinePages(), 0);
  EXPECT_TRUE(stationbus::Topology().nodes.empty());
  EXPECT_NE(Log().find(":[2006]"), std::string::npos) << Log();
  EXPECT_EQ(CurrentFieldState().pageKind, 12);
}

// A single-line utility project keeps its symbol database in the utility's centre
// folder: the run opens it there, not in the installation's data folder.
TEST_F(EvaluationRunTest, AUtilityProjectsSymbolDatabaseIsOpenedInItsCentreFolder) {
  MakePages(1);
  std::filesystem::create_directories(drive_.Linux("Kozpont"));
  std::filesystem::rename(drive_.Linux("TarvoWin32/Data/Monoline.Msf"), drive_.Linux("Kozpont/Monoline.Msf"));
  ModuleEll()->SingleLineProjectKind = 1;
  std::snprintf(ModuleEll()->UtilityCentreFolder, sizeof ModuleEll()->UtilityCentreFolder, "C:\\Kozpont\\");
  const int32_t result = stationbus::EvaluateSingleLinePages();
  ModuleEll()->SingleLineProjectKind = 0;
  EXPECT_EQ(result, 1) << Log();
  EXPECT_EQ(Log().find(":[2006]"), std::string::npos) << Log();
  EXPECT_EQ(Nodes(), (Strings{"1/0/7 S1 20kV 0@50 p1"}));
}

// The module keeps its technical plan database open while it evaluates: the run opens
// the single-line symbol database beside it, and the plans stay readable afterwards.
TEST_F(EvaluationRunTest, TheOpenTechnicalPlanDatabaseStaysOpenBesideTheSymbolDatabase) {
  MakePages(1);
  ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 1, 1), 0);
  EXPECT_EQ(stationbus::EvaluateSingleLinePages(), 1) << Log();
  EXPECT_EQ(Log().find(":[2006]"), std::string::npos) << Log();
  EXPECT_EQ(Nodes(), (Strings{"1/0/7 S1 20kV 0@50 p1"}));
  EXPECT_TRUE(TechnicalPlans().databaseOpen);
  uint8_t tag[kPlanDatabaseTagSize] = {};
  EXPECT_GE(ReadPlanDatabaseTag(kPlanDatabaseUnit, tag), 0);
  CloseTechnicalPlanDatabase();
}

TEST_F(EvaluationRunTest, TheEvaluatedModelIsStoredInTheProjectDatabase) {
  MakePages(2, true);
  EXPECT_EQ(stationbus::EvaluateSingleLinePages(), 1);
  // The breaker's line meets the busbar and the wire, whose end dot is the field's node.
  EXPECT_EQ(Nodes(), (Strings{"1/0/7 S1 20kV 0@50 p1", "2/0/7 J01 0@120 p1", "1/0/7 S1 20kV 1@60 p2"})) << Log();
  const stationbus::SsdElement& breaker = stationbus::Topology().elements[0];
  EXPECT_EQ((std::vector<int32_t>{breaker.terminalNode[0], breaker.terminalNode[1], breaker.terminalPage[2]}),
            (std::vector<int32_t>{1, 2, 0}));
  namespace fs = std::filesystem;
  fs::create_directories(drive_.Linux("TarvoWin32/Volmark/config/sql"));
  for (const auto& entry : fs::directory_iterator(fs::path(TARVO_BUILD_ROOT) / "TarvoWin32/Volmark/config/sql"))
    fs::copy_file(entry.path(), drive_.Linux("TarvoWin32/Volmark/config/sql/" + entry.path().filename().string()));
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\P.sqlite", "C:\\", "iec61850", 0, 1));
  for (const char* script : {"Potential", "iec61850-V3", "links-V5"})
    ASSERT_EQ(SqlRunScriptFile(nullptr, "C:\\", 0, script), 1) << script;
  int32_t version = 0;
  ASSERT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 0);
  stationbus::ExportSsdDataToSql("Mintaprojekt", "", "");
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
  EXPECT_EQ(rows, (Strings{"L0|J01|J", "B0|S1 20kV|J", "B1|S1 20kV|J"}));
  rows.clear();
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT e.NAME, e.TYPE, b.NAME, t.NAME FROM IEC_S_CONDUCTINGEQUIPMENT e JOIN IEC_S_BAY b "
                               "ON b.ID = e.ENTITY_ID JOIN IEC_S_TERMINAL t ON t.ENTITY_ID = e.ID ORDER BY t.ID",
                               -1, &st, nullptr),
            0);
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < 4; ++c) row += std::string(c ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    rows.push_back(row);
  }
  sqlite3_finalize(st);
  EXPECT_EQ(rows, (Strings{"Q1|CBR|J01|B0", "Q1|CBR|J01|L0"}));
  EXPECT_TRUE(breaker.flags & stationbus::kSsdExported);
}

// A breaker placed from the qualified palette carries the palette's number: the run
// reads its symbol from the qualified single-line database, finds its lines on the busbar
// and the wire, and the device is exported with no symbol message.
TEST_F(EvaluationRunTest, ABreakerFromTheQualifiedPaletteIsEvaluatedFromTheQualifiedDatabase) {
  MakePages(1, true, true);
  EXPECT_EQ(stationbus::EvaluateSingleLinePages(), 1);
  EXPECT_EQ(Nodes(), (Strings{"1/0/7 S1 20kV 0@50 p1", "2/0/7 J01 0@120 p1"})) << Log();
  const stationbus::SsdElement& breaker = stationbus::Topology().elements[0];
  EXPECT_EQ((std::vector<int32_t>{breaker.terminalNode[0], breaker.terminalNode[1]}), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Log().find("[2152]"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("[2154]"), std::string::npos) << Log();
  // Without the qualified database the device is reported as one whose symbol is missing.
  ModuleEll()->QualifiedTable = nullptr;
  stationbus::SsdPageMemoriesRelease();
  stationbus::Topology().nodes.clear();
  stationbus::EvaluateSingleLinePages();
  EXPECT_NE(Log().find("[2152]"), std::string::npos) << Log();
  ModuleEll()->QualifiedTable = reinterpret_cast<uint8_t*>(qualifiedTable_.get());
}

TEST_F(EvaluationRunTest, NodesAreOrderedByPageRoundedXAndHigherYAndNumberedPerGroup) {
  std::vector<stationbus::NodeEntry>& nodes = stationbus::Topology().nodes;
  nodes = {MakeNode(stationbus::kNodeWire, 0, 2, 5, 5),       MakeNode(stationbus::kNodeWire, 0, 1, 10.2, 5.0),
           MakeNode(stationbus::kNodeRail, 0, 1, 30, 0),      MakeNode(stationbus::kNodeWire, 0, 1, 10.4, 7.0),
           MakeNode(stationbus::kNodeJunction, 0, 1, 40, 0),  MakeNode(stationbus::kNodeRail, 0, 1, 3, 0),
           MakeNode(stationbus::kNodeWire, 1, 1, 1, 1)};
  stationbus::NumberNodes();
  Strings order;
  for (const stationbus::NodeEntry& n : nodes)
    order.push_back(std::to_string(n.kind) + "/" + std::to_string(n.group) + "@" + std::to_string(n.x).substr(0, 4) +
                    "," + std::to_string(std::lround(n.y)) + " p" + std::to_string(n.page) + " #" +
                    std::to_string(n.number));
  EXPECT_EQ(order, (Strings{"2/1@1.00,1 p1 #0", "1/0@3.00,0 p1 #0", "2/0@10.4,7 p1 #0", "2/0@10.2,5 p1 #1",
                            "1/0@30.0,0 p1 #1", "3/0@40.0,0 p1 #2", "2/0@5.00,5 p2 #3"}));
}

TEST_F(EvaluationRunTest, TerminalsAreLinkedToTheirNodesAndPutInNodeOrder) {
  stationbus::Topology().nodes = {MakeNode(stationbus::kNodeWire, 0, 1, 0, 0), MakeNode(stationbus::kNodeWire, 0, 1, 10, 0), MakeNode(stationbus::kNodeWire, 0, 1, 20, 0),
                      MakeNode(stationbus::kNodeWire, 0, 2, 10, 0)};
  for (int i = 0; i < 4; ++i) stationbus::Topology().nodes[static_cast<size_t>(i)].number = std::vector<int>{3, 1, 2, 0}[static_cast<size_t>(i)];
  stationbus::SsdElement e{};
  e.flags = stationbus::kSsdPrimary;
  e.symbolPage = 1;
  const double points[4][2] = {{0.005, 0}, {10, 0.001}, {20, 0}, {55, 55}};
  for (int slot = 0; slot < 4; ++slot) {
    e.terminalPoint[slot][0] = points[slot][0];
    e.terminalPoint[slot][1] = points[slot][1];
    e.terminalPage[slot] = static_cast<int16_t>(slot + 1);
  }
  stationbus::Topology().elements = {e};
  stationbus::SsdElement other = e;
  other.flags = stationbus::kSsdOtherDevice;   // not single-line equipment: not linked
  stationbus::Topology().elements.push_back(other);
  stationbus::AssignTerminalNodes();
  stationbus::SortTerminalsByNode();
  const stationbus::SsdElement& linked = stationbus::Topology().elements[0];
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
  EXPECT_EQ(stationbus::Topology().elements[1].terminalNode[0], 0);
}

TEST_F(EvaluationRunTest, ABusbarWithoutAVoltageIsReportedAndKeepsNoLevel) {
  std::snprintf(FieldRecords().busWires.name[1], 11, "S2");
  FieldRecords().busWires.order[1] = 2;
  stationbus::Topology().nodes = {MakeNode(stationbus::kNodeRail, 1, 1, 12.5, 40), MakeNode(stationbus::kNodeRail, 0, 1, 30, 40),
                      MakeNode(stationbus::kNodeWire, 0, 1, 50, 40), MakeNode(stationbus::kNodeJunction, 255, 1, 70, 40)};
  stationbus::FinishSingleLineEvaluation();
  EXPECT_EQ(Nodes(), (Strings{"1/1/255 S2 0@13 p1", "1/0/7 S1 20kV 0@30 p1", "2/0/7 J01 0@50 p1", "3/255/255  0@70 p1"}));
  EXPECT_EQ(std::string(stationbus::Topology().nodes[2].text2), "Betap");
  const std::string log = Log();
  EXPECT_NE(log.find(":[2041]"), std::string::npos) << log;
  EXPECT_NE(log.find("=S2"), std::string::npos) << log;
  EXPECT_NE(log.find("[X= 12.50, Y= 40.00]"), std::string::npos) << log;
  EXPECT_NE(log.find(":[2042]"), std::string::npos) << log;
}

TEST_F(EvaluationRunTest, AMarkerIsAPointSymbolWithItsNumbersAboveOrBelow) {
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  stationbus::DrawEvaluationMarker(10, 20, 3, 4, 3);
  stationbus::DrawEvaluationMarker(30, 20, 7, 0, 2);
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
