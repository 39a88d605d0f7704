// The station-bus module's frame: resource library, start (project, the field's
// technical plans, work buffers, menu, the communication devices' run state), end, menu
// and toolbar states, page jump and drawing settings.
#include "baylogic_frame.h"
#include "baydevices/baydevices_command_ids.h"
#include "baylogic_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "plans/plan_list_command_ids.h"
#include "tables/communication_table.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "blocks/baylogic_block_placement.h"
#include "baydevices/communication_elements.h"
#include "baydevices/iec_settings.h"
#include "ssd/ssd_settings.h"
#include "symbols/symbol_place.h"
#include "stationbus/check_log.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "plans/technical_plan_pages.h"
#include "drawing_settings_dialog.h"
#include "drawing_settings_record.h"
#include "device_description_line.h"
#include "drawing_size.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "iec/voltage_levels.h"
#include "logicalnodes/apparatus_storage.h"
#include "logicalnodes/function_wire_settings.h"
#include "logicalnodes/lnode_classes.h"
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
#include "record_api.h"
#include "segbase.h"
#include "baydevices/station_bus_run.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "technical_plan_routines.h"
#include "tools/baylogic_element_tools.h"
#include "toolbar_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

// The module toolbar: page work, the technical plans, the communication wires and
// devices, the connection table and the substation model; 0 is a separator.
const int32_t kBaylogicToolbarCommands[23] = {
    IDM_PAGE_SELECT, IDM_PAGE_PREVIOUS, IDM_PAGE_NEXT,
    IDM_PAGE_STORE, 0, IDM_BAYLOGIC_TECHNICAL_PLAN_LIST, 0,
    IDM_BAYLOGIC_COMMUNICATION_REFRESH, IDM_BAYLOGIC_COMMUNICATION_WIRE_LIST,
    IDM_BAYDEVICES_COMMUNICATION_WIRE_DRAW, IDM_BAYDEVICES_COMMUNICATION_WIRE_CHANGE,
    IDM_BAYDEVICES_COMMUNICATION_WIRE_DELETE, 0, IDM_BAYLOGIC_COMMUNICATION_DEVICE_BUTTON,
    IDM_BAYDEVICES_COMMUNICATION_DEVICE_NEW, IDM_BAYDEVICES_COMMUNICATION_DEVICE_ATTRIBUTES,
    IDM_BAYDEVICES_COMMUNICATION_DEVICE_DELETE, 0, IDM_BAYLOGIC_CONNECTION_TABLE,
    IDM_BAYLOGIC_SSD_EXPORT, 0, IDM_CURRENT_MOUNTING_PLACE, IDM_PLAN_SIGN_LIST};

