// The SSD export dialog, its pages and the worker of the run.
#include "ssd/ssd_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "baylogic_frame.h"
#include "baydevices/communication_elements.h"
#include "baydevices/dialog_placement.h"
#include "frame/ell.h"
#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/file_beside.h"
#include "frame/list_routines.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "iec/voltage_levels.h"
#include "stationbus/model_export.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "spin_buttons.h"
#include "ssd/integration_tool.h"
#include "ssd/ssd_dialog_state.h"
#include "stationbus/ssd_file.h"
#include "ssd/ssd_settings.h"
#include "baydevices/station_bus_run.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/store_messages.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kHelpButton = 2082, kAboutCommand = 21006;
constexpr int32_t kFirstTabText = 900, kFirstTabTip = 910, kFirstHelpTopic = 216;
constexpr const char* kPageTemplates[kSsdTabCount] = {
    "IEC_61850_SSD_Dlg_Box_A", "IEC_61850_SingleLine_Dlg_Box_A", "IEC_61850_SSD_Dlg_Box_C",
    "IEC_61850_SSD_Dlg_Box_D", "IEC_61850_SSD_Dlg_Box_E"};

// Page A.
constexpr int kFileNameEdit = 1707;
constexpr int kPathRadio0 = 32112, kPathRadio2 = 32114, kFolderButton = 32115, kPathText = 32116;
constexpr int kOpenSsdButton = 1821;
constexpr int kMessageBox = 1811, kErrorBox = 1812, kWriteMapBox = 1813, kNewMapBox = 1814;
constexpr int kLogName = 1815, kLogOpen = 1816;
constexpr int kSummaryBox = 11801, kSummaryOptions = 11803, kSummaryTip = 15006, kSummaryOptionsTip = 15007;
constexpr char kErrorListKey[] = "SSD-Create";
constexpr size_t kSettingsWriteLog = 66;   // the settings record's "write the log" word

// Page D.
constexpr int kThinLineBox = 32101, kContinueBox = 32102, kDrawBox = 32105;
constexpr int kRadiusEdit = 32403, kRadiusUp = 32203, kRadiusDown = 32303;
constexpr int kDeltaEdit = 32404, kDeltaUp = 32204, kDeltaDown = 32304;

// Strings of the module and of the electrical library.
constexpr int32_t kFileFilter = 25001, kFolderCaption = 25002, kFolderTitle = 25003;
constexpr int32_t kStopped = 25007, kDone = 25009, kTitle = 25010;
constexpr int32_t kFileMissing = 304, kOkButtonText = 1830;
constexpr int32_t kStopIcon = 16;
constexpr int kProjectDataFileUnit = 0;   // the project data file, which keeps the levels and bays

ToolTipList g_pageTips;

void Check(HWND page, int id, int32_t on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

void HelpShow() {
  HtmlHelpA(GetDesktopWindow(), baydevices::StationBusRun().helpFile, HH_HELP_CONTEXT,
            static_cast<DWORD_PTR>(kFirstHelpTopic + SsdDialog().tab));
}

HINSTANCE ElectricalInstance() {
  const Ell* ell = ModuleEll();
  return ell ? ell->ResourceInstance : nullptr;
}

void CreatePageState(HWND page) {
  const SsdSettings& s = SsdSettingsCurrent();
  EnableWindow(GetDlgItem(page, kNewMapBox), s.writeErrorMap ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kLogName), s.writeErrorMap ? TRUE : FALSE);
  const bool log = s.writeErrorMap && ErrorLogExists(FieldUnit().currentField, s.errorFile) == 1;
  EnableWindow(GetDlgItem(page, kLogOpen), log ? TRUE : FALSE);
  // The summary controls follow the page's "WriteErrorMap", the settings record's log
  // word while the run goes.
  uint8_t* settings = ModuleSettingsRecord();
  int32_t kept = 0;
  if (settings) {
    std::memcpy(&kept, settings + kSettingsWriteLog, sizeof kept);
    std::memcpy(settings + kSettingsWriteLog, &s.writeErrorMap, sizeof kept);
  }
  EnableErrorListOptions(page);
  if (settings) std::memcpy(settings + kSettingsWriteLog, &kept, sizeof kept);
}

