// Test support for the device part dialogs: a drive of their own with the module's
// resource library, the graphic base started on it (its message box answers the module's
// messages), an owner window, and the automation forgotten before and after.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32.h"
#include "win32_automation.h"

// A text put into a dialog's control as typed: the control's notice follows.
inline void TypeInto(HWND dialog, int control, const char* text, int code) {
  SetDlgItemTextA(dialog, control, text);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(control, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, control)));
}

// The dialog `dialogTemplate` given one OK for each of `answers`, the connection name
// question answering them in turn: the answers it took.
struct NameQuestionAnswers {
  std::vector<int> answers;
  size_t taken = 0;
};
inline void AnswerNameQuestions(const char* dialogTemplate, NameQuestionAnswers* given) {
  AutomationAnswerDialog("QuestionForDeviceErrorBox", [](HWND dialog, const char*, void* data) {
    auto* a = static_cast<NameQuestionAnswers*>(data);
    EndDialog(dialog, a->taken < a->answers.size() ? a->answers[a->taken++] : IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, given);
  AutomationAnswerDialog(dialogTemplate, [](HWND dialog, const char*, void* data) {
    for (size_t i = 0; i < static_cast<NameQuestionAnswers*>(data)->answers.size(); ++i) AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, given);
}

// The question's answers decide the OK of the dialog `run` opens: "back" (2) keeps it
// open for the next OK, "cancel" (7) ends it as Cancel does (0), going on takes it (1).
template <class Run>
void ExpectNameQuestionDecides(const char* dialogTemplate, Run run) {
  struct Case {
    std::vector<int> answers;
    int result;
  };
  for (const Case& c : {Case{{2, 6}, 1}, Case{{7}, 0}, Case{{6}, 1}}) {
    SCOPED_TRACE(c.answers.front());
    NameQuestionAnswers given{c.answers};
    AnswerNameQuestions(dialogTemplate, &given);
    EXPECT_EQ(run(), c.result);
    EXPECT_EQ(given.taken, c.answers.size()) << "asked at each OK";
  }
}

class PartsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll",
                               drive_.Linux("TarvoWin32/Volmark/WirographRc.dll"));
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\WirographRc.dll");
    ASSERT_NE(resources_, nullptr);
    modulekit::ModuleResourceInstance() = resources_;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    DestroyWindow(owner_);
    modulekit::ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  // How many message boxes whose text holds `text` were shown.
  static int Boxes(const char* text) {
    int count = 0;
    for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, at + 1))
      ++count;
    return count;
  }
  // The graphic base's host made the module's while the test runs, unless it has one.
  void HostTake() {
    if (modulekit::ModuleHost()) return;
    modulekit::ModuleGlobalsRecord().host = TitleBlockHost();
    ownHost_ = true;
  }
  void HostGive() {
    if (ownHost_) modulekit::ModuleGlobalsRecord().host = nullptr;
    ownHost_ = false;
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  HWND owner_ = nullptr;
  bool ownHost_ = false;
};
