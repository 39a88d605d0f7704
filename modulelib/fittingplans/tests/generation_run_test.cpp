// A generation of the current place started with a choice: the worker under the
// module's progress dialog "Generalas" draws the place's pages, shows the page that was
// current before (or the last one), leaves the dialog open with the error count and plays
// the end sound by it; a second start while a worker runs only beeps.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "../model/wire_list_settings.h"
#include "fitting_fixture.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "platform_paths.h"
#include "plans/error_log.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

std::string g_status;

class GenerationRunTest : public FittingFieldTest {
 protected:
  // The field's place list with a second place "P2", a copy of the first on the next
  // element, second in order.
  static PlaceStore& SecondPlaceAdded() {
    PlaceStore& places = Places();
    places.count = 2;
    places.records.resize(3);
    places.records[1] = places.records[0];
    places.records[1].valueA = kPlaceElement + 1;
    places.records[1].order = 2;
    std::strcpy(places.records[1].name, "P2");
    return places;
  }
  void SetUp() override {
    FittingFieldTest::SetUp();
    resources_ = FittingResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"))
        << "[Sounds]\r\nFitting=1\r\n[PotencialList]\r\nPotListGen=0\r\n";
    g_status.clear();
    AutomationAnswerDialog("MultiGeneralas", WaitForTheWorker, nullptr);
    AutomationAnswerDialog("Generalas", [](HWND dialog, const char*, void*) {
      char text[64] = "";
      for (int i = 0; i < 30000; ++i) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        if (!fittingplans::FittingGeneration().busy && !Worker().busy) break;
        Sleep(1);
      }
      AutomationGetText(dialog, kProgressStatusItem, text, sizeof text);
      g_status = text;
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    ShellLogClear();
  }
  void TearDown() override {
    AutomationAnswerDialog("Generalas", nullptr, nullptr);
    AutomationAnswerDialog("MultiGeneralas", nullptr, nullptr);
    FittingResourcesFree(resources_);
    FittingFieldTest::TearDown();
  }
  static bool SoundPlayed(const char* name) {
    char line[512];
    for (int i = 0; i < ShellLogCount(); ++i)
      if (ShellLogGet(i, line, sizeof line) > 0 && std::string(line).find(name) != std::string::npos) return true;
    return false;
  }
  HMODULE resources_ = nullptr;
};

TEST_F(GenerationRunTest, TheDevicesRunDrawsThePagesAndEndsWithItsCount) {
  PlaceAparatFileWrite({{5, "A1", 3}, {6, "A2", 40}, {7, "A3", 30}});
  CurrentFieldState().pageNumber = 7;
  fittingplans::StartFittingGeneration(fittingplans::kFitGenerateDevices, nullptr);
  EXPECT_FALSE(fittingplans::FittingGeneration().busy);
  EXPECT_EQ(PageList().currentCount, 2) << "two pages drawn";
  EXPECT_EQ(CurrentFieldState().pageNumber, 2) << "page 7 was current: the last page is shown";
  // The steps of later work are findings of the run: the count shows them.
  const int32_t errors = ErrorLog().errorCount;
  EXPECT_NE(g_status.find("  " + std::to_string(errors) + "."), std::string::npos) << g_status;
  EXPECT_EQ(SoundPlayed("DiradarHiba.Wav"), errors > 0);
}

// The dBASE wire list of the "all" generation and the end sound are on while the user
// settings have no word on them, as the generation dialog shows them.
TEST_F(GenerationRunTest, TheDbaseListAndTheEndSoundAreOnUntilTheUserSettingsSayOtherwise) {
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini")) << "[PotencialList]\r\nCoulomn=5\r\n";
  EXPECT_TRUE(fittingplans::FittingStepOptionsRead().wireListDbase);
  PlaceAparatFileWrite({{5, "A1", 3}});
  fittingplans::StartFittingGeneration(fittingplans::kFitGenerateDevices, nullptr);
  EXPECT_TRUE(SoundPlayed("DiradarHiba.Wav") || SoundPlayed("DiradarKesz.Wav")) << "an end sound";
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini")) << "[PotencialList]\r\nPotListGen=0\r\n";
  fittingplans::WireListSettingsForget();  // the settings are read once a module run: a new run
  EXPECT_FALSE(fittingplans::FittingStepOptionsRead().wireListDbase);
}

// With no step switched on the run has nothing to report and ends with the done sound.
TEST_F(GenerationRunTest, ARunWithoutFindingsPlaysTheDoneSound) {
  // The dBASE wire list is on unless the designer turned it off.
  fittingplans::LoadWireListSettings();
  fittingplans::CurrentWireListSettings().potListGen = 0;
  fittingplans::StartFittingGeneration(fittingplans::kFitGenerateAll, nullptr);
  EXPECT_NE(g_status.find("  0."), std::string::npos) << g_status;
  EXPECT_TRUE(SoundPlayed("DiradarKesz.Wav"));
  EXPECT_FALSE(SoundPlayed("DiradarHiba.Wav"));
}

// Without the analysis's work files the placed-apparatus file's opener stops the job:
// the run is broken off with message 418, the dialog closed and no end sound played.
TEST_F(GenerationRunTest, AMissingWorkFileBreaksTheRunOff) {
  ErrorLog().errorCount = 0;
  fittingplans::StartFittingGeneration(fittingplans::kFitGenerateDevices, nullptr);
  EXPECT_TRUE(g_status.empty()) << "no end texts: " << g_status;
  EXPECT_EQ(ErrorLog().errorCount, 2) << "the opener's message and the break-off's";
  EXPECT_FALSE(SoundPlayed("DiradarHiba.Wav"));
  EXPECT_FALSE(SoundPlayed("DiradarKesz.Wav"));
  EXPECT_FALSE(fittingplans::FittingGeneration().busy);
}

TEST_F(GenerationRunTest, ASecondStartWhileAWorkerRunsOnlyBeeps) {
  fittingplans::FittingGeneration().busy = 1;
  fittingplans::StartFittingGeneration(fittingplans::kFitGenerateDevices, nullptr);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "Generalas", 0), -1);
  EXPECT_NE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1);
  fittingplans::FittingGeneration().busy = 0;
}

