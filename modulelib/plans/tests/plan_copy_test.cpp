// The copy of technical plans between projects, as a designer runs it from the plan
// dialog: two plans of the sample project's first field (one of whose drawing number the
// target has already) are copied with their pages into another project, each into a new
// plan; the pages, page counts, plan data, titles and index are read back from the
// target's files, and the module has its own project again afterwards.
#include "plans/plan_copy.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/list_routines.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "plans/page_context.h"
#include "../model/plan_copy_target.h"
#include "plandata/plan_data.h"
#include "plans/plan_pages.h"
#include "plans/technical_plans.h"
#include "platform_paths.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

class PlanCopyTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ShellServicesFromVolmarkMain();
    ModuleSystemLogSet([](const char*, const char*) {});
    ProjectServicesReset();
    ProjectServices().isDifferent = [](int32_t) { return 0; };
    const std::string sample = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All";
    fs::copy(sample, Linux("Mintaprojekt.All"), fs::copy_options::recursive);
    fs::copy(sample, Linux("Cel.All"), fs::copy_options::recursive);
    fs::rename(Linux("Cel.All/Mintaprojekt.Let"), Linux("Cel.All/Cel.Let"));
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    host_->EditAllowed = 1;
    ModuleGlobalsRecord().host = host_.get();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    SettingsFileSet("C:\\User.ini");
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 1;
    FieldUnit().fieldWritable = 1;
    CurrentFieldState().pageKind = kTechnicalPlanKind;
    TechnicalPlans() = TechnicalPlanState{};
    PlanData() = PlanDataState{};
    PlanCopy().sourceName[0] = 0;

    // The source: plan 1 "E-100" with two pages, plan 2 "E-200" with one.
    Project("Mintaprojekt");
    Plan(1, "E-100", "Elosztó", {"Első lap", "Második lap"});
    Plan(2, "E-200", "Kapcsolási rajz", {"Harmadik"});
    Index({1, 2});
    CloseTechnicalPlanDatabase();
    // The target, open in the module as a designer has it: plan 1 "E-100".
    Project("Cel");
    Plan(1, "E-100", "Saját terv", {"Saját"});
    Index({1});
    ASSERT_EQ(PlanListBuild(), 0);
    TechnicalPlans().currentRow = 0;
    TechnicalPlans().currentPlan = 1;
    CurrentFieldState().subNumber = 1;
    char path[kFieldPathSize];
    ProjectFilePathMake("Cel", ".Let", path);
    ASSERT_EQ(DataBaseUnitOpen(0, path, 1), 0);
  }
  void TearDown() override {
    PlanListFree();
    CloseTechnicalPlanDatabase();
    DataBaseUnitClose(0);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    ModuleGlobalsRecord().host = nullptr;
    ModuleSystemLogSet(nullptr);
    ProjectServicesReset();
    SettingsFileSet(nullptr);
    SegbaseTest::TearDown();
  }
  void Project(const char* name) {
    std::strcpy(FieldProject().projectName, name);
    ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 1, 1), 0);
  }
  void Plan(int number, const char* drawingNumber, const char* name, std::vector<const char*> titles) {
    ASSERT_EQ(DataBaseSetSegmens(kPlanDatabaseUnit, 1, number, 4), 0);
    TechnicalPlanSelect(number);
    PlanDataClear(PlanData().record);
    std::strcpy(PlanData().record.drawingNumber, drawingNumber);
    std::strcpy(PlanData().record.planName, cp1250::FromUtf8(name).c_str());
    ASSERT_EQ(SavePlanDataList(), 0);
    PageCountsLoad();
    PageList().currentCount = static_cast<int>(titles.size());
    PageCountsSave();
    std::string text;
    for (const char* title : titles) text += cp1250::FromUtf8(title) + "\n";
    std::fill(PageList().titles.begin(), PageList().titles.end(), 0);
    std::memcpy(PageList().titles.data(), text.data(), text.size());
    SaveMarkerContextList();
    CurrentFieldState().subNumber = static_cast<int16_t>(number);
    for (size_t page = 1; page <= titles.size(); ++page) {
      char file[512];
      BuildPageFilePath(static_cast<int>(page), file);
      std::ofstream(PlatformMapPathStr(file), std::ios::binary) << "lap " << drawingNumber << " " << page;
    }
  }
  static void Index(std::vector<int> numbers) {
    TechnicalPlans().count = static_cast<int16_t>(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) TechnicalPlans().numbers[i] = static_cast<int16_t>(numbers[i]);
    WriteTechnicalPlanIndex();
  }
  std::string Content(const std::string& name) {
    std::ifstream in(Linux(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::unique_ptr<ApplDllVezMu> host_;
  HINSTANCE resources_ = nullptr;
};

int StartRun(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_WAIT;
}

int MarkAllAndCopy(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 2061);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int FieldRow(HWND dialog, int field) {
  HWND list = GetDlgItem(dialog, 2025);
  const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    if (ListRowData(list, row) == field - 1) return row;
  }
  return -1;
}

int CopyBothPlans(HWND dialog, const char*, void*) {
  CopySourceFieldSelect(dialog, FieldRow(dialog, 1));
  for (int row : {0, 1}) {
    CopySourcePlanSelect(dialog, row);
    AutomationClick(dialog, 32102);  // into a new plan
    AutomationClick(dialog, 32104);  // all marked pages in one run
    AutomationClick(dialog, IDOK);
  }
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlanCopyTest, TwoPlansGoWithTheirPagesIntoNewPlansOfAnotherProject) {
  const std::string sourceProject = Content("Mintaprojekt.All/Mintaprojekt.Let");
  std::strcpy(PlanCopy().sourceName, "Mintaprojekt");
  AutomationAnswerDialog("PlanCopyBox", CopyBothPlans, nullptr);
  AutomationAnswerDialog("CopyPagesDlgBox", MarkAllAndCopy, nullptr);
  AutomationAnswerDialog("MadePlansCopyBox", StartRun, nullptr);
  EXPECT_EQ(PlanCopyOpen(nullptr), 1);

  // The module has its own project, field and plans again, with the new ones.
  EXPECT_STREQ(FieldProject().projectName, "Cel");
  EXPECT_EQ(FieldUnit().currentField, 1);
  EXPECT_STREQ(PlanCopy().sourceName, "Mintaprojekt");
  EXPECT_EQ(TechnicalPlans().count, 3);
  EXPECT_EQ(TechnicalPlans().currentPlan, 1);

  // Read back from the target's files.
  ReadTechnicalPlanIndex(0);
  ASSERT_EQ(TechnicalPlans().count, 3);
  const struct {
    int plan;
    const char* drawingNumber;
    const char* name;
    std::vector<const char*> titles;
    std::vector<const char*> sources;
  } expected[] = {
      {1, "E-100", "Saját terv", {"Saját"}, {}},
      {2, "E-100*", "Elosztó", {"Első lap", "Második lap"}, {"lap E-100 1", "lap E-100 2"}},
      {3, "E-200", "Kapcsolási rajz", {"Harmadik"}, {"lap E-200 1"}},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(TechnicalPlans().numbers[e.plan - 1], e.plan);
    TechnicalPlanSelect(e.plan);
    LoadPlanDataList();
    EXPECT_STREQ(PlanData().record.drawingNumber, e.drawingNumber) << e.plan;
    EXPECT_STREQ(PlanData().record.planName, cp1250::FromUtf8(e.name).c_str()) << e.plan;
    PageCountsLoad();
    EXPECT_EQ(PageList().currentCount, static_cast<int>(e.titles.size())) << e.plan;
    PageTitlesLoad();
    std::string titles;
    for (const char* title : e.titles) titles += cp1250::FromUtf8(title) + "\n";
    EXPECT_EQ(std::string(PageList().titles.data()), titles) << e.plan;
    for (size_t page = 1; page <= e.sources.size(); ++page)
      EXPECT_EQ(Content("Cel.All/MEZO__1/Vuderav_" + std::to_string(e.plan) + "_" + std::to_string(page) + ".Grf"),
                e.sources[page - 1]);
  }
  // The source keeps its plans, and its project data are only read.
  EXPECT_EQ(Content("Mintaprojekt.All/MEZO__1/Vuderav_1_2.Grf"), "lap E-100 2");
  EXPECT_TRUE(Content("Mintaprojekt.All/Mintaprojekt.Let") == sourceProject);
}

// One page a start: the run dialog closed after the first page keeps that page with its
// title in the target's current plan, and the module has the target's titles again.
// The worker threads of the starts, as the run kept them.
std::vector<HANDLE> g_startedThreads;

void StartAndAwaitThePage(HWND dialog) {
  AutomationClick(dialog, IDOK);
  g_startedThreads.push_back(Worker().thread);
  for (int i = 0; i < 2000 && PlanCopy().running; ++i) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(5);
  }
}

