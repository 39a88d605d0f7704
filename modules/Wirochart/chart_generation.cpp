#include "chart_generation.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "wirochart_cable_tables.h"
#include "catalogue_order.h"
#include "chart_pages.h"
#include "wirochart_device_tables.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/progress_dialogs.h"
#include "moduleentry/project_open.h"
#include "moduleframe/module_data.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "paths.h"
#include "plans/error_log.h"
#include "plans/page_context.h"
#include "plans/page_progress.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "settings/change_state_box.h"
#include "settings/chart_table_box.h"
#include "settings/device_function_table_box.h"
#include "settings/field_cable_heading_box.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_database.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "wirochart_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kDeviceCatalogue[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";
constexpr int32_t kDifferenceRedrawBit = 0x80;

struct GenerationState {
  int32_t choice = kChartEveryEnabled;
  std::atomic<int32_t> busy{0};
  int32_t sound = 1, soundSaved = 1;
  bool soundRead = false;
  HWND dialog = nullptr;
  ToolTipList tips{};
  // The windows of a total generation: the caller's main window and its dialog, the
  // owner of every message box of the run.
  HWND totalMainWindow = nullptr;
  HWND totalDialogWindow = nullptr;
};
GenerationState g_Gen;

// A check box of the dialog and the switch it shows.
struct SwitchControl {
  int control;
  int offset;
};
constexpr SwitchControl kSwitches[] = {
    {1108, 246},  {1101, 250},  {1510, 254},  {1513, 258},  {1514, 262},  {1810, 54},   {1811, 58},
    {1812, 62},   {1813, 66},   {1814, 74},   {1817, 124},  {1103, 3905}, {12001, 3909}, {12002, 3913},
    {12003, 3917}, {12004, 3921}, {12005, 3925}, {10504, 4064}, {1308, 4292}, {1614, 3938}, {1515, 5346},
    {32101, 4897}, {32104, 4905}, {32105, 4909}};

uint8_t* Settings() {
  Ell* ell = ModuleEll();
  return ell ? ell->MainSettings : nullptr;
}