// Each multi-place run returns to the place that was current when it started, not to
// the one an earlier run started from.
TEST_F(GenerationRunTest, AMultiPlaceRunReturnsToItsOwnStartPlace) {
  PlaceStore& places = SecondPlaceAdded();
  PlaceOrderIndexBuild();
  fittingplans::FittingGeneration().places = places.records.data();
  fittingplans::FittingGeneration().placeCount = 2;
  for (int start : {2, 1}) {
    fittingplans::SelectFittingPlace(start, 0);
    fittingplans::MultiGenerationStart(nullptr);
    EXPECT_FALSE(fittingplans::FittingGeneration().busy);
    EXPECT_EQ(fittingplans::FittingGeneration().currentPlace, start);
  }
}

// A field's total generation names the fields from the plan analysis's table; once it
// is over the module's own table is read again, not the caller's, which its owner may
// have freed since.
TEST_F(GenerationRunTest, AfterAFieldsGenerationTheModulesOwnFieldNamesAreReadAgain) {
  auto table = [](const char* first) {
    std::vector<uint8_t> names(6 + 17 * 255, 0);
    std::memcpy(names.data() + 6, first, std::strlen(first));
    return names;
  };
  const std::vector<uint8_t> own = table("OWN");
  std::vector<uint8_t> borrowed = table("H01");
  fittingplans::FittingGeneration().fieldNames = own.data();
  fittingplans::FittingFieldGeneration(Places().records.data(), 0, borrowed.data(), nullptr, nullptr);
  borrowed.assign(borrowed.size(), 'X');
  EXPECT_EQ(fittingplans::FittingFieldName(1), "OWN");
  fittingplans::FittingGeneration().fieldNames = nullptr;
}

