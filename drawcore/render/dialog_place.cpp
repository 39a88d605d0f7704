// Dialog placement on the monitor work areas, beside points and areas of the drawing
// window, and combo text histories.
#include "dialog_place.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "coordinates.h"
#include "../base/base_messages.h"
#include "../base/context.h"

using drawbase::Host;

using namespace drawbase;

namespace {

RECT WorkAreaNear(int32_t x, int32_t y) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  HMONITOR monitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
  if (!monitor || !GetMonitorInfoA(monitor, &info)) {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return info.rcWork;
}

// Moves the window with repainting, keeping its size, never left of or above the
// virtual screen (a monitor left of the primary one has negative coordinates).
void MoveOntoVirtualScreen(HWND window, int32_t left, int32_t top, int32_t width, int32_t height) {
  left = std::max(left, static_cast<int32_t>(GetSystemMetrics(SM_XVIRTUALSCREEN)));
  top = std::max(top, static_cast<int32_t>(GetSystemMetrics(SM_YVIRTUALSCREEN)));
  MoveWindow(window, left, top, width, height, TRUE);
}

// A rectangle of the main window's client area in screen coordinates.
RECT ClientAreaOnScreen(const RECT& clientArea) {
  POINT corners[2] = {{clientArea.left, clientArea.top}, {clientArea.right, clientArea.bottom}};
  ClientToScreen(Host()->MainWindowHandle, &corners[0]);
  ClientToScreen(Host()->MainWindowHandle, &corners[1]);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// The given area, or without one the drawing window's client rectangle on the screen.
RECT PlacementArea(const RECT* area) { return area ? *area : ClientAreaOnScreen(Host()->WorkAreaRect); }

void HistoryPath(const char* iniFile, char* path, size_t size) {
  std::snprintf(path, size, "%sTarvoWin32\\UserSettings\\%s", Host()->InstallationRoot,
                iniFile ? iniFile : "");
}

// The history's texts end at the first key that is missing, empty or starts with ".".
bool HistoryRead(const char* section, const char* path, int i, char* text, size_t size) {
  char key[24];
  std::snprintf(key, sizeof key, "Modul%i", i);
  GetPrivateProfileStringA(section, key, ".", text, static_cast<DWORD>(size), path);
  return text[0] && text[0] != '.';
}

void HistoryWrite(const char* section, const char* path, int i, const char* text) {
  char key[24];
  std::snprintf(key, sizeof key, "Modul%i", i);
  WritePrivateProfileStringA(section, key, text, path);
}

}  // namespace

TARVO_EXPORT void MoveDialogBoxToPoint(int32_t* x, int32_t* y, int32_t width, int32_t height) {
  if (!x || !y) return;
  const RECT w = WorkAreaNear(*x + width / 2, *y + height / 2);
  const int fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  if (*x + fx + width > w.right) *x = w.right - fx - width;
  if (*y + fy + height > w.bottom) *y = w.bottom - fy - height;
  if (*x - fx < w.left) *x = w.left + fx;
  if (*y - fy < w.top) *y = w.top - fy;
}

TARVO_EXPORT int32_t MoveDialogBoxToPoint_EX(int32_t* p) {
  if (!p) return 0;
  int32_t x = p[0], y = p[1], width = p[2], height = p[3];
  RECT b = WorkAreaNear(x + width / 2, y + height / 2);
  if (width >= b.right - b.left || height >= b.bottom - b.top) {
    const int sx = 2 * GetSystemMetrics(SM_CXFRAME), sy = 2 * GetSystemMetrics(SM_CYFRAME);
    b = RECT{b.left - sx, b.top - sy, b.right + sx, b.bottom + sy};
    if (width > b.right - b.left) width = b.right - b.left;
    if (height > b.bottom - b.top) height = b.bottom - b.top;
  }
  if (x + width > b.right) x = b.right - width;
  if (y + height > b.bottom) y = b.bottom - height;
  if (x < b.left) x = b.left;
  if (y < b.top) y = b.top;
  const int32_t changed = x != p[0] || y != p[1] || width != p[2] || height != p[3];
  p[0] = x, p[1] = y, p[2] = width, p[3] = height;
  return changed;
}

TARVO_EXPORT int32_t MoveDialogBoxToPoint_EXtend(int32_t* x, int32_t* y, int32_t* width,
                                                 int32_t* height) {
  if (!x || !y || !width || !height) return 0;
  int32_t p[4] = {*x, *y, *width, *height};
  if (!MoveDialogBoxToPoint_EX(p)) return 0;
  *x = p[0], *y = p[1], *width = p[2], *height = p[3];
  return p[3];
}

TARVO_EXPORT void CheckDialogBoxInMultiMonitorScreen(HWND window) {
  RECT r{};
  if (!GetWindowRect(window, &r)) return;
  const RECT wa = WorkAreaNear(r.left + GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXDLGFRAME),
                               r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYDLGFRAME));
  const int fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  const int w = r.right - r.left, h = r.bottom - r.top;
  int left = r.left, top = r.top;
  if (left + w + fx > wa.right) left = wa.right - w - fx;
  if (top + h + fy > wa.bottom) top = wa.bottom - h - fy;
  if (left - fx < wa.left) left = wa.left + fx;
  if (top - fy < wa.top) top = wa.top - fy;
  if (left != r.left || top != r.top) MoveWindow(window, left, top, w, h, FALSE);
}