void SettingsChanged() {
  if (uint8_t* s = Settings()) s[0] = 1;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void ControlsShow(HWND dialog) {
  for (const SwitchControl& s : kSwitches)
    CheckDlgButton(dialog, s.control, ChartSetting(s.offset) ? BST_CHECKED : BST_UNCHECKED);
  const bool items = ChartSetting(3913) != 0;
  for (int id : {12003, 12004, 12005}) {
    Enable(dialog, id, items);
    if (!items) CheckDlgButton(dialog, id, BST_UNCHECKED);
  }
  const bool log = ChartSetting(66) != 0;
  for (int id : {1814, 1815, 1816, 11801, 11802}) Enable(dialog, id, log);
  // The error list options follow the log switch (and the field's writability).
  EnableErrorListOptions(dialog);
  Enable(dialog, 32107, ChartSetting(3938) != 0);
  Enable(dialog, 32108, ChartSetting(5346) != 0);
  const bool fieldCables = ChartSetting(4897) != 0;
  for (int id : {32102, 32103, 32104, 32105, 32106}) Enable(dialog, id, fieldCables);
  CheckRadioButton(dialog, 32102, 32103, ChartSetting(4901) ? 32103 : 32102);
  CheckDlgButton(dialog, 32109, (ChartSetting(15235) & 1) ? BST_CHECKED : BST_UNCHECKED);
  Enable(dialog, 32110, (ChartSetting(15235) & 1) != 0);
  CheckDlgButton(dialog, 32120, g_Gen.sound ? BST_CHECKED : BST_UNCHECKED);
}

void LogNameShow(HWND dialog) {
  const uint8_t* s = Settings();
  char name[21] = "";
  if (s) std::memcpy(name, s + 128, 20);
  SetDlgItemTextA(dialog, 1815, name);
}

void LogNameTake(HWND dialog) {
  uint8_t* s = Settings();
  char name[21] = "";
  GetDlgItemTextA(dialog, 1815, name, sizeof name);
  if (!s || std::strncmp(reinterpret_cast<char*>(s + 128), name, 20) == 0) return;
  std::memset(s + 128, 0, 21);
  std::memcpy(s + 128, name, std::strlen(name));
  SettingsChanged();
}

void InitDialog(HWND dialog) {
  g_Gen.dialog = dialog;
  SendDlgItemMessageA(dialog, 1815, EM_LIMITTEXT, 20, 0);
  LoadErrorListOptions(dialog, "AparatTableSumm");
  EnableErrorListOptions(dialog);
  LogNameShow(dialog);
  ControlsShow(dialog);
  SetModulRc(ModuleResourceInstance());
  g_Gen.tips = ToolTipList{};
  SetToolTipWindow(&g_Gen.tips, dialog, 11801, 15006, 1);
  SetToolTipWindow(&g_Gen.tips, dialog, 11803, 15007, 1);
  for (const auto& [control, text] : {std::pair{1008, 4501}, {1001, 4502}, {32106, 164}, {32107, 165}, {32108, 166},
                                      {32110, 168}})
    SetToolTipWindow(&g_Gen.tips, dialog, control, text, 0);
}

// A sub-settings button answers only while its switch is on.
void SubSettings(HWND dialog, bool on, INT_PTR (*open)(HWND)) {
  if (!on) {
    MessageBeep(MB_OK);
    return;
  }
  open(dialog);
}

void Command(HWND dialog, int id, int notification) {
  for (const SwitchControl& s : kSwitches) {
    if (s.control != id) continue;
    ChartSettingSet(s.offset, ChartSetting(s.offset) ? 0 : 1);
    ControlsShow(dialog);
    return;
  }
  switch (id) {
    case 32102:
    case 32103:
      ChartSettingSet(4901, id == 32103 ? 1 : 0);
      ControlsShow(dialog);
      return;
    case 32109:
      ChartSettingSet(15235, ChartSetting(15235) ^ 1);
      ControlsShow(dialog);
      return;
    case 32120:
      g_Gen.sound = g_Gen.sound ? 0 : 1;
      ControlsShow(dialog);
      return;
    case 1815:
      if (notification == EN_CHANGE) LogNameTake(dialog);
      return;
    case 1816: {
      const uint8_t* s = Settings();
      OpenLogInEditor(dialog, 1, s ? s[13] : 0, s ? reinterpret_cast<const char*>(s + 128) : "");
      return;
    }
    case 1501: StartChartGeneration(kChartEveryEnabled); return;
    case 1008: StartChartGeneration(kChartDeviceTables); return;
    case 1001: StartChartGeneration(kChartCableTables); return;
    case 2000: settings::SetTablaGrafBoxOpen(dialog); return;
    case 32106: SubSettings(dialog, ChartSetting(4897) != 0, settings::SetFieldKabelOpen); return;
    case 32107: SubSettings(dialog, ChartSetting(3938) != 0, settings::SetNewAparatModOpen); return;
    case 32108: SubSettings(dialog, ChartSetting(5346) != 0, settings::SetNewKabelModOpen); return;
    case 32110:
      if (ChartSetting(15235) & 1) settings::DeviceFunctionTableSetOpen(dialog, 32110);
      else MessageBeep(MB_OK);
      return;
    case 11801: ToggleErrorSummary(dialog); return;
    case 11803: OpenErrorSumBox(dialog); return;
    case 21005: HtmlHelpA(GetDesktopWindow(), WirochartModule().helpFile, HH_HELP_CONTEXT, 101); return;
    case 21006: ChartAboutBox(dialog); return;
    case IDOK:
    case IDCANCEL:
      SaveErrorListOptions();
      EndDialog(dialog, id == IDOK ? 1 : 0);
      return;
    default: return;
  }
}

bool KeepRunning() { return WorkerKeepRunning(); }

// The project folder as the device catalogue of the project is found.
std::string ProjectFolder() {
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All\\";
}

// The device tables' run around the project's device catalogue (unit 2).
bool DeviceTablesRun() {
  ClearMarkerContextList();
  if (MsfDataBaseOpen(kDeviceCatalogueUnit, ProjectFolder().c_str(), 6, "Keszulek", kDeviceCatalogue, 0) < 0) return false;
  if (!DeviceTableBuffersTake()) {
    DataBaseUnitCloseQuiet(kDeviceCatalogueUnit);
    return false;
  }
  GenerateDeviceTables();
  DeviceTableBuffersFree();
  DataBaseUnitCloseQuiet(kDeviceCatalogueUnit);
  SurplusPageFilesDelete();
  SaveMarkerContextList();
  return true;
}

void CableTablesRun() {
  ClearMarkerContextList();
  GenerateCableTables();
  SurplusPageFilesDelete();
  SaveMarkerContextList();
}

// The pages after a run: the kind shown before it, on the page shown before, clamped to
// the new page count.
void ReturnToPages(int32_t firstKind, int32_t firstPage, bool bothRan) {
  WirochartModuleState& m = WirochartModule();
  m.showOnLoad = 1;
  SetWriteLayer(4);
  FieldStateRecord& page = CurrentFieldState();
  int32_t target = ChartSavedPage(page.option);
  if (page.option != firstKind && bothRan) {
    SetChartPageKind(firstKind);
    StampFileLoad(page.pageKind, 2, 1);
    PageCountsLoad();
    LoadPlanDataList();
    PageTitlesLoad();
    target = firstPage;
  }
  const int32_t count = PageList().currentCount;
  if (count > 0 && target > count) target = count;
  if (target < 1) target = 1;
  // In difference mode the page is set with the host's difference redraw bit on.
  ApplDllVezMu* host = ModuleHost();
  const bool difference = host && IsDiffrent(4);
  const int32_t keptBits = host ? host->ModuleOptionBits : 0;
  if (difference) host->ModuleOptionBits |= kDifferenceRedrawBit;
  CurrentPageSet(target);
  if (difference && !(keptBits & kDifferenceRedrawBit)) host->ModuleOptionBits &= ~kDifferenceRedrawBit;
  set_draw_maszk(1);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  if (host) InvalidateRect(host->MainWindowHandle, &host->WorkAreaRect, TRUE);
  SetPageToolbarButtons();
}

void RunFailed(HWND dialog) {
  SetWriteLayer(4);
  ErrorListAddMessage(801, -1, -1, -1);
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  g_Gen.busy = 0;
  WirochartModule().showOnLoad = 1;
  // The progress dialog closes once the worker's busy flag is clear.
  Worker().busy = 0;
  PostMessageA(dialog, WM_COMMAND, kWorkerEndedCommand, 0);
}

}  // namespace

