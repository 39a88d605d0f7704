// The single-line module's frame: resource library, start, end, menu and states.
#include "frame/monoline_frame.h"
#include "frame/single_line_page_moves.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base_state.h"
#include "bus_wire_list.h"
#include "cp1250.h"
#include "frame/element_callbacks.h"
#include "devices/monoline_element_tools.h"
#include "devices/symbol_refresh.h"
#include "dbf_reader.h"
#include "device_kinds.h"
#include "designation.h"
#include "devices/device_enter.h"
#include "docfiles/plan_kinds.h"
#include "drawing_settings_dialog.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "pages/page_marker.h"
#include "paths.h"
#include "plan_page_file.h"
#include "moduleframe/module_data.h"
#include "moduleentry/project_open.h"
#include "pageprint/page_post_redraw.h"
#include "plans/page_lock.h"
#include "plandata/plan_data.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "qualified_db.h"
#include "record_api.h"
#include "marked_plans.h"
#include "segbase.h"
#include "single_line_stamp.h"
#include "single_line_templates.h"
#include "frame/module_toolbars.h"
#include "moduleframe/page_module.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "iec/voltage_levels.h"
#include "stores/project_state.h"
#include "stores/project_settings.h"
#include "symbols/symbol_place.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "utilitymode/utility_mode.h"
#include "base/utility_settings.h"
#include "base/variants.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kProjectDataUnit = 0;

constexpr UINT kFinished = 21002;
constexpr uint32_t kStopIcon = 16;
constexpr int32_t kNoModuleRunBit = 0x100, kSelectionDisplayOffBit = 0x2;
constexpr int32_t kModuleActiveBit = 0x20;
constexpr int32_t kDifferenceTargetBit = 0x20;
constexpr int32_t kModuleGrid = 6;
constexpr int32_t kPageLimit = 512;
constexpr int32_t kSingleLinePageKind = 6;
constexpr int32_t kMenuTitle = 1006;
constexpr int32_t kReopenPageWord = 4;   // FieldStateRecord::kept[4], the int16 at 21

struct DefaultText {
  int32_t id;
  const char* text;
  int32_t size;
};
constexpr DefaultText kDefaultTexts[30] = {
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

int32_t FieldOpenWord() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->EditAllowed : 0;
}

void TextsLoad(SingleLineModuleState& m) {
  for (int i = 0; i < 30; ++i) {
    const DefaultText& t = kDefaultTexts[i];
    std::snprintf(m.defaultTexts[i], sizeof m.defaultTexts[i], "%s", cp1250::FromUtf8(t.text).c_str());
    ElSysString(t.id, m.defaultTexts[i], t.size);
  }
  for (int i = 0; i < 3; ++i) LoadStringA(ModuleResourceInstance(), 3 + i, m.resourceTexts[i], 16);
}

void IecLayerNamesLoad(SingleLineModuleState& m) {
  static const char* const kNames[8] = {"Mező határvonalak...", "Mező azonosítók...", "Készülékek...",
                                        "Gyűjtősínek...",       "Összekötő vezetékek...", "Gyűjtősín kötéspontok...",
                                        "Vezeték kötéspontok...", "Azonosítatlan szimbólok..."};
  for (int i = 0; i < 8; ++i) {
    std::snprintf(m.iecLayerNames[i], sizeof m.iecLayerNames[i], "%s", cp1250::FromUtf8(kNames[i]).c_str());
    ElSysString(24501 + i, m.iecLayerNames[i], 32);
  }
}

// The page the shell asked for (the project tree writes it into the field state record
// and marks the record changed) outlives the state the project open reads from file.
int16_t PageAskedByShell() {
  const FieldStateRecord& state = CurrentFieldState();
  return state.changed == 1 && state.pageKind == kSingleLinePageKind ? state.kept[kReopenPageWord] : 0;
}

void ToolbarsStateOfFieldOpen(int32_t disable) {
  for (int32_t id : kSingleLineEditingCommands) DisabledVOLMARKToolBar(id, disable);
}

}  // namespace

