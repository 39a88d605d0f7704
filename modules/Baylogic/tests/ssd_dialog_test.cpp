// The SSD dialog on its real template: the SSD file's name and folder from the settings,
// the settings file, the analyze page's ranges, the missing file's message, and the
// integration tool started on the project database by a stand-in program at the
// configured path, with the dialog blocked while it runs and the database reopened
// after it.
#include "ssd/ssd_dialog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../../modulelib/stationbus/tests/ssd_fixture.h"
#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "message_pump.h"
#include "platform_paths.h"
#include "ssd/integration_tool.h"
#include "ssd/ssd_dialog_state.h"
#include "ssd/ssd_settings.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_database.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"
#include "win32_registry.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

std::string FileText(const std::string& path) { return SsdFileText(path); }

class SsdDialogTest : public SsdModuleTest {
 protected:
  void SetUp() override {
    SsdModuleTest::SetUp();
    InstallProjectScripts();
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    host_->MainWindowHandle = main_;
    ModuleInstallRootSet("C:\\");
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Mintaprojekt");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit().currentField = 3;
    ProjectState().projectWritable = 1;
    fs::create_directories(drive_.Linux("Data/Mintaprojekt.All"));
    fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    SsdSettingsCurrent() = SsdSettings{};
    SsdSettingsAsRead() = SsdSettings{};
    SsdDialog().tab = 0;
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    DestroyWindow(main_);
    SsdModuleTest::TearDown();
  }
  std::string Path() {
    char path[kFieldPathSize] = {};
    SsdFilePath(path);
    return path;
  }
  // A stand-in for the outside program: it records its arguments, waits a moment and
  // ends.
  void StandInProgram(const std::string& relative) {
    const std::string path = drive_.Linux(relative);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\nsleep 0.4\nprintf '%s\\n' \"$@\" > '" << drive_.Linux("linkmaster-args.txt")
                        << "'\n";
    chmod(path.c_str(), 0755);
  }
  int Beeps() {
    int n = 0;
    for (int i = AutomationLogFind(AUTOMATION_BEEP, "", 0); i >= 0; i = AutomationLogFind(AUTOMATION_BEEP, "", i + 1)) ++n;
    return n;
  }

  HWND main_ = nullptr;
};

TEST_F(SsdDialogTest, TheFileNameAndFolderComeFromTheSettings) {
  SsdSettings& s = SsdSettingsCurrent();
  std::strcpy(FieldProject().projectName, "Egy nagyon hosszú projektnév"_cp);
  EXPECT_EQ(Path(), "C:\\Data\\Egy nagyon hosszú projektnév.All\\MEZO__3\\Egy nagyon hosszú pr.Ssd"_cp.view());
  s.pathMod = 1;
  EXPECT_EQ(Path(), "C:\\Data\\Egy nagyon hosszú projektnév.All\\Egy nagyon hosszú projektnév.Ssd"_cp.view());
  s.pathMod = 2;
  std::strcpy(s.fileName, "Alallomas");
  EXPECT_EQ(Path(), "C:\\TarvoWin32\\Tmp\\Alallomas.Ssd");
  std::strcpy(s.path, "D:\\Export\\");
  EXPECT_EQ(Path(), "D:\\Export\\Alallomas.Ssd");
  EXPECT_EQ(SsdFileExists(), 0);
}