const uint8_t* ChartSettings() { return Settings(); }

int32_t ChartSetting(int offset) {
  const uint8_t* s = Settings();
  int32_t v = 0;
  if (s) std::memcpy(&v, s + offset, sizeof v);
  return v;
}

void ChartSettingSet(int offset, int32_t value) {
  uint8_t* s = Settings();
  if (!s) return;
  std::memcpy(s + offset, &value, sizeof value);
  SettingsChanged();
}

bool ChartRunsDeviceTables(int32_t choice) {
  return choice == kChartDeviceTables || (choice == kChartEveryEnabled && ChartSetting(246) != 0);
}

bool ChartRunsCableTables(int32_t choice) {
  return choice == kChartCableTables || (choice == kChartEveryEnabled && ChartSetting(250) != 0);
}

void ChartEndSoundPath(int32_t errorCount, char* out, int32_t size) {
  InsertDriveName(errorCount <= 0 ? "\\TarvoWin32\\Volmark\\DiradarKesz.Wav" : "\\TarvoWin32\\Volmark\\DiradarHiba.Wav",
                  out, size);
}

void ChartSettingsDlg() {
  if (!g_Gen.soundRead) {
    SettingIntRead("Sounds", "DeviceTable", &g_Gen.sound, &g_Gen.soundSaved, 0, 1);
    g_Gen.soundRead = true;
  }
  DialogBoxParamA(ModuleResourceInstance(), "WirochartBox", ModuleMainWindow(), ChartSettingsDlgProc, 0);
  SettingIntWrite("Sounds", "DeviceTable", g_Gen.soundSaved, g_Gen.sound);
  g_Gen.soundSaved = g_Gen.sound;
}

