// SubSystem, the generic sub-system library of the graphic base: its eight entries,
// the start thread with the start-up window and the updater start, the set-up of the
// menu and toolbars, the state file "TarvoSub.ini", the question about unsaved changes
// before the program closes, and the start thread as the library's background work.
#include <cstdio>
#include <cstring>

#include "addon_modules.h"
#include "base_state.h"
#include "drawing_file.h"
#include "drawing_name.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "floating_menus.h"
#include "host_base_state.h"
#include "layers.h"
#include "message_box.h"
#include "recent_drawings.h"
#include "selection_lists.h"
#include "record_api.h"
#include "element_tool.h"
#include "routewise_channel.h"
#include "shell_startup.h"
#include "subsystem_binding.h"
#include "subsystem_internal.h"
#include "toolbar_state.h"
#include "toolbars.h"

namespace subsys {

SubSystemGlobals& G() {
  static SubSystemGlobals g;
  return g;
}

namespace {

constexpr char kStateFile[] = "\\TarvoWin32\\TarvoSub.ini";
constexpr char kModuleList[] = "\\TarvoWin32\\TarvoSubSys.dat";
constexpr char kToolTipFile[] = "\\TarvoWin32\\ToolTip.Ini";

void ResourcesLoad() {
  if (G().resources) return;
  char path[MAX_PATH] = {};
  SetSystemRcName("\\TarvoWin32\\SubSystem", path, sizeof path);
  if (path[0]) G().resources = LoadLibraryA(path);
}

HWND StartWindow() { return G().startWindow; }

// When the library goes, the start window is closed as by Cancel.
SubSystemStartRun& StartRun() {
  static SubSystemStartRun run{};
  run.startWindow = StartWindow;
  run.closeCommand = IDCANCEL;
  return run;
}

void StatePath(char* path, int32_t size) { InsertDriveName(kStateFile, path, size); }

void ToolbarsLoad() {
  if (G().toolbarsLoaded) return;
  G().toolbarsLoaded = true;
  char rc[MAX_PATH] = {};
  SetSystemRcName("\\TarvoWin32\\ToolBars", rc, sizeof rc);
  ToolBarsMain(G().host, kToolTipFile, rc);
}

bool DrawingChanged() {
  ApplDllVezMu* host = G().host;
  return (host->DrawingPositionRecord && host->DrawingPositionRecord->changed == 1) ||
         (host->DrawingSettingsRecord && host->DrawingSettingsRecord->Modified != 0);
}

void MenusSet() {
  ApplDllVezMu* host = G().host;
  HWND main = G().mainWindow;
  host->LastCommandId = 105;
  host->EditAllowed = 1;
  ToolbarsLoad();
  if (G().menu) SetMenu(main, G().menu);
  ApplMenuIni(kModuleList);
  IniLastDrawingList(GetMenu(main));
  LoadAllToolBars();
  SubSystemMenuTableMake();
  MadeDesignationMenus();
  if (HWND combo = GetDlgItem(main, 1009)) ShowWindow(combo, SW_SHOW);
  host->MouseModeBits &= ~0x100;
  // The drawing translation button follows the translation switch, which is off until
  // a drawing with a dictionary turns it on.
  DisabledToolBar(654, 1);
}

}  // namespace

void SubSystemTitlePaint(HDC dc, HDC reference, int32_t width, int32_t height) {
  (void)reference;
  char line90[128] = "Grafikus alaprendszer";
  char line87[128] = "";
  if (G().resources) {
    LoadStringA(G().resources, 90, line90, sizeof line90);
    LoadStringA(G().resources, 87, line87, sizeof line87);
  }
  constexpr COLORREF kBlue = 0xC68416;
  StartPictureText(dc, width, height, 0.68, 0.014, 18, 40, 700, true, "Arial Black", kBlue, "TarvoCAD");
  StartPictureText(dc, width, height, 0.68, 0.114, 12, 30, 700, true, "Arial Black", kBlue, line90);
  StartPictureText(dc, width, height, 0.68, 0.354, 10, 26, 700, true, "Arial Black", kBlue, line87);
  StartPictureText(dc, width, height, 0.686, 0.21, 22, 48, 700, true, "Arial Black", 0x707070, "V10.1");
  StartPictureText(dc, width, height, 0.68, 0.204, 22, 48, 700, true, "Arial Black", 0x000080, "V10.1");
  HBITMAP sign = G().resources ? LoadBitmapA(G().resources, "TarvoBas") : nullptr;
  if (!sign) return;
  BITMAP bm{};
  GetObjectA(sign, sizeof bm, &bm);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, sign);
  BitBlt(dc, width - bm.bmWidth - 40, height - bm.bmHeight - 10, bm.bmWidth, bm.bmHeight, memory,
         0, 0, SRCAND);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(sign);
}

}  // namespace subsys

