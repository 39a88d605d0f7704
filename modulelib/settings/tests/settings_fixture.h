// Test support of the settings boxes: a drive of the test's with the user settings
// folder, the library's resource library, a live settings record with the plan
// graphics and designation defaults, an electrical record whose project is writable,
// and a box run answered by a list of a designer's actions.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "platform_paths.h"
#include "stores/field_database.h"
#include "stores/plan_graphics_defaults.h"
#include "stores/project_settings.h"
#include "win32_automation.h"

// One action on a box: text typed into a control, a click, a notification the control
// sends (leaving an edit), or a look at the box's controls.
struct BoxAction {
  enum Kind { kType, kClick, kNotify, kLook } kind;
  int control = 0;
  std::string text;
  int code = 0;
  std::function<void(HWND)> look;
};
inline BoxAction Type(int control, const char* text) { return {BoxAction::kType, control, text, 0, {}}; }
inline BoxAction Click(int control) { return {BoxAction::kClick, control, "", 0, {}}; }
inline BoxAction Leave(int control) { return {BoxAction::kNotify, control, "", EN_KILLFOCUS, {}}; }
inline BoxAction Look(std::function<void(HWND)> look) { return {BoxAction::kLook, 0, "", 0, std::move(look)}; }

inline std::string ControlText(HWND dialog, int control) {
  char text[128] = "";
  AutomationGetText(dialog, control, text, sizeof text);
  return text;
}
inline bool Enabled(HWND dialog, int control) { return IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE; }

class SettingsBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    drive_ = std::filesystem::temp_directory_path() /
             ("settings-box-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(drive_ / "TarvoWin32/UserSettings");
    ASSERT_TRUE(PlatformSetDriveRoot(drive_.c_str()));
    modulekit::ModuleInstallRootSet("C:\\");
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    modulekit::ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(modulekit::ModuleGlobalsRecord().resource, nullptr);
    record_ = std::make_unique<modulekit::ProjectSettingsRecord>();
    modulekit::ProjectSettingsDefaults(*record_);
    modulekit::PlanGraphicsDefaults(*record_);
    record_->changed = 255;
    record_->currentField = 7;
    modulekit::ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(record_.get());
    ell_ = std::make_unique<modulekit::Ell>();
    std::memset(ell_.get(), 0, sizeof(modulekit::Ell));
    ell_->ProjectWritable = 1;
    modulekit::ModuleGlobalsRecord().ell = ell_.get();
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    modulekit::ModuleGlobalsRecord().host = nullptr;
    DestroyWindow(owner_);
    modulekit::ModuleGlobalsRecord().settings = nullptr;
    modulekit::ModuleGlobalsRecord().ell = nullptr;
    FreeLibrary(modulekit::ModuleGlobalsRecord().resource);
    modulekit::ModuleGlobalsRecord().resource = nullptr;
    AutomationReset();
    std::error_code ignored;
    std::filesystem::remove_all(drive_, ignored);
  }
  // A field of the settings record by its offset in "Project.Sta".
  int32_t Word(int offset) const {
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(record_.get()) + offset, sizeof value);
    return value;
  }
  void WordSet(int offset, int32_t value) {
    std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + offset, &value, sizeof value);
  }
  // A host record of the module's, cleared, naming the main ini file.
  ApplDllVezMu& HostMade(const char* mainIni = "C:\\TarvoWin32\\Tarvo.ini") {
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    std::snprintf(host_->MainIniPath, sizeof host_->MainIniPath, "%s", mainIni);
    modulekit::ModuleGlobalsRecord().host = host_.get();
    return *host_;
  }
  // A project "Minta" in the projects folder, open as the module's project.
  void ProjectFolderMade() {
    std::filesystem::create_directories(drive_ / "TarvoWin32/Projects/Minta.All");
    std::snprintf(modulekit::FieldProject().projectFolder, sizeof modulekit::FieldProject().projectFolder, "C:\\TarvoWin32\\Projects\\");
    std::snprintf(modulekit::FieldProject().projectName, sizeof modulekit::FieldProject().projectName, "Minta");
  }
  // The box of the template run by `runner`, answered by the actions.
  INT_PTR Run(const char* templateName, INT_PTR (*runner)(HWND), std::vector<BoxAction> actions) {
    actions_ = std::move(actions);
    AutomationAnswerDialog(templateName, Answer, this);
    return runner(owner_);
  }
  static int Answer(HWND dialog, const char*, void* context) {
    auto* self = static_cast<SettingsBoxTest*>(context);
    for (const BoxAction& a : self->actions_) {
      switch (a.kind) {
        case BoxAction::kType: AutomationSetText(dialog, a.control, a.text.c_str()); break;
        case BoxAction::kClick: AutomationClick(dialog, a.control); break;
        case BoxAction::kNotify:
          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(a.control, a.code),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, a.control)));
          break;
        case BoxAction::kLook: a.look(dialog); break;
      }
    }
    return AUTOMATION_DIALOG_WAIT;
  }

  std::filesystem::path drive_;
  std::unique_ptr<modulekit::ProjectSettingsRecord> record_;
  std::unique_ptr<modulekit::Ell> ell_;
  std::unique_ptr<ApplDllVezMu> host_;
  HWND owner_ = nullptr;
  std::vector<BoxAction> actions_;
};
