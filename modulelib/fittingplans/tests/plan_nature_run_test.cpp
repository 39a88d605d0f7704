// A multi-place generation in the plan-nature mode against a reference project: a copy
// of the sample project made while the place held only Q1, the current project's place
// holding Q1 and Q3. The run's log reports Q3 as new (and Q1 not), the fitting page
// carries the change mark around Q3's block and none around Q1's, and the place's
// heading with its job list stands in the log; a missing reference project is reported
// and every device counts as new.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../drawing/change_marks.h"
#include "../model/fitting_settings.h"
#include "../model/plan_nature_fitting.h"
#include "../model/symbol_frames.h"
#include "../../plans/tests/error_log_capture.h"
#include "../model/wire_list.h"
#include "../model/wire_list_settings.h"
#include "fitting_fixture.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "plan_nature.h"
#include "platform_paths.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;
namespace fs = std::filesystem;

struct MarkSeen {
  int32_t type;
  int32_t layer;
  double x0, y0, x1, y1;
};

class PlanNatureRunTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(VIZAZAVE_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    AutomationAnswerDialog("MultiGeneralas", WaitForTheWorker, nullptr);
    ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 0), 0);
    FieldNamesRead(0);
    ProjectSettingsRecord& settings = CurrentProjectSettings();
    settings.moduleSwitches[3] = 1;
    settings.moduleSwitches[5] = 1;
    settings.currentField = 1;
    std::strcpy(settings.errorText2, "Szereles");
    ErrorLogContextGet().settings = &settings;
    const int32_t on = 1;
    std::memcpy(reinterpret_cast<uint8_t*>(&settings) + fittingplans::kFitDevicesOption, &on, sizeof on);
    Places().records[0].planned = 1;
    Places().records[0].PlaceGenerationMark = 1;
    Put(Places().records[0].description, sizeof Places().records[0].description, "Kapcsolószekrény");
    ASSERT_EQ(PlacesWrite(-1), 0);
    std::memset(nature_, 0, sizeof nature_);
    ModuleEll()->PlanNature = nature_;
  }
  void TearDown() override {
    ModuleEll()->PlanNature = nullptr;
    DataBaseUnitClose(0);
    AutomationAnswerDialog("MultiGeneralas", nullptr, nullptr);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    FittingFieldTest::TearDown();
  }
  // The construction mode against `reference`, its marks outlined in colour 1.
  void PlanNatureSet(const char* reference) {
    PlanNatureRecord& r = *reinterpret_cast<PlanNatureRecord*>(nature_);
    r.Mode = 2;
    std::strcpy(r.Construction.CompareProject, reference);
    r.Construction.Mode = 1;
    r.Construction.Line = LineAttrib{0, 1, 2};
    r.Construction.Brush = BrushAttrib{1, 1, 2, 0};
  }
  // The reference project: the sample as it is now, under another name.
  void ReferenceCopy() {
    DataBaseUnitClose(1);
    DataBaseUnitClose(0);
    const fs::path from = Linux("Mintaprojekt.All"), to = Linux("Referencia.All");
    fs::copy(from, to, fs::copy_options::recursive);
    fs::rename(to / "Mintaprojekt.Let", to / "Referencia.Let");
    ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 0), 0);
    ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  }
  std::string Log() const {
    std::ifstream in(Linux("Mintaprojekt.All/MEZO__1/Szereles.txt"), std::ios::binary);
    return cp1250::ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  static std::vector<MarkSeen> Marks(int page) {
    CurrentPageSet(page);
    return MarksDrawn();
  }
  // The marks of the page being drawn.
  static std::vector<MarkSeen> MarksDrawn() {
    std::vector<MarkSeen> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      const int32_t grafik = GetGrafikType();
      if (grafik < 10101 || grafik > 10113) continue;
      const int32_t layer = get_record_layer();
      record_data_read(type);
      LineAttrib a{};
      int32_t count = 0;
      double points[64] = {};
      GetLine(&a, &count, points);
      MarkSeen m{grafik, layer, points[0], points[1], points[0], points[1]};
      for (int i = 1; i < count && i < 32; ++i) {
        m.x0 = std::min(m.x0, points[2 * i]), m.x1 = std::max(m.x1, points[2 * i]);
        m.y0 = std::min(m.y0, points[2 * i + 1]), m.y1 = std::max(m.y1, points[2 * i + 1]);
      }
      out.push_back(m);
    }
    return out;
  }
  void Run() {
    fittingplans::FittingPlacesUse(Places().records.data(), 1);
    fittingplans::SelectFittingPlace(1, 0);
    fittingplans::MultiGenerationStart(nullptr);
  }
  HMODULE resources_ = nullptr;
  uint8_t nature_[728];
};

