// A cost estimate per field generated onto the materials list pages of field 1 of the
// sample project through its progress dialog: the cable list's cables summed by their
// catalogue construction and listed from the project's cable catalogue, its other item
// from the material catalogue, a cable whose type differs from the catalogue's reported
// in the log; the pages above the list deleted, the result and the sound; and a second
// start while the run goes on only beeps.
#include "../editor/list_generation.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../plans/tests/page_job_fixture.h"
#include "cablelists/cable_list.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "dialog_answer.h"
#include "materialsedit/pages/list_output.h"
#include "moduleentry/progress_dialogs.h"
#include "../pages/list_pages.h"
#include "materialsedit/material_generate.h"
#include "materialsedit/materials_plan_settings.h"
#include "materialsedit/materials_list_file.h"
#include "platform_paths.h"
#include "plans/plan_pages.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "tip_probe.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

#include "failing_allocation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;
namespace fs = std::filesystem;

template <size_t N>
void Put(char (&field)[N], const char* utf8) {
  std::memset(field, 0, N);
  std::snprintf(field, N, "%s", cp1250::FromUtf8(utf8).c_str());
}

struct RunSeen {
  std::string status, cancel;
  int32_t running = -1;
  POINT position{-1, -1};
};
RunSeen g_seen;

class ListGenerationTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    char windows[4096];
    ASSERT_NE(PlatformWindowsPath(MATERIALS_RC, windows, sizeof windows), 0);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
    FieldTitlesRead(0);
    FieldNamesRead(0);
    ModuleEll()->FieldDataWritable = 1;
    ModuleEll()->ProjectWritable = 1;
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const char* name : {"Kabelek.Msf", "Anyagok.Msf"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All/" + name, drive_.Linux(std::string("TarvoWin32/Data/") + name));
    std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    ProgressSettingsWordSet(66, 1);
    MaterialGroupGive();
    AutomationReset();
    ShellLogClear();
    materialsedit::ListTextsLoad();
    materialsedit::MaterialPlans().plans = materialsedit::MaterialPlansRecord{};
    materialsedit::ListOutput() = materialsedit::ListOutputState{};
    materialsedit::ListRunField() = 1;
    materialsedit::MaterialGeneration().owner = nullptr;
    materialsedit::MaterialPlans().sound = 1;
    CurrentProjectSettings().currentField = 1;
    CurrentFieldState().pageKind = materialsedit::kMaterialsPageKind;
    SelectMaterialListPlanPages();
    PageCountsLoad();
    ListMake();
    g_seen = RunSeen{};
    AutomationAnswerDialog("TervGeneralas", [](HWND dialog, const char*, void*) {
      for (int i = 0; i < 20000 && (materialsedit::MaterialGeneration().running || Worker().busy); ++i) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        Sleep(1);
      }
      char text[128] = "";
      AutomationGetText(dialog, kProgressStatusItem, text, sizeof text);
      g_seen.status = text;
      AutomationGetText(dialog, IDCANCEL, text, sizeof text);
      g_seen.cancel = text;
      g_seen.running = materialsedit::MaterialGeneration().running;
      g_seen.position = Worker().savedPosition;
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  void TearDown() override {
    SettingsFileSet("");
    ModuleGlobalsRecord().settings = nullptr;
    AutomationReset();
    cablelists::CableListMemoryFree();
    materialsedit::ListOutput() = materialsedit::ListOutputState{};
    materialsedit::ListRunField() = 0;
    materialsedit::MaterialsList() = materialsedit::MaterialsListWork{};
    DataBaseUnitClose(0);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    PageJobTest::TearDown();
  }
  // The sample's fourth material ("CSAVAR-M6") in its first group, as a catalogue's
  // element names its group (0: in none).
  static void MaterialGroupGive(int16_t group = 1) {
    ASSERT_GE(DataBaseUnitOpen(10, "C:\\TarvoWin32\\Data\\Anyagok.Msf", 1), 0);
    ASSERT_GE(DataBaseSetSegmens(10, 3, 4, 3), 0);
    ASSERT_GE(DataBaseSegmensWrite(10, 3, 4, 2, &group, sizeof group), 0);
    DataBaseUnitClose(10);
  }
  // The list: field 1 per field as a cost estimate, and the cable list "Proba" three
  // times: two cables of the first construction (one typed other than the catalogue)
  // and an other item of the first material.
  static void ListMake() {
    materialsedit::MaterialsList() = materialsedit::MaterialsListWork{};
    materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
    Put(list.title, "Anyaglista próba");
    list.fieldSelected[0] = 1;
    list.fieldMultiplier[0] = 1;
    list.CollectionMode = 1;
    list.CostEstimate = 1;
    Put(list.cableListName, "Proba");
    list.cableListUsed = 1;
    list.cableListMultiplier = 3;
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    const struct {
      bool other;
      const char* type;
      double length;
    } rows[] = {{false, "NYY-J", 10}, {false, "NYY", 20}, {true, "Kötegelő", 2.5}};
    for (const auto& r : rows) {
      cablelists::CableListRecord* row = cablelists::CableListAppend();
      ASSERT_NE(row, nullptr);
      std::snprintf(row->fieldText, sizeof row->fieldText, "%s", r.other ? cablelists::OtherMaterialMarker() : "=H01");
      Put(row->type, r.type);
      Put(row->construction, r.other ? "" : "3x2,5");
      row->catalogueEntry = static_cast<int16_t>(r.other ? 4 : 1);
      row->length = r.length;
      Put(row->designation, r.other ? "" : "W1");
    }
    cablelists::CableList().changed = 1;
    ASSERT_EQ(cablelists::SaveKabFile("Proba"), 1);
    cablelists::CableListMemoryFree();
  }
  static std::vector<std::string> PageTexts(int page) {
    CurrentPageSet(page);
    std::vector<std::string> out;
    for (const TextSeen& t : Texts())
      if (t.layer == materialsedit::kMaterialsPageLayer) out.push_back(cp1250::ToUtf8(t.text));
    return out;
  }
  static bool Starts(const std::vector<std::string>& texts, const std::string& start) {
    for (const std::string& t : texts)
      if (t.rfind(start, 0) == 0) return true;
    return false;
  }
  std::string Log() const {
    std::ifstream in(Linux(std::string(kAll) + "/AnyagListaNaplo.txt"), std::ios::binary);
    return cp1250::ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  static int Sounds() {
    int sounds = 0;
    for (int i = 0; i < ShellLogCount(); ++i) {
      char line[512] = "";
      ShellLogGet(i, line, sizeof line);
      if (std::strstr(line, "DiradarHiba.Wav") || std::strstr(line, "DiradarKesz.Wav")) ++sounds;
    }
    return sounds;
  }
  HINSTANCE resources_ = nullptr;
};

// The generation command's first run reads the user's settings and then the project's
// over them; its dialog shows the tips of the error summary buttons and holds the start
// page within 1..100 with a beep; closing it writes the changed keys back to both files,
// with the template folder to the user's.
TEST_F(ListGenerationTest, TheGenerationCommandReadsTheUsersThenTheProjectsSettingsAndWritesThemBack) {
  materialsedit::MaterialPlans() = materialsedit::MaterialPlansState{};
  fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  SettingsFileSet("");
  const std::string user = SettingsFilePath();
  const std::string project = std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\UserSettings.ini";
  WritePrivateProfileStringA("MaterialPlans", "StartPage", "5", user.c_str());
  WritePrivateProfileStringA("MaterialPlans", "Coulomn", "2", user.c_str());
  WritePrivateProfileStringA("MaterialPlans", "StartPage", "7", project.c_str());
  std::string shown, clamped;
  std::vector<bool> tips;
  bool beeped = false;
  Handler box = [&](HWND dialog) {
    char text[16] = "";
    GetDlgItemTextA(dialog, 1851, text, sizeof text);
    shown = text;
    for (int id : {11801, 11803}) tips.push_back(TipShows(dialog, id));
    const int before = AutomationLogCount();
    AutomationSetText(dialog, 1851, "250");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1851, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1851)));
    beeped = AutomationLogFind(AUTOMATION_BEEP, "", before) != -1;
    GetDlgItemTextA(dialog, 1851, text, sizeof text);
    clamped = text;
    AutomationClick(dialog, IDCANCEL);
  };
  AutomationAnswerDialog("MaterialGeneralBox", RunHandler, &box);
  materialsedit::MaterialGenerateCommand(nullptr);
  AutomationAnswerDialog("MaterialGeneralBox", nullptr, nullptr);
  EXPECT_EQ(shown, "7.") << "the project's file is read after the user's";
  EXPECT_EQ(materialsedit::MaterialPlans().plans.Coulomn, 2) << "a key the project's file lacks keeps the user's value";
  EXPECT_EQ(tips, (std::vector<bool>{true, true}));
  EXPECT_TRUE(beeped);
  EXPECT_EQ(clamped, "100.");
  auto key = [](const std::string& file, const char* name) {
    char text[260] = "";
    GetPrivateProfileStringA("MaterialPlans", name, "", text, sizeof text, file.c_str());
    return std::string(text);
  };
  EXPECT_EQ(key(user, "StartPage"), "100");
  EXPECT_EQ(key(project, "StartPage"), "100");
  EXPECT_EQ(key(project, "Coulomn"), "2") << "the project's file gets every key";
  EXPECT_EQ(key(user, "Coulomn"), "2");
  EXPECT_EQ(key(user, "FitZero"), "") << "a key neither file held and nobody changed";
  EXPECT_EQ(key(project, "FitZero"), "1");
  EXPECT_EQ(key(user, "SablonPath"), "C:\\TarvoWin32\\Template\\");
  EXPECT_EQ(materialsedit::MaterialPlans().settingsLoaded, 1);
}

