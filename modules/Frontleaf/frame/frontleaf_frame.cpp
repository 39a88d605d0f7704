// The cover page module's frame: resource library, start, data set-up, release, menu,
// tool bars, the default texts and the Planwise settings.
#include "frame/frontleaf_frame.h"
#include "iec/iec_command_ids.h"
#include "logicalnodes/logicalnodes_command_ids.h"
#include "menu/frontleaf_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "base_command_ids.h"
#include "singleline/single_line_command_ids.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "boolean/editor_state.h"
#include "copyarea/area_settings.h"
#include "frame/cover_page_moves.h"
#include "cp1250.h"
#include "singleline/element_edit_state.h"
#include "frame/ell.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/element_hooks.h"
#include "planwise/element_dialogs.h"
#include "goosebox/goose_boxes.h"
#include "gooseconfig/device_names_sync.h"
#include "iec/device_tables.h"
#include "logicalnodes/function_wire_list.h"
#include "logicalnodes/function_wire_settings.h"
#include "functionwires/page_connect_commands.h"
#include "gooseconfig/goose_box_events.h"
#include "iedlib/library_file_hooks.h"
#include "iedlib/template_objects.h"
#include "links/cover_links.h"
#include "palette/cover_elements.h"
#include "palette/cover_states.h"
#include "palette/page_overlays.h"
#include "logicalnodes/logical_node_table.h"
#include "operatetable/operate_table.h"
#include "message_box.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/module_data.h"
#include "moduleframe/page_module.h"
#include "paths.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/bus_wire_editing.h"
#include "plans/device_placement.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr UINT kFinished = 21002;
constexpr uint32_t kStopIcon = 16;
constexpr int32_t kNoModuleRunBit = 0x100;        // of the second option word
constexpr int32_t kDifferenceNoGraphicBit = 0x20;  // of the host's difference word
constexpr int32_t kCoverPageKind = 1;
constexpr int32_t kModuleGrid = 1;
constexpr int32_t kMenuTitle = 1006;
constexpr int32_t kRememberedPageWord = 0;  // FieldStateRecord::kept[0], the cover page's
constexpr const char* kVersion = "V10.1.230228";
constexpr const char* kSettingsSection = "PlanwiseSystem";

struct DefaultText {
  int32_t id;
  const char* text;
  int32_t size;
};
constexpr DefaultText kDefaultTexts[kCoverDefaultTextCount] = {
    {121, "Nincs...  ", 11},         {122, "Nincs elnevezve...", 19},   {109, "Nincs tipusa", 13},
    {139, "Típus nélkül", 13},       {143, "Új berendezés...", 17},     {144, "Meglévő berendezés...", 22},
    {145, "Felhasznált berendezés...", 26}, {256, "Bontandó berendezés...", 23},
    {518, "Cserélendő berendezés...", 25},  {146, "Megjelenített", 14},  {147, "Paneles..", 10},
    {148, "Kispaneles....", 15},     {180, "léc..", 6},                 {196, "Kijelölt..", 11},
    {197, "Új készülék..", 14},      {198, "Meglévő készülék..", 19},   {140, "Meglévő...", 11},
    {141, "Felhasznált...", 15},     {255, "Bontandó....", 13},         {519, "Cserélendő........", 19},
    {199, "-Választható..", 15},     {200, "Tervezett...", 13},         {237, "Nem paneles...", 15},
    {238, "Vízszintes irányú...", 21}, {239, "Függőleges irányú...", 21}, {204, " -Fedőlap- ....", 16},
    {205, " -Egyvonalas- ....", 19}, {101, "lap..", 6},                 {206, "Nincs elhelyezve!...", 21},
    {106, "Mező:..", 8},
};

// The module's tool bars by number: page work (96), the cover page's elements without
// (90) and with (76) the Planwise system, the function wires and the logic editor (74)
// and the texts of the pages (93).
constexpr int32_t kPagesBar = 96, kElementsBar = 90, kPlanwiseBar = 76, kWiresBar = 74, kTextsBar = 93;