TEST_F(PlanNatureRunTest, TheNewDeviceIsReportedAndMarkedOnItsPage) {
  PlaceAparatFileWrite({{1 + 4, "Q1", 3}});
  ReferenceCopy();
  for (const char* file : {"Aparat.Inf", "PlaceAparat.Inf"}) fs::remove(Linux(std::string("Mintaprojekt.All/MEZO__1/") + file));
  PlaceAparatFileWrite({{1 + 4, "Q1", 3}, {2 + 4, "Q3", 3}});
  PlanNatureSet("Referencia");
  Run();
  const std::string log = Log();
  EXPECT_NE(log.find("Referencia"), std::string::npos) << log;
  EXPECT_EQ(log.find("193"), std::string::npos) << "the place is found in the reference:\n" << log;
  const size_t q3 = log.find("-Q3 - ");
  ASSERT_NE(q3, std::string::npos) << log;
  EXPECT_EQ(log.find("-Q1 - "), std::string::npos) << "Q1 is in the reference:\n" << log;
  EXPECT_NE(log.find("Kapcsolószekrény"), std::string::npos) << "the place heading:\n" << log;
  EXPECT_NE(log.find("Szerelési hely: ="), std::string::npos) << "the place line keeps its word:\n" << log;

  // Q3's block is the second on page 1 (Q1's of width 5 and a free column before it).
  const std::vector<MarkSeen> marks = Marks(1);
  ASSERT_EQ(marks.size(), 3u) << "outline and two fills";
  const int32_t types[] = {10113, 10111, 10112};
  for (size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].type, types[i]);
    EXPECT_EQ(marks[i].layer, 3);
    EXPECT_DOUBLE_EQ(marks[i].x0, 5 * 6.0) << "Q3's block, not Q1's";
    EXPECT_DOUBLE_EQ(marks[i].x1 - marks[i].x0, 5 * 5.0);
  }
}

