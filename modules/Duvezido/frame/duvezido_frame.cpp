// The cabinet layout module's frame.
#include "frame/duvezido_frame.h"
#include "base/duvezido_command_ids.h"
#include "cableentry/cableentry_command_ids.h"
#include "moduleframe/page_module_command_ids.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cableentry/cable_entry_list.h"
#include "cableentry/gland_auto_select.h"
#include "cp1250.h"
#include "frame/element_hooks.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "base/layout_data.h"
#include "frame/layout_element_info.h"
#include "layout/layout_list_window.h"
#include "marked_plans.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/module_data.h"
#include "moduleframe/page_module.h"
#include "frame/duvezido_page_redraw.h"
#include "drawing_size.h"
#include "cableentry/field_material_list.h"
#include "paths.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/element_info_window.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/strip_list_build.h"
#include "strips/strip_placement_window.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

// The module's toolbar: the page work, then the placing commands.
const int32_t kDuvezidoToolbarCommands[16] = {
    IDM_PAGE_SELECT, IDM_PAGE_PREVIOUS, IDM_PAGE_NEXT,
    IDM_PAGE_STORE, 0, IDM_DUVEZIDO_DEVICES_PLACE, IDM_DUVEZIDO_OTHER_DEVICES_PLACE,
    IDM_DUVEZIDO_DEVICE_STAMP, IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE, 0,
    IDM_DUVEZIDO_INSCRIPTION_TABLE, IDM_CABLEENTRY_CABLE_GLANDS, IDM_CABLEENTRY_TERMINAL_STAMP, 0,
    IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE, IDM_CATALOGUE_CABINET_SYMBOL_PLACE};

namespace {

constexpr const char* kVersion = "V10.1.230912";
constexpr int32_t kMenuBar = 1001, kToolState = 5, kOwnerDrawMenu = 4, kPageLimit = 512;
constexpr int32_t kMenuTitleText = 1006;
constexpr int32_t kTerminalCatalogueKind = 8;  // the terminal catalogues ("Sorkapoc")

constexpr int32_t kToolbarBitmaps[] = {301, 302, 303, 304, 0, 305, 306, 307, 308, 0, 309, 310, 311, 0, 312, 313};
static_assert(sizeof kDuvezidoToolbarCommands == sizeof kToolbarBitmaps);

// The buttons disabled while no field database is open for writing.
constexpr int32_t kWritingButtons[] = {
    IDM_DUVEZIDO_DEVICES_PLACE, IDM_DUVEZIDO_OTHER_DEVICES_PLACE, IDM_DUVEZIDO_DEVICE_STAMP,
    IDM_CABLEENTRY_CABLE_GLANDS, IDM_DUVEZIDO_INSCRIPTION_TABLE, IDM_CABLEENTRY_TERMINAL_STAMP,
    IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE, IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE,
    IDM_CATALOGUE_CABINET_SYMBOL_PLACE};
// The menu entries greyed while either placement window is open.
constexpr UINT kPlacingEntries[] = {
    IDM_DUVEZIDO_PLACE_SELECT, IDM_DUVEZIDO_DEVICES_PLACE, IDM_DUVEZIDO_OTHER_DEVICES_PLACE,
    IDM_CABLEENTRY_CABLE_GLANDS, IDM_DUVEZIDO_INSCRIPTION_TABLE, IDM_CABLEENTRY_TERMINAL_STAMP,
    IDM_DUVEZIDO_DEVICE_STAMP, IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE,
    IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE};
constexpr UINT kWritingEntries[] = {
    IDM_DUVEZIDO_DEVICES_PLACE, IDM_DUVEZIDO_OTHER_DEVICES_PLACE, IDM_CABLEENTRY_CABLE_GLANDS,
    IDM_DUVEZIDO_DEVICE_STAMP, IDM_DUVEZIDO_INSCRIPTION_TABLE, IDM_CABLEENTRY_TERMINAL_STAMP,
    IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE, IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE};

constexpr size_t kBlockBytes[kLayoutBlocks] = {27036, 1188734, 14609, 36800};

int BlocksTake(LayoutModuleState& m) {
  for (int b = 0; b < kLayoutBlocks; ++b) {
    m.blockData[b] = TarvoMemLock(&m.blocks[b], kBlockBytes[b]);
    if (!m.blockData[b]) return 1;
  }
  return 0;
}

void BlocksFree(LayoutModuleState& m) {
  for (int b = 0; b < kLayoutBlocks; ++b) {
    if (m.blocks[b]) {
      GlobalUnlock(m.blocks[b]);
      GlobalFree(m.blocks[b]);
    }
    m.blocks[b] = nullptr;
    m.blockData[b] = nullptr;
  }
}

UINT Grey(bool grey) { return MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED); }

}  // namespace

void LoadLayoutModule() {
  LayoutModuleState& m = LayoutModule();
  PageModuleStart("\\TarvoWin32\\Volmark\\Duvezido", "Disposition", m.helpFile, sizeof m.helpFile, m.started,
                  LayoutModuleStart);
}

