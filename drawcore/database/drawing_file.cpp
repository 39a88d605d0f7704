// The drawing file: save and load of the open drawing under the drawing path of the
// host record, and the open, save-as and new-drawing commands with their file dialogs.
// A save writes beside the target and replaces it only when the file is complete; a
// load checks the whole file before it replaces the drawing in memory.
#include "drawing_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database_hooks.h"
#include "db_internal.h"
#include "dialog_place.h"
#include "drawing_file_internal.h"
#include "drawing_name.h"
#include "drawing_size.h"
#include "layers.h"
#include "message_box.h"
#include "toolbar_state.h"
#include "undo.h"
#include "win32.h"

using drawbase::BaseString;
using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

namespace drawdb {
namespace {

constexpr char kSignature[] = "TarvoCAD for Windows V8.0:Draw.";
constexpr const char* kOldSignatures[] = {
    "TarvoCAD for Windows V3.0:Draw.",
    "TarvoCAD for Windows V2.0:Draw.",
    "TarvoCAD for Windows V1.0:Draw.",
};
constexpr int32_t kSignatureSize = 32;
static_assert(sizeof(kSignature) == kSignatureSize);
constexpr char kNewDrawingName[] = "TarvoWin.Raj";
constexpr int32_t kPathSize = 260;

// The name under which the drawing in memory was last loaded, saved or begun, with the
// plan page it showed: a load that is refused gives them back, so that the drawing is
// never saved over the file that could not be read.
struct DrawingIdentity {
  bool known = false;
  char folder[kPathSize];
  char name[kPathSize];
  char path[kPathSize];
  char pageName[sizeof(BaseState::PageName)];
};
DrawingIdentity g_Identity;

void IdentityTake(DrawingIdentity& identity) {
  ApplDllVezMu* host = Host();
  identity.known = true;
  std::memcpy(identity.folder, host->DrawingFolder, kPathSize);
  std::memcpy(identity.name, host->DrawingFileName, kPathSize);
  std::memcpy(identity.path, host->DrawingPath, kPathSize);
  std::memcpy(identity.pageName, State().PageName, sizeof identity.pageName);
}

void IdentityGive(const DrawingIdentity& identity) {
  if (!identity.known) return;
  ApplDllVezMu* host = Host();
  std::memcpy(host->DrawingFolder, identity.folder, kPathSize);
  std::memcpy(host->DrawingFileName, identity.name, kPathSize);
  std::memcpy(host->DrawingPath, identity.path, kPathSize);
  std::memcpy(State().PageName, identity.pageName, sizeof identity.pageName);
}

void IdentityRemember() { IdentityTake(g_Identity); }
void IdentityRestore() { IdentityGive(g_Identity); }

bool EndsWithRaj(const char* path) {
  const size_t length = strnlen(path, kPathSize);
  return length >= 4 && _stricmp(path + length - 4, ".RAJ") == 0;
}

bool Append(char* text, size_t size, const char* tail) {
  const size_t length = strnlen(text, size);
  const size_t add = std::strlen(tail);
  if (length + add >= size) return false;
  std::memcpy(text + length, tail, add + 1);
  return true;
}

bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// The current drawing path goes first in the recent-drawings list of the file menu.
void RecentListUpdate() {
  drawdb::UpperHooks().recentDrawingsList(GetMenu(Host()->MainWindowHandle));
}

void TitleRefresh() { SetWindowTextFileName(); }

// The view fitted to the drawing now in memory, and the window drawn again.
void ViewRefresh() {
  drawdb::UpperHooks().viewSet();
  drawdb::UpperHooks().scrollBarsSet();
  drawdb::UpperHooks().windowRedraw();
}

void MarksClear() {
  all_command_arrow_clear();
  if (g_Sel.position) g_Sel.position->changed = 0;
}

// Writes the open drawing to its path: 0 written, 1 not written (reported).
int32_t DrawingFileWrite(const char* path) {
  char sibling[MAX_PATH];
  const HANDLE file = ReplacementCreate(path, sibling, sizeof sibling);
  if (file == INVALID_HANDLE_VALUE) {
    BoxQuestion(25, path, 0);
    return 1;
  }
  const int32_t length = WriteDrawingSections(file, kSignature, 1);
  const bool written = length >= 0 && WriteGrafikData(file, length);
  if (!written) ReplacementAbandon(file, sibling);
  if (!written || !ReplacementCommit(file, sibling, path)) {
    BoxQuestion(186, path, 0);
    return 1;
  }
  return 0;
}

// Reads the drawing file at the path: true when the drawing was replaced by it.
bool DrawingFileRead(const char* path) {
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    BoxQuestion(25, path, 0);
    return false;
  }
  char signature[kSignatureSize] = {};
  DWORD got = 0;
  if (!ReadFile(file, signature, kSignatureSize, &got, nullptr)) got = 0;
  bool current = got == kSignatureSize && std::memcmp(signature, kSignature, kSignatureSize) == 0;
  bool old = false;
  for (const char* text : kOldSignatures)
    old = old || (got == kSignatureSize && std::memcmp(signature, text, kSignatureSize) == 0);
  if (!current && !old) {
    CloseHandle(file);
    BoxQuestion(23, path, 0);
    return false;
  }

