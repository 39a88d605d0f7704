// The electrical message box, the shell's two string tables, the system log
// "System.Map", the date format of the system and the paper size text.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <algorithm>

#include "drawing_settings.h"

#include "message_box.h"
#include "platform_paths.h"
#include "shell_startup.h"
#include "records/records.h"
#include "services.h"
#include "context/shell_context.h"
#include "volmarkmain.h"
#include "win32_automation.h"

using namespace modulekit;

namespace volmark {
namespace {

// "\TarvoWin32\Volmark\VolmarkPlan" + "Rc.dll"
HINSTANCE g_planTexts = nullptr;

constexpr char kSystemLog[] = "\\TarvoWin32\\Volmark\\Config\\System.Map";
constexpr char kPlanTexts[] = "\\TarvoWin32\\Volmark\\VolmarkPlan";

struct BoxRequest {
  const char* text;
  HICON icon;
  int32_t iconCode;  // the caller's code of that icon
  int32_t type;
};

HICON BoxIcon(int32_t code) {
  static HICON icons[4] = {};
  const int slot = code == 16 ? 0 : code == 32 ? 1 : code == 64 ? 2 : 3;
  static const char* const names[4] = {"IconStop", "IconQuest", "IconHand", "tarvowin"};
  if (!icons[slot] && ShellResources()) icons[slot] = LoadIconA(ShellResources(), names[slot]);
  return icons[slot];
}

void BoxButtonsPlace(HWND dialog, int32_t type, int32_t top, int32_t centre) {
  HWND ok = GetDlgItem(dialog, IDOK), no = GetDlgItem(dialog, 7), cancel = GetDlgItem(dialog, IDCANCEL);
  RECT r{};
  GetWindowRect(ok, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  std::vector<HWND> shown;
  shown.push_back(ok);
  if (type == 3 || type == 4) shown.push_back(no);
  if (type == 1 || type == 3) shown.push_back(cancel);
  const int count = static_cast<int>(shown.size());
  int x = centre - (count * w + (count - 1) * 6) / 2;
  for (HWND button : {ok, no, cancel}) ShowWindow(button, SW_HIDE);
  for (HWND button : shown) {
    MoveWindow(button, x, top, w, h, TRUE);
    ShowWindow(button, SW_SHOW);
    x += w + 6;
  }
  if (type == 3 || type == 4) SetWindowTextA(ok, "Igen");
}

// The MB_ICON* flag of the icon the box shows: the stop, question and information
// codes are those flags themselves; any other code shows the system's own icon.
UINT BoxIconFlag(int32_t code) {
  if (code == 16 || code == 32 || code == 64) return static_cast<UINT>(code);
  return MB_USERICON;
}

// The box is answered and logged as a message box of its buttons and icon: scripts and
// tests answer it by its text, and the log holds what it said and showed. Unanswered,
// it ends as Escape ends it (No for a yes/no question, Cancel where the box has one).
void BoxAutomationSet(HWND dialog, int32_t type, int32_t icon) {
  static const AutomationBoxButton kButtons[] = {{IDOK, IDOK}, {IDYES, IDOK}, {IDNO, 7}, {IDCANCEL, IDCANCEL}};
  UINT kind = MB_OK;
  if (type == 1) kind = MB_OKCANCEL | MB_DEFBUTTON2;
  else if (type == 3) kind = MB_YESNOCANCEL | MB_DEFBUTTON3;
  else if (type == 4) kind = MB_YESNO | MB_DEFBUTTON2;
  AutomationDialogIsMessageBox(dialog, 1656, kind | BoxIconFlag(icon), kButtons, 4);
}

INT_PTR CALLBACK VolmarkBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Each box keeps its own request: a box opened from another box's message must not
  // leave the first one reading the second's, nor a later message a request long gone.
  if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  const auto* request = reinterpret_cast<const BoxRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      HWND text = GetDlgItem(dialog, 1656);
      SetWindowTextA(text, request->text);
      RECT t{};
      GetWindowRect(text, &t);
      int width = t.right - t.left;
      RECT calc{0, 0, width, 0};
      HDC dc = GetDC(text);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(text, WM_GETFONT, 0, 0)));
      DrawTextA(dc, request->text, -1, &calc, DT_CALCRECT | DT_WORDBREAK);
      // A word longer than the line (a file's path) widens the box, up to most of the
      // screen, instead of being cut at its edge.
      if (calc.right > width) {
        width = std::min<int>(calc.right, GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
        calc = RECT{0, 0, width, 0};
        DrawTextA(dc, request->text, -1, &calc, DT_CALCRECT | DT_WORDBREAK);
      }
      SelectObject(dc, old);
      ReleaseDC(text, dc);
      constexpr int kIcon = 32;
      const int height = std::max<int>(calc.bottom - calc.top, kIcon);
      RECT ok{};
      GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
      const ApplDllVezMu* host = ShellHost();
      const int dw = width + kIcon + 18 + (host ? host->DialogFrameExtraWidth : 0);
      const int dh = height + (ok.bottom - ok.top) + 18 + (host ? host->DialogFrameExtraHeight : 0);
      RECT main{};
      GetWindowRect(ShellMainWindow(), &main);
      MoveWindow(dialog, (main.left + main.right - dw) / 2, (main.top + main.bottom - dh) / 2, dw, dh, TRUE);
      MoveWindow(text, kIcon + 12, 6, width, height, TRUE);
      RECT client{};
      GetClientRect(dialog, &client);
      BoxButtonsPlace(dialog, request->type, 6 + height + 12, client.right / 2);
      BoxAutomationSet(dialog, request->type, request->iconCode);
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      if (request && request->icon) DrawIcon(dc, 6, 9, request->icon);
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id != IDOK && id != IDCANCEL && id != 7) return FALSE;
      const bool yesNo = request && (request->type == 3 || request->type == 4);
      int result = id;
      if (yesNo && id == IDOK) result = IDYES;
      if (request && request->type == 4 && id == IDCANCEL) result = IDNO;
      EndDialog(dialog, result);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

void PlanTextLibraryLoad() {
  if (g_planTexts) return;
  char path[MAX_PATH] = {};
  BuildResourceLibraryName(kPlanTexts, path, sizeof path);
  g_planTexts = path[0] ? LoadLibraryA(path) : nullptr;
  if (!g_planTexts) BaseMessageBox(ShellMainWindow(), path, "LoadLibrary ERROR", 0);
}

void PlanTextLibraryFree() {
  if (g_planTexts) FreeLibrary(g_planTexts);
  g_planTexts = nullptr;
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t VolmarkBoxQuestion(HWND owner, HINSTANCE instance, int32_t id,
                                        const char* text, int32_t icon, int32_t type) {
  if (!owner) return 0;
  char format[512] = "%s";
  if (id > 0 && instance) LoadStringA(instance, static_cast<UINT>(id), format, sizeof format);
  char message[1025] = {};
  // A file's drive path names the file where the designer finds it.
  if (id > 0)
    std::snprintf(message, sizeof message, format, PlatformShownArgument(text).c_str());
  else
    std::snprintf(message, sizeof message, "%s", text ? text : "");
  BoxRequest request{message, BoxIcon(icon), icon, type};
  ApplDllVezMu* host = ShellHost();
  if (host) host->OpenMessageBoxCount++;
  const INT_PTR result = DialogBoxParamA(ShellResources(), "VolmarkBox", owner, VolmarkBoxProc,
                                         reinterpret_cast<LPARAM>(&request));
  if (host) host->OpenMessageBoxCount--;
  return static_cast<int32_t>(result);
}

TARVO_EXPORT void ElSysString(int32_t id, char* buffer, int32_t size) {
  if (ShellResources() && buffer && size > 0) LoadStringA(ShellResources(), static_cast<UINT>(id), buffer, size);
}

TARVO_EXPORT void PlanString(int32_t id, char* buffer, int32_t size) {
  if (g_planTexts && buffer && size > 0) LoadStringA(g_planTexts, static_cast<UINT>(id), buffer, size);
}

TARVO_EXPORT int32_t DateString(char* buffer, SYSTEMTIME t, int32_t flags) {
  if (!buffer) return 0;
  const int32_t option = ShellHost() ? ShellHost()->SystemOptionBits : 0;
  const bool dayFirst = (flags & 1) ? (option & 0x80000) != 0 : (option & 0x100000) != 0;
  const int d = t.wDay, m = t.wMonth, y = t.wYear;
  if (flags & 4)
    return dayFirst ? std::sprintf(buffer, "%02d.%02d.%04d.", d, m, y)
                    : std::sprintf(buffer, "%04d.%02d.%02d.", y, m, d);
  if (flags & 8)
    return dayFirst ? std::sprintf(buffer, "%02d.%02d.%04d. %02d:%02d", d, m, y, t.wHour, t.wMinute)
                    : std::sprintf(buffer, "%04d.%02d.%02d. %02d:%02d", y, m, d, t.wHour, t.wMinute);
  if (flags & 16)
    return dayFirst ? std::sprintf(buffer, "%02d.%02d.%04d. %02d:%02d:%02d':%03d''", d, m, y, t.wHour,
                                   t.wMinute, t.wSecond, t.wMilliseconds)
                    : std::sprintf(buffer, "%04d.%02d.%02d. %02d:%02d:%02d':%03d''", y, m, d, t.wHour,
                                   t.wMinute, t.wSecond, t.wMilliseconds);
  return 0;
}

TARVO_EXPORT void SystemLogMap(const char* text, const char* second) {
  char path[MAX_PATH] = {};
  InsertDriveName(kSystemLog, path, sizeof path);
  HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const Ell& ell = EllRecord();
  char id[7] = {};
  std::memcpy(id, ell.Identification.FurtherText, 6);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char date[64] = {};
  DateString(date, now, 17);
  const int module = ell.ModuleNumber >= ELL_MODULE_NONE ? 0 : ell.ModuleNumber + 1;
  char prefix[128];
  const int width = std::snprintf(prefix, sizeof prefix, "%s: %s [%i]: ", id, date, module);
  std::string entry;
  const DWORD size = GetFileSize(file, nullptr);
  if (size != INVALID_FILE_SIZE && size > 0) entry += "\r\n";
  entry += prefix;
  entry += text ? text : "";
  if (second) {
    entry += "\r\n";
    entry.append(static_cast<size_t>(width > 0 ? width : 0), ' ');
    entry += second;
  }
  SetFilePointer(file, 0, nullptr, FILE_END);
  DWORD written = 0;
  WriteFile(file, entry.data(), static_cast<DWORD>(entry.size()), &written, nullptr);
  CloseHandle(file);
}

TARVO_EXPORT void WriteDrawigSizeText(char* buffer, int32_t length) {
  if (!buffer || length <= 0) return;
  std::memset(buffer, 0, static_cast<size_t>(length));
  const ApplDllVezMu* host = ShellHost();
  int width = 0, height = 0;
  if (host && host->DrawingSettingsRecord) {
    width = static_cast<int>(host->DrawingSettingsRecord->PaperWidth);
    height = static_cast<int>(host->DrawingSettingsRecord->PaperHeight);
  }
  static const struct { int w, h; const char* text; } kSizes[] = {
      {297, 210, "A4 297x210mm"},   {210, 297, "A4 210x297mm"},   {420, 297, "A3 420x297mm"},
      {297, 420, "A3 297x420mm"},   {594, 420, "A2 594x420mm"},   {420, 594, "A2 420x594mm"},
      {594, 840, "A1 594x840mm"},   {840, 594, "A1 840x594mm"},   {1188, 840, "A0 1188x840mm"},
      {840, 1188, "A0 840x1188mm"}, {0, 0, "............."},
  };
  for (const auto& s : kSizes) {
    if (s.w != width || s.h != height) continue;
    std::snprintf(buffer, static_cast<size_t>(length), "%s", s.text);
    return;
  }
  std::snprintf(buffer, static_cast<size_t>(length), "%ix%imm", width, height);
}

namespace volmark {

void LogSystemError(int32_t number, HWND window, const char* area, const char* action, const char* detail) {
  char text[1024];
  const char* title = "Rendszer hiba";
  if (window) {
    std::snprintf(text, sizeof text, "%s: [S%04i]\n%s-%s!\n%s", title, static_cast<int>(number), area, action, detail);
    VolmarkBoxQuestion(window, nullptr, 0, text, 16, 0);
  }
  std::snprintf(text, sizeof text, "%s: [S%04i] %s-%s! %s", title, static_cast<int>(number), area, action, detail);
  SystemLogMap(text, nullptr);
}

void BuildResourceLibraryName(const char* relative, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  buffer[0] = 0;
  while (*relative == '\\') ++relative;
  const char* root = ShellHost() ? ShellHost()->InstallationRoot : "";
  const char* suffix = ShellHost() ? ShellHost()->RcLanguageSuffix : "";
  int n = std::snprintf(buffer, static_cast<size_t>(size), "%s%s%s%s", root, relative, suffix, "Rc.dll");
  if (n >= 0 && n < size) return;
  n = std::snprintf(buffer, static_cast<size_t>(size), "%s%s%s", relative, suffix, "Rc.dll");
  if (n >= 0 && n < size) return;
  buffer[0] = 0;
  MessageBeep(MB_OK);
}

}  // namespace volmark
