// Technical plans of a field: the plan database made and its index read and written,
// new plans take the lowest free number, a deleted plan goes with its pages (the only
// plan stays, emptied), plans sort by natural order, and the cleanup after a cancel
// removes the added plans' elements and compacts the database by one rename.
#include "plans/technical_plans.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "plandata/plan_data.h"
#include "plans/plan_preview.h"
#include "stores/project_services.h"
#include "moduleentry/module_entry.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_user_commctrl.h"
#include "win32_user.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

class TechnicalPlansTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    // The plans reach the shell through VolmarkMain's services, as in a module.
    ShellServicesFromVolmarkMain();
    ModuleSystemLogSet([](const char*, const char*) {});
    fs::create_directories(Linux("Minta.All/MEZO__1"));
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 1;
    FieldUnit().fieldWritable = 1;
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    host_->EditAllowed = 1;
    ModuleGlobalsRecord().host = host_.get();
    TechnicalPlans() = TechnicalPlanState{};
    PlanData() = PlanDataState{};
    ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 1, 1), 0);
  }
  void TearDown() override {
    if (resources_) {
      ModuleResourceInstance() = nullptr;
      FreeLibrary(resources_);
      resources_ = nullptr;
    }
    PlanListFree();
    CloseTechnicalPlanDatabase();
    ModuleGlobalsRecord().host = nullptr;
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  std::vector<int> Index() {
    std::vector<int> numbers;
    for (int i = 0; i < TechnicalPlans().count; ++i) numbers.push_back(TechnicalPlans().numbers[i]);
    return numbers;
  }
  void Plans(std::vector<int> numbers, std::vector<const char*> names) {
    TechnicalPlanState& s = TechnicalPlans();
    s.count = static_cast<int16_t>(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
      s.numbers[i] = static_cast<int16_t>(numbers[i]);
      TechnicalPlanSelect(numbers[i]);
      PlanDataClear(PlanData().record);
      std::strcpy(PlanData().record.drawingNumber, names[i]);
      std::strcpy(PlanData().record.planName, names[i]);
      DataBaseSetSegmens(kPlanDatabaseUnit, 1, numbers[i], 4);
      ASSERT_EQ(SavePlanDataList(), 0);
    }
    WriteTechnicalPlanIndex();
    ASSERT_EQ(PlanListBuild(), 0);
    s.currentRow = 0;
    s.currentPlan = numbers[0];
  }
  static bool Exists(int element) {
    int count = 0;
    return DataBaseGetSegmens(kPlanDatabaseUnit, 1, element, &count, nullptr, 0) == 0 && count > 0;
  }
  // The library's own resource script as the module's resources.
  HINSTANCE ResourcesLoad() {
    char windows[4096];
    EXPECT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    EXPECT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    return resources_;
  }
  std::unique_ptr<ApplDllVezMu> host_;
  HINSTANCE resources_ = nullptr;
};

TEST_F(TechnicalPlansTest, TheIndexIsMadeReadAndWritten) {
  ASSERT_TRUE(fs::exists(Linux("Minta.All/MEZO__1/Vuderav.Dat")));
  ReadTechnicalPlanIndex(1);
  EXPECT_EQ(Index(), (std::vector<int>{1}));
  EXPECT_EQ(CurrentFieldState().subNumber, 1);
  TechnicalPlans().count = 3;
  TechnicalPlans().numbers[1] = 7;
  TechnicalPlans().numbers[2] = 2;
  WriteTechnicalPlanIndex();
  CloseTechnicalPlanDatabase();
  ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 0, 1), 0);
  ReadTechnicalPlanIndex(0);
  EXPECT_EQ(Index(), (std::vector<int>{1, 7, 2}));
  // A damaged index keeps the plans it names rightly, each once.
  const int16_t count = 4;
  const int16_t damaged[4] = {7, 7, 999, -2};
  ASSERT_EQ(DataBaseJellemzoWrite(kPlanDatabaseUnit, 0, 1, &count, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kPlanDatabaseUnit, 0, 1, 1, damaged, sizeof damaged), 0);
  ReadTechnicalPlanIndex(0);
  EXPECT_EQ(Index(), (std::vector<int>{7}));
  // A file that is no plan database is refused.
  CloseTechnicalPlanDatabase();
  std::ofstream(Linux("Minta.All/MEZO__1/Vuderav.Dat"), std::ios::binary | std::ios::trunc) << "hamis";
  DataBaseSetNoError(12);
  EXPECT_NE(OpenTechnicalPlanDatabase(nullptr, 0, 1), 0);
  EXPECT_EQ(TechnicalPlans().databaseOpen, 0);
}

