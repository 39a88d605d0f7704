// The IEC single-line layers made in the drawing's layer table, and the settings of the
// IEC single-line check in their ini file.
#include <gtest/gtest.h>

#include <cstdio>

#include <cstring>
#include <iterator>
#include <fstream>
#include <filesystem>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "frame/module_globals.h"
#include "drawing/iec_single_line.h"
#include "segbase.h"
#include "iec/equipment_type_kinds.h"
#include "frame/module_root.h"
#include "devices/monoline_element_tools.h"

#include "iec/page_fields.h"
#include "frame/monoline_frame.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "utilitymode/utility_mode.h"
#include "drawing/bus_bars.h"
#include "iec/voltage_levels.h"
#include "drawing/iec_check.h"
#include "stores/project_data.h"
#include "frame/worker.h"
#include "platform_paths.h"
#include "plans/error_log.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "base_state.h"
#include <vector>
#include "win32_automation.h"
#include "stores/field_records.h"
#include "symbols/symbol_place.h"
#include "devices/symbol_choice.h"
#include "drawing/monoline_junction_points.h"
#include "work_area.h"
#include "command_sequencer.h"
#include "grafik_record.h"
#include "point_input_answer.h"
#include "record_api.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "base/variants.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class IecSingleLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    LayerTable& layers = Layers();
    std::memset(layers.Names, 0, sizeof layers.Names);
    SingleLineModuleState& m = SingleLineModule();
    for (int i = 0; i < kIecSingleLineLayers; ++i) std::snprintf(m.iecLayerNames[i], 32, "IEC %i", i + 1);
  }
  void TearDown() override { ModuleGlobalsRecord().host = nullptr; }
  LayerTable& Layers() { return TitleBlockHost()->DrawingSettingsRecord->Layers; }
  void Name(int index, const char* name) { std::snprintf(Layers().Names[index], LAYER_NAME_SIZE, "%s", name); }
  TempDrive drive_;
};

TEST_F(IecSingleLineTest, MissingLayersTakeTheFirstEmptySlotsUntilTheTableIsFull) {
  Name(0, "Rajz");
  Name(2, "IEC 3");
  IecLayersCreateMissing();
  int32_t indices[kIecSingleLineLayers];
  IecLayerIndicesResolve(indices);
  // The existing one keeps its slot; the others fill 1, 3, 4, ... in their order.
  const int32_t expected[kIecSingleLineLayers] = {1, 3, 2, 4, 5, 6, 7, 8};
  for (int i = 0; i < kIecSingleLineLayers; ++i) EXPECT_EQ(indices[i], expected[i]) << i;
  EXPECT_EQ(+Layers().States[1], 1);
  EXPECT_EQ(+TitleBlockHost()->DrawingSettingsRecord->Modified, 1);

  // A layer named with trailing blanks is the layer of the name without them.
  Name(40, "IEC 9   ");
  EXPECT_EQ(LayerIndexByName("IEC 9"), 40);
  EXPECT_EQ(LayerIndexByName("IEC 9 "), 40);

  // With every slot taken nothing more is added, and the layers stay missing.
  for (int i = 0; i < LAYER_COUNT; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "R%i", i);
    Name(i, name);
  }
  EXPECT_EQ(LayerNameAdd("IEC 1"), -1);
  IecLayersCreateMissing();
  IecLayerIndicesResolve(indices);
  for (int i = 0; i < kIecSingleLineLayers; ++i) EXPECT_EQ(indices[i], -1) << i;
}

TEST_F(IecSingleLineTest, SettingsComeFromTheirFileWithTheLogNameCutAt20) {
  const std::string path = UserSettingsPath("IEC-Planwise.Ini");
  CreateDirectoryA(UserSettingsPath("").c_str(), nullptr);
  WritePrivateProfileStringA("IEC-SingleLine", "Message", "-", path.c_str());
  WritePrivateProfileStringA("IEC-SingleLine", "Graphics", "+", path.c_str());
  WritePrivateProfileStringA("IEC-SingleLine", "ErrorFile", "Alallomas-ellenorzes-2024", path.c_str());
  IecSingleLineSettings& s = IecSingleLine();
  s = IecSingleLineSettings{};
  IecSingleLineSettingsExchange(1);
  EXPECT_EQ(s.message, 0);
  EXPECT_EQ(s.graphics, 1);
  EXPECT_EQ(s.error, 1);   // not in the file: the built-in value
  EXPECT_STREQ(s.errorFile, "Alallomas-ellenorzes");
  EXPECT_EQ(std::strlen(s.errorFile), 20u);
}

