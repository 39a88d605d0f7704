// The project manager's main dialog through its own template: the tips of the conversion
// and path buttons, the lists' default column widths brought back by system command 1006,
// and the difference display's page walk bit from the module's start to its close.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/difference_word.h"
#include "frame/module_globals.h"
#include "frame/zadodozodod_main_dialog.h"
#include "project_drive.h"
#include "stores/project_services.h"
#include "volmarkmain.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

std::function<void(HWND)> g_user;

int User(HWND dialog, const char*, void*) {
  if (g_user) g_user(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class MainDialogTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    resources_ = ModuleResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    ModuleGlobalsRecord().host = &host_;
    keptServices_ = ProjectServices();
    g_user = nullptr;
  }
  void TearDown() override {
    ProjectServices() = keptServices_;
    ModuleGlobalsRecord().host = nullptr;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    g_user = nullptr;
    ProjectDriveTest::TearDown();
  }
  // The main dialog opened from the module's template; `user` acts on it and ends it.
  void Open(std::function<void(HWND)> user) {
    bool opened = false;
    g_user = [&](HWND dialog) {
      opened = true;
      user(dialog);
      EndDialog(dialog, IDCANCEL);
    };
    AutomationAnswerDialog("ApplDialogBox768", User, nullptr);
    AutomationAnswerDialog("ApplDialogBox1024", User, nullptr);
    char name[32];
    ApplDialogTemplateName(name);
    DialogBoxParamA(resources_, name, nullptr, ApplDlgProc, 0);
    EXPECT_TRUE(opened);
  }

  HINSTANCE resources_ = nullptr;
  ApplDllVezMu host_{};
  ProjectServiceProcs keptServices_;
};

// The mouse resting on the conversion and the path buttons arms their tips, whose texts
// are the module's own.
TEST_F(MainDialogTest, TheConversionAndPathButtonsHaveTheirTips) {
  const int32_t kept = GetToolTipState();
  SetToolTipState(1);
  Open([](HWND dialog) {
    for (int id : {2007, 2048}) {
      SCOPED_TRACE(id);
      SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      EXPECT_GT(AutomationTimerInterval(dialog, TOOLTIP_TIMER), 0u);
      SendMessageA(dialog, WM_MOUSEACTIVATE, 0, 0);
    }
    // A control without a tip arms none.
    SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 2013)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(AutomationTimerInterval(dialog, TOOLTIP_TIMER), 0u);
  });
  SetToolTipState(kept);
  for (int id : {951, 376}) {
    char text[256] = {};
    EXPECT_GT(LoadStringA(resources_, static_cast<UINT>(id), text, sizeof text), 10) << id;
  }
}

// The field list's conversion button tip is the module's own text, not the shared
// library's text of the same number.
TEST_F(MainDialogTest, TheFieldListsConversionTipSpeaksOfTheDbaseConversion) {
  char text[256] = {};
  ASSERT_GT(LoadStringA(resources_, 12001, text, sizeof text), 0);
  EXPECT_NE(std::string(text).find("dBase"), std::string::npos) << text;
}

// System command 1006 gives both lists their default column widths back.
TEST_F(MainDialogTest, SystemCommand1006BringsBackTheListsDefaultWidths) {
  Open([](HWND dialog) {
    HWND projects = GetDlgItem(dialog, 2006), fields = GetDlgItem(dialog, 2025);
    ListView_SetColumnWidth(projects, 1, 33);
    ListView_SetColumnWidth(fields, 2, 44);
    SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
    EXPECT_EQ(ListView_GetColumnWidth(projects, 0), 90);
    EXPECT_EQ(ListView_GetColumnWidth(projects, 1), 170);
    EXPECT_EQ(ListView_GetColumnWidth(fields, 2), 160);
    EXPECT_EQ(ListView_GetColumnWidth(fields, 5), 110);
  });
}

// With the difference display on the module's run walks pages without taking locks:
// the bit is set at the start and cleared at the close; without the display it is left
// alone.
// A manager closed with no project shown in its panel has only the placeholders of an
// empty panel and the default field names: the main title names the program alone, not
// a project with a field it does not have.
TEST_F(MainDialogTest, AManagerClosedWithoutAProjectShownNamesNoProjectInTheTitle) {
  // The project the system paths name is not in the projects folder: the manager opens
  // none.
  DataBaseUnitClose(kProjectUnit);
  ProjectState() = ProjectStateFlags{};
  std::filesystem::remove_all(Linux("Uj.All"));
  HWND main = CreateWindowExA(0, "STATIC", "TarvoCAD VOLMARK V10.1 - Projekt: [Uj]", WS_OVERLAPPED, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  host_.MainWindowHandle = main;
  ASSERT_EQ(ProjectManagerStart(), 0);
  Open([](HWND) {});
  ProjectManagerClose();
  char title[512] = {};
  GetWindowTextA(main, title, sizeof title);
  EXPECT_STREQ(title, "TarvoCAD VOLMARK V10.1");
  host_.MainWindowHandle = nullptr;
  DestroyWindow(main);
}

TEST_F(MainDialogTest, TheDifferenceDisplaysPageWalkBitLastsFromTheStartToTheClose) {
  for (const bool display : {true, false}) {
    SCOPED_TRACE(display);
    ProjectServices().isDifferent = display ? [](int32_t query) { return query == 4 ? 1 : 0; }
                                            : [](int32_t) { return 0; };
    host_.ModuleOptionBits = 0x7;
    ASSERT_EQ(ProjectManagerStart(), 0);
    EXPECT_EQ(host_.ModuleOptionBits & kDifferencePageWalk, display ? kDifferencePageWalk : 0);
    ProjectManagerClose();
    EXPECT_EQ(host_.ModuleOptionBits, 0x7);
  }
}

// The database manager is one state of the process, which the project tree and the
// shell's other parts hold beside the modules. The manager's run stops it at its close
// only when its dialog started it; in one kept running by another holder it closes the
// project and field units it opened and leaves the holder's units and the manager as
// they were, without a box about the manager running.
TEST_F(MainDialogTest, TheCloseStopsTheDatabaseManagerOnlyWhenItsDialogStartedIt) {
  constexpr int kHolderUnit = 40;
  Create(kHolderUnit, "Holder.Dat", {1, 0, 0, 0, 0});
  AutomationLogClear();
  ASSERT_EQ(ProjectManagerStart(), 0);
  Open([](HWND) {
    const int16_t levels[5] = {1, 0, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kFieldUnit, "C:\\Data\\Uj.All\\Mezo.Dat", levels), 0);
    FieldUnit().fieldOpen = 1;
  });
  ProjectManagerClose();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "már el van indítva", 0), -1);
  EXPECT_EQ(DataBaseUnitClose(kHolderUnit), 0) << "the holder's unit stays open";
  DataBaseSetNoError(12);
  EXPECT_EQ(DataBaseUnitClose(kFieldUnit), -12) << "the field unit is closed";
  DataBaseSetNoError(12);
  EXPECT_EQ(DataBaseUnitClose(kProjectUnit), -12) << "the project unit is closed";
  FieldUnit().fieldOpen = 0;
  ProjectState() = ProjectStateFlags{};

  // The manager the dialog started itself is stopped: it can be started again.
  ASSERT_EQ(DataBaseStop(), 0);
  ASSERT_EQ(ProjectManagerStart(), 0);
  Open([](HWND) {});
  ProjectManagerClose();
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
}

}  // namespace