const int32_t kSingleLineEditingCommands[19] = {13601, 13602, 13603, 13612, 13613, 13606, 10108, 13605, 13614, 13607,
                                                13608, 13609, 13610, 13611, 10554, 10014, 10034, 22029, 13014};

void LoadSingleLineModuleResources() {
  SingleLineModuleState& m = SingleLineModule();
  char path[260];
  SetSystemRcName("\\TarvoWin32\\Volmark\\Monoline", path, sizeof path);
  HINSTANCE resources = LoadLibraryA(path);
  HWND main = ModuleMainWindow();
  if (reinterpret_cast<uintptr_t>(resources) <= 31) {
    if (resources) FreeLibrary(resources);
    ModuleShell().messageBox(main, path, "LoadLibrary ERROR", kStopIcon);
    PostMessageA(main, WM_COMMAND, kFinished, 0);
    return;
  }
  ModuleResourceInstance() = resources;
  SetModulRc(resources);
  SetSystemHelpName("SingleLine", m.helpFile1, sizeof m.helpFile1);
  SetSystemHelpName("CoverPage", m.helpFile2, sizeof m.helpFile2);
  m.started = 1;
  ModuleDataSetUp() = 1;
  if (SingleLineModuleStart() != 0) {
    PostMessageA(main, WM_COMMAND, kFinished, 0);
    return;
  }
  // The shell keeps the selection display off while no module works on a page (the work
  // data's close sets it again); the module's elements are selected with a click.
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits &= ~(kNoModuleRunBit | kSelectionDisplayOffBit);
}

void SingleLineCatalogueServicesInstall() { BusWireCatalogueServices().typeChoose = BusWireTypeChooseFromDevices; }

