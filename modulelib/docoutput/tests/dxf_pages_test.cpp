// The names of the DXF files of documentation pages: field folders, plan groups, plan
// numbers, places, separately numbered circuit kinds and the dialog's samples.
#include "docoutput/dxf_pages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "docoutput/doc_job.h"
#include "frame/module_globals.h"
#include "plandata/plan_data.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

using namespace modulekit;

namespace {

class DxfNamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    ModuleGlobalsRecord().host = host_.get();
    docoutput::DxfPages() = docoutput::DxfPagesState{};
    DxfSettingsLoadDefaultsOnly();
    std::strcpy(FieldProject().projectName, "Minta");
    std::strcpy(ProjectFieldNames().designation[6], "AE.01");
    std::strcpy(ProjectFieldNames().designation[2], "BE.02");
    FieldUnit().currentField = 7;
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(3, PlaceRecord{});
    places.records[0].field = 7;
    std::strcpy(places.records[0].name, "NE");
    places.records[1].field = 3;
    std::strcpy(places.records[1].name, "KE");
    std::strcpy(PlanData().record.drawingNumber, "?");
    PageList().firstPage = 0;
  }
  void TearDown() override {
    ModuleGlobalsRecord() = ModuleGlobals{};
    docoutput::DxfPages() = docoutput::DxfPagesState{};
    FieldProject() = FieldProjectState{};
    Places() = PlaceStore{};
    docoutput::DocJob().pagePlace = 1;
    docoutput::DocJob().pageField = 0;
  }
  // Makes the settings what a first run of the export has without a settings file.
  static void DxfSettingsLoadDefaultsOnly() {
    docoutput::DxfPagesState& d = docoutput::DxfPages();
    std::strcpy(d.value.path, "C:\\Dxf\\");
    std::strcpy(d.value.fieldText, "Sajat");
    static const char* const names[docoutput::kDxfPlanGroups] = {"Tervjegyz\xE9k", "\xC1ramut", "Szekr\xE9nyelrendez\xE9s", "Szerel\xE9s",
                                                      "Monoline",       "M\xFBszaki", "K\xE1" "bel", "Anyag"};
    for (int g = 0; g < docoutput::kDxfPlanGroups; ++g) std::strcpy(d.groupNames[g], names[g]);
    std::strcpy(d.value.planTexts[2], "Szekreny");
    d.loaded = 1;
  }
  static std::string Path() {
    char path[256];
    docoutput::ExportPageToDxfFile(path);
    return path;
  }
  std::unique_ptr<ApplDllVezMu> host_;
  TempDrive drive_;
};

TEST_F(DxfNamingTest, FieldFoldersCarryTheFieldNumberOrTheFieldsName) {
  const struct {
    int32_t mode, field;
    const char* folder;
  } cases[] = {{0, 7, "C:\\Dxf\\Minta\\Mezo__7\\"},
               {0, 12, "C:\\Dxf\\Minta\\Mezo_12\\"},
               {1, 123, "C:\\Dxf\\Minta\\Sajat123\\"},
               {2, 7, "C:\\Dxf\\Minta\\AE.01\\"}};
  for (const auto& c : cases) {
    docoutput::DxfPages().value.fieldMode = c.mode;
    FieldUnit().currentField = c.field;
    char folder[256];
    docoutput::DxfFieldFolderPath(folder);
    EXPECT_STREQ(folder, c.folder) << c.mode << " " << c.field;
  }
  docoutput::DxfPages().value.projectFolder = 0;
  docoutput::DxfPages().value.fieldMode = 0;
  FieldUnit().currentField = 1;
  char folder[256];
  docoutput::DxfFieldFolderPath(folder);
  EXPECT_STREQ(folder, "C:\\Dxf\\Mezo__1\\");
}