// The check page: the error summary and its options only with a log written in an open
// project; the summary box toggles the summary of the "IEC-SingleLine" options.
TEST_F(IecSingleLineTest, TheCheckPagesSummaryGoesWithTheLogOfAnOpenProject) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
  ModuleGlobalsRecord().resource = LoadLibraryA(windows);
  ASSERT_NE(ModuleGlobalsRecord().resource, nullptr);
  IecSingleLineSettings& s = IecSingleLine();
  s = IecSingleLineSettings{};
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 700, 420, nullptr, nullptr, nullptr, nullptr);
  auto page = [&] {
    return CreateDialogParamA(ModuleGlobalsRecord().resource, "IEC_61850_SingleLine_Dlg_Box_B", owner,
                              IecSingleLineCheckDlgProc, 0);
  };
  auto enabled = [](HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; };
  struct Case {
    int projectOpen, writeLog;
    bool summary;
  } cases[] = {{0, 1, false}, {1, 0, false}, {1, 1, true}};
  for (const Case& c : cases) {
    ProjectState().projectOpen = c.projectOpen;
    s.writeErrorMap = c.writeLog;
    HWND dialog = page();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(enabled(dialog, 11801), c.summary) << c.projectOpen << c.writeLog;
    EXPECT_EQ(enabled(dialog, 11803), c.summary) << c.projectOpen << c.writeLog;
    DestroyWindow(dialog);
  }
  HWND dialog = page();
  const UINT before = IsDlgButtonChecked(dialog, 11801);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(11801, BN_CLICKED), 0);
  EXPECT_NE(IsDlgButtonChecked(dialog, 11801), before);
  DestroyWindow(dialog);
  DestroyWindow(owner);
  ProjectState().projectOpen = 0;
  ModuleGlobalsRecord().resource = nullptr;
}

// The class of a device's type element in the device catalogue: its equipment kind with
// what it means for the rows, and the catalogue's characteristic names as labels up to
// the first empty one.
TEST_F(IecSingleLineTest, ADevicesClassComesFromItsTypeElementInTheCatalogue) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
  std::filesystem::create_directories(drive_.Linux("TarvoWin32"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                             drive_.Linux("TarvoWin32/SegbaseRc.dll"));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ModuleInstallRootSet("C:\\");
  const int16_t levels[5] = {4, 4, 16, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(2, "C:\\TarvoWin32\\Data\\Keszulek.Msf", levels), 0);
  ASSERT_EQ(DataBaseSetSegmens(2, 2, 5, 6), 0);
  uint8_t attributes[79] = "Attribute_V10.0";
  std::memcpy(attributes + 16, "In [A]", 6);
  std::memcpy(attributes + 37, "Un [kV]", 7);
  ASSERT_EQ(DataBaseSegmensWrite(2, 2, 5, 3, attributes, sizeof attributes), 0);
  ASSERT_EQ(TypeKindCodeWrite(2, 5, 4), 0);   // CTR, the fourth kind
  ASSERT_EQ(DataBaseSetSegmens(2, 2, 6, 6), 0);
  ASSERT_EQ(TypeKindCodeWrite(2, 6, 5), 0);   // PTW
  ASSERT_EQ(DataBaseUnitClose(2), 0);

  SingleLineEquipmentClass c = SingleLineEquipmentClassOf(5);
  EXPECT_TRUE(c.known);
  EXPECT_EQ(c.code, "CTR");
  EXPECT_EQ(c.name, "Current Transformer");
  EXPECT_TRUE(c.phases);
  EXPECT_FALSE(c.secondary);
  EXPECT_EQ(c.labels[0], "In [A]=");
  EXPECT_EQ(c.labels[1], "Un [kV]=");
  EXPECT_NE(c.labels[2].find(" 3:"), std::string::npos) << "an empty name keeps the default label";
  c = SingleLineEquipmentClassOf(6);
  EXPECT_EQ(c.code, "PTW");
  EXPECT_TRUE(c.secondary);
  EXPECT_FALSE(SingleLineEquipmentClassOf(7).known) << "an element without a code";
  EXPECT_FALSE(SingleLineEquipmentClassOf(0).known);
  DataBaseStop();
}

