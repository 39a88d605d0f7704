#include "settings_program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/list_routines.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "win32_user_commdlg.h"

using namespace modulekit;

char g_HelpFolder[MAX_PATH];

namespace {

constexpr int kTabs = 5;
constexpr int kTabControl = 503;
constexpr int kHelpButton = 518;
constexpr int kInfoButton = 519;
constexpr int kRunDialog = 500;
constexpr int kTabTitles = 800;
constexpr int kTabTips = 810;
constexpr char kClass[] = "TarvoCAD Sets";

struct ProgramState {
  HWND window = nullptr;
  HBITMAP picture = nullptr;
  const char* programPath = "";
  int32_t tab = 0;
  int32_t helpLanguage = -1;  // at the last help call
  HWND page = nullptr;
};
ProgramState g_Program;

std::string Text(UINT id) {
  char text[512] = "";
  LoadStringA(g_SettingsInstance, id, text, sizeof text);
  return text;
}

void Beep() { MessageBeep(MB_OK); }

std::string ItemText(HWND page, int id, int capacity = 128) {
  std::string text(static_cast<size_t>(capacity), '\0');
  const int length = GetDlgItemTextA(page, id, text.data(), capacity);
  text.resize(static_cast<size_t>(length > 0 ? length : 0));
  return text;
}

void CopyText(char* out, size_t capacity, const std::string& text) { std::snprintf(out, capacity, "%s", text.c_str()); }

// --- the picture ---------------------------------------------------------------------

struct PictureText {
  const char* text;
  UINT stringId;
  double x, y;
  int width, height;
  COLORREF colour;
};

void DrawText(HDC dc, int w, int h, const PictureText& t, const char* face, int weight, UINT align) {
  HFONT font = CreateFontA(t.height, t.width, 0, 0, weight, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, t.colour);
  SetTextAlign(dc, align);
  const std::string text = t.text ? t.text : Text(t.stringId);
  TextOutA(dc, static_cast<int>(t.x * w), static_cast<int>(t.y * h), text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, old);
  DeleteObject(font);
}

void PictureTextsDraw(HBITMAP picture) {
  BITMAP size{};
  if (!picture || !GetObjectA(picture, sizeof size, &size)) return;
  const int w = size.bmWidth, h = size.bmHeight;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF blue = RGB(22, 132, 198);
  const PictureText right[] = {
      {"TarvoCAD", 0, 0.64, 0.01, 16, 36, blue},
      {"VOLMARK", 0, 0.646, 0.102, 22, 48, RGB(140, 180, 200)},
      {"VOLMARK", 0, 0.64, 0.096, 22, 48, blue},
      {nullptr, 404, 0.64, 0.21, 10, 30, blue},
      {nullptr, 28, 0.64, 0.45, 10, 26, blue},
      {"V10.1", 0, 0.646, 0.306, 22, 48, RGB(112, 112, 112)},
      {"V10.1", 0, 0.64, 0.3, 22, 48, RGB(128, 0, 0)},
  };
  for (const PictureText& t : right) DrawText(dc, w, h, t, "Arial Black", FW_BOLD, TA_CENTER | TA_TOP);
  // The maker's lines: the first in the heavy face, the rest plain.
  for (int i = 0; i < 8; ++i) {
    const PictureText line{nullptr, static_cast<UINT>(20 + i), 0.02, 0.53 + i * (0.9 - 0.53) / 7, 6, 16, blue};
    DrawText(dc, w, h, line, i == 0 ? "Arial Black" : "Arial", i == 0 ? FW_BOLD : FW_NORMAL, TA_LEFT | TA_TOP);
  }
  HBITMAP sign = LoadBitmapA(g_SettingsInstance, "TarvoBas");
  BITMAP signSize{};
  if (sign && GetObjectA(sign, sizeof signSize, &signSize)) {
    HDC signDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSign = SelectObject(signDc, sign);
    BitBlt(dc, w - 52 - signSize.bmWidth, h - 2 - signSize.bmHeight, signSize.bmWidth, signSize.bmHeight, signDc, 0,
           0, SRCAND);
    SelectObject(signDc, oldSign);
    DeleteDC(signDc);
  }
  if (sign) DeleteObject(sign);
  SelectObject(dc, old);
  DeleteDC(dc);
}

// --- help ----------------------------------------------------------------------------

void HelpShow(HWND owner, bool topic) {
  const LanguageList& help = g_Settings.languages[1];
  const int32_t language = help.selected >= 0 ? help.selected : 0;
  if (g_Program.helpLanguage != -1 && g_Program.helpLanguage != language) HtmlHelpA(nullptr, nullptr, HH_CLOSE_ALL, 0);
  g_Program.helpLanguage = language;
  std::string file = g_HelpFolder;
  const char* code = help.entries[language].code;
  if (std::strcmp(code, "Hun") != 0) file += std::string(code) + "\\";
  file += "Setup.chm";
  if (topic)
    HtmlHelpA(owner, file.c_str(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(g_Program.tab + 1));
  else
    HtmlHelpA(owner, file.c_str(), HH_DISPLAY_TOPIC, 0);
}

void AboutBoxShow(HWND owner) { DialogBoxParamA(g_SettingsInstance, "AboutBox", owner, [](HWND d, UINT m, WPARAM w, LPARAM) -> INT_PTR {
    if (m == WM_INITDIALOG) return TRUE;
    if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
      EndDialog(d, LOWORD(w));
      return TRUE;
    }
    return FALSE;
  }, 0); }

// --- the pages -----------------------------------------------------------------------

void ComboEnable(HWND page, int id, int count) { EnableWindow(GetDlgItem(page, id), count > 1); }

constexpr int kLanguageCombos[3] = {536, 518, 519};
constexpr int kMemoryEdits[3] = {525, 527, 529};
constexpr int kMemoryDefaults[3] = {524, 526, 528};

void MemoryEditCheck(HWND page, int kind) {
  const std::string text = ItemText(page, kMemoryEdits[kind], 16);
  bool clamped = false;
  const int32_t value = MemoryClamp(kind, std::strtoll(text.c_str(), nullptr, 10), &clamped);
  if (clamped) {
    SetDlgItemInt(page, kMemoryEdits[kind], static_cast<UINT>(value), FALSE);
    Beep();
  }
  g_Settings.memory[kind] = value;
}

void ViewerTest(HWND page) {
  const std::string command = ItemText(page, 534);
  const UINT result = WinExec(command.c_str(), SW_SHOWNORMAL);
  if (result > 31) return;
  const UINT id = result == 2 ? 43 : result == 3 ? 44 : result == 11 ? 42 : 41;
  const std::string text = Text(id) + " :" + command;
  MessageBoxA(page, text.c_str(), Text(kStringTitle).c_str(), MB_OK | MB_ICONERROR);
}

void ViewerBrowse(HWND page) {
  std::string command = ItemText(page, 534);
  char folder[MAX_PATH] = "", file[MAX_PATH] = "";
  const size_t slash = command.find_last_of("\\/");
  CopyText(folder, sizeof folder, slash == std::string::npos ? "" : command.substr(0, slash + 1));
  CopyText(file, sizeof file, slash == std::string::npos ? command : command.substr(slash + 1));
  // The filter's parts are separated by '|' in the string table.
  std::string filter = Text(45) + '|';
  for (char& c : filter)
    if (c == '|') c = '\0';
  const std::string title = Text(46);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = page;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder[0] ? folder : nullptr;
  ofn.lpstrTitle = title.c_str();
  ofn.lpstrDefExt = "Exe";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&ofn)) return;
  CopyText(g_Settings.viewer, sizeof g_Settings.viewer, file);
  SetDlgItemTextA(page, 534, g_Settings.viewer);
}

