// The QXV-PELO utility main dialog, its five pages and the device list file.
#include "utility/utility_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/list_routines.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "base/monoline_module_state.h"
#include "plans/error_log.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "utility/utility_jobs.h"
#include "base/utility_settings.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"
#include "win32_user_commctrl.h"
#include "win32_user_commdlg.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPages = 5;
constexpr int kTabControl = 1651, kHelpButton = 2082, kAboutCommand = 21006;
constexpr int kFirstTabTitle = 900, kFirstTabTip = 910, kAboutTitle = 3001, kFirstHelpContext = 403;
constexpr char kVersion[] = "V10.1.220410";
constexpr const char* kPageTemplates[kPages] = {"QXV_Alap_Box_A", "QXV_Alap_Box_B", "QXV_Alap_Box_C", "QXV_Alap_Box_D",
                                               "QXV_Alap_Box_E"};
// The job pages' controls.
constexpr int kGraphicsBox = 1810, kMessageBox = 1811, kErrorBox = 1812, kWriteMapBox = 1813, kNewMapBox = 1814;
constexpr int kLogName = 1815, kLogOpen = 1816, kWindowCloseBox = 1817;
constexpr int kSummaryBox = 11801, kSummaryOptions = 11803, kSummaryTip = 15006, kSummaryOptionsTip = 15007;
// Page B.
constexpr int kListFileName = 1707, kListOpen = 1821, kFirstModeRadio = 32112, kFolderChoose = 32115;
constexpr int kFullPath = 32116, kFirstStateSwatch = 32101, kFirstStateButton = 32201, kFirstStateTip = 3003;
// Pages C and D.
constexpr int kRefreshAlwaysBox = 32101, kRefreshDifferentBox = 32102;
constexpr int kFirstLevelSwatch = 32101, kFirstLevelButton = 32201, kFirstLevelBox = 32301, kLevelTip = 3002;
constexpr int kSwatchFirst = 32101, kSwatchLast = 32112;
// The write-the-log word of the project settings record, that the error summary
// controls follow.
constexpr size_t kWriteLogOption = 66;
constexpr char kLevelLetters[] = "BCDEFGHJKLMN";
constexpr int kStopIcon = 16;

HWND g_frame = nullptr;
HWND g_page = nullptr;
int32_t g_currentPage = 0;
ToolTipList g_tips[kPages];

void Check(HWND page, int id, int32_t on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }

// The options of one job page: its flags and log name in the settings, its error-list key.
struct JobPage {
  int32_t* message;
  int32_t* error;
  int32_t* writeErrorMap;
  int32_t* newErrorMap;
  char* logName;
  const char* errorListKey;
  void (*start)(HWND);
};

JobPage JobPageOf(int32_t index) {
  UtilitySettings& s = UtilitySettingsLive();
  switch (index) {
    case 0:
      return {&s.checkMessage, &s.checkError, &s.checkWriteErrorMap, &s.checkNewErrorMap, s.checkLogName,
              "QXV-Errror_Summ", PlanCheckStart};
    case 1:
      return {&s.listMessage, &s.listError, &s.listWriteErrorMap, &s.listNewErrorMap, s.listLogName, "QXV-List_Summ",
              DeviceListStart};
    default:
      return {&s.refreshMessage, &s.refreshError, &s.refreshWriteErrorMap, &s.refreshNewErrorMap, s.refreshLogName,
              "QXV-Teronis_Summ", TeronisRefreshStart};
  }
}

// The summary controls follow the page's write-the-log flag, as if it were the project's.
template <typename Call>
void WithPageWriteLog(const JobPage& job, Call call) {
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  int32_t kept = 0;
  std::memcpy(&kept, settings + kWriteLogOption, sizeof kept);
  std::memcpy(settings + kWriteLogOption, job.writeErrorMap, sizeof kept);
  call();
  std::memcpy(settings + kWriteLogOption, &kept, sizeof kept);
}

void LogOpenEnable(HWND page, const JobPage& job) {
  Enable(page, kLogOpen, *job.writeErrorMap && ErrorLogExists(FieldUnit().currentField, job.logName) == 1);
}

void JobPageEnable(HWND page, const JobPage& job) {
  Enable(page, kNewMapBox, *job.writeErrorMap != 0);
  Enable(page, kLogName, *job.writeErrorMap != 0);
  WithPageWriteLog(job, [&] { EnableErrorListOptions(page); });
  LogOpenEnable(page, job);
}