int LayoutModuleStart() {
  LayoutModuleState& m = LayoutModule();
  ApplDllVezMu* host = ModuleHost();
  CheckVOLMARKMenu(kMenuBar, 0, kToolState);
  ChangeVOLMARKToolBar(1, 1);
  AddVOLMARKToolBar(ModuleResourceInstance(), kDuvezidoToolbarCommands, kToolbarBitmaps,
                    static_cast<int32_t>(sizeof kDuvezidoToolbarCommands / sizeof kDuvezidoToolbarCommands[0]));
  LoadLayoutModuleMenu();
  GetVOLMARModulGrid(kLayoutModuleGrid);
  InsertDriveName("\\TarvoWin32\\", m.installFolder, sizeof m.installFolder);
  if (DataBaseStart(ModuleMainWindow(), host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  LayoutDefaultTextsLoad();
  LayoutListTextsLoad();
  // The terminal catalogue's pages and messages come from the module's resources.
  terminalcatalogue::TerminalCatalogueBind(host, ModuleResourceInstance(), VolmarkBoxQuestion);
  // The strip editor names its own help file in the module's buffer for its run; its
  // settings dialog opens whatever the buffer names.
  terminalcatalogue::StripEditorHelpFileBind(m.helpFile);
  terminalcatalogue::StripEditorModuleBind([](HWND owner) { LayoutAboutBox(owner); }, m.helpFile, sizeof m.helpFile);
  terminalcatalogue::CatalogueSourceBind(kTerminalCatalogueKind, nullptr);
  if (BlocksTake(m) != 0) return 1;
  if (ModuleDataOpen() != 0) return 1;
  m.projectOpen = 1;
  // The layout pages draw their log marks and title block over the layers.
  PageRedrawHooksInstall();
  if (StampMemoryAlloc(kPlanKindLayout) == 0) return 1;
  if (LayoutPlaceOpen() != 0) return 1;
  FieldStateRecord& state = CurrentFieldState();
  StampFileLoad(state.pageKind, state.pageNumber, 1);
  PageCountsLoad();
  StampPlanReferencesRead();
  if (IsDiffrent(4)) {
    if (host && (host->ModuleOptionBits & 0x20)) host->EditAllowed = 0;
    DifferencePagesScan();
  }
  m.writableDatabase = host ? host->EditAllowed : 0;
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(m.writableDatabase)));
  PageTitlesLoad();
  CurrentPageSet(state.pageNumber);
  LayoutToolbarStateSet();
  EnabledToolBarAll();
  PageModuleTranslationButtonsSet();
  ModuleElementHooks hooks;
  hooks.elementEvent = DesignationCallback;
  ModuleElementHooksInstall(hooks);
  ElemToolListFillSet(LayoutElementInfoListFill);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  return 0;
}

void LayoutModuleClose() {
  LayoutModuleState& m = LayoutModule();
  PageRedrawHooksRemove();
  ModuleElementHooksRemove();
  ElemToolListFillSet(nullptr);
  TerminalRowDialogClose();
  terminalcatalogue::TerminalTypeUnitsClose();
  terminalcatalogue::TerminalTypeSizesRelease();
  CloseLayoutListWindow();
  m.openWindowCommand = 0;
  FieldStateRecord& state = CurrentFieldState();
  if (m.projectOpen && state.pageKind == kPlanKindLayout) state.kept[kLayoutPageWord] = state.pageNumber;
  // What the module's dialogs changed in the project's settings is saved while the
  // project is still open.
  if (m.projectOpen && CurrentProjectSettings().changed) ProjectStateSave(CurrentProjectSettings());
  PageModuleRelease(m.projectOpen, kLayoutModuleGrid, nullptr, [] {
    BlocksFree(LayoutModule());
    cableentry::CableEntryListFree();
    cableentry::FieldMaterialListFree();
    cableentry::MaterialDataBasesFree();
  });
}

void LoadLayoutModuleMenu() {
  LayoutModuleState& m = LayoutModule();
  PageModuleMenuInsert(cp1250::FromUtf8("Szekrény&elrendezés").c_str(), m.menuTitle, sizeof m.menuTitle,
                       kOwnerDrawMenu);
}

void LayoutToolbarStateSet() {
  const int32_t readOnly = LayoutModule().writableDatabase == 0 ? 1 : 0;
  for (int32_t id : kWritingButtons) DisabledVOLMARKToolBar(id, readOnly);
  CheckModulRootBars(readOnly);
  SetPageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

void LayoutMenuStateSet(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const LayoutModuleState& m = LayoutModule();
  CheckRootModulMenu(menu, m.writableDatabase, CurrentFieldState().pageNumber, PageList().currentCount, kPageLimit);
  const bool readOnly = m.writableDatabase == 0;
  for (UINT id : {IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE, IDM_CATALOGUE_CABINET_SYMBOL_PLACE})
    EnableMenuItem(menu, id, Grey(readOnly));
  for (UINT id : kWritingEntries) EnableMenuItem(menu, id, Grey(readOnly || LayoutWindowOpen()));
  if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
}

void LayoutInitMenu(HMENU bar) {
  if (!bar) return;
  const LayoutModuleState& m = LayoutModule();
  auto check = [&](UINT id, bool on) { CheckMenuItem(bar, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
  check(IDM_DUVEZIDO_DEVICES_PLACE,
        m.layoutListOpen && m.openWindowCommand == -IDM_DUVEZIDO_DEVICES_PLACE);
  check(IDM_DUVEZIDO_OTHER_DEVICES_PLACE,
        m.layoutListOpen && m.openWindowCommand == -IDM_DUVEZIDO_OTHER_DEVICES_PLACE);
  check(IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE,
        m.stripWindow && m.openWindowCommand == -IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE);
  for (UINT id : kPlacingEntries) EnableMenuItem(bar, id, Grey(LayoutWindowOpen()));
}

INT_PTR LayoutAboutBox(HWND owner) { return BoxAbout(owner, ModuleResourceInstance(), 1, kVersion); }