TEST_F(ListGenerationTest, ACostEstimateIsGeneratedOntoItsPagesAndThePagesAboveAreDeleted) {
  PageList().currentCount = 5;
  PageCountsSave();
  for (int page = 3; page <= 5; ++page) {
    char path[512];
    BuildPageFilePath(page, path);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    CloseHandle(file);
  }
  materialsedit::MaterialGenerateStart();
  ASSERT_NE(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  EXPECT_EQ(g_seen.running, 0);
  EXPECT_NE(cp1250::ToUtf8(g_seen.cancel), "Mégse") << "the button closes the finished run";
  EXPECT_EQ(CurrentFieldState().pageNumber, 2) << "the start page is shown";
  EXPECT_EQ(PageList().currentCount, 2) << "the list fills one page";
  for (int page = 3; page <= 5; ++page) {
    char path[512];
    BuildPageFilePath(page, path);
    EXPECT_EQ(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES) << path;
  }
  const std::vector<std::string> page = PageTexts(2);
  for (const char* text : {"Anyaglista próba", "Mezőre gyűjtve", "Felhasznált kábelmennyiség", "KAB-NYY-3X2.5",
                           "90 ", "Kábelekhez tartozó egyéb tételek", "CSAVAR-M6", "7 ", "Összesen:"})
    EXPECT_TRUE(Starts(page, text)) << text;
  const std::string log = Log();
  EXPECT_NE(log.find("Kábel létesítmény adat:: NYY - 3x2,5"), std::string::npos) << log;
  EXPECT_NE(log.find("Kábel adatbázis adat:: NYY-J - 3x2,5"), std::string::npos) << log;
  // The grouping opens its part of the log; the facility-wide sections show only as the
  // progress.
  EXPECT_NE(log.find("Anyaglista mezőkre gyűjtve"), std::string::npos) << log;
  for (const char* section : {"listáinak feldolgozása", "kábelmennyiség feldolgozása", "egyéb tételeinek feldolgozása"})
    EXPECT_EQ(log.find(section), std::string::npos) << section;
  int sounds = 0;
  for (int i = 0; i < ShellLogCount(); ++i) {
    char line[512] = "";
    ShellLogGet(i, line, sizeof line);
    if (std::strstr(line, "DiradarHiba.Wav")) ++sounds;
  }
  EXPECT_EQ(sounds, 1) << "the run logged errors";
}

// The run reads the plan settings as the settings file gave them: the start page, the
// dialog's position, and the sound switch.
TEST_F(ListGenerationTest, TheRunFollowsThePlanSettingsRead) {
  ModuleInstallRootSet("C:\\");
  fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary)
      << "[MaterialPlans]\r\nStartPage=3\r\nPoint.X=120\r\nPoint.Y=80\r\n";
  SettingsFileSet("");
  materialsedit::MaterialPlansRead(0);
  ASSERT_EQ(materialsedit::MaterialPlans().plans.StartPage, 3);
  materialsedit::MaterialPlans().sound = 0;
  materialsedit::MaterialGenerateStart();
  ASSERT_NE(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  EXPECT_EQ(CurrentFieldState().pageNumber, 3) << "the start page is shown";
  EXPECT_EQ(PageList().currentCount, 3) << "the list starts on page 3";
  EXPECT_TRUE(Starts(PageTexts(3), "Anyaglista próba"));
  EXPECT_EQ(g_seen.position.x, 120);
  EXPECT_EQ(g_seen.position.y, 80);
  EXPECT_EQ(Sounds(), 0) << "the sound is switched off";
}

// A catalogue element that names no group cannot be listed: the run says so in the error
// list's log and goes on with the rest of the list, its totals written.
TEST_F(ListGenerationTest, AnItemWithoutItsCatalogueGroupIsToldAndTheListGoesOn) {
  MaterialGroupGive(0);
  materialsedit::MaterialPlans().sound = 0;
  materialsedit::MaterialGenerateStart();
  ASSERT_NE(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  const std::vector<std::string> page = PageTexts(2);
  EXPECT_TRUE(Starts(page, "KAB-NYY-3X2.5"));
  EXPECT_TRUE(Starts(page, "Összesen:")) << "the run ended early";
  EXPECT_FALSE(Starts(page, "CSAVAR-M6"));
  const std::string log = Log();
  EXPECT_NE(log.find(" ---> nincs a katalógusban!"), std::string::npos) << log;
  EXPECT_NE(log.find("A lista anyagának nincs katalógusbeli eleme"), std::string::npos) << log;
}

// Memory that runs out on the run's thread is told and ends the run as a Cancel does, the
// dialog closed by the run; the next run writes the whole list.
TEST_F(ListGenerationTest, MemoryThatRunsOutEndsTheRunAsACancelDoes) {
  materialsedit::MaterialPlans().sound = 0;
  // The first run reads the project's header; the second is as every later one.
  materialsedit::MaterialGenerateStart();
  WorkerAllocationsFail(0);
  materialsedit::MaterialGenerateStart();
  const long allocations = g_workerAllocations;
  const std::vector<std::string> whole = PageTexts(2);
  ASSERT_GT(allocations, 10);
  ASSERT_TRUE(Starts(whole, "Összesen:"));
  for (long failAt : {allocations / 4, allocations / 2}) {
    SCOPED_TRACE(failAt);
    const int before = AutomationLogCount();
    WorkerAllocationsFail(failAt);
    materialsedit::MaterialGenerateStart();
    g_workerFailAt = 0;
    // An allocation of the run's own shows the memory message; one inside a file call
    // fails that call, whose refusal the run shows as it shows any.
    EXPECT_TRUE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Memory Allocation Error:1", before) != -1 ||
                AutomationLogFind(AUTOMATION_BEEP, "", before) != -1);
    EXPECT_EQ(g_seen.running, 0);
    EXPECT_EQ(materialsedit::MaterialGeneration().running, 0);
    EXPECT_EQ(materialsedit::ListOutput().planPages, 0);
    materialsedit::MaterialGenerateStart();
    EXPECT_EQ(PageTexts(2), whole) << "the next run is whole";
  }
}

TEST_F(ListGenerationTest, AStartWhileARunGoesOnOnlyBeeps) {
  materialsedit::MaterialGeneration().running = 1;
  materialsedit::MaterialGenerateStart();
  materialsedit::MaterialGeneration().running = 0;
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
}

}  // namespace