  static LoadSnapshot before;
  SnapshotTake(&before);
  DefaultDrawingSettings();
  int32_t hadSettings = 0;
  const int32_t length = current ? ReadDrawingSections(file, &hadSettings) : ReadOldDrawingSettings(file, 1);
  int32_t check = length < 0 ? 0 : 1;
  if (length > 0) check = GrafikDataCheck(file, length);
  if (check <= 0) {
    // Nothing of a damaged file is taken: the drawing stays as it was.
    CloseHandle(file);
    SnapshotRestore(before);
    if (check == 0) BoxQuestion(23, path, 0);
    return false;
  }

  drawdb::UpperHooks().commandInProgressEnd();
  all_grafik_layers_clear();
  CloseTmpFile();
  bool read = true;
  if (length > 0) {
    read = ReadGrafikData(file, length) == 1;
    if (read) drawdb::UpperHooks().fontsCheck(1);
  }
  CloseHandle(file);
  if (!read) {
    all_grafik_layers_clear();
    BoxQuestion(25, path, 0);
  }
  return read;
}

// What every load ends with, also one that left an empty drawing.
void AfterLoad() {
  MarksClear();
  Settings().Modified = 0;
  TitleRefresh();
  TranslationAfterLoad();
  OrthoFromCoordinateLayer();
  SetDrawingSize();
  SetAktivLayerText();
  GridStepsFromSettings();
  if (g_Sel.current == g_Sel.drawing) drawdb::UpperHooks().memoryWarningRearm();
  drawdb::UpperHooks().drawLightSet();
}

}  // namespace

namespace {

// The "save changes?" question about a changed drawing, under the name given: true
// when the drawing may be given up (unchanged, not to be saved, or saved).
bool ChangesSettled(const char* name) {
  const bool changed = (g_Sel.drawing && g_Sel.drawing->position && g_Sel.drawing->position->changed == 1) ||
                       Settings().Modified != 0;
  if (!changed) return true;
  const int32_t answer = BoxQuestion(22, name, MB_YESNOCANCEL);
  if (answer == IDCANCEL) return false;
  if (answer != IDYES) return true;
  // A drawing that was not saved (no name chosen, the existing file kept, the write
  // refused) is not given up for another.
  return SaveDrawingNamed() == 0;
}

}  // namespace

bool UnsavedChangesSettled() { return ChangesSettled(Host()->DrawingPath); }

bool DrawingHasDefaultName() {
  const char* name = Host()->DrawingFileName;
  return _stricmp(name, kNewDrawingName) == 0 || _stricmp(name, "DXF_IMP.RAJ") == 0;
}

