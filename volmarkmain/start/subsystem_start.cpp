// The life of the electrical shell as the graphic base drives it: SubSystemMain at the
// main window's creation, SubSystemStartLoad at its first paint, SubSystemDestroy (the
// shell build) at the second, SubSystemSave and SubSystemClose at the end; the start
// thread with its start window and the updater start.
#include <cstdio>
#include <cstring>
#include <string>

#include "services/segbase_sequence.h"
#include "addon_modules.h"
#include "cp1250.h"
#include "drawing_file.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "floating_menus.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "plandata/stamp.h"
#include "message_box.h"
#include "record_api.h"
#include "routewise_channel.h"
#include "segbase.h"
#include "stores/project_title.h"
#include "selection_lists.h"
#include "shell_startup.h"
#include "subsystem_binding.h"
#include "terminal_v910_exports.h"
#include "log/log.h"
#include "marked_plans.h"
#include "menus/volmarkmain_menus.h"
#include "modulestart/modulestart.h"
#include "optical/optical.h"
#include "optical_data.h"
#include "pagetool/pagetool.h"
#include "projecttree/projecttree.h"
#include "qualified/qualified.h"
#include "qualified_db.h"
#include "records/records.h"
#include "services/services.h"
#include "context/shell_context.h"
#include "start_internal.h"
#include "volmark_toolbars.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {

StartState& Starting() {
  static StartState state;
  return state;
}