int StartOnceThenClose(HWND dialog, const char*, void*) {
  StartAndAwaitThePage(dialog);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int StartTwiceThenClose(HWND dialog, const char*, void*) {
  StartAndAwaitThePage(dialog);
  StartAndAwaitThePage(dialog);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The source's first plan copied with the two choices of the dialog (radio buttons).
struct CopyChoice {
  int plans;  // 32101 into the current plan, 32102 into a new one
  int step;   // 32103 one page a start, 32104 all in one run
};

int CopyTheFirstPlan(HWND dialog, const char*, void* context) {
  const CopyChoice& choice = *static_cast<const CopyChoice*>(context);
  CopySourceFieldSelect(dialog, FieldRow(dialog, 1));
  CopySourcePlanSelect(dialog, 0);
  AutomationClick(dialog, choice.plans);
  AutomationClick(dialog, choice.step);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The copy of the source's first plan, its pages all marked, run by `run`.
int FirstPlanCopied(CopyChoice choice, AutomationDialogHandler run) {
  std::strcpy(PlanCopy().sourceName, "Mintaprojekt");
  AutomationAnswerDialog("PlanCopyBox", CopyTheFirstPlan, &choice);
  AutomationAnswerDialog("CopyPagesDlgBox", MarkAllAndCopy, nullptr);
  AutomationAnswerDialog("MadePlansCopyBox", run, nullptr);
  return PlanCopyOpen(nullptr);
}

TEST_F(PlanCopyTest, ARunClosedBetweenPagesKeepsTheCopiedPageAndItsTitle) {
  g_startedThreads.clear();
  EXPECT_EQ(FirstPlanCopied({32101, 32103}, StartOnceThenClose), 1);
  ASSERT_EQ(g_startedThreads.size(), 1u);
  EXPECT_EQ(Worker().thread, nullptr);
  EXPECT_FALSE(CloseHandle(g_startedThreads[0])) << "the worker's handle was let go";
  const std::string titles = cp1250::FromUtf8("Saját\nElső lap\n");
  EXPECT_EQ(std::string(PageList().titles.data()), titles) << "the module shows its own plan's titles";
  EXPECT_EQ(TechnicalPlans().count, 1);
  EXPECT_EQ(Content("Cel.All/MEZO__1/Vuderav_1_2.Grf"), "lap E-100 1");
  EXPECT_FALSE(fs::exists(Linux("Cel.All/MEZO__1/Vuderav_1_3.Grf")));
  TechnicalPlanSelect(1);
  PageCountsLoad();
  EXPECT_EQ(PageList().currentCount, 2);
  PageTitlesLoad();
  EXPECT_EQ(std::string(PageList().titles.data()), titles);
}

// Each start of a run one page a start has a thread of its own; none of their handles
// outlives the run.
TEST_F(PlanCopyTest, EveryStartOfARunLetsItsWorkersHandleGo) {
  g_startedThreads.clear();
  EXPECT_EQ(FirstPlanCopied({32101, 32103}, StartTwiceThenClose), 1);
  EXPECT_EQ(Content("Cel.All/MEZO__1/Vuderav_1_3.Grf"), "lap E-100 2");
  ASSERT_EQ(g_startedThreads.size(), 2u);
  EXPECT_EQ(Worker().thread, nullptr);
  for (HANDLE thread : g_startedThreads) EXPECT_FALSE(CloseHandle(thread));
}

// A cancel while the first page is being copied: the run stops behind that page, which
// stays copied and counted in the new plan with its title.
int CancelDuringTheFirstPage(HWND dialog, const char*, void*) {
  WorkerKeepRunningSet(0);  // the user's cancel, before the worker looks again
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_WAIT;
}

TEST_F(PlanCopyTest, ACancelledRunKeepsThePageItWasCopying) {
  EXPECT_EQ(FirstPlanCopied({32102, 32104}, CancelDuringTheFirstPage), 1);
  EXPECT_EQ(TechnicalPlans().count, 2);
  EXPECT_EQ(Content("Cel.All/MEZO__1/Vuderav_2_1.Grf"), "lap E-100 1");
  EXPECT_FALSE(fs::exists(Linux("Cel.All/MEZO__1/Vuderav_2_2.Grf")));
  TechnicalPlanSelect(2);
  PageCountsLoad();
  EXPECT_EQ(PageList().currentCount, 1);
  PageTitlesLoad();
  EXPECT_EQ(std::string(PageList().titles.data()), cp1250::FromUtf8("Első lap\n"));
}

}  // namespace
