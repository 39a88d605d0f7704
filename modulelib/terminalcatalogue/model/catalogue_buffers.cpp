// The module's blocks of catalogue and symbol lists: the six list buffers of the
// terminal and accessory trees, and a symbol database's index with its group and link
// blocks.
#include <cstring>

#include "frame/frame_utils.h"
#include "message_box.h"
#include "segbase.h"
#include "terminalcatalogue/terminal_catalogue.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

constexpr int32_t kSymbolIndexMost = 2048;
constexpr int32_t kIndexEntrySize = static_cast<int32_t>(sizeof(SymbolIndexEntry));
constexpr int32_t kLinkSize = 8;
constexpr uint32_t kStopIcon = 0x10;

struct ListBuffers {
  HGLOBAL handles[kTerminalListBuffers] = {};
  uint8_t* buffers[kTerminalListBuffers] = {};
};

ListBuffers& L() {
  static ListBuffers buffers;
  return buffers;
}

struct SymbolIndex {
  HGLOBAL handle = nullptr;
  SymbolIndexEntry* entries = nullptr;
  int32_t count = 0;
  uint8_t groups[kSymbolIndexGroupsSize] = {};
  uint8_t links[kSymbolIndexLinksSize] = {};
};

SymbolIndex& I() {
  static SymbolIndex index;
  return index;
}

// The index element: element 2 of level 0 for kind 1, element 1 for the other kinds.
int32_t IndexElement(int32_t kind) { return kind == 1 ? 2 : 1; }

// A fixed block that is locked but not cleared; null after the "ERROR" box.
SymbolIndexEntry* SymbolIndexAlloc(int32_t count, HGLOBAL* handle) {
  *handle = GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(count + 1) * kIndexEntrySize);
  if (!*handle) {
    BaseMessageBox(nullptr, "Memory Alocation Error:1", "ERROR", kStopIcon);
    return nullptr;
  }
  void* block = GlobalLock(*handle);
  if (!block) {
    GlobalFree(*handle);
    *handle = nullptr;
    BaseMessageBox(nullptr, "Memory Alocation Error:2", "ERROR", kStopIcon);
    return nullptr;
  }
  return static_cast<SymbolIndexEntry*>(block);
}

}  // namespace

int32_t TerminalListBuffersAlloc() {
  ListBuffers& l = L();
  for (int32_t i = 0; i < kTerminalListBuffers; ++i) {
    if (l.handles[i]) continue;
    const size_t size = i % 3 == 2 ? kCodeListBufferSize : kNameListBufferSize;
    l.buffers[i] = static_cast<uint8_t*>(TarvoMemLock(&l.handles[i], size));
    if (!l.buffers[i]) return 1;
  }
  return 0;
}

void TerminalListBuffersFree() {
  ListBuffers& l = L();
  for (int32_t i = 0; i < kTerminalListBuffers; ++i) {
    if (!l.handles[i]) continue;
    TarvoMemFree(&l.handles[i]);
    l.buffers[i] = nullptr;
  }
}

uint8_t* TerminalListBuffer(TerminalListBufferKind kind) {
  return kind >= 0 && kind < kTerminalListBuffers ? L().buffers[kind] : nullptr;
}

int32_t SymbolIndexRead(int32_t unit, int32_t kind) {
  // An earlier block left by its caller is released rather than lost.
  SymbolIndexFree();
  SymbolIndex& x = I();
  const int32_t element = IndexElement(kind);
  int16_t word = 0;
  const int32_t read = DataBaseJellemzoRead(unit, 0, element, &word, 1);
  if (read < 0) return read;
  const int32_t count = word < 0 || word > kSymbolIndexMost ? 0 : word;
  x.entries = SymbolIndexAlloc(count, &x.handle);
  if (!x.entries) return 0;
  int length = 0;
  const int32_t result = DataBaseSegmensRead(unit, 0, element, 1, x.entries, count * kIndexEntrySize, &length);
  x.count = result >= 0 && length == count * kIndexEntrySize ? count : 0;
  return result;
}

void SymbolIndexFree() {
  SymbolIndex& x = I();
  if (!x.handle) return;
  GlobalUnlock(x.handle);
  GlobalFree(x.handle);
  x.handle = nullptr;
  x.entries = nullptr;
  x.count = 0;
}

int32_t SymbolIndexCount() { return I().count; }

const SymbolIndexEntry* SymbolIndexEntries() { return I().entries; }

int32_t SymbolIndexGroupsRead(int32_t unit, int32_t kind) {
  SymbolIndex& x = I();
  std::memset(x.groups, 0, sizeof x.groups);
  int length = 0;
  return DataBaseSegmensRead(unit, 0, IndexElement(kind), 3, x.groups, sizeof x.groups, &length);
}

int32_t SymbolIndexLinksRead(int32_t unit, int32_t kind) {
  SymbolIndex& x = I();
  std::memset(x.links, 0, sizeof x.links);
  int length = 0;
  return DataBaseSegmensRead(unit, 0, IndexElement(kind), 4, x.links, x.count * kLinkSize, &length);
}

const uint8_t* SymbolIndexGroups() { return I().groups; }

const uint8_t* SymbolIndexLinks() { return I().links; }

}  // namespace terminalcatalogue