INT_PTR CALLBACK ChartSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_Gen.tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_HELP: HtmlHelpA(GetDesktopWindow(), WirochartModule().helpFile, HH_HELP_CONTEXT, 101); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: return FALSE;
  }
}

void StartChartGeneration(int32_t choice) {
  if (g_Gen.busy) {
    MessageBeep(MB_OK);
    return;
  }
  WirochartModuleState& m = WirochartModule();
  g_Gen.choice = choice;
  Worker().savedPosition = POINT{m.analysisState.generationLeft, m.analysisState.generationTop};
  Worker().moved = 0;
  ProgressOptionSet(kOptionShowPages, ChartSetting(54));
  ProgressOptionSet(kOptionShowTexts, ChartSetting(58));
  HWND owner = g_Gen.dialog ? g_Gen.dialog : ModuleMainWindow();
  const bool hide = ChartSetting(124) != 0 && g_Gen.dialog;
  if (hide) ShowWindow(owner, SW_HIDE);
  PageJobRun(owner, "TervGeneralas", ChartGenerationWorker, PageProgressDlgProc);
  if (hide) ShowWindow(owner, SW_SHOW);
  if (Worker().moved) {
    m.analysisState.generationLeft = Worker().savedPosition.x;
    m.analysisState.generationTop = Worker().savedPosition.y;
    m.analysisState.state = kSysStaMoved;
  }
  if (ProgressOption(kOptionShowPages) != ChartSetting(54)) ChartSettingSet(54, ProgressOption(kOptionShowPages));
  if (ProgressOption(kOptionShowTexts) != ChartSetting(58)) ChartSettingSet(58, ProgressOption(kOptionShowTexts));
}

DWORD WINAPI ChartGenerationWorker(LPVOID) {
  WirochartModuleState& m = WirochartModule();
  HWND dialog = Worker().progressDialog;
  FieldStateRecord& page = CurrentFieldState();
  const int32_t firstKind = page.option == kDeviceTablePages ? kDeviceTablePages : kCableTablePages;
  const int32_t firstPage = page.pageNumber;
  ChartSavedPageSet(firstKind, page.pageNumber);
  g_Gen.busy = 1;
  m.showOnLoad = 0;
  CableTableSettingsReset();
  char title[128] = "";
  LoadStringA(ModuleResourceInstance(), 151, title, sizeof title);
  const uint8_t* s = Settings();
  if (WriteErrorLogHeader(dialog, s ? s[13] : 0, s ? reinterpret_cast<const char*>(s + 128) : "", title) != 0) {
    RunFailed(dialog);
    return 0;
  }
  const bool devices = ChartRunsDeviceTables(g_Gen.choice), cables = ChartRunsCableTables(g_Gen.choice);
  ChartLogHeaderWrite(devices, cables);
  DataBaseSetErrorMapping(HibaNaplo);
  if (!KeepRunning()) {
    RunFailed(dialog);
    return 0;
  }
  if (devices || cables) PageNumberRegister(page.pageNumber);
  if (devices && !DeviceTablesRun()) {
    RunFailed(dialog);
    return 0;
  }
  if (!KeepRunning()) {
    RunFailed(dialog);
    return 0;
  }
  if (cables) CableTablesRun();
  if (!KeepRunning()) {
    RunFailed(dialog);
    return 0;
  }
  ReturnToPages(firstKind, firstPage, devices && cables);
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  char text[128] = "";
  ElSysString(151, text, sizeof text);
  SetDlgItemTextA(dialog, kProgressInfoItem, text);
  const Ell* ell = ModuleEll();
  const int32_t errors = ell ? ell->RunErrorCount : 0;
  ElSysString(152, text, sizeof text);
  char line[160];
  std::snprintf(line, sizeof line, "%s  %i.", text, errors);
  SetDlgItemTextA(dialog, kProgressStatusItem, line);
  ElSysString(153, text, sizeof text);
  SetDlgItemTextA(dialog, IDCANCEL, text);
  if (g_Gen.sound) {
    char sound[260];
    ChartEndSoundPath(errors, sound, sizeof sound);
    if (!PlaySoundA(sound, nullptr, SND_ASYNC | SND_FILENAME)) MessageBeep(MB_ICONWARNING);
  }
  g_Gen.busy = 0;
  PageTitlesLoad();
  // The dialog stays with its result until the designer closes it; the worker is through.
  Worker().busy = 0;
  return 0;
}