void DesignerEnable(HWND page) {
  const BOOL on = g_Settings.designerSet;
  for (int id : {531, 539, 540}) EnableWindow(GetDlgItem(page, id), on);
}

}  // namespace

INT_PTR CALLBACK LanguagePageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (int k = 0; k < 3; ++k) {
      const LanguageList& list = g_Settings.languages[k];
      HWND combo = GetDlgItem(page, kLanguageCombos[k]);
      for (int i = 0; i < list.count; ++i)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list.entries[i].name));
      SendMessageA(combo, CB_SETCURSEL, list.selected >= 0 ? list.selected : 0, 0);
      ComboEnable(page, kLanguageCombos[k], list.count);
    }
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
    for (int k = 0; k < 3; ++k) {
      if (LOWORD(wParam) != kLanguageCombos[k]) continue;
      const auto chosen = static_cast<int32_t>(SendDlgItemMessageA(page, kLanguageCombos[k], CB_GETCURSEL, 0, 0));
      if (chosen >= 0 && chosen < g_Settings.languages[k].count) g_Settings.languages[k].selected = chosen;
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK SubsystemPageDlgProc(HWND page, UINT message, WPARAM, LPARAM) {
  SubsystemList& list = g_Settings.subsystems;
  if (message == WM_INITDIALOG) {
    for (int i = 0; i < list.count; ++i)
      SendDlgItemMessageA(page, 530, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list.entries[i].displayName));
    SendDlgItemMessageA(page, 530, CB_SETCURSEL, list.selected, 0);
    ComboEnable(page, 530, list.count);
    return TRUE;
  }
  if (message == WM_DESTROY) {
    const auto chosen = static_cast<int32_t>(SendDlgItemMessageA(page, 530, CB_GETCURSEL, 0, 0));
    if (chosen >= 0 && chosen < list.count)
      list.selected = chosen;
    else
      Beep();
  }
  return FALSE;
}