using ToolButton = CoverToolButton;
constexpr ToolButton kPages[] = {
    {IDM_PAGE_SELECT, 301}, {IDM_PAGE_PREVIOUS, 302},
    {IDM_PAGE_NEXT, 303}, {IDM_PAGE_STORE, 304}};
constexpr ToolButton kElements[] = {
    {IDM_SINGLELINE_SYMBOL_PLACE, 305}, {IDM_SINGLELINE_ELEMENT_MODIFY, 306},
    {IDM_SINGLELINE_ELEMENT_DELETE, 307}, {IDM_SINGLELINE_DEVICE_LIST, 308}, {0, 0},
    {IDM_SINGLELINE_CONNECTING_LINE, 309}, {IDM_SINGLELINE_BUS_WIRE_LINE, 310},
    {IDM_SINGLELINE_FIELD_FRAME, 311}, {IDM_SINGLELINE_FIELD_LINE, 312},
    {IDM_SINGLELINE_JUNCTION_POINT, 313}, {0, 0}, {IDM_SINGLELINE_WIRE_TABLE, 314},
    {IDM_BASE_BLOCK_MOVE, 315}};
constexpr ToolButton kPlanwise[] = {
    {IDM_SINGLELINE_SYMBOL_PLACE, 305}, {IDM_SINGLELINE_ELEMENT_MODIFY, 306},
    {IDM_SINGLELINE_ELEMENT_DELETE, 307}, {IDM_SINGLELINE_DEVICE_LIST, 308}, {0, 0},
    {IDM_FRONTLEAF_PLANWISE_NEW, 316}, {IDM_FRONTLEAF_PLANWISE_MODIFY, 317},
    {IDM_FRONTLEAF_PLANWISE_DELETE, 318}, {0, 0}, {IDM_FRONTLEAF_GOOSE_PLACE, 319},
    {IDM_FRONTLEAF_GOOSE_MODIFY, 320}, {IDM_FRONTLEAF_GOOSE_DELETE, 321},
    {IDM_IEC_GOOSE_LIST, 322}, {0, 0}, {IDM_FRONTLEAF_AREA_COPY, 323},
    {IDM_FRONTLEAF_AREA_REFRESH, 324}};
constexpr ToolButton kWires[] = {
    {IDM_FRONTLEAF_FUNCTION_WIRE_DRAW, 325}, {IDM_FRONTLEAF_FUNCTION_WIRE_REASSIGN, 326},
    {IDM_FRONTLEAF_FUNCTION_WIRE_DELETE, 327}, {IDM_FRONTLEAF_PAGE_CONNECT, 328},
    {IDM_FRONTLEAF_FUNCTION_WIRE_SELECT, 329}, {IDM_FRONTLEAF_FUNCTION_WIRE_LIST, 330}, {0, 0},
    {IDM_FRONTLEAF_CONNECTION_FOLLOW, 331}, {IDM_LOGICALNODES_TABLE, 332},
    {IDM_FRONTLEAF_OPERATE_TABLE, 333}, {0, 0}, {IDM_FRONTLEAF_BOOLEAN_EDITOR, 334},
    {IDM_FRONTLEAF_BOOLEAN_MODIFY, 335}, {IDM_FRONTLEAF_BOOLEAN_DELETE, 336}};
constexpr ToolButton kTexts[] = {
    {IDM_PAGE_TITLE_PLACE, 337}, {IDM_PAGE_TITLE_SELECT, 338},
    {IDM_CONTENTS_TABLE_PLACE, 339}, {0, 0}, {IDM_BASE_TRANSLATION_DRAW, 340},
    {IDM_ALL_PAGES_TEXT_REPLACE, 341}, {IDM_ALL_PAGES_TEXT_SEARCH, 342},
    {IDM_ALL_PAGES_TEXT_TRANSLATE, 343}};

