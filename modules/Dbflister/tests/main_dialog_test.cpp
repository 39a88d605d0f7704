// The dBASE list module's dialog through its real window: the lists' switches, names
// and target edit the state record and mark it changed, the paths follow them, and the
// run buttons are enabled only for lists that are on; the module's start takes the list
// names of its resource library, and the state file's over them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "dbflister_state.h"
#include "frame/module_shell.h"
#include "dbflister_main_dialog.h"
#include "platform_paths.h"
#include "service_slots.h"
#include "segbase.h"
#include "volmarkmain.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_services.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

using Answer = std::function<void(HWND)>;
int RunAnswer(HWND dialog, const char*, void* context) {
  (*static_cast<Answer*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

// A file of the built installation, in its place on the test's drive.
void InstallationFileCopy(TempDrive& drive, const std::string& path) {
  std::filesystem::create_directories(drive.Linux("TarvoWin32/Volmark"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/" + path, drive.Linux(path));
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::string Text(HWND dialog, int id) {
  char text[300] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

TEST(DbflisterDialog, TheListsSwitchesNamesAndTargetEditTheStateAndTheButtonsFollow) {
  AutomationReset();
  TempDrive drive;
  InstallationFileCopy(drive, "TarvoWin32/Volmark/DbflisterRc.dll");
  HINSTANCE resources = LoadLibraryA("C:\\TarvoWin32\\Volmark\\DbflisterRc.dll");
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, "C:\\Projektek\\");
  std::strcpy(FieldProject().projectName, "Minta");
  FieldUnit().currentField = 0;
  DbflisterStateDefaults(resources);
  DbflisterStateLoad();
  DbflisterState().target = 0;
  bool allOnEnabled = false, allOffDisabled = false, cableButtonOff = false;
  std::string devicePath, cablePathOff;
  Answer answer = [&](HWND dialog) {
    allOnEnabled = Enabled(dialog, 1651);
    devicePath = Text(dialog, 1621);
    AutomationClick(dialog, 11003);  // cable list off
    cableButtonOff = !Enabled(dialog, 1708);
    cablePathOff = Text(dialog, 11011);
    AutomationSetText(dialog, 11006, "Eszkozok");
    AutomationClick(dialog, 11001);
    AutomationClick(dialog, 11004);
    allOffDisabled = !Enabled(dialog, 1651);
    AutomationClick(dialog, IDCANCEL);
  };
  AutomationAnswerDialog("ApplDialogBox", RunAnswer, &answer);
  DialogBoxParamA(resources, "ApplDialogBox", nullptr, ApplDlgProc, 0);
  EXPECT_TRUE(allOnEnabled);
  // The field shows where the list goes on this computer, not the drive's Windows path.
  EXPECT_EQ(devicePath, PlatformMapPathStr("C:\\Projektek\\Minta.All\\Keszulek.Dbf"));
  EXPECT_TRUE(cableButtonOff);
  EXPECT_EQ(cablePathOff, "");
  EXPECT_TRUE(allOffDisabled) << "with all three lists off there is nothing to write";
  const DbflisterStateRecord& s = DbflisterState();
  EXPECT_EQ(s.devicesOn + s.cablesOn + s.terminalsOn, 0);
  EXPECT_STREQ(s.deviceName, "Eszkozok");
  EXPECT_EQ(s.changed, 2);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
  AutomationReset();
}

TEST(DbflisterDialog, TheStartTakesTheLibrarysNamesAndTheStateFilesOverThem) {
  AutomationReset();
  TempDrive drive;
  InstallationFileCopy(drive, "TarvoWin32/SegbaseRc.dll");
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(NAMES_TEST_RC, windows, sizeof windows), 0u);
  HINSTANCE names = LoadLibraryA(windows);
  ASSERT_NE(names, nullptr);
  ModuleResourceInstance() = names;
  FieldProject() = FieldProjectState{};
  DbflisterModuleStart();
  DataBaseStop();
  EXPECT_STREQ(DbflisterState().deviceName, "Eszkozlista");
  EXPECT_STREQ(DbflisterState().cableName, "Vezetekek");
  EXPECT_STREQ(DbflisterState().terminalName, "Kapcsok");

  DbflisterStateRecord stored = DbflisterState();
  std::strcpy(stored.cableName, "Kabelek");
  stored.changed = 2;
  char path[260];
  DbflisterStatePath(path, sizeof path);
  SaveDataState(path, &stored, sizeof stored);
  DbflisterModuleStart();
  DataBaseStop();
  EXPECT_STREQ(DbflisterState().cableName, "Kabelek");
  EXPECT_STREQ(DbflisterState().deviceName, "Eszkozlista");
  ModuleResourceInstance() = nullptr;
  FreeLibrary(names);
  AutomationReset();
}

// The project's close stores the page and its title block and frees them, and its redraw
// draws the title block: the start fills every step of the table before the project
// opens, so that none of them is left out unseen.
TEST(DbflisterDialog, TheStartFillsEveryProjectStepBeforeTheProjectOpens) {
  AutomationReset();
  TempDrive drive;
  InstallationFileCopy(drive, "TarvoWin32/SegbaseRc.dll");
  ProjectServicesDefaultsExtend(nullptr);
  ProjectServicesReset();
  FieldProject() = FieldProjectState{};
  DbflisterModuleStart();
  DataBaseStop();
  const auto slots = ServiceSlots(ProjectServices());
  for (size_t i = 0; i < slots.size(); ++i) EXPECT_NE(slots[i], nullptr) << "project service " << i;
  ProjectServicesDefaultsExtend(nullptr);
  ProjectServicesReset();
  AutomationReset();
}

}  // namespace
