// The start and the menu of a page module.
#include "moduleframe/page_module.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "marked_plans.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/module_data.h"
#include "moduleframe/module_frame.h"
#include "plandata/stamp.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "frame/element_hooks.h"
#include "plans/element_info_window.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr UINT kFinished = 21002;
constexpr uint32_t kStopIcon = 16;
constexpr int32_t kModuleClosingBit = 0x100;   // of the host's second option word
constexpr int32_t kMenuTitle = 1006;

void PostFinished() {
  if (HWND main = ModuleMainWindow()) PostMessageA(main, WM_COMMAND, kFinished, 0);
}

}  // namespace

void PageModuleStart(const char* resourcePath, const char* helpName, char* helpFile, size_t helpSize,
                     int32_t& started, int (*init)()) {
  char path[260];
  SetSystemRcName(resourcePath, path, sizeof path);
  HINSTANCE resources = LoadLibraryA(path);
  if (reinterpret_cast<uintptr_t>(resources) <= 31) {
    if (resources) FreeLibrary(resources);
    ModuleShell().messageBox(ModuleMainWindow(), path, "LoadLibrary ERROR", kStopIcon);
    PostFinished();
    return;
  }
  ModuleResourceInstance() = resources;
  SetModulRc(resources);
  SetSystemHelpName(helpName, helpFile, static_cast<int32_t>(helpSize));
  // The library's own dialogs open the running module's help file.
  std::snprintf(ModuleFrame().helpFile, sizeof ModuleFrame().helpFile, "%s", helpFile);
  started = 1;
  ModuleDataSetUp() = 1;
  if (init() != 0) {
    PostFinished();
    return;
  }
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits &= ~kModuleClosingBit;
}

void PageModuleMenuInsert(const char* defaultTitle, char* title, size_t titleSize, int32_t ownerDrawNumber) {
  HWND window = ModuleMainWindow();
  HMENU bar = window ? GetMenu(window) : nullptr;
  HMENU menu = LoadMenuA(ModuleResourceInstance(), "ModulMenu");
  if (!menu) return;
  if (!bar) {
    DestroyMenu(menu);
    return;
  }
  if (IsDiffrent(4)) InsertDifferenceMenuItems(menu);
  MadeVOLMARKOwnerDrawMenu(menu, ownerDrawNumber);
  std::snprintf(title, titleSize, "%s", cp1250::FromUtf8(defaultTitle).c_str());
  LoadStringA(ModuleResourceInstance(), kMenuTitle, title, static_cast<int>(titleSize));
  InsertMenuA(bar, 1, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu), title);
  ModuleMenu() = menu;
  ModuleHostMenuBar() = bar;
  DrawMenuBar(window);
}

void ShellStringCopy(int32_t id, char* out, int32_t size, const char* text) {
  if (!out || size <= 0) return;
  std::snprintf(out, static_cast<size_t>(size), "%s", cp1250::FromUtf8(text).c_str());
  ElSysString(id, out, size);
}

int32_t PageModuleTranslationOff() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->TranslationSettingsRecord && host->TranslationSettingsRecord->On != 0 ? 0 : 1;
}

void PageModuleTranslationButtonsSet() {
  const int32_t off = PageModuleTranslationOff();
  DisabledToolBar(654, off);
  DisabledToolBar(657, off);
}

void ModuleToolBarsRefresh() {
  const ApplDllVezMu* host = ModuleHost();
  CheckModulRootBars(host && host->EditAllowed != 0 ? 0 : 1);
  SetPageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

void PageModuleBarsRelease(int32_t grid) {
  RemoveModuleMenu();
  SetVOLMARModulGrid(grid);
  ChangeVOLMARKToolBar(0, 0);
  CheckVOLMARKMenu(0, 1, -1);
  SetMainGrafikFunkction(nullptr);
}

void PageModuleShow() {
  ModuleToolBarsRefresh();
  EnabledToolBarAll();
  PageModuleTranslationButtonsSet();
  ModuleElementHooks hooks;
  hooks.elementEvent = DesignationCallback;
  ModuleElementHooksInstall(hooks);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
}

void PageModuleRelease(int32_t& projectOpen, int32_t grid, void (*projectClose)(), void (*dataClosed)()) {
  CloseAllQualifiedDataBase(ModuleMainWindow());
  if (projectOpen) {
    if (projectClose) projectClose();
    projectOpen = 0;
    ModuleDataCloseAndClear();
  } else {
    StampMemoryFree();
  }
  DataBaseStop();
  if (dataClosed) dataClosed();
  PageModuleBarsRelease(grid);
}

void PageModuleCurrentFieldNameSet() {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const int32_t field = settings.currentField;
  if (field <= 0) return;
  constexpr size_t kEntry = sizeof settings.generalFieldText;
  std::memset(settings.generalFieldText, 0, kEntry);
  std::memcpy(settings.generalFieldText, settings.fieldTexts + kEntry * static_cast<size_t>(field - 1), kEntry - 1);
}

}  // namespace modulelib