void CreatePageShow(HWND page) {
  const SsdSettings& s = SsdSettingsCurrent();
  SendDlgItemMessageA(page, kFileNameEdit, EM_LIMITTEXT, 20, 0);
  SendDlgItemMessageA(page, kLogName, EM_LIMITTEXT, 20, 0);
  Check(page, kMessageBox, s.message);
  Check(page, kErrorBox, s.error);
  Check(page, kWriteMapBox, s.writeErrorMap);
  Check(page, kNewMapBox, s.newErrorMap);
  SetDlgItemTextA(page, kLogName, s.errorFile);
  CreatePageState(page);
  SetDlgItemTextA(page, kFileNameEdit, s.fileName);
  UpdateSsdPathControls(page);
}

void FolderChoose(HWND page) {
  static char filter[60], caption[41], okText[18];
  if (!filter[0]) {
    ModuleStringCopy(kFileFilter, filter, sizeof filter, "*.Ssd");
    ModuleStringCopy(kFolderCaption, caption, sizeof caption, "");
    ElSysString(kOkButtonText, okText, sizeof okText);
  }
  SsdSettings& s = SsdSettingsCurrent();
  // The dialog works on a copy: a cancelled choice leaves the setting as it was.
  char folder[sizeof s.path] = {};
  if (s.path[0])
    std::snprintf(folder, sizeof folder, "%s", s.path);
  else
    std::snprintf(folder, sizeof folder, "%sTarvoWin32\\Tmp\\", ModuleInstallRoot());
  // The folder's title stands in the name field, the caption above the dialog.
  char fileName[261] = {};
  ModuleStringCopy(kFolderTitle, fileName, sizeof fileName, "");
  // The filter's '|' separators are the dialog's zero bytes.
  char zeros[sizeof filter + 2] = {};
  std::memcpy(zeros, filter, sizeof filter);
  for (char& c : zeros)
    if (c == '|') c = 0;
  if (OpenFileDialogShow(page, fileName, folder, sizeof fileName, zeros, -1, "Ssd", caption, okText) != 1) return;
  std::snprintf(s.path, sizeof s.path, "%s", folder);
  UpdateSsdPathControls(page);
}

// The analyze page's values shown, and their buttons enabled by the range.
void AnalyzeShow(HWND page) {
  const SsdSettings& s = SsdSettingsCurrent();
  char text[32];
  std::snprintf(text, sizeof text, "%4.2f", s.smallRadius);
  SetDlgItemTextA(page, kRadiusEdit, text);
  std::snprintf(text, sizeof text, "%5.3f", s.fltDelta);
  SetDlgItemTextA(page, kDeltaEdit, text);
  EnableWindow(GetDlgItem(page, kRadiusUp), s.smallRadius < 5 ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kRadiusDown), s.smallRadius > 0 ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kDeltaUp), s.fltDelta < 1 ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kDeltaDown), s.fltDelta > 0.001 ? TRUE : FALSE);
}

double Rounded(double value, double unit) { return std::round(value / unit) * unit; }

double Step(double* value, double step, double low, double high) {
  const double next = Rounded(*value + step, std::fabs(step));
  if (next < low - 1e-9 || next > high + 1e-9) {
    MessageBeep(MB_OK);
    return *value;
  }
  return *value = next;
}

double Clamp(double* value, double typed, double low, double high) {
  if (typed < low || typed > high) {
    MessageBeep(MB_OK);
    typed = typed < low ? low : high;
  }
  return *value = typed;
}


void ErrorsIntoLog(int, const char* message) { ErrorLogAppendText(message ? message : ""); }