// At the project level with the IEC 61850 option each kind of element has its IEC layer;
// bus bars, connecting lines and field names only with the IEC single-line word.
class IecElementLayerTest : public IecSingleLineTest {
 protected:
  void SetUp() override {
    IecSingleLineTest::SetUp();
    for (int i = 0; i < kIecSingleLineLayers; ++i) Name(10 + i, SingleLineModule().iecLayerNames[i]);
    CurrentProjectSettings().currentField = kProjectLevelField;
    TitleBlockHost()->SystemOptionBits |= kIecOptionBit;
    IecSingleLineWordSet(1);
    SetWriteLayer(1);
  }
  void TearDown() override {
    ProcessClear();
    TitleBlockHost()->SystemOptionBits &= ~kIecOptionBit;
    CurrentProjectSettings().currentField = 1;
    IecSingleLineTest::TearDown();
  }
};

TEST_F(IecElementLayerTest, EachKindGoesOnItsIecLayer) {
  using K = SingleLineElementKind;
  // Layer = the name's slot + 1; the names are in the order of their string ids.
  const struct {
    K kind;
    int32_t layer;
  } cases[] = {{K::kFieldBoundary, 11}, {K::kFieldName, 12}, {K::kDevice, 13}, {K::kBusBar, 14},
               {K::kConnectingLine, 15}, {K::kBusBarJunction, 16}, {K::kLineJunction, 17}};
  for (const auto& c : cases) EXPECT_EQ(SingleLineElementWriteLayer(c.kind), c.layer) << static_cast<int>(c.kind);

  IecSingleLineWordSet(0);
  EXPECT_EQ(SingleLineElementWriteLayer(K::kBusBar), 1) << "without the word: the current layer";
  EXPECT_EQ(SingleLineElementWriteLayer(K::kFieldBoundary), 11);
  Name(10, "");
  EXPECT_EQ(SingleLineElementWriteLayer(K::kFieldBoundary), 1) << "no such layer: the current one";
  CurrentProjectSettings().currentField = 1;
  IecSingleLineWordSet(1);
  EXPECT_EQ(SingleLineElementWriteLayer(K::kDevice), 1) << "in a field: the current layer";
}

// At the IEC project level with the IEC single-line word a single-line symbol placed from
// the list takes its colour from the field it stands in; not without the word, nor for a
// placement of the symbol tool.
TEST_F(IecElementLayerTest, ASymbolFromTheListTakesItsFieldsColourWithTheIecWord) {
  SymbolPlace().kind = kSymbolSingleLine;
  const struct {
    bool fromList;
    int32_t word;
    bool fromField;
  } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
  for (const auto& c : cases) {
    SingleLinePlacementFromList() = c.fromList;
    IecSingleLineWordSet(c.word);
    EXPECT_EQ(SingleLineColourFromField(), c.fromField) << c.fromList << c.word;
  }
  SymbolPlace().kind = kSymbolCircuit;
  SingleLinePlacementFromList() = true;
  EXPECT_FALSE(SingleLineColourFromField()) << "only single-line symbols";
  SingleLinePlacementFromList() = false;
}

TEST_F(IecElementLayerTest, AConnectingLineIsWrittenOnTheConnectingLineLayer) {
  auto finish = [](double x, double y) { PointInputAnswer(POINT_RESULT_COMPUTED, x, y); };
  ConnectingLineCommand();
  finish(10, 10);
  finish(10, 40);
  finish(10, 40);   // the last point again ends the line
  std::vector<int> layers;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t == REC_POLYLINE) layers.push_back(get_record_layer());
  EXPECT_EQ(layers, std::vector<int>{15});
  EXPECT_EQ(GetWriteLayer(), 1);
}

