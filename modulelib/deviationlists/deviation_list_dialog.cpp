// The deviation list's output dialog and its run: the settings edited in place (Cancel
// puts back the copy taken at opening), the module's collection and writer run on the
// worker under the shared page progress dialog with its error log.
#include "deviationlists/deviation_list_dialog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base_state.h"
#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "spin_buttons.h"
#include "stores/field_database.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace deviationlists {

namespace {

constexpr int kLogKind = kLogKindDeviation;
constexpr int kPathProject = 32101, kPathOwn = 32102, kChooseFolder = 32103, kFolderText = 32104;
constexpr int kNameProject = 32105, kNameOwn = 32106, kNameEdit = 32107, kProjectName = 32108;
constexpr int kTypeFirst = 32109, kFullPath = 32113, kOpenOutput = 32114, kStart = 32115, kPageField = 32117;
constexpr int kLines = 1851, kLineLess = 1852, kLineMore = 1853, kPageFeed = 1854;
constexpr int kMessages = 1811, kErrors = 1812, kWriteLog = 1813, kNewLog = 1814, kLogName = 1815, kOpenLog = 1816;
constexpr int kHelp = 2082, kHelpTopic = 206;
constexpr int kSummary = 11801, kSummaryOptions = 11803, kSummaryTip = 15006, kSummaryOptionsTip = 15007;
constexpr char kSummaryKey[] = "Elteres-List_Summ";
constexpr int kConvertLabel = 32112, kConvertButton = 1516, kConvertText = 1617, kConvertCheck = 1515;
constexpr int kMinLines = 10, kMaxLines = 1024;
constexpr int kNotOpened = 304;
constexpr int kStopIcon = 16;
// Posted by the worker to its progress dialog when the list is written.
constexpr int kRunFinished = 21010;

struct DialogState {
  HWND dialog = nullptr;
  HWND owner = nullptr;
  std::atomic<int32_t> busy{0};
  const DeviationListModule* module = nullptr;
  DeviationListSettings copy;
  std::string readSection;   // the section read in this module's life
  bool read = false;
};
DialogState g_list;
ToolTipList g_tips;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

std::string ProjectFolder() {
  if (g_list.module && g_list.module->projectFolder) return g_list.module->projectFolder();
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All\\";
}

void LinesShow(HWND dialog) {
  char text[32];
  std::snprintf(text, sizeof text, "%i sor", DeviationListOpt().LinePage);
  SetDlgItemTextA(dialog, kLines, text);
  const bool txt = DeviationListOpt().TypeSet == 0;
  EnableWindow(GetDlgItem(dialog, kLineLess), txt && DeviationListOpt().LinePage > kMinLines);
  EnableWindow(GetDlgItem(dialog, kLineMore), txt && DeviationListOpt().LinePage < kMaxLines);
}

void LogControls(HWND dialog) {
  const DeviationListSettings& s = DeviationListOpt();
  EnableWindow(GetDlgItem(dialog, kNewLog), s.WriteErrorMap != 0);
  EnableWindow(GetDlgItem(dialog, kLogName), s.WriteErrorMap != 0);
  EnableWindow(GetDlgItem(dialog, kOpenLog), s.WriteErrorMap != 0 && ErrorLogExists(kLogKind, s.ErrorMap) != 0);
  EnableErrorListOptions(dialog);
}

void PathShow(HWND dialog) {
  const std::string path = DeviationListPath();
  SetDlgItemTextA(dialog, kFullPath, path.c_str());
  EnableWindow(GetDlgItem(dialog, kOpenOutput), Exists(path));
}

void ControlState(HWND dialog) {
  DeviationListSettings& s = DeviationListOpt();
  Check(dialog, kPathProject, s.PathSet == 0);
  Check(dialog, kPathOwn, s.PathSet == 1);
  Check(dialog, kNameProject, s.NameSet == 0);
  Check(dialog, kNameOwn, s.NameSet == 1);
  for (int t = 0; t < 3; ++t) Check(dialog, kTypeFirst + t, s.TypeSet == t);
  EnableWindow(GetDlgItem(dialog, kChooseFolder), s.PathSet == 1);
  const std::string folder = s.PathSet == 1 ? DeviationListOwnFolder(s) : ProjectFolder();
  SetDlgItemTextA(dialog, kFolderText, folder.c_str());
  HWND edit = GetDlgItem(dialog, kNameEdit);
  char typed[64] = "";
  GetWindowTextA(edit, typed, sizeof typed);
  if (std::strcmp(typed, s.FileName) != 0) SetWindowTextA(edit, s.FileName);
  ShowWindow(edit, s.NameSet == 1 ? SW_SHOW : SW_HIDE);
  EnableWindow(edit, s.NameSet == 1);
  SetDlgItemTextA(dialog, kProjectName, FieldProject().projectName);
  ShowWindow(GetDlgItem(dialog, kProjectName), s.NameSet == 0 ? SW_SHOW : SW_HIDE);
  const bool txt = s.TypeSet == 0;
  for (int id : {kLines, kPageFeed, kPageField}) EnableWindow(GetDlgItem(dialog, id), txt);
  for (int id : {kConvertLabel, kConvertButton}) EnableWindow(GetDlgItem(dialog, id), s.TypeSet == 1);
  LinesShow(dialog);
  PathShow(dialog);
}

void LinesTyped(HWND dialog, bool focusLost) {
  char text[32] = "";
  GetDlgItemTextA(dialog, kLines, text, sizeof text);
  const int value = std::atoi(text);
  DeviationListSettings& s = DeviationListOpt();
  if (value >= kMinLines && value <= kMaxLines) {
    s.LinePage = value;
  } else if (focusLost) {
    s.LinePage = value < kMinLines ? kMinLines : kMaxLines;
    MessageBeep(0);
  } else {
    MessageBeep(0);
    return;
  }
  if (focusLost) LinesShow(dialog);
}

void LinesStep(HWND dialog, int step) {
  DeviationListSettings& s = DeviationListOpt();
  const int value = s.LinePage + step;
  if (value < kMinLines || value > kMaxLines) {
    MessageBeep(0);
    return;
  }
  s.LinePage = value;
  LinesShow(dialog);
}

void FolderChoose(HWND dialog) {
  static const char* const kFilters[3] = {"Szöveg fájlok (*.Txt)\0*.Txt\0"_cp, "dBASE fájlok (*.Dbf)\0*.Dbf\0"_cp,
                                          "HTML fájlok (*.Html)\0*.Html\0"_cp};
  DeviationListSettings& s = DeviationListOpt();
  char folder[260];
  std::snprintf(folder, sizeof folder, "%s", DeviationListOwnFolder(s).c_str());
  char name[260];
  std::snprintf(name, sizeof name, "%s", s.FileName);
  if (!OpenFileDialogShow(dialog, name, folder, sizeof name, kFilters[s.TypeSet < 0 || s.TypeSet > 2 ? 2 : s.TypeSet], 1,
                          "Txt", "Terv eltérések listázás könyvtára"_cp, "Rendben"))
    return;
  std::snprintf(s.Path, sizeof s.Path, "%.*s", static_cast<int>(sizeof s.Path - 1), folder);
  ControlState(dialog);
}

void OutputOpen(HWND dialog) {
  const std::string path = DeviationListPath();
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    char format[256] = "";
    ElSysString(kNotOpened, format, sizeof format);
    if (!std::strstr(format, "%s")) std::snprintf(format, sizeof format, "%s", "%s");
    char text[600];
    std::snprintf(text, sizeof text, format, path.c_str());
    VolmarkBoxQuestion(dialog, nullptr, 0, text, kStopIcon, 0);
    return;
  }
  CloseHandle(file);
  const std::string folder = path.substr(0, path.rfind('\\') + 1);
  ShellExecuteA(dialog, "open", path.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
}

// The host main window's client area in screen coordinates, as the base state keeps it.
bool HostArea(RECT& area) {
  if (!ModuleBaseState()) return false;
  int32_t words[4];
  std::memcpy(words, ModuleBaseState()->MainClientRect, sizeof words);
  area = RECT{words[0], words[1], words[2], words[3]};
  return true;
}

// At the kept place when it lies inside the host's area, else centred over the owner.
void Place(HWND dialog) {
  const DeviationListSettings& s = DeviationListOpt();
  POINT p{s.MainDlgPointX, s.MainDlgPointY};
  if (HWND main = ModuleMainWindow()) ClientToScreen(main, &p);
  RECT area{};
  if (s.MainDlgPointX >= 1 && s.MainDlgPointY >= 1 && HostArea(area) && p.x > area.left && p.x < area.right - 50 &&
      p.y > area.top && p.y < area.bottom - 20) {
    SetWindowPos(dialog, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  DialogBoxKozepre(g_list.owner, dialog);
}

void PlaceKeep(HWND dialog) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  POINT p{r.left, r.top};
  if (HWND main = ModuleMainWindow()) ScreenToClient(main, &p);
  DeviationListOpt().MainDlgPointX = p.x;
  DeviationListOpt().MainDlgPointY = p.y;
}

void Init(HWND dialog) {
  g_list.dialog = dialog;
  g_list.copy = DeviationListOpt();
  Place(dialog);
  SendDlgItemMessageA(dialog, kNameEdit, EM_LIMITTEXT, 63, 0);
  SendDlgItemMessageA(dialog, kLogName, EM_LIMITTEXT, 20, 0);
  const DeviationListSettings& s = DeviationListOpt();
  Check(dialog, kPageFeed, s.PageFeed != 0);
  Check(dialog, kPageField, s.PageField != 0);
  Check(dialog, kMessages, s.Messages != 0);
  Check(dialog, kErrors, s.Errors != 0);
  Check(dialog, kWriteLog, s.WriteErrorMap != 0);
  Check(dialog, kNewLog, s.NewErrorMap != 0);
  SetDlgItemTextA(dialog, kLogName, s.ErrorMap);
  LoadErrorListOptions(dialog, kSummaryKey);
  docoutput::DbaseTextConvertSettingsRead();
  docoutput::ShowDbaseTextConvertState(dialog, kConvertText, kConvertCheck);
  ControlState(dialog);
  LogControls(dialog);
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&g_tips, dialog, kSummary, kSummaryTip, 0);
  SetToolTipWindow(&g_tips, dialog, kSummaryOptions, kSummaryOptionsTip, 0);
}

// An edit's text becomes the setting when it is not empty and differs: true then.
template <size_t N>
bool EditTaken(HWND dialog, int id, char (&setting)[N]) {
  char text[N] = "";
  GetDlgItemTextA(dialog, id, text, static_cast<int>(N));
  if (!text[0] || std::strcmp(text, setting) == 0) return false;
  std::memcpy(setting, text, N);
  return true;
}

void Toggle(HWND dialog, int id, int32_t& value) {
  value = value ? 0 : 1;
  Check(dialog, id, value != 0);
}

bool Command(HWND dialog, int id, int code) {
  DeviationListSettings& s = DeviationListOpt();
  switch (id) {
    case kPathProject: case kPathOwn: s.PathSet = id - kPathProject; ControlState(dialog); return true;
    case kNameProject: case kNameOwn: s.NameSet = id - kNameProject; ControlState(dialog); return true;
    case kTypeFirst: case kTypeFirst + 1: case kTypeFirst + 2: s.TypeSet = id - kTypeFirst; ControlState(dialog); return true;
    case kChooseFolder: FolderChoose(dialog); return true;
    case kNameEdit:
      if (code == EN_CHANGE && EditTaken(dialog, kNameEdit, s.FileName)) PathShow(dialog);
      return true;
    case kLogName:
      if (code == EN_CHANGE && EditTaken(dialog, kLogName, s.ErrorMap)) LogControls(dialog);
      return true;
    case kLines:
      if (code == EN_CHANGE) LinesTyped(dialog, false);
      else if (code == EN_KILLFOCUS) LinesTyped(dialog, true);
      return true;
    case kLineLess: LinesStep(dialog, -1); return true;
    case kLineMore: LinesStep(dialog, 1); return true;
    case kPageFeed: Toggle(dialog, id, s.PageFeed); return true;
    case kPageField: Toggle(dialog, id, s.PageField); return true;
    case kMessages: Toggle(dialog, id, s.Messages); return true;
    case kErrors: Toggle(dialog, id, s.Errors); return true;
    case kNewLog: Toggle(dialog, id, s.NewErrorMap); return true;
    case kWriteLog: Toggle(dialog, id, s.WriteErrorMap); LogControls(dialog); return true;
    case kOpenLog: OpenLogInEditor(dialog, 0, kLogKind, s.ErrorMap); return true;
    case kOpenOutput: OutputOpen(dialog); return true;
    case kStart: ShowDeviationListDialog(dialog); return true;
    case kSummary: ToggleErrorSummary(dialog); return true;
    case kSummaryOptions: OpenErrorSumBox(dialog); return true;
    case kConvertButton: {
      int32_t changed = 0;
      docoutput::ShowDbaseTextConvertDialog(dialog, &changed, kConvertButton);
      docoutput::ShowDbaseTextConvertState(dialog, kConvertText, kConvertCheck);
      return true;
    }
    case kHelp: SystemHelpShow(dialog, "UsersGuide", kHelpTopic); return true;
    case IDOK:
      if (g_list.busy) {
        MessageBeep(0);
        return true;
      }
      SaveErrorListOptions();
      docoutput::DbaseTextConvertSettingsWrite();
      DeviationListSettingsWrite();
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL:
      if (g_list.busy) {
        MessageBeep(0);
        return true;
      }
      DeviationListOpt() = g_list.copy;
      docoutput::DbaseTextConvertSettingsRead();
      EndDialog(dialog, 0);
      return true;
    default: return false;
  }
}

INT_PTR CALLBACK DeviationListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_MOVE: PlaceKeep(dialog); return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || (item->CtlID != kLineLess && item->CtlID != kLineMore)) return FALSE;
      CheckIncrementButton(item, item->CtlID == kLineMore ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    case WM_HELP: SystemHelpShow(dialog, "UsersGuide", kHelpTopic); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

// The closing lines of a run and the state the settings dialog shows after it.
void RunEnded(bool logged, DataBaseErrorMapping reporting) {
  if (logged) {
    if (!WorkerKeepRunning()) ErrorLogHeaderLine("A lista készítés félbeszakítva!!!"_cp);
    DataBaseSetErrorMapping(reporting);
    ErrorLogClose();
  }
  if (HWND dialog = g_list.dialog) {
    LogControls(dialog);
    EnableWindow(GetDlgItem(dialog, kOpenOutput), Exists(DeviationListPath()));
  }
  g_list.busy = 0;
  Worker().busy = 0;
  if (HWND progress = Worker().progressDialog)
    PostMessageA(progress, WM_COMMAND, WorkerKeepRunning() ? kRunFinished : kWorkerEndedCommand, 0);
}

// The shared progress dialog, with the button that closes it after a finished run.
INT_PTR CALLBACK ListProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kRunFinished) {
    EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
    SetFocus(GetDlgItem(dialog, IDOK));
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    if (!Worker().busy) EndDialog(dialog, IDOK);
    return TRUE;
  }
  return TextSearchProgressDlgProc(dialog, message, wParam, lParam);
}

}  // namespace