TARVO_EXPORT void DlgWindowSizeMove(HWND window, const POINT* offset, const POINT* position,
                                    const RECT* bounds) {
  RECT r{};
  if (!offset || !position || !bounds || !GetWindowRect(window, &r)) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  int x = position->x - offset->x;
  if (bounds->right < position->x + w - offset->x) x = bounds->right - w;
  if (x < bounds->left) x = bounds->left;
  if (x < GetSystemMetrics(SM_XVIRTUALSCREEN)) x = GetSystemMetrics(SM_XVIRTUALSCREEN);
  int y = position->y - offset->y;
  if (bounds->bottom < position->y + h - offset->y) y = bounds->bottom - h;
  if (y < bounds->top) y = bounds->top;
  if (y < GetSystemMetrics(SM_YVIRTUALSCREEN)) y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  MoveWindow(window, x, y, w, h, TRUE);
}

TARVO_EXPORT void DlgPlaceBesideWindow(HWND dialog, HWND reference) {
  RECT client{}, ref{};
  if (!reference || !GetClientRect(dialog, &client) || !GetWindowRect(reference, &ref)) return;
  const int width = client.right + 2 * (GetSystemMetrics(SM_CXDLGFRAME) + GetSystemMetrics(SM_CXFRAME));
  const int height = client.bottom + 2 * (GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYFRAME)) +
                     GetSystemMetrics(SM_CYCAPTION);
  int32_t x = ref.right;
  int32_t y = ref.top + (ref.bottom - ref.top) / 2 - height / 2;
  MoveDialogBoxToPoint(&x, &y, width, height);
  MoveWindow(dialog, x, y, width, height, TRUE);
}

TARVO_EXPORT void DlgWindowRectGet(HWND window, RECT* rect) {
  if (rect) GetWindowRect(window, rect);
}

TARVO_EXPORT int32_t DlgPlacementTrack(HWND dialog, RECT* last, int32_t minWidth,
                                       int32_t minHeight, POINT* position, SIZE* size) {
  RECT r{};
  if (!last || !position || !size || !GetWindowRect(dialog, &r)) return 0;
  const bool sameEnd = r.right == last->right && r.bottom == last->bottom;
  if (sameEnd && r.left == last->left && r.top == last->top && position->x == r.left &&
      position->y == r.top)
    return 0;
  if (!sameEnd) *position = POINT{r.left, r.top};
  size->cx = r.right - r.left;
  size->cy = r.bottom - r.top;
  if (size->cx < minWidth) size->cx = minWidth;
  if (size->cy < minHeight) size->cy = minHeight;
  *last = r;
  return 1;
}

