// The electrical shell loaded as the graphic base loads it, from a fresh installation
// drive with its libraries, and its designer selection answered with a name and code.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../../drawcore/shell/tests/shell_fixture.h"
#include "frame/ell.h"
#include "subsystem_binding.h"
#include "volmarkmain.h"
#include "win32_automation.h"

class VolmarkTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    namespace fs = std::filesystem;
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark/Config"));
    for (const char* name : {"VolmarkMain.dll", "VolmarkToolBars.dll", "Volmark/VolmarkMainRc.dll",
                             "Volmark/VolmarkToolBarsRc.dll", "Volmark/VolmarkPlanRc.dll",
                             "SegbaseRc.dll", "SegbaseHunRc.dll"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT "/TarvoWin32/") + name,
                    drive_.Linux(std::string("TarvoWin32/") + name));
    original_ = CreateMenu();
    for (int i = 0; i < 3; ++i)
      AppendMenuA(original_, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "x");
    SetMenu(window_, original_);
  }
  void TearDown() override {
    SubSystemCloseCall();
    SubSystemUnload();
    ShellTest::TearDown();
  }

  // Loaded, started and built as the base does it at window creation and the first two
  // paints; the designer selection answered with the name and code.
  void Start(const std::string& ini = "", const char* name = "Kovács Péter", const char* code = "T1234") {
    StartThread(ini, name, code);
    Build();
  }
  // The library loaded and its start thread running, the shell not built yet.
  void StartThread(const std::string& ini = "", const char* name = "Kovács Péter", const char* code = "T1234") {
    answer_.name = name;
    answer_.code = code;
    AutomationAnswerDialog("UserProtect", AnswerUser, &answer_);
    // The designer's code is hashed with few rounds here, so that each start stays quick;
    // a test's own setting comes first and wins.
    WriteIni("[subsystem]\r\nDefModul=VolmarkMain\r\nModul1=Villamos,VolmarkMain\r\n" + ini +
             "\r\n[UserCodes]\r\nWorkFactor=1000\r\n");
    ASSERT_EQ(SubSystemStart("VolmarkMain"), 1);
  }
  // The base's first paint after the start: the shell is built.
  void Build() {
    ASSERT_EQ(GetSystemData(), 0);
    SubSystemDestroyCall();
    SubSystemDestroyCall();
  }
  // Closed and unloaded as the base does it when the program ends (the question about
  // an open project answered Yes), and the base shut down for the next start.
  void Stop() {
    AnswerBox(IDOK);
    ASSERT_EQ(SubSystemSaveCall(1), 0);
    SubSystemCloseCall();
    SubSystemUnload();
    SystemShutdown();
    ASSERT_EQ(SetSubMainAdress(host_.get()), 0);
  }

  // A fresh installation on the drive: the checked-in tree `sourceRoot` and what the
  // build puts into the installation root (the files listed in `products`), as the
  // designer's installation holds them.
  void InstallationCopied(const char* sourceRoot, const char* products) {
    namespace fs = std::filesystem;
    fs::copy(sourceRoot, drive_.folder(), fs::copy_options::recursive | fs::copy_options::skip_existing);
    std::ifstream list(products);
    for (std::string line; std::getline(list, line);) {
      if (line.empty()) continue;
      const fs::path target = fs::path(drive_.folder()) / fs::path(line).lexically_relative(TARVO_BUILD_ROOT);
      fs::create_directories(target.parent_path());
      fs::copy_file(line, target, fs::copy_options::skip_existing);
    }
  }

  // The resource libraries of a language, as copies of the built ones.
  void LanguageLibraries(const std::string& suffix) {
    for (const char* name : {"VolmarkMain", "VolmarkToolBars", "VolmarkPlan"})
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT "/TarvoWin32/Volmark/") + name + "Rc.dll",
                                 drive_.Linux("TarvoWin32/Volmark/" + std::string(name) + suffix + "Rc.dll"));
  }
  // The electrical message box answered with OK from now on, its text (UTF-8) kept in `text`.
  static void AnswerBoxKeepingText(std::string* text) {
    AutomationAnswerDialog("VolmarkBox", [](HWND dialog, const char*, void* out) {
      char buffer[512] = {};
      AutomationGetText(dialog, 1656, buffer, sizeof buffer);
      *static_cast<std::string*>(out) = buffer;
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, text);
  }
  // The electrical message box answered from now on with the button (1 OK or Yes, 2 Cancel, 7 No).
  void AnswerBox(int button) {
    box_ = button;
    AutomationAnswerDialog("VolmarkBox", [](HWND dialog, const char*, void* button) {
      AutomationClick(dialog, *static_cast<int*>(button));
      return AUTOMATION_DIALOG_DONE;
    }, &box_);
  }

  // The installation's sample project opened as the designer opens it: the project
  // manager of the build's installation started from its menu command, the sample's
  // row of its project list, field 1 of its field list and OK; the commands the start
  // posts are delivered as the host's loop does. The shell must be started.
  void SampleProjectOpened() {
    namespace fs = std::filesystem;
    const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
    fs::create_directories(drive_.Linux("TarvoWin32/Projects"));
    if (!fs::exists(drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All")))
      fs::copy(built + "Data/Mintaprojekt.All", drive_.Linux("TarvoWin32/Projects/Mintaprojekt.All"),
               fs::copy_options::recursive);
    for (const char* name : {"Volmark/Zadodozodod.Dll", "Volmark/ZadodozododRc.dll"})
      fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
    auto pick = [](HWND dialog, const char*, void*) {
      AutomationSelect(dialog, 2006, 0);
      AutomationSelect(dialog, 2025, 1);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    };
    for (const char* name : {"ApplDialogBox768", "ApplDialogBox1024"}) AutomationAnswerDialog(name, pick, nullptr);
    SubSystemFukctionCall(32100);
    DeliverPostedCommands();
    SubSystemFukctionCall(31999);
    for (const char* name : {"ApplDialogBox768", "ApplDialogBox1024"}) AutomationAnswerDialog(name, nullptr, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(ell()->SystemPaths) + 1, "Mintaprojekt") << "the manager opened no project";
  }

  // The commands posted to the main window (a module's start posts its first ones)
  // delivered through the window procedure chain, as the host's loop does. A visible
  // window that needs painting keeps answering WM_PAINT until it is validated, so the
  // paint is taken as done here; otherwise the loop would never end.
  void DeliverPostedCommands() {
    for (MSG message; PeekMessageA(&message, window_, 0, 0, PM_REMOVE);)
      if (message.message == WM_COMMAND && host_->ApplWndProcChain)
        host_->ApplWndProcChain(window_, WM_COMMAND, message.wParam, message.lParam);
      else if (message.message == WM_PAINT)
        ValidateRect(message.hwnd, nullptr);
  }

  // The log's entries without the start window's: that window ends on the start thread
  // once the shell is built, at whatever step the test stands when that thread runs.
  int ShownCount() {
    int count = 0;
    AutomationEvent e{};
    for (int i = 0; AutomationLogGet(i, &e); ++i)
      if (e.kind != AUTOMATION_DIALOG || std::string(e.name) != "SubSystemDialogBox") ++count;
    return count;
  }

  template <class F>
  F Export(const char* name) {
    HMODULE library = GetModuleHandleA("C:\\TarvoWin32\\VolmarkMain.dll");
    return library ? reinterpret_cast<F>(GetProcAddress(library, name)) : nullptr;
  }
  modulekit::Ell* ell() { return Export<modulekit::Ell* (*)()>("GetEllRecord")(); }
  int32_t Ok(int32_t command) { return SubsSystemOkCall(static_cast<WPARAM>(command), 0); }

  // The designer selection's answer: the name and code, then further texts and clicks.
  struct UserAnswer {
    const char* name = "";
    const char* code = "";
    std::vector<std::pair<int, std::string>> texts;
    std::vector<int> clicks;
    void (*inspect)(HWND dialog) = nullptr;  // called before OK
  };
  static int AnswerUser(HWND dialog, const char*, void* context) {
    auto* a = static_cast<UserAnswer*>(context);
    if (a->name) AutomationSetText(dialog, 102, a->name);
    AutomationSetText(dialog, 103, a->code);
    for (const auto& [id, text] : a->texts) AutomationSetText(dialog, id, text.c_str());
    for (int id : a->clicks) AutomationClick(dialog, id);
    if (a->inspect) a->inspect(dialog);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }

  UserAnswer answer_{};
  int box_ = IDOK;
  HMENU original_ = nullptr;
};