namespace {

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

// Folder (the path cut after its last backslash), file name and path of the drawing; a
// drawing file opened or saved under a new name shows no plan page.
void DrawingNameTake(const char* path, const char* title) {
  ApplDllVezMu* host = Host();
  State().PageName[0] = 0;
  std::snprintf(host->DrawingPath, kPathSize, "%s", path);
  std::snprintf(host->DrawingFileName, kPathSize, "%s", title);
  std::snprintf(host->DrawingFolder, kPathSize, "%s", path);
  char* slash = std::strrchr(host->DrawingFolder, '\\');
  if (slash) slash[1] = 0;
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

HANDLE ReplacementCreate(const char* path, char* sibling, size_t siblingSize) {
  const int n = std::snprintf(sibling, siblingSize, "%s~", path);
  if (n <= 1 || static_cast<size_t>(n) >= siblingSize || static_cast<size_t>(n) >= MAX_PATH)
    return INVALID_HANDLE_VALUE;
  // The target must be one that can be written at all: a folder or a read-only file
  // is refused before anything is written.
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
    return INVALID_HANDLE_VALUE;
  return CreateFileA(sibling, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool ReplacementCommit(HANDLE file, const char* sibling, const char* path) {
  const bool flushed = FlushFileBuffers(file) != FALSE;
  const bool closed = CloseHandle(file) != FALSE;
  if (flushed && closed && MoveFileExA(sibling, path, MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(sibling);
  return false;
}

void ReplacementAbandon(HANDLE file, const char* sibling) {
  CloseHandle(file);
  DeleteFileA(sibling);
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t SaveDrawingData(void) {
  ApplDllVezMu* host = Host();
  DrawingSettings& d = Settings();
  d.Flags |= 1;
  d.GridStepX = State().GridStepX;
  d.GridStepY = State().GridStepY;
  if (!EndsWithRaj(host->DrawingPath)) {
    char withEnding[kPathSize];
    std::snprintf(withEnding, sizeof withEnding, "%s", host->DrawingPath);
    if (!Append(withEnding, sizeof withEnding, ".RAJ")) {
      BoxQuestion(25, host->DrawingPath, 0);
      return 1;
    }
    if (FileExists(withEnding) && BoxQuestion(26, withEnding, MB_YESNO) == IDNO) return 1;
    std::memcpy(host->DrawingPath, withEnding, kPathSize);
    Append(host->DrawingFileName, kPathSize, ".RAJ");
  }
  HourGlassOn();
  const int32_t result = DrawingFileWrite(host->DrawingPath);
  if (result == 0) {
    d.Modified = 0;
    MarksClear();
    IdentityRemember();
  }
  TitleRefresh();
  HourGlassOff();
  return result;
}

namespace {

bool DrawingLoad() {
  if (!DrawingFileRead(Host()->DrawingPath)) {
    // A refused file leaves the drawing, and the name it belongs to, as they were.
    IdentityRestore();
    return false;
  }
  AfterLoad();
  IdentityRemember();
  return true;
}

}  // namespace

TARVO_EXPORT int32_t LoadDrawingDataNoFreeBmp(void) {
  DrawingLoad();
  return 0;
}

TARVO_EXPORT int32_t LoadDrawingData(void) { return LoadDrawingDataNoFreeBmp(); }

namespace {

// Save as; `written` tells whether the drawing went into a file.
int32_t SaveAs(bool& written) {
  written = false;
  char path[MAX_PATH];
  char title[MAX_PATH];
  if (!FileDialog(Host()->MainWindowHandle, true, path, title)) return 0;
  if (!EndsWithRaj(path)) {
    if (!Append(path, sizeof path, ".RAJ") || !Append(title, sizeof title, ".RAJ")) return 0;
  }
  if (FileExists(path) && BoxQuestion(26, path, MB_YESNO) == IDNO) return 7;
  // A save that fails leaves the drawing under the name it had, and the recent list
  // without the file that was not written.
  DrawingIdentity before;
  IdentityTake(before);
  DrawingNameTake(path, title);
  const int32_t result = SaveDrawingData();
  if (result != 0) {
    IdentityGive(before);
    TitleRefresh();
    return result;
  }
  written = true;
  RecentListUpdate();
  return result;
}

}  // namespace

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
  if (g_Sel.drawing && g_Sel.drawing->position) g_Sel.drawing->position->changed = 0;
  Settings().Modified = 0;
  return 0;
}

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
  drawdb::UpperHooks().commandInProgressEnd();
  OriginalDrawingData();
  std::snprintf(host->DrawingFileName, kPathSize, "%s", kNewDrawingName);
  std::memcpy(host->DrawingPath, path, kPathSize);
  InputPointsToViewCentre();
  all_grafik_layers_clear();
  SetDrawingSize();
  TitleRefresh();
  SetDrawingSize();
  SetAktivLayerText();
  State().OrthoOriginX = 0.0;
  State().OrthoOriginY = 0.0;
  State().OrthoAngle = 0.0;
  ViewRefresh();
  MarksClear();
  IdentityRemember();
}

TARVO_EXPORT UINT_PTR CALLBACK LoadOpenHook_positioning(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  return HookPositioning(hook, message, lParam, 82, 132);
}

TARVO_EXPORT UINT_PTR CALLBACK SaveOpenHook_positioning(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  return HookPositioning(hook, message, lParam, 83, 135);
}
