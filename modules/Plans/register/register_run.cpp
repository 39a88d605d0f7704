// The register command, its dialogs and its worker.
#include "register/register_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "paths.h"
#include "docoutput/plan_register.h"
#include "plandata/field_groups.h"
#include "plandata/stamp.h"
#include "plans/error_log.h"
#include "plans/page_context.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "record_render.h"
#include "register/plan_list_settings.h"
#include "register/register_layout.h"
#include "register/register_scope.h"
#include "register/register_settings_sheet.h"
#include "module_version.h"
#include "docoutput/register_field_selection.h"
#include "segbase.h"
#include "spin_buttons.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserSection[] = "PlansUserSet";
constexpr int32_t kLogTitle = 200;
constexpr int32_t kNoUsableField = 22001;
constexpr int32_t kHelpGeneration = 100;
constexpr int32_t kContentLayer = 4;
// The start page's step buttons.
constexpr int kStartPageDown = 1852, kStartPageUp = 1853;

std::string ProjectSettingsPath() {
  const FieldProjectState& p = FieldProject();
  return std::string(p.projectFolder) + p.projectName + ".All\\UserSettings.ini";
}

void Info(int32_t id, const char* fallback) { ProgressInfoText(ModuleString(id, cp1250::FromUtf8(fallback).c_str()).c_str()); }

