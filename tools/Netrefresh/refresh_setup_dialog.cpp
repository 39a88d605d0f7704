#include "refresh_setup_dialog.h"

#include <string>

#include "cp1250.h"
#include "refresh_connection.h"
#include "refresh_settings.h"
#include "update_state.h"
#include "updater_frame.h"
#include "win32_gdi_shell.h"

namespace {

constexpr int kProxySwitch = 32004;
constexpr int kProxyEdits[5] = {32005, 32006, 32007, 32009, 32010};
constexpr int kProxyLengths[5] = {64, 64, 32, 64, 16};
constexpr COLORREF kBackground = RGB(186, 218, 254);

struct SetupState {
  std::string file;
  HBRUSH brush = nullptr;
  HFONT passwordFont = nullptr;
};
SetupState g_Setup;

struct PartSwitch {
  int id;
  std::atomic<bool> RefreshParts::*on;
};
constexpr PartSwitch kParts[4] = {{511, &RefreshParts::systems},
                                  {516, &RefreshParts::help},
                                  {518, &RefreshParts::symbols},
                                  {519, &RefreshParts::manufacturers}};

// The worker reads the part switches and the proxy values between its phases, so while
// it runs the dialog only shows them.
bool RunActive() { return g_Updater.workerRunning != 0; }

std::string EditText(HWND dialog, int id, int capacity) {
  std::string text(static_cast<size_t>(capacity), '\0');
  const int length = GetDlgItemTextA(dialog, id, text.data(), capacity);
  text.resize(static_cast<size_t>(length > 0 ? length : 0));
  return text;
}

void ProxyTake(HWND dialog) {
  ProxySettings& p = g_Refresh.proxy;
  std::string* values[5] = {&p.host.current, &p.address.current, &p.port.current, &p.user.current, &p.password};
  for (int i = 0; i < 5; ++i) *values[i] = EditText(dialog, kProxyEdits[i], kProxyLengths[i]);
}

void ProxyControlsSet(HWND dialog) {
  ProxySettings& p = g_Refresh.proxy;
  CheckDlgButton(dialog, kProxySwitch, p.useProxy ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kProxySwitch), !RunActive());
  for (int id : kProxyEdits) EnableWindow(GetDlgItem(dialog, id), p.useProxy && !RunActive());
  if (p.useProxy) {
    if (p.port.current.empty()) p.port.current = "80";
    const std::string* values[5] = {&p.host.current, &p.address.current, &p.port.current, &p.user.current,
                                    &p.password};
    for (int i = 0; i < 5; ++i) SetDlgItemTextA(dialog, kProxyEdits[i], values[i]->c_str());
  } else {
    for (int i = 0; i < 3; ++i) SetDlgItemTextA(dialog, kProxyEdits[i], "-");
    SetDlgItemTextA(dialog, kProxyEdits[3], "");
    SetDlgItemTextA(dialog, kProxyEdits[4], "");
  }
}

void HelpShow(HWND dialog) { UpdaterHelpShow(dialog, 101); }

}  // namespace

INT_PTR CALLBACK RefreshSetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_Setup.file = lParam ? reinterpret_cast<const char*>(lParam) : "";
      g_Setup.brush = CreateSolidBrush(kBackground);
      const bool runActive = RunActive();
      ReadRefreshParts(g_Setup.file.c_str());
      for (const PartSwitch& s : kParts) {
        CheckDlgButton(dialog, s.id, g_Refresh.parts.*s.on ? BST_CHECKED : BST_UNCHECKED);
        if (runActive) EnableWindow(GetDlgItem(dialog, s.id), FALSE);
      }
      if (runActive) EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      g_Setup.passwordFont = CreateFontA(14, 9, 0, 0, 400, FALSE, FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Wingdings");
      SendDlgItemMessageA(dialog, 32010, WM_SETFONT, reinterpret_cast<WPARAM>(g_Setup.passwordFont), FALSE);
      SendDlgItemMessageA(dialog, 32010, EM_SETPASSWORDCHAR, 108, 0);
      // The edits take no more than their keys keep, so nothing typed is cut unseen.
      for (int i = 0; i < 5; ++i) SendDlgItemMessageA(dialog, kProxyEdits[i], EM_LIMITTEXT, kProxyLengths[i] - 1, 0);
      ReadProxySettings(g_Setup.file.c_str());
      ProxyControlsSet(dialog);
      ReadRefreshType(g_Setup.file.c_str());
      CheckRadioButton(dialog, 32001, 32003, 32001 + g_Refresh.type);
      return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      SetBkColor(reinterpret_cast<HDC>(wParam), kBackground);
      return reinterpret_cast<INT_PTR>(g_Setup.brush);
    case WM_HELP:
      HelpShow(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (const PartSwitch& s : kParts)
        if (id == s.id) {
          // A run started while the dialog was open keeps the switches it began with.
          if (!RunActive()) g_Refresh.parts.*s.on = !(g_Refresh.parts.*s.on);
          CheckDlgButton(dialog, id, g_Refresh.parts.*s.on ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        }
      if (id >= 32001 && id <= 32003) {
        g_Refresh.type = id - 32001;
        CheckRadioButton(dialog, 32001, 32003, id);
        return TRUE;
      }
      switch (id) {
        case kProxySwitch:
          if (RunActive()) return TRUE;
          if (g_Refresh.proxy.useProxy) ProxyTake(dialog);
          g_Refresh.proxy.useProxy = !g_Refresh.proxy.useProxy;
          ProxyControlsSet(dialog);
          return TRUE;
        case IDOK:
          if (g_Refresh.proxy.useProxy) ProxyTake(dialog);
          // Both are written even when the first fails: each keeps what it could write.
          if (!(WriteRefreshSettings(g_Setup.file.c_str()) & WriteProxySettings(g_Setup.file.c_str()))) {
            const std::string text = std::string("A(z) „"_cp.c_str()) + g_Setup.file +
                                     "” beállítási fájl írása nem sikerült: a beállítások nem mind kerültek a fájlba."_cp.c_str();
            MessageBoxA(dialog, text.c_str(), "Rendszer frissítési beállítások"_cp.c_str(), MB_OK | MB_ICONERROR);
            return TRUE;
          }
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case 101:
          HelpShow(dialog);
          return TRUE;
        default: break;
      }
      break;
    }
    case WM_DESTROY:
      if (g_Setup.brush) DeleteObject(g_Setup.brush);
      if (g_Setup.passwordFont) DeleteObject(g_Setup.passwordFont);
      g_Setup.brush = nullptr;
      g_Setup.passwordFont = nullptr;
      break;
    default: break;
  }
  return FALSE;
}

INT_PTR RefreshSetupShow(HWND owner, const char* settingsFile) {
  return DialogBoxParamA(g_RefreshInstance, "SetUpBox", owner, RefreshSetupDlgProc,
                         reinterpret_cast<LPARAM>(settingsFile));
}