TARVO_EXPORT int32_t SetSizeableDlgMaxSize(HWND dialog, MINMAXINFO* info) {
  HWND main = Host()->MainWindowHandle;
  MONITORINFO a{}, b{};
  a.cbSize = b.cbSize = sizeof a;
  if (!info || !main || !GetMonitorInfoA(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &a) ||
      !GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &b) ||
      !(a.dwFlags & MONITORINFOF_PRIMARY) || !(b.dwFlags & MONITORINFOF_PRIMARY))
    return 1;
  const RECT d = Host()->WorkAreaRect;
  info->ptMaxSize = POINT{d.right - d.left - 1, d.bottom - d.top - 1};
  POINT corner{d.left, d.top};
  ClientToScreen(main, &corner);
  info->ptMaxPosition = corner;
  return 0;
}

TARVO_EXPORT void DlgCentreInArea(HWND window, HWND reference, int32_t x0, int32_t y0,
                                  int32_t x1, int32_t y1, RECT* out) {
  RECT r{};
  if (!GetWindowRect(window, &r)) return;
  POINT a{x0, y0}, b{x1, y1};
  ClientToScreen(reference, &a);
  ClientToScreen(reference, &b);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int left = std::max(a.x + (b.x - a.x - w) / 2, GetSystemMetrics(SM_XVIRTUALSCREEN));
  const int top = std::max(a.y + (b.y - a.y - h) / 2, GetSystemMetrics(SM_YVIRTUALSCREEN));
  if (out) *out = RECT{left, top, left + w, top + h};
  MoveOntoVirtualScreen(window, left, top, w, h);
}

TARVO_EXPORT void DialogBoxKozepre(HWND window, HWND dialog) {
  RECT over{}, r{};
  if (!GetWindowRect(window, &over) || !GetWindowRect(dialog, &r)) return;
  const int32_t w = r.right - r.left, h = r.bottom - r.top;
  // Centred over a small or low window a large dialog would reach past the screen's
  // edge: it stays on the monitor of the window's middle, its caption kept on it first.
  const RECT a = WorkAreaNear((over.left + over.right) / 2, (over.top + over.bottom) / 2);
  const int32_t x = std::max(std::min(over.left + (over.right - over.left - w) / 2, a.right - w), a.left);
  const int32_t y = std::max(std::min(over.top + (over.bottom - over.top - h) / 2, a.bottom - h), a.top);
  MoveOntoVirtualScreen(dialog, x, y, w, h);
}

TARVO_EXPORT void DialogBoxPontMelleIgazit(HWND dialog, const POINT* point, const int32_t* gap,
                                           const RECT* area) {
  RECT r{};
  if (!point || !GetWindowRect(dialog, &r)) return;
  const RECT a = PlacementArea(area);
  const int32_t w = r.right - r.left, h = r.bottom - r.top, g = gap ? *gap : 0;
  int32_t x = point->x + g / 2;
  if (x + w > a.right) x = point->x - g / 2 - w;
  x = std::max(x, static_cast<int32_t>(a.left));
  int32_t y = point->y - h / 2;
  if (y + h > a.bottom) y = a.bottom - h;
  y = std::max(y, static_cast<int32_t>(a.top));
  MoveOntoVirtualScreen(dialog, x, y, w, h);
}

TARVO_EXPORT void DialogBoxPontraIgazit(HWND dialog, const POINT* dialogPoint,
                                        const POINT* screenPoint, const RECT* clientArea) {
  const RECT a = clientArea ? ClientAreaOnScreen(*clientArea) : PlacementArea(nullptr);
  DlgWindowSizeMove(dialog, dialogPoint, screenPoint, &a);
}