// The one plan a field without plans is given is stored at once: the copy dialog, the
// project tree and the documentation read the field's plans from the file while the
// module still works on it.
TEST_F(TechnicalPlansTest, TheIndexMadeForAFieldWithoutPlansIsStoredAtOnce) {
  ReadTechnicalPlanIndex(1);
  CloseTechnicalPlanDatabase();
  ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 0, 0), 0);
  ReadTechnicalPlanIndex(0);
  EXPECT_EQ(Index(), (std::vector<int>{1}));
}

// A field open for reading only: the close writes the index back without asking, and
// the plan database opened for reading keeps its index without a refusal box.
TEST_F(TechnicalPlansTest, AReadOnlyPlanDatabaseKeepsItsIndexWithoutARefusal) {
  ReadTechnicalPlanIndex(1);
  WriteTechnicalPlanIndex();
  CloseTechnicalPlanDatabase();
  ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 0, 0), 0);
  ReadTechnicalPlanIndex(0);
  TechnicalPlans().count = 2;
  TechnicalPlans().numbers[1] = 5;
  FieldUnit().projectChanged = 0;
  const int boxes = Boxes();
  WriteTechnicalPlanIndex();
  EXPECT_EQ(Boxes(), boxes) << LastBoxCaption();
  EXPECT_EQ(FieldUnit().projectChanged, 0);
  CloseTechnicalPlanDatabase();
  ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 0, 1), 0);
  ReadTechnicalPlanIndex(0);
  EXPECT_EQ(Index(), (std::vector<int>{1}));
}