// A run that no dialog or editor gave a field writes the current field's pages: a second
// run after a switch to field 2 leaves field 1's pages alone.
TEST_F(ListGenerationTest, ASecondRunAfterAFieldSwitchWritesTheNewFieldsPages) {
  materialsedit::ListRunField() = 0;
  materialsedit::MaterialPlans().sound = 0;
  materialsedit::MaterialGenerateStart();
  char first[512];
  CurrentPageSet(2);
  BuildPageFilePath(2, first);
  ASSERT_NE(GetFileAttributesA(first), INVALID_FILE_ATTRIBUTES) << first;
  ASSERT_TRUE(DeleteFileA(first));
  if (FieldUnit().fieldOpen) {
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }
  CurrentProjectSettings().currentField = 2;
  FieldUnit().currentField = 2;
  materialsedit::MaterialGenerateStart();
  EXPECT_EQ(GetFileAttributesA(first), INVALID_FILE_ATTRIBUTES) << "field 1's page was written again";
  EXPECT_EQ(FieldUnit().currentField, 2);
  char second[512];
  BuildPageFilePath(2, second);
  EXPECT_NE(std::string(second), std::string(first));
  EXPECT_NE(GetFileAttributesA(second), INVALID_FILE_ATTRIBUTES) << second;
  EXPECT_EQ(materialsedit::ListRunField(), 0) << "the field is not kept for the next run";
  CurrentProjectSettings().currentField = 1;
  FieldUnit().currentField = 1;
}

