// The open, save-as and new-drawing commands with their file dialogs, the "save
// changes?" question before a drawing is given up, and the hooks that place and title
// the file dialogs. The database reads and writes the drawing file.
#include "drawing_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "../database/database_hooks.h"
#include "command.h"
#include "dialog_place.h"
#include "drawing_name.h"
#include "drawing_size.h"
#include "layers.h"
#include "message_box.h"
#include "record_api.h"
#include "toolbar_state.h"
#include "view.h"
#include "window_redraw.h"
#include "cp1250.h"
#include "win32.h"

using drawbase::BaseString;
using drawbase::Host;
using drawbase::Settings;
using drawbase::State;
using drawdb::DrawingFileExists;
using drawdb::DrawingIdentity;
using drawdb::DrawingLoad;
using drawdb::DrawingMarksClear;
using drawdb::DrawingNameTake;
using drawdb::DrawingPathEndsWithRaj;
using drawdb::DrawingTextAppend;
using drawdb::DrawingTitleRefresh;
using drawdb::IdentityGive;
using drawdb::IdentityRemember;
using drawdb::IdentityTake;

namespace drawcmd {
namespace {

constexpr char kNewDrawingName[] = "TarvoWin.Raj";
constexpr int32_t kPathSize = drawdb::kDrawingPathSize;

// The current drawing path goes first in the recent-drawings list of the file menu.
void RecentListUpdate() {
  drawdb::UpperHooks().recentDrawingsList(GetMenu(Host()->MainWindowHandle));
}

// The view fitted to the drawing now in memory, and the window drawn again.
void ViewRefresh() {
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
}

// The "save changes?" question about a changed drawing, under the name given: true
// when the drawing may be given up (unchanged, not to be saved, or saved).
bool ChangesSettled(const char* name) {
  const bool changed = drawdb::DrawingChangedMark() || Settings().Modified != 0;
  if (!changed) return true;
  const int32_t answer = BoxQuestion(22, name, MB_YESNOCANCEL);
  if (answer == IDCANCEL) return false;
  if (answer != IDYES) return true;
  // A drawing that was not saved (no name chosen, the existing file kept, the write
  // refused) is not given up for another.
  return SaveDrawingNamed() == 0;
}

// The file dialog of the open and save-as commands: the chosen path and title, false
// when cancelled.
bool FileDialog(HWND owner, bool save, char* path, char* title) {
  ApplDllVezMu* host = Host();
  std::snprintf(path, MAX_PATH, "%s", host->DrawingFileName);
  title[0] = 0;
  char dialogTitle[128];
  std::snprintf(dialogTitle, sizeof dialogTitle, "%s", BaseString(save ? 135 : 132));
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = save ? "*.RAJ\0*.RAJ\0" : "*.Raj\0*.Raj\0";
  ofn.lpstrFile = path;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = MAX_PATH;
  ofn.lpstrInitialDir = host->DrawingFolder;
  ofn.lpstrTitle = dialogTitle;
  ofn.lpstrDefExt = save ? "RAJ" : "Raj";
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_HIDEREADONLY |
              (save ? 0 : OFN_FILEMUSTEXIST);
  ofn.lpfnHook = save ? SaveOpenHook_positioning : LoadOpenHook_positioning;
  char drive[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof drive, drive);
  const BOOL chosen = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  SetCurrentDirectoryA(drive);
  return chosen != FALSE;
}

UINT_PTR HookPositioning(HWND hook, UINT message, LPARAM lParam, int32_t okText, int32_t titleText) {
  const HWND dialog = GetParent(hook) ? GetParent(hook) : hook;
  char title[MAX_PATH + 128];
  if (message == WM_INITDIALOG) {
    SendMessageA(dialog, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(BaseString(okText)));
    const auto* ofn = reinterpret_cast<const OPENFILENAMEA*>(lParam);
    std::snprintf(title, sizeof title, "%s - %s", BaseString(titleText),
                  ofn && ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "");
    SetWindowTextA(dialog, title);
    return 0;
  }
  if (message != WM_NOTIFY || !lParam) return 0;
  const auto* notify = reinterpret_cast<const NMHDR*>(lParam);
  if (notify->code == CDN_FOLDERCHANGE) {
    char folder[MAX_PATH] = {};
    SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
    std::snprintf(title, sizeof title, "%s - %s", BaseString(titleText), folder);
    SetWindowTextA(dialog, title);
  } else if (notify->code == CDN_INITDONE) {
    DialogBoxKozepre(Host()->MainWindowHandle, dialog);
  }
  return 0;
}

}  // namespace

bool UnsavedChangesSettled() { return ChangesSettled(Host()->DrawingPath); }

bool DrawingHasDefaultName() {
  const char* name = Host()->DrawingFileName;
  return _stricmp(name, kNewDrawingName) == 0 || _stricmp(name, "DXF_IMP.RAJ") == 0;
}

namespace {

// Save as; `written` tells whether the drawing went into a file.
int32_t SaveAs(bool& written) {
  written = false;
  char path[MAX_PATH];
  char title[MAX_PATH];
  if (!FileDialog(Host()->MainWindowHandle, true, path, title)) return 0;
  if (!DrawingPathEndsWithRaj(path)) {
    if (!DrawingTextAppend(path, sizeof path, ".RAJ") || !DrawingTextAppend(title, sizeof title, ".RAJ")) return 0;
  }
  if (DrawingFileExists(path) && BoxQuestion(26, path, MB_YESNO) == IDNO) return 7;
  // A save that fails leaves the drawing under the name it had, and the recent list
  // without the file that was not written.
  DrawingIdentity before;
  IdentityTake(before);
  DrawingNameTake(path, title);
  const int32_t result = SaveDrawingData();
  if (result != 0) {
    IdentityGive(before);
    DrawingTitleRefresh();
    return result;
  }
  written = true;
  RecentListUpdate();
  return result;
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT int32_t SaveLayerFileName(void) {
  bool written = false;
  return SaveAs(written);
}

TARVO_EXPORT int32_t SaveDrawingNamed(void) {
  if (!DrawingHasDefaultName()) {
    if (SaveDrawingData() != 0) return 1;
    RecentListUpdate();
    return 0;
  }
  bool written = false;
  SaveAs(written);
  return written ? 0 : 1;
}

TARVO_EXPORT int32_t DrawingExitSave(void) {
  if (!ChangesSettled(Host()->DrawingFileName)) return 1;
  drawdb::DrawingChangedMarkClear();
  Settings().Modified = 0;
  return 0;
}

namespace drawcmd {
namespace {

constexpr char kRecoveryGroup[] = "Recovery";
constexpr char kRecoveryKey[] = "Drawing";
constexpr auto kRecoveryTail = "_helyreállítás.Raj"_cp;

// "<folder>\<name>_helyreállítás.Raj" beside the drawing's path, its ".Raj" ending
// taken off first; false when it does not fit.
bool RecoveryPath(const char* drawingPath, char* path, char* title) {
  char stem[kPathSize];
  std::snprintf(stem, sizeof stem, "%s", drawingPath);
  if (DrawingPathEndsWithRaj(stem)) stem[std::strlen(stem) - 4] = '\0';
  const int n = std::snprintf(path, kPathSize, "%s%s", stem, kRecoveryTail.c_str());
  if (n <= 0 || n >= kPathSize) return false;
  const char* slash = std::strrchr(path, '\\');
  std::snprintf(title, kPathSize, "%s", slash ? slash + 1 : path);
  return stem[0] != '\0';
}

}  // namespace

void DrawingRecoverySave() {
  if (!drawdb::DrawingChangedMark() && Settings().Modified == 0) return;
  ApplDllVezMu* host = Host();
  char path[kPathSize];
  char title[kPathSize];
  if (RecoveryPath(host->DrawingPath, path, title)) {
    // The drawing goes into the recovery file under that name for the write only: the
    // drawing keeps its own name, and its file stays as the user last saved it.
    DrawingIdentity own;
    IdentityTake(own);
    DrawingNameTake(path, title);
    const int32_t written = SaveDrawingData();
    IdentityGive(own);
    if (written == 0) WritePrivateProfileStringA(kRecoveryGroup, kRecoveryKey, path, host->MainIniPath);
  }
  // Whether or not the recovery file could be written, no question answered by its
  // default may now save the change over the user's own file.
  drawdb::DrawingChangedMarkClear();
  Settings().Modified = 0;
}

void DrawingRecoveryReport() {
  ApplDllVezMu* host = Host();
  if (!host->MainIniPath[0]) return;
  char path[kPathSize] = {};
  GetPrivateProfileStringA(kRecoveryGroup, kRecoveryKey, "", path, sizeof path, host->MainIniPath);
  if (!path[0]) return;
  // Said once: the next start has nothing more to tell.
  WritePrivateProfileStringA(kRecoveryGroup, nullptr, nullptr, host->MainIniPath);
  BoxQuestion(190, path, 0);
}

}  // namespace drawcmd

TARVO_EXPORT int32_t SetLayerFileName(HWND owner) {
  char path[MAX_PATH];
  char title[MAX_PATH];
  if (!FileDialog(owner, false, path, title)) return 0;
  if (!UnsavedChangesSettled()) return 0;
  IdentityRemember();
  DrawingNameTake(path, title);
  if (!DrawingLoad()) return 0;
  RecentListUpdate();
  RajzlapOrigoTipusVizsgal();
  ViewRefresh();
  return 1;
}

TARVO_EXPORT void SetNewLayerFileName(void) {
  if (!UnsavedChangesSettled()) return;
  ApplDllVezMu* host = Host();
  // Folder and name cut together at the path's size.
  char path[kPathSize] = {};
  const size_t folderLength = strnlen(host->DrawingFolder, kPathSize - 1);
  std::memcpy(path, host->DrawingFolder, folderLength);
  std::memcpy(path + folderLength, kNewDrawingName,
              std::min(sizeof kNewDrawingName, kPathSize - 1 - folderLength));
  drawcmd::CommandInProgressEnd();
  OriginalDrawingData();
  std::snprintf(host->DrawingFileName, kPathSize, "%s", kNewDrawingName);
  std::memcpy(host->DrawingPath, path, kPathSize);
  InputPointsToViewCentre();
  all_grafik_layers_clear();
  SetDrawingSize();
  DrawingTitleRefresh();
  SetDrawingSize();
  SetAktivLayerText();
  State().OrthoOriginX = 0.0;
  State().OrthoOriginY = 0.0;
  State().OrthoAngle = 0.0;
  ViewRefresh();
  DrawingMarksClear();
  IdentityRemember();
}

TARVO_EXPORT UINT_PTR CALLBACK LoadOpenHook_positioning(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  return HookPositioning(hook, message, lParam, 82, 132);
}

TARVO_EXPORT UINT_PTR CALLBACK SaveOpenHook_positioning(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  return HookPositioning(hook, message, lParam, 83, 135);
}
