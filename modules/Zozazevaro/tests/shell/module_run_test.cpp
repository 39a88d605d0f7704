// The documentation module started by the electrical shell from its menu command on a
// copy of the sample project: its resource library, its main dialog with the project
// open and its enabling rules, the commands it locks, and its end.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartCommand = 32102;

struct PanelSeen {
  int opened = 0;
  std::vector<int> enabled;
  std::vector<int> disabled;
  int scopeChecked = 0;
  bool hooked = false;
};

class DocumentModuleTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
    for (const char* name : {"Volmark/Zozazevaro.Dll", "Volmark/ZozazevaroRc.dll"})
      fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name));
    fs::copy(built + "Volmark/config", drive_.Linux("TarvoWin32/Volmark/config"),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    fs::create_directories(drive_.Linux("TarvoWin32/Projects"));
    fs::copy(built + "Data/Mintaprojekt.All", drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All"),
             fs::copy_options::recursive);
  }
  // The system paths of the last run name the sample project (in the projects folder).
  void ProjectChosen(const char* name) {
    std::string paths(ELL_SYSTEM_PATHS_SIZE, '\0');
    paths[0] = char(255);
    std::memcpy(&paths[1], name, std::strlen(name));
    std::memcpy(&paths[848], name, std::strlen(name));
    WriteFile("TarvoWin32/Volmark/System.Sta", paths);
    // The project's own settings name field 1 as the one the user stands in.
    std::string settings(15423, '\0');
    std::memcpy(&settings[1], "V10.0", 5);
    settings[13] = 1;
    WriteFile("TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta", settings);
  }
  // Delivers the commands the module posted to the main window through the window
  // procedure chain, as the host's message loop does.
  int Deliver() {
    int delivered = 0;
    MSG message;
    while (PeekMessageA(&message, window_, 0, 0, PM_REMOVE)) {
      if (message.message != WM_COMMAND || !host_->ApplWndProcChain) continue;
      host_->ApplWndProcChain(window_, WM_COMMAND, message.wParam, message.lParam);
      ++delivered;
    }
    return delivered;
  }
  void PanelWatch(PanelSeen* seen, int button) {
    seen_ = seen;
    button_ = button;
    AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void* self) {
      auto* test = static_cast<DocumentModuleTest*>(self);
      PanelSeen& s = *test->seen_;
      s.opened++;
      for (int id : {1010, 29001, 29003, 29004, 23001, 23002, 23003, 29005, 32101, 32102, 32103,
                     32104, 32105, 32106, 32107, 32108}) {
        (IsWindowEnabled(GetDlgItem(dialog, id)) ? s.enabled : s.disabled).push_back(id);
      }
      for (int id : {23001, 23002, 23003})
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) s.scopeChecked = id;
      // The graphic base's redraw calls the module's hooks around the page's layers.
      if (test->host_->PreRedrawHook) test->host_->PreRedrawHook(GetDC(test->window_));
      if (test->host_->PostRedrawHook) test->host_->PostRedrawHook();
      s.hooked = test->host_->PreRedrawHook != nullptr && test->host_->PostRedrawHook != nullptr;
      // The locked host commands do not reach the host while the panel is open.
      s.opened += 10 * static_cast<int>(test->host_->ApplWndProcChain(test->window_, WM_COMMAND, 300, 0));
      AutomationClick(dialog, test->button_);
      return AUTOMATION_DIALOG_DONE;
    }, this);
  }
  PanelSeen* seen_ = nullptr;
  int button_ = IDOK;

 public:
  std::string PrintStatePath() { return drive_.Linux("TarvoWin32/Volmark/Print.Sta"); }
};

bool Has(const std::vector<int>& ids, int id) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

