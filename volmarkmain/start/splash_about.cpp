// The start picture of the shell with its texts painted on it, the about box that every
// electrical module shows from its help menu, and the library's version text.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "splash_about.h"
#include "shell_startup.h"
#include "user_state.h"
#include "main_window_place.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

constexpr char kLibraryVersion[] = "V10.1.240212";
constexpr COLORREF kSplashBackground = RGB(159, 194, 213);
constexpr COLORREF kBrandBlue = RGB(22, 133, 198);
constexpr COLORREF kBrandShadow = RGB(140, 179, 200);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);
constexpr int32_t kOptionIec61850 = 0x400;
constexpr int32_t kOptionGost = 0x10000;

// The module title line while an about box is open.
char g_aboutTitle[256];

struct Splash {
  HBITMAP picture = nullptr;
  HBRUSH brush = nullptr;
  HFONT normal = nullptr;
  HFONT bold = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};
Splash g_splash;

int32_t Options() { return ShellHost() ? ShellHost()->SystemOptionBits : 0; }

std::string ShellString(int32_t id) {
  char text[256] = {};
  if (ShellResources()) LoadStringA(ShellResources(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

}  // namespace

uint8_t SplashCharset(const char* language) {
  if (language && std::strcmp(language, "Eng") == 0) return ANSI_CHARSET;
  if (language && std::strcmp(language, "Rus") == 0) return RUSSIAN_CHARSET;
  return EASTEUROPE_CHARSET;
}

LOGFONTA SplashFont(int32_t width, int32_t height, int32_t weight, bool italic, const char* face) {
  LOGFONTA font{};
  font.lfWidth = width;
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = italic ? 1 : 0;
  font.lfQuality = PROOF_QUALITY;
  font.lfCharSet = SplashCharset(ShellHost() ? ShellHost()->RcLanguageSuffix : nullptr);
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
  return font;
}

void SplashText(HDC dc, double x, double y, int32_t width, int32_t height, int32_t weight, bool italic,
                const char* face, const char* text) {
  const LOGFONTA logFont = SplashFont(width, height, weight, italic, face);
  HFONT font = CreateFontIndirectA(&logFont);
  HGDIOBJ old = SelectObject(dc, font);
  TextOutA(dc, static_cast<int>(x * g_splash.width), static_cast<int>(y * g_splash.height), text,
           static_cast<int>(std::strlen(text)));
  SelectObject(dc, old);
  DeleteObject(font);
}

int32_t SplashTextWidth(HDC dc, int32_t width, int32_t height, int32_t weight, bool italic, const char* face,
                        const char* text) {
  const LOGFONTA logFont = SplashFont(width, height, weight, italic, face);
  HFONT font = CreateFontIndirectA(&logFont);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  SelectObject(dc, old);
  DeleteObject(font);
  return size.cx;
}

void SplashBrandPaint(HDC dc) {
  const SplashBrand brand = SplashBrandTexts(Options(), ShellString(1));
  const UINT align = SetTextAlign(dc, TA_CENTER | TA_TOP);
  // The texts stand centred at x; one that would run over the picture's edge is set in
  // a smaller font, so that it shows whole.
  auto text = [dc](double x, double y, int32_t w, int32_t h, COLORREF colour, const std::string& s) {
    SetTextColor(dc, colour);
    const int32_t room = static_cast<int32_t>(2 * std::min(x, 1.0 - x) * g_splash.width) - 4;
    const int32_t wide = SplashTextWidth(dc, w, h, FW_BOLD, true, "Arial Black", s.c_str());
    if (room > 0 && wide > room) {
      w = std::max(1, w * room / wide);
      h = std::max(1, h * room / wide);
    }
    SplashText(dc, x, y, w, h, FW_BOLD, true, "Arial Black", s.c_str());
  };
  text(0.64, 0.01, 16, 36, kBrandBlue, "TarvoCAD");
  text(0.646, 0.102, 22, 48, kBrandShadow, "VOLMARK");
  text(0.64, 0.096, 22, 48, kBrandBlue, "VOLMARK");
  text(0.64, 0.21, 10, 30, kBrandBlue, brand.edition);
  text(0.64, 0.45, 8, 24, kBrandBlue, ShellString(87));
  text(0.646, 0.306, 22, 48, RGB(112, 112, 112), brand.version);
  text(0.64, 0.3, 22, 48, kDarkRed, brand.version);
  if (HBITMAP corner = LoadBitmapA(ShellResources(), "TarvoBas")) {
    BITMAP info{};
    GetObjectA(corner, sizeof info, &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, corner);
    BitBlt(dc, g_splash.width - 52 - info.bmWidth, g_splash.height - 2 - info.bmHeight, info.bmWidth,
           info.bmHeight, source, 0, 0, SRCAND);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(corner);
  }
  if (brand.corner) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(171, 198, 215));
    text(0.864, 0.944, 10, 26, kBrandShadow, "+IEC 61850");
    SetBkMode(dc, TRANSPARENT);
    text(0.86, 0.94, 10, 26, kBrandBlue, "+IEC 61850");
  }
  SetTextAlign(dc, align);
}