void BarAppend(int32_t* commands, int32_t* bitmaps, int& count, std::span<const ToolButton> buttons) {
  if (count > 0) {
    commands[count] = 0;
    bitmaps[count++] = 0;
  }
  for (const ToolButton& b : buttons) {
    commands[count] = b.command;
    bitmaps[count++] = b.bitmap;
  }
}

// The bar shown holds every bar added so far, one gap between two.
void ToolBarsAdd(bool planwise) {
  int32_t commands[96] = {}, bitmaps[96] = {};
  int count = 0;
  const CoverToolBarList bars = CoverToolBarsOf(planwise);
  for (int i = 0; i < bars.count; ++i) {
    BarAppend(commands, bitmaps, count, CoverToolBarButtons(bars.numbers[i]));
    AddVOLMARKToolBar(ModuleResourceInstance(), commands, bitmaps, count);
  }
}

void DefaultTextsLoad(CoverModuleState& m) {
  for (int i = 0; i < kCoverDefaultTextCount; ++i) {
    const DefaultText& t = kDefaultTexts[i];
    std::snprintf(m.defaultTexts[i], sizeof m.defaultTexts[i], "%s", cp1250::FromUtf8(t.text).c_str());
    ElSysString(t.id, m.defaultTexts[i], t.size);
  }
  for (int i = 0; i < 3; ++i) LoadStringA(ModuleResourceInstance(), 3 + i, m.moduleTexts[i], 16);
}

void LayerNamesLoad(CoverModuleState& m) {
  std::snprintf(m.copiedAreaLayer, sizeof m.copiedAreaLayer, "%s", cp1250::FromUtf8("Másolt területek...").c_str());
  std::snprintf(m.copiedSingleLineLayer, sizeof m.copiedSingleLineLayer, "%s",
                cp1250::FromUtf8("Másolt egyvonalas részletek...").c_str());
  LoadStringA(ModuleResourceInstance(), 24501, m.copiedAreaLayer, sizeof m.copiedAreaLayer);
  LoadStringA(ModuleResourceInstance(), 24502, m.copiedSingleLineLayer, sizeof m.copiedSingleLineLayer);
}

void PostFinished() {
  if (HWND main = ModuleMainWindow()) PostMessageA(main, WM_COMMAND, kFinished, 0);
}

bool BuffersLock(CoverModuleState& m, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (!m.buffers[i] && !TarvoMemLock(&m.buffers[i], kCoverBufferSizes[i])) return false;
  return true;
}

// The field's remembered cover page lives in its state record, which the project's
// close saves with the field state.
void FieldPageStore(int32_t page) {
  FieldStateRecord& state = CurrentFieldState();
  if (state.kept[kRememberedPageWord] == page) return;
  state.kept[kRememberedPageWord] = static_cast<int16_t>(page);
  state.changed = 1;
}

}  // namespace

const size_t kCoverBufferSizes[kCoverBufferCount] = {27036, 18202, 1542, 7453, 14609, 631414, 149850};
const int32_t kCoverDefaultTextIds[kCoverDefaultTextCount] = {121, 122, 109, 139, 143, 144, 145, 256, 518, 146,
                                                              147, 148, 180, 196, 197, 198, 140, 141, 255, 519,
                                                              199, 200, 237, 238, 239, 204, 205, 101, 206, 106};

CoverModuleState& CoverModule() {
  static CoverModuleState state;
  return state;
}

const char* CoverDefaultText(int32_t id) {
  for (int i = 0; i < kCoverDefaultTextCount; ++i)
    if (kCoverDefaultTextIds[i] == id) return CoverModule().defaultTexts[i];
  return "";
}

int32_t CoverProjectVersion() {
  const Ell* ell = ModuleEll();
  return ell ? ell->ProjectDataVersion : 0;
}

std::span<const CoverToolButton> CoverToolBarButtons(int32_t number) {
  switch (number) {
    case kPagesBar: return kPages;
    case kElementsBar: return kElements;
    case kPlanwiseBar: return kPlanwise;
    case kWiresBar: return kWires;
    case kTextsBar: return kTexts;
    default: return {};
  }
}