TEST_F(TechnicalPlansTest, NewPlansTakeTheLowestFreeNumber) {
  Plans({1, 2, 4}, {"T-01", "T-02", "T-04"});
  PlanAdd(nullptr, kPlanAppend);
  EXPECT_EQ(Index(), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(TechnicalPlans().currentRow, 3);
  EXPECT_STREQ(TechnicalPlans().list[3].drawingNumber, "?");
  EXPECT_EQ(TechnicalPlans().list[3].pageCount, 0);
  // Inserted at the current row, the rows from there move down.
  TechnicalPlans().currentRow = 1;
  PlanAdd(nullptr, 0);
  EXPECT_EQ(Index(), (std::vector<int>{1, 5, 2, 4, 3}));
  EXPECT_STREQ(TechnicalPlans().list[2].drawingNumber, "T-02");
  EXPECT_EQ(TechnicalPlans().currentRow, 1);
  EXPECT_EQ(TechnicalPlans().planAdded, 1);
}

TEST_F(TechnicalPlansTest, DeletingAPlanRemovesItsPages) {
  Plans({1, 2}, {"?", "T-02"});
  // The plan "?" without pages goes without a question; the row shows the next plan.
  PlanDelete(nullptr);
  EXPECT_EQ(Index(), (std::vector<int>{2}));
  EXPECT_FALSE(Exists(1));
  EXPECT_EQ(TechnicalPlans().currentPlan, 2);
  EXPECT_EQ(TechnicalPlans().planDeleted, 1);

  // The only plan stays with its number, emptied. A plan with a real drawing number
  // is deleted only after the question, which nobody answers here.
  PlanDelete(nullptr);
  EXPECT_EQ(Index(), (std::vector<int>{2}));
  EXPECT_STREQ(TechnicalPlans().list[0].drawingNumber, "T-02");
  std::strcpy(TechnicalPlans().list[0].drawingNumber, "?");
  PlanDelete(nullptr);
  EXPECT_EQ(Index(), (std::vector<int>{2}));
  EXPECT_EQ(+TechnicalPlans().list[0].pageCount, 0);
  EXPECT_STREQ(TechnicalPlans().list[0].drawingNumber, "?");
  EXPECT_TRUE(Exists(2));
  TechnicalPlanSelect(2);
  LoadPlanDataList();
  EXPECT_STREQ(PlanData().record.drawingNumber, "?");
}

TEST_F(TechnicalPlansTest, AfterADeletionTheNextPlanIsCurrent) {
  Plans({1, 2, 3}, {"?", "?", "?"});
  TechnicalPlans().currentRow = 1;
  PlanDelete(nullptr);
  EXPECT_EQ(Index(), (std::vector<int>{1, 3}));
  EXPECT_EQ(TechnicalPlans().currentRow, 1);
  EXPECT_EQ(TechnicalPlans().currentPlan, 3);
  PlanDelete(nullptr);
  EXPECT_EQ(Index(), (std::vector<int>{1}));
  EXPECT_EQ(TechnicalPlans().currentRow, 0);
  EXPECT_EQ(TechnicalPlans().currentPlan, 1);
}

TEST_F(TechnicalPlansTest, PlansSortByNaturalOrder) {
  Plans({1, 2, 3}, {"Terv 10", "Terv 9", "Alap"});
  PlanListSortByKey(32104, 32107);
  EXPECT_EQ(Index(), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(TechnicalPlans().orderChanged, 1);
  TechnicalPlans().orderChanged = 0;
  PlanListSortByKey(32104, 32107);
  EXPECT_EQ(TechnicalPlans().orderChanged, 0);
  PlanListSortByKey(32101, 32108);
  EXPECT_EQ(Index(), (std::vector<int>{1, 2, 3}));
  EXPECT_STREQ(TechnicalPlans().list[0].planName, "Terv 10");
}

TEST_F(TechnicalPlansTest, CancelAfterAddingRemovesTheAddedPlans) {
  Plans({1, 2}, {"T-01", "T-02"});
  PlanAdd(nullptr, kPlanAppend);
  PlanAdd(nullptr, kPlanAppend);
  EXPECT_TRUE(Exists(4));
  PlanDatabaseCleanup(nullptr, 0);
  ASSERT_EQ(TechnicalPlans().databaseOpen, 1);
  EXPECT_EQ(Index(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(Exists(3));
  EXPECT_FALSE(Exists(4));
  EXPECT_TRUE(Exists(2));
  EXPECT_FALSE(fs::exists(Linux("Minta.All/MEZO__1/Vuderav.Tmp")));
  TechnicalPlanSelect(2);
  LoadPlanDataList();
  EXPECT_STREQ(PlanData().record.drawingNumber, "T-02");
}

TEST_F(TechnicalPlansTest, PagesBeforeTheProtectedPageAreRefused) {
  uint8_t tag[39] = {};
  std::memcpy(tag, "Planwize-V8.50", 14);
  const int32_t plan = 1, page = 4;
  std::memcpy(tag + 23, &plan, 4);
  std::memcpy(tag + 27, &page, 4);
  DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 2);
  ASSERT_EQ(DataBaseSegmensWrite(kPlanDatabaseUnit, 0, 1, 2, tag, sizeof tag), 0);
  CurrentFieldState().subNumber = 1;
  EXPECT_EQ(PageProtectionCheck(3), 1);
  EXPECT_EQ(PageProtectionCheck(4), 0);
  CurrentFieldState().subNumber = 2;
  EXPECT_EQ(PageProtectionCheck(1), 0);
  tag[0] = 'X';
  ASSERT_EQ(DataBaseSegmensWrite(kPlanDatabaseUnit, 0, 1, 2, tag, sizeof tag), 0);
  CurrentFieldState().subNumber = 1;
  EXPECT_EQ(PageProtectionCheck(3), 0);
}

std::vector<int>& StampLoads() {
  static std::vector<int> pages;
  return pages;
}

TEST_F(TechnicalPlansTest, ThePreviewStepsPagesAndNamesThem) {
  Plans({1}, {"T-05"});
  ProjectServicesReset();
  StampLoads().clear();
  ProjectServices().stampFileLoad = [](int32_t, int32_t page, int32_t) { StampLoads().push_back(page); };
  ProjectServices().setDrawingSize = [] {};
  ProjectServices().isDifferent = [](int32_t) { return 0; };
  CurrentFieldState().pageKind = kTechnicalPlanKind;
  PageList().currentCount = 5;
  CurrentFieldState().pageNumber = 3;
  PreviewPageStep(0);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  EXPECT_TRUE(StampLoads().empty());
  PreviewPageStep(0);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(StampLoads(), (std::vector<int>{1}));
  EXPECT_EQ(+TechnicalPlans().list[0].shownPage, 1);
  PreviewPageStep(0);   // before the first page: nothing
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  CurrentFieldState().pageNumber = 5;
  PreviewCaptionUpdate();
  EXPECT_STREQ(PreviewCaptionText(), "Rajzlap minta:...  T-05: 5./(5) lap..");
  PageList().currentCount = 0;
  PreviewCaptionUpdate();
  EXPECT_STREQ(PreviewCaptionText(), "Rajzlap minta:...  T-05: -./(-)");
  ProjectServicesReset();
}

int PlanDialogAnswer(HWND dialog, const char*, void*) {
  // Two new plans, then OK.
  AutomationClick(dialog, 1515);
  AutomationClick(dialog, 1515);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1514)));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(TechnicalPlansTest, ThePlanDialogAddsPlansAndWritesTheIndexOnOk) {
  HINSTANCE resources = ResourcesLoad();
  ASSERT_NE(resources, nullptr);
  Plans({1}, {"T-01"});
  PlanListFree();
  CurrentFieldState().subNumber = 1;
  CurrentFieldState().pageNumber = 1;
  ProjectServicesReset();
  ProjectServices().setDrawingSize = [] {};
  ProjectServices().viewSet = [] {};
  ProjectServices().scrollBarsSet = [] {};
  ProjectServices().windowRedraw = [] {};
  ProjectServices().isDifferent = [](int32_t) { return 0; };
  AutomationAnswerDialog("VuderavDialogBox", PlanDialogAnswer, nullptr);
  TechnicalPlanListOpen(nullptr);
  ReadTechnicalPlanIndex(0);
  EXPECT_EQ(Index(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(CurrentFieldState().subNumber, 3);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  ProjectServicesReset();
}

int PlanDataAnswer(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 12001, "R-0042");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int PlanDialogCancel(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(TechnicalPlansTest, ClosingThePlanDialogGivesTheViewItsWorkAreaBack) {
  ASSERT_NE(ResourcesLoad(), nullptr);
  Plans({1}, {"T-01"});
  PlanListFree();
  CurrentFieldState().subNumber = 1;
  CurrentFieldState().pageNumber = 1;
  auto state = std::make_unique<BaseState>();
  std::memset(state.get(), 0, sizeof(BaseState));
  host_->BaseStateRecord = state.get();
  host_->WorkAreaRect = RECT{0, 0, 1024, 700};
  // As a preview leaves the view's window behind it.
  const int32_t preview[4] = {3, 4, 300, 300};
  std::memcpy(state->WindowRect, preview, sizeof preview);
  ProjectServicesReset();
  ProjectServices().viewSet = [] {};
  ProjectServices().scrollBarsSet = [] {};
  ProjectServices().isDifferent = [](int32_t) { return 0; };
  AutomationAnswerDialog("VuderavDialogBox", PlanDialogCancel, nullptr);
  TechnicalPlanListOpen(nullptr);
  host_->BaseStateRecord = nullptr;
  EXPECT_EQ(std::vector<int32_t>(state->WindowRect, state->WindowRect + 4), (std::vector<int32_t>{0, 0, 1024, 700}));
  ProjectServicesReset();
}

// The option bit of the open plan dialog is the shown page tool's as well.
int PlanDialogCancelSeeingTheBit(HWND dialog, const char*, void* seen) {
  *static_cast<int32_t*>(seen) = ModuleHost()->SystemOptionBits & 0x4;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(TechnicalPlansTest, ThePlanDialogLeavesThePageToolAsItFoundIt) {
  ASSERT_NE(ResourcesLoad(), nullptr);
  Plans({1}, {"T-01"});
  PlanListFree();
  CurrentFieldState().subNumber = 1;
  CurrentFieldState().pageNumber = 1;
  ProjectServicesReset();
  ProjectServices().viewSet = [] {};
  ProjectServices().scrollBarsSet = [] {};
  ProjectServices().isDifferent = [](int32_t) { return 0; };
  for (int32_t before : {0x4 | 0x1, 0x1}) {
    host_->SystemOptionBits = before;
    int32_t seen = 0;
    AutomationAnswerDialog("VuderavDialogBox", PlanDialogCancelSeeingTheBit, &seen);
    TechnicalPlanListOpen(nullptr);
    EXPECT_EQ(seen, 0x4) << before;
    EXPECT_EQ(host_->SystemOptionBits, before);
  }
  ProjectServicesReset();
}

TEST_F(TechnicalPlansTest, ThePlanDataOfAPlanAreEditedInItsOwnElement) {
  HINSTANCE resources = ResourcesLoad();
  ASSERT_NE(resources, nullptr);
  Plans({1, 2}, {"T-01", "T-02"});
  TechnicalPlans().currentRow = 1;
  TechnicalPlans().currentPlan = 2;
  AutomationAnswerDialog("PecsetDialogBox", PlanDataAnswer, nullptr);
  PlanDataEdit(nullptr);
  EXPECT_STREQ(TechnicalPlans().list[1].drawingNumber, "R-0042");
  EXPECT_STREQ(TechnicalPlans().list[0].drawingNumber, "T-01");
  TechnicalPlanSelect(2);
  LoadPlanDataList();
  EXPECT_STREQ(PlanData().record.drawingNumber, "R-0042");
  TechnicalPlanSelect(1);
  LoadPlanDataList();
  EXPECT_STREQ(PlanData().record.drawingNumber, "T-01");
}

TEST_F(TechnicalPlansTest, ThePreviewToolBarHasItsButtonsAndImages) {
  HINSTANCE resources = ResourcesLoad();
  ASSERT_NE(resources, nullptr);
  for (int id : {1105, 1106, 1107, 1108, 701, 704, 705, 710, 712, 713, 715}) {
    HBITMAP image = LoadBitmapA(resources, MAKEINTRESOURCEA(id));
    EXPECT_NE(image, nullptr) << id;
    if (image) DeleteObject(image);
  }
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND tools = CreateDialogToolbarWindow(dialog, 0, 260, 300, 28);
  ASSERT_NE(tools, nullptr);
  HWND bar = GetDlgItem(tools, kPreviewToolbarId);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 14);
  // The window under every preview's tool bar: redrawn whole on either size, the arrow
  // cursor, the light grey face.
  WNDCLASSA type{};
  ASSERT_TRUE(GetClassInfoA(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(tools, GWLP_HINSTANCE)), "DlgToolBar", &type));
  EXPECT_EQ(type.style & (CS_HREDRAW | CS_VREDRAW), static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_NE(type.hCursor, nullptr);
  EXPECT_EQ(type.hbrBackground, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  PreviewToolWindowClose();
  DestroyWindow(dialog);
}

int PageChoiceAnswer(HWND dialog, const char*, void*) {
  HWND list = GetDlgItem(dialog, 1513);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
  char text[64] = {};
  LVITEMA item{};
  item.iSubItem = 1;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Alaprajz");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 13004)));
  AutomationClick(dialog, 13005);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 13004)));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(TechnicalPlansTest, ThePreviewsPageChoiceListsThePagesWithTheirTitles) {
  HINSTANCE resources = ResourcesLoad();
  ASSERT_NE(resources, nullptr);
  Plans({1}, {"T-01"});
  ProjectServicesReset();
  ProjectServices().setDrawingSize = [] {};
  ProjectServices().isDifferent = [](int32_t) { return 0; };
  ProjectServices().stampFileLoad = [](int32_t, int32_t, int32_t) {};
  CurrentFieldState().pageKind = kTechnicalPlanKind;
  CurrentFieldState().pageNumber = 1;
  PageList() = PageListState{};
  PageList().currentCount = 3;
  const std::string titles = "Helyszinrajz\nAlaprajz\nMetszet\n";
  std::memcpy(PageList().titles.data(), titles.data(), titles.size());
  PageList().titleLength = static_cast<int32_t>(titles.size());
  PageList().titleStart[0] = 0;
  PageList().titleStart[1] = 13;
  PageList().titleStart[2] = 22;
  // The titles stand as the page list gives them; nothing reads them from a file here.
  PageList().unit = 0;
  AutomationAnswerDialog("LapKijelolDlgBox", PageChoiceAnswer, nullptr);
  DialogBoxParamA(resources, "LapKijelolDlgBox", nullptr, PreviewPageSelectDlgProc, 0);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  ProjectServicesReset();
}

}  // namespace