namespace {

void PaintFixedTexts() {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, g_splash.picture);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SetTextColor(dc, RGB(0, 0, 0));
  SplashText(dc, 0.02, 0.53, 10, 28, FW_BOLD, false, "Arial Black", ShellString(88).c_str());
  const int32_t lines[] = {97, 96, 95, 94, 93, 92};
  for (int32_t i = 0; i < 6; ++i)
    SplashText(dc, 0.02, 0.62 + 0.045 * i, 6, 16, FW_NORMAL, false, "Arial", ShellString(lines[i]).c_str());
  SetTextColor(dc, kDarkRed);
  SplashText(dc, 0.02, 0.9, 8, 26, FW_NORMAL, false, "Arial Black", ShellString(91).c_str());
  SplashBrandPaint(dc);
  SelectObject(dc, old);
  DeleteDC(dc);
}

void PlaceControl(HWND dialog, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (HWND control = GetDlgItem(dialog, id)) MoveWindow(control, x, y, w, h, TRUE);
}

}  // namespace

void SplashPlace(HWND dialog, const RECT& area) {
  const int32_t fx = GetSystemMetrics(SM_CXDLGFRAME);
  const int32_t fy = GetSystemMetrics(SM_CYDLGFRAME);
  const int32_t W = g_splash.width, H = g_splash.height;
  const int32_t x = (area.left + area.right) / 2 - W / 2;
  const int32_t y = (area.top + area.bottom) / 2 - H / 2 - (fx + fy) / 2 - 53;
  MoveWindow(dialog, x, y, W, H + fx + fy + 5 * fy + 107, FALSE);
}

void SplashLayout(HWND dialog) {
  RECT saved{};
  const int32_t top = GetSystemMetrics(SM_YVIRTUALSCREEN) - 16;
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN) - 16;
  const int32_t height = GetSystemMetrics(SM_CYMAXTRACK) + 16;
  const int32_t width = GetSystemMetrics(SM_CXMAXTRACK) + 16;
  UserState_Int("WindowSize", "Top", "%i", 0, &saved.top, 0, top, height);
  UserState_Int("WindowSize", "Left", "%i", 0, &saved.left, 0, left, width);
  UserState_Int("WindowSize", "Right", "%i", 0, &saved.right, 0, left, width);
  UserState_Int("WindowSize", "Bottom", "%i", 0, &saved.bottom, 0, top, height);
  const int32_t frameX = GetSystemMetrics(SM_CXFRAME);
  const int32_t frameY = GetSystemMetrics(SM_CYFRAME);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromPoint(POINT{saved.left + 2 * frameX + 1, saved.top + 2 * frameY + 1},
                                   MONITOR_DEFAULTTONEAREST),
                  &monitor);
  // The main window is moved to its saved place only at its first paint, after this, and
  // the graphic base fits that place to the screens by rules of its own (a lost or small
  // rectangle opens maximised): centred on the raw saved rectangle the picture, and the
  // selection laid over it, stood off the window's middle, by a different amount at every
  // start as the saved rectangle changed. The place the window will take is the one to use.
  RECT opens{};
  MainWindowOpenRect(&opens);
  const bool known = opens.right - opens.left > 200 && opens.bottom - opens.top > 200;
  const RECT area = known ? opens
                          : SplashArea(saved, monitor.rcWork, frameX, frameY, GetSystemMetrics(SM_CXSCREEN),
                                       GetSystemMetrics(SM_CYSCREEN));

  g_splash.picture = LoadBitmapA(ShellResources(), "TarvoWin");
  BITMAP info{};
  if (g_splash.picture) GetObjectA(g_splash.picture, sizeof info, &info);
  g_splash.width = info.bmWidth;
  g_splash.height = info.bmHeight;
  SplashPlace(dialog, area);

  const int32_t fx = GetSystemMetrics(SM_CXDLGFRAME);
  const int32_t W = g_splash.width, H = g_splash.height;
  const int32_t inner = W - 2 * fx;
  const int32_t rowY = H + 8;
  const int32_t lineW = inner * 3 / 8;
  PlaceControl(dialog, 103, 0, rowY, lineW, 8);
  PlaceControl(dialog, 101, lineW, rowY - 5, inner / 4, 18);
  PlaceControl(dialog, 104, lineW + inner / 4, rowY, inner - lineW - inner / 4, 8);
  PlaceControl(dialog, 3204, 0, rowY + 16, inner, 103);
  PlaceControl(dialog, 3205, 0, rowY + 16 + 103, inner / 2, 16);

  if (g_splash.picture) PaintFixedTexts();
  const LOGFONTA normal = SplashFont(6, 16, FW_NORMAL, false, "Arial");
  const LOGFONTA bold = SplashFont(6, 16, FW_BOLD, false, "Arial");
  g_splash.normal = CreateFontIndirectA(&normal);
  g_splash.bold = CreateFontIndirectA(&bold);
  SendDlgItemMessageA(dialog, 3204, WM_SETFONT, reinterpret_cast<WPARAM>(g_splash.normal), 0);
  SendDlgItemMessageA(dialog, 3205, WM_SETFONT, reinterpret_cast<WPARAM>(g_splash.normal), 0);
  SendDlgItemMessageA(dialog, 101, WM_SETFONT, reinterpret_cast<WPARAM>(g_splash.bold), 0);
}

