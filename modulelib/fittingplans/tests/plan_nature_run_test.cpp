// A multi-place generation in the plan-nature mode against a reference project: a copy
// of the sample project made while the place held only Q1, the current project's place
// holding Q1 and Q3. The run's log reports Q3 as new (and Q1 not), the fitting page
// carries the change mark around Q3's block and none around Q1's, and the place's
// heading with its job list stands in the log; a missing reference project is reported
// and every device counts as new.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../change_marks.h"
#include "../fitting_settings.h"
#include "../plan_nature_fitting.h"
#include "fitting_fixture.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "plan_nature.h"
#include "platform_paths.h"
#include "plans/error_log.h"
#include "stores/project_data.h"
#include "win32_automation.h"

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
    std::memcpy(reinterpret_cast<uint8_t*>(&settings) + kFitDevicesOption, &on, sizeof on);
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
    FittingPlacesUse(Places().records.data(), 1);
    SelectFittingPlace(1, 0);
    MultiGenerationStart(nullptr);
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
  PlanNatureFieldsFittingCollect(places, 1, nullptr, nullptr, nullptr, &list);
  ASSERT_EQ(list, &CurrentPlaceList()) << "an empty list when no group is set";
  EXPECT_TRUE(CurrentPlaceList().empty());
  EXPECT_EQ(FittingGeneration().progressTotal, 0);

  nature.Construction.Circuit.Set = 1;
  nature.Construction.Circuit.Mode = 0;
  list = nullptr;
  PlanNatureFieldsFittingCollect(places, 1, nullptr, nullptr, nullptr, &list);
  ASSERT_EQ(list, &CurrentPlaceList());
  const FittingPlaceList& compared = *static_cast<const FittingPlaceList*>(list);
  ASSERT_EQ(compared.size(), 1u);
  EXPECT_EQ(compared[0].fieldIndex, 0);
  ASSERT_EQ(compared[0].devices.size(), 2u);
  EXPECT_FALSE(compared[0].devices[0].flags & kFitChanged) << compared[0].devices[0].sign;
  EXPECT_TRUE(compared[0].devices[1].flags & kFitChanged) << compared[0].devices[1].sign;
  EXPECT_EQ(FittingGeneration().progressTotal, 2);

  PlanNatureFieldsFittingMade(places, 1, nullptr, nullptr, nullptr);
  const std::vector<MarkSeen> marks = Marks(1);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_DOUBLE_EQ(marks[0].x0, 5 * 6.0) << "Q3's block";
  FittingPlaceClearCompareData();
  EXPECT_TRUE(CurrentPlaceList().empty());
  EXPECT_TRUE(ReferencePlaceList().empty());
}

// Without the plan-nature mode the marks do nothing, whatever the lists hold.
TEST_F(PlanNatureRunTest, TheMarksAskForThePlanNatureMode) {
  FittingPlaceData record;
  record.devices.resize(1);
  record.devices[0].apparatus = 5;
  record.devices[0].flags = kFitChanged;
  CurrentPlaceList() = {record};
  ChangeMarkCurrent().place = 0;
  CurrentPageSet(1);
  for (uint8_t mode : {uint8_t{0}, uint8_t{2}}) {
    nature_[0] = mode;
    ChangeMarkStyleTake();
    SelectDevice(5);
    MarkNewDeviceFrame(0, 0, 10, 10);
  }
  size_t marks = 0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1))
    if (GetGrafikType() >= 10111 && GetGrafikType() <= 10113) ++marks;
  EXPECT_EQ(marks, 2u) << "mode 2 only; without the outline bit two fills";
  FittingPlaceClearCompareData();
  ChangeMarkCurrent() = ChangeMarkPosition{};
}

}  // namespace
