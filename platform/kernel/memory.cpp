// Global and local memory: one table of blocks for both families. Fixed blocks are
// known by their address; movable blocks by a handle of their own, so that the block
// can move while its handle stays (the clipboard hands such handles between owners).
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "win32_memory_faults.h"
#include "win32_system.h"

namespace {

struct Block {
  void* data = nullptr;  // null while discarded
  size_t size = 0;
  bool movable = false;
  unsigned lockCount = 0;
  uintptr_t handle = 0;
};

struct Heap {
  std::mutex lock;
  std::unordered_map<uintptr_t, Block*> byHandle;
  std::unordered_map<uintptr_t, Block*> byAddress;
};

Heap& TheHeap() {
  static Heap* heap = new Heap;  // outlives static destructors that still free blocks
  return *heap;
}

// A movable handle points into the block's own bookkeeping record, so it can never
// equal the address of any live allocation, nor be mistaken for one.
uintptr_t MovableHandleOf(Block* b) { return reinterpret_cast<uintptr_t>(b) + 4; }

// No object may be larger than PTRDIFF_MAX; such a request is refused here with the
// Windows error rather than handed to an allocator that may abort on it.
constexpr size_t kLargestBlock = static_cast<size_t>(PTRDIFF_MAX);

// Successful allocations still to come before the one a test makes fail; -1 for none.
std::atomic<int32_t> g_succeedingBeforeFailure{-1};

bool AllocationFails() {
  int32_t left = g_succeedingBeforeFailure.load();
  while (left >= 0 && !g_succeedingBeforeFailure.compare_exchange_weak(left, left - 1)) {
  }
  return left == 0;
}

void* Allocate(size_t bytes, bool zero) {
  if (bytes > kLargestBlock) return nullptr;
  const size_t n = bytes ? bytes : 1;  // a zero-byte block still has an address
  return zero ? std::calloc(1, n) : std::malloc(n);
}

// Caller holds the heap lock.
Block* FindLocked(Heap& heap, HGLOBAL h) {
  auto it = heap.byHandle.find(reinterpret_cast<uintptr_t>(h));
  if (it == heap.byHandle.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

void IndexLocked(Heap& heap, Block* b) {
  b->handle = b->movable ? MovableHandleOf(b) : reinterpret_cast<uintptr_t>(b->data);
  heap.byHandle[b->handle] = b;
  if (b->data) heap.byAddress[reinterpret_cast<uintptr_t>(b->data)] = b;
}

void UnindexLocked(Heap& heap, Block* b) {
  heap.byHandle.erase(b->handle);
  if (b->data) heap.byAddress.erase(reinterpret_cast<uintptr_t>(b->data));
}

HGLOBAL AsHandle(uintptr_t value) { return reinterpret_cast<HGLOBAL>(value); }

HGLOBAL MemAlloc(UINT flags, SIZE_T bytes) {
  const bool movable = (flags & GMEM_MOVEABLE) != 0;
  void* data = nullptr;
  // A movable request for no bytes gives a block that is born discarded.
  if (!movable || bytes != 0) {
    data = AllocationFails() ? nullptr : Allocate(bytes, (flags & GMEM_ZEROINIT) != 0);
    if (!data) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  // The block's own record and its index entries are memory too: when they cannot be
  // had the call fails as Windows' does, with nothing kept and nothing thrown.
  Block* b = new (std::nothrow) Block;
  if (b) {
    b->data = data;
    b->size = bytes;
    b->movable = movable;
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.lock);
    try {
      IndexLocked(heap, b);
      return AsHandle(b->handle);
    } catch (const std::bad_alloc&) {
      UnindexLocked(heap, b);
    }
  }
  delete b;
  std::free(data);
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

HGLOBAL MemFree(HGLOBAL h) {
  if (!h) return nullptr;
  Block* b;
  {
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.lock);
    b = FindLocked(heap, h);
    if (!b) return h;
    UnindexLocked(heap, b);
  }
  // A locked block is freed all the same, as Windows does.
  std::free(b->data);
  delete b;
  return nullptr;
}

LPVOID MemLock(HGLOBAL h) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  Block* b = FindLocked(heap, h);
  if (!b) return nullptr;
  if (!b->movable) return b->data;
  if (!b->data) {
    SetLastError(ERROR_DISCARDED);
    return nullptr;
  }
  if (b->size == 0) return nullptr;
  ++b->lockCount;
  return b->data;
}

BOOL MemUnlock(HGLOBAL h) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  Block* b = FindLocked(heap, h);
  if (!b) return FALSE;
  if (!b->movable) return TRUE;  // fixed memory is never unlocked
  if (b->lockCount == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--b->lockCount != 0) return TRUE;
  SetLastError(NO_ERROR);
  return FALSE;
}

SIZE_T MemSize(HGLOBAL h) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  Block* b = FindLocked(heap, h);
  return b && b->data ? b->size : 0;
}

