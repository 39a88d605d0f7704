// State of the electrical shell shared by its units (not exported), and the units'
// internal entry points.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "appl_dll_vez_mu.h"
#include "ell.h"
#include "volmarkmain.h"
#include "win32.h"

struct OpticalSettings;

namespace volmark {

// Offsets of the system paths record ("System.Sta", 881 bytes) that the shell reads.
constexpr int32_t kPathsProjectName = 1;     // 17 bytes, sixteen dots = none
constexpr int32_t kPathsCentralFolder = 18;  // 64 bytes each
constexpr int32_t kPathsDataFolder = 82;
constexpr int32_t kPathsProjectsFolder = 146;
constexpr int32_t kPathsManufacturersFolder = 210;
constexpr int32_t kPathsFolderSize = 64;
constexpr int32_t kPathsLastProject = 848;   // 33 bytes
constexpr int32_t kPathsLastProjectSize = 33;
constexpr char kNoProject[] = "................";

// The byte of the main settings record that names the current field (0 or 255: none).
constexpr int32_t kSettingsCurrentField = 13;
constexpr int32_t kSettingsOptionFlags = 8988;

// The current project database's version code.
constexpr int32_t kProjectDataVersionCurrent = 39;

struct ShellGlobals {
  ApplDllVezMu* host = nullptr;
  HWND mainWindow = nullptr;
  HINSTANCE resources = nullptr;     // "\TarvoWin32\Volmark\VolmarkMain" + "Rc.dll"
  HINSTANCE planTexts = nullptr;     // "\TarvoWin32\Volmark\VolmarkPlan" + "Rc.dll"
  HMENU rootMenu = nullptr;          // "TarvoWin"
  HMENU volmarkMenu = nullptr;       // "TarvoVolmark"
  HMENU secMenu = nullptr;           // "TarvoVolmarkSec"
  HMENU minSecMenu = nullptr;        // "TarvoVolmarkMinSec"
  HMENU replacedMenu = nullptr;      // the main window's menu before the shell
  bool toolbarsLoaded = false;
  bool built = false;
  bool projectAvailable = false;
  HANDLE startThread = nullptr;
  // Shared with the start thread: each is written by one side only.
  std::atomic<bool> buildDone{false};
  std::atomic<bool> timerElapsed{false};
  std::atomic<HWND> startWindow{nullptr};
  // The start window ends on its own thread; while the user selection stands over it the
  // end waits, so that the selection is never taken down with its owner.
  std::mutex startLock;
  bool userSelecting = false;
  bool startEndDeferred = false;
  // Set when the library unloads: the start window ends whatever stands over it.
  std::atomic<bool> startEndForced{false};
  std::atomic<int32_t> updaterStarts{0};
  // The start window's place (x, y, width, height), recorded when it opens.
  std::atomic<int32_t> startRect[4] = {};
  // Set when the designer and user selection has ended: the shell is ready.
  std::atomic<bool> userSelected{false};
  // The difference-display word (the host record has no slot for it).
  int32_t differenceWord = 0;
  char helpDialogs[MAX_PATH] = {};
  char helpSystem[MAX_PATH] = {};
  // The active module.
  HMODULE module = nullptr;
  EllApplMainProc moduleEntry = nullptr;
  int32_t activeModuleCommand = 0;   // `ActiveModuleCommand`: 0 after an unload
  MainGrafikFunkction mainGrafik = nullptr;
};
ShellGlobals& G();

// The record and its static sub-blocks.
Ell& EllRecord();
uint8_t* SystemPathsRecord();
// The optical settings table that `Ell` points to.
::OpticalSettings* OpticalSettingsTable();
uint8_t* MainSettingsRecord();
bool ProjectNamed(const char* name);
const char* LastProjectName();

// Creation of `Ell` (`SubSystemDataInit`).
void SubSystemDataInit();
// The system paths record: defaults, then the main ini's folders; the project check.
void SystemPathsDefaults();
void SystemPathsFromIni();
// The difference display's folder, switches and colours into the word and the block,
// and written back to "User.ini" where they changed.
void DifferenceSettingsLoad(uint8_t* block);
void DifferenceSettingsSave(const uint8_t* block);
void ProjectFileCheck();
// The path of a project's file: the projects folder, the name with ".All", the name
// again and the ending.
void ProjectFilePathMake(const char* name, const char* ending, char* out, int32_t size);
// The stamp area of foreign-language and GOST pages into the base's record.
void StampAreaSettingsLoad();
// Opens the last project's database on a free unit; its version code, or -1.
// Also stores the single-line project kind of that database in `Ell`.
int32_t ProjectDatabaseVersionRead();
// The utility-specific single-line kind of the project database on the unit (0 none, 1
// or 2), with the utility's centre folder in `Ell`.
int32_t SingleLineKindOf(int32_t unit);
// The main settings record "Project.Sta" of the user settings folder.
void ProjectStateLoad();
int32_t CurrentFieldNumber();
// The option flags word of the main settings record (bit 0x1 in difference mode).
int32_t SettingsOptionWord();
int32_t CurrentFieldPlanKind();

// Module start and unload.
void LoadModuleByCommand(int32_t commandId);
void ModuleUnload();
// Puts or takes the check mark of a module command in the four menus.
void ModuleMenuCheck(int32_t commandId, bool checked);

// A system error: with a window first the box, in every case the line of the system
// log, both with "[S%04i]", the area, the action and the detail.
void LogSystemError(int32_t number, HWND window, const char* area, const char* action, const char* detail);
// The kind settings of the qualified databases written back at the close, the logos freed.
void QualifiedStatesSaveAndFree();

// The floating-menu builders of the host: the shell's while no module runs, the
// command menu while one runs.
void FloatingMenuHooksInstall();
// The page bar's buttons on the toolbar from the page flags (a non-zero flag greys all
// four while the running command prohibits page operations).
void PageBarsToolbarSync(int32_t flag);
void ModuleFloatingMenuHooksInstall();
// The shell's floating menu while no module runs, filled into a popup.
int32_t ShellRootFloatingMenu(HMENU popup);
// The command texts of the floating menus, loaded once.
void CommandMenuTextsLoad();
// The current owner-draw table (-1: none), and an entry of it by id.
int32_t CurrentMenuTable();
const MenuEntry* CurrentMenuEntry(int32_t id);
bool OwnerDrawMenusOn();

// The tooltip settings of "User.ini", read at the build and written back when changed.
void ToolTipSettingsLoad();
void ToolTipSettingsSave();

// The module grids, context texts and colour flags of "User.ini".
void ModuleGridsLoad();
void ModuleGridsSave();

// The owner-draw tables: the host's from the shell's menu bar "TarvoVolmark" (its entry
// 1642 deleted), the shell's bars attached to it, and all tables freed.
void OwnerDrawMenusBuild();
void OwnerDrawMenusFree();
void HostMenuTableBuild(HMENU bar);
void HostMenuTableFree();

// The electrical text block: loaded from the string table; a slot's offset by its
// string id (-1 when the id has no slot).
void ElectricalTextBlockLoad();
int32_t TextBlockOffset(int32_t id);

// The sub-system command filter: 0 the base runs the command, 1 handled or refused.
int32_t CommandFilter(int32_t command, LPARAM lParam);

// The designer and user selection; its end marks the shell ready.
void UserSelectionStart();
INT_PTR CALLBACK UserProtectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The start window "SubSystemDialogBox".
INT_PTR CALLBACK StartWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Resource library names: root + relative name + language suffix + "Rc.dll".
void BuildResourceLibraryName(const char* relative, char* buffer, int32_t size);
void PlanTextLibraryLoad();
void PlanTextLibraryFree();

// The project tree pages: the start step of the start thread (its settings, the
// explorer), a module's start (0) and end (1), the close; its StartLoad switch and its
// window settings as read (Point.X, Point.Y, Size.X, Size.Y, Size).
void ProjectTreeStartStep();
void ProjectTreeModuleNotify(int32_t flag);
void ProjectTreeClose();
int32_t ProjectTreeStartLoad();
int32_t ProjectTreeSetting(int32_t index);
// The project tree pages window's requests 8802-8804 (non-zero: taken).
int32_t ProjectTreeCommand(int32_t commandId);

// The page tool: the host record's callback (1 create, 2 place under the rectangle, 3
// repaint, 4 hide the tip), its end at the save, its redraw, its window; its tip on the
// cursor's rest (WM_SETCURSOR), on its timer, and hidden; the tip's last text.
void PageToolCallback(int32_t code, void* data);
void PageToolDestroy();
void PageToolWindowRedraw();
HWND PageToolWindow();
void PageToolHover(HWND tool, HWND under, int32_t hitTest, int32_t mouseMessage);
void PageToolTip(HWND tool);
void PageToolTipHide();
const char* PageToolTipText();

// The application state file "\TarvoWin32\Volmark\TarvoVolmark.ini".
void ApplicationStatePath(char* path, int32_t size);

}  // namespace volmark