const char* CoverModuleMenuName(bool planwise) { return planwise ? "ModulMenuIEC" : "ModulMenu"; }

CoverToolBarList CoverToolBarsOf(bool planwise) {
  return {{kPagesBar, planwise ? kPlanwiseBar : kElementsBar, kWiresBar, kTextsBar}, 4};
}

void CoverHelpShow() {
  const CoverModuleState& m = CoverModule();
  HtmlHelpA(GetDesktopWindow(), PlanwiseOn() ? m.planwiseHelpFile : m.helpFile, HH_DISPLAY_TOPIC, 0);
}

void LoadCoverPageResources() {
  CoverModuleState& m = CoverModule();
  char path[260];
  SetSystemRcName("\\TarvoWin32\\Volmark\\Frontleaf", path, sizeof path);
  HINSTANCE resources = LoadLibraryA(path);
  HWND main = ModuleMainWindow();
  if (reinterpret_cast<uintptr_t>(resources) <= 31) {
    if (resources) FreeLibrary(resources);
    BaseMessageBox(main, path, "LoadLibrary ERROR", kStopIcon);
    PostFinished();
    return;
  }
  ModuleResourceInstance() = resources;
  SetModulRc(resources);
  SetSystemHelpName("CoverPage", m.helpFile, sizeof m.helpFile);
  m.setUp = 1;
  ModuleDataSetUp() = 1;
  if (CoverPageModuleStart() != 0) {
    PostFinished();
    return;
  }
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits &= ~kNoModuleRunBit;
}

int CoverPageModuleStart() {
  CoverModuleState& m = CoverModule();
  ApplDllVezMu* host = ModuleHost();
  HWND main = ModuleMainWindow();
  const bool planwise = PlanwiseOn();
  CheckVOLMARKMenu(1001, 0, planwise ? 15 : 0);
  ChangeVOLMARKToolBar(1, 1);
  ToolBarsAdd(planwise);
  InsertModuleMenu();
  GetVOLMARModulGrid(kModuleGrid);
  char folder[MAX_PATH] = "";
  InsertDriveName("\\TarvoWin32\\", folder, sizeof folder);
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", folder) < 0) return 1;
  DefaultTextsLoad(m);
  if (!BuffersLock(m, kFieldTitlesBuffer, kFieldTitlesBuffer)) return 1;
  if (ModuleDataOpen() != 0) return 1;
  m.projectOpen = 1;
  if (StampMemoryAlloc(kCoverPageKind) == 0) return 1;
  if (CoverPageDataInit() != 0) return 1;
  if (!BuffersLock(m, kDeviceFunctionBuffer, kDeviceFunctionBuffer)) return 1;
  ReadDeviceFunctionRecord(FieldUnit().unit, 0, 3, 4);
  FieldStateRecord& state = CurrentFieldState();
  StampFileLoad(state.pageKind, state.pageNumber, 1);
  SymbolLineSettingsRead();
  PageCountsLoad();
  LoadPlanDataList();
  if (IsDiffrent(4)) {
    if (host && (host->ModuleOptionBits & kDifferenceNoGraphicBit)) host->EditAllowed = 0;
    DifferencePagesScan();
  }
  m.mainGrafikFunction = host ? host->EditAllowed : 0;
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(m.mainGrafikFunction)));
  PageTitlesLoad();
  CurrentPageSet(state.pageNumber);
  FieldStatesRead(0);
  CoverPageToolBarEnable();
  PlanwiseSettingsLoad();
  logicalnodes::FunctionWireSettingsRead();
  logicalnodes::FunctionWireListRead(FieldUnit().unit);
  SetSystemHelpName("Baylogic-CoverPage", m.planwiseHelpFile, sizeof m.planwiseHelpFile);
  // The element dialogs and the template list open the module's own help file.
  singleline::SingleLineElementModule& elements = singleline::SingleLineTexts();
  std::snprintf(elements.helpFile, sizeof elements.helpFile, "%.259s", planwise ? m.planwiseHelpFile : m.helpFile);
  singleline::SingleLineElementTextsLoad();
  connectiontables::ConnectionTableKindSet(OperateTableKind());
  std::memset(logicalnodes::LogicalNodeTableHelpFile(), 0, MAX_PATH);
  std::memcpy(logicalnodes::LogicalNodeTableHelpFile(), m.planwiseHelpFile, strnlen(m.planwiseHelpFile, MAX_PATH - 1));
  IedLibraryDialogsInstall(m.planwiseHelpFile);
  TemplateObjectsInstall();
  LayerNamesLoad(m);
  EnabledToolBarAll();
  const bool translationOff = !host || !host->TranslationSettingsRecord || host->TranslationSettingsRecord->On == 0;
  if (translationOff) {
    DisabledToolBar(654, 1);
    DisabledToolBar(657, 1);
  }
  CoverElementHooksInstall();
  DeviceCellMarkHookSet(RasterCellMarkHook);
  CoverLinksLoad("CURRENT-COVER", CurrentProjectSettings().currentField);
  BooleanStateLoad();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  QualifiedVersionsRecord versions{};
  CheckPlanQualifiedVersions(main, -1, 1, -1, FieldUnit().unit, &versions);
  return 0;
}

