#include "frame/dialog_pos.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "dialog_place.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "win32_user_commdlg.h"

namespace modulekit {

namespace {

// The settings file is the source only for the first opening of each dialog in the
// module's run: later openings keep what the user did since. Each dialog keeps its own
// section, so each section is read once (section names, as in the file, in any case).
std::set<std::string> g_posRead;
std::set<std::string> g_sizeRead;

bool FirstRead(std::set<std::string>& read, const char* section) {
  std::string key = section ? section : "";
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return read.insert(key).second;
}
HWND g_anchor = nullptr;
std::string g_buttonText;
bool g_restricted = false;

int32_t FrameWidth() { return 2 * (GetSystemMetrics(SM_CXDLGFRAME) + GetSystemMetrics(SM_CXFRAME)); }
int32_t FrameHeight() {
  return GetSystemMetrics(SM_CYCAPTION) + 2 * (GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYFRAME));
}

// A child's rectangle in its dialog's client coordinates.
bool ChildRect(HWND dialog, int id, RECT* rect) {
  HWND child = GetDlgItem(dialog, id);
  if (!child || !GetWindowRect(child, rect)) return false;
  POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
  ScreenToClient(dialog, &a);
  ScreenToClient(dialog, &b);
  *rect = RECT{a.x, a.y, b.x, b.y};
  return true;
}

void ChildMove(HWND dialog, int id, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (HWND child = GetDlgItem(dialog, id)) MoveWindow(child, x, y, w, h, TRUE);
}

void ChildSize(HWND dialog, int id, int32_t* w, int32_t* h) {
  RECT r{};
  if (HWND child = GetDlgItem(dialog, id)) GetClientRect(child, &r);
  *w = r.right - r.left;
  *h = r.bottom - r.top;
}

int32_t HostBorder(bool vertical) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return 0;
  return vertical ? host->DialogFrameExtraHeight : host->DialogFrameExtraWidth;
}

// Steps shared by both layouts: refuses an unset size, takes the current corner when
// only one coordinate is set, keeps the rectangle on a monitor and moves the dialog.
bool RestoreRect(HWND dialog, int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
  if (!dialog || *width == DIALOG_POS_UNSET || *height == DIALOG_POS_UNSET) return false;
  if (*x == DIALOG_POS_UNSET && *y == DIALOG_POS_UNSET) return false;
  if (*x == DIALOG_POS_UNSET || *y == DIALOG_POS_UNSET) {
    int32_t corner[2];
    WindowTopLeftGet(dialog, corner);
    *x = corner[0];
    *y = corner[1];
  }
  int32_t placement[4] = {*x, *y, *width, *height};
  MoveDialogBoxToPoint_EX(placement);
  *x = placement[0];
  *y = placement[1];
  *width = placement[2];
  *height = placement[3];
  MoveWindow(dialog, *x, *y, *width, *height, TRUE);
  return true;
}

void PlaceAt(HWND dialog, int32_t x, int32_t y) {
  int32_t w, h;
  DialogOuterSize(dialog, &w, &h);
  MoveDialogBoxToPoint(&x, &y, w, h);
  MoveWindow(dialog, x, y, w, h, TRUE);
}

}  // namespace

void DialogOuterSize(HWND dialog, int32_t* width, int32_t* height) {
  RECT client{};
  GetClientRect(dialog, &client);
  *width = client.right - client.left + FrameWidth();
  *height = client.bottom - client.top + FrameHeight();
}

void DialogPosRead(const char* section, DialogPosRecord* lastWritten, DialogPosRecord* live) {
  if (!FirstRead(g_posRead, section)) return;
  SettingIntRead(section, "Point.X", &lastWritten->x, &live->x, DIALOG_POS_UNSET, GetSystemMetrics(SM_CXMAXTRACK));
  SettingIntRead(section, "Point.Y", &lastWritten->y, &live->y, DIALOG_POS_UNSET, GetSystemMetrics(SM_CYMAXTRACK));
  if (live->x < GetSystemMetrics(SM_XVIRTUALSCREEN)) live->x = DIALOG_POS_UNSET;
  if (live->y < GetSystemMetrics(SM_YVIRTUALSCREEN)) live->y = DIALOG_POS_UNSET;
}

