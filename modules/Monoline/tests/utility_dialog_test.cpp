// The QXV-PELO utility main dialog on its real templates: the page it opens on, the
// voltage-level colours applied, the default settings page, the device list file's
// name by its folder mode; and the plan check and device list jobs run from their pages
// on their workers under the progress dialog, into their logs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "monoline_test_module.h"
#include "plandata/plan_data.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "work_area.h"
#include "single_line_stamp.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "utility_catalogues.h"
#include "utility/utility_dialog.h"
#include "utility/utility_jobs.h"
#include "utilitymode/utility_mode.h"
#include "base/utility_settings.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTabControl = 1651;

class UtilityDialogTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    module_.Start();
    ModuleGlobalsRecord().resource = module_.resources;
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    TitleBlockHost()->MainWindowHandle = main_;
    TitleBlockHost()->WorkAreaScreenRect = RECT{0, 0, 1920, 1080};
    std::memset(ell_.get(), 0, sizeof(Ell));
    std::strcpy(ell_->UtilityCentreFolder, "C:\\Data");
    ModuleGlobalsRecord().ell = ell_.get();
    ModuleInstallRootSet("C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::strcpy(utilitymode::CatalogueDataFolder(), "C:\\Data\\");
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\");
    std::strcpy(FieldProject().projectName, "Alallomas");
    FieldUnit().currentField = 1;
    std::filesystem::create_directories(drive_.Linux("Alallomas.All/MEZO_1"));
    ErrorLogContextGet().settings = &CurrentProjectSettings();
    DrawingSettings& drawing = *TitleBlockHost()->DrawingSettingsRecord;
    for (int i = 0; i < kUtilityVoltageLevels; ++i)
      drawing.Colors[kVoltageColourSlot + i] = static_cast<int32_t>(VoltageColourBuiltIn(i));
    UtilitySettingsForget();
    UtilitySettingsExchange(1);
    UtilityCurrentPage() = 0;
    Worker().busy = 0;
    // The field and the project this instance opened for writing.
    FieldUnit().fieldWritable = 1;
    ProjectState().projectWritable = 1;
  }
  void TearDown() override {
    UtilitySettingsForget();
    ErrorLogContextReset();
    FieldProject() = FieldProjectState{};
    FieldUnit().currentField = 0;
    ModuleGlobalsRecord().ell = nullptr;
    ModuleGlobalsRecord().resource = nullptr;
    DestroyWindow(main_);
    module_.End();
    SegbaseTest::TearDown();
  }
  std::string Logs() {
    std::string logged;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_.Linux("Alallomas.All"))) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      logged += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return cp1250::ToUtf8(logged);
  }

  MonolineTestModule module_;
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  HWND main_ = nullptr;
};

struct PageVisit {
  int tab = -1;
  int (*act)(HWND dialog, PageVisit& visit) = nullptr;
  int enabled = -1;
  char text[512] = "";
};

int SelectTabAndAct(HWND dialog, const char*, void* context) {
  PageVisit& visit = *static_cast<PageVisit*>(context);
  HWND tabs = GetDlgItem(dialog, kTabControl);
  if (visit.tab >= 0) {
    AutomationSelect(dialog, kTabControl, visit.tab);
  }
  visit.tab = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
  const int result = visit.act ? visit.act(dialog, visit) : IDOK;
  PostMessageA(dialog, WM_COMMAND, result, 0);
  return AUTOMATION_DIALOG_WAIT;
}