TEST_F(DxfNamingTest, APathThatDoesNotFitIsRefusedNotCut) {
  // The field folder "C:\\D...D\\Minta\\Mezo__7\\" takes 255 characters, all that fit.
  const std::string target = "C:\\" + std::string(docoutput::kDxfPathSize - 19, 'D') + "\\";
  std::strcpy(docoutput::DxfPages().value.path, target.c_str());
  CurrentFieldState().pageKind = 2;
  CurrentFieldState().pageNumber = 5;
  char path[docoutput::kDxfPathSize] = "x";
  ASSERT_TRUE(docoutput::DxfFieldFolderPath(path));
  EXPECT_EQ(std::strlen(path), docoutput::kDxfPathSize - 1);
  // A cut name would be another file in that folder.
  EXPECT_FALSE(docoutput::ExportPageToDxfFile(path));
  EXPECT_STREQ(path, "");
  std::strcpy(docoutput::DxfPages().value.path, (target + "D").c_str());
  std::strcpy(path, "x");
  EXPECT_FALSE(docoutput::DxfFieldFolderPath(path));
  EXPECT_STREQ(path, "");
  // The folder browser: a chosen folder is taken, one longer than the setting is not.
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  std::filesystem::create_directories(drive_.Linux("Uj"));
  AutomationAnswerFileDialog("SHBrowseForFolderA", "C:\\Uj");
  docoutput::DxfFilesDlgProc(dialog, WM_COMMAND, 32102, 0);
  EXPECT_STREQ(docoutput::DxfPages().value.path, "C:\\Uj\\");
  const std::string tooLong(docoutput::kDxfPathSize - 4, 'D');  // with "C:\\" and its backslash the folder takes 256
  std::filesystem::create_directories(drive_.Linux(tooLong));
  AutomationAnswerFileDialog("SHBrowseForFolderA", ("C:\\" + tooLong).c_str());
  docoutput::DxfFilesDlgProc(dialog, WM_COMMAND, 32102, 0);
  EXPECT_STREQ(docoutput::DxfPages().value.path, "C:\\Uj\\");
  DestroyWindow(dialog);
}

// The target folder is chosen in the folder browser, which starts on the folder set and
// offers the system's choose button; help opens the box's topic.
TEST_F(DxfNamingTest, TheFolderIsChosenInTheFolderBrowserAndHelpOpensItsTopic) {
  std::filesystem::create_directories(drive_.Linux("Dxf/Lapok"));
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  AutomationAnswerFileDialog("SHBrowseForFolderA", "Lapok");  // inside the folder it starts on
  docoutput::DxfFilesDlgProc(dialog, WM_COMMAND, 32102, 0);
  EXPECT_STREQ(docoutput::DxfPages().value.path, "C:\\Dxf\\Lapok\\");
  EXPECT_EQ(AutomationLogFind(AUTOMATION_COMMON_DIALOG, "GetSaveFileNameA", 0), -1);
  const int at = AutomationLogFind(AUTOMATION_COMMON_DIALOG, "SHBrowseForFolderA", 0);
  AutomationEvent e{};
  ASSERT_TRUE(AutomationLogGet(at, &e));
  EXPECT_NE(std::string(e.caption).find("A DXF fájlok célmappája"), std::string::npos) << e.caption;
  ShellLogClear();
  docoutput::DxfFilesDlgProc(dialog, WM_COMMAND, 2082, 0);
  char line[512] = "";
  ASSERT_EQ(ShellLogCount(), 1);
  ShellLogGet(0, line, sizeof line);
  EXPECT_NE(std::string(line).find(" 205"), std::string::npos) << line;
  DestroyWindow(dialog);
}

