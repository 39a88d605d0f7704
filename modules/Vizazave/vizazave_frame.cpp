// The fitting plan module's frame.
#include "vizazave_frame.h"
#include "vizazave_command_ids.h"
#include "moduleframe/page_module_command_ids.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "data_load.h"
#include "fittingplans/fitting_plans.h"
#include "frame/element_hooks.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/module_data.h"
#include "moduleframe/page_module.h"
#include "paths.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/element_info_window.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "marked_plans.h"
#include "optical_data.h"
#include "place_select.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_list_build.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

const int32_t kFittingToolbarCommands[8] = {
    IDM_PAGE_SELECT, IDM_PAGE_PREVIOUS, IDM_PAGE_NEXT,
    IDM_PAGE_STORE, 0, IDM_VIZAZAVE_GENERATION, IDM_VIZAZAVE_SETTINGS,
    IDM_VIZAZAVE_PLACE_SELECT};

namespace {

constexpr int32_t kModuleGrid = 5;
constexpr int32_t kMenuNumber = 5;
constexpr const char* kVersion = "V10.1.230726";
constexpr int32_t kGostOption = 0x10000;
constexpr int32_t kPageLimit = 512;
constexpr int32_t kToolbarBitmaps[] = {301, 302, 303, 304, 0, 305, 306, 307};
static_assert(sizeof kFittingToolbarCommands == sizeof kToolbarBitmaps);
constexpr size_t kBufferSizes[] = {1188734, 346120, 285702, 36726, 36800, 335224, 441512};
constexpr int32_t kEditCommands[] = {
    IDM_VIZAZAVE_GENERATION, IDM_VIZAZAVE_SETTINGS, IDM_VIZAZAVE_JUNCTION_POINTS,
    IDM_VIZAZAVE_TERMINAL_STAMP, IDM_VIZAZAVE_SEPARATOR, IDM_VIZAZAVE_TERMINAL_TEXT,
    IDM_VIZAZAVE_TEXT_ZONE, IDM_VIZAZAVE_GROUP_BRIDGE_TRACK, IDM_VIZAZAVE_CODE_BRIDGE_TRACK,
    IDM_VIZAZAVE_PLUG_BRIDGE_TRACK, IDM_VIZAZAVE_JUMPER_PLUG, IDM_VIZAZAVE_NEIGHBOUR_WIRE,
    IDM_VIZAZAVE_GROUP_BRIDGE_KIND, IDM_VIZAZAVE_WIRE_STAMP_TABLE};

ApplDllVezMu* Host() { return ModuleHost(); }

}  // namespace

FittingModuleState& FittingModule() {
  static FittingModuleState state;
  return state;
}

void DiradarSysStaLoad() { AnalysisSysStateLoad(fittingplans::FittingSysSta()); }

void DiradarSysStaSave() { AnalysisSysStateSave(fittingplans::FittingSysSta()); }

int LoadFittingTexts() {
  FittingModuleState& m = FittingModule();
  fittingplans::FittingDefaultTextsLoad();
  m.buffers.clear();
  try {
    for (size_t size : kBufferSizes) m.buffers.emplace_back(size, 0);
  } catch (...) {
    m.buffers.clear();
    return 1;
  }
  return 0;
}

void FreeFittingBuffers() {
  FittingModuleState& m = FittingModule();
  m.buffers.clear();
  m.fieldTitles.clear();
}

void FittingHelpShow() { HtmlHelpA(GetDesktopWindow(), FittingModule().helpFile, HH_DISPLAY_TOPIC, 0); }

void FittingModuleResourcesLoad() {
  FittingModuleState& m = FittingModule();
  PageModuleStart("\\TarvoWin32\\Volmark\\Vizazave", "Fitting", m.helpFile, sizeof m.helpFile, m.started,
                  FittingModuleStart);
}

int FittingModuleStart() {
  FittingModuleState& m = FittingModule();
  ApplDllVezMu* host = Host();
  HWND main = ModuleMainWindow();
  CheckVOLMARKMenu(1001, 0, 4);
  ChangeVOLMARKToolBar(1, 1);
  AddVOLMARKToolBar(ModuleResourceInstance(), kFittingToolbarCommands, kToolbarBitmaps,
                    static_cast<int32_t>(sizeof kFittingToolbarCommands / sizeof kFittingToolbarCommands[0]));
  DiradarSysStaLoad();
  if (LoadFittingTexts() != 0) return 1;
  InsertFittingMenu();
  GetVOLMARModulGrid(kModuleGrid);
  InsertDriveName("\\TarvoWin32\\", m.installFolder, sizeof m.installFolder);
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", m.installFolder) < 0) return 1;
  try {
    m.fieldTitles.assign(27036, 0);
  } catch (...) {
    return 1;
  }
  if (ModuleDataOpen() != 0) return 1;
  m.projectOpen = 1;
  // The place lines and the wire lines name the fields from the project's own table.
  fittingplans::FittingGeneration().fieldNames = reinterpret_cast<const uint8_t*>(&ProjectFieldNames());
  fittingplans::FittingGeneration().displayFlag = 1;
  if (StampMemoryAlloc(8) == 0) return 1;
  if (LoadFittingModuleData() != 0) return 1;
  if (LoadOpticalDataBase(main) == 0) return 1;
  FieldStateRecord& page = CurrentFieldState();
  StampFileLoad(fittingplans::kFittingPageKind, page.pageNumber, 1);
  PageCountsLoad();
  LoadPlanDataList();
  if (IsDiffrent(4)) {
    if (host && (host->ModuleOptionBits & 0x20)) host->EditAllowed = 0;
    DifferencePagesScan();
  }
  m.editAllowed = host ? host->EditAllowed : 0;
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(m.editAllowed)));
  PageTitlesLoad();
  CurrentPageSet(page.pageNumber);
  // The field state words are the project file's (unit 0), not the field data's.
  FieldStatesRead(0);
  PageModuleCurrentFieldNameSet();
  UpdateFittingToolbar();
  EnabledToolBarAll();
  PageModuleTranslationButtonsSet();
  ModuleElementHooks hooks;
  hooks.elementEvent = DesignationCallback;
  ModuleElementHooksInstall(hooks);
  m.textZoneRows = host && (host->SystemOptionBits & kGostOption) ? 14 : 16;
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  QualifiedVersionsRecord versions{};
  CheckPlanQualifiedVersions(main, 0, -1, -1, FieldUnit().unit, &versions);
  return 0;
}