// A multi-place run writes the heading of every place into the one log of the run, which
// is closed once at its end; with the hide option (settings word 99) the owner window is
// hidden while the progress dialog runs. The total generation puts its log marks hook in
// the host's pre-redraw slot.
TEST_F(GenerationRunTest, AMultiPlaceRunKeepsOneLogAndHidesItsOwnerWhenAsked) {
  PlaceStore& places = SecondPlaceAdded();
  for (int i = 0; i < 2; ++i) {
    places.records[i].planned = 1;
    places.records[i].PlaceGenerationMark = 1;
    Put(places.records[i].description, sizeof places.records[i].description, i == 0 ? "Első hely" : "Második hely");
  }
  PlaceOrderIndexBuild();
  fittingplans::FittingPlacesUse(places.records.data(), 2);
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const int32_t hide = 1;
  std::memcpy(reinterpret_cast<uint8_t*>(&settings) + 99, &hide, sizeof hide);
  settings.moduleSwitches[3] = 1;   // the log is written
  settings.moduleSwitches[5] = 1;   // afresh
  settings.currentField = 1;
  std::strcpy(settings.errorText2, "Szereles");
  ErrorLogContextGet().settings = &settings;
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  static HWND s_owner;
  static int s_ownerShown;
  static std::string s_placeLine;
  s_owner = owner;
  s_ownerShown = -1;
  s_placeLine.clear();
  AutomationAnswerDialog("MultiGeneralas", [](HWND dialog, const char* name, void* data) {
    s_ownerShown = IsWindowVisible(s_owner) ? 1 : 0;
    const int done = WaitForTheWorker(dialog, name, data);
    char text[160] = "";
    AutomationGetText(dialog, 10504, text, sizeof text);
    s_placeLine = text;
    return done;
  }, nullptr);
  fittingplans::SelectFittingPlace(1, 0);
  // The places have no work files: the dBASE wire list, on unless turned off, would stop
  // the run at the first one.
  fittingplans::LoadWireListSettings();
  fittingplans::CurrentWireListSettings().potListGen = 0;
  fittingplans::MultiGenerationStart(owner);
  EXPECT_EQ(s_ownerShown, 0) << "hidden while the dialog runs";
  EXPECT_NE(s_placeLine.find("Második hely"), std::string::npos)
      << "the place line of the run's own dialog: " << s_placeLine;
  EXPECT_TRUE(IsWindowVisible(owner));
  DestroyWindow(owner);
  EXPECT_EQ(ErrorLog().open, 0) << "closed by the worker at the end";
  const char* path = "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Szereles.txt";   // the field's log
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  std::string log(1 << 20, '\0');
  DWORD read = 0;
  ReadFile(file, log.data(), static_cast<DWORD>(log.size()), &read, nullptr);
  CloseHandle(file);
  log.resize(read);
  const size_t first = log.find(cp1250::FromUtf8("Első hely")), second = log.find(cp1250::FromUtf8("Második hely"));
  ASSERT_NE(first, std::string::npos) << log;
  ASSERT_NE(second, std::string::npos) << "the second place's heading is in the run's log:\n" << log;
  EXPECT_LT(first, second);

  fittingplans::FittingFieldGeneration(places.records.data(), 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(ModuleHost()->PreRedrawHook, fittingplans::LogMarksRedrawHook);
  ModuleHost()->PreRedrawHook = nullptr;
}

// With the plan-nature mode on, a multi-place run takes two steps a place that takes
// part: the comparison's and the pages'.
TEST_F(GenerationRunTest, APlanNatureRunCountsTwoProgressStepsAPlace) {
  PlaceStore& places = Places();
  places.count = 2;
  places.records.resize(3);
  places.records[1] = places.records[0];
  places.records[1].order = 2;
  for (int i = 0; i < 2; ++i) places.records[i].planned = places.records[i].PlaceGenerationMark = 1;
  PlaceOrderIndexBuild();
  fittingplans::FittingPlacesUse(places.records.data(), 2);
  auto ell = std::make_unique<Ell>();
  uint8_t nature[728] = {1};
  ell->PlanNature = nature;
  ModuleGlobalsRecord().ell = ell.get();
  fittingplans::SelectFittingPlace(1, 0);
  fittingplans::MultiGenerationStart(nullptr);
  EXPECT_EQ(fittingplans::FittingGeneration().progressTotal, 4);
  EXPECT_EQ(Worker().total, 4);
  ModuleGlobalsRecord().ell = nullptr;
}


// The "all" generation's steps are the words the generation dialog's boxes set in the
// settings record; the word before them (the cable end texts) is no step.
TEST_F(GenerationRunTest, TheAllGenerationReadsEachStepFromItsOwnSettingsWord) {
  struct Case {
    int offset;
    bool fittingplans::FittingStepOptions::*step;
  };
  const Case cases[] = {{234, &fittingplans::FittingStepOptions::devices},     {238, &fittingplans::FittingStepOptions::stripReport},
                        {242, &fittingplans::FittingStepOptions::cables},      {3876, &fittingplans::FittingStepOptions::circuitWires},
                        {3880, &fittingplans::FittingStepOptions::connectionList}, {226, nullptr}};
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  for (const Case& c : cases) {
    for (const Case& other : cases) std::memset(settings + other.offset, 0, sizeof(int32_t));
    const int32_t on = 1;
    std::memcpy(settings + c.offset, &on, sizeof on);
    const fittingplans::FittingStepOptions o = fittingplans::FittingStepOptionsRead();
    for (const Case& other : cases)
      if (other.step) {
        EXPECT_EQ(o.*other.step, other.step == c.step) << "word " << c.offset << ", step of " << other.offset;
      }
    std::memset(settings + c.offset, 0, sizeof on);
  }
}

// A field's total generation works in the field the analysis opened before the call (the
// settings record's current field): its work files are read from that field's folder.
TEST_F(GenerationRunTest, AFieldsGenerationWorksInTheFieldTheAnalysisOpened) {
  ProjectSettingsRecord analysis = CurrentProjectSettings();
  analysis.currentField = 2;
  uint8_t* own = ModuleGlobalsRecord().settings;
  ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&analysis);
  fittingplans::FittingFieldGeneration(Places().records.data(), 0, nullptr, nullptr, nullptr);
  ModuleGlobalsRecord().settings = own;
  char path[600] = "";
  FieldFilePathMake("PlaceAparat", ".Inf", path);
  EXPECT_STREQ(path, "C:\\Data\\Mintaprojekt.All\\MEZO__2\\PlaceAparat.Inf");
  FieldUnit().currentField = 1;
}

}  // namespace