TEST(SingleLineJunctionKinds, ABusBarComesBeforeALineAndNeitherIsMinusOne) {
  SingleLineConnectionModel model;
  model.busBars.push_back({{0, 50}, {100, 50}});
  model.lines.push_back({{40, 50}, {40, 10}, {80, 10}});
  const struct {
    double x, y;
    int32_t kind;
  } cases[] = {{40, 50, 1}, {70, 50.005, 1}, {40, 30, 0}, {60, 10, 0}, {60, 30, -1}, {70, 50.05, -1}};
  for (const auto& c : cases) EXPECT_EQ(JunctionKindAt(model, c.x, c.y), c.kind) << c.x << ", " << c.y;
}

// A junction on a bus bar goes on the bus bar junction layer, one elsewhere on the line
// junction layer, with the set of its kind.
TEST_F(IecElementLayerTest, JunctionsGoOnTheLayerOfWhatTheyJoin) {
  const LineAttrib line{0, 7, 4};
  const double bar[4] = {0, 50, 100, 50};
  SetLine(&line, 2, bar);
  SetWriteGrafikType(kBusBarTypeFirst);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
  JunctionPointCommand();
  PointInputAnswer(POINT_RESULT_COMPUTED, 30, 50);
  PointInputAnswer(POINT_RESULT_COMPUTED, 30, 20);
  PointInputAnswer(POINT_RESULT_CANCEL);
  std::vector<int> layers;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t == REC_SYMBOL) layers.push_back(get_record_layer());
  EXPECT_EQ(layers, (std::vector<int>{16, 17}));
  EXPECT_EQ(GetWriteLayer(), 1);
}

// The check of a page: a bus bar of a bus wire without a name, off the IEC bus bar
// layer; one of a named bus wire on it; a device group off the devices layer whose
// device has no record.
TEST_F(IecElementLayerTest, ThePageCheckFindsUnnamedBusWiresAndElementsOffTheirLayers) {
  BusWireRecord& wires = FieldRecords().busWires;
  std::memset(&wires, 0, sizeof wires);
  std::snprintf(wires.name[1], sizeof wires.name[1], "S2");
  wires.order[1] = 1;
  const LineAttrib line{0, 7, 4};
  const double bar[4] = {0, 50, 100, 50};
  SetLine(&line, 2, bar);
  SetWriteLayer(1);
  SetWriteGrafikType(kBusBarTypeFirst);
  record_write(REC_POLYLINE);
  SetWriteLayer(14);
  SetWriteGrafikType(kBusBarTypeFirst + 1);
  const double other[4] = {0, 60, 100, 60};   // apart from the first: no segment drawn twice
  SetLine(&line, 2, other);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
  SetWriteLayer(1);
  SingleLineEditState& e = SingleLineEdit();
  e = SingleLineEditState{};
  e.device = 5;
  e.symbol = 1;
  e.x = 20;
  e.y = 30;
  SingleLineDeviceSymbolDraw(0, 1);

  std::vector<uint8_t> seen(kIecCheckDevices + 1, 0);
  std::vector<int32_t> ids;
  std::string layerOfDevice;
  std::snprintf(Layers().Names[0], LAYER_NAME_SIZE, "%s", "Rajz");
  for (const IecCheckFinding& f : IecSingleLinePageFindings(1, seen.data(), nullptr)) {
    ids.push_back(f.id);
    if (f.id == 2308) layerOfDevice = f.detail;
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{2132, 2310, 2308, 2162}));
  EXPECT_EQ(layerOfDevice, "   Réteg:.. Rajz"_cp.c_str()) << "the log names the layer the device stands on";
}

