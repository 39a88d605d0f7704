// The register command run through its dialogs on field 1 of the sample project: the
// generation dialog starts the worker under the progress dialog, the register is drawn
// from "StartPage" on, the pages above it are deleted, the dialog shows the result, the
// end sound follows its switch, and the settings go into both settings files; a scope
// of selected field groups without any field is refused before anything is written.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plans_resources.h"
#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "docoutput/plan_register.h"
#include "docoutput/register_field_selection.h"
#include "register/plan_list_settings.h"
#include "register/register_run.h"
#include "step_button_hold.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

using namespace modulekit;

namespace {

using namespace page_jobs;

struct RunSeen {
  std::string status, cancel;
  int32_t busy = -1;
  int32_t ownerVisible = -1;
};
RunSeen g_seen;

class RegisterRunTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    resources_ = PlansResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    AutomationReset();
    ShellLogClear();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("");
    PlanListSettingsForget();
    RegisterRun().settingsRead = 0;
    docoutput::VolumeBreakClear();
    CurrentFieldState().pageKind = kRegisterPageKind;
    docoutput::PlanRegisterPagesSelect();
    PageCountsLoad();
    g_seen = RunSeen{};
    AutomationAnswerDialog("TervGeneralas", [](HWND dialog, const char*, void*) {
      // The user waits for the run's end, reads the result and closes.
      for (int i = 0; i < 20000 && (RegisterRun().busy || Worker().busy); ++i) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        Sleep(1);
      }
      char text[128] = "";
      AutomationGetText(dialog, kProgressStatusItem, text, sizeof text);
      g_seen.status = text;
      AutomationGetText(dialog, IDCANCEL, text, sizeof text);
      g_seen.cancel = text;
      g_seen.busy = RegisterRun().busy;
      HWND owner = GetWindow(dialog, GW_OWNER);
      g_seen.ownerVisible = owner ? (IsWindowVisible(owner) ? 1 : 0) : -1;
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  void TearDown() override {
    SettingsFileSet("");
    PlanListSettingsForget();
    docoutput::RegisterPageClear();
    AutomationReset();
    PlansResourcesFree(resources_);
    PageJobTest::TearDown();
  }
  // The generation dialog: the first register page typed in, then Generate and OK.
  static void GenerateWith(const char* startPage) {
    static std::string page;
    page = startPage;
    AutomationAnswerDialog("RajzGeneralBox", [](HWND dialog, const char*, void*) {
      AutomationSetText(dialog, 1851, page.c_str());
      AutomationClick(dialog, 1623);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  static std::vector<std::string> PageTexts(int page) {
    CurrentPageSet(page);
    std::vector<std::string> out;
    for (const TextSeen& t : Texts()) out.push_back(cp1250::ToUtf8(t.text));
    return out;
  }
  static bool Has(const std::vector<std::string>& texts, const char* text) {
    for (const std::string& t : texts)
      if (t == text) return true;
    return false;
  }
  static std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (int i = 0; i < ShellLogCount(); ++i) {
      char line[512] = "";
      ShellLogGet(i, line, sizeof line);
      if (std::strncmp(line, "sound", 5) == 0) out.push_back(line);
    }
    return out;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  HINSTANCE resources_ = nullptr;
};

TEST_F(RegisterRunTest, ARunDrawsTheRegisterFromStartPageAndDeletesThePagesAboveIt) {
  PageList().currentCount = 9;
  PageCountsSave();
  GenerateWith("3");
  PlanRegisterCommand(nullptr);
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "TervGeneralas", 0), -1);
  EXPECT_EQ(g_seen.busy, 0);
  EXPECT_NE(g_seen.status.find("  0."), std::string::npos) << g_seen.status;
  EXPECT_FALSE(g_seen.cancel.empty());
  EXPECT_NE(cp1250::ToUtf8(g_seen.cancel), "Mégse") << "the button closes the finished run";
  EXPECT_EQ(g_seen.ownerVisible, 0) << "the generation dialog is hidden while the run shows";
  EXPECT_EQ(RegisterRun().busy, 0);
  EXPECT_EQ(RegisterRun().ready, 1);
  EXPECT_EQ(CurrentFieldState().pageNumber, 3) << "the first register page is shown";
  EXPECT_TRUE(Has(PageTexts(3), "Dokumentáció jegyzék"));
  EXPECT_FALSE(Has(PageTexts(2), "Dokumentáció jegyzék"));
  PageCountsLoad();
  EXPECT_EQ(PageList().currentCount, 3) << "the pages above the register are gone";
  EXPECT_EQ(PlanList().StartPage, 3);
  const std::string project = Read(Linux(std::string(kAll) + "/UserSettings.ini"));
  for (const char* key : {"StartPage=3", "ColumnIs1=1", "PlanTypeSort8=7", "[PlanDataText]"})
    EXPECT_NE(project.find(key), std::string::npos) << key << "\n" << project;
  const std::string user = Read(drive_.Linux("TarvoWin32/UserSettings/User.ini"));
  EXPECT_NE(user.find("StartPage=3"), std::string::npos) << user;
  EXPECT_EQ(user.find("ColumnIs1="), std::string::npos) << "the user's file takes the changes only";
  EXPECT_STREQ(PlanList().SablonPath, "C:\\TarvoWin32\\Template\\") << "the installation's template folder";
}

TEST_F(RegisterRunTest, TheEndSoundFollowsItsSwitch) {
  for (int32_t on : {0, 1}) {
    SCOPED_TRACE(on);
    PlanListSettingsForget();
    RegisterRun().settingsRead = 0;
    WritePrivateProfileStringA("Sounds", "Registry", on ? "1" : "0", "C:\\TarvoWin32\\UserSettings\\User.ini");
    ShellLogClear();
    AutomationLogClear();
    GenerateWith("2");
    PlanRegisterCommand(nullptr);
    const std::vector<std::string> sounds = Sounds();
    if (on) {
      ASSERT_EQ(sounds.size(), 1u);
      EXPECT_NE(sounds[0].find("TarvoWin32\\Volmark\\DiradarKesz.Wav"), std::string::npos) << sounds[0];
    } else {
      EXPECT_TRUE(sounds.empty());
      EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1) << "no beep either";
    }
  }
}

TEST_F(RegisterRunTest, SelectedGroupsWithoutAFieldAreRefusedBeforeAnythingIsWritten) {
  // The register's scope lies in the shared settings record.
  std::vector<uint8_t> record(sizeof(ProjectSettingsRecord));
  std::memcpy(record.data(), &CurrentProjectSettings(), record.size());
  ModuleGlobalsRecord().settings = record.data();
  docoutput::PlanRegisterSettings s = docoutput::PlanRegisterSettingsRead();
  s.scope = 1;
  for (int field = 0; field < 255; ++field) docoutput::RegisterFieldSelectedSet(field, 0);
  docoutput::PlanRegisterSettingsStore(s);
  PageList().currentCount = 4;
  PageCountsSave();
  GenerateWith("2");
  PlanRegisterCommand(nullptr);
  EXPECT_EQ(docoutput::SelectedFieldCount(), 0);
  PageCountsLoad();
  EXPECT_EQ(PageList().currentCount, 4) << "no page is deleted";
  EXPECT_FALSE(Has(PageTexts(2), "Dokumentáció jegyzék"));
  EXPECT_EQ(RegisterRun().busy, 0);
  ModuleGlobalsRecord().settings = nullptr;
}

// The start page's step buttons repeat while held and keep the page within 1..100.
TEST_F(RegisterRunTest, TheStartPageButtonsRepeatWhileHeldWithinTheirBounds) {
  static StepButtonHold up, down, top;
  ModuleEll()->ProjectWritable = 1;
  AutomationAnswerDialog("RajzGeneralBox", [](HWND dialog, const char*, void*) {
    AutomationSetText(dialog, 1851, "7");
    up = HoldStepButton(dialog, 1853, 1851);
    AutomationSetText(dialog, 1851, "1");
    down = HoldStepButton(dialog, 1852, 1851);
    AutomationSetText(dialog, 1851, "100");
    top = HoldStepButton(dialog, 1853, 1851);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PlanRegisterCommand(nullptr);
  EXPECT_TRUE(up.ownerDrawn);
  EXPECT_TRUE(up.repeating);
  EXPECT_TRUE(up.stopped);
  EXPECT_EQ(up.after, "8");
  EXPECT_EQ(down.after, "1");
  EXPECT_EQ(top.after, "100");
}

}  // namespace