namespace {

constexpr char kResources[] = "\\TarvoWin32\\Volmark\\VolmarkMain";
constexpr char kModuleList[] = "\\TarvoWin32\\Volmark\\VolmarkSubsys.dat";
constexpr char kToolTipFile[] = "\\TarvoWin32\\Volmark\\VolmarkToolTip.Ini";
constexpr char kToolBarsResources[] = "\\TarvoWin32\\Volmark\\VolmarkToolBars";
constexpr char kWindowTitle[] = "TarvoCAD VOLMARK V10.1";
constexpr char kUserIni[] = "\\TarvoWin32\\UserSettings\\User.ini";
// How long the build waits for the start picture, in milliseconds.
constexpr DWORD kStartWindowWait = 10000;

bool LanguageIs(const char* code, const char* name) { return std::strcmp(code, name) == 0; }

void IniText(const char* section, const char* key, const char* fallback, char* out, int32_t size) {
  GetPrivateProfileStringA(section, key, fallback, out, static_cast<DWORD>(size), ShellHost()->MainIniPath);
}

void UserIniPath(char* path, int32_t size) { InsertDriveName(kUserIni, path, size); }

HWND StartWindow() { return Starting().startWindow; }

// When the library goes, the start window is closed as by OK; the project tree's start
// step follows the start window.
SubSystemStartRun& StartRun() {
  static SubSystemStartRun run{};
  run.startWindow = StartWindow;
  run.closeCommand = IDOK;
  run.afterStartWindow = ProjectTreeStartStep;
  return run;
}

void StartThreadEnd() {
  if (!Starting().startThread) return;
  Starting().startEndForced = true;
  SubSystemStartThreadEnd(&StartRun(), &Starting().startThread);
}

void ToolBarsLibraryLoad() {
  if (Starting().toolbarsLoaded) return;
  Starting().toolbarsLoaded = true;
  char rc[MAX_PATH] = {};
  BuildResourceLibraryName(kToolBarsResources, rc, sizeof rc);
  ToolBarsMain(ShellHost(), kToolTipFile, rc);
}

HMENU MenuLoad(const char* name) { return ShellResources() ? LoadMenuA(ShellResources(), name) : nullptr; }

// With the IEC 61850 system the station bus module comes before the general technical
// module, each behind a separator. The menus already give the general module one: a
// second beside it would show as an empty row between two lines.
void StationBusEntryInsert(HMENU menu) {
  HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
  if (!popup) return;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    if (GetMenuItemID(popup, i) != 32111) continue;
    char text[128];
    std::snprintf(text, sizeof text, "%s", "Állomásbusz"_cp.c_str());
    ElSysString(513, text, sizeof text);
    const bool behindSeparator = i > 0 && (GetMenuState(popup, static_cast<UINT>(i - 1), MF_BYPOSITION) & MF_SEPARATOR);
    if (!behindSeparator) InsertMenuA(popup, static_cast<UINT>(i++), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuA(popup, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, 32120, text);
    InsertMenuA(popup, static_cast<UINT>(i + 1), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    return;
  }
}

void MenuSet(HMENU menu) {
  if (!menu) return;
  SetMenu(ShellMainWindow(), menu);
  SubSysMenuModific(1);
}

// Opens the last project's database to learn its version; the project counts as
// unavailable when it does not open.
void ProjectDatabaseCheck() {
  if (ProjectAvailable() && ProjectDatabaseVersionRead() < 0) ProjectAvailableClear();
}

// The last project that the start found available is the one the project tree shows:
// it stays the current project, and with the field its settings name, the title names
// both, as it names them once a module that had the project open has ended.
void StartProjectShow() {
  const int32_t field = CurrentFieldNumber();
  if (!ProjectAvailable() || field < 1 || field > 254 || !ProjectTitleRecordsRead(field)) return;
  uint8_t* paths = SystemPathsRecord();
  std::memset(paths + kPathsProjectName, 0, sizeof kNoProject);
  std::memcpy(paths + kPathsProjectName, LastProjectName(), strnlen(LastProjectName(), sizeof kNoProject - 1));
  char projectWord[kTitleProjectWordSize] = {};
  char fieldWord[kTitleFieldWordSize] = {};
  ElSysString(105, projectWord, sizeof projectWord);
  ElSysString(106, fieldWord, sizeof fieldWord);
  SetWindowTextA(ShellMainWindow(), ProjectFieldTitle(projectWord, fieldWord).c_str());
}

void ShellBuild() {
  ApplDllVezMu* host = ShellHost();
  SetWindowTextA(ShellMainWindow(), kWindowTitle);
  ToolBarsLibraryLoad();
  SubSystemDataInit();
  EllRecord().OpticalSettings = OpticalSettingsTable();
  ElectricalTextBlockLoad();
  LoadAllToolBars();
  if (HWND combo = GetDlgItem(ShellMainWindow(), 1009)) ShowWindow(combo, SW_HIDE);
  PlanTextLibraryLoad();
  char imprint[128] = {};
  PlanString(107, imprint, sizeof imprint);
  StampImprintTranslationSet(imprint);
  MenuBars().volmark = MenuLoad("TarvoVolmark");
  MenuBars().sec = MenuLoad("TarvoVolmarkSec");
  MenuBars().minSec = MenuLoad("TarvoVolmarkMinSec");
  if (host->SystemOptionBits & 0x400) {
    StationBusEntryInsert(MenuBars().sec);
    StationBusEntryInsert(MenuBars().minSec);
  }
  OwnerDrawMenusBuild();
  FloatingMenuHooksInstall();
  MadeDesignationMenus();
  MenuSet(MenuBars().sec);
  ApplMenuIni(kModuleList);
  MenuSet(MenuBars().volmark);
  ApplMenuIni(kModuleList);
  CreateVolmarkMainToolbar();

  char first[8] = {};
  std::snprintf(first, sizeof first, "%s", host->RcLanguageSuffix);
  char folder[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\", folder, sizeof folder);
  {
    SegbaseSequence sequence;
    DataBaseStart(ShellMainWindow(), first, folder);
    ProjectFileCheck();
    StampAreaSettingsLoad();
    ProjectDatabaseCheck();
    ProjectStateLoad();
    LoadProjectGrafikSymbolTable();
    StartProjectShow();
    DataBaseStop();
  }

  const bool field = CurrentFieldNumber() >= 1 && CurrentFieldNumber() <= 254;
  MenuSet(field ? MenuBars().minSec : MenuBars().root);
  SetVolmarkROOT_Toolbar(field ? 0 : 1);
  CreateVolmarkROOT_Toolbar();

  UserSelectionStart();
  ModuleMenuEnable();
  DisabledAllModulToolBar();
  if (ShellResources()) {
    Ell& ell = EllRecord();
    ell.CursorDel = LoadCursorA(ShellResources(), "CursorDel");
    ell.CursorNot = LoadCursorA(ShellResources(), "CursorNot");
    ell.CursorSort = LoadCursorA(ShellResources(), "CursorSort");
  }
  ToolTipSettingsLoad();
  ModuleGridsLoad();
  // The bar to end with: the full root menu with a field, the short one without.
  Starting().built = true;
  MenuSet(field ? MenuBars().root : MenuBars().minSec);
}

// The start picture comes up on the start thread; the main window's first paint reads
// the system state and may show a box (a state file that cannot be read). The start waits
// until the picture is on the screen, so that such a box comes after it and stands above
// it. The start window needs nothing of this thread to open; a start thread that ends or
// a picture that does not come within seconds ends the wait.
void StartWindowAwait() {
  HANDLE thread = Starting().startThread;
  if (!thread) return;
  const DWORD begun = GetTickCount();
  while (!Starting().startShown && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT &&
         GetTickCount() - begun < kStartWindowWait)
    Sleep(2);
}

}  // namespace

}  // namespace volmark

using namespace volmark;

// The resource library is loaded with the library: without it no menu, dialog or text
// of the shell exists, and the library refuses to load. A program that links the
// library (a test program) maps it before the base knows an installation root, and the
// name comes without a drive: there is no installation to load from yet, and nothing
// to report to a designer.
__attribute__((constructor)) static void VolmarkMainAttach() {
  if (ShellResources()) return;
  char path[MAX_PATH] = {};
  SetSystemRcName(kResources, path, sizeof path);
  if (path[0] && path[1] != ':') return;
  ShellResourcesSet(path[0] ? LoadLibraryA(path) : nullptr);
  if (!ShellResources()) BaseMessageBox(GetFocus(), path, "LoadLibrary ERROR", 0);
}

__attribute__((destructor)) static void VolmarkMainDetach() {
  if (ShellResources()) FreeLibrary(ShellResources());
  ShellResourcesSet(nullptr);
}

namespace {

// The kit's page lists, which the project tree loads, reach the shell's own page tool,
// difference display and tree; its lists show the shell's placeholder text.
void KitServicesInstall() {
  ShellServices services{};
  services.applPageToolSet = ApplPageToolSet;
  services.isDifferent = IsDiffrent;
  services.clearProjectTreePagesState = ClearProjectTreePagesState;
  services.newVersionDetectedError = NewVersionDetectedError;
  services.isThisCableOptical = IsThisCableOptical;
  services.stateFileWriteFailed = StateFileWriteFailed;
  ShellServicesInstall(services);
  char placeholder[260] = {};
  ElSysString(142, placeholder, sizeof placeholder);
  ListCtrlPlaceholderTextSet(placeholder);
}

// Every start in the system log has its stop, also that of a system ended before a
// designer was chosen (the login cancelled, the session ended during it).
bool g_startLogged = false;

void SystemStartLog() {
  SystemLogMap("System start", nullptr);
  g_startLogged = true;
}

void SystemStopLog() {
  if (!g_startLogged) return;
  g_startLogged = false;
  SystemLogMap("System stop", nullptr);
}

}  // namespace

TARVO_EXPORT int32_t SubSystemMain(ApplDllVezMu* host) {
  ShellHostSet(host);
  if (!SubSystemHostRecordCheck(host)) return 0;
  if (!ShellResources()) {
    PostMessageA(host->MainWindowHandle, WM_COMMAND, 104, 0);
    return 0;
  }
  // The module library compiled into the shell serves it with the shell's records.
  ModuleGlobals& module = ModuleGlobalsRecord();
  module.host = host;
  module.ell = &EllRecord();
  KitServicesInstall();
  // The V9.10 terminal tables read for one project are not another's.
  ProjectStateLoadHookSet(GetTerminalManufacturerFrom_V910_Close);
  host->LayerDeletionSwitch = 1;
  ShellMainWindowSet(host->MainWindowHandle);
  host->SystemOptionBits = 0x1 | 0x2 | 0x8;
  host->MouseModeBits |= 0x2;
  host->PageToolHook = PageToolCallback;
  host->AttribListHook = MarkerDesignationDescribe;
  host->ElementCommandHook = MarkerDesignationDelete;
  char userIni[MAX_PATH] = {};
  UserIniPath(userIni, sizeof userIni);
  char pageTool[4] = {};
  GetPrivateProfileStringA("PageTool", "Is", "+", pageTool, sizeof pageTool, userIni);
  if (pageTool[0] == '+') host->SystemOptionBits |= 0x4;
  PageToolCallback(1, nullptr);

  char standard[16] = {};
  IniText("system", "Standard", "*", standard, sizeof standard);
  if (std::strcmp(standard, "GOST") == 0) {
    host->SystemOptionBits |= 0x10000 | 0x80000 | 0x100000;
  } else {
    if (LanguageIs(host->SecondLanguageCode, "Eng") || LanguageIs(host->SecondLanguageCode, "Rus"))
      host->SystemOptionBits |= 0x100000;
    if (LanguageIs(host->RcLanguageSuffix, "Eng") || LanguageIs(host->RcLanguageSuffix, "Rus"))
      host->SystemOptionBits |= 0x80000;
  }
  char special[16] = {};
  IniText("system", "SpecSystem", "*", special, sizeof special);
  if (std::strcmp(special, "PLANWISE") == 0) host->SystemOptionBits |= 0x400;

  Starting().buildDone = false;
  Starting().startShown = false;
  Starting().timerElapsed = false;
  Starting().startEndForced = false;
  ShellUserSelectedSet(false);
  SubSystemStartRun& run = StartRun();
  run.host = host;
  run.resources = ShellResources();
  run.mainWindow = ShellMainWindow();
  run.startWindowProc = StartWindowProc;
  ProjectTreeStartStepExpect(true);
  if (HANDLE thread = SubSystemStartThreadBegin(&run)) Starting().startThread = thread;
  else ProjectTreeStartStepExpect(false);
  StartWindowAwait();
  return 1;
}

TARVO_EXPORT void SubSystemStartLoad(void) {
  ApplDllVezMu* host = ShellHost();
  if (!host) return;
  host->ApplFunctionId = -1;
  all_grafik_layers_clear();
  Ell& ell = EllRecord();
  // The host record has no installation identification text: the base's version stands
  // for it at the head of the log lines.
  char version[64] = {};
  GetBaseSystemVersion(version, sizeof version);
  std::memset(ell.Identification.FurtherText, 0, sizeof ell.Identification.FurtherText);
  std::snprintf(ell.Identification.FurtherText, sizeof ell.Identification.FurtherText, "%s", version);
  ell.ModuleNumber = ELL_MODULE_NONE;
  SystemStartLog();

  DifferenceWordSet(0);
  char value[80] = {};
  IniText("system", "Diffrent", "No", value, sizeof value);
  if (std::strcmp(value, "Yes") == 0) DifferenceWordSet(DifferenceWord() | 0x1);
  IniText("Diffrent", "Path", "*", value, sizeof value);
  if (value[0] && std::strcmp(value, "*") != 0) DifferenceWordSet(DifferenceWord() | 0x2);
  if (host->SystemOptionBits & 0x400) host->SystemOptionBits |= 0x800 | 0x1000;
  DifferenceWordSet(DifferenceWord() | 0x10000);
  ToolBarsLibraryLoad();
  if (host->RcLanguageSuffix[0] || host->SecondLanguageCode[0]) DifferenceWordSet(DifferenceWord() & ~0x1);

  char helpDialogs[MAX_PATH] = {};
  SetSystemHelpName("UsersGuide", helpDialogs, sizeof helpDialogs);
  const char* system = (host->SystemOptionBits & 0x400) ? "UsersGuide-Baylogic"
                       : (DifferenceWord() & 0x1)     ? "UsersGuide-SORAN"
                                                        : "UsersGuide";
  char helpSystem[MAX_PATH] = {};
  SetSystemHelpName(system, helpSystem, sizeof helpSystem);
  HelpFilesSet(helpDialogs, helpSystem);
  SetDrawingSize();
}

TARVO_EXPORT void SubSystemDestroy(void) {
  HWND main = ShellMainWindow();
  if (!main || Starting().built) return;
  if (HWND window = Starting().startWindow) PostMessageA(window, WM_PAINT, 0, 0);
  Starting().replacedMenu = GetMenu(main);
  if (!MenuBars().root) MenuBars().root = MenuLoad("TarvoWin");
  ShellBuild();
  Starting().buildDone = true;
  // The empty drawing the start leaves is no change of the user's: the exit asks about
  // the drawing only when the user changed it.
  if (ApplDllVezMu* host = ShellHost()) {
    if (host->DrawingPositionRecord) host->DrawingPositionRecord->changed = 0;
    if (host->DrawingSettingsRecord) host->DrawingSettingsRecord->Modified = 0;
  }
  bool deferred = false;
  {
    std::lock_guard<std::mutex> guard(Starting().startLock);
    deferred = Starting().startEndDeferred;
    Starting().startEndDeferred = false;
  }
  if (Starting().timerElapsed || deferred)
    if (HWND window = Starting().startWindow) PostMessageA(window, WM_COMMAND, IDOK, 0);
}

TARVO_EXPORT int32_t SubSystemSave(int32_t ask) {
  ApplDllVezMu* host = ShellHost();
  if (!host) return 0;
  if (!ShellUserSelected()) {
    SystemStopLog();
    return 0;
  }
  // A drawing that was not saved keeps the program running with it.
  if (DrawingExitSave() != 0) return 1;
  LogViewerClose();
  ToolTipSettingsSave();
  ModuleGridsSave();
  if (ask && ProjectNamed(LastProjectName())) {
    // A question to answer, not a fault: the question's icon with its Yes and No.
    if (VolmarkBoxQuestion(ShellMainWindow(), ShellResources(), 1005, LastProjectName(), MB_ICONQUESTION, MB_YESNO) ==
        IDNO)
      return 1;
  }
  // Everything that points into this library goes, whatever was asked: the library may
  // be freed after the close.
  DeleteFloatingMenuBmp();
  OwnerDrawMenusFree();
  host->FloatingMenuHook = nullptr;
  host->PointInputMenuHook = nullptr;
  host->PageBarHook = nullptr;
  host->PageToolHook = nullptr;
  host->AttribListHook = nullptr;
  host->ElementCommandHook = nullptr;
  char userIni[MAX_PATH] = {};
  UserIniPath(userIni, sizeof userIni);
  char stored[4] = {};
  GetPrivateProfileStringA("PageTool", "Is", "", stored, sizeof stored, userIni);
  const char* flag = (host->SystemOptionBits & 0x4) ? "+" : "-";
  if (std::strcmp(stored, flag) != 0) WritePrivateProfileStringA("PageTool", "Is", flag, userIni);
  PageToolDestroy();
  DifferenceSettingsSave(EllRecord().DifferenceBlock);
  char mode[16];
  std::snprintf(mode, sizeof mode, "%d", static_cast<int>(*EllRecord().FieldGroupWindowMode));
  if (static_cast<int32_t>(GetPrivateProfileIntA("FieldGroups", "WindowMode", -1, userIni)) !=
      *EllRecord().FieldGroupWindowMode)
    WritePrivateProfileStringA("FieldGroups", "WindowMode", mode, userIni);
  SystemStopLog();
  return 0;
}

// A forced end of the session: the modules end, and the system log closes the start,
// also while the designer selection is still open and nothing else is saved.
TARVO_EXPORT void SubSystemSessionEnd(void) {
  ModuleEndAtClose();
  SystemStopLog();
}

TARVO_EXPORT void SubSystemClose(void) {
  ApplDllVezMu* host = ShellHost();
  if (!host) return;
  StartThreadEnd();
  ModuleEndAtClose();
  ModuleUnload();
  if (Starting().built) {
    char path[MAX_PATH] = {};
    ApplicationStatePath(path, sizeof path);
    SaveApplicationState(path, 0);
  }
  HWND main = ShellMainWindow();
  HMENU shown = main ? GetMenu(main) : nullptr;
  for (HMENU* menu : {&MenuBars().root, &MenuBars().volmark, &MenuBars().sec, &MenuBars().minSec}) {
    if (!*menu) continue;
    if (shown == *menu) SetMenu(main, Starting().replacedMenu);
    DestroyMenu(*menu);
    *menu = nullptr;
  }
  ClearVolmarkMainToolbar();
  if (Starting().built) {
    char path[MAX_PATH] = {};
    InsertDriveName("\\TarvoWin32\\Volmark\\System.Sta", path, sizeof path);
    SaveDataState(path, SystemPathsRecord(), ELL_SYSTEM_PATHS_SIZE);
  }
  QualifiedStatesSaveAndFree();
  ProjectTreeShellClose();
  // A close without a save before it (a failed start) leaves the hooks behind, and the
  // page tool, whose window procedure goes with the library.
  PageToolDestroy();
  OwnerDrawMenusFree();
  host->FloatingMenuHook = nullptr;
  host->PointInputMenuHook = nullptr;
  host->PageBarHook = nullptr;
  host->PageToolHook = nullptr;
  host->AttribListHook = nullptr;
  host->ElementCommandHook = nullptr;
  Ell& ell = EllRecord();
  if (ell.PageChangedBitmap) DeleteObject(ell.PageChangedBitmap);
  ell.PageChangedBitmap = nullptr;
  CloseAllToolBars();
  Starting().toolbarsLoaded = false;
  PlanTextLibraryFree();
  Starting().built = false;
  ShellUserSelectedSet(false);
}