int CoverPageDataInit() {
  CoverModuleState& m = CoverModule();
  FieldTitlesRead(0);
  FieldStateRecord& state = CurrentFieldState();
  if (PlacesRead(state.placeNumber, state.placeMark) == -1) return 1;
  LoadDataBaseState("TarvoWin32\\Data\\", m.databaseState);
  if (OpenQualifiedDataBase_Symbol(ModuleMainWindow(), 1) < 0) return 1;
  if (!BuffersLock(m, kWorkBuffer1542, kTerminalTableBuffer)) return 1;
  m.pageKindBefore = state.pageKind;
  if (state.kept[kRememberedPageWord] < 1) state.kept[kRememberedPageWord] = 1;
  const int16_t remembered = state.kept[kRememberedPageWord];
  if (state.pageNumber != remembered || state.pageKind != kCoverPageKind) state.changed = 1;
  state.pageNumber = remembered;
  state.pageKind = kCoverPageKind;
  BusWireDataRead();
  IndexBusWireGroups();
  AngleUnitTextLoad();
  GooseBoxEventsSet();
  PhysicalApparatusUpdateInstall(PhysicalApparatusNamesCheck);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->SystemOptionBits |= kCoverDataSetUpBit;
  }
  CoverPageRedrawHooksSet(true);
  CoverPageMovesInstall(true);
  return 0;
}

void CoverPageDataRelease() {
  CoverModuleState& m = CoverModule();
  GooseBoxEventsInstall(GooseBoxEvents{});
  PhysicalApparatusUpdateInstall(nullptr);
  ApplDllVezMu* host = ModuleHost();
  ModuleElementHooksRemove();
  IedLibraryDialogsRemove();
  TemplateObjectsRemove();
  DeviceCellMarkHookSet(nullptr);
  if (host) host->SystemOptionBits &= ~kCoverDataSetUpBit;
  CoverPageRedrawHooksSet(false);
  CoverPageMovesInstall(false);
  if (m.projectOpen) {
    // The page the user leaves is the one the next start of the module opens.
    FieldStateRecord& state = CurrentFieldState();
    state.kept[kRememberedPageWord] = state.pageNumber;
    PageNumberRegister(state.pageNumber);
    FieldPageStore(state.pageNumber);
  }
  CloseAllQualifiedDataBase(ModuleMainWindow());
  const bool settingsChanged = CurrentProjectSettings().changed == 1;
  if (m.projectOpen) {
    ModuleDataClose();
    m.projectOpen = 0;
  }
  StampMemoryFree();
  DataBaseStop();
  if (PlanwiseOn()) {
    IecDeviceTablesReset();
    CopyAreaSettingsSave();
  }
  if (settingsChanged) ProjectStateSave(CurrentProjectSettings());
  SymbolLineSettingsWrite();
  PlanwiseSettingsSave();
  logicalnodes::FunctionWireSettingsWrite();
  PageConnectWindowPosForget();
  BooleanDialogClose();
  CoverLinksRelease();
  for (HGLOBAL& buffer : m.buffers)
    if (buffer) TarvoMemFree(&buffer);
  PageModuleBarsRelease(kModuleGrid);
  m.settingsRead = 0;
  m.setUp = 0;
}

