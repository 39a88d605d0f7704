// The designer and user selection at the shell build: the user's name and rights
// level and the four names of the plans' title blocks, from the main ini file and
// "PlansName.ini", asked for in the dialog "UserProtect" over the start window. Its
// end marks the shell ready. The code typed is checked against the user list; the
// dialog may be switched off only where the installation allows it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell_startup.h"
#include "user_codes.h"
#include "records/records.h"
#include "services/services.h"
#include "context/shell_context.h"
#include "start_internal.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr char kPlansName[] = "\\TarvoWin32\\UserSettings\\PlansName.ini";
constexpr char kUserList[] = "\\TarvoWin32\\UserSettings\\Users.ini";
constexpr char kDefaultLevelLetters[] = "ATEV";
constexpr int kNameSize = 26;
constexpr int kHistoryMax = 64;

struct Role {
  const char* key;      // of [Users] and the history section
  int combo;
  int addButton;
  int removeButton;
  char* (*field)(EllIdentification&);
};
const Role kRoles[] = {
    {"Boss", 2052, 32301, 32201, [](EllIdentification& i) { return i.Boss; }},
    {"FirstDesigner", 2053, 32302, 32202, [](EllIdentification& i) { return i.FirstDesigner; }},
    {"Controller", 2054, 32303, 32203, [](EllIdentification& i) { return i.Controller; }},
    {"Editor", 2055, 32304, 32204, [](EllIdentification& i) { return i.Editor; }},
};

struct SelectionState {
  bool nameFromAccount = false;
  bool dontAskAgain = false;
};
SelectionState g_State;

std::string Path(const char* relative) {
  char path[MAX_PATH] = {};
  InsertDriveName(relative, path, sizeof path);
  return path;
}

const char* MainIni() { return ShellHost()->MainIniPath; }

void FieldSet(char* field, const char* text) {
  std::memset(field, 0, kNameSize);
  std::snprintf(field, kNameSize, "%s", text);
}

bool NoDialogAllowed() {
  char allowed[8] = {};
  GetPrivateProfileStringA("User", "NoPasswordAllowed", "No", allowed, sizeof allowed, MainIni());
  return std::strcmp(allowed, "Yes") == 0;
}

// The earlier names of a role: keys Modul0, Modul1, ... up to a missing, "." or empty one.
void HistoryLoad(HWND combo, const char* section) {
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const std::string file = Path(kPlansName);
  for (int i = 0; i < kHistoryMax; ++i) {
    char key[16], value[kNameSize] = {};
    std::snprintf(key, sizeof key, "Modul%d", i);
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
    if (!value[0] || std::strcmp(value, ".") == 0) break;
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value));
  }
}

void HistoryWrite(HWND combo, const char* section, const char* skip) {
  const std::string file = Path(kPlansName);
  WritePrivateProfileStringA(section, nullptr, nullptr, file.c_str());
  const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  int written = 0;
  for (int i = 0; i < count; ++i) {
    char value[kNameSize] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(value));
    if (skip && std::strcmp(value, skip) == 0) continue;
    char key[16];
    std::snprintf(key, sizeof key, "Modul%d", written++);
    WritePrivateProfileStringA(section, key, value, file.c_str());
  }
}

void HistoryAdd(HWND dialog, const Role& role) {
  HWND combo = GetDlgItem(dialog, role.combo);
  char text[kNameSize] = {};
  GetWindowTextA(combo, text, sizeof text);
  if (!text[0] || SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text)) != CB_ERR)
    return;
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  HistoryWrite(combo, role.key, nullptr);
}

void HistoryRemove(HWND dialog, const Role& role) {
  HWND combo = GetDlgItem(dialog, role.combo);
  char text[kNameSize] = {};
  GetWindowTextA(combo, text, sizeof text);
  if (SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)) == CB_ERR)
    return;
  HistoryWrite(combo, role.key, text);
  HistoryLoad(combo, role.key);
  SetWindowTextA(combo, text);
}

ToolTipList g_Tips{};