int32_t ErrorCountOfRun() {
  const Ell* ell = ModuleEll();
  return ell ? ell->RunErrorCount : 0;
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

SsdDialogState& SsdDialog() {
  static SsdDialogState state;
  return state;
}

double SmallRadiusStep(int direction) { return Step(&SsdSettingsCurrent().smallRadius, 0.01 * direction, 0, 5); }
double SmallRadiusTyped(double value) { return Clamp(&SsdSettingsCurrent().smallRadius, value, 0, 5); }
double FltDeltaStep(int direction) { return Step(&SsdSettingsCurrent().fltDelta, 0.001 * direction, 0.001, 1); }
double FltDeltaTyped(double value) { return Clamp(&SsdSettingsCurrent().fltDelta, value, 0.001, 1); }

void IecSsdCommand() {
  DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_SSD_Dlg_Box", ModuleMainWindow(), IecSsdBoxProc, 0);
  // The dialog may close once the tool's end is seen, while its thread still opens the
  // database again.
  WorkerThreadStartedRelease();
}

INT_PTR CALLBACK IecSsdBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  SsdDialogState& s = SsdDialog();
  const bool blocked = s.integrationBusy != 0;
  switch (message) {
    case WM_INITDIALOG: {
      s.dialog = dialog;
      baydevices::DialogPlaceAtKept(dialog, SsdSettingsCurrent().mainX, SsdSettingsCurrent().mainY);
      HWND tabs = TabItemsInsert(dialog, ModuleResourceInstance(), kSsdTabControl, kSsdTabCount, kFirstTabText);
      if (s.tab < 0 || s.tab >= kSsdTabCount) s.tab = 0;
      if (tabs) {
        TabCtrl_SetCurSel(tabs, s.tab);
        s.page = SsdPageCreate(tabs, s.tab);
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (blocked && n && n->code == TCN_SELCHANGING) {
        MessageBeep(MB_OK);
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return TabNotifyHandle(&s.page, ModuleResourceInstance(), kSsdTabControl, n, &s.tab, SsdPageCreate,
                             kFirstTabTip) != 0;
    }
    case WM_MOVE: baydevices::DialogPositionKeep(dialog, &SsdSettingsCurrent().mainX, &SsdSettingsCurrent().mainY); return FALSE;
    case WM_HELP: HelpShow(); return TRUE;
    case WM_DESTROY:
      if (!blocked && s.page) DestroyWindow(s.page);
      if (!blocked) s.page = nullptr;
      s.dialog = nullptr;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          if (blocked) {
            MessageBeep(MB_OK);
            return TRUE;
          }
          EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
          return TRUE;
        case kHelpButton: HelpShow(); return TRUE;
        case kAboutCommand: baydevices::ShowIecAboutBox(dialog); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

HWND SsdPageCreate(HWND tabControl, int32_t tab) {
  const DLGPROC procs[kSsdTabCount] = {SsdCreatePageProc, VoltageLevelPageDlgProc, IntegrationToolPageProc,
                                       SsdAnalyzeSettingsPageProc, SsdSettingsRestorePageProc};
  if (tab < 0 || tab >= kSsdTabCount) return nullptr;
  HWND page = CreateDialogParamA(ModuleResourceInstance(), kPageTemplates[tab], GetParent(tabControl), procs[tab], 0);
  if (page) baydevices::TabPageOverTabs(tabControl, page);
  return page;
}

void UpdateSsdPathControls(HWND page) {
  const SsdSettings& s = SsdSettingsCurrent();
  CheckRadioButton(page, kPathRadio0, kPathRadio2, kPathRadio0 + s.pathMod);
  EnableWindow(GetDlgItem(page, kFolderButton), s.pathMod == 2 ? TRUE : FALSE);
  char path[kFieldPathSize] = {};
  SsdFilePath(path);
  SetDlgItemTextA(page, kPathText, path);
  EnableWindow(GetDlgItem(page, kOpenSsdButton), SsdFileExists() ? TRUE : FALSE);
}

INT_PTR CALLBACK SsdCreatePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  SsdSettings& s = SsdSettingsCurrent();
  if (DialogToolTipMessage(&g_pageTips, page, message, wParam, lParam)) return FALSE;
  if (message == WM_INITDIALOG) {
    LoadErrorListOptions(page, kErrorListKey);
    SetModulRc(ModuleResourceInstance());
    SetToolTipWindow(&g_pageTips, page, kSummaryBox, kSummaryTip, 0);
    SetToolTipWindow(&g_pageTips, page, kSummaryOptions, kSummaryOptionsTip, 0);
    CreatePageShow(page);
    return TRUE;
  }
  if (message == WM_DESTROY) {
    SaveErrorListOptions();
    DestroyToolTipWindow(&g_pageTips, page);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  int32_t* flag = id == kMessageBox    ? &s.message
                  : id == kErrorBox    ? &s.error
                  : id == kWriteMapBox ? &s.writeErrorMap
                  : id == kNewMapBox   ? &s.newErrorMap
                                       : nullptr;
  if (flag) {
    *flag = IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0;
    CreatePageState(page);
    return TRUE;
  }
  if (id >= kPathRadio0 && id <= kPathRadio2) {
    if (IsDlgButtonChecked(page, id) != BST_CHECKED) return TRUE;
    s.pathMod = id - kPathRadio0;
    UpdateSsdPathControls(page);
    return TRUE;
  }
  switch (id) {
    case kFileNameEdit: {
      if (HIWORD(wParam) != EN_CHANGE) return FALSE;
      char name[64] = "";
      GetDlgItemTextA(page, kFileNameEdit, name, sizeof name);
      name[20] = 0;
      if (std::strcmp(name, s.fileName) != 0) {
        std::snprintf(s.fileName, sizeof s.fileName, "%s", name);
        UpdateSsdPathControls(page);
      }
      return TRUE;
    }
    case kLogName: {
      if (HIWORD(wParam) != EN_CHANGE) return FALSE;
      char name[64] = "";
      GetDlgItemTextA(page, kLogName, name, sizeof name);
      name[20] = 0;
      if (name[0] && std::strcmp(name, s.errorFile) != 0) std::snprintf(s.errorFile, sizeof s.errorFile, "%s", name);
      CreatePageState(page);
      return TRUE;
    }
    case kFolderButton: FolderChoose(page); return TRUE;
    case kLogOpen: OpenLogInEditor(page, 1, FieldUnit().currentField, s.errorFile); return TRUE;
    case kSummaryBox: ToggleErrorSummary(page); return TRUE;
    case kSummaryOptions: OpenErrorSumBox(page); return TRUE;
    case kOpenSsdButton: OpenSsdFile(page); return TRUE;
    case IDOK:
      SaveErrorListOptions();
      RunSsdExport(page);
      EnableWindow(GetDlgItem(page, kOpenSsdButton), SsdFileExists() ? TRUE : FALSE);
      CreatePageState(page);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK SsdAnalyzeSettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  SsdSettings& s = SsdSettingsCurrent();
  switch (message) {
    case WM_INITDIALOG:
      Check(page, kThinLineBox, s.thinLine);
      Check(page, kContinueBox, s.solidOnly);
      Check(page, kDrawBox, s.draw);
      AnalyzeShow(page);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(wParam);
      if (id != kRadiusUp && id != kRadiusDown && id != kDeltaUp && id != kDeltaDown) return FALSE;
      CheckIncrementButton(item, id == kRadiusUp || id == kDeltaUp ? 1 : 2, page);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, page);
      return TRUE;
    case WM_DESTROY: KillTimer(page, INCREMENT_BUTTON_TIMER); return FALSE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam);
  int32_t* flag = id == kThinLineBox ? &s.thinLine : id == kContinueBox ? &s.solidOnly : id == kDrawBox ? &s.draw : nullptr;
  if (flag) {
    *flag = IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0;
    return TRUE;
  }
  switch (id) {
    case kRadiusUp: SmallRadiusStep(1); break;
    case kRadiusDown: SmallRadiusStep(-1); break;
    case kDeltaUp: FltDeltaStep(1); break;
    case kDeltaDown: FltDeltaStep(-1); break;
    case kRadiusEdit:
    case kDeltaEdit: {
      if (HIWORD(wParam) != EN_KILLFOCUS) return FALSE;
      char text[32] = "";
      GetDlgItemTextA(page, id, text, sizeof text);
      for (char& c : text)
        if (c == ',') c = '.';
      const double typed = std::atof(text);
      if (id == kRadiusEdit) SmallRadiusTyped(typed);
      else FltDeltaTyped(typed);
      break;
    }
    default: return FALSE;
  }
  AnalyzeShow(page);
  return TRUE;
}

INT_PTR CALLBACK SsdSettingsRestorePageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  return baydevices::SettingsRestorePageMessage(page, message, wParam, SsdSettingsCurrent(), SsdSettingsAsRead());
}

void OpenSsdFile(HWND window) {
  char path[kFieldPathSize] = {};
  SsdFilePath(path);
  if (!SsdFileExists()) {
    VolmarkBoxQuestion(window, ElectricalInstance(), kFileMissing, path, kStopIcon, 0);
    return;
  }
  char folder[kFieldPathSize] = {};
  SsdFileFolder(folder, sizeof folder);
  ShellExecuteA(window, "open", path, nullptr, folder, SW_SHOWNORMAL);
}

void RunSsdExport(HWND page) {
  if (Worker().busy) {
    MessageBeep(MB_OK);
    return;
  }
  // A field another instance holds gets nothing written: not the SSD, its logs, the
  // field's data or the project database's model.
  HWND dialog = SsdDialog().dialog ? SsdDialog().dialog : ModuleMainWindow();
  if (!FieldWritableOrTell(dialog, ModuleString(kTitle).c_str())) return;
  SsdSettings& s = SsdSettingsCurrent();
  ListJobSwitches switches;
  switches.messages = s.message;
  switches.errors = s.error;
  switches.echoLog = s.error;
  switches.writeLog = s.writeErrorMap;
  switches.newLog = s.newErrorMap;
  switches.position = POINT{s.genX, s.genY};
  // The SSD dialog owns the run and is disabled while its progress window is up.
  HWND owner = SsdDialog().dialog ? SsdDialog().dialog : ModuleMainWindow();
  ListJobRun(owner, "SSD_CreateBox", WriteSsdThread, PageProgressDlgProc, switches);
  s.message = switches.messages ? 1 : 0;
  s.error = switches.errors ? 1 : 0;
  if (page) {
    Check(page, kMessageBox, s.message);
    Check(page, kErrorBox, s.error);
  }
  if (switches.position.x != kProgressUnset) {
    s.genX = switches.position.x;
    s.genY = switches.position.y;
  }
}

DWORD WINAPI WriteSsdThread(LPVOID) {
  WorkerState& worker = Worker();
  worker.busy = 1;
  worker.count = 0;
  worker.total = 8;
  const SsdSettings& s = SsdSettingsCurrent();
  const std::string title = ModuleString(kTitle) + ".";
  if (WriteErrorLogHeader(worker.progressDialog, FieldUnit().currentField, s.errorFile, title.c_str()) == 0) {
    ErrorLogWriteStartTime();
    const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(ErrorsIntoLog);
    ProgressInfoText(title.c_str());
    ErrorLogAppendText("");
    ErrorLogAppendText((title + ":").c_str());
    SsdAnalyzeSettingsApply();
    baydevices::SsdElementCollect(worker.progressDialog);
    bool finished = false, complete = false, written = false;
    char path[kFieldPathSize] = {};
    if (WorkerKeepRunning()) {
      ProgressStatusText(" -Writing SSD file...");
      SsdFilePath(path);
      const ProjectHeaderRecord& header = ProjectHeader();
      const Ell* ell = ModuleEll();
      const std::string designer = ell ? Text(ell->Identification.UserName) : std::string();
      written = stationbus::WriteSsdFile(FieldProject().projectName, path, Text(header.designation).c_str(),
                             Text(header.title).c_str(), designer.c_str(), ErrorCountOfRun());
      if (!written) {
        // The designer learns which file and why; the last SSD stays, and the run is
        // not finished: nothing of it goes on into the field or the project database.
        const DWORD error = xml::XmlWriteError() ? xml::XmlWriteError() : ERROR_WRITE_FAULT;
        ErrorLogAppendText(FileWriteFailureText(path, error).c_str());
        FileWriteFailureTell(worker.progressDialog, path, error);
        ProgressInfoText("Az SSD fájl nem készült el."_cp);
      }
    }
    if (written && WorkerKeepRunning()) {
      IecVoltageBaySave(kProjectDataFileUnit);
      PageProgressAdvance(4);
      ProgressStatusText(" -Writing SSD data to SQL...");
      stationbus::ExportSsdDataToSql(FieldProject().projectName, Text(ProjectHeader().designation).c_str(),
                         Text(ProjectHeader().title).c_str());
      finished = true;
      if (WorkerKeepRunning()) {
        PageProgressAdvance(4);
        ProgressStatusText(" -Check writing SSD...");
        baydevices::SsdDesignationWriteBack();
      }
      complete = WorkerKeepRunning();
    }
    if (!WorkerKeepRunning()) ErrorLogAppendText(ModuleString(kStopped).c_str());
    const int32_t errors = ErrorCountOfRun();
    ErrorLogClose();
    DataBaseSetErrorMapping(reporting);
    // The last texts come once the log is whole: a close on seeing them ends a finished
    // run, not one that is still writing.
    // The end names the file written where the designer finds it, as a print names its PDF.
    if (complete && WorkerKeepRunning()) {
      ProgressInfoPlaceText(ModuleString(kDone).c_str(), path);
      WrittenFileShow("Az SSD-fájl elkészült: "_cp, path);
    }
    if (finished && worker.progressDialog) baydevices::RunEndTextsShow(worker.progressDialog, kProgressStatusItem, errors);
  }
  if (WorkerKeepRunning())
    worker.busy = 0;
  else
    WorkerFinish(kWorkerEndedCommand);
  return 0;
}
