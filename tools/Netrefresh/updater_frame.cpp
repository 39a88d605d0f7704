#include "updater_frame.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "platform_processes.h"
#include "refresh_connection.h"
#include "refresh_settings.h"
#include "refresh_setup_dialog.h"
#include "tray_menu.h"
#include "update_history_dialog.h"
#include "update_run.h"
#include "update_state.h"
#include "update_store.h"
#include "updater_tooltips.h"

namespace {

constexpr UINT kTimerStart = 32000, kTimerWaitCad = 32002, kTimerDaily = 32003, kTimerStarter = 32004;
constexpr UINT kDaily = 86400000, kStartDelay = 60000, kStarterPoll = 2000;
constexpr COLORREF kBackground = RGB(186, 218, 254);
constexpr COLORREF kAnimationBackground = RGB(231, 231, 215);
constexpr int kAnimationId = 201;
constexpr UINT kLinkTip = 1001;

HINSTANCE g_Instance = nullptr;
HBRUSH g_DialogBrush = nullptr;
// The search dialog's own: the animation's background, the link's font and its tips.
HBRUSH g_AnimationBrush = nullptr;
HFONT g_LinkFont = nullptr;
UpdaterTips g_SearchTips{};
bool g_FirstPaint = false;
// An installation waits for the system to end (type 2): its run ends the program itself.
bool g_WaitingForCad = false;

const char* Title() { return "TarvoCAD Frissítési központ V10.1"_cp.c_str(); }

void WaitForCadSet(HWND window) {
  g_WaitingForCad = true;
  SetTimer(window, kTimerWaitCad, 1000, nullptr);
}

// Started by the system, the updater has its work while the system runs: nobody sees its
// icon here, so once the system has ended a found update could only wait for a designer
// who never comes, and every start of the system would leave one more resident. It ends
// when its run, its dialog or the installation waiting for the system's end is over; the
// next start of the system brings it back, with what it downloaded kept in its store.
void StarterWatch(HWND window) {
  if (PlatformStarterRunning() || UpdaterBusy() || g_WaitingForCad) return;
  KillTimer(window, kTimerStarter);
  DestroyWindow(window);
}
int TypeReread() {
  ReadRefreshType(g_Updater.settingsFile.c_str());
  return g_Refresh.type;
}
bool EverythingDone() {
  return (g_Updater.doneWork & (kWorkSearch | kWorkDownload | kWorkInstall)) ==
         (kWorkSearch | kWorkDownload | kWorkInstall);
}

void RequestUndone(bool install) {
  const int done = g_Updater.doneWork;
  if (!(done & kWorkSearch)) g_Updater.requestedWork |= kWorkSearch;
  if (!(done & kWorkDownload)) g_Updater.requestedWork |= kWorkDownload;
  if (install && !(done & kWorkInstall)) g_Updater.requestedWork |= kWorkInstall;
}

}  // namespace

bool UpdaterBusy() { return g_Updater.workerRunning || g_Updater.interactionBusy; }

