// The drawing file: save and load of the open drawing under the drawing path of the
// host record, with the name it is known by (the open, save-as and new-drawing
// commands with their file dialogs are the command layer's).
// A save writes beside the target and replaces it only when the file is complete; a
// load checks the whole file before it replaces the drawing in memory.
#include "drawing_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database_hooks.h"
#include "db_internal.h"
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
constexpr int32_t kPathSize = kDrawingPathSize;

DrawingIdentity g_Identity;

}  // namespace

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

bool DrawingPathEndsWithRaj(const char* path) {
  const size_t length = strnlen(path, kPathSize);
  return length >= 4 && _stricmp(path + length - 4, ".RAJ") == 0;
}

bool DrawingTextAppend(char* text, size_t size, const char* tail) {
  const size_t length = strnlen(text, size);
  const size_t add = std::strlen(tail);
  if (length + add >= size) return false;
  std::memcpy(text + length, tail, add + 1);
  return true;
}

bool DrawingFileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

void DrawingTitleRefresh() { SetWindowTextFileName(); }

void DrawingMarksClear() {
  all_command_arrow_clear();
  if (g_Sel.position) g_Sel.position->changed = 0;
}

namespace {

// Writes the open drawing to its path: 0 written, 1 not written (reported).
int32_t DrawingFileWrite(const char* path) {
  char sibling[MAX_PATH];
  const HANDLE file = ReplacementCreate(path, sibling, sizeof sibling);
  if (file == INVALID_HANDLE_VALUE) {
    ReplacementOpenFailedTell(path);
    return 1;
  }
  const int32_t length = WriteDrawingSections(file, kSignature, 1);
  const bool written = length >= 0 && WriteGrafikData(file, length);
  if (!written) ReplacementAbandon(file, sibling);
  if (!written || !ReplacementCommit(file, sibling, path)) {
    ReplacementWriteFailedTell(path, GetLastError());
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
  DrawingMarksClear();
  Settings().Modified = 0;
  DrawingTitleRefresh();
  TranslationAfterLoad();
  OrthoFromCoordinateLayer();
  SetDrawingSize();
  SetAktivLayerText();
  GridStepsFromSettings();
  if (g_Sel.current == g_Sel.drawing) drawdb::UpperHooks().memoryWarningRearm();
  drawdb::UpperHooks().drawLightSet();
}

}  // namespace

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

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t SaveDrawingData(void) {
  ApplDllVezMu* host = Host();
  DrawingSettings& d = Settings();
  d.Flags |= 1;
  d.GridStepX = State().GridStepX;
  d.GridStepY = State().GridStepY;
  if (!DrawingPathEndsWithRaj(host->DrawingPath)) {
    char withEnding[kPathSize];
    std::snprintf(withEnding, sizeof withEnding, "%s", host->DrawingPath);
    if (!DrawingTextAppend(withEnding, sizeof withEnding, ".RAJ")) {
      BoxQuestion(25, host->DrawingPath, 0);
      return 1;
    }
    if (DrawingFileExists(withEnding) && BoxQuestion(26, withEnding, MB_YESNO) == IDNO) return 1;
    std::memcpy(host->DrawingPath, withEnding, kPathSize);
    DrawingTextAppend(host->DrawingFileName, kPathSize, ".RAJ");
  }
  HourGlassOn();
  const int32_t result = DrawingFileWrite(host->DrawingPath);
  if (result == 0) {
    d.Modified = 0;
    DrawingMarksClear();
    IdentityRemember();
  }
  DrawingTitleRefresh();
  HourGlassOff();
  return result;
}

namespace drawdb {

bool DrawingChangedMark() {
  return g_Sel.drawing && g_Sel.drawing->position && g_Sel.drawing->position->changed == 1;
}

void DrawingChangedMarkClear() {
  if (g_Sel.drawing && g_Sel.drawing->position) g_Sel.drawing->position->changed = 0;
}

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

}  // namespace drawdb

TARVO_EXPORT int32_t LoadDrawingDataNoFreeBmp(void) {
  DrawingLoad();
  return 0;
}

TARVO_EXPORT int32_t LoadDrawingData(void) { return LoadDrawingDataNoFreeBmp(); }
