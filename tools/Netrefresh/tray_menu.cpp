#include "tray_menu.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "refresh_connection.h"
#include "refresh_setup_dialog.h"
#include "update_history_dialog.h"
#include "update_state.h"
#include "updater_frame.h"

namespace {

constexpr UINT kTrayId = 1;
constexpr char kMenuClass[] = "TarvoCAD Refresh System Menu";

struct TrayEntry {
  UINT id;  // 0: a separator
  const char* bitmapName;
  HBITMAP bitmap;
  bool bold;
  std::string text;
};

struct TrayMenuState {
  TrayEntry entries[9];
  HFONT dialogFont = nullptr;
  HFONT boldFont = nullptr;
  bool endRequested = false;
};
TrayMenuState* g_Menu = nullptr;

// The icon's tip: at most 127 characters, as the notification area keeps it.
void TipCopy(NOTIFYICONDATAA& data, const char* text) {
  std::strncpy(data.szTip, text ? text : "", sizeof data.szTip - 1);
  data.szTip[sizeof data.szTip - 1] = '\0';
}

NOTIFYICONDATAA IconData(UINT flags) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = g_Updater.mainWindow;
  data.uID = kTrayId;
  data.uFlags = flags;
  return data;
}

// The entry's bitmap with its light gray made the menu's colour, once before its first use.
HBITMAP EntryBitmap(const char* name) {
  HBITMAP bitmap = LoadBitmapA(g_RefreshInstance, name);
  if (!bitmap) return nullptr;
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF menu = GetSysColor(COLOR_MENU);
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x)
      if (GetPixel(dc, x, y) == RGB(192, 192, 192)) SetPixel(dc, x, y, menu);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap) GetObjectA(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

const char* FirstEntryText() {
  const int done = g_Updater.doneWork;
  if (!(done & kWorkSearch)) return "Frissítések keresése..."_cp.c_str();
  if (!(done & (kWorkDownload | kWorkInstall))) return "Frissítések letöltése és telepítése..."_cp.c_str();
  if ((done & (kWorkSearch | kWorkDownload | kWorkInstall)) == (kWorkSearch | kWorkDownload | kWorkInstall))
    return "Frissítések..."_cp.c_str();
  return "Frissítések telepítése..."_cp.c_str();
}

void MenuCommand(HWND menuWindow, UINT id) {
  const bool busy = UpdaterBusy();
  switch (id) {
    case 32001:
      if (busy) {
        MessageBeep(0);
      } else {
        UpdaterToFront();
        UpdaterSearchDialogOpen();
      }
      break;
    case 32002:
      if (busy) {
        MessageBeep(0);
      } else {
        g_Updater.interactionBusy = 1;
        ShowWindow(g_Updater.mainWindow, SW_SHOWNORMAL);
        RefreshHistoryShow(g_Updater.mainWindow);
        ShowWindow(g_Updater.mainWindow, SW_HIDE);
        g_Updater.interactionBusy = 0;
      }
      break;
    case 32003:
      ShowWindow(g_Updater.mainWindow, SW_SHOWNORMAL);
      RefreshSetupShow(g_Updater.mainWindow, g_Updater.settingsFile.c_str());
      ShowWindow(g_Updater.mainWindow, SW_HIDE);
      break;
    case 32004:
      UpdaterHelpShow(menuWindow, 100);
      break;
    case 32005:
      if (busy) {
        MessageBeep(0);
      } else {
        g_UpdateCancel = true;
        g_Menu->endRequested = true;
      }
      break;
    default:  // 32006 only closes the menu
      break;
  }
  DestroyWindow(menuWindow);
}

}  // namespace

void SetTrayIcon(const char* tip) {
  if (!g_Updater.mainWindow) return;
  NOTIFYICONDATAA data = IconData(NIF_TIP);
  TipCopy(data, tip);
  Shell_NotifyIconA(NIM_MODIFY, &data);
}

