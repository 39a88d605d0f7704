// Command 11002: an old plotter drawing chosen and converted into a new drawing named
// after it.
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "drawing_file.h"
#include "drawing_name.h"
#include "message_box.h"
#include "plo_conversion.h"
#include "qv_settings.h"
#include "settings_frame.h"
#include "win32_file.h"
#include "win32_user_commdlg.h"

namespace {

// The chosen name with the extension ".PLO", whatever extension it was given.
std::string WithPloExtension(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  const size_t dot = path.find_last_of('.');
  // A dot counts only when it stands after the last separator. "D:\Rajz.regi\HAZ" has its dot in
  // the folder, so the whole path is the stem and gives "D:\Rajz.regi\HAZ.PLO", while "D:\HAZ.txt"
  // gives "D:\HAZ.PLO".
  const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
  return stem + ".PLO";
}

}  // namespace

extern "C" TARVO_EXPORT void OldTarvoKonverzio(HWND owner, ApplDllVezMu* host) {
  if (!SettingsHostAccepted(host)) return;
  // Must come before SettingsString, which reads a library already loaded and otherwise falls back
  // to the built-in title.
  SettingsResources();
  char title[100] = "";
  SettingsString(3001, title, sizeof title, "Régi TarvoCAD rajz (*.PLO) átalakítása"_cp.c_str());
  // The dialog may change the current folder: the drive the user was on is kept.
  char current[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof current, current);
  char initial[MAX_PATH] = "\\Tarvo\\Plott\\";
  // From "D:\Munka" the dialog starts in "D:\Tarvo\Plott\". A network folder has no colon in
  // second place and keeps the path without a drive.
  if (current[0] && current[1] == ':') std::snprintf(initial, sizeof initial, "%c:\\Tarvo\\Plott\\", current[0]);
  static const char kFilter[] = "TarvoCAD rajzok(*.PLO)\0*.PLO\0";
  char file[128] = "*.plo", fileTitle[128] = "";
  OPENFILENAMEA open{};
  open.lStructSize = sizeof open;
  open.hwndOwner = owner;
  open.lpstrFilter = kFilter;
  open.nFilterIndex = 1;
  open.lpstrFile = file;
  open.nMaxFile = sizeof file;
  open.lpstrFileTitle = fileTitle;
  open.nMaxFileTitle = sizeof fileTitle;
  open.lpstrInitialDir = initial;
  open.lpstrTitle = title;
  open.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
               OFN_NOCHANGEDIR | OFN_ENABLEHOOK;
  open.lpfnHook = FileOpenHook;
  const BOOL chosen = GetOpenFileNameA(&open);
  // Put back before the result is looked at, so a cancelled dialog restores the folder too.
  if (current[0]) SetCurrentDirectoryA(current);
  if (!chosen) return;
  const std::string path = WithPloExtension(file);
  // The dialog checked the name as it was picked. The forced extension may have made another name
  // of it, so this one is tried before the drawing's name changes.
  HANDLE probe = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) {
    BoxQuestion(25, path.c_str(), 0);
    return;
  }
  CloseHandle(probe);
  SetNewLayerFileName();
  const size_t slash = path.find_last_of("\\/");
  // Only the part after the last separator is used: "D:\Tarvo\Plott\HAZ.PLO" gives "HAZ.PLO".
  SetDrawingName("", path.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
  PloFileConvert(path.c_str());
}

extern "C" TARVO_EXPORT UINT_PTR CALLBACK FileOpenHook(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? 1 : 0;
}
