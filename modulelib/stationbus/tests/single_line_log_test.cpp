// The check log lines that name a device, a polyline of the page, and a device whose
// catalogue entry is missing or disagrees with its record.
#include "stationbus/single_line_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "stationbus/check_log.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "platform_paths.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;

namespace {

class SingleLineLogTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    ModuleResourceInstance() = LoadLibraryA(windows);
    ASSERT_NE(ModuleResourceInstance(), nullptr);
    std::snprintf(stationbus::EvaluationTextsOfModule().pageWord, 32, "lap....");
    stationbus::CheckLog() = stationbus::CheckLogContext{};
    CurrentFieldState().pageNumber = 2;
    ApparatusRecord& r = Apparatus().record;
    std::memset(&r, 0, sizeof r);
    std::snprintf(r.designation, sizeof r.designation, "Q1");
    std::snprintf(r.typeText, sizeof r.typeText, "Megszakito");
    stationbus::CheckMessage(1);   // the log's lines are read after a message
  }
  void TearDown() override {
    FreeLibrary(ModuleResourceInstance());
    ModuleResourceInstance() = nullptr;
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }
  // The log's messages ("[id]") and detail lines after the first message.
  std::string Log() const { return log_.Text().substr(4); }
  ErrorLogCapture log_{drive_};
};

TEST_F(SingleLineLogTest, ADeviceIsNamedWithItsKnownTypePartsAndItsPlacement) {
  ApparatusRecord& r = Apparatus().record;
  r.typeNumber = 12;
  std::snprintf(r.nominal, sizeof r.nominal, "3AP1\t?\t145 kV");
  int found = 0;
  stationbus::SingleLineLogDevice(&found, 2158, 10, 20, 90, 2, 1);
  stationbus::SingleLineLogDevice(nullptr, 2158, 0, 0, 0, -1, 0);   // no page: no location line
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Log(),
            "[2158]\n"
            "Készülék=-Q1   Szöveg Megszakito; Típus: 3AP1; 145 kV\n"
            "Helye:    Lap 2.lap.... [X= 10.00, Y= 20.00, Fi= 90.00]\n"
            "[2158]\n"
            "Készülék=-Q1   Szöveg Megszakito; Típus: 3AP1; 145 kV\n");
}

TEST_F(SingleLineLogTest, APolylineIsNamedWithItsBusbarLayerAndPoints) {
  std::snprintf(FieldRecords().busWires.name[2], sizeof FieldRecords().busWires.name[2], "S2");
  std::snprintf(TitleBlockHost()->DrawingSettingsRecord->Layers.Names[13], LAYER_NAME_SIZE, "Gyujtosinek");
  const LineAttrib line{0, 7, 4};
  const double points[] = {0, 5, 100, 5};
  SetLine(&line, 2, points);
  int found = 0;
  stationbus::SingleLineLogPolyline(&found, 2170, 2, 13, 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Log(),
            "[2170]\n"
            "   Lap 2.lap....\n"
            "   Gyűjtősín: S2\n"
            "   Réteg: Gyujtosinek\n"
            "   Pontok:\n"
            "Helye:      (1.) [X=  0.00, Y=  5.00]\n"
            "Helye:      (2.) [X=100.00, Y=  5.00]\n");
}

TEST_F(SingleLineLogTest, ACatalogueEntryMissingOrOtherwiseNamedIsLoggedWithItsElement) {
  Create(2, "Keszulek", {10, 10, 10, 10, 10});
  WriteElement(2, 3, 1, {20});
  ASSERT_EQ(DataBaseNameWrite(2, 3, 1, "Megszakito"), 0);
  WriteElement(2, 4, 1, {20});
  ASSERT_EQ(DataBaseNameWrite(2, 4, 1, "3AP1\t?\t145 kV"), 0);
  const std::string device = "[2145]\nKészülék=-Q1   Szöveg Megszakito\n";
  const struct {
    int32_t element;
    const char* name;
    int32_t type;
    const char* typeText;
    std::string log;
  } cases[] = {
      {0, "Szakaszolo", 0, "", ""},
      {1, "Megszakito", 0, "", ""},
      {1, "Megszakito", 1, "3AP1\t?\t145 kV", ""},
      {1, "Szakaszolo", 1, "", device + "A katalógusban a készülék neve más: Készülék Megszakito\n -Elem [    1.]\n"},
      {1, "Megszakito", 1, "3AP2", device + "A katalógusban a készülék típusa más; Típus: 3AP1; 145 kV\n -Elem [    1.]\n"},
      {2, "Megszakito", 0, "", device + "A készülék katalóguseleme üres: nincs benne adat.\n -Elem [    2.]\n"},
      {1, "Megszakito", 2, "3AP1", device + "A készülék típuseleme üres a katalógusban: nincs benne adat.\n -Elem [    2.]\n"},
  };
  DataBaseSetErrorMapping([](int, const char*) {});   // a missing element is no box
  for (const auto& c : cases) {
    const std::string before = Log();
    int found = 0;
    EXPECT_EQ(stationbus::SingleLineCatalogueCheck(&found, c.element, c.name, c.type, c.typeText, 0, 0, 0, -1, 0),
              c.log.empty() ? 0 : 1)
        << c.log;
    EXPECT_EQ(found, c.log.empty() ? 0 : 1);
    EXPECT_EQ(Log().substr(before.size()), c.log);
  }
}

}  // namespace

namespace {

class DevicesNotOnSingleLineTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    WorkerKeepRunningSet(1);
  }
  ErrorLogCapture log_{drive_};
};

// A device of the sample field placed on a single-line page of the current kind is
// reported with its placement unless the evaluation marked it; a stopped run reports none.
TEST_F(DevicesNotOnSingleLineTest, AnUnmarkedPlacedDeviceIsReportedWhereItsSymbolLies) {
  const int unit = FieldUnit().unit;
  ASSERT_GE(SignCodesRead(unit), 0);
  ASSERT_GT(LetterLists().codeCount, 0);
  ASSERT_GE(SignNumbersRead(unit, LetterLists().codes[0].group), 0);
  ASSERT_GT(LetterLists().numberCount, 0);
  const int32_t device = LetterLists().numbers[0].apparatus;
  ASSERT_GT(device, 0);
  ASSERT_GE(ApparatusRecordRead(unit, device, 0, 0), 0);
  ApparatusRecord& r = Apparatus().record;
  r.singleLineSymbol = 2051;
  r.singleLinePage = 3;
  r.singleLineX = 12.5;
  r.singleLineY = 40;
  r.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  ASSERT_EQ(ApparatusRecordWrite(unit, device, 1, 0, 0), 0);
  stationbus::CheckMessage(1);
  std::vector<uint8_t> marks(4096, 0);
  auto reported = [&] {
    const std::string before = log_.Text();
    stationbus::ReportDevicesNotOnSingleLine(marks.data(), static_cast<int32_t>(marks.size()));
    return log_.Text().substr(before.size()).find("[X= 12.50, Y= 40.00, Fi=") != std::string::npos;
  };
  EXPECT_TRUE(reported());
  marks[static_cast<size_t>(device - 1)] = 1;
  EXPECT_FALSE(reported()) << "the evaluation met it";
  marks[static_cast<size_t>(device - 1)] = 0;
  WorkerKeepRunningSet(0);
  EXPECT_FALSE(reported()) << "a stopped run reports none";
  WorkerKeepRunningSet(1);
}

}  // namespace
