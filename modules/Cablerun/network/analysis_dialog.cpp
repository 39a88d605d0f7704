// The cable analysis dialog.
#include "network/analysis_dialog.h"

#include <algorithm>
#include <cstring>

#include "base/cablerun_module_state.h"
#include "frame/ell.h"
#include "appl_dll_vez_mu.h"
#include "dialog_place.h"
#include "frame/edit_values.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_settings.h"
#include "network/analysis_worker.h"
#include "network/generation_settings.h"
#include "network/route_generation_dialog.h"
#include "base/network_texts.h"
#include "plans/error_log.h"
#include "spin_buttons.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kTemplate[] = "KabelDiradarBox";
constexpr char kSoundsSection[] = "Sounds", kSoundsKey[] = "CableWays";
constexpr char kErrorListKey[] = "KabelPlanSumm";
constexpr int32_t kHelpTopic = 120;
constexpr int32_t kMinPages = 1, kMaxPages = 512;
constexpr int32_t kLogNameLength = 20;

enum : int {
  kRunAll = 1623,
  kRunFirst = 9019,        // 9019..9026 run one phase
  kRunRoutePages = 9035,
  kPhaseFirst = 9027,      // 9027..9034 switch a phase
  kPhaseRoutePagesBox = 9036,
  kRouteGeneration = 9037,
  kMinPagesEdit = 1851,
  kPagesDown = 1852,
  kPagesUp = 1853,
  kScreenOutput = 1810,
  kDetails = 1811,
  kMessageLine = 1812,
  kWriteLog = 1813,
  kNewLog = 1814,
  kLogName = 1815,
  kOpenLog = 1816,
  kHideWhileRunning = 1817,
  kErrorSummary = 11801,
  kErrorSumBox = 11803,
  kSettingsPages = 1909,
  kEndSound = 32120,
  kHelp = 21005,
  kAbout = 21006,
};

// The run modes of the one-phase buttons 9019..9026.
constexpr int32_t kRunModes[8] = {1, 3, 5, 8, 16, 32, 64, 128};

// The main settings record's run and log options.
constexpr int kSettingScreen = 54, kSettingDetails = 58, kSettingMessageLine = 62, kSettingWriteLog = 66,
              kSettingNewLog = 74;

ToolTipList g_tips;

int32_t Phases() { return ChannelPlanningSettingsRecord().PhaseFlags; }
int32_t PhaseBit(int id) { return id == kPhaseRoutePagesBox ? kPhaseRoutePages : 1 << (id - kPhaseFirst); }

bool ProjectCurrent() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable;
}

bool FieldWritable() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->EditAllowed;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// The two steps that belong to the channel analysis follow its switch.
void ChannelStepsShow(HWND dialog) {
  const bool channels = (Phases() & kPhaseChannels) != 0;
  const bool field = FieldWritable();
  for (int id : {9020, 9021}) Enable(dialog, id, field && channels);
  for (int id : {9028, 9029}) {
    Enable(dialog, id, field && channels);
    Check(dialog, id, channels && (Phases() & PhaseBit(id)));
  }
}

void LogControlsEnable(HWND dialog) {
  const bool log = ProgressSettingsWord(kSettingWriteLog) != 0;
  for (int id : {kNewLog, kLogName}) Enable(dialog, id, ProjectCurrent() && log);
  Enable(dialog, kOpenLog, log);
}

void ControlsEnable(HWND dialog) {
  const bool project = ProjectCurrent();
  for (int id : {kScreenOutput, kDetails, kMessageLine, kWriteLog, kHideWhileRunning}) Enable(dialog, id, project);
  LogControlsEnable(dialog);
  const bool field = FieldWritable();
  for (int id = kRunFirst; id <= kPhaseFirst; ++id) Enable(dialog, id, field);
  for (int id = 9030; id <= kPhaseRoutePagesBox; ++id) Enable(dialog, id, field);
  for (int id : {kMinPagesEdit, kRunAll, kSettingsPages}) Enable(dialog, id, field);
  ChannelStepsShow(dialog);
}

