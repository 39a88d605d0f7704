// The Routewise request link: a request of the Routewise browsing program is checked,
// the circuit diagram module is made to start on its project, and the request is passed
// on to the running module; and the small dialog that composes a request by hand.
#include <cstdio>
#include <cstring>

#include "designation.h"
#include "message_box.h"
#include "paths.h"
#include "routewise_link.h"
#include "segbase.h"
#include "services/segbase_sequence.h"
#include "records/records.h"
#include "context/running_module.h"
#include "context/shell_context.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"

using namespace modulekit;

namespace volmark {
namespace {

void (*&ProjectSwitchedHook())() {
  static void (*switched)() = nullptr;
  return switched;
}

void ProjectSwitched() {
  if (ProjectSwitchedHook()) ProjectSwitchedHook()();
}

constexpr int32_t kExecute = 2049;
constexpr int32_t kEndModule = 21004;
constexpr int32_t kCircuitModule = IDM_VOLMARK_CIRCUIT_DIAGRAMS;
constexpr int32_t kStopIcon = 16;
// DataBaseStart's answer when the manager runs already.
constexpr int kManagerRunning = -2;

// The request that the posted 2049 points to: it stays valid until the next one.
char g_request[kRoutewiseRequestSize];

HWND MainWindow() { return ShellHost() ? ShellHost()->MainWindowHandle : ShellMainWindow(); }

void Post(int32_t command, LPARAM lParam = 0) {
  PostMessageA(MainWindow(), WM_COMMAND, static_cast<WPARAM>(command), lParam);
}

// The module that starts next is told that a request follows.
void CircuitModuleStart() {
  EllRecord().ModuleWord287187 = 1;
  Post(kCircuitModule);
}

// Whether the project's data file opens: the manager is started for the look only when
// nobody keeps it running (a module, or the project tree's loader), and stopped only when
// it was started here; a free unit is used so that no open unit is touched. The look is
// one Segbase sequence against the tree's loader.
bool ProjectOpens(const char* name) {
  SegbaseSequence sequence;
  char folder[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\", folder, sizeof folder);
  const char* language = ShellHost() ? ShellHost()->RcLanguageSuffix : "";
  // A running manager takes the silence of its next report; a stopped one has none to give.
  DataBaseSetNoError(1);
  const int started = DataBaseStart(MainWindow(), language, folder);
  if (started < 0 && started != kManagerRunning) return false;
  bool opened = false;
  const int unit = GetFirstFreeUnit();
  if (unit > 0) {
    char path[MAX_PATH] = {};
    ProjectFilePathMake(name, ".Let", path, sizeof path);
    DataBaseSetNoError(10);
    if (DataBaseUnitOpen(unit, path, 0) == 0) {
      opened = true;
      DataBaseUnitClose(unit);
    }
  }
  if (started == 0) DataBaseStop();
  return opened;
}

void ProjectMessage(int32_t id, const char* name) {
  VolmarkBoxQuestion(MainWindow(), ShellResources(), id, name, kStopIcon, 0);
}

}  // namespace

void RoutewiseProjectSwitchedHookSet(void (*switched)()) { ProjectSwitchedHook() = switched; }

int32_t RoutewiseProjectCheck(const char* text) {
  char name[kRoutewiseProjectNameMax + 1] = {};
  if (!RoutewiseProjectName(text, name, sizeof name)) {
    char shown[kRoutewiseProjectNameMax + 4] = {};
    std::snprintf(shown, sizeof shown, "%s", text ? text : "");
    if (char* blank = std::strchr(shown, ' ')) *blank = 0;
    ProjectMessage(1502, shown);
    return 1;
  }
  const int32_t module = ActiveModuleCommand();
  char current[kPathsLastProjectSize + 1] = {};
  std::memcpy(current, LastProjectName(), kPathsLastProjectSize);
  if (std::strcmp(name, current) != 0) {
    if (module == kCircuitModule) return 0;
    if (module != 0) {
      Post(kEndModule);
      CircuitModuleStart();
      return 0;
    }
    if (!ProjectOpens(name)) {
      ProjectMessage(1503, name);
      return 1;
    }
    uint8_t* paths = SystemPathsRecord();
    std::memset(paths + kPathsLastProject, 0, kPathsLastProjectSize);
    std::memcpy(paths + kPathsLastProject, name, std::strlen(name));
    EllRecord().PageFlags[0] = EllRecord().PageFlags[1] = 0;
    ProjectSwitched();
    CircuitModuleStart();
    return 0;
  }
  if (module == kCircuitModule) return 0;
  if (module != 0) Post(kEndModule);
  CircuitModuleStart();
  return 0;
}

void RoutewiseRequestAccept(const char* text) {
  if (!text) {
    MessageBeep(MB_OK);
    return;
  }
  SetMessageText(text);
  MessageLine(32000, nullptr);
  HWND main = MainWindow();
  SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(main, SW_SHOW);
  if (ROUTEWISE_Funkcion_Check() == 0 && RoutewiseProjectCheck(text) == 0)
    Post(kExecute, reinterpret_cast<LPARAM>(text));
}

namespace {

constexpr int32_t kFieldIds[4] = {32102, 32104, 32105, 32106};
constexpr int32_t kFieldLimits[4] = {16, 16, 16, 8};
const char* const kFieldKeys[4] = {"Field", "Place", "Aparat", "Connect"};

std::string TestIni() {
  char path[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\UserSettings\\Routewise.ini", path, sizeof path);
  return path;
}

void TestBoxHelp(HWND dialog) { HtmlHelpA(dialog, HelpDialogsFile(), HH_HELP_CONTEXT, 103); }

void TestBoxSend(HWND dialog) {
  char values[4][20] = {};
  const std::string ini = TestIni();
  for (int32_t k = 0; k < 4; ++k) {
    GetDlgItemTextA(dialog, kFieldIds[k], values[k], kFieldLimits[k] + 1);
    WritePrivateProfileStringA("ROUTEWISE", kFieldKeys[k], values[k], ini.c_str());
  }
  EndDialog(dialog, IDOK);
  char project[kPathsLastProjectSize + 1] = {};
  std::memcpy(project, LastProjectName(), kPathsLastProjectSize);
  if (!project[0] || project[0] == '.') {
    MessageBeep(MB_OK);
    return;
  }
  const char* const fields[4] = {values[0], values[1], values[2], values[3]};
  RoutewiseRequestCompose(project, fields, g_request, sizeof g_request);
  Post(kExecute, reinterpret_cast<LPARAM>(g_request));
}

INT_PTR CALLBACK TestBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const std::string ini = TestIni();
      for (int32_t k = 0; k < 4; ++k) {
        SendDlgItemMessageA(dialog, kFieldIds[k], EM_LIMITTEXT, static_cast<WPARAM>(kFieldLimits[k]), 0);
        char value[20] = {};
        GetPrivateProfileStringA("ROUTEWISE", kFieldKeys[k], "", value, static_cast<DWORD>(kFieldLimits[k] + 1),
                                 ini.c_str());
        SetDlgItemTextA(dialog, kFieldIds[k], value);
      }
      return TRUE;
    }
    case WM_HELP:
      TestBoxHelp(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: TestBoxSend(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case 2082: TestBoxHelp(dialog); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

INT_PTR RoutewiseTestBox(HWND owner) {
  return DialogBoxParamA(ShellResources(), "TestingROUTEWISEBox", owner, TestBoxProc, 0);
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t ROUTEWISE_Funkcion_Check(void) {
  const int32_t module = ActiveModuleCommand();
  const ApplDllVezMu* host = ShellHost();
  const bool blockedModule = module == IDM_VOLMARK_PROJECT_MANAGER || module == IDM_VOLMARK_MODULE_SETTINGS ||
                             module == IDM_VOLMARK_DOCUMENTATION || module == IDM_VOLMARK_PLAN_ANALYSIS ||
                             module == IDM_VOLMARK_DBASE_LISTS || module == IDM_VOLMARK_MASTER_DATA;
  // The command channel's state record begins with its count of requests under way.
  const int32_t channelCount =
      host && host->CommandChannelBlock ? *static_cast<const int32_t*>(host->CommandChannelBlock) : 0;
  const bool working = host && (host->OpenMessageBoxCount > 0 || channelCount > 0 || host->BusyCount > 0);
  if (blockedModule || working) {
    VolmarkBoxQuestion(MainWindow(), host ? host->BaseResourceInstance : nullptr, 802, "", kStopIcon, 0);
    return 1;
  }
  DesignationWindowClear(0);
  return 0;
}

TARVO_EXPORT int32_t SendRoutewiseMessage(const char* text) {
  // A request that does not fit is cut rather than written past the buffer.
  std::snprintf(g_request, sizeof g_request, "%s", text ? text : "");
  if (!g_request[0]) return 0;
  return PostMessageA(MainWindow(), WM_COMMAND, static_cast<WPARAM>(kExecute), reinterpret_cast<LPARAM>(g_request));
}
