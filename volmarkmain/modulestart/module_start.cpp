// Module start from the menus: the table of the 21 module files, the start of a module
// by its menu command, its unload, the sub-system command function and the enabling
// of the module entries of the root menu.
#include <cstdio>
#include <cstring>

#include "message_box.h"
#include "selection_lists.h"
#include "shell_startup.h"
#include "menus/volmarkmain_menus.h"
#include "modulestart_internal.h"
#include "projecttree/projecttree.h"
#include "qualified/qualified.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "frame/module_end_command_ids.h"
#include "volmark_toolbars.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"

using namespace modulekit;

namespace volmark {
namespace {

// Indexed by the command id minus 32100 (the module number of `Ell`).
constexpr char kModuleFiles[ELL_MODULE_COUNT][17] = {
    "Zadodozodod", "Setup",    "Zozazevaro", "Diradar",  "Plans",     "Frontleaf", "Wirograph",
    "Wirochart",   "Duvezido", "Vizazave",   "Monoline", "Vuderav",   "Cableroll", "Materials",
    "Dbflister",   "Rowlister", "Ziradad",   "Catstore", "------",    "Cablerun",  "Baylogic",
};
constexpr int32_t kPlaceholderCommand = IDM_VOLMARK_MODULE_PLACEHOLDER;
// The master-data library is a separate product; an installation without it says so.
constexpr int32_t kMasterDataCommand = IDM_VOLMARK_MASTER_DATA;
constexpr int32_t kMasterDataMissingText = 1010;
constexpr char kVersion[] = "V10.1.240212";

// The command with which a module ends its own work.
constexpr UINT kModuleEndCommand = IDM_MODULE_WORK_ENDED;

void ModuleMessage(const char* text) {
  VolmarkBoxQuestion(ShellMainWindow(), ShellResources(), 1003, text, 16, 0);
}

bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

void AboutBox() {
  const int32_t option = ShellHost()->SystemOptionBits;
  char version[64];
  std::snprintf(version, sizeof version, "%s", kVersion);
  if (option & 0x400) {
    if (option & 0x800) std::strcat(version, "+SSD");
    if (option & 0x1000) std::strcat(version, "+SCD");
  }
  ::BoxAbout(ShellMainWindow(), ShellResources(), (option & 0x400) ? 32001 : 1, version);
}

// A hook slot of the host record left pointing into the module's library, emptied.
template <class Hook>
void ClearIfInModule(Hook& hook, HMODULE module) {
  HMODULE owner = nullptr;
  if (hook &&
      GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(hook), &owner) &&
      owner == module)
    hook = nullptr;
}

// A module may end with hooks of its own still in the host record (the project manager
// leaves the redraw hook of the project it opened): once its library is freed they
// would be called in freed code, so none of them survives the free.
void HostHooksOfModuleClear(ApplDllVezMu* host, HMODULE module) {
  auto clear = [module](auto&... hooks) { (ClearIfInModule(hooks, module), ...); };
  clear(host->PreRedrawHook, host->PostRedrawHook, host->CommandRedrawHook, host->PreviewPrePaintHook,
        host->PreviewPostPaintHook, host->CommandClearedHook, host->PointCancelHook, host->CoordinateTextProc,
        host->AttribCommandHook, host->StepHook, host->FloatingMenuHook, host->PointInputMenuHook,
        host->ApplicationHook, host->PageToolHook, host->AttribListHook, host->ElementCommandHook,
        host->PageBarHook);
}

}  // namespace

void ModuleMenuCheck(int32_t commandId, bool checked) {
  const UINT flags = MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED);
  for (HMENU menu : {MenuBars().volmark, MenuBars().sec, MenuBars().root, MenuBars().minSec})
    if (menu) CheckMenuItem(menu, static_cast<UINT>(commandId), flags);
}