void OptionToggle(HWND dialog, int id, int offset) {
  const int32_t on = ProgressSettingsWord(offset) ? 0 : 1;
  ProgressSettingsWordSet(offset, on);
  Check(dialog, id, on);
}

void PhaseToggle(HWND dialog, int id) {
  ChannelPlanningSettingsRecord().PhaseFlags = Phases() ^ PhaseBit(id);
  Check(dialog, id, (Phases() & PhaseBit(id)) != 0);
  if (id == kPhaseFirst) ChannelStepsShow(dialog);
}

void LogNameRead(HWND dialog) {
  char text[kLogNameLength + 1] = "";
  GetDlgItemTextA(dialog, kLogName, text, sizeof text);
  char* name = ChannelPlanningSettingsRecord().AnalysisLogName;
  if (std::strncmp(text, name, sizeof ChannelPlanningSettingsRecord().AnalysisLogName) != 0)
    std::snprintf(name, sizeof ChannelPlanningSettingsRecord().AnalysisLogName, "%s", text);
}

// At the kept position in the main window's client area, inside the screen.
void PlaceAtKeptPosition(HWND dialog) {
  const int32_t* kept = ChannelPlanningSettingsRecord().AnalysisBoxPos;
  POINT p{kept[0], kept[1]};
  if (HWND main = ModuleMainWindow()) ClientToScreen(main, &p);
  RECT r;
  GetWindowRect(dialog, &r);
  const int32_t width = r.right - r.left, height = r.bottom - r.top;
  int32_t x = std::max<int32_t>(0, std::min<int32_t>(p.x, GetSystemMetrics(SM_CXSCREEN) - width));
  int32_t y = std::max<int32_t>(0, std::min<int32_t>(p.y, GetSystemMetrics(SM_CYSCREEN) - height));
  MoveDialogBoxToPoint(&x, &y, width, height);
  MoveWindow(dialog, x, y, width, height, TRUE);
}

// Only a move of the opened dialog is kept: the places its frame is given while it is
// made and placed, before it became the progress dialog's owner, are not.
void KeepPosition(HWND dialog) {
  if (AnalysisDialog().dialog != dialog) return;
  RECT r;
  GetWindowRect(dialog, &r);
  POINT p{r.left, r.top};
  if (HWND main = ModuleMainWindow()) ScreenToClient(main, &p);
  ChannelPlanningSettingsRecord().AnalysisBoxPos[0] = p.x;
  ChannelPlanningSettingsRecord().AnalysisBoxPos[1] = p.y;
}