TEST_F(UtilityDialogTest, TheSavedPageOpensAndItsColourIsAppliedToTheDrawingAndTheCentralFile) {
  UtilitySettingsLive().lastPage = 3;
  PageVisit visit;
  visit.act = [](HWND dialog, PageVisit& v) {
    v.enabled = IsWindowEnabled(GetDlgItem(UtilityShownPage(), IDOK)) ? 1 : 0;
    AutomationAnswerChooseColor(RGB(1, 2, 3));
    AutomationClick(dialog, 32204);  // 120 kV
    if (!IsWindowEnabled(GetDlgItem(UtilityShownPage(), IDOK))) return IDCANCEL;
    SendMessageA(UtilityShownPage(), WM_COMMAND, IDOK, 0);  // the page's Apply
    return IDOK;
  };
  AutomationAnswerDialog("QXV_Alap_MonolineasBox", SelectTabAndAct, &visit);
  EXPECT_EQ(UtilityMainDialog(main_), 1);
  EXPECT_EQ(visit.tab, 3) << "the dialog opens on the saved page";
  EXPECT_EQ(visit.enabled, 0) << "Apply waits for a changed colour";
  EXPECT_EQ(static_cast<uint32_t>(TitleBlockHost()->DrawingSettingsRecord->Colors[kVoltageColourSlot + 3]),
            static_cast<uint32_t>(RGB(1, 2, 3)));
  std::ifstream in(drive_.Linux("Data/QXV-Monolineas.Ini"), std::ios::binary);
  const std::string central((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(central, "[120kV]\r\nR-Value=1\r\nG-Value=2\r\nB-Value=3\r\n");
  EXPECT_EQ(UtilitySettingsLive().lastPage, 3);
}

TEST_F(UtilityDialogTest, TheLevelBoxesMarkTheLevelsOfTheFieldNames) {
  // Field 1 is named for 35 kV ("E") and titled with a 750 kV looking line ("B...").
  std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
  std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
  std::strcpy(ProjectFieldTitles().version, "V8.40");
  ProjectFieldTitles().flag[1] = 2;
  std::strcpy(ProjectFieldTitles().title[1], "Betap 1");
  std::strcpy(ProjectFieldNames().version, "V10.0");
  std::strcpy(ProjectFieldNames().designation[1], "E01");
  std::strcpy(ProjectFieldNames().designation[2], "N02");  // not in use
  // The project's common part is no field, whatever its name begins with.
  ProjectFieldTitles().flag[254] = 1;
  std::strcpy(ProjectFieldNames().designation[254], "ME000");
  UtilitySettingsLive().lastPage = 3;
  PageVisit visit;
  visit.act = [](HWND, PageVisit& v) {
    for (int i = 0; i < kUtilityVoltageLevels; ++i)
      v.text[i] = IsDlgButtonChecked(UtilityShownPage(), 32301 + i) == BST_CHECKED ? 'x' : '.';
    return IDOK;
  };
  AutomationAnswerDialog("QXV_Alap_MonolineasBox", SelectTabAndAct, &visit);
  EXPECT_EQ(UtilityMainDialog(main_), 1);
  EXPECT_STREQ(visit.text, "...x........");
  std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
  std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
}

TEST_F(UtilityDialogTest, TheDefaultsPageIsEnabledOnlyByAChangeAndRestoresEverything) {
  PageVisit visit;
  visit.tab = 4;
  visit.act = [](HWND, PageVisit& v) {
    v.enabled = IsWindowEnabled(GetDlgItem(UtilityShownPage(), IDOK)) ? 1 : 0;
    return IDCANCEL;
  };
  AutomationAnswerDialog("QXV_Alap_MonolineasBox", SelectTabAndAct, &visit);
  UtilitySettingsLive().mainDlgX = 5;  // the dialog's place is no setting to restore
  UtilityMainDialog(main_);
  EXPECT_EQ(visit.enabled, 0) << "defaults and built-in colours: nothing to restore";

  std::strcpy(UtilitySettingsLive().checkLogName, "Sajat");
  VoltageColours()[0] = RGB(9, 9, 9);
  TitleBlockHost()->DrawingSettingsRecord->Colors[kVoltageColourSlot] = static_cast<int32_t>(RGB(9, 9, 9));
  visit.tab = 4;
  visit.act = [](HWND, PageVisit& v) {
    v.enabled = IsWindowEnabled(GetDlgItem(UtilityShownPage(), IDOK)) ? 1 : 0;
    SendMessageA(UtilityShownPage(), WM_COMMAND, IDOK, 0);
    v.text[0] = IsWindowEnabled(GetDlgItem(UtilityShownPage(), IDOK)) ? '1' : '0';
    return IDOK;
  };
  UtilityMainDialog(main_);
  EXPECT_EQ(visit.enabled, 1);
  EXPECT_EQ(visit.text[0], '0') << "disabled right after the reset";
  EXPECT_STREQ(UtilitySettingsLive().checkLogName, "QXV-Errors");
  EXPECT_EQ(static_cast<uint32_t>(TitleBlockHost()->DrawingSettingsRecord->Colors[kVoltageColourSlot]),
            VoltageColourBuiltIn(0));
}

TEST_F(UtilityDialogTest, TheListFileIsNamedByItsFolderMode) {
  UtilitySettings& s = UtilitySettingsLive();
  char path[600];
  const struct {
    int32_t mode;
    const char* name;
    const char* folder;
    const char* expected;
  } cases[] = {
      {0, "", "", "C:\\Alallomas.All\\MEZO_1\\Alallomas.Html"},
      {1, "Lista", "", "C:\\Alallomas.All\\Lista.Html"},
      {2, "Lista", "", "C:\\TarvoWin32\\Tmp\\Lista.Html"},
      {2, "", "D:\\Listak\\", "D:\\Listak\\Alallomas.Html"},
  };
  for (const auto& c : cases) {
    s.listPathMode = c.mode;
    std::strcpy(s.listFileName, c.name);
    std::strcpy(s.listPath, c.folder);
    UtilityListFilePath(path, sizeof path);
    EXPECT_STREQ(path, c.expected) << c.mode;
  }
  // On page B: an emptied file name is stored empty, a mode button renames the file.
  s.listPathMode = 0;
  std::strcpy(s.listFileName, "Elozo");
  PageVisit visit;
  visit.tab = 1;
  visit.act = [](HWND dialog, PageVisit& v) {
    AutomationSetText(dialog, 1707, "");
    AutomationClick(dialog, 32113);
    AutomationGetText(dialog, 32116, v.text, sizeof v.text);
    v.enabled = IsWindowEnabled(AutomationControl(dialog, 32115)) ? 1 : 0;
    AutomationClick(dialog, 1815);
    AutomationSetText(dialog, 1815, "");
    return IDOK;
  };
  AutomationAnswerDialog("QXV_Alap_MonolineasBox", SelectTabAndAct, &visit);
  UtilityMainDialog(main_);
  EXPECT_STREQ(visit.text, "C:\\Alallomas.All\\Alallomas.Html");
  EXPECT_EQ(visit.enabled, 0) << "the folder is chosen in mode 2 only";
  EXPECT_STREQ(s.listFileName, "");
  EXPECT_EQ(s.listPathMode, 1);
  EXPECT_STREQ(s.listLogName, "QXV-List") << "an emptied log name keeps the name it had";
}

// The job's progress dialog: the user reads the result and closes it.
int g_ticks = 0;
void CALLBACK CloseOnceDone(HWND dialog, UINT, UINT_PTR id, DWORD) {
  if (Worker().busy) return;
  if (++g_ticks < 3) return;
  KillTimer(dialog, id);
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}
int WaitForJob(HWND dialog, const char*, void*) {
  g_ticks = 0;
  SetTimer(dialog, 77, 10, CloseOnceDone);
  return AUTOMATION_DIALOG_WAIT;
}

int32_t NoSave(int32_t) { return 1; }
void NoLoad(int32_t) {}

TEST_F(UtilityDialogTest, ThePlanCheckRunsFromItsPageOnItsWorkerIntoItsLog) {
  ASSERT_EQ(UtilityCataloguesWrite("C:\\Data\\", SampleUtility::kPelo), 0);
  ProjectServiceProcs& services = ProjectServices();
  const ProjectServiceProcs kept = services;
  services.savePageDrawing = NoSave;
  services.loadPageDrawing = NoLoad;
  PageList().currentCount = 1;
  UtilitySettings& s = UtilitySettingsLive();
  s.checkGraphics = 0;
  s.checkWindowClose = 0;
  // The page holds a bus bar of a bus wire without name: the page's check reports it.
  const LineAttrib line{0, 1, 0};
  const double points[4] = {10, 10, 40, 10};
  DrawingDataAdress(1);
  SetWriteGrafikType(14001);
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
  AutomationAnswerDialog("QXVEllenorzesBox", WaitForJob, nullptr);
  PageVisit visit;
  visit.tab = 0;
  visit.act = [](HWND, PageVisit&) {
    SendMessageA(UtilityShownPage(), WM_COMMAND, IDOK, 0);  // the page's start button
    return IDOK;
  };
  AutomationAnswerDialog("QXV_Alap_MonolineasBox", SelectTabAndAct, &visit);
  UtilityMainDialog(main_);
  services = kept;
  EXPECT_GE(g_ticks, 3) << "the finished check's dialog waits for the user";
  const std::string log = Logs();
  EXPECT_NE(log.find("TarvoCAD VOLMARK QXV-Pelo egyvonalas terv ellenőrzése:"), std::string::npos) << log;
  EXPECT_NE(log.find("Végrehajtott feladatok száma: 16/(16)."), std::string::npos) << log;
  EXPECT_EQ(log.find("félbeszakítva"), std::string::npos) << log;
  EXPECT_NE(log.find("[2132]"), std::string::npos) << log;
  EXPECT_EQ(ErrorLogExists(1, "QXV-Errors"), 1);
  PageList().currentCount = 0;
}

TEST_F(UtilityDialogTest, TheDeviceListWithoutItsCatalogueAndTheRefreshEndAsTheyShould) {
  // No device catalogue: message 2001 in the list's log, no final texts.
  UtilitySettings& s = UtilitySettingsLive();
  AutomationAnswerDialog("QXVEllenorzesBox", WaitForJob, nullptr);
  DeviceListStart(nullptr);
  std::string log = Logs();
  EXPECT_NE(log.find("QXV-Pelo egyvonalas készülék lista készítése:"), std::string::npos) << log;
  EXPECT_NE(log.find("Keszulek.Msf"), std::string::npos) << log;
  EXPECT_EQ(log.find("A listázott készülékek száma"), std::string::npos) << log;
  // A start while a job runs is refused with a beep.
  Worker().busy = 1;
  AutomationLogClear();
  TeronisRefreshStart(nullptr);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "QXVEllenorzesBox", 0), 0);
  Worker().busy = 0;
  (void)s;
}


