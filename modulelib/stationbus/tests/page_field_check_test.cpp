// The fields of a single-line page found by their outlines and identifiers, and the
// check log lines of what is wrong with them, as the error list holds them.
#include "stationbus/page_field_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "stationbus/check_log.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "iec/voltage_levels.h"
#include "record_api.h"
#include "single_line_drawing.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kOutlineLayer = 11, kIdentifierLayer = 12, kOtherLayer = 20;

void DefaultTextSet(int32_t id, const char* text) {
  stationbus::EvaluationTexts& texts = stationbus::EvaluationTextsOfModule();
  std::snprintf(id == 106 ? texts.fieldLabel : texts.pageWord, 32, "%s", text);
}

class PageFieldCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
    std::memset(layers.Names, 0, sizeof layers.Names);
    stationbus::EvaluationTexts& m = stationbus::EvaluationTextsOfModule();
    std::snprintf(m.layerNames[stationbus::kLayerFieldOutlines], 32, "Mezohatar");
    std::snprintf(m.layerNames[stationbus::kLayerFieldIdentifiers], 32, "Mezoazonosito");
    // Stored with trailing blanks, found without them.
    std::snprintf(layers.Names[kOutlineLayer - 1], LAYER_NAME_SIZE, "Mezohatar   ");
    std::snprintf(layers.Names[kIdentifierLayer - 1], LAYER_NAME_SIZE, "Mezoazonosito");
    // The walk reads the layers that are shown.
    for (const int32_t layer : {kOutlineLayer, kIdentifierLayer, kOtherLayer}) {
      states_.push_back(layers.States[layer - 1]);
      layers.States[layer - 1] = 1;
    }
    DefaultTextSet(106, cp1250::FromUtf8("Mező:......").c_str());
    DefaultTextSet(101, "lap....");
    ProjectState().projectOpen = 1;
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
    std::memset(&IecBayTableWorking(), 0, sizeof(IecBayTable));
    const char* fields[] = {"E01", "Q02", "E03", "E04", "E05"};
    for (int i = 0; i < 5; ++i) {
      std::snprintf(ProjectFieldNames().designation[i], 17, "%s", fields[i]);
      ProjectFieldTitles().flag[i] = 2;
      IecBayTableWorking().bay[i].levelNumber = 3;
    }
    std::snprintf(ProjectFieldTitles().title[1], 37, "Transzformator");
    std::snprintf(ProjectFieldTitles().title2[1], 37, "T1 mezo");
    IecBayTableWorking().bay[1].levelNumber = 0;
    stationbus::CheckLog() = stationbus::CheckLogContext{};
    PageEvaluation() = PageFieldEvaluation{};
    CurrentFieldState().pageNumber = 4;
    WorkerKeepRunningSet(1);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
  }
  void TearDown() override {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
    size_t i = 0;
    for (const int32_t layer : {kOutlineLayer, kIdentifierLayer, kOtherLayer}) layers.States[layer - 1] = states_[i++];
    ProjectState() = ProjectStateFlags{};
    ModuleGlobalsRecord() = ModuleGlobals{};
  }
  // The log's messages ("[id]") and detail lines, one a line.
  std::string Log() const { return log_.Text(); }
  TempDrive drive_;
  ErrorLogCapture log_{drive_};
  std::vector<int16_t> states_;
};