void FittingModuleEnd() {
  FittingModuleState& m = FittingModule();
  ModuleElementHooksRemove();
  FieldStateRecord& page = CurrentFieldState();
  page.kept[fittingplans::kFittingPageWord] = page.pageNumber;
  fittingplans::FittingGeneration().fieldNames = nullptr;
  terminalcatalogue::TerminalTypeSizesRelease();
  // The generation dialog's switches are the project's settings: written while the
  // project is still open, so that the next module and the next run load them.
  if (m.projectOpen) ProjectStateSave(CurrentProjectSettings());
  PageModuleRelease(m.projectOpen, kModuleGrid, nullptr, [] {
    DiradarSysStaSave();
    FittingWorkBuffersFree();
    FreeFittingBuffers();
  });
}

void FittingModuleRelease() {
  FittingModuleState& m = FittingModule();
  if (!m.started) return;
  m.started = 0;
  FittingModuleEnd();
}

void InsertFittingMenu() {
  FittingModuleState& m = FittingModule();
  PageModuleMenuInsert("&Szerelési rajz", m.menuTitle, sizeof m.menuTitle, kMenuNumber);
}

void UpdateFittingToolbar() {
  const int32_t disabled = FittingModule().editAllowed == 0 ? 1 : 0;
  for (int32_t id : kEditCommands) DisabledVOLMARKToolBar(id, disabled);
  CheckModulRootBars(disabled);
  SetPageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

void UpdateFittingMenu(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const int32_t edit = FittingModule().editAllowed;
  CheckRootModulMenu(menu, edit, CurrentFieldState().pageNumber, PageList().currentCount, kPageLimit);
  const UINT state = edit ? MF_ENABLED : MF_GRAYED;
  for (int32_t id : kEditCommands) EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | state);
  EnableMenuItem(menu, IDM_VIZAZAVE_PLACE_SELECT, MF_BYCOMMAND | MF_ENABLED);
  if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
}

INT_PTR ShowFittingAbout(HWND owner) { return BoxAbout(owner, ModuleResourceInstance(), 1, kVersion); }

void FittingPlaceSelect() {
  if (MountingPlaceSelectCommand() == 0) {
    fittingplans::FittingGeneration().chainingCurrent = 0;
    fittingplans::FittingGeneration().connectionReread = 1;
  }
}

void FittingPageToolSwitch(LPARAM lParam) {
  FieldStateRecord& state = CurrentFieldState();
  const int32_t place = LOWORD(lParam);
  const int32_t page = HIWORD(lParam);
  const int32_t before = state.pageNumber;
  const bool titleBlockChanges = before >= 1 && ((before == 1 && page > 1) || (before > 1 && page == 1));
  // A page that cannot be stored stays shown with its changes, on its own place.
  if (!PageLeaveStored(before, PageList().firstPage + before, titleBlockChanges, PageNumberRegister)) return;
  if (place != fittingplans::FittingGeneration().currentPlace && place > 0) {
    fittingplans::SelectFittingPlace(place, 0);
    FittingPageStoreSelect();
    PageCountsLoad();
    LoadPlanDataList();
  }
  if (titleBlockChanges) StampFileLoad(fittingplans::kFittingPageKind, page, 1);
  CurrentPageSet(page);
  if (ModuleGlobalsRecord().pageField) ModuleGlobalsRecord().pageField[0] = 1;
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

int32_t FittingSettingsWord(int offset) {
  const uint8_t* s = ModuleSettingsRecord();
  int32_t value = 0;
  if (s) std::memcpy(&value, s + offset, sizeof value);
  return value;
}

void FittingSettingsWordSet(int offset, int32_t value) {
  uint8_t* s = ModuleSettingsRecord();
  if (!s) return;
  std::memcpy(s + offset, &value, sizeof value);
  s[0] = 1;
}