TARVO_EXPORT void DialogBoxTeruletMelleIgazit(HWND dialog, const double* points, int32_t gap,
                                              const RECT* area) {
  RECT r{};
  if (!points || !GetWindowRect(dialog, &r)) return;
  const RECT a = PlacementArea(area);
  int32_t left = a.right, right = a.left, top = a.bottom, bottom = a.top;
  for (int i = 0; i < 4; ++i) {
    int32_t px = 0, py = 0;
    PointFromUserToSreen(&points[2 * i], &points[2 * i + 1], &px, &py);
    left = std::min(left, px), right = std::max(right, px);
    top = std::min(top, py), bottom = std::max(bottom, py);
  }
  // The box never reaches beyond the area.
  left = std::max(left, static_cast<int32_t>(a.left)), right = std::min(right, static_cast<int32_t>(a.right));
  top = std::max(top, static_cast<int32_t>(a.top)), bottom = std::min(bottom, static_cast<int32_t>(a.bottom));
  const int32_t w = r.right - r.left, h = r.bottom - r.top;
  int32_t x = right + gap;
  if (x + w > a.right) x = left - w - gap;
  x = std::max(x, static_cast<int32_t>(a.left));
  int32_t y = (top + bottom) / 2 + Host()->WorkAreaScreenRect.top - h / 2;
  if (y + h > a.bottom) y = a.bottom - h;
  y = std::max(y, static_cast<int32_t>(a.top));
  MoveOntoVirtualScreen(dialog, x, y, w, h);
}

TARVO_EXPORT void ComboTextHistoryAdd(HWND dialog, int32_t comboId, const char* section,
                                      const char* iniFile, int32_t maxLength, int32_t* changed) {
  char text[1024] = {};
  if (maxLength <= 0) return;
  const int size = maxLength + 1 < static_cast<int>(sizeof text) ? maxLength + 1 : sizeof text;
  GetDlgItemTextA(dialog, comboId, text, size);
  if (!text[0]) return;
  HWND combo = GetDlgItem(dialog, comboId);
  if (SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(text)) != CB_ERR)
    return;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  if (count == CB_ERR) return;
  char path[MAX_PATH + 64];
  HistoryPath(iniFile, path, sizeof path);
  HistoryWrite(section, path, static_cast<int>(count), text);
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  if (changed) *changed = 1;
}

TARVO_EXPORT void ComboTextHistoryStore(HWND dialog, int32_t comboId, const char* section,
                                        const char* iniFile, int32_t maxLength, int32_t* changed) {
  char text[1024] = {};
  if (maxLength <= 0) return;
  const int size = maxLength + 1 < static_cast<int>(sizeof text) ? maxLength + 1 : sizeof text;
  GetDlgItemTextA(dialog, comboId, text, size);
  HWND combo = GetDlgItem(dialog, comboId);
  if (!text[0] || SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text)) == CB_ERR)
    return;
  char path[MAX_PATH + 64];
  HistoryPath(iniFile, path, sizeof path);
  char stored[72];
  for (int i = 0; HistoryRead(section, path, i, stored, sizeof stored); ++i) {
    char key[24];
    std::snprintf(key, sizeof key, "Modul%i", i);
    WritePrivateProfileStringA(section, key, nullptr, path);
  }
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  int next = 0;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, i, 0);
    if (length < 0 || length >= static_cast<LRESULT>(sizeof stored) * 16) continue;
    char item[1152] = {};
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
    if (std::strcmp(item, text) != 0) HistoryWrite(section, path, next++, item);
  }
  ComboTextHistoryLoad(dialog, comboId, section, iniFile);
  if (changed) *changed = 1;
}

TARVO_EXPORT int32_t ComboTextHistoryLoad(HWND dialog, int32_t comboId, const char* section,
                                          const char* iniFile) {
  HWND combo = GetDlgItem(dialog, comboId);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  char path[MAX_PATH + 64];
  HistoryPath(iniFile, path, sizeof path);
  char text[72];
  int32_t loaded = 0;
  while (HistoryRead(section, path, loaded, text, sizeof text)) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ++loaded;
  }
  return loaded;
}