void HelpTopic(HWND owner, int32_t topic) {
  char help[260] = "";
  SetSystemHelpName("Register", help, sizeof help);
  HtmlHelpA(owner, help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

// The write layer and the context code the drawing has outside a run.
void WriteLayerBack() {
  SetWriteGrafikType(0);
  SetWriteLayer(kContentLayer);
}

// A run broken off, or one whose log did not open: the pages written so far stay.
void RunAbort() {
  RegisterRunState& r = RegisterRun();
  WriteLayerBack();
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  r.busy = 0;
  r.ready = 1;
  PageTitlesLoad();
  WorkerFinish(kWorkerEndedCommand);
}

// The current register page after a run: the first register page shown.
void FirstPageShow() {
  const int32_t start = std::max<int32_t>(1, PlanList().StartPage);
  StampFileLoad(kRegisterPageKind, start, 1);
  CurrentPageSet(start);
  set_draw_maszk(1);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

// One pass: the normal form, or the Russian edition's form twice, the layout and fitting
// plans from a new page.
void Pass(int32_t draw, int32_t ownPages) {
  if (!RegisterLayout().russian) {
    BuildPlanRegisterPages(draw, ownPages);
    return;
  }
  BuildPlanRegisterRussianPages(draw, ownPages, 0);
  if (!WorkerKeepRunning()) return;
  docoutput::RegisterPageRewind();
  RegisterPenBelowArea();
  BuildPlanRegisterRussianPages(draw, ownPages, 1);
}

}  // namespace

RegisterRunState& RegisterRun() {
  static RegisterRunState state;
  return state;
}

void RegisterEndSound(int32_t errors) {
  const ApplDllVezMu* host = ModuleHost();
  const std::string path = std::string(host ? host->InstallationRoot : "C:\\") + "TarvoWin32\\Volmark\\" +
                           (errors > 0 ? "DiradarHiba.Wav" : "DiradarKesz.Wav");
  if (!PlaySoundA(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME)) MessageBeep(MB_ICONWARNING);
}

void RegisterWrittenShow() {
  char folder[256] = {}, name[256] = {};
  if (!PageFileNameMake(std::max<int32_t>(1, PlanList().StartPage), folder, name)) return;
  WrittenFileShow("A tervjegyzék elkészült, első lapja: "_cp, std::string(folder) + name);
}

void RegisterPagesWrite() {
  PlanListSettings& s = PlanList();
  FieldStateRecord& page = CurrentFieldState();
  page.pageKind = kRegisterPageKind;
  docoutput::RegisterPageRewind();
  RegisterTextDefaults();
  Info(203, "A tervjegyzék lapjainak számolása...");
  const int16_t start = static_cast<int16_t>(std::max<int32_t>(1, s.StartPage));
  page.pageNumber = start;
  RegisterPageGeometry();
  Pass(0, 0);
  RegisterRun().pageReached = page.pageNumber;
  if (!WorkerKeepRunning()) return;
  Info(201, "A tervjegyzék lapjainak rajzolása...");
  page.pageNumber = start;
  RegisterPageLoad(start);
  RegisterPageGeometry();
  docoutput::RegisterPageRewind();
  Pass(1, RegisterRun().pageReached);
  if (!WorkerKeepRunning()) return;
  PageSaveWithProgress(page.pageNumber, s.ContextZiradad);
}

int GeneratePlanRegister() {
  if (docoutput::PlanRegisterSettingsRead().scope == 1) {
    docoutput::SelectedFieldCount() = 0;
    FieldGroupTableBuild();
    ForEachFieldInSelectedGroups(docoutput::SelectedFieldCountCallback, 0);
    if (docoutput::SelectedFieldCount() == 0) {
      VolmarkBoxQuestion(Worker().progressDialog, ModuleResourceInstance(), kNoUsableField, "", MB_ICONINFORMATION, 0);
      return 1;
    }
  }
  docoutput::RegisterKindTextsLoad();
  RegistryListFromPlanList();
  docoutput::RegistryFieldTextsFromProject();
  if (RegisterRun().collectAnew) {
    docoutput::RegisterCollectionInvalidate();
    RegisterRun().collectAnew = 0;
  }
  docoutput::CollectRegisterPages(1);
  if (!WorkerKeepRunning()) return 0;
  RegisterPagesWrite();
  return 0;
}

DWORD WINAPI PlanRegisterThread(LPVOID) {
  RegisterRunState& r = RegisterRun();
  r.busy = 1;
  r.ready = 0;
  const PlanListSettings& s = PlanList();
  const std::string title = ModuleString(kLogTitle, cp1250::FromUtf8("Tervjegyzék generálása").c_str());
  if (WriteErrorLogHeader(Worker().progressDialog, -1, s.ErrFileName, title.c_str()) != 0) {
    RunAbort();
    return 0;
  }
  ErrorLogWriteStartTime();
  DataBaseSetErrorMapping(HibaNaplo);
  bool refused = false;
  if (WorkerKeepRunning()) {
    PageNumberRegister(CurrentFieldState().pageNumber);
    ClearMarkerContextList();
    refused = GeneratePlanRegister() != 0;
  }
  if (refused || !WorkerKeepRunning()) {
    RunAbort();
    return 0;
  }
  SaveMarkerContextList();
  SurplusPageFilesDelete();
  if (!WorkerKeepRunning()) {
    RunAbort();
    return 0;
  }
  if (s.ContextRefresh) CollectPageTitles(Worker().progressDialog, 0);
  r.ready = 1;
  WriteLayerBack();
  FirstPageShow();
  RegisterWrittenShow();
  DataBaseSetErrorMapping(nullptr);
  ErrorLogClose();
  const int32_t errors = PageJobEndTexts();
  if (r.endSound) RegisterEndSound(errors);
  r.busy = 0;
  Worker().busy = 0;
  return 0;
}

void PlanRegisterProgressRun(HWND owner) {
  RegisterRunState& r = RegisterRun();
  if (r.busy || Worker().busy) {
    MessageBeep(MB_OK);
    return;
  }
  PlanListSettings& s = PlanList();
  Worker().savedPosition = POINT{s.PointX, s.PointY};
  Worker().moved = 0;
  const int32_t pages = ProgressSettingsWord(54), texts = ProgressSettingsWord(58);
  ProgressOptionSet(kOptionShowPages, pages);
  ProgressOptionSet(kOptionShowTexts, texts);
  if (s.GenDlgClose && owner) ShowWindow(owner, SW_HIDE);
  PageJobRun(owner, "TervGeneralas", PlanRegisterThread, PageProgressDlgProc);
  if (s.GenDlgClose && owner) ShowWindow(owner, SW_SHOW);
  if (Worker().moved) {
    s.PointX = Worker().savedPosition.x;
    s.PointY = Worker().savedPosition.y;
  }
  // The dialog's switches go back into the settings record, which is marked changed.
  if (ProgressOption(kOptionShowPages) != pages) ProgressSettingsWordSet(54, ProgressOption(kOptionShowPages));
  if (ProgressOption(kOptionShowTexts) != texts) ProgressSettingsWordSet(58, ProgressOption(kOptionShowTexts));
}

namespace {

ToolTipList g_tips;

bool ProjectUsable() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable;
}

void DialogEnable(HWND dialog) {
  const ApplDllVezMu* host = ModuleHost();
  const BOOL project = ProjectUsable() ? TRUE : FALSE;
  const BOOL field = host && host->EditAllowed ? TRUE : FALSE;
  for (int id : {1810, 1811, 1812, 1813, 1817, 1851, kStartPageDown, kStartPageUp}) EnableWindow(GetDlgItem(dialog, id), project);
  const BOOL log = project && ProgressSettingsWord(66) ? TRUE : FALSE;
  for (int id : {1814, 1815, 1816}) EnableWindow(GetDlgItem(dialog, id), log);
  for (int id : {1623, 32101, 32102}) EnableWindow(GetDlgItem(dialog, id), field);
}

void StartPageShow(HWND dialog) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(PlanList().StartPage));
  SetDlgItemTextA(dialog, 1851, text);
}