void InsertModuleMenu() {
  CoverModuleState& m = CoverModule();
  const bool planwise = PlanwiseOn();
  HMENU menu = LoadMenuA(ModuleResourceInstance(), CoverModuleMenuName(planwise));
  if (!menu) return;
  HWND main = ModuleMainWindow();
  HMENU bar = main ? GetMenu(main) : nullptr;
  if (!bar) {
    DestroyMenu(menu);
    return;
  }
  if (IsDiffrent(4)) InsertDifferenceMenuItems(menu);
  MadeVOLMARKOwnerDrawMenu(menu, planwise ? 20 : 1);
  std::snprintf(m.menuTitle, sizeof m.menuTitle, "%s", cp1250::FromUtf8("&Fedőlap").c_str());
  LoadStringA(ModuleResourceInstance(), kMenuTitle, m.menuTitle, sizeof m.menuTitle);
  InsertMenuA(bar, 1, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu), m.menuTitle);
  ModuleMenu() = menu;
  ModuleHostMenuBar() = bar;
  DrawMenuBar(main);
}

void PlanwiseSettingsLoad() {
  CoverModuleState& m = CoverModule();
  if (m.settingsRead) return;
  m.settingsRead = 1;
  m.settings = PlanwiseSettings{};
  PlanwiseNewApparatModSetting() = &m.settings.NewApparatMod;
  SettingIntRead(kSettingsSection, "NewApparatMod", &m.settings.NewApparatMod, &m.savedSettings.NewApparatMod, 0, 1);
  SettingTextRead(kSettingsSection, "LibraryName", m.settings.LibraryName, m.savedSettings.LibraryName,
                  sizeof m.settings.LibraryName);
  SettingTextRead(kSettingsSection, "LibraryPath", m.settings.LibraryPath, m.savedSettings.LibraryPath,
                  sizeof m.settings.LibraryPath);
}

void PlanwiseSettingsSave() {
  CoverModuleState& m = CoverModule();
  if (!m.settingsRead) return;
  SettingIntWrite(kSettingsSection, "NewApparatMod", m.savedSettings.NewApparatMod, m.settings.NewApparatMod);
  SettingTextWrite(kSettingsSection, "LibraryName", m.savedSettings.LibraryName, m.settings.LibraryName);
  SettingTextWrite(kSettingsSection, "LibraryPath", m.savedSettings.LibraryPath, m.settings.LibraryPath);
  m.savedSettings = m.settings;
}

INT_PTR CoverAboutBox(HWND owner) {
  return BoxAbout(owner, ModuleResourceInstance(), PlanwiseOn() ? 32201 : 1, kVersion);
}

bool CoverTitleBlockChanges(int32_t from, int32_t to) { return (from == 1 && to > 1) || (from > 1 && to == 1); }

void CoverPageJump(int32_t target) {
  FieldStateRecord& state = CurrentFieldState();
  const int32_t current = state.pageNumber;
  // A page that cannot be stored stays shown with its changes.
  const bool titleBlockChanges = CoverTitleBlockChanges(current, target);
  if (!PageLeaveStored(current, PageList().firstPage + current, titleBlockChanges, PageNumberRegister)) return;
  if (titleBlockChanges) StampFileLoad(state.pageKind, target, 1);
  CurrentPageSet(target);
  state.changed = 1;
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

int32_t PageRasterSaveHook(int32_t) { return -1; }
int32_t PageRasterLoadHook() { return -1; }
void RasterCellMarkHook(int32_t, int32_t, int32_t) {}
INT_PTR CALLBACK SymbolListBoxProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