// The change report of a new place names its strip, terminal level, cable and bus wire
// with their words, also where the shell's text table has none of them.
TEST_F(PlanNatureRunTest, TheChangeReportNamesEachElementWithItsWord) {
  ErrorLogCapture log(drive_);
  fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateCircuitWires;
  fittingplans::FittingPlaceData record;
  record.flags = fittingplans::kFitChanged;
  record.fieldIndex = -1;
  std::snprintf(record.designation, sizeof record.designation, "P1");
  fittingplans::FittingStrip strip;
  std::snprintf(strip.name, sizeof strip.name, "X1");
  fittingplans::FittingTerminal terminal;
  terminal.levels.resize(1);
  std::snprintf(terminal.levels[0].label, sizeof terminal.levels[0].label, "7");
  strip.terminals.push_back(terminal);
  strip.flags = fittingplans::kFitChanged;
  record.strips.push_back(strip);
  fittingplans::FittingCable cable;
  cable.flags = fittingplans::kFitChanged;
  std::snprintf(cable.designation, sizeof cable.designation, "W1");
  record.cables.push_back(cable);
  fittingplans::FittingBusWire bus;
  bus.flags = fittingplans::kFitChanged;
  std::snprintf(bus.name, sizeof bus.name, "L1");
  record.busWires.push_back(bus);
  fittingplans::ReportFittingPlace(record);
  std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
  const std::string text = cp1250::ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  for (const char* line : {"Szerelési hely: =ME??+P1", "   Sorkapocsléc: -X1 - ", "      Sorkapocs: :7 - ",
                           "   Kábel: W1 - ", "   Körvezeték: L1"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// The reference project's places are built under its own settings: with its device
// step switched off its place holds no device, so Q1 counts as new too; the current
// project's settings are in force again after the run.
TEST_F(PlanNatureRunTest, TheReferenceIsBuiltUnderItsOwnSettings) {
  PlaceAparatFileWrite({{1 + 4, "Q1", 3}});
  ReferenceCopy();
  ProjectSettingsRecord reference = CurrentProjectSettings();
  const int32_t off = 0;
  std::memcpy(reinterpret_cast<uint8_t*>(&reference) + fittingplans::kFitDevicesOption, &off, sizeof off);
  std::ofstream(Linux("Referencia.All/Referencia.Sta"), std::ios::binary)
      .write(reinterpret_cast<const char*>(&reference), sizeof reference);
  PlanNatureSet("Referencia");
  // No list of the designer's settings asks for the devices either.
  fittingplans::LoadWireListSettings();
  fittingplans::CurrentWireListSettings().potListGen = 0;
  Run();
  fittingplans::WireListSettingsForget();
  const std::string log = Log();
  EXPECT_EQ(log.find("193"), std::string::npos) << log;
  EXPECT_NE(log.find("-Q1 - "), std::string::npos) << "no device in the reference's place:\n" << log;
  int32_t devices = 0;
  std::memcpy(&devices, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + fittingplans::kFitDevicesOption, sizeof devices);
  EXPECT_EQ(devices, 1);
}

TEST_F(PlanNatureRunTest, AMissingReferenceProjectLeavesEveryDeviceNew) {
  PlaceAparatFileWrite({{1 + 4, "Q1", 3}});
  PlanNatureSet("Nincsilyen");
  Run();
  const std::string log = Log();
  EXPECT_NE(log.find("-Q1 - "), std::string::npos) << log;
  EXPECT_EQ(Marks(1).size(), 3u);
}

// The plan analysis's entries for one field: the collect chooses the places by the
// circuit group's "Set" and "Mode" and hands over the compared list, the made draws the
// pages of the places that take part from it with their marks.
TEST_F(PlanNatureRunTest, TheCollectHandsOverTheComparedListAndTheMadeDrawsItsMarks) {
  PlaceAparatFileWrite({{1 + 4, "Q1", 3}});
  ReferenceCopy();
  for (const char* file : {"Aparat.Inf", "PlaceAparat.Inf"}) fs::remove(Linux(std::string("Mintaprojekt.All/MEZO__1/") + file));
  PlaceAparatFileWrite({{1 + 4, "Q1", 3}, {2 + 4, "Q3", 3}});
  PlanNatureSet("Referencia");
  PlanNatureRecord& nature = *reinterpret_cast<PlanNatureRecord*>(nature_);
  // The analysis's own copy of the field's places, as the analysis passes them.
  const std::vector<PlaceRecord> table = Places().records;
  const PlaceRecord* places = table.data();
  void* list = nullptr;
  fittingplans::PlanNatureFieldsFittingCollect(places, 1, nullptr, nullptr, nullptr, &list);
  ASSERT_EQ(list, &fittingplans::CurrentPlaceList()) << "an empty list when no group is set";
  EXPECT_TRUE(fittingplans::CurrentPlaceList().empty());
  EXPECT_EQ(fittingplans::FittingGeneration().progressTotal, 0);

  nature.Construction.Circuit.Set = 1;
  nature.Construction.Circuit.Mode = 0;
  list = nullptr;
  fittingplans::PlanNatureFieldsFittingCollect(places, 1, nullptr, nullptr, nullptr, &list);
  ASSERT_EQ(list, &fittingplans::CurrentPlaceList());
  const fittingplans::FittingPlaceList& compared = *static_cast<const fittingplans::FittingPlaceList*>(list);
  ASSERT_EQ(compared.size(), 1u);
  EXPECT_EQ(compared[0].fieldIndex, 0);
  ASSERT_EQ(compared[0].devices.size(), 2u);
  EXPECT_FALSE(compared[0].devices[0].flags & fittingplans::kFitChanged) << compared[0].devices[0].sign;
  EXPECT_TRUE(compared[0].devices[1].flags & fittingplans::kFitChanged) << compared[0].devices[1].sign;
  EXPECT_EQ(fittingplans::FittingGeneration().progressTotal, 2);

  fittingplans::PlanNatureFieldsFittingMade(places, 1, nullptr, nullptr, nullptr);
  const std::vector<MarkSeen> marks = Marks(1);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_DOUBLE_EQ(marks[0].x0, 5 * 6.0) << "Q3's block";
  fittingplans::FittingPlaceClearCompareData();
  EXPECT_TRUE(fittingplans::CurrentPlaceList().empty());
  EXPECT_TRUE(fittingplans::ReferencePlaceList().empty());
}

// The potential list of the compared place is the one of its record: the wire the
// reference lacks (Q3 to Q1, seen from both ends, once) is drawn with the change mark
// over its row, the wire the reference holds too (Q1 to X1) without one.
TEST_F(PlanNatureRunTest, ThePotentialListPagesOfAComparedPlaceMarkItsNewWire) {
  Device q1{1 + 4, "Q1", 3};
  q1.labels = {"1", "2", "3"};
  q1.wires = {{2, 0, 6, "X1", "4"}};
  PlaceAparatFileWrite({q1});
  ReferenceCopy();
  for (const char* file : {"Aparat.Inf", "PlaceAparat.Inf"}) fs::remove(Linux(std::string("Mintaprojekt.All/MEZO__1/") + file));
  q1.wires.push_back({1, 0, 2, "Q3", "1"});
  Device q3{2 + 4, "Q3", 3};
  q3.labels = {"1", "2", "3"};
  q3.wires = {{1, 0, 2, "Q1", "1"}};
  PlaceAparatFileWrite({q1, q3});
  PlanNatureSet("Referencia");
  const int32_t on = 1;
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + fittingplans::kFitConnectionListOption, &on, sizeof on);
  Run();
  // The list's rows are the only marks of the whole row's width one row deep.
  fittingplans::LoadWireListSettings();
  const fittingplans::WireListSettings& s = fittingplans::CurrentWireListSettings();
  const double width = 2 * (s.pointSize + s.signSize) + s.separatorSize + (s.isNumbering ? s.numberSize : 0) +
                       (s.isWireSign ? s.wireSignSize : 0) + (s.isCostCode ? s.costSize : 0);
  const auto rowMarks = [&](int page) {
    size_t n = 0;
    for (const MarkSeen& m : Marks(page))
      n += std::abs(std::abs(m.x1 - m.x0) - width) < 1e-6 && std::abs(std::abs(m.y1 - m.y0) - s.dataDist) < 1e-6;
    return n;
  };
  // The device page first, the list's page after it.
  EXPECT_EQ(rowMarks(1), 0u);
  EXPECT_EQ(rowMarks(2), 3u) << "the outline and the two fills of Q1:1 - Q3:1's row only";
}

// The bus-wire list of a compared place comes from its record: a core row for a cable
// core (the cable's running number from its field's first number), a point row for a
// device point and a strip terminal, each naming its bus wire and its place in the
// record; the passes count as done, so that nothing is collected again; a full list is
// told once.
TEST_F(PlanNatureRunTest, TheBusWireListOfAComparedPlaceIsTakenFromItsRecord) {
  fittingplans::FittingPlaceData record;
  fittingplans::FittingBusWire l1;
  l1.number = 3;
  std::strcpy(l1.name, "L1");
  fittingplans::ConnectionItem core{};
  core.kind = 1;
  core.cableField = 0;
  core.number = 4;
  core.coreNumber = 2;
  std::strcpy(core.designation, "W4");
  fittingplans::ConnectionItem point{};
  point.kind = 2;
  point.coreNumber = 1;
  std::strcpy(point.designation, "K1");
  std::strcpy(point.pointLabel, "13");
  fittingplans::ConnectionItem terminal = point;
  terminal.kind = 3;
  std::strcpy(terminal.designation, "X1");
  std::strcpy(terminal.pointLabel, "7");
  l1.items = {core, fittingplans::ConnectionItem{}, point};
  fittingplans::FittingBusWire named;
  named.number = 256;
  std::strcpy(named.name, "PE");
  named.items = {terminal};
  record.busWires = {l1, named};
  fittingplans::CurrentPlaceList() = {record};
  fittingplans::ChangeMarkCurrent().place = 0;
  ProjectFieldNames().indent[0] = 100;
  fittingplans::WireListStart(true);
  fittingplans::TakeBusLinksForList();
  const fittingplans::WireListState& w = fittingplans::WireList();
  EXPECT_TRUE(w.devicePassDone && w.stripPassDone && w.cablePassDone);
  ASSERT_EQ(w.rows.size(), 3u) << "an empty item gives no row";
  char d[8] = "", p[8] = "";
  AppendDevicePrefix(d);
  AppendTerminalStripPrefix(p);
  EXPECT_EQ(w.rows[0].kind, 1);
  EXPECT_EQ(w.rows[0].group, 3);
  EXPECT_EQ(w.rows[0].cableNumber, 100 + 4 - 1) << "field 1 for a core of no field";
  EXPECT_EQ(w.rows[0].core, 2);
  EXPECT_STREQ(w.rows[0].cableName, "W4");
  EXPECT_STREQ(w.rows[0].busWireName, "L1");
  EXPECT_EQ(w.rows[1].kind, 2);
  EXPECT_EQ(std::string(w.rows[1].fromSign), std::string(d) + "K1");
  EXPECT_EQ(std::string(w.rows[1].fromPoint), std::string(p) + "13");
  EXPECT_EQ(w.rows[1].wireType, 1);
  EXPECT_EQ(w.rows[1].changeItem, 2);
  EXPECT_EQ(w.rows[1].changeSubItem, 0);
  EXPECT_EQ(w.rows[2].kind, 3);
  EXPECT_EQ(w.rows[2].group, 255) << "a bus wire known by its name only";
  EXPECT_STREQ(w.rows[2].busWireName, "PE");
  EXPECT_EQ(w.rows[2].changeItem, 0);
  EXPECT_EQ(w.rows[2].changeSubItem, 1);

  fittingplans::CurrentPlaceList()[0].busWires[0].items.assign(fittingplans::kWireListRowsMaximum + 5, point);
  ErrorLogCapture log(drive_);
  fittingplans::WireListStart(true);
  fittingplans::TakeBusLinksForList();
  EXPECT_EQ(fittingplans::WireList().rows.size(), static_cast<size_t>(fittingplans::kWireListRowsMaximum));
  const std::string lines = log.Text();
  EXPECT_NE(lines.find("[504]"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("[504]"), lines.rfind("[504]")) << "told once: " << lines;
  fittingplans::WireListRelease();
  fittingplans::FittingPlaceClearCompareData();
  fittingplans::ChangeMarkCurrent() = fittingplans::ChangeMarkPosition{};
}

// A changed sub-part's mark over the first point table reaches over the room its rows
// take in the laid-out symbol section, however wide each symbol is.
TEST_F(PlanNatureRunTest, AChangedSubPartsMarkSpansItsRowsLaidOutRoom) {
  fittingplans::FittingPlaceData record;
  record.devices.resize(1);
  record.devices[0].apparatus = 5;
  record.devices[0].parts.resize(2);
  record.devices[0].parts[1].flags = fittingplans::kFitChanged;
  fittingplans::CurrentPlaceList() = {record};
  fittingplans::ChangeMarkCurrent().place = 0;
  nature_[0] = 2;
  fittingplans::ChangeMarkStyleTake();
  CurrentPageSet(1);
  fittingplans::SelectDevice(5);
  fittingplans::SymbolSectionOffset* rows = fittingplans::SymbolSectionOffsets();
  rows[0] = {0, 0, 10};
  rows[1] = {10, 10, 25};
  rows[2] = {35, 35, 15};
  const int16_t mainCounts[2] = {1, 0};
  int16_t subCounts[48] = {2}, subPresent[48] = {1};
  int32_t last = -1;
  fittingplans::MarkChangedPartByFirstTable(last, 3, 1, 100 + rows[1].start, 0, 20, 5, mainCounts, subCounts, subPresent, 1);
  const std::vector<MarkSeen> marks = MarksDrawn();
  ASSERT_FALSE(marks.empty());
  for (const MarkSeen& m : marks) {
    EXPECT_DOUBLE_EQ(m.x0, 110);
    EXPECT_DOUBLE_EQ(m.x1, 150) << "the two rows of the sub-part, 25 and 15 wide";
  }
  fittingplans::FittingPlaceClearCompareData();
  fittingplans::ChangeMarkCurrent() = fittingplans::ChangeMarkPosition{};
}

// Without the plan-nature mode the marks do nothing, whatever the lists hold.
TEST_F(PlanNatureRunTest, TheMarksAskForThePlanNatureMode) {
  fittingplans::FittingPlaceData record;
  record.devices.resize(1);
  record.devices[0].apparatus = 5;
  record.devices[0].flags = fittingplans::kFitChanged;
  fittingplans::CurrentPlaceList() = {record};
  fittingplans::ChangeMarkCurrent().place = 0;
  CurrentPageSet(1);
  for (uint8_t mode : {uint8_t{0}, uint8_t{2}}) {
    nature_[0] = mode;
    fittingplans::ChangeMarkStyleTake();
    fittingplans::SelectDevice(5);
    fittingplans::MarkNewDeviceFrame(0, 0, 10, 10);
  }
  size_t marks = 0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1))
    if (GetGrafikType() >= 10111 && GetGrafikType() <= 10113) ++marks;
  EXPECT_EQ(marks, 2u) << "mode 2 only; without the outline bit two fills";
  fittingplans::FittingPlaceClearCompareData();
  fittingplans::ChangeMarkCurrent() = fittingplans::ChangeMarkPosition{};
}

}  // namespace