// The elements are found in the page's fields: a connecting line across two fields, one
// in none and a junction in none are reported, as is a field without a voltage level; a
// bus bar segment or a junction drawn twice and a junction that joins nothing are faults
// of the substation model.
TEST_F(IecElementLayerTest, ThePageCheckFindsElementsOutsideTheirFields) {
  ProjectState().projectOpen = 1;
  FieldTitleTable& titles = ProjectFieldTitles();
  std::memset(titles.flag, 0, sizeof titles.flag);
  const char* fields[2] = {"E01", "H02"};
  for (int i = 0; i < 2; ++i) {
    std::snprintf(ProjectFieldNames().designation[i], 17, "%s", fields[i]);
    titles.flag[i] = 1;
  }
  std::memset(&IecBayTableWorking(), 0, sizeof(IecBayTable));
  // The evaluation reads the layers that are shown.
  int16_t states[kIecSingleLineLayers];
  for (int i = 0; i < kIecSingleLineLayers; ++i) {
    states[i] = Layers().States[10 + i];
    Layers().States[10 + i] = 1;
  }
  IecBayTableWorking().bay[0].levelNumber = 4;
  const LineAttrib line{0, 7, 4};
  auto polyline = [&](int32_t layer, std::vector<double> points) {
    SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
    SetWriteLayer(layer);
    record_write(REC_POLYLINE);
  };
  auto text = [](const char* characters, double x, double y) {
    const TextAttrib attrib{};
    const double at[2] = {x, y};
    SetText(&attrib, static_cast<int32_t>(std::strlen(characters)), at, characters);
    SetWriteLayer(12);
    record_write(REC_TEXT);
  };
  // Two frames side by side on the outline layer, their identifiers on theirs.
  polyline(11, {0, 0, 40, 0, 40, 30, 0, 30, 0, 0});
  polyline(11, {40, 0, 80, 0, 80, 30, 40, 30});
  text("=E01", 10, 10);
  text("=H02", 50, 10);
  polyline(15, {5, 5, 30, 5});        // inside E01
  polyline(15, {20, 20, 60, 20});     // E01 to H02
  polyline(15, {100, 100, 120, 100}); // in no field
  BusWireRecord& wires = FieldRecords().busWires;
  std::memset(&wires, 0, sizeof wires);
  std::snprintf(wires.name[0], sizeof wires.name[0], "S1");
  wires.order[0] = 1;
  SetWriteGrafikType(kBusBarTypeFirst);
  polyline(14, {5, 25, 35, 25});
  polyline(14, {35, 25, 5, 25});      // the same segment again
  SetWriteGrafikType(0);
  SetWriteLayer(1);
  JunctionPointCommand();
  for (const double x : {200.0, 10.0, 10.0, 30.0})   // no field; on the bus bar twice; on nothing
    PointInputAnswer(POINT_RESULT_COMPUTED, x, x == 200 ? 200 : x == 10 ? 25 : 10);
  PointInputAnswer(POINT_RESULT_CANCEL);

  std::vector<uint8_t> seen(kIecCheckDevices + 1, 0);
  std::vector<std::pair<int32_t, double>> found;
  for (const IecCheckFinding& f : IecSingleLinePageFindings(1, seen.data(), nullptr)) found.emplace_back(f.id, f.x);
  EXPECT_EQ(found, (std::vector<std::pair<int32_t, double>>{
                       {2307, 50.0}, {2172, 20.0}, {2171, 100.0}, {2170, 35.0}, {2173, 200.0}, {2168, 10.0},
                       {2174, 30.0}}));
  for (int i = 0; i < kIecSingleLineLayers; ++i) Layers().States[10 + i] = states[i];
  ProjectState() = ProjectStateFlags{};
}

// The symbol database of the check below: 1 named as drawn, 2 without a name, 3 missing,
// 4 named otherwise.
int FakeSymbolName(int32_t symbol, char* name) {
  const char* names[] = {"", "Megszakito", "", nullptr, "Szakaszolo"};
  if (symbol < 1 || symbol > 4 || !names[symbol]) return -1;
  std::snprintf(name, 37, "%s", names[symbol]);
  return 0;
}

