// The plan register module's frame.
#include "plans_frame.h"
#include "plans_command_ids.h"
#include "moduleframe/page_module_command_ids.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "docoutput/doc_output_state.h"
#include "frame/element_hooks.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/project_open.h"
#include "module_version.h"
#include "moduleframe/module_data.h"
#include "moduleframe/module_frame.h"
#include "moduleframe/page_module.h"
#include "paths.h"
#include "docoutput/plan_register.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/page_lock.h"
#include "plans/page_titles.h"
#include "register/register_run.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

const int32_t kPlansToolbarCommands[12] = {
    IDM_PAGE_SELECT, IDM_PAGE_PREVIOUS, IDM_PAGE_NEXT, IDM_PAGE_STORE, 0,
    IDM_PLANS_PLAN_LIST, IDM_PLANS_PLAN_REGISTER, IDM_PLANS_ATTACHED_DOCUMENTS, 0,
    IDM_ALL_PAGES_TEXT_REPLACE, IDM_ALL_PAGES_TEXT_SEARCH,
    IDM_ALL_PAGES_TEXT_TRANSLATE};

namespace {

constexpr int32_t kModuleGrid = 0;
// The module menu's owner-draw table: electrical menu 0 (9 is the cable lists' table).
constexpr int32_t kMenuNumber = 0;
constexpr int32_t kPageLimit = 512;

constexpr int32_t kTitleBlockPageSizes = 12;

// The module's toolbar: the page work (96), the register's own commands (85) and the
// texts of the pages (93), one gap between two.
constexpr int32_t kToolbarBitmaps[] = {301, 302, 303, 304, 0, 305, 306, 307, 0, 308, 309, 310};
static_assert(sizeof kPlansToolbarCommands == sizeof kToolbarBitmaps);
constexpr int32_t kToolbarButtons = static_cast<int32_t>(sizeof kPlansToolbarCommands / sizeof kPlansToolbarCommands[0]);

void TextsLoad(PlansModuleState& m) {
  const struct {
    bool plan;
    int32_t id;
    char* buffer;
    int32_t size;
    const char* text;
  } texts[] = {
      {true, 124, m.fieldText, sizeof m.fieldText, "mező.."},
      {true, 163, m.commonPlansText, sizeof m.commonPlansText, "létesítmény közös tervek..."},
      {false, 121, m.noneText, sizeof m.noneText, "Nincs...  "},
      {false, 122, m.unnamedText, sizeof m.unnamedText, "Nincs elnevezve..."},
      {false, 106, m.fieldLabel, sizeof m.fieldLabel, "Mező:.."},
      {false, 146, m.shownText, sizeof m.shownText, "Megjelenített"},
      {false, 147, m.panelText, sizeof m.panelText, "Paneles.."},
      {false, 148, m.smallPanelText, sizeof m.smallPanelText, "Kispaneles...."},
      {false, 200, m.plannedText, sizeof m.plannedText, "Tervezett..."},
  };
  for (const auto& t : texts) {
    std::snprintf(t.buffer, static_cast<size_t>(t.size), "%s", cp1250::FromUtf8(t.text).c_str());
    if (t.plan)
      PlanString(t.id, t.buffer, t.size);
    else
      ElSysString(t.id, t.buffer, t.size);
  }
}

// The catalogue data folder: the utility's when a single-line project of a utility names
// one, else the data folder of the system paths (never the project's own folder).
void DataFolderFromProject() {
  const Ell* ell = ModuleEll();
  std::string folder;
  if (ell && ell->SingleLineProjectKind > 0)
    folder.assign(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder));
  if (folder.empty()) folder = SystemPathsDataFolder();
  if (!folder.empty()) std::snprintf(docoutput::DocumentProject().dataFolder, sizeof docoutput::DocumentProject().dataFolder, "%s", folder.c_str());
}

}  // namespace

PlansModuleState& PlansModule() {
  static PlansModuleState state;
  return state;
}

void PlansHelpShow() { HtmlHelpA(GetDesktopWindow(), PlansModule().helpFile, HH_DISPLAY_TOPIC, 0); }

