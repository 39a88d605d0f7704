// Kernel handle table and CloseHandle, shared by every kernel object kind.
#include "handles.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <new>

namespace platform {

// A slot's state: its generation in the high half, whether its handle is open, and
// how many callers have it pinned.
struct HandleSlot {
  std::atomic<uint64_t> state{0};
  KernelObject* object = nullptr;       // read by a caller that pinned the slot
  std::shared_ptr<KernelObject> owner;  // changed only under the table's lock
  uint32_t index = 0;
};

namespace {

constexpr uint64_t kOpen = uint64_t{1} << 31;
constexpr uint64_t kPinMask = kOpen - 1;
constexpr int kGenerationShift = 32;

// Handle values: 0x100 + 4 * (generation << kIndexBits | index), below 2^31 so that
// they fit the 32 bits Windows code may keep of a handle and stay apart from the
// predefined registry keys.
constexpr int kIndexBits = 18;
constexpr uint32_t kGenerations = 1024;
constexpr int kChunkBits = 10;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr uint32_t kChunks = (1u << kIndexBits) / kChunkSize;
constexpr uintptr_t kHandleBase = 0x100;
// A freed slot waits until this many others are free before it is taken again.
constexpr size_t kReuseAfter = 4096;

struct HandleTable {
  std::mutex lock;
  std::atomic<HandleSlot*> chunks[kChunks] = {};
  uint32_t used = 0;           // slots handed out at least once
  std::deque<uint32_t> freed;  // oldest first
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // outlives static destructors of users
  return *table;
}

uint32_t GenerationOf(uint64_t state) { return static_cast<uint32_t>(state >> kGenerationShift); }

HANDLE HandleValue(uint32_t index, uint32_t generation) {
  const uintptr_t n = (static_cast<uintptr_t>(generation) << kIndexBits) | index;
  return reinterpret_cast<HANDLE>(kHandleBase + 4 * n);
}

// The slot a handle value names and the generation it was given out in; null for a
// value no handle ever had.
HandleSlot* SlotOf(HANDLE handle, uint32_t& generation) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  if (value < kHandleBase || (value & 3) != 0) return nullptr;
  const uintptr_t n = (value - kHandleBase) / 4;
  if ((n >> kIndexBits) >= kGenerations) return nullptr;
  generation = static_cast<uint32_t>(n >> kIndexBits);
  const uint32_t index = static_cast<uint32_t>(n & ((uintptr_t{1} << kIndexBits) - 1));
  HandleSlot* chunk = Table().chunks[index >> kChunkBits].load(std::memory_order_acquire);
  return chunk ? &chunk[index & (kChunkSize - 1)] : nullptr;
}

bool TryPin(HandleSlot* slot, uint32_t generation) {
  uint64_t state = slot->state.load(std::memory_order_acquire);
  for (;;) {
    if (GenerationOf(state) != generation || !(state & kOpen)) return false;
    if (slot->state.compare_exchange_weak(state, state + 1, std::memory_order_acquire)) return true;
  }
}

// The handle is closed and nobody has it pinned: the object goes and the slot waits
// for its next generation.
void Reclaim(HandleSlot* slot) {
  std::shared_ptr<KernelObject> doomed;  // destroyed outside the lock
  HandleTable& t = Table();
  {
    std::lock_guard<std::mutex> guard(t.lock);
    doomed = std::move(slot->owner);
    slot->object = nullptr;
    const uint32_t next = (GenerationOf(slot->state.load(std::memory_order_relaxed)) + 1) % kGenerations;
    slot->state.store(static_cast<uint64_t>(next) << kGenerationShift, std::memory_order_release);
    try {
      t.freed.push_back(slot->index);
    } catch (const std::bad_alloc&) {
      // Closing never fails: a slot that cannot be listed as free is not used again.
    }
  }
}

}  // namespace

void PinnedObject::Unpin() {
  const uint64_t before = slot_->state.fetch_sub(1, std::memory_order_acq_rel);
  if ((before & kPinMask) == 1 && !(before & kOpen)) Reclaim(slot_);
  slot_ = nullptr;
  object_ = nullptr;
}

HANDLE HandleInsert(std::shared_ptr<KernelObject> object) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  uint32_t index;
  if (t.freed.size() >= kReuseAfter || (t.used == kChunks * kChunkSize && !t.freed.empty())) {
    index = t.freed.front();
    t.freed.pop_front();
  } else if (t.used < kChunks * kChunkSize) {
    index = t.used;
    std::atomic<HandleSlot*>& chunk = t.chunks[index >> kChunkBits];
    if (!chunk.load(std::memory_order_relaxed)) {
      // A chunk that cannot be had leaves the table as it was; the object goes.
      HandleSlot* fresh = new (std::nothrow) HandleSlot[kChunkSize];
      if (!fresh) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
      }
      for (uint32_t i = 0; i < kChunkSize; ++i) fresh[i].index = index + i;
      chunk.store(fresh, std::memory_order_release);
    }
    ++t.used;
  } else {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);  // every slot holds an open handle
    return nullptr;
  }
  HandleSlot& slot = t.chunks[index >> kChunkBits].load(std::memory_order_relaxed)[index & (kChunkSize - 1)];
  const uint32_t generation = GenerationOf(slot.state.load(std::memory_order_relaxed));
  slot.object = object.get();
  slot.owner = std::move(object);
  slot.state.store((static_cast<uint64_t>(generation) << kGenerationShift) | kOpen, std::memory_order_release);
  return HandleValue(index, generation);
}

PinnedObject HandlePin(HANDLE handle) {
  uint32_t generation;
  HandleSlot* slot = SlotOf(handle, generation);
  if (!slot || !TryPin(slot, generation)) return {};
  return PinnedObject(slot, slot->object);
}

std::shared_ptr<KernelObject> HandleLookup(HANDLE handle) {
  uint32_t generation;
  HandleSlot* slot = SlotOf(handle, generation);
  if (!slot || !TryPin(slot, generation)) return nullptr;
  PinnedObject pin(slot, slot->object);
  return slot->owner;  // not changed while pinned
}

bool HandleErase(HANDLE handle) {
  uint32_t generation;
  HandleSlot* slot = SlotOf(handle, generation);
  if (!slot) return false;
  uint64_t state = slot->state.load(std::memory_order_acquire);
  for (;;) {
    if (GenerationOf(state) != generation || !(state & kOpen)) return false;
    if (slot->state.compare_exchange_weak(state, state & ~kOpen, std::memory_order_acq_rel)) break;
  }
  if ((state & kPinMask) == 0) Reclaim(slot);
  return true;
}

}  // namespace platform

TARVO_EXPORT BOOL CloseHandle(HANDLE hObject) {
  if (hObject == platform::kCurrentThreadPseudoHandle || hObject == platform::kCurrentProcessPseudoHandle)
    return TRUE;
  if (!platform::HandleErase(hObject)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