// Plain symbols are checked against their database by the name they were drawn with.
TEST_F(IecElementLayerTest, ThePageCheckFindsPlainSymbolsMissingOrNamedOtherwise) {
  SingleLineEditState& e = SingleLineEdit();
  for (int32_t symbol = 1; symbol <= 4; ++symbol) {
    e = SingleLineEditState{};
    e.symbol = symbol;
    // A plain symbol is drawn under the name of the edit state's symbol.
    std::snprintf(e.symbolName, sizeof e.symbolName, "Megszakito");
    e.x = 10.0 * symbol;
    SingleLinePlainSymbolDraw(18);   // the IEC layer of unidentified symbols
  }
  std::vector<uint8_t> seen(kIecCheckDevices + 1, 0);
  std::vector<std::pair<int32_t, double>> found;
  for (const IecCheckFinding& f : IecSingleLinePageFindings(1, seen.data(), FakeSymbolName))
    found.emplace_back(f.id, f.x);
  EXPECT_EQ(found, (std::vector<std::pair<int32_t, double>>{{2160, 20.0}, {2159, 30.0}, {2161, 40.0}}));
}

// The progress window's "show texts" box as the check opened it, and how long the window
// stayed open once the worker was done.
int g_textsShown = -1;
int g_ticksOpenAfterEnd = 0;
// The user reads the result and closes the window; a window that closed itself at the
// end never gets here.
void CALLBACK CloseOnceRead(HWND dialog, UINT, UINT_PTR id, DWORD) {
  if (Worker().busy) return;
  if (++g_ticksOpenAfterEnd < 3) return;
  KillTimer(dialog, id);
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}
int WaitForWorker(HWND dialog, const char*, void*) {
  g_textsShown = IsDlgButtonChecked(dialog, 1811) == BST_CHECKED ? 1 : 0;
  g_ticksOpenAfterEnd = 0;
  SetTimer(dialog, 77, 10, CloseOnceRead);
  return AUTOMATION_DIALOG_WAIT;
}

// The pages the check stored and loaded, in their order; a loaded page shows a view of
// its own.
std::vector<std::string> g_pageCalls;
int32_t RecordPageSave(int32_t page) {
  g_pageCalls.push_back("store " + std::to_string(page));
  return 1;
}
void RecordPageLoad(int32_t page) {
  g_pageCalls.push_back("load " + std::to_string(page));
  BaseState* base = TitleBlockHost()->BaseStateRecord;
  const double own[4] = {0.0, 0.0, 420.0, 297.0};
  std::memcpy(base->ViewRect, own, sizeof own);
}