INT_PTR CALLBACK MemoryPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (int k = 0; k < 3; ++k) {
      SendDlgItemMessageA(page, kMemoryEdits[k], EM_LIMITTEXT, 9, 0);
      SetDlgItemInt(page, kMemoryEdits[k], static_cast<UINT>(g_Settings.memory[k]), FALSE);
    }
    return TRUE;
  }
  if (message == WM_COMMAND) {
    for (int k = 0; k < 3; ++k) {
      if (LOWORD(wParam) == kMemoryDefaults[k]) {
        g_Settings.memory[k] = MemoryLimitsOf(k).defaultValue;
        SetDlgItemInt(page, kMemoryEdits[k], static_cast<UINT>(g_Settings.memory[k]), FALSE);
        return TRUE;
      }
      if (LOWORD(wParam) == kMemoryEdits[k] && HIWORD(wParam) == EN_KILLFOCUS) {
        MemoryEditCheck(page, k);
        return TRUE;
      }
    }
  }
  if (message == WM_DESTROY)
    for (int k = 0; k < 3; ++k) MemoryEditCheck(page, k);
  return FALSE;
}

INT_PTR CALLBACK EditorPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageA(page, 534, CB_LIMITTEXT, 127, 0);
    IniListComboFill(GetDlgItem(page, 534), "Editor", "Editor");
    SetDlgItemTextA(page, 534, g_Settings.viewer);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    switch (LOWORD(wParam)) {
      case 538: ViewerBrowse(page); return TRUE;
      case 539: IniListRemove(GetDlgItem(page, 534), "Editor", "Editor", 127); return TRUE;
      case 540: IniListAdd(GetDlgItem(page, 534), "Editor", "Editor", 127); return TRUE;
      case 541: ViewerTest(page); return TRUE;
      default: break;
    }
  }
  if (message == WM_DESTROY) CopyText(g_Settings.viewer, sizeof g_Settings.viewer, ItemText(page, 534));
  return FALSE;
}

INT_PTR CALLBACK DesignerPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  SettingsModel& m = g_Settings;
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageA(page, 531, CB_LIMITTEXT, 127, 0);
    IniListComboFill(GetDlgItem(page, 531), "User", "Name");
    SetDlgItemTextA(page, 531, m.designer);
    CheckDlgButton(page, 532, m.designerSet ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, 533, m.askDesigner ? BST_CHECKED : BST_UNCHECKED);
    DesignerEnable(page);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    switch (LOWORD(wParam)) {
      case 532:
        m.designerSet = !m.designerSet;
        CheckDlgButton(page, 532, m.designerSet ? BST_CHECKED : BST_UNCHECKED);
        if (!m.designerSet) SetDlgItemTextA(page, 531, "*");
        DesignerEnable(page);
        return TRUE;
      case 533:
        m.askDesigner = !m.askDesigner;
        CheckDlgButton(page, 533, m.askDesigner ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
      case 539: IniListRemove(GetDlgItem(page, 531), "User", "Name", 127); return TRUE;
      case 540: IniListAdd(GetDlgItem(page, 531), "User", "Name", 127); return TRUE;
      default: break;
    }
  }
  if (message == WM_DESTROY) {
    const std::string name = m.designerSet ? ItemText(page, 531) : "*";
    CopyText(m.designer, sizeof m.designer, name.empty() ? "*" : name);
  }
  return FALSE;
}