// Plan pages in the table form get the specification table in place of the list: no
// list heading, the cables of the list as a row with the field's quantity and its total.
TEST_F(ListGenerationTest, TheTableFormDrawsTheSpecificationTableInPlaceOfTheList) {
  materialsedit::MaterialPlans().plans.TableFormat = 1;
  materialsedit::MaterialPlans().sound = 0;
  materialsedit::MaterialGenerateStart();
  ASSERT_NE(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  const std::vector<std::string> page = PageTexts(2);
  EXPECT_FALSE(Starts(page, "Anyaglista próba"));
  EXPECT_TRUE(Starts(page, "NYY")) << ::testing::PrintToString(page);
  EXPECT_EQ(std::count(page.begin(), page.end(), "90"), 2) << ::testing::PrintToString(page);
  const std::string log = Log();
  EXPECT_EQ(log.find("változatában még nem"), std::string::npos) << log;
}

// Under the Russian output option the list runs through the specification table: the
// header on every page, the items as numbered rows with their codes and quantities. The
// field's heading starts the table; each group title asks for a page of its own once the
// page has rows, and only a title that follows a written group is ruled off below.
TEST_F(ListGenerationTest, TheRussianFormWritesTheListAsSpecificationRowsWithAPagePerGroupTitle) {
  materialsedit::MaterialPlans().sound = 0;
  ModuleHost()->SystemOptionBits |= 0x10000;
  materialsedit::MaterialGenerateStart();
  ModuleHost()->SystemOptionBits &= ~0x10000;
  ASSERT_NE(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  ASSERT_EQ(PageList().currentCount, 4) << "the field's page and one page per group";
  // A page's texts below its header (the column numbers at the header's lower edge
  // + 5), top down, and whether a full-width line rules off its first row.
  struct Page {
    std::vector<std::string> rows;
    bool titleRuled = false;
  };
  const auto read = [](int number) {
    CurrentPageSet(number);
    Page page;
    double numbers = 0;
    std::vector<TextSeen> texts;
    for (const TextSeen& t : Texts())
      if (t.layer == materialsedit::kMaterialsPageLayer) texts.push_back(t);
    for (const TextSeen& t : texts)
      if (t.text == "9") numbers = t.y;
    for (const TextSeen& t : texts)
      if (t.y < numbers - 5) page.rows.push_back(cp1250::ToUtf8(t.text));
    // The first row lies 8 below the header; a title's rule is its lower edge.
    const double top = numbers - 5, rule = top - 8;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_POLYLINE || get_record_layer() != materialsedit::kMaterialsPageLayer) continue;
      record_data_read(type);
      LineAttrib line{};
      int32_t count = 0;
      double points[64] = {};
      GetLine(&line, &count, points);
      if (count == 2 && points[1] == rule && points[3] == rule && points[2] - points[0] > 355) page.titleRuled = true;
    }
    return page;
  };
  const Page field = read(2), cables = read(3), others = read(4);
  EXPECT_EQ(field.rows, (std::vector<std::string>{"Adatbázis:........ =J01, 20 kV betáp, Kábeles betáplálás"}));
  EXPECT_FALSE(field.titleRuled);
  EXPECT_EQ(cables.rows, (std::vector<std::string>{"Felhasznált kábelmennyiség........", "1", "NYY-J", "3x2,5",
                                                   "KAB-NYY-3X2.5", "m", "90", "-"}));
  EXPECT_FALSE(cables.titleRuled) << "no group was written before the first";
  EXPECT_EQ(others.rows, (std::vector<std::string>{"Kábelekhez tartozó egyéb tételek........", "2",
                                                   "Erősáramú kábelek", "M6 csavar", "CSAVAR-M6", "db....", "7.50",
                                                   "-"}));
  EXPECT_TRUE(others.titleRuled) << "the title after a written group";
}