bool FileReadable(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::string TmpFolder() { return std::string(ModuleInstallRoot()) + "TarvoWin32\\Tmp\\"; }

std::string ListFolderOfMode2() {
  const UtilitySettings& s = UtilitySettingsLive();
  return s.listPath[0] ? std::string(s.listPath) : TmpFolder();
}

std::string ListFileBaseName(bool cut) {
  const UtilitySettings& s = UtilitySettingsLive();
  std::string name = s.listFileName[0] ? s.listFileName : FieldProject().projectName;
  if (cut && name.size() > 20) name.resize(20);
  return name;
}

std::string ProjectAllFolder() { return std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\"; }

std::string FieldFolder() {
  char folder[kFieldPathSize] = "";
  FieldDirectoryGet(folder);
  return folder;
}

void ListPathShow(HWND page) {
  const UtilitySettings& s = UtilitySettingsLive();
  for (int mode = 0; mode < 3; ++mode) Check(page, kFirstModeRadio + mode, s.listPathMode == mode);
  Enable(page, kFolderChoose, s.listPathMode == 2);
  char path[MAX_PATH * 2] = "";
  UtilityListFilePath(path, sizeof path);
  SetDlgItemTextA(page, kFullPath, path);
  Enable(page, kListOpen, FileReadable(path));
}

// The colour chooser on one colour of the table, with the custom colours given.
bool ColourPick(HWND owner, uint32_t* colour, const COLORREF custom[16]) {
  COLORREF customs[16];
  std::memcpy(customs, custom, sizeof customs);
  CHOOSECOLORA choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = owner;
  choice.rgbResult = *colour;
  choice.lpCustColors = customs;
  choice.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorA(&choice)) return false;
  *colour = choice.rgbResult;
  return true;
}

void SwatchRepaint(HWND page, int control) { InvalidateRect(GetDlgItem(page, control), nullptr, TRUE); }

void FolderChoose(HWND page) {
  UtilitySettings& s = UtilitySettingsLive();
  if (!s.listPath[0]) std::snprintf(s.listPath, sizeof s.listPath, "%s", TmpFolder().c_str());
  char folder[MAX_PATH] = "";
  std::snprintf(folder, sizeof folder, "%s", s.listPath);
  char file[MAX_PATH] = "";
  std::snprintf(file, sizeof file, "%s", "Egyvonalas készülék lista könyvtára"_cp.c_str());
  static const auto kFilter = "HTML fájlok (*.Html)\0*.Html\0"_cp;
  if (!OpenFileDialogShow(page, file, folder, sizeof file, kFilter.bytes, -1, "Xml",
                          "Egyvonalas készülék lista fáj könyvtárának kijelölése:"_cp, "Rendben"))
    return;
  std::snprintf(s.listPath, sizeof s.listPath, "%s", folder);
  ListPathShow(page);
}

bool LevelInUse(int32_t level) {
  const FieldTitleTable& titles = ProjectFieldTitles();
  if (!titles.version[0]) return false;
  const FieldNameTable& names = ProjectFieldNames();
  // The last entry is the project's common part, which is no field of any level.
  for (int f = 0; f < kFieldSlots - 1; ++f)
    if (titles.flag[f] >= 1 && names.designation[f][0] == kLevelLetters[level]) return true;
  return false;
}

bool JobPageCommand(HWND page, int32_t index, int id, int code) {
  const JobPage job = JobPageOf(index);
  int32_t* flag = id == kMessageBox ? job.message
                  : id == kErrorBox ? job.error
                  : id == kWriteMapBox ? job.writeErrorMap
                  : id == kNewMapBox ? job.newErrorMap
                                     : nullptr;
  UtilitySettings& s = UtilitySettingsLive();
  if (index == 0 && id == kGraphicsBox) flag = &s.checkGraphics;
  if (index == 0 && id == kWindowCloseBox) flag = &s.checkWindowClose;
  if (index == 2 && id == kRefreshAlwaysBox) flag = &s.refreshAlways;
  if (index == 2 && id == kRefreshDifferentBox) flag = &s.refreshDifferent;
  if (flag) {
    *flag = *flag ? 0 : 1;
    Check(page, id, *flag);
    if (id == kWriteMapBox) JobPageEnable(page, job);
    return true;
  }
  switch (id) {
    case kLogName: {
      if (code != EN_CHANGE) return false;
      char text[64] = "";
      GetDlgItemTextA(page, kLogName, text, sizeof text);
      if (text[0] && std::strcmp(text, job.logName) != 0) {
        std::memset(job.logName, 0, 21);
        std::snprintf(job.logName, 21, "%s", text);
        LogOpenEnable(page, job);
      }
      return true;
    }
    case kLogOpen: OpenLogInEditor(UtilityMainFrame(), 0, FieldUnit().currentField, job.logName); return true;
    case kSummaryBox: WithPageWriteLog(job, [&] { ToggleErrorSummary(page); }); return true;
    case kSummaryOptions: OpenErrorSumBox(page); return true;
    case IDOK:
      SaveErrorListOptions();
      job.start(page);
      LogOpenEnable(page, job);
      if (index == 1) ListPathShow(page);
      return true;
    default: break;
  }
  if (index != 1) return false;
  if (id == kListFileName) {
    if (code != EN_CHANGE) return false;
    char text[64] = "";
    GetDlgItemTextA(page, kListFileName, text, sizeof text);
    if (std::strcmp(text, s.listFileName) != 0) {
      std::memset(s.listFileName, 0, sizeof s.listFileName);
      std::snprintf(s.listFileName, sizeof s.listFileName, "%s", text);
    }
    ListPathShow(page);
    return true;
  }
  if (id >= kFirstModeRadio && id < kFirstModeRadio + 3) {
    s.listPathMode = id - kFirstModeRadio;
    ListPathShow(page);
    return true;
  }
  if (id == kFolderChoose) {
    FolderChoose(page);
    return true;
  }
  if (id == kListOpen) {
    UtilityListFileOpen(page);
    return true;
  }
  const int state = id >= kFirstStateButton ? id - kFirstStateButton : id - kFirstStateSwatch;
  if ((id >= kFirstStateSwatch && id < kFirstStateSwatch + kUtilityDeviceStates) ||
      (id >= kFirstStateButton && id < kFirstStateButton + kUtilityDeviceStates)) {
    COLORREF custom[16];
    for (int i = 0; i < 16; ++i) custom[i] = i < kUtilityDeviceStates ? s.stateColours[i] : RGB(255, 255, 255);
    if (ColourPick(page, &s.stateColours[state], custom)) SwatchRepaint(page, kFirstStateSwatch + state);
    return true;
  }
  return false;
}

void JobPageInit(HWND page, int32_t index) {
  const JobPage job = JobPageOf(index);
  const UtilitySettings& s = UtilitySettingsLive();
  SendDlgItemMessageA(page, kLogName, EM_LIMITTEXT, 20, 0);
  LoadErrorListOptions(page, job.errorListKey);
  Check(page, kMessageBox, *job.message);
  Check(page, kErrorBox, *job.error);
  Check(page, kWriteMapBox, *job.writeErrorMap);
  Check(page, kNewMapBox, *job.newErrorMap);
  if (index == 0) {
    Check(page, kGraphicsBox, s.checkGraphics);
    Check(page, kWindowCloseBox, s.checkWindowClose);
  } else if (index == 2) {
    Check(page, kRefreshAlwaysBox, s.refreshAlways);
    Check(page, kRefreshDifferentBox, s.refreshDifferent);
  }
  SetDlgItemTextA(page, kLogName, job.logName);
  JobPageEnable(page, job);
  SetToolTipWindow(&g_tips[index], page, kSummaryBox, kSummaryTip, 0);
  SetToolTipWindow(&g_tips[index], page, kSummaryOptions, kSummaryOptionsTip, 0);
  if (index != 1) return;
  SendDlgItemMessageA(page, kListFileName, EM_LIMITTEXT, 20, 0);
  SetDlgItemTextA(page, kListFileName, s.listFileName);
  for (int i = 0; i < kUtilityDeviceStates; ++i) {
    SetToolTipWindow(&g_tips[index], page, kFirstStateSwatch + i, kFirstStateTip + i, 0);
    SetToolTipWindow(&g_tips[index], page, kFirstStateButton + i, kFirstStateTip + i, 0);
  }
  ListPathShow(page);
}

INT_PTR PageMessage(int32_t index, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips[index], page, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      SetModulRc(ModuleResourceInstance());
      if (index <= 2) JobPageInit(page, index);
      return TRUE;
    case WM_DESTROY:
      if (index <= 2) SaveErrorListOptions();
      return FALSE;
    case WM_DRAWITEM:
      if (index == 1) ColourSwatchPaint(page, static_cast<int32_t>(wParam), UtilitySettingsLive().stateColours);
      return TRUE;
    case WM_COMMAND:
      return JobPageCommand(page, index, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK CheckPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return PageMessage(0, p, m, w, l); }
INT_PTR CALLBACK ListPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return PageMessage(1, p, m, w, l); }
INT_PTR CALLBACK RefreshPageProc(HWND p, UINT m, WPARAM w, LPARAM l) { return PageMessage(2, p, m, w, l); }

INT_PTR CALLBACK ColoursPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips[3], page, message, wParam, lParam)) return FALSE;
  uint32_t* colours = VoltageColours();
  switch (message) {
    case WM_INITDIALOG:
      SetModulRc(ModuleResourceInstance());
      for (int i = 0; i < kUtilityVoltageLevels; ++i) {
        Check(page, kFirstLevelBox + i, LevelInUse(i));
        SetToolTipWindow(&g_tips[3], page, kFirstLevelSwatch + i, kLevelTip, 0);
        SetToolTipWindow(&g_tips[3], page, kFirstLevelButton + i, kLevelTip, 0);
      }
      Enable(page, IDOK, VoltageColoursChanged() != 0);
      return TRUE;
    case WM_DRAWITEM: ColourSwatchPaint(page, static_cast<int32_t>(wParam), colours); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int level = id >= kFirstLevelButton ? id - kFirstLevelButton : id - kFirstLevelSwatch;
      if (id >= kFirstLevelBox && id < kFirstLevelBox + kUtilityVoltageLevels) {
        Check(page, id, LevelInUse(id - kFirstLevelBox));  // the boxes only show
        return TRUE;
      }
      if ((id >= kFirstLevelSwatch && id < kFirstLevelSwatch + kUtilityVoltageLevels) ||
          (id >= kFirstLevelButton && id < kFirstLevelButton + kUtilityVoltageLevels)) {
        COLORREF custom[16];
        for (int i = 0; i < 16; ++i) custom[i] = i < kUtilityVoltageLevels ? colours[i] : RGB(255, 255, 255);
        if (ColourPick(page, &colours[level], custom)) {
          Enable(page, IDOK, VoltageColoursChanged() != 0);
          SwatchRepaint(page, kFirstLevelSwatch + level);
        }
        return TRUE;
      }
      if (id != IDOK) return FALSE;
      if (!VoltageColoursChanged()) {
        MessageBeep(0);
        return TRUE;
      }
      VoltageColoursWrite();
      WindowRedraw();
      Enable(page, IDOK, VoltageColoursChanged() != 0);
      return TRUE;
    }
    default: return FALSE;
  }
}