bool DeviationListBusy() { return g_list.busy != 0; }

HWND DeviationListDialogWindow() { return g_list.dialog; }

std::string DeviationListPath() {
  return DeviationListFileName(DeviationListOpt(), ProjectFolder(), FieldProject().projectName);
}

DWORD WINAPI DeviationListThread(LPVOID) {
  g_list.busy = 1;
  const DeviationListSettings& s = DeviationListOpt();
  if (WriteErrorLogHeader(nullptr, kLogKind, s.ErrorMap, "Állomás szekunder dokumentáció eltérés lista."_cp) != 0) {
    RunEnded(false, nullptr);
    return 0;
  }
  ErrorLogWriteStartTime();
  const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(HibaNaplo);
  ErrorLogHeaderLine("");
  const DeviationListModule* module = g_list.module;
  if (module && module->collect && !module->collect()) {
    RunEnded(true, reporting);
    return 0;
  }
  Worker().total = module && module->pageCount ? module->pageCount() : 0;
  Worker().count = 0;
  ProgressInfoText("Állomás szekunder dokumentáció eltérés lista készítése."_cp);
  ErrorLogHeaderLine("Állomás szekunder dokumentáció eltérés lista készítése."_cp);
  const std::string path = DeviationListPath();
  if (module && module->write) module->write(s, path);
  if (WorkerKeepRunning()) {
    ProgressInfoText("Az eltérés lista kész!"_cp);
    if (HWND progress = Worker().progressDialog) {
      SetDlgItemTextA(progress, IDCANCEL, "Kilépés"_cp);
      char status[128];
      std::snprintf(status, sizeof status, "A lista készítéskor észlelt hibák száma: %i."_cp,
                    static_cast<int>(ErrorLog().errorCount));
      SetDlgItemTextA(progress, kProgressStatusItem, status);
    }
    char line[128];
    std::snprintf(line, sizeof line, "A listázott tervlapok száma: %i/(%i)."_cp, static_cast<int>(Worker().count),
                  static_cast<int>(Worker().total));
    ErrorLogHeaderLine(line);
  }
  RunEnded(true, reporting);
  return 0;
}

