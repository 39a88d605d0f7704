// The cable lists module's frame.
#include "moduleframe/module_frame.h"
#include "cableroll_frame.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_editor.h"
#include "cablelists/cable_list_output.h"
#include "cell_combo_edit.h"
#include "cp1250.h"
#include "frame/element_hooks.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "cableroll_command_ids.h"
#include "cableroll_generation.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/module_data.h"
#include "moduleframe/page_module.h"
#include "moduleframe/page_module_command_ids.h"
#include "paths.h"
#include "plandata/plan_data.h"
#include "plans/element_info_window.h"
#include "plandata/stamp.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

const int32_t kCablerollToolbarCommands[7] = {IDM_PAGE_SELECT,
                                              IDM_PAGE_PREVIOUS,
                                              IDM_PAGE_NEXT,
                                              IDM_PAGE_STORE,
                                              0,
                                              IDM_CABLEROLL_CABLE_LIST_EDIT,
                                              IDM_CABLEROLL_CABLE_LISTS_GENERATE};

namespace {

constexpr int32_t kModuleGrid = 8;
constexpr int32_t kMenuNumber = 9;
constexpr const char* kVersion = "V10.1.220712";
// The module's toolbars after the page work's.
constexpr int32_t kToolbarBitmaps[] = {301, 302, 303, 304, 0, 305, 306};
static_assert(sizeof kCablerollToolbarCommands == sizeof kToolbarBitmaps);

void TextsLoad(CablerollModuleState& m) {
  const struct {
    int32_t id;
    char* buffer;
    int32_t size;
    const char* text;
  } texts[] = {
      {139, m.noTypeText, sizeof m.noTypeText, "Típus nélkül"},
      {121, m.noneText, sizeof m.noneText, "Nincs...  "},
      {122, m.unnamedText, sizeof m.unnamedText, "Nincs elnevezve..."},
      {101, m.pageText, sizeof m.pageText, "lap.."},
  };
  for (const auto& t : texts) {
    std::snprintf(t.buffer, static_cast<size_t>(t.size), "%s", cp1250::FromUtf8(t.text).c_str());
    ElSysString(t.id, t.buffer, t.size);
  }
}

// The name of the current field from the settings' table of field names.
void CurrentFieldNameRefill(ProjectSettingsRecord& settings) {
  const int32_t field = settings.currentField;
  if (field <= 0) return;
  constexpr size_t kEntry = sizeof settings.generalFieldText;
  std::memset(settings.generalFieldText, 0, kEntry);
  std::memcpy(settings.generalFieldText, settings.fieldTexts + kEntry * (field - 1), kEntry - 1);
}

}  // namespace

CablerollModuleState& CablerollModule() {
  static CablerollModuleState state;
  return state;
}

void CableListHelpShow() { HtmlHelpA(GetDesktopWindow(), CablerollModule().helpFile, HH_DISPLAY_TOPIC, 0); }

void LoadCableListModuleResources() {
  ModuleVersionTextSet(kVersion);
  CablerollModuleState& m = CablerollModule();
  PageModuleStart("\\TarvoWin32\\Volmark\\Cableroll", "CablePlan", m.helpFile, sizeof m.helpFile, m.started,
                  InitCableListModule);
}

int InitCableListModule() {
  CablerollModuleState& m = CablerollModule();
  ApplDllVezMu* host = ModuleHost();
  HWND main = ModuleMainWindow();
  CheckVOLMARKMenu(1001, 0, 10);
  ChangeVOLMARKToolBar(1, 1);
  AddVOLMARKToolBar(ModuleResourceInstance(), kCablerollToolbarCommands, kToolbarBitmaps,
                    static_cast<int32_t>(sizeof kCablerollToolbarCommands / sizeof kCablerollToolbarCommands[0]));
  TextsLoad(m);
  InsertCableListModuleMenu();
  GetVOLMARModulGrid(kModuleGrid);
  InsertDriveName("\\TarvoWin32\\", m.installFolder, sizeof m.installFolder);
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  if (ModuleDataOpen() != 0) return 1;
  m.projectOpen = 1;
  if (StampMemoryAlloc(kCableListPageKind) == 0) return 1;
  if (CableListPagesInit() != 0) return 1;
  cablelists::CableListTextsLoad();
  cablelists::CablePlanTextsLoad();
  CableListGenerationStateDefaults();
  cablelists::CableListEntryBind().about = [](HWND owner) { CableListAboutBox(owner); };
  cablelists::CableListEntryBind().cellCombo = ListCellComboEdit;
  cablelists::CableListDataFolderFromProject();
  FieldStateRecord& page = CurrentFieldState();
  StampFileLoad(kCableListPageKind, page.pageNumber, 1);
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
  CurrentFieldNameRefill(CurrentProjectSettings());
  ModuleToolBarsRefresh();
  EnabledToolBarAll();
  PageModuleTranslationButtonsSet();
  ModuleElementHooks hooks;
  hooks.elementEvent = DesignationCallback;
  ModuleElementHooksInstall(hooks);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  return 0;
}

void ReleaseCableListModule() {
  CablerollModuleState& m = CablerollModule();
  ModuleElementHooksRemove();
  FieldStateRecord& page = CurrentFieldState();
  page.kept2[2] = page.pageNumber;
  PageModuleRelease(m.projectOpen, kModuleGrid, nullptr, [] { CablerollModule().fieldTitles.clear(); });
}

void InsertCableListModuleMenu() {
  CablerollModuleState& m = CablerollModule();
  PageModuleMenuInsert("Kábel&listák", m.menuTitle, sizeof m.menuTitle, kMenuNumber);
}

void CableListMenuStates(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const UINT editing = CablerollModule().fieldEditable ? MF_ENABLED : MF_GRAYED;
  for (UINT id : {IDM_CABLEROLL_CABLE_LIST_EDIT, IDM_CABLEROLL_CABLE_LISTS_GENERATE})
    EnableMenuItem(menu, id, MF_BYCOMMAND | editing);
}

INT_PTR CableListAboutBox(HWND owner) { return BoxAbout(owner, ModuleResourceInstance(), 1, kVersion); }