// A control's rectangle in the dialog's client pixels.
RECT ControlRect(HWND dialog, int id) {
  RECT r{};
  HWND control = GetDlgItem(dialog, id);
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The dialog as wide as the start window it covers; the OK button keeps its margins to
// the right and bottom edges and the switch-off box stands above it at the top right.
void DialogPlace(HWND dialog) {
  const int32_t x = Starting().startRect[0], y = Starting().startRect[1], w = Starting().startRect[2];
  if (!w) return;
  RECT before{}, window{};
  GetClientRect(dialog, &before);
  const RECT ok = ControlRect(dialog, IDOK), box = ControlRect(dialog, 32105);
  const int right = before.right - ok.right, bottom = before.bottom - ok.bottom;
  GetWindowRect(dialog, &window);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  MoveWindow(dialog, x - 2 * frame, y + GetSystemMetrics(SM_CYBORDER), w + 4 * frame,
             window.bottom - window.top, TRUE);
  RECT after{};
  GetClientRect(dialog, &after);
  const int okWidth = ok.right - ok.left, okHeight = ok.bottom - ok.top;
  MoveWindow(GetDlgItem(dialog, IDOK), after.right - right - okWidth, after.bottom - bottom - okHeight, okWidth,
             okHeight, TRUE);
  // The box takes the button's width, unless its label would be cut.
  const int boxWidth = std::max<int>(okWidth, box.right - box.left);
  MoveWindow(GetDlgItem(dialog, 32105), after.right - right - boxWidth, box.top, boxWidth, box.bottom - box.top,
             TRUE);
}

void TipsRegister(HWND dialog) {
  std::memset(&g_Tips, 0, sizeof g_Tips);
  for (const Role& role : kRoles) {
    SetToolTipWindow(&g_Tips, dialog, role.removeButton, 15002, 1);
    SetToolTipWindow(&g_Tips, dialog, role.addButton, 15001, 1);
  }
  SetToolTipWindow(&g_Tips, dialog, 32105, 19001, 1);
}

void DialogInit(HWND dialog) {
  DialogPlace(dialog);
  EllIdentification& id = EllRecord().Identification;
  SendDlgItemMessageA(dialog, 102, EM_LIMITTEXT, 25, 0);
  SendDlgItemMessageA(dialog, 103, EM_LIMITTEXT, 10, 0);
  SetDlgItemTextA(dialog, 102, id.UserName);
  for (const Role& role : kRoles) {
    SendDlgItemMessageA(dialog, role.combo, CB_LIMITTEXT, 25, 0);
    HistoryLoad(GetDlgItem(dialog, role.combo), role.key);
    SetDlgItemTextA(dialog, role.combo, role.field(id));
  }
  // Switching the question off is offered only where the installation allows it.
  EnableWindow(GetDlgItem(dialog, 32105), NoDialogAllowed());
  g_State.dontAskAgain = false;
  TipsRegister(dialog);
}

void CodeRefused(HWND dialog, int32_t message, const char* argument) {
  VolmarkBoxQuestion(dialog, ShellResources(), message, argument, 16, 0);
  SetDlgItemTextA(dialog, 103, "");
  SetFocus(GetDlgItem(dialog, 103));
}

void DialogOk(HWND dialog) {
  Ell& ell = EllRecord();
  EllIdentification& id = ell.Identification;
  char name[kNameSize] = {};
  GetDlgItemTextA(dialog, 102, name, sizeof name);
  char code[11] = {};
  GetDlgItemTextA(dialog, 103, code, sizeof code);
  const std::string list = Path(kUserList);
  const int workFactor =
      UserCodeWorkFactorOf(GetPrivateProfileIntA("UserCodes", "WorkFactor", kUserCodeWorkFactor, MainIni()));
  switch (UserCodeCheck(list.c_str(), name, code, workFactor)) {
    case UserCodeResult::Empty:
      CodeRefused(dialog, 1008, name);
      return;
    case UserCodeResult::Wrong:
      CodeRefused(dialog, 1006, name);
      return;
    case UserCodeResult::NotWritten:
      CodeRefused(dialog, 1009, list.c_str());
      return;
    case UserCodeResult::Registered:
      VolmarkBoxQuestion(dialog, ShellResources(), 1007, name, 64, 0);
      break;
    case UserCodeResult::Accepted:
      break;
  }
  if (std::strcmp(name, id.UserName) != 0) {
    FieldSet(id.UserName, name);
    if (!g_State.nameFromAccount) WritePrivateProfileStringA("User", "Name", name, MainIni());
  }
  char letters[8] = {};
  GetPrivateProfileStringA("User", "LevelLetters", kDefaultLevelLetters, letters, sizeof letters, MainIni());
  const uint8_t level = RightsLevelOf(code, letters);
  // The code itself is not kept: only that it was checked.
  std::memset(id.UserCode, 0, sizeof id.UserCode);
  const std::string plans = Path(kPlansName);
  for (const Role& role : kRoles) {
    char text[kNameSize] = {};
    GetDlgItemTextA(dialog, role.combo, text, sizeof text);
    if (std::strcmp(text, role.field(id)) == 0) continue;
    FieldSet(role.field(id), text);
    WritePrivateProfileStringA("Users", role.key, text, plans.c_str());
  }
  if (g_State.dontAskAgain && NoDialogAllowed()) WritePrivateProfileStringA("User", "Password", "No", MainIni());
  id.RightsLevel = level;
  ShellUserSelectedSet(true);
  EndDialog(dialog, IDOK);
}

// The user name field of the host's difference record: the records written from now on
// carry the designer who drew them.
void DifferenceUserNameSet(const char* name, size_t size) {
  uint8_t* record = ShellHost()->RecordWriteBlock;
  if (!record) return;
  constexpr size_t kNameField = 36;
  char* field = reinterpret_cast<char*>(record + 4);
  std::memset(field, 0, kNameField);
  for (size_t i = 0; i < size && i + 1 < kNameField && name[i]; ++i) field[i] = name[i];
}

}  // namespace