void TrayIconAdd(const char* tip) {
  NOTIFYICONDATAA data = IconData(NIF_MESSAGE | NIF_ICON | NIF_TIP);
  data.uCallbackMessage = kTrayCallbackMessage;
  data.hIcon = LoadIconA(g_RefreshInstance, "TarvoEarth");
  TipCopy(data, tip);
  Shell_NotifyIconA(NIM_ADD, &data);
}

void TrayIconRemove() {
  NOTIFYICONDATAA data = IconData(0);
  Shell_NotifyIconA(NIM_DELETE, &data);
}

void TrayBalloonShow(const char* title, const char* text, const char* tip) {
  NOTIFYICONDATAA data = IconData(NIF_INFO | NIF_TIP);
  TipCopy(data, tip);
  std::strncpy(data.szInfo, text, sizeof data.szInfo - 1);
  std::strncpy(data.szInfoTitle, title, sizeof data.szInfoTitle - 1);
  data.uTimeout = 5000;
  data.dwInfoFlags = NIIF_INFO;
  Shell_NotifyIconA(NIM_MODIFY, &data);
}

void TrayMenuItemDraw(const DRAWITEMSTRUCT& item) {
  const TrayEntry& entry = *reinterpret_cast<const TrayEntry*>(item.itemData);
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  if (!entry.id) {
    const int middle = (r.top + r.bottom) / 2;
    HPEN gray = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, gray);
    MoveToEx(dc, r.left, middle, nullptr);
    LineTo(dc, r.right, middle);
    SelectObject(dc, white);
    MoveToEx(dc, r.left, middle + 1, nullptr);
    LineTo(dc, r.right, middle + 1);
    SelectObject(dc, old);
    DeleteObject(gray);
    DeleteObject(white);
    return;
  }
  const bool selected = item.itemState & ODS_SELECTED;
  const bool grayed = item.itemState & (ODS_GRAYED | ODS_DISABLED);
  COLORREF background = GetSysColor(COLOR_MENU), text = GetSysColor(COLOR_MENUTEXT);
  if (selected && grayed) {
    background = GetSysColor(COLOR_BTNFACE);
  } else if (selected) {
    background = GetSysColor(COLOR_HIGHLIGHT);
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  const SIZE picture = BitmapSize(entry.bitmap);
  if (entry.bitmap) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, entry.bitmap);
    BitBlt(dc, r.left + 2, r.top + 2, picture.cx, picture.cy, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    if (selected) {
      const RECT frame{r.left + 1, r.top + 1, r.left + 3 + picture.cx, r.top + 3 + picture.cy};
      HPEN light = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
      HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
      HGDIOBJ oldPen = SelectObject(dc, light);
      MoveToEx(dc, frame.left, frame.bottom, nullptr);
      LineTo(dc, frame.left, frame.top);
      LineTo(dc, frame.right, frame.top);
      SelectObject(dc, dark);
      LineTo(dc, frame.right, frame.bottom);
      LineTo(dc, frame.left, frame.bottom);
      SelectObject(dc, oldPen);
      DeleteObject(light);
      DeleteObject(dark);
    }
  }
  HGDIOBJ oldFont = SelectObject(dc, entry.bold && g_Menu->boldFont ? g_Menu->boldFont : g_Menu->dialogFont);
  SetBkMode(dc, TRANSPARENT);
  RECT place{r.left + 2 + picture.cx + 7, r.top, r.right, r.bottom};
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
  if (grayed) {
    RECT shifted{place.left + 1, place.top + 1, place.right + 1, place.bottom + 1};
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, entry.text.c_str(), -1, &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  } else {
    SetTextColor(dc, text);
  }
  DrawTextA(dc, entry.text.c_str(), -1, &place, format);
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK TrayMenuWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      const TrayEntry& entry = *reinterpret_cast<const TrayEntry*>(measure->itemData);
      if (!entry.id) {
        measure->itemHeight = 9;
        measure->itemWidth = 10;
        return TRUE;
      }
      const SIZE picture = BitmapSize(entry.bitmap);
      HDC dc = GetDC(window);
      HGDIOBJ old = SelectObject(dc, entry.bold && g_Menu->boldFont ? g_Menu->boldFont : g_Menu->dialogFont);
      SIZE text{};
      GetTextExtentPoint32A(dc, entry.text.c_str(), static_cast<int>(entry.text.size()), &text);
      SelectObject(dc, old);
      ReleaseDC(window, dc);
      measure->itemHeight = static_cast<UINT>(std::max<LONG>(picture.cy, text.cy) + 4);
      measure->itemWidth = static_cast<UINT>(picture.cx + text.cx + 10);
      return TRUE;
    }
    case WM_DRAWITEM:
      TrayMenuItemDraw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      MenuCommand(window, LOWORD(wParam));
      return 0;
    case WM_NULL:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void TrayMenuShow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TrayMenuWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kMenuClass;
    registered = RegisterClassA(&wc) != 0;
    if (!registered) return;
  }
  HWND menuWindow = CreateWindowExA(0, kMenuClass, "TarvoCAD Frissítési központ menü"_cp.c_str(), WS_POPUP, 0, 0, 0,
                                    0, g_Updater.mainWindow, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!menuWindow) return;
  TrayMenuState state;
  g_Menu = &state;
  // The information box, never shown, lends the menu its dialog font.
  HWND about = CreateDialogParamA(g_RefreshInstance, "AboutBox", menuWindow, UpdaterAboutDlgProc, 0);
  state.dialogFont = about ? reinterpret_cast<HFONT>(SendMessageA(about, WM_GETFONT, 0, 0)) : nullptr;
  if (!state.dialogFont) state.dialogFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTA bold{};
  bold.lfHeight = -11;
  bold.lfWeight = 600;
  bold.lfCharSet = EASTEUROPE_CHARSET;
  std::strcpy(bold.lfFaceName, "MS Sans Serif");
  state.boldFont = CreateFontIndirectA(&bold);

  const bool busy = UpdaterBusy();
  const bool working = g_Updater.workerRunning != 0;
  struct Row {
    UINT id;
    const char* bitmap;
    const char* text;
    bool grayed;
  };
  const Row rows[9] = {
      {32001, "Download", FirstEntryText(), busy},
      {32002, "Last", "Frissítések története..."_cp.c_str(), busy},
      {0, nullptr, "", false},
      {32003, "SetUp", "Beállítások..."_cp.c_str(), false},
      {32004, "UserGiude", "Tarvo frissítés kézikönyv"_cp.c_str(), false},
      {0, nullptr, "", false},
      {32005, "Stop", "Frissítés leállítása"_cp.c_str(), busy},
      {0, nullptr, "", false},
      {32006, nullptr, "Kilépés"_cp.c_str(), working},
  };
  HMENU menu = CreatePopupMenu();
  for (int i = 0; i < 9; ++i) {
    TrayEntry& entry = state.entries[i];
    entry.id = rows[i].id;
    entry.bitmapName = rows[i].bitmap;
    entry.bitmap = rows[i].bitmap ? EntryBitmap(rows[i].bitmap) : nullptr;
    entry.bold = i == 0;
    entry.text = rows[i].text;
    const UINT flags = MF_OWNERDRAW | (entry.id ? (rows[i].grayed ? MF_GRAYED : MF_ENABLED) : MF_SEPARATOR);
    AppendMenuA(menu, flags, entry.id, reinterpret_cast<LPCSTR>(&entry));
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  SetForegroundWindow(menuWindow);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, menuWindow, nullptr);
  PostMessageA(menuWindow, WM_NULL, 0, 0);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DestroyMenu(menu);
  for (TrayEntry& entry : state.entries)
    if (entry.bitmap) DeleteObject(entry.bitmap);
  if (state.boldFont) DeleteObject(state.boldFont);
  if (about && IsWindow(about)) DestroyWindow(about);
  g_Menu = nullptr;
  if (state.endRequested) DestroyWindow(g_Updater.mainWindow);
}