BOOL Command(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  ChanelAnalyzeSettings& analysis = ChannelAnalyzeSettingsRecord();
  if (id >= kRunFirst && id < kRunFirst + 8) {
    StartPlanGeneration(kRunModes[id - kRunFirst]);
    return TRUE;
  }
  if ((id >= kPhaseFirst && id <= 9034) || id == kPhaseRoutePagesBox) {
    PhaseToggle(dialog, id);
    return TRUE;
  }
  switch (id) {
    case kRunAll: StartPlanGeneration(kModeAllPhases); return TRUE;
    case kRunRoutePages: StartPlanGeneration(kPhaseRoutePages); return TRUE;
    case kRouteGeneration: OpenRouteGenerationDialog(dialog); return TRUE;
    case kSettingsPages:
      AnalysisDialog().settingsOwner = dialog;
      OpenGenerationSettingsDialog(dialog);
      return TRUE;
    case kScreenOutput: OptionToggle(dialog, id, kSettingScreen); return TRUE;
    case kDetails: OptionToggle(dialog, id, kSettingDetails); return TRUE;
    case kMessageLine: OptionToggle(dialog, id, kSettingMessageLine); return TRUE;
    case kNewLog: OptionToggle(dialog, id, kSettingNewLog); return TRUE;
    case kWriteLog:
      OptionToggle(dialog, id, kSettingWriteLog);
      LogControlsEnable(dialog);
      EnableErrorListOptions(dialog);
      return TRUE;
    case kLogName:
      if (code == EN_CHANGE) LogNameRead(dialog);
      return TRUE;
    case kOpenLog: OpenLogInEditor(dialog, 1, -1, ChannelPlanningSettingsRecord().AnalysisLogName); return TRUE;
    case kHideWhileRunning: {
      ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
      planning.HideDialogWhileRunning = planning.HideDialogWhileRunning ? 0 : 1;
      Check(dialog, id, planning.HideDialogWhileRunning != 0);
      return TRUE;
    }
    case kMinPagesEdit: {
      int32_t pages = analysis.MinChannelPages;
      const bool typed = code == EN_CHANGE || code == EN_KILLFOCUS;
      if (typed && EditIntValidate(dialog, wParam, kMinPages, kMaxPages, &pages, "")) {
        analysis.MinChannelPages = pages;
        SpinButtonsEnable(dialog, kPagesUp, kPagesDown, kMinPages, kMaxPages, pages);
      }
      return TRUE;
    }
    case kPagesDown:
    case kPagesUp:
      analysis.MinChannelPages = EditIntStep(dialog, kMinPagesEdit, id == kPagesUp ? 1 : -1, kMinPages, kMaxPages, "");
      SpinButtonsEnable(dialog, kPagesUp, kPagesDown, kMinPages, kMaxPages, analysis.MinChannelPages);
      return TRUE;
    case kErrorSummary: ToggleErrorSummary(dialog); return TRUE;
    case kErrorSumBox: OpenErrorSumBox(dialog); return TRUE;
    case kEndSound: {
      int32_t& on = AnalysisDialog().soundsOn;
      on = on ? 0 : 1;
      Check(dialog, id, on);
      return TRUE;
    }
    case kHelp: HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    case kAbout: ShowCableModuleAbout(dialog); return TRUE;
    case IDOK:
    case IDCANCEL:
      SaveErrorListOptions();
      EndDialog(dialog, id);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

AnalysisDialogState& AnalysisDialog() {
  static AnalysisDialogState state;
  return state;
}

void InitCableAnalysisDialog(HWND dialog) {
  AnalysisDialog().dialog = dialog;
  ControlsEnable(dialog);
  for (int id = kPhaseFirst; id <= 9034; ++id)
    if (id != 9028 && id != 9029) Check(dialog, id, (Phases() & PhaseBit(id)) != 0);
  Check(dialog, kPhaseRoutePagesBox, (Phases() & kPhaseRoutePages) != 0);
  const struct {
    int id, offset;
  } options[] = {{kScreenOutput, kSettingScreen}, {kDetails, kSettingDetails}, {kMessageLine, kSettingMessageLine},
                 {kWriteLog, kSettingWriteLog}, {kNewLog, kSettingNewLog}};
  for (const auto& o : options) Check(dialog, o.id, ProgressSettingsWord(o.offset) != 0);
  Check(dialog, kHideWhileRunning, ChannelPlanningSettingsRecord().HideDialogWhileRunning != 0);
  SendDlgItemMessageA(dialog, kLogName, EM_LIMITTEXT, 259, 0);
  SetDlgItemTextA(dialog, kLogName, ChannelPlanningSettingsRecord().AnalysisLogName);
  SendDlgItemMessageA(dialog, kMinPagesEdit, EM_LIMITTEXT, 3, 0);
  int32_t pages = ChannelAnalyzeSettingsRecord().MinChannelPages;
  DlgIntValueClamp(dialog, kMinPagesEdit, kPagesUp, kPagesDown, kMinPages, kMaxPages, &pages, "", 0,
                   FieldWritable() ? 1 : 0);
  ChannelAnalyzeSettingsRecord().MinChannelPages = pages;
  LoadErrorListOptions(dialog, kErrorListKey);
  EnableErrorListOptions(dialog);
}

INT_PTR CALLBACK CableAnalysisDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      PlaceAtKeptPosition(dialog);
      InitCableAnalysisDialog(dialog);
      Check(dialog, kEndSound, AnalysisDialog().soundsOn != 0);
      SetModulRc(ModuleResourceInstance());
      g_tips = ToolTipList{};
      SetToolTipWindow(&g_tips, dialog, kErrorSummary, 15006, 1);
      SetToolTipWindow(&g_tips, dialog, kErrorSumBox, 15007, 1);
      for (int i = 0; i < 8; ++i) SetToolTipWindow(&g_tips, dialog, kRunFirst + i, 9238 + i, 0);
      SetToolTipWindow(&g_tips, dialog, kRunRoutePages, 9309, 0);
      SetToolTipWindow(&g_tips, dialog, kRouteGeneration, 9310, 0);
      return TRUE;
    case WM_COMMAND: return Command(dialog, wParam);
    case WM_MOVE: KeepPosition(dialog); return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != kPagesUp && item->CtlID != kPagesDown) return FALSE;
      CheckIncrementButton(item, item->CtlID == kPagesUp ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY: {
      int32_t pages = ChannelAnalyzeSettingsRecord().MinChannelPages;
      EditIntClamp(dialog, kMinPagesEdit, 0, kMinPages, kMaxPages, &pages);
      ChannelAnalyzeSettingsRecord().MinChannelPages = pages;
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      AnalysisDialog().dialog = nullptr;
      return FALSE;
    }
    default: return FALSE;
  }
}

