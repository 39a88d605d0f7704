// The general technical module's frame: resource library, start (project, the field's
// technical plans, menu, toolbar), end, menu and toolbar states, the element edit hook,
// about box.
#include "vuderav_frame.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_size.h"
#include "frame/ell.h"
#include "frame/element_hooks.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "marked_plans.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/project_open.h"
#include "moduleframe/module_data.h"
#include "moduleframe/page_module.h"
#include "moduleframe/page_module_command_ids.h"
#include "paths.h"
#include "plandata/stamp.h"
#include "plandata/technical_plan_database.h"
#include "plans/element_info_window.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "plans/technical_plan_pages.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "symbols/symbol_place.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "vuderav_command_ids.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

// The module toolbar: the page work, the technical plan list, the four catalogue symbols
// and the page print; 0 is a separator.
const int32_t kTechnicalToolbarCommands[13] = {IDM_PAGE_SELECT,
                                               IDM_PAGE_PREVIOUS,
                                               IDM_PAGE_NEXT,
                                               IDM_PAGE_STORE,
                                               0,
                                               IDM_VUDERAV_PLAN_LIST,
                                               0,
                                               IDM_CATALOGUE_CIRCUIT_SYMBOL_PLACE,
                                               IDM_CATALOGUE_SINGLE_LINE_SYMBOL_PLACE,
                                               IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE,
                                               IDM_CATALOGUE_CABINET_SYMBOL_PLACE,
                                               0,
                                               IDM_PAGE_PRINT};
const int32_t kTechnicalEditingCommands[4] = {
    IDM_CATALOGUE_CIRCUIT_SYMBOL_PLACE, IDM_CATALOGUE_SINGLE_LINE_SYMBOL_PLACE,
    IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE, IDM_CATALOGUE_CABINET_SYMBOL_PLACE};

namespace {

constexpr int32_t kModuleGrid = 7;
constexpr int32_t kMenuNumber = 7;
constexpr int32_t kMenuBar = 1001, kToolState = 6;
constexpr int32_t kPageLimit = 512;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kTitleBlockSizes = 12;
constexpr const char* kVersion = "V10.1.220410";

constexpr int32_t kBarBitmaps[] = {301, 302, 303, 304, 0, 305, 0, 306, 307, 308, 309, 0, 310};
static_assert(sizeof kTechnicalToolbarCommands == sizeof kBarBitmaps);

bool ReadOnly() { return TechnicalModule().graphicFunction == 0; }

}  // namespace

TechnicalModuleState& TechnicalModule() {
  static TechnicalModuleState state;
  return state;
}

void TechnicalHelpShow() { HtmlHelpA(GetDesktopWindow(), TechnicalModule().helpFile, HH_DISPLAY_TOPIC, 0); }

void LoadTechnicalModule() {
  TechnicalModuleState& m = TechnicalModule();
  PageModuleStart("\\TarvoWin32\\Volmark\\Vuderav", "Technical", m.helpFile, sizeof m.helpFile, m.started,
                  TechnicalModuleStart);
}

void TechnicalTextsLoad() {
  TechnicalModuleState& m = TechnicalModule();
  ShellStringCopy(121, m.noneText, sizeof m.noneText, "Nincs...  ");
  ShellStringCopy(122, m.unnamedText, sizeof m.unnamedText, "Nincs elnevezve...");
  ShellStringCopy(101, m.pageText, sizeof m.pageText, "lap..");
}

void CatalogueDataFolderSet() {
  TechnicalModuleState& m = TechnicalModule();
  const Ell* ell = ModuleEll();
  if (!ell || ell->SingleLineProjectKind <= 0) return;
  std::string folder(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder));
  if (folder.empty()) folder = SystemPathsDataFolder();
  if (!folder.empty()) std::snprintf(m.catalogueFolder, sizeof m.catalogueFolder, "%s", folder.c_str());
}