void LoadModuleByCommand(int32_t commandId) {
  ApplDllVezMu* host = ShellHost();
  ProjectTreeModuleEnd(0);
  NewVersionWarningReset();
  // The module already runs; one that has ended is loaded afresh, as the designer who
  // chooses it again expects it to start. The end is the shell's own record of it: the
  // host's second option word carries "no module run" also while a running module shows
  // a window of its own, and the host's module-ended flag lasts only until the base's
  // next message.
  if (commandId == host->ApplFunctionId && !Running().ended) return;
  ModuleUnload();
  const int32_t number = commandId - ELL_MODULE_FIRST_COMMAND;
  if (number < 0 || number >= ELL_MODULE_COUNT || commandId == kPlaceholderCommand) return;
  char relative[64];
  std::snprintf(relative, sizeof relative, "\\TarvoWin32\\Volmark\\%s.Dll", kModuleFiles[number]);
  char path[MAX_PATH] = {};
  InsertDriveName(relative, path, sizeof path);
  if (commandId == kMasterDataCommand && !FileExists(path)) {
    VolmarkBoxQuestion(ShellMainWindow(), ShellResources(), kMasterDataMissingText, "", 64, 0);
    return;
  }
  HMODULE module = LoadLibraryA(path);
  if (!module) {
    ModuleMessage(path);
    return;
  }
  auto entry = reinterpret_cast<EllApplMainProc>(GetProcAddress(module, "EllApplMain"));
  Running().module = module;
  Running().entry = entry;
  host->ApplFunctionId = commandId;
  if (!entry) {
    ModuleMessage("EllApplMain");
    return;
  }
  ModuleFloatingMenuHooksInstall();
  Ell& ell = EllRecord();
  ell.ModuleNumber = static_cast<uint8_t>(number);
  const int32_t refused = entry(host, &ell);
  ModuleMenuCheck(commandId, true);
  if (refused) ModuleUnload();
}

// The close is refused while a module runs, so a module still running here lost its
// window without a close (a forced end). It ends as its end command ends it: it gives back
// its page buffers, whose undo files lie open in the base's temporary folder, which could
// not be removed otherwise.
void ModuleEndAtClose() {
  HWND main = ShellMainWindow();
  if (ModuleRunning() && main && IsWindow(main)) SendMessageA(main, WM_COMMAND, kModuleEndCommand, 0);
}

void ModuleUnload() {
  ApplDllVezMu* host = ShellHost();
  if (!host) return;
  EllRecord().ModuleNumber = ELL_MODULE_NONE;
  host->ModuleEndedFlag = 0;
  Running().ended = false;
  if (host->ApplFunctionId == -1 || !Running().module) return;
  const int32_t command = host->ApplFunctionId;
  HostHooksOfModuleClear(host, Running().module);
  FreeLibrary(Running().module);
  Running().module = nullptr;
  Running().entry = nullptr;
  // A module that left its callback would leave a pointer into freed code.
  Running().mainGrafik = nullptr;
  ModuleMenuCheck(command, false);
  host->ApplFunctionId = -1;
  FloatingMenuHooksInstall();
  ProjectTreeModuleEnd(1);
  DesignationElemListaReset();
}

}  // namespace volmark

using namespace volmark;

// The module's end, before its library goes at the next start: from here on no feature
// of the shell takes it for the running one, and the project tree comes back now, since
// the next start tells the tree of a start first and the tree would wait for good.
TARVO_EXPORT void ModuleRunEnded(void) {
  const ApplDllVezMu* host = ShellHost();
  if (!host || host->ApplFunctionId == -1 || !Running().module || Running().ended) return;
  ModuleMenuCheck(host->ApplFunctionId, false);
  Running().ended = true;
  Running().command = 0;
  ProjectTreeModuleEnd(1);
}

TARVO_EXPORT int32_t SubSystemFukction(int32_t commandId) {
  if (commandId == 31999) {
    Running().command = 0;
    ModuleUnload();
    return 0;
  }
  if (commandId == IDM_VOLMARK_ABOUT) {
    AboutBox();
    return 0;
  }
  if (commandId < ELL_MODULE_FIRST_COMMAND || commandId > IDM_VOLMARK_STATION_BUS || commandId == kPlaceholderCommand)
    return 0;
  Running().command = commandId;
  LoadModuleByCommand(commandId);
  return 0;
}

TARVO_EXPORT Ell* GetEllRecord(void) { return &EllRecord(); }