void DialogSizeRead(const char* section, DialogPosRecord* lastWritten, DialogPosRecord* live) {
  if (!FirstRead(g_sizeRead, section)) return;
  SettingIntRead(section, "Size.X", &lastWritten->width, &live->width, DIALOG_POS_UNSET,
                 GetSystemMetrics(SM_CXMAXTRACK));
  SettingIntRead(section, "Size.Y", &lastWritten->height, &live->height, DIALOG_POS_UNSET,
                 GetSystemMetrics(SM_CYMAXTRACK));
}

void DialogPosWrite(const char* section, const DialogPosRecord* lastWritten, const DialogPosRecord* live) {
  SettingIntWrite(section, "Point.X", lastWritten->x, live->x);
  SettingIntWrite(section, "Point.Y", lastWritten->y, live->y);
}

void DialogSizeWrite(const char* section, const DialogPosRecord* lastWritten, const DialogPosRecord* live) {
  SettingIntWrite(section, "Size.X", lastWritten->width, live->width);
  SettingIntWrite(section, "Size.Y", lastWritten->height, live->height);
}

HWND& DialogAnchorControl() { return g_anchor; }

void DialogPlaceBelowAnchor(HWND dialog) {
  RECT anchor{};
  if (!dialog || !g_anchor || !GetWindowRect(g_anchor, &anchor)) return;
  PlaceAt(dialog, anchor.left, anchor.bottom);
}

void DialogPlaceBelowAnchorEx(HWND dialog) { DialogPlaceBelowAnchor(dialog); }

void DialogPlaceRightOfAnchor(HWND dialog) {
  RECT anchor{};
  if (!dialog || !g_anchor || !GetWindowRect(g_anchor, &anchor)) return;
  int32_t w, h;
  DialogOuterSize(dialog, &w, &h);
  PlaceAt(dialog, anchor.right, anchor.top + (anchor.bottom - anchor.top) / 2 - h / 2);
}

void WindowCenterOver(HWND reference, HWND window, BOOL repaint) {
  RECT r{};
  if (!reference || !window || !GetWindowRect(reference, &r)) return;
  int32_t w, h;
  DialogOuterSize(window, &w, &h);
  MoveWindow(window, (r.left + r.right) / 2 - w / 2, (r.top + r.bottom) / 2 - h / 2, w, h, repaint);
}

void DialogPlaceNearPoint(HWND dialog, int32_t dx, int32_t dy, int32_t px, int32_t py, double objectWidth,
                          double objectHeight) {
  const ApplDllVezMu* host = ModuleHost();
  if (!dialog || !host || !host->MainWindowHandle) return;
  int32_t w, h;
  DialogOuterSize(dialog, &w, &h);
  int32_t wpx = 0, hpx = 0;
  if (const BaseState* base = ModuleBaseState()) {
    // A view not set up yet has no scale: the object then takes no room.
    if (base->XScale > 0) wpx = static_cast<int32_t>(objectWidth / base->XScale);
    if (base->YScale > 0) hpx = static_cast<int32_t>(objectHeight / base->YScale);
  }
  RECT main{};
  GetWindowRect(host->MainWindowHandle, &main);
  const int32_t margin = FrameWidth();
  int32_t x = std::max<int32_t>(std::min<int32_t>(px, main.right - margin), main.left + margin);
  int32_t y = std::max<int32_t>(std::min<int32_t>(py, main.bottom), main.top);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &info);
  const RECT& work = info.rcWork;
  x += dx;
  y += dy;
  if (y + h > work.bottom) {
    const int32_t above = y - 2 * dy - hpx - h;
    if (above > work.top) {
      y = above;
    } else {
      y = work.bottom - h;
      if (x - 2 * dx - w > work.left)
        x = x - 2 * dx - w;
      else if (x + wpx < work.right)
        x = x + wpx;
    }
  }
  y = std::max<int32_t>(y, work.top);
  if (x + w > work.right) x = work.right - w;
  x = std::max<int32_t>(x, work.left);
  MoveWindow(dialog, x, y, w, h, TRUE);
}

void WindowMoveToSaved(HWND dialog, int32_t x, int32_t y) {
  if (!dialog || x == DIALOG_POS_UNSET || y == DIALOG_POS_UNSET) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  const int32_t w = r.right - r.left, h = r.bottom - r.top;
  MoveDialogBoxToPoint(&x, &y, w, h);
  MoveWindow(dialog, x, y, w, h, TRUE);
}