int SingleLineModuleStart() {
  SingleLineModuleState& m = SingleLineModule();
  SingleLineCatalogueServicesInstall();
  ApplDllVezMu* host = ModuleHost();
  HWND main = ModuleMainWindow();
  CheckVOLMARKMenu(1001, 0, 3);
  ChangeVOLMARKToolBar(1, 1);
  SingleLineToolbarsClear();
  SingleLineToolbarAdd(kSingleLinePagesBar);
  SingleLineToolbarAdd(kSingleLineElementsBar);
  if (!SingleLineProjectLevel()) SingleLineToolbarAdd(kSingleLineTextsBar);
  GetVOLMARModulGrid(kModuleGrid);
  char folder[MAX_PATH] = "";
  InsertDriveName("\\TarvoWin32\\", folder, sizeof folder);
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", folder) < 0) return 1;
  TextsLoad(m);
  m.fieldTitles.assign(kFieldTitleBufferSize, 0);
  const int16_t askedPage = PageAskedByShell();
  if (ModuleDataOpen() != 0) return 1;
  // The module's redraw hook draws the work data's marks and then its page marker.
  SingleLineMarkerClear();
  if (host) host->PreRedrawHook = SingleLinePreRedrawHook;
  if (askedPage > 0) CurrentFieldState().kept[kReopenPageWord] = askedPage;
  if (StampMemoryAlloc(kSingleLinePageKind) == 0) return 1;
  if (SingleLineWorkDataOpen() != 0) return 1;
  utilitymode::UtilityDataModeIni(0);
  m.utilityMode = utilitymode::UtilityDataMode();
  if (utilitymode::UtilityMode().mode != 0) SymbolGroupsLoad();
  if (utilitymode::UtilityMode().mode == utilitymode::kUtilityModePelo) {
    UtilitySettingsExchange(1);
    VoltageColoursRead();
  }
  SingleLineTemplates().utilityMode = m.utilityMode;
  // The utility centre folder is the one data folder of its own a utility project names.
  if (m.utilityMode != 0) {
    const Ell* ell = ModuleEll();
    const std::string folder =
        ell ? std::string(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder))
            : std::string();
    SingleLineUtilityDataOpen(folder.c_str());
    if (m.utilityMode == 1) SingleLineToolbarAdd(kSingleLineBelixBar);
    else if (m.utilityMode == 2) SingleLineToolbarAdd(kSingleLinePeloBar);
    else if (SingleLineIecOption()) SingleLineToolbarAdd(kSingleLineIecBar);
  } else if (SingleLineProjectLevel() && SingleLineIecOption()) {
    SingleLineToolbarAdd(kSingleLineIecBar);
  }
  const SingleLineVariantInputs inputs = SingleLineVariantInputsNow();
  std::snprintf(m.helpFile1, sizeof m.helpFile1, "%s", "");
  SetSystemHelpName(SingleLineHelpName(inputs), m.helpFile1, sizeof m.helpFile1);
  if (SingleLineProjectLevel() && SingleLineIecOption()) {
    IecLayerNamesLoad(m);
    // The voltage levels colour the title block loaded just below.
    if (ProjectState().projectOpen) IecVoltageBayLoad(kProjectDataUnit);
  }
  if (SingleLineProjectLevel()) SingleLineToolbarAdd(kSingleLineTextsBar);
  BuildSingleLineModuleMenu();
  FieldStateRecord& state = CurrentFieldState();
  SingleLineStampFileLoad(state.pageKind, state.pageNumber, 1);
  SymbolLineSettingsRead();
  PageCountsLoad();
  LoadPlanDataList();
  if (IsDiffrent(4)) {
    // A difference shown against the stored drawing leaves the page to be looked at only.
    if (host && (host->ModuleOptionBits & kDifferenceTargetBit)) host->EditAllowed = 0;
    DifferencePagesScan();
  }
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(FieldOpenWord())));
  PageTitlesLoad();
  CurrentPageSet(state.pageNumber);
  SingleLineToolbarStateSet();
  EnabledToolBarAll();
  PageModuleTranslationButtonsSet();
  if (host) host->SystemOptionBits |= kModuleActiveBit;
  SingleLineElementHooksInstall();
  SingleLineErrorLogContextSet();
  SingleLinePageMovesInstall();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  // Plans made with a newer single-line symbol database may show parts missing.
  if (SingleLineModule().utilityMode == 0) {
    QualifiedVersionsRecord versions{};
    CheckPlanQualifiedVersions(ModuleMainWindow(), -1, 1, -1, FieldUnit().unit, &versions);
  }
  return 0;
}

int SingleLineWorkDataOpen() {
  SingleLineModuleState& m = SingleLineModule();
  FieldTitlesRead(0);
  FieldStateRecord& state = CurrentFieldState();
  if (PlacesRead(state.placeNumber, state.placeMark) == -1) return 1;
  LoadDataBaseState(FieldProject().dataDirectory, m.databaseState);
  if (OpenQualifiedDataBase_Symbol(ModuleMainWindow(), 1) < 0) return 1;
  for (int i = 0; i < 5; ++i) m.work[i].assign(kWorkBufferSizes[i], 0);
  m.fieldUnit = FieldUnit().unit;
  m.fieldIndex = CurrentProjectSettings().currentField - 1;
  if (state.kept[kReopenPageWord] < 1) state.kept[kReopenPageWord] = 1;
  const int16_t reopen = state.kept[kReopenPageWord];
  if (state.pageNumber != reopen || state.pageKind != kSingleLinePageKind) state.changed = 1;
  SelectSingleLinePlanPages();
  state.pageNumber = reopen;
  // The field's bus wires: the bus wire dialogs show them and write the record back whole.
  BusWireUtilityRead();
  FieldRecords().currentBusWireGroup = kBusWireViewAll;
  BusWireViewRebuild();
  AngleUnitTextLoad();
  if (ApplDllVezMu* host = ModuleHost()) {
    host->SystemOptionBits |= kModuleActiveBit;
    host->PostRedrawHook = pageprint::PagePostRedraw;
  }
  return 0;
}