// The check runs on its worker under its progress window, which stays open with the
// result until the user closes it, and the log it was asked to write is there afterwards;
// the page shown is stored before the check loads any page and comes back with its view;
// the settings' error-list options are the user's again.
TEST_F(IecElementLayerTest, TheCheckRunsOnItsWorkerAndLeavesItsLog) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
  ModuleGlobalsRecord().resource = LoadLibraryA(windows);
  ASSERT_NE(ModuleGlobalsRecord().resource, nullptr);
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
  TitleBlockHost()->MainWindowHandle = owner;
  ErrorLogContextGet().settings = &CurrentProjectSettings();
  // The log goes into the field's folder of the project.
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, "C:\\");
  std::strcpy(FieldProject().projectName, "Alallomas");
  FieldUnit().currentField = 1;
  ASSERT_TRUE(CreateDirectoryA("C:\\Alallomas.All", nullptr));
  ASSERT_TRUE(CreateDirectoryA("C:\\Alallomas.All\\MEZO_1", nullptr));
  Worker().busy = 0;
  PageList().currentCount = 0;
  IecSingleLineSettings& s = IecSingleLine();
  s = IecSingleLineSettings{};
  std::snprintf(s.errorFile, sizeof s.errorFile, "IEC-Teszt");
  s.message = 0;   // the check's Message flag is the electrical record's for the run
  AutomationAnswerDialog("IEC_SingleLine_Check_Box", WaitForWorker, nullptr);
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  const int32_t userLog = 0;
  std::memcpy(settings + 66, &userLog, sizeof userLog);

  // The user is on page 2 of a writable field, with a view of his own.
  ProjectServiceProcs& services = ProjectServices();
  const ProjectServiceProcs servicesKept = services;
  services.savePageDrawing = RecordPageSave;
  services.loadPageDrawing = RecordPageLoad;
  FieldStateRecord& state = CurrentFieldState();
  const FieldStateRecord stateKept = state;
  state.pageKind = 1;
  state.pageNumber = 2;
  FieldUnit().fieldWritable = 1;
  ProjectState().projectWritable = 1;
  g_pageCalls.clear();
  BaseState* base = TitleBlockHost()->BaseStateRecord;
  const double userView[4] = {10.0, 20.0, 110.0, 90.0};
  std::memcpy(base->ViewRect, userView, sizeof userView);

  IecSingleLineCheckRun(nullptr);
  EXPECT_GE(g_ticksOpenAfterEnd, 3) << "the finished check's window waits for the user";
  EXPECT_EQ(g_pageCalls, (std::vector<std::string>{"store 2", "load 2"}));
  double view[4];
  std::memcpy(view, base->ViewRect, sizeof view);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(view[i], userView[i]) << i;
  services = servicesKept;
  state = stateKept;
  FieldUnit().fieldWritable = 0;
  EXPECT_EQ(ErrorLogExists(FieldUnit().currentField, "IEC-Teszt"), 1);
  // Without the symbol catalogue no page is checked, and the log says why.
  std::string logged;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_.Linux("Alallomas.All"))) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    logged += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_NE(logged.find(cp1250::FromUtf8("Az egyvonalas szimbólumtár (Monoline.Msf) nem nyitható meg")), std::string::npos) << logged;
  // With the symbols in the module's catalogue folder (the project's own, not the
  // system's data folder) but without the device catalogue, the log names the catalogue.
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Monoline.Msf",
                             drive_.Linux("Alallomas.All/Monoline.Msf"));
  const std::string catalogueFolderKept = utilitymode::CatalogueDataFolder();
  std::snprintf(utilitymode::CatalogueDataFolder(), 256, "%s", "C:\\Alallomas.All\\");
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                             drive_.Linux("TarvoWin32/SegbaseRc.dll"));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  s.newErrorMap = 1;
  IecSingleLineCheckRun(nullptr);
  logged.clear();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_.Linux("Alallomas.All"))) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    logged += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_NE(logged.find(cp1250::FromUtf8("A készülékkatalógus (Keszulek.Msf) nem nyitható meg")), std::string::npos)
      << logged;
  std::snprintf(utilitymode::CatalogueDataFolder(), 256, "%s", catalogueFolderKept.c_str());
  DataBaseStop();
  int32_t log = -1;
  std::memcpy(&log, settings + 66, sizeof log);
  EXPECT_EQ(log, 0) << "the user writes no log of his own";
  EXPECT_EQ(g_textsShown, 0) << "the progress window shows no texts without the Message flag";
  EXPECT_EQ(s.message, 0);
  // A field another instance holds: the check is refused, told once, and its log is not
  // touched.
  const std::string logPath = drive_.Linux("Alallomas.All/MEZO_1/IEC-Teszt.txt");
  const auto logWritten = std::filesystem::last_write_time(logPath);
  const auto logSize = std::filesystem::file_size(logPath);
  FieldUnit().fieldOpen = 1;
  FieldUnit().fieldWritable = 0;
  AutomationLogClear();
  IecSingleLineCheckRun(nullptr);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "IEC_SingleLine_Check_Box", 0), -1) << "no run starts";
  const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "csak olvasásra vannak megnyitva", 0);
  EXPECT_GE(told, 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", told + 1), -1) << "told once";
  EXPECT_EQ(std::filesystem::file_size(logPath), logSize);
  EXPECT_EQ(std::filesystem::last_write_time(logPath), logWritten);
  FieldUnit().fieldOpen = 0;
  ErrorLogContextReset();
  FieldProject() = FieldProjectState{};
  DestroyWindow(owner);
  ModuleGlobalsRecord().resource = nullptr;
}

}  // namespace