// A field this instance has read-only (another one holds it, or the project): the
// plan check, the device list and the TERONIS refresh each say so once, start no run
// and write nothing into the field's folder.
TEST_F(UtilityDialogTest, AJobOnAReadOnlyFieldIsToldOnceAndNotRun) {
  const struct {
    const char* name;
    void (*start)(HWND);
  } jobs[] = {{"plan check", PlanCheckStart}, {"device list", DeviceListStart}, {"refresh", TeronisRefreshStart}};
  for (const auto& job : jobs)
    for (const bool fieldHeld : {true, false}) {
      SCOPED_TRACE(std::string(job.name) + (fieldHeld ? ": the field is held" : ": the project is held"));
      FieldUnit().fieldOpen = 1;
      FieldUnit().fieldWritable = fieldHeld ? 0 : 1;
      ProjectState().projectWritable = fieldHeld ? 1 : 0;
      AutomationLogClear();
      AutomationAnswerDialog("QXVEllenorzesBox", WaitForJob, nullptr);
      job.start(nullptr);
      EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "QXVEllenorzesBox", 0), -1) << "no run starts";
      const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "csak olvasásra vannak megnyitva", 0);
      EXPECT_GE(told, 0);
      EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", told + 1), -1) << "told once";
      EXPECT_EQ(Logs(), "") << "nothing of the field is written";
    }
  FieldUnit().fieldOpen = 0;
  FieldUnit().fieldWritable = 1;
  ProjectState().projectWritable = 1;
}