using namespace subsys;

TARVO_EXPORT int32_t SubSystemMain(ApplDllVezMu* host) {
  G().host = host;
  if (!SubSystemHostRecordCheck(host)) return 0;
  ResourcesLoad();
  host->LayerDeletionSwitch = 1;
  G().mainWindow = host->MainWindowHandle;
  host->SystemOptionBits = 0;
  host->MouseModeBits &= ~0x2;
  host->PageToolHook = nullptr;
  G().setUpDone = false;
  G().timerFired = false;
  SubSystemStartRun& run = StartRun();
  run.host = host;
  run.resources = G().resources;
  run.mainWindow = G().mainWindow;
  run.startWindowProc = StartWindowProc;
  if (HANDLE thread = SubSystemStartThreadBegin(&run)) G().startThread = thread;
  return 1;
}

TARVO_EXPORT void SubSystemStartLoad(void) {
  ApplDllVezMu* host = G().host;
  if (!host) return;
  char path[MAX_PATH] = {};
  StatePath(path, sizeof path);
  LoadApplicationState(path, 0);
  // The redraw polling looks into the queue once per this many calls.
  host->MouseStateOption =
      static_cast<int32_t>(GetPrivateProfileIntA("grafika", "MAX_CHECK_MOUSE_ATLEP", 50, host->MainIniPath));
  BaseState* state = HostBaseState(host);
  if (state && state->DrawingShown) {
    SubSys_LoadLastDrawing();
    RajzlapOrigoTipusVizsgal();
  } else {
    OriginalDrawingData();
    SetWindowTextFileName();
    SetDrawingSize();
    SetAktivLayerText();
  }
  ToolbarsLoad();
}

TARVO_EXPORT void SubSystemDestroy(void) {
  HWND main = G().mainWindow;
  if (!main) return;
  if (HWND window = G().startWindow) PostMessageA(window, WM_PAINT, 0, 0);
  G().replacedMenu = GetMenu(main);
  if (!G().menu && G().resources) G().menu = LoadMenuA(G().resources, "TarvoWin");
  MenusSet();
  if (G().menu) SetMenu(main, G().menu);
  SubSysMenuModific(1);
  G().setUpDone = true;
  if (G().timerFired)
    if (HWND window = G().startWindow) PostMessageA(window, WM_COMMAND, IDOK, 0);
}

TARVO_EXPORT int32_t SubSystemSave(int32_t ask) {
  ApplDllVezMu* host = G().host;
  if (!host) return 0;
  if (DrawingChanged()) {
    // A drawing that was not saved keeps the program running with it.
    if (DrawingExitSave() != 0) return 1;
  } else if (ask && BoxQuestion(24, host->DrawingFileName, 4) == IDNO) {
    return 1;
  }
  DeleteFloatingMenuBmp();
  SubSystemMenuTableFree();
  return 0;
}

TARVO_EXPORT void SubSystemClose(void) {
  ApplDllVezMu* host = G().host;
  if (!host) return;
  SubSystemStartThreadEnd(&StartRun(), &G().startThread);
  ClearGrafikAreaTools();
  host->MouseModeBits |= 0x100;
  char path[MAX_PATH] = {};
  StatePath(path, sizeof path);
  SaveApplicationState(path, 0);
  HWND main = G().mainWindow;
  if (main && G().menu && GetMenu(main) == G().menu) SetMenu(main, G().replacedMenu);
  if (G().menu) DestroyMenu(G().menu);
  G().menu = nullptr;
  // A close without a save before it (a failed start) leaves the table behind.
  SubSystemMenuTableFree();
  CloseTarvoRootButtonS();
  CloseAllToolBars();
  if (G().resources) FreeLibrary(G().resources);
  G().resources = nullptr;
}

// The start window, up on the start thread until its two seconds have passed and the
// set-up is done, still finishes the set-up's paints and keeps the system busy: a host
// that waits for the system to settle (after a switch to this library, too) waits for it.
TARVO_EXPORT int32_t SubSystemBackgroundWork(void) {
  HANDLE start = G().startThread;
  return start && WaitForSingleObject(start, 0) == WAIT_TIMEOUT ? 1 : 0;
}

TARVO_EXPORT void SubSystemFukction(int32_t) {}

TARVO_EXPORT int32_t SubsSystemHelp(void) { return 1; }

TARVO_EXPORT int32_t SubsSystemOk(WPARAM, LPARAM) { return 0; }
