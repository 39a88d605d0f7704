// Whole-file expansion: QvExpandFile and QvExpandFileRename.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "qv_expand.h"
#include "qvhuf_message.h"
#include "qvhuf_reader.h"
#include "win32_file.h"

namespace {

bool WriteAll(HANDLE file, const void* bytes, size_t size) {
  DWORD written = 0;
  return WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

// The stored name must stay inside the current folder: a name from a damaged or
// hostile file that climbs out of it or names a drive is refused.
bool NameStaysHere(const char* name) {
  if (name[0] == 0 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "\\/:") == nullptr;
}

// The pieces of a whole-file expansion. The file format fixes neither: large pieces
// make few file calls, and an output piece that still fits the core's cache goes from
// the decoding to the kernel's copy while it is there (a whole 7 MB output in one
// piece was slower than 1 MB ones, its pages touched for the first time each run).
constexpr size_t kInputPiece = size_t{1} << 20;
constexpr size_t kOutputPiece = size_t{1} << 20;

// The large pieces' buffers, made by the first expansion that needs them and kept
// while the library is loaded: memory made afresh for each file is memory the kernel
// must map and clear again at each expansion (about 0.9 ms of the drawing file's 4.6).
std::unique_ptr<uint8_t[]> g_keptInput;
std::unique_ptr<uint8_t[]> g_keptOutput;

uint8_t* KeptPiece(std::unique_ptr<uint8_t[]>& kept, size_t size) {
  if (!kept) kept.reset(new (std::nothrow) uint8_t[size]);
  return kept.get();
}

// Decodes the open slot into target. A target that cannot be completed is removed:
// callers must not find a truncated file under the expected name.
// An earlier target is written over from its start and cut at the expansion's end
// rather than emptied when opened: it stays the same file either way, but ext4 starts
// writing back a file emptied and written again as soon as it is closed, and the next
// expansion over it then waits for those pages when it empties it again.
int ExpandInto(QvExpSlot* slot, const char* target) {
  HANDLE out = target == nullptr ? INVALID_HANDLE_VALUE
                                 : CreateFileA(target, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                               FILE_ATTRIBUTE_NORMAL, nullptr);
  // A hidden or system file is not replaced by a plain one; it is refused and left as
  // it was, as the open that empties a file refuses it.
  if (out != INVALID_HANDLE_VALUE && GetLastError() == ERROR_ALREADY_EXISTS) {
    const DWORD attributes = GetFileAttributesA(target);
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) {
      CloseHandle(out);
      out = INVALID_HANDLE_VALUE;
    }
  }
  if (out == INVALID_HANDLE_VALUE) {
    QvHufMessage("QvExpandFile: File megnyit hiba: %s\n", target ? target : "");
    QvExpSlotClose(slot);
    return 1;
  }
  // Without the memory for large pieces the slot's own buffer and a small one serve.
  uint8_t small[kHuffBufferSize];
  const size_t outputRoom = std::min<size_t>(slot->length, kOutputPiece);
  const DWORD packedSize = GetFileSize(slot->file, nullptr);
  const size_t inputRoom = packedSize == INVALID_FILE_SIZE ? kInputPiece : std::min<size_t>(packedSize, kInputPiece);
  uint8_t* const input = inputRoom > sizeof slot->buffer ? KeptPiece(g_keptInput, kInputPiece) : nullptr;
  uint8_t* const output = outputRoom > sizeof small ? KeptPiece(g_keptOutput, kOutputPiece) : nullptr;
  if (input) {
    slot->input = input;
    slot->inputRoom = inputRoom;
  }
  uint8_t* const piece = output ? output : small;
  const size_t pieceSize = output ? outputRoom : sizeof small;
  bool ok = true;
  while (ok && slot->delivered < slot->length) {
    const size_t n = QvExpSlotDecode(slot, piece, pieceSize);
    if (n == 0) {
      ok = false;  // the file ended before its uncompressed length
    } else if (!WriteAll(out, piece, n)) {
      QvHufMessage("QvExpandFile: Irasi hiba, lehet, hogy megtelt a lemez?");
      ok = false;
    }
  }
  if (ok && !SetEndOfFile(out)) {
    QvHufMessage("QvExpandFile: Irasi hiba, lehet, hogy megtelt a lemez?");
    ok = false;
  }
  if (!CloseHandle(out) && ok) {
    QvHufMessage("QvExpandFile: Irasi hiba, lehet, hogy megtelt a lemez?");
    ok = false;
  }
  QvExpSlotClose(slot);
  if (ok) return 0;
  DeleteFileA(target);
  return 1;
}

// The whole-file functions take the slot without asking; a stream left open in it is
// closed first rather than lost with its file handle.
bool TakeSlot(const char* path) {
  QvExpSlotClose(&g_qvExpSlot);
  return QvExpSlotOpen(&g_qvExpSlot, path) == 0;
}

}  // namespace

TARVO_EXPORT int QvExpandFile(const char* path) {
  if (!TakeSlot(path)) return 1;
  char name[sizeof g_qvExpSlot.sourceName + 1] = {};
  std::memcpy(name, g_qvExpSlot.sourceName, sizeof g_qvExpSlot.sourceName);
  if (!NameStaysHere(name)) {
    QvHufMessage("QvExpandFile: File megnyit hiba: %s\n", name);
    QvExpSlotClose(&g_qvExpSlot);
    return 1;
  }
  return ExpandInto(&g_qvExpSlot, name);
}

TARVO_EXPORT int QvExpandFileRename(const char* path, const char* target) {
  if (!TakeSlot(path)) return 1;
  return ExpandInto(&g_qvExpSlot, target);
}