void SingleLineUtilityDataOpen(const char* catalogueFolder) {
  char (&folder)[260] = DbfReader().catalogueFolder;
  const size_t length = strnlen(catalogueFolder ? catalogueFolder : "", sizeof folder - 2);
  std::memcpy(folder, catalogueFolder ? catalogueFolder : "", length);
  folder[length] = 0;
  if (length > 0 && folder[length - 1] != '\\') std::strcat(folder, "\\");
  LoadDataBaseState(folder[0] ? folder : FieldProject().dataDirectory, SingleLineModule().databaseState);
  BusWireUtilityRead();
}

void SingleLineCloseArgumentsSet() {
  const SingleLineModuleState& m = SingleLineModule();
  ProjectCloseArguments& close = ProjectCloseArgumentsOf();
  close = ProjectCloseArguments{};
  // The field's plans keep the single-line symbol database's version once a symbol of it
  // was placed; a utility project records none.
  close.ownVersions = true;
  close.recordVersions = m.utilityMode == 0;
  close.versionKinds[1] = m.singleLineSymbolChosen ? 1 : -1;
  close.pageTool[1] = 0;
  close.pageTool[2] = 0;
  close.stampSwitch = 1;
}

void SingleLineWorkDataClose() {
  FieldStateRecord& state = CurrentFieldState();
  state.kept[kReopenPageWord] = state.pageNumber;
  if (ApplDllVezMu* host = ModuleHost()) {
    host->MouseModeBits |= kSelectionDisplayOffBit;
    if (host->PreRedrawHook == SingleLinePreRedrawHook) host->PreRedrawHook = nullptr;
    if (host->PostRedrawHook == pageprint::PagePostRedraw) host->PostRedrawHook = nullptr;
  }
  SingleLineMarkerClear();
  SingleLineCloseArgumentsSet();
  ModuleDataClose();
  StampMemoryFree();
  all_grafik_layers_clear();
  // The emptied page is no drawing of the user's: the system's close must not offer to
  // save it under the shell's drawing name.
  if (ApplDllVezMu* host = ModuleHost()) {
    if (RecordPosition* drawing = host->DrawingPositionRecord) drawing->changed = 0;
  }
}

void BuildSingleLineModuleMenu() {
  const utilitymode::UtilityModeState& u = utilitymode::UtilityMode();
  const bool belixStamps = u.DeviceCatalogueBelixStamp && u.SymbolCatalogueBelixStamp;
  const bool peloQxv = u.DeviceCataloguePeloStamp && u.SymbolCataloguePeloStamp && u.ProjectPeloIdentified;
  const SingleLineMenuChoice choice =
      SingleLineMenuChoiceOf(SingleLineModule().utilityMode, belixStamps, peloQxv, SingleLineIecOption(), SingleLineProjectLevel());
  HMENU menu = LoadMenuA(ModuleResourceInstance(), choice.name);
  if (!menu) return;
  if (utilitymode::UtilityDataMode() != 0) utilitymode::UtilityMenuItemsEnable(menu);
  if (IsDiffrent(4)) InsertDifferenceMenuItems(menu);
  MadeVOLMARKOwnerDrawMenu(menu, choice.number);
  HWND main = ModuleMainWindow();
  HMENU bar = GetMenu(main);
  if (!bar) {
    DestroyMenu(menu);
    return;
  }
  char title[64] = "&Egyvonalas";
  LoadStringA(ModuleResourceInstance(), kMenuTitle, title, sizeof title);
  InsertMenuA(bar, 1, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu), title);
  ModuleMenu() = menu;
  ModuleHostMenuBar() = bar;
  DrawMenuBar(main);
}

SingleLineMenuChoice SingleLineMenuChoiceOf(int32_t utilityMode, bool belixStamps, bool peloQxv, bool iecOption,
                                            bool projectLevel) {
  if (utilityMode != 0 && belixStamps) return {"ModulMenuBELIX", 18};
  if (utilityMode != 0 && peloQxv) return {"ModulMenuPELO", 19};
  if (iecOption && (utilityMode != 0 || projectLevel)) return {"ModulMenuIEC61850", 22};
  return {"ModulMenu", 6};
}