void DialogRestoreLayout(HWND dialog, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!RestoreRect(dialog, &x, &y, &width, &height)) return;
  const int32_t cxd = GetSystemMetrics(SM_CXDLGFRAME), cyd = GetSystemMetrics(SM_CYDLGFRAME);
  const int32_t cxf = GetSystemMetrics(SM_CXFRAME), cyf = GetSystemMetrics(SM_CYFRAME);
  int32_t bw, bh;
  ChildSize(dialog, 6, &bw, &bh);
  const int32_t rowY = height - HostBorder(true) - bh - cyd;
  int32_t bx = width - HostBorder(false) - bw - cxd;
  ChildMove(dialog, 6, bx, rowY, bw, bh);
  bx -= cxd + bw;
  ChildMove(dialog, IDOK, bx, rowY, bw, bh);
  bx -= cxd + bw;
  ChildMove(dialog, IDCANCEL, bx, rowY, bw, bh);
  const int32_t cancelLeft = bx;
  int32_t hw, hh;
  ChildSize(dialog, 2082, &hw, &hh);
  ChildMove(dialog, 2082, 2 * cxd, rowY, hw, hh);

  RECT frame{}, list{};
  if (!ChildRect(dialog, 1670, &frame)) {
    InvalidateRect(dialog, nullptr, TRUE);
    return;
  }
  const bool hasList = ChildRect(dialog, 2049, &list);
  const int32_t listInset = hasList ? list.top - frame.top : 0;
  const int32_t frameW = width - 4 * cxf - frame.left - cxd;
  const int32_t frameBottom = rowY - (cyd + 2 * cyf);
  const int32_t frameH = frameBottom - frame.top;
  ChildMove(dialog, 1670, frame.left, frame.top, frameW, frameH);
  const int32_t listL = frame.left + cxf, listT = frame.top + listInset;
  const int32_t listW = frameW - 2 * cxf, listH = frameH - listInset - cyf;
  if (hasList) ChildMove(dialog, 2049, listL, listT, listW, listH);
  ChildMove(dialog, 1673, listL, listT, listW, listH);

  const int32_t midY = (frameBottom + rowY + bh) / 2;
  int32_t w2, h2, w1, h1;
  ChildSize(dialog, 10502, &w2, &h2);
  ChildSize(dialog, 10501, &w1, &h1);
  const int32_t right2 = cancelLeft - cxf;
  ChildMove(dialog, 10502, listL, midY - h2 / 2, right2 - listL, h2);
  ChildMove(dialog, 10501, listL - 3 * cxf - w1, midY - h1 / 2, w1, h1);
  InvalidateRect(dialog, nullptr, TRUE);
}