int TechnicalModuleStart() {
  TechnicalModuleState& m = TechnicalModule();
  ApplDllVezMu* host = ModuleHost();
  HWND main = ModuleMainWindow();
  CheckVOLMARKMenu(kMenuBar, 0, kToolState);
  ChangeVOLMARKToolBar(1, 1);
  AddVOLMARKToolBar(ModuleResourceInstance(), kTechnicalToolbarCommands, kBarBitmaps,
                    static_cast<int32_t>(sizeof kTechnicalToolbarCommands / sizeof kTechnicalToolbarCommands[0]));
  TechnicalModuleMenuInsert();
  GetVOLMARModulGrid(kModuleGrid);
  InsertDriveName("\\TarvoWin32\\", m.installFolder, sizeof m.installFolder);
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  TechnicalTextsLoad();
  if (ModuleDataOpen() != 0) return 1;
  m.projectOpen = 1;
  if (StampMemoryAlloc(kTitleBlockSizes) == 0) return 1;
  if (FieldTechnicalPlansOpen(main) != 0) return 1;
  CatalogueDataFolderSet();
  // A single-line symbol is drawn in the symbol line that the single-line and cover page
  // modules keep in the user's settings; this module only reads it.
  SymbolLineSettingsRead();
  // The title block, page counts, plan data and titles of the current page; the field
  // stays read-only where the difference display keeps it so.
  m.graphicFunction = TechnicalPlanPageShow();
  // The host's word says so too, so that the page code of the module library that asks
  // the host keeps the difference display's field read-only as well.
  if (host && m.graphicFunction == 0) host->EditAllowed = 0;
  TechnicalToolbarStateUpdate();
  EnabledToolBarAll();
  PageModuleTranslationButtonsSet();
  ModuleElementHooks hooks;
  hooks.elementEvent = DesignationCallback;
  hooks.elementDelete = TechnicalGroupEditHook;
  ModuleElementHooksInstall(hooks);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  return 0;
}

void TechnicalModuleClose() {
  ModuleElementHooksRemove();
  PageModuleRelease(TechnicalModule().projectOpen, kModuleGrid, FieldTechnicalPlansClose, nullptr);
}

void TechnicalModuleMenuInsert() {
  TechnicalModuleState& m = TechnicalModule();
  PageModuleMenuInsert("&Műszaki tervek", m.menuTitle, sizeof m.menuTitle, kMenuNumber);
}

void TechnicalToolbarStateUpdate() {
  const int32_t readOnly = ReadOnly() ? 1 : 0;
  for (int32_t id : kTechnicalEditingCommands) DisabledVOLMARKToolBar(id, readOnly);
  CheckModulRootBars(readOnly);
  SetPageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

void TechnicalMenuStateUpdate(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const TechnicalModuleState& m = TechnicalModule();
  CheckRootModulMenu(menu, m.graphicFunction, CurrentFieldState().pageNumber, PageList().currentCount, kPageLimit);
  const UINT editing = ReadOnly() ? MF_GRAYED : MF_ENABLED;
  for (int32_t id : kTechnicalEditingCommands) EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | editing);
  if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
}

int32_t TechnicalGroupEditHook(int32_t commandId, int32_t recordType) {
  if (commandId != kElementDeleteCommand && commandId != kGroupDeleteCommand) return 0;
  if (recordType != REC_GROUP_START || GetGrafikType() != kCommunicationGroupGraphicType) return 0;
  const Ell* ell = ModuleEll();
  VolmarkBoxQuestion(ModuleMainWindow(), ell ? ell->ResourceInstance : nullptr, kGroupNotEditableMessage, "",
                     kStopIcon, 0);
  return 1;
}

INT_PTR TechnicalModuleAbout(HWND window) { return BoxAbout(window, ModuleResourceInstance(), 1, kVersion); }

void TechnicalDrawingSettings(HWND window) {
  TechnicalModuleState& m = TechnicalModule();
  TechnicalPlanDrawingSettings(window, m.pageSizeText, sizeof m.pageSizeText);
}