bool DefaultsDiffer() { return VoltageColoursDifferFromBuiltIn() || UtilitySettingsDifferFromDefaults(); }

INT_PTR CALLBACK DefaultsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips[4], page, message, wParam, lParam)) return FALSE;
  if (message == WM_INITDIALOG) {
    SetModulRc(ModuleResourceInstance());
    Enable(page, IDOK, DefaultsDiffer());
    return TRUE;
  }
  if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return FALSE;
  VoltageColoursBuiltInRestore();
  UtilitySettingsDefaultsRestore();
  VoltageColoursWrite();
  WindowRedraw();
  Enable(page, IDOK, false);
  return TRUE;
}

void FramePlace(HWND dialog) {
  const UtilitySettings& s = UtilitySettingsLive();
  const ApplDllVezMu* host = ModuleHost();
  HWND main = ModuleMainWindow();
  if (s.mainDlgX > 0 && s.mainDlgY > 0 && host) {
    POINT at{s.mainDlgX, s.mainDlgY};
    ClientToScreen(main, &at);
    const RECT& screen = host->WorkAreaScreenRect;
    if (screen.left < at.x && at.x < screen.right - 50 && screen.top < at.y && at.y < screen.bottom - 20) {
      SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      return;
    }
  }
  DialogBoxKozepre(main, dialog);
}