INT_PTR CALLBACK UserProtectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogTipsMessage(&g_Tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogInit(dialog);
      return TRUE;
    case WM_HELP:
      HtmlHelpA(dialog, HelpDialogsFile(), HH_HELP_CONTEXT, 101);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK) {
        DialogOk(dialog);
        return TRUE;
      }
      if (id == 32105) {
        g_State.dontAskAgain = !g_State.dontAskAgain;
        CheckDlgButton(dialog, 32105, g_State.dontAskAgain ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
      }
      for (const Role& role : kRoles) {
        if (id == role.addButton) HistoryAdd(dialog, role);
        if (id == role.removeButton) HistoryRemove(dialog, role);
      }
      return TRUE;
    }
  }
  return FALSE;
}

int32_t UserAccountFullName(char* buffer) {
  WCHAR wide[64] = {};
  if (!MultiByteToWideChar(CP_ACP, 0, buffer, -1, wide, 64)) return 0;
  LPBYTE data = nullptr;
  if (NetUserGetInfo(nullptr, wide, 2, &data) != NERR_Success || !data) return 0;
  const USER_INFO_2* info = reinterpret_cast<const USER_INFO_2*>(data);
  char text[kNameSize] = {};
  for (LPCWSTR source : {static_cast<LPCWSTR>(info->usri2_full_name), static_cast<LPCWSTR>(info->usri2_name)}) {
    char converted[256] = {};
    if (source) WideCharToMultiByte(CP_ACP, 0, source, -1, converted, sizeof converted, nullptr, nullptr);
    converted[kNameSize - 1] = 0;
    if (converted[0]) {
      std::memcpy(text, converted, sizeof text);
      break;
    }
  }
  NetApiBufferFree(data);
  if (!text[0]) return 0;
  std::memset(buffer, 0, kNameSize);
  std::memcpy(buffer, text, sizeof text);
  return 1;
}

void UserSelectionStart() {
  EllIdentification& id = EllRecord().Identification;
  char name[kNameSize] = {};
  GetPrivateProfileStringA("User", "Name", "", name, sizeof name, MainIni());
  g_State.nameFromAccount = false;
  if (std::strcmp(name, "*") == 0) {
    name[0] = 0;
    DWORD size = sizeof name;
    if (GetUserNameA(name, &size)) {
      g_State.nameFromAccount = true;
      UserAccountFullName(name);
    } else {
      name[0] = 0;
    }
  }
  if (name[0]) {
    FieldSet(id.UserName, name);
    const std::string plans = Path(kPlansName);
    for (const Role& role : kRoles) {
      char value[kNameSize] = {};
      GetPrivateProfileStringA("Users", role.key, "", value, sizeof value, plans.c_str());
      if (value[0]) FieldSet(role.field(id), value);
    }
  }
  char password[4] = {};
  GetPrivateProfileStringA("User", "Password", "*", password, sizeof password, MainIni());
  if (std::strncmp(password, "No", 2) == 0 && NoDialogAllowed()) {
    id.RightsLevel = ELL_RIGHTS_DEFAULT;
    ShellUserSelectedSet(true);
    return;
  }
  // Without a start window the dialog stands over the main window: no start path skips
  // the check of the code.
  HWND owner = ShellMainWindow();
  {
    std::lock_guard<std::mutex> guard(Starting().startLock);
    Starting().userSelecting = true;
    if (HWND start = Starting().startWindow) owner = start;
  }
  // The start window was placed before the main window had its place (the graphic base
  // moves it there at its first paint, fitted to the screen as that sees fit): both go
  // over the middle of the main window as the designer now sees it.
  if (owner != ShellMainWindow()) StartWindowCentreOn(owner, ShellMainWindow());
  DialogBoxParamA(ShellResources(), "UserProtect", owner, UserProtectDlgProc, 0);
  HWND deferredStart = nullptr;
  {
    std::lock_guard<std::mutex> guard(Starting().startLock);
    Starting().userSelecting = false;
    if (Starting().startEndDeferred) deferredStart = Starting().startWindow;
    Starting().startEndDeferred = false;
  }
  if (deferredStart) PostMessageA(deferredStart, WM_COMMAND, IDOK, 0);
  if (DifferenceWord() & 0x1) DifferenceUserNameSet(id.UserName, sizeof id.UserName);
  SetFocus(ShellMainWindow());
}

}  // namespace volmark