void UpdaterToFront() {
  SetWindowPos(g_Updater.mainWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetWindowPos(g_Updater.mainWindow, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void UpdaterSearchDialogOpen() {
  g_Updater.interactionBusy = 1;
  ShowWindow(g_Updater.mainWindow, SW_SHOWNORMAL);
  DialogBoxParamA(g_RefreshInstance, "RefreshSearchBox", g_Updater.mainWindow, RefreshSearchDlgProc, 0);
  ShowWindow(g_Updater.mainWindow, SW_HIDE);
  if (g_Updater.assistantPending) DestroyWindow(g_Updater.mainWindow);
  g_Updater.interactionBusy = 0;
}

HFONT UpdaterLinkFontCreate() {
  return CreateFontA(10, 6, 0, 0, 700, 0, TRUE, 0, 238, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

void UpdaterLinkButtonDraw(const DRAWITEMSTRUCT& item, HFONT font) {
  char address[128] = "";
  GetDlgItemTextA(GetParent(item.hwndItem), 32006, address, sizeof address);
  HBRUSH back = CreateSolidBrush(kBackground);
  FillRect(item.hDC, &item.rcItem, back);
  DeleteObject(back);
  HGDIOBJ kept = SelectObject(item.hDC, font);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, RGB(0, 0, 255));
  RECT box = item.rcItem;
  DrawTextA(item.hDC, address, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(item.hDC, kept);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

void UpdaterHelpShow(HWND owner, DWORD context) {
  HtmlHelpA(owner, (g_Updater.programFolder + "Help\\Refresh.chm").c_str(), HH_HELP_CONTEXT, context);
}

const char* UpdaterClassName() { return "TarvoCAD Refresh System-V10.1-V10.1"; }

void UpdateStatusSet(const char* text) {
  std::string title = Title();
  if (text && *text) title += std::string(": ") + text;
  if (title.size() > 255) title.resize(255);
  if (g_Updater.mainWindow) SetWindowTextA(g_Updater.mainWindow, title.c_str());
  SetTrayIcon(title.c_str());
}

void UpdateBalloonShow() {
  std::string text = "Frissítés érkezett\naz TarvoCAD rendszerhez!"_cp.c_str();
  text += CadSystemRunning() ? "\nHa telepíteni akarod most,\nállítsd le az TarvoCAD rendszert!"_cp.c_str()
                             : "\nHa telepíteni akarod most,\nkoppints ide!"_cp.c_str();
  TrayBalloonShow(Title(), text.c_str(), "Frissítés érkezett az TarvoCAD rendszerhez!"_cp.c_str());
}

void SearchDialogWorkBegin() {
  HWND d = g_Updater.searchDialog;
  if (!d) return;
  ShowWindow(GetDlgItem(d, 3202), SW_SHOW);
  for (int id = 32002; id <= 32007; ++id) ShowWindow(GetDlgItem(d, id), SW_HIDE);
  RECT place;
  GetWindowRect(GetDlgItem(d, 3202), &place);
  MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&place), 2);
  g_Updater.animation = CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | WS_VISIBLE | ACS_CENTER | ACS_TRANSPARENT,
                                        place.left, place.top, place.right - place.left, place.bottom - place.top, d,
                                        reinterpret_cast<HMENU>(kAnimationId), g_RefreshInstance, nullptr);
  const int requested = g_Updater.requestedWork;
  const int clip = (requested & kWorkSearch) ? 1001 : (requested & kWorkDownload) ? 1002
                   : (requested & kWorkInstall) ? 1003 : 1001;
  if (g_Updater.animation) {
    SendMessageA(g_Updater.animation, ACM_OPENA, reinterpret_cast<WPARAM>(g_RefreshInstance), clip);
    SendMessageA(g_Updater.animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
  }
  EnableWindow(GetDlgItem(d, IDOK), FALSE);
  EnableWindow(GetDlgItem(d, 104), FALSE);
  SetDlgItemTextA(d, IDCANCEL, RefreshText(629).c_str());
}

void SearchDialogWorkEnd() {
  HWND d = g_Updater.searchDialog;
  if (!d) return;
  SetDlgItemTextA(d, IDCANCEL, RefreshText(615).c_str());
  EnableWindow(GetDlgItem(d, 104), TRUE);
  if (g_Updater.animation) {
    SendMessageA(g_Updater.animation, ACM_STOP, 0, 0);
    DestroyWindow(g_Updater.animation);
    g_Updater.animation = nullptr;
  }
  ShowWindow(GetDlgItem(d, 3202), SW_HIDE);
  for (int id = 32002; id <= 32007; ++id) ShowWindow(GetDlgItem(d, id), SW_SHOW);
}

INT_PTR CALLBACK RunSystemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (!g_DialogBrush) g_DialogBrush = CreateSolidBrush(kBackground);
      return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      const int id = message == WM_CTLCOLORSTATIC ? GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) : 0;
      if (id >= 3203 && id <= 3205) SetTextColor(dc, RGB(255, 0, 0));
      SetBkColor(dc, kBackground);
      return reinterpret_cast<INT_PTR>(g_DialogBrush);
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK UpdaterAboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemTextA(dialog, 3201, kBuildVersion);
      if (CadSystemRunning()) {
        SetDlgItemTextA(dialog, 3203, RefreshText(625).c_str());
        SetDlgItemTextA(dialog, 3204, RefreshText(626).c_str());
        SetDlgItemTextA(dialog, 3205, RefreshText(627).c_str());
      }
      return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
      if (!g_DialogBrush) g_DialogBrush = CreateSolidBrush(kBackground);
      HDC dc = reinterpret_cast<HDC>(wParam);
      const int id = message == WM_CTLCOLORSTATIC ? GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) : 0;
      if (id >= 3203 && id <= 3205) SetTextColor(dc, RGB(255, 0, 0));
      SetBkColor(dc, kBackground);
      return reinterpret_cast<INT_PTR>(g_DialogBrush);
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK RefreshSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (UpdaterTipsMessage(g_SearchTips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      g_Updater.searchDialog = dialog;
      if (!g_DialogBrush) g_DialogBrush = CreateSolidBrush(kBackground);
      if (!g_AnimationBrush) g_AnimationBrush = CreateSolidBrush(kAnimationBackground);
      // The maker's address reads as a link: underlined, in blue (WM_CTLCOLORSTATIC).
      if (!g_LinkFont) g_LinkFont = UpdaterLinkFontCreate();
      SendDlgItemMessageA(dialog, 32006, WM_SETFONT, reinterpret_cast<WPARAM>(g_LinkFont), FALSE);
      g_SearchTips = UpdaterTips{};
      UpdaterTipAdd(g_SearchTips, dialog, 32006, kLinkTip);
      UpdaterTipAdd(g_SearchTips, dialog, 32002, kLinkTip);
      HWND bar = GetDlgItem(dialog, 3206);
      g_Updater.progressBar = bar;
      SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
      SendMessageA(bar, PBM_SETSTEP, 1, 0);
      SendMessageA(bar, PBM_SETBKCOLOR, 0, kBackground);
      SendMessageA(bar, PBM_SETBARCOLOR, 0, RGB(45, 125, 154));
      ShowWindow(bar, SW_HIDE);
      if (!(g_Updater.doneWork & kWorkSearch)) g_Updater.requestedWork |= kWorkSearch;
      g_FirstPaint = true;
      return TRUE;
    }
    case WM_PAINT:
      if (g_FirstPaint) {
        g_FirstPaint = false;
        PostMessageA(dialog, WM_COMMAND, 301, 0);
      }
      return FALSE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      const int id = message == WM_CTLCOLORSTATIC ? GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) : 0;
      if (id == 32006) SetTextColor(dc, RGB(0, 0, 255));
      if (id == 3201) SetTextColor(dc, g_UpdateCancel ? RGB(255, 0, 0) : RGB(0, 0, 0));
      if (id == kAnimationId) {
        SetBkColor(dc, kAnimationBackground);
        return reinterpret_cast<INT_PTR>(g_AnimationBrush);
      }
      SetBkColor(dc, kBackground);
      return reinterpret_cast<INT_PTR>(g_DialogBrush);
    }
    case WM_HELP:
      UpdaterHelpShow(dialog, 100);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 301:
          if (g_Updater.workerRunning)
            MessageBeep(0);
          else
            UpdateWorkerStart();
          return TRUE;
        case IDOK:
          if (g_Updater.workerRunning) {
            MessageBeep(0);
            return TRUE;
          }
          g_Updater.requestedWork = 0;
          if (EverythingDone()) return TRUE;
          RequestUndone(true);
          SendMessageA(g_Updater.progressBar, PBM_SETBARCOLOR, 0, RGB(45, 125, 154));
          UpdateWorkerStart();
          return TRUE;
        case IDCANCEL:
          g_UpdateCancel = true;
          if (!g_Updater.workerRunning) {
            EndDialog(dialog, IDCANCEL);
          } else {
            SetDlgItemTextA(dialog, IDOK, RefreshText(624).c_str());
            EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
          }
          return TRUE;
        case 100:
          DialogBoxParamA(g_RefreshInstance, "AboutBox", dialog, UpdaterAboutDlgProc, 0);
          return TRUE;
        case 101:
          UpdaterHelpShow(dialog, 100);
          return TRUE;
        case 104:
          RefreshHistoryShow(dialog);
          return TRUE;
        case 103:
          RefreshSetupShow(dialog, g_Updater.settingsFile.c_str());
          return TRUE;
        case 32002:
          ShellExecuteA(dialog, "open", (UpdateServerBase(true) + "Html/Hun/Versions/Version-V100.htm").c_str(),
                        nullptr, nullptr, SW_SHOWNORMAL);
          return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM:
      if (wParam != 32002) return FALSE;
      UpdaterLinkButtonDraw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_LinkFont);
      return TRUE;
    case WM_DESTROY:
      g_Updater.searchDialog = nullptr;
      g_Updater.progressBar = nullptr;
      if (g_AnimationBrush) DeleteObject(g_AnimationBrush);
      if (g_LinkFont) DeleteObject(g_LinkFont);
      g_AnimationBrush = nullptr;
      g_LinkFont = nullptr;
      return FALSE;
  }
  return FALSE;
}

