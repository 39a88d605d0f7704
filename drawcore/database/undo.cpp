// Undo and redo without copies of data: each buffer's log lists, per command number,
// the records whose live flag the command changed; undo and redo toggle them back.
// The log is a delete-on-close file of 5-byte entries (int32 address, uint8 command).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "../base/undo_log.h"
#include "database_hooks.h"
#include "db_internal.h"
#include "toolbar_state.h"
#include "win32.h"

using drawbase::BaseString;
using drawbase::Host;
using drawbase::MemoryErrorBox;
using drawbase::MessageLineText;
using drawbase::State;

namespace drawdb {
namespace {

// The toolbar refresh after an undo or redo names no button of its own.
constexpr int32_t kUndoToolbarRefresh = 128002;

void EmptyEntry(UndoBuffer* u) {
  u->entryAddress = 0;
  u->entryCommand = 0;
}

// The log is read and written at the entry's place in one call each; the file pointer
// ends behind the entry, as a seek before the transfer would have left it.
OVERLAPPED At(int32_t position) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(position);
  return at;
}

void ReadEntry(UndoBuffer* u) {
  uint8_t e[UNDO_ENTRY_SIZE];
  DWORD got = 0;
  OVERLAPPED at = At(u->position);
  if (u->position < 0 || !ReadFile(u->logHandle, e, sizeof(e), &got, &at) || got != sizeof(e)) {
    EmptyEntry(u);
    return;
  }
  std::memcpy(&u->entryAddress, e, 4);
  u->entryCommand = e[4];
}

void WriteEntry(UndoBuffer* u) {
  uint8_t e[UNDO_ENTRY_SIZE];
  std::memcpy(e, &u->entryAddress, 4);
  e[4] = u->entryCommand;
  DWORD put = 0;
  OVERLAPPED at = At(u->position);
  if (u->position >= 0) WriteFile(u->logHandle, e, sizeof(e), &put, &at);
  u->highWater = std::max(u->highWater, u->position + UNDO_ENTRY_SIZE);
}

// The log's name in the work folder as it is now; its length, or -1 when it has none.
int LogPath(const UndoBuffer* u, char (&path)[300]) {
  const int n = std::snprintf(path, sizeof(path), "%sundo_%lx.tmp", Host()->WorkFolderPrefix,
                              static_cast<unsigned long>(reinterpret_cast<uintptr_t>(u->memoryHandle)));
  return n < 0 || n > MAX_PATH - 1 ? -1 : n;
}

bool OpenLog(UndoBuffer* u) {
  char path[300];
  const int n = LogPath(u, path);
  if (n < 0) return false;
  HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                         FILE_FLAG_RANDOM_ACCESS | FILE_ATTRIBUTE_TEMPORARY |
                             FILE_FLAG_DELETE_ON_CLOSE,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::memcpy(u->logName, path, static_cast<size_t>(n) + 1);
  u->logHandle = h;
  u->logOpen = 1;
  return true;
}

// The open log emptied in place where it still stands under the work folder's name;
// false when the work folder is another, its file is gone from there (the drive
// moved), or it would not be cut.
bool EmptyLog(UndoBuffer* u, bool written) {
  char path[300];
  if (!u->logOpen || LogPath(u, path) < 0 || std::strcmp(path, u->logName) != 0 ||
      GetFileAttributesA(u->logName) == INVALID_FILE_ATTRIBUTES)
    return false;
  return !written || (SetFilePointer(u->logHandle, 0, nullptr, FILE_BEGIN) == 0 && SetEndOfFile(u->logHandle));
}

void CloseLog(UndoBuffer* u) {
  if (u->logOpen) CloseHandle(u->logHandle);
  u->logOpen = 0;
  u->logHandle = INVALID_HANDLE_VALUE;
}

void Advance(UndoBuffer* u) {
  if (!u->logOpen) {
    EmptyEntry(u);
    return;
  }
  const bool loaded = u->entryCommand != 0 && u->entryAddress != 0;
  if (loaded && u->position >= 0) WriteEntry(u);
  const int32_t next = u->position + UNDO_ENTRY_SIZE;
  if (!loaded) {
    if (next <= u->highWater) ReadEntry(u);
    return;
  }
  if (next < u->highWater) {
    u->position = next;
    ReadEntry(u);
    return;
  }
  EmptyEntry(u);
  if (next == u->highWater) u->position = next;
}

void StepBack(UndoBuffer* u) {
  if (!u->logOpen || u->position < UNDO_ENTRY_SIZE) {
    EmptyEntry(u);
    return;
  }
  if (u->entryCommand == 0 && u->entryAddress == 0) WriteEntry(u);
  u->position -= UNDO_ENTRY_SIZE;
  ReadEntry(u);
}

}  // namespace