void SplashPaint(HWND dialog) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(dialog, &paint);
  if (g_splash.picture) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, g_splash.picture);
    BitBlt(dc, 0, 0, g_splash.width, g_splash.height, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }
  EndPaint(dialog, &paint);
  char version[32] = {};
  GetVersionTxt(version, sizeof version - 1);
  SetDlgItemTextA(dialog, 101, version);
}

void SplashBrushCreate() { g_splash.brush = CreateSolidBrush(kSplashBackground); }

INT_PTR SplashColour(UINT message, WPARAM wParam) {
  if (!g_splash.brush) return 0;
  if (message == WM_CTLCOLORSTATIC) {
    SetBkColor(reinterpret_cast<HDC>(wParam), kSplashBackground);
  }
  return reinterpret_cast<INT_PTR>(g_splash.brush);
}

void SplashRelease() {
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(g_splash.brush), static_cast<HGDIOBJ>(g_splash.picture),
                         static_cast<HGDIOBJ>(g_splash.normal), static_cast<HGDIOBJ>(g_splash.bold)})
    if (object) DeleteObject(object);
  g_splash = Splash{};
}

void AboutTitleCompose(HINSTANCE instance, int32_t titleId, const char* version) {
  const size_t versionLength = version ? std::strlen(version) : 0;
  const int32_t room = versionLength < 255 ? static_cast<int32_t>(255 - versionLength) : 0;
  std::memset(g_aboutTitle, 0, sizeof g_aboutTitle);
  if (room > 0) LoadStringA(instance, static_cast<UINT>(titleId), g_aboutTitle, room);
  // The whole line stays within the buffer however long the version is.
  const size_t used = std::strlen(g_aboutTitle);
  std::snprintf(g_aboutTitle + used, sizeof g_aboutTitle - used, " %s%s", version ? version : "",
                (Options() & kOptionGost) ? "+GOST Standard" : "");
}

const char* AboutTitle() { return g_aboutTitle; }

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      SetDlgItemTextA(dialog, 3204, g_aboutTitle);
      char own[128] = {};
      GetDlgItemTextA(dialog, 1701, own, sizeof own);
      char base[64] = {};
      GetBaseSystemVersion(base, sizeof base);
      char line[256];
      std::snprintf(line, sizeof line, "%s %s", own, base);
      SetDlgItemTextA(dialog, 1701, line);
      std::snprintf(line, sizeof line, "%s %s", ShellString(1).c_str(), kLibraryVersion);
      SetDlgItemTextA(dialog, 1690, line);
      return TRUE;
    }
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      (void)wParam;
      EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace volmark

TARVO_EXPORT void GetVersionTxt(char* buffer, int32_t length) {
  if (!buffer || length <= 0) return;
  std::strncpy(buffer, volmark::kLibraryVersion, static_cast<size_t>(length));
}

TARVO_EXPORT INT_PTR BoxAbout(HWND owner, HINSTANCE instance, int32_t titleId, const char* version) {
  volmark::AboutTitleCompose(instance, titleId, version);
  return DialogBoxParamA(volmark::ShellResources(), "AboutBox", owner, volmark::AboutDlgProc, 0);
}
