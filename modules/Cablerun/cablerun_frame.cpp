// The cable laying module's frame: resource library, start (project, the field's
// technical plans, field titles, menu, toolbar), end, menu and toolbar states, about box.
#include "moduleframe/module_frame.h"
#include "cablerun_frame.h"
#include "base/cablerun_command_ids.h"
#include "moduleframe/page_module_command_ids.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "places/place_list_window.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_editor.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_ways.h"
#include "pick/cable_pick_command.h"
#include "base/channel_state_files.h"
#include "base/analysis_settings.h"
#include "base/state_files.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "plans/technical_plan_pages.h"
#include "drawing_settings_dialog.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "frame/element_hooks.h"
#include "frame/module_globals.h"
#include "marked_plans.h"
#include "paths.h"
#include "moduleframe/module_data.h"
#include "plans/page_lock.h"
#include "moduleframe/page_module.h"
#include "plandata/plan_data.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "plandata/technical_plan_database.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

// The module toolbar: page work, the technical plans, the cable channels and combs, the
// element pick and delete, the cable list and analysis and the mounting-place list; 0 is
// a separator.
const int32_t kCableToolbarCommands[16] = {
    IDM_PAGE_SELECT, IDM_PAGE_PREVIOUS, IDM_PAGE_NEXT,
    IDM_PAGE_STORE, 0, IDM_CABLERUN_TECHNICAL_PLAN_LIST, 0, IDM_CABLERUN_CHANNEL_DRAW,
    IDM_CABLERUN_COMB_PLACE, IDM_CABLERUN_ELEMENT_PICK, IDM_CABLERUN_ELEMENTS_DELETE, 0,
    IDM_CABLERUN_CABLE_LIST, IDM_CABLERUN_CABLE_WAY_ANALYSIS, 0, IDM_CABLERUN_PLACE_LIST};

namespace {

constexpr int32_t kModuleGrid = 7;
constexpr int32_t kMenuNumber = 8;
constexpr int32_t kPageLimit = 512;

ApplDllVezMu* Host() { return ModuleHost(); }

// The four fixed texts, from the electrical library's strings where it has them.
void TextsLoad(CablerunModuleState& m) {
  const struct {
    int32_t id;
    char* buffer;
    int32_t size;
    const char* text;
  } texts[] = {
      {121, m.noneText, sizeof m.noneText, "Nincs...  "},
      {122, m.unnamedText, sizeof m.unnamedText, "Nincs elnevezve..."},
      {101, m.pageText, sizeof m.pageText, "lap.."},
      {139, m.noTypeText, sizeof m.noTypeText, "Típus nélkül"},
  };
  for (const auto& t : texts) {
    std::snprintf(t.buffer, static_cast<size_t>(t.size), "%s", cp1250::FromUtf8(t.text).c_str());
    ElSysString(t.id, t.buffer, t.size);
  }
}

// The toolbar's pictures: bitmap ids of the resource library.
constexpr int32_t kBarBitmaps[] = {301, 302, 303, 304, 0, 305, 0, 306, 307, 308, 309, 0, 310, 311, 0, 312};
static_assert(sizeof kCableToolbarCommands == sizeof kBarBitmaps);

}  // namespace

const int32_t kCablePlaceListCommands[9] = {
    IDM_CABLERUN_TECHNICAL_PLAN_LIST, IDM_CABLERUN_CABLE_LIST, IDM_CABLERUN_CABLE_WAY_ANALYSIS,
    IDM_CABLERUN_PLACE_LIST, IDM_CABLERUN_PLACE_ATTRIBUTES, IDM_CABLERUN_PLACE_TABLE,
    IDM_CABLERUN_ELEMENT_PICK, IDM_CABLERUN_PARALLEL_CABLE_WAYS, IDM_CABLERUN_CABLE_COMPARTMENTS};

void LoadCableModuleResources() {
  ModuleVersionTextSet(kCablerunVersion);
  CablerunModuleState& m = CablerunModule();
  PageModuleStart("\\TarvoWin32\\Volmark\\Cablerun", "CableLaying", m.helpFile, sizeof m.helpFile, m.started,
                  InitCableLayingModule);
}

void CatalogueDataFolderSet() {
  CablerunModuleState& m = CablerunModule();
  const Ell* ell = ModuleEll();
  std::string folder = "TarvoWin32\\Data\\";
  if (ell && ell->SingleLineProjectKind > 0) folder = UtilityDataFolder(folder);
  std::snprintf(m.catalogueFolder, sizeof m.catalogueFolder, "%s", folder.c_str());
  // The cable lists, their documents and the project's cable catalogue lie in the
  // project's data directory.
  cablelists::CableListDataFolderFromProject();
}