HWND SettingsPageCreate(HWND tabControl, int32_t tab) {
  static const char* const kTemplates[kTabs] = {"SetUp_I", "SetUpII", "SetUpIII", "SetUpIV", "SetUp_V"};
  static const DLGPROC kProcs[kTabs] = {LanguagePageDlgProc, SubsystemPageDlgProc, MemoryPageDlgProc,
                                        EditorPageDlgProc, DesignerPageDlgProc};
  if (tab < 0 || tab >= kTabs) return nullptr;
  HWND page = CreateDialogParamA(g_SettingsInstance, kTemplates[tab], tabControl, kProcs[tab], 0);
  TabPagePlace(tabControl, page);
  return page;
}

INT_PTR CALLBACK SettingsMainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ReadSystemIni();
      HWND tabs = TabItemsInsert(dialog, g_SettingsInstance, kTabControl, kTabs, kTabTitles);
      TabCtrl_SetCurSel(tabs, g_Program.tab);
      g_Program.page = SettingsPageCreate(tabs, g_Program.tab);
      return TRUE;
    }
    case WM_NOTIFY:
      return TabNotifyHandle(&g_Program.page, g_SettingsInstance, kTabControl, reinterpret_cast<const NMHDR*>(lParam),
                             &g_Program.tab, SettingsPageCreate, kTabTips);
    case WM_HELP:
      HelpShow(dialog, false);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          g_Settings.save = true;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          g_Settings.save = false;
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kHelpButton: HelpShow(dialog, true); return TRUE;
        case kInfoButton: AboutBoxShow(dialog); return TRUE;
        default: break;
      }
      break;
    case WM_DESTROY:
      // The page stores its values as it goes; only then is the model complete.
      if (g_Program.page) DestroyWindow(g_Program.page);
      g_Program.page = nullptr;
      if (g_Settings.save) WriteSystemIni();
      break;
    default: break;
  }
  return FALSE;
}

LRESULT CALLBACK SettingsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      PictureTextsDraw(g_Program.picture);
      SettingsPathsSet(g_Program.programPath);
      CopyText(g_HelpFolder, sizeof g_HelpFolder, std::string(g_InstallRoot) + "Help\\");
      PostMessageA(window, WM_COMMAND, kRunDialog, 0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      BITMAP size{};
      if (g_Program.picture && GetObjectA(g_Program.picture, sizeof size, &size)) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, g_Program.picture);
        BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
      }
      EndPaint(window, &ps);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kRunDialog || LOWORD(wParam) == IDCANCEL) {
        DialogBoxParamA(g_SettingsInstance, "TarvoWin", window, SettingsMainDlgProc, 0);
        DestroyWindow(window);
        return 0;
      }
      if (LOWORD(wParam) == kInfoButton) {
        AboutBoxShow(window);
        return 0;
      }
      break;
    case WM_DESTROY:
      HtmlHelpA(nullptr, nullptr, HH_CLOSE_ALL, 0);
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int SettingsWinMain(HINSTANCE resources, const char* programPath, int show) {
  g_SettingsInstance = resources;
  g_Program = ProgramState{};
  g_Program.programPath = programPath;
  WNDCLASSA windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = SettingsWndProc;
  windowClass.hInstance = resources;
  windowClass.hIcon = LoadIconA(resources, "TarvoWin");
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  windowClass.lpszClassName = kClass;
  RegisterClassA(&windowClass);
  g_Program.picture = LoadBitmapA(resources, "TarvoWin");
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  const std::string title = Text(kStringTitle);
  BITMAP size{};
  if (g_Program.picture) GetObjectA(g_Program.picture, sizeof size, &size);
  const int width = size.bmWidth + 2 * GetSystemMetrics(SM_CXFRAME);
  const int height = size.bmHeight + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND window = CreateWindowExA(0, kClass, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, left, top,
                                width, height, nullptr, nullptr, resources, nullptr);
  if (!window) return 1;
  g_Program.window = window;
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (g_Program.picture) DeleteObject(g_Program.picture);
  g_Program.picture = nullptr;
  UnregisterClassA(kClass, resources);
  return 0;
}