void UndoNotePending(int32_t address) {
  if (g_Sel.undo) g_Sel.undo->pendingAddress = address;
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT UndoBuffer* CreateUndoBuffer(void) {
  HGLOBAL h = GlobalAlloc(GMEM_FIXED, sizeof(UndoBuffer));
  if (!h) {
    MemoryErrorBox("M05 Undo");
    MemoryErrorBox("M06 Undo Lock");
    return nullptr;
  }
  auto* u = static_cast<UndoBuffer*>(GlobalLock(h));
  if (!u) {
    MemoryErrorBox("M06 Undo Lock");
    GlobalFree(h);
    return nullptr;
  }
  *u = UndoBuffer{};
  u->tag = UNDO_BUFFER_TAG;
  u->memoryHandle = h;
  u->logHandle = INVALID_HANDLE_VALUE;
  OpenLog(u);
  return u;
}

TARVO_EXPORT void ReleaseUndoBuffer(UndoBuffer* buffer) {
  if (!buffer) return;
  CloseLog(buffer);
  for (UndoBuffer** in : {&g_Sel.undo, &g_DrawingDesc.undo, &g_PasteDesc.undo})
    if (*in == buffer) *in = nullptr;
  HGLOBAL h = buffer->memoryHandle;
  GlobalUnlock(h);
  GlobalFree(h);
}

TARVO_EXPORT int32_t CommandTypeChange(void) {
  UndoBuffer* u = g_Sel.undo;
  if (!u) return 0;
  u->commandNumber = u->commandNumber >= 255 ? 1 : static_cast<uint8_t>(u->commandNumber + 1);
  return u->commandNumber;
}

TARVO_EXPORT void SetCommandTypeBefore(void) {
  UndoBuffer* u = g_Sel.undo;
  if (u && u->commandNumber > 1) --u->commandNumber;
}

TARVO_EXPORT void set_command_arrow(void) {
  UndoBuffer* u = g_Sel.undo;
  if (!u) return;
  u->entryAddress = u->pendingAddress;
  u->entryCommand = u->commandNumber;
  Advance(u);
  EmptyEntry(u);
}

TARVO_EXPORT void all_command_arrow_clear(void) {
  UndoBuffer* u = g_Sel.undo;
  if (!u) return;
  const bool written = u->highWater > 0;
  u->position = 0;
  u->highWater = 0;
  u->commandNumber = 1;
  EmptyEntry(u);
  // Every drawing load clears the log: the open file is emptied in place (a log made
  // anew, file and all, was most of a page load's own time); one of another work
  // folder, one that could not be cut and one never opened are made again.
  if (EmptyLog(u, written)) return;
  CloseLog(u);
  OpenLog(u);
}

TARVO_EXPORT int32_t Is_Undo_Command(int32_t kind) {
  return drawbase::UndoCommandAvailable(g_Sel.undo, kind);
}

TARVO_EXPORT void CommandUndo(int32_t kind) {
  ApplDllVezMu* host = Host();
  const int32_t captureBits = host->CaptureListBits;
  host->CaptureListBits &= ~(2 | 8 | 16);
  UndoBuffer* u = g_Sel.undo;
  if (!u) {
    host->CaptureListBits = captureBits;
    return;
  }
  BaseState& s = State();
  char savedText[MAX_TEXT_CHARS] = {};
  std::memcpy(savedText, s.TextCharacters, MAX_RECORD_TEXT_CHARS);
  const TextAttrib savedAttrib = s.TextAttribSetting;

  const bool undo = kind == 1;
  uint8_t first = 0;
  bool changedCommand = false;
  bool any = false;
  for (int pass = 0;; ++pass) {
    if (undo) {
      StepBack(u);
    } else if (u->position == 0 && u->entryAddress == 0) {
      Advance(u);
    }
    if (u->entryCommand == 0) break;
    if (pass == 0) {
      first = u->entryCommand;
    } else if (u->entryCommand != first) {
      changedCommand = true;
      break;
    }
    if (u->entryAddress) {
      set_record_sign(255, u->entryAddress);
      any = true;
    }
    if (!undo) Advance(u);
  }
  if (undo && (changedCommand || first == 0)) Advance(u);
  // The undone command was the first of the log: its entry stays loaded, so that the
  // redo is offered, as after an undo that stops on the previous command.
  else if (undo && u->position == 0 && u->entryCommand == 0) ReadEntry(u);
  if (!any) {
    MessageBeep(0);
    MessageLineText(BaseString(21));
  }

  // The window is drawn again from the drawing as it now is: records taken out one by
  // one in the background colour would leave holes in what they crossed and in the
  // cursor drawn over them.
  if (any) {
    const bool mainWindow = !host->ActiveWindowRef || !*host->ActiveWindowRef ||
                            *host->ActiveWindowRef == host->MainWindowHandle;
    if (mainWindow) UpperHooks().windowRedraw();
    else UpperHooks().windowRedrawExt();
  }

  s.CharacterCount = static_cast<int32_t>(strnlen(savedText, MAX_RECORD_TEXT_CHARS));
  std::memcpy(s.TextCharacters, savedText, sizeof(savedText));
  s.ElementTextAttrib = savedAttrib;
  host->CaptureListBits = captureBits;
  SetEnabledToolBar(kUndoToolbarRefresh);
}

namespace {
// The toolbar state below reads the selected buffer's log where the selection keeps it.
[[maybe_unused]] const bool kSelectedUndoLogNamed = (drawbase::SelectedUndoLogAt(&g_Sel.undo), true);
}  // namespace