TEST_F(DocumentModuleTest, StartsFromItsMenuCommandShowsItsPanelWithTheProjectAndEnds) {
  ProjectChosen("Mintaprojekt");
  Start();
  // The project manager makes the last project the current one again in each run.
  ASSERT_STREQ(reinterpret_cast<const char*>(ell()->SystemPaths) + 848, "Mintaprojekt");
  std::memcpy(ell()->SystemPaths + 1, "Mintaprojekt", 13);
  PanelSeen seen;
  PanelWatch(&seen, IDOK);
  SubSystemFukctionCall(kStartCommand);
  ASSERT_EQ(host_->ApplFunctionId, kStartCommand);
  ASSERT_NE(host_->ApplWndProcChain, nullptr);
  // The start posted the panel's command; the panel closes with OK and ends the module.
  EXPECT_GE(Deliver(), 2);
  EXPECT_EQ(seen.opened, 1);
  for (int id : {1010, 29001, 29003, 29004, 23003, 29005, 32101, 32102, 32103, 32108})
    EXPECT_TRUE(Has(seen.enabled, id)) << id;
  // No deviation mode and no text translation: their buttons stay off.
  EXPECT_TRUE(Has(seen.disabled, 32105));
  EXPECT_TRUE(Has(seen.disabled, 32106));
  EXPECT_EQ(seen.scopeChecked, 23001);
  EXPECT_TRUE(seen.hooked);
  EXPECT_EQ(host_->ModuleEndedFlag, 1);
  EXPECT_EQ(host_->PreRedrawHook, nullptr);
  EXPECT_EQ(host_->PostRedrawHook, nullptr);
  // The print state of the first run is written whole.
  EXPECT_EQ(fs::file_size(drive_.Linux("TarvoWin32/Volmark/Print.Sta")), 21u);
  SubSystemFukctionCall(31999);
  EXPECT_EQ(host_->ApplFunctionId, -1);
}

TEST_F(DocumentModuleTest, WithoutAProjectThePanelClosesAtOnce) {
  Start();
  PanelSeen seen;
  PanelWatch(&seen, IDOK);
  AnswerBox(IDOK);
  AutomationLogClear();
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  // The panel opened, the project opening refused and cancelled it.
  EXPECT_EQ(host_->ModuleEndedFlag, 1);
  SubSystemFukctionCall(31999);
  EXPECT_EQ(host_->ApplFunctionId, -1);
}

TEST_F(DocumentModuleTest, AMissingResourceLibraryEndsTheModuleWithItsName) {
  fs::remove(drive_.Linux("TarvoWin32/Volmark/ZozazevaroRc.dll"));
  Start();
  AutomationLogClear();
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(host_->ModuleEndedFlag, 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "ApplDialogBox", 0), -1);
  SubSystemFukctionCall(31999);
}

TEST_F(DocumentModuleTest, PrintSwitchesAndScopeAreKeptInTheirRecords) {
  ProjectChosen("Mintaprojekt");
  Start();
  std::memcpy(ell()->SystemPaths + 1, "Mintaprojekt", 13);
  struct Seen {
    int perFieldEnabledBefore = -1, perFieldEnabledAfter = -1, perFieldChecked = -1;
  } seen;
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    s->perFieldEnabledBefore = IsWindowEnabled(GetDlgItem(dialog, 32107)) ? 1 : 0;
    AutomationClick(dialog, 29006);  // one job for all pages
    s->perFieldEnabledAfter = IsWindowEnabled(GetDlgItem(dialog, 32107)) ? 1 : 0;
    AutomationClick(dialog, 32107);  // and a new job for every field
    s->perFieldChecked = IsDlgButtonChecked(dialog, 32107) == BST_CHECKED ? 1 : 0;
    AutomationClick(dialog, 23003);  // the whole project
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_EQ(seen.perFieldEnabledBefore, 0);
  EXPECT_EQ(seen.perFieldEnabledAfter, 1);
  EXPECT_EQ(seen.perFieldChecked, 1);
  const std::string print = ReadFile("TarvoWin32/Volmark/Print.Sta");
  ASSERT_EQ(print.size(), 21u);
  EXPECT_EQ(print[13], 1);  // single job
  EXPECT_EQ(print[17], 1);  // a job per field
  // The scope went into the project's settings record at the close.
  const std::string settings = ReadFile("TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_EQ(settings.size(), 15423u);
  EXPECT_EQ(settings[3770], 2);
  SubSystemFukctionCall(31999);

  // A second run that changes nothing does not write the print state again.
  AutomationAnswerDialog("ApplDialogBox", [](HWND dialog, const char*, void* context) {
    auto* test = static_cast<DocumentModuleTest*>(context);
    fs::remove(test->PrintStatePath());
    EXPECT_EQ(IsDlgButtonChecked(dialog, 29006), BST_CHECKED);  // as the state file said
    EXPECT_EQ(IsDlgButtonChecked(dialog, 23003), BST_CHECKED);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, this);
  SubSystemFukctionCall(kStartCommand);
  Deliver();
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Volmark/Print.Sta")));
  SubSystemFukctionCall(31999);
}

}  // namespace