TEST_F(DxfNamingTest, PagesAreNamedByGroupPlanNumberPlaceAndNumberOverTheirKind) {
  FieldStateRecord& state = CurrentFieldState();
  // A circuit page 5 of kind 2 with 3 pages of kind 1 before it.
  state.pageKind = 2;
  state.pageNumber = 5;
  PageList().firstPage = 3;
  EXPECT_EQ(Path(), "C:\\Dxf\\Minta\\Mezo__7\\\xC1ramut-8.Dxf");
  docoutput::DxfPages().value.planMode = 1;
  EXPECT_EQ(Path(), "C:\\Dxf\\Minta\\Mezo__7\\--8.Dxf");
  std::strcpy(PlanData().record.drawingNumber, "E-101");
  EXPECT_EQ(Path(), "C:\\Dxf\\Minta\\Mezo__7\\E-101-8.Dxf");
  // Separately numbered circuit kinds 3 and 4.
  docoutput::DxfPages().value.planMode = 0;
  host_->SystemOptionBits |= 0x10000;
  state.pageKind = 3;
  state.pageNumber = 2;
  PageList().firstPage = 0;
  EXPECT_EQ(Path(), "C:\\Dxf\\Minta\\Mezo__7\\\xC1ramut-D-2.Dxf");
  host_->SystemOptionBits = 0;
  // A layout page of place NE in field AE.01, by place mode; the plan number leaves the place out.
  state.pageKind = 10;
  state.pageNumber = 4;
  docoutput::DocJob().pagePlace = 1;
  docoutput::DocJob().pageField = 7;
  const char* byPlaceMode[3] = {"Szekr\xE9nyelrendez\xE9s=AE.01+NE-4.Dxf", "Szekr\xE9nyelrendez\xE9s-AE.01-NE-4.Dxf",
                                "Szekr\xE9nyelrendez\xE9s-1-4.Dxf"};
  for (int mode = 0; mode < 3; ++mode) {
    docoutput::DxfPages().value.placeMode = mode;
    EXPECT_EQ(Path(), std::string("C:\\Dxf\\Minta\\Mezo__7\\") + byPlaceMode[mode]) << mode;
  }
  docoutput::DxfPages().value.planMode = 2;
  docoutput::DxfPages().value.placeMode = 0;
  EXPECT_EQ(Path(), "C:\\Dxf\\Minta\\Mezo__7\\Szekreny=AE.01+NE-4.Dxf");
  docoutput::DxfPages().value.planMode = 1;
  EXPECT_EQ(Path(), "C:\\Dxf\\Minta\\Mezo__7\\E-101-4.Dxf");
  // A general plan carries its plan number.
  docoutput::DxfPages().value.planMode = 0;
  state.pageKind = 12;
  state.subNumber = 9;
  state.pageNumber = 1;
  EXPECT_EQ(Path(), "C:\\Dxf\\Minta\\Mezo__7\\M\xFBszaki-9-1.Dxf");
}

TEST_F(DxfNamingTest, NamesFromTheProjectStayOneFolderAndOneFileOfTheExport) {
  // A field, a place, a project and a drawing number that would climb out of the folder.
  std::strcpy(ProjectFieldNames().designation[6], "..\\..\\..\\Q");
  std::strcpy(Places().records[0].name, "C:\\Win");
  std::strcpy(FieldProject().projectName, "..");
  std::strcpy(PlanData().record.drawingNumber, "..\\..\\CON");
  FieldStateRecord& state = CurrentFieldState();
  state.pageKind = 10;
  state.pageNumber = 4;
  docoutput::DocJob().pagePlace = 1;
  docoutput::DocJob().pageField = 7;
  docoutput::DxfPages().value.fieldMode = 2;
  EXPECT_EQ(Path(), "C:\\Dxf\\_\\.._.._.._Q\\Szekr\xE9nyelrendez\xE9s=.._.._.._Q+C__Win-4.Dxf");
  docoutput::DxfPages().value.planMode = 1;
  EXPECT_EQ(Path(), "C:\\Dxf\\_\\.._.._.._Q\\.._.._CON-4.Dxf");
  char folder[256];
  ASSERT_TRUE(docoutput::DxfFieldFolderPath(folder));
  EXPECT_STREQ(folder, "C:\\Dxf\\_\\.._.._.._Q\\");
}

TEST_F(DxfNamingTest, SamplesFollowTheNamingModes) {
  char name[32], sample[96];
  docoutput::DxfPlanNameSample(2, name, sample);
  EXPECT_STREQ(sample, "Szekr\xE9nyelrendez\xE9s=AE.01+NE-nnn.Dxf");
  docoutput::DxfPages().value.placeMode = 2;
  docoutput::DxfPlanNameSample(3, name, sample);
  EXPECT_STREQ(sample, "Szerel\xE9s-iii-nnn.Dxf");
  docoutput::DxfPlanNameSample(5, name, sample);
  EXPECT_STREQ(sample, "M\xFBszaki-iii-nnn.Dxf");
  docoutput::DxfPages().value.planMode = 1;
  docoutput::DxfPlanNameSample(2, name, sample);
  EXPECT_STREQ(name, "ABC.002");
  EXPECT_STREQ(sample, "ABC.002-nnn.Dxf");
  docoutput::DxfPages().value.planMode = 2;
  docoutput::DxfPlanNameSample(2, name, sample);
  EXPECT_STREQ(sample, "Szekreny-iii-nnn.Dxf");
}

}  // namespace