void OpenCableAnalysisDialog(HWND owner) {
  AnalysisDialogState& d = AnalysisDialog();
  if (!d.soundsRead) {
    SettingIntRead(kSoundsSection, kSoundsKey, &d.soundsOn, &d.soundsStored, 0, 1);
    d.soundsRead = 1;
  }
  DialogBoxParamA(ModuleResourceInstance(), kTemplate, owner, CableAnalysisDlgProc, 0);
  SettingIntWrite(kSoundsSection, kSoundsKey, d.soundsStored, d.soundsOn);
}

namespace {

// The title the run's detail lines begin with: the current field's title, as the
// project's field titles hold it.
void AnalysisTitleSet() {
  char* title = AnalysisTexts().title;
  std::memset(title, 0, sizeof AnalysisTexts().title);
  const int32_t field = FieldUnit().currentField;
  if (field < 1 || field > kFieldSlots) return;
  const char* text = ProjectFieldTitles().title[field - 1];
  std::memcpy(title, text, std::min(strnlen(text, sizeof ProjectFieldTitles().title[0]), sizeof AnalysisTexts().title - 1));
}

}  // namespace

void StartPlanGeneration(int32_t mode) {
  AnalysisWorkerState& w = AnalysisWorker();
  w.mode = mode;
  WorkerKeepRunningSet(0);
  if (w.running) {
    MessageBeep(MB_OK);
    return;
  }
  ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
  HWND owner = AnalysisDialog().dialog;
  Worker().savedPosition = POINT{planning.GenerationBoxPos[0], planning.GenerationBoxPos[1]};
  Worker().moved = 0;
  const int32_t details = ProgressSettingsWord(kSettingDetails), screen = ProgressSettingsWord(kSettingScreen);
  ProgressOptionSet(kOptionShowTexts, details);
  ProgressOptionSet(kOptionShowPages, screen);
  AnalysisTexts().detailedLog = details;
  AnalysisTitleSet();
  w.soundsOn = AnalysisDialog().soundsOn;
  const bool hide = planning.HideDialogWhileRunning && owner;
  if (hide) ShowWindow(owner, SW_HIDE);
  AnalysisProgressRun(owner);
  if (hide) ShowWindow(owner, SW_SHOW);
  if (Worker().moved) {
    planning.GenerationBoxPos[0] = Worker().savedPosition.x;
    planning.GenerationBoxPos[1] = Worker().savedPosition.y;
  }
  ProgressSettingsWordSet(kSettingDetails, ProgressOption(kOptionShowTexts));
  ProgressSettingsWordSet(kSettingScreen, ProgressOption(kOptionShowPages));
}