namespace {

constexpr int32_t kModuleGrid = 7;
constexpr int32_t kMenuNumber = 21;
constexpr int32_t kPageLimit = 512;

struct DefaultText {
  int32_t id;
  const char* text;
  int32_t size;
};
constexpr DefaultText kDefaultTexts[25] = {
    {121, "Nincs.......", 13},
    {122, "Nincs elnevezve.....", 21},
    {139, "Típus nélkül....", 17},
    {101, "lap....", 8},
    {106, "Mező:......", 12},
    {146, "Megjelenített.......", 21},
    {147, "Paneles.....", 13},
    {148, "Kispaneles.......", 18},
    {180, "léc.....", 9},
    {200, "Tervezett......", 16},
    {237, "Nem paneles......", 18},
    {196, "Kijelölt.....", 14},
    {197, "Új készülék.....", 17},
    {198, "Meglévő készülék.....", 22},
    {140, "Meglévő......", 14},
    {141, "Felhasznált......", 18},
    {255, "Bontandó.......", 16},
    {519, "Cserélendő........", 19},
    {199, "-Választható......", 19},
    {109, "Nincs tipusa......", 19},
    {143, "Új berendezés.......", 21},
    {144, "Meglévő berendezés........", 27},
    {145, "Felhasznált berendezés........", 31},
    {256, "Bontandó berendezés........", 28},
    {518, "Cserélendő berendezés........", 30},
};

constexpr const char* kLayerNames[9] = {
    "Mező határvonalak...",     "Mező azonosítók...",    "Készülékek...",
    "Gyűjtősínek...",           "Összekötő vezetékek...", "Gyűjtősín kötéspontok...",
    "Vezeték kötéspontok...",   "Azonosítatlan szimbólok...", "Kommunikációs készülékek...",
};

ApplDllVezMu* Host() { return ModuleHost(); }

int32_t FieldEditable() { return baydevices::StationBusRun().fieldEditable; }

void TextsLoad(BaylogicModuleState& m) {
  baydevices::StationBusRunState& run = baydevices::StationBusRun();
  for (int i = 0; i < 25; ++i) {
    const DefaultText& t = kDefaultTexts[i];
    std::snprintf(run.defaultTexts[i], sizeof run.defaultTexts[i], "%s", cp1250::FromUtf8(t.text).c_str());
    ElSysString(t.id, run.defaultTexts[i], t.size);
  }
  for (int i = 0; i < 3; ++i) LoadStringA(ModuleResourceInstance(), 3 + i, m.fieldListTexts[i], 16);
  // The evaluation's check-log lines name fields and pages by these two.
  stationbus::EvaluationTexts& evaluation = stationbus::EvaluationTextsOfModule();
  std::snprintf(evaluation.fieldLabel, sizeof evaluation.fieldLabel, "%s", baydevices::BaylogicDefaultText(106));
  std::snprintf(evaluation.pageWord, sizeof evaluation.pageWord, "%s", baydevices::BaylogicDefaultText(101));
  logicalnodes::LNodeClassTextsLoad();
  // The station bus stores its devices with its own build of the apparatus storage.
  logicalnodes::ApparatusStorageBuildSet(logicalnodes::ApparatusStorageBuild::kStationBus);
}

void LayerNamesLoad() {
  stationbus::EvaluationTexts& evaluation = stationbus::EvaluationTextsOfModule();
  for (int i = 0; i < 9; ++i) {
    char* name = evaluation.layerNames[i];
    std::snprintf(name, sizeof evaluation.layerNames[i], "%s", cp1250::FromUtf8(kLayerNames[i]).c_str());
    char loaded[32] = "";
    if (LoadStringA(ModuleResourceInstance(), 24501 + i, loaded, sizeof loaded) > 0)
      std::memcpy(name, loaded, sizeof loaded);
  }
}

void ToolbarStateOfField(int32_t disable) {
  for (int32_t id : kBaylogicEditingCommands) DisabledVOLMARKToolBar(id, disable);
}

// The toolbar's pictures: bitmap ids of the resource library.
constexpr int32_t kBarBitmaps[] = {301, 302, 303, 304, 0,   305, 0,   306, 307, 308, 309, 310,
                                   0,   311, 312, 313, 314, 0,   316, 315, 0,   317, 318};
static_assert(sizeof kBaylogicToolbarCommands == sizeof kBarBitmaps);

}  // namespace

const int32_t kBaylogicEditingCommands[15] = {
    IDM_CATALOGUE_CIRCUIT_SYMBOL_PLACE, IDM_CATALOGUE_SINGLE_LINE_SYMBOL_PLACE,
    IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE, IDM_CATALOGUE_CABINET_SYMBOL_PLACE,
    IDM_BAYLOGIC_COMMUNICATION_REFRESH, IDM_BAYDEVICES_COMMUNICATION_WIRE_DRAW,
    IDM_BAYDEVICES_COMMUNICATION_WIRE_CHANGE, IDM_BAYDEVICES_COMMUNICATION_WIRE_DELETE,
    IDM_BAYDEVICES_COMMUNICATION_DEVICE_NEW, IDM_BAYDEVICES_COMMUNICATION_DEVICE_ATTRIBUTES,
    IDM_BAYDEVICES_COMMUNICATION_DEVICE_DELETE, IDM_BAYLOGIC_SSD_EXPORT,
    IDM_BAYLOGIC_CONNECTION_TABLE, IDM_CURRENT_MOUNTING_PLACE, IDM_PLAN_SIGN_LIST};

BaylogicModuleState& BaylogicModule() {
  static BaylogicModuleState state;
  return state;
}

void BaylogicHelpShow() { HtmlHelpA(GetDesktopWindow(), baydevices::StationBusRun().helpFile, HH_DISPLAY_TOPIC, 0); }

void LoadIecModuleResources() {
  BaylogicModuleState& m = BaylogicModule();
  baydevices::StationBusRunState& run = baydevices::StationBusRun();
  PageModuleStart("\\TarvoWin32\\Volmark\\Baylogic", "Baylogic", run.helpFile, sizeof run.helpFile, m.started,
                  IecModuleInit);
}