// The refresh job of page C runs the TERONIS refresh: a known facility ends with the
// counts of the refresh, an unknown one with the table of the known ones, cancelled.
TEST_F(UtilityDialogTest, TheRefreshChecksItsFacilityAndRunsTheTeronisRefresh) {
  // The field and the project this instance opened for writing.
  FieldUnit().fieldWritable = 1;
  ProjectState().projectWritable = 1;
  ASSERT_EQ(UtilityCataloguesWrite("C:\\Data\\", SampleUtility::kPelo), 0);
  for (const char* name : {"Qv_Settings.dll", "852_1250.klp"})
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name,
                               drive_.Linux(std::string("TarvoWin32/") + name),
                               std::filesystem::copy_options::overwrite_existing);
  ProjectServiceProcs& services = ProjectServices();
  const ProjectServiceProcs kept = services;
  AutomationAnswerDialog("QXVEllenorzesBox", WaitForJob, nullptr);
  services.loadPlanDataList = [] { std::strcpy(PlanData().record.drawingCode, "ALBE"); };
  TeronisRefreshStart(nullptr);
  std::string log = Logs();
  EXPECT_NE(log.find("TERONIS frissítése:"), std::string::npos) << log;
  EXPECT_NE(log.find("A FERONIS-ban azonosított készülékek száma: 0."), std::string::npos) << log;
  EXPECT_NE(log.find("A módosított gyűjtősínek száma: 0."), std::string::npos) << log;
  EXPECT_NE(log.find("A frissítés során az elemek száma: 0/(0)."), std::string::npos) << log;
  EXPECT_EQ(log.find("félbeszakítva"), std::string::npos) << log;

  services.loadPlanDataList = [] { std::strcpy(PlanData().record.drawingCode, "ALBER"); };
  AutomationAnswerDialog("QXVEllenorzesBox", WaitForJob, nullptr);
  TeronisRefreshStart(nullptr);
  services = kept;
  log = Logs();
  EXPECT_NE(log.find("A megadott létesítmény azonosító: ALBER"), std::string::npos) << log;
  EXPECT_NE(log.find("ALBE  --->  Albertirsa"), std::string::npos) << log;
  EXPECT_NE(log.find("A frissítés félbeszakítva!!!"), std::string::npos) << log;

  // "?" is an identifier like any other: not in the table.
  services.loadPlanDataList = [] { std::strcpy(PlanData().record.drawingCode, "?"); };
  AutomationAnswerDialog("QXVEllenorzesBox", WaitForJob, nullptr);
  TeronisRefreshStart(nullptr);
  services = kept;
  log = Logs();
  EXPECT_NE(log.find("A megadott létesítmény azonosító: ?"), std::string::npos) << log;
}

}  // namespace
