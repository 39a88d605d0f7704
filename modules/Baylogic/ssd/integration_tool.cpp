// The integration tool start. The program works on the project database itself, so the
// database is closed before the start and opened again when the program has ended; the
// waiting runs on a thread of its own while the SSD dialog refuses to close or switch.
#include "ssd/integration_tool.h"

#include "registry_values.h"

#include <cstdio>
#include <cstring>

#include "frame/command_line.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "registry_values.h"
#include "ssd/ssd_dialog_state.h"
#include "stores/field_database.h"
#include "stores/project_database.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"
#include "win32_registry.h"

using namespace modulekit;

namespace {

constexpr COLORREF kPageColour = 0xb6ffff;
constexpr COLORREF kNoticeColour = 255;
constexpr int kStartButton = 1;
constexpr int32_t kStartFailedMessage = 11;
constexpr int32_t kStopIcon = 16;
constexpr int kPathSize = 520;

bool Readable(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// The controls of the dialog and the page while the program runs (`running`) or after.
void ControlsSet(bool running) {
  const SsdDialogState& s = SsdDialog();
  HWND start = GetDlgItem(s.page, kStartButton);
  if (running) {
    EnableWindow(GetDlgItem(s.dialog, kSsdTabControl), FALSE);
    ShowWindow(start, SW_HIDE);
    EnableWindow(start, FALSE);
    ShowWindow(GetDlgItem(s.page, kIntegrationNotice), SW_SHOW);
    EnableWindow(GetDlgItem(s.dialog, IDOK), FALSE);
    return;
  }
  EnableWindow(GetDlgItem(s.dialog, IDOK), TRUE);
  ShowWindow(GetDlgItem(s.page, kIntegrationNotice), SW_HIDE);
  EnableWindow(start, TRUE);
  ShowWindow(start, SW_SHOW);
  EnableWindow(GetDlgItem(s.dialog, kSsdTabControl), TRUE);
}

}  // namespace

int32_t FindIntegrationToolPath(char* out) {
  std::snprintf(out, kPathSize, "%sTarvoWin32\\Linkmaster.exe", ModuleInstallRoot());
  if (Readable(out)) return 1;
  char folder[261] = {};
  const bool found = RegistryValueRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                       "ProgramFilesDir", folder, 260) == 1;
  folder[260] = 0;
  std::snprintf(out, kPathSize, "%s", found ? folder : "c:\\Program Files (x86)");
  return 0;
}

std::string IntegrationToolCommandLine() {
  const FieldProjectState& project = FieldProject();
  std::string database = std::string(project.projectFolder) + project.projectName + ".All\\" +
                         project.projectName + ".sqlite";
  return " -linkmaster " + CommandLineArgument(database);
}

DWORD WINAPI StartIntegrationToolThread(LPVOID) {
  SsdDialogState& s = SsdDialog();
  char program[kPathSize] = {};
  if (FindIntegrationToolPath(program) == 0)
    std::strncat(program, kIntegrationToolName, sizeof program - std::strlen(program) - 1);
  std::string commandLine = IntegrationToolCommandLine();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  if (!started)
    VolmarkBoxQuestion(s.dialog, ModuleResourceInstance(), kStartFailedMessage, "StartSystemConfigurator",
                       kStopIcon, 0);
  else
    WaitForSingleObject(process.hProcess, INFINITE);
  s.integrationBusy = 0;
  ProjectSqlOpen();
  ControlsSet(false);
  if (started) {
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  return 0;
}

INT_PTR CALLBACK IntegrationToolPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  SsdDialogState& s = SsdDialog();
  switch (message) {
    case WM_INITDIALOG:
      if (!s.integrationBrush) s.integrationBrush = CreateSolidBrush(kPageColour);
      ShowWindow(GetDlgItem(page, kIntegrationNotice), SW_HIDE);
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, kPageColour);
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kIntegrationNotice) SetTextColor(dc, kNoticeColour);
      return reinterpret_cast<INT_PTR>(s.integrationBrush);
    }
    case WM_CTLCOLORBTN:
      return reinterpret_cast<INT_PTR>(s.integrationBrush);
    case WM_COMMAND:
      if (LOWORD(wParam) != kStartButton) return FALSE;
      if (s.integrationBusy) {
        MessageBeep(MB_OK);
        return TRUE;
      }
      ProjectSqlClose();
      s.page = page;
      // The dialog is blocked before the thread runs, so that no Close slips in between
      // the start and the program's run.
      s.integrationBusy = 1;
      ControlsSet(true);
      if (WorkerThreadStart(StartIntegrationToolThread) != 0) {
        s.integrationBusy = 0;
        ControlsSet(false);
      }
      return TRUE;
    case WM_DESTROY:
      if (s.integrationBrush) DeleteObject(s.integrationBrush);
      s.integrationBrush = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