void PageDestroy() {
  if (g_page) DestroyWindow(g_page);
  g_page = nullptr;
}

void Help(HWND dialog) { SingleLineDialogHelp(dialog, kFirstHelpContext + g_currentPage); }

INT_PTR CALLBACK FrameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  UtilitySettings& s = UtilitySettingsLive();
  switch (message) {
    case WM_INITDIALOG: {
      g_frame = dialog;
      UtilityJobOwner() = dialog;
      FramePlace(dialog);
      VoltageColoursAtOpenTake();
      if (s.lastPage >= 0 && s.lastPage < kPages) g_currentPage = s.lastPage;
      HWND tabs = TabItemsInsert(dialog, ModuleResourceInstance(), kTabControl, kPages, kFirstTabTitle);
      SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(g_currentPage), 0);
      g_page = UtilityPageCreate(tabs, g_currentPage);
      return TRUE;
    }
    case WM_NOTIFY:
      return TabNotifyHandle(&g_page, ModuleResourceInstance(), kTabControl, reinterpret_cast<const NMHDR*>(lParam),
                             &g_currentPage, UtilityPageCreate, kFirstTabTip)
                 ? TRUE
                 : FALSE;
    case WM_MOVE: {
      const POINT at = DialogCornerInMainClient(dialog);
      s.mainDlgX = at.x;
      s.mainDlgY = at.y;
      return FALSE;
    }
    case WM_HELP: Help(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: Help(dialog); return TRUE;
        case kAboutCommand: BoxAbout(dialog, ModuleResourceInstance(), kAboutTitle, kVersion); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      PageDestroy();
      s.lastPage = g_currentPage;
      g_frame = nullptr;
      UtilityJobOwner() = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

HWND UtilityMainFrame() { return g_frame; }
HWND UtilityShownPage() { return g_page; }
int32_t& UtilityCurrentPage() { return g_currentPage; }

INT_PTR UtilityMainDialog(HWND parent) {
  return DialogBoxParamA(ModuleResourceInstance(), "QXV_Alap_MonolineasBox", parent, FrameProc, 0);
}

HWND UtilityPageCreate(HWND tabControl, int32_t index) {
  if (index < 0 || index >= kPages) return nullptr;
  static const DLGPROC kProcs[kPages] = {CheckPageProc, ListPageProc, RefreshPageProc, ColoursPageProc,
                                         DefaultsPageProc};
  HWND page = CreateDialogParamA(ModuleResourceInstance(), kPageTemplates[index], tabControl,
                                 kProcs[index], 0);
  if (page) TabPagePlace(tabControl, page);
  return page;
}

void ColourSwatchPaint(HWND dialog, int32_t control, const uint32_t* colours) {
  if (control < kSwatchFirst || control > kSwatchLast || !colours) return;
  HWND swatch = GetDlgItem(dialog, control);
  if (!swatch) return;
  RECT area{};
  GetClientRect(swatch, &area);
  HDC dc = GetDC(swatch);
  HBRUSH brush = CreateSolidBrush(colours[control - kSwatchFirst]);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  ReleaseDC(swatch, dc);
}

void UtilityListFilePath(char* out, int32_t size) {
  if (!out || size <= 0) return;
  std::string path;
  switch (UtilitySettingsLive().listPathMode) {
    case 0: path = FieldFolder() + "\\" + ListFileBaseName(true); break;
    case 1: path = ProjectAllFolder() + ListFileBaseName(false); break;
    default: path = ListFolderOfMode2() + ListFileBaseName(false); break;
  }
  std::snprintf(out, static_cast<size_t>(size), "%s.Html", path.c_str());
}

void UtilityListFileOpen(HWND page) {
  char path[MAX_PATH * 2] = "";
  UtilityListFilePath(path, sizeof path);
  if (!FileReadable(path)) {
    char text[MAX_PATH * 3];
    std::snprintf(text, sizeof text, "A '%s' fájl még nem létezik!"_cp.c_str(), path);
    VolmarkBoxQuestion(page, nullptr, 0, text, kStopIcon, 0);
    return;
  }
  std::string folder;
  switch (UtilitySettingsLive().listPathMode) {
    case 0: folder = FieldFolder() + "\\"; break;
    case 1: folder = ProjectAllFolder(); break;
    default: folder = ListFolderOfMode2(); break;
  }
  ShellExecuteA(page, "open", path, nullptr, folder.c_str(), SW_SHOW);
}