void ShowDeviationListDialog(HWND owner) {
  if (g_list.busy || Worker().busy) {
    MessageBeep(0);
    return;
  }
  DeviationListSettings& s = DeviationListOpt();
  ListJobSwitches switches;
  switches.messages = s.Messages;
  switches.errors = s.Errors;
  switches.echoLog = s.Errors;
  switches.writeLog = s.WriteErrorMap;
  switches.newLog = s.NewErrorMap;
  switches.position = POINT{s.GenDlgPointX, s.GenDlgPointY};
  ListJobRun(owner, "ElteresListaBox", DeviationListThread, ListProgressProc, switches);
  s.Messages = switches.messages;
  s.Errors = switches.errors;
  s.GenDlgPointX = switches.position.x;
  s.GenDlgPointY = switches.position.y;
  if (HWND dialog = g_list.dialog) {
    Check(dialog, kMessages, s.Messages != 0);
    Check(dialog, kErrors, s.Errors != 0);
  }
}

int OpenDeviationListDialog(HWND owner, const DeviationListModule& module) {
  g_list.module = &module;
  if (!g_list.read || g_list.readSection != module.section) {
    DeviationListSettingsRead(module.section);
    g_list.readSection = module.section;
    g_list.read = true;
  }
  g_list.owner = owner;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "ExternalListBox", owner, DeviationListDlgProc, 0);
  g_list.dialog = nullptr;
  g_list.owner = nullptr;
  return result == 1 ? 1 : 0;
}

}  // namespace deviationlists
