// The main window title names project, field, plan kind and page; the title block's page
// variables follow the current page.
#include "plans/main_window_title.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "moduleframe/module_data.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/stamp_variables.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class MainWindowTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    window_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    host_->MainWindowHandle = window_;
    ModuleGlobalsRecord().host = host_.get();
    ModuleGlobalsRecord().ell = nullptr;
    std::strcpy(FieldProject().projectName, "Minta");
    ProjectHeaderDefault(ProjectHeader());
    std::strcpy(ProjectHeader().designation, "Alállomás"_cp);
    std::strcpy(ProjectHeader().title, "Bővítés"_cp);
    FieldNamesDefault(ProjectFieldNames());
    std::strcpy(ProjectFieldNames().designation[2], "E03");
    std::memset(&CurrentFieldHeader(), 0, sizeof(FieldHeaderRecord));
    std::strcpy(CurrentFieldHeader().title, "Betáp"_cp);
    std::strcpy(CurrentFieldHeader().title2, "Mező"_cp);
    FieldUnit().currentField = 3;
    CurrentFieldState().pageKind = 2;
    CurrentFieldState().pageNumber = 4;
    PageList().firstPage = 10;
    PageList().total = 27;
  }
  void TearDown() override {
    DestroyWindow(window_);
    ModuleGlobalsRecord().host = nullptr;
  }
  std::string Title() {
    char text[512] = {};
    GetWindowTextA(window_, text, sizeof text);
    return text;
  }
  std::unique_ptr<ApplDllVezMu> host_;
  HWND window_ = nullptr;
};

TEST_F(MainWindowTitleTest, NamesProjectFieldKindAndDisplayedPage) {
  const std::string common = std::string("TarvoCAD VOLMARK V10.1 - ") + std::string("Létesítmény:..."_cp.c_str()) + " [Minta] " + std::string("Alállomás"_cp.c_str()) +
                             " " + std::string("Bővítés"_cp.c_str()) + ", " + std::string("Mező:..."_cp.c_str()) + "(3.) =E03, " + std::string("Betáp"_cp.c_str()) + " " +
                             std::string("Mező"_cp.c_str()) + ", ";
  SetMainWindowTitle(0);
  // One blank before the dashes, as the shell's start and the project manager's close
  // write the title of this state.
  EXPECT_EQ(Title(), common + "- - - ");
  SetMainWindowTitle(1);
  // Without the shell's texts the plan kind has no name.
  EXPECT_EQ(Title(), common + "???: 14. lap...");
  EXPECT_STREQ(PageCaptionText(), ": 14. lap...");
  EXPECT_STREQ(PageLabelText(), "TervLap..");
  // The caption goes to the host, the label to the graphic state.
  EXPECT_STREQ(host_->PageCaption, ": 14. lap...");
  auto state = std::make_unique<BaseState>();
  std::memset(state.get(), 0, sizeof(BaseState));
  host_->BaseStateRecord = state.get();
  SetMainWindowTitle(1);
  EXPECT_STREQ(state->PageName, "TervLap..");
  host_->BaseStateRecord = nullptr;

  CurrentFieldState().pageKind = 12;
  CurrentFieldState().subNumber = 3;
  CurrentFieldState().pageNumber = 513;   // a parked page is never named
  SetMainWindowTitle(1);
  EXPECT_EQ(Title(), common + "???: [3.]/");
  EXPECT_STREQ(PageCaptionText(), ":");

  CurrentFieldState().pageKind = 14;
  CurrentFieldState().pageNumber = 1;
  DatabaseListNameSet("Kábellista"_cp);
  SetMainWindowTitle(0);
  EXPECT_EQ(Title(), std::string("TarvoCAD VOLMARK V10.1 - ") + std::string("Adatbázislista:..."_cp.c_str()) + std::string("Kábellista"_cp.c_str()) + " 11. lap...");
  EXPECT_EQ(std::string(PageCaptionText()), std::string("Kábellista"_cp.c_str()) + " 11. lap...");
  DatabaseListNameSet("");

  CurrentFieldState().pageKind = 20;
  SetMainWindowTitle(1);
  EXPECT_EQ(std::string(PageCaptionText()), "TervLap.. 11. lap...");

  host_->SystemOptionBits |= kOptionTitleKept;
  SetWindowTextA(window_, "kept");
  SetMainWindowTitle(1);
  EXPECT_EQ(Title(), "kept");
}

// The page as the title names it, for a library that prints it for the module: its page
// number as the module counted it, which the library's own count need not repeat.
TEST_F(MainWindowTitleTest, ThePageIsNamedAsTheTitleNamesItWithTheModulesPageCount) {
  SetMainWindowTitle(1);
  const std::string title = Title();
  EXPECT_EQ(title.substr(title.size() - std::string("???: 14. lap...").size()), "???: 14. lap...");
  PageList().firstPage = 0;
  EXPECT_EQ(PageTitleWords(), "???: 14. lap...");
  CurrentFieldState().pageKind = 12;
  CurrentFieldState().subNumber = 3;
  EXPECT_EQ(PageTitleWords(), "???: [3.]/ 14. lap...");
  std::strcpy(host_->PageCaption, "Kábellista 2. lap..."_cp);
  CurrentFieldState().pageKind = 14;
  EXPECT_EQ(PageTitleWords(), std::string("Kábellista 2. lap..."_cp.c_str()));
}

TEST_F(MainWindowTitleTest, StampVariablesFollowTheCurrentPage) {
  StampFieldsPrepare();
  Places() = PlaceStore{};
  PlanData().record.revisionCount = 2;
  std::strcpy(PlanData().record.revisions[1].mark, "B");
  FillStampVariables();
  EXPECT_STREQ(StampSlotBuffer(12), "14");
  EXPECT_STREQ(StampSlotBuffer(13), "27");
  EXPECT_STREQ(StampSlotBuffer(4), "=E03");
  EXPECT_STREQ(StampSlotBuffer(11), "-");
  EXPECT_STREQ(StampSlotBuffer(14), "B");
  PlanData().record.revisionCount = 33;   // a damaged count names no revision
  FieldUnit().currentField = 0;
  FillStampVariables();
  EXPECT_STREQ(StampSlotBuffer(14), "");
  EXPECT_STREQ(StampSlotBuffer(4), "=ME??");
  PlanData() = PlanDataState{};
}

TEST(ModuleDataServicesTest, TheOpenTakesThisLibrarysEntries) {
  ModuleDataServicesInstall();
  ProjectServiceProcs& services = ProjectServices();
  EXPECT_EQ(services.setMainWindowTitle, &SetMainWindowTitle);
  EXPECT_EQ(services.fillStampVariables, &FillStampVariables);
  EXPECT_EQ(services.loadPlanDataList, &LoadPlanDataList);
  // Without its own buffer the title block is neither loaded over the page's drawing
  // nor stored from it.
  Stamp().allocated = 0;
  Stamp().loaded = 0;
  services.stampFileLoad(2, 1, 0);
  services.stampFileSave(2, 1, 0);
  EXPECT_EQ(Stamp().loaded, 0);
  ProjectServicesDefaultsExtend(nullptr);
  ProjectServicesReset();
  EXPECT_NE(ProjectServices().setMainWindowTitle, &SetMainWindowTitle);
}

}  // namespace