TEST(PageFieldLayers, ALayerIsFoundByItsNameWithoutTrailingBlanksAndByAtMost32Characters) {
  TempDrive drive;
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
  std::memset(layers.Names, 0, sizeof layers.Names);
  std::snprintf(layers.Names[7], LAYER_NAME_SIZE, "Gyujtosinek  ");
  std::memset(layers.Names[9], 'A', LAYER_NAME_SIZE);   // a full slot without its end
  const std::string longer(40, 'A');
  const struct {
    const char* name;
    int32_t index;
  } cases[] = {{"Gyujtosinek", 7}, {"Gyujtosinek    ", 7}, {"Gyujtosine", -1}, {longer.c_str(), 9}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(LayerIndexByName(c.name), c.index) << c.name;
  ModuleGlobalsRecord() = ModuleGlobals{};
}

TEST_F(PageFieldCheckTest, FieldsAreFoundByOutlineAndIdentifierAndTheirFaultsLogged) {
  Polyline(kOutlineLayer, {0, 0, 40, 0, 40, 30, 0, 30, 0, 0});
  Text(kIdentifierLayer, "=E01", 10, 10);
  Polyline(1, {100, 0, 140, 0, 140, 30, 100, 30, 100, 0});   // layer index 0 counts as an outline layer
  Text(kOutlineLayer, "=Q02", 110, 10);
  Polyline(kOtherLayer, {200, 0, 240, 0, 240, 30, 200, 30, 200, 0});   // not an outline
  Text(kIdentifierLayer, "=E03", 210, 10);
  Polyline(kOutlineLayer, {300, 0, 340, 0, 340, 30, 300, 30, 300, 0});
  Text(kIdentifierLayer, "=E04", 305, 5);
  Text(kIdentifierLayer, "=E05", 330, 20);   // a second identifier in the frame of E04
  Text(kIdentifierLayer, "=X99", 50, 50);
  Text(kIdentifierLayer, "E01", 60, 50);
  Text(kIdentifierLayer, "=ABCDEFGHIJKLMNOPQ", 70, 50);   // 17 characters after '='
  Text(kOtherLayer, "=X98", 80, 50);                      // not read at all

  stationbus::PageFieldsEvaluate(1);
  EXPECT_EQ(FindVectorItemAtPoint(20, 20), 0);
  EXPECT_EQ(FindVectorItemAtPoint(120, 20), 1);
  EXPECT_EQ(FindVectorItemAtPoint(220, 20), -1);
  EXPECT_EQ(Log(),
            "[2133]\n"
            "  Réteg 'Mezoazonosito'\n"
            "  Szöveg '=X99'\n"
            "Helye:    Lap 4.lap....[X= 50.00, Y= 50.00]\n"
            "[2136]\n"
            "  Réteg 'Mezoazonosito'\n"
            "  Szöveg 'E01'\n"
            "Helye:    Lap 4.lap....[X= 60.00, Y= 50.00]\n"
            "[2137]\n"
            "  Réteg 'Mezoazonosito'\n"
            "  Szöveg '=ABCDEFGHIJKLMNOPQ'\n"
            "Helye:    Lap 4.lap....[X= 70.00, Y= 50.00]\n"
            "[2139]\n"
            "   Mező:......=E03\n"
            "Helye:    Lap 4.lap.... [X=210.00, Y= 10.00]\n"
            "[2141]\n"
            "   Mező:......=E04\n"
            "Helye:    Lap 4.lap.... [X=305.00, Y=  5.00]\n"
            "   Mező:......=E05\n"
            "Helye:    Lap 4.lap.... [X=330.00, Y= 20.00]\n"
            "Helye:      (1.) [X=340.00, Y=  0.00]\n"
            "Helye:      (2.) [X=300.00, Y=  0.00]\n"
            "Helye:      (3.) [X=300.00, Y= 30.00]\n"
            "Helye:      (4.) [X=340.00, Y= 30.00]\n"
            "Helye:      (5.) [X=340.00, Y=  0.00]\n"
            "[2307]\n"
            "   Mező:......=Q02, Transzformator, T1 mezo\n"
            "      (=Bxx, =Cxx, =Dxx, =Exx, =Fxx, =Gxx, =Hxx, =Jxx, =Kxx, =Lxx, =Mxx, =Nxx)\n");
}

TEST_F(PageFieldCheckTest, OpenOutlinesListTheirVerticesAndAStoppedRunReportsNoMore) {
  Polyline(kOutlineLayer, {40, 0, 0, 0, 0, 30});   // two sides only
  Text(kIdentifierLayer, "=E01", 10, 10);
  Text(kIdentifierLayer, "=Q02", 500, 10);
  Text(kIdentifierLayer, "=X99", 50, 50);
  stationbus::FieldOutlineScan(0, 0);   // without the report flag an unknown identifier is not logged
  EXPECT_EQ(PageEvaluation().fields.size(), 2u);
  EXPECT_EQ(Log(), "");

  WorkerKeepRunningSet(0);
  stationbus::PageFieldsEvaluate(0);
  WorkerKeepRunningSet(1);
  const std::string log = Log();
  EXPECT_NE(log.find("[2135]\n"
                     "   Mező:......=E01\n"
                     "Helye:    Lap 4.lap.... [X= 10.00, Y= 10.00]\n"
                     "Helye:      (1.) [X= 40.00, Y=  0.00]\n"
                     "Helye:      (2.) [X=  0.00, Y=  0.00]\n"
                     "Helye:      (3.) [X=  0.00, Y= 30.00]\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("[2307]"), std::string::npos) << "the run was stopped";
}

}  // namespace