void CableListsStart() {
  CatalogueDataFolderSet();
  cablelists::CableListTextsLoad();
  cablelists::CablePlanTextsLoad();
  cablelists::CableListStateDefaults();
  cablelists::CableListEntryBind().about = [](HWND owner) { ShowCableModuleAbout(owner); };
  // The cable list command leaves the cable plans current with no page; the pages shown
  // here are technical plans, so their page is kept before the editor and made current
  // again after it.
  cablelists::CableListEntryBind().beforeEditor = [] { FieldTechnicalPlansClose(); };
  cablelists::CableListEntryBind().afterEditor = [] { FieldTechnicalPlansReselect(); };
}

void BindCableWaysSettings(bool bind) {
  constexpr size_t kWaysPosition = 92, kCompartmentsPosition = 100, kCompartmentSetting = 228, kPickPosition = 229;
  static_assert(offsetof(ChanelPlanningSettings, dialogPositions2) + 6 * sizeof(int32_t) == kCompartmentsPosition);
  static_assert(offsetof(ChanelPlanningSettings, compartment) == kCompartmentSetting);
  static_assert(offsetof(ChanelPlanningSettings, sourcePickPos) == kPickPosition);
  uint8_t* record = reinterpret_cast<uint8_t*>(&ChannelPlanningSettingsRecord());
  if (bind)
    cablelists::cableways::CableWaysSettingsBind(record + kCompartmentSetting, record + kWaysPosition,
                                     record + kCompartmentsPosition, record + kPickPosition);
  else
    cablelists::cableways::CableWaysSettingsBind(nullptr, nullptr, nullptr, nullptr);
}

int InitCableLayingModule() {
  CablerunModuleState& m = CablerunModule();
  ApplDllVezMu* host = Host();
  HWND main = ModuleMainWindow();
  CheckVOLMARKMenu(1001, 0, 13);
  ChangeVOLMARKToolBar(1, 1);
  AddVOLMARKToolBar(ModuleResourceInstance(), kCableToolbarCommands, kBarBitmaps,
                    static_cast<int32_t>(sizeof kCableToolbarCommands / sizeof kCableToolbarCommands[0]));
  InsertCableModuleMenu();
  GetVOLMARModulGrid(kModuleGrid);
  InsertDriveName("\\TarvoWin32\\", m.installFolder, sizeof m.installFolder);
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  TextsLoad(m);
  m.fieldTitles.assign(kCablerunFieldTitleBytes, 0);
  if (ModuleDataOpen() != 0) return 1;
  m.projectOpen = 1;
  LoadChannelStates();
  if (StampMemoryAlloc(kTechnicalPlanKind) == 0) return 1;
  if (FieldTechnicalPlansOpen(main) != 0) return 1;
  CableListsStart();
  BindCableWaysSettings(true);
  FieldTitlesRead(0);
  m.fieldEditable = TechnicalPlanPageShow();
  UpdateCableToolbarState();
  EnabledToolBarAll();
  PageModuleTranslationButtonsSet();
  ModuleElementHooks hooks;
  hooks.elementDelete = CablePickHook;
  ModuleElementHooksInstall(hooks);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  return 0;
}

// Every step accepts what the start never set up: a start that failed half way ends here
// as well.
void ReleaseCableLayingModule() {
  CablerunModuleState& m = CablerunModule();
  BindCableWaysSettings(false);
  ModuleElementHooksRemove();
  if (m.placeListWindow) PlacesListWindowClose();
  PageModuleRelease(
      m.projectOpen, kModuleGrid,
      [] {
        SaveChannelStateFiles(ModuleMainWindow());
        FieldTechnicalPlansClose();
      },
      [] { CablerunModule().fieldTitles.clear(); });
}

void InsertCableModuleMenu() {
  CablerunModuleState& m = CablerunModule();
  PageModuleMenuInsert("&Kábelfektetés", m.menuTitle, sizeof m.menuTitle, kMenuNumber);
}

void UpdateCableModuleMenu(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const CablerunModuleState& m = CablerunModule();
  CheckRootModulMenu(menu, m.fieldEditable, CurrentFieldState().pageNumber, PageList().currentCount, kPageLimit);
  const UINT editing = m.fieldEditable ? MF_ENABLED : MF_GRAYED;
  for (int32_t id : kCableEditingCommands) EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | editing);
  const UINT listed = m.placeListWindow ? MF_GRAYED : editing;
  for (int32_t id : kCablePlaceListCommands) EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | listed);
  if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
}

void CableDrawingSettings(HWND window) {
  TechnicalPlanDrawingSettings(window, CablerunModule().pageSizeText, sizeof CablerunModule().pageSizeText);
}

int32_t PageSaveHook(int32_t) { return -1; }
int32_t PageLoadHook(int32_t) { return -1; }