// Read at the start with the defaults of a missing file; written at the end, a value
// that was changed is stored and the others stay out of the file.
TEST_F(SsdDialogTest, TheSettingsFileKeepsWhatChanged) {
  ReadSsdSettingsIni(1);
  const SsdSettings& s = SsdSettingsCurrent();
  EXPECT_EQ(s.pathMod, 0);
  EXPECT_STREQ(s.errorFile, "SSD-Error");
  EXPECT_STREQ(s.importErrorFile, "SCD-Error");
  EXPECT_DOUBLE_EQ(s.smallRadius, 1.5);
  EXPECT_DOUBLE_EQ(s.fltDelta, 0.01);
  EXPECT_EQ(s.draw, 0);
  SsdSettingsCurrent().pathMod = 2;
  SsdSettingsCurrent().smallRadius = 2.25;
  ReadSsdSettingsIni(0);
  const std::string ini = FileText(drive_.Linux("TarvoWin32/UserSettings/IEC-Planwise.Ini"));
  EXPECT_NE(ini.find("[SSD-Export]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("PathMod=2"), std::string::npos) << ini;
  EXPECT_NE(ini.find("SmallRadius=2.25"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("FLT_DELTA"), std::string::npos) << ini;
  SsdSettingsCurrent() = SsdSettings{};
  ReadSsdSettingsIni(1);
  EXPECT_EQ(SsdSettingsCurrent().pathMod, 2);
  EXPECT_DOUBLE_EQ(SsdSettingsCurrent().smallRadius, 2.25);
}

// The evaluation page on its template: a radius typed as 7 is set to 5 with a beep and
// its + button is disabled; the tolerance stepped down from 0.001 beeps and stays.
TEST_F(SsdDialogTest, TheAnalyzePageKeepsItsRanges) {
  SsdDialog().tab = 3;
  SsdSettingsCurrent().fltDelta = 0.001;
  struct Seen {
    std::string radius, delta;
    BOOL up = TRUE, deltaDown = TRUE;
  } seen;
  // What the page shows is read before the dialog closes.
  AutomationAnswerDialog(
      "IEC_61850_SSD_Dlg_Box",
      [](HWND dialog, const char*, void* context) {
        auto* out = static_cast<Seen*>(context);
        HWND page = SsdDialog().page;
        AutomationSetText(dialog, 32403, "7");
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(32403, EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, 32403)));
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(32304, BN_CLICKED), 0);
        char text[32];
        AutomationGetText(dialog, 32403, text, sizeof text);
        out->radius = text;
        AutomationGetText(dialog, 32404, text, sizeof text);
        out->delta = text;
        out->up = IsWindowEnabled(GetDlgItem(page, 32203));
        out->deltaDown = IsWindowEnabled(GetDlgItem(page, 32304));
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  IecSsdCommand();
  EXPECT_EQ(seen.radius, "5.00");
  EXPECT_FALSE(seen.up);
  EXPECT_EQ(seen.delta, "0.001");
  EXPECT_FALSE(seen.deltaDown);
  EXPECT_DOUBLE_EQ(SsdSettingsCurrent().smallRadius, 5.0);
  EXPECT_DOUBLE_EQ(SsdSettingsCurrent().fltDelta, 0.001);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_DOUBLE_EQ(SmallRadiusStep(1), 5.0);
  EXPECT_DOUBLE_EQ(SmallRadiusStep(-1), 4.99);
  EXPECT_DOUBLE_EQ(FltDeltaTyped(0), 0.001);
}

// A missing file is not handed to the shell (the user gets message 304 instead); a
// written one is opened with "open".
TEST_F(SsdDialogTest, OnlyAWrittenSsdFileIsOpened) {
  ShellLogClear();
  OpenSsdFile(main_);
  EXPECT_EQ(ShellLogCount(), 0);
  fs::create_directories(drive_.Linux("Data/Mintaprojekt.All/MEZO__3"));
  std::ofstream(drive_.Linux("Data/Mintaprojekt.All/MEZO__3/Mintaprojekt.Ssd")) << "<SCL/>";
  EXPECT_EQ(SsdFileExists(), 1);
  OpenSsdFile(main_);
  ASSERT_EQ(ShellLogCount(), 1);
  char line[512] = {};
  ShellLogGet(0, line, sizeof line);
  EXPECT_NE(std::string(line).find("open C:\\Data\\Mintaprojekt.All\\MEZO__3\\Mintaprojekt.Ssd"), std::string::npos)
      << line;
}

// The folder button: a cancelled choice leaves "Path" empty (the settings do not differ
// from the copy read at start); a choice stores the chosen folder. The dialog carries
// the folder caption.
TEST_F(SsdDialogTest, TheFolderButtonChangesThePathOnlyOnAChoice) {
  SsdSettingsCurrent().pathMod = 2;
  SsdSettingsAsRead() = SsdSettingsCurrent();
  struct Seen {
    std::string afterCancel, afterChoice;
  } seen;
  AutomationAnswerDialog(
      "IEC_61850_SSD_Dlg_Box",
      [](HWND, const char*, void* context) {
        auto* out = static_cast<Seen*>(context);
        HWND page = SsdDialog().page;
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(32115, BN_CLICKED), 0);
        out->afterCancel = SsdSettingsCurrent().path;
        AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Data\\Alallomas.Ssd");
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(32115, BN_CLICKED), 0);
        out->afterChoice = SsdSettingsCurrent().path;
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  IecSsdCommand();
  EXPECT_EQ(seen.afterCancel, "");
  EXPECT_EQ(seen.afterChoice, "C:\\Data\\");
  const int cancelled = AutomationLogFind(AUTOMATION_COMMON_DIALOG, "GetOpenFileNameA", 0);
  ASSERT_GE(cancelled, 0);
  AutomationEvent event{};
  ASSERT_TRUE(AutomationLogGet(cancelled, &event));
  EXPECT_EQ(event.result, 0);
  EXPECT_NE(std::string(event.caption).find("Az SSD fájl mappájának kiválasztása"), std::string::npos) << event.caption;
  EXPECT_GE(AutomationLogFind(AUTOMATION_COMMON_DIALOG, "GetOpenFileNameA", cancelled + 1), 0);
}

TEST_F(SsdDialogTest, TheIntegrationToolIsFoundUnderTheRootOrInTheProgramFiles) {
  char path[520];
  EXPECT_EQ(FindIntegrationToolPath(path), 0);
  EXPECT_STREQ(path, "c:\\Program Files (x86)");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char folder[] = "D:\\Programok";
  RegSetValueExA(key, "ProgramFilesDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), sizeof folder);
  RegCloseKey(key);
  EXPECT_EQ(FindIntegrationToolPath(path), 0);
  EXPECT_STREQ(path, "D:\\Programok");
  StandInProgram("TarvoWin32/Linkmaster.exe");
  EXPECT_EQ(FindIntegrationToolPath(path), 1);
  EXPECT_STREQ(path, "C:\\TarvoWin32\\Linkmaster.exe");
  EXPECT_EQ(IntegrationToolCommandLine(), " -linkmaster C:\\Data\\Mintaprojekt.All\\Mintaprojekt.sqlite");
  std::strcpy(FieldProject().projectFolder, "C:\\Saját projektek\\"_cp);
  EXPECT_EQ(IntegrationToolCommandLine(),
            " -linkmaster \"C:\\Saját projektek\\Mintaprojekt.All\\Mintaprojekt.sqlite\""_cp.view());
}

// The database path reaches the started program as one argument whatever its folder
// holds: a tab, a quote, a backslash before a quote.
TEST_F(SsdDialogTest, TheIntegrationToolTakesTheDatabasePathAsOneArgumentWhateverItHolds) {
  StandInProgram("TarvoWin32/Linkmaster.exe");
  for (const char* folder : {"C:\\Data\\", "C:\\Tab\there\\", "C:\\Id\"ez\"et\\", "C:\\a\\\"b\\",
                             "C:\\Sz \\\\"}) {
    std::strcpy(FieldProject().projectFolder, folder);
    const std::string database = std::string(folder) + "Mintaprojekt.All\\Mintaprojekt.sqlite";
    fs::remove(drive_.Linux("linkmaster-args.txt"));
    std::string line = IntegrationToolCommandLine();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA("C:\\TarvoWin32\\Linkmaster.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process))
        << folder;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(FileText(drive_.Linux("linkmaster-args.txt")), database + "\n") << folder;
  }
}

// Page C starts the stand-in on the project database: the database is closed while it
// runs, the dialog refuses Close, Cancel and a tab change with a beep, and when the
// program has ended the database is open again and the page usable.
TEST_F(SsdDialogTest, TheIntegrationToolRunsOnTheClosedProjectDatabase) {
  ProjectSqlOpen();
  ASSERT_NE(SqlSlot(0)->connection, nullptr);
  StandInProgram("TarvoWin32/Linkmaster.exe");
  SsdDialog().tab = 2;
  struct Seen {
    bool closedWhileRunning = false, noticeShown = false, stillOpen = false, restored = false, reopened = false,
         tabKept = false;
    int beeps = 0;
  } seen;
  AutomationAnswerDialog(
      "IEC_61850_SSD_Dlg_Box",
      [](HWND dialog, const char*, void* context) {
        auto* out = static_cast<Seen*>(context);
        HWND page = SsdDialog().page;
        AutomationClick(page, IDOK);
        out->noticeShown = PumpUntil([page] {
          return SsdDialog().integrationBusy != 0 && IsWindowVisible(GetDlgItem(page, kIntegrationNotice)) &&
                 !IsWindowEnabled(GetDlgItem(SsdDialog().dialog, IDOK));
        });
        out->closedWhileRunning = SqlSlot(0)->connection == nullptr;
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        NMHDR change{GetDlgItem(dialog, kSsdTabControl), kSsdTabControl, static_cast<UINT>(TCN_SELCHANGING)};
        SendMessageA(dialog, WM_NOTIFY, kSsdTabControl, reinterpret_cast<LPARAM>(&change));
        out->tabKept = GetWindowLongPtrA(dialog, DWLP_MSGRESULT) == TRUE && SsdDialog().tab == 2;
        out->stillOpen = IsWindow(dialog) && SsdDialog().dialog == dialog;
        PumpUntil([page] { return SsdDialog().integrationBusy == 0 && IsWindowVisible(GetDlgItem(page, IDOK)); });
        Pump(50);
        out->restored = IsWindowEnabled(GetDlgItem(dialog, IDOK)) && !IsWindowVisible(GetDlgItem(page, kIntegrationNotice));
        out->reopened = SqlSlot(0)->connection != nullptr;
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  IecSsdCommand();
  EXPECT_TRUE(seen.closedWhileRunning);
  EXPECT_TRUE(seen.noticeShown);
  EXPECT_TRUE(seen.stillOpen);
  EXPECT_TRUE(seen.tabKept);
  EXPECT_TRUE(seen.restored);
  EXPECT_TRUE(seen.reopened);
  EXPECT_GE(Beeps(), 3);   // Cancel, Close and the tab change
  EXPECT_EQ(FileText(drive_.Linux("linkmaster-args.txt")), "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.sqlite\n");
}

// A run whose element collection stops (no device catalogue on this drive): no SSD file
// is written, the stop stands in the "SSD-Error" log and the worker closes its window.
TEST_F(SsdDialogTest, AStoppedRunWritesNoFileAndClosesItsWindow) {
  ErrorLogCapture log(drive_);
  fs::create_directories(drive_.Linux("Data/Mintaprojekt.All/MEZO__3"));
  WorkerKeepRunningSet(1);
  AutomationAnswerDialog("SSD_CreateBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
  RunSsdExport(nullptr);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SSD_CreateBox", 0), 0);
  EXPECT_EQ(Worker().busy, 0);
  EXPECT_EQ(SsdFileExists(), 0);
  const std::string text = FileText(drive_.Linux("Data/Mintaprojekt.All/MEZO__3/SSD-Error.txt"));
  EXPECT_NE(text.find("IEC 61850 SSD export"_cp.c_str()), std::string::npos) << text;
  EXPECT_NE(text.find("A feladatot a felhasználó megszakította."_cp.c_str()), std::string::npos) << text;
  // A second start while a run is busy beeps.
  Worker().busy = 1;
  const int beeps = Beeps();
  RunSsdExport(nullptr);
  EXPECT_EQ(Beeps(), beeps + 1);
  Worker().busy = 0;
  WorkerKeepRunningSet(1);
}

// A field this instance has read-only (another one holds it, or the project): the export
// says so once and writes nothing of the field, not the SSD, its logs or a field file.
TEST_F(SsdDialogTest, AReadOnlyFieldGetsNothingWrittenAndIsToldOnce) {
  ErrorLogCapture log(drive_);
  fs::create_directories(drive_.Linux("Data/Mintaprojekt.All/MEZO__3"));
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(drive_.Linux("Data")))
      names.push_back(entry.path().string() + " " + std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
    return names;
  };
  for (const bool fieldHeld : {true, false}) {
    SCOPED_TRACE(fieldHeld ? "the field is held" : "the project is held");
    FieldUnit().fieldOpen = 1;
    FieldUnit().fieldWritable = fieldHeld ? 0 : 1;
    ProjectState().projectWritable = fieldHeld ? 1 : 0;
    const std::vector<std::string> before = files();
    AutomationLogClear();
    WorkerKeepRunningSet(1);
    AutomationAnswerDialog("SSD_CreateBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
    RunSsdExport(nullptr);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "SSD_CreateBox", 0), -1) << "no run starts";
    const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "csak olvasásra vannak megnyitva", 0);
    EXPECT_GE(told, 0);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", told + 1), -1) << "told once";
    EXPECT_EQ(files(), before);
    EXPECT_EQ(SsdFileExists(), 0);
  }
  FieldUnit().fieldOpen = 0;
  FieldUnit().fieldWritable = 1;
  ProjectState().projectWritable = 1;
}

}  // namespace