// Changes only the attributes: GMEM_MOVEABLE turns a fixed block into a movable one,
// which then gets a handle of its own.
HGLOBAL MemModifyLocked(Heap& heap, Block* b, UINT flags) {
  if ((flags & GMEM_MOVEABLE) && !b->movable) {
    UnindexLocked(heap, b);
    b->movable = true;
    IndexLocked(heap, b);
  }
  return AsHandle(b->handle);
}

HGLOBAL MemReAlloc(HGLOBAL h, SIZE_T bytes, UINT flags) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  Block* b = FindLocked(heap, h);
  if (!b) return nullptr;
  if (flags & GMEM_MODIFY) return MemModifyLocked(heap, b, flags);
  // A growth needs memory as an allocation does, so a test's chosen failure reaches it
  // too; a shrink never fails.
  if (bytes > (b->data ? b->size : 0) && AllocationFails()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const bool zero = (flags & GMEM_ZEROINIT) != 0;
  if (!b->data) {  // a discarded block comes back with fresh memory
    if (bytes == 0) return AsHandle(b->handle);
    void* data = Allocate(bytes, zero);
    if (!data) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    UnindexLocked(heap, b);
    b->data = data;
    b->size = bytes;
    IndexLocked(heap, b);
    return AsHandle(b->handle);
  }
  // Fixed and locked movable blocks stay where they are unless the caller allows a
  // move with GMEM_MOVEABLE.
  const bool mayMove = (b->movable && b->lockCount == 0) || (flags & GMEM_MOVEABLE);
  const size_t oldSize = b->size;
  if (mayMove) {
    void* data = bytes > kLargestBlock ? nullptr : std::realloc(b->data, bytes ? bytes : 1);
    if (!data) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    UnindexLocked(heap, b);
    b->data = data;
    IndexLocked(heap, b);
  } else if (bytes > malloc_usable_size(b->data)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  b->size = bytes;
  if (zero && bytes > oldSize) std::memset(static_cast<char*>(b->data) + oldSize, 0, bytes - oldSize);
  return AsHandle(b->handle);
}

HGLOBAL MemHandle(LPCVOID p) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  auto it = heap.byAddress.find(reinterpret_cast<uintptr_t>(p));
  if (it == heap.byAddress.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return AsHandle(it->second->handle);
}

}  // namespace

TARVO_EXPORT void MemoryAllocationFailAfter(int32_t succeeding) {
  g_succeedingBeforeFailure = succeeding < 0 ? -1 : succeeding;
}

TARVO_EXPORT size_t MemoryBlocksAlive(void) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  return heap.byHandle.size();
}

TARVO_EXPORT HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) { return MemAlloc(uFlags, dwBytes); }
TARVO_EXPORT HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  return MemReAlloc(hMem, dwBytes, uFlags);
}
TARVO_EXPORT HGLOBAL GlobalFree(HGLOBAL hMem) { return MemFree(hMem); }
TARVO_EXPORT LPVOID GlobalLock(HGLOBAL hMem) { return MemLock(hMem); }
TARVO_EXPORT BOOL GlobalUnlock(HGLOBAL hMem) { return MemUnlock(hMem); }
TARVO_EXPORT SIZE_T GlobalSize(HGLOBAL hMem) { return MemSize(hMem); }
TARVO_EXPORT HGLOBAL GlobalHandle(LPCVOID pMem) { return MemHandle(pMem); }

TARVO_EXPORT HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) { return MemAlloc(uFlags, uBytes); }
TARVO_EXPORT HLOCAL LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags) {
  return MemReAlloc(hMem, uBytes, uFlags);
}
TARVO_EXPORT HLOCAL LocalFree(HLOCAL hMem) { return MemFree(hMem); }
TARVO_EXPORT LPVOID LocalLock(HLOCAL hMem) { return MemLock(hMem); }
TARVO_EXPORT BOOL LocalUnlock(HLOCAL hMem) { return MemUnlock(hMem); }
TARVO_EXPORT SIZE_T LocalSize(HLOCAL hMem) { return MemSize(hMem); }

TARVO_EXPORT BOOL PlatformHeapSetup(void) {
  constexpr int kLargestHeapBlock = 64 << 20;
  constexpr int kKeptAtTop = 128 << 20;
  const bool mapped = mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 1;
  const bool kept = mallopt(M_TRIM_THRESHOLD, kKeptAtTop) == 1;
  return mapped && kept ? TRUE : FALSE;
}