extern "C" TARVO_EXPORT int32_t WirochartGenMain(int32_t mode, ApplDllVezMu* host, Ell* ell, HWND mainWindow,
                                                 HWND dialogWindow) {
  if (mode == 0) {
    WriteErrorSummary();
    if (HINSTANCE& resources = ModuleResourceInstance()) {
      FreeLibrary(resources);
      resources = nullptr;
    }
    all_grafik_layers_clear();
    if (ChartSetting(246)) {
      DeviceTableBuffersFree();
      DataBaseUnitCloseQuiet(kDeviceCatalogueUnit);
    }
    ProjectSqlClose();
    // The symbol database is the caller's: this module leaves it open.
    WirochartModule().symbolUnit = -1;
    return 0;
  }
  g_Gen.totalMainWindow = mainWindow;
  g_Gen.totalDialogWindow = dialogWindow;
  if (GenerationRecordsAccepted(host, ell, dialogWindow) != 0) return 1;
  char path[260] = "";
  SetSystemRcName("\\TarvoWin32\\Volmark\\Wirochart", path, sizeof path);
  HINSTANCE resources = LoadLibraryA(path);
  if (!resources) {
    ModuleShell().messageBox(dialogWindow, path, "LoadLibrary ERROR", 16);
    return 1;
  }
  ModuleResourceInstance() = resources;
  CableTableSettingsReset();
  // The module is not started for a total generation: the project, the age of its field
  // folders and the page store are taken here, so that the generated pages are stored
  // as pages of the field's own folder.
  ProjectFromSystemPaths();
  FieldProject().versionCode = ell->ProjectDataVersion;
  ModuleDataServicesInstall();
  WirochartModuleState& m = WirochartModule();
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  m.drawingBuffer = DrawingDataAdressExt(nullptr, 0);
  ChartDefaultTextsLoad();
  if (ChartSetting(246)) {
    // The caller's circuit symbol database (unit 4) and paste buffer serve the tables.
    LoadDataBaseState(ProjectFolder().c_str(), m.databaseState);
    SymbolTextSettingsTake(m.databaseState);
    m.pasteBuffer = GetPasteDataAdress();
    m.symbolUnit = 4;
    if (MsfDataBaseOpen(kDeviceCatalogueUnit, ProjectFolder().c_str(), 6, "Keszulek", kDeviceCatalogue, 0) < 0) return 1;
    if (!DeviceTableBuffersTake()) {
      DataBaseUnitCloseQuiet(kDeviceCatalogueUnit);
      return 1;
    }
  }
  ErrorLogFollowAnalysis(Settings());
  LoadErrorListOptions(nullptr, "AparatTableSumm");
  return ProjectSqlOpen() != 0 ? 1 : 0;
}

extern "C" TARVO_EXPORT void TotalisGeneralasVegrehajtas(int32_t deviceTables, int32_t cableTables,
                                                         const void* placeList, int32_t placeCount,
                                                         const char* fieldNames, const uint8_t* fieldRecord) {
  GenerationFieldTakeOver(static_cast<const PlaceRecord*>(placeList), placeCount, fieldNames);
  // The caller's field title block stands for the one the module would read itself.
  if (fieldRecord) std::memcpy(&ProjectFieldTitles(), fieldRecord, sizeof(FieldTitleTable));
  if (deviceTables) {
    ClearMarkerContextList();
    GenerateDeviceTables();
    SurplusPageFilesDelete();
    SaveMarkerContextList();
  }
  if (cableTables) CableTablesRun();
}