void DialogRestoreLayoutEx(HWND dialog, int32_t firstButton, int32_t secondButton, int32_t frameId,
                           int32_t listId, int32_t x, int32_t y, int32_t width, int32_t height) {
  // The template's distances are taken before anything moves.
  RECT frame{}, list{};
  const bool both = dialog && frameId > 0 && listId > 0 && ChildRect(dialog, frameId, &frame) &&
                    ChildRect(dialog, listId, &list);
  if (!RestoreRect(dialog, &x, &y, &width, &height)) return;
  const int32_t cxd = GetSystemMetrics(SM_CXDLGFRAME), cyd = GetSystemMetrics(SM_CYDLGFRAME);
  int32_t bw, bh;
  ChildSize(dialog, IDOK, &bw, &bh);
  const int32_t rowY = height - HostBorder(true) - bh - cyd;
  const int32_t okX = width - HostBorder(false) - bw - cxd;
  ChildMove(dialog, IDOK, okX, rowY, bw, bh);
  ChildMove(dialog, IDCANCEL, okX - cxd - bw, rowY, bw, bh);
  if (firstButton > 0) {
    int32_t w, h;
    ChildSize(dialog, firstButton, &w, &h);
    ChildMove(dialog, firstButton, 2 * cxd, rowY, w, h);
    if (secondButton > 0) {
      ChildSize(dialog, secondButton, &w, &h);
      ChildMove(dialog, secondButton, 2 * cxd + cxd + bw, rowY, w, h);
    }
  }
  if (both) {
    const int32_t d = ((list.left - frame.left) + (frame.right - list.right)) / 2;
    const int32_t e = (list.top - frame.top) + (frame.bottom - list.bottom) - d - cyd;
    const int32_t frameW = width - HostBorder(false) - cxd;
    const int32_t frameH = rowY - 2 * cyd;
    ChildMove(dialog, frameId, cxd, cyd, frameW, frameH);
    ChildMove(dialog, listId, cxd + d, cyd + e, frameW - 2 * d, frameH - e - d - cyd);
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

void WindowTopLeftGet(HWND window, int32_t* out) {
  RECT r{};
  GetWindowRect(window, &r);
  out[0] = r.left;
  out[1] = r.top;
}

void WindowOffsetsGet(HWND window, HWND other, int32_t* out) {
  RECT w{}, o{};
  GetWindowRect(window, &w);
  GetWindowRect(other, &o);
  out[0] = o.right - o.left;
  out[1] = o.bottom - o.top;
  out[2] = o.right - w.left;
  out[3] = o.bottom - w.top;
}

void WindowMinSizeCalc(HWND window, int32_t x, int32_t y, int32_t extentX, int32_t extentY, int32_t* out) {
  RECT r{};
  GetWindowRect(window, &r);
  out[0] = std::max<int32_t>(r.right - r.left, x + extentX);
  out[1] = std::max<int32_t>(r.bottom - r.top, y + extentY);
}

void WindowMinSizeCalcRect(HWND window, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t* out) {
  RECT r{};
  GetWindowRect(window, &r);
  out[0] = std::max<int32_t>(r.right - r.left, right - left);
  out[1] = std::max<int32_t>(r.bottom - r.top, bottom - top);
}

int32_t OpenFileDialogShow(HWND owner, char* fileName, char* folder, int32_t capacity, const char* filter,
                           int32_t filterIndex, const char* defaultExtension, const char* title,
                           const char* buttonText) {
  if (!fileName || !folder || capacity <= 1) return 0;
  const size_t size = static_cast<size_t>(capacity);
  std::vector<char> path(std::max<size_t>(size, MAX_PATH), '\0'), fileTitle(size, '\0');
  std::snprintf(path.data(), path.size(), "%s%s", folder, fileName);
  g_restricted = filterIndex < 0;
  g_buttonText = buttonText ? buttonText : "";

  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = static_cast<DWORD>(filterIndex < 0 ? -filterIndex : filterIndex);
  ofn.lpstrFile = path.data();
  ofn.nMaxFile = static_cast<DWORD>(path.size());
  ofn.lpstrFileTitle = fileTitle.data();
  ofn.nMaxFileTitle = static_cast<DWORD>(size);
  ofn.lpstrInitialDir = folder;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = defaultExtension;
  ofn.Flags = OFN_EXPLORER | OFN_EXTENSIONDIFFERENT | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
  ofn.lpfnHook = OpenFileDlgHook;

  char current[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof current, current);
  const BOOL chosen = GetOpenFileNameA(&ofn);
  if (current[0]) SetCurrentDirectoryA(current);
  if (!chosen) return 0;

  // The folder with its final backslash, and the bare name.
  const char* full = path.data();
  const char* slash = std::strrchr(full, '\\');
  const size_t folderLength = slash ? static_cast<size_t>(slash - full + 1) : 0;
  // The name is taken from the full path: the title buffer may have been cut to fit.
  std::string name(full + folderLength);
  if (defaultExtension && *defaultExtension && std::strcmp(defaultExtension, "*.*") != 0) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
      name += std::string(".") + defaultExtension;
    else if (name.compare(dot + 1, std::string::npos, defaultExtension) != 0)
      name = name.substr(0, dot + 1) + defaultExtension;
  }
  // A name or folder that does not fit its buffer would be cut into another file's name.
  if (name.size() >= size || folderLength >= MAX_PATH) return 0;
  std::memcpy(folder, full, folderLength);
  folder[folderLength] = '\0';
  std::memcpy(fileName, name.c_str(), name.size() + 1);
  return 1;
}

UINT_PTR CALLBACK OpenFileDlgHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    if (!g_buttonText.empty())
      SendMessageA(GetParent(dialog), CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(g_buttonText.c_str()));
    return 0;
  }
  if (message != WM_NOTIFY || !lParam) return 0;
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code == CDN_INITDONE && g_restricted) {
    if (HWND edit = GetDlgItem(GetParent(dialog), 1152)) EnableWindow(edit, FALSE);
    return 0;
  }
  return header->code == CDN_FILEOK ? 1 : 0;
}

}  // namespace modulekit