void PlansHelpTopic(HWND, int32_t topic) {
  HtmlHelpA(GetDesktopWindow(), PlansModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

void PlansResourceStart() {
  ModuleVersionTextSet(kPlansVersion);
  PlansModuleState& m = PlansModule();
  PageModuleStart("\\TarvoWin32\\Volmark\\Plans", "Register", m.helpFile, sizeof m.helpFile, m.started,
                  PlansModuleStart);
}

int PlansModuleStart() {
  PlansModuleState& m = PlansModule();
  ApplDllVezMu* host = ModuleHost();
  HWND main = ModuleMainWindow();
  // The documentation output's dialogs (the plan list) open this module's help.
  static_assert(sizeof ModuleFrame().helpFile == sizeof m.helpFile);
  std::memcpy(ModuleFrame().helpFile, m.helpFile, sizeof m.helpFile);
  CheckVOLMARKMenu(1001, 0, 9);
  ChangeVOLMARKToolBar(1, 1);
  AddVOLMARKToolBar(ModuleResourceInstance(), kPlansToolbarCommands, kToolbarBitmaps, kToolbarButtons);
  PlansMenuInsert();
  GetVOLMARModulGrid(kModuleGrid);
  InsertDriveName("\\TarvoWin32\\", m.installFolder, sizeof m.installFolder);
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  TextsLoad(m);
  if (ModuleDataOpen() != 0) return 1;
  m.projectOpen = 1;
  RegisterRun().ready = 1;
  if (StampMemoryAlloc(kTitleBlockPageSizes) == 0) return 1;
  if (docoutput::CollectionRegistryInit() != 0) return 1;
  DataFolderFromProject();
  FieldStateRecord& page = CurrentFieldState();
  StampFileLoad(kRegisterPageKind, page.pageNumber, 1);
  PageCountsLoad();
  LoadPlanDataList();
  // With the difference display a field marked read-only for it is not written.
  if (IsDiffrent(4)) {
    if (host && (host->ModuleOptionBits & 0x20)) host->EditAllowed = 0;
    DifferencePagesScan();
  }
  m.fieldEditable = host ? host->EditAllowed : 0;
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(m.fieldEditable)));
  PageTitlesLoad();
  CurrentPageSet(page.pageNumber);
  PageModuleShow();
  return 0;
}

void PlansModuleClose() {
  PlansModuleState& m = PlansModule();
  ModuleElementHooksRemove();
  FieldStateRecord& page = CurrentFieldState();
  page.kept2[1] = page.pageNumber;
  // The register's scope and options live in the project's settings: they are saved
  // before the project closes.
  if (m.projectOpen) ProjectStateSave(CurrentProjectSettings());
  PageModuleRelease(m.projectOpen, kModuleGrid, nullptr, [] { docoutput::RegisterPageClear(); });
}

void PlansMenuInsert() {
  PlansModuleState& m = PlansModule();
  PageModuleMenuInsert("Terv&jegyzék", m.menuTitle, sizeof m.menuTitle, kMenuNumber);
}

void PlansMenuStates(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const PlansModuleState& m = PlansModule();
  CheckRootModulMenu(menu, m.fieldEditable, CurrentFieldState().pageNumber, PageList().currentCount, kPageLimit);
  if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
  const UINT editing = m.fieldEditable ? MF_ENABLED : MF_GRAYED;
  for (UINT id : {IDM_PLANS_PLAN_REGISTER, IDM_PLANS_ATTACHED_DOCUMENTS})
    EnableMenuItem(menu, id, MF_BYCOMMAND | editing);
}

INT_PTR PlansAbout(HWND owner) { return BoxAbout(owner, ModuleResourceInstance(), 1, kPlansVersion); }

void PlanListCommand(HWND owner) {
  FieldStateRecord& page = CurrentFieldState();
  const int16_t pageNumber = page.pageNumber;
  PageNumberRegister(pageNumber);
  const int32_t field = FieldUnit().currentField;
  docoutput::FieldUnitClose();
  docoutput::ShowPlanRegisterDialog(owner);
  // The plan number generator of the dialog may have written the pages' title data:
  // the next register run collects its entries anew.
  docoutput::RegisterCollectionInvalidate();
  docoutput::FieldUnitClose();
  if (field > 0) CurrentFieldOpen(owner, field);
  docoutput::PlanRegisterPagesSelect();
  LoadPlanDataList();
  PageCountsLoad();
  page.pageNumber = pageNumber;
  StampFileLoad(kRegisterPageKind, pageNumber, 1);
  CurrentPageSet(pageNumber);
  EnabledToolBarAll();
}