void StartPageRead(HWND dialog) {
  char text[8] = "";
  GetDlgItemTextA(dialog, 1851, text, sizeof text);
  PlanList().StartPage = std::clamp(std::atoi(text), 1, 100);
}

void OptionToggle(HWND dialog, int id, int offset) {
  const int32_t on = ProgressSettingsWord(offset) ? 0 : 1;
  ProgressSettingsWordSet(offset, on);
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void Toggle(HWND dialog, int id, int32_t& value) {
  value = value ? 0 : 1;
  CheckDlgButton(dialog, id, value ? BST_CHECKED : BST_UNCHECKED);
}

void GenerateDialogInit(HWND dialog) {
  RegisterRunState& r = RegisterRun();
  r.dialog = dialog;
  SetModulRc(ModuleResourceInstance());
  g_tips = ToolTipList{};
  SetToolTipWindow(&g_tips, dialog, 11801, 15006, 1);
  SetToolTipWindow(&g_tips, dialog, 11803, 15007, 1);
  LoadErrorListOptions(dialog, "PlanListSumm");
  EnableErrorListOptions(dialog);
  const struct {
    int id, offset;
  } words[] = {{1810, 54}, {1811, 58}, {1812, 62}, {1813, 66}, {1814, 74}};
  for (const auto& w : words) CheckDlgButton(dialog, w.id, ProgressSettingsWord(w.offset) ? BST_CHECKED : BST_UNCHECKED);
  const PlanListSettings& s = PlanList();
  CheckDlgButton(dialog, 1817, s.GenDlgClose ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32120, r.endSound ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageA(dialog, 1815, EM_LIMITTEXT, 20, 0);
  SetDlgItemTextA(dialog, 1815, s.ErrFileName);
  SendDlgItemMessageA(dialog, 1851, EM_LIMITTEXT, 3, 0);
  StartPageShow(dialog);
  DialogEnable(dialog);
}

bool GenerateCommand(HWND dialog, int id, int notification) {
  PlanListSettings& s = PlanList();
  RegisterRunState& r = RegisterRun();
  switch (id) {
    case 1623:
      StartPageRead(dialog);
      PlanRegisterProgressRun(dialog);
      return true;
    case 1810: OptionToggle(dialog, id, 54); return true;
    case 1811: OptionToggle(dialog, id, 58); return true;
    case 1812: OptionToggle(dialog, id, 62); return true;
    case 1813:
      OptionToggle(dialog, id, 66);
      DialogEnable(dialog);
      return true;
    case 1814: OptionToggle(dialog, id, 74); return true;
    case 1815:
      if (notification == EN_CHANGE) GetDlgItemTextA(dialog, 1815, s.ErrFileName, sizeof s.ErrFileName);
      return true;
    case 1816: OpenLogInEditor(dialog, 0, -1, s.ErrFileName); return true;
    case 1817: {
      int32_t close = s.GenDlgClose;
      Toggle(dialog, id, close);
      s.GenDlgClose = close;
      return true;
    }
    case kStartPageDown:
    case kStartPageUp:
      StartPageRead(dialog);
      s.StartPage = std::clamp(s.StartPage + (id == kStartPageUp ? 1 : -1), 1, 100);
      StartPageShow(dialog);
      return true;
    case 32101: RegisterSettingsSheet(dialog); return true;
    case 32102:
      if (RegisterScopeDialog(dialog)) r.collectAnew = 1;
      return true;
    case 32120: Toggle(dialog, id, r.endSound); return true;
    case 11801: ToggleErrorSummary(dialog); return true;
    case 11803: OpenErrorSumBox(dialog); return true;
    case 21005: HelpTopic(dialog, kHelpGeneration); return true;
    case 21006: BoxAbout(dialog, ModuleResourceInstance(), 1, kPlansVersion); return true;
    case IDOK:
    case IDCANCEL:
      SaveErrorListOptions();
      EndDialog(dialog, id);
      return true;
    default: return false;
  }
}

}  // namespace

INT_PTR CALLBACK PlanGenerateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: GenerateDialogInit(dialog); return TRUE;
    case WM_HELP: HelpTopic(dialog, kHelpGeneration); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = item ? static_cast<int>(item->CtlID) : 0;
      if (id != kStartPageUp && id != kStartPageDown) return FALSE;
      CheckIncrementButton(item, id == kStartPageUp ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return FALSE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      StartPageRead(dialog);
      RegisterRun().dialog = nullptr;
      return FALSE;
    case WM_COMMAND: return GenerateCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void PlanRegisterCommand(HWND owner) {
  RegisterRunState& r = RegisterRun();
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const int32_t field = settings.currentField;
  const std::string project = ProjectSettingsPath();
  PlanListSettingsRead(r.settingsRead);
  SettingsFileSet(project.c_str());
  PlanListSettingsRead(r.settingsRead);
  SettingsFileSet("");
  PlanListSettings& s = PlanList();
  if (!r.settingsRead) {
    SettingTextRead(kUserSection, "SablonName", s.SablonName, r.templateNameStored, sizeof s.SablonName);
    SettingTextRead(kUserSection, "SablonPath", s.SablonPath, r.templatePathStored, sizeof s.SablonPath);
    if (!s.SablonPath[0]) {
      std::snprintf(s.SablonPath, sizeof s.SablonPath, "%sTarvoWin32\\Template\\", ModuleInstallRoot());
      std::memcpy(r.templatePathStored, s.SablonPath, sizeof s.SablonPath);
    }
    SettingIntRead("Sounds", "Registry", &r.endSound, &r.endSoundStored, 0, 1);
    r.settingsRead = 1;
  }
  docoutput::ReadCollectionRegistrySettings(project.c_str());
  DialogBoxParamA(ModuleResourceInstance(), "RajzGeneralBox", owner, PlanGenerateDlgProc, 0);
  SavePlanListSettings();
  docoutput::WriteCollectionRegistrySettings(project.c_str());
  SettingTextWrite(kUserSection, "SablonName", r.templateNameStored, s.SablonName);
  SettingTextWrite(kUserSection, "SablonPath", r.templatePathStored, s.SablonPath);
  SettingsFileSet(project.c_str());
  SavePlanListSettings();
  SettingsFileSet("");
  SettingIntWrite("Sounds", "Registry", r.endSoundStored, r.endSound);
  r.endSoundStored = r.endSound;
  settings.currentField = field;
}