int IecModuleInit() {
  BaylogicModuleState& m = BaylogicModule();
  baydevices::StationBusRun().currentPageChanged = EnableIecToolbarButtons;
  connectiontables::ConnectionTableKindSet(CommunicationTableKind());
  ApplDllVezMu* host = Host();
  HWND main = ModuleMainWindow();
  CheckVOLMARKMenu(1001, 0, 16);
  ChangeVOLMARKToolBar(1, 1);
  AddVOLMARKToolBar(ModuleResourceInstance(), kBaylogicToolbarCommands, kBarBitmaps,
                    static_cast<int32_t>(sizeof kBaylogicToolbarCommands / sizeof kBaylogicToolbarCommands[0]));
  InsertIecModuleMenu(main);
  GetVOLMARModulGrid(kModuleGrid);
  char folder[MAX_PATH] = "";
  InsertDriveName("\\TarvoWin32\\", folder, sizeof folder);
  if (DataBaseStart(main, host ? host->RcLanguageSuffix : "", folder) < 0) return 1;
  TextsLoad(m);
  m.fieldTitles.assign(kBaylogicFieldTitleBytes, 0);
  if (ModuleDataOpen() != 0) return 1;
  m.projectOpen = 1;
  if (StampMemoryAlloc(kTechnicalPlanKind) == 0) return 1;
  FieldTitlesRead(0);
  FieldStateRecord& state = CurrentFieldState();
  if (PlacesRead(state.placeNumber, state.placeMark) == -1) return 1;
  for (int i = 0; i < 5; ++i) m.work[i].assign(kBaylogicWorkBytes[i], 0);
  BusWireDataRead();
  if (FieldTechnicalPlansOpen(main) != 0) return 1;
  baydevices::StationBusRun().fieldEditable = TechnicalPlanPageShow();
  baydevices::ReadIecSettingsIni(1);
  ReadSsdSettingsIni(1);
  logicalnodes::PlanwiseSystemSettingsExchange(0);
  ReadDeviceFunctionRecord(kPlanDatabaseUnit, 0, 1, 3);
  EnableIecToolbarButtons(main);
  EnabledToolBarAll();
  PageModuleTranslationButtonsSet();
  baydevices::CommunicationElementHooksInstall(BaylogicApplicationHook);
  DeviceDescriptionLineInstall(true);
  SymbolPlace().groupBuild = baylogic::SymbolGroupBuild;
  SymbolPlace().moduleGroupBuild = baylogic::SymbolGroupBuild;
  LayerNamesLoad();
  BaylogicPlanCopyFormsInstall(true);
  BaylogicPageMovesInstall(true);
  if (ProjectState().projectOpen) IecVoltageBayLoad(0);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  return 0;
}

void IecModuleRelease() {
  BaylogicModuleState& m = BaylogicModule();
  baydevices::StationBusRun().currentPageChanged = nullptr;
  baydevices::ReadIecSettingsIni(0);
  ReadSsdSettingsIni(0);
  logicalnodes::PlanwiseSystemSettingsExchange(1);
  BaylogicPlanCopyFormsInstall(false);
  BaylogicPageMovesInstall(false);
  baydevices::CommunicationElementHooksInstall(nullptr);
  DeviceDescriptionLineInstall(false);
  if (SymbolPlace().groupBuild == baylogic::SymbolGroupBuild) SymbolPlace().groupBuild = nullptr;
  if (SymbolPlace().moduleGroupBuild == baylogic::SymbolGroupBuild) SymbolPlace().moduleGroupBuild = nullptr;
  // The data close stores the field's state and the current page, releases the page
  // lock, saves the planning time and closes every unit and the project's database.
  PageModuleRelease(m.projectOpen, kModuleGrid, FieldTechnicalPlansClose, [] {
    BaylogicModuleState& state = BaylogicModule();
    state.fieldTitles.clear();
    for (auto& buffer : state.work) buffer.clear();
    Places().records.clear();
    baydevices::StationBusRun().selection = baydevices::CommunicationSelection{};
    // Nothing of the closed data may be drawn by a redraw that comes after.
    if (ApplDllVezMu* host = ModuleHost()) {
      host->PreRedrawHook = nullptr;
      host->PostRedrawHook = nullptr;
    }
  });
}

void InsertIecModuleMenu(HWND) {
  BaylogicModuleState& m = BaylogicModule();
  PageModuleMenuInsert("&Állomásbusz", m.text, sizeof m.text, kMenuNumber);
}

void EnableIecToolbarButtons(HWND) {
  const int32_t disable = FieldEditable() == 0 ? 1 : 0;
  ToolbarStateOfField(disable);
  CheckModulRootBars(disable);
  SetPageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

void EnableIecMenuItems(HWND) {
  HMENU menu = ModuleMenu();
  if (!menu) return;
  const int32_t editable = FieldEditable();
  CheckRootModulMenu(menu, editable, CurrentFieldState().pageNumber, PageList().currentCount, kPageLimit);
  for (int32_t id : kBaylogicEditingCommands)
    EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (editable ? MF_ENABLED : MF_GRAYED));
  // The difference entries were added with the menu; here only their enabling follows.
  if (ProjectServices().isDifferent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
}

void BaylogicDrawingSettings(HWND window) {
  TechnicalPlanDrawingSettings(window, BaylogicModule().pageSizeText, sizeof BaylogicModule().pageSizeText);
}
