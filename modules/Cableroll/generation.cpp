// The generation front end and its worker.
#include "cableroll_generation.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_collect.h"
#include "cableroll_cable_tables.h"
#include "cables_by_place.h"
#include "cableroll_frame.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/step_buttons.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "kabel_plans_settings.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "paths.h"
#include "docfiles/plan_kinds.h"
#include "plandata/stamp.h"
#include "plans/error_log.h"
#include "plans/page_context.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "plans/plan_pages.h"
#include "record_render.h"
#include "stores/field_unit.h"
#include "settings_pages.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "table_layout.h"
#include "view.h"
#include "window_redraw.h"
#include "volmarkmain.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kLogTitleString = 733;
constexpr char kSection[] = "KabelPlans";

std::string StatePath() { return std::string(cablelists::CableListDataFolder()) + "Cableroll.Sta"; }

std::string ProjectSettingsPath() {
  const FieldProjectState& p = FieldProject();
  return std::string(p.projectFolder) + p.projectName + ".All\\UserSettings.ini";
}

// A text of the shell's string table, or the default where it has none.
std::string ShellText(int32_t id, const char* fallback) {
  char text[128] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

int32_t SettingsWord(int offset) { return ProgressSettingsWord(offset); }

void DialogEnable(HWND dialog) {
  const Ell* ell = ModuleEll();
  const ApplDllVezMu* host = ModuleHost();
  const BOOL project = ell && ell->ProjectWritable ? TRUE : FALSE;
  const BOOL field = host && host->EditAllowed ? TRUE : FALSE;
  for (int id : {1810, 1811, 1812, 1813, 1817, 1851}) EnableWindow(GetDlgItem(dialog, id), project);
  const BOOL log = project && SettingsWord(66) ? TRUE : FALSE;
  for (int id : {1814, 1815, 1816}) EnableWindow(GetDlgItem(dialog, id), log);
  for (int id : {1623, 1901, 1902, 1903, 1904, 1905, 1906, 1907, 1908, 1909}) EnableWindow(GetDlgItem(dialog, id), field);
}

void StartPageShow(HWND dialog) {
  char text[16];
  std::snprintf(text, sizeof text, "%i.", KabelPlans().startPage);
  SetDlgItemTextA(dialog, 1851, text);
}

void StartPageRead(HWND dialog) {
  char text[8] = "";
  GetDlgItemTextA(dialog, 1851, text, 4);
  int value = std::atoi(text);
  if (value < 1) value = 1;
  if (value > 100) value = 100;
  KabelPlans().startPage = value;
}

void LogNameRead(HWND dialog) {
  cablelists::CableListStateRecord& state = cablelists::CableListState();
  char name[260] = "";
  GetDlgItemTextA(dialog, 1815, name, sizeof name);
  if (std::strncmp(name, state.logName, sizeof state.logName - 1) != 0) {
    std::snprintf(state.logName, sizeof state.logName, "%s", name);
    state.state = 1;
  }
}

void SettingsWordToggle(HWND dialog, int id, int offset) {
  const int32_t on = SettingsWord(offset) ? 0 : 1;
  ProgressSettingsWordSet(offset, on);
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

ToolTipList g_tips;

void DialogInit(HWND dialog) {
  GenerationState& g = Generation();
  SetModulRc(ModuleResourceInstance());
  g_tips = ToolTipList{};
  SetToolTipWindow(&g_tips, dialog, 11801, 15006, 1);
  SetToolTipWindow(&g_tips, dialog, 11803, 15007, 1);
  for (int i = 0; i < 4; ++i) SetToolTipWindow(&g_tips, dialog, 1902 + 2 * i, 4902 + i, 0);
  const KabelPlansSettings& s = KabelPlans();
  g.dialog = dialog;
  LoadErrorListOptions(dialog, "CablePlan");
  EnableErrorListOptions(dialog);
  const int32_t* ticks = &s.placeList;
  for (int i = 0; i < 4; ++i) CheckDlgButton(dialog, 1901 + 2 * i, ticks[i] ? BST_CHECKED : BST_UNCHECKED);
  const struct {
    int id, offset;
  } words[] = {{1810, 54}, {1811, 58}, {1812, 62}, {1813, 66}, {1814, 74}};
  for (const auto& w : words) CheckDlgButton(dialog, w.id, SettingsWord(w.offset) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 1817, s.genDlgClose ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32120, g.endSound ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageA(dialog, 1815, EM_LIMITTEXT, 259, 0);
  SetDlgItemTextA(dialog, 1815, cablelists::CableListState().logName);
  SendDlgItemMessageA(dialog, 1851, EM_LIMITTEXT, 3, 0);
  StartPageShow(dialog);
  DialogEnable(dialog);
}

void EndSoundPlay() {
  const ApplDllVezMu* host = ModuleHost();
  const Ell* ell = ModuleEll();
  const int32_t errors = ell ? ell->RunErrorCount : 0;
  std::string path = std::string(host ? host->InstallationRoot : "C:") + "TarvoWin32\\Volmark\\" +
                     (errors > 0 ? "DiradarHiba.Wav" : "DiradarKesz.Wav");
  if (!PlaySoundA(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME)) MessageBeep(MB_ICONEXCLAMATION);
}

// The page change at the end of a run, told to the difference display.
constexpr int32_t kDifferencePageChange = 0x80;

// Rebuilds the list from the fields of the project and writes it into the list file;
// the current field and its page are those of the run's start again.
void CableListFromProject(int32_t field, int16_t page) {
  FieldStateSave(CurrentFieldState());
  cablelists::CableListCollect();
  CurrentFieldOpen(ModuleMainWindow(), field);
  CurrentFieldState().pageNumber = page;
  cablelists::CableList().changed = 1;
  cablelists::SaveKabFile(cablelists::CableListState().listName);
}

// The steps both ends of a run share: the list freed, no context mark, the tables'
// layer the current one.
void RunEndCommon() {
  cablelists::CableListMemoryFree();
  if (BaseState* base = ModuleBaseState()) base->GrafikType = 0;
  SetWriteGrafikType(0);
  SetWriteLayer(4);
}

void RunLogClose() {
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
}

// A run broken off or one whose log did not start: the insertion scale factors are put
// back only when this run set them aside, and the progress dialog closes itself.
void RunAbort() {
  GenerationState& g = Generation();
  RunEndCommon();
  if (BaseState* base = ModuleBaseState(); base && g.scaleSaved) {
    base->PasteFactors[0] = g.scaleKept[0];
    base->PasteFactors[1] = g.scaleKept[1];
  }
  RunLogClose();
  g.jobRunning = 0;
  g.finished = 1;
  TableRunState().planOutput = 0;
  PageTitlesLoad();
  WorkerFinish(kWorkerEndedCommand);
}

}  // namespace

GenerationState& Generation() {
  static GenerationState state;
  return state;
}

bool TableDue(int32_t tick, int32_t code, int32_t single) {
  return (tick && code == kGenerateTicked) || code == single;
}

int CableListPagesInit() {
  CablerollModuleState& m = CablerollModule();
  m.fieldTitles.assign(kCablerollFieldTitleBytes, 0);
  FieldTitlesRead(0);
  FieldStateRecord& page = CurrentFieldState();
  if (page.kept2[2] < 1) page.kept2[2] = 1;   // the remembered page
  if (page.pageNumber != page.kept2[2] || page.pageKind != kCableListPageKind) page.changed = 1;
  page.pageNumber = page.kept2[2];
  page.pageKind = kCableListPageKind;
  // The counts and titles of the cable list pages lie in their own element of the field,
  // their count in the first count slot.
  SelectCablePlanPages();
  CableTableTextsLoad();
  return 0;
}

void CableListTablesRun(int32_t code) {
  KabelPlansSettings& s = KabelPlans();
  TableLayout& l = Layout();
  FieldStateRecord& page = CurrentFieldState();
  page.pageKind = kCableListPageKind;
  PageNumberRegister(page.pageNumber);
  if (s.startPage < 1) s.startPage = 1;
  page.pageNumber = static_cast<int16_t>(s.startPage - 1);
  ClearMarkerContextList();
  TableRunState() = TableRun{};
  TableRunState().planOutput = 1;
  if (TableDue(s.placeList, code, kGenerateByPlace)) DrawCablesByPlace();
  if (!WorkerKeepRunning()) return;
  if (TableDue(s.kabelList, code, kGenerateCableList)) {
    std::vector<int32_t> modes;
    if (s.onlyOpticalCable && s.opticalCable) {
      modes.push_back(kListOptical);
      if (s.patchCable) modes.push_back(kListPatch);
    } else if (s.onlyOpticalCable && s.patchCable) {
      modes.push_back(kListPatch);
    } else {
      modes.push_back(kListOrdinary);
      if (s.opticalCable) modes.push_back(kListOptical);
      if (s.patchCable) modes.push_back(kListPatch);
    }
    for (int32_t mode : modes) {
      if (!WorkerKeepRunning()) return;
      l.mode = mode;
      DrawCableList();
    }
  }
  l.mode = kListOrdinary;
  if (!WorkerKeepRunning()) return;
  const bool quantity = TableDue(s.szumaList, code, kGenerateQuantity);
  const bool ends = TableDue(s.endsList, code, kGenerateCableEnds);
  // The summaries need the cable catalogue; without it they are left out.
  if (quantity || ends) {
    if (cablelists::CableCatalogueOpen() == 0) {
      cablelists::CableSummaryCollect();
      if (quantity && WorkerKeepRunning()) DrawCableQuantityTable();
      if (ends && WorkerKeepRunning()) DrawCableEndTable();
    }
    cablelists::CableCatalogueClose();
  }
  if (!WorkerKeepRunning()) return;
  SaveMarkerContextList();
  SurplusPageFilesDelete();
}

DWORD WINAPI CableListGenerationThread(LPVOID) {
  GenerationState& g = Generation();
  g.jobRunning = 1;
  g.finished = 0;
  g.scaleSaved = 0;
  TableRunState().tablePlaced = 0;
  const std::string title = ModuleString(kLogTitleString, "Kábellisták generálása");
  if (WriteErrorLogHeader(Worker().progressDialog, -1, cablelists::CableListState().logName, title.c_str()) != 0) {
    RunAbort();
    return 0;
  }
  ErrorLogWriteStartTime();
  DataBaseSetErrorMapping(HibaNaplo);
  if (BaseState* base = ModuleBaseState()) {
    g.scaleKept[0] = base->PasteFactors[0];
    g.scaleKept[1] = base->PasteFactors[1];
    g.scaleSaved = 1;
    base->PasteFactors[0] = base->PasteFactors[1] = 1.0;
  }
  const int32_t field = FieldUnit().currentField;
  const int16_t page = CurrentFieldState().pageNumber;
  cablelists::LoadKabFile(cablelists::CableListState().listName);
  if (KabelPlans().refresh && WorkerKeepRunning()) CableListFromProject(field, page);
  if (WorkerKeepRunning()) CableListTablesRun(g.code);
  if (!WorkerKeepRunning()) {
    RunAbort();
    return 0;
  }
  if (KabelPlans().contextRefresh) CollectPageTitles(g.dialog, 0);
  // The normal end: the run stays the module's job until the first page is shown and
  // the dialog tells the result.
  const int32_t startPage = KabelPlans().startPage;
  RunEndCommon();
  g.finished = 1;
  ApplDllVezMu* host = ModuleHost();
  // The tables' layer stays the drawing's current one once the pages are shown.
  if (host && host->DrawingSettingsRecord) host->DrawingSettingsRecord->ActiveLayer = 4;
  const bool difference = host && IsDiffrent(4);
  if (difference) host->ModuleOptionBits |= kDifferencePageChange;
  StampFileLoad(kCableListPageKind, startPage, 1);
  CurrentPageSet(startPage);
  if (difference) host->ModuleOptionBits &= ~kDifferencePageChange;
  set_draw_maszk(1);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  if (host && host->MainWindowHandle) InvalidateRect(host->MainWindowHandle, nullptr, TRUE);
  SetPageToolbarButtons();
  RunLogClose();
  HWND dialog = Worker().progressDialog;
  SetDlgItemTextA(dialog, kProgressInfoItem, ShellText(151, "A generálás befejeződött.").c_str());
  char count[160];
  const Ell* ell = ModuleEll();
  std::snprintf(count, sizeof count, "%s  %i.", ShellText(152, "Hibák száma:").c_str(), ell ? ell->RunErrorCount : 0);
  SetDlgItemTextA(dialog, kProgressStatusItem, count);
  SetDlgItemTextA(dialog, IDCANCEL, ShellText(153, "Bezárás").c_str());
  if (g.endSound) EndSoundPlay();
  g.jobRunning = 0;
  TableRunState().planOutput = 0;
  Worker().busy = 0;
  return 0;
}

void PlanGenerationStart(HWND owner, int32_t code) {
  GenerationState& g = Generation();
  g.code = code;
  if (g.jobRunning || Worker().busy) {
    WorkerKeepRunningSet(0);
    MessageBeep(MB_OK);
    return;
  }
  KabelPlansSettings& s = KabelPlans();
  Worker().savedPosition = POINT{s.pointX, s.pointY};
  ProgressOptionSet(kOptionShowPages, SettingsWord(54));
  ProgressOptionSet(kOptionShowTexts, SettingsWord(58));
  if (s.genDlgClose && owner) ShowWindow(owner, SW_HIDE);
  PageJobRun(owner, "TervGeneralas", CableListGenerationThread, PageProgressDlgProc);
  if (s.genDlgClose && owner) ShowWindow(owner, SW_SHOW);
  if (Worker().moved) {
    s.pointX = Worker().savedPosition.x;
    s.pointY = Worker().savedPosition.y;
  }
  ProgressSettingsWordSet(54, ProgressOption(kOptionShowPages));
  ProgressSettingsWordSet(58, ProgressOption(kOptionShowTexts));
}

// The first page's step buttons.
constexpr StepButtonIds kStartPageSteps{1853, 1853, 1852, 1852};

INT_PTR CALLBACK CableListGenerateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  KabelPlansSettings& s = KabelPlans();
  GenerationState& g = Generation();
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_HELP: HtmlHelpA(GetDesktopWindow(), CablerollModule().helpFile, HH_HELP_CONTEXT, 200); return TRUE;
    case WM_DESTROY:
      StepButtonsMessage(dialog, message, wParam, lParam, kStartPageSteps);
      StartPageRead(dialog);
      g.dialog = nullptr;
      return FALSE;
    case WM_DRAWITEM:
    case WM_TIMER: return StepButtonsMessage(dialog, message, wParam, lParam, kStartPageSteps) ? TRUE : FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case 1623:
        case 1902:
        case 1904:
        case 1906:
        case 1908:
          StartPageRead(dialog);
          PlanGenerationStart(dialog, id == 1623 ? kGenerateTicked : kGenerateByPlace + (id - 1902) / 2);
          StartPageShow(dialog);
          return TRUE;
        case 1901:
        case 1903:
        case 1905:
        case 1907: {
          int32_t* ticks = &s.placeList;
          int32_t& tick = ticks[(id - 1901) / 2];
          tick = tick ? 0 : 1;
          CheckDlgButton(dialog, id, tick ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        }
        case 1909: CableListSettingsSheet(dialog); return TRUE;
        case 1810: SettingsWordToggle(dialog, id, 54); return TRUE;
        case 1811: SettingsWordToggle(dialog, id, 58); return TRUE;
        case 1812: SettingsWordToggle(dialog, id, 62); return TRUE;
        case 1813:
          SettingsWordToggle(dialog, id, 66);
          DialogEnable(dialog);
          EnableErrorListOptions(dialog);
          return TRUE;
        case 1814: SettingsWordToggle(dialog, id, 74); return TRUE;
        case 1816:
          LogNameRead(dialog);
          OpenLogInEditor(dialog, 0, -1, cablelists::CableListState().logName);
          return TRUE;
        case 1817:
          s.genDlgClose = s.genDlgClose ? 0 : 1;
          CheckDlgButton(dialog, id, s.genDlgClose ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        case 1852:
        case 1853:
          StartPageRead(dialog);
          s.startPage = std::max(1, std::min(100, s.startPage + (id == 1853 ? 1 : -1)));
          StartPageShow(dialog);
          return TRUE;
        case 11801: ToggleErrorSummary(dialog); return TRUE;
        case 11803: OpenErrorSumBox(dialog); return TRUE;
        case 32120:
          g.endSound = g.endSound ? 0 : 1;
          CheckDlgButton(dialog, id, g.endSound ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        case 21005: HtmlHelpA(GetDesktopWindow(), CablerollModule().helpFile, HH_HELP_CONTEXT, 200); return TRUE;
        case 21006: CableListAboutBox(dialog); return TRUE;
        case IDOK:
        case IDCANCEL:
          SaveErrorListOptions();
          LogNameRead(dialog);
          EndDialog(dialog, id);
          return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

void CableListGenerationStateDefaults() {
  cablelists::CableListStateDefaults();
  cablelists::CableListState().keepEditorRows = 1;
}

void CableListGenerateCommand(HWND owner) {
  GenerationState& g = Generation();
  const std::string path = StatePath();
  CableListGenerationStateDefaults();
  LoadDataState(path.c_str(), &cablelists::CableListState(), sizeof(cablelists::CableListStateRecord));
  const std::string project = ProjectSettingsPath();
  ReadKabelPlansSettings(g.settingsLoaded);
  SettingsFileSet(project.c_str());
  ReadKabelPlansSettings(g.settingsLoaded);
  SettingsFileSet("");
  if (!g.settingsLoaded) {
    SettingTextRead(kSection, "SablonName", g.templateName, g.templateNameSaved, sizeof g.templateName);
    SettingTextRead(kSection, "SablonPath", g.templatePath, g.templatePathSaved, sizeof g.templatePath);
    if (!g.templatePath[0]) {
      InsertDriveName("\\TarvoWin32\\Template\\", g.templatePath, sizeof g.templatePath);
      std::memcpy(g.templatePathSaved, g.templatePath, sizeof g.templatePath);
    }
    SettingIntRead("Sounds", "CablePlan", &g.endSound, &g.endSoundSaved, 0, 1);
    g.settingsLoaded = 1;
  }
  DialogBoxParamA(ModuleResourceInstance(), "KabelGeneralBox", owner, CableListGenerateDlgProc, 0);
  SaveDataState(path.c_str(), &cablelists::CableListState(), sizeof(cablelists::CableListStateRecord));
  WriteKabelPlansSettings();
  SettingTextWrite(kSection, "SablonName", g.templateNameSaved, g.templateName);
  SettingTextWrite(kSection, "SablonPath", g.templatePathSaved, g.templatePath);
  SettingsFileSet(project.c_str());
  WriteKabelPlansSettings();
  SettingsFileSet("");
  SettingIntWrite("Sounds", "CablePlan", g.endSoundSaved, g.endSound);
}