LRESULT CALLBACK UpdaterWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      g_Updater.mainWindow = window;
      PostMessageA(window, WM_COMMAND, 200, 0);
      if (g_Updater.startDownload) {
        SetTimer(window, kTimerDaily, kDaily, nullptr);
        if (g_Refresh.type != 1) SetTimer(window, kTimerStart, kStartDelay, nullptr);
        SetTimer(window, kTimerStarter, kStarterPoll, nullptr);
      } else {
        PostMessageA(window, WM_COMMAND, 32001, 0);
        SetTimer(window, kTimerDaily, kDaily, nullptr);
      }
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 200: {
          std::string tip = Title();
          if (g_Refresh.type == 1) tip += ": Kikapcsolva!";
          SetWindowTextA(window, tip.c_str());
          TrayIconAdd(tip.c_str());
          return 0;
        }
        case 2:
          DestroyWindow(window);
          return 0;
        case 32001:
          if (UpdaterBusy())
            MessageBeep(0);
          else if (!(g_Updater.doneWork & kWorkSearch))
            UpdaterSearchDialogOpen();
          return 0;
        case 2072:
          if (UpdaterBusy()) {
            MessageBeep(0);
          } else if (!(g_Updater.doneWork & kWorkSearch) || EverythingDone() || TypeReread() == 1) {
            // nothing to show the user yet, or watching is switched off
          } else if (g_Refresh.type == 2 && !CadRunning()) {
            WaitForCadSet(window);
          } else {
            UpdaterToFront();
            UpdaterSearchDialogOpen();
          }
          return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == kTimerStart) {
        const int done = g_Updater.doneWork;
        if (UpdaterBusy() || ((done & kWorkSearch) && (done & kWorkDownload))) return 0;
        KillTimer(window, kTimerStart);
        RequestUndone(false);
        UpdateWorkerStart();
      } else if (wParam == kTimerWaitCad) {
        if (CadRunning() || UpdaterBusy() || EverythingDone()) return 0;
        KillTimer(window, kTimerWaitCad);
        g_WaitingForCad = false;
        RequestUndone(true);
        g_Updater.requestedWork |= kWorkEnd;
        UpdateWorkerStart();
      } else if (wParam == kTimerDaily) {
        if (UpdaterBusy() || TypeReread() == 1) return 0;
        g_Updater.doneWork = 0;
        g_Updater.requestedWork = kWorkSearch;
        UpdateWorkerStart();
      } else if (wParam == kTimerStarter) {
        StarterWatch(window);
      }
      return 0;
    case kTrayCallbackMessage:
      switch (static_cast<UINT>(lParam)) {
        case WM_LBUTTONDOWN:
          if (!UpdaterBusy()) {
            UpdaterToFront();
            UpdaterSearchDialogOpen();
          }
          return 0;
        case WM_RBUTTONUP:
          TrayMenuShow();
          return 0;
        case NIN_BALLOONUSERCLICK:
          if (TypeReread() == 1 || UpdaterBusy() || EverythingDone()) return 0;
          if (g_Refresh.type == 2 && !CadRunning()) {
            WaitForCadSet(window);
          } else {
            UpdaterToFront();
            UpdaterSearchDialogOpen();
          }
          return 0;
      }
      return 0;
    case WM_DESTROY:
      KillTimer(window, kTimerDaily);
      KillTimer(window, kTimerStart);
      KillTimer(window, kTimerStarter);
      UpdateStoreClear();
      PostQuitMessage(0);
      TrayIconRemove();
      g_Updater.mainWindow = nullptr;
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int UpdaterWinMain(HINSTANCE instance, HINSTANCE resources, const char* commandLine, int) {
  const char* className = UpdaterClassName();
  const bool startDownload = commandLine && std::strstr(commandLine, "StartDowload");
  if (HWND first = FindWindowA(className, nullptr)) {
    if (!startDownload && (!commandLine || !*commandLine)) PostMessageA(first, WM_COMMAND, 2072, 0);
    return 0;
  }
  g_Instance = instance;
  g_RefreshInstance = resources;
  g_Updater.workerRunning = 0;
  g_Updater.interactionBusy = 0;
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  folder.erase(folder.find_last_of('\\') + 1);
  if (folder.size() > 255) return 0;
  g_Updater.programFolder = folder;
  // Until the first updater's window exists the search above cannot find it: the updater
  // that runs for the installation holds its run file open unshared from before then, and
  // a second one started meanwhile (every start of the system starts one) leaves at once.
  CreateDirectoryA((folder + "UserSettings").c_str(), nullptr);
  HANDLE running = CreateFileA((folder + "UserSettings\\Refresh.run").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // Without its run file an updater could not keep the next ones out, and each start of the
  // system would leave one more resident: one that cannot make the file ends as well.
  if (running == INVALID_HANDLE_VALUE) return 0;
  WNDCLASSA wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = UpdaterWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(resources, "TarvoEarth");
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
  wc.lpszClassName = className;
  if (!RegisterClassA(&wc)) {
    UnregisterClassA(className, instance);
    if (!RegisterClassA(&wc)) return 0;
  }
  g_Updater.settingsFile = RefreshSettingsFile(g_Updater.programFolder);
  ReadRefreshType(g_Updater.settingsFile.c_str());
  g_Updater.startDownload = startDownload;
  HWND window = CreateWindowExA(0, className, Title(), WS_OVERLAPPEDWINDOW, -32000, -32000, 400, 300, nullptr,
                                nullptr, instance, nullptr);
  if (!window) return 0;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (running != INVALID_HANDLE_VALUE) CloseHandle(running);
  if (g_Updater.assistantPending) ShellExecuteA(nullptr, nullptr, "Postrefresh.exe", nullptr, nullptr, SW_SHOWNORMAL);
  return static_cast<int>(msg.wParam);
}