void SingleLineModuleEnd() {
  SingleLineModuleState& m = SingleLineModule();
  m.started = 0;
  SingleLineElementToolClose();
  if (utilitymode::UtilityMode().mode == utilitymode::kUtilityModePelo && CurrentProjectSettings().currentField == kProjectLevelField)
    UtilitySettingsExchange(0);
  UtilitySettingsForget();
  SingleLineErrorLogContextReset();
  CloseAllQualifiedDataBase(ModuleMainWindow());
  if (ApplDllVezMu* host = ModuleHost()) host->SystemOptionBits &= ~kModuleActiveBit;
  const bool settingsChanged = CurrentProjectSettings().changed == 1;
  SingleLineWorkDataClose();
  DataBaseStop();
  if (settingsChanged) ProjectStateSave(CurrentProjectSettings());
  SymbolLineSettingsWrite();
  m.fieldTitles.clear();
  for (auto& buffer : m.work) buffer.clear();
  Places().records.clear();
  RemoveModuleMenu();
  SymbolGroupsFree();
  SetVOLMARModulGrid(kModuleGrid);
  ChangeVOLMARKToolBar(0, 0);
  SingleLineToolbarsClear();
  CheckVOLMARKMenu(0, 1, -1);
  SetMainGrafikFunkction(nullptr);
}

void SingleLineMenuStateSet() {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const int32_t open = FieldOpenWord();
  CheckRootModulMenu(menu, open, CurrentFieldState().pageNumber, PageList().currentCount, kPageLimit);
  for (int32_t id : kSingleLineEditingCommands)
    EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (open ? MF_ENABLED : MF_GRAYED));
  if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
}

void SingleLineToolbarStateSet() {
  ToolbarsStateOfFieldOpen(FieldOpenWord() == 0 ? 1 : 0);
  CheckModulRootBars(0);
  SetPageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

void SingleLineDrawingSettings(HWND window) {
  if (!SingleLineProjectLevel()) {
    SetDrawing(window, 4);
    return;
  }
  if (SetDrawing(window, 8) == 0) return;
  ApplDllVezMu* host = ModuleHost();
  DrawingDataPage* page = host ? static_cast<DrawingDataPage*>(host->DrawingDataPage) : nullptr;
  const DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  if (page && settings && SingleLineDrawingPageRebuild(*page, *settings)) {
    // The page is stored with its new sheet at the next store.
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    if (drawing && drawing->position) drawing->position->changed = 1;
  }
  WriteDrawigSizeText(SingleLineModule().pageSizeText, sizeof SingleLineModule().pageSizeText);
  SetWindowTotal();
}

bool SingleLineDrawingPageRebuild(DrawingDataPage& page, const DrawingSettings& settings) {
  const DrawingDataPage kept = page;
  DrawingDataPage defaults{};
  SetOriginalDrawingVOLMARKDataPage(&page);
  SetOriginalDrawingVOLMARKDataPage(&defaults);
  // The record keeps only what differs from the electrical sheet; its flag says it holds some.
  if (settings.PaperWidth != defaults.PaperWidth) {
    page.PaperWidth = settings.PaperWidth;
    page.PageDataFlag = page.PageDataFlag | 1;
  }
  if (settings.PaperHeight != defaults.PaperHeight) {
    page.PaperHeight = settings.PaperHeight;
    page.PageDataFlag = page.PageDataFlag | 1;
  }
  if (settings.DrawingScale != defaults.DrawingScale) {
    page.ScaleFactor = settings.ScaleFactor;
    page.DrawingScale = settings.DrawingScale;
    page.OriginX = settings.OriginX;
    page.OriginY = settings.OriginY;
    std::memcpy(page.ScaleText, settings.ScaleText, sizeof page.ScaleText - 1);
    page.ScaleText[sizeof page.ScaleText - 1] = '\0';
    page.PageDataFlag = page.PageDataFlag | 1;
  }
  return std::memcmp(&kept, &page, sizeof page) != 0;
}
