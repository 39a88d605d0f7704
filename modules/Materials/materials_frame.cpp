// The materials module's frame.
#include "moduleframe/module_frame.h"
#include "materials_frame.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cableentry/field_material_list.h"
#include "frame/ell.h"
#include "frame/element_hooks.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "marked_plans.h"
#include "materials_command_ids.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/project_open.h"
#include "moduleframe/module_data.h"
#include "moduleframe/page_module.h"
#include "moduleframe/page_module_command_ids.h"
#include "paths.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/element_info_window.h"
#include "plans/page_lock.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

const int32_t kMaterialsToolbarCommands[7] = {
    IDM_PAGE_SELECT,          IDM_PAGE_PREVIOUS,           IDM_PAGE_NEXT, IDM_PAGE_STORE, 0,
    IDM_MATERIALS_LISTS_EDIT, IDM_MATERIALS_LISTS_GENERATE};

namespace {

constexpr const char* kVersion = "V10.1.230912";
constexpr int32_t kMenuBar = 1001, kToolState = 11, kOwnerDrawMenu = 10;

// The module's toolbar: the page work, then the list editor and the general dialog.
constexpr int32_t kToolbarBitmaps[] = {301, 302, 303, 304, 0, 305, 306};
static_assert(sizeof kMaterialsToolbarCommands == sizeof kToolbarBitmaps);

// The field title table; the field material list has its buffer in the list's library.
constexpr size_t kBlockBytes[kMaterialsBlocks] = {27036};

int BlocksTake(MaterialsModuleState& m) {
  for (int b = 0; b < kMaterialsBlocks; ++b) {
    m.blockData[b] = TarvoMemLock(&m.blocks[b], kBlockBytes[b]);
    if (!m.blockData[b]) return 1;
  }
  return cableentry::FieldMaterialListAlloc();
}

void BlocksFree() {
  MaterialsModuleState& m = MaterialsModule();
  for (int b = 0; b < kMaterialsBlocks; ++b) {
    if (m.blocks[b]) {
      GlobalUnlock(m.blocks[b]);
      GlobalFree(m.blocks[b]);
    }
    m.blocks[b] = nullptr;
    m.blockData[b] = nullptr;
  }
  cableentry::FieldMaterialListFree();
}

// A single-line project of a utility takes its catalogues from the utility's data folder,
// else from the data folder of the system paths.
void DataFolderSet(MaterialsModuleState& m) {
  InsertDriveName("\\TarvoWin32\\Data\\", m.dataFolder, sizeof m.dataFolder);
  const Ell* ell = ModuleEll();
  if (!ell || ell->SingleLineProjectKind < 1) return;
  std::string folder(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder));
  if (folder.empty()) folder = SystemPathsDataFolder();
  if (!folder.empty()) std::snprintf(m.dataFolder, sizeof m.dataFolder, "%s", folder.c_str());
}

// The materials list pages of the field, on the page the module was left on.
void MaterialsPagesSelect() {
  FieldStateRecord& page = CurrentFieldState();
  if (page.kept2[kMaterialsPageWord] < 1) page.kept2[kMaterialsPageWord] = 1;
  if (page.pageNumber != page.kept2[kMaterialsPageWord] || page.pageKind != kPlanKindMaterialList) page.changed = 1;
  page.pageNumber = page.kept2[kMaterialsPageWord];
  SelectMaterialListPlanPages();
}

}  // namespace

MaterialsModuleState& MaterialsModule() {
  static MaterialsModuleState state;
  return state;
}

void MaterialsHelpShow() { HtmlHelpA(GetDesktopWindow(), MaterialsModule().helpFile, HH_DISPLAY_TOPIC, 0); }

void LoadMaterialsModule() {
  ModuleVersionTextSet(kVersion);
  MaterialsModuleState& m = MaterialsModule();
  PageModuleStart("\\TarvoWin32\\Volmark\\Materials", "Material", m.helpFile, sizeof m.helpFile, m.started,
                  StartModule);
}

int StartModule() {
  MaterialsModuleState& m = MaterialsModule();
  ApplDllVezMu* host = ModuleHost();
  CheckVOLMARKMenu(kMenuBar, 0, kToolState);
  ChangeVOLMARKToolBar(1, 1);
  AddVOLMARKToolBar(ModuleResourceInstance(), kMaterialsToolbarCommands, kToolbarBitmaps,
                    static_cast<int32_t>(sizeof kMaterialsToolbarCommands / sizeof kMaterialsToolbarCommands[0]));
  LoadModuleMenu();
  GetVOLMARModulGrid(kMaterialsModuleGrid);
  InsertDriveName("\\TarvoWin32\\", m.installFolder, sizeof m.installFolder);
  if (DataBaseStart(ModuleMainWindow(), host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  if (ModuleDataOpen() != 0) return 1;
  m.projectOpen = 1;
  m.activeLayerLoading = 1;
  if (StampMemoryAlloc(kPlanKindMaterialList) == 0) return 1;
  if (BlocksTake(m) != 0) return 1;
  DataFolderSet(m);
  MaterialsPagesSelect();
  // A project that may not be written keeps its pages as they are: nothing is saved.
  if (const Ell* ell = ModuleEll(); host && ell && ell->ProjectWritable == 0) host->EditAllowed = 0;
  FieldStateRecord& page = CurrentFieldState();
  StampFileLoad(page.pageKind, page.pageNumber, 1);
  PageCountsLoad();
  LoadPlanDataList();
  if (IsDiffrent(4)) {
    if (host && (host->ModuleOptionBits & 0x20)) host->EditAllowed = 0;
    DifferencePagesScan();
  }
  m.editEnable = host ? host->EditAllowed : 0;
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(m.editEnable)));
  CurrentPageSet(page.pageNumber);
  PageTitlesLoad();
  PageModuleCurrentFieldNameSet();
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

void StopModule() {
  MaterialsModuleState& m = MaterialsModule();
  ModuleElementHooksRemove();
  FieldStateRecord& page = CurrentFieldState();
  if (m.projectOpen && page.pageKind == kPlanKindMaterialList) page.kept2[kMaterialsPageWord] = page.pageNumber;
  if (m.projectOpen) ProjectStateSave(CurrentProjectSettings());
  PageModuleRelease(m.projectOpen, kMaterialsModuleGrid, nullptr, BlocksFree);
}

void LoadModuleMenu() {
  MaterialsModuleState& m = MaterialsModule();
  PageModuleMenuInsert("Anyag&listák", m.menuTitle, sizeof m.menuTitle, kOwnerDrawMenu);
}

void ModuleMenuRefresh(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const ApplDllVezMu* host = ModuleHost();
  CheckRootModulMenu(menu, host ? host->EditAllowed : 0, CurrentFieldState().pageNumber, PageList().currentCount,
                     kMaterialsPageLimit);
  if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
}

INT_PTR ModuleAbout(HWND owner) { return BoxAbout(owner, ModuleResourceInstance(), 1, kVersion); }
